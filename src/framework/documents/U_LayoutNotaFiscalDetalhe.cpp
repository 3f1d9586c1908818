/*
 * Edits one layout's name on the list's data source and opens the report designer on its template.
 * Opening goes in a fixed order: save the record, build a new report, bind the invoice and item
 * pipelines, read the template by layout name, then show the designer modally. Closing the
 * designer may write the template back through ppQ_Reports, whose post commits the transaction.
 * The report depends on the pipelines, so it is released before them wherever both are replaced or
 * freed.
 */
#include "framework/documents/U_LayoutNotaFiscalDetalhe.h"

#include "framework/reports/ReportDesigner.h"
#include "framework/reports/ReportTemplate.h"
#include "framework/documents/U_ConsultasNotaLayout.h"
#include "framework/documents/U_LayoutNotaFiscal.h"
#include "framework/global/DataBaseAccess.h"
#include "platform/db/Database.h"
#include "platform/report/Report.h"
#include "platform/report/dataset/DBPipeline.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta::ui;

TF_LayoutNotaFiscalDetalhe* F_LayoutNotaFiscalDetalhe = nullptr;

TF_LayoutNotaFiscalDetalhe::TF_LayoutNotaFiscalDetalhe(Component* AOwner, std::string name)
    : TF_DetailGrid5(AOwner, std::move(name)) {
    SetCaption("Detalhes Layout Nota Fiscal");
    SetBounds(0, 0, 420, 200);
    // The list's row, through the list that owns the editor.
    auto* lista = dynamic_cast<TF_LayoutNotaFiscal*>(AOwner);
    // A different owner is accepted as long as a list window is registered globally. With neither,
    // the data source is null and the edits stay unbound.
    if (!lista)
        lista = F_LayoutNotaFiscal;
    velta::db::DataSource* fonte = lista ? &lista->DS_MainTable : nullptr;

    Label1.SetParent(this);
    Label1.SetCaption("Código");
    Label1.SetBounds(8, 48, 40, 13);
    DBEdit1.SetParent(this);
    DBEdit1.SetBounds(8, 64, 80, 21);
    DBEdit1.SetDataSource(fonte);
    DBEdit1.SetDataField("ID_LAYOUT_NOTA_FISCAL");
    DBEdit1.SetReadOnly(true);
    DBEdit1.SetTabStop(false);
    Label2.SetParent(this);
    Label2.SetCaption("Descrição");
    Label2.SetBounds(96, 48, 60, 13);
    DBEdit2.SetParent(this);
    DBEdit2.SetBounds(96, 64, 300, 21);
    DBEdit2.SetDataSource(fonte);
    DBEdit2.SetDataField("DESCRICAO");
    DBEdit2.SetCharCase(EditCharCase::ecUpperCase);
    DBEdit2.SetMaxLength(40);
    DBEdit2.SetTabOrder(0);
    FirstTabField = &DBEdit2;
    GroupBox1.SetParent(this);
    GroupBox1.SetCaption("Layout");
    GroupBox1.SetBounds(8, 96, 388, 56);
    B_AbrirArquivo.SetParent(&GroupBox1);
    B_AbrirArquivo.SetCaption("A&brir Arquivo");
    B_AbrirArquivo.SetBounds(12, 20, 120, 25);
    B_AbrirArquivo.SetTabOrder(1);
    B_AbrirArquivo.OnClick = Bind(this, &TF_LayoutNotaFiscalDetalhe::B_AbrirArquivoClick);

    // The template row is found by name, not by key, which is why the record has to be saved under
    // its current name before LoadReport runs.
    ppQ_Reports.SQL().Add("SELECT L.* FROM VELTA_FIS.LAYOUT_NOTA_FISCAL L");
    ppQ_Reports.SQL().Add("WHERE L.DESCRICAO = :NOME");
    // Writes the template alone, so saving from the designer leaves the name and key of the row
    // untouched.
    ppUpd_Reports.ModifySQL().Add(
        "update VELTA_FIS.LAYOUT_NOTA_FISCAL set LAYOUT = :LAYOUT "
        "where ID_LAYOUT_NOTA_FISCAL = :OLD_ID_LAYOUT_NOTA_FISCAL");
    ppQ_Reports.SetUpdateObject(&ppUpd_Reports);
    ppQ_Reports.AfterPost = [this](velta::db::Dataset& d) { ppQ_ReportsAfterPost(d); };
}

TF_LayoutNotaFiscalDetalhe::~TF_LayoutNotaFiscalDetalhe() {
    // Members are destroyed in reverse order of declaration, which would free the pipelines before
    // ppReport. The explicit order releases the report while the pipelines it is bound to still
    // exist.
    ppReport.reset();
    DestroiFonteDados();
    if (F_LayoutNotaFiscalDetalhe == this)
        F_LayoutNotaFiscalDetalhe = nullptr;
}

void TF_LayoutNotaFiscalDetalhe::B_AbrirArquivoClick(Component* Sender) {
    (void)Sender;
    // The typed name is checked before the record is saved, so that a layout
    // without a name is never stored.
    if (Editando())
        ExecutaOnExit();
    if (velta::rtl::Trim(MainTable->FieldByName("DESCRICAO").AsString()).empty()) {
        MessageDlg("É necessário preencher o campo Descrição! Por favor, verifique!",
                   MsgDlgType::mtError, mbOK);
        // Leaves the click before anything is saved or loaded.
        velta::rtl::Abort();
    }
    if (Editando()) {
        // Saving first gives LoadReport a row to find. Without it a new layout would open with an
        // empty template, and answering yes in DesignerClose would raise its "não está gravado"
        // error. The record then goes back to edit mode, so the person can carry on in the window.
        Grava();
        MainTable->Edit();
    }
    LoadReport();
    DesignReport();
}

void TF_LayoutNotaFiscalDetalhe::NewReport() {
    ppReport = std::make_unique<velta::report::Report>();
    ppReport->PrinterName = "Epson LX-300";
}

void TF_LayoutNotaFiscalDetalhe::DestroiFonteDados() {
    RBpp_NotaFiscal.reset();
    RBpp_ItemNota.reset();
}

// Needs the report made by NewReport, since it binds to ppReport without testing it. The queries
// are prepared before the pipelines are built on their data sources.
void TF_LayoutNotaFiscalDetalhe::AtualizaQuerysReport() {
    PreparaConsultaNotaFiscal(Q_NotaFiscal);
    PreparaConsultaItemNota(Q_ItemNota);
    RBpp_NotaFiscal =
        std::make_unique<velta::report::DBPipeline>(kPipelineNotaFiscal, DS_NotaFiscal);
    // Layouts refer to a pipeline by its user name, so changing it would cut stored templates off
    // from their data.
    RBpp_NotaFiscal->UserName = kPipelineNotaFiscal;
    RBpp_ItemNota = std::make_unique<velta::report::DBPipeline>(kPipelineItemNota, DS_ItemNota);
    RBpp_ItemNota->UserName = kPipelineItemNota;
    ppReport->BindPipeline(*RBpp_NotaFiscal);
    ppReport->BindPipeline(*RBpp_ItemNota);
}

// Starts from a new report each time, so changes dropped in an earlier designer session do not
// come back. The pipelines are bound before the template is read into the report.
void TF_LayoutNotaFiscalDetalhe::LoadReport() {
    ppReport.reset();
    DestroiFonteDados();
    NewReport();
    AtualizaQuerysReport();
    const std::string descricao = MainTable->FieldByName("DESCRICAO").AsString();
    ppQ_Reports.Close();
    ppQ_Reports.ParamByName("NOME").SetAsString(descricao);
    ppQ_Reports.Open();
    // When no row has this name, the template text passed on is empty.
    CarregaTemplate(
        *ppReport,
        ppQ_Reports.IsEmpty() ? std::string() : ppQ_Reports.FieldByName("LAYOUT").AsString(),
        descricao);
}

// Runs the designer inside a transaction, starting one only if none is open. The call returns when
// the designer has been closed.
void TF_LayoutNotaFiscalDetalhe::DesignReport() {
    velta::db::Database& db = velta::framework::DataBase();
    if (!db.InTransaction())
        db.StartTransaction();
    Owned<TppDesigner> designer(Create<TppDesigner>(nullptr));
    Designer = designer.get();
    designer->Report = ppReport.get();
    designer->AllowSaveToFile = true;
    designer->OnCloseQuery = [this](Component* Sender, bool& CanClose) {
        DesignerClose(Sender, CanClose);
    };
    // Cleans up on normal return and on exceptions alike. It is declared after the designer, so it
    // is destroyed first, and Designer is null before the object it points to is freed. The
    // transaction is tested again because a saved template has already been committed by
    // ppQ_ReportsAfterPost.
    struct Fim {
        TF_LayoutNotaFiscalDetalhe& janela;
        velta::db::Database& db;
        ~Fim() {
            janela.Designer = nullptr;
            if (db.InTransaction())
                db.Commit();
        }
    } fim{*this, db};
    designer->ShowModal();
}

void TF_LayoutNotaFiscalDetalhe::DesignerClose(Component* Sender, bool& CanClose) {
    (void)Sender;
    // Without changes the designer closes with no question, and CanClose keeps the value it came
    // with.
    if (!Designer || !Designer->Modified)
        return;
    // An unnamed report takes the layout's name before the template text is produced; the error
    // below quotes this name too.
    if (ppReport->Name.empty())
        ppReport->Name = MainTable->FieldByName("DESCRICAO").AsString();
    switch (MessageDlg("Deseja salvar as alterações?", MsgDlgType::mtConfirmation, mbYesNoCancel)) {
        case mrYes:
            if (ppQ_Reports.IsEmpty())
                throw velta::rtl::Exception("O layout \"" + ppReport->Name +
                                            "\" não está gravado: grave o registro antes.");
            ppQ_Reports.Edit();
            ppQ_Reports.FieldByName("LAYOUT").SetAsString(TemplateGravado(*ppReport));
            ppQ_Reports.Post();
            // Cleared only after the post has succeeded, so a failed save still counts as unsaved
            // and the question is asked again.
            Designer->Modified = false;
            break;
        // The changes stay in ppReport until the next LoadReport replaces it; the stored row is
        // not touched.
        case mrNo:
            break;
        // Cancel, or any other way out of the question, keeps the designer open.
        default:
            CanClose = false;
            break;
    }
}

// Commits at once, so a saved template does not depend on how the designer is closed later. This
// ends the transaction begun by DesignReport.
void TF_LayoutNotaFiscalDetalhe::ppQ_ReportsAfterPost(velta::db::Dataset& DataSet) {
    (void)DataSet;
    velta::db::Database& db = velta::framework::DataBase();
    if (db.InTransaction())
        db.Commit();
}

VELTA_REGISTER_FORM(TF_LayoutNotaFiscalDetalhe)
