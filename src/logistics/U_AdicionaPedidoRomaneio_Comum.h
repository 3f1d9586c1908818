#pragma once

// What the load assembly's files share: the texts, the order list it reads
// and the plain text of a key.

#include <string>

#include "orders/entry/U_DigitacaoPedido.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace montagem {

inline constexpr const char* kSelecione =
    "Selecione o(s) pedido(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !";
inline constexpr const char* kMarchant =
    " É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant ! ";
inline constexpr const char* kJaPossuiMarchant =
    "O Romaneio já possui um representante Marchant. Crie um novo Romaneio!! ";

// Order and load numbers in messages and lists: plain decimal text.
inline std::string Chave(double chave) {
    return velta::rtl::FloatToStr(chave);
}

inline TF_DigitacaoPedido& Lista() {
    if (F_DigitacaoPedido == nullptr)
        throw velta::rtl::Exception("A lista de pedidos não está aberta.");
    return *F_DigitacaoPedido;
}

// The company chosen in the order list.
inline double Empresa() {
    const velta::rtl::Variant e = Lista().EmpresaEscolhida();
    return e.IsNullOrEmpty() ? 0 : e.AsFloat();
}

}  // namespace montagem
