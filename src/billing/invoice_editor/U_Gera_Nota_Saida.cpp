/*
 * Creates the invoices of the load (romaneio) selected in the billing console, one after another.
 * b_GerarNotaClick checks the customer and stores a header, and its key, kept in nota_saida, ties
 * the items, totals, weights and taxation to that invoice. Items are entered through a dialog, and
 * Q_Item_SaidaBeforePost works out the lots, weight, reference price and tax codes of each new
 * one. B_NovaNotaClick taxes the finished invoice and frees the fields for the next. Leaving goes
 * through FormCloseQuery, which removes unprinted invoices without items and compares the number
 * of invoices with the number of orders.
 */
#include "billing/invoice_editor/U_Gera_Nota_Saida.h"

#include "billing/DialogoGlobal.h"
#include "billing/console/U_Faturamento.h"
#include "billing/invoice_editor/U_Gera_Nota_Saida_Produto.h"
#include "billing/invoiced_notes/U_nota_faturada.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "framework/global/Lookups.h"
#include "framework/search/C_Filter.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

TF_Gera_Nota_Saida* F_Gera_Nota_Saida = nullptr;

// The SQL texts of the form (U_Gera_Nota_Saida_Sql.cpp).
void TF_Gera_Nota_Saida_Desenho(TF_Gera_Nota_Saida& f);

namespace {

// Builds the parameter list for the many statements here that take a single value.
db::Params Um(const char* nome, const rtl::Variant& valor) {
    db::Params p;
    p.CreateParam(nome).SetValue(valor);
    return p;
}

// Values are bound while the query is closed and take effect when it opens again, so callers read
// rows that match the values just given.
void Reabre(db::Query& q, std::initializer_list<std::pair<const char*, rtl::Variant>> valores) {
    q.Close();
    for (const auto& [nome, valor] : valores)
        q.ParamByName(nome).SetValue(valor);
    q.Open();
}

// The global search dialog, word search, returning column `coluna`; the
// select's own parameters bound from `parametros`.
rtl::Variant Pesquisa(const std::string& sql, int coluna, const db::Params& parametros = {}) {
    if (F_PesquisaGlobal2 == nullptr)
        return rtl::Variant::Null();
    return F_PesquisaGlobal2->Open(sql, coluna, 1, 1, pgStyle::pgWordSearch, parametros);
}

void Erro(const std::string& texto) {
    MessageDlg(texto, MsgDlgType::mtError, mbOK);
}

}  // namespace

// Builds the controls, loads the SQL texts and then hooks the dataset and form events. No query is
// opened here; that is left to FormShow, which runs with the load current at that moment.
TF_Gera_Nota_Saida::TF_Gera_Nota_Saida(Component* AOwner)
    : TF_Single_Form(AOwner, "F_Gera_Nota_Saida") {
    SetCaption("Gera Nota Fiscal");
    SetBounds(0, 0, 900, 600);
    SetKeyPreview(true);
    MontaBotaoBarra(ToolBar1, B_NovaNota, "Nova Nota", "Nova Nota");
    MontaBotaoBarra(ToolBar1, B_Detalhes, "Detalhes", "Notas Faturadas");
    B_NovaNota.OnClick = Bind(this, &TF_Gera_Nota_Saida::B_NovaNotaClick);
    B_Detalhes.OnClick = Bind(this, &TF_Gera_Nota_Saida::B_DetalhesClick);

    Panel1.SetParent(this);
    Panel1.SetAlign(Align::alTop);
    Panel1.SetHeight(150);
    lblPesoDistribuido.SetParent(&Panel1);
    lblPesoDistribuido.SetBounds(560, 8, 320, 16);
    velta::ui::Font vermelho = lblPesoDistribuido.Font();
    vermelho.FontColor = clRed;
    vermelho.Style = fsBold;
    lblPesoDistribuido.SetFont(vermelho);
    struct Campo {
        Control* c;
        const char* texto;
        int left, top, width;
    };
    // One table places all the controls of the panel. An empty text means position only: the edits
    // stay blank, and the name labels are filled later by the lookups.
    for (const Campo& c :
         {Campo{&Label1, "Cliente", 8, 12, 60}, Campo{&Edit2, "", 72, 8, 80},
          Campo{&b_cliente, "", 156, 8, 23}, Campo{&lblFantasia, "", 184, 12, 300},
          Campo{&Label2, "Categoria", 8, 40, 60}, Campo{&Edit3, "", 72, 36, 80},
          Campo{&b_categoria, "", 156, 36, 23}, Campo{&lblCategoria, "", 184, 40, 300},
          Campo{&Label3, "Emissão", 8, 68, 60}, Campo{&DateEdit1, "", 72, 64, 100},
          Campo{&Label4, "Saída", 184, 68, 40}, Campo{&DateEdit2, "", 228, 64, 100},
          Campo{&lblRomaneio, "", 8, 96, 200}, Campo{&lblNota, "", 220, 96, 200},
          Campo{&cbPauta, "Utiliza Pauta", 8, 120, 120},
          Campo{&b_GerarNota, "Gerar Nota", 140, 116, 100}}) {
        c.c->SetParent(&Panel1);
        c.c->SetBounds(c.left, c.top, c.width, c.c == &b_GerarNota ? 25 : 21);
        if (!*c.texto)
            continue;
        // The caption is set through the concrete class, so the cast picks the one that fits. A
        // control of another class with a text in the table would get no caption.
        if (auto* l = dynamic_cast<Label*>(c.c))
            l->SetCaption(c.texto);
        else if (auto* b = dynamic_cast<Button*>(c.c))
            b->SetCaption(c.texto);
        else if (auto* x = dynamic_cast<CheckBox*>(c.c))
            x->SetCaption(c.texto);
    }
    b_cliente.SetHint("Pesquisa Cliente");
    b_categoria.SetHint("Pesquisa Categoria");
    cbPauta.SetChecked(true);
    b_cliente.OnClick = Bind(this, &TF_Gera_Nota_Saida::b_clienteClick);
    b_categoria.OnClick = Bind(this, &TF_Gera_Nota_Saida::b_categoriaClick);
    Edit2.OnExit = Bind(this, &TF_Gera_Nota_Saida::Edit2Exit);
    Edit3.OnExit = Bind(this, &TF_Gera_Nota_Saida::Edit3Exit);
    b_GerarNota.OnClick = Bind(this, &TF_Gera_Nota_Saida::b_GerarNotaClick);

    DBGrid1.SetParent(this);
    DBGrid1.SetAlign(Align::alTop);
    DBGrid1.SetHeight(170);
    DBGrid1.SetDataSource(&DS_Item_Pedido);
    DBGrid1.SetReadOnly(true);
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
        const char* formato;
    };
    for (const Coluna& c :
         {Coluna{"CODIGO_PRODUTO", "Produto", 60, ""}, Coluna{"NOME", "Descrição", 300, ""},
          Coluna{"CODIGO_UNIDADE_MEDIDA", "Unidade", 60, ""},
          Coluna{"QUANTIDADE", "Quantidade", 80, "0"}, Coluna{"PESO", "Peso", 90, ",0.00"}})
        DBGrid1.AddColumn(c.campo, c.titulo, c.largura).DisplayFormat = c.formato;

    Panel2.SetParent(this);
    Panel2.SetAlign(Align::alTop);
    Panel2.SetHeight(36);
    b_Adiciona.SetParent(&Panel2);
    b_Adiciona.SetCaption("Adiciona");
    b_Adiciona.SetBounds(8, 6, 90, 25);
    b_Adiciona.OnClick = Bind(this, &TF_Gera_Nota_Saida::b_AdicionaClick);
    b_Remove.SetParent(&Panel2);
    b_Remove.SetCaption("Remove");
    b_Remove.SetBounds(104, 6, 90, 25);
    b_Remove.OnClick = Bind(this, &TF_Gera_Nota_Saida::b_RemoveClick);
    lblTotalPecas.SetParent(&Panel2);
    lblTotalPecas.SetBounds(420, 10, 200, 16);
    lblTotalQuilos.SetParent(&Panel2);
    lblTotalQuilos.SetBounds(640, 10, 240, 16);

    DBGrid2.SetParent(this);
    DBGrid2.SetAlign(Align::alClient);
    DBGrid2.SetDataSource(&DS_Item_Saida);
    DBGrid2.SetReadOnly(true);
    for (const Coluna& c :
         {Coluna{"CODIGO_PRODUTO", "Produto", 60, ""}, Coluna{"DESCRICAO", "Descrição", 260, ""},
          Coluna{"DESCRICAO_TIPO_UNIDADE", "Unidade", 60, ""},
          Coluna{"QUANTIDADE", "Quantidade", 70, "0"}, Coluna{"PESO", "Peso", 80, ",0.00"},
          Coluna{"VALOR_UNITARIO", "Valor Unitário", 90, ",0.00"},
          Coluna{"DESCONTO", "Desc (%)", 60, ",0.000"},
          Coluna{"VALOR_TOTAL", "Valor Total", 90, ",0.00"}})
        DBGrid2.AddColumn(c.campo, c.titulo, c.largura).DisplayFormat = c.formato;

    // The queries receive their SQL here, before anything can open them. Q_ItemPedidoDistribuir
    // also needs its text by then, because AtivaQuery copies it.
    TF_Gera_Nota_Saida_Desenho(*this);
    Q_Item_Saida.SetUpdateObject(&Upd_Item_Saida);
    // With cached updates a Post stays in the dataset until the updates are applied, and
    // Upd_Item_Saida supplies the statements used for that.
    Q_Item_Saida.SetCachedUpdates(true);
    Q_Item_Saida.BeforePost = [this](db::Dataset& d) { Q_Item_SaidaBeforePost(d); };
    Q_Item_Saida.OnNewRecord = [this](db::Dataset& d) { Q_Item_SaidaNewRecord(d); };
    // After an item is posted the order grid moves on to the next product, so the clerk can work
    // down the list. At the end of the list it stays put. The distributed weight is read again
    // because the new item may have changed it.
    Q_Item_Saida.AfterPost = [this](db::Dataset&) {
        if (!Q_Item_Pedido.Eof())
            Q_Item_Pedido.Next();
        PesoRomaneio();
    };
    OnShow = Bind(this, &TF_Gera_Nota_Saida::FormShow);
    OnCloseQuery = [this](Component* s, bool& pode) { FormCloseQuery(s, pode); };
    OnKeyDown = [this](Component* s, Word& k, ShiftState sh) { FormKeyDown(s, k, sh); };
}

// The global pointer is cleared only if it refers to this instance, so destroying another instance
// leaves it valid.
TF_Gera_Nota_Saida::~TF_Gera_Nota_Saida() {
    if (F_Gera_Nota_Saida == this)
        F_Gera_Nota_Saida = nullptr;
}

// Gives 0 when the console does not exist or has no load open. Callers bind that 0 as a key
// instead of testing for it.
double TF_Gera_Nota_Saida::Romaneio() const {
    if (F_Faturamento == nullptr || !F_Faturamento->Q_Romaneio.Active() ||
        F_Faturamento->Q_Romaneio.IsEmpty())
        return 0;
    return F_Faturamento->Q_Romaneio.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
}

// The company comes from the load, not from the session. Numbering and parameters in
// b_GerarNotaClick follow this one, while FormShow reads its settings for EmpresaAtual.
double TF_Gera_Nota_Saida::EmpresaRomaneio() const {
    if (F_Faturamento == nullptr || !F_Faturamento->Q_Romaneio.Active() ||
        F_Faturamento->Q_Romaneio.IsEmpty())
        return 0;
    return F_Faturamento->Q_Romaneio.FieldByName("CODIGO_EMPRESA").AsFloat();
}

// Tells whether the load is billed by distribution, marked "C" in DISTRIBUIR. The answer changes
// the customer filter, the select of order items and the way lots are found, so all of these must
// ask here.
bool TF_Gera_Nota_Saida::Distribuir() const {
    return F_Faturamento != nullptr && F_Faturamento->Q_Romaneio.Active() &&
           !F_Faturamento->Q_Romaneio.IsEmpty() &&
           F_Faturamento->Q_Romaneio.FieldByName("DISTRIBUIR").AsString() == "C";
}

// Starts the form afresh each time it is shown: settings, orders, dates and counters are set again
// so that nothing of an earlier load remains.
void TF_Gera_Nota_Saida::FormShow(Component* Sender) {
    (void)Sender;
    const auto p = framework::FirstRow(
        SqlLines({"SELECT NVL(UTILIZA_NFE, 0), NVL(IDENTIFICACAO_AMBIENTE_NFE, 0)",
                  "  FROM VELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :empresa"}),
        Um("empresa", EmpresaAtual()));
    // A company without a parameter row gets 0 in both settings, which keeps b_GerarNotaClick out
    // of its electronic numbering branch.
    utiliza_nfe = p ? static_cast<int>(p->values[0].AsFloat()) : 0;
    tipo_ambiente = p ? static_cast<int>(p->values[1].AsFloat()) : 0;

    const double romaneio = Romaneio();
    Reabre(Q_Pedido, {{"SEQUENCIAL_ROMANEIO", romaneio}});
    // Without orders in the load there is nothing to invoice, so the button stays off.
    b_GerarNota.SetEnabled(!Q_Pedido.IsEmpty());
    // In distribution the agents of all the load's orders are written to the list under key 0, the
    // same key b_clienteClick filters on. The list is emptied first so agents of an earlier load
    // do not stay in it.
    if (Distribuir()) {
        cbPauta.SetChecked(true);
        cbPauta.SetEnabled(false);
        LimpaClausulaIn(0);
        for (Q_Pedido.First(); !Q_Pedido.Eof(); Q_Pedido.Next())
            InsereClausulaIn(0, Q_Pedido.FieldByName("CODIGO_REPRESENTANTE").AsFloat());
        // The walk ends past the last order, so the cursor goes back to the first, whose customer
        // and category are proposed below.
        Q_Pedido.First();
    }
    // No invoice exists yet. The 0 makes AtivaQuery ask for the items of key 0 and lets
    // FormCloseQuery skip the taxation.
    nota_saida = 0;
    peso_bruto = 0;
    peso_liquido = 0;
    // Both dates start from the console's date. Without a console they are 0, which counts as
    // empty and is refused when the invoice is generated.
    const rtl::TDateTime data =
        F_Faturamento != nullptr ? F_Faturamento->AdrockDateTimeEdit3.Date() : 0;
    DateEdit1.SetDate(data);
    DateEdit2.SetDate(data);
    b_Adiciona.SetEnabled(false);
    b_Remove.SetEnabled(false);
    B_NovaNota.SetEnabled(false);
    lblRomaneio.SetCaption("Romaneio: " + rtl::FloatToStr(romaneio));
    lblNota.SetCaption("");
    Edit2.SetText(Q_Pedido.IsEmpty() ? "" : Q_Pedido.FieldByName("CODIGO_CLIENTE").AsString());
    MostraFantasia();
    Edit3.SetText(
        Q_Pedido.IsEmpty() ? "" : Q_Pedido.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").AsString());
    MostraCategoria();
    if (Edit2.CanFocus())
        Edit2.SetFocus();
    // Comes after nota_saida is reset, because the items and the state of B_NovaNota follow from
    // that key.
    AtivaQuery();
    PesoRomaneio();
}

// Empty and "0" both clear the name without a lookup. Text that is not a number is looked up as 0.
void TF_Gera_Nota_Saida::MostraFantasia() {
    const std::string cliente = rtl::Trim(Edit2.Text());
    lblFantasia.SetCaption(
        cliente.empty() || cliente == "0"
            ? ""
            : rtl::VarToStr(RetornaValorCampo("VELTA_VEN.ENTIDADE", "FANTASIA", "CODIGO_ENTIDADE",
                                              "", rtl::StrToFloatDef(cliente, 0))));
}

void TF_Gera_Nota_Saida::MostraCategoria() {
    const std::string categoria = rtl::Trim(Edit3.Text());
    lblCategoria.SetCaption(categoria.empty() ? ""
                                              : rtl::VarToStr(RetornaValorCampo(
                                                    "VELTA_VEN.CATEGORIA_PEDIDO", "DESCRICAO",
                                                    "SEQUENCIAL_CATEGORIA_PEDIDO", "",
                                                    rtl::StrToFloatDef(categoria, 0))));
}

// Reads the weight from the database on each call, so it covers the whole load and not just the
// invoice in hand.
void TF_Gera_Nota_Saida::PesoRomaneio() {
    Reabre(Q_Peso_Romaneio, {{"SEQUENCIAL_ROMANEIO", Romaneio()}});
    lblPesoDistribuido.SetCaption(
        "Peso Total Distribuído: " +
        rtl::FormatFloat(",0.00", Q_Peso_Romaneio.FieldByName("PESO").AsFloat()));
}

// Rereads the order items and the invoice's items and sets what depends on them: the totals below
// the grid and whether a new invoice may be started.
void TF_Gera_Nota_Saida::AtivaQuery() {
    // Closing the query loses its position, so the current product is remembered and found again
    // afterwards. This also keeps the step to the next product made after a post.
    rtl::Variant produto;
    if (Q_Item_Pedido.Active() && !Q_Item_Pedido.IsEmpty())
        produto = Q_Item_Pedido.FieldByName("CODIGO_PRODUTO").Value();
    Q_Item_Pedido.Close();
    // For distribution the select is swapped while the query is closed and before its parameter is
    // bound, since the binding belongs to the new text.
    if (Distribuir())
        Q_Item_Pedido.SQL().SetText(Q_ItemPedidoDistribuir.SQL().Text());
    Q_Item_Pedido.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(Romaneio());
    Q_Item_Pedido.Open();
    if (!produto.IsNullOrEmpty())
        Q_Item_Pedido.Locate("CODIGO_PRODUTO", produto);
    Reabre(Q_Item_Saida, {{"SEQUENCIAL_NOTA_SAIDA", nota_saida}});
    // A new invoice may be started only once the current one has an item.
    B_NovaNota.SetEnabled(!Q_Item_Saida.IsEmpty());
    // The totals are columns of the item rows, so one row is enough to read them. An empty result
    // has no row and shows 0.
    const bool vazio = Q_Item_Saida.IsEmpty();
    lblTotalPecas.SetCaption(
        "Total Peças: " +
        rtl::FormatFloat("0", vazio ? 0 : Q_Item_Saida.FieldByName("TOTAL_PECAS").AsFloat()));
    lblTotalQuilos.SetCaption(
        "Total Quilos: " +
        rtl::FormatFloat(",0.00",
                         vazio ? 0 : Q_Item_Saida.FieldByName("PESO_TOTAL_GERAL").AsFloat()));
}

// Calculates the totals from the stored items and writes them straight to the header with an
// UPDATE. The freight comes from the current order, or is 0 without orders.
void TF_Gera_Nota_Saida::Atualiza_Totais() {
    Reabre(Q_Totais,
           {{"SEQUENCIAL_NOTA_SAIDA", nota_saida},
            {"valor_frete",
             Q_Pedido.IsEmpty() ? rtl::Variant(0) : Q_Pedido.FieldByName("VALOR_FRETE").Value()}});
    db::Params p;
    p.CreateParam("total").SetValue(Q_Totais.FieldByName("TOTAL_NOTA").Value());
    p.CreateParam("produtos").SetValue(Q_Totais.FieldByName("TOTAL_PRODUTOS").Value());
    p.CreateParam("nota").SetAsFloat(nota_saida);
    framework::Execute(
        "UPDATE /*PRG #4486*/ VELTA_MAT.NOTA_SAIDA SET VALOR_TOTAL = :total, TOTAL_PRODUTOS = "
        ":produtos WHERE SEQUENCIAL_NOTA_SAIDA = :nota",
        p);
}

// Writes the running weights kept in the form, which Q_Item_SaidaBeforePost increases and
// b_RemoveClick recalculates. They must therefore belong to the invoice in nota_saida when this is
// called.
void TF_Gera_Nota_Saida::Atualiza_Pesos() {
    db::Params p;
    p.CreateParam("liquido").SetAsFloat(peso_liquido);
    p.CreateParam("bruto").SetAsFloat(peso_bruto);
    p.CreateParam("nota").SetAsFloat(nota_saida);
    framework::Execute(
        "UPDATE /*PRG #4486*/ VELTA_MAT.NOTA_SAIDA SET PESO_LIQUIDO = :liquido, PESO_BRUTO = "
        ":bruto WHERE SEQUENCIAL_NOTA_SAIDA = :nota",
        p);
}

// Taxation works on a whole invoice, so it is run when the clerk leaves one: for a new invoice,
// for the details or on closing. It uses the key in nota_saida, so it has to run before that key
// changes.
void TF_Gera_Nota_Saida::Tributacao() {
    db::Params p = Um("sequencial_nota_saida", nota_saida);
    framework::Execute("BEGIN velta_ven.pkg_nota_saida.TRIBUTACAO(:sequencial_nota_saida); END;",
                       p);
}

void TF_Gera_Nota_Saida::FormKeyDown(Component* Sender, Word& Key, ShiftState Shift) {
    (void)Sender;
    (void)Shift;
    // The shortcut obeys the button's state, so F9 cannot generate a second header while items of
    // the current one are being entered. Key is set to 0 so the keystroke is not handled again.
    if (Key == VK_F9 && b_GerarNota.Enabled()) {
        Key = 0;
        b_GerarNota.Click();
    } else if (Key == VK_F3) {
        // F3 opens the search of the field that has the focus. Anywhere else the key is left
        // untouched.
        if (Edit2.Focused()) {
            Key = 0;
            b_cliente.Click();
        } else if (Edit3.Focused()) {
            Key = 0;
            b_categoria.Click();
        }
    }
}

void TF_Gera_Nota_Saida::Edit2Exit(Component* Sender) {
    (void)Sender;
    MostraFantasia();
}

void TF_Gera_Nota_Saida::Edit3Exit(Component* Sender) {
    (void)Sender;
    MostraCategoria();
}

// Lists only customers served by the load's agents: those in the list filled by FormShow for
// distribution, otherwise the agent of the current order.
void TF_Gera_Nota_Saida::b_clienteClick(Component* Sender) {
    (void)Sender;
    std::string filtro;
    db::Params p;
    // Each branch supplies both the condition and the values it needs. The list variant has no
    // placeholder, so its parameter list stays empty.
    if (Distribuir()) {
        filtro =
            "CR.CODIGO_REPRESENTANTE IN (SELECT NUMERO FROM VELTA.CLAUSULA_IN WHERE CHAVE = 0)";
    } else {
        filtro = "CR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE";
        p.CreateParam("CODIGO_REPRESENTANTE")
            .SetAsFloat(
                Q_Pedido.IsEmpty() ? 0 : Q_Pedido.FieldByName("CODIGO_REPRESENTANTE").AsFloat());
    }
    const rtl::Variant codigo =
        Pesquisa(SqlLines({"SELECT DISTINCT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Fantasia\",",
                           "       E.NOME \"Razão Social\", E.CPF_CNPJ \"CNPJ\"",
                           "  FROM VELTA_VEN.ENTIDADE E",
                           "  JOIN VELTA_FIN.CLIENTE C ON C.ID_ENTIDADE = E.ID_ENTIDADE",
                           "  JOIN VELTA_FIN.CLIENTE_REPRESENTANTE CR ON CR.CODIGO_CLIENTE = "
                           "C.CODIGO_CLIENTE",
                           " WHERE " + filtro, " ORDER BY 2"}),
                 1, p);
    if (codigo.IsNullOrEmpty())
        return;
    Edit2.SetText(rtl::VarToStr(codigo));
    // Setting the text from code raises no exit event, so the name has to be refreshed by hand.
    MostraFantasia();
}

void TF_Gera_Nota_Saida::b_categoriaClick(Component* Sender) {
    (void)Sender;
    const rtl::Variant codigo =
        Pesquisa(SqlLines({"SELECT descricao \"Descrição\", sequencial_categoria_pedido \"Código\"",
                           "  FROM VELTA_VEN.categoria_pedido ORDER BY 1"}),
                 2);
    if (codigo.IsNullOrEmpty())
        return;
    Edit3.SetText(rtl::VarToStr(codigo));
    MostraCategoria();
}

// Runs all the checks first, from the cheapest to the question put to the clerk, and only then
// takes a number. Any refusal up to that point returns with nothing stored.
void TF_Gera_Nota_Saida::b_GerarNotaClick(Component* Sender) {
    (void)Sender;
    const std::string cliente = rtl::Trim(Edit2.Text());
    const std::string categoria = rtl::Trim(Edit3.Text());
    // An empty date is refused too: an invoice is never stored without its
    // dates.
    if (cliente.empty() || categoria.empty() || DateEdit1.Date() == 0 || DateEdit2.Date() == 0) {
        Erro("É necessário digitar os parâmetros corretamente! ");
        if (Edit2.CanFocus())
            Edit2.SetFocus();
        return;
    }
    const double codigoCliente = rtl::StrToFloatDef(cliente, 0);
    // The most recent entry decides, and on equal dates the one with the higher id. If entries 10
    // with "B" and 11 with another type share the last date, 11 counts and the customer is
    // accepted. A customer without any history is accepted too.
    const auto bloqueio = framework::FirstRow(
        SqlLines(
            {"SELECT H.TIPO FROM VELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE H",
             " WHERE H.CODIGO_CLIENTE = :cliente",
             "   AND H.DATA = (SELECT MAX(H2.DATA) FROM VELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE H2",
             "                  WHERE H2.CODIGO_CLIENTE = :cliente)",
             " ORDER BY H.ID_HISTORICO_BLOQUEIO DESC"}),
        Um("cliente", codigoCliente));
    if (bloqueio && bloqueio->values[0].AsString() == "B") {
        Erro("Não é possível realizar esta operação com um Cliente Bloqueado!");
        return;
    }
    // Read for the load's company. It stays open because the species and series of an electronic
    // invoice are taken from it further down.
    Reabre(Q_Parametros, {{"codigo_empresa", EmpresaRomaneio()}});
    const rtl::Variant pedido = Q_Pedido.FieldByName("SEQUENCIAL_PEDIDO").Value();
    // Where the company requires it, an attachment of the customer must refer to this order. The
    // order number is taken from the observation text: 8 characters starting at position 39,
    // trimmed and converted.
    if (!Q_Parametros.IsEmpty() &&
        Q_Parametros.FieldByName("CONSULTA_SINTEGRA_MARCHANT").AsFloat() == 1) {
        db::Params p;
        p.CreateParam("cliente").SetAsFloat(codigoCliente);
        p.CreateParam("pedido").SetValue(pedido);
        if (!framework::FirstRow(
                SqlLines(
                    {"SELECT 1 FROM VELTA_FIN.ANEXO_CLIENTE A WHERE A.CODIGO_CLIENTE = :cliente",
                     "   AND TO_NUMBER(TRIM(SUBSTR(A.OBSERVACAO, 39, 8))) = :pedido"}),
                p)) {
            Erro("Cliente sem consulta no Sintegra para este Pedido!");
            return;
        }
    }
    {
        // The time is cut off on both sides, so invoices of the same day match whatever their
        // hour. The question appears only when one is found, and any answer but yes stops here.
        db::Params p;
        p.CreateParam("cliente").SetAsFloat(codigoCliente);
        p.CreateParam("data").SetAsDateTime(rtl::DateOf(DateEdit1.Date()));
        if (framework::FirstRow(
                SqlLines({"SELECT 1 FROM velta_mat.nota_saida WHERE codigo_cliente = :cliente",
                          "   AND TRUNC(data_emissao) = :data"}),
                p) &&
            MessageDlg("Já existe Nota para o cliente nesta data! Deseja continuar?",
                       MsgDlgType::mtConfirmation, mbYesNo) != mrYes)
            return;
    }

    // The provisional number and the header under the lock of the last
    // numbers, in one transaction: two workstations never take one number.
    db::Database& base = framework::DataBase();
    // If a transaction is already open, this code joins it and leaves the commit or rollback to
    // whoever opened it.
    const bool propria = !base.InTransaction();
    if (propria)
        base.StartTransaction();
    try {
        // The lock has to come before the highest number is read. Otherwise two stations could
        // both see 1500 and both arrive at 1700. The second station waits here until the first
        // ends its transaction.
        base.ExecSQL("LOCK TABLE VELTA_MAT.NOTA_SAIDA_SEQUENCIA IN EXCLUSIVE MODE");
        const double empresa = EmpresaRomaneio();
        // MAX without grouping returns a row even when no invoice matches, so the result can be
        // read directly. With a highest number of 1500 this gives 1700, and for a company without
        // NF invoices 200.
        double numero =
            framework::FirstRow(SqlLines({" SELECT nvl(MAX(nota_saida),0) + 200 nota_saida ",
                                          "   FROM velta_mat.nota_saida",
                                          "  WHERE codigo_empresa = :empresa AND especie = 'NF'"}),
                                Um("empresa", empresa))
                ->values[0]
                .AsFloat();
        lblNota.SetCaption("Nota: " + rtl::FloatToStr(numero));
        // The key comes from a sequence and is independent of the invoice number, which may still
        // change below. The form's other methods use the key, not the number.
        nota_saida = ProximoValorSequencia("velta_mat.sq_nota_saida");
        rtl::Variant especie = "NF";
        // A setting that is missing or not a number counts as 0 and gives series "U"; any other
        // number gives "-".
        rtl::Variant serie =
            rtl::StrToFloatDef(rtl::VarToStr(ValorConfiguracao("controla_formulario")), 0) != 0
                ? "-"
                : "U";
        // With both settings at 1, the number, species and series chosen above are replaced. A
        // category without fiscal validity has its own series and counts on by one inside it, so
        // 41 is followed by 42 and an empty series begins at 1. The other categories take the
        // number from Q_NumeroNFe and the rest from the company's parameters.
        if (utiliza_nfe == 1 && tipo_ambiente == 1) {
            Reabre(Q_CategoriaPedido, {{"SEQUENCIAL_ROMANEIO", Romaneio()}});
            if (!Q_CategoriaPedido.IsEmpty() &&
                Q_CategoriaPedido.FieldByName("GERA_DOC_SEM_VALIDADE_FISCAL").AsFloat() == 1) {
                especie = Q_CategoriaPedido.FieldByName("ESPECIE_CATEGORIA").Value();
                serie = Q_CategoriaPedido.FieldByName("SERIE_CATEGORIA").Value();
                db::Params p;
                p.CreateParam("empresa").SetAsFloat(empresa);
                p.CreateParam("especie").SetValue(especie);
                p.CreateParam("serie").SetValue(serie);
                numero = framework::FirstRow(
                             SqlLines({" SELECT nvl(MAX(nota_saida),0) + 1 nota_saida ",
                                       "   FROM velta_mat.nota_saida",
                                       "  WHERE codigo_empresa = :empresa AND especie = :especie",
                                       "    AND serie = :serie"}),
                             p)
                             ->values[0]
                             .AsFloat();
            } else {
                Reabre(Q_NumeroNFe, {{"empresa", empresa}});
                numero = Q_NumeroNFe.FieldByName("NUMERO_NOTA").AsFloat();
                especie = Q_Parametros.FieldByName("ESPECIE").Value();
                serie = Q_Parametros.FieldByName("SERIE").Value();
            }
            // The label already shows the first number, so it is written again once the final one
            // is known.
            lblNota.SetCaption("Nota: " + rtl::FloatToStr(numero));
        }
        db::Params h;
        h.CreateParam("sequencial").SetAsFloat(nota_saida);
        h.CreateParam("nota").SetAsFloat(numero);
        h.CreateParam("pedido").SetValue(pedido);
        h.CreateParam("empresa").SetAsFloat(empresa);
        h.CreateParam("especie").SetValue(especie);
        h.CreateParam("serie").SetValue(serie);
        h.CreateParam("saida").SetAsDateTime(rtl::DateOf(DateEdit2.Date()));
        h.CreateParam("emissao").SetAsDateTime(rtl::DateOf(DateEdit1.Date()));
        // Species and mark of the volumes come from the current order item, so they are Null when
        // the load has no items to read.
        h.CreateParam("especie_volumes")
            .SetValue(Q_Item_Pedido.IsEmpty()
                          ? rtl::Variant::Null()
                          : Q_Item_Pedido.FieldByName("ESPECIE_VOLUME").Value());
        h.CreateParam("marca").SetValue(Q_Item_Pedido.IsEmpty()
                                            ? rtl::Variant::Null()
                                            : Q_Item_Pedido.FieldByName("MARCA").Value());
        h.CreateParam("romaneio").SetAsFloat(Romaneio());
        h.CreateParam("cliente").SetAsFloat(codigoCliente);
        h.CreateParam("transportadora")
            .SetValue(F_Faturamento->Q_Romaneio.FieldByName("SEQUENCIAL_TRANSPORTADORA").Value());
        h.CreateParam("categoria").SetAsFloat(rtl::StrToFloatDef(Edit3.Text(), 0));
        // The header starts with zero totals and weights, because items can refer to it only once
        // it exists; Atualiza_Totais and Atualiza_Pesos fill them in later. SITUACAO 'G' is the
        // state FormCloseQuery looks for when it removes invoices left without items.
        framework::Execute(
            SqlLines(
                {"BEGIN /*PRG #4486*/",
                 "  INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA,",
                 "         SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, ESPECIE, SERIE, DATA_SAIDA,",
                 "         DATA_EMISSAO, TOTAL_PRODUTOS, VALOR_TOTAL, QUANTIDADE_VOLUMES,",
                 "         ESPECIE_VOLUMES, MARCA, SITUACAO, SEQUENCIAL_ROMANEIO, PESO_BRUTO,",
                 "         PESO_LIQUIDO, CODIGO_CLIENTE, SEQUENCIAL_TRANSPORTADORA, TIPO_FRETE,",
                 "         FRETE, SEQUENCIAL_CATEGORIA_PEDIDO, ORIGEM)",
                 "  VALUES (:sequencial, :nota, :pedido, :empresa, :especie, :serie,",
                 "         TRUNC(:saida), TRUNC(:emissao), 0, 0, 0, :especie_volumes, :marca,",
                 "         'G', :romaneio, 0, 0, :cliente, :transportadora, 'C', 0, :categoria,",
                 "         'D');", "  Commit;", "END;"}),
            h);
        // The block above carries its own Commit, so the transaction may already be over. It is
        // tested before being committed again.
        if (propria && base.InTransaction())
            base.Commit();
    } catch (...) {
        if (propria && base.InTransaction())
            base.Rollback();
        // The key was assigned before the insert succeeded. Putting it back to 0 keeps later
        // steps, such as the taxation on closing, from working on an invoice that was not stored.
        nota_saida = 0;
        throw;
    }
    // Entry starts at the first product. With the header stored, the item buttons open and
    // generating is blocked until a new invoice is started; the last click brings up the item
    // dialog at once.
    Q_Item_Pedido.First();
    b_Adiciona.SetEnabled(true);
    b_Remove.SetEnabled(true);
    b_GerarNota.SetEnabled(false);
    b_Adiciona.Click();
}

// The key is drawn when the record is created, not when it is posted, so Q_Item_SaidaBeforePost
// can already read it. The amounts start at 0 so calculations never meet a null.
void TF_Gera_Nota_Saida::Q_Item_SaidaNewRecord(db::Dataset& DataSet) {
    DataSet.FieldByName("SEQUENCIAL_ITEM_SAIDA_PRODUTO")
        .SetAsFloat(ProximoValorSequencia("velta_ven.sq_item_saida_produto"));
    DataSet.FieldByName("SEQUENCIAL_NOTA_SAIDA").SetAsFloat(nota_saida);
    DataSet.FieldByName("VALOR_UNITARIO").SetAsFloat(0);
    DataSet.FieldByName("QUANTIDADE").SetAsFloat(0);
    DataSet.FieldByName("DESCONTO").SetAsFloat(0);
}

// Completes a new item before it is posted: lots and weight, the check against the order, the
// reference price and the tax codes. Either Abort stops the post, and the form's running weights
// are touched only after both, so a refused item does not count in them.
void TF_Gera_Nota_Saida::Q_Item_SaidaBeforePost(db::Dataset& DataSet) {
    TF_Gera_Nota_Saida_Produto* dialogo = F_Gera_Nota_Saida_Produto;
    // Runs only for a new record with the item dialog open, because the order item and the total
    // are taken from that dialog. Other changes pass through unaltered.
    if (dialogo == nullptr || DataSet.State() != db::DatasetState::Insert)
        return;
    const double quantidade = DataSet.FieldByName("QUANTIDADE").AsFloat();
    // Kept in the form beside lotes_item, so the chosen lots can be tied to this item.
    item_saida_produto = DataSet.FieldByName("SEQUENCIAL_ITEM_SAIDA_PRODUTO").AsFloat();
    const rtl::Variant produto = DataSet.FieldByName("SEQUENCIAL_PRODUTO").Value();
    const double romaneio = Romaneio();

    // The lots the item takes: of the product's children in the proportion
    // of its composition, else of the order item (or of the load's product),
    // else of its similar products. Every lot taken is kept for the mark.
    double pesoLote = 0;
    double tara = 0;
    // Emptied for each item, so lots chosen for an earlier or refused one are not carried over.
    lotes_item.clear();
    // The weights are taken once per result, from the row the query opens on, while the lot ids
    // are collected from every row. They are read before the loop, which leaves the query at its
    // end.
    auto soma = [&](db::Query& q) {
        if (!q.IsEmpty()) {
            pesoLote += q.FieldByName("PESO").AsFloat();
            tara += q.FieldByName("PESO_EMBALAGEM").AsFloat();
        }
        for (q.First(); !q.Eof(); q.Next())
            lotes_item.push_back(q.FieldByName("ID_ITEM_PEDIDO_LOTE").AsFloat());
    };
    // Asks for the lots of one product in a given number of weights and adds them to the sums, so
    // it can be called for several products in a row.
    auto composicao = [&](const rtl::Variant& filho, double pesos) {
        Reabre(Q_Composicao, {{"SEQUENCIAL_ROMANEIO", romaneio},
                              {"SEQUENCIAL_PRODUTO", filho},
                              {"QUANTIDADE_PESOS", pesos}});
        soma(Q_Composicao);
    };
    Reabre(Q_ExisteComposicao, {{"SEQUENCIAL_PRODUTO", produto}});
    if (!Q_ExisteComposicao.IsEmpty()) {
        // Each child is asked for in its share: 5 units of a product whose composition holds 2 of
        // a child need 10 weights of that child.
        for (Q_ExisteComposicao.First(); !Q_ExisteComposicao.Eof(); Q_ExisteComposicao.Next())
            composicao(Q_ExisteComposicao.FieldByName("SEQUENCIAL_PRODUTO_FILHO").Value(),
                       quantidade * Q_ExisteComposicao.FieldByName("QUANTIDADE").AsFloat());
    } else {
        // In distribution the lots are sought by product across the load, otherwise by the order
        // item selected in the dialog. With no row there, order item 0 is bound.
        if (Distribuir())
            Reabre(Q_ItemLoteDistribuir, {{"SEQUENCIAL_ROMANEIO", romaneio},
                                          {"SEQUENCIAL_PRODUTO", produto},
                                          {"QUANTIDADE_PESOS", quantidade}});
        else
            Reabre(Q_BkpItemPedidoLote,
                   {{"SEQUENCIAL_ITEM_PEDIDO",
                     dialogo->Q_Produto.Active() && !dialogo->Q_Produto.IsEmpty()
                         ? dialogo->Q_Produto.FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value()
                         : rtl::Variant(0)},
                    {"QUANTIDADE_PESOS", quantidade}});
        soma(Distribuir() ? Q_ItemLoteDistribuir : Q_BkpItemPedidoLote);
        // A weight of 0 means the product itself supplied nothing, so its similar products are
        // tried. Ids collected so far are dropped first, or lots that gave no weight would be
        // marked as taken.
        if (pesoLote == 0) {
            lotes_item.clear();
            Reabre(Q_ExisteSimilar, {{"SEQUENCIAL_PRODUTO", produto}});
            for (Q_ExisteSimilar.First(); !Q_ExisteSimilar.Eof(); Q_ExisteSimilar.Next())
                composicao(Q_ExisteSimilar.FieldByName("PRODUTO_SUBSTITUIDO").Value(), quantidade);
        }
    }
    // The item carries the net weight: lots of 105 with packaging of 5 store 100. It is set before
    // the dialog recalculates its total, so that Valor_Total finds the new weight in the record.
    DataSet.FieldByName("PESO").SetAsFloat(pesoLote - tara);
    dialogo->Valor_Total();

    // The load's invoices may not take more of the product than its orders.
    if (dialogo->Q_Produto.Active() && !dialogo->Q_Produto.IsEmpty()) {
        // The quantity ordered is set against what all invoices of the load already hold of the
        // product. With 100 ordered and 80 invoiced, a further 30 would make 110, so the post is
        // aborted and the message gives a balance of 20.
        const double pedido = dialogo->Q_Produto.FieldByName("QUANTIDADE").AsFloat();
        const auto faturado = framework::FirstRow(
            SqlLines(
                {"SELECT NVL(SUM(S.QUANTIDADE), 0) FROM velta_ven.item_saida_produto S",
                 "  JOIN velta_mat.nota_saida N ON N.SEQUENCIAL_NOTA_SAIDA = "
                 "S.SEQUENCIAL_NOTA_SAIDA",
                 " WHERE N.SEQUENCIAL_ROMANEIO = :romaneio AND S.SEQUENCIAL_PRODUTO = :produto"}),
            [&] {
                db::Params p;
                p.CreateParam("romaneio").SetAsFloat(romaneio);
                p.CreateParam("produto").SetValue(produto);
                return p;
            }());
        const double jaFaturado = faturado->values[0].AsFloat();
        if (jaFaturado > 0 && jaFaturado + quantidade > pedido) {
            MessageDlg(
                "Quantidade maior que a existente no pedido!  O Saldo Atual o este produto é " +
                    rtl::FloatToStr(pedido - jaFaturado),
                MsgDlgType::mtInformation, mbOK);
            rtl::Abort();
        }
    }

    // The price table's price of the product, when it has one.
    {
        db::Params p;
        p.CreateParam("tabela").SetValue(ValorConfiguracao("tabela_pauta"));
        p.CreateParam("produto").SetValue(produto);
        const auto pauta = framework::FirstRow(
            "SELECT PRECO FROM velta_ven.item_preco WHERE SEQUENCIAL_TABELA_PRECO = :tabela AND "
            "SEQUENCIAL_PRODUTO = :produto AND PRECO > 0",
            p);
        // A price already present in the record is kept, and only a null one is filled from the
        // table. Without a table price the field becomes 0.
        if (pauta) {
            if (DataSet.FieldByName("VALOR_UNITARIO_PAUTA").IsNull())
                DataSet.FieldByName("VALOR_UNITARIO_PAUTA").SetValue(pauta->values[0]);
        } else {
            DataSet.FieldByName("VALOR_UNITARIO_PAUTA").SetAsFloat(0);
        }
    }

    // The tax group depends on product, category and customer together, so the last two are read
    // from the fields on screen. Without a match the item would have no tax situation or nature,
    // and the post is stopped.
    Reabre(Q_GrupoIcms, {{"SEQUENCIAL_PRODUTO", produto},
                         {"SEQUENCIAL_CATEGORIA_PEDIDO", rtl::StrToFloatDef(Edit3.Text(), 0)},
                         {"CODIGO_CLIENTE", rtl::StrToFloatDef(Edit2.Text(), 0)}});
    if (Q_GrupoIcms.IsEmpty()) {
        Erro("Não existe Item Grupo ICMS cadastrado para o produto e categoria informada ! ");
        rtl::Abort();
    }
    DataSet.FieldByName("CODIGO_SITUACAO_TRIBUTARIA")
        .SetValue(Q_GrupoIcms.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").Value());
    DataSet.FieldByName("CODIGO_NATUREZA_OPERACAO")
        .SetValue(Q_GrupoIcms.FieldByName("CODIGO_NATUREZA_OPERACAO").Value());
    // Added last, when nothing above can refuse the item any more. Net leaves out the packaging
    // and gross includes it.
    peso_liquido += pesoLote - tara;
    peso_bruto += pesoLote;
}

// Opens the item dialog on the current invoice. Reopening the items first makes sure the new
// record goes into the set of this nota_saida.
void TF_Gera_Nota_Saida::b_AdicionaClick(Component* Sender) {
    (void)Sender;
    Reabre(Q_Item_Saida, {{"SEQUENCIAL_NOTA_SAIDA", nota_saida}});
    // The update sits in a destructor so it runs however the dialog ends, even through an
    // exception. Errors are caught inside because one leaving a destructor while another is in
    // flight would end the program.
    struct Fim {
        TF_Gera_Nota_Saida& f;
        ~Fim() {
            try {
                f.Atualiza_Totais();
                f.Atualiza_Pesos();
                f.AtivaQuery();
            } catch (...) {
            }
        }
    } fim{*this};
    // Declared after fim and therefore destroyed before it: the dialog is gone by the time the
    // totals are rewritten and the grids reread.
    DialogoGlobal<TF_Gera_Nota_Saida_Produto> dialogo(F_Gera_Nota_Saida_Produto, this);
    dialogo->NovoRegistro(Q_Item_Saida);
}

void TF_Gera_Nota_Saida::b_RemoveClick(Component* Sender) {
    (void)Sender;
    if (Q_Item_Saida.IsEmpty())
        return;
    // The key is saved now, because once the item is deleted the row can no longer supply it.
    item_saida = Q_Item_Saida.FieldByName("SEQUENCIAL_ITEM_SAIDA_PRODUTO").AsFloat();
    {
        DialogoGlobal<TF_Gera_Nota_Saida_Produto> dialogo(F_Gera_Nota_Saida_Produto, this);
        dialogo->ExcluiRegistro(Q_Item_Saida);
    }
    // The database is asked whether the row is really gone, since the clerk may have backed out in
    // the dialog. Only then are lots released and weights recalculated.
    const bool excluido = framework::FirstRow(
                              "SELECT 1 FROM VELTA_VEN.ITEM_SAIDA_PRODUTO WHERE "
                              "SEQUENCIAL_ITEM_SAIDA_PRODUTO = :item",
                              Um("item", item_saida)) == std::nullopt;
    if (excluido) {
        // Gives the lots of the deleted item back, so they can be taken by another one.
        db::Params p = Um("item", item_saida);
        framework::Execute(
            "UPDATE /*PRG #4486*/ VELTA_VEN.ITEM_PEDIDO_LOTE SET DISTRIBUIDO = 0, "
            "ID_ITEM_SAIDA_PRODUTO = NULL WHERE ID_ITEM_SAIDA_PRODUTO = :item AND DISTRIBUIDO = 1",
            p);
        // The running weights and the stored totals follow the items left.
        const auto pesos = framework::FirstRow(
            "SELECT NVL(SUM(NVL(I.PESO, 0)), 0) FROM VELTA_VEN.ITEM_SAIDA_PRODUTO I WHERE "
            "I.SEQUENCIAL_NOTA_SAIDA = :nota",
            Um("nota", nota_saida));
        peso_liquido = pesos->values[0].AsFloat();
        const auto bruto = framework::FirstRow(
            "SELECT NVL(SUM(NVL(L.PESO, 0)), 0) FROM VELTA_VEN.ITEM_PEDIDO_LOTE L JOIN "
            "VELTA_VEN.ITEM_SAIDA_PRODUTO I ON I.SEQUENCIAL_ITEM_SAIDA_PRODUTO = "
            "L.ID_ITEM_SAIDA_PRODUTO "
            "WHERE I.SEQUENCIAL_NOTA_SAIDA = :nota",
            Um("nota", nota_saida));
        peso_bruto = bruto->values[0].AsFloat();
        // Has to follow both sums, because it stores the form's weight fields as they stand.
        Atualiza_Pesos();
        Atualiza_Totais();
    }
    AtivaQuery();
    PesoRomaneio();
}

// Closes the current invoice by taxing it and prepares the fields for the next one. nota_saida
// keeps the finished invoice's key until the next header is stored.
void TF_Gera_Nota_Saida::B_NovaNotaClick(Component* Sender) {
    (void)Sender;
    Tributacao();
    peso_bruto = 0;
    peso_liquido = 0;
    const rtl::TDateTime data =
        F_Faturamento != nullptr ? F_Faturamento->AdrockDateTimeEdit3.Date() : 0;
    DateEdit1.SetDate(data);
    DateEdit2.SetDate(data);
    Edit2.SetText("");
    lblFantasia.SetCaption("");
    Edit3.SetText(
        Q_Pedido.IsEmpty() ? "" : Q_Pedido.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").AsString());
    MostraCategoria();
    Q_Item_Saida.Close();
    // The item buttons go off together with the reset of the weights. Only they lead to
    // Atualiza_Pesos, so the zeros are not written to the finished invoice.
    b_Adiciona.SetEnabled(false);
    b_Remove.SetEnabled(false);
    B_NovaNota.SetEnabled(false);
    if (Edit2.CanFocus())
        Edit2.SetFocus();
    b_GerarNota.SetEnabled(!Q_Pedido.IsEmpty());
}

// Taxes the current invoice first, so the list opened next shows it with its taxes. The grids are
// reread after the list closes, since the invoices may have changed in it.
void TF_Gera_Nota_Saida::B_DetalhesClick(Component* Sender) {
    (void)Sender;
    if (F_Faturamento != nullptr)
        F_Faturamento->distribuido = true;
    Tributacao();
    if (F_Nota_Faturada != nullptr && B_Detalhes.Enabled())
        F_Nota_Faturada->ShowModal();
    AtivaQuery();
}

void TF_Gera_Nota_Saida::FormCloseQuery(Component* Sender, bool& CanClose) {
    (void)Sender;
    // Set to false at the start, so each early return and each exception leaves the form open.
    // Only the last statement allows the closing.
    CanClose = false;
    // The second button is the default, so a hasty Enter answers No and stays in the form.
    if (MessageBox("Deseja Sair?", "Confirmação", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) !=
        IDYES)
        return;
    // Taxing the last invoice, deleting the empty ones and undoing the
    // billing are one transaction: a refusal or a failure changes nothing.
    db::Database& base = framework::DataBase();
    const bool propria = !base.InTransaction();
    if (propria)
        base.StartTransaction();
    try {
        // The blocks run below contain COMMIT statements. The rollback further down can bring back
        // deleted invoices only if those do not end the transaction, and this object is held for
        // the whole scope for that purpose.
        db::Database::BlocksKeepTransaction keep(base);
        // A key of 0 means that no header was stored since the form was shown, so there is nothing
        // to tax.
        if (nota_saida > 0)
            Tributacao();
        db::Params r = Um("SEQUENCIAL_ROMANEIO", Romaneio());
        // Only invoices never printed (still as generated, no form number
        // used, their electronic document, if any, still in typing) and
        // without items are removed: a printed invoice stays as printed,
        // whatever it holds.
        const char* const vazia =
            "               WHERE N.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"
            "                 AND NVL(N.SITUACAO, 'G') = 'G'"
            "                 AND NOT EXISTS (SELECT 1 FROM VELTA_NFE.NOTA_FISCAL F"
            "                                  WHERE F.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL"
            "                                    AND NVL(F.SITUACAO, 'D') <> 'D')"
            "                 AND NOT EXISTS (SELECT 1 FROM VELTA_VEN.ITEM_SAIDA_PRODUTO I"
            "                                  WHERE I.SEQUENCIAL_NOTA_SAIDA = "
            "N.SEQUENCIAL_NOTA_SAIDA)";
        // The numbers are read before the deletion, as the rows cannot be asked afterwards. They
        // are joined for the message, for example "701, 702".
        db::Query removidas;
        removidas.SetDatabaseName("Data_Base");
        removidas.SQL().SetText(std::string("SELECT /*PRG #4486*/ N.NOTA_SAIDA FROM "
                                            "VELTA_MAT.NOTA_SAIDA N") +
                                vazia + " ORDER BY N.NOTA_SAIDA");
        removidas.ParamByName("SEQUENCIAL_ROMANEIO").SetValue(Romaneio());
        removidas.Open();
        std::string numeros;
        for (; !removidas.Eof(); removidas.Next())
            numeros +=
                (numeros.empty() ? "" : ", ") + removidas.FieldByName("NOTA_SAIDA").AsString();
        removidas.Close();
        framework::Execute(SqlLines({"BEGIN /*PRG #4486*/",
                                     "  FOR REG IN (SELECT N.SEQUENCIAL_NOTA_SAIDA FROM "
                                     "VELTA_MAT.NOTA_SAIDA N",
                                     vazia, ") LOOP",
                                     "    DELETE FROM VELTA_MAT.NOTA_SAIDA WHERE "
                                     "SEQUENCIAL_NOTA_SAIDA = REG.SEQUENCIAL_NOTA_SAIDA;",
                                     "    COMMIT;", "  END LOOP;", "END;"}),
                           r);
        // Counted after the deletion, so empty invoices do not pass for billed orders.
        const auto q = framework::FirstRow(
            SqlLines({"SELECT VELTA_VEN.QUANTIDADE_NOTAS_ROMANEIO(:SEQUENCIAL_ROMANEIO) NOTAS,",
                      "       VELTA_VEN.QUANTIDADE_PEDIDOS_ROMANEIO(:SEQUENCIAL_ROMANEIO) PEDIDOS",
                      "  FROM DUAL"}),
            r);
        const double notas = q->values[0].AsFloat();
        const double pedidos = q->values[1].AsFloat();
        bool desfeito = false;
        // Three outcomes are possible. For a load of 3 orders, no invoice left undoes the billing,
        // 1 or 2 refuse the closing, and 3 or more are accepted.
        if (notas == 0) {
            framework::Execute(SqlLines({"BEGIN /*PRG #4486*/",
                                         "  VELTA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO("
                                         ":SEQUENCIAL_ROMANEIO);",
                                         "  COMMIT;", "END;"}),
                               r);
            desfeito = true;
        } else if (notas < pedidos) {
            // The refusal also takes back the deletions and the taxation made above, so the clerk
            // returns to the invoices as they were.
            if (propria && base.InTransaction())
                base.Rollback();
            Erro("Quantidade de Notas inferior à Quantidade de Pedidos! ");
            return;
        }
        // The commit comes before the message, so the clerk hears only of removals that are final
        // and the transaction is not held open while the dialog waits.
        if (propria && base.InTransaction())
            base.Commit();
        // The clerk is told what leaving removed.
        if (!numeros.empty())
            MessageDlg("Notas sem itens excluídas: " + numeros + "." +
                           (desfeito ? "\rO faturamento do romaneio foi desfeito." : ""),
                       MsgDlgType::mtInformation, mbOK);
    } catch (...) {
        if (propria && base.InTransaction())
            base.Rollback();
        throw;
    }
    CanClose = true;
}

VELTA_REGISTER_FORM(TF_Gera_Nota_Saida)
