#pragma once

// The CNAB 400 remittance and return files that banks 341 and 653 share;
// the rule set gives its own code and name.

#include "boleto/engine/qzRegistroBancos.h"

bool GerarRemessaCnab400(const TqzBancoRegras& banco, TqzCobranca& ACobranca,
                         velta::rtl::TStringList& Remessa);
bool LerRetornoCnab400(const TqzBancoRegras& banco, TqzCobranca& ACobranca,
                       const velta::rtl::TStringList& Retorno);
