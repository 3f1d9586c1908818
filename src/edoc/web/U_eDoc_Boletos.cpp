// The web-API console's bank slips: after an NF-e or NFS-e send, on the
// slips' e-mail resend and for the PlugBoleto accounts, through the slip
// routines both consoles share (edoc/common/BoletosConsoles) on this
// console's queries and log. Invoices returned by a client ("DE") get slips
// only in a company that makes them for returns.

#include "edoc/common/BoletosConsoles.h"
#include "edoc/web/U_eDoc.h"

using namespace velta;

ConsultasBoletosConsole TF_eDoc::consultasBoletos() {
    return {Q_Documentos_Financeiros,
            Q_ParametrosPlugBoleto,
            FSQLPlugBoleto,
            Q_Obs_Bancos,
            Q_SolicitaPlugBoleto,
            RichProgresso,
            [this](const std::string& texto, int cor) { exibirLog(texto, cor); }};
}

void TF_eDoc::processarBoletosEnvio(db::Query& query) {
    ConsultasBoletosConsole c = consultasBoletos();
    GerarBoletosAposEnvio(c, query, true);
}

void TF_eDoc::gerarEnviarBoletos(db::Query& query, TOperacaoBoletoEdoc operacao) {
    ConsultasBoletosConsole c = consultasBoletos();
    GerarBoletosNotas(c, query, operacao, true);
}

void TF_eDoc::gerenciaBoletosPlugBoleto() {
    ConsultasBoletosConsole c = consultasBoletos();
    GerarBoletosPlugBoleto(c);
}
