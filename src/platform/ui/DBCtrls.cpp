/*
 * Carries values between dataset fields and the controls that show them. FieldDataLink does the
 * shared work: it finds the field by name, has the control load it, remembers what was loaded so
 * that an unchanged field is not loaded again, and writes a pending change back. The controls
 * supply the two conversions, LoadFromField and SaveToField. A person's change passes through Edit
 * and SetModified, then UpdateRecord, which runs on exit, before a post, or at once for choices
 * such as a check box. The navigator stands apart and turns its buttons into dataset calls.
 */
#include "platform/ui/DBCtrls.h"

#include <cmath>
#include <cstdint>

#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/NameKey.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

namespace velta::ui {

// ---- FieldDataLink ---------------------------------------------------------

void FieldDataLink::SetFieldName(std::string name) {
    fieldName_ = std::move(name);
    // Field() checks its cached result against the dataset and the serials, not the name, so the
    // old field must be dropped before Reset looks it up.
    Forget();
    ListenedFieldChanged();
    Reset();
}

void FieldDataLink::SetSource(db::DataSource* source) {
    SetDataSource(source);
    Reset();
}

db::Field* FieldDataLink::Field() const {
    if (!Active() || fieldName_.empty())
        return nullptr;
    const db::DataSource& source = *GetDataSource();
    const db::Dataset& dataset = *source.DataSet();
    // The address alone would not tell a new dataset from a former one at the same place, hence
    // the source's serial. A name that was not found is cached as null too, until the field list
    // changes.
    if (foundIn_ != &dataset || foundSourceSerial_ != source.DataSetSerial() ||
        foundListSerial_ != dataset.FieldListSerial()) {
        found_ = dataset.FindField(fieldName_);
        foundIn_ = &dataset;
        foundSourceSerial_ = source.DataSetSerial();
        foundListSerial_ = dataset.FieldListSerial();
    }
    return found_;
}

bool FieldDataLink::CanModify() const {
    db::Field* field = Field();
    return field != nullptr && !field->ReadOnly() && !field->Calculated() && !field->Lookup() &&
           field->DataSet().CanModify() && !binding_.ControlReadOnly();
}

bool FieldDataLink::Edit() {
    if (!CanModify())
        return false;
    if (!Editing()) {
        // Without AutoEdit the control can change the value only once something else has put the
        // dataset into edit state.
        if (!GetDataSource()->AutoEdit())
            return false;
        GetDataSource()->Edit();
    }
    // Asked again rather than assumed: the source's Edit may have left the dataset out of edit
    // state.
    return Editing();
}

void FieldDataLink::Reset() {
    // While SaveToField runs, the field's change notice leads back here. Loading then would
    // overwrite the control in the middle of its write, so only the fact that the value moved is
    // noted.
    if (writing_) {
        loaded_.valueUnheard = true;
        return;
    }
    modified_ = false;
    db::Field* field = Field();
    // Cleared before the load, so that a load that throws leaves no outdated memory for ShowsField
    // to trust.
    loaded_.valid = false;
    binding_.LoadFromField(field);
    RememberLoad(field);
}

void FieldDataLink::RememberLoad(db::Field* field) {
    loaded_.mark = binding_.ShownMark();
    // A mark of 0 is never remembered, which makes ShowsField answer false and the control load at
    // each notice.
    loaded_.valid = loaded_.mark != 0;
    // For a control that does not tell its moves this stays true, and ShowsField reads the mark
    // anew each time.
    markMoved_ = !binding_.ShownMarkTold();
    loaded_.valueUnheard = false;
    if (!loaded_.valid)
        return;
    loaded_.field = field;
    if (field != nullptr) {
        loaded_.dataset = &field->DataSet();
        loaded_.fieldList = field->DataSet().FieldListSerial();
        loaded_.index = field->Index();
        loaded_.dataKind = field->Kind() == db::FieldKind::Data;
        loaded_.value = field->Value();
        loaded_.displayFormat = field->DisplayFormat();
        loaded_.formatSerial = GetDataSource()->FormatSerial();
    }
}

bool FieldDataLink::ShowsField(const db::KeptValues* kept) const {
    // A pending change differs from the field by intent, so a notice that reaches Reset replaces
    // it with the field's value.
    if (!loaded_.valid || modified_ || writing_)
        return false;
    db::Field* field = Field();
    if (field != loaded_.field)
        return false;
    if (markMoved_) {
        if (binding_.ShownMark() != loaded_.mark)
            return false;
        markMoved_ = !binding_.ShownMarkTold();
    }
    // Null now and null at the last load: the control already shows its blank state.
    if (field == nullptr)
        return true;
    // The field itself is read only when something of it may have moved:
    // its place and kind stay with its dataset's field list, and a display
    // format set on any field of the source's dataset moves the source's
    // count. The dataset is the source's as it is now (the field was found
    // there), never the one remembered: that one may be gone.
    const db::Dataset* dataset = GetDataSource()->DataSet();
    if (dataset != loaded_.dataset || dataset->FieldListSerial() != loaded_.fieldList)
        return false;
    if (const std::uint64_t formats = GetDataSource()->FormatSerial();
        formats != loaded_.formatSerial) {
        if (field->DisplayFormat() != loaded_.displayFormat)
            return false;
        // The count moved for another field's format. Keeping the new count spares this comparison
        // until the next move.
        loaded_.formatSerial = formats;
    }
    // Calculated and looked-up values may be worked out again unheard.
    const bool valueKept = kept != nullptr && !loaded_.valueUnheard && loaded_.dataKind &&
                           !kept->ChangedAt(*dataset, loaded_.index);
    // A value reported as changed may still equal the one shown, so the comparison has the last
    // word.
    return valueKept || field->ValueIs(loaded_.value);
}

// A null field stands for the whole record. A given one must match by name and then be the very
// field this link found.
void FieldDataLink::RecordChanged(db::Field* field) {
    // A change of another column (told to every control of the record)
    // is passed over by its name, before the field look-up.
    if (field != nullptr && !db::NameEqual{}(field->FieldName(), fieldName_))
        return;
    // A write that leaves the value the control shows (the same value again)
    // leaves the control as it is too.
    if ((field == nullptr || field == Field()) && !ShowsField())
        Reset();
}

void FieldDataLink::RecordKept(const db::KeptValues& kept) {
    if (!ShowsField(&kept))
        Reset();
}

void FieldDataLink::UpdateRecord() {
    if (!modified_)
        return;
    db::Field* field = Field();
    // The change stays pending when the field is gone for now, as modified_ is not cleared.
    if (field == nullptr)
        return;
    writing_ = true;
    // Kept for the digits check below, which can judge the number only after the field has
    // converted the text.
    const rtl::Variant before = field->Value();
    try {
        binding_.SaveToField(*field);
    } catch (...) {
        // modified_ stays true here, so the entry is still pending and the next exit or post tries
        // it again.
        writing_ = false;
        throw;
    }
    writing_ = false;
    modified_ = false;
    // With 3 digits the limit is 1000: 999.99 passes, while 1000 and -1000 are refused. Digits of
    // 0 sets no limit.
    if (field->Digits() > 0 && !field->IsNull() &&
        std::abs(field->AsFloat()) >= std::pow(10.0, field->Digits())) {
        // Taken before the old value returns, since the message quotes the refused one.
        const std::string typed = field->AsString();
        field->SetValue(before);
        Reset();
        std::string caption = binding_.FieldCaption();
        if (caption.empty())
            caption = field->DisplayLabel();
        throw rtl::EConvertError("O valor " + typed + " é grande demais para \"" + caption +
                                 "\": cabem " + std::to_string(field->Digits()) +
                                 " dígitos antes da vírgula");
    }
}

// ---- edits -----------------------------------------------------------------

void DBEdit::KeyPress(KeyChar& key) {
    DataAwareInput::KeyPress(key);
    // The base class has seen the key first; if it sets the key to 0, Esc does nothing here.
    if (key == VK_ESCAPE) {  // Esc puts the field's value back
        // Reset also clears the pending mark, so leaving the edit afterwards writes nothing.
        link_.Reset();
        SelectAll();
        key = 0;
    }
}

void DBEdit::LoadFromField(db::Field* field) {
    if (field == nullptr)
        SetText({});
    else
        SetText(Focused() && link_.CanModify() ? field->AsString() : field->DisplayText());
    // ShownMark answers 0 while the edit is modified, so without this the edit would be loaded
    // again at each notice.
    SetModified(false);
}

void DBEdit::SaveToField(db::Field& field) {
    field.SetAsString(Text());
}

void DBMemo::LoadFromField(db::Field* field) {
    SetText(field != nullptr ? field->AsString() : std::string());
    SetModified(false);
}

void DBMemo::SaveToField(db::Field& field) {
    field.SetAsString(Text());
}

void DBDateEdit::LoadFromField(db::Field* field) {
    // Date 0 means no date in both directions: a null field loads as 0, and 0 is saved as null.
    SetDate(field != nullptr && !field->IsNull() ? field->AsDateTime() : 0);
}

void DBDateEdit::SaveToField(db::Field& field) {
    const rtl::TDateTime date = Date();
    if (date == 0)
        field.Clear();
    else
        field.SetAsDateTime(date);
}

// ---- check box, combo box, radio group -------------------------------------

void DBCheckBox::StateChanged() {
    // A click is written at once, not on exit. UpdateRecord does nothing unless BeginUserEdit
    // marked a change, so a state set by code does not reach the field.
    if (!loading_)
        link_.UpdateRecord();
}

void DBCheckBox::LoadFromField(db::Field* field) {
    bool checked = false;
    if (field != nullptr && !field->IsNull()) {
        if (field->DataType() == db::FieldType::Boolean)
            checked = field->AsBoolean();
        else
            checked = rtl::SameText(field->AsString(), valueChecked_);
    }
    loading_ = true;
    // The handler is taken away during SetChecked, so that showing a record does not run the
    // form's click code.
    auto handler = std::move(OnClick);
    OnClick = nullptr;
    SetChecked(checked);
    OnClick = std::move(handler);
    loading_ = false;
}

void DBCheckBox::SaveToField(db::Field& field) {
    if (field.DataType() == db::FieldType::Boolean)
        field.SetAsBoolean(Checked());
    else
        field.SetAsString(Checked() ? valueChecked_ : valueUnchecked_);
}

DBComboBox::DBComboBox(Component* owner, std::string name)
    : DataAwareInput(owner, std::move(name)) {
    // The handler already on the items is captured before it is replaced and still runs first. The
    // field is then shown again, because its text may only now be among the items, but not over a
    // choice still pending.
    Items().OnChange = [this, clamp = Items().OnChange] {
        if (clamp)
            clamp();
        if (!link_.Modified())
            link_.Reset();
    };
}

void DBComboBox::LoadFromField(db::Field* field) {
    SetText(field != nullptr ? field->AsString() : std::string());
}

void DBComboBox::SaveToField(db::Field& field) {
    field.SetAsString(Text());
}

DBRadioGroup::DBRadioGroup(Component* owner, std::string name)
    : DataAwareInput(owner, std::move(name)) {
    values_.OnChange = [this] { link_.Reset(); };
    Items().OnChange = [this, clamp = Items().OnChange] {
        if (clamp)
            clamp();
        link_.Reset();
    };
}

void DBRadioGroup::ItemIndexChanged() {
    if (!loading_)
        link_.UpdateRecord();
}

void DBRadioGroup::LoadFromField(db::Field* field) {
    int index = -1;
    if (field != nullptr) {
        const std::string text = field->AsString();
        // With Values "M" and "F", a field reading "F" selects index 1, whatever caption Items has
        // there.
        index = values_.Count() > 0 ? values_.IndexOf(text) : Items().IndexOf(text);
    }
    loading_ = true;
    auto handler = std::move(OnClick);
    OnClick = nullptr;
    SetItemIndex(index);
    OnClick = std::move(handler);
    loading_ = false;
}

void DBRadioGroup::SaveToField(db::Field& field) {
    const int index = ItemIndex();
    // No choice is saved as null, not as an empty text.
    if (index < 0) {
        field.Clear();
        return;
    }
    // Items past the end of Values save their own caption: with 2 values and 3 items, index 2
    // writes Items()[2].
    field.SetAsString(index < values_.Count() ? values_[index] : Items()[index]);
}

void DBText::LoadFromField(db::Field* field) {
    SetCaption(field != nullptr ? field->DisplayText() : std::string());
}

// ---- lookup combo box ------------------------------------------------------

DBLookupComboBox::DBLookupComboBox(Component* owner, std::string name)
    : DataAwareInput(owner, std::move(name)) {
    SetTabStop(true);
    SetColor(clWindow);
    SetDefaultSize(145, 21);
}

void DBLookupComboBox::SetKeyValue(const rtl::Variant& key) {
    // Empty becomes Null, so the test below and SaveToField deal with one form of "no key". The
    // key is kept even when the list is closed; ListLink calls this again when the list opens, and
    // the text appears then.
    keyValue_ = key.IsEmpty() ? rtl::Variant::Null() : key;
    db::Dataset* list = listSource_ != nullptr ? listSource_->DataSet() : nullptr;
    std::string text;
    // The list's fields may be named after its source: no text until all three are set.
    if (!keyValue_.IsNull() && list != nullptr && list->Active() && !keyField_.empty() &&
        !listField_.empty())
        text = rtl::VarToStr(list->Lookup(keyField_, {keyValue_}, listField_));
    SetTextValue(std::move(text));
}

void DBLookupComboBox::SelectText(const std::string& text) {
    db::Dataset* list = listSource_ != nullptr ? listSource_->DataSet() : nullptr;
    // Locate also moves the list to the row found, which is why the key can be read from its
    // current record below.
    if (list == nullptr || !list->Active() || !list->Locate(listField_, text))
        throw EInvalidOperation("The list of " + Name() + " has no row '" + text + "'");
    if (!Bound()) {
        // A filter of its own: the choice is the control's value.
        if (!readOnly_)
            SetKeyValue(list->FieldByName(keyField_).Value());
    } else if (BeginUserEdit()) {
        SetKeyValue(list->FieldByName(keyField_).Value());
        // The key goes to the field now, so OnCloseUp finds it there already.
        link_.UpdateRecord();
    }
    // Runs even when the edit was refused or the control is read-only; KeyValue is then the former
    // one.
    if (OnCloseUp)
        OnCloseUp(this);
}

bool DBLookupComboBox::Bound() const {
    // Judged by what is set, not by whether the field is found: a bound combo whose dataset is
    // closed shows no key instead of keeping its last one.
    return DataSource() != nullptr && !DataField().empty();
}

void DBLookupComboBox::LoadFromField(db::Field* field) {
    // Without a field to show, the key is the one chosen or set by code.
    if (!Bound())
        SetKeyValue(rtl::Variant(keyValue_));
    else
        SetKeyValue(field != nullptr ? field->Value() : rtl::Variant::Null());
}

void DBLookupComboBox::SaveToField(db::Field& field) {
    field.SetValue(keyValue_);
}

// ---- navigator -------------------------------------------------------------

DBNavigator::DBNavigator(Component* owner, std::string name) : WinControl(owner, std::move(name)) {
    SetDefaultSize(240, 25);
}

void DBNavigator::BtnClick(NavigateButton button) {
    // Bits follow the enum's order: nbDelete is 5, so its bit is 32. The default mask 0x3FF covers
    // bits 0 to 9, the ten buttons.
    if ((visible_ & NavigateBit(button)) == 0)
        throw EInvalidOperation("The button is not shown on " + Name());
    db::Dataset* ds = link_.DataSet();
    if (ds != nullptr && ds->Active()) {
        switch (button) {
            case NavigateButton::nbFirst:
                ds->First();
                break;
            case NavigateButton::nbPrior:
                ds->Prior();
                break;
            case NavigateButton::nbNext:
                ds->Next();
                break;
            case NavigateButton::nbLast:
                ds->Last();
                break;
            case NavigateButton::nbInsert:
                ds->Insert();
                break;
            case NavigateButton::nbDelete:
                // The button is disabled on an empty dataset.
                if (ds->IsEmpty())
                    break;
                // The dialog opens only with confirmDelete_ on; otherwise the record goes without
                // a question.
                if (!confirmDelete_ ||
                    MessageDlg("Delete record?", MsgDlgType::mtConfirmation, mbOKCancel) == mrOk)
                    ds->Delete();
                break;
            case NavigateButton::nbEdit:
                ds->Edit();
                break;
            case NavigateButton::nbPost:
                ds->Post();
                break;
            case NavigateButton::nbCancel:
                ds->Cancel();
                break;
            case NavigateButton::nbRefresh:
                ds->Close();
                ds->Open();
                break;
        }
    }
    // Also told when no dataset is open or the deletion was declined, but not when the dataset
    // call throws.
    if (OnNavigatorClick)
        OnNavigatorClick(this, button);
}

}  // namespace velta::ui
