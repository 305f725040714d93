#include "hierarchy/ui/DlgSplash.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QScreen>

TDlgSplash::TDlgSplash() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
  setObjectName("DlgSplash");
  setFixedSize(598, 173);
  QPalette Colours = palette();
  Colours.setColor(QPalette::Window, QColor(182, 0, 15));
  setPalette(Colours);
  setAutoFillBackground(true);

  // The picture is left empty: the red client area is the artwork.
  ImageMain = new QLabel(this);
  ImageMain->setObjectName("ImageMain");
  ImageMain->setGeometry(0, 0, 598, 173);

  LblWelcome = new QLabel(this);
  LblWelcome->setObjectName("LblWelcome");
  QFont Font("Verdana");
  Font.setPixelSize(24);
  Font.setBold(true);
  LblWelcome->setFont(Font);
  QPalette TextColours = LblWelcome->palette();
  TextColours.setColor(QPalette::WindowText, Qt::white);
  LblWelcome->setPalette(TextColours);
  LblWelcome->move(15, 100);

  if (const QScreen* Screen = QGuiApplication::primaryScreen())
    move(Screen->availableGeometry().center() - rect().center());
}

void TDlgSplash::ShowNow()
{
  LblWelcome->adjustSize();
  show();
  repaint();
  // One pass lets the window system map and paint the window before the event loop runs.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
