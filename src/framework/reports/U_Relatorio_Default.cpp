/*
 * Builds the fixed frame of a listing report in code and leaves the detail to whoever adds bands
 * and data. Element positions are written in screen units and pass through Poe, which converts
 * them to the millimetres the report works in. DefineDados attaches the rows, and TemDados can
 * then tell whether there is anything to print. The logo is loaded from print events, not during
 * construction.
 */
#include "framework/reports/U_Relatorio_Default.h"

#include "framework/reports/U_Relatorio_Default5.h"
#include "platform/ui/FormRegistry.h"

#include "framework/global/LogoRelatorio.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Placement.h"

using namespace velta::report;

Label& RotuloMm(Band& band, const std::string& nome, const std::string& texto, double left,
                double top, double width, bool negrito, double tamanho) {
    // These measures are already millimetres and go through unconverted, unlike those given to
    // Poe.
    return PlaceLabel(band, nome, texto, left, top, width, 4.5, tamanho, negrito);
}

double UnidadesParaMm(double unidades) {
    // An inch is 25.4 mm or 96 units, so the 60 units of the header band become 15.875 mm.
    return unidades * 25.4 / 96.0;
}

double MmParaUnidades(double mm) {
    return mm * 96.0 / 25.4;
}

double LarguraUtil(const Report& report) {
    const PageLayout& p = report.PrinterSetup;
    // With a 210 mm page and margins of 10 mm on each side, for example, 190 mm remain, which is
    // about 718 units.
    return MmParaUnidades(p.PageWidth() - p.MarginLeft - p.MarginRight);
}

namespace {

// An element placed in screen units.
template <class E>
E& Poe(Band& band, const std::string& name, double left, double top, double width, double height) {
    E& e = band.Add<E>(name);
    e.Left = UnidadesParaMm(left);
    e.Top = UnidadesParaMm(top);
    e.Width = UnidadesParaMm(width);
    e.Height = UnidadesParaMm(height);
    return e;
}

}  // namespace

TF_Relatorio_Default::TF_Relatorio_Default(velta::ui::Component* AOwner, std::string name)
    : TF_Relatorio_Default(AOwner, std::move(name), false) {}

TF_Relatorio_Default::TF_Relatorio_Default(velta::ui::Component* AOwner, std::string name,
                                           bool logoNoCabecalho)
    : Form(AOwner, std::move(name)) {
    // The paper comes first because LarguraUtil reads the page width from PrinterSetup. The result
    // is used once for the widths below, so changing the paper later does not resize these
    // elements.
    QuickRep1.PrinterSetup.SetPaper("A4");
    const double largura = LarguraUtil(QuickRep1);

    QRBand2 = &QuickRep1.AddBand(BandKind::PageHeader, "QRBand2", UnidadesParaMm(60));
    QRImage1 = &Poe<Image>(*QRBand2, "QRImage1", 0, 0, 150, 50);
    QRImage1->Stretch = true;
    QRImage1->MaintainAspectRatio = true;
    // The title starts 10 units after the 150-unit logo and takes the rest of the usable width.
    QRLabel1 = &Poe<Label>(*QRBand2, "QRLabel1", 160, 15, largura - 160, 24);
    QRLabel1->Caption = "Título do Relatório";
    QRLabel1->Alignment = Alignment::Right;
    QRLabel1->Font.size = 14;
    QRLabel1->Font.bold = true;
    QRShape1 = &Poe<Line>(*QRBand2, "QRShape1", 0, 54, largura, 4);
    QRShape1->Edge = Line::Position::Bottom;

    QRBand4 = &QuickRep1.AddBand(BandKind::PageFooter, "QRBand4", UnidadesParaMm(24));
    QRShape2 = &Poe<Line>(*QRBand4, "QRShape2", 0, 0, largura, 4);
    QRLabel4 = &Poe<Label>(*QRBand4, "QRLabel4", 0, 6, 250, 16);
    QRLabel4->Caption = "VELTA - Sistemas Corporativos";
    QRLabel5 = &Poe<Label>(*QRBand4, "QRLabel5", 400, 6, 50, 16);
    QRLabel5->Caption = "Emissão:";
    QRSysData1 = &Poe<SystemVariable>(*QRBand4, "QRSysData1", 450, 6, 130, 16);
    QRSysData1->Pattern = "{date} {time}";
    QRLabel6 = &Poe<Label>(*QRBand4, "QRLabel6", 600, 6, 50, 16);
    QRLabel6->Caption = "Página:";
    QRSysData2 = &Poe<SystemVariable>(*QRBand4, "QRSysData2", 650, 6, 60, 16);
    QRSysData2->Pattern = "{page}";
    // Labels and system variables are different types, so the list is spelled out with their
    // common base to let one loop set the font.
    for (TextElement* t :
         std::initializer_list<TextElement*>{QRLabel4, QRLabel5, QRSysData1, QRLabel6, QRSysData2})
        t->Font.size = 8;

    QuickRep1.BeforePrint = [this](Report&) { CarregaLogotipo(); };
    // Set only when a derived class passes true, as TF_Relatorio_Default5 does; the report-level
    // hook above is set in both cases.
    if (logoNoCabecalho)
        QRBand2->BeforePrint = [this](Band&) { CarregaLogotipo(); };
}

TF_Relatorio_Default::~TF_Relatorio_Default() = default;

void TF_Relatorio_Default::DefineDados(std::unique_ptr<Pipeline> pipeline) {
    // The raw pointer and the name must be taken before the move, which leaves `pipeline` empty.
    // The pointer passed in must not be null, because its name is read here.
    dados_ = pipeline.get();
    QuickRep1.DataPipeline = pipeline->Name();
    QuickRep1.AddPipeline(std::move(pipeline));
}

// Moves the pipeline to its first row as a side effect, so a caller in the middle of reading loses
// its place. Without a pipeline the answer is false.
bool TF_Relatorio_Default::TemDados() const {
    if (dados_ == nullptr)
        return false;
    dados_->Open();
    dados_->First();
    return !dados_->Eof();
}

void TF_Relatorio_Default::CarregaLogotipo() {
    CarregarLogoRelatorio(*QRImage1);
}

VELTA_REGISTER_FORM(TF_Relatorio_Default)

VELTA_REGISTER_FORM(TF_Relatorio_Default5)
