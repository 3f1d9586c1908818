#pragma once

// TF_Nota_Entrada_Frete_Novo ("Rateio de Frete"): one inbound invoice that
// a freight invoice covers, on the header's Q_Frete_Nota: the supplier and
// the invoice number, found among the supplier's invoices of the freight
// invoice's company (several of one number are chosen from).

#include "framework/forms/C_DetailGrid2.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

class TF_Nota_Entrada_Detalhe_Novo;

class TF_Nota_Entrada_Frete_Novo : public TF_DetailGrid2 {
    VELTA_UI_CLASS("TF_Nota_Entrada_Frete_Novo")
public:
    explicit TF_Nota_Entrada_Frete_Novo(velta::ui::Component* AOwner);
    ~TF_Nota_Entrada_Frete_Novo() override;

    velta::ui::Label Label1{this, "Label1"};
    velta::ui::DBEdit DBEdit1{this, "DBEdit1"};  // CODIGO_FORNECEDOR
    velta::ui::SpeedButton b_fornecedor{this, "b_fornecedor"};
    velta::ui::DBText DBText1{this, "DBText1"};  // RAZAO_SOCIAL
    velta::ui::Label Label2{this, "Label2"};
    velta::ui::DBEdit DBEdit2{this, "DBEdit2"};  // NOTA_ENTRADA
    velta::ui::SpeedButton b_Nota{this, "b_Nota"};

    TF_Nota_Entrada_Detalhe_Novo* cabecalho = nullptr;

    void FormShow(velta::ui::Component* Sender) override;
    void b_fornecedorClick(velta::ui::Component* Sender);
    void DBEdit1Exit(velta::ui::Component* Sender);
    void b_NotaClick(velta::ui::Component* Sender);
    // The covered invoice's key from the typed number: one invoice takes
    // it, several are chosen from, none is refused with its message.
    void ObtemSequencialNota();
    void B_GravaClick(velta::ui::Component* Sender) override;
    void B_NovoClick(velta::ui::Component* Sender) override;
};

extern TF_Nota_Entrada_Frete_Novo* F_Nota_Entrada_Frete_Novo;
