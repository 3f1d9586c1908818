#pragma once

// The layouts of the companion papers the kit console's "Documentos"
// button previews: the return voucher, the invoices with pending signed
// stubs and the pallet voucher. Each previews the rows of its open query.

namespace velta::db {
class Query;
}
namespace velta::rtl {
class Variant;
}

namespace edoc_documentos {

void VisualizaVoucher(velta::db::Query& voucher);
void VisualizaCanhotosPendentes(velta::db::Query& relatorio);
void VisualizaValePallet(velta::db::Query& vales);

// The pallet voucher of an invoice (the query's text, parameter
// P_ID_NOTA_FISCAL): four copies of each note that left pallets, not
// cancelled.
const char* SqlValePallet();
// Opens `vales` (of that text) for the invoice and previews its voucher
// when it has rows; the voucher is an aid, its failure stops nothing (a
// cancelled preview aborts).
void VisualizaValePalletDaNota(velta::db::Query& vales, const velta::rtl::Variant& id_nota_fiscal);

}  // namespace edoc_documentos
