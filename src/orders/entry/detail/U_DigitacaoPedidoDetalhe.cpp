/*
 * Builds and runs the screen that edits one order, which it does not load itself: the dataset
 * belongs to the list form F_DigitacaoPedido, or is the one MainTable points to, and Pedido()
 * picks between them. The constructor lays out controls bound to the list's data sources, so the
 * list has to exist first and outlive the form. FormShow then reads the order and the parameters
 * and sets flags, locks and tab visibility in numbered steps, where later steps override earlier
 * ones. The dataset state on opening (Insert, Edit or neither) decides most branches.
 * EditaPedidoDoRomaneio runs the same screen as a modal dialog over a private list holding a
 * single order.
 */
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe.h"

#include <memory>

#include "framework/global/Lookups.h"
#include "framework/global/SqlText.h"
#include "orders/entry/U_DigitacaoPedido.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe_Tela.h"
#include "platform/db/Database.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

// The constructor does not set this pointer. EditaPedidoDoRomaneio sets it after creating the form
// and clears it before freeing, and the destructor clears it if it still points at the dying
// instance.
TF_DigitacaoPedidoDetalhe* F_DigitacaoPedidoDetalhe = nullptr;
double CodigoIndiceTabelaPreco = 0;

namespace {

using namespace velta::orders::tela;

// Locked and editable colours of a header field.
void Trava(DBEdit& edit, bool travado, Color corTravado = clBtnFace) {
    // Only the enabled state and the colour change here. A ReadOnly flag set elsewhere on the same
    // field survives a call with travado false, so the two kinds of lock have to be lifted
    // separately.
    edit.SetEnabled(!travado);
    edit.SetColor(travado ? corTravado : clWindow);
}

}  // namespace

// F_DigitacaoPedido should be set before construction: MontaTela takes the data source pointers
// from it once, and with no list the header fields are built with a null source. No query is
// opened by the shown setup; values arrive in FormShow.
TF_DigitacaoPedidoDetalhe::TF_DigitacaoPedidoDetalhe(Component* AOwner)
    : TF_DetailGrid5(AOwner, "F_DigitacaoPedidoDetalhe") {
    SetCaption("Detalhe Pedido");
    SetBounds(0, 0, 1180, 720);
    MontaTela();
    MontaItens();
    MontaDatasets();
    MontaDatasetsItens();
    OnCloseQuery = [this](Component* s, bool& pode) { FormCloseQuery(s, pode); };
    OnDestroy = Bind(this, &TF_DigitacaoPedidoDetalhe::FormDestroy);
    B_FecharPedido.OnClick = Bind(this, &TF_DigitacaoPedidoDetalhe::B_FecharPedidoClick);
    InstalaEventosCliente();
    InstalaEventosComerciais();
    MontaRefaturamento();
}

TF_DigitacaoPedidoDetalhe::~TF_DigitacaoPedidoDetalhe() {
    // The test keeps the destruction of one instance from wiping the pointer to another one that
    // is still open.
    if (F_DigitacaoPedidoDetalhe == this)
        F_DigitacaoPedidoDetalhe = nullptr;
}

// MainTable wins when it is set, as EditaPedidoDoRomaneio does; otherwise the list's own query is
// used. With neither, the call throws instead of returning null, so callers need no check. The
// result is a reference to the shared dataset, not a copy: an Edit, Post or Clear made through it
// acts on the list's current row.
db::Query& TF_DigitacaoPedidoDetalhe::Pedido() const {
    if (MainTable != nullptr)
        return *MainTable;
    if (F_DigitacaoPedido == nullptr)
        throw rtl::Exception("A lista de pedidos não está aberta.");
    return F_DigitacaoPedido->MainTable;
}

// Insert counts as editing too. Code that must tell a new order from an altered one has to read
// State() itself, as FormShow does.
bool TF_DigitacaoPedidoDetalhe::PedidoEmEdicao() const {
    const db::DatasetState estado = Pedido().State();
    return estado == db::DatasetState::Edit || estado == db::DatasetState::Insert;
}

// Does nothing when the order is already in Edit or Insert, so it can be called ahead of each
// write without disturbing an insertion under way.
void TF_DigitacaoPedidoDetalhe::EditaPedido() {
    if (!PedidoEmEdicao())
        Pedido().Edit();
}

void TF_DigitacaoPedidoDetalhe::MontaTela() {
    // The header controls bind to the list's DS_MainTable, never to MainTable directly. The two
    // agree in EditaPedidoDoRomaneio because MainTable is pointed at that same list's query. A
    // null pointer here leaves the controls unbound, and FormShow then returns early.
    db::DataSource* pedido =
        F_DigitacaoPedido != nullptr ? &F_DigitacaoPedido->DS_MainTable : nullptr;

    Coloca(pnlTitulo, *this, 0, 37, 1180, 44);
    pnlTitulo.SetAlign(Align::alTop);
    pnlTitulo.SetBevelOuter(BevelCut::bvNone);
    Titulo(DBText13, pnlTitulo, pedido, "NUMERO_PEDIDO", 8, 4, 100);
    Titulo(txtSituacaoPedido, pnlTitulo, pedido, "SITUACAO_PED", 112, 4, 150);
    Titulo(DBText14, pnlTitulo,
           F_DigitacaoPedido != nullptr ? &F_DigitacaoPedido->DsQ_Empresa : nullptr, "RAZAO_SOCIAL",
           270, 4, 330);
    Titulo(DBText15, pnlTitulo, pedido, "DATA_EMISSAO", 8, 24, 100);
    Titulo(DBText17, pnlTitulo, pedido, "REGIAO_VENDA", 112, 24, 200);
    Titulo(dbCriacao, pnlTitulo, pedido, "CRIACAO", 320, 24, 160);
    Coloca(B_FecharPedido, pnlTitulo, 900, 8, 100, 25);
    B_FecharPedido.SetCaption("&Fechar");
    Coloca(B_SolicitaCredito, pnlTitulo, 1006, 8, 150, 25);
    B_SolicitaCredito.SetCaption("Solicitar Crédito");
    B_SolicitaCredito.SetVisible(false);

    Coloca(pnlCabecalho, *this, 0, 81, 1180, 164);
    pnlCabecalho.SetAlign(Align::alTop);
    pnlCabecalho.SetBevelOuter(BevelCut::bvNone);
    Legenda(lblCategoria, pnlCabecalho, "Categoria", 8, 4);
    Campo(DBEdit3, pnlCabecalho, pedido, "SEQUENCIAL_CATEGORIA_PEDIDO", 8, 20);
    Pesquisa(B_Categoria, pnlCabecalho, 90, 19, "Pesquisa Categoria");
    Legenda(lblTabelaPreco, pnlCabecalho, "Tabela de Preço", 124, 4);
    Campo(DBEdit5, pnlCabecalho, pedido, "NUMERO_TABELA", 124, 20);
    Pesquisa(B_TabelaPreco, pnlCabecalho, 206, 19, "Pesquisa Tabela de Preço");
    Legenda(lblCondicaoPagamento, pnlCabecalho, "Condição Pagamento", 240, 4, 120);
    Campo(DBEdit6, pnlCabecalho, pedido, "CODIGO_CONDICAO_PAGAMENTO", 240, 20);
    Pesquisa(B_CondicaoPagamento, pnlCabecalho, 322, 19, "Pesquisa Condição de Pagamento");
    Legenda(lblEspecie, pnlCabecalho, "Espécie Cobrança", 356, 4);
    Campo(DBEdit11, pnlCabecalho, pedido, "ID_ESPECIE_COBRANCA", 356, 20);
    Pesquisa(B_EspeciePagamento, pnlCabecalho, 438, 19, "Pesquisa Espécie de Cobrança");
    Legenda(lblCliente, pnlCabecalho, "Cliente", 8, 46);
    Campo(DBEdit4, pnlCabecalho, pedido, "CODIGO_ENTIDADE_CLIENTE", 8, 62);
    Pesquisa(B_Cliente, pnlCabecalho, 90, 61, "Pesquisa Cliente");
    Legenda(lblRepresentante, pnlCabecalho, "Agente Vendas", 124, 46);
    Campo(DBEdit1, pnlCabecalho, pedido, "CODIGO_ENTIDADE_REPRESENTANTE", 124, 62);
    Pesquisa(b_representante, pnlCabecalho, 206, 61, "Pesquisa Agente de Vendas");
    Coloca(Panel_EquipeVenda, pnlCabecalho, 240, 44, 140, 44);
    Panel_EquipeVenda.SetBevelOuter(BevelCut::bvNone);
    Legenda(lblEquipeVenda, Panel_EquipeVenda, "Equipe de Venda", 0, 2);
    Campo(dbEquipeVenda, Panel_EquipeVenda, pedido, "CODIGO_EQUIPE_VENDA", 0, 18);
    Pesquisa(b_EquipeVenda, Panel_EquipeVenda, 82, 17, "Pesquisa Equipe de Venda");
    Coloca(Panel_Secao, pnlCabecalho, 384, 44, 120, 44);
    Panel_Secao.SetBevelOuter(BevelCut::bvNone);
    Campo(DBEdit9, Panel_Secao, pedido, "ID_SECAO_COMERCIAL", 0, 18);
    Pesquisa(b_secao, Panel_Secao, 82, 17, "Pesquisa Seção Comercial");
    b_EquipeVenda.OnClick = Bind(this, &TF_DigitacaoPedidoDetalhe::b_EquipeVendaClick);
    dbEquipeVenda.OnExit = Bind(this, &TF_DigitacaoPedidoDetalhe::dbEquipeVendaExit);
    // F3 does the same as the search button. The Enabled() test is needed because the key would
    // otherwise open the search even when the button has been locked.
    dbEquipeVenda.OnKeyDown = [this](Component*, Word& key, ShiftState) {
        if (key == VK_F3 && b_EquipeVenda.Enabled())
            b_EquipeVendaClick(&b_EquipeVenda);
    };
    b_secao.OnClick = Bind(this, &TF_DigitacaoPedidoDetalhe::b_secaoClick);
    DBEdit9.OnExit = Bind(this, &TF_DigitacaoPedidoDetalhe::DBEdit9Exit);
    DBEdit9.OnKeyDown = [this](Component*, Word& key, ShiftState) {
        if (key == VK_F3 && b_secao.Enabled())
            b_secaoClick(&b_secao);
    };
    Coloca(pnlDataEntrega, pnlCabecalho, 508, 44, 220, 44);
    pnlDataEntrega.SetBevelOuter(BevelCut::bvNone);
    Coloca(CheckBox1, pnlDataEntrega, 0, 0, 120, 17);
    CheckBox1.SetCaption("Data Entrega");
    CheckBox1.OnClick = [this](Component*) { habilitaDataEntrega(); };
    Coloca(AdrockDBDateTimeEdit1, pnlDataEntrega, 0, 18, 110, 21);
    AdrockDBDateTimeEdit1.SetDataSource(pedido);
    AdrockDBDateTimeEdit1.SetDataField("DATA_ENTREGA");
    Coloca(pnlNotaDevolucao, pnlCabecalho, 732, 44, 130, 44);
    pnlNotaDevolucao.SetBevelOuter(BevelCut::bvNone);
    pnlNotaDevolucao.SetVisible(false);
    Campo(DBNotaDevolucao, pnlNotaDevolucao, pedido, "NOTA_DEVOLUCAO", 0, 18);
    Pesquisa(b_nota_dev, pnlNotaDevolucao, 82, 17, "Pesquisa Nota de Devolução");
    Coloca(pnlNumeroReservado, pnlCabecalho, 866, 44, 180, 44);
    pnlNumeroReservado.SetBevelOuter(BevelCut::bvNone);
    Campo(dbtnumres, pnlNumeroReservado, pedido, "NUMERO_RESERVADO_NOTA", 0, 18);
    Campo(dbEdtSerieRes, pnlNumeroReservado, pedido, "SERIE_RESERVADO_NOTA", 84, 18, 40);
    Coloca(pnlOrdem, pnlCabecalho, 472, 2, 100, 42);
    pnlOrdem.SetBevelOuter(BevelCut::bvNone);
    Campo(dbOrdemCarregamento, pnlOrdem, pedido, "ORDEM_CARREGAMENTO", 0, 18);

    Coloca(gbSituacaoCliente, pnlCabecalho, 8, 90, 660, 70);
    gbSituacaoCliente.SetCaption("Situação do Cliente ");
    dbObsAtualizacaoLimiteCredito.SetDataSource(&DsQ_Credito_Cliente);
    dbObsAtualizacaoLimiteCredito.SetDataField("OBSERVACAO_ATUALIZACAO");
    dbObsAtualizacaoLimiteCredito.SetReadOnly(true);
    dbObsAtualizacaoLimiteCredito.SetVisible(false);
    Pesquisa(btnAtualizaLimiteCredito, gbSituacaoCliente, 626, 30, "Atualizar Situação do Cliente");
    btnAtualizaLimiteCredito.SetVisible(false);
    btnAtualizaLimiteCredito.OnClick =
        Bind(this, &TF_DigitacaoPedidoDetalhe::btnAtualizaLimiteCreditoClick);
    pnlSituacaoPagamento.SetBevelOuter(BevelCut::bvNone);
    pnlSituacaoPagamento.SetVisible(false);
    Coloca(gbConsultaSefaz, pnlCabecalho, 884, 0, 290, 44);
    gbConsultaSefaz.SetCaption("Situação Cliente Sefaz");
    gbConsultaSefaz.SetVisible(false);
    Titulo(txtSituacaoConsultaSefaz, gbConsultaSefaz, pedido, "DESCRICAO_SITUACAO_SINTEGRA", 8, 18,
           160);
    Coloca(btnHabilitaPedido, gbConsultaSefaz, 172, 14, 110, 25);
    btnHabilitaPedido.SetCaption("&Habilitar Pedido");
    // Starts disabled; FormShow enables it only when the order's SITUACAO_SINTEGRA is "N".
    btnHabilitaPedido.SetEnabled(false);
    btnHabilitaPedido.OnClick = Bind(this, &TF_DigitacaoPedidoDetalhe::btnHabilitaPedidoClick);
    Coloca(tabRemessaContaOrdemPanelSituacaoSEFAZ, gbConsultaSefaz, 8, 32, 270, 10);
    tabRemessaContaOrdemPanelSituacaoSEFAZ.SetBevelOuter(BevelCut::bvNone);
    tabRemessaContaOrdemPanelSituacaoSEFAZ.SetVisible(false);

    // Observations, at the bottom.
    Coloca(pnObervacao, *this, 0, 600, 1180, 120);
    pnObervacao.SetAlign(Align::alBottom);
    pnObervacao.SetBevelOuter(BevelCut::bvNone);
    db::DataSource* obs =
        F_DigitacaoPedido != nullptr ? &F_DigitacaoPedido->DS_Observacoes : nullptr;
    struct Obs {
        GroupBox* grupo;
        DBMemo* memo;
        const char* legenda;
        const char* campo;
    };
    // Four groups of 295 fill the panel's 1180: they start at 0, 295, 590 and 885. FormShow
    // recalculates widths and positions once it knows which optional groups are visible.
    int esquerda = 0;
    for (const Obs& o :
         {Obs{&gbObservacaoPedido, &memoObservacaoPedido, "Observação Pedido", "OBSERVACAO_PEDIDO"},
          Obs{&gbObservacaoCorpoNota, &memoObservacaoCorpoNota, "Observação Corpo Nota",
              "OBSERVACAO_CORPO_NOTA"},
          Obs{&gbObservacaoExpedicao, &memoObservacaoExpedicao, "Observação Expedição",
              "OBSERVACAO"},
          Obs{&gbObservacaoFaturamento, &memoObservacaoFaturamento, "Observação Faturamento",
              "OBSERVACAO_NOTA"}}) {
        Coloca(*o.grupo, pnObervacao, esquerda, 0, 295, 120);
        o.grupo->SetCaption(o.legenda);
        Coloca(*o.memo, *o.grupo, 4, 16, 285, 98);
        o.memo->SetDataSource(obs);
        o.memo->SetDataField(o.campo);
        esquerda += 295;
    }

    // Pages.
    Coloca(PageControl1, *this, 0, 201, 1180, 399);
    // With alClient the pages take whatever the top and bottom panels leave, so the bounds given
    // above are only a starting size.
    PageControl1.SetAlign(Align::alClient);
    struct Pagina {
        TabSheet* aba;
        const char* legenda;
    };
    // Tabs appear in the order of this list, because each sheet is added to the end of the page
    // control when it is attached.
    for (const Pagina& p :
         {Pagina{&Tab_Produto, "&Produtos"}, Pagina{&TabSheet1, "&Descontos"},
          Pagina{&Tab_LocalEntrega, "&Entrega"}, Pagina{&TabFretes, "&Fretes"},
          Pagina{&Tab_Exp, "E&xportação"},
          Pagina{&tabRemessaContaOrdem, "Remessa por Conta e Ordem"},
          Pagina{&tabDistribuicaoRede, "Distribuição Rede"}, Pagina{&tabComissao, "Comissão"}}) {
        p.aba->SetPageControl(&PageControl1);
        p.aba->SetCaption(p.legenda);
    }
    Legenda(lblDescontos, TabSheet1, "Descontos do pedido", 8, 8, 200);
    Coloca(PgC_LocalEntrega, Tab_LocalEntrega, 0, 0, 1170, 360);
    PgC_LocalEntrega.SetAlign(Align::alClient);
    TbS_Local.SetPageControl(&PgC_LocalEntrega);
    TbS_Local.SetCaption("Local");
    TbS_HistoricoReentrega.SetPageControl(&PgC_LocalEntrega);
    TbS_HistoricoReentrega.SetCaption("Histórico Reentrega");
    Legenda(lblPedidoCliente, TbS_Local, "Pedido Cliente", 8, 8);
    Campo(DBEdit12, TbS_Local, pedido, "PEDIDO_CLIENTE", 8, 24, 160);
    Coloca(check_enderecoprincipal, TbS_Local, 8, 56, 160, 17);
    check_enderecoprincipal.SetCaption("Endereço Principal");
    Coloca(check_outro, TbS_Local, 8, 76, 160, 17);
    check_outro.SetCaption("Outro");
    Coloca(lb_bairro_local_entrega, TbS_Local, 200, 56, 200, 13);
    Coloca(lb_cidade_local_entrega, TbS_Local, 200, 72, 200, 13);
    Coloca(lb_cep_local_entrega, TbS_Local, 200, 88, 200, 13);
    Coloca(lb_uf_local_entrega, TbS_Local, 200, 104, 200, 13);
    Legenda(lblModalidadeFrete, TabFretes, "Modalidade Frete", 8, 8);
    Coloca(dblkModalidadeFrete, TabFretes, 8, 24, 200, 21);
    // The first character of each entry is the code stored in CODIGO_MODALIDADE_FRETE, and
    // FormShow finds the entry by that character. An entry added here must keep its one-digit code
    // in first place. The codes skip from 2 to 9, so the position in the list cannot stand in for
    // the code.
    dblkModalidadeFrete.Items().Assign(
        {"0 - Emitente", "1 - Destinatário", "2 - Terceiros", "9 - Sem Frete"});
    dblkModalidadeFrete.SetDropDownListStyle(true);
    Coloca(chkCobrarFrete, TabFretes, 8, 56, 220, 17);
    chkCobrarFrete.SetCaption("Cobrar Frete do Cliente");
    chkCobrarFrete.OnClick = Bind(this, &TF_DigitacaoPedidoDetalhe::cxDBCheckBox1PropertiesChange);
    dblkModalidadeFrete.OnCloseUp =
        Bind(this, &TF_DigitacaoPedidoDetalhe::dblkModalidadeFreteCloseUp);
    Legenda(lblValorFrete, TabFretes, "Valor Frete", 8, 80);
    Campo(edtValorFrete, TabFretes, pedido, "VALOR_FRETE", 8, 96, 100);
    Legenda(lblExportacao, Tab_Exp, "Dados de exportação do pedido", 8, 8, 250);
    Legenda(lblRemessa, tabRemessaContaOrdem, "Cliente da remessa por conta e ordem", 8, 8, 250);
    Campo(DBEdit15, tabRemessaContaOrdem, pedido, "CODIGO_CLIENTE_REMESSA", 8, 24);
    Coloca(ckbDistribuicaoRede, pnlCabecalho, 680, 96, 150, 17);
    ckbDistribuicaoRede.OnClick = Bind(this, &TF_DigitacaoPedidoDetalhe::ckbDistribuicaoRedeClick);
    ckbDistribuicaoRede.SetCaption("Distribuição Rede");
    // The user cannot tick the box as built here. FormShow sets the tick from the order's
    // DISTRIBUICAO_REDE and shows the matching tab by it.
    ckbDistribuicaoRede.SetEnabled(false);
    Legenda(lblComissao, tabComissao, "Comissão do agente", 8, 8, 200);
    MontaAbaDescontos();
    MontaAbaEntrega();
    MontaAbaComissao();
    MontaPainelCredito();
    MontaSituacao();
    DBEdit12.OnExit = Bind(this, &TF_DigitacaoPedidoDetalhe::DBEdit12Exit);
}

// Gives the queries their database and SQL but opens none of them, since their parameters come
// from the order and are only filled in when one is shown. A query added to the form needs an
// entry in this loop or its own SetDatabaseName call before it can be opened.
void TF_DigitacaoPedidoDetalhe::MontaDatasets() {
    for (db::Query* q : {&Q_Categoria, &Q_Cliente, &Q_Credito_Cliente, &Q_LocalEntrega,
                         &Q_EspecieCobranca, &Q_ItemDistribuicaoRede, &Q_BuscaSituacao,
                         &Q_HistoricoReentrega, &Q_ValidaBotaoSolicitaCredito, &Q_ModalidadePadrao})
        q->SetDatabaseName("Data_Base");
    Q_Categoria.SQL().Add(
        "SELECT /*PRG#270*/ BLOQUEIO_POR_LIMITE, NECESSITA_APROVACAO, SUB_OPERACAO, "
        "GERAR_NOTA_REMESSA,"
        "       INFORMAR_QTDE_AUX_MOV_ESTOQUE, UTILIZA_COTA_ESTOQUE FROM VELTA_VEN.CATEGORIA_PEDIDO"
        " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :sequencial_categoria_pedido");
    Q_Categoria.AfterOpen = [this](db::Dataset& d) { Q_CategoriaAfterOpen(d); };
    // The client is found by the entity code typed in the order, through the join with ENTIDADE,
    // and not by CODIGO_CLIENTE. The company is passed in and returned as a column, so it travels
    // with the row. TEM_SECAO is a count: 0 means the client has no commercial section, and higher
    // numbers tell how many.
    Q_Cliente.SQL().Add(
        "SELECT /*PRG#270*/ C.CODIGO_CLIENTE, C.RAZAO_SOCIAL, C.NOME_FANTAZIA, C.UF,"
        "       C.TIPO_LIMITE_PEDIDO, C.CGC_MATRIZ, C.IGNORAR_LIMITE_CREDITO_MATRIZ,"
        "       :CODIGO_EMPRESA CODIGO_EMPRESA, C.ID_ENTIDADE,"
        "       VELTA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(C.CODIGO_CLIENTE, :CODIGO_EMPRESA) NOME,"
        "       NVL(C.EXIGE_INF_PEDIDO_COMPRA_XML, 0) EXIGE_INF_PEDIDO_COMPRA_XML,"
        "       (SELECT COUNT(*) FROM VELTA_VEN.SECAO_COMERCIAL_CLIENTE S"
        "         WHERE S.CODIGO_CLIENTE = C.CODIGO_CLIENTE) TEM_SECAO"
        "  FROM VELTA_FIN.CLIENTE C JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE"
        " WHERE E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE");
    Q_EspecieCobranca.SQL().Add(
        "SELECT /*PRG#270*/ TIPO, ID_INTEGRACAO_API, TIPO_INTEGRACAO_API, ID_AUTO_TEXTO_INTEGRACAO"
        "  FROM VELTA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA");
    MontaDistribuicaoRede();
}

// ---- opening ----------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::FormCreate(Component* Sender) {
    // These members get their starting values before the base class's FormCreate runs, so code
    // called from there already finds them set. FEdicaoDoRomaneio goes back to false here, which
    // is why a caller that wants it true must set it after this handler has run.
    FConsultaRomaneio = false;
    FEdicaoDoRomaneio = false;
    v_gerado_automatico_ordem_transferencia = false;
    promocional_ate = especial_ate = financeiro_ate = 0;
    TF_DetailGrid5::FormCreate(Sender);
    CriaListaLiberacao();
    MontaHistoricoPagamento();
}

// Releases what CriaListaLiberacao set up in FormCreate; the two calls form a pair and should stay
// matched.
void TF_DigitacaoPedidoDetalhe::FormDestroy(Component* Sender) {
    (void)Sender;
    LiberaListaLiberacao();
}

// Runs on each click of the box and once from FormShow. Unticking it does more than grey the
// editor: the order's delivery date is erased, and ticking it again does not bring the old date
// back.
void TF_DigitacaoPedidoDetalhe::habilitaDataEntrega() {
    AdrockDBDateTimeEdit1.SetEnabled(CheckBox1.Checked());
    if (CheckBox1.Checked()) {
        AdrockDBDateTimeEdit1.SetColor(clWindow);
    } else {
        // The field is cleared only while the order is in Edit or Insert, so showing an order that
        // is merely being viewed does not write to it. The null test avoids marking a field as
        // changed when there is nothing to erase.
        if (PedidoEmEdicao() && !Pedido().FieldByName("DATA_ENTREGA").IsNull())
            Pedido().FieldByName("DATA_ENTREGA").Clear();
        AdrockDBDateTimeEdit1.SetColor(clBtnFace);
    }
}

// Installed by FormShow as the OnCommit handler, so the observations are saved along with the
// order although they live in a separate query. A deletion writes nothing here.
void TF_DigitacaoPedidoDetalhe::confirmaObservacoesPedido(bool Excluindo) {
    if (Excluindo || F_DigitacaoPedido == nullptr)
        return;
    db::Query& obs = F_DigitacaoPedido->Q_Observacoes;
    // Only a pending Edit is saved. With cached updates the order matters: Post moves the typed
    // text into the cache, ApplyUpdates sends the cache to the database, and CommitUpdates then
    // empties it. Skipping the last call would leave rows marked as pending that were already
    // sent.
    if (obs.State() == db::DatasetState::Edit) {
        obs.Post();
        obs.ApplyUpdates();
        obs.CommitUpdates();
    }
}

// The steps depend on their order. Flags and company parameters are read first, the items are
// reopened before the item buttons are decided, and the locks for client and agent come after the
// agent lookup. Moving a step means checking which members and controls it shares with its
// neighbours.
void TF_DigitacaoPedidoDetalhe::FormShow(Component* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    OnCommit = [this](bool excluindo) { confirmaObservacoesPedido(excluindo); };
    if (F_DigitacaoPedido == nullptr || !Pedido().Active())
        return;  // nothing to show: the controls stay empty
    TF_DigitacaoPedido& lista = *F_DigitacaoPedido;
    db::Query& pedido = Pedido();
    // An order that is only viewed makes both flags false. Hence "not inserting" and "editing" are
    // different conditions below, and an else after editando covers viewing as well as inserting.
    const bool inserindo = pedido.State() == db::DatasetState::Insert;
    const bool editando = pedido.State() == db::DatasetState::Edit;
    auto campo = [&pedido](const char* nome) -> db::Field& { return pedido.FieldByName(nome); };
    // Reads a numeric list parameter and gives 0 when the query is closed, the column is absent or
    // the value is null. A missing parameter therefore behaves as switched off in the tests for 1
    // below.
    auto parametro = [&lista](const char* nome) {
        db::Field* f = lista.Q_Parametros.Active() ? lista.Q_Parametros.FindField(nome) : nullptr;
        return f == nullptr || f->IsNull() ? 0.0 : f->AsFloat();
    };

    // Steps 2-5.
    vProducaoSobEncomenda =
        lista.Q_Empresa.Active() && !lista.Q_Empresa.IsEmpty() &&
        lista.Q_Empresa.FieldByName("UTILIZA_PRODUCAO_ENCOMENDA").AsFloat() == 1;
    const bool multiTabela = rtl::VarToStr(ValorConfiguracao("MULTI_TABELA_APP_PEDIDO")) == "1";
    for (const char* coluna : {"NUMERO_TABELA", "DESCRICAO_TABELA"})
        if (GridColumn* c = cxGridItensDBTV.ColumnByFieldName(coluna))
            c->SetVisible(multiTabela);
    // The query is closed first so that it runs again with this order's key instead of keeping the
    // rows of the order shown before.
    lista.Q_Observacoes.Close();
    lista.Q_Observacoes.ParamByName("SEQUENCIAL_PEDIDO")
        .SetValue(campo("SEQUENCIAL_PEDIDO").Value());
    lista.Q_Observacoes.Open();
    // The row is put in Edit at once so the memos accept typing, and confirmaObservacoesPedido
    // later looks for exactly this state. An order without an observation row is left alone.
    if (lista.Q_Observacoes.State() != db::DatasetState::Edit && !lista.Q_Observacoes.IsEmpty())
        lista.Q_Observacoes.Edit();

    // Step 6: the currency index and the opening flags.
    ValidaIndiceDolar();
    // Each of these checks starts as not passed on every opening, so a result from the previous
    // order cannot carry over.
    Cliente_OK = Categoria_OK = TabelaPreco_OK = CondicaoPagamento_OK = EspeciePagamento_OK =
        Agente_OK = Secao_OK = false;
    QuantidadePrevista_OK = true;
    // False only when the layout parameter is exactly 3. A missing parameter reads as 0, and 0 !=
    // 3 makes the flag true.
    DataEntrega_OK = parametro("LAYOUT_EXPORTACAO_DADOS") != 3;
    GravandoPedido = false;
    permiteFechar = true;
    exibeMensagem = true;
    sair = false;
    modifica_item = false;
    inseriu = false;
    vExigeInfPedidoCompraXML = 0;
    vExigeInfQtdeAuxiliar = 0;
    const bool variacao = campo("VARIACAO_UNIDADE_VENDIDA").AsFloat() == 1;
    // At most one of the two list flags can be true, since the type is either "P" or "I". Both
    // also need VARIACAO_UNIDADE_VENDIDA equal to 1: type "P" with 0 in that field leaves both
    // false.
    lista.vExibirQtdeNegociadaMixProduto =
        campo("TIPO_QTDE_NEGOCIADA").AsString() == "P" && variacao;
    lista.vQtdeNegociadaPorItem = campo("TIPO_QTDE_NEGOCIADA").AsString() == "I" && variacao;

    // Step 7: the client's state.
    if (!inserindo) {
        db::Query uf("Q_UfCliente");
        uf.SetDatabaseName("Data_Base");
        uf.SQL().Add(
            "SELECT /*PRG#270*/ UF FROM VELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = "
            ":p_codigo_cliente");
        uf.ParamByName("p_codigo_cliente")
            .SetAsFloat(rtl::StrToFloat(DBEdit4.Text().empty()
                                            ? campo("CODIGO_CLIENTE").AsString()
                                            : campo("CODIGO_CLIENTE").AsString()));
        uf.Open();
        vUf_Cliente = uf.IsEmpty() ? std::string() : uf.FieldByName("UF").AsString();
        Tab_Exp.SetTabVisible(vUf_Cliente == "EX");
    }

    // Step 8-9.
    configuraAbasCategoria();
    // The statement is replaced just below, so its first text is kept for switching back. The
    // empty test matters on a second showing: without it, the replaced statement could be saved as
    // if it were the first one.
    if (vUpdateItemPedido.empty())
        vUpdateItemPedido = UpdQ_Item_Pedido.ModifySQL().Text();
    if (parametro("ALTERA_COMISSAO_ITEM_PEDIDO") != 0)
        UpdQ_Item_Pedido.ModifySQL().SetText(Q_UpdateItemPedido.Text());
    else
        UpdQ_Item_Pedido.ModifySQL().SetText(vUpdateItemPedido);

    // Step 10: cuts (their dialogs come with the cut screens).
    const bool cortes = parametro("CORTE_AUTOMATICO_PEDIDO") != 0;
    // The parameter decides only whether the cut buttons are seen; they start disabled either way.
    for (SpeedButton* b : {&btnListaCortesProdutos, &btnCortarProdutoPedido}) {
        b->SetVisible(cortes);
        b->SetEnabled(false);
    }
    ListadeCortesdeProdutos1.SetVisible(cortes);
    CortarProduto1.SetVisible(cortes);

    // Step 11: the observation groups.
    const int corpo = parametro("PED_EXIBIR_OBS_CORPO") == 1 ? 1 : 0;
    const int faturamento = parametro("PED_EXIBIR_OBS_FATURAMENTO") == 1 ? 1 : 0;
    gbObservacaoCorpoNota.SetVisible(corpo == 1);
    gbObservacaoFaturamento.SetVisible(faturamento == 1);
    // The 2 stands for the order and shipping groups, which have no parameter of their own. With a
    // width of 1180 and one optional group on, 1180 / 3 gives 393, so the groups start at 0, 393
    // and 786 and one pixel is left over. The divisor is never below 2.
    const int largura = pnObervacao.Width() / (corpo + faturamento + 2);
    int esquerda = 0;
    for (GroupBox* g : {&gbObservacaoPedido, &gbObservacaoCorpoNota, &gbObservacaoExpedicao,
                        &gbObservacaoFaturamento}) {
        g->SetWidth(largura);
        // A hidden group gets a width but does not advance the position, so the visible ones stay
        // side by side without a gap.
        if (g->Visible()) {
            g->SetLeft(esquerda);
            esquerda += largura;
        }
    }

    // Steps 12-14: the record company's order parameters.
    const rtl::Variant empresa = campo("CODIGO_EMPRESA").Value();
    vFiltroCategoriaVenda = static_cast<int>(rtl::StrToFloatDef(
        rtl::VarToStr(RetornaValorCampo("VELTA_VEN.PARAMETROS", "FILTRO_CATEGORIA_PEDIDO",
                                        "CODIGO_EMPRESA", "", empresa)),
        0));
    vFiltro_digitacao_pedido = rtl::VarToStr(RetornaValorCampo(
        "VELTA_VEN.PARAMETROS", "FILTRO_DIGITACAO_PEDIDO", "CODIGO_EMPRESA", "", empresa));
    vCota_Estoque_Segmentar = rtl::VarToStr(RetornaValorCampo(
        "VELTA_VEN.PARAMETROS", "COTA_ESTOQUE_SEGMENTAR", "CODIGO_EMPRESA", "", empresa));
    // The value "E" has a second effect in steps 25 and 26, where it restricts who may choose the
    // sales agent.
    Panel_EquipeVenda.SetVisible(vFiltro_digitacao_pedido == "E");
    const rtl::Variant limite = ValorConfiguracao("limite_itens_pedido");
    // A null or empty setting becomes 0 before the conversion to integer.
    limite_itens_pedido = limite.IsNullOrEmpty() ? 0 : static_cast<int>(limite.AsInteger());
    const rtl::Variant replicacao = ValorConfiguracao("utiliza_replicacao_dados");
    vUtilizaReplicacaoDados = replicacao.IsNullOrEmpty() ? rtl::Variant(0) : replicacao;
    vUtilizaLimiteCreditoRpl = parametro("UTILIZA_LIMITE_CREDITO_RPL");
    vcodClienteAntigo = campo("CODIGO_ENTIDADE_CLIENTE").AsFloat();
    // Not to be confused with vUf_Cliente from step 7. That one is read from the client's record,
    // while v_UF_Cliente takes the UF field of the order's own dataset and is also filled on an
    // insertion.
    v_UF_Cliente = campo("UF").AsString();
    pnlNumeroReservado.SetVisible(false);
    pnlOrdem.SetVisible(lista.vGerarRomaneioPedido == 0);

    // Step 15: the category.
    const bool categoriaLivre =
        campo("SITUACAO").AsString() != "F" && campo("SEQUENCIAL_PEDIDO_ORIGEM").IsNull();
    Trava(DBEdit3, !categoriaLivre);
    B_Categoria.SetEnabled(categoriaLivre);
    Panel_Secao.SetVisible(false);

    // Step 16.
    if (editando) {
        Visualiza_Descontos();
        vExigeInfQtdeAuxiliar = static_cast<int>(campo("INFORMAR_QTDE_AUX_MOV_ESTOQUE").AsFloat());
        ExibeNumeracaoReservada();
        Q_Cliente.Close();
        Q_Cliente.ParamByName("CODIGO_ENTIDADE").SetValue(campo("CODIGO_ENTIDADE_CLIENTE").Value());
        Q_Cliente.ParamByName("CODIGO_EMPRESA").SetValue(empresa);
        Q_Cliente.Open();
        // An empty client query falls into the second caption, the same as a client whose limit
        // type is not "D".
        Label20.SetCaption(!Q_Cliente.IsEmpty() &&
                                   Q_Cliente.FieldByName("TIPO_LIMITE_PEDIDO").AsString() == "D"
                               ? "Limite p/ Dia"
                               : "Limite p/ Pedido");
        exibeLimitesRede();
    } else if (inserindo) {
        TabSheet1.SetTabVisible(false);
        tabRemessaContaOrdem.SetTabVisible(false);
    }

    // Step 17: the delivery place.
    RecarregaLocalEntrega();

    // Steps 18-19.
    vExecutouAtualizacaoLimiteCredCliente = false;
    atualizaCreditoCliente();
    // Has to come before step 24, because the delete rule there reads the current row of
    // Q_Item_Pedido.
    ReabreItens();

    // Step 20: the client's own species permitted for the payment condition.
    if (editando) {
        db::Query especies("Q_EspeciesCliente");
        especies.SetDatabaseName("Data_Base");
        especies.SQL().Add(
            "SELECT /*PRG#270*/ EC.ID_ESPECIE_COBRANCA, EC.DESCRICAO"
            "  FROM VELTA_FIN.ESPECIE_COBRANCA_CLIENTE ECC"
            "  JOIN VELTA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = "
            "ECC.ID_ESPECIE_COBRANCA"
            " WHERE ECC.CODIGO_CLIENTE = :CLIENTE"
            "   AND "
            "VELTA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(EC.ID_ESPECIE_COBRANCA,"
            "       :SEQUENCIAL_CONDICAO_PAGAMENTO) = 1");
        especies.ParamByName("CLIENTE").SetValue(campo("CODIGO_CLIENTE").Value());
        especies.ParamByName("SEQUENCIAL_CONDICAO_PAGAMENTO")
            .SetValue(campo("SEQUENCIAL_CONDICAO_PAGAMENTO").Value());
        especies.Open();
        // Works as a yes/no flag: 1 when the client has at least one species of its own that the
        // order's payment condition permits, otherwise 0. When not editing, it keeps its previous
        // value.
        especie_pagamento_cliente = especies.IsEmpty() ? 0 : 1;
    }

    // Steps 21-23.
    CheckBox1.SetChecked(!campo("DATA_ENTREGA").IsNull());
    habilitaDataEntrega();
    btnHabilitaPedido.SetEnabled(campo("SITUACAO_SINTEGRA").AsString() == "N");
    // The freight controls are hidden first and come back only if the company parameter is 1 and
    // the user's own VISUALIZA_FRETE_PEDIDO is 1. The user lookup is skipped when the parameter
    // already says no.
    chkCobrarFrete.SetVisible(false);
    lblValorFrete.SetVisible(false);
    edtValorFrete.SetVisible(false);
    if (parametro("UTILIZA_FRETE_PEDIDO") == 1 &&
        rtl::VarToStr(RetornaValorCampo("VELTA_RH.FUNCIONARIO", "NVL(VISUALIZA_FRETE_PEDIDO, 0)",
                                        "USERNAME", "", UsuarioBanco())) == "1") {
        chkCobrarFrete.SetVisible(true);
        lblValorFrete.SetVisible(true);
        edtValorFrete.SetVisible(true);
    }

    // Step 24: the item buttons by the billing method.
    if (lista.vCalculoFaturamento != "METODO_C")
        BotoesItensPorFaturamento();

    // Step 25: the user's own agent.
    vRepresentanteDigitando = false;
    vCodigoRepresentanteConectado = 0;
    vTipoRepresentante.clear();
    {
        db::Query agente("Q_AgenteUsuario");
        agente.SetDatabaseName("Data_Base");
        agente.SQL().Add(
            "SELECT /*PRG#270*/ E.CODIGO_ENTIDADE, R.CODIGO_REPRESENTANTE, R.TIPO_AGENTE,"
            "       R.FANTASIA, R.VENDA_PADRAO"
            "  FROM VELTA_RH.FUNCIONARIO F"
            "  JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE"
            "  JOIN VELTA_FIN.REPRESENTANTE R ON R.ID_ENTIDADE = E.ID_ENTIDADE"
            " WHERE F.USERNAME = USER");
        agente.Open();
        // On a billed, cancelled or rebilled order the agent controls are not changed by this
        // step, whoever the user is.
        const bool aberto = campo("CONDICAO_PEDIDO").AsString() != "FATURADO" &&
                            campo("CONDICAO_PEDIDO").AsString() != "CANCELADO" &&
                            campo("PEDIDO_REFATURADO").AsFloat() != 1;
        vRepresentanteDigitando = !agente.IsEmpty();
        if (vRepresentanteDigitando) {
            vCodigoRepresentanteConectado = agente.FieldByName("CODIGO_ENTIDADE").AsFloat();
            vTipoRepresentante = agente.FieldByName("TIPO_AGENTE").AsString();
            // A new order starts with the user's own agent and that agent's default sale form. An
            // existing order keeps the agent it was saved with.
            if (inserindo) {
                campo("CODIGO_ENTIDADE_REPRESENTANTE")
                    .SetValue(agente.FieldByName("CODIGO_ENTIDADE").Value());
                campo("CODIGO_REPRESENTANTE")
                    .SetValue(agente.FieldByName("CODIGO_REPRESENTANTE").Value());
                campo("NOME_FANTASIA_REPRESENTANTE")
                    .SetValue(agente.FieldByName("FANTASIA").Value());
                campo("FORMA_PEDIDO").SetValue(agente.FieldByName("VENDA_PADRAO").Value());
            }
            if (vFiltro_digitacao_pedido == "E" && aberto) {
                // Under filter "E" a linked agent is tied to its own code unless its type is "S"
                // or "G". Any other type gets a read-only grey field and a disabled search button.
                const bool livre = vTipoRepresentante == "S" || vTipoRepresentante == "G";
                DBEdit1.SetReadOnly(!livre);
                DBEdit1.SetColor(livre ? clWindow : clBtnFace);
                b_representante.SetEnabled(livre);
            }
        } else {
            if (inserindo) {
                campo("CODIGO_ENTIDADE_REPRESENTANTE").Clear();
                campo("NOME_FANTASIA_REPRESENTANTE").Clear();
                campo("CODIGO_REPRESENTANTE").Clear();
                campo("FORMA_PEDIDO").Clear();
            }
            if (aberto) {
                DBEdit1.SetReadOnly(false);
                DBEdit1.SetColor(clWindow);
                b_representante.SetEnabled(true);
            }
        }
    }

    // Step 26: client and agent locked when altering.
    TabFretes.SetTabVisible(true);
    // Overrides the enabled state and colour that step 25 gave the agent controls, but not
    // ReadOnly. The else also runs for an order that is only viewed.
    if (editando) {
        Trava(DBEdit1, true);
        Trava(DBEdit4, true);
        b_representante.SetEnabled(false);
        B_Cliente.SetEnabled(false);
    } else {
        Trava(DBEdit1, false);
        Trava(DBEdit4, false);
        B_Cliente.SetEnabled(true);
        // The button is off in a single case: filter "E", a user linked to an agent, and a type
        // other than "S" or "G". A user with no agent has vRepresentanteDigitando false, so the
        // first part is already true.
        b_representante.SetEnabled(!(vFiltro_digitacao_pedido == "E" && vRepresentanteDigitando) ||
                                   vTipoRepresentante == "S" || vTipoRepresentante == "G");
    }
    B_Altera.SetEnabled(true);

    // Step 27: return-report items.
    const bool refaturamento = lista.origem == "BO";
    gbAdicionaItensBO.SetVisible(refaturamento);
    // The buttons need an order in Edit or Insert that is not billed, while the group and menu
    // entries around them show for any order whose origem is "BO".
    const bool boLivre =
        refaturamento && PedidoEmEdicao() && campo("SITUACAO_PED").AsString() != "Faturado";
    B_AdicionaItens.SetEnabled(boLivre);
    b_Composicao.SetEnabled(boLivre);
    IncluirProdutoBoletim1.SetVisible(refaturamento);
    IncluirProdutoComposicao1.SetVisible(refaturamento);
    if (GridColumn* c = cxGridItensDBTV.ColumnByFieldName("QUANTIDADE_EXPEDIDO"))
        c->SetVisible(refaturamento);

    // Step 28.
    try {
        // The category decides whether the group appears. EAbort is passed on, and its handler
        // stands first because handlers are tried in order. Any other standard exception merely
        // hides the group, so a failed check does not keep the order from opening.
        gbConsultaSefaz.SetVisible(
            ativaConsultaSEFAZ(campo("SEQUENCIAL_CATEGORIA_PEDIDO").AsFloat()));
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception&) {
        gbConsultaSefaz.SetVisible(false);
    }
    ajustaPainelSituacaoCliente();
    if (Q_Item_Pedido.Active())
        Q_Item_Pedido.First();
    v_codigo_pais_empresa =
        rtl::StrToFloatDef(rtl::VarToStr(ValorConfiguracao("codigo_pais_empresa")), 0);
    v_total_itens_nota =
        rtl::StrToFloatDef(rtl::VarToStr(ValorConfiguracao("total_itens_nota")), 0);

    // Step 29.
    const bool devolucao = editando && !campo("NOTA_DEVOLUCAO").IsNull();
    pnlNotaDevolucao.SetVisible(devolucao);
    // Starts false exactly when the return-note panel is shown. An insertion or a viewed order
    // counts as settled, even if the note field is filled.
    NotaDevolucao_Ok = !devolucao;

    // Step 30: view only.
    if (lista.VisualizandoPedido() || lista.origem == "CO") {
        B_Sair.SetEnabled(true);
        for (MenuItem* m : {&Novo1, &Grava1, &Adiciona2, &Exclui2})
            m->SetEnabled(false);
    }

    // Step 31.
    VerificaOrdemTransferencia(campo("SEQUENCIAL_PEDIDO").AsFloat());
    BloqueiaPedidoOrdemTransferencia();
    ajustaQuantidadeNegociada();

    // Step 32.
    vPERMITE_LIBERAR_PRECO_VENDA =
        rtl::VarToStr(RetornaValorCampo("VELTA_RH.FUNCIONARIO",
                                        "NVL(PERMITE_LIBERAR_PRECO_VENDA, 0)", "USERNAME", "",
                                        UsuarioBanco())) == "1";
    // The name test makes the two columns differ: UNIDADES_VENDIDAS shows when the variation is
    // above 0, while PRECO_MINIMO is hidden by this loop whatever the field holds.
    for (const char* coluna : {"UNIDADES_VENDIDAS", "PRECO_MINIMO"})
        if (GridColumn* c = cxGridItensDBTV.ColumnByFieldName(coluna))
            c->SetVisible(campo("VARIACAO_UNIDADE_VENDIDA").AsFloat() > 0 &&
                          std::string(coluna) == "UNIDADES_VENDIDAS");
    // Permission makes the button visible, not usable: it starts disabled for everyone.
    btnLiberarPrecoVenda.SetEnabled(false);
    btnLiberarPrecoVenda.SetVisible(vPERMITE_LIBERAR_PRECO_VENDA);
    atualizaPrecoMinimoItens();

    // Step 33: chain-store distribution.
    ckbDistribuicaoRede.SetChecked(campo("DISTRIBUICAO_REDE").AsFloat() == 1);
    tabDistribuicaoRede.SetTabVisible(ckbDistribuicaoRede.Checked());
    // The distribution rows are fetched only when their tab is visible, and the query is closed
    // first so it runs with the present order's key.
    if (ckbDistribuicaoRede.Checked()) {
        Q_ItemDistribuicaoRede.Close();
        Q_ItemDistribuicaoRede.ParamByName("SEQUENCIAL_PEDIDO")
            .SetValue(campo("SEQUENCIAL_PEDIDO").Value());
        Q_ItemDistribuicaoRede.Open();
    }

    // Step 34.
    ajustaTelaSituacao();
    atualizaCorSituacaoPedido();
    carregaModalidadeFretePadrao();
    const double modalidade = campo("CODIGO_MODALIDADE_FRETE").AsFloat();
    // Compares the leading digit of each entry with the order's code. Code 9 selects index 3, as
    // the entries are 0, 1, 2 and 9. The default of -1 keeps an entry without a number from
    // matching code 0, and the null test keeps an order without a code from being shown as "0 -
    // Emitente".
    for (int i = 0; i < dblkModalidadeFrete.Items().Count(); ++i)
        if (rtl::StrToFloatDef(dblkModalidadeFrete.Items()[i].substr(0, 1), -1) == modalidade &&
            !campo("CODIGO_MODALIDADE_FRETE").IsNull())
            dblkModalidadeFrete.SetItemIndex(i);
    // Called by hand because selecting an entry in code is not the same as the user closing the
    // list, and the handler's effects are wanted on opening too.
    dblkModalidadeFreteCloseUp(&dblkModalidadeFrete);
    ajustaAlturaPaineis();

    // Step 35: the credit request.
    AjustaBotaoSolicitaCredito();

    // Steps 36-40.
    if (parametro("BUSCA_ESPECIE_COBRANCA_VENDA") == 1) {
        // Locks the species field and its button together when the parameter says the species is
        // to be looked up.
        Trava(DBEdit11, true);
        B_EspeciePagamento.SetEnabled(false);
    }
    // Opens the customer's order number even if an earlier step locked it, so it must stay after
    // those steps. ReadOnly and Enabled are separate locks, and both have to be lifted.
    if (pedidoFilhoSemNotaAutorizada()) {
        DBEdit12.SetReadOnly(false);
        DBEdit12.SetEnabled(true);
    }
    // Set after the steps that show and hide tabs, so the form opens on the products whatever was
    // hidden before.
    PageControl1.SetActivePage(&Tab_Produto);
    pnlSituacaoPagamento.SetVisible(campo("TIPO_ESPECIE_COBRANCA").AsString() == "CT");
    // The panel was already adjusted in step 28; it is adjusted again because pnlSituacaoPagamento
    // may have changed visibility on the line above.
    ajustaPainelSituacaoCliente();
    vValidarCotaEstoqueComercial = campo("UTILIZA_COTA_ESTOQUE").AsFloat() == 1;
    PgC_LocalEntrega.SetActivePage(&TbS_Local);
    // Hidden by default, so the tab does not remain from an earlier order. It returns only for an
    // order with REENTREGA equal to 1 whose history has at least one row.
    TbS_HistoricoReentrega.SetTabVisible(false);
    if (campo("REENTREGA").AsFloat() == 1) {
        Q_HistoricoReentrega.Close();
        Q_HistoricoReentrega.Open();
        cxGridHistoricoReentrega.SetEnabled(true);
        TbS_HistoricoReentrega.SetTabVisible(!Q_HistoricoReentrega.IsEmpty());
    }
    habilitaObservacoesFilho();
}

// Decides which of the add, change and delete buttons are available from the billing method, the
// order's origem and its billing state. F_DigitacaoPedido is used without a test, so a list must
// be open; FormShow has already returned by then if there is none.
void TF_DigitacaoPedidoDetalhe::BotoesItensPorFaturamento() {
    TF_DigitacaoPedido& lista = *F_DigitacaoPedido;
    db::Query& pedido = Pedido();
    auto texto = [&pedido](const char* nome) { return pedido.FieldByName(nome).AsString(); };
    const bool faturado = texto("SITUACAO_PED") == "Faturado";
    const bool refaturado = pedido.FieldByName("PEDIDO_REFATURADO").AsFloat() == 1;
    // True when there are no items or the current one has nothing shipped. With EXPEDIDO at 3 it
    // is false and deletion goes off; at 0 it is true. Only the current row is read, once, so
    // moving to another item does not update the answer.
    const bool porExpedicao = !Q_Item_Pedido.Active() || Q_Item_Pedido.IsEmpty() ||
                              Q_Item_Pedido.FieldByName("EXPEDIDO").AsFloat() <= 0;
    // No call below passes 0 for altera: the change button is either switched on or left as it
    // was.
    auto aplica = [&](int adiciona, int altera, int exclui) {
        // 1 on, 0 off, -1 unchanged, 2 by shipment.
        if (adiciona >= 0)
            B_Adiciona.SetEnabled(adiciona == 1);
        if (altera >= 0)
            B_Altera.SetEnabled(altera == 1);
        if (exclui == 2)
            B_Exclui.SetEnabled(porExpedicao);
        else if (exclui >= 0)
            B_Exclui.SetEnabled(exclui == 1);
    };
    // Under method "R" the first matching test wins. An order from "CA" without a seal number gets
    // add and change, and delete by shipment. Once it has a seal number, it needs a MODO_EMBARQUE
    // above 0 and must be neither billed nor rebilled to get the same; otherwise add and delete go
    // off.
    if (rtl::VarToStr(ValorConfiguracao("forma_faturamento")) == "R") {
        if (lista.origem == "BO" && !faturado)
            aplica(0, 1, 1);
        else if (pedido.FieldByName("NUMERO_LACRE").IsNull() && lista.origem == "CA")
            aplica(1, 1, 2);
        else if (pedido.FieldByName("MODO_EMBARQUE").AsFloat() > 0 && !faturado && !refaturado)
            aplica(1, 1, 2);
        else
            aplica(0, -1, 0);
    } else if (texto("CONDICAO_PEDIDO") == "FATURADO") {
        aplica(0, -1, 0);
    } else if (refaturado && lista.origem != "BO") {
        // Must stay ahead of the "CA" test below: a rebilled order opened from "CA" has to end
        // here, and not in the branch that switches adding on.
        aplica(0, -1, 0);
    } else if (lista.origem == "CA") {
        aplica(1, 1, 2);
    } else if (lista.origem != "BO") {
        aplica(0, -1, 0);
    } else {
        // Only origem "BO" on an order not yet billed gets this far, rebilled or not. Its items
        // can be changed and deleted, but the plain add button is off, as "BO" has its own add
        // buttons set in step 27.
        aplica(0, 1, 1);
    }
}

// ---- the billing console's order edit -----------------------------------------

bool EditaPedidoDoRomaneio(Component* owner, double sequencialPedido, const std::string& origem) {
    // The list's query filters by company and issue date as well as by order, so both are fetched
    // first. An unknown order returns false here, before any form is created or any global pointer
    // is touched.
    db::Query chave("Q_PedidoRomaneio");
    chave.SetDatabaseName("Data_Base");
    chave.SQL().Add(
        "SELECT /*PRG# 0263*/ CODIGO_EMPRESA, DATA_EMISSAO FROM VELTA_VEN.PEDIDO"
        " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO");
    chave.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(sequencialPedido);
    chave.Open();
    if (chave.IsEmpty())
        return false;
    const rtl::Variant empresa = chave.FieldByName("CODIGO_EMPRESA").Value();
    // Int drops the time of day: a value of 45000.75, which is 18:00 on that day, becomes 45000.
    // The filter below compares whole days on both sides.
    const rtl::TDateTime emissao = rtl::Int(chave.FieldByName("DATA_EMISSAO").AsDateTime());
    chave.Close();

    auto* lista = Create<TF_DigitacaoPedido>(owner);
    // Must precede the creation of the detail form, whose constructor reads this pointer to bind
    // its controls.
    F_DigitacaoPedido = lista;
    TF_DigitacaoPedidoDetalhe* detalhe = nullptr;
    bool achou = false;
    try {
        lista->origem = origem;
        db::Query& q = lista->MainTable;
        q.Close();
        // Starting again from the original text brings back the two filter markers that the next
        // calls replace. The replacements carry :DATA and :SEQUENCIAL_PEDIDO, so parameters can be
        // filled in only afterwards.
        q.SQL().Assign(lista->MainTableOriginal);
        SubstituiTextoSQL(q, "/*FILTRO_DATA*/", " AND TRUNC(PEDIDO.DATA_EMISSAO) = TRUNC(:DATA) ");
        SubstituiTextoSQL(q, "/*FILTRO_PEDIDO*/",
                          " AND PEDIDO.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO ");
        for (const char* p : {"SOMENTE_AGUARDANDO_LIBERACAO", "CONSULTA"})
            q.ParamByName(p).SetAsFloat(0);
        q.ParamByName("CODIGO_EMPRESA").SetValue(empresa);
        q.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(sequencialPedido);
        q.ParamByName("DATA").SetAsDateTime(emissao);
        q.Open();
        achou = !q.IsEmpty();
        if (achou) {
            detalhe = Create<TF_DigitacaoPedidoDetalhe>(owner);
            F_DigitacaoPedidoDetalhe = detalhe;
            // Both lines come before ShowModal because FormShow reads the order through Pedido()
            // and checks its state. With the query already in Edit, the form takes the altering
            // path and locks client and agent.
            detalhe->MainTable = &q;
            q.Edit();
            detalhe->FEdicaoDoRomaneio = true;
            // Opened from a load: no new order from here.
            detalhe->B_Novo.SetEnabled(false);
            detalhe->Novo1.SetEnabled(false);
            detalhe->ShowModal();
            // Still in Edit or Insert after the dialog closes means the changes were not posted,
            // so they are dropped before the list is freed.
            if (q.State() == db::DatasetState::Edit || q.State() == db::DatasetState::Insert)
                q.Cancel();
        }
    } catch (...) {
        // If creating the detail form is what failed, detalhe is still null and only the list is
        // freed. The exception goes on to the caller after the cleanup.
        if (detalhe != nullptr) {
            F_DigitacaoPedidoDetalhe = nullptr;
            Free(detalhe);
        }
        F_DigitacaoPedido = nullptr;
        Free(lista);
        throw;
    }
    // The detail form goes first because its MainTable and data sources point into the list. The
    // global pointers are cleared before each Free so that nothing reaches a form being destroyed
    // through them.
    if (detalhe != nullptr) {
        F_DigitacaoPedidoDetalhe = nullptr;
        Free(detalhe);
    }
    F_DigitacaoPedido = nullptr;
    Free(lista);
    // Tells whether the order was found and shown, not whether the user saved anything.
    return achou;
}

VELTA_REGISTER_FORM_WITH(TF_DigitacaoPedidoDetalhe, [](Component* owner) -> Form* {
    // The detail edits the current order of the list: without a list it
    // opens over a list of its own, created hidden.
    if (F_DigitacaoPedido == nullptr)
        F_DigitacaoPedido = Create<TF_DigitacaoPedido>(owner);
    // The list has to be in place before this call, since the constructor binds the controls to
    // it. An existing list is reused, so the form then edits that list's current row.
    return Create<TF_DigitacaoPedidoDetalhe>(owner);
})
