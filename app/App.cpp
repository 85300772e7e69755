#include "app/App.h"

#include <QGuiApplication>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

namespace {

std::string describeVariable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::string(name) + " is unset";
  return std::string(name) + " is '" + value + "'";
}

// Which platform the toolkit was asked for, on the command line or in the
// environment, or that its default was left to choose.
std::string describePlatform(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
      return std::string("the platform asked for with ") + argv[i] + " is '" + argv[i + 1] + "'";
  const std::string variable = describeVariable("QT_QPA_PLATFORM");
  const char* value = std::getenv("QT_QPA_PLATFORM");
  return value == nullptr || *value == '\0' ? variable + ": the toolkit tried its default platform" : variable;
}

std::string s_platform;
QtMessageHandler s_toolkitMessages = nullptr;

// The toolkit ends the process with an abort when it can open no display,
// advising a reinstall that would change nothing. What the program needs,
// and where it looked, says more.
void reportNoDisplay(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg && text.contains("platform plugin")) {
    std::fprintf(stderr,
                 "lumorith: cannot start: it needs a graphical display, X11 or Wayland, and could not open one.\n"
                 "  %s\n  %s\n  %s\n"
                 "Start it in a desktop session, or set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland) to a\n"
                 "display that is running.\n",
                 describeVariable("DISPLAY").c_str(), describeVariable("WAYLAND_DISPLAY").c_str(),
                 s_platform.c_str());
    std::fflush(stderr);
    // Not exit(): the toolkit is half made, and its static objects must not
    // be torn down from inside its own start-up.
    std::_Exit(1);
  }
  s_toolkitMessages(type, context, text);
}

}  // namespace

int runLumorith(int& argc, char** argv) {
  // High-resolution drawing: fractional scale factors pass through unrounded.
  // Dark mode needs no switch: Qt follows the system's appearance.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
      Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
  s_platform = describePlatform(argc, argv);
  s_toolkitMessages = qInstallMessageHandler(reportNoDisplay);
  App app(argc, argv);
  qInstallMessageHandler(s_toolkitMessages);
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
