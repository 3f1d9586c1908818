#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/dataset/DataSource.h"
#include "platform/ui/Editors.h"
#include "platform/ui/KitEditors.h"
#include "platform/ui/StdCtrls.h"

namespace velta::ui {

// What a data-aware control does with its field.
class FieldBinding {
public:
    virtual ~FieldBinding() = default;
    // Show the field's value (null field: the dataset is closed or lacks it).
    virtual void LoadFromField(db::Field* field) = 0;
    // Write the value the person entered into the field.
    virtual void SaveToField(db::Field& field) = 0;
    // The control itself is read-only.
    virtual bool ControlReadOnly() const { return false; }
    // A mark of the control's own state that its load shows besides the
    // field (its own changes, its focus): while the mark and the field stay
    // as at the last load, loading again shows nothing new. Zero: what it
    // shows depends on more (it is loaded again every time).
    virtual std::uint64_t ShownMark() const { return 0; }
    // Every move of the mark is told to the link (FieldDataLink::
    // ControlMoved) while this holds; otherwise the mark is read again at
    // every look.
    virtual bool ShownMarkTold() const { return true; }
    // The caption the person reads for the field, for messages.
    virtual std::string FieldCaption() const { return {}; }
};

// The link of a data-aware control to one field of the current record: it
// shows the field when the record or dataset changes, puts the dataset into
// edit state when the person starts typing (refused when the dataset or the
// field cannot be modified), and writes the entered value into the field on
// exit or before the record is posted.
class FieldDataLink : public db::DataLink {
public:
    explicit FieldDataLink(FieldBinding& binding) : binding_(binding) {}

    const std::string& FieldName() const { return fieldName_; }
    void SetFieldName(std::string name);
    void SetSource(db::DataSource* source);
    db::Field* Field() const;
    // The field can be written through this control now.
    bool CanModify() const;
    // Puts the dataset into edit state (with AutoEdit); true when the control
    // may change the value.
    bool Edit();
    bool Modified() const { return modified_; }
    void SetModified() { modified_ = true; }
    // The control's mark (FieldBinding::ShownMark) may have moved.
    void ControlMoved() { markMoved_ = true; }
    // Shows the field again and forgets the pending change.
    void Reset();
    // Writes a pending change into the field. A number with more whole
    // digits than the field's column holds is refused (EConvertError naming
    // the field): the field keeps its value and the control shows it again.
    void UpdateRecord();

    void ActiveChanged() override {
        Forget();
        Reset();
    }
    void RecordChanged(db::Field* field) override;
    void RecordKept(const db::KeptValues& kept) override;
    void UpdateData() override { UpdateRecord(); }
    void LayoutChanged() override { Reset(); }
    const std::string* ListenedField() const override { return &fieldName_; }

private:
    // The field is looked up again at its next use.
    void Forget() const { foundIn_ = nullptr; }

    // The control shows what loading it now would show: neither the field
    // (its value, its format) nor the control moved since its last load. A
    // record-wide change (an edit begun or cancelled, a post, a scroll) then
    // leaves it as it is. With `kept`, a data field's value it does not say
    // changed is taken as the one last heard, not compared.
    bool ShowsField(const db::KeptValues* kept = nullptr) const;
    void RememberLoad(db::Field* field);

    FieldBinding& binding_;
    std::string fieldName_;
    bool modified_ = false;
    bool writing_ = false;
    // What the last load showed (valid: a load was remembered).
    struct Loaded {
        bool valid = false;
        const db::Field* field = nullptr;
        // Of the field, as at the load: they stay while the field list does.
        const db::Dataset* dataset = nullptr;
        std::uint64_t fieldList = 0;
        int index = -1;
        bool dataKind = false;
        rtl::Variant value;
        std::string displayFormat;
        // The source's count of display formats set when the format was
        // last found the one shown.
        std::uint64_t formatSerial = 0;
        std::uint64_t mark = 0;
        // The field changed while the control was writing it: the value
        // remembered may not be the one last heard.
        bool valueUnheard = false;
    };
    mutable Loaded loaded_;
    // The control's mark may differ from the one its last load showed: it
    // moved since it was last found equal (a clean control is not read).
    mutable bool markMoved_ = true;
    // The field found by name, kept while the source holds the same dataset
    // and the dataset the same field list (a refresh of the record would
    // otherwise look it up again for every control).
    mutable db::Field* found_ = nullptr;
    mutable const db::Dataset* foundIn_ = nullptr;
    mutable std::uint64_t foundSourceSerial_ = 0;
    mutable std::uint64_t foundListSerial_ = 0;
};

// Makes a control kind data-aware: DataSource and DataField, the dataset put
// into edit state before the person changes the value, the value written on
// exit.
template <class Base>
class DataAware : public Base, protected FieldBinding {
public:
    explicit DataAware(Component* owner, std::string name = {})
        : Base(owner, std::move(name)), link_(*this) {}

    db::DataSource* DataSource() const { return link_.GetDataSource(); }
    void SetDataSource(db::DataSource* source) { link_.SetSource(source); }
    const std::string& DataField() const { return link_.FieldName(); }
    void SetDataField(std::string name) { link_.SetFieldName(std::move(name)); }
    db::Field* Field() const { return link_.Field(); }
    FieldDataLink& DataLink() { return link_; }

protected:
    bool BeginUserEdit() override {
        if (!link_.Edit())
            return false;
        link_.SetModified();
        return true;
    }
    std::uint64_t ShownMark() const override { return this->ChangeCount() + 1; }
    void ShownStateMoved() override {
        Base::ShownStateMoved();
        link_.ControlMoved();
    }
    std::string FieldCaption() const override { return CaptionOfField(*this); }
    FieldDataLink link_;
};

// A focusable data-aware control: the entered value reaches the field when
// the focus leaves (an error keeps the focus).
template <class Base>
class DataAwareInput : public DataAware<Base> {
public:
    using DataAware<Base>::DataAware;

protected:
    bool DoExit() override {
        try {
            this->link_.UpdateRecord();
        } catch (...) {
            // A refused value: the field's shows again, selected, so that
            // typing replaces it.
            if constexpr (requires { this->SelectAll(); })
                this->SelectAll();
            throw;
        }
        return Base::DoExit();
    }
    void DoEnter() override {
        if (!this->link_.Modified())
            this->LoadFromField(this->link_.Field());
        Base::DoEnter();
    }
};

// ---- the standard data-aware controls -------------------------------------

class DBEdit : public DataAwareInput<CustomMaskEdit> {
    VELTA_UI_CLASS("TDBEdit")
public:
    using DataAwareInput::DataAwareInput;
    void KeyPress(KeyChar& key) override;

protected:
    void LoadFromField(db::Field* field) override;
    void SaveToField(db::Field& field) override;
    bool ControlReadOnly() const override { return ReadOnly(); }
    // Its load also clears the edit's own modified flag, and shows the field's
    // text while it has the focus and may write the field.
    std::uint64_t ShownMark() const override {
        if (Modified())
            return 0;
        return DataAwareInput::ShownMark() << 1 | (Focused() && link_.CanModify() ? 1 : 0);
    }
    // Whether the field may be written moves unheard: read while focused.
    bool ShownMarkTold() const override { return !Focused(); }
};

class DBMemo : public DataAwareInput<CustomMemo> {
    VELTA_UI_CLASS("TDBMemo")
public:
    using DataAwareInput::DataAwareInput;

protected:
    void LoadFromField(db::Field* field) override;
    void SaveToField(db::Field& field) override;
    bool ControlReadOnly() const override { return ReadOnly(); }
};

// Checked when the field reads ValueChecked (letter case ignored; a Boolean
// field by its value).
class DBCheckBox : public DataAwareInput<CustomCheckBox> {
    VELTA_UI_CLASS("TDBCheckBox")
public:
    using DataAwareInput::DataAwareInput;
    const std::string& ValueChecked() const { return valueChecked_; }
    void SetValueChecked(std::string v) {
        valueChecked_ = std::move(v);
        link_.Reset();
    }
    const std::string& ValueUnchecked() const { return valueUnchecked_; }
    void SetValueUnchecked(std::string v) {
        valueUnchecked_ = std::move(v);
        link_.Reset();
    }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v) { readOnly_ = v; }

protected:
    void StateChanged() override;
    void LoadFromField(db::Field* field) override;
    void SaveToField(db::Field& field) override;
    bool ControlReadOnly() const override { return readOnly_; }

private:
    std::string valueChecked_ = "True";
    std::string valueUnchecked_ = "False";
    bool readOnly_ = false;
    bool loading_ = false;
};

// The field's text; a drop-down list shows the item of that text, also when
// the items are filled after the field is bound.
class DBComboBox : public DataAwareInput<CustomComboBox> {
    VELTA_UI_CLASS("TDBComboBox")
public:
    explicit DBComboBox(Component* owner, std::string name = {});
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v) { readOnly_ = v; }

protected:
    void UserChanged() override { link_.UpdateRecord(); }
    void LoadFromField(db::Field* field) override;
    void SaveToField(db::Field& field) override;
    bool ControlReadOnly() const override { return readOnly_; }

private:
    bool readOnly_ = false;
};

// The choice whose entry of Values (or, without values, of Items) equals the
// field's text.
class DBRadioGroup : public DataAwareInput<CustomRadioGroup> {
    VELTA_UI_CLASS("TDBRadioGroup")
public:
    explicit DBRadioGroup(Component* owner, std::string name = {});
    StringItems& Values() { return values_; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v) { readOnly_ = v; }

protected:
    void ItemIndexChanged() override;
    void LoadFromField(db::Field* field) override;
    void SaveToField(db::Field& field) override;
    bool ControlReadOnly() const override { return readOnly_; }

private:
    StringItems values_;
    bool readOnly_ = false;
    bool loading_ = false;
};

// The field's display text as a caption.
class DBText : public DataAware<CustomLabel> {
    VELTA_UI_CLASS("TDBText")
public:
    using Control::Caption;
    using DataAware::DataAware;

protected:
    void LoadFromField(db::Field* field) override;
    void SaveToField(db::Field&) override {}
    bool ControlReadOnly() const override { return true; }
};

class DBDateEdit : public DataAwareInput<CustomDateEdit> {
    VELTA_UI_CLASS("TDBDateEdit")
public:
    using DataAwareInput::DataAwareInput;

protected:
    void LoadFromField(db::Field* field) override;
    void SaveToField(db::Field& field) override;
    bool ControlReadOnly() const override { return ReadOnly(); }
};

// TDBLookupComboBox: the field holds a key of the list dataset; the person
// picks a row by its list text.
class DBLookupComboBox : public DataAwareInput<WinControl> {
    VELTA_UI_CLASS("TDBLookupComboBox")
public:
    explicit DBLookupComboBox(Component* owner, std::string name = {});
    using Control::Color;
    using Control::Font;
    using Control::SetColor;
    using Control::SetFont;
    using Control::Text;

    db::DataSource* ListSource() const { return listSource_; }
    void SetListSource(db::DataSource* v) {
        listSource_ = v;
        listLink_.SetDataSource(v);
        link_.Reset();
    }
    const std::string& KeyField() const { return keyField_; }
    void SetKeyField(std::string v) {
        keyField_ = std::move(v);
        link_.Reset();
    }
    const std::string& ListField() const { return listField_; }
    void SetListField(std::string v) {
        listField_ = std::move(v);
        link_.Reset();
    }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v) { readOnly_ = v; }
    const rtl::Variant& KeyValue() const { return keyValue_; }
    void SetKeyValue(const rtl::Variant& key);
    // The person picks the row whose list text is `text`: the key of a
    // combo bound to a field goes to the field (the dataset put into edit
    // state); an unbound one keeps it as its own value. OnCloseUp sees the
    // new key.
    void SelectText(const std::string& text);

    NotifyEvent OnCloseUp;

protected:
    // Bound to a field of a data source (else a filter of its own).
    bool Bound() const;
    void LoadFromField(db::Field* field) override;
    void SaveToField(db::Field& field) override;
    bool ControlReadOnly() const override { return readOnly_; }
    // Its text is the list's: loaded again every time.
    std::uint64_t ShownMark() const override { return 0; }

private:
    // The list's rows came or changed (the list opened after the field was
    // bound): the text of the key is looked up again.
    class ListLink : public db::DataLink {
    public:
        explicit ListLink(DBLookupComboBox& owner) : owner_(owner) {}
        void ActiveChanged() override { owner_.SetKeyValue(rtl::Variant(owner_.keyValue_)); }
        void DataSetChanged() override { ActiveChanged(); }
        void DataSetScrolled(int) override {}

    private:
        DBLookupComboBox& owner_;
    };

    db::DataSource* listSource_ = nullptr;
    ListLink listLink_{*this};
    std::string keyField_;
    std::string listField_;
    rtl::Variant keyValue_ = rtl::Variant::Null();
    bool readOnly_ = false;
};

// TDBNavigator: buttons that move through, insert, delete, edit, post and
// cancel the records of its data source's dataset.
enum class NavigateButton {
    nbFirst,
    nbPrior,
    nbNext,
    nbLast,
    nbInsert,
    nbDelete,
    nbEdit,
    nbPost,
    nbCancel,
    nbRefresh
};
using NavigateButtons = unsigned;  // bit (1 << button)
constexpr NavigateButtons NavigateBit(NavigateButton b) {
    return 1u << static_cast<unsigned>(b);
}

class DBNavigator : public WinControl {
    VELTA_UI_CLASS("TDBNavigator")
public:
    explicit DBNavigator(Component* owner, std::string name = {});
    db::DataSource* DataSource() const { return link_.GetDataSource(); }
    void SetDataSource(db::DataSource* source) { link_.SetDataSource(source); }
    NavigateButtons VisibleButtons() const { return visible_; }
    void SetVisibleButtons(NavigateButtons v) { visible_ = v; }
    // Delete asks "Delete record?" (OK / Cancel) first.
    bool ConfirmDelete() const { return confirmDelete_; }
    void SetConfirmDelete(bool v) { confirmDelete_ = v; }
    // The person clicks a button (it must be visible): the dataset operation,
    // then OnClick. Inserting or deleting in a dataset that cannot be
    // modified raises the dataset's error.
    void BtnClick(NavigateButton button);
    std::function<void(Component* Sender, NavigateButton Button)> OnNavigatorClick;

private:
    class Link : public db::DataLink {};
    Link link_;
    NavigateButtons visible_ = 0x3FF;
    bool confirmDelete_ = true;
};

// ---- the kit's data-aware editors: the field's value is the EditValue -------

template <class Base>
class KitDataAware : public DataAwareInput<Base> {
public:
    using DataAwareInput<Base>::DataAwareInput;

protected:
    void LoadFromField(db::Field* field) override {
        this->SetEditValue(field != nullptr ? field->Value() : rtl::Variant::Null());
    }
    void SaveToField(db::Field& field) override { field.SetValue(this->EditValue()); }
    bool ControlReadOnly() const override { return this->ReadOnly(); }
};

#define VELTA_UI_KIT_DB_KIND(Cls, Base, DelphiName) \
    class Cls : public KitDataAware<Base> {         \
        VELTA_UI_CLASS(DelphiName)                  \
    public:                                         \
        using KitDataAware::KitDataAware;           \
    };

VELTA_UI_KIT_DB_KIND(KitDBTextEdit, KitCustomTextEdit, "TcxDBTextEdit")
VELTA_UI_KIT_DB_KIND(KitDBMaskEdit, KitCustomMaskEdit, "TcxDBMaskEdit")
VELTA_UI_KIT_DB_KIND(KitDBButtonEdit, KitCustomButtonEdit, "TcxDBButtonEdit")
VELTA_UI_KIT_DB_KIND(KitDBDateEdit, KitCustomDateEdit, "TcxDBDateEdit")
VELTA_UI_KIT_DB_KIND(KitDBTimeEdit, KitCustomTimeEdit, "TcxDBTimeEdit")
VELTA_UI_KIT_DB_KIND(KitDBCurrencyEdit, KitCustomCurrencyEdit, "TcxDBCurrencyEdit")
VELTA_UI_KIT_DB_KIND(KitDBSpinEdit, KitCustomSpinEdit, "TcxDBSpinEdit")
VELTA_UI_KIT_DB_KIND(KitDBCalcEdit, KitCustomCalcEdit, "TcxDBCalcEdit")
VELTA_UI_KIT_DB_KIND(KitDBMemo, KitCustomMemo, "TcxDBMemo")
VELTA_UI_KIT_DB_KIND(KitDBCheckBox, KitCustomCheckBox, "TcxDBCheckBox")
VELTA_UI_KIT_DB_KIND(KitDBRadioGroup, KitCustomRadioGroup, "TcxDBRadioGroup")
VELTA_UI_KIT_DB_KIND(KitDBComboBox, KitCustomComboBox, "TcxDBComboBox")
VELTA_UI_KIT_DB_KIND(KitDBLookupComboBox, KitCustomLookupComboBox, "TcxDBLookupComboBox")

// TcxDBLabel: shows the field's display text.
class KitDBLabel : public DataAware<KitCustomLabel> {
    VELTA_UI_CLASS("TcxDBLabel")
public:
    using DataAware::DataAware;

protected:
    void LoadFromField(db::Field* field) override {
        SetCaption(field != nullptr ? field->DisplayText() : std::string());
    }
    void SaveToField(db::Field&) override {}
    bool ControlReadOnly() const override { return true; }
};

}  // namespace velta::ui
