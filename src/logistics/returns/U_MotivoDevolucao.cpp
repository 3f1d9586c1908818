/*
 * Lists the return reasons in a read-only grid, filtered by active or inactive, and hands
 * creating, changing and deleting to the detail form. Both forms work on the same MainTable, so
 * the detail form edits the very row the grid stands on. AbreLista is the reload path, used on
 * show, on a change of the filter and by the detail form when it closes. The detail form lives
 * from FormCreate to FormDestroy, and the button handlers rely on it existing. Two Sim/Não columns
 * are computed by the query and kept in step by the dataset events between reloads.
 */
#include "logistics/returns/U_MotivoDevolucao.h"

#include "framework/global/Lookups.h"
#include "logistics/returns/U_MotivoDevolucaoDetalhe.h"
#include "platform/db/dataset/Field.h"
#include "platform/ui/FormRegistry.h"

using namespace velta::ui;

TF_MotivoDevolucao* F_MotivoDevolucao = nullptr;

TF_MotivoDevolucao::TF_MotivoDevolucao(Component* AOwner, std::string name)
    : TF_EntryGrid5(AOwner, std::move(name)) {
    SetCaption("Motivo Devolução");
    SetBounds(0, 0, 640, 420);
    // The two CASE columns turn the numeric flags into text for the grid: null or 0 gives "Não",
    // any other number "Sim". MainTableBeforePost repeats this rule in code, so change both
    // together.
    MainTable.SQL().Add(
        "SELECT /*PRG#5134*/ M.CODIGO_MOTIVO_DEVOLUCAO_VENDA, M.DESCRICAO, M.QUEBRA_PESO,"
        "       M.CONFIRMAR_MOTIVO, M.ID_SETOR_OCORRENCIA_DEVOLUCAO, M.ATIVO,"
        "       M.GERA_ENTRADA_ESTOQUE, M.EFETUA_ABATIMENTO_TITULO, M.CODIGO_BAIXA_DEVOLUCAO,"
        "       M.DEDUZIR_COTA_VENDA, M.GERA_DEBITO_COMISSAO_AGENTE,"
        "       M.INSTRUCAO_COBRANCA_COM_ENVIO, M.INSTRUCAO_COBRANCA_SEM_ENVIO,"
        "       CASE WHEN NVL(M.QUEBRA_PESO, 0) = 0 THEN 'Não' ELSE 'Sim' END"
        "         DESCRICAO_QUEBRA_PESO,"
        "       CASE WHEN NVL(M.CONFIRMAR_MOTIVO, 0) = 0 THEN 'Não' ELSE 'Sim' END"
        "         DESCRICAO_CONFIRMAR");
    MainTable.SQL().Add("FROM VELTA_VEN.MOTIVO_DEVOLUCAO_VENDA M");
    MainTable.SQL().Add("WHERE M.ATIVO = :ATIVO");
    MainTable.SQL().Add("/* Clausula WHERE */");
    MainTable.SQL().Add("/* Clausula ORDER BY */");
    MainTable.SQL().Add("ORDER BY M.CODIGO_MOTIVO_DEVOLUCAO_VENDA");
    // Only the columns named here and in the insert are stored. The computed Sim/Não texts are
    // left out because they have no column in the table; a new editable field must be added to the
    // select, the update and the insert.
    UPD_MainTable.ModifySQL().Add(
        "UPDATE VELTA_VEN.MOTIVO_DEVOLUCAO_VENDA SET DESCRICAO = :DESCRICAO,"
        " QUEBRA_PESO = :QUEBRA_PESO, CONFIRMAR_MOTIVO = :CONFIRMAR_MOTIVO,"
        " ID_SETOR_OCORRENCIA_DEVOLUCAO = :ID_SETOR_OCORRENCIA_DEVOLUCAO, ATIVO = :ATIVO"
        " WHERE CODIGO_MOTIVO_DEVOLUCAO_VENDA = :OLD_CODIGO_MOTIVO_DEVOLUCAO_VENDA");
    UPD_MainTable.InsertSQL().Add(
        "INSERT INTO VELTA_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO,"
        " QUEBRA_PESO, CONFIRMAR_MOTIVO, ID_SETOR_OCORRENCIA_DEVOLUCAO, ATIVO)"
        " VALUES (:CODIGO_MOTIVO_DEVOLUCAO_VENDA, :DESCRICAO, :QUEBRA_PESO, :CONFIRMAR_MOTIVO,"
        " :ID_SETOR_OCORRENCIA_DEVOLUCAO, :ATIVO)");
    UPD_MainTable.DeleteSQL().Add(
        "DELETE FROM VELTA_VEN.MOTIVO_DEVOLUCAO_VENDA"
        " WHERE CODIGO_MOTIVO_DEVOLUCAO_VENDA = :OLD_CODIGO_MOTIVO_DEVOLUCAO_VENDA");
    // Matches the preselected "Ativo", so the parameter and the radio group agree from the start.
    MainTable.ParamByName("ATIVO").SetAsInteger(1);
    MainTable.AfterInsert = [this](velta::db::Dataset& d) { MainTableAfterInsert(d); };
    MainTable.BeforePost = [this](velta::db::Dataset& d) { MainTableBeforePost(d); };

    rgAtivo.SetParent(this);
    rgAtivo.SetBounds(8, 40, 240, 40);
    rgAtivo.SetCaption("");
    rgAtivo.Items().Add("Ativo");
    rgAtivo.Items().Add("Inativo");
    rgAtivo.SetColumns(2);
    // Set before OnClick is attached, so choosing the initial item cannot run AbreLista during
    // construction.
    rgAtivo.SetItemIndex(0);
    rgAtivo.OnClick = Bind(this, &TF_MotivoDevolucao::rgAtivoClick);

    DBGrid1.SetParent(this);
    DBGrid1.SetBounds(0, 84, 630, 300);
    DBGrid1.SetTabStop(true);
    DBGrid1.SetDataSource(&DS_MainTable);
    DBGrid1.SetReadOnly(true);
    DBGrid1.AddColumn("CODIGO_MOTIVO_DEVOLUCAO_VENDA", "Código", 60);
    DBGrid1.AddColumn("DESCRICAO", "Descrição", 300);
    DBGrid1.AddColumn("DESCRICAO_QUEBRA_PESO", "Quebra de Peso", 100);
    DBGrid1.AddColumn("DESCRICAO_CONFIRMAR", "Confirmar Motivo", 115);
    DBGrid1.OnTitleClick = [this](DBGridColumn& c) { CliqueTitulo(c); };
    DBGrid1.OnDblClick = [this](Component* Sender) { B_AlteraClick(Sender); };
    Grid = &DBGrid1;
    B_Localiza.SetVisible(false);
    B_Novo.OnClick = Bind(this, &TF_MotivoDevolucao::B_NovoClick);
}

// Clears the global only if it points to this instance, so destroying another one leaves a valid
// pointer in place. The detail form tests this pointer before reloading the list.
TF_MotivoDevolucao::~TF_MotivoDevolucao() {
    if (F_MotivoDevolucao == this)
        F_MotivoDevolucao = nullptr;
}

void TF_MotivoDevolucao::FormCreate(Component* Sender) {
    TF_EntryGrid5::FormCreate(Sender);
    // Created with this form as owner, because the detail's constructor takes the data source for
    // its controls from its owner.
    F_MotivoDevolucaoDetalhe = Create<TF_MotivoDevolucaoDetalhe>(this);
}

void TF_MotivoDevolucao::FormShow(Component* Sender) {
    TF_EntryGrid5::FormShow(Sender);
    AbreLista();
}

// The global is nulled after the release so that it does not keep pointing to a destroyed form.
void TF_MotivoDevolucao::FormDestroy(Component* Sender) {
    TF_EntryGrid5::FormDestroy(Sender);
    Free(F_MotivoDevolucaoDetalhe);
    F_MotivoDevolucaoDetalhe = nullptr;
}

void TF_MotivoDevolucao::AbreLista() {
    MainTable.Close();
    // Item 1 ("Inativo") gives 0; everything else gives 1, so with no item selected (-1) the
    // active reasons are listed. The query is closed first and reopened so that the new value
    // takes effect.
    MainTable.ParamByName("ATIVO").SetAsInteger(rgAtivo.ItemIndex() == 1 ? 0 : 1);
    MainTable.Open();
    Ativa_Desativa_Botoes();
    if (DBGrid1.CanFocus())
        DBGrid1.SetFocus();
}

void TF_MotivoDevolucao::rgAtivoClick(Component* Sender) {
    (void)Sender;
    AbreLista();
}

// Gives a new reason its key from the sequence and its starting flags: no weight loss,
// confirmation required, active. The text columns are filled by hand because the query's CASE has
// not run for a row that is not in the database yet.
void TF_MotivoDevolucao::MainTableAfterInsert(velta::db::Dataset& DataSet) {
    DataSet.FieldByName("CODIGO_MOTIVO_DEVOLUCAO_VENDA")
        .SetAsFloat(ProximoValorSequencia("Velta_Ven.Sq_Motivo_Devolucao_Venda"));
    DataSet.FieldByName("QUEBRA_PESO").SetAsInteger(0);
    DataSet.FieldByName("DESCRICAO_QUEBRA_PESO").SetAsString("Não");
    DataSet.FieldByName("CONFIRMAR_MOTIVO").SetAsInteger(1);
    DataSet.FieldByName("DESCRICAO_CONFIRMAR").SetAsString("Sim");
    DataSet.FieldByName("ATIVO").SetAsInteger(1);
}

// Recomputes both texts from the flags before each post, so the grid shows the edited state
// without waiting for a reload. For example, ticking QUEBRA_PESO stores 1 and turns "Não" into
// "Sim".
void TF_MotivoDevolucao::MainTableBeforePost(velta::db::Dataset& DataSet) {
    const auto marca = [&](const char* campo) {
        const velta::db::Field& f = DataSet.FieldByName(campo);
        return !f.IsNull() && f.AsFloat() != 0 ? "Sim" : "Não";
    };
    DataSet.FieldByName("DESCRICAO_QUEBRA_PESO").SetAsString(marca("QUEBRA_PESO"));
    DataSet.FieldByName("DESCRICAO_CONFIRMAR").SetAsString(marca("CONFIRMAR_MOTIVO"));
}

void TF_MotivoDevolucao::B_NovoClick(Component* Sender) {
    (void)Sender;
    F_MotivoDevolucaoDetalhe->NovoRegistro(MainTable);
}

void TF_MotivoDevolucao::B_AlteraClick(Component* Sender) {
    TF_EntryGrid5::B_AlteraClick(Sender);
    // An empty or closed list has no current reason to edit, so the detail form is not called.
    if (MainTable.Active() && !MainTable.IsEmpty())
        F_MotivoDevolucaoDetalhe->AlteraRegistro(MainTable);
}

void TF_MotivoDevolucao::B_ExcluiClick(Component* Sender) {
    TF_EntryGrid5::B_ExcluiClick(Sender);
    // Goes through ExcluiMotivo, which chooses how to delete according to whether a transaction is
    // already open.
    if (MainTable.Active() && !MainTable.IsEmpty())
        F_MotivoDevolucaoDetalhe->ExcluiMotivo(MainTable);
}

VELTA_REGISTER_FORM(TF_MotivoDevolucao)
