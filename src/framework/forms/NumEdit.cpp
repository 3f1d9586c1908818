/*
 * Keeps the number only as the text of the edit: Value parses it on demand and SetValue writes it
 * back in fixed point. KeyPress filters or rewrites each keystroke against the caret, the
 * selection and the place of the separator, while DoEnter normalises the text and DoExit tests the
 * range before the focus may leave. Thousands separators are added by DisplayText, outside the
 * stored text.
 */
#include "framework/forms/NumEdit.h"

#include <cstdlib>

#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Utf8.h"
#include "platform/ui/Application.h"

using namespace velta::ui;
using velta::rtl::FormatSettings;
using velta::rtl::Utf8CharIndex;
using velta::rtl::Utf8Length;
using velta::rtl::Utf8Offset;

namespace {

constexpr KeyChar kBackspace = 8;
constexpr KeyChar kCtrlC = 3;
constexpr KeyChar kCtrlV = 22;
constexpr KeyChar kCtrlX = 24;

bool IsDigit(KeyChar c) {
    return c >= '0' && c <= '9';
}

// A FormatFloat mask with `decimals` decimals, with thousands separators or not.
std::string Mask(int decimals, bool separators) {
    std::string mask = separators ? ",0" : "0";
    if (decimals > 0)
        mask += "." + std::string(static_cast<std::size_t>(decimals), '0');
    return mask;
}

}  // namespace

TNumEdit::TNumEdit(Component* AOwner, std::string name) : CustomEdit(AOwner, std::move(name)) {
    SetText(FixedText(0));
}

void TNumEdit::SetAlignment(velta::ui::Alignment value) {
    alignment_ = value;
    Changed("Alignment");
    if (Focused())
        SelectAll();
}

void TNumEdit::SetDecimals(int value) {
    // The text is the only store, so the value is parsed out and written back in the new format;
    // decimals beyond a smaller count are lost.
    const double current = Value();
    decimals_ = value < 0 ? 0 : value;
    SetValue(current);
}

void TNumEdit::SetShowSeparator(bool value) {
    showSeparator_ = value;
    Changed("ShowSeparator");
}

double TNumEdit::Value() const {
    const std::string& text = Text();
    // Without this test the digits of the name would be read as a number: "Edit12" would give 12.
    if (!Name().empty() && text == Name())
        return 0;
    const char separator = FormatSettings().DecimalSeparator;
    // The leading zero gives strtod a valid number for an empty text or one that starts with the
    // separator.
    std::string number = "0";
    bool separatorMet = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            number += c;
        } else if (c == separator && !separatorMet) {
            number += '.';
            separatorMet = true;
        }
    }
    const double value = std::strtod(number.c_str(), nullptr);
    // The zero test keeps "-0" from giving a negative zero.
    if (value != 0 && !text.empty() && text.front() == '-')
        return -value;
    return value;
}

void TNumEdit::SetValue(double value) {
    SetText(FixedText(value));
    if (Focused())
        SelectAll();
    Changed("Value");
}

std::string TNumEdit::FixedText(double value) const {
    return velta::rtl::FormatFloat(Mask(decimals_, false), value);
}

std::string TNumEdit::DisplayText() const {
    if (Focused())
        return Text();
    return velta::rtl::FormatFloat(Mask(decimals_, showSeparator_), Value());
}

bool TNumEdit::InRange() const {
    // Setting one limit brings the other into force at 0: with a maximum of 10 alone, -1 is out of
    // range.
    if (maxValue_ == 0 && minValue_ == 0)
        return true;
    const double value = Value();
    return minValue_ <= value && value <= maxValue_;
}

bool TNumEdit::AllSelected() const {
    const int length = static_cast<int>(Utf8Length(Text()));
    return length > 0 && SelStart() == 0 && SelLength() == length;
}

void TNumEdit::Refuse(KeyChar& Key) {
    Beep();
    Key = 0;
}

void TNumEdit::ReplaceText(const std::string& text, int caret) {
    SetText(text);
    SetSelStart(caret);
}

void TNumEdit::KeyPress(KeyChar& Key) {
    // The base sees the key first; a key it set to 0 is already consumed.
    CustomEdit::KeyPress(Key);
    if (Key == 0)
        return;
    const KeyChar separator = static_cast<unsigned char>(FormatSettings().DecimalSeparator);
    if (Key == '.' || Key == ',')
        Key = separator;

    const bool clipboardOrBack =
        Key == kBackspace || Key == kCtrlC || Key == kCtrlV || Key == kCtrlX;
    const bool allowed = IsDigit(Key) || Key == separator || Key == '-' || clipboardOrBack;
    // A digit typed ahead of the sign would give "5-3", which Value reads as 53.
    const bool beforeMinus = Value() < 0 && SelStart() == 0 && SelLength() == 0 && Key != '-';
    if (!allowed || beforeMinus || (Key == separator && decimals_ == 0)) {
        Refuse(Key);
        return;
    }

    const std::string text = Text();
    const int length = static_cast<int>(Utf8Length(text));
    const int caret = SelStart();
    const bool all = AllSelected();
    const std::size_t sepByte = text.find(static_cast<char>(separator));
    const int sepPos =
        sepByte == std::string::npos ? -1 : static_cast<int>(Utf8CharIndex(text, sepByte));

    // Minus toggles the sign instead of being inserted: 12 with the caret at 1 becomes -12 with
    // the caret at 2. Zero swallows the key.
    if (Key == '-' && !all) {
        const double value = Value();
        if (value > 0)
            ReplaceText("-" + text, caret + 1);
        else if (value < 0)
            ReplaceText(text.substr(Utf8Offset(text, 1)), caret > 0 ? caret - 1 : 0);
        Key = 0;
        return;
    }

    if (Key == separator) {
        if (sepPos >= 0 && !all) {
            SetSelStart(sepPos + 1);
            Key = 0;
            return;
        }
        // Leaves at most decimals_ digits after the new separator: with two decimals, 12345 and
        // the caret at 1 becomes 123, then 1,23.
        if (!all && length - caret > decimals_)
            ReplaceText(text.substr(0, Utf8Offset(text, caret + decimals_)), caret);
        return;
    }

    // With the decimals full, a new digit pushes out the last: 9 typed at caret 2 of 1,23 leaves
    // 1,2 and ends as 1,92.
    if (IsDigit(Key) && sepPos >= 0 && caret > sepPos && SelLength() == 0 &&
        length - sepPos - 1 >= decimals_) {
        if (caret < length)
            ReplaceText(text.substr(0, Utf8Offset(text, length - 1)), caret);
        else
            Refuse(Key);
    }
}

void TNumEdit::DoEnter() {
    SetText(FixedText(Value()));
    CustomEdit::DoEnter();
    // Selecting last lets the first key typed replace the whole number.
    SelectAll();
}

bool TNumEdit::DoExit() {
    if (!InRange()) {
        SelectAll();
        if (OnOutOfRange)
            OnOutOfRange(this);
        else
            Beep();
        return false;
    }
    Changed("Value");
    return CustomEdit::DoExit();
}
