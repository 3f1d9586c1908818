// The bank list: its query with the update object, the defaults of a new
// bank, the first remittance number, and the detail's record operations.

#include "payables/banks/U_Banco.h"

#include <initializer_list>
#include <string>

#include "payables/CodigoBarraBanco.h"
#include "payables/banks/U_Banco_Detalhe.h"
#include "platform/db/dataset/Field.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

// Builds the bank list and owns Q_Banco, the dataset that the detail form edits as well. The
// constructor derives the INSERT and UPDATE texts from one column list, ties them to the query
// through UpdateSQL1 and shows the rows in a read-only grid. FormCreate then creates the detail
// form, which finds its data through F_Banco, so that pointer has to be set by then. The button
// handlers hand Q_Banco to F_Banco_Detalhe, while the insert and post hooks here fill in defaults
// and the first remittance number.
TF_Banco* F_Banco = nullptr;

namespace {

// The bank columns the register writes back (the key first).
constexpr std::initializer_list<const char*> kColunasBanco = {"CODIGO_BANCO",
                                                              "NOME",
                                                              "HOME_PAGE",
                                                              "BANCO_CORRESPONDENTE",
                                                              "REMESSA_PAGAMENTO_ELETRONICO",
                                                              "RETORNO_PAGAMENTO_ELETRONICO",
                                                              "LEIAUTE_PAGFOR",
                                                              "CODIGO_ISPB",
                                                              "VERSAO_LEIAUTE_ARQUIVO_PAGFOR",
                                                              "DENSIDADE_GRAVACAO_PAGFOR",
                                                              "NUMERO_INICIAL_REMESSA_PAGFOR",
                                                              "QUANTIDADE_LINHAS",
                                                              "LARGURA",
                                                              "DIGITO_IMPRESSORA_CHEQUE",
                                                              "QUANTIDADE_CHEQUES",
                                                              "LINHA_VALOR",
                                                              "COLUNA_VALOR",
                                                              "LINHA_EXTENSO1",
                                                              "COLUNA_EXTENSO1",
                                                              "LINHA_EXTENSO2",
                                                              "COLUNA_EXTENSO2",
                                                              "LINHA_NOMINAL",
                                                              "COLUNA_NOMINAL",
                                                              "LINHA_DATA",
                                                              "COLUNA_DATA",
                                                              "LINHA_ANO",
                                                              "COLUNA_ANO",
                                                              "LINHA_VENCIMENTO",
                                                              "COLUNA_VENCIMENTO",
                                                              "DESCRICAO_VENCIMENTO",
                                                              "ANO_QUANTIDADE_CASAS",
                                                              "COLUNA_VALOR_CHEQUE2",
                                                              "COLUNA_EXTENSO1_CHEQUE2",
                                                              "COLUNA_EXTENSO2_CHEQUE2",
                                                              "COLUNA_NOMINAL_CHEQUE2",
                                                              "COLUNA_DATA_CHEQUE2",
                                                              "COLUNA_ANO_CHEQUE2",
                                                              "COLUNA_VALOR_CHEQUE3",
                                                              "COLUNA_EXTENSO1_CHEQUE3",
                                                              "COLUNA_EXTENSO2_CHEQUE3",
                                                              "COLUNA_NOMINAL_CHEQUE3",
                                                              "COLUNA_DATA_CHEQUE3",
                                                              "COLUNA_ANO_CHEQUE3",
                                                              "IMPRESSAO_OITAVOS",
                                                              "TIPO_NUMERACAO_BOLETO",
                                                              "NUMERO_DOCUMENTO_BOLETO"};

}  // namespace

TF_Banco::TF_Banco(Component* AOwner) : TF_EntryGrid2(AOwner, "F_Banco") {
    // Published at once, because the detail form's constructor reads F_Banco to bind its edits to
    // DS_Banco.
    F_Banco = this;
    SetCaption("Banco");
    SetBounds(0, 0, 640, 420);
    // The LEFT JOIN keeps banks that have no current account. NUMERO_CONTA and NOME_CONTA_CORRENTE
    // come from the joined table and are not in kColunasBanco, so they are never written back.
    Q_Banco.SQL().SetText(
        "SELECT /*PRG# 3466*/ B.*, C.NUMERO_CONTA, C.NOME NOME_CONTA_CORRENTE FROM"
        " VELTA_FIN.BANCO B LEFT JOIN VELTA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE ="
        " B.SEQUENCIAL_CONTA_CORRENTE ORDER BY B.CODIGO_BANCO");
    std::string sets, colunas, valores;
    // One pass builds three lists in the same order, so columns and values stay paired. After
    // CODIGO_BANCO and NOME, sets is "CODIGO_BANCO = :CODIGO_BANCO, NOME = :NOME", colunas is
    // "CODIGO_BANCO, NOME" and valores is ":CODIGO_BANCO, :NOME". A column added to kColunasBanco
    // reaches both statements, but each name must also be a field of Q_Banco.
    for (const char* c : kColunasBanco) {
        sets += (sets.empty() ? "" : ", ") + std::string(c) + " = :" + c;
        colunas += (colunas.empty() ? "" : ", ") + std::string(c);
        // The colon belongs to the separator here: the first name gets ":" and each later one ",
        // :".
        valores += (valores.empty() ? ":" : ", :") + std::string(c);
    }
    // The key is itself among the SET columns, so the row is found by its code before the edit,
    // through the OLD_ parameter.
    UpdateSQL1.ModifySQL().SetText("UPDATE /*PRG# 3466*/ VELTA_FIN.BANCO SET " + sets +
                                   " WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO");
    UpdateSQL1.InsertSQL().SetText("INSERT /*PRG# 3466*/ INTO VELTA_FIN.BANCO (" + colunas +
                                   ") VALUES (" + valores + ")");
    UpdateSQL1.DeleteSQL().SetText(
        "DELETE /*PRG# 3466*/ FROM VELTA_FIN.BANCO WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO");
    Q_Banco.SetUpdateObject(&UpdateSQL1);
    // With cached updates a post stays in the dataset until the updates are applied, and
    // UpdateSQL1 then supplies the statements.
    Q_Banco.SetCachedUpdates(true);
    DS_Banco.SetDataSet(&Q_Banco);
    // Both hooks hang on the dataset and not on a button, so they also run when the detail form
    // inserts or posts through Q_Banco.
    Q_Banco.AfterInsert = [this](db::Dataset& d) { Q_BancoAfterInsert(d); };
    Q_Banco.BeforePost = [this](db::Dataset& d) { Q_BancoBeforePost(d); };

    DBGrid1.SetParent(this);
    DBGrid1.SetAlign(Align::alClient);
    DBGrid1.SetDataSource(&DS_Banco);
    DBGrid1.SetReadOnly(true);
    DBGrid1.AddColumn("CODIGO_BANCO", "Código", 70);
    DBGrid1.AddColumn("NOME", "Nome", 300);
    DBGrid1.AddColumn("HOME_PAGE", "Home Page", 200);
    // A lambda rather than Bind, so that the handler receives B_Altera as its sender, as if the
    // button had been pressed, and not the grid.
    DBGrid1.OnDblClick = [this](Component*) { B_AlteraClick(&B_Altera); };
    Grid = &DBGrid1;
    B_Novo.OnClick = Bind(this, &TF_Banco::B_NovoClick);
    B_Altera.OnClick = Bind(this, &TF_Banco::B_AlteraClick);
    B_Exclui.OnClick = Bind(this, &TF_Banco::B_ExcluiClick);
}

TF_Banco::~TF_Banco() {
    // Cleared only while it still points here; if a newer instance has replaced the pointer,
    // destroying this one must leave it alone.
    if (F_Banco == this)
        F_Banco = nullptr;
}

void TF_Banco::FormCreate(Component* Sender) {
    TF_EntryGrid2::FormCreate(Sender);
    MainTable = &Q_Banco;
    // The result can be dropped: the detail's constructor stores itself in F_Banco_Detalhe, and
    // this list is its owner. Moving the call ahead of this form's constructor work would leave
    // the detail's edits without a data source.
    velta::ui::Create<TF_Banco_Detalhe>(this);
}

void TF_Banco::FormDestroy(Component* Sender) {
    TF_EntryGrid2::FormDestroy(Sender);
}

// Unlike change and delete, a new record needs no current row, so only the detail form's existence
// is checked.
void TF_Banco::B_NovoClick(Component*) {
    if (F_Banco_Detalhe != nullptr)
        F_Banco_Detalhe->NovoRegistro(Q_Banco);
}

void TF_Banco::B_AlteraClick(Component* Sender) {
    TF_EntryGrid2::B_AlteraClick(Sender);
    // An empty or closed list has no row to open, so the click ends after the base handler.
    if (F_Banco_Detalhe != nullptr && Q_Banco.Active() && !Q_Banco.IsEmpty())
        F_Banco_Detalhe->AlteraRegistro(Q_Banco);
}

void TF_Banco::B_ExcluiClick(Component* Sender) {
    TF_EntryGrid2::B_ExcluiClick(Sender);
    // Same guard as for a change: with no current row there is nothing to pass on for deletion.
    if (F_Banco_Detalhe != nullptr && Q_Banco.Active() && !Q_Banco.IsEmpty())
        F_Banco_Detalhe->ExcluiRegistro(Q_Banco);
}

void TF_Banco::Q_BancoAfterInsert(db::Dataset& d) {
    payables::PadroesNovoBanco(d);
}

void TF_Banco::Q_BancoBeforePost(db::Dataset& d) {
    // Runs on each post, for new and changed banks alike. A null number is passed on as 0, and the
    // result of NumeroInicialRemessa goes back into the field before the row is stored, so that
    // function decides what an unfilled number becomes.
    db::Field& f = d.FieldByName("NUMERO_INICIAL_REMESSA_PAGFOR");
    f.SetAsFloat(payables::NumeroInicialRemessa(f.IsNull() ? 0 : f.AsFloat()));
}

VELTA_REGISTER_FORM(TF_Banco)
