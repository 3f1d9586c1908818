#include "platform/report/Spreadsheet.h"

#include <xlsxwriter.h>

#include "platform/report/Pipeline.h"
#include "platform/report/support/PrintError.h"

namespace velta::report {

Workbook::Workbook(const std::string& path) : path_(path) {
    lxw_workbook* book = workbook_new(path.c_str());
    if (!book) {
        throw EPrintError("could not create the spreadsheet '" + path + "'");
    }
    book_ = book;
    lxw_format* date = workbook_add_format(book);
    format_set_num_format(date, "dd/mm/yyyy");
    dateFormat_ = date;
    lxw_format* dateTime = workbook_add_format(book);
    format_set_num_format(dateTime, "dd/mm/yyyy hh:mm:ss");
    dateTimeFormat_ = dateTime;
}

Workbook::~Workbook() {
    if (book_) {
        workbook_close(static_cast<lxw_workbook*>(book_));
    }
}

Workbook::Sheet& Workbook::AddSheet(const std::string& name) {
    lxw_worksheet* sheet = workbook_add_worksheet(static_cast<lxw_workbook*>(book_), name.c_str());
    if (!sheet) {
        throw EPrintError("spreadsheet '" + path_ + "': the sheet name '" + name +
                          "' is not allowed");
    }
    sheets_.push_back(std::unique_ptr<Sheet>(new Sheet(*this, sheet)));
    return *sheets_.back();
}

void Workbook::Close() {
    lxw_workbook* book = static_cast<lxw_workbook*>(book_);
    book_ = nullptr;
    if (!book) {
        return;
    }
    lxw_error rc = workbook_close(book);
    if (rc != LXW_NO_ERROR) {
        throw EPrintError("could not write the spreadsheet '" + path_ + "': " + lxw_strerror(rc));
    }
}

void Workbook::Sheet::Check(int rc, const char* what) const {
    if (rc != LXW_NO_ERROR) {
        throw EPrintError("spreadsheet '" + book_.path_ + "': " + what + ": " +
                          lxw_strerror(static_cast<lxw_error>(rc)));
    }
}

void Workbook::Sheet::WriteText(int row, int column, const std::string& text) {
    auto* ws = static_cast<lxw_worksheet*>(sheet_);
    Check(text.empty()
              ? worksheet_write_blank(ws, static_cast<lxw_row_t>(row),
                                      static_cast<lxw_col_t>(column), nullptr)
              : worksheet_write_string(ws, static_cast<lxw_row_t>(row),
                                       static_cast<lxw_col_t>(column), text.c_str(), nullptr),
          "text cell");
}

void Workbook::Sheet::WriteNumber(int row, int column, double value) {
    Check(worksheet_write_number(static_cast<lxw_worksheet*>(sheet_), static_cast<lxw_row_t>(row),
                                 static_cast<lxw_col_t>(column), value, nullptr),
          "number cell");
}

void Workbook::Sheet::WriteDateTime(int row, int column, rtl::TDateTime value, bool withTime) {
    // The spreadsheet counts days from 1899-12-30 too.
    auto* format = static_cast<lxw_format*>(withTime ? book_.dateTimeFormat_ : book_.dateFormat_);
    Check(worksheet_write_number(static_cast<lxw_worksheet*>(sheet_), static_cast<lxw_row_t>(row),
                                 static_cast<lxw_col_t>(column), value, format),
          "date cell");
}

void Workbook::Sheet::SetColumnWidth(int column, double width) {
    Check(worksheet_set_column(static_cast<lxw_worksheet*>(sheet_), static_cast<lxw_col_t>(column),
                               static_cast<lxw_col_t>(column), width, nullptr),
          "column width");
}

void ExportToSpreadsheet(Pipeline& pipeline, const std::string& path,
                         const std::string& sheetName) {
    Workbook book(path);
    Workbook::Sheet& sheet = book.AddSheet(sheetName);
    const std::vector<FieldInfo> fields = pipeline.Fields();
    for (std::size_t c = 0; c < fields.size(); ++c) {
        const FieldInfo& f = fields[c];
        sheet.WriteText(0, static_cast<int>(c), f.displayLabel.empty() ? f.name : f.displayLabel);
    }
    pipeline.Open();
    int row = 1;
    for (pipeline.First(); !pipeline.Eof(); pipeline.Next(), ++row) {
        for (std::size_t c = 0; c < fields.size(); ++c) {
            const FieldInfo& f = fields[c];
            const int col = static_cast<int>(c);
            const rtl::Variant value = pipeline.Value(f.name);
            if (value.IsNullOrEmpty()) {
                continue;
            }
            switch (f.type) {
                case FieldType::Float:
                case FieldType::Integer:
                    sheet.WriteNumber(row, col, value.AsFloat());
                    break;
                case FieldType::Date:
                    sheet.WriteDateTime(row, col, value.AsDateTime(), false);
                    break;
                case FieldType::DateTime:
                    sheet.WriteDateTime(row, col, value.AsDateTime(), true);
                    break;
                default:
                    sheet.WriteText(row, col, pipeline.DisplayText(f.name));
                    break;
            }
        }
    }
    book.Close();
}

}  // namespace velta::report
