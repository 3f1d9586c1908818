#pragma once

// What the fetches of the MultiCTe console write into the stores: each
// returned CT-e into the ITEM_MULTICTE row of its first order protocol (a
// CT-e whose protocol matches no row changes nothing), and the dates of the
// service read as the library reads them.

#include <string>
#include <vector>

#include "platform/rtl/Variant.h"

namespace velta::logistics::multicte {

struct TCTeRetorno;

// A date of the service ("dd/mm/yyyy hh:nn:ss", or "yyyy-mm-ddThh:nn:ss..."),
// its day only with soDia; Null when empty.
rtl::Variant DataServico(const std::string& texto, bool soDia);

// One statement per CT-e on the shared connection (Data_Base).
void GravaCTesRetornados(const std::vector<TCTeRetorno>& ctes);

}  // namespace velta::logistics::multicte
