#include "FormCheck.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>

#include <string_view>

#include "QtUi.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrlGrid.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/PageViewer.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/qt/QtWindows.h"

namespace velta::test {

namespace {

using namespace velta::ui;

// Pixels a control may reach past another or past its parent before it
// counts (a shared border line).
constexpr int kSlack = 2;

std::string NameOf(const Control& c) {
    return c.Name().empty() ? std::string(c.ClassName()) : c.Name();
}

std::string NameOf(const QWidget* widget) {
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (!w->objectName().isEmpty())
            return w->objectName().toStdString();
    }
    return "a widget";
}

// Controls that are drawn behind others on purpose: frames, shapes,
// pictures and splitters.
bool Decoration(const Control& c) {
    return dynamic_cast<const Bevel*>(&c) != nullptr || dynamic_cast<const Shape*>(&c) != nullptr ||
           dynamic_cast<const Image*>(&c) != nullptr ||
           dynamic_cast<const Splitter*>(&c) != nullptr;
}

// Controls a form lays over others on purpose, each named with its form:
// panels stacked so that one of them shows at a time, and controls the form
// keeps hidden behind others until they are needed.
struct Stacked {
    const char* form;
    const char* control;
};
constexpr Stacked kStacked[] = {
    // The error window's background drawing fills the window behind its
    // icon, text and buttons.
    {"TF_Erro", "Image1"},
};

bool StackedOnPurpose(const Control& c) {
    const Form* form = c.ParentForm();
    if (form == nullptr)
        return false;
    for (const Stacked& s : kStacked) {
        if (form->ClassName() == std::string_view(s.form) && c.Name() == s.control)
            return true;
    }
    return false;
}

bool MayOverlap(const Control& a, const Control& b) {
    // The pages of one page control share its area.
    if (dynamic_cast<const TabSheet*>(&a) != nullptr ||
        dynamic_cast<const TabSheet*>(&b) != nullptr)
        return true;
    if (StackedOnPurpose(a) || StackedOnPurpose(b))
        return true;
    // Two controls the form placed both may share a spot only where one is
    // a frame or a picture behind the other.
    const bool placed = (a.DeclaredBounds() & Control::kDeclaredPosition) != 0 &&
                        (b.DeclaredBounds() & Control::kDeclaredPosition) != 0;
    return placed && (Decoration(a) || Decoration(b));
}

// "(x,y w×h)" of a widget in its parent.
std::string Where(const QRect& r) {
    return "(" + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " +
           std::to_string(r.width()) + "x" + std::to_string(r.height()) + ")";
}

bool Overlap(const QRect& a, const QRect& b) {
    const QRect common = a.intersected(b);
    return common.width() > kSlack && common.height() > kSlack;
}

// The parent scrolls or repeats its content: what lies past its edge is
// reached, not lost.
bool ParentScrolls(const WinControl& parent) {
    return dynamic_cast<const ScrollBox*>(&parent) != nullptr ||
           dynamic_cast<const DBCtrlGrid*>(&parent) != nullptr;
}

void CheckChildren(qt::QtBackend& backend, QWidget* window, const WinControl& parent,
                   std::vector<std::string>& faults) {
    std::vector<std::pair<const Control*, QRect>> shown;
    for (const Control* child : parent.ControlList()) {
        QWidget* widget = qt::WidgetOf(backend, *child);
        if (widget == nullptr || !child->Showing() || !widget->isVisibleTo(window))
            continue;
        const QRect rect = widget->geometry();
        for (const auto& [other, otherRect] : shown) {
            if (Overlap(otherRect, rect) && !MayOverlap(*other, *child))
                faults.push_back(NameOf(*other) + " " + Where(otherRect) + " and " +
                                 NameOf(*child) + " " + Where(rect) + " overlap in " +
                                 NameOf(parent));
        }
        shown.emplace_back(child, rect);
        // Cut off by the edge of the area that holds it.
        if (QWidget* area = widget->parentWidget();
            area != nullptr && !ParentScrolls(parent) && rect.width() > 0 && rect.height() > 0 &&
            !area->rect().adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(rect))
            faults.push_back(NameOf(*child) + " " + Where(rect) + " is cut off by the edge of " +
                             NameOf(parent) + " " + Where(area->rect()));
        if (auto* viewer = dynamic_cast<const PageViewer*>(child)) {
            if (DistinctColors(widget->grab().toImage()) < 2)
                faults.push_back(NameOf(*viewer) + " shows a single colour");
        }
        if (auto* win = dynamic_cast<const WinControl*>(child))
            CheckChildren(backend, window, *win, faults);
    }
}

// The width a caption needs inside its widget, or 0 where none is asked
// (a word-wrapped label, an empty caption).
int NeededWidth(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->wordWrap() || label->text().isEmpty() || !label->pixmap().isNull())
            return 0;
        return label->fontMetrics().horizontalAdvance(label->text()) + 2 * label->margin() +
               2 * label->frameWidth();
    }
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    if (button == nullptr || button->text().isEmpty())
        return 0;
    const int text = button->fontMetrics().horizontalAdvance(QString(button->text()).remove('&'));
    if (qobject_cast<const QCheckBox*>(button) != nullptr ||
        qobject_cast<const QRadioButton*>(button) != nullptr) {
        const bool check = qobject_cast<const QCheckBox*>(button) != nullptr;
        QStyleOptionButton option;
        option.initFrom(button);
        const int indicator = button->style()->pixelMetric(
            check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth, &option,
            button);
        const int spacing = button->style()->pixelMetric(
            check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing, &option,
            button);
        return indicator + spacing + text;
    }
    const int picture = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    return text + picture + 4;
}

// Column titles wider than their columns.
void CheckTitles(const QHeaderView& header, std::vector<std::string>& faults) {
    if (header.orientation() != Qt::Horizontal || header.model() == nullptr)
        return;
    for (int section = 0; section < header.count(); ++section) {
        if (header.isSectionHidden(section) || header.sectionSize(section) == 0)
            continue;
        const QString title =
            header.model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
        const int wanted = header.fontMetrics().horizontalAdvance(title) + 8;
        if (!title.isEmpty() && wanted > header.sectionSize(section) + kSlack)
            faults.push_back("the title \"" + title.toStdString() + "\" of " + NameOf(&header) +
                             " is cut (" + std::to_string(header.sectionSize(section)) + " of " +
                             std::to_string(wanted) + " pixels)");
    }
}

// Captions and column titles wider than the room they are given.
void CheckCaptions(QWidget* window, std::vector<std::string>& faults) {
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window) || widget->width() <= 0)
            continue;
        if (auto* header = qobject_cast<QHeaderView*>(widget)) {
            CheckTitles(*header, faults);
            continue;
        }
        if (qobject_cast<QAbstractItemView*>(widget->parentWidget()) != nullptr)
            continue;  // a table's corner button
        const int needed = NeededWidth(widget);
        if (needed > widget->width() + kSlack) {
            const QString text = qobject_cast<QLabel*>(widget) != nullptr
                                     ? qobject_cast<QLabel*>(widget)->text()
                                     : qobject_cast<QAbstractButton*>(widget)->text();
            faults.push_back("the caption \"" + text.toStdString() + "\" of " + NameOf(widget) +
                             " is cut (" + std::to_string(widget->width()) + " of " +
                             std::to_string(needed) + " pixels)");
        }
    }
}

// A dialog's buttons that close it with OK (or Yes) need a default button
// for Return, and those that close it with Cancel (or No) a cancel button
// for Escape.
void CheckDialogKeys(const WinControl& parent, bool& closesOk, bool& closesCancel, bool& hasDefault,
                     bool& hasCancel) {
    for (const Control* child : parent.ControlList()) {
        if (!child->Showing())
            continue;
        if (const auto* button = dynamic_cast<const Button*>(child)) {
            closesOk |= button->ModalResult() == mrOk || button->ModalResult() == mrYes;
            closesCancel |= button->ModalResult() == mrCancel || button->ModalResult() == mrNo;
            hasDefault |= button->Default();
            hasCancel |= button->Cancel();
        }
        if (const auto* win = dynamic_cast<const WinControl*>(child))
            CheckDialogKeys(*win, closesOk, closesCancel, hasDefault, hasCancel);
    }
}

// A menu item of the form that answers the key (the search dialogs' "OK"
// (Enter) and "Cancela" (Esc) of their grid's menu).
bool MenuAnswers(const Form& form, Word key) {
    for (const Component* c : form.ComponentList()) {
        if (const auto* item = dynamic_cast<const MenuItem*>(c);
            item != nullptr && item->ShortCut() == ShortCut(key, 0))
            return true;
    }
    return false;
}

void CheckDialogKeys(const Form& form, std::vector<std::string>& faults) {
    bool closesOk = false, closesCancel = false, hasDefault = false, hasCancel = false;
    CheckDialogKeys(form, closesOk, closesCancel, hasDefault, hasCancel);
    hasDefault |= MenuAnswers(form, VK_RETURN);
    hasCancel |= MenuAnswers(form, VK_ESCAPE);
    if (closesOk && !hasDefault)
        faults.push_back("its OK button is not the default button (Return does nothing)");
    if (closesCancel && !hasCancel)
        faults.push_back("its cancel button is not the cancel button (Escape does nothing)");
}

}  // namespace

std::vector<std::string> CheckShownForm(qt::QtBackend& backend, const Form& form) {
    std::vector<std::string> faults;
    QWidget* window = qt::WindowOf(backend, form);
    if (window == nullptr || !window->isVisible())
        return {form.Name() + " has no window"};
    CheckChildren(backend, window, form, faults);
    CheckCaptions(window, faults);
    CheckDialogKeys(form, faults);
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(window) || qobject_cast<QCheckBox*>(button) != nullptr ||
            qobject_cast<QRadioButton*>(button) != nullptr)
            continue;
        // The corner button of a table selects every cell.
        if (qobject_cast<QAbstractItemView*>(button->parentWidget()) != nullptr)
            continue;
        auto* tool = qobject_cast<QToolButton*>(button);
        if (tool != nullptr && tool->arrowType() != Qt::NoArrow)
            continue;
        if (button->text().isEmpty() && button->icon().isNull())
            faults.push_back("a button of " + NameOf(button) + " has neither caption nor picture");
    }
    return faults;
}

}  // namespace velta::test
