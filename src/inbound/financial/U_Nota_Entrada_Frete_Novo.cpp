/*
 * Edits one invoice covered by a freight invoice and turns the typed supplier and number into that
 * invoice's key. Leaving the supplier field fills in the name and opens the invoice search, which
 * writes only the number. Saving or starting a new line first goes through ObtemSequencialNota,
 * which stores SEQUENCIAL_NOTA_ENTRADA or aborts, so the base handler does not run on an
 * unresolved number. FormShow needs cabecalho assigned beforehand, and the freight invoice's
 * company is read from it for both searches.
 */
#include "inbound/financial/U_Nota_Entrada_Frete_Novo.h"

#include <string>

#include "framework/search/C_PesquisaGlobal2.h"
#include "inbound/financial/LinhaPesquisa.h"
#include "inbound/header/ConsultaNota.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::inbound;

TF_Nota_Entrada_Frete_Novo* F_Nota_Entrada_Frete_Novo = nullptr;

namespace {

// The covered invoices of one supplier in the freight invoice's company,
// newest emission first.
const char* const kNotasFornecedor =
    "SELECT /*PRG #1754*/ N.NOTA_ENTRADA \"Nota Entrada\", N.SERIE \"Série\","
    " N.ESPECIE \"Espécie\", N.DATA_ENTRADA \"Data Entrada\", N.DATA_EMISSAO \"Data Emissão\","
    " N.SEQUENCIAL_NOTA_ENTRADA \"Sequencial\" FROM VELTA_MAT.NOTA_ENTRADA N"
    " WHERE N.CODIGO_FORNECEDOR = :FORNECEDOR AND N.CODIGO_EMPRESA = :EMPRESA";

}  // namespace

TF_Nota_Entrada_Frete_Novo::TF_Nota_Entrada_Frete_Novo(Component* AOwner)
    : TF_DetailGrid2(AOwner, "F_Nota_Entrada_Frete_Novo") {
    if (F_Nota_Entrada_Frete_Novo == nullptr)
        F_Nota_Entrada_Frete_Novo = this;
    SetCaption("Rateio de Frete");
    SetBounds(0, 0, 520, 180);
    ColocaLinhasPesquisa(
        {{&Label1, "Fornecedor", &DBEdit1, "CODIGO_FORNECEDOR", &b_fornecedor, nullptr, "", this,
          48},
         {&Label2, "Nota Entrada", &DBEdit2, "NOTA_ENTRADA", &b_Nota, nullptr, "", this, 80}},
        92);
    DBText1.SetParent(this);
    DBText1.SetBounds(214, 52, 290, 13);
    DBText1.SetDataField("RAZAO_SOCIAL");
    b_fornecedor.OnClick = Bind(this, &TF_Nota_Entrada_Frete_Novo::b_fornecedorClick);
    b_Nota.OnClick = Bind(this, &TF_Nota_Entrada_Frete_Novo::b_NotaClick);
    DBEdit1.OnExit = Bind(this, &TF_Nota_Entrada_Frete_Novo::DBEdit1Exit);
    // Gives the supplier search a key of its own while the supplier field has the focus, through
    // the same handler as the button.
    DBEdit1.OnKeyDown = [this](Component*, Word& k, ShiftState) {
        if (k == 114)
            b_fornecedorClick(&b_fornecedor);
    };
    OnShow = Bind(this, &TF_Nota_Entrada_Frete_Novo::FormShow);
}

TF_Nota_Entrada_Frete_Novo::~TF_Nota_Entrada_Frete_Novo() {
    if (F_Nota_Entrada_Frete_Novo == this)
        F_Nota_Entrada_Frete_Novo = nullptr;
}

void TF_Nota_Entrada_Frete_Novo::FormShow(Component* Sender) {
    if (cabecalho != nullptr) {
        DBEdit1.SetDataSource(&cabecalho->DS_Frete_Nota);
        DBEdit2.SetDataSource(&cabecalho->DS_Frete_Nota);
        DBText1.SetDataSource(&cabecalho->DS_Frete_Nota);
    }
    FirstTabField = &DBEdit1;
    // The invoice search filters by supplier, so it stays closed until DBEdit1Exit sees a supplier
    // code.
    b_Nota.SetEnabled(false);
    TF_DetailGrid2::FormShow(Sender);
}

void TF_Nota_Entrada_Frete_Novo::b_fornecedorClick(Component*) {
    if (DBEdit1.CanFocus())
        DBEdit1.SetFocus();
    if (F_PesquisaGlobal2 == nullptr || MainTable == nullptr)
        return;
    // The 2 after the SQL matches the position of CODIGO_FORNECEDOR in the select list, the value
    // stored below. In the two invoice searches, 1 goes with the number and 6 with the key in the
    // same way, so reordering the columns means changing these numbers.
    const rtl::Variant escolha = F_PesquisaGlobal2->Open(
        "SELECT /*PRG #1754*/ F.RAZAO_SOCIAL \"Razão Social\", F.CODIGO_FORNECEDOR \"Código\","
        " F.CGC \"CGC\", F.NOME_FANTASIA \"Fantasia\" FROM VELTA_MAT.FORNECEDOR F",
        2, 1, 1, pgStyle::pgWordSearch);
    if (escolha.IsNull())
        return;
    MainTable->FieldByName("CODIGO_FORNECEDOR").SetValue(escolha);
    // Called by hand because writing the field from code is not an exit from the edit, and the
    // name and the invoice button still have to follow the new supplier.
    DBEdit1Exit(&DBEdit1);
}

void TF_Nota_Entrada_Frete_Novo::DBEdit1Exit(Component*) {
    if (MainTable == nullptr || !MainTable->Active())
        return;
    // The name is written only while the record is being edited or inserted. An unknown code finds
    // no row, so ValorNota gives Null and clears the name.
    if (MainTable->State() != db::DatasetState::Browse)
        MainTable->FieldByName("RAZAO_SOCIAL")
            .SetValue(ValorNota("SELECT /*PRG #1754*/ RAZAO_SOCIAL FROM VELTA_MAT.FORNECEDOR"
                                " WHERE CODIGO_FORNECEDOR = :F",
                                {{"F", MainTable->FieldByName("CODIGO_FORNECEDOR").Value()}}));
    // Depends only on the field having text, so an unknown code opens the button too, and its
    // search then lists no invoices.
    b_Nota.SetEnabled(!DBEdit1.Text().empty());
}

void TF_Nota_Entrada_Frete_Novo::b_NotaClick(Component*) {
    if (DBEdit2.CanFocus())
        DBEdit2.SetFocus();
    if (F_PesquisaGlobal2 == nullptr || MainTable == nullptr || cabecalho == nullptr)
        return;
    db::Params p;
    p.CreateParam("FORNECEDOR").SetValue(MainTable->FieldByName("CODIGO_FORNECEDOR").Value());
    p.CreateParam("EMPRESA").SetValue(cabecalho->MainTable->FieldByName("CODIGO_EMPRESA").Value());
    // The base query ends inside its WHERE clause, so each caller adds its own conditions and the
    // order.
    const rtl::Variant escolha =
        F_PesquisaGlobal2->Open(std::string(kNotasFornecedor) + " ORDER BY N.DATA_EMISSAO DESC", 1,
                                1, 1, pgStyle::pgWordSearch, p);
    // Only the number is taken here. When the supplier has two invoices with it,
    // ObtemSequencialNota asks again on saving which one is meant.
    if (!escolha.IsNull())
        MainTable->FieldByName("NOTA_ENTRADA").SetValue(escolha);
}

// Counts the matching invoices first and then takes one of three ways: 0 warns and aborts, 1 reads
// the key directly, 2 or more let the person pick. An abort leaves by exception through the
// calling button handler, so its base call is skipped.
void TF_Nota_Entrada_Frete_Novo::ObtemSequencialNota() {
    if (MainTable == nullptr || cabecalho == nullptr)
        return;
    db::Dataset& d = *MainTable;
    const std::string numero = rtl::Trim(DBEdit2.Text());
    const rtl::Variant fornecedor = d.FieldByName("CODIGO_FORNECEDOR").Value();
    const rtl::Variant empresa = cabecalho->MainTable->FieldByName("CODIGO_EMPRESA").Value();
    // Empty text or text that is no whole number is looked up as 0, while the messages show what
    // was typed.
    const rtl::Variant nota(static_cast<double>(rtl::StrToIntDef(numero, 0)));
    const double quantas = NumeroNota(
        "SELECT /*PRG #1754*/ COUNT(*) FROM VELTA_MAT.NOTA_ENTRADA WHERE NOTA_ENTRADA = :NOTA"
        " AND CODIGO_FORNECEDOR = :FORNECEDOR AND CODIGO_EMPRESA = :EMPRESA",
        {{"NOTA", nota}, {"FORNECEDOR", fornecedor}, {"EMPRESA", empresa}});
    if (quantas == 0) {
        MessageBox("A Nota de Entrada " + numero + " não está cadastrada para este Fornecedor!",
                   "Atenção", MB_OK | MB_ICONWARNING);
        if (DBEdit2.CanFocus())
            DBEdit2.SetFocus();
        rtl::Abort();
    }
    if (quantas == 1) {
        // Repeats the three conditions of the count, so the row read is the one that was counted.
        d.FieldByName("SEQUENCIAL_NOTA_ENTRADA")
            .SetValue(
                ValorNota("SELECT /*PRG #1754*/ SEQUENCIAL_NOTA_ENTRADA FROM"
                          " VELTA_MAT.NOTA_ENTRADA WHERE NOTA_ENTRADA = :NOTA AND"
                          " CODIGO_FORNECEDOR = :FORNECEDOR AND CODIGO_EMPRESA = :EMPRESA",
                          {{"NOTA", nota}, {"FORNECEDOR", fornecedor}, {"EMPRESA", empresa}}));
        return;
    }
    MessageBox("Existe  mais de uma Nota de Entrada com o Número " + numero +
                   " cadastrada para este Fornecedor\rPor favor clique em OK e selecione a Nota "
                   "desejada",
               "Atenção", MB_OK | MB_ICONWARNING);
    // With no search form there is no way to pick, so the save stops here and no key is chosen by
    // chance.
    if (F_PesquisaGlobal2 == nullptr)
        rtl::Abort();
    db::Params p;
    p.CreateParam("FORNECEDOR").SetValue(fornecedor);
    p.CreateParam("EMPRESA").SetValue(empresa);
    p.CreateParam("NOTA").SetValue(nota);
    // Asks for the sixth column, the key, because the number is the same in every row offered and
    // cannot tell them apart.
    const rtl::Variant escolha = F_PesquisaGlobal2->Open(
        std::string(kNotasFornecedor) + " AND N.NOTA_ENTRADA = :NOTA ORDER BY N.DATA_EMISSAO DESC",
        6, 1, 1, pgStyle::pgSingle, p);
    // Closing the search without a choice aborts as well, leaving the key field as it was.
    if (escolha.IsNull())
        rtl::Abort();
    d.FieldByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(escolha);
}

// The key has to be in the record before the base handles the save, so the order of the two calls
// matters.
void TF_Nota_Entrada_Frete_Novo::B_GravaClick(Component* Sender) {
    ObtemSequencialNota();
    TF_DetailGrid2::B_GravaClick(Sender);
}

// The current line is resolved before a new one starts: with a number that matches no invoice, the
// abort keeps the person on this line.
void TF_Nota_Entrada_Frete_Novo::B_NovoClick(Component* Sender) {
    ObtemSequencialNota();
    TF_DetailGrid2::B_NovoClick(Sender);
}

VELTA_REGISTER_FORM(TF_Nota_Entrada_Frete_Novo)
