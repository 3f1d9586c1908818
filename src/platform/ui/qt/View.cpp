#include "platform/ui/qt/View.h"

#include <QPalette>

#include "platform/ui/qt/Convert.h"
#include "platform/ui/qt/ModelAccess.h"
#include "platform/ui/qt/Session.h"

namespace velta::ui::qt {

View::~View() {
    if (widget_.isNull())
        return;
    session_.widgetControls_.erase(widget_.data());
    QWidget* widget = widget_.data();
    widget->disconnect();
    widget->hide();
    widget->deleteLater();
}

QWidget* View::Widget(QWidget* parent) {
    if (!widget_.isNull())
        return widget_;
    QWidget* widget = Create(parent);
    widget_ = widget;
    widget->setObjectName(ToQ(control_.Name()));
    session_.widgetControls_[widget] = &control_;
    Session* session = &session_;
    QObject::connect(widget, &QObject::destroyed, session,
                     [session, widget] { session->widgetControls_.erase(widget); });
    if (dynamic_cast<WinControl*>(&control_) == nullptr)
        widget->setFocusPolicy(Qt::NoFocus);
    styled_ = false;
    return widget;
}

QSize View::ShownSize() const {
    if (control_.Width() == 0 && control_.Height() == 0 && !widget_.isNull())
        return widget_->sizeHint();
    return {std::max(0, control_.Width()), std::max(0, control_.Height())};
}

void View::Sync() {
    QWidget* widget = widget_;
    if (widget == nullptr)
        return;
    if (!placedByParent) {
        const QRect bounds(QPoint(control_.Left(), control_.Top()), ShownSize());
        if (widget->geometry() != bounds)
            widget->setGeometry(bounds);
        if (widget->isHidden() == control_.Visible())
            widget->setVisible(control_.Visible());
    }
    if (widget->isEnabled() != control_.Enabled())
        widget->setEnabled(control_.Enabled());
    const QString tip = ToQ(control_.Hint());
    if (widget->toolTip() != tip)
        widget->setToolTip(tip);

    const QFont font = ToQFont(ModelAccess::FontOf(control_));
    const QColor fontColor = FontColor(ModelAccess::FontOf(control_));
    const QColor color = ToQColor(ModelAccess::ColorOf(control_));
    if (!styled_ || font != font_ || fontColor != fontColor_ || color != color_) {
        styled_ = true;
        font_ = font;
        fontColor_ = fontColor;
        color_ = color;
        widget->setFont(font);
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText, fontColor);
        palette.setColor(QPalette::Text, fontColor);
        palette.setColor(QPalette::ButtonText, fontColor);
        if (PaintsColor() && color.isValid()) {
            palette.setColor(QPalette::Window, color);
            palette.setColor(QPalette::Base, color);
            widget->setAutoFillBackground(true);
        }
        widget->setPalette(palette);
    }
    SyncOwn();
}

}  // namespace velta::ui::qt
