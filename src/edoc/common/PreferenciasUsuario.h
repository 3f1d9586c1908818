#pragma once

// The user's printing preference (VELTA.USUARIO_PREFERENCIAS: print through
// the document server, and on which printer) as both electronic-document
// consoles keep it: one row of the user's entity, opened when the console is
// shown and kept in edit until it closes; every post applied and committed
// at once.

namespace velta::db {
class Dataset;
class Query;
class UpdateSQL;
}  // namespace velta::db

// The row's statements and its update object (cached updates); the id of a
// new row from VELTA.SQ_USUARIO_PREFERENCIAS, each post applied at once.
void MontaPreferenciasUsuario(velta::db::Query& preferencias, velta::db::UpdateSQL& atualizacao);
// The entity of the database user (0 when none), its row opened and put in
// edit (a new row of that entity when it has none); answers the entity.
double AbrePreferenciasUsuario(velta::db::Query& preferencias);
// The dataset events the statements rely on.
void PreferenciaAposInserir(velta::db::Dataset& preferencias);
void PreferenciaAposGravar(velta::db::Query& preferencias);
