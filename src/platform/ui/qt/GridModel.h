#pragma once

// A Qt table model over the rows of a grid's dataset. It copies no dataset:
// it asks the grid for the texts of the rows Qt paints, one row at a time,
// and keeps them only until the data changes.

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QStringList>

#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

class QTableView;

namespace velta::ui::qt {

// What a grid tells the model.
struct GridCell {
    QString text;
    std::optional<bool> checked;  // a tick column's cell
    QColor foreground, background;
    bool bold = false;
    int span = 1;  // a group row spans the columns
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    int buttons = 0;  // buttons drawn at the cell's right end (a button edit)
    QPixmap picture;  // drawn before the text (a style's picture)
};

class GridSource {
public:
    virtual ~GridSource() = default;
    virtual int RowCount() = 0;
    virtual int ColumnCount() = 0;
    virtual QString Header(int column) = 0;
    virtual int ColumnWidth(int column) = 0;
    // The cells of one row (false when the row cannot be read now: the
    // dataset is being edited).
    virtual bool ReadRow(int row, std::vector<GridCell>& cells) = 0;
    // In-cell editing, as the grid control allows it: whether the cell takes
    // a value now, the values a look-up cell offers, and the value the
    // person entered (written through the grid, as its own editing does).
    virtual bool CellEditable(int row, int column) {
        (void)row;
        (void)column;
        return false;
    }
    virtual QStringList CellChoices(int row, int column) {
        (void)row;
        (void)column;
        return {};
    }
    virtual void EditCell(int row, int column, const QString& text) {
        (void)row;
        (void)column;
        (void)text;
    }
    // The person picked entry `choice` of the cell's list (CellChoices).
    virtual void ChooseCell(int row, int column, int choice) {
        const QStringList choices = CellChoices(row, column);
        if (choice >= 0 && choice < choices.size())
            EditCell(row, column, choices[choice]);
    }
    // The person clicked button `button` of the cell (GridCell::buttons).
    virtual void ClickCellButton(int row, int column, int button) {
        (void)row;
        (void)column;
        (void)button;
    }
};

// Installs the cell editors (a line for texts, numbers and dates, a list for
// combo and look-up cells; their keys are Qt's own while they are open) and
// the cells' buttons on a table whose model is a GridModel.
void UseCellEditors(QTableView* table, GridSource& source);
// The widget (or one of its parents) is an open cell editor.
bool IsCellEditor(const QObject* object);

class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(GridSource& source, QObject* parent)
        : QAbstractTableModel(parent), source_(source) {}

    // The data changed: the rows are read again (the shape too when it
    // changed, or when `reshape` says the rows are others now).
    void Refresh(bool reshape = false);
    // The rows, columns or titles differ from those shown.
    bool ShapeChanged() const;
    const GridCell* Cell(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    GridSource& source_;
    int rows_ = 0, columns_ = 0;
    std::vector<QString> headers_;
    mutable std::unordered_map<int, std::vector<GridCell>> rowsRead_;
};

}  // namespace velta::ui::qt
