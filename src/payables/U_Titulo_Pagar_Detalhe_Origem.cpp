// The origin of a payable title in the detail: the origin group's rules,
// the contract and enrolment fields, the sales order, the due dates of an
// inbound invoice, and which origins a title may still move to.

#include "framework/global/Lookups.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "payables/ConsultaPagar.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "payables/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::payables;

// Keeps the detail's controls and linked records in step with the origin chosen in the radio
// group. Entering the group remembers its index in oldOrigem; a change decides which fields show,
// a click decides what may be edited and can remove the invoice links, and a declined removal goes
// back to oldOrigem. Leaving the group on origin "T" without an exchange contract leads to the
// contract field, whose exit checks the contract against the supplier. The searches fill their
// fields only after a choice, and the last two methods limit the origins a title can move to.
void TF_Titulo_Pagar_Detalhe::RG_OrigemEnter(Component*) {
    oldOrigem = RG_Origem.ItemIndex();
}

void TF_Titulo_Pagar_Detalhe::RG_OrigemChange(Component*) {
    const int i = RG_Origem.ItemIndex();
    // With no item selected the value is empty, so all the origin-dependent controls are hidden.
    const std::string v = i >= 0 ? RG_Origem.Values()[i] : std::string();
    const bool nota = v == "M" || v == "A" || v == "T";
    Label32.SetVisible(nota);
    TabSheet6.SetTabVisible(nota);
    // For example "T" with CONTRATO_CAMBIO 0 shows the contract field and its search, while "T"
    // with a nonzero one hides them; "M" and "A" show the invoice page but no contract.
    const bool contrato = v == "T" && Numero("CONTRATO_CAMBIO") == 0;
    for (Control* c : {static_cast<Control*>(&Label40), static_cast<Control*>(&DBEdit18),
                       static_cast<Control*>(&B_Contrato)})
        c->SetVisible(contrato);
    const bool academico = v == "C";
    for (Control* c : {static_cast<Control*>(&lblDocumento), static_cast<Control*>(&dbdtDocumento),
                       static_cast<Control*>(&b_Matricula)})
        c->SetVisible(academico);
}

// Works with item positions, where RG_OrigemChange works with the group's values. Reordering the
// items therefore changes what this handler does.
void TF_Titulo_Pagar_Detalhe::RG_OrigemClick(Component*) {
    const int i = RG_Origem.ItemIndex();
    if (i == 0) {
        TabSheet6.SetTabVisible(true);
        DBEdit20.SetEnabled(false);
        // The field is written only when it differs, so clicking the item already chosen does not
        // touch the row.
        if (Editando() && Texto("ORIGEM") != "M")
            Campo("ORIGEM")->SetAsString("M");
    } else if (i == 1 || i == 2) {
        TabSheet6.SetTabVisible(true);
        DBEdit20.SetEnabled(false);
    } else {
        TabSheet6.SetTabVisible(false);
        DBEdit20.SetEnabled(true);
    }
    // For a title in edit this setting overrides the enabled state chosen above by position: "1"
    // locks the company field and its button, another value opens them. During an insert the
    // choice by position stands.
    if (MainTable != nullptr && MainTable->State() == db::DatasetState::Edit) {
        const bool replicacao =
            rtl::Trim(rtl::VarToStr(ValorConfiguracao("utiliza_replicacao_dados"))) == "1";
        DBEdit20.SetEnabled(!replicacao);
        b_Empresa.SetEnabled(!replicacao);
        DBEdit20.SetReadOnly(replicacao);
    }
    // The colours follow the final enabled state, so they are set after the setting has been
    // applied.
    DBEdit2.SetColor(DBEdit2.Enabled() ? clWindow : clBtnFace);
    DBEdit20.SetColor(DBEdit20.Enabled() ? clWindow : clBtnFace);
    SugereEmpresaLocal();
    // Positions 0 to 2 keep the invoices, and no selection (-1) returns here too. From position 3
    // on, linked invoices have to be dropped or the click undone.
    if (i <= 2 || !Q_NotaEntrada.Active() || Q_NotaEntrada.IsEmpty())
        return;
    if (MessageBox("As notas relacionadas ao título serão excluidas!\nConfirma a exclusão?",
                   ".:: Confirmação ::.", MB_YESNO | MB_ICONWARNING) == IDYES) {
        // The link goes at once, whether the title's edit is saved or not.
        db::Params p;
        p.CreateParam("sequencial_titulo_pagar").SetValue(Chave());
        framework::Execute(
            "UPDATE /*PRG #4044*/ VELTA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL"
            " WHERE SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar",
            p);
        framework::Execute(
            "DELETE /*PRG #4044*/ FROM VELTA_MAT.VENCIMENTOS_NOTA"
            " WHERE SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar",
            p);
        // The title being edited still holds the old link in its own field, and saving it would
        // write that link back, so the field is cleared as well.
        if (db::Field* nota = Campo("SEQUENCIAL_NOTA_ENTRADA"); nota != nullptr && Editando())
            nota->Clear();
        Q_NotaEntrada.Close();
        Q_NotaEntrada.Open();
        return;
    }
    // Goes back to the index held when the group was entered, not to the previous click: entering
    // on 1, clicking 4 and answering no restores 1.
    RG_Origem.SetItemIndex(oldOrigem);
    if (RG_Origem.CanFocus())
        RG_Origem.SetFocus();
}

void TF_Titulo_Pagar_Detalhe::RG_OrigemExit(Component*) {
    // Moving the focus from here leaves the group once more: that second exit
    // does nothing.
    if (saindoOrigem_)
        return;
    const int i = RG_Origem.ItemIndex();
    if (i < 0 || RG_Origem.Values()[i] != "T" || Numero("CONTRATO_CAMBIO") != 0 ||
        !DBEdit18.CanFocus())
        return;
    // The flag is lowered on the exception path too; left raised, it would turn this handler off
    // for as long as the form lives.
    saindoOrigem_ = true;
    try {
        DBEdit18.SetFocus();
    } catch (...) {
        saindoOrigem_ = false;
        throw;
    }
    saindoOrigem_ = false;
}

void TF_Titulo_Pagar_Detalhe::B_ContratoClick(Component*) {
    if (DBEdit18.CanFocus())
        DBEdit18.SetFocus();
    if (F_PesquisaGlobal5 == nullptr || MainTable == nullptr)
        return;
    db::Params p;
    p.CreateParam("p_fornecedor").SetValue(Campo("CODIGO_FORNECEDOR")->Value());
    // The supplier compared is the contract's own, else the one of its type, else the title's. A
    // contract without supplier whose type names supplier 7 is offered to titles of supplier 7
    // only, and one with neither is offered to all that have a supplier. With no supplier on the
    // title the comparison with null lists nothing.
    const rtl::Variant v = F_PesquisaGlobal5->Open(
        "SELECT /*PRG #4044*/ C.CODIGO_EMPRESA \"Empresa\", C.ID_CONTRATO \"Contrato\","
        " F.RAZAO_SOCIAL \"Fornecedor\", C.DATA_EMISSAO \"Emissão\","
        " C.DATA_VENCIMENTO \"Vencimento\", C.VALOR \"Valor\""
        "  FROM VELTA_FIN.CONTRATO C"
        "  JOIN VELTA_FIN.TIPO_CONTRATO TC ON TC.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO"
        "  LEFT JOIN VELTA_MAT.FORNECEDOR F"
        "    ON F.CODIGO_FORNECEDOR = NVL(C.CODIGO_FORNECEDOR, TC.CODIGO_FORNECEDOR_TIT)"
        " WHERE TC.TIPO IN ('FO', 'DP', 'CG')"
        "   AND NVL(NVL(C.CODIGO_FORNECEDOR, TC.CODIGO_FORNECEDOR_TIT), :p_fornecedor) ="
        " :p_fornecedor"
        " ORDER BY C.NUMERO_CONTRATO",
        2, 1, 1, pgStyle::pgWordSearch, "", p);
    if (v.IsNullOrEmpty())
        return;
    // The edit starts only after a choice, so closing the search without one leaves the title's
    // state alone.
    if (!Editando())
        MainTable->Edit();
    Campo("ID_CONTRATO")->SetValue(v);
}

void TF_Titulo_Pagar_Detalhe::DBEdit18Exit(Component*) {
    const int i = RG_Origem.ItemIndex();
    if (i < 0 || RG_Origem.Values()[i] != "T" || rtl::Trim(DBEdit18.Text()).empty())
        return;
    // Finding a row accepts the contract: it must exist, have one of the three types and belong to
    // the title's supplier. A contract that names no supplier itself takes the title's through NVL
    // and so matches.
    if (LinhaPagar("SELECT /*PRG #4044*/ 1 FROM VELTA_FIN.CONTRATO C"
                   "  JOIN VELTA_FIN.TIPO_CONTRATO TC ON TC.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO"
                   " WHERE C.ID_CONTRATO = :p_contrato AND TC.TIPO IN ('FO', 'DP', 'CG')"
                   "   AND NVL(C.codigo_fornecedor, :p_fornecedor) = :p_fornecedor",
                   {{"p_contrato", rtl::Variant(rtl::Trim(DBEdit18.Text()))},
                    {"p_fornecedor", Campo("CODIGO_FORNECEDOR")->Value()}}))
        return;
    MessageBox("Este contrato não pertence a este fornecedor !", ".:: Advertência ::.",
               MB_OK | MB_ICONWARNING);
    if (DBEdit18.CanFocus())
        DBEdit18.SetFocus();
    // The exception stops the action that caused the exit, after the focus has been returned to
    // the contract field.
    rtl::Abort();
}

void TF_Titulo_Pagar_Detalhe::b_MatriculaClick(Component*) {
    if (dbdtDocumento.CanFocus())
        dbdtDocumento.SetFocus();
    if (F_PesquisaGlobal5 == nullptr || MainTable == nullptr)
        return;
    db::Params p;
    p.CreateParam("codigo_empresa").SetValue(Campo("CODIGO_EMPRESA")->Value());
    // The title's company is matched through the enrolment's grade and course, so only enrolments
    // in courses of that company are listed.
    const rtl::Variant v = F_PesquisaGlobal5->Open(
        "SELECT /*PRG #4044*/ M.ID_MATRICULA \"Matricula\", M.ANO \"Ano\","
        " M.ID_PESSOA \"Código\", P.NOME \"Aluno\", M.SITUACAO \"Situação\""
        "  FROM VELTA_ACAD.MATRICULA M"
        "  JOIN VELTA_ACAD.PESSOA P ON P.ID_PESSOA = M.ID_PESSOA"
        "  JOIN VELTA_ACAD.SERIE S ON S.ID_SERIE = M.ID_SERIE"
        "  JOIN VELTA_ACAD.CURSO C ON C.ID_CURSO = S.ID_CURSO"
        " WHERE C.CODIGO_EMPRESA = :codigo_empresa"
        " ORDER BY P.NOME, M.ANO",
        1, 1, 1, pgStyle::pgWordSearch, "", p);
    if (v.IsNullOrEmpty())
        return;
    if (!Editando())
        MainTable->Edit();
    // The enrolment's number is kept as text in the title's DOCUMENTO.
    Campo("DOCUMENTO")->SetAsString(rtl::VarToStr(v));
}

void TF_Titulo_Pagar_Detalhe::btnOrdemVendaClick(Component*) {
    if (edtOrdemExp.CanFocus())
        edtOrdemExp.SetFocus();
    if (F_PesquisaGlobal5 == nullptr)
        return;
    // No company or supplier limits this list, and the choice goes to an edit on the form, which
    // is why the title's dataset is neither checked nor put in edit.
    const rtl::Variant v = F_PesquisaGlobal5->Open(
        "SELECT /*PRG #7801*/ O.DESCRICAO \"Descrição\", O.ID_ORDEM_VENDA \"Nº Orden de Venda\","
        " O.NUMERO_REFERENCIA_FRIGORIFICO \"N° Ref. Frigorífico\","
        " O.NUMERO_REFERENCIA_CLIENTE \"N° Ref. Cliente\" FROM VELTA_VEN.ORDEM_VENDA O",
        2, 1, 1, pgStyle::pgWordSearch, "");
    if (v.IsNullOrEmpty())
        return;
    edtOrdemExp.SetText(rtl::VarToStr(v));
    // Setting the text from code does not leave the edit, so the exit is called directly to
    // refresh the description beside it.
    edtOrdemExpExit(&edtOrdemExp);
}

// Shows the description that belongs to the order number in the edit, both after typing and after
// the search.
void TF_Titulo_Pagar_Detalhe::edtOrdemExpExit(Component*) {
    lblOrdemVenda.SetCaption(
        rtl::VarToStr(RetornaValorCampo("velta_ven.ordem_venda", "Descricao", "id_ordem_Venda", "",
                                        rtl::Variant(edtOrdemExp.Text()))));
}

void TF_Titulo_Pagar_Detalhe::SpeedButton6Click(Component*) {
    // A row whose invoice number is below 1 has no invoice to show due dates for.
    if (!Q_NotaEntrada.Active() || Q_NotaEntrada.IsEmpty() ||
        NumeroDe(Q_NotaEntrada.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()) < 1)
        return;
    // Created without an owner, the dialog belongs to the Owned wrapper, which releases it when
    // the method ends, also by an exception.
    Owned<TF_Titulo_Pagar_Vencimentos_Notas_Entrada> dialogo(
        Create<TF_Titulo_Pagar_Vencimentos_Notas_Entrada>(nullptr));
    dialogo->pb_Sequencial_Nota_Entrada =
        static_cast<int>(NumeroDe(Q_NotaEntrada.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()));
    dialogo->ShowModal();
}

// Applies only while the title list is visible and the stored origin is "D" or "P"; otherwise the
// items keep their present state.
void TF_Titulo_Pagar_Detalhe::desabilita_origem_avulso() {
    const TF_Titulo_Pagar* lista = Lista();
    if (lista == nullptr || !lista->Visible())
        return;
    const std::string origem = Texto("ORIGEM");
    if (origem != "D" && origem != "P")
        return;
    // An expense or forecast title can only become "Outras Despesas".
    for (int i : {0, 1, 2, 4, 5, 6})
        RG_Origem.SetItemEnabled(i, false);
    RG_Origem.SetItemEnabled(3, true);
}

void TF_Titulo_Pagar_Detalhe::habilita_origem_previsao() {
    if (MainTable == nullptr || MainTable->State() != db::DatasetState::Edit)
        return;
    const int i = RG_Origem.ItemIndex();
    const std::string situacao = Texto("SITUACAO_APROVACAO");
    // Only a forecast, value "P", whose approval status is "N" or "V" is reopened. "P" with
    // another status leaves all the controls as they were.
    if (i < 0 || RG_Origem.Values()[i] != "P" || (situacao != "N" && situacao != "V"))
        return;
    for (DBEdit* e : {&DBEdit7, &DBEdit1, &DBEdit15}) {
        e->SetEnabled(true);
        e->SetColor(clWindow);
    }
    for (DBDateEdit* e : {&DBDateEdit2, &DBDateEdit3}) {
        e->SetEnabled(true);
        e->SetColor(clWindow);
    }
    Habilita({&B_Especie, &edmObservacao, &edmObservacaoPagEletronico, &b_adiciona, &b_modifica,
              &b_exclui, &RG_Origem},
             true);
    // The group as a whole was enabled just above, so the single items are limited afterwards and
    // position 3 remains the one way out of a forecast.
    for (int p : {0, 1, 2, 4, 5, 6})
        RG_Origem.SetItemEnabled(p, false);
    RG_Origem.SetItemEnabled(3, true);
}
