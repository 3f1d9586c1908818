#pragma once

// The layouts of the companion papers the kit console's "Documentos"
// button previews: the return voucher, the invoices with pending signed
// stubs and the pallet voucher. Each previews the rows of its open query.

namespace velta::db {
class Query;
}

namespace edoc_documentos {

void VisualizaVoucher(velta::db::Query& voucher);
void VisualizaCanhotosPendentes(velta::db::Query& relatorio);
void VisualizaValePallet(velta::db::Query& vales);

}  // namespace edoc_documentos
