#include <QSignalBlocker>
#include <QTabWidget>

#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/qt/Convert.h"
#include "platform/ui/qt/PaintedWidget.h"
#include "platform/ui/qt/Session.h"
#include "platform/ui/qt/Views.h"

namespace velta::ui::qt {

namespace {

// A tool bar: its buttons stand where the layout put them, in one row.
class ToolBarView : public View {
public:
    using View::View;

protected:
    QWidget* Create(QWidget* parent) override { return new PaintedWidget(parent); }
    bool PaintsColor() const override { return true; }
};

class TabSheetView : public View {
public:
    TabSheetView(Session& session, Control& control) : View(session, control) {
        placedByParent = true;
    }

protected:
    QWidget* Create(QWidget* parent) override {
        auto* page = new QWidget(parent);
        page->setAutoFillBackground(true);
        return page;
    }
};

// A page control: a tab per page whose tab is visible; the pages are the
// tab sheets' widgets. A tab clicked by the person asks the model, which may
// refuse it.
class PageControlView : public View {
public:
    using View::View;

    void ChildrenSynced() override {
        auto& pages = static_cast<PageControl&>(control_);
        const QSignalBlocker block(tabs_);
        std::vector<QWidget*> wanted;
        for (int i = 0; i < pages.PageCount(); ++i) {
            View* view = session_.ViewOf(pages.Pages(i));
            if (view != nullptr && view->ExistingWidget() != nullptr)
                wanted.push_back(view->ExistingWidget());
        }
        for (int i = tabs_->count() - 1; i >= 0; --i) {
            if (std::find(wanted.begin(), wanted.end(), tabs_->widget(i)) == wanted.end())
                tabs_->removeTab(i);
        }
        for (int i = 0; i < static_cast<int>(wanted.size()); ++i) {
            if (tabs_->indexOf(wanted[i]) != i) {
                const int at = tabs_->indexOf(wanted[i]);
                if (at >= 0)
                    tabs_->removeTab(at);
                tabs_->insertTab(i, wanted[i], QString());
            }
            TabSheet* sheet = pages.Pages(i);
            tabs_->setTabText(i, ToQ(sheet->Caption()));
            tabs_->setTabVisible(i, sheet->TabVisible());
        }
        if (tabs_->currentIndex() != pages.ActivePageIndex() && pages.ActivePageIndex() >= 0)
            tabs_->setCurrentIndex(pages.ActivePageIndex());
    }

protected:
    QWidget* Create(QWidget* parent) override {
        tabs_ = new QTabWidget(parent);
        auto& pages = static_cast<PageControl&>(control_);
        QObject::connect(tabs_, &QTabWidget::currentChanged, tabs_, [this, &pages](int index) {
            if (index < 0 || index >= pages.PageCount() || index == pages.ActivePageIndex())
                return;
            TabSheet* page = pages.Pages(index);
            session_.Act([&pages, page] { pages.ClickTab(page); }, &pages);
        });
        return tabs_;
    }

private:
    QTabWidget* tabs_ = nullptr;
};

}  // namespace

std::unique_ptr<View> MakeContainerView(Session& session, Control& control) {
    if (dynamic_cast<ToolBar*>(&control) != nullptr)
        return std::make_unique<ToolBarView>(session, control);
    if (dynamic_cast<PageControl*>(&control) != nullptr)
        return std::make_unique<PageControlView>(session, control);
    if (dynamic_cast<TabSheet*>(&control) != nullptr)
        return std::make_unique<TabSheetView>(session, control);
    return nullptr;
}

}  // namespace velta::ui::qt
