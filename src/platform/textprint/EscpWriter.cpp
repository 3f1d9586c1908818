#include "platform/textprint/EscpWriter.h"

#include <cmath>

#include "platform/textprint/RowRuns.h"

namespace velta::textprint {
namespace {

constexpr char ESC = '\x1b';

class Writer {
public:
    Writer(std::string& out, Accents accents) : out_(out), accents_(accents) {}

    void Job(const std::vector<Page>& pages, const std::vector<FilledPage>* filled) {
        out_ += {ESC, '@'};
        state_ = PrintFont{};  // the printer's state after the reset: 10 cpi, no attributes
        const PageSetup* previous = nullptr;
        FilledPage own;
        std::vector<char32_t> chars;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const Page& page = pages[p];
            const PageSetup& setup = page.Setup();
            if (!previous || !(*previous == setup)) {
                PageStart(setup);
            }
            previous = &setup;
            const FilledPage& cells = filled ? (*filled)[p] : (own = page.Filled());
            // Past its end a row is blank.
            const std::vector<int>& ends = cells.ends;
            int lastRow = 0;
            for (int r = setup.rows; r >= 1 && lastRow == 0; --r) {
                const Cell* line = cells.Row(r);
                for (int c = 0; c < ends[static_cast<std::size_t>(r - 1)]; ++c) {
                    if (!IsBlank(line[c])) {
                        lastRow = r;
                        break;
                    }
                }
            }
            for (int r = 1; r <= lastRow; ++r) {
                Row(cells.Row(r), ends[static_cast<std::size_t>(r - 1)], setup, chars);
                // The feed after a row moves the paper by that row's spacing.
                Spacing(page.RowLinesPerInch(r));
                out_ += "\r\n";
            }
            out_ += '\f';
        }
    }

private:
    void PageStart(const PageSetup& setup) {
        out_ += {ESC, setup.linesPerInch == LinesPerInch::Oito ? '0' : '2'};
        spacing_ = setup.linesPerInch;
        out_ += {ESC, 'C', static_cast<char>(std::min(setup.rows, 127))};
        defaultFont_ = ResolveFont(Styles{}, setup.pitch);
        Select(defaultFont_);
    }

    void Spacing(LinesPerInch lpp) {
        if (lpp != spacing_) {
            out_ += {ESC, lpp == LinesPerInch::Oito ? '0' : '2'};
            spacing_ = lpp;
        }
    }

    // The row's cells past `end` are blank.
    void Row(const Cell* line, int end, const PageSetup& setup, std::vector<char32_t>& chars) {
        const double columnsPerInch = ColumnsPerInch(setup.pitch);
        int syncColumn = 1;  // column under the print head while positions are in step
        bool inSync = true;
        ForEachRun(line, end, [&](const Run& run) {
            int column = run.column;
            const Cell* cells = run.cells;
            int length = run.length;
            const PrintFont font = ResolveFont(run.styles, setup.pitch);
            if (!inSync || !(font == defaultFont_)) {
                // Blanks need no positioning of their own.
                while (length > 0 && IsBlank(*cells)) {
                    ++cells;
                    ++column;
                    --length;
                }
                if (length == 0) {
                    return;
                }
            }
            if (!inSync || column != syncColumn) {
                Position(column, columnsPerInch);
            }
            Select(font);
            chars.clear();
            for (int i = 0; i < length; ++i) {
                AppendCharacters(cells[i], chars);
            }
            AppendPrinterBytes(chars.data(), chars.size(), accents_, out_);
            inSync = font.CharactersPerInch() == columnsPerInch;
            syncColumn = column + length;
        });
        Select(defaultFont_);
    }

    void Position(int column, double columnsPerInch) {
        int units = static_cast<int>(std::lround((column - 1) * 60.0 / columnsPerInch));
        out_ += {ESC, '$', static_cast<char>(units & 0xFF), static_cast<char>(units >> 8)};
    }

    void Select(const PrintFont& f) {
        if (f.family != state_.family) {
            switch (f.family) {
                case PrintFont::Family::Pica10:
                    out_ += {ESC, 'P'};
                    break;
                case PrintFont::Family::Elite12:
                    out_ += {ESC, 'M'};
                    break;
                case PrintFont::Family::Micro15:
                    out_ += {ESC, 'g'};
                    break;
            }
        }
        if (f.condensed != state_.condensed) {
            out_ += f.condensed ? '\x0f' : '\x12';
        }
        if (f.wide != state_.wide) {
            out_ += {ESC, 'W', f.wide ? '1' : '0'};
        }
        if (f.bold != state_.bold) {
            out_ += {ESC, f.bold ? 'E' : 'F'};
        }
        if (f.italic != state_.italic) {
            out_ += {ESC, f.italic ? '4' : '5'};
        }
        if (f.underline != state_.underline) {
            out_ += {ESC, '-', f.underline ? '1' : '0'};
        }
        state_ = f;
    }

    std::string& out_;
    Accents accents_;
    PrintFont state_;
    PrintFont defaultFont_;
    LinesPerInch spacing_ = LinesPerInch::Seis;
};

}  // namespace

std::string WriteEscp(const std::vector<Page>& pages, Accents accents,
                      const std::vector<FilledPage>* filled) {
    std::string out;
    // At most a byte a cell and some codes a row for most jobs: the codes of
    // a long job are not copied again each time they outgrow their buffer.
    std::size_t bytes = 0;
    for (const Page& page : pages) {
        bytes += static_cast<std::size_t>(page.Setup().rows) * (page.Setup().columns + 16);
    }
    out.reserve(bytes);
    Writer(out, accents).Job(pages, filled);
    return out;
}

}  // namespace velta::textprint
