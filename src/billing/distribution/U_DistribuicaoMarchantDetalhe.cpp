/*
 * Edits one line of the distribution by quantity, with MainTable holding the line and Q_Produto
 * answering what remains of one product code. A code typed or picked from the search ends in
 * DBEdit1Exit, which looks the product up, applies the quantity limit when too little remains and
 * fills in the price. The screen's global instance must exist before the search runs, because the
 * order comes from it.
 */
#include "billing/distribution/U_DistribuicaoMarchantDetalhe.h"

#include "billing/distribution/U_DistribuicaoMarchant.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

TF_DistribuicaoMarchantDetalhe* F_DistribuicaoMarchantDetalhe = nullptr;

namespace {

TF_DistribuicaoMarchant& Distribuicao() {
    return *F_DistribuicaoMarchant;
}

}  // namespace

TF_DistribuicaoMarchantDetalhe::TF_DistribuicaoMarchantDetalhe(Component* AOwner)
    : TDistribuicaoMarchantLinha(AOwner, "F_DistribuicaoMarchantDetalhe") {
    SetBounds(0, 0, 480, 180);
    distribuicao_marchant::MontaCampos(
        *this, b_produto, Label_Descricao,
        {{&Label1, "Produto", &DBEdit1, "CODIGO_PRODUTO", 48},
         {&Label2, "Quantidade", &DBEdit2, "QUANTIDADE", 76},
         {&Label3, "Valor Unitário", &DBEdit3, "VALOR_UNITARIO", 104}});
    // The price is shown but cannot be typed, since DBEdit1Exit writes it from the product lookup.
    DBEdit3.SetEnabled(false);
    b_produto.OnClick = Bind(this, &TF_DistribuicaoMarchantDetalhe::b_produtoClick);
    DBEdit1.OnExit = Bind(this, &TF_DistribuicaoMarchantDetalhe::DBEdit1Exit);
    DBEdit2.OnExit = Bind(this, &TF_DistribuicaoMarchantDetalhe::DBEdit2Exit);
    DBEdit3.OnKeyDown = [this](Component* s, Word& k, ShiftState sh) { DBEdit3KeyDown(s, k, sh); };
    // The line dialog counts the ordered quantity of plain products.
    Q_Produto.SQL().SetText(
        distribuicao_marchant::RestanteComComponentes("QUANTIDADE", true, false));
}

TDistribuicaoMarchantComum* TF_DistribuicaoMarchantDetalhe::Tela() const {
    return F_DistribuicaoMarchant;
}

void TF_DistribuicaoMarchantDetalhe::Aviso(const std::string& texto) {
    MessageDlg(texto, MsgDlgType::mtWarning, mbOK);
}

void TF_DistribuicaoMarchantDetalhe::DBEdit3KeyDown(Component* Sender, Word& Key,
                                                    ShiftState Shift) {
    (void)Sender;
    (void)Shift;
    if (Key == VK_RETURN) {
        Key = 0;
        B_Novo.Click();
    }
}

void TF_DistribuicaoMarchantDetalhe::b_produtoClick(Component* Sender) {
    (void)Sender;
    if (MainTable == nullptr)
        return;
    // Unlike the constructor's text, this one takes no CODIGO_PRODUTO parameter, as only the order
    // is bound here, and it leaves out products with nothing remaining. The typed-code lookup
    // keeps those rows.
    const std::string sql =
        distribuicao_marchant::RestanteComComponentes("QUANTIDADE", false, true);
    const rtl::Variant v = TDistribuicaoMarchantComum::Pesquisa(
        "SELECT R.CODIGO_PRODUTO \"Código\", R.DESCRICAO \"Descrição\", R.QUANTIDADE "
        "\"Quantidade\"\n  FROM (" +
            sql + ") R\n WHERE R.DESCRICAO LIKE :wordsearch",
        1, Distribuicao().ParametroPedido(), 2);
    if (v.IsNullOrEmpty())
        return;
    MainTable->FieldByName("CODIGO_PRODUTO").SetAsString(rtl::VarToStr(v));
    // Setting the field from code does not fire the edit's exit event, so the handler is called
    // directly to fill the price.
    DBEdit1Exit(&DBEdit1);
}

void TF_DistribuicaoMarchantDetalhe::DBEdit1Exit(Component* Sender) {
    (void)Sender;
    if (MainTable == nullptr || !Editando())
        return;
    const double digitada = MainTable->FieldByName("QUANTIDADE").AsFloat();
    if (!ProdutoDaLinha())
        return;
    const double restante = Q_Produto.FieldByName("QUANTIDADE").AsFloat();
    // With 10 on the line and 6 remaining, the limit runs at once. With 0 remaining it is left to
    // the quantity field's own exit.
    if (restante > 0 && restante < digitada)
        DBEdit2Exit(&DBEdit2);
    // The order's highest price of the product, own or as a component.
    MainTable->FieldByName("VALOR_UNITARIO")
        .SetAsFloat(Q_Produto.FieldByName("VALOR_UNITARIO").AsFloat());
}

void TF_DistribuicaoMarchantDetalhe::DBEdit2Exit(Component* Sender) {
    (void)Sender;
    if (MainTable == nullptr || !Editando())
        return;
    LimitaQuantidade();
}

VELTA_REGISTER_FORM(TF_DistribuicaoMarchantDetalhe)
