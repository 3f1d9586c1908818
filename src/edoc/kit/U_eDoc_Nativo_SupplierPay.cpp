// Supplier Pay and the card pre-authorisations of the kit console: the
// shared payment steps on its own queries, written into its log.

#include "edoc/common/IntegracoesPagamento.h"
#include "edoc/kit/U_eDoc_Nativo.h"

namespace {

LogIntegracao LogDoConsole(TF_eDoc_Nativo& f) {
    return [&f](const std::string& texto, int cor) { f.exibirLog(texto, cor); };
}

}  // namespace

void TF_eDoc_Nativo::supplierPayRevalidarPreAutorizacoes() {
    SupplierPayRevalidarPreAutorizacoes(Q_SupplierPayClientes, LogDoConsole(*this));
}

void TF_eDoc_Nativo::supplierPayEnviarFaturamento() {
    SupplierPayEnviarFaturamento(Q_SupplierPayClientes, LogDoConsole(*this));
}

void TF_eDoc_Nativo::supplierPaySolicitarBoletos() {
    SupplierPaySolicitarBoletos(Q_SupplierPayClientes, LogDoConsole(*this));
}

void TF_eDoc_Nativo::supplierPayCancelarFaturamento(double id_nota_fiscal) {
    SupplierPayCancelarFaturamento(Q_SupplierNotaCancelamento, id_nota_fiscal, LogDoConsole(*this));
}

void TF_eDoc_Nativo::consultarVendasCartao() {
    ValidarPreAutorizacoesCartao(Q_VendasCartao, Q_HistoricoTransacaoCartao, LogDoConsole(*this));
}

void TF_eDoc_Nativo::capturarVendasCartao() {
    CapturarTransacoesCartao(Q_VendasCartao, LogDoConsole(*this));
}
