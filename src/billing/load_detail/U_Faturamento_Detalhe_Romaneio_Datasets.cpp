// The load detail's queries: the company's parameters, the lists of its
// combos, the load's clients and containers, the items with their totals and
// weights, and the queries of the warehouse return file.

#include <initializer_list>
#include <string_view>

#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio_Valores.h"
#include "framework/global/TelaEmCodigo.h"

using namespace velta;
using velta::framework::Linhas;

namespace {

// One branch of the item list; `condicao` picks the items of the branch.
std::string ItensDoRomaneio(const std::string& condicao) {
    // The condition is appended after an AND without brackets, so an OR at its top level must
    // bring its own. The text has no ORDER BY because it is used as a branch of a UNION ALL.
    // Client and category are left joins, so an item isn't lost when either is missing, but only
    // orders with status 'A' appear.
    return "SELECT P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, P.DATA_EMISSAO, P.CODIGO_CLIENTE,\n"
           "       P.CODIGO_EMPRESA, P.SEQUENCIAL_CATEGORIA_PEDIDO,\n"
           "       NVL(CP.VENDA_EXPORTACAO_INDIRETA, 0) VENDA_EXPORTACAO_INDIRETA, CP.TOLERANCIA,\n"
           "       CP.BLOQUEIO_POR_LIMITE, C.RAZAO_SOCIAL, C.CGC_MATRIZ,\n"
           "       NVL(C.IGNORAR_LIMITE_CREDITO_MATRIZ, 0) IGNORAR_LIMITE_CREDITO_MATRIZ,\n"
           "       PR.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO,\n"
           "       NVL(PR.INF_PESO_BRUTO_FECHA_ROMANEIO, 0) INF_PESO_BRUTO_FECHA_ROMANEIO,\n"
           "       PR.PESO_LIQUIDO, NVL(PR.UNIDADE_PESO, PR.UNIDADE) CODIGO_UNIDADE_MEDIDA,\n"
           "       IP.SEQUENCIAL_ITEM_PEDIDO, IP.EXPEDIDO,\n"
           "       NVL(IP.QUANTIDADE_EXPEDIDO, 0) QUANTIDADE_EXPEDIDO, IP.QUANTIDADE_PESO,\n"
           "       IP.QUANTIDADE_PESO_BRUTO, IP.QUANTIDADE_FATURAR, IP.TIPO_UNIDADE_MEDIDA,\n"
           "       IP.VALOR_UNITARIO, IP.NUMERO_LOTE_PRODUTO, NVL(IP.CANCELADO, 0) CANCELADO,\n"
           "       IP.ROTULO, IP.QUANTIDADE_ORIGINAL, IP.MODO_EMBARQUE, IP.QUANTIDADE,\n"
           "       " +
           detalhe_romaneio::ValorFechamentoSql("IP", "PR") +
           " VALOR_ITEM_PEDIDO_FECHAMENTO\n"
           "  FROM VELTA_VEN.PEDIDO P\n"
           "  JOIN VELTA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
           "  JOIN VELTA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
           "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
           "  LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
           "  LEFT JOIN VELTA_VEN.CATEGORIA_PEDIDO CP\n"
           "         ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
           " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
           "   AND P.SITUACAO = 'A'\n"
           "   AND " +
           condicao + "\n";
}

}  // namespace

// Gives the queries their connection, then their texts, and passes the larger groups on to methods
// of their own. This method opens nothing; each query is opened where it is needed, with its
// parameters filled first.
void TF_Faturamento_Detalhe_Romaneio::MontaDatasets() {
    // A query added to the form has to be entered in this list or get its database name elsewhere,
    // as Q_NotaVendaAdquirente does in MontaContaOrdem. Without one it has no connection to open
    // on.
    for (db::Query* q : {&Q_Parametros,
                         &Q_ParametrosExportacao,
                         &Q_Funcionario,
                         &Q_PermissaoFuncionario,
                         &Q_Cliente,
                         &Q_Container,
                         &Q_ModalidadePadrao,
                         &Q_UF,
                         &Q_TIpoOperacaoTransportadora,
                         &Q_TipoCarga,
                         &Q_Item_Pedido,
                         &Q_TotalItem,
                         &Q_PesoBruto,
                         &Q_Pesagem,
                         &Q_Credito_Cliente,
                         &Q_Categoria,
                         &Q_Pedidos_Dia,
                         &Q_Romaneio,
                         &Q_Inconsistencias,
                         &Q_InconsistenciasObrigatorias,
                         &Q_LayoutRetornoArmazenagem,
                         &Q_ItemPedidoExportacao})
        q->SetDatabaseName("Data_Base");

    // Most switches fall back to 0, so an unset parameter reads as switched off. The country falls
    // back to 55 and the XML version to '3.10'. The freight closing mode, the retention rate, its
    // CFOP and the integration layout have no default and may arrive null. The left joins keep the
    // parameter row when the company or its country isn't registered.
    Linhas(Q_Parametros.SQL(),
           {"SELECT /*PRG#4407*/ NVL(P.IMPORTA_PESOS_PEDIDO, 0) IMPORTA_PESOS_PEDIDO,",
            "       P.FECHAMENTO_FRETE_FATURAMENTO,",
            "       NVL(P.CALCULA_FRETE_AUTOMATICO, 0) CALCULA_FRETE_AUTOMATICO,",
            "       NVL(P.VALIDAR_TIPO_FRETE_ROMANEIO, 0) VALIDAR_TIPO_FRETE_ROMANEIO,",
            "       NVL(P.UTILIZA_CONTROLE_CSN, 0) UTILIZA_CONTROLE_CSN,",
            "       NVL(PA.CODIGO_PAIS, 55) CODIGO_PAIS,",
            "       NVL(P.UTILIZA_SELO_FISCAL, 0) UTILIZA_SELO_FISCAL,",
            "       NVL(P.DESABILITAR_PESAGEM_BALANCAO, 0) DESABILITAR_PESAGEM_BALANCAO,",
            "       NVL(P.RETENCAO_ICMS_FRETE, 0) RETENCAO_ICMS_FRETE,",
            "       P.RETENCAO_ICMS_FRETE_ALIQUOTA, P.RETENCAO_ICMS_FRETE_CFOP,",
            "       NVL(P.INF_NUMERO_LOTE_PRODUTO, 0) INF_NUMERO_LOTE_PRODUTO,",
            "       NVL(P.VERSAO_XML_NFE, '3.10') VERSAO_XML_NFE,",
            "       NVL(P.ATIVAR_INTEGRACAO_MULTI_CTE, 0) ATIVAR_INTEGRACAO_MULTI_CTE,",
            "       P.LAYOUT_INTEGRACAO,",
            "       NVL(P.VALIDAR_FRETE_PREV_REALIZADO, 0) VALIDAR_FRETE_PREV_REALIZADO",
            "  FROM VELTA_VEN.PARAMETROS P",
            "  LEFT JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA",
            "  LEFT JOIN VELTA_FIS.PAIS PA ON PA.CODIGO_PAIS = E.CODIGO_PAIS",
            " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"});
    // A company without export parameters gives no row at all, unlike a null mask, so a reader has
    // to allow for an empty result.
    Linhas(
        Q_ParametrosExportacao.SQL(),
        {"SELECT /*PRG#4407*/ PE.MASCARA_CERTIFICADO_SANITARIO, PE.MASCARA_NUMERO_CONTAINER",
         "  FROM VELTA_VEN.PARAMETRO_EXPORTACAO PE", " WHERE PE.CODIGO_EMPRESA = :CODIGO_EMPRESA"});
    // USER is the database session's user, so this query takes no parameter. The next one asks
    // about the user named in :USUARIO, who may be someone else.
    Linhas(Q_Funcionario.SQL(), {"SELECT /*PRG#4407*/ NVL(F.PERMITE_FECHAMENTO_FRETE_VENDA, 0) "
                                 "PERMITE_FECHAMENTO_FRETE_VENDA",
                                 "  FROM VELTA_RH.FUNCIONARIO F", " WHERE F.USERNAME = USER"});
    Linhas(Q_PermissaoFuncionario.SQL(),
           {"SELECT /*PRG#4407*/ NVL(F.PERMITE_INF_QTDE_GANCHOS_ROMAN, 0) "
            "PERMITE_INF_QTDE_GANCHOS_ROMAN,",
            "       NVL(F.PERMITE_INF_QTDE_PALLET_ROMAN, 0) PERMITE_INF_QTDE_PALLET_ROMAN",
            "  FROM VELTA_RH.FUNCIONARIO F", " WHERE F.USERNAME = :USUARIO"});
    // One row per client, however many orders it has in the load. ORDER BY 4 sorts by the client's
    // lowest order: with orders 120 and 135 for one client and 118 for another, the second comes
    // first. AbreClientes relies on this when it reads the first row.
    Linhas(Q_Cliente.SQL(),
           {"SELECT /*PRG#4407*/ C.CODIGO_CLIENTE, C.TIPO_ENTIDADE, C.TIPO_LIMITE_PEDIDO,",
            "       MIN(P.SEQUENCIAL_PEDIDO) PRIMEIRO_PEDIDO", "  FROM VELTA_VEN.PEDIDO P",
            "  JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE",
            " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
            " GROUP BY C.CODIGO_CLIENTE, C.TIPO_ENTIDADE, C.TIPO_LIMITE_PEDIDO", " ORDER BY 4"});
    // Containers hang on the orders, so the load is reached through PEDIDO. They come in the order
    // of their IDs, and those without a number are left out.
    Linhas(Q_Container.SQL(),
           {"SELECT /*PRG#4407*/ C.NUMERO_CONTAINER", "  FROM VELTA_VEN.CONTAINER C",
            "  JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = C.SEQUENCIAL_PEDIDO",
            " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
            "   AND C.NUMERO_CONTAINER IS NOT NULL", " ORDER BY C.ID_CONTAINER"});
    // The six listed codes are offered for every XML version, the rest only when the version's
    // first digit is above 3. '3.10' gives 3 and keeps to the list; '4.00' gives 4 and shows all.
    // The parameter needs a digit as its first character, or TO_NUMBER fails.
    Linhas(Q_ModalidadePadrao.SQL(),
           {"SELECT /*PRG#4407*/ M.CODIGO_MODALIDADE_FRETE,",
            "       SUBSTR(M.CODIGO_MODALIDADE_FRETE || ' - ' || M.DESCRICAO, 1, 120) DESCRICAO",
            "  FROM VELTA_FIS.MODALIDADE_FRETE_NFE M",
            " WHERE M.CODIGO_MODALIDADE_FRETE IN (0, 1, 2, 3, 4, 9)",
            "    OR TO_NUMBER(SUBSTR(:VERSAO_XML_NFE, 1, 1)) > 3",
            " ORDER BY M.CODIGO_MODALIDADE_FRETE"});
    // The extra null row lets the user clear the state in the combo. ORDEM puts it ahead of the
    // real states, and the entry '.' is kept out of the list.
    Linhas(Q_UF.SQL(),
           {"SELECT /*PRG#4407*/ UF FROM (SELECT NULL UF, 0 ORDEM FROM DUAL",
            "                             UNION ALL",
            "                             SELECT E.UF, 1 ORDEM FROM VELTA_MAT.ESTADO E",
            "                              WHERE E.UF <> '.') X", " ORDER BY X.ORDEM, X.UF"});
    // The integration code is shown in front of the description and also sets the order of the
    // list, so the entries appear sorted by what the user sees first.
    Linhas(Q_TIpoOperacaoTransportadora.SQL(),
           {"SELECT /*PRG#4407*/ T.ID_TIPO_OPERACAO_TRANSP,",
            "       T.CODIGO_INTEGRACAO || ' - ' || T.DESCRICAO DESCRICAO",
            "  FROM VELTA_VEN.TIPO_OPERACAO_TRANSP T", " ORDER BY T.CODIGO_INTEGRACAO"});
    Linhas(Q_TipoCarga.SQL(), {"SELECT /*PRG#4407*/ T.TIPO_CARGA, T.DESCRICAO",
                               "  FROM VELTA_FIS.V_TIPO_CARGA T", " ORDER BY T.TIPO_CARGA"});
    // These groups come after the loop above, which has already given the item, credit and
    // warehouse queries their database name.
    MontaDatasetsItens();
    MontaDatasetsCredito();
    MontaDatasetsArmazem();
    MontaDatasetsFrete();
    MontaDatasetsDocumentos();
}

// Sets up the item list that the user edits, with its update statement and events, and the queries
// for totals, weights, scale and export items.
void TF_Faturamento_Detalhe_Romaneio::MontaDatasetsItens() {
    // The quantity to invoice isn't taken from its own field: it gets the shipped quantity, so the
    // two are equal after each save. A null EXPEDIDO is saved as 1. The row is found by the old
    // key value, and columns not named here, such as the unit price, are not written by an edit.
    Linhas(Upd_Item_Pedido.ModifySQL(),
           {"UPDATE /*PRG#4407*/ VELTA_VEN.ITEM_PEDIDO SET",
            "  QUANTIDADE_EXPEDIDO = :QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO = :QUANTIDADE_PESO,",
            "  QUANTIDADE_FATURAR = :QUANTIDADE_EXPEDIDO,",
            "  QUANTIDADE_PESO_BRUTO = :QUANTIDADE_PESO_BRUTO, EXPEDIDO = NVL(:EXPEDIDO, 1),",
            "  NUMERO_LOTE_PRODUTO = :NUMERO_LOTE_PRODUTO, CANCELADO = :CANCELADO,",
            "  ROTULO = :ROTULO, QUANTIDADE = :QUANTIDADE",
            "WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO"});
    Q_Item_Pedido.SetUpdateObject(&Upd_Item_Pedido);
    // With cached updates, Post changes just the rows in memory; the UPDATE above runs when the
    // cache is applied. Queries that read the tables directly, such as Q_TotalItem, don't see a
    // change before that.
    Q_Item_Pedido.SetCachedUpdates(true);
    // The items of both shipping modes, with the totals of each order and of
    // the load: the orders' totals are summed over the same items in a
    // narrow query and the load's from them (cheaper than windows over the
    // wide rows).
    const std::string porLotes =
        "NVL(IP.MODO_EMBARQUE, 'X') <> 'B'\n"
        "   AND (P.LOCAL_EXPEDICAO = 'A' OR R.LOCAL_EXPEDICAO IN "
        "('M', 'A'))";
    // The two branches exclude each other: NVL turns a null shipping mode into 'X', which sends it
    // to the second one, so UNION ALL can't repeat an item. T must use the same conditions as the
    // branches, or the totals would cover other items than those listed. With orders totalling 300
    // and 200, each row of the first carries 300 as its order total and 500 as the load's.
    Linhas(
        Q_Item_Pedido.SQL(),
        {"WITH T AS (SELECT P.SEQUENCIAL_PEDIDO,",
         "                  SUM(" + detalhe_romaneio::ValorFechamentoSql("IP", "PR") + ")",
         "                    VALOR_TOTAL_PEDIDO_FECHAMENTO,",
         "                  SUM(NVL(IP.QUANTIDADE_PESO, 0)) QUANTIDADE_QUILOS,",
         "                  SUM(NVL(IP.QUANTIDADE_PESO_BRUTO, 0)) QUANTIDADE_QUILOS_BRUTO",
         "             FROM VELTA_VEN.PEDIDO P",
         "             JOIN VELTA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO",
         "             JOIN VELTA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
         "             JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO",
         "            WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
         "              AND P.SITUACAO = 'A'",
         "              AND (IP.MODO_EMBARQUE = 'B' OR (" + porLotes + "))",
         "            GROUP BY P.SEQUENCIAL_PEDIDO)",
         "SELECT /*PRG#4407*/ X.*, T.VALOR_TOTAL_PEDIDO_FECHAMENTO, G.VALOR_TOTAL,",
         "       G.QUANTIDADE_QUILOS, G.QUANTIDADE_QUILOS_BRUTO,",
         "       X.NUMERO_PEDIDO || ' - ' || X.RAZAO_SOCIAL DESCRICAO_PEDIDO",
         "  FROM (" + ItensDoRomaneio("IP.MODO_EMBARQUE = 'B'"),
         "        UNION ALL",
         "        " + ItensDoRomaneio(porLotes) + ") X",
         "  JOIN T ON T.SEQUENCIAL_PEDIDO = X.SEQUENCIAL_PEDIDO",
         " CROSS JOIN (SELECT SUM(T.VALOR_TOTAL_PEDIDO_FECHAMENTO) VALOR_TOTAL,",
         "                    SUM(T.QUANTIDADE_QUILOS) QUANTIDADE_QUILOS,",
         "                    SUM(T.QUANTIDADE_QUILOS_BRUTO) QUANTIDADE_QUILOS_BRUTO",
         "               FROM T) G",
         " ORDER BY X.SEQUENCIAL_PEDIDO, X.CODIGO_PRODUTO"});
    // The events only pass on to methods of the form. They are attached before the first opening,
    // so that opening already runs through them.
    Q_Item_Pedido.AfterOpen = [this](db::Dataset& d) { Q_Item_PedidoAfterOpen(d); };
    Q_Item_Pedido.AfterInsert = [this](db::Dataset& d) { Q_Item_PedidoAfterInsert(d); };
    Q_Item_Pedido.BeforePost = [this](db::Dataset& d) { Q_Item_PedidoBeforePost(d); };
    Q_Item_Pedido.AfterPost = [this](db::Dataset& d) { Q_Item_PedidoAfterPost(d); };
    // Also fires when code moves the cursor, not just the user, so a loop over the items calls the
    // handler for every row it passes.
    Q_Item_Pedido.AfterScroll = [this](db::Dataset& d) { Q_Item_PedidoAfterScroll(d); };

    // Products measured in KG are priced by weight, the others by shipped quantity: 12.5 kg at
    // 4.00 give 50.00, and 3 boxes at 4.00 give 12.00. Each item is rounded before the sum, so two
    // items of 1.004 make 2.00 and not 2.01. Only items with shipping mode 'B' count, so the
    // result can be lower than the total of the item list.
    Linhas(Q_TotalItem.SQL(),
           {"SELECT /*PRG#4407*/",
            "       NVL(SUM(ROUND(CASE WHEN NVL(PR.UNIDADE_PESO, PR.UNIDADE) = 'KG'",
            "                          THEN NVL(IP.QUANTIDADE_PESO, 0) * NVL(IP.VALOR_UNITARIO, 0)",
            "                          ELSE NVL(IP.QUANTIDADE_EXPEDIDO, 0) * "
            "NVL(IP.VALOR_UNITARIO, 0) END, 2)), 0)",
            "         VALOR_TOTAL,", "       NVL(SUM(IP.QUANTIDADE_PESO), 0) QUANTIDADE_QUILOS,",
            "       NVL(SUM(IP.QUANTIDADE_PESO_BRUTO), 0) QUANTIDADE_QUILOS_BRUTO",
            "  FROM VELTA_VEN.PEDIDO P",
            "  JOIN VELTA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
            "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO",
            " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO", "   AND P.SITUACAO = 'A'",
            "   AND IP.MODO_EMBARQUE = 'B'"});
    // Formats are set after opening, when the fields exist. Values get two decimals and weights
    // three.
    Q_TotalItem.AfterOpen = [](db::Dataset& d) {
        d.FieldByName("VALOR_TOTAL").SetDisplayFormat(",0.00");
        d.FieldByName("QUANTIDADE_QUILOS").SetDisplayFormat(",0.000");
        d.FieldByName("QUANTIDADE_QUILOS_BRUTO").SetDisplayFormat(",0.000");
    };

    // A gross weight entered on the item wins, even when it is 0. Otherwise it is the quantity to
    // invoice plus the packaging per unit times that quantity. With 10 units, 2 packages of 0.1, a
    // packing of 0.5 and a tare of 0.3, the packaging is 1.0 per unit and the gross weight 20.
    // Classification 'CCO' adds no packaging; a product without classification does. Neither order
    // status nor shipping mode is filtered here.
    Linhas(Q_PesoBruto.SQL(),
           {"SELECT /*PRG#4407*/",
            "       NVL(SUM(CASE WHEN IP.QUANTIDADE_PESO_BRUTO IS NOT NULL THEN "
            "IP.QUANTIDADE_PESO_BRUTO",
            "                    ELSE NVL(IP.QUANTIDADE_FATURAR, 0)",
            "                         + CASE WHEN CL.TIPO_CLASSIFICACAO = 'CCO' THEN 0",
            "                                ELSE (NVL(PR.PESO_EMBALAGEM_INDIVIDUAL, 0)",
            "                                      * NVL(PR.QUANTIDADE_EMBALAGEM, 0)",
            "                                      + NVL(E.PESO, 0) + NVL(PR.TARA_PRODUCAO, 0))",
            "                                     * NVL(IP.QUANTIDADE_FATURAR, 0) END END), 0) "
            "PESO_BRUTO,",
            "       NVL(SUM(IP.QUANTIDADE_PESO), 0) PESO_LIQUIDO", "  FROM VELTA_VEN.PEDIDO P",
            "  JOIN VELTA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
            "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO",
            "  LEFT JOIN VELTA_VEN.CLASSIFICACAO_PRODUTO CL",
            "         ON CL.ID_CLASSIFICACAO_PRODUTO = PR.ID_CLASSIFICACAO_PRODUTO",
            "  LEFT JOIN VELTA_VEN.EMBALAGEM E ON E.ID_EMBALAGEM = PR.ID_EMBALAGEM",
            " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"});
    // Both weights are shown with three decimals, the same precision as in the item totals.
    Q_PesoBruto.AfterOpen = [](db::Dataset& d) {
        d.FieldByName("PESO_BRUTO").SetDisplayFormat("#,###,###,##0.000");
        d.FieldByName("PESO_LIQUIDO").SetDisplayFormat("#,###,###,##0.000");
    };

    // Takes the latest weighing of the plate by highest ID. Hyphens and blanks are removed on both
    // sides, so ABC-1234 and ABC 1234 are the same plate, but upper and lower case still differ. A
    // record without a positive gross weight is ignored, and both end days count in full. If
    // nothing fits, MAX is null and the query returns no row.
    Linhas(Q_Pesagem.SQL(),
           {"SELECT /*PRG#4407*/ P.PESO_LIQUIDO", "  FROM VELTA_PEC.PESAGEM P",
            " WHERE P.ID_PESAGEM = (SELECT MAX(X.ID_PESAGEM) FROM VELTA_PEC.PESAGEM X",
            "                        WHERE X.CODIGO_EMPRESA = :CODIGO_EMPRESA",
            "                          AND REPLACE(REPLACE(X.PLACA, '-', ''), ' ', '')",
            "                              = REPLACE(REPLACE(:PLACA, '-', ''), ' ', '')",
            "                          AND NVL(X.PESO_BRUTO, 0) > 0",
            "                          AND TRUNC(X.DATA_PESO_BRUTO) BETWEEN TRUNC(:DATA_INICIAL)",
            "                                                           AND TRUNC(:DATA_FINAL))"});
    Q_Pesagem.AfterOpen = [](db::Dataset& d) {
        d.FieldByName("PESO_LIQUIDO").SetDisplayFormat("#,###,###,##0.00");
    };

    // Answers by presence alone: a row means that the item has export data, an empty result that
    // it has none.
    Linhas(Q_ItemPedidoExportacao.SQL(),
           {"SELECT /*PRG#4407*/ 1 EXISTE FROM VELTA_VEN.ITEM_PEDIDO_EXPORTACAO E",
            " WHERE E.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO"});
}

// Prepares the queries around the warehouse's return file: the load's import mark, the divergences
// found and the layout used to read the lines.
void TF_Faturamento_Detalhe_Romaneio::MontaDatasetsArmazem() {
    Linhas(Q_Romaneio.SQL(),
           {"SELECT /*PRG#4407*/ R.SEQUENCIAL_ROMANEIO, R.ARQUIVO_IMPORTADO",
            "  FROM VELTA_VEN.ROMANEIO R", " WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"});
    // Lists all divergences in the order they were recorded, which is what their IDs follow.
    Linhas(Q_Inconsistencias.SQL(),
           {"SELECT /*PRG#4407*/ D.ID_ROMANEIO_DIVERGENCIA, D.TIPO, D.DESCRICAO",
            "  FROM VELTA_VEN.ROMANEIO_DIVERGENCIA D",
            " WHERE D.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
            " ORDER BY D.ID_ROMANEIO_DIVERGENCIA"});
    // The same columns and order as above, limited to type 'O', so emptiness of this query can be
    // tested without going through the full list.
    Linhas(Q_InconsistenciasObrigatorias.SQL(),
           {"SELECT /*PRG#4407*/ D.ID_ROMANEIO_DIVERGENCIA, D.TIPO, D.DESCRICAO",
            "  FROM VELTA_VEN.ROMANEIO_DIVERGENCIA D",
            " WHERE D.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO", "   AND D.TIPO = 'O'",
            " ORDER BY D.ID_ROMANEIO_DIVERGENCIA"});
    // Every row carries the full line length next to its own field: sizes of 10, 6 and 14 give 30
    // on all three. The window has no partition, so the sum covers all fields returned for the
    // warehouse. Sorting by start position lets a line be cut from left to right. A warehouse
    // without a return layout gives no rows.
    Linhas(
        Q_LayoutRetornoArmazenagem.SQL(),
        {"SELECT /*PRG#4407*/ C.*, SUM(C.TAMANHO) OVER () TAMANHO_LINHA",
         "  FROM VELTA_VEN.ARMAZEM_EXPORTACAO A", "  JOIN VELTA_VEN.LAYOUT_IMP_REGISTRO R",
         "    ON R.ID_LAYOUT_INTEGRACAO = A.ID_LAYOUT_INTEGRACAO_RET_FAT",
         "  JOIN VELTA_VEN.LAYOUT_IMP_CAMPO C ON C.ID_LAYOUT_IMP_REGISTRO = "
         "R.ID_LAYOUT_IMP_REGISTRO",
         " WHERE A.ID_ARMAZEM_EXPORTACAO = :ID_ARMAZEM_EXPORTACAO", " ORDER BY C.POSICAO_INICIAL"});
}
