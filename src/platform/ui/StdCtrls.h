#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Control.h"

namespace velta::ui {

// A list of texts of a control (Items of list, combo and radio-group kinds).
class StringItems {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    const std::string& operator[](int index) const { return items_.at(index); }
    const std::vector<std::string>& Strings() const { return items_; }
    // Adds at the end, or in order when sorted; answers the position.
    int Add(std::string text);
    void Insert(int index, std::string text);
    void Delete(int index);
    void Clear();
    void Assign(std::vector<std::string> items);
    void Set(int index, std::string text);
    // Exact text; -1 when missing.
    int IndexOf(const std::string& text) const;
    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);

    // The owning control's reaction to a change.
    std::function<void()> OnChange;

private:
    void Changed() {
        if (OnChange)
            OnChange();
    }
    std::vector<std::string> items_;
    bool sorted_ = false;
};

// ---- labels ----------------------------------------------------------------

// Delphi's TCustomLabel / TLabel (a graphic control: no focus).
class CustomLabel : public Control {
    VELTA_UI_CLASS("TCustomLabel")
public:
    explicit CustomLabel(Component* owner, std::string name = {});
    ui::Alignment Alignment() const { return alignment_; }
    void SetAlignment(ui::Alignment v) { alignment_ = v; }
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool v) {
        autoSize_ = v;
        LayoutChanged();
    }
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool v) { wordWrap_ = v; }
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v) { transparent_ = v; }
    WinControl* FocusControl() const { return focusControl_; }
    void SetFocusControl(WinControl* c) { focusControl_ = c; }
    // Focuses FocusControl.
    bool Accelerator(KeyChar key) override;

    using Control::Color;
    using Control::Font;
    using Control::SetColor;
    using Control::SetFont;

private:
    ui::Alignment alignment_ = ui::Alignment::taLeftJustify;
    bool autoSize_ = true;
    bool wordWrap_ = false;
    bool transparent_ = false;
    WinControl* focusControl_ = nullptr;
};

class Label : public CustomLabel {
    VELTA_UI_CLASS("TLabel")
public:
    using Control::Caption;
    using Control::SetCaption;
    using CustomLabel::CustomLabel;
};

// ---- edits -----------------------------------------------------------------

enum class EditCharCase { ecNormal, ecUpperCase, ecLowerCase };

// Delphi's TCustomEdit: a text typed by the person, with a caret and a
// selection counted in characters, read-only state and OnChange.
class CustomEdit : public WinControl {
    VELTA_UI_CLASS("TCustomEdit")
public:
    explicit CustomEdit(Component* owner, std::string name = {});

    using Control::Color;
    using Control::Font;
    using Control::SetColor;
    using Control::SetFont;
    using Control::SetText;
    using Control::Text;

    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v);
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int v) { maxLength_ = v; }
    EditCharCase CharCase() const { return charCase_; }
    void SetCharCase(EditCharCase v) { charCase_ = v; }
    bool AutoSelect() const { return autoSelect_; }
    void SetAutoSelect(bool v) { autoSelect_ = v; }
    KeyChar PasswordChar() const { return passwordChar_; }
    void SetPasswordChar(KeyChar v) { passwordChar_ = v; }
    bool Modified() const { return modified_; }
    void SetModified(bool v) {
        modified_ = v;
        ShownStateMoved();
    }

    // Caret and selection, in characters.
    int SelStart() const { return selStart_; }
    void SetSelStart(int v);
    int SelLength() const { return selLength_; }
    void SetSelLength(int v);
    std::string SelText() const;
    // Replaces the selection (the caret ends after the new text).
    void SetSelText(const std::string& text);
    void SelectAll();
    void ClearSelection() { SetSelText({}); }
    void Clear() { SetText({}); }
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();

    // The edit's handling of a typed character: printable characters replace
    // the selection, backspace deletes, Ctrl+C/V/X use the clipboard. A
    // read-only edit only copies.
    void DefaultKeyPress(KeyChar key) override;
    void DoEnter() override;

    NotifyEvent OnChange;

protected:
    void TextChanged() override;
    bool HasText() const override { return false; }
    // Keeps the caret and selection inside the text.
    void ClampSelection();

private:
    bool readOnly_ = false;
    int maxLength_ = 0;
    EditCharCase charCase_ = EditCharCase::ecNormal;
    bool autoSelect_ = true;
    KeyChar passwordChar_ = 0;
    bool modified_ = false;
    int selStart_ = 0;
    int selLength_ = 0;
};

class Edit : public CustomEdit {
    VELTA_UI_CLASS("TEdit")
public:
    using CustomEdit::CustomEdit;
};

// Delphi's TCustomMaskEdit: an edit with an edit mask (kept for the renderer;
// the text is what the person typed).
class CustomMaskEdit : public CustomEdit {
    VELTA_UI_CLASS("TCustomMaskEdit")
public:
    using CustomEdit::CustomEdit;
    const std::string& EditMask() const { return editMask_; }
    void SetEditMask(std::string mask) { editMask_ = std::move(mask); }

private:
    std::string editMask_;
};

class MaskEdit : public CustomMaskEdit {
    VELTA_UI_CLASS("TMaskEdit")
public:
    using CustomMaskEdit::CustomMaskEdit;
};

enum class ScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

// Delphi's TCustomMemo: several lines, separated by CR LF in Text.
class CustomMemo : public CustomEdit {
    VELTA_UI_CLASS("TCustomMemo")
public:
    explicit CustomMemo(Component* owner, std::string name = {});

    std::vector<std::string> Lines() const;
    void SetLines(const std::vector<std::string>& lines);
    // Lines.Add.
    void AddLine(const std::string& line);
    int LineCount() const;
    bool WantReturns() const { return wantReturns_; }
    void SetWantReturns(bool v) { wantReturns_ = v; }
    bool WantTabs() const { return wantTabs_; }
    void SetWantTabs(bool v) { wantTabs_ = v; }
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool v) { wordWrap_ = v; }
    ScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(ScrollStyle v) { scrollBars_ = v; }

    bool WantsKey(Word key) const override;
    // Enter inserts a line break (with WantReturns).
    void DefaultKeyPress(KeyChar key) override;

private:
    bool wantReturns_ = true;
    bool wantTabs_ = false;
    bool wordWrap_ = true;
    ScrollStyle scrollBars_ = ScrollStyle::ssNone;
};

class Memo : public CustomMemo {
    VELTA_UI_CLASS("TMemo")
public:
    using CustomMemo::CustomMemo;
};

// ---- buttons ---------------------------------------------------------------

class ButtonControl : public WinControl {
    VELTA_UI_CLASS("TButtonControl")
public:
    explicit ButtonControl(Component* owner, std::string name = {});
    using Control::Font;
    using Control::SetFont;
    // Focuses the control and clicks it as the mouse does.
    bool Accelerator(KeyChar key) override;
};

// Delphi's TButton: a click sets the form's modal result to the button's,
// then runs OnClick; Enter clicks the default (or focused) button, Esc the
// cancel button.
class Button : public ButtonControl {
    VELTA_UI_CLASS("TButton")
public:
    using ButtonControl::ButtonControl;
    using Control::Caption;
    using Control::SetCaption;

    bool Default() const { return default_; }
    void SetDefault(bool v) { default_ = v; }
    bool Cancel() const { return cancel_; }
    void SetCancel(bool v) { cancel_ = v; }
    ui::ModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(ui::ModalResult v) { modalResult_ = v; }

    void Click() override;
    bool HandleDialogKey(Word key, ShiftState shift) override;
    void DefaultKeyPress(KeyChar key) override;

private:
    bool default_ = false;
    bool cancel_ = false;
    ui::ModalResult modalResult_ = mrNone;
};

enum class CheckBoxState { cbUnchecked, cbChecked, cbGrayed };

// Delphi's TCustomCheckBox: a change of state (also by code) runs OnClick.
class CustomCheckBox : public ButtonControl {
    VELTA_UI_CLASS("TCustomCheckBox")
public:
    using ButtonControl::ButtonControl;
    using Control::Caption;
    using Control::Color;
    using Control::SetCaption;
    using Control::SetColor;

    bool Checked() const { return state_ == CheckBoxState::cbChecked; }
    void SetChecked(bool v) { SetState(v ? CheckBoxState::cbChecked : CheckBoxState::cbUnchecked); }
    CheckBoxState State() const { return state_; }
    void SetState(CheckBoxState state);
    bool AllowGrayed() const { return allowGrayed_; }
    void SetAllowGrayed(bool v) { allowGrayed_ = v; }
    // The person's click: unchecked -> checked (-> grayed) -> unchecked.
    virtual void Toggle();
    void MouseClick() override { Toggle(); }
    void DefaultKeyPress(KeyChar key) override;

protected:
    virtual void StateChanged() {}

private:
    CheckBoxState state_ = CheckBoxState::cbUnchecked;
    bool allowGrayed_ = false;
};

class CheckBox : public CustomCheckBox {
    VELTA_UI_CLASS("TCheckBox")
public:
    using CustomCheckBox::CustomCheckBox;
};

// Delphi's TRadioButton: checking one unchecks the radio buttons beside it.
class RadioButton : public ButtonControl {
    VELTA_UI_CLASS("TRadioButton")
public:
    using ButtonControl::ButtonControl;
    using Control::Caption;
    using Control::SetCaption;
    bool Checked() const { return checked_; }
    void SetChecked(bool v);
    void MouseClick() override { SetChecked(true); }

private:
    bool checked_ = false;
};

// ---- lists -----------------------------------------------------------------

enum class ComboBoxStyle { csDropDown, csSimple, csDropDownList };

// Delphi's TCustomComboBox.
class CustomComboBox : public WinControl {
    VELTA_UI_CLASS("TCustomComboBox")
public:
    explicit CustomComboBox(Component* owner, std::string name = {});
    using Control::Color;
    using Control::Font;
    using Control::SetColor;
    using Control::SetFont;
    using Control::Text;

    StringItems& Items() { return items_; }
    const StringItems& Items() const { return items_; }
    int ItemIndex() const { return itemIndex_; }
    // Programmatic: selects the item and shows its text (no OnChange).
    void SetItemIndex(int index);
    // Sets the text; a drop-down list selects the item of that text.
    void SetText(std::string text);
    ComboBoxStyle Style() const { return style_; }
    void SetStyle(ComboBoxStyle v) { style_ = v; }
    int DropDownCount() const { return dropDownCount_; }
    void SetDropDownCount(int v) { dropDownCount_ = v; }

    // The person picks an item from the list: OnDropDown, the item, OnChange,
    // OnSelect, OnCloseUp. Raises when the index is not an item.
    void Select(int index);
    // The same by the item's text.
    void Select(const std::string& itemText);
    void DefaultKeyPress(KeyChar key) override;

    NotifyEvent OnChange;
    NotifyEvent OnSelect;
    NotifyEvent OnDropDown;
    NotifyEvent OnCloseUp;

protected:
    virtual void UserChanged() {}
    bool HasText() const override { return false; }

private:
    StringItems items_;
    int itemIndex_ = -1;
    ComboBoxStyle style_ = ComboBoxStyle::csDropDown;
    int dropDownCount_ = 8;
};

class ComboBox : public CustomComboBox {
    VELTA_UI_CLASS("TComboBox")
public:
    using CustomComboBox::CustomComboBox;
};

// Delphi's TCustomListBox: items, the current item and, with MultiSelect,
// the selected items.
class CustomListBox : public WinControl {
    VELTA_UI_CLASS("TCustomListBox")
public:
    explicit CustomListBox(Component* owner, std::string name = {});
    using Control::Color;
    using Control::Font;
    using Control::SetColor;
    using Control::SetFont;

    StringItems& Items() { return items_; }
    const StringItems& Items() const { return items_; }
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool v) { multiSelect_ = v; }
    bool Selected(int index) const;
    void SetSelected(int index, bool selected);
    int SelCount() const;
    bool Sorted() const { return items_.Sorted(); }
    void SetSorted(bool v) { items_.SetSorted(v); }

    // The person clicks an item: it becomes current (and selected), OnClick.
    void ClickItem(int index);

private:
    void ItemsChanged();
    StringItems items_;
    std::vector<bool> selected_;
    int itemIndex_ = -1;
    bool multiSelect_ = false;
};

class ListBox : public CustomListBox {
    VELTA_UI_CLASS("TListBox")
public:
    using CustomListBox::CustomListBox;
};

// ---- group boxes -----------------------------------------------------------

class CustomGroupBox : public WinControl {
    VELTA_UI_CLASS("TCustomGroupBox")
public:
    explicit CustomGroupBox(Component* owner, std::string name = {});
    using Control::Caption;
    using Control::Color;
    using Control::Font;
    using Control::SetCaption;
    using Control::SetColor;
    using Control::SetFont;
};

class GroupBox : public CustomGroupBox {
    VELTA_UI_CLASS("TGroupBox")
public:
    using CustomGroupBox::CustomGroupBox;
};

// Delphi's TCustomRadioGroup: a group box of choices; a change of ItemIndex
// (also by code) runs OnClick.
class CustomRadioGroup : public CustomGroupBox {
    VELTA_UI_CLASS("TCustomRadioGroup")
public:
    explicit CustomRadioGroup(Component* owner, std::string name = {});
    StringItems& Items() { return items_; }
    const StringItems& Items() const { return items_; }
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    int Columns() const { return columns_; }
    void SetColumns(int v) {
        columns_ = v;
        LayoutChanged();
    }
    // The person clicks the choice at `index`.
    void ClickItem(int index);

protected:
    virtual void ItemIndexChanged() {}

private:
    StringItems items_;
    int itemIndex_ = -1;
    int columns_ = 1;
};

class RadioGroup : public CustomRadioGroup {
    VELTA_UI_CLASS("TRadioGroup")
public:
    using CustomRadioGroup::CustomRadioGroup;
};

}  // namespace velta::ui
