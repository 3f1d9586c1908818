#include "framework/C_ControlesCriterio.h"

#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/ui/Component.h"

using namespace velta::ui;

namespace {

velta::db::Dataset* DadosDe(velta::db::DataSource* fonte) {
    return fonte != nullptr ? fonte->DataSet() : nullptr;
}

}  // namespace

TDBCtrlGrid::TDBCtrlGrid(Component* AOwner, std::string name)
    : WinControl(AOwner, std::move(name)) {}

void TDBCtrlGrid::ClickRow(int row) {
    velta::db::Dataset* dados = DadosDe(dataSource_);
    if (dados == nullptr || !dados->Active())
        return;
    dados->SetRecNo(row + 1);
}
