#include "platform/ui/Control.h"

#include <algorithm>
#include <string_view>

#include "platform/ui/Application.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Form.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Menus.h"

namespace velta::ui {

// ---- Control ---------------------------------------------------------------

Control::Control(Component* owner, std::string name) : Component(owner, std::move(name)) {}

Control::~Control() {
    DestroyOwned();
    if (Form* form = ParentForm())
        form->ControlRemoved(this);
    if (parent_ != nullptr)
        parent_->RemoveControl(this);
}

void Control::SetParent(WinControl* parent) {
    if (parent == parent_)
        return;
    if (parent == this)
        throw EInvalidOperation("A control cannot be its own parent");
    if (parent_ != nullptr) {
        if (Form* form = ParentForm())
            form->ControlRemoved(this);
        parent_->RemoveControl(this);
    }
    parent_ = parent;
    if (parent_ != nullptr)
        parent_->InsertControl(this);
    // A form placed inside another control gives its focus to the form it
    // now stands on (and takes it back when it stands alone again).
    if (Form* form = AsForm())
        form->SyncFocus();
    Changed("Parent");
}

Form* Control::ParentForm() const {
    const Control* c = this;
    while (c->parent_ != nullptr)
        c = c->parent_;
    if (c == this)
        return nullptr;
    return c->AsForm();
}

void Control::SetBounds(int left, int top, int width, int height) {
    Declare(kDeclaredPosition | kDeclaredSize, left, top, width, height);
}

void Control::PlaceBounds(int left, int top, int width, int height) {
    if (left == left_ && top == top_ && width == width_ && height == height_)
        return;
    const bool resized = width != width_ || height != height_;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Changed("Bounds");
    // A window moved on the screen moves nothing inside it; resized, its
    // content follows.
    if (parent_ == nullptr && resized)
        LayoutChanged();
    if (parent_ != nullptr && align_ != ui::Align::alNone)
        parent_->Realign();
    if (resized) {
        if (auto* self = dynamic_cast<WinControl*>(this))
            self->Resized();
    }
}

void Control::SetAlign(ui::Align align) {
    if (align == align_)
        return;
    align_ = align;
    LayoutChanged();
    if (parent_ != nullptr)
        parent_->Realign();
}

void Control::SetVisible(bool visible) {
    if (visible == visible_)
        return;
    visible_ = visible;
    Changed("Visible");
    if (parent_ != nullptr && align_ != ui::Align::alNone)
        parent_->Realign();
}

bool Control::Showing() const {
    for (const Control* c = this; c != nullptr; c = c->parent_) {
        if (!c->visible_)
            return false;
    }
    return true;
}

void Control::SetEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    Changed("Enabled");
}

void Control::SetHint(std::string hint) {
    hint_ = std::move(hint);
    Changed("Hint");
}

void Control::SetPopupMenu(ui::PopupMenu* menu) {
    if (popupMenu_ != nullptr)
        popupMenu_->RemoveFreeNotification(this);
    popupMenu_ = menu;
    if (menu != nullptr)
        menu->FreeNotification(this);
}

void Control::Notification(Component* removed) {
    if (removed == popupMenu_)
        popupMenu_ = nullptr;
}

void Control::Click() {
    if (OnClick)
        OnClick(this);
}

void Control::DblClick() {
    if (OnDblClick)
        OnDblClick(this);
}

bool Control::HasAccelerator(KeyChar key) const {
    const auto lower = [](KeyChar c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    for (std::size_t i = 0; i + 1 < text_.size(); ++i) {
        if (text_[i] != '&')
            continue;
        if (text_[i + 1] == '&') {
            ++i;
            continue;
        }
        return lower(static_cast<unsigned char>(text_[i + 1])) == lower(key);
    }
    return false;
}

void Control::SetColor(ui::Color color) {
    // The colour it has already: nothing to tell (as for Enabled).
    if (color == color_)
        return;
    color_ = color;
    Changed("Color");
}

void Control::SetFont(const ui::Font& font) {
    font_ = font;
    Changed("Font");
}

void Control::SetTextValue(std::string text) {
    if (text == text_)
        return;
    text_ = std::move(text);
    Changed("Text");
    TextChanged();
}

bool Control::SetTranslatedText(TextProperty property, const std::string& value) {
    switch (property) {
        case TextProperty::Hint:
            SetHint(value);
            return true;
        case TextProperty::Caption:
            if (!HasText())
                return false;
            SetTextValue(value);
            return true;
        case TextProperty::Text:
            SetTextValue(value);
            return true;
    }
    return false;
}

namespace {

// The form at the top of the control's parents, or null.
Form* TopForm(Control& control) {
    Control* top = &control;
    while (top->Parent() != nullptr)
        top = top->Parent();
    return top->AsForm();
}

// The properties that change how a control looks and where it stands, never
// the value it shows.
bool LookOnly(std::string_view property) {
    static constexpr std::string_view kLook[] = {"Enabled",  "Color",   "Font",
                                                 "ReadOnly", "Visible", "Bounds",
                                                 "Parent",   "Hint",    "TabVisible"};
    return std::find(std::begin(kLook), std::end(kLook), property) != std::end(kLook);
}

}  // namespace

void Control::TellChange(const char* property, std::string_view name) {
    if (!LookOnly(name)) {
        ++changes_;
        ShownStateMoved();
    }
    if (parent_ != nullptr || name != "Bounds") {
        // The layout's own placing does not make it stale again, and a form
        // that is to be laid out anyway needs no telling (nor the look at
        // what kind of control changed).
        Form* form = TopForm(*this);
        if (form != nullptr && !form->LayingOut() && !form->LayoutStale() &&
            ChangeMovesControls(*this, name))
            form->SetLayoutStale(true);
    }
    App().Backend().PropertyChanged(*this, property);
}

void Control::LayoutChanged() {
    if (Form* form = TopForm(*this))
        form->SetLayoutStale(true);
}

// ---- WinControl ------------------------------------------------------------

WinControl::WinControl(Component* owner, std::string name) : Control(owner, std::move(name)) {}

WinControl::~WinControl() {
    DestroyOwned();
    if (activeIn_ != nullptr)
        activeIn_->ControlRemoved(this);
    for (Control* child : std::vector<Control*>(controls_)) {
        if (Form* form = child->ParentForm())
            form->ControlRemoved(child);
        child->parent_ = nullptr;
    }
    controls_.clear();
    tabList_.clear();
}

void WinControl::InsertControl(Control* control) {
    controls_.push_back(control);
    LayoutChanged();
    if (auto* win = dynamic_cast<WinControl*>(control))
        tabList_.push_back(win);
    if (control->Align() != ui::Align::alNone)
        Realign();
    ControlInserted(control);
}

void WinControl::RemoveControl(Control* control) {
    if (!Destroying())
        LayoutChanged();
    ControlRemoving(control);
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
    tabList_.erase(std::remove(tabList_.begin(), tabList_.end(), control), tabList_.end());
    if (control->Align() != ui::Align::alNone)
        Realign();
}

bool WinControl::ContainsControl(const Control* control) const {
    for (const Control* c = control; c != nullptr; c = c->Parent()) {
        if (c == this)
            return true;
    }
    return false;
}

int WinControl::TabOrder() const {
    if (Parent() == nullptr)
        return -1;
    const auto& list = Parent()->tabList_;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void WinControl::SetTabOrder(int order) {
    if (Parent() == nullptr)
        return;
    auto& list = Parent()->tabList_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    const int count = static_cast<int>(list.size());
    if (order < 0 || order > count)
        order = count;
    list.insert(list.begin() + order, this);
}

bool WinControl::CanFocus() const {
    const Form* form = ParentForm();
    for (const Control* c = this; c != nullptr && c != form; c = c->Parent()) {
        if (!c->Visible() || !c->Enabled())
            return false;
    }
    return true;
}

void WinControl::SetFocus() {
    WinControl* target = FocusTarget();
    Form* form = target->ParentForm();
    if (form == nullptr || !form->Visible() || !form->Enabled() || !target->CanFocus())
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    form->SetActiveControl(target);
}

void WinControl::GetTabOrderList(std::vector<WinControl*>& list) const {
    for (WinControl* child : tabList_) {
        list.push_back(child);
        child->GetTabOrderList(list);
    }
}

WinControl* WinControl::FindNextControl(WinControl* current, bool goForward, bool checkTabStop,
                                        bool checkParent) const {
    std::vector<WinControl*> list;
    GetTabOrderList(list);
    if (list.empty())
        return nullptr;
    const int count = static_cast<int>(list.size());
    int start = static_cast<int>(std::find(list.begin(), list.end(), current) - list.begin());
    if (start == count)
        start = goForward ? count - 1 : 0;
    int i = start;
    for (int step = 0; step < count; ++step) {
        i = goForward ? (i + 1) % count : (i + count - 1) % count;
        WinControl* candidate = list[i];
        if (candidate == current)
            break;
        if ((!checkTabStop || candidate->TabStop()) &&
            (!checkParent || candidate->Parent() == this) && candidate->CanFocus())
            return candidate;
    }
    return nullptr;
}

void WinControl::SelectNext(WinControl* current, bool goForward, bool checkTabStop) {
    if (WinControl* next = FindNextControl(current, goForward, checkTabStop, false))
        next->SetFocus();
}

void WinControl::SetVisible(bool visible) {
    const bool was = Visible();
    Control::SetVisible(visible);
    if (was && !visible)
        GiveUpFocus();
}

void WinControl::SetEnabled(bool enabled) {
    const bool was = Enabled();
    Control::SetEnabled(enabled);
    if (was && !enabled)
        GiveUpFocus();
}

void WinControl::GiveUpFocus() {
    // A control without children gives up only its own focus; a container
    // asks its form whether the focus is inside it.
    if (activeIn_ != nullptr)
        activeIn_->DefocusControl(this);
    else if (!controls_.empty())
        if (Form* form = ParentForm())
            form->DefocusControl(this);
}

void WinControl::SetBounds(int left, int top, int width, int height) {
    Control::SetBounds(left, top, width, height);
}

void WinControl::Resized() {
    Realign();
    if (OnResize)
        OnResize(this);
}

void WinControl::Realign() {
    if (aligning_)
        return;
    aligning_ = true;
    int top = 0, bottom = Height(), left = 0, right = Width();
    auto placed = [this](ui::Align align) {
        std::vector<Control*> list;
        for (Control* c : controls_) {
            if (c->Align() == align && c->Visible())
                list.push_back(c);
        }
        std::stable_sort(list.begin(), list.end(), [align](Control* a, Control* b) {
            switch (align) {
                case ui::Align::alTop:
                    return a->Top() < b->Top();
                case ui::Align::alBottom:
                    return a->Top() + a->Height() > b->Top() + b->Height();
                case ui::Align::alLeft:
                    return a->Left() < b->Left();
                case ui::Align::alRight:
                    return a->Left() + a->Width() > b->Left() + b->Width();
                default:
                    return false;
            }
        });
        return list;
    };
    for (Control* c : placed(ui::Align::alTop)) {
        c->PlaceBounds(left, top, right - left, c->Height());
        top += c->Height();
    }
    for (Control* c : placed(ui::Align::alBottom)) {
        bottom -= c->Height();
        c->PlaceBounds(left, bottom, right - left, c->Height());
    }
    for (Control* c : placed(ui::Align::alLeft)) {
        c->PlaceBounds(left, top, c->Width(), std::max(0, bottom - top));
        left += c->Width();
    }
    for (Control* c : placed(ui::Align::alRight)) {
        right -= c->Width();
        c->PlaceBounds(right, top, c->Width(), std::max(0, bottom - top));
    }
    for (Control* c : placed(ui::Align::alClient))
        c->PlaceBounds(left, top, std::max(0, right - left), std::max(0, bottom - top));
    aligning_ = false;
}

void WinControl::KeyDown(Word& key, ShiftState shift) {
    if (OnKeyDown)
        OnKeyDown(this, key, shift);
}

void WinControl::KeyPress(KeyChar& key) {
    if (OnKeyPress)
        OnKeyPress(this, key);
}

bool WinControl::HandleDialogKey(Word key, ShiftState shift) {
    for (Control* child : std::vector<Control*>(controls_)) {
        auto* win = dynamic_cast<WinControl*>(child);
        if (win != nullptr && win->Visible() && win->Enabled() && win->HandleDialogKey(key, shift))
            return true;
    }
    return false;
}

void WinControl::DoEnter() {
    if (OnEnter)
        OnEnter(this);
}

bool WinControl::DoExit() {
    if (OnExit)
        OnExit(this);
    return true;
}

}  // namespace velta::ui
