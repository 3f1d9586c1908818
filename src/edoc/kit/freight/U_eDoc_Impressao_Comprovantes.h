#pragma once

// TF_eDoc_Impressao_Comprovantes ("Impressão Comprovantes"): which of the
// two receipt documents of the selection to print (the delivery receipt and
// the stub list) and whether to preview them; the console prints them.

#include "framework/reports/C_Print_Form5.h"
#include "platform/ui/StdCtrls.h"

class TF_eDoc_Impressao_Comprovantes : public TF_Print_Form5 {
    VELTA_UI_CLASS("TF_eDoc_Impressao_Comprovantes")
public:
    explicit TF_eDoc_Impressao_Comprovantes(velta::ui::Component* AOwner);
    ~TF_eDoc_Impressao_Comprovantes() override;

    velta::ui::CheckBox chkComprovanteEntrega{this, "chkComprovanteEntrega"};
    velta::ui::CheckBox chkRelacaoCanhotos{this, "chkRelacaoCanhotos"};

    // Preview instead of print (set by "&Visualiza").
    bool vVisualiza = false;

    void FormShow(velta::ui::Component* Sender) override;
    void B_ImprimeClick(velta::ui::Component* Sender) override;
    void B_VisualizaClick(velta::ui::Component* Sender) override;
    void B_SairClick(velta::ui::Component* Sender) override;

private:
    // Closes with OK when a box is checked; otherwise warns and aborts.
    void confirma(bool visualiza);
};

extern TF_eDoc_Impressao_Comprovantes* F_eDoc_Impressao_Comprovantes;
