// The coupon queries of the kit console, on the point-of-sale schema: the
// coupon and its cancellation data, and the TX2 fields of a coupon.

#include "edoc/common/TX2NFCe.h"
#include "edoc/kit/U_eDoc_Nativo.h"

using namespace velta;

void TF_eDoc_Nativo::montarConsultasNFCe() {
    Q_NFCe.SQL().SetText(R"(SELECT SITUACAO, CHAVE_ACESSO, NUMERO_CUPOM, CRIACAO_USER,
       TIPO_EMISSAO_NFCE, SITUACAO_CUPOM_IGNORADO
  FROM VELTA_PDV.CUPOM
 WHERE ID_CUPOM = :P_ID_CUPOM)");

    Q_Cancelamento_NFCe.SQL().SetText(R"(SELECT CANCELAMENTO_DATA, SITUACAO, CANCELAMENTO_MOTIVO,
       NUMERO_CUPOM, DATA_EMISSAO, CHAVE_ACESSO, ID_CUPOM
  FROM VELTA_PDV.CUPOM
 WHERE ID_CUPOM = :P_ID_CUPOM)");

    sqlTX2NFCe({Q_TagsNFCe, Q_TagsNFCe_Soma_Totais, Q_TagsNFCeItem, Q_ParteNFCe, Q_Parte_YB_NFCe});
}
