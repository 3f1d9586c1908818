#pragma once

// The fuelling orders of the trips of the console's selected CT-e: one order
// a band, for the supplier to fill the trip's vehicle (a quantity in litres
// or the full tank), with the issuer's head and logo, the driver and the
// manager; orders in odd positions carry the divider line.

#include <memory>

#include "platform/db/dataset/Query.h"
#include "platform/report/Report.h"

namespace velta::report {
class Pipeline;
}

class TAbastecimentoViagem {
public:
    TAbastecimentoViagem();
    ~TAbastecimentoViagem();
    TAbastecimentoViagem(const TAbastecimentoViagem&) = delete;
    TAbastecimentoViagem& operator=(const TAbastecimentoViagem&) = delete;

    // The orders of the trips of the CT-e of key 5 (not manual documents),
    // neither cancelled nor turned into an inbound invoice.
    velta::db::Query Q_CTE_Viagem_Abastecimento{"Q_CTE_Viagem_Abastecimento"};
    velta::report::Report ppRViagemAbastecimento{"ppRViagemAbastecimento"};

    void ppRViagemAbastecimentoBeforePrint(velta::report::Report& Sender);
    void ppDetailBand12BeforePrint(velta::report::Band& Sender);

private:
    void Montar();
    std::unique_ptr<velta::report::Pipeline> pipeline_;
};
