// CF-e SAT coupons through the SAT link of the point of sale (TSAT): the
// send with its log, the resend that asks the SAT first, and the
// cancellation that stands or falls with the database's.

#include "edoc/common/CupomPDV.h"
#include "edoc/common/OperacoesCupom.h"
#include "edoc/common/OperacoesCupom_Textos.h"
#include "edoc/factory/U_ControleTipoDocumento.h"
#include "edoc/kit/nfce/U_SAT.h"
#include "framework/global/RetornoSefaz.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using cupom::Contem;
using cupom::kTraco;
using cupom::kVerde;
using cupom::kVermelho;

namespace {

// The coupon has an item of CST 900.
bool TemCST900(double idCupom) {
    db::Params p;
    p.CreateParam("P_ID_CUPOM").SetAsFloat(idCupom);
    db::Statement s = cupom::Base().Prepare(
        "SELECT MAX(T.ID_CUPOM) EXISTE FROM VELTA_PDV.CUPOM_ITEM T WHERE T.ID_CUPOM = "
        ":P_ID_CUPOM AND T.ICMS_CST = '900'");
    s.Bind(p);
    const bool existe = s.Step() && !s.Value(0).IsNull();
    s.Reset();
    return existe;
}

}  // namespace

TRetornoManager OperacoesCupom::enviarCFe(RichEdit* fita, const TFormaEmissao& forma,
                                          double idCupom) {
    TNFCe cfe;
    cfe.id_NFCe = idCupom;
    cfe.TipoEnvio = TTipoEnvioNFCe::TeCFE;
    TRetornoManager result;
    log("", fita, idCupom);
    log(kTraco, fita, idCupom);
    log("Início do Envio da CFe ao SAT", fita, idCupom);
    log(" ", fita, idCupom);
    try {
        // The SAT's settings are checked before the coupon leaves typing.
        TSAT sat(idCupom, c_.tipoConexao);
        gravarSituacaoCupom(idCupom, "P");
        const int cst900 = TemCST900(idCupom) ? 1 : 0;
        log("   Enviando arquivo...", fita, idCupom);
        result = sat.enviarCFESat(cst900, cfe, &c_.parametros, fita);
        log("   Aguardando retorno do SAT...", fita, idCupom);
        log("   Processando retorno do SAT...", fita, idCupom);
        const std::string& s = result.situacao;
        if (s == "A")
            log("   Autorizado o uso da CFe", fita, idCupom, kVerde, true);
        else if (forma.codigo == 1 || (s != "R" && s != "A" && s != "C"))
            log("   " + result.descricaoRetorno, fita, idCupom, kVermelho, true);
        else
            log("   " + result.descricaoRetorno, fita, idCupom, kVerde, true);
    } catch (const std::exception& e) {
        log(std::string("   ") + e.what(), fita, idCupom, kVermelho, true);
        result.descricaoRetorno = e.what();
    }
    log("", fita, idCupom);
    log("Término do Envio da CFe ao SAT", fita, idCupom);
    log(kTraco, fita, idCupom);
    return result;
}

bool OperacoesCupom::reenviarCFe(RichEdit* fita, const TFormaEmissao& forma, const std::string&,
                                 double idCupom) {
    cupom::Abrir(c_.cupom, idCupom);
    TRetornoManager result;
    {
        TSAT sat(idCupom, c_.tipoConexao);
        try {
            result = sat.ConsultarCFeSAT();
        } catch (const TRegistroNaoEncontrado&) {
        } catch (const std::exception& e) {
            throw rtl::Exception(e.what());
        }
    }
    if (result.situacao == "A" || result.situacao == "C") {
        log("Atualização realizada!", fita, idCupom);
        log(result.descricaoRetorno, fita, idCupom);
        if (c_.cupom.FieldByName("SITUACAO").AsString() != result.situacao)
            cupom::Abrir(c_.cupom, idCupom);
        return true;
    }
    if (c_.cupom.FieldByName("SITUACAO").AsString() == "P")
        gravarSituacaoCupom(idCupom, "D");
    if (!c_.enviaCFe)
        return false;
    return enviarCFe(fita, forma, idCupom).situacao == "A";
}

void OperacoesCupom::cancelarCFe(const std::string& chave, const std::string& justificativa,
                                 const std::string& usuario, RichEdit* fita, double idCupom) {
    log(kTraco, fita, idCupom);
    log("Cancelando CFe...", fita, idCupom);
    cupom::Abrir(c_.cancelamento, idCupom);
    if (c_.cancelamento.FieldByName("SITUACAO").AsString() != "A") {
        MessageDlg("Atenção! Somente é permitido cancelar um CFe-SAT na situação \"Autorizada\"!",
                   MsgDlgType::mtWarning, mbOK);
        log(kTraco, fita, idCupom);
        return;
    }
    db::Database& base = cupom::Base();
    const bool propria = !base.InTransaction();
    if (propria)
        base.StartTransaction();
    try {
        if (caixaFechado(idCupom))
            throw rtl::Exception("Fechamento de caixa já realizado.");
        cancelarNoBanco(rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", c_.dataServidor()),
                        justificativa, usuario, idCupom);
        TSAT sat(idCupom, c_.tipoConexao);
        const TRetornoManager result = sat.CancelarCFESAT(chave, "Cancelamento da CFe.");
        if (result.situacao == "C") {
            log("   Evento Registrado e Vinculado a CFe!", fita, idCupom, kVerde, true);
            if (propria)
                base.Commit();
        } else {
            log("   " + result.descricaoRetorno, fita, idCupom, kVermelho, true);
            if (propria)
                base.Rollback();
        }
    } catch (const std::exception& e) {
        abortarCancelamento(e.what(), propria, fita, idCupom);
    }
    log(kTraco, fita, idCupom);
}
