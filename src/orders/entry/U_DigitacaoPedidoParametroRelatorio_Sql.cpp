// The SQL texts of the order printing dialog: the orders of the run (the
// key list's orders the user may see) and the items of one order with
// their weights, values, tax rates and freight share.

#include "orders/entry/U_DigitacaoPedidoParametroRelatorio.h"

namespace {

// The item value: a shipped item by what was shipped (a unit item weighed
// in KG by its shipped weight), an item not shipped by its quantity (a unit
// item weighed in KG by its average weight), times the unit price.
constexpr const char* kValorItem =
    "ROUND(NVL(IT.VALOR_UNITARIO, 0) *"
    " CASE WHEN NVL(IT.EXPEDIDO, 0) = 1 THEN"
    "   CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' AND"
    "             NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) = 'KG'"
    "        THEN NVL(NULLIF(IT.QUANTIDADE_PESO, 0), NVL(IT.QUANTIDADE, 0) *"
    "             NVL(IT.PESO_MEDIO_ESTOQUE, NVL(PR.PESO_LIQUIDO, 0)))"
    "        WHEN IT.TIPO_UNIDADE_MEDIDA = 'U'"
    "        THEN NVL(NULLIF(IT.QUANTIDADE_EXPEDIDO, 0), NVL(IT.QUANTIDADE, 0))"
    "        ELSE NVL(NULLIF(IT.QUANTIDADE_PESO, 0), NVL(IT.QUANTIDADE, 0)) END"
    " ELSE"
    "   CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' AND"
    "             NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) = 'KG'"
    "        THEN NVL(IT.QUANTIDADE, 0) * NVL(IT.PESO_MEDIO_ESTOQUE, NVL(PR.PESO_LIQUIDO, 0))"
    "        ELSE NVL(IT.QUANTIDADE, 0) END"
    " END, 2)";

}  // namespace

void TF_DigitacaoPedidoParametroRelatorio::MontaSql() {
    // Add appends, so without this Clear a second call would leave two SELECTs in one text. In the
    // text built next, a SITUACAO that is null or outside the four listed codes prints as
    // 'Pendente'. The notes put two carriage returns before the second and third part, and LTRIM
    // drops them when nothing precedes: with only OBSERVACAO = 'X' the result is 'EXPEDIÇÃO: X',
    // while with an order note 'A' as well it is 'PEDIDO: A', two returns, 'EXPEDIÇÃO: X'. A note
    // of blanks counts as absent, because Oracle's TRIM turns it into null.
    Q_Pedidos.SQL().Clear();
    // FUNCIONARIO is an inner join on the database user, so a user without a row there gets no
    // orders; the LEFT JOINs keep an order whose customer, representative or price table is
    // missing. An order without a sales team must pass two tests: general sight or a region of the
    // user, and then either no own-orders limit, or the user being its typist or its
    // representative. An order with a team ignores those employee flags and needs the user's row
    // in EQUIPE_VENDA_USUARIO, with VISUALIZA_PEDIDO_EQUIPE at 1 or the order typed by that user.
    for (const char* linha :
         {"SELECT /*PRG#263*/ PEDIDO.SEQUENCIAL_PEDIDO, PEDIDO.NUMERO_PEDIDO,",
          "       PEDIDO.CODIGO_EMPRESA, PEDIDO.DATA_EMISSAO, PEDIDO.DATA_ENTREGA,",
          "       PEDIDO.DATA_FATURAMENTO, PEDIDO.SEQUENCIAL_ROMANEIO,",
          "       PEDIDO.ORDEM_CARREGAMENTO, PEDIDO.CODIGO_CLIENTE, PEDIDO.TIPO_FRETE,",
          "       NVL(PEDIDO.VALOR_FRETE, 0) VALOR_FRETE, NVL(PEDIDO.IMPRESSO, 0) IMPRESSO,",
          "       PEDIDO.USUARIO_DIGITACAO,",
          "       DECODE(PEDIDO.SITUACAO, 'A', 'Aprovado', 'C', 'Cancelado', 'F', 'Faturado',",
          "              'R', 'Reprovado', 'Pendente') SITUACAO_PED,",
          "       EMP.CODIGO_EMPRESA || ' - ' || EMP.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,",
          "       NVL(EMP.CGC, EMP.CNPJ) CNPJ_EMPRESA,",
          "       REP.CODIGO_REPRESENTANTE || ' - ' || REP.NOME RAZAO_SOCIAL_REPRESENTANTE,",
          "       REP.FANTASIA NOME_FANTASIA_REPRESENTANTE,",
          "       SUBSTR(DECODE(NVL(PAR.TIPO_NOME_CLIENTE, 'F'), 'R', CLI.RAZAO_SOCIAL,",
          "                     NVL(CLI.NOME_FANTAZIA, CLI.RAZAO_SOCIAL)), 1, 60) NOME_CLIENTE,",
          "       CLI.CGC CGC_CLIENTE,",
          "       CLI.ENDERECO || ' - ' || CLI.NUMERO || ' - ' || CLI.BAIRRO ENDERECO_CLIENTE,",
          "       CLI.ENDERECO || ', ' || CLI.NUMERO CLIENTE_ENDERECO_NUMERO,",
          "       CLI.BAIRRO CLIENTE_BAIRRO, CLI.CIDADE CLIENTE_CIDADE, CLI.UF CLIENTE_UF,",
          "       CLI.CEP CLIENTE_CEP, NVL(CLI.TELEFONE, CLI.FONE) FONE_CLIENTE,",
          "       CAT.DESCRICAO DESCRICAO_CATEGORIA, TP.DESCRICAO DESCRICAO_TABELA_PRECO,",
          "       CP.DESCRICAO DESCRICAO_CONDICAO_PAGAMENTO,",
          "       EC.ID_ESPECIE_COBRANCA || ' - ' || EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,",
          "       EC.DESCRICAO ESPECIE_COBRANCA,",
          "       LTRIM(CASE WHEN TRIM(PEDIDO.OBSERVACAO_PEDIDO) IS NOT NULL",
          "                  THEN 'PEDIDO: ' || PEDIDO.OBSERVACAO_PEDIDO END ||",
          "             CASE WHEN TRIM(PEDIDO.OBSERVACAO) IS NOT NULL",
          "                  THEN CHR(13) || CHR(13) || 'EXPEDIÇÃO: ' || PEDIDO.OBSERVACAO END ||",
          "             CASE WHEN TRIM(PEDIDO.OBSERVACAO_NOTA) IS NOT NULL",
          "                  THEN CHR(13) || CHR(13) || 'FATURAMENTO: ' || PEDIDO.OBSERVACAO_NOTA",
          "             END, CHR(13)) OBSERVACOES_CONCATENADAS", "  FROM VELTA_VEN.PEDIDO PEDIDO",
          "  JOIN VELTA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = PEDIDO.CODIGO_EMPRESA",
          "  LEFT JOIN VELTA_VEN.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = PEDIDO.CODIGO_EMPRESA",
          "  LEFT JOIN VELTA_FIN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE",
          "  LEFT JOIN VELTA_FIN.REPRESENTANTE REP",
          "    ON REP.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE",
          "  LEFT JOIN VELTA_VEN.CATEGORIA_PEDIDO CAT",
          "    ON CAT.SEQUENCIAL_CATEGORIA_PEDIDO = PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO",
          "  LEFT JOIN VELTA_VEN.TABELA_PRECO TP",
          "    ON TP.SEQUENCIAL_TABELA_PRECO = PEDIDO.SEQUENCIAL_TABELA_PRECO",
          "  LEFT JOIN VELTA_FIN.CONDICAO_PAGAMENTO CP",
          "    ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = PEDIDO.SEQUENCIAL_CONDICAO_PAGAMENTO",
          "  LEFT JOIN VELTA_FIN.ESPECIE_COBRANCA EC",
          "    ON EC.ID_ESPECIE_COBRANCA = PEDIDO.ID_ESPECIE_COBRANCA",
          // The orders the user may see, as the order list shows them.
          "  JOIN VELTA_RH.FUNCIONARIO FUNC ON FUNC.USERNAME = USER",
          " WHERE ((PEDIDO.ID_EQUIPE_VENDA IS NULL", "         AND (FUNC.VISUALIZAR_PEDIDOS = 1",
          "              OR EXISTS (SELECT 1 FROM VELTA_FIN.REGIAO_USUARIO RU",
          "                          WHERE RU.ID_REGIAO_VENDA = PEDIDO.SEQUENCIAL_REGIAO_VENDA",
          "                            AND RU.USERNAME = USER))",
          "         AND (NVL(FUNC.VISUALIZA_PEDIDOS_USUARIO, 0) = 0",
          "              OR PEDIDO.USUARIO_DIGITACAO = USER OR FUNC.ID_ENTIDADE = "
          "REP.ID_ENTIDADE))",
          "     OR EXISTS (SELECT 1 FROM VELTA_VEN.EQUIPE_VENDA_USUARIO EVU",
          "                 WHERE EVU.ID_EQUIPE_VENDA = PEDIDO.ID_EQUIPE_VENDA",
          "                   AND EVU.USERNAME = USER",
          "                   AND (NVL(EVU.VISUALIZA_PEDIDO_EQUIPE, 0) = 1",
          "                        OR PEDIDO.USUARIO_DIGITACAO = USER)))", "   /*FILTRO*/",
          " ORDER BY PEDIDO.SEQUENCIAL_PEDIDO"})
        Q_Pedidos.SQL().Add(linha);

    // The fragment names the aliases IT and PR, so it can only stand where the item and product
    // tables carry them, as in the innermost select below. It is held as a std::string because the
    // literals around it could not be joined to a plain pointer with +. A unit item in KG, not
    // shipped, with quantity 10, average weight 2.5 and price 4 gives 10 * 2.5 * 4 = 100.00;
    // shipped with QUANTIDADE_PESO 24.8 it gives 99.20. A shipped weight of 0 becomes null through
    // NULLIF and falls back to quantity times average weight, again 100.00.
    const std::string valor = kValorItem;
    // Two columns of the next text need care. The tax row is picked by MIN over the ids that match
    // the product's ICMS group, the order's category and the customer's region (a null region
    // matches any), so several matches still yield one id and do not repeat the item; without a
    // match ALIQ_ICMS is 0 and PROBLEMA_CADASTRAL is '*'. DECIMAIS counts the characters after the
    // separator of the unit price and tries both '.' and ',', since TO_CHAR follows the session's
    // setting: prices 2.5 and 3.125 give 1 and 3, so QTDE_DECIMAL is 3 on both rows.
    Q_ItemPedido.SQL().Clear();
    // The selects are nested because a select list cannot use an alias defined in the same list: Z
    // holds the item's own values, Y adds the order's sum, X the freight share, and the outermost
    // select the tax and the total. Freight is shared only when TIPO_FRETE is 'C' and the sum is
    // not 0, which also keeps the division from failing. With freight 50 and two shipped items of
    // 100 and 300 the sum is 400 and the shares are 12.50 and 37.50; at the IPI rate of 0 set
    // inside, TOTAL_ITEM is 112.50 and 337.50.
    for (const std::string& linha : std::initializer_list<std::string>{
             "SELECT /*PRG#263*/ X.*,",
             "       ROUND(X.VALOR_ITEM * X.ALIQ_IPI / 100 +",
             "             CASE WHEN X.ALIQ_IPI <> 0 AND X.TIPO_FRETE = 'C'",
             "                  THEN X.RATEIO_FRETE * X.ALIQ_IPI / 100 ELSE 0 END, 2) VALOR_IPI,",
             "       X.VALOR_ITEM + X.RATEIO_FRETE +",
             "       ROUND(X.VALOR_ITEM * X.ALIQ_IPI / 100 +",
             "             CASE WHEN X.ALIQ_IPI <> 0 AND X.TIPO_FRETE = 'C'",
             "                  THEN X.RATEIO_FRETE * X.ALIQ_IPI / 100 ELSE 0 END, 2) TOTAL_ITEM,",
             "       MAX(X.DECIMAIS) OVER () QTDE_DECIMAL",
             "  FROM (SELECT Y.*,",
             "               CASE WHEN Y.TIPO_FRETE = 'C' AND Y.SOMA_ITENS <> 0",
             "                    THEN ROUND(Y.VALOR_TOTAL / Y.SOMA_ITENS * Y.VALOR_FRETE, 2)",
             "                    ELSE 0 END RATEIO_FRETE",
             "          FROM (SELECT Z.*, SUM(Z.VALOR_ITEM) OVER () SOMA_ITENS,",
             "                       CASE WHEN NVL(Z.EXPEDIDO, 0) = 0 AND Z.UNIDADE_PESO = 'KG'",
             "                            THEN ROUND(Z.PESO_LIQUIDO * Z.VALOR_UNITARIO, 2)",
             "                            ELSE Z.VALOR_ITEM END VALOR_TOTAL",
             "                  FROM (SELECT IT.SEQUENCIAL_ITEM_PEDIDO, IT.SEQUENCIAL_PEDIDO,",
             "                               IT.EXPEDIDO, PR.CODIGO_PRODUTO, PR.NOME,",
             "                               PR.CODIGO_PRODUTO || ' ' || PR.NOME COD_NOME_PRODUTO,",
             "                               DECODE(IT.TIPO_UNIDADE_MEDIDA, 'U', 'Und', 'Peso')",
             "                                 TIPO_UNIDADE,",
             "                               CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'U'",
             "                                    THEN DECODE(PR.TIPO_CLASSIFICACAO, 'CCO', 'PC', "
             "'CX')",
             "                                    ELSE PR.CODIGO_UNIDADE_PESO END",
             "                                 TIPO_UNIDADE_MEDIDA_PRODUTO,",
             "                               PR.CODIGO_UNIDADE_PESO UNIDADE_PESO,",
             "                               NVL(IT.QUANTIDADE, 0) QUANTIDADE,",
             "                               CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'U'",
             "                                    THEN NVL(IT.QUANTIDADE, 0) * "
             "NVL(PR.PESO_LIQUIDO, 0)",
             "                                    ELSE NVL(IT.QUANTIDADE, 0) END PESO_LIQUIDO,",
             "                               CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'U'",
             "                                    THEN NVL(IT.QUANTIDADE, 0) * NVL(PR.PESO_BRUTO, "
             "0)",
             "                                    ELSE NVL(IT.QUANTIDADE_PESO_BRUTO, 0) END "
             "PESO_BRUTO,",
             "                               NVL(IT.VALOR_UNITARIO, 0) VALOR_UNITARIO,",
             "                               " + valor + " VALOR_ITEM,",
             "                               NVL(G.ALIQUOTA_ICMS, 0) ALIQ_ICMS, 0 ALIQ_IPI,",
             "                               CASE WHEN G.ID_ITEM_GRUPO_ICMS IS NULL THEN '*' END",
             "                                 PROBLEMA_CADASTRAL,",
             "                               P.TIPO_FRETE, NVL(P.VALOR_FRETE, 0) VALOR_FRETE,",
             "                               CASE WHEN INSTR(TO_CHAR(IT.VALOR_UNITARIO), '.') > 0",
             "                                    THEN LENGTH(TO_CHAR(IT.VALOR_UNITARIO)) -",
             "                                         INSTR(TO_CHAR(IT.VALOR_UNITARIO), '.')",
             "                                    WHEN INSTR(TO_CHAR(IT.VALOR_UNITARIO), ',') > 0",
             "                                    THEN LENGTH(TO_CHAR(IT.VALOR_UNITARIO)) -",
             "                                         INSTR(TO_CHAR(IT.VALOR_UNITARIO), ',')",
             "                                    ELSE 0 END DECIMAIS",
             "                          FROM VELTA_VEN.ITEM_PEDIDO IT",
             "                          JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = "
             "IT.SEQUENCIAL_PEDIDO",
             "                          LEFT JOIN VELTA_VEN.PRODUTO PR",
             "                            ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO",
             "                          LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = "
             "P.CODIGO_CLIENTE",
             "                          LEFT JOIN VELTA_MAT.ESTADO E ON E.UF = C.UF",
             "                          LEFT JOIN VELTA_VEN.ITEM_GRUPO_ICMS G",
             "                            ON G.ID_ITEM_GRUPO_ICMS = (",
             "                               SELECT MIN(G2.ID_ITEM_GRUPO_ICMS)",
             "                                 FROM VELTA_VEN.ITEM_GRUPO_ICMS G2",
             "                                WHERE G2.ID_GRUPO_ICMS = PR.ID_GRUPO_ICMS",
             "                                  AND G2.SEQUENCIAL_CATEGORIA_PEDIDO =",
             "                                      P.SEQUENCIAL_CATEGORIA_PEDIDO",
             "                                  AND (G2.CODIGO_REGIAO_UF IS NULL",
             "                                       OR TO_CHAR(G2.CODIGO_REGIAO_UF) =",
             "                                          E.CODIGO_REGIAO_UF))",
             "                         WHERE IT.SEQUENCIAL_PEDIDO = :sequencial_pedido) Z) Y) X",
             " ORDER BY X.SEQUENCIAL_ITEM_PEDIDO"})
        Q_ItemPedido.SQL().Add(linha);
}
