#pragma once
// The menu bar: "&File" with "&Quit" and "About", "Window" with "Full Screen"
// and "Minimize". One instance serves the application and the main window;
// the effect menus are appended to it after "Window".
#include <QMenuBar>

class QAction;
class QMenu;

class MenuBar1 : public QMenuBar {
  Q_OBJECT
 public:
  // Made on first use, never replaced. The main window takes it as its menu
  // bar and owns it from then on.
  static MenuBar1& instance();
  static bool exists();

  // The item of this name anywhere in the bar ("FileQuit", "About",
  // "FullScreen_Item", "Minimize_item"), or nullptr.
  QAction* item(const char* name) const;
  QMenu* menu(const char* name) const;  // "FileMenu", "WindowMenu"

 private:
  MenuBar1();
  void Untitled0();  // the File menu
  void Untitled1();  // the Window menu
};
