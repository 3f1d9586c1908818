#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>

#include <cstdlib>

#include "platform/ui/DBCtrlGrid.h"
#include "platform/ui/PageViewer.h"
#include "platform/ui/qt/Convert.h"
#include "platform/ui/qt/Session.h"
#include "platform/ui/qt/Views.h"

namespace velta::ui::qt {

namespace {

// A widget whose painting and clicks a view does.
class Canvas : public QWidget {
public:
    explicit Canvas(QWidget* parent) : QWidget(parent) {}
    std::function<void(QPainter&)> paint;
    std::function<void(QPoint)> click;
    // Whole notches of the wheel (positive: down or right).
    std::function<void(int, bool)> wheel;

protected:
    void paintEvent(QPaintEvent*) override {
        if (paint) {
            QPainter p(this);
            paint(p);
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && click)
            click(event->position().toPoint());
    }
    void wheelEvent(QWheelEvent* event) override {
        if (!wheel)
            return QWidget::wheelEvent(event);
        event->accept();
        // A touch pad turns in small parts of a notch: they add up.
        const QPoint delta = event->angleDelta();
        const bool sideways =
            std::abs(delta.x()) > std::abs(delta.y()) || (event->modifiers() & Qt::ShiftModifier);
        int& part = sideways ? partX_ : partY_;
        part -= sideways ? (delta.x() != 0 ? delta.x() : delta.y()) : delta.y();
        const int notches = part / QWheelEvent::DefaultDeltasPerStep;
        part -= notches * QWheelEvent::DefaultDeltasPerStep;
        if (notches != 0)
            wheel(notches, sideways);
    }

private:
    int partX_ = 0, partY_ = 0;
};

// The page viewer: the picture of the page shown, at the zoom and scroll
// position of the control, on a grey desk; a plain sentence where there is
// no page.
class PageViewerView : public View {
public:
    using View::View;

protected:
    QWidget* Create(QWidget* parent) override {
        canvas_ = new Canvas(parent);
        canvas_->paint = [this](QPainter& p) { Paint(p); };
        canvas_->wheel = [this](int notches, bool sideways) {
            auto& viewer = static_cast<PageViewer&>(control_);
            session_.Act([&viewer, notches, sideways] { viewer.WheelScroll(notches, sideways); },
                         &viewer);
        };
        return canvas_;
    }
    void SyncOwn() override { canvas_->update(); }

private:
    const QImage& Picture(int index, int zoom) {
        if (index != index_ || zoom != zoom_ || picture_.isNull()) {
            auto& viewer = static_cast<PageViewer&>(control_);
            const std::string png = viewer.PagePicture(index, zoom);
            picture_ = QImage::fromData(reinterpret_cast<const uchar*>(png.data()),
                                        static_cast<int>(png.size()), "PNG");
            index_ = index;
            zoom_ = zoom;
        }
        return picture_;
    }

    void Paint(QPainter& p) {
        auto& viewer = static_cast<PageViewer&>(control_);
        const QRect area = canvas_->rect();
        p.fillRect(area, QColor(0x80, 0x80, 0x80));
        const int index = viewer.ViewPageIndex();
        if (viewer.ViewPageCount() == 0 || index < 0) {
            QFont font = p.font();
            font.setPointSize(12);
            p.setFont(font);
            p.setPen(Qt::white);
            p.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, ToQ(viewer.EmptyText()));
            return;
        }
        const QImage& page = Picture(index, std::max(1, viewer.ViewZoomPercentage()));
        if (page.isNull())
            return;
        const int x =
            page.width() < area.width() ? (area.width() - page.width()) / 2 : -viewer.ViewScrollX();
        const int y = page.height() < area.height() ? (area.height() - page.height()) / 2
                                                    : -viewer.ViewScrollY();
        p.fillRect(QRect(x + 3, y + 3, page.width(), page.height()), QColor(0x50, 0x50, 0x50));
        p.drawImage(x, y, page);
    }

    Canvas* canvas_ = nullptr;
    QImage picture_;
    int index_ = -1, zoom_ = 0;
};

// The control grid: the live panel (the controls) at the current record's
// row; the other records' panels drawn with their values; a scroll bar when
// there are more records than rows.
class DBCtrlGridView : public View {
public:
    using View::View;
    QWidget* ChildArea() override { return panel_; }

protected:
    QWidget* Create(QWidget* parent) override {
        canvas_ = new Canvas(parent);
        canvas_->setAutoFillBackground(true);
        panel_ = new QWidget(canvas_);
        panel_->setAutoFillBackground(true);
        QPalette palette = panel_->palette();
        palette.setColor(QPalette::Window, QColor(0xE8, 0xF0, 0xFF));
        panel_->setPalette(palette);
        bar_ = new QScrollBar(Qt::Vertical, canvas_);
        canvas_->paint = [this](QPainter& p) { Paint(p); };
        canvas_->click = [this](QPoint at) {
            auto& grid = static_cast<DBCtrlGrid&>(control_);
            const int row = grid.TopRow() + at.y() / std::max(1, grid.PanelHeight());
            if (row < grid.RecordCount())
                session_.Act([&grid, row] { grid.ClickRow(row); }, &grid);
        };
        QObject::connect(bar_, &QScrollBar::valueChanged, bar_, [this](int value) {
            auto& grid = static_cast<DBCtrlGrid&>(control_);
            if (value != grid.TopRow())
                session_.Act([&grid, value] { grid.ClickRow(value); }, &grid);
        });
        return canvas_;
    }

    void SyncOwn() override {
        auto& grid = static_cast<DBCtrlGrid&>(control_);
        const int rowHeight = std::max(1, grid.PanelHeight());
        const int count = grid.RecordCount();
        const int top = grid.TopRow();
        const int current = grid.CurrentRow();
        const bool scrolls = count > grid.RowCount();
        const int barWidth = 17;
        bar_->setVisible(scrolls);
        bar_->setGeometry(canvas_->width() - barWidth, 0, barWidth, canvas_->height());
        {
            const QSignalBlocker block(bar_);
            bar_->setRange(0, std::max(0, count - grid.RowCount()));
            bar_->setPageStep(grid.RowCount());
            bar_->setValue(top);
        }
        const int row = current >= 0 ? current - top : 0;
        panel_->setGeometry(0, row * rowHeight, canvas_->width() - (scrolls ? barWidth : 0),
                            rowHeight);
        texts_ = grid.RowTexts();
        canvas_->update();
    }

private:
    void Paint(QPainter& p) {
        auto& grid = static_cast<DBCtrlGrid&>(control_);
        const int rowHeight = std::max(1, grid.PanelHeight());
        const int top = grid.TopRow();
        const int current = grid.CurrentRow();
        const int width = panel_->width();
        for (int i = 0; i < grid.RowCount(); ++i) {
            const int record = top + i;
            const QRect band(0, i * rowHeight, width, rowHeight);
            p.setPen(QColor(0xC0, 0xC0, 0xC0));
            p.drawLine(band.bottomLeft(), band.bottomRight());
            if (record == current || record >= static_cast<int>(texts_.size()))
                continue;
            const auto& texts = texts_[static_cast<std::size_t>(record)];
            const auto& children = grid.ControlList();
            for (std::size_t c = 0; c < children.size() && c < texts.size(); ++c) {
                const Control& child = *children[c];
                if (!child.Visible())
                    continue;
                const QRect box(child.Left(), band.top() + child.Top(), child.Width(),
                                child.Height());
                p.setPen(QColor(0xA0, 0xA0, 0xA0));
                p.setBrush(Qt::white);
                p.drawRect(box.adjusted(0, 0, -1, -1));
                p.setPen(Qt::black);
                p.drawText(box.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                           ToQ(texts[c]));
            }
        }
    }

    Canvas* canvas_ = nullptr;
    QWidget* panel_ = nullptr;
    QScrollBar* bar_ = nullptr;
    std::vector<std::vector<std::string>> texts_;
};

}  // namespace

std::unique_ptr<View> MakePageView(Session& session, Control& control) {
    if (dynamic_cast<PageViewer*>(&control) != nullptr)
        return std::make_unique<PageViewerView>(session, control);
    if (dynamic_cast<DBCtrlGrid*>(&control) != nullptr)
        return std::make_unique<DBCtrlGridView>(session, control);
    return nullptr;
}

}  // namespace velta::ui::qt
