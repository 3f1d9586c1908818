#pragma once

// TF_Nota_Entrada_Detalhe_Item_RegrasImposto ("Regras de Impostos de
// Entrada"): the ICMS, IPI and PIS/COFINS entry rules applied to an item,
// read-only, side by side, one row per column of each rule.

#include <memory>
#include <string>
#include <vector>

#include "framework/forms/C_Form.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"

class TF_Nota_Entrada_Detalhe_Item_RegrasImposto : public TF_Single_Form {
    VELTA_UI_CLASS("TF_Nota_Entrada_Detalhe_Item_RegrasImposto")
public:
    explicit TF_Nota_Entrada_Detalhe_Item_RegrasImposto(velta::ui::Component* AOwner);
    ~TF_Nota_Entrada_Detalhe_Item_RegrasImposto() override;

    velta::db::Query Q_ICMS{"Q_ICMS"};
    velta::db::Query Q_IPI{"Q_IPI"};
    velta::db::Query Q_PISCOFINS{"Q_PISCOFINS"};
    velta::db::DataSource DS_ICMS{&Q_ICMS, "DS_ICMS"};
    velta::db::DataSource DS_IPI{&Q_IPI, "DS_IPI"};
    velta::db::DataSource DS_PISCOFINS{&Q_PISCOFINS, "DS_PISCOFINS"};
    velta::ui::GroupBox GroupBoxICMS{this, "GroupBoxICMS"};
    velta::ui::GroupBox GroupBoxIPI{this, "GroupBoxIPI"};
    velta::ui::GroupBox GroupBoxPISCOFINS{this, "GroupBoxPISCOFINS"};

    double vID_ParametroICMS = 0;
    double vID_ParametroIPI = 0;
    double vID_ParametroPISCOFINS = 0;

    // Shows the three rules modally.
    void ChamaTela(double ID_ParametroICMS, double ID_ParametroIPI, double ID_ParametroPISCOFINS);
    void FormShow(velta::ui::Component* Sender) override;
    void FormResize();

    // The row of a rule's grid that shows the field (nullptr when none).
    velta::ui::DBText* Valor(velta::ui::GroupBox& grupo, const std::string& campo);

private:
    struct Linha {
        std::unique_ptr<velta::ui::Label> rotulo;
        std::unique_ptr<velta::ui::DBText> valor;
        velta::ui::GroupBox* grupo;
    };
    void Linhas(velta::ui::GroupBox& grupo, velta::db::DataSource& fonte, int largura,
                const std::vector<std::pair<const char*, const char*>>& linhas);
    std::vector<Linha> linhas_;
};

extern TF_Nota_Entrada_Detalhe_Item_RegrasImposto* F_Nota_Entrada_Detalhe_Item_RegrasImposto;
