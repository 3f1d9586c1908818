#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMenu>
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
#include "platform/ui/qt/GridSupport.h"
#include "platform/ui/qt/Session.h"
#include "platform/ui/qt/Views.h"

namespace velta::ui::qt {

namespace {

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
        return FittingWidth(*table_, Header(column), shown.Field(), shown.Width);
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
            ApplyAlignment(grid().Columns(c).Alignment, cell);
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
        // With the column filters on, a right click on a title offers the
        // column's texts to let through.
        QHeaderView* header = table_->horizontalHeader();
        header->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(header, &QHeaderView::customContextMenuRequested, table_,
                         [this, header](const QPoint& at) {
                             const int column = header->logicalIndexAt(at);
                             if (column >= 0 && grid().ColumnFilters())
                                 ChooseFilter(column, header->mapToGlobal(at));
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
    void ChooseFilter(int column, const QPoint& where) {
        std::vector<std::string> choices;
        session_.Act([&] { choices = grid().FilterChoices(column); }, &control_);
        const std::vector<std::string> chosen = grid().ColumnFilter(column);
        QMenu menu(table_);
        QAction* all = menu.addAction(QStringLiteral("(Todos)"));
        all->setCheckable(true);
        all->setChecked(chosen.empty());
        menu.addSeparator();
        for (const std::string& text : choices) {
            QAction* action = menu.addAction(text.empty() ? QStringLiteral("(Vazios)") : ToQ(text));
            action->setCheckable(true);
            action->setChecked(std::find(chosen.begin(), chosen.end(), text) != chosen.end());
            action->setData(ToQ(text));
        }
        QAction* picked = menu.exec(where);
        if (picked == nullptr)
            return;
        std::vector<std::string> texts;
        if (picked != all) {
            texts = chosen;
            const std::string text = FromQ(picked->data().toString());
            const auto it = std::find(texts.begin(), texts.end(), text);
            if (it != texts.end())
                texts.erase(it);
            else
                texts.push_back(text);
        }
        session_.Act([this, column, texts] { grid().SetColumnFilter(column, texts); }, &control_);
    }
    void MoveTo(int row) {
        db::Dataset* ds = grid().DataSet();
        if (ds != nullptr && ds->Active() && ds->RecNo() != row + 1)
            ds->SetRecNo(row + 1);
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
        return MakeKitGridView(session, control);
    if (dynamic_cast<GridSite*>(&control) != nullptr)
        return std::make_unique<GridSiteView>(session, control);
    if (dynamic_cast<DBNavigator*>(&control) != nullptr)
        return std::make_unique<NavigatorView>(session, control);
    return nullptr;
}

}  // namespace velta::ui::qt
