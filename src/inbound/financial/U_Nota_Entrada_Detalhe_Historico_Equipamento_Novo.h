#pragma once

// TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo ("Detalhes Histórico do
// Equipamento"): one note on an asset the invoice's items were charged to,
// on the header's Q_HistoricoEquip. Only an asset of the items' cost
// distributions is accepted.

#include "framework/forms/C_DetailGrid2.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

class TF_Nota_Entrada_Detalhe_Novo;

class TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo : public TF_DetailGrid2 {
    VELTA_UI_CLASS("TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo")
public:
    explicit TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo(velta::ui::Component* AOwner);
    ~TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo() override;

    velta::ui::Label Label1{this, "Label1"};
    velta::ui::DBEdit DBEdit4{this, "DBEdit4"};  // CODIGO_BEM
    velta::ui::SpeedButton b_equipamento{this, "b_equipamento"};
    velta::ui::DBText DBText5{this, "DBText5"};  // DESCRICAO
    velta::ui::Label Label2{this, "Label2"};
    velta::ui::DBMemo DBMemo1{this, "DBMemo1"};  // OBSERVACOES

    // The header whose Q_HistoricoEquip the dialog edits.
    TF_Nota_Entrada_Detalhe_Novo* cabecalho = nullptr;

    void FormShow(velta::ui::Component* Sender) override;
    void b_equipamentoClick(velta::ui::Component* Sender);
    void DBEdit4Exit(velta::ui::Component* Sender);
    void DBEdit4KeyDown(velta::ui::Component* Sender, velta::ui::Word& Key,
                        velta::ui::ShiftState Shift);
};

extern TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo*
    F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo;
