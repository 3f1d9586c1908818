#include "platform/ui/ComCtrls.h"

#include <algorithm>
#include <fstream>

namespace velta::ui {

// ---- TabSheet / PageControl ------------------------------------------------

TabSheet::TabSheet(Component* owner, std::string name) : WinControl(owner, std::move(name)) {
    SetVisibleFlag(false);
}

TabSheet::~TabSheet() {
    if (pageControl_ != nullptr)
        pageControl_->ControlRemoving(this);
}

void TabSheet::SetPageControl(ui::PageControl* pageControl) {
    SetParent(pageControl);
}

int TabSheet::PageIndex() const {
    if (pageControl_ == nullptr)
        return -1;
    const auto& pages = pageControl_->pages_;
    return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TabSheet::SetPageIndex(int index) {
    if (pageControl_ == nullptr)
        return;
    auto& pages = pageControl_->pages_;
    pages.erase(std::remove(pages.begin(), pages.end(), this), pages.end());
    index = std::clamp(index, 0, static_cast<int>(pages.size()));
    pages.insert(pages.begin() + index, this);
}

void TabSheet::SetTabVisible(bool v) {
    if (v == tabVisible_)
        return;
    tabVisible_ = v;
    Changed("TabVisible");
}

PageControl::PageControl(Component* owner, std::string name) : WinControl(owner, std::move(name)) {
    SetTabStop(true);
    SetDefaultSize(289, 193);
}

void PageControl::ControlInserted(Control* control) {
    auto* page = dynamic_cast<TabSheet*>(control);
    if (page == nullptr)
        return;
    page->pageControl_ = this;
    pages_.push_back(page);
    page->SetVisible(false);
    if (activePage_ == nullptr)
        SetActivePage(page);
}

PageControl::~PageControl() {
    for (TabSheet* page : pages_)
        page->pageControl_ = nullptr;
    pages_.clear();
    activePage_ = nullptr;
}

void PageControl::ControlRemoving(Control* control) {
    auto it = std::find(pages_.begin(), pages_.end(), control);
    if (it == pages_.end())
        return;
    (*it)->pageControl_ = nullptr;
    pages_.erase(it);
    if (activePage_ == control)
        activePage_ = nullptr;
}

void PageControl::SetActivePage(TabSheet* page) {
    if (page == activePage_)
        return;
    if (page != nullptr && page->pageControl_ != this)
        throw EInvalidOperation("The page does not belong to " + Name());
    TabSheet* old = activePage_;
    activePage_ = page;
    if (old != nullptr) {
        old->SetVisible(false);
        if (old->OnHide)
            old->OnHide(old);
    }
    if (page != nullptr) {
        page->SetVisible(true);
        if (page->OnShow)
            page->OnShow(page);
    }
    Changed("ActivePage");
}

int PageControl::ActivePageIndex() const {
    return activePage_ == nullptr ? -1 : activePage_->PageIndex();
}

void PageControl::SetActivePageIndex(int index) {
    SetActivePage(index >= 0 && index < PageCount() ? pages_[index] : nullptr);
}

void PageControl::ClickTab(TabSheet* page) {
    if (page == activePage_)
        return;
    bool allow = true;
    if (OnChanging)
        OnChanging(this, allow);
    if (!allow)
        return;
    SetActivePage(page);
    if (OnChange)
        OnChange(this);
}

// ---- tool bar --------------------------------------------------------------

ToolBar::ToolBar(Component* owner, std::string name) : WinControl(owner, std::move(name)) {
    SetDefaultSize(150, 29);
}

ToolButton::ToolButton(Component* owner, std::string name) : Control(owner, std::move(name)) {
    SetDefaultSize(23, 22);
}

void ToolButton::MouseClick() {
    if (style_ == ToolButtonStyle::tbsSeparator || style_ == ToolButtonStyle::tbsDivider)
        return;
    if (style_ == ToolButtonStyle::tbsCheck)
        down_ = !down_;
    Click();
}

// ---- status and progress ---------------------------------------------------

StatusBar::StatusBar(Component* owner, std::string name) : WinControl(owner, std::move(name)) {
    SetAlign(ui::Align::alBottom);
    SetDefaultSize(Width(), 19);
}

void StatusBar::SetSimpleText(std::string v) {
    simpleText_ = std::move(v);
    Changed("SimpleText");
}

ProgressBar::ProgressBar(Component* owner, std::string name) : WinControl(owner, std::move(name)) {
    SetDefaultSize(150, 16);
}

void ProgressBar::SetPosition(int v) {
    position_ = std::clamp(v, min_, std::max(min_, max_));
    Changed("Position");
}

// ---- rich text -------------------------------------------------------------

CustomRichEdit::CustomRichEdit(Component* owner, std::string name)
    : CustomMemo(owner, std::move(name)) {}

void CustomRichEdit::AddLine(const std::string& line) {
    lines_.push_back({line, selAttributes_});
    // Appended in place: a console's log grows all day, and copying the whole
    // text for every line made each line cost as much as the log so far.
    text_.append(line).append("\r\n");
    Changed("Text");
    TextChanged();
}

void CustomRichEdit::AddLine(const std::string& line, ui::Color color, FontStyles style) {
    selAttributes_ = {color, style};
    AddLine(line);
}

void CustomRichEdit::ClearLines() {
    lines_.clear();
    syncing_ = true;
    SetText({});
    syncing_ = false;
}

void CustomRichEdit::SetTextValue(std::string text) {
    CustomMemo::SetTextValue(std::move(text));
    if (syncing_)
        return;
    lines_.clear();
    for (const std::string& line : Lines())
        lines_.push_back({line, TextAttributes{}});
}

void CustomRichEdit::SaveToFile(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        throw EInvalidOperation("Cannot create file \"" + path + "\"");
    out << text_;
    if (!out)
        throw EInvalidOperation("Cannot write file \"" + path + "\"");
}

}  // namespace velta::ui
