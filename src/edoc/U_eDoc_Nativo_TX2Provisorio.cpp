// PROVISORIO: stands in for the TX2 builder until it lands (never landed).
#include "edoc/U_eDoc_Nativo.h"
#include "framework/U_VELTA/DataBaseAccess.h"
#include "platform/db/Params.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"

using namespace velta;

void TF_eDoc_Nativo::gerarTX2NFe(TNFe& rNFe) {
    db::Params p;
    p.CreateParam("ID").SetAsInteger(rNFe.id_nota);
    const auto linha = framework::FirstRow(
        "SELECT ARQUIVO_TX2, CHAVE_ACESSO FROM VELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID",
        p);
    // A missing invoice and an empty stored text end in the same exception, raised before rNFe is
    // touched, so its former text and key remain.
    if (!linha || rtl::VarToStr(linha->Field("ARQUIVO_TX2")).empty())
        throw rtl::Exception("TX2 provisório ausente");
    // A new list is made on each call, so a holder of the previous one keeps its text unchanged.
    rNFe.NFe = std::make_shared<rtl::TStringList>();
    rNFe.NFe->SetText(rtl::VarToStr(linha->Field("ARQUIVO_TX2")));
    rNFe.chave_acesso = rtl::VarToStr(linha->Field("CHAVE_ACESSO"));
}

void TF_eDoc_Nativo::validarRegraTransportadora(double) {}
