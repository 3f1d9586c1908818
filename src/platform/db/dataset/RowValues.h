#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velta::db {

// The values of one row, kept compactly: 16 bytes per column (a tag and a
// number or a slice of the row's text area) and all text and binary values of
// the row in one byte area. Dates are stored as TDateTime numbers, Booleans as
// integers; the field decides how a stored value reads.
class RowValues {
public:
    enum class Kind : std::uint8_t { Null, Integer, Float, Text };

    RowValues() = default;
    explicit RowValues(std::size_t columns) : cells_(columns) {}

    std::size_t size() const { return cells_.size(); }
    void Resize(std::size_t columns) { cells_.resize(columns); }
    // Room for `bytes` of text values, so that filling a row allocates once.
    void ReserveText(std::size_t bytes) { text_.reserve(bytes); }
    std::size_t TextSize() const { return text_.size(); }

    Kind KindAt(std::size_t i) const { return cells_[i].kind; }
    bool IsNull(std::size_t i) const { return cells_[i].kind == Kind::Null; }
    std::int64_t IntegerAt(std::size_t i) const { return cells_[i].integer; }
    double FloatAt(std::size_t i) const { return cells_[i].number; }
    std::string_view TextAt(std::size_t i) const {
        const Cell& c = cells_[i];
        return std::string_view(text_.data() + c.slice.offset, c.slice.length);
    }

    void SetNull(std::size_t i);
    void SetInteger(std::size_t i, std::int64_t v);
    void SetFloat(std::size_t i, double v);
    void SetText(std::size_t i, std::string_view v);

    // Copies column `from` of another row into column `to` of this one.
    void CopyCell(std::size_t to, const RowValues& other, std::size_t from);
    // Same kind and same value (texts byte for byte).
    bool SameCell(std::size_t i, const RowValues& other, std::size_t j) const;

private:
    struct Slice {
        std::uint32_t offset;
        std::uint32_t length;
    };
    struct Cell {
        union {
            std::int64_t integer;
            double number;
            Slice slice;
        };
        Kind kind = Kind::Null;
        Cell() : integer(0) {}
    };

    void release(std::size_t i);
    void compact();

    std::vector<Cell> cells_;
    std::string text_;
    std::size_t garbage_ = 0;  // bytes of text_ no cell refers to any more
};

}  // namespace velta::db
