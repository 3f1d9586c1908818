#pragma once

// The plant's clock for the trip providers: the database keeps local
// wall-clock times of the company's state; a provider that reads UTC ("Z")
// gets the instant, the state's offset taken off.

#include <optional>
#include <string>
#include <string_view>

#include "platform/rtl/DateTime.h"

namespace velta::integrations::monitoramento {

// "-03:00", "+05:30", "-0300" as minutes east of UTC; none for any other text.
std::optional<int> MinutosDoFuso(std::string_view fuso);

// The offset of the company's state (VELTA_MAT.ESTADO.FUSO_HORARIO through
// the company's UF) at a local moment; the local clock's offset when the
// state has none.
int DeslocamentoEmpresa(int codigoEmpresa, rtl::TDateTime momento);

// A local moment of that offset as UTC, ISO 8601 with milliseconds and "Z".
std::string DataHoraUtc(rtl::TDateTime momentoLocal, int deslocamentoMinutos);
// A local moment of the company's clock as UTC.
std::string DataHoraUtcEmpresa(int codigoEmpresa, rtl::TDateTime momentoLocal);

}  // namespace velta::integrations::monitoramento
