// The kit console's CT-e TX2 text and the checks of the values SEFAZ is
// known to reject, made before a CT-e is sent: the shared builder writing
// into the console's log.

#include <memory>
#include <string>

#include "edoc/common/TX2CTe.h"
#include "edoc/kit/U_eDoc_Nativo.h"

using namespace velta;

TX2CTe& TF_eDoc_Nativo::construtorTX2CTe() {
    if (!ConstrutorTX2CTe)
        ConstrutorTX2CTe = std::make_unique<TX2CTe>();
    return *ConstrutorTX2CTe;
}

void TF_eDoc_Nativo::gerarTX2CTe(TCTe& rCTe) {
    OpcoesTX2CTe opcoes;
    opcoes.log = [this](const std::string& texto, int cor) { exibirLog(texto, cor); };
    construtorTX2CTe().gerar(rCTe, opcoes);
}

void TF_eDoc_Nativo::gravarTX2CTe(TCTe& rCTe) {
    GravarTX2CTe(rCTe, [this](const std::string& texto, int cor) { exibirLog(texto, cor); });
}

bool TF_eDoc_Nativo::ufValida(const std::string& uf) {
    return UFValidaCTe(uf);
}

bool TF_eDoc_Nativo::validarTagsCTe(const std::string& numero, double id_cte) {
    return construtorTX2CTe().validarEnvio(
        numero, id_cte, [this](const std::string& texto, int cor) { exibirLog(texto, cor); });
}
