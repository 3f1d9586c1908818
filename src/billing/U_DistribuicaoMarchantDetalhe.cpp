#include "billing/U_DistribuicaoMarchantDetalhe.h"

#include "billing/U_DistribuicaoMarchant.h"
#include "framework/C_PesquisaGlobal2.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

TF_DistribuicaoMarchantDetalhe* F_DistribuicaoMarchantDetalhe = nullptr;

namespace {

TF_DistribuicaoMarchant& Tela() {
    return *F_DistribuicaoMarchant;
}

}  // namespace

TF_DistribuicaoMarchantDetalhe::TF_DistribuicaoMarchantDetalhe(Component* AOwner)
    : TF_DetailGrid2(AOwner, "F_DistribuicaoMarchantDetalhe") {
    SetCaption("Detalhes Distribuição");
    SetBounds(0, 0, 480, 180);
    distribuicao_marchant::MontaCampos(
        *this, b_produto, Label_Descricao,
        {{&Label1, "Produto", &DBEdit1, "CODIGO_PRODUTO", 48},
         {&Label2, "Quantidade", &DBEdit2, "QUANTIDADE", 76},
         {&Label3, "Valor Unitário", &DBEdit3, "VALOR_UNITARIO", 104}});
    DBEdit3.SetEnabled(false);
    b_produto.OnClick = Bind(this, &TF_DistribuicaoMarchantDetalhe::b_produtoClick);
    DBEdit1.OnExit = Bind(this, &TF_DistribuicaoMarchantDetalhe::DBEdit1Exit);
    DBEdit2.OnExit = Bind(this, &TF_DistribuicaoMarchantDetalhe::DBEdit2Exit);
    DBEdit1.OnKeyDown = [this](Component* s, Word& k, ShiftState sh) { DBEdit1KeyDown(s, k, sh); };
    DBEdit3.OnKeyDown = [this](Component* s, Word& k, ShiftState sh) { DBEdit3KeyDown(s, k, sh); };
    FirstTabField = &DBEdit1;
    // The line dialog counts the ordered quantity of plain products.
    Q_Produto.SQL().SetText(
        distribuicao_marchant::RestanteComComponentes("QUANTIDADE", true, false));
}

void TF_DistribuicaoMarchantDetalhe::DBEdit1KeyDown(Component* Sender, Word& Key,
                                                    ShiftState Shift) {
    (void)Sender;
    (void)Shift;
    if (Key == VK_F3) {
        Key = 0;
        b_produto.Click();
    }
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

bool TF_DistribuicaoMarchantDetalhe::AbreProduto(const std::string& codigo) {
    Q_Produto.Close();
    Q_Produto.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(Tela().Pedido());
    Q_Produto.ParamByName("CODIGO_PRODUTO").SetAsString(codigo);
    Q_Produto.Open();
    return !Q_Produto.IsEmpty();
}

void TF_DistribuicaoMarchantDetalhe::FormShow(Component* Sender) {
    // Shown only for a line of the distribution screen.
    if (F_DistribuicaoMarchant == nullptr) {
        TF_DetailGrid2::FormShow(Sender);
        return;
    }
    for (DBEdit* e : {&DBEdit1, &DBEdit2, &DBEdit3})
        e->SetDataSource(&Tela().DS_ItemDistribuicao);
    FirstTabField = Tela().quantidade != 0 ? static_cast<WinControl*>(&DBEdit2) : &DBEdit1;
    TF_DetailGrid2::FormShow(Sender);
    const std::string codigo =
        MainTable != nullptr ? MainTable->FieldByName("CODIGO_PRODUTO").AsString() : std::string();
    Label_Descricao.SetCaption(MainTable != nullptr ? MainTable->FieldByName("DESCRICAO").AsString()
                                                    : std::string());
    Q_Produto.Close();
    if (Tela().quantidade > 0)
        AbreProduto(codigo);
    codigoProduto_ = codigo;
}

void TF_DistribuicaoMarchantDetalhe::b_produtoClick(Component* Sender) {
    (void)Sender;
    if (F_PesquisaGlobal2 == nullptr || MainTable == nullptr)
        return;
    const std::string sql = distribuicao_marchant::ComPedido(
        distribuicao_marchant::RestanteComComponentes("QUANTIDADE", false, true), Tela().Pedido());
    const rtl::Variant v = F_PesquisaGlobal2->Open(
        "SELECT R.CODIGO_PRODUTO \"Código\", R.DESCRICAO \"Descrição\", R.QUANTIDADE "
        "\"Quantidade\"\n  FROM (" +
            sql + ") R\n WHERE R.DESCRICAO LIKE :wordsearch",
        1, 2, 1, pgStyle::pgWordSearch);
    if (v.IsNullOrEmpty())
        return;
    MainTable->FieldByName("CODIGO_PRODUTO").SetAsString(rtl::VarToStr(v));
    DBEdit1Exit(&DBEdit1);
}

void TF_DistribuicaoMarchantDetalhe::DBEdit1Exit(Component* Sender) {
    (void)Sender;
    if (MainTable == nullptr || !Editando())
        return;
    const double digitada = MainTable->FieldByName("QUANTIDADE").AsFloat();
    const std::string codigo = rtl::Trim(MainTable->FieldByName("CODIGO_PRODUTO").AsString());
    // Another product: the line no longer counts its old quantity.
    if (codigo != codigoProduto_)
        Tela().quantidade = 0;
    else
        codigoProduto_ = codigo;
    if (codigo.empty()) {
        Cancela();
        Close();
        return;
    }
    if (!AbreProduto(codigo)) {
        MessageDlg("Este produto não consta na lista de produtos ou já foi distribuído ! ",
                   MsgDlgType::mtWarning, mbOK);
        DBEdit1.SetFocus();
        return;
    }
    const double restante = Q_Produto.FieldByName("QUANTIDADE").AsFloat();
    if (restante > 0) {
        MainTable->FieldByName("DESCRICAO").SetValue(Q_Produto.FieldByName("DESCRICAO").Value());
        MainTable->FieldByName("SEQUENCIAL_PRODUTO")
            .SetValue(Q_Produto.FieldByName("SEQUENCIAL_PRODUTO").Value());
        Label_Descricao.SetCaption(Q_Produto.FieldByName("DESCRICAO").AsString());
        if (restante < digitada)
            DBEdit2Exit(&DBEdit2);
    }
    // The order's highest price of the product, own or as a component.
    MainTable->FieldByName("VALOR_UNITARIO")
        .SetAsFloat(Q_Produto.FieldByName("VALOR_UNITARIO").AsFloat());
}

void TF_DistribuicaoMarchantDetalhe::DBEdit2Exit(Component* Sender) {
    (void)Sender;
    if (MainTable == nullptr || !Editando())
        return;
    const double restante = Q_Produto.Active() && !Q_Produto.IsEmpty()
                                ? Q_Produto.FieldByName("QUANTIDADE").AsFloat()
                                : 0;
    const double limite = restante + Tela().quantidade;
    if (MainTable->FieldByName("QUANTIDADE").AsFloat() > limite) {
        MessageDlg("Quantidade Informada maior que disponível ! Qtde a ser inserida: " +
                       rtl::FloatToStr(limite),
                   MsgDlgType::mtWarning, mbOK);
        MainTable->FieldByName("QUANTIDADE").SetAsFloat(limite);
    }
}

VELTA_REGISTER_FORM(TF_DistribuicaoMarchantDetalhe)
