/*
 * Runs the dialog's save as one unit inside a transaction that stays in its caller's hands.
 */
#include "receivables/GravacaoNaTransacao.h"

#include "framework/forms/C_DetailGrid2.h"
#include "platform/db/Database.h"
#include "platform/db/dataset/Query.h"

namespace velta::receivables {

void GravaNaTransacao(TF_DetailGrid2& tela) {
    db::Query& tabela = *tela.MainTable;
    tela.ExecutaOnExit();
    try {
        // Declared inside the try, so its destructor has run before the handler puts the record
        // back in edit.
        db::Database::Savepoint ponto(tabela.GetDatabase());
        tabela.Post();
        tabela.ApplyUpdates();
        if (tela.OnCommit)
            tela.OnCommit(false);
        ponto.Keep();
    } catch (...) {
        tabela.Edit();
        throw;
    }
    // The cache is cleared only after Keep; a failed save still has its changes pending.
    tabela.CommitUpdates();
}

}  // namespace velta::receivables
