#include "database/packages/Packages.h"

namespace velta::database {

// The database packages of the electronic fiscal documents.
void RegisterEdocPackages() {
    RegisterPkgNotaFiscalConsole();
    RegisterArquivoTextoNfeFunctions();
    RegisterPkgNotaFiscalEnvio();
    RegisterTx2NfeFunctions();
    RegisterPdvCupomFunctions();
    RegisterPkgCte();
    RegisterPkgItemPedidoLote();
    RegisterPkgItemNota();
}

}  // namespace velta::database
