#include "database/packages/Packages.h"

namespace velta::database {

void RegisterPackages() {
    static const bool registered = [] {
        RegisterPkgVelta();
        RegisterPkgErro();
        RegisterPkgRpl();
        RegisterMatCnpj();
        RegisterPkgTituloReceber();
        RegisterPkgTituloPagar();
        RegisterPkgProdutoOrigemCombustivel();
        RegisterPkgVeltaPermissoes();
        return true;
    }();
    (void)registered;
}

}  // namespace velta::database
