// The kit console's form: its pages and panels, the commands and which of
// them this installation offers, create, show and close, the set-up fields
// callers hand over, and its registration with the document-manager factory.

#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/common/MarcasLista.h"
#include "edoc/common/TX2CTe.h"
#include "edoc/common/TX2MDFe.h"
#include "edoc/common/TX2NFe.h"

#include <algorithm>

#include "edoc/factory/ManagerEdoc.h"
#include "framework/global/Lookups.h"
#include "platform/fiscalkit/Components.h"
#include "platform/office/Printers.h"
#include "platform/os/IniFile.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

TF_eDoc_Nativo* F_eDoc_Nativo = nullptr;
double vIdEntidadeUsuarioEdoc = 0;

namespace {

// Commands whose work this installation does not carry yet: they stay
// hidden whatever the pages ask of them.
bool ComandoPendente(const TF_eDoc_Nativo& f, const Control& c) {
    // One command a line, so that each command's issue takes out its own line.
    // clang-format off
    const Control* const pendentes[] = {&f.BtnMonitoramento};
    // clang-format on
    return std::find(std::begin(pendentes), std::end(pendentes), &c) != std::end(pendentes);
}

void Legenda(Label& l, WinControl& pai, const std::string& texto) {
    l.SetParent(&pai);
    l.SetCaption(texto);
}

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

void Coluna(GridDBTableView& view, const std::string& prefixo, const char* campo,
            const char* legenda, int largura) {
    ColunaGradeMarcada(view, prefixo, campo, legenda, largura);
}

// The invoice grids of the load and purchase-order pages: a tick column and
// the invoice columns, the tick the only editable cell.
void GradeNotas(KitGrid& grade, GridDBTableView& view, db::DataSource& fonte, TabSheet& pagina,
                const std::string& prefixo, GridColumn*& idNota) {
    MontaGradeMarcada(grade, view, fonte, pagina, prefixo);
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

    TimerAtualizaStatus.SetInterval(180000);
    TimerAtualizaStatus.SetEnabled(true);
    TimerAtualizaStatus.OnTimer = Bind(this, &TF_eDoc_Nativo::TimerAtualizaStatusTimer);
    TimerStandBy.SetEnabled(false);
    TimerStandBy.SetInterval(60000);
    TimerStandBy.OnTimer = Bind(this, &TF_eDoc_Nativo::TimerStandByTimer);
    OnClose = [this](Component* Sender, CloseAction& Action) { FormClose(Sender, Action); };
}

TF_eDoc_Nativo::~TF_eDoc_Nativo() {
    if (F_eDoc_Nativo == this)
        F_eDoc_Nativo = nullptr;
}

void TF_eDoc_Nativo::MontaTela() {
    SetHeight(720);
    // Certificate, pending-contingency and communication-failure panels on
    // top; the log, commands, manager group and selection at the bottom;
    // the pages fill the rest.
    pnlVerificaCertificado.SetParent(this);
    pnlVerificaCertificado.SetAlign(Align::alTop);
    pnlVerificaCertificado.SetHeight(30);
    lblInfoCertificado.SetParent(&pnlVerificaCertificado);
    lblInfoCertificado.SetAlign(Align::alClient);
    lblInfoCertificado.SetAlignment(Alignment::taCenter);
    lblInfoCertificado.Font().Name = "Arial";
    lblInfoCertificado.Font().FontColor = clRed;
    lblInfoCertificado.Font().Size = 15;
    lblInfoCertificado.Font().Style = fsBold;
    pnlAlerta.SetParent(this);
    pnlAlerta.SetAlign(Align::alTop);
    pnlAlerta.SetHeight(26);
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

    // The progress log.
    GroupBoxProgresso.SetParent(this);
    GroupBoxProgresso.SetAlign(Align::alBottom);
    GroupBoxProgresso.SetHeight(110);
    GroupBoxProgresso.SetCaption("Progresso");
    RichProgresso.SetParent(&GroupBoxProgresso);
    RichProgresso.SetAlign(Align::alClient);
    RichProgresso.SetReadOnly(true);

    // The manager group.
    GroupBoxEdoc.SetParent(this);
    GroupBoxEdoc.SetAlign(Align::alBottom);
    GroupBoxEdoc.SetHeight(112);
    GroupBoxEdoc.SetCaption("Gerenciador e-Doc");
    lblAmbiente.SetParent(&GroupBoxEdoc);
    lblAmbiente.SetBounds(10, 20, 300, 17);
    lblAmbiente.Font().Style = fsBold;
    Legenda(Label21, GroupBoxEdoc, "Situação SEFAZ");
    Label21.SetBounds(10, 44, 110, 17);
    lblSefaz.SetParent(&GroupBoxEdoc);
    lblSefaz.SetBounds(125, 44, 380, 17);
    Legenda(Label22, GroupBoxEdoc, "Situação SCAN");
    Label22.SetBounds(10, 68, 110, 17);
    lblScan.SetParent(&GroupBoxEdoc);
    lblScan.SetBounds(125, 68, 380, 17);
    Legenda(lblModo, GroupBoxEdoc, "Modo");
    lblModo.SetBounds(520, 22, 40, 17);
    comboModo.SetParent(&GroupBoxEdoc);
    comboModo.SetBounds(565, 18, 160, 21);
    comboModo.SetStyle(ComboBoxStyle::csDropDownList);
    comboModo.Items().Assign({"Normal", "FS-DA", "SCAN", "EPEC"});
    comboModoObjetos.assign(4, 0);
    comboModo.OnChange = Bind(this, &TF_eDoc_Nativo::comboModoChange);
    comboModo.OnCloseUp = Bind(this, &TF_eDoc_Nativo::comboModoCloseUp);
    Botao(btnAtualizaStatus, GroupBoxEdoc, "Atualiza");
    btnAtualizaStatus.SetBounds(735, 16, 80, 25);
    btnAtualizaStatus.OnClick = Bind(this, &TF_eDoc_Nativo::btnAtualizaStatusClick);
    Botao(btnContingencia, GroupBoxEdoc, "EPEC");
    btnContingencia.SetBounds(825, 16, 80, 25);
    btnContingencia.SetHint("Visualizar e Transmitir Documentos EPEC não Autorizados");
    btnContingencia.SetShowHint(true);
    btnContingencia.OnClick = Bind(this, &TF_eDoc_Nativo::btnContingenciaClick);
    GroupBoxMotivoContingencia.SetParent(&GroupBoxEdoc);
    GroupBoxMotivoContingencia.SetBounds(520, 46, 460, 56);
    GroupBoxMotivoContingencia.SetCaption("Motivo Contingência");
    GroupBoxMotivoContingencia.SetVisible(false);
    ComboBoxMotivoContingencia.SetParent(&GroupBoxMotivoContingencia);
    ComboBoxMotivoContingencia.SetBounds(8, 22, 440, 21);

    // The command panel.
    Panel1.SetParent(this);
    Panel1.SetAlign(Align::alBottom);
    Panel1.SetHeight(80);
    Legenda(lblOperacoes, Panel1, "Operações");
    lblOperacoes.SetBounds(8, 4, 120, 17);
    Legenda(LblDanfeDacte, Panel1, "DANFE");
    LblDanfeDacte.SetBounds(440, 4, 100, 17);
    Legenda(lblExtras, Panel1, "Extras");
    lblExtras.SetBounds(620, 4, 100, 17);
    int x = 8;
    for (Button* b : {&btnEnvia, &btnResolve, &btnCancela, &btnInutiliza, &btnEncerra}) {
        b->SetParent(&Panel1);
        b->SetBounds(x, 22, 82, 25);
        x += 86;
    }
    btnPreview.SetParent(&Panel1);
    btnPreview.SetBounds(440, 22, 82, 25);
    btnImprime.SetParent(&Panel1);
    btnImprime.SetBounds(527, 22, 82, 25);
    x = 620;
    for (Button* b : {&btnReenvia, &btnExporta, &btnDocumentos, &btnDocumentosPy}) {
        b->SetParent(&Panel1);
        b->SetBounds(x, 22, 90, 25);
        x += 94;
    }
    x = 8;
    for (Button* b : {&BtnCertificados, &btnComprovante, &btnComprovantePy, &BtnMonitoramento,
                      &btnTermoCompromisso}) {
        b->SetParent(&Panel1);
        b->SetBounds(x, 50, 120, 25);
        x += 124;
    }
    btnEnvia.SetCaption("Envia");
    btnResolve.SetCaption("Resolve");
    btnEnvia.OnClick = Bind(this, &TF_eDoc_Nativo::btnEnviaClick);
    btnResolve.OnClick = Bind(this, &TF_eDoc_Nativo::btnResolveClick);
    btnCancela.OnClick = Bind(this, &TF_eDoc_Nativo::btnCancelaClick);
    btnInutiliza.OnClick = Bind(this, &TF_eDoc_Nativo::btnInutilizaClick);
    btnEncerra.OnClick = Bind(this, &TF_eDoc_Nativo::btnEncerraClick);
    btnInserirCondutor.OnClick = Bind(this, &TF_eDoc_Nativo::btnInserirCondutorClick);
    btnExporta.OnClick = Bind(this, &TF_eDoc_Nativo::btnExportaClick);
    btnTermoCompromisso.OnClick = Bind(this, &TF_eDoc_Nativo::btnTermoCompromissoClick);
    CopiarChaveAcesso1.OnClick = Bind(this, &TF_eDoc_Nativo::CopiarChaveAcesso1Click);
    btnPreview.OnClick = Bind(this, &TF_eDoc_Nativo::btnPreviewClick);
    btnImprime.OnClick = Bind(this, &TF_eDoc_Nativo::btnImprimeClick);
    btnCancela.SetCaption("Cancela");
    btnInutiliza.SetCaption("Inutiliza");
    btnEncerra.SetCaption("Encerra");
    btnPreview.SetCaption("Preview");
    btnImprime.SetCaption("Imprime");
    btnReenvia.SetCaption("Reenvia Email");
    btnExporta.SetCaption("Exporta XML");
    btnDocumentos.SetCaption("Documentos");
    btnDocumentosPy.SetCaption("Documentos");
    BtnCertificados.SetCaption("Certificados");
    btnComprovante.SetCaption("Comprovantes");
    btnComprovantePy.SetCaption("Comprovante");
    BtnMonitoramento.SetCaption("Monitoramento");
    btnTermoCompromisso.SetCaption("Termo Compromisso");
    Legenda(lblImpressora, Panel1, "Impressora");
    lblImpressora.SetBounds(640, 54, 70, 17);
    cmbImpressoras.SetParent(&Panel1);
    cmbImpressoras.SetBounds(715, 50, 265, 21);
    cmbImpressoras.SetStyle(ComboBoxStyle::csDropDownList);
    cmbImpressoras.OnCloseUp = Bind(this, &TF_eDoc_Nativo::cmbImpressorasCloseUp);

    // The form-printing panel (in place of the commands).
    Pnl_Impressao.SetParent(this);
    Pnl_Impressao.SetAlign(Align::alBottom);
    Pnl_Impressao.SetHeight(40);
    Pnl_Impressao.SetVisible(false);
    Legenda(lblDataCertificado, Pnl_Impressao, "Data Certificado");
    lblDataCertificado.SetBounds(8, 12, 110, 17);
    lblInfoDataCertificado.SetParent(&Pnl_Impressao);
    lblInfoDataCertificado.SetBounds(122, 12, 160, 17);
    lblInfoDataCertificado.Font().FontColor = clNavy;
    lblInfoDataCertificado.Font().Style = fsBold;
    Botao(btnImprimeNota, Pnl_Impressao, "Imprime");
    btnImprimeNota.SetBounds(300, 7, 90, 25);
    Botao(BtnCancelaIntegral, Pnl_Impressao, "Integral");
    BtnCancelaIntegral.SetBounds(395, 7, 90, 25);
    Botao(BtnCancelaFormulario, Pnl_Impressao, "Formulário");
    BtnCancelaFormulario.SetBounds(490, 7, 90, 25);

    // The selection panel.
    Panel4.SetParent(this);
    Panel4.SetAlign(Align::alBottom);
    Panel4.SetHeight(32);
    const std::pair<SpeedButton*, const char*> selecao[] = {
        {&b_SelecionarTodos, "Selecionar Todos"},
        {&b_DesmarcarTodos, "Desmarcar Todos"},
        {&b_InverterSelecao, "Inverter Seleção"}};
    x = 8;
    for (auto [botao, dica] : selecao) {
        botao->SetParent(&Panel4);
        botao->SetHint(dica);
        botao->SetShowHint(true);
        botao->SetBounds(x, 3, 25, 25);
        x += 28;
    }
    b_SelecionarTodos.OnClick = Bind(this, &TF_eDoc_Nativo::b_SelecionarTodosClick);
    b_DesmarcarTodos.OnClick = Bind(this, &TF_eDoc_Nativo::b_DesmarcarTodosClick);
    b_InverterSelecao.OnClick = Bind(this, &TF_eDoc_Nativo::b_InverterSelecaoClick);
    Botao(btnExportaRomaneioExcel, Panel4, "Exportar Excel");
    btnExportaRomaneioExcel.SetBounds(100, 3, 110, 25);
    btnExportaRomaneioExcel.OnClick = Bind(this, &TF_eDoc_Nativo::btnExportaRomaneioExcelClick);

    // The pages.
    PageControl1.SetParent(this);
    PageControl1.SetAlign(Align::alClient);
    const std::pair<TabSheet*, const char*> paginas[] = {{&TabSheetNFe, "NFe"},
                                                         {&TabSheetCTe, "CTe"},
                                                         {&TabSheetNFSe, "NFSe"},
                                                         {&TabSheetRomaneio, "Romaneio"},
                                                         {&TabSheetOrdemCompra, "Ordem de Compra"},
                                                         {&TabSheetViagem, "Viagem"},
                                                         {&TabSheetMDFe, "MDFe"},
                                                         {&TabSheetDFe, " DFe "}};
    for (auto [pagina, legenda] : paginas) {
        pagina->SetPageControl(&PageControl1);
        pagina->SetCaption(legenda);
    }

    // NFe: the invoice's record in two columns.
    pnlNFe.SetParent(&TabSheetNFe);
    pnlNFe.SetAlign(Align::alClient);
    const struct {
        Label* legenda;
        const char* texto;
        DBText* valor;
        const char* campo;
        int coluna;
        int linha;
        int largura;
    } registro[] = {
        {&lblNFeId, "ID", &DBTextId, "ID_NOTA_FISCAL", 0, 0, 120},
        {&lblNFeTipo, "Tipo", &DBTextTipo, "TIPO", 0, 1, 120},
        {&lblNFeDocumento, "Documento", &DBTextDocumento, "NUMERO_DOCUMENTO", 0, 2, 120},
        {&lblNFeEntidade, "Entidade", &DBTextEntidade, "CODIGO_ENTIDADE_DEST", 0, 3, 120},
        {&lblNFeRazaoSocial, "Razão Social", &DBTextRazaoSocial, "NOME_DEST", 0, 4, 330},
        {&lblNFeDataEmissao, "Data Emissão", &DBTextDataEmissao, "DATA_EMISSAO", 1, 0, 200},
        {&lblNFeValor, "Valor", &DBTextValor, "VALOR_TOTAL", 1, 1, 200},
        {&lblNFeChave, "Chave de Acesso", &DBText4, "CHAVE_ACESSO", 1, 2, 360},
        {&lblNFeSituacao, "Situação", &DBTextSituacao, "SITUACAO_NOTA", 1, 3, 360}};
    for (const auto& r : registro) {
        const int esquerda = 8 + r.coluna * 480;
        const int topo = 8 + r.linha * 24;
        Legenda(*r.legenda, pnlNFe, r.texto);
        r.legenda->SetBounds(esquerda, topo, 105, 17);
        Campo(*r.valor, pnlNFe, DS_NFE, r.campo, r.largura);
        r.valor->SetBounds(esquerda + 110, topo, r.largura, 17);
    }
    DBText4.SetPopupMenu(&PopupChaveAcesso);
    GroupCancelamento.SetParent(&pnlNFe);
    GroupCancelamento.SetBounds(8, 130, 940, 50);
    GroupCancelamento.SetCaption("Cancelamento");
    GroupCancelamento.SetVisible(false);
    Legenda(lblNFeProtocoloCancelamento, GroupCancelamento, "Protocolo");
    lblNFeProtocoloCancelamento.SetBounds(8, 22, 70, 17);
    Campo(DBTextProtocoloCancelamento, GroupCancelamento, DS_NFE, "PROTOCOLO_CANCELAMENTO", 330);
    DBTextProtocoloCancelamento.SetBounds(82, 22, 330, 17);
    Legenda(lblNFeUsuarioCancelamento, GroupCancelamento, "Usuário");
    lblNFeUsuarioCancelamento.SetBounds(480, 22, 60, 17);
    Campo(DBTextUsuarioCancelamento, GroupCancelamento, DS_NFE, "USUARIO_CANCELAMENTO", 300);
    DBTextUsuarioCancelamento.SetBounds(545, 22, 300, 17);
    CopiarChaveAcesso1.SetCaption("Copiar Chave Acesso");
    PopupChaveAcesso.Items().Add(&CopiarChaveAcesso1);

    // The list pages.
    GridColumn* id = nullptr;
    pnlRomaneioBotoes.SetParent(&TabSheetRomaneio);
    pnlRomaneioBotoes.SetAlign(Align::alBottom);
    pnlRomaneioBotoes.SetHeight(32);
    Botao(btnObservacoesRomaneio, pnlRomaneioBotoes, "Observações");
    btnObservacoesRomaneio.SetBounds(8, 3, 100, 25);
    Botao(btnDesfazer, pnlRomaneioBotoes, "Desfazer Faturamento");
    btnDesfazer.SetBounds(112, 3, 150, 25);
    btnDesfazer.OnClick = Bind(this, &TF_eDoc_Nativo::btnDesfazerClick);
    GradeNotas(cxGridRomaneio, DBTVRomaneio, DS_Romaneio, TabSheetRomaneio, "DBTVRomaneio", id);
    Coluna(DBTVRomaneio, "DBTVRomaneio", "REENTREGA", "Reentrega", 70);
    Coluna(DBTVRomaneio, "DBTVRomaneio", "SEQUENCIAL_ROMANEIO", "Romaneio", 70);
    pnlOrdemCompraBotoes.SetParent(&TabSheetOrdemCompra);
    pnlOrdemCompraBotoes.SetAlign(Align::alBottom);
    pnlOrdemCompraBotoes.SetHeight(32);
    pnlOrdemCompraBotoes.SetVisible(false);
    Botao(btnObservacoesCompraGado, pnlOrdemCompraBotoes, "Observações");
    btnObservacoesCompraGado.SetBounds(8, 3, 100, 25);
    GradeNotas(cxGridOrdemCompra, DBTVOrdemCompra, DS_OrdemCompra, TabSheetOrdemCompra,
               "DBTVOrdemCompra", id);
    Coluna(DBTVOrdemCompra, "DBTVOrdemCompra", "TIPO", "Tipo", 40);
    montarPaginaNFSe();
    montarPaginaCTe();
    montarAverbacao();
    montarPaginaMDFe();
    montarObservacoes();
    montarConsultasBoletos();
    montarNotaImpressa();
    pnlDFe.SetParent(&TabSheetDFe);
    pnlDFe.SetAlign(Align::alClient);
    const struct {
        Label* legenda;
        const char* texto;
        DBText* valor;
        const char* campo;
    } dfe[] = {{&lblDFeDocumento, "Documento", &DBTextDFeDocumento, "NUMERO_DOCUMENTO"},
               {&lblDFeEntidade, "Emitente", &DBTextDFeEntidade, "NOME_DEST"},
               {&lblDFeChave, "Chave de Acesso", &DBTextDFeChave, "CHAVE_ACESSO_NFE"},
               {&lblDFeSituacao, "Situação", &DBTextDFeSituacao, "SITUACAO_NOTA"}};
    int topo = 8;
    for (const auto& r : dfe) {
        Legenda(*r.legenda, pnlDFe, r.texto);
        r.legenda->SetBounds(8, topo, 105, 17);
        Campo(*r.valor, pnlDFe, DS_NotasDestinadas, r.campo, 400);
        r.valor->SetBounds(118, topo, 400, 17);
        topo += 24;
    }

    for (Control* c : std::initializer_list<Control*>{&btnEnvia,
                                                      &btnResolve,
                                                      &btnCancela,
                                                      &btnInutiliza,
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
                                                      &btnObservacoesCompraGado,
                                                      &btnImprimeNota,
                                                      &BtnCancelaIntegral,
                                                      &BtnCancelaFormulario})
        exibirComando(*c, true);
    // Closing is a command of the manifests' page only.
    exibirComando(btnEncerra, false);
    btnDocumentosPy.SetVisible(false);
    btnComprovantePy.SetVisible(false);
}

void TF_eDoc_Nativo::montarPaginaNFSe() {
    GridColumn* id = nullptr;
    GradeNotas(cxGridNFSe, cxGridNFSeDBTb, DS_NFSe, TabSheetNFSe, "cxGridNFSeDBTb", id);
    Coluna(cxGridNFSeDBTb, "cxGridNFSeDBTb", "CATEGORIA", "Categoria", 120);
}

void TF_eDoc_Nativo::montarPaginaCTe() {
    GridColumn* id = nullptr;
    GradeNotas(cxGridCTe, cxGridDBTCTeAvulso, DS_CTe, TabSheetCTe, "cxGridDBTCTeAvulso", id);
    Coluna(cxGridDBTCTeAvulso, "cxGridDBTCTeAvulso", "ID_CTE", "CTe", 60);
    Coluna(cxGridDBTCTeAvulso, "cxGridDBTCTeAvulso", "DESCRICAO_TIPO_CTE", "Tipo CTe", 110);
    Coluna(cxGridDBTCTeAvulso, "cxGridDBTCTeAvulso", "CHAVE_ACESSO", "Chave Acesso", 300);
    GradeNotas(cxGridViagem, cxGridDBTViagem, DS_Viagem, TabSheetViagem, "cxGridDBTViagem", id);
    Coluna(cxGridDBTViagem, "cxGridDBTViagem", "ID_CTE", "CTe", 60);
    Coluna(cxGridDBTViagem, "cxGridDBTViagem", "ID_CTE_VIAGEM", "Viagem", 60);
    Coluna(cxGridDBTViagem, "cxGridDBTViagem", "CHAVE_ACESSO", "Chave Acesso", 300);
    pnlViagemBotoes.SetParent(&TabSheetViagem);
    pnlViagemBotoes.SetAlign(Align::alBottom);
    pnlViagemBotoes.SetHeight(32);
    Botao(btnDesfazerFaturamentoCTe, pnlViagemBotoes, "Desfazer Manifestação");
    btnDesfazerFaturamentoCTe.SetBounds(8, 3, 150, 25);
    btnDesfazerFaturamentoCTe.OnClick = Bind(this, &TF_eDoc_Nativo::btnDesfazerFaturamentoCTeClick);
    Botao(btnObservacoesViagem, pnlViagemBotoes, "Observações");
    btnObservacoesViagem.SetBounds(162, 3, 100, 25);
}

void TF_eDoc_Nativo::montarPaginaMDFe() {
    const std::string p = "cxGridDBTVMDFe";
    cxGridMDFe.SetParent(&TabSheetMDFe);
    cxGridMDFe.SetAlign(Align::alClient);
    cxGridMDFe.CreateLevel(&cxGridDBTVMDFe, p + "Level1");
    cxGridDBTVMDFe.SetDataSource(&DS_MDFe);
    cxGridDBTVMDFe.SetEditing(true);
    cxGridDBTVMDFe.SetMultiSelect(true);
    GridColumn& sel = cxGridDBTVMDFe.CreateColumn(p + "SEL");
    sel.SetFieldName("SEL");
    sel.SetCaption("Sel");
    sel.SetWidth(30);
    sel.SetCheckBox(1, 0);
    sel.SetEditing(true);
    const struct {
        const char* campo;
        const char* legenda;
        int largura;
    } colunas[] = {{"MODELO", "Mod", 35},
                   {"ESPECIE", "Esp", 35},
                   {"SERIE", "Série", 40},
                   {"NUMERO_MDFE", "Documento", 70},
                   {"ID_MDFE", "MDFe", 60},
                   {"DESCRICAO_SITUACAO", "Situação", 110},
                   {"MODO", "Modo", 90},
                   {"DESCRICAO_TIPO_EMITENTE", "Tipo MDFe", 160},
                   {"EMITENTE_ID_ENTIDADE", "EMITENTE_ID_ENTIDADE", 60},
                   {"EMITENTE_RAZAO_SOCIAL", "Emitente", 200},
                   {"VEICULO1_PLACA", "Placa", 70},
                   {"DATA_EMISSAO", "Emissão", 80},
                   {"TOTAL_VALOR_MERCADORIA_TRANSP", "Valor Carga", 90},
                   {"USUARIO_CRIACAO", "Usuário Criação", 100},
                   {"TOTAL_QUANTIDADE_DOC", "Qtd Doc.", 60},
                   {"USUARIO_CANCELAMENTO", "Usuário Cancelamento", 136},
                   {"DATA_CANCELAMENTO", "Data Cancelamento", 120},
                   {"CHAVE_ACESSO", "Chave Acesso", 300}};
    for (const auto& c : colunas)
        Coluna(cxGridDBTVMDFe, p, c.campo, c.legenda, c.largura);
    cxGridDBTVMDFe.ColumnByFieldName("ID_MDFE")->SetVisible(false);
    cxGridDBTVMDFe.ColumnByFieldName("EMITENTE_ID_ENTIDADE")->SetVisible(false);
    pnlMDFeBotoes.SetParent(&TabSheetMDFe);
    pnlMDFeBotoes.SetAlign(Align::alBottom);
    pnlMDFeBotoes.SetHeight(32);
    Botao(btnObservacaoMDFe, pnlMDFeBotoes, "Observações");
    btnObservacaoMDFe.SetBounds(8, 3, 100, 25);
    Botao(btnInserirCondutor, Panel1, "Inserir Condutor");
    btnInserirCondutor.SetVisible(false);
}

void TF_eDoc_Nativo::exibirComando(Control& comando, bool visivel) {
    comando.SetVisible(visivel && !ComandoPendente(*this, comando));
}

// ---- set-up fields -----------------------------------------------------------

void TF_eDoc_Nativo::parametroControleDataFaturamento(int pParametroDataFaturamento,
                                                      const std::string& pDataFaturamento,
                                                      int pCodigoEmpresa) {
    vParametroDataFaturamento = pParametroDataFaturamento;
    vDataFaturamento = pDataFaturamento;
    vCodigoEmpresa = pCodigoEmpresa;
}

void TF_eDoc_Nativo::parametroControleCTe(double vEmitente_CTe) {
    FEmitente_CTe = vEmitente_CTe;
}

void TF_eDoc_Nativo::fncSetIdentificador(const std::string& pIdentificador) {
    vIdentificador = pIdentificador;
}

void TF_eDoc_Nativo::fncSetEmitenteCTe(double pEmitente) {
    FEmitente_CTe = pEmitente;
}

// ---- create, show, close ---------------------------------------------------

void TF_eDoc_Nativo::FormCreate(Component* Sender) {
    TF_Single_Form5::FormCreate(Sender);
    FSQLPlugBoleto = Q_ParametrosPlugBoleto.SQL().Text();
    FSemControle = false;
    vParametroDataFaturamento = 0;
    vDataFaturamento.clear();
    V_ValidaSigSifApuracaoFechamentoAbate = false;
    V_ExistGuiaRecolhimento = false;
    TabSheetDFe.SetTabVisible(false);

    // The installed printers, then one empty entry.
    cmbImpressoras.Items().Clear();
    const std::vector<std::string> impressoras = office::InstalledPrinters();
    for (const std::string& nome : impressoras)
        cmbImpressoras.Items().Add(nome);
    if (!impressoras.empty())
        cmbImpressoras.Items().Add("");

    // The receipt queries' pause and attempts; the file always ends up with
    // both keys. A value that is not a number stops the creation.
    os::IniFile config(diretorioConfiguracaoKit() + "nfeConfig.ini");
    std::string intervalo = rtl::Trim(config.ReadString("NFe", "IntervaloConsulta"));
    std::string tentativas = rtl::Trim(config.ReadString("NFe", "NumeroTentativas"));
    if (intervalo.empty()) {
        intervalo = "5000";
        config.WriteString("NFe", "IntervaloConsulta", intervalo);
    }
    if (tentativas.empty()) {
        tentativas = "2";
        config.WriteString("NFe", "NumeroTentativas", tentativas);
    }
    FIntervaloConsultaSefaz = rtl::StrToInt(intervalo);
    FNumeroTentativas = rtl::StrToInt(tentativas);

    // The printer of the documents, kept per user.
    FNomeImpressora = os::IniFile(GetNomeDiretorioTemp() + "eDOC.ini").ReadString("NFe", "Printer");
    selecionarImpressoraEdoc();
}

void TF_eDoc_Nativo::FormShow(Component* Sender) {
    TF_Single_Form5::FormShow(Sender);
    pnlAlerta.SetVisible(false);
    pnlAlerta.SetEnabled(false);
    const bool dfe = vIdentificador == "Ex_F_Nota_Entrada_Novo" && Q_NotasDestinadas.Active() &&
                     !Q_NotasDestinadas.IsEmpty() &&
                     Q_NotasDestinadas.FieldByName("IMPORTADA").AsInteger() == 1;
    carregarPreferenciasUsuario();
    if (dfe) {
        GroupBoxEdoc.SetVisible(false);
        return;
    }
    const bool paginaNFe = TabSheetNFe.TabVisible();
    exibirComando(BtnCertificados, paginaNFe && Q_NFe.Active() && !Q_NFe.IsEmpty() &&
                                       Q_NFe.FieldByName("ORIGEM").AsString() == "A" &&
                                       Q_NFe.FieldByName("SITUACAO").AsString() == "A");
    exibirComando(btnDocumentos, paginaNFe || TabSheetRomaneio.TabVisible() ||
                                     TabSheetViagem.TabVisible() || TabSheetCTe.TabVisible() ||
                                     TabSheetNFSe.TabVisible());
    exibirComando(btnTermoCompromisso, TabSheetRomaneio.TabVisible());
    carregarPreferenciasUsuario();
    btnImprimeNota.SetEnabled(true);
    exibirComando(BtnMonitoramento, utilizaSistemaMonitoramento);
    try {
        HabilitarControleContingenciaEPEC(true);
    } catch (const rtl::EAbort&) {
        // Without the control's interval the rest of the show is left out.
        return;
    }
    TFormaEmissao forma;
    formaEmissaoNFe(forma);
    TrataIndicadoresContingencia(forma);
    vPermiteContigenciaFSDA = permiteContingenciaFSDA(static_cast<int>(empresaAtiva()));
    comboModoDesenhado = !vPermiteContigenciaFSDA;
}

void TF_eDoc_Nativo::FormClose(Component* Sender, CloseAction& Action) {
    (void)Sender;
    RichProgresso.ClearLines();
    Action = CloseAction::caFree;
}

void TF_eDoc_Nativo::Q_ParametrosAfterOpen(db::Dataset& DataSet) {
    if (DataSet.IsEmpty())
        return;
    Caminho_Logo = DataSet.FieldByName("ARQUIVO_LOGO").AsString();
    Caminho_RTM = DataSet.FieldByName("ARQUIVO_RTM").AsString();
    if (Caminho_RTM.empty()) {
        std::string pasta = spdNFe->DiretorioTemplates;
        if (!pasta.empty() && pasta.back() != '/')
            pasta += '/';
        Caminho_RTM = pasta + "Danfe/retrato.rtm";
    }
}

void TF_eDoc_Nativo::exibirConsole() {
    exibido_ = true;
    ShowModal();
}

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
    registrarConsoleNativo([] {
        F_eDoc_Nativo = nullptr;
        // A console whose work has ended and that waits to be freed gives
        // its name up now.
        if (auto* antigo = App().Find<TF_eDoc_Nativo>("F_eDoc_Nativo");
            antigo != nullptr && antigo->Encerrado())
            Free(antigo);
        auto* console = Create<TF_eDoc_Nativo>(&App());
        F_eDoc_Nativo = console;
        return TConsoleNativo{console, console->spdNFe.get(), console->spdCTe.get(),
                              console->spdMDFe.get()};
    });
    return true;
}();

}  // namespace

VELTA_REGISTER_FORM(TF_eDoc_Nativo)
