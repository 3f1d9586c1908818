/*
 * Builds the Oracle SQL text for printing customer-return notes: headers, items, tax observations,
 * rural properties, and the updates that mark a return printed. Nothing runs here. The functions
 * paste strings together and the caller binds the named parameters and executes the result. The
 * helpers in the unnamed namespace produce SELECT branches that are glued with UNION ALL, so their
 * columns must agree in number, order and type, and several sorts go by column position. The item
 * query is chosen by the layout's `itens`, and other layout flags switch columns and joins. The
 * header query takes its returns from the table velta.clausula_in, which has to be filled
 * beforehand.
 */
#include "printing/nota_devolucao/ConsultasNotaDevolucao.h"

namespace velta::printing {

namespace {

// Gives the caller's tag with one space after it, or nothing for an empty tag, so the SQL reads
// the same with or without it. The text goes in unescaped right after the statement's first
// keywords, so it must be something Oracle accepts there, such as a comment. The pointer must not
// be null, because its first character is read at once.
std::string Tag(const char* tag) {
    return *tag ? std::string(tag) + " " : std::string();
}

// The columns of a returned-item row, product rows; `ipi` adds the rate
// and value, `regime` keeps the group's observation for the decree's
// clients only.
std::string ColunasProduto(const char* tag, bool ipi, bool regime,
                           bool totalPorQuantidade = false) {
    // The aliases and their order are a contract with LinhaSemProduto, whose rows are joined to
    // these by UNION ALL: 21 columns, or 23 with `ipi`. CODIGO_PRODUTO has to stay the eleventh,
    // as the callers sort by position 11. The line total depends on the unit: with weight 12.5,
    // quantity 2 and unit price 4, a 'KG' product gives 50 and another gives 8, while
    // `totalPorQuantidade` gives 8 for both. The joins are inner, so an item without its invoice
    // row or without an ICMS rule for the client's region and the invoice's category yields no
    // row.
    return "SELECT " + Tag(tag) +
           "DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_ITEM ID_DEVOLUCAO_CLIENTE_ITEM,\n"
           "       DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_NOTA ID_DEVOLUCAO_CLIENTE_NOTA,\n"
           "       DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO SEQUENCIAL_PRODUTO,\n"
           "       DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE QUANTIDADE,\n"
           "       DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO VALOR_UNITARIO,\n"
           "       DEVOLUCAO_CLIENTE_ITEM.CODIGO_ALMOXARIFADO CODIGO_ALMOXARIFADO,\n"
           "       DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_CONTA_CORRENTE SEQUENCIAL_CONTA_CORRENTE,\n"
           "       DEVOLUCAO_CLIENTE_ITEM.PESO PESO,\n"
           "       DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_CONTA_CORRENTE_CANC "
           "SEQUENCIAL_CONTA_CORRENTE_CANC,\n" +
           (totalPorQuantidade
                ? "       DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE * "
                  "DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO "
                  "VALOR_TOTAL_PRODUTO,\n"
                : "       DECODE(PRODUTO.CODIGO_UNIDADE_MEDIDA, 'KG', "
                  "DEVOLUCAO_CLIENTE_ITEM.PESO * "
                  "DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO, DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE * "
                  "DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO) VALOR_TOTAL_PRODUTO,\n") +
           "       PRODUTO.CODIGO_PRODUTO CODIGO_PRODUTO,\n"
           "       PRODUTO.DESCRICAO_FATURAMENTO DESCRICAO_PRODUTO,\n"
           "       PRODUTO.CODIGO_UNIDADE_MEDIDA CODIGO_UNIDADE_MEDIDA,\n"
           "       PRODUTO.CLASSIFICACAO_FISCAL CLASSIFICACAO_FISCAL,\n"
           "       ITEM_GRUPO_ICMS.CODIGO_SITUACAO_TRIBUTARIA CODIGO_SITUACAO_TRIBUTARIA,\n" +
           (regime ? std::string("       DECODE(ITEM_GRUPO_ICMS.REGIME_RICMS_DECRETO_49113, 1,\n"
                                 "              DECODE(CLIENTE.REGIME_RICMS_DECRETO_49113, 1,\n"
                                 "                     ITEM_GRUPO_ICMS.OBSERVACAO, NULL), "
                                 "ITEM_GRUPO_ICMS.OBSERVACAO) OBSERVACAO,\n")
                   : std::string("       ITEM_GRUPO_ICMS.OBSERVACAO OBSERVACAO,\n")) +
           "       PRODUTO.EMBALAGEM EMBALAGEM,\n"
           "       ITEM_SAIDA_PRODUTO.DESCONTO DESCONTO,\n"
           "       ITEM_GRUPO_ICMS.ALIQUOTA_ICMS ALIQUOTA_ICMS,\n" +
           (ipi ? "       ITEM_SAIDA_PRODUTO.VALOR_IPI,\n       PRODUTO.ALIQUOTA_IPI,\n" : "") +
           "       NOTA_SAIDA.NOTA_SAIDA NOTA_SAIDA,\n"
           "       0 VALOR_DESCONTO\n"
           "  FROM VELTA_VEN.DEVOLUCAO_CLIENTE_ITEM,\n"
           "       VELTA_VEN.DEVOLUCAO_CLIENTE_NOTA,\n"
           "       VELTA_VEN.ITEM_SAIDA_PRODUTO,\n"
           "       VELTA_VEN.PRODUTO,\n"
           "       VELTA_FIN.CLIENTE,\n"
           "       VELTA_VEN.ITEM_GRUPO_ICMS,\n"
           "       VELTA_MAT.ESTADO,\n"
           "       VELTA_MAT.NOTA_SAIDA\n"
           " WHERE DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_NOTA = "
           "DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE_NOTA\n"
           "   AND DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE      = :ID_DEVOLUCAO_CLIENTE\n"
           "   AND DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO        = PRODUTO.SEQUENCIAL_PRODUTO\n"
           "   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA         = "
           "DEVOLUCAO_CLIENTE_NOTA.SEQUENCIAL_NOTA_SAIDA\n"
           "   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO            = "
           "DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO\n"
           "   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA         = "
           "NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA\n"
           "   AND CLIENTE.CODIGO_CLIENTE                           = NOTA_SAIDA.CODIGO_CLIENTE\n"
           "   AND ESTADO.UF                                        = CLIENTE.UF\n"
           "   AND ITEM_GRUPO_ICMS.ID_GRUPO_ICMS                    = PRODUTO.ID_GRUPO_ICMS\n"
           "   AND ITEM_GRUPO_ICMS.DESTINO                          = ESTADO.CODIGO_REGIAO_UF\n"
           "   AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO      = "
           "NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO\n";
}

// A row without product: every column empty but the description, the
// observation and the discount's value.
std::string LinhaSemProduto(const std::string& descricao, const std::string& observacao,
                            const std::string& valor, bool ipi) {
    // Keep this list in step with ColunasProduto: the same positions, and the two IPI columns
    // under the same flag, or Oracle rejects the union. The three text arguments are SQL
    // expressions, not values, so a literal has to bring its own quotes and a missing one is
    // passed as "NULL" or "0". The text ends after the select list; the caller must add the FROM.
    // The null CODIGO_PRODUTO is what sends these rows to the end under ORDER BY 11 NULLS LAST.
    return "SELECT 0 ID_DEVOLUCAO_CLIENTE_ITEM,\n"
           "       0 ID_DEVOLUCAO_CLIENTE_NOTA,\n"
           "       0 SEQUENCIAL_PRODUTO,\n"
           "       0 QUANTIDADE,\n"
           "       0 VALOR_UNITARIO,\n"
           "       0 CODIGO_ALMOXARIFADO,\n"
           "       0 SEQUENCIAL_CONTA_CORRENTE,\n"
           "       0 PESO,\n"
           "       0 SEQUENCIAL_CONTA_CORRENTE_CANC,\n"
           "       0 VALOR_TOTAL_PRODUTO,\n"
           "       NULL CODIGO_PRODUTO,\n"
           "       " +
           descricao +
           " DESCRICAO_PRODUTO,\n"
           "       NULL CODIGO_UNIDADE_MEDIDA,\n"
           "       NULL CLASSIFICACAO_FISCAL,\n"
           "       NULL CODIGO_SITUACAO_TRIBUTARIA,\n"
           "       " +
           observacao +
           " OBSERVACAO,\n"
           "       NULL EMBALAGEM,\n"
           "       0 DESCONTO,\n"
           "       0 ALIQUOTA_ICMS,\n" +
           (ipi ? "       0 VALOR_IPI,\n       0 ALIQUOTA_IPI,\n" : "") +
           "       0 NOTA_SAIDA,\n"
           "       " +
           valor + " VALOR_DESCONTO\n";
}

// One row for each discount of each invoice in the return, made to follow the product rows of
// ColunasProduto in a UNION ALL. The value is the one stored for the invoice, not a share worked
// out from the returned quantity. Pass the same `ipi` as to the product branch.
std::string Descontos(bool ipi) {
    // The mask '990.00' pads with blanks and TRIM takes them off, so a 'CO' discount of 5 reads
    // "DESCONTO CONCEDIDO.......:  5.00%". A type other than 'PR' and 'CO' gets a null label,
    // which Oracle joins as empty text, leaving just "5.00%". The test <> 'ES' also drops a row
    // whose TIPO is null, since a comparison with null is not true.
    return LinhaSemProduto(
               "DECODE(NSD.TIPO,'PR', 'DESCONTO PROMOCIONAL.....:  ','CO', "
               "'DESCONTO CONCEDIDO.......:  ')||TRIM(TO_CHAR(NSD.PERCENTUAL,"
               "'990.00'))||'%'",
               "NULL", "NSD.VALOR", ipi) +
           "  FROM VELTA_MAT.NOTA_SAIDA_DESCONTO NSD,\n"
           "       VELTA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN\n"
           " WHERE NSD.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA\n"
           "   AND NSD.TIPO                  <> 'ES'\n"
           "   AND DCN.ID_DEVOLUCAO_CLIENTE  = :ID_DEVOLUCAO_CLIENTE\n";
}

// Piece `n` (from 0) of 130 characters of the invoices' body observation.
std::string PedacoObservacaoCorpo(int n, bool ipi) {
    // SUBSTR counts from 1, so pieces 0, 1 and 2 start at characters 1, 131 and 261.
    const std::string inicio = std::to_string(n * 130 + 1);
    // The length test keeps a short text from producing blank rows. For 300 characters, piece 0
    // holds 1 to 130, piece 1 holds 131 to 260 because 300 > 130, and piece 2 the last 40 because
    // 300 > 260. Piece 0 needs no length test, as the IS NOT NULL above it already rules out empty
    // text in Oracle. The number is built into the SQL text, not bound, so each piece is a branch
    // of its own.
    return LinhaSemProduto("NULL", "SUBSTR(N.OBSERVACOES_CORPO," + inicio + ",130)", "0", ipi) +
           "  FROM VELTA_MAT.NOTA_SAIDA N,\n"
           "       VELTA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN\n"
           " WHERE N.SEQUENCIAL_NOTA_SAIDA   = DCN.SEQUENCIAL_NOTA_SAIDA\n"
           "   AND DCN.ID_DEVOLUCAO_CLIENTE  = :ID_DEVOLUCAO_CLIENTE\n"
           "   AND N.OBSERVACOES_CORPO IS NOT NULL\n" +
           (n > 0 ? "   AND LENGTH(N.OBSERVACOES_CORPO) > " + std::to_string(n * 130) + "\n"
                  : std::string());
}

// The columns every row of the lot-and-note query has, after the product
// ones.
std::string LinhaDeNota(const std::string& ordem, const std::string& observacao) {
    // Sixteen columns that must match the product branch of ItensLotesENotas one by one.
    // Everything but ORDEM and OBSERVACAO is a constant, which lets the SELECT DISTINCT around the
    // ICMS rows compare by the text alone. Both arguments are SQL expressions, and the caller adds
    // the FROM.
    return "SELECT " + ordem +
           " ORDEM,\n"
           "       0 ID_DEVOLUCAO_CLIENTE_ITEM,\n"
           "       0 QUANTIDADE,\n"
           "       0 VALOR_UNITARIO,\n"
           "       0 VALOR_TOTAL_PRODUTO,\n"
           "       0 PESO,\n"
           "       NULL CODIGO_PRODUTO,\n"
           "       NULL DESCRICAO_PRODUTO,\n"
           "       NULL CODIGO_UNIDADE_MEDIDA,\n"
           "       0 ALIQUOTA_IPI,\n"
           "       NULL OBSERVACAO_PRODUTO,\n"
           "       NULL CLASSIFICACAO_FISCAL,\n"
           "       NULL CODIGO_SITUACAO_TRIBUTARIA,\n"
           "       0 ALIQUOTA_ICMS,\n"
           "       0 NOTA_SAIDA,\n"
           "       " +
           observacao + " OBSERVACAO\n";
}

// The joins of a returned item with its invoice, its product, the sibling
// product of its material in the material's unit with a box of one (its
// fiscal classification and ICMS group) and the group's rule for the
// client's region and the invoice's category.
const char* kJuncoesItemLote =
    "  FROM VELTA_VEN.DEVOLUCAO_CLIENTE_ITEM\n"
    "  JOIN VELTA_VEN.DEVOLUCAO_CLIENTE_NOTA\n"
    "    ON DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE_NOTA = "
    "DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_NOTA\n"
    "  JOIN VELTA_VEN.ITEM_SAIDA_PRODUTO\n"
    "    ON ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA = "
    "DEVOLUCAO_CLIENTE_NOTA.SEQUENCIAL_NOTA_SAIDA\n"
    "   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO = DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO\n"
    "  JOIN VELTA_VEN.PRODUTO ON PRODUTO.SEQUENCIAL_PRODUTO = "
    "DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO\n"
    "  JOIN VELTA_MAT.MATERIAL ON MATERIAL.CODIGO_MATERIAL = PRODUTO.CODIGO_MATERIAL\n"
    "  JOIN VELTA_VEN.PRODUTO PRODUTO_P\n"
    "    ON PRODUTO_P.CODIGO_MATERIAL = PRODUTO.CODIGO_MATERIAL\n"
    "   AND PRODUTO_P.CODIGO_UNIDADE_MEDIDA = MATERIAL.UNIDADE_ESTOQUE\n"
    "   AND PRODUTO_P.QUANTIDADE_CAIXA = 1\n"
    "  LEFT JOIN VELTA_FIS.CLASSIFICACAO_FISCAL\n"
    "    ON CLASSIFICACAO_FISCAL.ID_CLASSIFICACAO_FISCAL = PRODUTO_P.ID_CLASSIFICACAO_FISCAL\n"
    "  JOIN VELTA_MAT.NOTA_SAIDA\n"
    "    ON NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA\n"
    "  JOIN VELTA_FIN.CLIENTE ON CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE\n"
    "  JOIN VELTA_MAT.ESTADO ON ESTADO.UF = CLIENTE.UF\n"
    "  JOIN VELTA_VEN.ITEM_GRUPO_ICMS\n"
    "    ON ITEM_GRUPO_ICMS.ID_GRUPO_ICMS = PRODUTO_P.ID_GRUPO_ICMS\n"
    "   AND ITEM_GRUPO_ICMS.DESTINO = ESTADO.CODIGO_REGIAO_UF\n"
    "   AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO = NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO\n";

// Three groups of rows in one result, kept apart by ORDEM: 1 the returned items, 2 the ICMS
// observations that apply to them, 3 the caller's reference text. The caller binds
// :ID_DEVOLUCAO_CLIENTE and :REFERENCIA; both names occur more than once in the text. A null
// reference gives no third group.
std::string ItensLotesENotas(const char* tag) {
    // Code, description, unit and IPI rate come from the returned product itself, but the fiscal
    // classification and the ICMS rule come from its sibling PRODUTO_P in kJuncoesItemLote. That
    // join is inner, so an item without such a sibling has no row, while a missing classification
    // only leaves its column null. The lot text is added when NUMERO_LOTE is not null, and the
    // whole is cut at 85 characters: an observation of 60 plus the 12 of "     Lotes: " leaves 13
    // for the lot numbers. Note rows have item id 0, so within their group they sort by text.
    return "SELECT * FROM (\n"
           "SELECT " +
           Tag(tag) +
           "1 ORDEM,\n"
           "       DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_ITEM,\n"
           "       DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE,\n"
           "       DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO,\n"
           "       DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE * DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO "
           "VALOR_TOTAL_PRODUTO,\n"
           "       DEVOLUCAO_CLIENTE_ITEM.PESO,\n"
           "       PRODUTO.CODIGO_PRODUTO,\n"
           "       SUBSTR(PRODUTO.DESCRICAO_FATURAMENTO,1,25) ||'/'|| SUBSTR(LINHA.DESCRICAO,1,20) "
           "DESCRICAO_PRODUTO,\n"
           "       PRODUTO.CODIGO_UNIDADE_MEDIDA,\n"
           "       PRODUTO.ALIQUOTA_IPI,\n"
           "       SUBSTR(PRODUTO.OBSERVACAO || "
           "DECODE(VELTA_VEN.PKG_DEVOLUCAO_CLIENTE_ITEM.NUMERO_LOTE("
           "DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_ITEM), NULL, NULL,\n"
           "              '     Lotes: ' || VELTA_VEN.PKG_DEVOLUCAO_CLIENTE_ITEM.NUMERO_LOTE("
           "DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_ITEM)), 1, 85) OBSERVACAO_PRODUTO,\n"
           "       CLASSIFICACAO_FISCAL.CODIGO_CLASSIFICACAO CLASSIFICACAO_FISCAL,\n"
           "       ITEM_GRUPO_ICMS.CODIGO_SITUACAO_TRIBUTARIA,\n"
           "       ITEM_GRUPO_ICMS.ALIQUOTA_ICMS,\n"
           "       NOTA_SAIDA.NOTA_SAIDA,\n"
           "       NULL OBSERVACAO\n" +
           kJuncoesItemLote +
           "  JOIN VELTA_VEN.LINHA ON LINHA.SEQUENCIAL_LINHA = PRODUTO.SEQUENCIAL_LINHA\n"
           " WHERE DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE\n"
           "UNION ALL\n"
           "SELECT DISTINCT * FROM (\n" +
           LinhaDeNota("2", "ITEM_GRUPO_ICMS.OBSERVACAO") + kJuncoesItemLote +
           " WHERE DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE\n"
           "   AND ITEM_GRUPO_ICMS.OBSERVACAO IS NOT NULL)\n"
           "UNION ALL\n" +
           LinhaDeNota("3", ":REFERENCIA") +
           "  FROM DUAL WHERE :REFERENCIA IS NOT NULL\n"
           ") ORDER BY ORDEM, ID_DEVOLUCAO_CLIENTE_ITEM, OBSERVACAO";
}

// The returned items with their order item, the reversed nature of their
// ICMS rule and their fiscal classification; the discounts of their
// invoices; the client's SUFRAMA code where the category validates it.
// An item whose order item, nature or classification is missing keeps its
// row with the product's values.
std::string ItensNaturezaReversa(const char* tag, bool ordenados) {
    // The 23 columns are counted out by hand in the two later branches as bare NULLs and zeros, so
    // a column added here needs its place in both. A discount's value sits in VALOR_TOTAL_PRODUTO
    // and VALOR_DESCONTO stays 0, the reverse of Descontos. The order item's billing unit decides
    // between weight and quantity, and the product's unit when that is null: weight 30, quantity
    // 3, price 2 give 60 for 'KG' and 6 otherwise. DISTINCT acts on the item branch alone, merging
    // equal rows when several order lines match one product. Without `ordenados` the row order is
    // undefined.
    return "SELECT DISTINCT " + Tag(tag) +
           "DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_ITEM ID_DEVOLUCAO_CLIENTE_ITEM,\n"
           "       DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_NOTA ID_DEVOLUCAO_CLIENTE_NOTA,\n"
           "       DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO SEQUENCIAL_PRODUTO,\n"
           "       DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE QUANTIDADE,\n"
           "       DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO VALOR_UNITARIO,\n"
           "       DEVOLUCAO_CLIENTE_ITEM.CODIGO_ALMOXARIFADO CODIGO_ALMOXARIFADO,\n"
           "       DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_CONTA_CORRENTE SEQUENCIAL_CONTA_CORRENTE,\n"
           "       DEVOLUCAO_CLIENTE_ITEM.PESO PESO,\n"
           "       DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_CONTA_CORRENTE_CANC "
           "SEQUENCIAL_CONTA_CORRENTE_CANC,\n"
           "       DECODE(ITEM_PEDIDO.UNIDADE_MEDIDA_FATURAMENTO, NULL, "
           "DECODE(PRODUTO.CODIGO_UNIDADE_MEDIDA, 'KG', DEVOLUCAO_CLIENTE_ITEM.PESO * "
           "DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO, DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE * "
           "DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO),\n"
           "       DECODE(ITEM_PEDIDO.UNIDADE_MEDIDA_FATURAMENTO, 'KG', "
           "DEVOLUCAO_CLIENTE_ITEM.PESO * DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO, "
           "DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE * DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO)) "
           "VALOR_TOTAL_PRODUTO,\n"
           "       PRODUTO.CODIGO_PRODUTO CODIGO_PRODUTO,\n"
           "       DECODE(ITEM_PEDIDO.DESCRICAO_FATURAMENTO,NULL,PRODUTO.DESCRICAO_FATURAMENTO,"
           "ITEM_PEDIDO.DESCRICAO_FATURAMENTO) DESCRICAO_PRODUTO,\n"
           "       DECODE(ITEM_SAIDA_PRODUTO.CODIGO_UNIDADE_MEDIDA, NULL, "
           "PRODUTO.CODIGO_UNIDADE_MEDIDA, ITEM_SAIDA_PRODUTO.CODIGO_UNIDADE_MEDIDA) "
           "CODIGO_UNIDADE_MEDIDA,\n"
           "       DECODE(TRUNC(NA.CODIGO_NATUREZA_REVERSA - "
           "TRUNC(NA.CODIGO_NATUREZA_REVERSA),1),0,TO_CHAR(NA.CODIGO_NATUREZA_REVERSA,'9999'),\n"
           "              TO_CHAR(NA.CODIGO_NATUREZA_REVERSA,'9999.9')) "
           "CODIGO_NATUREZA_OPERACAO,\n"
           "       CF.CODIGO_CLASSIFICACAO CLASSIFICACAO_FISCAL,\n"
           "       DEVOLUCAO_CLIENTE_NOTA.SEQUENCIAL_NOTA_SAIDA,\n"
           "       ITEM_GRUPO_ICMS.CODIGO_SITUACAO_TRIBUTARIA CODIGO_SITUACAO_TRIBUTARIA,\n"
           "       ITEM_GRUPO_ICMS.OBSERVACAO OBSERVACAO,\n"
           "       PRODUTO.EMBALAGEM EMBALAGEM,\n"
           "       ITEM_SAIDA_PRODUTO.DESCONTO DESCONTO,\n"
           "       ITEM_GRUPO_ICMS.ALIQUOTA_ICMS ALIQUOTA_ICMS,\n"
           "       NOTA_SAIDA.NOTA_SAIDA NOTA_SAIDA,\n"
           "       0 VALOR_DESCONTO\n"
           "  FROM VELTA_VEN.DEVOLUCAO_CLIENTE_ITEM\n"
           "  JOIN VELTA_VEN.DEVOLUCAO_CLIENTE_NOTA\n"
           "    ON DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE_NOTA = "
           "DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_NOTA\n"
           "  JOIN VELTA_VEN.PRODUTO ON PRODUTO.SEQUENCIAL_PRODUTO = "
           "DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO\n"
           "  JOIN VELTA_VEN.ITEM_SAIDA_PRODUTO\n"
           "    ON ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA = "
           "DEVOLUCAO_CLIENTE_NOTA.SEQUENCIAL_NOTA_SAIDA\n"
           "   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO = "
           "DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO\n"
           "  JOIN VELTA_MAT.NOTA_SAIDA\n"
           "    ON NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA\n"
           "  JOIN VELTA_FIN.CLIENTE ON CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE\n"
           "  JOIN VELTA_MAT.ESTADO ON ESTADO.UF = CLIENTE.UF\n"
           "  JOIN VELTA_VEN.ITEM_GRUPO_ICMS\n"
           "    ON ITEM_GRUPO_ICMS.ID_GRUPO_ICMS = PRODUTO.ID_GRUPO_ICMS\n"
           "   AND ITEM_GRUPO_ICMS.DESTINO = ESTADO.CODIGO_REGIAO_UF\n"
           "   AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO = "
           "NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO\n"
           "  LEFT JOIN VELTA_VEN.ITEM_PEDIDO\n"
           "    ON ITEM_PEDIDO.SEQUENCIAL_PEDIDO = NOTA_SAIDA.SEQUENCIAL_PEDIDO\n"
           "   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO = "
           "NVL(ITEM_PEDIDO.SEQUENCIAL_PRODUTO_FATURAMENTO,ITEM_PEDIDO.SEQUENCIAL_PRODUTO)\n"
           "  LEFT JOIN VELTA_MAT.NATUREZA_OPERACAO NA\n"
           "    ON NA.CODIGO_NATUREZA_OPERACAO = ITEM_GRUPO_ICMS.CODIGO_NATUREZA_OPERACAO\n"
           "  LEFT JOIN VELTA_FIS.CLASSIFICACAO_FISCAL CF\n"
           "    ON CF.ID_CLASSIFICACAO_FISCAL = PRODUTO.ID_CLASSIFICACAO_FISCAL\n"
           " WHERE DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE\n"
           "UNION ALL\n"
           "SELECT NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,\n"
           "       NSD.VALOR VALOR_TOTAL_PRODUTO,\n"
           "       NULL CODIGO_PRODUTO,\n"
           "       DECODE(NSD.TIPO,'PR', 'DESCONTO PROMOCIONAL.....:  ',\n"
           "                       'CO', 'DESCONTO CONCEDIDO.......:  ',\n"
           "                       'SF', 'DESCONTO DE ')||TRIM(TO_CHAR(NSD.PERCENTUAL,'990.00')"
           "||'% ' || DECODE(NSD.TIPO, 'SF', '(Art. 84 do anexo I do RICMS)')) "
           "DESCRICAO_PRODUTO,\n"
           "       NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0, 0, 0\n"
           "  FROM VELTA_MAT.NOTA_SAIDA_DESCONTO NSD,\n"
           "       VELTA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN\n"
           " WHERE NSD.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA\n"
           "   AND NSD.TIPO                  <> 'ES'\n"
           "   AND DCN.ID_DEVOLUCAO_CLIENTE  = :ID_DEVOLUCAO_CLIENTE\n"
           "UNION ALL\n"
           "SELECT NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,\n"
           "       NULL CODIGO_PRODUTO,\n"
           "       'Cod. Suframa: ' || CLIENTE.SUFRAMA DESCRICAO_PRODUTO,\n"
           "       NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0, 0, 0\n"
           "  FROM VELTA_MAT.NOTA_SAIDA,\n"
           "       VELTA_VEN.PEDIDO,\n"
           "       VELTA_FIN.CLIENTE,\n"
           "       VELTA_VEN.CATEGORIA_PEDIDO,\n"
           "       VELTA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN\n"
           " WHERE DCN.ID_DEVOLUCAO_CLIENTE               = :ID_DEVOLUCAO_CLIENTE\n"
           "   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA       = DCN.SEQUENCIAL_NOTA_SAIDA\n"
           "   AND CLIENTE.CODIGO_CLIENTE                 = NOTA_SAIDA.CODIGO_CLIENTE\n"
           "   AND NOTA_SAIDA.SEQUENCIAL_PEDIDO           = PEDIDO.SEQUENCIAL_PEDIDO\n"
           "   AND NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO = "
           "CATEGORIA_PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO\n"
           "   AND CATEGORIA_PEDIDO.VALIDA_SUFRAMA        = 1\n"
           "   AND CLIENTE.SUFRAMA                        IS NOT NULL\n"
           "   AND CLIENTE.DATA_VALIDADE_SUFRAMA          >= NOTA_SAIDA.DATA_EMISSAO\n" +
           (ordenados ? "ORDER BY 11 NULLS LAST, 1" : "");
}

}  // namespace

// Gives the different ICMS observations that apply to one outgoing invoice, in alphabetical order.
// Unlike the item queries it is keyed by :SEQUENCIAL_NOTA_SAIDA, so a return of several invoices
// needs one run for each. The rule's category is read from the order, not from the invoice, and an
// invoice without an order therefore gives no rows.
std::string SqlObservacoesRegrasIcms(const char* tag) {
    // The text is cut to 450 characters first and loses its carriage returns afterwards, so line
    // feeds stay in the result and it can be shorter than 450. DISTINCT compares the finished
    // text, so rules with the same wording appear once. RTRIM with IS NOT NULL drops observations
    // made of blanks, because Oracle treats the empty string as null.
    return " SELECT DISTINCT " + Tag(tag) +
           "\n"
           "        (REPLACE(SUBSTR(ITEM_GRUPO_ICMS.OBSERVACAO,1,450),CHR(13),'')) OBSERVACAO\n"
           "   FROM VELTA_VEN.ITEM_GRUPO_ICMS,\n"
           "        VELTA_MAT.ESTADO,\n"
           "        VELTA_VEN.ITEM_SAIDA_PRODUTO,\n"
           "        VELTA_MAT.NOTA_SAIDA,\n"
           "        VELTA_VEN.PEDIDO,\n"
           "        VELTA_FIN.CLIENTE,\n"
           "        VELTA_VEN.PRODUTO\n"
           "  WHERE ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA    = :SEQUENCIAL_NOTA_SAIDA\n"
           "    AND PRODUTO.SEQUENCIAL_PRODUTO                  = "
           "ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO\n"
           "    AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA            = "
           "ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA\n"
           "    AND ESTADO.UF                                   = CLIENTE.UF\n"
           "    AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO = "
           "PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO\n"
           "    AND ITEM_GRUPO_ICMS.ID_GRUPO_ICMS               = PRODUTO.ID_GRUPO_ICMS\n"
           "    AND CLIENTE.CODIGO_CLIENTE                      = NOTA_SAIDA.CODIGO_CLIENTE\n"
           "    AND ITEM_GRUPO_ICMS.DESTINO                     = ESTADO.CODIGO_REGIAO_UF\n"
           "    AND NOTA_SAIDA.SEQUENCIAL_PEDIDO                = PEDIDO.SEQUENCIAL_PEDIDO\n"
           "    AND RTRIM(ITEM_GRUPO_ICMS.OBSERVACAO)           IS NOT NULL\n"
           "  ORDER BY 1";
}

// Reads one property of the velta_agr schema under the same six column names as
// SqlPropriedadeRural, so one reader can serve both. The names hide differences: the address has
// the property's name in front, the district is a single blank, and inscricao_produtor is filled
// from inscricao_estadual.
std::string SqlPropriedadeDaNota(const char* tag) {
    // Nulls become '0' so that the fields read from here have text: a property named "Boa Vista"
    // without an address gives "Boa Vista-0". The name itself has no such default and a null one
    // leaves "-" and the address.
    return "select " + Tag(tag) +
           "nome ||'-'|| nvl(endereco,'0') endereco, ' ' bairro, nvl(cidade,'0') cidade, "
           "nvl(cep,'0') cep, nvl(uf,'0') uf, nvl(inscricao_estadual,'0') inscricao_produtor  "
           "from velta_agr.propriedade_rural\n"
           " where id_propriedade_rural  = :propriedade";
}

// Lists the property id of each invoice in the return, lowest invoice number first. The query does
// not limit itself to one row, so the first invoice's property is the first row fetched. The id
// can be null there, and a return without invoices gives no row.
std::string SqlPropriedadeDaPrimeiraNota(const char* tag) {
    // The sort column is not in the select list, which Oracle allows as long as the query has no
    // DISTINCT.
    return " SELECT " + Tag(tag) +
           "NS.ID_PROPRIEDADE_RURAL\n"
           " FROM VELTA_MAT.NOTA_SAIDA NS,\n"
           " VELTA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN\n"
           " WHERE DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE\n"
           " AND NS.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA\n"
           " ORDER BY NS.NOTA_SAIDA";
}

// Writes the note's number into the stock-account entries behind the lots of a return. The path
// runs from the return to its invoices, their items and the items' lots, each lot naming one
// entry. A return without lots updates no rows, which is not an error, and a second run replaces
// the earlier number.
std::string SqlCarimbaLotes(const char* tag) {
    // The binds are :nota and :id_devolucao_cliente. There is no commit in the text, so the change
    // belongs to the caller's transaction.
    return "UPDATE " + Tag(tag) +
           "velta_ven.conta_corrente_produto\n"
           "   SET documento = :nota\n"
           " WHERE sequencial_conta_corrente IN (\n"
           "       SELECT l.sequencial_conta_corrente\n"
           "         FROM velta_ven.devolucao_cliente_item_lote l,\n"
           "              velta_ven.devolucao_cliente_item i,\n"
           "              velta_ven.devolucao_cliente_nota d\n"
           "        WHERE l.id_devolucao_cliente_item = i.id_devolucao_cliente_item\n"
           "          AND i.id_devolucao_cliente_nota = d.id_devolucao_cliente_nota\n"
           "          AND d.id_devolucao_cliente      = :id_devolucao_cliente)";
}

// The velta_coop counterpart of SqlPropriedadeDaNota, with the same bind :propriedade and the same
// column names. Here the address stands without the property's name, the district is the stored
// one, and the registration is the property's inscricao_produtor.
std::string SqlPropriedadeRural(const char* tag) {
    // Missing values come back as '0', so the caller cannot tell a null field from a stored '0'.
    // An unknown id gives no row at all.
    return "select " + Tag(tag) +
           "nvl(endereco,'0') endereco, nvl(bairro,'0') bairro, nvl(cidade,'0') cidade, "
           "nvl(cep,'0') cep, nvl(uf,'0') uf, nvl(inscricao_produtor,'0') inscricao_produtor "
           " from velta_coop.propriedade_rural\n"
           " where id_propriedade_rural  = :propriedade";
}

// Builds the header query, one row for each return chosen, with its entry note, client, carrier
// and taxes. The ids are not bound: they have to be in velta.clausula_in under chave 0 before the
// query runs, and without them it returns nothing. With `propriedade` set and the layout not using
// the entry's property, the caller must also bind the six :P_ values, which correspond to the
// columns of the two property queries.
std::string SqlCabecalhoDevolucao(const LayoutDevolucao& layout, bool propriedade) {
    const char* tag = layout.tag;
    // Chooses between the client's own name and CGC and those built from ENTIDADE, and also the
    // sort: by entry-note number when set, otherwise by return id.
    const bool clienteProprio = layout.clienteProprio;
    // Governs the address, CGC and telephone columns together with the join to PROPRIEDADE_RURAL
    // further down. They must stay under the same flag, as the columns name a table that is absent
    // without the join.
    const bool propriedadeDaEntrada = layout.propriedadeDaEntrada;
    // Adds the carrier's TIPO_PESSOA_TRANSP and, with it, the join to ENTIDADE_TRANSPORTADORA that
    // supplies it. A caller that reads this column can do so only for layouts with cgcPorTipo.
    const bool tipoTransportadora = layout.totais.cgcPorTipo;
    // Three sources for the client's address, the first that applies: the entry note's property,
    // the bound :P_ values, the client's record. All three yield the same six aliases in the same
    // order. With the entry's property, NVL falls back to the client column by column, so a
    // property without a CEP shows its own city beside the client's CEP. For a client whose UF is
    // 'EX', registration, CEP and UF are blank in the first and third forms, while the bound
    // values go out as given.
    const std::string endereco =
        propriedadeDaEntrada
            ? "       NVL(PROPRIEDADE_RURAL.ENDERECO,CLIENTE.ENDERECO ||' '|| CLIENTE.NUMERO) "
              "ENDERECO_CLIENTE,\n"
              "       NVL(PROPRIEDADE_RURAL.BAIRRO, CLIENTE.BAIRRO) BAIRRO_CLIENTE,\n"
              "       DECODE(CLIENTE.UF,'EX','',NVL(PROPRIEDADE_RURAL.INSCRICAO_ESTADUAL,"
              "CLIENTE.INSCRICAO_ESTADUAL)) INSCRICAO_ESTADUAL_CLIENTE,\n"
              "       NVL(PROPRIEDADE_RURAL.CIDADE,CLIENTE.CIDADE) CIDADE_CLIENTE,\n"
              "       DECODE(CLIENTE.UF,'EX','',NVL(PROPRIEDADE_RURAL.CEP,CLIENTE.CEP)) "
              "CEP_CLIENTE,\n"
              "       DECODE(CLIENTE.UF,'EX','',NVL(PROPRIEDADE_RURAL.UF,CLIENTE.UF)) "
              "UF_CLIENTE,\n"
        : propriedade ? "       :P_ENDERECO ENDERECO_CLIENTE,\n"
                        "       :P_BAIRRO BAIRRO_CLIENTE,\n"
                        "       :P_INSCRICAO INSCRICAO_ESTADUAL_CLIENTE,\n"
                        "       :P_CIDADE CIDADE_CLIENTE,\n"
                        "       :P_CEP CEP_CLIENTE,\n"
                        "       :P_UF UF_CLIENTE,\n"
                      : "       CLIENTE.ENDERECO ||' '|| CLIENTE.NUMERO ENDERECO_CLIENTE,\n"
                        "       CLIENTE.BAIRRO BAIRRO_CLIENTE,\n"
                        "       DECODE(CLIENTE.UF,'EX','',CLIENTE.INSCRICAO_ESTADUAL) "
                        "INSCRICAO_ESTADUAL_CLIENTE,\n"
                        "       CLIENTE.CIDADE CIDADE_CLIENTE,\n"
                        "       DECODE(CLIENTE.UF,'EX','',CLIENTE.CEP) CEP_CLIENTE,\n"
                        "       DECODE(CLIENTE.UF,'EX','',CLIENTE.UF) UF_CLIENTE,\n";
    // Some columns are worked out here and not stored: HORA_ENTRADA is the time the query runs,
    // QUANTIDADE_VOLUMES the sum of returned quantities, and TIPO_FRETE '1' for 'C' and '2' for
    // anything else, null included. Under 'METODO_C' the TRANSLATE strips punctuation, turning
    // "123.456-7" into "1234567". The join ON 1 = 1 keeps the header when CONFIG_VELTA is empty,
    // and the CASE then takes its ELSE; several rows there would repeat each header. A return
    // without an entry note is left out by the inner join.
    return "SELECT " + Tag(tag) +
           "DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE,\n"
           "       DEVOLUCAO_CLIENTE.SITUACAO SITUACAO_DEVOLUCAO,\n"
           "       DEVOLUCAO_CLIENTE.NUMERO_NOTA_ENTRADA,\n"
           "       DEVOLUCAO_CLIENTE.OBSERVACAO OBSERVACAO_DEVOLUCAO,\n"
           "       NOTA_ENTRADA.OBSERVACOES,\n"
           "       NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA,\n"
           "       NOTA_ENTRADA.NOTA_ENTRADA,\n"
           "       NOTA_ENTRADA.CODIGO_EMPRESA,\n"
           "       NOTA_ENTRADA.ESPECIE,\n"
           "       NOTA_ENTRADA.SERIE,\n"
           "       NOTA_ENTRADA.DATA_ENTRADA,\n"
           "       NOTA_ENTRADA.DATA_EMISSAO,\n"
           "       TO_CHAR(SYSDATE,'HH24:MI:SS') HORA_ENTRADA,\n"
           "       NOTA_ENTRADA.TOTAL_PRODUTOS,\n"
           "       NOTA_ENTRADA.VALOR_TOTAL,\n"
           "       NOTA_ENTRADA.DESCONTOS DESCONTO,\n"
           "       NOTA_ENTRADA.FRETE,\n"
           "       NOTA_ENTRADA.DESPESAS_ACESSORIAS,\n"
           "       (SELECT SUM(DCI.QUANTIDADE) QTDE\n"
           "          FROM VELTA_VEN.DEVOLUCAO_CLIENTE_ITEM DCI, "
           "VELTA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN\n"
           "         WHERE DCI.ID_DEVOLUCAO_CLIENTE_NOTA = DCN.ID_DEVOLUCAO_CLIENTE_NOTA\n"
           "           AND DCN.ID_DEVOLUCAO_CLIENTE      = DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE\n"
           "       ) QUANTIDADE_VOLUMES,\n"
           "       NOTA_ENTRADA.ESPECIE_VOLUMES,\n"
           "       NOTA_ENTRADA.SITUACAO,\n"
           "       DECODE(NOTA_ENTRADA.TIPO_FRETE, 'C','1','2') TIPO_FRETE,\n"
           "       NOTA_ENTRADA.PESO_BRUTO,\n"
           "       NOTA_ENTRADA.PESO_LIQUIDO,\n"
           "       CLIENTE.CODIGO_CLIENTE,\n"
           "       DEVOLUCAO_CLIENTE.TIPO_NOTA,\n" +
           (clienteProprio ? "       CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,\n"
                           : "       ENTIDADE.CODIGO_ENTIDADE ||' - '|| ENTIDADE.NOME "
                             "RAZAO_SOCIAL_CLIENTE,\n") +
           "       CLIENTE.NOME_FANTAZIA,\n" + endereco +
           (propriedadeDaEntrada ? "       NVL(PROPRIEDADE_RURAL.CNPJ,CLIENTE.CGC) CGC_CLIENTE,\n"
            : clienteProprio
                ? "       CLIENTE.CGC CGC_CLIENTE,\n"
                : "       (CASE WHEN CONFIG_VELTA.CALCULO_FATURAMENTO IN ('METODO_C')\n"
                  "             THEN DECODE(ENTIDADE.UF,'EX','',TRANSLATE(ENTIDADE.CPF_CNPJ,"
                  "'0123456789.-/','0123456789'))\n"
                  "             ELSE DECODE(CLIENTE.UF,'EX','',CLIENTE.CGC) END) CGC_CLIENTE,\n") +
           (propriedadeDaEntrada
                ? "       NVL(PROPRIEDADE_RURAL.TELEFONE,CLIENTE.FONE) FONE_CLIENTE,\n"
                : "       CLIENTE.FONE FONE_CLIENTE,\n") +
           "       CLIENTE.TIPO_PESSOA,\n"
           "       CLIENTE.SUFRAMA,\n"
           "       CLIENTE.DATA_VALIDADE_SUFRAMA,\n"
           "       TIPO_CLIENTE.DESCRICAO RAMO_ATIVIDADE,\n"
           "       TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA,\n"
           "       (CASE WHEN (TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA IS NULL) THEN 'O PROPRIO' "
           "ELSE TRANSPORTADORA.RAZAO_SOCIAL END) RAZAO_SOCIAL_TRANSPORTADORA,\n"
           "       TRANSPORTADORA.ENDERECO ||' '|| TRANSPORTADORA.NUMERO ENDERECO_TRANSPORTADORA,\n"
           "       TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA,\n"
           "       TRANSPORTADORA.UF UF_TRANSPORTADORA,\n"
           "       TRANSPORTADORA.CGC CGC_TRANSPORTADORA,\n"
           "       TRANSPORTADORA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,\n"
           "       TRANSPORTADORA.PLACA_VEICULO,\n" +
           (tipoTransportadora
                ? "       ENTIDADE_TRANSPORTADORA.TIPO_ENTIDADE TIPO_PESSOA_TRANSP,\n"
                : "") +
           "       VELTA_MAT.F_NATUREZA_OPERACAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) "
           "CODIGO_NATUREZA_OPERACAO,\n"
           "       NATUREZA_OPERACAO.DESCRICAO DESCRICAO_NATUREZA_OPERACAO,\n"
           "       VELTA_MAT.F_ALIQUOTA_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) ALIQUOTA_ICMS,\n"
           "       VELTA_MAT.F_BASE_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) BASE_ICMS,\n"
           "       VELTA_MAT.F_VALOR_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) IMPOSTO_ICMS,\n"
           "       VELTA_MAT.F_VALOR_IPI(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) VALOR_TOTAL_IPI,\n"
           "       VELTA_FIS.BASE_ICMS_SUBSTITUICAO_ENTR(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) "
           "BASE_ICMS_SUBSTITUICAO,\n"
           "       VELTA_FIS.VALOR_ICMS_SUBSTITUICAO_ENTR(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) "
           "IMPOSTO_ICMS_SUBSTITUICAO\n"
           "  FROM VELTA_VEN.DEVOLUCAO_CLIENTE\n"
           "  JOIN VELTA_MAT.NOTA_ENTRADA\n"
           "    ON NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA = "
           "DEVOLUCAO_CLIENTE.SEQUENCIAL_NOTA_ENTRADA\n"
           "  JOIN VELTA_FIN.CLIENTE ON CLIENTE.CODIGO_CLIENTE = NOTA_ENTRADA.CODIGO_CLIENTE\n"
           "  JOIN VELTA_VEN.ENTIDADE ON ENTIDADE.ID_ENTIDADE = CLIENTE.ID_ENTIDADE\n"
           "  LEFT JOIN VELTA_FIN.TIPO_CLIENTE\n"
           "    ON TIPO_CLIENTE.SEQUENCIAL_TIPO_CLIENTE = CLIENTE.SEQUENCIAL_TIPO_CLIENTE\n"
           "  LEFT JOIN VELTA_VEN.TRANSPORTADORA\n"
           "    ON TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA = "
           "NOTA_ENTRADA.SEQUENCIAL_TRANSPORTADORA\n"
           "  LEFT JOIN VELTA_MAT.NATUREZA_OPERACAO\n"
           "    ON NATUREZA_OPERACAO.CODIGO_NATUREZA_OPERACAO = "
           "VELTA_MAT.NATUREZA_DEVOLUCAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA)\n" +
           (propriedadeDaEntrada ? "  LEFT JOIN VELTA_COOP.PROPRIEDADE_RURAL\n"
                                   "    ON PROPRIEDADE_RURAL.ID_PROPRIEDADE_RURAL = "
                                   "NOTA_ENTRADA.ID_PROPRIEDADE_RURAL\n"
                                 : "") +
           (tipoTransportadora ? "  LEFT JOIN VELTA_VEN.ENTIDADE ENTIDADE_TRANSPORTADORA\n"
                                 "    ON ENTIDADE_TRANSPORTADORA.ID_ENTIDADE = "
                                 "TRANSPORTADORA.ID_ENTIDADE\n"
                               : "") +
           "  LEFT JOIN VELTA.CONFIG_VELTA ON 1 = 1\n"
           " WHERE DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE IN (select numero from velta.clausula_in "
           "where chave = 0)\n" +
           (clienteProprio
                ? " ORDER BY NOTA_ENTRADA.NOTA_ENTRADA, DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE"
                : " ORDER BY DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE");
}

// Picks the item query for a layout; each form binds :ID_DEVOLUCAO_CLIENTE, and LotesENotas also
// :REFERENCIA. Not each flag counts in each form: totalPorQuantidade acts only in Simples,
// regimeDecreto only in ObservacoesCorpo and ordenados only in NaturezaReversa. Setting one of
// them for another form changes nothing.
std::string SqlItensDevolucao(const LayoutDevolucao& layout) {
    // Passed to each branch of a union alike, because it changes the number of columns. PorCodigo,
    // LotesENotas and NaturezaReversa do not use it.
    const bool ipi = layout.ipi;
    switch (layout.itens) {
        // Product rows alone, without discount rows, in the order the items were numbered. The
        // description decides just between rows of the same item id.
        case ItensDaConsulta::Simples:
            return ColunasProduto(layout.tag, ipi, false, layout.totalPorQuantidade) +
                   " ORDER BY DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_ITEM, "
                   "PRODUTO.DESCRICAO_FATURAMENTO";
        // Also product rows alone. The IPI columns are left out whatever the layout says, so the
        // caller must not read VALOR_IPI or ALIQUOTA_IPI from this form.
        case ItensDaConsulta::PorCodigo:
            return ColunasProduto(layout.tag, false, false) +
                   " ORDER BY PRODUTO.CODIGO_PRODUTO, "
                   "DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_ITEM";
        // The union is wrapped so that the sort can name its columns. Discounts have no separate
        // place here: they sort by their text among the products, "DESCONTO CONCEDIDO" falling
        // after "CAIXA" and before "PARAFUSO".
        case ItensDaConsulta::PorDescricao:
            // The form's last row is known by the rows read (the dataset's
            // count), not by a count over the whole result on every row.
            return "SELECT I.* FROM(\n" + ColunasProduto(layout.tag, ipi, false) + "UNION ALL\n" +
                   Descontos(ipi) + ") I ORDER BY DESCRICAO_PRODUTO, ID_DEVOLUCAO_CLIENTE_NOTA";
        // The braces give `sql` a scope of its own; without them the later case labels would jump
        // over its initialisation, which C++ does not allow.
        case ItensDaConsulta::ObservacoesCorpo: {
            // The only form that passes regimeDecreto: a rule marked for the decree then shows its
            // observation just for clients marked as well, and an unmarked rule shows it for
            // everyone.
            std::string sql = ColunasProduto(layout.tag, ipi, layout.regimeDecreto) +
                              "UNION ALL\n" + Descontos(ipi);
            // Three pieces of 130 characters cover the first 390 of each invoice's body
            // observation, and what lies beyond is not selected. Raising the limit adds branches
            // to the query, and each branch stays empty for texts too short to reach it.
            for (int n = 0; n < 3; ++n)
                sql += "UNION ALL\n" + PedacoObservacaoCorpo(n, ipi);
            // Column 11 is CODIGO_PRODUTO and column 1 the item id. Rows without a product have a
            // null code and so come after the products. Inserting a column before the eleventh in
            // ColunasProduto would silently change this sort.
            return sql + "ORDER BY 11 NULLS LAST, 1";
        }
        // Has its own set of columns, led by ORDEM, so a reader written for the other forms does
        // not fit. For instance, there is no VALOR_DESCONTO, and the product's remark is
        // OBSERVACAO_PRODUTO.
        case ItensDaConsulta::LotesENotas:
            return ItensLotesENotas(layout.tag);
        case ItensDaConsulta::NaturezaReversa:
            return ItensNaturezaReversa(layout.tag, layout.ordenados);
        // Has no query of its own and leaves the switch for the common one below.
        case ItensDaConsulta::Frame:
            break;
    }
    // Products followed by the invoices' discounts, as in ObservacoesCorpo but without the body
    // observation and the decree's condition. Standing after the switch, it also ensures that the
    // function returns a string for a value no case handles.
    return ColunasProduto(layout.tag, ipi, false) + "UNION ALL\n" + Descontos(ipi) +
           "ORDER BY 11 NULLS LAST, 1";
}

// Lists number and issue date of the invoices being returned, one row for each link between the
// return and an invoice. `porNumero` sorts by invoice number; otherwise the rows follow the ids of
// the links.
std::string SqlNotasDevolvidas(const char* tag, bool porNumero) {
    // The std::string around the conditional is there for clarity of type; the parentheses are
    // what matter, since + binds tighter than ?: and would otherwise swallow the condition.
    return " SELECT " + Tag(tag) +
           "NS.NOTA_SAIDA, NS.DATA_EMISSAO\n"
           "  FROM VELTA_MAT.NOTA_SAIDA NS,\n"
           "       VELTA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN\n"
           " WHERE NS.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA\n"
           "   AND DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE\n" +
           std::string(porNumero ? " ORDER BY NS.NOTA_SAIDA"
                                 : " ORDER BY DCN.ID_DEVOLUCAO_CLIENTE_NOTA");
}

// Adds up the volumes recorded on the returned invoices as a whole, whatever part of them comes
// back. This differs from QUANTIDADE_VOLUMES in the header query, which sums the returned items'
// quantities.
std::string SqlVolumesDasNotas(const char* tag) {
    // An aggregate without GROUP BY gives exactly one row, so a return without invoices shows up
    // as a null `volumes` and not as an empty result.
    return " SELECT " + Tag(tag) +
           "SUM(ns.quantidade_volumes) volumes\n"
           " FROM velta_mat.nota_saida ns,\n"
           "      velta_ven.devolucao_cliente_nota dcn\n"
           " WHERE dcn.id_devolucao_cliente = :id_devolucao_cliente\n"
           " AND ns.sequencial_nota_saida =  dcn.sequencial_nota_saida";
}

// Sets the return's status to 'I' and touches nothing else. SqlMarcaDevolucao sets the same status
// but also stores the note's number and moves the company's sequence, so this one suits a note
// whose number is already settled.
std::string SqlMarcaSituacaoDevolucao(const char* tag) {
    // The update does not look at the present status, so repeating it leaves the same result.
    return "UPDATE " + Tag(tag) +
           "velta_ven.devolucao_cliente\n"
           "   SET situacao = 'I'\n"
           " WHERE id_devolucao_cliente = :id_devolucao_cliente";
}

// Reads the company from the returned invoices, not from the entry note, so it works for a return
// that has no entry note yet. One row comes back for each invoice; taking the first row means
// taking the company of the earliest link.
std::string SqlEmpresaDaDevolucao(const char* tag) {
    // codigo_empresa has no table prefix, so Oracle would refuse it as ambiguous if
    // DEVOLUCAO_CLIENTE_NOTA came to have a column of that name too.
    return " SELECT " + Tag(tag) +
           "codigo_empresa\n"
           "  FROM VELTA_MAT.NOTA_SAIDA NS,\n"
           "       VELTA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN\n"
           " WHERE NS.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA\n"
           "   AND DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE\n"
           " ORDER BY DCN.ID_DEVOLUCAO_CLIENTE_NOTA";
}

// Gives the entry note's ICMS lines, with base, rate and credited tax, ordered by operation
// nature. It is bound by :SEQUENCIAL_NOTA_ENTRADA, a column of the header query, so the header has
// to be read first.
std::string SqlResumoIcms() {
    // DISTINCT works on the selected columns after the observation is cut to 20 characters. Two
    // lines that agree in nature, base, rate and tax and differ only from the 21st character on
    // therefore become one, so the rows are for display and their sum can fall short of the
    // table's.
    return "SELECT DISTINCT CODIGO_NATUREZA_OPERACAO,\n"
           "       BASE_CALCULO,\n"
           "       ALIQUOTA,\n"
           "       IMPOSTO_CREDITADO,\n"
           "       SUBSTR(OBSERVACOES,1,20) OBSERVACAO\n"
           "  FROM VELTA_MAT.TRIBUTACAO_ENTRADA\n"
           " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
           "   AND CODIGO_TIPO_IMPOSTO = 1\n"
           "   AND CODIGO_TIPO_TRIBUTACAO = 3\n"
           " ORDER BY CODIGO_NATUREZA_OPERACAO";
}

// Works out the next number of series '6' for a company from three places: entry notes, outgoing
// invoices and the numbers already given to returns. It reads and reserves nothing; a number
// counts here once it is stored, for a return by SqlMarcaDevolucao in NUMERO_NOTA_ENTRADA.
std::string SqlProximoNumeroSerieSeis() {
    // With maxima of 120, 118 and 121 the result is 122. A source without rows gives a null, which
    // the outer MAX ignores, and when the three are null NVL makes it 0 and the first number 1.
    // The third source has no test on series or species, so any number given to a return of the
    // company counts. The company is bound under one name in three places.
    return "SELECT NVL(MAX(nota_entrada), 0) + 1 numero_nota\n"
           "  FROM (SELECT MAX(nota_entrada) nota_entrada\n"
           "          FROM velta_mat.nota_entrada\n"
           "         WHERE codigo_empresa = :codigo_empresa\n"
           "           AND serie = '6'\n"
           "           AND especie = 'NF'\n"
           "        UNION ALL\n"
           "        SELECT MAX(nota_saida) nota_entrada\n"
           "          FROM velta_mat.nota_saida\n"
           "         WHERE codigo_empresa = :codigo_empresa\n"
           "           AND serie = '6'\n"
           "           AND especie = 'NF'\n"
           "        UNION ALL\n"
           "        SELECT MAX(dc.numero_nota_entrada) nota_entrada\n"
           "          FROM velta_ven.devolucao_cliente dc, velta_mat.nota_entrada ne\n"
           "         WHERE ne.sequencial_nota_entrada = dc.sequencial_nota_entrada\n"
           "           AND ne.codigo_empresa = :codigo_empresa)";
}

// Records a numbered note in one PL/SQL block: the return gets its status and number, and the
// company's sequence is brought up to that number. If a statement fails, the error leaves the
// block and Oracle undoes the block's earlier changes. There is no commit inside, so the caller
// ends the transaction.
std::string SqlMarcaDevolucao(const char* tag) {
    // GREATEST keeps the sequence from going back: at 130, note 122 leaves 130 and note 131 makes
    // it 131. NVL is needed because GREATEST returns null if one argument is null. The INSERT
    // serves a company that has no sequence row yet, and its NOT EXISTS makes it do nothing when
    // the UPDATE found one. The semicolon after END belongs to the PL/SQL block and must stay,
    // unlike in the plain statements above, which carry none.
    return " BEGIN " + Tag(tag) +
           "\n"
           "  UPDATE VELTA_VEN.DEVOLUCAO_CLIENTE\n"
           "     SET SITUACAO = 'I',\n"
           "         NUMERO_NOTA_ENTRADA = :nota\n"
           "   WHERE ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE;\n"
           "  UPDATE VELTA_MAT.NOTA_SAIDA_SEQUENCIA\n"
           "     SET SEQUENCIA_NOTA = GREATEST(NVL(SEQUENCIA_NOTA, 0), :nota)\n"
           "   WHERE CODIGO_EMPRESA = :empresa;\n"
           "  INSERT INTO VELTA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA)\n"
           "  SELECT :empresa, :nota FROM DUAL WHERE NOT EXISTS (SELECT 1\n"
           "           FROM VELTA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = :empresa);\n"
           " END;";
}

}  // namespace velta::printing
