#pragma once

// The payable-title list query with its optional sections, and the three
// statements that write a title.

#include <string>
#include <vector>

namespace velta::db {
class UpdateSQL;
}

namespace velta::payables {

// The design-time SQL text of the list: every section active.
std::string SqlListaTitulosPagar();
// Every optional section of the list query.
const std::vector<std::string>& SecoesTituloPagar();
// Insert, update and delete of VELTA_FIN.TITULO_PAGAR.
void ConfiguraGravacaoTitulosPagar(velta::db::UpdateSQL& update);

}  // namespace velta::payables
