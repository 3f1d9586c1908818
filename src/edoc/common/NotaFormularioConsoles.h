#pragma once

// Printed-invoice mode as both electronic-document consoles run it (companies
// whose sales parameters do not use NF-e): the checks before printing, the
// paper form, each selected invoice printed on the report layout stored for
// its sales category (VELTA_FIS.LAYOUT_NOTA_FISCAL) through the pipelines
// "RBpp_NotaFiscal" and "RBpp_ItemNota", and the printed mark ('D' typing ->
// 'A' printed). An invoice is marked only once its job was handed to the
// print queue; a job that fails marks nothing and stops the run, the
// invoices printed before keeping their marks.

#include <functional>
#include <string>

namespace velta::db {
class Query;
}
namespace velta::ui {
class Component;
}

// The console's queries of one form print: the invoice (its items follow
// it), the stored layout.
struct ConsultasNotaFormulario {
    velta::db::Query& Q_NotaFiscal;
    velta::db::Query& Q_ItemNota;
    velta::db::Query& ppQ_Reports;
};

// The stored layout's statement (:ID_LAYOUT_NOTA_FISCAL).
void PreparaConsultaLayoutNota(velta::db::Query& ppQ_Reports);
// The three statements (those the layout designer shows), the items
// following the invoice.
void PreparaConsultasNotaFormulario(const ConsultasNotaFormulario& consultas);
// Warns and answers false when the selection may not be printed: none, more
// than 50, or one not in typing.
bool ValidarSelecaoImpressao(velta::db::Query& selecao);
// The printer's paper form "Custom" (18 x 18).
void AtribuirFormularioImpressora(velta::ui::Component* owner);
// 'A' on the invoice, committed at once.
void MarcarNotaImpressa(double id_nota);
// The form print of the selection: the checks, the paper form, the number
// confirmation (nothing unless OK), each invoice on its category's layout on
// `impressora` (empty: the default) and marked; `remarcar` runs at the end
// however it ends.
void ImprimirNotasFormulario(velta::ui::Component* owner, velta::db::Query& selecao,
                             const ConsultasNotaFormulario& consultas,
                             const std::string& impressora, const std::function<void()>& remarcar);
