// VELTA_VEN.PKG_PESAGEM: the loads of a truck weighing as one text, as the
// weighing check shows them.
#include <string>

#include "platform/db/Database.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/FormatFloat.h"

namespace velta::database {

namespace {

// The master loads of the weighing and their child loads, "7001, 7002, ...",
// at most 200 characters.
rtl::Variant RomaneiosPesagem(db::RoutineCall& call) {
    db::Params params;
    params.CreateParam("ID_PESAGEM").SetValue(call.Arg("P_ID_PESAGEM"));
    db::Statement rows = call.Db().Prepare(
        "SELECT R.SEQUENCIAL_ROMANEIO FROM VELTA_VEN.ROMANEIO R"
        " WHERE NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) IN"
        "       (SELECT M.SEQUENCIAL_ROMANEIO FROM VELTA_VEN.ROMANEIO M"
        "         WHERE M.ID_PESAGEM = :ID_PESAGEM)"
        " ORDER BY R.SEQUENCIAL_ROMANEIO");
    rows.Bind(params);
    std::string texto;
    while (rows.Step()) {
        if (!texto.empty())
            texto += ", ";
        texto += rtl::FormatFloat("0", rows.Value(0).AsFloat());
    }
    rows.Reset();
    if (texto.size() > 200)
        texto.resize(200);
    return texto.empty() ? rtl::Variant::Null() : rtl::Variant(texto);
}

}  // namespace

void RegisterPkgPesagem() {
    db::RoutineRegistry::Instance().Register(
        {"VELTA_VEN.PKG_PESAGEM.ROMANEIOS_PESAGEM",
         {{"P_ID_PESAGEM", db::ParamDirection::Input, std::nullopt}},
         true,
         RomaneiosPesagem});
}

}  // namespace velta::database
