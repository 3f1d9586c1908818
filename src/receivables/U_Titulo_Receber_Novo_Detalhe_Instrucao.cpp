/*
 * Builds a dialog bound to one instruction row of the title screen and keeps its inputs in step
 * with the chosen instruction. The row is reached through the data source of the owning form, so
 * typed values go straight into that form's dataset. FormShow decides from the dataset state what
 * may be typed. Leaving the code field or picking a code in the search runs DBEdit1Exit, which
 * copies the instruction's data into the row and hands its complement type to
 * ConfiguraComplemento. Saving follows the transaction state of the database.
 */
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "receivables/GravacaoNaTransacao.h"
#include "receivables/InstrucoesTitulo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

using namespace velta;
using namespace velta::ui;

// The title screen's add, change and delete handlers return without doing anything while this is
// null.
TF_Titulo_Receber_Novo_Detalhe_Instrucao* F_Titulo_Receber_Novo_Detalhe_Instrucao = nullptr;

TF_Titulo_Receber_Novo_Detalhe_Instrucao::TF_Titulo_Receber_Novo_Detalhe_Instrucao(
    Component* AOwner)
    : TF_DetailGrid2(AOwner, "F_Titulo_Receber_Novo_Detalhe_Instrucao") {
    SetCaption("Instrução de Cobrança");
    SetBounds(0, 0, 520, 330);
    db::DataSource* fonte = nullptr;
    // The owner must have created its Instrucoes before this dialog. With an owner of another
    // class fonte stays null and the controls are bound to no data.
    if (auto* detalhe = dynamic_cast<TF_Titulo_Receber_Novo_Detalhe*>(AOwner))
        fonte = &detalhe->Instrucoes->DS_Instrucao;

    Panel1.SetParent(this);
    Panel1.SetAlign(Align::alClient);
    Panel1.SetCaption("");
    struct Rotulo {
        Label* rotulo;
        const char* texto;
        int topo;
    };
    for (const Rotulo& r :
         {Rotulo{&Label1, "Data", 8}, Rotulo{&Label2, "Instrução", 50},
          Rotulo{&Label3, "Complemento", 92}, Rotulo{&Label4, "Observação", 134}}) {
        r.rotulo->SetParent(&Panel1);
        r.rotulo->SetCaption(r.texto);
        r.rotulo->SetBounds(8, r.topo, 90, 13);
    }
    struct Campo {
        DBEdit* edit;
        const char* coluna;
        int esquerda, topo, largura;
    };
    for (const Campo& c : {Campo{&DBEdit_Data, "DATA", 8, 24, 130},
                           Campo{&DBEdit1, "CODIGO_INSTRUCAO_COBRANCA", 8, 66, 80},
                           Campo{&DBEdit_Descricao, "DESCRICAO", 124, 66, 370},
                           Campo{&DBEdit2, "COMPLEMENTO", 8, 108, 130}}) {
        c.edit->SetParent(&Panel1);
        c.edit->SetBounds(c.esquerda, c.topo, c.largura, 21);
        c.edit->SetDataSource(fonte);
        c.edit->SetDataField(c.coluna);
    }
    // The description is filled by DBEdit1Exit from the code, so it takes no typing and is skipped
    // by the Tab key.
    DBEdit_Descricao.SetReadOnly(true);
    DBEdit_Descricao.SetTabStop(false);
    DBEdit_Descricao.SetColor(clBtnFace);
    B_PesquisaInstrucao.SetParent(&Panel1);
    B_PesquisaInstrucao.SetBounds(92, 65, 24, 23);
    B_PesquisaInstrucao.SetGlyph("search");
    B_PesquisaInstrucao.SetHint("Pesquisa as instruções de cobrança");
    DBMemo1.SetParent(&Panel1);
    DBMemo1.SetBounds(8, 150, 486, 100);
    DBMemo1.SetDataSource(fonte);
    DBMemo1.SetDataField("OBSERVACAO");
    FirstTabField = &DBEdit1;
    DBEdit1.OnExit = Bind(this, &TF_Titulo_Receber_Novo_Detalhe_Instrucao::DBEdit1Exit);
    B_PesquisaInstrucao.OnClick =
        Bind(this, &TF_Titulo_Receber_Novo_Detalhe_Instrucao::B_PesquisaInstrucaoClick);
    DBEdit1.OnKeyDown = [this](Component*, Word& key, ShiftState) {
        // The button is disabled for existing rows, so the key must not open the search there
        // either.
        if (key == VK_F3 && B_PesquisaInstrucao.Enabled())
            B_PesquisaInstrucao.Click();
    };
    OnShow = Bind(this, &TF_Titulo_Receber_Novo_Detalhe_Instrucao::FormShow);
}

TF_Titulo_Receber_Novo_Detalhe_Instrucao::~TF_Titulo_Receber_Novo_Detalhe_Instrucao() {
    // Compared with this so that destroying another instance does not clear a pointer to a living
    // dialog.
    if (F_Titulo_Receber_Novo_Detalhe_Instrucao == this)
        F_Titulo_Receber_Novo_Detalhe_Instrucao = nullptr;
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::FormShow(Component* Sender) {
    const bool novo = MainTable != nullptr && MainTable->State() == db::DatasetState::Insert;
    for (DBEdit* e : {&DBEdit1, &DBEdit2}) {
        e->SetEnabled(novo);
        e->SetColor(novo ? clWindow : clBtnFace);
    }
    B_PesquisaInstrucao.SetEnabled(novo);
    // The date follows the server while the title itself is being edited.
    bool tituloEditado = false;
    if (auto* detalhe = dynamic_cast<TF_Titulo_Receber_Novo_Detalhe*>(Owner()))
        tituloEditado = detalhe->TituloEmEdicao();
    DBEdit_Data.SetEnabled(!tituloEditado);
    DBEdit_Data.SetColor(tituloEditado ? clBtnFace : clWindow);
    // Takes back the enabling of DBEdit2 done in the loop above: a new row has no instruction yet,
    // so no complement can be typed until a code is looked up.
    if (novo)
        ConfiguraComplemento("");
    TF_DetailGrid2::FormShow(Sender);
}

// Sets the complement field by type: "D" takes a date through a mask, "N" and "C" take free
// typing, "V" is shown but not typed, and another value, the empty one included, disables the
// field.
void TF_Titulo_Receber_Novo_Detalhe_Instrucao::ConfiguraComplemento(const std::string& tipo) {
    const bool data = tipo == "D";
    const bool valor = tipo == "V";
    // A number or a text is typed as it is.
    const bool livre = tipo == "N" || tipo == "C";
    // "V" stays enabled although read-only. InstrucaoBeforePost demands a complement whenever this
    // edit can take the focus, and the "." written below satisfies that check.
    DBEdit2.SetEnabled(data || valor || livre);
    DBEdit2.SetReadOnly(valor);
    DBEdit2.SetEditMask(data ? "99/99/0000" : "");
    DBEdit2.SetColor(data || livre ? clWindow : clBtnFace);
    // Only a row being inserted has its complement rewritten; a stored one is kept.
    if (MainTable == nullptr || MainTable->State() != db::DatasetState::Insert)
        return;
    if (valor)
        MainTable->FieldByName("COMPLEMENTO").SetAsString(".");
    else if (!data)
        MainTable->FieldByName("COMPLEMENTO").Clear();
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::DBEdit1Exit(Component*) {
    if (MainTable == nullptr || MainTable->State() != db::DatasetState::Insert)
        return;
    db::Dataset& d = *MainTable;
    const db::Field& codigo = d.FieldByName("CODIGO_INSTRUCAO_COBRANCA");
    // An empty code is no error here, so the user can still leave the field; InstrucaoBeforePost
    // refuses it on saving.
    if (codigo.IsNull()) {
        d.FieldByName("DESCRICAO").Clear();
        ConfiguraComplemento("");
        return;
    }
    db::Params p;
    p.CreateParam("CODIGO").SetValue(codigo.Value());
    const auto linha = framework::FirstRow(
        "SELECT /*PRG #4050*/ C.DESCRICAO, C.CAMPO_MODIFICACAO, C.TIPO_COMPLEMENTO,"
        "       C.NECESSITA_APROVACAO,"
        "       VELTA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(C.CODIGO_INSTRUCAO_COBRANCA)"
        "         PERMISSAO"
        "  FROM VELTA_FIN.INSTRUCAO_COBRANCA C"
        " WHERE C.CODIGO_INSTRUCAO_COBRANCA = :CODIGO AND C.VISIVEL_TITULO_RECEBER = 1",
        p);
    // Covers both an unknown code and one not visible for receivable titles. The description is
    // cleared before the exception so that the one of an earlier code does not remain.
    if (!linha) {
        d.FieldByName("DESCRICAO").Clear();
        ConfiguraComplemento("");
        throw rtl::Exception("A instrução de cobrança informada não é válida.");
    }
    d.FieldByName("DESCRICAO").SetValue(linha->Field("DESCRICAO"));
    d.FieldByName("CAMPO_MODIFICACAO").SetValue(linha->Field("CAMPO_MODIFICACAO"));
    d.FieldByName("NECESSITA_APROVACAO").SetValue(linha->Field("NECESSITA_APROVACAO"));
    // The complement is set up only after this test, so a refused instruction does not open it.
    // InstrucaoBeforePost asks for the same permission again.
    if (linha->Field("PERMISSAO").AsFloat() == 0) {
        MessageBox("Operação não permitida! Usuário: \"" + UsuarioBanco() +
                       "\", não tem permissão na instrução de cobrança: \"" +
                       rtl::VarToStr(linha->Field("DESCRICAO")) + "\".  Por favor, verifique",
                   ".:: Informação ::.", MB_OK | MB_ICONINFORMATION);
        rtl::Abort();
    }
    ConfiguraComplemento(rtl::VarToStr(linha->Field("TIPO_COMPLEMENTO")));
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::B_PesquisaInstrucaoClick(Component*) {
    if (F_PesquisaGlobal == nullptr || MainTable == nullptr)
        return;
    F_PesquisaGlobal->Query.SQL().SetText(
        "SELECT /*PRG #4050*/ DESCRICAO \"Descrição\", CODIGO_INSTRUCAO_COBRANCA \"Código\""
        "  FROM VELTA_FIN.INSTRUCAO_COBRANCA"
        " WHERE VISIVEL_TITULO_RECEBER = 1 AND DESCRICAO LIKE :wordsearch"
        " ORDER BY DESCRICAO");
    // Column 2 of the query is the code, which is the value stored in the row below.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const rtl::Variant codigo = F_PesquisaGlobal->Open();
    if (codigo.IsNull())
        return;
    MainTable->FieldByName("CODIGO_INSTRUCAO_COBRANCA").SetValue(codigo);
    // Called directly because the value was set in the dataset and not by leaving the edit;
    // without it the description and complement would not follow the picked code.
    DBEdit1Exit(&DBEdit1);
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::Grava() {
    // With no open transaction the base class saves in its usual way, and a missing table is left
    // to it as well.
    if (MainTable == nullptr || !MainTable->GetDatabase().InTransaction())
        TF_DetailGrid2::Grava();
    else
        receivables::GravaNaTransacao(*this);
}

VELTA_REGISTER_FORM(TF_Titulo_Receber_Novo_Detalhe_Instrucao)
