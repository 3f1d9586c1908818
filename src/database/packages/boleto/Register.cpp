#include "database/packages/Packages.h"

namespace velta::database {

// The database packages of the bank-slip engine.
void RegisterBoletoPackages() {}

}  // namespace velta::database
