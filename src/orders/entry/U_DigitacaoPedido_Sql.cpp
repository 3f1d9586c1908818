// The SQL texts of the order list: the order rows with their derived
// situations and item totals (MainTable), the items of the listed orders,
// the companies, the sales parameters, the user's permissions and the
// observations record.

#include <initializer_list>
#include <string>
#include <string_view>

#include "framework/global/TelaEmCodigo.h"
#include "orders/entry/U_DigitacaoPedido.h"

using namespace velta;
using velta::framework::Linhas;

namespace {

// The columns of one of the two sets of orders (with or without a sales
// team); `equipe` chooses the team set.
void Conjunto(db::SqlStrings& sql, bool equipe) {
    // Adjacent literals with no comma between them form one element of the list, and so one SQL
    // line; the comma ends it. The WHERE is left open for the branches below, whose text therefore
    // starts with AND. NS joins the highest SEQUENCIAL_NOTA_SAIDA of the order, so an order with
    // three invoices still gives one row, while the NOTA_SAIDA column counts all three.
    // DESCR_VALOR_MIN_PARCELA swaps the separators by way of '#': 1,234.50 becomes 1#234.50, then
    // 1#234,50, then 1.234,50. Without that detour both signs would end up the same.
    for (
        std::string_view linha :
        {"SELECT /*PRG# 0263*/ PEDIDO.SEQUENCIAL_PEDIDO, PEDIDO.NUMERO_PEDIDO, "
         "PEDIDO.CODIGO_EMPRESA,",
         "       PEDIDO.DATA_EMISSAO, PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO, PEDIDO.CODIGO_CLIENTE,",
         "       PEDIDO.SEQUENCIAL_TABELA_PRECO, PEDIDO.SEQUENCIAL_CONDICAO_PAGAMENTO,",
         "       PEDIDO.CODIGO_REPRESENTANTE, PEDIDO.COMISSAO, PEDIDO.DATA_CHEGADA,",
         "       PEDIDO.SEQUENCIAL_COTA, PEDIDO.SEQUENCIAL_REDESPACHO, "
         "PEDIDO.DESCONTO_PROMOCIONAL,",
         "       PEDIDO.DESCONTO_CONCEDIDO, PEDIDO.DESCONTO_DUPLICATA, PEDIDO.DESCONTO_ESPECIAL,",
         "       PEDIDO.PEDIDO_CLIENTE, PEDIDO.PREFERENCIA_FATURAMENTO, PEDIDO.MERCADO,",
         "       PEDIDO.VALOR_FRETE, PEDIDO.CODIGO_NATUREZA_OPERACAO, "
         "PEDIDO.CODIGO_NATUREZA_REMESSA,",
         "       PEDIDO.USUARIO_DIGITACAO, PEDIDO.FORMA_PEDIDO, PEDIDO.ID_ESPECIE_COBRANCA,",
         "       PEDIDO.SITUACAO, PEDIDO.ORDEM_CARREGAMENTO, PEDIDO.SEQUENCIAL_REGIAO_VENDA,",
         "       PEDIDO.DATA_CANCELAMENTO, PEDIDO.DATA_ENTREGA, PEDIDO.TIPO_FRETE,",
         "       PEDIDO.SEQUENCIAL_LOCAL_ENTREGA, PEDIDO.ID_SECAO_COMERCIAL, "
         "PEDIDO.PEDIDO_PLATAFORMA,",
         "       PEDIDO.ID_EQUIPE_VENDA, PEDIDO.SITUACAO_SINTEGRA, PEDIDO.SEQUENCIAL_PORTO,",
         "       PEDIDO.CODIGO_CLIENTE_REMESSA, PEDIDO.ORIGEM, PEDIDO.CONDICAO_DESCONTO_VALOR,",
         "       PEDIDO.CONDICAO_DESCONTO_ACRESCER, PEDIDO.DATA_EMBARQUE, "
         "PEDIDO.NUMERO_RESERVADO_NOTA,",
         "       PEDIDO.SERIE_RESERVADO_NOTA, PEDIDO.NOTA_DEVOLUCAO, PEDIDO.OBS_CONT,",
         "       PEDIDO.QUANTIDADE_PREVISTA, NVL(PEDIDO.FECHADO, 0) FECHADO,",
         "       NVL(PEDIDO.DISTRIBUICAO_REDE, 0) DISTRIBUICAO_REDE, "
         "PEDIDO.CODIGO_MODALIDADE_FRETE,",
         "       PEDIDO.COBRAR_FRETE_VENDA, PEDIDO.REENTREGA, PEDIDO.SITUACAO_SEFAZ_REMESSA,",
         "       PEDIDO.REVALIDAR_PEDIDO, PEDIDO.SEQUENCIAL_ROMANEIO, "
         "PEDIDO.SEQUENCIAL_TRANSPORTADORA,",
         "       PEDIDO.SEQUENCIAL_MOTIVO_CANCELAMENTO, PEDIDO.VALOR, PEDIDO.DATA_APROVACAO,",
         "       PEDIDO.DATA_ALTERACAO, PEDIDO.USUARIO_CANCELAMENTO, PEDIDO.DATA_FATURAMENTO,",
         "       '0' PERCENTUAL_FATURAMENTO, '0' PERCENTUAL_RECEBIMENTO, PEDIDO.SEQUENCIAL_FATURA,",
         "       PEDIDO.IMPRESSO, PEDIDO.HORA_CHEGADA, PEDIDO.DATA_AGENDAMENTO,",
         "       PEDIDO.USUARIO_AGENDAMENTO, PEDIDO.MOTIVO_AGENDAMENTO, "
         "PEDIDO.SEQUENCIAL_PEDIDO_ORIGEM,",
         "       PEDIDO.MOTIVO_PENDENCIA, PEDIDO.USUARIO_APROVACAO, "
         "PEDIDO.SEQUENCIAL_PEDIDO_PRINCIPAL,",
         "       PEDIDO.DATA_VENCIMENTO, PEDIDO.USUARIO_CRIACAO, PEDIDO.QUANTIDADE_ITENS,",
         "       PEDIDO.ENTREGA_IMEDIATA, PEDIDO.VALOR_NEGOCIADO, "
         "PEDIDO.CODIGO_EMPRESA_TRANSFERENCIA,",
         "       PEDIDO.PERCENTUAL_FRETE, PEDIDO.USUARIO_ALTERACAO, PEDIDO.ID_CONTRATO, "
         "PEDIDO.EXPEDIDO,",
         "       PEDIDO.DESPESA_ADICIONAL, PEDIDO.VALOR_SEGURO, PEDIDO.USUARIO_INCLUSAO_ROMANEIO,",
         "       PEDIDO.DATA_INCLUSAO_ROMANEIO, PEDIDO.CODIGO_INDICE, PEDIDO.DATA_CRIACAO,",
         "       PEDIDO.CARTAO_SITUACAO, PEDIDO.SITUACAO_PRODUCAO, PEDIDO.CODIGO_EMPRESA_MOVIDO,",
         "       PEDIDO.SITUACAO_MOVIDO,",
         "       ENT_CLI.CODIGO_ENTIDADE CODIGO_ENTIDADE_CLIENTE, ENT_CLI.ID_ENTIDADE "
         "ID_ENTIDADE_CLIENTE,",
         "       NVL(CLI.CGC, ENT_CLI.CPF_CNPJ) CGC_CLIENTE, CLI.NOME_FANTAZIA,",
         "       CLI.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, CLI.SITUACAO SITUACAO_CLIENTE,",
         "       CLI.SEQUENCIAL_TABELA_PRECO TABELA_PRECO_CLIENTE, CLI.CNPJ_MATRIZ, CLI.UF, "
         "CLI.ENDERECO,",
         "       CLI.CEP, CLI.CIDADE, EST.CODIGO_REGIAO_UF,",
         "       TP.NUMERO_TABELA, TP.TIPO_PRECO, NVL(TP.VARIACAO_UNIDADE_VENDIDA, 0) "
         "VARIACAO_UNIDADE_VENDIDA,",
         "       TP.TIPO_QTDE_NEGOCIADA, TP.CODIGO_INDICE CODIGO_INDICE_TABELA, IND.CIFRA,",
         "       TP.DESCRICAO || CASE WHEN CFG.CODIGO_PAIS_EMPRESA = 5860 THEN ' - ' || "
         "IND.DESCRICAO END",
         "         DESCRICAO_TABELA_PRECO,",
         "       CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO DESCRICAO_CONDICAO_PAGAMENTO,",
         "       ENT_REP.CODIGO_ENTIDADE CODIGO_ENTIDADE_REPRESENTANTE, REP.NOME "
         "NOME_REPRESENTANTE,",
         "       REP.FANTASIA NOME_FANTASIA_REPRESENTANTE, ENT_REP.CPF_CNPJ CGC_REPRESENTANTE,",
         "       EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA, EC.TIPO TIPO_ESPECIE_COBRANCA,",
         "       CASE WHEN EC.VALIDA_MINIMO_PARCELAS = 1",
         "            THEN REPLACE(REPLACE(REPLACE(TO_CHAR(EC.VALOR_MINIMO_PARCELA, "
         "'FM999,999,999,990.00'),",
         "                                         ',', '#'), '.', ','), '#', '.')",
         "            ELSE 'Não há' END DESCR_VALOR_MIN_PARCELA,",
         "       CAT.DESCRICAO DESCRICAO_CATEGORIA,",
         "       PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO || ' - ' || CAT.DESCRICAO "
         "DESCRICAO_CATEGORIA_GRID,",
         "       CAT.TOLERANCIA, CAT.UTILIZA_COTA_ESTOQUE, CAT.BLOQUEIO_POR_LIMITE,",
         "       CAT.NECESSITA_APROVACAO CATG_NECESSITA_APROVACAO, CAT.GERAR_NOTA_REMESSA,",
         "       CASE WHEN CFG.CALCULO_FATURAMENTO = 'METODO_M' THEN "
         "NVL(CAT.INFORMAR_QTDE_AUX_MOV_ESTOQUE, 0)",
         "            ELSE 0 END INFORMAR_QTDE_AUX_MOV_ESTOQUE,",
         "       REG.NOME REGIAO_VENDA, REG.SEQUENCIAL_SETOR_VENDA,",
         "       EQ.CODIGO_EQUIPE_VENDA, EQ.DESCRICAO DESCRICAO_EQUIPE_VENDA,",
         "       ROM.NUMERO_LACRE, NVL(ROM.EXPEDIDO, 0) ROM_EXPEDIDO,",
         "       CR.RAZAO_SOCIAL NOME_CLIENTE_REMESSA,",
         "       CASE WHEN NE.SEQUENCIAL_NOTA_ENTRADA IS NOT NULL",
         "            THEN 'Nota: ' || NE.NOTA_ENTRADA || ' Série: ' || NE.SERIE END "
         "DESC_ENTRADA_DEV,",
         "       NVL(FUNC.PERMITE_LIBERAR_PRECO_VENDA, 0) PERMITE_LIBERAR_PRECO_VENDA,",
         "       PAR.BLOQUEIA_FORMA_EXPEDICAO, PAR.MODELO_IMPRESSAO_PEDIDO,",
         "       NVL(PAR.CORTE_AUTOMATICO_PEDIDO, 0) CORTE_AUTOMATICO_PEDIDO,",
         // The client's name as the company shows it
         // (VELTA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE), from the rows
         // joined here.
         "       SUBSTR(DECODE(NVL(PAR.TIPO_NOME_CLIENTE, 'F'), 'R', CLI.RAZAO_SOCIAL,",
         "                     NVL(CLI.NOME_FANTAZIA, CLI.RAZAO_SOCIAL)), 1, 60) NOME_CLIENTE,",
         "       DECODE(CLI.TIPO_PESSOA, 'F', 'Física', 'Jurídica') TIPO_PESSOA,",
         "       NS.NOTA_SAIDA NUMERO_NOTA_FISCAL, NS.ESPECIE ESPECIE_NOTA, NS.SERIE SERIE_NOTA,",
         "       CASE WHEN NS.SEQUENCIAL_NOTA_SAIDA IS NULL THEN NULL",
         "            ELSE DECODE(NS.SITUACAO, 'G', 'Gerada', 'I', 'Autorizada', 'C', 'Cancelada',",
         "                        'R', 'Denegada', 'Divergente') END SITUACAO_NF,",
         "       NVL(NS.MODELO, CAT.CODIGO_MODELO_FISCAL) MODELO_NF,",
         "       (SELECT COUNT(1) FROM VELTA_MAT.NOTA_SAIDA N",
         "         WHERE N.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO) NOTA_SAIDA,",
         "       NVL((SELECT MAX(ECR.PEDIDO_MINIMO) FROM VELTA_FIN.ESPECIE_COBRANCA_REPRES ECR",
         "             WHERE ECR.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE",
         "               AND ECR.ID_ESPECIE_COBRANCA = PEDIDO.ID_ESPECIE_COBRANCA), 0) "
         "PEDIDO_MINIMO,",
         "       (SELECT COUNT(1) FROM VELTA_FIN.ESPECIE_COBRANCA_CLIENTE ECC",
         "         WHERE ECC.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE) ESPCOB_CLIENTE,",
         "       CASE WHEN PEDIDO.PEDIDO_PLATAFORMA = 1 AND EXISTS (SELECT 1",
         "                 FROM VELTA_VEN.ITEM_DISTRIBUICAO_PEDIDO IDP",
         "                WHERE IDP.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO) THEN 1 ELSE 0 "
         "END",
         "         V_PEDIDO_PLATAFORMA,",
         "       CASE WHEN NVL(TP.VARIACAO_UNIDADE_VENDIDA, 0) = 1 AND TP.TIPO_QTDE_NEGOCIADA = "
         "'P'",
         "            THEN 1 ELSE 0 END PEDIDO_MIX,",
         "       CASE WHEN EXISTS (SELECT 1 FROM VELTA_VEN.BOLETIM_PEDIDO_REFATURADO BPR",
         "                          WHERE BPR.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO)",
         "            THEN 1 ELSE 0 END PEDIDO_REFATURADO,",
         "       CASE WHEN :SOMENTE_AGUARDANDO_LIBERACAO = 1 AND "
         "NVL(FUNC.PERMITE_LIBERAR_PRECO_VENDA, 0) <> 0",
         "            THEN "
         "VELTA_VEN.PKG_ITEM_PEDIDO.AGUARDANDO_LIBERACAO_PRECO(PEDIDO.SEQUENCIAL_PEDIDO,",
         "                 PEDIDO.SEQUENCIAL_TABELA_PRECO, PEDIDO.CODIGO_EMPRESA, "
         "PEDIDO.CODIGO_CLIENTE,",
         "                 PEDIDO.SEQUENCIAL_CONDICAO_PAGAMENTO, PEDIDO.DATA_EMISSAO,",
         "                 PEDIDO.SEQUENCIAL_REGIAO_VENDA, PEDIDO.CODIGO_REPRESENTANTE,",
         "                 PEDIDO.ID_ESPECIE_COBRANCA, PEDIDO.ID_SECAO_COMERCIAL, "
         "PEDIDO.QUANTIDADE_PREVISTA)",
         "            ELSE 0 END QTDE_AGUARDANDO_LIBERACAO,",
         "       NVL(PEDIDO.DESCONTO_PROMOCIONAL, 0) + NVL(PEDIDO.DESCONTO_CONCEDIDO, 0) +",
         "       NVL(PEDIDO.DESCONTO_DUPLICATA, 0) + NVL(PEDIDO.DESCONTO_ESPECIAL, 0) "
         "TOTAL_DESCONTOS,",
         "       DECODE(PEDIDO.SITUACAO_SINTEGRA, 'N', 'Não foi possível consultar...', 'H', "
         "'HABILITADO',",
         "              'B', 'NÃO HABILITADO - VENDA BLOQUEADA!', 'F', 'HABILITADO PELO USUÁRIO')",
         "         DESCRICAO_SITUACAO_SINTEGRA,",
         "       DECODE(PEDIDO.SITUACAO_SEFAZ_REMESSA, 'N', 'Não foi possível consultar...', 'H', "
         "'HABILITADO',",
         "              'B', 'NÃO HABILITADO - VENDA BLOQUEADA!', 'F', 'HABILITADO PELO USUÁRIO')",
         "         DESCR_SITUACAO_SEFAZ_REMESSA,",
         "       DECODE(PEDIDO.CARTAO_SITUACAO, 'P', 'Aguardando Aprovação Financeira', 'A', "
         "'Financeiro Aprovado',",
         "              'R', 'Financeiro Reprovado', 'C', 'Aprovação Cancelado') "
         "DESCRICAO_CARTAO_SITUACAO,",
         "       DECODE(PEDIDO.SITUACAO_PRODUCAO, 'PL', 'Planejamento', 'PR', 'Produzindo', 'FI', "
         "'Finalizado',",
         "              'Estoque') DESCRICAO_SITUACAO_PRODUCAO,",
         "       TO_CHAR(NVL(PEDIDO.DATA_CRIACAO, PEDIDO.DATA_EMISSAO), 'DD/MM/YYYY HH24:mi:ss') "
         "DATA_CRIACAO_TRATADA,",
         "       TO_CHAR(NVL(PEDIDO.DATA_CRIACAO, PEDIDO.DATA_EMISSAO), 'DD/MM/YYYY HH24:mi:ss') "
         "CRIACAO,",
         "       1 QTD_PEDIDOS, 0 SELECIONA", "  FROM VELTA_VEN.PEDIDO PEDIDO",
         "  JOIN VELTA_FIN.REPRESENTANTE REP ON REP.CODIGO_REPRESENTANTE = "
         "PEDIDO.CODIGO_REPRESENTANTE",
         "  JOIN VELTA_FIN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE",
         "  JOIN VELTA_VEN.CATEGORIA_PEDIDO CAT",
         "    ON CAT.SEQUENCIAL_CATEGORIA_PEDIDO = PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO",
         "  JOIN VELTA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = PEDIDO.CODIGO_EMPRESA",
         "  JOIN VELTA_VEN.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = PEDIDO.CODIGO_EMPRESA",
         "  JOIN VELTA_RH.FUNCIONARIO FUNC ON FUNC.USERNAME = USER",
         "  CROSS JOIN VELTA.CONFIG_VELTA CFG",
         "  LEFT JOIN VELTA_VEN.ENTIDADE ENT_CLI ON ENT_CLI.ID_ENTIDADE = CLI.ID_ENTIDADE",
         "  LEFT JOIN VELTA_VEN.ENTIDADE ENT_REP ON ENT_REP.ID_ENTIDADE = REP.ID_ENTIDADE",
         "  LEFT JOIN VELTA_VEN.TABELA_PRECO TP ON TP.SEQUENCIAL_TABELA_PRECO = "
         "PEDIDO.SEQUENCIAL_TABELA_PRECO",
         "  LEFT JOIN VELTA_FIN.INDICE IND ON IND.CODIGO_INDICE = TP.CODIGO_INDICE",
         "  LEFT JOIN VELTA_FIN.CONDICAO_PAGAMENTO CP",
         "    ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = PEDIDO.SEQUENCIAL_CONDICAO_PAGAMENTO",
         "  LEFT JOIN VELTA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = "
         "PEDIDO.ID_ESPECIE_COBRANCA",
         "  LEFT JOIN VELTA_FIN.REGIAO_VENDA REG ON REG.ID_REGIAO_VENDA = "
         "PEDIDO.SEQUENCIAL_REGIAO_VENDA",
         "  LEFT JOIN VELTA_VEN.EQUIPE_VENDA EQ ON EQ.ID_EQUIPE_VENDA = PEDIDO.ID_EQUIPE_VENDA",
         "  LEFT JOIN VELTA_VEN.ROMANEIO ROM ON ROM.SEQUENCIAL_ROMANEIO = "
         "PEDIDO.SEQUENCIAL_ROMANEIO",
         "  LEFT JOIN VELTA_FIN.CLIENTE CR ON CR.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE_REMESSA",
         "  LEFT JOIN VELTA_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = "
         "PEDIDO.NOTA_DEVOLUCAO",
         "  LEFT JOIN VELTA_MAT.ESTADO EST ON EST.UF = CLI.UF",
         "  LEFT JOIN VELTA_MAT.NOTA_SAIDA NS",
         "    ON NS.SEQUENCIAL_NOTA_SAIDA = (SELECT MAX(N2.SEQUENCIAL_NOTA_SAIDA) FROM "
         "VELTA_MAT.NOTA_SAIDA N2",
         "                                    WHERE N2.SEQUENCIAL_PEDIDO = "
         "PEDIDO.SEQUENCIAL_PEDIDO)",
         " WHERE PEDIDO.CODIGO_EMPRESA = :CODIGO_EMPRESA", "   AND PEDIDO.SEQUENCIAL_PEDIDO > 0",
         "   AND (:CONSULTA = 1 OR NOT EXISTS (SELECT 1 FROM VELTA_VEN.CONTAINER CO",
         "                                      WHERE CO.SEQUENCIAL_PEDIDO = "
         "PEDIDO.SEQUENCIAL_PEDIDO))"})
        sql.Add(std::string(linha));
    // The sets are split on ID_EQUIPE_VENDA, and the permission rules differ with it. An order
    // without a team is judged by the user's employee flags, sales regions and link to the
    // representative; an order with a team is judged by the user's membership row. Both rest on
    // USER, the user of the database session, so the result follows the login and no parameter
    // carries it. The inner join on FUNC above applies to both sets: a login without an employee
    // row gets no orders, even as a member of a team.
    if (!equipe) {
        // Two rules must both hold. The first is about regions: VISUALIZAR_PEDIDOS = 1 opens them
        // all, while 0 or null demands a REGIAO_USUARIO row for the order's region. The second is
        // about ownership: VISUALIZA_PEDIDOS_USUARIO at 0 or null sets no limit, otherwise the
        // user must have typed the order or share the entity of its representative. For example,
        // with flags 0 and 1, an order of the user's region typed by a colleague appears only if
        // the user's ID_ENTIDADE is the representative's; a null on either side does not match.
        for (std::string_view linha :
             {"   AND PEDIDO.ID_EQUIPE_VENDA IS NULL", "   AND (FUNC.VISUALIZAR_PEDIDOS = 1",
              "        OR EXISTS (SELECT 1 FROM VELTA_FIN.REGIAO_USUARIO RU",
              "                    WHERE RU.ID_REGIAO_VENDA = PEDIDO.SEQUENCIAL_REGIAO_VENDA",
              "                      AND RU.USERNAME = USER))",
              "   AND (NVL(FUNC.VISUALIZA_PEDIDOS_USUARIO, 0) = 0 OR PEDIDO.USUARIO_DIGITACAO = "
              "USER",
              "        OR FUNC.ID_ENTIDADE = REP.ID_ENTIDADE)"})
            sql.Add(std::string(linha));
    } else {
        // The membership row must belong to the order's team and to the user. With
        // VISUALIZA_PEDIDO_EQUIPE at 1 the user sees the orders of the whole team; at 0 or null,
        // just those typed by the same user. EXISTS is used instead of a join, so several
        // membership rows for one team could not repeat the order and inflate the totals. An order
        // with a null ID_EQUIPE_VENDA fails the equality, which keeps this set apart from the one
        // without a team.
        for (std::string_view linha :
             {"   AND EXISTS (SELECT 1 FROM VELTA_VEN.EQUIPE_VENDA_USUARIO EVU",
              "                WHERE EVU.ID_EQUIPE_VENDA = PEDIDO.ID_EQUIPE_VENDA",
              "                  AND EVU.USERNAME = USER",
              "                  AND (NVL(EVU.VISUALIZA_PEDIDO_EQUIPE, 0) = 1",
              "                       OR PEDIDO.USUARIO_DIGITACAO = USER))"})
            sql.Add(std::string(linha));
    }
    // As they stand the three markers are SQL comments and restrict nothing. Text put in their
    // place follows a finished condition, so it has to bring its own AND. The same markers stand
    // in the item aggregate of MontaDatasets, where the order table has the same alias, PEDIDO. A
    // condition on PEDIDO columns thus fits both sets and the aggregate, whereas one on CLI or ROM
    // would compile only here. Filtering at this depth cuts the orders before the joins above and
    // the item sums are worked out, unlike the markers at the outermost level.
    sql.Add("   /*FILTRO_DATA*/ /*FILTRO_PEDIDO*/ /*FILTRO_ROMANEIO*/");
}

}  // namespace

// Only builds SQL text and settings; no dataset is opened here, so it must run before the first
// one is. MainTable is nested because a SELECT cannot use its own column aliases in its other
// expressions or its WHERE. U unites the two sets of orders, X fixes their columns, Y adds the
// item sums, and W adds the situations worked out from those sums. The outermost level can then
// filter on any of them by name. A new derived column belongs one level above the columns it uses,
// and a new filter above the column it tests.
void TF_DigitacaoPedido::MontaDatasets() {
    // The seven queries share one database name, so they work against the same connection and see
    // the same data. A dataset added to this form has to be put in this list too. The update
    // objects are not in it; they only hold statements.
    for (db::Query* q : {&MainTable, &Q_ItemPedido, &Q_Empresa, &Q_Parametros, &Q_VerificaPermissao,
                         &Q_Funcionario, &Q_Observacoes})
        q->SetDatabaseName("Data_Base");

    // The order rows: the two sets of orders the user may see, their item
    // aggregates, the situations, then the filters on the derived columns.
    db::SqlStrings& sql = MainTable.SQL();
    // The text is built by appending, so a second call of this method without the clear would put
    // a whole second SELECT behind the first.
    sql.Clear();
    // The window sums run after the outer WHERE, so the grand totals cover exactly the filtered
    // rows and repeat on each of them. In SITUACAO_PED the first matching WHEN wins, and the order
    // matters. An approved order with no items has QUANTIA_ITENS = COUNT_EXPEDIDO = 0 and would
    // pass as 'Expedido' if 'Incompleto' were not tested first. For a closed, approved order of 4
    // items that reaches its minimum, with SITUACAO_SINTEGRA 'H', 4 shipped items give 'Expedido',
    // 3 with shipped quantities give 'Em Expedição', and none with zero quantities gives
    // 'Aprovado'.
    for (std::string_view linha :
         {"SELECT /*PRG# 0263*/ W.*,", "       SUM(W.VALOR_TOTAL) OVER () VALOR_TOTAL_GERAL,",
          "       SUM(W.PESO) OVER () TOTAL_PESO,", "       COUNT(1) OVER () TOTAL_PEDIDO",
          "  FROM (SELECT Y.*,",
          "               CASE WHEN Y.FECHADO = 1 AND Y.SITUACAO = 'E' AND Y.QUANTIA_ITENS > 0",
          "                     AND (Y.PEDIDO_MIX = 0 OR (Y.PEDIDO_MIX = 1 AND Y.FECHADO = 1))",
          "                     AND (Y.VALOR_TOTAL >= Y.PEDIDO_MINIMO OR Y.CORTE_AUTOMATICO_PEDIDO "
          "= 1)",
          "                    THEN 'Pendente'",
          "                    WHEN Y.SITUACAO NOT IN ('C', 'F', 'R')",
          "                     AND (Y.FECHADO = 0 OR Y.QUANTIA_ITENS = 0",
          "                          OR (Y.ESPCOB_CLIENTE <> 1 AND Y.VALOR_TOTAL < Y.PEDIDO_MINIMO",
          "                              AND Y.CORTE_AUTOMATICO_PEDIDO = 0)",
          "                          OR Y.SITUACAO_SINTEGRA = 'N')",
          "                    THEN 'Incompleto'",
          "                    WHEN Y.SITUACAO = 'A' AND Y.QUANTIA_ITENS = Y.COUNT_EXPEDIDO THEN "
          "'Expedido'",
          "                    WHEN Y.SITUACAO = 'A' AND (Y.QUANTIDADE_EXPEDIDO <> 0 OR "
          "Y.QUANTIDADE_PESO <> 0)",
          "                    THEN 'Em Expedição'",
          "                    WHEN Y.SITUACAO = 'A' THEN 'Aprovado'",
          "                    WHEN Y.SITUACAO = 'C' THEN 'Cancelado'",
          "                    WHEN Y.SITUACAO = 'F' THEN 'Faturado'",
          "                    WHEN Y.SITUACAO = 'R' THEN 'Reprovado'",
          "               END SITUACAO_PED,", "               CASE WHEN Y.SITUACAO = 'C' THEN 'CA'",
          "                    WHEN Y.QUANTIA_ITENS > 0 AND Y.VALOR_TOTAL >= Y.PEDIDO_MINIMO THEN "
          "'C'",
          "                    ELSE 'E' END SITUACAO_PEDIDO,",
          "               CASE WHEN Y.SITUACAO = 'C' THEN 'CANCELADO'",
          "                    WHEN Y.NOTA_SAIDA > 0 OR Y.V_PEDIDO_PLATAFORMA = 1",
          "                      OR (Y.DESCONTO_ESPECIAL = 100 AND Y.SITUACAO = 'F') THEN "
          "'FATURADO'",
          "                    WHEN Y.SEQUENCIAL_ROMANEIO IS NULL THEN 'ABERTO'",
          "                    ELSE 'EXPEDIDO' END CONDICAO_PEDIDO,",
          "               Y.VALOR_TOTAL VALOR_TOTAL_GRID", "          FROM (SELECT X.*,",
          "                       NVL(IT.VALOR_TOTAL, 0) VALOR_TOTAL,",
          "                       NVL(IT.QUANTIA_ITENS, 0) QUANTIA_ITENS,",
          "                       NVL(IT.COUNT_EXPEDIDO, 0) COUNT_EXPEDIDO,",
          "                       NVL(IT.QUANTIDADE_PESO, 0) QUANTIDADE_PESO,",
          "                       NVL(IT.QUANTIDADE_EXPEDIDO, 0) QUANTIDADE_EXPEDIDO,",
          "                       NVL(IT.MODO_EMBARQUE, 0) MODO_EMBARQUE,",
          "                       NVL(IT.PESO, 0) PESO,",
          "                       NVL(X.QUANTIDADE_PREVISTA, 0) - NVL(IT.FATOR_MIX, 0) "
          "RESTANTE_MIX_PRODUTO",
          // The two sets are read once, each column computed once per row
          // (the ROWNUM bound keeps the engine from merging them into the
          // levels above, which would repeat their sub-queries per use).
          "                  FROM (SELECT U.* FROM ("})
        sql.Add(std::string(linha));
    // Orders without a team. In both sets the representative, client, category, company, sales
    // parameters and employee are inner joins, so an order lacking one of them is not listed; the
    // price table, payment condition, region, load and the other left joins may be absent and
    // leave nulls. CONFIG_VELTA is cross joined with no condition and must hold exactly one row:
    // none would empty the list, two would show each order twice. Orders tied to a container are
    // left out unless :CONSULTA is 1.
    Conjunto(sql, false);
    // ALL is enough because the sets cannot overlap: the first demands a null ID_EQUIPE_VENDA, the
    // second an ID_EQUIPE_VENDA equal to that of a membership row. A plain UNION would sort and
    // compare these very wide rows to remove duplicates that cannot occur. If either condition is
    // loosened, an order could come twice and be counted twice in the totals.
    sql.Add("                        UNION ALL");
    // Orders with a team. UNION ALL matches columns by position, so both halves need the same
    // columns in the same order; building them with one function guarantees that, and a column
    // added there reaches both. The parameters appear in both halves as well. With
    // :SOMENTE_AGUARDANDO_LIBERACAO at 1, the package call that counts waiting items runs only for
    // users allowed to release prices. For others the count is 0, so the filter on Y leaves them
    // no rows. At 0 the costly call is skipped for everybody.
    Conjunto(sql, true);
    // One row per order comes out of the aggregate, and the left join with NVL keeps orders
    // without items at zero. For PESO, 10 units of mean weight 2.5 count as 25 until shipped; once
    // shipped with a weight of 26.3, that weight counts. For FATOR_MIX, 30 sold by weight at mean
    // 2.5 are 12 units, and a table factor of 6 makes them 2. NULLIF turns a zero weight into a
    // null, which NVL counts as 0, so nothing divides by zero. MIN picks a single price item,
    // since several would multiply the sums.
    for (std::string_view linha :
         {"                       ) U WHERE ROWNUM <= 2147483647) X",
          "                  LEFT JOIN (SELECT IT.SEQUENCIAL_PEDIDO,",
          "                                    "
          "SUM(VELTA_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL(IT.EXPEDIDO,",
          "                                        IT.TIPO_UNIDADE_MEDIDA, IT.QUANTIDADE_PESO, "
          "IT.VALOR_UNITARIO,",
          "                                        IT.QUANTIDADE_EXPEDIDO, IT.QUANTIDADE, "
          "IT.PESO_MEDIO_ESTOQUE,",
          "                                        PR.CODIGO_UNIDADE_PESO, "
          "PR.CODIGO_UNIDADE_MEDIDA, PR.PESO_LIQUIDO,",
          "                                        CFG.CODIGO_PAIS_EMPRESA, TPI.CODIGO_INDICE,",
          "                                        CFG.MOEDA_ESTRANGEIRA1, 2)) VALOR_TOTAL,",
          "                                    COUNT(1) QUANTIA_ITENS,",
          "                                    SUM(CASE WHEN IT.EXPEDIDO = 1 THEN 1 ELSE 0 END) "
          "COUNT_EXPEDIDO,",
          "                                    SUM(NVL(IT.QUANTIDADE_PESO, 0)) QUANTIDADE_PESO,",
          "                                    SUM(NVL(IT.QUANTIDADE_EXPEDIDO, 0)) "
          "QUANTIDADE_EXPEDIDO,",
          "                                    SUM(CASE WHEN IT.MODO_EMBARQUE = 'B' THEN 1 ELSE 0 "
          "END) MODO_EMBARQUE,",
          "                                    SUM(CASE WHEN IT.EXPEDIDO = 1 AND "
          "IT.QUANTIDADE_PESO > 0",
          "                                             THEN IT.QUANTIDADE_PESO",
          "                                             WHEN IT.TIPO_UNIDADE_MEDIDA = 'U'",
          "                                             THEN NVL(IT.QUANTIDADE, 0) *",
          "                                                  NVL(IT.PESO_MEDIO_ESTOQUE, "
          "NVL(PR.PESO_LIQUIDO, 0))",
          "                                             ELSE NVL(IT.QUANTIDADE, 0) END) PESO,",
          // The sold units of each item in the order's price table
          // (VELTA_VEN.PKG_ITEM_PRECO.CALCULA_FATOR: the quantity over the
          // table item's factor, the quantity itself without a factor),
          // read by index from the table's first item of the product.
          "                                    SUM(NVL(CASE WHEN IT.EXPEDIDO = 1",
          "                                             THEN NVL(NULLIF(IT.QUANTIDADE_EXPEDIDO, "
          "0), IT.QUANTIDADE)",
          "                                             WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN "
          "IT.QUANTIDADE",
          "                                             ELSE IT.QUANTIDADE /",
          "                                                  "
          "NULLIF(NVL(NULLIF(IT.PESO_MEDIO_ESTOQUE, 0),",
          "                                                             PR.PESO_LIQUIDO), 0) END, "
          "0) /",
          "                                        CASE WHEN NVL(FI.FATOR, 0) > 0 THEN FI.FATOR "
          "ELSE 1 END)",
          "                                      FATOR_MIX",
          "                               FROM VELTA_VEN.PEDIDO PEDIDO",
          "                              CROSS JOIN VELTA_VEN.ITEM_PEDIDO IT",
          "                               LEFT JOIN VELTA_VEN.PRODUTO PR",
          "                                 ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO",
          "                               LEFT JOIN VELTA_VEN.ITEM_PRECO FI",
          "                                 ON FI.SEQUENCIAL_ITEM_PRECO =",
          "                                    (SELECT MIN(F2.SEQUENCIAL_ITEM_PRECO)",
          "                                       FROM VELTA_VEN.ITEM_PRECO F2",
          "                                      WHERE F2.SEQUENCIAL_TABELA_PRECO =",
          "                                            PEDIDO.SEQUENCIAL_TABELA_PRECO",
          "                                        AND F2.SEQUENCIAL_PRODUTO = "
          "IT.SEQUENCIAL_PRODUTO)",
          "                               LEFT JOIN VELTA_VEN.TABELA_PRECO TPI",
          "                                 ON TPI.SEQUENCIAL_TABELA_PRECO = "
          "PEDIDO.SEQUENCIAL_TABELA_PRECO",
          "                              CROSS JOIN VELTA.CONFIG_VELTA CFG",
          "                              WHERE PEDIDO.CODIGO_EMPRESA = :CODIGO_EMPRESA",
          "                                AND PEDIDO.SEQUENCIAL_PEDIDO > 0",
          "                                AND IT.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO",
          "                                AND IT.SEQUENCIAL_ITEM_PEDIDO > 0",
          "                                /*FILTRO_DATA*/ /*FILTRO_PEDIDO*/ /*FILTRO_ROMANEIO*/",
          "                              GROUP BY IT.SEQUENCIAL_PEDIDO) IT",
          "                    ON IT.SEQUENCIAL_PEDIDO = X.SEQUENCIAL_PEDIDO) Y",
          "         WHERE (:SOMENTE_AGUARDANDO_LIBERACAO = 0",
          "                OR (:SOMENTE_AGUARDANDO_LIBERACAO = 1 AND Y.QTDE_AGUARDANDO_LIBERACAO > "
          "0))",
          "       ) W", " WHERE 1 = 1 /*FILTRO*/ /*FILTRO_SITUACAO*/ /*FILTRO_PRODUCAO_ENCOMENDA*/",
          " ORDER BY W.NUMERO_PEDIDO DESC"})
        sql.Add(std::string(linha));

    // Insert, update and delete of the header row.
    Linhas(
        UPD_MainTable.InsertSQL(),
        {"INSERT /*PRG# 0263*/ INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, "
         "CODIGO_EMPRESA,",
         "  DATA_EMISSAO, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO,",
         "  SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_REPRESENTANTE, DATA_CHEGADA, "
         "DESCONTO_PROMOCIONAL,",
         "  DESCONTO_CONCEDIDO, DESCONTO_DUPLICATA, DESCONTO_ESPECIAL, PEDIDO_CLIENTE, MERCADO,",
         "  VALOR_FRETE, USUARIO_DIGITACAO, FORMA_PEDIDO, ID_ESPECIE_COBRANCA, SITUACAO,",
         "  ORDEM_CARREGAMENTO, SEQUENCIAL_REGIAO_VENDA, DATA_CANCELAMENTO, DATA_ENTREGA, "
         "TIPO_FRETE,",
         "  SEQUENCIAL_LOCAL_ENTREGA, ID_SECAO_COMERCIAL, PEDIDO_PLATAFORMA, ID_EQUIPE_VENDA,",
         "  SITUACAO_SINTEGRA, SEQUENCIAL_PORTO, CODIGO_CLIENTE_REMESSA, ORIGEM,",
         "  CONDICAO_DESCONTO_VALOR, CONDICAO_DESCONTO_ACRESCER, DATA_EMBARQUE, "
         "NUMERO_RESERVADO_NOTA,",
         "  SERIE_RESERVADO_NOTA, NOTA_DEVOLUCAO, OBS_CONT, QUANTIDADE_PREVISTA, FECHADO,",
         "  DISTRIBUICAO_REDE, CODIGO_MODALIDADE_FRETE, COBRAR_FRETE_VENDA, REENTREGA,",
         "  SITUACAO_SEFAZ_REMESSA)",
         "VALUES (:SEQUENCIAL_PEDIDO, :NUMERO_PEDIDO, :CODIGO_EMPRESA, :DATA_EMISSAO,",
         "  :SEQUENCIAL_CATEGORIA_PEDIDO, :CODIGO_CLIENTE, :SEQUENCIAL_TABELA_PRECO,",
         "  :SEQUENCIAL_CONDICAO_PAGAMENTO, :CODIGO_REPRESENTANTE, :DATA_CHEGADA,",
         "  NVL(:DESCONTO_PROMOCIONAL, 0), NVL(:DESCONTO_CONCEDIDO, 0), NVL(:DESCONTO_DUPLICATA, "
         "0),",
         "  NVL(:DESCONTO_ESPECIAL, 0), NVL(:PEDIDO_CLIENTE, 'S/N'), :MERCADO, NVL(:VALOR_FRETE, "
         "0),",
         "  :USUARIO_DIGITACAO, :FORMA_PEDIDO, :ID_ESPECIE_COBRANCA, :SITUACAO, "
         ":ORDEM_CARREGAMENTO,",
         "  :SEQUENCIAL_REGIAO_VENDA, :DATA_CANCELAMENTO, :DATA_ENTREGA, :TIPO_FRETE,",
         "  :SEQUENCIAL_LOCAL_ENTREGA, :ID_SECAO_COMERCIAL, :PEDIDO_PLATAFORMA, :ID_EQUIPE_VENDA,",
         "  :SITUACAO_SINTEGRA, :SEQUENCIAL_PORTO, :CODIGO_CLIENTE_REMESSA, :ORIGEM,",
         "  :CONDICAO_DESCONTO_VALOR, :CONDICAO_DESCONTO_ACRESCER, :DATA_EMBARQUE,",
         "  :NUMERO_RESERVADO_NOTA, :SERIE_RESERVADO_NOTA, :NOTA_DEVOLUCAO, :OBS_CONT,",
         "  :QUANTIDADE_PREVISTA, NVL(:FECHADO, 0), NVL(:DISTRIBUICAO_REDE, 0),",
         "  :CODIGO_MODALIDADE_FRETE, NVL(:COBRAR_FRETE_VENDA, 0), NVL(:REENTREGA, 0),",
         "  :SITUACAO_SEFAZ_REMESSA)"});
    // Compared with the insert, the update leaves out SEQUENCIAL_PEDIDO, NUMERO_PEDIDO,
    // CODIGO_EMPRESA, SITUACAO, ORIGEM and FECHADO: changing them in the dataset does not store
    // them through this statement. In the other direction, commission, quota, redispatch, billing
    // preference and the two operation natures are written here and not by the insert. The
    // observations have their own statement below. The NVL calls replace a cleared field with its
    // default, for example 'S/N' for PEDIDO_CLIENTE and 'I' for MERCADO. :OLD_SEQUENCIAL_PEDIDO
    // carries the key as it was read, so the stored row is found even after the field was edited.
    Linhas(
        UPD_MainTable.ModifySQL(),
        {"UPDATE /*PRG# 0263*/ VELTA_VEN.PEDIDO SET",
         "  DATA_EMISSAO = :DATA_EMISSAO, SEQUENCIAL_CATEGORIA_PEDIDO = "
         ":SEQUENCIAL_CATEGORIA_PEDIDO,",
         "  CODIGO_CLIENTE = :CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO,",
         "  SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO,",
         "  CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE, COMISSAO = NVL(:COMISSAO, 0),",
         "  DATA_CHEGADA = :DATA_CHEGADA, SEQUENCIAL_COTA = :SEQUENCIAL_COTA,",
         "  SEQUENCIAL_REDESPACHO = :SEQUENCIAL_REDESPACHO,",
         "  DESCONTO_PROMOCIONAL = NVL(:DESCONTO_PROMOCIONAL, 0),",
         "  DESCONTO_CONCEDIDO = NVL(:DESCONTO_CONCEDIDO, 0),",
         "  DESCONTO_DUPLICATA = NVL(:DESCONTO_DUPLICATA, 0),",
         "  DESCONTO_ESPECIAL = NVL(:DESCONTO_ESPECIAL, 0),",
         "  PEDIDO_CLIENTE = NVL(:PEDIDO_CLIENTE, 'S/N'), PREFERENCIA_FATURAMENTO = "
         ":PREFERENCIA_FATURAMENTO,",
         "  MERCADO = NVL(:MERCADO, 'I'), VALOR_FRETE = :VALOR_FRETE,",
         "  CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO,",
         "  CODIGO_NATUREZA_REMESSA = :CODIGO_NATUREZA_REMESSA, USUARIO_DIGITACAO = "
         ":USUARIO_DIGITACAO,",
         "  FORMA_PEDIDO = :FORMA_PEDIDO, ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA,",
         "  ORDEM_CARREGAMENTO = :ORDEM_CARREGAMENTO, SEQUENCIAL_REGIAO_VENDA = "
         ":SEQUENCIAL_REGIAO_VENDA,",
         "  DATA_CANCELAMENTO = :DATA_CANCELAMENTO, DATA_ENTREGA = :DATA_ENTREGA, TIPO_FRETE = "
         ":TIPO_FRETE,",
         "  SEQUENCIAL_LOCAL_ENTREGA = :SEQUENCIAL_LOCAL_ENTREGA, ID_SECAO_COMERCIAL = "
         ":ID_SECAO_COMERCIAL,",
         "  PEDIDO_PLATAFORMA = NVL(:PEDIDO_PLATAFORMA, 0), ID_EQUIPE_VENDA = :ID_EQUIPE_VENDA,",
         "  SITUACAO_SINTEGRA = :SITUACAO_SINTEGRA, SEQUENCIAL_PORTO = :SEQUENCIAL_PORTO,",
         "  CODIGO_CLIENTE_REMESSA = :CODIGO_CLIENTE_REMESSA,",
         "  CONDICAO_DESCONTO_VALOR = :CONDICAO_DESCONTO_VALOR,",
         "  CONDICAO_DESCONTO_ACRESCER = :CONDICAO_DESCONTO_ACRESCER, DATA_EMBARQUE = "
         ":DATA_EMBARQUE,",
         "  NUMERO_RESERVADO_NOTA = :NUMERO_RESERVADO_NOTA, SERIE_RESERVADO_NOTA = "
         ":SERIE_RESERVADO_NOTA,",
         "  NOTA_DEVOLUCAO = :NOTA_DEVOLUCAO, OBS_CONT = :OBS_CONT,",
         "  QUANTIDADE_PREVISTA = :QUANTIDADE_PREVISTA, DISTRIBUICAO_REDE = "
         "NVL(:DISTRIBUICAO_REDE, 0),",
         "  CODIGO_MODALIDADE_FRETE = :CODIGO_MODALIDADE_FRETE,",
         "  COBRAR_FRETE_VENDA = NVL(:COBRAR_FRETE_VENDA, 0), REENTREGA = NVL(:REENTREGA, 0),",
         "  SITUACAO_SEFAZ_REMESSA = :SITUACAO_SEFAZ_REMESSA",
         " WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO"});
    // Removes the header row by the key it was read with. The statement names no other table, so
    // the order's items and other dependent rows are not deleted by it; whoever deletes an order
    // has to reckon with them.
    Linhas(UPD_MainTable.DeleteSQL(), {"DELETE /*PRG# 0263*/ FROM VELTA_VEN.PEDIDO WHERE "
                                       "SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO"});

    // The items of the listed orders (key 2 of the key list).
    Linhas(
        Q_ItemPedido.SQL(),
        {"SELECT /*PRG# 0263*/ IT.SEQUENCIAL_ITEM_PEDIDO, IT.SEQUENCIAL_PEDIDO, "
         "IT.SEQUENCIAL_PRODUTO,",
         "       PR.CODIGO_PRODUTO, PR.NOME, IT.FAIXA_LIMITE,",
         "       DECODE(IT.TIPO_UNIDADE_MEDIDA, 'U', 'Und', 'Peso') TIPO_UNIDADE, "
         "IT.TIPO_UNIDADE_MEDIDA,",
         "       IT.EXPEDIDO, ROUND(IT.QUANTIDADE, 3) QUANTIDADE,",
         "       ROUND(IT.QUANTIDADE_ORIGINAL, 3) QUANTIDADE_ORIGINAL, NVL(IT.QUANTIDADE_CORTE, 0) "
         "QUANTIDADE_CORTE,",
         "       CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN IT.QUANTIDADE ELSE 0 END "
         "QUANTIDADE_UNIDADE,",
         "       CASE WHEN IT.TIPO_UNIDADE_MEDIDA = 'P' THEN IT.QUANTIDADE ELSE 0 END "
         "QUANTIDADE_QUILO,",
         "       IT.QUANTIDADE_EXPEDIDO, IT.QUANTIDADE_PESO, IT.QUANTIDADE_PESO_BRUTO,",
         "       CASE WHEN IT.EXPEDIDO = 1 AND IT.QUANTIDADE_PESO > 0 THEN IT.QUANTIDADE_PESO",
         "            WHEN IT.TIPO_UNIDADE_MEDIDA = 'U'",
         "            THEN NVL(IT.QUANTIDADE, 0) * NVL(IT.PESO_MEDIO_ESTOQUE, NVL(PR.PESO_LIQUIDO, "
         "0))",
         "            ELSE NVL(IT.QUANTIDADE, 0) END PESO_LIQUIDO,",
         "       CASE WHEN IT.EXPEDIDO = 1 AND IT.QUANTIDADE_PESO > 0 THEN IT.QUANTIDADE_PESO",
         "            WHEN IT.TIPO_UNIDADE_MEDIDA = 'U'",
         "            THEN NVL(IT.QUANTIDADE, 0) * NVL(IT.PESO_MEDIO_ESTOQUE, NVL(PR.PESO_LIQUIDO, "
         "0))",
         "            ELSE NVL(IT.QUANTIDADE, 0) END PESO,",
         "       IT.VALOR_UNITARIO,",
         "       VELTA_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL(IT.EXPEDIDO, "
         "IT.TIPO_UNIDADE_MEDIDA,",
         "           IT.QUANTIDADE_PESO, IT.VALOR_UNITARIO, IT.QUANTIDADE_EXPEDIDO, IT.QUANTIDADE,",
         "           IT.PESO_MEDIO_ESTOQUE, PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA, "
         "PR.PESO_LIQUIDO,",
         "           CFG.CODIGO_PAIS_EMPRESA, :CODIGO_INDICE, CFG.MOEDA_ESTRANGEIRA1, 2) "
         "VALOR_TOTAL,",
         "       0 LIBERADO,",
         "       (SELECT COUNT(1) FROM VELTA_VEN.ITEM_PEDIDO_LOTE L",
         "         WHERE L.SEQUENCIAL_ITEM_PEDIDO = IT.SEQUENCIAL_ITEM_PEDIDO) TEM_ITEM_LOTE,",
         "       IT.PESO_MINIMO_EXPEDICAO, PR.CODIGO_MATERIAL,",
         "       CASE WHEN NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) = 'KG' THEN "
         "PR.PESO_LIQUIDO",
         "            ELSE PR.PESO_LIQUIDO / NULLIF(PR.QUANTIDADE_EMBALAGEM, 0) END PE,",
         "       IT.ROTULO",
         "  FROM VELTA_VEN.ITEM_PEDIDO IT",
         "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO",
         " CROSS JOIN VELTA.CONFIG_VELTA CFG",
         " WHERE IT.SEQUENCIAL_ITEM_PEDIDO > 0",
         "   /*FILTRO*/",
         " ORDER BY IT.SEQUENCIAL_PEDIDO, IT.SEQUENCIAL_ITEM_PEDIDO"});

    // Lists the companies for which PERMISSAO_EMPRESA answers 1. The sales parameters are an inner
    // join, so a company without them cannot be chosen; the production parameters are a left join,
    // and their absence reads as 0. TO_CHAR with '09' pads to two digits and keeps a place for the
    // sign, so company 7 shows as "( 07) " before its name, and a number above 99 would show as
    // '#' signs. A null TIPO_NOME_CLIENTE becomes 'F' and is described as 'Nome Fantasia', the
    // same default the order rows use for NOME_CLIENTE.
    Linhas(Q_Empresa.SQL(),
           {"SELECT /*PRG# 0263*/ E.CODIGO_EMPRESA,",
            "       '(' || TO_CHAR(E.CODIGO_EMPRESA, '09') || ') ' || E.RAZAO_SOCIAL RAZAO_SOCIAL,",
            "       P.FRETE_PADRAO CODIGO_MODALIDADE_FRETE,",
            "       NVL(P.TIPO_NOME_CLIENTE, 'F') TIPO_NOME_CLIENTE,",
            "       DECODE(P.TIPO_NOME_CLIENTE, 'R', 'Razão Social', 'Nome Fantasia') "
            "DESC_NOME_CLIENTE,",
            "       NVL(P.EXPEDICAO_MANUAL_SIMPLIFICADA, 0) EXPEDICAO_MANUAL_SIMPLIFICADA,",
            "       NVL(PCP.UTILIZA_PRODUCAO_ENCOMENDA, 0) UTILIZA_PRODUCAO_ENCOMENDA",
            "  FROM VELTA_FIS.EMPRESA E",
            "  JOIN VELTA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = E.CODIGO_EMPRESA",
            "  LEFT JOIN VELTA_PCP.PARAMETROS PCP ON PCP.CODIGO_EMPRESA = E.CODIGO_EMPRESA",
            " WHERE VELTA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1", " ORDER BY E.RAZAO_SOCIAL"});

    // The parameters of one company, so the query has to be reopened when :CODIGO_EMPRESA changes.
    // The load methods read VALIDAR_TIPO_FRETE_ROMANEIO and UTILIZA_ORDEM_CARREGAMENTO from it by
    // field name, and a renamed or dropped column would fail there at run time, not at compile
    // time. Columns wrapped in NVL need their alias for the same reason. They arrive as 0, or as
    // 'C' for TIPO_DIAS_MAXIMO_ENTREGA, when nothing is stored; the columns without NVL can still
    // arrive null, and their readers must allow for that.
    Linhas(Q_Parametros.SQL(),
           {"SELECT /*PRG# 0263*/ UTILIZA_ORDEM_CARREGAMENTO, UTILIZA_LIMITE_CREDITO_RPL,",
            "       CONSULTA_SINTEGRA, CONSULTA_SINTEGRA_MARCHANT, UTILIZA_FRETE_PEDIDO, "
            "DIAS_MAXIMO_ENTREGA,",
            "       TABELA_PRECO_DESCENTRALIZADA, FILTRO_DIGITACAO_PEDIDO, "
            "VALIDAR_TIPO_FRETE_ROMANEIO,",
            "       ALTERA_COMISSAO_ITEM_PEDIDO, CORTE_AUTOMATICO_PEDIDO,",
            "       NVL(LAYOUT_EXPORTACAO_DADOS, 0) LAYOUT_EXPORTACAO_DADOS,",
            "       NVL(EMITIR_ALERTA_PEDIDO_PENDENTE, 0) EMITIR_ALERTA_PEDIDO_PENDENTE,",
            "       NVL(EMITIR_ALERT_PEDIDO_DT_FUTURA, 0) EMITIR_ALERT_PEDIDO_DT_FUTURA,",
            "       NVL(CANCELAR_AUT_PEDIDOS, 0) CANCELAR_AUT_PEDIDOS,",
            "       NVL(BUSCA_ESPECIE_COBRANCA_VENDA, 0) BUSCA_ESPECIE_COBRANCA_VENDA,",
            "       ID_ESPECIE_COBRANCA_PADRAO, ITEM_PEDIDO_ABAIXO_TABELA,",
            "       NVL(TIPO_DIAS_MAXIMO_ENTREGA, 'C') TIPO_DIAS_MAXIMO_ENTREGA, "
            "PED_EXIBIR_OBS_CORPO,",
            "       UTILIZA_ESTOQUE_RESERVADO, NVL(PED_EXIBIR_OBS_FATURAMENTO, 0) "
            "PED_EXIBIR_OBS_FATURAMENTO,",
            "       VALIDAR_DUPLICIDADE_PEDIDO",
            "  FROM VELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"});

    // The user's flags, found by equality: a LIKE would let "_" and "%" in a
    // user name match other users' rows.
    Linhas(Q_VerificaPermissao.SQL(),
           {"SELECT /*PRG# 0263*/ NVL(VISUALIZAR_PEDIDOS, 0) VISUALIZAR_PEDIDOS,",
            "       NVL(VISUALIZA_PEDIDOS_USUARIO, 0) VISUALIZA_PEDIDOS_USUARIO,",
            "       NVL(ALTERAR_PEDIDOS, 0) ALTERAR_PEDIDOS, NVL(ALTERA_PEDIDO_APROVADO, 0) "
            "ALTERA_PEDIDO_APROVADO,",
            "       NVL(CANCELAR_PEDIDO, 0) CANCELAR_PEDIDO, NVL(VISUALIZAR_REGIOES, 0) "
            "VISUALIZAR_REGIOES",
            "  FROM VELTA_RH.FUNCIONARIO WHERE USERNAME = USER"});
    // The same flag that each order row carries as PERMITE_LIBERAR_PRECO_VENDA, read here on its
    // own so that it is available when the list holds no orders. NVL covers a null in the column,
    // not a missing employee: a login without a row in FUNCIONARIO gives an empty result, and that
    // has to be told apart from a 0.
    Linhas(Q_Funcionario.SQL(),
           {"SELECT /*PRG# 0263*/ NVL(PERMITE_LIBERAR_PRECO_VENDA, 0) PERMITE_LIBERAR_PRECO_VENDA",
            "  FROM VELTA_RH.FUNCIONARIO WHERE USERNAME = USER"});

    // The observations of the order; an order not yet stored gets one row
    // of blanks with its key.
    Linhas(Q_Observacoes.SQL(),
           {"SELECT /*PRG# 0263*/ P.SEQUENCIAL_PEDIDO, P.OBSERVACAO, P.OBSERVACAO_NOTA,",
            "       P.OBSERVACAO_CORPO_NOTA, P.OBSERVACAO_CERTIFICADO, P.OBSERVACAO_FRETE,",
            "       P.OBSERVACAO_PEDIDO, P.OBSERVACAO_NOTA_REMESSA",
            "  FROM VELTA_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO", "UNION ALL",
            "SELECT :SEQUENCIAL_PEDIDO, ' ', ' ', ' ', ' ', ' ', ' ', ' ' FROM DUAL",
            " WHERE NOT EXISTS (SELECT 1 FROM VELTA_VEN.PEDIDO P2",
            "                    WHERE P2.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)"});
    // Writes to the same table as UPD_MainTable but touches only the observation columns, none of
    // which the header statements name, so neither update overwrites the other's work. The blank
    // row the query supplies for an order not yet stored is also saved through this UPDATE. It
    // matches nothing until the header has been inserted, and an UPDATE that finds no row raises
    // no SQL error. The header therefore has to be applied first, or the typed observations are
    // not stored.
    Linhas(UPD_Observacoes.ModifySQL(),
           {"UPDATE /*PRG# 0263*/ VELTA_VEN.PEDIDO SET OBSERVACAO = :OBSERVACAO,",
            "       OBSERVACAO_NOTA = :OBSERVACAO_NOTA, OBSERVACAO_CORPO_NOTA = "
            ":OBSERVACAO_CORPO_NOTA,",
            "       OBSERVACAO_CERTIFICADO = :OBSERVACAO_CERTIFICADO, OBSERVACAO_FRETE = "
            ":OBSERVACAO_FRETE,",
            "       OBSERVACAO_PEDIDO = :OBSERVACAO_PEDIDO, OBSERVACAO_NOTA_REMESSA = "
            ":OBSERVACAO_NOTA_REMESSA",
            " WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO"});
    // The query is a UNION ALL with a row made up from DUAL, which a dataset cannot write back by
    // itself. The update object supplies the statement to use. Just its ModifySQL is filled here,
    // which suits this record: it is always a single row to be edited, either the stored one or
    // the blank one.
    Q_Observacoes.SetUpdateObject(&UPD_Observacoes);
    // Edits and posts stay in memory until the updates are applied explicitly, and can be dropped
    // by cancelling them. This is what lets the user type observations on a new order before its
    // header row exists: applied after the header's insert, they find the row they are meant for.
    Q_Observacoes.SetCachedUpdates(true);
}
