// The invoice's titles added and changed one by one in the receivable-title
// screens.

#include <cmath>

#include "billing/invoice_editor/TitulosNotaSaida.h"
#include "billing/invoice_editor/U_Faturamento_Nota_Saida.h"
#include "billing/invoiced_notes/U_nota_faturada.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

namespace {

// The title list, created for the editor; empty when it is not part of the
// program.
Owned<Form> CriaListaTitulos(Component* dono) {
    // The screen is found by its registered name, so this file needs no header of it.
    for (const FormClass& c : RegisteredFormClasses())
        if (c.name == "TF_Titulo_Receber_Novo")
            return Owned<Form>(c.create(dono));
    return Owned<Form>();
}

}  // namespace

// Creates the title list, lets `acao` work on it through its interface, then frees it and reloads
// the editor's titles.
void TF_Faturamento_Nota_Saida::EditaTitulo(const std::function<void(ITitulosNotaSaida&)>& acao) {
    Owned<Form> tela = CriaListaTitulos(this);
    // A cast of an empty pointer gives null too, so a missing screen and one without this
    // interface both end in the message.
    auto* lista = dynamic_cast<ITitulosNotaSaida*>(tela.get());
    if (lista == nullptr) {
        MessageBox(
            "A lista de títulos a receber (TF_Titulo_Receber_Novo) não está disponível "
            "nesta versão.",
            ".:: Informação ::.", MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The work is in the destructor so that it also runs when `acao` raises. The screen is freed
    // before the titles are read again.
    struct Reabre {
        TF_Faturamento_Nota_Saida& editor;
        Owned<Form>& tela;
        ~Reabre() {
            tela.reset();
            editor.Q_Titulos.Close();
            editor.Q_Titulos.ParamByName("sequencial_nota_saida")
                .SetAsFloat(editor.sequencialNota());
            editor.Q_Titulos.Open();
        }
    } reabre{*this, tela};
    acao(*lista);
}

// The invoice is saved before VerificaTitulo decides, so it stays saved even when no title is
// added.
void TF_Faturamento_Nota_Saida::b_adicionartituloClick(Component*) {
    GravaNota();
    if (!VerificaTitulo())
        return;
    db::Query& nota = Nota();
    TTituloNotaSaida titulo;
    titulo.cliente = nota.FieldByName("CODIGO_CLIENTE").AsFloat();
    titulo.empresa = nota.FieldByName("CODIGO_EMPRESA").AsFloat();
    titulo.representante = Edit2.Value();
    titulo.especieCobranca = Edit1.Value();
    titulo.emissao = nota.FieldByName("DATA_EMISSAO").AsDateTime();
    if (FrigOuSoap()) {
        titulo.valor = rtl::CurrencyOf(nota.FieldByName("VALOR_TOTAL").Value());
        // The number is the invoice's plus the next position: invoice 1234 with two titles listed
        // gives "1234-3".
        const int contador = Q_Titulos.Active() ? Q_Titulos.RecordCount() + 1 : 1;
        titulo.numero = nota.FieldByName("NOTA_SAIDA").AsString() + "-" + std::to_string(contador);
    }
    EditaTitulo([&](ITitulosNotaSaida& lista) { lista.AdicionaTituloNotaSaida(titulo); });
}

void TF_Faturamento_Nota_Saida::b_modificartituloClick(Component*) {
    // With no title listed both keys are 0 and the screen is still called. They are read up front
    // from the title under the cursor.
    const bool vazio = !Q_Titulos.Active() || Q_Titulos.IsEmpty();
    const double empresa = vazio ? 0 : Q_Titulos.FieldByName("CODIGO_EMPRESA").AsFloat();
    const double chave = vazio ? 0 : Q_Titulos.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat();
    EditaTitulo([&](ITitulosNotaSaida& lista) { lista.ModificaTituloNotaSaida(empresa, chave); });
}
