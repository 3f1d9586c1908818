// The web-API console around its NF-e send: the imposed billing date
// checked before sending and resolving, the Supplier Pay and card steps of
// a load's invoices, the trip-monitoring, traceability and trip integration
// hooks and the pallet voucher, each the routine the kit console runs too,
// on this console's queries and written into its log.

#include "edoc/common/DataFaturamento.h"
#include "edoc/common/IntegracoesPagamento.h"
#include "edoc/common/IntegracoesRomaneio.h"
#include "edoc/kit/U_eDoc_Nativo_DocumentosRelatorios.h"
#include "edoc/web/U_eDoc.h"
#include "platform/ui/Dialogs.h"

using namespace velta;

namespace {

// Adapts the form's log to the callback the shared routines expect. The form is captured by
// reference, so the callback must not be used after the form is gone.
LogIntegracao LogDoConsoleWeb(TF_eDoc& f) {
    return [&f](const std::string& texto, int cor) { f.exibirLog(texto, cor); };
}

}  // namespace

void TF_eDoc::controlarDataFaturamentoRomaneio() {
    ControlarDataFaturamentoRomaneio(Q_Romaneio, vParametroDataFaturamento, vDataFaturamento,
                                     vCodigoEmpresa);
}

// This step, the billing and the boleto request all work on the same Q_SupplierPayClientes, so a
// change to that query affects all three.
void TF_eDoc::validarPreAutorizacoesSupplierPay() {
    SupplierPayRevalidarPreAutorizacoes(Q_SupplierPayClientes, LogDoConsoleWeb(*this));
}

void TF_eDoc::enviarFaturamentoSupplierPay() {
    SupplierPayEnviarFaturamento(Q_SupplierPayClientes, LogDoConsoleWeb(*this));
}

void TF_eDoc::solicitarBoletosSupplierPay() {
    SupplierPaySolicitarBoletos(Q_SupplierPayClientes, LogDoConsoleWeb(*this));
}

// Works on one invoice through a query of its own, apart from the load's customers query used by
// the other Supplier Pay steps.
void TF_eDoc::cancelarFaturamentoSupplierPay(double id_nota_fiscal) {
    SupplierPayCancelarFaturamento(Q_SupplierNotaCancelamento, id_nota_fiscal,
                                   LogDoConsoleWeb(*this));
}

void TF_eDoc::validarPreAutorizacaoCartao() {
    ValidarPreAutorizacoesCartao(Q_VendasCartao, Q_HistoricoTransacaoCartao,
                                 LogDoConsoleWeb(*this));
}

void TF_eDoc::capturarTransacoesCartao() {
    CapturarTransacoesCartao(Q_VendasCartao, LogDoConsoleWeb(*this));
}

// The shared routine receives the sending function as an argument, so the query, the log and the
// actual send are all chosen here.
void TF_eDoc::enviarXMLViagemMonitoramento() {
    EnviarXMLViagensMonitoramento(Q_RomaneioEnvioXMLMonitoramento, LogDoConsoleWeb(*this),
                                  EnviaViagemNoMonitoramento);
}

// Despite its name, this runs the cancelling routine, on the same query as the sending above but
// with the cancelling function.
void TF_eDoc::atualizarMonitoramentoViagens() {
    CancelarViagensMonitoramento(Q_RomaneioEnvioXMLMonitoramento, LogDoConsoleWeb(*this),
                                 CancelaViagemNoMonitoramento);
}

void TF_eDoc::enviarXMLSafeTrace() {
    EnviarRomaneiosSafeTrace(Q_RomaneioXMLSafeTrace, LogDoConsoleWeb(*this),
                             EnviaRomaneioNoSafeTrace);
}

// Only layouts "T" and "A" start the integration; with any other value the method returns without
// doing or logging anything.
void TF_eDoc::integrarMonitoramentoViagem() {
    const std::string layout = LayoutIntegracaoMonitoramento(empresaAtual());
    if (layout == "T" || layout == "A")
        IntegrarMonitoramentoViagens(Q_RomaneioEnvioMonitoramentoViagem, LogDoConsoleWeb(*this),
                                     empresaAtual(), ConsoleMonitoramentoViagens(this));
}

void TF_eDoc::visualizarValePallet(const rtl::Variant& id_nota_fiscal) {
    edoc_documentos::VisualizaValePalletDaNota(Q_ValePallet, id_nota_fiscal);
}

// The button's state is tested again because a handler can also be called from code, where a
// disabled button stops nothing.
void TF_eDoc::BtnMonitoramentoClick(ui::Component* /*Sender*/) {
    if (!BtnMonitoramento.Enabled())
        return;
    if (ui::MessageDlg("Confirma o envio do XML Viagem para Monitoramento?",
                       ui::MsgDlgType::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    // Called for its effect only; the result is not used, as the sending below reads its own
    // query.
    selecionarNFe();
    enviarXMLViagemMonitoramento();
}
