// Point-of-sale coupons at the document server: the kit console's entries on
// resolve, consult, cancel (with the cash-closing check and the protocol),
// discard and void.

#include "edoc/common/CupomPDV.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/kit/nfce/U_eDoc_Nativo_NFCe_Cupom.h"
#include "framework/global/RetornoSefaz.h"

using namespace velta;
using namespace velta::ui;

void TF_eDoc_Nativo::ResolverNFCe(const std::string& chave_Acesso, RichEdit* mmFita,
                                  std::string& result, TTipoEnvioNFCe TipoEnvio, double id_cupom) {
    cupons().resolver(chave_Acesso, mmFita, result, TipoEnvio, id_cupom);
}

void TF_eDoc_Nativo::ConsultarNFCe(const std::string& chave_Acesso, RichEdit* mmFita,
                                   TRetornoManager& result, TTipoEnvioNFCe TipoEnvio,
                                   double id_Cupom) {
    cupons().consultar(chave_Acesso, mmFita, result, TipoEnvio, id_Cupom);
}

bool TF_eDoc_Nativo::fechamentoCaixaRealizado(double idCupom) {
    return cupons().caixaFechado(idCupom);
}

void TF_eDoc_Nativo::gravarProtocoloCancelamentoCupom(const std::string& protocolo,
                                                      double idCupom) {
    ::gravarProtocoloCancelamentoCupom(protocolo, idCupom);
}

TRetornoManager TF_eDoc_Nativo::cancelarNoManager(const std::string& Justificativa,
                                                  TTipoEnvioNFCe TipoEnvio) {
    return cupons().cancelarNoServidor(Justificativa, TipoEnvio);
}

void TF_eDoc_Nativo::CancelarNFCe(const std::string& chave_Acesso, const std::string& Justificativa,
                                  TTipoEnvioNFCe TipoEnvio, const std::string& UserName,
                                  RichEdit* mmFita, double id_Cupom) {
    cupons().cancelar(chave_Acesso, Justificativa, TipoEnvio, UserName, mmFita, id_Cupom);
}

void TF_eDoc_Nativo::abortarCancelamentoCupom(const std::string& mensagem, bool desfazer,
                                              RichEdit* mmFita, double idCupom) {
    cupons().abortarCancelamento(mensagem, desfazer, mmFita, idCupom);
}

std::string TF_eDoc_Nativo::descartarNoManager(const std::string& chave, TTipoEnvioNFCe TipoEnvio) {
    return cupons().descartarNoServidor(chave, TipoEnvio);
}

void TF_eDoc_Nativo::DescartarNFCe(const std::string& chave_Acesso, RichEdit* mmFita,
                                   TTipoEnvioNFCe TipoEnvio, double id_cupom) {
    cupons().descartar(chave_Acesso, mmFita, TipoEnvio, id_cupom);
}

void TF_eDoc_Nativo::InutilizarNFCe(const std::string& Serie, const std::string& NotaIni,
                                    TRetornoManager& result, TTipoEnvioNFCe TipoEnvio,
                                    bool MostrarExcecao, const std::string& motivo,
                                    const std::string& NotaFin) {
    cupons().inutilizar(Serie, NotaIni, result, TipoEnvio, MostrarExcecao, motivo, NotaFin);
}
