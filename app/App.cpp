#include "app/App.h"

#include <QGuiApplication>
#include <cstdlib>
#include <string>

#include "app/MenuBar1.h"
#include "window/qt/Window1.h"

App::App(int& argc, char** argv) : QApplication(argc, argv) {
  // No display name: the toolkit would append it to every window title, and
  // the titles are exactly " Lumorith" and "About".
  setApplicationName(LongVersion);
  setApplicationVersion(ShortVersion);
  setOrganizationName("Quorvax");
  // The main window takes the application's one menu bar.
  Window1::setMenuBarSource([]() -> QMenuBar* { return &MenuBar1::instance(); });
  // Activation changes nothing in the program's state.
  connect(this, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
    if (s == Qt::ApplicationActive)
      Event_Activated();
    else
      Event_Deactivated();
  });
}

int runLumorith(int& argc, char** argv) {
  // High-resolution drawing: fractional scale factors pass through unrounded.
  // Dark mode needs no switch: Qt follows the system's appearance.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
      Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
  App app(argc, argv);
  // The menu bar exists, with "&File" and "Window", before the main window.
  MenuBar1::instance();
  Window1& window = Window1::instance();
  // For the end-to-end test only: start on a chosen effect number instead of
  // the random one (any whole number; one outside 1 to 502 draws black).
  if (const char* start = std::getenv("LUMORITH_START_EFFECT")) {
    try {
      window.state().CurrentViz = window.state().lastViz = std::stoll(start);
    } catch (const std::exception&) {
    }
  }
  const int code = app.exec();
  Window1::destroyInstance();
  return code;
}
