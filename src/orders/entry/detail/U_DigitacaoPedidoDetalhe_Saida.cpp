#include "orders/entry/detail/U_DigitacaoPedidoDetalhe_Saida.h"

#include "framework/search/C_PesquisaGlobal5.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto_Comum.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;

void FocaSePuder(ui::WinControl& controle) {
    if (controle.CanFocus())
        controle.SetFocus();
}

void RecusaCampo(const std::string& aviso, ui::WinControl& campo) {
    orders::item::Aviso(aviso);
    FocaSePuder(campo);
    rtl::Abort();
}

bool SaidaDeCampo::Vazia(const ui::DBEdit& edit, std::initializer_list<const char*> limpar) {
    if (!rtl::Trim(edit.Text()).empty())
        return false;
    if (d_.PedidoEmEdicao())
        for (const char* coluna : limpar)
            if (db::Field* f = d_.Pedido().FindField(coluna))
                f->Clear();
    return true;
}

bool TF_DigitacaoPedidoDetalhe::EscolheNaPesquisa(ui::WinControl& campo, const std::string& sql,
                                                  int resultado, int padrao, int operador,
                                                  const char* coluna,
                                                  const db::Params& parametros) {
    FocaSePuder(campo);
    if (F_PesquisaGlobal5 == nullptr)
        return false;
    const rtl::Variant valor = F_PesquisaGlobal5->Open(sql, resultado, padrao, operador,
                                                       pgStyle::pgWordSearch, "", parametros);
    if (valor.IsNullOrEmpty())
        return false;
    EditaPedido();
    Pedido().FieldByName(coluna).SetValue(valor);
    return true;
}
