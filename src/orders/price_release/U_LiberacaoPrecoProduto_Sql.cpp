/*
 * Builds the SQL text of the batch sheet as plain strings, without touching the database.
 * FiltroLiberacoes and SqlPrecoTabela return fragments that SqlProdutos and the sheet's save and
 * delete code paste into full statements, so the grid and the writes agree on which releases
 * match. The fragments rely on fixed aliases and named parameters, which the statement around them
 * and its caller have to supply.
 */
#include "orders/price_release/U_LiberacaoPrecoProduto_Sql.h"

namespace velta::orders::planilha {

std::string FiltroLiberacoes() {
    // Both sheet dates have to lie inside the release: one from day 1 to 31 matches the dates 10
    // to 20, one from 1 to 15 does not. A null final date makes the release last for its first day
    // only. :CONDICAO has to be 0, not null, when there is no condition.
    return " L.CODIGO_EMPRESA = :EMPRESA AND L.CODIGO_REPRESENTANTE = :REPRESENTANTE"
           " AND L.CODIGO_CLIENTE = :CLIENTE AND L.SEQUENCIAL_TABELA_PRECO = :TABELA"
           " AND NVL(L.SEQUENCIAL_CONDICAO_PAGAMENTO, 0) = :CONDICAO"
           " AND :DATA_VENCIMENTO BETWEEN L.DATA_VENCIMENTO"
           "     AND NVL(L.DATA_VENCIMENTO_FINAL, L.DATA_VENCIMENTO)"
           " AND :DATA_VENCIMENTO_FINAL BETWEEN L.DATA_VENCIMENTO"
           "     AND NVL(L.DATA_VENCIMENTO_FINAL, L.DATA_VENCIMENTO)";
}

std::string SqlPrecoTabela(const std::string& produto) {
    // MIN picks the lowest among the items without a condition and those of :CONDICAO, so 10.00
    // for any condition and 9.50 for this one give 9.50. Without items MIN is null and the outer
    // NVL returns 0.
    return "NVL((SELECT MIN(NVL(IP.PRECO_MINIMO, IP.PRECO)) FROM VELTA_VEN.ITEM_PRECO IP"
           " WHERE IP.SEQUENCIAL_TABELA_PRECO = :TABELA AND IP.SEQUENCIAL_PRODUTO = " +
           produto +
           " AND (IP.SEQUENCIAL_CONDICAO_PAGAMENTO IS NULL"
           "      OR IP.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO)), 0)";
}

std::string SqlProdutos() {
    // Matching releases are folded into one row per product, condition and VENDA_LIBERADA; two at
    // 9.50 and 9.80 show as 9.50. The text ends in a comma because each use adds its own PADRAO
    // value.
    const std::string agrupado =
        "SELECT P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO,"
        "       TO_NUMBER(SUBSTR(VELTA.SO_NUMERO(P.CODIGO_PRODUTO), 1, 50)) ORDEM,"
        "       NVL(L.SEQUENCIAL_CONDICAO_PAGAMENTO, 0) SEQUENCIAL_CONDICAO_PAGAMENTO,"
        "       MIN(L.PRECO_ANTERIOR) PRECO_ANTERIOR, MIN(L.PRECO_LIBERADO) PRECO_LIBERADO,"
        "       NVL(L.VENDA_LIBERADA, 0) VENDA_LIBERADA, MAX(L.ALTERA_COMISSAO) ALTERA_COMISSAO,"
        "       MAX(L.COMISSAO) COMISSAO, MAX(L.PESO_MINIMO_LIBERACAO) PESO_MINIMO_LIBERACAO,";
    const std::string grupo =
        " GROUP BY P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO,"
        " NVL(L.SEQUENCIAL_CONDICAO_PAGAMENTO, 0), NVL(L.VENDA_LIBERADA, 0)";
    const std::string padrao =
        " EXISTS (SELECT 1 FROM VELTA_VEN.LIBERACAO_PRECO_PRODUTO LP"
        "          WHERE LP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO)";
    const std::string liberacoes =
        "  FROM VELTA_VEN.LIBERACAO_PRECO L"
        "  JOIN VELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO"
        " WHERE" +
        FiltroLiberacoes();
    // Joins three parts that do not overlap: default products with a matching release, default
    // products without one, and other products with one. UNION ALL takes the column names from the
    // first part and pairs the rest by position, so the second part's constants must keep the
    // order of `agrupado`: five zeros from PRECO_LIBERADO to PESO_MINIMO_LIBERACAO, then 1 for
    // PADRAO.
    return "SELECT /*PRG #6575*/ * FROM (" + agrupado + " 1 PADRAO" + liberacoes + " AND" + padrao +
           grupo +
           " UNION ALL"
           " SELECT P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO,"
           "       TO_NUMBER(SUBSTR(VELTA.SO_NUMERO(P.CODIGO_PRODUTO), 1, 50)),"
           "       :CONDICAO, " +
           SqlPrecoTabela("P.SEQUENCIAL_PRODUTO") +
           ", 0, 0, 0, 0, 0, 1"
           "  FROM VELTA_VEN.PRODUTO P WHERE" +
           padrao +
           " AND NOT EXISTS (SELECT 1 FROM VELTA_VEN.LIBERACAO_PRECO L"
           "   WHERE L.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND" +
           FiltroLiberacoes() +
           ")"
           " UNION ALL " +
           agrupado + " 0" + liberacoes + " AND NOT" + padrao + grupo + ") ORDER BY ORDEM";
}

std::string SqlPesquisaProdutos() {
    return "SELECT P.CODIGO_PRODUTO \"Código\", P.DESCRICAO \"Descrição\""
           "  FROM VELTA_VEN.PRODUTO P"
           " WHERE NOT EXISTS (SELECT 1 FROM VELTA_VEN.LIBERACAO_PRECO_PRODUTO LP"
           "                    WHERE LP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO)"
           " ORDER BY P.CODIGO_PRODUTO";
}

}  // namespace velta::orders::planilha
