#include "platform/textprint/Page.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Utf8.h"

namespace velta::textprint {

bool Page::Place(int row, int column, std::string_view text, Styles styles) {
    gridValid_ = false;
    texts_.push_back(PlacedText{row, column, std::string(text), styles});
    const int length = static_cast<int>(rtl::Utf8Length(text));
    const int last = column + length - 1;
    const bool rowOutside = row < 1 || row > setup_.rows;
    if (!rowOutside && column >= 1 && last <= setup_.columns) {
        return true;
    }
    Overflow o;
    o.page = number_;
    o.placed = texts_.back();
    if (rowOutside) {
        o.where = Overflow::Where::OutsideRows;
        o.lost = std::string(text);
    } else {
        o.where =
            column < 1 ? Overflow::Where::BeforeFirstColumn : Overflow::Where::PastRightMargin;
        std::size_t pos = 0;
        for (int col = column; pos < text.size(); ++col) {
            std::size_t start = pos;
            rtl::DecodeUtf8(text, pos);
            if (col < 1 || col > setup_.columns) {
                o.lost.append(text.substr(start, pos - start));
            }
        }
    }
    overflows_.push_back(std::move(o));
    return false;
}

void Page::FillGrid(std::vector<Cell>& cells) const {
    const int columns = setup_.columns;
    cells.assign(static_cast<std::size_t>(setup_.rows) * columns, Cell{});
    for (const PlacedText& t : texts_) {
        if (t.row < 1 || t.row > setup_.rows) {
            continue;
        }
        Cell* line = cells.data() + static_cast<std::size_t>(t.row - 1) * columns;
        std::string_view text = t.text;
        std::size_t pos = 0;
        for (int col = t.column; pos < text.size() && col <= columns; ++col) {
            char32_t c = rtl::DecodeUtf8(text, pos);
            if (col >= 1) {
                line[col - 1] = Cell{c, t.styles, true};
            }
        }
    }
}

const std::vector<Cell>& Page::Grid() const {
    if (!gridValid_) {
        FillGrid(grid_);
        gridValid_ = true;
    }
    return grid_;
}

const Cell& Page::At(int row, int column) const {
    if (row < 1 || row > setup_.rows || column < 1 || column > setup_.columns) {
        throw rtl::Exception("cell (" + std::to_string(row) + ", " + std::to_string(column) +
                             ") is outside the page of " + std::to_string(setup_.rows) + " x " +
                             std::to_string(setup_.columns));
    }
    return Grid()[static_cast<std::size_t>(row - 1) * setup_.columns + (column - 1)];
}

std::string Page::Row(int row) const {
    At(row, 1);
    const Cell* line = Grid().data() + static_cast<std::size_t>(row - 1) * setup_.columns;
    int end = setup_.columns;
    while (end > 0 && line[end - 1].character == U' ') {
        --end;
    }
    std::string out;
    for (int i = 0; i < end; ++i) {
        rtl::AppendUtf8(out, line[i].character);
    }
    return out;
}

std::vector<std::string> Page::Rows() const {
    std::vector<std::string> rows;
    rows.reserve(static_cast<std::size_t>(setup_.rows));
    for (int r = 1; r <= setup_.rows; ++r) {
        rows.push_back(Row(r));
    }
    return rows;
}

}  // namespace velta::textprint
