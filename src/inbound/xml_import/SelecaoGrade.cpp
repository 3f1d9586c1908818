/*
 * Writes the tick column through the query and counts the ticks through the grid view.
 */
#include "inbound/xml_import/SelecaoGrade.h"

#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/KitGrid.h"

namespace velta::inbound {

void MarcaLinhas(db::Query& q, const char* campo, int valor) {
    if (!q.Active())
        return;
    // Controls stay disabled while the cursor walks the rows. Both exits enable them again, as an
    // exception would otherwise leave the grid frozen.
    q.DisableControls();
    const int atual = q.RecNo();
    try {
        for (q.First(); !q.Eof(); q.Next()) {
            q.Edit();
            q.FieldByName(campo).SetAsInteger(
                valor < 0 ? (q.FieldByName(campo).AsInteger() == 1 ? 0 : 1) : valor);
            q.Post();
        }
        // A record number of 0 or less means there was no current row to return to.
        if (atual > 0)
            q.SetRecNo(atual);
    } catch (...) {
        q.EnableControls();
        throw;
    }
    q.EnableControls();
}

int ContaMarcadas(ui::GridTableView& v, ui::GridColumn& marca) {
    int n = 0;
    for (int r = 0; r < v.RecordCount(); ++r)
        n += rtl::VarToStr(v.Value(r, marca)) == "1";
    return n;
}

}  // namespace velta::inbound
