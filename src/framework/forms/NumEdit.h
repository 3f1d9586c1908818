#pragma once

// TNumEdit: the single-line numeric entry field of the screens (codes,
// quantities, weights, amounts) and the page field of the report preview.
// While focused it is a plain edit whose keystrokes are filtered so that only
// a well-formed decimal number can be typed; unfocused it shows its value with
// a fixed number of decimals and, optionally, thousands separators.

#include <string>

#include "platform/ui/StdCtrls.h"

class TNumEdit : public velta::ui::CustomEdit {
    VELTA_UI_CLASS("TNumEdit")
public:
    explicit TNumEdit(velta::ui::Component* AOwner, std::string name = {});

    // Right by default, both while editing and when drawn.
    velta::ui::Alignment Alignment() const { return alignment_; }
    void SetAlignment(velta::ui::Alignment value);
    // Digits after the decimal separator; setting it rewrites the text.
    int Decimals() const { return decimals_; }
    void SetDecimals(int value);
    // Thousands separators in the unfocused display.
    bool ShowSeparator() const { return showSeparator_; }
    void SetShowSeparator(bool value);

    // The number read from the text: "0" followed by every digit and the
    // first decimal separator met, every other character ignored; negative
    // when not zero and the text starts with "-". A text equal to the
    // control's name reads as 0.
    double Value() const;
    // The text becomes the value in fixed point with Decimals decimals
    // (selected when focused).
    void SetValue(double value);

    // Allowed range, checked when the focus leaves; both 0: no range.
    double MaxValue() const { return maxValue_; }
    void SetMaxValue(double value) { maxValue_ = value; }
    double MinValue() const { return minValue_; }
    void SetMinValue(double value) { minValue_ = value; }
    // Called instead of the beep when the value is out of range on exit.
    velta::ui::NotifyEvent OnOutOfRange;

    // Unfocused: the value formatted (thousands separators when
    // ShowSeparator); focused: the raw text.
    std::string DisplayText() const override;

    void KeyPress(velta::ui::KeyChar& Key) override;
    void DoEnter() override;
    // Keeps the focus (text selected, OnOutOfRange or a beep) when the value
    // is out of range.
    bool DoExit() override;

private:
    std::string FixedText(double value) const;
    bool InRange() const;
    bool AllSelected() const;
    // Drops the key with a beep.
    static void Refuse(velta::ui::KeyChar& Key);
    // Rewrites the text, keeping the caret at `caret`.
    void ReplaceText(const std::string& text, int caret);

    velta::ui::Alignment alignment_ = velta::ui::Alignment::taRightJustify;
    int decimals_ = 2;
    bool showSeparator_ = true;
    double maxValue_ = 0;
    double minValue_ = 0;
};
