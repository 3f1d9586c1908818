// The point-of-sale routines the coupon operations read: a value written
// with a fixed number of decimals and a point, the description of a
// coupon's situation letter and a day/month/year date-time text read as a
// date, and a town name in initial capitals.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

#include "database/packages/Packages.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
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

// The coupon's payment indicator of layout 3.10: 1 (in instalments) when a
// receipt is paid with the store's credit (05) or a bank slip (15), else 0
// (at sight).
Variant RetornaFormaPgtoNfce(db::RoutineCall& call) {
    db::Params p;
    p.CreateParam("P_ID_CUPOM").SetValue(call.Arg("P_ID_CUPOM"));
    db::Statement s = call.Db().Prepare(
        "SELECT COUNT(1) FROM VELTA_PDV.CUPOM_RECEBIMENTO R JOIN VELTA_PDV.FORMA_PAGAMENTO F ON "
        "F.ID_FORMA_PAGAMENTO = R.ID_FORMA_PAGAMENTO WHERE R.ID_CUPOM = :P_ID_CUPOM AND "
        "F.CODIGO_FORMA_PGTO_SEFAZ IN ('05', '15')");
    s.Bind(p);
    const bool prazo = s.Step() && s.Value(0).AsInteger() > 0;
    s.Reset();
    return Variant(prazo ? 1.0 : 0.0);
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
    registry.Register(
        {"VELTA_PDV.RETORNA_FORMA_PGTO_NFCE", {In("P_ID_CUPOM")}, true, RetornaFormaPgtoNfce});
}

}  // namespace velta::database
