#pragma once

// What the coupon files of the kit console share: the point-of-sale
// connection's statements on one coupon and the kind words of the log.

#include <string>

#include "edoc/factory/U_ControleTipoDocumento.h"
#include "platform/db/Params.h"

namespace velta::db {
class Database;
class Query;
}  // namespace velta::db

namespace cupom {

// The connection of the coupon statements (the point of sale's).
velta::db::Database& Base();
// Reopens a coupon query of the console for the coupon.
void Abrir(velta::db::Query& query, double idCupom);
// One statement with the coupon id bound as :P_ID_CUPOM (and the others
// given); the database's message is raised after `erro` when not empty.
void Executar(const std::string& sql, double idCupom, velta::db::Params params = {},
              const std::string& erro = {});
// "NFe" for the NF-e kinds, "NFCe" otherwise; the path kind "nfe"/"nfce".
std::string Palavra(TTipoEnvioNFCe tipo);
std::string Caminho(TTipoEnvioNFCe tipo);
// A coupon column read now, as text.
std::string Coluna(const std::string& coluna, double idCupom);

}  // namespace cupom
