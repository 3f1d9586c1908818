#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/Variant.h"
#include "platform/ui/StdCtrls.h"

namespace velta::db {
class DataSource;
}

namespace velta::ui {

// The editors of the grid and editor kit. They are not descendants of the
// standard edit (a routine that treats "edits" apart sees them apart); each
// keeps its value as an EditValue (a Variant, Null when empty) and shows it
// as its text.
class KitCustomEdit : public WinControl {
    VELTA_UI_CLASS("TcxCustomEdit")
public:
    explicit KitCustomEdit(Component* owner, std::string name = {});
    using Control::Color;
    using Control::Font;
    using Control::SetColor;
    using Control::SetFont;

    // Properties.ReadOnly.
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v);
    // The value; setting it by code runs OnEditValueChanged, not OnChange.
    virtual rtl::Variant EditValue() const;
    virtual void SetEditValue(const rtl::Variant& value);
    // The text shown for the value.
    virtual std::string DisplayValueText() const { return rtl::VarToStr(EditValue()); }
    std::string DisplayText() const override { return DisplayValueText(); }

    // Properties.OnChange (every change by the person) and OnEditValueChanged;
    // OnCloseUp when the person closes a drop-down after picking.
    NotifyEvent OnChange;
    NotifyEvent OnEditValueChanged;
    NotifyEvent OnCloseUp;

protected:
    // The person changed the value: OnChange, then OnEditValueChanged.
    void UserChanged();
    rtl::Variant value_ = rtl::Variant::Null();

private:
    bool readOnly_ = false;
};

// TcxCustomTextEdit: a typed text; the caret stays at the end and a
// selection covers the whole text (SelectAll) or nothing.
class KitCustomTextEdit : public KitCustomEdit {
    VELTA_UI_CLASS("TcxCustomTextEdit")
public:
    explicit KitCustomTextEdit(Component* owner, std::string name = {});
    using Control::Text;
    void SetText(std::string text);
    rtl::Variant EditValue() const override;
    void SetEditValue(const rtl::Variant& value) override;
    void SelectAll() { allSelected_ = !Text().empty(); }
    bool AllSelected() const { return allSelected_; }
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int v) { maxLength_ = v; }

    void DefaultKeyPress(KeyChar key) override;
    void DoEnter() override;

protected:
    // The text as typed becomes the value (a number or date editor parses it).
    virtual rtl::Variant ValueOfText(const std::string& text) const;
    virtual std::string TextOfValue(const rtl::Variant& value) const;
    // Characters the editor takes (all printable ones by default).
    virtual bool AcceptsChar(KeyChar key) const { return key >= 32; }
    bool HasText() const override { return false; }

private:
    bool allSelected_ = false;
    int maxLength_ = 0;
};

#define VELTA_UI_KIT_KIND(Cls, Base, DelphiName) \
    class Cls : public Base {                    \
        VELTA_UI_CLASS(DelphiName)               \
    public:                                      \
        using Base::Base;                        \
    };

VELTA_UI_KIT_KIND(KitTextEdit, KitCustomTextEdit, "TcxTextEdit")

class KitCustomMaskEdit : public KitCustomTextEdit {
    VELTA_UI_CLASS("TcxCustomMaskEdit")
public:
    using KitCustomTextEdit::KitCustomTextEdit;
    const std::string& EditMask() const { return editMask_; }
    void SetEditMask(std::string v) { editMask_ = std::move(v); }

private:
    std::string editMask_;
};
VELTA_UI_KIT_KIND(KitMaskEdit, KitCustomMaskEdit, "TcxMaskEdit")

using ButtonClickEvent = std::function<void(Component* Sender, int AButtonIndex)>;

// TcxCustomButtonEdit: a text with buttons beside it (the search button).
class KitCustomButtonEdit : public KitCustomMaskEdit {
    VELTA_UI_CLASS("TcxCustomButtonEdit")
public:
    using KitCustomMaskEdit::KitCustomMaskEdit;
    // The person clicks button `index`: Properties.OnButtonClick.
    void ClickButton(int index = 0);
    ButtonClickEvent OnButtonClick;
};
VELTA_UI_KIT_KIND(KitButtonEdit, KitCustomButtonEdit, "TcxButtonEdit")

// TcxCustomDateEdit: the value is a date (Null when empty).
class KitCustomDateEdit : public KitCustomMaskEdit {
    VELTA_UI_CLASS("TcxCustomDateEdit")
public:
    using KitCustomMaskEdit::KitCustomMaskEdit;
    // 0 when empty.
    rtl::TDateTime Date() const;
    void SetDate(rtl::TDateTime date);

protected:
    rtl::Variant ValueOfText(const std::string& text) const override;
    std::string TextOfValue(const rtl::Variant& value) const override;
};
VELTA_UI_KIT_KIND(KitDateEdit, KitCustomDateEdit, "TcxDateEdit")

// TcxCustomTimeEdit: the value is a time of day.
class KitCustomTimeEdit : public KitCustomMaskEdit {
    VELTA_UI_CLASS("TcxCustomTimeEdit")
public:
    using KitCustomMaskEdit::KitCustomMaskEdit;
    rtl::TDateTime Time() const;
    void SetTime(rtl::TDateTime time);

protected:
    rtl::Variant ValueOfText(const std::string& text) const override;
    std::string TextOfValue(const rtl::Variant& value) const override;
};
VELTA_UI_KIT_KIND(KitTimeEdit, KitCustomTimeEdit, "TcxTimeEdit")

// The numeric editors: the value is a number (Null when empty), shown
// through DisplayFormat while unfocused.
class KitCustomNumberEdit : public KitCustomMaskEdit {
    VELTA_UI_CLASS("TcxCustomNumberEdit")
public:
    using KitCustomMaskEdit::KitCustomMaskEdit;
    double Value() const;
    void SetValue(double value);
    const std::string& DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(std::string v) { displayFormat_ = std::move(v); }
    int DecimalPlaces() const { return decimalPlaces_; }
    void SetDecimalPlaces(int v) { decimalPlaces_ = v; }
    std::string DisplayValueText() const override;

protected:
    rtl::Variant ValueOfText(const std::string& text) const override;
    std::string TextOfValue(const rtl::Variant& value) const override;
    bool AcceptsChar(KeyChar key) const override;

private:
    std::string displayFormat_;
    int decimalPlaces_ = -1;  // -1: as many as the value has
};

class KitCustomCurrencyEdit : public KitCustomNumberEdit {
    VELTA_UI_CLASS("TcxCustomCurrencyEdit")
public:
    explicit KitCustomCurrencyEdit(Component* owner, std::string name = {});
};
VELTA_UI_KIT_KIND(KitCurrencyEdit, KitCustomCurrencyEdit, "TcxCurrencyEdit")

class KitCustomSpinEdit : public KitCustomNumberEdit {
    VELTA_UI_CLASS("TcxCustomSpinEdit")
public:
    using KitCustomNumberEdit::KitCustomNumberEdit;
    double MinValue() const { return minValue_; }
    void SetMinValue(double v) { minValue_ = v; }
    double MaxValue() const { return maxValue_; }
    void SetMaxValue(double v) { maxValue_ = v; }
    double Increment() const { return increment_; }
    void SetIncrement(double v) { increment_ = v; }
    void KeyDown(Word& key, ShiftState shift) override;

private:
    double minValue_ = 0, maxValue_ = 0, increment_ = 1;
};
VELTA_UI_KIT_KIND(KitSpinEdit, KitCustomSpinEdit, "TcxSpinEdit")

class KitCustomCalcEdit : public KitCustomNumberEdit {
    VELTA_UI_CLASS("TcxCustomCalcEdit")
public:
    using KitCustomNumberEdit::KitCustomNumberEdit;
};
VELTA_UI_KIT_KIND(KitCalcEdit, KitCustomCalcEdit, "TcxCalcEdit")

// TcxCustomMemo: several lines.
class KitCustomMemo : public KitCustomTextEdit {
    VELTA_UI_CLASS("TcxCustomMemo")
public:
    using KitCustomTextEdit::KitCustomTextEdit;
    std::vector<std::string> Lines() const;
    void SetLines(const std::vector<std::string>& lines);
    bool WantsKey(Word key) const override { return key == VK_RETURN; }
    void DefaultKeyPress(KeyChar key) override;
};
VELTA_UI_KIT_KIND(KitMemo, KitCustomMemo, "TcxMemo")

// TcxCustomCheckBox: checked when the value equals ValueChecked.
class KitCustomCheckBox : public KitCustomEdit {
    VELTA_UI_CLASS("TcxCustomCheckBox")
public:
    explicit KitCustomCheckBox(Component* owner, std::string name = {});
    using Control::Caption;
    using Control::SetCaption;
    bool Checked() const;
    void SetChecked(bool v);
    const rtl::Variant& ValueChecked() const { return valueChecked_; }
    void SetValueChecked(rtl::Variant v) { valueChecked_ = std::move(v); }
    const rtl::Variant& ValueUnchecked() const { return valueUnchecked_; }
    void SetValueUnchecked(rtl::Variant v) { valueUnchecked_ = std::move(v); }
    // The person's click.
    void Toggle();
    void MouseClick() override { Toggle(); }
    void DefaultKeyPress(KeyChar key) override;

private:
    rtl::Variant valueChecked_ = true;
    rtl::Variant valueUnchecked_ = false;
};
VELTA_UI_KIT_KIND(KitCheckBox, KitCustomCheckBox, "TcxCheckBox")

struct KitRadioItem {
    std::string Caption;
    rtl::Variant Value;
};

// TcxCustomRadioGroup: choices with a value each; the value of the chosen
// item is the EditValue.
class KitCustomRadioGroup : public KitCustomEdit {
    VELTA_UI_CLASS("TcxCustomRadioGroup")
public:
    explicit KitCustomRadioGroup(Component* owner, std::string name = {});
    using Control::Caption;
    using Control::SetCaption;
    std::vector<KitRadioItem>& Items() { return items_; }
    const std::vector<KitRadioItem>& Items() const { return items_; }
    int ItemIndex() const;
    void SetItemIndex(int index);
    void ClickItem(int index);

private:
    std::vector<KitRadioItem> items_;
};
VELTA_UI_KIT_KIND(KitRadioGroup, KitCustomRadioGroup, "TcxRadioGroup")

// TcxCustomComboBox: a text with a list of items.
class KitCustomComboBox : public KitCustomMaskEdit {
    VELTA_UI_CLASS("TcxCustomComboBox")
public:
    using KitCustomMaskEdit::KitCustomMaskEdit;
    StringItems& Items() { return items_; }
    const StringItems& Items() const { return items_; }
    int ItemIndex() const { return items_.IndexOf(Text()); }
    void SetItemIndex(int index);
    bool DropDownListStyle() const { return listOnly_; }
    void SetDropDownListStyle(bool v) { listOnly_ = v; }
    // The person picks an item.
    void Select(int index);
    void Select(const std::string& itemText);
    void DefaultKeyPress(KeyChar key) override;

private:
    StringItems items_;
    bool listOnly_ = false;
};
VELTA_UI_KIT_KIND(KitComboBox, KitCustomComboBox, "TcxComboBox")

// TcxCustomLookupComboBox: the value is a key of the list dataset
// (KeyFieldNames); the text is its ListFieldNames column.
class KitCustomLookupComboBox : public KitCustomEdit {
    VELTA_UI_CLASS("TcxCustomLookupComboBox")
public:
    using KitCustomEdit::KitCustomEdit;
    db::DataSource* ListSource() const { return listSource_; }
    void SetListSource(db::DataSource* v) { listSource_ = v; }
    const std::string& KeyFieldNames() const { return keyFieldNames_; }
    void SetKeyFieldNames(std::string v) { keyFieldNames_ = std::move(v); }
    const std::string& ListFieldNames() const { return listFieldNames_; }
    void SetListFieldNames(std::string v) { listFieldNames_ = std::move(v); }
    std::string DisplayValueText() const override;
    using Control::Text;
    // The person picks the list row whose key is `key`, or whose list text is
    // `text`; raises when the list has no such row.
    void SelectKey(const rtl::Variant& key);
    void SelectText(const std::string& text);

private:
    db::DataSource* listSource_ = nullptr;
    std::string keyFieldNames_;
    std::string listFieldNames_;
};
VELTA_UI_KIT_KIND(KitLookupComboBox, KitCustomLookupComboBox, "TcxLookupComboBox")

class KitCustomLabel : public KitCustomEdit {
    VELTA_UI_CLASS("TcxCustomLabel")
public:
    explicit KitCustomLabel(Component* owner, std::string name = {});
    using Control::Caption;
    void SetCaption(std::string caption);
    rtl::Variant EditValue() const override { return Caption(); }
    void SetEditValue(const rtl::Variant& value) override;
};
VELTA_UI_KIT_KIND(KitLabel, KitCustomLabel, "TcxLabel")

// TcxButton: a button of the kit (a descendant of the standard button).
VELTA_UI_KIT_KIND(KitButton, Button, "TcxButton")

}  // namespace velta::ui
