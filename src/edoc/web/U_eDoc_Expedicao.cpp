// The web-API console's expedition files after a send: for each invoice
// whose client asks for one, the file in the client's layout queued by
// e-mail to the client's billing addresses, through the run both consoles
// share (edoc/common/ExpedicaoConsoles) on this console's queries and log.

#include "edoc/common/ConsultasNFSe.h"
#include "edoc/common/ExpedicaoConsoles.h"
#include "edoc/web/U_eDoc.h"
#include "platform/db/dataset/Field.h"

using namespace velta;

EstadoExpedicaoConsole TF_eDoc::estadoExpedicao() {
    if (Q_email.SQL().Count() == 0)
        sqlEmailNFSe(Q_email);
    return {Q_VerificaLayoutExp,
            Q_LayoutArquivoCampos,
            Q_email,
            FcontrolaExibicaoMSGExpedicao,
            vExisteAutoTexto,
            campoLayoutAtual,
            [this](const std::string& texto, int cor) { exibirLog(texto, cor); }};
}

void TF_eDoc::enviarLayoutExpedicaoEmail(db::Query& query) {
    EstadoExpedicaoConsole e = estadoExpedicao();
    EnviarArquivosExpedicao(e, query);
}

void TF_eDoc::enviarArquivoLayoutExpedicao(db::Dataset& campos, const std::string& numero_documento,
                                           double id_entidade, double id_nota_fiscal,
                                           double id_layout, double codigo_empresa) {
    EstadoExpedicaoConsole e = estadoExpedicao();
    GerarArquivoExpedicao(e, campos, numero_documento, codigo_empresa, id_layout, id_nota_fiscal,
                          id_entidade);
}
