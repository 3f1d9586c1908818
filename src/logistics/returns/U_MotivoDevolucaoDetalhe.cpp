/*
 * Edits one return reason directly on the list's dataset, through controls bound to the list's
 * data source. Saving and deleting both ask whether the connection is already in a transaction: if
 * not, the inherited routines do the work; if so, the change is applied under a savepoint and the
 * outer transaction is left open. In that case pending updates are confirmed on the dataset only
 * after the savepoint is kept. Closing the form reloads the list, so a reason whose ATIVO changed
 * moves to the other filter.
 */
#include "logistics/returns/U_MotivoDevolucaoDetalhe.h"

#include "logistics/returns/U_MotivoDevolucao.h"
#include "platform/db/Database.h"
#include "platform/db/dataset/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta::ui;

TF_MotivoDevolucaoDetalhe* F_MotivoDevolucaoDetalhe = nullptr;

namespace {

// Binds a check box to a flag column of the list. The values "1" and "0" are what the list's
// filter and its Sim/Não texts expect.
void Marca(DBCheckBox& c, WinControl& pai, const char* legenda, const char* campo, int topo,
           velta::db::DataSource* fonte) {
    c.SetParent(&pai);
    c.SetCaption(legenda);
    c.SetBounds(8, topo, 300, 17);
    c.SetDataSource(fonte);
    c.SetDataField(campo);
    c.SetValueChecked("1");
    c.SetValueUnchecked("0");
}

}  // namespace

TF_MotivoDevolucaoDetalhe::TF_MotivoDevolucaoDetalhe(Component* AOwner, std::string name)
    : TF_DetailGrid5(AOwner, std::move(name)) {
    SetCaption("Motivo Devolução Detalhe");
    SetBounds(0, 0, 440, 260);
    // The owner is normally the list; with another owner the global list is used. If neither
    // exists, the controls get a null data source.
    auto* lista = dynamic_cast<TF_MotivoDevolucao*>(AOwner);
    if (lista == nullptr)
        lista = F_MotivoDevolucao;
    velta::db::DataSource* fonte = lista != nullptr ? &lista->DS_MainTable : nullptr;

    Label1.SetParent(this);
    Label1.SetCaption("Código");
    Label1.SetBounds(8, 48, 40, 13);
    DBEdit1.SetParent(this);
    DBEdit1.SetBounds(8, 64, 80, 21);
    DBEdit1.SetDataSource(fonte);
    DBEdit1.SetDataField("CODIGO_MOTIVO_DEVOLUCAO_VENDA");
    // The key is assigned by the list's AfterInsert from a sequence, so it is shown but not typed.
    DBEdit1.SetReadOnly(true);
    DBEdit1.SetTabStop(false);
    Label2.SetParent(this);
    Label2.SetCaption("Descrição");
    Label2.SetBounds(96, 48, 60, 13);
    DBEdit2.SetParent(this);
    DBEdit2.SetBounds(96, 64, 320, 21);
    DBEdit2.SetDataSource(fonte);
    DBEdit2.SetDataField("DESCRICAO");
    DBEdit2.SetMaxLength(100);
    DBEdit2.SetTabOrder(0);
    FirstTabField = &DBEdit2;
    Marca(DBCheckBox1, *this, "Quebra de Peso", "QUEBRA_PESO", 96, fonte);
    Marca(DBCheckBox2, *this, "Confirmar Motivo na Recepção Física", "CONFIRMAR_MOTIVO", 118,
          fonte);
    Label3.SetParent(this);
    Label3.SetCaption("Setor Ocorrência");
    Label3.SetBounds(8, 142, 120, 13);
    DBLookupComboBox1.SetParent(this);
    DBLookupComboBox1.SetBounds(8, 158, 320, 21);
    DBLookupComboBox1.SetDataSource(fonte);
    DBLookupComboBox1.SetDataField("ID_SETOR_OCORRENCIA_DEVOLUCAO");
    // The combo box shows the sector's DESCRICAO from Q_Setor and stores its id in the reason.
    DBLookupComboBox1.SetListSource(&DS_Setor);
    DBLookupComboBox1.SetKeyField("ID_SETOR_OCORRENCIA_DEVOLUCAO");
    DBLookupComboBox1.SetListField("DESCRICAO");
    Marca(DBCheckBox3, *this, "Ativo", "ATIVO", 190, fonte);
    Q_Setor.SQL().Add(
        "SELECT /*PRG#5134*/ ID_SETOR_OCORRENCIA_DEVOLUCAO, DESCRICAO"
        "  FROM VELTA_VEN.SETOR_OCORRENCIA_DEVOLUCAO ORDER BY DESCRICAO");
}

TF_MotivoDevolucaoDetalhe::~TF_MotivoDevolucaoDetalhe() {
    if (F_MotivoDevolucaoDetalhe == this)
        F_MotivoDevolucaoDetalhe = nullptr;
}

void TF_MotivoDevolucaoDetalhe::FormShow(Component* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    // A weight-loss reason is never turned back.
    bool travaQuebra = false;
    // The lock depends on the value at the time the form is shown: an existing reason with 1 is
    // locked, one with 0 or null can still be marked. A reason being inserted is never locked, so
    // its mark can be changed until it is saved.
    if (MainTable != nullptr && MainTable->State() != velta::db::DatasetState::Insert) {
        const velta::db::Field& q = MainTable->FieldByName("QUEBRA_PESO");
        travaQuebra = !q.IsNull() && q.AsFloat() == 1;
    }
    DBCheckBox1.SetReadOnly(travaQuebra);
    // Reopened on each show so that sectors changed in the meantime appear.
    Q_Setor.Close();
    Q_Setor.Open();
}

void TF_MotivoDevolucaoDetalhe::FormClose(Component* Sender, CloseAction& Action) {
    TF_DetailGrid5::FormClose(Sender, Action);
    // caNone means the form stays open, so the sector list must stay open and the list must not be
    // reloaded under the edit.
    if (Action == CloseAction::caNone)
        return;
    Q_Setor.Close();
    if (F_MotivoDevolucao != nullptr)
        F_MotivoDevolucao->AbreLista();
}

// Without an open transaction the inherited save is used. Inside one, a failure undoes only this
// reason's change and leaves the outer transaction to its owner.
void TF_MotivoDevolucaoDetalhe::Grava() {
    velta::db::Database& banco = MainTable->GetDatabase();
    if (!banco.InTransaction()) {
        TF_DetailGrid5::Grava();
        return;
    }
    try {
        velta::db::Database::Savepoint ponto(banco);
        MainTable->Post();
        MainTable->ApplyUpdates();
        ponto.Keep();
    } catch (...) {
        // If Post succeeded and ApplyUpdates failed, the dataset is back in Browse; Edit reopens
        // the row so the user can correct it. If Post itself failed, the row is still being edited
        // and is left alone.
        if (MainTable->State() == velta::db::DatasetState::Browse)
            MainTable->Edit();
        throw;
    }
    MainTable->CommitUpdates();
}

void TF_MotivoDevolucaoDetalhe::ExcluiMotivo(velta::db::Query& MTable) {
    velta::db::Database& banco = MTable.GetDatabase();
    if (!banco.InTransaction()) {
        ExcluiRegistro(MTable, true, 0);
        return;
    }
    // This path bypasses ExcluiRegistro, so the question is asked here; any answer but yes leaves
    // the row untouched.
    if (PerguntaExcluir() != IDYES)
        return;
    MainTable = &MTable;
    try {
        velta::db::Database::Savepoint ponto(banco);
        MTable.Delete();
        MTable.ApplyUpdates();
        ponto.Keep();
    } catch (...) {
        // Drops the pending delete so that the reason returns to the dataset, in line with the
        // database after the savepoint is undone; the error still reaches the caller.
        MTable.CancelUpdates();
        throw;
    }
    MTable.CommitUpdates();
}

VELTA_REGISTER_FORM(TF_MotivoDevolucaoDetalhe)
