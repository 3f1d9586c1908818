#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/DateTime.h"

namespace velta::report {

class Pipeline;

// A spreadsheet file (XLSX) being written: sheets of cells addressed by row
// and column from 0. Close writes the file; a workbook destroyed without
// Close is written too (errors are then lost).
class Workbook {
public:
    class Sheet;

    explicit Workbook(const std::string& path);
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    Sheet& AddSheet(const std::string& name);
    // Throws EPrintError when the file cannot be written.
    void Close();

    class Sheet {
    public:
        void WriteText(int row, int column, const std::string& text);
        void WriteNumber(int row, int column, double value);
        // A date ("dd/mm/yyyy"), or a date and time ("dd/mm/yyyy hh:mm:ss").
        void WriteDateTime(int row, int column, rtl::TDateTime value, bool withTime);
        // Width in characters of the default font.
        void SetColumnWidth(int column, double width);

    private:
        friend class Workbook;
        Sheet(Workbook& book, void* sheet) : book_(book), sheet_(sheet) {}
        void Check(int rc, const char* what) const;
        Workbook& book_;
        void* sheet_;  // lxw_worksheet
    };

private:
    std::string path_;
    void* book_;  // lxw_workbook
    void* dateFormat_;
    void* dateTimeFormat_;
    std::vector<std::unique_ptr<Sheet>> sheets_;
};

// Writes the rows of a pipeline, from its first, to a spreadsheet file: the
// first row holds the fields' display labels; Float fields go as numbers,
// 32-bit Integer fields as whole numbers, Date and DateTime fields as dates,
// and every other field (small and large integers, BCD and currency
// included) as the text the dataset shows.
void ExportToSpreadsheet(Pipeline& pipeline, const std::string& path,
                         const std::string& sheetName = "Relatório");

}  // namespace velta::report
