// The kit console's entries on the TX2 text of a point-of-sale coupon and its
// copy on the coupon.

#include "edoc/common/TX2NFCe.h"
#include "edoc/factory/ManagerEdoc.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/kit/nfce/U_eDoc_Nativo_NFCe_Cupom.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;
using namespace velta::ui;

namespace {

// The environment as the status label or the server's status gives it.
std::string Ambiente(TF_eDoc_Nativo& console) {
    std::string ambiente = rtl::Trim(console.lblAmbiente.Caption());
    if (ambiente.empty()) {
        TStatusNFCe status;
        console.ValidarStatusNFCe(console.IdHTTP1->get("nfce", "status"), status);
        ambiente = status.Ambiente;
    }
    return ambiente;
}

}  // namespace

std::string TF_eDoc_Nativo::modeloDocumentoCupom(double idCupom) {
    return cupom::Coluna("CODIGO_MODELO_DOCUMENTO", idCupom);
}

void TF_eDoc_Nativo::gerarTX2NFCe(TNFCe& nfce, RichEdit*) {
    ::gerarTX2Cupom(
        nfce, {Q_TagsNFCe, Q_TagsNFCe_Soma_Totais, Q_TagsNFCeItem, Q_ParteNFCe, Q_Parte_YB_NFCe},
        Q_Parametros_NFCe_DBE, [this] { return Ambiente(*this); });
}

void TF_eDoc_Nativo::gravarTX2Cupom(const TNFCe& nfce) {
    ::gravarTX2Cupom(nfce);
}
