// The kit console's form: its pages and panels, the commands and which of
// them this installation offers, create, show and close, the set-up fields
// callers hand over, and its registration with the document-manager factory.

#include "edoc/U_eDoc_Nativo.h"

#include <algorithm>

#include "edoc/ManagerEdoc.h"
#include "framework/U_VELTA/Lookups.h"
#include "platform/fiscalkit/Components.h"
#include "platform/office/Printers.h"
#include "platform/os/IniFile.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

// The current console: set by the factory at the end of this file and cleared by the destructor,
// so it is null when no console is registered there.
TF_eDoc_Nativo* F_eDoc_Nativo = nullptr;
double vIdEntidadeUsuarioEdoc = 0;

namespace {

// Commands whose work this installation does not carry yet: they stay
// hidden whatever the pages ask of them.
bool ComandoPendente(const TF_eDoc_Nativo& f, const Control& c) {
    // Controls are compared by address, so the list has to name the members of this very form. A
    // command taken off the list appears as soon as a page asks for it through exibirComando.
    const Control* const pendentes[] = {&f.btnEnvia,
                                        &f.btnResolve,
                                        &f.btnCancela,
                                        &f.btnInutiliza,
                                        &f.btnEncerra,
                                        &f.btnPreview,
                                        &f.btnImprime,
                                        &f.btnReenvia,
                                        &f.btnExporta,
                                        &f.btnDocumentos,
                                        &f.btnDocumentosPy,
                                        &f.BtnCertificados,
                                        &f.btnComprovante,
                                        &f.btnComprovantePy,
                                        &f.BtnMonitoramento,
                                        &f.btnTermoCompromisso,
                                        &f.btnExportaRomaneioExcel,
                                        &f.btnImprimeNota,
                                        &f.BtnCancelaIntegral,
                                        &f.BtnCancelaFormulario,
                                        &f.btnObservacoesRomaneio,
                                        &f.btnDesfazer,
                                        &f.btnObservacoesCompraGado};
    return std::find(std::begin(pendentes), std::end(pendentes), &c) != std::end(pendentes);
}

void Legenda(Label& l, WinControl& pai, const std::string& texto) {
    l.SetParent(&pai);
    l.SetCaption(texto);
}

// Binds a read-only text to one field of a data source. The common height of 17 keeps the rows
// alike; only the width differs from field to field.
void Campo(DBText& t, WinControl& pai, db::DataSource& fonte, const std::string& campo,
           int largura) {
    t.SetParent(&pai);
    t.SetDataSource(&fonte);
    t.SetDataField(campo);
    t.SetWidth(largura);
    t.SetHeight(17);
}

void Botao(Button& b, WinControl& pai, const std::string& legenda) {
    b.SetParent(&pai);
    b.SetCaption(legenda);
}

// The column is named prefix plus field, so "DBTVRomaneio" and "SERIE" give "DBTVRomaneioSERIE";
// the prefix keeps names apart where two grids show the same field. Editing is switched off for
// each column because the view itself may allow it.
void Coluna(GridDBTableView& view, const std::string& prefixo, const char* campo,
            const char* legenda, int largura) {
    GridColumn& c = view.CreateColumn(prefixo + campo);
    c.SetFieldName(campo);
    c.SetCaption(legenda);
    c.SetWidth(largura);
    c.SetEditing(false);
}

// The invoice grids of the load and purchase-order pages: a tick column and
// the invoice columns, the tick the only editable cell.
void GradeNotas(KitGrid& grade, GridDBTableView& view, db::DataSource& fonte, TabSheet& pagina,
                const std::string& prefixo, GridColumn*& idNota) {
    grade.SetParent(&pagina);
    grade.SetAlign(Align::alClient);
    grade.CreateLevel(&view, prefixo + "Level1");
    view.SetDataSource(&fonte);
    // The view has to allow editing for the tick to work, so the other columns must each refuse
    // it; a column added without that becomes editable.
    view.SetEditing(true);
    GridColumn& sel = view.CreateColumn(prefixo + "Sel");
    sel.SetFieldName("SEL");
    sel.SetCaption("Sel");
    sel.SetWidth(30);
    sel.SetCheckBox(1, 0);
    sel.SetEditing(true);
    // Made by hand and not through Coluna because the caller gets a pointer to it through idNota,
    // and its name ends in IdNotaFiscal instead of the field's name.
    GridColumn& id = view.CreateColumn(prefixo + "IdNotaFiscal");
    id.SetFieldName("ID_NOTA_FISCAL");
    id.SetCaption("ID");
    id.SetWidth(60);
    id.SetEditing(false);
    idNota = &id;
    Coluna(view, prefixo, "NUMERO_DOCUMENTO", "Documento", 70);
    Coluna(view, prefixo, "SERIE", "Série", 40);
    Coluna(view, prefixo, "ESPECIE", "Espécie", 50);
    Coluna(view, prefixo, "SITUACAO_NOTA", "Situação", 120);
    Coluna(view, prefixo, "MODO", "Modo", 90);
    Coluna(view, prefixo, "NOME_DEST", "Destinatário", 220);
    Coluna(view, prefixo, "DATA_EMISSAO", "Emissão", 80);
    Coluna(view, prefixo, "VALOR_TOTAL", "Valor", 90);
}

}  // namespace

// The fiscal kits are made in the initialiser list, so they exist before the body runs.
// MontaConsultas comes before MontaTela, which binds its controls to the data sources. Values that
// depend on the installation or the user are read later, in FormCreate and FormShow.
TF_eDoc_Nativo::TF_eDoc_Nativo(Component* AOwner)
    : TF_Single_Form5(AOwner, "F_eDoc_Nativo"),
      spdNFe(std::make_unique<TspdNFe>()),
      spdCTe(std::make_unique<TspdCTe>()),
      spdMDFe(std::make_unique<TspdMDFe>()),
      IdHTTP1(std::make_unique<TManagerEdoc>()) {
    SetCaption("Gerenciador e-Doc");
    SetWidth(1000);
    SetPosition(Position::poScreenCenter);
    MontaConsultas();
    MontaTela();

    // The status timer is enabled from construction on. The stand-by timer is only prepared here
    // and does nothing until it is enabled.
    TimerAtualizaStatus.SetInterval(180000);
    TimerAtualizaStatus.SetEnabled(true);
    TimerAtualizaStatus.OnTimer = Bind(this, &TF_eDoc_Nativo::TimerAtualizaStatusTimer);
    TimerStandBy.SetEnabled(false);
    TimerStandBy.SetInterval(60000);
    TimerStandBy.OnTimer = Bind(this, &TF_eDoc_Nativo::TimerStandByTimer);
    OnClose = [this](Component* Sender, CloseAction& Action) { FormClose(Sender, Action); };
}

// Clears the global only while it still points to this console. The factory may already have reset
// it, and a console that is being freed must not wipe out a newer one.
TF_eDoc_Nativo::~TF_eDoc_Nativo() {
    if (F_eDoc_Nativo == this)
        F_eDoc_Nativo = nullptr;
}

// Builds the control tree once, called by the constructor. Parts that depend on the situation
// start hidden here; FormShow and the pages' code decide later what is seen.
void TF_eDoc_Nativo::MontaTela() {
    // Certificate, pending-contingency and communication-failure panels.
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
    // The alert, communication-failure and contingency panels start hidden; the certificate panel
    // above is not switched off here.
    pnlAlerta.SetVisible(false);
    lblTextoDocumentosPendentes.SetParent(&pnlAlerta);
    lblTextoDocumentosPendentes.SetAlign(Align::alClient);
    lblTextoDocumentosPendentes.Font().FontColor = clRed;
    lblTextoDocumentosPendentes.Font().Style = fsBold;
    pnlStatusComunicacaoManager.SetParent(this);
    pnlStatusComunicacaoManager.SetAlign(Align::alTop);
    pnlStatusComunicacaoManager.SetHeight(90);
    pnlStatusComunicacaoManager.SetVisible(false);
    MemoMensagemFalhaComunicacao.SetParent(&pnlStatusComunicacaoManager);
    MemoMensagemFalhaComunicacao.SetAlign(Align::alClient);
    MemoMensagemFalhaComunicacao.SetReadOnly(true);
    pnlDocumentoContingencia.SetParent(this);
    pnlDocumentoContingencia.SetVisible(false);

    // The pages.
    PageControl1.SetParent(this);
    PageControl1.SetHeight(300);
    const std::pair<TabSheet*, const char*> paginas[] = {{&TabSheetNFe, "NFe"},
                                                         {&TabSheetCTe, "CTe"},
                                                         {&TabSheetNFSe, "NFSe"},
                                                         {&TabSheetRomaneio, "Romaneio"},
                                                         {&TabSheetOrdemCompra, "Ordem de Compra"},
                                                         {&TabSheetViagem, "Viagem"},
                                                         {&TabSheetMDFe, "MDFe"},
                                                         {&TabSheetDFe, " DFe "}};
    // The pages join the control in the order of the table, so moving a row there moves its tab.
    for (auto [pagina, legenda] : paginas) {
        pagina->SetPageControl(&PageControl1);
        pagina->SetCaption(legenda);
    }

    // NFe: the invoice's record.
    pnlNFe.SetParent(&TabSheetNFe);
    pnlNFe.SetAlign(Align::alClient);
    // One row per line of the record: its label, the bound text, the field of DS_NFE and the
    // width. A new field needs a row here and the two controls as members of the form.
    const struct {
        Label* legenda;
        const char* texto;
        DBText* valor;
        const char* campo;
        int largura;
    } registro[] = {{&lblNFeId, "ID", &DBTextId, "ID_NOTA_FISCAL", 100},
                    {&lblNFeTipo, "Tipo", &DBTextTipo, "TIPO", 100},
                    {&lblNFeDocumento, "Documento", &DBTextDocumento, "NUMERO_DOCUMENTO", 100},
                    {&lblNFeEntidade, "Entidade", &DBTextEntidade, "CODIGO_ENTIDADE_DEST", 100},
                    {&lblNFeRazaoSocial, "Razão Social", &DBTextRazaoSocial, "NOME_DEST", 400},
                    {&lblNFeDataEmissao, "Data Emissão", &DBTextDataEmissao, "DATA_EMISSAO", 150},
                    {&lblNFeValor, "Valor", &DBTextValor, "VALOR_TOTAL", 150},
                    {&lblNFeChave, "Chave de Acesso", &DBText4, "CHAVE_ACESSO", 400},
                    {&lblNFeSituacao, "Situação", &DBTextSituacao, "SITUACAO_NOTA", 300}};
    for (const auto& r : registro) {
        Legenda(*r.legenda, pnlNFe, r.texto);
        Campo(*r.valor, pnlNFe, DS_NFE, r.campo, r.largura);
    }
    // The group is hidden although its texts are already bound to DS_NFE, so making it visible is
    // enough to show the cancellation data.
    GroupCancelamento.SetParent(&pnlNFe);
    GroupCancelamento.SetCaption("Cancelamento");
    GroupCancelamento.SetVisible(false);
    Legenda(lblNFeProtocoloCancelamento, GroupCancelamento, "Protocolo");
    Campo(DBTextProtocoloCancelamento, GroupCancelamento, DS_NFE, "PROTOCOLO_CANCELAMENTO", 300);
    Legenda(lblNFeUsuarioCancelamento, GroupCancelamento, "Usuário");
    Campo(DBTextUsuarioCancelamento, GroupCancelamento, DS_NFE, "USUARIO_CANCELAMENTO", 200);
    CopiarChaveAcesso1.SetCaption("Copiar Chave Acesso");
    PopupChaveAcesso.Items().Add(&CopiarChaveAcesso1);
    CopiarChaveAcesso1.SetVisible(false);

    // The list pages.
    GridColumn* id = nullptr;
    GradeNotas(cxGridRomaneio, DBTVRomaneio, DS_Romaneio, TabSheetRomaneio, "DBTVRomaneio", id);
    // GradeNotas has already created the shared columns, so these two come after them. The prefix
    // has to be the one passed to GradeNotas for the names to follow the same pattern.
    Coluna(DBTVRomaneio, "DBTVRomaneio", "REENTREGA", "Reentrega", 70);
    Coluna(DBTVRomaneio, "DBTVRomaneio", "SEQUENCIAL_ROMANEIO", "Romaneio", 70);
    Botao(btnObservacoesRomaneio, TabSheetRomaneio, "Observações");
    Botao(btnDesfazer, TabSheetRomaneio, "Desfazer Faturamento");
    GradeNotas(cxGridOrdemCompra, DBTVOrdemCompra, DS_OrdemCompra, TabSheetOrdemCompra,
               "DBTVOrdemCompra", id);
    Coluna(DBTVOrdemCompra, "DBTVOrdemCompra", "TIPO", "Tipo", 40);
    Botao(btnObservacoesCompraGado, TabSheetOrdemCompra, "Observações");
    const std::pair<KitGrid*, GridDBTableView*> outras[] = {{&cxGridCTe, &cxGridDBTCTeAvulso},
                                                            {&cxGridNFSe, &cxGridNFSeDBTb},
                                                            {&cxGridViagem, &cxGridDBTViagem},
                                                            {&cxGridMDFe, &cxGridDBTVMDFe}};
    // This array runs parallel to outras: index 2 puts cxGridViagem on TabSheetViagem. Both need
    // the same order and length, since the loop below takes its bound from outras alone.
    TabSheet* paginasOutras[] = {&TabSheetCTe, &TabSheetNFSe, &TabSheetViagem, &TabSheetMDFe};
    for (std::size_t i = 0; i < std::size(outras); ++i) {
        outras[i].first->SetParent(paginasOutras[i]);
        outras[i].first->SetAlign(Align::alClient);
        // The level takes its name from its view with "Level1" added, so the view needs its name
        // by now. No columns are created for these four grids here.
        outras[i].first->CreateLevel(outras[i].second, outras[i].second->Name() + "Level1");
    }
    // The DFe page shows the received invoices and reads DS_NotasDestinadas instead of DS_NFE. Its
    // access key is the field CHAVE_ACESSO_NFE, where the NFe page uses CHAVE_ACESSO.
    pnlDFe.SetParent(&TabSheetDFe);
    pnlDFe.SetAlign(Align::alClient);
    Legenda(lblDFeDocumento, pnlDFe, "Documento");
    Campo(DBTextDFeDocumento, pnlDFe, DS_NotasDestinadas, "NUMERO_DOCUMENTO", 100);
    Legenda(lblDFeEntidade, pnlDFe, "Emitente");
    Campo(DBTextDFeEntidade, pnlDFe, DS_NotasDestinadas, "NOME_DEST", 400);
    Legenda(lblDFeChave, pnlDFe, "Chave de Acesso");
    Campo(DBTextDFeChave, pnlDFe, DS_NotasDestinadas, "CHAVE_ACESSO_NFE", 400);
    Legenda(lblDFeSituacao, pnlDFe, "Situação");
    Campo(DBTextDFeSituacao, pnlDFe, DS_NotasDestinadas, "SITUACAO_NOTA", 200);

    // The selection panel.
    Panel4.SetParent(this);
    Panel4.SetHeight(30);
    // These buttons get no caption, only a hint, so SetShowHint in the loop is what lets the user
    // tell them apart by text.
    const std::pair<SpeedButton*, const char*> selecao[] = {
        {&b_SelecionarTodos, "Selecionar Todos"},
        {&b_DesmarcarTodos, "Desmarcar Todos"},
        {&b_InverterSelecao, "Inverter Seleção"}};
    for (auto [botao, dica] : selecao) {
        botao->SetParent(&Panel4);
        botao->SetHint(dica);
        botao->SetShowHint(true);
        botao->SetWidth(25);
        botao->SetHeight(25);
    }
    b_SelecionarTodos.OnClick = Bind(this, &TF_eDoc_Nativo::b_SelecionarTodosClick);
    b_DesmarcarTodos.OnClick = Bind(this, &TF_eDoc_Nativo::b_DesmarcarTodosClick);
    b_InverterSelecao.OnClick = Bind(this, &TF_eDoc_Nativo::b_InverterSelecaoClick);
    Botao(btnExportaRomaneioExcel, Panel4, "Exportar Excel");

    // The command panel.
    Panel1.SetParent(this);
    Legenda(lblOperacoes, Panel1, "Operações");
    Botao(btnEnvia, Panel1, "Envia");
    Botao(btnResolve, Panel1, "Resolve");
    Botao(btnCancela, Panel1, "Cancela");
    Botao(btnInutiliza, Panel1, "Inutiliza");
    Botao(btnEncerra, Panel1, "Encerra");
    Legenda(LblDanfeDacte, Panel1, "DANFE");
    Botao(btnPreview, Panel1, "Preview");
    Botao(btnImprime, Panel1, "Imprime");
    Legenda(lblExtras, Panel1, "Extras");
    Botao(btnReenvia, Panel1, "Reenvia Email");
    Botao(btnExporta, Panel1, "Exporta XML");
    Botao(btnDocumentos, Panel1, "Documentos");
    Botao(btnDocumentosPy, Panel1, "Documentos");
    Botao(BtnCertificados, Panel1, "Certificados");
    Botao(btnComprovante, Panel1, "Comprovantes");
    Botao(btnComprovantePy, Panel1, "Comprovante");
    Botao(BtnMonitoramento, Panel1, "Monitoramento");
    Botao(btnTermoCompromisso, Panel1, "Termo Compromisso");
    Legenda(lblImpressora, Panel1, "Impressora");
    cmbImpressoras.SetParent(&Panel1);
    // A drop-down list takes only entries from its list, so the printer cannot be typed in.
    // FormCreate fills the entries.
    cmbImpressoras.SetStyle(ComboBoxStyle::csDropDownList);
    cmbImpressoras.SetWidth(250);
    cmbImpressoras.OnCloseUp = Bind(this, &TF_eDoc_Nativo::cmbImpressorasCloseUp);
    // Asking for true does not by itself show a command: for btnEnvia, which ComandoPendente
    // lists, exibirComando works out true && !true and hides it. Going through the gate here gives
    // each button its right first state, and a button taken off that list shows without a change
    // in this loop.
    for (Control* c : std::initializer_list<Control*>{&btnEnvia,
                                                      &btnResolve,
                                                      &btnCancela,
                                                      &btnInutiliza,
                                                      &btnEncerra,
                                                      &btnPreview,
                                                      &btnImprime,
                                                      &btnReenvia,
                                                      &btnExporta,
                                                      &btnDocumentos,
                                                      &btnDocumentosPy,
                                                      &BtnCertificados,
                                                      &btnComprovante,
                                                      &btnComprovantePy,
                                                      &BtnMonitoramento,
                                                      &btnTermoCompromisso,
                                                      &btnExportaRomaneioExcel,
                                                      &btnObservacoesRomaneio,
                                                      &btnDesfazer,
                                                      &btnObservacoesCompraGado})
        exibirComando(*c, true);
    // These two are twins of btnDocumentos and btnComprovante and start hidden. The lines must
    // follow the loop above, which asks for both to be shown.
    btnDocumentosPy.SetVisible(false);
    btnComprovantePy.SetVisible(false);

    // The manager group.
    GroupBoxEdoc.SetParent(this);
    GroupBoxEdoc.SetCaption("Gerenciador e-Doc");
    lblAmbiente.SetParent(&GroupBoxEdoc);
    lblAmbiente.Font().Style = fsBold;
    lblAmbiente.SetWidth(200);
    Legenda(Label21, GroupBoxEdoc, "Situação SEFAZ");
    lblSefaz.SetParent(&GroupBoxEdoc);
    lblSefaz.SetWidth(400);
    Legenda(Label22, GroupBoxEdoc, "Situação SCAN");
    lblScan.SetParent(&GroupBoxEdoc);
    lblScan.SetWidth(400);
    Legenda(lblModo, GroupBoxEdoc, "Modo");
    comboModo.SetParent(&GroupBoxEdoc);
    comboModo.SetStyle(ComboBoxStyle::csDropDownList);
    comboModo.SetWidth(120);
    comboModo.Items().Assign({"Normal", "FS-DA", "SCAN", "EPEC"});
    // One entry for each of the four modes above, reached by the same index; a mode added to the
    // list needs an entry here too.
    comboModoObjetos.assign(4, 0);
    comboModo.OnChange = Bind(this, &TF_eDoc_Nativo::comboModoChange);
    comboModo.OnCloseUp = Bind(this, &TF_eDoc_Nativo::comboModoCloseUp);
    Botao(btnAtualizaStatus, GroupBoxEdoc, "Atualiza");
    btnAtualizaStatus.OnClick = Bind(this, &TF_eDoc_Nativo::btnAtualizaStatusClick);
    Botao(btnContingencia, GroupBoxEdoc, "EPEC");
    btnContingencia.SetHint("Visualizar e Transmitir Documentos EPEC não Autorizados");
    btnContingencia.SetShowHint(true);
    btnContingencia.OnClick = Bind(this, &TF_eDoc_Nativo::btnContingenciaClick);
    GroupBoxMotivoContingencia.SetParent(&GroupBoxEdoc);
    GroupBoxMotivoContingencia.SetCaption("Motivo Contingência");
    // The reason for a contingency is asked for only when needed, so its group starts hidden
    // inside the manager group.
    GroupBoxMotivoContingencia.SetVisible(false);
    ComboBoxMotivoContingencia.SetParent(&GroupBoxMotivoContingencia);
    ComboBoxMotivoContingencia.SetWidth(500);

    // The form-printing panel.
    Pnl_Impressao.SetParent(this);
    // The whole panel starts hidden. Its three commands still pass through exibirComando below, so
    // showing the panel later does not bring up a command that is held back.
    Pnl_Impressao.SetVisible(false);
    Legenda(lblDataCertificado, Pnl_Impressao, "Data Certificado");
    lblInfoDataCertificado.SetParent(&Pnl_Impressao);
    lblInfoDataCertificado.Font().FontColor = clNavy;
    lblInfoDataCertificado.Font().Style = fsBold;
    lblInfoDataCertificado.SetWidth(150);
    Botao(btnImprimeNota, Pnl_Impressao, "Imprime");
    Botao(BtnCancelaIntegral, Pnl_Impressao, "Integral");
    Botao(BtnCancelaFormulario, Pnl_Impressao, "Formulário");
    for (Control* c : std::initializer_list<Control*>{&btnImprimeNota, &BtnCancelaIntegral,
                                                      &BtnCancelaFormulario})
        exibirComando(*c, true);

    // The progress log.
    GroupBoxProgresso.SetParent(this);
    GroupBoxProgresso.SetCaption("Progresso");
    RichProgresso.SetParent(&GroupBoxProgresso);
    RichProgresso.SetHeight(120);
    // The log is for reading only; FormClose empties it.
    RichProgresso.SetReadOnly(true);
}

// The gate for showing a command: the wish of the page counts only if ComandoPendente does not
// list the control. Calling SetVisible(true) on a command directly would go round that list,
// whereas SetVisible(false), as MontaTela uses it, can do no harm.
void TF_eDoc_Nativo::exibirComando(Control& comando, bool visivel) {
    comando.SetVisible(visivel && !ComandoPendente(*this, comando));
}

// ---- set-up fields -----------------------------------------------------------

void TF_eDoc_Nativo::parametroControleDataFaturamento(int pParametroDataFaturamento,
                                                      const std::string& pDataFaturamento,
                                                      int pCodigoEmpresa) {
    // FormCreate resets the first two of these fields, so they must be handed over after it has
    // run; the company code is not touched there.
    vParametroDataFaturamento = pParametroDataFaturamento;
    vDataFaturamento = pDataFaturamento;
    vCodigoEmpresa = pCodigoEmpresa;
}

// Writes the same field as fncSetEmitenteCTe, so the later of the two calls decides the issuer.
void TF_eDoc_Nativo::parametroControleCTe(double vEmitente_CTe) {
    FEmitente_CTe = vEmitente_CTe;
}

void TF_eDoc_Nativo::fncSetIdentificador(const std::string& pIdentificador) {
    // FormShow compares this value to recognise the caller that opens the console for a received
    // invoice, so it has to be set before the form is shown.
    vIdentificador = pIdentificador;
}

void TF_eDoc_Nativo::fncSetEmitenteCTe(double pEmitente) {
    FEmitente_CTe = pEmitente;
}

// ---- create, show, close ---------------------------------------------------

void TF_eDoc_Nativo::FormCreate(Component* Sender) {
    // The base form's set-up comes first, then this form's own state is put back to its starting
    // values. An exception from the settings below leaves the printer's name unread and
    // unselected.
    TF_Single_Form5::FormCreate(Sender);
    FSQLPlugBoleto.clear();
    FSemControle = false;
    vParametroDataFaturamento = 0;
    vDataFaturamento.clear();
    V_ValidaSigSifApuracaoFechamentoAbate = false;
    V_ExistGuiaRecolhimento = false;
    // The DFe page stays out of sight until other code asks for it.
    TabSheetDFe.SetTabVisible(false);

    // The installed printers, then one empty entry.
    cmbImpressoras.Items().Clear();
    const std::vector<std::string> impressoras = office::InstalledPrinters();
    for (const std::string& nome : impressoras)
        cmbImpressoras.Items().Add(nome);
    // The empty entry lets the user choose no printer. With no printer installed the list stays
    // completely empty, without even that entry.
    if (!impressoras.empty())
        cmbImpressoras.Items().Add("");

    // The receipt queries' pause and attempts; the file always ends up with
    // both keys. A value that is not a number stops the creation.
    os::IniFile config(diretorioConfiguracaoKit() + "nfeConfig.ini");
    std::string intervalo = rtl::Trim(config.ReadString("NFe", "IntervaloConsulta"));
    std::string tentativas = rtl::Trim(config.ReadString("NFe", "NumeroTentativas"));
    // The value was trimmed, so a key holding only blanks counts as missing: it becomes "5000", is
    // written back and is then read as the number 5000.
    if (intervalo.empty()) {
        intervalo = "5000";
        config.WriteString("NFe", "IntervaloConsulta", intervalo);
    }
    if (tentativas.empty()) {
        tentativas = "2";
        config.WriteString("NFe", "NumeroTentativas", tentativas);
    }
    // Both keys have been completed by now. With an interval of "abc" and no number of attempts,
    // "2" is still written to the file before the conversion raises.
    FIntervaloConsultaSefaz = rtl::StrToInt(intervalo);
    FNumeroTentativas = rtl::StrToInt(tentativas);

    // The printer of the documents, kept per user.
    FNomeImpressora = os::IniFile(GetNomeDiretorioTemp() + "eDOC.ini").ReadString("NFe", "Printer");
    // Comes last because the list of printers and the saved name must both be in place by then.
    selecionarImpressoraEdoc();
}

// Settles what this opening of the console offers. An already imported received invoice takes the
// short way and hides the manager group; otherwise the commands are set from the visible pages and
// the contingency controls from the current form of issue.
void TF_eDoc_Nativo::FormShow(Component* Sender) {
    TF_Single_Form5::FormShow(Sender);
    pnlAlerta.SetVisible(false);
    pnlAlerta.SetEnabled(false);
    // The order of the tests matters: the field is read only once the query is known to be open
    // and to hold a row. An IMPORTADA value other than 1 leads to the normal way.
    const bool dfe = vIdentificador == "Ex_F_Nota_Entrada_Novo" && Q_NotasDestinadas.Active() &&
                     !Q_NotasDestinadas.IsEmpty() &&
                     Q_NotasDestinadas.FieldByName("IMPORTADA").AsInteger() == 1;
    // Stands before the branch so that the user's preferences are loaded on the short way too.
    carregarPreferenciasUsuario();
    if (dfe) {
        GroupBoxEdoc.SetVisible(false);
        // Nothing below runs for an imported invoice, so the command visibility and the
        // contingency fields keep the values they had.
        return;
    }
    const bool paginaNFe = TabSheetNFe.TabVisible();
    // Offered only on the NFe page for an invoice whose ORIGEM and SITUACAO are both "A". As
    // above, the tests for an open query with rows protect the field reads. The result is still
    // subject to exibirComando.
    exibirComando(BtnCertificados, paginaNFe && Q_NFe.Active() && !Q_NFe.IsEmpty() &&
                                       Q_NFe.FieldByName("ORIGEM").AsString() == "A" &&
                                       Q_NFe.FieldByName("SITUACAO").AsString() == "A");
    // One visible page out of these five is enough. The purchase-order, MDFe and DFe pages do not
    // count, so with only TabSheetMDFe visible the command is hidden.
    exibirComando(btnDocumentos, paginaNFe || TabSheetRomaneio.TabVisible() ||
                                     TabSheetViagem.TabVisible() || TabSheetCTe.TabVisible() ||
                                     TabSheetNFSe.TabVisible());
    exibirComando(btnTermoCompromisso, TabSheetRomaneio.TabVisible());
    carregarPreferenciasUsuario();
    btnImprimeNota.SetEnabled(true);
    exibirComando(BtnMonitoramento, utilizaSistemaMonitoramento);
    HabilitarControleContingenciaEPEC(true);
    // formaEmissaoNFe fills this variable through its parameter, so it must run before
    // TrataIndicadoresContingencia uses the value.
    TFormaEmissao forma;
    formaEmissaoNFe(forma);
    TrataIndicadoresContingencia(forma);
    vPermiteContigenciaFSDA = permiteContingenciaFSDA(static_cast<int>(empresaAtiva()));
    // Set to the opposite of the permission: when the active company may use FS-DA it is false,
    // otherwise true. It must follow the line above, which fetches the permission anew at each
    // showing.
    comboModoDesenhado = !vPermiteContigenciaFSDA;
}

// Closing frees the form, so a pointer to the console or to its kits must not be used afterwards;
// the destructor clears the global.
void TF_eDoc_Nativo::FormClose(Component* Sender, CloseAction& Action) {
    (void)Sender;
    RichProgresso.ClearLines();
    Action = CloseAction::caFree;
}

// Takes the logo and the report layout from the parameters' current row. An empty result leaves
// both paths as they were.
void TF_eDoc_Nativo::Q_ParametrosAfterOpen(db::Dataset& DataSet) {
    if (DataSet.IsEmpty())
        return;
    Caminho_Logo = DataSet.FieldByName("ARQUIVO_LOGO").AsString();
    Caminho_RTM = DataSet.FieldByName("ARQUIVO_RTM").AsString();
    if (Caminho_RTM.empty()) {
        std::string pasta = spdNFe->DiretorioTemplates;
        // Adds the separator only where it is missing: "/kit/modelos" and "/kit/modelos/" both
        // lead to "/kit/modelos/Danfe/retrato.rtm". An empty directory gives the relative path
        // "Danfe/retrato.rtm".
        if (!pasta.empty() && pasta.back() != '/')
            pasta += '/';
        Caminho_RTM = pasta + "Danfe/retrato.rtm";
    }
}

void TF_eDoc_Nativo::exibirConsole() {
    // Set before ShowModal, because that call returns only when the console has been closed.
    exibido_ = true;
    ShowModal();
}

// May be called more than once; only the first call releases the form. The mark is set before
// Release so that the factory can recognise through Encerrado a console that is still waiting to
// be freed.
void TF_eDoc_Nativo::encerrar() {
    if (encerrado_)
        return;
    encerrado_ = true;
    Release();
}

// ---- registration ----------------------------------------------------------

namespace {

// The factory's kit console: created hidden, owned by the application, into
// its global instance (an earlier console has freed itself when it closed).
const bool kRegistrado = [] {
    // Runs while the program's static objects are initialised and only stores the inner function;
    // a console is made each time the factory calls that function.
    registrarConsoleNativo([] {
        // Reset before the old console is freed and the new one made, so the global does not point
        // to a dead form if the creation raises.
        F_eDoc_Nativo = nullptr;
        // A console whose work has ended and that waits to be freed gives
        // its name up now.
        if (auto* antigo = App().Find<TF_eDoc_Nativo>("F_eDoc_Nativo");
            antigo != nullptr && antigo->Encerrado())
            Free(antigo);
        auto* console = Create<TF_eDoc_Nativo>(&App());
        F_eDoc_Nativo = console;
        // The kits are passed as plain pointers and stay the property of the console: they are
        // valid only as long as it lives and must not be deleted by the receiver.
        return TConsoleNativo{console, console->spdNFe.get(), console->spdCTe.get(),
                              console->spdMDFe.get()};
    });
    return true;
}();

}  // namespace

VELTA_REGISTER_FORM(TF_eDoc_Nativo)
