/*
 * Cuts a quantity off the item row on which the order detail form stands. The texts are bound to
 * the detail's data source and NumeroItem reads the same current row, so what is shown and what is
 * cut agree. A click takes the typed quantity and justification through RecusaCorte; a refusal is
 * shown and the form stays open, otherwise CortaItem writes the cut, cortou becomes true and the
 * form closes. The detail form has to exist before this one is constructed, because its data
 * source is fetched once, in the constructor.
 */
#include "orders/entry/U_DigitacaoPedidoCorteProduto.h"

#include "framework/search/C_Filter.h"
#include "framework/global/DataBaseAccess.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe.h"
#include "orders/cortes/CortesPedido.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

TF_DigitacaoPedidoCorteProduto* F_DigitacaoPedidoCorteProduto = nullptr;

namespace {

// Null while no detail form exists, so callers test the pointer before using it.
db::Query* Itens() {
    return F_DigitacaoPedidoDetalhe ? &F_DigitacaoPedidoDetalhe->Q_Item_Pedido : nullptr;
}

// Gives 0 for a closed or empty query, a missing column or a null value; an item with a null
// QUANTIDADE_CORTE thus counts as 0 already cut.
double NumeroItem(const char* coluna) {
    db::Query* q = Itens();
    if (!q || !q->Active() || q->IsEmpty())
        return 0;
    db::Field* f = q->FindField(coluna);
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

}  // namespace

TF_DigitacaoPedidoCorteProduto::TF_DigitacaoPedidoCorteProduto(Component* AOwner, std::string name)
    : TF_Single_Form5(AOwner, std::move(name)) {
    SetCaption("Cortar Produto do Pedido");
    SetPosition(Position::poScreenCenter);
    SetBounds(0, 0, 460, 330);
    MontaBotaoBarra(ToolBar1, btnCortarProduto, "&Cortar Produto", "Cortar Produto");
    db::DataSource* fonte =
        F_DigitacaoPedidoDetalhe ? &F_DigitacaoPedidoDetalhe->DSQ_Item_Pedido : nullptr;
    struct Texto {
        DBText* texto;
        const char* campo;
        const char* legenda;
    };
    // Six texts 22 pixels apart run from 40 to 150 and leave topo at 172, where the quantity
    // editor goes; the memo follows at 200.
    int topo = 40;
    for (const Texto& t :
         {Texto{&dbtCodigo, "CODIGO_PRODUTO", "Código"}, Texto{&dbtNome, "NOME", "Produto"},
          Texto{&dbtQuantidade, "QUANTIDADE", "Quantidade"},
          Texto{&dbtValorUnitario, "VALOR_UNITARIO", "Valor Unitário"},
          Texto{&dbtQuantidadeOriginal, "QUANTIDADE_ORIGINAL", "Quantidade Original"},
          Texto{&dbtQuantidadeCortada, "QUANTIDADE_CORTE", "Quantidade Já Cortada"}}) {
        t.texto->SetParent(this);
        t.texto->SetBounds(150, topo, 280, 17);
        t.texto->SetDataSource(fonte);
        t.texto->SetDataField(t.campo);
        t.texto->SetHint(t.legenda);
        topo += 22;
    }
    nedtQtdeCortar.SetParent(this);
    nedtQtdeCortar.SetBounds(150, topo, 120, 21);
    nedtQtdeCortar.SetHint("Quantidade à Cortar");
    mmJustificativa.SetParent(this);
    mmJustificativa.SetBounds(150, topo + 28, 280, 60);
    mmJustificativa.SetMaxLength(100);
    mmJustificativa.SetHint("Justificativa");
    CortarProduto1.SetCaption("Cortar Produto");
    PopupMenu3.Add(&CortarProduto1);
    btnCortarProduto.OnClick = Bind(this, &TF_DigitacaoPedidoCorteProduto::btnCortarProdutoClick);
    // The menu item obeys the button's enabled state and passes the button as sender.
    CortarProduto1.OnClick = [this](Component*) {
        if (btnCortarProduto.Enabled())
            btnCortarProdutoClick(&btnCortarProduto);
    };
    OnKeyUp = [this](Component* s, Word& key, ShiftState shift) { FormKeyUp(s, key, shift); };
}

TF_DigitacaoPedidoCorteProduto::~TF_DigitacaoPedidoCorteProduto() {
    if (F_DigitacaoPedidoCorteProduto == this)
        F_DigitacaoPedidoCorteProduto = nullptr;
}

void TF_DigitacaoPedidoCorteProduto::FormShow(Component* Sender) {
    TF_Single_Form5::FormShow(Sender);
    db::Query* q = Itens();
    // Unit type "P" is entered with three decimals (1.250), other types in whole numbers; without
    // a current item the whole-number format applies.
    const bool kilos = q && q->Active() && !q->IsEmpty() &&
                       q->FieldByName("TIPO_UNIDADE_MEDIDA").AsString() == "P";
    nedtQtdeCortar.SetDecimalPlaces(kilos ? 3 : 0);
    nedtQtdeCortar.SetDisplayFormat(kilos ? "###,##0.000" : "###,##0");
    nedtQtdeCortar.SetText("");
    // Reset at each showing, so a true value belongs to the latest one.
    cortou = false;
}

void TF_DigitacaoPedidoCorteProduto::btnCortarProdutoClick(Component* Sender) {
    (void)Sender;
    if (!btnCortarProduto.Enabled())
        return;
    // A blank editor counts as 0, which keeps Value() from being asked to read empty text.
    const double quantidade = rtl::Trim(nedtQtdeCortar.Text()).empty() ? 0 : nedtQtdeCortar.Value();
    const std::string justificativa = mmJustificativa.Text();
    // An empty answer means the cut may go ahead.
    const std::string recusa =
        orders::cortes::RecusaCorte(quantidade, justificativa, NumeroItem("QUANTIDADE_ORIGINAL"),
                                    NumeroItem("QUANTIDADE_CORTE"));
    if (!recusa.empty()) {
        // With both entries filled the refusal is a warning; with one missing it is only
        // information, and focus moves to the justification if the quantity is already there.
        if (quantidade > 0 && !rtl::Trim(justificativa).empty()) {
            MessageBox(recusa, ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
        } else {
            MessageBox(recusa, ".:: Informação ::.", MB_OK | MB_ICONINFORMATION);
            if (quantidade > 0 && mmJustificativa.CanFocus())
                mmJustificativa.SetFocus();
        }
        return;
    }
    // The stored item is checked again inside the cut's transaction.
    orders::cortes::CortaItem(velta::framework::DataBase(), NumeroItem("SEQUENCIAL_ITEM_PEDIDO"),
                              quantidade, justificativa);
    // Reached only when CortaItem returned; an exception leaves cortou false and the form open.
    cortou = true;
    Close();
}

// Enter or Tab confirms the cut only once a positive quantity and a non-blank justification are
// present, so either key can still be used to move between unfinished entries.
void TF_DigitacaoPedidoCorteProduto::FormKeyUp(Component* Sender, Word& Key, ShiftState Shift) {
    (void)Shift;
    if ((Key == VK_RETURN || Key == VK_TAB) && !rtl::Trim(nedtQtdeCortar.Text()).empty() &&
        nedtQtdeCortar.Value() > 0 && !rtl::Trim(mmJustificativa.Text()).empty())
        btnCortarProdutoClick(Sender);
}

VELTA_REGISTER_FORM(TF_DigitacaoPedidoCorteProduto)
