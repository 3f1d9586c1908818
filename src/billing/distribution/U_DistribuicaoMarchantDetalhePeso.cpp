/*
 * Edits one line of the distribution by weight: product, quantity, price and weight. Leaving the
 * product field looks the code up and fills a missing price from the order's items; leaving the
 * quantity field limits the quantity and then proposes a weight. That proposal combines the
 * order's distributed weight, read from the database, with the averages in the screen's own
 * remaining list, so the handlers depend on the screen's global instance and its current order.
 */
#include "billing/distribution/U_DistribuicaoMarchantDetalhePeso.h"

#include "billing/distribution/U_DistribuicaoMarchantPeso.h"
#include "framework/global/DataBaseAccess.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

TF_DistribuicaoMarchantDetalhePeso* F_DistribuicaoMarchantDetalhePeso = nullptr;

namespace {

TF_DistribuicaoMarchantPeso& Distribuicao() {
    return *F_DistribuicaoMarchantPeso;
}

}  // namespace

TF_DistribuicaoMarchantDetalhePeso::TF_DistribuicaoMarchantDetalhePeso(Component* AOwner)
    : TDistribuicaoMarchantLinha(AOwner, "F_DistribuicaoMarchantDetalhePeso") {
    // The fields stand 28 apart, so the fourth one at 132 needs a form 30 taller than the 180 of
    // the quantity dialog.
    SetBounds(0, 0, 480, 210);
    distribuicao_marchant::MontaCampos(
        *this, b_produto, Label_Descricao,
        {{&Label1, "Produto", &DBEdit1, "CODIGO_PRODUTO", 48},
         {&Label2, "Quantidade", &DBEdit2, "QUANTIDADE", 76},
         {&Label3, "Valor Unitário", &DBEdit3, "VALOR_UNITARIO", 104},
         {&Label4, "Peso", &DBEdit4, "PESO_MARCHANT", 132}});
    b_produto.OnClick = Bind(this, &TF_DistribuicaoMarchantDetalhePeso::b_produtoClick);
    DBEdit1.OnExit = Bind(this, &TF_DistribuicaoMarchantDetalhePeso::DBEdit1Exit);
    DBEdit2.OnExit = Bind(this, &TF_DistribuicaoMarchantDetalhePeso::DBEdit2Exit);
    Q_Produto.SQL().SetText(distribuicao_marchant::RestantePedidoPorCodigo());
    // Gives one row per saved line of the product in the order, whichever client's header holds
    // it, and repeats the same total weight on each, so reading the first row is enough. Lines
    // still waiting in cached updates are not in the table and do not count.
    Q_valida_distribuicao.SQL().SetText(
        SqlLines({"SELECT /*PRG#8769*/ DI.ID_DISTRIBUICAO_MARCHANT_ITEM,",
                  "       (SELECT NVL(SUM(X.PESO_MARCHANT), 0)",
                  "          FROM VELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM X",
                  "          JOIN VELTA_VEN.DISTRIBUICAO_MARCHANT DX",
                  "            ON DX.ID_DISTRIBUICAO_MARCHANT = X.ID_DISTRIBUICAO_MARCHANT",
                  "          JOIN VELTA_VEN.PRODUTO PX ON PX.SEQUENCIAL_PRODUTO = "
                  "X.SEQUENCIAL_PRODUTO",
                  "         WHERE DX.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                  "           AND PX.CODIGO_PRODUTO = :CODIGO_PRODUTO) PESO_DISTRIBUIDO",
                  "  FROM VELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM DI",
                  "  JOIN VELTA_VEN.DISTRIBUICAO_MARCHANT D",
                  "    ON D.ID_DISTRIBUICAO_MARCHANT = DI.ID_DISTRIBUICAO_MARCHANT",
                  "  JOIN VELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = DI.SEQUENCIAL_PRODUTO",
                  " WHERE D.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                  "   AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO"}));
    Q_PrecoPedido.SQL().SetText(SqlLines(
        {"SELECT /*PRG#8769*/ IP.VALOR_UNITARIO FROM VELTA_VEN.ITEM_PEDIDO IP",
         "  JOIN VELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO",
         " WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
         "   AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO", " ORDER BY IP.SEQUENCIAL_ITEM_PEDIDO"}));
}

TDistribuicaoMarchantComum* TF_DistribuicaoMarchantDetalhePeso::Tela() const {
    return F_DistribuicaoMarchantPeso;
}

std::vector<DBEdit*> TF_DistribuicaoMarchantDetalhePeso::Campos() {
    return {&DBEdit1, &DBEdit2, &DBEdit3, &DBEdit4};
}

void TF_DistribuicaoMarchantDetalhePeso::Aviso(const std::string& texto) {
    ShowMessage(texto);
}

void TF_DistribuicaoMarchantDetalhePeso::b_produtoClick(Component* Sender) {
    (void)Sender;
    if (MainTable == nullptr)
        return;
    // The distributed quantity is a subquery rather than a join, because joining several
    // distribution lines would repeat the order items and inflate their sum. Items of 6 and 4 with
    // lines of 1 and 2 give 10 - 3 = 7. The outer NVL keeps a product with no lines at its full
    // quantity instead of null.
    const std::string sql =
        SqlLines({"SELECT PR.CODIGO_PRODUTO, PR.DESCRICAO,",
                  "       SUM(NVL(IP.QUANTIDADE, 0)) - NVL((SELECT SUM(DI.QUANTIDADE)",
                  "          FROM VELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM DI",
                  "          JOIN VELTA_VEN.DISTRIBUICAO_MARCHANT D",
                  "            ON D.ID_DISTRIBUICAO_MARCHANT = DI.ID_DISTRIBUICAO_MARCHANT",
                  "         WHERE D.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                  "           AND DI.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO), 0) QUANTIDADE",
                  "  FROM VELTA_VEN.ITEM_PEDIDO IP",
                  "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO",
                  " WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                  " GROUP BY PR.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO"});
    // The search returns column 1, the code, but starts on column 2, the description.
    const rtl::Variant v = TDistribuicaoMarchantComum::Pesquisa(
        "SELECT /*PRG#8769*/ R.CODIGO_PRODUTO \"Código\", R.DESCRICAO \"Descrição\", "
        "R.QUANTIDADE \"Quantidade\"\n  FROM (" +
            sql + ") R\n WHERE R.QUANTIDADE <> 0 AND R.DESCRICAO LIKE :wordsearch",
        1, Distribuicao().ParametroPedido(), 2);
    if (v.IsNullOrEmpty())
        return;
    MainTable->FieldByName("CODIGO_PRODUTO").SetAsString(rtl::VarToStr(v));
    DBEdit1Exit(&DBEdit1);
}

void TF_DistribuicaoMarchantDetalhePeso::DBEdit1Exit(Component* Sender) {
    (void)Sender;
    if (MainTable == nullptr || !Editando())
        return;
    if (!ProdutoDaLinha())
        return;
    const std::string codigo = rtl::Trim(MainTable->FieldByName("CODIGO_PRODUTO").AsString());
    db::Field& preco = MainTable->FieldByName("VALOR_UNITARIO");
    // A price already on the line is kept; only an empty or zero one is filled in.
    if (preco.IsNull() || preco.AsFloat() == 0) {
        Q_PrecoPedido.Close();
        Q_PrecoPedido.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(Distribuicao().Pedido());
        Q_PrecoPedido.ParamByName("CODIGO_PRODUTO").SetAsString(codigo);
        Q_PrecoPedido.Open();
        // When the product stands on several items of the order, the price comes from the one with
        // the lowest SEQUENCIAL_ITEM_PEDIDO.
        if (!Q_PrecoPedido.IsEmpty())
            preco.SetValue(Q_PrecoPedido.FieldByName("VALOR_UNITARIO").Value());
        Q_PrecoPedido.Close();
    }
}

void TF_DistribuicaoMarchantDetalhePeso::DBEdit2Exit(Component* Sender) {
    (void)Sender;
    if (MainTable == nullptr || !Editando())
        return;
    // The limit has to come first, because the weight is worked out from the quantity left in the
    // field.
    LimitaQuantidade();
    PropoePeso();
}

// Proposes the line's weight as quantity times an average weight chosen by the screen's rule. The
// weight field stays as it is when the order has no distributed weight for the product yet, or
// when the remaining list is closed, empty or lacks the product.
void TF_DistribuicaoMarchantDetalhePeso::PropoePeso() {
    const std::string codigo = rtl::Trim(MainTable->FieldByName("CODIGO_PRODUTO").AsString());
    Q_valida_distribuicao.Close();
    Q_valida_distribuicao.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(Distribuicao().Pedido());
    Q_valida_distribuicao.ParamByName("CODIGO_PRODUTO").SetAsString(codigo);
    Q_valida_distribuicao.Open();
    const bool distribuido = !Q_valida_distribuicao.IsEmpty() &&
                             Q_valida_distribuicao.FieldByName("PESO_DISTRIBUIDO").AsFloat() > 0;
    Q_valida_distribuicao.Close();
    if (!distribuido)
        return;
    // The averages of the product's row of the remaining list: the selected
    // row when it is this product's, else its first row.
    db::Query& restante = Distribuicao().Q_Produto;
    if (!restante.Active() || restante.IsEmpty())
        return;
    // Checking the current row first keeps the user's selection when a product has several rows
    // with different shipped weights. Locate runs only for another product, and it moves the
    // current row of the screen's list.
    if (restante.FieldByName("CODIGO_PRODUTO").AsString() != codigo &&
        !restante.Locate("CODIGO_PRODUTO", rtl::Variant(codigo)))
        return;
    const double quantidade = MainTable->FieldByName("QUANTIDADE").AsFloat();
    double peso = 0;
    switch (Distribuicao().RegraPeso()) {
        case 1:
            peso = quantidade * restante.FieldByName("PESO_MEDIO_EMBARCADO").AsFloat();
            break;
        case 2: {
            const double medio = restante.FieldByName("PESO_MEDIO_DISTRIBUIR").AsFloat();
            // A quantity below 1 still takes one whole average: with an average of 12, a quantity
            // of 0.5 gives 12 and a quantity of 3 gives 36.
            peso = quantidade < 1 ? medio : quantidade * medio;
            break;
        }
        // Every rule other than 1 and 2 ends up here, on the product's own average.
        default:
            peso = quantidade * restante.FieldByName("PESO_MEDIO_PRODUTO").AsFloat();
    }
    // Replaces a weight already entered, and does so again each time the quantity field is left
    // while the line is being edited.
    MainTable->FieldByName("PESO_MARCHANT").SetAsFloat(peso);
}

VELTA_REGISTER_FORM(TF_DistribuicaoMarchantDetalhePeso)
