/*
 * Carries the entry rules that both line dialogs apply to the screen's current item row. FormShow
 * binds the fields to that row and remembers its product code; ProdutoDaLinha compares the typed
 * code with it and leaves Q_Produto open on the product found, and LimitaQuantidade reads that
 * same open query. The old quantity of the line travels in the screen's `quantidade`, which
 * ProdutoDaLinha may zero, so the product check has to run before the cap.
 */
#include "billing/distribution/U_DistribuicaoMarchantLinha.h"

#include "billing/distribution/U_DistribuicaoMarchantComum.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;
using namespace velta::ui;

TDistribuicaoMarchantLinha::TDistribuicaoMarchantLinha(Component* AOwner, std::string name)
    : TF_DetailGrid2(AOwner, std::move(name)) {
    SetCaption("Detalhes Distribuição");
    DBEdit1.OnKeyDown = [this](Component* s, Word& k, ShiftState sh) { DBEdit1KeyDown(s, k, sh); };
    FirstTabField = &DBEdit1;
}

std::vector<DBEdit*> TDistribuicaoMarchantLinha::Campos() {
    return {&DBEdit1, &DBEdit2, &DBEdit3};
}

void TDistribuicaoMarchantLinha::DBEdit1KeyDown(Component* Sender, Word& Key, ShiftState Shift) {
    (void)Sender;
    (void)Shift;
    if (Key == VK_F3) {
        Key = 0;
        b_produto.Click();
    }
}

bool TDistribuicaoMarchantLinha::AbreProduto(const std::string& codigo) {
    Q_Produto.Close();
    Q_Produto.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(Tela()->Pedido());
    Q_Produto.ParamByName("CODIGO_PRODUTO").SetAsString(codigo);
    Q_Produto.Open();
    return !Q_Produto.IsEmpty();
}

void TDistribuicaoMarchantLinha::FormShow(Component* Sender) {
    // Shown only for a line of the distribution screen.
    TDistribuicaoMarchantComum* tela = Tela();
    if (tela == nullptr) {
        TF_DetailGrid2::FormShow(Sender);
        return;
    }
    for (DBEdit* e : Campos())
        e->SetDataSource(&tela->DS_ItemDistribuicao);
    FirstTabField = tela->quantidade != 0 ? static_cast<WinControl*>(&DBEdit2) : &DBEdit1;
    TF_DetailGrid2::FormShow(Sender);
    const std::string codigo =
        MainTable != nullptr ? MainTable->FieldByName("CODIGO_PRODUTO").AsString() : std::string();
    Label_Descricao.SetCaption(MainTable != nullptr ? MainTable->FieldByName("DESCRICAO").AsString()
                                                    : std::string());
    // Drops the remainder read for an earlier showing. A new line has old quantity 0 and starts
    // with the query closed, which LimitaQuantidade counts as nothing remaining.
    Q_Produto.Close();
    if (tela->quantidade > 0)
        AbreProduto(codigo);
    codigoProduto_ = codigo;
}

bool TDistribuicaoMarchantLinha::ProdutoDaLinha() {
    const std::string codigo = rtl::Trim(MainTable->FieldByName("CODIGO_PRODUTO").AsString());
    // Another product: the line no longer counts its old quantity.
    if (codigo != codigoProduto_) {
        // The old quantity belonged to the former product; left in place, it would raise the cap
        // for the new one.
        Tela()->quantidade = 0;
        codigoProduto_ = codigo;
    }
    if (codigo.empty()) {
        Cancela();
        Close();
        return false;
    }
    if (!AbreProduto(codigo)) {
        Aviso("Este produto não consta na lista de produtos ou já foi distribuído ! ");
        DBEdit1.SetFocus();
        return false;
    }
    if (Q_Produto.FieldByName("QUANTIDADE").AsFloat() > 0) {
        MainTable->FieldByName("DESCRICAO").SetValue(Q_Produto.FieldByName("DESCRICAO").Value());
        MainTable->FieldByName("SEQUENCIAL_PRODUTO")
            .SetValue(Q_Produto.FieldByName("SEQUENCIAL_PRODUTO").Value());
        Label_Descricao.SetCaption(Q_Produto.FieldByName("DESCRICAO").AsString());
    }
    return true;
}

void TDistribuicaoMarchantLinha::LimitaQuantidade() {
    const double restante = Q_Produto.Active() && !Q_Produto.IsEmpty()
                                ? Q_Produto.FieldByName("QUANTIDADE").AsFloat()
                                : 0;
    // The saved line is already subtracted from the remainder, so its old quantity is added back.
    // With 3 remaining and 5 on the old line, up to 8 is accepted; typing 10 warns and writes 8.
    const double limite = restante + Tela()->quantidade;
    if (MainTable->FieldByName("QUANTIDADE").AsFloat() > limite) {
        Aviso("Quantidade Informada maior que disponível ! Qtde a ser inserida: " +
              rtl::FloatToStr(limite));
        MainTable->FieldByName("QUANTIDADE").SetAsFloat(limite);
    }
}
