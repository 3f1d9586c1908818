#include "database/packages/Packages.h"

namespace velta::database {

// The database packages of load billing.
void RegisterBillingPackages() {}

}  // namespace velta::database
