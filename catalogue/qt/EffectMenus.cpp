#include "catalogue/qt/EffectMenus.h"

#include <QMenu>
#include <QMenuBar>
#include <QString>

#include "catalogue/MenuTexts.h"
#include "catalogue/Selection.h"
#include "window/qt/Window1.h"

namespace {

// Menu texts are shown exactly as written: an ampersand would otherwise mark
// a shortcut letter, so it is doubled for display and undoubled for lookup.
QString displayedText(const char* menuText) { return QString::fromUtf8(menuText).replace('&', "&&"); }
QString menuTextOf(const QAction& item) { return item.text().replace("&&", "&"); }

void addEffectMenu(QMenuBar* bar, const EffectMenuTexts& texts) {
  // The menu joins the bar before its first item, as the builders always did.
  QMenu* menu = bar->addMenu(displayedText(texts.title));
  for (const char* text : texts.items) {
    auto* item = new ObjectMenu(menu);
    item->setText(displayedText(text));
    menu->addAction(item);
  }
}

}  // namespace

ObjectMenu::ObjectMenu(QObject* parent) : QAction(parent) {
  // No platform may move an effect item into an application menu.
  setMenuRole(QAction::NoRole);
  connect(this, &QAction::triggered, this, [this] { Event_MenuItemSelected(); });
}

bool ObjectMenu::Event_MenuItemSelected() {
  const QString text = menuTextOf(*this);
  if (auto effect = effectForMenuText(text.toUtf8().toStdString()))
    Window1::instance().state().CurrentViz = *effect;
  return false;
}

void AddMenuItems(QMenuBar* bar) { addEffectMenu(bar, effectMenuTexts()[0]); }
void AddMenuItems2(QMenuBar* bar) { addEffectMenu(bar, effectMenuTexts()[1]); }
void AddMenuItems3(QMenuBar* bar) { addEffectMenu(bar, effectMenuTexts()[2]); }
