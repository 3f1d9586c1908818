// VELTA_NFE.PKG_NOTA_FISCAL: what the kit console's sending writes through the
// package — the emission form of an invoice, a denial and a cancellation —
// VELTA.PKG_VELTA.SET_USUARIO, the user a block's writes are made for, and
// VELTA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS for the console's checks.
#include <string>

#include "database/packages/Packages.h"
#include "platform/db/Database.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

namespace velta::database {

namespace {

using db::ParamDirection;
using db::RoutineCall;
using rtl::Variant;

db::RoutineParam In(const char* name) {
    return {name, ParamDirection::Input, std::nullopt};
}
db::RoutineParam Opcional(const char* name) {
    return {name, ParamDirection::Input, Variant::Null()};
}

void Bind(db::Params& p, const char* nome, const Variant& valor) {
    p.CreateParam(nome).SetValue(valor);
    p.ParamByName(nome).bound = true;
}

// The modulo-11 digit of the first 43 digits of an access key (weights 2..9
// from the right; a remainder of 0 or 1 gives 0).
char DigitoChave(const std::string& primeiros43) {
    int soma = 0;
    int peso = 2;
    for (auto it = primeiros43.rbegin(); it != primeiros43.rend(); ++it) {
        soma += (*it - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return static_cast<char>('0' + (resto < 2 ? 0 : 11 - resto));
}

bool SoDigitos(const std::string& texto) {
    for (char c : texto)
        if (c < '0' || c > '9')
            return false;
    return !texto.empty();
}

// The emission form of an invoice: the form, its justification and date, and
// the access key's form digit (35) with its check digit, so that the key
// always says how the document was issued.
Variant SetarFormaEmissao(RoutineCall& call) {
    const Variant& id = call.Arg("P_ID_NOTA");
    const Variant& forma = call.Arg("P_FORMA_EMISSAO");
    if (id.IsNullOrEmpty() || forma.IsNullOrEmpty())
        throw rtl::EDatabaseError("ORA-20001: Nota fiscal ou forma de emissão não informada.");
    const int codigo = static_cast<int>(forma.AsFloat());
    if (codigo < 1 || codigo > 9)
        throw rtl::EDatabaseError(
            "ORA-20002: Forma de emissão inválida: " + std::to_string(codigo) + ".");
    db::Params p;
    Bind(p, "ID", id);
    db::Statement le = call.Db().Prepare(
        "SELECT CHAVE_ACESSO FROM VELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID");
    le.Bind(p);
    if (!le.Step()) {
        le.Reset();
        throw rtl::EDatabaseError("ORA-20003: Nota fiscal " + rtl::VarToStr(id) +
                                  " não encontrada.");
    }
    std::string chave = rtl::VarToStr(le.Value(0));
    le.Reset();
    if (chave.size() == 44 && SoDigitos(chave)) {
        chave[34] = static_cast<char>('0' + codigo);
        chave[43] = DigitoChave(chave.substr(0, 43));
    }
    const std::string justificativa = rtl::Trim(rtl::VarToStr(call.Arg("P_JUSTIFICATIVA")));
    db::Params u;
    Bind(u, "ID", id);
    Bind(u, "FORMA", Variant(double(codigo)));
    Bind(u, "JUSTIFICATIVA",
         codigo == 1 || justificativa.empty() ? Variant::Null() : Variant(justificativa));
    Bind(u, "CHAVE", chave.empty() ? Variant::Null() : Variant(chave));
    call.Db().ExecSQL(
        "UPDATE VELTA_NFE.NOTA_FISCAL SET FORMA_EMISSAO = :FORMA,"
        " JUSTIFICATIVA_CONTINGENCIA = :JUSTIFICATIVA,"
        " DATA_CONTINGENCIA = CASE WHEN :FORMA = 1 THEN NULL ELSE SYSDATE END,"
        " CHAVE_ACESSO = :CHAVE WHERE ID_NOTA_FISCAL = :ID",
        u);
    return Variant();
}

// A denied invoice ("G"): SEFAZ keeps it, the number is used up.
Variant DenegarNFeFacade(RoutineCall& call) {
    db::Params p;
    Bind(p, "ID", call.Arg("P_ID_NOTA"));
    call.Db().ExecSQL(
        "UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'G', DATA_DENEGACAO = SYSDATE,"
        " USUARIO_TRANSMISSAO = NVL(USUARIO_TRANSMISSAO, TRIM(USER))"
        " WHERE ID_NOTA_FISCAL = :ID",
        p);
    return Variant();
}

// The cancellation of an invoice in the database. Idempotent: an invoice
// already cancelled keeps its first cancellation's date, justification and
// user, so that the cancellation and its setter may both call it.
Variant CancelarNFe(RoutineCall& call) {
    db::Params p;
    Bind(p, "ID", call.Arg("P_ID_NOTA_FISCAL"));
    db::Statement le = call.Db().Prepare(
        "SELECT NVL(SITUACAO, ' '), DATA_CANCELAMENTO, JUSTIFICATIVA_CANCELAMENTO"
        " FROM VELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID");
    le.Bind(p);
    if (!le.Step()) {
        le.Reset();
        throw rtl::EDatabaseError("ORA-20001: Nota fiscal " +
                                  rtl::VarToStr(call.Arg("P_ID_NOTA_FISCAL")) + " não encontrada.");
    }
    const std::string situacao = rtl::VarToStr(le.Value(0));
    const bool jaCancelada = situacao == "C" && !le.Value(1).IsNull() && !le.Value(2).IsNull();
    le.Reset();
    if (jaCancelada)
        return Variant();
    // An invoice still in processing here may come back cancelled from SEFAZ.
    if (situacao != "A" && situacao != "P" && situacao != "C")
        throw rtl::EDatabaseError(
            "ORA-20002: Somente uma nota fiscal autorizada pode ser cancelada (situação " +
            situacao + ").");
    std::string justificativa = rtl::Trim(rtl::VarToStr(call.Arg("P_JUSTIFICATIVA")));
    if (justificativa.empty())
        justificativa = "Erro na Digitação da Nota Fiscal";
    db::Params u;
    Bind(u, "ID", call.Arg("P_ID_NOTA_FISCAL"));
    Bind(u, "JUSTIFICATIVA", Variant(justificativa));
    Bind(u, "DATA", call.Arg("P_DATA_CANCELAMENTO"));
    Bind(u, "MOTIVO", call.Arg("P_MOTIVO_CANCELAMENTO"));
    Bind(u, "REIMPRIME", call.Arg("P_REIMPRIME_NOTA"));
    Bind(u, "RECEPCAO", call.Arg("P_ID_RECEPCAO_FISICA"));
    Bind(u, "PEDIDO", call.Arg("P_SEQUENCIA_PEDIDO_DESTINO"));
    const auto usuario = call.Session().packageValues.find("PKG_VELTA.USUARIO");
    Bind(u, "USUARIO",
         usuario == call.Session().packageValues.end() ? Variant::Null() : usuario->second);
    call.Db().ExecSQL(
        "UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'C',"
        " DATA_CANCELAMENTO = NVL(:DATA, SYSDATE), JUSTIFICATIVA_CANCELAMENTO = :JUSTIFICATIVA,"
        " MOTIVO_CANCELAMENTO = :MOTIVO, REIMPRIME_CANCELAMENTO = :REIMPRIME,"
        " ID_RECEPCAO_FISICA_CANCELAMENTO = :RECEPCAO, PEDIDO_DESTINO_CANCELAMENTO = :PEDIDO,"
        " USUARIO_CANCELAMENTO = NVL(:USUARIO, TRIM(USER)) WHERE ID_NOTA_FISCAL = :ID",
        u);
    return Variant();
}

}  // namespace

void RegisterPkgNotaFiscalEnvio() {
    auto& registry = db::RoutineRegistry::Instance();
    registry.Register({"VELTA_NFE.PKG_NOTA_FISCAL.SETARFORMAEMISSAO",
                       {In("P_ID_NOTA"), In("P_FORMA_EMISSAO"), Opcional("P_JUSTIFICATIVA")},
                       false,
                       SetarFormaEmissao});
    registry.Register({"VELTA_NFE.PKG_NOTA_FISCAL.DENEGAR_NFE_FACADE",
                       {In("P_ID_NOTA")},
                       false,
                       DenegarNFeFacade});
    registry.Register(
        {"VELTA_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE",
         {In("P_ID_NOTA_FISCAL"), Opcional("P_REIMPRIME_NOTA"), Opcional("P_JUSTIFICATIVA"),
          Opcional("P_DATA_CANCELAMENTO"), Opcional("P_MOTIVO_CANCELAMENTO"),
          Opcional("P_ID_RECEPCAO_FISICA"), Opcional("P_SEQUENCIA_PEDIDO_DESTINO")},
         false,
         CancelarNFe});
    // What was received of a title: its amount once it is settled.
    registry.Register({"VELTA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS",
                       {In("P_SEQUENCIAL_TITULO_RECEBER")},
                       true,
                       [](RoutineCall& call) {
                           db::Params p;
                           Bind(p, "TITULO", call.Arg("P_SEQUENCIAL_TITULO_RECEBER"));
                           db::Statement s = call.Db().Prepare(
                               "SELECT NVL(SUM(CASE WHEN DATA_BAIXA IS NULL THEN 0 ELSE "
                               "NVL(VALOR, 0) END), 0) FROM VELTA_FIN.TITULO_RECEBER"
                               " WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO");
                           s.Bind(p);
                           Variant v = s.Step() ? s.Value(0) : Variant(0.0);
                           s.Reset();
                           return v;
                       }});
    registry.Register(
        {"VELTA.PKG_VELTA.SET_USUARIO", {In("P_USUARIO")}, false, [](RoutineCall& call) {
             call.Session().packageValues["PKG_VELTA.USUARIO"] = call.Arg("P_USUARIO");
             return Variant();
         }});
}

}  // namespace velta::database
