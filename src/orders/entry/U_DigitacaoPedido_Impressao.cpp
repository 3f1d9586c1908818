// The order list's "&Imprime": the ticked orders, or the current one, go
// under key 2 of the key list and the print dialog prints them.

#include <vector>

#include "framework/global/KeyLists.h"
#include "framework/global/SqlText.h"
#include "orders/entry/U_DigitacaoPedido.h"
#include "orders/entry/U_DigitacaoPedidoParametroRelatorio.h"
#include "platform/db/dataset/Field.h"
#include "platform/ui/Application.h"

using namespace velta;

void TF_DigitacaoPedido::B_PrintClick(ui::Component* Sender) {
    (void)Sender;
    if (!MainTable.Active() || MainTable.IsEmpty())
        return;
    // MainTableAfterOpen uses key 2 as well and leaves every listed order under it. Without this
    // clearing those orders would be printed along with the ticked ones.
    LimpaClausulaIn(2);
    std::vector<rtl::Variant> marcados;
    const rtl::Variant atual = MainTable.FieldByName("SEQUENCIAL_PEDIDO").Value();
    // The scan moves the current row, so the screen is held still meanwhile and Locate goes back
    // to the order the user was on.
    MainTable.DisableControls();
    for (MainTable.First(); !MainTable.Eof(); MainTable.Next())
        if (MainTable.FieldByName("SELECIONA").AsFloat() == 1)
            marcados.push_back(MainTable.FieldByName("SEQUENCIAL_PEDIDO").Value());
    MainTable.Locate("SEQUENCIAL_PEDIDO", atual);
    MainTable.EnableControls();
    if (marcados.empty())
        marcados.push_back(atual);
    GravaClausulaIn(2, marcados);

    F_DigitacaoPedidoParametroRelatorio = new TF_DigitacaoPedidoParametroRelatorio(nullptr);
    // The destructor frees the dialog and clears the global pointer on every way out, including an
    // exception from ShowModal.
    struct Libera {
        ~Libera() {
            ui::Free(F_DigitacaoPedidoParametroRelatorio);
            F_DigitacaoPedidoParametroRelatorio = nullptr;
        }
    } libera;
    TF_DigitacaoPedidoParametroRelatorio& dialogo = *F_DigitacaoPedidoParametroRelatorio;
    // The filter has to be in the query's text before the dialog is shown.
    SubstituiTextoSQL(dialogo.Q_Pedidos, "/*FILTRO*/",
                      " AND EXISTS (SELECT 1 FROM VELTA.CLAUSULA_IN WHERE CHAVE = 2 AND NUMERO ="
                      " PEDIDO.SEQUENCIAL_PEDIDO) ");
    dialogo.ShowModal();
}
