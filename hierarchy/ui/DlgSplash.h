#pragma once
// The window shown while the databases load: borderless, on top, centred, in the maker's red. Under
// the welcome it says what is loading and shows how far the loading got.

#include <QWidget>

class QLabel;
class QProgressBar;

namespace trellisor {

class TDlgSplash : public QWidget
{
  Q_OBJECT

public:
  TDlgSplash();

  // objectNames "ImageMain", "LblWelcome", "LblStage" and "PBLoading".
  QLabel* Banner;
  QLabel* WelcomeText;
  QLabel* StageText;
  QProgressBar* StageProgress;

  // Shows the window and paints it at once, before the loading starts.
  void ShowNow();
  // Step Done of Steps runs, loading what Text says.
  void ShowStep(int Done, int Steps, const QString& Text);
};

}  // namespace trellisor
