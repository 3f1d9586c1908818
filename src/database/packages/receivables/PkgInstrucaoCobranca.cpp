// VELTA_FIN.PKG_INSTRUCAO_COBRANCA: who may give a collection instruction.
#include "database/packages/Packages.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"

namespace velta::database {

namespace {

// 1 when the session user may use the instruction `codigo` of the
// catalogue: an instruction with a list of users is theirs alone; an
// unknown code is nobody's.
rtl::Variant PermissaoUsuario(db::RoutineCall& call) {
    const rtl::Variant& codigo = call.Arg("P_CODIGO_INSTRUCAO_COBRANCA");
    if (codigo.IsNullOrEmpty())
        return rtl::Variant(0);
    db::Params p;
    p.CreateParam("CODIGO").SetValue(codigo);
    p.ParamByName("CODIGO").bound = true;
    p.CreateParam("USUARIO").SetAsString(call.Db().SessionUser());
    p.ParamByName("USUARIO").bound = true;
    db::Statement s = call.Db().Prepare(
        "SELECT (SELECT COUNT(*) FROM VELTA_FIN.INSTRUCAO_COBRANCA"
        "         WHERE CODIGO_INSTRUCAO_COBRANCA = :CODIGO),"
        "       (SELECT COUNT(*) FROM VELTA_FIN.INSTRUCAO_COBRANCA_USUARIO"
        "         WHERE CODIGO_INSTRUCAO_COBRANCA = :CODIGO),"
        "       (SELECT COUNT(*) FROM VELTA_FIN.INSTRUCAO_COBRANCA_USUARIO"
        "         WHERE CODIGO_INSTRUCAO_COBRANCA = :CODIGO AND UPPER(USERNAME) = :USUARIO)"
        "  FROM DUAL");
    s.Bind(p);
    int permite = 0;
    if (s.Step())
        permite = s.Value(0).AsInteger() > 0 &&
                  (s.Value(1).AsInteger() == 0 || s.Value(2).AsInteger() > 0);
    s.Reset();
    return rtl::Variant(permite);
}

}  // namespace

void RegisterPkgInstrucaoCobranca() {
    db::RoutineRegistry::Instance().Register(
        {"VELTA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO",
         {{"P_CODIGO_INSTRUCAO_COBRANCA", db::ParamDirection::Input, std::nullopt}},
         true,
         PermissaoUsuario});
}

}  // namespace velta::database
