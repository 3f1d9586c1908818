// The inbound-invoice header: adding and changing items through the item
// form, on the header's Q_Item_Entrada.

#include "framework/global/Lookups.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "platform/db/dataset/Field.h"

using namespace velta;
using namespace velta::ui;

void TF_Nota_Entrada_Detalhe_Novo::b_add_itemClick(Component*) {
    if (!b_add_item.Enabled() || F_Item == nullptr)
        return;
    if (!Editando())
        MainTable->Edit();
    Grava();
    MainTable->Edit();
    const rtl::Variant nota = MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    Q_Item_Entrada.OnNewRecord = [nota](db::Dataset& d) {
        d.FieldByName("SEQUENCIAL_ITEM_ENTRADA")
            .SetAsFloat(ProximoValorSequencia("VELTA_MAT.SQ_ITEM_ENTRADA"));
        d.FieldByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(nota);
    };
    F_Item->NovoRegistro(Q_Item_Entrada);
    habilitaDesabilitaCampos();
    AbreItens();
    habilitaDesabilitaCampos();
}

void TF_Nota_Entrada_Detalhe_Novo::b_modifica_itemClick(Component*) {
    if (!b_modifica_item.Enabled() || F_Item == nullptr || Q_Item_Entrada.IsEmpty())
        return;
    F_Item->DBEdit11.SetEnabled(true);
    F_Item->DBEdit1.SetReadOnly(true);
    F_Item->AlteraRegistro(Q_Item_Entrada);
    AbreItens();
}
