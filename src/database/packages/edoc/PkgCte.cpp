// VELTA_FIS.PKG_CTE: the texts of a CT-e's situation and emission form, the
// cancellation of a CT-e in the database (a denial or a cancellation SEFAZ
// recorded) and the undoing of a CT-e's billing, by trip or by load;
// VELTA_FIS.PKG_MDFE's texts of a manifest's situation, emission form and
// issuer kind; VELTA_NFE.CHAVE_ACESSO_CONTINGENCIA, the code of an NF-e's
// printed contingency form that a manifest's infNFe carries.
#include <cmath>
#include <cstdio>
#include <string>

#include "database/packages/Packages.h"
#include "platform/db/Database.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

namespace velta::database {

namespace {

using db::RoutineCall;
using rtl::Variant;

db::RoutineParam In(const char* name) {
    return {name, db::ParamDirection::Input, std::nullopt};
}

void Bind(db::Params& p, const char* nome, const Variant& valor) {
    p.CreateParam(nome).SetValue(valor);
    p.ParamByName(nome).bound = true;
}

// The situation letter of a CT-e ("" when the CT-e does not exist).
std::string SituacaoCte(db::Database& base, const Variant& id) {
    db::Params p;
    Bind(p, "ID", id);
    db::Statement le =
        base.Prepare("SELECT NVL(SITUACAO, ' ') FROM VELTA_FIS.CTE WHERE ID_CTE = :ID");
    le.Bind(p);
    const std::string situacao = le.Step() ? rtl::VarToStr(le.Value(0)) : std::string();
    le.Reset();
    return situacao;
}

// The text of a situation letter; an unknown letter as it is, null as null.
Variant TextoDaSituacao(const Variant& s,
                        std::initializer_list<std::pair<const char*, const char*>> textos) {
    if (s.IsNull())
        return Variant::Null();
    const std::string letra = s.AsString();
    for (const auto& [chave, texto] : textos)
        if (letra == chave)
            return texto;
    return letra;
}

Variant DescricaoSituacaoCte(RoutineCall& call) {
    return TextoDaSituacao(call.Arg("P_SITUACAO"), {{"D", "Digitação"},
                                                    {"P", "Processamento"},
                                                    {"A", "Autorizado"},
                                                    {"C", "Cancelado"},
                                                    {"G", "Denegado"},
                                                    {"X", "Inutilizado"}});
}

Variant DescricaoFormaEmissaoCte(RoutineCall& call) {
    const Variant& f = call.Arg("P_FORMA_EMISSAO");
    if (f.IsNull())
        return Variant::Null();
    switch (static_cast<int>(f.AsFloat())) {
        case 1:
            return "Normal";
        case 4:
            return "EPEC";
        case 5:
            return "FS-DA";
        case 7:
            return "SVC-RS";
        case 8:
            return "SVC-SP";
        default:
            return f.AsString();
    }
}

// A CT-e SEFAZ denied ("G") or cancelled ("C"): its trip orders are free to
// be billed again; the first cancellation date stays.
Variant CancelarCte(RoutineCall& call) {
    const Variant& id = call.Arg("P_ID_CTE");
    const std::string motivo = rtl::Trim(rtl::VarToStr(call.Arg("P_MOTIVO")));
    if (motivo != "G" && motivo != "C")
        throw rtl::EDatabaseError("ORA-20010: Motivo de cancelamento do CT-e inválido: " + motivo);
    if (SituacaoCte(call.Db(), id).empty())
        throw rtl::EDatabaseError("ORA-20011: CT-e " + rtl::VarToStr(id) + " não encontrado.");
    db::Params p;
    Bind(p, "ID", id);
    Bind(p, "DATA", call.Arg("P_DATA"));
    call.Db().ExecSQL(
        "UPDATE VELTA_FIS.CTE SET DATA_CANCELAMENTO = NVL(DATA_CANCELAMENTO, :DATA)"
        " WHERE ID_CTE = :ID",
        p);
    db::Params v;
    Bind(v, "ID", id);
    call.Db().ExecSQL("UPDATE VELTA_FIS.CTE_VIAGEM_PEDIDO SET ID_CTE = NULL WHERE ID_CTE = :ID", v);
    return Variant();
}

// The billing of a CT-e in typing undone: it leaves its trip orders (of the
// trip, or of any trip when called for a load) and is open for typing again;
// the CT-e itself and what was typed in it are kept.
void Desfaturar(RoutineCall& call, const Variant& viagem, const Variant& id) {
    const std::string situacao = SituacaoCte(call.Db(), id);
    if (situacao.empty())
        throw rtl::EDatabaseError("ORA-20012: CT-e " + rtl::VarToStr(id) + " não encontrado.");
    if (situacao != "D")
        throw rtl::EDatabaseError(
            "ORA-20013: Somente é permitido desfazer o faturamento de CT-e "
            "em Digitação.");
    db::Params p;
    Bind(p, "ID", id);
    Bind(p, "VIAGEM", viagem);
    call.Db().ExecSQL(
        "UPDATE VELTA_FIS.CTE_VIAGEM_PEDIDO SET ID_CTE = NULL"
        " WHERE ID_CTE = :ID AND (:VIAGEM = 0 OR ID_CTE_VIAGEM = :VIAGEM)",
        p);
    db::Params c;
    Bind(c, "ID", id);
    call.Db().ExecSQL(
        "UPDATE VELTA_FIS.CTE SET FECHADO = 0, ID_CTE_VIAGEM_PEDIDO = NULL WHERE ID_CTE = :ID", c);
}

Variant DesfaturarCte(RoutineCall& call) {
    Desfaturar(call, call.Arg("P_ID_CTE_VIAGEM"), call.Arg("P_ID_CTE"));
    return Variant();
}

Variant DesfaturarCteRomaneio(RoutineCall& call) {
    Desfaturar(call, Variant(0.0), call.Arg("P_ID_CTE"));
    return Variant();
}

Variant DescricaoSituacaoMdfe(RoutineCall& call) {
    return TextoDaSituacao(call.Arg("P_SITUACAO"), {{"D", "Digitação"},
                                                    {"P", "Processamento"},
                                                    {"A", "Autorizado"},
                                                    {"C", "Cancelado"},
                                                    {"G", "Denegado"},
                                                    {"E", "Encerrado"}});
}

Variant DescricaoFormaEmissaoMdfe(RoutineCall& call) {
    const Variant& f = call.Arg("P_FORMA_EMISSAO");
    if (f.IsNull())
        return Variant::Null();
    const int codigo = static_cast<int>(f.AsFloat());
    return codigo == 1 ? Variant("Normal") : codigo == 2 ? Variant("Contingência") : f;
}

Variant DescricaoTipoEmitenteMdfe(RoutineCall& call) {
    const Variant& t = call.Arg("P_TIPO_EMITENTE");
    if (t.IsNull())
        return Variant::Null();
    switch (static_cast<int>(t.AsFloat())) {
        case 1:
            return "Prestador de serviço de transporte";
        case 2:
            return "Transportador de carga própria";
        case 3:
            return "Prestador de serviço com CT-e globalizado";
        default:
            return t.AsString();
    }
}

// The modulo-11 digit of the digits (weights 2 to 9 from the right; a
// remainder of 0 or 1 gives 0).
char DigitoModulo11(const std::string& digitos) {
    int soma = 0;
    int peso = 2;
    for (auto it = digitos.rbegin(); it != digitos.rend(); ++it) {
        soma += (*it - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return resto < 2 ? '0' : static_cast<char>('0' + 11 - resto);
}

// The 36 digits of the contingency form's data of an NF-e: the state code,
// the emission form, the recipient's CNPJ or CPF (14), the total in cents
// (14), whether it has own ICMS and ICMS-ST (1 yes, 2 no), the day of issue
// and the modulo-11 check digit. Null for an invoice without a key.
Variant ChaveAcessoContingencia(RoutineCall& call) {
    db::Statement s = call.Db().Prepare(
        "SELECT N.CHAVE_ACESSO, N.FORMA_EMISSAO, NVL(N.VALOR_TOTAL, 0), N.DATA_EMISSAO,"
        "       VELTA.SO_NUMERO(E.CPF_CNPJ), NVL(N.VALOR_ICMS, 0), NVL(N.VALOR_ICMS_ST, 0)"
        "  FROM VELTA_NFE.NOTA_FISCAL N"
        "  LEFT JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = N.ID_ENTIDADE_DEST"
        " WHERE N.ID_NOTA_FISCAL = :ID");
    db::Params p;
    Bind(p, "ID", call.Arg("P_ID_NOTA_FISCAL"));
    s.Bind(p);
    if (!s.Step())
        return Variant::Null();
    const std::string chave = rtl::VarToStr(s.Value(0));
    if (chave.size() != 44)
        return Variant::Null();
    std::string documento = rtl::VarToStr(s.Value(4));
    documento = std::string(documento.size() < 14 ? 14 - documento.size() : 0, '0') + documento;
    char valor[32];
    std::snprintf(valor, sizeof valor, "%014lld",
                  static_cast<long long>(std::llround(s.Value(2).AsFloat() * 100)));
    int dia = 0;
    if (!s.Value(3).IsNull()) {
        int ano = 0, mes = 0;
        rtl::DecodeDate(s.Value(3).AsDateTime(), ano, mes, dia);
    }
    char resto[8];
    std::snprintf(resto, sizeof resto, "%c%c%02d", s.Value(5).AsFloat() > 0 ? '1' : '2',
                  s.Value(6).AsFloat() > 0 ? '1' : '2', dia);
    const std::string codigo = chave.substr(0, 2) +
                               std::to_string(static_cast<int>(s.Value(1).AsFloat()) % 10) +
                               documento.substr(documento.size() - 14) + valor + resto;
    s.Reset();
    return Variant(codigo + DigitoModulo11(codigo));
}

}  // namespace

void RegisterPkgCte() {
    auto& registry = db::RoutineRegistry::Instance();
    registry.Register(
        {"VELTA_FIS.PKG_CTE.DESCRICAO_SITUACAO", {In("P_SITUACAO")}, true, DescricaoSituacaoCte});
    registry.Register({"VELTA_FIS.PKG_CTE.DESCRICAO_FORMA_EMISSAO",
                       {In("P_FORMA_EMISSAO")},
                       true,
                       DescricaoFormaEmissaoCte});
    registry.Register({"VELTA_FIS.PKG_CTE.CANCELAR_CTE",
                       {In("P_ID_CTE"), In("P_DATA"), In("P_MOTIVO")},
                       false,
                       CancelarCte});
    registry.Register({"VELTA_FIS.PKG_CTE.DESFATURAR_CTE",
                       {In("P_ID_CTE_VIAGEM"), In("P_ID_CTE")},
                       false,
                       DesfaturarCte});
    registry.Register({"VELTA_FIS.PKG_CTE.DESFATURAR_CTE_ROMANEIO",
                       {In("P_SEQUENCIAL_ROMANEIO"), In("P_ID_CTE")},
                       false,
                       DesfaturarCteRomaneio});
    registry.Register(
        {"VELTA_FIS.PKG_MDFE.DESCRICAO_SITUACAO", {In("P_SITUACAO")}, true, DescricaoSituacaoMdfe});
    registry.Register({"VELTA_FIS.PKG_MDFE.DESCRICAO_FORMA_EMISSAO",
                       {In("P_FORMA_EMISSAO")},
                       true,
                       DescricaoFormaEmissaoMdfe});
    registry.Register({"VELTA_NFE.CHAVE_ACESSO_CONTINGENCIA",
                       {In("P_ID_NOTA_FISCAL")},
                       true,
                       ChaveAcessoContingencia});
    registry.Register({"VELTA_FIS.PKG_MDFE.DESCRICAO_TIPO_EMITENTE",
                       {In("P_TIPO_EMITENTE")},
                       true,
                       DescricaoTipoEmitenteMdfe});
}

}  // namespace velta::database
