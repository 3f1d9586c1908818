#include "database/packages/Packages.h"

namespace velta::database {

void RegisterPackages() {
    static const bool registered = [] {
        RegisterPkgVelta();
        RegisterPkgErro();
        RegisterPkgRpl();
        return true;
    }();
    (void)registered;
}

}  // namespace velta::database
