/*
 * Runs a query with named parameters and narrows its result in steps: LinhaNota gives the first
 * row, ValorNota its first value, and NumeroNota and MoedaNota convert that value.
 */
#include "inbound/header/ConsultaNota.h"

#include "platform/db/Params.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/db/dataset/Field.h"

namespace velta::inbound {

namespace {

db::Params Parametros(Valores valores) {
    db::Params p;
    for (const auto& [nome, valor] : valores)
        p.CreateParam(nome).SetValue(valor);
    return p;
}

}  // namespace

std::optional<framework::Row> LinhaNota(std::string_view sql, Valores valores) {
    return framework::FirstRow(sql, Parametros(valores));
}

rtl::Variant ValorNota(std::string_view sql, Valores valores) {
    const auto linha = LinhaNota(sql, valores);
    // A missing row and a row without columns both give Null.
    return linha && !linha->values.empty() ? linha->values.front() : rtl::Variant::Null();
}

// Null and empty text become 0, so a caller cannot tell them from a stored zero.
double Numero(const rtl::Variant& v) {
    return v.IsNullOrEmpty() ? 0 : v.AsFloat();
}

double NumeroNota(std::string_view sql, Valores valores) {
    return Numero(ValorNota(sql, valores));
}

rtl::Currency MoedaNota(std::string_view sql, Valores valores) {
    return rtl::CurrencyOf(ValorNota(sql, valores));
}

rtl::Currency MoedaCampo(const db::Dataset& d, const char* campo) {
    // FindField gives null for an unknown name, so a dataset without the column yields zero and no
    // exception.
    const db::Field* f = d.FindField(campo);
    return f == nullptr ? rtl::Currency() : rtl::CurrencyOf(f->Value());
}

void ExecutaNota(std::string_view sql, Valores valores) {
    db::Params p = Parametros(valores);
    framework::Execute(sql, p);
}

}  // namespace velta::inbound
