// The remaining-quantity queries of the marchant distribution screens.

#include "billing/distribution/U_DistribuicaoMarchantComum.h"
#include "framework/global/DataBaseAccess.h"

using velta::framework::SqlLines;

namespace distribuicao_marchant {

namespace {

// The quantity and weight the order's headers already hold of product
// `produto`.
std::string Distribuido(const char* coluna, const char* produto) {
    // Both arguments are pasted into the SQL text, not bound, so they must be fixed column names.
    // `produto` names a column of the outer query, which makes the sum run per product. NVL gives
    // 0 for a product not distributed yet; without it the callers' subtraction would yield NULL
    // instead of the full quantity. The statement using this must bind :SEQUENCIAL_PEDIDO.
    return std::string("NVL((SELECT SUM(DI.") + coluna +
           ") FROM VELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM DI\n"
           "        JOIN VELTA_VEN.DISTRIBUICAO_MARCHANT D\n"
           "          ON D.ID_DISTRIBUICAO_MARCHANT = DI.ID_DISTRIBUICAO_MARCHANT\n"
           "       WHERE D.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
           "         AND DI.SEQUENCIAL_PRODUTO = " +
           produto + "), 0)";
}

}  // namespace

// Products with a composition are replaced by their components, the others are taken as they are.
// An item of 4 units whose composition holds 2 of A and 3 of B counts as 8 A and 12 B; another
// item with 5 of A brings A to 13. UNION ALL matters, because UNION would merge identical rows and
// lose quantity. `quantidadeItem` is a column name of ITEM_PEDIDO, not a value.
std::string RestanteComComponentes(const char* quantidadeItem, bool porCodigo, bool semZerados) {
    std::string sql = SqlLines(
        {"SELECT Z.* FROM (",
         "SELECT /*PRG#4486*/ X.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO,",
         "       PR.CODIGO_UNIDADE_MEDIDA, NVL(PR.PESO_BRUTO, 0) PESO_BRUTO,",
         "       X.QUANTIDADE - " + Distribuido("QUANTIDADE", "X.SEQUENCIAL_PRODUTO") +
             " QUANTIDADE,",
         "       X.VALOR_UNITARIO",
         "  FROM (SELECT Y.SEQUENCIAL_PRODUTO, SUM(Y.QUANTIDADE) QUANTIDADE,",
         "               MAX(Y.VALOR_UNITARIO) VALOR_UNITARIO",
         "          FROM (SELECT IP.SEQUENCIAL_PRODUTO, NVL(IP.VALOR_UNITARIO, 0) VALOR_UNITARIO,",
         std::string("                       NVL(IP.") + quantidadeItem + ", 0) QUANTIDADE",
         "                  FROM VELTA_VEN.ITEM_PEDIDO IP",
         "                 WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
         "                   AND NOT EXISTS (SELECT 1 FROM VELTA_VEN.COMPOSICAO C",
         "                                    WHERE C.SEQUENCIAL_PRODUTO_PAI = "
         "IP.SEQUENCIAL_PRODUTO)",
         "                UNION ALL",
         "                SELECT C.SEQUENCIAL_PRODUTO_FILHO, NVL(IP.VALOR_UNITARIO, 0),",
         "                       NVL(IP.QUANTIDADE, 0) * NVL(C.QUANTIDADE, 0)",
         "                  FROM VELTA_VEN.ITEM_PEDIDO IP",
         "                  JOIN VELTA_VEN.COMPOSICAO C ON C.SEQUENCIAL_PRODUTO_PAI = "
         "IP.SEQUENCIAL_PRODUTO",
         "                 WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO) Y",
         "         GROUP BY Y.SEQUENCIAL_PRODUTO) X",
         "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = X.SEQUENCIAL_PRODUTO"});
    // The filter goes inside Z, where PR is still visible. Only this variant contains
    // :CODIGO_PRODUTO.
    if (porCodigo)
        sql += " WHERE PR.CODIGO_PRODUTO = :CODIGO_PRODUTO\n";
    sql += ") Z\n";
    // The remainder is a computed alias, so it can be filtered only from outside Z. Testing <> 0
    // instead of > 0 keeps products distributed beyond the order in the list, with a negative
    // quantity.
    if (semZerados)
        sql += " WHERE Z.QUANTIDADE <> 0\n";
    return sql + " ORDER BY Z.CODIGO_PRODUTO";
}

// Items keep their own product here, and Z exists so the averages can use computed aliases. With
// 100 units weighing 1500 the shipped average is 15; once 40 units weighing 640 are given out, 860
// over 60 leaves an average of about 14.33. Quantities between -1 and 1 divide by 1, which avoids
// division by zero and inflated averages: 0.5 left with weight 8 gives 8, not 16.
std::string RestantePorPeso() {
    // The shipped weight of an item: its lots of its own product, or of the
    // product's components when the product is loaded as its components.
    return SqlLines(
        {"SELECT Z.*,",
         "       Z.PESO_A_DISTRIBUIR / CASE WHEN ABS(Z.QUANTIDADE) < 1 THEN 1 ELSE Z.QUANTIDADE "
         "END",
         "         PESO_MEDIO_DISTRIBUIR,",
         "       Z.PESO_DISTRIBUICAO / CASE WHEN ABS(Z.QUANTIDADE_DISTRIBUICAO) < 1 THEN 1",
         "                                  ELSE Z.QUANTIDADE_DISTRIBUICAO END "
         "PESO_MEDIO_EMBARCADO,",
         "       Z.PESO_BRUTO PESO_MEDIO_PRODUTO",
         "  FROM (SELECT /*PRG#8768*/ X.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO,",
         "               PR.CODIGO_UNIDADE_MEDIDA, NVL(PR.PESO_BRUTO, 0) PESO_BRUTO,",
         "               X.QUANTIDADE - " + Distribuido("QUANTIDADE", "X.SEQUENCIAL_PRODUTO") +
             " QUANTIDADE,",
         "               X.QUANTIDADE QUANTIDADE_DISTRIBUICAO, X.VALOR_UNITARIO,",
         "               X.PESO_DISTRIBUICAO,",
         "               X.PESO_DISTRIBUICAO - " +
             Distribuido("PESO_MARCHANT", "X.SEQUENCIAL_PRODUTO") + " PESO_A_DISTRIBUIR",
         "          FROM (SELECT Y.SEQUENCIAL_PRODUTO, Y.PESO_DISTRIBUICAO,",
         "                       SUM(Y.QUANTIDADE) QUANTIDADE, MAX(Y.VALOR_UNITARIO) "
         "VALOR_UNITARIO",
         "                  FROM (SELECT IP.SEQUENCIAL_PRODUTO, NVL(IP.VALOR_UNITARIO, 0) "
         "VALOR_UNITARIO,",
         "                               NVL(IP.QUANTIDADE_FATURAR, 0) QUANTIDADE,",
         "                               NVL((SELECT SUM(L.PESO) FROM VELTA_VEN.ITEM_PEDIDO_LOTE L",
         "                                     WHERE L.SEQUENCIAL_ITEM_PEDIDO = "
         "IP.SEQUENCIAL_ITEM_PEDIDO",
         "                                       AND ((NVL(P.ROMANEIO_COMPOSICAO, 0) = 0",
         "                                             AND NVL(L.SEQUENCIAL_PRODUTO, "
         "IP.SEQUENCIAL_PRODUTO)",
         "                                                 = IP.SEQUENCIAL_PRODUTO)",
         "                                         OR (P.ROMANEIO_COMPOSICAO = 1",
         "                                             AND L.SEQUENCIAL_PRODUTO IN",
         "                                                 (SELECT C.SEQUENCIAL_PRODUTO_FILHO",
         "                                                    FROM VELTA_VEN.COMPOSICAO C",
         "                                                   WHERE C.SEQUENCIAL_PRODUTO_PAI",
         "                                                         = IP.SEQUENCIAL_PRODUTO)))), "
         "0)",
         "                                 PESO_DISTRIBUICAO",
         "                          FROM VELTA_VEN.ITEM_PEDIDO IP",
         "                          JOIN VELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = "
         "IP.SEQUENCIAL_PRODUTO",
         "                         WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO) Y",
         "                 GROUP BY Y.SEQUENCIAL_PRODUTO, Y.PESO_DISTRIBUICAO) X",
         "          JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = X.SEQUENCIAL_PRODUTO) Z",
         " WHERE Z.QUANTIDADE <> 0",
         " ORDER BY Z.CODIGO_PRODUTO, Z.PESO_DISTRIBUICAO"});
}

// Sums the items of one product code as ordered, without splitting compositions: items of 6 and 4
// with 7 distributed leave 3. A code not in the order returns no row, while a fully distributed
// one returns a row with 0, so the two cases can be told apart. The subquery may stand beside SUM
// because the product key it uses is in the GROUP BY.
std::string RestantePedidoPorCodigo() {
    return SqlLines({"SELECT /*PRG#8769*/ PR.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO,",
                     "       SUM(NVL(IP.QUANTIDADE, 0)) - " +
                         Distribuido("QUANTIDADE", "PR.SEQUENCIAL_PRODUTO") + " QUANTIDADE,",
                     "       MAX(NVL(IP.VALOR_UNITARIO, 0)) VALOR_UNITARIO",
                     "  FROM VELTA_VEN.ITEM_PEDIDO IP",
                     "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO",
                     " WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                     "   AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO",
                     " GROUP BY PR.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO"});
}

}  // namespace distribuicao_marchant
