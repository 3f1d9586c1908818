#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace velta::db {

// Memory for many rows read at once, handed out in large blocks and given
// back all together (Clear), so that reading a result allocates per block,
// not per row.
class RowArena {
public:
    RowArena() = default;
    ~RowArena();
    RowArena(const RowArena&) = delete;
    RowArena& operator=(const RowArena&) = delete;

    // `bytes` aligned for any value; valid until Clear.
    void* Allocate(std::size_t bytes);
    void Clear();

private:
    struct Block {
        std::unique_ptr<std::byte[]> memory;
        std::size_t size;
    };
    std::vector<Block> blocks_;
    std::size_t used_ = 0;
    std::size_t capacity_ = 0;
};

// Small blocks of memory of one size that a freed container gives back,
// kept (up to a limit) for the next one, so that the record lists of
// results read again reuse memory instead of faulting in fresh pages.
void* TakeSmallBlock(std::size_t bytes);
void GiveSmallBlock(void* block, std::size_t bytes) noexcept;

// An allocator over those blocks, for node-based containers (std::deque).
template <class T>
struct RecycledAllocator {
    using value_type = T;
    RecycledAllocator() = default;
    template <class U>
    RecycledAllocator(const RecycledAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(TakeSmallBlock(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { GiveSmallBlock(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const RecycledAllocator<U>&) const noexcept {
        return true;
    }
};

// The values of one row, kept compactly: 16 bytes per column (a tag and a
// number or a slice of the row's text area) and all text and binary values of
// the row in one byte area. Dates are stored as TDateTime numbers, Booleans as
// integers; the field decides how a stored value reads.
//
// A row read from the database lives in its dataset's RowArena; the first
// write gives it storage of its own. Copies always have their own storage.
class RowValues {
public:
    enum class Kind : std::uint8_t { Null, Integer, Float, Text };

    RowValues() = default;
    explicit RowValues(std::size_t columns);
    RowValues(const RowValues& other);
    RowValues& operator=(const RowValues& other);
    RowValues(RowValues&& other) noexcept;
    RowValues& operator=(RowValues&& other) noexcept;
    ~RowValues() = default;

    // A copy of `row` whose storage is taken from `arena`.
    static RowValues InArena(const RowValues& row, RowArena& arena);
    // A row of `columns` Null cells with room for `textBytes` bytes of text,
    // its storage taken from `arena`: a row read from the database, filled
    // there by the Put calls below and kept as it is, without a copy.
    static RowValues NullsInArena(std::size_t columns, std::size_t textBytes, RowArena& arena);

    std::size_t size() const { return size_; }
    // Every cell Null and the text area empty (its room is kept).
    void Reset();

    Kind KindAt(std::size_t i) const { return cells_[i].kind; }
    bool IsNull(std::size_t i) const { return cells_[i].kind == Kind::Null; }
    std::int64_t IntegerAt(std::size_t i) const { return cells_[i].integer; }
    double FloatAt(std::size_t i) const { return cells_[i].number; }
    std::string_view TextAt(std::size_t i) const {
        const Cell& c = cells_[i];
        return std::string_view(text_ + c.slice.offset, c.slice.length);
    }

    void SetNull(std::size_t i) {
        own();
        release(i);
        cells_[i].kind = Kind::Null;
    }
    void SetInteger(std::size_t i, std::int64_t v) {
        own();
        release(i);
        cells_[i].integer = v;
        cells_[i].kind = Kind::Integer;
    }
    void SetFloat(std::size_t i, double v) {
        own();
        release(i);
        cells_[i].number = v;
        cells_[i].kind = Kind::Float;
    }
    void SetText(std::size_t i, std::string_view v);

    // The first write of cell `i` of a row made by NullsInArena (each cell
    // once; texts within the room asked for, else as SetText).
    void PutInteger(std::size_t i, std::int64_t v) {
        cells_[i].integer = v;
        cells_[i].kind = Kind::Integer;
    }
    void PutFloat(std::size_t i, double v) {
        cells_[i].number = v;
        cells_[i].kind = Kind::Float;
    }
    void PutText(std::size_t i, std::string_view v);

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

    void assignFrom(const RowValues& other);
    // Makes the storage the row's own before a write.
    void own() {
        if (!ownCells_ && size_ != 0)
            copyOut();
    }
    void copyOut();
    void release(std::size_t i) {
        if (cells_[i].kind == Kind::Text)
            garbage_ += cells_[i].slice.length;
    }
    void reserveText(std::size_t bytes);

    Cell* cells_ = nullptr;
    char* text_ = nullptr;
    std::uint32_t size_ = 0;
    std::uint32_t textUsed_ = 0;
    std::uint32_t textCapacity_ = 0;
    std::uint32_t garbage_ = 0;  // bytes of the text area no cell refers to any more
    // The row's own storage; empty while it lives in an arena.
    std::unique_ptr<Cell[]> ownCells_;
    std::unique_ptr<char[]> ownText_;
};

}  // namespace velta::db
