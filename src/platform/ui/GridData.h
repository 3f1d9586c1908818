#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/db/dataset/DataSource.h"
#include "platform/ui/Types.h"

namespace velta::ui {

// How a cell is painted: the renderer uses it, headless tests read it.
struct CellStyle {
    Color TextColor = clWindowText;
    Color Background = clWindow;
    FontStyles Style = 0;
    // A picture drawn on the cell (encoded image bytes, such as those of an
    // Image control, which must outlive the grid's painting), at pixels from
    // the cell's top left.
    const std::string* Picture = nullptr;
    int PictureLeft = 0;
    int PictureTop = 0;
    bool operator==(const CellStyle&) const = default;
};

// The text of a field in a grid cell: the field's display text, or, with a
// display format of the column, the number through FormatFloat and the date
// through FormatDateTime.
std::string FormatCellText(const db::Field& field, const std::string& displayFormat);

// Visits the records of a dataset by position without copying them: the
// cursor moves to each record (AfterScroll runs, as when a grid loads), and
// returns to where it was afterwards. While a walk lasts the dataset's
// controls are disabled.
class DatasetWalk {
public:
    explicit DatasetWalk(db::Dataset& dataset);
    ~DatasetWalk();
    DatasetWalk(const DatasetWalk&) = delete;
    DatasetWalk& operator=(const DatasetWalk&) = delete;
    // Makes record `index` (0-based) current.
    void MoveTo(int index);
    db::Dataset& DataSet() { return dataset_; }

private:
    db::Dataset& dataset_;
    int home_;
};

// The link of a grid to its data source: any change of rows, order, state or
// values tells the grid to rebuild what it derived from the data.
class GridDataLink : public db::DataLink {
public:
    explicit GridDataLink(std::function<void()> changed) : changed_(std::move(changed)) {}
    void ActiveChanged() override { Tell(); }
    void DataSetChanged() override { Tell(); }
    void DataSetScrolled(int) override {
        if (OnScrolled && !quiet_)
            OnScrolled();
    }
    void RecordChanged(db::Field*) override { Tell(); }
    void LayoutChanged() override { Tell(); }
    // Events heard while quiet are dropped (the grid's own walks).
    void SetQuiet(bool quiet) { quiet_ = quiet; }
    bool Quiet() const { return quiet_; }
    std::function<void()> OnScrolled;

private:
    void Tell() {
        if (!quiet_ && changed_)
            changed_();
    }
    std::function<void()> changed_;
    bool quiet_ = false;
};

}  // namespace velta::ui
