#pragma once

// The nosso-número range check that numbering a bank slip asks first: the
// answer and the warning of the range row of a bank and account.

#include <optional>
#include <string>

#include "platform/rtl/Variant.h"

// The range row of a bank and account (the columns of the range query).
struct FaixaNossoNumero {
    std::string TipoNumeracao;  // "B" per bank, "C" per account
    double NumeroBoleto = 0;    // last number used
    std::string NomeBanco;
    std::string NomeConta;
    velta::rtl::Variant NossoNumeroFim;  // Null: no range
    double FlagMensagem = 0;
    double QuantidadeRestaMsg = 0;
};

struct AvaliacaoFaixa {
    bool Acabou = false;                  // the next number cannot be given
    std::optional<std::string> Mensagem;  // the warning to show, if any
};

// The answer and the warning for a range row.
AvaliacaoFaixa AvaliaFaixaNossoNumero(const FaixaNossoNumero& faixa);

// The whole check on the shared connection: reads the range of the bank and
// account (SQL tagged with the program number `programa`), shows the warning
// in TF_MensagemNossoNumero and answers whether the range is used up. Any
// error is written to the error output and answers False.
bool AcabouFaixaNossoNumero(const velta::rtl::Variant& CodigoBanco,
                            const velta::rtl::Variant& SeqContaCorrente, int programa);
