#pragma once

// The conference copy of the service invoices not yet authorised
// (`RelatorioNFSe`): the municipal NFS-e layout over the invoices of key 5,
// each with its instalments and service lines, as the electronic-document
// consoles preview it.

#include <functional>

#include "platform/db/dataset/Query.h"

class RelatorioConferenciaNFSe {
public:
    RelatorioConferenciaNFSe();

    // The invoices of key 5 with their emitter, taker and service totals.
    velta::db::Query Q_DanfeConferenciaNFSe{"Q_DanfeConferenciaNFSe"};
    // The service lines of one invoice (id_nota_fiscal).
    velta::db::Query Q_DanfeConferenciaItem{"Q_DanfeConferenciaItem"};
    // Its instalments of a value above 0 (id_nota_fiscal).
    velta::db::Query Q_DanfeConferenciaFatura{"Q_DanfeConferenciaFatura"};

    // Previews the copy when key 5 has invoices, the console's buttons
    // disabled meanwhile. `ultimaComTarja`: the last selected NFS-e prints
    // the "cancelled" stripe; without it, a cancelled invoice refuses the
    // preview with its warning.
    void visualizar(bool ultimaComTarja, const std::function<void(bool)>& habilitarBotoes);

    void ppGroupHeaderBand9BeforePrint();
    void ppDetailBand19BeforePrint();
};
