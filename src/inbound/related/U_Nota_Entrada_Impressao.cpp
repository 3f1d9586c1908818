/*
 * Lets the user complete the invoice record the owner list stands on, working straight on the
 * list's dataset rather than on a copy. FormShow reads the configured method, shows the fields it
 * needs and puts the record in edit; the searches and exit handlers then write codes into it and
 * look up the names shown. The property is the exception: its box is not data-bound, so its value
 * is carried by hand in both directions. B_OKClick checks, posts and applies the cached change,
 * while B_CancelaClick undoes the edit. The list also receives id_propriedade and, under METODO_A,
 * situacao_impressao.
 */
#include "inbound/related/U_Nota_Entrada_Impressao.h"

#include <string>

#include "framework/global/Lookups.h"
#include "framework/global/TelaEmCodigo.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "inbound/header/ConsultaNota.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::inbound;
using velta::framework::Coloca;

TF_Nota_Entrada_Impressao* F_Nota_Entrada_Impressao = nullptr;

// With an owner that is not the list, lista_ is null: the dialog is still laid out, but unbound,
// and its handlers return early.
TF_Nota_Entrada_Impressao::TF_Nota_Entrada_Impressao(Component* AOwner)
    : TFilter(AOwner, "F_Nota_Entrada_Impressao"),
      lista_(dynamic_cast<TF_Nota_Entrada_Novo*>(AOwner)) {
    F_Nota_Entrada_Impressao = this;
    SetCaption("Impressão");
    SetBounds(0, 0, 520, 190);
    db::DataSource* fonte = lista_ != nullptr ? &lista_->DS_Nota_Entrada : nullptr;
    // One line of the form. topo is the top of the edit box; the label and the description sit 4
    // lower, so the client line at 52 has them at 56.
    struct Linha {
        Label* rotulo;
        const char* legenda;
        WinControl* campo;
        SpeedButton* botao;
        Control* descricao;
        int topo;
    };
    for (const Linha& l : {Linha{&lblCliente, "Cliente", &DBEdit1, &b_Cliente, &DBText1, 52},
                           Linha{&lblPropriedade, "Propriedade", &Edit_Propriedade, &b_propriedade,
                                 &Lb_Propriedade, 82},
                           Linha{&lblTransportadora, "Transportadora", &DBEdit2, &b_transportadora,
                                 &Lb_Transportadora, 112}}) {
        Coloca(*l.rotulo, *this, 12, l.topo + 4, 90, 13);
        l.rotulo->SetCaption(l.legenda);
        Coloca(*l.campo, *this, 104, l.topo, 80, 21);
        Coloca(*l.botao, *this, 188, l.topo, 22, 21);
        l.botao->SetCaption("...");
        Coloca(*l.descricao, *this, 216, l.topo + 4, 290, 13);
    }
    DBEdit1.SetDataSource(fonte);
    DBEdit1.SetDataField("CODIGO_CLIENTE");
    DBText1.SetDataSource(fonte);
    DBText1.SetDataField("RAZAO_SOCIAL_CLIENTE");
    DBEdit2.SetDataSource(fonte);
    DBEdit2.SetDataField("SEQUENCIAL_TRANSPORTADORA");
    Lb_Propriedade.SetCaption("-");
    Lb_Transportadora.SetCaption("");
    b_Cliente.OnClick = Bind(this, &TF_Nota_Entrada_Impressao::b_ClienteClick);
    b_propriedade.OnClick = Bind(this, &TF_Nota_Entrada_Impressao::b_propriedadeClick);
    b_transportadora.OnClick = Bind(this, &TF_Nota_Entrada_Impressao::b_transportadoraClick);
    DBEdit1.OnExit = Bind(this, &TF_Nota_Entrada_Impressao::DBEdit1Exit);
    Edit_Propriedade.OnExit = Bind(this, &TF_Nota_Entrada_Impressao::Edit_PropriedadeExit);
    DBEdit2.OnExit = Bind(this, &TF_Nota_Entrada_Impressao::DBEdit2Exit);
    struct Tecla {
        WinControl* campo;
        SpeedButton* botao;
    };
    for (const Tecla& t : {Tecla{&DBEdit1, &b_Cliente}, Tecla{&Edit_Propriedade, &b_propriedade},
                           Tecla{&DBEdit2, &b_transportadora}}) {
        // Copied out of t, which is gone when the loop ends, so that the handler keeps a valid
        // button. Key code 114 acts as a click, but not on a disabled button.
        SpeedButton* botao = t.botao;
        t.campo->OnKeyDown = [botao](Component*, Word& k, ShiftState) {
            if (k == 114 && botao->Enabled())
                botao->Click();
        };
    }
    OnShow = Bind(this, &TF_Nota_Entrada_Impressao::FormShow);
}

TF_Nota_Entrada_Impressao::~TF_Nota_Entrada_Impressao() {
    if (F_Nota_Entrada_Impressao == this)
        F_Nota_Entrada_Impressao = nullptr;
}

void TF_Nota_Entrada_Impressao::FormShow(Component*) {
    if (lista_ == nullptr)
        return;
    db::Dataset& nota = lista_->Q_Nota_Entrada;
    // The carrier's name is not a bound field, so the handler is called once to show it for the
    // code already stored.
    DBEdit2Exit(&DBEdit2);
    metodo_ = rtl::VarToStr(ValorConfiguracao("calculo_faturamento"));
    const bool metodoA = metodo_ == "METODO_A", metodoC = metodo_ == "METODO_C";
    // METODO_A asks for client and property, METODO_C for the property alone and any other value
    // for the client alone; the carrier is asked for in each case.
    for (Control* c : std::initializer_list<Control*>{&lblPropriedade, &Edit_Propriedade,
                                                      &b_propriedade, &Lb_Propriedade})
        c->SetVisible(metodoA || metodoC);
    for (Control* c : std::initializer_list<Control*>{&lblCliente, &DBEdit1, &b_Cliente, &DBText1})
        c->SetVisible(!metodoC);
    if (metodoA || metodoC) {
        Lb_Propriedade.SetCaption("-");
        Edit_Propriedade.SetText(nota.FieldByName("ID_PROPRIEDADE_RURAL").AsString());
        if (metodoA) {
            // Under METODO_A the exit handler only looks up the address and writes nothing to the
            // record, so it can run before the record is put in edit.
            Edit_PropriedadeExit(&Edit_Propriedade);
            // A client code of 0 gives "G", any other code "I".
            lista_->situacao_impressao =
                Numero(nota.FieldByName("CODIGO_CLIENTE").Value()) == 0 ? "G" : "I";
        }
    } else {
        Edit_Propriedade.SetText("");
    }
    // The handlers write to the fields, which needs an edit state; DBEdit1Exit does nothing at all
    // in Browse.
    if (nota.State() == db::DatasetState::Browse)
        nota.Edit();
    lista_->id_propriedade = 0;
}

// Column 2 of the search, the code, goes to the record. A null result means nothing was chosen and
// leaves the record as it was; otherwise the exit handler is called by hand to bring the name.
void TF_Nota_Entrada_Impressao::b_ClienteClick(Component* Sender) {
    if (F_PesquisaGlobal2 == nullptr || lista_ == nullptr)
        return;
    const rtl::Variant cliente = F_PesquisaGlobal2->Open(
        "SELECT /*PRG #1757*/ RAZAO_SOCIAL \"Razão Social\", CODIGO_CLIENTE \"Código\","
        " CGC \"CGC\", NOME_FANTAZIA \"Fantasia\" FROM VELTA_FIN.CLIENTE",
        2, 1, 1, pgStyle::pgWordSearch);
    if (cliente.IsNull())
        return;
    lista_->Q_Nota_Entrada.FieldByName("CODIGO_CLIENTE").SetValue(cliente);
    DBEdit1Exit(Sender);
}

void TF_Nota_Entrada_Impressao::DBEdit1Exit(Component*) {
    if (lista_ == nullptr || lista_->Q_Nota_Entrada.State() == db::DatasetState::Browse)
        return;
    db::Dataset& nota = lista_->Q_Nota_Entrada;
    nota.FieldByName("RAZAO_SOCIAL_CLIENTE")
        .SetValue(ValorNota("SELECT /*PRG #1757*/ RAZAO_SOCIAL FROM VELTA_FIN.CLIENTE"
                            " WHERE CODIGO_CLIENTE = :C",
                            {{"C", nota.FieldByName("CODIGO_CLIENTE").Value()}}));
}

void TF_Nota_Entrada_Impressao::b_propriedadeClick(Component* Sender) {
    if (F_PesquisaGlobal2 == nullptr || lista_ == nullptr)
        return;
    db::Params p;
    p.CreateParam("CLIENTE").SetValue(lista_->Q_Nota_Entrada.FieldByName("CODIGO_CLIENTE").Value());
    // METODO_A offers the client's properties, matched through the entity that client and property
    // share, or every property when the client code is null or 0. The other methods read a
    // different table, without regard to the client.
    const rtl::Variant propriedade =
        metodo_ == "METODO_A"
            ? F_PesquisaGlobal2->Open(
                  "SELECT /*PRG #1757*/ P.ENDERECO \"Endereço\", P.ID_PROPRIEDADE_RURAL \"Código\""
                  " FROM VELTA_COOP.PROPRIEDADE_RURAL P WHERE NVL(:CLIENTE, 0) = 0 OR"
                  " P.ID_ENTIDADE = (SELECT C.ID_ENTIDADE FROM VELTA_FIN.CLIENTE C"
                  " WHERE C.CODIGO_CLIENTE = :CLIENTE)",
                  2, 1, 1, pgStyle::pgWordSearch, p)
            : F_PesquisaGlobal2->Open(
                  "SELECT /*PRG #1757*/ P.DESCRICAO \"Descrição\", P.ID_PROPRIEDADE_RURAL"
                  " \"Código\" FROM VELTA_PEC.PROPRIEDADE_RURAL P",
                  2, 1, 1, pgStyle::pgWordSearch);
    if (propriedade.IsNull())
        return;
    Edit_Propriedade.SetText(rtl::VarToStr(propriedade));
    Edit_PropriedadeExit(Sender);
}

// Shows the name of the typed property. Outside METODO_A it also writes the id to the record, or
// clears it for a blank box; under METODO_A the record gets it only in B_OKClick.
void TF_Nota_Entrada_Impressao::Edit_PropriedadeExit(Component*) {
    if (lista_ == nullptr)
        return;
    db::Dataset& nota = lista_->Q_Nota_Entrada;
    const std::string texto = rtl::Trim(Edit_Propriedade.Text());
    const bool metodoA = metodo_ == "METODO_A";
    if (texto.empty()) {
        Lb_Propriedade.SetCaption("");
        if (!metodoA && nota.State() != db::DatasetState::Browse)
            nota.FieldByName("ID_PROPRIEDADE_RURAL").Clear();
        return;
    }
    const rtl::Variant id(rtl::StrToFloatDef(texto, -1));
    Lb_Propriedade.SetCaption(rtl::VarToStr(
        ValorNota(metodoA ? "SELECT /*PRG #1757*/ ENDERECO FROM VELTA_COOP.PROPRIEDADE_RURAL"
                            " WHERE ID_PROPRIEDADE_RURAL = :P"
                          : "SELECT /*PRG #1757*/ DESCRICAO FROM VELTA_PEC.PROPRIEDADE_RURAL"
                            " WHERE ID_PROPRIEDADE_RURAL = :P",
                  {{"P", id}})));
    if (!metodoA && nota.State() != db::DatasetState::Browse)
        nota.FieldByName("ID_PROPRIEDADE_RURAL").SetValue(id);
}

void TF_Nota_Entrada_Impressao::b_transportadoraClick(Component* Sender) {
    if (F_PesquisaGlobal2 == nullptr || lista_ == nullptr)
        return;
    const rtl::Variant transportadora = F_PesquisaGlobal2->Open(
        "SELECT /*PRG #1757*/ RAZAO_SOCIAL \"Razão Social\", SEQUENCIAL_TRANSPORTADORA \"Código\""
        " FROM VELTA_VEN.TRANSPORTADORA",
        2, 1, 1, pgStyle::pgWordSearch);
    if (transportadora.IsNull())
        return;
    lista_->Q_Nota_Entrada.FieldByName("SEQUENCIAL_TRANSPORTADORA").SetValue(transportadora);
    DBEdit2Exit(Sender);
}

void TF_Nota_Entrada_Impressao::DBEdit2Exit(Component*) {
    if (lista_ == nullptr)
        return;
    Lb_Transportadora.SetCaption(rtl::VarToStr(ValorNota(
        "SELECT /*PRG #1757*/ RAZAO_SOCIAL FROM VELTA_VEN.TRANSPORTADORA"
        " WHERE SEQUENCIAL_TRANSPORTADORA = :T",
        {{"T", lista_->Q_Nota_Entrada.FieldByName("SEQUENCIAL_TRANSPORTADORA").Value()}})));
}

void TF_Nota_Entrada_Impressao::B_OKClick(Component*) {
    if (lista_ == nullptr)
        return;
    // Focus leaves the field still being edited before the checks read the record.
    SetActiveControl(nullptr);
    db::Query& nota = lista_->Q_Nota_Entrada;
    // METODO_C hides the client, so it is not checked there. The exception comes before this
    // method changes a field or sets the modal result.
    if (metodo_ != "METODO_C" &&
        NumeroNota("SELECT /*PRG #1757*/ COUNT(*) FROM VELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C",
                   {{"C", nota.FieldByName("CODIGO_CLIENTE").Value()}}) == 0)
        throw rtl::Exception("Cliente não cadastrado !");
    if (nota.State() == db::DatasetState::Browse)
        nota.Edit();
    // A blank CGC_CLIENTE takes the supplier's CGC, but only when a client is registered under it;
    // otherwise it is stored blank.
    if (rtl::Trim(nota.FieldByName("CGC_CLIENTE").AsString()).empty()) {
        const rtl::Variant cgc =
            ValorNota("SELECT /*PRG #1757*/ CGC FROM VELTA_FIN.CLIENTE WHERE CGC = :CGC",
                      {{"CGC", nota.FieldByName("CGC_FORNECEDOR").Value()}});
        nota.FieldByName("CGC_CLIENTE").SetValue(cgc.IsNull() ? rtl::Variant(std::string()) : cgc);
    }
    const std::string propriedade = rtl::Trim(Edit_Propriedade.Text());
    if (!propriedade.empty()) {
        lista_->id_propriedade = rtl::StrToFloatDef(propriedade, 0);
        nota.FieldByName("ID_PROPRIEDADE_RURAL").SetAsFloat(lista_->id_propriedade);
    } else {
        nota.FieldByName("ID_PROPRIEDADE_RURAL").Clear();
    }
    // Post puts the record in the update cache and ApplyUpdates sends it to the database. If
    // either fails, the pending change is dropped and the error goes on to the caller, so mrOk is
    // set only after both succeeded.
    try {
        nota.Post();
        nota.ApplyUpdates();
    } catch (...) {
        nota.CancelUpdates();
        throw;
    }
    // Clears the cache now that the database has accepted the change.
    nota.CommitUpdates();
    SetModalResult(mrOk);
}

void TF_Nota_Entrada_Impressao::B_CancelaClick(Component*) {
    if (lista_ != nullptr) {
        lista_->id_propriedade = 0;
        // What was typed goes with the dialog: a later save of the list's
        // record would store it.
        if (lista_->Q_Nota_Entrada.State() != db::DatasetState::Browse)
            lista_->Q_Nota_Entrada.Cancel();
    }
    SetModalResult(mrCancel);
}

VELTA_REGISTER_FORM(TF_Nota_Entrada_Impressao)
