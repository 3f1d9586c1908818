// The database side of an inbound invoice's payable titles:
// - VELTA_FIN.COMPLEMENTO_TITULO: the number of the invoice's next title,
//   the invoice number ("C": followed by " a " and the complement number
//   when it has one); from the invoice's second own title on, "/" and the
//   title's ordinal follow, so that instalments stay apart.
// - VELTA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VINCULA_NOTA_ENTRADA: after an
//   advance or contract title was linked to an invoice (its
//   SEQUENCIAL_NOTA_ENTRADA set), records in VELTA_MAT.VENCIMENTOS_NOTA the
//   part it pays: its open amount, at most what the invoice still owes.
// - VELTA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO: the value of
//   the receivables raised to reimburse an advance.
// - VELTA_MAT.F_EMPENHO_SOLICITACAO: the commitment of the requisition a
//   purchase order came from.
// - VELTA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_NOTA_FRETE: on a freight
//   invoice whose category names a freight commitment, the generated ("A")
//   share of its cost distribution: the invoice's value less the typed
//   shares, to that commitment and the category's cost object; any other
//   invoice is left as it is. The caller commits.

#include <string>

#include "database/packages/Packages.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

namespace velta::database {

namespace {

using db::RoutineCall;
using rtl::Variant;

// Numbers an invoice's payable titles, applies advances to invoices and generates the cost share
// of freight invoices. The handlers read single values through Primeiro, and amounts are turned
// into Currency by Dinheiro, so a missing amount counts as zero. Applying an advance relies on the
// rows of VENCIMENTOS_NOTA, which record both what a title has paid and what an invoice has
// received; the handler reads them before adding its own. The writing handlers leave without a
// change when their conditions are not met.
db::RoutineParam Entra(const char* nome) {
    return {nome, db::ParamDirection::Input, std::nullopt};
}

// Creates one SQL parameter per name and value pair, then returns the first column of the first
// row, or Null when there is none. The names must match the placeholders in the query.
Variant Primeiro(db::Database& base, const char* sql,
                 std::initializer_list<std::pair<const char*, Variant>> valores) {
    db::Params p;
    for (const auto& [nome, valor] : valores)
        p.CreateParam(nome).SetValue(valor);
    db::Statement s = base.Prepare(sql);
    s.Bind(p);
    Variant v = s.Step() ? s.Value(0) : Variant::Null();
    s.Reset();
    return v;
}

// SQL's SUM over no rows is null; taking it as zero lets the sums below be subtracted without a
// check of their own.
rtl::Currency Dinheiro(const Variant& v) {
    return rtl::Currency::FromDouble(v.IsNullOrEmpty() ? 0 : v.AsFloat());
}

// Invoice 1234 with type "C", complement 5 and two own titles on record gives "1234 a 5/3". The
// text goes back through the output parameter; the return value is Null.
Variant ComplementoTitulo(RoutineCall& call) {
    db::Database& base = call.Db();
    const Variant nota = call.Arg("P_SEQUENCIAL_NOTA_ENTRADA");
    const Variant numero = Primeiro(
        base, "SELECT NOTA_ENTRADA FROM VELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
        {{"N", nota}});
    // An invoice that is not found, or has no number, starts the text empty instead of failing.
    std::string texto = numero.IsNullOrEmpty() ? std::string() : rtl::FloatToStr(numero.AsFloat());
    const Variant complemento = call.Arg("P_NUMERO_COMPLEMENTO");
    // Trimming lets a blank-padded "C" match. Without a complement number the " a " part is left
    // out, even for type "C".
    if (rtl::Trim(rtl::VarToStr(call.Arg("P_COMPLEMENTO_TITULO"))) == "C" &&
        !complemento.IsNullOrEmpty())
        texto += " a " + rtl::VarToStr(complemento);
    // Counts titles of origin 'M' that belong to no tax entry, so linked advances and tax titles
    // do not use up an ordinal.
    const Variant proprios = Primeiro(base,
                                      "SELECT COUNT(*) FROM VELTA_FIN.TITULO_PAGAR"
                                      " WHERE SEQUENCIAL_NOTA_ENTRADA = :N AND ORIGEM = 'M'"
                                      " AND SEQUENCIAL_TRIBUTACAO_ENTRADA IS NULL",
                                      {{"N", nota}});
    const long long quantos = proprios.IsNullOrEmpty() ? 0 : proprios.AsInteger();
    // With no own title yet the number stays plain; with one, the next gets "/2". The count has to
    // be taken before the title being numbered is saved, or that title would count itself.
    if (quantos > 0)
        texto += "/" + std::to_string(quantos + 1);
    call.SetOut("P_COMPLEMENTO_TITULO_NUMERO", Variant(texto));
    return Variant::Null();
}

// What of the title is still free: its value less what invoices use, what
// was offset and what was reimbursed.
rtl::Currency AbertoAdiantamento(db::Database& base, const Variant& titulo) {
    // A title that is not found counts as value zero, so nothing is open on it.
    const Variant valor = Primeiro(
        base, "SELECT VALOR FROM VELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T",
        {{"T", titulo}});
    // Sums the title's use on whatever invoices it was applied to, since one advance can be spread
    // over several.
    const Variant usado = Primeiro(
        base,
        "SELECT SUM(VALOR_PAGO) FROM VELTA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_TITULO_PAGAR = :T",
        {{"T", titulo}});
    const Variant compensado = Primeiro(
        base, "SELECT VELTA_FIN.PKG_TITULO_PAGAR.VALORCOMPENSACAOADIANTAMENTO(:T) FROM DUAL",
        {{"T", titulo}});
    // Reimbursements are kept by advance, not by title, so the query goes through the advance's
    // row. A title without such a row gives Null, which counts as nothing reimbursed.
    const Variant ressarcido = Primeiro(
        base,
        "SELECT "
        "VELTA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO(A.ID_ADIANTAMENTO_FORNECEDOR)"
        " FROM VELTA_FIN.ADIANTAMENTO_FORNECEDOR A WHERE A.SEQUENCIAL_TITULO_PAGAR = :T",
        {{"T", titulo}});
    // A title of 1000 with 300 used, 100 offset and 50 reimbursed has 550 open. The result can
    // fall below zero; VinculaNotaEntrada then records nothing.
    return Dinheiro(valor) - Dinheiro(usado) - Dinheiro(compensado) - Dinheiro(ressarcido);
}

// The title must already carry its invoice when this is called, because the invoice is read from
// the title's row and not passed in.
Variant VinculaNotaEntrada(RoutineCall& call) {
    db::Database& base = call.Db();
    const Variant titulo = call.Arg("P_SEQUENCIAL_TITULO_PAGAR");
    const Variant nota = Primeiro(base,
                                  "SELECT SEQUENCIAL_NOTA_ENTRADA FROM VELTA_FIN.TITULO_PAGAR"
                                  " WHERE SEQUENCIAL_TITULO_PAGAR = :T AND ORIGEM IN ('A', 'T')",
                                  {{"T", titulo}});
    // Null means the title is not found, has no invoice or is of an origin other than 'A' and 'T'.
    if (nota.IsNullOrEmpty())
        return Variant::Null();
    const Variant existe =
        Primeiro(base,
                 "SELECT COUNT(*) FROM VELTA_MAT.VENCIMENTOS_NOTA"
                 " WHERE SEQUENCIAL_NOTA_ENTRADA = :N AND SEQUENCIAL_TITULO_PAGAR = :T",
                 {{"N", nota}, {"T", titulo}});
    // A pair of invoice and title that is already recorded is left alone, so a repeated call adds
    // no second payment. It also means that the amounts summed below hold no part of this pair.
    if (!existe.IsNullOrEmpty() && existe.AsInteger() > 0)
        return Variant::Null();
    const rtl::Currency total = Dinheiro(Primeiro(
        base, "SELECT VALOR_TOTAL FROM VELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
        {{"N", nota}}));
    const rtl::Currency aplicado = Dinheiro(Primeiro(
        base,
        "SELECT SUM(VALOR_PAGO) FROM VELTA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
        {{"N", nota}}));
    rtl::Currency parte = AbertoAdiantamento(base, titulo);
    const rtl::Currency falta = total - aplicado;
    // Takes the smaller of the two amounts. An invoice of 500 with 200 applied still owes 300, so
    // of an advance with 550 open 300 is recorded and 250 stays open.
    if (falta < parte)
        parte = falta;
    // Covers a used-up advance as well as an invoice already paid in full; no row of zero or less
    // is written.
    if (parte <= rtl::Currency())
        return Variant::Null();
    db::Params p;
    p.CreateParam("N").SetValue(nota);
    p.CreateParam("T").SetValue(titulo);
    p.CreateParam("V").SetAsFloat(parte.ToDouble());
    base.ExecSQL(
        "INSERT INTO VELTA_MAT.VENCIMENTOS_NOTA (ID_VENCIMENTO_NOTA, SEQUENCIAL_NOTA_ENTRADA,"
        " SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO) VALUES (VELTA_MAT.SQ_VENCIMENTOS_NOTA.NEXTVAL, :N,"
        " :T, :V)",
        p);
    return Variant::Null();
}

// Replaces the generated share instead of adding to it, so it can run again after the invoice's
// value or its typed shares change.
Variant GeraCustoNotaFrete(RoutineCall& call) {
    db::Database& base = call.Db();
    const Variant nota = call.ArgAt(0);
    // Gives Null when the category is not marked as freight or names no commitment. The return
    // that follows comes before the DELETE, so the distribution of such an invoice is not touched.
    const Variant empenho =
        Primeiro(base,
                 "SELECT C.EMPENHO_FRETE FROM VELTA_MAT.NOTA_ENTRADA N"
                 " JOIN VELTA_MAT.CATEGORIA_NOTA_ENTRADA C"
                 "   ON C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA"
                 " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :N AND NVL(C.FRETE, 0) = 1",
                 {{"N", nota}});
    if (empenho.IsNullOrEmpty())
        return Variant::Null();
    db::Params p;
    p.CreateParam("N").SetValue(nota);
    // Must run before the INSERT, which subtracts the rows still there. With a total of 1000, a
    // typed share of 300 and an old generated one of 700, the remainder is 700 once the old row is
    // gone; with it in place the remainder would be 0. A row without an origin counts as
    // generated.
    base.ExecSQL(
        "DELETE FROM VELTA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = :N"
        " AND NVL(ORIGEM, 'A') = 'A'",
        p);
    // X supplies the columns after the ID in the order of the INSERT's list. The outer filter on
    // VALOR means that no row is written when the typed shares cover the total or exceed it.
    base.ExecSQL(
        "INSERT INTO VELTA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA,"
        " CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR, ORIGEM)"
        " SELECT VELTA_MAT.SQ_NOTA_ENTRADA_CUSTO.NEXTVAL, X.* FROM (SELECT "
        "N.SEQUENCIAL_NOTA_ENTRADA,"
        " C.EMPENHO_FRETE, C.OBJETO_CUSTO_FRETE, ROUND(NVL(N.VALOR_TOTAL, 0) - NVL((SELECT"
        " SUM(M.VALOR) FROM VELTA_MAT.NOTA_ENTRADA_CUSTO M WHERE M.SEQUENCIAL_NOTA_ENTRADA ="
        " N.SEQUENCIAL_NOTA_ENTRADA), 0), 2) VALOR, 'A'"
        " FROM VELTA_MAT.NOTA_ENTRADA N JOIN VELTA_MAT.CATEGORIA_NOTA_ENTRADA C"
        " ON C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA"
        " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :N) X WHERE X.VALOR > 0",
        p);
    return Variant::Null();
}

}  // namespace

// Registers procedures and functions together: the flag is true for the two whose handlers return
// a value and false for the three that return Null.
void RegisterInboundFinancialPackages() {
    auto& r = db::RoutineRegistry::Instance();
    r.Register({"VELTA_FIN.COMPLEMENTO_TITULO",
                {Entra("P_SEQUENCIAL_NOTA_ENTRADA"),
                 Entra("P_COMPLEMENTO_TITULO"),
                 Entra("P_NUMERO_COMPLEMENTO"),
                 {"P_COMPLEMENTO_TITULO_NUMERO", db::ParamDirection::Output, Variant::Null()}},
                false,
                ComplementoTitulo});
    r.Register({"VELTA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VINCULA_NOTA_ENTRADA",
                {Entra("P_SEQUENCIAL_TITULO_PAGAR")},
                false,
                VinculaNotaEntrada});
    // AbertoAdiantamento calls this routine by name inside its SQL, so a change of name or
    // parameters has to be made there too.
    r.Register(
        {"VELTA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO",
         {Entra("P_ID_ADIANTAMENTO_FORNECEDOR")},
         true,
         [](RoutineCall& call) {
             // Goes through Dinheiro so that an advance without reimbursements gives 0 rather than
             // null.
             return Variant(
                 Dinheiro(Primeiro(call.Db(),
                                   "SELECT SUM(R.VALOR) FROM VELTA_FIN.ADIANTAMENTO_RESARCIMENTO A"
                                   " JOIN VELTA_FIN.TITULO_RECEBER R"
                                   "   ON R.SEQUENCIAL_TITULO_RECEBER = A.SEQUENCIAL_TITULO_RECEBER"
                                   " WHERE A.ID_ADIANTAMENTO_FORNECEDOR = :A",
                                   {{"A", call.ArgAt(0)}}))
                     .ToDouble());
         }});
    r.Register({"VELTA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_NOTA_FRETE",
                {Entra("P_SEQUENCIAL_NOTA_ENTRADA")},
                false,
                GeraCustoNotaFrete});
    r.Register({"VELTA_MAT.F_EMPENHO_SOLICITACAO",
                {Entra("P_NUMERO_ORDEM"), Entra("P_ANO_ORDEM")},
                true,
                [](RoutineCall& call) {
                    // Arguments are read by position here, so the order number and the year must
                    // stay in the order declared above. An order that is not found gives Null.
                    return Primeiro(call.Db(),
                                    "SELECT CODIGO_EMPENHO_SOLICITACAO FROM VELTA_MAT.ORDEM_COMPRA"
                                    " WHERE NUMERO_ORDEM_COMPRA = :N AND ANO_ORDEM_COMPRA = :A",
                                    {{"N", call.ArgAt(0)}, {"A", call.ArgAt(1)}});
                }});
}

}  // namespace velta::database
