#include "app/MenuBar1.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <QProxyStyle>

namespace {
QPointer<MenuBar1> s_instance;

// Alt is the Option key here: held, it shows the effect's name. Some styles
// would also let a press of Alt alone take the keyboard into the menu bar,
// after which the arrow keys no longer reach the window.
class NoAltNavigationStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* ret) const override {
    if (hint == QStyle::SH_MenuBar_AltKeyNavigation) return 0;
    return QProxyStyle::styleHint(hint, option, widget, ret);
  }
};

QAction* addItem(QMenu* menu, const char* name, const QString& text, const QKeySequence& shortcut,
                 QAction::MenuRole role) {
  auto* item = new QAction(menu);
  item->setObjectName(name);
  item->setEnabled(true);
  item->setText(text);
  item->setVisible(true);
  item->setShortcut(shortcut);
  // Qt places the quit and about items in the application menu on macOS.
  item->setMenuRole(role);
  menu->addAction(item);
  return item;
}
}  // namespace

MenuBar1& MenuBar1::instance() {
  if (s_instance.isNull()) s_instance = new MenuBar1();
  return *s_instance;
}

bool MenuBar1::exists() { return !s_instance.isNull(); }

MenuBar1::MenuBar1() : QMenuBar(nullptr) {
  // The style outlives every menu bar: the application object owns it.
  static NoAltNavigationStyle* style = [] {
    auto* made = new NoAltNavigationStyle();
    made->setParent(qApp);
    return made;
  }();
  setStyle(style);
  Untitled0();
  Untitled1();
}

void MenuBar1::Untitled0() {
  auto* file = new QMenu(this);
  file->setObjectName("FileMenu");
  file->setTitle("&File");
  addMenu(file);
  // Ctrl is shown and read as Command on macOS.
  QAction* quit = addItem(menu("FileMenu"), "FileQuit", "&Quit", QKeySequence(Qt::CTRL | Qt::Key_Q),
                          QAction::QuitRole);
  connect(quit, &QAction::triggered, qApp, &QCoreApplication::quit);
  addItem(menu("FileMenu"), "About", "About", QKeySequence(), QAction::AboutRole);
}

void MenuBar1::Untitled1() {
  auto* window = new QMenu(this);
  window->setObjectName("WindowMenu");
  window->setTitle("Window");
  addMenu(window);
  addItem(menu("WindowMenu"), "FullScreen_Item", "Full Screen", QKeySequence(Qt::CTRL | Qt::Key_F),
          QAction::NoRole);
  addItem(menu("WindowMenu"), "Minimize_item", "Minimize", QKeySequence(Qt::CTRL | Qt::Key_M),
          QAction::NoRole);
}

QAction* MenuBar1::item(const char* name) const { return findChild<QAction*>(name); }

QMenu* MenuBar1::menu(const char* name) const {
  return findChild<QMenu*>(name, Qt::FindDirectChildrenOnly);
}
