// The Qt shell on the offscreen platform: start-up order, the menu bar, the
// main window's design and timers, its key, resize, full-screen and closing
// handlers, frames through the canvas, and the About window. One suite, in
// the order a run of the program meets them: the first tests rely on no
// window and no backdrop existing yet when the whole program runs at once.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QScreen>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "app/App.h"
#include "app/MenuBar1.h"
#include "window/qt/AboutWin.h"
#include "window/FrameRenderer.h"
#include "window/qt/Window1.h"

namespace {

App& app() {
  static int argc = 1;
  static char name[] = "test_window_qt";
  static char* argv[] = {name, nullptr};
  static App* a = [] {
    // Offscreen, one screen of 1366 x 768, and windows framed as a window
    // manager frames them (two pixels a side is what this platform gives),
    // unless another platform was asked for.
    const char* asked = std::getenv("QT_QPA_PLATFORM");
    std::string config;
    if (asked == nullptr || std::string(asked) == "offscreen") {
      config = (std::filesystem::temp_directory_path() /
                ("test_window_qt-screen-" + std::to_string(getpid()) + ".json"))
                   .string();
      std::ofstream(config) << R"({"windowFrameMargins": true, "screens": [{"name": "small", "x": 0, "y": 0,)"
                               R"( "width": 1366, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96,)"
                               R"( "dpr": 1}]})";
      setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 1);
    }
    App* made = new App(argc, argv);
    if (!config.empty()) std::filesystem::remove(config);
    return made;
  }();
  return *a;
}

// The main window on a number without an effect: its frames are quick and
// the same whatever start effect the opening drew.
Window1& quietWindow() {
  Window1& w = Window1::instance();
  w.state().CurrentViz = w.state().lastViz = 503;
  return w;
}

void settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Runs the event loop, timers included, for about `ms` milliseconds.
void runFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

void press(QWidget& w, int key, bool autoRepeat = false, const QString& text = {}) {
  QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text, autoRepeat);
  QApplication::sendEvent(&w, &e);
}
void release(QWidget& w, int key, bool autoRepeat = false) {
  QKeyEvent e(QEvent::KeyRelease, key, Qt::NoModifier, QString(), autoRepeat);
  QApplication::sendEvent(&w, &e);
}

QStringList menuTitles(const QMenuBar& bar) {
  QStringList titles;
  for (QAction* a : bar.actions()) titles << a->text();
  return titles;
}

TEST(QtShell, ApplicationAndMenuBarExistBeforeTheWindow) {
  app();
  EXPECT_EQ(App::StageCode, 3);
  EXPECT_STREQ(App::ShortVersion, "1.6.1");
  EXPECT_STREQ(App::LongVersion, "Lumorith");
  EXPECT_EQ(QCoreApplication::applicationVersion(), "1.6.1");

  ASSERT_FALSE(Window1::exists());
  MenuBar1& bar = MenuBar1::instance();
  EXPECT_EQ(&bar, &MenuBar1::instance());
  EXPECT_EQ(menuTitles(bar), (QStringList{"&File", "Window"}));

  struct Item {
    const char* name;
    const char* text;
    QKeySequence shortcut;
    const char* menu;
  };
  const Item items[] = {
      {"FileQuit", "&Quit", QKeySequence(Qt::CTRL | Qt::Key_Q), "FileMenu"},
      {"About", "About", QKeySequence(), "FileMenu"},
      {"FullScreen_Item", "Full Screen", QKeySequence(Qt::CTRL | Qt::Key_F), "WindowMenu"},
      {"Minimize_item", "Minimize", QKeySequence(Qt::CTRL | Qt::Key_M), "WindowMenu"},
  };
  for (const Item& i : items) {
    QAction* a = bar.item(i.name);
    ASSERT_NE(a, nullptr) << i.name;
    EXPECT_EQ(a->text(), i.text);
    EXPECT_EQ(a->shortcut(), i.shortcut) << i.name;
    EXPECT_TRUE(a->isEnabled());
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(bar.menu(i.menu)->actions().contains(a)) << i.name;
  }
  EXPECT_EQ(bar.item("FileQuit")->menuRole(), QAction::QuitRole);
  EXPECT_EQ(bar.item("About")->menuRole(), QAction::AboutRole);
}

// Must run before anything opens the backdrop: the cache keeps a picture
// for the process's life once it has one.
TEST(QtShell, MissingBackdropLeavesBlackWithLabelsAndIsTriedAgain) {
  app();
  const QString real = AboutWin::filmLocation();
  AboutWin::filmLocation() = "/nonexistent/film.png";
  EXPECT_TRUE(AboutWin::film().isNull());
  AboutWin& about = AboutWin::instance();
  about.show();
  settle();
  const QImage shot = about.grab().toImage();
  EXPECT_EQ(shot.pixelColor(20, 500), QColor(Qt::black));
  ASSERT_NE(about.Label1(), nullptr);
  about.close();
  settle();

  AboutWin::filmLocation() = real;
  EXPECT_FALSE(AboutWin::film().isNull());
}

TEST(QtShell, DesignOpeningAndTheOneInstance) {
  app();
  MenuBar1::instance();
  Window1& w = Window1::instance();
  // The opening centred the canvas in the content area: at the design size
  // it covers the window from (0, 0).
  EXPECT_EQ(w.Viz()->geometry(), QRect(0, 0, 1280, 720));
  settle();
  EXPECT_EQ(&w, &Window1::instance());
  EXPECT_EQ(w.windowTitle(), " Lumorith");
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.menuBar(), &MenuBar1::instance());
  EXPECT_EQ(menuTitles(*w.menuBar()).mid(0, 2), (QStringList{"&File", "Window"}));

  EXPECT_EQ(w.Viz()->objectName(), "Viz");
  EXPECT_EQ(w.Viz()->geometry(), QRect(0, 0, 1280, 720));
  EXPECT_EQ(w.Viz()->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(w.centralWidget()->minimumSize(), QSize(1280, 720));
  const EffectState& s = w.state();
  // 100 ms, unless a frame has already run for a start effect on the
  // full-speed list.
  const bool fullSpeed = std::find(kFullSpeedEffects.begin(), kFullSpeedEffects.end(), s.CurrentViz) !=
                         kFullSpeedEffects.end();
  EXPECT_TRUE(w.Timer1()->interval() == 100 || (fullSpeed && w.Timer1()->interval() == 0));
  EXPECT_TRUE(w.Timer1()->isActive());
  EXPECT_FALSE(w.Timer1()->isSingleShot());
  EXPECT_EQ(w.ChangeTimer()->interval(), 5000);
  EXPECT_TRUE(w.ChangeTimer()->isActive());

  EXPECT_EQ(s.lastViz, s.CurrentViz);
  EXPECT_GE(s.CurrentViz, 1);
  EXPECT_LE(s.CurrentViz, 502);
  EXPECT_EQ(s.StarPositionX.size(), 101u);
  EXPECT_EQ(s.StarPositionY.size(), 101u);
  EXPECT_EQ(s.fChannels, 32);
  EXPECT_EQ(s.fBands, 3);
  ASSERT_NE(s.gfx, nullptr);
  EXPECT_EQ(s.gfx->Width(), 1280);
}

// Before any test moves the window: where the program put it.
TEST(QtShell, WholeFrameCentredOnTheScreen) {
  app();
  Window1& w = quietWindow();
  settle();
  const QRect screen = w.screen()->availableGeometry();
  ASSERT_EQ(screen, QRect(0, 0, 1366, 768));
  const QRect frame = w.frameGeometry();
  ASSERT_GT(frame.height(), w.geometry().height()) << "the platform gave the window no frame";
  EXPECT_TRUE(screen.contains(frame)) << frame.x() << ", " << frame.y() << " " << frame.width() << "x"
                                      << frame.height();
  // Centres of odd sizes round: half a pixel either way.
  const QPoint offset = frame.center() - screen.center();
  EXPECT_LE(std::abs(offset.x()), 1) << offset.x();
  EXPECT_LE(std::abs(offset.y()), 1) << offset.y();
}

TEST(QtShell, FramePlacementCentresWhereTheFrameFitsElseKeepsItsCornerOnTheScreen) {
  struct Row {
    QRect available;
    QSize frame;
    QPoint expected;
  };
  // The frame of a 1280 x 739 window with edges of 1, 1, 20 and 5 pixels.
  const QSize framed(1282, 764);
  const Row rows[] = {
      {QRect(0, 0, 1366, 768), framed, QPoint(42, 2)},
      {QRect(0, 0, 1920, 1080), framed, QPoint(319, 158)},
      {QRect(0, 0, 1366, 768), QSize(1366, 768), QPoint(0, 0)},
      // A panel takes the top 30 rows: the frame no longer fits in height.
      {QRect(0, 30, 1366, 738), framed, QPoint(42, 30)},
      {QRect(0, 0, 1024, 600), framed, QPoint(0, 0)},
      // Screens left of and right of the first.
      {QRect(-1366, 0, 1366, 768), framed, QPoint(-1324, 2)},
      {QRect(1920, 0, 1024, 600), framed, QPoint(1920, 0)},
  };
  for (const Row& r : rows) {
    const QPoint got = framePlacement(r.available, r.frame);
    EXPECT_EQ(got, r.expected) << r.available.x() << "," << r.available.y() << " " << r.available.width()
                               << "x" << r.available.height() << ": got " << got.x() << "," << got.y();
  }
}

TEST(QtShell, ArrowKeysStepOnEveryPressFromTheStateTheyKeep) {
  app();
  Window1& w = quietWindow();
  EffectState& s = w.state();

  s.CurrentViz = 1;
  press(w, Qt::Key_Left);
  EXPECT_EQ(s.CurrentViz, 502);
  release(w, Qt::Key_Left);
  press(w, Qt::Key_Right);
  EXPECT_EQ(s.CurrentViz, 1);
  // Auto-repeat: a release and a press per repeat, the key still held.
  release(w, Qt::Key_Right, true);
  press(w, Qt::Key_Right, true);
  EXPECT_EQ(s.CurrentViz, 2);
  // Any key pressed while an arrow is held steps as the arrow would.
  press(w, Qt::Key_A, false, "a");
  EXPECT_EQ(s.CurrentViz, 3);
  release(w, Qt::Key_A);
  release(w, Qt::Key_Right);
  press(w, Qt::Key_A, false, "a");
  EXPECT_EQ(s.CurrentViz, 3);
  release(w, Qt::Key_A);

  // Both arrows down: left then right, back where it was.
  s.CurrentViz = 502;
  press(w, Qt::Key_Left);
  EXPECT_EQ(s.CurrentViz, 501);
  press(w, Qt::Key_Right);
  EXPECT_EQ(s.CurrentViz, 501);
  release(w, Qt::Key_Left);
  release(w, Qt::Key_Right);
  EXPECT_FALSE(w.keys().left);
  EXPECT_FALSE(w.keys().right);

}

TEST(QtShell, FramesRunThroughTheCanvasAndSetTheTimerPeriod) {
  app();
  Window1& w = quietWindow();
  settle();
  EffectState& s = w.state();
  s.CurrentViz = s.lastViz = 126;
  const int64_t before = w.framesDrawn();
  w.Timer1_Action();
  EXPECT_EQ(w.framesDrawn(), before + 1);
  EXPECT_EQ(w.Timer1()->interval(), 0);

  s.CurrentViz = 5;
  w.Timer1_Action();
  EXPECT_EQ(w.Timer1()->interval(), 0);
  EXPECT_EQ(s.lastViz, 5);
  w.Timer1_Action();
  EXPECT_EQ(w.Timer1()->interval(), 100);

  // Option held: the name overlay empties the name after the frame.
  s.CurrentViz = s.lastViz = 503;
  s.VizualFxName = "Geomagnetic";
  press(w, Qt::Key_Alt);
  EXPECT_TRUE(w.keys().option);
  w.Timer1_Action();
  EXPECT_EQ(w.lastFrame().passes, 128);
  EXPECT_EQ(w.lastFrame().calls, 0);
  EXPECT_EQ(s.VizualFxName, "");
  release(w, Qt::Key_Alt);
  EXPECT_FALSE(w.keys().option);

  // The watermark's faint traces reach the screen.
  const QImage shot = w.Viz()->grab().toImage();
  int faint = 0;
  for (int y = 5; y < 40; ++y)
    for (int x = 10; x < 210; ++x) faint += shot.pixelColor(x, y) != QColor(Qt::black);
  EXPECT_GT(faint, 0);
}

TEST(QtShell, ColourTimerPicksPastelMasterColours) {
  app();
  Window1& w = quietWindow();
  int lo = 255, hi = 0;
  for (int i = 0; i < 500; ++i) {
    w.ChangeTimer_Action();
    const Color c = w.state().MasterColor;
    ASSERT_EQ(c.Alpha(), 0);
    for (int ch : {int(c.Red()), int(c.Green()), int(c.Blue())}) {
      lo = std::min(lo, ch);
      hi = std::max(hi, ch);
    }
  }
  EXPECT_GE(lo, 135);
  EXPECT_LE(hi, 255);
  EXPECT_LT(lo, 140);
  EXPECT_GT(hi, 250);
}

TEST(QtShell, ResizeFitsTheCanvasAndKeepsThePicture) {
  app();
  Window1& w = quietWindow();
  settle();
  const int menu = w.height() - w.centralWidget()->height();
  w.resize(1920, 1080 + menu);
  settle();
  EXPECT_EQ(w.Viz()->geometry(), QRect(0, 0, 1920, 1080));
  EXPECT_EQ(w.state().myPicture->Width(), 1280);
  EXPECT_EQ(w.state().myPicture->Height(), 720);
  const int64_t before = w.framesDrawn();
  w.Timer1_Action();
  EXPECT_EQ(w.framesDrawn(), before + 1);

  // Never smaller than the design size.
  w.resize(800, 600);
  settle();
  EXPECT_GE(w.centralWidget()->width(), 1280);
  EXPECT_GE(w.centralWidget()->height(), 720);
}

TEST(QtShell, FullScreenTogglesAndEscapeLeavesIt) {
  app();
  Window1& w = quietWindow();
  settle();
  QAction* full = MenuBar1::instance().item("FullScreen_Item");
  full->trigger();
  settle();
  EXPECT_TRUE(w.isFullScreen());
  full->trigger();
  settle();
  EXPECT_FALSE(w.isFullScreen());

  full->trigger();
  settle();
  ASSERT_TRUE(w.isFullScreen());
  press(w, Qt::Key_Escape);
  w.Timer1_Action();
  settle();
  EXPECT_FALSE(w.isFullScreen());
  release(w, Qt::Key_Escape);
  // Escape while windowed changes nothing; Full Screen enters again after it.
  press(w, Qt::Key_Escape);
  w.Timer1_Action();
  settle();
  EXPECT_FALSE(w.isFullScreen());
  release(w, Qt::Key_Escape);
  full->trigger();
  settle();
  EXPECT_TRUE(w.isFullScreen());
  full->trigger();
  settle();

  // A tap of Escape between two frames: pressed and let go before the next
  // frame starts, it still leaves full screen.
  full->trigger();
  settle();
  ASSERT_TRUE(w.isFullScreen());
  press(w, Qt::Key_Escape);
  release(w, Qt::Key_Escape);
  w.Timer1_Action();
  settle();
  EXPECT_FALSE(w.isFullScreen());
  // The tap counted once: entering full screen again stays.
  full->trigger();
  settle();
  w.Timer1_Action();
  settle();
  EXPECT_TRUE(w.isFullScreen());
  full->trigger();
  settle();

  MenuBar1::instance().item("Minimize_item")->trigger();
  settle();
  EXPECT_TRUE(w.isMinimized());
  w.showNormal();
  settle();
}

// Jump 2 runs at full speed and adds one to angle2 per call, one call per
// channel: 32 a frame, so the counter shows whether frames went on from
// where they stopped.
TEST(QtShell, MinimisedOrHiddenWindowAsksForNoFramesAndGoesOnWhenBack) {
  app();
  Window1& w = quietWindow();
  settle();
  EffectState& s = w.state();
  s.CurrentViz = s.lastViz = 285;
  w.Timer1_Action();
  ASSERT_EQ(w.Timer1()->interval(), 0);
  ASSERT_TRUE(w.Timer1()->isActive());
  int64_t frames = w.framesDrawn();
  runFor(50);
  ASSERT_GT(w.framesDrawn(), frames) << "the timer draws frames while the window is shown";

  struct Way {
    const char* name;
    void (*away)(Window1&);
    void (*back)(Window1&);
  };
  const Way ways[] = {
      {"minimised from the menu",
       [](Window1&) { MenuBar1::instance().item("Minimize_item")->trigger(); },
       [](Window1& w) { w.showNormal(); }},
      {"hidden", [](Window1& w) { w.hide(); }, [](Window1& w) { w.show(); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    way.away(w);
    settle();
    EXPECT_FALSE(w.Timer1()->isActive());
    frames = w.framesDrawn();
    const int64_t angle2 = s.angle2;
    runFor(150);
    EXPECT_EQ(w.framesDrawn(), frames);
    EXPECT_EQ(s.angle2, angle2);

    way.back(w);
    settle();
    EXPECT_TRUE(w.Timer1()->isActive());
    EXPECT_EQ(w.Timer1()->interval(), 0);
    runFor(50);
    const int64_t drawn = w.framesDrawn() - frames;
    EXPECT_GT(drawn, 0);
    EXPECT_EQ(s.CurrentViz, 285);
    EXPECT_EQ(s.angle2 - angle2, 32 * drawn) << "the counter went on from where it stopped";
  }
  s.CurrentViz = s.lastViz = 503;
  w.Timer1_Action();
  EXPECT_EQ(w.Timer1()->interval(), 100);
}

TEST(QtShell, AboutOpensCentredOverTheMainWindow) {
  app();
  Window1& w = quietWindow();
  w.move(150, 90);
  settle();
  QAction* aboutItem = MenuBar1::instance().item("About");
  aboutItem->trigger();
  settle();
  AboutWin& about = AboutWin::instance();
  const QPoint offset = about.frameGeometry().center() - w.frameGeometry().center();
  // Centres of odd sizes round: a pixel either way.
  EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << ", " << offset.y();

  // Chosen again while open, it stays where it was put.
  about.move(about.pos() + QPoint(37, 23));
  settle();
  const QPoint moved = about.pos();
  aboutItem->trigger();
  settle();
  EXPECT_EQ(about.pos(), moved);
  about.close();
  settle();
}

TEST(QtShell, OneWindowWithItsLabelsOverTheBackdrop) {
  app();
  quietWindow();
  QAction* aboutItem = MenuBar1::instance().item("About");
  aboutItem->trigger();
  aboutItem->trigger();
  settle();
  int count = 0;
  for (QWidget* top : QApplication::topLevelWidgets())
    count += qobject_cast<AboutWin*>(top) != nullptr && top->isVisible();
  EXPECT_EQ(count, 1);

  AboutWin& about = AboutWin::instance();
  EXPECT_EQ(about.windowTitle(), "About");
  EXPECT_EQ(about.size(), QSize(512, 512));
  EXPECT_EQ(about.minimumSize(), about.maximumSize()) << "not resizable";
  const Qt::WindowFlags f = about.windowFlags();
  EXPECT_TRUE(f & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(f & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(f & Qt::WindowMaximizeButtonHint);

  struct Row {
    QLabel* label;
    QRect box;
    const char* version;
    const char* lastLine;
  };
  const Row rows[] = {
      {about.Label1(), QRect(79, 173, 352, 167), "Version 1.6.1",
       "Lumorith (L.M.R) is a trademark of Quorvax \u2122."},
      {about.Label2(), QRect(79, -92, 352, 168), "Version 1.6",
       "Lumorith (L.M.R) is a trademark of Quorvax\u2122."},
      {about.Label3(), QRect(78, 452, 352, 65), "Version 1.6.1",
       "Lumorith  (L.M.R) is a trademark of Quorvax"},
  };
  const QString* texts[] = {&AboutWin::label1Text(), &AboutWin::label2Text(), &AboutWin::label3Text()};
  for (int i = 0; i < 3; ++i) {
    const Row& r = rows[i];
    ASSERT_NE(r.label, nullptr);
    EXPECT_EQ(r.label->geometry(), r.box);
    const QStringList lines = texts[i]->split(QChar(13));
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], QString::fromUtf8("Lumorith \u2122  (L.M.R)"));
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], r.version);
    EXPECT_TRUE(lines[3].startsWith(QChar(0xA9)));
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6], QString::fromUtf8(r.lastLine));
    EXPECT_EQ(r.label->text(), lines.join('\n'));
    EXPECT_EQ(r.label->palette().color(QPalette::WindowText), QColor(0xFF, 0xFE, 0xFE));
    EXPECT_TRUE(r.label->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(r.label->wordWrap());
    EXPECT_EQ(r.label->font().family(), "Arial");
  }

  // The backdrop shows around the labels.
  const QImage shot = about.grab().toImage();
  int coloured = 0;
  for (int y = 80; y < 170; ++y)
    for (int x = 60; x < 450; x += 3) coloured += shot.pixelColor(x, y) != QColor(Qt::black);
  EXPECT_GT(coloured, 100);

  // Closed and chosen again: a new window with the same picture.
  const qint64 pictureKey = AboutWin::film().cacheKey();
  about.close();
  settle();
  EXPECT_FALSE(AboutWin::exists());
  aboutItem->trigger();
  settle();
  EXPECT_TRUE(AboutWin::exists());
  EXPECT_EQ(AboutWin::film().cacheKey(), pictureKey);
  AboutWin::instance().close();
  settle();
}

TEST(QtShell, ClosingEndsTheApplicationWithCodeZero) {
  app();
  Window1& w = quietWindow();
  QTimer::singleShot(0, &w, [&w] { w.close(); });
  EXPECT_EQ(app().exec(), 0);
}

TEST(QtShell, QuitItemEndsTheApplicationWithCodeZero) {
  app();
  Window1::instance();
  QTimer::singleShot(0, [] { MenuBar1::instance().item("FileQuit")->trigger(); });
  EXPECT_EQ(app().exec(), 0);
}

}  // namespace
