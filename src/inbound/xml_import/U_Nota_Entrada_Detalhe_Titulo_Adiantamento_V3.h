#pragma once

// TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3 ("Titulo Adiantamento"): the
// supplier's open advance titles of the import form (its
// Q_Titulo_Adiantamento) in a multi-select grid; "Adiciona no Vencimento"
// adds the settled ones chosen to the import's titles, each worth at most the
// document total, and takes them off the list.

#include "framework/forms/C_Form.h"

class TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
#include "platform/rtl/Currency.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExtCtrls.h"

class TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3 : public TF_Single_Form {
    VELTA_UI_CLASS("TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3")
public:
    explicit TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3(velta::ui::Component* AOwner);
    ~TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3() override;

    velta::ui::SpeedButton btnAdicionaVencimento{this, "btnAdicionaVencimento"};
    velta::ui::DBGrid DBGrid1{this, "DBGrid1"};

    // The document total, set by the opener.
    velta::rtl::Currency rVALOR_TOTAL;
    // The import form whose advances are listed (the opener).
    void SetImportacao(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo* importacao);

    void FormShow(velta::ui::Component* Sender) override;
    void btnAdicionaVencimentoClick(velta::ui::Component* Sender);
    velta::rtl::Currency somaAdiantamentosSelecionados();

private:
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo* importacao_ = nullptr;
};

extern TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3*
    F_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3;
