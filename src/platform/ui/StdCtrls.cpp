#include "platform/ui/StdCtrls.h"

#include <algorithm>

#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Utf8.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

namespace velta::ui {

namespace {

std::string ApplyCase(std::string text, EditCharCase charCase) {
    if (charCase == EditCharCase::ecUpperCase)
        return rtl::MapCharacters(text, rtl::UnicodeUpper);
    if (charCase == EditCharCase::ecLowerCase)
        return rtl::MapCharacters(text, rtl::UnicodeLower);
    return text;
}

std::string EncodeUtf8(KeyChar ch) {
    std::string out;
    rtl::AppendUtf8(out, ch);
    return out;
}

using rtl::Utf8Length;
using rtl::Utf8Offset;

}  // namespace

// ---- StringItems -----------------------------------------------------------

int StringItems::Add(std::string text) {
    int index = Count();
    if (sorted_)
        index =
            static_cast<int>(std::upper_bound(items_.begin(), items_.end(), text) - items_.begin());
    items_.insert(items_.begin() + index, std::move(text));
    Changed();
    return index;
}

void StringItems::Insert(int index, std::string text) {
    index = std::clamp(index, 0, Count());
    items_.insert(items_.begin() + index, std::move(text));
    Changed();
}

void StringItems::Delete(int index) {
    items_.erase(items_.begin() + (&items_.at(index) - items_.data()));
    Changed();
}

void StringItems::Clear() {
    items_.clear();
    Changed();
}

void StringItems::Assign(std::vector<std::string> items) {
    items_ = std::move(items);
    if (sorted_)
        std::sort(items_.begin(), items_.end());
    Changed();
}

void StringItems::Set(int index, std::string text) {
    items_.at(index) = std::move(text);
    Changed();
}

int StringItems::IndexOf(const std::string& text) const {
    auto it = std::find(items_.begin(), items_.end(), text);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void StringItems::SetSorted(bool sorted) {
    sorted_ = sorted;
    if (sorted_) {
        std::sort(items_.begin(), items_.end());
        Changed();
    }
}

// ---- labels ----------------------------------------------------------------

CustomLabel::CustomLabel(Component* owner, std::string name) : Control(owner, std::move(name)) {
    SetDefaultSize(65, 13);
}

// ---- CustomEdit ------------------------------------------------------------

CustomEdit::CustomEdit(Component* owner, std::string name) : WinControl(owner, std::move(name)) {
    SetTabStop(true);
    SetColor(clWindow);
    SetDefaultSize(121, 21);
}

void CustomEdit::SetReadOnly(bool v) {
    // The state it has already: nothing to tell (as for Enabled).
    if (v == readOnly_)
        return;
    readOnly_ = v;
    Changed("ReadOnly");
}

void CustomEdit::TextChanged() {
    modified_ = true;
    ShownStateMoved();
    ClampSelection();
    if (OnChange)
        OnChange(this);
}

void CustomEdit::ClampSelection() {
    const int length = static_cast<int>(Utf8Length(text_));
    selStart_ = std::clamp(selStart_, 0, length);
    selLength_ = std::clamp(selLength_, 0, length - selStart_);
}

void CustomEdit::SetSelStart(int v) {
    selStart_ = v;
    selLength_ = 0;
    ClampSelection();
}

void CustomEdit::SetSelLength(int v) {
    selLength_ = v;
    ClampSelection();
}

std::string CustomEdit::SelText() const {
    const std::size_t from = Utf8Offset(text_, selStart_);
    const std::size_t to = Utf8Offset(text_, selStart_ + selLength_);
    return text_.substr(from, to - from);
}

void CustomEdit::SetSelText(const std::string& text) {
    const std::size_t from = Utf8Offset(text_, selStart_);
    const std::size_t to = Utf8Offset(text_, selStart_ + selLength_);
    std::string next = text_.substr(0, from) + text + text_.substr(to);
    const int caret = selStart_ + static_cast<int>(Utf8Length(text));
    SetTextValue(std::move(next));
    selStart_ = caret;
    selLength_ = 0;
    ClampSelection();
}

void CustomEdit::SelectAll() {
    selStart_ = 0;
    selLength_ = static_cast<int>(Utf8Length(text_));
}

void CustomEdit::CopyToClipboard() {
    if (selLength_ > 0)
        SetClipboardText(SelText());
}

void CustomEdit::CutToClipboard() {
    if (readOnly_ || selLength_ == 0 || !BeginUserEdit())
        return;
    CopyToClipboard();
    SetSelText({});
}

void CustomEdit::PasteFromClipboard() {
    if (readOnly_ || !BeginUserEdit())
        return;
    SetSelText(ClipboardText());
}

void CustomEdit::DefaultKeyPress(KeyChar key) {
    if (key == 3) {  // Ctrl+C
        CopyToClipboard();
        return;
    }
    if (key == 1) {  // Ctrl+A
        SelectAll();
        return;
    }
    if (readOnly_)
        return;
    if (key == 22) {  // Ctrl+V
        PasteFromClipboard();
        return;
    }
    if (key == 24) {  // Ctrl+X
        CutToClipboard();
        return;
    }
    if (key == VK_BACK) {
        if (selLength_ == 0 && selStart_ == 0)
            return;
        if (!BeginUserEdit())
            return;
        if (selLength_ == 0) {
            --selStart_;
            selLength_ = 1;
        }
        SetSelText({});
        return;
    }
    if (key < 32)
        return;
    std::string typed = ApplyCase(EncodeUtf8(key), charCase_);
    if (maxLength_ > 0 && static_cast<int>(Utf8Length(text_)) - selLength_ + 1 > maxLength_)
        return;
    if (!BeginUserEdit())
        return;
    SetSelText(typed);
}

void CustomEdit::DoEnter() {
    if (autoSelect_)
        SelectAll();
    WinControl::DoEnter();
}

// ---- CustomMemo ------------------------------------------------------------

CustomMemo::CustomMemo(Component* owner, std::string name) : CustomEdit(owner, std::move(name)) {
    SetAutoSelect(false);
    SetDefaultSize(185, 89);
}

std::vector<std::string> CustomMemo::Lines() const {
    std::vector<std::string> lines;
    if (text_.empty())
        return lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t nl = text_.find('\n', start);
        std::string line =
            text_.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (nl == std::string::npos) {
            if (!line.empty())
                lines.push_back(line);
            break;
        }
        lines.push_back(line);
        start = nl + 1;
    }
    return lines;
}

void CustomMemo::SetLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    SetText(std::move(text));
}

void CustomMemo::AddLine(const std::string& line) {
    // As Lines.Add: a text whose last line is unfinished gets its line break first.
    const bool open = !text_.empty() && text_.back() != '\n';
    SetText(text_ + (open ? "\r\n" : "") + line + "\r\n");
}

int CustomMemo::LineCount() const {
    return static_cast<int>(Lines().size());
}

bool CustomMemo::WantsKey(Word key) const {
    return (key == VK_RETURN && wantReturns_) || (key == VK_TAB && wantTabs_);
}

void CustomMemo::DefaultKeyPress(KeyChar key) {
    if (key == '\r') {
        if (wantReturns_ && !ReadOnly() && BeginUserEdit())
            SetSelText("\r\n");
        return;
    }
    if (key == '\t') {
        if (wantTabs_ && !ReadOnly() && BeginUserEdit())
            SetSelText("\t");
        return;
    }
    CustomEdit::DefaultKeyPress(key);
}

// ---- buttons ---------------------------------------------------------------

ButtonControl::ButtonControl(Component* owner, std::string name)
    : WinControl(owner, std::move(name)) {
    SetTabStop(true);
    SetDefaultSize(75, 25);
}

bool ButtonControl::Accelerator(KeyChar key) {
    if (!HasAccelerator(key) || !CanFocus())
        return false;
    SetFocus();
    if (ParentForm() != nullptr && ParentForm()->ActiveControl() == this)
        MouseClick();
    return true;
}

bool CustomLabel::Accelerator(KeyChar key) {
    if (focusControl_ == nullptr || !HasAccelerator(key) || !focusControl_->CanFocus())
        return false;
    focusControl_->SetFocus();
    return true;
}

void Button::Click() {
    if (Form* form = ParentForm())
        form->SetModalResult(modalResult_);
    WinControl::Click();
}

bool Button::HandleDialogKey(Word key, ShiftState shift) {
    if (shift != 0)
        return false;
    bool takes = false;
    if (key == VK_RETURN) {
        Form* form = ParentForm();
        WinControl* focused = form != nullptr ? form->ActiveControl() : nullptr;
        takes = focused == this || (default_ && dynamic_cast<Button*>(focused) == nullptr);
    } else if (key == VK_ESCAPE) {
        takes = cancel_;
    }
    if (!takes || !CanFocus())
        return false;
    Click();
    return true;
}

void Button::DefaultKeyPress(KeyChar key) {
    if (key == ' ')
        Click();
}

void CustomCheckBox::SetState(CheckBoxState state) {
    if (state == state_)
        return;
    state_ = state;
    Changed("State");
    StateChanged();
    Click();
}

void CustomCheckBox::Toggle() {
    if (!BeginUserEdit())
        return;
    switch (state_) {
        case CheckBoxState::cbUnchecked:
            SetState(CheckBoxState::cbChecked);
            break;
        case CheckBoxState::cbChecked:
            SetState(allowGrayed_ ? CheckBoxState::cbGrayed : CheckBoxState::cbUnchecked);
            break;
        case CheckBoxState::cbGrayed:
            SetState(CheckBoxState::cbUnchecked);
            break;
    }
}

void CustomCheckBox::DefaultKeyPress(KeyChar key) {
    if (key == ' ')
        Toggle();
}

void RadioButton::SetChecked(bool v) {
    if (v == checked_)
        return;
    checked_ = v;
    Changed("Checked");
    if (v) {
        if (WinControl* parent = Parent()) {
            for (Control* sibling : parent->ControlList()) {
                auto* radio = dynamic_cast<RadioButton*>(sibling);
                if (radio != nullptr && radio != this)
                    radio->SetChecked(false);
            }
        }
        Click();
    }
}

// ---- CustomComboBox --------------------------------------------------------

CustomComboBox::CustomComboBox(Component* owner, std::string name)
    : WinControl(owner, std::move(name)) {
    SetTabStop(true);
    SetColor(clWindow);
    SetDefaultSize(145, 21);
    items_.OnChange = [this] {
        if (itemIndex_ >= items_.Count())
            itemIndex_ = -1;
    };
}

void CustomComboBox::SetItemIndex(int index) {
    if (index < -1 || index >= items_.Count())
        index = -1;
    itemIndex_ = index;
    SetTextValue(index >= 0 ? items_[index] : std::string());
}

void CustomComboBox::SetText(std::string text) {
    const int index = items_.IndexOf(text);
    if (style_ == ComboBoxStyle::csDropDownList) {
        SetItemIndex(index);
        return;
    }
    itemIndex_ = index;
    SetTextValue(std::move(text));
}

void CustomComboBox::Select(int index) {
    if (index < 0 || index >= items_.Count())
        throw EInvalidOperation("List index out of bounds (" + std::to_string(index) + ")");
    if (OnDropDown)
        OnDropDown(this);
    if (BeginUserEdit()) {
        const bool changed = index != itemIndex_;
        SetItemIndex(index);
        UserChanged();
        if (changed && OnChange)
            OnChange(this);
        if (OnSelect)
            OnSelect(this);
    }
    if (OnCloseUp)
        OnCloseUp(this);
}

void CustomComboBox::Select(const std::string& itemText) {
    const int index = items_.IndexOf(itemText);
    if (index < 0)
        throw EInvalidOperation("'" + itemText + "' is not an item of " + Name());
    Select(index);
}

void CustomComboBox::DefaultKeyPress(KeyChar key) {
    if (style_ == ComboBoxStyle::csDropDownList) {
        // Typing a letter selects the next item that begins with it.
        if (key < 32)
            return;
        const std::string typed = EncodeUtf8(key);
        for (int i = 0; i < items_.Count(); ++i) {
            if (items_[i].rfind(typed, 0) == 0) {
                if (i != itemIndex_ && BeginUserEdit()) {
                    SetItemIndex(i);
                    UserChanged();
                    if (OnChange)
                        OnChange(this);
                }
                return;
            }
        }
        return;
    }
    std::string next = text_;
    if (key == VK_BACK) {
        if (next.empty())
            return;
        const std::size_t cut = Utf8Offset(next, Utf8Length(next) - 1);
        next.erase(cut);
    } else if (key >= 32) {
        next += EncodeUtf8(key);
    } else {
        return;
    }
    if (!BeginUserEdit())
        return;
    itemIndex_ = items_.IndexOf(next);
    SetTextValue(std::move(next));
    UserChanged();
    if (OnChange)
        OnChange(this);
}

// ---- CustomListBox ---------------------------------------------------------

CustomListBox::CustomListBox(Component* owner, std::string name)
    : WinControl(owner, std::move(name)) {
    SetTabStop(true);
    SetColor(clWindow);
    SetDefaultSize(121, 97);
    items_.OnChange = [this] { ItemsChanged(); };
}

void CustomListBox::ItemsChanged() {
    selected_.assign(items_.Count(), false);
    if (itemIndex_ >= items_.Count())
        itemIndex_ = -1;
}

void CustomListBox::SetItemIndex(int index) {
    if (index < -1 || index >= items_.Count())
        index = -1;
    itemIndex_ = index;
    if (!multiSelect_)
        selected_.assign(items_.Count(), false);
    if (index >= 0)
        selected_[index] = true;
}

bool CustomListBox::Selected(int index) const {
    if (index < 0 || index >= items_.Count())
        throw EInvalidOperation("List index out of bounds (" + std::to_string(index) + ")");
    return selected_[index];
}

void CustomListBox::SetSelected(int index, bool selected) {
    if (index < 0 || index >= items_.Count())
        throw EInvalidOperation("List index out of bounds (" + std::to_string(index) + ")");
    if (!multiSelect_) {
        SetItemIndex(selected ? index : -1);
        return;
    }
    selected_[index] = selected;
}

int CustomListBox::SelCount() const {
    if (!multiSelect_)
        return -1;
    return static_cast<int>(std::count(selected_.begin(), selected_.end(), true));
}

void CustomListBox::ClickItem(int index) {
    SetItemIndex(index);
    Click();
}

// ---- group boxes -----------------------------------------------------------

CustomGroupBox::CustomGroupBox(Component* owner, std::string name)
    : WinControl(owner, std::move(name)) {
    SetDefaultSize(185, 105);
}

CustomRadioGroup::CustomRadioGroup(Component* owner, std::string name)
    : CustomGroupBox(owner, std::move(name)) {
    items_.OnChange = [this] {
        if (itemIndex_ >= items_.Count())
            itemIndex_ = -1;
        LayoutChanged();  // a row more or less
    };
}

void CustomRadioGroup::SetItemIndex(int index) {
    if (index < -1)
        index = -1;
    if (index >= items_.Count())
        index = items_.Count() - 1;
    if (index == itemIndex_)
        return;
    itemIndex_ = index;
    Changed("ItemIndex");
    ItemIndexChanged();
    Click();
}

void CustomRadioGroup::ClickItem(int index) {
    if (index < 0 || index >= items_.Count())
        throw EInvalidOperation("List index out of bounds (" + std::to_string(index) + ")");
    if (!BeginUserEdit())
        return;
    SetItemIndex(index);
}

}  // namespace velta::ui
