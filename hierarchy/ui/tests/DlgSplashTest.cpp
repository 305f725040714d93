/*
 * Checks the splash as it is shown: its geometry, window flags, font and painted colours, and the
 * stage text and bar that ShowStep sets. Each test makes its own splash, for which an application
 * object must exist already.
 */
#include "hierarchy/ui/DlgSplash.h"

#include <QImage>
#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

namespace trellisor {

namespace {

TEST(DlgSplashTest, BorderlessRedOnTopWithTheWelcomeInWhiteVerdana)
{
  TDlgSplash Splash;
  Splash.WelcomeText->setText("Loading databases");
  Splash.ShowNow();
  EXPECT_TRUE(Splash.isVisible());
  EXPECT_EQ(Splash.size(), QSize(598, 173));
  EXPECT_TRUE(Splash.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(Splash.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(Splash.Banner->geometry(), QRect(0, 0, 598, 173));
  EXPECT_EQ(Splash.WelcomeText->pos(), QPoint(15, 100));
  EXPECT_EQ(Splash.WelcomeText->font().pixelSize(), 24);
  EXPECT_TRUE(Splash.WelcomeText->font().bold());
  EXPECT_EQ(Splash.WelcomeText->font().family().toStdString(), "Verdana");

  // Painted: the red background away from the text, white in the text.
  const QImage Image = Splash.grab().toImage();
  // The point (5, 5) lies above and to the left of the welcome, which starts at (15, 100), so only
  // the background can show there.
  EXPECT_EQ(Image.pixelColor(5, 5), QColor(182, 0, 15));
  bool White = false;
  const QRect Text = Splash.WelcomeText->geometry();
  // Smoothed letter edges mix white with red, so one pure white pixel is enough and the scan stops
  // at it.
  for (int Y = Text.top(); Y <= Text.bottom() && !White; ++Y)
    for (int X = Text.left(); X <= Text.right() && !White; ++X)
      White = Image.pixelColor(X, Y) == QColor(Qt::white);
  EXPECT_TRUE(White);
}

TEST(DlgSplashTest, ShowsWhatIsLoadingAndHowFarTheLoadingGot)
{
  TDlgSplash Splash;
  Splash.ShowNow();
  Splash.ShowStep(1, 4, "Compressors and condensing units");
  EXPECT_EQ(Splash.StageText->text(), "Compressors and condensing units");
  EXPECT_EQ(Splash.StageProgress->maximum(), 4);
  EXPECT_EQ(Splash.StageProgress->value(), 1);
  // Below the welcome, inside the window.
  for (const QWidget* Widget : {static_cast<QWidget*>(Splash.StageText), static_cast<QWidget*>(Splash.StageProgress)}) {
    EXPECT_GT(Widget->geometry().top(), Splash.WelcomeText->geometry().bottom());
    // A layout that pushed either widget past the fixed size of the window would cut it off.
    EXPECT_TRUE(Splash.rect().contains(Widget->geometry()));
  }
  Splash.ShowStep(4, 4, "Function hierarchy");
  // The last step fills the bar: 4 of 4.
  EXPECT_EQ(Splash.StageProgress->value(), 4);
}

}  // namespace

}  // namespace trellisor
