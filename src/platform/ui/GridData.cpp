#include "platform/ui/GridData.h"

#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"

namespace velta::ui {

std::string FormatCellText(const db::Field& field, const std::string& displayFormat) {
    const rtl::Variant value = field.Value();
    if (displayFormat.empty() || value.IsNull())
        return field.DisplayText();
    if (value.kind() == rtl::Variant::Kind::DateTime || field.DataType() == db::FieldType::DateTime)
        return rtl::FormatDateTime(displayFormat, value.AsDateTime());
    if (value.IsNumeric())
        return rtl::FormatFloat(displayFormat, value.AsFloat());
    return field.DisplayText();
}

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
    try {
        dataset_.EnableControls();
    } catch (...) {
        // A control that fails to show the data again must not end the
        // program from a destructor; the controls are enabled all the same.
    }
}

void DatasetWalk::MoveTo(int index) {
    dataset_.SetRecNo(index + 1);
}

}  // namespace velta::ui
