#include "FormCheck.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QRadioButton>
#include <QToolButton>

#include "QtUi.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/PageViewer.h"
#include "platform/ui/qt/QtWindows.h"

namespace velta::test {

namespace {

using namespace velta::ui;

std::string NameOf(const Control& c) {
    return c.Name().empty() ? std::string(c.ClassName()) : c.Name();
}

bool MayOverlap(const Control& a, const Control& b) {
    if (a.Align() == Align::alClient || b.Align() == Align::alClient)
        return true;
    if (dynamic_cast<const TabSheet*>(&a) != nullptr ||
        dynamic_cast<const TabSheet*>(&b) != nullptr)
        return true;
    return (a.DeclaredBounds() & Control::kDeclaredPosition) != 0 &&
           (b.DeclaredBounds() & Control::kDeclaredPosition) != 0;
}

void CheckChildren(qt::QtBackend& backend, QWidget* window, const WinControl& parent,
                   std::vector<std::string>& faults) {
    std::vector<std::pair<const Control*, QRect>> shown;
    for (const Control* child : parent.ControlList()) {
        QWidget* widget = qt::WidgetOf(backend, *child);
        if (widget == nullptr || !child->Showing() || !widget->isVisibleTo(window))
            continue;
        for (const auto& [other, rect] : shown) {
            const QRect common = rect.intersected(widget->geometry());
            if (common.width() > 0 && common.height() > 0 && !MayOverlap(*other, *child))
                faults.push_back(NameOf(*other) + " and " + NameOf(*child) + " overlap in " +
                                 NameOf(parent));
        }
        shown.emplace_back(child, widget->geometry());
        if (auto* viewer = dynamic_cast<const PageViewer*>(child)) {
            if (DistinctColors(widget->grab().toImage()) < 2)
                faults.push_back(NameOf(*viewer) + " shows a single colour");
        }
        if (auto* win = dynamic_cast<const WinControl*>(child))
            CheckChildren(backend, window, *win, faults);
    }
}

}  // namespace

std::vector<std::string> CheckShownForm(qt::QtBackend& backend, const Form& form) {
    std::vector<std::string> faults;
    QWidget* window = qt::WindowOf(backend, form);
    if (window == nullptr || !window->isVisible())
        return {form.Name() + " has no window"};
    CheckChildren(backend, window, form, faults);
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
        if (button->text().isEmpty() && button->icon().isNull()) {
            QString name = button->objectName();
            for (QWidget* w = button->parentWidget(); name.isEmpty() && w != nullptr;
                 w = w->parentWidget())
                name = w->objectName();
            faults.push_back("a button of " + name.toStdString() +
                             " has neither caption nor picture");
        }
    }
    return faults;
}

}  // namespace velta::test
