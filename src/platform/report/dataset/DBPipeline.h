#pragma once

#include <string>
#include <vector>

#include "platform/report/Pipeline.h"

namespace velta::db {
class DataSource;
class Dataset;
}  // namespace velta::db

namespace velta::report {

// The pipeline of a report over a dataset, directly or through a data source
// (the dataset the source points to when the report runs). The report walks
// the dataset itself, so its current record moves; a closed dataset is
// opened when the report starts. Values and display texts are the fields'
// own (DisplayFormat, DisplayLabel).
class DBPipeline : public Pipeline {
public:
    DBPipeline(std::string name, db::DataSource& source);
    DBPipeline(std::string name, db::Dataset& dataset);

    void Open() override;
    void First() override;
    void Next() override;
    bool Eof() const override;
    std::vector<FieldInfo> Fields() const override;
    bool HasField(const std::string& field) const override;
    rtl::Variant Value(const std::string& field) const override;
    std::string DisplayText(const std::string& field) const override;

private:
    db::Dataset& Data() const;

    db::DataSource* source_ = nullptr;
    db::Dataset* dataset_ = nullptr;
};

}  // namespace velta::report
