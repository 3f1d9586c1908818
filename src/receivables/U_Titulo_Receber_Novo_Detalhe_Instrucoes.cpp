// The tab "Instruções" of the receivable-title detail: its buttons, the
// checks of an instruction row before it is saved or deleted, the locks an
// instruction puts on the title's discount and local company, the reload
// of the title after an instruction, and the consultation of collection
// parameters that leaves only "Sair".

#include <cmath>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/global/SqlText.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "receivables/AbasConsultaTitulo.h"
#include "receivables/HistoricoRecebimento.h"
#include "receivables/InstrucoesTitulo.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"
#include "receivables/U_Titulo_Receber_Novo_Observacao_Instrucao.h"

using namespace velta;
using namespace velta::ui;

namespace {

const char* const kInformacao = ".:: Informação ::.";
const char* const kDevolucaoFinanceira =
    "Esta instrução foi gerada através da uma devolução financeira, utilize este programa "
    "(Devolução Financeira) para efetuar a manutenção da instrução.";

// Shows the message and ends the running operation. Being noreturn, it lets a caller use a value
// after the check that called it.
[[noreturn]] void Informa(const std::string& texto, const char* legenda = kInformacao) {
    MessageBox(texto, legenda, MB_OK | MB_ICONINFORMATION);
    rtl::Abort();
}

// Builds the parameters of a query from name and value pairs. A name that appears several times in
// the SQL, such as :CODIGO, is listed once.
db::Params Parametros(std::initializer_list<std::pair<const char*, rtl::Variant>> valores) {
    db::Params p;
    for (const auto& [nome, valor] : valores)
        p.CreateParam(nome).SetValue(valor);
    return p;
}

}  // namespace

// Connects the tab's buttons and the dataset's events to this form. The row checks hang on the
// dataset events, so they apply to a post or delete whichever control starts it.
void TF_Titulo_Receber_Novo_Detalhe::ConfiguraInstrucoes() {
    TInstrucoesTitulo& t = *Instrucoes;
    t.B_Adiciona.OnClick = Bind(this, &TF_Titulo_Receber_Novo_Detalhe::B_AdicionaInstrucaoClick);
    t.B_Modifica.OnClick = Bind(this, &TF_Titulo_Receber_Novo_Detalhe::B_ModificaInstrucaoClick);
    t.B_Exclui.OnClick = Bind(this, &TF_Titulo_Receber_Novo_Detalhe::B_ExcluiInstrucaoClick);
    t.DBGrid_Instrucao.OnDblClick =
        Bind(this, &TF_Titulo_Receber_Novo_Detalhe::DBGrid_InstrucaoDblClick);
    t.Q_Instrucao.AfterInsert = [this](db::Dataset& d) { InstrucaoAfterInsert(d); };
    t.Q_Instrucao.BeforePost = [this](db::Dataset& d) { InstrucaoBeforePost(d); };
    t.Q_Instrucao.BeforeDelete = [this](db::Dataset& d) { InstrucaoBeforeDelete(d); };
    t.Q_Instrucao.AfterPost = [this](db::Dataset&) { MostraCifraNacional(); };
    // Consulta() is asked again at each event, so the buttons follow the current mode and not the
    // one at the time of this call.
    const auto habilita = [this](db::Dataset&) { Instrucoes->HabilitaBotoes(Consulta()); };
    t.Q_Instrucao.AfterScroll = habilita;
    // The handler already installed is copied before AfterOpen is replaced and runs first. Reading
    // AfterOpen inside the new handler would make it call itself.
    const auto aoAbrir = t.Q_Instrucao.AfterOpen;
    t.Q_Instrucao.AfterOpen = [aoAbrir, habilita](db::Dataset& d) {
        if (aoAbrir)
            aoAbrir(d);
        habilita(d);
    };
}

// Without the list form there is no consultation mode, and the screen behaves as in normal use.
bool TF_Titulo_Receber_Novo_Detalhe::Consulta() const {
    return F_Titulo_Receber_Novo != nullptr && F_Titulo_Receber_Novo->consulta;
}

bool TF_Titulo_Receber_Novo_Detalhe::ConsultaParametros() const {
    return F_Titulo_Receber_Novo != nullptr && F_Titulo_Receber_Novo->ConsultaParametrosCobranca;
}

// Gives a new row its key, its title and its user before anything is typed. The title's key is
// read from MainTable, so the title must be the current record.
void TF_Titulo_Receber_Novo_Detalhe::InstrucaoAfterInsert(db::Dataset& d) {
    d.FieldByName("SEQUENCIAL_INSTRUCAO_RECEBER")
        .SetAsFloat(ProximoValorSequencia("velta_fin.sq_instrucao_titulo"));
    d.FieldByName("SEQUENCIAL_TITULO_RECEBER").SetValue(MainTable->FieldByName("CHAVE").Value());
    d.FieldByName("USUARIO").SetAsFloat(static_cast<double>(CodigoUsuarioBanco()));
    d.FieldByName("USERNAME").SetAsString(UsuarioBanco());
    // One reading of the server clock serves both fields, so they start equal. DATA may be changed
    // in the dialog afterwards, while DATA_CRIACAO remains the time that InstrucaoBeforeDelete
    // compares.
    const double agora = DataHoraServidor();
    d.FieldByName("DATA").SetAsDateTime(agora);
    d.FieldByName("DATA_CRIACAO").SetAsDateTime(agora);
}

// Each exception or Abort raised here cancels the post. Step 6 takes the state of DBEdit2 as the
// sign that a complement is due: ConfiguraComplemento enables it only for types that have one, and
// FormShow disables it for existing rows, which are therefore not asked for it.
void TF_Titulo_Receber_Novo_Detalhe::InstrucaoBeforePost(db::Dataset& d) {
    TF_Titulo_Receber_Novo_Detalhe_Instrucao* dialogo = F_Titulo_Receber_Novo_Detalhe_Instrucao;
    // 1.
    const db::Field& codigo = d.FieldByName("CODIGO_INSTRUCAO_COBRANCA");
    if (codigo.IsNull()) {
        // The focus is moved before the exception, so the user is back on the code field when the
        // message closes. The row may also be posted without the dialog, hence the null test.
        if (dialogo != nullptr && dialogo->DBEdit1.CanFocus())
            dialogo->DBEdit1.SetFocus();
        throw rtl::Exception(
            "É necessário informar uma instrução de cobrança! Por Favor verifique! .");
    }
    // 2. An unknown code is refused with an empty description.
    const auto entrada = framework::FirstRow(
        "SELECT /*PRG #4050*/"
        "       VELTA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(:CODIGO) PERMISSAO,"
        "       (SELECT MAX(C.DESCRICAO) FROM VELTA_FIN.INSTRUCAO_COBRANCA C"
        "         WHERE C.CODIGO_INSTRUCAO_COBRANCA = :CODIGO) DESCRICAO,"
        "       (SELECT MAX(C.CAMPO_MODIFICACAO) FROM VELTA_FIN.INSTRUCAO_COBRANCA C"
        "         WHERE C.CODIGO_INSTRUCAO_COBRANCA = :CODIGO) CAMPO_MODIFICACAO"
        "  FROM DUAL",
        Parametros({{"CODIGO", codigo.Value()}}));
    // Informa does not return, so entrada holds a row in the steps after this one.
    if (!entrada || entrada->Field("PERMISSAO").AsFloat() == 0)
        Informa("Operação não permitida! Usuário: \"" + UsuarioBanco() +
                "\", não tem permissão na instrução de cobrança: \"" +
                (entrada ? rtl::VarToStr(entrada->Field("DESCRICAO")) : std::string()) +
                "\".  Por favor, verifique");
    // 3.
    if (rtl::VarToStr(entrada->Field("CAMPO_MODIFICACAO")) == "I")
        Informa(
            "ATENÇÃO: Instrução que altera a espécie de cobrança do titulo deverá ser "
            "cadastrada a partir do programa específico para inclusão de instruções -> "
            "\"Cadastro de Instruções\"",
            ".:: Atenção ::.");
    // 4.
    d.FieldByName("OBSERVACAO_MOSTRAR").SetValue(d.FieldByName("OBSERVACAO").Value());
    // 5.
    if (!d.FieldByName("ID_BOLETIM_OCORRENCIA_DEV").IsNull())
        throw rtl::Exception(kDevolucaoFinanceira);
    // 6.
    if (dialogo != nullptr && dialogo->DBEdit2.CanFocus() &&
        rtl::Trim(d.FieldByName("COMPLEMENTO").AsString()).empty())
        throw rtl::Exception(
            "É necessário preencher o complemento para esta instrução! Por Favor verifique! .");
}

// Refuses the deletion by exception. The first rule concerns only instructions configured to
// update the title; the second protects rows created by a financial return.
void TF_Titulo_Receber_Novo_Detalhe::InstrucaoBeforeDelete(db::Dataset& d) {
    // 1. Title-updating instructions go last-created first.
    const auto linha = framework::FirstRow(
        "SELECT /*PRG #4050*/ C.ATUALIZA_TITULO,"
        "       (SELECT MAX(I.DATA_CRIACAO) FROM VELTA_FIN.INSTRUCAO_TITULO I"
        "          JOIN VELTA_FIN.INSTRUCAO_COBRANCA X"
        "            ON X.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA"
        "         WHERE I.SEQUENCIAL_TITULO_RECEBER = :TITULO AND X.ATUALIZA_TITULO = 1) ULTIMA"
        "  FROM VELTA_FIN.INSTRUCAO_COBRANCA C WHERE C.CODIGO_INSTRUCAO_COBRANCA = :CODIGO",
        Parametros({{"TITULO", d.FieldByName("SEQUENCIAL_TITULO_RECEBER").Value()},
                    {"CODIGO", d.FieldByName("CODIGO_INSTRUCAO_COBRANCA").Value()}}));
    // With two title-updating instructions created at 10:00 and 11:00, ULTIMA is 11:00: deleting
    // the 10:00 row is refused until the 11:00 one is gone. An instruction that does not update
    // the title passes whatever its time.
    if (linha && rtl::VarToStr(linha->Field("ATUALIZA_TITULO")) == "1" &&
        !linha->Field("ULTIMA").IsNullOrEmpty() &&
        linha->Field("ULTIMA").AsDateTime() != d.FieldByName("DATA_CRIACAO").AsDateTime())
        throw rtl::Exception(
            "Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do "
            "titulo devem ser excluídas de acordo com a ordem de criação das mesmas, a última "
            "criada deverá ser a primeira a ser excluída.");
    // 2.
    if (!d.FieldByName("ID_BOLETIM_OCORRENCIA_DEV").IsNull())
        throw rtl::Exception(kDevolucaoFinanceira);
}

// Saves pending changes of the title, opens the dialog on a new row, then sets the field locks
// again and returns the title to editing.
void TF_Titulo_Receber_Novo_Detalhe::B_AdicionaInstrucaoClick(Component*) {
    if (MainTable == nullptr || F_Titulo_Receber_Novo_Detalhe_Instrucao == nullptr)
        return;
    // The instruction refers to the title as stored.
    if (Editando()) {
        // The save is skipped when nothing changed or in ModoDevolucao. The qualified name runs
        // the base class's save and bypasses an override in this class.
        if (!ModoDevolucao() && RegistroAlterado(MainTable))
            TF_DetailGrid2::Grava();
        if (MainTable->State() == db::DatasetState::Browse)
            MainTable->Edit();
    }
    // The dialog is one object shared through a global pointer, so the hook is set before each use
    // to reload the title of this form.
    F_Titulo_Receber_Novo_Detalhe_Instrucao->OnCommit = [this](bool excluindo) {
        RecarregaTituloReceber(excluindo);
    };
    // A destructor does this work so that it also happens when NovoRegistro leaves by exception.
    // It must be declared before that call, and on a normal exit it runs after the last statement
    // of the method.
    struct Depois {
        TF_Titulo_Receber_Novo_Detalhe& d;
        ~Depois() {
            // Also when the dialog was cancelled.
            const db::Field* atualizado = d.MainTable->FindField("VALOR_ATUALIZADO");
            // A null amount is unknown and not zero: 0 sets the flag, while null or 15.30 leaves
            // it as it was. The flag is not reset here.
            if (atualizado != nullptr && !atualizado->IsNull() && atualizado->AsFloat() == 0)
                d.gerou_abatimento_integral = 1;
        }
    } depois{*this};
    F_Titulo_Receber_Novo_Detalhe_Instrucao->NovoRegistro(Instrucoes->Q_Instrucao);
    // The new instruction may be one that locks the discount or the local company, so the stored
    // instructions are asked again.
    AplicaTravasInstrucao();
    if (MainTable->State() == db::DatasetState::Browse)
        MainTable->Edit();
}

// Works like the insertion, but saves whenever the title is being edited. The locks are not set
// again because the dialog does not let the code of an existing row change.
void TF_Titulo_Receber_Novo_Detalhe::B_ModificaInstrucaoClick(Component*) {
    if (MainTable == nullptr || F_Titulo_Receber_Novo_Detalhe_Instrucao == nullptr)
        return;
    if (Editando()) {
        TF_DetailGrid2::Grava();
        if (MainTable->State() == db::DatasetState::Browse)
            MainTable->Edit();
    }
    F_Titulo_Receber_Novo_Detalhe_Instrucao->OnCommit = [this](bool excluindo) {
        RecarregaTituloReceber(excluindo);
    };
    F_Titulo_Receber_Novo_Detalhe_Instrucao->AlteraRegistro(Instrucoes->Q_Instrucao);
    if (MainTable->State() == db::DatasetState::Browse)
        MainTable->Edit();
}

// Needs two separate rights: the employee's right to delete instructions and the permission for
// this particular instruction.
void TF_Titulo_Receber_Novo_Detalhe::B_ExcluiInstrucaoClick(Component*) {
    db::Query& q = Instrucoes->Q_Instrucao;
    if (MainTable == nullptr || F_Titulo_Receber_Novo_Detalhe_Instrucao == nullptr || !q.Active() ||
        q.IsEmpty())
        return;
    // MAX over no rows gives null, so a user without an employee record yields a null EXCLUI,
    // which the test below treats as no permission.
    const auto permissao = framework::FirstRow(
        "SELECT /*PRG #4050*/ (SELECT MAX(NVL(F.PERMITE_EXCLUIR_INSTRUCOES, 0))"
        "          FROM VELTA_RH.FUNCIONARIO F WHERE F.USERNAME = TRIM(USER)) EXCLUI,"
        "       VELTA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(:CODIGO) PERMISSAO"
        "  FROM DUAL",
        Parametros({{"CODIGO", q.FieldByName("CODIGO_INSTRUCAO_COBRANCA").Value()}}));
    const rtl::Variant exclui = permissao ? permissao->Field("EXCLUI") : rtl::Variant::Null();
    if (exclui.IsNullOrEmpty() || exclui.AsFloat() == 0) {
        MessageBox("Usuário não possui permissão para excluir a Instrução !", kInformacao,
                   MB_OK | MB_ICONINFORMATION);
        return;
    }
    // permissao holds a row here: without one exclui would be null and the method would already
    // have returned.
    if (permissao->Field("PERMISSAO").AsFloat() == 0) {
        MessageBox("Operação não permitida! Usuário: \"" + UsuarioBanco() +
                       "\", não tem permissão na instrução de cobrança.  Por favor, verifique!",
                   kInformacao, MB_OK | MB_ICONINFORMATION);
        return;
    }
    F_Titulo_Receber_Novo_Detalhe_Instrucao->OnCommit = [this](bool excluindo) {
        RecarregaTituloReceber(excluindo);
    };
    F_Titulo_Receber_Novo_Detalhe_Instrucao->ExcluiRegistro(q);
    // Deleting the last instruction of letter "L" or "T" gives the matching fields back to the
    // user.
    AplicaTravasInstrucao();
    if (MainTable->State() == db::DatasetState::Browse)
        MainTable->Edit();
}

void TF_Titulo_Receber_Novo_Detalhe::DBGrid_InstrucaoDblClick(Component*) {
    db::Query& q = Instrucoes->Q_Instrucao;
    if (!q.Active() || q.IsEmpty() || rtl::Trim(q.FieldByName("OBSERVACAO").AsString()).empty())
        return;
    auto* viewer = App().CreateForm<TF_Titulo_Receber_Novo_Observacao_Instrucao>();
    F_Titulo_Receber_Novo_Observacao_Instrucao = viewer;
    // Frees the viewer on each way out, including an exception raised while it is shown.
    struct Libera {
        TF_Titulo_Receber_Novo_Observacao_Instrucao* f;
        ~Libera() { Free(f); }
    } libera{viewer};
    viewer->DBMemo1.SetReadOnly(true);
    viewer->ShowModal();
}

// Asks the database and not the rows in the grid, so an instruction still being typed does not
// count. The letter is put in upper case before the comparison, and a closed title table answers
// false.
bool TF_Titulo_Receber_Novo_Detalhe::ExisteInstrucaoCampo(const std::string& letra) {
    if (MainTable == nullptr || !MainTable->Active())
        return false;
    return framework::FirstRow(
               "SELECT /*PRG #4050*/ 1 FROM VELTA_FIN.INSTRUCAO_TITULO I"
               "  JOIN VELTA_FIN.INSTRUCAO_COBRANCA C"
               "    ON C.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA"
               " WHERE I.SEQUENCIAL_TITULO_RECEBER = :CHAVE AND C.CAMPO_MODIFICACAO = :LETRA",
               Parametros({{"CHAVE", MainTable->FieldByName("CHAVE").Value()},
                           {"LETRA", rtl::Variant(rtl::UpperCase(letra))}}))
        .has_value();
}

void TF_Titulo_Receber_Novo_Detalhe::HabilitaDesconto(bool habilita) {
    for (DBEdit* e : {&DBEdit7.edit, &DBEdit_DataDesconto.edit}) {
        e->SetEnabled(habilita);
        e->SetColor(habilita ? clWindow : clMenu);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::HabilitaLocal(bool habilita) {
    DBEdit11.edit.SetEnabled(habilita);
    DBEdit11.edit.SetColor(habilita ? clWindow : clMenu);
    B_PesquisaEmpresaLocal.SetEnabled(habilita);
}

// Sets both groups of fields either way, so it unlocks as well as locks. For a title with a single
// "T" instruction, the discount fields are disabled and the local company is enabled.
void TF_Titulo_Receber_Novo_Detalhe::AplicaTravasInstrucao() {
    HabilitaLocal(!ExisteInstrucaoCampo("L"));
    HabilitaDesconto(!ExisteInstrucaoCampo("T"));
}

// Disables the input controls and buttons among the form's components, while labels, panels and
// other kinds are skipped. B_Sair is caught too, so the caller must enable it again.
void TF_Titulo_Receber_Novo_Detalhe::DesabilitaTodosCampos() {
    for (Component* c : ComponentList()) {
        auto* texto = dynamic_cast<CustomEdit*>(c);
        const bool outro =
            dynamic_cast<DBCheckBox*>(c) != nullptr || dynamic_cast<SpeedButton*>(c) != nullptr ||
            dynamic_cast<Button*>(c) != nullptr || dynamic_cast<ComboBox*>(c) != nullptr ||
            dynamic_cast<DBComboBox*>(c) != nullptr ||
            dynamic_cast<DBLookupComboBox*>(c) != nullptr;
        if (texto == nullptr && !outro)
            continue;
        // The cast needs no check of its own, since each class tested above is a Control. Only the
        // text edits are also turned grey.
        static_cast<Control*>(c)->SetEnabled(false);
        if (texto != nullptr)
            texto->SetColor(clBtnFace);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::AplicaConsultaParametros() {
    if (!ConsultaParametros())
        return;
    DesabilitaTodosCampos();
    HabilitaLocal(false);
    // Has to come after DesabilitaTodosCampos, which disabled this button with the others;
    // otherwise the user would have no button left to leave the screen.
    B_Sair.SetEnabled(true);
}

void TF_Titulo_Receber_Novo_Detalhe::FormActivate(Component* Sender) {
    // The base class runs first so that nothing it enables on activation outlasts the consultation
    // locks.
    TF_DetailGrid2::FormActivate(Sender);
    AplicaConsultaParametros();
}

// Loads the data of the tab just opened and then settles the field states. Conversions and
// transferred commissions are fetched only when their own tab is shown.
void TF_Titulo_Receber_Novo_Detalhe::PageControl1Change(Component*) {
    Consultas->RecolheComissaoTransferida();
    if (MainTable != nullptr && MainTable->Active()) {
        const rtl::Variant chave = MainTable->FieldByName("CHAVE").Value();
        TabSheet* aba = PageControl1.ActivePage();
        if (aba == &Consultas->TabConversao)
            Consultas->CarregaConversoes(chave);
        else if (aba == &Consultas->TabSheet8)
            Consultas->MostraComissaoTransferida(chave);
        else if (aba == &Negociacao->TabSheet4)
            Negociacao->CheckBox_Retornado.SetChecked(
                MainTable->FieldByName("RETORNADO_CARTEIRA_COBRANC").AsString() == "1");
    }
    // The order matters: this call may enable the discount and local company fields, and
    // AplicaConsultaParametros must then disable them again when only consulting.
    AplicaTravasInstrucao();
    AplicaConsultaParametros();
    ZeraCotacaoQuitado();
}

// Shows a quote of 0 for a title that is fully paid. With an open amount of 0 and VALOR_LIQUIDO_N
// at 150 the quote becomes 0; with an open amount of 0 and nothing received, the title does not
// count as paid and keeps its quote.
void TF_Titulo_Receber_Novo_Detalhe::ZeraCotacaoQuitado() {
    if (MainTable == nullptr || !MainTable->Active() || !Historico->Q_Resumo.Active())
        return;
    db::Dataset& d = *MainTable;
    const db::Field& aberto = d.FieldByName("VALOR_ABERTO");
    // A null open amount is not taken as 0, so a title without that value is left alone.
    if (aberto.IsNull() || aberto.AsFloat() != 0)
        return;
    // A title paid off in any currency has no quote of today to show.
    bool liquidado = false;
    for (const char* c : {"VALOR_LIQUIDO_N", "VALOR_LIQUIDO_E2", "VALOR_LIQUIDO_E1"}) {
        const db::Field& v = Historico->Q_Resumo.FieldByName(c);
        liquidado = liquidado || (!v.IsNull() && v.AsFloat() > 0);
    }
    if (!liquidado)
        return;
    // Writing the quote needs an editable record, so this may move the title from Browse to Edit.
    if (d.State() == db::DatasetState::Browse)
        d.Edit();
    d.FieldByName("COTACAO_HOJE").SetAsFloat(0);
}

// Reads the title again after an instruction was committed, since the instruction may have changed
// it in the database. The work is the same after an insertion, a change or a deletion, so the
// parameter is unused. The updated amount fetched here is the one tested at the end of
// B_AdicionaInstrucaoClick.
void TF_Titulo_Receber_Novo_Detalhe::RecarregaTituloReceber(bool) {
    if (F_Titulo_Receber_Novo == nullptr || MainTable == nullptr || !MainTable->Active())
        return;
    db::Query& lista = *MainTable;
    // The left joins keep the title's row even when it has no bank, account or collection type;
    // those names then come back null and replace the old ones.
    const auto linha = framework::FirstRow(
        "SELECT /*PRG #4050*/ T.*, B.NOME NOME_BANCO, CC.NUMERO_CONTA, CC.NOME NOME_CONTA_CORRENTE,"
        "       BC.NOME NOME_BANCO_CORRESPONDENTE, CCC.NUMERO_CONTA NUMERO_CONTA_CORRES,"
        "       CCC.NOME NOME_CONTA_CORRES, EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,"
        "       VELTA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_RECEBER)"
        "         VALOR_ATUALIZADO"
        "  FROM VELTA_FIN.TITULO_RECEBER T"
        "  LEFT JOIN VELTA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO"
        "  LEFT JOIN VELTA_FIN.CONTA_CORRENTE CC"
        "    ON CC.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE"
        "  LEFT JOIN VELTA_FIN.BANCO BC ON BC.CODIGO_BANCO = T.BANCO_CORRESPONDENTE"
        "  LEFT JOIN VELTA_FIN.CONTA_CORRENTE CCC"
        "    ON CCC.SEQUENCIAL_CONTA_CORRENTE = T.SEQ_CONTA_CORRESPONDENTE"
        "  LEFT JOIN VELTA_FIN.ESPECIE_COBRANCA EC"
        "    ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = :CHAVE",
        Parametros({{"CHAVE", lista.FieldByName("CHAVE").Value()}}));
    // If the title is no longer found, the record keeps the values it had.
    if (linha) {
        // The record takes the stored values as if just read: no statement
        // runs.
        std::vector<std::pair<std::string, rtl::Variant>> valores;
        // Names and values are parallel lists, one entry per column, so the column aliases in the
        // query decide which field receives each value.
        for (std::size_t i = 0; i < linha->names.size(); ++i)
            valores.emplace_back(linha->names[i], linha->values[i]);
        AssumeValoresLidos(valores);
    }
    // Leaves the title ready for typing, as it was before the instruction dialog saved it.
    if (lista.State() == db::DatasetState::Browse)
        lista.Edit();
}
