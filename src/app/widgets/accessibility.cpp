#include "app/widgets/accessibility.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace korvalin {
namespace {

constexpr const char* kRoleProperty = "korvalinAccessibleRole";

class SpokenSliderInterface : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit SpokenSliderInterface(SpokenSlider* slider) : QAccessibleWidget(slider, QAccessible::Slider) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return slider()->spokenValue();
    return QAccessibleWidget::text(t);
  }
  QVariant currentValue() const override { return slider()->value(); }
  void setCurrentValue(const QVariant& value) override { slider()->setValue(value.toInt()); }
  QVariant maximumValue() const override { return slider()->maximum(); }
  QVariant minimumValue() const override { return slider()->minimum(); }
  QVariant minimumStepSize() const override { return slider()->singleStep(); }

 private:
  SpokenSlider* slider() const { return static_cast<SpokenSlider*>(widget()); }
};

QAccessibleInterface* programInterfaces(const QString&, QObject* object) {
  if (auto* slider = dynamic_cast<SpokenSlider*>(object)) return new SpokenSliderInterface(slider);
  if (!object || !object->isWidgetType()) return nullptr;
  const QVariant role = object->property(kRoleProperty);
  if (!role.isValid()) return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), static_cast<QAccessible::Role>(role.toInt()));
}

}  // namespace

SpokenSlider::SpokenSlider(std::function<QString(int)> words, QWidget* parent)
    : QSlider(Qt::Horizontal, parent), words_(std::move(words)) {}

void setAccessibleRole(QWidget* widget, QAccessible::Role role) { widget->setProperty(kRoleProperty, static_cast<int>(role)); }

void installAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(programInterfaces);
    return true;
  }();
  (void)installed;
}

}  // namespace korvalin
