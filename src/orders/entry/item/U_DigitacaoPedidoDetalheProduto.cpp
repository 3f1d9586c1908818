/*
 * Builds the order item dialog in code and steers it through opening, locking, saving and closing.
 * The constructor creates the controls, binds them to the order detail's data source and wires the
 * events, so the detail form must exist before this one. FormShow then sets visibility and locks
 * from the order, the item, the company parameters and the user's rights; its steps run in a fixed
 * order because later ones override earlier ones. B_NovoClick posts the item and runs FormShow
 * again for the next row, while B_GravaClick posts and stays. Both share Gravou, which tells
 * whether the current row is already saved.
 */
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto.h"

#include "framework/global/Controls.h"
#include "framework/global/Lookups.h"
#include "orders/entry/U_DigitacaoPedido.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto_Comum.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::orders::item;

// Starts null, and the destructor sets it back to null, so code that tests it before use never
// meets a destroyed form.
TF_DigitacaoPedidoDetalheProduto* F_DigitacaoPedidoDetalheProduto = nullptr;

namespace {

// Returns null while the order detail form does not exist. Liga asks for the source once per
// control, while the screen is built, so a detail form created later would not be picked up by
// controls already built.
db::DataSource* FonteItens() {
    return F_DigitacaoPedidoDetalhe ? &F_DigitacaoPedidoDetalhe->DSQ_Item_Pedido : nullptr;
}

// A template because edits, texts, memos, check boxes, radio groups and the lookup combo all take
// the same three settings. The field is tied by name, so a renamed dataset column must be renamed
// in MontaTela too.
template <class C>
void Liga(C& controle, WinControl& pai, const char* campo) {
    controle.SetParent(&pai);
    controle.SetDataSource(FonteItens());
    controle.SetDataField(campo);
}

void Rotulo(Label& rotulo, WinControl& pai, const std::string& texto) {
    rotulo.SetParent(&pai);
    rotulo.SetCaption(texto);
}

// The button carries a glyph and no caption here, so the hint is what tells the user which search
// it opens.
void Botao(SpeedButton& botao, WinControl& pai, const std::string& dica) {
    botao.SetParent(&pai);
    botao.SetGlyph("search");
    botao.SetHint(dica);
    botao.SetShowHint(true);
}

// Fills captions and stored values in parallel, so position i of one belongs to position i of the
// other. For "Forma de Expedição", index 1 shows "Manual" and stores "B"; AdrockDBRadioGroup2Click
// tests that index, so reordering the pairs would change its meaning.
void Opcoes(DBRadioGroup& grupo, WinControl& pai, const char* campo, const std::string& legenda,
            std::initializer_list<std::pair<const char*, const char*>> opcoes) {
    Liga(grupo, pai, campo);
    grupo.SetCaption(legenda);
    for (const auto& [texto, valor] : opcoes) {
        grupo.Items().Add(texto);
        grupo.Values().Add(valor);
    }
}

}  // namespace

// The whole screen is built here, so the controls and their handlers are in place before
// FormCreate and FormShow touch them.
TF_DigitacaoPedidoDetalheProduto::TF_DigitacaoPedidoDetalheProduto(Component* AOwner,
                                                                   std::string name)
    : TF_DetailGrid5(AOwner, std::move(name)) {
    MontaTela();
}

// Clears the global only when it points to this instance, so destroying a second dialog does not
// cut off the one still in use.
TF_DigitacaoPedidoDetalheProduto::~TF_DigitacaoPedidoDetalheProduto() {
    if (F_DigitacaoPedidoDetalheProduto == this)
        F_DigitacaoPedidoDetalheProduto = nullptr;
}

// Runs once per instance. What it hides here is only a starting state: FormShow and the methods it
// calls decide visibility again for each item.
void TF_DigitacaoPedidoDetalheProduto::MontaTela() {
    SetCaption("Detalhe Itens");
    SetWidth(640);
    PageControl1.SetParent(this);
    PageControl1.SetAlign(Align::alClient);
    const std::pair<TabSheet*, const char*> abas[] = {{&TabSheet1, "Geral"},
                                                      {&TabSheet2, "Critério Expedição"},
                                                      {&TabSheet3, "Critério Faturamento"},
                                                      {&tabObs, "Observação"},
                                                      {&TabSheetExport, "Exportação"}};
    for (const auto& [aba, legenda] : abas) {
        aba->SetPageControl(&PageControl1);
        aba->SetCaption(legenda);
    }

    // "Geral"
    Rotulo(lblProduto, TabSheet1, "Produto");
    Liga(Codigo_Produto, TabSheet1, "CODIGO_PRODUTO");
    Botao(B_Produto, TabSheet1, "Pesquisa Produto");
    Liga(DBText1, TabSheet1, "NOME");
    Opcoes(dbRgTipoUnidadeMedida, TabSheet1, "TIPO_UNIDADE_MEDIDA", "Tipo de Medida",
           {{"Unidade", "U"}, {"Quilos", "P"}});
    Opcoes(AdrockDBRadioGroup2, TabSheet1, "MODO_EMBARQUE", "Forma de Expedição",
           {{"Leitor", "L"}, {"Manual", "B"}});
    Rotulo(lblTipoVenda, TabSheet1, "Tipo Venda");
    Opcoes(rgTipoVenda, TabSheet1, "PRODUTO_ENCOMENDA", "",
           {{"Estoque", "0"}, {"Por Encomenda", "1"}});
    Rotulo(lblQuantidade, TabSheet1, "Quantidade");
    Liga(DBEdit2, TabSheet1, "QUANTIDADE");
    Liga(DBText5, TabSheet1, "DESC_UNIDADE");
    pnlRefaturamento.SetParent(&TabSheet1);
    Rotulo(lblQtdeExpedido, pnlRefaturamento, "Unidade");
    Liga(edtQtdeExpedido, pnlRefaturamento, "QUANTIDADE_EXPEDIDO");
    // Travas shows this second quantity only for a reinvoiced item sold by weight.
    pnlRefaturamento.SetVisible(false);
    pnlItemPedidoQtdeAuxiliar.SetParent(&TabSheet1);
    Rotulo(lblQtdeAuxiliar, pnlItemPedidoQtdeAuxiliar, "Quantidade Auxiliar");
    Liga(DBEdit10, pnlItemPedidoQtdeAuxiliar, "QUANTIDADE_AUXILIAR");
    Liga(DBText10, pnlItemPedidoQtdeAuxiliar, "DESC_UNIDADE_PRODUTO");
    // Shown when the order detail demands an auxiliary quantity and the item is shipped manually,
    // a rule applied both in FormShow and in AdrockDBRadioGroup2Click.
    pnlItemPedidoQtdeAuxiliar.SetVisible(false);
    Rotulo(lblUnitario, TabSheet1, "Unitário");
    Liga(DBEdit3, TabSheet1, "VALOR_UNITARIO");
    Rotulo(lblDesconto, TabSheet1, "Desconto %");
    Liga(DBEdit5, TabSheet1, "DESCONTO");
    lblDesconto.SetVisible(false);
    DBEdit5.SetVisible(false);
    Rotulo(lblComissao, TabSheet1, "Comissão");
    Liga(DBEdit1, TabSheet1, "COMISSAO");
    Rotulo(lblPercentualComissao, TabSheet1, "%");
    lblComissao.SetVisible(false);
    DBEdit1.SetVisible(false);
    lblPercentualComissao.SetVisible(false);
    Rotulo(lblTotalItem, TabSheet1, "Total do Item");
    Liga(DBText3, TabSheet1, "VALOR_TOTAL");
    Rotulo(lblTotalPedido, TabSheet1, "Total do Pedido");
    Liga(DBText4, TabSheet1, "VALOR_TOTAL_GERAL_PEDIDO");
    Rotulo(lbDescMedia, TabSheet1, "Peso Médio :");
    Rotulo(lbMedia, TabSheet1, "0,000");
    Rotulo(lb_descricao_preco, TabSheet1, "");
    PnlItemPedidoCampanhaFIFO.SetParent(&TabSheet1);
    Rotulo(lblCampanha, PnlItemPedidoCampanhaFIFO, "Campanha");
    Liga(edtI_CamanhaFIFO, PnlItemPedidoCampanhaFIFO, "ID_CAMPANHA_FIFO");
    Botao(B_Campanha, PnlItemPedidoCampanhaFIFO, "Pesquisa Campanha FIFO");
    Liga(DBText13, PnlItemPedidoCampanhaFIFO, "DESCRICAO_CAMPANHA");
    pnlProdutoCliente.SetParent(&TabSheet1);
    Rotulo(lblItemPedidoCliente, pnlProdutoCliente, "Item Pedido Cliente");
    Liga(edtItemPedidoCliente, pnlProdutoCliente, "CODIGO_ITEM_PEDIDO_CLIENTE");
    Rotulo(lblCodigoProdutoCliente, pnlProdutoCliente, "Código Produto Cliente");
    Liga(edtCodigoProdutoCliente, pnlProdutoCliente, "CODIGO_PRODUTO_CLIENTE");
    pnlProdutoCliente.SetVisible(false);
    pnlTabelaPreco.SetParent(&TabSheet1);
    Rotulo(lblTabelaPreco, pnlTabelaPreco, "Tabela Preço");
    Liga(cmbTabelaPreco, pnlTabelaPreco, "SEQUENCIAL_TABELA_PRECO");
    // The list comes from Q_TabelaPreco while the chosen key goes into the item's own
    // SEQUENCIAL_TABELA_PRECO. The two columns share a name but belong to different datasets.
    cmbTabelaPreco.SetListSource(&DS_TabelaPreco);
    cmbTabelaPreco.SetKeyField("SEQUENCIAL_TABELA_PRECO");
    cmbTabelaPreco.SetListField("DESCRICAO");
    pnlTabelaPreco.SetVisible(false);
    gbEstoqueVirtual.SetParent(&TabSheet1);
    gbEstoqueVirtual.SetCaption("Estoque Comercial");
    gbEstoqueDisponibilidade.SetParent(&TabSheet1);
    gbEstoqueDisponibilidade.SetCaption("Estoque Vendas (Cota)");
    gbEstoqueVirtual.SetVisible(false);
    gbEstoqueDisponibilidade.SetVisible(false);

    // "Critério Expedição"
    Liga(DBCheckBox1, TabSheet2, "PERMITE_CARREGAR_PRODUCAO_DIA");
    DBCheckBox1.SetCaption("Permite Carregar Produção Dia");
    // The column holds "1" or "0" rather than a boolean, so both values must be given for the box
    // to read and write it.
    DBCheckBox1.SetValueChecked("1");
    DBCheckBox1.SetValueUnchecked("0");
    pnlDesativarValidacaoOrdemVenda.SetParent(&TabSheet2);
    Liga(DBCheckBox2, pnlDesativarValidacaoOrdemVenda, "DESATIVAR_CONTRATO");
    DBCheckBox2.SetCaption("Desativar Validação da Ordem de Venda");
    DBCheckBox2.SetValueChecked("1");
    DBCheckBox2.SetValueUnchecked("0");
    Rotulo(lblOrdemVenda, TabSheet2, "Ordem de Venda");
    Liga(DBEdit9, TabSheet2, "ID_ORDEM_VENDA");
    Botao(b_OrdemVenda, TabSheet2, "Pesquisa Ordem de Venda");
    Liga(DBText9, TabSheet2, "DESC_ORDEM_VENDA");
    Rotulo(Label28, TabSheet2, "Mercado Destino");
    Liga(dbedtDestinoAbate, TabSheet2, "ID_DESTINO_ABATE");
    Botao(btnDestinoAbate, TabSheet2, "Pesquisa Mercado Destino");
    Liga(DBText15, TabSheet2, "DESCRICAO_DESTINO_ABATE");
    // The expedition criteria of the item (FIFO/FEFO).
    const std::pair<SpeedButton*, const char*> criterios[] = {
        {&B_Adiciona, "Adiciona"}, {&B_Altera, "Altera"}, {&B_Exclui, "Exclui"}};
    for (const auto& [botao, legenda] : criterios) {
        botao->SetParent(&TabSheet2);
        botao->SetCaption(legenda);
    }

    // "Critério Faturamento", "Observação", "Exportação"
    MontaCriterioFaturamento();
    Liga(DBMemo1, tabObs, "OBSERVACAO");
    DBMemo1.SetAlign(Align::alClient);
    Panel5expindireta.SetParent(&TabSheetExport);
    Rotulo(lblExportacao, Panel5expindireta,
           "Exportação indireta não disponível nesta instalação.");
    // These tabs stay hidden until the opening decides: the expedition tab by the user's
    // permission, the billing tab by a company parameter, and the export tab in
    // ConfiguraExportacao.
    TabSheet2.SetTabVisible(false);
    TabSheet3.SetTabVisible(false);
    TabSheetExport.SetTabVisible(false);
    PnlItemPedidoCampanhaFIFO.SetVisible(false);
    lblTipoVenda.SetVisible(false);
    rgTipoVenda.SetVisible(false);

    // Handlers.
    Codigo_Produto.OnEnter = Bind(this, &TF_DigitacaoPedidoDetalheProduto::Codigo_ProdutoEnter);
    Codigo_Produto.OnExit = Bind(this, &TF_DigitacaoPedidoDetalheProduto::Codigo_ProdutoExit);
    B_Produto.OnClick = Bind(this, &TF_DigitacaoPedidoDetalheProduto::B_ProdutoClick);
    dbRgTipoUnidadeMedida.OnClick =
        Bind(this, &TF_DigitacaoPedidoDetalheProduto::dbRgTipoUnidadeMedidaClick);
    dbRgTipoUnidadeMedida.OnExit =
        Bind(this, &TF_DigitacaoPedidoDetalheProduto::dbRgTipoUnidadeMedidaExit);
    AdrockDBRadioGroup2.OnClick =
        Bind(this, &TF_DigitacaoPedidoDetalheProduto::AdrockDBRadioGroup2Click);
    // The three quantity edits share one pair of handlers, so a change to DBEdit2Enter or
    // DBEdit2Exit reaches the shipped and auxiliary quantities too.
    for (DBEdit* quantidade : {&DBEdit2, &edtQtdeExpedido, &DBEdit10}) {
        quantidade->OnEnter = Bind(this, &TF_DigitacaoPedidoDetalheProduto::DBEdit2Enter);
        quantidade->OnExit = Bind(this, &TF_DigitacaoPedidoDetalheProduto::DBEdit2Exit);
    }
    DBEdit3.OnExit = Bind(this, &TF_DigitacaoPedidoDetalheProduto::DBEdit3Exit);
    DBEdit5.OnExit = Bind(this, &TF_DigitacaoPedidoDetalheProduto::DBEdit5Exit);
    DBEdit1.OnExit = Bind(this, &TF_DigitacaoPedidoDetalheProduto::DBEdit1Exit);
    cmbTabelaPreco.OnCloseUp = Bind(this, &TF_DigitacaoPedidoDetalheProduto::cmbTabelaPrecoCloseUp);
    cmbTabelaPreco.OnExit = Bind(this, &TF_DigitacaoPedidoDetalheProduto::cmbTabelaPrecoExit);
    edtI_CamanhaFIFO.OnExit = Bind(this, &TF_DigitacaoPedidoDetalheProduto::edtI_CamanhaFIFOExit);
    B_Campanha.OnClick = Bind(this, &TF_DigitacaoPedidoDetalheProduto::B_CampanhaClick);
    b_OrdemVenda.OnClick = Bind(this, &TF_DigitacaoPedidoDetalheProduto::b_OrdemVendaClick);
    DBEdit9.OnExit = Bind(this, &TF_DigitacaoPedidoDetalheProduto::DBEdit9Exit);
    DBCheckBox2.OnClick = Bind(this, &TF_DigitacaoPedidoDetalheProduto::DBCheckBox2Click);
    btnDestinoAbate.OnClick = Bind(this, &TF_DigitacaoPedidoDetalheProduto::btnDestinoAbateClick);
    dbedtDestinoAbate.OnExit = Bind(this, &TF_DigitacaoPedidoDetalheProduto::dbedtDestinoAbateExit);
    // Pairs each code edit with the search that its button runs, so that F3 in the edit does the
    // same as a click on the button.
    const std::pair<DBEdit*, void (TF_DigitacaoPedidoDetalheProduto::*)(Component*)> f3[] = {
        {&Codigo_Produto, &TF_DigitacaoPedidoDetalheProduto::B_ProdutoClick},
        {&edtI_CamanhaFIFO, &TF_DigitacaoPedidoDetalheProduto::B_CampanhaClick},
        {&DBEdit9, &TF_DigitacaoPedidoDetalheProduto::b_OrdemVendaClick},
        {&dbedtDestinoAbate, &TF_DigitacaoPedidoDetalheProduto::btnDestinoAbateClick}};
    for (const auto& [edit, pesquisa] : f3) {
        // The last branch is the fallback. An edit added to the table without a case of its own
        // would be governed by the destination button's enabled state.
        SpeedButton* botao = edit == &Codigo_Produto     ? &B_Produto
                             : edit == &edtI_CamanhaFIFO ? &B_Campanha
                             : edit == &DBEdit9          ? &b_OrdemVenda
                                                         : &btnDestinoAbate;
        // A plain copy is needed because a structured binding such as pesquisa cannot be captured
        // by a lambda before C++20.
        auto metodo = pesquisa;
        edit->OnKeyDown = [this, botao, metodo](Component* s, Word& key, ShiftState) {
            // The key follows the button's lock: where Travas or FormShow disables the button, F3
            // does nothing either.
            if (key == VK_F3 && botao->Enabled())
                (this->*metodo)(s);
        };
    }
    // Enter on a blank product means the user has finished entering items, so it leaves the
    // dialog. KeyPreview goes off first, so the form no longer sees keys ahead of its controls
    // while it closes.
    Codigo_Produto.OnKeyPress = [this](Component*, KeyChar& key) {
        if (key == '\r' && rtl::Trim(Codigo_Produto.Text()).empty()) {
            SetKeyPreview(false);
            B_Sair.Click();
        }
    };
    // Enter in the discount finishes the item and moves on to the next one, subject to the
    // conditions in AvancaNovoItem.
    DBEdit5.OnKeyPress = [this](Component*, KeyChar& key) {
        if (key == '\r')
            AvancaNovoItem(true);
    };
    FirstTabField = &Codigo_Produto;
    MontaEstoque();
    MontaCriterios();
    MontaExportacao();
}

// False when no dataset is attached, so callers need no null test of their own. Editando follows
// the same rule.
bool TF_DigitacaoPedidoDetalheProduto::Inserindo() const {
    return MainTable && MainTable->State() == db::DatasetState::Insert;
}

bool TF_DigitacaoPedidoDetalheProduto::Editando() const {
    return MainTable && MainTable->State() == db::DatasetState::Edit;
}

bool TF_DigitacaoPedidoDetalheProduto::EmEdicao() const {
    return Inserindo() || Editando();
}

// Call this before writing to the row. An insert or edit already under way is left alone, and
// without a dataset nothing happens.
void TF_DigitacaoPedidoDetalheProduto::EditaItem() {
    if (MainTable && !EmEdicao())
        MainTable->Edit();
}

// ---- opening ---------------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::FormCreate(Component* Sender) {
    TF_DetailGrid5::FormCreate(Sender);
    PnlItemPedidoCampanhaFIFO.SetVisible(false);
}

// Runs on opening and again after each item posted by B_NovoClick, so it must reset whatever the
// previous item left behind, not only set what the new one needs.
void TF_DigitacaoPedidoDetalheProduto::FormShow(Component* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    TF_DigitacaoPedidoDetalhe* detalhe = F_DigitacaoPedidoDetalhe;
    if (!detalhe || !MainTable || !MainTable->Active())
        return;  // shown without an order: empty controls
    lblTipoVenda.SetVisible(detalhe->vProducaoSobEncomenda);
    rgTipoVenda.SetVisible(detalhe->vProducaoSobEncomenda);
    vMultiTabelaAppPedido = Numero(ValorConfiguracao("MULTI_TABELA_APP_PEDIDO")) == 1;
    pnlTabelaPreco.SetVisible(vMultiTabelaAppPedido);
    MontaTabelaPreco();
    Codigo_Almoxarifado =
        Numero(Valor("SELECT /*PRG# 271*/ P.ALMOXARIFADO_PADRAO FROM VELTA_VEN.PARAMETROS P "
                     "WHERE P.CODIGO_EMPRESA = :EMPRESA AND P.ALMOXARIFADO_PADRAO IS NOT NULL",
                     {{"EMPRESA", CampoPedido("CODIGO_EMPRESA")}}));
    Old_produto = TextoItem(*this, "CODIGO_PRODUTO");
    // The sales quota of an existing item.
    Q_Disponibilidade.Close();
    if (!Inserindo())
        AbreDisponibilidade();
    detalhe->old_sequencial_produto = NumeroItem(*this, "SEQUENCIAL_PRODUTO");
    sequencial_produto = detalhe->old_sequencial_produto;
    PageControl1.SetActivePage(&TabSheet1);
    AlteraPreco = TabelaPermiteAlterarPreco(vSequencialTabelaPreco);
    // A first choice of focus, made before the locks are applied. For an existing item the end of
    // this method moves it to the quantity.
    if (Codigo_Produto.Enabled() && Codigo_Produto.CanFocus())
        Codigo_Produto.SetFocus();
    if (Editando()) {
        // The radio group knows only "U" and "P", so an item stored as "UN" or "KG" would match no
        // option. Such an item is rewritten in the row: "KG" becomes "P", which selects "Quilos"
        // and later gives vUnidadeMedida the value "KG". This must come before the unit is read
        // further down.
        const std::string tipo = TextoItem(*this, "TIPO_UNIDADE_MEDIDA");
        if (tipo == "UN")
            GravaItem(*this, "TIPO_UNIDADE_MEDIDA", "U");
        else if (tipo == "KG")
            GravaItem(*this, "TIPO_UNIDADE_MEDIDA", "P");
        CalculaMedias();
    }
    // Sets the base locks from the state of the order. The blocks below adjust single controls
    // afterwards, so moving this call down would undo them.
    Travas();
    if (Editando())
        Quantidade = NumeroItem(*this, "QUANTIDADE");
    // The commission edit is shown by the commission rule only.
    DBEdit1.SetVisible(false);
    lblComissao.SetVisible(false);
    lblPercentualComissao.SetVisible(false);
    // The employee is found by the database login, ignoring case, and NVL turns an unset
    // permission into 0. The result feeds the visibility rules below.
    Q_Parametro_Funcionario.Close();
    Q_Parametro_Funcionario.SQL().Clear();
    Q_Parametro_Funcionario.SQL().Add(
        "SELECT /*PRG# 271*/ NVL(F.PERMITE_VISUALIZAR_COMISSAO, 0) PERMITE_VISUALIZAR_COMISSAO, "
        "NVL(F.MODO_ALTERACAO_COMISSAO, 0) MODO_ALTERACAO_COMISSAO, "
        "NVL(F.PERMITE_DESATIVAR_VALIDACAO, 0) PERMITE_DESATIVAR_VALIDACAO, "
        "NVL(F.VISUALIZA_CRITERIO_EXPEDICAO, 0) VISUALIZA_CRITERIO_EXPEDICAO "
        "FROM VELTA_RH.FUNCIONARIO F WHERE UPPER(F.USERNAME) = UPPER(USER)");
    Q_Parametro_Funcionario.Open();
    // A new item does not go through the commission rule at opening, so it keeps the three
    // controls hidden just above.
    if (Editando())
        ExibeComissao();
    // A login without an employee row counts as 0 for each permission, which hides the validation
    // panel and the expedition tab.
    auto funcionario = [this](const char* coluna) {
        return Q_Parametro_Funcionario.IsEmpty()
                   ? 0.0
                   : Numero(Q_Parametro_Funcionario.FieldByName(coluna).Value());
    };
    pnlDesativarValidacaoOrdemVenda.SetVisible(funcionario("PERMITE_DESATIVAR_VALIDACAO") == 1);
    TabSheet2.SetTabVisible(funcionario("VISUALIZA_CRITERIO_EXPEDICAO") == 1);
    TabSheet1.SetTabVisible(true);
    ReabreCriterioExpedicao();
    AtualizaDadosReserva();
    // The billing criterion, by the company's sales parameter.
    vVisualizaCriterioFat = static_cast<int>(Numero(Parametro("HABILITA_CRITERIO_FATURAMENTO")));
    TabSheet3.SetTabVisible(vVisualizaCriterioFat == 1);
    lb_descricao_preco.SetCaption("");
    // vUnidadeMedida uses other codes than the row: "U" becomes "UN" and anything else becomes
    // "KG". A new item starts in units.
    if (Inserindo())
        vUnidadeMedida = "UN";
    else
        vUnidadeMedida = TextoItem(*this, "TIPO_UNIDADE_MEDIDA") == "U" ? "UN" : "KG";
    ConfiguraEstoque();
    // The destination market applies only to items classified "CCO", so its label, edit, button
    // and description appear or vanish together.
    const bool cco = TextoItem(*this, "TIPO_CLASSIFICACAO") == "CCO";
    for (Control* c :
         std::initializer_list<Control*>{&Label28, &dbedtDestinoAbate, &btnDestinoAbate, &DBText15})
        c->SetVisible(cco);
    const bool simplificado =
        F_DigitacaoPedido && F_DigitacaoPedido->ProcessoSimplificadoExpedicaoManual != 0;
    // Product and unit are fixed once the item exists, while a new item may choose them. The state
    // given to the expedition form here is provisional, as HabilitaFormaExpedicao sets it again
    // further down.
    if (Editando()) {
        AdrockDBRadioGroup2.SetEnabled(false);
        dbRgTipoUnidadeMedida.SetEnabled(false);
        Codigo_Produto.SetEnabled(false);
        B_Produto.SetEnabled(false);
    } else {
        dbRgTipoUnidadeMedida.SetEnabled(true);
        Codigo_Produto.SetEnabled(true);
        B_Produto.SetEnabled(true);
        AdrockDBRadioGroup2.SetEnabled(!simplificado);
    }
    // Criteria are open to change only while nothing has been shipped: EXPEDIDO at 0 enables these
    // controls at this step, and 0.5 disables them.
    const bool semExpedicao = NumeroItem(*this, "EXPEDIDO") <= 0;
    for (Control* c : std::initializer_list<Control*>{
             &DBCheckBox1, &lblOrdemVenda, &DBEdit9, &b_OrdemVenda, &DBText9, &Label28,
             &dbedtDestinoAbate, &btnDestinoAbate, &DBText15, &B_Adiciona, &B_Altera, &B_Exclui})
        c->SetEnabled(semExpedicao);
    // Each opening starts as unsaved. Without this, B_GravaClick would return early for the new
    // row that B_NovoClick has just started.
    Gravou = false;
    pnlProdutoCliente.SetVisible(detalhe->vExigeInfPedidoCompraXML == 1);
    pnlItemPedidoQtdeAuxiliar.SetVisible(detalhe->vExigeInfQtdeAuxiliar == 1 &&
                                         TextoItem(*this, "MODO_EMBARQUE") == "B");
    HabilitaAbasPedido();
    ConfiguraCriterioExpedicao();
    ConfiguraExportacao();
    // An item already tied to a campaign keeps its campaign and price. Its quantity is locked here
    // only when the order is closed. This follows HabilitaAbasPedido so that the general enabling
    // there cannot reopen these fields.
    if (NumeroItem(*this, "ID_CAMPANHA_FIFO") > 0) {
        edtI_CamanhaFIFO.SetEnabled(false);
        B_Campanha.SetEnabled(false);
        DBEdit3.SetEnabled(false);
        if (NumeroPedido("FECHADO") == 1)
            DBEdit2.SetEnabled(false);
        PnlItemPedidoCampanhaFIFO.SetVisible(true);
    }
    // Placed after the other locks because it has the final say on who may change the expedition
    // form.
    HabilitaFormaExpedicao();
    if (simplificado)
        AdrockDBRadioGroup2.SetEnabled(false);
    // For an existing item the quantity is the natural place to start, since the product is
    // locked. The focus stays where it is if the quantity is locked too.
    if (Editando() && DBEdit2.Enabled() && DBEdit2.CanFocus())
        DBEdit2.SetFocus();
}

// Locks of the opening (first matching row).
void TF_DigitacaoPedidoDetalheProduto::Travas() {
    const bool simplificado =
        F_DigitacaoPedido && F_DigitacaoPedido->ProcessoSimplificadoExpedicaoManual != 0;
    // A filled source order marks this one as derived from another. It is then locked like a
    // closed order, quantity and price included, and the later cases are not examined.
    const bool derivado = !CampoPedido("SEQUENCIAL_PEDIDO_ORIGEM").IsNullOrEmpty();
    if (NumeroPedido("FECHADO") == 1 || derivado) {
        for (Control* c :
             std::initializer_list<Control*>{&Codigo_Produto, &dbRgTipoUnidadeMedida,
                                             &AdrockDBRadioGroup2, &B_Produto, &DBEdit2, &DBEdit3})
            c->SetEnabled(false);
        pnlRefaturamento.SetVisible(false);
        Panel5expindireta.SetEnabled(false);
        return;
    }
    // The order counts as reinvoiced when it came from "BO" or when a return refers to it. The
    // first test is cheaper and skips the query when it succeeds.
    const bool refaturado =
        (F_DigitacaoPedido && F_DigitacaoPedido->origem == "BO") ||
        Existe(
            "SELECT /*PRG# 271*/ 1 FROM VELTA_VEN.DEVOLUCAO_PEDIDO_REFATURADO R, "
            "VELTA_VEN.DEVOLUCAO_PEDIDO D WHERE R.ID_DEVOLUCAO_PEDIDO = D.ID_DEVOLUCAO_PEDIDO "
            "AND R.SEQUENCIAL_PEDIDO = :PEDIDO",
            {{"PEDIDO", CampoPedido("SEQUENCIAL_PEDIDO")}});
    if (refaturado) {
        for (Control* c : std::initializer_list<Control*>{
                 &Codigo_Produto, &B_Produto, &dbRgTipoUnidadeMedida, &AdrockDBRadioGroup2})
            c->SetEnabled(false);
        // Items sold by weight also show the shipped units. One flag on the item locks both
        // quantities, so they are open or closed together.
        pnlRefaturamento.SetVisible(TextoItem(*this, "TIPO_UNIDADE_MEDIDA") == "P");
        const bool trava = NumeroItem(*this, "TRAVA_QTDE_ITEM_REFATURADO") == 1;
        DBEdit2.SetEnabled(!trava);
        if (pnlRefaturamento.Visible())
            edtQtdeExpedido.SetEnabled(!trava);
        return;
    }
    // An ordinary order enables everything explicitly, because the same dialog may still carry
    // locks from an item shown before.
    Codigo_Produto.SetEnabled(true);
    dbRgTipoUnidadeMedida.SetEnabled(true);
    B_Produto.SetEnabled(true);
    DBEdit2.SetEnabled(true);
    AdrockDBRadioGroup2.SetEnabled(!simplificado);
    pnlRefaturamento.SetVisible(false);
    Panel5expindireta.SetEnabled(true);
}

void TF_DigitacaoPedidoDetalheProduto::HabilitaAbasPedido() {
    // A "BO" order not yet invoiced may have its items saved but takes no new ones. In other cases
    // the tabs and the toolbar follow the order detail's alterarPedido().
    if (F_DigitacaoPedido && F_DigitacaoPedido->origem == "BO" &&
        TextoPedido("SITUACAO_PED") != "Faturado") {
        B_Novo.SetEnabled(false);
        B_Grava.SetEnabled(true);
    } else if (F_DigitacaoPedidoDetalhe) {
        const bool altera = F_DigitacaoPedidoDetalhe->alterarPedido();
        HabilitaControles(TabSheet2, altera);
        HabilitaControles(TabSheet3, altera);
        HabilitaControles(Panel_ToolBar, altera);
        HabilitaControles(tabObs, altera);
    }
    // Comes after both branches, so the user can leave the dialog even when the whole toolbar has
    // just been disabled.
    B_Sair.SetEnabled(true);
    if (F_DigitacaoPedidoDetalhe && F_DigitacaoPedidoDetalhe->pnlNotaDevolucao.Visible())
        AdrockDBRadioGroup2.SetEnabled(false);
}

int TF_DigitacaoPedidoDetalheProduto::BloqueiaFormaExpedicao() {
    return static_cast<int>(Numero(Parametro("BLOQUEIA_FORMA_EXPEDICAO")));
}

// Two regimes. When the company parameter is 1, only users listed for that company may change the
// form, whatever the order says. Otherwise the order's own flag decides, and 0 means allowed.
bool TF_DigitacaoPedidoDetalheProduto::UsuarioAlteraFormaExpedicao() {
    if (BloqueiaFormaExpedicao() == 1)
        return Existe(
            "SELECT /*PRG# 271*/ 1 FROM VELTA_VEN.USUARIO_FORMA_EXPEDICAO "
            "WHERE UPPER(USUARIO) = UPPER(USER) AND CODIGO_EMPRESA = :EMPRESA",
            {{"EMPRESA", CampoPedido("CODIGO_EMPRESA")}});
    return NumeroPedido("BLOQUEIA_FORMA_EXPEDICAO") == 0;
}

// The simplified manual process wins over any user right, and the right is not even looked up in
// that case.
void TF_DigitacaoPedidoDetalheProduto::HabilitaFormaExpedicao() {
    if (F_DigitacaoPedido && F_DigitacaoPedido->ProcessoSimplificadoExpedicaoManual != 0)
        AdrockDBRadioGroup2.SetEnabled(false);
    else
        AdrockDBRadioGroup2.SetEnabled(UsuarioAlteraFormaExpedicao());
}

// Keeps the auxiliary quantity in step with the choice. Under the simplified process a manual
// choice only locks the group and leaves the panel as it was; a choice other than manual hides it.
void TF_DigitacaoPedidoDetalheProduto::AdrockDBRadioGroup2Click(Component* Sender) {
    (void)Sender;
    if (AdrockDBRadioGroup2.ItemIndex() == 1) {  // "Manual"
        if (F_DigitacaoPedido && F_DigitacaoPedido->ProcessoSimplificadoExpedicaoManual != 0) {
            AdrockDBRadioGroup2.SetEnabled(false);
            return;
        }
        if (F_DigitacaoPedidoDetalhe && F_DigitacaoPedidoDetalhe->vExigeInfQtdeAuxiliar == 1)
            pnlItemPedidoQtdeAuxiliar.SetVisible(true);
    } else {
        pnlItemPedidoQtdeAuxiliar.SetVisible(false);
    }
}

// Returns the user to the field that can be corrected: the product for a new item, the quantity
// for an existing one, whose product is locked.
void TF_DigitacaoPedidoDetalheProduto::FocaEditAposMensagem() {
    if (Inserindo()) {
        if (Codigo_Produto.CanFocus())
            Codigo_Produto.SetFocus();
    } else if (Editando()) {
        if (DBEdit2.CanFocus())
            DBEdit2.SetFocus();
    }
}

// ---- saving and leaving -----------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::B_NovoClick(Component* Sender) {
    if (!B_Novo.Enabled())
        return;
    // A blank product posts nothing and only moves the focus, so an empty row does not reach the
    // order.
    if (rtl::Trim(Codigo_Produto.Text()).empty()) {
        if (Codigo_Produto.CanFocus())
            Codigo_Produto.SetFocus();
        return;
    }
    // Kept outside the try block: its abort must end the click before anything is posted, not be
    // taken for a failed item rule.
    validaQuantidadeExpIndireta();
    try {
        Codigo_Produto.SetEnabled(true);
        // The order matters: the totals and the pending exit handlers run on the current row,
        // Grava posts it, and only then does Novo start another. If any step throws, the ones
        // after it are skipped and the dialog remains on the item.
        Valor_Total();
        if (NumeroItem(*this, "ID_CAMPANHA_FIFO") == 0)
            PnlItemPedidoCampanhaFIFO.SetVisible(false);
        ExecutaOnExit();
        Grava();
        Novo();
        Gravou = true;
        // Sets the dialog up for the new row, which also turns Gravou back to false.
        FormShow(Sender);
    } catch (const std::exception&) {
        // The item rules showed their own message; the dialog stays on the item.
        if (!rtl::Trim(Codigo_Produto.Text()).empty())
            Estoque_Vendas(rtl::Trim(Codigo_Produto.Text()));
        Gravou = false;
    }
}

void TF_DigitacaoPedidoDetalheProduto::B_GravaClick(Component* Sender) {
    if (!B_Grava.Enabled())
        return;
    // Moving the focus makes the edit being typed in run its exit handler, so its value is handled
    // before the save. When the product is locked the focus does not move.
    if (Codigo_Produto.CanFocus())
        Codigo_Produto.SetFocus();
    // A second click after a successful save posts nothing.
    if (Gravou)
        return;
    // Refused only when both the edit and the row are blank, because typed text may not have
    // reached the row yet and a row may hold a product the edit does not show.
    if (rtl::Trim(Codigo_Produto.Text()).empty() && TextoItem(*this, "CODIGO_PRODUTO").empty()) {
        Aviso("Informe os dados antes de gravar !");
        FocaEditAposMensagem();
        return;
    }
    validaQuantidadeExpIndireta();
    try {
        Valor_Total();
        // Set before the inherited save and taken back in the catch block, so after a failure the
        // user can try again.
        Gravou = true;
        TF_DetailGrid5::B_GravaClick(Sender);
    } catch (...) {
        if (!rtl::Trim(Codigo_Produto.Text()).empty())
            Estoque_Vendas(rtl::Trim(Codigo_Produto.Text()));
        Gravou = false;
        // Unlike B_NovoClick, which stays quietly on the item, this passes the error on, so the
        // caller learns that the save failed.
        throw;
    }
}

// Goes on only from a new item with a filled, unlocked product. For an existing item Enter
// therefore posts nothing and starts no new row.
void TF_DigitacaoPedidoDetalheProduto::AvancaNovoItem(bool avanca) {
    if (!avanca)
        return;
    if (!rtl::Trim(Codigo_Produto.Text()).empty() && Codigo_Produto.Enabled() && Inserindo())
        B_Novo.Click();
}

void TF_DigitacaoPedidoDetalheProduto::B_SairClick(Component* Sender) {
    TF_DetailGrid5::B_SairClick(Sender);
    // If the inherited exit leaves the row in insert or edit, the pending changes are discarded,
    // so the shared item dataset is not left half edited.
    if (MainTable && EmEdicao())
        MainTable->Cancel();
}

void TF_DigitacaoPedidoDetalheProduto::FormClose(Component* Sender, CloseAction& Action) {
    // An indirect-export item whose references do not add up keeps the dialog.
    try {
        validaQuantidadeExpIndireta();
    } catch (const rtl::EAbort&) {
        // caNone cancels the close. The check has already shown its message, so the abort is
        // absorbed here.
        Action = CloseAction::caNone;
        return;
    }
    TF_DetailGrid5::FormClose(Sender, Action);
    // The base form may also refuse to close; the order detail must then stay untouched.
    if (Action == CloseAction::caNone)
        return;
    // The field belongs to the shared dataset, so its format outlives this dialog: 2.5 is shown
    // with three decimals, and thousands are grouped.
    if (MainTable && MainTable->Active())
        if (db::Field* q = MainTable->FindField("QUANTIDADE"))
            q->SetDisplayFormat("###,###,##0.000");
    if (TF_DigitacaoPedidoDetalhe* detalhe = F_DigitacaoPedidoDetalhe) {
        // Signals the order detail on each accepted close, without looking at Gravou, so it does
        // not prove that an item was saved.
        detalhe->inseriu = true;
        // Gives the focus to the first of these controls able to take it. The order is a
        // preference, with the page control as last resort.
        for (WinControl* c : std::initializer_list<WinControl*>{
                 &detalhe->DBEdit1, &detalhe->dbEquipeVenda, &detalhe->PageControl1})
            if (c->CanFocus()) {
                c->SetFocus();
                break;
            }
    }
}

// The export tab is set up again whenever the form regains activation, not only when it is shown.
void TF_DigitacaoPedidoDetalheProduto::FormActivate(Component* Sender) {
    TF_DetailGrid5::FormActivate(Sender);
    ConfiguraExportacao();
}

VELTA_REGISTER_FORM(TF_DigitacaoPedidoDetalheProduto)
