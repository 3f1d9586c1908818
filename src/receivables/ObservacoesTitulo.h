#pragma once

// The tab "Observações" of the receivable-title detail: free observation
// rows of the title (day, invoice number, series, value) typed in a grid.
// The rows wait in the update cache until the title's save applies them in
// its own transaction; a row without a day or a value never reaches the
// database, and "Exclui" removes a row from the database at once.

#include <functional>

#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace velta::rtl {
class Variant;
}

class TObservacoesTitulo {
public:
    // The tab joins `paginas`; its controls belong to `dono`. `chave` gives
    // the title's key for a new row.
    TObservacoesTitulo(velta::ui::Component* dono, velta::ui::PageControl& paginas,
                       std::function<velta::rtl::Variant()> chave);

    velta::ui::TabSheet TabObservacao;
    velta::db::Query Q_Observacao{"Q_Observacao"};
    velta::db::UpdateSQL Upd_Observacao{"Upd_Observacao"};
    velta::db::DataSource DS_Observacao{nullptr, "DS_Observacao"};
    velta::ui::Panel Panel_BotoesObservacao;
    velta::ui::Button B_ExcluiObservacao;
    velta::ui::Button B_ModificaObservacao;
    velta::ui::Button B_AdicionaObservacao;
    velta::ui::DBGrid DBGrid_Observacao;

    // Reopens the rows of the title `chave`.
    void Reabre(const velta::rtl::Variant& chave);
    // A row being typed is posted and the cached rows written (inside the
    // caller's transaction).
    void Aplica();
    // After the caller's commit: the cache emptied.
    void Confirma();
    // "Modifica": the current row into edit.
    void Modifica();
    // "Exclui": the current row deleted from the database at once, without
    // a question; `limpaCache` empties the cache afterwards.
    void Exclui(bool limpaCache);
    // A new row, the grid focused.
    void Adiciona();

private:
    std::function<velta::rtl::Variant()> chave_;
};
