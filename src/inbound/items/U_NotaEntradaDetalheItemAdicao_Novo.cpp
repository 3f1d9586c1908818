/*
 * Edits one import addition on a private copy and stores it when the user saves. FormShow copies
 * the data into the boxes, leaving the supplier box resolves the typed code to an entity and a
 * name, and B_GravaClick gathers the rest, checks it and writes it. Picking from the search window
 * goes through the same resolving step as typing. After mrOk the caller reads the result, key
 * included, through Adicao().
 */
#include "inbound/items/U_NotaEntradaDetalheItemAdicao_Novo.h"

#include "framework/search/C_PesquisaGlobal2.h"
#include "inbound/items/ImportacaoItem.h"
#include "platform/db/Params.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

// The addition is copied into adicao_, so cancelling leaves the caller's own object as it was.
TF_NotaEntradaDetalheItemAdicao_Novo::TF_NotaEntradaDetalheItemAdicao_Novo(Component* AOwner,
                                                                           const AdicaoItem& adicao)
    : TF_Single_Form(AOwner, "F_NotaEntradaDetalheItemAdicao_Novo"), adicao_(adicao) {
    SetCaption("Adição");
    SetBounds(0, 0, 470, 170);
    B_Grava.SetCaption("&Grava");
    B_Grava.OnClick = Bind(this, &TF_NotaEntradaDetalheItemAdicao_Novo::B_GravaClick);
    struct Linha {
        Label* rotulo;
        const char* legenda;
        Edit* campo;
        int topo, largura;
    };
    // The row supplies the top and width; the left edges are fixed, and the label sits 4 units
    // lower than its box, for example 48 against 44.
    for (const Linha& l : {Linha{&Label1, "Número Adição", &DBEdit1, 44, 50},
                           Linha{&Label2, "Código Fabricante", &DBEdtCodFabricante, 72, 80},
                           Linha{&Label3, "Desconto", &DBEdit3, 100, 100}}) {
        l.rotulo->SetParent(this);
        l.rotulo->SetBounds(8, l.topo + 4, 110, 13);
        l.rotulo->SetCaption(l.legenda);
        l.campo->SetParent(this);
        l.campo->SetBounds(124, l.topo, l.largura, 21);
    }
    DBEdit1.SetMaxLength(3);
    B_CodFabricante.SetParent(this);
    B_CodFabricante.SetBounds(208, 72, 23, 22);
    B_CodFabricante.SetHint("Pesquisar fabricante");
    DBTxtEsportador.SetParent(this);
    DBTxtEsportador.SetBounds(236, 76, 220, 13);
    B_CodFabricante.OnClick =
        Bind(this, &TF_NotaEntradaDetalheItemAdicao_Novo::B_CodFabricanteClick);
    DBEdtCodFabricante.OnExit =
        Bind(this, &TF_NotaEntradaDetalheItemAdicao_Novo::DBEdtCodFabricanteExit);
    DBEdtCodFabricante.OnKeyDown =
        Bind(this, &TF_NotaEntradaDetalheItemAdicao_Novo::DBEdtCodFabricanteKeyDown);
    OnShow = Bind(this, &TF_NotaEntradaDetalheItemAdicao_Novo::FormShow);
}

// The base handler runs first, then the boxes are filled from adicao_. No supplier lookup happens
// here: the name shown is the one the caller passed in.
void TF_NotaEntradaDetalheItemAdicao_Novo::FormShow(Component* Sender) {
    TF_Single_Form::FormShow(Sender);
    DBEdit1.SetText(adicao_.numeroAdicao);
    DBEdtCodFabricante.SetText(adicao_.codigoFornecedor);
    DBTxtEsportador.SetCaption(adicao_.razaoSocialFabricante);
    // A zero discount appears as an empty box, and B_GravaClick reads an empty box back as 0, so
    // the two agree.
    DBEdit3.SetText(adicao_.desconto != rtl::Currency()
                        ? rtl::FormatCurr("0.00", adicao_.desconto.ToDouble())
                        : "");
    if (DBEdit1.CanFocus())
        DBEdit1.SetFocus();
}

// Keeps code, entity, name and caption in step. An unknown or inactive code empties the entity and
// the name but keeps what was typed, and the save check then works on the empty entity.
void TF_NotaEntradaDetalheItemAdicao_Novo::DBEdtCodFabricanteExit(Component*) {
    adicao_.codigoFornecedor = rtl::Trim(DBEdtCodFabricante.Text());
    const std::optional<FornecedorImportacao> fornecedor =
        FornecedorAtivo(adicao_.codigoFornecedor);
    // The numeric key becomes text without decimals, the form in which it is checked and stored.
    adicao_.codigoFabricante = fornecedor ? rtl::FormatFloat("0", fornecedor->idEntidade) : "";
    adicao_.razaoSocialFabricante = fornecedor ? fornecedor->razaoSocial : "";
    DBTxtEsportador.SetCaption(adicao_.razaoSocialFabricante);
}

void TF_NotaEntradaDetalheItemAdicao_Novo::B_CodFabricanteClick(Component*) {
    if (DBEdtCodFabricante.CanFocus())
        DBEdtCodFabricante.SetFocus();
    // The search window is a shared global, created on first use and reused afterwards.
    if (F_PesquisaGlobal2 == nullptr)
        F_PesquisaGlobal2 = App().CreateForm<TF_PesquisaGlobal2>();
    const rtl::Variant escolhido =
        F_PesquisaGlobal2->Open(SqlFornecedoresAtivos(), 1, 1, 1, pgStyle::pgWordSearch);
    // Nothing chosen leaves the typed code and its resolved name untouched.
    if (escolhido.IsNullOrEmpty())
        return;
    DBEdtCodFabricante.SetText(escolhido.AsString());
    // Called directly because setting the text from code is not the user leaving the box, and the
    // entity and name must follow the new code.
    DBEdtCodFabricanteExit(&DBEdtCodFabricante);
}

void TF_NotaEntradaDetalheItemAdicao_Novo::DBEdtCodFabricanteKeyDown(Component*, Word& Key,
                                                                     ShiftState) {
    // The key acts as a shortcut for the search button and does nothing while that button is
    // disabled.
    if (Key == 114 && B_CodFabricante.Enabled())
        B_CodFabricanteClick(&B_CodFabricante);
}

void TF_NotaEntradaDetalheItemAdicao_Novo::B_GravaClick(Component*) {
    // Saving may happen before the box has lost focus, so a changed code is resolved here. If the
    // record held "120" and "121" is typed, the lookup runs; with "120" unchanged the loaded
    // entity is kept.
    if (rtl::Trim(DBEdtCodFabricante.Text()) != adicao_.codigoFornecedor)
        DBEdtCodFabricanteExit(&DBEdtCodFabricante);
    adicao_.numeroAdicao = rtl::Trim(DBEdit1.Text());
    // Text that cannot be read as a number counts as 0.
    adicao_.desconto = rtl::Currency::FromDouble(rtl::StrToFloatDef(rtl::Trim(DBEdit3.Text()), 0));
    const std::string recusa = VerificaAdicao(adicao_.numeroAdicao, adicao_.codigoFabricante);
    if (!recusa.empty()) {
        MessageDlg(recusa, MsgDlgType::mtWarning, mbOK);
        // The cursor goes to the number when it is empty, otherwise to the manufacturer.
        Edit& campo = adicao_.numeroAdicao.empty() ? DBEdit1 : DBEdtCodFabricante;
        if (campo.CanFocus())
            campo.SetFocus();
        return;
    }
    // The returned key is kept in adicao_. The modal result is set after this call, so an
    // exception while storing does not report success.
    adicao_.id = GravaAdicao(adicao_.id, adicao_.sequencialItemEntrada, adicao_.numeroAdicao,
                             adicao_.codigoFabricante, adicao_.desconto);
    SetModalResult(mrOk);
    Close();
}
