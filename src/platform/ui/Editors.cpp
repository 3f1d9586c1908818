#include "platform/ui/Editors.h"

#include <algorithm>
#include <cmath>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"

namespace velta::ui {

// ---- CustomDateEdit --------------------------------------------------------

CustomDateEdit::CustomDateEdit(Component* owner, std::string name)
    : CustomMaskEdit(owner, std::move(name)) {
    SetEditMask("!99/99/9999;1; ");
}

rtl::TDateTime CustomDateEdit::Date() const {
    rtl::TDateTime value = 0;
    const std::string text = rtl::Trim(Text());
    if (text.empty() || !rtl::TryStrToDateTime(text, value))
        return 0;
    return value;
}

void CustomDateEdit::SetDate(rtl::TDateTime date) {
    SetText(date == 0 ? std::string() : rtl::DateToStr(date));
}

bool CustomDateEdit::DoExit() {
    const std::string text = rtl::Trim(Text());
    if (!text.empty())
        rtl::StrToDate(text);  // raises EConvertError for a text that is no date
    return CustomMaskEdit::DoExit();
}

// ---- CustomNumericEdit -----------------------------------------------------

CustomNumericEdit::CustomNumericEdit(Component* owner, std::string name)
    : CustomEdit(owner, std::move(name)) {
    SetText("0");
}

namespace {

// The number in a text typed or pasted with the Brazilian separators
// ("1.234,56", "1234,56", "-7"); false when it is no number.
bool ParseNumber(const std::string& text, double& value) {
    const std::string plain =
        rtl::StringReplace(rtl::Trim(text), std::string(1, rtl::FormatSettings().ThousandSeparator),
                           "", rtl::rfReplaceAll);
    value = 0;
    return plain.empty() || (rtl::TryStrToFloat(plain, value) && std::isfinite(value));
}

}  // namespace

double CustomNumericEdit::Value() const {
    double value = 0;
    return ParseNumber(Text(), value) ? value : 0;
}

void CustomNumericEdit::SetValue(double value) {
    std::string mask = "0";
    if (decimalPlaces_ > 0)
        mask += "." + std::string(decimalPlaces_, '0');
    SetText(rtl::FormatFloat(mask, value));
}

void CustomNumericEdit::SetDecimalPlaces(int v) {
    const double value = Value();
    decimalPlaces_ = std::max(0, v);
    SetValue(value);
}

std::string CustomNumericEdit::FormattedValue(double value) const {
    if (!displayFormat_.empty())
        return rtl::FormatFloat(displayFormat_, value);
    std::string mask = ",0";
    if (decimalPlaces_ > 0)
        mask += "." + std::string(decimalPlaces_, '0');
    return rtl::FormatFloat(mask, value);
}

std::string CustomNumericEdit::DisplayText() const {
    if (Focused())
        return Text();
    return FormattedValue(Value());
}

void CustomNumericEdit::KeyPress(KeyChar& key) {
    CustomEdit::KeyPress(key);
    if (key == 0)
        return;
    const KeyChar separator = rtl::FormatSettings().DecimalSeparator;
    if (key == '.' || key == ',')
        key = separator;
    const bool allowed = (key >= '0' && key <= '9') || key == '-' || key < 32 ||
                         (key == separator && decimalPlaces_ > 0);
    if (!allowed)
        key = 0;
}

void CustomNumericEdit::TextChanged() {
    if (quiet_)
        ClampSelection();
    else
        CustomEdit::TextChanged();
}

void CustomNumericEdit::DoEnter() {
    enteredText_ = Text();
    // A value the control shows as nothing is edited as nothing: what the
    // person types is the whole number.
    if (!Text().empty() && FormattedValue(Value()).empty()) {
        quiet_ = true;
        SetText({});
        quiet_ = false;
    }
    CustomEdit::DoEnter();
}

bool CustomNumericEdit::DoExit() {
    double value = 0;
    if (!ParseNumber(Text(), value)) {
        const std::string typed = rtl::Trim(Text());
        SetText(enteredText_);
        SelectAll();
        throw rtl::EConvertError("'" + typed + "' não é um número válido para \"" + FieldCaption() +
                                 "\"");
    }
    if (minValue_ != 0 || maxValue_ != 0)
        SetValue(std::clamp(value, minValue_, std::max(minValue_, maxValue_)));
    else
        SetValue(value);
    return CustomEdit::DoExit();
}

std::string CustomNumericEdit::FieldCaption() const {
    return CaptionOfField(*this);
}

std::string CaptionOfField(const Control& control) {
    const WinControl* parent = control.Parent();
    if (parent == nullptr)
        return control.Name();
    const CustomLabel* left = nullptr;
    const CustomLabel* above = nullptr;
    for (const Control* other : parent->ControlList()) {
        const auto* label = dynamic_cast<const CustomLabel*>(other);
        if (label == nullptr || label->DisplayText().empty())
            continue;
        if (label->FocusControl() == &control)
            return label->DisplayText();
        const bool sameRow = label->Top() < control.Top() + control.Height() &&
                             label->Top() + label->Height() > control.Top();
        if (sameRow && label->Left() + label->Width() <= control.Left() + 4 &&
            (left == nullptr || label->Left() > left->Left()))
            left = label;
        const bool overColumn = label->Left() < control.Left() + control.Width() &&
                                label->Left() + label->Width() > control.Left();
        if (overColumn && label->Top() < control.Top() &&
            label->Top() + label->Height() >= control.Top() - 24 &&
            (above == nullptr || label->Top() > above->Top()))
            above = label;
    }
    if (left != nullptr)
        return left->DisplayText();
    if (above != nullptr)
        return above->DisplayText();
    return control.Name();
}

// ---- SpinEdit --------------------------------------------------------------

SpinEdit::SpinEdit(Component* owner, std::string name) : CustomEdit(owner, std::move(name)) {
    SetText("0");
}

int SpinEdit::Clamp(int value) const {
    if (minValue_ == 0 && maxValue_ == 0)
        return value;
    return std::clamp(value, minValue_, std::max(minValue_, maxValue_));
}

int SpinEdit::Value() const {
    return Clamp(rtl::StrToIntDef(rtl::Trim(Text()), minValue_));
}

void SpinEdit::SetValue(int value) {
    SetText(rtl::IntToStr(Clamp(value)));
}

void SpinEdit::KeyDown(Word& key, ShiftState shift) {
    CustomEdit::KeyDown(key, shift);
    if ((key == VK_UP || key == VK_DOWN) && !ReadOnly() && BeginUserEdit()) {
        SetValue(Value() + (key == VK_UP ? increment_ : -increment_));
        key = 0;
    }
}

}  // namespace velta::ui
