#pragma once

// TF_MultiCTe ("Multi CTe"): one load at the MultiCTe transport-management
// service. The billing console creates it, sets FSequencialRomaneio and
// shows it modally; the screen reads the rest itself. "Envia" adds the
// load's authorised invoices to the service one order at a time, "Resolve"
// uploads and integrates their XMLs, fetches the CT-e and the MDF-e and
// registers the CT-e among the received documents, "Cancela" asks the
// service to cancel the load; the CT-e and MDF-e buttons merge the stored
// PDFs into one file to view or print. Every call is recorded in the
// integration log; every operation ends by locating the load again.

#include <string>

#include "billing/console/IMultiCTe.h"
#include "framework/forms/C_Form5.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/KitGrid.h"
#include "platform/ui/StdCtrls.h"

namespace velta::logistics::multicte {
struct TCargaIntegracao;
struct TPessoa;
struct TEmpresa;
struct TVeiculo;
struct TResposta;
struct TServico;
}  // namespace velta::logistics::multicte

class TF_MultiCTe : public TF_Single_Form5, public IMultiCTe {
    VELTA_UI_CLASS("TF_MultiCTe")
public:
    explicit TF_MultiCTe(velta::ui::Component* AOwner, std::string name = "F_MultiCTe");
    ~TF_MultiCTe() override;

    // The load, set by the opener before showing.
    double FSequencialRomaneio = 0;
    void DefineRomaneio(double sequencialRomaneio) override;
    // The last request (token blanked) and the last reply of a call.
    std::string FXMLRequest;
    std::string FXMLResponse;
    double id_categoria_MultiCTe = 0;
    double codEmpresa = 0;
    bool vAtivaModoDesenvolvedor = false;

    // ---- data
    velta::db::Query Q_Romaneio{"Q_Romaneio"};
    velta::db::Query Q_NotasFiscais{"Q_NotasFiscais"};
    velta::db::UpdateSQL Upd_NotasFiscais{"Upd_NotasFiscais"};
    velta::db::DataSource DS_NotasFiscais{&Q_NotasFiscais, "DS_NotasFiscais"};
    velta::db::Query Q_DadosAPI{"Q_DadosAPI"};
    velta::db::Query Q_Remetente{"Q_Remetente"};
    velta::db::Query Q_Transportadora{"Q_Transportadora"};
    velta::db::Query Q_Veiculo{"Q_Veiculo"};
    velta::db::Query Q_ItensNotaFiscal{"Q_ItensNotaFiscal"};
    velta::db::Query Q_ParametroMultiCte{"Q_ParametroMultiCte"};

    // ---- screen
    velta::ui::SpeedButton B_Localiza{this, "B_Localiza"};
    velta::ui::Panel pnlCabecalho{this, "pnlCabecalho"};
    velta::ui::Label lblRomaneio{this, "lblRomaneio"};
    velta::ui::Edit edtRomaneio{this, "edtRomaneio"};
    velta::ui::Label lblTransportador{this, "lblTransportador"};
    velta::ui::Edit edtTransportador{this, "edtTransportador"};
    velta::ui::Label lblPlaca{this, "lblPlaca"};
    velta::ui::Edit edtPlaca{this, "edtPlaca"};
    velta::ui::Label lblSituacaoCarga{this, "lblSituacaoCarga"};
    velta::ui::Edit edtSituacaoCarga{this, "edtSituacaoCarga"};
    velta::ui::GroupBox gbMDFe{this, "gbMDFe"};
    velta::ui::Label lblMDFeNumero{this, "lblMDFeNumero"};
    velta::ui::Edit edtMDFeNumero{this, "edtMDFeNumero"};
    velta::ui::Label lblMDFeSituacao{this, "lblMDFeSituacao"};
    velta::ui::Edit edtMDFeSituacao{this, "edtMDFeSituacao"};
    velta::ui::KitGrid grdNotas{this, "grdNotas"};
    velta::ui::GridTableView grdNotasDBTableView1{this, "grdNotasDBTableView1"};
    velta::ui::Panel pnlSelecao{this, "pnlSelecao"};
    velta::ui::SpeedButton b_SelecionarTodos{this, "b_SelecionarTodos"};
    velta::ui::SpeedButton b_DesmarcarTodos{this, "b_DesmarcarTodos"};
    velta::ui::SpeedButton b_InverterSelecao{this, "b_InverterSelecao"};
    velta::ui::Panel pnlFuncoes{this, "pnlFuncoes"};
    velta::ui::GroupBox gbOperacoes{this, "gbOperacoes"};
    velta::ui::Button btnEnviarNFe{this, "btnEnviarNFe"};
    velta::ui::Button btnResolveNFe{this, "btnResolveNFe"};
    velta::ui::Button btnCancelaNFe{this, "btnCancelaNFe"};
    velta::ui::GroupBox gbCTe{this, "gbCTe"};
    velta::ui::Button btnVisualizaCTe{this, "btnVisualizaCTe"};
    velta::ui::Button btnImprimeCTe{this, "btnImprimeCTe"};
    velta::ui::GroupBox gbDocumentosMDFe{this, "gbDocumentosMDFe"};
    velta::ui::Button btnVisualizaMDFe{this, "btnVisualizaMDFe"};
    velta::ui::Button btnImprimeMDFe{this, "btnImprimeMDFe"};
    velta::ui::GroupBox gbProgresso{this, "gbProgresso"};
    velta::ui::RichEdit RichProgresso{this, "RichProgresso"};

    // ---- handlers
    void FormShow(velta::ui::Component* Sender) override;
    void B_LocalizaClick(velta::ui::Component* Sender);
    void btnEnviarNFeClick(velta::ui::Component* Sender);
    void btnResolveNFeClick(velta::ui::Component* Sender);
    void btnCancelaNFeClick(velta::ui::Component* Sender);
    void btnVisualizaCTeClick(velta::ui::Component* Sender);
    void btnImprimeCTeClick(velta::ui::Component* Sender);
    void btnVisualizaMDFeClick(velta::ui::Component* Sender);
    void btnImprimeMDFeClick(velta::ui::Component* Sender);
    void b_SelecionarTodosClick(velta::ui::Component* Sender);
    void b_DesmarcarTodosClick(velta::ui::Component* Sender);
    void b_InverterSelecaoClick(velta::ui::Component* Sender);

    // ---- operations of the screen
    enum class TDocumento { CTe, MDFe };
    void exibirLog(const std::string& texto, velta::ui::Color cor);
    void ValidaConfiguracaoAPI();
    void ValidaSituacaoNotas();
    void MarcaNotas(int valor);
    void InverteSelecao();
    int QuantidadeSelecionados();
    void ImprimeDocumentos(bool visualizar, TDocumento documento);
    // The path written, "" when the row has no stored PDF.
    std::string GravaPDFTemporario(double idDocumento, TDocumento documento);

    // ---- the request of one invoice
    velta::logistics::multicte::TPessoa GeraDestinatario();
    velta::logistics::multicte::TPessoa GeraRemetente();
    velta::logistics::multicte::TEmpresa GeraTransportadora();
    velta::logistics::multicte::TVeiculo GeraVeiculo();
    velta::logistics::multicte::TCargaIntegracao GeraCargaIntegracao(bool fechaCarga);

    // ---- the service client
    void AtualizaSituacaoCarga(double protocoloCarga);
    // The upload token; `tokenNF` receives it.
    std::string EnviaXMLNFe(double pedido, double idNotaFiscal);
    void IntegraNotasFiscais(double protocoloCarga, double protocoloPedido,
                             const std::string& tokenNF, double pedido);
    void BuscaCTesCarga();
    void BuscaMDFesCarga();
    void CancelaCarga(double protocoloCarga, const std::string& motivo, const std::string& usuario);
    void ConsultaCancelamentoCarga(double protocoloCarga);
    void GravaLogIntegracaoMultiCTe(const std::string& recurso, const std::string& chave,
                                    bool aceito, const std::string& mensagem,
                                    const std::string& identificador);

    // ---- the CT-e import (phase two of "Resolve")
    void ImportaCTes();
    // False when it stopped with its reason in CTE_LOG_ERROS.
    bool ImportaXmlMultiCTE(double empresa, const std::string& chave, const std::string& numero);
    void GravaLogErroMultiCTE(double protocoloPedido, const std::string& texto);

    // Where the call for the log goes: resource, key and identifiers.
    struct TLogChamada {
        std::string recurso, chave, identificador;
    };

private:
    void MontaTela();
    void MontaConsultas();
    void MontaGrade();
    void AjustaBotoes();
    void EnviaCarga(bool reenvio);
    void AdicionaCarga(bool reenvio, int& contagem);
    void ResolveCarga();
    void AtualizaELocaliza();
    void FalhaOperacao(const std::string& abertura, const std::string& texto, bool quebraFinal);
    velta::logistics::multicte::TResposta Chama(const velta::logistics::multicte::TServico& servico,
                                                const std::string& operacao,
                                                const std::string& argumentos,
                                                const TLogChamada* log);
    // Asks the service for the current load's documents (`retorno` "Todos"
    // or "PDF") and returns the tested answer.
    velta::logistics::multicte::TResposta BuscaDocumentosCarga(
        const velta::logistics::multicte::TServico& servico, const char* operacao,
        const char* documentos, const char* retorno);
    // Raises "Código Retorno: ..." for a refused reply after logging it;
    // logs an accepted one.
    void TestaResposta(const velta::logistics::multicte::TResposta& resposta, bool aceito,
                       const TLogChamada* log);
    void GravaItemMultiCTe(double pedido, double protocoloPedido, double protocoloCarga);
    void GravaRomaneioMultiCTe(double protocoloCarga);
    double ProtocoloCargaAtual();
    std::string SituacaoCancelamentoAtual();
    void GravaSituacaoCancelamento(const std::string& situacao);
    bool RegistraDocumentoRecebido();
    bool ChecaImportacao(double protocoloPedido);
};

extern TF_MultiCTe* F_MultiCTe;
