/*
 * Appends manifest events to the history table through an autonomous block and reads the event
 * time from the database, neither function depending on the other.
 */
#include "inbound/xml_import/HistoricoManifesto.h"

#include "framework/global/DataBaseAccess.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/rtl/Variant.h"

namespace velta::inbound {

void RegistraEventoManifesto(const std::string& chave, const std::string& evento,
                             const std::string& justificativa, const std::string& retorno,
                             double empresa) {
    db::Params p;
    p.CreateParam("CHAVE").SetAsString(chave);
    p.CreateParam("EVENTO").SetAsString(evento);
    p.CreateParam("JUSTIFICATIVA").SetAsString(justificativa);
    // Bound as a memo because a whole web service answer can outgrow an ordinary string bind.
    p.CreateParam("RETORNO").SetAsMemo(retorno);
    p.CreateParam("EMPRESA").SetAsFloat(empresa);
    framework::DataBase().RunAutonomous(
        "BEGIN INSERT INTO VELTA_NFE.HISTORICO_MANIFESTO (CHAVE_ACESSO, DATA_EVENTO, EVENTO,"
        " JUSTIFICATIVA, USUARIO, WEBSERVICE_RETORNO, CODIGO_EMPRESA)"
        " VALUES (:CHAVE, SYSDATE, :EVENTO, :JUSTIFICATIVA, USER, :RETORNO, :EMPRESA); END;",
        p);
}

std::string DataHoraEventoManifesto() {
    // In Oracle current_date follows the session's time zone, while the SYSDATE of the history row
    // follows the server's clock, so the two can differ. The text carries no zone offset.
    const auto agora = framework::FirstRow(
        "select to_char(current_date, 'RRRR-MM-DD')||'T'||to_char(current_date, 'HH24:MI:SS')"
        " as data_hora_evento from dual");
    return agora ? rtl::VarToStr(agora->Field("DATA_HORA_EVENTO")) : std::string();
}

}  // namespace velta::inbound
