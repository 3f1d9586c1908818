#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/textprint/Style.h"

namespace velta::textprint {

// The size of a page in character cells and its physical grid.
struct PageSetup {
    int rows = 66;
    int columns = 80;
    LinesPerInch linesPerInch = LinesPerInch::Seis;
    Pitch pitch = Pitch::S10cpp;
    // A text in a narrower pitch than the page's takes only the columns its
    // printed width covers (on paper, four characters of 17 cpi at column 26
    // end before column 29); otherwise every character takes a column.
    bool countsPitch = false;
    bool operator==(const PageSetup&) const = default;
};

// One character cell. A cell no text was placed on reads as an unstyled blank.
// On a page that counts pitches a narrower text may start more than one
// character in a cell: the first is `character`, the next `extra` are in `more`.
struct Cell {
    char32_t character = U' ';
    Styles styles;
    bool written = false;
    std::uint8_t extra = 0;
    std::array<char32_t, 3> more{};
};

// The cells of a page that its texts reach, for the renderers of a job: each
// row holds its cells up to the last column a text of the row may reach;
// past them the row is blank.
struct FilledPage {
    std::vector<Cell> cells;  // the rows' cells, one row after the other
    // For each row the number of its first columns that hold every cell a
    // text was placed on (0 for a row no text reached).
    std::vector<int> ends;
    std::vector<std::size_t> starts;  // where each row's cells begin, and the end

    // The cells of a row (1-based): at least its end's worth.
    const Cell* Row(int row) const {
        return cells.data() + starts[static_cast<std::size_t>(row - 1)];
    }
};

// A text as the layout placed it: row and column of its first character
// (counted from 1; a right-aligned text may start left of column 1).
struct PlacedText {
    int row = 0;
    int column = 0;
    std::string text;
    Styles styles;
    // Struck over what its row held on purpose (TextPrinter::Sobrepor).
    bool overprint = false;
    // Its leading blanks are the padding of a right-aligned field: they take
    // no cells (TextPrinter::ImpCampo).
    bool padded = false;
};

// A text that does not fit on its page. It stays in the page model whole;
// `lost` holds the characters that fall outside the page's cells and are
// therefore not printed.
struct Overflow {
    enum class Where { PastRightMargin, BeforeFirstColumn, OutsideRows };
    int page = 0;  // 1-based page number in the job
    PlacedText placed;
    Where where = Where::PastRightMargin;
    std::string lost;
};

// A fault of a job's page: a text placed outside the page (an Overflow), or
// over characters another text already holds on its row, which it then
// covers (an overprint nobody declared). `lost` holds the characters that do
// not reach the paper; for an overprint `under` is the text covered.
struct PageFault {
    enum class Kind { PastRightMargin, BeforeFirstColumn, OutsideRows, Overprint };
    int page = 0;
    PlacedText placed;
    Kind kind = Kind::PastRightMargin;
    std::string lost;
    PlacedText under;
    // "page 1 row 40 column 143: '2026' past the right margin of 136 columns (lost '6')".
    std::string Describe(const PageSetup& setup) const;
};

// One page of a job: the texts in the order they were placed, and the cell
// grid they make (a later text overwrites the cells of an earlier one).
// Positions count characters, not bytes: "Ção" takes three cells.
class Page {
public:
    Page(int number, PageSetup setup) : number_(number), setup_(setup) {}

    int Number() const { return number_; }
    const PageSetup& Setup() const { return setup_; }

    // Places a text; returns false when part of it is outside the page (the
    // overflow record is then the last of Overflows()). A text that covers
    // characters of another text of its row is an overprint fault unless
    // `overprint` says the layout strikes it over on purpose.
    // With `padded` the text's leading blanks take no cells.
    bool Place(int row, int column, std::string_view text, Styles styles, bool overprint = false,
               bool padded = false);
    // The number of columns the text takes on this page.
    int Columns(std::string_view text, Styles styles) const;

    // Rows `first` to `last` printed at `lpp` instead of the page's spacing.
    void SetLinesPerInch(int first, int last, LinesPerInch lpp);
    LinesPerInch RowLinesPerInch(int row) const;
    // True when some row has a spacing of its own.
    bool HasRowSpacing() const { return !spacing_.empty(); }

    const std::vector<PlacedText>& Texts() const { return texts_; }
    const std::vector<Overflow>& Overflows() const { return overflows_; }
    // Every fault of the page (outside the page, overprinted), in the order placed.
    const std::vector<PageFault>& Faults() const { return faults_; }

    // The cell at row and column (1-based); throws ERangeError outside the page.
    const Cell& At(int row, int column) const;
    // The row as text (UTF-8), trailing blanks removed.
    std::string Row(int row) const;
    // Every row of the page.
    std::vector<std::string> Rows() const;
    // Every row of the page, each ended by a newline (as Rows, joined).
    std::string Text() const;

    // The cells of the whole page, row after row (rows x columns).
    const std::vector<Cell>& Grid() const;
    // Writes the grid into `cells` (resized to rows x columns) without keeping it.
    void FillGrid(std::vector<Cell>& cells) const;
    // The cells the page's texts reach, row by row.
    FilledPage Filled() const;
    // Filled of each of `pages`.
    static std::vector<FilledPage> Fill(const std::vector<Page>& pages);

private:
    // Columns per character of a text in `styles`: 1, or less for a narrower
    // pitch on a page that counts pitches.
    double Step(Styles styles) const;
    // Marks the cells the text takes on its row, recording an overprint fault
    // when it covers another text's characters.
    // `length` is the text's number of characters.
    void Cover(int row, int column, std::string_view text, int length, double step,
               std::uint32_t self, bool overprint);
    // The character text `index` (0-based) left in each of the columns
    // `first` to `last` it takes, into `out`.
    void HeldCharacters(std::uint32_t index, int first, int last, std::vector<char32_t>& out) const;

    int number_;
    PageSetup setup_;
    std::vector<LinesPerInch> spacing_;  // per row, empty when all rows take the page's
    std::vector<PlacedText> texts_;
    std::vector<Overflow> overflows_;
    std::vector<PageFault> faults_;
    // The cells the texts hold: for each row, the stretches of columns each
    // text still holds (a later text takes cells from an earlier one), in
    // one list ordered by row and column. What a text left in a cell is read
    // back from the text itself when another text comes over it.
    struct Span {
        int row = 0;
        int first = 0;
        int last = 0;
        std::uint32_t text = 0;  // index in texts_
    };
    std::vector<Span> spans_;
    std::vector<char32_t> mine_, under_;  // scratch of Cover
    mutable std::vector<Cell> grid_;
    mutable bool gridValid_ = false;
};

}  // namespace velta::textprint
