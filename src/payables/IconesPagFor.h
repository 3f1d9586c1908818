#pragma once

// The pictures of the "PagFor" column of the payable-title list, PNG bytes.

#include <string>

namespace velta::payables {

const std::string& IconePagForSemRetorno();         // Image1
const std::string& IconePagForAguardandoRetorno();  // Image2

}  // namespace velta::payables
