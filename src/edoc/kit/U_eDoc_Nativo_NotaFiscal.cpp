// The invoice of a stored-layout print (Q_NotaFiscal) and its items
// (Q_ItemNota), reopened whenever the invoice row changes: the statements the
// layout designer shows, so that a template designed there prints here.

#include "edoc/common/NotaFormularioConsoles.h"
#include "edoc/kit/U_eDoc_Nativo.h"

using namespace velta;

void TF_eDoc_Nativo::montarConsultasNotaFiscal() {
    PreparaConsultasNotaFormulario({Q_NotaFiscal, Q_ItemNota, ppQ_Reports});
}

void TF_eDoc_Nativo::Q_NotaFiscalAfterScroll(db::Dataset& DataSet) {
    if (Q_NotaFiscal.AfterScroll)
        Q_NotaFiscal.AfterScroll(DataSet);
}
