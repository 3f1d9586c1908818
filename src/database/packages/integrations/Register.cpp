#include "database/packages/Packages.h"

namespace velta::database {

// The database packages of the integrations.
void RegisterIntegrationPackages() {
    RegisterPkgSupplierPay();
}

}  // namespace velta::database
