// The point-of-sale routines the coupon operations read: a value written
// with a fixed number of decimals and a point, the description of a
// coupon's situation letter and a day/month/year date-time text read as a
// date, and a town name in initial capitals.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

#include "database/packages/Packages.h"
#include "platform/db/Routines.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

namespace velta::database {

namespace {

using db::ParamDirection;
using rtl::Variant;

db::RoutineParam In(const char* name) {
    return {name, ParamDirection::Input, std::nullopt};
}

// "1234.50" for (1234.5, 2); null for a null value. Halves round away from
// zero at the given decimal, as the layout's values are rounded.
Variant FormatValorNfce(db::RoutineCall& call) {
    const Variant& valor = call.Arg("P_VALOR");
    if (valor.IsNull())
        return Variant::Null();
    const Variant& casas = call.Arg("P_DECIMAIS");
    const int decimais = casas.IsNull() ? 2 : static_cast<int>(casas.AsFloat());
    const double escala = std::pow(10.0, decimais);
    const double v = valor.AsFloat();
    const double arredondado = std::round(v * escala + (v >= 0 ? 1e-9 : -1e-9)) / escala;
    char texto[64];
    std::snprintf(texto, sizeof texto, "%.*f", decimais, arredondado == 0 ? 0.0 : arredondado);
    return Variant(std::string(texto));
}

Variant DescricaoSituacaoCupom(db::RoutineCall& call) {
    const Variant& situacao = call.Arg("P_SITUACAO");
    if (situacao.IsNull())
        return Variant::Null();
    const std::string letra = rtl::Trim(situacao.AsString());
    static const std::pair<const char*, const char*> nomes[] = {
        {"D", "Em Digitação"}, {"P", "Em Processamento"}, {"A", "Autorizado"},
        {"C", "Cancelado"},    {"G", "Denegado"},         {"R", "Em Digitação"},
        {"I", "Inutilizado"},  {"B", "Não Transmitido"}};
    for (const auto& [l, nome] : nomes)
        if (letra == l)
            return Variant(std::string(nome));
    return Variant(letra);
}

// "dd/mm/yyyy hh:nn:ss" (or the date alone) as a date; null when blank.
Variant FormatDatePdv(db::RoutineCall& call) {
    const std::string texto = rtl::Trim(rtl::VarToStr(call.Arg("P_DATA")));
    if (texto.empty())
        return Variant::Null();
    return Variant(rtl::StrToDateTime(texto));
}

// "SAO JOSE DO RIO PRETO" -> "Sao Jose Do Rio Preto": the first letter of
// each word upper case, the others lower case (ASCII letters only).
Variant IniciaisMaiusculas(db::RoutineCall& call) {
    const Variant& texto = call.Arg("P_TEXTO");
    if (texto.IsNull())
        return Variant::Null();
    std::string t = rtl::Trim(texto.AsString());
    bool inicio = true;
    for (char& c : t) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (std::isalpha(u)) {
            c = static_cast<char>(inicio ? std::toupper(u) : std::tolower(u));
            inicio = false;
        } else if (u < 0x80) {
            inicio = c == ' ' || c == '-' || c == '\'' || c == '.';
        }
    }
    return Variant(t);
}

}  // namespace

void RegisterPdvCupomFunctions() {
    auto& registry = db::RoutineRegistry::Instance();
    registry.Register(
        {"VELTA_PDV.FORMAT_VALOR_NFCE", {In("P_VALOR"), In("P_DECIMAIS")}, true, FormatValorNfce});
    registry.Register(
        {"VELTA_PDV.DESCRICAO_SITUACAO", {In("P_SITUACAO")}, true, DescricaoSituacaoCupom});
    registry.Register({"VELTA_PDV.INICIAIS_MAIUSCULAS", {In("P_TEXTO")}, true, IniciaisMaiusculas});
    registry.Register({"VELTA_PDV.FORMAT_DATE_PDV", {In("P_DATA")}, true, FormatDatePdv});
}

}  // namespace velta::database
