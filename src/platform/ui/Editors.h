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
// DisplayFormat (FormatFloat), or with DecimalPlaces decimals.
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
    bool DoExit() override;

private:
    int decimalPlaces_ = 2;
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
