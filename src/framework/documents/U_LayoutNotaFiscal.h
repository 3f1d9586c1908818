#pragma once

// TF_LayoutNotaFiscal, "Layout Nota Fiscal": the invoice layouts kept in
// VELTA_FIS.LAYOUT_NOTA_FISCAL (a report template per layout, chosen per
// order category), edited in TF_LayoutNotaFiscalDetalhe. It also defines the
// paper forms of the current printer: the consoles create the window without
// showing it and call SetCustomForm("Custom", 18, 18) before printing
// invoices on layouts.

#include <string>

#include "framework/forms/C_EntryGrid5.h"
#include "platform/ui/DBGrid.h"

class TF_LayoutNotaFiscalDetalhe;

class TF_LayoutNotaFiscal : public TF_EntryGrid5 {
    VELTA_UI_CLASS("TF_LayoutNotaFiscal")
public:
    explicit TF_LayoutNotaFiscal(velta::ui::Component* AOwner,
                                 std::string name = "F_LayoutNotaFiscal");
    ~TF_LayoutNotaFiscal() override;

    velta::ui::DBGrid DBGrid1{this, "DBGrid1"};

    // Defines (or defines again) the paper form `FormName` of `ax` by `ay`
    // centimetres on the current printer and selects it for the next print.
    // Without a printer nothing happens; a printer that cannot be opened
    // keeps its forms.
    void SetCustomForm(const std::string& FormName, int ax, int ay);
    // Makes the form the current printer's default paper.
    void SetFormToPrinter(const std::string& FormName);

    void FormCreate(velta::ui::Component* Sender) override;
    void FormShow(velta::ui::Component* Sender) override;
    void FormDestroy(velta::ui::Component* Sender) override;
    void MainTableAfterInsert(velta::db::Dataset& DataSet);
    void B_NovoClick(velta::ui::Component* Sender);
    void B_AlteraClick(velta::ui::Component* Sender) override;
    void B_ExcluiClick(velta::ui::Component* Sender) override;
};

extern TF_LayoutNotaFiscal* F_LayoutNotaFiscal;
