// The divergence console's occurrences as the inbound close reads them. The
// console (outside this system) opens one occurrence per problem it takes up
// (VELTA_MAT.NOTA_ENTRADA_OCORRENCIA, "P" pending, "A" awaiting approval,
// "R" resolved) with one resolution item per divergence of the invoice
// (NOTA_ENTRADA_OCORR_ITEM, the purchasing occurrence kind it chose):
// - VELTA_MAT.PKG_NOTA_ENTRADA_OCORR_ITEM.VERIFICA_OCORRENCIA_PENDENTE
//   (invoice): the occurrences of the invoice's divergences that are not
//   resolved yet, one line each ("Ocorrência <id> - <kind>: <situation>",
//   lines apart by a carriage return, in id order); "NENHUMA" when there is
//   none.
// - VELTA_MAT.PKG_NOTA_ENTRADA.VINCULAR_OCORRENCIA (complement, origin): the
//   complement invoice answers the origin's occurrences whose items ask for
//   a complement invoice (a kind of divergence "NF", operation "C"); any
//   former link of the complement is removed first.
// - VELTA_MAT.PKG_NOTA_ENTRADA.DESVINCULAR_OCORRENCIA (invoice): the invoice
//   answers no occurrence any more.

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

Variant VerificaOcorrenciaPendente(RoutineCall& call) {
    db::Params p;
    p.CreateParam("NOTA").SetValue(call.Arg("P_SEQUENCIAL_NOTA"));
    db::Statement s = call.Db().Prepare(
        "SELECT DISTINCT OC.ID_NOTA_ENTRADA_OCORRENCIA, NVL(O.DESCRICAO, I.TIPO_DIVERGENCIA),"
        " CASE NVL(OC.SITUACAO, 'P') WHEN 'A' THEN 'Aguardando Aprovação' ELSE 'Pendente' END"
        " FROM VELTA_MAT.NOTA_ENTRADA_DIVERGENCIA D"
        " JOIN VELTA_MAT.NOTA_ENTRADA_OCORR_ITEM I"
        "   ON I.ID_NOTA_ENTRADA_DIVERGENCIA = D.ID_NOTA_ENTRADA_DIVERGENCIA"
        " JOIN VELTA_MAT.NOTA_ENTRADA_OCORRENCIA OC"
        "   ON OC.ID_NOTA_ENTRADA_OCORRENCIA = I.ID_NOTA_ENTRADA_OCORRENCIA"
        " LEFT JOIN VELTA_MAT.OCORRENCIAS_COMPRAS O"
        "   ON O.ID_OCORRENCIAS_COMPRAS = I.ID_OCORRENCIAS_COMPRAS"
        " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND NVL(OC.SITUACAO, 'P') <> 'R'"
        " ORDER BY OC.ID_NOTA_ENTRADA_OCORRENCIA");
    s.Bind(p);
    std::string texto;
    while (s.Step()) {
        if (!texto.empty())
            texto += "\r";
        texto += "Ocorrência " + s.Value(0).AsString() + " - " + s.Value(1).AsString() + ": " +
                 s.Value(2).AsString();
    }
    return Variant(texto.empty() ? std::string("NENHUMA") : texto);
}

void Desvincula(db::Database& base, const Variant& nota) {
    db::Params p;
    p.CreateParam("NOTA").SetValue(nota);
    base.ExecSQL(
        "UPDATE VELTA_MAT.NOTA_ENTRADA_OCORRENCIA SET SEQUENCIAL_NOTA_COMPLEMENTO = NULL"
        " WHERE SEQUENCIAL_NOTA_COMPLEMENTO = :NOTA",
        p);
}

Variant VincularOcorrencia(RoutineCall& call) {
    Desvincula(call.Db(), call.Arg("P_SEQUENCIAL_NOTA_COMPLEMENTO"));
    db::Params p;
    p.CreateParam("COMPLEMENTO").SetValue(call.Arg("P_SEQUENCIAL_NOTA_COMPLEMENTO"));
    p.CreateParam("ORIGEM").SetValue(call.Arg("P_SEQUENCIAL_NOTA_VINCULADA"));
    call.Db().ExecSQL(
        "UPDATE VELTA_MAT.NOTA_ENTRADA_OCORRENCIA SET SEQUENCIAL_NOTA_COMPLEMENTO = :COMPLEMENTO"
        " WHERE ID_NOTA_ENTRADA_OCORRENCIA IN (SELECT I.ID_NOTA_ENTRADA_OCORRENCIA"
        "   FROM VELTA_MAT.NOTA_ENTRADA_DIVERGENCIA D"
        "   JOIN VELTA_MAT.NOTA_ENTRADA_OCORR_ITEM I"
        "     ON I.ID_NOTA_ENTRADA_DIVERGENCIA = D.ID_NOTA_ENTRADA_DIVERGENCIA"
        "   JOIN VELTA_MAT.OCORRENCIAS_COMPRAS O"
        "     ON O.ID_OCORRENCIAS_COMPRAS = I.ID_OCORRENCIAS_COMPRAS"
        "  WHERE D.SEQUENCIAL_NOTA_ENTRADA = :ORIGEM AND O.TIPO_DIVERGENCIA = 'NF'"
        "    AND O.TIPO_OPERACAO = 'C')",
        p);
    return Variant::Null();
}

Variant DesvincularOcorrencia(RoutineCall& call) {
    Desvincula(call.Db(), call.Arg("P_SEQUENCIAL_NOTA_ENTRADA"));
    return Variant::Null();
}

}  // namespace

void RegisterInboundOccurrencePackages() {
    auto& r = db::RoutineRegistry::Instance();
    const auto in = [](const char* nome) {
        return db::RoutineParam{nome, db::ParamDirection::Input, std::nullopt};
    };
    r.Register({"VELTA_MAT.PKG_NOTA_ENTRADA_OCORR_ITEM.VERIFICA_OCORRENCIA_PENDENTE",
                {in("P_SEQUENCIAL_NOTA")},
                true,
                VerificaOcorrenciaPendente});
    r.Register({"VELTA_MAT.PKG_NOTA_ENTRADA.VINCULAR_OCORRENCIA",
                {in("P_SEQUENCIAL_NOTA_COMPLEMENTO"), in("P_SEQUENCIAL_NOTA_VINCULADA")},
                false,
                VincularOcorrencia});
    r.Register({"VELTA_MAT.PKG_NOTA_ENTRADA.DESVINCULAR_OCORRENCIA",
                {in("P_SEQUENCIAL_NOTA_ENTRADA")},
                false,
                DesvincularOcorrencia});
}

}  // namespace velta::database
