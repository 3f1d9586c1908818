// The billing console's queries: companies, parameters, the load list with
// its billing state, the manifests, the issued notes, the dashboard and the
// billing-date control row.

#include "billing/console/U_Faturamento.h"
#include "framework/global/TelaEmCodigo.h"

#include <initializer_list>
#include <string_view>

using namespace velta;
using velta::framework::Linhas;

namespace {

// The order aggregate of the loads of a period, one row per master load
// (a child load's orders count for its master). `filtroEmpresa` adds the
// manifest list's company filter; `reentregaImpressas` keeps the re-delivery
// branch of the authorised count (the load list has it, the manifest list
// not).
std::string AgregadoPedidos(bool manifesto) {
    // Builds a derived table, from its opening parenthesis to the alias A, for the callers to
    // paste after JOIN and tie by A.SEQUENCIAL_ROMANEIO. With manifesto false it serves
    // Q_Romaneio, with true Q_MDFe; the two forms differ in NOTAS_IMPRESSAS and in the WHERE
    // clause. The callers compare the counters with one another, so changing the condition of one
    // can move loads to another state or out of a list.
    std::string s;
    // Adds the line break to each piece, which keeps the last word of one line apart from the
    // first of the next.
    auto l = [&s](std::string_view linha) {
        s += linha;
        s += '\n';
    };
    // The key is the master's number when the load has one and its own otherwise. If loads 11 and
    // 12 name 10 as their master, the orders of all three add up in one row with key 10. Loads 11
    // and 12 get no row of their own, so the callers' inner join leaves them out. The expression
    // must stay equal to the one in GROUP BY, or Oracle rejects the query.
    l("(SELECT NVL(RO.SEQUENCIAL_ROMANEIO_MESTRE, RO.SEQUENCIAL_ROMANEIO) SEQUENCIAL_ROMANEIO,");
    // The collection kind comes through a left join: an order without one has a null type, adds 0
    // here and still counts in the other sums.
    l("        SUM(CASE WHEN EC.TIPO = 'CA' THEN 1 ELSE 0 END) QUANTIDADE_DUPLICATAS,");
    l("        SUM(CASE WHEN EC.TIPO = 'CO' THEN 1 ELSE 0 END) QUANTIDADE_BOLETOS,");
    // An ordinary billed order adds 1. A billed re-delivery adds the number of its
    // delivery-control rows in 'F' for this load, which may be 0 or more than 1. Two ordinary
    // orders and one re-delivery with two such rows give 4 over 3 orders, which is why the load
    // list compares with < and >= and not with equality.
    l("        SUM(CASE WHEN P.SITUACAO = 'F' THEN");
    l("                 CASE WHEN NVL(P.REENTREGA, 0) = 0 THEN 1");
    l("                      ELSE (SELECT COUNT(1) FROM VELTA_VEN.CONTROLE_PEDIDO_ENTREGAS CPE");
    l("                             WHERE CPE.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO");
    l("                               AND CPE.SEQUENCIAL_ROMANEIO_REENTREGA = "
      "RO.SEQUENCIAL_ROMANEIO");
    l("                               AND CPE.SITUACAO = 'F') END");
    l("                 ELSE 0 END) PEDIDOS_FATURADOS,");
    // Cancelled orders alone are left out. Without NVL a null situation would make the test
    // unknown and the order would fall to ELSE 0.
    l("        SUM(CASE WHEN NVL(P.SITUACAO, 'X') <> 'C' THEN 1 ELSE 0 END) PEDIDOS,");
    l("        SUM(NVL(P.DESPESA_ADICIONAL, 0)) DESPESA_ADICIONAL_PEDIDO,");
    // A note counts for its own order unless SQ_PEDIDO_REMESSA_CONTA_ORDEM is filled, and then for
    // the order named there. A note with SEQUENCIAL_PEDIDO 50 and 60 in that column counts for
    // order 60 and not for 50. Notes of origin 'M' are left out, while a null origin becomes 'X'
    // and stays in. Re-delivery orders count their delivery-control rows instead.
    l("        SUM(CASE WHEN NVL(P.REENTREGA, 0) = 0 THEN");
    l("                 (SELECT COUNT(1) FROM VELTA_MAT.NOTA_SAIDA NS");
    l("                   WHERE ((NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND "
      "NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM IS NULL)");
    l("                          OR NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM = P.SEQUENCIAL_PEDIDO)");
    l("                     AND NVL(NS.ORIGEM, 'X') <> 'M')");
    l("                 ELSE (SELECT COUNT(1) FROM VELTA_VEN.CONTROLE_PEDIDO_ENTREGAS CPE");
    l("                        WHERE CPE.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO");
    l("                          AND CPE.SEQUENCIAL_ROMANEIO_REENTREGA = RO.SEQUENCIAL_ROMANEIO");
    l("                          AND CPE.SITUACAO = 'F') END) NOTAS_FISCAIS,");
    // The manifest form counts notes for every order; the load list counts them for ordinary
    // orders only and gives the others an ELSE further down. The lines between the two tests on
    // manifesto are shared, so the opening chosen here and the ending chosen there must change
    // together to keep parentheses and CASE balanced.
    if (manifesto)
        l("        SUM((SELECT COUNT(1) FROM VELTA_MAT.NOTA_SAIDA NS");
    else
        l("        SUM(CASE WHEN NVL(P.REENTREGA, 0) = 0 THEN (SELECT COUNT(1) FROM "
          "VELTA_MAT.NOTA_SAIDA NS");
    l("                   WHERE ((NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND "
      "NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM IS NULL)");
    l("                          OR NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM = P.SEQUENCIAL_PEDIDO)");
    l("                     AND NVL(NS.ORIGEM, 'X') <> 'M'");
    // Situations 'C', 'R' and 'I' count as done, and 'G' only when the order's category has
    // GERA_DOC_SEM_VALIDADE_FISCAL other than 0. The other conditions repeat those of
    // NOTAS_FISCAIS, so for an ordinary order this count can reach that one but not pass it.
    l("                     AND (NS.SITUACAO IN ('C', 'R', 'I')");
    l("                          OR (NS.SITUACAO = 'G' AND NVL(CP.GERA_DOC_SEM_VALIDADE_FISCAL, 0) "
      "<> 0)))");
    if (manifesto) {
        l("           ) NOTAS_IMPRESSAS,");
    } else {
        // The same count as in NOTAS_FISCAIS, so a re-delivery raises both totals equally and does
        // not by itself hold the load back in 'F'.
        l("                 ELSE (SELECT COUNT(1) FROM VELTA_VEN.CONTROLE_PEDIDO_ENTREGAS CPE");
        l("                        WHERE CPE.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO");
        l("                          AND CPE.SEQUENCIAL_ROMANEIO_REENTREGA = "
          "RO.SEQUENCIAL_ROMANEIO");
        l("                          AND CPE.SITUACAO = 'F') END) NOTAS_IMPRESSAS,");
    }
    // The highest flag wins: one order of a category with 1 marks the whole load, and an order
    // without a category counts as 0.
    l("        MAX(NVL(CP.OBRIGA_CONFERENCIA_PESAGEM, 0)) OBRIGA_CONFERENCIA_PESAGEM");
    l("   FROM VELTA_VEN.ROMANEIO RO");
    l("   JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_ROMANEIO = RO.SEQUENCIAL_ROMANEIO");
    l("   LEFT JOIN VELTA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = "
      "P.ID_ESPECIE_COBRANCA");
    l("   LEFT JOIN VELTA_VEN.CATEGORIA_PEDIDO CP");
    l("          ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO");
    // Both forms test the date of each load before the grouping, children included. The manifest
    // form takes the whole last day: 31 March 15:00 is below 31 March + 1. BETWEEN in the load
    // list ends at the exact instant held in DATA_FINAL, so the time of day in that parameter
    // matters. With CODIGO_EMPRESA 0, DECODE compares the column with itself and so lets every
    // filled company through.
    if (manifesto) {
        l("  WHERE RO.DATA >= :DATA_INICIAL AND RO.DATA < :DATA_FINAL + 1");
        l("    AND RO.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA, 0, RO.CODIGO_EMPRESA, "
          ":CODIGO_EMPRESA)");
    } else {
        l("  WHERE RO.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL");
    }
    // An order needs at least one item with QUANTIDADE_FATURAR above 0. Without one it is missing
    // from all the sums, and a load left with no such order has no row.
    l("    AND EXISTS (SELECT 1 FROM VELTA_VEN.ITEM_PEDIDO IP");
    l("                 WHERE IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND IP.QUANTIDADE_FATURAR "
      "> 0)");
    l("  GROUP BY NVL(RO.SEQUENCIAL_ROMANEIO_MESTRE, RO.SEQUENCIAL_ROMANEIO)) A");
    return s;
}

}  // namespace

// Gives the console's queries their database, text and handlers; the code in this function opens
// none of them and sets no parameter values. Most handlers are lambdas that hold this and pass the
// event to a method of the form, so they are valid only while the form exists.
void TF_Faturamento::MontaDatasets() {
    for (db::Query* q : {&Q_Empresa, &Q_Parametros, &Q_Romaneio, &Q_ObservacaoFaturamento,
                         &Q_Painel, &Q_ControleDataFaturamento, &Q_MDFe, &Q_ConsultaNFe,
                         &Q_RomaneioMestre, &Q_Pesagem, &Q_PesoRomaneios, &Q_PesoTipoFrota})
        q->SetDatabaseName("Data_Base");
    // The three weighing queries get their database name above and their AfterOpen handlers at the
    // end, but no text in this function.
    MontaConsultasPesagem();

    // Lists the companies for which PERMISSAO_EMPRESA answers 1, plus a fixed row with key 0 that
    // the load list reads as all companies. TO_CHAR keeps a place for the sign, so company 1 shows
    // as "( 01) " and its name. ORDER BY 2 sorts by that label, and the leading zero keeps 02
    // ahead of 10.
    Linhas(Q_Empresa.SQL(),
           {"SELECT /*PRG# 4405*/ EMPRESA.CODIGO_EMPRESA,",
            "       '(' || TO_CHAR(EMPRESA.CODIGO_EMPRESA, '09') || ') ' || EMPRESA.RAZAO_SOCIAL "
            "RAZAO_SOCIAL,",
            "       PAIS.CODIGO_PAIS", "  FROM VELTA_FIS.EMPRESA EMPRESA",
            "  LEFT JOIN VELTA_FIS.PAIS PAIS ON PAIS.CODIGO_PAIS = EMPRESA.CODIGO_PAIS",
            " WHERE VELTA.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA) = 1", "UNION ALL",
            "SELECT 0 CODIGO_EMPRESA, '<Todas>' RAZAO_SOCIAL, 55 CODIGO_PAIS FROM DUAL",
            " ORDER BY 2"});
    Q_Empresa.AfterScroll = [this](db::Dataset& d) { Q_EmpresaAfterScroll(d); };

    // Reads the parameters of one company. The columns under NVL have a default when the table
    // holds null, such as '3.10' for VERSAO_XML_NFE and 0 for the switches; the rest can arrive as
    // null and their readers must allow for it. DESC_TIPO_NOME_CLIENTE is 'Razão Social' for 'R'
    // alone: any other value, null included, gives 'Nome Fantasia'.
    Linhas(
        Q_Parametros.SQL(),
        {"SELECT /*PRG# 4405*/ P.DISTRIBUICAO_MARCHANT, P.FECHAMENTO_FRETE_FATURAMENTO,",
         "       P.SOLICITA_PLACA_EXPEDICAO, P.PESQUISA_AUTOMATICA_ROMANEIO,",
         "       P.ATIVAR_CONTROLE_DT_FATURAMENTO,",
         "       NVL(P.EXPEDICAO_MANUAL_SIMPLIFICADA, 0) EXPEDICAO_MANUAL_SIMPLIFICADA,",
         "       NVL(P.VERSAO_XML_NFE, '3.10') VERSAO_XML_NFE,",
         "       NVL(P.HORA_SAIDA_FATURAMENTO, 0) HORA_SAIDA_FATURAMENTO,",
         "       NVL(P.ATIVAR_INTEGRACAO_MULTI_CTE, 0) ATIVAR_INTEGRACAO_MULTI_CTE,",
         "       NVL(P.UTILIZA_MONITORAMENTO_VIAGEM, 0) UTILIZA_MONITORAMENTO_VIAGEM,",
         "       P.LAYOUT_INTEGRACAO, P.CONFERIR_PESAGEM, P.FECHAMENTO_EXPEDICAO,",
         "       P.DESCONTO_ABATIMENTO_BOLETO, P.CALCULA_FRETE_AUTOMATICO, P.PESO_MAXIMO_BALANCAO,",
         "       P.PESO_MINIMO_BALANCAO, P.DESABILITAR_PESAGEM_BALANCAO,",
         "       P.INCLUIR_LINHA_DIGITAVEL_DANFE, P.DATA_INICIO_CONTROLE_FAT, P.TIPO_NOME_CLIENTE,",
         "       DECODE(P.TIPO_NOME_CLIENTE, 'R', 'Razão Social', 'Nome Fantasia') "
         "DESC_TIPO_NOME_CLIENTE,",
         "       P.VALIDAR_TIPO_FRETE_ROMANEIO, P.TIPO_CARGA, P.SEQ_PRODUTO_PREDOMINANTE,",
         "       NVL(P.PREENCHER_CEP_AUTOMATICAMENTE, 0) PREENCHER_CEP_AUTOMATICAMENTE,",
         "       P.CONSISTE_EXPED_PESO_LIQUIDO, P.ID_API_CARGA_PATHFIND, P.ID_API_CARGA_TRAFEGUS,",
         "       P.ID_API_RAVEX, P.ID_EMPRESA_RAVEX, P.ID_EMBARCADOR_RAVEX",
         "  FROM VELTA_VEN.PARAMETROS P", " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"});

    // One load row (the update object writes nothing else).
    Linhas(
        Upd_Romaneio.ModifySQL(),
        {"UPDATE /*PRG# 4405*/ VELTA_VEN.ROMANEIO SET",
         "  PLACA_VEICULO = :PLACA_VEICULO, UF_PLACA = :UF_PLACA, NUMERO_LACRE = :NUMERO_LACRE,",
         "  NUMERO_CERTIFICADO = :NUMERO_CERTIFICADO,",
         "  SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA,",
         "  QUANTIDADE_GANCHO = :QUANTIDADE_GANCHO, QUANTIDADE_GANCHEIRA = :QUANTIDADE_GANCHEIRA,",
         "  CODIGO_VEICULO = :CODIGO_VEICULO, CODIGO_MOTORISTA = :CODIGO_MOTORISTA,",
         "  CODIGO_ENTREGADOR = :CODIGO_ENTREGADOR, CODIGO_ENTREGADOR2 = :CODIGO_ENTREGADOR2,",
         "  FRETE = :FRETE, VALOR_FRETE_TABELA = :VALOR_FRETE_TABELA, HORARIO_LACRE = "
         ":HORARIO_LACRE,",
         "  NUMERO_CONTAINER = :NUMERO_CONTAINER, NUMERO_LACRE_AGENCIA = :NUMERO_LACRE_AGENCIA,",
         "  PLACA_CARRETA = :PLACA_CARRETA, PLACA_CARRETA2 = :PLACA_CARRETA2,",
         "  CARREGAMENTO = :CARREGAMENTO, ID_SETOR_ENTREGA = :ID_SETOR_ENTREGA,",
         "  PAGAR_DESCARGA = :PAGAR_DESCARGA, PAGAR_ENTREGA = :PAGAR_ENTREGA,",
         "  DESPESA_ADICIONAL_FRETE = :DESPESA_ADICIONAL_FRETE,",
         "  JUSTIFICATIVA_ALTERACAO_FRETE = :JUSTIFICATIVA_ALTERACAO_FRETE,",
         "  USUARIO_FECHAMENTO_FRETE = :USUARIO_FECHAMENTO_FRETE,",
         "  DATA_FECHAMENTO_FRETE = :DATA_FECHAMENTO_FRETE, ID_PESAGEM = :ID_PESAGEM,",
         "  QUANTIDADE_PALLET = :QUANTIDADE_PALLET, ID_CTE_PEDIDO = :ID_CTE_PEDIDO,",
         "  SELO_FISCAL_NUMERO = :SELO_FISCAL_NUMERO, SELO_FISCAL_DIGITO = :SELO_FISCAL_DIGITO,",
         "  SELO_FISCAL_SERIE = :SELO_FISCAL_SERIE, SEQUENCIAL_NOTA_ENTRADA = "
         ":SEQUENCIAL_NOTA_ENTRADA,",
         "  LACRE_NAVIO = :LACRE_NAVIO, LACRE_INSPECAO = :LACRE_INSPECAO,",
         "  CODIGO_MODALIDADE_FRETE = :CODIGO_MODALIDADE_FRETE, VALOR_DESCARGA = :VALOR_DESCARGA,",
         "  VALOR_PEDAGIO = :VALOR_PEDAGIO, VALOR_SEGURO = :VALOR_SEGURO,",
         "  SQ_PRODUTO_PREDOMINANTE = :SQ_PRODUTO_PREDOMINANTE, TIPO_CARGA = :TIPO_CARGA,",
         "  CEP_INICIAL = :CEP_INICIAL, CEP_FINAL = :CEP_FINAL,",
         "  DATA_LIBERACAO_FATURAMENTO = :DATA_LIBERACAO_FATURAMENTO,",
         "  USUARIO_LIBERACAO_FATURAMENTO = :USUARIO_LIBERACAO_FATURAMENTO,",
         "  ID_TIPO_OPERACAO_TRANSP = :ID_TIPO_OPERACAO_TRANSP",
         "WHERE SEQUENCIAL_ROMANEIO = :OLD_SEQUENCIAL_ROMANEIO"});
    // Columns missing from the SET list above are not written: the tick SELECAO_EDOC and derived
    // values such as TOTAL_FRETE_ROMANEIO exist in the list alone. A new field that must be saved
    // needs its column both in the select and in the update. SEQUENCIAL_ROMANEIO stands only in
    // the WHERE, so an edit cannot renumber a load.
    Q_Romaneio.SetUpdateObject(&Upd_Romaneio);
    Q_Romaneio.SetCachedUpdates(true);
    // The list takes loads that have a row in this aggregate and PEDIDOS above 0. Cancelled loads,
    // those with TRANSBORDO_CARGA other than 0 and those with a return note against one of their
    // orders stay out. As an example of the freight total, VALOR_FRETE 50, CAPACIDADE_CARGA 20 and
    // order expenses of 100 give 50 * 20 + 100 = 1100; without a vehicle the capacity is 0 and
    // only the expenses remain.
    const std::string agregadoRomaneios = AgregadoPedidos(false);
    // Each level reads aliases of the level below, which Oracle does not allow inside one SELECT:
    // Y gathers, X adds TIPO_ROMANEIO, the outer WHERE filters on it. The first matching branch
    // wins. With 3 of 5 orders billed, plate, state and seal filled give 'A'; a missing plate
    // gives 'P', unless the load was released and has no billing date, or has freight mode 9 and a
    // seal. With 5 of 5 billed and 5 notes, 3 printed give 'F' and 5 give 'I'. With all four
    // switches at 0 the list is empty.
    Linhas(
        Q_Romaneio.SQL(),
        {"SELECT /*PRG# 4405*/ X.*,",
         "       NVL(X.POSSUI_ROMANEIO_TRANSBORDO, 0) POSSUI_TRANSBORDO,",
         "       0 SELECAO_EDOC,",
         "       NVL(X.VALOR_FRETE, 0) * NVL(X.CAPACIDADE_CARGA, 0) + "
         "NVL(X.DESPESA_ADICIONAL_PEDIDO, 0)",
         "         TOTAL_FRETE_ROMANEIO,",
         "       DECODE(X.MULTI_CTE, 'I', 'Integrado', 'Pendente') SITUACAO_MULTI_CTE",
         "  FROM (SELECT Y.*,",
         "               CASE",
         "                 WHEN (Y.PEDIDOS_FATURADOS < Y.PEDIDOS AND Y.PLACA_VEICULO IS NOT NULL",
         "                       AND Y.UF_PLACA IS NOT NULL AND Y.NUMERO_LACRE IS NOT NULL)",
         "                      OR (Y.USUARIO_LIBERACAO_FATURAMENTO IS NOT NULL AND "
         "Y.DATA_FATURAMENTO IS NULL)",
         "                   THEN 'A'",
         "                 WHEN Y.PEDIDOS_FATURADOS < Y.PEDIDOS AND Y.CODIGO_MODALIDADE_FRETE = 9",
         "                      AND Y.NUMERO_LACRE IS NOT NULL THEN 'A'",
         "                 WHEN Y.PEDIDOS_FATURADOS < Y.PEDIDOS",
         "                      AND (Y.PLACA_VEICULO IS NULL OR Y.UF_PLACA IS NULL OR "
         "Y.NUMERO_LACRE IS NULL)",
         "                   THEN 'P'",
         "                 WHEN Y.NOTAS_IMPRESSAS < Y.NOTAS_FISCAIS THEN 'F'",
         "                 WHEN Y.NOTAS_IMPRESSAS > 0 AND Y.NOTAS_IMPRESSAS >= Y.NOTAS_FISCAIS "
         "THEN 'I'",
         "                 WHEN Y.PEDIDOS_FATURADOS >= Y.PEDIDOS THEN 'F'",
         "                 ELSE 'P'",
         "               END TIPO_ROMANEIO",
         "          FROM (SELECT R.*,",
         "                       A.QUANTIDADE_DUPLICATAS, A.QUANTIDADE_BOLETOS, "
         "A.PEDIDOS_FATURADOS,",
         "                       A.PEDIDOS, A.DESPESA_ADICIONAL_PEDIDO, A.NOTAS_FISCAIS, "
         "A.NOTAS_IMPRESSAS,",
         "                       A.OBRIGA_CONFERENCIA_PESAGEM,",
         "                       TRIM(PES.PLACA) || ' - ' || TO_CHAR(PES.DATA_TARA, 'DD/MM/YYYY "
         "HH24:mi:ss')",
         "                         DESCRICAO_PESAGEM,",
         "                       CASE WHEN EMP.RAMO_ATIVIDADE = 'AGRI' THEN",
         "                              (SELECT MAX(CLI.RAZAO_SOCIAL) FROM VELTA_VEN.PEDIDO PC",
         "                                 JOIN VELTA_FIN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = "
         "PC.CODIGO_CLIENTE",
         "                                WHERE PC.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)",
         "                            ELSE SUBSTR(R.OBSERVACOES, 1, 1024) END "
         "OBSERVACOES_ROMANEIO,",
         "                       TRUNC(R.DATA) DATA_ROMANEIO,",
         "                       RV.NOME DESCRICAO_REGIAO_VENDA,",
         "                       (SELECT CASE WHEN COUNT(1) > 0 AND COUNT(1) = "
         "SUM(NVL(IM.INTEGRADO, 0))",
         "                                    THEN 'I' ELSE 'P' END",
         "                          FROM VELTA_VEN.ITEM_MULTICTE IM",
         "                         WHERE IM.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) "
         "MULTI_CTE,",
         "                       (SELECT COUNT(1) FROM VELTA_VEN.PEDIDO PM",
         "                          JOIN VELTA_FIN.REPRESENTANTE REP",
         "                            ON REP.SEQUENCIAL_REPRESENTANTE = "
         "PM.SEQUENCIAL_REPRESENTANTE",
         "                          JOIN VELTA_FIN.TIPO_COMISSAO TC ON TC.ID_TIPO_COMISSAO = "
         "REP.ID_TIPO_COMISSAO",
         "                          JOIN VELTA_FIN.CLIENTE CM ON CM.CODIGO_CLIENTE = "
         "PM.CODIGO_CLIENTE",
         "                         WHERE PM.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
         "                           AND TC.COMPOSICAO = 'R' AND REP.ID_ENTIDADE = CM.ID_ENTIDADE) "
         "MARCHANT,",
         "                       NVL(EQ.CAPACIDADE_CARGA, 0) CAPACIDADE_CARGA,",
         "                       T.RAZAO_SOCIAL, EMP.RAMO_ATIVIDADE,",
         "                       FM.NOME MOTORISTA_NOME, FE.NOME ENTREGADOR_NOME, FE2.NOME "
         "ENTREGADOR_NOME2,",
         "                       SUBSTR(VELTA_FRO.DESCRICAO_EQUIPAMENTO(R.CODIGO_VEICULO), 1, 100)",
         "                         VEICULO_DESCRICAO,",
         "                       SE.CODIGO_SETOR_ENTREGA, SE.DESCRICAO DESCRICAO_SETOR_ENTREGA,",
         "                       CASE WHEN NVL(PAR.ATIVAR_INTEGRACAO_MULTI_CTE, 0) = 1 THEN",
         "                              (SELECT COUNT(1) FROM VELTA_VEN.ITEM_MULTICTE IM",
         "                                WHERE IM.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
         "                                  AND IM.CTE_CHAVE_ACESSO IS NOT NULL)",
         "                            WHEN NVL(T.GERAR_CONHECIMENTO_TRANSPORTE, 0) = 0 THEN 0",
         "                            ELSE (SELECT COUNT(DISTINCT C.ID_CTE)",
         "                                    FROM VELTA_MAT.NOTA_SAIDA NSC",
         "                                    JOIN VELTA_FIS.CTE_VIAGEM_PEDIDO CVP",
         "                                      ON CVP.SEQUENCIAL_PEDIDO = NSC.SEQUENCIAL_PEDIDO",
         "                                    JOIN VELTA_FIS.CTE_VIAGEM CV ON CV.ID_CTE_VIAGEM = "
         "CVP.ID_CTE_VIAGEM",
         "                                    JOIN VELTA_FIS.CTE C ON C.ID_CTE = CVP.ID_CTE",
         "                                   WHERE NSC.SEQUENCIAL_ROMANEIO = "
         "R.SEQUENCIAL_ROMANEIO) END QTD_CTE,",
         "                       CASE WHEN NVL(PAR.ATIVAR_INTEGRACAO_MULTI_CTE, 0) = 1 THEN",
         "                              (SELECT COUNT(1) FROM VELTA_VEN.ITEM_MULTICTE IM",
         "                                WHERE IM.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
         "                                  AND IM.CTE_CHAVE_ACESSO IS NOT NULL AND "
         "IM.CTE_SITUACAO = 'A')",
         "                            WHEN NVL(T.GERAR_CONHECIMENTO_TRANSPORTE, 0) = 0 THEN 0",
         "                            ELSE (SELECT COUNT(DISTINCT C.ID_CTE)",
         "                                    FROM VELTA_MAT.NOTA_SAIDA NSC",
         "                                    JOIN VELTA_FIS.CTE_VIAGEM_PEDIDO CVP",
         "                                      ON CVP.SEQUENCIAL_PEDIDO = NSC.SEQUENCIAL_PEDIDO",
         "                                    JOIN VELTA_FIS.CTE_VIAGEM CV ON CV.ID_CTE_VIAGEM = "
         "CVP.ID_CTE_VIAGEM",
         "                                    JOIN VELTA_FIS.CTE C ON C.ID_CTE = CVP.ID_CTE",
         "                                   WHERE NSC.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
         "                                     AND C.SITUACAO = 'A') END QTD_CTE_AUTORIZADOS,",
         "                       R.ID_ARMAZEM_EXPORTACAO || ' - ' || AE.NOME DESC_ARMAZEM,",
         "                       NE.NOTA_ENTRADA, NE.DATA_EMISSAO,",
         "                       (SELECT MAX(CFG.FORMA_FATURAMENTO) FROM VELTA.CONFIG_VELTA CFG) "
         "FORMA_FATURAMENTO,",
         "                       PP.CODIGO_PRODUTO, PP.DESCRICAO DESC_PRODUTO,",
         "                       (SELECT MAX(NSF.DATA_SAIDA) FROM VELTA_MAT.NOTA_SAIDA NSF",
         "                         WHERE NSF.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) "
         "DATA_FATURAMENTO,",
         "                       CASE WHEN R.SEQUENCIAL_TRANSPORTADORA IS NULL THEN ''",
         "                            WHEN COALESCE(T.GERA_MDFE_AUTOMATICO, 0) = 1 THEN 'Sim'",
         "                            ELSE 'Não' END GERA_MDFE_AUTOMATICO,",
         "                       (SELECT MAX(VM.ID_MDFE) FROM VELTA_FIS.V_MDFE_ROMANEIO VM",
         "                         WHERE VM.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) ID_MDFE,",
         "                       CASE WHEN EXISTS (SELECT 1 FROM VELTA_VEN.ROMANEIO RF",
         "                                          WHERE RF.SEQUENCIAL_ROMANEIO_MESTRE = "
         "R.SEQUENCIAL_ROMANEIO)",
         "                            THEN 1 ELSE 0 END RM,",
         "                       EMP.CEP PRODUTO_PREDOMINANTE_CEP,",
         "                       CASE PAR.LAYOUT_INTEGRACAO",
         "                         WHEN 'P' THEN DECODE(R.STATUS_MONITORAMENTO, '0', 'Pendente',",
         "                                '1', 'Carregamento Confirmado', '2', 'Viagem em "
         "Liberacao',",
         "                                '3', 'Viagem Liberada', 'Pendente')",
         "                         WHEN 'T' THEN DECODE(R.STATUS_MONITORAMENTO, '0', 'Pendente',",
         "                                '1', 'Agendada', '2', 'Efetivada', '3', 'Cancelada', "
         "'Pendente')",
         "                         WHEN 'X' THEN",
         "                           CASE WHEN NVL(R.ID_INTEGRACAO_RAVEX, 0) = 0 THEN 'Pendente'",
         "                                WHEN R.ID_INTEGRACAO_RAVEX > 0 AND "
         "R.ID_VIAGEM_MONITORAMENTO > 0",
         "                                 AND NOT EXISTS (SELECT 1 FROM VELTA_VEN.PEDIDO PX",
         "                                                  WHERE PX.SEQUENCIAL_ROMANEIO = "
         "R.SEQUENCIAL_ROMANEIO",
         "                                                    AND PX.ID_INTEGRACAO_RAVEX IS NULL",
         "                                                    AND PX.ID_ENTREGA_MONITORAMENTO IS "
         "NULL)",
         "                                 AND NOT EXISTS (SELECT 1 FROM VELTA_MAT.NOTA_SAIDA NX",
         "                                                  WHERE NX.SEQUENCIAL_ROMANEIO = "
         "R.SEQUENCIAL_ROMANEIO",
         "                                                    AND NX.ID_INTEGRACAO_MONITORAMENTO "
         "IS NULL)",
         "                                 AND NOT EXISTS (SELECT 1 FROM VELTA_MAT.NOTA_SAIDA NX",
         "                                                   JOIN VELTA_NFE.ITEM_NOTA IX",
         "                                                     ON IX.ID_NOTA_FISCAL = "
         "NX.ID_NOTA_FISCAL",
         "                                                  WHERE NX.SEQUENCIAL_ROMANEIO = "
         "R.SEQUENCIAL_ROMANEIO",
         "                                                    AND IX.ID_INTEGRACAO_MONITORAMENTO "
         "IS NULL)",
         "                                THEN 'Enviada' ELSE 'Pendente' END",
         "                         WHEN 'A' THEN DECODE(R.STATUS_MONITORAMENTO, '0', 'Pendente de "
         "envio',",
         "                                '1', 'SMP inserida com sucesso', '7', 'SMP em "
         "processamento',",
         "                                'Pendente de envio')",
         "                         ELSE ''",
         "                       END MONITORAMENTO,",
         "                       PAR.ATIVAR_CONTROLE_PALLET",
         "                  FROM VELTA_VEN.ROMANEIO R",
         "                  JOIN " + agregadoRomaneios,
         "                    ON A.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
         "                  LEFT JOIN VELTA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = "
         "R.CODIGO_EMPRESA",
         "                  LEFT JOIN VELTA_VEN.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = "
         "R.CODIGO_EMPRESA",
         "                  LEFT JOIN VELTA_PEC.PESAGEM PES ON PES.ID_PESAGEM = R.ID_PESAGEM",
         "                  LEFT JOIN VELTA_FIN.REGIAO_VENDA RV ON RV.ID_REGIAO_VENDA = "
         "R.ID_REGIAO_VENDA",
         "                  LEFT JOIN VELTA_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = "
         "R.CODIGO_VEICULO",
         "                  LEFT JOIN VELTA_VEN.TRANSPORTADORA T",
         "                         ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA",
         "                  LEFT JOIN VELTA_RH.FUNCIONARIO FM ON FM.CODIGO_FUNCIONARIO = "
         "R.CODIGO_MOTORISTA",
         "                  LEFT JOIN VELTA_RH.FUNCIONARIO FE ON FE.CODIGO_FUNCIONARIO = "
         "R.CODIGO_ENTREGADOR",
         "                  LEFT JOIN VELTA_RH.FUNCIONARIO FE2 ON FE2.CODIGO_FUNCIONARIO = "
         "R.CODIGO_ENTREGADOR2",
         "                  LEFT JOIN VELTA_VEN.SETOR_ENTREGA SE ON SE.ID_SETOR_ENTREGA = "
         "R.ID_SETOR_ENTREGA",
         "                  LEFT JOIN VELTA_VEN.ARMAZEM_EXPORTACAO AE",
         "                         ON AE.ID_ARMAZEM_EXPORTACAO = R.ID_ARMAZEM_EXPORTACAO",
         "                  LEFT JOIN VELTA_MAT.NOTA_ENTRADA NE",
         "                         ON NE.SEQUENCIAL_NOTA_ENTRADA = R.SEQUENCIAL_NOTA_ENTRADA",
         "                  LEFT JOIN VELTA_VEN.PRODUTO PP ON PP.SEQUENCIAL_PRODUTO = "
         "R.SQ_PRODUTO_PREDOMINANTE",
         "                 WHERE NVL(R.SITUACAO, 'A') <> 'C'",
         "                   AND NVL(R.TRANSBORDO_CARGA, 0) = 0",
         "                   AND R.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL",
         "                   AND R.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA, 0, R.CODIGO_EMPRESA, "
         ":CODIGO_EMPRESA)",
         "                   AND NOT EXISTS (SELECT 1 FROM VELTA_VEN.PEDIDO PD",
         "                                     JOIN VELTA_MAT.NOTA_SAIDA NSD",
         "                                       ON NSD.SEQUENCIAL_PEDIDO = PD.SEQUENCIAL_PEDIDO",
         "                                     JOIN VELTA_MAT.NOTA_DEVOLUCAO ND",
         "                                       ON ND.SEQUENCIAL_NOTA_SAIDA = "
         "NSD.SEQUENCIAL_NOTA_SAIDA",
         "                                    WHERE PD.SEQUENCIAL_ROMANEIO = "
         "R.SEQUENCIAL_ROMANEIO)",
         "                   AND A.PEDIDOS > 0) Y) X",
         " WHERE (:PENDENTES = 1 AND X.TIPO_ROMANEIO = 'P')",
         "    OR (:APTOS = 1 AND X.TIPO_ROMANEIO = 'A')",
         "    OR (:FATURADOS = 1 AND X.TIPO_ROMANEIO = 'F')",
         "    OR (:AURORIZADOS = 1 AND X.TIPO_ROMANEIO = 'I')",
         " ORDER BY X.DATA, X.SEQUENCIAL_ROMANEIO DESC"});
    Q_Romaneio.AfterOpen = [this](db::Dataset& d) { Q_RomaneioAfterOpen(d); };
    Q_Romaneio.BeforePost = [this](db::Dataset& d) { Q_RomaneioBeforePost(d); };
    Q_Romaneio.AfterPost = [this](db::Dataset& d) { Q_RomaneioAfterPost(d); };
    Q_Romaneio.AfterEdit = [this](db::Dataset& d) {
        // Keeps the tick as it stood when the edit began, before a new value replaces it in the
        // field. Each edit overwrites the member, so it speaks only for the latest row put into
        // edit.
        selecaoAntesEdicao = d.FieldByName("SELECAO_EDOC").Value();
    };

    // Brings the note remarks of the load's orders, skipping orders without one and cutting each
    // text at 1024 characters. The parameter carries the name of the key field of the load list,
    // whose data source is linked just below.
    Linhas(
        Q_ObservacaoFaturamento.SQL(),
        {"SELECT /*PRG# 4405*/ P.NUMERO_PEDIDO, SUBSTR(P.OBSERVACAO_NOTA, 1, 1024) OBSERVACAO_NOTA",
         "  FROM VELTA_VEN.PEDIDO P", " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
         "   AND P.OBSERVACAO_NOTA IS NOT NULL", " ORDER BY P.NUMERO_PEDIDO"});
    Q_ObservacaoFaturamento.SetDataSource(&DS_Romaneio);
    Q_ObservacaoFaturamento.AfterOpen = [this](db::Dataset& d) {
        Q_ObservacaoFaturamentoAfterOpen(d);
    };

    // The dashboard: eight counts of the billing date's outbound notes.
    // The contingency counts start from the few NF-e in processing (their
    // dates reach back over the whole history): "+ 0" keeps the note's
    // company and date from steering the look-up, which goes by the NF-e.
    auto contagem = [](const std::string& condicao, const std::string& campo,
                       bool pelaSituacao = false) {
        // Both texts are inner joins of note, NF-e and order, so a note lacking either of the
        // other two is in none of the counts. They differ in the table they start from and in how
        // the company is compared. Both end inside a WHERE, ready for one more AND.
        const std::string origem =
            pelaSituacao
                ? "              FROM VELTA_NFE.NOTA_FISCAL NF\n"
                  "             CROSS JOIN VELTA_MAT.NOTA_SAIDA NS\n"
                  "              JOIN VELTA_VEN.PEDIDO PED ON PED.SEQUENCIAL_PEDIDO = "
                  "NS.SEQUENCIAL_PEDIDO\n"
                  "             WHERE NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL\n"
                  "               AND NS.ORIGEM = 'A' AND NS.CODIGO_EMPRESA + 0 = :CODIGO_EMPRESA\n"
                : "              FROM VELTA_MAT.NOTA_SAIDA NS\n"
                  "              JOIN VELTA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = "
                  "NS.ID_NOTA_FISCAL\n"
                  "              JOIN VELTA_VEN.PEDIDO PED ON PED.SEQUENCIAL_PEDIDO = "
                  "NS.SEQUENCIAL_PEDIDO\n"
                  "             WHERE NS.ORIGEM = 'A' AND NS.CODIGO_EMPRESA = :CODIGO_EMPRESA\n";
        // Each count ends with a comma, so a plain column has to close the select list;
        // USUARIO_CONECTADO does that. The condition follows AND without parentheses: one that
        // contains OR must bring its own.
        return "       NVL((SELECT COUNT(1)\n" + origem + "               AND " + condicao +
               "), 0) " + campo + ",";
    };
    // The text is added piece by piece, so it is cleared first; otherwise a second call would
    // append another statement to it. Selecting from DUAL gives one row even on a day without
    // notes, with the counts at 0.
    Q_Painel.SQL().Clear();
    Q_Painel.SQL().Add("SELECT /*PRG# 4405*/");
    // This count goes by the situation of the order and the others by that of the NF-e, so they
    // overlap: an authorised note of a billed order is in both QTD_FATURADA and QTD_AUTORIZADA.
    // The figures do not add up to a total.
    Q_Painel.SQL().Add(contagem(
        "PED.SITUACAO = 'F' AND NF.FORMA_EMISSAO = 1 AND NS.DATA_SAIDA = :DATA_FATURAMENTO",
        "QTD_FATURADA"));
    Q_Painel.SQL().Add(
        contagem("NF.SITUACAO = 'A' AND NF.FORMA_EMISSAO = 1 AND NS.DATA_SAIDA = :DATA_FATURAMENTO",
                 "QTD_AUTORIZADA"));
    Q_Painel.SQL().Add(
        contagem("NF.SITUACAO = 'D' AND NF.FORMA_EMISSAO = 1 AND NS.DATA_SAIDA = :DATA_FATURAMENTO",
                 "QTD_DIGITACAO"));
    Q_Painel.SQL().Add(
        contagem("NF.SITUACAO = 'P' AND NF.FORMA_EMISSAO = 1 AND NS.DATA_SAIDA = :DATA_FATURAMENTO",
                 "QTD_PROCESSAMENTO"));
    // The two contingency counts share everything but the date test. For a billing date of 10 May,
    // a note leaving on 10 May counts here, one of 9 May counts in QTD_ANTERIORES and one of 11
    // May in neither.
    Q_Painel.SQL().Add(
        contagem("NF.SITUACAO = 'P' AND NF.FORMA_EMISSAO IN (2, 3, 4, 5)"
                 " AND NS.DATA_SAIDA + 0 = :DATA_FATURAMENTO",
                 "QTD_CONTINGENCIA", true));
    Q_Painel.SQL().Add(
        contagem("NF.SITUACAO = 'P' AND NF.FORMA_EMISSAO IN (2, 3, 4, 5)"
                 " AND NS.DATA_SAIDA + 0 < :DATA_FATURAMENTO",
                 "QTD_ANTERIORES", true));
    Q_Painel.SQL().Add(
        contagem("NF.SITUACAO = 'G' AND NF.FORMA_EMISSAO = 1 AND NS.DATA_SAIDA = :DATA_FATURAMENTO",
                 "QTD_DENEGADA"));
    Q_Painel.SQL().Add(
        contagem("NF.SITUACAO = 'C' AND NS.DATA_SAIDA = :DATA_FATURAMENTO", "QTD_CANCELADA"));
    Q_Painel.SQL().Add("       USER USUARIO_CONECTADO");
    Q_Painel.SQL().Add("  FROM DUAL");
    // The parameters recur in every count but are filled in this one hook, on each opening.
    Q_Painel.BeforeOpen = [this](db::Dataset& d) { Q_PainelBeforeOpen(d); };

    Q_ControleDataFaturamento.SetCachedUpdates(true);
    // Brings the control row that atualizarSituacaoDataFaturamento reads; no row means the date
    // has no control record for that company. In Oracle, joining text to a null keeps the text, so
    // on a date not yet closed DESC_FECHAMENTO is a single space and not null. Code that needs the
    // state should go by SITUACAO.
    Linhas(Q_ControleDataFaturamento.SQL(),
           {"SELECT /*PRG# 4405*/ CDF.ID_CONTROLE_DATA_FATURAMENTO, CDF.CODIGO_EMPRESA,",
            "       CDF.DATA_FATURAMENTO, CDF.USUARIO_ABERTURA, CDF.DATA_ABERTURA,",
            "       CDF.USUARIO_FECHAMENTO, CDF.DATA_FECHAMENTO, CDF.SITUACAO,",
            "       CDF.USUARIO_ABERTURA || ' ' || TO_CHAR(CDF.DATA_ABERTURA, 'DD/MM/YYYY "
            "HH24:MI:SS')",
            "         DESC_ABERTURA,",
            "       CDF.USUARIO_FECHAMENTO || ' ' || TO_CHAR(CDF.DATA_FECHAMENTO, 'DD/MM/YYYY "
            "HH24:MI:SS')",
            "         DESC_FECHAMENTO", "  FROM VELTA_FIS.CONTROLE_DATA_FATURAMENTO CDF",
            " WHERE CDF.DATA_FATURAMENTO = :DATA_FATURAMENTO",
            "   AND CDF.CODIGO_EMPRESA = :CODIGO_EMPRESA"});

    // Manifests: the authorised loads with a carrier and their MDF-e. A tick
    // lives in the list's cache only.
    Linhas(UPD_MDFe.ModifySQL(), {"/* the tick lives in the list only */"});
    Q_MDFe.SetUpdateObject(&UPD_MDFe);
    // SELECAO is a constant 0 in the select, so opening the list again clears the ticks; they have
    // to be read before that.
    Q_MDFe.SetCachedUpdates(true);
    // Not interchangeable with agregadoRomaneios: this form carries the company filter and the
    // same half-open period as the query it goes into.
    const std::string agregadoMDFe = AgregadoPedidos(true);
    // A load with fewer printed notes than notes, say 1 of 2, stays out, and so does one without a
    // carrier, because that join is inner. The left join to the manifests gives one row for each
    // manifest of the load, or a single row with null manifest columns. Rows without NUMERO_MDFE
    // show only with SEM_MDFE at 1. A numbered manifest with a null situation is taken as 'D' and
    // shows under ABERTO, together with 'P'.
    Linhas(Q_MDFe.SQL(),
           {"SELECT /*PRG# 4405*/ 0 SELECAO, ROM.SEQUENCIAL_ROMANEIO, TRUNC(ROM.DATA) DATA,",
            "       SUBSTR(ROM.OBSERVACOES, 1, 1024) OBSERVACOES, ROM.SEQUENCIAL_TRANSPORTADORA,",
            "       T.RAZAO_SOCIAL, ROM.PLACA_VEICULO, MDFE.ID_MDFE,",
            "       ROM.SEQUENCIAL_TRANSPORTADORA CODIGO_TRANSPORTADORA, T.RAZAO_SOCIAL "
            "NOME_TRANSPORTADORA,",
            "       NVL(T.GERAR_CONHECIMENTO_TRANSPORTE, 0) GERAR_CONHECIMENTO_TRANSPORTE,",
            "       CASE WHEN MDFE.NUMERO_MDFE IS NOT NULL THEN NVL(MDFE.SITUACAO_MDFE, 'D') END "
            "CODIGO_SITUACAO_MDFE,",
            "       CASE WHEN MDFE.NUMERO_MDFE IS NULL THEN NULL",
            "            ELSE DECODE(NVL(MDFE.SITUACAO_MDFE, 'D'), 'D', 'Digitação', 'P', "
            "'Processamento',",
            "                        'A', 'Autorizado', 'G', 'Denegado', 'C', 'Cancelado', 'E', "
            "'Encerrado',",
            "                        MDFE.SITUACAO_MDFE) END SITUACAO_MDFE,",
            "       CASE WHEN MDFE.NUMERO_MDFE IS NOT NULL THEN '58' END MODELO,",
            "       CASE WHEN MDFE.NUMERO_MDFE IS NOT NULL THEN 'MDF' END ESPECIE,",
            "       MDFE.NUMERO_MDFE, MDFE.SERIE,",
            "       CASE WHEN MDFE.FORMA_EMISSAO IS NULL THEN NULL",
            "            WHEN MDFE.FORMA_EMISSAO = 1 THEN 'Normal' ELSE 'Contingência' END MODO,",
            "       MDFE.DATA_EMISSAO, MDFE.EMITENTE, MDFE.VALOR_TOTAL, MDFE.PESO_TOTAL",
            "  FROM VELTA_VEN.ROMANEIO ROM",
            "  JOIN VELTA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = "
            "ROM.SEQUENCIAL_TRANSPORTADORA",
            "  JOIN " + agregadoMDFe,
            "    ON A.SEQUENCIAL_ROMANEIO = ROM.SEQUENCIAL_ROMANEIO",
            "  LEFT JOIN VELTA_FIS.V_MDFE_ROMANEIO MDFE ON MDFE.SEQUENCIAL_ROMANEIO = "
            "ROM.SEQUENCIAL_ROMANEIO",
            " WHERE A.NOTAS_IMPRESSAS >= A.NOTAS_FISCAIS",
            "   AND ROM.DATA >= :DATA_INICIAL AND ROM.DATA < :DATA_FINAL + 1",
            "   AND ROM.CODIGO_EMPRESA = DECODE(NVL(:CODIGO_EMPRESA, 0), 0, MDFE.CODIGO_EMPRESA, "
            ":CODIGO_EMPRESA)",
            "   AND ((:SEM_MDFE = 1 AND MDFE.NUMERO_MDFE IS NULL)",
            "        OR (MDFE.NUMERO_MDFE IS NOT NULL",
            "            AND ((:ABERTO = 1 AND NVL(MDFE.SITUACAO_MDFE, 'D') IN ('D', 'P'))",
            "                 OR (:EMITIDO = 1 AND MDFE.SITUACAO_MDFE = 'A')",
            "                 OR (:DENEGADO = 1 AND MDFE.SITUACAO_MDFE = 'G')",
            "                 OR (:CANCELADO = 1 AND MDFE.SITUACAO_MDFE = 'C')",
            "                 OR (:ENCERRADO = 1 AND MDFE.SITUACAO_MDFE = 'E'))))",
            " ORDER BY ROM.DATA, ROM.SEQUENCIAL_ROMANEIO"});

    // Issued notes: outbound notes without a return, and return notes.
    Linhas(Upd_ConsultaNFe.ModifySQL(), {"/* the tick lives in the list only */"});
    Q_ConsultaNFe.SetUpdateObject(&Upd_ConsultaNFe);
    Q_ConsultaNFe.SetCachedUpdates(true);
    // UNION ALL pairs columns by position, so both selects must keep the same order, with NULL
    // where a return note has no value. An outbound note leaves the first part once a return names
    // it; the return enters through the second if its own date and company fit. An outbound note
    // without a situation becomes 'D' when it has a divergence row and 'P' otherwise. The wanted
    // situations must be in CLAUSULA_IN under key 0 before opening: with none there the list is
    // empty. Notes without an access key are dropped.
    Linhas(
        Q_ConsultaNFe.SQL(),
        {"SELECT /*PRG# 4405*/ Z.*",
         "  FROM (SELECT 0 SELECAO_EDOC,",
         "               CASE WHEN NS.ORIGEM = 'M' THEN 'Avulsa' ELSE 'Faturamento' END "
         "ORIGEM_DOCUMENTO,",
         "               NS.SEQUENCIAL_ROMANEIO, NF.MODELO, NF.ESPECIE, NF.SERIE, "
         "NF.NUMERO_DOCUMENTO,",
         "               NVL(NS.SITUACAO, CASE WHEN EXISTS (SELECT 1 FROM "
         "VELTA_MAT.NOTA_SAIDA_DIVERGENCIA D",
         "                                                  WHERE D.SEQUENCIAL_NOTA_SAIDA = "
         "NS.SEQUENCIAL_NOTA_SAIDA)",
         "                                     THEN 'D' ELSE 'P' END) SITUACAO_NOTA,",
         "               SUBSTR(VELTA_NFE.DESCRICAO_FORMA_EMISSAO(NF.FORMA_EMISSAO), 1, 100) MODO,",
         "               CP.DESCRICAO CATEGORIA, NS.CODIGO_CLIENTE DESTINATARIO, CLI.RAZAO_SOCIAL,",
         "               NS.DATA_EMISSAO, NS.DATA_SAIDA, NS.VALOR_TOTAL,",
         "               P.SEQUENCIAL_REPRESENTANTE AGENTE, REP.NOME NOME_AGENTE,",
         "               NS.USUARIO_CRIACAO || ' ' || TO_CHAR(NS.DATA_CRIACAO, 'DD/MM/YYYY "
         "HH24:MI:SS') CRIACAO,",
         "               NS.SEQUENCIAL_NOTA_SAIDA, NS.ID_NOTA_FISCAL, NF.CHAVE_ACESSO, "
         "NS.NOTA_SAIDA",
         "          FROM VELTA_MAT.NOTA_SAIDA NS",
         "          LEFT JOIN VELTA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL",
         "          LEFT JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO",
         "          LEFT JOIN VELTA_VEN.CATEGORIA_PEDIDO CP",
         "                 ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO",
         "          LEFT JOIN VELTA_FIN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = NS.CODIGO_CLIENTE",
         "          LEFT JOIN VELTA_FIN.REPRESENTANTE REP",
         "                 ON REP.SEQUENCIAL_REPRESENTANTE = P.SEQUENCIAL_REPRESENTANTE",
         "         WHERE NS.CODIGO_EMPRESA = :EMPRESA",
         "           AND NS.DATA_EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL",
         "           AND NOT EXISTS (SELECT 1 FROM VELTA_MAT.NOTA_DEVOLUCAO NDV",
         "                            WHERE NDV.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA)",
         "        UNION ALL",
         "        SELECT 0 SELECAO_EDOC, 'Devolução' ORIGEM_DOCUMENTO, NULL SEQUENCIAL_ROMANEIO,",
         "               NF.MODELO, NF.ESPECIE, NF.SERIE, NF.NUMERO_DOCUMENTO,",
         "               NVL(ND.SITUACAO, 'P') SITUACAO_NOTA,",
         "               SUBSTR(VELTA_NFE.DESCRICAO_FORMA_EMISSAO(NF.FORMA_EMISSAO), 1, 100) MODO,",
         "               NULL CATEGORIA, NSO.CODIGO_CLIENTE DESTINATARIO, CLI.RAZAO_SOCIAL,",
         "               ND.DATA_EMISSAO, NULL DATA_SAIDA, ND.VALOR_TOTAL,",
         "               NULL AGENTE, NULL NOME_AGENTE, NULL CRIACAO,",
         "               ND.SEQUENCIAL_NOTA_SAIDA, ND.ID_NOTA_FISCAL, NF.CHAVE_ACESSO,",
         "               ND.NOTA_DEVOLUCAO NOTA_SAIDA",
         "          FROM VELTA_MAT.NOTA_DEVOLUCAO ND",
         "          LEFT JOIN VELTA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = ND.ID_NOTA_FISCAL",
         "          LEFT JOIN VELTA_MAT.NOTA_SAIDA NSO ON NSO.SEQUENCIAL_NOTA_SAIDA = "
         "ND.SEQUENCIAL_NOTA_SAIDA",
         "          LEFT JOIN VELTA_FIN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = NSO.CODIGO_CLIENTE",
         "         WHERE ND.CODIGO_EMPRESA = :EMPRESA",
         "           AND ND.DATA_EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL) Z",
         " WHERE Z.SITUACAO_NOTA IN (SELECT CI.CARACTER FROM VELTA.CLAUSULA_IN CI WHERE CI.CHAVE = "
         "0)",
         "   AND Z.CHAVE_ACESSO IS NOT NULL",
         " ORDER BY Z.DATA_EMISSAO DESC, Z.NOTA_SAIDA DESC"});

    // Finds the loads that already have one of the loads under key 14 as their master, so key 14
    // must be filled before opening. If 10 and 20 are listed and 21 is grouped under 20, the
    // answer is 21; no row means that none of the listed loads is a master yet.
    Linhas(Q_RomaneioMestre.SQL(), {"SELECT SEQUENCIAL_ROMANEIO FROM VELTA_VEN.ROMANEIO R WHERE "
                                    "R.SEQUENCIAL_ROMANEIO_MESTRE IN "
                                    "(SELECT NUMERO FROM VELTA.CLAUSULA_IN WHERE CHAVE = 14)"});

    // Opening any of these three runs its handler, so code that reopens one need not call the
    // handler itself.
    Q_Pesagem.AfterOpen = [this](db::Dataset& d) { Q_PesagemAfterOpen(d); };
    Q_PesoRomaneios.AfterOpen = [this](db::Dataset& d) { Q_PesoRomaneiosAfterOpen(d); };
    Q_PesoTipoFrota.AfterOpen = [this](db::Dataset& d) { Q_PesoTipoFrotaAfterOpen(d); };
}
