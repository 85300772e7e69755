// The effect menus in the running window on the offscreen platform: where
// they stand in the menu bar, what their items are, and what choosing an item
// does to the effect number and the next frame.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <cstdlib>
#include <string>

#include "app/App.h"
#include "catalogue/Catalogue.h"
#include "catalogue/MenuTexts.h"
#include "catalogue/Selection.h"
#include "catalogue/qt/EffectMenus.h"
#include "window/qt/Window1.h"

namespace {

Window1& window() {
  static int argc = 1;
  static char name[] = "test_catalogue_qt";
  static char* argv[] = {name, nullptr};
  static App* app = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return new App(argc, argv);
  }();
  (void)app;
  static Window1& w = [] () -> Window1& {
    Window1& made = Window1::instance();
    // Let the window be shown and exposed, so that a repaint paints.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    return made;
  }();
  return w;
}

QMenu* effectMenu(int index) {
  const QList<QAction*> menus = window().menuBar()->actions();
  return menus.size() > index + 2 ? menus[index + 2]->menu() : nullptr;
}

// Position counted from 1, as the menus are listed.
ObjectMenu* item(int menu, int position) {
  QMenu* m = effectMenu(menu);
  if (!m || position < 1 || position > m->actions().size()) return nullptr;
  return qobject_cast<ObjectMenu*>(m->actions()[position - 1]);
}

TEST(EffectMenus, AppendedAfterFileAndWindowInOrder) {
  QStringList titles;
  for (QAction* a : window().menuBar()->actions()) titles << a->text();
  EXPECT_EQ(titles, (QStringList{"&File", "Window", "Visuals", "Visuals 2", "Visuals 3"}));
}

TEST(EffectMenus, ItemsAreObjectMenusWithTheirTextsAndNothingElse) {
  const auto texts = effectMenuTexts();
  const int counts[] = {301, 140, 61};
  for (int m = 0; m < 3; ++m) {
    QMenu* menu = effectMenu(m);
    ASSERT_NE(menu, nullptr) << m;
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), counts[m]) << texts[m].title;
    for (int i = 0; i < actions.size(); ++i) {
      QAction* a = actions[i];
      SCOPED_TRACE(std::string(texts[m].title) + " item " + std::to_string(i + 1));
      EXPECT_NE(qobject_cast<ObjectMenu*>(a), nullptr);
      EXPECT_EQ(a->text(), QString::fromUtf8(texts[m].items[i]));  // trailing spaces kept
      EXPECT_EQ(a->menuRole(), QAction::NoRole);
      EXPECT_TRUE(a->shortcut().isEmpty());
      EXPECT_FALSE(a->isSeparator());
      EXPECT_FALSE(a->isCheckable());
      EXPECT_TRUE(a->isEnabled());
      EXPECT_EQ(a->menu(), nullptr);
    }
  }
  // The texts that stand twice in "Visuals" show twice.
  EXPECT_EQ(item(0, 1)->text(), item(0, 111)->text());
  EXPECT_EQ(item(0, 7)->text(), "Geomagnetic");
  EXPECT_EQ(item(0, 70)->text(), "Geomagnetic");
  EXPECT_EQ(item(0, 245)->text(), item(0, 246)->text());
  EXPECT_EQ(item(1, 13)->text(), "Spiral Blade ");
}

TEST(EffectMenus, ChoosingAnItemStoresItsEffectNumber) {
  struct Case {
    int menu, position;
    int64_t effect;  // 0: the item changes nothing
  };
  const Case cases[] = {
      {0, 194, 188},  // "QUORVAX 5" through the case "Quorvax 5"
      {0, 218, 212},  // "Gate" through "GATE"
      {0, 14, 12},    // "Bright LIght"
      {0, 111, 1},    // the second "Electric Spark"
      {0, 70, 6},     // the second "Geomagnetic" finds the first case
      {0, 246, 245},  // the second "Illusion 5"
      {1, 13, 313},   // "Spiral Blade " with its trailing space
      {1, 126, 426},  // "Clover Spiral"
      {2, 38, 479},   // "Power Station 2"
      {0, 172, 0},    // "Bubbling Sprial" equals no case
  };
  EffectState& state = window().state();
  for (const Case& c : cases) {
    ObjectMenu* it = item(c.menu, c.position);
    ASSERT_NE(it, nullptr) << c.menu << '/' << c.position;
    state.CurrentViz = 77;
    it->trigger();
    EXPECT_EQ(state.CurrentViz, c.effect == 0 ? 77 : c.effect) << it->text().toStdString();
    state.CurrentViz = 77;
    EXPECT_FALSE(it->Event_MenuItemSelected());
    EXPECT_EQ(state.CurrentViz, c.effect == 0 ? 77 : c.effect) << it->text().toStdString();
  }
}

TEST(EffectMenus, TheNextFrameChangesToTheChosenEffect) {
  Window1& w = window();
  EffectState& state = w.state();
  // The first item of the first menu: its effect draws and moves angle1.
  const int menu = 0, position = 1;
  const int64_t chosen = *effectForMenuText(item(menu, position)->text().toStdString());

  state.CurrentViz = chosen == 5 ? 6 : 5;
  w.Timer1_Action();
  ASSERT_NE(state.lastViz, chosen);
  state.angle1 = 500;
  state.angle2 = 500;
  state.reverse = true;

  item(menu, position)->trigger();
  EXPECT_EQ(state.CurrentViz, chosen);
  EXPECT_NE(state.lastViz, chosen);  // nothing changes until the next frame
  const int64_t frames = w.framesDrawn();
  w.Timer1_Action();
  EXPECT_EQ(w.framesDrawn(), frames + 1);
  EXPECT_EQ(state.lastViz, chosen);
  EXPECT_GT(w.lastFrame().calls, 0) << chosen;
  EXPECT_NE(state.angle1, 500) << chosen;  // restarted at 1, then moved by the effect

  // Choosing the running effect again is no effect change.
  state.angle1 = 321;
  item(menu, position)->trigger();
  w.Timer1_Action();
  EXPECT_EQ(state.lastViz, chosen);
}

}  // namespace
