#include "platform/ui/GridExport.h"

#include <xlsxwriter.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <vector>

#include "platform/rtl/Encoding.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/KitGrid.h"

namespace velta::ui {

namespace {

// The cells an export writes, whatever the file format.
class SheetWriter {
public:
    virtual ~SheetWriter() = default;
    virtual void Text(int row, int col, const std::string& text, bool bold) = 0;
    virtual void Number(int row, int col, double value, const std::string& format) = 0;
    virtual void Close() = 0;
};

class XlsxWriter : public SheetWriter {
public:
    explicit XlsxWriter(const std::string& path) : path_(path) {
        book_ = workbook_new(path.c_str());
        if (book_ == nullptr)
            throw rtl::Exception("Não foi possível criar o arquivo \"" + path + "\"");
        sheet_ = workbook_add_worksheet(book_, nullptr);
        bold_ = workbook_add_format(book_);
        format_set_bold(bold_);
    }
    ~XlsxWriter() override {
        if (book_ != nullptr)
            workbook_close(book_);
    }
    void Text(int row, int col, const std::string& text, bool bold) override {
        worksheet_write_string(sheet_, row, static_cast<lxw_col_t>(col), text.c_str(),
                               bold ? bold_ : nullptr);
    }
    void Number(int row, int col, double value, const std::string& format) override {
        worksheet_write_number(sheet_, row, static_cast<lxw_col_t>(col), value, FormatOf(format));
    }
    void Close() override {
        const lxw_error error = workbook_close(book_);
        book_ = nullptr;
        if (error != LXW_NO_ERROR)
            throw rtl::Exception("Não foi possível gravar o arquivo \"" + path_ +
                                 "\": " + lxw_strerror(error));
    }

private:
    lxw_format* FormatOf(const std::string& format) {
        if (format.empty() || format == "General")
            return nullptr;
        auto it = formats_.find(format);
        if (it != formats_.end())
            return it->second;
        lxw_format* f = workbook_add_format(book_);
        format_set_num_format(f, format.c_str());
        formats_[format] = f;
        return f;
    }
    std::string path_;
    lxw_workbook* book_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* bold_ = nullptr;
    std::map<std::string, lxw_format*> formats_;
};

// An Excel 2.1 worksheet (BIFF2): BOF, code page, font, formats, dimensions,
// the cells, EOF.
class XlsWriter : public SheetWriter {
public:
    explicit XlsWriter(const std::string& path) : path_(path) { formats_.push_back("General"); }
    void Text(int row, int col, const std::string& text, bool bold) override {
        std::string bytes = rtl::Utf8ToWin1252(text);
        if (bytes.size() > 255)
            bytes.resize(255);
        std::string data = Cell(row, col, 0, bold ? 1 : 0);
        data += static_cast<char>(bytes.size());
        data += bytes;
        cells_ += Record(0x0004, data);
        Grow(row, col);
    }
    void Number(int row, int col, double value, const std::string& format) override {
        std::string data = Cell(row, col, FormatIndex(format), 0);
        char raw[8];
        std::memcpy(raw, &value, 8);
        data.append(raw, 8);
        cells_ += Record(0x0003, data);
        Grow(row, col);
    }
    void Close() override {
        std::string out = Record(0x0009, Word(0x0002) + Word(0x0010));
        out += Record(0x0042, Word(1252));
        for (int bold = 0; bold < 2; ++bold)
            out += Record(0x0031, Word(200) + Word(bold ? 0x0001 : 0) + Byte(5) + "Arial");
        for (const std::string& f : formats_)
            out += Record(0x001E, Byte(f.size()) + f);
        out += Record(0x0000, Word(0) + Word(rows_) + Word(0) + Word(cols_));
        out += cells_;
        out += Record(0x000A, {});
        std::ofstream file(path_, std::ios::binary | std::ios::trunc);
        file.write(out.data(), static_cast<std::streamsize>(out.size()));
        if (!file)
            throw rtl::Exception("Não foi possível gravar o arquivo \"" + path_ + "\"");
    }

private:
    static std::string Word(unsigned v) {
        return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
    }
    static std::string Byte(std::size_t v) { return std::string(1, static_cast<char>(v & 0xFF)); }
    static std::string Record(unsigned id, const std::string& data) {
        return Word(id) + Word(static_cast<unsigned>(data.size())) + data;
    }
    static std::string Cell(int row, int col, int format, int font) {
        return Word(static_cast<unsigned>(row)) + Word(static_cast<unsigned>(col)) + Byte(0) +
               Byte((format & 0x3F) | (font << 6)) + Byte(0);
    }
    int FormatIndex(const std::string& format) {
        if (format.empty())
            return 0;
        for (std::size_t i = 0; i < formats_.size(); ++i) {
            if (formats_[i] == format)
                return static_cast<int>(i);
        }
        if (formats_.size() >= 63)
            return 0;
        formats_.push_back(format);
        return static_cast<int>(formats_.size()) - 1;
    }
    void Grow(int row, int col) {
        rows_ = std::max(rows_, row + 1);
        cols_ = std::max(cols_, col + 1);
    }
    std::string path_;
    std::string cells_;
    std::vector<std::string> formats_;
    int rows_ = 0;
    int cols_ = 0;
};

void WriteGrid(GridTableView& view, SheetWriter& sheet) {
    const std::vector<GridColumn*> columns = view.VisibleColumns();
    for (std::size_t c = 0; c < columns.size(); ++c)
        sheet.Text(0, static_cast<int>(c), columns[c]->Caption(), true);
    int r = 1;
    const std::vector<GridRow> rows = view.AllRowsExpanded();
    db::Dataset* ds = view.DataSet();
    if (ds != nullptr && ds->Active() && !rows.empty()) {
        DatasetWalk walk(*ds);
        for (const GridRow& row : rows) {
            if (row.kind == GridRow::Kind::Group) {
                sheet.Text(r++, 0,
                           row.groupColumn->Caption() + " : " + rtl::VarToStr(row.groupValue),
                           true);
                continue;
            }
            walk.MoveTo(row.recordIndex);
            for (std::size_t c = 0; c < columns.size(); ++c) {
                GridColumn& column = *columns[c];
                db::Field* field = column.Field();
                const int col = static_cast<int>(c);
                if (field == nullptr || field->IsNull())
                    continue;
                const db::FieldType type = field->DataType();
                if (column.Editor() == ColumnEditor::CheckBox || type == db::FieldType::Boolean) {
                    sheet.Text(r, col, view.DisplayText(row.recordIndex, column), false);
                } else if (type == db::FieldType::DateTime) {
                    const double value = field->AsDateTime();
                    sheet.Number(r, col, value,
                                 value == std::floor(value) ? "dd/mm/yyyy" : "dd/mm/yyyy hh:mm");
                } else if (type == db::FieldType::Float || type == db::FieldType::Integer) {
                    const std::string mask = !column.DisplayFormat().empty()
                                                 ? column.DisplayFormat()
                                                 : field->DisplayFormat();
                    sheet.Number(r, col, field->AsFloat(), SpreadsheetNumberFormat(mask));
                } else {
                    sheet.Text(r, col, view.DisplayText(row.recordIndex, column), false);
                }
            }
            ++r;
        }
    }
    if (view.Footer()) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (columns[c]->FooterKind() != SummaryKind::skNone)
                sheet.Text(r, static_cast<int>(c), view.FooterText(*columns[c]), true);
        }
    }
    sheet.Close();
}

}  // namespace

std::string SpreadsheetNumberFormat(const std::string& displayFormat) {
    if (displayFormat.empty())
        return "General";
    const std::string section = displayFormat.substr(0, displayFormat.find(';'));
    const bool thousands = section.find(',') != std::string::npos;
    const std::size_t dot = section.find('.');
    std::string decimals;
    if (dot != std::string::npos) {
        for (std::size_t i = dot + 1;
             i < section.size() && (section[i] == '0' || section[i] == '#'); ++i)
            decimals += '0';
    }
    std::string result = thousands ? "#,##0" : "0";
    if (!decimals.empty())
        result += "." + decimals;
    return result;
}

void ExportGridToXlsx(GridTableView& view, const std::string& path) {
    XlsxWriter sheet(path);
    WriteGrid(view, sheet);
}

void ExportGridToXls(GridTableView& view, const std::string& path) {
    XlsWriter sheet(path);
    WriteGrid(view, sheet);
}

}  // namespace velta::ui
