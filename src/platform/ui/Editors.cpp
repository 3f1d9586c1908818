#include "platform/ui/Editors.h"

#include <algorithm>
#include <cmath>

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

double CustomNumericEdit::Value() const {
    return rtl::StrToFloatDef(
        rtl::StringReplace(Text(), std::string(1, rtl::FormatSettings().ThousandSeparator), "",
                           rtl::rfReplaceAll),
        0);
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

std::string CustomNumericEdit::DisplayText() const {
    if (Focused())
        return Text();
    if (!displayFormat_.empty())
        return rtl::FormatFloat(displayFormat_, Value());
    std::string mask = ",0";
    if (decimalPlaces_ > 0)
        mask += "." + std::string(decimalPlaces_, '0');
    return rtl::FormatFloat(mask, Value());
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

bool CustomNumericEdit::DoExit() {
    const double value = Value();
    if (minValue_ != 0 || maxValue_ != 0)
        SetValue(std::clamp(value, minValue_, std::max(minValue_, maxValue_)));
    else
        SetValue(value);
    return CustomEdit::DoExit();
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
