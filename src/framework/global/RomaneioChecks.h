#pragma once

// The rules a load (romaneio) applies to the orders put into it, shared by
// the billing console's load release and the load assembly screens opened
// from the order list.

#include <string>

#include "platform/rtl/DateTime.h"

namespace velta::ui {
class Component;
}

// The overdue-client rule. A client with an open receivable title of a
// collection species "CO" or "CA" due before today, or with a returned
// post-dated cheque, at a company that validates them
// (VALIDA_CLIENTE_DEV_ROMANEIO = 1), enters the load only when the person
// confirms and a supervisor with PERMITE_CLIENTE_DEV_ROMANEIO signs in. True
// when the order may enter; then `usuario` and `data` tell who put it in and
// when (the database user, or the supervisor typed).
bool ClienteInadimplenteLiberado(velta::ui::Component* owner, double empresa, double cliente,
                                 std::string& usuario, velta::rtl::TDateTime& data);

// The freight-modality rule: with `validar` on, the orders of the load must
// share one freight modality (an empty one is a modality of its own); a load
// without orders passes. False after the "Atenção" box.
bool ModalidadeFreteUnicaRomaneio(double romaneio, bool validar);
