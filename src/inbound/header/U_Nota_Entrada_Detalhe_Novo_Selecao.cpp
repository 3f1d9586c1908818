// The inbound-invoice header's items tab: ticking or unticking every item
// (the item checks skip rows changed so), and the quick search of an item
// by material code or description.

#include <string>

#include "framework/global/TelaEmCodigo.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::Coloca;

void TF_Nota_Entrada_Detalhe_Novo::ConfiguraSelecaoItens() {
    Coloca(b_MarcarTodos, Panel8, 392, 4, 112, 25);
    b_MarcarTodos.SetCaption("Selecionar Todos");
    Coloca(b_DesmarcarTodos, Panel8, 508, 4, 112, 25);
    b_DesmarcarTodos.SetCaption("Desmarcar Todos");
    b_MarcarTodos.OnClick = [this](Component*) { marcaItensEntrada(1); };
    b_DesmarcarTodos.OnClick = [this](Component*) { marcaItensEntrada(0); };
    Coloca(lblPesq, Panel8, 628, 10, 54, 13);
    lblPesq.SetCaption(" Pesquisa ");
    Coloca(cbCampoPesq, Panel8, 684, 6, 84, 21);
    cbCampoPesq.SetStyle(ComboBoxStyle::csDropDownList);
    cbCampoPesq.Items().Add("Código");
    cbCampoPesq.Items().Add("Descrição");
    // Starts on "Descrição". edtPesqChange compares the combo's text with these captions, so a
    // caption changed here must be changed there too.
    cbCampoPesq.SetItemIndex(1);
    cbCampoPesq.OnChange = [this](Component*) {
        edtPesq.SetText("");
        if (edtPesq.CanFocus())
            edtPesq.SetFocus();
    };
    // Zeroing the key discards it, so typing over the closed list does not switch the search
    // field.
    cbCampoPesq.OnKeyPress = [](Component*, KeyChar& k) { k = 0; };
    Coloca(edtPesq, Panel8, 772, 6, 160, 21);
    edtPesq.OnChange = [this](Component*) { edtPesqChange(); };
}

// Writes the same mark on each row through the normal Edit and Post, then returns to the row the
// user was on, on failure too. Rows posted before a failure are not undone here.
void TF_Nota_Entrada_Detalhe_Novo::marcaItensEntrada(int valor) {
    db::Dataset& itens = Q_Item_Entrada;
    if (!itens.Active() || itens.IsEmpty())
        return;
    const int atual = itens.RecNo();
    try {
        for (itens.First(); !itens.Eof(); itens.Next()) {
            itens.Edit();
            itens.FieldByName("SELECIONADO").SetAsFloat(valor);
            // Raised before the Post, since the item checks look at it during the post. It must
            // drop again on both ways out: left on, the user's next ordinary item change would
            // skip its checks.
            vSelecao = true;
            itens.Post();
        }
    } catch (...) {
        vSelecao = false;
        itens.SetRecNo(atual);
        throw;
    }
    vSelecao = false;
    itens.SetRecNo(atual);
}

// Runs at each change of the text and only moves the cursor. With no search field chosen, as
// PageControl1Change leaves it, neither branch matches and the cursor stays.
void TF_Nota_Entrada_Detalhe_Novo::edtPesqChange() {
    const std::string texto = edtPesq.Text();
    if (texto.empty() || !Q_Item_Entrada.Active())
        return;
    const rtl::Variant nota = Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    // Typing "par" lands on this invoice's first material whose name starts with "par", "PAR" or
    // "Par".
    const db::LocateOptions opcoes = db::loCaseInsensitive | db::loPartialKey;
    if (cbCampoPesq.Text() == "Código") {
        double codigo = 0;
        try {
            codigo = rtl::StrToFloat(texto);
        } catch (const std::exception&) {
            MessageBox(
                "O valor inserido não é válido. Por favor, insira um número ou escolha a opção "
                "\"DESCRIÇÃO\" no campo de Pesquisa",
                ".:: Atenção ::.", MB_OK | MB_ICONWARNING);
        }
        Q_Item_Entrada.Locate("SEQUENCIAL_NOTA_ENTRADA;CODIGO_MATERIAL",
                              std::vector<rtl::Variant>{nota, rtl::Variant(codigo)}, opcoes);
    } else if (cbCampoPesq.Text() == "Descrição") {
        Q_Item_Entrada.Locate("SEQUENCIAL_NOTA_ENTRADA;NOME_MATERIAL",
                              std::vector<rtl::Variant>{nota, rtl::Variant(texto)}, opcoes);
    }
}
