#pragma once

// The queue's sender, as the consoles' follow-ups call it.

#include "framework/notify/EnvioNotificacao.h"

namespace velta::edoc {

using framework::enviarNotificacaoFila;

}  // namespace velta::edoc
