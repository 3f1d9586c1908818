// The bank detail: showing a bank with its homologated-account lock, the
// header look-up, "Codigo ISPB", the reconciliation histories, the
// financial products, the barcode types and the cheque position dialogs.

#include "payables/banks/U_Banco_Detalhe.h"

#include <initializer_list>

#include "framework/forms/C_EntryGrid2.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "payables/CodigoBarraBanco.h"
#include "payables/ConsultaPagar.h"
#include "payables/banks/U_Banco.h"
#include "payables/banks/U_Banco_Detalhe_Cheque.h"
#include "payables/banks/U_Banco_Detalhe_Extrato_Bancario.h"
#include "payables/banks/U_Copia_Config_Boleto.h"
#include "payables/banks/U_TipoCodBar.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::payables;

// Builds and runs the bank detail form, whose header and first two tabs edit the list's Q_Banco
// while three child queries hold the barcode types, statement histories and financial products of
// that bank. FormShow reopens the children for the current code and decides whether the header may
// be changed. Most child buttons first save a pending bank through GravaBancoPendente, then pass
// the child query to a dialog that edits it. Insert hooks give new child rows their key and bank
// code, and post hooks check them. The list form must exist first, since both the data source and
// the bank code are read through F_Banco.
TF_Banco_Detalhe* F_Banco_Detalhe = nullptr;

namespace {

// Parent first, then bounds, since the position is relative to the parent. The default height of
// 21 suits edits; labels pass 13 and the cheque buttons 25.
void Coloca(Control& c, WinControl& pai, int esquerda, int topo, int largura, int altura = 21) {
    c.SetParent(&pai);
    c.SetBounds(esquerda, topo, largura, altura);
}

// Null when the list form does not exist; the constructor reads it once, so a list created later
// would not be picked up by the edits.
db::DataSource* FonteBanco() {
    return F_Banco != nullptr ? &F_Banco->DS_Banco : nullptr;
}

// A null dataset counts as not being edited, so the plain test needs no check of its own. Callers
// that negate it before calling Edit must still test for null.
bool EmEdicao(const db::Dataset* d) {
    return d != nullptr &&
           (d->State() == db::DatasetState::Edit || d->State() == db::DatasetState::Insert);
}

// A cheque dialog lives only while it is shown.
void Abre(Form* dialogo) {
    // The dialog is freed on both paths. An exception from ShowModal is passed on only after the
    // dialog is gone, so a failed showing leaves no instance behind.
    try {
        dialogo->ShowModal();
    } catch (...) {
        ui::Free(dialogo);
        throw;
    }
    ui::Free(dialogo);
}

}  // namespace

TF_Banco_Detalhe::TF_Banco_Detalhe(Component* AOwner) : TF_DetailGrid2(AOwner, "F_Banco_Detalhe") {
    // Set early so that the global is valid while the child forms are created at the end of this
    // constructor.
    F_Banco_Detalhe = this;
    SetCaption("Detalhes do Banco");
    SetBounds(0, 0, 720, 480);
    db::DataSource* banco = FonteBanco();
    // One row per captioned edit: label, caption, edit, field, parent and position. A new bank
    // field needs a row here and also an entry in the list form's column list, or its value is not
    // written.
    struct Edicao {
        Label* rotulo;
        const char* legenda;
        DBEdit* edit;
        const char* campo;
        WinControl* pai;
        int esquerda, topo, largura;
    };
    Panel1.SetParent(this);
    Panel1.SetAlign(Align::alTop);
    Panel1.SetHeight(96);
    for (const Edicao& e : {
             Edicao{&Label1, "Banco", &DBEdit1, "CODIGO_BANCO", &Panel1, 8, 4, 70},
             Edicao{&Label2, "Nome", &DBEdit2, "NOME", &Panel1, 90, 4, 300},
             Edicao{&Label3, "Página Web", &DBEdit3, "HOME_PAGE", &Panel1, 8, 46, 382},
             Edicao{&lblRemessa, "Gera Remessa", &edtRemessa, "REMESSA_PAGAMENTO_ELETRONICO",
                    &TabPagamento, 8, 8, 300},
             Edicao{&lblRetorno, "Processa Retorno", &edtRetorno, "RETORNO_PAGAMENTO_ELETRONICO",
                    &TabPagamento, 8, 50, 300},
             Edicao{&lblCodigoISPB, "Codigo ISPB", &edtCodigoISPB, "CODIGO_ISPB", &TabPagamento,
                    330, 8, 100},
             Edicao{&lblVersao, "Versão Layout Arquivo", &edtVersao,
                    "VERSAO_LEIAUTE_ARQUIVO_PAGFOR", &TabPagamento, 8, 134, 140},
             Edicao{&lblDensidade, "Densidade Gravação Remessa", &edtDensidade,
                    "DENSIDADE_GRAVACAO_PAGFOR", &TabPagamento, 170, 134, 180},
             Edicao{&lblRemessaInicial, "Número Inícial Remessa", &edtRemessaInicial,
                    "NUMERO_INICIAL_REMESSA_PAGFOR", &TabPagamento, 370, 134, 150},
             Edicao{&lblLinhas, "Quantidade Linhas", &edtLinhas, "QUANTIDADE_LINHAS", &TabCheque, 8,
                    236, 120},
             Edicao{&lblLargura, "Largura", &edtLargura, "LARGURA", &TabCheque, 140, 236, 120},
             Edicao{&lblDigito, "Digito Impressora", &edtDigito, "DIGITO_IMPRESSORA_CHEQUE",
                    &TabCheque, 272, 236, 120},
             Edicao{&lblCheques, "Quantidade Cheques", &edtCheques, "QUANTIDADE_CHEQUES",
                    &TabCheque, 404, 236, 120},
         }) {
        Coloca(*e.rotulo, *e.pai, e.esquerda, e.topo, e.largura, 13);
        e.rotulo->SetCaption(e.legenda);
        // The edit sits 16 below the top of its label. For HOME_PAGE the label is at 46 and the
        // edit at 62, ending at 83, which fits the header panel's height of 96.
        Coloca(*e.edit, *e.pai, e.esquerda, e.topo + 16, e.largura);
        e.edit->SetDataSource(banco);
        e.edit->SetDataField(e.campo);
    }
    for (DBEdit* e : {&edtRemessa, &edtRetorno, &edtVersao, &edtDensidade})
        e->SetCharCase(EditCharCase::ecLowerCase);
    edtVersao.SetMaxLength(3);
    edtDensidade.SetMaxLength(5);
    edtRemessaInicial.SetMaxLength(5);
    Coloca(DBCheckBox1, Panel1, 410, 66, 180);
    DBCheckBox1.SetCaption("Banco Correspondente");
    DBCheckBox1.SetDataSource(banco);
    DBCheckBox1.SetDataField("BANCO_CORRESPONDENTE");
    // The field holds "1" or "0", so the box has to be told which value means ticked.
    DBCheckBox1.SetValueChecked("1");
    DBCheckBox1.SetValueUnchecked("0");
    Coloca(lblLeiaute, TabPagamento, 8, 92, 100, 13);
    lblLeiaute.SetCaption("Leiaute");
    Coloca(cbLeiaute, TabPagamento, 8, 108, 140);
    cbLeiaute.Items().Assign({"CNAB 240", "CNAB 320", "CNAB 400", "CNAB 500", "CNAB 600"});
    cbLeiaute.SetDataSource(banco);
    cbLeiaute.SetDataField("LEIAUTE_PAGFOR");

    PageControl1.SetParent(this);
    PageControl1.SetAlign(Align::alClient);
    for (auto [aba, legenda] :
         {std::pair{&TabPagamento, "Pagamento Eletrônico"}, std::pair{&TabCheque, "Cheque"},
          std::pair{&TabTipos, "Tipos de Códigos de Barra"},
          std::pair{&TabExtrato, "Extrato Bancário"},
          std::pair{&TabProdutos, "Produtos Financeiros"}}) {
        aba->SetPageControl(&PageControl1);
        aba->SetCaption(legenda);
    }
    // The form opens on the statement tab, although the electronic payment tab comes first.
    PageControl1.SetActivePage(&TabExtrato);

    // The cheque drawing: each button where its item prints.
    Coloca(lblPague, TabCheque, 8, 40, 140, 13);
    lblPague.SetCaption("Pague por este cheque");
    Coloca(lblNominalA, TabCheque, 8, 120, 70, 13);
    lblNominalA.SetCaption("Nominal a");
    Coloca(lblAssinatura, TabCheque, 480, 200, 90, 13);
    lblAssinatura.SetCaption("Assinatura");
    struct Item {
        Button* botao;
        const char* legenda;
        int esquerda, topo, largura;
    };
    // These buttons lay out a sample cheque; each one opens the dialog for the item it shows, and
    // none of them holds data.
    for (const Item& i :
         {Item{&b_valor, "&R$ 1.234,78", 540, 8, 120},
          Item{&b_extenso1, "(&Hum mil, Duzentos e trinta e quatro reais e Setenta e ", 150, 36,
               420},
          Item{&b_extenso2, "&Oito Centavos) ****************************", 8, 72, 420},
          Item{&b_nominal, "No&me da Empresa", 90, 116, 300},
          Item{&b_cidade, "C&idade, Dia de Mês ", 300, 156, 180},
          Item{&b_ano, "&Ano", 490, 156, 60}, Item{&btVencimento, "&Vencimento", 8, 156, 120}}) {
        Coloca(*i.botao, TabCheque, i.esquerda, i.topo, i.largura, 25);
        i.botao->SetCaption(i.legenda);
    }
    // Each click creates a fresh dialog and Abre frees it, so nothing carries over in the dialog
    // object between two openings.
    b_valor.OnClick = [this](Component*) {
        Abre(velta::ui::Create<TF_Detalhe_Banco_Cheque_Valores>(this));
    };
    b_extenso1.OnClick = [this](Component*) {
        Abre(velta::ui::Create<TF_Detalhe_Banco_Cheque_Extenso>(this));
    };
    b_extenso2.OnClick = [this](Component*) {
        Abre(velta::ui::Create<TF_Detalhe_Banco_Cheque_Extenso2>(this));
    };
    b_nominal.OnClick = [this](Component*) {
        Abre(velta::ui::Create<TF_Detalhe_Banco_Cheque_Nominal>(this));
    };
    b_cidade.OnClick = [this](Component*) {
        Abre(velta::ui::Create<TF_Detalhe_Banco_Cheque_Data>(this));
    };
    b_ano.OnClick = [this](Component*) {
        Abre(velta::ui::Create<TF_Detalhe_Banco_Cheque_Ano>(this));
    };
    btVencimento.OnClick = [this](Component*) {
        Abre(velta::ui::Create<TF_Detalhe_Banco_Cheque_Vencimento>(this));
    };

    // Barcode types.
    Q_TipoCodBar.SQL().SetText(
        "SELECT /*PRG# 3467*/ T.ID_TIPO_CODBAR, T.CODIGO_BANCO, T.DESCRICAO,"
        " T.CODIGO_BARRA_PADRAO FROM VELTA_FIN.TIPO_CODBAR T WHERE T.CODIGO_BANCO ="
        " :codigo_banco ORDER BY T.ID_TIPO_CODBAR");
    // ID_TIPO_CODBAR is both assigned and searched for, hence the OLD_ parameter in the WHERE
    // clause.
    Upd_TipoCodBar.ModifySQL().SetText(
        "UPDATE /*PRG# 3467*/ VELTA_FIN.TIPO_CODBAR SET ID_TIPO_CODBAR = :ID_TIPO_CODBAR,"
        " CODIGO_BANCO = :CODIGO_BANCO, DESCRICAO = :DESCRICAO, CODIGO_BARRA_PADRAO ="
        " :CODIGO_BARRA_PADRAO WHERE ID_TIPO_CODBAR = :OLD_ID_TIPO_CODBAR");
    Upd_TipoCodBar.InsertSQL().SetText(
        "INSERT /*PRG# 3467*/ INTO VELTA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO,"
        " DESCRICAO, CODIGO_BARRA_PADRAO) VALUES (:ID_TIPO_CODBAR, :CODIGO_BANCO, :DESCRICAO,"
        " :CODIGO_BARRA_PADRAO)");
    Upd_TipoCodBar.DeleteSQL().SetText(
        "DELETE /*PRG# 3467*/ FROM VELTA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR ="
        " :OLD_ID_TIPO_CODBAR");
    // Histories.
    Q_HistConcBanco.SQL().SetText(
        "SELECT /*PRG# 3467*/ H.*, C.DESCRICAO DESC_HIST_CRE, D.DESCRICAO DESC_HIST_DEB FROM"
        " VELTA_FIN.HISTORICO_CONCILIACAO_EXTRATO H LEFT JOIN VELTA_FIN.HISTORICO_BANCARIO C ON"
        " C.CODIGO_HISTORICO_BANCARIO = H.CODIGO_HISTORICO_BANCARIO LEFT JOIN"
        " VELTA_FIN.HISTORICO_BANCARIO D ON D.CODIGO_HISTORICO_BANCARIO ="
        " H.CODIGO_HISTORICO_BANCARIO_DEB WHERE H.CODIGO_BANCO = :codigo_banco");
    // Only columns of the history table itself are written. DESC_HIST_CRE and DESC_HIST_DEB come
    // from two joins on the same description table, one for the credit code and one for the debit
    // code, and serve the grid.
    Upd_HistConcBanco.ModifySQL().SetText(
        "UPDATE /*PRG# 3467*/ VELTA_FIN.HISTORICO_CONCILIACAO_EXTRATO SET CODIGO_BANCO ="
        " :CODIGO_BANCO, HISTORICO_CORRESPONDENTE = :HISTORICO_CORRESPONDENTE,"
        " CODIGO_HISTORICO_BANCARIO = :CODIGO_HISTORICO_BANCARIO, CODIGO_HISTORICO_BANCARIO_DEB ="
        " :CODIGO_HISTORICO_BANCARIO_DEB, ATUALIZA_EXTRATO = :ATUALIZA_EXTRATO,"
        " FORMA_BUSCA_HIST_BANCARIO = :FORMA_BUSCA_HIST_BANCARIO WHERE"
        " ID_HISTOR_CONCILIACAO_EXTRATO = :OLD_ID_HISTOR_CONCILIACAO_EXTRATO");
    Upd_HistConcBanco.InsertSQL().SetText(
        "INSERT /*PRG# 3467*/ INTO VELTA_FIN.HISTORICO_CONCILIACAO_EXTRATO"
        " (ID_HISTOR_CONCILIACAO_EXTRATO, CODIGO_BANCO, HISTORICO_CORRESPONDENTE,"
        " CODIGO_HISTORICO_BANCARIO, CODIGO_HISTORICO_BANCARIO_DEB, ATUALIZA_EXTRATO,"
        " FORMA_BUSCA_HIST_BANCARIO) VALUES (:ID_HISTOR_CONCILIACAO_EXTRATO, :CODIGO_BANCO,"
        " :HISTORICO_CORRESPONDENTE, :CODIGO_HISTORICO_BANCARIO, :CODIGO_HISTORICO_BANCARIO_DEB,"
        " :ATUALIZA_EXTRATO, :FORMA_BUSCA_HIST_BANCARIO)");
    Upd_HistConcBanco.DeleteSQL().SetText(
        "DELETE /*PRG# 3467*/ FROM VELTA_FIN.HISTORICO_CONCILIACAO_EXTRATO WHERE"
        " ID_HISTOR_CONCILIACAO_EXTRATO = :OLD_ID_HISTOR_CONCILIACAO_EXTRATO");
    // Products.
    Q_ProdutoFinanceiro.SQL().SetText(
        "SELECT /*PRG# 3467*/ B.ID_BANCO_PRODUTO_FINANCEIRO, B.ID_PRODUTO_FINANCEIRO,"
        " B.CODIGO_BANCO, P.DESCRICAO FROM VELTA_FIN.BANCO_PRODUTO_FINANCEIRO B LEFT JOIN"
        " VELTA_FIN.PRODUTO_FINANCEIRO P ON P.ID_PRODUTO_FINANCEIRO = B.ID_PRODUTO_FINANCEIRO"
        " WHERE B.CODIGO_BANCO = :codigo_banco");
    // DESCRICAO belongs to the joined product table and is left out on purpose of the statement:
    // the link row stores just its key, the product and the bank.
    Upd_BancoProdutoFinanceiro.InsertSQL().SetText(
        "INSERT /*PRG# 3467*/ INTO VELTA_FIN.BANCO_PRODUTO_FINANCEIRO"
        " (ID_BANCO_PRODUTO_FINANCEIRO, ID_PRODUTO_FINANCEIRO, CODIGO_BANCO) VALUES"
        " (:ID_BANCO_PRODUTO_FINANCEIRO, :ID_PRODUTO_FINANCEIRO, :CODIGO_BANCO)");
    Upd_BancoProdutoFinanceiro.ModifySQL().SetText(
        "UPDATE /*PRG# 3467*/ VELTA_FIN.BANCO_PRODUTO_FINANCEIRO SET ID_PRODUTO_FINANCEIRO ="
        " :ID_PRODUTO_FINANCEIRO, CODIGO_BANCO = :CODIGO_BANCO WHERE"
        " ID_BANCO_PRODUTO_FINANCEIRO = :OLD_ID_BANCO_PRODUTO_FINANCEIRO");
    Upd_BancoProdutoFinanceiro.DeleteSQL().SetText(
        "DELETE /*PRG# 3467*/ FROM VELTA_FIN.BANCO_PRODUTO_FINANCEIRO WHERE"
        " ID_BANCO_PRODUTO_FINANCEIRO = :OLD_ID_BANCO_PRODUTO_FINANCEIRO");
    struct Filho {
        db::Query* q;
        db::UpdateSQL* u;
        db::DataSource* fonte;
    };
    // The three child queries are wired alike: statements, cached updates, then the data source
    // their grid reads. Cached updates mean a post alone does not reach the database; something
    // has to apply it.
    for (const Filho& f :
         {Filho{&Q_TipoCodBar, &Upd_TipoCodBar, &DS_TipoCodBar},
          Filho{&Q_HistConcBanco, &Upd_HistConcBanco, &DS_HistConcBanco},
          Filho{&Q_ProdutoFinanceiro, &Upd_BancoProdutoFinanceiro, &DS_ProdutoFinanceiro}}) {
        f.q->SetUpdateObject(f.u);
        f.q->SetCachedUpdates(true);
        f.fonte->SetDataSet(f.q);
    }
    Q_TipoCodBar.AfterInsert = [this](db::Dataset& d) { Q_TipoCodBarAfterInsert(d); };
    Q_TipoCodBar.BeforePost = [this](db::Dataset& d) { Q_TipoCodBarBeforePost(d); };
    Q_HistConcBanco.AfterInsert = [this](db::Dataset& d) { Q_HistConcBancoAfterInsert(d); };
    Q_HistConcBanco.BeforePost = [this](db::Dataset& d) { Q_HistConcBancoBeforePost(d); };
    // The link row takes its key from a sequence and its bank from the list's current row, so the
    // caller sets just the product.
    Q_ProdutoFinanceiro.AfterInsert = [this](db::Dataset& d) {
        d.FieldByName("ID_BANCO_PRODUTO_FINANCEIRO")
            .SetAsFloat(ProximoValorSequencia("VELTA_FIN.SQ_BANCO_PRODUTO_FINANCEIRO"));
        d.FieldByName("CODIGO_BANCO").SetValue(CodigoBanco());
    };
    // Product links have no dialog to save them, so each post is applied at once and the cache is
    // then cleared, in that order. The cast holds because this handler is attached to
    // Q_ProdutoFinanceiro alone, which is a Query.
    Q_ProdutoFinanceiro.AfterPost = [](db::Dataset& d) {
        auto& q = static_cast<db::Query&>(d);
        q.ApplyUpdates();
        q.CommitUpdates();
    };

    struct Aba {
        Panel* painel;
        WinControl* pai;
        DBGrid* grade;
        db::DataSource* fonte;
    };
    // Each child tab gets a 30-high button strip on top, and the grid fills the rest.
    for (const Aba& a : {Aba{&pnlTipos, &TabTipos, &DBGrid1, &DS_TipoCodBar},
                         Aba{&pnlExtrato, &TabExtrato, &DBGrid3, &DS_HistConcBanco},
                         Aba{&pnlProdutos, &TabProdutos, &DBGrid2, &DS_ProdutoFinanceiro}}) {
        a.painel->SetParent(a.pai);
        a.painel->SetAlign(Align::alTop);
        a.painel->SetHeight(30);
        a.grade->SetParent(a.pai);
        a.grade->SetAlign(Align::alClient);
        a.grade->SetDataSource(a.fonte);
        // Rows cannot be typed into here; changes go through the buttons, which save the bank
        // first where that is needed.
        a.grade->SetReadOnly(true);
    }
    DBGrid1.AddColumn("ID_TIPO_CODBAR", "Código", 70);
    DBGrid1.AddColumn("DESCRICAO", "Descrição", 300);
    Coloca(lblPadrao, pnlTipos, 360, 8, 160, 13);
    lblPadrao.SetCaption("Código de Barra Padrão");
    DBGrid3.AddColumn("HISTORICO_CORRESPONDENTE", "Descrição Extrato", 200);
    DBGrid3.AddColumn("CODIGO_HISTORICO_BANCARIO", "Histórico Crédito", 110);
    DBGrid3.AddColumn("DESC_HIST_CRE", "Descrição", 140);
    DBGrid3.AddColumn("CODIGO_HISTORICO_BANCARIO_DEB", "Histórico Débito", 110);
    DBGrid3.AddColumn("DESC_HIST_DEB", "Descrição", 140);
    DBGrid3.AddColumn("FORMA_BUSCA_HIST_BANCARIO", "Forma Busca", 100);
    DBGrid3.AddColumn("ATUALIZA_EXTRATO", "Atualiza Extrato", 110);
    DBGrid2.AddColumn("ID_PRODUTO_FINANCEIRO", "Código", 70);
    DBGrid2.AddColumn("DESCRICAO", "Descrição", 300);
    struct Botao {
        SpeedButton* b;
        Panel* painel;
        const char* legenda;
        int esquerda;
    };
    for (const Botao& b : {Botao{&bt_AdicionaTpCodBar, &pnlTipos, "Adiciona", 4},
                           Botao{&bt_ModificaTpCodBar, &pnlTipos, "Modifica", 90},
                           Botao{&bt_ExcluirTpCodBar, &pnlTipos, "Exclui", 176},
                           Botao{&b_copiaTpCodBar, &pnlTipos, "&Copia", 262},
                           Botao{&b_adiciona, &pnlExtrato, "&Adiciona", 4},
                           Botao{&b_modifica, &pnlExtrato, "&Modifica", 90},
                           Botao{&b_exclui, &pnlExtrato, "&Exclui", 176},
                           Botao{&SpeedButton2, &pnlProdutos, "Adiciona", 4},
                           Botao{&SpeedButton4, &pnlProdutos, "Exclui", 90}}) {
        Coloca(*b.b, *b.painel, b.esquerda, 4, 82);
        b.b->SetCaption(b.legenda);
    }
    b_adiciona.OnClick = Bind(this, &TF_Banco_Detalhe::b_adicionaClick);
    b_modifica.OnClick = Bind(this, &TF_Banco_Detalhe::b_modificaClick);
    b_exclui.OnClick = Bind(this, &TF_Banco_Detalhe::b_excluiClick);
    // Double-clicking a history does the same as the modify button, including saving a pending
    // bank.
    DBGrid3.OnDblClick = Bind(this, &TF_Banco_Detalhe::b_modificaClick);
    SpeedButton2.OnClick = Bind(this, &TF_Banco_Detalhe::SpeedButton2Click);
    SpeedButton4.OnClick = Bind(this, &TF_Banco_Detalhe::SpeedButton4Click);
    bt_AdicionaTpCodBar.OnClick = Bind(this, &TF_Banco_Detalhe::bt_AdicionaTpCodBarClick);
    bt_ModificaTpCodBar.OnClick = Bind(this, &TF_Banco_Detalhe::bt_ModificaTpCodBarClick);
    bt_ExcluirTpCodBar.OnClick = Bind(this, &TF_Banco_Detalhe::bt_ExcluirTpCodBarClick);
    b_copiaTpCodBar.OnClick = Bind(this, &TF_Banco_Detalhe::b_copiaTpCodBarClick);
    DBGrid1.OnDblClick = Bind(this, &TF_Banco_Detalhe::bt_ModificaTpCodBarClick);
    // The grids' menus press their buttons; a title click orders a grid.
    DBGrid3.SetPopupMenu(&PopupMenu2);
    // The init-capture copies the pointer into the lambda: a structured binding cannot be captured
    // directly in C++17, and the loop variable is gone by the time the menu is used.
    for (auto [item, botao] : {std::pair{&Adiciona1, &b_adiciona},
                               std::pair{&Modifica1, &b_modifica}, std::pair{&Exclui1, &b_exclui}})
        item->OnClick = [botao = botao](Component*) { botao->Click(); };
    Adiciona2.SetCaption("Adiciona");
    // The barcode menu also answers to keys: Insert adds, Alt+Enter modifies and Ctrl+Delete
    // deletes.
    Adiciona2.SetShortCut(ShortCut(VK_INSERT, 0));
    Modifica2.SetCaption("Modifica");
    Modifica2.SetShortCut(ShortCut(VK_RETURN, ssAlt));
    Exclui2.SetCaption("Exclui");
    Exclui2.SetShortCut(ShortCut(VK_DELETE, ssCtrl));
    N2.SetCaption("-");
    Cpia1.SetCaption("Cópia");
    // N2 is a separator and has no button. Its null needs the cast so that all the pairs in the
    // list have the same type.
    for (auto [item, botao] :
         {std::pair{&Adiciona2, &bt_AdicionaTpCodBar}, std::pair{&Modifica2, &bt_ModificaTpCodBar},
          std::pair{&Exclui2, &bt_ExcluirTpCodBar},
          std::pair{&N2, static_cast<SpeedButton*>(nullptr)},
          std::pair{&Cpia1, &b_copiaTpCodBar}}) {
        PopupMenu3.Add(item);
        // The separator is added to the menu but gets no handler.
        if (botao != nullptr)
            item->OnClick = [botao = botao](Component*) {
                // Tested at click time, so a menu item or its shortcut does nothing while the
                // matching button is disabled.
                if (botao->Enabled())
                    botao->Click();
            };
    }
    DBGrid1.SetPopupMenu(&PopupMenu3);
    DBGrid1.OnTitleClick = [this](DBGridColumn& coluna) { OrdenaGridPorColuna(DBGrid1, coluna); };
    DBGrid3.OnTitleClick = [this](DBGridColumn& coluna) { OrdenaGridPorColuna(DBGrid3, coluna); };
    DBEdit1.OnExit = Bind(this, &TF_Banco_Detalhe::DBEdit1Exit);
    edtCodigoISPB.OnKeyPress = Bind(this, &TF_Banco_Detalhe::edtCodigoISPBKeyPress);
    edtCodigoISPB.OnChange = Bind(this, &TF_Banco_Detalhe::edtCodigoISPBChange);
    OnShow = Bind(this, &TF_Banco_Detalhe::FormShow);
    FirstTabField = &DBEdit1;
    // The two child dialogs are created once here and reused. The handlers below call them through
    // F_TipoCodBar and F_Banco_Detalhe_Extrato_Bancario, mostly without a null test, so these
    // calls must stay.
    velta::ui::Create<TF_TipoCodBar>(this);
    velta::ui::Create<TF_Banco_Detalhe_Extrato_Bancario>(this);
}

TF_Banco_Detalhe::~TF_Banco_Detalhe() {
    // Only the instance that the global points to may clear it.
    if (F_Banco_Detalhe == this)
        F_Banco_Detalhe = nullptr;
}

// The code is read from the list's row each time and never cached, so it follows what the user
// types in a new bank. Without a list, or with its query closed, the result is a null variant.
rtl::Variant TF_Banco_Detalhe::CodigoBanco() const {
    return F_Banco != nullptr && F_Banco->Q_Banco.Active()
               ? F_Banco->Q_Banco.FieldByName("CODIGO_BANCO").Value()
               : rtl::Variant::Null();
}

bool TF_Banco_Detalhe::BancoPossuiContaHomologada(double codigo_banco) {
    // The qualified name matters: unqualified, the call would find this member itself instead of
    // the function in payables.
    return payables::BancoPossuiContaHomologada(framework::DataBase(), codigo_banco);
}

bool TF_Banco_Detalhe::ExisteTipoCodBarPadrao(double banco, double tipo) {
    // Qualified for the same reason; the member only adds the shared database connection.
    return payables::ExisteTipoCodBarPadrao(framework::DataBase(), banco, tipo);
}

// Locks the code, the name and the correspondent-bank box together, with the menu colour showing
// the locked edits. HOME_PAGE is not part of the lock and stays editable.
void TF_Banco_Detalhe::HabilitaDadosBanco(bool habilita) {
    for (DBEdit* e : {&DBEdit1, &DBEdit2}) {
        e->SetReadOnly(!habilita);
        e->SetColor(habilita ? clWindow : clMenu);
    }
    DBCheckBox1.SetEnabled(habilita);
}

void TF_Banco_Detalhe::ReabreFilhos() {
    for (db::Query* q : {&Q_TipoCodBar, &Q_ProdutoFinanceiro, &Q_HistConcBanco}) {
        // The query has to be closed before its parameter changes and reopened to fetch the new
        // bank's rows. For a new bank without a code the parameter is null, and since a comparison
        // with NULL matches no row, the three grids come up empty.
        q->Close();
        q->ParamByName("codigo_banco").SetValue(CodigoBanco());
        q->Open();
    }
}

// After the base handling, the children are loaded for the current bank. A bank being inserted is
// always unlocked, because its code still has to be typed; any other is locked when it has a
// homologated account.
void TF_Banco_Detalhe::FormShow(Component* Sender) {
    TF_DetailGrid2::FormShow(Sender);
    ReabreFilhos();
    if (MainTable != nullptr && MainTable->State() == db::DatasetState::Insert)
        HabilitaDadosBanco(true);
    else
        HabilitaDadosBanco(!BancoPossuiContaHomologada(NumeroDe(CodigoBanco())));
}

void TF_Banco_Detalhe::DBEdit1Exit(Component*) {
    // Leaving the code edit while only browsing must not touch the row, as setting a field needs
    // an edit state.
    if (F_Banco == nullptr || !EmEdicao(&F_Banco->Q_Banco))
        return;
    const rtl::Variant codigo = CodigoBanco();
    // Both fields are replaced by what the bank table holds for the code just left, or by null
    // when the code is empty. Text typed in them before leaving the code is overwritten.
    for (const char* c : {"NOME", "HOME_PAGE"})
        F_Banco->Q_Banco.FieldByName(c).SetValue(
            codigo.IsNullOrEmpty()
                ? rtl::Variant::Null()
                : RetornaValorCampo("VELTA_FIN.BANCO", c, "CODIGO_BANCO", "", codigo));
}

void TF_Banco_Detalhe::edtCodigoISPBKeyPress(Component*, KeyChar& Key) {
    // Setting Key to 0 swallows the character, so a refused key never reaches the edit.
    if (!TeclaAceitaIspb(static_cast<char>(Key)))
        Key = 0;
}

void TF_Banco_Detalhe::edtCodigoISPBChange(Component*) {
    // The limit of 8 characters is set as soon as the edit has text; while it is empty the limit
    // is left as it was.
    if (!edtCodigoISPB.Text().empty())
        edtCodigoISPB.SetMaxLength(8);
}

// Saves a bank with unsaved changes before its child rows are touched, so that a new bank is
// stored before rows carry its code. Afterwards the bank is put back into edit, because Grava may
// have ended that state and the user is still working on the form. With nothing pending it neither
// saves nor starts an edit.
void TF_Banco_Detalhe::GravaBancoPendente() {
    if (!EmEdicao(MainTable))
        return;
    Grava();
    if (!EmEdicao(MainTable))
        MainTable->Edit();
}

void TF_Banco_Detalhe::b_adicionaClick(Component*) {
    // The order matters: the insert hook copies the bank code into the new history, so the bank is
    // saved first.
    GravaBancoPendente();
    F_Banco_Detalhe_Extrato_Bancario->NovoRegistro(Q_HistConcBanco);
}

void TF_Banco_Detalhe::b_modificaClick(Component*) {
    GravaBancoPendente();
    // The test comes after the save, so it sees the query as it stands when the dialog takes the
    // row.
    if (Q_HistConcBanco.Active() && !Q_HistConcBanco.IsEmpty())
        F_Banco_Detalhe_Extrato_Bancario->AlteraRegistro(Q_HistConcBanco);
}

void TF_Banco_Detalhe::b_excluiClick(Component*) {
    GravaBancoPendente();
    // With no history selected the click has no effect beyond saving a pending bank.
    if (Q_HistConcBanco.Active() && !Q_HistConcBanco.IsEmpty())
        F_Banco_Detalhe_Extrato_Bancario->ExcluiRegistro(Q_HistConcBanco);
}

// A new history starts with its sequence key, the current bank, ATUALIZA_EXTRATO at 1 and
// FORMA_BUSCA_HIST_BANCARIO at 0; the dialog can then change the choices.
void TF_Banco_Detalhe::Q_HistConcBancoAfterInsert(db::Dataset& d) {
    d.FieldByName("ID_HISTOR_CONCILIACAO_EXTRATO")
        .SetAsFloat(ProximoValorSequencia("VELTA_FIN.SQ_HISTOR_CONCILIACAO_EXTRATO"));
    d.FieldByName("CODIGO_BANCO").SetValue(CodigoBanco());
    d.FieldByName("ATUALIZA_EXTRATO").SetAsFloat(1);
    d.FieldByName("FORMA_BUSCA_HIST_BANCARIO").SetAsFloat(0);
}

void TF_Banco_Detalhe::Q_HistConcBancoBeforePost(db::Dataset& d) {
    // Trimmed first, so a description of blanks alone counts as missing.
    if (rtl::Trim(d.FieldByName("HISTORICO_CORRESPONDENTE").AsString()).empty()) {
        MessageBox("Campo descrição precisa ser preenchido.", ".:: Informação ::.",
                   MB_OK | MB_ICONINFORMATION);
        // Abort raises, which stops the post and leaves the row in edit for correction.
        rtl::Abort();
    }
}

// Saves the bank, lets the user pick a product that is not yet linked to it, and posts the link.
// The NOT EXISTS clause leaves linked products out of the search, so the same product is not
// offered twice for one bank.
void TF_Banco_Detalhe::SpeedButton2Click(Component*) {
    GravaBancoPendente();
    if (F_PesquisaGlobal5 == nullptr)
        return;
    db::Params p;
    p.CreateParam("codigo_banco").SetValue(CodigoBanco());
    const rtl::Variant v = F_PesquisaGlobal5->Open(
        "SELECT /*PRG# 3467*/ P.ID_PRODUTO_FINANCEIRO \"Código\", P.DESCRICAO \"Descrição\""
        " FROM VELTA_FIN.PRODUTO_FINANCEIRO P WHERE NOT EXISTS (SELECT 1 FROM"
        " VELTA_FIN.BANCO_PRODUTO_FINANCEIRO B WHERE B.ID_PRODUTO_FINANCEIRO ="
        " P.ID_PRODUTO_FINANCEIRO AND B.CODIGO_BANCO = :codigo_banco)",
        1, 2, 3, pgStyle::pgWordSearch, "", p);
    // An empty result means nothing was chosen, so no row is started.
    if (v.IsNullOrEmpty())
        return;
    // Insert runs the hook that sets the key and bank, the product is filled next, and Post then
    // triggers the immediate write.
    Q_ProdutoFinanceiro.Insert();
    Q_ProdutoFinanceiro.FieldByName("ID_PRODUTO_FINANCEIRO").SetValue(v);
    // The query is not reopened, so the join does not supply the description of the new row; it is
    // fetched here for the grid alone.
    Q_ProdutoFinanceiro.FieldByName("DESCRICAO")
        .SetValue(RetornaValorCampo("VELTA_FIN.PRODUTO_FINANCEIRO", "DESCRICAO",
                                    "ID_PRODUTO_FINANCEIRO", "", v));
    Q_ProdutoFinanceiro.Post();
}

void TF_Banco_Detalhe::SpeedButton4Click(Component*) {
    if (MainTable != nullptr && !EmEdicao(MainTable))
        MainTable->Edit();
    // The conditions run left to right, so the question appears only when there is a row to
    // delete.
    if (!Q_ProdutoFinanceiro.Active() || Q_ProdutoFinanceiro.IsEmpty() ||
        MessageBox("Deseja excluir o registro ?", ".:: Confirmação ::.",
                   MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // AfterPost does not run for a delete, so the cached removal is applied and cleared here by
    // hand.
    Q_ProdutoFinanceiro.Delete();
    Q_ProdutoFinanceiro.ApplyUpdates();
    Q_ProdutoFinanceiro.CommitUpdates();
}

void TF_Banco_Detalhe::bt_AdicionaTpCodBarClick(Component*) {
    GravaBancoPendente();
    // GravaBancoPendente returns early for a bank that is only being browsed, so this line puts
    // such a bank into edit too.
    if (MainTable != nullptr && !EmEdicao(MainTable))
        MainTable->Edit();
    if (bt_AdicionaTpCodBar.Enabled())
        F_TipoCodBar->NovoRegistro(Q_TipoCodBar);
}

void TF_Banco_Detalhe::bt_ModificaTpCodBarClick(Component*) {
    GravaBancoPendente();
    if (MainTable != nullptr && !EmEdicao(MainTable))
        MainTable->Edit();
    // The button state is checked again because the grid's double click also arrives here and does
    // not depend on the button.
    if (bt_ModificaTpCodBar.Enabled() && Q_TipoCodBar.Active() && !Q_TipoCodBar.IsEmpty())
        F_TipoCodBar->AlteraRegistro(Q_TipoCodBar);
}

// Deletes a barcode type together with its CONFIG_BOLETO rows. It checks the button and the row,
// counts the dependent rows, asks before removing them, and only then passes the type itself to
// its dialog for deletion.
void TF_Banco_Detalhe::bt_ExcluirTpCodBarClick(Component*) {
    if (!bt_ExcluirTpCodBar.Enabled())
        return;
    if (!Q_TipoCodBar.Active() || Q_TipoCodBar.IsEmpty()) {
        MessageBox("Não foi encontrado nenhum \"Tipo de CodBar\" para ser excluído!",
                   ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
        rtl::Abort();
    }
    const rtl::Variant tipo = Q_TipoCodBar.FieldByName("ID_TIPO_CODBAR").Value();
    // The aggregate goes in the place of the column name, so the look-up returns the number of
    // dependent rows. With 0 rows the question is skipped; with 12, for instance, it is asked.
    if (NumeroDe(RetornaValorCampo("VELTA_FIN.CONFIG_BOLETO", "COUNT(1)", "ID_TIPO_CODBAR", "",
                                   tipo)) > 0) {
        if (MessageBox("Existem registros de campos para esse tipo de CodBar.\rDeseja excluir "
                       "eles para poder continuar?",
                       ".:: Confirmação ::.", MB_YESNO | MB_ICONQUESTION) != IDYES)
            rtl::Abort();
        db::Params p;
        p.CreateParam("tipo").SetValue(tipo);
        // Runs directly on the database and not through a cached query, so the dependent rows are
        // removed before the type is handed over.
        framework::Execute(
            "DELETE /*PRG# 3467*/ VELTA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = :tipo", p);
    }
    F_TipoCodBar->ExcluiRegistro(Q_TipoCodBar);
    if (MainTable != nullptr && !EmEdicao(MainTable))
        MainTable->Edit();
}

void TF_Banco_Detalhe::b_copiaTpCodBarClick(Component*) {
    if (!Q_TipoCodBar.Active() || Q_TipoCodBar.IsEmpty()) {
        MessageBox("Não foi encontrado nenhum \"Tipo de CodBar\" para ser copiado!",
                   ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
        return;
    }
    // Kept in a variable because the query is closed further down, and the value is needed
    // afterwards to find the row again.
    const rtl::Variant atual = Q_TipoCodBar.FieldByName("ID_TIPO_CODBAR").Value();
    auto* copia = velta::ui::Create<TF_Copia_Config_Boleto>(this);
    // The dialog learns its source through these fields and captions, so they must be filled
    // before it is shown.
    copia->codigoBancoOrigem = NumeroDe(CodigoBanco());
    copia->idTipoCodBarOrigem = NumeroDe(atual);
    copia->L_BancoOrigem.SetCaption(
        rtl::VarToStr(CodigoBanco()) + " - " +
        (F_Banco != nullptr ? F_Banco->Q_Banco.FieldByName("NOME").AsString() : std::string()));
    copia->L_TipoCodBarOrigem.SetCaption(rtl::VarToStr(atual) + " - " +
                                         Q_TipoCodBar.FieldByName("DESCRICAO").AsString());
    copia->ShowModal();
    ui::Free(copia);
    // Closing and reopening shows rows that the copy may have added for this bank. The bank
    // parameter is not set again, so it keeps the value from ReabreFilhos, and Locate returns to
    // the type that was selected.
    Q_TipoCodBar.Close();
    Q_TipoCodBar.Open();
    Q_TipoCodBar.Locate("ID_TIPO_CODBAR", atual);
}

void TF_Banco_Detalhe::Q_TipoCodBarAfterInsert(db::Dataset& d) {
    d.FieldByName("ID_TIPO_CODBAR").SetAsFloat(ProximoValorSequencia("VELTA_FIN.SQ_TIPO_CODBAR"));
    d.FieldByName("CODIGO_BANCO").SetValue(CodigoBanco());
    // A new type starts as not the default; the post hook raises this to 1 when the dialog's box
    // is ticked.
    d.FieldByName("CODIGO_BARRA_PADRAO").SetAsFloat(0);
}

// Guards the rule of one default barcode type per bank, using the box in the type dialog. Without
// a dialog or a tick, the post goes on and CODIGO_BARRA_PADRAO keeps its value. With a tick, an
// existing default stops the post with a message; otherwise the field becomes 1.
void TF_Banco_Detalhe::Q_TipoCodBarBeforePost(db::Dataset& d) {
    if (F_TipoCodBar == nullptr || !F_TipoCodBar->Chk_Padrao.Checked())
        return;
    // The type's own key goes along with the bank, and it is already filled for a new row because
    // the insert hook ran first.
    if (ExisteTipoCodBarPadrao(NumeroDe(d.FieldByName("CODIGO_BANCO").Value()),
                               NumeroDe(d.FieldByName("ID_TIPO_CODBAR").Value()))) {
        MessageBox(
            "Operação não permitida! Já existe um Tipo de Codigo de Barras Padrão para "
            "este Banco.",
            ".:: Informação ::.", MB_OK | MB_ICONINFORMATION);
        rtl::Abort();
    }
    d.FieldByName("CODIGO_BARRA_PADRAO").SetAsFloat(1);
}

VELTA_REGISTER_FORM(TF_Banco_Detalhe)
