// The web-API console's form: its pages, panels and commands, create and
// show, the progress log, the operation buttons and its registration with
// the document-manager factory and the slip engine.

#include "edoc/web/U_eDoc.h"
#include "edoc/common/ConferenciaConsoles.h"
#include "edoc/common/ConferenciaNFSe.h"
#include "edoc/common/LogConsole.h"
#include "edoc/common/MarcasLista.h"
#include "edoc/common/TX2CTe.h"
#include "edoc/common/TX2MDFe.h"
#include "edoc/common/TX2NFe.h"

#include <algorithm>

#include "edoc/factory/ManagerEdoc.h"
#include "edoc/kit/freight/U_eDoc_Nativo_Abastecimento.h"
#include "edoc/kit/freight/U_eDoc_Nativo_Canhotos.h"
#include "edoc/kit/freight/U_eDoc_Nativo_CartaFrete.h"
#include "framework/global/Lookups.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

// Points to the console during its modal run: exibirConsole sets it just before ShowModal and
// clears it when that returns. Code that reads it has to expect nullptr.
TF_eDoc* F_eDoc = nullptr;

namespace {

// Leaves the position to the caller, which sets the bounds in a call of its own.
void Legenda(Label& l, WinControl& pai, const std::string& texto) {
    l.SetParent(&pai);
    l.SetCaption(texto);
}

// Top 22 and height 25 are fixed so that the buttons of a panel form one row. The default width of
// 75 goes with lefts 78 apart (10, 88, 166, 244, 322), which leaves gaps of 3; a wider button
// needs the following lefts moved as well.
void Botao(Button& b, WinControl& pai, const std::string& legenda, int esquerda, int largura = 75) {
    b.SetParent(&pai);
    b.SetCaption(legenda);
    b.SetBounds(esquerda, 22, largura, 25);
}

// Starts at 120, clear of the captions, which take 10 to 110. The text follows the current record
// of its source, so it needs no refresh code of its own.
void Campo(DBText& t, WinControl& pai, db::DataSource& fonte, const std::string& campo, int topo) {
    t.SetParent(&pai);
    t.SetDataSource(&fonte);
    t.SetDataField(campo);
    t.SetBounds(120, topo, 420, 17);
}

// Both invoice grids pass the name of their view as prefixo.
void Coluna(GridDBTableView& view, const std::string& prefixo, const char* campo,
            const char* legenda, int largura) {
    ColunaGradeMarcada(view, prefixo, campo, legenda, largura);
}

// The invoice grids of the load and purchase-order pages: the tick column
// is the only editable cell.
void GradeNotas(KitGrid& grade, GridDBTableView& view, db::DataSource& fonte, TabSheet& pagina,
                const std::string& prefixo) {
    // The grid is set up and bound to its source before the columns are added. The nine fields
    // below have to exist in both sources; REENTREGA belongs to the load grid alone, and MontaTela
    // adds it after this call.
    MontaGradeMarcada(grade, view, fonte, pagina, prefixo);
    Coluna(view, prefixo, "ID_NOTA_FISCAL", "ID", 60);
    Coluna(view, prefixo, "NUMERO_DOCUMENTO", "Documento", 70);
    Coluna(view, prefixo, "SERIE", "Série", 40);
    Coluna(view, prefixo, "ESPECIE", "Espécie", 50);
    Coluna(view, prefixo, "SITUACAO_NOTA", "Situação", 120);
    Coluna(view, prefixo, "MODO", "Modo", 90);
    Coluna(view, prefixo, "NOME_DEST", "Destinatário", 220);
    Coluna(view, prefixo, "DATA_EMISSAO", "Emissão", 80);
    Coluna(view, prefixo, "VALOR_TOTAL", "Valor", 90);
}

// The operations of the page shown whose work this installation does not
// carry yet: a person never reaches them from here.
// The buttons enabled again however an operation ends.
struct Reabilita {
    // Needs a named local variable: an unnamed temporary would be destroyed at the end of its own
    // statement and enable the buttons before the operation starts.
    TF_eDoc& f;
    // Runs on normal return, on early return and while an exception unwinds. Destructors are
    // noexcept by default, so an exception escaping from habilitarBotoes here would end the
    // program.
    ~Reabilita() { f.habilitarBotoes(true, false); }
};

}  // namespace

// Answers a click on a page that has no such operation. The argument goes between quotes into the
// sentence, so callers pass the button's caption, such as "Envia". It only informs; the caller
// returns by itself.
void AvisoIndisponivel(const std::string& operacao) {
    MessageDlg("A operação \"" + operacao +
                   "\" do Gerenciador e-Doc (Manager eDoc) não está disponível nesta instalação.",
               MsgDlgType::mtWarning, mbOK);
}

// The server client is created in the initialiser list, so it exists before the first Monta call
// and for the whole life of the form. The Monta calls build the console in a fixed order, queries
// ahead of screens; MontaTela comes before the screens of the other document kinds and puts their
// tab sheets on PageControl1.
TF_eDoc::TF_eDoc(Component* AOwner)
    : TF_Single_Form5(AOwner, "F_eDoc"), IdHTTP1(std::make_unique<TManagerEdoc>()) {
    SetCaption("Gerenciador e-Doc");
    SetWidth(1280);
    SetPosition(Position::poScreenCenter);
    MontaConsultas();
    MontaConsultasCTe();
    MontaConsultasMDFe();
    MontaConsultasNFSe();
    MontaTela();
    MontaTelaCTe();
    MontaTelaMDFe();
    MontaTelaNFSe();
    MontaRelatorios();
    MontaDocumentoRecebido();
    MontaPreferencias();
    MontaNotaFormulario();
    MontaAverbacao();

    TimerAtualizaStatus.SetInterval(180000);
    // The status timer is enabled from construction on, whether or not the form is shown.
    // TimerStandBy gets its interval and handler below but stays off until other code enables it.
    TimerAtualizaStatus.SetEnabled(true);
    TimerAtualizaStatus.OnTimer = Bind(this, &TF_eDoc::TimerAtualizaStatusTimer);
    TimerStandBy.SetEnabled(false);
    TimerStandBy.SetInterval(60000);
    TimerStandBy.OnTimer = Bind(this, &TF_eDoc::TimerStandByTimer);
}

TF_eDoc::~TF_eDoc() {
    // The test keeps the destruction of one console from clearing a pointer that belongs to
    // another.
    if (F_eDoc == this)
        F_eDoc = nullptr;
}

// Builds what the pages share, namely the alerts, manager panel, operation buttons, selection
// buttons and page control, and then the NF-e card with the two invoice grids. Visibility set here
// is just a starting state: FormShow and exibirConsole decide again according to the page shown.
void TF_eDoc::MontaTela() {
    SetHeight(605);
    pnlVerificaCertificado.SetParent(this);
    pnlVerificaCertificado.SetAlign(Align::alTop);
    pnlVerificaCertificado.SetHeight(30);
    lblInfoCertificado.SetParent(&pnlVerificaCertificado);
    lblInfoCertificado.SetAlign(Align::alClient);
    lblInfoCertificado.SetAlignment(Alignment::taCenter);
    lblInfoCertificado.Font().FontColor = clRed;
    lblInfoCertificado.Font().Size = 15;
    lblInfoCertificado.Font().Style = fsBold;
    pnlAlerta.SetParent(this);
    pnlAlerta.SetAlign(Align::alTop);
    pnlAlerta.SetHeight(26);
    // Starts hidden; FormShow hides and disables it again at each show, so what makes it appear
    // has to run after that.
    pnlAlerta.SetVisible(false);
    lblTextoDocumentosPendentes.SetParent(&pnlAlerta);
    lblTextoDocumentosPendentes.SetAlign(Align::alClient);
    lblTextoDocumentosPendentes.Font().FontColor = clWhite;
    lblTextoDocumentosPendentes.Font().Style = fsBold;
    pnlAlerta.SetColor(clRed);
    btnContingencia.SetParent(&pnlAlerta);
    btnContingencia.SetAlign(Align::alRight);
    btnContingencia.SetCaption("EPEC");
    btnContingencia.SetHint("Visualizar e Transmitir Documentos EPEC não Autorizados");
    btnContingencia.SetShowHint(true);
    btnContingencia.OnClick = Bind(this, &TF_eDoc::btnContingenciaClick);

    // The manager panel: the failure panel, or the log and the manager group.
    pnlGerenciador.SetParent(this);
    pnlGerenciador.SetAlign(Align::alBottom);
    pnlGerenciador.SetHeight(230);
    pnlStatusComunicacaoManager.SetParent(&pnlGerenciador);
    pnlStatusComunicacaoManager.SetAlign(Align::alClient);
    // This panel and GroupBoxProgresso both fill the client area of pnlGerenciador, so code that
    // shows one has to hide the other.
    pnlStatusComunicacaoManager.SetVisible(false);
    MemoMensagemFalhaComunicacao.SetParent(&pnlStatusComunicacaoManager);
    MemoMensagemFalhaComunicacao.SetAlign(Align::alClient);
    MemoMensagemFalhaComunicacao.SetReadOnly(true);
    GroupBoxProgresso.SetParent(&pnlGerenciador);
    GroupBoxProgresso.SetAlign(Align::alClient);
    GroupBoxProgresso.SetCaption("Progresso");
    RichProgresso.SetParent(&GroupBoxProgresso);
    RichProgresso.SetAlign(Align::alClient);
    RichProgresso.SetReadOnly(true);
    GroupBoxEdoc.SetParent(&pnlGerenciador);
    GroupBoxEdoc.SetAlign(Align::alRight);
    GroupBoxEdoc.SetWidth(330);
    GroupBoxEdoc.SetCaption("Gerenciador e-Doc");
    Legenda(lblAmbienteLegenda, GroupBoxEdoc, "Ambiente");
    lblAmbienteLegenda.SetBounds(10, 20, 100, 17);
    lblAmbiente.SetParent(&GroupBoxEdoc);
    lblAmbiente.SetBounds(115, 20, 200, 17);
    lblAmbiente.Font().Style = fsBold;
    Legenda(lblModo, GroupBoxEdoc, "Modo");
    lblModo.SetBounds(10, 44, 100, 17);
    comboModo.SetParent(&GroupBoxEdoc);
    comboModo.SetBounds(115, 40, 130, 21);
    comboModo.SetStyle(ComboBoxStyle::csDropDownList);
    comboModo.Items().Assign({"Normal", "FS-DA", "SCAN", "EPEC"});
    // Four zeros, one for each mode in the list above. A mode added to the list needs an entry
    // here too, at the same index.
    comboModoObjetos.assign(4, 0);
    comboModo.OnChange = Bind(this, &TF_eDoc::comboModoChange);
    comboModo.OnCloseUp = Bind(this, &TF_eDoc::comboModoCloseUp);
    btnAtualizaStatus.SetParent(&GroupBoxEdoc);
    btnAtualizaStatus.SetCaption("Atualiza");
    btnAtualizaStatus.SetBounds(250, 38, 70, 25);
    btnAtualizaStatus.OnClick = Bind(this, &TF_eDoc::btnAtualizaStatusClick);
    Legenda(Label21, GroupBoxEdoc, "Situação SEFAZ");
    Label21.SetBounds(10, 70, 100, 17);
    lblSefaz.SetParent(&GroupBoxEdoc);
    lblSefaz.SetBounds(115, 70, 200, 17);
    Legenda(Label22, GroupBoxEdoc, "Situação SCAN");
    Label22.SetBounds(10, 92, 100, 17);
    lblScan.SetParent(&GroupBoxEdoc);
    lblScan.SetBounds(115, 92, 200, 17);
    GroupBoxMotivoContingencia.SetParent(&GroupBoxEdoc);
    GroupBoxMotivoContingencia.SetCaption("Motivo Contingência");
    GroupBoxMotivoContingencia.SetBounds(10, 114, 310, 48);
    GroupBoxMotivoContingencia.SetVisible(false);
    ComboBoxMotivoContingencia.SetParent(&GroupBoxMotivoContingencia);
    ComboBoxMotivoContingencia.SetBounds(8, 18, 294, 21);
    chkUtilizarGerenciador.SetParent(&GroupBoxEdoc);
    chkUtilizarGerenciador.SetCaption("Utilizar Gerenciador eDoc");
    chkUtilizarGerenciador.SetBounds(10, 168, 180, 17);
    cmbImpressoras.SetParent(&GroupBoxEdoc);
    cmbImpressoras.SetBounds(10, 190, 310, 21);
    cmbImpressoras.SetStyle(ComboBoxStyle::csDropDownList);
    // The list begins with the default entry alone, selected below, so the combo is never without
    // a choice at the start.
    cmbImpressoras.Items().Assign({"Impressora Padrão eDoc"});
    cmbImpressoras.SetItemIndex(0);

    // The operation buttons.
    Panel1.SetParent(this);
    Panel1.SetAlign(Align::alBottom);
    Panel1.SetHeight(56);
    Legenda(lblOperacoes, Panel1, "Operações");
    lblOperacoes.SetBounds(10, 4, 100, 15);
    Botao(btnEnvia, Panel1, "Envia", 10);
    btnEnvia.OnClick = Bind(this, &TF_eDoc::btnEnviaClick);
    Botao(btnResolve, Panel1, "Resolve", 88);
    btnResolve.OnClick = Bind(this, &TF_eDoc::btnResolveClick);
    Botao(btnCancela, Panel1, "Cancela", 166);
    btnCancela.OnClick = Bind(this, &TF_eDoc::btnCancelaClick);
    Botao(btnInutiliza, Panel1, "Inutiliza", 244);
    btnInutiliza.OnClick = Bind(this, &TF_eDoc::btnInutilizaClick);
    Botao(btnEncerra, Panel1, "Encerra", 322);
    // Hidden until exibirConsole finds the MDF-e page, the one kind of document that shows this
    // button.
    btnEncerra.SetVisible(false);
    btnEncerra.OnClick = Bind(this, &TF_eDoc::btnEncerraClick);
    Legenda(LblDanfeDacte, Panel1, "DANFE");
    LblDanfeDacte.SetBounds(410, 4, 60, 15);
    Botao(btnImprime, Panel1, "Imprime", 410);
    btnImprime.OnClick = Bind(this, &TF_eDoc::btnImprimeClick);
    Botao(btnPreview, Panel1, "Preview", 488);
    btnPreview.OnClick = Bind(this, &TF_eDoc::btnPreviewClick);
    Legenda(lblExtras, Panel1, "Extras");
    lblExtras.SetBounds(576, 4, 60, 15);
    // The extras' captions are longer: their buttons are wider.
    Botao(btnReenvia, Panel1, "Reenvia Email", 576, 94);
    btnReenvia.OnClick = Bind(this, &TF_eDoc::btnReenviaClick);
    // Each left is the previous left plus width plus 3: 576 + 94 + 3 = 673, then 770, 859, 948,
    // 1045 and 1142. The last button ends at 1262, inside the form's width of 1280, so widening
    // one of them soon runs out of room.
    Botao(btnExporta, Panel1, "Exporta XML", 673, 94);
    btnExporta.OnClick = Bind(this, &TF_eDoc::btnExportaClick);
    Botao(btnDocumentos, Panel1, "Documentos", 770, 86);
    btnDocumentos.OnClick = Bind(this, &TF_eDoc::btnDocumentosClick);
    Botao(BtnCertificados, Panel1, "Certificados", 859, 86);
    BtnCertificados.OnClick = Bind(this, &TF_eDoc::BtnCertificadosClick);
    Botao(btnComprovante, Panel1, "Comprovantes", 948, 94);
    Botao(BtnMonitoramento, Panel1, "Monitoramento", 1045, 94);
    BtnMonitoramento.OnClick = Bind(this, &TF_eDoc::BtnMonitoramentoClick);
    Botao(btnTermoCompromisso, Panel1, "Termo Compromisso", 1142, 120);

    // The print-only panel.
    Pnl_Impressao.SetParent(this);
    Pnl_Impressao.SetAlign(Align::alBottom);
    Pnl_Impressao.SetHeight(56);
    // A second row of buttons, hidden at the start and separate from Panel1.
    Pnl_Impressao.SetVisible(false);
    Botao(btnImprimeNota, Pnl_Impressao, "Imprime", 10);
    Botao(BtnCancelaIntegral, Pnl_Impressao, "Integral", 88);
    Botao(BtnCancelaFormulario, Pnl_Impressao, "Formulário", 166);
    Botao(btnComprovantePy, Pnl_Impressao, "Comprovante", 244);
    Botao(btnDocumentosPy, Pnl_Impressao, "Documentos", 322);
    // Shares its handler with btnDocumentos, so a change there affects both buttons.
    btnDocumentosPy.OnClick = Bind(this, &TF_eDoc::btnDocumentosClick);
    Legenda(lblDataCertificado, Pnl_Impressao, "Data Certificado");
    lblDataCertificado.SetBounds(420, 26, 100, 17);
    lblInfoDataCertificado.SetParent(&Pnl_Impressao);
    lblInfoDataCertificado.SetBounds(525, 26, 200, 17);
    lblInfoDataCertificado.Font().FontColor = clNavy;
    lblInfoDataCertificado.Font().Style = fsBold;

    // The selection panel.
    Panel4.SetParent(this);
    Panel4.SetAlign(Align::alBottom);
    Panel4.SetHeight(30);
    b_SelecionarTodos.SetParent(&Panel4);
    b_SelecionarTodos.SetBounds(4, 3, 25, 25);
    b_SelecionarTodos.SetHint("Selecionar todos");
    b_SelecionarTodos.OnClick = Bind(this, &TF_eDoc::b_SelecionarTodosClick);
    b_DesmarcarTodos.SetParent(&Panel4);
    b_DesmarcarTodos.SetBounds(31, 3, 25, 25);
    b_DesmarcarTodos.SetHint("Desmarcar todos");
    b_DesmarcarTodos.OnClick = Bind(this, &TF_eDoc::b_DesmarcarTodosClick);
    b_InverterSelecao.SetParent(&Panel4);
    b_InverterSelecao.SetBounds(58, 3, 25, 25);
    b_InverterSelecao.SetHint("Inverter seleção");
    b_InverterSelecao.OnClick = Bind(this, &TF_eDoc::b_InverterSelecaoClick);
    btnExportaRomaneioExcel.SetParent(&Panel4);
    btnExportaRomaneioExcel.SetCaption("Exportar");
    btnExportaRomaneioExcel.SetBounds(90, 3, 80, 25);
    btnExportaRomaneioExcel.OnClick = Bind(this, &TF_eDoc::btnExportaRomaneioExcelClick);
    btnObservacoesRomaneio.SetParent(&Panel4);
    btnObservacoesRomaneio.SetCaption("Observações");
    btnObservacoesRomaneio.SetBounds(176, 3, 100, 25);
    // Hidden like btnDesfazer below, but with caption, place and handler already set: making
    // either visible is enough to put it in use.
    btnObservacoesRomaneio.SetVisible(false);
    btnObservacoesRomaneio.OnClick = Bind(this, &TF_eDoc::btnObservacoesRomaneioClick);
    btnDesfazer.SetParent(&Panel4);
    btnDesfazer.SetCaption("Desfazer Faturamento");
    btnDesfazer.SetBounds(282, 3, 150, 25);
    btnDesfazer.SetVisible(false);
    btnDesfazer.OnClick = Bind(this, &TF_eDoc::btnDesfazerClick);

    // The pages.
    PageControl1.SetParent(this);
    // Takes the space that the docked panels leave, so showing or hiding one of them resizes the
    // pages.
    PageControl1.SetAlign(Align::alClient);
    PageControl1.OnChange = Bind(this, &TF_eDoc::PageControl1Change);
    TabSheetNFe.SetPageControl(&PageControl1);
    TabSheetNFe.SetCaption("NFe");
    // Gets no caption because FormCreate hides its tab.
    TabSheetDFe.SetPageControl(&PageControl1);
    TabSheetOrdemCompra.SetPageControl(&PageControl1);
    TabSheetOrdemCompra.SetCaption("Ordem de Compra");
    TabSheetRomaneio.SetPageControl(&PageControl1);
    TabSheetRomaneio.SetCaption("Romaneio");
    TabSheetViagem.SetPageControl(&PageControl1);
    TabSheetViagem.SetCaption("Viagem");
    TabSheetCTe.SetPageControl(&PageControl1);
    TabSheetCTe.SetCaption("CTe");
    TabSheetMDFe.SetPageControl(&PageControl1);
    TabSheetMDFe.SetCaption("MDFe");
    TabSheetNFSe.SetPageControl(&PageControl1);
    TabSheetNFSe.SetCaption("NFSe");

    pnlNFe.SetParent(&TabSheetNFe);
    pnlNFe.SetAlign(Align::alClient);
    Legenda(lblNFeDocumento, pnlNFe, "Documento");
    lblNFeDocumento.SetBounds(10, 10, 100, 17);
    // The four texts of the card read DS_NFe and so describe one and the same invoice, the current
    // one.
    Campo(DBTextDocumento, pnlNFe, DS_NFe, "NUMERO_DOCUMENTO", 10);
    Legenda(lblNFeDestinatario, pnlNFe, "Destinatário");
    lblNFeDestinatario.SetBounds(10, 32, 100, 17);
    Campo(DBTextDestinatario, pnlNFe, DS_NFe, "NOME_DEST", 32);
    Legenda(lblNFeChave, pnlNFe, "Chave de Acesso");
    lblNFeChave.SetBounds(10, 54, 100, 17);
    Campo(DBTextChave, pnlNFe, DS_NFe, "CHAVE_ACESSO", 54);
    Legenda(lblNFeSituacao, pnlNFe, "Situação");
    lblNFeSituacao.SetBounds(10, 76, 100, 17);
    Campo(DBTextSituacao, pnlNFe, DS_NFe, "SITUACAO_NOTA", 76);
    GroupCancelamento.SetParent(&pnlNFe);
    GroupCancelamento.SetCaption("Cancelamento");
    GroupCancelamento.SetBounds(10, 100, 540, 44);
    GroupCancelamento.SetVisible(false);
    // Left 120 plus width 420 is 540, exactly the width of the group box, so the text fits without
    // being cut.
    Campo(DBTextProtocoloCancelamento, GroupCancelamento, DS_NFe, "PROTOCOLO_CANCELAMENTO", 18);
    GradeNotas(cxGridRomaneio, DBTVRomaneio, DS_Romaneio, TabSheetRomaneio, "DBTVRomaneio");
    Coluna(DBTVRomaneio, "DBTVRomaneio", "REENTREGA", "Reentrega", 70);
    GradeNotas(cxGridOrdemCompra, DBTVOrdemCompra, DS_OrdemCompra, TabSheetOrdemCompra,
               "DBTVOrdemCompra");
}

void TF_eDoc::FormCreate(Component* Sender) {
    TF_Single_Form5::FormCreate(Sender);
    // Resets state that openers set later. The billing-date fields are the ones
    // parametroControleDataFaturamento fills, so that call has to come after this event or its
    // values are lost.
    FSemControle = false;
    vParametroDataFaturamento = 0;
    vDataFaturamento.clear();
    V_ValidaSigSifApuracaoFechamentoAbate = false;
    V_ExistGuiaRecolhimento = false;
    TabSheetDFe.SetTabVisible(false);
}

void TF_eDoc::FormShow(Component* Sender) {
    TF_Single_Form5::FormShow(Sender);
    carregarPreferenciasImpressao();
    pnlAlerta.SetVisible(false);
    pnlAlerta.SetEnabled(false);
    carregarModoAtual();
    // A received document needs neither the manager group nor the contingency handling: the method
    // stops here, and the button visibility below is left as exibirConsole set it.
    if (FDocumentoImportado) {
        GroupBoxEdoc.SetVisible(false);
        return;
    }
    // The order of the tests matters: the fields are read only once the query is known to be open
    // and to have a row. The state is taken at show time and does not follow later moves in the
    // query.
    BtnCertificados.SetVisible(TabSheetNFe.TabVisible() && Q_NFe.Active() && !Q_NFe.IsEmpty() &&
                               Q_NFe.FieldByName("ORIGEM").AsString() == "A" &&
                               Q_NFe.FieldByName("SITUACAO").AsString() == "A");
    btnDocumentos.SetVisible(TabSheetNFe.TabVisible() || TabSheetRomaneio.TabVisible() ||
                             TabSheetViagem.TabVisible() || TabSheetCTe.TabVisible() ||
                             TabSheetNFSe.TabVisible());
    // The loads' term of commitment only on the load page.
    btnTermoCompromisso.SetVisible(TabSheetRomaneio.TabVisible());
    btnImprimeNota.SetEnabled(true);
    BtnMonitoramento.SetVisible(utilizaSistemaMonitoramento);
    // The contingency set-up comes after carregarModoAtual, so formaEmissaoSelecionada is asked
    // with the current mode already loaded.
    HabilitarControleContingenciaEPEC(true);
    TrataIndicadoresContingencia(formaEmissaoSelecionada());
    vPermiteContigenciaFSDA = permiteContingenciaFSDA(empresaAtual());
    comboModoDesenhado = !vPermiteContigenciaFSDA;
}

// Runs the console modally. The buttons are chosen by the tabs visible at this moment, so the
// opener has to set up pages, queries and FDocumentoImportado before calling it. Pages made
// visible later do not change the choice.
void TF_eDoc::exibirConsole() {
    // The operations this installation does not carry yet stay hidden.
    for (Control* c : std::initializer_list<Control*>{&btnReenvia, &btnExporta})
        c->SetVisible(false);
    btnTermoCompromisso.SetVisible(TabSheetRomaneio.TabVisible());
    // The NF-e and CT-e operations built so far.
    const bool cte = TabSheetCTe.TabVisible() || TabSheetViagem.TabVisible();
    const bool mdfe = TabSheetMDFe.TabVisible();
    const bool nfse = TabSheetNFSe.TabVisible();
    // The flags are not exclusive: a button appears when at least one visible page supports it.
    // The trip page counts as CT-e.
    btnEnvia.SetVisible(paginaNFe() || cte || mdfe || nfse);
    btnResolve.SetVisible(paginaNFe() || cte || mdfe || nfse);
    btnEncerra.SetVisible(mdfe);
    btnCancela.SetVisible(paginaNFe() || cte || mdfe || nfse);
    btnInutiliza.SetVisible(paginaNFe() || cte || mdfe || nfse);
    // A received document: only its DANFE or DACTE and its XML.
    const bool recebido = FDocumentoImportado;
    // Together with btnPreview and btnExporta this is shown for a received document too; the
    // sending, resolving, cancelling and voiding buttons do not look at recebido.
    btnImprime.SetVisible(paginaNFe() || cte || mdfe || nfse || recebido);
    btnPreview.SetVisible(paginaNFe() || cte || mdfe || nfse || recebido);
    btnReenvia.SetVisible(paginaNFe() || cte || mdfe || nfse);
    btnExporta.SetVisible(paginaNFe() || cte || mdfe || nfse || recebido);
    btnAtualizaStatus.SetVisible(paginaNFe() || cte || mdfe || nfse);
    // The receipts of the invoice pages.
    btnComprovante.SetVisible(paginaNFe());
    // Set before ShowModal so that code running while the form is open can find the console.
    F_eDoc = this;
    // Clears the pointer through a destructor, so it is reset also when ShowModal ends in an
    // exception. The comparison leaves the pointer alone if another console has taken it over
    // meanwhile.
    struct Limpa {
        TF_eDoc& f;
        ~Limpa() {
            if (F_eDoc == &f)
                F_eDoc = nullptr;
        }
    } limpa{*this};
    ShowModal();
}

// ---- the progress log -------------------------------------------------------

void TF_eDoc::exibirLog(const std::string& texto, int cor) {
    // The shared log routine does the writing; the console supplies itself and its log control.
    exibirLogConsole(*this, RichProgresso, texto, cor);
}

void TF_eDoc::Registra_Log_Retorno(const std::string& form, const std::string& action,
                                   const std::string& observacao) {
    RegistrarLogRetorno(form, action, observacao);
}

// With habilitar true both groups are enabled. With false the first group is disabled, and
// manterExtras decides on the second: (false, true) keeps documents, term and receipts usable,
// (false, false) disables them too. It changes the enabled state, not visibility, so a hidden
// button stays hidden.
void TF_eDoc::habilitarBotoes(bool habilitar, bool manterExtras) {
    for (Control* c : std::initializer_list<Control*>{
             &btnEnvia, &btnResolve, &btnCancela, &btnImprime, &btnPreview, &btnReenvia,
             &btnExporta, &btnInutiliza, &BtnCertificados, &btnAtualizaStatus})
        c->SetEnabled(habilitar);
    for (Control* c :
         std::initializer_list<Control*>{&btnDocumentos, &btnTermoCompromisso, &btnComprovante})
        c->SetEnabled(habilitar || manterExtras);
}

// ---- the operation buttons ----------------------------------------------------

void TF_eDoc::btnEnviaClick(Component* Sender) {
    (void)Sender;
    // Runs ahead of the FSemControle test here and in btnResolveClick; btnCancelaClick tests the
    // flag without this step.
    controlarDataFaturamentoRomaneio();
    if (FSemControle) {
        MessageDlg(
            "Atenção! \"Não poder ser efetuado o Envio do Documento Fiscal\"! Processo sem "
            "Controle.",
            MsgDlgType::mtWarning, mbOK);
        return;
    }
    // The document kinds are tested one by one, and each branch returns, so one click handles one
    // kind. The NF-e path comes last, behind the paginaNFe test.
    if (documentoMDFeAtivo()) {
        habilitarBotoes(false, false);
        // Declared before the selection is fetched, so the buttons come back even if fetching it
        // raises. The guard has to stay below the disabling call and in the same scope as the
        // operation.
        Reabilita reabilita{*this};
        enviarMDFeSelecionados(*selecionarMDFe());
        return;
    }
    if (documentoCTeAtivo()) {
        habilitarBotoes(false, false);
        Reabilita reabilita{*this};
        enviarCTeSelecionados(*selecionarCTe());
        return;
    }
    if (documentoNFSeAtivo()) {
        habilitarBotoes(false, false);
        Reabilita reabilita{*this};
        enviarNFSeSelecionadas(*selecionarNFSe());
        return;
    }
    // None of the kinds applies: the notice is shown before the buttons have been touched, so
    // there is nothing to restore.
    if (!paginaNFe()) {
        AvisoIndisponivel("Envia");
        return;
    }
    habilitarBotoes(false, false);
    Reabilita reabilita{*this};
    // On the load page the carriers' e-mail follows within the same guard, so the buttons stay
    // disabled until it has gone out. If sending the invoices raises, the e-mail step is skipped.
    enviarNFeSelecionadas(*selecionarNFe());
    // The carriers of the load's invoices just authorised.
    if (TabSheetRomaneio.TabVisible())
        EnviarEmailTransportadora(*selecionarNFe());
}

void TF_eDoc::btnResolveClick(Component* Sender) {
    (void)Sender;
    // Same sequence as btnEnviaClick, with the resolving routine of each kind and no e-mail step
    // at the end.
    controlarDataFaturamentoRomaneio();
    if (FSemControle) {
        MessageDlg(
            "Atenção! \"Não poder ser efetuado o Evento de Resolver\"! Processo sem Controle.",
            MsgDlgType::mtWarning, mbOK);
        return;
    }
    if (documentoMDFeAtivo()) {
        habilitarBotoes(false, false);
        Reabilita reabilita{*this};
        resolverMDFeSelecionados(*selecionarMDFe());
        return;
    }
    if (documentoCTeAtivo()) {
        habilitarBotoes(false, false);
        Reabilita reabilita{*this};
        resolverCTeSelecionados(*selecionarCTe());
        return;
    }
    if (documentoNFSeAtivo()) {
        habilitarBotoes(false, false);
        Reabilita reabilita{*this};
        resolverNFSeSelecionadas(*selecionarNFSe());
        return;
    }
    if (!paginaNFe()) {
        AvisoIndisponivel("Resolve");
        return;
    }
    habilitarBotoes(false, false);
    Reabilita reabilita{*this};
    resolverNFeFacade(*selecionarNFe());
}

void TF_eDoc::btnCancelaClick(Component* Sender) {
    (void)Sender;
    if (FSemControle) {
        MessageDlg(
            "Atenção! \"Não poder ser efetuado o Cancelamento do Documento Fiscal\"! Processo "
            "sem Controle.",
            MsgDlgType::mtWarning, mbOK);
        return;
    }
    // These two kinds go to cancelarFacade without disabling buttons here. NFS-e and NF-e share
    // the path below, which does disable them.
    if (documentoMDFeAtivo() || documentoCTeAtivo()) {
        cancelarFacade();
        return;
    }
    if (!paginaNFe() && !documentoNFSeAtivo()) {
        AvisoIndisponivel("Cancela");
        return;
    }
    habilitarBotoes(false, false);
    Reabilita reabilita{*this};
    // Serves both NF-e and NFS-e, since the test above lets either through.
    cancelarNFeFacade();
}

void TF_eDoc::btnExportaClick(Component* /*Sender*/) {
    // One facade exports every kind, received documents included; the tests only decide whether
    // there is something to export.
    if (documentoRecebido() || documentoMDFeAtivo() || documentoCTeAtivo() ||
        documentoNFSeAtivo() || paginaNFe())
        exportarXmlFacade();
    else
        AvisoIndisponivel("Exporta XML");
}

void TF_eDoc::btnReenviaClick(Component* /*Sender*/) {
    if (!documentoMDFeAtivo() && !documentoCTeAtivo() && !documentoNFSeAtivo() && !paginaNFe()) {
        AvisoIndisponivel("Reenvia Email");
        return;
    }
    // Goes first for each kind. An exception in it skips the load page's extra mails below.
    reenviarEmailFacade();
    // On the load page the carriers and the follow-ups of the invoices too.
    if (TabSheetRomaneio.TabVisible() && !documentoMDFeAtivo() && !documentoCTeAtivo()) {
        // The selection is fetched anew for each of the three steps instead of being kept, so none
        // depends on where the one before left the query.
        EnviarEmailTransportadora(*selecionarNFe());
        processarBoletosEnvio(*selecionarNFe());
        enviarLayoutExpedicaoEmail(*selecionarNFe());
    }
}

void TF_eDoc::btnAtualizaStatusClick(Component* Sender) {
    (void)Sender;
    // NFS-e has its own status query and returns early; the other three kinds share the code
    // below.
    if (documentoNFSeAtivo()) {
        try {
            consultarStatusNFSe();
        } catch (const rtl::EAbort&) {
            throw;
        } catch (const std::exception& e) {
            // A failed status query goes to the progress log, not to a message box, and the click
            // ends normally. An abort is caught first and passed on.
            exibirLog(e.what(), 255);
        }
        return;
    }
    // Asked once and reused, so the test for an unsupported page and the choice of query agree.
    // MDF-e is tried before CT-e.
    const bool mdfe = documentoMDFeAtivo();
    const bool cte = documentoCTeAtivo();
    if (!mdfe && !cte && !paginaNFe()) {
        AvisoIndisponivel("Atualiza");
        return;
    }
    try {
        if (mdfe)
            atualizarStatusMDFe();
        else if (cte)
            atualizarStatusCTe();
        else
            atualizarStatusNFe();
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        exibirLog(e.what(), 255);
    }
}

// ---- set-up fields callers hand over --------------------------------------------

void TF_eDoc::parametroControleDataFaturamento(int pParametroDataFaturamento,
                                               const std::string& pDataFaturamento,
                                               int pCodigoEmpresa) {
    // The three values are stored and nothing else happens here; FormCreate clears the first two,
    // so the opener calls this once the form exists.
    vParametroDataFaturamento = pParametroDataFaturamento;
    vDataFaturamento = pDataFaturamento;
    vCodigoEmpresa = pCodigoEmpresa;
}

void TF_eDoc::parametroControleCTe(double vEmitente_CTe) {
    // Writes the same field as fncSetEmitenteCTe: if both are called, the later value holds.
    FEmitente_CTe = vEmitente_CTe;
}

void TF_eDoc::fncSetIdentificador(const std::string& pIdentificador) {
    vIdentificador = pIdentificador;
}

void TF_eDoc::fncSetEmitenteCTe(double pEmitente) {
    FEmitente_CTe = pEmitente;
}

// ---- the server client ------------------------------------------------------------

void TF_eDoc::validaException(const std::string& retorno) {
    // The checks of the server's answers live in the client object; these forwards let code that
    // knows just the console use them.
    IdHTTP1->validaException(retorno);
}

bool TF_eDoc::validaExceptionSemRetornarExcecao(const std::string& retorno) {
    return IdHTTP1->validaExceptionSemRetornarExcecao(retorno);
}

// Splits a ready-made path into the kind, operation and fields the client expects.
// "/ManagerAPIWeb/nfe/imprime?a=1&b" becomes kind "nfe", operation "imprime" and the fields a =
// "1" and b = "".
std::string TF_eDoc::getManager(const std::string& caminho) {
    // The path carries its query; the client takes the address apart.
    const std::size_t q = caminho.find('?');
    // Without a question mark q is npos, and substr then takes the whole path.
    const std::string semBase = caminho.substr(0, q);
    const std::string prefixo = "/ManagerAPIWeb/";
    // rfind with position 0 tests whether the path starts with the prefix; a path without it is
    // used as it is.
    std::string resto = semBase.rfind(prefixo, 0) == 0 ? semBase.substr(prefixo.size()) : semBase;
    // The first slash separates kind from operation. Further slashes stay in the operation, and a
    // text with no slash is all operation, with an empty kind.
    const std::size_t barra = resto.find('/');
    const std::string tipo = barra == std::string::npos ? std::string() : resto.substr(0, barra);
    const std::string operacao = barra == std::string::npos ? resto : resto.substr(barra + 1);
    TManagerEdoc::Campos consulta;
    if (q != std::string::npos) {
        const std::string texto = caminho.substr(q + 1);
        std::size_t inicio = 0;
        // At the last pair find gives npos and min turns it into the size, so the next start is
        // size + 1 and the loop ends. Empty pairs, as in "a=1&&b=2", are skipped.
        while (inicio <= texto.size()) {
            const std::size_t fim = std::min(texto.find('&', inicio), texto.size());
            const std::string par = texto.substr(inicio, fim - inicio);
            if (!par.empty()) {
                // Cut at the first equals sign, so "a=b=c" gives the value "b=c". Values are
                // passed on as they stand in the path, with no decoding here.
                const std::size_t igual = par.find('=');
                consulta.emplace_back(par.substr(0, igual), igual == std::string::npos
                                                                ? std::string()
                                                                : par.substr(igual + 1));
            }
            inicio = fim + 1;
        }
    }
    return IdHTTP1->get(tipo, operacao, consulta);
}

// ---- registration -------------------------------------------------------------------

namespace {

// The factory's web-API console: created owned by the application, into its
// global instance; the slip engine writes into its log while it is open.
const bool kRegistrado = [] {
    // Runs while static objects are initialised, so registrarConsoleWeb has to work that early.
    // Only the function is registered here; the form itself is created when the factory calls it.
    registrarConsoleWeb([]() -> IImplementsEdoc* {
        auto* console = Create<TF_eDoc>(&App());
        return console;
    });
    // The value has no meaning of its own: it gives the constant something to be initialised with,
    // which is what makes the registration run.
    return true;
}();

}  // namespace

VELTA_REGISTER_FORM(TF_eDoc)
