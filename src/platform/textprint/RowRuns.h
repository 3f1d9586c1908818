#pragma once

#include "platform/textprint/Page.h"

namespace velta::textprint {

// A stretch of one row whose cells share their styles.
struct Run {
    int column = 1;  // 1-based column of the first cell
    int length = 0;
    const Cell* cells = nullptr;
    Styles styles;
};

// A cell that leaves no mark on paper.
inline bool IsBlank(const Cell& c) {
    return c.character == U' ' && c.extra == 0 && !c.styles.Has(Style::sublinhado);
}

// Appends the characters that start in the cell.
template <class Out>
void AppendCharacters(const Cell& c, Out& out) {
    out.push_back(c.character);
    for (int k = 0; k < c.extra; ++k) {
        out.push_back(c.more[static_cast<std::size_t>(k)]);
    }
}

// Calls `visit(const Run&)` for each run of the row, left to right, up to the
// last cell that leaves a mark.
template <class Visit>
void ForEachRun(const Cell* line, int columns, Visit&& visit) {
    int end = columns;
    while (end > 0 && IsBlank(line[end - 1])) {
        --end;
    }
    int start = 0;
    while (start < end) {
        int stop = start + 1;
        while (stop < end && line[stop].styles == line[start].styles) {
            ++stop;
        }
        visit(Run{start + 1, stop - start, line + start, line[start].styles});
        start = stop;
    }
}

// Calls `visit(int first, int end, int before)` for each stretch of a run
// that leaves marks, left to right: cells `first` to `end` - 1 of the run, a
// gap of fewer than `gap` blanks kept inside the stretch, `before` the
// characters of the run before cell `first` (a cell may start several).
template <class Visit>
void ForEachStretch(const Run& run, int gap, Visit&& visit) {
    int i = 0;
    int before = 0;
    while (i < run.length) {
        if (IsBlank(run.cells[i])) {
            ++before;
            ++i;
            continue;
        }
        int end = i + 1;  // one past the stretch's last mark
        for (int k = end, blanks = 0; k < run.length && blanks < gap; ++k) {
            blanks = IsBlank(run.cells[k]) ? blanks + 1 : 0;
            if (blanks == 0) {
                end = k + 1;
            }
        }
        visit(i, end, before);
        for (int k = i; k < end; ++k) {
            before += 1 + run.cells[k].extra;
        }
        i = end;
    }
}

}  // namespace velta::textprint
