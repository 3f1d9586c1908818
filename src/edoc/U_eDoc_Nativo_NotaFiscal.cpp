// The invoice of a stored-layout print (Q_NotaFiscal) and its items
// (Q_ItemNota), reopened whenever the invoice row changes.

#include "edoc/U_eDoc_Nativo.h"

using namespace velta;

// The left join keeps an invoice whose category has no match; its layout and description are then
// null.
void TF_eDoc_Nativo::montarConsultasNotaFiscal() {
    Q_NotaFiscal.SQL().SetText(
        "SELECT /*9038*/ NF.*, CP.ID_LAYOUT_NOTA_FISCAL, CP.DESCRICAO DESC_CATEGORIA\n"
        "  FROM VELTA_NFE.NOTA_FISCAL NF\n"
        "  LEFT JOIN VELTA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = "
        "NF.CATEGORIA\n"
        " WHERE NF.ID_NOTA_FISCAL = :id_nota_fiscal");
    Q_ItemNota.SQL().SetText(
        "SELECT /*9038*/ I.* FROM VELTA_NFE.ITEM_NOTA I\n"
        " WHERE I.ID_NOTA_FISCAL = :id_nota_fiscal\n"
        " ORDER BY I.ID_ITEM_NOTA");
    Q_NotaFiscal.AfterScroll = [this](db::Dataset& d) { Q_NotaFiscalAfterScroll(d); };
}

void TF_eDoc_Nativo::Q_NotaFiscalAfterScroll(db::Dataset& DataSet) {
    // The items are closed before their key changes and reopened after it. Without an invoice the
    // key is null, which equals no ID in SQL, so the item query opens empty instead of keeping the
    // previous invoice's rows.
    Q_ItemNota.Close();
    Q_ItemNota.ParamByName("id_nota_fiscal")
        .SetValue(DataSet.IsEmpty() ? rtl::Variant::Null()
                                    : DataSet.FieldByName("ID_NOTA_FISCAL").Value());
    Q_ItemNota.Open();
}
