#pragma once

// TF_DistribuicaoMarchantPeso ("Distribuição"): the marchant distribution by
// weight. Like TF_DistribuicaoMarchant it splits the load's order among
// clients (here: clients of any agent that serves the order's client), with
// the items as they are (no components); each line also takes the weight
// given to the client, proposed from an average weight chosen on screen, and
// each header a collection species. The line dialog is
// TF_DistribuicaoMarchantDetalhePeso.

#include "billing/distribution/U_DistribuicaoMarchantComum.h"
#include "platform/ui/KitEditors.h"

class TF_DistribuicaoMarchantDetalhePeso;

class TF_DistribuicaoMarchantPeso : public TDistribuicaoMarchantComum {
    VELTA_UI_CLASS("TF_DistribuicaoMarchantPeso")
public:
    explicit TF_DistribuicaoMarchantPeso(velta::ui::Component* AOwner);
    ~TF_DistribuicaoMarchantPeso() override;

    velta::ui::Label Label9{this, "Label9"};
    velta::ui::Edit Edit_Especie{this, "Edit_Especie"};
    velta::ui::SpeedButton B_especie{this, "B_especie"};
    velta::ui::Label Label_especie{this, "Label_especie"};
    // "Distribuição por peso:": 0 the product's average weight, 1 the
    // shipped average, 2 the average of what is left to distribute.
    velta::ui::KitRadioGroup cxRadioGroup1{this, "cxRadioGroup1"};

    void FormCreate(velta::ui::Component* Sender) override;
    void FormDestroy(velta::ui::Component* Sender) override;
    void Edit_ClienteExit(velta::ui::Component* Sender) override;
    void b_CondicaoClick(velta::ui::Component* Sender);
    void Edit_CondicaoExit(velta::ui::Component* Sender);
    void B_especieClick(velta::ui::Component* Sender);
    void Edit_especieExit(velta::ui::Component* Sender);
    void Edit_especieKeyDown(velta::ui::Component* Sender, velta::ui::Word& Key,
                             velta::ui::ShiftState Shift);
    void b_distribuicaoClick(velta::ui::Component* Sender);
    void Edit_DistribuicaoExit(velta::ui::Component* Sender);
    void Q_DistribuicaoBeforePost(velta::db::Dataset& DataSet);
    void Q_ItemDistribuicaoAfterInsert(velta::db::Dataset& DataSet) override;
    void Q_ItemDistribuicaoAfterPost(velta::db::Dataset& DataSet);

    void FormShow(velta::ui::Component* Sender);
    void b_adicionaClick(velta::ui::Component* Sender) override;
    void Grava() override;
    double Especie() const;
    // The average-weight rule chosen (0, 1 or 2).
    int RegraPeso() const;

private:
    void MostraDistribuicao(bool mostra);
    TF_DetailGrid2& Dialogo() override;
    std::string ClientesPermitidos(velta::db::Params& parametros) const override;
    std::string Marca() const override;
    std::string TextoSemCliente() const override;

    TF_DistribuicaoMarchantDetalhePeso* dialogo_ = nullptr;
};

extern TF_DistribuicaoMarchantPeso* F_DistribuicaoMarchantPeso;
