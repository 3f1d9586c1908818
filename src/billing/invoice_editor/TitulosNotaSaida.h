#pragma once

// What the invoice editor asks of the receivable-title list
// (TF_Titulo_Receber_Novo, found among the registered forms): a new title of
// the invoice, or one of its titles, edited in the title detail, which is
// shown modally and returns when it closes.

#include <optional>
#include <string>

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

// The values a title of the invoice starts with.
struct TTituloNotaSaida {
    double cliente = 0;
    double empresa = 0;
    double representante = 0;
    double especieCobranca = 0;
    velta::rtl::TDateTime emissao = 0;
    // Only for the lines of business that number and value the title.
    std::optional<velta::rtl::Currency> valor;
    std::string numero;
};

class ITitulosNotaSaida {
public:
    virtual ~ITitulosNotaSaida() = default;
    virtual void AdicionaTituloNotaSaida(const TTituloNotaSaida& titulo) = 0;
    // Key 0 opens the detail on no title.
    virtual void ModificaTituloNotaSaida(double empresa, double chave) = 0;
};
