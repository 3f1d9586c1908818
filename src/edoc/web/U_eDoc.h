#pragma once

// TF_eDoc ("Gerenciador e-Doc"): the electronic-document console that does
// every fiscal operation through the fiscal document server's HTTP API. The
// factory creates it when the company's messenger is "M"; one gerenciar
// operation fills its page, shows it modally and returns when the user closes
// it; the caller frees it.
//
// The implementation is split by concern: U_eDoc.cpp (the form, its panels
// and commands, create, show, the log, registration), U_eDoc_Sql.cpp (the
// list and parameter queries), U_eDoc_Entrada.cpp (the gerenciar entries),
// U_eDoc_Selecao.cpp (marks, the current list and the selection),
// U_eDoc_TX2.cpp (the NF-e TX2 text through the shared builder),
// U_eDoc_Envio.cpp and U_eDoc_Retorno.cpp (the NF-e transmission, the
// server's answer and the invoices' situations), U_eDoc_Resolve.cpp,
// U_eDoc_Extras.cpp (e-mail re-send, XML export, observations),
// U_eDoc_Cancelamento.cpp (the NF-e cancellation), U_eDoc_Integracoes.cpp
// (the billing-date control, the payment services, the load's hooks and the
// pallet voucher around a send),
// U_eDoc_Modo.cpp (the server's emission mode and status, the failure
// panel), U_eDoc_Certificado.cpp (the certificate expiry and the EPEC
// control); the CT-e: U_eDoc_CTe.cpp (entries, modes, selection, the trip
// page), U_eDoc_CTe_Situacao.cpp (situations, checks, billing undo),
// U_eDoc_CTe_TX2.cpp (the text through the shared builder),
// U_eDoc_CTe_Envio.cpp (sending), U_eDoc_CTe_Resolve.cpp (results, resolve,
// status and mode) and U_eDoc_CTe_Cancelamento.cpp (cancellation, XML
// export, e-mail); printing: U_eDoc_Impressao.cpp ("Imprime" and "Preview"),
// U_eDoc_DocumentoRecebido.cpp (a received document), U_eDoc_Relatorios.cpp
// (freight letters, fuelling orders, receipts, the term of commitment),
// U_eDoc_Preferencias.cpp (the user's printing preference) and
// U_eDoc_NotaFormulario.cpp (printed-invoice mode).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "edoc/common/CancelamentoNFe.h"
#include "edoc/common/ConsoleCertificados.h"
#include "edoc/common/TX2NFSe.h"
#include "edoc/factory/U_ControleTipoDocumento.h"
#include "edoc/utilities/ConsoleEPEC.h"
#include "framework/documents/U_eDocImpressaoDocumentos.h"
#include "framework/forms/C_Form5.h"
#include "integrations/monitoramento/ILogMonitoramentoViagens.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/KitGrid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Timer.h"

enum class TOperacaoBoletoEdoc;
struct ConsultasBoletosConsole;
struct ConsultasDocumentosConsole;
struct EstadoExpedicaoConsole;
struct ConsultasAverbacao;
class RelatoriosConferencia;
class RelatorioConferenciaNFSe;
class TAbastecimentoViagem;
class TCartaFrete;
class TRelacaoCanhotos;
class TManagerEdoc;
class OperacoesCupom;
struct TRetornoManager;
class TX2NFe;
class TX2CTe;
class TX2MDFe;
struct OpcoesTX2NFe;
namespace velta::rtl {
class TStringList;
class Variant;
}  // namespace velta::rtl
namespace velta::framework {
struct Row;
}

class TF_eDoc : public TF_Single_Form5,
                public IImplementsEdoc,
                public ConsoleCertificados,
                public ConsoleEPEC,
                public IConsoleDocumentosCTe,
                public ILogMonitoramentoViagens {
    VELTA_UI_CLASS("TF_eDoc")
public:
    explicit TF_eDoc(velta::ui::Component* AOwner);
    ~TF_eDoc() override;

    // ---- pages
    velta::ui::PageControl PageControl1{this, "PageControl1"};
    velta::ui::TabSheet TabSheetNFe{this, "TabSheetNFe"};
    velta::ui::TabSheet TabSheetDFe{this, "TabSheetDFe"};
    velta::ui::TabSheet TabSheetOrdemCompra{this, "TabSheetOrdemCompra"};
    velta::ui::TabSheet TabSheetRomaneio{this, "TabSheetRomaneio"};
    velta::ui::TabSheet TabSheetViagem{this, "TabSheetViagem"};
    velta::ui::TabSheet TabSheetCTe{this, "TabSheetCTe"};
    velta::ui::TabSheet TabSheetMDFe{this, "TabSheetMDFe"};
    velta::ui::TabSheet TabSheetNFSe{this, "TabSheetNFSe"};

    // The one invoice of the NF-e page.
    velta::ui::Panel pnlNFe{this, "pnlNFe"};
    velta::ui::Label lblNFeDocumento{this, "lblNFeDocumento"};
    velta::ui::DBText DBTextDocumento{this, "DBTextDocumento"};
    velta::ui::Label lblNFeDestinatario{this, "lblNFeDestinatario"};
    velta::ui::DBText DBTextDestinatario{this, "DBTextDestinatario"};
    velta::ui::Label lblNFeChave{this, "lblNFeChave"};
    velta::ui::DBText DBTextChave{this, "DBTextChave"};
    // "Copiar Chave Acesso" on the invoice's key.
    velta::ui::PopupMenu PopupChaveAcesso{this, "PopupChaveAcesso"};
    velta::ui::MenuItem CopiarChaveAcesso1{this, "CopiarChaveAcesso1"};
    velta::ui::Label lblNFeSituacao{this, "lblNFeSituacao"};
    velta::ui::DBText DBTextSituacao{this, "DBTextSituacao"};
    velta::ui::GroupBox GroupCancelamento{this, "GroupCancelamento"};
    velta::ui::DBText DBTextProtocoloCancelamento{this, "DBTextProtocoloCancelamento"};

    // The list pages.
    velta::ui::KitGrid cxGridRomaneio{this, "cxGridRomaneio"};
    velta::ui::GridDBTableView DBTVRomaneio{this, "DBTVRomaneio"};
    velta::ui::KitGrid cxGridOrdemCompra{this, "cxGridOrdemCompra"};
    velta::ui::GridDBTableView DBTVOrdemCompra{this, "DBTVOrdemCompra"};

    // The CT-e page and the trip page with its billing undo.
    velta::ui::KitGrid cxGridCTeAvulso{this, "cxGridCTeAvulso"};
    velta::ui::GridDBTableView cxGridDBTCTeAvulso{this, "cxGridDBTCTeAvulso"};
    velta::ui::Panel pnlViagem{this, "pnlViagem"};
    velta::ui::Button btnDesfazerFaturamentoCTe{this, "btnDesfazerFaturamentoCTe"};
    velta::ui::Button btnObservacoesViagem{this, "btnObservacoesViagem"};
    velta::ui::KitGrid cxGridViagem{this, "cxGridViagem"};
    velta::ui::GridDBTableView cxGridDBTViagem{this, "cxGridDBTViagem"};

    // The NFS-e page.
    velta::ui::KitGrid cxGridNFSe{this, "cxGridNFSe"};
    velta::ui::GridDBTableView cxGridNFSeDBTb{this, "cxGridNFSeDBTb"};

    // The MDF-e page.
    velta::ui::Panel pnlMDFeBotoes{this, "pnlMDFeBotoes"};
    velta::ui::Button btnObservacaoMDFe{this, "btnObservacaoMDFe"};
    // Hidden by the page set-ups; its handler works alike.
    velta::ui::Button btnInserirCondutor{this, "btnInserirCondutor"};
    velta::ui::KitGrid cxGridMDFe{this, "cxGridMDFe"};
    velta::ui::GridDBTableView cxGridDBTVMDFe{this, "cxGridDBTVMDFe"};

    // ---- the selection panel
    velta::ui::Panel Panel4{this, "Panel4"};
    velta::ui::SpeedButton b_SelecionarTodos{this, "b_SelecionarTodos"};
    velta::ui::SpeedButton b_DesmarcarTodos{this, "b_DesmarcarTodos"};
    velta::ui::SpeedButton b_InverterSelecao{this, "b_InverterSelecao"};
    velta::ui::Button btnExportaRomaneioExcel{this, "btnExportaRomaneioExcel"};
    velta::ui::Button btnObservacoesRomaneio{this, "btnObservacoesRomaneio"};

    // ---- certificate, alert and communication panels
    velta::ui::Panel pnlVerificaCertificado{this, "pnlVerificaCertificado"};
    velta::ui::Label lblInfoCertificado{this, "lblInfoCertificado"};
    velta::ui::Panel pnlAlerta{this, "pnlAlerta"};
    velta::ui::Label lblTextoDocumentosPendentes{this, "lblTextoDocumentosPendentes"};
    velta::ui::Button btnContingencia{this, "btnContingencia"};
    velta::ui::Panel pnlGerenciador{this, "pnlGerenciador"};
    velta::ui::Panel pnlStatusComunicacaoManager{this, "pnlStatusComunicacaoManager"};
    velta::ui::Memo MemoMensagemFalhaComunicacao{this, "MemoMensagemFalhaComunicacao"};

    // ---- the operation buttons
    velta::ui::Panel Panel1{this, "Panel1"};
    velta::ui::Label lblOperacoes{this, "lblOperacoes"};
    velta::ui::Button btnEnvia{this, "btnEnvia"};
    velta::ui::Button btnResolve{this, "btnResolve"};
    velta::ui::Button btnCancela{this, "btnCancela"};
    velta::ui::Button btnInutiliza{this, "btnInutiliza"};
    velta::ui::Button btnEncerra{this, "btnEncerra"};
    velta::ui::Label LblDanfeDacte{this, "LblDanfeDacte"};
    velta::ui::Button btnImprime{this, "btnImprime"};
    velta::ui::Button btnPreview{this, "btnPreview"};
    velta::ui::Label lblExtras{this, "lblExtras"};
    velta::ui::Button btnReenvia{this, "btnReenvia"};
    velta::ui::Button btnExporta{this, "btnExporta"};
    velta::ui::Button btnDocumentos{this, "btnDocumentos"};
    velta::ui::Button BtnCertificados{this, "BtnCertificados"};
    velta::ui::Button btnComprovante{this, "btnComprovante"};
    velta::ui::Button BtnMonitoramento{this, "BtnMonitoramento"};
    velta::ui::Button btnTermoCompromisso{this, "btnTermoCompromisso"};

    // The manager group: environment, mode, service situations.
    velta::ui::GroupBox GroupBoxEdoc{this, "GroupBoxEdoc"};
    velta::ui::Label lblAmbienteLegenda{this, "lblAmbienteLegenda"};
    velta::ui::Label lblAmbiente{this, "lblAmbiente"};
    velta::ui::Label lblModo{this, "lblModo"};
    velta::ui::ComboBox comboModo{this, "comboModo"};
    velta::ui::Label Label21{this, "Label21"};
    velta::ui::Label lblSefaz{this, "lblSefaz"};
    velta::ui::Label Label22{this, "Label22"};
    velta::ui::Label lblScan{this, "lblScan"};
    velta::ui::Button btnAtualizaStatus{this, "btnAtualizaStatus"};
    velta::ui::GroupBox GroupBoxMotivoContingencia{this, "GroupBoxMotivoContingencia"};
    velta::ui::ComboBox ComboBoxMotivoContingencia{this, "ComboBoxMotivoContingencia"};
    velta::ui::CheckBox chkUtilizarGerenciador{this, "chkUtilizarGerenciador"};
    velta::ui::ComboBox cmbImpressoras{this, "cmbImpressoras"};

    // The print-only panel (companies without electronic invoices).
    velta::ui::Panel Pnl_Impressao{this, "Pnl_Impressao"};
    velta::ui::Button btnImprimeNota{this, "btnImprimeNota"};
    velta::ui::Button BtnCancelaIntegral{this, "BtnCancelaIntegral"};
    velta::ui::Button BtnCancelaFormulario{this, "BtnCancelaFormulario"};
    velta::ui::Button btnComprovantePy{this, "btnComprovantePy"};
    velta::ui::Button btnDocumentosPy{this, "btnDocumentosPy"};
    velta::ui::Label lblDataCertificado{this, "lblDataCertificado"};
    velta::ui::Label lblInfoDataCertificado{this, "lblInfoDataCertificado"};

    // The progress log.
    velta::ui::GroupBox GroupBoxProgresso{this, "GroupBoxProgresso"};
    velta::ui::RichEdit RichProgresso{this, "RichProgresso"};

    velta::ui::Timer TimerAtualizaStatus{this, "TimerAtualizaStatus"};
    velta::ui::Timer TimerStandBy{this, "TimerStandBy"};

    // ---- queries
    velta::db::Query Q_NFe{"Q_NFe"};
    velta::db::DataSource DS_NFe{&Q_NFe, "DS_NFe"};
    velta::db::Query Q_NotasDestinadas{"Q_NotasDestinadas"};
    velta::db::Query Q_Romaneio{"Q_Romaneio"};
    velta::db::UpdateSQL UPD_Romaneio{"UPD_Romaneio"};
    velta::db::DataSource DS_Romaneio{&Q_Romaneio, "DS_Romaneio"};
    velta::db::Query Q_OrdemCompra{"Q_OrdemCompra"};
    velta::db::UpdateSQL UPD_OrdemCompra{"UPD_OrdemCompra"};
    velta::db::DataSource DS_OrdemCompra{&Q_OrdemCompra, "DS_OrdemCompra"};
    velta::db::Query Q_Parametros{"Q_Parametros"};
    velta::db::Query Q_ParametrosVendas{"Q_ParametrosVendas"};
    velta::db::Query Q_NFeSelecionada{"Q_NFeSelecionada"};
    velta::db::Query Q_Observacoes{"Q_Observacoes"};
    velta::db::UpdateSQL UPD_Observacoes{"UPD_Observacoes"};
    velta::db::DataSource DS_Observacoes{&Q_Observacoes, "DS_Observacoes"};
    velta::db::UpdateSQL UPD_NFeSelecionada{"UPD_NFeSelecionada"};
    velta::db::Query Q_Cte{"Q_Cte"};
    velta::db::UpdateSQL UPD_Cte{"UPD_Cte"};
    velta::db::DataSource DS_Cte{&Q_Cte, "DS_Cte"};
    velta::db::Query Q_Viagem{"Q_Viagem"};
    velta::db::UpdateSQL UPD_Viagem{"UPD_Viagem"};
    velta::db::DataSource DS_Viagem{&Q_Viagem, "DS_Viagem"};
    velta::db::Query Q_ViagemCteNfe{"Q_ViagemCteNfe"};
    velta::db::Query Q_CTeSelecionado{"Q_CTeSelecionado"};
    velta::db::Query Q_VerificaFat_NFe_CTe{"Q_VerificaFat_NFe_CTe"};
    velta::db::Query Q_MDFe{"Q_MDFe"};
    velta::db::UpdateSQL UPD_MDFe{"UPD_MDFe"};
    velta::db::DataSource DS_MDFe{&Q_MDFe, "DS_MDFe"};
    velta::db::Query Q_MDFeSelecionado{"Q_MDFeSelecionado"};
    velta::db::Query Q_MDFeRomaneioViagem{"Q_MDFeRomaneioViagem"};
    velta::db::Query Q_VerificaFatVia_MDFe{"Q_VerificaFatVia_MDFe"};
    velta::db::Query Q_MDFeDocumentos{"Q_MDFeDocumentos"};

    // ---- fields of the console
    std::string ServerURL;
    std::string delimitador;
    // The one client of every request to the document server.
    std::unique_ptr<TManagerEdoc> IdHTTP1;
    bool FSemControle = false;
    bool vPermiteContigenciaFSDA = true;
    bool utilizaSistemaMonitoramento = false;
    bool utilizaIntegracaoSafeTrace = false;
    bool V_ExistGuiaRecolhimento = false;
    bool V_ValidaSigSifApuracaoFechamentoAbate = false;
    std::string vIdentificador;
    int vParametroDataFaturamento = 0;
    std::string vDataFaturamento;
    int vCodigoEmpresa = 0;
    double FEmitente_CTe = 0;
    // The imported received document of the inbound screen is shown.
    bool FDocumentoImportado = false;
    // comboModo is drawn by the console (FS-DA greyed) when FS-DA is not
    // allowed; a plain drop-down list otherwise.
    bool comboModoDesenhado = false;
    // The item objects of comboModo (1: the item is disabled).
    std::vector<int> comboModoObjetos;

    // ---- IImplementsEdoc
    void parametroControleDataFaturamento(int pParametroDataFaturamento,
                                          const std::string& pDataFaturamento,
                                          int pCodigoEmpresa) override;
    void gerenciarRomaneio() override;
    void gerenciarCTe() override;
    void gerenciarMDFe() override;
    void gerenciarViagem() override;
    void gerenciarNFSe(int id_nota_fiscal) override;
    void gerenciarOrdemCompra(int id_ordem_compra) override;
    TNFe gerenciarNFe(int id_nota_fiscal) override;
    void fncSetIdentificador(const std::string& pIdentificador) override;
    void fncSetEmitenteCTe(double pEmitente) override;
    velta::db::Query* selecionarNFe() override;
    velta::db::Query* selecionarCTe() override;

    void parametroControleCTe(double vEmitente_CTe);

    // ---- frame
    void FormCreate(velta::ui::Component* Sender) override;
    void FormShow(velta::ui::Component* Sender) override;
    // "Certificados": the certificate and guide dialog for each selected
    // invoice, once the selection passes the print check.
    void BtnCertificadosClick(velta::ui::Component* Sender);
    velta::db::Query& SelecaoCertificados() override { return Q_NFeSelecionada; }
    // Also the trip-monitoring console's log while this console is visible.
    void exibirLog(const std::string& texto, int cor) override;
    // One row of the database log, outside the caller's transaction.
    void Registra_Log_Retorno(const std::string& form, const std::string& action,
                              const std::string& observacao);
    void habilitarBotoes(bool habilitar, bool manterExtras);
    void btnEnviaClick(velta::ui::Component* Sender);
    void btnResolveClick(velta::ui::Component* Sender);
    void btnCancelaClick(velta::ui::Component* Sender);
    void btnExportaClick(velta::ui::Component* Sender);
    void btnReenviaClick(velta::ui::Component* Sender);
    // The page shown: its buttons, the server client of its list and its
    // modes and service status.
    void PageControl1Change(velta::ui::Component* Sender);

    // ---- the action facades on the CT-e, trip and MDF-e pages
    // (U_eDoc_Fachadas.cpp): the kind's check (a refusal aborts with its
    // warning), the question, the batch action with the buttons disabled;
    // the buttons enabled again however it ends.
    void cancelarFacade();
    void exportarXmlFacade();
    void reenviarEmailFacade();
    // "Inutiliza" (U_eDoc_Inutilizacao.cpp): the log cleared, then the
    // voiding dialog of the kind shown (none for MDF-e).
    void btnInutilizaClick(velta::ui::Component* Sender);
    void inutilizarFacade();
    // The alert panel's EPEC list (U_eDoc_Inutilizacao.cpp), only in the
    // Normal mode; it resolves through this console.
    void btnContingenciaClick(velta::ui::Component* Sender);
    velta::ui::RichEdit& logConsoleEPEC() override { return RichProgresso; }
    void resolverSelecaoEPEC() override;

    // ---- "Imprime" and "Preview" (U_eDoc_Impressao.cpp)
    void btnImprimeClick(velta::ui::Component* Sender);
    void btnPreviewClick(velta::ui::Component* Sender);
    void imprimeFacade();
    void previewFacade();
    // The invoices (NF-e, load and order pages, or the NFS-e page): the
    // server's print or its merged PDFs; the others to key 5.
    void imprimirNotas();
    void previewNotas(bool nfse);
    void previewCTe();
    void previewMDFe();
    // The server's PDF of an NF-e or CT-e key, of an NFS-e row.
    std::string pdfNFeServidor(const std::string& chave);
    std::string pdfCTeServidor(const std::string& chave);
    std::string pdfNFSeServidor(velta::db::Dataset& nota);
    std::vector<std::pair<std::string, std::string>> camposNFSeImpressao(velta::db::Dataset& nota);
    // The document on the server's printer ("nfe", "nfse", "cte", "mdfe").
    void imprimirNoServidor(const std::string& tipo, velta::db::Dataset& documento);
    // The conference reports shared with the kit console, made on first use.
    std::unique_ptr<RelatoriosConferencia> Conferencia;
    RelatoriosConferencia& conferencia();
    // The NFS-e page's conference copy, made on first use.
    std::unique_ptr<RelatorioConferenciaNFSe> ConferenciaNFSe;
    RelatorioConferenciaNFSe& conferenciaNFSe();
    // The PDF files of one preview or print.
    std::vector<std::string> sDanfes;
    // The server's DANFE shows the taxable unit ("1") when an item of the
    // invoices of key 1 has one apart from its unit, or in the installation
    // KROSTEVAN; else "0".
    void configurarImpressaoUnidadeTributada();
    // The service status, then the action on each document of the
    // selection by its id column (the ids read before the first action),
    // then the selection marked again.
    void executarSelecionados(velta::db::Query& selecao, const char* colunaId,
                              void (TF_eDoc::*atualizarStatus)(), void (TF_eDoc::*acao)(double),
                              void (TF_eDoc::*remarcar)(velta::db::Query&));
    // The cancel dialog; once confirmed, executarSelecionados with the
    // cancellation.
    void cancelarSelecionados(velta::db::Query& selecao, const char* colunaId,
                              void (TF_eDoc::*atualizarStatus)(), void (TF_eDoc::*cancelar)(double),
                              void (TF_eDoc::*remarcar)(velta::db::Query&));
    void btnAtualizaStatusClick(velta::ui::Component* Sender);

    // ---- the server client
    // Loads the parameters of the current list's company and sets the
    // client; a CNPJ given (another emitter) replaces the company's. Errors
    // go to a box; the client keeps its previous values.
    void configurarManager(const velta::rtl::Variant& cnpj);
    void validaException(const std::string& retorno);
    bool validaExceptionSemRetornarExcecao(const std::string& retorno);
    // A GET of ServerURL + path (query included), the reply as text.
    std::string getManager(const std::string& caminho);

    // ---- the point-of-sale interface (U_eDoc_NFCe.cpp): a point-of-sale
    // caller points the console at a company and terminal, then runs the
    // coupon operations with its own progress control.
    velta::db::Query Q_Parametros_NFCe_DBE{"Q_Parametros_NFCe_DBE"};
    TTipoConexao FtipoConexao = TTipoConexao::tcBDE;
    TOrigemEnvio_Log fOrigemEnvioNota = TOrigemEnvio_Log::oePDV;
    // The last coupon send or resolve ended with the server's stand-by
    // exception.
    bool exceptionStandBy = false;
    // The server's account of the company (tcBDE) or of its point of sale
    // (tcDBE). No parameter row: nothing changes. A blank value raises its
    // own text and keeps the previous address, cookie and origin.
    void setarParametrosEDocNFCe(int empresa, TTipoConexao tipoConexao, double Sequencial_PDV,
                                 TOrigemEnvio_Log Origem_Envio_log);
    void RegistrarLogNFCe(const std::string& Ocorrencia, velta::ui::RichEdit* mmFita,
                          double idCupom);
    TStatusNFCe ConsultarStatusNFCe(velta::ui::RichEdit* mmFita);
    TStatusNFCe ConsultarStatusNFe(velta::ui::RichEdit* mmFita);
    TStatusNFCe ValidarStatusNFCe(const std::string& retorno);
    // Appends the configured reasons (existing items stay), none selected.
    void CarregarMotivosContingenciaNFCe(velta::ui::ComboBox& Combo);
    void SetarNFCeProcessamento(double idCupom);
    void SetarNFCeDigitacao(double idCupom);
    void SetarNFCeDenegada(double idCupom);
    void SetarNFCeAutorizada(const TRetornoManager& retorno);
    void GravarProtocoloCancelamentoNFCe(const std::string& chave_acesso,
                                         const std::string& protocolo, double idCupom);
    std::string DescricaoSituacaoNFCe(const std::string& situacao);
    // The coupon's TX2 (U_eDoc_NFCe_TX2.cpp): the environment from the
    // status label, else from the server's NFC-e status.
    velta::db::Query Q_TagsNFCe{"Q_TagsNFCe"};
    velta::db::Query Q_TagsNFCe_Soma_Totais{"Q_TagsNFCe_Soma_Totais"};
    velta::db::Query Q_TagsNFCeItem{"Q_TagsNFCeItem"};
    velta::db::Query Q_ParteNFCe{"Q_ParteNFCe"};
    velta::db::Query Q_Parte_YB{"Q_Parte_YB"};
    void gerarTX2NFCe(TNFCe& nfce, velta::ui::RichEdit* mmFita);
    // Stores the attempt's TX2 on the coupon; a failure stops the send.
    void gravarTX2NFCe(const TNFCe& nfce);
    double EmpresaDoCupom(double idCupom);

    // ---- the coupon operations of the point of sale (U_eDoc_NFCe_Envio.cpp,
    // U_eDoc_NFCe_Operacoes.cpp, U_eDoc_NFCe_SAT.cpp): send, resolve,
    // consult, cancel, discard, print, e-mail, XML and voiding of NFC-e and
    // of coupons as NF-e, the resend that asks the server first, and CF-e
    // SAT; the same routines as the kit console's.
    velta::db::Query Q_NFCe{"Q_NFCe"};
    velta::db::Query Q_Cancelamento_NFCe{"Q_Cancelamento_NFCe"};
    OperacoesCupom cupons();
    bool EnviarNFCe(double idCupom, velta::ui::RichEdit* mmFita,
                    const TFormaEmissao& FormaEmissaoSelecionada, TTipoEnvioNFCe TipoEnvio);
    std::string ResolverNFCe(double id_cupom, const std::string& chave_Acesso,
                             velta::ui::RichEdit* mmFita, TTipoEnvioNFCe TipoEnvio);
    TRetornoManager ConsultarNFCe(double id_Cupom, const std::string& chave_Acesso,
                                  velta::ui::RichEdit* mmFita, TTipoEnvioNFCe TipoEnvio);
    void CancelarNFCe(double id_Cupom, const std::string& chave_Acesso,
                      const std::string& Justificativa, velta::ui::RichEdit* mmFita,
                      const std::string& UserName, TTipoEnvioNFCe TipoEnvio);
    void DescartarNFCe(double id_cupom, const std::string& chave_Acesso,
                       velta::ui::RichEdit* mmFita, TTipoEnvioNFCe TipoEnvio);
    void EnviarEmailNFCe(double idCupom, const std::string& Emails, const std::string& Chave_Acesso,
                         velta::ui::RichEdit* mmFita, TTipoEnvioNFCe TipoEnvio);
    void ImprimirNFCe(const std::string& chave_acesso, velta::ui::RichEdit* mmFita);
    void PreviewNFCe(const std::string& chave_acesso, velta::ui::RichEdit* mmFita);
    std::string ImprimirNFe_NFCeManagerEdoc(const std::string& ID_CUPOM,
                                            const std::string& chave_acesso,
                                            TTipoEnvioNFCe TipoEnvio,
                                            const std::string& TipoImpressao);
    void RecuperarXMLNFCe(const std::string& chave_acesso, velta::ui::RichEdit* mmFita,
                          double id_Cupom, TTipoEnvioNFCe TipoEnvio);
    TRetornoManager InutilizarNFCe(const std::string& Serie, const std::string& NotaIni,
                                   const std::string& NotaFin, const std::string& motivo,
                                   bool MostrarExcecao, TTipoEnvioNFCe TipoEnvio);
    double GerarNFCeNumeroLote(TTipoEnvioNFCe TipoEnvio);
    bool validarCupomNFCe(velta::db::Query& query, const std::string& operacao,
                          const TFormaEmissao& forma);
    void aplicarSituacaoNFCe(const TRetornoManager& retorno, velta::ui::RichEdit* mmFita,
                             TTipoEnvioNFCe TipoEnvio);
    TRetornoManager lerRetornoConsultaNFCe(const std::string& linha, double id);
    // The consult by key of a coupon, NF-e view when `nfe`.
    TRetornoManager consultarDocumentoManager(const std::string& chave, bool nfe, double idCupom);
    bool existeFechamentoCaixa(double idCupom);
    static std::string removerCDATA(const std::string& xml);
    bool ReenviarNFCe(double idCupom, velta::ui::RichEdit* mmFita,
                      const TFormaEmissao& FormaEmissaoSelecionada, const std::string& UserName,
                      TTipoEnvioNFCe TipoEnvio, int docPendente);
    void TratarRejeicaoManagerNFCe(const std::string& retorno, double idCupom);
    void GravarXMLRetornoSefaz(const std::string& XMLEnvio_RetornadoSEFAZ,
                               const std::string& RetornoSEFAZ, double id_cupom);
    void cancelarCupomBanco(const std::string& dataCancelamento, const std::string& motivo,
                            const std::string& usuario, double idCupom);
    void marcarCupomNaoTransmitido(double idCupom);
    void atualizarDataEmissaoCupom(double idCupom);
    TRetornoManager lerRetornoCancelamentoNFCe(const std::string& retorno);
    void lerRetornoInutilizacaoNFCe(const std::string& retorno, TRetornoManager& retorno_);
    void validarRejeicaoInutilizacaoNFCe(const std::string& retorno);
    TRetornoManager EnviarCFeSAT(double id_Cupom, velta::ui::RichEdit* mmFita,
                                 const TFormaEmissao& FormaEmissaoSelecionada,
                                 TTipoEnvioNFCe TipoEnvio);
    bool ReenviarCFe(double idCupom, velta::ui::RichEdit* mmFita,
                     const TFormaEmissao& FormaEmissaoSelecionada, const std::string& UserName,
                     TTipoEnvioNFCe TipoEnvio);
    void CancelarCFe(double id_Cupom, const std::string& chave_Acesso,
                     const std::string& Justificativa, velta::ui::RichEdit* mmFita,
                     const std::string& UserName, TTipoEnvioNFCe TipoEnvio);

    // ---- lists and selection
    velta::db::Query* datasetAtual();
    double empresaAtual();
    void abrirParametros(double empresa);
    void b_SelecionarTodosClick(velta::ui::Component* Sender);
    void b_DesmarcarTodosClick(velta::ui::Component* Sender);
    void b_InverterSelecaoClick(velta::ui::Component* Sender);
    // The load's ticked re-delivery rows, counted by selecionarNFe.
    int V_QtdeReentradaSelecionado = 0;
    // The documents and certificates check (aborts with its warning).
    void verificaSelecaoAutorizada(velta::db::Query& selecao);
    // TIPO_DOCUMENTO of an invoice (0 when not found).
    double retornaTipoDocumentoNFe(double id);

    // ---- emission mode, status and the failure panel
    void carregarModoAtual();
    void exibirFalhaComunicacao(bool exibir, const std::string& texto);
    bool verificarCertificadoVencido(const std::string& retorno);
    void preencherModosNFe();
    void carregarMotivosContingencia(const std::string& texto);
    void comboModoChange(velta::ui::Component* Sender);
    void comboModoCloseUp(velta::ui::Component* Sender);
    void alterarModoFacade();
    void TimerAtualizaStatusTimer(velta::ui::Component* Sender);
    // The NF-e service status into the labels and the mode selector ("Atualiza").
    void atualizarStatusNFe();
    // Reads a status reply into the labels and the selector; the mode word.
    std::string validarStatus(const std::string& retorno);
    // Switches the server's NF-e mode to the form's description.
    void alterarModoNFe(const std::string& descricao);
    void validarModo(const std::string& retorno);
    // The mode operations the three kinds share: the status of the kind
    // (only while "Atualiza" is enabled; it stays disabled until the timer
    // or after a certificate warning) read by `validar`; the mode request
    // with its log lines and checks; the success box (the reason box shown
    // in contingency); the failure box.
    void atualizarStatusServico(const std::string& tipo,
                                void (TF_eDoc::*validar)(const std::string&));
    std::string solicitarModo(const std::string& tipo, const std::string& palavra);
    void informarModoAlterado(bool contingencia, const std::string& descricao);
    void avisarFalhaModo(const std::string& erro);

    std::string ConsultaFormaEmissaoNFE();
    std::string ConsultaFormaEmissaoNFCE();
    bool verificarManagerAtivoNFCe();
    void SetarModoManagerNFCe(const std::string& modo);
    void AlterarModoNFeParametros(const std::string& modo);
    TStatusNFCe ValidarStatusNFeParametros(const std::string& retorno);
    std::string ConsultarStatusNFeParametros();
    std::string retornaModoCTe();
    std::string retornaNumeracaoAutomatica(const std::string& tipo);
    bool permiteContingenciaFSDA(double codigoEmpresa);
    void desabilitarItemModo(velta::ui::ComboBox* combo, int indice, bool desabilitar);
    void AtualizarTipoEmissaoPDVs(const std::string& TipoEmissao, TTipoConexao TipoConexao,
                                  double Codigo_Empresa, const std::string& Motivo_Contingencia,
                                  velta::rtl::TDateTime Data_Contingencia);
    void InserirLogTipoEmissao(double SequencialPDV, const std::string& TipoEmissao,
                               double IdUsuario, double CodigoEmpresa, const std::string& Motivo,
                               const std::string& Usuario, const std::string& ContingenciaForma,
                               TTipoConexao TipoConexao);
    velta::rtl::TDateTime fDataServidor();
    velta::rtl::TDateTime ServerDate();

    // ---- certificate and EPEC control
    void VerificaVencimentoCertificado(const std::string& tipo);
    void HabilitarControleContingenciaEPEC(bool Habilitar);
    void TimerStandByTimer(velta::ui::Component* Sender);
    TFormaEmissao formaEmissaoSelecionada();
    void TrataIndicadoresContingencia(const TFormaEmissao& Forma_Emissao);

    // ---- the NF-e TX2 text (U_eDoc_TX2.cpp)
    std::unique_ptr<TX2NFe> ConstrutorTX2NFe;
    TX2NFe& construtorTX2NFe();
    OpcoesTX2NFe opcoesTX2NFe();
    // The first letter of the environment shown, else of the server's
    // status, else "P".
    std::string ambienteTX2();
    // The stored printer preference for the text's IMPRESSORA line; empty: none.
    std::string impressoraTX2();
    // Builds the invoice's text and keeps it in ARQUIVO_TX2 with the access
    // key it carries.
    void gerarTX2NFe(TNFe& rNFe);
    void gravarArquivoTX2(const TNFe& rNFe);

    // ---- NF-e transmission and situations (U_eDoc_Envio.cpp,
    // U_eDoc_Retorno.cpp)
    // The NF-e, load and purchase-order pages (the NF-e branch of Envia).
    bool paginaNFe();
    bool verificaSelecaoEnvioResolve(const std::string& operacao);
    void enviarNFeSelecionadas(velta::db::Query& selecao);
    void enviarLoteNFe(velta::db::Query& selecao, TRetornoManager& retorno);
    void reenviarNFeIgnorandoModo(const std::string& id, const std::string& chave,
                                  TRetornoManager& retorno);
    // Appends "NumLote=" + the next batch number; answers the number.
    std::string gerarNumeroLote(velta::rtl::TStringList& lista);
    void remarcarSelecionados(velta::db::Query& processadas);
    void lerRetornoManager(const std::string& linha, TRetornoManager& r, double id);
    void consultarNFe(const std::string& chave, TRetornoManager& r, double id);
    void interpretarRetorno(double id, const std::string& chave, TRetornoManager& r,
                            bool consultarNovamente, const std::string& modo,
                            const std::string& linha);
    void aplicarSituacaoNFe(const TRetornoManager& r, bool reenviar);
    void gravarXMLNFe(const TRetornoManager& r);
    void descartarNFe(const std::string& chave);
    void exibirRetorno(const TRetornoManager& r, const std::string& documento);
    std::string motivoContingencia();
    void aplicarFormaEmissaoNFe(TNFe& nfe, const TFormaEmissao& forma);
    void validarRegraTransportadora(double id_nota);

    // ---- NF-e e-mail re-send and XML export (U_eDoc_Extras.cpp); the
    // checks abort with their warnings.
    void verificaSelecaoReenviarEmail(velta::db::Query& selecao);
    void verificaSelecaoExportaXml(velta::db::Query& selecao);
    void gerenciaReenvioemails(velta::db::Query& selecao);
    void gerenciaExportacao(velta::db::Query& selecao, const std::string& pasta);
    void enviarEmailNFe(const std::string& chave, const std::string& destinatario,
                        const std::string& numero, double idEntidade);
    void exportarXMLNFe(const std::string& chave, const std::string& pasta, double id);

    // The observations dialog on the first selected invoice (the load
    // page's "Observações").
    void observacoes();
    void btnObservacoesRomaneioClick(velta::ui::Component* Sender);

    // ---- NF-e cancellation (U_eDoc_Cancelamento.cpp)
    // The NF-e branch of "Cancela": check, question, dialog, cancellations.
    void cancelarNFeFacade();
    // The cancel dialog's answers, kept until the next dialog.
    DadosCancelamentoNFe dadosCancelamentoNFe;
    // The server's message of the last cancellation.
    std::string mensagemCancelamento;
    // Warns and answers false when the selection may not be cancelled.
    bool verificaSelecaoCancelamento(velta::db::Query& selecao);
    bool VerificaBO(double AID_NFe);
    void dadosCancelamento(const std::string& justificativa, const std::string& motivo,
                           int reimprime, int id_recepcao_produto, int sequencial_pedido_destino,
                           bool cancelamento_nota);
    // The cancel dialog, then each selected invoice cancelled once confirmed.
    void gerenciaCancelamento(velta::db::Query& selecao);
    // The cancel dialog alone; its answers come through dadosCancelamento.
    void abrirDialogoCancelamento(const std::string& tipoNota);
    void cancelarNFe(const std::string& chave, double id);
    // The NFS-e page's cancellation at the server (city, RPS series and
    // number, integration id): "C" only when the city cancelled it.
    void cancelarNFSeServidor(const velta::framework::Row& nota, double id, TRetornoManager& r);
    // The server's message into mensagemCancelamento; the invoice's consult
    // by key into r.
    void validaRetornoCancelamento(const std::string& retorno, double id, const std::string& chave,
                                   TRetornoManager& r);
    void cancelarNFeBanco(int id_nota_fiscal, velta::rtl::TDateTime data_cancelamento,
                          const std::optional<std::string>& justificativaNota);
    // The invoice's cancellation event as the server holds it; none when the
    // server gives none.
    std::optional<std::string> retornaXmlCancelamentoNFe(const std::string& chave);
    // Stores a cancellation the server confirmed (the database's cancellation
    // first unless already done in this transaction).
    void setarSituacaoNFeCancelada(double id_nota_fiscal, const std::string& chave,
                                   const std::string& protocolo,
                                   const std::string& dataCancelamento, bool canceladaNoBanco);

    // ---- NF-e resolve (U_eDoc_Resolve.cpp)
    void resolverNFeFacade(velta::db::Query& Q_Notas);
    void resolverNFe(double id, const std::string& chave, TRetornoManager& r);

    // ---- around the send (U_eDoc_Integracoes.cpp): the billing-date
    // control, the payment services and the load's hooks, shared with the
    // kit console and written into this console's log.
    velta::db::Query Q_SupplierPayClientes{"Q_SupplierPayClientes"};
    velta::db::Query Q_SupplierNotaCancelamento{"Q_SupplierNotaCancelamento"};
    velta::db::Query Q_VendasCartao{"Q_VendasCartao"};
    velta::db::Query Q_HistoricoTransacaoCartao{"Q_HistoricoTransacaoCartao"};
    velta::db::Query Q_RomaneioEnvioXMLMonitoramento{"Q_RomaneioEnvioXMLMonitoramento"};
    velta::db::Query Q_RomaneioXMLSafeTrace{"Q_RomaneioXMLSafeTrace"};
    velta::db::Query Q_RomaneioEnvioMonitoramentoViagem{"Q_RomaneioEnvioMonitoramentoViagem"};
    velta::db::Query Q_ValePallet{"Q_ValePallet"};
    // The pallet voucher of the invoice previewed when it left pallets; a
    // failure stops nothing.
    void visualizarValePallet(const velta::rtl::Variant& id_nota_fiscal);
    // The imposed billing date against the load list (aborts with its box).
    void controlarDataFaturamentoRomaneio();
    void validarPreAutorizacoesSupplierPay();
    void enviarFaturamentoSupplierPay();
    void solicitarBoletosSupplierPay();
    void cancelarFaturamentoSupplierPay(double id_nota_fiscal);
    void validarPreAutorizacaoCartao();
    void capturarTransacoesCartao();
    void enviarXMLViagemMonitoramento();
    // After a cancellation: the trips of the monitored loads with no note
    // left authorised cancelled at the monitoring service.
    void atualizarMonitoramentoViagens();
    void enviarXMLSafeTrace();
    // "Monitoramento": once confirmed, the trips of the selected loads.
    void BtnMonitoramentoClick(velta::ui::Component* Sender);
    // The trip integration of the selected loads when the company's layout
    // asks for it.
    void integrarMonitoramentoViagem();

    // ---- the invoice's number after sending and the processed XML
    // (U_eDoc_Envio.cpp, U_eDoc_Retorno.cpp)
    // Number, series and key of the query's current invoice read again into
    // it and into the list shown.
    void atualizarNumeracaoNFe(velta::db::Query& query);
    // The processed XML of a consult's rest: its 9 opening characters
    // dropped, cut after the closing "</nfeProc>" ("</cteProc>" on the CT-e
    // page).
    void extrairXMLProcessado(const std::string& texto, std::string& xml);

    // ---- CT-e entries, modes, situations and checks (U_eDoc_CTe.cpp,
    // U_eDoc_CTe_Situacao.cpp)
    // The CT-e page is active, or the trip page visible and showing.
    bool documentoCTeAtivo();
    void carregarModosEmissaoCTe();
    // Shows the console modally with the operations built for its page.
    void exibirConsole();
    void retornaFormaEmissaoCTe(TFormaEmissao& forma);
    void setarSituacaoCTeProcessamento(double id_cte);
    void setarSituacaoCTeAutorizada(const TRetornoManager& resultado);
    void setarSituacaoCTeDenegado(double id_cte);
    void setarSituacaoCTeDigitacao(double id_cte);
    // Reads "protocol|code|message": the message kept, the code answered;
    // 101 and 135 record the cancellation in the caller's transaction,
    // anything else raises the message.
    void validaRetornoCancelamentoCTe(const std::string& retorno, std::string& codigo,
                                      double id_cte);
    // The message of the last CT-e cancellation reply.
    std::string mensagemCancelamentoCTe;
    // The checks before cancellation, XML export and e-mail (abort with
    // their warnings).
    void verificaSelecaoCancelamentoCTe(velta::db::Query& selecao);
    void verificaSelecaoExportaXMLCTe(velta::db::Query& selecao);
    void verificaSelecaoReenviarEmailCTe(velta::db::Query& selecao);

    // ---- CT-e TX2, transmission and resolve (U_eDoc_CTe_TX2.cpp,
    // U_eDoc_CTe_Envio.cpp, U_eDoc_CTe_Resolve.cpp)
    velta::db::Query Q_buscaNotaporCte{"Q_buscaNotaporCte"};
    // The shared CT-e builder, made on first use.
    std::unique_ptr<TX2CTe> ConstrutorTX2CTe;
    TX2CTe& construtorTX2CTe();
    // The company's CT-e layout (VERSAO_CTE_MODAL of its parameters).
    std::string versaoCTeModal();
    void gerarTX2CTe(TCTe& rCTe);
    double gerarNumeroLoteCTe(velta::rtl::TStringList& lista);
    // The pre-send check of one CT-e, its findings in the log.
    bool validarCTeEnvio(const std::string& numero, double id_cte);
    // The CT-e branch of Envia and Resolve.
    void enviarCTeSelecionados(velta::db::Query& query);
    void resolverCTeSelecionados(velta::db::Query& query);
    // Shows every refusal of the selection for "E" (send) or "R" (resolve).
    bool validarSelecaoCTe(const std::string& operacao);
    void enviarLoteCTe(velta::db::Query& query, TRetornoManager& retorno);
    // Emission form, processing and TX2 of one CT-e before it is posted.
    void prepararCTe(TCTe& rCTe);
    void setarFormaEmissaoCTe(TCTe& rCTe);
    void consultarCTe(const std::string& chave, TRetornoManager& retorno, double id_cte);
    // The consult by key of the document kind of the page shown.
    void consultarDocumentoPorChave(const std::string& chave, TRetornoManager& retorno, double id);
    void aplicarSituacaoCTe(const TRetornoManager& retorno, bool resolvendo);
    void descartarCTe(const std::string& chave);
    void gravarXMLCTe(const TRetornoManager& retorno);
    void resolverCTe(int id_cte, const std::string& chave, TRetornoManager& retorno);
    void remarcarCTeSelecionados(velta::db::Query& query);
    void exibirRetornoCTe(const TRetornoManager& retorno);
    void buscarXMLCancelamentoCTe(const std::string& chave, std::string& xml);
    // The CT-e service status into the labels and the mode selector.
    void atualizarStatusCTe();
    void validarStatusCTe(const std::string& retorno);
    void alterarModoCTe(const std::string& modo);
    // A reply of a paused SEFAZ service (108 or 109 with "PARALISADO"),
    // logged in red.
    bool servicoSefazParalisado(const std::string& retorno);
    // After a CT-e send or resolve: the status refreshed and the rows
    // marked again (the insurance endorsement is not run here).
    void gerenciaAverbacaoCTe(velta::db::Query& query, bool aposCancelamento);

    // ---- CT-e cancellation, XML export and e-mail (U_eDoc_CTe_Cancelamento.cpp)
    // The cancel dialog, then each selected CT-e cancelled once confirmed.
    void gerenciaCancelamentoCTe(velta::db::Query& selecao);
    // One CT-e: the database's cancellation and the server's in one
    // transaction, committed only on the server's 101 or 135.
    void cancelarCTe(double id_cte);
    // "C" with the server's cancellation event and date; tipo "R" cancels
    // in the database package too.
    void setarSituacaoCTeCancelado(const std::string& chave_acesso, const std::string& tipo,
                                   double id_cte);
    void cancelarCTeBanco(double id_cte, velta::rtl::TDateTime data_cancelamento);
    bool cteComTituloRecebido(double id_cte);
    // The CT-e's XML as the server holds it into pasta/chave.xml.
    void exportarXmlCTe(const std::string& chave, const std::string& pasta);
    void gerenciaReenvioEmailsCte(velta::db::Query& selecao);
    void reenviarEmailCTe(const std::string& chave, int id_cte, const std::string& razao_social,
                          const std::string& numero_documento, double id_entidade);

    // ---- the trip page of a load and the CT-e billing undo
    int v_id_viagem_romaneio = 0;
    int v_sequencial_romaneio_viagem = 0;
    int v_sequencial_romaneio_selecionado = 0;
    void Q_RomaneioAfterScroll(velta::db::Dataset& DataSet);
    void carregarViagemRomaneio(int sequencial_romaneio);
    void habilitaEdoc_Nfe_Cte(int sequencial_romaneio);
    void btnDesfazerFaturamentoCTeClick(velta::ui::Component* Sender);
    // The observations dialog on the first selected CT-e, all in typing.
    void btnObservacoesViagemClick(velta::ui::Component* Sender);
    // The observations dialog on the first selected manifest, all in typing.
    void btnObservacaoMDFeClick(velta::ui::Component* Sender);
    void desfaturarCTe(int id_cte_viagem, int id_cte);

    // ---- the grids' ticks and the console's guards (U_eDoc_CTe_Grades.cpp)
    // A tick changed in the trip or standalone CT-e grid: key 1 := the
    // ticked CT-e; the document buttons follow the species of the last one
    // ("CTe" all, "CT" only print and preview, none: all off); one issued
    // outside the system may be cancelled.
    void cxGridDBTViagemSelPropertiesEditValueChanged(velta::ui::Component* Sender);
    void cxGridDBTCTeAvulsoSelPropertiesEditValueChanged(velta::ui::Component* Sender);
    void registrarSelecaoGrid(velta::db::Query& lista, velta::ui::GridDBTableView& view);
    // The imposed billing date (short date text) open for the company and
    // the invoice's date that very day; else the error box and an abort.
    void validarDataFaturamento(velta::ui::Component* owner, const std::string& dataFaturamento,
                                const std::string& dataNota, double codigoEmpresa);
    // A closed SIGSIF slaughter assessment for the cattle purchase order.
    bool existeApuracaoSigSifFechada(int id_ordem_compra_gado);
    // One e-mail per billing address of each NFS-e of the query, the buttons
    // off meanwhile; errors reach the caller.
    void gerenciaEnvioemailsNFSe(velta::db::Query& query);

    // ---- the MDF-e page (U_eDoc_MDFe.cpp)
    void carregarModosMDFe();
    // Key 1 := the ticked manifests of the MDF-e page; Q_MDFeSelecionado.
    velta::db::Query* selecionarMDFe();
    // The MDF-e page on the load and trip pages: shown with the closed
    // manifests of the load (or its master load) and of the trip, hidden
    // when the load or trip has none.
    void verificaMDFeRomaneioViagem(int sequencial_romaneio, int id_cte_viagem);
    void habilitaEdocViagem(int sequencial_romaneio, int id_cte_viagem);
    double v_sequencial_viagem_selecionada = 0;
    void Q_ViagemAfterScroll(velta::db::Dataset& DataSet);

    // ---- MDF-e TX2, transmission and results (U_eDoc_MDFe_Envio.cpp)
    std::unique_ptr<TX2MDFe> ConstrutorTX2MDFe;
    TX2MDFe& construtorTX2MDFe();
    // The MDF-e page is visible and showing.
    bool documentoMDFeAtivo();
    void formaEmissaoMDFe(TFormaEmissao& emissao);
    void setarFormaEmissaoMDFe(TMDFe& rMDFe);
    double gerarNumeroLoteMDFe();
    void gerarTX2MDFe(TMDFe& rMDFe, double lote);
    // A technical note in force for the manifest (its company and model,
    // the environment shown).
    bool notaTecnicaVigenteMDFe(const std::string& codigo, const std::string& versao,
                                double id_mdfe);
    // The MDF-e branch of Envia.
    void enviarMDFeSelecionados(velta::db::Query& query);
    bool verificaSelecaoEnvioResolveMDFe(const std::string& operacao);
    void enviarLoteMDFe(velta::db::Query& query, TRetornoManager& retorno);
    void consultarMDFe(const std::string& chave, TRetornoManager& retorno, double id_mdfe);
    void aplicarSituacaoMDFe(const TRetornoManager& retorno, bool aposResolver);
    void gravarXMLMDFe(const TRetornoManager& retorno);
    void exibirRetornoMDFe(const TRetornoManager& retorno);
    void setarSituacaoMDFeCancelado(double id_mdfe, const std::string& chave_acesso);
    void retornaXmlCancelamentoMDFe(const std::string& chave, std::string& xml);
    void descartarMDFe(const std::string& chave);
    void remarcarMDFeSelecionados(velta::db::Query& query);
    // The MDF-e service status into the labels and the mode selector
    // (U_eDoc_MDFe_Extras.cpp, with the mode change, the e-mail re-send and
    // the driver inclusion).
    void atualizarStatusMDFe();
    void validarStatusMDFe(const std::string& retorno);
    // Switches the server's MDF-e mode ("NORMAL" or "CONTINGENCIA"); an
    // error shows its box and refreshes the status.
    void alterarModoMDFe(const std::string& modo);
    // Refuses (aborts with its warning) a selection with a manifest neither
    // authorised nor cancelled, or none.
    void verificaSelecaoReenviarEmailMDFe(velta::db::Query& query);
    void gerenciaReenvioEmailsMDFe(velta::db::Query& query);
    void reenviarEmailMDFe(const std::string& chave, int id_mdfe, const std::string& numero);
    void btnInserirCondutorClick(velta::ui::Component* Sender);
    // The driver search, then the driver added to each selected manifest.
    void incluirCondutorMDFe();

    // ---- MDF-e resolve, cancellation and closing (U_eDoc_MDFe_Eventos.cpp)
    void resolverMDFeSelecionados(velta::db::Query& query);
    void resolverMDFe(int id_mdfe, const std::string& chave, TRetornoManager& retorno);
    // Refuses (aborts with its warning) a selection with a manifest not
    // authorised, or none.
    void verificaSelecaoCancelamentoMDFe(velta::db::Query& query);
    // The cancel dialog, then each selected manifest cancelled once
    // confirmed.
    void cancelarMDFeSelecionados(velta::db::Query& query);
    // One manifest: "P" at once, then the server's cancellation in one
    // transaction committed only on 135.
    void cancelarMDFe(double id_mdfe);
    void validaRetornoCancelamentoMDFe(const std::string& retorno, double id_mdfe,
                                       std::string& resultado);
    // Refuses (aborts with its warning) a selection with a manifest neither
    // authorised nor cancelled, or none.
    void verificaSelecaoExportaXMLMDFe(velta::db::Query& query);
    // Refuses (aborts with antes + numbers + depois) a selection with a
    // manifest neither authorised nor cancelled, or none.
    void verificaSelecaoMDFeAutorizadaOuCancelada(velta::db::Query& query, const std::string& antes,
                                                  const std::string& depois);
    // The manifest's XML as the server holds it into pasta/chave.xml.
    void exportarXMLMDFe(const std::string& chave, const std::string& pasta);
    void btnEncerraClick(velta::ui::Component* Sender);
    void encerrarFacade();
    void encerrarMDFeSelecionados(velta::db::Query& query);
    void encerrarMDFe(double id_mdfe);

    // ---- the NFS-e page (U_eDoc_NFSe.cpp: entry, selection, RPS text;
    // U_eDoc_NFSe_Envio.cpp: send, resolve, discard, status)
    velta::db::Query Q_NFSe{"Q_NFSe"};
    velta::db::UpdateSQL UPD_NFSe{"UPD_NFSe"};
    velta::db::DataSource DS_NFSe{&Q_NFSe, "DS_NFSe"};
    // The shared RPS builder.
    TX2NFSe ConstrutorTX2NFSe;
    // The NFS-e page is visible and showing.
    bool documentoNFSeAtivo();
    // Key 1 := the ticked invoices of the NFS-e page; Q_NFeSelecionada.
    velta::db::Query* selecionarNFSe();
    // The RPS text of rNFe.id_nota into a new rNFe.NFe, stored with the
    // invoice (a failure to store it stops the send).
    void gerarNFSe(TNFe& rNFe);
    // The NFS-e branches of Envia, Resolve and Atualiza.
    void enviarNFSeSelecionadas(velta::db::Query& query);
    void resolverNFSeSelecionadas(velta::db::Query& query);
    void enviarNFSe(velta::db::Query& query);
    void resolverNFSe(velta::db::Query& query);
    void consultarStatusNFSe();
    void aplicarSituacaoNFSe(const TRetornoManager& retorno, double pedida,
                             const std::string& linha);
    void descartarNFSe(double id);
    // The company's CNPJ and city (Q_Parametros).
    std::string cnpjNFSe();
    std::string cidadeNFSe();
    // The e-mail re-send of the selected NFS-e (U_eDoc_NFSe_Email.cpp): the
    // check (aborts with its warning), the question, one e-mail per billing
    // address of each taker.
    velta::db::Query Q_EmailNFSe{"Q_EmailNFSe"};
    void verificaSelecaoReenviarEmailNFSe(velta::db::Query& query);
    void gerenciaReenvioemailsNFSe(velta::db::Query& query);
    void enviarEmailNFSe(double id, const std::string& nome_dest,
                         const std::string& numero_documento, double id_entidade_dest);

    // Cancellation of an invoice of a company without electronic invoices
    // (U_eDoc_Cancelamento.cpp).
    void cancelarNotaSemEdoc(double id_nota_fiscal);

    // ---- a received document (U_eDoc_DocumentoRecebido.cpp): the inbound
    // screen's imported NF-e or CT-e (Q_NotasDestinadas), its stored XML
    // exported, its DANFE or DACTE previewed or printed by the server.
    velta::db::Query Q_XMLMDeExportados{"Q_XMLMDeExportados"};
    // "Exportar", "Visualizar" or "Imprimir".
    std::string vTipo;
    bool documentoRecebido();
    // vTipo := tipo, then gerenciaDocumentoRecebido; its errors logged in red.
    void facadeDocumentoRecebido(const std::string& tipo);
    void gerenciaDocumentoRecebido();

    // ---- the console's own reports (U_eDoc_Relatorios.cpp): the freight
    // letters and fuelling orders of the selected CT-e (the documents
    // dialog's), the delivery receipts and stub list ("Comprovantes"); their
    // flows shared with the kit console.
    void imprimeCartaFrete(bool p_imprimir) override;
    void previewAbastecimentoViagem(bool p_imprimir) override;
    void btnComprovanteClick(velta::ui::Component* Sender);
    // "Termo Compromisso" of the load page.
    void btnTermoCompromissoClick(velta::ui::Component* Sender);
    // The invoice's access key to the clipboard.
    void CopiarChaveAcesso1Click(velta::ui::Component* Sender);
    TCartaFrete& cartaFrete();
    TAbastecimentoViagem& abastecimentoViagem();
    TRelacaoCanhotos& relacaoCanhotos();

    // ---- the user's printing preference (U_eDoc_Preferencias.cpp): read when
    // the console is shown, kept in edit, written when it closes.
    velta::db::Query Q_UsuarioPreferencias{"Q_UsuarioPreferencias"};
    velta::db::UpdateSQL UPD_UsuarioPreferencias{"UPD_UsuarioPreferencias"};
    // The user's entity, found when the preference is read.
    double vIdEntidadeUsuarioEdoc = 0;
    void carregarPreferenciasImpressao();
    void CheckUtilizaImpressaoEdocClick(velta::ui::Component* Sender);
    void ComboBoxImpressorasCloseUp(velta::ui::Component* Sender);
    void gravarPreferenciasImpressao();
    // The printer selector: the server's default, then the company's printers
    // (IMPRESSORAS_EDOC split at ";"), the saved one selected.
    void preencherImpressoras();

    // ---- printed-invoice mode (U_eDoc_NotaFormulario.cpp): companies
    // without NF-e print their invoices on the category's stored layout and
    // cancel them from the print panel.
    velta::db::Query Q_NotaFiscal{"Q_NotaFiscal"};
    velta::db::Query Q_ItemNota{"Q_ItemNota"};
    velta::db::Query ppQ_Reports{"ppQ_Reports"};
    // The cancel dialog's reprint mode of the print panel's cancellation.
    int reimpressaoCancelamento = 0;
    void btnImprimeNotaClick(velta::ui::Component* Sender);
    void imprimirNotasFormulario(velta::db::Query& lista);
    void BtnCancelaIntegralClick(velta::ui::Component* Sender);
    void BtnCancelaFormularioClick(velta::ui::Component* Sender);
    void cancelarImpressao(int pImprime);
    void habilitaControlesImpressao(bool habilitar, bool habilitarCasoException);

    // ---- the load page's billing undo (U_eDoc_Desfazer.cpp): the undo both
    // consoles share, each ticked invoice in its own transaction.
    velta::ui::Button btnDesfazer{this, "btnDesfazer"};
    void btnDesfazerClick(velta::ui::Component* Sender);

    // ---- the slips after a send, on a resend and of "Documentos"
    // (U_eDoc_Boletos.cpp), through the routines both consoles share.
    velta::db::Query Q_Documentos_Financeiros{"Q_Documentos_Financeiros"};
    velta::db::Query Q_ParametrosPlugBoleto{"Q_ParametrosPlugBoleto"};
    velta::db::Query Q_Obs_Bancos{"Q_Obs_Bancos"};
    velta::db::Query Q_SolicitaPlugBoleto{"Q_SolicitaPlugBoleto"};
    // The PlugBoleto titles' text as built (put back before every opening).
    std::string FSQLPlugBoleto;
    ConsultasBoletosConsole consultasBoletos();
    // The slips of the authorised invoices of the query sent (reopened):
    // "SM" makes them for titles without one, "PM", "PA", "PG" register
    // them at PlugBoleto; a return invoice only in a company that makes
    // slips for returns.
    void processarBoletosEnvio(velta::db::Query& query);
    void gerarEnviarBoletos(velta::db::Query& query, TOperacaoBoletoEdoc operacao);
    void gerenciaBoletosPlugBoleto();

    // ---- "Documentos" (U_eDoc_Documentos.cpp): the companion papers of the
    // selected invoices, or the document models of the selected CT-e
    // followed by the inbound notes of their freight letters.
    velta::db::Query Q_VerificaMarchant{"Q_VerificaMarchant"};
    velta::db::Query QVoucher{"QVoucher"};
    velta::db::Query Q_Relatorio{"Q_Relatorio"};
    // The trade-bill query chosen for the selection (read by the by-name
    // trade-bill routines through F_eDoc).
    std::string sql_impressao_duplicata;
    ConsultasDocumentosConsole consultasDocumentos();
    void btnDocumentosClick(velta::ui::Component* Sender);
    void geraNotaEntradaCartaFrete();

    // ---- the clients' expedition files and the carriers' e-mail after a
    // send (U_eDoc_Expedicao.cpp, U_eDoc_Transportadora.cpp), the runs both
    // consoles share, queued in VELTA.NOTIFICACAO.
    velta::db::Query Q_VerificaLayoutExp{"Q_VerificaLayoutExp"};
    velta::db::Query Q_LayoutArquivoCampos{"Q_LayoutArquivoCampos"};
    velta::db::Query Q_email{"Q_email"};
    int FcontrolaExibicaoMSGExpedicao = 0;
    bool vExisteAutoTexto = false;
    // The column of the expedition file being written ("N - name").
    std::string campoLayoutAtual;
    EstadoExpedicaoConsole estadoExpedicao();
    void enviarLayoutExpedicaoEmail(velta::db::Query& query);
    void enviarArquivoLayoutExpedicao(velta::db::Dataset& campos,
                                      const std::string& numero_documento, double id_entidade,
                                      double id_nota_fiscal, double id_layout,
                                      double codigo_empresa);
    velta::db::Query Q_Transportadora{"Q_Transportadora"};
    velta::db::Query qryAutoTexto{"qryAutoTexto"};
    velta::db::Query Q_DadosEmailTransp{"Q_DadosEmailTransp"};
    void EnviarEmailTransportadora(velta::db::Query& query);
    // The server printer chosen on the console: the printer combo's text
    // when "Utilizar Gerenciador eDoc" is checked and a printer other than
    // the server's default is selected; empty otherwise.
    void impressoraEdocSelecionada(std::string& impressora);
    // The company of an invoice (0 when there is none).
    double EmpresaDaNota(double id_nota_fiscal);
    // "Exportar" of the load page: the load grid to a spreadsheet.
    void btnExportaRomaneioExcelClick(velta::ui::Component* Sender);

    // ---- the CT-e's cargo-insurance endorsement (U_eDoc_CTe_Averbacao.cpp):
    // after a CT-e send, resolve or cancellation and from "Averbar Seguro"
    // of the trip and CT-e pages, the run both consoles share.
    velta::ui::Button btnAverbarSeguro{this, "btnAverbarSeguro"};
    velta::ui::Button btnAverbarSeguroManual{this, "btnAverbarSeguroManual"};
    velta::db::Query Q_CtePendenteAverbacaoSeguro{"Q_CtePendenteAverbacaoSeguro"};
    ConsultasAverbacao consultasAverbacao();
    void MontaAverbacao();
    void btnAverbarSeguroClick(velta::ui::Component* Sender);
    void averbarSeguroCTe(velta::db::Query& lista, bool consultarStatus);
    velta::db::Query* selecionarCTeAverbacaoPendente();

private:
    std::unique_ptr<TCartaFrete> cartaFrete_;
    std::unique_ptr<TAbastecimentoViagem> abastecimentoViagem_;
    std::unique_ptr<TRelacaoCanhotos> relacaoCanhotos_;
    void MontaRelatorios();
    void MontaDocumentoRecebido();
    void MontaPreferencias();
    void MontaNotaFormulario();
    void MontaConsultas();
    void MontaTela();
    void MontaTelaCTe();
    void MontaConsultasCTe();
    void MontaTelaMDFe();
    void MontaConsultasMDFe();
    void MontaTelaNFSe();
    void MontaConsultasNFSe();
    void usoNotaEletronica(double empresa, int altura);
    bool utilizaNFe(double empresa);
    void marcarLista(int valor);
};

// The warning of an operation this installation does not carry.
void AvisoIndisponivel(const std::string& operacao);

// The open web-API console (set by its opener, cleared when it is freed).
extern TF_eDoc* F_eDoc;
