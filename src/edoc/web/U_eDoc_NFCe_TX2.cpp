// The web-API console's entries on the TX2 text of a point-of-sale coupon and
// its copy on the coupon.

#include "edoc/common/TX2NFCe.h"
#include "edoc/web/U_eDoc.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;

void TF_eDoc::gerarTX2NFCe(TNFCe& nfce, ui::RichEdit*) {
    gerarTX2Cupom(
        nfce, {Q_TagsNFCe, Q_TagsNFCe_Soma_Totais, Q_TagsNFCeItem, Q_ParteNFCe, Q_Parte_YB},
        Q_Parametros_NFCe_DBE, [this] {
            const std::string legenda = rtl::Trim(lblAmbiente.Caption());
            return !legenda.empty()
                       ? legenda
                       : ValidarStatusNFCe(getManager("/ManagerAPIWeb/nfce/status")).Ambiente;
        });
}

void TF_eDoc::gravarTX2NFCe(const TNFCe& nfce) {
    gravarTX2Cupom(nfce);
}
