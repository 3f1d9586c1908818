#pragma once

// TF_RelatorioExportar: asks for the export format ("Excel" or "PDF") and
// the target file, then exports the handed query or report through a
// TF_Print_Form5 that lives as long as the dialog.

#include <string>

#include "framework/forms/C_Consult_Form5.h"
#include "platform/ui/KitEditors.h"
#include "platform/ui/StdCtrls.h"

namespace velta::db {
class Query;
}
namespace velta::report {
class Report;
}
class TF_Print_Form5;

class TF_RelatorioExportar : public TF_Consult_Form5 {
    VELTA_UI_CLASS("TF_RelatorioExportar")
public:
    explicit TF_RelatorioExportar(velta::ui::Component* AOwner,
                                  std::string name = "F_RelatorioExportar");
    ~TF_RelatorioExportar() override;

    velta::ui::Label Label1{this, "Label1"};
    velta::ui::KitComboBox cxComboFormaExportar{this, "cxComboFormaExportar"};
    velta::ui::Label Label2{this, "Label2"};
    velta::ui::Edit caminho{this, "caminho"};
    velta::ui::SpeedButton b_arquivo{this, "b_arquivo"};
    velta::ui::SaveDialog SaveDialog1{this, "SaveDialog1"};

    velta::db::Query* Q_Registro = nullptr;
    velta::report::Report* ppRelatorio = nullptr;
    int NumeroTotalColunas = 0;

    // Creates the print form that serves the exports.
    void FormCreate(velta::ui::Component* Sender) override;
    void FormDestroy(velta::ui::Component* Sender) override;
    // The format starts as "Excel".
    void FormShow(velta::ui::Component* Sender) override;
    // The save dialog; the chosen file goes into `caminho`.
    void b_arquivoClick(velta::ui::Component* Sender);
    // "&Salvar": the export to the path (a PDF gets ".pdf" added).
    void B_LocalizaClick(velta::ui::Component* Sender) override;

private:
    TF_Print_Form5* exportacao_ = nullptr;
};

extern TF_RelatorioExportar* F_RelatorioExportar;
