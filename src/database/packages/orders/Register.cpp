#include "database/packages/Packages.h"

namespace velta::database {

// The database packages of sales orders.
void RegisterOrdersPackages() {}

}  // namespace velta::database
