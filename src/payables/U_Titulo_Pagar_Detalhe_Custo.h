#pragma once

// TF_Titulo_Pagar_Detalhe_Custo, "Distribuição Financeira": the record-edit
// dialog of one cost line of the title open in the payable-title detail.
// Its controls are bound to the detail's DS_Custo_Titulo_Pagar; the checks
// before a line is stored belong to the detail's dataset events.

#include "framework/forms/C_DetailGrid2.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

class TF_Titulo_Pagar_Detalhe_Custo : public TF_DetailGrid2 {
    VELTA_UI_CLASS("TF_Titulo_Pagar_Detalhe_Custo")
public:
    explicit TF_Titulo_Pagar_Detalhe_Custo(velta::ui::Component* AOwner);
    ~TF_Titulo_Pagar_Detalhe_Custo() override;

    velta::ui::Label Label1{this, "Label1"};  // "Valor"
    velta::ui::DBEdit DBEdit1{this, "DBEdit1"};
    velta::ui::Label Label2{this, "Label2"};  // "Distribuído"
    velta::ui::DBText DBText_Distribuido{this, "DBText_Distribuido"};
    velta::ui::Label Label3{this, "Label3"};  // "A Distribuir"
    velta::ui::DBText DBText_ADistribuir{this, "DBText_ADistribuir"};
    velta::ui::GroupBox GroupBox1{this, "GroupBox1"};  // "Destino"
    velta::ui::Label Label_Empenho{this, "Label_Empenho"};
    velta::ui::DBEdit DBEdit3{this, "DBEdit3"};
    velta::ui::SpeedButton b_empenho{this, "b_empenho"};
    velta::ui::DBText DBText_Empenho{this, "DBText_Empenho"};
    velta::ui::Label Label_Objeto{this, "Label_Objeto"};  // "Objeto Custo"
    velta::ui::DBEdit DBEdit2{this, "DBEdit2"};
    velta::ui::SpeedButton b_objeto{this, "b_objeto"};
    velta::ui::DBText DBText_Objeto{this, "DBText_Objeto"};
    velta::ui::Label L_Conta_Contabil{this, "L_Conta_Contabil"};
    velta::ui::Label Label_Observacao{this, "Label_Observacao"};
    velta::ui::DBMemo DBMemo1{this, "DBMemo1"};
    velta::ui::Panel Panelhistorico{this, "Panelhistorico"};
    velta::ui::Label Label_Historico{this, "Label_Historico"};  // "Histórico Contábil"
    velta::ui::DBEdit DBEdit4{this, "DBEdit4"};
    velta::ui::SpeedButton btn_historico{this, "btn_historico"};
    velta::ui::DBText DBText_Historico{this, "DBText_Historico"};

    // The chart of accounts, read at every showing (1: unified).
    int plano_contas_unificado = 0;

    void FormShow(velta::ui::Component* Sender) override;
    void FormClose(velta::ui::Component* Sender, velta::ui::CloseAction& Action) override;
    void B_GravaClick(velta::ui::Component* Sender) override;
    void verifica_conta_contabil(double codigo_empenho);
    void b_empenhoClick(velta::ui::Component* Sender);
    void DBEdit3Exit(velta::ui::Component* Sender);
    void b_objetoClick(velta::ui::Component* Sender);
    void DBEdit2Exit(velta::ui::Component* Sender);
    void btn_historicoClick(velta::ui::Component* Sender);
    void DBEdit4Exit(velta::ui::Component* Sender);

private:
    bool ModoDireto() const;
    // Commitment and cost object of the line are fixed (ORIGEM "A").
    bool OrigemFixa() const;
    // The cost-object search and exit condition of the chart in use.
    std::string CondicaoObjeto() const;
    void MostraContaContabil();
};

extern TF_Titulo_Pagar_Detalhe_Custo* F_Titulo_Pagar_Detalhe_Custo;
