#include "database/packages/Packages.h"

namespace velta::database {

// The database packages of loads and freight documents.
void RegisterLogisticsPackages() {}

}  // namespace velta::database
