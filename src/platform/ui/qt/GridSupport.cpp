#include "platform/ui/qt/GridSupport.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QTableView>

#include <algorithm>

#include "platform/ui/qt/Convert.h"
#include "platform/ui/qt/Session.h"

namespace velta::ui::qt {

ShiftState CurrentShift() {
    const Qt::KeyboardModifiers modifiers = QApplication::keyboardModifiers();
    ShiftState shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= ssShift;
    if (modifiers & Qt::ControlModifier)
        shift |= ssCtrl;
    if (modifiers & Qt::AltModifier)
        shift |= ssAlt;
    return shift;
}

void ApplyStyle(const CellStyle& style, GridCell& cell) {
    cell.foreground = ToQColor(style.TextColor);
    const QColor background = ToQColor(style.Background);
    if (background.isValid() && background != QColor(Qt::white))
        cell.background = background;
    cell.bold = (style.Style & fsBold) != 0;
    if (style.Picture != nullptr && !style.Picture->empty())
        cell.picture.loadFromData(reinterpret_cast<const uchar*>(style.Picture->data()),
                                  static_cast<uint>(style.Picture->size()));
}

void ApplyAlignment(Alignment alignment, GridCell& cell) {
    switch (alignment) {
        case Alignment::taRightJustify:
            cell.alignment = Qt::AlignRight | Qt::AlignVCenter;
            break;
        case Alignment::taCenter:
            cell.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
            break;
        default:
            break;
    }
}

void DatasetWatch::Heard() {
    if (muted_)
        return;
    changed_ = true;
    session_.ScheduleSync();
}

QTableView* MakeTable(QWidget* parent, GridModel* model) {
    auto* table = new QTableView(parent);
    table->setModel(model);
    model->setParent(table);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setContextMenuPolicy(Qt::NoContextMenu);
    table->verticalHeader()->setDefaultSectionSize(18);
    table->horizontalHeader()->setHighlightSections(false);
    return table;
}

void ShowCurrent(QTableView* table, int row, int column) {
    if (row < 0 || row >= table->model()->rowCount())
        return;
    const QModelIndex current = table->model()->index(row, std::max(0, column));
    if (table->currentIndex() == current)
        return;
    const QSignalBlocker block(table->selectionModel());
    table->setCurrentIndex(current);
    table->scrollTo(current);
}

void SetColumnWidths(QTableView* table, GridSource& source) {
    for (int c = 0; c < source.ColumnCount(); ++c) {
        const int width = source.ColumnWidth(c);
        if (width > 0 && table->columnWidth(c) != width)
            table->setColumnWidth(c, width);
    }
}

int FittingWidth(const QWidget& table, const QString& title, const db::Field* field, int width) {
    const QFontMetrics metrics(table.font());
    const int characters = std::clamp(field != nullptr ? field->Size() : 0, 6, 40);
    return std::max({width, metrics.horizontalAdvance(title) + 16,
                     field != nullptr ? metrics.averageCharWidth() * characters + 8 : 0});
}

}  // namespace velta::ui::qt
