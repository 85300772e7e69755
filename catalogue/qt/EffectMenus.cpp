#include "catalogue/qt/EffectMenus.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QString>

#include "catalogue/MenuTexts.h"
#include "catalogue/Selection.h"

namespace {

// Menu texts are shown exactly as written: an ampersand would otherwise mark
// a shortcut letter, so it is doubled for display and undoubled for lookup.
QString displayedText(const char* menuText) { return QString::fromUtf8(menuText).replace('&', "&&"); }
QString menuTextOf(const QAction& item) { return item.text().replace("&&", "&"); }

// A menu taller than the screen shows one column with scroll arrows, as
// desktop menus do, instead of splitting into columns that run off the screen.
class ScrollingMenuStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_Menu_Scrollable) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

void addEffectMenu(QMenuBar* bar, const EffectMenuTexts& texts, int64_t& currentViz) {
  // The menu joins the bar before its first item, as the builders always did.
  QMenu* menu = bar->addMenu(displayedText(texts.title));
  // One style for every effect menu, over the application's own; the
  // application object owns it, so it outlives the menus.
  static ScrollingMenuStyle* style = [] {
    auto* made = new ScrollingMenuStyle;
    made->setParent(qApp);
    return made;
  }();
  menu->setStyle(style);
  for (const char* text : texts.items) {
    auto* item = new ObjectMenu(menu, currentViz);
    item->setText(displayedText(text));
    menu->addAction(item);
  }
}

}  // namespace

ObjectMenu::ObjectMenu(QObject* parent, int64_t& currentViz) : QAction(parent), currentViz_(currentViz) {
  // No platform may move an effect item into an application menu.
  setMenuRole(QAction::NoRole);
  connect(this, &QAction::triggered, this, [this] { Event_MenuItemSelected(); });
}

bool ObjectMenu::Event_MenuItemSelected() {
  const QString text = menuTextOf(*this);
  if (auto effect = effectForMenuText(text.toUtf8().toStdString()))
    currentViz_ = *effect;
  return false;
}

void AddMenuItems(QMenuBar* bar, int64_t& currentViz) {
  addEffectMenu(bar, effectMenuTexts()[0], currentViz);
}
void AddMenuItems2(QMenuBar* bar, int64_t& currentViz) {
  addEffectMenu(bar, effectMenuTexts()[1], currentViz);
}
void AddMenuItems3(QMenuBar* bar, int64_t& currentViz) {
  addEffectMenu(bar, effectMenuTexts()[2], currentViz);
}
