// The billing console: its controls, creation and opening, the company
// choice, the pages and the automatic refresh.

#include "billing/console/U_Faturamento.h"

#include <initializer_list>
#include <utility>

#include "billing/console/U_Faturamento_Impressao_Parametros.h"
#include "billing/invoiced_notes/U_nota_faturada.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/TelaEmCodigo.h"
#include "framework/global/U_VELTA.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

// Starts as null; TF_DocumentosInconsistentes tests it before it touches the console, and other
// users need the same test.
TF_Faturamento* F_Faturamento = nullptr;

namespace {

using velta::framework::Coloca;

// Height is fixed at 25 and width defaults to 90, so a strip of default buttons advances by 94 to
// leave a gap of 4: 8, 102, 196, 290. A wider button needs its neighbours moved by hand.
void Botao(KitButton& botao, WinControl& pai, const std::string& legenda, int esquerda, int topo,
           int largura = 90) {
    Coloca(botao, pai, esquerda, topo, largura, 25);
    botao.SetCaption(legenda);
}

// A button whose action comes with another screen: present, switched off.
void Desligado(KitButton& botao, const std::string& dica) {
    // This is only the starting state: AplicaMultiCTe and AplicaMonitoramento switch their own
    // buttons on again from the company's parameters.
    botao.SetEnabled(false);
    botao.SetHint(dica);
    botao.SetShowHint(true);
}

// Every box made here starts unticked; a page that wants a default tick sets it after this call.
// The checked and unchecked values are real booleans, so the box never has to be read as text.
void Caixa(KitCheckBox& caixa, WinControl& pai, const std::string& legenda, int esquerda, int topo,
           Color cor, int largura = 110) {
    Coloca(caixa, pai, esquerda, topo, largura, 21);
    caixa.SetCaption(legenda);
    caixa.SetValueChecked(true);
    caixa.SetValueUnchecked(false);
    caixa.SetChecked(false);
    // The font is changed on a copy, so it has no effect until SetFont hands it back.
    ui::Font fonte = caixa.Font();
    fonte.FontColor = cor;
    caixa.SetFont(fonte);
}

// These buttons get no caption here, which leaves the hint as their only text. Callers space them
// 26 apart for a width of 23.
void Selecao(SpeedButton& botao, WinControl& pai, const std::string& dica, int esquerda, int topo) {
    Coloca(botao, pai, esquerda, topo, 23, 22);
    botao.SetFlat(true);
    botao.SetHint(dica);
    botao.SetShowHint(true);
}

// Shared by the period combos of the Faturamento and MDFe pages. Both select index 0 at start, so
// the first entry is the default period and reordering the list changes it.
const std::vector<std::string> kPeriodos = {
    "Hoje",     "Ontem",       "Esta Semana",          "Semana Passada",
    "Este Mês", "Mês Passado", "Periodo Personalizado"};

}  // namespace

// Start-up has three stages. The constructor creates and wires the controls, FormCreate opens the
// company query and creates the two helper forms, and FormShow reads the company's parameters and
// decides which page, buttons and date panel are seen. Anything that depends on a parameter
// belongs in the last stage, since Q_Parametros is given its company there.
TF_Faturamento::TF_Faturamento(Component* AOwner) : TF_Single_Form(AOwner, "F_Faturamento") {
    SetCaption("Faturamento de Saída");
    SetWindowState(WindowState::wsMaximized);
    SetBounds(0, 0, 1240, 720);
    SetBorderIcons(biSystemMenu | biMinimize | biMaximize);

    // All toolbar buttons start at position 0,0 with the toolbar's own button size; FormShow calls
    // OrdenaBotoesBarra once their visibility has been decided.
    for (auto [botao, legenda, dica] :
         {std::tuple{&B_Localiza, "&Localiza", "Executa a consulta da página ativa (F9)"},
          std::tuple{&b_ordem_entrega, "&Ordem Entrega", "Ordem de entrega"},
          std::tuple{&b_frete, "Fre&te", "Fechamento do frete"},
          std::tuple{&b_distribuir, "Dis&tribuir", "Distribuição do romaneio"},
          std::tuple{&b_imprime_duplicata, "&Duplicata", "Impressão das duplicatas"},
          std::tuple{&b_imprime_boleto, "&Boleto", "Impressão dos boletos matriciais"}}) {
        botao->SetParent(&ToolBar1);
        botao->SetBounds(0, 0, ToolBar1.ButtonWidth(), ToolBar1.ButtonHeight());
        botao->SetCaption(legenda);
        botao->SetFlat(true);
        botao->SetHint(dica);
        botao->SetShowHint(true);
    }
    B_Localiza.SetTag(1);
    b_ordem_entrega.SetTag(2);
    b_frete.SetTag(3);
    b_distribuir.SetTag(4);
    B_Sair.SetTag(99);
    // This is the single way into the search: F9, the ExecutaConsulta1 menu entry and the
    // inconsistent documents form all click B_Localiza and so end in b_executaClick.
    B_Localiza.OnClick = Bind(this, &TF_Faturamento::b_executaClick);
    b_ordem_entrega.SetVisible(false);
    b_ordem_entrega.SetEnabled(false);
    b_frete.SetVisible(false);
    b_frete.SetEnabled(false);
    b_distribuir.SetVisible(false);
    b_distribuir.SetEnabled(false);

    MontaCabecalho();
    MontaPaginas();
    MontaDatasets();
    MontaColunasRomaneio();
    MontaColunasMDFe();
    MontaColunasConsulta();
    MontaMenu();
    MontaFaturamento();
    MontaPaginasMontagem();
    MontaImpressaoDuplicatas();

    // The timer stays off until FormShow or AtivaPaginaDaEmpresa has read the company's
    // parameters. The interval is in milliseconds, so a tick comes once a minute.
    Timer1.SetEnabled(false);
    Timer1.SetInterval(60000);
    Timer1.OnTimer = Bind(this, &TF_Faturamento::Timer1Timer);
    OnResize = Bind(this, &TF_Faturamento::FormResize);
    // Reacts to F9 without modifiers only. Key is set to 0 before the search starts, which marks
    // the key press as handled.
    OnKeyDown = [this](Component*, Word& Key, ShiftState Shift) {
        if (Key == VK_F9 && Shift == 0) {
            Key = 0;
            B_Localiza.Click();
        }
    };
}

TF_Faturamento::~TF_Faturamento() = default;

// Two date blocks share the same spot at 380,2: a plain read-only date, and a larger block with
// open and close buttons and the dashboard. The larger one starts hidden, and FormShow makes
// exactly one of them visible.
void TF_Faturamento::MontaCabecalho() {
    Coloca(pnlTopoPrincipalFaturamento, *this, 0, 37, 1240, 68);
    pnlTopoPrincipalFaturamento.SetAlign(Align::alTop);
    pnlTopoPrincipalFaturamento.SetBevelOuter(BevelCut::bvNone);

    Coloca(lblEmpresa, pnlTopoPrincipalFaturamento, 8, 6, 60, 13);
    lblEmpresa.SetCaption("Empresa");
    Coloca(combo_empresas, pnlTopoPrincipalFaturamento, 8, 22, 360, 21);
    combo_empresas.SetListSource(&DS_Empresa);
    // The edit value of the combo is the company code, not the name on display; EmpresaEscolhida
    // relies on that when it reads the value as a number.
    combo_empresas.SetKeyFieldNames("CODIGO_EMPRESA");
    combo_empresas.SetListFieldNames("RAZAO_SOCIAL");
    combo_empresas.OnCloseUp = Bind(this, &TF_Faturamento::combo_empresasCloseUp);

    Coloca(pnl_dataFaturamentoOriginal, pnlTopoPrincipalFaturamento, 380, 2, 140, 60);
    pnl_dataFaturamentoOriginal.SetBevelOuter(BevelCut::bvNone);
    Coloca(lblDataFaturamento, pnl_dataFaturamentoOriginal, 4, 4, 120, 13);
    lblDataFaturamento.SetCaption("Data Faturamento");
    Coloca(AdrockDateTimeEdit3, pnl_dataFaturamentoOriginal, 4, 20, 110, 21);
    AdrockDateTimeEdit3.SetReadOnly(true);

    // This block is taller than the 68 of the header panel: it ends at 2 + 124 = 126. FormShow
    // raises the header to 130 when it shows the block, so a taller dashboard means changing that
    // number as well.
    Coloca(pnl_DataFaturamento, pnlTopoPrincipalFaturamento, 380, 2, 850, 124);
    pnl_DataFaturamento.SetBevelOuter(BevelCut::bvNone);
    pnl_DataFaturamento.SetVisible(false);
    Coloca(lblDataFaturamentoNew, pnl_DataFaturamento, 4, 4, 120, 13);
    lblDataFaturamentoNew.SetCaption("Data Faturamento");
    Coloca(AdrockDateTimeEdit3_new, pnl_DataFaturamento, 4, 20, 110, 21);
    // The same handler is bound to the value change and to leaving the field, so it can run twice
    // for one edit and also when the date was not altered.
    AdrockDateTimeEdit3_new.OnEditValueChanged =
        Bind(this, &TF_Faturamento::AdrockDateTimeEdit3_newChange);
    AdrockDateTimeEdit3_new.OnExit = Bind(this, &TF_Faturamento::AdrockDateTimeEdit3_newChange);
    Botao(btn_abrir, pnl_DataFaturamento, "Abrir", 120, 18, 70);
    btn_abrir.SetHint("Abrir Data Faturamento");
    btn_abrir.SetShowHint(true);
    btn_abrir.OnClick = Bind(this, &TF_Faturamento::btn_abrirClick);
    Botao(btn_Fechar, pnl_DataFaturamento, "Fechar", 194, 18, 70);
    btn_Fechar.SetHint("Fechar Data Faturamento");
    btn_Fechar.SetShowHint(true);
    btn_Fechar.OnClick = Bind(this, &TF_Faturamento::btn_FecharClick);
    Botao(btnAtualizar, pnl_DataFaturamento, "Atualizar", 268, 18, 70);
    btnAtualizar.SetHint("Atualiza Controle Data Faturamento");
    btnAtualizar.SetShowHint(true);
    btnAtualizar.OnClick = Bind(this, &TF_Faturamento::btnAtualizarClick);
    Coloca(pnl_EtiquetaSituacaoFat, pnl_DataFaturamento, 344, 16, 110, 28);
    pnl_EtiquetaSituacaoFat.SetVisible(false);
    ui::Font negrito = pnl_EtiquetaSituacaoFat.Font();
    negrito.Style = fsBold;
    negrito.Size = 12;
    negrito.FontColor = clWhite;
    pnl_EtiquetaSituacaoFat.SetFont(negrito);
    Coloca(lblUsuarioAbertura, pnl_DataFaturamento, 470, 4, 80, 13);
    lblUsuarioAbertura.SetCaption("Abertura:");
    Coloca(DBTXT_UsuarioAbertura, pnl_DataFaturamento, 550, 4, 290, 13);
    DBTXT_UsuarioAbertura.SetDataSource(&DS_ControleDataFaturamento);
    DBTXT_UsuarioAbertura.SetDataField("DESC_ABERTURA");
    Coloca(lblUsuarioFechamento, pnl_DataFaturamento, 470, 24, 80, 13);
    lblUsuarioFechamento.SetCaption("Fechamento:");
    Coloca(DBTXT_UsuarioFechamento, pnl_DataFaturamento, 550, 24, 290, 13);
    DBTXT_UsuarioFechamento.SetDataSource(&DS_ControleDataFaturamento);
    DBTXT_UsuarioFechamento.SetDataField("DESC_FECHAMENTO");

    Coloca(pnlDashBoard, pnl_DataFaturamento, 4, 48, 840, 70);
    pnlDashBoard.SetBevelOuter(BevelCut::bvNone);
    // One dashboard counter: the three controls that form it, its texts, the DS_Painel field with
    // the number, and the key that a click passes to exibirNotasPainel.
    struct Contador {
        Panel* painel;
        Label* legenda;
        DBText* texto;
        const char* caption;
        const char* campo;
        const char* dica;
        const char* chave;
    };
    // The last column holds keys for exibirNotasPainel, not SITUACAO letters from the database.
    // The two differ: "D" here means the denied notes, which the inconsistent documents query
    // finds as 'G', while 'D' in that query is the typing state, keyed "DI" here. Each field name
    // must exist in the dataset behind DS_Painel.
    const Contador contadores[] = {
        {&pnl_faturados, &lbl_Faturadas, &DBTXT_Faturadas, "Faturadas", "QTD_FATURADA",
         "Clique aqui para visualizar as notas Faturadas", "F"},
        {&pnl_autorizadas, &lbl_Autorizadas, &DBTXT_Autorizadas, "Autorizadas", "QTD_AUTORIZADA",
         "Clique aqui para visualizar as notas Autorizadas", "A"},
        {&pnl_digitacao, &lbl_Digitacao, &DBTXT_Digitacao, "Digitação", "QTD_DIGITACAO",
         "Clique aqui para visualizar as notas em Digitação", "DI"},
        {&pnl_processamento, &lbl_Processamento, &DBTXT_Processamento, "Processamento",
         "QTD_PROCESSAMENTO", "Clique aqui para visualizar as notas em Processamento", "P"},
        {&pnl_contingencia, &lbl_Contingencia, &DBTXT_Contingencia, "Contingências",
         "QTD_CONTINGENCIA", "Clique aqui para visualizar as notas em Contingência", "CO"},
        {&pnl_anteriores, &lbl_Anteriores, &DBTXT_Anteriores, "Anteriores", "QTD_ANTERIORES",
         "Clique aqui para visualizar as Contingências Anteriores", "COA"},
        {&pnl_denegadas, &lbl_Denegadas, &DBTXT_Denegadas, "Denegadas", "QTD_DENEGADA",
         "Clique aqui para visualizar as notas Denegadas", "D"},
        {&pnl_canceladas, &lbl_Canceladas, &DBTXT_Canceladas, "Canceladas", "QTD_CANCELADA",
         "Clique aqui para visualizar as notas Canceladas", "C"},
    };
    // Eight panels of 100 at steps of 104 put the last one at 728, ending at 828 inside the 840 of
    // pnlDashBoard. A ninth would not fit without widening the panel.
    int esquerda = 0;
    for (const Contador& c : contadores) {
        Coloca(*c.painel, pnlDashBoard, esquerda, 0, 100, 66);
        esquerda += 104;
        c.painel->SetHint(c.dica);
        c.painel->SetShowHint(true);
        c.painel->SetControlCursor(crHandPoint);
        Coloca(*c.legenda, *c.painel, 4, 4, 92, 16);
        c.legenda->SetCaption(c.caption);
        c.legenda->SetAlignment(Alignment::taCenter);
        ui::Font f = c.legenda->Font();
        f.Style = fsBold;
        c.legenda->SetFont(f);
        Coloca(*c.texto, *c.painel, 4, 26, 92, 30);
        c.texto->SetAlignment(Alignment::taCenter);
        ui::Font g = c.texto->Font();
        g.Size = 16;
        g.Style = fsBold;
        c.texto->SetFont(g);
        c.texto->SetDataSource(&DS_Painel);
        c.texto->SetDataField(c.campo);
        // The lambda keeps its own copy of the key, because the table and the loop variable are
        // gone by the time somebody clicks.
        const std::string chave = c.chave;
        auto clique = [this, chave](Component*) { exibirNotasPainel(chave); };
        // The caption and the number lie on top of the panel, so all three get the handler and a
        // click anywhere on the counter does the same thing.
        c.painel->OnClick = clique;
        c.legenda->OnClick = clique;
        c.texto->OnClick = clique;
    }
}

// The pages are attached in the order their tabs appear. FormShow later hides the Expedição and
// Romaneio tabs unless the company uses the simplified manual expedition.
void TF_Faturamento::MontaPaginas() {
    Coloca(pgcPrincipal, *this, 0, 105, 1240, 615);
    pgcPrincipal.SetAlign(Align::alClient);
    for (auto [pagina, legenda] :
         {std::pair{&tbsExpedicao, " Expedição "}, std::pair{&tbsRomaneio, " Romaneio "},
          std::pair{&tbsFaturamento, " Faturamento "}, std::pair{&tbsMDFe, " MDFe "},
          std::pair{&tbsConsulta, "Consulta"}}) {
        pagina->SetPageControl(&pgcPrincipal);
        pagina->SetCaption(legenda);
    }
    // The handler is bound after the pages have been attached, so attaching them cannot set off
    // pgcPrincipalChange and its search.
    pgcPrincipal.OnChange = Bind(this, &TF_Faturamento::pgcPrincipalChange);

    // Expedição: the order edit; concluding and editing come with the
    // expedition screen.
    Coloca(lblPedidoExpedicao, tbsExpedicao, 8, 8, 60, 13);
    lblPedidoExpedicao.SetCaption("Pedido");
    Coloca(edtPedidoExpedicao, tbsExpedicao, 8, 24, 120, 21);
    Botao(btnConcluirExpedicao, tbsExpedicao, "&Concluir Expedição", 140, 22, 130);
    Desligado(btnConcluirExpedicao, "Conclui a expedição do pedido (F5)");
    Botao(btnEditarPedido, tbsExpedicao, "&Editar Pedido", 274, 22, 110);
    Desligado(btnEditarPedido, "Edita o pedido");

    // Romaneio: the load being assembled comes with the load assembly.
    Coloca(pgcRomaneio, tbsRomaneio, 0, 0, 1230, 580);
    pgcRomaneio.SetAlign(Align::alClient);
    tbsRomaneioDados.SetPageControl(&pgcRomaneio);
    tbsRomaneioDados.SetCaption(" Romaneio ");
    tbsRomaneioTransporte.SetPageControl(&pgcRomaneio);
    tbsRomaneioTransporte.SetCaption(" Transporte ");
    Coloca(pnlFundoRomaneio, tbsRomaneioDados, 0, 0, 1220, 520);
    pnlFundoRomaneio.SetAlign(Align::alClient);
    // The starting width of 610 is half of the 1220 given to pnlFundoRomaneio; FormResize keeps
    // that ratio while the page is active.
    Coloca(pnlPedidosExpedidos, pnlFundoRomaneio, 0, 0, 610, 480);
    pnlPedidosExpedidos.SetAlign(Align::alLeft);
    Botao(btnGravaRomaneio, pnlFundoRomaneio, "&Gravar", 620, 8);
    Desligado(btnGravaRomaneio, "Grava o romaneio");

    MontaPaginaFaturamento();
    MontaPaginaMDFe();
    MontaPaginaConsulta();
}

// The filter strip is docked at the top, the buttons at the bottom and the notes box at the right;
// the load grid fills what they leave. Hiding the notes box gives its width to the grid.
void TF_Faturamento::MontaPaginaFaturamento() {
    Coloca(pnlFiltrosFaturamento, tbsFaturamento, 0, 0, 1230, 50);
    pnlFiltrosFaturamento.SetAlign(Align::alTop);
    Coloca(ComboPeriodo, pnlFiltrosFaturamento, 8, 14, 150, 21);
    ComboPeriodo.Items().Assign(kPeriodos);
    ComboPeriodo.SetDropDownListStyle(true);
    ComboPeriodo.SetItemIndex(0);
    ComboPeriodo.OnCloseUp = Bind(this, &TF_Faturamento::ComboPeriodoCloseUp);
    Coloca(pnData, pnlFiltrosFaturamento, 164, 8, 240, 34);
    // The two date edits are hidden at first, though they hold values all the same: FormShow fills
    // them with yesterday and today.
    pnData.SetVisible(false);
    Coloca(DataInicial, pnData, 4, 6, 110, 21);
    Coloca(DataFinal, pnData, 120, 6, 110, 21);
    Caixa(cbPendentes, pnlFiltrosFaturamento, "Pendentes", 420, 14, clWindowText);
    // Ticked before the loop below binds OnChange, so setting the default does not run
    // cbStatusPropertiesChange while the form is still being built.
    cbPendentes.SetChecked(true);
    Caixa(cbAptosFaturar, pnlFiltrosFaturamento, "Aptos a Faturar", 530, 14, RGB(62, 158, 255));
    Caixa(cbFaturados, pnlFiltrosFaturamento, "Faturados", 640, 14, clNavy);
    Caixa(cbAutorizados, pnlFiltrosFaturamento, "Autorizados", 750, 14, clGreen);
    for (KitCheckBox* c : {&cbPendentes, &cbAptosFaturar, &cbFaturados, &cbAutorizados})
        c->OnChange = Bind(this, &TF_Faturamento::cbStatusPropertiesChange);
    Selecao(b_SelecionarTodos, pnlFiltrosFaturamento, "Selecionar Todos", 880, 14);
    Selecao(b_DesmarcarTodos, pnlFiltrosFaturamento, "Desmarcar Todos", 906, 14);
    Selecao(b_InverterSelecao, pnlFiltrosFaturamento, "Inverter Seleção", 932, 14);
    b_SelecionarTodos.OnClick = Bind(this, &TF_Faturamento::b_SelecionarTodosClick);
    b_DesmarcarTodos.OnClick = Bind(this, &TF_Faturamento::b_DesmarcarTodosClick);
    b_InverterSelecao.OnClick = Bind(this, &TF_Faturamento::b_InverterSelecaoClick);

    Coloca(pnlBotoesFuncoes, tbsFaturamento, 0, 530, 1230, 40);
    pnlBotoesFuncoes.SetAlign(Align::alBottom);
    Botao(b_faturar, pnlBotoesFuncoes, "&Faturar", 8, 8);
    Botao(b_fechamento, pnlBotoesFuncoes, "F&echamento", 102, 8);
    Botao(b_Pedidos, pnlBotoesFuncoes, "Pe&didos", 196, 8);
    Botao(b_eDoc, pnlBotoesFuncoes, "&eDoc", 290, 8);
    Botao(b_Agrupar, pnlBotoesFuncoes, "&Agrupar", 384, 8);
    Botao(b_Monitoramento, pnlBotoesFuncoes, "&Monitoramento", 478, 8, 110);
    Botao(b_MultiCTe, pnlBotoesFuncoes, "Multi CTe", 1130, 8);
    Desligado(b_faturar, "Gerar Notas Fiscais para os Pedidos do Romaneio");
    Desligado(b_fechamento, "Fechamento do romaneio");
    Desligado(b_Pedidos, "Pedidos do romaneio");
    Desligado(b_eDoc, "Envia as notas do romaneio ao eDoc");
    Desligado(b_Agrupar, "Agrupa os romaneios selecionados");
    Desligado(b_Monitoramento, "Envia o romaneio ao monitoramento de viagem");
    Desligado(b_MultiCTe, "Envia o romaneio ao MultiCTe");
    // Both buttons depend on the company and remain hidden until its parameters are read by
    // AplicaMonitoramento and AplicaMultiCTe.
    b_Monitoramento.SetVisible(false);
    b_MultiCTe.SetVisible(false);

    Coloca(gbObservacaoFaturamento, tbsFaturamento, 880, 50, 350, 480);
    gbObservacaoFaturamento.SetAlign(Align::alRight);
    gbObservacaoFaturamento.SetCaption("Observações p/ faturamento");
    gbObservacaoFaturamento.SetVisible(false);
    Coloca(cxGrid2, gbObservacaoFaturamento, 2, 16, 346, 460);
    cxGrid2.SetAlign(Align::alClient);
    cxGrid2DBTableView1.SetDataSource(&DS_ObservacaoFaturamento);
    cxGrid2DBTableView1.SetEditing(false);
    cxGrid2.CreateLevel(&cxGrid2DBTableView1, "cxGrid2Level1");
    for (auto [campo, legenda] : {std::pair{"NUMERO_PEDIDO", "Número Pedido"},
                                  std::pair{"OBSERVACAO_NOTA", "Observação Nota"}}) {
        GridColumn& coluna =
            cxGrid2DBTableView1.CreateColumn(std::string("cxGrid2DBTableView1") + campo);
        coluna.SetFieldName(campo);
        coluna.SetCaption(legenda);
    }

    Coloca(cxGrid1, tbsFaturamento, 0, 50, 880, 480);
    cxGrid1.SetAlign(Align::alClient);
    // The shortcut menu hangs on this grid alone among those placed here; MontaMenu fills it with
    // its entries.
    cxGrid1.SetPopupMenu(&PopupMenu1);
}

void TF_Faturamento::MontaPaginaMDFe() {
    Coloca(pnlFiltrosMDFe, tbsMDFe, 0, 0, 1230, 50);
    pnlFiltrosMDFe.SetAlign(Align::alTop);
    Coloca(comboPeriodoMDfe, pnlFiltrosMDFe, 8, 14, 150, 21);
    comboPeriodoMDfe.Items().Assign(kPeriodos);
    comboPeriodoMDfe.SetDropDownListStyle(true);
    comboPeriodoMDfe.SetItemIndex(0);
    comboPeriodoMDfe.OnCloseUp = Bind(this, &TF_Faturamento::comboPeriodoMDfeCloseUp);
    Coloca(pnDataMDFe, pnlFiltrosMDFe, 164, 8, 240, 34);
    pnDataMDFe.SetVisible(false);
    Coloca(DataIniMDFe, pnDataMDFe, 4, 6, 110, 21);
    Coloca(DataFimMDFe, pnDataMDFe, 120, 6, 110, 21);
    // Six boxes at steps of 100 run from 410 to 910, and the last ends at 1010, just before the
    // selection buttons at 1020. The width of 100 is passed because the default of 110 would make
    // neighbours overlap.
    int esquerda = 410;
    for (auto [caixa, legenda] :
         {std::pair{&cbSemMDFe, "Sem MDFe"}, std::pair{&cbMDFeAbertos, "Abertos"},
          std::pair{&cbMDFeEmitidos, "Emitidos"}, std::pair{&cbMDFeDenegados, "Denegados"},
          std::pair{&cbMDFeCancelados, "Cancelados"}, std::pair{&cbMDFeEncerrados, "Encerrados"}}) {
        Caixa(*caixa, pnlFiltrosMDFe, legenda, esquerda, 14, clWindowText, 100);
        caixa->OnChange = Bind(this, &TF_Faturamento::cbStatusPropertiesChange);
        esquerda += 100;
    }
    cbSemMDFe.SetChecked(true);
    cbMDFeAbertos.SetChecked(true);
    Selecao(SpeedButton11, pnlFiltrosMDFe, "Selecionar Todos", 1020, 14);
    Selecao(SpeedButton10, pnlFiltrosMDFe, "Desmarcar Todos", 1046, 14);
    Selecao(SpeedButton9, pnlFiltrosMDFe, "Inverter Seleção", 1072, 14);
    SpeedButton11.OnClick = [this](Component*) { marcarRomaneiosMDFe(1); };
    SpeedButton10.OnClick = [this](Component*) { marcarRomaneiosMDFe(0); };
    SpeedButton9.OnClick = [this](Component*) { inverterSelecaoRomaneiosMDFe(); };

    // The buttons on a strip of their own below the grid, as on the
    // Faturamento page.
    Coloca(pnlBotoesMDFe, tbsMDFe, 0, 530, 1230, 40);
    pnlBotoesMDFe.SetAlign(Align::alBottom);
    Botao(b_eDocMDFe, pnlBotoesMDFe, "e&Doc", 8, 8);
    Botao(b_GerarMDFe, pnlBotoesMDFe, "&Gerar MDFe", 102, 8, 100);
    Coloca(grdMDFe, tbsMDFe, 0, 50, 1230, 480);
    grdMDFe.SetAlign(Align::alClient);
    Desligado(b_eDocMDFe, "Envia os manifestos selecionados ao eDoc");
    Desligado(b_GerarMDFe, "Gera o MDFe dos romaneios selecionados");
}

// No status box is ticked here, so all three start in the unticked state that Caixa gives them. A
// change in any of them goes to the same handler as the boxes of the other two pages.
void TF_Faturamento::MontaPaginaConsulta() {
    Coloca(pnlFiltrosConsulta, tbsConsulta, 0, 0, 1230, 50);
    pnlFiltrosConsulta.SetAlign(Align::alTop);
    Coloca(dtInicialConsulta, pnlFiltrosConsulta, 8, 14, 110, 21);
    Coloca(dtFinalConsulta, pnlFiltrosConsulta, 124, 14, 110, 21);
    Caixa(cbAutorizadasConsulta, pnlFiltrosConsulta, "Autorizadas", 250, 14, clGreen);
    Caixa(cbCanceladasConsulta, pnlFiltrosConsulta, "Canceladas", 360, 14, RGB(255, 146, 36));
    Caixa(cbDenegadasConsulta, pnlFiltrosConsulta, "Denegadas", 470, 14, clGray);
    for (KitCheckBox* c : {&cbAutorizadasConsulta, &cbCanceladasConsulta, &cbDenegadasConsulta})
        c->OnChange = Bind(this, &TF_Faturamento::cbStatusPropertiesChange);
    Selecao(btnSelecionarTodosConsulta, pnlFiltrosConsulta, "Selecionar Todos", 600, 14);
    Selecao(btnDesmarcarTodosConsulta, pnlFiltrosConsulta, "Desmarcar Todos", 626, 14);
    Selecao(btnInverterSelecaoConsulta, pnlFiltrosConsulta, "Inverter Seleção", 652, 14);
    btnSelecionarTodosConsulta.OnClick =
        Bind(this, &TF_Faturamento::btnSelecionarTodosConsultaClick);
    btnDesmarcarTodosConsulta.OnClick = Bind(this, &TF_Faturamento::btnDesmarcarTodosConsultaClick);
    btnInverterSelecaoConsulta.OnClick =
        Bind(this, &TF_Faturamento::btnInverterSelecaoConsultaClick);
    Botao(btnXMLConsulta, pnlFiltrosConsulta, "XML", 700, 12, 70);
    Botao(cxButton7, pnlFiltrosConsulta, "Danfe", 774, 12, 70);
    Desligado(btnXMLConsulta, "Exporta o XML das notas selecionadas");
    Desligado(cxButton7, "Exporta o DANFE das notas selecionadas");

    Coloca(cxGridConsulta, tbsConsulta, 0, 50, 1230, 520);
    cxGridConsulta.SetAlign(Align::alClient);
}

void TF_Faturamento::MontaMenu() {
    ExecutaConsulta1.SetCaption("Executa Consulta");
    ExecutaConsulta1.SetShortCut(ui::ShortCut(VK_F9, 0));
    ExecutaConsulta1.OnClick = [this](Component*) { B_Localiza.Click(); };
    PopupMenu3.Items().Add(&ExecutaConsulta1);
    // One entry of the load grid's menu, with the letter that is combined with Ctrl as its
    // shortcut.
    struct Entrada {
        MenuItem* item;
        const char* legenda;
        Word tecla;
    };
    for (const Entrada& e :
         {Entrada{&Faturar1, "&Faturar", 'F'}, Entrada{&Pedido1, "&Pedidos", 'P'},
          Entrada{&eDoc1, "e&Doc", 'D'}, Entrada{&Fechamento1, "F&echamento", 'E'},
          Entrada{&Frete1, "Fre&te", 'T'}}) {
        e.item->SetCaption(e.legenda);
        e.item->SetShortCut(ui::ShortCut(e.tecla, ssCtrl));
        PopupMenu1.Items().Add(e.item);
    }
    // Each entry clicks the matching button instead of calling the action, so the action is bound
    // in one place, the button's OnClick.
    Faturar1.OnClick = [this](Component*) { b_faturar.Click(); };
    Pedido1.OnClick = [this](Component*) { b_Pedidos.Click(); };
    eDoc1.OnClick = [this](Component*) { b_eDoc.Click(); };
    Fechamento1.OnClick = [this](Component*) { b_fechamento.Click(); };
    Frete1.OnClick = [this](Component*) { b_frete.Click(); };
    // Hidden along with b_frete, the button it clicks, which the constructor hides too.
    Frete1.SetVisible(false);
    // The actions behind these entries come with the billing run.
    for (MenuItem* m : {&Faturar1, &Pedido1, &eDoc1, &Fechamento1, &Frete1})
        m->SetEnabled(false);
}

// ---- creation and opening ---------------------------------------------------

void TF_Faturamento::FormCreate(Component* Sender) {
    TF_Single_Form::FormCreate(Sender);
    Timer1.SetEnabled(false);
    // Opened here so that FormShow and the company combo can position it with Locate.
    Q_Empresa.Open();
    // Both helper forms are kept in global pointers and live as long as the console; FormDestroy
    // releases them.
    F_Nota_Faturada = App().CreateForm<TF_Nota_Faturada>();
    F_Faturamento_Impressao_Parametros = App().CreateForm<TF_Faturamento_Impressao_Parametros>();
    SetexibindoNotasPaineis(0);
    // Centres the window by halving the space left over: a width of 1240 on a screen of 1920 gives
    // a left edge of 340.
    SetLeft((Screen().Width() - Width()) / 2);
    SetTop((Screen().Height() - Height()) / 2);
}

// Turns an empty combo into a usable company: both null and 0 fall back to EmpresaAtual, so a
// search is not run for company 0 just because nothing was picked.
double TF_Faturamento::EmpresaEscolhida() {
    const rtl::Variant valor = combo_empresas.EditValue();
    const double escolhida = valor.IsNull() ? 0 : valor.AsFloat();
    return escolhida == 0 ? EmpresaAtual().AsFloat() : escolhida;
}

void TF_Faturamento::ReabreParametros(const rtl::Variant& codigoEmpresa) {
    // The parameter is set while the query is closed, and Open then reads the row of the new
    // company. Everything that reads Q_Parametros afterwards sees that company, so callers do this
    // before applying flags or buttons.
    Q_Parametros.Close();
    Q_Parametros.ParamByName("CODIGO_EMPRESA").SetValue(codigoEmpresa);
    Q_Parametros.Open();
}

rtl::TDateTime TF_Faturamento::LeDataFaturamento(const rtl::Variant& codigoEmpresa) {
    db::Params params;
    params.CreateParam("codigo_empresa").SetValue(codigoEmpresa);
    auto linha = framework::FirstRow(
        " SELECT /*PRG# 4405*/ velta_ven.pkg_nota_saida.data_faturamento(:codigo_empresa) "
        "data_faturamento FROM dual",
        params);
    // Without a row the result is 0, the zero of the date type, and not today's date; callers put
    // it in the date edit as it is.
    return linha ? linha->Field("data_faturamento").AsDateTime() : 0;
}

// Reads the current Q_Parametros row, so it has to follow ReabreParametros. Both callers run it
// again on a company change, and it switches off as well as on.
void TF_Faturamento::AplicaMultiCTe() {
    const bool multiCTe = Q_Parametros.FieldByName("ATIVAR_INTEGRACAO_MULTI_CTE").AsInteger() == 1;
    b_MultiCTe.SetVisible(multiCTe);
    b_MultiCTe.SetEnabled(multiCTe);
    // Aligns the button to the right edge of the strip: with a width of 1230 and a button of 90 it
    // starts at 1140. The position is worked out only here, not on resize.
    b_MultiCTe.SetLeft(pnlBotoesFuncoes.Width() - b_MultiCTe.Width());
    // The lookup can come back empty, in which case there is no column to switch.
    if (GridColumn* coluna = cxGrid1DBTableView1.ColumnByFieldName("SITUACAO_MULTI_CTE"))
        coluna->SetVisible(multiCTe);
}

void TF_Faturamento::AplicaMonitoramento() {
    // Two conditions must hold: the monitoring parameter is 1 and the layout is one of the five
    // letters. With the parameter at 1 and an empty layout, the button and the column stay hidden.
    // The comparison is case sensitive.
    const std::string layout = Q_Parametros.FieldByName("LAYOUT_INTEGRACAO").AsString();
    const bool monitoramento =
        Q_Parametros.FieldByName("UTILIZA_MONITORAMENTO_VIAGEM").AsInteger() == 1 &&
        (layout == "P" || layout == "T" || layout == "R" || layout == "X" || layout == "A");
    b_Monitoramento.SetVisible(monitoramento);
    b_Monitoramento.SetEnabled(monitoramento);
    if (GridColumn* coluna = cxGrid1DBTableView1.ColumnByFieldName("MONITORAMENTO"))
        coluna->SetVisible(monitoramento);
}

void TF_Faturamento::FormShow(Component* Sender) {
    // The object lives until the method returns, so it covers the whole opening sequence,
    // including a search started from it.
    OcupacaoConsole ocupado(*this);
    TF_Single_Form::FormShow(Sender);
    forma_faturamento = rtl::VarToStr(ValorConfiguracao("forma_faturamento"));
    // The server's clock decides the day, not the workstation's. DateOf removes the time, so a
    // Tuesday at 14:30 gives a period from Monday to Tuesday.
    const rtl::TDateTime hoje = rtl::DateOf(DataHoraServidor());
    DataInicial.SetDate(hoje - 1);
    DataFinal.SetDate(hoje);
    // Combo and query cursor are set to the same company one after the other. The Locate must come
    // before ReabreParametros, which takes its company code from the current Q_Empresa row.
    combo_empresas.SetEditValue(EmpresaAtual());
    Q_Empresa.Locate("CODIGO_EMPRESA", EmpresaAtual());
    ReabreParametros(Q_Empresa.FieldByName("CODIGO_EMPRESA").Value());
    // This flag decides the tabs, the first page and whether the timer may run;
    // AtivaPaginaDaEmpresa reads it again after a company change.
    ProcessoSimplificadoExpedicaoManual =
        Q_Parametros.FieldByName("EXPEDICAO_MANUAL_SIMPLIFICADA").AsInteger() == 1;
    tbsExpedicao.SetTabVisible(ProcessoSimplificadoExpedicaoManual);
    tbsRomaneio.SetTabVisible(ProcessoSimplificadoExpedicaoManual);
    if (ProcessoSimplificadoExpedicaoManual) {
        Timer1.SetEnabled(false);
        pgcPrincipal.SetActivePage(&tbsExpedicao);
        if (edtPedidoExpedicao.CanFocus())
            edtPedidoExpedicao.SetFocus();
    } else {
        pgcPrincipal.SetActivePage(&tbsFaturamento);
        if (ComboPeriodo.CanFocus())
            ComboPeriodo.SetFocus();
        // Either a search runs at once or, with the parameter at 1, the timer is started instead.
        // AtivaPaginaDaEmpresa differs here: it can do both.
        if (Q_Parametros.FieldByName("PESQUISA_AUTOMATICA_ROMANEIO").AsInteger() != 1)
            b_executaClick(this);
        else
            Timer1.SetEnabled(true);
    }
    pgcRomaneio.SetActivePageIndex(0);
    empresa = EmpresaEscolhida();
    // The branch text is written by Q_EmpresaAfterScroll, so this line depends on the company
    // query having been positioned above.
    b_ordem_entrega.SetVisible(rtl::UpperCase(vRamoAtividade) == "AGRI");
    // Reduces the parameter to 1 or 0, since the lines below compare with exactly those two
    // values; any other value counts as 0. With 1 the larger date block is shown and the header
    // grows to hold it.
    SetparametroControleDataFaturamento(
        Q_Parametros.FieldByName("ATIVAR_CONTROLE_DT_FATURAMENTO").AsInteger() == 1 ? 1 : 0);
    pnl_DataFaturamento.SetVisible(parametroControleDataFaturamento() == 1);
    pnl_dataFaturamentoOriginal.SetVisible(parametroControleDataFaturamento() == 0);
    pnlTopoPrincipalFaturamento.SetHeight(parametroControleDataFaturamento() != 0 ? 130 : 68);
    const rtl::TDateTime dataFaturamento =
        LeDataFaturamento(Q_Empresa.FieldByName("CODIGO_EMPRESA").Value());
    // The date goes into the edit of the block that is visible. Only the controlled mode has a
    // dashboard and a situation label to refresh.
    if (parametroControleDataFaturamento() == 1) {
        AdrockDateTimeEdit3_new.SetDate(dataFaturamento);
        atualizarPainel();
        atualizarSituacaoDataFaturamento();
    } else {
        AdrockDateTimeEdit3.SetDate(dataFaturamento);
    }
    AplicaMultiCTe();
    // Runs after the visibility of b_ordem_entrega has been decided above, so the toolbar is
    // arranged for the buttons in use.
    OrdenaBotoesBarra(ToolBar1);
    // AplicaMonitoramento reads fields of Q_Parametros, so the query has to be open at this point
    // whatever ran before.
    if (!Q_Parametros.Active())
        Q_Parametros.Open();
    AplicaMonitoramento();
}

void TF_Faturamento::FormDestroy(Component* Sender) {
    // The timer is stopped first so that no tick can start a search while the form is being taken
    // down.
    Timer1.SetEnabled(false);
    TF_Single_Form::FormDestroy(Sender);
    // std::exchange clears the global before the form is released, so nobody can pick up a pointer
    // to a freed form through it.
    Free(std::exchange(F_Nota_Faturada, nullptr));
    Free(std::exchange(F_Faturamento_Impressao_Parametros, nullptr));
}

void TF_Faturamento::FormResize(Component* Sender) {
    (void)Sender;
    // Only the Romaneio page has the split layout, so other pages skip the work. The division is
    // between integers and rounds an odd width down.
    if (pgcPrincipal.ActivePage() == &tbsRomaneio)
        pnlPedidosExpedidos.SetWidth(pnlFundoRomaneio.Width() / 2);
}

void TF_Faturamento::Q_EmpresaAfterScroll(db::Dataset& DataSet) {
    // A company code of 0, as an empty field may give, falls back to EmpresaAtual. The result is
    // kept in vRamoAtividade, which FormShow and Timer1Timer compare in upper case.
    const double codigo = DataSet.FieldByName("CODIGO_EMPRESA").AsFloat();
    vRamoAtividade = RamoAtividadeEmpresa(codigo == 0 ? EmpresaAtual().AsFloat() : codigo);
}

// ---- company, pages and timer ---------------------------------------------

void TF_Faturamento::AtivaPaginaDaEmpresa(bool pesquisar) {
    // The simplified manual mode ends here: the timer is stopped and no search runs, even when the
    // caller asked for one.
    if (ProcessoSimplificadoExpedicaoManual) {
        Timer1.SetEnabled(false);
        pgcPrincipal.SetActivePage(&tbsExpedicao);
        if (edtPedidoExpedicao.CanFocus())
            edtPedidoExpedicao.SetFocus();
        return;
    }
    pgcPrincipal.SetActivePage(&tbsFaturamento);
    if (ComboPeriodo.CanFocus())
        ComboPeriodo.SetFocus();
    // Searching now and searching by timer are independent, so after a company change the list is
    // filled at once and can still be refreshed later.
    if (pesquisar)
        b_executaClick(this);
    if (Q_Parametros.FieldByName("PESQUISA_AUTOMATICA_ROMANEIO").AsInteger() == 1)
        Timer1.SetEnabled(true);
}

void TF_Faturamento::combo_empresasCloseUp(Component* Sender) {
    (void)Sender;
    OcupacaoConsole ocupado(*this);
    const rtl::Variant escolhida = combo_empresas.EditValue();
    // With nothing chosen the cursor stays where it was, and EmpresaEscolhida supplies the current
    // company below.
    if (!escolhida.IsNull())
        Q_Empresa.Locate("CODIGO_EMPRESA", escolhida);
    empresa = EmpresaEscolhida();
    const rtl::TDateTime dataFaturamento =
        LeDataFaturamento(Q_Empresa.FieldByName("CODIGO_EMPRESA").Value());
    if (parametroControleDataFaturamento() == 1)
        AdrockDateTimeEdit3_new.SetDate(dataFaturamento);
    else
        AdrockDateTimeEdit3.SetDate(dataFaturamento);
    // The order matters from here on: the new company's parameters are read first, then the
    // expedition flag is taken from them, and only then are the buttons and the page set, since
    // these steps use both.
    ReabreParametros(empresa);
    ProcessoSimplificadoExpedicaoManual =
        Q_Parametros.FieldByName("EXPEDICAO_MANUAL_SIMPLIFICADA").AsInteger() == 1;
    AplicaMultiCTe();
    AtivaPaginaDaEmpresa(true);
    AplicaMonitoramento();
}

void TF_Faturamento::pgcPrincipalChange(Component* Sender) {
    (void)Sender;
    // Entering one of the three list pages repeats its search, so the user sees fresh rows instead
    // of those from the last visit. The Romaneio page has its own entry routine.
    TabSheet* pagina = pgcPrincipal.ActivePage();
    if (pagina == &tbsFaturamento || pagina == &tbsMDFe || pagina == &tbsConsulta)
        b_executaClick(this);
    else if (pagina == &tbsRomaneio)
        entrarPaginaRomaneio();
}

void TF_Faturamento::Timer1Timer(Component* Sender) {
    (void)Sender;
    // A tick that arrives while the console is busy or hidden is dropped, not queued; the next
    // chance comes a minute later.
    if (ocupado_ > 0 || !Visible())
        return;
    OcupacaoConsole ocupado(*this);
    // The company of the loads on screen takes priority, so the refresh stays with the list the
    // user is looking at even if the combo shows another choice. Without loads the combo decides.
    if (Q_Romaneio.Active() && !Q_Romaneio.IsEmpty())
        empresa = Q_Romaneio.FieldByName("CODIGO_EMPRESA").AsFloat();
    else
        empresa = EmpresaEscolhida();
    const std::string ramo = rtl::UpperCase(vRamoAtividade);
    // The automatic search is limited to two branch values and to a dashboard flag of 0; while
    // notes from the dashboard are on display, it would replace them.
    if ((ramo == "FRIG" || ramo == "SOAP") && exibindoNotasPaineis() == 0) {
        // Stays at 1 only while a search started by the timer is running.
        vTimerAtivo = 1;
        // The destructor puts the flag back to 0 on every way out of the block, also when
        // b_executaClick throws; a plain assignment after the call would be skipped then.
        struct Zera {
            int& v;
            ~Zera() { v = 0; }
        } zera{vTimerAtivo};
        b_executaClick(this);
    }
    // The billing date is read again on each tick that passes the first check, whether or not the
    // branch allows a search.
    AdrockDateTimeEdit3.SetDate(LeDataFaturamento(Q_Empresa.FieldByName("CODIGO_EMPRESA").Value()));
}

VELTA_REGISTER_FORM(TF_Faturamento)
