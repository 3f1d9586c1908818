// Return mode: the goods-return wizard's settlement step. The client and
// the list are fixed; what the screen writes stays in the return's
// transaction.

#include <cmath>

#include "framework/global/Lookups.h"
#include "logistics/returns/ContextoDevolucao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "receivables/liquidacao/U_Recebimento_Titulo.h"

using namespace velta;

void TF_Recebimento_Titulo::LiquidaDevolucao(ContextoDevolucao& devolvida, bool integral) {
    // The destructor ends return mode on every way out, an exception included, so the screen keeps
    // no pointer to the caller's context after the call.
    struct Modo {
        TF_Recebimento_Titulo& tela;
        ~Modo() {
            tela.devolucao = false;
            tela.contexto = nullptr;
        }
    } modo{*this};
    // Mode and context are set before the controls are filled, so the combo handler called below
    // already runs in return mode.
    contexto = &devolvida;
    devolucao = true;
    devolucao_integral = integral;
    Q_Local.Close();
    Q_Local.SQL().SetText(Q_Empresa.SQL().Text());
    Q_Local.Open();
    DBLookupComboBox1.SetKeyValue(rtl::Variant(0));
    DBLookupComboBox3.SetKeyValue(rtl::Variant(0));
    DataBase.SetDate(std::floor(rtl::Now()));
    ComboBox1.SetItemIndex(2);
    // The handler is called directly, because the user cannot trigger it: the combo is disabled
    // further down.
    ComboBox1Change(&ComboBox1);
    Edit2.SetText(rtl::FloatToStr(devolvida.cliente));
    // A client that is not found leaves the caption blank; the step still opens.
    const rtl::Variant nome = RetornaValorCampo(
        "VELTA_FIN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE", "", rtl::Variant(devolvida.cliente));
    Label2.SetCaption(nome.IsNullOrEmpty() ? "" : nome.AsString());
    // Locked before the modal loop starts, so company, base date and client stay as set here while
    // the user works.
    for (velta::ui::Control* c :
         {static_cast<velta::ui::Control*>(&DBLookupComboBox1),
          static_cast<velta::ui::Control*>(&DBLookupComboBox3),
          static_cast<velta::ui::Control*>(&DataBase), static_cast<velta::ui::Control*>(&ComboBox1),
          static_cast<velta::ui::Control*>(&Edit2), static_cast<velta::ui::Control*>(&Edit_Mes),
          static_cast<velta::ui::Control*>(&b_cliente)})
        c->SetEnabled(false);
    ShowModal();
}
