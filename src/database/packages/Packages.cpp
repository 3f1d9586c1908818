#include "database/packages/Packages.h"

#include "database/packages/FunctionKinds.h"
#include "database/packages/PkgInconsistenciaContabil.h"

namespace velta::database {

void RegisterPackages() {
    static const bool registered = [] {
        RegisterPkgVelta();
        RegisterPkgErro();
        RegisterPkgRpl();
        RegisterPkgInconsistenciaContabil();
        RegisterMatCnpj();
        RegisterPkgTituloReceber();
        RegisterPkgTituloPagar();
        RegisterPkgProdutoOrigemCombustivel();
        RegisterPkgVeltaPermissoes();
        RegisterExtensoIdiomas();
        // Each subsystem registers its own packages (packages/<subsystem>/).
        RegisterBillingPackages();
        RegisterBoletoPackages();
        RegisterEdocPackages();
        RegisterOrdersPackages();
        RegisterLogisticsPackages();
        RegisterInboundPackages();
        RegisterReceivablesPackages();
        RegisterPayablesPackages();
        RegisterPkgCustoTituloPagar();
        RegisterPkgOcorrenciaPagar();
        RegisterPkgTituloPagarRecibo();
        RegisterIntegrationPackages();
        RegisterPrintingPackages();
        RegisterManualInvoicePackages();
        RegisterTradeBillFunctions();
        RegisterNotaAvulsaFunctions();
        RegisterNotaDevolucaoFunctions();
        RegisterPrintingFormsPackages();
        RegisterFunctionKinds();
        return true;
    }();
    (void)registered;
}

}  // namespace velta::database
