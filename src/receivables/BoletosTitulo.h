#pragma once

// The tabs "Boleto" and "Serasa/PEFIN" of the receivable-title detail: the
// title's stored slips with the buttons that show, e-mail, renew,
// substitute and supplement them, and the credit-bureau (PEFIN) item the
// title belongs to with the titles it communicates and its slip button. The
// detail's handlers drive the buttons.

#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace velta::rtl {
class Variant;
}

class TBoletosTitulo {
public:
    // The tabs join `paginas`; `boletos` is the detail's slip query.
    TBoletosTitulo(velta::ui::Component* dono, velta::ui::PageControl& paginas,
                   velta::db::Query& boletos);

    // ---- "Boleto"
    velta::ui::TabSheet TabBoleto;
    velta::db::DataSource DS_TituloReceberBoleto{nullptr, "DS_TituloReceberBoleto"};
    velta::ui::Panel pnlBotoesBoleto;
    velta::ui::Button btnVisualizaBoleto;
    velta::ui::Button btnEnvia;
    velta::ui::Button btnNovoBoleto;
    velta::ui::Button btnSubstituirBoleto;
    velta::ui::Button btnComplementar;
    velta::ui::DBGrid DBGrid_Boleto;

    // ---- "Serasa/PEFIN"
    velta::ui::TabSheet TabSerasa;
    // The title's PEFIN item of kind 'B' with its remittance (cached
    // updates: the item's generated title is cleared through it).
    velta::db::Query Q_BoletoSerasa{"Q_BoletoSerasa"};
    velta::db::UpdateSQL Upd_BoletoSerasa{"Upd_BoletoSerasa"};
    velta::db::DataSource DS_BoletoSerasa{nullptr, "DS_BoletoSerasa"};
    // The titles of that item.
    velta::db::Query Q_OrigemSerasa{"Q_OrigemSerasa"};
    velta::db::DataSource DS_OrigemSerasa{nullptr, "DS_OrigemSerasa"};
    velta::ui::Panel pnlBotoesSerasa;
    velta::ui::Button btnVisualizaBoletoSerasa;
    velta::ui::DBGrid DBGrid_Serasa;
    velta::ui::DBGrid DBGrid_OrigemSerasa;

    // Reopens the PEFIN item of the title `chave` and its titles.
    void ReabreSerasa(const velta::rtl::Variant& chave);
};
