#include "receivables/settlement/screens/TrabalhoDialogo.h"

#include "platform/db/Database.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"

namespace velta::settlement {

velta::rtl::Currency SomaCampo(velta::db::Dataset& d, const char* campo) {
    velta::rtl::Currency soma;
    if (!d.Active())
        return soma;
    d.DisableControls();
    for (d.First(); !d.Eof(); d.Next()) {
        const velta::db::Field& f = d.FieldByName(campo);
        if (!f.IsNull())
            soma += velta::rtl::Currency::FromDouble(f.AsFloat());
    }
    d.First();
    d.EnableControls();
    return soma;
}

void GravaNoTrabalho(velta::db::Query& q) {
    try {
        velta::db::Database::Savepoint ponto(q.GetDatabase());
        q.Post();
        q.ApplyUpdates();
        ponto.Keep();
    } catch (...) {
        if (q.State() == velta::db::DatasetState::Browse)
            q.Edit();
        throw;
    }
    q.CommitUpdates();
}

void ExcluiNoTrabalho(velta::db::Query& q) {
    try {
        velta::db::Database::Savepoint ponto(q.GetDatabase());
        q.Delete();
        q.ApplyUpdates();
        ponto.Keep();
    } catch (...) {
        q.CancelUpdates();
        throw;
    }
    q.CommitUpdates();
}

}  // namespace velta::settlement
