#pragma once

// TF_Preview: the report preview window. Every print button shows its report
// through Execute; the page field (a numeric edit) and the zoom list drive
// the viewer, whose pages are generated the first time the page field takes
// the focus.
//
// Callers create the window into F_Preview, call Execute with their report
// and release the window afterwards; the report stays the caller's.

#include <functional>
#include <string>

#include "framework/forms/NumEdit.h"
#include "platform/report/Document.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/PageViewer.h"
#include "platform/ui/StdCtrls.h"

namespace velta::report {
class Report;
}

// The report viewer: the generated pages of a bound report, the page shown,
// the zoom and the vertical scroll position within the page.
class TppViewer : public velta::ui::PageViewer {
    VELTA_UI_CLASS("TppViewer")
public:
    enum class TZoom { PageWidth, WholePage, Percentage };
    // Pixels one scroll step moves.
    static constexpr int kScrollStep = 10;

    explicit TppViewer(velta::ui::Component* AOwner, std::string name = {});

    velta::report::Report* Report() const { return report_; }
    void SetReport(velta::report::Report* report);
    // Lays the report out into pages (the first page is shown).
    void GeneratePages();
    const velta::report::Document& Pages() const { return document_; }
    int PageCount() const { return document_.PageCount(); }
    // The page shown, from 1; 0 before the pages are generated.
    int AbsolutePageNo() const { return page_; }

    void FirstPage();
    void PriorPage();
    void NextPage();
    void LastPage();
    // Shows page `page`, kept within the pages.
    void GotoPage(int page);

    TZoom ZoomSetting() const { return zoomSetting_; }
    // The scale in percent (page width and whole page are computed from the
    // viewer's size).
    int ZoomPercentage() const;
    void SetZoomSetting(TZoom zoom);
    void SetZoomPercentage(int percentage);

    // Position within the page, in pixels of the zoomed page: vertical and
    // horizontal.
    int ScrollPosition() const { return scroll_; }
    int HorizontalPosition() const { return scrollX_; }
    int MaxScroll() const;
    int MaxHorizontal() const;
    bool AtTop() const { return scroll_ <= 0; }
    bool AtBottom() const { return scroll_ >= MaxScroll(); }
    // Moves by scroll steps (negative: up or left).
    void ScrollBy(int steps);
    void ScrollSideways(int steps);
    void ScrollToTop() { SetScroll(0); }
    void ScrollToBottom() { SetScroll(MaxScroll()); }

    // Prints the report to the printer (with the print dialog).
    void Print();

    const std::string& Status() const { return status_; }

    // What the window shows.
    int ViewPageCount() const override { return PageCount(); }
    int ViewPageIndex() const override { return page_ - 1; }
    int ViewZoomPercentage() const override { return ZoomPercentage(); }
    int ViewScrollX() const override { return scrollX_; }
    int ViewScrollY() const override { return scroll_; }
    velta::ui::PageBitmap PagePicture(int index, int percentage) const override;
    std::string EmptyText() const override;
    // The wheel scrolls the page a few steps a notch; past the page's end it
    // turns to the next page's top (before its start, the prior page's end).
    void WheelScroll(int notches, bool sideways) override;
    static constexpr int kWheelSteps = 4;

    velta::ui::NotifyEvent OnPageChange;
    velta::ui::NotifyEvent OnStatusChange;

private:
    // The page's size in pixels at the zoom in force.
    double ZoomedWidth() const;
    double ZoomedHeight() const;
    void SetScroll(int position);
    void SetStatus(std::string status);
    void PageChanged();

    velta::report::Report* report_ = nullptr;
    velta::report::Document document_;
    int page_ = 0;
    TZoom zoomSetting_ = TZoom::PageWidth;
    int percentage_ = 100;
    int scroll_ = 0;
    int scrollX_ = 0;
    std::string status_;
};

class TF_Preview : public velta::ui::Form {
    VELTA_UI_CLASS("TF_Preview")
public:
    explicit TF_Preview(velta::ui::Component* AOwner, std::string name = "F_Preview");
    ~TF_Preview() override;

    TppViewer ppViewer1{this, "ppViewer1"};
    velta::ui::Panel Panel1{this, "Panel1"};
    velta::ui::Label L_Status{this, "L_Status"};
    velta::ui::Panel Panel_ToolBar{this, "Panel_ToolBar"};
    velta::ui::ToolBar ToolBar1{this, "ToolBar1"};
    velta::ui::SpeedButton B_Sair{this, "B_Sair"};
    velta::ui::SpeedButton B_Imprime{this, "B_Imprime"};
    velta::ui::SpeedButton SpeedButton3{this, "SpeedButton3"};
    velta::ui::SpeedButton SpeedButton4{this, "SpeedButton4"};
    velta::ui::SpeedButton SpeedButton5{this, "SpeedButton5"};
    velta::ui::SpeedButton SpeedButton6{this, "SpeedButton6"};
    velta::ui::Label Label1{this, "Label1"};
    TNumEdit NumEdit1{this, "NumEdit1"};
    velta::ui::Label Label2{this, "Label2"};
    velta::ui::ComboBox AdrockComboBox1{this, "AdrockComboBox1"};
    velta::ui::PopupMenu PopupMenu1{this, "PopupMenu1"};
    velta::ui::MenuItem Imprime1{this, "Imprime1"};
    velta::ui::MenuItem Irparapgina1{this, "Irparapgina1"};
    velta::ui::MenuItem Zoom1{this, "Zoom1"};
    velta::ui::MenuItem Sair1{this, "Sair1"};

    // The report was generated in this showing.
    bool Executed = false;

    // Binds the report to the viewer and shows the window modally.
    void Execute(velta::report::Report& Report);

    void FormShow(velta::ui::Component* Sender);
    // The page field takes the focus: the pages are generated once.
    void NumEdit1Enter(velta::ui::Component* Sender);
    // Leaving the page field (or Enter in it) goes to the page typed.
    void NumEdit1Exit(velta::ui::Component* Sender);
    void NumEdit1KeyDown(velta::ui::Component* Sender, velta::ui::Word& Key,
                         velta::ui::ShiftState Shift);
    void NumEdit1KeyPress(velta::ui::Component* Sender, velta::ui::KeyChar& Key);
    void AdrockComboBox1Change(velta::ui::Component* Sender);
    void SpeedButton3Click(velta::ui::Component* Sender);
    void SpeedButton4Click(velta::ui::Component* Sender);
    void SpeedButton5Click(velta::ui::Component* Sender);
    void SpeedButton6Click(velta::ui::Component* Sender);
    void B_ImprimeClick(velta::ui::Component* Sender);
    void B_SairClick(velta::ui::Component* Sender);
    void Irparapgina1Click(velta::ui::Component* Sender);
    void Zoom1Click(velta::ui::Component* Sender);
    void ppViewer1PageChange(velta::ui::Component* Sender);
    void ppViewer1StatusChange(velta::ui::Component* Sender);

private:
    void IrParaPaginaDigitada();
};

extern TF_Preview* F_Preview;

// Creates the preview window into F_Preview, shows the report in it and
// releases the window afterwards (also on error).
void VisualizaRelatorio(velta::report::Report& Report);
