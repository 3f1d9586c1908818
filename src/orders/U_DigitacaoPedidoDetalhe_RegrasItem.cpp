// The item rules of the order detail, run by the item list Q_Item_Pedido
// before and after each post, and the hand-over of the item dialog.
//
// Until the item dialog and its rule chain are part of the library: the
// dialog is not offered (CriaDialogoItem answers nullptr and the detail says
// so), a row posted by code keeps its unit letter ("UN" and "KG" as listed
// become 'U' and 'P'), and the minimum-price column stays as listed.

#include "orders/U_DigitacaoPedidoDetalhe.h"

using namespace velta;

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforePost(db::Dataset& DataSet) {
    db::Field& unidade = DataSet.FieldByName("TIPO_UNIDADE_MEDIDA");
    if (unidade.AsString() == "UN")
        unidade.SetAsString("U");
    else if (unidade.AsString() == "KG")
        unidade.SetAsString("P");
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterPost(db::Dataset& DataSet) {
    (void)DataSet;
}

TF_DetailGrid5* TF_DigitacaoPedidoDetalhe::CriaDialogoItem() {
    return nullptr;
}

void TF_DigitacaoPedidoDetalhe::LiberaDialogoItem() {}

void TF_DigitacaoPedidoDetalhe::atualizaPrecoMinimoItens() {}
