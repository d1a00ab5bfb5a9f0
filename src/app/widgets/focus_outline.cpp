#include "app/widgets/focus_outline.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QTabBar>
#include <QWidget>

namespace korvalin {
namespace {

// Drawn above the control, on its edge, letting every mouse event through.
class Outline : public QWidget {
 public:
  explicit Outline(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FocusOutline"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const int w = kFocusOutlineWidth;
    painter.fillRect(QRect(0, 0, width(), w), kFocusOutlineColour);
    painter.fillRect(QRect(0, height() - w, width(), w), kFocusOutlineColour);
    painter.fillRect(QRect(0, 0, w, height()), kFocusOutlineColour);
    painter.fillRect(QRect(width() - w, 0, w, height()), kFocusOutlineColour);
  }
};

bool isModifierOnly(int key) {
  return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
         key == Qt::Key_AltGr;
}

class FocusOutline : public QObject {
 public:
  explicit FocusOutline(QObject* parent) : QObject(parent) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
        if (!isModifierOnly(static_cast<QKeyEvent*>(event)->key())) keyboardInUse_ = true;
        break;
      case QEvent::KeyRelease:
      case QEvent::FocusIn:
      case QEvent::FocusOut:
      case QEvent::Show:
      case QEvent::Hide:
        break;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        keyboardInUse_ = false;
        break;
      case QEvent::Move:
      case QEvent::Resize:
        if (watched != target_) return false;
        break;
      default:
        return false;
    }
    place();
    return false;
  }

 private:
  // Over the focused control, or over the current tab of a tab bar.
  void place() {
    QWidget* focused = QApplication::focusWidget();
    const bool show = keyboardInUse_ && focused && focused->parentWidget() && focused->isVisible();
    if (!show) {
      if (outline_ && outline_->isVisible()) outline_->hide();
      target_ = nullptr;
      return;
    }
    target_ = focused;
    if (!outline_) outline_ = new Outline(focused->parentWidget());
    if (outline_->parentWidget() != focused->parentWidget()) outline_->setParent(focused->parentWidget());
    QRect area = focused->geometry();
    if (auto* tabs = qobject_cast<QTabBar*>(focused); tabs && tabs->currentIndex() >= 0)
      area = tabs->tabRect(tabs->currentIndex()).translated(focused->pos());
    if (outline_->geometry() != area) outline_->setGeometry(area);
    outline_->raise();
    if (!outline_->isVisible()) outline_->show();
  }

  bool keyboardInUse_ = false;
  QPointer<QWidget> target_;
  QPointer<Outline> outline_;
};

}  // namespace

void installFocusOutline() {
  static QPointer<FocusOutline> installed;
  if (installed || !qApp) return;
  installed = new FocusOutline(qApp);
  qApp->installEventFilter(installed);
}

}  // namespace korvalin
