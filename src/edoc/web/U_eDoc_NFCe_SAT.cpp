// The web-API console's CF-e SAT coupons: the send through the SAT link of
// the point of sale, the resend that asks the SAT first and the
// cancellation that stands or falls with the database's.

#include "edoc/common/OperacoesCupom.h"
#include "edoc/web/U_eDoc.h"
#include "framework/global/RetornoSefaz.h"

using namespace velta;
using namespace velta::ui;

TRetornoManager TF_eDoc::EnviarCFeSAT(double id_Cupom, RichEdit* mmFita,
                                      const TFormaEmissao& FormaEmissaoSelecionada,
                                      TTipoEnvioNFCe) {
    return cupons().enviarCFe(mmFita, FormaEmissaoSelecionada, id_Cupom);
}

bool TF_eDoc::ReenviarCFe(double idCupom, RichEdit* mmFita,
                          const TFormaEmissao& FormaEmissaoSelecionada, const std::string& UserName,
                          TTipoEnvioNFCe) {
    return cupons().reenviarCFe(mmFita, FormaEmissaoSelecionada, UserName, idCupom);
}

void TF_eDoc::CancelarCFe(double id_Cupom, const std::string& chave_Acesso,
                          const std::string& Justificativa, RichEdit* mmFita,
                          const std::string& UserName, TTipoEnvioNFCe) {
    cupons().cancelarCFe(chave_Acesso, Justificativa, UserName, mmFita, id_Cupom);
}
