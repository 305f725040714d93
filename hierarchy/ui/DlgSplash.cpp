/*
 * Lays out the loading window in fixed pixels and moves its stage line and bar as the caller
 * reports steps. ShowNow puts the window on screen; ShowStep changes only the text and the bar and
 * handles no events itself.
 */
#include "hierarchy/ui/DlgSplash.h"

#include <algorithm>

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QProgressBar>
#include <QScreen>

namespace trellisor {

TDlgSplash::TDlgSplash() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
  setObjectName("DlgSplash");
  setFixedSize(598, 173);
  QPalette Colours = palette();
  Colours.setColor(QPalette::Window, QColor(182, 0, 15));
  setPalette(Colours);
  setAutoFillBackground(true);

  // The picture is left empty: the red client area is the artwork.
  Banner = new QLabel(this);
  Banner->setObjectName("ImageMain");
  Banner->setGeometry(0, 0, 598, 173);

  WelcomeText = new QLabel(this);
  WelcomeText->setObjectName("LblWelcome");
  QFont Font("Verdana");
  Font.setPixelSize(24);
  Font.setBold(true);
  WelcomeText->setFont(Font);
  QPalette TextColours = WelcomeText->palette();
  TextColours.setColor(QPalette::WindowText, Qt::white);
  WelcomeText->setPalette(TextColours);
  WelcomeText->move(15, 100);

  StageText = new QLabel(this);
  StageText->setObjectName("LblStage");
  QFont StageFont("Verdana");
  StageFont.setPixelSize(12);
  StageText->setFont(StageFont);
  StageText->setPalette(TextColours);
  StageText->setGeometry(15, 134, 568, 18);

  StageProgress = new QProgressBar(this);
  StageProgress->setObjectName("PBLoading");
  StageProgress->setTextVisible(false);
  StageProgress->setRange(0, 1);
  StageProgress->setValue(0);
  StageProgress->setGeometry(15, 156, 568, 8);

  // Without a screen the window keeps its default place. In a free area of 1920 by 1040 at the
  // origin the centres are (959, 519) and (298, 86), so it moves to (661, 433).
  if (const QScreen* Screen = QGuiApplication::primaryScreen())
    move(Screen->availableGeometry().center() - rect().center());
}

void TDlgSplash::ShowStep(int Done, int Steps, const QString& Text)
{
  StageText->setText(Text);
  // At least 1, since Qt shows a range of 0..0 as a busy indicator.
  StageProgress->setRange(0, std::max(Steps, 1));
  StageProgress->setValue(std::clamp(Done, 0, Steps));
}

void TDlgSplash::ShowNow()
{
  // The constructor leaves the welcome empty, so its text must be set before this call for the
  // label to fit it.
  WelcomeText->adjustSize();
  show();
  // Paints immediately, where update would only queue the painting.
  repaint();
  // One pass lets the window system map and paint the window before the event loop runs.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace trellisor
