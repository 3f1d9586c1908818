#pragma once

// What the design-time SQL texts of the invoiced-notes screen share between
// their files.

#include <string>

class TF_Nota_Faturada;

namespace nota_faturada_sql {

// The FROM and WHERE of a note's items with their ICMS group item for the
// region of the client (`cliente`: the note's or its order's code column)
// and the note's category, those with an observation; `parametro` names the
// note's key parameter.
std::string ItensComObservacaoDoGrupo(const std::string& cliente, const std::string& parametro);

}  // namespace nota_faturada_sql

// The order-item rows, instalments, observations and states of the layouts
// that read the order's lines (U_nota_faturada_Sql_Pedido.cpp).
void TF_Nota_Faturada_DesenhoPedido(TF_Nota_Faturada& f);
