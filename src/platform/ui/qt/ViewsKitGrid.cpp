/*
 * Shows a KitGrid as a Qt table and carries the person's acts in that table back to the grid's
 * view. On a sync, KitGridView maps the view's rows to table rows, refreshes its GridModel, and
 * then sets widths, spans, detail tables and the current cell, in that order. The model asks for
 * cells through ReadRow, for the master table and the detail tables alike. Clicks and edits take
 * the other way: ViewCells turns a table cell into a view row and column, then runs the act
 * through the session. Row maps and record lists are snapshots, so they must be reloaded before
 * the models that read them refresh.
 */
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QTableView>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "platform/ui/KitGrid.h"
#include "platform/ui/qt/Convert.h"
#include "platform/ui/qt/GridModel.h"
#include "platform/ui/qt/GridSupport.h"
#include "platform/ui/qt/Session.h"
#include "platform/ui/qt/Views.h"

namespace velta::ui::qt {

namespace {

// The narrow first column of a master view, with a master row's expander.
constexpr int kExpanderWidth = 20;
// Detail records shown before the detail table scrolls.
constexpr int kDetailRowsShown = 8;

// A band over a run of sections of the header (first..last).
struct BandSpan {
    QString caption;
    // Left invalid for a run without a band, and the header then keeps the style's own background
    // there.
    QColor color;
    int first = 0, last = 0;
    // Lets SetBands tell an unchanged header from a changed one.
    bool operator==(const BandSpan&) const = default;
};

// The runs of the view's shown columns that share a band, from section
// `offset` on (an expander section before them carries no band).
std::vector<BandSpan> BandsOf(GridTableView& view, const std::vector<GridColumn*>& shown,
                              int offset) {
    std::vector<BandSpan> spans;
    const std::vector<GridBand>& bands = view.Bands();
    // An empty result makes the band row vanish, since BandHeight is then 0.
    if (bands.empty())
        return spans;
    // The expander section gets a span without a caption, so the band row is drawn over it too.
    // With offset 1 that span is 0..0.
    if (offset > 0)
        spans.push_back({QString(), QColor(), 0, offset - 1});
    // Neither a band index nor the -1 of a column without a band, so the first column starts a
    // span of its own instead of stretching the expander's.
    int current = -2;
    for (int c = 0; c < static_cast<int>(shown.size()); ++c) {
        const int index = shown[c]->BandIndex();
        // An index outside the view's bands counts as no band, which keeps the look-up in bands
        // within range.
        const bool known = index >= 0 && index < static_cast<int>(bands.size());
        const int band = known ? index : -1;
        // Neighbours alone are joined. With offset 1, band indexes 0, 0, -1, 1 give the spans
        // 1..2, 3..3 and 4..4 after the expander's 0..0, while 0, 1, 0 gives three spans and shows
        // the first caption twice.
        if (band == current && !spans.empty()) {
            spans.back().last = c + offset;
            continue;
        }
        current = band;
        BandSpan span;
        if (known) {
            span.caption = ToQ(bands[band].Caption);
            span.color = ToQColor(bands[band].HeaderColor);
        }
        span.first = span.last = c + offset;
        spans.push_back(span);
    }
    return spans;
}

// A column header with a row of band captions above the column titles.
// A click on a band does nothing (a click on a title sorts, as before).
class BandedHeader : public QHeaderView {
public:
    explicit BandedHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
        // A QHeaderView made by hand is not clickable by default, and without this sectionClicked
        // would not be emitted for sorting.
        setSectionsClickable(true);
        setHighlightSections(false);
    }
    void SetBands(std::vector<BandSpan> bands) {
        // Runs on syncs that change no band as well, so equal bands must not cost a repaint.
        if (bands == bands_)
            return;
        // The header's height depends on whether there are bands, not on how many. Going from none
        // to some, or back, needs a new layout; other changes need a repaint alone.
        const bool reshaped = bands.empty() != bands_.empty();
        bands_ = std::move(bands);
        if (reshaped) {
            updateGeometry();
            // The table view listens to this signal to place its header and viewport again.
            emit geometriesChanged();
        }
        viewport()->update();
    }
    const std::vector<BandSpan>& Bands() const { return bands_; }
    // One line of text plus 8 pixels. The 0 without bands turns the size, painting and mouse
    // overrides below into the plain header's behaviour.
    int BandHeight() const { return bands_.empty() ? 0 : fontMetrics().height() + 8; }
    QSize sizeHint() const override {
        QSize size = QHeaderView::sizeHint();
        size.rheight() += BandHeight();
        return size;
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        // Moves the top of the title down and leaves its bottom, so a section 48 high under a band
        // row of 24 draws its title in the lower 24.
        QHeaderView::paintSection(painter, rect.adjusted(0, BandHeight(), 0, 0), logicalIndex);
    }
    void paintEvent(QPaintEvent* event) override {
        // The titles are painted first and the bands then go into the strip that paintSection left
        // free.
        QHeaderView::paintEvent(event);
        if (bands_.empty())
            return;
        QPainter painter(viewport());
        for (const BandSpan& band : bands_) {
            // SyncOwn sets the bands before it refreshes the model, so a span may name a section
            // that the header does not have yet.
            if (band.last >= count())
                continue;
            // Viewport positions follow horizontal scrolling, so bands move with their columns.
            // Sections at 20 and 120 with widths 100 and 80 give a band from 20 to 200.
            const int left = sectionViewportPosition(band.first);
            const int right = sectionViewportPosition(band.last) + sectionSize(band.last);
            if (right <= left)
                continue;
            QStyleOptionHeader option;
            initStyleOption(&option);
            option.rect = QRect(left, 0, right - left, BandHeight());
            option.section = band.first;
            option.position = QStyleOptionHeader::Middle;
            option.text = band.caption;
            option.textAlignment = Qt::AlignCenter;
            style()->drawControl(QStyle::CE_HeaderSection, &option, &painter, this);
            // The fill goes between the section and its label: earlier it would be painted over,
            // later it would hide the caption. The inset of one pixel keeps the section's border
            // visible.
            if (band.color.isValid())
                painter.fillRect(option.rect.adjusted(1, 1, -1, -1), band.color);
            style()->drawControl(QStyle::CE_HeaderLabel, &option, &painter, this);
        }
    }
    void mousePressEvent(QMouseEvent* event) override {
        // The base class does not see this press, so neither a sort nor a column resize can start
        // from the band row.
        if (event->position().y() < BandHeight())
            return event->accept();
        QHeaderView::mousePressEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->position().y() < BandHeight())
            return event->accept();
        QHeaderView::mouseDoubleClickEvent(event);
    }

private:
    std::vector<BandSpan> bands_;
};

// The cells of one data record of a view, from model column `offset` on.
void ReadRecord(GridTableView& view, int row, int record, const std::vector<GridColumn*>& shown,
                std::vector<GridCell>& cells) {
    // Cells are appended, so an expander cell that the caller has already pushed stays in front of
    // them.
    for (GridColumn* column : shown) {
        GridCell cell;
        // The box is ticked when the value and the column's checked value read the same as text,
        // so their variant types need not match. Anything else shows as not ticked.
        if (column->Editor() == ColumnEditor::CheckBox) {
            cell.checked =
                rtl::VarToStr(view.Value(record, *column)) == rtl::VarToStr(column->ValueChecked());
        } else {
            cell.text = ToQ(view.DisplayText(record, *column));
        }
        ApplyAlignment(column->Alignment(), cell);
        if (column->Editor() == ColumnEditor::ButtonEdit)
            cell.buttons = std::max(0, column->ButtonCount());
        // A negative row means the record has no row in the view. There is then no row to ask a
        // cell style for, and the view's content style is used.
        ApplyStyle(row >= 0 ? view.CellStyleOf(row, *column) : view.ContentStyle, cell);
        cells.push_back(std::move(cell));
    }
}

// What the person does on a cell of a view's table, for both the master
// table and the detail tables.
class ViewCells : public GridSource {
public:
    // The references are kept, not copied, so the session, grid and watch must outlive this
    // object.
    ViewCells(Session& session, KitGrid& grid, DatasetWatch& watch)
        : cellSession_(session), cellGrid_(grid), cellWatch_(watch) {}

protected:
    // The view the table shows (null while it has none).
    virtual GridTableView* CellView() const = 0;
    // The view's row that a table row shows (-1: not a data row).
    virtual int ViewRow(int row) const = 0;
    // Model columns before the view's columns.
    virtual int Offset() const { return 0; }
    // The table shown (null before it is made).
    virtual QTableView* Table() const = 0;

    std::vector<GridColumn*> Shown() const {
        GridTableView* view = CellView();
        return view != nullptr ? view->VisibleColumns() : std::vector<GridColumn*>{};
    }
    // Takes a table column and answers null for the expander, for a column past the last one and
    // when there is no view. With offset 1, table column 0 becomes -1 and so null, and column 1 is
    // the first shown column.
    GridColumn* ColumnAt(int column) const {
        const auto shown = Shown();
        column -= Offset();
        return column >= 0 && column < static_cast<int>(shown.size()) ? shown[column] : nullptr;
    }
    // A person's act on a data cell of the table, run on the view (which
    // then takes the grid's keys).
    void OnCell(int row, int column, std::function<void(GridTableView&, int, GridColumn&)> act) {
        // The lambda carries row and column numbers and looks up the view and column when it runs,
        // so it holds no pointer from before. An act on a footer, a details row or a column that
        // is gone is dropped without effect.
        cellSession_.Act(
            [this, row, column, act] {
                GridTableView* view = CellView();
                GridColumn* shown = ColumnAt(column);
                const int viewRow = ViewRow(row);
                if (view == nullptr || shown == nullptr || viewRow < 0 ||
                    viewRow >= view->RowCount())
                    return;
                // Comes before the act, so the view already has the grid's focus when the act's
                // own handlers run.
                cellGrid_.SetFocusedView(view);
                act(*view, viewRow, *shown);
            },
            &cellGrid_.Site());
    }
    // The table's clicks and double clicks go to the view.
    void Connect(QTableView* table) {
        // The table is also the context object, so the connection ends with it.
        QObject::connect(table, &QTableView::clicked, table, [this](const QModelIndex& index) {
            // Read while the click is being handled and passed on by value, so the act uses the
            // keys held at the click.
            const ShiftState shift = CurrentShift();
            Clicked(index.row(), index.column(), shift);
        });
        QObject::connect(table, &QTableView::doubleClicked, table,
                         [this](const QModelIndex& index) {
                             OnCell(index.row(), index.column(),
                                    [](GridTableView& view, int row, GridColumn& column) {
                                        view.DblClickCell(row, column);
                                    });
                         });
    }
    // Virtual so that the master table can keep clicks on its expander column for itself.
    virtual void Clicked(int row, int column, ShiftState shift) {
        OnCell(row, column,
               [shift](GridTableView& view, int r, GridColumn& c) { view.ClickCell(r, c, shift); });
    }

public:
    int ColumnCount() override { return Offset() + static_cast<int>(Shown().size()); }
    QString Header(int column) override {
        GridColumn* shown = ColumnAt(column);
        return shown != nullptr ? ToQ(shown->Caption()) : QString();
    }
    int ColumnWidth(int column) override {
        GridColumn* shown = ColumnAt(column);
        // The expander is the column without a grid column behind it, hence its fixed width.
        if (shown == nullptr)
            return kExpanderWidth;
        // A width that was given is used as it is. Otherwise the width is fitted to caption and
        // field, which needs the table, so before there is one the column's own width has to do.
        if (shown->WidthGiven() || Table() == nullptr)
            return shown->Width();
        return FittingWidth(*Table(), ToQ(shown->Caption()), shown->Field(), shown->Width());
    }
    // Group rows, details rows and the footer fail the row tests; after that the view decides by
    // column.
    bool CellEditable(int row, int column) override {
        GridTableView* view = CellView();
        GridColumn* shown = ColumnAt(column);
        const int viewRow = ViewRow(row);
        return view != nullptr && shown != nullptr && viewRow >= 0 && viewRow < view->RowCount() &&
               view->Rows(viewRow).kind == GridRow::Kind::Data && view->CellEditable(*shown);
    }
    QStringList CellChoices(int row, int column) override {
        QStringList choices;
        GridColumn* shown = ColumnAt(column);
        // A cell that cannot be edited offers no choices, even if its column has some.
        if (shown == nullptr || !CellEditable(row, column))
            return choices;
        for (const std::string& choice : shown->Choices())
            choices.push_back(ToQ(choice));
        return choices;
    }
    void EditCell(int row, int column, const QString& text) override {
        // Converted here so that the act owns its copy of the text and does not hold the caller's
        // reference.
        const std::string value = FromQ(text);
        OnCell(row, column, [value](GridTableView& view, int r, GridColumn& c) {
            view.EditCell(r, c, rtl::Variant(value));
        });
    }
    void ChooseCell(int row, int column, int choice) override {
        OnCell(row, column, [choice](GridTableView& view, int r, GridColumn& c) {
            view.ChooseCellItem(r, c, choice);
        });
    }
    void ClickCellButton(int row, int column, int button) override {
        OnCell(row, column, [button](GridTableView& view, int r, GridColumn& c) {
            view.ClickCellButton(r, c, button);
        });
    }

protected:
    Session& cellSession_;
    KitGrid& cellGrid_;
    DatasetWatch& cellWatch_;
};

// The table of one master record's detail records, shown in the master
// table's row under the master record.
class DetailTable : public QObject, public ViewCells {
public:
    DetailTable(Session& session, KitGrid& grid, DatasetWatch& watch,
                std::function<GridTableView*()> view, QObject* parent)
        : QObject(parent), ViewCells(session, grid, watch), view_(std::move(view)) {}

    void Attach(QTableView* table) {
        // Must be called once the table exists: Table() answers null until then, and no click
        // reaches the view.
        table_ = table;
        Connect(table);
    }
    // Reads the master record's detail records again.
    void Load(GridTableView& master, int masterRecord) {
        // Replaces the list that RowCount and RecordAt answer from, so the table's model has to be
        // refreshed afterwards.
        masterRecord_ = masterRecord;
        records_ = master.DetailRecordIndexes(masterRecord);
    }
    int MasterRecord() const { return masterRecord_; }
    int Records() const { return static_cast<int>(records_.size()); }
    // Turns a table row into a record index. With records_ holding 4 and 9, row 1 gives 9 and row
    // 2 gives -1.
    int RecordAt(int row) const {
        return row >= 0 && row < Records() ? records_[static_cast<std::size_t>(row)] : -1;
    }

    int RowCount() override { return Records(); }
    bool ReadRow(int row, std::vector<GridCell>& cells) override {
        GridTableView* view = CellView();
        if (view == nullptr || !Readable(view->DataSet()) || row >= Records())
            return false;
        // Held until the method returns, so it covers each value read for the row.
        const DatasetWatch::Mute mute(cellWatch_);
        ReadRecord(*view, ViewRow(row), RecordAt(row), Shown(), cells);
        return true;
    }

protected:
    GridTableView* CellView() const override { return view_(); }
    QTableView* Table() const override { return table_; }
    // Goes from table row to record and from there to the view's row, because the detail view
    // numbers its rows for itself and not for this one master record. The -1 without a view makes
    // OnCell drop the act.
    int ViewRow(int row) const override {
        GridTableView* view = CellView();
        return view != nullptr ? view->RowIndexOfRecord(RecordAt(row)) : -1;
    }

private:
    // Asked anew on each use, so the table follows a change of the grid's detail view and keeps no
    // pointer to an old one.
    std::function<GridTableView*()> view_;
    QTableView* table_ = nullptr;
    int masterRecord_ = -1;
    // Record indexes in table order, as of the last Load.
    std::vector<int> records_;
};

// The kit grid: the first level's view, its rows (groups and records), its
// visible columns under their bands, a tick column as check boxes, combo,
// look-up and button cells, the styles of its cells and the footer
// summaries as a last row. A view with a visible detail level has a first
// column that expands a master record; an expanded record is followed by a
// row holding the table of its detail records.
class KitGridView : public View, public ViewCells {
public:
    KitGridView(Session& session, Control& control)
        : View(session, control), ViewCells(session, static_cast<KitGrid&>(control), watch_) {}

    QWidget* FocusWidget() override { return table_; }

    int RowCount() override {
        GridTableView* view = gridView();
        if (view == nullptr || view->DataSet() == nullptr || !view->DataSet()->Active())
            return 0;
        // lines_ already counts the details rows. Three view rows with one expanded make 4 lines,
        // and a footer makes 5 rows.
        const int rows = mapped_ ? static_cast<int>(lines_.size()) : view->RowCount();
        return rows + (view->Footer() ? 1 : 0);
    }
    bool ReadRow(int row, std::vector<GridCell>& cells) override {
        GridTableView* view = gridView();
        if (view == nullptr || !Readable(view->DataSet()))
            return false;
        const DatasetWatch::Mute mute(watch_);
        const std::vector<GridColumn*> shown = Shown();
        const int offset = Offset();
        const int total = offset + static_cast<int>(shown.size());
        const int lines = mapped_ ? static_cast<int>(lines_.size()) : view->RowCount();
        // The footer is the row after the last line. It has to be handled before LineAt, which
        // indexes lines_ without a range check.
        if (row >= lines) {
            // A blank cell under the expander column, if there is one, keeps the sums under their
            // own columns.
            cells.resize(static_cast<std::size_t>(offset));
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
        const Line line = LineAt(row);
        if (line.detail) {
            // The detail table covers the row.
            cells.resize(static_cast<std::size_t>(total));
            return true;
        }
        const GridRow gridRow = view->Rows(line.row);
        if (gridRow.kind == GridRow::Kind::Group) {
            GridCell cell;
            cell.text = ToQ(view->GroupRowText(line.row));
            cell.bold = true;
            // SyncOwn reads this span from the row's first cell and sets it on the table. The
            // cells resized in below are blank and give the row its full width.
            cell.span = total;
            cells.push_back(std::move(cell));
            cells.resize(static_cast<std::size_t>(total));
            return true;
        }
        if (offset > 0) {
            GridCell expander;
            expander.text = view->MasterRecordExpanded(gridRow.recordIndex) ? QStringLiteral("−")
                                                                            : QStringLiteral("+");
            expander.bold = true;
            expander.alignment = Qt::AlignCenter;
            cells.push_back(std::move(expander));
        }
        ReadRecord(*view, line.row, gridRow.recordIndex, shown, cells);
        return true;
    }

protected:
    QWidget* Create(QWidget* parent) override {
        model_ = new GridModel(*this, nullptr);
        table_ = MakeTable(parent, model_);
        header_ = new BandedHeader(table_);
        // The table takes the header over and drops its default one, so whatever is set on the
        // horizontal header has to come after this.
        table_->setHorizontalHeader(header_);
        UseCellEditors(table_, *this);
        table_->verticalHeader()->hide();
        // In a Qt scroll area the viewport is the widget that gets the mouse events, so it is
        // registered rather than the table.
        session_.RegisterInnerWidget(table_->viewport(), &grid().Site());
        Connect(table_);
        QObject::connect(header_, &QHeaderView::sectionClicked, table_, [this](int column) {
            session_.Act(
                [this, column] {
                    // Null for the expander's section, so a click there sorts nothing.
                    GridColumn* shown = ColumnAt(column);
                    if (gridView() != nullptr && shown != nullptr)
                        gridView()->ClickHeader(*shown);
                },
                &grid().Site());
        });
        return table_;
    }
    void SyncOwn() override {
        GridTableView* view = gridView();
        GridTableView* detail = view != nullptr ? view->DetailView() : nullptr;
        // Both watches follow the present data sources before they are asked for changes below.
        watch_.Follow(view != nullptr ? view->DataSource() : nullptr);
        detailWatch_.Follow(detail != nullptr ? detail->DataSource() : nullptr);
        // An active dataset that cannot be read just now leaves the table as it stands. Returning
        // before TakeChanged keeps pending changes for a later sync.
        if (view != nullptr && view->DataSet() != nullptr && !Readable(view->DataSet()) &&
            view->DataSet()->Active())
            return;
        const DatasetWatch::Mute mute(watch_);
        const DatasetWatch::Mute muteDetails(detailWatch_);
        header_->setVisible(view == nullptr || view->Header());
        header_->SetBands(view != nullptr ? BandsOf(*view, Shown(), Offset())
                                          : std::vector<BandSpan>{});
        // Has to run before ShapeChanged and Refresh, because RowCount and ReadRow answer from
        // lines_.
        const bool linesChanged = MapLines(view);
        const unsigned revision = view != nullptr ? view->Revision() : 0;
        // Stores the new revision and compares it with the old one in one step, so a revision
        // counts as a change once.
        const bool reordered = revision != std::exchange(revision_, revision);
        const bool dataChanged = watch_.TakeChanged() || reordered;
        // Taken into a local of its own, so that a change in the master data cannot short-circuit
        // the call and leave the detail change pending.
        const bool detailsChanged = detailWatch_.TakeChanged();
        // With the same contents the focus may still have moved, so it is shown without rebuilding
        // anything.
        if (!dataChanged && !detailsChanged && !linesChanged && !model_->ShapeChanged())
            return ShowFocus(view);
        model_->Refresh(linesChanged);
        SetColumnWidths(table_, *this);
        // A row may have changed its kind since the last sync, and an old span would hide its
        // cells. Group spans are set again here and the spans of details rows in ShowDetails.
        table_->clearSpans();
        for (int row = 0; row < model_->rowCount(); ++row) {
            const GridCell* cell = model_->Cell(row, 0);
            if (cell != nullptr && cell->span > 1)
                table_->setSpan(row, 0, 1, cell->span);
        }
        ShowDetails(view, detail);
        ShowFocus(view);
    }

    int Offset() const override {
        GridTableView* view = gridView();
        return view != nullptr && view->DetailView() != nullptr ? 1 : 0;
    }
    GridTableView* CellView() const override { return gridView(); }
    QTableView* Table() const override { return table_; }
    int ViewRow(int row) const override {
        // Unmapped, the footer's row passes through as a number equal to the view's RowCount, and
        // callers must check that bound. Mapped, the footer and the details rows give -1.
        if (!mapped_)
            return row;
        if (row < 0 || row >= static_cast<int>(lines_.size()) || lines_[row].detail)
            return -1;
        return lines_[row].row;
    }
    // A click on a master record's expander opens or closes its details.
    void Clicked(int row, int column, ShiftState shift) override {
        if (Offset() == 0 || column != 0)
            return ViewCells::Clicked(row, column, shift);
        session_.Act(
            [this, row] {
                GridTableView* view = gridView();
                const int viewRow = ViewRow(row);
                if (view == nullptr || viewRow < 0 || viewRow >= view->RowCount())
                    return;
                const GridRow master = view->Rows(viewRow);
                const auto columns = view->VisibleColumns();
                // A group row spans the table from column 0, so a click on it lands here too. It
                // goes to the view as a click on its first visible column, with no shift state.
                if (master.kind != GridRow::Kind::Data) {
                    if (!columns.empty())
                        view->ClickCell(viewRow, *columns.front(), 0);
                    return;
                }
                // Expansion is kept by record, not by row. The details row itself appears when the
                // next sync runs MapLines.
                view->SetMasterRecordExpanded(master.recordIndex,
                                              !view->MasterRecordExpanded(master.recordIndex));
            },
            &grid().Site());
    }

private:
    struct Line {
        int row = 0;          // the view's row
        bool detail = false;  // the row of the details under it
        bool operator==(const Line&) const = default;
    };
    // When mapped, row must be less than lines_.size().
    Line LineAt(int row) const { return mapped_ ? lines_[row] : Line{row, false}; }

    // The table's rows when the view has details: each view row, and after
    // an expanded master record the row of its details. Answers whether
    // they are others than before.
    bool MapLines(GridTableView* view) {
        std::vector<Line> lines;
        const bool mapped = view != nullptr && view->DetailView() != nullptr &&
                            view->DataSet() != nullptr && view->DataSet()->Active();
        if (mapped) {
            const int rows = view->RowCount();
            for (int r = 0; r < rows; ++r) {
                lines.push_back({r, false});
                const GridRow row = view->Rows(r);
                if (row.kind == GridRow::Kind::Data && view->MasterRecordExpanded(row.recordIndex))
                    lines.push_back({r, true});
            }
        }
        // The flag is compared as well, because a mapped view without rows and an unmapped one
        // both have empty lines.
        const bool changed = mapped != mapped_ || lines != lines_;
        mapped_ = mapped;
        lines_ = std::move(lines);
        return changed;
    }

    // A table of detail records in each row of details.
    void ShowDetails(GridTableView* view, GridTableView* detail) {
        if (!mapped_ || detail == nullptr)
            return;
        // Starts the details at column 1, which leaves the cell under the expander free; a table
        // with a single column has to use that one.
        const int first = model_->columnCount() > 1 ? 1 : 0;
        for (int row = 0; row < static_cast<int>(lines_.size()); ++row) {
            if (!lines_[row].detail)
                continue;
            table_->setSpan(row, first, 1, model_->columnCount() - first);
            const QModelIndex at = model_->index(row, first);
            // A detail table already in this cell is used again. A widget without the property is
            // not one of ours and is replaced.
            auto* shown = qobject_cast<QTableView*>(table_->indexWidget(at));
            DetailTable* source =
                shown != nullptr
                    ? static_cast<DetailTable*>(shown->property("veltaDetail").value<void*>())
                    : nullptr;
            if (source == nullptr)
                shown = nullptr;
            const int master = view->Rows(lines_[row].row).recordIndex;
            if (shown == nullptr) {
                shown = NewDetailTable();
                source = static_cast<DetailTable*>(shown->property("veltaDetail").value<void*>());
                // The table view owns the widget from here on.
                table_->setIndexWidget(at, shown);
            }
            // The order matters: the model reads the records that Load fetched, and the widths and
            // height below are worked out from them.
            source->Load(*view, master);
            static_cast<GridModel*>(shown->model())->Refresh(true);
            SetColumnWidths(shown, *source);
            shown->horizontalHeader()->setVisible(detail->Header());
            const int header =
                detail->Header() ? shown->horizontalHeader()->sizeHint().height() : 0;
            // An empty list still gets the height of one row. With a header of 24, rows of 22 and
            // a frame of 1, 3 records give 24 + 66 + 2 + 4 = 96, and 20 records are counted as 8.
            const int rows = std::clamp(source->Records(), 1, kDetailRowsShown);
            const int height = header + rows * shown->verticalHeader()->defaultSectionSize() +
                               2 * shown->frameWidth() + 4;
            if (table_->rowHeight(row) != height)
                table_->setRowHeight(row, height);
            // The detail view is shared by the expanded masters, so the focused record is looked
            // for in each table and marked just where it is listed.
            if (grid().FocusedView() == detail) {
                const auto records = detail->FocusedRecordIndex();
                for (int r = 0; r < source->Records(); ++r) {
                    if (source->RecordAt(r) == records)
                        ShowCurrent(shown, r, 0);
                }
            }
        }
    }

    QTableView* NewDetailTable() {
        // Made without a parent because the table needs the model, and the model needs the source,
        // before the table exists.
        auto* source = new DetailTable(
            session_, grid(), detailWatch_,
            [this]() -> GridTableView* {
                GridTableView* view = gridView();
                return view != nullptr ? view->DetailView() : nullptr;
            },
            nullptr);
        auto* model = new GridModel(*source, nullptr);
        QTableView* shown = MakeTable(table_->viewport(), model);
        // The source goes with the table, after its model.
        source->setParent(shown);
        source->Attach(shown);
        // The pointer goes in as void* from a DetailTable*, and has to be cast back to exactly
        // that type. With two base classes, a cast to one of them could point to the wrong place.
        shown->setProperty("veltaDetail", QVariant::fromValue(static_cast<void*>(source)));
        shown->verticalHeader()->hide();
        UseCellEditors(shown, *source);
        return shown;
    }

    void ShowFocus(GridTableView* view) {
        if (view == nullptr)
            return;
        table_->setSelectionMode(view->MultiSelect() ? QAbstractItemView::MultiSelection
                                                     : QAbstractItemView::SingleSelection);
        const auto shown = Shown();
        const auto focused = std::find(shown.begin(), shown.end(), view->FocusedColumn());
        // A focused column that is not shown falls back to the first data column, never to the
        // expander.
        const int column =
            Offset() + (focused == shown.end() ? 0 : static_cast<int>(focused - shown.begin()));
        int row = view->FocusedRowIndex();
        if (mapped_) {
            const auto at = std::find(lines_.begin(), lines_.end(), Line{row, false});
            row = at == lines_.end() ? -1 : static_cast<int>(at - lines_.begin());
        }
        ShowCurrent(table_, row, column);
    }

    KitGrid& grid() const { return static_cast<KitGrid&>(control_); }
    // Null while the grid has no active level, so callers test it before use.
    GridTableView* gridView() const {
        GridLevel* level = grid().ActiveLevel();
        return level != nullptr ? level->GridView() : nullptr;
    }

    DatasetWatch watch_{View::session_};
    DatasetWatch detailWatch_{View::session_};
    GridModel* model_ = nullptr;
    QTableView* table_ = nullptr;
    BandedHeader* header_ = nullptr;
    bool mapped_ = false;
    std::vector<Line> lines_;
    // The view's revision at the last sync that got past the readability test.
    unsigned revision_ = 0;
};

}  // namespace

std::unique_ptr<View> MakeKitGridView(Session& session, Control& control) {
    // The control must be a KitGrid, as KitGridView casts it without a check.
    return std::make_unique<KitGridView>(session, control);
}

}  // namespace velta::ui::qt
