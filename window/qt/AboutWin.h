#pragma once
// The About window: product name, version and legal notices in three
// near-white centred labels over the backdrop picture "film" on black.
// 512 x 512, not resizable, a close button only; one at a time.
#include <QPixmap>
#include <QString>
#include <QWidget>

class QLabel;

class AboutWin : public QWidget {
  Q_OBJECT
 public:
  // The open About window, or a new one when there is none. Closing the
  // window ends it; the next use makes a new one.
  static AboutWin& instance();
  static bool exists();

  // The backdrop, opened on first need and kept for the process's life. A
  // picture that cannot be opened leaves the cache empty (a null pixmap) and
  // is tried again by the next About window.
  static const QPixmap& film();
  // Where film() looks for the picture (a Qt resource by default).
  static QString& filmLocation();

  QLabel* Label1() const;
  QLabel* Label2() const;
  QLabel* Label3() const;

  // The label texts, lines joined by carriage returns.
  static const QString& label1Text();
  static const QString& label2Text();
  static const QString& label3Text();

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  AboutWin();
  void Layout();
  void CreateControls();

  QPixmap backdrop_;
};
