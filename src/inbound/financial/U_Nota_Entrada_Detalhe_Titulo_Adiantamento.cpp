/*
 * Lists a supplier's open advance titles and links the chosen ones to an entry invoice. The caller
 * sets vSequencialNotaEntrada and calls Abre, which binds supplier and company and opens the
 * query; FormShow then adapts the grid to the rows found. The button checks the whole selection
 * before it hands each title to VinculaTituloNotaEntrada under one savepoint, then reopens this
 * list and the invoice form's own titles. Abre keeps its arguments so that this second opening
 * uses the same filter.
 */
#include "inbound/financial/U_Nota_Entrada_Detalhe_Titulo_Adiantamento.h"

#include <vector>

#include "framework/forms/C_EntryGrid2.h"
#include "framework/global/DataBaseAccess.h"
#include "inbound/financial/AdiantamentoSql.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

TF_Nota_Entrada_Detalhe_Titulo_Adiantamento* F_Nota_Entrada_Detalhe_Titulo_Adiantamento = nullptr;

// Runs the update and the package call as one PL/SQL block, so an error in the call undoes the
// update too. The order matters: the procedure is given just the title's key, so the invoice must
// already be on the title's row. Nothing is committed here; the caller's savepoint covers a run of
// several titles.
void VinculaTituloNotaEntrada(const rtl::Variant& titulo, const rtl::Variant& nota) {
    db::Params p;
    p.CreateParam("SEQUENCIAL_NOTA_ENTRADA").SetValue(nota);
    p.CreateParam("SEQUENCIAL_TITULO_PAGAR").SetValue(titulo);
    framework::Execute(
        "BEGIN UPDATE VELTA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"
        " WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR;"
        " VELTA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VINCULA_NOTA_ENTRADA(:SEQUENCIAL_TITULO_PAGAR);"
        " END;",
        p);
}

TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::TF_Nota_Entrada_Detalhe_Titulo_Adiantamento(
    Component* AOwner)
    : TF_Single_Form(AOwner, "F_Nota_Entrada_Detalhe_Titulo_Adiantamento") {
    // The first instance takes the global pointer; a later one leaves it alone, and the destructor
    // clears it just for the instance that holds it.
    if (F_Nota_Entrada_Detalhe_Titulo_Adiantamento == nullptr)
        F_Nota_Entrada_Detalhe_Titulo_Adiantamento = this;
    SetCaption("Titulo Adiantamento");
    SetWidth(900);
    SetHeight(380);
    SetPosition(Position::poScreenCenter);
    Panel1.SetParent(this);
    Panel1.SetAlign(Align::alTop);
    Panel1.SetHeight(33);
    SpeedButton1.SetParent(&Panel1);
    SpeedButton1.SetBounds(4, 4, 160, 25);
    SpeedButton1.SetCaption("Adiciona no Vencimento");
    SpeedButton1.OnClick =
        Bind(this, &TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::SpeedButton1Click);
    Q_Titulo_Adiantamento.SetDatabaseName("Data_Base");
    // The SELECT is wrapped in X because Oracle can't use the alias VALOR_ABERTO in a WHERE at the
    // level that defines it. Sorting goes by the order's year and number instead of the OC text,
    // so 2024/9 comes before 2024/10. OC is null unless both parts are non-zero.
    Q_Titulo_Adiantamento.SQL().SetText(
        SqlLines({
            "SELECT /*PRG 1766*/ X.* FROM (",
            "SELECT T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_PAGAR, T.DATA_EMISSAO, T.NUMERO_TITULO,",
            "       T.DATA_VENCIMENTO, T.VALOR,",
        }) +
        inbound::SqlValorAbertoAdiantamento() + " VALOR_ABERTO,\r\n" +
        inbound::SqlRessarcimentoAbertoAdiantamento() + " RESSARCIMENTO_ABERTO,\r\n" +
        SqlLines({
            "       T.DATA_BAIXA,",
            "       DECODE(T.ORIGEM, 'M', 'Materiais', 'T', 'Contratos', 'A', 'Adiantamento',",
            "              'D', 'Diversos', 'P', 'Previsões', '') DESCRICAO_ORIGEM,",
            "       T.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR,",
            "       CASE WHEN NVL(A.ANO_ORDEM_COMPRA, 0) <> 0 AND NVL(A.NUMERO_ORDEM_COMPRA, 0) <> "
            "0",
            "            THEN A.ANO_ORDEM_COMPRA || '/' || A.NUMERO_ORDEM_COMPRA END OC,",
            "       A.ANO_ORDEM_COMPRA, A.NUMERO_ORDEM_COMPRA",
        }) +
        inbound::SqlTitulosAdiantamentoAbertos() +
        SqlLines({
            ") X WHERE X.VALOR_ABERTO > 0",
            " ORDER BY X.ANO_ORDEM_COMPRA, X.NUMERO_ORDEM_COMPRA",
        }));
    Q_Titulo_Adiantamento.AfterOpen = [](db::Dataset& d) {
        for (const char* c : {"VALOR", "VALOR_ABERTO", "RESSARCIMENTO_ABERTO"})
            d.FieldByName(c).SetDisplayFormat(",0.00");
    };
    DBGrid1.SetParent(this);
    DBGrid1.SetAlign(Align::alClient);
    DBGrid1.SetDataSource(&DS_Titulo_Adiantamento);
    DBGrid1.SetReadOnly(true);
    // Multi-selection fills SelectedRows, the bookmarks that SpeedButton1Click walks through.
    DBGrid1.SetOptions(DBGrid1.Options() | dgRowSelect | dgMultiSelect);
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    // The order is relied on: FormShow reaches the purchase order column by its index, 3, so a
    // column inserted before it means changing that index.
    for (const Coluna& c :
         {Coluna{"CODIGO_EMPRESA", "Empresa", 50}, Coluna{"DATA_EMISSAO", "Data Emissão", 80},
          Coluna{"NUMERO_TITULO", "Número Título", 90}, Coluna{"OC", "Ordem Compra", 80},
          Coluna{"DESCRICAO_ORIGEM", "Origem", 80}, Coluna{"DATA_VENCIMENTO", "Vencimento", 80},
          Coluna{"VALOR", "Valor Título", 80}, Coluna{"VALOR_ABERTO", "Valor Aberto", 80},
          Coluna{"RESSARCIMENTO_ABERTO", "Ressarcimento em Aberto", 80},
          Coluna{"DATA_BAIXA", "Data Liquidação", 80},
          Coluna{"CODIGO_FORNECEDOR", "Fornecedor", 60},
          Coluna{"RAZAO_SOCIAL_FORNECEDOR", "Razão Social", 160}})
        DBGrid1.AddColumn(c.campo, c.titulo, c.largura);
    DBGrid1.OnTitleClick = [this](DBGridColumn& c) { DBGrid1TitleClick(c); };
}

TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::~TF_Nota_Entrada_Detalhe_Titulo_Adiantamento() {
    if (F_Nota_Entrada_Detalhe_Titulo_Adiantamento == this)
        F_Nota_Entrada_Detalhe_Titulo_Adiantamento = nullptr;
}

// Keeps both arguments for the reopening after titles are applied; that call passes cgc_ and
// empresa_ themselves, so the two assignments must tolerate self-assignment. A null cgc is bound
// as text, without calling AsString on it.
void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::Abre(const rtl::Variant& cgc,
                                                       const rtl::Variant& empresa) {
    cgc_ = cgc;
    empresa_ = empresa;
    Q_Titulo_Adiantamento.Close();
    Q_Titulo_Adiantamento.ParamByName("CGC_FORNECEDOR")
        .SetAsString(cgc.IsNull() ? "" : cgc.AsString());
    Q_Titulo_Adiantamento.ParamByName("CODIGO_EMPRESA").SetValue(empresa);
    Q_Titulo_Adiantamento.Open();
}

// Expects Abre to have run: with the query closed it returns and leaves the columns as they are.
void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::FormShow(Component* Sender) {
    TF_Single_Form::FormShow(Sender);
    bool comOrdem = false;
    if (!Q_Titulo_Adiantamento.Active())
        return;
    for (Q_Titulo_Adiantamento.First(); !Q_Titulo_Adiantamento.Eof(); Q_Titulo_Adiantamento.Next())
        comOrdem = comOrdem || !Q_Titulo_Adiantamento.FieldByName("OC").AsString().empty();
    // The column shows when at least one row has an order; an empty list hides it.
    DBGrid1.Columns(3).Visible = comOrdem;
    Q_Titulo_Adiantamento.First();
}

// Every selected title must be settled before any is applied; then all of
// them are, in one transaction.
void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::SpeedButton1Click(Component*) {
    db::Query& q = Q_Titulo_Adiantamento;
    if (DBGrid1.SelectedRows().empty()) {
        MessageBox("ATENÇÃO: É necessário selecionar o(s) Titulo(s) !", ".:: Erro ::.",
                   MB_OK | MB_ICONERROR);
        if (DBGrid1.CanFocus())
            DBGrid1.SetFocus();
        rtl::Abort();
    }
    std::vector<rtl::Variant> titulos;
    // Checking moves the cursor, so the keys are collected now and linking starts after the loop.
    // With three titles chosen and the third lacking DATA_BAIXA, the message names the third, the
    // cursor stays on it and none is linked.
    for (const db::Bookmark& marca : DBGrid1.SelectedRows()) {
        q.GotoBookmark(marca);
        if (q.FieldByName("DATA_BAIXA").IsNull()) {
            MessageBox("O adiantamento não está liquidado! Efetue a liquidação deste título (" +
                           q.FieldByName("NUMERO_TITULO").AsString() +
                           ") para poder inclui-lo nos Vencimentos desta Nota!",
                       ".:: Erro ::.", MB_OK | MB_ICONERROR);
            rtl::Abort();
        }
        titulos.push_back(q.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
    }
    db::Database& base = framework::DataBase();
    {
        // An exception from any title leaves this block before Keep, so the links already made in
        // it are not kept. The block also ends the savepoint before the lists are read again.
        db::Database::Savepoint ponto(base);
        for (const rtl::Variant& t : titulos)
            VinculaTituloNotaEntrada(t, vSequencialNotaEntrada);
        ponto.Keep();
    }
    // Cleared before Abre closes the query, since the selected bookmarks belong to the old result
    // set.
    DBGrid1.ClearSelection();
    q.First();
    Abre(cgc_, empresa_);
    // The invoice form may not exist; when it does, its titles are reopened to read the rows just
    // linked.
    if (F_Nota_Entrada_Detalhe_Novo != nullptr) {
        db::Query& titulosNota = F_Nota_Entrada_Detalhe_Novo->Q_Titulo_Pagar;
        titulosNota.Close();
        titulosNota.Open();
    }
}

void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::DBGrid1TitleClick(DBGridColumn& Column) {
    OrdenaGridPorColuna(DBGrid1, Column);
}

VELTA_REGISTER_FORM(TF_Nota_Entrada_Detalhe_Titulo_Adiantamento)
