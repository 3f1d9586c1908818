#pragma once

// The Trafegus trip of a load: the carrier and the load's value, vehicle and
// driver, the planned start and end, the route line, the origin (the
// company), every delivery place with its CT-e and their NF-e, and the
// destination. GUI-free: the console and the benchmarks call it.

#include <nlohmann/json.hpp>
#include <string>

#include "platform/rtl/DateTime.h"

namespace velta::db {
class Database;
}

namespace velta::integrations::monitoramento {

// RFC 3339 with milliseconds: "2026-12-19T14:05:00.000-03:00" ("Z" for 0).
std::string DataHoraIso(rtl::TDateTime momento, int deslocamentoMinutos);
// The offset alone: "-03:00", "+05:30", "+00:00".
std::string ZonaIso(int deslocamentoMinutos);
// The local clock's offset from UTC at that local moment, in minutes.
int DeslocamentoLocal(rtl::TDateTime momento);

// {"viagem":[trip]} for the load of the company (0: any company); the trip
// is {} when the load has no carrier, no outbound note or is cancelled.
nlohmann::ordered_json ViagemTrafegus(db::Database& base, int codigoEmpresa, double romaneio,
                                      const std::string& coordenadas, rtl::TDateTime agora,
                                      int deslocamentoMinutos);

// The street of a stop joined to its number: "street,number", the street cut
// so that the whole keeps within 50 characters.
std::string EnderecoComNumero(const std::string& rua, const std::string& numero);

}  // namespace velta::integrations::monitoramento
