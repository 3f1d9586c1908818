#include "platform/textprint/Page.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Utf8.h"

namespace velta::textprint {
namespace {

// The column offset of character `i` of a text whose characters are `step`
// columns apart (the epsilon keeps an exact multiple such as 12 x 7/12 on
// offset 7 and not 6).
int Offset(int i, double step) {
    return step == 1.0 ? i : static_cast<int>(std::floor(i * step + 1e-9));
}

// The number of columns `length` characters `step` columns apart take.
int Taken(int length, double step) {
    return step == 1.0 || length == 0 ? length : Offset(length - 1, step) + 1;
}

bool IsAscii(std::string_view text) {
    for (const char b : text) {
        if (static_cast<unsigned char>(b) >= 0x80) {
            return false;
        }
    }
    return true;
}

// The number of characters of a text; most texts of a form are plain ASCII.
int Length(std::string_view text) {
    return IsAscii(text) ? static_cast<int>(text.size()) : static_cast<int>(rtl::Utf8Length(text));
}

// The character at `pos`, `pos` moved past it.
char32_t Next(std::string_view text, std::size_t& pos) {
    const auto b = static_cast<unsigned char>(text[pos]);
    if (b < 0x80) {
        ++pos;
        return b;
    }
    return rtl::DecodeUtf8(text, pos);
}

}  // namespace

double Page::Step(Styles styles) const {
    if (!setup_.countsPitch || styles.Empty()) {
        return 1.0;
    }
    const double page = ColumnsPerInch(setup_.pitch);
    const double printed = ResolveFont(styles, setup_.pitch).CharactersPerInch();
    return printed > page ? page / printed : 1.0;
}

int Page::Columns(std::string_view text, Styles styles) const {
    return Taken(Length(text), Step(styles));
}

void Page::SetLinesPerInch(int first, int last, LinesPerInch lpp) {
    if (first < 1 || last > setup_.rows || last < first) {
        throw rtl::Exception("rows " + std::to_string(first) + " to " + std::to_string(last) +
                             " are not rows of the page of " + std::to_string(setup_.rows));
    }
    if (spacing_.empty()) {
        spacing_.assign(static_cast<std::size_t>(setup_.rows), setup_.linesPerInch);
    }
    for (int r = first; r <= last; ++r) {
        spacing_[static_cast<std::size_t>(r - 1)] = lpp;
    }
}

LinesPerInch Page::RowLinesPerInch(int row) const {
    if (spacing_.empty() || row < 1 || row > setup_.rows) {
        return setup_.linesPerInch;
    }
    return spacing_[static_cast<std::size_t>(row - 1)];
}

bool Page::Place(int row, int column, std::string_view text, Styles styles, bool overprint,
                 bool padded) {
    gridValid_ = false;
    texts_.push_back(PlacedText{row, column, std::string(text), styles, overprint, padded});
    const auto self = static_cast<std::uint32_t>(texts_.size());
    const double step = Step(styles);
    const int length = Length(text);
    const int last = column + Taken(length, step) - 1;
    const bool rowOutside = row < 1 || row > setup_.rows;
    if (!rowOutside) {
        Cover(row, column, text, length, step, self, overprint);
    }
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
        for (int i = 0; pos < text.size(); ++i) {
            const int col = column + Offset(i, step);
            std::size_t start = pos;
            rtl::DecodeUtf8(text, pos);
            if (col < 1 || col > setup_.columns) {
                o.lost.append(text.substr(start, pos - start));
            }
        }
    }
    PageFault f;
    f.page = number_;
    f.placed = o.placed;
    f.kind = o.where == Overflow::Where::OutsideRows         ? PageFault::Kind::OutsideRows
             : o.where == Overflow::Where::BeforeFirstColumn ? PageFault::Kind::BeforeFirstColumn
                                                             : PageFault::Kind::PastRightMargin;
    f.lost = o.lost;
    faults_.push_back(std::move(f));
    overflows_.push_back(std::move(o));
    return false;
}

void Page::Cover(int row, int column, std::string_view text, int length, double step,
                 std::uint32_t self, bool overprint) {
    // The cells the text takes: from its first character (past the padding
    // of a right-aligned field) to its last, inside the page.
    int skip = 0;
    if (texts_[self - 1].padded) {
        while (skip < length && text[static_cast<std::size_t>(skip)] == ' ') {
            ++skip;
        }
    }
    if (skip == length) {
        return;
    }
    const int first = std::max(1, column + Offset(skip, step));
    const int last = std::min(setup_.columns, column + Offset(length - 1, step));
    if (first > last) {
        return;
    }
    const Span taken{row, first, last, self - 1};
    // Most texts come after every text placed before them: past the end.
    if (spans_.empty() || spans_.back().row < row ||
        (spans_.back().row == row && spans_.back().last < first)) {
        if (spans_.capacity() == 0) {
            spans_.reserve(64);
        }
        spans_.push_back(taken);
        return;
    }
    // The stretches of the row the text comes over.
    const auto begin = std::lower_bound(
        spans_.begin(), spans_.end(), Span{row, 0, first, 0}, [](const Span& a, const Span& b) {
            return a.row < b.row || (a.row == b.row && a.last < b.last);
        });
    auto end = begin;
    while (end != spans_.end() && end->row == row && end->first <= last) {
        ++end;
    }
    if (begin == end) {
        spans_.insert(begin, taken);
        return;
    }
    if (!overprint) {
        HeldCharacters(self - 1, first, last, mine_);
        std::uint32_t under = 0;
        std::string lost;
        for (auto s = begin; s != end; ++s) {
            const int from = std::max(s->first, first);
            const int to = std::min(s->last, last);
            HeldCharacters(s->text, from, to, under_);
            for (int col = from; col <= to; ++col) {
                const char32_t held = under_[static_cast<std::size_t>(col - from)];
                if (held != U' ' && held != mine_[static_cast<std::size_t>(col - first)]) {
                    if (under == 0) {
                        under = s->text + 1;
                    }
                    rtl::AppendUtf8(lost, held);
                }
            }
        }
        if (under != 0) {
            PageFault f;
            f.page = number_;
            f.placed = texts_[self - 1];
            f.kind = PageFault::Kind::Overprint;
            f.lost = std::move(lost);
            f.under = texts_[under - 1];
            faults_.push_back(std::move(f));
        }
    }
    // The text takes its cells: what the stretches it came over keep of
    // their row is left and right of it.
    std::array<Span, 3> pieces;
    std::size_t n = 0;
    if (begin->first < first) {
        pieces[n++] = Span{row, begin->first, first - 1, begin->text};
    }
    pieces[n++] = taken;
    const Span& right = *(end - 1);
    if (right.last > last) {
        pieces[n++] = Span{row, last + 1, right.last, right.text};
    }
    const auto at = begin - spans_.begin();
    const auto count = static_cast<std::size_t>(end - begin);
    const std::size_t kept = std::min(n, count);
    std::copy_n(pieces.begin(), kept, spans_.begin() + at);
    if (n < count) {
        spans_.erase(spans_.begin() + at + static_cast<std::ptrdiff_t>(n),
                     spans_.begin() + at + static_cast<std::ptrdiff_t>(count));
    } else {
        spans_.insert(spans_.begin() + at + static_cast<std::ptrdiff_t>(count),
                      pieces.begin() + static_cast<std::ptrdiff_t>(kept),
                      pieces.begin() + static_cast<std::ptrdiff_t>(n));
    }
}

void Page::HeldCharacters(std::uint32_t index, int first, int last,
                          std::vector<char32_t>& out) const {
    const PlacedText& t = texts_[index];
    const std::string_view text = t.text;
    const double step = Step(t.styles);
    out.assign(static_cast<std::size_t>(last - first + 1), U' ');
    std::size_t pos = 0;
    bool padding = t.padded;
    int previous = 0;
    for (int i = 0; pos < text.size(); ++i) {
        const int col = t.column + Offset(i, step);
        if (col > last) {
            break;
        }
        const char32_t c = rtl::DecodeUtf8(text, pos);
        padding = padding && c == U' ';
        // A cell keeps the first character the text put in it.
        if (padding || col < first || col == previous) {
            continue;
        }
        out[static_cast<std::size_t>(col - first)] = c;
        previous = col;
    }
}

std::string PageFault::Describe(const PageSetup& setup) const {
    std::string out = "page " + std::to_string(page) + " row " + std::to_string(placed.row) +
                      " column " + std::to_string(placed.column) + ": '" + placed.text + "' ";
    switch (kind) {
        case Kind::PastRightMargin:
            out += "past the right margin of " + std::to_string(setup.columns) + " columns";
            break;
        case Kind::BeforeFirstColumn:
            out += "left of the first column";
            break;
        case Kind::OutsideRows:
            out += "outside the " + std::to_string(setup.rows) + " rows of the page";
            break;
        case Kind::Overprint:
            out += "over '" + under.text + "' (column " + std::to_string(under.column) + ")";
            break;
    }
    return out + " (lost '" + lost + "')";
}

namespace {

// Places `t`, its characters `step` columns apart, in the cells of its row
// (`line`, `columns` of them); with `end`, raises it to the last column that
// received a character.
void PlaceInRow(const PlacedText& t, double step, Cell* line, int columns, int* end) {
    std::string_view text = t.text;
    if (step == 1.0 && IsAscii(text)) {
        // A character a cell: the text's bytes straight into their cells.
        std::size_t skip = 0;
        if (t.padded) {
            while (skip < text.size() && text[skip] == ' ') {
                ++skip;
            }
        }
        const long from = std::max<long>(1, t.column + static_cast<long>(skip));
        const long to = std::min<long>(columns, t.column + static_cast<long>(text.size()) - 1);
        for (long col = from; col <= to; ++col) {
            line[col - 1] = Cell{static_cast<unsigned char>(text[col - t.column]), t.styles, true};
        }
        if (end && from <= to) {
            *end = std::max(*end, static_cast<int>(to));
        }
        return;
    }
    std::size_t pos = 0;
    int previous = 0;
    bool padding = t.padded;
    for (int i = 0; pos < text.size(); ++i) {
        const int col = t.column + Offset(i, step);
        if (col > columns) {
            break;
        }
        const char32_t c = Next(text, pos);
        padding = padding && c == U' ';
        if (col < 1 || padding) {
            continue;
        }
        Cell& cell = line[col - 1];
        if (i > 0 && col == previous) {
            if (cell.extra < cell.more.size()) {
                cell.more[cell.extra++] = c;
            }
        } else {
            cell = Cell{c, t.styles, true};
        }
        if (end) {
            *end = std::max(*end, col);
        }
        previous = col;
    }
}

}  // namespace

void Page::FillGrid(std::vector<Cell>& cells) const {
    const int columns = setup_.columns;
    // Blank cells: a grid made for this page is blank as made; one kept from
    // a page of the same size has one row set cell by cell, the rest copied
    // from the rows already set, a block twice as large each time: a page of
    // a wide form holds some ten thousand cells, and setting each in turn
    // took longer than placing the page's texts.
    const std::size_t total = static_cast<std::size_t>(setup_.rows) * columns;
    if (cells.size() != total) {
        cells.clear();
        cells.resize(total);
    } else {
        std::fill_n(cells.begin(), std::min<std::size_t>(total, columns), Cell{});
        for (std::size_t done = std::min<std::size_t>(total, columns); done < total;) {
            const std::size_t more = std::min(done, total - done);
            std::copy_n(cells.begin(), more, cells.begin() + static_cast<std::ptrdiff_t>(done));
            done += more;
        }
    }
    for (const PlacedText& t : texts_) {
        if (t.row >= 1 && t.row <= setup_.rows) {
            PlaceInRow(t, Step(t.styles),
                       cells.data() + static_cast<std::size_t>(t.row - 1) * columns, columns,
                       nullptr);
        }
    }
}

FilledPage Page::Filled() const {
    FilledPage filled;
    const auto rows = static_cast<std::size_t>(setup_.rows);
    filled.ends.assign(rows, 0);
    filled.starts.assign(rows + 1, 0);
    // A row's cells reach as far as its texts may: a text takes at most a
    // column a byte from its first (a narrower pitch takes fewer). The rest
    // of the row is blank and takes no cells.
    std::vector<int> widths(rows, 0);
    for (const PlacedText& t : texts_) {
        if (t.row >= 1 && t.row <= setup_.rows) {
            const long last =
                std::min<long>(setup_.columns, t.column + static_cast<long>(t.text.size()) - 1);
            int& width = widths[static_cast<std::size_t>(t.row - 1)];
            width = std::max(width, static_cast<int>(std::max(0L, last)));
        }
    }
    for (std::size_t r = 0; r < rows; ++r) {
        filled.starts[r + 1] = filled.starts[r] + static_cast<std::size_t>(widths[r]);
    }
    filled.cells.resize(filled.starts[rows]);
    for (const PlacedText& t : texts_) {
        if (t.row >= 1 && t.row <= setup_.rows) {
            const auto r = static_cast<std::size_t>(t.row - 1);
            PlaceInRow(t, Step(t.styles), filled.cells.data() + filled.starts[r], widths[r],
                       &filled.ends[r]);
        }
    }
    return filled;
}

std::vector<FilledPage> Page::Fill(const std::vector<Page>& pages) {
    std::vector<FilledPage> filled;
    filled.reserve(pages.size());
    for (const Page& page : pages) {
        filled.push_back(page.Filled());
    }
    return filled;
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

namespace {

// The first `width` cells of a row as text (UTF-8), trailing blanks removed.
void AppendRow(std::string& out, const Cell* line, int width) {
    int end = width;
    while (end > 0 && line[end - 1].character == U' ' && line[end - 1].extra == 0) {
        --end;
    }
    for (int i = 0; i < end; ++i) {
        rtl::AppendUtf8(out, line[i].character);
        for (int k = 0; k < line[i].extra; ++k) {
            rtl::AppendUtf8(out, line[i].more[static_cast<std::size_t>(k)]);
        }
    }
}

}  // namespace

std::string Page::Row(int row) const {
    At(row, 1);
    std::string out;
    AppendRow(out, Grid().data() + static_cast<std::size_t>(row - 1) * setup_.columns,
              setup_.columns);
    return out;
}

std::string Page::Text() const {
    // Only the cells the texts reach are filled: past them every row is
    // blank, and the page keeps no grid of its whole size.
    const FilledPage filled = Filled();
    std::string out;
    out.reserve(filled.cells.size() + static_cast<std::size_t>(setup_.rows));
    for (int r = 1; r <= setup_.rows; ++r) {
        const auto i = static_cast<std::size_t>(r - 1);
        AppendRow(out, filled.Row(r), static_cast<int>(filled.starts[i + 1] - filled.starts[i]));
        out += '\n';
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
