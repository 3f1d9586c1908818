#pragma once

// TF_VerificaPeso ("Verificação de Pesos"): the truck weighing of the load
// being billed against what was loaded, from the billing console's open
// weighing queries (Q_Pesagem, Q_PesoRomaneios, Q_PesoTipoFrota). The
// billing run goes on only when it closes with OK, which only "Liberar
// Divergência" gives: a user with LIBERA_CARREGAMENTO_DIVERGENTE confirms
// with password and justification.

#include <string>

#include "framework/forms/C_Form5.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"

class TF_Faturamento;

class TF_VerificaPeso : public TF_Single_Form5 {
    VELTA_UI_CLASS("TF_VerificaPeso")
public:
    explicit TF_VerificaPeso(velta::ui::Component* AOwner, std::string name = "F_VerificaPeso");
    ~TF_VerificaPeso() override;

    velta::ui::GroupBox gbDiferenca{this, "gbDiferenca"};
    velta::ui::Label lblFormulaDiferenca{this, "lblFormulaDiferenca"};
    velta::ui::Label lblDiferenca{this, "lblDiferenca"};
    velta::ui::GroupBox gbRomaneios{this, "gbRomaneios"};
    velta::ui::GroupBox gbPesagem{this, "gbPesagem"};
    velta::ui::GroupBox gbRomaneioFaturar{this, "gbRomaneioFaturar"};
    velta::ui::GroupBox gbDiferencaLocalEmbarque{this, "gbDiferencaLocalEmbarque"};
    velta::ui::Button btnLiberarDivergencia{this, "btnLiberarDivergencia"};
    velta::db::Query Q_Funcionario{"Q_Funcionario"};

    // The difference shown (the scale's net weight less the loads' gross).
    double diferenca = 0;

    void FormShow(velta::ui::Component* Sender) override;
    void FormClose(velta::ui::Component* Sender, velta::ui::CloseAction& Action);
    void btnLiberarDivergenciaClick(velta::ui::Component* Sender);

private:
    struct Campo;
    void MontaGrupo(velta::ui::GroupBox& grupo, const char* legenda,
                    std::initializer_list<std::pair<const char*, const char*>> campos,
                    velta::db::DataSource* fonte);
    TF_Faturamento& Console() const;
};

extern TF_VerificaPeso* F_VerificaPeso;
