#include "platform/report/dataset/DBPipeline.h"

#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/report/support/PrintError.h"

namespace velta::report {
namespace {

FieldType TypeOf(db::FieldType type) {
    switch (type) {
        case db::FieldType::Integer:
            return FieldType::Integer;
        case db::FieldType::Float:
            return FieldType::Float;
        case db::FieldType::DateTime:
            return FieldType::DateTime;
        case db::FieldType::Boolean:
            return FieldType::Boolean;
        case db::FieldType::Memo:
            return FieldType::Memo;
        case db::FieldType::Blob:
            return FieldType::Blob;
        case db::FieldType::String:
        case db::FieldType::Unknown:
            return FieldType::String;
    }
    return FieldType::String;
}

}  // namespace

DBPipeline::DBPipeline(std::string name, db::DataSource& source)
    : Pipeline(std::move(name)), source_(&source) {}

DBPipeline::DBPipeline(std::string name, db::Dataset& dataset)
    : Pipeline(std::move(name)), dataset_(&dataset) {}

db::Dataset& DBPipeline::Data() const {
    db::Dataset* d = source_ ? source_->DataSet() : dataset_;
    if (!d) {
        throw EPrintError("pipeline '" + Name() + "': its data source has no dataset");
    }
    return *d;
}

void DBPipeline::Open() {
    if (!Data().Active()) {
        Data().Open();
    }
}

void DBPipeline::First() {
    Data().First();
}
void DBPipeline::Next() {
    Data().Next();
}
bool DBPipeline::Eof() const {
    return !Data().Active() || Data().Eof();
}

std::vector<FieldInfo> DBPipeline::Fields() const {
    std::vector<FieldInfo> fields;
    for (const db::Field* f : Data().FieldList()) {
        fields.push_back(FieldInfo{f->FieldName(), f->DisplayLabel(), TypeOf(f->DataType())});
    }
    return fields;
}

bool DBPipeline::HasField(const std::string& field) const {
    return Data().FindField(field) != nullptr;
}

static const db::Field& FieldOf(const db::Dataset& data, const std::string& pipeline,
                                const std::string& field) {
    const db::Field* f = data.FindField(field);
    if (!f) {
        throw EPrintError("pipeline '" + pipeline + "' has no field '" + field + "'");
    }
    return *f;
}

rtl::Variant DBPipeline::Value(const std::string& field) const {
    return FieldOf(Data(), Name(), field).Value();
}

std::string DBPipeline::DisplayText(const std::string& field) const {
    return FieldOf(Data(), Name(), field).DisplayText();
}

}  // namespace velta::report
