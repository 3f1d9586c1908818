#pragma once

// How the divergence grids of the inbound header and its dialog draw a row:
// a mandatory divergence ("O", it blocks the close) in red, any other in
// black, the current row white on navy.

#include <string>

#include "platform/db/dataset/DataSource.h"

namespace velta::ui {
struct CellStyle;
}

namespace velta::inbound {

// The record the person is on in a data source. A grid moves the record to
// paint each row with the dataset's controls disabled, unheard here, so the
// record followed is the one the person chose.
class LinhaAtual : public db::DataLink {
public:
    explicit LinhaAtual(db::DataSource& fonte);
    // The dataset's record now is the person's current one.
    bool Atual() const;

    void ActiveChanged() override { Le(); }
    void DataSetChanged() override { Le(); }
    void DataSetScrolled(int) override { Le(); }

private:
    void Le();
    int recNo_ = -1;
};

void EstiloDivergencia(const std::string& tipo, bool atual, ui::CellStyle& estilo);

}  // namespace velta::inbound
