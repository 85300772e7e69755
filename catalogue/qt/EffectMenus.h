#pragma once
// The three effect menus, "Visuals", "Visuals 2" and "Visuals 3", and the
// class of their items. The main window's opening appends them to the menu
// bar, after "&File" and "Window", in this order.
#include <QAction>
#include <cstdint>

class QMenuBar;

// An effect menu item. It carries nothing but its text: choosing it runs the
// selection handler, which looks the text up among the selection cases.
class ObjectMenu : public QAction {
  Q_OBJECT

 public:
  // `currentViz` is the effect number the handler writes: the main window's
  // CurrentViz, which must outlive the item.
  ObjectMenu(QObject* parent, int64_t& currentViz);

  // The selection handler: the first case whose text equals this item's text,
  // ignoring letter case, stores its effect number in CurrentViz; a text that
  // equals no case changes nothing. The next frame draws the chosen effect.
  // Returns false in every case.
  bool Event_MenuItemSelected();

 private:
  int64_t& currentViz_;
};

// Each appends its effect menu at the end of `bar` and fills it in order; its
// items write the chosen effect number to `currentViz`. The menus scroll in
// one column, so every item can be reached on any screen.
void AddMenuItems(QMenuBar* bar, int64_t& currentViz);   // "Visuals", 301 items
void AddMenuItems2(QMenuBar* bar, int64_t& currentViz);  // "Visuals 2", 140 items
void AddMenuItems3(QMenuBar* bar, int64_t& currentViz);  // "Visuals 3", 61 items
