#include "logistics/U_AdicionaPedidoRomaneio.h"

#include <algorithm>

#include "billing/sefaz_check/U_ExpedicaoNovoConsultaClienteSefaz.h"
#include "framework/global/CommercialChecks.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "framework/global/SqlText.h"
#include "framework/global/TelaEmCodigo.h"
#include "framework/global/U_VELTA.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "logistics/U_AdicionaPedidoRomaneio_Comum.h"
#include "orders/entry/U_DigitacaoPedido.h"
#include "orders/entry/U_DigitacaoPedido_Romaneio.h"
#include "platform/db/Database.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

TF_AdicionaPedidoRomaneio* F_AdicionaPedidoRomaneio = nullptr;
TF_AdicionaPedidoRomaneioCarregamento* F_AdicionaPedidoRomaneioCarregamento = nullptr;
TF_DigitacaoPedidoSelecionaRomaneio* F_DigitacaoPedidoSelecionaRomaneio = nullptr;

namespace {

using montagem::Chave;
using montagem::Empresa;
using montagem::kMarchant;
using montagem::kSelecione;
using montagem::Lista;

using velta::framework::Coloca;

// The value of an order's items, each taken to cents; the loading-order
// variant weighs by the product's unit, the base by its weight unit.
std::string SqlValorTotal(bool carregamento, std::string_view pedido) {
    return std::string("(SELECT SUM(ROUND(CASE WHEN IP.TIPO_UNIDADE_MEDIDA = 'U' AND ") +
           (carregamento ? "PR.CODIGO_UNIDADE_MEDIDA = 'KG'"
                         : "NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) = 'KG'") +
           "\n   THEN IP.QUANTIDADE * NVL(PR.PESO_BRUTO, 0) * IP.VALOR_UNITARIO"
           "\n   WHEN IP.TIPO_UNIDADE_MEDIDA = 'U' THEN DECODE(NVL(IP.QUANTIDADE_EXPEDIDO, 0), 0, "
           "IP.QUANTIDADE, IP.QUANTIDADE_EXPEDIDO) * IP.VALOR_UNITARIO"
           "\n   ELSE IP.QUANTIDADE * IP.VALOR_UNITARIO END, 2))"
           "\n  FROM VELTA_VEN.ITEM_PEDIDO IP LEFT JOIN VELTA_VEN.PRODUTO PR ON "
           "PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
           "\n WHERE IP.SEQUENCIAL_PEDIDO = " +
           std::string(pedido) + ")";
}

// The candidates of one variant: orders without a load, of the company,
// sales team or region, period, with items, not refused at SEFAZ, at or
// above the minimum order value; `filtroData` adds the delivery period.
std::string SqlCandidatos(bool carregamento, bool regiao, bool filtroData) {
    std::string s;
    auto l = [&s](std::string_view linha) {
        s += linha;
        s += '\n';
    };
    const std::string prg = carregamento ? "/*PRG# 6544*/" : "/*PRG# 0231*/";
    l("SELECT " + prg + " Z.* FROM (");
    l("SELECT Y.*, VELTA_VEN.CALCULA_PESO_ITENS_PEDIDO(Y.SEQUENCIAL_PEDIDO) PESO_TOTAL_PEDIDO,");
    l("       DECODE(Y.COMPOSICAO, 'S', 'Padrão', 'O', 'Sobre Preço', 'R', 'Repasse', 'M', "
      "'Margem')");
    l("         DESCRICAO_COMPOSICAO");
    l("  FROM (SELECT P.*, E.CPF_CNPJ CGC_CLIENTE, E.NOME RAZAO_SOCIAL_CLIENTE,");
    l("               NVL(E.FANTASIA, E.NOME) FANTASIA, REP.NOME RAZAO_SOCIAL_REPRESENTANTE,");
    l("               CAT.DESCRICAO DESCRICAO_CATEGORIA, CLI.CEP, CLI.CIDADE, CLI.UF,");
    l("               CEP.BAIRRO, TC.COMPOSICAO,");
    l("               NVL((SELECT MAX(ECR.PEDIDO_MINIMO) FROM VELTA_FIN.ESPECIE_COBRANCA_REPRES "
      "ECR");
    l("                     WHERE ECR.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE");
    l("                       AND ECR.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA), 0) "
      "PEDIDO_MINIMO,");
    l("               " + SqlValorTotal(carregamento, "P.SEQUENCIAL_PEDIDO") + " VALOR_TOTAL,");
    l("               CASE WHEN P.TIPO_FRETE = 'C' THEN 'CIF' WHEN P.TIPO_FRETE = 'F' THEN 'FOB' "
      "END FRETE,");
    l("               CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NOT NULL");
    l("                    THEN LE.ENDERECO || ' ,' || LE.CIDADE");
    l("                    ELSE CLI.ENDERECO || ' ,' || CLI.CIDADE END LOCAL_ENTREGA,");
    l("               NVL(MQ.QUANTIDADE, 0) QTDE_MARCHANT");
    l("          FROM VELTA_VEN.PEDIDO P");
    l("          JOIN VELTA_FIN.REPRESENTANTE REP ON REP.CODIGO_REPRESENTANTE = "
      "P.CODIGO_REPRESENTANTE");
    l("          JOIN VELTA_VEN.CATEGORIA_PEDIDO CAT");
    l("            ON CAT.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO");
    l("          JOIN VELTA_FIN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = P.CODIGO_CLIENTE");
    l("          JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = CLI.ID_ENTIDADE");
    l("          LEFT JOIN VELTA_FIN.CEP CEP ON CEP.CEP = CLI.CEP");
    l("          LEFT JOIN VELTA_FIN.TIPO_COMISSAO TC ON TC.ID_TIPO_COMISSAO = "
      "REP.ID_TIPO_COMISSAO");
    l("          LEFT JOIN VELTA_VEN.LOCAL_ENTREGA LE ON LE.SEQUENCIAL_LOCAL_ENTREGA = "
      "P.SEQUENCIAL_LOCAL_ENTREGA");
    if (!regiao)
        l("          JOIN VELTA_VEN.EQUIPE_VENDA EQ ON EQ.ID_EQUIPE_VENDA = P.ID_EQUIPE_VENDA");
    // The marchant orders without a load, counted once per company, team or
    // region, emission day (and, where the list asks, delivery date).
    const bool porEntrega = !carregamento && (regiao || filtroData);
    const std::string grupo = regiao ? "SEQUENCIAL_REGIAO_VENDA" : "ID_EQUIPE_VENDA";
    l("          LEFT JOIN (SELECT PM.CODIGO_EMPRESA, PM." + grupo +
      ", TRUNC(PM.DATA_EMISSAO) DIA," + (porEntrega ? " NVL(PM.DATA_ENTREGA, 0) ENTREGA," : "") +
      " COUNT(1) QUANTIDADE");
    l("                       FROM VELTA_VEN.PEDIDO PM");
    l("                       JOIN VELTA_FIN.REPRESENTANTE RM ON RM.CODIGO_REPRESENTANTE = "
      "PM.CODIGO_REPRESENTANTE");
    l("                       JOIN VELTA_FIN.TIPO_COMISSAO TM ON TM.ID_TIPO_COMISSAO = "
      "RM.ID_TIPO_COMISSAO");
    l("                       JOIN VELTA_FIN.CLIENTE CM ON CM.CODIGO_CLIENTE = "
      "PM.CODIGO_CLIENTE");
    l("                      WHERE PM.SEQUENCIAL_ROMANEIO IS NULL AND NVL(PM.SITUACAO, 'X') <> "
      "'C'");
    l("                        AND TM.COMPOSICAO = 'R' AND RM.ID_ENTIDADE = CM.ID_ENTIDADE");
    l("                      GROUP BY PM.CODIGO_EMPRESA, PM." + grupo + ", TRUNC(PM.DATA_EMISSAO)" +
      (porEntrega ? ", NVL(PM.DATA_ENTREGA, 0)" : "") + ") MQ");
    l("            ON MQ.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND MQ." + grupo + " = P." + grupo);
    l("           AND MQ.DIA = TRUNC(P.DATA_EMISSAO)" +
      std::string(porEntrega ? " AND MQ.ENTREGA = NVL(P.DATA_ENTREGA, 0)" : ""));
    l("         WHERE P.SEQUENCIAL_PEDIDO > 0 AND P.SEQUENCIAL_ROMANEIO IS NULL");
    l("           AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA");
    if (regiao)
        l("           AND P.SEQUENCIAL_REGIAO_VENDA = DECODE(:SEQUENCIAL_REGIAO_VENDA, 0, "
          "P.SEQUENCIAL_REGIAO_VENDA, :SEQUENCIAL_REGIAO_VENDA)");
    else
        l("           AND EQ.CODIGO_EQUIPE_VENDA = DECODE(:CODIGO_EQUIPE_VENDA, '0', "
          "EQ.CODIGO_EQUIPE_VENDA, :CODIGO_EQUIPE_VENDA)");
    l("           AND NVL(P.SITUACAO_SINTEGRA, 'X') NOT IN ('N', 'B')");
    l("           AND EXISTS (SELECT 1 FROM VELTA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = "
      "P.SEQUENCIAL_PEDIDO)");
    if (carregamento) {
        l("           AND NVL(P.SITUACAO, 'X') <> 'C'");
        l("           AND P.DATA_EMISSAO BETWEEN :DATA AND :DATA_FINAL");
    } else {
        l("           AND NVL(P.SITUACAO, 'X') NOT IN ('C', 'R', 'E') AND P.FECHADO = 1");
        l("           AND P.USUARIO_DIGITACAO = DECODE(:VISUALIZA_PEDIDOS_USUARIO, 0, "
          "P.USUARIO_DIGITACAO, USER)");
        if (filtroData)
            l("           AND P.DATA_EMISSAO BETWEEN :DATA AND :DATA_FINAL");
        else
            l("           AND (:FILTRAR_DATA = 0 OR P.DATA_EMISSAO BETWEEN :DATA AND "
              ":DATA_FINAL)");
    }
    if (filtroData)
        l("           AND P.DATA_ENTREGA BETWEEN :DATA_INICIAL_FILTRO AND :DATA_FINAL_FILTRO");
    else if (!carregamento)
        l("           /*FILTRO_PEDIDOS*/");
    l("       ) Y");
    l(" WHERE NVL(Y.VALOR_TOTAL, Y.PEDIDO_MINIMO) >= Y.PEDIDO_MINIMO");
    l("    OR (SELECT COUNT(1) FROM VELTA_FIN.ESPECIE_COBRANCA_CLIENTE ECC");
    l("         WHERE ECC.CODIGO_CLIENTE = Y.CODIGO_CLIENTE) = 1");
    l(") Z");
    // A click on a column title replaces the order from here on.
    l("/* Clausula ORDER BY */");
    l("ORDER BY Z.SEQUENCIAL_PEDIDO, Z.DATA_EMISSAO, Z.VALOR_TOTAL, Z.CODIGO_CLIENTE, Z.FANTASIA, "
      "Z.LOCAL_ENTREGA");
    return s;
}

std::string SqlRomaneio(bool carregamento) {
    std::string s;
    auto l = [&s](std::string_view linha) {
        s += linha;
        s += '\n';
    };
    // The list's own order, also that of POSICAO.
    const std::string ordem =
        carregamento ? "X.ORDEM_CARREGAMENTO, X.NUMERO_PEDIDO, X.DATA_EMISSAO, X.VALOR_TOTAL, "
                       "X.CODIGO_CLIENTE, X.FANTASIA, X.LOCAL_ENTREGA"
                     : "DECODE(NVL(X.ORDEM_CARREGAMENTO, 0), 0, 9999, X.ORDEM_CARREGAMENTO), "
                       "X.NUMERO_PEDIDO, X.DATA_EMISSAO, X.VALOR_TOTAL, X.CODIGO_CLIENTE, "
                       "X.LOCAL_ENTREGA";
    l(std::string("SELECT ") + (carregamento ? "/*PRG# 6544*/" : "/*PRG# 0231*/") +
      " X.*, ROW_NUMBER() OVER (ORDER BY " + ordem + ") POSICAO FROM (");
    l("SELECT P.*, NVL(E.FANTASIA, E.NOME) FANTASIA, E.NOME RAZAO_SOCIAL_CLIENTE,");
    l("       E.CPF_CNPJ CGC_CLIENTE, CLI.ID_ENTIDADE ID_ENTIDADE_CLIENTE, CLI.CEP, CLI.CIDADE, "
      "CLI.UF, CEP.BAIRRO,");
    l("       NVL(" + SqlValorTotal(carregamento, "P.SEQUENCIAL_PEDIDO") + ", 0) VALOR_TOTAL,");
    l("       CASE WHEN P.TIPO_FRETE = 'C' THEN 'CIF' WHEN P.TIPO_FRETE = 'F' THEN 'FOB' END "
      "FRETE,");
    l("       CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NOT NULL THEN LE.ENDERECO || ' ,' || "
      "LE.CIDADE");
    l("            ELSE CLI.ENDERECO || ' ,' || CLI.CIDADE END LOCAL_ENTREGA,");
    l("       VELTA_VEN.CALCULA_PESO_ITENS_PEDIDO(P.SEQUENCIAL_PEDIDO) PESO_TOTAL_PEDIDO,");
    l("       (SELECT COUNT(1) FROM VELTA_VEN.ITEM_PEDIDO_LOTE L JOIN VELTA_VEN.ITEM_PEDIDO I");
    l("            ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO");
    l("         WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) ITEM_EXPEDIDO,");
    l("       (SELECT COUNT(1) FROM VELTA_VEN.ITEM_PEDIDO_LOTE L JOIN VELTA_VEN.ITEM_PEDIDO I");
    l("            ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO");
    if (carregamento)
        l("         WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) QDTE_EXPEDIDO,");
    else
        l("          JOIN VELTA_VEN.PEDIDO PL ON PL.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO "
          "WHERE PL.SEQUENCIAL_ROMANEIO = :ROMANEIO) QDTE_EXPEDIDO,");
    // Figures of the whole load, read once for the list.
    l("       (SELECT COUNT(1) FROM VELTA_VEN.PEDIDO P2 WHERE P2.SEQUENCIAL_ROMANEIO = :ROMANEIO)");
    l("         QUANTIDADE_REGISTROS,");
    l("       (SELECT COUNT(1) FROM VELTA_VEN.PEDIDO PM");
    l("          JOIN VELTA_FIN.REPRESENTANTE RM ON RM.CODIGO_REPRESENTANTE = "
      "PM.CODIGO_REPRESENTANTE");
    l("          JOIN VELTA_FIN.TIPO_COMISSAO TM ON TM.ID_TIPO_COMISSAO = RM.ID_TIPO_COMISSAO");
    l("          JOIN VELTA_FIN.CLIENTE CM ON CM.CODIGO_CLIENTE = PM.CODIGO_CLIENTE");
    l("         WHERE PM.SEQUENCIAL_ROMANEIO = :ROMANEIO");
    l("           AND TM.COMPOSICAO = 'R' AND RM.ID_ENTIDADE = CM.ID_ENTIDADE) MARCHANT");
    l("  FROM VELTA_VEN.PEDIDO P");
    l("  LEFT JOIN VELTA_FIN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = P.CODIGO_CLIENTE");
    l("  LEFT JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = CLI.ID_ENTIDADE");
    l("  LEFT JOIN VELTA_FIN.CEP CEP ON CEP.CEP = CLI.CEP");
    l("  LEFT JOIN VELTA_VEN.LOCAL_ENTREGA LE ON LE.SEQUENCIAL_LOCAL_ENTREGA = "
      "P.SEQUENCIAL_LOCAL_ENTREGA");
    l(" WHERE P.SEQUENCIAL_PEDIDO > 0 AND P.SEQUENCIAL_ROMANEIO > 0");
    l("   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND P.SEQUENCIAL_ROMANEIO = :ROMANEIO");
    l(") X");
    l("/* Clausula ORDER BY */");
    l("ORDER BY " + ordem);
    return s;
}

}  // namespace

TAdicionaPedidoRomaneio::TAdicionaPedidoRomaneio(Component* AOwner, std::string name,
                                                 bool carregamento_)
    : TF_Single_Form5(AOwner, std::move(name)), carregamento(carregamento_) {
    SetCaption(carregamento ? "-" : "Adiciona Pedido ao Romaneio");
    SetWindowState(WindowState::wsMaximized);
    SetBounds(0, 0, 1200, 700);
    for (auto [b, legenda, dica] : {std::tuple{&b_Enviar, "&Enviar Expedição", "Enviar Expedição"},
                                    std::tuple{&b_Romaneio, "Romaneio", "Romaneio"}}) {
        b->SetParent(&ToolBar1);
        b->SetBounds(0, 0, ToolBar1.ButtonWidth() + 40, ToolBar1.ButtonHeight());
        b->SetCaption(legenda);
        b->SetFlat(true);
        b->SetHint(dica);
        b->SetShowHint(true);
    }
    b_Enviar.SetEnabled(false);
    b_Romaneio.SetEnabled(false);
    b_Romaneio.SetVisible(false);
    b_Enviar.OnClick = Bind(this, &TAdicionaPedidoRomaneio::b_EnviarClick);
    b_Romaneio.OnClick = Bind(this, &TAdicionaPedidoRomaneio::b_RomaneioClick);

    Coloca(pnlRodape, *this, 0, 640, 1200, 40);
    pnlRodape.SetAlign(Align::alBottom);
    Coloca(lblObservacoes, pnlRodape, 560, 12, 80, 13);
    lblObservacoes.SetCaption("Observações");
    Coloca(Edit1, pnlRodape, 642, 8, 300, 21);
    Coloca(Label3, pnlRodape, 8, 12, 120, 13);
    Label3.SetCaption("Quantidade Pedidos");
    Coloca(Label4, pnlRodape, 130, 12, 60, 13);
    Label4.SetCaption("0");
    Coloca(Label6, pnlRodape, 200, 12, 40, 13);
    Label6.SetCaption("Peso");
    Coloca(Label5, pnlRodape, 240, 12, 120, 13);
    Label5.SetCaption("0.000");

    Coloca(gbPedidos, *this, 0, 40, 560, 600);
    gbPedidos.SetAlign(Align::alLeft);
    gbPedidos.SetCaption("Pedidos");
    Coloca(DBGrid1, gbPedidos, 2, 16, 556, 580);
    DBGrid1.SetAlign(Align::alClient);
    Coloca(pnlSetas, *this, 560, 40, 60, 600);
    pnlSetas.SetAlign(Align::alLeft);
    int topo = 180;
    for (auto [b, legenda] : {std::pair{&b_Adiciona_Todos, ">>"}, std::pair{&b_Adiciona, ">"},
                              std::pair{&b_Remove, "<"}, std::pair{&b_Remove_Todos, "<<"}}) {
        Coloca(*b, pnlSetas, 8, topo, 44, 25);
        b->SetCaption(legenda);
        topo += 34;
    }
    b_Adiciona_Todos.SetEnabled(false);
    b_Adiciona.SetEnabled(false);
    b_Adiciona_Todos.OnClick = Bind(this, &TAdicionaPedidoRomaneio::b_Adiciona_TodosClick);
    b_Adiciona.OnClick = Bind(this, &TAdicionaPedidoRomaneio::b_AdicionaClick);
    b_Remove.OnClick = Bind(this, &TAdicionaPedidoRomaneio::b_RemoveClick);
    b_Remove_Todos.OnClick = Bind(this, &TAdicionaPedidoRomaneio::b_Remove_TodosClick);
    Coloca(pnlOrdem, *this, 1150, 40, 50, 600);
    pnlOrdem.SetAlign(Align::alLeft);
    Coloca(b_Sobe, pnlOrdem, 4, 220, 42, 25);
    b_Sobe.SetCaption("/\\");
    Coloca(b_Desce, pnlOrdem, 4, 254, 42, 25);
    b_Desce.SetCaption("\\/");
    b_Sobe.OnClick = Bind(this, &TAdicionaPedidoRomaneio::b_SobeClick);
    b_Desce.OnClick = Bind(this, &TAdicionaPedidoRomaneio::b_DesceClick);
    Coloca(gbRomaneio, *this, 620, 40, 530, 600);
    gbRomaneio.SetAlign(Align::alLeft);
    gbRomaneio.SetCaption("Romaneio");
    Coloca(DBGrid2, gbRomaneio, 2, 16, 526, 580);
    DBGrid2.SetAlign(Align::alClient);

    for (db::Query* q : {&Q_Pedidos, &Q_Pedido_Romaneio})
        q->SetDatabaseName("Data_Base");
    Q_Pedido_Romaneio.SQL().SetText(SqlRomaneio(carregamento));
    struct C {
        const char* campo;
        const char* legenda;
        const char* formato = "";
    };
    const C pedido{"NUMERO_PEDIDO", "Pedido"}, emissao{"DATA_EMISSAO", "Emissão"},
        entrega{"DATA_ENTREGA", "Entrega"}, valor{"VALOR_TOTAL", "Valor", ",0.00"},
        cliente{"CODIGO_CLIENTE", "Código"}, nome{"FANTASIA", "Nome Fantasia Cliente"},
        local{"LOCAL_ENTREGA", "Local de Entrega"},
        frete{carregamento ? "FRETE" : "CODIGO_MODALIDADE_FRETE", "Frete"}, cep{"CEP", "CEP"},
        cidade{"CIDADE", "Cidade"}, uf{"UF", "UF"}, bairro{"BAIRRO", "Bairro"},
        comissao{"DESCRICAO_COMPOSICAO", "Tipo Comissão"},
        embarque{"DATA_ENTREGA", "Previsão Embarque"},
        peso{"PESO_TOTAL_PEDIDO", "Peso Pedido", "###,###0.000"},
        ordemCol{"ORDEM_CARREGAMENTO", "Ord."};
    // The sixth column of both grids is the client's name.
    const std::vector<C> candidatos =
        carregamento
            ? std::vector<C>{pedido, entrega, emissao, valor, cliente, nome,     local,
                             frete,  cep,     cidade,  uf,    bairro,  embarque, peso}
            : std::vector<C>{pedido, emissao, entrega, valor,  cliente,  nome,     local, frete,
                             cep,    cidade,  uf,      bairro, comissao, embarque, peso};
    const std::vector<C> carga =
        carregamento ? std::vector<C>{ordemCol, pedido, emissao, valor,  cliente,  nome, local,
                                      frete,    cidade, uf,      bairro, embarque, peso}
                     : std::vector<C>{ordemCol, pedido,   emissao, valor, cliente, nome, local,
                                      frete,    embarque, cidade,  uf,    bairro,  peso};
    auto colunas = [](GridTableView& v, KitGrid& grade, db::DataSource& fonte,
                      const std::vector<C>& lista) {
        v.SetDataSource(&fonte);
        v.SetEditing(false);
        v.SetMultiSelect(true);
        v.SetColumnSorting(false);
        grade.CreateLevel(&v, v.Name() + "Level1");
        int n = 0;
        for (const C& c : lista) {
            GridColumn& coluna = v.CreateColumn(v.Name() + c.campo + std::to_string(++n));
            coluna.SetFieldName(c.campo);
            coluna.SetCaption(c.legenda);
            if (*c.formato)
                coluna.SetDisplayFormat(c.formato);
        }
        GridColumn& chave = v.CreateColumn(v.Name() + "SEQUENCIAL_PEDIDO");
        chave.SetFieldName("SEQUENCIAL_PEDIDO");
        chave.SetVisible(false);
    };
    colunas(viewPedidos, DBGrid1, DS_Pedidos, candidatos);
    colunas(viewRomaneio, DBGrid2, DS_Pedido_Romaneio, carga);
    viewPedidos.OnColumnHeaderClick = [this](GridTableView& v, GridColumn& c) {
        CliqueTitulo(v, c);
    };
    if (carregamento)
        viewRomaneio.OnColumnHeaderClick = [this](GridTableView& v, GridColumn& c) {
            CliqueTitulo(v, c);
        };
    viewRomaneio.OnFocusedRecordChanged = [this](GridTableView&, int, int) {
        RomaneioLinhaAtual();
    };

    // Filters above the grids.
    Coloca(pnlFiltros, *this, 0, 40, 1200, 48);
    pnlFiltros.SetAlign(Align::alTop);
    Coloca(CHK_FiltroData, pnlFiltros, 8, 16, 96, 17);
    CHK_FiltroData.SetCaption("Data Entrega");
    Coloca(EDT_DataInicial, pnlFiltros, 108, 14, 100, 21);
    Coloca(EDT_DataFinal, pnlFiltros, 212, 14, 100, 21);
    Coloca(B_Filtrar, pnlFiltros, 316, 12, 75, 25);
    B_Filtrar.SetCaption("Filtrar");
    for (Control* c : std::initializer_list<Control*>{&EDT_DataInicial, &EDT_DataFinal, &B_Filtrar})
        c->SetEnabled(false);
    Coloca(rdgNomeSocialRazaoSocial, pnlFiltros, 404, 2, 260, 42);
    rdgNomeSocialRazaoSocial.SetCaption("Identificar clientes por");
    rdgNomeSocialRazaoSocial.Items().Add("Nome Fantasia");
    rdgNomeSocialRazaoSocial.Items().Add("Razão Social");
    rdgNomeSocialRazaoSocial.SetColumns(2);
    rdgNomeSocialRazaoSocial.SetItemIndex(0);
    Coloca(chkMeusPedidos, pnlFiltros, 676, 16, 220, 17);
    chkMeusPedidos.SetCaption("Visualizar Somente  meus Pedidos");
    chkMeusPedidos.SetVisible(!carregamento);
    CHK_FiltroData.OnClick = Bind(this, &TAdicionaPedidoRomaneio::CHK_FiltroDataClick);
    B_Filtrar.OnClick = Bind(this, &TAdicionaPedidoRomaneio::B_FiltrarClick);
    rdgNomeSocialRazaoSocial.OnClick =
        Bind(this, &TAdicionaPedidoRomaneio::rdgNomeSocialRazaoSocialClick);
    if (!carregamento)
        chkMeusPedidos.OnClick = Bind(this, &TAdicionaPedidoRomaneio::chkMeusPedidosClick);
    OnResize = Bind(this, &TAdicionaPedidoRomaneio::FormResize);
    viewPedidos.OnCellDblClick = [this](GridTableView&, GridColumn&) { b_AdicionaClick(this); };
    DBGrid1.SetHint(kSelecione);
    DBGrid1.SetShowHint(true);
    OnCloseQuery = [this](Component* Sender, bool& CanClose) { FormCloseQuery(Sender, CanClose); };
}

TF_AdicionaPedidoRomaneio::TF_AdicionaPedidoRomaneio(Component* AOwner)
    : TAdicionaPedidoRomaneio(AOwner, "F_AdicionaPedidoRomaneio", false) {}

TF_AdicionaPedidoRomaneioCarregamento::TF_AdicionaPedidoRomaneioCarregamento(Component* AOwner)
    : TAdicionaPedidoRomaneio(AOwner, "F_AdicionaPedidoRomaneioCarregamento", true) {}

// ---- lists -------------------------------------------------------------------

void TAdicionaPedidoRomaneio::CopiaTextoPedidos(bool filtroData) {
    Q_Pedidos.Close();
    Q_Pedidos.SQL().SetText(SqlCandidatos(carregamento, FIsRegiao, filtroData));
    if (!carregamento && filtrarPedidos && !filtroData)
        SubstituiTextoSQL(Q_Pedidos, "/*FILTRO_PEDIDOS*/",
                          " AND EXISTS (SELECT 1 FROM VELTA.CLAUSULA_IN WHERE CHAVE = 2 AND NUMERO "
                          "= P.SEQUENCIAL_PEDIDO) ");
}

void TAdicionaPedidoRomaneio::AbrePedidos() {
    TF_DigitacaoPedido& lista = Lista();
    if (Q_Pedidos.SQL().Text().empty())
        CopiaTextoPedidos(false);
    Q_Pedidos.Close();
    // Each text declares only its own parameters.
    auto parametro = [this](std::string_view nome) { return Q_Pedidos.Params().FindParam(nome); };
    parametro("CODIGO_EMPRESA")->SetAsFloat(Empresa());
    if (auto* r = parametro("SEQUENCIAL_REGIAO_VENDA"))
        r->SetAsFloat(rtl::StrToIntDef(lista.RegVenda(), 0));
    if (auto* e = parametro("CODIGO_EQUIPE_VENDA"))
        e->SetAsString(rtl::Trim(lista.EqpVenda()));
    parametro("DATA")->SetAsDateTime(rtl::DateOf(lista.Data.Date()));
    parametro("DATA_FINAL")->SetAsDateTime(rtl::DateOf(lista.DataFinal.Date()) + 0.99999);
    if (!carregamento) {
        parametro("VISUALIZA_PEDIDOS_USUARIO")->SetAsInteger(chkMeusPedidos.Checked() ? 1 : 0);
        if (auto* f = parametro("FILTRAR_DATA"))
            f->SetAsInteger(filtrarPedidos ? 0 : 1);
    }
    if (auto* i = parametro("DATA_INICIAL_FILTRO"))
        i->SetAsDateTime(rtl::DateOf(EDT_DataInicial.Date()));
    if (auto* f = parametro("DATA_FINAL_FILTRO"))
        f->SetAsDateTime(rtl::DateOf(EDT_DataFinal.Date()) + 0.99999);
    Q_Pedidos.Open();
    b_Adiciona.SetEnabled(!Q_Pedidos.IsEmpty());
    b_Adiciona_Todos.SetEnabled(!Q_Pedidos.IsEmpty());
}

void TAdicionaPedidoRomaneio::AbreRomaneio() {
    Q_Pedido_Romaneio.Close();
    Q_Pedido_Romaneio.ParamByName("CODIGO_EMPRESA").SetAsFloat(Empresa());
    Q_Pedido_Romaneio.ParamByName("ROMANEIO")
        .SetAsFloat(rtl::StrToFloatDef(sequencial_romaneio, 0));
    Q_Pedido_Romaneio.Open();
    Label4.SetCaption(Q_Pedido_Romaneio.IsEmpty()
                          ? "0"
                          : Q_Pedido_Romaneio.FieldByName("QUANTIDADE_REGISTROS").AsString());
    b_Remove.SetEnabled(!Q_Pedido_Romaneio.IsEmpty());
    b_Remove_Todos.SetEnabled(!Q_Pedido_Romaneio.IsEmpty());
    if (carregamento)
        B_Sair.SetEnabled(Q_Pedido_Romaneio.IsEmpty());
    RomaneioLinhaAtual();
}

void TAdicionaPedidoRomaneio::RomaneioLinhaAtual() {
    if (!Q_Pedido_Romaneio.Active() || Q_Pedido_Romaneio.IsEmpty()) {
        b_Sobe.SetEnabled(false);
        b_Desce.SetEnabled(false);
        return;
    }
    const bool livre = Q_Pedido_Romaneio.FieldByName("QDTE_EXPEDIDO").AsFloat() <= 0;
    b_Remove.SetEnabled(livre);
    b_Remove_Todos.SetEnabled(livre);
    const double ordemAtual = Q_Pedido_Romaneio.FieldByName("ORDEM_CARREGAMENTO").AsFloat();
    db::Params p;
    p.CreateParam("ROMANEIO")
        .SetValue(Q_Pedido_Romaneio.FieldByName("SEQUENCIAL_ROMANEIO").Value());
    const auto r = framework::FirstRow(
        "SELECT NVL(MAX(ORDEM_CARREGAMENTO), 0) ORDEM FROM VELTA_VEN.PEDIDO WHERE "
        "SEQUENCIAL_ROMANEIO = :ROMANEIO",
        p);
    b_Sobe.SetEnabled(ordemAtual != 1);
    b_Desce.SetEnabled(!r || ordemAtual != r->Field("ORDEM").AsFloat());
}

void TAdicionaPedidoRomaneio::FormShow(Component* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // Opened without the order list: the screen shows empty.
    if (F_DigitacaoPedido == nullptr)
        return;
    existe_romaneio = false;
    FIsRegiao = FIsEquipe = false;
    if (vFiltro_digitacao_pedido != "R")
        FIsEquipe = true;
    else
        FIsRegiao = true;
    CopiaTextoPedidos(false);
    FSQLRomaneio = Q_Pedidos.SQL().Text();
    AbrePedidos();
    VerificaRomaneiosAbertos();
    if (!carregamento) {
        TF_DigitacaoPedido& lista = Lista();
        lista.BuscaPermissaoUsuario();
        const bool forcado =
            !lista.Q_VerificaPermissao.IsEmpty() &&
            lista.Q_VerificaPermissao.FieldByName("VISUALIZA_PEDIDOS_USUARIO").AsInteger() == 1;
        // Marking the box reloads the list.
        chkMeusPedidos.SetChecked(forcado);
        chkMeusPedidos.SetEnabled(!forcado);
        rdgNomeSocialRazaoSocialClick(this);
    }
    for (Control* c : std::initializer_list<Control*>{&EDT_DataInicial, &EDT_DataFinal, &B_Filtrar})
        c->SetEnabled(CHK_FiltroData.Checked());
}

void TAdicionaPedidoRomaneio::VerificaRomaneiosAbertos() {
    const bool aberto = framework::FirstRow(
                            "SELECT 1 FROM VELTA_VEN.ROMANEIO WHERE USUARIO_VISTO = USER AND "
                            "NVL(EXPEDIDO, 0) = 0")
                            .has_value();
    b_Romaneio.SetVisible(aberto);
    b_Romaneio.SetEnabled(aberto);
}

bool TAdicionaPedidoRomaneio::ValidaRomaneioRoteirizado(double romaneio) {
    db::Params p;
    p.CreateParam("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
    const auto r = framework::FirstRow(
        "SELECT MAX(CASE WHEN NVL(PI.SITUACAO_INTEGRACAO, 'P') IN ('E', 'R') THEN 1 ELSE 0 END) "
        "POSSUI_ROTEIRIZACAO, MAX(DECODE(NVL(PA.LAYOUT_EXPORTACAO_DADOS, 0), 1, 'Roteirizador', "
        "2, 'Roteirizador Visilog', 3, 'Pathfind', '')) ROTEIRIZADOR FROM VELTA_VEN.PEDIDO P LEFT "
        "JOIN VELTA_VEN.PEDIDO_INTEGRACAO PI ON PI.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO LEFT "
        "JOIN VELTA_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = P.CODIGO_EMPRESA WHERE "
        "P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
        p);
    if (!r || rtl::VarToStr(r->Field("POSSUI_ROTEIRIZACAO")) != "1")
        return true;
    db::Params u;
    u.CreateParam("USUARIO").SetAsString(UsuarioBanco());
    const auto permissao = framework::FirstRow(
        "SELECT PERMITE_ALTERAR_ROM_INTEGRADO FROM VELTA_RH.FUNCIONARIO WHERE USERNAME = "
        "TRIM(:USUARIO)",
        u);
    if (permissao && rtl::VarToStr(permissao->Field("PERMITE_ALTERAR_ROM_INTEGRADO")) == "1")
        return true;
    MessageDlg(
        "Atenção! Usuário sem permissão para alterar a carga de um romaneio que já foi "
        "integrado no " +
            r->Field("ROTEIRIZADOR").AsString() + "! Verifique!",
        MsgDlgType::mtWarning, mbOK);
    return false;
}

void TAdicionaPedidoRomaneio::b_RomaneioClick(Component* Sender) {
    (void)Sender;
    if (F_PesquisaGlobal5 == nullptr)
        return;
    const rtl::Variant escolhido = F_PesquisaGlobal5->Open(
        "SELECT SEQUENCIAL_ROMANEIO \"Romaneio\", DATA \"Data\" FROM VELTA_VEN.ROMANEIO WHERE "
        "USUARIO_VISTO = USER AND NVL(EXPEDIDO, 0) = 0",
        1, 1, 1, pgStyle::pgWordSearch, "");
    if (escolhido.IsNullOrEmpty() || !ValidaRomaneioRoteirizado(escolhido.AsFloat()))
        return;
    sequencial_romaneio = Chave(escolhido.AsFloat());
    if (carregamento)
        existe_romaneio = true;
    AbreRomaneio();
    gbRomaneio.SetCaption(" Romaneio Número - " + sequencial_romaneio);
    B_Sair.SetEnabled(false);
    b_Enviar.SetEnabled(true);
}

// ---- adding ------------------------------------------------------------------

rtl::Variant TAdicionaPedidoRomaneio::ObjetoCustoPedido(double pedido) {
    db::Params p;
    p.CreateParam("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
    const auto r = framework::FirstRow(
        "SELECT /*PRG# 0231*/ C.CODIGO_OBJETO_CUSTO FROM VELTA_VEN.CATEGORIA_PEDIDO C, "
        "VELTA_VEN.PEDIDO P WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO "
        "AND C.CODIGO_OBJETO_CUSTO IS NOT NULL AND P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
        p);
    return r ? r->Field("CODIGO_OBJETO_CUSTO") : rtl::Variant::Null();
}

void TAdicionaPedidoRomaneio::AtualizaOrdemCarregamento(double pedido, double numero) {
    db::Params p;
    p.CreateParam("ordem_carregamento").SetAsFloat(numero);
    p.CreateParam("sequencial_pedido").SetAsFloat(pedido);
    p.CreateParam("romaneio").SetAsFloat(rtl::StrToFloatDef(sequencial_romaneio, 0));
    // Never the number of an order another load holds.
    framework::Execute(
        "UPDATE VELTA_VEN.PEDIDO SET ORDEM_CARREGAMENTO = :ordem_carregamento WHERE "
        "SEQUENCIAL_PEDIDO = :sequencial_pedido AND (SEQUENCIAL_ROMANEIO IS NULL OR "
        "SEQUENCIAL_ROMANEIO = :romaneio)",
        p);
}

int TAdicionaPedidoRomaneio::MaiorOrdemCarregamento() {
    db::Params p;
    p.CreateParam("ROMANEIO").SetAsFloat(rtl::StrToFloatDef(sequencial_romaneio, 0));
    const auto r = framework::FirstRow(
        "SELECT NVL(MAX(ORDEM_CARREGAMENTO), 0) ORDEM FROM VELTA_VEN.PEDIDO WHERE "
        "SEQUENCIAL_ROMANEIO = :ROMANEIO",
        p);
    return r ? static_cast<int>(r->Field("ORDEM").AsFloat()) : 0;
}

bool TAdicionaPedidoRomaneio::MarchantCandidato() {
    return Q_Pedidos.FieldByName("COMPOSICAO").AsString() == "R" &&
           Q_Pedidos.FieldByName("QTDE_MARCHANT").AsFloat() > 0;
}

void TAdicionaPedidoRomaneio::Fila(double pedido) {
    if (!clausula_in.empty())
        clausula_in += ",";
    clausula_in += Chave(pedido);
    sequencialPedidosIncluir.push_back(pedido);
    count = static_cast<int>(sequencialPedidosIncluir.size());
}

bool TAdicionaPedidoRomaneio::CriaRomaneio() {
    TF_DigitacaoPedido& lista = Lista();
    const rtl::Variant modalidade = Q_Pedidos.FieldByName("CODIGO_MODALIDADE_FRETE").Value();
    std::string frete = modalidade.IsNullOrEmpty() ? std::string() : Chave(modalidade.AsFloat());
    if (frete.empty()) {
        db::Params p;
        p.CreateParam("CODIGO_EMPRESA").SetValue(Q_Pedidos.FieldByName("CODIGO_EMPRESA").Value());
        const auto r = framework::FirstRow(
            "SELECT FRETE_PADRAO FROM VELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = "
            ":CODIGO_EMPRESA",
            p);
        frete = r ? rtl::VarToStr(r->Field("FRETE_PADRAO")) : "0";
    }
    lista.BuscaPermissaoUsuario();
    const bool altera = !lista.Q_VerificaPermissao.IsEmpty() &&
                        lista.Q_VerificaPermissao.FieldByName("ALTERAR_PEDIDOS").AsInteger() == 1;
    bool novo = true;
    if (altera)
        novo = MessageDlg("Deseja gerar um novo romaneio? ", MsgDlgType::mtConfirmation, mbYesNo) ==
               mrYes;
    if (novo) {
        const double numero = ProximoValorSequencia("Velta_Ven.SQ_Romaneio");
        db::Params p;
        p.CreateParam("Sequencial_Romaneio").SetAsFloat(numero);
        p.CreateParam("Codigo_Empresa").SetValue(Q_Pedidos.FieldByName("CODIGO_EMPRESA").Value());
        p.CreateParam("Data_Saida").SetValue(Q_Pedidos.FieldByName("DATA_EMISSAO").Value());
        p.CreateParam("Sequencial_Regiao_Venda")
            .SetValue(Q_Pedidos.FieldByName("SEQUENCIAL_REGIAO_VENDA").Value());
        p.CreateParam("Usuario_visto").SetAsString(UsuarioBanco());
        p.CreateParam("codigo_objeto_custo")
            .SetValue(ObjetoCustoPedido(Q_Pedidos.FieldByName("SEQUENCIAL_PEDIDO").AsFloat()));
        p.CreateParam("codigo_modalidade_frete").SetAsString(frete);
        framework::Execute(
            "Insert /*PRG# 0231*/ Into Velta_Ven.Romaneio (Sequencial_Romaneio, Codigo_Empresa, "
            "Data, Data_Saida, Sequencial_Regiao_Venda, Usuario_visto, codigo_objeto_custo, "
            "codigo_modalidade_frete, expedido) Values (:Sequencial_Romaneio, :Codigo_Empresa, "
            "SYSDATE, :Data_Saida, :Sequencial_Regiao_Venda, :Usuario_visto, "
            ":codigo_objeto_custo, :codigo_modalidade_frete, 0)",
            p);
        sequencial_romaneio = Chave(numero);
        codigo_empresa = Q_Pedidos.FieldByName("CODIGO_EMPRESA").AsInteger();
    } else {
        Owned<TF_DigitacaoPedidoSelecionaRomaneio> picker(
            Create<TF_DigitacaoPedidoSelecionaRomaneio>(this));
        F_DigitacaoPedidoSelecionaRomaneio = picker.get();
        struct Limpa {
            ~Limpa() { F_DigitacaoPedidoSelecionaRomaneio = nullptr; }
        } limpa;
        picker->vFiltroDigitacaoPedido = vFiltro_digitacao_pedido;
        picker->ShowModal();
        if (picker->cancela)
            return false;
        if (!ValidaRomaneioRoteirizado(rtl::StrToFloatDef(sequencial_romaneio, 0)))
            return false;
        db::Params p;
        p.CreateParam("ROMANEIO").SetAsFloat(rtl::StrToFloatDef(sequencial_romaneio, 0));
        const auto m = framework::FirstRow(
            "SELECT COUNT(1) QUANTIDADE FROM VELTA_VEN.PEDIDO PM JOIN VELTA_FIN.REPRESENTANTE RM "
            "ON RM.CODIGO_REPRESENTANTE = PM.CODIGO_REPRESENTANTE JOIN VELTA_FIN.TIPO_COMISSAO TM "
            "ON TM.ID_TIPO_COMISSAO = RM.ID_TIPO_COMISSAO JOIN VELTA_FIN.CLIENTE CM ON "
            "CM.CODIGO_CLIENTE = PM.CODIGO_CLIENTE WHERE PM.SEQUENCIAL_ROMANEIO = :ROMANEIO AND "
            "TM.COMPOSICAO = 'R' AND RM.ID_ENTIDADE = CM.ID_ENTIDADE",
            p);
        if (m && m->Field("QUANTIDADE").AsFloat() > 0) {
            MessageDlg(kMarchant, MsgDlgType::mtError, mbOK);
            return false;
        }
    }
    gbRomaneio.SetCaption(" Romaneio Número - " + sequencial_romaneio);
    return true;
}

int TAdicionaPedidoRomaneio::IncluiPedidosRomaneio(int ordemCarregamento) {
    // Runs of at most 1000 orders, each checked before it is written.
    constexpr std::size_t kRodada = 1000;
    const std::vector<double> todos = sequencialPedidosIncluir;
    int incluidos = 0;
    for (std::size_t de = 0; de < todos.size(); de += kRodada) {
        const auto ate =
            todos.begin() + static_cast<std::ptrdiff_t>(std::min(todos.size(), de + kRodada));
        incluidos +=
            Inclui(std::vector<double>(todos.begin() + static_cast<std::ptrdiff_t>(de), ate),
                   ordemCarregamento);
    }
    return incluidos;
}

int TAdicionaPedidoRomaneio::Inclui(const std::vector<double>& pedidos, int ordemCarregamento) {
    TF_DigitacaoPedido& lista = Lista();
    const double romaneio = rtl::StrToFloatDef(sequencial_romaneio, 0);
    if (carregamento && !pedidos.empty()) {
        // The key list reaches SQL through the key list table.
        LimpaClausulaIn(3);
        for (double pedido : pedidos)
            InsereClausulaIn(3, rtl::Variant(pedido));
        db::Params p;
        p.CreateParam("ROMANEIO").SetAsFloat(romaneio);
        const auto outro = framework::FirstRow(
            "SELECT P.SEQUENCIAL_PEDIDO FROM VELTA_VEN.CATEGORIA_PEDIDO C, VELTA_VEN.PEDIDO P "
            "WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO AND "
            "P.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VELTA.CLAUSULA_IN WHERE CHAVE = 3) AND "
            "NVL(C.CODIGO_OBJETO_CUSTO, 0) <> (SELECT NVL(R.CODIGO_OBJETO_CUSTO, 0) FROM "
            "VELTA_VEN.ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO)",
            p);
        LimpaClausulaIn(3);
        if (outro) {
            MessageDlg("A categoria do pedido (" +
                           Chave(outro->Field("SEQUENCIAL_PEDIDO").AsFloat()) +
                           ") não possui o mesmo objeto de custo do romaneio!",
                       MsgDlgType::mtError, mbOK);
            rtl::Abort();
        }
    }
    const bool producao =
        lista.Q_Empresa.Active() && !lista.Q_Empresa.IsEmpty() &&
        lista.Q_Empresa.FindField("UTILIZA_PRODUCAO_ENCOMENDA") != nullptr &&
        lista.Q_Empresa.FieldByName("UTILIZA_PRODUCAO_ENCOMENDA").AsInteger() == 1;
    // The checks first, with whatever they ask of the person; then the
    // approved orders written in one transaction, and what another load took
    // meanwhile told once it is committed.
    struct Aprovado {
        double pedido;
        std::string usuario;
        rtl::TDateTime data;
    };
    std::vector<Aprovado> aprovados;
    for (double pedido : pedidos) {
        if (!Q_Pedidos.Locate("SEQUENCIAL_PEDIDO", pedido))
            continue;
        const std::string situacao = Q_Pedidos.FieldByName("SITUACAO_PRODUCAO").AsString();
        if (!situacao.empty() && producao && situacao != "ES" && situacao != "FI") {
            MessageDlg("Atenção! Pedido " + Chave(pedido) +
                           " está em produção! É necessário fazer a Liberação para Expedição "
                           "antes de incluir no Romaneio.",
                       MsgDlgType::mtInformation, mbOK);
            continue;
        }
        if (!lista.validaClienteInadimplenteRomaneio(
                Q_Pedidos.FieldByName("CODIGO_CLIENTE").AsFloat(),
                Q_Pedidos.FieldByName("CODIGO_EMPRESA").AsFloat()))
            continue;
        aprovados.push_back({pedido, lista.usuarioInclusaoRomaneio, lista.dataInclusaoRomaneio});
    }
    const std::string sql =
        std::string(
            "UPDATE /*PRG# 0231*/ VELTA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = :romaneio, "
            "USUARIO_INCLUSAO_ROMANEIO = :usuario, DATA_INCLUSAO_ROMANEIO = :data") +
        (carregamento ? ", ORDEM_CARREGAMENTO = :ordem" : "") +
        " WHERE SEQUENCIAL_PEDIDO = :pedido AND (SEQUENCIAL_ROMANEIO IS NULL OR "
        "SEQUENCIAL_ROMANEIO = :romaneio)";
    std::vector<double> deOutro;
    {
        db::Database::Savepoint inclusao(framework::DataBase());
        for (const Aprovado& a : aprovados) {
            db::Params p;
            p.CreateParam("romaneio").SetAsFloat(romaneio);
            p.CreateParam("usuario").SetAsString(a.usuario);
            p.CreateParam("data").SetAsDateTime(a.data);
            p.CreateParam("pedido").SetAsFloat(a.pedido);
            p.CreateParam("ordem").SetAsInteger(ordemCarregamento);
            // An order another load took meanwhile stays out.
            if (framework::DataBase().ExecSQL(sql, p) == 0)
                deOutro.push_back(a.pedido);
        }
        inclusao.Keep();
    }
    for (double pedido : deOutro)
        MessageDlg("Atenção! O Pedido " + Chave(pedido) +
                       " já pertence a outro Romaneio e não foi incluído.",
                   MsgDlgType::mtWarning, mbOK);
    return static_cast<int>(aprovados.size() - deOutro.size());
}

std::vector<double> TAdicionaPedidoRomaneio::PedidosDaLista(db::Query& q) {
    std::vector<double> pedidos;
    if (!q.Active())
        return pedidos;
    for (q.First(); !q.Eof(); q.Next())
        pedidos.push_back(q.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
    return pedidos;
}

void TAdicionaPedidoRomaneio::RenumeraPelaLista(bool posicao) {
    std::vector<std::pair<double, double>> ordens;
    for (Q_Pedido_Romaneio.First(); !Q_Pedido_Romaneio.Eof(); Q_Pedido_Romaneio.Next())
        ordens.emplace_back(Q_Pedido_Romaneio.FieldByName("SEQUENCIAL_PEDIDO").AsFloat(),
                            posicao ? Q_Pedido_Romaneio.FieldByName("POSICAO").AsFloat()
                                    : static_cast<double>(ordens.size() + 1));
    // The numbers in one transaction, not one a statement.
    db::Database::Savepoint numeracao(framework::DataBase());
    for (const auto& [pedido, numero] : ordens)
        AtualizaOrdemCarregamento(pedido, numero);
    numeracao.Keep();
}

void TAdicionaPedidoRomaneio::CalculaPeso() {
    double peso = 0;
    if (!carregamento) {
        for (Q_Pedido_Romaneio.First(); !Q_Pedido_Romaneio.Eof(); Q_Pedido_Romaneio.Next())
            peso += Q_Pedido_Romaneio.FieldByName("PESO_TOTAL_PEDIDO").AsFloat();
    } else {
        // By item: the quantity of items sold by weight, else gross weight
        // times quantity; over the orders the load list shows.
        db::Params p;
        p.CreateParam("ROMANEIO").SetAsFloat(rtl::StrToFloatDef(sequencial_romaneio, 0));
        p.CreateParam("CODIGO_EMPRESA").SetAsFloat(Empresa());
        const auto r = framework::FirstRow(
            "SELECT /*PRG# 6544*/ NVL(SUM(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'P' THEN "
            "NVL(I.QUANTIDADE, 0) ELSE NVL(PR.PESO_BRUTO, 0) * NVL(I.QUANTIDADE, 0) END), 0) "
            "PESO_BRUTO FROM VELTA_VEN.PEDIDO P JOIN VELTA_VEN.ITEM_PEDIDO I ON "
            "I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO JOIN VELTA_VEN.PRODUTO PR ON "
            "PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO WHERE P.SEQUENCIAL_PEDIDO > 0 AND "
            "P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA",
            p);
        peso = r ? r->Field("PESO_BRUTO").AsFloat() : 0;
    }
    Label5.SetCaption(rtl::FormatFloat("###,###,##0.000", peso) + " KG");
}

void TAdicionaPedidoRomaneio::b_AdicionaClick(Component* Sender) {
    (void)Sender;
    clausula_in.clear();
    count = 0;
    sequencialPedidosIncluir.clear();
    std::vector<int> selecionados = viewPedidos.SelectedRecordIndexes();
    std::sort(selecionados.begin(), selecionados.end());
    if (selecionados.empty() || !Q_Pedidos.Active()) {
        MessageDlg(kSelecione, MsgDlgType::mtError, mbOK);
        return;
    }
    const int foco = std::max(0, viewPedidos.FocusedRecordIndex());
    std::vector<double> marchant, outros;
    std::string textoMarchant;
    for (int r : selecionados) {
        Q_Pedidos.SetRecNo(r + 1);
        const double pedido = Q_Pedidos.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
        if (MarchantCandidato()) {
            marchant.push_back(pedido);
            textoMarchant += Chave(pedido) + ", ";
        } else {
            outros.push_back(pedido);
        }
    }
    Q_Pedidos.SetRecNo(foco + 1);
    const bool focoMarchant = MarchantCandidato();
    const bool emTrabalho = !sequencial_romaneio.empty();
    const std::string informaMarchant =
        " É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant! Os "
        "pedidos: " +
        textoMarchant + "não serão incluidos no romaneio!";
    std::vector<double> incluir;
    if (carregamento) {
        const std::size_t m = marchant.size(), s = selecionados.size();
        if (m > 1 || (m == 1 && s > 1)) {
            MessageDlg(kMarchant, MsgDlgType::mtError, mbOK);
            return;
        }
        for (int r : selecionados) {
            Q_Pedidos.SetRecNo(r + 1);
            incluir.push_back(Q_Pedidos.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
        }
        Q_Pedidos.SetRecNo(foco + 1);
    }
    if (!emTrabalho) {
        ordem = 1;
        codigo_empresa = 0;
        if (!carregamento) {
            if (marchant.size() > 1 && outros.empty()) {
                MessageDlg(kMarchant, MsgDlgType::mtError, mbOK);
                return;
            }
            if (!marchant.empty() && !outros.empty())
                MessageDlg(informaMarchant, MsgDlgType::mtInformation, mbOK);
            incluir = outros.empty() ? marchant : outros;
        }
        if (!CriaRomaneio())
            return;
    } else {
        AbreRomaneio();
        const bool temMarchant =
            !Q_Pedido_Romaneio.IsEmpty() && Q_Pedido_Romaneio.FieldByName("MARCHANT").AsFloat() > 0;
        if (carregamento) {
            if (temMarchant && Q_Pedidos.FieldByName("COMPOSICAO").AsString() == "R") {
                MessageDlg("O Romaneio já possui um represente Marchant. Crie um novo Romaneio!! ",
                           MsgDlgType::mtInformation, mbOK);
                return;
            }
        } else {
            if (temMarchant) {
                MessageDlg(montagem::kJaPossuiMarchant, MsgDlgType::mtInformation, mbOK);
                return;
            }
            if (focoMarchant) {
                MessageDlg(informaMarchant, MsgDlgType::mtInformation, mbOK);
                if (outros.empty())
                    return;
            }
            incluir = outros;
        }
    }
    const int maior = MaiorOrdemCarregamento();
    ordem_carregamento = maior;
    for (double pedido : incluir) {
        if (existe_romaneio)
            AtualizaOrdemCarregamento(pedido, ordem_carregamento + 1);
        Fila(pedido);
        ++ordem_carregamento;
    }
    IncluiPedidosRomaneio(ordem_carregamento);
    AbrePedidos();
    AbreRomaneio();
    if (!existe_romaneio) {
        if (!emTrabalho || !carregamento) {
            RenumeraPelaLista(!emTrabalho);
        } else {
            const int n = Q_Pedido_Romaneio.RecordCount();
            for (double pedido : sequencialPedidosIncluir)
                AtualizaOrdemCarregamento(pedido, n);
        }
        AbreRomaneio();
        Q_Pedido_Romaneio.Last();
    }
    Termina();
}

void TAdicionaPedidoRomaneio::Termina() {
    CalculaPeso();
    B_Sair.SetEnabled(false);
    b_Enviar.SetEnabled(true);
}

// ---- removing, order, release --------------------------------------------------

void TAdicionaPedidoRomaneio::SemRomaneio() {
    Q_Pedido_Romaneio.Close();
    Label4.SetCaption("0");
    Label5.SetCaption("0.000");
    gbRomaneio.SetCaption("Romaneio");
    B_Sair.SetEnabled(true);
    b_Enviar.SetEnabled(false);
    b_Romaneio.SetVisible(false);
    b_Romaneio.SetEnabled(false);
    sequencial_romaneio.clear();
}

void TAdicionaPedidoRomaneio::b_RemoveClick(Component* Sender) {
    (void)Sender;
    std::vector<int> selecionados = viewRomaneio.SelectedRecordIndexes();
    std::sort(selecionados.begin(), selecionados.end());
    if (selecionados.empty() || !Q_Pedido_Romaneio.Active()) {
        MessageDlg(kSelecione, MsgDlgType::mtError, mbOK);
        return;
    }
    std::vector<double> sair;
    for (int r : selecionados) {
        Q_Pedido_Romaneio.SetRecNo(r + 1);
        const double pedido = Q_Pedido_Romaneio.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
        if (Q_Pedido_Romaneio.FieldByName("SITUACAO").AsString() == "F") {
            MessageDlg("Operação não Permitida! O Pedido (" + Chave(pedido) + "), está Faturado!",
                       MsgDlgType::mtError, mbOK);
            return;
        }
        sair.push_back(pedido);
    }
    const double romaneio = rtl::StrToFloatDef(sequencial_romaneio, 0);
    // Out, renumbered, and the emptied load deleted: all or nothing.
    db::Database& base = framework::DataBase();
    const bool propria = !base.InTransaction();
    if (propria)
        base.StartTransaction();
    try {
        LimpaClausulaIn(0);
        for (double pedido : sair)
            InsereClausulaIn(0, rtl::Variant(pedido));
        db::Params semParametros;
        framework::Execute(
            "UPDATE VELTA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL, ORDEM_CARREGAMENTO = 0 WHERE "
            "SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VELTA.CLAUSULA_IN WHERE CHAVE = 0)",
            semParametros);
        LimpaClausulaIn(0);
        AbreRomaneio();
        if (!Q_Pedido_Romaneio.IsEmpty()) {
            RenumeraPelaLista();
        } else {
            db::Params p;
            p.CreateParam("ROMANEIO").SetAsFloat(romaneio);
            p.CreateParam("USUARIO").SetAsString(UsuarioBanco());
            framework::Execute(
                std::string("DELETE FROM VELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO "
                            "AND USUARIO_VISTO = :USUARIO AND NOT EXISTS (SELECT 1 FROM "
                            "VELTA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO)") +
                    (carregamento ? " AND NOT EXISTS (SELECT 1 FROM VELTA_VEN.ITEM_ROMANEIO WHERE "
                                    "SEQUENCIAL_ROMANEIO = :ROMANEIO)"
                                  : ""),
                p);
        }
        if (propria && base.InTransaction())
            base.Commit();
    } catch (...) {
        if (propria && base.InTransaction())
            base.Rollback();
        throw;
    }
    AbrePedidos();
    AbreRomaneio();
    if (Q_Pedido_Romaneio.IsEmpty())
        SemRomaneio();
    else
        CalculaPeso();
}

void TAdicionaPedidoRomaneio::b_Remove_TodosClick(Component* Sender) {
    (void)Sender;
    if (!Q_Pedido_Romaneio.Active() || Q_Pedido_Romaneio.IsEmpty())
        return;
    viewRomaneio.ClearSelection();
    for (int r = 0; r < viewRomaneio.RecordCount(); ++r) {
        Q_Pedido_Romaneio.SetRecNo(r + 1);
        if (!carregamento || Q_Pedido_Romaneio.FieldByName("QDTE_EXPEDIDO").AsFloat() == 0)
            viewRomaneio.SelectRecord(r, true);
    }
    if (viewRomaneio.SelectedRecordCount() > 0)
        b_RemoveClick(this);
    SemRomaneio();
}

void TAdicionaPedidoRomaneio::MoveOrdemCarregamento(const char* procedimento) {
    if (!Q_Pedido_Romaneio.Active() || Q_Pedido_Romaneio.IsEmpty())
        return;
    const double pedido = Q_Pedido_Romaneio.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
    db::Params p;
    p.CreateParam("SEQUENCIAL_ROMANEIO")
        .SetValue(Q_Pedido_Romaneio.FieldByName("SEQUENCIAL_ROMANEIO").Value());
    p.CreateParam("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
    framework::Execute(std::string("BEGIN VELTA_VEN.PKG_PEDIDO.") + procedimento +
                           "(:SEQUENCIAL_ROMANEIO, :SEQUENCIAL_PEDIDO); COMMIT; END;",
                       p);
    AbreRomaneio();
    Q_Pedido_Romaneio.Locate("SEQUENCIAL_PEDIDO", pedido);
}

void TAdicionaPedidoRomaneio::b_SobeClick(Component* Sender) {
    (void)Sender;
    MoveOrdemCarregamento("ADIANTA_ORDEM_CARREGAMENTO");
}

void TAdicionaPedidoRomaneio::b_DesceClick(Component* Sender) {
    (void)Sender;
    MoveOrdemCarregamento("RETARDA_ORDEM_CARREGAMENTO");
}

void TAdicionaPedidoRomaneio::b_EnviarClick(Component* Sender) {
    (void)Sender;
    TF_DigitacaoPedido& lista = Lista();
    const double romaneio = rtl::StrToFloatDef(sequencial_romaneio, 0);
    if (!lista.ValidaTipoFretePedidoRomaneio(romaneio))
        rtl::Abort();
    const double empresa = Q_Pedido_Romaneio.Active() && !Q_Pedido_Romaneio.IsEmpty()
                               ? Q_Pedido_Romaneio.FieldByName("CODIGO_EMPRESA").AsFloat()
                               : Empresa();
    if (carregamento || ConsultaSefazAtiva("ROMANEIO", 0, empresa)) {
        Owned<TF_ExpedicaoNovoConsultaClienteSefaz> consulta(
            Create<TF_ExpedicaoNovoConsultaClienteSefaz>(this));
        F_ExpedicaoNovoConsultaClienteSefaz = consulta.get();
        struct Limpa {
            ~Limpa() { F_ExpedicaoNovoConsultaClienteSefaz = nullptr; }
        } limpa;
        if (!consulta->liberaRomaneio(romaneio, sequencial_romaneio, "Expedição"))
            rtl::Abort();
    }
    db::Database& base = framework::DataBase();
    if (!base.InTransaction())
        base.StartTransaction();
    try {
        if (!carregamento) {
            db::Params p;
            p.CreateParam("codigo_empresa").SetAsFloat(Empresa());
            const auto r = framework::FirstRow(
                "SELECT /*PRG# 0231*/ utiliza_ordem_entrega FROM velta_ven.parametros WHERE "
                "codigo_empresa = :codigo_empresa",
                p);
            if (!r) {
                MessageDlg(
                    "É necessário configurar o tipo da ordem do romaneio \rno programa de "
                    "parâmetros de vendas. ",
                    MsgDlgType::mtWarning, mbOK);
                rtl::Abort();
            }
            if (rtl::VarToStr(r->Field("utiliza_ordem_entrega")) == "1") {
                db::Params q;
                q.CreateParam("p_sequencial_romaneio").SetAsFloat(romaneio);
                framework::Execute(
                    "BEGIN "
                    "VELTA_VEN.PKG_PEDIDO.INVERTE_ORDEM_CARREGAMENTO(:p_sequencial_romaneio); "
                    "END;",
                    q);
            }
        }
        db::Params u;
        u.CreateParam("observacoes").SetAsString(Edit1.Text());
        u.CreateParam("romaneio").SetAsFloat(romaneio);
        framework::Execute(
            "UPDATE VELTA_VEN.ROMANEIO SET EXPEDIDO = 1, OBSERVACOES = :observacoes WHERE "
            "SEQUENCIAL_ROMANEIO = :romaneio",
            u);
        if (base.InTransaction())
            base.Commit();
    } catch (...) {
        if (base.InTransaction())
            base.Rollback();
        throw;
    }
    Q_Pedido_Romaneio.Close();
    gbRomaneio.SetCaption("Romaneio");
    B_Sair.SetEnabled(true);
    b_Enviar.SetEnabled(false);
    sequencial_romaneio.clear();
    VerificaRomaneiosAbertos();
    Edit1.SetText("");
}

void TAdicionaPedidoRomaneio::FormCloseQuery(Component* Sender, bool& CanClose) {
    (void)Sender;
    if (!Q_Pedido_Romaneio.Active() || Q_Pedido_Romaneio.IsEmpty())
        return;
    if (carregamento) {
        CanClose = false;
        return;
    }
    try {
        if (MessageDlg("Deseja enviar o romaneio gerado para expedição ?",
                       MsgDlgType::mtConfirmation, mbYesNo) == mrYes)
            b_EnviarClick(this);
        else
            b_Remove_TodosClick(this);
    } catch (const rtl::EAbort&) {
        CanClose = false;
    }
}

// ---- the picker ----------------------------------------------------------------

TF_DigitacaoPedidoSelecionaRomaneio::TF_DigitacaoPedidoSelecionaRomaneio(Component* AOwner)
    : TF_Single_Form5(AOwner, "F_DigitacaoPedidoSelecionaRomaneio") {
    SetCaption("Selecione o Romaneio");
    SetBounds(0, 0, 320, 120);
    B_Sair.SetCaption("&Ok");
    B_Sair.SetHint("Confirma");
    SpeedButton3.SetParent(&ToolBar1);
    SpeedButton3.SetBounds(0, 0, ToolBar1.ButtonWidth(), ToolBar1.ButtonHeight());
    SpeedButton3.SetCaption("&Cancel");
    SpeedButton3.SetHint("Sair do programa");
    SpeedButton3.SetShowHint(true);
    SpeedButton3.SetFlat(true);
    SpeedButton3.OnClick = Bind(this, &TF_DigitacaoPedidoSelecionaRomaneio::SpeedButton3Click);
    Coloca(Label1, *this, 8, 56, 60, 13);
    Label1.SetCaption("Romaneio");
    Coloca(NumEdit1, *this, 72, 52, 120, 21);
    Coloca(SpeedButton1, *this, 196, 51, 23, 23);
    SpeedButton1.SetCaption("...");
    SpeedButton1.SetHint("Pesquisar");
    SpeedButton1.SetShowHint(true);
    SpeedButton1.OnClick = Bind(this, &TF_DigitacaoPedidoSelecionaRomaneio::SpeedButton1Click);
    // Enter confirms like "&Ok"; Esc no longer closes the dialog.
    Sair1.SetCaption("C&onfirma");
    Sair1.SetShortCut(ShortCut(VK_RETURN, 0));
    // The close box counts as Cancel.
    OnClose = [this](Component*, CloseAction&) {};
}

std::string TF_DigitacaoPedidoSelecionaRomaneio::SqlRomaneios(bool umRomaneio) const {
    std::string s;
    if (vFiltroDigitacaoPedido != "R")
        s = "SELECT /*PRG# 0274*/ DISTINCT R.SEQUENCIAL_ROMANEIO \"Romaneio\", R.DATA \"Data\", "
            "EV.DESCRICAO \"Equipe de Venda\" FROM VELTA_VEN.ROMANEIO R JOIN VELTA_VEN.PEDIDO P ON "
            "P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO JOIN VELTA_VEN.EQUIPE_VENDA_USUARIO EU "
            "ON EU.ID_EQUIPE_VENDA = P.ID_EQUIPE_VENDA AND EU.USERNAME = R.USUARIO_VISTO JOIN "
            "VELTA_VEN.EQUIPE_VENDA EV ON EV.ID_EQUIPE_VENDA = P.ID_EQUIPE_VENDA";
    else
        s = "SELECT /*PRG# 0274*/ DISTINCT R.SEQUENCIAL_ROMANEIO \"Romaneio\", R.DATA \"Data\", "
            "RV.NOME \"Região de Venda\" FROM VELTA_VEN.ROMANEIO R JOIN VELTA_FIN.REGIAO_VENDA RV "
            "ON RV.ID_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA JOIN VELTA_FIN.REGIAO_USUARIO RU ON "
            "RU.ID_REGIAO_VENDA = RV.ID_REGIAO_VENDA AND RU.USERNAME = R.USUARIO_VISTO";
    s += " WHERE R.NUMERO_LACRE IS NULL AND TRUNC(R.DATA) >= TRUNC(SYSDATE) - 90";
    if (umRomaneio)
        s += " and r.sequencial_romaneio = :sequencial_romaneio";
    return s;
}

void TF_DigitacaoPedidoSelecionaRomaneio::B_SairClick(Component* Sender) {
    (void)Sender;
    const double numero = NumEdit1.Value();
    db::Params p;
    p.CreateParam("sequencial_romaneio").SetAsFloat(numero);
    if (!framework::FirstRow(SqlRomaneios(true), p)) {
        MessageDlg("Atenção! Romaneio não encontrado.", MsgDlgType::mtInformation, mbOK);
        return;
    }
    const bool carregamentoLista =
        F_DigitacaoPedido != nullptr && F_DigitacaoPedido->Q_Parametros.Active() &&
        !F_DigitacaoPedido->Q_Parametros.IsEmpty() &&
        F_DigitacaoPedido->Q_Parametros.FieldByName("UTILIZA_ORDEM_CARREGAMENTO").AsInteger() != 0;
    TAdicionaPedidoRomaneio* tela =
        carregamentoLista
            ? static_cast<TAdicionaPedidoRomaneio*>(F_AdicionaPedidoRomaneioCarregamento)
            : static_cast<TAdicionaPedidoRomaneio*>(F_AdicionaPedidoRomaneio);
    // The screen that opened the picker takes the load.
    if (auto* dono = dynamic_cast<TAdicionaPedidoRomaneio*>(Owner()))
        tela = dono;
    if (tela != nullptr) {
        tela->sequencial_romaneio = Chave(numero);
        tela->existe_romaneio = true;
    }
    cancela = false;
    TF_Single_Form5::B_SairClick(Sender);
}

void TF_DigitacaoPedidoSelecionaRomaneio::SpeedButton1Click(Component* Sender) {
    (void)Sender;
    NumEdit1.SetFocus();
    if (F_PesquisaGlobal5 == nullptr)
        return;
    const rtl::Variant escolhido =
        F_PesquisaGlobal5->Open(SqlRomaneios(false), 1, 2, 3, pgStyle::pgWordSearch, "");
    if (!escolhido.IsNullOrEmpty())
        NumEdit1.SetValue(escolhido.AsFloat());
}

void TF_DigitacaoPedidoSelecionaRomaneio::SpeedButton3Click(Component* Sender) {
    (void)Sender;
    cancela = true;
    TF_Single_Form5::B_SairClick(Sender);
}

// ---- the order list's way in ------------------------------------------------------

namespace {

void AbreMontagem(TF_DigitacaoPedido& lista, bool carregamento, bool filtrar) {
    Owned<TAdicionaPedidoRomaneio> tela;
    if (carregamento) {
        auto* t = Create<TF_AdicionaPedidoRomaneioCarregamento>(&lista);
        F_AdicionaPedidoRomaneioCarregamento = t;
        tela.reset(t);
    } else {
        auto* t = Create<TF_AdicionaPedidoRomaneio>(&lista);
        F_AdicionaPedidoRomaneio = t;
        tela.reset(t);
    }
    struct Limpa {
        ~Limpa() {
            F_AdicionaPedidoRomaneio = nullptr;
            F_AdicionaPedidoRomaneioCarregamento = nullptr;
        }
    } limpa;
    tela->vFiltro_digitacao_pedido = lista.vFiltro_digitacao_pedido;
    tela->filtrarPedidos = filtrar;
    tela->ShowModal();
}

[[maybe_unused]] const bool registrada = [] {
    RegistraMontagemRomaneio(&AbreMontagem);
    return true;
}();

}  // namespace

VELTA_REGISTER_FORM(TF_AdicionaPedidoRomaneio)
VELTA_REGISTER_FORM(TF_AdicionaPedidoRomaneioCarregamento)
VELTA_REGISTER_FORM(TF_DigitacaoPedidoSelecionaRomaneio)
