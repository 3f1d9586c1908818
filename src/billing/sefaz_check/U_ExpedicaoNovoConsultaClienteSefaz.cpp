/*
 * Configures the shared SEFAZ check for shipping, with the shipping conditions on and type 1
 * letters stored in SITUACAO_SEFAZ_EXPEDICAO.
 */
#include "billing/sefaz_check/U_ExpedicaoNovoConsultaClienteSefaz.h"

#include "platform/ui/FormRegistry.h"

TF_ExpedicaoNovoConsultaClienteSefaz* F_ExpedicaoNovoConsultaClienteSefaz = nullptr;

TF_ExpedicaoNovoConsultaClienteSefaz::TF_ExpedicaoNovoConsultaClienteSefaz(
    velta::ui::Component* AOwner, std::string name)
    : TConsultaClienteSefaz(AOwner, std::move(name), {true, "SITUACAO_SEFAZ_EXPEDICAO"}) {}

VELTA_REGISTER_FORM(TF_ExpedicaoNovoConsultaClienteSefaz)
