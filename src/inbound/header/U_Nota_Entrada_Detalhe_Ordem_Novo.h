#pragma once

// TF_Nota_Entrada_Detalhe_Ordem_Novo ("Detalhes Ordem Compra"): links one
// purchase order to the inbound invoice the header shows, by the order's
// document number, typed or found among the open orders of the invoice's
// supplier group. It only inserts rows of the header's
// Q_Ordem_Compra_Entregue. "&Grava" lets the database generate the order's
// items (when the company generates them) and takes the linked orders'
// values into the invoice; "&Novo" does so for the saved link and starts
// another.

#include "framework/forms/C_DetailGrid2.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

class TF_Nota_Entrada_Detalhe_Novo;

class TF_Nota_Entrada_Detalhe_Ordem_Novo : public TF_DetailGrid2 {
    VELTA_UI_CLASS("TF_Nota_Entrada_Detalhe_Ordem_Novo")
public:
    TF_Nota_Entrada_Detalhe_Ordem_Novo(velta::ui::Component* AOwner,
                                       TF_Nota_Entrada_Detalhe_Novo* cabecalho = nullptr);
    ~TF_Nota_Entrada_Detalhe_Ordem_Novo() override;

    velta::ui::Panel Panel1{this, "Panel1"};
    velta::ui::Label Label1{this, "Label1"};
    velta::ui::DBEdit DBEdit1{this, "DBEdit1"};  // NUMERO_ORDEM
    velta::ui::SpeedButton b_pesquisa{this, "b_pesquisa"};
    velta::ui::Label Label2{this, "Label2"};
    velta::ui::Label Edit1{this, "Edit1"};  // the order's date
    velta::ui::Label Label3{this, "Label3"};
    velta::ui::Label Edit2{this, "Edit2"};  // its purchase process
    velta::ui::Label Label4{this, "Label4"};
    velta::ui::Label Edit4{this, "Edit4"};  // its value
    velta::ui::PopupMenu PopupMenu3{this, "PopupMenu3"};
    velta::ui::MenuItem Enter1{this, "Enter1"};

    void FormShow(velta::ui::Component* Sender) override;
    void DBEdit1Exit(velta::ui::Component* Sender);
    void b_pesquisaClick(velta::ui::Component* Sender);
    void B_GravaClick(velta::ui::Component* Sender) override;
    void B_NovoClick(velta::ui::Component* Sender) override;
    // The link saved, the order's items generated (when the company has the
    // database generate them and the items tab shows), the invoice's values.
    void GeraItemEntrada();
    // The products, services, IPI, discount and surcharge of every linked
    // order into the invoice record.
    void atualizaDados();

private:
    TF_Nota_Entrada_Detalhe_Novo* cabecalho_;
    void LimpaRotulos();
    // The database's items of one delivered order; the transaction rolled
    // back and the error raised when it fails.
    void GeraItensDaOrdem(const velta::rtl::Variant& nota, const velta::rtl::Variant& ano,
                          const velta::rtl::Variant& ordem);
};

extern TF_Nota_Entrada_Detalhe_Ordem_Novo* F_Nota_Entrada_Detalhe_Ordem_Novo;
