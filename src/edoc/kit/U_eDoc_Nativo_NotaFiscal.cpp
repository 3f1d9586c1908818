// The invoice of a stored-layout print (Q_NotaFiscal) and its items
// (Q_ItemNota), reopened whenever the invoice row changes: the statements the
// layout designer shows, so that a template designed there prints here.

#include "edoc/kit/U_eDoc_Nativo.h"
#include "framework/documents/U_ConsultasNotaLayout.h"

using namespace velta;

void TF_eDoc_Nativo::montarConsultasNotaFiscal() {
    PreparaConsultaNotaFiscal(Q_NotaFiscal);
    PreparaConsultaItemNota(Q_ItemNota);
    Q_NotaFiscal.AfterScroll = [this](db::Dataset& d) { Q_NotaFiscalAfterScroll(d); };
}

void TF_eDoc_Nativo::Q_NotaFiscalAfterScroll(db::Dataset& DataSet) {
    Q_ItemNota.Close();
    Q_ItemNota.ParamByName("ID_NOTA_FISCAL")
        .SetValue(DataSet.IsEmpty() ? rtl::Variant::Null()
                                    : DataSet.FieldByName("ID_NOTA_FISCAL").Value());
    Q_ItemNota.Open();
}
