// The design-time SQL texts of the invoiced-notes screen for the layouts
// that read a note's order lines: the body rows of the order items, the
// note's instalments, the observations of the Aldroveno form and the states
// of the company and of the note.

#include "billing/invoiced_notes/U_nota_faturada.h"
#include "billing/invoiced_notes/U_nota_faturada_Sql.h"
#include "framework/global/DataBaseAccess.h"

using nota_faturada_sql::ItensComObservacaoDoGrupo;
using velta::framework::SqlLines;

namespace {

// The products of the note (ordered by unit, product line and code), then,
// under key 0, its discounts (no text), the observations of its products'
// ICMS groups and its own observations.
std::string ItemPedido() {
    return "SELECT /*PRG#4492*/ X.* FROM (\n"
           "SELECT 0 ORDEM, I.SEQUENCIAL_ITEM_SAIDA_PRODUTO ID_ITEM_SAIDA_PRODUTO, "
           "PR.CODIGO_PRODUTO,\n"
           "       NVL(PR.DESCRICAO_FATURAMENTO, PR.DESCRICAO) NOME_PRODUTO, L.DESCRICAO "
           "NOME_LINHA,\n"
           "       PR.OBSERVACAO OBSERVACAO_PRODUTO, CF.CODIGO_NCM CLASSIFICACAO_FISCAL,\n"
           "       I.CODIGO_SITUACAO_TRIBUTARIA,\n"
           "       NVL(I.CODIGO_UNIDADE_MEDIDA, PR.CODIGO_UNIDADE_MEDIDA) CODIGO_UNIDADE_MEDIDA,\n"
           "       I.QUANTIDADE, I.VALOR_UNITARIO,\n"
           "       ROUND(NVL(I.QUANTIDADE, 0) * (NVL(I.VALOR_UNITARIO, 0) -\n"
           "             NVL(I.VALOR_UNITARIO, 0) * NVL(I.DESCONTO, 0) / 100), 2) "
           "VALOR_TOTAL_PRODUTO,\n"
           "       I.ALIQUOTA_ICMS, NULL OBSERVACAO\n"
           "  FROM VELTA_VEN.ITEM_SAIDA_PRODUTO I\n"
           "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
           "  LEFT JOIN VELTA_VEN.LINHA L ON L.SEQUENCIAL_LINHA = PR.SEQUENCIAL_LINHA\n"
           "  LEFT JOIN VELTA_FIS.CLASSIFICACAO_FISCAL CF\n"
           "    ON CF.ID_CLASSIFICACAO_FISCAL = PR.ID_CLASSIFICACAO_FISCAL\n"
           " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
           "UNION ALL\n"
           "SELECT 1, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, D.VALOR, NULL, "
           "NULL\n"
           "  FROM VELTA_MAT.NOTA_SAIDA_DESCONTO D\n"
           " WHERE D.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
           "UNION ALL\n"
           "SELECT DISTINCT 2, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
           "NULL,\n"
           "       '(' || TRIM(TO_CHAR(G.ID_GRUPO_ICMS)) || ') ' || G.OBSERVACAO\n" +
           ItensComObservacaoDoGrupo("N.CODIGO_CLIENTE", "SEQ_NOTA") +
           "UNION ALL\n"
           "SELECT 3, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
           "N.OBSERVACOES\n"
           "  FROM VELTA_MAT.NOTA_SAIDA N\n"
           " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA AND N.OBSERVACOES IS NOT NULL\n"
           ") X\n"
           " ORDER BY X.ORDEM, X.CODIGO_UNIDADE_MEDIDA, X.NOME_LINHA, X.CODIGO_PRODUTO, "
           "X.OBSERVACAO\n";
}

// The distinct observations of the Aldroveno form: the ICMS groups', the
// note's own and the PIS/COFINS notice of a product paid in advance.
std::string ObsAldro() {
    return "SELECT /*PRG#4492*/ DISTINCT X.OBSERVACAO FROM (\n"
           "SELECT '(' || TRIM(TO_CHAR(G.ID_GRUPO_ICMS)) || ') ' || G.OBSERVACAO OBSERVACAO\n" +
           ItensComObservacaoDoGrupo("N.CODIGO_CLIENTE", "SEQ_NOTA") +
           "UNION ALL\n"
           "SELECT N.OBSERVACOES FROM VELTA_MAT.NOTA_SAIDA N\n"
           " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA AND N.OBSERVACOES IS NOT NULL\n"
           "UNION ALL\n"
           "SELECT '* Pis e Cofins recolhido antecipado conf. Lei 10.147/00'\n"
           "  FROM DUAL\n"
           " WHERE EXISTS (SELECT 1 FROM VELTA_VEN.ITEM_SAIDA_PRODUTO I\n"
           "                 JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = "
           "I.SEQUENCIAL_PRODUTO\n"
           "                WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
           "                  AND NVL(PR.SUBSTITUICAO_PIS_COFINS, 0) = 1)\n"
           ") X\n"
           " ORDER BY X.OBSERVACAO\n";
}

}  // namespace

void TF_Nota_Faturada_DesenhoPedido(TF_Nota_Faturada& f) {
    f.Q_Item_Pedido.SQL().SetText(ItemPedido());
    f.Q_Obs_Aldro.SQL().SetText(ObsAldro());
    // The instalments of the note: the titles of its order that belong to
    // it or to no note (those its number is given to), advances left out.
    f.Q_TituloNota.SQL().SetText(
        SqlLines({"SELECT /*PRG#4492*/ COUNT(1) OVER () TOTAL_TITULOS, T.NUMERO_TITULO,",
                  "       T.VALOR VALOR_PARCELA, SUM(T.VALOR) OVER () VALOR,",
                  "       CASE WHEN CP.VENCIMENTO_NOTA = 'A' THEN 'C/APRES.'",
                  "            WHEN EC.IMPRESSAO_VENCIMENTO_FAT = 'O'",
                  "            THEN TO_CHAR(T.DATA_VENCIMENTO_ORIGINAL, 'DD/MM/YYYY')",
                  "            ELSE TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY') END VENCIMENTO",
                  "  FROM VELTA_MAT.NOTA_SAIDA N",
                  "  JOIN VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT",
                  "    ON RT.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO",
                  "   AND (RT.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA OR",
                  "        RT.SEQUENCIAL_NOTA_SAIDA IS NULL)",
                  "  JOIN VELTA_FIN.TITULO_RECEBER T",
                  "    ON T.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER",
                  "  LEFT JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO",
                  "  LEFT JOIN VELTA_VEN.CATEGORIA_PEDIDO CP",
                  "    ON CP.SEQUENCIAL_CATEGORIA_PEDIDO =",
                  "       NVL(N.SEQUENCIAL_CATEGORIA_PEDIDO, P.SEQUENCIAL_CATEGORIA_PEDIDO)",
                  "  LEFT JOIN VELTA_FIN.ESPECIE_COBRANCA EC",
                  "    ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA",
                  " WHERE N.SEQUENCIAL_NOTA_SAIDA = :Sequencial_Nota_Saida",
                  "   AND NVL(T.TITULO_ADIANTAMENTO, 0) = 0",
                  " ORDER BY T.NUMERO_TITULO"}));
    f.Q_PesquisaEmpresa.SQL().SetText(SqlLines(
        {"SELECT /*PRG#4492*/ E.UF UF_EMPRESA, C.UF UF_NOTA", "  FROM VELTA_MAT.NOTA_SAIDA N",
         "  JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE",
         "  LEFT JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = :codigo_empresa",
         " WHERE N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida"}));
}
