#pragma once

// The country of an inbound invoice's company, as the invoice record carries
// it (CODIGO_PAIS): the Brazilian tax rules of an item apply to a Brazilian
// company, whose rows say 55 (the dialling code) or 1058 (the central bank's
// table of countries); a record without the column, or with none, counts
// as Brazilian.

namespace velta::db {
class Dataset;
}

namespace velta::inbound {

bool EmpresaBrasileira(const db::Dataset* nota);

}  // namespace velta::inbound
