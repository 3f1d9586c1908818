// VELTA_FIN.PKG_OCORRENCIA_PAGAR: PERMISSAO_USUARIO tells whether the
// session user may use an occurrence type of payable titles: 1 when the
// type has no user rows in VELTA_FIN.OCORRENCIA_PAGAR_USUARIO (open to all)
// or one of them is the user's, 0 otherwise (also for an unknown type).
// ATUALIZA_TITULO applies a title's occurrences to it: its rebate
// (ABATIMENTO) is the sum of the complements of its rebate occurrences
// (text complement "N" changing the rebate "A" by amount "A").

#include <string>

#include "database/packages/Packages.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Currency.h"

namespace velta::database {

void RegisterPkgOcorrenciaPagar() {
    db::RoutineRegistry::Instance().Register(
        {"VELTA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO",
         {{"ID_OCORRENCIA_PAGAR", db::ParamDirection::Input, std::nullopt}},
         true,
         [](db::RoutineCall& call) {
             db::Params p;
             p.CreateParam("tipo").SetValue(call.ArgAt(0));
             p.CreateParam("usuario").SetAsString(call.Db().SessionUser());
             db::Statement st = call.Db().Prepare(
                 "SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM VELTA_FIN.OCORRENCIA_PAGAR O WHERE"
                 " O.ID_OCORRENCIA_PAGAR = :tipo) THEN 0 WHEN NOT EXISTS (SELECT 1 FROM"
                 " VELTA_FIN.OCORRENCIA_PAGAR_USUARIO U WHERE U.ID_OCORRENCIA_PAGAR = :tipo) THEN 1"
                 " WHEN EXISTS (SELECT 1 FROM VELTA_FIN.OCORRENCIA_PAGAR_USUARIO U WHERE"
                 " U.ID_OCORRENCIA_PAGAR = :tipo AND U.USUARIO = :usuario) THEN 1 ELSE 0 END FROM"
                 " DUAL");
             st.Bind(p);
             const rtl::Variant permitido = st.Step() ? st.Value(0) : rtl::Variant(0.0);
             st.Reset();
             return permitido;
         }});
    db::RoutineRegistry::Instance().Register(
        {"VELTA_FIN.PKG_OCORRENCIA_PAGAR.ATUALIZA_TITULO",
         {{"SEQUENCIAL_TITULO_PAGAR", db::ParamDirection::Input, std::nullopt}},
         false,
         [](db::RoutineCall& call) {
             db::Params p;
             p.CreateParam("titulo").SetValue(call.ArgAt(0));
             // The rebates summed exactly: each complement is an amount the
             // file keeps as a double, and their double sum is not one
             // (0,10 + 0,20 would be written 0,30000000000000004).
             db::Statement st = call.Db().Prepare(
                 "SELECT TO_NUMBER(H.COMPLEMENTO) FROM VELTA_FIN.HISTORICO_OCORRENCIA H"
                 " JOIN VELTA_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR ="
                 " H.ID_OCORRENCIA_PAGAR WHERE H.SEQUENCIAL_TITULO_PAGAR = :titulo AND"
                 " O.TIPO_COMPLEMENTO = 'N' AND O.CAMPO_MODIFICACAO = 'A' AND O.TIPO_MODIFICACAO ="
                 " 'A' AND O.ATUALIZA_TITULO = 1");
             st.Bind(p);
             rtl::Currency soma;
             while (st.Step())
                 soma += rtl::Currency::FromDouble(st.AsDoubleOrNull(0).value_or(0.0));
             st.Reset();
             p.CreateParam("abatimento").SetAsFloat(soma.ToDouble());
             call.Db().ExecSQL(
                 "UPDATE VELTA_FIN.TITULO_PAGAR SET ABATIMENTO = :abatimento"
                 " WHERE SEQUENCIAL_TITULO_PAGAR = :titulo AND"
                 " NVL(ABATIMENTO, 0) <> :abatimento",
                 p);
             return rtl::Variant::Null();
         }});
}

}  // namespace velta::database
