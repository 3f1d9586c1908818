#pragma once

// TF_LayoutNotaFiscalDetalhe, "Detalhes Layout Nota Fiscal": one invoice
// layout of TF_LayoutNotaFiscal (its key and name, on the list's data
// source) and the report designer on its template, with the invoice and item
// data the consoles print with. Closing the designer after changes asks
// whether the template is saved into the layout's row.

#include <memory>
#include <string>

#include "framework/forms/C_DetailGrid5.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace velta::report {
class DBPipeline;
class Report;
}  // namespace velta::report
class TppDesigner;

class TF_LayoutNotaFiscalDetalhe : public TF_DetailGrid5 {
    VELTA_UI_CLASS("TF_LayoutNotaFiscalDetalhe")
public:
    explicit TF_LayoutNotaFiscalDetalhe(velta::ui::Component* AOwner,
                                        std::string name = "F_LayoutNotaFiscalDetalhe");
    ~TF_LayoutNotaFiscalDetalhe() override;

    velta::ui::Label Label1{this, "Label1"};
    velta::ui::DBEdit DBEdit1{this, "DBEdit1"};  // ID_LAYOUT_NOTA_FISCAL, read-only
    velta::ui::Label Label2{this, "Label2"};
    velta::ui::DBEdit DBEdit2{this, "DBEdit2"};  // DESCRICAO, upper case
    velta::ui::GroupBox GroupBox1{this, "GroupBox1"};
    velta::ui::Button B_AbrirArquivo{this, "B_AbrirArquivo"};

    // The designer's data: the consoles' invoice and items (pipelines
    // "RBpp_NotaFiscal" and "RBpp_ItemNota", created when the designer opens).
    velta::db::Query Q_NotaFiscal{"Q_NotaFiscal"};
    velta::db::DataSource DS_NotaFiscal{&Q_NotaFiscal, "DS_NotaFiscal"};
    velta::db::Query Q_ItemNota{"Q_ItemNota"};
    velta::db::DataSource DS_ItemNota{&Q_ItemNota, "DS_ItemNota"};
    // The template store: the layout row by name; saving writes LAYOUT.
    velta::db::Query ppQ_Reports{"ppQ_Reports"};
    velta::db::UpdateSQL ppUpd_Reports{"ppUpd_Reports"};
    velta::db::DataSource ppDS_Reports{&ppQ_Reports, "ppDS_Reports"};

    // The report the designer works on (until the next NewReport).
    std::unique_ptr<velta::report::Report> ppReport;
    // The designer, while it is shown.
    TppDesigner* Designer = nullptr;

    void B_AbrirArquivoClick(velta::ui::Component* Sender);
    void DesignReport();
    void LoadReport();
    void NewReport();
    void AtualizaQuerysReport();
    void DestroiFonteDados();
    // The designer's close: changes are saved, dropped or kept open.
    void DesignerClose(velta::ui::Component* Sender, bool& CanClose);
    void ppQ_ReportsAfterPost(velta::db::Dataset& DataSet);

private:
    std::unique_ptr<velta::report::DBPipeline> RBpp_NotaFiscal;
    std::unique_ptr<velta::report::DBPipeline> RBpp_ItemNota;
};

extern TF_LayoutNotaFiscalDetalhe* F_LayoutNotaFiscalDetalhe;
