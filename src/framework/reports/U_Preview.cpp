/*
 * Shows a report in a modal window, page by page, and prints it. The viewer keeps a pointer to the
 * report and the document generated from it; current page, zoom and scroll position are state over
 * that document. The form drives the viewer from its buttons, keys, page box and zoom list, and
 * hears back through OnPageChange and OnStatusChange. Pages are not generated on showing but when
 * the page box first receives the focus, so the order is SetReport, show, focus, GeneratePages.
 */
#include "framework/reports/U_Preview.h"

#include <algorithm>
#include <cmath>

#include "framework/search/C_Filter.h"
#include "framework/forms/C_Global_Form.h"
#include "platform/report/Report.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/FormRegistry.h"

using namespace velta::ui;

TF_Preview* F_Preview = nullptr;

// Returns only after the window is closed. The window is released on both ways out, so an error
// while showing the report does not leave it behind.
void VisualizaRelatorio(velta::report::Report& Report) {
    F_Preview = Create<TF_Preview>(&App());
    try {
        F_Preview->Execute(Report);
    } catch (...) {
        Free(F_Preview);
        throw;
    }
    Free(F_Preview);
}

namespace {

// Millimetres to pixels at 96 pixels per inch.
double Pixels(double mm) {
    // An A4 page, 210 mm wide, gives about 794 pixels.
    return mm * 96.0 / 25.4;
}

struct TEntradaZoom {
    const char* texto;
    TppViewer::TZoom zoom;
    int percentual;
};

// The order matters: the combo box is filled from this table and the chosen position is used as an
// index into it, and FormShow relies on entry 0 being the page width. The number is read only for
// Percentage entries.
const TEntradaZoom kZoom[] = {
    {"Largura da Página", TppViewer::TZoom::PageWidth, 0},
    {"Página Inteira", TppViewer::TZoom::WholePage, 0},
    {"Tamanho Normal", TppViewer::TZoom::Percentage, 100},
    {"10%", TppViewer::TZoom::Percentage, 10},
    {"25%", TppViewer::TZoom::Percentage, 25},
    {"50%", TppViewer::TZoom::Percentage, 50},
    {"75%", TppViewer::TZoom::Percentage, 75},
    {"100%", TppViewer::TZoom::Percentage, 100},
    {"150%", TppViewer::TZoom::Percentage, 150},
};

}  // namespace

// ---- TppViewer ---------------------------------------------------------------

TppViewer::TppViewer(Component* AOwner, std::string name) : PageViewer(AOwner, std::move(name)) {
    SetDefaultSize(800, 600);
}

// The index counts from 0, unlike page_, which counts from 1. The percentage becomes a resolution:
// 150 renders at 144 dots per inch, 50 at 48. An index outside the document gives an empty
// picture.
velta::ui::PageBitmap TppViewer::PagePicture(int index, int percentage) const {
    if (index < 0 || index >= PageCount())
        return {};
    velta::report::Document::Image image = document_.Bitmap(index, 96.0 * percentage / 100.0);
    return {image.width, image.height, image.stride, std::move(image.pixels)};
}

std::string TppViewer::EmptyText() const {
    if (report_ == nullptr)
        return "Nenhum relatório para visualizar";
    return "O relatório não tem páginas";
}

// The report is borrowed, so it has to outlive its use here. The old document is dropped at once,
// and page 0 means that there is no current page, which the zoom and size methods test before they
// ask the document for a page.
void TppViewer::SetReport(velta::report::Report* report) {
    report_ = report;
    document_ = velta::report::Document();
    page_ = 0;
    scroll_ = scrollX_ = 0;
}

void TppViewer::GeneratePages() {
    if (report_ == nullptr)
        return;
    SetStatus("Gerando páginas...");
    document_ = report_->Generate();
    // Back to 0 so that GotoPage(1) sees a change. When generating again from page 1 it would
    // otherwise return early, and neither the page event nor the new status would follow.
    page_ = 0;
    GotoPage(1);
    Changed("Pages");
}

void TppViewer::FirstPage() {
    GotoPage(1);
}
void TppViewer::PriorPage() {
    GotoPage(page_ - 1);
}
void TppViewer::NextPage() {
    GotoPage(page_ + 1);
}
void TppViewer::LastPage() {
    GotoPage(PageCount());
}

// Requests outside the document are clamped, which is why the prior and next methods need no
// checks: on page 1, PriorPage asks for 0, gets 1 and stops at the comparison; on page 5 of 5,
// NextPage asks for 6 and gets 5.
void TppViewer::GotoPage(int page) {
    if (PageCount() == 0)
        return;
    page = std::clamp(page, 1, PageCount());
    if (page == page_)
        return;
    page_ = page;
    // A new page starts at its top left corner; callers that move backwards scroll to the bottom
    // afterwards.
    scroll_ = scrollX_ = 0;
    PageChanged();
}

void TppViewer::PageChanged() {
    Changed("AbsolutePageNo");
    if (OnPageChange)
        OnPageChange(this);
    SetStatus("Página " + std::to_string(page_) + " de " + std::to_string(PageCount()));
}

void TppViewer::SetStatus(std::string status) {
    status_ = std::move(status);
    if (OnStatusChange)
        OnStatusChange(this);
}

// The fitting modes are worked out from the control's present size on each call, so they follow a
// resize. For an A4 page in an 800 by 600 viewer, PageWidth gives 101, and WholePage takes the
// smaller ratio, 600 over 1123 pixels, giving 53. Without a page there is nothing to measure and
// the stored percentage is returned.
int TppViewer::ZoomPercentage() const {
    if (page_ == 0 || zoomSetting_ == TZoom::Percentage)
        return percentage_;
    const double largura = Width() / Pixels(document_.PageWidth(page_ - 1));
    const double altura = Height() / Pixels(document_.PageHeight(page_ - 1));
    const double escala = zoomSetting_ == TZoom::PageWidth ? largura : std::min(largura, altura);
    return static_cast<int>(std::lround(escala * 100));
}

void TppViewer::SetZoomSetting(TZoom zoom) {
    zoomSetting_ = zoom;
    SetScroll(scroll_);
    Changed("Zoom");
}

void TppViewer::SetZoomPercentage(int percentage) {
    zoomSetting_ = TZoom::Percentage;
    // Kept at 1 or more, so that the page never shrinks to nothing or gets a negative size.
    percentage_ = std::max(1, percentage);
    SetScroll(scroll_);
    Changed("Zoom");
}

double TppViewer::ZoomedWidth() const {
    return page_ == 0 ? 0 : Pixels(document_.PageWidth(page_ - 1)) * ZoomPercentage() / 100.0;
}

double TppViewer::ZoomedHeight() const {
    return page_ == 0 ? 0 : Pixels(document_.PageHeight(page_ - 1)) * ZoomPercentage() / 100.0;
}

int TppViewer::MaxScroll() const {
    // The part of the page that does not fit: 1123 pixels in a viewer 600 high leave 523. A page
    // shorter than the viewer gives 0, which pins the scroll position to the top.
    return std::max(0, static_cast<int>(std::lround(ZoomedHeight())) - Height());
}

int TppViewer::MaxHorizontal() const {
    return std::max(0, static_cast<int>(std::lround(ZoomedWidth())) - Width());
}

void TppViewer::SetScroll(int position) {
    scroll_ = std::clamp(position, 0, MaxScroll());
    // Both zoom setters come through here with the unchanged vertical position, so the sideways
    // position has to be limited again too: a smaller zoom can leave either one beyond the new
    // edge.
    scrollX_ = std::clamp(scrollX_, 0, MaxHorizontal());
    Changed("ScrollPosition");
}

void TppViewer::ScrollBy(int steps) {
    SetScroll(scroll_ + steps * kScrollStep);
}

void TppViewer::ScrollSideways(int steps) {
    scrollX_ = std::clamp(scrollX_ + steps * kScrollStep, 0, MaxHorizontal());
    Changed("ScrollPosition");
}

// Positive notches move down. The page turns only when the edge was already reached before this
// call, so the movement that arrives at the edge stops there. At the bottom of page 2 of 3, three
// notches at once still turn just one page, to the top of page 3.
void TppViewer::WheelScroll(int notches, bool sideways) {
    if (page_ == 0 || notches == 0)
        return;
    if (sideways)
        return ScrollSideways(notches * kWheelSteps);
    if (notches > 0 && AtBottom()) {
        if (page_ < PageCount()) {
            NextPage();
            ScrollToTop();
        }
        return;
    }
    if (notches < 0 && AtTop()) {
        if (page_ > 1) {
            PriorPage();
            // Moving to a page lands at its top; going up, the reading continues from the bottom.
            ScrollToBottom();
        }
        return;
    }
    ScrollBy(notches * kWheelSteps);
}

// Borrows two settings of the caller's report, the device and the print dialog, and puts both back
// whether printing succeeds or throws. Otherwise a later use of the same report would still go to
// the printer.
void TppViewer::Print() {
    if (report_ == nullptr)
        return;
    const std::string dispositivo = report_->DeviceType;
    const bool dialogo = report_->ShowPrintDialog;
    report_->DeviceType = "Printer";
    report_->ShowPrintDialog = true;
    try {
        report_->Print();
    } catch (...) {
        report_->DeviceType = dispositivo;
        report_->ShowPrintDialog = dialogo;
        throw;
    }
    report_->DeviceType = dispositivo;
    report_->ShowPrintDialog = dialogo;
}

// ---- TF_Preview --------------------------------------------------------------

TF_Preview::TF_Preview(Component* AOwner, std::string name) : Form(AOwner, std::move(name)) {
    AjustaFormularioBase(*this);
    SetCaption("Visualização");
    SetWindowState(WindowState::wsMaximized);
    SetBounds(0, 0, 1024, 700);

    Panel_ToolBar.SetParent(this);
    Panel_ToolBar.SetAlign(Align::alTop);
    Panel_ToolBar.SetHeight(37);
    Panel_ToolBar.SetColor(clWhite);
    ToolBar1.SetParent(&Panel_ToolBar);
    ToolBar1.SetAlign(Align::alClient);
    ToolBar1.SetButtonWidth(70);
    ToolBar1.SetButtonHeight(26);
    ToolBar1.SetShowCaptions(true);
    MontaBotaoBarra(ToolBar1, B_Sair, "&Sair", "Fechar a janela");
    MontaBotaoBarra(ToolBar1, B_Imprime, "&Imprime", "Imprimir o relatório");
    SpeedButton3.SetGlyph("first");
    MontaBotaoBarra(ToolBar1, SpeedButton3, "", "Primeira página");
    SpeedButton4.SetGlyph("prior");
    MontaBotaoBarra(ToolBar1, SpeedButton4, "", "Página anterior");
    SpeedButton5.SetGlyph("next");
    MontaBotaoBarra(ToolBar1, SpeedButton5, "", "Próxima página");
    SpeedButton6.SetGlyph("last");
    MontaBotaoBarra(ToolBar1, SpeedButton6, "", "Última página");
    Label1.SetParent(&ToolBar1);
    Label1.SetCaption("Paginação");
    NumEdit1.SetParent(&ToolBar1);
    // First in the tab order, because entering this box is what generates the pages.
    NumEdit1.SetTabStop(true);
    NumEdit1.SetTabOrder(0);
    NumEdit1.SetAlignment(Alignment::taCenter);
    NumEdit1.SetDecimals(0);
    NumEdit1.SetHint("Ir para a página ...");
    NumEdit1.SetShowHint(true);
    NumEdit1.SetValue(1);
    Label2.SetParent(&ToolBar1);
    Label2.SetCaption("Zoom");
    AdrockComboBox1.SetParent(&ToolBar1);
    AdrockComboBox1.SetTabStop(true);
    AdrockComboBox1.SetTabOrder(1);
    AdrockComboBox1.SetHint("Zoom");
    AdrockComboBox1.SetShowHint(true);
    AdrockComboBox1.SetStyle(ComboBoxStyle::csDropDownList);
    for (const TEntradaZoom& entrada : kZoom)
        AdrockComboBox1.Items().Add(entrada.texto);

    Panel1.SetParent(this);
    Panel1.SetAlign(Align::alBottom);
    Panel1.SetHeight(19);
    L_Status.SetParent(&Panel1);
    ppViewer1.SetParent(this);
    ppViewer1.SetAlign(Align::alClient);

    Imprime1.SetCaption("Imprime");
    Imprime1.SetShortCut(ShortCut('P', ssCtrl));
    Irparapgina1.SetCaption("Ir para página ...");
    Irparapgina1.SetShortCut(ShortCut('G', ssCtrl));
    Zoom1.SetCaption("Zoom");
    Zoom1.SetShortCut(ShortCut('Z', ssCtrl));
    Sair1.SetCaption("Sair");
    Sair1.SetShortCut(ShortCut(VK_ESCAPE, 0));
    for (MenuItem* item : {&Imprime1, &Irparapgina1, &Zoom1, &Sair1})
        PopupMenu1.Add(item);
    SetPopupMenu(&PopupMenu1);

    // The handlers are bound after the controls have their starting values, so setting those
    // values above cannot run them.
    OnShow = Bind(this, &TF_Preview::FormShow);
    NumEdit1.OnEnter = Bind(this, &TF_Preview::NumEdit1Enter);
    NumEdit1.OnExit = Bind(this, &TF_Preview::NumEdit1Exit);
    NumEdit1.OnKeyDown = Bind(this, &TF_Preview::NumEdit1KeyDown);
    NumEdit1.OnKeyPress = Bind(this, &TF_Preview::NumEdit1KeyPress);
    AdrockComboBox1.OnChange = Bind(this, &TF_Preview::AdrockComboBox1Change);
    SpeedButton3.OnClick = Bind(this, &TF_Preview::SpeedButton3Click);
    SpeedButton4.OnClick = Bind(this, &TF_Preview::SpeedButton4Click);
    SpeedButton5.OnClick = Bind(this, &TF_Preview::SpeedButton5Click);
    SpeedButton6.OnClick = Bind(this, &TF_Preview::SpeedButton6Click);
    B_Imprime.OnClick = Bind(this, &TF_Preview::B_ImprimeClick);
    Imprime1.OnClick = Bind(this, &TF_Preview::B_ImprimeClick);
    B_Sair.OnClick = Bind(this, &TF_Preview::B_SairClick);
    Sair1.OnClick = Bind(this, &TF_Preview::B_SairClick);
    Irparapgina1.OnClick = Bind(this, &TF_Preview::Irparapgina1Click);
    Zoom1.OnClick = Bind(this, &TF_Preview::Zoom1Click);
    ppViewer1.OnPageChange = Bind(this, &TF_Preview::ppViewer1PageChange);
    ppViewer1.OnStatusChange = Bind(this, &TF_Preview::ppViewer1StatusChange);
}

TF_Preview::~TF_Preview() {
    // Clears the global only when it points at this window, so destroying another instance leaves
    // it alone.
    if (F_Preview == this)
        F_Preview = nullptr;
}

void TF_Preview::Execute(velta::report::Report& Report) {
    // Comes before ShowModal, since entering the page box during the showing calls GeneratePages,
    // which does nothing without a report.
    ppViewer1.SetReport(&Report);
    ShowModal();
}

void TF_Preview::FormShow(Component* Sender) {
    (void)Sender;
    // Reset on each showing, so that a window shown again generates its pages anew.
    Executed = false;
    AdrockComboBox1.SetItemIndex(0);
    ppViewer1.SetZoomSetting(TppViewer::TZoom::PageWidth);
}

void TF_Preview::NumEdit1Enter(Component* Sender) {
    (void)Sender;
    // The focus comes back to this box after each zoom choice; without the flag that would rebuild
    // the document and return to page 1. It is set after the generation, so one that throws is
    // tried again on the next entry.
    if (Executed)
        return;
    ppViewer1.GeneratePages();
    Executed = true;
}

void TF_Preview::IrParaPaginaDigitada() {
    ppViewer1.GotoPage(static_cast<int>(NumEdit1.Value()));
    // Written back because the viewer may have clamped the number, and it reports no page change
    // when the page stays the same. Typing 99 while on page 5 of 5 puts 5 in the box again.
    NumEdit1.SetValue(ppViewer1.AbsolutePageNo());
}

void TF_Preview::NumEdit1Exit(Component* Sender) {
    (void)Sender;
    IrParaPaginaDigitada();
}

void TF_Preview::NumEdit1KeyPress(Component* Sender, KeyChar& Key) {
    (void)Sender;
    if (Key != 13)
        return;
    // A zeroed key counts as handled, so Enter is not processed further.
    Key = 0;
    IrParaPaginaDigitada();
}

// Makes the page box the keyboard control of the whole viewer. Page Down and Page Up scroll by ten
// steps and turn the page only from the edge, landing at the top or the bottom so that reading
// continues. Home and End stay within the page unless Ctrl is held, when they go to the first or
// last page.
void TF_Preview::NumEdit1KeyDown(Component* Sender, Word& Key, ShiftState Shift) {
    (void)Sender;
    const bool ctrl = (Shift & ssCtrl) != 0;
    TppViewer& v = ppViewer1;
    switch (Key) {
        case VK_NEXT:
            if (!v.AtBottom()) {
                v.ScrollBy(10);
            } else if (v.AbsolutePageNo() < v.PageCount()) {
                v.NextPage();
                v.ScrollToTop();
            }
            break;
        case VK_PRIOR:
            if (!v.AtTop()) {
                v.ScrollBy(-10);
            } else if (v.AbsolutePageNo() > 1) {
                v.PriorPage();
                v.ScrollToBottom();
            }
            break;
        case VK_HOME:
            if (ctrl)
                v.FirstPage();
            else
                v.ScrollToTop();
            break;
        case VK_END:
            if (ctrl)
                v.LastPage();
            else
                v.ScrollToBottom();
            break;
        case VK_UP:
            v.ScrollBy(-1);
            break;
        case VK_DOWN:
            v.ScrollBy(1);
            break;
        case VK_LEFT:
            v.ScrollSideways(-1);
            break;
        case VK_RIGHT:
            v.ScrollSideways(1);
            break;
        default:
            // Leaves before the key is cleared, so digits and other editing keys still reach the
            // box.
            return;
    }
    Key = 0;
}

void TF_Preview::AdrockComboBox1Change(Component* Sender) {
    (void)Sender;
    const int escolha = AdrockComboBox1.ItemIndex();
    // Nothing selected is -1, which must not index the table.
    if (escolha < 0 || escolha >= static_cast<int>(std::size(kZoom)))
        return;
    const TEntradaZoom& entrada = kZoom[escolha];
    if (entrada.zoom == TppViewer::TZoom::Percentage)
        ppViewer1.SetZoomPercentage(entrada.percentual);
    else
        ppViewer1.SetZoomSetting(entrada.zoom);
    // The scrolling keys are handled by the page box; with the focus left in the list, the arrows
    // would change the zoom instead.
    if (NumEdit1.CanFocus())
        NumEdit1.SetFocus();
}

void TF_Preview::SpeedButton3Click(Component* Sender) {
    (void)Sender;
    ppViewer1.FirstPage();
}
void TF_Preview::SpeedButton4Click(Component* Sender) {
    (void)Sender;
    ppViewer1.PriorPage();
}
void TF_Preview::SpeedButton5Click(Component* Sender) {
    (void)Sender;
    ppViewer1.NextPage();
}
void TF_Preview::SpeedButton6Click(Component* Sender) {
    (void)Sender;
    ppViewer1.LastPage();
}

void TF_Preview::B_ImprimeClick(Component* Sender) {
    (void)Sender;
    ppViewer1.Print();
}

void TF_Preview::B_SairClick(Component* Sender) {
    (void)Sender;
    Close();
}

void TF_Preview::Irparapgina1Click(Component* Sender) {
    (void)Sender;
    NumEdit1.SetFocus();
}

void TF_Preview::Zoom1Click(Component* Sender) {
    (void)Sender;
    AdrockComboBox1.SetFocus();
}

void TF_Preview::ppViewer1PageChange(Component* Sender) {
    (void)Sender;
    // Keeps the box right however the page changed: by button, key, wheel or generation.
    NumEdit1.SetValue(ppViewer1.AbsolutePageNo());
}

void TF_Preview::ppViewer1StatusChange(Component* Sender) {
    (void)Sender;
    L_Status.SetCaption(ppViewer1.Status());
}

VELTA_REGISTER_FORM(TF_Preview)
