#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/Variant.h"

namespace velta::report {

// The declared kind of a field, as the exports tell numbers, dates and texts apart.
enum class FieldType {
    String,
    Integer,  // 32-bit
    SmallInt,
    LargeInt,
    Float,
    BCD,
    Currency,
    Date,
    Time,
    DateTime,
    Boolean,
    Memo,
    Blob,
};

struct FieldInfo {
    std::string name;
    std::string displayLabel;  // the column title; the name when empty
    FieldType type = FieldType::String;
};

// A data pipeline: what a report reads of one dataset. The report walks it
// (First, Next, Eof) and reads the current row's fields by name. Names
// compare ignoring case.
class Pipeline {
public:
    explicit Pipeline(std::string name) : name_(std::move(name)) {}
    virtual ~Pipeline() = default;
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    // The name the report layout refers to ("RBpp_NotaFiscal").
    const std::string& Name() const { return name_; }
    std::string UserName;  // the name shown to the designer

    // Called before the report walks the pipeline (a pipeline over a closed
    // dataset opens it here).
    virtual void Open() {}
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool Eof() const = 0;

    virtual std::vector<FieldInfo> Fields() const = 0;
    virtual bool HasField(const std::string& field) const;
    // The value of a field of the current row; throws EPrintError naming the
    // pipeline and the field when there is no such field.
    virtual rtl::Variant Value(const std::string& field) const = 0;
    // The text the dataset shows for the field (its own display format);
    // by default the value as text.
    virtual std::string DisplayText(const std::string& field) const;

private:
    std::string name_;
};

// A pipeline over rows held in memory.
class MemoryPipeline : public Pipeline {
public:
    MemoryPipeline(std::string name, std::vector<FieldInfo> fields);

    void AddRow(std::vector<rtl::Variant> values);
    std::size_t RowCount() const { return rows_.size(); }

    void First() override { row_ = 0; }
    void Next() override;
    bool Eof() const override { return row_ >= rows_.size(); }
    std::vector<FieldInfo> Fields() const override { return fields_; }
    rtl::Variant Value(const std::string& field) const override;

private:
    std::size_t Index(const std::string& field) const;

    std::vector<FieldInfo> fields_;
    std::vector<std::vector<rtl::Variant>> rows_;
    std::size_t row_ = 0;
};

}  // namespace velta::report
