/*
 * Runs the screen that splits an order's products by quantity among clients, keeping one header
 * per client and lines of product, quantity and price. Leaving the client field checks the client
 * against the order's agent, then either loads the header it already has or clears the grids for a
 * new one. A typed or searched distribution number leads to the same state from the other side, by
 * filling in client and condition. The base class runs the buttons and calls back into Grava,
 * which must store the header before a line can point to it. Throughout, 0 in a field or key
 * stands for none.
 */
#include "billing/distribution/U_DistribuicaoMarchant.h"

#include "billing/BloqueioCliente.h"
#include "billing/distribution/U_DistribuicaoMarchantDetalhe.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using distribuicao_marchant::Numero;
using framework::SqlLines;

TF_DistribuicaoMarchant* F_DistribuicaoMarchant = nullptr;

namespace {

// The clients of the agent :REPRESENTANTE that are not blocked.
std::string ClientesDoAgente() {
    // Starts at FROM and ends inside the WHERE, so a caller puts its own SELECT list in front and
    // further AND conditions behind. Callers rely on the aliases C and E. The NVL turns the NULL
    // of a client without blocking history into ' ', which passes the test; a bare NULL <> 'B' is
    // not true in SQL and would drop that client.
    return SqlLines(
        {"  FROM VELTA_FIN.CLIENTE_REPRESENTANTE CR",
         "  JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = CR.CODIGO_CLIENTE",
         "  JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE",
         " WHERE CR.CODIGO_REPRESENTANTE = :REPRESENTANTE",
         "   AND NVL(" + billing::UltimoHistoricoBloqueio("C.CODIGO_CLIENTE") + ", ' ') <> 'B'"});
}

}  // namespace

// The base constructor has already built the controls and the header and line queries. What is set
// here is the part that differs by screen: the order and product queries, the write statements,
// the grid columns and the handlers for condition and distribution.
TF_DistribuicaoMarchant::TF_DistribuicaoMarchant(Component* AOwner)
    : TDistribuicaoMarchantComum(AOwner, "F_DistribuicaoMarchant") {
    // FormShow binds :SEQUENCIAL_ROMANEIO and opens this query. The left joins keep the order on
    // screen even when its agent or payment condition has no matching row. Pedido, ClientePedido
    // and Representante read their fields from the current row, so these column names must stay.
    Q_Pedido.SQL().SetText(SqlLines(
        {"SELECT /*PRG#4486*/ P.NUMERO_PEDIDO, P.SEQUENCIAL_PEDIDO, P.CODIGO_CLIENTE,",
         "       P.CODIGO_REPRESENTANTE,",
         "       P.CODIGO_REPRESENTANTE || ' - ' || R.FANTASIA NOME_FANTASIA_REPRESENTANTE,",
         "       CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO", "  FROM VELTA_VEN.PEDIDO P",
         "  LEFT JOIN VELTA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = "
         "P.CODIGO_REPRESENTANTE",
         "  LEFT JOIN VELTA_VEN.CONDICAO_PAGAMENTO CP",
         "    ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO",
         " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO", " ORDER BY P.SEQUENCIAL_PEDIDO"}));
    Q_Produto.SQL().SetText(
        distribuicao_marchant::RestanteComComponentes("QUANTIDADE_FATURAR", false, true));
    // False leaves ID_ESPECIE_COBRANCA and PESO_MARCHANT out of the INSERT and UPDATE texts, so
    // this screen does not write those two columns.
    MontaAtualizacoes(false);

    Colunas(DBGrid1, {{"CODIGO_PRODUTO", "Código", 60, ""},
                      {"DESCRICAO", "Produto", 280, ""},
                      {"CODIGO_UNIDADE_MEDIDA", "Unidade", 60, ""},
                      {"QUANTIDADE", "Quantidade", 90, ",0.000"},
                      {"VALOR_UNITARIO", "Vlr Unit", 90, "###,##0.00"},
                      {"PESO_BRUTO", "Peso Médio", 90, ",0.000"}});
    Colunas(DBGrid2, {{"CODIGO_PRODUTO", "Código", 60, ""},
                      {"DESCRICAO", "Produto", 280, ""},
                      {"CODIGO_UNIDADE_MEDIDA", "Unidade", 60, ""},
                      {"QUANTIDADE", "Quantidade", 90, ",0.000"},
                      {"VALOR_UNITARIO", "Vlr Unit.", 90, "###,##0.00"}});

    b_Condicao.OnClick = Bind(this, &TF_DistribuicaoMarchant::b_CondicaoClick);
    b_distribuicao.OnClick = Bind(this, &TF_DistribuicaoMarchant::b_distribuicaoClick);
    Edit_Cliente.OnExit = Bind(this, &TF_DistribuicaoMarchant::Edit_ClienteExit);
    Edit_Condicao.OnExit = Bind(this, &TF_DistribuicaoMarchant::Edit_CondicaoExit);
    Edit_Distribuicao.OnExit = Bind(this, &TF_DistribuicaoMarchant::Edit_DistribuicaoExit);
    // F3 in a field acts as a click on its search button. Edit_Distribuicao gets its own handler
    // below because it also reacts to Enter.
    Edit_Cliente.OnKeyDown = F3(b_cliente);
    Edit_Condicao.OnKeyDown = F3(b_Condicao);
    Edit_Distribuicao.OnKeyDown = [this](Component* s, Word& k, ShiftState sh) {
        Edit_DistribuicaoKeyDown(s, k, sh);
    };
}

// The global is cleared only when it points to this object, so destroying a second instance leaves
// the pointer to the first one intact.
TF_DistribuicaoMarchant::~TF_DistribuicaoMarchant() {
    if (F_DistribuicaoMarchant == this)
        F_DistribuicaoMarchant = nullptr;
}

// The dialog has to exist before the add, modify or delete buttons are used, because Dialogo
// dereferences dialogo_ without a null test.
void TF_DistribuicaoMarchant::FormCreate(Component* Sender) {
    TDistribuicaoMarchantComum::FormCreate(Sender);
    CriaDialogo(dialogo_, F_DistribuicaoMarchantDetalhe);
}

void TF_DistribuicaoMarchant::FormDestroy(Component* Sender) {
    TDistribuicaoMarchantComum::FormDestroy(Sender);
    LiberaDialogo(dialogo_, F_DistribuicaoMarchantDetalhe);
}

// Binds :REPRESENTANTE in the caller's parameters as well as returning the text, so it must be
// called before those parameters are handed to the query. Without an open order the agent is 0.
std::string TF_DistribuicaoMarchant::ClientesPermitidos(db::Params& parametros) const {
    parametros.CreateParam("REPRESENTANTE").SetAsFloat(Representante());
    return ClientesDoAgente();
}

std::string TF_DistribuicaoMarchant::Marca() const {
    return "/*PRG#4486*/";
}

TF_DetailGrid2& TF_DistribuicaoMarchant::Dialogo() {
    return *dialogo_;
}

std::string TF_DistribuicaoMarchant::TextoSemCliente() const {
    return "Por favor Informe um cliente!";
}

// Accepts a client only if ClientesPermitidos returns it, then shows its header or prepares an
// empty screen. The client search calls it too, so a picked code goes through the same check as a
// typed one.
void TF_DistribuicaoMarchant::Edit_ClienteExit(Component* Sender) {
    (void)Sender;
    // Reset before anything else, so that the number of the previous client's header cannot be
    // combined with the new client. LocalizaDistribuicaoCliente fills it again when this client
    // has a header.
    Edit_Distribuicao.SetText("0");
    const double cliente = Cliente();
    // Blank or non-numeric text also arrives here as 0 and ends quietly, which lets the user leave
    // the field empty.
    if (cliente <= 0)
        return;
    db::Params p;
    p.CreateParam("CLIENTE").SetAsFloat(cliente);
    const std::string sql = "SELECT /*PRG#4486*/ C.NOME_FANTAZIA" + ClientesPermitidos(p) +
                            "\n   AND E.CODIGO_ENTIDADE = :CLIENTE";
    const auto permitido = framework::FirstRow(sql, p);
    if (!permitido) {
        Label_Cliente.SetCaption("");
        MessageDlg("Cliente bloqueado ou não pertence a este Agente!", MsgDlgType::mtError, mbOK);
        Edit_Cliente.SetFocus();
        return;
    }
    Label_Cliente.SetCaption(rtl::VarToStr(permitido->values[0]));
    // When a header is found, b_executaClick has already loaded products, header and lines, so
    // nothing is left to do.
    if (LocalizaDistribuicaoCliente(cliente, Pedido()))
        return;
    // A client without a header: the products to distribute are refreshed, while header and lines
    // are opened with key 0 to empty what the previous client left on screen.
    Atualiza();
    AbreDistribuicao(0, cliente, Pedido());
    AbreItensDistribuicao(0);
    Edit_Condicao.SetText("0");
    Label_Condicao.SetCaption("");
    Edit_Distribuicao.SetText("0");
}

// Fills the condition and number fields and reloads the grids as a side effect, so a true result
// means Q_Distribuicao and the lines were reopened for that header. On false the fields are
// untouched. SemCliente aborts, so client 0 gets no return value.
bool TF_DistribuicaoMarchant::LocalizaDistribuicaoCliente(double cliente, double pedido) {
    if (cliente == 0)
        SemCliente("Por favor Informe um cliente!");
    (void)pedido;
    const auto cabecalho = CabecalhoDoCliente(cliente);
    if (!cabecalho)
        return false;
    MostraCondicao(*cabecalho);
    sequencial_distribuicao = cabecalho->Field("ID_DISTRIBUICAO_MARCHANT").AsFloat();
    // Must come before b_executaClick, which takes the key to open from this field.
    Edit_Distribuicao.SetText(Numero(sequencial_distribuicao));
    b_executaClick(&b_executa);
    return true;
}

void TF_DistribuicaoMarchant::b_CondicaoClick(Component* Sender) {
    (void)Sender;
    // The search lists the conditions tied to the client's situation, so it needs a client first.
    if (Cliente() == 0)
        SemCliente("Por favor Informe um cliente!");
    const rtl::Variant v = PesquisaCondicao();
    if (v.IsNullOrEmpty())
        return;
    Edit_Condicao.SetText(rtl::VarToStr(v));
    // Called directly so that the chosen code gets its description and key through AplicaCondicao,
    // as a typed one does.
    Edit_CondicaoExit(&Edit_Condicao);
}

void TF_DistribuicaoMarchant::Edit_CondicaoExit(Component* Sender) {
    (void)Sender;
    const std::string codigo = rtl::Trim(Edit_Condicao.Text());
    // Blank and 0 both mean that no condition has been given yet, and pass without a message. The
    // demand for an existing code comes at saving, when SequencialCondicao throws.
    if (codigo == "0" || codigo.empty())
        return;
    if (Cliente() == 0)
        SemCliente("Por favor Informe um cliente!");
    if (!AplicaCondicao(codigo))
        MessageDlg("Condição de Pagamento inexistente ou não permitida para este cliente ! ",
                   MsgDlgType::mtWarning, mbOK);
}

void TF_DistribuicaoMarchant::b_distribuicaoClick(Component* Sender) {
    (void)Sender;
    // Lists the headers of the whole order, whichever client they belong to. The NVL keeps a
    // header whose client row or name is absent: ' ' LIKE '%' holds, while NULL LIKE '%' would
    // hide it.
    const rtl::Variant v = Pesquisa(
        SqlLines({"SELECT /*PRG#4486*/ D.ID_DISTRIBUICAO_MARCHANT \"Código Distribuição\",",
                  "       D.CODIGO_CLIENTE \"Código_Cliente\", C.RAZAO_SOCIAL \"Razão Social\",",
                  "       CP.DESCRICAO \"Cond. Pagamento\"",
                  "  FROM VELTA_VEN.DISTRIBUICAO_MARCHANT D",
                  "  LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = D.CODIGO_CLIENTE",
                  "  LEFT JOIN VELTA_VEN.CONDICAO_PAGAMENTO CP",
                  "    ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = D.SEQUENCIAL_CONDICAO_PAGAMENTO",
                  " WHERE D.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                  "   AND NVL(C.RAZAO_SOCIAL, ' ') LIKE :wordsearch",
                  " ORDER BY D.ID_DISTRIBUICAO_MARCHANT"}),
        1, ParametroPedido());
    if (v.IsNullOrEmpty())
        return;
    Edit_Distribuicao.SetText(rtl::VarToStr(v));
    Edit_DistribuicaoExit(&Edit_Distribuicao);
}

// Loads a header by its number and fills the client from it, the reverse of Edit_ClienteExit. A
// number that is not in this order gives a warning and leaves client, condition and grids as they
// were.
void TF_DistribuicaoMarchant::Edit_DistribuicaoExit(Component* Sender) {
    (void)Sender;
    const double chave = Distribuicao();
    if (chave == 0)
        return;
    db::Params p;
    p.CreateParam("ID").SetAsFloat(chave);
    p.CreateParam("PEDIDO").SetAsFloat(Pedido());
    // A header of this order only: the lines take this order's products.
    const auto cabecalho = framework::FirstRow(
        SqlLines(
            {"SELECT /*PRG#4486*/ D.ID_DISTRIBUICAO_MARCHANT, D.CODIGO_CLIENTE, C.RAZAO_SOCIAL,",
             "       CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO, D.SEQUENCIAL_CONDICAO_PAGAMENTO",
             "  FROM VELTA_VEN.DISTRIBUICAO_MARCHANT D",
             "  LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = D.CODIGO_CLIENTE",
             "  LEFT JOIN VELTA_VEN.CONDICAO_PAGAMENTO CP",
             "    ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = D.SEQUENCIAL_CONDICAO_PAGAMENTO",
             " WHERE D.ID_DISTRIBUICAO_MARCHANT = :ID AND D.SEQUENCIAL_PEDIDO = :PEDIDO"}),
        p);
    if (!cabecalho) {
        MessageDlg("Distribuição não Cadastrada. Por Favor Verifique!", MsgDlgType::mtWarning,
                   mbOK);
        return;
    }
    // The client goes in before b_executaClick, which refuses client 0 and opens the header by
    // number, client and order together.
    Edit_Cliente.SetText(Numero(cabecalho->Field("CODIGO_CLIENTE").AsFloat()));
    Label_Cliente.SetCaption(rtl::VarToStr(cabecalho->Field("RAZAO_SOCIAL")));
    MostraCondicao(*cabecalho);
    sequencial_distribuicao = chave;
    b_desfaz.SetEnabled(true);
    // Leaving the field again with the number already on display skips the reload, which would
    // move the line grid off its current row.
    const bool mostrando =
        Q_ItemDistribuicao.Active() &&
        Q_ItemDistribuicao.ParamByName("ID_DISTRIBUICAO_MARCHANT").AsFloat() == chave;
    if (!mostrando)
        b_executaClick(&b_executa);
}

void TF_DistribuicaoMarchant::Edit_DistribuicaoKeyDown(Component* Sender, Word& Key,
                                                       ShiftState Shift) {
    (void)Sender;
    (void)Shift;
    if (Key == VK_F3) {
        Key = 0;
        b_distribuicao.Click();
    } else if (Key == VK_RETURN) {
        // Enter goes straight on to adding a line, so a newly typed number is loaded first;
        // otherwise Grava would combine it with the client still on screen. For example, with 41
        // loaded and 57 typed, 57 is loaded before b_adiciona runs.
        if (Distribuicao() != sequencial_distribuicao)
            Edit_DistribuicaoExit(&Edit_Distribuicao);
        b_adiciona.Click();
    }
}

// Stores the header ahead of each line operation and leaves its key in sequencial_distribuicao,
// which new lines take as their parent. It edits the header named by the typed number, or else the
// one the client already has in the order, and inserts a new one when neither is found.
void TF_DistribuicaoMarchant::Grava() {
    const double cliente = Cliente();
    if (cliente == 0)
        SemCliente("Por favor Informe um cliente!");
    const std::string condicao = Edit_Condicao.Text();
    bool editando = false;
    if (Distribuicao() != 0) {
        // Number, client and order must all match. If the typed number belongs to another client,
        // the query comes back empty and the code below creates a new header instead of changing
        // that one.
        AbreDistribuicao(Distribuicao(), cliente, Pedido());
        if (!Q_Distribuicao.IsEmpty()) {
            Q_Distribuicao.Edit();
            sequencial_distribuicao = PreencheCabecalho(condicao, cliente);
            editando = true;
        }
    } else if (LocalizaDistribuicaoCliente(cliente, Pedido()) && !Q_Distribuicao.IsEmpty()) {
        Q_Distribuicao.Edit();
        editando = true;
    }
    if (!editando) {
        NovoCabecalho(cliente);
        sequencial_distribuicao = PreencheCabecalho(condicao, cliente);
    }
    GravaCabecalho();
}

VELTA_REGISTER_FORM(TF_DistribuicaoMarchant)
