// The MultiCTe console's queries: the load with its live sending, its
// invoices with their orders, recipients and live items, the company's
// integration parameters, the sender, the carrier, the vehicles and the
// items of an invoice.

#include "framework/global/DataBaseAccess.h"
#include "logistics/multicte/MultiCteSituacoes.h"
#include "logistics/multicte/U_MultiCTe.h"

using namespace velta;
using velta::framework::SqlLines;
using namespace velta::logistics::multicte;

namespace {

// A plate without blanks and hyphens.
std::string SemSeparadores(const std::string& coluna) {
    // Builds SQL text, not a value: the argument is pasted in as a column expression. With both
    // sides of a comparison wrapped, 'ABC-1234' and 'ABC 1234' meet as 'ABC1234'. Letter case is
    // left as it is.
    return "REPLACE(REPLACE(" + coluna + ", ' ', ''), '-', '')";
}

// One vehicle row of a load: its order, its kind, the plate column of the
// load it comes from and the model type.
std::string LinhaVeiculo(int ordem, int tipo, const std::string& placa, int modelo,
                         const std::string& placaEquipamento) {
    // The three calls are joined by UNION ALL, which needs the same columns in the same order;
    // building them here keeps them equal. The left joins keep the load's row when no equipment
    // has the plate, with RNTRC, capacity and model then null. The arguments are pasted into the
    // SQL, so they must stay fixed column names and numbers, as they are in MontaConsultas.
    return "SELECT " + std::to_string(ordem) + " ORDEM, " + std::to_string(tipo) +
           " TIPO_VEICULO, " + placa + " PLACA_VEICULO, " + std::to_string(modelo) +
           " TIPO_MODELO_VEICULAR_CARGA, E.RNTRC, E.CAPACIDADE_CARGA, E.UF_PLACA, E.RENAVAM,"
           " TF.CODIGO_TIPO_FROTA CODIGO_MODELO_VEICULAR, TF.DESCRICAO DESCRICAO_MODELO_VEICULAR,"
           " E.TIPO_RODADO, E.TIPO_CARROCERIA"
           "  FROM VELTA_VEN.ROMANEIO R"
           "  LEFT JOIN VELTA_FRO.EQUIPAMENTO E ON " +
           SemSeparadores("E.NUMERO_PLACA") + " = " + SemSeparadores(placaEquipamento) +
           "  LEFT JOIN VELTA_FRO.TIPO_FROTA TF ON TF.CODIGO_TIPO_FROTA = E.CODIGO_TIPO_FROTA"
           " WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO";
}

}  // namespace

// Only sets up the queries: SQL texts, calculated fields and events. Nothing is opened here, and
// the parameters are bound by the code that opens each query, as GeraCargaIntegracao does for the
// items and the vehicles. The column aliases are read by name when the request is built, so
// renaming one here means changing its readers too.
void TF_MultiCTe::MontaConsultas() {
    // The test for a cancelled sending ('C') stands in the join, not in WHERE: a load whose only
    // sending was cancelled still returns its row, with the RM columns null, and so looks unsent.
    // NVL is needed because a null situation compared with 'C' is not true in Oracle, and a
    // sending never cancelled would be lost. TIPO_TRANSPORTE becomes 0 for 'PR' and 1 for anything
    // else, null included; GeraVeiculo passes it on as the vehicle's ownership type.
    Q_Romaneio.SQL().SetText(SqlLines(
        {"SELECT /*PRG# 9501*/ R.SEQUENCIAL_ROMANEIO, R.CODIGO_EMPRESA,",
         "       REPLACE(R.PLACA_VEICULO, ' ', '') PLACA_VEICULO, R.PLACA_CARRETA, "
         "R.PLACA_CARRETA2,",
         "       NVL(T.UF_PLACA, R.UF_PLACA) UF_PLACA,",
         "       DECODE(R.TIPO_TRANSPORTE, 'PR', 0, 1) TIPO_TRANSPORTE,",
         "       T.SEQUENCIAL_TRANSPORTADORA, T.RAZAO_SOCIAL,",
         "       T.SEQUENCIAL_TRANSPORTADORA || ' - ' || T.RAZAO_SOCIAL DESCRICAO_TRANSPORTADOR,",
         "       TP.CODIGO_INTEGRACAO_MULTICTE TIPO_OPERACAO, TP.DESCRICAO "
         "DESCRICAO_TIPO_OPERACAO,",
         "       RM.PROTOCOLO_INTEGRACAO, RM.SITUACAO_CANCELAMENTO, RM.ID_ROMANEIO_MULTICTE,",
         "       RM.SITUACAO_CARGA_MULTICTE, RM.MDFE_NUMERO, RM.MDFE_SERIE, RM.MDFE_SITUACAO,",
         "       CASE WHEN RM.MDFE_NUMERO IS NOT NULL",
         "            THEN RM.MDFE_NUMERO || ' - ' || RM.MDFE_SERIE END MDFE_DESCRICAO_NUMERO",
         "  FROM VELTA_VEN.ROMANEIO R",
         "  LEFT JOIN VELTA_VEN.TRANSPORTADORA T",
         "    ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA",
         "  LEFT JOIN VELTA_VEN.TIPO_OPERACAO_TRANSP TP",
         "    ON TP.ID_TIPO_OPERACAO_TRANSP = R.ID_TIPO_OPERACAO_TRANSP",
         "  LEFT JOIN VELTA_VEN.ROMANEIO_MULTICTE RM",
         "    ON RM.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
         "   AND NVL(RM.SITUACAO_CANCELAMENTO, 'X') <> 'C'",
         " WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"}));
    // Calculated fields are not in the SELECT. They are declared by hand so that OnCalcFields
    // finds them by name.
    Q_Romaneio.AddField("descr_sit_carga_multicte", db::FieldType::String, 60,
                        db::FieldKind::Calculated);
    Q_Romaneio.AddField("MDFE_DESCRICAO_SITUACAO", db::FieldType::String, 30,
                        db::FieldKind::Calculated);
    // The handler captures nothing and works on the dataset it receives, deriving both
    // descriptions from the codes of the same row.
    Q_Romaneio.OnCalcFields = [](db::Dataset& d) {
        d.FieldByName("descr_sit_carga_multicte")
            .SetAsString(
                DescricaoSituacaoCarga(d.FieldByName("SITUACAO_CARGA_MULTICTE").AsString()));
        d.FieldByName("MDFE_DESCRICAO_SITUACAO")
            .SetAsString(DescricaoSituacaoMDFe(d.FieldByName("MDFE_SITUACAO").AsString()));
    };

    // SEL starts at 1 for situations 'P' and 'D'. ORDEM_ENTREGA reverses the loading order: with 5
    // orders in the load, loading position 5 gives 5 - 5 + 1 = 1 and is delivered first, position
    // 2 gives 4. TOTAL_KM is the odometer difference, 1000 to 1180 giving 180; when it is 0 the
    // delivery sector's distance is used. An item sent under a cancelled load protocol is not
    // joined, so its invoice looks unsent. An order marked REENTREGA = 1 appears only if a control
    // row with situation 'F' names this load as its redelivery.
    Q_NotasFiscais.SQL().SetText(SqlLines(
        {"SELECT /*PRG# 9502*/ CASE WHEN NF.SITUACAO IN ('P', 'D') THEN 1 ELSE 0 END SEL,",
         "       NF.MODELO, NF.ESPECIE, NF.SERIE, NF.NUMERO_DOCUMENTO, NF.SITUACAO,",
         "       SUBSTR(VELTA_NFE.DESCRICAO_SITUACAO(NF.SITUACAO), 1, 100) SITUACAO_NOTA,",
         "       NF.CODIGO_ENTIDADE_DEST, NF.NOME_DEST, P.NUMERO_PEDIDO, P.SEQUENCIAL_PEDIDO,",
         "       DECODE(IM.INTEGRADO, 1, 'SIM', 'NÃO') CTE_INTEGRADO, IM.INTEGRADO,",
         "       IM.CTE_NUMERO, IM.CTE_SERIE, IM.CTE_SITUACAO, IM.CTE_CHAVE_ACESSO,",
         "       IM.CTE_DATA_EMISSAO, IM.CTE_XML, IM.PROTOCOLO_INTEGRACAO,",
         "       IM.PROTOCOLO_INTEGRACAO_CARGA, NF.ID_NOTA_FISCAL, IM.ID_ITEM_MULTICTE,",
         "       NF.VALOR_TOTAL, NF.CODIGO_EMPRESA, NS.SEQUENCIAL_ROMANEIO,",
         "       NS.PESO_BRUTO, NS.PESO_LIQUIDO, NF.CNPJ_CPF_DEST, NF.INSCRICAO_ESTADUAL_DEST,",
         "       NF.TIPO_DEST, TRIM(NF.LOGRADOURO_DEST) LOGRADOURO_DEST, NF.NUMERO_DEST,",
         "       NF.BAIRRO_DEST, NF.CEP_DEST, NF.CODIGO_MUNICIPIO_DEST, NF.MUNICIPIO_DEST,",
         "       3 CODIGO_ATIVIDADE_DEST, '0' NUMERO_CARTAO_CIOT_DEST,",
         "       FM.NOME NOME_MOTORISTA, EM.CPF_CNPJ CPF_MOTORISTA,",
         "       (SELECT COUNT(DISTINCT PO.SEQUENCIAL_PEDIDO) FROM VELTA_VEN.PEDIDO PO",
         "         WHERE PO.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)",
         "         - NVL(P.ORDEM_CARREGAMENTO, 0) + 1 ORDEM_ENTREGA,",
         "       CASE WHEN ABS(NVL(R.KM_FINAL, 0) - NVL(R.KM_INICIAL, 0)) = 0",
         "            THEN NVL(SE.DISTANCIA_KM, 0)",
         "            ELSE ABS(NVL(R.KM_FINAL, 0) - NVL(R.KM_INICIAL, 0)) END TOTAL_KM",
         "  FROM VELTA_MAT.NOTA_SAIDA NS",
         "  JOIN VELTA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL",
         "  JOIN VELTA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO",
         "  JOIN VELTA_VEN.PEDIDO P",
         "    ON P.SEQUENCIAL_PEDIDO = NVL(NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM, NS.SEQUENCIAL_PEDIDO)",
         "  JOIN VELTA_VEN.ENTIDADE ED ON ED.ID_ENTIDADE = NF.ID_ENTIDADE_DEST",
         "  LEFT JOIN VELTA_RH.FUNCIONARIO FM ON FM.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA",
         "  LEFT JOIN VELTA_VEN.ENTIDADE EM ON EM.ID_ENTIDADE = FM.ID_ENTIDADE",
         "  LEFT JOIN VELTA_VEN.SETOR_ENTREGA SE ON SE.ID_SETOR_ENTREGA = R.ID_SETOR_ENTREGA",
         "  LEFT JOIN VELTA_VEN.ITEM_MULTICTE IM",
         "    ON IM.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO",
         "   AND IM.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
         "   AND NOT EXISTS (SELECT 1 FROM VELTA_VEN.ROMANEIO_MULTICTE RC",
         "                    WHERE RC.SEQUENCIAL_ROMANEIO = IM.SEQUENCIAL_ROMANEIO",
         "                      AND RC.PROTOCOLO_INTEGRACAO = IM.PROTOCOLO_INTEGRACAO_CARGA",
         "                      AND RC.SITUACAO_CANCELAMENTO = 'C')",
         " WHERE NS.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
         "   AND (NVL(P.REENTREGA, 0) <> 1",
         "        OR EXISTS (SELECT 1 FROM VELTA_VEN.CONTROLE_PEDIDO_ENTREGAS CE",
         "                    WHERE CE.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
         "                      AND CE.SITUACAO = 'F'",
         "                      AND CE.SEQUENCIAL_ROMANEIO_REENTREGA = NS.SEQUENCIAL_ROMANEIO))",
         " ORDER BY NF.NUMERO_DOCUMENTO"}));
    // The tick column lives on the screen only: its changes stay in the
    // cache, which is never applied.
    Q_NotasFiscais.SetUpdateObject(&Upd_NotasFiscais);
    Q_NotasFiscais.SetCachedUpdates(true);
    Q_NotasFiscais.AddField("DESCRICAO_CTE_SITUACAO", db::FieldType::String, 30,
                            db::FieldKind::Calculated);
    // Derived from CTE_SITUACAO of the same row, in the way of the load's descriptions above.
    Q_NotasFiscais.OnCalcFields = [](db::Dataset& d) {
        d.FieldByName("DESCRICAO_CTE_SITUACAO")
            .SetAsString(DescricaoSituacaoCTe(d.FieldByName("CTE_SITUACAO").AsString()));
    };
    // What the buttons allow depends on the current invoice, so their state is worked out again
    // when the cursor moves. The loops over this query in the form's other methods move that
    // cursor too.
    Q_NotasFiscais.AfterScroll = [this](db::Dataset&) { AjustaBotoes(); };

    // With parameters but no integration chosen, the left join still returns a row: the id is 0
    // and NOME, URL and TOKEN are null. A company without a parameters row returns nothing at all.
    // The branch code found here becomes the request's filial.
    Q_DadosAPI.SQL().SetText(SqlLines(
        {"SELECT /*PRG# 9503*/ NVL(P.ID_INTEGRACAO_API_MULTI_CTE, 0) ID_INTEGRACAO_API_MULTI_CTE,",
         "       NVL(P.CODIGO_FILIAL_INTEG_MULTI_CTE, 0) CODIGO_FILIAL_INTEG_MULTI_CTE,",
         "       A.NOME, A.URL, A.TOKEN", "  FROM VELTA_VEN.PARAMETROS P",
         "  LEFT JOIN VELTA_MAT.INTEGRACAO_API A",
         "    ON A.ID_INTEGRACAO_API = P.ID_INTEGRACAO_API_MULTI_CTE",
         " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"}));

    // The municipality code is reached through the company's CEP and that CEP's city. Both are
    // left joins, so a CEP missing from the table leaves the code null but keeps the sender. The
    // activity and CIOT card columns are constants that give GeraRemetente the same kind of fields
    // as the recipient has.
    Q_Remetente.SQL().SetText(SqlLines(
        {"SELECT /*PRG# 9504*/ E.CGC CNPJ_CPF, E.ENDERECO, E.NUMERO, E.BAIRRO, E.CIDADE, E.CEP,",
         "       E.NOME_FANTASIA, E.RAZAO_SOCIAL, E.TIPO_PESSOA, E.INSCRICAO_ESTADUAL,",
         "       2 CODIGO_ATIVIDADE, 0 NUMERO_CARTAO_CIOT, CI.CODIGO_MUNICIPIO_IBGE",
         "  FROM VELTA_FIS.EMPRESA E", "  LEFT JOIN VELTA_FIN.CEP C ON C.CEP = E.CEP",
         "  LEFT JOIN VELTA_FIN.CIDADE CI ON CI.CODIGO_CIDADE = C.CODIGO_CIDADE",
         " WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA"}));

    // Two CEPs are at work: the address sent carries T.CEP, while the municipality code is looked
    // up through the CEP of the linked entity EN. LIBERACAO_PAGAMENTO null counts as 0, which
    // GeraTransportadora reads as no automatic release.
    Q_Transportadora.SQL().SetText(SqlLines(
        {"SELECT /*PRG# 9505*/ T.CGC CNPJ_CPF, T.ENDERECO, T.NUMERO, T.BAIRRO, T.CIDADE, T.CEP,",
         "       T.RNTRC, NVL(T.LIBERACAO_PAGAMENTO, 0) LIBERACAO_PAGAMENTO, T.RAZAO_SOCIAL,",
         "       T.INSCRICAO_ESTADUAL, EN.FANTASIA NOME_FANTASIA, CI.CODIGO_MUNICIPIO_IBGE",
         "  FROM VELTA_VEN.TRANSPORTADORA T",
         "  LEFT JOIN VELTA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = T.ID_ENTIDADE",
         "  LEFT JOIN VELTA_FIN.CEP C ON C.CEP = EN.CEP",
         "  LEFT JOIN VELTA_FIN.CIDADE CI ON CI.CODIGO_CIDADE = C.CODIGO_CIDADE",
         " WHERE T.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA"}));

    // The plates are filtered outside the union because PLACA_VEICULO is an alias of the inner
    // SELECTs. Oracle treats an empty string as null, so a plate of blanks alone disappears as
    // well. The third line takes its plate from the equipment, so a second trailer needs an
    // equipment row to appear. ORDEM 1 is the line GeraCargaIntegracao takes as the tractor, and
    // the sort keeps the trailers in the load's order.
    Q_Veiculo.SQL().SetText(
        "SELECT /*PRG# 9506*/ V.* FROM (" +
        LinhaVeiculo(1, 0, SemSeparadores("R.PLACA_VEICULO"), 4, "R.PLACA_VEICULO") +
        "\n UNION ALL " +
        LinhaVeiculo(2, 1, SemSeparadores("R.PLACA_CARRETA"), 3, "R.PLACA_CARRETA") +
        "\n UNION ALL " +
        LinhaVeiculo(3, 1, SemSeparadores("E.NUMERO_PLACA"), 3, "R.PLACA_CARRETA2") +
        ") V\n WHERE V.PLACA_VEICULO IS NOT NULL\n ORDER BY V.ORDEM\n");

    // The inner joins leave out an item whose product, material or group is not found, while a
    // product without a conservation type stays, with CONSERVACAO null. The sort matters beyond
    // display: GeraCargaIntegracao lets the last item decide the cargo type. UPPER makes its
    // comparison with "RESFRIADO" and "CONGELADO" independent of how the description was typed.
    Q_ItensNotaFiscal.SQL().SetText(
        SqlLines({"SELECT /*PRG# 9507*/ PR.CODIGO_PRODUTO, I.DESCRICAO, G.CODIGO_GRUPO,",
                  "       G.NOME DESCRICAO_GRUPO, M.PESO_LIQUIDO, M.PESO_BRUTO, I.QUANTIDADE,",
                  "       I.UNIDADE_MEDIDA, I.VALOR_UNITARIO, UPPER(TC.DESCRICAO) CONSERVACAO",
                  "  FROM VELTA_NFE.ITEM_NOTA I",
                  "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
                  "  JOIN VELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = PR.CODIGO_MATERIAL",
                  "  JOIN VELTA_MAT.GRUPO G ON G.CODIGO_GRUPO = M.CODIGO_GRUPO",
                  "  LEFT JOIN VELTA_VEN.TIPO_CONSERVACAO TC",
                  "    ON TC.ID_TIPO_CONSERVACAO = PR.ID_TIPO_CONSERVACAO",
                  " WHERE I.ID_NOTA_FISCAL = :ID_NOTA_FISCAL", " ORDER BY I.ID_ITEM_NOTA"}));

    // A parameter not set comes back as 0, but the joins use the raw columns, so its descriptions
    // come back null.
    Q_ParametroMultiCte.SQL().SetText(
        SqlLines({"SELECT /*PRG# 9508*/ NVL(P.MULTICTE_CATEGORIA, 0) MULTICTE_CATEGORIA,",
                  "       NVL(P.MULTICTE_COMP_CATEGORIA, 0) MULTICTE_COMP_CATEGORIA,",
                  "       NVL(P.MULTICTE_CONTA_CONTABIL, 0) MULTICTE_CONTA_CONTABIL,",
                  "       NVL(P.MULTICTE_OBJETO_CUSTO, 0) MULTICTE_OBJETO_CUSTO,",
                  "       CC.DESCRICAO DESCR_CONTA_CONTABIL_MC,",
                  "       NVL(CC.POSSUI_CENTRO_CUSTO, 0) POSSUI_CENTRO_CUSTO, CC.CONTA,",
                  "       OC.DESCRICAO DESCR_OBJETO_CUSTO_MC", "  FROM VELTA_VEN.PARAMETROS P",
                  "  LEFT JOIN VELTA_FIS.CONTA_CONTABIL CC",
                  "    ON CC.CODIGO_CONTA_CONTABIL = P.MULTICTE_CONTA_CONTABIL",
                  "  LEFT JOIN VELTA_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = "
                  "P.MULTICTE_OBJETO_CUSTO",
                  " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"}));
}
