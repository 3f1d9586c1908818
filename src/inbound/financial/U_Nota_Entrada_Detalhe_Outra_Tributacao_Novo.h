#pragma once

// TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo ("Detalhes Imposto"): one
// of the invoice's other taxes (withholdings and the like) on the header's
// Q_Outra_Tributacao: its type, the IRRF retention code the type asks for,
// base, rate and value (computed, or typed when released).

#include "framework/forms/C_DetailGrid2.h"
#include "platform/rtl/Currency.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

class TF_Nota_Entrada_Detalhe_Novo;

class TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo : public TF_DetailGrid2 {
    VELTA_UI_CLASS("TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo")
public:
    explicit TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo(velta::ui::Component* AOwner);
    ~TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo() override;

    velta::ui::Label Label4{this, "Label4"};
    velta::ui::DBEdit DBEdit4{this, "DBEdit4"};  // CODIGO_TIPO_IMPOSTO
    velta::ui::SpeedButton b_imposto{this, "b_imposto"};
    velta::ui::DBText DBText3{this, "DBText3"};  // NOME_IMPOSTO
    velta::ui::Panel PanelCodigoRetencao{this, "PanelCodigoRetencao"};
    velta::ui::Label Label5{this, "Label5"};
    velta::ui::DBEdit DBEdit5{this, "DBEdit5"};  // CODIGO_RETENCAO
    velta::ui::SpeedButton b_CodigoRetencao{this, "b_CodigoRetencao"};
    velta::ui::DBText DBText1{this, "DBText1"};  // DESCRICAO_CODIGO_RETENCAO
    velta::ui::Label Label1{this, "Label1"};
    velta::ui::DBEdit DBEdit1{this, "DBEdit1"};  // BASE_CALCULO
    velta::ui::Label Label2{this, "Label2"};
    velta::ui::DBEdit DBEdit2{this, "DBEdit2"};  // ALIQUOTA
    velta::ui::Label Label3{this, "Label3"};
    velta::ui::DBEdit DBEdit3{this, "DBEdit3"};  // IMPOSTO_CREDITADO
    velta::ui::DBCheckBox chkLiberadoImposto{this, "chkLiberadoImposto"};

    TF_Nota_Entrada_Detalhe_Novo* cabecalho = nullptr;
    velta::rtl::Currency baseCalculo_Old, baseCalculo_New;
    double aliquota_Old = 0, aliquota_New = 0;

    void FormShow(velta::ui::Component* Sender) override;
    void DBEdit4Exit(velta::ui::Component* Sender);
    void DBEdit5Exit(velta::ui::Component* Sender);
    // The tax types the invoice may take; the retention codes the line's type
    // allows (F3 in the code field clicks the button when it is enabled).
    void b_impostoClick(velta::ui::Component* Sender);
    void b_CodigoRetencaoClick(velta::ui::Component* Sender);
    void CodigoKeyDown(velta::ui::Component* Sender, velta::ui::Word& Key,
                       velta::ui::ShiftState Shift);
    void DBEdit1Exit(velta::ui::Component* Sender);
    void DBEdit2Exit(velta::ui::Component* Sender);
    void chkLiberadoImpostoClick(velta::ui::Component* Sender);

private:
    // After a change of the base or the rate (`mudou`: the value differs
    // from the one entered): a released value is released no more, and the
    // credited tax is the rate's share of the base.
    void RecalculaValor(bool mudou);
    bool Frete() const;
    bool saindo_ = false;
};

extern TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo* F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo;
