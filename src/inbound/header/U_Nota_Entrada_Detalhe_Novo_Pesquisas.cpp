// The inbound-invoice header: the fields that name other registers. A
// search button (or F3 in its field) writes the chosen key and leaves the
// field; leaving the field looks the key up, fills the names beside it and
// refuses a key that may not be used. Typed values reach the searches as
// bound parameters only.

#include <string>

#include "framework/global/CommercialChecks.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

// Connects the search dialogs, the invoice dataset and the lookups that run when a field is left.
// A button focuses its field, opens a dialog on a fixed SELECT and hands the chosen key to
// GravaEscolha, which stores it in the record and then calls the field's own exit handler, so a
// searched key goes through the same lookup as a typed one. The exit handlers read the key from
// the dataset and not from the control, so it has to be stored first. Company and requester can
// end in an Abort, which also cuts short the button click that led there.
const char* const kAtencaoPesquisa = ".:: Atenção ::.";

// The first search dialog on `sql`; the chosen row's column `resultado`,
// Null when cancelled or when the dialog is not there.
rtl::Variant PesquisaGlobal(const std::string& sql, int resultado, bool palavra) {
    if (F_PesquisaGlobal == nullptr)
        return rtl::Variant::Null();
    // The dialog object is shared by the searches, so each call replaces the SQL, the result
    // column and the word mode, and nothing remains from the search before. The query is closed
    // before its text changes.
    F_PesquisaGlobal->Query.Close();
    F_PesquisaGlobal->Query.SQL().SetText(sql);
    F_PesquisaGlobal->ResultField = resultado;
    // Goes together with the SQL: the callers that pass true have :wordsearch in their text, and
    // those that pass false do not.
    F_PesquisaGlobal->WordSearch = palavra;
    return F_PesquisaGlobal->Open();
}

}  // namespace

// Null means that nothing was chosen: the record is neither changed nor put into edit.
void TF_Nota_Entrada_Detalhe_Novo::GravaEscolha(DBEdit& campo, const rtl::Variant& escolha) {
    if (escolha.IsNull())
        return;
    db::Dataset& nota = Nota();
    // Only a browsing dataset needs the switch; one already in edit or insert keeps its state and
    // its pending values.
    if (nota.State() == db::DatasetState::Browse)
        nota.Edit();
    nota.FieldByName(campo.DataField()).SetValue(escolha);
    // The focus has not left the field, so its exit handler is called by hand to fill the names
    // and test the key.
    if (campo.OnExit)
        campo.OnExit(&campo);
}

void TF_Nota_Entrada_Detalhe_Novo::b_empresaClick(Component*) {
    if (DBEdit5.CanFocus())
        DBEdit5.SetFocus();
    // The result column counts from 1 and must follow the order of the SELECT: here the code comes
    // first. The permission test is the same one the exit handler makes, so the list offers no
    // company that would then be refused.
    GravaEscolha(DBEdit5, PesquisaGlobal("SELECT /*PRG #1754*/ E.CODIGO_EMPRESA \"Código Empresa\","
                                         " E.RAZAO_SOCIAL \"Razão Social\" FROM VELTA_FIS.EMPRESA E"
                                         " WHERE VELTA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1"
                                         " ORDER BY E.CODIGO_EMPRESA",
                                         1, false));
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit5Exit(Component*) {
    if (!Editando())
        return;
    db::Dataset& nota = Nota();
    const rtl::Variant empresa = nota.FieldByName("CODIGO_EMPRESA").Value();
    // Stays empty in three cases that share one refusal: no code typed, a code not registered, and
    // a company the user has no permission for.
    std::optional<framework::Row> linha;
    if (!empresa.IsNullOrEmpty()) {
        db::Params p;
        p.CreateParam("EMPRESA").SetValue(empresa);
        linha = framework::FirstRow(
            "SELECT /*PRG #1754*/ E.RAZAO_SOCIAL, E.UF FROM VELTA_FIS.EMPRESA E"
            " WHERE E.CODIGO_EMPRESA = :EMPRESA AND VELTA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1",
            p);
    }
    if (!linha) {
        MessageBox("Empresa não permitida ou não cadastrada!", kAtencaoPesquisa,
                   MB_OK | MB_ICONERROR);
        // The refused code is removed before the focus returns. Leaving the field empty while
        // editing brings the same message again, so the user has to give a valid company.
        nota.FieldByName("CODIGO_EMPRESA").Clear();
        if (DBEdit5.CanFocus())
            DBEdit5.SetFocus();
        // Raises an exception, so neither the name and state below nor the access key check run
        // for a refused company.
        rtl::Abort();
    }
    nota.FieldByName("RAZAO_SOCIAL_EMPRESA").SetValue(linha->Field("RAZAO_SOCIAL"));
    nota.FieldByName("UF_EMPRESA").SetValue(linha->Field("UF"));
    // A key checked for the former company is checked again.
    exibeConsultaSefaz();
    if (!rtl::Trim(nota.FieldByName("CHAVE_ACESSO_NFE").AsString()).empty()) {
        // The remembered key and the error flag are reset before the handler is called, so that it
        // does not start from the result obtained under the previous company.
        v_ChaveAcessoNfe.clear();
        ErroChaveAcessoSefaz = "N";
        DBEdit_ChaveAcessoNFeExit(&DBEdit_ChaveAcessoNFe);
    }
}

void TF_Nota_Entrada_Detalhe_Novo::b_moedaClick(Component*) {
    if (DBEdit31.CanFocus())
        DBEdit31.SetFocus();
    // The description is the first column and the code the second, hence result column 2.
    GravaEscolha(DBEdit31, PesquisaGlobal("SELECT /*PRG #1754*/ I.DESCRICAO \"Descrição\","
                                          " I.CODIGO_INDICE \"Código\" FROM VELTA_FIN.INDICE I"
                                          " ORDER BY I.DESCRICAO",
                                          2, false));
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit31Exit(Component*) {
    if (!Editando())
        return;
    db::Dataset& nota = Nota();
    const rtl::Variant indice = nota.FieldByName("CODIGO_INDICE").Value();
    // Unlike the company, a currency is not refused here: an empty code just empties the
    // description beside it.
    nota.FieldByName("DESCRICAO_INDICE")
        .SetValue(indice.IsNullOrEmpty() ? rtl::Variant::Null()
                                         : RetornaValorCampo("VELTA_FIN.INDICE", "DESCRICAO",
                                                             "CODIGO_INDICE", "", indice));
}

void TF_Nota_Entrada_Detalhe_Novo::b_solicitanteClick(Component*) {
    if (DBEdit11.CanFocus())
        DBEdit11.SetFocus();
    // The list holds only employees with a row in V_ENTIDADE, which is narrower than what the exit
    // handler takes: a typed code may belong to an employee without an entity.
    GravaEscolha(DBEdit11,
                 PesquisaGlobal("SELECT /*PRG #1754*/ F.NOME \"Nome\", F.CODIGO_FUNCIONARIO "
                                "\"Código\" FROM VELTA_RH.FUNCIONARIO F"
                                " WHERE EXISTS (SELECT 1 FROM VELTA_VEN.V_ENTIDADE E"
                                " WHERE E.ID_ENTIDADE = F.ID_ENTIDADE)"
                                " AND F.NOME LIKE :wordsearch ORDER BY F.NOME",
                                2, true));
}

// Runs in every state: the name is written only while the invoice is edited,
// the inactive requester is refused always. An employee without an entity
// has no activity to test and is taken.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit11Exit(Component*) {
    db::Dataset& nota = Nota();
    const rtl::Variant codigo = nota.FieldByName("CODIGO_FUNCIONARIO").Value();
    std::optional<framework::Row> linha;
    if (!codigo.IsNullOrEmpty()) {
        db::Params p;
        p.CreateParam("FUNCIONARIO").SetValue(codigo);
        linha = framework::FirstRow(
            "SELECT /*PRG #1754*/ F.NOME, F.ID_ENTIDADE FROM "
            "VELTA_RH.FUNCIONARIO F WHERE F.CODIGO_FUNCIONARIO = "
            ":FUNCIONARIO",
            p);
    }
    // An empty or unknown code gives Null, so while editing the name of the former requester is
    // wiped and does not stay beside the new code.
    const rtl::Variant nome = linha ? linha->Field("NOME") : rtl::Variant::Null();
    if (Editando())
        nota.FieldByName("NOME").SetValue(nome);
    const rtl::Variant entidade = linha ? linha->Field("ID_ENTIDADE") : rtl::Variant::Null();
    if (!nome.IsNullOrEmpty() && !entidade.IsNullOrEmpty() &&
        EntidadeAtiva(entidade.AsFloat()) == 0) {
        MessageBox(
            "Atenção! Esse Solicitante encontra-se inativado no Sistema. Verificar o Cadastro "
            "de Entidades! ",
            kAtencaoPesquisa, MB_OK | MB_ICONERROR);
        // Stops the exit but clears nothing: the code stays in the record, and so does the name if
        // it was written above. Leaving the field again repeats the test.
        rtl::Abort();
    }
}

void TF_Nota_Entrada_Detalhe_Novo::b_transportadoraClick(Component*) {
    if (DBEdit13.CanFocus())
        DBEdit13.SetFocus();
    // Code in the second column, hence 2; the name typed in the dialog filters through
    // :wordsearch.
    GravaEscolha(
        DBEdit13,
        PesquisaGlobal("SELECT /*PRG #1754*/ T.RAZAO_SOCIAL \"Razão Social\","
                       " T.SEQUENCIAL_TRANSPORTADORA \"Código\" FROM VELTA_VEN.TRANSPORTADORA T"
                       " WHERE T.RAZAO_SOCIAL LIKE :wordsearch ORDER BY T.RAZAO_SOCIAL",
                       2, true));
}

void TF_Nota_Entrada_Detalhe_Novo::b_modalidadeClick(Component*) {
    if (DBEdit17.CanFocus())
        DBEdit17.SetFocus();
    // Here the code is the first column, so the result column is 1, although the word search runs
    // on the description in the second.
    GravaEscolha(DBEdit17,
                 PesquisaGlobal("SELECT /*PRG #1754*/ M.CODIGO_MODALIDADE_TRANSPORTE \"Código\","
                                " M.DESCRICAO_MODALIDADE_TRANSP \"Descrição\""
                                " FROM VELTA_MAT.MODALIDADE_TRANSPORTE M"
                                " WHERE M.DESCRICAO_MODALIDADE_TRANSP LIKE :wordsearch"
                                " ORDER BY M.DESCRICAO_MODALIDADE_TRANSP",
                                1, true));
}

// Serves both the origin and the destination city; the field passed in decides where the key goes.
// The focus moves even when the dialog does not exist.
void TF_Nota_Entrada_Detalhe_Novo::PesquisaCidade(DBEdit& campo) {
    if (campo.CanFocus())
        campo.SetFocus();
    if (F_PesquisaGlobal5 == nullptr)
        return;
    // Cities without ID_CIDADE are left out because that column is the key to be stored, and
    // GravaEscolha would take a Null for a cancelled search.
    GravaEscolha(campo, F_PesquisaGlobal5->Open("SELECT /*PRG #1754*/ C.ID_CIDADE \"Código\","
                                                " C.DESCRICAO \"Cidade\", C.UF \"UF\""
                                                " FROM VELTA_FIN.CIDADE C"
                                                " WHERE C.ID_CIDADE IS NOT NULL"
                                                " ORDER BY C.DESCRICAO",
                                                1, 2, 1, pgStyle::pgWordSearch, "", db::Params()));
}

void TF_Nota_Entrada_Detalhe_Novo::btnCidadeOrigemClick(Component*) {
    PesquisaCidade(DBEdit19);
}

void TF_Nota_Entrada_Detalhe_Novo::btnCidadeDestinoClick(Component*) {
    PesquisaCidade(DBEdit22);
}
