#pragma once

// RP_Ordem_Carregamento: the delivery order (ordem de entrega) of the
// invoices listed under key 0 of the key list: A4 portrait, the issuer in the
// page header, one group per load, each on a new page, with the client, the
// carrier, the driver and the product lines, and the signature block. Used
// by the billing console and the invoiced-notes screen.

#include <memory>
#include <string>

namespace velta::db {
class Dataset;
}
namespace velta::report {
class Report;
}

// The text of the report's query (one row per product line).
std::string SqlOrdemCarregamento();

// The report over `dados` (a query with SqlOrdemCarregamento): the report
// opens it through its pipeline. The company logo is loaded before the first
// print of this report only.
std::shared_ptr<velta::report::Report> CriaOrdemCarregamento(velta::db::Dataset& dados);
