#pragma once

// A widget drawn by a function: panels with their caption, bevels, shapes,
// status bars, tool-bar dividers. A click on it reaches the control.

#include <QPainter>
#include <QWidget>

#include <functional>

namespace velta::ui::qt {

class PaintedWidget : public QWidget {
public:
    using Painter = std::function<void(QPainter&, const QRect&)>;
    explicit PaintedWidget(QWidget* parent) : QWidget(parent) {}

    Painter painter;
    std::function<void()> onClick;
    std::function<void()> onDoubleClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

}  // namespace velta::ui::qt
