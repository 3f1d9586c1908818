/*
 * Turns database rows and one package call into plain values for the withholding, and keeps no
 * state between calls. The SQL here binds its inputs by name through a db::Params built for that
 * call, and an empty FirstRow result becomes nullopt or a zero amount. Process amounts written by
 * GravaLinhaProcesso are later added up by valorTotalDosProcessos, one kind at a time, using the
 * letters TipoProcessoRetencao gives. calculaTotaisPrevidencia does arithmetic alone on amounts it
 * is handed, so a caller must have fetched the withheld values and process sums before calling it.
 */
#include "inbound/items/RetencaoPrevidenciaItem.h"

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using framework::FirstRow;
using rtl::Currency;
using rtl::Variant;

namespace {

// Reads null or empty as 0, for flags where a missing value means "no".
double Num(const Variant& v) {
    return v.IsNullOrEmpty() ? 0 : v.AsFloat();
}

// Keeps a missing rate apart from a rate of 0: null or empty gives nullopt, while a stored 0 gives
// 0.
std::optional<double> Opcional(const Variant& v) {
    if (v.IsNullOrEmpty())
        return std::nullopt;
    return v.AsFloat();
}

}  // namespace

TotaisPrevidencia calculaTotaisPrevidencia(Currency retencaoPrincipal, Currency subcontratado,
                                           Currency processoPrincipal, Currency retencaoAdicional,
                                           Currency processoAdicional) {
    TotaisPrevidencia t;
    // With 1100 withheld, 100 from subcontractors and 200 in processes, the principal is 800.
    // Nothing is clamped at zero, so deductions above the withheld amount give a negative total.
    t.principal = retencaoPrincipal - subcontratado - processoPrincipal;
    t.adicional = retencaoAdicional - processoAdicional;
    // A negative part lowers the sum: a principal of 800 and an additional of -30 give 770.
    t.geral = t.principal + t.adicional;
    return t;
}

// The arithmetic is done by the package. This function passes one general base and rate plus three
// special base and rate pairs, and gets two amounts back in the same parameter list.
RetencaoCalculada CalculaPrevidencia(const BasesPrevidencia& b) {
    db::Params p;
    p.CreateParam("P_PREV_BASE_CALCULO").SetAsFloat(b.base.ToDouble());
    p.CreateParam("P_PREV_ALIQUOTA").SetAsFloat(b.aliquota);
    db::Param& principal = p.CreateParam("P_VALOR_PRINCIPAL");
    principal.SetAsFloat(0);
    // The direction must be InputOutput because the block hands its result back through this
    // parameter; the 0 set above is what the package receives on entry.
    principal.direction = db::ParamDirection::InputOutput;
    p.CreateParam("P_PREV_BASE_15_ANOS").SetAsFloat(b.base15.ToDouble());
    p.CreateParam("P_PREV_ALIQUOTA_15_ANOS").SetAsFloat(b.aliquota15);
    p.CreateParam("P_PREV_BASE_20_ANOS").SetAsFloat(b.base20.ToDouble());
    p.CreateParam("P_PREV_ALIQUOTA_20_ANOS").SetAsFloat(b.aliquota20);
    p.CreateParam("P_PREV_BASE_25_ANOS").SetAsFloat(b.base25.ToDouble());
    p.CreateParam("P_PREV_ALIQUOTA_25_ANOS").SetAsFloat(b.aliquota25);
    db::Param& adicional = p.CreateParam("P_VALOR_ADICIONAL");
    adicional.SetAsFloat(0);
    adicional.direction = db::ParamDirection::InputOutput;
    framework::Execute(
        "BEGIN /*PRG #1757*/ VELTA_MAT.PKG_ITEM_ENTRADA.CALCULAR_IMPOSTOS_PREVIDENCIA("
        ":P_PREV_BASE_CALCULO, :P_PREV_ALIQUOTA, :P_VALOR_PRINCIPAL, :P_PREV_BASE_15_ANOS,"
        " :P_PREV_ALIQUOTA_15_ANOS, :P_PREV_BASE_20_ANOS, :P_PREV_ALIQUOTA_20_ANOS,"
        " :P_PREV_BASE_25_ANOS, :P_PREV_ALIQUOTA_25_ANOS, :P_VALOR_ADICIONAL); END;",
        p);
    RetencaoCalculada r;
    // Both results are read after Execute has returned, by the names bound above, and turned back
    // from Variant to Currency.
    r.principal = rtl::CurrencyOf(p.ParamByName("P_VALOR_PRINCIPAL").value);
    r.adicional = rtl::CurrencyOf(p.ParamByName("P_VALOR_ADICIONAL").value);
    return r;
}

// Gives nullopt when the tax type does not exist or fails one of the query's conditions; the two
// cases look the same to the caller.
std::optional<TipoImpostoRetencao> TipoImpostoItem(double codigoTipoImposto,
                                                   double sequencialCategoriaEntrada,
                                                   double codigoFornecedor) {
    db::Params p;
    p.CreateParam("CODIGO").SetAsFloat(codigoTipoImposto);
    p.CreateParam("CATEGORIA").SetAsFloat(sequencialCategoriaEntrada);
    // A null PERMITIR_TODAS_CATEGORIAS counts as 1, so such a type is open to every category. The
    // link table matters when the flag is 0: then a row for this category must exist.
    const auto linha = FirstRow(
        "SELECT /*PRG #1757*/ T.DESCRICAO, T.REINF_ALIQUOTA_PRINCIPAL, T.REINF_ALIQUOTA_CPRB,"
        " T.REINF_ALIQUOTA_15_ANOS, T.REINF_ALIQUOTA_20_ANOS, T.REINF_ALIQUOTA_25_ANOS,"
        " NVL(T.PERMITIR_ALIQUOTAS_DIVERSAS, 0) PERMITIR_ALIQUOTAS_DIVERSAS"
        " FROM VELTA_FIS.TIPO_IMPOSTO T"
        " WHERE T.CODIGO_TIPO_IMPOSTO = :CODIGO AND T.ENTRADA = 1"
        "   AND T.REINF_RETENCAO_PREVIDENCIARIA = 1"
        "   AND (NVL(T.PERMITIR_TODAS_CATEGORIAS, 1) = 1"
        "    OR (NVL(T.PERMITIR_TODAS_CATEGORIAS, 1) = 0 AND EXISTS (SELECT 1"
        "        FROM VELTA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA C"
        "       WHERE C.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO"
        "         AND C.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA)))",
        p);
    if (!linha)
        return std::nullopt;
    // The supplier is looked up after the tax type is known to be valid, so a refused type costs
    // no second query.
    const Variant receitaBruta =
        RetornaValorCampo("VELTA_MAT.FORNECEDOR", "PREVIDENCIA_SOBRE_RECEITA_BRU",
                          "CODIGO_FORNECEDOR", "", Variant(codigoFornecedor));
    TipoImpostoRetencao t;
    t.descricao =
        linha->Field("DESCRICAO").IsNullOrEmpty() ? "" : linha->Field("DESCRICAO").AsString();
    // The supplier's flag picks the column: 1 reads REINF_ALIQUOTA_CPRB, anything else, null
    // included, reads REINF_ALIQUOTA_PRINCIPAL. If the chosen column is null the rate stays empty,
    // with no fallback to the other one.
    t.aliquota = Opcional(
        linha->Field(Num(receitaBruta) == 1 ? "REINF_ALIQUOTA_CPRB" : "REINF_ALIQUOTA_PRINCIPAL"));
    t.aliquota15 = Opcional(linha->Field("REINF_ALIQUOTA_15_ANOS"));
    t.aliquota20 = Opcional(linha->Field("REINF_ALIQUOTA_20_ANOS"));
    t.aliquota25 = Opcional(linha->Field("REINF_ALIQUOTA_25_ANOS"));
    t.aliquotasDiversas = Num(linha->Field("PERMITIR_ALIQUOTAS_DIVERSAS")) != 0;
    return t;
}

// A code that is listed without a description gives an empty string, so callers must test the
// optional itself, not the text, to learn whether the code exists.
std::optional<std::string> DescricaoTipoServico(const std::string& codigo) {
    db::Params p;
    p.CreateParam("CODIGO").SetAsString(codigo);
    const auto linha = FirstRow(
        "SELECT /*PRG #1757*/ DESCRICAO FROM VELTA_FIS.V_REINF_CLASSIFICACAO_SERVICOS"
        " WHERE CODIGO = :CODIGO",
        p);
    if (!linha)
        return std::nullopt;
    return linha->Field("DESCRICAO").IsNullOrEmpty() ? std::string()
                                                     : linha->Field("DESCRICAO").AsString();
}

// 0 gives "P" and any other number gives "A". The letters are the values compared with the TIPO
// column, so changing them would separate new lines from stored ones.
const char* TipoProcessoRetencao(int tipo) {
    return tipo == 0 ? "P" : "A";
}

// An empty string means accepted. A value of 0 with a process is refused, 0.01 with a process
// passes, and a line without a process passes with any value.
std::string VerificaLinhaProcesso(Currency valor, bool temProcesso) {
    if (valor <= Currency() && temProcesso)
        return "O valor retido não foi informado";
    return {};
}

double GravaLinhaProcesso(double id, double sequencialItemEntrada, const std::string& tipo,
                          std::optional<double> idSuspensao, Currency valor) {
    // The check comes before the savepoint and the sequence, so a refused line touches nothing in
    // the database.
    if (const std::string recusa = VerificaLinhaProcesso(valor, idSuspensao.has_value());
        !recusa.empty()) {
        ui::MessageDlg(recusa, ui::MsgDlgType::mtError, ui::mbOK);
        return 0;
    }
    db::Database& base = framework::DataBase();
    db::Database::Savepoint ponto(base);
    // Must be taken before id is overwritten below, because it also chooses between INSERT and
    // UPDATE later.
    const bool nova = id == 0;
    if (nova)
        id = ProximoValorSequencia("VELTA_MAT.SQ_ITEM_ENTRADA_PROCESSO");
    db::Params p;
    p.CreateParam("ID").SetAsFloat(id);
    p.CreateParam("ITEM").SetAsFloat(sequencialItemEntrada);
    p.CreateParam("TIPO").SetAsString(tipo);
    // A line without a suspension is stored with null. The inner join in kSqlProcessosItem then
    // leaves it out of the process totals.
    p.CreateParam("SUSPENSAO").SetValue(idSuspensao ? Variant(*idSuspensao) : Variant::Null());
    p.CreateParam("VALOR").SetAsFloat(valor.ToDouble());
    // Both statements use the same five parameter names, so one list serves either; a column added
    // to one needs its parameter in both. The UPDATE also rewrites the item and the kind.
    base.ExecSQL(nova ? "INSERT INTO VELTA_MAT.ITEM_ENTRADA_PROCESSO (ID_ITEM_ENTRADA_PROCESSO,"
                        " SEQUENCIAL_ITEM_ENTRADA, TIPO, ID_REINF_PROCESSO_SUSPENSAO, VALOR)"
                        " VALUES (:ID, :ITEM, :TIPO, :SUSPENSAO, :VALOR)"
                      : "UPDATE VELTA_MAT.ITEM_ENTRADA_PROCESSO SET VALOR = :VALOR,"
                        " ID_REINF_PROCESSO_SUSPENSAO = :SUSPENSAO, TIPO = :TIPO,"
                        " SEQUENCIAL_ITEM_ENTRADA = :ITEM WHERE ID_ITEM_ENTRADA_PROCESSO = :ID",
                 p);
    // Reached only when ExecSQL has returned; an exception leaves the function with the savepoint
    // not kept.
    ponto.Keep();
    return id;
}

// Starts with a space so that it can follow a select list directly. The header's extern
// declaration gives this const external linkage. If company 5 is a branch of company 2 with
// COLIGADA 0 or null, the inner union yields 2 and not 5; with no branch row for it, it yields 5.
// The outer join keeps lines whose process type is not listed.
const char* const kSqlProcessosItem =
    " FROM VELTA_MAT.ITEM_ENTRADA_PROCESSO L"
    "  JOIN VELTA_FIS.REINF_PROCESSO_SUSPENSAO A"
    "    ON A.ID_REINF_PROCESSO_SUSPENSAO = L.ID_REINF_PROCESSO_SUSPENSAO"
    "  JOIN VELTA_FIS.REINF_PROCESSO R ON R.ID_REINF_PROCESSO = A.ID_REINF_PROCESSO"
    "  JOIN VELTA_FIS.V_REINF_INDICATIVO_SUSPENSAO I"
    "    ON I.CODIGO = A.CODIGO_INDICATIVO_SUSPENSAO"
    "  LEFT JOIN VELTA_FIS.V_REINF_TIPO_PROCESSO TP ON TP.CODIGO = R.CODIGO_TIPO_PROCESSO"
    "  JOIN (SELECT F.CODIGO_EMPRESA FROM VELTA_FIS.FILIAL F"
    "         WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA AND NVL(F.COLIGADA, 0) = 0"
    "        UNION ALL"
    "        SELECT E.CODIGO_EMPRESA FROM VELTA_FIS.EMPRESA E"
    "         WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA AND NOT EXISTS (SELECT 1"
    "           FROM VELTA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = E.CODIGO_EMPRESA"
    "            AND NVL(F.COLIGADA, 0) = 0 AND F.CODIGO_EMPRESA <> E.CODIGO_EMPRESA)) G"
    "    ON G.CODIGO_EMPRESA = R.CODIGO_EMPRESA"
    " WHERE L.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA AND L.TIPO = :TIPO";

// Searches by suspension key alone, without the company filter that the totals apply. The outer
// join means DESCRICAO_TIPO_PROCESSO can be null in a row that was found.
std::optional<framework::Row> LinhaProcessoSuspensao(double idSuspensao) {
    db::Params p;
    p.CreateParam("SUSPENSAO").SetAsFloat(idSuspensao);
    return FirstRow(
        "SELECT /*PRG #1757*/ R.NUMERO_PROCESSO, TP.DESCRICAO DESCRICAO_TIPO_PROCESSO,"
        " A.CODIGO_SUSPENSAO, I.DESCRICAO DESCRICAO_INDICATIVO_SUSPENSAO, A.DATA_DECISAO"
        "  FROM VELTA_FIS.REINF_PROCESSO_SUSPENSAO A"
        "  JOIN VELTA_FIS.REINF_PROCESSO R ON R.ID_REINF_PROCESSO = A.ID_REINF_PROCESSO"
        "  JOIN VELTA_FIS.V_REINF_INDICATIVO_SUSPENSAO I"
        "    ON I.CODIGO = A.CODIGO_INDICATIVO_SUSPENSAO"
        "  LEFT JOIN VELTA_FIS.V_REINF_TIPO_PROCESSO TP ON TP.CODIGO = R.CODIGO_TIPO_PROCESSO"
        " WHERE A.ID_REINF_PROCESSO_SUSPENSAO = :SUSPENSAO",
        p);
}

// SUM without GROUP BY returns one row even when no line matches, and NVL turns its null into 0,
// so an item without processes totals zero.
Currency valorTotalDosProcessos(double sequencialItemEntrada, double codigoEmpresa,
                                const std::string& tipo) {
    db::Params p;
    p.CreateParam("SEQUENCIAL_ITEM_ENTRADA").SetAsFloat(sequencialItemEntrada);
    p.CreateParam("CODIGO_EMPRESA").SetAsFloat(codigoEmpresa);
    p.CreateParam("TIPO").SetAsString(tipo);
    const auto linha = FirstRow(
        std::string("SELECT /*PRG #1757*/ NVL(SUM(L.VALOR), 0) TOTAL") + kSqlProcessosItem, p);
    return linha ? rtl::CurrencyOf(linha->Field("TOTAL")) : Currency();
}
