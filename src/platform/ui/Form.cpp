#include "platform/ui/Form.h"

#include <vector>

#include "platform/rtl/Utf8.h"
#include "platform/ui/Application.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Menus.h"

namespace velta::ui {

Form::Form(Component* owner, std::string name) : WinControl(owner, std::move(name)) {
    visible_ = false;
    SetDefaultSize(640, 480);
    App().FormCreated(this);
}

Form::~Form() {
    SetActive(false);
    DestroyOwned();
    // A control the form did not own may stay behind: it keeps no pointer
    // to the form.
    SetFocusedControl(nullptr);
    App().FormDestroyed(this);
    App().Backend().FormDestroyed(*this);
}

void Form::AfterConstruction() {
    if (created_)
        return;
    created_ = true;
    for (Component* component : std::vector<Component*>(ComponentList()))
        component->Loaded();
    if (OnCreate)
        OnCreate(this);
}

void Form::BeforeDestruction() {
    if (Visible()) {
        SetActive(false);
        visible_ = false;
        App().FormHidden(this);
        App().Backend().FormHidden(*this);
    }
    if (!destroyedFired_) {
        destroyedFired_ = true;
        if (OnDestroy)
            OnDestroy(this);
    }
}

void Form::SetWindowState(ui::WindowState v) {
    windowState_ = v;
}

void Form::SetMenu(ui::MainMenu* menu) {
    if (menu_ != nullptr)
        menu_->RemoveFreeNotification(this);
    menu_ = menu;
    if (menu != nullptr)
        menu->FreeNotification(this);
}

void Form::Notification(Component* removed) {
    WinControl::Notification(removed);
    if (removed == menu_)
        menu_ = nullptr;
}

void Form::ControlRemoved(Control* control) {
    for (Control* c = activeControl_; c != nullptr; c = c->Parent()) {
        if (c == control) {
            SetFocusedControl(nullptr);
            return;
        }
    }
}

void Form::SyncFocus() {
    WinControl* holder = active_ && Parent() == nullptr ? activeControl_ : nullptr;
    if (holder == focusHolder_)
        return;
    if (focusHolder_ != nullptr) {
        focusHolder_->focusedBy_ = nullptr;
        focusHolder_->ShownStateMoved();
    }
    focusHolder_ = holder;
    if (holder != nullptr) {
        holder->focusedBy_ = this;
        holder->ShownStateMoved();
    }
}

void Form::SetFocusedControl(WinControl* control) {
    if (activeControl_ != nullptr)
        activeControl_->activeIn_ = nullptr;
    activeControl_ = control;
    if (control != nullptr)
        control->activeIn_ = this;
    SyncFocus();
}

void Form::DefocusControl(WinControl* control) {
    WinControl* old = activeControl_;
    if (old == nullptr || old == exiting_ || !control->ContainsControl(old))
        return;  // (an exit running now: the move under way takes the focus on)
    if (Visible() && focusEntered_) {
        try {
            RunExit(old);
        } catch (...) {
            if (activeControl_ == old)
                SetFocusedControl(nullptr);
            throw;
        }
    }
    if (activeControl_ == old)
        SetFocusedControl(nullptr);
}

bool Form::RunExit(WinControl* control) {
    struct Restore {
        WinControl*& exiting;
        WinControl* outer;
        ~Restore() { exiting = outer; }
    } restore{exiting_, exiting_};
    exiting_ = control;
    return control->DoExit();
}

void Form::SetActiveControl(WinControl* control) {
    if (control == activeControl_)
        return;
    if (control != nullptr &&
        (control == this || control->ParentForm() != this || !control->CanFocus()))
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    if (!Visible() || !focusEntered_) {
        SetFocusedControl(control);
        return;
    }
    FocusControl(control);
}

void Form::FocusControl(WinControl* control) {
    WinControl* old = activeControl_;
    if (old != nullptr && old != exiting_) {
        bool left = false;
        try {
            left = RunExit(old);
        } catch (...) {
            KeepFocusIfItCan(old);
            throw;
        }
        if (!left) {
            KeepFocusIfItCan(old);
            return;
        }
        if (activeControl_ != old)
            return;  // the exit handling moved the focus itself
    }
    SetFocusedControl(control);
    if (control != nullptr)
        control->DoEnter();
}

void Form::KeepFocusIfItCan(WinControl* control) {
    // An exit that refused while its control was hidden or disabled keeps
    // no focus there.
    if (activeControl_ == control && !control->CanFocus())
        SetFocusedControl(nullptr);
}

void Form::SetModalResult(ui::ModalResult result) {
    modalResult_ = result;
    if (modal_ && result != mrNone)
        App().Backend().ModalResultSet(*this);
}

void Form::SetVisible(bool visible) {
    if (visible == Visible())
        return;
    if (visible) {
        // The controls the form did not place, and the form's own size the
        // first time it shows.
        LayOutForm(*this, !laidOut_);
        laidOut_ = true;
        switch (position_) {
            case ui::Position::poScreenCenter:
            case ui::Position::poDesktopCenter:
            case ui::Position::poMainFormCenter:
            case ui::Position::poOwnerFormCenter:
                PlaceBounds((Screen().Width() - Width()) / 2, (Screen().Height() - Height()) / 2,
                            Width(), Height());
                break;
            default:
                break;
        }
        visible_ = true;
        try {
            DoShow();
        } catch (...) {
            visible_ = false;
            throw;
        }
        LayOutForm(*this, false);
        Changed("Visible");
        App().FormShown(this);
        App().Backend().FormShown(*this);
        Activate();
    } else {
        Deactivate();
        visible_ = false;
        focusEntered_ = false;
        Changed("Visible");
        DoHide();
        App().FormHidden(this);
        App().Backend().FormHidden(*this);
        if (Form* previous = App().ActiveForm())
            previous->Activate();
    }
}

void Form::Activate() {
    if (active_ || !Visible())
        return;
    for (Form* other : App().OpenForms()) {
        if (other != this)
            other->Deactivate();
    }
    SetActive(true);
    if (!focusEntered_) {
        focusEntered_ = true;
        if (activeControl_ == nullptr)
            SetFocusedControl(FindNextControl(nullptr, true, true, false));
        if (activeControl_ != nullptr)
            activeControl_->DoEnter();
    }
    if (OnActivate)
        OnActivate(this);
}

void Form::Deactivate() {
    if (!active_)
        return;
    SetActive(false);
    if (OnDeactivate)
        OnDeactivate(this);
}

void Form::Show() {
    SetVisible(true);
}

ui::ModalResult Form::ShowModal() {
    if (Visible() || !Enabled() || modal_)
        throw EInvalidOperation("Cannot make a visible window modal");
    modal_ = true;
    closeAccepted_ = false;
    App().ModalStarted(this);
    auto finish = [this] {
        if (Visible())
            SetVisible(false);
        modal_ = false;
        App().ModalEnded(this);
    };
    try {
        // A modal result set while the form is being shown (OnShow, OnActivate)
        // is kept, so a form that decides at once closes at once.
        modalResult_ = mrNone;
        Show();
        App().Backend().RunModal(*this);
        if (!closeAccepted_ && modalResult_ == mrNone)
            modalResult_ = mrCancel;
    } catch (...) {
        finish();
        throw;
    }
    finish();
    return modalResult_;
}

void Form::Close() {
    if (modal_) {
        SetModalResult(mrCancel);
        return;
    }
    if (!CloseQuery())
        return;
    CloseAction action = CloseAction::caHide;
    DoClose(action);
    switch (action) {
        case CloseAction::caNone:
            break;
        case CloseAction::caHide:
            Hide();
            break;
        case CloseAction::caMinimize:
            windowState_ = ui::WindowState::wsMinimized;
            break;
        case CloseAction::caFree:
            Hide();
            Release();
            break;
    }
}

bool Form::TryCloseModal() {
    CloseAction action = CloseAction::caNone;
    if (CloseQuery()) {
        action = CloseAction::caHide;
        DoClose(action);
    }
    if (action == CloseAction::caNone) {
        modalResult_ = mrNone;
        return false;
    }
    if (action == CloseAction::caFree)
        Release();
    closeAccepted_ = true;
    return true;
}

bool Form::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, canClose);
    return canClose;
}

void Form::Release() {
    App().QueueRelease(this);
}

void Form::DoShow() {
    if (OnShow)
        OnShow(this);
}

void Form::DoHide() {
    if (OnHide)
        OnHide(this);
}

void Form::DoClose(CloseAction& action) {
    if (OnClose)
        OnClose(this, action);
}

void Form::Perform(int message, int wParam, int lParam) {
    if (message == WM_NEXTDLGCTL && lParam == 0)
        SelectNext(activeControl_, wParam == 0, true);
    else if (message == WM_CLOSE)
        Close();
}

bool Form::IsShortCut(Word key, ShiftState shift) {
    for (Control* c = activeControl_ != nullptr ? static_cast<Control*>(activeControl_) : this;
         c != nullptr; c = c->Parent()) {
        if (c->GetPopupMenu() != nullptr && c->GetPopupMenu()->IsShortCut(key, shift))
            return true;
    }
    return menu_ != nullptr && menu_->IsShortCut(key, shift);
}

bool Form::DialogKey(Word key, ShiftState shift) {
    if (key == VK_TAB) {
        if (shift & (ssCtrl | ssAlt))
            return false;
        SelectNext(activeControl_, (shift & ssShift) == 0, true);
        return true;
    }
    if (key == VK_RETURN || key == VK_ESCAPE)
        return HandleDialogKey(key, shift);
    return false;
}

bool Form::DialogChar(KeyChar key) {
    std::vector<Control*> pending(ControlList().rbegin(), ControlList().rend());
    while (!pending.empty()) {
        Control* c = pending.back();
        pending.pop_back();
        if (!c->Visible() || !c->Enabled())
            continue;
        if (c->Accelerator(key))
            return true;
        if (auto* win = dynamic_cast<WinControl*>(c))
            pending.insert(pending.end(), win->ControlList().rbegin(), win->ControlList().rend());
    }
    return false;
}

void Form::SendKeystroke(Word key, ShiftState shift, KeyChar ch) {
    WinControl* target = activeControl_ != nullptr ? activeControl_ : this;
    if (key != 0) {
        if (IsShortCut(key, shift))
            return;
        if ((shift & ssAlt) && ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) &&
            DialogChar(key))
            return;
        if ((key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE) && !target->WantsKey(key) &&
            DialogKey(key, shift))
            return;
        if (keyPreview_ && target != this) {
            WinControl::KeyDown(key, shift);
            if (key == 0)
                return;
        }
        target->KeyDown(key, shift);
        if (key == 0)
            return;
    }
    if (ch == 0)
        return;
    if (keyPreview_ && target != this) {
        WinControl::KeyPress(ch);
        if (ch == 0)
            return;
    }
    target->KeyPress(ch);
    if (ch != 0)
        target->DefaultKeyPress(ch);
}

void Form::PressKey(Word key, ShiftState shift) {
    KeyChar ch = 0;
    const bool ctrl = (shift & ssCtrl) != 0, alt = (shift & ssAlt) != 0;
    if (key == VK_RETURN || key == VK_ESCAPE || key == VK_BACK) {
        ch = alt ? 0 : key;
    } else if (!alt && key >= 'A' && key <= 'Z') {
        ch = ctrl ? KeyChar(key - 'A' + 1) : KeyChar((shift & ssShift) ? key : key + 32);
    } else if (!ctrl && !alt && ((key >= '0' && key <= '9') || key == VK_SPACE)) {
        ch = key;
    }
    SendKeystroke(key, shift, ch);
}

void Form::TypeText(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        KeyChar ch = rtl::DecodeUtf8(text, i);
        Word key = 0;
        ShiftState shift = 0;
        if (ch >= 'a' && ch <= 'z') {
            key = static_cast<Word>(ch - 32);
        } else if (ch >= 'A' && ch <= 'Z') {
            key = static_cast<Word>(ch);
            shift = ssShift;
        } else if ((ch >= '0' && ch <= '9') || ch == ' ') {
            key = static_cast<Word>(ch);
        } else if (ch == '\r' || ch == '\n') {
            key = VK_RETURN;
            ch = '\r';
        }
        SendKeystroke(key, shift, ch);
    }
}

}  // namespace velta::ui
