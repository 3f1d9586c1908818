#include "platform/ui/qt/PaintedWidget.h"

#include <QMouseEvent>

namespace velta::ui::qt {

void PaintedWidget::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (!painter)
        return;
    QPainter p(this);
    painter(p, rect());
}

void PaintedWidget::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        onClick)
        onClick();
}

void PaintedWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    QWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && onDoubleClick)
        onDoubleClick();
}

}  // namespace velta::ui::qt
