// The database packages of the receivable-title screens.
#include "database/packages/Packages.h"

namespace velta::database {

// These declarations stand in for a header, so the compiler can't check them against the
// definitions; a wrong name, parameter list or namespace shows up only when linking.
void RegisterPkgTituloReceberValores();     // PkgTituloReceberValores.cpp
void RegisterPkgInstrucaoCobranca();        // PkgInstrucaoCobranca.cpp
void RegisterPkgInstrucaoAtualizaTitulo();  // PkgInstrucaoAtualizaTitulo.cpp
void RegisterPkgLiquidacao();               // PkgLiquidacao.cpp
void RegisterPkgHistoricoPlugBoleto();      // PkgHistoricoPlugBoleto.cpp
void RegisterPkgTituloComplementar();       // PkgTituloComplementar.cpp
void RegisterPkgTituloReceberBoleto();      // PkgTituloReceberBoleto.cpp

// A new package needs both a declaration above and a call here: with the declaration alone the
// program still builds, but this function leaves that package's routines unregistered.
void RegisterReceivablesPackages() {
    RegisterPkgTituloReceberValores();
    RegisterPkgInstrucaoCobranca();
    RegisterPkgInstrucaoAtualizaTitulo();
    RegisterPkgLiquidacao();
    RegisterPkgHistoricoPlugBoleto();
    RegisterPkgTituloComplementar();
    RegisterPkgTituloReceberBoleto();
}

}  // namespace velta::database
