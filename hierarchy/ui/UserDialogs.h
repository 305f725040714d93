#pragma once
// Every question and message the program puts to its user, behind one interface: the window and
// the start-up ask through it, the program gives it the Qt dialogs, and a test answers in their
// place (a modal dialog would wait for a click that never comes).

#include <string>
#include <vector>

class QWidget;

namespace trellisor {

// A save dialog as the window defines it.
struct TSaveDialogOptions
{
  std::string Title;
  // Pairs of description and pattern separated by "|": "CSV files (*.csv)|*.csv".
  std::string Filter;
  // Appended (after a dot) to a name typed without extension.
  std::string DefaultExt;
  // The dialog itself asks before an existing file of the chosen name is replaced. Off where the
  // caller writes other files than the one chosen and asks about those itself.
  bool OverwritePrompt = true;
};

class TUserDialogs
{
public:
  virtual ~TUserDialogs() = default;
  // The file name chosen; empty when the user cancelled.
  virtual std::string SaveFileName(const TSaveDialogOptions& Dialog) = 0;
  // Whether the user agrees to replace Files (existing files, at least one).
  virtual bool ConfirmOverwrite(const std::vector<std::string>& Files) = 0;
  // A message for the user to acknowledge.
  virtual void ShowMessage(const std::string& Text) = 0;
  // The same for a failure.
  virtual void ShowError(const std::string& Text) = 0;
};

// The Qt dialogs, modal over Parent (may be null).
class TQtUserDialogs : public TUserDialogs
{
public:
  explicit TQtUserDialogs(QWidget* Parent = nullptr) : FParent(Parent) {}
  void SetParent(QWidget* Parent) { FParent = Parent; }

  std::string SaveFileName(const TSaveDialogOptions& Dialog) override;
  bool ConfirmOverwrite(const std::vector<std::string>& Files) override;
  void ShowMessage(const std::string& Text) override;
  void ShowError(const std::string& Text) override;

private:
  QWidget* FParent;
};

// The Qt name filter of a filter text "description|pattern|description|pattern": the descriptions,
// which carry their patterns in brackets, separated by ";;".
std::string QtNameFilter(const std::string& Filter);

}  // namespace trellisor
