// The database packages of the receivable-title screens.
#include "database/packages/Packages.h"

namespace velta::database {

void RegisterPkgTituloReceberValores();  // PkgTituloReceberValores.cpp
void RegisterPkgInstrucaoCobranca();     // PkgInstrucaoCobranca.cpp
void RegisterPkgLiquidacao();            // PkgLiquidacao.cpp
void RegisterPkgHistoricoPlugBoleto();   // PkgHistoricoPlugBoleto.cpp
void RegisterPkgTituloComplementar();    // PkgTituloComplementar.cpp
void RegisterPkgTituloReceberBoleto();   // PkgTituloReceberBoleto.cpp

void RegisterReceivablesPackages() {
    RegisterPkgTituloReceberValores();
    RegisterPkgInstrucaoCobranca();
    RegisterPkgLiquidacao();
    RegisterPkgHistoricoPlugBoleto();
    RegisterPkgTituloComplementar();
    RegisterPkgTituloReceberBoleto();
}

}  // namespace velta::database
