/*
 * Lists the invoice layouts in a read-only grid and hands inserting, editing and deleting to a
 * single detail window, which is created and freed together with the list. Both windows work on
 * the same MainTable, so the row current here is the record edited there. Separately from the
 * table, two methods change the paper of the current printer: SetCustomForm registers a form and
 * selects it for printing, and SetFormToPrinter makes an already registered form the default.
 */
#include "framework/documents/U_LayoutNotaFiscal.h"

#include <algorithm>

#include "framework/documents/U_LayoutNotaFiscalDetalhe.h"
#include "framework/global/Lookups.h"
#include "platform/office/OfficeError.h"
#include "platform/office/PrinterForms.h"
#include "platform/office/Printers.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/FormRegistry.h"

using namespace velta::ui;
using velta::office::DeviceMode;
using velta::office::PaperForm;
using velta::office::PrinterConnection;

// TF_LayoutNotaFiscalDetalhe falls back on this pointer when its owner is not a list window.
TF_LayoutNotaFiscal* F_LayoutNotaFiscal = nullptr;

TF_LayoutNotaFiscal::TF_LayoutNotaFiscal(Component* AOwner, std::string name)
    : TF_EntryGrid5(AOwner, std::move(name)) {
    SetCaption("Layout Nota Fiscal");
    MainTable.SQL().Add("SELECT L.ID_LAYOUT_NOTA_FISCAL, L.DESCRICAO");
    MainTable.SQL().Add("FROM VELTA_FIS.LAYOUT_NOTA_FISCAL L");
    MainTable.SQL().Add("/* Clausula WHERE */");
    MainTable.SQL().Add("/* Clausula ORDER BY */");
    MainTable.SQL().Add("ORDER BY L.ID_LAYOUT_NOTA_FISCAL");
    // Only the name is written here. The LAYOUT column belongs to the detail window, which saves
    // it through its own update object, so editing a name cannot overwrite a template.
    UPD_MainTable.ModifySQL().Add(
        "UPDATE VELTA_FIS.LAYOUT_NOTA_FISCAL SET DESCRICAO = :DESCRICAO "
        "WHERE ID_LAYOUT_NOTA_FISCAL = :OLD_ID_LAYOUT_NOTA_FISCAL");
    UPD_MainTable.InsertSQL().Add(
        "INSERT INTO VELTA_FIS.LAYOUT_NOTA_FISCAL (ID_LAYOUT_NOTA_FISCAL, DESCRICAO) "
        "VALUES (:ID_LAYOUT_NOTA_FISCAL, :DESCRICAO)");
    UPD_MainTable.DeleteSQL().Add(
        "DELETE FROM VELTA_FIS.LAYOUT_NOTA_FISCAL "
        "WHERE ID_LAYOUT_NOTA_FISCAL = :OLD_ID_LAYOUT_NOTA_FISCAL");
    // The key must be filled in as soon as a row is inserted, because the detail window shows it
    // read-only and nobody can type it.
    MainTable.AfterInsert = [this](velta::db::Dataset& d) { MainTableAfterInsert(d); };

    DBGrid1.SetParent(this);
    DBGrid1.SetBounds(0, 40, 500, 300);
    DBGrid1.SetTabStop(true);
    DBGrid1.SetDataSource(&DS_MainTable);
    DBGrid1.SetReadOnly(true);
    DBGrid1.AddColumn("ID_LAYOUT_NOTA_FISCAL", "Código", 60);
    DBGrid1.AddColumn("DESCRICAO", "Descrição", 300);
    DBGrid1.OnTitleClick = [this](DBGridColumn& c) { CliqueTitulo(c); };
    // A double click takes the same path as the edit button, so the checks in B_AlteraClick hold
    // for both.
    DBGrid1.OnDblClick = [this](Component* Sender) { B_AlteraClick(Sender); };
    Grid = &DBGrid1;
    B_Localiza.SetVisible(false);
    B_Print.SetVisible(false);
    B_Novo.OnClick = Bind(this, &TF_LayoutNotaFiscal::B_NovoClick);
}

TF_LayoutNotaFiscal::~TF_LayoutNotaFiscal() {
    // Clears the global only when it points at this window, so destroying a second instance leaves
    // the pointer to the first one intact.
    if (F_LayoutNotaFiscal == this)
        F_LayoutNotaFiscal = nullptr;
}

void TF_LayoutNotaFiscal::FormCreate(Component* Sender) {
    TF_EntryGrid5::FormCreate(Sender);
    // The list passes itself as owner because the detail's constructor takes its data source from
    // the owner. The detail must exist before any of the button handlers run, as they use the
    // pointer without testing it.
    F_LayoutNotaFiscalDetalhe = Create<TF_LayoutNotaFiscalDetalhe>(this);
}

void TF_LayoutNotaFiscal::FormShow(Component* Sender) {
    TF_EntryGrid5::FormShow(Sender);
    MainTable.Close();
    // Closing before opening makes the query run again each time the window is shown. The button
    // state is refreshed last, so that it is worked out on the new rows.
    MainTable.Open();
    Ativa_Desativa_Botoes();
}

void TF_LayoutNotaFiscal::FormDestroy(Component* Sender) {
    TF_EntryGrid5::FormDestroy(Sender);
    Free(F_LayoutNotaFiscalDetalhe);
    // Reset so that nothing reaches the freed window through the global.
    F_LayoutNotaFiscalDetalhe = nullptr;
}

void TF_LayoutNotaFiscal::MainTableAfterInsert(velta::db::Dataset& DataSet) {
    // Each insert takes a new number from the database sequence. A cancelled insert therefore
    // leaves a gap in the keys.
    DataSet.FieldByName("ID_LAYOUT_NOTA_FISCAL")
        .SetAsFloat(ProximoValorSequencia("VELTA_FIS.SQ_LAYOUT_NOTA_FISCAL"));
}

void TF_LayoutNotaFiscal::B_NovoClick(Component* Sender) {
    (void)Sender;
    F_LayoutNotaFiscalDetalhe->NovoRegistro(MainTable);
}

void TF_LayoutNotaFiscal::B_AlteraClick(Component* Sender) {
    TF_EntryGrid5::B_AlteraClick(Sender);
    // With a closed or empty table there is no current row to edit, so the detail window is not
    // called.
    if (MainTable.Active() && !MainTable.IsEmpty())
        F_LayoutNotaFiscalDetalhe->AlteraRegistro(MainTable);
}

void TF_LayoutNotaFiscal::B_ExcluiClick(Component* Sender) {
    TF_EntryGrid5::B_ExcluiClick(Sender);
    if (MainTable.Active() && !MainTable.IsEmpty())
        F_LayoutNotaFiscalDetalhe->ExcluiRegistro(MainTable, true, 0);
}

// Works on a copy of the device mode and gives it back to the printer selection at the end. An
// office error while the forms are being changed is rethrown before that last step, so the
// selection stays as it was.
void TF_LayoutNotaFiscal::SetCustomForm(const std::string& FormName, int ax, int ay) {
    velta::office::PrinterSelection& printer = velta::office::CurrentPrinter();
    const std::string device = printer.Device();
    if (device.empty())
        return;  // no printer installed
    std::optional<DeviceMode> mode = printer.GetDeviceMode();
    if (mode) {
        if (std::optional<PrinterConnection> conexao = PrinterConnection::Open(device)) {
            try {
                // The count is taken before the form is replaced and lowered if an old form of
                // that name was removed, so that quantidade + 1 is the count after adding. With
                // 120 forms including this one: 120, then 119, and paper number 120. Without it:
                // 120 stays, and the number is 121.
                int quantidade = static_cast<int>(conexao->Forms().size());
                if (conexao->DeleteForm(FormName))
                    --quantidade;
                // Sizes are in thousandths of a millimetre, so one centimetre is 10000 units: 18
                // by 18 becomes 180000 by 180000.
                conexao->AddForm(PaperForm{FormName, ax * 10000, ay * 10000, true});
                mode->formName = FormName;
                mode->paperSize = quantidade + 1;
                // The field bits mark which members of the device mode count; without them the
                // name and number set above would be ignored.
                mode->fields |= velta::office::dmFormName | velta::office::dmPaperSize;
            } catch (const velta::office::EOfficeError& e) {
                throw velta::rtl::Exception(e.Message());
            }
        }
    }
    // Reached also when the printer could not be opened, with the mode unchanged, and when no mode
    // could be read, with an empty one.
    printer.SetPrinter(device, mode.value_or(DeviceMode{}));
}

// The form must already exist on the printer, for example from SetCustomForm. Unlike that method,
// this one reports every failure as an exception, including a printer that cannot be opened.
void TF_LayoutNotaFiscal::SetFormToPrinter(const std::string& FormName) {
    velta::office::PrinterSelection& printer = velta::office::CurrentPrinter();
    const std::string device = printer.Device();
    std::optional<PrinterConnection> conexao = PrinterConnection::Open(device);
    if (!conexao)
        throw velta::rtl::Exception("OpenPrinter() failed.");
    if (!conexao->DefaultOptions())
        throw velta::rtl::Exception("Falha no GetPrinter!");
    std::vector<PaperForm> formularios;
    try {
        formularios = conexao->Forms();
    } catch (const velta::office::EOfficeError&) {
        throw velta::rtl::Exception("Falha no segundo GetPrinter().");
    }
    const auto formulario = std::find_if(formularios.begin(), formularios.end(),
                                         [&](const PaperForm& f) { return f.name == FormName; });
    // The search result is tested first, so the end iterator is never dereferenced. An unknown
    // form and a refused change give the same message.
    if (formulario == formularios.end() || !conexao->SetDefaultForm(*formulario))
        throw velta::rtl::Exception("Falha no WinSpool.SetPrinter().");
    DeviceMode padrao = printer.GetDeviceMode().value_or(DeviceMode{});
    padrao.formName = FormName;
    // The name bit is added and the size, length and width bits are removed, so that the form name
    // alone decides the paper and no earlier measure competes with it.
    padrao.fields =
        (padrao.fields | velta::office::dmFormName) &
        ~(velta::office::dmPaperSize | velta::office::dmPaperLength | velta::office::dmPaperWidth);
    printer.SetPrinter(device, padrao);
}

VELTA_REGISTER_FORM(TF_LayoutNotaFiscal)
