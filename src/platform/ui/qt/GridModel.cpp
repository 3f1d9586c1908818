#include "platform/ui/qt/GridModel.h"

#include <QComboBox>
#include <QStyledItemDelegate>
#include <QTableView>

namespace velta::ui::qt {

void GridModel::Refresh() {
    const int rows = source_.RowCount(), columns = source_.ColumnCount();
    std::vector<QString> headers;
    for (int c = 0; c < columns; ++c)
        headers.push_back(source_.Header(c));
    if (rows != rows_ || columns != columns_ || headers != headers_) {
        beginResetModel();
        rows_ = rows;
        columns_ = columns;
        headers_ = std::move(headers);
        rowsRead_.clear();
        endResetModel();
        return;
    }
    rowsRead_.clear();
    if (rows_ > 0 && columns_ > 0)
        emit dataChanged(index(0, 0), index(rows_ - 1, columns_ - 1));
}

bool GridModel::ShapeChanged() const {
    if (source_.RowCount() != rows_ || source_.ColumnCount() != columns_)
        return true;
    for (int c = 0; c < columns_; ++c) {
        if (source_.Header(c) != headers_[c])
            return true;
    }
    return false;
}

const GridCell* GridModel::Cell(int row, int column) const {
    auto it = rowsRead_.find(row);
    if (it == rowsRead_.end()) {
        std::vector<GridCell> cells;
        if (!source_.ReadRow(row, cells))
            return nullptr;
        it = rowsRead_.emplace(row, std::move(cells)).first;
    }
    const auto& cells = it->second;
    return column >= 0 && column < static_cast<int>(cells.size()) ? &cells[column] : nullptr;
}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    const GridCell* cell = Cell(index.row(), index.column());
    if (cell == nullptr)
        return {};
    switch (role) {
        case Qt::DisplayRole:
            return cell->checked ? QVariant() : QVariant(cell->text);
        case Qt::CheckStateRole:
            return cell->checked ? QVariant(*cell->checked ? Qt::Checked : Qt::Unchecked)
                                 : QVariant();
        case Qt::ForegroundRole:
            return cell->foreground.isValid() ? QVariant(cell->foreground) : QVariant();
        case Qt::BackgroundRole:
            return cell->background.isValid() ? QVariant(cell->background) : QVariant();
        case Qt::FontRole:
            if (cell->bold) {
                QFont font;
                font.setBold(true);
                return font;
            }
            return {};
        default:
            return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < static_cast<int>(headers_.size()))
        return headers_[section];
    return {};
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A tick cell toggles on a click (the grid control does it); others
    // open their editor where the grid allows editing.
    const GridCell* cell = Cell(index.row(), index.column());
    if (cell != nullptr && !cell->checked && source_.CellEditable(index.row(), index.column()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    source_.EditCell(index.row(), index.column(), value.toString());
    return true;
}

namespace {

constexpr const char* kCellEditor = "veltaCellEditor";

}  // namespace

class CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(GridSource& source, QObject* parent)
        : QStyledItemDelegate(parent), source_(source) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = nullptr;
        const QStringList choices = source_.CellChoices(index.row(), index.column());
        if (!choices.isEmpty()) {
            auto* combo = new QComboBox(parent);
            combo->addItems(choices);
            editor = combo;
        } else {
            editor = QStyledItemDelegate::createEditor(parent, option, index);
        }
        if (editor != nullptr)
            editor->setProperty(kCellEditor, true);
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            combo->setCurrentIndex(combo->findText(index.data(Qt::DisplayRole).toString()));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

private:
    GridSource& source_;
};

void UseCellEditors(QTableView* table, GridSource& source) {
    table->setItemDelegate(new CellDelegate(source, table));
    table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                           QAbstractItemView::EditKeyPressed);
}

bool IsCellEditor(const QObject* object) {
    for (const QObject* o = object; o != nullptr; o = o->parent()) {
        if (o->property(kCellEditor).toBool())
            return true;
        if (qobject_cast<const QAbstractItemView*>(o) != nullptr)
            return false;
    }
    return false;
}

}  // namespace velta::ui::qt
