#include "window/qt/Window1.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHideEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QMoveEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "catalogue/qt/EffectMenus.h"
#include "platform/Numeric.h"
#include "window/KeyHandler.h"
#include "window/Opening.h"
#include "window/qt/AboutWin.h"

namespace {

constexpr int kDesignWidth = 1280;
constexpr int kDesignHeight = 720;
constexpr int kMaximumSize = 32000;
constexpr int kColourPeriodMs = 5000;

Window1* s_window = nullptr;
QMenuBar* (*s_menuBarSource)() = nullptr;

// An item of the menu bar by its object name; connecting to a missing item
// would be a silent no-op, so it is an error.
QAction* menuItem(QMenuBar* bar, const char* name) {
  QAction* item = bar->findChild<QAction*>(name);
  if (item == nullptr) qFatal("the menu bar has no item %s", name);
  return item;
}

// The canvas: paints one frame per paint event and never takes the focus,
// so key presses reach the window.
class VizCanvas : public QWidget {
 public:
  VizCanvas(QWidget* parent, Window1* owner) : QWidget(parent), owner_(owner) {
    setObjectName("Viz");
    setFocusPolicy(Qt::NoFocus);
    // Every pixel is painted by the frame: nothing to erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    owner_->Viz_Paint(painter);
  }

 private:
  Window1* owner_;
};

}  // namespace

Window1& Window1::instance() {
  if (s_window == nullptr) {
    // The pointer is set before opening runs, so that code reached from the
    // opening finds this window instead of making a second one.
    new Window1();
    s_window->show();
  }
  return *s_window;
}

bool Window1::exists() { return s_window != nullptr; }

void Window1::setMenuBarSource(QMenuBar* (*source)()) { s_menuBarSource = source; }

void Window1::destroyInstance() {
  delete s_window;
  s_window = nullptr;
}

Window1::Window1() : QMainWindow(nullptr) {
  s_window = this;
  Layout();
  CreateControls();
  AddMenuHandlers();
  Event_Opening();
}

Window1::~Window1() {
  if (s_window == this) s_window = nullptr;
}

void Window1::Layout() {
  // The background is the content area's: the menu bar keeps the system's colours.
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setMenuBar(s_menuBarSource ? s_menuBarSource() : new QMenuBar);

  setObjectName("Window1");
  setWindowTitle(" Lumorith");
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint |
                 Qt::WindowFullscreenButtonHint);
  // The sizes are the content area's; the menu bar comes on top of it where
  // the window system puts menu bars inside windows.
  content_ = new QWidget(this);
  content_->setObjectName("content");
  content_->setPalette(black);
  content_->setAutoFillBackground(true);
  content_->setMinimumSize(kDesignWidth, kDesignHeight);
  content_->setMaximumSize(kMaximumSize, kMaximumSize);
  setCentralWidget(content_);
  content_->installEventFilter(this);
  resize(kDesignWidth, kDesignHeight + (menuBar()->isNativeMenuBar() ? 0 : menuBar()->sizeHint().height()));
  // Lay the content area out now: the opening centres the canvas in it.
  if (QLayout* l = layout()) l->activate();
  // The frame is not known before the window is shown: this places the
  // window alone, and the frame, once the window system tells it, moves it.
  placeOnScreen();
}

QPoint framePlacement(const QRect& available, const QSize& frame) {
  const auto along = [](int start, int room, int length) {
    return length <= room ? start + (room - length) / 2 : start;
  };
  return {along(available.x(), available.width(), frame.width()),
          along(available.y(), available.height(), frame.height())};
}

QMargins Window1::frameEdges() const {
  const QRect outer = frameGeometry(), inner = geometry();
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

void Window1::placeOnScreen() {
  const QScreen* where = screen() ? screen() : QGuiApplication::primaryScreen();
  if (where == nullptr) return;
  placedFrame_ = frameEdges();
  placedAt_ = framePlacement(where->availableGeometry(), frameGeometry().size());
  move(placedAt_);
}

void Window1::placeAgainIfFrameChanged() {
  // A window system that frames windows tells the frame only after the
  // window is shown, and may tell it in steps. Once the window has been
  // moved by anyone else, or made full screen, maximised or minimised, it
  // stays where it is.
  if (!placing_) return;
  if (windowState() != Qt::WindowNoState) {
    placing_ = false;
    return;
  }
  if (frameEdges() != placedFrame_)
    placeOnScreen();
  else if (pos() != placedAt_)
    placing_ = false;
}

void Window1::CreateControls() {
  timer1_ = new QTimer(this);
  timer1_->setObjectName("Timer1");
  timer1_->setInterval(static_cast<int>(kFramePeriodMs));
  timer1_->setSingleShot(false);
  connect(timer1_, &QTimer::timeout, this, &Window1::Timer1_Action);

  changeTimer_ = new QTimer(this);
  changeTimer_->setObjectName("ChangeTimer");
  changeTimer_->setInterval(kColourPeriodMs);
  connect(changeTimer_, &QTimer::timeout, this, &Window1::ChangeTimer_Action);
  changeTimer_->start();

  // The canvas is sized by Event_Resized, never stretched by a layout.
  viz_ = new VizCanvas(content_, this);
  viz_->setGeometry(0, 0, kDesignWidth, kDesignHeight);
}

void Window1::AddMenuHandlers() {
  QMenuBar* bar = menuBar();
  connect(menuItem(bar, "About"), &QAction::triggered, this, [this] { _About_Action(); });
  connect(menuItem(bar, "FullScreen_Item"), &QAction::triggered, this,
          [this] { _FullScreen_Item_Action(); });
  connect(menuItem(bar, "Minimize_item"), &QAction::triggered, this,
          [this] { _Minimize_item_Action(); });
}

void Window1::Event_Opening() {
  AddMenuItems(menuBar(), state_.CurrentViz);
  AddMenuItems2(menuBar(), state_.CurrentViz);
  AddMenuItems3(menuBar(), state_.CurrentViz);
  // The picture, its context, the bouncing point, the pixel surface, the
  // bounds, the generators, the master colour, the start effect, the stars
  // and the firework centre, in that order.
  centreCanvas();
  OpenEffectState(state_, viz_->width(), viz_->height());
  timer1_->start();
}

void Window1::updateFrameTimer() {
  // Frames are asked for only while the canvas can be seen: minimised,
  // hidden or no longer exposed, the window paints nothing, and at 0 ms the
  // timer would keep a core busy asking for those paints. The state is left
  // as it is, so frames go on from the same effect and counters.
  const QWindow* handle = windowHandle();
  const bool seen = isVisible() && !isMinimized() && handle != nullptr && handle->isExposed();
  if (seen && !timer1_->isActive())
    timer1_->start();
  else if (!seen && timer1_->isActive())
    timer1_->stop();
}

void Window1::centreCanvas() {
  const double left = content_->width() / 2.0 - viz_->width() / 2.0;
  const double top = content_->height() / 2.0 - viz_->height() / 2.0;
  viz_->move(static_cast<int>(Int(left)), static_cast<int>(Int(top)));
}

void Window1::Timer1_Action() {
  // An immediate repaint: the frame is drawn before the action returns.
  viz_->repaint();
}

void Window1::ChangeTimer_Action() { state_.MasterColor = pickMasterColor(state_.Randy); }

void Window1::Viz_Paint(QPainter& painter) {
  const int w = viz_->width(), h = viz_->height();
  if (w <= 0 || h <= 0) return;
  if (!canvas_ || canvas_->Width() != w || canvas_->Height() != h)
    canvas_ = std::make_unique<Picture>(w, h);

  const KeyState frameKeys = keysForFrame(keys_, escapePressedSinceFrame_);
  PaintCanvasFrame(state_, *canvas_, frameKeys, lastFrame_);
  ++framesDrawn_;

  const QImage shown(reinterpret_cast<const uchar*>(canvas_->pixels()), w, h, canvas_->stride(),
                     QImage::Format_ARGB32_Premultiplied);
  painter.drawImage(0, 0, shown);

  if (lastFrame_.leaveFullScreen && isFullScreen()) {
    // The window's state changes after the paint, not in the middle of it.
    QMetaObject::invokeMethod(
        this, [this] {
          if (isFullScreen()) showNormal();
        },
        Qt::QueuedConnection);
  }
  // Assigning the same period again would restart the countdown in Qt.
  if (timer1_->interval() != state_.framePeriodMs)
    timer1_->setInterval(static_cast<int>(state_.framePeriodMs));
}

bool Window1::Event_KeyDown(const QString&) { return stepEffectWithArrows(state_, keys_); }

void Window1::Event_Resized() {
  // The window here is its content area: the canvas fills it.
  viz_->resize(content_->width(), content_->height());
  centreCanvas();
}

void Window1::Event_Closing() { QCoreApplication::exit(0); }

bool Window1::_About_Action() {
  AboutWin& about = AboutWin::instance();
  if (!about.isVisible()) {
    // Placed by the program: a window manager that places nothing would
    // otherwise show it at the screen's corner, far from the main window.
    // Its frame is not known before it is shown; the main window's is the
    // best guess, both being framed by the same window system.
    QRect placed = QRect(QPoint(0, 0), about.size()).marginsAdded(frameEdges());
    placed.moveCenter(frameGeometry().center());
    about.move(placed.topLeft());
  }
  about.show();
  about.raise();
  about.activateWindow();
  return true;
}

bool Window1::_FullScreen_Item_Action() {
  Window1& w = instance();
  if (w.isFullScreen())
    w.showNormal();
  else
    w.showFullScreen();
  return true;
}

bool Window1::_Minimize_item_Action() {
  instance().showMinimized();
  return true;
}

bool Window1::updateKey(int key, bool down) {
  switch (key) {
    case Qt::Key_Left: keys_.left = down; return true;
    case Qt::Key_Right: keys_.right = down; return true;
    case Qt::Key_Escape:
      keys_.escape = down;
      if (down) escapePressedSinceFrame_ = true;
      return true;
    // The Option key on macOS; Alt elsewhere.
    case Qt::Key_Alt: altDown_ = down; break;
    case Qt::Key_AltGr: altGrDown_ = down; break;
    default: return false;
  }
  keys_.option = altDown_ || altGrDown_;
  return true;
}

void Window1::keyPressEvent(QKeyEvent* e) {
  // Qt offers no query of a key's state at this moment: the state is kept
  // from the press and release events, auto-repeats included.
  updateKey(e->key(), true);
  if (Event_KeyDown(e->text())) e->accept();
}

void Window1::keyReleaseEvent(QKeyEvent* e) {
  // An auto-repeat sends a release before each repeated press; the key stays down.
  if (!e->isAutoRepeat()) updateKey(e->key(), false);
  e->accept();
}

void Window1::closeEvent(QCloseEvent* e) {
  e->accept();
  Event_Closing();
}

bool Window1::event(QEvent* e) {
  // Keys released while another window has the keyboard are never reported:
  // forget them when the window loses it.
  if (e->type() == QEvent::WindowDeactivate) {
    keys_ = KeyState{};
    altDown_ = altGrDown_ = false;
    escapePressedSinceFrame_ = false;
  }
  return QMainWindow::event(e);
}

bool Window1::eventFilter(QObject* watched, QEvent* e) {
  if (watched == content_ && e->type() == QEvent::Resize) Event_Resized();
  // Only the platform window hears whether it is exposed: unmapped without
  // being minimised or hidden, the widget is told nothing.
  if (watched == watchedHandle_ && e->type() == QEvent::Expose) updateFrameTimer();
  return QMainWindow::eventFilter(watched, e);
}

void Window1::changeEvent(QEvent* e) {
  if (e->type() == QEvent::WindowStateChange) updateFrameTimer();
  QMainWindow::changeEvent(e);
}

void Window1::showEvent(QShowEvent* e) {
  // The platform window exists from the first show on, and may be made anew.
  if (QWindow* handle = windowHandle(); handle != watchedHandle_) {
    if (watchedHandle_) watchedHandle_->removeEventFilter(this);
    watchedHandle_ = handle;
    if (handle) handle->installEventFilter(this);
  }
  updateFrameTimer();
  placeAgainIfFrameChanged();
  QMainWindow::showEvent(e);
}

void Window1::moveEvent(QMoveEvent* e) {
  placeAgainIfFrameChanged();
  QMainWindow::moveEvent(e);
}

void Window1::hideEvent(QHideEvent* e) {
  updateFrameTimer();
  QMainWindow::hideEvent(e);
}
