#pragma once

// TF_ExpedicaoNovoConsultaClienteSefaz ("Consulta Cliente Sefaz"): the
// SEFAZ check of a load's own orders when the load is assembled or shipped:
// only orders shipped from the load's place (a load from "M" checks its
// orders marked "L"), clients whose entity does not skip the check. Callers
// read the result as the billing check's callers do; their release question
// is "Existem pedidos que não puderam ser consultados na Sefaz. Deseja
// Liberar o Romaneio para Expedição?".

#include "billing/sefaz_check/ConsultaClienteSefaz.h"

class TF_ExpedicaoNovoConsultaClienteSefaz : public TConsultaClienteSefaz {
    VELTA_UI_CLASS("TF_ExpedicaoNovoConsultaClienteSefaz")
public:
    explicit TF_ExpedicaoNovoConsultaClienteSefaz(
        velta::ui::Component* AOwner, std::string name = "F_ExpedicaoNovoConsultaClienteSefaz");
};

extern TF_ExpedicaoNovoConsultaClienteSefaz* F_ExpedicaoNovoConsultaClienteSefaz;
