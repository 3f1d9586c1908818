#pragma once

#include <string>

#include "platform/rtl/DateTime.h"
#include "platform/ui/StdCtrls.h"

namespace velta::ui {

// The date edit of the older controls (TDateEdit): the text is the date in
// the short date format; an empty text is the empty date (0). Leaving it with
// a text that is not a date raises EConvertError and keeps the focus.
class CustomDateEdit : public CustomMaskEdit {
    VELTA_UI_CLASS("TCustomDateEdit")
public:
    explicit CustomDateEdit(Component* owner, std::string name = {});
    // 0 when the text is empty or not a date.
    rtl::TDateTime Date() const;
    // 0 empties the text.
    void SetDate(rtl::TDateTime date);
    bool DoExit() override;
};

class DateEdit : public CustomDateEdit {
    VELTA_UI_CLASS("TDateEdit")
public:
    using CustomDateEdit::CustomDateEdit;
};

// The numeric edits of the older controls (TCurrencyEdit, TRxCalcEdit):
// typing takes digits, the decimal separator and the minus sign; Value reads
// the text; while unfocused the control shows the value through
// DisplayFormat (FormatFloat), or with DecimalPlaces decimals. Entering the
// control shows the value to edit (empty where the unfocused control shows
// nothing) with the whole text selected; leaving it with a text that is no
// number puts the value it had back, keeps the focus and raises
// EConvertError naming the field (the caption of its label).
// The caption the person reads for a field's control: its label's (the
// label that focuses it, or the one on its row to its left, or just above
// it), else the control's name.
std::string CaptionOfField(const Control& control);

class CustomNumericEdit : public CustomEdit {
    VELTA_UI_CLASS("TCustomNumEdit")
public:
    explicit CustomNumericEdit(Component* owner, std::string name = {});
    double Value() const;
    void SetValue(double value);
    int DecimalPlaces() const { return decimalPlaces_; }
    void SetDecimalPlaces(int v);
    const std::string& DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(std::string v) { displayFormat_ = std::move(v); }
    double MinValue() const { return minValue_; }
    void SetMinValue(double v) { minValue_ = v; }
    double MaxValue() const { return maxValue_; }
    void SetMaxValue(double v) { maxValue_ = v; }

    std::string DisplayText() const override;
    void KeyPress(KeyChar& key) override;
    void DoEnter() override;
    bool DoExit() override;

    // The caption the person reads for the field (CaptionOfField).
    std::string FieldCaption() const;

protected:
    void TextChanged() override;

private:
    std::string FormattedValue(double value) const;
    int decimalPlaces_ = 2;
    bool quiet_ = false;
    std::string enteredText_ = "0";
    std::string displayFormat_;
    double minValue_ = 0;
    double maxValue_ = 0;
};

class CurrencyEdit : public CustomNumericEdit {
    VELTA_UI_CLASS("TCurrencyEdit")
public:
    using CustomNumericEdit::CustomNumericEdit;
};

class CalcEdit : public CustomNumericEdit {
    VELTA_UI_CLASS("TRxCalcEdit")
public:
    using CustomNumericEdit::CustomNumericEdit;
};

// TSpinEdit: an integer kept between MinValue and MaxValue (both 0: no
// limits); Up and Down step it by Increment.
class SpinEdit : public CustomEdit {
    VELTA_UI_CLASS("TSpinEdit")
public:
    explicit SpinEdit(Component* owner, std::string name = {});
    int Value() const;
    void SetValue(int value);
    int MinValue() const { return minValue_; }
    void SetMinValue(int v) { minValue_ = v; }
    int MaxValue() const { return maxValue_; }
    void SetMaxValue(int v) { maxValue_ = v; }
    int Increment() const { return increment_; }
    void SetIncrement(int v) { increment_ = v; }
    void KeyDown(Word& key, ShiftState shift) override;

private:
    int Clamp(int value) const;
    int minValue_ = 0;
    int maxValue_ = 0;
    int increment_ = 1;
};

}  // namespace velta::ui
