#pragma once

// TF_eDoc_Nativo ("Gerenciador e-Doc"): the in-process electronic-document
// console. The factory creates it hidden with its three kit components; one
// gerenciar operation makes its page visible, opens the lists and shows it
// modally; it frees itself when it is closed.
//
// The implementation is split by concern: U_eDoc_Nativo.cpp (the form, its
// pages and commands, create, show and close, registration),
// U_eDoc_Nativo_Sql.cpp (the list and parameter queries),
// U_eDoc_Nativo_Entrada.cpp (gerenciarNFe, gerenciarOrdemCompra,
// gerenciarRomaneio), U_eDoc_Nativo_Log.cpp (progress log and reply
// exceptions), U_eDoc_Nativo_Selecao.cpp (marks, selection and the checks
// on it), U_eDoc_Nativo_Modo.cpp (emission modes, service status and the
// contingency controls), U_eDoc_Nativo_Certificado.cpp (certificate
// expiry), U_eDoc_Nativo_Servidor.cpp (the document server: set-up, status
// texts, mode questions, the point-of-sale log) and
// U_eDoc_Nativo_Utilitarios.cpp (lookups and the user's printing
// preferences).

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "edoc/common/ConferenciaConsoles.h"
#include "edoc/common/ConsoleCertificados.h"
#include "edoc/common/TX2NFSe.h"
#include "edoc/factory/U_ControleTipoDocumento.h"
#include "edoc/kit/GeradorBoletos.h"
#include "edoc/utilities/ConsoleEPEC.h"
#include "framework/documents/U_eDocImpressaoDocumentos.h"
#include "framework/forms/C_Form5.h"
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

class TManagerEdoc;
class OperacoesCupom;
class TX2NFe;
class TX2CTe;
class TX2MDFe;
struct OpcoesTX2NFe;
class TCartaFrete;
class TAbastecimentoViagem;
class TRelacaoCanhotos;
struct TXMLAverbacao;
struct ConsultasBoletosConsole;
struct ConsultasDocumentosConsole;
struct EstadoExpedicaoConsole;
struct ConsultasAverbacao;
namespace velta::db {
class Dataset;
}
namespace velta::rtl {
class TStringList;
}
namespace velta::fiscalkit {
class TspdComponent;
}

// Colours of the progress log.
constexpr int kCorLogPadrao = 0;
constexpr int kCorLogErro = 255;
constexpr int kCorLogSucesso = 32768;

class TF_eDoc_Nativo : public TF_Single_Form5,
                       public IImplementsEdoc,
                       public IConsoleDocumentosCTe,
                       public ConsoleCertificados,
                       public ConsoleEPEC {
    VELTA_UI_CLASS("TF_eDoc_Nativo")
public:
    explicit TF_eDoc_Nativo(velta::ui::Component* AOwner);
    ~TF_eDoc_Nativo() override;

    // ---- pages
    velta::ui::PageControl PageControl1{this, "PageControl1"};
    velta::ui::TabSheet TabSheetNFe{this, "TabSheetNFe"};
    velta::ui::TabSheet TabSheetCTe{this, "TabSheetCTe"};
    velta::ui::TabSheet TabSheetNFSe{this, "TabSheetNFSe"};
    velta::ui::TabSheet TabSheetRomaneio{this, "TabSheetRomaneio"};
    velta::ui::TabSheet TabSheetOrdemCompra{this, "TabSheetOrdemCompra"};
    velta::ui::TabSheet TabSheetViagem{this, "TabSheetViagem"};
    velta::ui::TabSheet TabSheetMDFe{this, "TabSheetMDFe"};
    velta::ui::TabSheet TabSheetDFe{this, "TabSheetDFe"};

    // NFe: the record panel of the one invoice.
    velta::ui::Panel pnlNFe{this, "pnlNFe"};
    velta::ui::Label lblNFeId{this, "lblNFeId"};
    velta::ui::DBText DBTextId{this, "DBTextId"};
    velta::ui::Label lblNFeTipo{this, "lblNFeTipo"};
    velta::ui::DBText DBTextTipo{this, "DBTextTipo"};
    velta::ui::Label lblNFeDocumento{this, "lblNFeDocumento"};
    velta::ui::DBText DBTextDocumento{this, "DBTextDocumento"};
    velta::ui::Label lblNFeEntidade{this, "lblNFeEntidade"};
    velta::ui::DBText DBTextEntidade{this, "DBTextEntidade"};
    velta::ui::Label lblNFeRazaoSocial{this, "lblNFeRazaoSocial"};
    velta::ui::DBText DBTextRazaoSocial{this, "DBTextRazaoSocial"};
    velta::ui::Label lblNFeDataEmissao{this, "lblNFeDataEmissao"};
    velta::ui::DBText DBTextDataEmissao{this, "DBTextDataEmissao"};
    velta::ui::Label lblNFeValor{this, "lblNFeValor"};
    velta::ui::DBText DBTextValor{this, "DBTextValor"};
    velta::ui::Label lblNFeChave{this, "lblNFeChave"};
    velta::ui::DBText DBText4{this, "DBText4"};
    velta::ui::Label lblNFeSituacao{this, "lblNFeSituacao"};
    velta::ui::DBText DBTextSituacao{this, "DBTextSituacao"};
    velta::ui::GroupBox GroupCancelamento{this, "GroupCancelamento"};
    velta::ui::Label lblNFeProtocoloCancelamento{this, "lblNFeProtocoloCancelamento"};
    velta::ui::DBText DBTextProtocoloCancelamento{this, "DBTextProtocoloCancelamento"};
    velta::ui::Label lblNFeUsuarioCancelamento{this, "lblNFeUsuarioCancelamento"};
    velta::ui::DBText DBTextUsuarioCancelamento{this, "DBTextUsuarioCancelamento"};
    velta::ui::PopupMenu PopupChaveAcesso{this, "PopupChaveAcesso"};
    velta::ui::MenuItem CopiarChaveAcesso1{this, "CopiarChaveAcesso1"};

    // The list pages.
    velta::ui::KitGrid cxGridRomaneio{this, "cxGridRomaneio"};
    velta::ui::GridDBTableView DBTVRomaneio{this, "DBTVRomaneio"};
    velta::ui::KitGrid cxGridOrdemCompra{this, "cxGridOrdemCompra"};
    velta::ui::GridDBTableView DBTVOrdemCompra{this, "DBTVOrdemCompra"};
    velta::ui::KitGrid cxGridCTe{this, "cxGridCTe"};
    velta::ui::GridDBTableView cxGridDBTCTeAvulso{this, "cxGridDBTCTeAvulso"};
    velta::ui::KitGrid cxGridNFSe{this, "cxGridNFSe"};
    velta::ui::GridDBTableView cxGridNFSeDBTb{this, "cxGridNFSeDBTb"};
    velta::ui::KitGrid cxGridViagem{this, "cxGridViagem"};
    velta::ui::GridDBTableView cxGridDBTViagem{this, "cxGridDBTViagem"};
    velta::ui::KitGrid cxGridMDFe{this, "cxGridMDFe"};
    velta::ui::GridDBTableView cxGridDBTVMDFe{this, "cxGridDBTVMDFe"};
    velta::ui::Panel pnlDFe{this, "pnlDFe"};
    velta::ui::Label lblDFeDocumento{this, "lblDFeDocumento"};
    velta::ui::DBText DBTextDFeDocumento{this, "DBTextDFeDocumento"};
    velta::ui::Label lblDFeEntidade{this, "lblDFeEntidade"};
    velta::ui::DBText DBTextDFeEntidade{this, "DBTextDFeEntidade"};
    velta::ui::Label lblDFeChave{this, "lblDFeChave"};
    velta::ui::DBText DBTextDFeChave{this, "DBTextDFeChave"};
    velta::ui::Label lblDFeSituacao{this, "lblDFeSituacao"};
    velta::ui::DBText DBTextDFeSituacao{this, "DBTextDFeSituacao"};
    // Page buttons of later commands.
    velta::ui::Panel pnlRomaneioBotoes{this, "pnlRomaneioBotoes"};
    velta::ui::Panel pnlOrdemCompraBotoes{this, "pnlOrdemCompraBotoes"};
    velta::ui::Button btnObservacoesRomaneio{this, "btnObservacoesRomaneio"};
    velta::ui::Button btnDesfazer{this, "btnDesfazer"};
    velta::ui::Button btnObservacoesCompraGado{this, "btnObservacoesCompraGado"};

    // ---- the selection panel
    velta::ui::Panel Panel4{this, "Panel4"};
    velta::ui::SpeedButton b_SelecionarTodos{this, "b_SelecionarTodos"};
    velta::ui::SpeedButton b_DesmarcarTodos{this, "b_DesmarcarTodos"};
    velta::ui::SpeedButton b_InverterSelecao{this, "b_InverterSelecao"};
    velta::ui::Button btnExportaRomaneioExcel{this, "btnExportaRomaneioExcel"};

    // ---- certificate, alert and contingency-document panels
    velta::ui::Panel pnlVerificaCertificado{this, "pnlVerificaCertificado"};
    velta::ui::Label lblInfoCertificado{this, "lblInfoCertificado"};
    velta::ui::Panel pnlAlerta{this, "pnlAlerta"};
    velta::ui::Label lblTextoDocumentosPendentes{this, "lblTextoDocumentosPendentes"};
    velta::ui::Button btnContingencia{this, "btnContingencia"};
    velta::ui::Panel pnlDocumentoContingencia{this, "pnlDocumentoContingencia"};
    velta::ui::Panel pnlStatusComunicacaoManager{this, "pnlStatusComunicacaoManager"};
    velta::ui::Memo MemoMensagemFalhaComunicacao{this, "MemoMensagemFalhaComunicacao"};

    // ---- the command panel
    velta::ui::Panel Panel1{this, "Panel1"};
    velta::ui::Label lblOperacoes{this, "lblOperacoes"};
    velta::ui::Button btnEnvia{this, "btnEnvia"};
    velta::ui::Button btnResolve{this, "btnResolve"};
    velta::ui::Button btnCancela{this, "btnCancela"};
    velta::ui::Button btnInutiliza{this, "btnInutiliza"};
    velta::ui::Button btnEncerra{this, "btnEncerra"};
    velta::ui::Label LblDanfeDacte{this, "LblDanfeDacte"};
    velta::ui::Button btnPreview{this, "btnPreview"};
    velta::ui::Button btnImprime{this, "btnImprime"};
    velta::ui::Label lblExtras{this, "lblExtras"};
    velta::ui::Button btnReenvia{this, "btnReenvia"};
    velta::ui::Button btnExporta{this, "btnExporta"};
    velta::ui::Button btnDocumentos{this, "btnDocumentos"};
    velta::ui::Button btnDocumentosPy{this, "btnDocumentosPy"};
    velta::ui::Button BtnCertificados{this, "BtnCertificados"};
    velta::ui::Button btnComprovante{this, "btnComprovante"};
    velta::ui::Button btnComprovantePy{this, "btnComprovantePy"};
    velta::ui::Button BtnMonitoramento{this, "BtnMonitoramento"};
    velta::ui::Button btnTermoCompromisso{this, "btnTermoCompromisso"};
    velta::ui::Label lblImpressora{this, "lblImpressora"};
    velta::ui::ComboBox cmbImpressoras{this, "cmbImpressoras"};

    // The manager group: environment, status, mode and reason.
    velta::ui::GroupBox GroupBoxEdoc{this, "GroupBoxEdoc"};
    velta::ui::Label lblAmbiente{this, "lblAmbiente"};
    velta::ui::Label Label21{this, "Label21"};
    velta::ui::Label lblSefaz{this, "lblSefaz"};
    velta::ui::Label Label22{this, "Label22"};
    velta::ui::Label lblScan{this, "lblScan"};
    velta::ui::Label lblModo{this, "lblModo"};
    velta::ui::ComboBox comboModo{this, "comboModo"};
    velta::ui::Button btnAtualizaStatus{this, "btnAtualizaStatus"};
    velta::ui::GroupBox GroupBoxMotivoContingencia{this, "GroupBoxMotivoContingencia"};
    velta::ui::ComboBox ComboBoxMotivoContingencia{this, "ComboBoxMotivoContingencia"};

    // The form-printing panel (companies without electronic invoices).
    velta::ui::Panel Pnl_Impressao{this, "Pnl_Impressao"};
    velta::ui::Label lblDataCertificado{this, "lblDataCertificado"};
    velta::ui::Label lblInfoDataCertificado{this, "lblInfoDataCertificado"};
    velta::ui::Button btnImprimeNota{this, "btnImprimeNota"};
    velta::ui::Button BtnCancelaIntegral{this, "BtnCancelaIntegral"};
    velta::ui::Button BtnCancelaFormulario{this, "BtnCancelaFormulario"};

    // The progress log.
    velta::ui::GroupBox GroupBoxProgresso{this, "GroupBoxProgresso"};
    velta::ui::RichEdit RichProgresso{this, "RichProgresso"};

    velta::ui::Timer TimerAtualizaStatus{this, "TimerAtualizaStatus"};
    velta::ui::Timer TimerStandBy{this, "TimerStandBy"};

    // ---- queries
    velta::db::Query Q_NFe{"Q_NFe"};
    velta::db::DataSource DS_NFE{&Q_NFe, "DS_NFE"};
    velta::db::Query Q_Romaneio{"Q_Romaneio"};
    velta::db::UpdateSQL UPD_Romaneio{"UPD_Romaneio"};
    velta::db::DataSource DS_Romaneio{&Q_Romaneio, "DS_Romaneio"};
    velta::db::Query Q_OrdemCompra{"Q_OrdemCompra"};
    velta::db::UpdateSQL UPD_OrdemCompra{"UPD_OrdemCompra"};
    velta::db::DataSource DS_OrdemCompra{&Q_OrdemCompra, "DS_OrdemCompra"};
    velta::db::Query Q_NotasDestinadas{"Q_NotasDestinadas"};
    velta::db::DataSource DS_NotasDestinadas{&Q_NotasDestinadas, "DS_NotasDestinadas"};
    velta::db::Query Q_Cte{"Q_Cte"};
    velta::db::Query Q_Viagem{"Q_Viagem"};
    velta::db::Query Q_NFSe{"Q_NFSe"};
    velta::db::Query Q_MDFe{"Q_MDFe"};
    velta::db::Query Q_Parametros{"Q_Parametros"};
    velta::db::Query Q_ParametrosVendas{"Q_ParametrosVendas"};
    velta::db::Query Q_NFeSelecionada{"Q_NFeSelecionada"};
    velta::db::UpdateSQL UPD_NFeSelecionada{"UPD_NFeSelecionada"};
    velta::db::Query Q_UsuarioPreferencias{"Q_UsuarioPreferencias"};
    velta::db::UpdateSQL UPD_UsuarioPreferencias{"UPD_UsuarioPreferencias"};
    velta::db::Query Q_Parametros_NFCe_DBE{"Q_Parametros_NFCe_DBE"};
    // The invoice a stored layout prints and its items, which follow it
    // (U_eDoc_Nativo_NotaFiscal.cpp).
    velta::db::Query Q_NotaFiscal{"Q_NotaFiscal"};
    velta::db::Query Q_ItemNota{"Q_ItemNota"};

    // ---- public fields
    int vParametroDataFaturamento = 0;
    std::string vDataFaturamento;
    int vCodigoEmpresa = 0;
    std::string vIdentificador;
    std::string vTipo;
    bool exceptionStandBy = false;
    std::unique_ptr<TspdNFe> spdNFe;
    std::unique_ptr<TspdCTe> spdCTe;
    std::unique_ptr<TspdMDFe> spdMDFe;
    std::unique_ptr<TspdNFCe> spdNFCe;
    double FEmitente_CTe = 0;
    bool FIs_NFCe = false;
    bool FSemControle = false;
    int FIntervaloConsultaSefaz = 5000;
    int FNumeroTentativas = 2;
    // The invoices of a batch sent whose items are read first; the others'
    // are read while the kit converts the first texts.
    int FPrimeirasNotasDoLote = 8;
    std::string FNomeImpressora;
    std::string FSQLPlugBoleto;
    std::string Caminho_Logo;
    std::string Caminho_RTM;
    std::string delimitador;
    std::string ServerURL;
    // The one client of every request to the document server.
    std::unique_ptr<TManagerEdoc> IdHTTP1;
    bool utilizaSistemaMonitoramento = false;
    bool utilizaIntegracaoSafeTrace = false;
    bool V_ValidaSigSifApuracaoFechamentoAbate = false;
    bool V_ExistGuiaRecolhimento = false;
    bool vPermiteContigenciaFSDA = true;
    int V_QtdeReentradaSelecionado = 0;
    double v_sequencial_romaneio_selecionado = 0;
    TTipoConexao FtipoConexao = TTipoConexao::tcBDE;
    TOrigemEnvio_Log fOrigemEnvioNota = TOrigemEnvio_Log::oeGerenciadoreDOC;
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
    // The console's entry has ended: it is freed at the next turn of the
    // message loop.
    bool Encerrado() const { return encerrado_; }

    // ---- frame (create, show, close)
    void FormCreate(velta::ui::Component* Sender) override;
    void FormShow(velta::ui::Component* Sender) override;
    void FormClose(velta::ui::Component* Sender, velta::ui::CloseAction& Action);
    void Q_ParametrosAfterOpen(velta::db::Dataset& DataSet);
    void Q_NFeAfterOpen(velta::db::Dataset& DataSet);
    void Q_RomaneioAfterOpen(velta::db::Dataset& DataSet);
    void Q_NotaFiscalAfterScroll(velta::db::Dataset& DataSet);

    // ---- progress log and reply exceptions
    void exibirLog(const std::string& texto, int cor);
    void validaException(const std::string& retorno);
    bool validaExceptionSemRetornarExcecao(const std::string& retorno);

    // ---- marks, selection and checks
    void b_SelecionarTodosClick(velta::ui::Component* Sender);
    void b_DesmarcarTodosClick(velta::ui::Component* Sender);
    void b_InverterSelecaoClick(velta::ui::Component* Sender);
    velta::db::Query* listaDocumentosAtiva();
    velta::ui::GridDBTableView* gridAtiva(velta::ui::GridDBTableView* view);
    void remarcarNotas(velta::db::Dataset& lista);
    bool validarSelecaoNFe(const std::string& operacao);
    bool verificaSelecaoExportaXml(velta::db::Dataset& query);
    bool verificaSelecaoReenviarEmail(velta::db::Dataset& query, bool pEnviandoAposAutorizacao);
    bool verificaSelecaoCancelamento(velta::db::Dataset& query);
    bool verificaSelecaoObservacoes(velta::db::Dataset& query);
    bool verificaSelecaoAutorizada(velta::db::Dataset& query);
    bool verificaSelecaoFaturamento(velta::db::Dataset& query);
    // The invoice's order has an item in a goods-return occurrence.
    bool VerificaBO(double AID_NFe);

    // ---- emission modes, service status and contingency (NF-e side first)
    void formaEmissaoNFe(TFormaEmissao& forma);
    void motivoContingencia(std::string& motivo);
    void alterarModoNFe(const std::string& modo);
    void validarStatus(const std::string& retorno, std::string& modo);
    void validarModo(const std::string& retorno);
    void atualizarStatusNFe();
    void carregarMotivosContingencia(const std::string& texto);
    void abrirParametrosEdoc();
    void habilitarBotoesEdoc(bool habilitar, bool manterAuxiliares);
    void comboModoChange(velta::ui::Component* Sender);
    void comboModoCloseUp(velta::ui::Component* Sender);
    // The colours comboModo draws an item with (owner-drawn list).
    struct TDesenhoItemModo {
        velta::ui::Color fundo;
        velta::ui::Color texto;
    };
    TDesenhoItemModo comboModoDrawItem(int Index, bool selecionado) const;
    void TimerAtualizaStatusTimer(velta::ui::Component* Sender);
    void TimerStandByTimer(velta::ui::Component* Sender);
    void TrataIndicadoresContingencia(const TFormaEmissao& forma);
    void selecionarImpressoraEdoc();
    void gravarImpressoraEdoc();

    void carregarModosCTe();
    void carregarModosNFe();
    void carregarModoNormal();
    void formaEmissaoCTe(TFormaEmissao& forma);
    void alterarModoCTe(const std::string& modo);
    // The message of a mode changed (normal or a contingency, which asks
    // for its reason) and of a change that failed.
    void avisarModoAlterado(bool contingencia, const std::string& modo);
    void avisarFalhaModo(const std::exception& e);
    void alterarModoFacade();
    void statusServicoCTe();
    void statusServicoNFe();
    void statusServicoMDFe();
    void statusServicoNFCe();
    void atualizarStatusFacade();
    void atualizarStatusCTe();
    void btnAtualizaStatusClick(velta::ui::Component* Sender);
    void btnContingenciaClick(velta::ui::Component* Sender);
    // ConsoleEPEC: the EPEC list's transmission through this console.
    velta::ui::RichEdit& logConsoleEPEC() override { return RichProgresso; }
    void resolverSelecaoEPEC() override {
        Q_NFeSelecionada.Close();
        Q_NFeSelecionada.Open();
        resolverNFeFacade(Q_NFeSelecionada);
    }
    void exibirFalhaComunicacao(bool visivel, const std::string& mensagem);
    bool verificaCertificadoVencido(const std::string& mensagem);

    void HabilitarControleContingenciaEPEC(bool habilitar);
    bool permiteContingenciaFSDA(int codigoEmpresa);
    void desabilitarItemModo(velta::ui::ComboBox* combo, int indice, bool desabilitar);
    std::string retornaModoCTe();
    std::string retornaNumeroAutomatico(const std::string& tipoDocumento);

    // ---- certificate expiry
    void VerificaVencimentoCertificado(const std::string& tipoDocumento);

    // ---- the document server and the point of sale
    void setarParametrosEDocNFCe(int empresa, TTipoConexao tipoConexao,
                                 TOrigemEnvio_Log Origem_Envio_log, double Sequencial_PDV);
    void ConsultarStatusNFCe(velta::ui::RichEdit* mmFita, TStatusNFCe& result);
    void ConsultarStatusNFe(velta::ui::RichEdit* mmFita, TStatusNFCe& result);
    void ValidarStatusNFCe(const std::string& retorno, TStatusNFCe& result);
    TStatusNFCe ValidarStatusNFeParametros(const std::string& retorno);
    void CarregarMotivosContingenciaNFCe(velta::ui::ComboBox& Combo);
    void RegistrarLogNFCe(const std::string& Ocorrencia, velta::ui::RichEdit* mmFita,
                          double idCupom);

    // ---- lookups and preferences
    velta::rtl::TDateTime fDataServidor();
    velta::rtl::TDateTime ServerDate();
    std::string GetNomeDiretorioTemp();
    double empresaCupom(double idCupom);
    double empresaNotaFiscal(double idNota);
    double categoriaCupom(double idCupom);
    std::string cnpjIntermediadorNota(double idNota);
    std::string cnpjIntermediadorCategoriaCupom(double categoria);
    bool possuiGuiaRecolhimento(double idOrdemCompra, double codigoEmpresa);
    bool apuracaoSIGSIFFechada(double idOrdemCompra);
    void incluirTagsTX2FD(velta::rtl::TStringList& lista, velta::db::Query& query);
    void carregarPreferenciasUsuario();
    void Q_UsuarioPreferenciasAfterInsert(velta::db::Dataset& DataSet);
    void Q_UsuarioPreferenciasAfterPost(velta::db::Dataset& DataSet);
    void cmbImpressorasCloseUp(velta::ui::Component* Sender);

    // ---- NF-e sending, results, resolve, EPEC sending and the send guards
    // (U_eDoc_Nativo_Envio.cpp, _Resultado.cpp, _Resolve.cpp,
    // _Contingencia.cpp, _Controles.cpp)
    velta::db::Query Q_cancelamento{"Q_cancelamento"};
    void btnEnviaClick(velta::ui::Component* Sender);
    void btnResolveClick(velta::ui::Component* Sender);
    void enviarNFe(velta::db::Query& Q_Notas);
    void enviarLoteNFe(velta::db::Query& Q_Notas, TRetornoManager& retorno);
    void setarNFeProcessamento(double id_nota);
    void gravarReciboNFe(int id_nota, const std::string& recibo);
    void gravarXmlNFe(int id_nota, const std::string& xml);
    // The kit's distribution file of an invoice, stored only once SEFAZ's
    // answer was checked: authorised ("A") with its protocol, which the file
    // must hold.
    void gravarXmlAutorizadoNFe(int id_nota, const TRetornoManager& resultado);
    void setarContingenciaNFe(TNFe& rNFe);
    void setarFormaEmissaoNFe(int id, int forma, const std::string& justificativa);
    void atualizarNumeroNota(velta::db::Dataset& query);
    void montarRetornoNFe(const TRetornoManager& bruto, TRetornoManager& resultado,
                          double id_documento);
    void tratarRetornoContingencia(int id_documento, const TRetornoManager& bruto,
                                   TRetornoManager& resultado, const std::string& modo);
    void atualizarSituacaoNFe(const TRetornoManager& resultado, bool reenviar);
    void reenviarNFeIgnorarModo(const std::string& id, const std::string& chave,
                                TRetornoManager& resultado);
    void exibirResultadoNFe(const TRetornoManager& resultado, const std::string& documento);
    void descricaoSituacaoNFe(const std::string& situacao, std::string& descricao);
    void setarNFeAutorizada(const std::string& protocolo, const std::string& dataAutorizacao,
                            const std::string& situacao, double id);
    void setarNFeDenegada(double id);
    void setarNFeDigitacao(double id);
    void setarSituacaoNFeCancelada(double id_nota_fiscal, const std::string& protocoloCancelamento,
                                   const std::string& dataCancelamento,
                                   const std::string& xmlDestinatario);
    void cancelarNFeBanco(int id_nota_fiscal, velta::rtl::TDateTime data_cancelamento);
    void resolverNFeFacade(velta::db::Query& Q_Notas);
    void consultarNFe(const std::string& chave, TRetornoManager& resultado, double id);
    void resolverNFe(int id, const std::string& chave, TRetornoManager& resultado,
                     const TRetornoManager& consulta);
    void enviar_nfeEpec_completo(velta::db::Dataset& Q_Notas);
    void validarDataFaturamento(velta::ui::Component* owner, const std::string& dataFaturamento,
                                const std::string& dataSaida, int codigoEmpresa);
    void validarDataFaturamentoRomaneio();
    void recalcularControleICMSSTRetido(const std::string& notaSaida);
    void excluirControleICMSSTRetido(double notaSaida);
    bool remessaContaOrdemPendente(double sequencialRomaneio);
    void Registra_Log_Retorno(const std::string& form, const std::string& action,
                              const std::string& observacao);
    bool cteComTituloRecebido(double id_cte);
    bool titulosNotasBaixados();
    int geraDocSemValidadeFiscal(velta::ui::Component* owner, double id_nota_fiscal);
    bool dadosMDFe(double& empresa, std::string& modelo, double id_mdfe);
    bool romaneioComPedidoLote(double sequencial_romaneio);
    // The kit's distribution file of an authorised invoice (key +
    // "-nfe.xml"), its bytes as written; false when there is none.
    bool lerXmlDestinatario(const std::string& chave, std::string& xml);
    // Waits between two receipt queries on the user interface's clock.
    void aguardarSefaz(int milissegundos);
    // ---- end of the sending block
    // ---- the NF-e TX2 text (U_eDoc_Nativo_TX2.cpp: the shared builder with
    // the console's options, the stored copy)
    std::unique_ptr<TX2NFe> ConstrutorTX2NFe;
    TX2NFe& construtorTX2NFe();
    OpcoesTX2NFe opcoesTX2NFe();

    void gerarTX2NFe(TNFe& rNFe);
    void incluirCamposTX2(velta::rtl::TStringList& lista, velta::db::Query& query);
    void validarRegraTransportadora(double id_nota);
    void buscarEmailsNFe(int id_nota, std::string& destinatario, std::string& numero,
                         std::string& transportadora);
    void incluirItensTX2NFe(velta::rtl::TStringList& lista, int id_nota);
    void validarSeriePessoaFisica(int serie, bool pessoaFisica);
    // The validity date of a technical note for a company, model and
    // environment letter (01/01/2021 when the note has no date).
    velta::rtl::TDateTime consultarDataVigenciaNotaTecnica(const std::string& codigo,
                                                           const std::string& modelo,
                                                           const std::string& ambiente,
                                                           const std::string& versao,
                                                           double empresa);

    // ---- service invoices (U_eDoc_Nativo_NFSe*.cpp: entry, selection and
    // RPS text; transmission, resolve, discard and status; e-mail)
    velta::db::UpdateSQL UPD_NFSe{"UPD_NFSe"};
    velta::db::DataSource DS_NFSe{&Q_NFSe, "DS_NFSe"};
    // The shared RPS builder.
    TX2NFSe ConstrutorTX2NFSe;
    velta::db::Query Q_email{"Q_email"};
    bool telaNFSeAtiva();
    velta::db::Query* selecionarNFSe();
    void gerarNFSe(TNFe& rNFe);
    // The user's printer line of the RPS ("" when none).
    std::string linhaImpressoraTX2();
    void gravarArquivoTX2(TNFe& rNFe);
    void enviarNFSe(velta::db::Query& query);
    void resolverNFSeSelecionadas(velta::db::Query& query);
    void enviarLoteNFSe(velta::db::Query& query);
    void resolverNFSe(velta::db::Query& query);
    void descartarNFSe(double id);
    void buscarHandleNFSe(std::string& handle, double id);
    std::string consultarNFSePorHandle(const std::string& handle);
    std::string consultarNFSePorIntegracao(double id);
    std::string consultarNFSePorRps(const std::string& cnpj, const std::string& rps,
                                    const std::string& serie);
    std::string consultarNFSeExistente(const std::string& retorno);
    bool nfseEncontrada(const std::string& retorno);
    TRetornoManager lerRetornoNFSe(const std::string& retorno);
    void atualizarSituacaoNFSe(const TRetornoManager& retorno, double pedida,
                               const std::string& linha);
    void atualizarStatusNFSe();
    void verificaSelecaoReenviarEmailNFSe(velta::db::Dataset& query);
    void gerenciaReenvioemailsNFSe(velta::db::Dataset& query);
    void enviarEmailNFSe(const std::string& chave_acesso, double id_nota_fiscal,
                         double id_entidade_dest, const std::string& numero_documento,
                         const std::string& nome_dest);
    // ---- end of the service-invoice block
    // ---- point-of-sale coupons: NFC-e and NF-e through the document
    // server, the emission mode of the terminals, CF-e SAT
    // (U_eDoc_Nativo_NFCe*.cpp: sending and the coupon writers, the coupon's
    // TX2, resolve, consult, cancel and discard, resend and the server's
    // answers, printing and e-mail, modes, SAT)
    velta::db::Query Q_NFCe{"Q_NFCe"};
    velta::db::Query Q_Cancelamento_NFCe{"Q_Cancelamento_NFCe"};
    velta::db::Query Q_TagsNFCe{"Q_TagsNFCe"};
    velta::db::Query Q_TagsNFCe_Soma_Totais{"Q_TagsNFCe_Soma_Totais"};
    velta::db::Query Q_TagsNFCeItem{"Q_TagsNFCeItem"};
    velta::db::Query Q_ParteNFCe{"Q_ParteNFCe"};
    velta::db::Query Q_Parte_YB_NFCe{"Q_Parte_YB_NFCe"};
    bool EnviarNFCe(velta::ui::RichEdit* mmFita, const TFormaEmissao& FormaEmissaoSelecionada,
                    TTipoEnvioNFCe TipoEnvio, double idCupom);
    double GerarNFCeNumeroLote(TTipoEnvioNFCe TipoEnvio);
    bool validarSituacaoCupom(velta::db::Query& query, const std::string& operacao,
                              const TFormaEmissao& forma);
    void enviarNFCeManager(velta::ui::RichEdit* mmFita, const TFormaEmissao& forma,
                           TRetornoManager& result, TTipoEnvioNFCe TipoEnvio, double idCupom);
    void consultarDocumentoManager(const std::string& chave, TTipoEnvioNFCe TipoEnvio,
                                   TRetornoManager& result, double id);
    void lerRetornoConsulta(const std::string& retorno, TRetornoManager& result, double id);
    void atualizarSituacaoCupom(const TRetornoManager& result, velta::ui::RichEdit* mmFita,
                                TTipoEnvioNFCe TipoEnvio);
    void setarCupomAutorizado(const TRetornoManager& result);
    void setarCupomDenegado(double idCupom);
    void setarCupomDigitacao(double idCupom);
    void setarCupomProcessamento(double idCupom);
    void gerarTX2NFCe(TNFCe& nfce, velta::ui::RichEdit* mmFita);
    void gravarTX2Cupom(const TNFCe& nfce);
    std::string modeloDocumentoCupom(double idCupom);
    void ResolverNFCe(const std::string& chave_Acesso, velta::ui::RichEdit* mmFita,
                      std::string& result, TTipoEnvioNFCe TipoEnvio, double id_cupom);
    void ConsultarNFCe(const std::string& chave_Acesso, velta::ui::RichEdit* mmFita,
                       TRetornoManager& result, TTipoEnvioNFCe TipoEnvio, double id_Cupom);
    void CancelarNFCe(const std::string& chave_Acesso, const std::string& Justificativa,
                      TTipoEnvioNFCe TipoEnvio, const std::string& UserName,
                      velta::ui::RichEdit* mmFita, double id_Cupom);
    void DescartarNFCe(const std::string& chave_Acesso, velta::ui::RichEdit* mmFita,
                       TTipoEnvioNFCe TipoEnvio, double id_cupom);
    void InutilizarNFCe(const std::string& Serie, const std::string& NotaIni,
                        TRetornoManager& result, TTipoEnvioNFCe TipoEnvio, bool MostrarExcecao,
                        const std::string& motivo, const std::string& NotaFin);
    bool fechamentoCaixaRealizado(double idCupom);
    // A cancellation that failed: the error box, its own transaction undone,
    // the red line, and a silent abort.
    [[noreturn]] void abortarCancelamentoCupom(const std::string& mensagem, bool desfazer,
                                               velta::ui::RichEdit* mmFita, double idCupom);
    void gravarProtocoloCancelamentoCupom(const std::string& protocolo, double idCupom);
    TRetornoManager cancelarNoManager(const std::string& Justificativa, TTipoEnvioNFCe TipoEnvio);
    std::string descartarNoManager(const std::string& chave, TTipoEnvioNFCe TipoEnvio);
    bool ReenviarNFCe(velta::ui::RichEdit* mmFita, const TFormaEmissao& FormaEmissaoSelecionada,
                      int docPendente, TTipoEnvioNFCe TipoEnvio, const std::string& UserName,
                      double idCupom);
    void TratarRejeicaoManagerNFCe(const std::string& retorno, double idCupom);
    void enviarNFCeComoNFeManager(velta::ui::RichEdit* mmFita, const TFormaEmissao& forma,
                                  TRetornoManager& result, TTipoEnvioNFCe TipoEnvio,
                                  double idCupom);
    void interpretarRetornoNFCe(const std::string& chave, const std::string& retorno,
                                TRetornoManager& result, const std::string& forma,
                                TTipoEnvioNFCe TipoEnvio, double idCupom);
    void GravarXMLRetornoSefaz(const std::string& XMLEnvio_RetornadoSEFAZ,
                               const std::string& RetornoSEFAZ, double id_cupom);
    void setarCupomCancelado(const std::string& dataCancelamento, const std::string& motivo,
                             const std::string& UserName, double idCupom);
    TRetornoManager lerRetornoCancelamentoManager(const std::string& retorno);
    void lerRetornoInutilizacaoManager(const std::string& retorno, TRetornoManager& result);
    void validarRetornoInutilizacaoManager(const std::string& retorno);
    std::string descricaoSituacaoNFCe(const std::string& situacao);
    void atualizarDataEmissaoCupom(double idCupom);
    void ImprimirNFe_NFCeManagerEdoc(double id_cupom, const std::string& chave_acesso,
                                     std::string& result, const std::string& TipoImpressao,
                                     TTipoEnvioNFCe TipoEnvio);
    void ImprimirNFCe(const std::string& chave_acesso, velta::ui::RichEdit* mmFita);
    // The DANFE's PDF of the key from the server, opened; its path ("" for a
    // blank key).
    std::string PreviewNFCe(const std::string& chave_acesso, velta::ui::RichEdit* mmFita);
    void EnviarEmailNFCe(const std::string& Emails, const std::string& Chave_Acesso,
                         TTipoEnvioNFCe TipoEnvio, velta::ui::RichEdit* mmFita, double idCupom);
    void RecuperarXMLNFCe(const std::string& chave_acesso, velta::ui::RichEdit* mmFita,
                          TTipoEnvioNFCe TipoEnvio, double id_Cupom);
    static std::string limparCDATA(std::string texto);
    std::string ConsultaFormaEmissaoNFE();
    std::string ConsultaFormaEmissaoNFCE();
    bool verificarManagerAtivoNFCe();
    void AlterarModoNFeParametros(const std::string& modo);
    void SetarModoManagerNFCe(const std::string& modo);
    std::string ConsultarStatusNFeParametros();
    void AtualizarTipoEmissaoPDVs(const std::string& TipoEmissao, TTipoConexao TipoConexao,
                                  velta::rtl::TDateTime Data_Contingencia,
                                  const std::string& Motivo_Contingencia, double Codigo_Empresa);
    void InserirLogTipoEmissao(const std::string& Motivo, const std::string& Usuario,
                               TTipoConexao TipoConexao, const std::string& ContingenciaForma,
                               double CodigoEmpresa, double IdUsuario, double TipoEmissao,
                               double SequencialPDV);
    void EnviarCFeSAT(velta::ui::RichEdit* mmFita, const TFormaEmissao& forma,
                      TRetornoManager& result, TTipoEnvioNFCe TipoEnvio, double idCupom);
    bool ReenviarCFe(velta::ui::RichEdit* mmFita, const TFormaEmissao& forma,
                     TTipoEnvioNFCe TipoEnvio, const std::string& UserName, double idCupom);
    void CancelarCFe(const std::string& chave_Acesso, const std::string& Justificativa,
                     TTipoEnvioNFCe TipoEnvio, const std::string& UserName,
                     velta::ui::RichEdit* mmFita, double idCupom);
    void marcarCupomNaoTransmitido(double idCupom);
    void retornaPerfilCategoriaCupom(std::string& perfil, double categoria);
    // ---- end of the point-of-sale block

    // ==== cancellation, billing undo, voiding and XML export ===================
    // U_eDoc_Nativo_Cancelamento.cpp (Cancela, the dialog's callback, the
    // loops and one NF-e or CT-e), _Desfazer.cpp (undo of a load's billing),
    // _Inutilizacao.cpp (Inutiliza and Exporta XML of the visible page).
    void btnCancelaClick(velta::ui::Component* Sender);
    void cancelarFacade();
    void InformacoesDoCancelamento(velta::ui::Component* sender);
    void dadosCancelamento(const std::string& justificativa, const std::string& motivo,
                           int reimprime, int id_recepcao_produto, int sequencial_pedido_destino,
                           bool cancelamento_nota);
    void gerenciaCancelamento(velta::db::Query& lista);
    void gerenciaCancelamentoCTe(velta::db::Query& lista);
    void processarCancelamentoNFe(double id_nota_fiscal);
    void processarCancelamentoCTe(double id_cte);
    void cancelarCTeBanco(double id_cte, velta::rtl::TDateTime data_cancelamento);
    bool verificaSelecaoCancelamentoCTe(velta::db::Dataset& query);
    velta::db::Query Q_VerificaControle{"Q_VerificaControle"};
    void btnDesfazerClick(velta::ui::Component* Sender);
    void btnInutilizaClick(velta::ui::Component* Sender);
    void inutilizarFacade();
    TRetornoManager InutilizarNFe(const std::string& aAno, const std::string& aCNPJCPF,
                                  const std::string& aModelo, const std::string& aSerie,
                                  const std::string& aNFIni, const std::string& aNFFin,
                                  const std::string& aJustificativa);
    void prcInutilizarCTe(velta::ui::Component* sender, const std::string& aAno,
                          const std::string& aCNPJCPF, const std::string& aModelo,
                          const std::string& aSerie, const std::string& aNFIni,
                          const std::string& aNFFin, const std::string& aJustificativa,
                          TRetornoManager& pRetorno);
    void btnExportaClick(velta::ui::Component* Sender);
    void exportarXmlFacade();
    bool verificaSelecaoExportaXMLCTe(velta::db::Dataset& query);
    void gerenciaExportacao(velta::db::Dataset& query, const std::string& pasta);
    void exportarXmlArquivo(const std::string& chave, const std::string& pasta,
                            const std::string& xml);
    // ==== end of the cancellation block =======================================

    // ==== freight documents (CT-e) and trips ==================================
    // U_eDoc_Nativo_CTe.cpp (entries, lists, selection, trip of a load),
    // _CTe_Sql.cpp (queries), _CTe_TX2.cpp (the TX2 text and the pre-send
    // checks), _CTe_Envio.cpp (sending, result line, emission form, XML),
    // _CTe_Situacao.cpp (situations, consult, resolve, billing undo).
    velta::db::UpdateSQL UPD_Cte{"UPD_Cte"};
    velta::db::DataSource DS_CTe{&Q_Cte, "DS_CTe"};
    velta::db::UpdateSQL UPD_Viagem{"UPD_Viagem"};
    velta::db::DataSource DS_Viagem{&Q_Viagem, "DS_Viagem"};
    velta::db::Query Q_ViagemCteNfe{"Q_ViagemCteNfe"};
    velta::db::Query Q_CTeSelecionado{"Q_CTeSelecionado"};
    velta::db::Query Q_VerificaFat_NFe_CTe{"Q_VerificaFat_NFe_CTe"};
    velta::db::Query Q_buscaNotaporCte{"Q_buscaNotaporCte"};
    // The CT-e TX2 text (the shared builder, made on first use).
    std::unique_ptr<TX2CTe> ConstrutorTX2CTe;
    TX2CTe& construtorTX2CTe();
    velta::ui::Panel pnlViagemBotoes{this, "pnlViagemBotoes"};
    velta::ui::Button btnDesfazerFaturamentoCTe{this, "btnDesfazerFaturamentoCTe"};
    velta::ui::Button btnObservacoesViagem{this, "btnObservacoesViagem"};
    // The trip shown for the current load, and that load.
    double v_id_viagem_romaneio = 0;
    double v_sequencial_romaneio_viagem = 0;
    // The load whose trip was last looked for (scrolling within it asks nothing).
    double v_romaneio_viagem_verificado = -1;
    bool telaCTeAtiva();
    void selecionarCTeAvulso();
    void selecionarCTeViagem();
    void verificarViagemRomaneio(int sequencial_romaneio);
    void habilitaEdoc_Nfe_Cte(int sequencial_romaneio);
    void Q_RomaneioAfterScroll(velta::db::Dataset& DataSet);
    void gerenciarEnvioCTe(velta::db::Query& query);
    bool validarSelecaoCTe(const std::string& operacao);
    void enviarCTe(velta::db::Query& query, TRetornoManager& resultado);
    bool validarTagsCTe(const std::string& numero, double id_cte);
    static bool ufValida(const std::string& uf);
    void gerarTX2CTe(TCTe& rCTe);
    void gravarTX2CTe(TCTe& rCTe);
    void setarFormaEmissaoCTe(TCTe& rCTe);
    void setarCTeProcessamento(double id_cte);
    void gravarXmlCTe(const std::string& xml, double id_cte);
    void exibirResultadoCTe(const TRetornoManager& resultado);
    void remarcarSelecao(velta::db::Dataset& query);
    void setarSituacaoCTe(const TRetornoManager& resultado, bool digitacao);
    void setarSituacaoCTeAutorizada(const TRetornoManager& resultado);
    void setarSituacaoCTeDigitacao(double id_cte);
    void setarSituacaoCTeDenegado(double id_cte);
    void setarSituacaoCTeCancelado(double id_cte, const std::string& chave_acesso,
                                   const std::string& tipo, const velta::rtl::TStringList* xml,
                                   const std::string& dataCancelamento);
    std::string validaRetornoCancelamentoCTe(const std::string& p_numero_protocolo,
                                             const std::string& p_codigo_retorno_sefaz,
                                             const std::string& p_mensagem_cancelamento,
                                             const std::string& p_justificativa_cancelamento,
                                             double id_cte, const std::string& pDataCancelamento);
    void consultarCTe(const std::string& chave, TRetornoManager& resultado, double id_cte);
    // A consult's answer read into `resultado`; an answer the reader does
    // not take gives its marked texts (`marcaChave` the key's element).
    void lerConsultaDocumento(const std::string& resposta, const char* marcaChave,
                              const std::string& chave, TRetornoManager& resultado, double id);
    void resolverCTe(int id_cte, const std::string& chave, TRetornoManager& resultado);
    void resolverCTeSelecionados(velta::db::Query& query);
    void btnDesfazerFaturamentoCTeClick(velta::ui::Component* Sender);
    void desfazerFaturamentoCTe(int id_cte_viagem, int id_cte);
    double documentoEmitidoForaSistema(double id_cte);
    // ==== end of the freight-document block ==================================

    // ==== cargo manifests (MDF-e) ============================================
    // U_eDoc_Nativo_MDFe.cpp (entry, list, selection, modes, the manifests
    // of a load or trip, the selection checks), _MDFe_Sql.cpp (queries),
    // _MDFe_TX2.cpp (the TX2 text and the technical notes), _MDFe_Envio.cpp
    // (sending, situations, result line, consult and resolve).
    velta::db::UpdateSQL UPD_MDFe{"UPD_MDFe"};
    velta::db::DataSource DS_MDFe{&Q_MDFe, "DS_MDFe"};
    velta::db::Query Q_MDFeSelecionado{"Q_MDFeSelecionado"};
    velta::db::Query Q_MDFeRomaneioViagem{"Q_MDFeRomaneioViagem"};
    velta::db::Query Q_VerificaFatVia_MDFe{"Q_VerificaFatVia_MDFe"};
    velta::db::Query Q_MDFeDocumentos{"Q_MDFeDocumentos"};
    // The MDF-e TX2 text (the shared builder, made on first use).
    std::unique_ptr<TX2MDFe> ConstrutorTX2MDFe;
    TX2MDFe& construtorTX2MDFe();
    velta::ui::Panel pnlMDFeBotoes{this, "pnlMDFeBotoes"};
    velta::ui::Button btnObservacaoMDFe{this, "btnObservacaoMDFe"};
    velta::ui::Button btnInserirCondutor{this, "btnInserirCondutor"};
    // The trip whose manifests were last looked for.
    double v_sequencial_viagem_selecionada = -1;
    bool telaMDFeAtiva();
    velta::db::Query* selecionarMDFe();
    void marcarTodosMDFe(int valor);
    void inverterSelecaoMDFe();
    void carregarModosMDFe();
    void formaEmissaoMDFe(TFormaEmissao& forma);
    void alterarModoMDFe(const std::string& modo);
    void atualizarStatusMDFe();
    void verificarMDFeRomaneioViagem(int sequencial_romaneio, int id_cte_viagem);
    void habilitaEdocViagem(int sequencial_romaneio, int id_cte_viagem);
    void Q_ViagemAfterScroll(velta::db::Dataset& DataSet);
    void Q_MDFeAfterOpen(velta::db::Dataset& DataSet);
    bool documentoEmMDFeAberto(double id_cte, double id_nota_fiscal);
    bool verificaSelecaoExportaXMLMDFe(velta::db::Dataset& query);
    void remarcarSelecaoMDFe(velta::db::Dataset& query);
    // The TX2 text (U_eDoc_Nativo_MDFe_TX2.cpp).
    void gerarTX2MDFe(TMDFe& rMDFe, double numeroLote);
    void gravarTX2MDFe(const TMDFe& rMDFe);
    velta::rtl::TDateTime dataVigenciaNotaTecnica(const std::string& codigo,
                                                  const std::string& versao, double id_mdfe);
    bool notaTecnicaVigente(const std::string& codigo, const std::string& versao, double id_mdfe);
    bool notaTecnica2021001VigenteMDFe(double id_mdfe);
    // Sending, situations, consult and resolve (U_eDoc_Nativo_MDFe_Envio.cpp).
    void gerenciarEnvioMDFe(velta::db::Query& query);
    bool validarSelecaoMDFe(const std::string& operacao);
    void enviarMDFe(velta::db::Query& query, TRetornoManager& resultado);
    void setarFormaEmissaoMDFe(TMDFe& rMDFe);
    void setarSituacaoMDFeProcessamento(double id_mdfe);
    void setarSituacaoMDFeAutorizada(const TRetornoManager& resultado);
    void setarSituacaoMDFeDenegado(double id_mdfe);
    void setarSituacaoMDFeCancelado(const std::string& chave, const velta::rtl::TStringList* xml,
                                    double id_mdfe, const std::string& dataCancelamento);
    void setarSituacaoMDFeDigitacao(double id_mdfe);
    void setarSituacaoMDFeEncerrada(const TRetornoManager& resultado);
    void setarSituacaoMDFe(const TRetornoManager& resultado, bool digitacao);
    void gravarXmlMDFe(double id_mdfe, const std::string& xml);
    void exibirResultadoMDFe(const TRetornoManager& resultado);
    void consultarMDFe(const std::string& chave, TRetornoManager& resultado, double id_mdfe);
    void resolverMDFeSelecionados(velta::db::Query& query);
    void resolverMDFe(double id_mdfe, const std::string& chave, TRetornoManager& resultado);
    // Events of an authorised manifest (U_eDoc_Nativo_MDFe_Eventos.cpp):
    // cancellation, closing, driver inclusion through the document server;
    // the e-mail of the XML and DAMDFE (U_eDoc_Nativo_MDFe_Email.cpp).
    bool validarSelecaoCancelamentoMDFe(velta::db::Dataset& query);
    void cancelarMDFeSelecionados(velta::db::Query& query);
    void cancelarMDFe(double id_mdfe);
    void validaRetornoCancelamentoMDFe(const std::string& protocolo, const std::string& codigo,
                                       std::string& codigoSaida,
                                       const std::string& dataCancelamento, double id_mdfe,
                                       const std::string& justificativa,
                                       const std::string& mensagem);
    void btnEncerraClick(velta::ui::Component* Sender);
    void encerrarFacade();
    void encerrarMDFeSelecionados(velta::db::Query& query);
    void encerrarMDFe(double id_mdfe);
    void btnInserirCondutorClick(velta::ui::Component* Sender);
    void inserirCondutorMDFe(const std::string& codigo);
    bool pesquisarCondutor(std::string& codigo);
    void gravarCondutorMDFe(double id_entidade, const std::string& nome, const std::string& cpf,
                            double id_mdfe);
    bool verificaSelecaoReenviarEmailMDFe(velta::db::Dataset& query, bool pEnviandoAposAutorizacao);
    void gerenciaReenvioEmailsMDFe(velta::db::Query& query, bool pEnviandoAposAutorizacao);
    void enviarEmailMDFe(const std::string& chave, double id_mdfe, bool comLog,
                         const std::string& xml, double empresa, const std::string& numero);
    // ==== end of the cargo-manifest block ====================================

    // ==== observations, e-mail and XML export ==================================
    // U_eDoc_Nativo_Observacoes.cpp (the observation dialog of each page),
    // U_eDoc_Nativo_Email.cpp (the NF-e and CT-e e-mails after a send and on
    // "Reenvia Email", the NF-e XML export).
    velta::db::Query Q_Observacoes{"Q_Observacoes"};
    velta::db::UpdateSQL UPD_Observacoes{"UPD_Observacoes"};
    velta::db::DataSource DS_Observacoes{&Q_Observacoes, "DS_Observacoes"};
    void btnObservacoesRomaneioClick(velta::ui::Component* Sender);
    void btnObservacoesCompraGadoClick(velta::ui::Component* Sender);
    void btnObservacoesViagemClick(velta::ui::Component* Sender);
    void btnObservacaoMDFeClick(velta::ui::Component* Sender);
    void observacoes();
    bool validarSelecaoObservacaoCTe(velta::db::Dataset& query);
    bool validarSelecaoObservacaoMDFe(velta::db::Dataset& query);
    void btnReenviaClick(velta::ui::Component* Sender);
    void reenviarEmailFacade();
    void gerenciaReenvioemails(velta::db::Dataset& query, bool pEnviandoAposAutorizacao);
    void enviarEmailNFe(const std::string& chave, bool mostrarLog, const std::string& xml,
                        int codigo_empresa, const std::string& nome_dest, const std::string& numero,
                        double id_entidade_dest);
    bool verificaSelecaoReenviarEmailCTe(velta::db::Dataset& query, bool pEnviandoAposAutorizacao);
    void gerenciaReenvioEmailsCte(velta::db::Dataset& query, bool pEnviandoAposAutorizacao);
    void enviarEmailCTe(const std::string& chave, bool mostrarLog, const std::string& xml,
                        int codigo_empresa, const std::string& nome, const std::string& numero,
                        double id_entidade);
    void exportarXmlNFe(velta::db::Dataset& query, const std::string& pasta);
    // U_eDoc_Nativo_Boletos.cpp (the slips after a send and on resend).
    velta::db::Query Q_Documentos_Financeiros{"Q_Documentos_Financeiros"};
    void retornaTipoRemessa(std::string& tipo);
    bool validarContasBoletos();
    void gerarBoletosAposEnvio(velta::db::Query& query);
    void gerarBoletosNotas(velta::db::Dataset& query, TOperacaoBoletoEdoc operacao);

    // ---- the CT-e's insurance endorsement (U_eDoc_Nativo_Averbacao.cpp)
    velta::ui::Button btnAverbarSeguro{this, "btnAverbarSeguro"};
    velta::ui::Button btnAverbarSeguroManual{this, "btnAverbarSeguroManual"};
    velta::db::Query Q_CtePendenteAverbacaoSeguro{"Q_CtePendenteAverbacaoSeguro"};
    void montarAverbacao();
    // This console's queries and log for the endorsement both consoles share.
    ConsultasAverbacao consultasAverbacao();
    void btnAverbarSeguroClick(velta::ui::Component* Sender);
    void processarAverbacaoCTe(velta::db::Query& query);
    void averbarDocumentosCTe(velta::db::Dataset& query);
    velta::db::Query* selecionarCTeAverbacaoPendente();
    void gravarRetornoAverbacao(const TXMLAverbacao& retorno, bool cancelamento, double id_cte);
    // ---- trip monitoring, traceability and the reclassification webhook
    // (U_eDoc_Nativo_Hooks.cpp)
    velta::db::Query Q_RomaneioEnvioXMLMonitoramento{"Q_RomaneioEnvioXMLMonitoramento"};
    velta::db::Query Q_RomaneioXMLSafeTrace{"Q_RomaneioXMLSafeTrace"};
    void enviarXMLViagensMonitoramento();
    void BtnMonitoramentoClick(velta::ui::Component* Sender);
    void cancelarViagensMonitoramento();
    void enviarRomaneiosSafeTrace();
    void enviarReclassificacaoWebhook(const std::string& id, const std::string& operacao);
    // ---- card pre-authorisations of billed invoices (U_eDoc_Nativo_SupplierPay.cpp)
    velta::db::Query Q_VendasCartao{"Q_VendasCartao"};
    velta::db::Query Q_HistoricoTransacaoCartao{"Q_HistoricoTransacaoCartao"};
    void consultarVendasCartao();
    void capturarVendasCartao();
    // ---- Supplier Pay (U_eDoc_Nativo_SupplierPay.cpp)
    velta::db::Query Q_SupplierPayClientes{"Q_SupplierPayClientes"};
    velta::db::Query Q_SupplierNotaCancelamento{"Q_SupplierNotaCancelamento"};
    void supplierPayRevalidarPreAutorizacoes();
    void supplierPayEnviarFaturamento();
    void supplierPaySolicitarBoletos();
    void supplierPayCancelarFaturamento(double id_nota_fiscal);
    // ---- end of the integrations block
    // ==== end of the observations and e-mail block ============================

    // ==== freight letters, fuelling orders, receipts, stub list, term ===
    // U_eDoc_Nativo_CartaFrete*.cpp (the letters of the selected CT-e, their
    // controlled reprint and inbound notes), _Abastecimento.cpp (the trip's
    // fuelling orders), _Canhotos.cpp (the stub list),
    // _TermoCompromisso.cpp (the term of commitment, the key's copy).
    void imprimeCartaFrete(bool p_imprimir) override;
    void reimprimirCartaFrete(bool p_imprimir);
    void registrarImpressaoCartaFrete(double sequencial_carta_frete);
    // The inbound notes of the letters of the last freight-letter print that
    // were printed for real and have none yet.
    void geraNotaEntradaCartaFrete();
    void previewAbastecimentoViagem(bool p_imprimir) override;
    void imprimeRelacaoCanhotos(bool visualiza);
    void btnTermoCompromissoClick(velta::ui::Component* Sender);
    void CopiarChaveAcesso1Click(velta::ui::Component* Sender);
    TCartaFrete& cartaFrete();
    TAbastecimentoViagem& abastecimentoViagem();
    TRelacaoCanhotos& relacaoCanhotos();
    // ==== end of the freight-letter block =====================================
    // ==== expedition files, carrier e-mail and trip-monitoring hand-off =====
    // U_eDoc_Nativo_Expedicao.cpp (the client's expedition file after a send
    // and its queued e-mails, written by edoc/ExpedicaoArquivo),
    // U_eDoc_Nativo_Transportadora.cpp (the carrier's e-mail of a load, the
    // trip-monitoring hand-off, the load page's spreadsheet export).
    velta::db::Query Q_VerificaLayoutExp{"Q_VerificaLayoutExp"};
    velta::db::Query Q_LayoutArquivoCampos{"Q_LayoutArquivoCampos"};
    velta::db::Query Q_Transportadora{"Q_Transportadora"};
    velta::db::Query qryAutoTexto{"qryAutoTexto"};
    velta::db::Query Q_DadosEmailTransp{"Q_DadosEmailTransp"};
    velta::db::Query Q_RomaneioEnvioMonitoramentoViagem{"Q_RomaneioEnvioMonitoramentoViagem"};
    int FcontrolaExibicaoMSGExpedicao = 0;
    bool vExisteAutoTexto = false;
    // "Envia" passed the selection's checks and sent its invoices: only then
    // do the load's e-mails follow.
    bool vLoteNFeEnviado = false;
    // The column of the expedition file being written ("N - name").
    std::string campoLayoutAtual;
    // This console's queries and state for the expedition run both consoles
    // share.
    EstadoExpedicaoConsole estadoExpedicao();
    void enviarArquivoExpedicao(velta::db::Dataset& query);
    void gerarArquivoExpedicao(velta::db::Dataset& campos, const std::string& numeroNota,
                               double codigoEmpresa, const std::string& nomeDestinatario,
                               double idLayout, double idNotaFiscal, double idEntidadeDest);
    void notificarArquivoExpedicao(const std::string& arquivo, const std::string& destinatario,
                                   double codigoEmpresa, const std::string& chave,
                                   const std::string& numeroPedido);
    // The carrier's and the expedition-file e-mails of the sent selection, on
    // the load page (after "Envia" and "Reenvia Email").
    void enviarEmailsRomaneio();
    void EnviarEmailTransportadora(velta::db::Dataset& query);
    void integrarMonitoramentoViagens();
    // The monitoring integration after a send, when the company of the active
    // list uses it with the "T" layout.
    void integrarMonitoramentoAposEnvio();
    void btnExportaRomaneioExcelClick(velta::ui::Component* Sender);
    // ==== end of the expedition block ========================================

    // ==== printing and preview ================================================
    // U_eDoc_Nativo_Impressao.cpp ("Imprime" and "Preview" of each page: the
    // kit's and the document server's PDFs, merged and opened, the kit's
    // print), edoc/common/ConferenciaConsoles (the conference reports of the
    // documents not yet authorised).
    // The conference reports shared with the web-API console.
    RelatoriosConferencia Conferencia;
    velta::db::Query& Q_DanfeConferencia = Conferencia.Q_DanfeConferencia;
    velta::db::Query& Q_DanfeConferenciaItem = Conferencia.Q_DanfeConferenciaItem;
    velta::db::Query& Q_DanfeConferenciaFatura = Conferencia.Q_DanfeConferenciaFatura;
    velta::db::Query& Q_DacteConferencia = Conferencia.Q_DacteConferencia;
    // The PDF files of one preview or print.
    std::vector<std::string> sDanfes;
    void btnImprimeClick(velta::ui::Component* Sender);
    void btnPreviewClick(velta::ui::Component* Sender);
    void imprimeFacade();
    void imprimirNFe();
    void previewFacade();
    void previewCTe();
    void previewMDFe();
    void previewNFe();
    void previewNFSe();
    // The invoices of the selection (selecionar) that print, each downloaded by baixar
    // (row, number) into one merged "Danfe" file; the others go to the
    // conference report.
    void previewNotas(
        velta::db::Query* (TF_eDoc_Nativo::*selecionar)(),
        const std::function<std::string(velta::db::Query&, const std::string&)>& baixar);
    // The console was opened on an imported received document (DF-e page).
    bool notaDestinadaImportada();
    // The received document by vTipo: "Exportar" its stored XML; otherwise
    // an NF-e's DANFE made from the register's XML (a closed invoice) or a
    // CT-e's DACTE from the document server, opened ("Visualizar") or
    // printed ("Imprimir").
    void gerenciarNotaDestinada();
    // The register's stored XML of a key (U_eDoc_Nativo_DocumentoRecebido.cpp).
    velta::db::Query Q_XMLMDeExportados{"Q_XMLMDeExportados"};
    // The DANFE (or DANFC-e) of the invoice row as the key's PDF file of the
    // temporary folder; the distribution file is stored when the row has no XML.
    std::string pdfNFe(velta::db::Dataset& nota);
    std::string modeloDanfe();
    // The document server's PDF of an NFS-e row, and of an NF-e key.
    std::string pdfNFSeServidor(velta::db::Dataset& nota);
    std::string pdfNFeServidor(const std::string& chave);
    // sDanfes merged into the temporary folder's prefix + date-time + ".pdf".
    std::string mesclarPdfs(const std::string& prefixo);
    // The NF-e conference report over key 5: previewed, or printed on the
    // console's printer; a cancelled row without the stamp refuses the preview.
    void conferenciaNFe(bool imprimir) { Conferencia.conferenciaNFe(imprimir, FNomeImpressora); }
    // The CT-e conference report over key 5 (manual 0) or the RCT over key 25
    // (manual 1), previewed when it has rows.
    void conferenciaCTe(int manual) {
        Conferencia.conferenciaCTe(manual, [this](bool h) { habilitarBotoesEdoc(h, false); });
    }
    // ==== end of the printing block ==========================================

    // ==== documents printing of the selection, PlugBoleto slips, receipts ====
    // U_eDoc_Nativo_Documentos.cpp ("Documentos": trade bills or slips of the
    // titles, the return voucher, the pending-stubs report, the pallet
    // voucher; their layouts in _DocumentosRelatorios.cpp),
    // U_eDoc_Nativo_PlugBoleto.cpp (the PlugBoleto slips: registered at the
    // bank-collection service, fetched and previewed),
    // U_eDoc_Nativo_ComprovanteBotao.cpp ("Comprovantes").
    velta::db::Query Q_Impressao_Duplicata{"Q_Impressao_Duplicata"};
    velta::db::Query Q_Impressao_Duplicata_MetodoC{"Q_Impressao_Duplicata_MetodoC"};
    velta::db::Query Q_Duplicata_Marchant{"Q_Duplicata_Marchant"};
    velta::db::Query Q_DuplicataSemTitulo{"Q_DuplicataSemTitulo"};
    velta::db::Query Q_VerificaMarchant{"Q_VerificaMarchant"};
    velta::db::Query QVoucher{"QVoucher"};
    velta::db::Query Q_Relatorio{"Q_Relatorio"};
    velta::db::Query Q_ValePallet{"Q_ValePallet"};
    // The pallet voucher of one invoice previewed when it has pallet rows;
    // a failure of it stops nothing (after "Envia" and "Documentos").
    void visualizarValePallet(const velta::rtl::Variant& id_nota_fiscal);
    velta::db::Query Q_ParametrosPlugBoleto{"Q_ParametrosPlugBoleto"};
    // The bank's (or the account's) slip observation of the current title of
    // Q_ParametrosPlugBoleto, and the registered titles whose PDFs are fetched.
    velta::db::Query Q_Obs_Bancos{"Q_Obs_Bancos"};
    velta::db::Query Q_SolicitaPlugBoleto{"Q_SolicitaPlugBoleto"};
    // The trade-bill query chosen for the selection (read by the by-name
    // trade-bill routines).
    std::string sql_impressao_duplicata;
    void btnDocumentosClick(velta::ui::Component* Sender);
    // "Certificados": the certificate and guide dialog for each selected
    // invoice, once the selection passes the print check.
    void BtnCertificadosClick(velta::ui::Component* Sender);
    velta::db::Query& SelecaoCertificados() override { return Q_NFeSelecionada; }
    void gerarBoletosPlugBoleto();
    // "PM", "PA" and "PG": the PlugBoleto service's accounts.
    static bool remessaPlugBoleto(const std::string& tipo);
    void btnComprovanteClick(velta::ui::Component* Sender);
    // "Exporta XML" of the service invoices (U_eDoc_Nativo_NFSe_Exportacao.cpp).
    void exportarXmlNFSe(velta::db::Dataset& query, const std::string& pasta);
    // ==== end of the documents printing block =================================

    // ==== printed-invoice mode (companies without NF-e) ========================
    // U_eDoc_Nativo_NotaImpressa.cpp (the print checks, the printed mark and
    // the cancellation of printed invoices) and U_eDoc_Nativo_NotaLayout.cpp
    // (printing on the category's stored layout).
    void montarNotaImpressa();
    bool validarSelecaoImpressao();
    void AtribuiPropriedadesImpressora();
    void marcarNotaImpressa(double id_nota);
    void BtnCancelaIntegralClick(velta::ui::Component* Sender);
    void BtnCancelaFormularioClick(velta::ui::Component* Sender);
    void cancelarImpressao(bool reimprime);
    void habilitaControlesImpressao(bool habilitar, bool extras);
    void cancelarNotaImpressa(double id_nota);
    void btnImprimeNotaClick(velta::ui::Component* Sender);
    void imprimirNotaLayout(velta::db::Query& selecao);
    void prepararDadosNotaLayout(double id_nota);
    velta::db::Query ppQ_Reports{"ppQ_Reports"};
    // ==== end of the printed-invoice block ====================================

private:
    // The log's country code while a send batch logs its lines (read once
    // for the batch).
    std::optional<std::string> paisDoLog_;
    std::shared_ptr<TCartaFrete> cartaFrete_;
    std::shared_ptr<TAbastecimentoViagem> abastecimentoViagem_;
    std::shared_ptr<TRelacaoCanhotos> relacaoCanhotos_;
    void montarConsultasNotaFiscal();
    // The freight-document queries and page (U_eDoc_Nativo_CTe_Sql.cpp,
    // U_eDoc_Nativo_CTe.cpp).
    void montarConsultasCTe();
    void montarPaginaCTe();
    // The cargo-manifest queries and page (U_eDoc_Nativo_MDFe_Sql.cpp,
    // U_eDoc_Nativo.cpp).
    void montarConsultasMDFe();
    void montarPaginaMDFe();
    // The observation query and the page buttons that open its dialog
    // (U_eDoc_Nativo_Observacoes.cpp).
    void montarObservacoes();
    void montarConsultasBoletos();
    void montarConsultasDocumentos();
    // This console's queries and log for the slip routines both consoles
    // share.
    ConsultasBoletosConsole consultasBoletos();
    ConsultasDocumentosConsole consultasDocumentos();
    // Trade bills of the notes under key 8; false when the layout is not
    // one the console prints.
    bool imprimirDuplicatasDocumentos(double empresa);
    void documentosCTe();
    // Shows the CT-e or trip page alone and opens the console on it.
    void entradaCTe(velta::ui::TabSheet& pagina, velta::db::Query& lista,
                    const std::string& avisoVazio);
    // The SQL texts and the wiring of the queries (U_eDoc_Nativo_Sql.cpp).
    void MontaConsultas();
    // The layout of the pages and panels (U_eDoc_Nativo.cpp).
    void MontaTela();
    // The company of the first list with a row; 0 when none.
    double empresaAtiva();
    // Q_Parametros and Q_ParametrosVendas for the company, the server set-up.
    void parametrosEmpresa(double empresa);
    // UTILIZA_NFE 1: command panel, certificate, reasons; else printing.
    void usoNotaEletronica(double empresa, bool indicadoresNFe);
    void indicadoresNFe();
    void indicadoresNFCe();
    // Shows the console modally; every gerenciar ends through here.
    void exibirConsole();
    // The console frees itself once its operation ends.
    void encerrar();
    // A command of a later issue stays hidden whatever the pages ask.
    void exibirComando(velta::ui::Control& comando, bool visivel);
    // Marks the rows of the visible page (1, 0; -1 inverts).
    void marcarLista(int valor);
    // The kit component's environment as the label reads it.
    void mostrarAmbiente(int ambiente);
    // Reads the kit's mode and status texts of the status reply.
    void statusComponente(velta::fiscalkit::TspdComponent& componente, velta::ui::Label& destino);
    void consultarServidor(const std::string& tipo, const std::string& operacao,
                           std::string& retorno);
    std::string fLerServidor(const std::string& caminho);
    // The service-invoice page and queries (U_eDoc_Nativo_NFSe_Sql.cpp).
    void montarPaginaNFSe();
    void montarConsultasNFSe();
    // The coupon queries (U_eDoc_Nativo_NFCe_Sql.cpp), on the point-of-sale
    // connection.
    void montarConsultasNFCe();
    // A coupon-log line in a colour (bold when asked).
    void logCupom(const std::string& texto, velta::ui::RichEdit* mmFita, double idCupom,
                  int cor = kCorLogPadrao, bool negrito = false);
    // The coupon operations on this console's client, queries and log.
    OperacoesCupom cupons();
    std::string ultimoDocumentoServidor_;
    // The MDF-e list of key 16 (the list takes a load's or trip's text too).
    std::string sqlListaMDFe_;
    // The invoice whose cancellation already ran CANCELAR_NFE (0: none).
    double notaCanceladaNoBanco_ = 0;
    bool exibido_ = false;
    int itemModoEscolhido_ = -1;
    bool encerrado_ = false;
};

extern TF_eDoc_Nativo* F_eDoc_Nativo;

// The answers of the cancellation dialog, kept by the console's unit while a
// cancellation runs.
extern std::string JustificativaCancelamento;
extern std::string MotivoCancelamento;
extern int ReimprimeCancelamento;
extern int RecepcaoFisicaCancelamento;
extern int PedidoDestinoCancelamento;
extern bool CancelarConfirmado;
// The dialog read several documents with the reader.
extern bool vVariosDocumentosComLeitor;

// The user's entity id kept by the console for other screens.
extern double vIdEntidadeUsuarioEdoc;

// The technical responsible's secret code (CSRT) of a company: a setting of
// the installation (VELTA_CSRT_<company> or CSRT_<company>= in velta.conf),
// never stored in the database; "" when the installation has none.
std::string CsrtEmpresa(double empresa);
