#pragma once

// TF_MotivoDevolucao, "Motivo Devolução": the reasons for which clients
// return goods (VELTA_VEN.MOTIVO_DEVOLUCAO_VENDA), active or inactive, edited
// in TF_MotivoDevolucaoDetalhe. The return wizard opens it from its reason
// page.

#include <string>

#include "framework/forms/C_EntryGrid5.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/StdCtrls.h"

class TF_MotivoDevolucaoDetalhe;

class TF_MotivoDevolucao : public TF_EntryGrid5 {
    VELTA_UI_CLASS("TF_MotivoDevolucao")
public:
    explicit TF_MotivoDevolucao(velta::ui::Component* AOwner,
                                std::string name = "F_MotivoDevolucao");
    ~TF_MotivoDevolucao() override;

    // "Ativo" (1, preselected) / "Inativo" (0).
    velta::ui::RadioGroup rgAtivo{this, "rgAtivo"};
    velta::ui::DBGrid DBGrid1{this, "DBGrid1"};

    void FormCreate(velta::ui::Component* Sender) override;
    void FormShow(velta::ui::Component* Sender) override;
    void FormDestroy(velta::ui::Component* Sender) override;
    // Reopens the list with the chosen "Ativo"/"Inativo" and focuses the grid.
    void AbreLista();
    void rgAtivoClick(velta::ui::Component* Sender);
    void MainTableAfterInsert(velta::db::Dataset& DataSet);
    void MainTableBeforePost(velta::db::Dataset& DataSet);
    void B_NovoClick(velta::ui::Component* Sender);
    void B_AlteraClick(velta::ui::Component* Sender) override;
    void B_ExcluiClick(velta::ui::Component* Sender) override;
};

extern TF_MotivoDevolucao* F_MotivoDevolucao;
