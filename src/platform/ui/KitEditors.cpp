#include "platform/ui/KitEditors.h"

#include <algorithm>

#include "platform/db/dataset/DataSource.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Utf8.h"

namespace velta::ui {

// ---- KitCustomEdit ---------------------------------------------------------

KitCustomEdit::KitCustomEdit(Component* owner, std::string name)
    : WinControl(owner, std::move(name)) {
    SetTabStop(true);
    SetColor(clWindow);
    SetDefaultSize(121, 21);
}

void KitCustomEdit::SetReadOnly(bool v) {
    // The state it has already: nothing to tell (as for Enabled).
    if (v == readOnly_)
        return;
    readOnly_ = v;
    Changed("ReadOnly");
}

rtl::Variant KitCustomEdit::EditValue() const {
    return value_;
}

void KitCustomEdit::SetEditValue(const rtl::Variant& value) {
    value_ = value.IsEmpty() ? rtl::Variant::Null() : value;
    Changed("EditValue");
    if (OnEditValueChanged)
        OnEditValueChanged(this);
}

void KitCustomEdit::UserChanged() {
    if (OnChange)
        OnChange(this);
    if (OnEditValueChanged)
        OnEditValueChanged(this);
}

// ---- KitCustomTextEdit -----------------------------------------------------

KitCustomTextEdit::KitCustomTextEdit(Component* owner, std::string name)
    : KitCustomEdit(owner, std::move(name)) {}

void KitCustomTextEdit::SetText(std::string text) {
    SetEditValue(ValueOfText(text));
}

rtl::Variant KitCustomTextEdit::EditValue() const {
    return ValueOfText(Text());
}

void KitCustomTextEdit::SetEditValue(const rtl::Variant& value) {
    SetTextValue(TextOfValue(value));
    allSelected_ = false;
    KitCustomEdit::SetEditValue(ValueOfText(Text()));
}

rtl::Variant KitCustomTextEdit::ValueOfText(const std::string& text) const {
    return text.empty() ? rtl::Variant::Null() : rtl::Variant(text);
}

std::string KitCustomTextEdit::TextOfValue(const rtl::Variant& value) const {
    return rtl::VarToStr(value);
}

void KitCustomTextEdit::DoEnter() {
    SelectAll();
    KitCustomEdit::DoEnter();
}

void KitCustomTextEdit::DefaultKeyPress(KeyChar key) {
    if (ReadOnly())
        return;
    std::string text = allSelected_ ? std::string() : Text();
    if (key == VK_BACK) {
        if (!allSelected_ && !text.empty())
            text.erase(rtl::Utf8Offset(text, rtl::Utf8Length(text) - 1));
    } else if (AcceptsChar(key)) {
        if (maxLength_ > 0 && static_cast<int>(rtl::Utf8Length(text)) >= maxLength_)
            return;
        rtl::AppendUtf8(text, key);
    } else {
        return;
    }
    if (!BeginUserEdit())
        return;
    allSelected_ = false;
    SetTextValue(std::move(text));
    value_ = ValueOfText(Text());
    UserChanged();
}

// ---- buttons, dates and times ----------------------------------------------

void KitCustomButtonEdit::ClickButton(int index) {
    if (OnButtonClick)
        OnButtonClick(this, index);
}

rtl::TDateTime KitCustomDateEdit::Date() const {
    const rtl::Variant v = EditValue();
    return v.IsNull() ? 0 : v.AsDateTime();
}

void KitCustomDateEdit::SetDate(rtl::TDateTime date) {
    SetEditValue(date == 0 ? rtl::Variant::Null() : rtl::Variant::FromDateTime(date));
}

rtl::Variant KitCustomDateEdit::ValueOfText(const std::string& text) const {
    rtl::TDateTime value = 0;
    if (rtl::Trim(text).empty() || !rtl::TryStrToDateTime(rtl::Trim(text), value))
        return rtl::Variant::Null();
    return rtl::Variant::FromDateTime(value);
}

std::string KitCustomDateEdit::TextOfValue(const rtl::Variant& value) const {
    return value.IsNullOrEmpty() ? std::string() : rtl::DateToStr(value.AsDateTime());
}

rtl::TDateTime KitCustomTimeEdit::Time() const {
    const rtl::Variant v = EditValue();
    return v.IsNull() ? 0 : v.AsDateTime();
}

void KitCustomTimeEdit::SetTime(rtl::TDateTime time) {
    SetEditValue(rtl::Variant::FromDateTime(rtl::TimeOf(time)));
}

rtl::Variant KitCustomTimeEdit::ValueOfText(const std::string& text) const {
    rtl::TDateTime value = 0;
    if (rtl::Trim(text).empty() || !rtl::TryStrToDateTime("30/12/1899 " + rtl::Trim(text), value))
        return rtl::Variant::Null();
    return rtl::Variant::FromDateTime(rtl::TimeOf(value));
}

std::string KitCustomTimeEdit::TextOfValue(const rtl::Variant& value) const {
    return value.IsNullOrEmpty() ? std::string() : rtl::FormatDateTime("hh:nn", value.AsDateTime());
}

// ---- numbers ---------------------------------------------------------------

double KitCustomNumberEdit::Value() const {
    const rtl::Variant v = EditValue();
    return v.IsNull() ? 0 : v.AsFloat();
}

void KitCustomNumberEdit::SetValue(double value) {
    SetEditValue(value);
}

rtl::Variant KitCustomNumberEdit::ValueOfText(const std::string& text) const {
    double value = 0;
    const std::string plain = rtl::StringReplace(
        text, std::string(1, rtl::FormatSettings().ThousandSeparator), "", rtl::rfReplaceAll);
    if (rtl::Trim(plain).empty() || !rtl::TryStrToFloat(plain, value))
        return rtl::Variant::Null();
    return value;
}

std::string KitCustomNumberEdit::TextOfValue(const rtl::Variant& value) const {
    if (value.IsNullOrEmpty())
        return {};
    if (decimalPlaces_ < 0)
        return rtl::FloatToStr(value.AsFloat());
    return rtl::FormatFloat(decimalPlaces_ == 0 ? "0" : "0." + std::string(decimalPlaces_, '0'),
                            value.AsFloat());
}

std::string KitCustomNumberEdit::DisplayValueText() const {
    const rtl::Variant v = EditValue();
    if (Focused() || displayFormat_.empty() || v.IsNull())
        return Text();
    return rtl::FormatFloat(displayFormat_, v.AsFloat());
}

bool KitCustomNumberEdit::AcceptsChar(KeyChar key) const {
    return (key >= '0' && key <= '9') || key == '-' ||
           key == static_cast<KeyChar>(rtl::FormatSettings().DecimalSeparator);
}

KitCustomCurrencyEdit::KitCustomCurrencyEdit(Component* owner, std::string name)
    : KitCustomNumberEdit(owner, std::move(name)) {
    SetDisplayFormat(",0.00;-,0.00");
    SetDecimalPlaces(2);
}

void KitCustomSpinEdit::KeyDown(Word& key, ShiftState shift) {
    KitCustomNumberEdit::KeyDown(key, shift);
    if ((key != VK_UP && key != VK_DOWN) || ReadOnly() || !BeginUserEdit())
        return;
    double value = Value() + (key == VK_UP ? increment_ : -increment_);
    if (minValue_ != 0 || maxValue_ != 0)
        value = std::clamp(value, minValue_, std::max(minValue_, maxValue_));
    SetTextValue(TextOfValue(value));
    value_ = value;
    UserChanged();
    key = 0;
}

// ---- memo ------------------------------------------------------------------

std::vector<std::string> KitCustomMemo::Lines() const {
    std::vector<std::string> lines;
    const std::string& text = Text();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t nl = text.find('\n', start);
        if (nl == std::string::npos)
            nl = text.size();
        std::string line = text.substr(start, nl - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = nl + 1;
    }
    return lines;
}

void KitCustomMemo::SetLines(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\r\n" : "") + lines[i];
    SetText(text);
}

void KitCustomMemo::DefaultKeyPress(KeyChar key) {
    if (key != '\r') {
        KitCustomTextEdit::DefaultKeyPress(key);
        return;
    }
    if (ReadOnly() || !BeginUserEdit())
        return;
    SetTextValue((AllSelected() ? std::string() : Text()) + "\r\n");
    value_ = ValueOfText(Text());
    UserChanged();
}

// ---- check box and radio group ---------------------------------------------

KitCustomCheckBox::KitCustomCheckBox(Component* owner, std::string name)
    : KitCustomEdit(owner, std::move(name)) {
    value_ = valueUnchecked_;
}

bool KitCustomCheckBox::Checked() const {
    return !value_.IsNullOrEmpty() && rtl::VarToStr(value_) == rtl::VarToStr(valueChecked_);
}

void KitCustomCheckBox::SetChecked(bool v) {
    SetEditValue(v ? valueChecked_ : valueUnchecked_);
}

void KitCustomCheckBox::Toggle() {
    if (ReadOnly() || !BeginUserEdit())
        return;
    value_ = Checked() ? valueUnchecked_ : valueChecked_;
    Changed("EditValue");
    UserChanged();
    Click();
}

void KitCustomCheckBox::DefaultKeyPress(KeyChar key) {
    if (key == ' ')
        Toggle();
}

KitCustomRadioGroup::KitCustomRadioGroup(Component* owner, std::string name)
    : KitCustomEdit(owner, std::move(name)) {
    SetTabStop(true);
}

int KitCustomRadioGroup::ItemIndex() const {
    if (value_.IsNullOrEmpty())
        return -1;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (rtl::VarToStr(items_[i].Value) == rtl::VarToStr(value_))
            return static_cast<int>(i);
    }
    return -1;
}

void KitCustomRadioGroup::SetItemIndex(int index) {
    SetEditValue(index >= 0 && index < static_cast<int>(items_.size()) ? items_[index].Value
                                                                       : rtl::Variant::Null());
}

void KitCustomRadioGroup::ClickItem(int index) {
    if (index < 0 || index >= static_cast<int>(items_.size()))
        throw EInvalidOperation("List index out of bounds (" + std::to_string(index) + ")");
    if (ReadOnly() || !BeginUserEdit())
        return;
    value_ = items_[index].Value;
    Changed("EditValue");
    UserChanged();
    Click();
}

// ---- combo boxes -----------------------------------------------------------

void KitCustomComboBox::SetItemIndex(int index) {
    SetText(index >= 0 && index < items_.Count() ? items_[index] : std::string());
}

void KitCustomComboBox::Select(int index) {
    if (index < 0 || index >= items_.Count())
        throw EInvalidOperation("List index out of bounds (" + std::to_string(index) + ")");
    if (ReadOnly() || !BeginUserEdit())
        return;
    SetTextValue(items_[index]);
    value_ = ValueOfText(Text());
    UserChanged();
    if (OnCloseUp)
        OnCloseUp(this);
}

void KitCustomComboBox::Select(const std::string& itemText) {
    const int index = items_.IndexOf(itemText);
    if (index < 0)
        throw EInvalidOperation("'" + itemText + "' is not an item of " + Name());
    Select(index);
}

void KitCustomComboBox::DefaultKeyPress(KeyChar key) {
    if (!listOnly_) {
        KitCustomMaskEdit::DefaultKeyPress(key);
        return;
    }
    std::string typed;
    rtl::AppendUtf8(typed, key);
    for (int i = 0; i < items_.Count(); ++i) {
        if (key >= 32 && items_[i].rfind(typed, 0) == 0) {
            Select(i);
            return;
        }
    }
}

std::string KitCustomLookupComboBox::DisplayValueText() const {
    db::Dataset* list = listSource_ != nullptr ? listSource_->DataSet() : nullptr;
    if (value_.IsNullOrEmpty() || list == nullptr || !list->Active())
        return {};
    return rtl::VarToStr(list->Lookup(keyFieldNames_, {value_}, listFieldNames_));
}

void KitCustomLookupComboBox::SelectKey(const rtl::Variant& key) {
    db::Dataset* list = listSource_ != nullptr ? listSource_->DataSet() : nullptr;
    if (list == nullptr || !list->Active() || !list->Locate(keyFieldNames_, key))
        throw EInvalidOperation("The list of " + Name() + " has no row " + rtl::VarToStr(key));
    if (ReadOnly() || !BeginUserEdit())
        return;
    value_ = key;
    SetTextValue(DisplayValueText());
    UserChanged();
    if (OnCloseUp)
        OnCloseUp(this);
}

void KitCustomLookupComboBox::SelectText(const std::string& text) {
    db::Dataset* list = listSource_ != nullptr ? listSource_->DataSet() : nullptr;
    if (list == nullptr || !list->Active() || !list->Locate(listFieldNames_, text))
        throw EInvalidOperation("The list of " + Name() + " has no row '" + text + "'");
    SelectKey(list->FieldByName(keyFieldNames_).Value());
}

// ---- label -----------------------------------------------------------------

KitCustomLabel::KitCustomLabel(Component* owner, std::string name)
    : KitCustomEdit(owner, std::move(name)) {
    SetTabStop(false);
}

void KitCustomLabel::SetCaption(std::string caption) {
    SetTextValue(std::move(caption));
}

void KitCustomLabel::SetEditValue(const rtl::Variant& value) {
    SetCaption(rtl::VarToStr(value));
}

}  // namespace velta::ui
