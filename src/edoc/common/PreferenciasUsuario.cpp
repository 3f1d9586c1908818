/*
 * Reads and writes one user's printing preference through a cached-updates query.
 * MontaPreferenciasUsuario has to run first, since it supplies the statements and the two event
 * handlers. AbrePreferenciasUsuario then finds the user's entity and leaves a row in insert or
 * edit state, and each later post passes through the handler that writes it to the database.
 */
#include "edoc/common/PreferenciasUsuario.h"

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"

using namespace velta;

void MontaPreferenciasUsuario(db::Query& preferencias, db::UpdateSQL& atualizacao) {
    preferencias.SQL().SetText(framework::SqlLines(
        {"SELECT /*9038*/ ID_USUARIO_PREFERENCIAS, UTILIZA_IMPRESSAO_EDOC, IMPRESSORA,",
         "       ID_ENTIDADE", "  FROM VELTA.USUARIO_PREFERENCIAS",
         " WHERE ID_ENTIDADE = :ID_ENTIDADE"}));
    // The :OLD_ parameter carries the key as it was read, so the update finds its row by
    // ID_USUARIO_PREFERENCIAS alone.
    atualizacao.ModifySQL().Add(
        "UPDATE VELTA.USUARIO_PREFERENCIAS SET UTILIZA_IMPRESSAO_EDOC = :UTILIZA_IMPRESSAO_EDOC, "
        "IMPRESSORA = :IMPRESSORA WHERE ID_USUARIO_PREFERENCIAS = :OLD_ID_USUARIO_PREFERENCIAS");
    atualizacao.InsertSQL().Add(
        "INSERT INTO VELTA.USUARIO_PREFERENCIAS (ID_USUARIO_PREFERENCIAS, "
        "UTILIZA_IMPRESSAO_EDOC, IMPRESSORA, ID_ENTIDADE) VALUES (:ID_USUARIO_PREFERENCIAS, "
        ":UTILIZA_IMPRESSAO_EDOC, :IMPRESSORA, :ID_ENTIDADE)");
    // The query is given the address of the update object, so the caller must keep both alive
    // together.
    preferencias.SetUpdateObject(&atualizacao);
    preferencias.SetCachedUpdates(true);
    preferencias.AfterInsert = [](db::Dataset& d) { PreferenciaAposInserir(d); };
    preferencias.AfterPost = [&preferencias](db::Dataset&) { PreferenciaAposGravar(preferencias); };
}

double AbrePreferenciasUsuario(db::Query& preferencias) {
    const auto linha = framework::FirstRow(
        "SELECT ID_ENTIDADE FROM VELTA_RH.FUNCIONARIO WHERE UPPER(USERNAME) = TRIM(USER)");
    const double entidade = linha && !linha->Field("ID_ENTIDADE").IsNullOrEmpty()
                                ? linha->Field("ID_ENTIDADE").AsFloat()
                                : 0;
    // Closed first so that reopening runs the select with the new entity.
    preferencias.Close();
    preferencias.ParamByName("ID_ENTIDADE").SetAsFloat(entidade);
    preferencias.Open();
    // A user without a row starts one here; it reaches the database only
    // when posted.
    if (preferencias.IsEmpty()) {
        // Insert fires AfterInsert, so the row already has its sequence id when the entity is set;
        // a row that is never posted still uses up a number.
        preferencias.Insert();
        preferencias.FieldByName("ID_ENTIDADE").SetAsFloat(entidade);
    } else {
        preferencias.Edit();
    }
    return entidade;
}

void PreferenciaAposInserir(db::Dataset& preferencias) {
    preferencias.FieldByName("ID_USUARIO_PREFERENCIAS")
        .SetAsFloat(ProximoValorSequencia("VELTA.SQ_USUARIO_PREFERENCIAS"));
}

void PreferenciaAposGravar(db::Query& preferencias) {
    // If ApplyUpdates throws, CommitUpdates is not reached and the change is not marked as done.
    preferencias.ApplyUpdates();
    preferencias.CommitUpdates();
}
