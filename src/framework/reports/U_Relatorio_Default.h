#pragma once

// TF_Relatorio_Default: the listing report frame of the older generation
// (A4 in millimetres, nothing printed for an empty list): the page header
// with the company logo, the title on the right and a line; the page footer
// with the system's name, the print date and time and the page number.
// Positions of the report's items are kept in screen units (pixels at 96
// per inch), as the listing builders place them.

#include <memory>
#include <string>

#include "platform/report/GraphicElements.h"
#include "platform/report/Report.h"
#include "platform/report/TextElements.h"
#include "platform/ui/Form.h"

namespace velta::report {
class Pipeline;
}

// A caption on `band` at (left, top), `width` wide and 4.5 high, in
// millimetres.
velta::report::Label& RotuloMm(velta::report::Band& band, const std::string& nome,
                               const std::string& texto, double left, double top, double width,
                               bool negrito = false, double tamanho = 8);

// Screen units to millimetres and back.
double UnidadesParaMm(double unidades);
double MmParaUnidades(double mm);

class TF_Relatorio_Default : public velta::ui::Form {
    VELTA_UI_CLASS("TF_Relatorio_Default")
public:
    explicit TF_Relatorio_Default(velta::ui::Component* AOwner,
                                  std::string name = "F_Relatorio_Default");
    ~TF_Relatorio_Default() override;

    velta::report::Report QuickRep1{"QuickRep1"};
    // Page header: logo, title (right-aligned), line.
    velta::report::Band* QRBand2 = nullptr;
    velta::report::Image* QRImage1 = nullptr;
    velta::report::Label* QRLabel1 = nullptr;
    velta::report::Line* QRShape1 = nullptr;
    // Page footer.
    velta::report::Band* QRBand4 = nullptr;
    velta::report::Label* QRLabel4 = nullptr;
    velta::report::Label* QRLabel5 = nullptr;
    velta::report::SystemVariable* QRSysData1 = nullptr;
    velta::report::Label* QRLabel6 = nullptr;
    velta::report::SystemVariable* QRSysData2 = nullptr;
    velta::report::Line* QRShape2 = nullptr;

    // The report reads the rows of `pipeline` (owned by the report).
    void DefineDados(std::unique_ptr<velta::report::Pipeline> pipeline);
    // The report has rows to print.
    bool TemDados() const;
    // Loads the company logo into QRImage1 once (Tag 1 afterwards), when
    // the image is shown; any failure leaves the logo out.
    void CarregaLogotipo();

protected:
    // Generation 5 also loads the logo before the page header prints.
    TF_Relatorio_Default(velta::ui::Component* AOwner, std::string name, bool logoNoCabecalho);

private:
    velta::report::Pipeline* dados_ = nullptr;
};

// The width, in screen units, the page leaves for a band.
double LarguraUtil(const velta::report::Report& report);
