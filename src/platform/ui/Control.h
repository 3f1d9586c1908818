#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Component.h"
#include "platform/ui/Types.h"

namespace velta::ui {

class WinControl;
class Form;
class PopupMenu;

// Delphi's TControl: a component placed on a parent, with bounds, alignment,
// visibility, enabled state and the notify events of every kind.
//
// Caption/Text, Color and Font are kept here but published only by the kinds
// that have them (`using Control::Caption;`), so that reading or writing a
// text the kind does not have fails at compile time.
class Control : public Component {
    VELTA_UI_CLASS("TControl")
public:
    explicit Control(Component* owner, std::string name = {});
    ~Control() override;

    WinControl* Parent() const { return parent_; }
    void SetParent(WinControl* parent);
    // The form that holds this control (Delphi's GetParentForm), or null.
    Form* ParentForm() const;
    // This control when it is a form, else null: what finding the form of a
    // control asks of the top of its parents (focus tests ask it often).
    virtual Form* AsForm() const { return nullptr; }

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int v) { Declare(kDeclaredLeft, v, top_, width_, height_); }
    void SetTop(int v) { Declare(kDeclaredTop, left_, v, width_, height_); }
    void SetWidth(int v) { Declare(kDeclaredWidth, left_, top_, v, height_); }
    void SetHeight(int v) { Declare(kDeclaredHeight, left_, top_, width_, v); }
    // Bounds the form gives: they are kept by the layout.
    virtual void SetBounds(int left, int top, int width, int height);

    // Which of the bounds the form gave (the rest is the layout's: see
    // Layout.h). A kind's own default size is not a given size.
    enum : unsigned {
        kDeclaredLeft = 1,
        kDeclaredTop = 2,
        kDeclaredWidth = 4,
        kDeclaredHeight = 8,
        kDeclaredPosition = kDeclaredLeft | kDeclaredTop,
        kDeclaredSize = kDeclaredWidth | kDeclaredHeight,
    };
    unsigned DeclaredBounds() const { return declared_; }
    // Bounds given by the layout or the alignment: nothing is declared.
    void PlaceBounds(int left, int top, int width, int height);

    ui::Align Align() const { return align_; }
    void SetAlign(ui::Align align);

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible together with every parent.
    bool Showing() const;

    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled);

    const std::string& Hint() const { return hint_; }
    void SetHint(std::string hint);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool v) { showHint_ = v; }

    ui::Cursor ControlCursor() const { return cursor_; }
    void SetControlCursor(ui::Cursor c) { cursor_ = c; }

    // (Named Get... so that forms can declare PopupMenu members.)
    ui::PopupMenu* GetPopupMenu() const { return popupMenu_; }
    void SetPopupMenu(ui::PopupMenu* menu);

    // Runs the click of the kind (OnClick; a button also sets the modal
    // result, a check box toggles ...). Programmatic, as Delphi's Click.
    virtual void Click();
    virtual void DblClick();
    // What a person's mouse click does: a button clicks, a check box toggles,
    // a radio button checks itself.
    virtual void MouseClick() { Click(); }
    // Alt and the underlined letter of the caption ("&Grava": Alt+G): the
    // kinds that answer accelerators act and return true.
    virtual bool Accelerator(KeyChar key) {
        (void)key;
        return false;
    }
    // The caption's accelerator is `key` (letters compare without case).
    bool HasAccelerator(KeyChar key) const;

    // The text a renderer shows for the control (a numeric edit shows its
    // formatted value while it has no focus).
    virtual std::string DisplayText() const { return text_; }

    bool SetTranslatedText(TextProperty property, const std::string& value) override;

    // What the layout found this control's kind to be, kept once worked out
    // (0: not yet; a control's kind never changes once it is made).
    unsigned LayoutKind() const { return layoutKind_; }
    void SetLayoutKind(unsigned kind) const { layoutKind_ = kind; }
    // The same for the walks that enable or lock the controls of an area.
    unsigned EnablingKind() const { return enablingKind_; }
    void SetEnablingKind(unsigned kind) const { enablingKind_ = kind; }

    // Moves on with every change of a property (Changed) but those of its
    // look alone (enabled, colour, font, read-only, visibility, place, hint):
    // the value the control shows is as it was while the count stays.
    std::uint64_t ChangeCount() const { return changes_; }

    NotifyEvent OnClick;
    NotifyEvent OnDblClick;

protected:
    const std::string& Caption() const { return text_; }
    void SetCaption(std::string caption) { SetTextValue(std::move(caption)); }
    const std::string& Text() const { return text_; }
    void SetText(std::string text) { SetTextValue(std::move(text)); }
    ui::Color Color() const { return color_; }
    void SetColor(ui::Color color);
    const ui::Font& Font() const { return font_; }
    ui::Font& Font() { return font_; }
    void SetFont(const ui::Font& font);

    // The kind's own size, before the form gives one.
    void SetDefaultSize(int width, int height) { PlaceBounds(left_, top_, width, height); }
    // The initial visibility of kinds that start hidden (forms, pages).
    void SetVisibleFlag(bool v) { visible_ = v; }
    // Caption and Text share one storage, as the window text does.
    virtual void SetTextValue(std::string text);
    // Called after the text changed (edits fire OnChange).
    virtual void TextChanged() {}
    // Called before the person changes the control's value; false refuses
    // the change (a data-aware control puts its dataset into edit state here
    // and refuses when the dataset cannot be modified).
    virtual bool BeginUserEdit() { return true; }
    // Called whenever what the control shows besides its look may have moved:
    // a property changed (ChangeCount), the focus came or went, the person's
    // typing is pending or no longer.
    virtual void ShownStateMoved() {}
    // Kinds without a caption refuse a translated caption (an edit's text is
    // the person's, not a caption).
    virtual bool HasText() const { return true; }
    // Tells the backend that a property changed (a renderer repaints), and
    // the form that it must lay out again when the change moves controls.
    void Changed(const char* property) {
        // The name's length is known where a literal is passed.
        if (!Destroying())
            TellChange(property, std::string_view(property));
    }
    // The form this control stands on must be laid out again before it is
    // shown (a setting the layout reads changed).
    void LayoutChanged();
    void Notification(Component* removed) override;

    std::string text_;

private:
    friend class WinControl;
    friend class Form;
    void TellChange(const char* property, std::string_view name);
    void Declare(unsigned which, int left, int top, int width, int height) {
        if ((declared_ | which) != declared_) {
            declared_ |= which;
            LayoutChanged();
        }
        PlaceBounds(left, top, width, height);
    }
    WinControl* parent_ = nullptr;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    unsigned declared_ = 0;
    ui::Align align_ = ui::Align::alNone;
    bool visible_ = true;
    bool enabled_ = true;
    bool showHint_ = false;
    std::string hint_;
    ui::Cursor cursor_ = crDefault;
    ui::Color color_ = clBtnFace;
    ui::Font font_;
    ui::PopupMenu* popupMenu_ = nullptr;
    mutable unsigned layoutKind_ = 0;
    mutable unsigned enablingKind_ = 0;
    std::uint64_t changes_ = 0;
};

// Delphi's TWinControl: a control that holds child controls, takes the focus
// and receives the keyboard.
class WinControl : public Control {
    VELTA_UI_CLASS("TWinControl")
public:
    explicit WinControl(Component* owner, std::string name = {});
    ~WinControl() override;

    int ControlCount() const { return static_cast<int>(controls_.size()); }
    Control* Controls(int index) const { return controls_.at(index); }
    const std::vector<Control*>& ControlList() const { return controls_; }
    bool ContainsControl(const Control* control) const;

    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool v) { tabStop_ = v; }
    // Position among the parent's focusable children; setting it moves the
    // control and renumbers its siblings (Delphi's TabOrder).
    int TabOrder() const;
    void SetTabOrder(int order);

    // Visible and enabled up to the form (Delphi's CanFocus).
    virtual bool CanFocus() const;
    // Holds the focus: its form is active and this is the form's active
    // control (the form keeps it as the focus moves).
    bool Focused() const { return focusedBy_ != nullptr; }
    // Focuses the control; raises EInvalidOperation "Cannot focus a disabled
    // or invisible window" when it cannot take focus or its form is hidden.
    void SetFocus();
    // The control that takes the focus for this one (a kit grid: its site).
    virtual WinControl* FocusTarget() { return this; }

    // The next control after `current` in tab order within this container and
    // every container inside it (Delphi's FindNextControl); wraps around.
    WinControl* FindNextControl(WinControl* current, bool goForward, bool checkTabStop,
                                bool checkParent) const;
    // Focuses the next control (the form's handling of Tab and WM_NEXTDLGCTL).
    void SelectNext(WinControl* current, bool goForward, bool checkTabStop);
    // Every focusable descendant, in tab order, containers before their content.
    void GetTabOrderList(std::vector<WinControl*>& list) const;

    void SetBounds(int left, int top, int width, int height) override;
    // Hidden or disabled, the control gives up the focus it or a control
    // inside it holds (Delphi's DefocusControl).
    void SetVisible(bool visible) override;
    void SetEnabled(bool enabled) override;
    // Lays out the aligned children (top, bottom, left, right, client).
    void Realign();

    // Keyboard, called by the form's key dispatch.
    // Fires OnKeyDown; kinds add their own handling of a key still set.
    virtual void KeyDown(Word& key, ShiftState shift);
    // Fires OnKeyPress.
    virtual void KeyPress(KeyChar& key);
    // What the control does with a typed character that got through.
    virtual void DefaultKeyPress(KeyChar key) { (void)key; }
    // Keys the control handles itself instead of the form (Tab, Enter, Esc).
    virtual bool WantsKey(Word key) const {
        (void)key;
        return false;
    }
    // Enter and Esc offered to every control of the form (default and cancel
    // buttons take them); true when one took the key.
    virtual bool HandleDialogKey(Word key, ShiftState shift);

    // Focus entering and leaving. DoExit returns false when the control keeps
    // the focus; an exception from it also keeps the focus.
    virtual void DoEnter();
    virtual bool DoExit();

    KeyEvent OnKeyDown;
    KeyEvent OnKeyUp;
    KeyPressEvent OnKeyPress;
    NotifyEvent OnEnter;
    NotifyEvent OnExit;
    NotifyEvent OnResize;

protected:
    virtual void Resized();
    // A child control was added or is being taken away (page controls keep
    // their pages with these).
    virtual void ControlInserted(Control* control) { (void)control; }
    virtual void ControlRemoving(Control* control) { (void)control; }

private:
    friend class Control;
    friend class Form;
    void InsertControl(Control* control);
    void RemoveControl(Control* control);
    void GiveUpFocus();

    std::vector<Control*> controls_;
    std::vector<WinControl*> tabList_;
    // The form whose focus this control holds, or null.
    Form* focusedBy_ = nullptr;
    // The form that has this control as its active control, or null.
    Form* activeIn_ = nullptr;
    bool tabStop_ = false;
    bool aligning_ = false;
};

}  // namespace velta::ui
