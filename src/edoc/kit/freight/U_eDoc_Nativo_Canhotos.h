#pragma once

// The stub list (relação de canhotos) of the console's NF-e: one line per
// invoice of key 13 with its client, number, value, vehicle and load, for
// the control of the signed stubs that come back.

#include <memory>

#include "platform/db/dataset/Query.h"
#include "platform/report/Report.h"

namespace velta::report {
class Pipeline;
}

class TRelacaoCanhotos {
public:
    TRelacaoCanhotos();
    ~TRelacaoCanhotos();
    TRelacaoCanhotos(const TRelacaoCanhotos&) = delete;
    TRelacaoCanhotos& operator=(const TRelacaoCanhotos&) = delete;

    velta::db::Query Q_Canhotos{"Q_Canhotos"};
    velta::report::Report ppCanhotos{"ppCanhotos"};

private:
    void Montar();
    std::unique_ptr<velta::report::Pipeline> pipeline_;
};
