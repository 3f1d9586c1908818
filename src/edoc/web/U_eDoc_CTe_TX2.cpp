// The web-API console's CT-e TX2 text: the shared builder with the payer's
// e-mail line (the document server mails the authorised CT-e), the batch
// header of the company's layout and the pre-send check, all writing into
// the console's log.

#include <memory>
#include <string>

#include "edoc/common/TX2CTe.h"
#include "edoc/web/U_eDoc.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/StringList.h"

using namespace velta;

TX2CTe& TF_eDoc::construtorTX2CTe() {
    if (!ConstrutorTX2CTe)
        ConstrutorTX2CTe = std::make_unique<TX2CTe>();
    return *ConstrutorTX2CTe;
}

std::string TF_eDoc::versaoCTeModal() {
    if (!Q_Parametros.Active() || Q_Parametros.IsEmpty())
        return {};
    db::Field* f = Q_Parametros.FindField("VERSAO_CTE_MODAL");
    return f == nullptr ? std::string() : f->AsString();
}

void TF_eDoc::gerarTX2CTe(TCTe& rCTe) {
    OpcoesTX2CTe opcoes;
    opcoes.emailDestinatario = true;
    opcoes.log = [this](const std::string& texto, int cor) { exibirLog(texto, cor); };
    construtorTX2CTe().gerar(rCTe, opcoes);
}

double TF_eDoc::gerarNumeroLoteCTe(rtl::TStringList& lista) {
    return GerarNumeroLoteCTe(lista, versaoCTeModal());
}

bool TF_eDoc::validarCTeEnvio(const std::string& numero, double id_cte) {
    return construtorTX2CTe().validarEnvio(
        numero, id_cte, [this](const std::string& texto, int cor) { exibirLog(texto, cor); });
}
