#include "platform/ui/GridData.h"

namespace velta::ui {

DatasetWalk::DatasetWalk(db::Dataset& dataset) : dataset_(dataset), home_(dataset.RecNo()) {
    dataset_.DisableControls();
}

DatasetWalk::~DatasetWalk() {
    try {
        if (dataset_.Active() && home_ > 0)
            dataset_.SetRecNo(home_);
    } catch (...) {
        // The walk only read; a failing return leaves the cursor where it is.
    }
    dataset_.EnableControls();
}

void DatasetWalk::MoveTo(int index) {
    dataset_.SetRecNo(index + 1);
}

}  // namespace velta::ui
