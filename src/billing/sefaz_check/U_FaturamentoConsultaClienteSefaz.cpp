/*
 * Gives the shared client check in TConsultaClienteSefaz its billing settings, a flag of false and
 * the name SITUACAO_SEFAZ_FATURAMENTO, and registers the form; the check itself runs in the base
 * class.
 */
#include "billing/sefaz_check/U_FaturamentoConsultaClienteSefaz.h"

#include "platform/ui/FormRegistry.h"

TF_FaturamentoConsultaClienteSefaz* F_FaturamentoConsultaClienteSefaz = nullptr;

TF_FaturamentoConsultaClienteSefaz::TF_FaturamentoConsultaClienteSefaz(velta::ui::Component* AOwner,
                                                                       std::string name)
    : TConsultaClienteSefaz(AOwner, std::move(name), {false, "SITUACAO_SEFAZ_FATURAMENTO"}) {}

VELTA_REGISTER_FORM(TF_FaturamentoConsultaClienteSefaz)
