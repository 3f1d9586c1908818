#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QTableView>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/KitGrid.h"
#include "platform/ui/qt/Convert.h"
#include "platform/ui/qt/GridModel.h"
#include "platform/ui/qt/Session.h"
#include "platform/ui/qt/Views.h"

namespace velta::ui::qt {

namespace {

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
}

// Reading rows moves the dataset's cursor; a record being edited must not
// be posted by a repaint, so rows are read in browse state only.
bool Readable(db::Dataset* dataset) {
    return dataset != nullptr && dataset->Active() && dataset->State() == db::DatasetState::Browse;
}

// Hears every change of the grid's dataset (rows, values, the cursor, the
// state), also those made by code, and has the windows brought up to date.
// The view's own reading moves the cursor too: it is muted meanwhile, or
// each repaint would ask for the next.
class DatasetWatch : public db::DataLink {
public:
    explicit DatasetWatch(Session& session) : session_(session) {}
    void Follow(db::DataSource* source) {
        if (source != GetDataSource()) {
            SetDataSource(source);
            changed_ = true;
        }
    }
    // Something changed since the last call.
    bool TakeChanged() { return std::exchange(changed_, false); }
    class Mute {
    public:
        explicit Mute(DatasetWatch& watch) : watch_(watch), was_(watch.muted_) {
            watch.muted_ = true;
        }
        ~Mute() { watch_.muted_ = was_; }
        Mute(const Mute&) = delete;
        Mute& operator=(const Mute&) = delete;

    private:
        DatasetWatch& watch_;
        bool was_;
    };

    void ActiveChanged() override { Heard(); }
    void DataSetChanged() override { Heard(); }
    void DataSetScrolled(int) override { Heard(); }
    void RecordChanged(db::Field*) override { Heard(); }
    void StateChanged() override { Heard(); }
    void LayoutChanged() override { Heard(); }

private:
    void Heard() {
        if (muted_)
            return;
        changed_ = true;
        session_.ScheduleSync();
    }
    Session& session_;
    bool changed_ = true;
    bool muted_ = false;
};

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

// The table's current cell follows the grid's current row and column.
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

// ---- the data grid ----------------------------------------------------------

class DBGridView : public View, public GridSource {
public:
    using View::View;

    int RowCount() override {
        db::Dataset* ds = grid().DataSet();
        return ds != nullptr && ds->Active() ? ds->RecordCount() : 0;
    }
    int ColumnCount() override { return grid().ColumnCount(); }
    QString Header(int column) override { return ToQ(grid().Columns(column).Caption()); }
    int ColumnWidth(int column) override {
        DBGridColumn& shown = grid().Columns(column);
        if (grid().PersistentColumns() || shown.Field() == nullptr)
            return shown.Width;
        // A column of its own per field: as wide as its title and about as
        // many characters as the field holds (within reason).
        const QFontMetrics metrics(table_->font());
        const int characters = std::clamp(shown.Field()->Size(), 6, 40);
        return std::max({shown.Width, metrics.horizontalAdvance(Header(column)) + 16,
                         metrics.averageCharWidth() * characters + 8});
    }
    bool ReadRow(int row, std::vector<GridCell>& cells) override {
        db::Dataset* ds = grid().DataSet();
        if (!Readable(ds))
            return false;
        const DatasetWatch::Mute mute(watch_);
        DatasetWalk walk(*ds);
        walk.MoveTo(row);
        for (int c = 0; c < grid().ColumnCount(); ++c) {
            GridCell cell;
            cell.text = ToQ(grid().CellText(c));
            ApplyStyle(grid().CellStyleOf(c), cell);
            cells.push_back(std::move(cell));
        }
        return true;
    }
    bool CellEditable(int, int column) override { return grid().CellEditable(column); }
    QStringList CellChoices(int, int column) override {
        QStringList choices;
        for (const std::string& choice : grid().CellChoices(column))
            choices.push_back(ToQ(choice));
        return choices;
    }
    void EditCell(int row, int column, const QString& text) override {
        const std::string value = FromQ(text);
        session_.Act(
            [this, row, column, value] {
                MoveTo(row);
                grid().SetSelectedIndex(column);
                grid().EditCell(value);
            },
            &control_);
    }

protected:
    QWidget* Create(QWidget* parent) override {
        model_ = new GridModel(*this, nullptr);
        table_ = MakeTable(parent, model_);
        UseCellEditors(table_, *this);
        QObject::connect(table_, &QTableView::clicked, table_, [this](const QModelIndex& index) {
            const ShiftState shift = CurrentShift();
            session_.Act(
                [this, index, shift] {
                    MoveTo(index.row());
                    grid().ClickCell(index.column(), shift);
                },
                &control_);
        });
        QObject::connect(table_, &QTableView::doubleClicked, table_,
                         [this](const QModelIndex& index) {
                             session_.Act(
                                 [this, index] {
                                     MoveTo(index.row());
                                     grid().DblClick();
                                 },
                                 &control_);
                         });
        QObject::connect(table_->horizontalHeader(), &QHeaderView::sectionClicked, table_,
                         [this](int column) {
                             session_.Act([this, column] { grid().ClickTitle(column); }, &control_);
                         });
        return table_;
    }
    void SyncOwn() override {
        watch_.Follow(grid().DataSource());
        const DatasetWatch::Mute mute(watch_);
        if (Readable(grid().DataSet()) && (watch_.TakeChanged() || model_->ShapeChanged()))
            model_->Refresh();
        SetColumnWidths(table_, *this);
        table_->horizontalHeader()->setVisible((grid().Options() & dgTitles) != 0);
        table_->verticalHeader()->setVisible((grid().Options() & dgIndicator) != 0);
        table_->setSelectionMode((grid().Options() & dgMultiSelect)
                                     ? QAbstractItemView::MultiSelection
                                     : QAbstractItemView::SingleSelection);
        db::Dataset* ds = grid().DataSet();
        ShowCurrent(table_, ds != nullptr && ds->Active() ? ds->RecNo() - 1 : -1,
                    grid().SelectedIndex());
    }

private:
    DBGrid& grid() const { return static_cast<DBGrid&>(control_); }
    void MoveTo(int row) {
        db::Dataset* ds = grid().DataSet();
        if (ds != nullptr && ds->Active() && ds->RecNo() != row + 1)
            ds->SetRecNo(row + 1);
    }

    DatasetWatch watch_{session_};
    GridModel* model_ = nullptr;
    QTableView* table_ = nullptr;
};

// ---- the kit's grid ------------------------------------------------------------

// The first level's view: its rows (groups and records), its visible
// columns, a tick column as check boxes, the styles of its cells and the
// footer summaries as a last row.
class KitGridView : public View, public GridSource {
public:
    using View::View;

    QWidget* FocusWidget() override { return table_; }

    int RowCount() override {
        GridTableView* view = gridView();
        if (view == nullptr || view->DataSet() == nullptr || !view->DataSet()->Active())
            return 0;
        return view->RowCount() + (view->Footer() ? 1 : 0);
    }
    int ColumnCount() override { return static_cast<int>(columns().size()); }
    QString Header(int column) override { return ToQ(columns().at(column)->Caption()); }
    int ColumnWidth(int column) override { return columns().at(column)->Width(); }
    bool ReadRow(int row, std::vector<GridCell>& cells) override {
        GridTableView* view = gridView();
        if (view == nullptr || !Readable(view->DataSet()))
            return false;
        const DatasetWatch::Mute mute(watch_);
        const std::vector<GridColumn*> shown = columns();
        if (row >= view->RowCount()) {
            for (GridColumn* column : shown) {
                GridCell cell;
                if (column->FooterKind() != SummaryKind::skNone)
                    cell.text = ToQ(view->FooterText(*column));
                cell.bold = true;
                cell.background = QColor(0xE8, 0xE8, 0xE8);
                cells.push_back(std::move(cell));
            }
            return true;
        }
        const GridRow gridRow = view->Rows(row);
        if (gridRow.kind == GridRow::Kind::Group) {
            GridCell cell;
            cell.text = ToQ(view->GroupRowText(row));
            cell.bold = true;
            cell.span = static_cast<int>(shown.size());
            cells.push_back(std::move(cell));
            cells.resize(shown.size());
            return true;
        }
        for (GridColumn* column : shown) {
            GridCell cell;
            if (column->Editor() == ColumnEditor::CheckBox) {
                cell.checked = rtl::VarToStr(view->Value(gridRow.recordIndex, *column)) ==
                               rtl::VarToStr(column->ValueChecked());
            } else {
                cell.text = ToQ(view->DisplayText(gridRow.recordIndex, *column));
            }
            ApplyStyle(view->CellStyleOf(row, *column), cell);
            cells.push_back(std::move(cell));
        }
        return true;
    }

    bool CellEditable(int row, int column) override {
        GridTableView* view = gridView();
        const auto shown = columns();
        if (view == nullptr || row >= view->RowCount() ||
            column >= static_cast<int>(shown.size()) ||
            view->Rows(row).kind == GridRow::Kind::Group)
            return false;
        return view->CellEditable(*shown[column]);
    }
    void EditCell(int row, int column, const QString& text) override {
        const std::string value = FromQ(text);
        OnCell(model_->index(row, column), [value](GridTableView& view, int r, GridColumn& c) {
            view.EditCell(r, c, rtl::Variant(value));
        });
    }

protected:
    QWidget* Create(QWidget* parent) override {
        model_ = new GridModel(*this, nullptr);
        table_ = MakeTable(parent, model_);
        UseCellEditors(table_, *this);
        table_->verticalHeader()->hide();
        session_.RegisterInnerWidget(table_->viewport(), &grid().Site());
        QObject::connect(table_, &QTableView::clicked, table_, [this](const QModelIndex& index) {
            const ShiftState shift = CurrentShift();
            OnCell(index, [shift](GridTableView& view, int row, GridColumn& column) {
                view.ClickCell(row, column, shift);
            });
        });
        QObject::connect(table_, &QTableView::doubleClicked, table_,
                         [this](const QModelIndex& index) {
                             OnCell(index, [](GridTableView& view, int row, GridColumn& column) {
                                 view.DblClickCell(row, column);
                             });
                         });
        QObject::connect(
            table_->horizontalHeader(), &QHeaderView::sectionClicked, table_, [this](int column) {
                session_.Act(
                    [this, column] {
                        const auto shown = columns();
                        if (gridView() != nullptr && column < static_cast<int>(shown.size()))
                            gridView()->ClickHeader(*shown[column]);
                    },
                    &grid().Site());
            });
        return table_;
    }
    void SyncOwn() override {
        GridTableView* view = gridView();
        watch_.Follow(view != nullptr ? view->DataSource() : nullptr);
        if (view != nullptr && view->DataSet() != nullptr && !Readable(view->DataSet()) &&
            view->DataSet()->Active())
            return;
        const DatasetWatch::Mute mute(watch_);
        if (!watch_.TakeChanged() && !model_->ShapeChanged())
            return ShowFocus(view);
        model_->Refresh();
        SetColumnWidths(table_, *this);
        table_->clearSpans();
        for (int row = 0; row < model_->rowCount(); ++row) {
            const GridCell* cell = model_->Cell(row, 0);
            if (cell != nullptr && cell->span > 1)
                table_->setSpan(row, 0, 1, cell->span);
        }
        ShowFocus(view);
    }

private:
    void ShowFocus(GridTableView* view) {
        if (view == nullptr)
            return;
        table_->setSelectionMode(view->MultiSelect() ? QAbstractItemView::MultiSelection
                                                     : QAbstractItemView::SingleSelection);
        const auto shown = columns();
        const auto focused = std::find(shown.begin(), shown.end(), view->FocusedColumn());
        ShowCurrent(table_, view->FocusedRowIndex(),
                    focused == shown.end() ? 0 : static_cast<int>(focused - shown.begin()));
    }

    KitGrid& grid() const { return static_cast<KitGrid&>(control_); }
    // A person's act on a data cell of the table, run on the view.
    void OnCell(const QModelIndex& index,
                std::function<void(GridTableView&, int, GridColumn&)> act) {
        session_.Act(
            [this, index, act] {
                GridTableView* view = gridView();
                const auto shown = columns();
                if (view != nullptr && index.row() < view->RowCount() &&
                    index.column() < static_cast<int>(shown.size()))
                    act(*view, index.row(), *shown[index.column()]);
            },
            &grid().Site());
    }
    GridTableView* gridView() const {
        GridLevel* level = grid().ActiveLevel();
        return level != nullptr ? level->GridView() : nullptr;
    }
    std::vector<GridColumn*> columns() const {
        GridTableView* view = gridView();
        return view != nullptr ? view->VisibleColumns() : std::vector<GridColumn*>{};
    }

    DatasetWatch watch_{session_};
    GridModel* model_ = nullptr;
    QTableView* table_ = nullptr;
};

// The kit grid's focus site: its widget is the grid's table.
class GridSiteView : public View {
public:
    GridSiteView(Session& session, Control& control) : View(session, control) {
        placedByParent = true;
    }
    QWidget* FocusWidget() override {
        View* grid = session_.ViewOf(&static_cast<GridSite&>(control_).Grid());
        return grid != nullptr ? grid->FocusWidget() : nullptr;
    }

protected:
    QWidget* Create(QWidget* parent) override {
        auto* widget = new QWidget(parent);
        widget->hide();
        return widget;
    }
};

// ---- the data navigator ---------------------------------------------------------

class NavigatorView : public View {
public:
    using View::View;

protected:
    QWidget* Create(QWidget* parent) override {
        auto* bar = new QWidget(parent);
        static const char* const symbols[] = {"|◀", "◀", "▶", "▶|", "+", "−", "✎", "✔", "✖", "↻"};
        for (int i = 0; i < 10; ++i) {
            auto* button = new QToolButton(bar);
            button->setText(QString::fromUtf8(symbols[i]));
            button->setFocusPolicy(Qt::NoFocus);
            const auto which = static_cast<NavigateButton>(i);
            QObject::connect(button, &QToolButton::clicked, button, [this, which] {
                session_.Act([this, which] { navigator().BtnClick(which); }, &control_);
            });
            buttons_.push_back(button);
        }
        return bar;
    }
    void SyncOwn() override {
        std::vector<QToolButton*> shown;
        for (int i = 0; i < 10; ++i) {
            const bool visible =
                (navigator().VisibleButtons() & NavigateBit(static_cast<NavigateButton>(i))) != 0;
            buttons_[i]->setVisible(visible);
            if (visible)
                shown.push_back(buttons_[i]);
        }
        const int count = std::max<int>(1, static_cast<int>(shown.size()));
        const int width = std::max(1, control_.Width() / count);
        for (int i = 0; i < static_cast<int>(shown.size()); ++i)
            shown[i]->setGeometry(i * width, 0, width, control_.Height());
    }

private:
    DBNavigator& navigator() const { return static_cast<DBNavigator&>(control_); }
    std::vector<QToolButton*> buttons_;
};

}  // namespace

std::unique_ptr<View> MakeGridView(Session& session, Control& control) {
    if (dynamic_cast<DBGrid*>(&control) != nullptr)
        return std::make_unique<DBGridView>(session, control);
    if (dynamic_cast<KitGrid*>(&control) != nullptr)
        return std::make_unique<KitGridView>(session, control);
    if (dynamic_cast<GridSite*>(&control) != nullptr)
        return std::make_unique<GridSiteView>(session, control);
    if (dynamic_cast<DBNavigator*>(&control) != nullptr)
        return std::make_unique<NavigatorView>(session, control);
    return nullptr;
}

}  // namespace velta::ui::qt
