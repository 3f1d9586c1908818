/*
 * Lists the cut items of a client or of one order on two pages, pending and discarded, and lets
 * marked pending rows be discarded or recovered into the order being edited. SqlCortes builds both
 * queries with the same three parameters, which are filled from the order list form and the filter
 * whenever a query opens. Marks are the FLAG values of Q_Pendentes: Marca sets them, LeMarcados
 * collects them, and the two action handlers pass the collected keys to orders::cortes. Reopening
 * the queries is how a changed filter or a finished discard reaches the grids, and it clears the
 * marks.
 */
#include "orders/entry/U_DigitacaoPedidoListaCortesProdutos.h"

#include "framework/global/Controls.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "framework/search/C_Filter.h"
#include "orders/cortes/CortesPedido.h"
#include "orders/entry/U_DigitacaoPedido.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

TF_DigitacaoPedidoListaCortesProdutos* F_DigitacaoPedidoListaCortesProdutos = nullptr;

namespace {

// Items chosen for a discard or a recovery.
constexpr int kChaveCortes = 19;

// Null when the order list form is absent or its table is closed, so callers have to cope with a
// null client or order.
rtl::Variant CampoPedido(const char* coluna) {
    if (!F_DigitacaoPedido || !F_DigitacaoPedido->MainTable.Active())
        return rtl::Variant::Null();
    return F_DigitacaoPedido->MainTable.FieldByName(coluna).Value();
}

// The client's (or the order's) cuts; `pendentes` picks the pending ones,
// otherwise the discarded ones.
std::string SqlCortes(bool pendentes) {
    using namespace velta::orders::cortes;
    // FLAG starts as a literal 0 in each row, so a freshly opened list has no marks.
    std::string sql =
        std::string(
            "SELECT /*PRG #8959*/ 0 FLAG, PR.CODIGO_PRODUTO, PR.DESCRICAO DESCRICAO_PRODUTO,"
            " NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) UNIDADE_MEDIDA_PRODUTO,"
            " P.NUMERO_PEDIDO, ") +
        kPesoCorte + " PESO_CORTE, " + kQtdeCorte +
        " QTDE_CORTE,"
        " CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'P' THEN 'KG' ELSE 'UN' END CODIGO_UNIDADE_MEDIDO,"
        " I.VALOR_UNITARIO, I.DATA_CORTE, I.USUARIO_CORTE, I.JUSTIFICATIVA_CORTE,"
        " I.DATA_DESCARTE, I.USUARIO_DESCARTE, I.SEQUENCIAL_ITEM_PEDIDO";
    // The total takes the weight when the product's unit is KG and the quantity otherwise, rounded
    // to two decimals: a weight of 2.5 at 10.20 gives 25.50. These columns exist only in the
    // pending query.
    if (pendentes)
        sql += std::string(
                   ", NVL(S.QTDE_DISPONIVEL_PRODUCAO, 0) DISPONIVEL_CAIXA,"
                   " NVL(S.PESO_DISPONIVEL_PRODUCAO, 0) DISPONIVEL_PESO,"
                   " CASE WHEN NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) = 'KG'"
                   " THEN ROUND(") +
               kPesoCorte + " * I.VALOR_UNITARIO, 2) ELSE ROUND(" + kQtdeCorte +
               " * I.VALOR_UNITARIO, 2) END VALOR_TOTAL_ITEM";
    sql +=
        "  FROM VELTA_VEN.ITEM_PEDIDO I"
        "  JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO"
        "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO";
    // The outer join keeps cuts whose product has no stock row; the NVL calls above turn their
    // stock into 0, and LeMarcados then leaves them out of a recovery.
    if (pendentes)
        sql +=
            "  LEFT JOIN TABLE(VELTA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL("
            "       P.CODIGO_EMPRESA, 0, PR.CODIGO_MATERIAL, TRUNC(SYSDATE))) S"
            "    ON S.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO";
    // Client 0 switches the client condition off. LISTA_PEDIDOS 0 lets every order through, 1
    // keeps only SEQUENCIAL_PEDIDO.
    sql +=
        " WHERE (:CODIGO_CLIENTE = 0 OR P.CODIGO_CLIENTE = :CODIGO_CLIENTE)"
        "   AND (:LISTA_PEDIDOS = 0 OR (:LISTA_PEDIDOS = 1 AND P.SEQUENCIAL_PEDIDO = "
        ":SEQUENCIAL_PEDIDO))";
    // A row is discarded only when both discard columns are filled; with just one of them it still
    // counts as pending. A pending cut must also exceed what was already recovered: 10 cut and 4
    // recovered stays listed, 10 and 10 drops out. Sorting through TO_NUMBER puts product 9 before
    // 10 and requires numeric product codes.
    if (pendentes)
        sql += std::string(
                   "   AND (I.DATA_DESCARTE IS NULL OR I.USUARIO_DESCARTE IS NULL)"
                   "   AND NVL(I.QUANTIDADE_CORTE, 0) > 0 AND ") +
               kQtdeCorte +
               " > NVL(I.QUANTIDADE_RESGATADA, 0)"
               " ORDER BY TO_NUMBER(PR.CODIGO_PRODUTO), I.DATA_CORTE";
    else
        sql +=
            "   AND I.DATA_DESCARTE IS NOT NULL AND I.USUARIO_DESCARTE IS NOT NULL"
            " ORDER BY TO_NUMBER(PR.CODIGO_PRODUTO), I.DATA_DESCARTE DESC";
    return sql;
}

// Creates one column per pair of field and caption, in the order given. The column name is the
// view's name followed by the field, which keeps the names of the two grids apart.
void Colunas(GridDBTableView& vista,
             std::initializer_list<std::pair<const char*, const char*>> cs) {
    for (const auto& [campo, legenda] : cs) {
        GridColumn& c = vista.CreateColumn(vista.Name() + campo);
        c.SetFieldName(campo);
        c.SetCaption(legenda);
        // Only the mark can be edited. The std::string makes this a comparison of text, not of
        // pointers.
        c.SetEditing(std::string(campo) == "FLAG");
    }
}

}  // namespace

TF_DigitacaoPedidoListaCortesProdutos::TF_DigitacaoPedidoListaCortesProdutos(Component* AOwner,
                                                                             std::string name)
    : TF_Single_Form5(AOwner, std::move(name)) {
    SetCaption("Lista de Cortes de Produtos");
    SetPosition(Position::poScreenCenter);
    SetBounds(0, 0, 900, 520);
    MontaBotaoBarra(ToolBar1, btnRecuperar, "&Recuperar", "Recuperar Produto");
    MontaBotaoBarra(ToolBar1, btnDescartar, "&Descartar", "Descartar Produto");
    Recuperar1.SetCaption("Recuperar ");
    Descartar1.SetCaption("Descartar");
    PopupMenu3.Add(&Recuperar1);
    PopupMenu3.Add(&Descartar1);
    rdgTipoFiltro.SetParent(this);
    rdgTipoFiltro.SetBounds(8, 36, 300, 40);
    rdgTipoFiltro.SetCaption("Filtro");
    rdgTipoFiltro.Items().Add("Todos");
    rdgTipoFiltro.Items().Add("Meu Pedido");
    // Chosen before OnClick is bound further down, so no reload can start while the queries have
    // no SQL yet.
    rdgTipoFiltro.SetItemIndex(0);
    PageControl1.SetParent(this);
    PageControl1.SetBounds(0, 80, 900, 400);
    tsPendentes.SetPageControl(&PageControl1);
    tsPendentes.SetCaption("Pendentes");
    tsDescartados.SetPageControl(&PageControl1);
    tsDescartados.SetCaption("Descartados");
    cxGridPendentes.SetParent(&tsPendentes);
    cxGridPendentes.SetAlign(Align::alClient);
    cxGridPendentesDBTV.SetDataSource(&DS_Pendentes);
    cxGridPendentesDBTV.SetKeyFieldNames("SEQUENCIAL_ITEM_PEDIDO");
    Colunas(cxGridPendentesDBTV, {{"FLAG", "..."},
                                  {"CODIGO_PRODUTO", "Produto"},
                                  {"DESCRICAO_PRODUTO", "Descrição"},
                                  {"NUMERO_PEDIDO", "Pedido"},
                                  {"QTDE_CORTE", "Qtde"},
                                  {"PESO_CORTE", "Peso"},
                                  {"CODIGO_UNIDADE_MEDIDO", "Und"},
                                  {"VALOR_UNITARIO", "Unitário"},
                                  {"VALOR_TOTAL_ITEM", "Total"},
                                  {"DISPONIVEL_CAIXA", "Caixas"},
                                  {"DISPONIVEL_PESO", "Peso"},
                                  {"DATA_CORTE", "Data Corte"},
                                  {"USUARIO_CORTE", "Usuário"},
                                  {"JUSTIFICATIVA_CORTE", "Justificativa"}});
    // Footers are looked up by field name, so the columns must have been created by the call
    // above.
    for (const char* soma : {"QTDE_CORTE", "PESO_CORTE", "DISPONIVEL_CAIXA", "DISPONIVEL_PESO"})
        cxGridPendentesDBTV.ColumnByFieldName(soma)->SetFooterSummary(SummaryKind::skSum);
    cxGridPendentes.CreateLevel(&cxGridPendentesDBTV, "cxGridPendentesLevel1");
    cxGridDescartados.SetParent(&tsDescartados);
    cxGridDescartados.SetAlign(Align::alClient);
    cxGridDescartadosDBTV.SetDataSource(&DS_Descartados);
    Colunas(cxGridDescartadosDBTV, {{"CODIGO_PRODUTO", "Produto"},
                                    {"DESCRICAO_PRODUTO", "Descrição"},
                                    {"NUMERO_PEDIDO", "Pedido"},
                                    {"QTDE_CORTE", "Qtde"},
                                    {"PESO_CORTE", "Peso"},
                                    {"CODIGO_UNIDADE_MEDIDO", "Und"},
                                    {"VALOR_UNITARIO", "Unitário"},
                                    {"DATA_DESCARTE", "Data Descarte"},
                                    {"USUARIO_DESCARTE", "Usuário"}});
    // The discarded query has no stock columns, so only these two can be summed.
    for (const char* soma : {"QTDE_CORTE", "PESO_CORTE"})
        cxGridDescartadosDBTV.ColumnByFieldName(soma)->SetFooterSummary(SummaryKind::skSum);
    cxGridDescartados.CreateLevel(&cxGridDescartadosDBTV, "cxGridDescartadosLevel1");
    pnlBotoes.SetParent(this);
    pnlBotoes.SetAlign(Align::alBottom);
    pnlBotoes.SetHeight(36);
    // The three buttons are 120 wide with a gap of 8, at 8, 136 and 264.
    int esquerda = 8;
    for (auto [botao, legenda] : {std::pair{&btnSelecionarTodos, "Selecionar Todos"},
                                  std::pair{&btnDesmarcarTodos, "Desmarcar Todos"},
                                  std::pair{&btnInverterSelecao, "Inverter Seleção"}}) {
        botao->SetParent(&pnlBotoes);
        botao->SetBounds(esquerda, 6, 120, 25);
        botao->SetCaption(legenda);
        esquerda += 128;
    }

    Q_Pendentes.SetDatabaseName("Data_Base");
    // With cached updates the FLAG values posted by Marca stay in the dataset's memory instead of
    // going to the database.
    Q_Pendentes.SetCachedUpdates(true);
    Q_Pendentes.SetUpdateObject(&Upd_Pendentes);  // no statements: marks are never written
    Q_Pendentes.SQL().Add(SqlCortes(true));
    Q_Descartados.SetDatabaseName("Data_Base");
    Q_Descartados.SQL().Add(SqlCortes(false));
    // Both queries share this handler because their parameters are the same; the AfterOpen
    // handlers differ because their columns do.
    Q_Pendentes.BeforeOpen = [this](db::Dataset& d) { Q_PendentesBeforeOpen(d); };
    Q_Descartados.BeforeOpen = [this](db::Dataset& d) { Q_PendentesBeforeOpen(d); };
    Q_Pendentes.AfterOpen = [this](db::Dataset& d) { Q_PendentesAfterOpen(d); };
    Q_Descartados.AfterOpen = [this](db::Dataset& d) { Q_DescartadosAfterOpen(d); };

    rdgTipoFiltro.OnClick = Bind(this, &TF_DigitacaoPedidoListaCortesProdutos::rdgTipoFiltroClick);
    btnSelecionarTodos.OnClick =
        Bind(this, &TF_DigitacaoPedidoListaCortesProdutos::btnSelecionarTodosClick);
    btnDesmarcarTodos.OnClick =
        Bind(this, &TF_DigitacaoPedidoListaCortesProdutos::btnDesmarcarTodosClick);
    btnInverterSelecao.OnClick =
        Bind(this, &TF_DigitacaoPedidoListaCortesProdutos::btnInverterSelecaoClick);
    btnDescartar.OnClick = Bind(this, &TF_DigitacaoPedidoListaCortesProdutos::btnDescartarClick);
    btnRecuperar.OnClick = Bind(this, &TF_DigitacaoPedidoListaCortesProdutos::btnRecuperarClick);
    // The menu items respect the enabled state of their buttons, which Q_PendentesAfterOpen
    // switches off for an empty list.
    Recuperar1.OnClick = [this](Component*) {
        if (btnRecuperar.Enabled())
            btnRecuperarClick(&btnRecuperar);
    };
    Descartar1.OnClick = [this](Component*) {
        if (btnDescartar.Enabled())
            btnDescartarClick(&btnDescartar);
    };
}

// The global is cleared only if it points to this instance, so destroying one form leaves the
// pointer to another intact.
TF_DigitacaoPedidoListaCortesProdutos::~TF_DigitacaoPedidoListaCortesProdutos() {
    if (F_DigitacaoPedidoListaCortesProdutos == this)
        F_DigitacaoPedidoListaCortesProdutos = nullptr;
}

// Both lists are loaded afresh at each showing, since the current order may have changed in
// between.
void TF_DigitacaoPedidoListaCortesProdutos::FormShow(Component* Sender) {
    TF_Single_Form5::FormShow(Sender);
    PageControl1.SetActivePage(&tsPendentes);
    Reabre();
}

// Closing first matters: only a new opening runs the BeforeOpen handler, which reads the client,
// the order and the filter again. Marks are lost, as FLAG comes back as 0.
void TF_DigitacaoPedidoListaCortesProdutos::Reabre() {
    Q_Pendentes.Close();
    Q_Pendentes.Open();
    Q_Descartados.Close();
    Q_Descartados.Open();
}

// Runs for Q_Pendentes and Q_Descartados alike, so it may only touch parameters that both
// statements have.
void TF_DigitacaoPedidoListaCortesProdutos::Q_PendentesBeforeOpen(db::Dataset& DataSet) {
    auto& q = static_cast<db::Query&>(DataSet);
    const rtl::Variant cliente = CampoPedido("CODIGO_CLIENTE");
    // Without a client the value becomes 0, which SqlCortes treats as no client condition.
    q.ParamByName("CODIGO_CLIENTE").SetValue(cliente.IsNullOrEmpty() ? rtl::Variant(0) : cliente);
    q.ParamByName("SEQUENCIAL_PEDIDO").SetValue(CampoPedido("SEQUENCIAL_PEDIDO"));
    // Index 1 is "Meu Pedido"; any other index, including no choice, lists all orders.
    q.ParamByName("LISTA_PEDIDOS").SetValue(rdgTipoFiltro.ItemIndex() == 1 ? 1 : 0);
}

// With no pending rows there is nothing to mark, discard or recover, so the actions are disabled
// until an opening finds rows again. The display formats are set here because the fields are
// looked up in the opened dataset.
void TF_DigitacaoPedidoListaCortesProdutos::Q_PendentesAfterOpen(db::Dataset& DataSet) {
    const bool linhas = !DataSet.IsEmpty();
    btnRecuperar.SetEnabled(linhas);
    btnDescartar.SetEnabled(linhas);
    HabilitaControles(pnlBotoes, linhas);
    DataSet.FieldByName("VALOR_UNITARIO").SetDisplayFormat("###,##0.0000");
    DataSet.FieldByName("VALOR_TOTAL_ITEM").SetDisplayFormat("###,##0.00");
    DataSet.FieldByName("PESO_CORTE").SetDisplayFormat("###,##0.000");
    DataSet.FieldByName("DISPONIVEL_PESO").SetDisplayFormat("###,##0.000");
}

// Leaves out VALOR_TOTAL_ITEM and DISPONIVEL_PESO, which the discarded query does not select.
void TF_DigitacaoPedidoListaCortesProdutos::Q_DescartadosAfterOpen(db::Dataset& DataSet) {
    DataSet.FieldByName("VALOR_UNITARIO").SetDisplayFormat("###,##0.0000");
    DataSet.FieldByName("PESO_CORTE").SetDisplayFormat("###,##0.000");
}

void TF_DigitacaoPedidoListaCortesProdutos::rdgTipoFiltroClick(Component* Sender) {
    (void)Sender;
    Reabre();
}

// Walks the whole pending list and writes FLAG row by row. The bookmark and the disabled controls
// keep the grid from scrolling along and return the user to the row they were on.
void TF_DigitacaoPedidoListaCortesProdutos::Marca(int modo) {
    if (!Q_Pendentes.Active())
        return;
    Q_Pendentes.DisableControls();
    const db::Bookmark atual = Q_Pendentes.GetBookmark();
    for (Q_Pendentes.First(); !Q_Pendentes.Eof(); Q_Pendentes.Next()) {
        db::Field& flag = Q_Pendentes.FieldByName("FLAG");
        // A modo of 0 or more is stored as it is; a negative one flips the row, so 1 becomes 0 and
        // anything else becomes 1.
        const int valor = modo >= 0 ? modo : (flag.AsInteger() == 1 ? 0 : 1);
        Q_Pendentes.Edit();
        flag.SetAsInteger(valor);
        Q_Pendentes.Post();
    }
    Q_Pendentes.GotoBookmark(atual);
    Q_Pendentes.EnableControls();
}

void TF_DigitacaoPedidoListaCortesProdutos::btnSelecionarTodosClick(Component*) {
    Marca(1);
}

void TF_DigitacaoPedidoListaCortesProdutos::btnDesmarcarTodosClick(Component*) {
    Marca(0);
}

void TF_DigitacaoPedidoListaCortesProdutos::btnInverterSelecaoClick(Component*) {
    Marca(-1);
}

namespace {

// The marked pending rows: their keys, and (with `valor`) the value of
// those with stock in boxes and in weight.
struct Marcados {
    // Counts every marked row, including those the stock condition leaves out of the lists below,
    // so it can be greater than itens.size().
    int contados = 0;
    // itens and chaves hold the same item keys in the same order: as numbers for orders::cortes,
    // and as variants for GravaClausulaIn.
    std::vector<double> itens;
    std::vector<rtl::Variant> chaves;
    rtl::Currency valor;
};

// Collects the rows with FLAG 1 and restores the cursor afterwards. With soComEstoque a marked row
// is kept only if it has stock; the total in valor covers just the kept rows.
Marcados LeMarcados(db::Query& q, bool soComEstoque) {
    Marcados m;
    q.DisableControls();
    const db::Bookmark atual = q.GetBookmark();
    for (q.First(); !q.Eof(); q.Next()) {
        if (q.FieldByName("FLAG").AsInteger() != 1)
            continue;
        ++m.contados;
        // Both stocks must be positive: 5 boxes with a weight of 0 is counted in contados but not
        // collected.
        if (soComEstoque && !(q.FieldByName("DISPONIVEL_PESO").AsFloat() > 0 &&
                              q.FieldByName("DISPONIVEL_CAIXA").AsFloat() > 0))
            continue;
        m.itens.push_back(q.FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsFloat());
        m.chaves.emplace_back(q.FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsInteger());
        m.valor += rtl::CurrencyOf(q.FieldByName("VALOR_TOTAL_ITEM").Value());
    }
    q.GotoBookmark(atual);
    q.EnableControls();
    return m;
}

}  // namespace

// Discards every marked cut whatever its stock, after a confirmation. Each early return leaves the
// marks as they are, so the user can correct the choice and try again.
void TF_DigitacaoPedidoListaCortesProdutos::btnDescartarClick(Component* Sender) {
    (void)Sender;
    if (!btnDescartar.Enabled())
        return;
    const Marcados m = LeMarcados(Q_Pendentes, false);
    GravaClausulaIn(kChaveCortes, m.chaves);
    if (m.itens.empty()) {
        MessageBox("Não há itens selecionados para realizar o descarte!", ".:: Advertência ::.",
                   MB_OK | MB_ICONWARNING);
        return;
    }
    if (MessageBox("Os itens selecionados serão descartados e não aparecerão mais como corte a "
                   "ser resgatado. Confirma Operação?",
                   ".:: Confirmação ::.", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    orders::cortes::DescartaCortes(framework::DataBase(), m.itens);
    // The discarded rows leave the pending page and appear on the other one.
    Reabre();
}

// Recovers marked cuts into the order on which the order list stands. The credit limit is checked
// before anything is written, against the value of the rows that have stock.
void TF_DigitacaoPedidoListaCortesProdutos::btnRecuperarClick(Component* Sender) {
    (void)Sender;
    if (!btnRecuperar.Enabled())
        return;
    const Marcados m = LeMarcados(Q_Pendentes, true);
    GravaClausulaIn(kChaveCortes, m.chaves);
    if (F_DigitacaoPedidoDetalhe) {
        // The credit figures are refreshed first, so the limit check that follows works on current
        // ones.
        F_DigitacaoPedidoDetalhe->atualizaCreditoCliente();
        const std::string recusa = F_DigitacaoPedidoDetalhe->LimiteCreditoUltrapassado(m.valor);
        if (!recusa.empty()) {
            MessageBox(recusa, ".:: Advertência ::.", MB_OK | MB_ICONEXCLAMATION);
            // Abort raises EAbort, which ends the handler here: no cut is recovered and the form
            // stays open.
            rtl::Abort();
        }
    }
    if (m.contados == 0) {
        MessageBox("Não há itens selecionados para recuperar!", ".:: Advertência ::.",
                   MB_OK | MB_ICONWARNING);
        return;
    }
    orders::cortes::RecuperaCortes(framework::DataBase(),
                                   CampoPedido("SEQUENCIAL_PEDIDO").AsFloat(), m.itens);
    // Reloading the pending list alone is enough, because the form closes next and FormShow
    // reloads both lists.
    Q_Pendentes.Close();
    Q_Pendentes.Open();
    Close();
}

VELTA_REGISTER_FORM(TF_DigitacaoPedidoListaCortesProdutos)
