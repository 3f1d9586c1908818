// The check of a CT-e selection before it is sent or resolved.

#include "edoc/common/SelecaoCTe.h"

#include "edoc/factory/U_ControleTipoDocumento.h"
#include "framework/global/DataBaseAccess.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

void AvisoSelecaoCTe(const std::string& texto) {
    MessageDlg(texto, MsgDlgType::mtWarning, mbOK);
}

}  // namespace

// No rule returns early: each failure shows its own warning and clears the result, so one call may
// show several boxes. The walk over the selection moves the cursor of `selecionado`, which ends on
// its first row.
bool SelecaoCTePermitida(db::Query& selecionado, db::Query& verificaFat, db::Query& notaPorCte,
                         const std::string& operacao, const TFormaEmissao& forma,
                         const std::string& motivo) {
    bool resultado = true;
    if (!selecionado.Active() || selecionado.IsEmpty()) {
        AvisoSelecaoCTe("Atenção! Selecione um CTe para prosseguir! ");
        resultado = false;
    }
    // Any operation other than "E" follows the resolve rules.
    const bool envio = operacao == "E";
    db::Params p;
    p.CreateParam("SITUACAO").SetAsString(envio ? "D" : "P");
    // This rule reads the ids from CLAUSULA_IN under key 1, not from `selecionado`, so the caller
    // must have stored the selection there beforehand. NVL makes a null SITUACAO or FECHADO count
    // as a refusal. For "E", a closed CT-e in "P" is returned and refused, while a closed one in
    // "D" is not. One returned row is enough to refuse the whole selection.
    const auto recusado = framework::FirstRow(
        "SELECT /*9038*/ CT.ID_CTE FROM VELTA_FIS.CTE CT\n"
        " WHERE CT.ID_CTE IN (SELECT CI.NUMERO FROM VELTA.CLAUSULA_IN CI WHERE CI.CHAVE = 1)\n"
        "   AND (NVL(CT.SITUACAO, ' ') <> :SITUACAO OR NVL(CT.FECHADO, 0) = 0)",
        p);
    if (recusado) {
        AvisoSelecaoCTe(envio ? "Atenção! Somente é permitido enviar CTe fechado e em Digitação!\r"
                                "Utilize o botão resolver caso tenha CTe em Processamento."
                              : "Atenção! Somente é permitido resolver CTe em Processamento!\r"
                                "Utilize o botão enviar caso tenha CTe em Digitação.");
        resultado = false;
    }
    // Every selected CT-e is checked against its invoices.
    if (verificaFat.Active() && !verificaFat.IsEmpty() && selecionado.Active()) {
        // Gathers every unauthorised pair, so that a single warning names them all, as in "CTe 10
        // - NFe 55,CTe 10 - NFe 56".
        std::string lista;
        for (selecionado.First(); !selecionado.Eof(); selecionado.Next()) {
            // Reopened for each CT-e so that its invoices are read with that row's id.
            notaPorCte.Close();
            notaPorCte.ParamByName("ID_CTE").SetAsFloat(
                selecionado.FieldByName("ID_CTE").AsFloat());
            notaPorCte.Open();
            for (; !notaPorCte.Eof(); notaPorCte.Next())
                if (notaPorCte.FieldByName("SITUACAO").AsString() != "A")
                    lista += std::string(lista.empty() ? "" : ",") + "CTe " +
                             selecionado.FieldByName("NUMERO_DOCUMENTO").AsString() + " - NFe " +
                             notaPorCte.FieldByName("NUMERO_DOCUMENTO").AsString();
            notaPorCte.Close();
        }
        // The loop leaves the cursor past the last row.
        selecionado.First();
        // The list is built for both operations but refuses only a send.
        if (envio && !lista.empty()) {
            AvisoSelecaoCTe(
                "Atenção! O(s) CTe(s) possuem NFe(s) que ainda não foram Autorizadas!\r"
                "Verifique: \r" +
                lista);
            resultado = false;
        }
    }
    // Trim makes a reason of blanks alone count as missing.
    if (envio && forma.descricao == "FS-DA" && rtl::Trim(motivo).empty()) {
        AvisoSelecaoCTe("Atenção! Informe o motivo da Contingência para prosseguir! ");
        resultado = false;
    }
    return resultado;
}
