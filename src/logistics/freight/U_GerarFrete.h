#pragma once

// TF_GerarFrete ("Gerar Frete"): the database makes the freight bills of the
// invoices chosen on the invoiced-notes screen for the billing console's
// load, with typed freight or, when the company computes freight
// automatically, the freight of the load's orders; then the freight-bill
// list shows them.

#include <vector>

#include "framework/forms/C_Form.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

class TF_GerarFrete : public TF_Single_Form {
    VELTA_UI_CLASS("TF_GerarFrete")
public:
    explicit TF_GerarFrete(velta::ui::Component* AOwner);
    ~TF_GerarFrete() override;

    velta::ui::GroupBox gb_Remetente{this, "gb_Remetente"};
    velta::ui::Edit edt_Remetente{this, "edt_Remetente"};
    velta::ui::Label lb_NomeRemetente{this, "lb_NomeRemetente"};
    velta::ui::Label lb_UFRemetente{this, "lb_UFRemetente"};
    velta::ui::GroupBox gb_Digitado{this, "gb_Digitado"};
    velta::ui::Edit edt_Preco{this, "edt_Preco"};
    velta::ui::Label lb_Preco{this, "lb_Preco"};
    velta::ui::Label lb_TipoFrete{this, "lb_TipoFrete"};
    velta::ui::Edit edt_ValorTonelada{this, "edt_ValorTonelada"};
    velta::ui::Edit edt_NaturezaCarga{this, "edt_NaturezaCarga"};
    velta::ui::Label lb_NaturezaCarga{this, "lb_NaturezaCarga"};
    velta::ui::Edit edt_PesoNotas{this, "edt_PesoNotas"};
    velta::ui::Edit edt_QtdeItens{this, "edt_QtdeItens"};
    velta::ui::Edit edt_ConsiderarPeso{this, "edt_ConsiderarPeso"};
    velta::ui::Edit edt_Transportadora{this, "edt_Transportadora"};
    velta::ui::Label lb_Transportadora{this, "lb_Transportadora"};
    velta::ui::RadioGroup rg_QuemPaga{this, "rg_QuemPaga"};
    velta::ui::GroupBox gb_Automatico{this, "gb_Automatico"};
    velta::ui::RadioGroup rg_TipoFrete{this, "rg_TipoFrete"};
    velta::ui::Edit edt_NaturezaCargaAuto{this, "edt_NaturezaCargaAuto"};
    velta::ui::Label lb_NaturezaCargaAuto{this, "lb_NaturezaCargaAuto"};
    velta::ui::Label lb_Observacao{this, "lb_Observacao"};
    velta::ui::Memo mmo_Observacao{this, "mmo_Observacao"};
    velta::ui::Button b_ObservacaoPadrao{this, "b_ObservacaoPadrao"};
    velta::ui::Button b_ObservacaoTransporte{this, "b_ObservacaoTransporte"};
    velta::ui::Button b_GerarFrete{this, "b_GerarFrete"};
    velta::db::Query Q_FretePedidos{"Q_FretePedidos"};

    // The invoices' company, the console's load and its freight.
    double empresa = 0;
    double romaneio = 0;
    bool automatico = false;
    // The invoices chosen on the invoiced-notes screen.
    std::vector<double> notas;

    void FormShow(velta::ui::Component* Sender) override;
    void RemetenteExit();
    void PrecoExit();
    void TransportadoraExit();
    void b_ObservacaoPadraoClick(velta::ui::Component* Sender);
    void b_ObservacaoTransporteClick(velta::ui::Component* Sender);
    void b_GerarFreteClick(velta::ui::Component* Sender);
};

extern TF_GerarFrete* F_GerarFrete;
