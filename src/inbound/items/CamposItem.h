#pragma once

// The small reads and writes the item form's units share: a value that may
// be Null, a field written when the dataset has it, an edit's number or text
// (0 or "" when empty).

#include <string>

#include "platform/db/dataset/Dataset.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/DBCtrls.h"

namespace inbound_items {

inline double Numero(const velta::rtl::Variant& v) {
    return v.IsNullOrEmpty() ? 0 : v.AsFloat();
}

// A dataset's field as a number; 0 when it is absent, Null or empty.
inline double NumeroCampo(const velta::db::Dataset& d, const char* campo) {
    const velta::db::Field* f = d.FindField(campo);
    return f == nullptr || f->IsNull() || f->AsString().empty() ? 0 : f->AsFloat();
}

inline void Escreve(velta::db::Dataset& d, const char* campo, const velta::rtl::Variant& valor) {
    if (velta::db::Field* f = d.FindField(campo))
        f->SetValue(valor);
}

// An amount into its Float column.
inline void Escreve(velta::db::Dataset& d, const char* campo, velta::rtl::Currency valor) {
    Escreve(d, campo, velta::rtl::Variant(valor.ToDouble()));
}

// Writes the value only when it differs from what the field holds: a write
// that changes nothing would still be told to every control of the record.
inline void Atualiza(velta::db::Dataset& d, const char* campo, const velta::rtl::Variant& valor) {
    velta::db::Field* f = d.FindField(campo);
    if (f == nullptr)
        return;
    if (f->Value() == valor)
        return;
    f->SetValue(valor);
}

inline void Atualiza(velta::db::Dataset& d, const char* campo, velta::rtl::Currency valor) {
    Atualiza(d, campo, velta::rtl::Variant(valor.ToDouble()));
}

// An edit's number: a quantity or a rate (an amount is DinheiroEdit's).
inline double NumeroEdit(const velta::ui::DBEdit& e) {
    velta::db::Field* f = e.Field();
    return (f == nullptr || f->IsNull()) ? 0 : f->AsFloat();
}

// An edit's amount; 0 when it is empty.
inline velta::rtl::Currency DinheiroEdit(const velta::ui::DBEdit& e) {
    velta::db::Field* f = e.Field();
    return f == nullptr ? velta::rtl::Currency() : velta::rtl::CurrencyOf(f->Value());
}

inline std::string TextoEdit(const velta::ui::DBEdit& e) {
    velta::db::Field* f = e.Field();
    return (f == nullptr || f->IsNull()) ? std::string() : f->AsString();
}

// A "1"/"0" check box of the item form on `pai`, bound to the item column.
inline void CaixaItem(velta::ui::WinControl& pai, velta::ui::DBCheckBox& box, const char* legenda,
                      velta::db::DataSource* fonte, const char* campo) {
    box.SetParent(&pai);
    box.SetCaption(legenda);
    box.SetValueChecked("1");
    box.SetValueUnchecked("0");
    box.SetDataSource(fonte);
    box.SetDataField(campo);
}

// The screen's own test of a monophasic fuel CST: exactly these four texts
// (the table's test, CSTMonofasica, may answer otherwise).
inline bool CstMonofasico(const std::string& cst) {
    return cst == "002" || cst == "015" || cst == "053" || cst == "061";
}

}  // namespace inbound_items
