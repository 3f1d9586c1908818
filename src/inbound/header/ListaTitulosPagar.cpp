/*
 * Opens the payables list on one title without showing it, and locks down the detail form.
 */
#include "inbound/header/ListaTitulosPagar.h"

#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/ui/Application.h"

namespace velta::inbound {

ListaTitulosPagar::ListaTitulosPagar(const rtl::Variant& titulo, bool novo)
    : lista_(ui::App().CreateForm<TF_Titulo_Pagar>()) {
    // Keeps the query text as it stands before any filtering.
    lista_->SQL_INICIAL_Filtro = lista_->Q_TituloPagar.SQL().Text();
    lista_->Q_Empresa.Close();
    lista_->Q_Empresa.Open();
    db::Query& q = lista_->Q_TituloPagar;
    q.Close();
    q.ParamByName("CHAVE").SetValue(titulo);
    q.ParamByName("EMPRESA").SetAsFloat(0);
    // With all three set to "S", a title is found whether open, settled or overdue.
    q.ParamByName("ABERTO").SetAsString("S");
    q.ParamByName("LIQUIDADO").SetAsString("S");
    q.ParamByName("VENCIDO").SetAsString("S");
    lista_->titulo = novo;
    q.Open();
}

ListaTitulosPagar::~ListaTitulosPagar() {
    ui::Free(lista_);
}

bool ListaTitulosPagar::Achou() const {
    return !lista_->Q_TituloPagar.IsEmpty();
}

// The button, the menu item and its shortcut each start a new title, so all three are shut off.
void TravaNovoEOrigem(TF_Titulo_Pagar_Detalhe& detalhe) {
    detalhe.B_Novo.SetVisible(false);
    detalhe.Novo1.SetVisible(false);
    detalhe.Novo1.SetEnabled(false);
    detalhe.Novo1.SetShortCut(0);
    detalhe.RG_Origem.SetReadOnly(true);
    detalhe.RG_Origem.SetEnabled(false);
}

}  // namespace velta::inbound
