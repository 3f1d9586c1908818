#pragma once

// TF_Rel_Nota_Entrada_Unica ("Nota de Entrada"): the parameter dialog of the
// single-invoice report of the list's current inbound invoice: the invoice
// and its company shown, the destination company asked for (a code of an
// existing company), then the report previewed or printed.

#include "framework/reports/C_Print_Form.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/StdCtrls.h"

namespace velta::db {
class Dataset;
}

class TF_Rel_Nota_Entrada_Unica : public TF_Print_Form {
    VELTA_UI_CLASS("TF_Rel_Nota_Entrada_Unica")
public:
    // `nota`: the list's invoice record.
    explicit TF_Rel_Nota_Entrada_Unica(velta::ui::Component* AOwner,
                                       velta::db::Dataset* nota = nullptr);
    ~TF_Rel_Nota_Entrada_Unica() override;

    velta::ui::Label lblNota{this, "lblNota"};
    velta::ui::Edit NotaEntradaID{this, "NotaEntradaID"};
    velta::ui::Label lblOrigem{this, "lblOrigem"};
    velta::ui::Edit EmpresaOrigemID{this, "EmpresaOrigemID"};
    velta::ui::Edit EmpresaOrigemRazaoSocial{this, "EmpresaOrigemRazaoSocial"};
    velta::ui::Label lblDestino{this, "lblDestino"};
    velta::ui::Edit EmpresaDestinoID{this, "EmpresaDestinoID"};
    velta::ui::SpeedButton BtnPesquisaEmpresaDestino{this, "BtnPesquisaEmpresaDestino"};
    velta::ui::Edit EmpresaDestinoRazaoSocial{this, "EmpresaDestinoRazaoSocial"};
    velta::db::Query BuscaEmpresa{"BuscaEmpresa"};
    // The typed destination is a company.
    bool EmpresaDestinoOK = false;

    void FormShow(velta::ui::Component* Sender) override;
    void BtnPesquisaEmpresaDestinoClick(velta::ui::Component* Sender);
    void EmpresaDestinoIDExit(velta::ui::Component* Sender);
    void B_VisualizaClick(velta::ui::Component* Sender) override;
    void B_ImprimeClick(velta::ui::Component* Sender) override;

private:
    velta::db::Dataset* nota_;
    // False, after its box, without a destination company.
    bool DestinoValido();
    void Emite(bool visualiza);
};

extern TF_Rel_Nota_Entrada_Unica* F_Rel_Nota_Entrada_Unica;
