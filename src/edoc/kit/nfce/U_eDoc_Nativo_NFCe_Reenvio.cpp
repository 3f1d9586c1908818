// Point-of-sale coupons: the kit console's entries on the resend that first
// asks the server what it knows, the rejections that must not be retried
// offline, the send of a coupon as an NF-e, the outcome with its contingency
// rules, the XML and answer kept on the coupon, the cancelled-coupon writer
// and the readers of the cancellation and voiding answers.

#include "edoc/common/CupomPDV.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/kit/nfce/U_eDoc_Nativo_NFCe_Cupom.h"
#include "framework/global/RetornoSefaz.h"

using namespace velta;
using namespace velta::ui;

bool TF_eDoc_Nativo::ReenviarNFCe(RichEdit* mmFita, const TFormaEmissao& FormaEmissaoSelecionada,
                                  int docPendente, TTipoEnvioNFCe TipoEnvio,
                                  const std::string& UserName, double idCupom) {
    return cupons().reenviar(mmFita, FormaEmissaoSelecionada, docPendente, TipoEnvio, UserName,
                             idCupom);
}

void TF_eDoc_Nativo::TratarRejeicaoManagerNFCe(const std::string& retorno, double idCupom) {
    cupons().tratarRejeicao(retorno, idCupom);
}

void TF_eDoc_Nativo::enviarNFCeComoNFeManager(RichEdit* mmFita, const TFormaEmissao& forma,
                                              TRetornoManager& result, TTipoEnvioNFCe TipoEnvio,
                                              double idCupom) {
    cupons().enviarComoNFe(mmFita, forma, result, TipoEnvio, idCupom);
}

void TF_eDoc_Nativo::interpretarRetornoNFCe(const std::string& chave, const std::string& retorno,
                                            TRetornoManager& result, const std::string& forma,
                                            TTipoEnvioNFCe TipoEnvio, double idCupom) {
    cupons().interpretarRetorno(chave, retorno, result, forma, TipoEnvio, idCupom);
}

void TF_eDoc_Nativo::GravarXMLRetornoSefaz(const std::string& XMLEnvio_RetornadoSEFAZ,
                                           const std::string& RetornoSEFAZ, double id_cupom) {
    cupons().gravarXMLRetorno(XMLEnvio_RetornadoSEFAZ, RetornoSEFAZ, id_cupom);
}

void TF_eDoc_Nativo::setarCupomCancelado(const std::string& dataCancelamento,
                                         const std::string& motivo, const std::string& UserName,
                                         double idCupom) {
    cupons().cancelarNoBanco(dataCancelamento, motivo, UserName, idCupom);
}

TRetornoManager TF_eDoc_Nativo::lerRetornoCancelamentoManager(const std::string& retorno) {
    return cupons().lerRetornoCancelamento(retorno);
}

void TF_eDoc_Nativo::lerRetornoInutilizacaoManager(const std::string& retorno,
                                                   TRetornoManager& result) {
    cupons().lerRetornoInutilizacao(retorno, result);
}

void TF_eDoc_Nativo::validarRetornoInutilizacaoManager(const std::string& retorno) {
    cupons().validarRetornoInutilizacao(retorno);
}

std::string TF_eDoc_Nativo::descricaoSituacaoNFCe(const std::string& situacao) {
    return descricaoSituacaoCupom(situacao);
}

void TF_eDoc_Nativo::atualizarDataEmissaoCupom(double idCupom) {
    cupons().atualizarDataEmissao(idCupom);
}
