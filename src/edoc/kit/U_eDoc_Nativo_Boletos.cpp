// The bank slips of the authorised invoices after a send and on the slips'
// resend, and the PlugBoleto slips of the selection, through the routines
// both consoles share (edoc/common/BoletosConsoles) on this console's
// queries and log.

#include <string>

#include "edoc/common/BoletosConsoles.h"
#include "edoc/kit/U_eDoc_Nativo.h"

using namespace velta;

ConsultasBoletosConsole TF_eDoc_Nativo::consultasBoletos() {
    return {Q_Documentos_Financeiros,
            Q_ParametrosPlugBoleto,
            FSQLPlugBoleto,
            Q_Obs_Bancos,
            Q_SolicitaPlugBoleto,
            RichProgresso,
            [this](const std::string& texto, int cor) { exibirLog(texto, cor); }};
}

void TF_eDoc_Nativo::montarConsultasBoletos() {
    ConsultasBoletosConsole c = consultasBoletos();
    MontarConsultasBoletos(c);
    montarConsultasDocumentos();
}

bool TF_eDoc_Nativo::validarContasBoletos() {
    return ContasBoletosHomologadas();
}

bool TF_eDoc_Nativo::remessaPlugBoleto(const std::string& tipo) {
    return RemessaPlugBoleto(tipo);
}

void TF_eDoc_Nativo::retornaTipoRemessa(std::string& tipo) {
    ConsultasBoletosConsole c = consultasBoletos();
    tipo = TipoRemessaContaPadrao(c);
}

void TF_eDoc_Nativo::gerarBoletosAposEnvio(db::Query& query) {
    ConsultasBoletosConsole c = consultasBoletos();
    GerarBoletosAposEnvio(c, query, false);
}

void TF_eDoc_Nativo::gerarBoletosNotas(db::Dataset& query, TOperacaoBoletoEdoc operacao) {
    ConsultasBoletosConsole c = consultasBoletos();
    GerarBoletosNotas(c, query, operacao, false);
}

void TF_eDoc_Nativo::gerarBoletosPlugBoleto() {
    ConsultasBoletosConsole c = consultasBoletos();
    GerarBoletosPlugBoleto(c);
}
