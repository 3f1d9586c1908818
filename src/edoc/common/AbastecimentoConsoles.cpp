/*
 * Prints or previews the fuelling orders of the selected CT-e. The selection reaches the report
 * through key list 5, so the list is filled before the report's query is reopened. An empty
 * selection or an empty result warns the user and aborts before any output.
 */
#include "edoc/common/AbastecimentoConsoles.h"

#include <exception>

#include "edoc/kit/freight/U_eDoc_Nativo_Abastecimento.h"
#include "framework/global/KeyLists.h"
#include "framework/reports/U_Preview.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/report/Report.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"

using namespace velta;

void ImprimirAbastecimentoViagem(TAbastecimentoViagem& relatorio,
                                 const std::function<db::Query&()>& selecionar, bool p_imprimir,
                                 const std::function<void(bool)>& habilitarBotoes) {
    LimpaClausulaIn(5);
    bool algum = false;
    try {
        db::Query& selecao = selecionar();
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            InsereClausulaIn(5, selecao.FieldByName("ID_CTE").Value());
            // Set only after a key is stored: a failure on the first row ends in the warning
            // below, a later one prints the keys gathered so far.
            algum = true;
        }
    } catch (const std::exception&) {
        // The selection as far as it went.
    }
    if (!algum) {
        ui::MessageDlg("Atenção! Selecione uma CTe para prosseguir! ", ui::MsgDlgType::mtWarning,
                       ui::mbOK);
        rtl::Abort();
    }
    db::Query& q = relatorio.Q_CTE_Viagem_Abastecimento;
    q.Close();
    q.Open();
    if (q.IsEmpty()) {
        ui::MessageDlg("Não foi Encontrado Dados para a Impressão!", ui::MsgDlgType::mtWarning,
                       ui::mbOK);
        rtl::Abort();
    }
    report::Report& r = relatorio.ppRViagemAbastecimento;
    if (p_imprimir) {
        r.DeviceType = "Printer";
        r.ShowPrintDialog = false;
        r.Print();
        return;
    }
    r.DeviceType = "Screen";
    habilitarBotoes(false);
    // The destructor enables the buttons again when the preview returns or throws. Direct printing
    // returns earlier and never touches them.
    struct Reabilita {
        const std::function<void(bool)>& habilitar;
        ~Reabilita() { habilitar(true); }
    } reabilita{habilitarBotoes};
    VisualizaRelatorio(r);
}
