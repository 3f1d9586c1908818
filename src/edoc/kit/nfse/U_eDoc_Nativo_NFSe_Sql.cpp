// The service-invoice queries of the kit console, from the shared texts.

#include "edoc/common/ConsultasNFSe.h"
#include "edoc/kit/U_eDoc_Nativo.h"

using namespace velta;

void TF_eDoc_Nativo::montarConsultasNFSe() {
    // The invoices of the key handed to gerenciarNFSe.
    sqlNFSe(Q_NFSe);
    // The marks live in memory only: the update object writes nothing.
    Q_NFSe.SetUpdateObject(&UPD_NFSe);
    Q_NFSe.SetCachedUpdates(true);

    // The taker's billing addresses.
    sqlEmailNFSe(Q_email);
}
