#include "platform/report/Pipeline.h"

#include "platform/report/support/PrintError.h"
#include "platform/rtl/StrUtils.h"

namespace velta::report {

bool Pipeline::HasField(const std::string& field) const {
    for (const FieldInfo& f : Fields()) {
        if (rtl::SameText(f.name, field)) {
            return true;
        }
    }
    return false;
}

std::string Pipeline::DisplayText(const std::string& field) const {
    return rtl::VarToStr(Value(field));
}

MemoryPipeline::MemoryPipeline(std::string name, std::vector<FieldInfo> fields)
    : Pipeline(std::move(name)), fields_(std::move(fields)) {}

void MemoryPipeline::AddRow(std::vector<rtl::Variant> values) {
    if (values.size() != fields_.size()) {
        throw EPrintError("pipeline '" + Name() + "': a row of " + std::to_string(values.size()) +
                          " values for " + std::to_string(fields_.size()) + " fields");
    }
    rows_.push_back(std::move(values));
}

void MemoryPipeline::Next() {
    if (row_ < rows_.size()) {
        ++row_;
    }
}

std::size_t MemoryPipeline::Index(const std::string& field) const {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (rtl::SameText(fields_[i].name, field)) {
            return i;
        }
    }
    throw EPrintError("pipeline '" + Name() + "' has no field '" + field + "'");
}

rtl::Variant MemoryPipeline::Value(const std::string& field) const {
    std::size_t i = Index(field);
    if (Eof()) {
        return rtl::Variant::Null();
    }
    return rows_[row_][i];
}

}  // namespace velta::report
