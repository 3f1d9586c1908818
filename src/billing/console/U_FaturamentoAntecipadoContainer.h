#pragma once

// TF_FaturamentoAntecipadoContainer ("Faturamento Antecipado"): the choice
// of the invoice issued in advance for a container load. "&Confirmar" ends
// it with OK; SequencialNotaFiscalAntecipada then holds the chosen invoice
// (0 when none).

#include <string>

#include "framework/forms/C_Form5.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"

namespace velta::db {
class Params;
}

class TF_FaturamentoAntecipadoContainer : public TF_Single_Form5 {
    VELTA_UI_CLASS("TF_FaturamentoAntecipadoContainer")
public:
    explicit TF_FaturamentoAntecipadoContainer(velta::ui::Component* AOwner);

    velta::ui::SpeedButton B_Confirma{this, "B_Confirma"};
    velta::ui::Label lblEmpresa{this, "lblEmpresa"};
    velta::ui::Label txtEmpresa{this, "txtEmpresa"};
    velta::ui::Label lblNotaFiscal{this, "lblNotaFiscal"};
    velta::ui::Edit edtNotaFiscal{this, "edtNotaFiscal"};
    velta::ui::SpeedButton btnNotaFiscal{this, "btnNotaFiscal"};
    velta::ui::Label txtNotaFiscal{this, "txtNotaFiscal"};
    velta::ui::CheckBox ckbPeriodo{this, "ckbPeriodo"};
    velta::ui::DateEdit edtDataInicial{this, "edtDataInicial"};
    velta::ui::DateEdit edtDataFinal{this, "edtDataFinal"};

    double SequencialNotaFiscalAntecipada = 0;

    void FormShow(velta::ui::Component* Sender) override;
    void btnNotaFiscalClick(velta::ui::Component* Sender);
    void edtNotaFiscalExit(velta::ui::Component* Sender);
    void ckbPeriodoClick(velta::ui::Component* Sender);
    void B_ConfirmaClick(velta::ui::Component* Sender);
    void B_SairClick(velta::ui::Component* Sender) override;

    // The choosable invoices of the console's current load (SQL text).
    static std::string SqlNotasEscolhiveis();

private:
    // Looks the invoice up by key (after a search) or by the typed number.
    void localizarNota(bool pelaChave);
    double romaneioAtual() const;
};

extern TF_FaturamentoAntecipadoContainer* F_FaturamentoAntecipadoContainer;
