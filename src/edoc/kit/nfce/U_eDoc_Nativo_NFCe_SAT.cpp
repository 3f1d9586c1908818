// CF-e SAT coupons from the kit console (query and cancellation through
// TSAT; this console does not send CF-e) and two small coupon steps: the
// coupon not transmitted and the profile of a sales category.

#include "edoc/kit/nfce/U_SAT.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/kit/nfce/U_eDoc_Nativo_NFCe_Cupom.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

const char* const kTraco = "----------------------------------------";

}  // namespace

void TF_eDoc_Nativo::EnviarCFeSAT(RichEdit*, const TFormaEmissao&, TRetornoManager&, TTipoEnvioNFCe,
                                  double) {
    // This console does not send CF-e (the web console does).
}

bool TF_eDoc_Nativo::ReenviarCFe(RichEdit* mmFita, const TFormaEmissao& forma, TTipoEnvioNFCe,
                                 const std::string&, double idCupom) {
    cupom::Abrir(Q_NFCe, idCupom);
    TRetornoManager result;
    {
        TSAT sat(idCupom, FtipoConexao);
        try {
            result = sat.ConsultarCFeSAT();
        } catch (const TRegistroNaoEncontrado&) {
        } catch (const std::exception& e) {
            throw rtl::Exception(e.what());
        }
    }
    if (result.situacao == "A" || result.situacao == "C") {
        logCupom("Atualização realizada!", mmFita, idCupom);
        logCupom(result.descricaoRetorno, mmFita, idCupom);
        if (Q_NFCe.FieldByName("SITUACAO").AsString() != result.situacao)
            cupom::Abrir(Q_NFCe, idCupom);
        return true;
    }
    if (Q_NFCe.FieldByName("SITUACAO").AsString() == "P")
        setarCupomDigitacao(idCupom);
    EnviarCFeSAT(mmFita, forma, result, TTipoEnvioNFCe::TeCFE, idCupom);
    return false;
}

void TF_eDoc_Nativo::CancelarCFe(const std::string& chave_Acesso, const std::string& Justificativa,
                                 TTipoEnvioNFCe, const std::string& UserName, RichEdit* mmFita,
                                 double idCupom) {
    logCupom(kTraco, mmFita, idCupom);
    logCupom("Cancelando CFe...", mmFita, idCupom);
    cupom::Abrir(Q_Cancelamento_NFCe, idCupom);
    if (Q_Cancelamento_NFCe.FieldByName("SITUACAO").AsString() != "A") {
        MessageDlg("Atenção! Somente é permitido cancelar um CFe-SAT na situação \"Autorizada\"!",
                   MsgDlgType::mtWarning, mbOK);
        logCupom(kTraco, mmFita, idCupom);
        return;
    }
    db::Database& base = cupom::Base();
    const bool propria = !base.InTransaction();
    if (propria)
        base.StartTransaction();
    try {
        if (fechamentoCaixaRealizado(idCupom))
            throw rtl::Exception("Fechamento de caixa já realizado.");
        setarCupomCancelado(rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", fDataServidor()),
                            Justificativa, UserName, idCupom);
        TSAT sat(idCupom, FtipoConexao);
        const TRetornoManager result = sat.CancelarCFESAT(chave_Acesso, "Cancelamento da CFe.");
        if (result.situacao == "C") {
            logCupom("   Evento Registrado e Vinculado a CFe!", mmFita, idCupom, kCorLogSucesso,
                     true);
            if (propria)
                base.Commit();
        } else {
            logCupom("   " + result.descricaoRetorno, mmFita, idCupom, kCorLogErro, true);
            if (propria)
                base.Rollback();
        }
    } catch (const std::exception& e) {
        abortarCancelamentoCupom(e.what(), propria, mmFita, idCupom);
    }
    logCupom(kTraco, mmFita, idCupom);
}

void TF_eDoc_Nativo::marcarCupomNaoTransmitido(double idCupom) {
    cupom::Executar("UPDATE VELTA_PDV.CUPOM SET SITUACAO = 'B' WHERE ID_CUPOM = :P_ID_CUPOM",
                    idCupom, {}, "Problemas ao setar a situação da NFCe para Não Transmitido\r");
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
