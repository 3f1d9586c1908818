/*
 * Builds the Oracle SELECT texts for the details of a payable title: payments, totals, linked
 * invoices, conversions, advances, approvals, costs and attachments. Nothing runs here; the
 * functions return strings with named binds that the caller must fill, and they keep no state
 * between calls. Private helpers supply fragments that several queries join, so the aliases and
 * column order they assume must hold in every query that uses them. Some queries feed others: the
 * number found by SqlConversao is what the two conversion lists bind, and SqlResumo has binds for
 * the two payment currencies that SqlConfigVelta selects.
 */
#include "payables/TituloPagarDetalheSql.h"

namespace velta::payables {

namespace {

// The foreign currency of the title's bank payments numbered `n` (1 or 2)
// in the order of their bank movements; :sequencial_titulo_pagar.
std::string MoedaPagamento(int n) {
    // The enclosing query must expose CONFIG_VELTA under the alias C, because the subquery
    // compares against C.MOEDA_NACIONAL. Payments with a null currency fail the "<>" test and are
    // not numbered. With fewer than `n` foreign payments the result is NULL: a title with one
    // dollar payment gives the dollar for 1 and NULL for 2.
    return "(SELECT Z.MOEDA_PAGAMENTO FROM (SELECT P.MOEDA_PAGAMENTO, ROW_NUMBER() OVER"
           " (ORDER BY P.SEQUENCIAL_MOVIMENTO_BANCARIO) NUMERO"
           " FROM VELTA_FIN.PAGAMENTO_TITULO P"
           " WHERE P.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar"
           " AND P.MOEDA_PAGAMENTO <> C.MOEDA_NACIONAL) Z WHERE Z.NUMERO = " +
           std::to_string(n) + ")";
}

// Bank, agency, account, document and reconciliation of the movement M.
const char* const kMovimento =
    " NVL(CC.CODIGO_BANCO, 0) CODIGO_BANCO, NVL(AG.CODIGO_AGENCIA, 0) CODIGO_AGENCIA,"
    " NVL(CC.NUMERO_CONTA, 0) NUMERO_CONTA,"
    " '(' || NVL(M.CODIGO_ESPECIE_MOVIMENTO, 0) || ') ' || NVL(M.DOCUMENTO, 0) DOCUMENTO,";
// Goes after the join of the movement M and supplies the aliases CC and AG that kMovimento reads.
// Both joins are outer, so a payment without a movement or account stays in the list, and the NVLs
// of kMovimento show 0 for its bank data.
const char* const kContas =
    " LEFT JOIN VELTA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE ="
    " M.SEQUENCIAL_CONTA_CORRENTE"
    " LEFT JOIN VELTA_FIN.AGENCIA AG ON AG.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA";
// The amounts of a payment row P.
const char* const kValores =
    " NVL(P.ACRESCIMO1, 0) + NVL(P.ACRESCIMO2, 0) ACRESCIMOS,"
    " NVL(P.DESCONTO1, 0) + NVL(P.DESCONTO2, 0) DESCONTOS,"
    " P.VALOR_LIQUIDO, P.VALOR_BRUTO, T.DESCONTO_DIARIO,";

// An invoice payment (approved or waiting) of the title: table and alias
// P, the situation, and whether its return note and origin are shown.
std::string Fatura(const std::string& tabela, const std::string& situacao, bool aprovado) {
    // The columns must keep the order and number of the bank branch in SqlBaixa, since UNION ALL
    // matches them by position. An invoice payment has no bank movement here, so bank and agency
    // are 0 and the account is NULL.
    std::string s = "SELECT 0 ESTORNO, '" + situacao +
                    "' SITUACAO, P.DATA, P.CODIGO_TIPO_BAIXA, P.USUARIO, P.DATA_CRIACAO,"
                    " 0 CODIGO_BANCO, 0 CODIGO_AGENCIA, NULL NUMERO_CONTA,";
    // An approved payment tied to a return note shows that note, e.g. "(DEV-NF: 512)"; otherwise
    // the title's own kind and number appear, e.g. "(DP) 1001". The waiting branch cannot mention
    // ND, because that alias is joined only for approved payments.
    s += aprovado ? " CASE WHEN ND.NUMERO_NOTA_SAIDA IS NOT NULL THEN '(DEV-NF: ' ||"
                    " ND.NUMERO_NOTA_SAIDA || ')' ELSE '(' || E.CODIGO_ESPECIE || ') ' ||"
                    " T.NUMERO_TITULO END DOCUMENTO,"
                  : " '(' || E.CODIGO_ESPECIE || ') ' || T.NUMERO_TITULO DOCUMENTO,";
    // kValores reads from P and T, so the table passed in `tabela` must have the same increase,
    // discount and amount columns as the bank payments.
    s += kValores;
    // CONCILIADO stays NULL because reconciliation is read from a bank movement, which this branch
    // does not join. The symbol comes from the title's index, not from the payment as in the bank
    // branch.
    s += " NULL CONCILIADO,"
         " CASE WHEN T.CODIGO_INDICE = CFG.MOEDA_ESTRANGEIRA1 THEN I1.CIFRA ELSE INAC.CIFRA END"
         " CIFRA, 0 VALOR_COTACAO, P.OBSERVACAO,";
    // A null origin on an approved payment counts as 'LTP' and reads 'Pagar'; 'LTR' alone reads
    // 'Receber'. The waiting branch returns a NULL origin in the same position to keep the columns
    // aligned.
    s += aprovado ? " P.ORIGEM_LANCAMENTO, DECODE(NVL(P.ORIGEM_LANCAMENTO, 'LTP'), 'LTR',"
                    " 'Receber', 'Pagar') DESCRICAO_ORIGEM_LANCAMENTO"
                  : " NULL ORIGEM_LANCAMENTO, 'Pagar' DESCRICAO_ORIGEM_LANCAMENTO";
    // Both currency joins hang on CONFIG_VELTA, which is cross joined and so must hold exactly one
    // row: a second row would double the payments, an empty table would remove them.
    s += " FROM " + tabela +
         " P"
         " JOIN VELTA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR"
         " LEFT JOIN VELTA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO ="
         " T.SEQUENCIAL_ESPECIE_TITULO"
         " CROSS JOIN VELTA.CONFIG_VELTA CFG"
         " LEFT JOIN VELTA_FIN.INDICE I1 ON I1.CODIGO_INDICE = CFG.MOEDA_ESTRANGEIRA1"
         " LEFT JOIN VELTA_FIN.INDICE INAC ON INAC.CODIGO_INDICE = CFG.MOEDA_NACIONAL";
    // These joins feed only the approved form of DOCUMENTO. They are outer joins, so a payment
    // without a return note is still listed.
    if (aprovado)
        s += " LEFT JOIN VELTA_MAT.NOTA_DEVOLUCAO_ABATIMENTO NA ON NA.ID_PAGAMENTO_FATURA ="
             " P.ID_PAGAMENTO_FATURA"
             " LEFT JOIN VELTA_MAT.NOTA_DEVOLUCAO ND ON ND.SEQUENCIAL_NOTA_DEVOLUCAO ="
             " NA.SEQUENCIAL_NOTA_DEVOLUCAO";
    // The bind has the same name in each branch of SqlBaixa, so the whole union is driven by one
    // title key.
    s += " WHERE P.SEQUENCIAL_TITULO_PAGAR = :sequencial";
    // The approval table is narrowed to situation 'P', so its rows in other situations do not show
    // up as waiting.
    if (!aprovado)
        s += " AND P.SITUACAO = 'P'";
    return s;
}

// A reversed payment: the original movement (estorno 0) or the reversal (1).
std::string Estorno(bool reversao) {
    // SqlBaixa calls this once with false and once with true, so one reversed payment yields two
    // rows with the same amounts, told apart by ESTORNO 0 and 1.
    std::string s =
        "SELECT " + std::string(reversao ? "1" : "0") + " ESTORNO, 'Aprovado' SITUACAO,";
    // The original row takes its date and user from the bank movement, the reversal row from the
    // reversal record. Since M is outer joined, the original's date is NULL when its movement is
    // not found.
    s += reversao ? " E.DATA, P.CODIGO_TIPO_BAIXA, E.USUARIO, E.DATA_CRIACAO,"
                  : " M.DATA, P.CODIGO_TIPO_BAIXA, M.USUARIO_CRIACAO USUARIO, M.DATA_CRIACAO,";
    s += kMovimento;
    s += kValores;
    // The text ends in "= E." on purpose: the next append completes it with a column name, so
    // nothing may be inserted between the two.
    s += " DECODE(M.SITUACAO, 'C', '*', NULL) CONCILIADO, I.CIFRA, P.VALOR_COTACAO,"
         " NULL OBSERVACAO, NULL ORIGEM_LANCAMENTO, 'Pagar' DESCRICAO_ORIGEM_LANCAMENTO"
         " FROM VELTA_FIN.ESTORNO_PAGAMENTO E"
         " JOIN VELTA_FIN.ESTORNO_PAGAMENTO_TITULO P ON P.ID_ESTORNO_PAGAMENTO ="
         " E.ID_ESTORNO_PAGAMENTO"
         " JOIN VELTA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR"
         " LEFT JOIN VELTA_FIN.INDICE I ON I.CODIGO_INDICE = P.MOEDA_PAGAMENTO"
         " LEFT JOIN VELTA_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = E.";
    // Chooses which movement M stands for: the one the reversal generated or the one it reversed.
    // Bank, document and reconciliation mark all follow from this choice.
    s += reversao ? "ID_MOVIMENTO_GERADO" : "ID_MOVIMENTO_ESTORNADO";
    // Must come after the join of M is complete, because its first condition reads
    // M.SEQUENCIAL_CONTA_CORRENTE.
    s += kContas;
    s += " WHERE P.SEQUENCIAL_TITULO_PAGAR = :sequencial";
    return s;
}

}  // namespace

// Returns the company's minimum term beside the title's actual term, leaving the comparison to the
// caller. TRUNC drops the time of day, so the difference is in whole days: issued on 10 March and
// due on 25 March gives 15. A company without a parameter row gives no row.
std::string SqlPrazoMinimo() {
    return "SELECT /*PRG #4044*/ NVL(P.DIAS_MINIMO_VENCIMENTO, 0) DIAS_MINIMO_VENCIMENTO,"
           " TRUNC(:data_vencimento) - TRUNC(:data_emissao) DIAS"
           " FROM VELTA_FIN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :empresa";
}

// Takes the smallest minimum among the commitments on the title's cost lines: 5 and 10 days give
// 5. An aggregate without GROUP BY always returns one row, so -1 means that no commitment has a
// minimum set for this company, which is different from a configured 0.
std::string SqlPrazoMinimoEmpenho() {
    return "SELECT /*PRG #4044*/ NVL(MIN(PE.DIAS_MINIMO_VENCIMENTO), -1) DIAS_MINIMO_VENCIMENTO"
           " FROM VELTA_FIN.CUSTO_TITULO_PAGAR C"
           " JOIN VELTA_FIN.PARAMETROS_EMPENHO PE ON PE.CODIGO_EMPENHO = C.CODIGO_EMPENHO"
           " JOIN VELTA_FIN.PARAMETROS P ON P.ID_PARAMETRO = PE.ID_PARAMETRO"
           " AND P.CODIGO_EMPRESA = :codigo_empresa"
           " WHERE C.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar";
}

// Returns the title's columns plus its value updated to today, computed by the same call under two
// names, VALOR_LIQUIDO and VALOR_ATUALIZADO. The title's kind is an inner join, so a title without
// a matching kind yields no row.
std::string SqlRecarregaTitulo() {
    return "SELECT /*PRG #4043*/ T.*, E.CODIGO_ESPECIE,"
           " VELTA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR,"
           " TRUNC(SYSDATE)) VALOR_LIQUIDO,"
           " VELTA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR,"
           " TRUNC(SYSDATE)) VALOR_ATUALIZADO"
           " FROM VELTA_FIN.TITULO_PAGAR T"
           " JOIN VELTA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO ="
           " T.SEQUENCIAL_ESPECIE_TITULO"
           " WHERE T.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar";
}

// The same calculation as in SqlRecarregaTitulo without the rest of the title. It does not join
// the title's kind, so it returns a row even when the kind is missing.
std::string SqlValorAtualizado() {
    return "SELECT /* PRG #4044 */ VELTA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO("
           "T.SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE)) VALOR_ATUALIZADO"
           " FROM VELTA_FIN.TITULO_PAGAR T"
           " WHERE T.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar";
}

// Joins five branches: bank payments, approved invoice payments, invoice payments awaiting
// approval, and the two sides of reversals. The bank branch comes first and so names the columns
// of the union; a column added here needs a counterpart at the same position in Fatura and
// Estorno. The binds are :sequencial and :HOJE.
std::string SqlBaixa() {
    std::string banco =
        "SELECT 0 ESTORNO, 'Aprovado' SITUACAO, PAGAMENTO_TITULO.DATA,"
        " PAGAMENTO_TITULO.CODIGO_TIPO_BAIXA, PAGAMENTO_TITULO.USUARIO,"
        " PAGAMENTO_TITULO.DATA_CRIACAO,";
    banco += kMovimento;
    // Spells out the expressions of kValores because this branch names its table PAGAMENTO_TITULO
    // instead of P. A change to kValores must be repeated here by hand.
    banco +=
        " NVL(PAGAMENTO_TITULO.ACRESCIMO1, 0) + NVL(PAGAMENTO_TITULO.ACRESCIMO2, 0) ACRESCIMOS,"
        " NVL(PAGAMENTO_TITULO.DESCONTO1, 0) + NVL(PAGAMENTO_TITULO.DESCONTO2, 0) DESCONTOS,"
        " PAGAMENTO_TITULO.VALOR_LIQUIDO, PAGAMENTO_TITULO.VALOR_BRUTO, T.DESCONTO_DIARIO,"
        " DECODE(M.SITUACAO, 'C', '*', NULL) CONCILIADO, I.CIFRA,"
        " PAGAMENTO_TITULO.VALOR_COTACAO, PAGAMENTO_TITULO.OBSERVACAO, NULL ORIGEM_LANCAMENTO,"
        " 'Pagar' DESCRICAO_ORIGEM_LANCAMENTO"
        " FROM VELTA_FIN.PAGAMENTO_TITULO PAGAMENTO_TITULO"
        " JOIN VELTA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR ="
        " PAGAMENTO_TITULO.SEQUENCIAL_TITULO_PAGAR"
        " LEFT JOIN VELTA_FIN.INDICE I ON I.CODIGO_INDICE = PAGAMENTO_TITULO.MOEDA_PAGAMENTO"
        " LEFT JOIN VELTA_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO ="
        " PAGAMENTO_TITULO.SEQUENCIAL_MOVIMENTO_BANCARIO";
    banco += kContas;
    // The marker sits inside the bank branch, after its WHERE. A condition put in its place must
    // start with AND, can use the alias PAGAMENTO_TITULO, and narrows the bank payments only, not
    // the other four branches.
    banco += "\n WHERE PAGAMENTO_TITULO.SEQUENCIAL_TITULO_PAGAR = :sequencial\n /*FILTRO*/\n";
    // For a title in a foreign index, the open value is what remains in that index times today's
    // rate: 1000 with 400 settled at a rate of 5.20 gives 600 * 5.20 = 3120. Other titles use
    // VALOR_ABERTO directly. VALOR_LIQUIDADO is a window sum repeated on each row; it tests the
    // literal 'Aprovado', so the situation texts passed to Fatura and written in Estorno must
    // match it exactly. A title with no payments returns no row, and so no open value either.
    return "SELECT /*PRG #4044*/ X.*,\n"
           " CASE WHEN TT.CODIGO_INDICE <> CF.MOEDA_NACIONAL THEN (TT.VALOR -"
           " ROUND(VELTA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(TT.SEQUENCIAL_TITULO_PAGAR, :HOJE,"
           " TT.CODIGO_INDICE), 2)) * VELTA_FIN.VALOR_INDICE(TT.CODIGO_INDICE, :HOJE)"
           " ELSE VELTA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(TT.SEQUENCIAL_TITULO_PAGAR, :HOJE) END"
           " VALOR_ABERTO,\n"
           " SUM(CASE WHEN X.SITUACAO = 'Aprovado' THEN X.VALOR_LIQUIDO ELSE 0 END) OVER ()"
           " VALOR_LIQUIDADO\n"
           " FROM (\n" +
           banco + " UNION ALL\n" + Fatura("VELTA_FIN.PAGAMENTO_FATURA", "Aprovado", true) +
           "\n UNION ALL\n" +
           Fatura("VELTA_GER.PAGAMENTO_FATURA_WF", "Aguardando Aprovação", false) +
           "\n UNION ALL\n" + Estorno(false) + "\n UNION ALL\n" + Estorno(true) +
           "\n) X\n"
           " JOIN VELTA_FIN.TITULO_PAGAR TT ON TT.SEQUENCIAL_TITULO_PAGAR = :sequencial\n"
           " CROSS JOIN VELTA.CONFIG_VELTA CF\n"
           " ORDER BY X.DATA, X.DATA_CRIACAO\n";
}

std::string SqlConfigVelta() {
    // The alias C at the end is required by both MoedaPagamento subqueries. Besides the title key
    // they bind, the query has no filter, so it returns one row per configuration row, with NULL
    // for a currency the title lacks.
    return "SELECT /*PRG #4044*/ C.CONTA_MOEDA_INTERNACIONAL, " + MoedaPagamento(1) +
           " MOEDA_INTERNACIONAL1, " + MoedaPagamento(2) +
           " MOEDA_INTERNACIONAL2 FROM VELTA.CONFIG_VELTA C";
}

// Adds up bank payments and approved invoice payments by currency, in one national and two foreign
// totals; invoice payments awaiting approval are not read. The binds :moeda_internacional1 and
// :moeda_internacional2 may be null.
std::string SqlResumo() {
    // Builds one branch of the union: each payment becomes a row whose value is repeated in the
    // columns its currency matches, the others staying NULL for SUM to skip. `moeda` and `valor`
    // are pasted in as SQL expressions, so they must be column names and not user input.
    const auto grupo = [](const char* moeda, const char* valor, const char* from,
                          const char* where) {
        std::string s = "SELECT ";
        // N takes national payments, those without a currency, and those in a currency none of the
        // four foreign columns covers, so such amounts still reach a total. The NVLs to -1 matter:
        // comparing with a null bind would make the condition unknown, and the payment would drop
        // out of N.
        s += std::string("CASE WHEN ") + moeda + " IS NULL OR " + moeda +
             " = C.MOEDA_NACIONAL OR (" + moeda +
             " <> C.MOEDA_ESTRANGEIRA1 AND NVL(:moeda_internacional1, -1) <> " + moeda +
             " AND NVL(:moeda_internacional2, -1) <> " + moeda + " AND " + moeda +
             " <> NVL(C.MOEDA_ESTRANGEIRA2, -1)) THEN " + valor + " END N,";
        // The columns are not exclusive: a payment in the first foreign currency that is also
        // :moeda_internacional1 fills both E1 and I1. The outer query uses only one of the pair,
        // so it is not counted twice within a total.
        s += std::string(" CASE WHEN ") + moeda + " = C.MOEDA_ESTRANGEIRA1 THEN " + valor +
             " END E1,";
        s += std::string(" CASE WHEN ") + moeda + " = C.MOEDA_ESTRANGEIRA2 THEN " + valor +
             " END E2,";
        // With a null bind this comparison is never true, so I1 stays empty when the title has no
        // foreign payment.
        s += std::string(" CASE WHEN ") + moeda + " = :moeda_internacional1 THEN " + valor +
             " END I1,";
        s += std::string(" CASE WHEN ") + moeda + " = :moeda_internacional2 THEN " + valor +
             " END I2";
        return s + " FROM " + from + " CROSS JOIN VELTA.CONFIG_VELTA C WHERE " + where;
    };
    // With CONTA_MOEDA_INTERNACIONAL null or 0, the configured currency wins and the payment's
    // currency is the fallback: E1 = 300 and I1 = 80 gives 300, while E1 = 0 and I1 = 80 gives 80.
    // With any other value, I1 and I2 are used directly. Invoice payments take their currency from
    // the title's index. A title without payments returns no row rather than zeros, because GROUP
    // BY then has no group.
    return "SELECT /*PRG #4044*/ NVL(SUM(X.N), 0) VALOR_LIQUIDADO_N,"
           " CASE WHEN NVL(C.CONTA_MOEDA_INTERNACIONAL, 0) = 0 THEN"
           " CASE WHEN NVL(SUM(X.E1), 0) = 0 THEN NVL(SUM(X.I1), 0) ELSE SUM(X.E1) END"
           " ELSE NVL(SUM(X.I1), 0) END VALOR_LIQUIDADO1_E,"
           " CASE WHEN NVL(C.CONTA_MOEDA_INTERNACIONAL, 0) = 0 THEN"
           " CASE WHEN NVL(SUM(X.E2), 0) = 0 THEN NVL(SUM(X.I2), 0) ELSE SUM(X.E2) END"
           " ELSE NVL(SUM(X.I2), 0) END VALOR_LIQUIDADO2_E"
           " FROM (" +
           grupo("P.MOEDA_PAGAMENTO", "P.VALOR_LIQUIDO", "VELTA_FIN.PAGAMENTO_TITULO P",
                 "P.SEQUENCIAL_TITULO_PAGAR = :sequencial") +
           " UNION ALL " +
           grupo("T.CODIGO_INDICE", "F.VALOR_LIQUIDO",
                 "VELTA_FIN.PAGAMENTO_FATURA F JOIN VELTA_FIN.TITULO_PAGAR T ON"
                 " T.SEQUENCIAL_TITULO_PAGAR = F.SEQUENCIAL_TITULO_PAGAR",
                 "F.SEQUENCIAL_TITULO_PAGAR = :sequencial") +
           ") X CROSS JOIN VELTA.CONFIG_VELTA C GROUP BY C.CONTA_MOEDA_INTERNACIONAL";
}

// Each symbol is a scalar subquery, so a currency that is unset or not found gives NULL without
// losing the row. The international symbols use the same numbering of payments as SqlConfigVelta,
// so symbol 1 belongs to currency 1.
std::string SqlCifrasHistorico() {
    return "SELECT /*PRG #4044*/"
           " (SELECT I.CIFRA FROM VELTA_FIN.INDICE I WHERE I.CODIGO_INDICE = C.MOEDA_NACIONAL)"
           " CIFRA_NACIONAL,"
           " (SELECT I.CIFRA FROM VELTA_FIN.INDICE I WHERE I.CODIGO_INDICE ="
           " C.MOEDA_ESTRANGEIRA1) CIFRA_ESTRANGEIRA1, C.CONTA_MOEDA_INTERNACIONAL,"
           " (SELECT I.CIFRA FROM VELTA_FIN.INDICE I WHERE I.CODIGO_INDICE = " +
           MoedaPagamento(1) +
           ") CIFRA_INTERNACIONAL1,"
           " (SELECT I.CIFRA FROM VELTA_FIN.INDICE I WHERE I.CODIGO_INDICE = " +
           MoedaPagamento(2) + ") CIFRA_INTERNACIONAL2 FROM VELTA.CONFIG_VELTA C";
}

// Finds the inbound invoices of a title along three routes: the link on the title itself, the
// invoice due dates, and the cattle settlement. The title key is bound in each of the three
// branches.
std::string SqlNotaEntrada() {
    // Shared by the three branches to keep their columns aligned. It expects the aliases N and CAT
    // and ends in a comma, so another column must follow it.
    const char* const colunas =
        " N.SEQUENCIAL_NOTA_ENTRADA, N.NOTA_ENTRADA, N.ESPECIE, N.SERIE, N.DATA_ENTRADA,"
        " N.DATA_EMISSAO, CAT.SEQUENCIAL_CATEGORIA_ENTRADA || ' - ' || CAT.DESCRICAO "
        "DESC_CATEGORIA,"
        " N.VALOR_TOTAL,";
    const char* const categoria =
        " LEFT JOIN VELTA_MAT.CATEGORIA_NOTA_ENTRADA CAT ON CAT.SEQUENCIAL_CATEGORIA_ENTRADA ="
        " N.SEQUENCIAL_CATEGORIA_ENTRADA";
    // The first branch serves invoices with no due-date rows and titles outside any settlement;
    // its NOT EXISTS tests keep such an invoice from being listed again by the other routes. An
    // advance title shows its full value as ADIANTAMENTO there. In the due-date branch,
    // ADIANTAMENTO instead sums what advance titles (origin 'A') paid on the invoice: payments of
    // 200 and 300 give 500. UNION ALL removes no duplicates, so a title with two due-date rows on
    // one invoice lists it twice, each with its own VALOR_PAGO.
    return std::string("SELECT /*PRG #4044*/") + colunas +
           " N.VALOR_TOTAL VALOR_PAGO,"
           " CASE WHEN T.ORIGEM = 'A' AND NOT EXISTS (SELECT 1 FROM VELTA_MAT.VENCIMENTOS_NOTA V"
           " WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR) THEN T.VALOR ELSE 0 END"
           " ADIANTAMENTO, NULL ORDEM_COMPRA"
           " FROM VELTA_FIN.TITULO_PAGAR T"
           " JOIN VELTA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = "
           "T.SEQUENCIAL_NOTA_ENTRADA" +
           categoria +
           " WHERE T.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"
           " AND NOT EXISTS (SELECT 1 FROM VELTA_MAT.VENCIMENTOS_NOTA V"
           " WHERE V.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)"
           " AND NOT EXISTS (SELECT 1 FROM VELTA_PEC.ACERTO_FORMA_PAGAMENTO F"
           " WHERE F.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)"
           " UNION ALL SELECT" +
           colunas +
           " V.VALOR_PAGO,"
           " (SELECT NVL(SUM(V2.VALOR_PAGO), 0) FROM VELTA_MAT.VENCIMENTOS_NOTA V2"
           " JOIN VELTA_FIN.TITULO_PAGAR T2 ON T2.SEQUENCIAL_TITULO_PAGAR ="
           " V2.SEQUENCIAL_TITULO_PAGAR AND T2.ORIGEM = 'A'"
           " WHERE V2.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA) ADIANTAMENTO,"
           " NULL ORDEM_COMPRA"
           " FROM VELTA_MAT.VENCIMENTOS_NOTA V"
           " JOIN VELTA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = "
           "V.SEQUENCIAL_NOTA_ENTRADA" +
           categoria +
           " WHERE V.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"
           // 3. The invoices of the cattle settlement the title pays.
           " UNION ALL SELECT" +
           colunas +
           " N.VALOR_TOTAL VALOR_PAGO, (SELECT NVL(SUM(A2.VALOR_ADIANTAMENTO), 0) FROM"
           " VELTA_PEC.ACERTO A2 WHERE A2.ID_ACERTO = A.ID_ACERTO) ADIANTAMENTO,"
           " A.ID_ORDEM_COMPRA_GADO || ' - ' || TO_CHAR(A.DATA_ACERTO, 'DD/MM/YYYY')"
           " ORDEM_COMPRA FROM VELTA_PEC.ACERTO_FORMA_PAGAMENTO F"
           " JOIN VELTA_PEC.ACERTO A ON A.ID_ACERTO = F.ID_ACERTO"
           " JOIN VELTA_PEC.ACERTO_NOTA_FISCAL AN ON AN.ID_ACERTO = A.ID_ACERTO"
           " JOIN VELTA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA ="
           " AN.SEQUENCIAL_NOTA_ENTRADA" +
           categoria + " WHERE F.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR";
}

// Looks the title up as the destination of a conversion. It gives no row when the title did not
// come from one, and repeats the same number when several origin items share that destination.
std::string SqlConversao() {
    return "SELECT /*PRG #4044*/ SEQUENCIAL_CONVERSAO FROM VELTA_FIN.ITEM_CONVERSAO_PAGAR"
           " WHERE SEQUENCIAL_TITULO_DESTINO = :SEQUENCIAL_TITULO_PAGAR";
}

namespace {

// Builds both sides of a conversion from its items: the titles converted, or the titles they
// became. The quoted column names are case-sensitive in Oracle and include accents, so code
// reading them must use the exact spelling.
std::string ConversaoLista(bool origem) {
    std::string s =
        "SELECT /*PRG #4044*/ T.CODIGO_EMPRESA_LOCAL \"Local\", T.CODIGO_EMPRESA \"Empresa\","
        " T.SEQUENCIAL_TITULO_PAGAR \"Chave\", E.CODIGO_ESPECIE \"Esp\","
        " T.NUMERO_TITULO \"Número Título\", T.DATA_EMISSAO \"Emissão\","
        " T.DATA_VENCIMENTO \"Vencimento\", ";
    // An origin shows the part converted by its item. A destination shows its own value; MAX
    // merely satisfies the grouping, because the rows of a group are the same title.
    s += origem ? "I.VALOR_CONVERTIDO" : "MAX(T.VALOR)";
    s += " \"Valor\", F.RAZAO_SOCIAL \"Fornecedor\", C.SEQUENCIAL_CONVERSAO \"Conversão\","
         " C.DATA \"Data\", C.VALOR VALOR_CONVERSAO"
         " FROM VELTA_FIN.CONVERSAO_TITULO_PAGAR C"
         " JOIN VELTA_FIN.ITEM_CONVERSAO_PAGAR I ON I.SEQUENCIAL_CONVERSAO = C.SEQUENCIAL_CONVERSAO"
         " JOIN VELTA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = I.";
    // Completes the join left open at "I." and decides which title of the item T stands for. The
    // company condition appended next drops titles whose company differs from that of the
    // conversion.
    s += origem ? "SEQUENCIAL_TITULO_ORIGEM" : "SEQUENCIAL_TITULO_DESTINO";
    s += " AND T.CODIGO_EMPRESA = C.CODIGO_EMPRESA"
         " LEFT JOIN VELTA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO ="
         " T.SEQUENCIAL_ESPECIE_TITULO"
         " LEFT JOIN VELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
         " WHERE C.SEQUENCIAL_CONVERSAO = :SEQUENCIAL_CONVERSAO";
    // Several origins may lead to one destination, which would repeat it per item. Grouping leaves
    // one row: three origins converted into a title of 900 show a single 900. A new plain column
    // in the SELECT must also be added here, or Oracle rejects the query.
    if (!origem)
        s += " GROUP BY T.CODIGO_EMPRESA_LOCAL, T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_PAGAR,"
             " E.CODIGO_ESPECIE, T.NUMERO_TITULO, T.DATA_EMISSAO, T.DATA_VENCIMENTO,"
             " F.RAZAO_SOCIAL, C.SEQUENCIAL_CONVERSAO, C.DATA, C.VALOR";
    // Sorts by the third column, the title key "Chave"; a column inserted before it would change
    // the order of the list.
    return s + " ORDER BY 3";
}

}  // namespace

// Binds :SEQUENCIAL_CONVERSAO, the number SqlConversao returns, and lists one row per converted
// item.
std::string SqlConversaoOrigem() {
    return ConversaoLista(true);
}

std::string SqlConversaoDestino() {
    return ConversaoLista(false);
}

// Lists the advances used to pay the given title. TOTAL_PAGO repeats on each row the sum over the
// list, so advances of 150 and 250 both carry 400.
std::string SqlTitulosAdiantamento() {
    return "SELECT /*PRG #4044*/ A.SEQUENCIAL_TITULO_PAGAR, A.NUMERO_TITULO, A.VALOR,"
           " A.DATA_BAIXA, A.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, P.VALOR_PAGO,"
           " SUM(P.VALOR_PAGO) OVER () TOTAL_PAGO"
           " FROM VELTA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO P"
           " JOIN VELTA_FIN.TITULO_PAGAR A ON A.SEQUENCIAL_TITULO_PAGAR ="
           " P.SEQUENCIAL_TITULO_ADIANTAMENTO"
           " LEFT JOIN VELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = A.CODIGO_FORNECEDOR"
           " WHERE P.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar";
}

// Reads the same table as SqlTitulosAdiantamento from the other end: :CHAVE is the advance, and
// the rows are the titles paid with it. The supplier comes from the payment row, not from the
// title.
std::string SqlTipoBaixa() {
    return "SELECT /*PRG #4044*/ P.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, F.RAZAO_SOCIAL,"
           " T.DATA_BAIXA, P.VALOR_PAGO"
           " FROM VELTA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO P"
           " JOIN VELTA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR"
           " LEFT JOIN VELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = P.CODIGO_FORNECEDOR"
           " WHERE P.SEQUENCIAL_TITULO_ADIANTAMENTO = :CHAVE";
}

// Computes how much of an advance was compensated or reimbursed and what remains. Six branches
// each yield the advance's value, a compensated and a reimbursed amount, and the outer query adds
// them up: 1000 with 400 compensated and 100 reimbursed leaves 500.
std::string SqlTotal() {
    // An advance not refused, with a cost line on a registered commitment
    // (any cost line for the occurrence branch), and no travel advance.
    const auto comum = [](bool qualquerCusto) {
        // The fragment starts with AND, so it must follow a WHERE, and it depends on the alias T.
        // A null approval status counts as 'N' and passes. A title without
        // ID_ADIANTAMENTO_FORNECEDOR also passes the travel test, since a comparison with null
        // finds no row.
        return std::string(
                   " AND T.ORIGEM = 'A' AND NVL(T.SITUACAO_APROVACAO, 'N') <> 'R'"
                   " AND EXISTS (SELECT 1 FROM VELTA_FIN.CUSTO_TITULO_PAGAR C") +
               (qualquerCusto
                    ? std::string()
                    : " JOIN VELTA_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = C.CODIGO_EMPENHO") +
               " WHERE C.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)"
               " AND NOT EXISTS (SELECT 1 FROM VELTA_VEN.ADIANTAMENTO_VIAGEM AV"
               " WHERE AV.ID_ADIANTAMENTO_FORNECEDOR = T.ID_ADIANTAMENTO_FORNECEDOR)";
    };
    const std::string titulo = " FROM VELTA_FIN.TITULO_PAGAR T";
    // Kept apart from `titulo` because several branches put their joins between the FROM and this
    // WHERE.
    const std::string chave = " WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE";
    // Grouping by the advance's value gives a single row only while the reimbursement branch,
    // which reads it from ADIANTAMENTO_FORNECEDOR, agrees with T.VALOR in the others. The
    // occurrence branch compensates whatever the due dates did not: of 1000 with 400 paid there,
    // it adds 600 and the balance becomes 0. The single-invoice branch caps at the advance, so an
    // invoice of 1200 compensates 1000, and it skips titles with due-date rows, which the second
    // branch counts. The last branch adds zeros so that an unused advance still returns its full
    // balance.
    return "SELECT /*PRG #4044*/ X.VALOR_ADIANTAMENTO, SUM(NVL(X.COMPENSADO, 0)) T_COMPENSADO,"
           " SUM(NVL(X.RESARCIDO, 0)) T_RESARCIDO,"
           " X.VALOR_ADIANTAMENTO - SUM(NVL(X.COMPENSADO, 0) + NVL(X.RESARCIDO, 0)) SALDO FROM ("
           // 1. Reimbursed by receivable titles.
           "SELECT A.VALOR_ADIANTAMENTO, 0 COMPENSADO, R.VALOR -"
           " VELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(R.SEQUENCIAL_TITULO_RECEBER, SYSDATE)"
           " RESARCIDO" +
           titulo +
           " JOIN VELTA_FIN.ADIANTAMENTO_FORNECEDOR A ON A.ID_ADIANTAMENTO_FORNECEDOR ="
           " T.ID_ADIANTAMENTO_FORNECEDOR"
           " JOIN VELTA_FIN.ADIANTAMENTO_RESARCIMENTO AR ON AR.ID_ADIANTAMENTO_FORNECEDOR ="
           " A.ID_ADIANTAMENTO_FORNECEDOR"
           " JOIN VELTA_FIN.TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER ="
           " AR.SEQUENCIAL_TITULO_RECEBER" +
           chave + comum(false) +
           // 2. Compensated by the due dates of inbound invoices.
           " UNION ALL SELECT T.VALOR, V.VALOR_PAGO, 0" + titulo +
           " JOIN VELTA_MAT.VENCIMENTOS_NOTA V ON V.SEQUENCIAL_TITULO_PAGAR ="
           " T.SEQUENCIAL_TITULO_PAGAR"
           " JOIN VELTA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = "
           "V.SEQUENCIAL_NOTA_ENTRADA" +
           chave + comum(false) +
           // 3. Compensated by the company's advance occurrence.
           " UNION ALL SELECT T.VALOR, T.VALOR - NVL((SELECT SUM(V.VALOR_PAGO)"
           " FROM VELTA_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_TITULO_PAGAR ="
           " T.SEQUENCIAL_TITULO_PAGAR), 0), 0" +
           titulo + chave +
           " AND EXISTS (SELECT 1 FROM VELTA_FIN.HISTORICO_OCORRENCIA H"
           " JOIN VELTA_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA"
           " WHERE H.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"
           " AND H.ID_OCORRENCIA_PAGAR = P.OCORRENCIA_ADIANTAMENTO)" +
           comum(true) +
           // 4. Compensated by its one inbound invoice.
           " UNION ALL SELECT T.VALOR, LEAST(N.VALOR_TOTAL, T.VALOR), 0" + titulo +
           " JOIN VELTA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = "
           "T.SEQUENCIAL_NOTA_ENTRADA" +
           chave +
           " AND NOT EXISTS (SELECT 1 FROM VELTA_MAT.VENCIMENTOS_NOTA V"
           " WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)" +
           comum(false) +
           // 5. Titles paid with the advance.
           " UNION ALL SELECT T.VALOR, P.VALOR_PAGO, 0"
           " FROM VELTA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO P"
           " JOIN VELTA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR ="
           " P.SEQUENCIAL_TITULO_ADIANTAMENTO"
           " WHERE P.SEQUENCIAL_TITULO_ADIANTAMENTO = :CHAVE"
           // 6. The value alone.
           " UNION ALL SELECT T.VALOR, 0, 0" +
           titulo + chave +
           " AND T.SEQUENCIAL_NOTA_ENTRADA IS NULL AND NOT EXISTS (SELECT 1"
           " FROM VELTA_FIN.ADIANTAMENTO_RESARCIMENTO AR WHERE AR.ID_ADIANTAMENTO_FORNECEDOR ="
           " T.ID_ADIANTAMENTO_FORNECEDOR)" +
           comum(false) + ") X GROUP BY X.VALOR_ADIANTAMENTO";
}

// Lists cancelled electronic payments, latest first. The outer joins keep a cancellation whose
// payment or modality is not found. Dates before 1900 are returned as NULL instead of as a
// settlement date, and a return code outside the four listed also gives NULL.
std::string SqlHistoricoCancelamentoPagFor() {
    return "SELECT /*PRG #4044*/ H.SEQUENCIAL_PAGAMENTO, PE.NUMERO_PAGAMENTO, PE.DATA_PAGAMENTO,"
           " M.MODALIDADE_PAGAMENTO, DECODE(PE.RETORNO, 'E', 'Enviado', 'O', 'OK', 'R',"
           " 'Rejeitado', 'F', 'Finalizado') RETORNO,"
           " CASE WHEN PE.DATA_BAIXA < TO_DATE('01/01/1900', 'DD/MM/YYYY') THEN NULL"
           " ELSE PE.DATA_BAIXA END DATA_BAIXA, H.USUARIO_CANCELAMENTO, H.DATA_CANCELAMENTO"
           " FROM VELTA_FIN.HISTORICO_CANCELAMENTO_PAGFOR H"
           " LEFT JOIN VELTA_FIN.PAGAMENTO_ELETRONICO PE ON PE.SEQUENCIAL_PAGAMENTO ="
           " H.SEQUENCIAL_PAGAMENTO"
           " LEFT JOIN VELTA_FIN.TITULO_PAGAR_MODALIDADE M ON M.ID_TITULO_PAGAR_MODALIDADE ="
           " H.ID_TITULO_PAGAR_MODALIDADE"
           " WHERE H.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar"
           " ORDER BY H.DATA_CANCELAMENTO DESC";
}

// The first row is made up from the title's own creation data, with type 'C'; ORDEM 1 keeps it
// ahead of the approval steps, which follow by their id. An approval type that is null or not
// listed reads 'Pendente'. The second branch needs no aliases because a union takes its names from
// the first.
std::string SqlHistoricoAprovacao() {
    return "SELECT /*PRG #4044*/ * FROM ("
           "SELECT 'C' TIPO, 'Criação' TIPO_DESCRICAO, T.USUARIO_CRIACAO USUARIO,"
           " T.DATA_CRIACAO DATA, 1 ORDEM, 0 ID_TITULO_PAGAR_APROVACAO"
           " FROM VELTA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = "
           ":sequencial_titulo_pagar"
           " UNION ALL SELECT A.TIPO, DECODE(A.TIPO, 'V', 'Visto', 'A', 'Aprovação', 'R',"
           " 'Redirecionada', 'N', 'Não Aprovado', 'Pendente'), A.USUARIO, A.DATA, 2,"
           " NVL(A.ID_TITULO_PAGAR_APROVACAO, 0)"
           " FROM VELTA_FIN.TITULO_PAGAR_APROVACAO A"
           " WHERE A.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar) X"
           " ORDER BY X.ORDEM, X.ID_TITULO_PAGAR_APROVACAO, X.DATA";
}

// Always returns one row, with at least the default of 1 when nothing is configured. A null or
// zero company reads all companies and takes the highest count: 1 and 3 give 3.
std::string SqlParametros() {
    return "SELECT /*PRG #4044*/ NVL(MAX(NVL(QTDE_APROVACAO_FINANCEIRA, 1)), 1)"
           " QTDE_APROVACAO_FINANCEIRA FROM VELTA_FIN.PARAMETROS"
           " WHERE NVL(:codigo_empresa, 0) = 0 OR CODIGO_EMPRESA = :codigo_empresa";
}

// Picks the CNPJ mask for 'J' and the CPF mask for 'F'; any other entity type gives NULL.
std::string SqlAux() {
    return "SELECT /*PRG #4044*/ DECODE(:TIPO_ENTIDADE, 'J', MASCARA_CNPJ, 'F', MASCARA_CPF)"
           " MASCARA FROM VELTA.CONFIG_VELTA";
}

// With :ORIGEM 'T' the exchange value is the one supplied, otherwise today's index value, while
// COTACAO_HOJE is today's in both cases. DECODE takes its type from the first result, so :VALOR
// should be bound as a number.
std::string SqlCotacao() {
    return "SELECT /*PRG #4044*/ DECODE(:ORIGEM, 'T', :VALOR,"
           " VELTA_FIN.VALOR_INDICE(:CODIGO_INDICE, :HOJE)) VALOR_CAMBIO,"
           " VELTA_FIN.VALOR_INDICE(:CODIGO_INDICE, :HOJE) COTACAO_HOJE FROM DUAL";
}

// Cost lines are listed only when their commitment exists, since that join is inner; cost object
// and history are optional. DECODE treats two nulls as equal, so a line without an object gets a
// NULL description instead of an empty "() ". Object 12 named Frota reads "(12) Frota".
std::string SqlCustoTitulo() {
    return "SELECT /*PRG #4044*/ C.ID_CUSTO_TITULO_PAGAR, C.SEQUENCIAL_TITULO_PAGAR,"
           " C.CODIGO_EMPENHO, C.CODIGO_OBJETO_CUSTO, C.VALOR, C.ORIGEM, C.OBSERVACAO,"
           " C.ID_HISTORICO, DECODE(C.CODIGO_OBJETO_CUSTO, NULL, NULL, '(' ||"
           " TRIM(TO_CHAR(C.CODIGO_OBJETO_CUSTO)) || ') ' || TRIM(O.DESCRICAO))"
           " DESCRICAO_OBJETO_CUSTO, '(' || TRIM(TO_CHAR(E.CODIGO_EMPENHO)) || ') ' ||"
           " TRIM(E.DESCRICAO) DESCRICAO_EMPENHO, H.CODIGO_HISTORICO, H.DESCRICAO"
           " DESCRICAO_HISTORICO FROM VELTA_FIN.CUSTO_TITULO_PAGAR C JOIN VELTA_GER.EMPENHO E ON"
           " E.CODIGO_EMPENHO = C.CODIGO_EMPENHO LEFT JOIN VELTA_GER.OBJETO_CUSTO O ON"
           " O.CODIGO_OBJETO_CUSTO = C.CODIGO_OBJETO_CUSTO LEFT JOIN VELTA_FIS.HISTORICO H ON"
           " H.ID_HISTORICO = C.ID_HISTORICO WHERE C.SEQUENCIAL_TITULO_PAGAR ="
           " :sequencial_titulo_pagar ORDER BY C.CODIGO_OBJETO_CUSTO";
}

// Modalities with a rejected item are taken out of the total: 500, 300 and 200 with the last
// rejected give 800. VALOR_MODALIDADE_BAIXADA sums those that already have a bank payment. EXISTS
// is used instead of joins so that several items or payments do not multiply a modality's value,
// and the NVLs give 0 for a title without modalities.
std::string SqlTotalModalidade() {
    return "SELECT /*PRG #4044*/ NVL(SUM(M.VALOR), 0) - NVL(SUM(CASE WHEN EXISTS (SELECT 1 FROM"
           " VELTA_FIN.ITEM_PAGAMENTO_ELETRONICO I WHERE I.ID_TITULO_PAGAR_MODALIDADE ="
           " M.ID_TITULO_PAGAR_MODALIDADE AND I.RETORNO = 'R') THEN M.VALOR END), 0) VALOR_TOTAL,"
           " NVL(SUM(CASE WHEN EXISTS (SELECT 1 FROM VELTA_FIN.PAGAMENTO_TITULO P WHERE"
           " P.ID_TITULO_PAGAR_MODALIDADE = M.ID_TITULO_PAGAR_MODALIDADE) THEN M.VALOR END), 0)"
           " VALOR_MODALIDADE_BAIXADA FROM VELTA_FIN.TITULO_PAGAR_MODALIDADE M"
           " WHERE M.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar";
}

// OBSERVACAO_MOSTRAR holds the first 250 characters for display, while H.* still brings the whole
// note. The joins are outer, so an occurrence stays listed without a description or a logistics
// record.
std::string SqlOcorrencias() {
    return "SELECT /*PRG #4044*/ H.*, O.DESCRICAO DESCRICAO_OCORRENCIA, O.CAMPO_MODIFICACAO,"
           " SUBSTR(H.OBSERVACAO, 1, 250) OBSERVACAO_MOSTRAR, L.ID_OCORRENCIA_LOGISTICA FROM"
           " VELTA_FIN.HISTORICO_OCORRENCIA H LEFT JOIN VELTA_FIN.OCORRENCIA_PAGAR O ON"
           " O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR LEFT JOIN"
           " VELTA_FIN.OCORRENCIA_LOGISTICA L ON L.ID_HISTORICO_OCORRENCIA ="
           " H.ID_HISTORICO_OCORRENCIA WHERE H.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar"
           " ORDER BY H.DATA_CRIACAO, H.SEQUENCIAL_TITULO_PAGAR";
}

// ID_DOCUMENTO is compared with the title key, so the filter TIPO = 'P' has to stay: it keeps out
// records of another type that carry the same number.
std::string SqlHistoricoCancelamentoBaixa() {
    return "SELECT /*PRG #4044*/ DATA_CRIACAO, DATA, USUARIO, VALOR FROM"
           " VELTA_FIN.HISTORICO_CANCELAMENTO_LIQUIDA WHERE TIPO = 'P' AND ID_DOCUMENTO ="
           " :sequencial_titulo ORDER BY DATA_CRIACAO DESC";
}

// Selects the names and descriptions of the attachments, without any file content, in the order of
// their ids.
std::string SqlAnexos() {
    return "SELECT /*PRG #4044*/ ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO,"
           " NOME_ARQUIVO FROM VELTA_FIN.TITULO_PAGAR_ANEXOS WHERE SEQUENCIAL_TITULO_PAGAR ="
           " :sequencial_titulo_pagar ORDER BY ID_TITULO_PAGAR_ANEXOS";
}

// Lists the titles of an inbound invoice, whether linked directly or through the invoice's due
// dates, with open and settled values as of today.
std::string SqlVencimentosNotaEntrada() {
    // Ends with the FROM clause, so one branch can go on with WHERE and the other with a further
    // JOIN. An origin code outside the list gives NULL.
    const char* const colunas =
        " DECODE(T.ORIGEM, 'M', 'Notas de Entradas', 'T', 'Contatos', 'A', 'Adiantamentos', 'D',"
        " 'Outras Despesas', 'P', 'Previsões', 'C', 'Acadêmico', 'O', 'Conversão', 'L',"
        " 'Folha de Pagamento') ORIGEM, T.SEQUENCIAL_TITULO_PAGAR, E.CODIGO_ESPECIE, E.DESCRICAO,"
        " T.NUMERO_TITULO, T.DATA_EMISSAO, T.DATA_VENCIMENTO, T.VALOR,"
        " VELTA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(T.SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE))"
        " VALOR_ABERTO,"
        " VELTA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE))"
        " VALOR_LIQUIDADO"
        " FROM VELTA_FIN.TITULO_PAGAR T LEFT JOIN VELTA_FIN.ESPECIE_TITULO E"
        " ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO";
    // The direct link counts only for titles without due-date rows; the others come through the
    // second branch. Plain UNION, not UNION ALL, removes equal rows, so a title with two due-date
    // rows on the same invoice appears once.
    return std::string("SELECT /* PRG #7927 */ * FROM (SELECT") + colunas +
           " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"
           " AND NOT EXISTS (SELECT 1 FROM VELTA_MAT.VENCIMENTOS_NOTA V"
           " WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)"
           " UNION SELECT" +
           colunas +
           " JOIN VELTA_MAT.VENCIMENTOS_NOTA V ON V.SEQUENCIAL_TITULO_PAGAR ="
           " T.SEQUENCIAL_TITULO_PAGAR WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)"
           " X ORDER BY X.DATA_EMISSAO, X.DATA_VENCIMENTO";
}

}  // namespace velta::payables
