// The design-time SQL texts of the invoice editor: its item, discount, tax
// and title lists, the totals and the update objects.

#include "billing/invoice_editor/U_Faturamento_Nota_Saida.h"
#include "framework/global/DataBaseAccess.h"

using velta::framework::SqlLines;

namespace {

// The net unit price of an item.
const char* const kLiquido =
    "(NVL(I.VALOR_UNITARIO, 0) - NVL(I.VALOR_UNITARIO, 0) * NVL(I.DESCONTO, 0) / 100)";

// The head of the item lists. It ends in a comma, so the caller must go on with the quantity
// column, then Resto() and the value. The key is renamed to ID_ITEM_SAIDA_PRODUTO, the name the
// editor and the update statements use.
std::string Colunas() {
    return SqlLines({"SELECT /*PRG#4493*/ I.SEQUENCIAL_ITEM_SAIDA_PRODUTO ID_ITEM_SAIDA_PRODUTO,",
                     "       I.SEQUENCIAL_NOTA_SAIDA, I.SEQUENCIAL_PRODUTO,"});
}

// The columns between quantity and value, again ending in a comma. Both halves of the UNION are
// built from this text, which keeps their columns in the same order, as a UNION needs. The P
// columns are for display and are not written back.
std::string Resto() {
    return SqlLines(
        {"       I.VALOR_UNITARIO, I.VALOR_UNITARIO_PAUTA, I.TIPO_UNIDADE_MEDIDA,",
         "       I.SEQUENCIAL_CONTA_CORRENTE, I.DESCONTO, I.PESO, I.CODIGO_NATUREZA_OPERACAO,",
         "       I.ALIQUOTA_ICMS, I.ALIQUOTA_REDUCAO, P.CODIGO_UNIDADE_MEDIDA,",
         "       DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', 'Unidade', 'Peso') DESCRICAO_TIPO_UNIDADE,",
         "       P.CODIGO_PRODUTO, P.DESCRICAO DESCRICAO_PRODUTO, P.EMBALAGEM ESPECIE_VOLUME,"});
}

// The value of an item without weighings, and of one with weighings (S: the
// sum of its weighings).
std::string ValorSemLote() {
    // A unit item is quantity times net price: 10 units at 5.00 less 10 % give 10 * 4.50 = 45.00.
    // Other items use the weight when the item has no unit code of its own, e.g. 12.345 * 4.50 =
    // 55.5525, rounded to 55.55, and the quantity when it has one.
    const std::string n = kLiquido;
    return "DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', ROUND(NVL(I.QUANTIDADE, 0) * " + n +
           ", 2), ROUND(DECODE(I.CODIGO_UNIDADE_MEDIDA, NULL, NVL(I.PESO, 0), NVL(I.QUANTIDADE, "
           "0)) * " +
           n + ", 2))";
}

std::string ValorComLote(const std::string& soma) {
    const std::string n = kLiquido;
    // Without a unit code on the item, the product's unit decides: for 'KG' the weighings count,
    // e.g. 100.5 * 4.50 = 452.25, otherwise the quantity. I.QUANTIDADE is the stored column here,
    // not the list's QUANTIDADE, which shows the sum of the weighings.
    return "DECODE(I.CODIGO_UNIDADE_MEDIDA, NULL, DECODE(P.CODIGO_UNIDADE_MEDIDA, 'KG', ROUND(" +
           soma + " * " + n + ", 2), ROUND(NVL(I.QUANTIDADE, 0) * " + n +
           ", 2)), DECODE(I.CODIGO_UNIDADE_MEDIDA, 'KG', ROUND(NVL(P.PESO_BRUTO, 0) * " + n +
           ", 2), ROUND(NVL(I.QUANTIDADE, 0) * " + n + ", 2)))";
}

// The same choice of cases as ValorComLote, with the item's stored weight in place of the sum of
// its weighings. A change to the shared cases belongs in both texts.
std::string ValorMetodoC() {
    const std::string n = kLiquido;
    return "DECODE(I.CODIGO_UNIDADE_MEDIDA, NULL, DECODE(P.CODIGO_UNIDADE_MEDIDA, 'KG', "
           "ROUND(NVL(I.PESO, 0) * " +
           n + ", 2), ROUND(NVL(I.QUANTIDADE, 0) * " + n +
           ", 2)), DECODE(I.CODIGO_UNIDADE_MEDIDA, 'KG', ROUND(NVL(P.PESO_BRUTO, 0) * " + n +
           ", 2), ROUND(NVL(I.QUANTIDADE, 0) * " + n + ", 2)))";
}

// Starts with a space and carries no AND, so callers put "AND" or "AND NOT" before it. The two
// forms are opposites: an item falls into exactly one half of the list and of the totals.
const char* const kSemLote =
    " NOT EXISTS (SELECT 1 FROM VELTA_VEN.ITEM_SAIDA_PRODUTO_LOTE L WHERE "
    "L.SEQUENCIAL_ITEM_SAIDA_PRODUTO = I.SEQUENCIAL_ITEM_SAIDA_PRODUTO)";
// A scalar subquery tied to the alias I, so it works only inside a query that names the item table
// I. NVL turns a sum over weighings without weight into 0.
const char* const kSomaLotes =
    "(SELECT NVL(SUM(L.PESO), 0) FROM VELTA_VEN.ITEM_SAIDA_PRODUTO_LOTE L WHERE "
    "L.SEQUENCIAL_ITEM_SAIDA_PRODUTO = I.SEQUENCIAL_ITEM_SAIDA_PRODUTO)";

// Ends inside the WHERE, so further conditions are joined with AND. The inner join leaves out an
// item whose product does not exist.
const char* const kItensDaNota =
    "  FROM VELTA_VEN.ITEM_SAIDA_PRODUTO I\n"
    "  JOIN VELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    " WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n";

}  // namespace

// Sets the texts and opens nothing. The item lists and the totals share the same value
// expressions, so a line's value and its part in the invoice total follow one rule.
void TF_Faturamento_Nota_Saida::DesenhoSql() {
    const std::string soma = kSomaLotes;
    // Items without weighings show their stored quantity, weighed ones the sum: weighings of 10.5,
    // 11 and 9.5 show 31. UNION ALL is enough because no item is in both halves. The order is
    // given by position, column 1 being the item key.
    Q_Item_Saida.SQL().SetText(
        Colunas() + "       I.QUANTIDADE,\n" + Resto() + "       " + ValorSemLote() +
        " VALOR_TOTAL\n" + kItensDaNota + "   AND" + kSemLote + "\nUNION ALL\n" + Colunas() +
        "       " + soma + " QUANTIDADE,\n" + Resto() + "       " + ValorComLote(soma) +
        " VALOR_TOTAL\n" + kItensDaNota + "   AND NOT" + kSemLote + "\n ORDER BY 1\n");
    // One SELECT serves here, since this list does not look at the weighings and shows the stored
    // quantity.
    Q_Item_Saida_MetodoC.SQL().SetText(Colunas() + "       I.QUANTIDADE,\n" + Resto() + "       " +
                                       ValorMetodoC() + " VALOR_TOTAL\n" + kItensDaNota +
                                       " ORDER BY 1\n");
    // Parameters carry the dataset's field names, hence :ID_ITEM_SAIDA_PRODUTO for the renamed
    // key. The product is written by its key, which Q_Item_SaidaBeforePost has to fill from the
    // product code first.
    Upd_Item_Saida.InsertSQL().SetText(SqlLines(
        {"INSERT INTO VELTA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA_PRODUTO,",
         "       SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO,",
         "       TIPO_UNIDADE_MEDIDA, DESCONTO, PESO, VALOR_UNITARIO_PAUTA, "
         "CODIGO_NATUREZA_OPERACAO,",
         "       ALIQUOTA_ICMS, ALIQUOTA_REDUCAO)",
         "VALUES (:ID_ITEM_SAIDA_PRODUTO, :SEQUENCIAL_NOTA_SAIDA, :SEQUENCIAL_PRODUTO, "
         ":QUANTIDADE,",
         "        :VALOR_UNITARIO, :TIPO_UNIDADE_MEDIDA, :DESCONTO, :PESO, :VALOR_UNITARIO_PAUTA,",
         "        :CODIGO_NATUREZA_OPERACAO, :ALIQUOTA_ICMS, :ALIQUOTA_REDUCAO)"}));
    // The OLD_ prefix binds the key as it was read, so the row is found by its value before the
    // edit.
    Upd_Item_Saida.ModifySQL().SetText(SqlLines(
        {"UPDATE VELTA_VEN.ITEM_SAIDA_PRODUTO", "   SET QUANTIDADE = :QUANTIDADE,",
         "       VALOR_UNITARIO = :VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA = :TIPO_UNIDADE_MEDIDA,",
         "       DESCONTO = :DESCONTO, PESO = :PESO, VALOR_UNITARIO_PAUTA = :VALOR_UNITARIO_PAUTA,",
         "       CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO,",
         "       ALIQUOTA_ICMS = :ALIQUOTA_ICMS, ALIQUOTA_REDUCAO = :ALIQUOTA_REDUCAO",
         " WHERE SEQUENCIAL_ITEM_SAIDA_PRODUTO = :OLD_ID_ITEM_SAIDA_PRODUTO"}));
    // An item goes with its weighings.
    Upd_Item_Saida.DeleteSQL().SetText(
        SqlLines({"BEGIN", "  DELETE FROM VELTA_VEN.ITEM_SAIDA_PRODUTO_LOTE",
                  "   WHERE SEQUENCIAL_ITEM_SAIDA_PRODUTO = :OLD_ID_ITEM_SAIDA_PRODUTO;",
                  "  DELETE FROM VELTA_VEN.ITEM_SAIDA_PRODUTO",
                  "   WHERE SEQUENCIAL_ITEM_SAIDA_PRODUTO = :OLD_ID_ITEM_SAIDA_PRODUTO;", "END;"}));

    // VALOR_TOTAL is the sum of all the invoice's discounts, repeated on each row. DESCRICAO_TIPO
    // exists only in this query; a code outside the DECODE list gives a null description.
    Q_Desconto_Nota.SQL().SetText(SqlLines(
        {"SELECT /*PRG#4493*/ D.ID_NOTA_SAIDA_DESCONTO, D.SEQUENCIAL_NOTA_SAIDA, D.TIPO,",
         "       D.PERCENTUAL, D.VALOR,",
         "       DECODE(D.TIPO, 'PR', 'Promocional', 'ES', 'Especial', 'CO', 'Concedido',",
         "              'TR', 'Troca', 'SF', 'Suframa', 'IC', 'ICMS Dispensado') DESCRICAO_TIPO,",
         "       (SELECT NVL(SUM(NVL(X.VALOR, 0)), 0) FROM VELTA_MAT.NOTA_SAIDA_DESCONTO X",
         "         WHERE X.SEQUENCIAL_NOTA_SAIDA = D.SEQUENCIAL_NOTA_SAIDA) VALOR_TOTAL",
         "  FROM VELTA_MAT.NOTA_SAIDA_DESCONTO D",
         " WHERE D.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida",
         " ORDER BY D.ID_NOTA_SAIDA_DESCONTO"}));
    // Only the code in TIPO is stored, so Q_Desconto_NotaBeforePost must have derived it from the
    // description by then.
    Upd_Desconto_Nota.InsertSQL().SetText(
        SqlLines({"INSERT INTO VELTA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO,",
                  "       SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR)",
                  "VALUES (:ID_NOTA_SAIDA_DESCONTO, :SEQUENCIAL_NOTA_SAIDA, :TIPO, :VALOR)"}));
    Upd_Desconto_Nota.ModifySQL().SetText(
        SqlLines({"UPDATE VELTA_MAT.NOTA_SAIDA_DESCONTO SET TIPO = :TIPO, VALOR = :VALOR",
                  " WHERE ID_NOTA_SAIDA_DESCONTO = :OLD_ID_NOTA_SAIDA_DESCONTO"}));
    Upd_Desconto_Nota.DeleteSQL().SetText(
        SqlLines({"DELETE FROM VELTA_MAT.NOTA_SAIDA_DESCONTO",
                  " WHERE ID_NOTA_SAIDA_DESCONTO = :OLD_ID_NOTA_SAIDA_DESCONTO"}));
    // A sum without GROUP BY returns one row even for an invoice without discounts, and NVL makes
    // that row 0.
    Q_Total_Desconto.SQL().SetText(
        SqlLines({"SELECT /*PRG#4493*/ NVL(SUM(ND.VALOR),0) TOTAL_DESCONTO",
                  "  FROM VELTA_MAT.NOTA_SAIDA_DESCONTO ND",
                  " WHERE ND.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida"}));

    // TIPO_IMPOSTO and TIPO_TRIBUTACAO are texts in the result, while the table's codes come under
    // CODIGO_ names. The ORDER BY names the T columns, so rows sort by code and not by text. The
    // left join keeps a tax row whose type has no description.
    Q_Tributacao_Saida.SQL().SetText(SqlLines(
        {"SELECT /*PRG#4493*/ T.ID_TRIBUTACAO_SAIDA, T.SEQUENCIAL_NOTA_SAIDA,",
         "       T.CODIGO_NATUREZA_OPERACAO, T.BASE_CALCULO, T.ALIQUOTA,",
         "       T.TIPO_IMPOSTO CODIGO_TIPO_IMPOSTO, T.TIPO_TRIBUTACAO CODIGO_TIPO_TRIBUTACAO,",
         "       T.VALOR_IMPOSTO IMPOSTO_DEBITADO, TI.DESCRICAO TIPO_IMPOSTO,",
         "       DECODE(T.TIPO_TRIBUTACAO, 1, 'Tributado', 2, 'Isentas', 3, 'Outras',",
         "              4, 'Diferença', 5, 'Substituição') TIPO_TRIBUTACAO",
         "  FROM VELTA_FIS.TRIBUTACAO_SAIDA T",
         "  LEFT JOIN VELTA_FIS.TIPO_IMPOSTO TI ON TI.CODIGO_TIPO_IMPOSTO = T.TIPO_IMPOSTO",
         " WHERE T.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida",
         " ORDER BY T.TIPO_IMPOSTO, T.TIPO_TRIBUTACAO"}));

    // Products less discounts plus freight and IPI, e.g. 1000 - 50 + 30 + 12 = 992. Each item is
    // rounded before the sum, so the total agrees with the listed lines: three items of 0.335 give
    // 3 * 0.34 = 1.02. Both added parameters need a value, because a null one makes TOTAL_NOTA
    // null.
    Q_Totais.SQL().SetText(
        "SELECT /*PRG#4493*/ X.TOTAL_PRODUTOS, X.TOTAL_DESCONTOS,\n"
        "       X.TOTAL_PRODUTOS - X.TOTAL_DESCONTOS + :valor_frete + :Valor_IPI TOTAL_NOTA\n"
        "  FROM (SELECT NVL((SELECT SUM(" +
        ValorSemLote() + ")\n" + kItensDaNota + "   AND" + kSemLote +
        "), 0) +\n               NVL((SELECT SUM(" + ValorComLote(soma) + ")\n" + kItensDaNota +
        "   AND NOT" + kSemLote +
        "), 0) TOTAL_PRODUTOS,\n"
        "               (SELECT NVL(SUM(D.VALOR), 0) FROM VELTA_MAT.NOTA_SAIDA_DESCONTO D\n"
        "                 WHERE D.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida) "
        "TOTAL_DESCONTOS\n"
        "          FROM DUAL) X\n");
    // Differs from Q_Totais in adding the ICMS substitution and in leaving out discounts of type
    // 'ES'. The NVL on TIPO keeps discounts without a type, since a null compared with 'ES' would
    // drop them.
    Q_Totais_MetodoC.SQL().SetText(
        "SELECT /*PRG#4493*/ X.TOTAL_PRODUTOS, X.TOTAL_DESCONTOS,\n"
        "       X.TOTAL_PRODUTOS - X.TOTAL_DESCONTOS + :valor_frete + :Valor_IPI + "
        ":ICMS_Substituicao TOTAL_NOTA\n"
        "  FROM (SELECT NVL((SELECT SUM(" +
        ValorMetodoC() + ")\n" + kItensDaNota +
        "), 0) TOTAL_PRODUTOS,\n"
        "               (SELECT NVL(SUM(D.VALOR), 0) FROM VELTA_MAT.NOTA_SAIDA_DESCONTO D\n"
        "                 WHERE D.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
        "                   AND NVL(D.TIPO, ' ') <> 'ES') TOTAL_DESCONTOS\n"
        "          FROM DUAL) X\n");

    // VALOR_LIQUIDO is what is still open on the title, e.g. 500 less 120 received gives 380.
    const char* const titulo =
        "SELECT /*PRG#4493*/ T.*, E.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,\n"
        "       SUBSTR(R.NOME, 1, 40) RAZAO_SOCIAL_REPRESENTANTE,\n"
        "       NVL(T.VALOR - NVL(T.VALOR_RECEBIDO, 0), 0) VALOR_LIQUIDO,\n"
        "       IX.DESCRICAO DESCRICAO_INDICE, IX.MASCARA";
    // The EXISTS is left open: the user of this text adds the order condition and the closing
    // bracket. EXISTS rather than a join lists a title once, however many relation rows it has.
    const char* const origem =
        "  FROM VELTA_FIN.TITULO_RECEBER T\n"
        "  LEFT JOIN VELTA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = "
        "T.ID_ESPECIE_COBRANCA\n"
        "  LEFT JOIN VELTA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = "
        "NVL(T.CODIGO_REPRESENTANTE, 0)\n"
        "  LEFT JOIN VELTA_FIN.INDICE IX ON IX.CODIGO_INDICE = T.CODIGO_INDICE\n"
        " WHERE EXISTS (SELECT 1 FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
        "                WHERE RT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
        "                  AND (RT.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
        "                       OR RT.SEQUENCIAL_NOTA_SAIDA IS NULL)\n";
    // An invoice without an order gives 0, so that it can be compared with =, which a null would
    // never satisfy.
    const char* const pedidoDaNota =
        "(SELECT NVL(N.SEQUENCIAL_PEDIDO, 0) FROM VELTA_MAT.NOTA_SAIDA N\n"
        "                        WHERE N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida)";
    // A relation without an order counts as order 0 here, so it matches only when the invoice's
    // order is also null or 0.
    Q_Titulos.SQL().SetText(std::string(titulo) + "\n" + origem +
                            "                  AND NVL(RT.SEQUENCIAL_PEDIDO, 0) = " + pedidoDaNota +
                            ")\n ORDER BY T.NUMERO_TITULO\n");
    // Here a relation without an order takes the invoice's own order and so matches any invoice
    // order. CONTADOR is the number of listed titles plus one, on each row: with three titles it
    // is 4.
    Q_Titulos_MetodoC.SQL().SetText(
        "SELECT /*PRG#4493*/ T.*, IX.MASCARA, COUNT(1) OVER () + 1 CONTADOR\n"
        "  FROM VELTA_FIN.V_TITULO_RECEBER T\n"
        "  LEFT JOIN VELTA_FIN.INDICE IX ON IX.CODIGO_INDICE = T.CODIGO_INDICE\n"
        " WHERE EXISTS (SELECT 1 FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
        "                WHERE RT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
        "                  AND (RT.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
        "                       OR RT.SEQUENCIAL_NOTA_SAIDA IS NULL)\n"
        "                  AND NVL(RT.SEQUENCIAL_PEDIDO, " +
        std::string(pedidoDaNota) + ") = " + pedidoDaNota + ")\n ORDER BY T.NUMERO_TITULO\n");

    // Returns a row only when the order with this number belongs to the given ROMANEIO; otherwise
    // the result is empty.
    Q_ValidaPedido.SQL().SetText(
        SqlLines({"select /*PRG#4493*/ 1", "  from VELTA_VEN.PEDIDO P",
                  "  join VELTA_VEN.ROMANEIO R on R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO",
                  " where P.NUMERO_PEDIDO = :PEDIDO", "   and R.SEQUENCIAL_ROMANEIO = :ROMANEIO"}));
}
