#pragma once

#include <string>

namespace velta::ui {

class GridTableView;

// Writes every row of a kit view to a spreadsheet file, all groups expanded,
// in display order: a bold header row with the visible columns' captions,
// each group row as its text ("Caption : value"), each data row with its
// values (numbers as numbers in the column's format, dates as dates, other
// values as their display text), and the footer summaries last when the
// view shows a footer. Raises rtl::Exception when the file cannot be written.
void ExportGridToXlsx(GridTableView& view, const std::string& path);
// The same in the older binary format (.xls, an Excel 2.1 worksheet, texts in
// Windows-1252, at most 255 characters a cell).
void ExportGridToXls(GridTableView& view, const std::string& path);

// The spreadsheet number format for a display mask of FormatFloat
// (",0.00" -> "#,##0.00"; "" -> "General").
std::string SpreadsheetNumberFormat(const std::string& displayFormat);

}  // namespace velta::ui
