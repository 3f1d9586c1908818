#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QScrollArea>

#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/KitEditors.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/qt/Convert.h"
#include "platform/ui/qt/ModelAccess.h"
#include "platform/ui/qt/PaintedWidget.h"
#include "platform/ui/qt/Session.h"
#include "platform/ui/qt/Views.h"

namespace velta::ui::qt {

namespace {

Qt::Alignment ToQAlignment(Alignment alignment) {
    switch (alignment) {
        case Alignment::taRightJustify:
            return Qt::AlignRight;
        case Alignment::taCenter:
            return Qt::AlignHCenter;
        case Alignment::taLeftJustify:
            break;
    }
    return Qt::AlignLeft;
}

// Draws a classic bevel edge: lowered is dark above and left, light below
// and right; raised the other way round.
void DrawEdge(QPainter& p, const QRect& r, bool raised) {
    const QColor light(Qt::white), dark(0xA0, 0xA0, 0xA0);
    p.setPen(raised ? light : dark);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(raised ? dark : light);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

// ---- labels ----------------------------------------------------------------

class LabelView : public View {
public:
    using View::View;

protected:
    QWidget* Create(QWidget* parent) override {
        auto* label = new QLabel(parent);
        label->setTextFormat(Qt::PlainText);
        label_ = label;
        return label;
    }
    void SyncOwn() override {
        const QString text = PlainCaption(control_.DisplayText());
        if (label_->text() != text)
            label_->setText(text);
        if (auto* label = dynamic_cast<CustomLabel*>(&control_)) {
            label_->setWordWrap(label->WordWrap());
            label_->setAlignment(ToQAlignment(label->Alignment()) | Qt::AlignTop);
        }
    }
    QSize ShownSize() const override {
        auto* label = dynamic_cast<CustomLabel*>(&control_);
        if (label != nullptr && label->AutoSize() && !label->WordWrap()) {
            const QSize hint = label_->sizeHint();
            return {hint.width(), std::max(control_.Height(), hint.height())};
        }
        return View::ShownSize();
    }

private:
    QLabel* label_ = nullptr;
};

// ---- panels and plain containers ---------------------------------------------

class PanelView : public View {
public:
    using View::View;

protected:
    QWidget* Create(QWidget* parent) override {
        auto* widget = new PaintedWidget(parent);
        auto* panel = dynamic_cast<CustomPanel*>(&control_);
        widget->painter = [this, widget, panel](QPainter& p, const QRect& r) {
            if (panel == nullptr)
                return;
            QRect edge = r.adjusted(0, 0, -1, -1);
            if (panel->BevelOuter() == BevelCut::bvRaised ||
                panel->BevelOuter() == BevelCut::bvLowered) {
                DrawEdge(p, edge, panel->BevelOuter() == BevelCut::bvRaised);
                edge.adjust(1, 1, -1, -1);
            }
            if (panel->BevelInner() == BevelCut::bvRaised ||
                panel->BevelInner() == BevelCut::bvLowered)
                DrawEdge(p, edge, panel->BevelInner() == BevelCut::bvRaised);
            const QString caption = PlainCaption(panel->Caption());
            if (!caption.isEmpty()) {
                p.setPen(FontColor(panel->Font()));
                p.setFont(widget->font());
                p.drawText(r.adjusted(2, 0, -2, 0),
                           ToQAlignment(panel->Alignment()) | Qt::AlignVCenter, caption);
            }
        };
        widget->onClick = [this] { session_.Act([this] { control_.Click(); }, &control_); };
        widget->onDoubleClick = [this] {
            session_.Act([this] { control_.DblClick(); }, &control_);
        };
        return widget;
    }
    void SyncOwn() override { ExistingWidget()->update(); }
    bool PaintsColor() const override { return true; }
};

class PlainView : public View {
public:
    using View::View;

protected:
    QWidget* Create(QWidget* parent) override { return new QWidget(parent); }
};

class GroupBoxView : public View {
public:
    using View::View;

protected:
    QWidget* Create(QWidget* parent) override {
        box_ = new QGroupBox(parent);
        return box_;
    }
    void SyncOwn() override {
        const QString title = ToQ(control_.DisplayText());
        if (box_->title() != title)
            box_->setTitle(title);
    }

private:
    QGroupBox* box_ = nullptr;
};

class ScrollBoxView : public View {
public:
    using View::View;
    QWidget* ChildArea() override { return inner_; }
    void ChildrenSynced() override {
        QRect extent;
        for (Control* child : static_cast<WinControl&>(control_).ControlList()) {
            if (child->Visible())
                extent |= QRect(child->Left(), child->Top(), child->Width(), child->Height());
        }
        inner_->resize(std::max(extent.right() + 1, 1), std::max(extent.bottom() + 1, 1));
    }

protected:
    QWidget* Create(QWidget* parent) override {
        auto* area = new QScrollArea(parent);
        inner_ = new QWidget;
        area->setWidget(inner_);
        area->setWidgetResizable(false);
        return area;
    }
    bool PaintsColor() const override { return true; }

private:
    QWidget* inner_ = nullptr;
};

// ---- drawn controls ----------------------------------------------------------

class BevelView : public View {
public:
    using View::View;

protected:
    QWidget* Create(QWidget* parent) override {
        auto* widget = new PaintedWidget(parent);
        auto& bevel = static_cast<Bevel&>(control_);
        widget->painter = [&bevel](QPainter& p, const QRect& r) {
            const bool raised = bevel.Style() == BevelStyle::bsRaised;
            const QColor first = raised ? QColor(Qt::white) : QColor(0xA0, 0xA0, 0xA0);
            const QColor second = raised ? QColor(0xA0, 0xA0, 0xA0) : QColor(Qt::white);
            auto line = [&](QPoint a, QPoint b, QPoint offset) {
                p.setPen(first);
                p.drawLine(a, b);
                p.setPen(second);
                p.drawLine(a + offset, b + offset);
            };
            switch (bevel.Shape()) {
                case BevelShape::bsTopLine:
                    line(r.topLeft(), r.topRight(), {0, 1});
                    break;
                case BevelShape::bsBottomLine:
                    line(r.bottomLeft() - QPoint(0, 1), r.bottomRight() - QPoint(0, 1), {0, 1});
                    break;
                case BevelShape::bsLeftLine:
                    line(r.topLeft(), r.bottomLeft(), {1, 0});
                    break;
                case BevelShape::bsRightLine:
                    line(r.topRight() - QPoint(1, 0), r.bottomRight() - QPoint(1, 0), {1, 0});
                    break;
                case BevelShape::bsBox:
                case BevelShape::bsFrame:
                    DrawEdge(p, r.adjusted(0, 0, -1, -1), raised);
                    break;
                case BevelShape::bsSpacer:
                    break;
            }
        };
        widget->setAttribute(Qt::WA_TransparentForMouseEvents);
        return widget;
    }
    void SyncOwn() override { ExistingWidget()->update(); }
};

class ShapeView : public View {
public:
    using View::View;

protected:
    QWidget* Create(QWidget* parent) override {
        auto* widget = new PaintedWidget(parent);
        auto& shape = static_cast<Shape&>(control_);
        widget->painter = [&shape](QPainter& p, const QRect& r) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setBrush(ToQColor(shape.BrushColor()));
            p.setPen(ToQColor(shape.PenColor()));
            QRect box = r.adjusted(0, 0, -1, -1);
            const ShapeType kind = shape.ShapeKind();
            if (kind == ShapeType::stSquare || kind == ShapeType::stRoundSquare ||
                kind == ShapeType::stCircle) {
                const int side = std::min(box.width(), box.height());
                box = QRect(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
            }
            switch (kind) {
                case ShapeType::stEllipse:
                case ShapeType::stCircle:
                    p.drawEllipse(box);
                    break;
                case ShapeType::stRoundRect:
                case ShapeType::stRoundSquare:
                    p.drawRoundedRect(box, 6, 6);
                    break;
                default:
                    p.drawRect(box);
                    break;
            }
        };
        widget->onClick = [this] { session_.Act([this] { control_.Click(); }, &control_); };
        return widget;
    }
    void SyncOwn() override { ExistingWidget()->update(); }
};

class ImageView : public View {
public:
    using View::View;

protected:
    QWidget* Create(QWidget* parent) override {
        label_ = new QLabel(parent);
        return label_;
    }
    void SyncOwn() override {
        auto& image = static_cast<Image&>(control_);
        label_->setScaledContents(image.Stretch());
        label_->setAlignment(image.Center() ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
        if (image.Picture() == picture_)
            return;
        picture_ = image.Picture();
        QPixmap pixmap;
        pixmap.loadFromData(reinterpret_cast<const uchar*>(picture_.data()),
                            static_cast<uint>(picture_.size()));
        label_->setPixmap(pixmap);
    }

private:
    QLabel* label_ = nullptr;
    std::string picture_;
};

class SplitterView : public View {
public:
    using View::View;

protected:
    QWidget* Create(QWidget* parent) override {
        auto* widget = new PaintedWidget(parent);
        widget->setCursor(Qt::SplitHCursor);
        return widget;
    }
    bool PaintsColor() const override { return true; }
};

class StatusBarView : public View {
public:
    using View::View;

protected:
    QWidget* Create(QWidget* parent) override {
        auto* widget = new PaintedWidget(parent);
        auto& bar = static_cast<StatusBar&>(control_);
        widget->painter = [&bar](QPainter& p, const QRect& r) {
            p.fillRect(r, QColor(0xF0, 0xF0, 0xF0));
            p.setPen(QColor(0xA0, 0xA0, 0xA0));
            p.drawLine(r.topLeft(), r.topRight());
            p.setPen(Qt::black);
            if (bar.SimplePanel() || bar.Panels().empty()) {
                p.drawText(r.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter,
                           ToQ(bar.SimpleText()));
                return;
            }
            int x = r.left();
            const auto& panels = bar.Panels();
            for (std::size_t i = 0; i < panels.size(); ++i) {
                const int width =
                    i + 1 == panels.size() ? std::max(0, r.right() - x) : panels[i].Width;
                const QRect cell(x, r.top() + 2, width - 2, r.height() - 3);
                p.setPen(QColor(0xA0, 0xA0, 0xA0));
                p.drawRect(cell);
                p.setPen(Qt::black);
                p.drawText(cell.adjusted(3, 0, -3, 0),
                           ToQAlignment(panels[i].Alignment) | Qt::AlignVCenter,
                           ToQ(panels[i].Text));
                x += width;
            }
        };
        return widget;
    }
    void SyncOwn() override { ExistingWidget()->update(); }
};

class ProgressBarView : public View {
public:
    using View::View;

protected:
    QWidget* Create(QWidget* parent) override {
        bar_ = new QProgressBar(parent);
        bar_->setTextVisible(false);
        return bar_;
    }
    void SyncOwn() override {
        auto& bar = static_cast<ProgressBar&>(control_);
        bar_->setRange(bar.Min(), bar.Max());
        bar_->setValue(bar.Position());
    }

private:
    QProgressBar* bar_ = nullptr;
};

}  // namespace

std::unique_ptr<View> MakeStaticView(Session& session, Control& control) {
    if (dynamic_cast<CustomLabel*>(&control) != nullptr ||
        dynamic_cast<KitCustomLabel*>(&control) != nullptr)
        return std::make_unique<LabelView>(session, control);
    if (dynamic_cast<CustomPanel*>(&control) != nullptr)
        return std::make_unique<PanelView>(session, control);
    if (dynamic_cast<CustomGroupBox*>(&control) != nullptr)
        return std::make_unique<GroupBoxView>(session, control);
    if (dynamic_cast<ScrollBox*>(&control) != nullptr)
        return std::make_unique<ScrollBoxView>(session, control);
    if (dynamic_cast<Bevel*>(&control) != nullptr)
        return std::make_unique<BevelView>(session, control);
    if (dynamic_cast<Shape*>(&control) != nullptr)
        return std::make_unique<ShapeView>(session, control);
    if (dynamic_cast<Image*>(&control) != nullptr)
        return std::make_unique<ImageView>(session, control);
    if (dynamic_cast<Splitter*>(&control) != nullptr)
        return std::make_unique<SplitterView>(session, control);
    if (dynamic_cast<StatusBar*>(&control) != nullptr)
        return std::make_unique<StatusBarView>(session, control);
    if (dynamic_cast<ProgressBar*>(&control) != nullptr)
        return std::make_unique<ProgressBarView>(session, control);
    return nullptr;
}

std::unique_ptr<View> MakePlainView(Session& session, Control& control) {
    return std::make_unique<PlainView>(session, control);
}

}  // namespace velta::ui::qt
