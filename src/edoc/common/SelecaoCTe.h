#pragma once

// The check of a CT-e selection before it is sent ("E") or resolved ("R"),
// as both electronic-document consoles make it.

#include <string>

namespace velta::db {
class Query;
}
struct TFormaEmissao;

// Every failed rule shows its warning (later rules still run): no CT-e
// selected; a selected CT-e (key 1) not closed or not in typing ("E") / in
// processing ("R"); with a load carrying CT-e (`verificaFat` open with
// rows), for "E" a selected CT-e whose NF-e (`notaPorCte`, :ID_CTE) is not
// authorised; for "E" FS-DA without a contingency reason. True when none
// failed.
bool SelecaoCTePermitida(velta::db::Query& selecionado, velta::db::Query& verificaFat,
                         velta::db::Query& notaPorCte, const std::string& operacao,
                         const TFormaEmissao& forma, const std::string& motivo);
