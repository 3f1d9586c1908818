#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/StdCtrls.h"

namespace velta::ui {

class PageControl;

// Delphi's TTabSheet: one page of a page control; only the active page is
// visible, so its controls can take the focus only while it is shown.
class TabSheet : public WinControl {
    VELTA_UI_CLASS("TTabSheet")
public:
    explicit TabSheet(Component* owner, std::string name = {});
    ~TabSheet() override;
    using Control::Caption;
    using Control::Font;
    using Control::SetCaption;
    using Control::SetFont;

    ui::PageControl* PageControl() const { return pageControl_; }
    // Puts the page into a page control (its parent).
    void SetPageControl(ui::PageControl* pageControl);
    int PageIndex() const;
    void SetPageIndex(int index);
    bool TabVisible() const { return tabVisible_; }
    void SetTabVisible(bool v);

    NotifyEvent OnShow;
    NotifyEvent OnHide;

private:
    friend class PageControl;
    ui::PageControl* pageControl_ = nullptr;
    bool tabVisible_ = true;
};

using TabChangingEvent = std::function<void(Component* Sender, bool& AllowChange)>;

// Delphi's TPageControl.
class PageControl : public WinControl {
    VELTA_UI_CLASS("TPageControl")
public:
    explicit PageControl(Component* owner, std::string name = {});
    // Its pages outlive it when a form declares them after it: they forget it.
    ~PageControl() override;
    using Control::Font;
    using Control::SetFont;

    int PageCount() const { return static_cast<int>(pages_.size()); }
    TabSheet* Pages(int index) const { return pages_.at(index); }
    TabSheet* ActivePage() const { return activePage_; }
    // Programmatic: shows the page (its OnShow, the old page's OnHide)
    // without OnChanging / OnChange.
    void SetActivePage(TabSheet* page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);
    // The person clicks a tab: OnChanging may refuse, then the page and OnChange.
    void ClickTab(TabSheet* page);

    NotifyEvent OnChange;
    TabChangingEvent OnChanging;

protected:
    void ControlInserted(Control* control) override;
    void ControlRemoving(Control* control) override;

private:
    friend class TabSheet;
    std::vector<TabSheet*> pages_;
    TabSheet* activePage_ = nullptr;
};

enum class ToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };

// Delphi's TToolBar: a container of tool buttons and speed buttons.
class ToolBar : public WinControl {
    VELTA_UI_CLASS("TToolBar")
public:
    explicit ToolBar(Component* owner, std::string name = {});
    using Control::Caption;
    using Control::Color;
    using Control::Font;
    using Control::SetCaption;
    using Control::SetColor;
    using Control::SetFont;
    int ButtonWidth() const { return buttonWidth_; }
    void SetButtonWidth(int v) {
        buttonWidth_ = v;
        LayoutChanged();
    }
    int ButtonHeight() const { return buttonHeight_; }
    void SetButtonHeight(int v) {
        buttonHeight_ = v;
        LayoutChanged();
    }
    bool Flat() const { return flat_; }
    void SetFlat(bool v) { flat_ = v; }
    bool ShowCaptions() const { return showCaptions_; }
    void SetShowCaptions(bool v) {
        showCaptions_ = v;
        LayoutChanged();
    }

private:
    int buttonWidth_ = 23;
    int buttonHeight_ = 22;
    bool flat_ = true;
    bool showCaptions_ = false;
};

// Delphi's TToolButton (buttons, separators and dividers of a tool bar).
class ToolButton : public Control {
    VELTA_UI_CLASS("TToolButton")
public:
    explicit ToolButton(Component* owner, std::string name = {});
    using Control::Caption;
    using Control::SetCaption;
    ToolButtonStyle Style() const { return style_; }
    void SetStyle(ToolButtonStyle v) { style_ = v; }
    bool Down() const { return down_; }
    void SetDown(bool v) { down_ = v; }
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int v) { imageIndex_ = v; }
    void MouseClick() override;

private:
    ToolButtonStyle style_ = ToolButtonStyle::tbsButton;
    bool down_ = false;
    int imageIndex_ = -1;
};

struct StatusPanel {
    std::string Text;
    int Width = 50;
    ui::Alignment Alignment = ui::Alignment::taLeftJustify;
};

// Delphi's TStatusBar.
class StatusBar : public WinControl {
    VELTA_UI_CLASS("TStatusBar")
public:
    explicit StatusBar(Component* owner, std::string name = {});
    using Control::Font;
    using Control::SetFont;
    std::vector<StatusPanel>& Panels() { return panels_; }
    const std::vector<StatusPanel>& Panels() const { return panels_; }
    bool SimplePanel() const { return simplePanel_; }
    void SetSimplePanel(bool v) { simplePanel_ = v; }
    const std::string& SimpleText() const { return simpleText_; }
    void SetSimpleText(std::string v);

private:
    std::vector<StatusPanel> panels_;
    bool simplePanel_ = false;
    std::string simpleText_;
};

// Delphi's TProgressBar.
class ProgressBar : public WinControl {
    VELTA_UI_CLASS("TProgressBar")
public:
    explicit ProgressBar(Component* owner, std::string name = {});
    int Min() const { return min_; }
    void SetMin(int v) {
        min_ = v;
        SetPosition(position_);
    }
    int Max() const { return max_; }
    void SetMax(int v) {
        max_ = v;
        SetPosition(position_);
    }
    int Position() const { return position_; }
    // Kept within Min and Max.
    void SetPosition(int v);
    int Step() const { return step_; }
    void SetStep(int v) { step_ = v; }
    void StepIt() { SetPosition(position_ + step_); }
    void StepBy(int delta) { SetPosition(position_ + delta); }

private:
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    int step_ = 10;
};

// The attributes a rich-text line is written with (SelAttributes).
struct TextAttributes {
    ui::Color TextColor = clWindowText;
    FontStyles Style = 0;
    bool operator==(const TextAttributes&) const = default;
};

struct RichLine {
    std::string Text;
    TextAttributes Attributes;
};

// Delphi's TRichEdit, as the consoles use it for progress logs: lines
// appended with a colour and a style, read back with their attributes, and
// saved as plain text.
class CustomRichEdit : public CustomMemo {
    VELTA_UI_CLASS("TCustomRichEdit")
public:
    explicit CustomRichEdit(Component* owner, std::string name = {});
    // Attributes of the text written next.
    TextAttributes& SelAttributes() { return selAttributes_; }
    // Lines.Add with the current SelAttributes.
    void AddLine(const std::string& line);
    void AddLine(const std::string& line, ui::Color color, FontStyles style = 0);
    const std::vector<RichLine>& RichLines() const { return lines_; }
    // The text, one line per CR LF; raises when the file cannot be written.
    void SaveToFile(const std::string& path) const;
    void ClearLines();

protected:
    void SetTextValue(std::string text) override;

private:
    std::vector<RichLine> lines_;
    TextAttributes selAttributes_;
    bool syncing_ = false;
};

class RichEdit : public CustomRichEdit {
    VELTA_UI_CLASS("TRichEdit")
public:
    using CustomRichEdit::CustomRichEdit;
};

}  // namespace velta::ui
