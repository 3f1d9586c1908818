// CF-e SAT coupons from the kit console (query and cancellation through
// TSAT; this console does not send CF-e, the web console does) and two small
// coupon steps: the coupon not transmitted and the profile of a sales
// category.

#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/kit/nfce/U_eDoc_Nativo_NFCe_Cupom.h"
#include "framework/global/RetornoSefaz.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"

using namespace velta;
using namespace velta::ui;

void TF_eDoc_Nativo::EnviarCFeSAT(RichEdit*, const TFormaEmissao&, TRetornoManager&, TTipoEnvioNFCe,
                                  double) {
    // This console does not send CF-e (the web console does).
}

bool TF_eDoc_Nativo::ReenviarCFe(RichEdit* mmFita, const TFormaEmissao& forma, TTipoEnvioNFCe,
                                 const std::string& UserName, double idCupom) {
    return cupons().reenviarCFe(mmFita, forma, UserName, idCupom);
}

void TF_eDoc_Nativo::CancelarCFe(const std::string& chave_Acesso, const std::string& Justificativa,
                                 TTipoEnvioNFCe, const std::string& UserName, RichEdit* mmFita,
                                 double idCupom) {
    cupons().cancelarCFe(chave_Acesso, Justificativa, UserName, mmFita, idCupom);
}

void TF_eDoc_Nativo::marcarCupomNaoTransmitido(double idCupom) {
    cupons().marcarNaoTransmitido(idCupom);
}

void TF_eDoc_Nativo::retornaPerfilCategoriaCupom(std::string& perfil, double categoria) {
    db::Params p;
    p.CreateParam("CATEGORIA").SetAsFloat(categoria);
    db::Statement s = cupom::Base().Prepare(
        "SELECT IDENTIFICACAO_PERFIL FROM VELTA_PDV.CATEGORIA_PEDIDO WHERE "
        "SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA");
    s.Bind(p);
    perfil = s.Step() ? s.Value(0).AsString() : std::string();
    s.Reset();
}
