#pragma once
// The three effect menus, "Visuals", "Visuals 2" and "Visuals 3", and the
// class of their items. The main window's opening appends them to the menu
// bar, after "&File" and "Window", in this order.
#include <QAction>

class QMenuBar;

// An effect menu item. It carries nothing but its text: choosing it runs the
// selection handler, which looks the text up among the selection cases.
class ObjectMenu : public QAction {
  Q_OBJECT

 public:
  explicit ObjectMenu(QObject* parent = nullptr);

  // The selection handler: the first case whose text equals this item's text,
  // ignoring letter case, stores its effect number in the main window's
  // CurrentViz; a text that equals no case changes nothing. The next frame
  // draws the chosen effect. Returns false in every case.
  bool Event_MenuItemSelected();
};

// Each appends its effect menu at the end of `bar` and fills it in order.
void AddMenuItems(QMenuBar* bar);   // "Visuals", 301 items
void AddMenuItems2(QMenuBar* bar);  // "Visuals 2", 140 items
void AddMenuItems3(QMenuBar* bar);  // "Visuals 3", 61 items
