#include "platform/ui/qt/GridModel.h"

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>

namespace velta::ui::qt {

void GridModel::Refresh(bool reshape) {
    const int rows = source_.RowCount(), columns = source_.ColumnCount();
    std::vector<QString> headers;
    for (int c = 0; c < columns; ++c)
        headers.push_back(source_.Header(c));
    if (reshape || rows != rows_ || columns != columns_ || headers != headers_) {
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
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(cell->alignment);
        case Qt::DecorationRole:
            return cell->picture.isNull() ? QVariant() : QVariant(cell->picture);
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

namespace {

// Where the buttons of a button-edit cell are drawn: side by side at the
// cell's right end, each about as wide as the row is high.
QRect CellButtonRect(const QRect& cell, int buttons, int button) {
    const int width = std::clamp(cell.height(), 16, 22);
    const int left = cell.right() + 1 - width * (buttons - button);
    return QRect(left, cell.top(), width, cell.height());
}

}  // namespace

class CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(GridSource& source, QTableView* table)
        : QStyledItemDelegate(table), source_(source), table_(table) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (index.data(Qt::CheckStateRole).isValid())
            return PaintTick(painter, option, index);
        const int buttons = ButtonsOf(index);
        if (buttons == 0)
            return QStyledItemDelegate::paint(painter, option, index);
        QStyleOptionViewItem text = option;
        text.rect.setRight(CellButtonRect(option.rect, buttons, 0).left() - 1);
        QStyledItemDelegate::paint(painter, text, index);
        QStyle* style = option.widget != nullptr ? option.widget->style() : QApplication::style();
        for (int b = 0; b < buttons; ++b) {
            QStyleOptionButton button;
            button.rect = CellButtonRect(option.rect, buttons, b).adjusted(0, 1, -1, -1);
            button.text = QStringLiteral("…");
            button.state = QStyle::State_Enabled | QStyle::State_Raised;
            button.palette = option.palette;
            style->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
        }
    }

    // A tick shows on every row alike: the row's highlight or colour behind
    // it, the box and its mark in the view's own colours (a row's text colour,
    // white on a highlighted row, would draw the mark white on the white box).
    void PaintTick(QPainter* painter, const QStyleOptionViewItem& option,
                   const QModelIndex& index) const {
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        if (plain.state & QStyle::State_Selected) {
            painter->fillRect(option.rect, option.palette.brush(QPalette::Highlight));
            plain.state &= ~QStyle::State_Selected;
            plain.backgroundBrush = Qt::NoBrush;
        }
        const QPalette& own = table_->palette();
        for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::Base})
            plain.palette.setBrush(role, own.brush(role));
        QStyle* style = option.widget != nullptr ? option.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, option.widget);
    }

    // A click on a cell's button is the button's, not the cell's editor's;
    // it runs once the click on the cell has run.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        const int buttons = ButtonsOf(index);
        const auto type = event->type();
        if (buttons > 0 &&
            (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
             type == QEvent::MouseButtonDblClick)) {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            for (int b = 0; b < buttons; ++b) {
                if (!CellButtonRect(option.rect, buttons, b).contains(at))
                    continue;
                if (type == QEvent::MouseButtonRelease) {
                    const int row = index.row(), column = index.column();
                    QPointer<QTableView> table = table_;
                    QMetaObject::invokeMethod(
                        table_,
                        [this, table, row, column, b] {
                            if (table != nullptr)
                                source_.ClickCellButton(row, column, b);
                        },
                        Qt::QueuedConnection);
                }
                return true;
            }
        }
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }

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
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override {
        QStyleOptionViewItem shown = option;
        if (const int buttons = ButtonsOf(index))
            shown.rect.setRight(CellButtonRect(option.rect, buttons, 0).left() - 1);
        QStyledItemDelegate::updateEditorGeometry(editor, shown, index);
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            combo->setCurrentIndex(combo->findText(index.data(Qt::DisplayRole).toString()));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    // A list writes the entry picked (a look-up its row's key, through the grid).
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            if (combo->currentIndex() >= 0)
                source_.ChooseCell(index.row(), index.column(), combo->currentIndex());
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    int ButtonsOf(const QModelIndex& index) const {
        const auto* model = dynamic_cast<const GridModel*>(index.model());
        const GridCell* cell =
            model != nullptr ? model->Cell(index.row(), index.column()) : nullptr;
        return cell != nullptr ? cell->buttons : 0;
    }

    GridSource& source_;
    QTableView* table_;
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
