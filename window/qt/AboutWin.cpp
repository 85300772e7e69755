#include "window/qt/AboutWin.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPointer>

namespace {

QPointer<AboutWin> s_about;

struct LabelDesign {
  const char* name;
  int left, top, width, height;
};
// Label2 begins above the content area and Label3 ends below it: only part
// of their text ever shows.
constexpr LabelDesign kLabels[] = {
    {"Label1", 79, 173, 352, 167},
    {"Label2", 79, -92, 352, 168},
    {"Label3", 78, 452, 352, 65},
};

QString aboutText(const char* version, const char* trademarkLine) {
  const QChar cr(13);
  return QString::fromUtf8("Lumorith \u2122  (L.M.R)") + cr + cr + QString::fromUtf8(version) + cr +
         QString::fromUtf8("\u00A9 2016-2024 Quorvax") + cr + QString::fromUtf8("All rights reserved.") +
         cr + cr + QString::fromUtf8(trademarkLine);
}

}  // namespace

const QString& AboutWin::label1Text() {
  static const QString text =
      aboutText("Version 1.6.1", "Lumorith (L.M.R) is a trademark of Quorvax \u2122.");
  return text;
}
const QString& AboutWin::label2Text() {
  static const QString text =
      aboutText("Version 1.6", "Lumorith (L.M.R) is a trademark of Quorvax\u2122.");
  return text;
}
const QString& AboutWin::label3Text() {
  static const QString text =
      aboutText("Version 1.6.1", "Lumorith  (L.M.R) is a trademark of Quorvax");
  return text;
}

AboutWin& AboutWin::instance() {
  if (s_about.isNull()) s_about = new AboutWin();
  return *s_about;
}

bool AboutWin::exists() { return !s_about.isNull(); }

QString& AboutWin::filmLocation() {
  static QString location = ":/film.png";
  return location;
}

const QPixmap& AboutWin::film() {
  // Kept until the process ends, never destroyed after the application object.
  static QPixmap* cache = nullptr;
  if (cache == nullptr) cache = new QPixmap();
  if (cache->isNull()) *cache = QPixmap(filmLocation());  // stays null if it cannot be opened
  return *cache;
}

AboutWin::AboutWin() : QWidget(nullptr) {
  setAttribute(Qt::WA_DeleteOnClose);
  Layout();
  CreateControls();
}

void AboutWin::Layout() {
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setAutoFillBackground(true);
  backdrop_ = film();

  setObjectName("AboutWin");
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle("About");
  // Not resizable: the fixed size wins over the limits of 64 and 32000.
  setFixedSize(512, 512);
}

void AboutWin::CreateControls() {
  const QString* texts[] = {&label1Text(), &label2Text(), &label3Text()};
  for (int i = 0; i < 3; ++i) {
    const LabelDesign& d = kLabels[i];
    auto* label = new QLabel(this);
    label->setObjectName(d.name);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor(0xFF, 0xFE, 0xFE));
    label->setPalette(pal);
    label->setGeometry(d.left, d.top, d.width, d.height);
    // Qt breaks lines at line feeds; the texts keep their carriage returns.
    QString shown = *texts[i];
    shown.replace(QChar(13), QChar(10));
    label->setText(shown);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // 14 in the unit the labels were laid out in, where a point is one
    // logical pixel; in points on a 96 dpi screen the texts would outgrow
    // their boxes.
    QFont font("Arial");
    font.setPixelSize(14);
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    label->setFont(font);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
  }
}

QLabel* AboutWin::Label1() const { return findChild<QLabel*>("Label1"); }
QLabel* AboutWin::Label2() const { return findChild<QLabel*>("Label2"); }
QLabel* AboutWin::Label3() const { return findChild<QLabel*>("Label3"); }

void AboutWin::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  if (!backdrop_.isNull()) painter.drawPixmap(0, 0, backdrop_);
}
