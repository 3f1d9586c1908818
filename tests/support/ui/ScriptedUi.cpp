#include "support/ui/ScriptedUi.h"

#include <vector>

#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

namespace velta::test {

namespace {

void CheckUsable(const ui::Control& control) {
    if (!control.Showing())
        throw ui::InteractionFailure("'" + control.Name() + "' is not visible");
    for (const ui::Control* c = &control; c != nullptr; c = c->Parent()) {
        if (!c->Enabled())
            throw ui::InteractionFailure("'" + control.Name() + "' is disabled");
    }
}

ui::Form& FormOf(ui::Control& control) {
    ui::Form* form = dynamic_cast<ui::Form*>(&control);
    if (form == nullptr)
        form = control.ParentForm();
    if (form == nullptr)
        throw ui::InteractionFailure("'" + control.Name() + "' is on no form");
    return *form;
}

}  // namespace

ScriptedUi::ScriptedUi() : previousHandler_(ui::App().OnException) {
    ui::App().SetBackend(&backend_);
}

ScriptedUi::~ScriptedUi() {
    Verify();
    ui::App().ProcessMessages();
    std::vector<ui::Form*> leftOver;
    for (ui::Form* form : ui::App().AllForms()) {
        if (form->Owner() == &ui::App())
            leftOver.push_back(form);
    }
    for (ui::Form* form : leftOver)
        ui::Free(form);
    ui::App().OnException = previousHandler_;
    ui::App().SetBackend(nullptr);
}

void ScriptedUi::Verify() {
    for (const std::string& failure : backend_.Failures())
        ADD_FAILURE() << "user interface: " << failure;
    for (const std::string& step : backend_.PendingSteps())
        ADD_FAILURE() << "user interface: the script still expected " << step;
    backend_.ClearFailures();
    backend_.ClearScript();
}

void Click(ui::Control& control) {
    CheckUsable(control);
    ui::App().Dispatch(
        [&control] {
            // A click into a control that takes the focus focuses it first; when
            // the focus cannot leave the previous control the click is lost.
            auto* win = dynamic_cast<ui::WinControl*>(&control);
            ui::Form* form = control.ParentForm();
            if (win != nullptr && win->TabStop() && form != nullptr && form->Visible()) {
                win->SetFocus();
                if (form->ActiveControl() != win)
                    return;
            }
            control.MouseClick();
        },
        &control);
}

void DblClick(ui::Control& control) {
    CheckUsable(control);
    ui::App().Dispatch([&control] { control.DblClick(); }, &control);
}

void Click(ui::MenuItem& item) {
    for (const ui::MenuItem* i = &item; i != nullptr; i = i->ParentItem()) {
        if (!i->Enabled() || !i->Visible())
            throw ui::InteractionFailure("menu item '" + item.Name() + "' is disabled or hidden");
    }
    ui::App().Dispatch([&item] { item.Click(); }, &item);
}

void Focus(ui::WinControl& control) {
    CheckUsable(control);
    ui::App().Dispatch([&control] { control.SetFocus(); }, &control);
}

void Fill(ui::WinControl& control, const std::string& text) {
    Focus(control);
    if (auto* edit = dynamic_cast<ui::CustomEdit*>(&control))
        edit->SelectAll();
    TypeText(FormOf(control), text);
}

void PressKey(ui::Form& form, ui::Word key, ui::ShiftState shift) {
    ui::App().Dispatch([&form, key, shift] { form.PressKey(key, shift); }, &form);
}

void TypeText(ui::Form& form, const std::string& text) {
    ui::App().Dispatch([&form, &text] { form.TypeText(text); }, &form);
}

void AdvanceClock(ui::HeadlessBackend& backend, std::int64_t milliseconds) {
    backend.AdvanceClock(milliseconds);
}

}  // namespace velta::test
