// The console's nosso-número range check, asked by the bank-slip numbering
// through F_Faturamento.

#include "billing/slip_numbers/FaixaNossoNumero.h"
#include "billing/console/U_Faturamento.h"

bool TF_Faturamento::AcabouFaixaNN(const velta::rtl::Variant& CodigoBanco,
                                   const velta::rtl::Variant& SeqContaCorrente) {
    OcupacaoConsole ocupado(*this);
    return AcabouFaixaNossoNumero(CodigoBanco, SeqContaCorrente, 4405);
}
