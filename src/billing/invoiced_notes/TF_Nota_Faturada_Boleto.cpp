// "&Boleto" of the invoiced-notes screen: the slip print dialog for the
// load's invoices.

#include <memory>

#include "billing/invoiced_notes/U_Nota_Faturada_Detalhe_Impressao.h"
#include "billing/invoiced_notes/U_nota_faturada.h"
#include "framework/global/Lookups.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/Application.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

void TF_Nota_Faturada::b_imprime_boletoClick(Component* Sender) {
    (void)Sender;
    clausula_in.clear();
    Owned<TF_Nota_Faturada_Detalhe_Impressao> dialogo(
        App().CreateForm<TF_Nota_Faturada_Detalhe_Impressao>());
    F_Nota_Faturada_Detalhe_Impressao = dialogo.get();
    // Declared after dialogo, so the global pointer is cleared before the dialog is destroyed.
    struct Limpa {
        ~Limpa() { F_Nota_Faturada_Detalhe_Impressao = nullptr; }
    } limpa;
    TF_Nota_Faturada_Detalhe_Impressao& f = *dialogo;
    if (Q_Nota_Fiscal.Active() && !Q_Nota_Fiscal.IsEmpty())
        f.Empresa = Q_Nota_Fiscal.FieldByName("CODIGO_EMPRESA").AsFloat();
    f.Q_Nota.Close();
    // The statement is swapped while the query is closed and before its parameter is set, since
    // the parameter has to belong to the text that will run.
    if (CargaMarchant())
        f.Q_Nota.SQL().SetText(f.Q_NotaMarchant.SQL().Text());
    // The load comes from the parameter of the notes query, not from a row, so it is known even
    // when the list is empty.
    const rtl::Variant romaneio = Q_Nota_Fiscal.ParamByName("romaneio").value;
    f.Q_Nota.ParamByName("romaneio").SetValue(romaneio);
    f.Q_Nota.Open();
    f.Q_Indice.Close();
    f.Q_Indice.ParamByName("sequencial_romaneio").SetValue(romaneio);
    f.Q_Indice.ParamByName("nota").SetAsString("F");
    f.Q_Indice.ParamByName("sequencial_nota_saida").SetAsFloat(0);
    f.Q_Indice.Open();
    // Q_Indice is opened just to see whether it has a row for the load. If so, the date can be
    // edited and starts at the server's date without the time; otherwise the field stays disabled.
    const bool indexado = !f.Q_Indice.IsEmpty();
    f.AdrockDateTimeEdit1.SetEnabled(indexado);
    if (indexado)
        f.AdrockDateTimeEdit1.SetDate(rtl::DateOf(DataHoraServidor()));
    f.Q_Indice.Close();
    f.ShowModal();
}
