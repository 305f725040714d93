#pragma once
// How the hierarchy model speaks to its user without knowing the window: a notifier for messages and
// a progress sink for long runs. The window adapts both; tests record them.

#include <string>

namespace trellisor {

class THierarchyNotifier
{
public:
  virtual ~THierarchyNotifier() = default;
  // One message for the user to acknowledge.
  virtual void ShowMessage(const std::string& Text) = 0;
};

class TProgressSink
{
public:
  virtual ~TProgressSink() = default;
  // A run of Maximum steps begins: minimum 0, position 0, step 1.
  virtual void Start(int Maximum) = 0;
  virtual void StepIt() = 0;
  virtual void SetPosition(int Position) = 0;
};

}  // namespace trellisor
