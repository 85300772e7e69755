#pragma once
// The main window: its canvas Viz shows the frames, the frame timer Timer1
// asks for them while the canvas can be seen, the colour timer ChangeTimer
// picks the master colour, and its handlers answer keys, resizes, closing
// and the Window menu. The effect state lives here; the frame itself is the
// headless renderer's.
#include <QMainWindow>
#include <QMargins>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWindow>
#include <memory>

#include "platform/Picture.h"
#include "state/EffectState.h"
#include "window/FrameRenderer.h"

class QHideEvent;
class QMenuBar;
class QMoveEvent;
class QPainter;
class QShowEvent;
class QTimer;
class QWidget;

// Where a window's frame of the given size stands on a screen whose free
// area is `available`: centred, and against the area's left or top edge
// along a side where it does not fit, so that its title bar stays within
// reach.
QPoint framePlacement(const QRect& available, const QSize& frame);

class Window1 : public QMainWindow {
  Q_OBJECT
 public:
  // The implicit instance: made (and opened) on first use, the same window on
  // every later use. Never makes a second window while one exists.
  static Window1& instance();
  static bool exists();
  // Where the window takes its menu bar from when it is made: the
  // application's, with "&File" and "Window" and the items the window's
  // handlers answer ("About", "FullScreen_Item", "Minimize_item").
  static void setMenuBarSource(QMenuBar* (*source)());
  // Ends the window before the application object goes (at exit, in tests).
  static void destroyInstance();

  EffectState& state() { return state_; }
  const KeyState& keys() const { return keys_; }
  const FrameOutcome& lastFrame() const { return lastFrame_; }
  int64_t framesDrawn() const { return framesDrawn_; }

  QTimer* Timer1() const { return timer1_; }
  QTimer* ChangeTimer() const { return changeTimer_; }
  QWidget* Viz() const { return viz_; }

  void Timer1_Action();
  void ChangeTimer_Action();
  // The canvas's paint event: one frame onto the canvas picture, shown.
  void Viz_Paint(QPainter& painter);

  bool Event_KeyDown(const QString& key);
  void Event_Resized();
  void Event_Closing();

  bool _About_Action();
  bool _FullScreen_Item_Action();
  bool _Minimize_item_Action();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void changeEvent(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void moveEvent(QMoveEvent* e) override;

 private:
  Window1();
  ~Window1() override;
  void Layout();
  void CreateControls();
  void AddMenuHandlers();
  void Event_Opening();
  void centreCanvas();
  QMargins frameEdges() const;  // the frame around the window, as far as it is known
  void placeOnScreen();
  void placeAgainIfFrameChanged();
  bool updateKey(int key, bool down);
  void updateFrameTimer();

  EffectState state_;
  KeyState keys_;
  bool altDown_ = false, altGrDown_ = false;
  bool escapePressedSinceFrame_ = false;  // a tap between two frames still counts
  FrameOutcome lastFrame_;
  int64_t framesDrawn_ = 0;
  std::unique_ptr<Picture> canvas_;  // the canvas's pixels, at the canvas's size

  QWidget* content_ = nullptr;  // the window's content area, black
  QWidget* viz_ = nullptr;
  QTimer* timer1_ = nullptr;
  QTimer* changeTimer_ = nullptr;
  QPointer<QWindow> watchedHandle_;  // the platform window whose exposure is followed
  // The frame the window was last placed with and where that put it; while
  // placing_ holds, a frame that turns out different places it again.
  bool placing_ = true;
  QMargins placedFrame_;
  QPoint placedAt_;
};
