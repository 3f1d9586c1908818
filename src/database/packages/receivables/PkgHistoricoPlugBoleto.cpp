// velta_fin.pkg_historico_plugboleto: the history of a title's exchanges
// with the bank-collection service.
#include "database/packages/Packages.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Routines.h"

namespace velta::database {

namespace {

db::RoutineParam In(const char* nome) {
    return {nome, db::ParamDirection::Input, rtl::Variant::Null()};
}

// One row: the title, what was sent and received, the result word and the
// message, with the session user and the time.
rtl::Variant InserirLog(db::RoutineCall& call) {
    db::Params p;
    const char* nomes[] = {"P_SEQUENCIAL_TITULO_RECEBER", "P_JSON", "P_JSON_RETORNO", "P_RESULTADO",
                           "P_MENSAGEM"};
    for (const char* nome : nomes) {
        p.CreateParam(nome).SetValue(call.Arg(nome));
        p.ParamByName(nome).bound = true;
    }
    call.Db().ExecSQL(
        "INSERT INTO VELTA_FIN.HISTORICO_PLUGBOLETO\n"
        "  (ID_HISTORICO_PLUGBOLETO, SEQUENCIAL_TITULO_RECEBER, JSON_ENVIO, JSON_RETORNO,\n"
        "   RESULTADO, MENSAGEM, USUARIO, DATA_HORA)\n"
        "VALUES (VELTA_FIN.SQ_HISTORICO_PLUGBOLETO.NEXTVAL, :P_SEQUENCIAL_TITULO_RECEBER, "
        ":P_JSON,\n"
        "   :P_JSON_RETORNO, :P_RESULTADO, :P_MENSAGEM, USER, SYSDATE)",
        p);
    return rtl::Variant::Null();
}

}  // namespace

void RegisterPkgHistoricoPlugBoleto() {
    db::RoutineRegistry::Instance().Register(
        {"VELTA_FIN.PKG_HISTORICO_PLUGBOLETO.INSERIR_LOG",
         {In("P_SEQUENCIAL_TITULO_RECEBER"), In("P_JSON"), In("P_JSON_RETORNO"), In("P_RESULTADO"),
          In("P_MENSAGEM")},
         false,
         InserirLog});
}

}  // namespace velta::database
