/*
 * Splits a load's order among clients by weight, on top of the shared screen
 * TDistribuicaoMarchantComum. Leaving the client field checks the client and either picks up its
 * existing header or prepares for a new one. Adding a line first saves the header through Grava,
 * then opens the line dialog on items tied to `sequencial_distribuicao`. Saved lines feed back
 * into the remaining quantities and weights, which the screen then refreshes. Whether the
 * distribution number is visible is shared state: it decides if Grava may reuse a header.
 */
#include "billing/distribution/U_DistribuicaoMarchantPeso.h"

#include "billing/BloqueioCliente.h"
#include "billing/distribution/U_DistribuicaoMarchantDetalhePeso.h"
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

TF_DistribuicaoMarchantPeso* F_DistribuicaoMarchantPeso = nullptr;

namespace {

// The clients, not blocked, of any agent that serves the order's client
// :CLIENTE_PEDIDO.
std::string ClientesDosAgentes() {
    // This is a FROM/WHERE fragment, so a caller puts a select list in front and may append
    // further AND conditions, as Edit_ClienteExit does. One agent in common is enough, and EXISTS
    // keeps a client sharing several agents from being repeated. NVL lets a NULL status through,
    // because NULL <> 'B' is not true in SQL.
    return SqlLines(
        {"  FROM VELTA_FIN.CLIENTE C",
         "  JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE",
         " WHERE EXISTS (SELECT 1 FROM VELTA_FIN.CLIENTE_REPRESENTANTE CR",
         "                 JOIN VELTA_FIN.CLIENTE_REPRESENTANTE CP",
         "                   ON CP.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE",
         "                WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE",
         "                  AND CP.CODIGO_CLIENTE = :CLIENTE_PEDIDO)",
         "   AND NVL(" + billing::UltimoHistoricoBloqueio("C.CODIGO_CLIENTE") + ", ' ') <> 'B'"});
}

}  // namespace

TF_DistribuicaoMarchantPeso::TF_DistribuicaoMarchantPeso(Component* AOwner)
    : TDistribuicaoMarchantComum(AOwner, "F_DistribuicaoMarchantPeso") {
    Label2.SetVisible(false);
    Label_Agente.SetVisible(false);
    // The LEFT JOIN keeps an order that has no payment condition; an inner join would lose the
    // whole order.
    Q_Pedido.SQL().SetText(SqlLines(
        {"SELECT /*PRG#8768*/ P.NUMERO_PEDIDO, P.SEQUENCIAL_PEDIDO, P.CODIGO_CLIENTE,",
         "       P.CODIGO_REPRESENTANTE, CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO",
         "  FROM VELTA_VEN.PEDIDO P", "  LEFT JOIN VELTA_VEN.CONDICAO_PAGAMENTO CP",
         "    ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO",
         " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO", " ORDER BY P.SEQUENCIAL_PEDIDO"}));
    Q_Produto.SQL().SetText(distribuicao_marchant::RestantePorPeso());
    MontaAtualizacoes(true);
    Q_Distribuicao.BeforePost = [this](db::Dataset& d) { Q_DistribuicaoBeforePost(d); };
    Q_ItemDistribuicao.AfterPost = [this](db::Dataset& d) { Q_ItemDistribuicaoAfterPost(d); };

    Panel2.SetHeight(150);
    Label9.SetParent(&Panel2);
    Label9.SetCaption("Espécie Cobrança");
    Label9.SetBounds(8, 68, 100, 13);
    Edit_Especie.SetParent(&Panel2);
    Edit_Especie.SetBounds(112, 64, 80, 21);
    Edit_Especie.SetText("0");
    B_especie.SetParent(&Panel2);
    B_especie.SetBounds(196, 64, 23, 21);
    B_especie.SetHint("Pesquisa Espécie de Cobrança");
    B_especie.SetShowHint(true);
    Label_especie.SetParent(&Panel2);
    Label_especie.SetBounds(224, 68, 300, 13);
    // Moves the three distribution controls by the same offset, so they stay aligned with each
    // other below the species row.
    for (Control* c : std::initializer_list<Control*>{&Label6, &Edit_Distribuicao, &b_distribuicao})
        c->SetTop(c->Top() + 28);
    Edit_Especie.SetTabOrder(Edit_Condicao.TabOrder() + 1);
    cxRadioGroup1.SetParent(&Panel2);
    cxRadioGroup1.SetBounds(540, 4, 200, 84);
    cxRadioGroup1.SetCaption("Distribuição por peso:");
    // The position in this list is the number RegraPeso returns, so reordering the options changes
    // which average is meant.
    cxRadioGroup1.Items() = {
        {"Peso Médio Produto", 0}, {"Peso Médio Embarcado", 1}, {"Peso Médio Distribuído", 2}};
    cxRadioGroup1.SetItemIndex(0);
    cxRadioGroup1.SetHint(
        "Peso médio produto = Peso médio no cadastro do produto - Peso médio embarcado = Peso "
        "total do produto / quantidade - Peso Médio Distribuído = Peso que falta distribuir do "
        "romaneio / pela quantidade restante");
    cxRadioGroup1.SetShowHint(true);
    b_executa.SetTop(100);

    // The field names are column aliases of RestantePorPeso and must change together with that
    // query. The last three columns show the averages behind the three radio options, in the same
    // order.
    Colunas(DBGrid1, {{"CODIGO_PRODUTO", "Código", 60, ""},
                      {"DESCRICAO", "Produto", 200, ""},
                      {"CODIGO_UNIDADE_MEDIDA", "Unidade", 60, ""},
                      {"QUANTIDADE", "Quantidade", 70, "0.##"},
                      {"VALOR_UNITARIO", "Vlr Unit", 80, "###,##0.00"},
                      {"PESO_A_DISTRIBUIR", "Peso a Distribuir", 110, ",0.00"},
                      {"PESO_MEDIO_PRODUTO", "Produto", 70, ",0.00"},
                      {"PESO_MEDIO_EMBARCADO", "Embarcado", 70, ",0.00"},
                      {"PESO_MEDIO_DISTRIBUIR", "Distribuído", 70, ",0.00"}});
    Colunas(DBGrid2, {{"CODIGO_PRODUTO", "Código", 60, ""},
                      {"DESCRICAO", "Produto", 260, ""},
                      {"CODIGO_UNIDADE_MEDIDA", "Unidade", 60, ""},
                      {"QUANTIDADE", "Quantidade", 80, ",0.000"},
                      {"PESO_MARCHANT", "Peso", 90, "##,##0.000"},
                      {"VALOR_UNITARIO", "Vlr Unit.", 90, "###,##0.00"}});

    b_Condicao.OnClick = Bind(this, &TF_DistribuicaoMarchantPeso::b_CondicaoClick);
    B_especie.OnClick = Bind(this, &TF_DistribuicaoMarchantPeso::B_especieClick);
    b_distribuicao.OnClick = Bind(this, &TF_DistribuicaoMarchantPeso::b_distribuicaoClick);
    Edit_Cliente.OnExit = Bind(this, &TF_DistribuicaoMarchantPeso::Edit_ClienteExit);
    Edit_Condicao.OnExit = Bind(this, &TF_DistribuicaoMarchantPeso::Edit_CondicaoExit);
    Edit_Especie.OnExit = Bind(this, &TF_DistribuicaoMarchantPeso::Edit_especieExit);
    Edit_Distribuicao.OnExit = Bind(this, &TF_DistribuicaoMarchantPeso::Edit_DistribuicaoExit);
    Edit_Cliente.OnKeyDown = F3(b_cliente);
    Edit_Condicao.OnKeyDown = F3(b_Condicao);
    Edit_Distribuicao.OnKeyDown = F3(b_distribuicao);
    // The species field has its own handler instead of F3() because Enter also acts there.
    Edit_Especie.OnKeyDown = [this](Component* s, Word& k, ShiftState sh) {
        Edit_especieKeyDown(s, k, sh);
    };
    OnShow = Bind(this, &TF_DistribuicaoMarchantPeso::FormShow);
}

TF_DistribuicaoMarchantPeso::~TF_DistribuicaoMarchantPeso() {
    // Clears the global only when it points at this instance, so destroying another one leaves it
    // intact.
    if (F_DistribuicaoMarchantPeso == this)
        F_DistribuicaoMarchantPeso = nullptr;
}

void TF_DistribuicaoMarchantPeso::FormCreate(Component* Sender) {
    TDistribuicaoMarchantComum::FormCreate(Sender);
    CriaDialogo(dialogo_, F_DistribuicaoMarchantDetalhePeso);
}

void TF_DistribuicaoMarchantPeso::FormDestroy(Component* Sender) {
    TDistribuicaoMarchantComum::FormDestroy(Sender);
    LiberaDialogo(dialogo_, F_DistribuicaoMarchantDetalhePeso);
}

std::string TF_DistribuicaoMarchantPeso::ClientesPermitidos(db::Params& parametros) const {
    // The fragment returned below names :CLIENTE_PEDIDO, so the parameter is added here for
    // whichever statement the caller builds from it.
    parametros.CreateParam("CLIENTE_PEDIDO").SetAsFloat(ClientePedido());
    return ClientesDosAgentes();
}

std::string TF_DistribuicaoMarchantPeso::Marca() const {
    return "/*PRG#8768*/";
}

void TF_DistribuicaoMarchantPeso::FormShow(Component* Sender) {
    TDistribuicaoMarchantComum::FormShow(Sender);
    Label_especie.SetCaption("");
    MostraDistribuicao(false);
}

// Usable only while the dialog exists: dialogo_ starts null and is dereferenced here.
TF_DetailGrid2& TF_DistribuicaoMarchantPeso::Dialogo() {
    return *dialogo_;
}

std::string TF_DistribuicaoMarchantPeso::TextoSemCliente() const {
    return "Informe um Cliente !";
}

// Blank or non-numeric text gives 0, which means no species: Edit_especieExit then looks nothing
// up and Grava does not write the column.
double TF_DistribuicaoMarchantPeso::Especie() const {
    return rtl::StrToFloatDef(rtl::Trim(Edit_Especie.Text()), 0);
}

int TF_DistribuicaoMarchantPeso::RegraPeso() const {
    // With no option selected the index is negative, and rule 0, the product's average weight,
    // applies.
    return cxRadioGroup1.ItemIndex() < 0 ? 0 : cxRadioGroup1.ItemIndex();
}

// Visibility is more than looks here. Grava reuses the header number only while Edit_Distribuicao
// is visible, and Enter on the species field adds a line only while it is hidden.
void TF_DistribuicaoMarchantPeso::MostraDistribuicao(bool mostra) {
    Label6.SetVisible(mostra);
    Edit_Distribuicao.SetVisible(mostra);
    b_distribuicao.SetVisible(mostra);
}

void TF_DistribuicaoMarchantPeso::Edit_ClienteExit(Component* Sender) {
    (void)Sender;
    // Forgets the number of the previous client's header before the new client is checked, so it
    // cannot be taken for this client's.
    Edit_Distribuicao.SetText("0");
    const double cliente = Cliente();
    db::Params p;
    p.CreateParam("CLIENTE").SetAsFloat(cliente);
    const std::string sql = "SELECT /*PRG#8768*/ C.RAZAO_SOCIAL" + ClientesPermitidos(p) +
                            "\n   AND E.CODIGO_ENTIDADE = :CLIENTE";
    const auto permitido = framework::FirstRow(sql, p);
    if (!permitido || cliente <= 0) {
        Label_Cliente.SetCaption("");
        ShowMessage(!permitido ? "Cliente bloqueado!" : "Cliente inexistente!");
        Edit_Cliente.SetFocus();
        return;
    }
    Label_Cliente.SetCaption(rtl::VarToStr(permitido->values[0]));
    Atualiza();
    // A client that already has a header continues with it: its number is shown, which later sends
    // Grava down the edit path.
    const auto cabecalho = CabecalhoDoCliente(cliente);
    if (cabecalho) {
        if (!cabecalho->Field("CODIGO_CONDICAO_PAGAMENTO").IsNullOrEmpty())
            MostraCondicao(*cabecalho);
        sequencial_distribuicao = cabecalho->Field("ID_DISTRIBUICAO_MARCHANT").AsFloat();
        Edit_Distribuicao.SetText(Numero(sequencial_distribuicao));
        MostraDistribuicao(true);
        b_desfaz.SetEnabled(true);
    } else {
        // Without a header both datasets are opened with id 0 and the number stays hidden, so the
        // next Grava creates a header.
        AbreDistribuicao(0, cliente, Pedido());
        AbreItensDistribuicao(0);
        Label_Condicao.SetCaption("");
        MostraDistribuicao(false);
    }
    b_executaClick(&b_executa);
}

void TF_DistribuicaoMarchantPeso::b_CondicaoClick(Component* Sender) {
    (void)Sender;
    const rtl::Variant v = PesquisaCondicao();
    if (v.IsNullOrEmpty())
        return;
    Edit_Condicao.SetText(rtl::VarToStr(v));
    // Calling the exit handler directly puts a picked code through the same check as a typed one.
    Edit_CondicaoExit(&Edit_Condicao);
}

void TF_DistribuicaoMarchantPeso::Edit_CondicaoExit(Component* Sender) {
    (void)Sender;
    const std::string codigo = rtl::Trim(Edit_Condicao.Text());
    // A blank field and "0" both count as no condition, and the focus goes back to the field.
    if (codigo == "0" || codigo.empty()) {
        ShowMessage("Informe uma Condição de Pagamento! ");
        Edit_Condicao.SetFocus();
        return;
    }
    if (!AplicaCondicao(codigo))
        ShowMessage("Condição de Pagamento inexistente ou não permitida para este cliente ! ");
}

void TF_DistribuicaoMarchantPeso::B_especieClick(Component* Sender) {
    (void)Sender;
    const rtl::Variant v =
        Pesquisa(SqlLines({"SELECT /*PRG#8768*/ EC.ID_ESPECIE_COBRANCA \"Código\", EC.DESCRICAO "
                           "\"Descrição\"",
                           "  FROM VELTA_FIN.ESPECIE_COBRANCA EC",
                           " WHERE EC.DESCRICAO LIKE :wordsearch", " ORDER BY EC.DESCRICAO"}),
                 1);
    // An empty result means nothing was chosen, and the species already typed is kept.
    if (v.IsNullOrEmpty())
        return;
    Edit_Especie.SetText(rtl::VarToStr(v));
    Edit_especieExit(&Edit_Especie);
}

void TF_DistribuicaoMarchantPeso::Edit_especieExit(Component* Sender) {
    (void)Sender;
    if (Especie() == 0)
        return;
    db::Params p;
    p.CreateParam("ID").SetAsFloat(Especie());
    const auto especie = framework::FirstRow(
        "SELECT /*PRG#8768*/ DESCRICAO FROM VELTA_FIN.ESPECIE_COBRANCA WHERE "
        "ID_ESPECIE_COBRANCA = :ID",
        p);
    // An id without a row only blanks the caption. The refusal comes later, in
    // Q_DistribuicaoBeforePost, whose query finds no row for it either.
    Label_especie.SetCaption(especie ? rtl::VarToStr(especie->values[0]) : std::string());
}

void TF_DistribuicaoMarchantPeso::Edit_especieKeyDown(Component* Sender, Word& Key,
                                                      ShiftState Shift) {
    (void)Sender;
    (void)Shift;
    if (Key == VK_F3) {
        // Zeroing the key marks it as handled before the search opens.
        Key = 0;
        B_especie.Click();
    } else if (Key == VK_RETURN && !Edit_Distribuicao.Visible()) {
        b_adiciona.Click();
    }
}

void TF_DistribuicaoMarchantPeso::b_distribuicaoClick(Component* Sender) {
    (void)Sender;
    const rtl::Variant v = Pesquisa(
        SqlLines({"SELECT /*PRG#8768*/ D.ID_DISTRIBUICAO_MARCHANT \"Código Distribuição\",",
                  "       D.CODIGO_CLIENTE \"Código_Cliente\", C.RAZAO_SOCIAL \"Razão Social\"",
                  "  FROM VELTA_VEN.DISTRIBUICAO_MARCHANT D",
                  "  LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = D.CODIGO_CLIENTE",
                  " WHERE D.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                  "   AND D.CODIGO_CLIENTE = :CODIGO_CLIENTE",
                  "   AND NVL(C.RAZAO_SOCIAL, ' ') LIKE :wordsearch",
                  " ORDER BY D.ID_DISTRIBUICAO_MARCHANT"}),
        1, [this] {
            // The lambda is called on the spot to add the client to the order's parameters, so the
            // search lists only headers of this order and this client. In the statement, NVL on
            // the name keeps a header whose client has no name reachable, since NULL never matches
            // LIKE.
            db::Params p = ParametroPedido();
            p.CreateParam("CODIGO_CLIENTE").SetAsFloat(Cliente());
            return p;
        }());
    if (v.IsNullOrEmpty())
        return;
    Edit_Distribuicao.SetText(rtl::VarToStr(v));
    Edit_DistribuicaoExit(&Edit_Distribuicao);
}

void TF_DistribuicaoMarchantPeso::Edit_DistribuicaoExit(Component* Sender) {
    (void)Sender;
    // Undo makes sense only with a header number; 0 stands for none and leaves the button as it
    // was.
    if (Distribuicao() != 0)
        b_desfaz.SetEnabled(true);
}

// Last check before a header is stored. A header without species passes. Otherwise the query
// returns a row when the type is not 'CO', a NULL type included, or when an account is configured
// for the species. A 'CO' species with no row in CONTA_CORRENTE_ESPECIE therefore gives no result
// and the post is refused.
void TF_DistribuicaoMarchantPeso::Q_DistribuicaoBeforePost(db::Dataset& DataSet) {
    const db::Field& especie = DataSet.FieldByName("ID_ESPECIE_COBRANCA");
    if (especie.IsNull())
        return;
    db::Params p;
    p.CreateParam("ID").SetAsFloat(especie.AsFloat());
    const auto configurada = framework::FirstRow(
        SqlLines({"SELECT /*PRG#8768*/ 1 FROM VELTA_FIN.ESPECIE_COBRANCA EC",
                  " WHERE EC.ID_ESPECIE_COBRANCA = :ID", "   AND (NVL(EC.TIPO, ' ') <> 'CO'",
                  "        OR EXISTS (SELECT 1 FROM VELTA_FIN.CONTA_CORRENTE_ESPECIE CE",
                  "                    WHERE CE.ID_ESPECIE_COBRANCA = EC.ID_ESPECIE_COBRANCA))"}),
        p);
    if (configurada)
        return;
    ShowMessage(
        "Espécie de Cobrança não configurada no Cadastro de Conta Corrente por Espécie de "
        "Cobrança! Verifique! ");
    Edit_Especie.SetFocus();
    // Abort leaves the handler by exception, which keeps the header from being posted; a plain
    // return would let it through.
    rtl::Abort();
}

void TF_DistribuicaoMarchantPeso::Q_ItemDistribuicaoAfterInsert(db::Dataset& DataSet) {
    TDistribuicaoMarchantComum::Q_ItemDistribuicaoAfterInsert(DataSet);
    // A new line starts with a weight of 0 rather than NULL, set after the shared defaults.
    DataSet.FieldByName("PESO_MARCHANT").SetAsFloat(0);
}

void TF_DistribuicaoMarchantPeso::Q_ItemDistribuicaoAfterPost(db::Dataset& DataSet) {
    (void)DataSet;
    // What remains is computed from the stored items, so the figures on screen are out of date
    // after each saved line.
    Atualiza();
}

void TF_DistribuicaoMarchantPeso::b_adicionaClick(Component* Sender) {
    (void)Sender;
    // The header has to be saved first, because it sets `sequencial_distribuicao`, the key by
    // which the items are opened below.
    Grava();
    // Zero marks a new line: the dialog starts on the product field and the cap adds no old
    // quantity.
    quantidade = 0;
    AbreItensDistribuicao(sequencial_distribuicao);
    Dialogo().NovoRegistro(Q_ItemDistribuicao);
    Atualiza();
    // With the number filled in and visible, the next line added for this client edits the same
    // header instead of creating a second one.
    Edit_Distribuicao.SetText(Numero(sequencial_distribuicao));
    MostraDistribuicao(true);
    Edit_Cliente.SetFocus();
    // The header was stored before it had any item, so a cancelled dialog can leave it empty; this
    // check comes last to cover that case.
    ValidaDistribuicaoSemItens(false, Distribuicao());
}

void TF_DistribuicaoMarchantPeso::Grava() {
    const double cliente = Cliente();
    // A header always names its client.
    if (cliente <= 0)
        SemCliente("Por favor Informe um cliente!");
    const std::string condicao = Edit_Condicao.Text();
    bool editando = false;
    // Reuse needs a visible, non-zero number that also finds a row. If 15 is shown and found for
    // this client and order, it is edited; a number that finds nothing leaves the dataset empty
    // and leads to a new header.
    if (Edit_Distribuicao.Visible() && Distribuicao() != 0) {
        AbreDistribuicao(Distribuicao(), cliente, Pedido());
        editando = !Q_Distribuicao.IsEmpty();
    }
    if (editando) {
        Q_Distribuicao.Edit();
    } else {
        NovoCabecalho(cliente);
    }
    sequencial_distribuicao = PreencheCabecalho(condicao, cliente);
    // The species is set before GravaCabecalho, so that the check in Q_DistribuicaoBeforePost sees
    // the value about to be stored.
    if (Especie() != 0)
        Q_Distribuicao.FieldByName("ID_ESPECIE_COBRANCA").SetAsFloat(Especie());
    GravaCabecalho();
}

VELTA_REGISTER_FORM(TF_DistribuicaoMarchantPeso)
