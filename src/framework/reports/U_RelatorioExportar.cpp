/*
 * Asks for a format and a path, then passes the report or the query to a print form that writes
 * the file. That print form exists from FormCreate to FormDestroy, and the save click relies on
 * it. The two source pointers start out null, and the chosen format decides which of them is read.
 */
#include "framework/reports/U_RelatorioExportar.h"

#include "framework/reports/C_Print_Form5.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta::ui;

TF_RelatorioExportar* F_RelatorioExportar = nullptr;

TF_RelatorioExportar::TF_RelatorioExportar(Component* AOwner, std::string name)
    : TF_Consult_Form5(AOwner, std::move(name)) {
    SetCaption("Exportar");
    Label1.SetParent(this);
    Label1.SetCaption("Formato");
    cxComboFormaExportar.SetParent(this);
    cxComboFormaExportar.SetTabStop(true);
    cxComboFormaExportar.SetDropDownListStyle(true);
    // B_LocalizaClick compares these texts literally, so renaming an entry here means changing the
    // comparison there too.
    cxComboFormaExportar.Items().Assign({"Excel", "PDF"});
    Label2.SetParent(this);
    Label2.SetCaption("Caminho");
    caminho.SetParent(this);
    caminho.SetTabStop(true);
    b_arquivo.SetParent(this);
    b_arquivo.SetGlyph("open");
    SaveDialog1.DefaultExt = "xlsx";
    B_Localiza.SetCaption("&Salvar");
    B_Localiza.SetHint("Salvar");
    b_detalhe.SetVisible(false);
    b_imprime.SetVisible(false);
    b_arquivo.OnClick = Bind(this, &TF_RelatorioExportar::b_arquivoClick);
}

TF_RelatorioExportar::~TF_RelatorioExportar() {
    // The global is cleared only when it refers to this instance; destroying another dialog leaves
    // it alone.
    if (F_RelatorioExportar == this)
        F_RelatorioExportar = nullptr;
}

void TF_RelatorioExportar::FormCreate(Component* Sender) {
    TF_Consult_Form5::FormCreate(Sender);
    exportacao_ = Create<TF_Print_Form5>(this);
}

void TF_RelatorioExportar::FormDestroy(Component* Sender) {
    TF_Consult_Form5::FormDestroy(Sender);
    Free(exportacao_);
    exportacao_ = nullptr;
}

void TF_RelatorioExportar::FormShow(Component* Sender) {
    TF_Consult_Form5::FormShow(Sender);
    // Index 0 is the first entry of the list, so a format picked in an earlier showing is not
    // kept.
    cxComboFormaExportar.SetItemIndex(0);
}

void TF_RelatorioExportar::b_arquivoClick(Component* Sender) {
    (void)Sender;
    if (SaveDialog1.Execute())
        caminho.SetText(SaveDialog1.FileName);
}

void TF_RelatorioExportar::B_LocalizaClick(Component* Sender) {
    TF_Consult_Form5::B_LocalizaClick(Sender);
    if (caminho.Text().empty()) {
        MessageBox("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!",
                   ".:: Informação ::.", MB_OK | MB_ICONINFORMATION);
        caminho.SetFocus();
        return;
    }
    const std::string forma = cxComboFormaExportar.Text();
    // The format and its source must both be present: "PDF" needs ppRelatorio, "Excel" needs
    // Q_Registro. With a null source neither branch runs and no export is started.
    if (forma == "PDF" && ppRelatorio != nullptr)
        exportacao_->exportar_pdf(*ppRelatorio, caminho.Text() + ".pdf");
    else if (forma == "Excel" && Q_Registro != nullptr)
        exportacao_->exportar_excel2(*Q_Registro, caminho.Text());
}

VELTA_REGISTER_FORM(TF_RelatorioExportar)
