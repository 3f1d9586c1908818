#pragma once

// The tab "Histórico Recebimento" of the receivable-title detail: every
// settlement of the title in a read-only grid and, below it, the liquidated
// totals per currency (blank while the title has no settlement).

#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace velta::rtl {
class Variant;
}

class THistoricoRecebimento {
public:
    // The tab joins `paginas`; its controls belong to `dono`.
    THistoricoRecebimento(velta::ui::Component* dono, velta::ui::PageControl& paginas);

    velta::ui::TabSheet TabSheet2;
    velta::db::Query Q_Baixa{"Q_Baixa"};
    velta::db::DataSource DS_Baixa{nullptr, "DS_Baixa"};
    velta::ui::DBGrid DBGrid_Baixa;
    velta::db::Query Q_ConfigVelta{"Q_ConfigVelta"};
    velta::db::Query Q_Resumo{"Q_Resumo"};
    velta::db::DataSource DS_Resumo{nullptr, "DS_Resumo"};
    velta::ui::Panel Panel_Liquidado;
    velta::ui::Label Label_Liquidado;
    velta::ui::DBText DBText_Liquidado_N;
    velta::ui::DBText DBText_Liquidado_E1;
    velta::ui::DBText DBText_Liquidado_E2;
    velta::ui::Label Label_Liquidado_Dolar;
    velta::ui::DBText DBText_Liquidado_Dolar;

    // Reopens the settlements, then the foreign settlement currencies and the
    // totals in those currencies, for the title `chave`.
    void Reabre(const velta::rtl::Variant& chave);
};
