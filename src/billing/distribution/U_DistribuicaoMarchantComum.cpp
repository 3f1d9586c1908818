/*
 * Holds what the distribution screens share: the layout, the cached header and line queries, the
 * searches and the add, modify, delete, undo and close flows. Derived classes supply the order and
 * product SQL, the client filter, the line dialog and Grava. A line operation saves the header
 * through Grava, lets the dialog change the lines, refreshes the products still to distribute and
 * then checks that the header has lines. Two keys run in parallel: Distribuicao() is the number in
 * the field, while sequencial_distribuicao is the header last loaded or saved. The order has to be
 * opened first, since every other query depends on it.
 */
#include "billing/distribution/U_DistribuicaoMarchantComum.h"

#include "billing/TransacaoBilling.h"
#include "billing/console/U_Faturamento.h"
#include "framework/forms/C_DetailGrid2.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

namespace {

// Blank or unreadable text counts as 0, the value that stands for none across the screen: " 125 "
// gives 125 and "abc" gives 0.
double Numero(const Edit& e) {
    return rtl::StrToFloatDef(rtl::Trim(e.Text()), 0);
}

// The names must equal the :names in the SQL text, without the colon.
db::Params Parametros(std::initializer_list<std::pair<const char*, rtl::Variant>> valores) {
    db::Params p;
    for (const auto& [nome, valor] : valores)
        p.CreateParam(nome).SetValue(valor);
    return p;
}

}  // namespace

// Leaves Q_Pedido and Q_Produto without text and both update objects without INSERT and UPDATE.
// The derived constructor has to supply them, the latter through MontaAtualizacoes, before the
// form is shown.
TDistribuicaoMarchantComum::TDistribuicaoMarchantComum(Component* AOwner, std::string name)
    : TF_Single_Form(AOwner, std::move(name)) {
    SetCaption("Distribuição");
    SetBounds(0, 0, 800, 560);
    MontaTela();

    // All three keys are in the filter, so a header opens only if it belongs to the given order
    // and the given client. Passing key 0 is how the code asks for an empty result.
    Q_Distribuicao.SQL().SetText(
        SqlLines({"SELECT D.ID_DISTRIBUICAO_MARCHANT, D.CODIGO_CLIENTE, D.SEQUENCIAL_PEDIDO,",
                  "       D.SEQUENCIAL_CONDICAO_PAGAMENTO, D.ID_ESPECIE_COBRANCA",
                  "  FROM VELTA_VEN.DISTRIBUICAO_MARCHANT D",
                  " WHERE D.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                  "   AND D.CODIGO_CLIENTE = :CODIGO_CLIENTE",
                  "   AND D.ID_DISTRIBUICAO_MARCHANT = :ID_DISTRIBUICAO_MARCHANT"}));
    Q_Distribuicao.SetUpdateObject(&Upd_Distribuicao);
    // With cached updates Post keeps the row in memory. GravaCabecalho later sends it to the
    // database through Upd_Distribuicao.
    Q_Distribuicao.SetCachedUpdates(true);
    Upd_Distribuicao.DeleteSQL().SetText(
        "DELETE FROM VELTA_VEN.DISTRIBUICAO_MARCHANT WHERE ID_DISTRIBUICAO_MARCHANT = "
        ":OLD_ID_DISTRIBUICAO_MARCHANT");

    // The product columns come from a left join and serve display only; the statements in
    // MontaAtualizacoes write just the columns of the line table.
    Q_ItemDistribuicao.SQL().SetText(
        SqlLines({"SELECT I.ID_DISTRIBUICAO_MARCHANT_ITEM, I.ID_DISTRIBUICAO_MARCHANT,",
                  "       I.SEQUENCIAL_PRODUTO, I.QUANTIDADE, I.VALOR_UNITARIO, I.PESO_MARCHANT,",
                  "       P.CODIGO_PRODUTO, P.DESCRICAO, P.CODIGO_UNIDADE_MEDIDA",
                  "  FROM VELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM I",
                  "  LEFT JOIN VELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
                  " WHERE I.ID_DISTRIBUICAO_MARCHANT = :ID_DISTRIBUICAO_MARCHANT",
                  " ORDER BY I.ID_DISTRIBUICAO_MARCHANT_ITEM"}));
    Q_ItemDistribuicao.SetUpdateObject(&Upd_ItemDistribuicao);
    Q_ItemDistribuicao.SetCachedUpdates(true);
    // The OLD_ parameters carry the values the row had when it was read, so the statement finds
    // the stored row even if the field was edited since.
    Upd_ItemDistribuicao.DeleteSQL().SetText(
        "DELETE FROM VELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM\n"
        " WHERE ID_DISTRIBUICAO_MARCHANT_ITEM = :OLD_ID_DISTRIBUICAO_MARCHANT_ITEM\n"
        "   AND ID_DISTRIBUICAO_MARCHANT = :OLD_ID_DISTRIBUICAO_MARCHANT");
    Q_ItemDistribuicao.AfterInsert = [this](db::Dataset& d) { Q_ItemDistribuicaoAfterInsert(d); };
    Q_ItemDistribuicao.BeforePost = [this](db::Dataset& d) { Q_ItemDistribuicaoBeforePost(d); };
    // Runs on each reopening through Atualiza, so the add button turns off by itself once nothing
    // is left to distribute and comes back when a line is deleted.
    Q_Produto.AfterOpen = [this](db::Dataset& d) { b_adiciona.SetEnabled(!d.IsEmpty()); };

    OnShow = Bind(this, &TDistribuicaoMarchantComum::FormShow);
    OnClose = [this](Component* s, CloseAction& a) { FormClose(s, a); };
    // Lets the form see a key before the focused control does, which F9 needs in order to work
    // from any field.
    SetKeyPreview(true);
    OnKeyDown = [this](Component* s, Word& k, ShiftState sh) { FormKeyDown(s, k, sh); };
}

// Called from the constructor. The handlers for condition and distribution are left to the derived
// class, as its rules decide what those fields do.
void TDistribuicaoMarchantComum::MontaTela() {
    b_desfaz.SetParent(B_Sair.Parent());
    // Placed directly against the right edge of B_Sair and with the same height, so it follows if
    // the base form moves that button.
    b_desfaz.SetBounds(B_Sair.Left() + B_Sair.Width(), B_Sair.Top(), 150, B_Sair.Height());
    b_desfaz.SetCaption("&Desfazer Distribuição");
    b_desfaz.OnClick = Bind(this, &TDistribuicaoMarchantComum::b_desfazClick);
    b_cliente.OnClick = Bind(this, &TDistribuicaoMarchantComum::b_clienteClick);

    Panel1.SetParent(this);
    Panel1.SetAlign(Align::alTop);
    Panel1.SetHeight(30);
    struct Rotulo {
        Label* l;
        const char* texto;
        int left, width;
    };
    for (const Rotulo& r : {Rotulo{&Label1, "Pedido", 8, 44}, Rotulo{&Label_Pedido, "", 56, 80},
                            Rotulo{&Label2, "Agente", 140, 44}, Rotulo{&Label_Agente, "", 188, 216},
                            Rotulo{&Label3, "Cond. Pagamento", 412, 110},
                            Rotulo{&Label_CondicaoPedido, "", 530, 220}}) {
        r.l->SetParent(&Panel1);
        r.l->SetBounds(r.left, 8, r.width, 13);
        r.l->SetCaption(r.texto);
    }

    Panel2.SetParent(this);
    Panel2.SetAlign(Align::alTop);
    // The last row starts at 64 and is 21 high, ending at 85, which leaves 7 pixels of margin.
    // b_executa ends at 85 as well, being 25 high from 60.
    Panel2.SetHeight(92);
    struct Campo {
        Label* rotulo;
        const char* texto;
        Edit* edit;
        SpeedButton* busca;
        Label* nome;
        const char* dica;
        int top;
    };
    for (const Campo& c : {Campo{&Label4, "Cliente", &Edit_Cliente, &b_cliente, &Label_Cliente,
                                 "Pesquisa Cliente", 8},
                           Campo{&Label5, "Cond. Pagamento", &Edit_Condicao, &b_Condicao,
                                 &Label_Condicao, "Pesquisa Condição de Pagamento", 36},
                           Campo{&Label6, "Distribuição", &Edit_Distribuicao, &b_distribuicao,
                                 nullptr, "Pesquisa Distribuição", 64}}) {
        c.rotulo->SetParent(&Panel2);
        c.rotulo->SetCaption(c.texto);
        // The offset of 4 centres a 13 pixel label on a 21 pixel field: (21 - 13) / 2 = 4. The row
        // at 36 has its label at 40.
        c.rotulo->SetBounds(8, c.top + 4, 100, 13);
        c.edit->SetParent(&Panel2);
        c.edit->SetBounds(112, c.top, 80, 21);
        c.busca->SetParent(&Panel2);
        c.busca->SetBounds(196, c.top, 23, 21);
        c.busca->SetHint(c.dica);
        c.busca->SetShowHint(true);
        // The distribution row has no name label and passes nullptr, so this test must stay.
        if (c.nome != nullptr) {
            c.nome->SetParent(&Panel2);
            c.nome->SetBounds(224, c.top + 4, 300, 13);
            c.nome->SetCaption("");
        }
    }
    // Both fields start at 0, which their readers take as nothing chosen.
    Edit_Condicao.SetText("0");
    Edit_Distribuicao.SetText("0");
    b_executa.SetParent(&Panel2);
    b_executa.SetBounds(540, 60, 90, 25);
    b_executa.SetCaption("Atualiza (F9)");
    b_executa.OnClick = [this](Component* s) { b_executaClick(s); };

    Label7.SetParent(this);
    Label7.SetAlign(Align::alTop);
    Label7.SetCaption("A Distribuir");
    DBGrid1.SetParent(this);
    DBGrid1.SetAlign(Align::alTop);
    DBGrid1.SetHeight(170);
    DBGrid1.SetDataSource(&DS_Produto);
    // Read-only, like the second grid, so that quantities change through the line dialog and its
    // checks, not by typing in a cell.
    DBGrid1.SetReadOnly(true);

    Panel3.SetParent(this);
    Panel3.SetAlign(Align::alTop);
    Panel3.SetHeight(36);
    struct Botao {
        Button* b;
        const char* texto;
        int left;
    };
    for (const Botao& b : {Botao{&b_adiciona, "&Adiciona", 8}, Botao{&b_modifica, "&Modifica", 104},
                           Botao{&b_exclui, "&Exclui", 200}}) {
        b.b->SetParent(&Panel3);
        b.b->SetCaption(b.texto);
        b.b->SetBounds(b.left, 6, 90, 25);
    }
    b_adiciona.OnClick = [this](Component* s) { b_adicionaClick(s); };
    b_modifica.OnClick = Bind(this, &TDistribuicaoMarchantComum::b_modificaClick);
    b_exclui.OnClick = Bind(this, &TDistribuicaoMarchantComum::b_excluiClick);

    Label8.SetParent(this);
    Label8.SetAlign(Align::alTop);
    Label8.SetCaption("Distribuição");
    DBGrid2.SetParent(this);
    DBGrid2.SetAlign(Align::alClient);
    DBGrid2.SetDataSource(&DS_ItemDistribuicao);
    DBGrid2.SetReadOnly(true);
    DBGrid2.OnDblClick = Bind(this, &TDistribuicaoMarchantComum::DBGrid2DblClick);
}

// Takes the load from the current row of the billing console. If the console is closed, or its
// query is inactive or empty, the result is 0.
double TDistribuicaoMarchantComum::RomaneioConsole() {
    if (F_Faturamento == nullptr || !F_Faturamento->Q_Romaneio.Active() ||
        F_Faturamento->Q_Romaneio.IsEmpty())
        return 0;
    return F_Faturamento->Q_Romaneio.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
}

// Returns 0 when no order is open, so callers can use it as a parameter at any time without
// touching a closed query. If the load has several orders, the row the query stands on counts,
// which after opening is the first.
double TDistribuicaoMarchantComum::Pedido() const {
    if (!Q_Pedido.Active() || Q_Pedido.IsEmpty())
        return 0;
    return Q_Pedido.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
}

double TDistribuicaoMarchantComum::ClientePedido() const {
    if (!Q_Pedido.Active() || Q_Pedido.IsEmpty())
        return 0;
    return Q_Pedido.FieldByName("CODIGO_CLIENTE").AsFloat();
}

// Needs CODIGO_REPRESENTANTE in the derived class's order query once that query has a row.
double TDistribuicaoMarchantComum::Representante() const {
    if (!Q_Pedido.Active() || Q_Pedido.IsEmpty())
        return 0;
    return Q_Pedido.FieldByName("CODIGO_REPRESENTANTE").AsFloat();
}

double TDistribuicaoMarchantComum::Cliente() const {
    return Numero(Edit_Cliente);
}

// The number in the field, which can differ from sequencial_distribuicao: after a new header is
// saved the field still shows 0 until b_adicionaClick copies the key into it.
double TDistribuicaoMarchantComum::Distribuicao() const {
    return Numero(Edit_Distribuicao);
}

db::Params TDistribuicaoMarchantComum::ParametroPedido() const {
    return Parametros({{"SEQUENCIAL_PEDIDO", Pedido()}});
}

void TDistribuicaoMarchantComum::Mensagem(const std::string& texto, MsgDlgType tipo) {
    MessageDlg(texto, tipo, mbOK);
}

// Does not return: Abort raises the silent exception that ends the current event. Callers rely on
// this and carry on as if the client were known to be non-zero.
void TDistribuicaoMarchantComum::SemCliente(const std::string& texto) {
    Mensagem(texto, MsgDlgType::mtWarning);
    Edit_Cliente.SetFocus();
    rtl::Abort();
}

// A screen may hide the distribution field, and the focus must go to a control that is visible.
WinControl& TDistribuicaoMarchantComum::FocoSemItens() {
    return Edit_Distribuicao.Visible() ? static_cast<WinControl&>(Edit_Distribuicao)
                                       : static_cast<WinControl&>(Edit_Cliente);
}

// Joins three pieces into one statement: the SELECT list, the FROM and WHERE from
// ClientesPermitidos, and the name filter with the ordering. The middle piece must therefore
// define the aliases E and C and end inside a WHERE, or the AND that follows is invalid.
void TDistribuicaoMarchantComum::b_clienteClick(Component* Sender) {
    (void)Sender;
    db::Params p;
    const std::string sql =
        framework::SqlLines(
            {"SELECT " + Marca() + " E.CODIGO_ENTIDADE \"Código\", C.NOME_FANTAZIA \"Fantasia\",",
             "       C.RAZAO_SOCIAL \"Razão Social\", E.CPF_CNPJ \"CNPJ\""}) +
        ClientesPermitidos(p) +
        framework::SqlLines(
            {"   AND C.RAZAO_SOCIAL LIKE :wordsearch", " ORDER BY C.NOME_FANTAZIA"});
    const rtl::Variant v = Pesquisa(sql, 1, p);
    if (v.IsNullOrEmpty())
        return;
    Edit_Cliente.SetText(rtl::VarToStr(v));
    // Run directly so that a picked client is checked and its header loaded just like a typed one.
    Edit_ClienteExit(&Edit_Cliente);
}

// Leaves Q_Distribuicao in insert state with key and order filled. The caller still has to run
// PreencheCabecalho and GravaCabecalho.
void TDistribuicaoMarchantComum::NovoCabecalho(double cliente) {
    // Opening with key 0 empties the query, so the new row does not join one loaded earlier.
    AbreDistribuicao(0, cliente, Pedido());
    Q_Distribuicao.Insert();
    Q_Distribuicao.FieldByName("ID_DISTRIBUICAO_MARCHANT")
        .SetAsFloat(ProximoValorSequencia("VELTA_VEN.SQ_DISTRIBUICAO_MARCHANT"));
    Q_Distribuicao.FieldByName("SEQUENCIAL_PEDIDO").SetAsFloat(Pedido());
}

// The SQL must contain :wordsearch. It starts as "%", which lists every row with a non-null name
// until the user narrows it. The parameters arrive by value, so adding one does not change the
// caller's set. Without a search form the result is Null, which callers treat like a cancelled
// search.
rtl::Variant TDistribuicaoMarchantComum::Pesquisa(const std::string& sql, int coluna,
                                                  db::Params parametros, int colunaInicial) {
    if (F_PesquisaGlobal2 == nullptr)
        return rtl::Variant::Null();
    parametros.CreateParam("wordsearch").SetAsString("%");
    return F_PesquisaGlobal2->Open(sql, coluna, colunaInicial, 1, pgStyle::pgWordSearch,
                                   parametros);
}

// Starts afresh each time the form is shown. The order is reopened first, because the header and
// product queries below take their key from Pedido().
void TDistribuicaoMarchantComum::FormShow(Component* Sender) {
    TF_Single_Form::FormShow(Sender);
    Q_Pedido.Close();
    Q_Pedido.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(RomaneioConsole());
    Q_Pedido.Open();
    Label_Pedido.SetCaption(Q_Pedido.IsEmpty() ? std::string()
                                               : Q_Pedido.FieldByName("NUMERO_PEDIDO").AsString());
    Label_CondicaoPedido.SetCaption(
        Q_Pedido.IsEmpty() ? std::string()
                           : Q_Pedido.FieldByName("CODIGO_CONDICAO_PAGAMENTO").AsString() + " - " +
                                 Q_Pedido.FieldByName("DESCRICAO").AsString());
    // FindField gives null where FieldByName would raise an error, so a derived screen may leave
    // the agent out of its order query. The label is then blank.
    const db::Field* agente = Q_Pedido.FindField("NOME_FANTASIA_REPRESENTANTE");
    Label_Agente.SetCaption(agente != nullptr && !Q_Pedido.IsEmpty() ? agente->AsString()
                                                                     : std::string());
    // Header and lines are opened empty instead of left closed, so the grid has an active query
    // and later code can read its state.
    AbreDistribuicao(0, 0, Pedido());
    AbreItensDistribuicao(0);
    Atualiza();
    Label_Cliente.SetCaption("");
    Label_Condicao.SetCaption("");
    b_desfaz.SetEnabled(false);
    Edit_Cliente.SetFocus();
}

void TDistribuicaoMarchantComum::FormKeyDown(Component* Sender, Word& Key, ShiftState Shift) {
    (void)Sender;
    (void)Shift;
    if (Key == VK_F9) {
        // Zeroing the key marks it as handled, so the focused control does not process F9 again.
        Key = 0;
        b_executa.Click();
    }
}

// Reopens the products still to distribute and, through AfterOpen, resets the add button. It has
// to be called after each change to the lines, since the query does not follow them on its own.
void TDistribuicaoMarchantComum::Atualiza() {
    Q_Produto.Close();
    Q_Produto.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(Pedido());
    Q_Produto.Open();
}

// Reopening replaces the current row, so an edit that should be kept has to go through
// GravaCabecalho first.
void TDistribuicaoMarchantComum::AbreDistribuicao(double chave, double cliente, double pedido) {
    Q_Distribuicao.Close();
    Q_Distribuicao.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
    Q_Distribuicao.ParamByName("CODIGO_CLIENTE").SetAsFloat(cliente);
    Q_Distribuicao.ParamByName("ID_DISTRIBUICAO_MARCHANT").SetAsFloat(chave);
    Q_Distribuicao.Open();
}

void TDistribuicaoMarchantComum::AbreItensDistribuicao(double chave) {
    Q_ItemDistribuicao.Close();
    Q_ItemDistribuicao.ParamByName("ID_DISTRIBUICAO_MARCHANT").SetAsFloat(chave);
    Q_ItemDistribuicao.Open();
}

// CancelUpdates drops the posted but unsent changes. A row still being edited or inserted needs
// Cancel as well. The reopening then shows what the database holds.
void TDistribuicaoMarchantComum::Cancela() {
    Q_Distribuicao.CancelUpdates();
    if (Q_Distribuicao.State() != db::DatasetState::Browse)
        Q_Distribuicao.Cancel();
    AbreDistribuicao(Distribuicao(), Cliente(), Pedido());
}

// Empty when the code does not exist; otherwise the condition with a flag saying whether the
// client may use it. PERMITIDA counts the links between the condition and the client's situation,
// so 0 means not allowed and 1 or more means allowed. The count sits in a subquery so that a
// condition without links still returns its row.
std::optional<TDistribuicaoMarchantComum::Condicao> TDistribuicaoMarchantComum::BuscaCondicao(
    const std::string& codigo, double cliente) const {
    const auto linha = framework::FirstRow(
        SqlLines({"SELECT CP.SEQUENCIAL_CONDICAO_PAGAMENTO, CP.DESCRICAO,",
                  "       (SELECT COUNT(1) FROM VELTA_FIN.CONDICAO_SITUACAO CS",
                  "          JOIN VELTA_FIN.CLIENTE C",
                  "            ON C.SEQUENCIAL_SITUACAO_CLIENTE = CS.SEQUENCIAL_SITUACAO_CLIENTE",
                  "         WHERE C.CODIGO_CLIENTE = :CLIENTE",
                  "           AND CS.SEQUENCIAL_CONDICAO_PAGAMENTO = "
                  "CP.SEQUENCIAL_CONDICAO_PAGAMENTO) PERMITIDA",
                  "  FROM VELTA_VEN.CONDICAO_PAGAMENTO CP",
                  " WHERE CP.CODIGO_CONDICAO_PAGAMENTO = :CODIGO"}),
        Parametros({{"CLIENTE", cliente}, {"CODIGO", rtl::Trim(codigo)}}));
    if (!linha)
        return std::nullopt;
    return Condicao{linha->Field("SEQUENCIAL_CONDICAO_PAGAMENTO").AsFloat(),
                    rtl::VarToStr(linha->Field("DESCRICAO")),
                    linha->Field("PERMITIDA").AsFloat() > 0};
}

// Turns the code the user sees into the key that the header stores. Client 0 is enough here
// because the key does not depend on the client, and the permission flag is not read. A blank or
// unknown code throws, which keeps PreencheCabecalho from storing a header without a condition.
double TDistribuicaoMarchantComum::SequencialCondicao(const std::string& codigo) const {
    const auto condicao = BuscaCondicao(codigo, 0);
    if (!condicao)
        throw rtl::Exception("Condição de Pagamento \"" + rtl::Trim(codigo) +
                             "\" não cadastrada. Informe a condição de pagamento da "
                             "distribuição.");
    return condicao->sequencial;
}

// Expects the query in edit or insert state with sequencial_distribuicao already set. Post puts
// the row in the cache, ApplyUpdates sends it, CommitUpdates empties the cache and the transaction
// is committed last.
void TDistribuicaoMarchantComum::GravaCabecalho() {
    billing::Transacao transacao;
    try {
        Q_Distribuicao.Post();
        Q_Distribuicao.ApplyUpdates();
        Q_Distribuicao.CommitUpdates();
        transacao.Commit();
    } catch (...) {
        // Without this the failed row would stay in the cache and be sent again by the next
        // ApplyUpdates. The exception goes on to the caller, so no line is added to a header that
        // was not stored.
        Q_Distribuicao.CancelUpdates();
        throw;
    }
    // Uses the saved key, not the field, since the field still shows 0 for a new header.
    AbreDistribuicao(sequencial_distribuicao, Cliente(), Pedido());
}

// Reloads everything from the client and distribution fields. It serves the button and F9, and
// other methods call it after setting those fields, so the fields must be right before the call.
// With number 0 it refreshes the products and empties header and lines.
void TDistribuicaoMarchantComum::b_executaClick(Component* Sender) {
    (void)Sender;
    if (Cliente() == 0)
        SemCliente(TextoSemCliente());
    Atualiza();
    AbreDistribuicao(Distribuicao(), Cliente(), Pedido());
    AbreItensDistribuicao(Distribuicao());
    // Undo is offered only for a header that has lines.
    b_desfaz.SetEnabled(!Q_ItemDistribuicao.IsEmpty());
}

// Removes a whole distribution after confirmation, which makes its quantities available again in
// the product query that b_executaClick reloads.
void TDistribuicaoMarchantComum::b_desfazClick(Component* Sender) {
    (void)Sender;
    const double chave = Distribuicao();
    if (MessageDlg("Deseja desfazer a Distribuição " + rtl::FloatToStr(chave) + " ?",
                   MsgDlgType::mtConfirmation, mbYesNo) != mrYes)
        return;
    // Only a header of this order is undone.
    db::Params p = Parametros({{"ID", chave}, {"PEDIDO", Pedido()}});
    // The lines go first because their subquery finds them through the header; with the header
    // deleted before, it would match nothing and leave them behind. A number from another order
    // matches neither statement. One block with its own COMMIT sends both deletions together.
    framework::Execute(
        SqlLines({"BEGIN", "  DELETE FROM VELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM I",
                  "   WHERE I.ID_DISTRIBUICAO_MARCHANT IN (SELECT D.ID_DISTRIBUICAO_MARCHANT",
                  "            FROM VELTA_VEN.DISTRIBUICAO_MARCHANT D",
                  "           WHERE D.ID_DISTRIBUICAO_MARCHANT = :ID",
                  "             AND D.SEQUENCIAL_PEDIDO = :PEDIDO);",
                  "  DELETE FROM VELTA_VEN.DISTRIBUICAO_MARCHANT",
                  "   WHERE ID_DISTRIBUICAO_MARCHANT = :ID AND SEQUENCIAL_PEDIDO = :PEDIDO;",
                  "  COMMIT;", "END;"}),
        p);
    // Set to 0 before the reload, which would otherwise look for the key just deleted.
    Edit_Distribuicao.SetText("0");
    b_executaClick(&b_executa);
}

// The header is saved first because Q_ItemDistribuicaoAfterInsert needs its key. For a new header
// 41, Grava sets sequencial_distribuicao to 41, the dialog adds lines to it and only then does the
// field change from 0 to 41.
void TDistribuicaoMarchantComum::b_adicionaClick(Component* Sender) {
    (void)Sender;
    Grava();
    // A new line has no earlier quantity; b_modificaClick stores the line's current one here
    // instead.
    quantidade = 0;
    AbreItensDistribuicao(sequencial_distribuicao);
    Dialogo().NovoRegistro(Q_ItemDistribuicao);
    Atualiza();
    Edit_Distribuicao.SetText(rtl::FloatToStr(sequencial_distribuicao));
    // Distribuicao() reads the field, so this works because the key was written there on the line
    // before.
    AbreItensDistribuicao(Distribuicao());
    Edit_Cliente.SetFocus();
    // Catches a dialog closed without adding a line, which leaves the header empty. It stays last
    // because it aborts in that case and nothing after it would run.
    ValidaDistribuicaoSemItens(false, Distribuicao());
}

// Saves the header and returns to the same line. Grava may reopen the lines and lose the position,
// so the line's key is kept and located again. False means there was no line to work on or it is
// gone, and callers then do nothing.
bool TDistribuicaoMarchantComum::GravaComLinhaAtual() {
    if (!Q_ItemDistribuicao.Active() || Q_ItemDistribuicao.IsEmpty())
        return false;
    const rtl::Variant linha =
        Q_ItemDistribuicao.FieldByName("ID_DISTRIBUICAO_MARCHANT_ITEM").Value();
    Grava();
    return Q_ItemDistribuicao.Locate("ID_DISTRIBUICAO_MARCHANT_ITEM", linha);
}

void TDistribuicaoMarchantComum::b_modificaClick(Component* Sender) {
    (void)Sender;
    if (!GravaComLinhaAtual())
        return;
    // Read after the line has been located again; before that the query could stand on a different
    // row.
    quantidade = Q_ItemDistribuicao.FieldByName("QUANTIDADE").AsFloat();
    Dialogo().AlteraRegistro(Q_ItemDistribuicao);
    Atualiza();
    ValidaDistribuicaoSemItens(false, Distribuicao());
}

void TDistribuicaoMarchantComum::b_excluiClick(Component* Sender) {
    (void)Sender;
    if (!GravaComLinhaAtual())
        return;
    Dialogo().ExcluiRegistro(Q_ItemDistribuicao);
    Atualiza();
    // Deleting the last line leaves an empty header, which this reports while keeping the header,
    // so that the user can add other lines to it.
    ValidaDistribuicaoSemItens(false, Distribuicao());
}

void TDistribuicaoMarchantComum::DBGrid2DblClick(Component* Sender) {
    (void)Sender;
    b_modifica.Click();
}

// Gives each new line its own key and ties it to sequencial_distribuicao, which is why Grava must
// have run before the dialog inserts.
void TDistribuicaoMarchantComum::Q_ItemDistribuicaoAfterInsert(db::Dataset& DataSet) {
    DataSet.FieldByName("ID_DISTRIBUICAO_MARCHANT_ITEM")
        .SetAsFloat(ProximoValorSequencia("VELTA_VEN.SQ_DISTRIBUICAO_MARCHANT_ITEM"));
    DataSet.FieldByName("ID_DISTRIBUICAO_MARCHANT").SetAsFloat(sequencial_distribuicao);
}

// Abort stops the Post, so a line with quantity 0 or less does not reach the database and the row
// stays open for correction. The smallest quantity the grid can show, 0.001, passes.
void TDistribuicaoMarchantComum::Q_ItemDistribuicaoBeforePost(db::Dataset& DataSet) {
    if (DataSet.FieldByName("QUANTIDADE").AsFloat() <= 0) {
        MessageDlg("Quantidade Informada deve ser maior que zero!", MsgDlgType::mtWarning, mbOK);
        rtl::Abort();
    }
}

// Works in two ways. With saindo false it checks the one header in chave and, if that has no
// lines, informs the user, reloads and aborts the event. With saindo true it ignores chave and
// deletes all headers without lines in the order.
void TDistribuicaoMarchantComum::ValidaDistribuicaoSemItens(bool saindo, double chave) {
    if (!saindo) {
        const auto linhas = framework::FirstRow(
            "SELECT COUNT(1) FROM VELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM WHERE "
            "ID_DISTRIBUICAO_MARCHANT = :ID",
            Parametros({{"ID", chave}}));
        if (linhas && linhas->values[0].AsFloat() > 0)
            return;
        Mensagem(
            "A distribuição de código " + rtl::FloatToStr(chave) + " não possue itens. Verifique.",
            MsgDlgType::mtInformation);
        FocoSemItens().SetFocus();
        b_executaClick(&b_executa);
        rtl::Abort();
    }
    db::Params p = Parametros({{"PEDIDO", Pedido()}});
    // The left join gives a header without lines one row whose line key is NULL, which COUNT(1)
    // counts and COUNT of the key does not. One header with two lines and one with none give
    // JUNTAS 3 and LINHAS 2, so there is something to delete. An order without headers gives 0 and
    // 0 and ends here.
    const auto contagem = framework::FirstRow(
        SqlLines({"SELECT COUNT(1) JUNTAS, COUNT(I.ID_DISTRIBUICAO_MARCHANT_ITEM) LINHAS",
                  "  FROM VELTA_VEN.DISTRIBUICAO_MARCHANT D",
                  "  LEFT JOIN VELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM I",
                  "    ON I.ID_DISTRIBUICAO_MARCHANT = D.ID_DISTRIBUICAO_MARCHANT",
                  " WHERE D.SEQUENCIAL_PEDIDO = :PEDIDO"}),
        p);
    if (!contagem || contagem->values[0].AsFloat() <= contagem->values[1].AsFloat())
        return;
    Mensagem("Não é permitido distribuição sem itens. As distribuições sem itens serão excluídas.",
             MsgDlgType::mtInformation);
    // NOT EXISTS is tested again in the database, so a header that has received a line since the
    // count is kept.
    framework::Execute(
        SqlLines({"BEGIN", "  DELETE FROM VELTA_VEN.DISTRIBUICAO_MARCHANT D",
                  "   WHERE D.SEQUENCIAL_PEDIDO = :PEDIDO",
                  "     AND NOT EXISTS (SELECT 1 FROM VELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM I",
                  "                      WHERE I.ID_DISTRIBUICAO_MARCHANT = "
                  "D.ID_DISTRIBUICAO_MARCHANT);",
                  "  COMMIT;", "END;"}),
        p);
}

// The products are refreshed so the question rests on current data. Leaving with products
// undistributed is allowed after confirmation, but headers without lines are removed before the
// form closes.
void TDistribuicaoMarchantComum::B_SairClick(Component* Sender) {
    Atualiza();
    if (!Q_Produto.IsEmpty() &&
        MessageDlg("Não foram distribuídos todos os itens deste Pedido. Deseja sair? ",
                   MsgDlgType::mtInformation, mbYesNo) != mrYes) {
        Edit_Cliente.SetFocus();
        return;
    }
    ValidaDistribuicaoSemItens(true, 0);
    TF_Single_Form::B_SairClick(Sender);
}

// Deals with a header left in edit or insert state, for instance when an error interrupted Grava.
// After a completed save the query is back in browse state and nothing happens here.
void TDistribuicaoMarchantComum::FormClose(Component* Sender, CloseAction& Action) {
    (void)Sender;
    (void)Action;
    if (!Q_Distribuicao.Active())
        return;
    const db::DatasetState estado = Q_Distribuicao.State();
    // The state is tested first because OldValue matters only for a row being edited. If the
    // condition now chosen differs from the stored one, the change is saved; any other unfinished
    // edit is discarded below.
    if (estado == db::DatasetState::Edit &&
        Q_Distribuicao.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").OldValue().AsFloat() !=
            sequencial_condicao) {
        Grava();
        return;
    }
    if (estado == db::DatasetState::Edit || estado == db::DatasetState::Insert ||
        Q_Distribuicao.UpdatesPending())
        Cancela();
}

void TDistribuicaoMarchantComum::Colunas(DBGrid& grade, std::initializer_list<Coluna> colunas) {
    for (const Coluna& c : colunas)
        grade.AddColumn(c.campo, c.titulo, c.largura).DisplayFormat = c.formato;
}

// The handler keeps a reference to the button, not a copy, so the button must live as long as the
// field that uses it. Click is resolved when the key is pressed, so OnClick may be assigned before
// or after this call.
KeyEvent TDistribuicaoMarchantComum::F3(SpeedButton& busca) {
    return [&busca](Component*, Word& Key, ShiftState) {
        if (Key == VK_F3) {
            Key = 0;
            busca.Click();
        }
    };
}

// Builds the INSERT and UPDATE texts for both tables. With porPeso the header also writes
// ID_ESPECIE_COBRANCA and the lines PESO_MARCHANT. A column added to an INSERT must go into both
// its column list and its VALUES list, at the same position.
void TDistribuicaoMarchantComum::MontaAtualizacoes(bool porPeso) {
    const std::string especie = porPeso ? ", ID_ESPECIE_COBRANCA" : "";
    Upd_Distribuicao.InsertSQL().SetText(
        "INSERT INTO VELTA_VEN.DISTRIBUICAO_MARCHANT (ID_DISTRIBUICAO_MARCHANT, CODIGO_CLIENTE,\n"
        "  SEQUENCIAL_PEDIDO, SEQUENCIAL_CONDICAO_PAGAMENTO" +
        especie +
        ")\nVALUES (:ID_DISTRIBUICAO_MARCHANT, :CODIGO_CLIENTE, :SEQUENCIAL_PEDIDO,\n"
        "  :SEQUENCIAL_CONDICAO_PAGAMENTO" +
        (porPeso ? std::string(", :ID_ESPECIE_COBRANCA") : std::string()) + ")");
    Upd_Distribuicao.ModifySQL().SetText(
        "UPDATE VELTA_VEN.DISTRIBUICAO_MARCHANT SET CODIGO_CLIENTE = :CODIGO_CLIENTE,\n"
        "  SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO,\n"
        "  SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO" +
        (porPeso ? std::string(",\n  ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA") : std::string()) +
        "\nWHERE ID_DISTRIBUICAO_MARCHANT = :OLD_ID_DISTRIBUICAO_MARCHANT");
    Upd_ItemDistribuicao.InsertSQL().SetText(
        "INSERT INTO VELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM (ID_DISTRIBUICAO_MARCHANT_ITEM,\n"
        "  ID_DISTRIBUICAO_MARCHANT, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO" +
        std::string(porPeso ? ", PESO_MARCHANT" : "") +
        ")\nVALUES (:ID_DISTRIBUICAO_MARCHANT_ITEM, :ID_DISTRIBUICAO_MARCHANT, "
        ":SEQUENCIAL_PRODUTO,\n  :QUANTIDADE, :VALOR_UNITARIO" +
        std::string(porPeso ? ", :PESO_MARCHANT" : "") + ")");
    // The header key is not among the updated columns, so editing a line cannot move it to another
    // distribution.
    Upd_ItemDistribuicao.ModifySQL().SetText(
        "UPDATE VELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM SET SEQUENCIAL_PRODUTO = "
        ":SEQUENCIAL_PRODUTO,\n  QUANTIDADE = :QUANTIDADE, VALOR_UNITARIO = :VALOR_UNITARIO" +
        std::string(porPeso ? ",\n  PESO_MARCHANT = :PESO_MARCHANT" : "") +
        "\nWHERE ID_DISTRIBUICAO_MARCHANT_ITEM = :OLD_ID_DISTRIBUICAO_MARCHANT_ITEM");
}

// The inner joins limit the list to conditions linked to the client's situation, the same link
// that BuscaCondicao counts. Client 0 is therefore turned away by callers such as b_CondicaoClick
// before the search.
rtl::Variant TDistribuicaoMarchantComum::PesquisaCondicao() {
    return Pesquisa(
        SqlLines({"SELECT /*PRG#4486*/ CP.CODIGO_CONDICAO_PAGAMENTO \"Código\",",
                  "       CP.DESCRICAO \"Descrição\"", "  FROM VELTA_VEN.CONDICAO_PAGAMENTO CP",
                  "  JOIN VELTA_FIN.CONDICAO_SITUACAO CS",
                  "    ON CS.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO",
                  "  JOIN VELTA_FIN.CLIENTE C",
                  "    ON C.SEQUENCIAL_SITUACAO_CLIENTE = CS.SEQUENCIAL_SITUACAO_CLIENTE",
                  " WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE",
                  "   AND CP.DESCRICAO LIKE :wordsearch", " ORDER BY CP.DESCRICAO"}),
        1, Parametros({{"CODIGO_CLIENTE", Cliente()}}));
}

// If a client has more than one header in the order, the lowest key is taken: of 12 and 15 it
// returns 12. The left join keeps a header whose condition no longer has a row.
std::optional<framework::Row> TDistribuicaoMarchantComum::CabecalhoDoCliente(double cliente) const {
    db::Params p = Parametros({{"CLIENTE", cliente}, {"PEDIDO", Pedido()}});
    return framework::FirstRow(
        SqlLines(
            {"SELECT /*PRG#4486*/ D.ID_DISTRIBUICAO_MARCHANT, D.SEQUENCIAL_CONDICAO_PAGAMENTO,",
             "       CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO",
             "  FROM VELTA_VEN.DISTRIBUICAO_MARCHANT D",
             "  LEFT JOIN VELTA_VEN.CONDICAO_PAGAMENTO CP",
             "    ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = D.SEQUENCIAL_CONDICAO_PAGAMENTO",
             " WHERE D.CODIGO_CLIENTE = :CLIENTE AND D.SEQUENCIAL_PEDIDO = :PEDIDO",
             " ORDER BY D.ID_DISTRIBUICAO_MARCHANT"}),
        p);
}

// Keeps the code, the description and sequencial_condicao in step. The row must come from a SELECT
// with these three columns, as in CabecalhoDoCliente. FormClose later compares the key with the
// stored value.
void TDistribuicaoMarchantComum::MostraCondicao(const framework::Row& cabecalho) {
    Edit_Condicao.SetText(rtl::VarToStr(cabecalho.Field("CODIGO_CONDICAO_PAGAMENTO")));
    Label_Condicao.SetCaption(rtl::VarToStr(cabecalho.Field("DESCRICAO")));
    sequencial_condicao = cabecalho.Field("SEQUENCIAL_CONDICAO_PAGAMENTO").AsFloat();
}

// False covers two cases: the code does not exist, which leaves key and label unchanged, or the
// client's situation does not include it.
bool TDistribuicaoMarchantComum::AplicaCondicao(const std::string& codigo) {
    const auto condicao = BuscaCondicao(codigo, Cliente());
    if (!condicao)
        return false;
    sequencial_condicao = condicao->sequencial;
    Label_Condicao.SetCaption(condicao->descricao);
    return condicao->permitida;
}

// Needs the query in edit or insert state. It returns the key already in the row, drawn by
// NovoCabecalho or read from the table, and throws through SequencialCondicao if the code is
// unknown.
double TDistribuicaoMarchantComum::PreencheCabecalho(const std::string& condicao, double cliente) {
    Q_Distribuicao.FieldByName("CODIGO_CLIENTE").SetAsFloat(cliente);
    Q_Distribuicao.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")
        .SetAsFloat(SequencialCondicao(condicao));
    return Q_Distribuicao.FieldByName("ID_DISTRIBUICAO_MARCHANT").AsFloat();
}

namespace distribuicao_marchant {

// Whole digits without separators or decimals, so the text can be read back as the same key:
// 1234567 becomes "1234567".
std::string Numero(double v) {
    return rtl::FormatFloat("0", v);
}

// Lays out the fields of a line dialog and binds each edit to its column by name.
void MontaCampos(Form& dialogo, SpeedButton& busca, Label& descricao,
                 std::initializer_list<CampoLinha> campos) {
    for (const CampoLinha& c : campos) {
        c.rotulo->SetParent(&dialogo);
        c.rotulo->SetCaption(c.texto);
        c.rotulo->SetBounds(8, c.top + 4, 90, 13);
        c.edit->SetParent(&dialogo);
        c.edit->SetBounds(104, c.top, 90, 21);
        c.edit->SetDataField(c.campo);
    }
    busca.SetParent(&dialogo);
    // The search button and the description have fixed positions that match a product field at top
    // 48: the field ends at 104 + 90 = 194, the button starts 4 pixels later at 198, and the
    // description sits at 48 + 4 = 52 like the other labels. Moving that field means changing
    // these numbers too.
    busca.SetBounds(198, 48, 23, 21);
    busca.SetHint("Pesquisa Produto");
    busca.SetShowHint(true);
    descricao.SetParent(&dialogo);
    descricao.SetBounds(226, 52, 240, 13);
    descricao.SetCaption("");
}

}  // namespace distribuicao_marchant
