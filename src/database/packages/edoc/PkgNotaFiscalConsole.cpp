// VELTA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA: the typed line of the slips
// of a note, as the electronic-document consoles list it.
#include <string>

#include "database/packages/Packages.h"
#include "platform/db/Database.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Variant.h"

namespace velta::database {

namespace {

using db::RoutineCall;
using rtl::Variant;

// The line stored on the invoice by the billing run; else the typed lines of
// the note's titles, in due-date order, joined by "; "; else empty.
Variant LinhaDigitavelNota(RoutineCall& call) {
    db::Params p;
    p.CreateParam("NOTA").SetValue(call.Arg("P_SEQUENCIAL_NOTA"));
    db::Database& base = call.Db();
    db::Statement nota = base.Prepare(
        "SELECT NF.LINHA_DIGITAVEL FROM VELTA_NFE.NOTA_FISCAL NF"
        " WHERE (NF.SEQUENCIAL_NOTA = :NOTA OR NF.ID_NOTA_FISCAL IN"
        " (SELECT NS.ID_NOTA_FISCAL FROM VELTA_MAT.NOTA_SAIDA NS"
        "   WHERE NS.SEQUENCIAL_NOTA_SAIDA = :NOTA)) AND NF.LINHA_DIGITAVEL IS NOT NULL");
    nota.Bind(p);
    std::string texto;
    if (nota.Step())
        texto = std::string(nota.AsText(0));
    nota.Reset();
    if (!texto.empty())
        return Variant(texto);
    db::Statement linhas = base.Prepare(
        "SELECT TR.LINHA_DIGITAVEL FROM VELTA_FIN.TITULO_RECEBER TR"
        " JOIN VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_TITULO_RECEBER ="
        " TR.SEQUENCIAL_TITULO_RECEBER WHERE RT.SEQUENCIAL_NOTA_SAIDA = :NOTA"
        " AND TR.LINHA_DIGITAVEL IS NOT NULL ORDER BY TR.DATA_VENCIMENTO, TR.NUMERO_TITULO");
    linhas.Bind(p);
    while (linhas.Step()) {
        if (!texto.empty())
            texto += "; ";
        texto += std::string(linhas.AsText(0));
    }
    linhas.Reset();
    return texto.empty() ? Variant::Null() : Variant(texto);
}

}  // namespace

void RegisterPkgNotaFiscalConsole() {
    db::RoutineRegistry::Instance().Register(
        {"VELTA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA",
         {{"P_SEQUENCIAL_NOTA", db::ParamDirection::Input, std::nullopt}},
         true,
         LinhaDigitavelNota});
}

}  // namespace velta::database
