// The console's " Romaneio " page: the expedited orders without a load on
// the left, the load being assembled on the right (held in memory until it
// is released), the loading order and the load's transport data.

#include <initializer_list>
#include <string_view>
#include <vector>

#include "billing/console/U_Faturamento.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/SqlText.h"
#include "framework/global/TelaEmCodigo.h"
#include "framework/global/U_VELTA.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using velta::framework::Coloca;
using velta::framework::Linhas;

namespace {

// Gives the six tick buttons above the two lists the same size and flat look, with the hint
// switched on since they carry no caption.
void Selecao(SpeedButton& botao, WinControl& pai, const std::string& dica, int esquerda, int topo) {
    Coloca(botao, pai, esquerda, topo, 23, 22);
    botao.SetFlat(true);
    botao.SetHint(dica);
    botao.SetShowHint(true);
}

// The orders of the page's two lists: the expedited orders without a load
// (`pendentes`), or the orders of one load in loading order. Weight and value
// follow the items: a shipped weight or quantity still 0 or empty counts what
// was sold.
std::string SqlPedidos(bool pendentes) {
    // Both variants return the same columns under the same names, which is what lets CopiaCampos
    // move a row from either of them into the in-memory load. They differ in the item filter, the
    // outer filter and the sort. Each line ends in a newline so that neighbouring pieces of SQL
    // never run together.
    std::string s;
    auto l = [&s](std::string_view linha) {
        s += linha;
        s += '\n';
    };
    l("SELECT /*PRG# 4405*/ X.* FROM (");
    // SELECIONA is a constant 0 and not a stored column, so each opening of the query starts with
    // nothing ticked.
    l("SELECT 0 SELECIONA, P.CODIGO_EMPRESA, P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, "
      "P.DATA_EMISSAO,");
    l("       P.DATA_ENTREGA, NVL(I.PESO_TOTAL_PEDIDO, 0) PESO_TOTAL_PEDIDO,");
    l("       NVL(I.VALOR_TOTAL, 0) VALOR_TOTAL, P.CODIGO_CLIENTE,");
    l("       SUBSTR(VELTA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(P.CODIGO_CLIENTE, "
      "P.CODIGO_EMPRESA), 1, 60)");
    l("         NOME_CLIENTE,");
    // The address comes as a whole from the order's own delivery place when it has one, otherwise
    // from the client. City and district further down fall back one by one, so a delivery place
    // without a district shows the one of the client's postal code.
    l("       CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NOT NULL");
    l("            THEN LE.ENDERECO || ' ,' || LE.CIDADE || '/' || LE.UF");
    l("            ELSE CLI.ENDERECO || ' ,' || CLI.CIDADE || '/' || CLI.UF END LOCAL_ENTREGA,");
    l("       P.CODIGO_MODALIDADE_FRETE, P.SEQUENCIAL_REGIAO_VENDA,");
    l("       NVL(LE.CIDADE, CLI.CIDADE) CIDADE, NVL(LE.BAIRRO, CEP.BAIRRO) BAIRRO,");
    l("       P.ORDEM_CARREGAMENTO, TC.COMPOSICAO,");
    // For an order whose representative has commission type R, counts the orders not cancelled and
    // not on a load, of the same company, sales team and issue day, whose representative and
    // client are the same entity. Other orders get 0. A count above 0 keeps the order out of a
    // shared load in btnAdicionarClick.
    l("       CASE WHEN TC.COMPOSICAO = 'R' THEN");
    l("              (SELECT COUNT(1) FROM VELTA_VEN.PEDIDO PM");
    l("                 JOIN VELTA_FIN.REPRESENTANTE RM ON RM.CODIGO_REPRESENTANTE = "
      "PM.CODIGO_REPRESENTANTE");
    l("                 JOIN VELTA_FIN.TIPO_COMISSAO TM ON TM.ID_TIPO_COMISSAO = "
      "RM.ID_TIPO_COMISSAO");
    l("                 JOIN VELTA_FIN.CLIENTE CM ON CM.CODIGO_CLIENTE = PM.CODIGO_CLIENTE");
    l("                WHERE NVL(PM.SITUACAO, 'X') <> 'C' AND PM.SEQUENCIAL_ROMANEIO IS NULL");
    l("                  AND PM.CODIGO_EMPRESA = P.CODIGO_EMPRESA");
    l("                  AND NVL(PM.ID_EQUIPE_VENDA, 0) = NVL(P.ID_EQUIPE_VENDA, 0)");
    l("                  AND TRUNC(PM.DATA_EMISSAO) = TRUNC(P.DATA_EMISSAO)");
    l("                  AND TM.COMPOSICAO = 'R' AND RM.ID_ENTIDADE = CM.ID_ENTIDADE)");
    l("            ELSE 0 END QTDE_MARCHANT,");
    l("       NVL(I.QUANTIA_ITENS, 0) QUANTIA_ITENS, NVL(I.COUNT_EXPEDIDO, 0) COUNT_EXPEDIDO");
    l("  FROM VELTA_VEN.PEDIDO P");
    // Items are summed in a subquery so that each order gives one row whatever its number of
    // items. The join is an inner one, so an order without items is not listed at all.
    l("  JOIN (SELECT IP.SEQUENCIAL_PEDIDO, COUNT(1) QUANTIA_ITENS,");
    l("               SUM(CASE WHEN IP.EXPEDIDO = 1 THEN 1 ELSE 0 END) COUNT_EXPEDIDO,");
    // A shipped weight wins when it is not 0. Otherwise an item sold by unit is converted with the
    // product's net weight: 10 units of 2.5 give 25, while a shipped weight of 24.8 gives 24.8.
    // Items sold by weight fall back to the quantity itself.
    l("               SUM(CASE WHEN NVL(IP.QUANTIDADE_PESO, 0) <> 0 THEN IP.QUANTIDADE_PESO");
    l("                        WHEN IP.TIPO_UNIDADE_MEDIDA = 'U' THEN IP.QUANTIDADE * "
      "NVL(PR.PESO_LIQUIDO, 0)");
    l("                        ELSE IP.QUANTIDADE END) PESO_TOTAL_PEDIDO,");
    // The quantity to be priced depends on the unit. A unit item of a product priced per KG is
    // charged by weight: 10 units of 2.5 kg at 8.00 give 200.00. Other unit items are charged by
    // count, so 10 at 8.00 give 80.00. Each item is rounded to two decimals before the sum, so the
    // total equals the sum of the rounded items.
    l("               SUM(ROUND(CASE WHEN IP.TIPO_UNIDADE_MEDIDA = 'U' AND PR.UNIDADE = 'KG' THEN");
    l("                                (CASE WHEN NVL(IP.QUANTIDADE_PESO, 0) <> 0 THEN "
      "IP.QUANTIDADE_PESO");
    l("                                      ELSE IP.QUANTIDADE * NVL(PR.PESO_LIQUIDO, 0) END)");
    l("                              WHEN IP.TIPO_UNIDADE_MEDIDA = 'U' THEN");
    l("                                (CASE WHEN NVL(IP.QUANTIDADE_EXPEDIDO, 0) <> 0 THEN "
      "IP.QUANTIDADE_EXPEDIDO");
    l("                                      ELSE IP.QUANTIDADE END)");
    l("                              ELSE (CASE WHEN NVL(IP.QUANTIDADE_PESO, 0) <> 0 THEN "
      "IP.QUANTIDADE_PESO");
    l("                                         ELSE IP.QUANTIDADE END) END");
    l("                         * NVL(IP.VALOR_UNITARIO, 0), 2)) VALOR_TOTAL");
    l("          FROM VELTA_VEN.ITEM_PEDIDO IP");
    l("          LEFT JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO");
    l("          JOIN VELTA_VEN.PEDIDO PI ON PI.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO");
    // The filter is repeated inside the subquery so that items are summed for the wanted orders
    // and not for the whole table. Keep it in step with the outer filter, because an order missing
    // here drops out of the join.
    if (pendentes)
        l("         WHERE PI.SITUACAO = 'A' AND PI.EXPEDIDO = 1 AND PI.SEQUENCIAL_ROMANEIO IS "
          "NULL");
    else
        l("         WHERE PI.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO");
    l("         GROUP BY IP.SEQUENCIAL_PEDIDO) I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO");
    l("  LEFT JOIN VELTA_FIN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = P.CODIGO_CLIENTE");
    l("  LEFT JOIN VELTA_FIN.CEP CEP ON CEP.CEP = CLI.CEP");
    l("  LEFT JOIN VELTA_VEN.LOCAL_ENTREGA LE ON LE.SEQUENCIAL_LOCAL_ENTREGA = "
      "P.SEQUENCIAL_LOCAL_ENTREGA");
    l("  LEFT JOIN VELTA_FIN.REPRESENTANTE REP ON REP.CODIGO_REPRESENTANTE = "
      "P.CODIGO_REPRESENTANTE");
    l("  LEFT JOIN VELTA_FIN.TIPO_COMISSAO TC ON TC.ID_TIPO_COMISSAO = REP.ID_TIPO_COMISSAO");
    if (pendentes) {
        l(" WHERE P.SITUACAO = 'A' AND P.EXPEDIDO = 1 AND P.SEQUENCIAL_ROMANEIO IS NULL");
        // An order is offered when all of its items are expedited; with 3 of 4 done it stays off
        // the list. The variant for one load has no such condition.
        l("   AND I.QUANTIA_ITENS = I.COUNT_EXPEDIDO");
        // A placeholder that atualizarPedidosExpedidos replaces with the exclusion of the orders
        // already in memory. It is an SQL comment, so the statement also runs when nothing
        // replaces it.
        l("   /*FILTRO_ADICIONADOS*/");
        l(") X ORDER BY X.SEQUENCIAL_PEDIDO DESC");
    } else {
        l(" WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO");
        // The order key breaks ties, so orders with the same or no loading number still come out
        // in a stable sequence.
        l(") X ORDER BY X.ORDEM_CARREGAMENTO, X.SEQUENCIAL_PEDIDO");
    }
    return s;
}

// The records of a view in display order.
std::vector<int> RegistrosDaView(GridTableView& view) {
    // Callers use the result to read ticks from top to bottom as the user sees them, which can
    // differ from the dataset's own order once the grid is sorted.
    std::vector<int> registros;
    for (const GridRow& linha : view.AllRowsExpanded())
        if (linha.kind == GridRow::Kind::Data)
            registros.push_back(linha.recordIndex);
    return registros;
}

// Copies the fields of the current row of `origem` into the current row of
// `destino` (in edit or insert state) by name.
void CopiaCampos(db::Dataset& origem, db::Dataset& destino) {
    // The destination decides what is copied: a source column it does not define is ignored, and a
    // field the source lacks keeps its value. Renaming a column in the SQL or in the field
    // definitions therefore drops it without an error.
    for (db::Field* campo : destino.FieldList())
        if (db::Field* fonte = origem.FindField(campo->FieldName()))
            campo->SetValue(fonte->Value());
}

// The integer text of an order or load key (no separators, no decimals).
std::string Chave(double chave) {
    return rtl::FloatToStr(chave);
}

}  // namespace

// The datasets receive their SQL and fields before the page binds its grids and editors to them.
void TF_Faturamento::MontaPaginasMontagem() {
    MontaPaginaExpedicao();
    MontaDatasetsMontagem();
    MontaPaginaMontagem();
    MontaTransporteMontagem();
    MontaAcoesMDFe();
    MontaAgrupamento();
    MontaOrdemEntrega();
}

// Prepares the queries and the two in-memory tables. Queries that depend on the screen read it in
// BeforeOpen, so callers just close and open them; the screen fields must hold the new values by
// then.
void TF_Faturamento::MontaDatasetsMontagem() {
    for (db::Query* q :
         {&Q_PedidosExpedidos, &Q_BuscaRomaneio, &Q_BuscaPedidosRomaneio, &Q_RomaneiosNaoFaturados,
          &Q_ModalidadePadrao, &Q_UF, &Q_VerificaPermissao, &Q_Inverte_Ordem, &Q_AtualizaRomaneio})
        q->SetDatabaseName("Data_Base");

    // The text is kept apart with its placeholder intact, because the query's own copy loses it as
    // soon as orders are excluded.
    PedidosExpedidosSQL = SqlPedidos(true);
    Q_PedidosExpedidos.SQL().SetText(PedidosExpedidosSQL);
    // Ticking a row edits it, and the cached updates with this statement make the query editable.
    // As the statement is nothing but a comment, a tick never changes an order in the database.
    Linhas(Upd_PedidosExpedidos.ModifySQL(), {"/* the tick lives in the list only */"});
    Q_PedidosExpedidos.SetUpdateObject(&Upd_PedidosExpedidos);
    Q_PedidosExpedidos.SetCachedUpdates(true);
    Q_BuscaPedidosRomaneio.SQL().SetText(SqlPedidos(false));
    // The text "Novo" is not a number and becomes 0 here; carregarRomaneio stops before opening
    // this query in that case.
    Q_BuscaPedidosRomaneio.BeforeOpen = [this](db::Dataset&) {
        Q_BuscaPedidosRomaneio.ParamByName("SEQUENCIAL_ROMANEIO")
            .SetAsFloat(rtl::StrToFloatDef(rtl::Trim(edtRomaneio.Text()), 0));
    };
    Linhas(Q_BuscaRomaneio.SQL(),
           {"SELECT /*PRG# 4405*/ R.*, T.RAZAO_SOCIAL,",
            "       SUBSTR(VELTA_FRO.DESCRICAO_EQUIPAMENTO(R.CODIGO_VEICULO), 1, 100) "
            "VEICULO_DESCRICAO,",
            "       FM.NOME MOTORISTA_NOME, FE.NOME ENTREGADOR_NOME, FE2.NOME ENTREGADOR_NOME2",
            "  FROM VELTA_VEN.ROMANEIO R",
            "  LEFT JOIN VELTA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = "
            "R.SEQUENCIAL_TRANSPORTADORA",
            "  LEFT JOIN VELTA_RH.FUNCIONARIO FM ON FM.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA",
            "  LEFT JOIN VELTA_RH.FUNCIONARIO FE ON FE.CODIGO_FUNCIONARIO = R.CODIGO_ENTREGADOR",
            "  LEFT JOIN VELTA_RH.FUNCIONARIO FE2 ON FE2.CODIGO_FUNCIONARIO = "
            "R.CODIGO_ENTREGADOR2",
            " WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
            "   AND R.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA, 0, R.CODIGO_EMPRESA, "
            ":CODIGO_EMPRESA)"});
    Q_BuscaRomaneio.BeforeOpen = [this](db::Dataset&) {
        Q_BuscaRomaneio.ParamByName("SEQUENCIAL_ROMANEIO")
            .SetAsFloat(rtl::StrToFloatDef(rtl::Trim(edtRomaneio.Text()), 0));
        // An empty company choice becomes 0, and the DECODE in the SQL then compares the load's
        // company with itself, so loads of any company match.
        const rtl::Variant escolhida = combo_empresas.EditValue();
        Q_BuscaRomaneio.ParamByName("CODIGO_EMPRESA")
            .SetAsFloat(escolhida.IsNull() ? 0 : escolhida.AsFloat());
    };

    // The picker: "Novo", then the loads still open for assembly (some order
    // not billed nor cancelled), newest first.
    Linhas(
        Q_RomaneiosNaoFaturados.SQL(),
        {"SELECT /*PRG# 4405*/ 'Novo' SEQUENCIAL_ROMANEIO, 'Novo' DESCRICAO, 0 ORDEM, 0 "
         "NUMERO FROM DUAL",
         "UNION ALL",
         "SELECT TO_CHAR(R.SEQUENCIAL_ROMANEIO), TO_CHAR(R.SEQUENCIAL_ROMANEIO) || ' - ' ||",
         "       TO_CHAR(R.DATA, 'DD/MM/YYYY'), 1, R.SEQUENCIAL_ROMANEIO",
         "  FROM VELTA_VEN.ROMANEIO R",
         " WHERE NVL(R.SITUACAO, 'X') <> 'C' AND NVL(R.TRANSBORDO_CARGA, 0) = 0",
         "   AND R.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA, 0, R.CODIGO_EMPRESA, "
         ":CODIGO_EMPRESA)",
         "   AND EXISTS (SELECT 1 FROM VELTA_VEN.PEDIDO P",
         "                WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
         "                  AND NVL(P.SITUACAO, 'X') NOT IN ('F', 'C'))", " ORDER BY 3, 4 DESC"});
    // Uses the same rule of 0 for any company. In the SQL the load numbers are turned into text
    // because they share a column with the word "Novo", and the separate NUMERO column keeps the
    // sort numeric, so load 1000 comes before load 999.
    Q_RomaneiosNaoFaturados.BeforeOpen = [this](db::Dataset&) {
        const rtl::Variant escolhida = combo_empresas.EditValue();
        Q_RomaneiosNaoFaturados.ParamByName("CODIGO_EMPRESA")
            .SetAsFloat(escolhida.IsNull() ? 0 : escolhida.AsFloat());
    };

    // The first digit of the invoice layout version decides the list. A missing version counts as
    // 3 and gives the six listed codes; "4.00" gives 4, which is above 3, so all the codes of the
    // table appear.
    Linhas(Q_ModalidadePadrao.SQL(),
           {"SELECT /*PRG# 4405*/ M.CODIGO_MODALIDADE_FRETE,",
            "       SUBSTR(M.CODIGO_MODALIDADE_FRETE || ' - ' || M.DESCRICAO, 1, 120) DESCRICAO",
            "  FROM VELTA_FIS.MODALIDADE_FRETE_NFE M",
            " WHERE M.CODIGO_MODALIDADE_FRETE IN (0, 1, 2, 3, 4, 9)",
            "    OR TO_NUMBER(SUBSTR(NVL(:VERSAO_XML_NFE, '3'), 1, 1)) > 3",
            " ORDER BY M.CODIGO_MODALIDADE_FRETE"});
    // The extra null row lets the user clear the state of the plate; its ORDEM of 1 puts it after
    // the real states.
    Linhas(Q_UF.SQL(), {"SELECT /*PRG# 4405*/ UF, 0 ORDEM FROM VELTA_MAT.ESTADO WHERE UF <> '.'",
                        "UNION ALL SELECT NULL UF, 1 ORDEM FROM DUAL", " ORDER BY 2, 1"});
    Linhas(Q_VerificaPermissao.SQL(),
           {"SELECT /*PRG# 0263*/ F.VISUALIZAR_PEDIDOS, F.VISUALIZA_PEDIDOS_USUARIO, "
            "F.ALTERAR_PEDIDOS,",
            "       F.ALTERA_PEDIDO_APROVADO, F.CANCELAR_PEDIDO, F.VISUALIZAR_REGIOES",
            "  FROM VELTA_RH.FUNCIONARIO F", " WHERE F.USERNAME = TRIM(:USUARIO)"});
    Linhas(Q_Inverte_Ordem.SQL(), {"BEGIN /*PRG# 4405*/",
                                   "  VELTA_VEN.PKG_PEDIDO.INVERTE_ORDEM_CARREGAMENTO"
                                   "(:p_sequencial_romaneio);",
                                   "END;"});
    // EXPEDIDO is fixed to 1 in the text, so running this statement marks the load as expedited
    // together with saving its header.
    Linhas(Q_AtualizaRomaneio.SQL(),
           {"UPDATE /*PRG# 4405*/ VELTA_VEN.ROMANEIO",
            "   SET EXPEDIDO = 1, DATA = :DATA, DATA_SAIDA = :DATA_SAIDA,",
            "       CODIGO_MODALIDADE_FRETE = :CODIGO_MODALIDADE_FRETE, NUMERO_LACRE = "
            ":NUMERO_LACRE,",
            "       HORARIO_LACRE = :HORARIO_LACRE, OBSERVACOES = :OBSERVACOES,",
            "       SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA,",
            "       CODIGO_VEICULO = :CODIGO_VEICULO, CODIGO_MOTORISTA = :CODIGO_MOTORISTA,",
            "       CODIGO_ENTREGADOR = :CODIGO_ENTREGADOR, CODIGO_ENTREGADOR2 = "
            ":CODIGO_ENTREGADOR2,",
            "       PLACA_VEICULO = :PLACA_VEICULO, UF_PLACA = :UF_PLACA",
            " WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"});

    using db::FieldType;
    // The names must match the columns of Q_BuscaRomaneio, since the rows are copied by name. The
    // last five are names looked up for display beside the transport codes; Q_AtualizaRomaneio
    // does not save them.
    for (auto [campo, tipo, tamanho] :
         {std::tuple{"SEQUENCIAL_ROMANEIO", FieldType::Float, 0},
          std::tuple{"CODIGO_EMPRESA", FieldType::Float, 0},
          std::tuple{"DATA", FieldType::DateTime, 0},
          std::tuple{"DATA_SAIDA", FieldType::DateTime, 0},
          std::tuple{"USUARIO_VISTO", FieldType::String, 30},
          std::tuple{"SEQUENCIAL_REGIAO_VENDA", FieldType::Float, 0},
          std::tuple{"FRETE", FieldType::String, 20},
          std::tuple{"CODIGO_OBJETO_CUSTO", FieldType::Float, 0},
          std::tuple{"CODIGO_MODALIDADE_FRETE", FieldType::Float, 0},
          std::tuple{"NUMERO_LACRE", FieldType::String, 60},
          std::tuple{"HORARIO_LACRE", FieldType::String, 10},
          std::tuple{"OBSERVACOES", FieldType::String, 4000},
          std::tuple{"UF_PLACA", FieldType::String, 2},
          std::tuple{"PLACA_VEICULO", FieldType::String, 8},
          std::tuple{"SEQUENCIAL_TRANSPORTADORA", FieldType::Float, 0},
          std::tuple{"CODIGO_VEICULO", FieldType::Float, 0},
          std::tuple{"CODIGO_MOTORISTA", FieldType::Float, 0},
          std::tuple{"CODIGO_ENTREGADOR", FieldType::Float, 0},
          std::tuple{"CODIGO_ENTREGADOR2", FieldType::Float, 0},
          std::tuple{"RAZAO_SOCIAL", FieldType::String, 100},
          std::tuple{"VEICULO_DESCRICAO", FieldType::String, 100},
          std::tuple{"MOTORISTA_NOME", FieldType::String, 100},
          std::tuple{"ENTREGADOR_NOME", FieldType::String, 100},
          std::tuple{"ENTREGADOR_NOME2", FieldType::String, 100}})
        Q_RomaneioTMP.AddFieldDef(campo, tipo, tamanho);
    // Gives a new header the freight mode on which the Q_ModalidadePadrao list stands, if that
    // list is open and has rows. CopiaCampos runs after this and overwrites it with the stored
    // mode of an existing load.
    Q_RomaneioTMP.OnNewRecord = [this](db::Dataset& d) {
        if (d.FieldByName("CODIGO_MODALIDADE_FRETE").IsNull() && Q_ModalidadePadrao.Active() &&
            !Q_ModalidadePadrao.IsEmpty())
            d.FieldByName("CODIGO_MODALIDADE_FRETE")
                .SetValue(Q_ModalidadePadrao.FieldByName("CODIGO_MODALIDADE_FRETE").Value());
    };

    // Mirrors the columns of SqlPedidos, so a row can be taken over from the pending list or from
    // a stored load without further mapping.
    for (auto [campo, tipo, tamanho] : {std::tuple{"SELECIONA", FieldType::Integer, 0},
                                        std::tuple{"SEQUENCIAL_PEDIDO", FieldType::Float, 0},
                                        std::tuple{"CODIGO_EMPRESA", FieldType::Float, 0},
                                        std::tuple{"CODIGO_CLIENTE", FieldType::Float, 0},
                                        std::tuple{"ORDEM_CARREGAMENTO", FieldType::Integer, 0},
                                        std::tuple{"NUMERO_PEDIDO", FieldType::Float, 0},
                                        std::tuple{"DATA_EMISSAO", FieldType::DateTime, 0},
                                        std::tuple{"DATA_ENTREGA", FieldType::DateTime, 0},
                                        std::tuple{"PESO_TOTAL_PEDIDO", FieldType::Float, 0},
                                        std::tuple{"VALOR_TOTAL", FieldType::Float, 0},
                                        std::tuple{"NOME_CLIENTE", FieldType::String, 60},
                                        std::tuple{"LOCAL_ENTREGA", FieldType::String, 400},
                                        std::tuple{"CODIGO_MODALIDADE_FRETE", FieldType::Float, 0},
                                        std::tuple{"SEQUENCIAL_REGIAO_VENDA", FieldType::Float, 0},
                                        std::tuple{"CIDADE", FieldType::String, 100},
                                        std::tuple{"BAIRRO", FieldType::String, 100},
                                        std::tuple{"COMPOSICAO", FieldType::String, 1},
                                        std::tuple{"QTDE_MARCHANT", FieldType::Float, 0},
                                        std::tuple{"QUANTIA_ITENS", FieldType::Float, 0},
                                        std::tuple{"COUNT_EXPEDIDO", FieldType::Float, 0}})
        Q_Pedido_RomaneioTMP.AddFieldDef(campo, tipo, tamanho);
    // The table keeps itself sorted by the loading number, so posting a new number can move the
    // row. Code that changes the numbers finds its rows again by order key instead of walking on
    // with Next.
    Q_Pedido_RomaneioTMP.SetIndexFieldNames("ORDEM_CARREGAMENTO");
}

// Places the controls, binds them to the in-memory tables and creates the grid columns that other
// methods look up by field name. It ends with the load's panel disabled, because there is no load
// yet.
void TF_Faturamento::MontaPaginaMontagem() {
    // The page's two halves and the buttons between them.
    pnlFundoRomaneio.SetParent(&tbsRomaneio);
    pnlFundoRomaneio.SetAlign(Align::alClient);
    pnlPedidosExpedidos.SetParent(&pnlFundoRomaneio);
    pnlPedidosExpedidos.SetBounds(0, 0, 560, 570);
    pnlPedidosExpedidos.SetAlign(Align::alLeft);
    Coloca(pnlBotoesMontagem, pnlFundoRomaneio, 560, 0, 60, 570);
    pnlBotoesMontagem.SetAlign(Align::alLeft);
    Coloca(pnlRomaneioMontagem, pnlFundoRomaneio, 620, 0, 600, 570);
    pnlRomaneioMontagem.SetAlign(Align::alClient);

    Coloca(lblPedidosExpedidos, pnlPedidosExpedidos, 8, 8, 140, 13);
    lblPedidosExpedidos.SetCaption("&Pedidos Expedidos");
    Selecao(btnSelecionarPedidosExpedidos, pnlPedidosExpedidos, "Selecionar Todos", 470, 4);
    Selecao(btnDesmarcarPedidosExpedidos, pnlPedidosExpedidos, "Desmarcar Todos", 496, 4);
    Selecao(btnInverterPedidosExpedidos, pnlPedidosExpedidos, "Inverter Seleção", 522, 4);
    btnSelecionarPedidosExpedidos.OnClick = [this](Component*) { marcarPedidosExpedidos(1); };
    btnDesmarcarPedidosExpedidos.OnClick = [this](Component*) { marcarPedidosExpedidos(0); };
    btnInverterPedidosExpedidos.OnClick = [this](Component*) { inverterSelecaoPedidosExpedidos(); };
    Coloca(grdPedidosExpedidos, pnlPedidosExpedidos, 0, 30, 560, 540);
    grdPedidosExpedidos.SetAlign(Align::alBottom);

    Coloca(btnAdicionar, pnlBotoesMontagem, 8, 200, 44, 25);
    btnAdicionar.SetCaption(">");
    btnAdicionar.SetHint("Adicionar ao Romaneio");
    btnAdicionar.SetShowHint(true);
    btnAdicionar.OnClick = Bind(this, &TF_Faturamento::btnAdicionarClick);
    Coloca(btnRemover, pnlBotoesMontagem, 8, 240, 44, 25);
    btnRemover.SetCaption("<");
    btnRemover.SetHint("Remover do Romaneio");
    btnRemover.SetShowHint(true);
    btnRemover.OnClick = Bind(this, &TF_Faturamento::btnRemoverClick);

    // The load: picker, number, orders, loading order, data and transport.
    Coloca(lblNumeroRomaneio, pnlRomaneioMontagem, 8, 8, 120, 13);
    lblNumeroRomaneio.SetCaption("&Romaneio");
    Coloca(ComboRomaneio, pnlRomaneioMontagem, 130, 4, 180, 21);
    ComboRomaneio.SetListSource(&DS_RomaneiosNaoFaturados);
    ComboRomaneio.SetKeyFieldNames("SEQUENCIAL_ROMANEIO");
    ComboRomaneio.SetListFieldNames("DESCRICAO");
    ComboRomaneio.OnCloseUp = Bind(this, &TF_Faturamento::ComboRomaneioCloseUp);
    Coloca(edtRomaneio, pnlRomaneioMontagem, 316, 4, 100, 21);
    // This text carries the state of the page: "Novo" for a load that is not stored yet, otherwise
    // the key of the stored load. The add, remove and load methods all test it, so it is changed
    // by code and not by typing.
    edtRomaneio.SetReadOnly(true);
    edtRomaneio.SetText("Novo");
    Selecao(btnSelecionarPedidosRomaneio, pnlRomaneioMontagem, "Selecionar Todos", 430, 4);
    Selecao(btnDesmarcarPedidosRomaneio, pnlRomaneioMontagem, "Desmarcar Todos", 456, 4);
    Selecao(btnInverterPedidosRomaneio, pnlRomaneioMontagem, "Inverter Seleção", 482, 4);
    btnSelecionarPedidosRomaneio.OnClick = [this](Component*) { marcarPedidosRomaneio(1); };
    btnDesmarcarPedidosRomaneio.OnClick = [this](Component*) { marcarPedidosRomaneio(0); };
    btnInverterPedidosRomaneio.OnClick = [this](Component*) { inverterSelecaoPedidosRomaneio(); };
    Coloca(grdPedidosRomaneio, pnlRomaneioMontagem, 0, 30, 550, 300);
    Coloca(btnOrdemUp, pnlRomaneioMontagem, 556, 120, 40, 25);
    btnOrdemUp.SetCaption("/\\");
    btnOrdemUp.SetHint("Adiantar na ordem de carregamento");
    btnOrdemUp.SetShowHint(true);
    btnOrdemUp.OnClick = Bind(this, &TF_Faturamento::btnOrdemUpClick);
    Coloca(btnOrdemDown, pnlRomaneioMontagem, 556, 160, 40, 25);
    btnOrdemDown.SetCaption("\\/");
    btnOrdemDown.SetHint("Atrasar na ordem de carregamento");
    btnOrdemDown.SetShowHint(true);
    btnOrdemDown.OnClick = Bind(this, &TF_Faturamento::btnOrdemDownClick);

    pgcRomaneio.SetParent(&pnlRomaneioMontagem);
    pgcRomaneio.SetAlign(Align::alNone);
    pgcRomaneio.SetBounds(0, 336, 600, 190);
    btnGravaRomaneio.SetParent(&pnlRomaneioMontagem);
    btnGravaRomaneio.SetBounds(8, 534, 90, 25);
    btnGravaRomaneio.SetCaption("&Grava");
    btnGravaRomaneio.SetHint("Liberar o Romaneio para o Faturamento");
    btnGravaRomaneio.OnClick = Bind(this, &TF_Faturamento::btnGravaRomaneioClick);
    Coloca(btnCancelaRomaneio, pnlRomaneioMontagem, 104, 534, 90, 25);
    btnCancelaRomaneio.SetCaption("&Cancela");
    btnCancelaRomaneio.SetHint("Cancelar a montagem do Romaneio");
    btnCancelaRomaneio.SetShowHint(true);
    btnCancelaRomaneio.OnClick = Bind(this, &TF_Faturamento::btnCancelaRomaneioClick);

    struct Campo {
        Label* rotulo;
        const char* legenda;
        Control* edit;
        const char* campo;
        int esquerda;
        int topo;
        int largura;
    };
    const Campo dados[] = {
        {&lblDataRomaneio, "Data Romaneio", &deDataRomaneio, "DATA", 8, 8, 110},
        {&lblModalidadeFrete, "Modalidade Frete", &dblkModalidadeFrete, "CODIGO_MODALIDADE_FRETE",
         250, 8, 300},
        {&lblDataSaida, "Data Saída", &deDataSaida, "DATA_SAIDA", 8, 36, 110},
        {&lblLacre, "Lacre", &dbeLacre, "NUMERO_LACRE", 250, 36, 140},
        {&lblHorarioLacre, "Horário Lacre", &teHorarioLacre, "HORARIO_LACRE", 250, 64, 80},
        {&lblObservacoes, "Observações", &mmObservacoes, "OBSERVACOES", 8, 92, 480},
    };
    // Each editor starts 106 pixels to the right of its label, so the label at 250 has its editor
    // at 356. The notes field is the one taller than a single line.
    for (const Campo& c : dados) {
        Coloca(*c.rotulo, tbsRomaneioDados, c.esquerda, c.topo + 3, 100, 13);
        c.rotulo->SetCaption(c.legenda);
        Coloca(*c.edit, tbsRomaneioDados, c.esquerda + 106, c.topo, c.largura,
               c.edit == &mmObservacoes ? 60 : 21);
    }
    deDataRomaneio.SetDataSource(&DS_RomaneioTMP);
    deDataRomaneio.SetDataField("DATA");
    deDataSaida.SetDataSource(&DS_RomaneioTMP);
    deDataSaida.SetDataField("DATA_SAIDA");
    // Stores the code in the header while showing the description from the list.
    dblkModalidadeFrete.SetDataSource(&DS_RomaneioTMP);
    dblkModalidadeFrete.SetDataField("CODIGO_MODALIDADE_FRETE");
    dblkModalidadeFrete.SetListSource(&DS_ModalidadePadrao);
    dblkModalidadeFrete.SetKeyFieldNames("CODIGO_MODALIDADE_FRETE");
    dblkModalidadeFrete.SetListFieldNames("DESCRICAO");
    for (auto [edit, campo] :
         {std::pair<KitDBTextEdit*, const char*>{&dbeLacre, "NUMERO_LACRE"},
          std::pair<KitDBTextEdit*, const char*>{&teHorarioLacre, "HORARIO_LACRE"},
          std::pair<KitDBTextEdit*, const char*>{&dbePlaca, "PLACA_VEICULO"},
          std::pair<KitDBTextEdit*, const char*>{&DBEdit2, "SEQUENCIAL_TRANSPORTADORA"},
          std::pair<KitDBTextEdit*, const char*>{&DBEdit7, "CODIGO_VEICULO"},
          std::pair<KitDBTextEdit*, const char*>{&DBEdit8, "CODIGO_MOTORISTA"},
          std::pair<KitDBTextEdit*, const char*>{&DBEdit9, "CODIGO_ENTREGADOR"},
          std::pair<KitDBTextEdit*, const char*>{&DBEdit10, "CODIGO_ENTREGADOR2"}}) {
        // The editors write into the in-memory header, so what is typed here does not reach the
        // database by itself.
        edit->SetDataSource(&DS_RomaneioTMP);
        edit->SetDataField(campo);
    }
    mmObservacoes.SetDataSource(&DS_RomaneioTMP);
    mmObservacoes.SetDataField("OBSERVACOES");

    Coloca(lblPlaca, tbsRomaneioTransporte, 8, 11, 120, 13);
    lblPlaca.SetCaption("Placa Veículo / UF");
    Coloca(dbePlaca, tbsRomaneioTransporte, 134, 8, 90, 21);
    Coloca(cmbUF, tbsRomaneioTransporte, 230, 8, 50, 21);
    cmbUF.SetDataSource(&DS_RomaneioTMP);
    cmbUF.SetDataField("UF_PLACA");
    struct Transporte {
        Label* rotulo;
        const char* legenda;
        KitDBTextEdit* edit;
        SpeedButton* botao;
        KitDBLabel* nome;
        const char* campoNome;
        int topo;
    };
    // Each row ties a code editor and its search button to a label bound to the name field of the
    // same header. Writing the name field is therefore enough to change the text beside the code.
    for (const Transporte& t :
         {Transporte{&lblTransportadoraRomaneio, "Transportadora", &DBEdit2, &b_transportadora,
                     &lblNomeTransportadora, "RAZAO_SOCIAL", 36},
          Transporte{&lblVeiculoRomaneio, "Veículo", &DBEdit7, &b_veiculo, &lblNomeVeiculo,
                     "VEICULO_DESCRICAO", 64},
          Transporte{&lblMotoristaRomaneio, "Motorista", &DBEdit8, &b_motorista, &lblNomeMotorista,
                     "MOTORISTA_NOME", 92},
          Transporte{&lblEntregador1, "Entregador 1", &DBEdit9, &b_entregador, &lblNomeEntregador,
                     "ENTREGADOR_NOME", 120},
          Transporte{&lblEntregador2, "Entregador 2", &DBEdit10, &b_entregador2,
                     &lblNomeEntregador2, "ENTREGADOR_NOME2", 148}}) {
        Coloca(*t.rotulo, tbsRomaneioTransporte, 8, t.topo + 3, 120, 13);
        t.rotulo->SetCaption(t.legenda);
        Coloca(*t.edit, tbsRomaneioTransporte, 134, t.topo, 90, 21);
        Coloca(*t.botao, tbsRomaneioTransporte, 226, t.topo, 23, 21);
        t.botao->SetHint(std::string("Pesquisa ") + t.legenda);
        t.botao->SetShowHint(true);
        Coloca(*t.nome, tbsRomaneioTransporte, 254, t.topo + 3, 330, 17);
        t.nome->SetDataSource(&DS_RomaneioTMP);
        t.nome->SetDataField(t.campoNome);
    }
    b_transportadora.OnClick = Bind(this, &TF_Faturamento::b_transportadoraClick);
    b_veiculo.OnClick = Bind(this, &TF_Faturamento::b_veiculoClick);
    b_motorista.OnClick = Bind(this, &TF_Faturamento::b_motoristaClick);
    // The deliverers are typed by code; their lookups are not offered.
    b_entregador.SetVisible(false);
    b_entregador2.SetVisible(false);
    // Leaving a transport code fills its name.
    auto nome = [this](const char* campo, const char* campoNome, const char* sql) {
        // Leaving the field without having changed anything finds the header in browse state,
        // where fields cannot be written, and the lookup is skipped. The search buttons put the
        // header in edit state first for the same reason.
        if (Q_RomaneioTMP.State() != db::DatasetState::Edit &&
            Q_RomaneioTMP.State() != db::DatasetState::Insert)
            return;
        const rtl::Variant codigo = Q_RomaneioTMP.FieldByName(campo).Value();
        // The name starts as null, so an emptied code and a code that is not found both clear the
        // old name instead of leaving it beside the wrong code.
        rtl::Variant texto = rtl::Variant::Null();
        if (!codigo.IsNull()) {
            db::Params p;
            p.CreateParam("CODIGO").SetValue(codigo);
            if (auto linha = framework::FirstRow(sql, p))
                texto = linha->Field("NOME");
        }
        Q_RomaneioTMP.FieldByName(campoNome).SetValue(texto);
    };
    // The lambda is copied into each handler, because the local one ends with this method while
    // the handlers live on. The search buttons call these handlers directly after writing a code.
    DBEdit2.OnExit = [nome](Component*) {
        nome("SEQUENCIAL_TRANSPORTADORA", "RAZAO_SOCIAL",
             "SELECT /*PRG# 4405*/ RAZAO_SOCIAL NOME FROM VELTA_VEN.TRANSPORTADORA "
             "WHERE SEQUENCIAL_TRANSPORTADORA = :CODIGO");
    };
    DBEdit7.OnExit = [nome](Component*) {
        nome("CODIGO_VEICULO", "VEICULO_DESCRICAO",
             "SELECT /*PRG# 4405*/ SUBSTR(VELTA_FRO.DESCRICAO_EQUIPAMENTO(:CODIGO), 1, 100) NOME "
             "FROM DUAL");
    };
    // The driver and both deliverers are employees, so the three fields share one query and differ
    // in the code and name fields they use.
    for (auto [edit, campo, campoNome] :
         {std::tuple{&DBEdit8, "CODIGO_MOTORISTA", "MOTORISTA_NOME"},
          std::tuple{&DBEdit9, "CODIGO_ENTREGADOR", "ENTREGADOR_NOME"},
          std::tuple{&DBEdit10, "CODIGO_ENTREGADOR2", "ENTREGADOR_NOME2"}})
        edit->OnExit = [nome, campo, campoNome](Component*) {
            nome(campo, campoNome,
                 "SELECT /*PRG# 4405*/ NOME FROM VELTA_RH.FUNCIONARIO "
                 "WHERE CODIGO_FUNCIONARIO = :CODIGO");
        };

    // The grids.
    auto colunas = [](GridTableView& v, KitGrid& grade, db::DataSource& fonte, const char* nome,
                      bool ordem) {
        v.SetDataSource(&fonte);
        v.SetEditing(true);
        v.SetImmediatePost(true);
        v.SetFooter(true);
        // The grid's name is put in front of the level and column names, which keeps them distinct
        // between the two grids that share this code.
        grade.CreateLevel(&v, std::string(nome) + "Level1");
        GridColumn& tick = v.CreateColumn(std::string(nome) + "SELECIONA");
        tick.SetFieldName("SELECIONA");
        tick.SetCaption("");
        tick.SetCheckBox(1, 0);
        tick.SetEditing(true);
        // The shown text becomes "True" or "False" while the stored value stays 1 or 0. This is
        // why the counting methods compare DisplayText with "True" and the loops that collect keys
        // compare Value with "1"; mixing the two would find no ticked row.
        tick.OnGetDisplayText = [](GridColumn&, int, std::string& texto) {
            texto = texto == "1" ? "True" : "False";
        };
        struct C {
            const char* campo;
            const char* legenda;
            const char* formato;
        };
        std::vector<C> lista;
        // The loading number belongs to the load's grid alone, as its first data column; pending
        // orders have no place in a load yet.
        if (ordem)
            lista.push_back(C{"ORDEM_CARREGAMENTO", "Ordem", ""});
        for (const C& c :
             {C{"SEQUENCIAL_PEDIDO", "Pedido", ""}, C{"NUMERO_PEDIDO", "Número", ""},
              C{"DATA_EMISSAO", "Emissão", "dd/mm/yyyy"},
              C{"DATA_ENTREGA", "Entrega", "dd/mm/yyyy"}, C{"CODIGO_CLIENTE", "Cliente", ""},
              C{"NOME_CLIENTE", "Nome Cliente", ""},
              C{"PESO_TOTAL_PEDIDO", "Peso", "###,###,##0.000"},
              C{"VALOR_TOTAL", "Valor", ",0.00;(-,0.00)"}, C{"LOCAL_ENTREGA", "Local Entrega", ""},
              C{"CIDADE", "Cidade", ""}, C{"BAIRRO", "Bairro", ""},
              C{"CODIGO_MODALIDADE_FRETE", "Frete", ""}})
            lista.push_back(c);
        for (const C& c : lista) {
            GridColumn& coluna = v.CreateColumn(std::string(nome) + c.campo);
            coluna.SetFieldName(c.campo);
            coluna.SetCaption(c.legenda);
            coluna.SetEditing(false);
            if (*c.formato)
                coluna.SetDisplayFormat(c.formato);
        }
    };
    colunas(viewPedidosExpedidos, grdPedidosExpedidos, DS_PedidosExpedidos, "viewPedidosExpedidos",
            false);
    colunas(viewPedidosRomaneio, grdPedidosRomaneio, DS_Pedido_RomaneioTMP, "viewPedidosRomaneio",
            true);
    // The columns are found by field name without a null check, so the lines that create them have
    // to come first.
    GridTableView& r = viewPedidosRomaneio;
    r.ColumnByFieldName("PESO_TOTAL_PEDIDO")
        ->SetFooterSummary(SummaryKind::skSum, "###,###,##0.000");
    r.ColumnByFieldName("VALOR_TOTAL")->SetFooterSummary(SummaryKind::skSum, "###,###,##0.000");
    r.ColumnByFieldName("SEQUENCIAL_PEDIDO")->SetFooterSummary(SummaryKind::skCount, "0");

    for (KitButton* b : {&btnGravaRomaneio, &btnCancelaRomaneio})
        b->SetShowHint(true);
    habilitarPainelRomaneio(false);
}

// ---- the lists -------------------------------------------------------------

std::string TF_Faturamento::listarPedidosRomaneio() {
    // Returns the order keys of the in-memory load separated by commas, such as "101,205", or an
    // empty text when the table is closed or empty. The walk moves the cursor, so the row and the
    // controls are restored before returning.
    std::string lista;
    if (!Q_Pedido_RomaneioTMP.Active() || Q_Pedido_RomaneioTMP.IsEmpty())
        return lista;
    const db::Bookmark atual = Q_Pedido_RomaneioTMP.GetBookmark();
    Q_Pedido_RomaneioTMP.DisableControls();
    Q_Pedido_RomaneioTMP.First();
    while (!Q_Pedido_RomaneioTMP.Eof()) {
        const db::Field& pedido = Q_Pedido_RomaneioTMP.FieldByName("SEQUENCIAL_PEDIDO");
        // Numeric keys only: the list goes into the SQL text.
        if (!pedido.IsNull()) {
            if (!lista.empty())
                lista += ",";
            lista += Chave(pedido.AsFloat());
        }
        Q_Pedido_RomaneioTMP.Next();
    }
    if (!atual.Empty() && Q_Pedido_RomaneioTMP.BookmarkValid(atual))
        Q_Pedido_RomaneioTMP.GotoBookmark(atual);
    Q_Pedido_RomaneioTMP.EnableControls();
    return lista;
}

// Reopens the pending list without the orders already in the in-memory load. For a load not stored
// yet this is the one thing that hides them, as the database still shows them without a load.
// Reopening also clears the ticks.
void TF_Faturamento::atualizarPedidosExpedidos() {
    Q_PedidosExpedidos.Close();
    Q_PedidosExpedidos.SQL().SetText(PedidosExpedidosSQL);
    // The load's orders, each a parameter of the filter.
    std::vector<double> pedidos;
    const std::string lista = listarPedidosRomaneio();
    // Splits the list at the commas. For "101,205" the first pass cuts at 3 and goes on at 4; the
    // second finds no comma, so std::min turns the npos into the length 7, and the next start of 8
    // ends the loop.
    for (std::size_t inicio = 0; inicio < lista.size();) {
        const std::size_t fim = std::min(lista.find(',', inicio), lista.size());
        pedidos.push_back(rtl::StrToFloat(lista.substr(inicio, fim - inicio)));
        inicio = fim + 1;
    }
    // With no orders the placeholder stays as it is, since an empty NOT IN list is not valid SQL.
    if (!pedidos.empty()) {
        std::string marcadores;
        // Two orders give ":PEDIDO_0, :PEDIDO_1". Names numbered by position let the loop below
        // find each parameter again.
        for (std::size_t i = 0; i < pedidos.size(); ++i)
            marcadores += (i ? ", :PEDIDO_" : ":PEDIDO_") + std::to_string(i);
        SubstituiTextoSQL(Q_PedidosExpedidos, "/*FILTRO_ADICIONADOS*/",
                          " AND P.SEQUENCIAL_PEDIDO NOT IN ( " + marcadores + " )");
        // Values are set after the text is replaced, because the parameters do not exist before
        // the new text names them.
        for (std::size_t i = 0; i < pedidos.size(); ++i)
            Q_PedidosExpedidos.ParamByName("PEDIDO_" + std::to_string(i)).SetAsFloat(pedidos[i]);
    }
    Q_PedidosExpedidos.Open();
}

// Fills the in-memory header and orders from the load named in edtRomaneio. Both tables are closed
// and reopened first, so nothing of the previous load remains.
void TF_Faturamento::carregarRomaneio() {
    Q_RomaneioTMP.Close();
    Q_RomaneioTMP.Open();
    Q_Pedido_RomaneioTMP.Close();
    Q_Pedido_RomaneioTMP.Open();
    // A new load has nothing to read, and the empty open tables are what btnAdicionarClick expects
    // to start from.
    if (rtl::Trim(edtRomaneio.Text()) == "Novo")
        return;
    Q_BuscaRomaneio.Close();
    Q_BuscaRomaneio.Open();
    if (!Q_BuscaRomaneio.IsEmpty()) {
        Q_RomaneioTMP.Append();
        CopiaCampos(Q_BuscaRomaneio, Q_RomaneioTMP);
        Q_RomaneioTMP.Post();
    }
    Q_BuscaPedidosRomaneio.Close();
    Q_BuscaPedidosRomaneio.Open();
    // The controls are detached while rows are appended, so the grid does not follow each one; the
    // table ends on its first row.
    Q_Pedido_RomaneioTMP.DisableControls();
    for (Q_BuscaPedidosRomaneio.First(); !Q_BuscaPedidosRomaneio.Eof();
         Q_BuscaPedidosRomaneio.Next()) {
        Q_Pedido_RomaneioTMP.Append();
        CopiaCampos(Q_BuscaPedidosRomaneio, Q_Pedido_RomaneioTMP);
        Q_Pedido_RomaneioTMP.FieldByName("SELECIONA").SetAsInteger(0);
        Q_Pedido_RomaneioTMP.Post();
    }
    Q_Pedido_RomaneioTMP.First();
    Q_Pedido_RomaneioTMP.EnableControls();
}

// The order matters: the queries read the number from edtRomaneio, so the text is set first; the
// pending list leaves out the load's orders, so they are loaded before it; and the panel is
// enabled according to whether any order was found.
void TF_Faturamento::ComboRomaneioCloseUp(Component* Sender) {
    (void)Sender;
    lblNumeroRomaneio.SetCaption("&Romaneio");
    const rtl::Variant escolhido = ComboRomaneio.EditValue();
    edtRomaneio.SetText(escolhido.IsNull() ? "Novo" : escolhido.AsString());
    carregarRomaneio();
    atualizarPedidosExpedidos();
    habilitarPainelRomaneio(!Q_Pedido_RomaneioTMP.IsEmpty());
}

// Starts the page with a new load. The orders table is emptied before the pending list is read, so
// orders of an earlier visit are not left out of it.
void TF_Faturamento::entrarPaginaRomaneio() {
    pnlPedidosExpedidos.SetWidth(pnlFundoRomaneio.Width() / 2);
    edtRomaneio.SetText("Novo");
    Q_Pedido_RomaneioTMP.Close();
    Q_Pedido_RomaneioTMP.Open();
    atualizarPedidosExpedidos();
    // A text in the parameters replaces the caption of the client's name in both grids; an empty
    // one leaves the caption as created.
    const std::string nomeCliente =
        Q_Parametros.Active() ? Q_Parametros.FieldByName("DESC_TIPO_NOME_CLIENTE").AsString()
                              : std::string();
    if (!nomeCliente.empty())
        for (GridTableView* v : {&viewPedidosExpedidos, &viewPedidosRomaneio})
            v->ColumnByFieldName("NOME_CLIENTE")->SetCaption(nomeCliente);
    // The version has to be set before opening, as it decides which freight modes the list holds.
    Q_ModalidadePadrao.Close();
    Q_ModalidadePadrao.ParamByName("VERSAO_XML_NFE")
        .SetValue(Q_Parametros.Active() ? Q_Parametros.FieldByName("VERSAO_XML_NFE").Value()
                                        : rtl::Variant::Null());
    Q_ModalidadePadrao.Open();
    Q_UF.Close();
    Q_UF.Open();
    // The combo holds its own copy of the states, so the query is read once here and the blank
    // choice arrives as the last item.
    std::vector<std::string> ufs;
    for (Q_UF.First(); !Q_UF.Eof(); Q_UF.Next())
        ufs.push_back(Q_UF.FieldByName("UF").AsString());
    cmbUF.Items().Assign(ufs);
    Q_RomaneiosNaoFaturados.Close();
    Q_RomaneiosNaoFaturados.Open();
    if (!Q_RomaneioTMP.Active())
        Q_RomaneioTMP.Open();
    habilitarPainelRomaneio(!Q_Pedido_RomaneioTMP.IsEmpty());
}

// ---- ticks -----------------------------------------------------------------

int TF_Faturamento::quantidadePedidosSelecionados() {
    qtde_marchant = 0;
    pedidoMarchant.clear();
    if (!Q_PedidosExpedidos.Active())
        return 0;
    GridTableView& v = viewPedidosExpedidos;
    GridColumn& tick = *v.ColumnByFieldName("SELECIONA");
    GridColumn& composicao = *v.ColumnByFieldName("SEQUENCIAL_PEDIDO");
    (void)composicao;
    int marcados = 0;
    for (int r : RegistrosDaView(v)) {
        if (v.DisplayText(r, tick) != "True")
            continue;
        ++marcados;
        // Record indexes start at 0 and record numbers at 1, so index 0 is record 1. This moves
        // the query's cursor, and a caller that needs a certain row must position it again.
        Q_PedidosExpedidos.SetRecNo(r + 1);
        const std::string comp = Q_PedidosExpedidos.FieldByName("COMPOSICAO").AsString();
        const int marchant = static_cast<int>(
            rtl::StrToFloatDef(Q_PedidosExpedidos.FieldByName("QTDE_MARCHANT").AsString(), 0));
        if (comp == "R" && marchant > 0) {
            ++qtde_marchant;
            if (!pedidoMarchant.empty())
                pedidoMarchant += ", ";
            pedidoMarchant += Chave(Q_PedidosExpedidos.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
        }
    }
    return marcados;
}

// Counts through the grid alone, so the cursor of the in-memory load stays where it is.
int TF_Faturamento::quantidadePedidosRomaneioSelecionados() {
    if (!Q_Pedido_RomaneioTMP.Active())
        return 0;
    GridTableView& v = viewPedidosRomaneio;
    GridColumn& tick = *v.ColumnByFieldName("SELECIONA");
    int marcados = 0;
    for (int r : RegistrosDaView(v))
        if (v.DisplayText(r, tick) == "True")
            ++marcados;
    return marcados;
}

namespace {

// Ticks, clears or inverts (-1) every row of an open list.
void Marca(db::Dataset& lista, int valor) {
    if (!lista.Active() || lista.IsEmpty())
        return;
    const db::Bookmark atual = lista.GetBookmark();
    lista.DisableControls();
    for (lista.First(); !lista.Eof(); lista.Next()) {
        db::Field& tick = lista.FieldByName("SELECIONA");
        // With -1, a 1 becomes 0 and a 0 or null becomes 1; with 0 or 1, that value is used for
        // each row.
        const int novo = valor < 0 ? (tick.AsInteger() == 1 ? 0 : 1) : valor;
        // A row that already has the wanted value is not edited, but a null is still written so
        // that the column ends up filled.
        if (!tick.IsNull() && tick.AsInteger() == novo)
            continue;
        lista.Edit();
        tick.SetAsInteger(novo);
        lista.Post();
    }
    // The walk ends past the last row, so the user's row is restored if its bookmark still holds.
    if (!atual.Empty() && lista.BookmarkValid(atual))
        lista.GotoBookmark(atual);
    lista.EnableControls();
}

}  // namespace

void TF_Faturamento::marcarPedidosRomaneio(int valor) {
    Marca(Q_Pedido_RomaneioTMP, valor);
}
void TF_Faturamento::inverterSelecaoPedidosRomaneio() {
    Marca(Q_Pedido_RomaneioTMP, -1);
}
void TF_Faturamento::marcarPedidosExpedidos(int valor) {
    // Posting here stays in the query's cache; the orders table is not touched.
    Marca(Q_PedidosExpedidos, valor);
}
void TF_Faturamento::inverterSelecaoPedidosExpedidos() {
    Marca(Q_PedidosExpedidos, -1);
}

// ---- add, remove, order, cancel ----------------------------------------------

rtl::Variant TF_Faturamento::objetoCustoPedido(double pedido) {
    // Returns the cost object of the order's category, or null when the order has no category or
    // the category has none.
    db::Params p;
    p.CreateParam("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
    auto linha = framework::FirstRow(
        "SELECT /*PRG# 0231*/ C.CODIGO_OBJETO_CUSTO FROM VELTA_VEN.CATEGORIA_PEDIDO C, "
        "VELTA_VEN.PEDIDO P WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO "
        "AND C.CODIGO_OBJETO_CUSTO IS NOT NULL AND P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
        p);
    return linha ? linha->Field("CODIGO_OBJETO_CUSTO") : rtl::Variant::Null();
}

// Moves the ticked pending orders into the load on the right. A new load first gets a number and a
// header in memory, and its orders stay in memory; a stored load also has each order written to
// the database at once. The closing steps renumber the load and refresh the picker, the pending
// list and the panel.
void TF_Faturamento::btnAdicionarClick(Component* Sender) {
    (void)Sender;
    clausula_in.clear();
    codigo_empresa = 0;
    ordem = 1;
    const int marcados = quantidadePedidosSelecionados();
    if (marcados == 0) {
        MessageDlg("Não foi selecionado nenhum pedido para adicionar o Romaneio.",
                   MsgDlgType::mtWarning, mbOK);
        return;
    }
    // The question is asked when orders of this type are ticked along with others. Answering yes
    // does not add them: the loop further down passes over them.
    if (qtde_marchant > 0 && marcados > 1 &&
        MessageDlg("É necessário criar um Romaneio para cada Pedido de Representante do tipo "
                   "Marchant. Ao continuar, os pedidos " +
                       pedidoMarchant + " não serão incluidos no romaneio. Deseja Continuar?",
                   MsgDlgType::mtConfirmation, mbYesNo) != mrYes)
        return;
    if (!Q_RomaneioTMP.Active())
        Q_RomaneioTMP.Open();
    // The text stays "Novo" after the number is drawn. On a second add the header is no longer
    // empty, so the load keeps its number instead of drawing another.
    const bool novo = rtl::Trim(edtRomaneio.Text()) == "Novo";
    if (novo && Q_RomaneioTMP.IsEmpty()) {
        // The load starts from the focused order of the pending list.
        const int foco = viewPedidosExpedidos.FocusedRecordIndex();
        if (foco >= 0)
            Q_PedidosExpedidos.SetRecNo(foco + 1);
        // The freight comes from the order, then from the company's default. If the company has no
        // parameters row, it is "0".
        rtl::Variant freteTexto = Q_PedidosExpedidos.FieldByName("CODIGO_MODALIDADE_FRETE").Value();
        std::string frete = freteTexto.IsNull() ? std::string() : Chave(freteTexto.AsFloat());
        if (frete.empty()) {
            db::Params p;
            p.CreateParam("CODIGO_EMPRESA")
                .SetValue(Q_PedidosExpedidos.FieldByName("CODIGO_EMPRESA").Value());
            auto linha = framework::FirstRow(
                "SELECT /*PRG# 0231*/ P.FRETE_PADRAO FROM VELTA_VEN.PARAMETROS P WHERE "
                "P.CODIGO_EMPRESA = :CODIGO_EMPRESA",
                p);
            frete = linha ? rtl::VarToStr(linha->Field("FRETE_PADRAO")) : "0";
        }
        // The number is taken from the sequence before anything is stored, so a load that is
        // cancelled later leaves a gap in the numbering.
        const double numero = ProximoValorSequencia("Velta_Ven.SQ_Romaneio");
        const rtl::Variant objetoCusto =
            objetoCustoPedido(Q_PedidosExpedidos.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
        Q_RomaneioTMP.Append();
        Q_RomaneioTMP.FieldByName("SEQUENCIAL_ROMANEIO").SetAsFloat(numero);
        Q_RomaneioTMP.FieldByName("CODIGO_EMPRESA")
            .SetValue(Q_PedidosExpedidos.FieldByName("CODIGO_EMPRESA").Value());
        Q_RomaneioTMP.FieldByName("DATA").SetAsDateTime(DataHoraServidor());
        Q_RomaneioTMP.FieldByName("DATA_SAIDA")
            .SetValue(Q_PedidosExpedidos.FieldByName("DATA_EMISSAO").Value());
        Q_RomaneioTMP.FieldByName("USUARIO_VISTO").SetAsString(UsuarioBanco());
        Q_RomaneioTMP.FieldByName("SEQUENCIAL_REGIAO_VENDA")
            .SetValue(Q_PedidosExpedidos.FieldByName("SEQUENCIAL_REGIAO_VENDA").Value());
        Q_RomaneioTMP.FieldByName("FRETE").SetAsString(frete);
        // The cost object is written when the order's category has one; otherwise the field stays
        // null.
        if (!objetoCusto.IsNull() && !rtl::VarToStr(objetoCusto).empty())
            Q_RomaneioTMP.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(objetoCusto);
        Q_RomaneioTMP.Post();
        lblNumeroRomaneio.SetCaption("&Romaneio  - " + Chave(numero));
    }
    sequencial_romaneio = Chave(Q_RomaneioTMP.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat());
    if (!Q_Pedido_RomaneioTMP.Active())
        Q_Pedido_RomaneioTMP.Open();

    {
        // Finds the highest loading number stored for the load, or 0 if it has none. The loop
        // after it also looks at the orders in memory: with 3 stored and 5 in memory, the next
        // order gets 6.
        db::Params p;
        p.CreateParam("Sequencial_Romaneio").SetAsFloat(rtl::StrToFloatDef(sequencial_romaneio, 0));
        auto linha = framework::FirstRow(
            "SELECT NVL(MAX(P.ORDEM_CARREGAMENTO),0) ORDEM FROM VELTA_VEN.PEDIDO P WHERE "
            "P.Sequencial_Romaneio = :Sequencial_Romaneio",
            p);
        ordem_carregamento = linha ? static_cast<int>(linha->Field("ORDEM").AsFloat()) : 0;
    }
    // The orders already in memory keep their places after the load's own.
    for (Q_Pedido_RomaneioTMP.First(); !Q_Pedido_RomaneioTMP.Eof(); Q_Pedido_RomaneioTMP.Next())
        ordem_carregamento = std::max(
            ordem_carregamento,
            static_cast<int>(Q_Pedido_RomaneioTMP.FieldByName("ORDEM_CARREGAMENTO").AsInteger()));

    // The ticked orders, top to bottom as the grid shows them.
    std::vector<double> pedidos;
    {
        // The keys are collected before any order is moved, since the loop below moves the query's
        // cursor and must not depend on grid positions.
        GridTableView& v = viewPedidosExpedidos;
        GridColumn& tick = *v.ColumnByFieldName("SELECIONA");
        GridColumn& chave = *v.ColumnByFieldName("SEQUENCIAL_PEDIDO");
        for (int r : RegistrosDaView(v))
            if (v.Value(r, tick).AsString() == "1")
                pedidos.push_back(v.Value(r, chave).AsFloat());
    }
    Q_Pedido_RomaneioTMP.DisableControls();
    for (double pedido : pedidos) {
        // An order that is no longer in the list is passed over without stopping the others.
        if (!Q_PedidosExpedidos.Locate("SEQUENCIAL_PEDIDO", pedido))
            continue;
        if (Q_PedidosExpedidos.FieldByName("COMPOSICAO").AsString() == "R" &&
            Q_PedidosExpedidos.FieldByName("QTDE_MARCHANT").AsFloat() > 0)
            continue;
        // The number is used up even if the database refuses the order below; the renumbering at
        // the end closes the gap.
        ++ordem_carregamento;
        Q_Pedido_RomaneioTMP.Append();
        // The copy also brings the tick and the pending row's loading number, so both are set
        // again right after it.
        CopiaCampos(Q_PedidosExpedidos, Q_Pedido_RomaneioTMP);
        Q_Pedido_RomaneioTMP.FieldByName("ORDEM_CARREGAMENTO").SetAsInteger(ordem_carregamento);
        Q_Pedido_RomaneioTMP.FieldByName("SELECIONA").SetAsInteger(0);
        Q_Pedido_RomaneioTMP.Post();
        if (!novo) {
            // An existing load takes the order at once, unless another load
            // took it meanwhile.
            db::Params p;
            p.CreateParam("sequencial_romaneio")
                .SetAsFloat(rtl::StrToFloatDef(rtl::Trim(edtRomaneio.Text()), 0));
            p.CreateParam("usuario_inclusao_romaneio").SetAsString(UsuarioBanco());
            p.CreateParam("data_inclusao_romaneio").SetAsDateTime(DataHoraServidor());
            p.CreateParam("ordem_carregamento").SetAsInteger(ordem_carregamento);
            p.CreateParam("sequencial_pedido").SetAsFloat(pedido);
            std::string erro;
            try {
                // The condition on sequencial_romaneio lets the database decide when two users
                // take the same order: the second update changes no row, and that count of 0 is
                // turned into the message. An order already on this same load still matches.
                const int linhas = framework::DataBase().ExecSQL(
                    "update /*PRG# 0231*/ velta_ven.pedido set sequencial_romaneio = "
                    ":sequencial_romaneio, usuario_inclusao_romaneio = :usuario_inclusao_romaneio, "
                    "data_inclusao_romaneio = :data_inclusao_romaneio, ordem_carregamento = "
                    ":ordem_carregamento where sequencial_pedido = :sequencial_pedido and "
                    "(sequencial_romaneio is null or sequencial_romaneio = :sequencial_romaneio)",
                    p);
                if (linhas == 0)
                    erro = "Atenção! O Pedido " + Chave(pedido) +
                           " já pertence a outro Romaneio e não foi incluído.";
            } catch (const rtl::EAbort&) {
                throw;
            } catch (const std::exception& e) {
                erro = e.what();
            }
            if (!erro.empty()) {
                // A refused order is taken out of memory again, so the list on screen matches the
                // database. The loop then goes on with the next order.
                if (Q_Pedido_RomaneioTMP.Locate("SEQUENCIAL_PEDIDO", pedido))
                    Q_Pedido_RomaneioTMP.Delete();
                MessageDlg(erro, MsgDlgType::mtWarning, mbOK);
            }
        }
    }
    Q_Pedido_RomaneioTMP.EnableControls();
    // The renumbering comes before the refresh, and the pending list is read after the load has
    // its final orders, because it leaves out exactly those.
    renumerarOrdemCarregamento();
    removerPedidosVazios();
    Q_RomaneiosNaoFaturados.Close();
    Q_RomaneiosNaoFaturados.Open();
    atualizarPedidosExpedidos();
    habilitarPainelRomaneio(!Q_Pedido_RomaneioTMP.IsEmpty());
}

// Takes the ticked orders off the load. For a new load this happens in memory alone; for a stored
// one the order's link to the load, with its user and date, is cleared in the database first.
void TF_Faturamento::btnRemoverClick(Component* Sender) {
    (void)Sender;
    if (quantidadePedidosRomaneioSelecionados() == 0) {
        MessageDlg("Não foi selecionado um pedido para remover do Romaneio.", MsgDlgType::mtWarning,
                   mbOK);
        return;
    }
    const bool novo = rtl::Trim(edtRomaneio.Text()) == "Novo";
    std::vector<double> pedidos;
    {
        GridTableView& v = viewPedidosRomaneio;
        GridColumn& tick = *v.ColumnByFieldName("SELECIONA");
        GridColumn& chave = *v.ColumnByFieldName("SEQUENCIAL_PEDIDO");
        // The keys are gathered from the bottom row up. Working with keys means that a deletion
        // does not shift the rows still to be handled.
        const std::vector<int> registros = RegistrosDaView(v);
        for (auto it = registros.rbegin(); it != registros.rend(); ++it)
            if (v.Value(*it, tick).AsString() == "1")
                pedidos.push_back(v.Value(*it, chave).AsFloat());
    }
    for (double pedido : pedidos) {
        if (!Q_Pedido_RomaneioTMP.Locate("SEQUENCIAL_PEDIDO", pedido))
            continue;
        if (!novo) {
            db::Params p;
            p.CreateParam("sequencial_pedido").SetAsFloat(pedido);
            try {
                framework::Execute(
                    "update /*PRG# 0231*/ velta_ven.pedido set sequencial_romaneio = null, "
                    "usuario_inclusao_romaneio = null, data_inclusao_romaneio = null where "
                    "sequencial_pedido = :sequencial_pedido",
                    p);
            } catch (const rtl::EAbort&) {
                throw;
            } catch (const std::exception& e) {
                MessageDlg(e.what(), MsgDlgType::mtWarning, mbOK);
            }
            // The row is looked up again before the delete, so that the delete acts on this order
            // and not on whatever row is current after the database call and its possible message.
            Q_Pedido_RomaneioTMP.Locate("SEQUENCIAL_PEDIDO", pedido);
        }
        Q_Pedido_RomaneioTMP.Delete();
    }
    // Closes the gaps left by the removed orders, so 1, 2, 4 becomes 1, 2, 3; the down button
    // relies on numbers without gaps.
    renumerarOrdemCarregamento();
    Q_RomaneiosNaoFaturados.Close();
    Q_RomaneiosNaoFaturados.Open();
    // The removed orders are no longer excluded, so they return to the pending list if they still
    // meet its conditions.
    atualizarPedidosExpedidos();
    habilitarPainelRomaneio(!Q_Pedido_RomaneioTMP.IsEmpty());
}

// Gives the orders in memory the numbers 1 to the number of orders, keeping their sequence: 2, 5
// and 6 become 1, 2 and 3. It changes the in-memory table and leaves the database as it is.
void TF_Faturamento::renumerarOrdemCarregamento() {
    if (!Q_Pedido_RomaneioTMP.Active() || Q_Pedido_RomaneioTMP.IsEmpty())
        return;
    // The current loading order decides: the keys first, then the numbers
    // (the table keeps itself sorted by them).
    std::vector<double> pedidos;
    Q_Pedido_RomaneioTMP.DisableControls();
    for (Q_Pedido_RomaneioTMP.First(); !Q_Pedido_RomaneioTMP.Eof(); Q_Pedido_RomaneioTMP.Next())
        pedidos.push_back(Q_Pedido_RomaneioTMP.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
    int n = 0;
    for (double pedido : pedidos) {
        ++n;
        if (!Q_Pedido_RomaneioTMP.Locate("SEQUENCIAL_PEDIDO", pedido))
            continue;
        // A row that already has its number is not posted again, which spares a needless re-sort.
        if (Q_Pedido_RomaneioTMP.FieldByName("ORDEM_CARREGAMENTO").AsInteger() == n)
            continue;
        Q_Pedido_RomaneioTMP.Edit();
        Q_Pedido_RomaneioTMP.FieldByName("ORDEM_CARREGAMENTO").SetAsInteger(n);
        Q_Pedido_RomaneioTMP.Post();
    }
    Q_Pedido_RomaneioTMP.First();
    Q_Pedido_RomaneioTMP.EnableControls();
}

// Drops rows without an order key from the in-memory load, then returns to the order that was
// current.
void TF_Faturamento::removerPedidosVazios() {
    if (!Q_Pedido_RomaneioTMP.Active())
        return;
    const db::Field* antes = Q_Pedido_RomaneioTMP.IsEmpty()
                                 ? nullptr
                                 : &Q_Pedido_RomaneioTMP.FieldByName("SEQUENCIAL_PEDIDO");
    // The value is copied before the walk, because the field shows whatever row is current at the
    // time.
    const rtl::Variant atual = antes ? antes->Value() : rtl::Variant::Null();
    Q_Pedido_RomaneioTMP.First();
    // After a delete the following row becomes current, so Next is called in the other case alone;
    // calling it after a delete would pass over a row.
    while (!Q_Pedido_RomaneioTMP.Eof()) {
        if (Q_Pedido_RomaneioTMP.FieldByName("SEQUENCIAL_PEDIDO").IsNull())
            Q_Pedido_RomaneioTMP.Delete();
        else
            Q_Pedido_RomaneioTMP.Next();
    }
    if (!atual.IsNull())
        Q_Pedido_RomaneioTMP.Locate("SEQUENCIAL_PEDIDO", atual);
}

namespace {

// Swaps the loading-order numbers n and m of the in-memory load; the order
// that had n is current afterwards.
void Troca(db::MemTable& pedidos, int n, int m) {
    // The key is remembered because the number cannot identify the order halfway through: moving 3
    // to 2 first gives the other order 3, and for a moment two orders hold it.
    const double atual = pedidos.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
    if (pedidos.Locate("ORDEM_CARREGAMENTO", m)) {
        pedidos.Edit();
        pedidos.FieldByName("ORDEM_CARREGAMENTO").SetAsInteger(n);
        pedidos.Post();
    }
    if (pedidos.Locate("SEQUENCIAL_PEDIDO", atual)) {
        pedidos.Edit();
        pedidos.FieldByName("ORDEM_CARREGAMENTO").SetAsInteger(m);
        pedidos.Post();
    }
    // The re-sort can leave the cursor elsewhere. Returning to the moved order lets the user press
    // the same button again to carry it further.
    pedidos.Locate("SEQUENCIAL_PEDIDO", atual);
}

}  // namespace

void TF_Faturamento::btnOrdemUpClick(Component* Sender) {
    (void)Sender;
    // With one order or none there is nothing to swap, and on a closed table there is no field to
    // read.
    if (!Q_Pedido_RomaneioTMP.Active() || Q_Pedido_RomaneioTMP.RecordCount() <= 1)
        return;
    const int n = Q_Pedido_RomaneioTMP.FieldByName("ORDEM_CARREGAMENTO").AsInteger();
    // Number 1 is already first. Otherwise the order changes places with the one just before it,
    // so 3 and 2 are exchanged.
    if (n > 1)
        Troca(Q_Pedido_RomaneioTMP, n, n - 1);
}

void TF_Faturamento::btnOrdemDownClick(Component* Sender) {
    (void)Sender;
    if (!Q_Pedido_RomaneioTMP.Active() || Q_Pedido_RomaneioTMP.RecordCount() <= 1)
        return;
    const int n = Q_Pedido_RomaneioTMP.FieldByName("ORDEM_CARREGAMENTO").AsInteger();
    // Compares the loading number with the row count, which works because
    // renumerarOrdemCarregamento keeps the numbers running from 1 without gaps: of 4 orders,
    // number 4 cannot go further down.
    if (n < Q_Pedido_RomaneioTMP.RecordCount())
        Troca(Q_Pedido_RomaneioTMP, n, n + 1);
}

// Throws away the in-memory load after a confirmation and returns the page to "Novo". It writes
// nothing to the database, so orders that were already stored on an existing load stay there.
void TF_Faturamento::btnCancelaRomaneioClick(Component* Sender) {
    (void)Sender;
    if (MessageDlg("Deseja cancelar a liberação do Romaneio?", MsgDlgType::mtConfirmation,
                   mbYesNo) != mrYes)
        return;
    // The orders table is closed before the pending list is read again; a closed table gives an
    // empty exclusion list, so orders that had been added to a new load show up once more.
    Q_RomaneioTMP.Close();
    Q_Pedido_RomaneioTMP.Close();
    lblNumeroRomaneio.SetCaption("&Romaneio");
    edtRomaneio.SetText("Novo");
    habilitarPainelRomaneio(false);
    atualizarPedidosExpedidos();
}

// Opens or locks everything that belongs to the load. Callers pass whether the load has orders, so
// an empty load can be neither released nor edited.
void TF_Faturamento::habilitarPainelRomaneio(bool flag) {
    for (Control* c : std::initializer_list<Control*>{&btnGravaRomaneio,
                                                      &btnCancelaRomaneio,
                                                      &btnSelecionarPedidosRomaneio,
                                                      &btnDesmarcarPedidosRomaneio,
                                                      &btnInverterPedidosRomaneio,
                                                      &deDataRomaneio,
                                                      &deDataSaida,
                                                      &dblkModalidadeFrete,
                                                      &dbeLacre,
                                                      &teHorarioLacre,
                                                      &mmObservacoes,
                                                      &cmbUF,
                                                      &dbePlaca,
                                                      &DBEdit2,
                                                      &DBEdit7,
                                                      &DBEdit8,
                                                      &DBEdit9,
                                                      &DBEdit10,
                                                      &b_transportadora,
                                                      &b_veiculo,
                                                      &b_motorista,
                                                      &b_entregador,
                                                      &b_entregador2,
                                                      &lblNomeTransportadora,
                                                      &lblNomeVeiculo,
                                                      &lblNomeMotorista,
                                                      &lblNomeEntregador,
                                                      &lblNomeEntregador2})
        c->SetEnabled(flag);
    // Without this the ticks in the load's grid could still be changed while the rest of the panel
    // is locked.
    viewPedidosRomaneio.SetEditing(flag);
    // The colour shows the locked state. The state combo is in the first list but not in this one,
    // so it is disabled without a change of colour.
    for (KitCustomEdit* c : std::initializer_list<KitCustomEdit*>{
             &deDataRomaneio, &deDataSaida, &dblkModalidadeFrete, &dbeLacre, &teHorarioLacre,
             &mmObservacoes, &dbePlaca, &DBEdit2, &DBEdit7, &DBEdit8, &DBEdit9, &DBEdit10})
        c->SetColor(flag ? clWindow : clMenu);
}

// ---- transport lookups -----------------------------------------------------

namespace {

// Puts the header in edit state, which a search button needs both to write the code it finds and
// to get past the state check in the name lookup. A closed or empty header is left alone, and an
// edit under way is not started again.
void EditaCabecalho(db::MemTable& cabecalho) {
    if (!cabecalho.Active() || cabecalho.IsEmpty())
        return;
    if (cabecalho.State() != db::DatasetState::Edit &&
        cabecalho.State() != db::DatasetState::Insert)
        cabecalho.Edit();
}

}  // namespace

// Lets the user search for a carrier by name and puts the code into the header. The two other
// lookups follow the same steps with their own field and search.
void TF_Faturamento::b_transportadoraClick(Component* Sender) {
    (void)Sender;
    EditaCabecalho(Q_RomaneioTMP);
    if (DBEdit2.CanFocus())
        DBEdit2.SetFocus();
    TF_PesquisaGlobal* pesquisa = F_PesquisaGlobal;
    if (pesquisa == nullptr)
        return;
    pesquisa->Query.SQL().SetText(
        "SELECT /*PRG#4407*/ T.RAZAO_SOCIAL \"Razão Social\", T.SEQUENCIAL_TRANSPORTADORA "
        "\"Código\" FROM VELTA_VEN.TRANSPORTADORA T JOIN VELTA_VEN.V_ENTIDADE E ON "
        "E.ID_ENTIDADE = T.ID_ENTIDADE WHERE T.RAZAO_SOCIAL LIKE :wordsearch");
    // The result is the second column of the query, the code; the first is the name the user
    // searches by. Changing the column order in the SQL means changing this number.
    pesquisa->ResultField = 2;
    pesquisa->WordSearch = true;
    const rtl::Variant codigo = pesquisa->Open();
    // A null result means that nothing was picked, and the old code stays. An empty header has no
    // row to receive the code.
    if (codigo.IsNull() || Q_RomaneioTMP.IsEmpty())
        return;
    Q_RomaneioTMP.FieldByName("SEQUENCIAL_TRANSPORTADORA").SetValue(codigo);
    // The code was written by the program and not typed, so the exit handler is called here to
    // fill the name beside it.
    if (DBEdit2.OnExit)
        DBEdit2.OnExit(&DBEdit2);
}

void TF_Faturamento::b_veiculoClick(Component* Sender) {
    (void)Sender;
    EditaCabecalho(Q_RomaneioTMP);
    if (DBEdit7.CanFocus())
        DBEdit7.SetFocus();
    if (F_PesquisaGlobal5 == nullptr)
        return;
    // The left joins keep vehicles that have no parameters or no usual driver, and those show an
    // empty driver. Vehicles whose status is not 'A' are not offered.
    const rtl::Variant codigo = F_PesquisaGlobal5->Open(
        "SELECT DISTINCT /*PRG#4407*/ "
        "SUBSTR(VELTA_FRO.DESCRICAO_EQUIPAMENTO(E.CODIGO_EQUIPAMENTO), "
        "1, 30) \"Descrição\", E.CODIGO_EQUIPAMENTO \"Código\", REPLACE(E.PLACA, '-', ' ') "
        "\"Placa\", F.NOME \"Motorista\", CASE WHEN E.CONDICAO_EQUIPAMENTO = 'P' THEN 'Próprio' "
        "ELSE 'Terceiro' END \"Transporte\" FROM VELTA_FRO.EQUIPAMENTO E LEFT JOIN "
        "VELTA_VEN.PARAMETRO_EQUIPAMENTO PE ON PE.CODIGO_EQUIPAMENTO = E.CODIGO_EQUIPAMENTO LEFT "
        "JOIN VELTA_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = PE.CODIGO_MOTORISTA WHERE "
        "E.ATIVO_INATIVO = 'A'",
        2, 1, 3, pgStyle::pgWordSearch, "");
    if (codigo.IsNull() || Q_RomaneioTMP.IsEmpty())
        return;
    // Only the vehicle's code is taken over; the driver and the plate shown in the search do not
    // go into the header.
    Q_RomaneioTMP.FieldByName("CODIGO_VEICULO").SetValue(codigo);
    if (DBEdit7.OnExit)
        DBEdit7.OnExit(&DBEdit7);
}

void TF_Faturamento::b_motoristaClick(Component* Sender) {
    (void)Sender;
    EditaCabecalho(Q_RomaneioTMP);
    if (DBEdit8.CanFocus())
        DBEdit8.SetFocus();
    TF_PesquisaGlobal* pesquisa = F_PesquisaGlobal;
    if (pesquisa == nullptr)
        return;
    // The inner join limits the search to employees that have an entity in the view, while the
    // lookup on leaving the field accepts any employee code.
    pesquisa->Query.SQL().SetText(
        "SELECT /*PRG#4407*/ F.NOME \"Nome\", F.CODIGO_FUNCIONARIO \"Código\" FROM "
        "VELTA_RH.FUNCIONARIO F JOIN VELTA_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE "
        "WHERE F.NOME LIKE :wordsearch");
    pesquisa->ResultField = 2;
    pesquisa->WordSearch = true;
    const rtl::Variant codigo = pesquisa->Open();
    if (codigo.IsNull() || Q_RomaneioTMP.IsEmpty())
        return;
    // Writes the code first and calls the exit handler second, since the handler reads the code
    // back from the header.
    Q_RomaneioTMP.FieldByName("CODIGO_MOTORISTA").SetValue(codigo);
    if (DBEdit8.OnExit)
        DBEdit8.OnExit(&DBEdit8);
}
