// The barcode type dialog with its field layout, and the field dialog with
// the field-name check against the data dictionary.

#include "payables/banks/U_TipoCodBar.h"

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "payables/CodigoBarraBanco.h"
#include "payables/ConsultaPagar.h"
#include "payables/banks/U_Banco_Detalhe.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::payables;

// Set by the constructors below and cleared by the destructors; the free helpers and the handlers
// reach the open dialogs through these two pointers, so they have to be tested for null before
// use.
TF_TipoCodBar* F_TipoCodBar = nullptr;
TF_Config_Boleto* F_Config_Boleto = nullptr;

namespace {

constexpr const char* kCampoInvalido = "Nome de Campo Inválido!";

// The default height suits the edits; labels and other controls pass their own.
void PoeTipo(Control& c, WinControl& pai, int esquerda, int topo, int largura, int altura = 21) {
    c.SetParent(&pai);
    c.SetBounds(esquerda, topo, largura, altura);
}

// A null dataset counts as not being edited, so callers need no test of their own before asking.
bool EmEdicaoTipo(const db::Dataset* d) {
    return d != nullptr &&
           (d->State() == db::DatasetState::Edit || d->State() == db::DatasetState::Insert);
}

// The barcode types belong to the bank detail form. Without that form the result is null, and
// callers fall back to a null parameter or to type 0.
db::Query* Tipos() {
    return F_Banco_Detalhe != nullptr ? &F_Banco_Detalhe->Q_TipoCodBar : nullptr;
}

db::Query* Campos() {
    return F_TipoCodBar != nullptr ? &F_TipoCodBar->Q_Config_Boleto : nullptr;
}

}  // namespace

TF_TipoCodBar::TF_TipoCodBar(Component* AOwner) : TF_DetailGrid2(AOwner, "F_TipoCodBar") {
    F_TipoCodBar = this;
    SetCaption("Tipo de CodBar");
    SetBounds(0, 0, 620, 420);
    // The data source comes from the owner. With an owner other than the bank detail form the cast
    // gives null and the type's controls stay unbound.
    auto* detalhe = dynamic_cast<TF_Banco_Detalhe*>(AOwner);
    db::DataSource* fonte = detalhe != nullptr ? &detalhe->DS_TipoCodBar : nullptr;
    PoeTipo(Label1, *this, 12, 40, 60, 13);
    Label1.SetCaption("Código");
    PoeTipo(DBText1, *this, 12, 58, 60, 13);
    DBText1.SetDataSource(fonte);
    DBText1.SetDataField("ID_TIPO_CODBAR");
    PoeTipo(Label2, *this, 90, 40, 80, 13);
    Label2.SetCaption("Descrição");
    PoeTipo(dbDescricaoTipo, *this, 90, 56, 360);
    dbDescricaoTipo.SetDataSource(fonte);
    dbDescricaoTipo.SetDataField("DESCRICAO");
    PoeTipo(Chk_Padrao, *this, 470, 58, 100);
    Chk_Padrao.SetCaption("Padrão");
    Chk_Padrao.SetDataSource(fonte);
    Chk_Padrao.SetDataField("CODIGO_BARRA_PADRAO");
    Chk_Padrao.SetValueChecked("1");
    Chk_Padrao.SetValueUnchecked("0");
    PoeTipo(Panel1, *this, 8, 86, 600, 30);
    int esquerda = 4;
    for (auto [b, legenda] :
         {std::pair{&bt_Adiciona, "Adiciona"}, std::pair{&bt_Modifica, "Modifica"},
          std::pair{&bt_Excluir, "Exclui"}}) {
        PoeTipo(*b, Panel1, esquerda, 4, 82);
        b->SetCaption(legenda);
        // One handler serves the three buttons and tells them apart by Sender.
        b->OnClick = Bind(this, &TF_TipoCodBar::ChamaCadastroConfigBoleto);
        // Each button is 82 wide and is followed by a gap of 4, so the left edges fall at 4, 90
        // and 176.
        esquerda += 86;
    }
    PoeTipo(DBGrid1, *this, 8, 120, 600, 260);
    DBGrid1.SetDataSource(&DS_Config_Boleto);
    DBGrid1.SetReadOnly(true);
    for (auto [campo, titulo] :
         {std::pair{"DESCRICAO_TIPO", "Tipo"}, std::pair{"ORDEM", "Ordem"},
          std::pair{"NOME_CAMPO", "Campo"}, std::pair{"DESCRICAO", "Descrição Campo"},
          std::pair{"POSICAO", "Posição"}, std::pair{"TAMANHO", "Tamanho"}})
        DBGrid1.AddColumn(campo, titulo, 120);

    // Rows are read from a view but written to the table CONFIG_BOLETO, which is why the update
    // object needs its own three statements. DESCRICAO_TIPO is shown in the grid but is in none of
    // the statements that write.
    Q_Config_Boleto.SQL().SetText(
        "SELECT /*PRG# 3496*/ V.* FROM VELTA_FIN.V_CONFIG_BOLETO V WHERE V.ID_TIPO_CODBAR ="
        " :ID_TIPO_CODBAR ORDER BY V.TIPO, V.ORDEM");
    // The key is itself in the SET list, so the row is found by the OLD_ parameter and not by the
    // value being written.
    Upd_Config_Boleto.ModifySQL().SetText(
        "UPDATE /*PRG# 3496*/ VELTA_FIN.CONFIG_BOLETO SET CODIGO_BANCO = :CODIGO_BANCO,"
        " SEQUENCIAL_CONFIG_BOLETO = :SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR = :ID_TIPO_CODBAR,"
        " ORDEM = :ORDEM, DESCRICAO = :DESCRICAO, NOME_CAMPO = :NOME_CAMPO, POSICAO = :POSICAO,"
        " TAMANHO = :TAMANHO, TIPO = :TIPO WHERE SEQUENCIAL_CONFIG_BOLETO ="
        " :OLD_SEQUENCIAL_CONFIG_BOLETO");
    Upd_Config_Boleto.InsertSQL().SetText(
        "INSERT /*PRG# 3496*/ INTO VELTA_FIN.CONFIG_BOLETO (CODIGO_BANCO, SEQUENCIAL_CONFIG_BOLETO,"
        " ID_TIPO_CODBAR, ORDEM, DESCRICAO, NOME_CAMPO, POSICAO, TAMANHO, TIPO) VALUES"
        " (:CODIGO_BANCO, :SEQUENCIAL_CONFIG_BOLETO, :ID_TIPO_CODBAR, :ORDEM, :DESCRICAO,"
        " :NOME_CAMPO, :POSICAO, :TAMANHO, :TIPO)");
    Upd_Config_Boleto.DeleteSQL().SetText(
        "DELETE /*PRG# 3496*/ FROM VELTA_FIN.CONFIG_BOLETO WHERE SEQUENCIAL_CONFIG_BOLETO ="
        " :OLD_SEQUENCIAL_CONFIG_BOLETO");
    Q_Config_Boleto.SetUpdateObject(&Upd_Config_Boleto);
    Q_Config_Boleto.SetCachedUpdates(true);
    DS_Config_Boleto.SetDataSet(&Q_Config_Boleto);
    Q_Config_Boleto.AfterInsert = [this](db::Dataset& d) { Q_Config_BoletoAfterInsert(d); };
    Q_Config_Boleto.BeforePost = [this](db::Dataset& d) { Q_Config_BoletoBeforePost(d); };
    OnShow = Bind(this, &TF_TipoCodBar::FormShow);
    FirstTabField = &dbDescricaoTipo;
    // Created last and owned by this dialog: the field dialog's constructor casts its owner to
    // TF_TipoCodBar to bind its controls to DS_Config_Boleto.
    velta::ui::Create<TF_Config_Boleto>(this);
}

TF_TipoCodBar::~TF_TipoCodBar() {
    // Clears the pointer only if it still names this instance; a dialog created later has already
    // replaced it and must stay reachable.
    if (F_TipoCodBar == this)
        F_TipoCodBar = nullptr;
}

void TF_TipoCodBar::FormShow(Component* Sender) {
    TF_DetailGrid2::FormShow(Sender);
    // The query is closed before its parameter changes, so that Open runs it for the type now
    // current. Without the bank detail form the parameter is null; an SQL comparison with null
    // matches no row and the grid is empty.
    Q_Config_Boleto.Close();
    Q_Config_Boleto.ParamByName("ID_TIPO_CODBAR")
        .SetValue(Tipos() != nullptr ? Tipos()->FieldByName("ID_TIPO_CODBAR").Value()
                                     : rtl::Variant::Null());
    Q_Config_Boleto.Open();
}

// Deleting works on the current row and returns early. Adding and changing first save a pending
// edit of the type, then run the field dialog and reload the grid. On each path past the first
// test, the type is put back in edit state if it has left it.
void TF_TipoCodBar::ChamaCadastroConfigBoleto(Component* Sender) {
    if (F_Config_Boleto == nullptr || MainTable == nullptr)
        return;
    if (Sender == &bt_Excluir) {
        if (!Q_Config_Boleto.IsEmpty())
            F_Config_Boleto->ExcluiRegistro(Q_Config_Boleto);
        if (!EmEdicaoTipo(MainTable))
            MainTable->Edit();
        return;
    }
    // Saving comes before the field dialog so that a type still being inserted is stored before
    // layout rows refer to its id.
    if (EmEdicaoTipo(MainTable))
        Grava();
    if (!EmEdicaoTipo(MainTable))
        MainTable->Edit();
    // The key is read now because closing the query loses the cursor. After a change the same row
    // is current again; after an addition the cursor returns to the row that was current before,
    // not to the new one. With an empty grid the key is null and Locate is skipped.
    const rtl::Variant atual =
        Q_Config_Boleto.IsEmpty() ? rtl::Variant::Null()
                                  : Q_Config_Boleto.FieldByName("SEQUENCIAL_CONFIG_BOLETO").Value();
    if (Sender == &bt_Adiciona)
        F_Config_Boleto->NovoRegistro(Q_Config_Boleto);
    else if (!Q_Config_Boleto.IsEmpty())
        F_Config_Boleto->AlteraRegistro(Q_Config_Boleto);
    // Reopening brings in the columns worked out by the view and puts the rows back in TIPO, ORDEM
    // order.
    Q_Config_Boleto.Close();
    Q_Config_Boleto.Open();
    if (!atual.IsNullOrEmpty())
        Q_Config_Boleto.Locate("SEQUENCIAL_CONFIG_BOLETO", atual);
}

// Fills a new row with its key from the sequence, its type, and the next order number within that
// type for TIPO 0. Choosing the other TIPO in the dialog afterwards does not recompute ORDEM here.
void TF_TipoCodBar::Q_Config_BoletoAfterInsert(db::Dataset& d) {
    d.FieldByName("SEQUENCIAL_CONFIG_BOLETO")
        .SetAsFloat(ProximoValorSequencia("VELTA_FIN.SQ_CONFIG_BOLETO"));
    const double tipo =
        Tipos() != nullptr ? NumeroDe(Tipos()->FieldByName("ID_TIPO_CODBAR").Value()) : 0;
    d.FieldByName("ID_TIPO_CODBAR").SetAsFloat(tipo);
    d.FieldByName("TIPO").SetAsFloat(0);
    d.FieldByName("ORDEM").SetAsFloat(ProximaOrdemCampo(framework::DataBase(), tipo, 0));
}

// Last check of the field name, applied to each post however the name was entered. Abort leaves
// the post undone; DBEdit2Exit runs the same test earlier but only shows the message.
void TF_TipoCodBar::Q_Config_BoletoBeforePost(db::Dataset& d) {
    if (!CampoModalidadeValido(framework::DataBase(), d.FieldByName("NOME_CAMPO").AsString())) {
        MessageBox(kCampoInvalido, ".:: Erro ::.", MB_OK | MB_ICONERROR);
        rtl::Abort();
    }
}

TF_Config_Boleto::TF_Config_Boleto(Component* AOwner) : TF_DetailGrid2(AOwner, "F_Config_Boleto") {
    F_Config_Boleto = this;
    SetCaption("Detalhes Pagamento Eletrônico");
    SetBounds(0, 0, 460, 300);
    auto* tipo = dynamic_cast<TF_TipoCodBar*>(AOwner);
    db::DataSource* fonte = tipo != nullptr ? &tipo->DS_Config_Boleto : nullptr;
    struct Linha {
        Label* rotulo;
        const char* legenda;
        DBEdit* edit;
        const char* campo;
        int esquerda, topo, largura;
    };
    // Each label stands at topo and its edit 16 below. "Campo" has topo 40, left 90 and width 240,
    // so its edit is at 56 and ends at 330; B_Campo, placed apart at 334 and 56, lines up with it.
    for (const Linha& l : {Linha{&Label1, "Ordem", &DBEdit1, "ORDEM", 12, 40, 60},
                           Linha{&Label2, "Campo", &DBEdit2, "NOME_CAMPO", 90, 40, 240},
                           Linha{&Label3, "Descrição", &DBEdit3, "DESCRICAO", 12, 82, 420},
                           Linha{&Label4, "Posição", &DBEdit4, "POSICAO", 12, 124, 80},
                           Linha{&Label5, "Tamanho", &DBEdit5, "TAMANHO", 110, 124, 80}}) {
        PoeTipo(*l.rotulo, *this, l.esquerda, l.topo, 80, 13);
        l.rotulo->SetCaption(l.legenda);
        PoeTipo(*l.edit, *this, l.esquerda, l.topo + 16, l.largura);
        l.edit->SetDataSource(fonte);
        l.edit->SetDataField(l.campo);
    }
    PoeTipo(B_Campo, *this, 334, 56, 22);
    B_Campo.SetCaption("...");
    B_Campo.SetHint("Pesquisa Proprietário");
    PoeTipo(DBRadioGroup1, *this, 210, 120, 230, 44);
    DBRadioGroup1.SetCaption(" Tipo ");
    DBRadioGroup1.SetColumns(2);
    DBRadioGroup1.Items().Assign({"Código Barra", "Linha Digitável"});
    // Values run parallel to the captions in Items: "Código Barra" stores 0, the TIPO a new row
    // starts with, and "Linha Digitável" stores 1. Both lists must keep the same order.
    DBRadioGroup1.Values().Assign({"0", "1"});
    DBRadioGroup1.SetDataSource(fonte);
    DBRadioGroup1.SetDataField("TIPO");
    DBEdit2.OnExit = Bind(this, &TF_Config_Boleto::DBEdit2Exit);
    DBEdit2.OnKeyDown = [this](Component*, Word& Key, ShiftState) {
        if (Key == 114)
            B_Campo.Click();
    };
    B_Campo.OnClick = Bind(this, &TF_Config_Boleto::B_CampoClick);
    OnShow = Bind(this, &TF_Config_Boleto::FormShow);
    FirstTabField = &DBEdit2;
}

TF_Config_Boleto::~TF_Config_Boleto() {
    if (F_Config_Boleto == this)
        F_Config_Boleto = nullptr;
}

void TF_Config_Boleto::FormShow(Component* Sender) {
    TF_DetailGrid2::FormShow(Sender);
}

// An empty name passes without a message, and a wrong one is reported without being cleared or
// taking the focus back.
void TF_Config_Boleto::DBEdit2Exit(Component*) {
    db::Query* q = Campos();
    const std::string nome = rtl::Trim(DBEdit2.Text());
    if (q == nullptr || nome.empty())
        return;
    if (!CampoModalidadeValido(framework::DataBase(), nome)) {
        MessageBox(kCampoInvalido, ".:: Erro ::.", MB_OK | MB_ICONERROR);
        return;
    }
    // The name serves as the default description, only on a new row and only while the description
    // is blank, so typed text is not overwritten.
    if (q->State() == db::DatasetState::Insert &&
        rtl::Trim(q->FieldByName("DESCRICAO").AsString()).empty())
        q->FieldByName("DESCRICAO").SetAsString(nome);
}

void TF_Config_Boleto::B_CampoClick(Component*) {
    DBEdit2.SetFocus();
    db::Query* q = Campos();
    if (F_PesquisaGlobal2 == nullptr || q == nullptr)
        return;
    // The list offers the column names of TITULO_PAGAR_MODALIDADE taken from Oracle's data
    // dictionary. An empty result means nothing was chosen and leaves the row untouched.
    const rtl::Variant v = F_PesquisaGlobal2->Open(
        "SELECT /*PRG# 3496*/ COLUMN_NAME \"Nome do Campo\" FROM ALL_TAB_COLUMNS WHERE OWNER ="
        " 'VELTA_FIN' AND TABLE_NAME = 'TITULO_PAGAR_MODALIDADE'",
        1, 1, 1, pgStyle::pgSingle);
    if (v.IsNullOrEmpty())
        return;
    // The row may only be browsed at this point, and a field can be set only in edit or insert
    // state. A row being inserted is left as it is.
    if (!EmEdicaoTipo(q))
        q->Edit();
    q->FieldByName("NOME_CAMPO").SetValue(v);
}

VELTA_REGISTER_FORM(TF_TipoCodBar)
VELTA_REGISTER_FORM(TF_Config_Boleto)
