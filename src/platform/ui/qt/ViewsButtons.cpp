#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>

#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/KitEditors.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/qt/Convert.h"
#include "platform/ui/qt/Glyphs.h"
#include "platform/ui/qt/PaintedWidget.h"
#include "platform/ui/qt/Session.h"
#include "platform/ui/qt/Views.h"

namespace velta::ui::qt {

namespace {

// A click of the person: the control takes the focus first (its
// predecessor's exit may keep it, and then nothing is clicked), then its own
// reaction (a button clicks, a check box toggles); the widget shows the
// model's state again afterwards.
template <class Widget>
void ClickThrough(Session& session, Control& control, Widget* widget) {
    QObject::connect(widget, &QAbstractButton::clicked, widget, [&session, &control] {
        session.Act(
            [&control] {
                auto* win = dynamic_cast<WinControl*>(&control);
                Form* form = control.ParentForm();
                if (win != nullptr && form != nullptr && win->CanFocus() &&
                    form->ActiveControl() != win) {
                    form->SetActiveControl(win);
                    if (form->ActiveControl() != win)
                        return;
                }
                control.MouseClick();
            },
            &control);
    });
}

class PushButtonView : public View {
public:
    using View::View;

protected:
    QWidget* Create(QWidget* parent) override {
        button_ = new QPushButton(parent);
        ClickThrough(session_, control_, button_);
        return button_;
    }
    void SyncOwn() override {
        auto& button = static_cast<Button&>(control_);
        const QString caption = ToQ(button.Caption());
        if (button_->text() != caption)
            button_->setText(caption);
        button_->setDefault(button.Default());
    }

private:
    QPushButton* button_ = nullptr;
};

class SpeedButtonView : public View {
public:
    using View::View;

protected:
    QWidget* Create(QWidget* parent) override {
        button_ = new QToolButton(parent);
        button_->setToolButtonStyle(Qt::ToolButtonTextOnly);
        ClickThrough(session_, control_, button_);
        return button_;
    }
    void SyncOwn() override {
        auto& button = static_cast<SpeedButton&>(control_);
        // A glyph button without caption shows its picture or, failing one,
        // its hint.
        QString caption = ToQ(button.Caption());
        bool changed = false;
        // Without a glyph of its own, the one its hint names by convention.
        const std::string glyph = !button.Glyph().empty() || !caption.isEmpty()
                                      ? button.Glyph()
                                      : GlyphOfHint(button.Hint());
        if (glyph != glyph_) {
            glyph_ = glyph;
            icon_ = GlyphIcon(glyph_);
            changed = true;
        }
        const bool picture = caption.isEmpty() && !icon_.isNull();
        if (changed || picture != picture_) {
            picture_ = picture;
            button_->setIcon(picture ? icon_ : QIcon());
            button_->setToolButtonStyle(picture ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly);
        }
        if (caption.isEmpty() && !picture)
            caption = ToQ(button.Hint());
        if (button_->text() != caption)
            button_->setText(caption);
        button_->setAutoRaise(button.Flat());
        const QSignalBlocker block(button_);
        button_->setCheckable(button.GroupIndex() != 0);
        button_->setChecked(button.Down());
    }

private:
    QToolButton* button_ = nullptr;
    std::string glyph_;
    QIcon icon_;
    bool picture_ = false;
};

class ToolButtonView : public View {
public:
    using View::View;

protected:
    QWidget* Create(QWidget* parent) override {
        auto& button = static_cast<ToolButton&>(control_);
        if (button.Style() == ToolButtonStyle::tbsSeparator ||
            button.Style() == ToolButtonStyle::tbsDivider) {
            auto* line = new PaintedWidget(parent);
            const bool divider = button.Style() == ToolButtonStyle::tbsDivider;
            line->painter = [divider](QPainter& p, const QRect& r) {
                if (!divider)
                    return;
                const int x = r.center().x();
                p.setPen(QColor(0xA0, 0xA0, 0xA0));
                p.drawLine(x, r.top() + 2, x, r.bottom() - 2);
                p.setPen(Qt::white);
                p.drawLine(x + 1, r.top() + 2, x + 1, r.bottom() - 2);
            };
            return line;
        }
        button_ = new QToolButton(parent);
        button_->setAutoRaise(true);
        button_->setToolButtonStyle(Qt::ToolButtonTextOnly);
        ClickThrough(session_, control_, button_);
        return button_;
    }
    void SyncOwn() override {
        if (button_ == nullptr)
            return;
        auto& button = static_cast<ToolButton&>(control_);
        QString caption = ToQ(button.Caption());
        if (caption.isEmpty())
            caption = ToQ(button.Hint());
        if (button_->text() != caption)
            button_->setText(caption);
        const QSignalBlocker block(button_);
        button_->setCheckable(button.Style() == ToolButtonStyle::tbsCheck);
        button_->setChecked(button.Down());
    }

private:
    QToolButton* button_ = nullptr;
};

class CheckBoxView : public View {
public:
    using View::View;

protected:
    QWidget* Create(QWidget* parent) override {
        box_ = new QCheckBox(parent);
        ClickThrough(session_, control_, box_);
        return box_;
    }
    void SyncOwn() override {
        const QSignalBlocker block(box_);
        if (auto* box = dynamic_cast<CustomCheckBox*>(&control_)) {
            box_->setText(ToQ(box->Caption()));
            box_->setTristate(box->AllowGrayed());
            box_->setCheckState(box->State() == CheckBoxState::cbChecked  ? Qt::Checked
                                : box->State() == CheckBoxState::cbGrayed ? Qt::PartiallyChecked
                                                                          : Qt::Unchecked);
        } else if (auto* kit = dynamic_cast<KitCustomCheckBox*>(&control_)) {
            box_->setText(ToQ(kit->Caption()));
            box_->setChecked(kit->Checked());
        }
    }
    bool PaintsColor() const override { return false; }

private:
    QCheckBox* box_ = nullptr;
};

class RadioButtonView : public View {
public:
    using View::View;

protected:
    QWidget* Create(QWidget* parent) override {
        button_ = new QRadioButton(parent);
        button_->setAutoExclusive(false);
        ClickThrough(session_, control_, button_);
        return button_;
    }
    void SyncOwn() override {
        auto& button = static_cast<RadioButton&>(control_);
        const QSignalBlocker block(button_);
        button_->setText(ToQ(button.Caption()));
        button_->setChecked(button.Checked());
    }

private:
    QRadioButton* button_ = nullptr;
};

}  // namespace

std::unique_ptr<View> MakeButtonView(Session& session, Control& control) {
    if (dynamic_cast<Button*>(&control) != nullptr)
        return std::make_unique<PushButtonView>(session, control);
    if (dynamic_cast<CustomCheckBox*>(&control) != nullptr ||
        dynamic_cast<KitCustomCheckBox*>(&control) != nullptr)
        return std::make_unique<CheckBoxView>(session, control);
    if (dynamic_cast<RadioButton*>(&control) != nullptr)
        return std::make_unique<RadioButtonView>(session, control);
    if (dynamic_cast<SpeedButton*>(&control) != nullptr)
        return std::make_unique<SpeedButtonView>(session, control);
    if (dynamic_cast<ToolButton*>(&control) != nullptr)
        return std::make_unique<ToolButtonView>(session, control);
    return nullptr;
}

}  // namespace velta::ui::qt
