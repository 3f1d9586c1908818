#pragma once

// TF_Print_Form5: generation 5's base of report dialogs: the click guard of
// the older base, the preview window, and three exports for descendants: a
// spreadsheet built cell by cell from the texts of a query (numbers and
// dates recognised), a spreadsheet file written from the fields' kinds, and
// a PDF through the report engine.

#include <string>

#include "platform/i18n/Translation.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"

namespace velta::db {
class Query;
}
namespace velta::report {
class Report;
}

// The spreadsheet writer of the form: the file the next export writes.
class TXLSReadWrite : public velta::ui::Component {
    VELTA_UI_CLASS("TXLSReadWrite")
public:
    using Component::Component;
    std::string Filename;
};

class TF_Print_Form5 : public velta::ui::Form {
    VELTA_UI_CLASS("TF_Print_Form5")
public:
    explicit TF_Print_Form5(velta::ui::Component* AOwner, std::string name = "F_Print_Form5");

    velta::ui::Panel Panel_ToolBar{this, "Panel_ToolBar"};
    velta::ui::Panel Panel_TopToolBar{this, "Panel_TopToolBar"};
    velta::ui::ToolBar ToolBar1{this, "ToolBar1"};
    velta::ui::Bevel Bevel_Panel{this, "Bevel_Panel"};
    velta::ui::SpeedButton B_Visualiza{this, "B_Visualiza"};
    velta::ui::SpeedButton B_Imprime{this, "B_Imprime"};
    velta::ui::SpeedButton B_Exportar{this, "B_Exportar"};
    velta::ui::SpeedButton B_Envia{this, "B_Envia"};
    velta::ui::ToolButton ToolButton1{this, "ToolButton1"};
    velta::ui::SpeedButton B_Sair{this, "B_Sair"};
    velta::ui::PrintDialog PrintDialog1{this, "PrintDialog1"};
    TXLSReadWrite XLS{this, "XLS"};
    velta::i18n::Translation siLang_F_Print_Form5{this, "siLang_F_Print_Form5"};

    // For descendants.
    velta::db::Query* MainTable = nullptr;
    velta::report::Report* ppRelatorio = nullptr;
    int QuantidadeColunas = 0;
    std::string forma_exportar;
    std::string caminho;

    bool BotaoClicado = false;
    velta::ui::NotifyEvent EventoVisualizaFilho;
    velta::ui::NotifyEvent EventoImprimeFilho;

    // Installs the click guard over the handlers bound now.
    virtual void FormCreate(velta::ui::Component* Sender);
    virtual void FormShow(velta::ui::Component* Sender);
    virtual void B_VisualizaClick(velta::ui::Component* Sender);
    virtual void B_ImprimeClick(velta::ui::Component* Sender);
    virtual void B_ConfiguraClick(velta::ui::Component* Sender);
    virtual void B_SairClick(velta::ui::Component* Sender);
    virtual void ToolButton6Click(velta::ui::Component* Sender);
    // Enter: the next control, except in a data grid (next column) and in a
    // memo.
    virtual void FormKeyPress(velta::ui::Component* Sender, velta::ui::KeyChar& Key);

    // The report in the preview window (created and released here).
    void Preview(velta::ui::Component* Sender, velta::report::Report& Report);
    // The query's rows, from the first, as a spreadsheet: the fields' display
    // names on the first row, each value written as a number when its text
    // reads as one, else as a date when it reads as a date, else as text;
    // `NumeroTotalColunas` columns (0: every field). An existing file is
    // replaced only after the person agrees.
    void exportar_excel(velta::db::Query& Q_Registro, const std::string& caminho,
                        int NumeroTotalColunas);
    // The query's rows as a spreadsheet file by the fields' kinds, on the
    // sheet "Relatório"; the person may open it afterwards.
    void exportar_excel2(velta::db::Query& Q_Registro, const std::string& caminho);
    // The report printed into a PDF file. An existing file is replaced only
    // after the person agrees.
    void exportar_pdf(velta::report::Report& ppRelatorio, const std::string& caminho);
    // The export dialog for the query and the report.
    void exportar_relatorio(velta::db::Query& Q_Registro, velta::report::Report& ppRelatorio,
                            int NumeroTotalColunas);
};

// Opens a spreadsheet file with the desktop's program; says so when it
// cannot.
void AbrePlanilha(const std::string& caminho);
