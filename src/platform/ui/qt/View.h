#pragma once

// How one control of the component model shows as a Qt widget. A view keeps
// the widget in step with the control (Sync) and hands the person's acts on
// the widget to the control through the session, which runs them as the
// message loop does.

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QWidget>

#include <memory>

#include "platform/ui/Control.h"

namespace velta::ui::qt {

class Session;

class View {
public:
    View(Session& session, Control& control) : session_(session), control_(control) {}
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    Control& control() const { return control_; }
    // The widget, made on first use as a child of `parent`.
    QWidget* Widget(QWidget* parent);
    QWidget* ExistingWidget() const { return widget_; }
    // The widget that takes the keyboard focus for the control.
    virtual QWidget* FocusWidget() { return widget_; }
    // Where the widgets of the control's children go.
    virtual QWidget* ChildArea() { return widget_; }

    // Brings the widget up to date with the control.
    void Sync();
    // Called once the children are in step (a tool bar places them).
    virtual void ChildrenSynced() {}

    // The parent widget places this one (tool bars, page controls).
    bool placedByParent = false;

    // Keyboard: the widget's caret and selection into the control before a
    // key is routed; navigation keys that the widget moves through itself
    // once the model let them pass; the Delete key done on the control.
    virtual void BeforeKey() {}
    virtual bool TakesNavigationKey(Word key) const {
        (void)key;
        return false;
    }
    virtual bool DeleteForward() { return false; }

protected:
    virtual QWidget* Create(QWidget* parent) = 0;
    // The kind's own properties.
    virtual void SyncOwn() {}
    // The size the control shows at (a label that sizes itself to its text).
    virtual QSize ShownSize() const;
    // The background the widget fills with the control's colour.
    virtual bool PaintsColor() const { return false; }

    Session& session_;
    Control& control_;

private:
    QPointer<QWidget> widget_;
    QFont font_;
    QColor fontColor_, color_;
    bool styled_ = false;
};

// The view of a control's kind.
std::unique_ptr<View> MakeView(Session& session, Control& control);

}  // namespace velta::ui::qt
