/*
 * Remembers the record number of the person's row and picks the colours a grid row is drawn in.
 */
#include "inbound/header/EstiloDivergencia.h"

#include "platform/db/dataset/Dataset.h"
#include "platform/ui/GridData.h"
#include "platform/ui/Types.h"

namespace velta::inbound {

LinhaAtual::LinhaAtual(db::DataSource& fonte) {
    SetDataSource(&fonte);
}

void LinhaAtual::Le() {
    const db::Dataset* d = DataSet();
    // -1 stands for no current row when the dataset is missing, closed or empty.
    recNo_ = d != nullptr && d->Active() && !d->IsEmpty() ? d->RecNo() : -1;
}

bool LinhaAtual::Atual() const {
    const db::Dataset* d = DataSet();
    return d != nullptr && d->Active() && !d->IsEmpty() && d->RecNo() == recNo_;
}

void EstiloDivergencia(const std::string& tipo, bool atual, ui::CellStyle& estilo) {
    // The current row takes precedence, so a mandatory divergence is not red while selected. Other
    // rows keep the background they came with.
    if (atual) {
        estilo.TextColor = ui::clWhite;
        estilo.Background = ui::RGB(10, 36, 106);
        return;
    }
    estilo.TextColor = tipo == "O" ? ui::clRed : ui::clBlack;
}

}  // namespace velta::inbound
