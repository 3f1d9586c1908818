#pragma once

#include <functional>
#include <string>

#include "platform/ui/Control.h"

namespace velta::ui {

class MainMenu;

enum class BorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum BorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
using BorderIcons = unsigned;
enum class Position {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter
};
enum class WindowState { wsNormal, wsMinimized, wsMaximized };
enum class CloseAction { caNone, caHide, caFree, caMinimize };

using CloseEvent = std::function<void(Component* Sender, CloseAction& Action)>;
using CloseQueryEvent = std::function<void(Component* Sender, bool& CanClose)>;

// Window messages the screens send to a form with Perform.
constexpr int WM_CLOSE = 0x0010;
constexpr int WM_NEXTDLGCTL = 0x0028;

// Delphi's TForm. A form class declares its components (as members, or
// created owned by itself) and wires them in its constructor, the way a form
// definition does; OnCreate fires once the constructor has finished, so forms
// are made with Create<T>(owner) or Make<T>().
class Form : public WinControl {
    VELTA_UI_CLASS("TForm")
public:
    explicit Form(Component* owner, std::string name = {});
    ~Form() override;

    Form* AsForm() const override { return const_cast<Form*>(this); }

    using Control::Caption;
    using Control::Color;
    using Control::Font;
    using Control::SetCaption;
    using Control::SetColor;
    using Control::SetFont;

    ui::BorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(ui::BorderStyle v) { borderStyle_ = v; }
    ui::BorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(ui::BorderIcons v) { borderIcons_ = v; }
    ui::Position Position() const { return position_; }
    void SetPosition(ui::Position v) { position_ = v; }
    ui::WindowState WindowState() const { return windowState_; }
    void SetWindowState(ui::WindowState v);
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool v) { keyPreview_ = v; }
    ui::MainMenu* Menu() const { return menu_; }
    void SetMenu(ui::MainMenu* menu);

    // The control that has (or, while hidden, will get) the focus. Setting it
    // on a shown form moves the focus (exit of the old, enter of the new);
    // null clears it, so the old control's exit handling runs (a data-aware
    // edit writes its text into its field).
    WinControl* ActiveControl() const { return activeControl_; }
    void SetActiveControl(WinControl* control);

    ui::ModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(ui::ModalResult result);
    bool Modal() const { return modal_; }
    bool Active() const { return active_; }

    void SetVisible(bool visible) override;
    // Shows modeless.
    void Show();
    // Runs the form modally and answers its modal result. A modal result set
    // by OnShow or OnActivate closes the form as soon as it is shown.
    ui::ModalResult ShowModal();
    // Modal: sets the modal result Cancel. Modeless: OnCloseQuery, OnClose,
    // then the close action (hide, free through Release, minimise).
    void Close();
    void Hide() { SetVisible(false); }
    // Frees the form once the current event has finished (the next
    // Application::ProcessMessages).
    void Release();
    // The close attempt of the modal loop: OnCloseQuery and OnClose; false
    // (with the modal result reset to 0) when the form stays open.
    bool TryCloseModal();
    bool ModalCloseAccepted() const { return closeAccepted_; }
    // OnCloseQuery; true when the form may close.
    virtual bool CloseQuery();

    // WM_NEXTDLGCTL (wParam 0: next control, 1: previous) and WM_CLOSE.
    void Perform(int message, int wParam = 0, int lParam = 0);

    // The keyboard, as a person types on the form: menu shortcuts, dialog keys
    // (Tab, Enter and Esc for default and cancel buttons), OnKeyDown of the
    // form (KeyPreview) and of the focused control, then the typed character
    // through OnKeyPress of the form (KeyPreview) and of the control.
    void PressKey(Word key, ShiftState shift = 0);
    // Types each character of a UTF-8 text into the focused control.
    void TypeText(const std::string& text);
    // One keystroke: `ch` is the character it types (0 for none).
    void SendKeystroke(Word key, ShiftState shift, KeyChar ch);
    // Menu shortcuts of the focused control's pop-up menus (up to the form)
    // and of the main menu; true when a menu item took the key.
    bool IsShortCut(Word key, ShiftState shift);

    void AfterConstruction() override;
    void BeforeDestruction() override;

    NotifyEvent OnCreate;
    NotifyEvent OnShow;
    NotifyEvent OnHide;
    NotifyEvent OnActivate;
    NotifyEvent OnDeactivate;
    CloseEvent OnClose;
    CloseQueryEvent OnCloseQuery;
    NotifyEvent OnDestroy;

    // Called by controls.
    void ControlRemoved(Control* control);
    // The active control, when `control` is it or holds it, loses the focus:
    // its exit runs (on a form that has the focus) and the form keeps no
    // active control, whatever the exit answers.
    void DefocusControl(WinControl* control);

    // The layout's bookkeeping (see Layout.h): a change that moves controls
    // makes the layout stale; a pass lays the form out and makes it fresh.
    bool LayoutStale() const { return layoutStale_; }
    void SetLayoutStale(bool stale) { layoutStale_ = stale; }
    bool LayingOut() const { return layingOut_; }
    void SetLayingOut(bool v) { layingOut_ = v; }
    // Layout passes run on the form so far (tests and benchmarks).
    int LayoutPasses() const { return layoutPasses_; }
    void CountLayoutPass() { ++layoutPasses_; }

protected:
    virtual void DoShow();
    virtual void DoHide();
    virtual void DoClose(CloseAction& action);
    // Tab, Enter and Esc when the focused control does not keep them.
    virtual bool DialogKey(Word key, ShiftState shift);
    // Alt and a letter: the first shown and enabled control whose caption
    // has that accelerator takes it.
    bool DialogChar(KeyChar key);
    void Notification(Component* removed) override;

private:
    friend class Control;
    friend class WinControl;
    void Activate();
    void Deactivate();
    void FocusControl(WinControl* control);
    // The exit of the control the focus leaves; false when it keeps the focus.
    bool RunExit(WinControl* control);
    void KeepFocusIfItCan(WinControl* control);
    // Hands the focus to the control that holds it now: the active control
    // while the form is active and stands on its own, else none.
    void SyncFocus();
    void SetActive(bool active) {
        active_ = active;
        SyncFocus();
    }
    void SetFocusedControl(WinControl* control) {
        activeControl_ = control;
        SyncFocus();
    }

    ui::BorderStyle borderStyle_ = ui::BorderStyle::bsSizeable;
    ui::BorderIcons borderIcons_ = biSystemMenu | biMinimize | biMaximize;
    ui::Position position_ = ui::Position::poDesigned;
    ui::WindowState windowState_ = ui::WindowState::wsNormal;
    bool keyPreview_ = false;
    ui::MainMenu* menu_ = nullptr;
    WinControl* activeControl_ = nullptr;
    // The control told that it holds the focus (see SyncFocus).
    WinControl* focusHolder_ = nullptr;
    // The control whose exit handling runs now: a focus it moves elsewhere
    // does not run its exit again.
    WinControl* exiting_ = nullptr;
    ui::ModalResult modalResult_ = mrNone;
    bool modal_ = false;
    bool active_ = false;
    bool created_ = false;
    bool laidOut_ = false;
    bool layoutStale_ = true;
    bool layingOut_ = false;
    int layoutPasses_ = 0;
    bool destroyedFired_ = false;
    bool closeAccepted_ = false;
    bool focusEntered_ = false;
};

}  // namespace velta::ui
