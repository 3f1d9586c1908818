// The client's expedition file after a send: the run both consoles share
// (edoc/common/ExpedicaoConsoles) on this console's queries, state and log.

#include <string>

#include "edoc/common/ExpedicaoConsoles.h"
#include "edoc/kit/U_eDoc_Nativo.h"

using namespace velta;

// The values are matched to the state's fields by position, so their order must follow the struct.
// The log callback captures this, so the state must not outlive the console.
EstadoExpedicaoConsole TF_eDoc_Nativo::estadoExpedicao() {
    return {Q_VerificaLayoutExp,
            Q_LayoutArquivoCampos,
            Q_email,
            FcontrolaExibicaoMSGExpedicao,
            vExisteAutoTexto,
            campoLayoutAtual,
            [this](const std::string& texto, int cor) { exibirLog(texto, cor); }};
}

// The state is built anew for each call and dropped when the run returns.
void TF_eDoc_Nativo::enviarArquivoExpedicao(db::Dataset& query) {
    EstadoExpedicaoConsole e = estadoExpedicao();
    EnviarArquivosExpedicao(e, query);
}

// The recipient goes to the shared run as idEntidadeDest; the name is not passed on.
void TF_eDoc_Nativo::gerarArquivoExpedicao(db::Dataset& campos, const std::string& numeroNota,
                                           double codigoEmpresa,
                                           const std::string& /*nomeDestinatario*/, double idLayout,
                                           double idNotaFiscal, double idEntidadeDest) {
    EstadoExpedicaoConsole e = estadoExpedicao();
    GerarArquivoExpedicao(e, campos, numeroNota, codigoEmpresa, idLayout, idNotaFiscal,
                          idEntidadeDest);
}

// Hands over the arguments in the order received, behind a state of its own, so it can be called
// without a preceding generation call here.
void TF_eDoc_Nativo::notificarArquivoExpedicao(const std::string& arquivo,
                                               const std::string& destinatario,
                                               double codigoEmpresa, const std::string& chave,
                                               const std::string& numeroPedido) {
    EstadoExpedicaoConsole e = estadoExpedicao();
    NotificarArquivoExpedicao(e, arquivo, destinatario, codigoEmpresa, chave, numeroPedido);
}
