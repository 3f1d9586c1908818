#pragma once

// TF_NFe_Msg ("Atenção"): the requested documents for which the NF-e
// hand-off wrote no block, with a hint on the usual causes (a postal code
// that is not registered, a postal code without city).

#include <array>
#include <string>

#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/MemTable.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"

// One listed document: key, "Nota: ...", "Série: ...", "Destinatário: ...".
struct TNota {
    std::string chave;
    std::string numero;
    std::string serie;
    std::string destinatario;
};
using TMnota = std::array<TNota, 200>;

class TF_NFe_Msg : public velta::ui::Form {
    VELTA_UI_CLASS("TF_NFe_Msg")
public:
    explicit TF_NFe_Msg(velta::ui::Component* AOwner, std::string name = "F_NFe_Msg");
    ~TF_NFe_Msg() override;

    velta::ui::Panel pnlTopo{this, "pnlTopo"};
    velta::ui::Image imgAtencao{this, "imgAtencao"};
    velta::ui::Label lblMensagem{this, "lblMensagem"};
    velta::db::MemTable CDS{"CDS"};
    velta::db::DataSource DataSource1{&CDS, "DataSource1"};
    velta::ui::DBGrid sgNotas{this, "sgNotas"};
    velta::ui::GroupBox gbDica{this, "gbDica"};
    velta::ui::Memo mmDica{this, "mmDica"};
    velta::ui::Panel pnlBotoes{this, "pnlBotoes"};
    velta::ui::Button btnDica{this, "btnDica"};
    velta::ui::Button btnOK{this, "btnOK"};

    // The grid gets mtx_linha rows: number, series and recipient of each.
    void preencher_grid(const TMnota& mtx_nota, short mtx_linha);

    void FormShow(velta::ui::Component* Sender);
    void btnDicaClick(velta::ui::Component* Sender);
};

extern TF_NFe_Msg* F_NFe_Msg;
