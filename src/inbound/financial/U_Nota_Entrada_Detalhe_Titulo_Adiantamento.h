#pragma once

// TF_Nota_Entrada_Detalhe_Titulo_Adiantamento ("Titulo Adiantamento"): the
// advance and contract titles of the invoice's supplier family and company
// family still open; "Adiciona no Vencimento" applies the selected ones to
// the invoice when every one of them is settled (all or none).

#include <string>

#include "framework/forms/C_Form.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

class TF_Nota_Entrada_Detalhe_Titulo_Adiantamento : public TF_Single_Form {
    VELTA_UI_CLASS("TF_Nota_Entrada_Detalhe_Titulo_Adiantamento")
public:
    explicit TF_Nota_Entrada_Detalhe_Titulo_Adiantamento(velta::ui::Component* AOwner);
    ~TF_Nota_Entrada_Detalhe_Titulo_Adiantamento() override;

    velta::ui::Panel Panel1{this, "Panel1"};
    velta::ui::SpeedButton SpeedButton1{this, "SpeedButton1"};
    velta::db::Query Q_Titulo_Adiantamento{"Q_Titulo_Adiantamento"};
    velta::db::DataSource DS_Titulo_Adiantamento{&Q_Titulo_Adiantamento, "DS_Titulo_Adiantamento"};
    velta::ui::DBGrid DBGrid1{this, "DBGrid1"};

    // The invoice the advances are applied to.
    velta::rtl::Variant vSequencialNotaEntrada;

    // Opens the advances of the supplier's CNPJ and of the company.
    void Abre(const velta::rtl::Variant& cgc, const velta::rtl::Variant& empresa);
    void FormShow(velta::ui::Component* Sender) override;
    void SpeedButton1Click(velta::ui::Component* Sender);
    void DBGrid1TitleClick(velta::ui::DBGridColumn& Column);

private:
    velta::rtl::Variant cgc_, empresa_;
};

extern TF_Nota_Entrada_Detalhe_Titulo_Adiantamento* F_Nota_Entrada_Detalhe_Titulo_Adiantamento;

// Links a settled advance or contract title to the invoice; the database
// records the part it pays (VENCIMENTOS_NOTA).
void VinculaTituloNotaEntrada(const velta::rtl::Variant& titulo, const velta::rtl::Variant& nota);
