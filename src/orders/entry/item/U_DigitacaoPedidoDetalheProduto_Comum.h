#pragma once

// What the parts of the item dialog share: the order (the order list's
// MainTable), the item (the dialog's MainTable), short-lived look-ups with
// bound values, and the messages of its refusals.

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/rtl/Variant.h"

namespace velta::db {
class Field;
class Query;
}  // namespace velta::db

class TF_DigitacaoPedidoDetalheProduto;

namespace velta::orders::item {

using Valores = std::initializer_list<std::pair<const char*, rtl::Variant>>;

// The order being edited; nullptr without the order list.
db::Query* Pedido();
// A column of the order (Null when there is no order or no such column).
rtl::Variant CampoPedido(const char* coluna);
double NumeroPedido(const char* coluna);
std::string TextoPedido(const char* coluna);
// A column of the item row (Null when the dialog has no row or no such
// column).
rtl::Variant CampoItem(TF_DigitacaoPedidoDetalheProduto& dialogo, const char* coluna);
double NumeroItem(TF_DigitacaoPedidoDetalheProduto& dialogo, const char* coluna);
std::string TextoItem(TF_DigitacaoPedidoDetalheProduto& dialogo, const char* coluna);
// Sets a column of the item row when it has it.
void GravaItem(TF_DigitacaoPedidoDetalheProduto& dialogo, const char* coluna,
               const rtl::Variant& valor);

// The first column of the first row of `sql` with the values bound (Null
// when there is none).
rtl::Variant Valor(const std::string& sql, Valores valores);
// The first row of `sql` (empty when there is none).
std::vector<rtl::Variant> Linha(const std::string& sql, Valores valores);
// Whether `sql` yields a row.
bool Existe(const std::string& sql, Valores valores);

// The company of the order list's company query.
rtl::Variant Empresa();
// A column of the order list's sales parameters (Q_Parametros), or of
// VELTA_VEN.PARAMETROS of the company when the list does not read it.
rtl::Variant Parametro(const char* coluna);

double Numero(const rtl::Variant& v);
// A warning box (".:: Advertência ::.").
void Aviso(const std::string& texto);
void Erro(const std::string& texto);
void Informacao(const std::string& texto);

}  // namespace velta::orders::item
