// Point-of-sale coupons: the kit console's entries on the DANFCE printed by
// the server, by its print manager or here from the server's PDF, the e-mail
// and the authorised XML.

#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/kit/nfce/U_eDoc_Nativo_NFCe_Cupom.h"

using namespace velta;
using namespace velta::ui;

namespace {

const char* const kTraco = "----------------------------------------";

}  // namespace

std::string TF_eDoc_Nativo::limparCDATA(std::string texto) {
    return OperacoesCupom::removerCDATA(std::move(texto));
}

void TF_eDoc_Nativo::ImprimirNFe_NFCeManagerEdoc(double, const std::string& chave_acesso,
                                                 std::string& result,
                                                 const std::string& TipoImpressao,
                                                 TTipoEnvioNFCe TipoEnvio) {
    cupons().imprimir(chave_acesso, result, TipoImpressao, TipoEnvio);
}

void TF_eDoc_Nativo::ImprimirNFCe(const std::string& chave_acesso, RichEdit*) {
    RegistrarLogNFCe(kTraco, nullptr, 0);
    RegistrarLogNFCe("  Imprimindo...", nullptr, 0);
    std::string resposta;
    ImprimirNFe_NFCeManagerEdoc(0, chave_acesso, resposta, "R", TTipoEnvioNFCe::teNFCE);
    RegistrarLogNFCe(kTraco, nullptr, 0);
}

std::string TF_eDoc_Nativo::PreviewNFCe(const std::string& chave_acesso, RichEdit* mmFita) {
    return cupons().preview(chave_acesso, mmFita);
}

void TF_eDoc_Nativo::EnviarEmailNFCe(const std::string& Emails, const std::string& Chave_Acesso,
                                     TTipoEnvioNFCe TipoEnvio, RichEdit* mmFita, double idCupom) {
    cupons().enviarEmail(Emails, Chave_Acesso, TipoEnvio, mmFita, idCupom);
}

void TF_eDoc_Nativo::RecuperarXMLNFCe(const std::string& chave_acesso, RichEdit* mmFita,
                                      TTipoEnvioNFCe TipoEnvio, double id_Cupom) {
    cupons().recuperarXML(chave_acesso, mmFita, TipoEnvio, id_Cupom);
}
