#include "platform/db/dataset/RowValues.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/rtl/Exceptions.h"

namespace velta::db {

// ---- RowArena ------------------------------------------------------------

namespace {

constexpr std::size_t kBlock = 1 << 20;
// Blocks that cleared arenas gave back, kept (up to kKeptBlocks) for the
// next results: the memory of a result read again is already the
// process's, so reading it does not fault in fresh pages each time. Room
// for a list of 20 000 rows of 140 columns (about 50 blocks) read again.
constexpr std::size_t kKeptBlocks = 64;

struct BlockPool {
    std::mutex mutex;
    std::vector<std::unique_ptr<std::byte[]>> blocks;
};

// Never destroyed: datasets that live until the end of the process give
// their blocks back after every other static object has gone.
BlockPool& Pool() {
    static BlockPool* const pool = new BlockPool;
    return *pool;
}

std::unique_ptr<std::byte[]> TakeBlock() {
    BlockPool& pool = Pool();
    const std::lock_guard<std::mutex> lock(pool.mutex);
    if (pool.blocks.empty())
        return std::unique_ptr<std::byte[]>(new std::byte[kBlock]);  // rows fill it
    std::unique_ptr<std::byte[]> block = std::move(pool.blocks.back());
    pool.blocks.pop_back();
    return block;
}

// Every request up to the deque's node size (512 bytes) gets a block of that
// size; given back, it is kept for reuse: room for the record lists of a few
// results of 100 000 rows.
constexpr std::size_t kSmallBlock = 512;
constexpr std::size_t kKeptSmallBlocks = 1 << 15;

struct SmallPool {
    std::mutex mutex;
    std::vector<void*> blocks;
};

SmallPool& Small() {
    static SmallPool* const pool = new SmallPool;  // never destroyed, as Pool()
    return *pool;
}

}  // namespace

void* TakeSmallBlock(std::size_t bytes) {
    if (bytes <= kSmallBlock) {
        bytes = kSmallBlock;
        SmallPool& pool = Small();
        const std::lock_guard<std::mutex> lock(pool.mutex);
        if (!pool.blocks.empty()) {
            void* block = pool.blocks.back();
            pool.blocks.pop_back();
            return block;
        }
    }
    return ::operator new(bytes);
}

void GiveSmallBlock(void* block, std::size_t bytes) noexcept {
    if (bytes <= kSmallBlock) {
        SmallPool& pool = Small();
        const std::lock_guard<std::mutex> lock(pool.mutex);
        if (pool.blocks.size() < kKeptSmallBlocks) {
            try {
                pool.blocks.push_back(block);
                return;
            } catch (...) {
            }
        }
    }
    ::operator delete(block);
}

RowArena::~RowArena() {
    Clear();
}

void* RowArena::Allocate(std::size_t bytes) {
    constexpr std::size_t kAlign = alignof(std::max_align_t);
    bytes = (bytes + kAlign - 1) / kAlign * kAlign;
    if (blocks_.empty() || used_ + bytes > capacity_) {
        if (bytes <= kBlock) {
            capacity_ = kBlock;
            blocks_.push_back({TakeBlock(), kBlock});
        } else {
            capacity_ = bytes;
            blocks_.push_back({std::unique_ptr<std::byte[]>(new std::byte[bytes]), bytes});
        }
        used_ = 0;
    }
    void* p = blocks_.back().memory.get() + used_;
    used_ += bytes;
    return p;
}

void RowArena::Clear() {
    if (!blocks_.empty()) {
        BlockPool& pool = Pool();
        const std::lock_guard<std::mutex> lock(pool.mutex);
        for (Block& b : blocks_)
            if (b.size == kBlock && pool.blocks.size() < kKeptBlocks)
                pool.blocks.push_back(std::move(b.memory));
    }
    blocks_.clear();
    used_ = capacity_ = 0;
}

// ---- RowValues -----------------------------------------------------------

RowValues::RowValues(std::size_t columns)
    : size_(static_cast<std::uint32_t>(columns)), ownCells_(new Cell[columns]) {
    cells_ = ownCells_.get();
}

RowValues::RowValues(const RowValues& other) {
    assignFrom(other);
}

RowValues& RowValues::operator=(const RowValues& other) {
    if (this != &other)
        assignFrom(other);
    return *this;
}

RowValues::RowValues(RowValues&& other) noexcept {
    *this = std::move(other);
}

RowValues& RowValues::operator=(RowValues&& other) noexcept {
    if (this == &other)
        return *this;
    cells_ = other.cells_;
    text_ = other.text_;
    size_ = other.size_;
    textUsed_ = other.textUsed_;
    textCapacity_ = other.textCapacity_;
    garbage_ = other.garbage_;
    ownCells_ = std::move(other.ownCells_);
    ownText_ = std::move(other.ownText_);
    other.cells_ = nullptr;
    other.text_ = nullptr;
    other.size_ = other.textUsed_ = other.textCapacity_ = other.garbage_ = 0;
    return *this;
}

void RowValues::assignFrom(const RowValues& other) {
    ownCells_.reset(other.size_ ? new Cell[other.size_] : nullptr);
    std::copy(other.cells_, other.cells_ + other.size_, ownCells_.get());
    ownText_.reset(other.textUsed_ ? new char[other.textUsed_] : nullptr);
    if (other.textUsed_)
        std::memcpy(ownText_.get(), other.text_, other.textUsed_);
    cells_ = ownCells_.get();
    text_ = ownText_.get();
    size_ = other.size_;
    textUsed_ = textCapacity_ = other.textUsed_;
    garbage_ = other.garbage_;
}

RowValues RowValues::InArena(const RowValues& row, RowArena& arena) {
    RowValues r;
    r.size_ = row.size_;
    r.cells_ = static_cast<Cell*>(arena.Allocate(sizeof(Cell) * row.size_ + row.textUsed_));
    std::uninitialized_copy(row.cells_, row.cells_ + row.size_, r.cells_);
    r.text_ = reinterpret_cast<char*>(r.cells_ + row.size_);
    if (row.textUsed_)
        std::memcpy(r.text_, row.text_, row.textUsed_);
    r.textUsed_ = r.textCapacity_ = row.textUsed_;
    r.garbage_ = row.garbage_;
    return r;
}

RowValues RowValues::NullsInArena(std::size_t columns, std::size_t textBytes, RowArena& arena) {
    if (textBytes > UINT32_MAX / 2)
        throw rtl::EDatabaseError("Row too large");
    RowValues r;
    r.size_ = static_cast<std::uint32_t>(columns);
    r.cells_ = static_cast<Cell*>(arena.Allocate(sizeof(Cell) * columns + textBytes));
    std::uninitialized_fill(r.cells_, r.cells_ + columns, Cell());
    r.text_ = reinterpret_cast<char*>(r.cells_ + columns);
    r.textCapacity_ = static_cast<std::uint32_t>(textBytes);
    return r;
}

void RowValues::PutText(std::size_t i, std::string_view v) {
    if (ownCells_ || v.size() > textCapacity_ - textUsed_) {
        SetText(i, v);
        return;
    }
    Cell& c = cells_[i];
    c.slice.offset = textUsed_;
    c.slice.length = static_cast<std::uint32_t>(v.size());
    c.kind = Kind::Text;
    if (!v.empty())
        std::memcpy(text_ + textUsed_, v.data(), v.size());
    textUsed_ += static_cast<std::uint32_t>(v.size());
}

void RowValues::copyOut() {
    RowValues copy(*this);
    *this = std::move(copy);
}

void RowValues::Reset() {
    own();
    std::fill(cells_, cells_ + size_, Cell());
    textUsed_ = 0;
    garbage_ = 0;
}

void RowValues::reserveText(std::size_t bytes) {
    if (bytes <= textCapacity_)
        return;
    if (bytes > UINT32_MAX / 2)
        throw rtl::EDatabaseError("Row too large");
    // Grow, leaving out what no cell refers to any more.
    const std::size_t live = textUsed_ - garbage_;
    const std::size_t capacity = std::max<std::size_t>({bytes - garbage_, live * 2, 64});
    std::unique_ptr<char[]> grown(new char[capacity]);
    std::uint32_t used = 0;
    for (std::size_t i = 0; i < size_; ++i) {
        Cell& c = cells_[i];
        if (c.kind != Kind::Text)
            continue;
        std::memcpy(grown.get() + used, text_ + c.slice.offset, c.slice.length);
        c.slice.offset = used;
        used += c.slice.length;
    }
    ownText_ = std::move(grown);
    text_ = ownText_.get();
    textUsed_ = used;
    textCapacity_ = static_cast<std::uint32_t>(capacity);
    garbage_ = 0;
}

void RowValues::SetText(std::size_t i, std::string_view v) {
    if (v.size() > UINT32_MAX / 2)
        throw rtl::EDatabaseError("Value too large for a field");
    if (text_ && v.data() >= text_ && v.data() < text_ + textUsed_) {
        const std::string copy(v);  // the value lives in this row's own area
        SetText(i, copy);
        return;
    }
    own();
    Cell& c = cells_[i];
    // A new value that fits where the old one was takes its place.
    if (c.kind == Kind::Text && v.size() <= c.slice.length) {
        if (!v.empty())
            std::memmove(text_ + c.slice.offset, v.data(), v.size());
        garbage_ += static_cast<std::uint32_t>(c.slice.length - v.size());
        c.slice.length = static_cast<std::uint32_t>(v.size());
        return;
    }
    release(i);
    c.kind = Kind::Null;
    reserveText(std::size_t{textUsed_} + v.size());
    c.slice.offset = textUsed_;
    c.slice.length = static_cast<std::uint32_t>(v.size());
    c.kind = Kind::Text;
    if (!v.empty())
        std::memcpy(text_ + textUsed_, v.data(), v.size());
    textUsed_ += static_cast<std::uint32_t>(v.size());
}

void RowValues::CopyCell(std::size_t to, const RowValues& other, std::size_t from) {
    switch (other.KindAt(from)) {
        case Kind::Null:
            SetNull(to);
            break;
        case Kind::Integer:
            SetInteger(to, other.IntegerAt(from));
            break;
        case Kind::Float:
            SetFloat(to, other.FloatAt(from));
            break;
        case Kind::Text:
            SetText(to, other.TextAt(from));
            break;
    }
}

bool RowValues::SameCell(std::size_t i, const RowValues& other, std::size_t j) const {
    if (KindAt(i) != other.KindAt(j))
        return false;
    switch (KindAt(i)) {
        case Kind::Null:
            return true;
        case Kind::Integer:
            return IntegerAt(i) == other.IntegerAt(j);
        case Kind::Float:
            return FloatAt(i) == other.FloatAt(j);
        case Kind::Text:
            return TextAt(i) == other.TextAt(j);
    }
    return false;
}

}  // namespace velta::db
