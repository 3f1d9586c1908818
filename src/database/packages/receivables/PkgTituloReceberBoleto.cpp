// The database routines of the title detail's slip actions:
// VELTA_FIN.PKG_TITULO_RECEBER.POSSUI_RETIRADA_BANCO (1 when the title has
// the company's collection instruction that withdraws it from the bank) and
// VELTA_FIN.PKG_SERASA_PEFIN_ITEM.GERA_BOLETO_PEFIN (the temporary title a
// credit-bureau item's slip is made from, recorded in the item). Neither
// commits: the caller's transaction holds their work.

#include "database/packages/Packages.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

namespace velta::database {

namespace {

// Starts a list with one bound parameter; GeraBoletoPefin adds further ones to the list it gets
// back.
db::Params Um(const char* nome, const rtl::Variant& valor) {
    db::Params p;
    p.CreateParam(nome).SetValue(valor);
    p.ParamByName(nome).bound = true;
    return p;
}

// Null stands for both "no row" and a Null first column. An aggregate without GROUP BY yields one
// row even over nothing, so for the MIN query below Null means there was nothing to take.
rtl::Variant PrimeiroValor(db::Database& base, const char* sql, const db::Params& p) {
    db::Statement s = base.Prepare(sql);
    s.Bind(p);
    rtl::Variant v = s.Step() ? s.Value(0) : rtl::Variant::Null();
    s.Reset();
    return v;
}

rtl::Variant PossuiRetiradaBanco(db::RoutineCall& call) {
    const rtl::Variant& titulo = call.ArgAt(0);
    // Without a title the answer is 0 and no query is run.
    if (titulo.IsNullOrEmpty())
        return rtl::Variant(0.0);
    // The withdrawing instruction is set per company, so it is looked up through the title's own
    // company. If that setting is Null, the equality matches nothing and the count is 0.
    const rtl::Variant n =
        PrimeiroValor(call.Db(),
                      "SELECT COUNT(*) FROM VELTA_FIN.INSTRUCAO_TITULO I"
                      "  JOIN VELTA_FIN.TITULO_RECEBER T"
                      "    ON T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_RECEBER"
                      "  JOIN VELTA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA"
                      " WHERE I.SEQUENCIAL_TITULO_RECEBER = :TITULO"
                      "   AND I.CODIGO_INSTRUCAO_COBRANCA = P.CODIGO_INSTRUCAO_CANCELAMENTO",
                      Um("TITULO", titulo));
    // The count is reduced to a flag: three matching instructions still give 1.
    return rtl::Variant(!n.IsNull() && n.AsFloat() > 0 ? 1.0 : 0.0);
}

// A copy of the item's first communicated title, worth the item's slip
// value and due on its base date, recorded as the item's generated title.
rtl::Variant GeraBoletoPefin(db::RoutineCall& call) {
    db::Database& base = call.Db();
    const rtl::Variant& item = call.ArgAt(0);
    // "First" means the lowest title key, not the earliest date: documents for titles 120, 95 and
    // 130 give 95.
    const rtl::Variant origem = PrimeiroValor(
        base,
        "SELECT MIN(D.SEQUENCIAL_TITULO_RECEBER) FROM VELTA_FIN.SERASA_PEFIN_ITEM_DOCUMENTO D"
        " WHERE D.ID_SERASA_PEFIN_ITEM = :ITEM",
        Um("ITEM", item));
    // An item without documents stops here, before a key is drawn or a row written.
    if (origem.IsNull())
        throw rtl::Exception("Item do PEFIN " + rtl::VarToStr(item) + " sem título de origem.");
    // Drawn first because the insert, the update of the item and the return value share it.
    const rtl::Variant novo =
        PrimeiroValor(base, "SELECT VELTA_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL", db::Params());
    db::Params p = Um("NOVO", novo);
    p.CreateParam("ORIGEM").SetValue(origem);
    p.ParamByName("ORIGEM").bound = true;
    p.CreateParam("ITEM").SetValue(item);
    p.ParamByName("ITEM").bound = true;
    // The two tables are joined without a condition between them; each is narrowed by its own key
    // instead. Item 42 gives the number 'PEFIN42'. A Null slip value or base date falls back to
    // the origin title's value or due date, but a slip value of 0 is kept, since NVL replaces only
    // Null. The rebate starts at 0 rather than being copied.
    base.ExecSQL(
        "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA,"
        "       CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_EMPENHO,"
        "       SEQUENCIAL_ESPECIE_TITULO, CODIGO_BANCO, ID_ESPECIE_COBRANCA,"
        "       SEQUENCIAL_CONTA_CORRENTE, CODIGO_INDICE, VALOR, ABATIMENTO, MULTA, MORA_DIARIA,"
        "       DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, ORIGEM, MANUAL,"
        "       USUARIO_CRIACAO, DATA_CRIACAO)"
        " SELECT :NOVO, T.CODIGO_EMPRESA, T.CODIGO_EMPRESA_LOCAL, 'PEFIN' || "
        "I.ID_SERASA_PEFIN_ITEM,"
        "        T.CODIGO_CLIENTE, T.CODIGO_EMPENHO, T.SEQUENCIAL_ESPECIE_TITULO, T.CODIGO_BANCO,"
        "        T.ID_ESPECIE_COBRANCA, T.SEQUENCIAL_CONTA_CORRENTE, T.CODIGO_INDICE,"
        "        NVL(I.VALOR_BOLETO, T.VALOR), 0, T.MULTA, T.MORA_DIARIA, TRUNC(SYSDATE),"
        "        NVL(I.DATA_BASE, T.DATA_VENCIMENTO), NVL(I.DATA_BASE, T.DATA_VENCIMENTO), 'D', 0,"
        "        USER, SYSDATE"
        "   FROM VELTA_FIN.TITULO_RECEBER T, VELTA_FIN.SERASA_PEFIN_ITEM I"
        "  WHERE T.SEQUENCIAL_TITULO_RECEBER = :ORIGEM AND I.ID_SERASA_PEFIN_ITEM = :ITEM",
        p);
    // The item holds a single generated title: another call for the same item inserts a further
    // title and this column then names the newer one.
    base.ExecSQL(
        "UPDATE VELTA_FIN.SERASA_PEFIN_ITEM SET SEQUENCIAL_TITULO_GERADO = :NOVO"
        " WHERE ID_SERASA_PEFIN_ITEM = :ITEM",
        p);
    return novo;
}

}  // namespace

void RegisterPkgTituloReceberBoleto() {
    auto& registry = db::RoutineRegistry::Instance();
    // Both routines read their argument by position with ArgAt(0), so the order of the parameter
    // list matters here, not only the names.
    registry.Register({"VELTA_FIN.PKG_TITULO_RECEBER.POSSUI_RETIRADA_BANCO",
                       {{"P_SEQUENCIAL_TITULO_RECEBER", db::ParamDirection::Input, std::nullopt}},
                       true,
                       PossuiRetiradaBanco});
    // Registered with true although it writes, because it returns the new title's key.
    registry.Register({"VELTA_FIN.PKG_SERASA_PEFIN_ITEM.GERA_BOLETO_PEFIN",
                       {{"P_ID_SERASA_PEFIN_ITEM", db::ParamDirection::Input, std::nullopt}},
                       true,
                       GeraBoletoPefin});
}

}  // namespace velta::database
