#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/Form.h"
#include "platform/ui/HeadlessBackend.h"
#include "platform/ui/Menus.h"

namespace velta::test {

// A headless user interface for one test. While it lives, its backend serves
// the application; the test scripts what the person does through it. On
// destruction it reports every recorded failure and every step the script
// still expected, frees the forms left owned by the application and puts the
// previous backend and exception handler back.
class ScriptedUi {
public:
    ScriptedUi();
    ~ScriptedUi();
    ScriptedUi(const ScriptedUi&) = delete;
    ScriptedUi& operator=(const ScriptedUi&) = delete;

    ui::HeadlessBackend& Backend() { return backend_; }
    ui::HeadlessBackend* operator->() { return &backend_; }

    // Fails the test (gtest) on failures or unfinished steps, then clears both.
    void Verify();

private:
    ui::HeadlessBackend backend_;
    ui::ExceptionEvent previousHandler_;
};

// A fixture with a ScriptedUi named `ui`, verified after each test.
class UiTest : public ::testing::Test {
protected:
    void TearDown() override { ui.Verify(); }
    ScriptedUi ui;
};

// ---- what a person does (each act runs as the message loop runs it: an
// error goes to the application's exception handler). Acting on a control
// that is hidden or disabled raises ui::InteractionFailure.

// A mouse click (a check box toggles, a radio button checks itself); a
// control that takes the focus is focused first.
void Click(ui::Control& control);
void DblClick(ui::Control& control);
// A click on a menu item (it must be enabled and visible).
void Click(ui::MenuItem& item);
// Focuses the control (a click into it or the Tab key).
void Focus(ui::WinControl& control);
// Focuses the control, selects all its text and types `text` (no exit).
void Fill(ui::WinControl& control, const std::string& text);
// Keys and text on the form that has the focus.
void PressKey(ui::Form& form, ui::Word key, ui::ShiftState shift = 0);
void TypeText(ui::Form& form, const std::string& text);
// Moves the fake clock; the timers due fire.
void AdvanceClock(ui::HeadlessBackend& backend, std::int64_t milliseconds);

}  // namespace velta::test
