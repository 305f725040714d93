#pragma once
// What the window tests share: dialogs that answer from a script and record what they were asked.

#include "hierarchy/ui/UserDialogs.h"

#include <deque>
#include <string>
#include <vector>

namespace trellisor {

class TScriptedDialogs : public TUserDialogs
{
public:
  // The names the save dialogs answer, in order; an empty name (or none left) is a cancel.
  std::deque<std::string> FileNames;
  // The answer to every overwrite question.
  bool ReplaceFiles = true;

  std::vector<TSaveDialogOptions> SaveDialogs;
  std::vector<std::vector<std::string>> OverwriteQuestions;
  std::vector<std::string> Messages;
  std::vector<std::string> Errors;

  std::string SaveFileName(const TSaveDialogOptions& Dialog) override
  {
    SaveDialogs.push_back(Dialog);
    if (FileNames.empty())
      return std::string();
    std::string Name = FileNames.front();
    FileNames.pop_front();
    return Name;
  }
  bool ConfirmOverwrite(const std::vector<std::string>& Files) override
  {
    OverwriteQuestions.push_back(Files);
    return ReplaceFiles;
  }
  void ShowMessage(const std::string& Text) override { Messages.push_back(Text); }
  void ShowError(const std::string& Text) override { Errors.push_back(Text); }
};

}  // namespace trellisor
