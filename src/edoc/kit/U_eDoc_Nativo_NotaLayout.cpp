// "Imprime" of the printed-invoice mode: the form print shared with the
// web-API console (edoc/common/NotaFormularioConsoles) on the console's
// invoice queries and the user's printer.

#include <memory>

#include "edoc/common/NotaFormularioConsoles.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/kit/U_eDoc_Nativo_Comum.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/reports/ReportTemplate.h"
#include "platform/db/dataset/Field.h"
#include "platform/report/Report.h"
#include "platform/report/dataset/DBPipeline.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

namespace {

void Reabre(db::Query& q, const char* parametro, double chave) {
    q.Close();
    q.ParamByName(parametro).SetAsFloat(chave);
    q.Open();
}

}  // namespace

void TF_eDoc_Nativo::btnImprimeNotaClick(Component* /*Sender*/) {
    imprimirNotaLayout(*selecionarNFe());
}

void TF_eDoc_Nativo::prepararDadosNotaLayout(double id_nota) {
    // The items follow the invoice (its AfterScroll).
    Reabre(Q_NotaFiscal, "id_nota_fiscal", id_nota);
}

void TF_eDoc_Nativo::imprimirNotaLayout(db::Query& selecao) {
    std::string impressora;
    if (Q_UsuarioPreferencias.Active() && !Q_UsuarioPreferencias.IsEmpty())
        impressora = rtl::Trim(Q_UsuarioPreferencias.FieldByName("IMPRESSORA").AsString());
    ImprimirNotasFormulario(this, selecao, {Q_NotaFiscal, Q_ItemNota, ppQ_Reports}, impressora,
                            [this, &selecao] { remarcarNotas(selecao); });
}
