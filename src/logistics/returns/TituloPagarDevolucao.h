#pragma once

// What the goods-return wizard asks of the payable-title list
// (TF_Titulo_Pagar, found among the registered forms): a new title of the
// return, paid to the client, completed by the user in the title detail
// (company, supplier and value taken from the return) and written inside the
// return's transaction. The answer is the key of the title stored, 0 when
// the detail closed without storing one.

#include "platform/rtl/Currency.h"

class ITituloPagarDevolucao {
public:
    virtual ~ITituloPagarDevolucao() = default;
    virtual double LancaTituloDevolucao(double empresa, double fornecedor,
                                        velta::rtl::Currency valor) = 0;
};
