#pragma once
// The application object: Qt's application with the program's version data.
// Its three application events do nothing of their own.
#include <QApplication>
#include <QString>
#include <cstdint>

class App : public QApplication {
  Q_OBJECT
 public:
  App(int& argc, char** argv);

  static constexpr int64_t MajorVersion = 1;
  static constexpr int64_t MinorVersion = 6;
  static constexpr int64_t BugVersion = 1;
  static constexpr int64_t NonReleaseVersion = 0;
  static constexpr int64_t StageCode = 3;  // final release
  static constexpr const char* ShortVersion = "1.6.1";
  static constexpr const char* LongVersion = "Lumorith";  // the product name alone
  static constexpr const char* Copyright = "\u00A9 2016-2024 Quorvax";

  // Declines every exception, so the platform's default handling follows.
  bool Event_UnhandledException(const std::exception&) { return false; }
  void Event_Activated() {}
  void Event_Deactivated() {}
};

// Start-up before any window exists: display switches, the application
// object, the menu bar. Then the main window, then the event loop.
int runLumorith(int& argc, char** argv);
