#pragma once

// The SQL texts of the queries both electronic-document consoles keep
// alike (their forms own the queries; these fill them).

namespace velta::db {
class Query;
}

void sqlRomaneio(velta::db::Query& q);
void sqlOrdemCompra(velta::db::Query& q);
void sqlNotasDestinadas(velta::db::Query& q);
void sqlParametros(velta::db::Query& q);
void sqlParametrosVendas(velta::db::Query& q);
void sqlNFeSelecionada(velta::db::Query& q);
