// The coupon queries of the kit console, on the point-of-sale schema: the
// coupon and its cancellation data, and the TX2 fields of a coupon.

#include "edoc/common/OperacoesCupom.h"
#include "edoc/common/TX2NFCe.h"
#include "edoc/kit/U_eDoc_Nativo.h"

using namespace velta;

void TF_eDoc_Nativo::montarConsultasNFCe() {
    sqlConsultasCupom(Q_NFCe, Q_Cancelamento_NFCe);
    sqlTX2NFCe({Q_TagsNFCe, Q_TagsNFCe_Soma_Totais, Q_TagsNFCeItem, Q_ParteNFCe, Q_Parte_YB_NFCe});
}
