#pragma once

// What the header's save of an item runs for the item's lower tabs before
// the item is stored: the CIAP original value and the check of the
// instalments and the assets of a new item (created) or of a changed one
// (updated). A refusal shows its box (none when the check showed its own)
// and aborts.

class TF_Nota_Entrada_Detalhe_Item_Novo;

namespace velta::db {
class Dataset;
}

void VerificaPatrimonioLotesItem(velta::db::Dataset& item, velta::db::Dataset& nota,
                                 TF_Nota_Entrada_Detalhe_Item_Novo* tela);

// The lot total of a changed lot-controlled item against its stock quantity
// (not while the item screen adds a lot): "Quantidade da Nota divergente da
// Quantidade do Lote!" and an abort; under the freight-document import an
// exception the import records.
void VerificaTotalLoteItem(velta::db::Dataset& item, TF_Nota_Entrada_Detalhe_Item_Novo* tela);
