// VELTA_NFE.PKG_NOTA_FISCAL.GERAR_NFE: the NF-e of an outbound invoice (or,
// for the inbound origins, of an inbound invoice the company issues)
// generated again, so that its text takes the documents referenced since
// (VELTA_MAT.NOTA_SAIDA_DOCUMENTOS, read when the text is built). An NF-e
// already authorised or cancelled cannot change and is refused.

#include <string>

#include "database/packages/Packages.h"
#include "platform/db/Database.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace velta::database {

namespace {

using db::RoutineCall;
using rtl::Variant;

db::RoutineParam In(const char* name) {
    return {name, db::ParamDirection::Input, std::nullopt};
}

// The origins whose note is an inbound invoice: its own purchases ("ES"),
// cattle purchases ("FE", "FEA", "FEM"), customer returns ("DS").
bool OrigemEntrada(const std::string& origem) {
    return origem == "ES" || origem == "FE" || origem == "FEA" || origem == "FEM" || origem == "DS";
}

Variant GerarNfe(RoutineCall& call) {
    db::Database& base = call.Db();
    db::Params p;
    p.CreateParam("NOTA").SetValue(call.Arg("P_SEQUENCIAL_NOTA_SAIDA"));
    const bool entrada = OrigemEntrada(rtl::Trim(rtl::VarToStr(call.Arg("P_TIPO"))));
    const std::string tabela = entrada ? "VELTA_MAT.NOTA_ENTRADA" : "VELTA_MAT.NOTA_SAIDA";
    const std::string chave = entrada ? "SEQUENCIAL_NOTA_ENTRADA" : "SEQUENCIAL_NOTA_SAIDA";
    db::Statement nota = base.Prepare(
        "SELECT NS.ID_NOTA_FISCAL, NF.SITUACAO FROM " + tabela +
        " NS LEFT JOIN VELTA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL"
        " WHERE NS." +
        chave + " = :NOTA");
    nota.Bind(p);
    const std::string numero = rtl::VarToStr(call.Arg("P_SEQUENCIAL_NOTA_SAIDA"));
    if (!nota.Step() || nota.IsNull(0)) {
        nota.Reset();
        throw rtl::EDatabaseError("ORA-20131: Nota fiscal " + numero +
                                  " sem NF-e para ser gerada.");
    }
    const std::string situacao(nota.IsNull(1) ? "" : nota.TextOf(1));
    nota.Reset();
    if (situacao == "A" || situacao == "C")
        throw rtl::EDatabaseError(
            "ORA-20132: A NF-e da nota fiscal " + numero +
            " já foi autorizada ou cancelada e não pode ser gerada novamente.");
    base.ExecSQL(
        "UPDATE VELTA_NFE.NOTA_FISCAL SET DATA_GERACAO_NFE = SYSDATE WHERE ID_NOTA_FISCAL ="
        " (SELECT ID_NOTA_FISCAL FROM " +
            tabela + " WHERE " + chave + " = :NOTA)",
        p);
    return Variant::Null();
}

}  // namespace

void RegisterPkgNotaFiscalRemessa() {
    db::RoutineRegistry::Instance().Register(
        {"VELTA_NFE.PKG_NOTA_FISCAL.GERAR_NFE",
         {In("P_SEQUENCIAL_NOTA_SAIDA"), In("P_TIPO"), In("P_GERAR")},
         false,
         GerarNfe});
}

}  // namespace velta::database
