#pragma once
// The window shown while the databases load: borderless, on top, centred, in the maker's red.

#include <QWidget>

class QLabel;

namespace trellisor {

class TDlgSplash : public QWidget
{
  Q_OBJECT

public:
  TDlgSplash();

  // objectNames "ImageMain" and "LblWelcome".
  QLabel* Banner;
  QLabel* WelcomeText;

  // Shows the window and paints it at once: the loading that follows blocks the event loop.
  void ShowNow();
};

}  // namespace trellisor
