#pragma once

// What the header's save of an item runs for the item's lower tabs before
// the item is stored: the CIAP original value and the check of the
// instalments, the assets of a new item (created) or of a changed one
// (updated), and the lot total of a changed lot-controlled item. A refusal
// shows its box (none when the check showed its own) and aborts.

class TF_Nota_Entrada_Detalhe_Item_Novo;

namespace velta::db {
class Dataset;
}

void VerificaPatrimonioLotesItem(velta::db::Dataset& item, velta::db::Dataset& nota,
                                 TF_Nota_Entrada_Detalhe_Item_Novo* tela);
