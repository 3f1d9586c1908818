#include "orders/entry/U_DigitacaoPedido.h"

#include "framework/global/AuditLog.h"
#include "framework/global/Lookups.h"
#include "framework/global/SqlText.h"
#include "framework/global/TelaEmCodigo.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

TF_DigitacaoPedido* F_DigitacaoPedido = nullptr;

namespace {

using velta::framework::Coloca;

void Legenda(Label& rotulo, WinControl& pai, const std::string& texto, int esquerda, int topo,
             int largura = 120) {
    Coloca(rotulo, pai, esquerda, topo, largura, 13);
    rotulo.SetCaption(texto);
}

// Leaves the box checked, so a filter built here starts by including its situation. The callers
// attach OnClick after this call, so the initial check reaches no handler of this form. The colour
// is set on a copy of the font, which has to be handed back with SetFont to take effect.
void Caixa(KitCheckBox& caixa, WinControl& pai, const std::string& legenda, int esquerda, int topo,
           velta::ui::Color cor, int largura = 117) {
    Coloca(caixa, pai, esquerda, topo, largura, 21);
    caixa.SetCaption(legenda);
    caixa.SetChecked(true);
    ui::Font fonte = caixa.Font();
    fonte.FontColor = cor;
    caixa.SetFont(fonte);
}

// A button whose action comes with another screen: present, switched off.
void Desligado(Control& botao, const std::string& dica) {
    botao.SetEnabled(false);
    botao.SetHint(dica);
    botao.SetShowHint(true);
}

}  // namespace

TF_DigitacaoPedido::TF_DigitacaoPedido(Component* AOwner)
    : TF_EntryGrid5(AOwner, "F_DigitacaoPedido") {
    // The global keeps the first live instance: a second list does not replace it, and the
    // destructor clears it only when it points to the list being destroyed.
    if (F_DigitacaoPedido == nullptr)
        F_DigitacaoPedido = this;
    SetCaption("Digitação Pedido Venda");
    SetBounds(0, 0, 1200, 700);
    // The button and its menu item are hidden together; hiding one alone would leave the delete
    // action reachable through the other.
    B_Exclui.SetVisible(false);
    Exclui1.SetVisible(false);
    B_Pesquisa_Principal.SetCaption("Est&oque");
    B_Pesquisa_Principal.SetVisible(true);
    B_Pesquisa_Principal.SetHint("Consulta de saldo de estoque");
    B_Pesquisa_Principal.SetShowHint(true);
    B_Pesquisa_Principal.OnClick = Bind(this, &TF_DigitacaoPedido::B_Pesquisa_PrincipalClick);
    MontaFiltros();
    MontaGrade();
    MontaDatasets();
    cxGridBandTV = &view_Pedido;
}

TF_DigitacaoPedido::~TF_DigitacaoPedido() {
    if (F_DigitacaoPedido == this)
        F_DigitacaoPedido = nullptr;
}

void TF_DigitacaoPedido::MontaFiltros() {
    Coloca(pnlFiltros, *this, 0, 37, 1200, 124);
    pnlFiltros.SetAlign(Align::alTop);
    pnlFiltros.SetBevelOuter(BevelCut::bvNone);

    Legenda(lblEmpresa, pnlFiltros, "Empresa", 8, 4);
    Coloca(ComboEmpresa, pnlFiltros, 8, 20, 300, 21);
    ComboEmpresa.SetListSource(&DsQ_Empresa);
    ComboEmpresa.SetKeyFieldNames("CODIGO_EMPRESA");
    ComboEmpresa.SetListFieldNames("RAZAO_SOCIAL");
    ComboEmpresa.OnCloseUp = Bind(this, &TF_DigitacaoPedido::ComboEmpresaCloseUp);

    Legenda(lblPeriodo, pnlFiltros, "Período", 316, 4);
    Coloca(ComboPeriodo, pnlFiltros, 316, 20, 150, 21);
    ComboPeriodo.Items().Assign({"Hoje", "Ontem", "Esta Semana", "Semana Passada", "Este Mês",
                                 "Mês Passado", "Periodo Personalizado"});
    ComboPeriodo.SetDropDownListStyle(true);
    // Index 0 is "Hoje", which needs no typed dates, so pnlPeriodo with the two date boxes starts
    // hidden below. The defaults of these combos are positions, so reordering the texts changes
    // what is preselected.
    ComboPeriodo.SetItemIndex(0);
    ComboPeriodo.OnCloseUp = Bind(this, &TF_DigitacaoPedido::ComboPeriodoCloseUp);
    Coloca(ComboTipoData, pnlFiltros, 472, 20, 100, 21);
    ComboTipoData.Items().Assign({"Emitidos", "Faturados"});
    ComboTipoData.SetDropDownListStyle(true);
    ComboTipoData.SetItemIndex(0);
    Coloca(pnlPeriodo, pnlFiltros, 578, 14, 250, 30);
    pnlPeriodo.SetBevelOuter(BevelCut::bvNone);
    pnlPeriodo.SetVisible(false);
    Coloca(Data, pnlPeriodo, 2, 6, 110, 21);
    Legenda(lblA, pnlPeriodo, "a", 118, 9, 10);
    Coloca(DataFinal, pnlPeriodo, 132, 6, 110, 21);

    Legenda(lblCampo, pnlFiltros, "Pesquisar por", 8, 48);
    Coloca(ComboCampo, pnlFiltros, 8, 64, 140, 21);
    ComboCampo.Items().Assign({"Número Pedido", "Categoria", "Romaneio", "Cliente",
                               "CNPJ/CPF Cliente", "Equipe de Venda", "Região de Venda"});
    ComboCampo.SetDropDownListStyle(true);
    ComboCampo.SetItemIndex(0);
    ComboCampo.OnCloseUp = Bind(this, &TF_DigitacaoPedido::ComboCampoCloseUp);
    Coloca(ComboOperador, pnlFiltros, 152, 64, 90, 21);
    ComboOperador.Items().Assign(
        {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"});
    ComboOperador.SetDropDownListStyle(true);
    // Position 3 is "=", which together with field 0, "Número Pedido", makes the initial search an
    // exact match on the order number.
    ComboOperador.SetItemIndex(3);
    Coloca(Word_Search, pnlFiltros, 246, 64, 200, 21);
    Word_Search.OnChange = Bind(this, &TF_DigitacaoPedido::Word_SearchChange);
    Word_Search.OnExit = Bind(this, &TF_DigitacaoPedido::Word_SearchExit);
    Word_Search.OnKeyDown = [this](Component* s, Word& k, ShiftState sh) {
        Word_SearchKeyDown(s, k, sh);
    };
    // The three buttons sit side by side at 450, 476 and 502, each 23 wide with a gap of 3. They
    // start hidden, since the preselected order number has no look-up button among them.
    int esquerda = 450;
    for (SpeedButton* b : {&b_Cliente, &b_EquipeVenda, &b_RegiaoVenda}) {
        Coloca(*b, pnlFiltros, esquerda, 63, 23, 22);
        b->SetGlyph("search");
        b->SetVisible(false);
        esquerda += 26;
    }
    b_Cliente.SetHint("Pesquisa Cliente");
    b_EquipeVenda.SetHint("Pesquisa Equipe de Venda");
    b_RegiaoVenda.SetHint("Pesquisa Região de Venda");
    Coloca(lblNomeCliente, pnlFiltros, 530, 68, 290, 13);
    Coloca(lblNomeEquipe, pnlFiltros, 530, 84, 290, 13);
    Coloca(lblNomeRegiao, pnlFiltros, 530, 100, 290, 13);

    Coloca(gbSituacoes, pnlFiltros, 826, 2, 366, 92);
    gbSituacoes.SetCaption(" Situações ");
    struct Situacao {
        KitCheckBox* caixa;
        const char* legenda;
        velta::ui::Color cor;
    };
    const Situacao situacoes[] = {
        {&cbIncompletos, " Incompletos", CorSituacaoPedido("Incompleto")},
        {&cbPendentes, " Pendentes", CorSituacaoPedido("Pendente")},
        {&cbAprovados, " Aprovados", CorSituacaoPedido("Aprovado")},
        {&cbEmExpedicao, " Em Expedição", static_cast<velta::ui::Color>(7451452)},
        {&cbFaturados, " Faturados", CorSituacaoPedido("Faturado")},
        {&cbCancelados, " Cancelados", CorSituacaoPedido("Cancelado")},
        {&cbReprovados, " Reprovados", CorSituacaoPedido("Reprovado")},
        {&cbExpedidos, " Expedidos", CorSituacaoPedido("Expedido")},
        {&cbTodasSituacoes, " &Todas Situações ", clWindowText}};
    int i = 0;
    for (const Situacao& s : situacoes) {
        // Lays the boxes out in rows of three. For example "Faturados" has i = 4, so its column is
        // 1 and its row is 1, which gives left 4 + 119 = 123 and top 16 + 24 = 40.
        Caixa(*s.caixa, gbSituacoes, s.legenda, 4 + (i % 3) * 119, 16 + (i / 3) * 24, s.cor);
        // The "all situations" box is left out because it gets a handler of its own after the
        // loop; the eight others share one.
        if (s.caixa != &cbTodasSituacoes)
            s.caixa->OnClick = Bind(this, &TF_DigitacaoPedido::cbSituacaoClick);
        ++i;
    }
    cbTodasSituacoes.OnClick = Bind(this, &TF_DigitacaoPedido::cbTodasSituacoesClick);

    Coloca(pnlProducaoEncomenda, pnlFiltros, 8, 96, 610, 26);
    pnlProducaoEncomenda.SetBevelOuter(BevelCut::bvNone);
    // Hidden until a company row is read: Q_EmpresaAfterScroll shows the panel when that company
    // uses production to order.
    pnlProducaoEncomenda.SetVisible(false);
    Caixa(cbProducaoEncomenda, pnlProducaoEncomenda, "&Produção sob Encomenda", 0, 2, clWindowText,
          160);
    Caixa(cbPlanejamento, pnlProducaoEncomenda, "Planejamento", 164, 2, clRed, 88);
    Caixa(cbProduzindo, pnlProducaoEncomenda, "Produzindo", 254, 2,
          static_cast<velta::ui::Color>(16748574), 84);
    Caixa(cbFinalizado, pnlProducaoEncomenda, " Finalizado", 340, 2, clBlue, 84);
    Caixa(cbEstoque, pnlProducaoEncomenda, " Estoque", 426, 2,
          static_cast<velta::ui::Color>(7451452), 84);
    cbProducaoEncomenda.OnClick = Bind(this, &TF_DigitacaoPedido::cbProducaoEncomendaClick);
    for (KitCheckBox* c : {&cbPlanejamento, &cbProduzindo, &cbFinalizado, &cbEstoque})
        c->OnClick = Bind(this, &TF_DigitacaoPedido::cbProducaoClick);

    Coloca(pnlLiberacaoPreco, pnlFiltros, 830, 96, 362, 26);
    pnlLiberacaoPreco.SetBevelOuter(BevelCut::bvNone);
    pnlLiberacaoPreco.SetVisible(false);
    Caixa(cb_somente_aguardando_liberacao, pnlLiberacaoPreco,
          "Somente Pedidos aguardando li&beração de preço", 4, 2, clWindowText, 340);
    // Undoes the check that Caixa sets. The other boxes widen the list when checked, but this one
    // would narrow it to the orders waiting for a price release. It is cleared before its handler
    // is attached.
    cb_somente_aguardando_liberacao.SetChecked(false);
    cb_somente_aguardando_liberacao.OnClick =
        Bind(this, &TF_DigitacaoPedido::cb_somente_aguardando_liberacaoClick);
}

void TF_DigitacaoPedido::MontaGrade() {
    Coloca(pnlBotoes, *this, 0, 664, 1200, 36);
    pnlBotoes.SetAlign(Align::alBottom);
    pnlBotoes.SetBevelOuter(BevelCut::bvNone);
    Coloca(btnGerarRomaneio, pnlBotoes, 8, 5, 120, 25);
    btnGerarRomaneio.SetCaption("&Gerar Romaneio");
    btnGerarRomaneio.SetHint("Gerar Romaneio");
    btnGerarRomaneio.SetShowHint(true);
    btnGerarRomaneio.OnClick = Bind(this, &TF_DigitacaoPedido::B_CarregamentoClick);
    btnGerarRomaneio.SetVisible(false);
    Coloca(btnCancela, pnlBotoes, 134, 5, 100, 25);
    btnCancela.SetCaption("&Cancela");
    // Starts disabled because no order is current yet; AjustaBotaoCancela switches it on later by
    // the row and the user's permission.
    Desligado(btnCancela, "Cancelar Pedido");
    Coloca(btnMover, pnlBotoes, 240, 5, 100, 25);
    btnMover.SetCaption("&Mover");
    btnMover.SetHint("Mover o pedido para outra Empresa");
    btnMover.SetShowHint(true);
    InstalaAcoes();
    int esquerda = 360;
    for (auto [botao, dica, glifo] :
         {std::tuple{&btnSelecionarTodos, "Selecionar Todos", "check"},
          std::tuple{&btnDesmarcarTodos, "Desmarcar Todos", "uncheck"},
          std::tuple{&btnInverterSelecao, "Inverter Seleção", "invert"}}) {
        Coloca(*botao, pnlBotoes, esquerda, 6, 23, 22);
        botao->SetGlyph(glifo);
        botao->SetHint(dica);
        botao->SetShowHint(true);
        esquerda += 26;
    }
    // The argument tells the three actions apart: 1 selects, 0 clears and -1 inverts.
    btnSelecionarTodos.OnClick = [this](Component*) { MarcaPedidos(1); };
    btnDesmarcarTodos.OnClick = [this](Component*) { MarcaPedidos(0); };
    btnInverterSelecao.OnClick = [this](Component*) { MarcaPedidos(-1); };

    Coloca(grd_Pedido, *this, 0, 161, 1200, 500);
    grd_Pedido.SetAlign(Align::alClient);
    view_Pedido.SetDataSource(&DS_MainTable);
    view_Pedido.SetKeyFieldNames("SEQUENCIAL_PEDIDO");
    // Editing has to be on for the view as a whole so that the "Imprime" check box can be clicked;
    // the data columns are closed to editing one by one below.
    view_Pedido.SetEditing(true);
    auto& bandas = view_Pedido.Bands();
    // The banda number in the column table is a position in this list, so 4 means "Faturamento"
    // and 8 the unnamed last band that holds "Imprime". Inserting a band in the middle means
    // renumbering the columns after it.
    bandas = {{"", 220},          {"Pedido", 700},       {"Condições Comerciais", 500},
              {"Cliente", 500},   {"Faturamento", 450},  {"Criação", 200},
              {"Alteração", 200}, {"Cancelamento", 200}, {"", 60}};
    struct Coluna {
        const char* campo;
        const char* legenda;
        int banda;
        const char* formato;
    };
    const Coluna colunas[] = {
        {"CODIGO_EMPRESA", "Emp.", 0, ""},
        {"NUMERO_PEDIDO", "Nº Pedido", 0, ""},
        {"SITUACAO_PED", "Situação", 0, ""},
        {"DESCRICAO_SITUACAO_PRODUCAO", "Encomenda", 0, ""},
        {"DESCRICAO_CATEGORIA_GRID", "Categoria", 1, ""},
        {"SEQUENCIAL_ROMANEIO", "Romaneio", 1, ""},
        {"DATA_ENTREGA", "Data Entrega", 1, "dd/mm/yyyy"},
        {"CODIGO_ENTIDADE_CLIENTE", "Cliente", 1, ""},
        {"NOME_CLIENTE", "Nome Fantasia", 1, ""},
        {"PESO", "Peso Total", 1, ",0.000"},
        {"TOTAL_DESCONTOS", "Desconto", 1, ",0.00"},
        {"VALOR_TOTAL_GRID", "Valor Total", 1, ",0.00"},
        {"CODIGO_ENTIDADE_REPRESENTANTE", "Agente Vendas", 2, ""},
        {"NOME_FANTASIA_REPRESENTANTE", "Nome", 2, ""},
        {"DESCRICAO_TABELA_PRECO", "Tabela de Preço", 2, ""},
        {"DESCRICAO_CONDICAO_PAGAMENTO", "Condição Pagamento", 2, ""},
        {"DESCRICAO_ESPECIE_COBRANCA", "Espécie Cobrança", 2, ""},
        {"TIPO_PESSOA", "Tipo Pessoa", 3, ""},
        {"CGC_CLIENTE", "CNPJ/CPF", 3, ""},
        {"CEP", "CEP", 3, ""},
        {"CIDADE", "Cidade", 3, ""},
        {"UF", "UF", 3, ""},
        {"REGIAO_VENDA", "Região de Venda", 3, ""},
        {"MODELO_NF", "Modelo", 4, ""},
        {"ESPECIE_NOTA", "Espécie", 4, ""},
        {"NUMERO_NOTA_FISCAL", "Nota Fiscal", 4, ""},
        {"SERIE_NOTA", "Série", 4, ""},
        {"DATA_FATURAMENTO", "Data", 4, "dd/mm/yyyy"},
        {"SITUACAO_NF", "Situação", 4, ""},
        {"USUARIO_DIGITACAO", "Usuário", 5, ""},
        {"DATA_CRIACAO_TRATADA", "Data", 5, ""},
        {"USUARIO_ALTERACAO", "Usuário", 6, ""},
        {"DATA_ALTERACAO", "Data", 6, "dd/mm/yyyy hh:mm"},
        {"USUARIO_CANCELAMENTO", "Usuário", 7, ""},
        {"DATA_CANCELAMENTO", "Data", 7, "dd/mm/yyyy"},
    };
    for (const Coluna& c : colunas) {
        GridColumn& coluna = view_Pedido.CreateColumn(std::string("view_Pedido") + c.campo);
        coluna.SetFieldName(c.campo);
        coluna.SetCaption(c.legenda);
        coluna.SetBandIndex(c.banda);
        coluna.SetEditing(false);
        // Tests the first character of the text, so an empty format leaves the column's display as
        // it was created.
        if (*c.formato)
            coluna.SetDisplayFormat(c.formato);
    }
    // These look-ups are dereferenced without a null test, so each field summed or counted here
    // has to stay in colunas under the same name.
    view_Pedido.ColumnByFieldName("PESO")->SetFooterSummary(SummaryKind::skSum, ",0.000");
    view_Pedido.ColumnByFieldName("TOTAL_DESCONTOS")->SetFooterSummary(SummaryKind::skSum, ",0.00");
    view_Pedido.ColumnByFieldName("VALOR_TOTAL_GRID")
        ->SetFooterSummary(SummaryKind::skSum, ",0.00");
    view_Pedido.ColumnByFieldName("NUMERO_PEDIDO")
        ->SetFooterSummary(SummaryKind::skCount, "0 Pedidos");
    GridColumn& imprime = view_Pedido.CreateColumn("view_PedidoSELECIONA");
    imprime.SetFieldName("SELECIONA");
    imprime.SetCaption("Imprime");
    imprime.SetBandIndex(8);
    // The marked value is 1 and the unmarked one 0, so the column works on a numeric SELECIONA
    // field.
    imprime.SetCheckBox(1, 0);
    imprime.SetEditing(true);
    // The column is not passed on, so the style is chosen from the record alone and the cells of a
    // row look alike.
    view_Pedido.OnGetContentStyle = [this](GridTableView&, int registro, GridColumn*,
                                           CellStyle& estilo) {
        view_PedidoCustomDrawCell(registro, estilo);
    };
    view_Pedido.OnCellDblClick = [this](GridTableView&, GridColumn&) { view_PedidoDblClick(); };
    GridLevel& nivel = grd_Pedido.CreateLevel(&view_Pedido, "grd_PedidoLevel1");

    view_ItemPedido.SetDataSource(&DS_ItemPedido);
    view_ItemPedido.SetKeyFieldNames("SEQUENCIAL_ITEM_PEDIDO");
    // The item rows are matched to their order by SEQUENCIAL_PEDIDO on both sides. The item query
    // has to return that field although the item view has no column for it.
    view_ItemPedido.SetMasterKeyFieldNames("SEQUENCIAL_PEDIDO");
    view_ItemPedido.SetDetailKeyFieldNames("SEQUENCIAL_PEDIDO");
    view_ItemPedido.SetEditing(false);
    const Coluna itens[] = {
        {"CODIGO_PRODUTO", "Produto", 0, ""},
        {"NOME", "Descrição", 0, ""},
        {"QUANTIDADE", "Quantidade", 0, ",0.000"},
        {"PESO_LIQUIDO", "Peso", 0, ",0.000"},
        {"TIPO_UNIDADE", "Und.", 0, ""},
        {"VALOR_UNITARIO", "Unitário", 0, ",0.00"},
        {"VALOR_TOTAL", "Total", 0, ",0.00"},
        {"QUANTIDADE_ORIGINAL", "Qtde Original", 0, ",0.000"},
    };
    for (const Coluna& c : itens) {
        GridColumn& coluna = view_ItemPedido.CreateColumn(std::string("view_ItemPedido") + c.campo);
        coluna.SetFieldName(c.campo);
        coluna.SetCaption(c.legenda);
        if (*c.formato)
            coluna.SetDisplayFormat(c.formato);
    }
    // The footers repeat the decimals of their columns: two for VALOR_TOTAL, three for quantities
    // and weight. Wrapping campo in std::string makes the test compare the text; two const char
    // pointers would compare addresses.
    for (const char* campo : {"VALOR_TOTAL", "QUANTIDADE", "PESO_LIQUIDO", "QUANTIDADE_ORIGINAL"})
        view_ItemPedido.ColumnByFieldName(campo)->SetFooterSummary(
            SummaryKind::skSum, std::string(campo) == "VALOR_TOTAL" ? ",0.00" : ",0.000");
    // The level is created with the form as owner and then hung under the order level, which is
    // what makes the items expand below their order.
    GridLevel& itensNivel = *Create<GridLevel>(this, "grd_PedidoLevel2");
    itensNivel.SetGridView(&view_ItemPedido);
    nivel.Add(&itensNivel);
}

// ---- opening ----------------------------------------------------------------

void TF_DigitacaoPedido::FormCreate(Component* Sender) {
    TF_EntryGrid5::FormCreate(Sender);
    SqlItemPedido.assign(Q_ItemPedido.SQL().begin(), Q_ItemPedido.SQL().end());
    MainTableOriginal.assign(MainTable.SQL().begin(), MainTable.SQL().end());
    // The handlers are attached before Q_Empresa.Open below, so the first opening already sets the
    // caption and panels that depend on the company.
    Q_Empresa.AfterOpen = [this](db::Dataset& d) { Q_EmpresaAfterOpen(d); };
    Q_Empresa.AfterScroll = [this](db::Dataset& d) { Q_EmpresaAfterScroll(d); };
    MainTable.AfterOpen = [this](db::Dataset& d) { MainTableAfterOpen(d); };
    MainTable.AfterPost = [this](db::Dataset&) {
        // The switch-off comes last, so B_Novo ends disabled whatever Ativa_Desativa_Botoes
        // decided.
        Ativa_Desativa_Botoes();
        Desligado(B_Novo, "Novo pedido");
    };
    MainTable.AfterScroll = [this](db::Dataset& d) { MainTableAfterScroll(d); };
    InstalaEventosCabecalho();
    Q_Empresa.Open();
    // The combo is filled and the company row located before the parameters are read, because
    // EmpresaEscolhida takes its answer from the combo.
    ComboEmpresa.SetEditValue(EmpresaAtual());
    Q_Empresa.Locate("CODIGO_EMPRESA", EmpresaAtual());
    validarGravacaoPedido = true;
    BuscaPermissaoUsuario();
    Q_Parametros.ParamByName("CODIGO_EMPRESA").SetValue(EmpresaEscolhida());
    Q_Parametros.Open();
    vFiltro_digitacao_pedido = Q_Parametros.FieldByName("FILTRO_DIGITACAO_PEDIDO").AsString();
    const rtl::Variant gerar = ValorConfiguracao("gerar_romaneio_pedido");
    // A missing or empty setting counts as 0, which keeps the delivery list button hidden.
    vGerarRomaneioPedido = gerar.IsNullOrEmpty() ? 0 : static_cast<int>(gerar.AsInteger());
    btnGerarRomaneio.SetVisible(vGerarRomaneioPedido != 0);
}

void TF_DigitacaoPedido::FormShow(Component* Sender) {
    SqlItemPedido.assign(Q_ItemPedido.SQL().begin(), Q_ItemPedido.SQL().end());
    origem = "CA";
    // Int drops the time of day, so 45000.75 becomes 45000 and both boxes hold a plain date. The
    // day comes from the server, so a wrong clock on the workstation does not shift it.
    const rtl::TDateTime hoje = rtl::Int(DataHoraServidor());
    Data.SetDate(hoje);
    DataFinal.SetDate(hoje);
    // The list stays empty until the first search.
    MainTable.SQL().Assign(MainTableOriginal);
    // The false condition lets the query open with its columns but without rows. It is put into a
    // fresh copy of the original, since an earlier search may have used up the mark, and the
    // parameters are bound before the base FormShow runs.
    SubstituiTextoSQL(MainTable, "/*FILTRO_PEDIDO*/", " AND 1 = 0 ");
    MainTable.ParamByName("CODIGO_EMPRESA").SetValue(EmpresaEscolhida());
    MainTable.ParamByName("SOMENTE_AGUARDANDO_LIBERACAO").SetAsFloat(0);
    MainTable.ParamByName("CONSULTA").SetAsFloat(0);
    TF_EntryGrid5::FormShow(Sender);
    Log.clear();
    const rtl::Variant controla = ValorConfiguracao("controla_numeracao_pedido");
    v_controla_numeracao_pedido =
        controla.IsNullOrEmpty() ? 0 : static_cast<int>(controla.AsInteger());
    vCalculoFaturamento = rtl::VarToStr(ValorConfiguracao("calculo_faturamento"));
    Q_Funcionario.Close();
    Q_Funcionario.Open();
    // The row must exist before its field is read; without an employee row the user cannot release
    // prices. The result governs both the panel and the box, and the box is cleared at each
    // showing so an old choice does not filter unseen.
    const bool liberaPreco =
        !Q_Funcionario.IsEmpty() &&
        Q_Funcionario.FieldByName("PERMITE_LIBERAR_PRECO_VENDA").AsFloat() == 1;
    pnlLiberacaoPreco.SetVisible(liberaPreco);
    cb_somente_aguardando_liberacao.SetEnabled(liberaPreco);
    cb_somente_aguardando_liberacao.SetChecked(false);
    ChamadaTelaDetalhe = false;
    try {
        CarregaPreferenciasUsuario(Name(), gbSituacoes);
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception&) {
        // A saved filter that cannot be read leaves the boxes as they are.
    }
}

void TF_DigitacaoPedido::FormDestroy(Component* Sender) {
    TF_EntryGrid5::FormDestroy(Sender);
}

void TF_DigitacaoPedido::Q_EmpresaAfterOpen(db::Dataset& DataSet) {
    // Applies the current company at once, so the opening does not depend on a later move to
    // another row.
    Q_EmpresaAfterScroll(DataSet);
}

void TF_DigitacaoPedido::Q_EmpresaAfterScroll(db::Dataset& DataSet) {
    if (DataSet.IsEmpty())
        return;
    // The heading of the client name is worded by the company, so it changes with the row. The
    // look-up is tested for null, so a grid without this column is left alone.
    if (GridColumn* nome = view_Pedido.ColumnByFieldName("NOME_CLIENTE"))
        nome->SetCaption(DataSet.FieldByName("DESC_NOME_CLIENTE").AsString());
    ProcessoSimplificadoExpedicaoManual =
        static_cast<int>(DataSet.FieldByName("EXPEDICAO_MANUAL_SIMPLIFICADA").AsInteger());
    const bool producao = DataSet.FieldByName("UTILIZA_PRODUCAO_ENCOMENDA").AsFloat() == 1;
    // The filter panel and the grid column follow the same flag, so a company without production
    // to order sees neither.
    pnlProducaoEncomenda.SetVisible(producao);
    if (GridColumn* encomenda = view_Pedido.ColumnByFieldName("DESCRICAO_SITUACAO_PRODUCAO"))
        encomenda->SetVisible(producao);
}

rtl::Variant TF_DigitacaoPedido::EmpresaEscolhida() const {
    const rtl::Variant valor = ComboEmpresa.EditValue();
    // An empty combo falls back to the current company, so queries bound through here do not
    // receive the empty choice.
    return valor.IsNullOrEmpty() ? EmpresaAtual() : valor;
}

void TF_DigitacaoPedido::BuscaPermissaoUsuario() {
    // Closing first makes Open run the query again, so a permission changed meanwhile is seen at
    // the next refresh.
    Q_VerificaPermissao.Close();
    Q_VerificaPermissao.Open();
}

void TF_DigitacaoPedido::ComboEmpresaCloseUp(Component* Sender) {
    (void)Sender;
    // Moving Q_Empresa first lets its scroll handler set the company's caption and panels before
    // the search fills the grid.
    Q_Empresa.Locate("CODIGO_EMPRESA", EmpresaEscolhida());
    Pesquisa();
    Q_Parametros.Close();
    Q_Parametros.ParamByName("CODIGO_EMPRESA").SetValue(EmpresaEscolhida());
    Q_Parametros.Open();
}

// ---- the list's rows ----------------------------------------------------------

bool TF_DigitacaoPedido::PedidoCancelado() const {
    if (!MainTable.Active() || MainTable.IsEmpty())
        return false;
    // All three columns have to agree. An order with SITUACAO "C" but another CONDICAO_PEDIDO is
    // not taken as cancelled here.
    return MainTable.FieldByName("SITUACAO").AsString() == "C" &&
           MainTable.FieldByName("SITUACAO_PEDIDO").AsString() == "CA" &&
           MainTable.FieldByName("CONDICAO_PEDIDO").AsString() == "CANCELADO";
}

void TF_DigitacaoPedido::AjustaBotaoCancela() {
    // The tests run left to right, so the permission field is read only from an open query with a
    // row. The explicit empty test is needed because PedidoCancelado also returns false for an
    // empty list.
    btnCancela.SetEnabled(MainTable.Active() && !MainTable.IsEmpty() && !PedidoCancelado() &&
                          Q_VerificaPermissao.Active() && !Q_VerificaPermissao.IsEmpty() &&
                          Q_VerificaPermissao.FieldByName("CANCELAR_PEDIDO").AsFloat() == 1);
}

void TF_DigitacaoPedido::MainTableAfterScroll(db::Dataset& DataSet) {
    (void)DataSet;
    // Stops during a selection or while controls are disabled; otherwise a loop over the rows
    // would reopen the permission query at each step.
    if (!MainTable.Active() || MainTable.IsEmpty() || vSelecao || MainTable.ControlsDisabled())
        return;
    // Has to run before AjustaBotaoCancela, which reads CANCELAR_PEDIDO from this query.
    BuscaPermissaoUsuario();
    AjustaBotaoCancela();
    AjustaBotaoMover();
    // An order tied to a contract cannot be changed from this list. The menu item copies the
    // button's state so that both ways in agree.
    B_Altera.SetEnabled(MainTable.FieldByName("ID_CONTRATO").IsNull());
    Altera1.SetEnabled(B_Altera.Enabled());
}

void TF_DigitacaoPedido::view_PedidoDblClick() {
    // The double click obeys the button's state, so it does not open an order for which the button
    // is disabled.
    if (B_Altera.Enabled() && B_Altera.Visible())
        B_AlteraClick(&B_Altera);
}

void TF_DigitacaoPedido::B_AlteraClick(Component* Sender) {
    (void)Sender;
    if (!MainTable.Active() || MainTable.IsEmpty())
        return;
    if (!PermiteAlterarPedido())
        return;
    novo = false;
    altera = true;
    auto* detalhe = Create<TF_DigitacaoPedidoDetalhe>(this);
    F_DigitacaoPedidoDetalhe = detalhe;
    // The key is copied before the dialog opens, because the search afterwards replaces the rows
    // and the current position is lost.
    const rtl::Variant pedido = MainTable.FieldByName("SEQUENCIAL_PEDIDO").Value();
    try {
        detalhe->realiza_consulta = true;
        detalhe->btnHabilitaPedido.SetEnabled(false);
        // A viewing mode, or an origin of "CO", opens the order for consultation; otherwise it
        // opens for change. FormShow sets the origin to "CA", which leads to the second path
        // unless VisualizandoPedido says otherwise.
        if (VisualizandoPedido() || origem == "CO")
            detalhe->ConsultaRegistro(MainTable);
        else
            detalhe->AlteraRegistro(MainTable);
    } catch (...) {
        // The global is cleared before the dialog is freed, on this path and the normal one, so it
        // does not point to a destroyed form.
        F_DigitacaoPedidoDetalhe = nullptr;
        Free(detalhe);
        throw;
    }
    F_DigitacaoPedidoDetalhe = nullptr;
    Free(detalhe);
    altera = false;
    // The list is searched again and the order found again.
    ChamadaTelaDetalhe = true;
    try {
        Pesquisa();
    } catch (...) {
        ChamadaTelaDetalhe = false;
        throw;
    }
    ChamadaTelaDetalhe = false;
    if (MainTable.Active())
        MainTable.Locate("SEQUENCIAL_PEDIDO", pedido);
}

void TF_DigitacaoPedido::PreparaPedido(db::Query& q, const rtl::Variant& sequencialPedido,
                                       const rtl::Variant& empresa) const {
    // Turns q into the list's own query narrowed to one order, so its computed columns come out as
    // in the grid. The query is left closed for the caller to open. SEQUENCIAL_PEDIDO is bound
    // after the replacement because the inserted condition brings that parameter in.
    q.Close();
    q.SetDatabaseName("Data_Base");
    q.SQL().Assign(MainTableOriginal);
    SubstituiTextoSQL(q, "/*FILTRO_PEDIDO*/",
                      " AND PEDIDO.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO ");
    for (const char* p : {"SOMENTE_AGUARDANDO_LIBERACAO", "CONSULTA"})
        q.ParamByName(p).SetAsFloat(0);
    q.ParamByName("CODIGO_EMPRESA").SetValue(empresa);
    q.ParamByName("SEQUENCIAL_PEDIDO").SetValue(sequencialPedido);
}

std::string TF_DigitacaoPedido::SituacaoPedido(const rtl::Variant& sequencialPedido) {
    // A separate query leaves the list's current row and filter untouched. CONSULTA is set to 1
    // after PreparaPedido, which has just bound it to 0. An order not found for the chosen company
    // gives an empty text.
    db::Query q("Q_BuscaSituacao");
    PreparaPedido(q, sequencialPedido, EmpresaEscolhida());
    q.ParamByName("CONSULTA").SetAsFloat(1);
    q.Open();
    return q.IsEmpty() ? std::string() : q.FieldByName("SITUACAO_PED").AsString();
}

VELTA_REGISTER_FORM(TF_DigitacaoPedido)
