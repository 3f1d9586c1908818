// The balance dialog's two A4 reports, by sales region and by sales team:
// the title with the company logo, the region or team and the day, one line
// per product on grey and white in turn, and the system's foot.

#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>

#include "framework/global/LogoRelatorio.h"
#include "framework/reports/U_Relatorio_Default.h"
#include "orders/estoque/U_DigitacaoPedidoConsultaSaldo.h"
#include "platform/report/GraphicElements.h"
#include "platform/report/Placement.h"
#include "platform/report/Report.h"
#include "platform/report/TextElements.h"
#include "platform/report/dataset/DBPipeline.h"

using namespace velta;
using namespace velta::report;

namespace {

constexpr Color kCinza{219, 219, 219};
// Usable width in millimetres: an A4 page of 210 less the two side margins of 6.35 leaves 197.3.
constexpr double kLargura = 197;

// The columns of a product line: field, caption, left, width, right-aligned.
struct Coluna {
    const char* campo;
    const char* titulo;
    double left, width;
    bool direita;
};
// The heading and the detail band both loop over this table, so a caption and its values share
// left and width. The spans must not overlap or pass kLargura: 1 to 99, 101 to 129, 131 to 159 and
// 161 to 196.
constexpr Coluna kColunas[] = {{"DESCRICAO_PRODUTO", "Produto", 1, 98, false},
                               {"ESTOQUE", "Alocado", 101, 28, true},
                               {"VENDIDOS", "Vendido", 131, 28, true},
                               {"DISPONIVEL", "Saldo para Venda", 161, 35, true}};

}  // namespace

// Builds heading, detail and foot over one pipeline named after the query, the name by which the
// field elements refer to their data. The report name decides the rest: RB_RelatorioR gets the
// region's detail band, logo pointer and handlers, and any other name gets the team's. The
// handlers capture this, so the report must not be used after the dialog is gone.
std::unique_ptr<Report> TF_DigitacaoPedidoConsultaSaldo::MontaRelatorio(const std::string& nome,
                                                                        db::Query& dados,
                                                                        const std::string& rotulo,
                                                                        const std::string& campo) {
    auto rp = std::make_unique<Report>(nome);
    rp->PrinterSetup.SetPaper("A4");
    rp->PrinterSetup.MarginTop = rp->PrinterSetup.MarginLeft = rp->PrinterSetup.MarginRight = 6.35;
    rp->PrinterSetup.MarginBottom = 10;
    const std::string P = dados.Name();
    rp->AddPipeline(std::make_unique<DBPipeline>(P, dados));
    rp->DataPipeline = P;

    // The last letter of the report name ends the band name, giving ppHeaderBandR or
    // ppHeaderBandE.
    Band& cab =
        rp->AddBand(BandKind::PageHeader, "ppHeaderBand" + nome.substr(nome.size() - 1), 35);
    Image& logo = AdicionarLogoRelatorio(cab, "ppImage1", 0, 35, 18);
    PlaceLabel(cab, "lblTitulo", "Saldo Estoque", 45, 4, 110, 9, 20, true);
    RotuloMm(cab, "lblGrupo", rotulo, 0, 21, 30, true);
    PlaceField(cab, "DB_" + campo, P, campo, 31, 21, 120, 4.5, 8);
    RotuloMm(cab, "lblData", "Data:", 155, 21, 10, true);
    PlaceField(cab, "DB_DATA", P, "DATA", 166, 21, 30, 4.5, 8, "dd/mm/yyyy");
    for (const Coluna& c : kColunas) {
        Label& l =
            RotuloMm(cab, std::string("col_") + c.campo, c.titulo, c.left, 28, c.width, true);
        if (c.direita)
            l.Alignment = Alignment::Right;
    }
    Line& traco = cab.Add<Line>("linhaColunas");
    traco.Left = 0;
    traco.Top = 33.5;
    traco.Width = kLargura;
    traco.Height = 1;

    Band& det = rp->AddBand(BandKind::Detail,
                            nome == "RB_RelatorioR" ? "ppDetailBand1" : "ppDetailBand2", 5);
    // Alterna finds this shape by the name shpFundo; under another name the lines would lose their
    // alternating colour, with no error.
    Shape& fundo = det.Add<Shape>("shpFundo");
    fundo.Left = 0;
    fundo.Top = 0;
    fundo.Width = kLargura;
    fundo.Height = 5;
    fundo.Filled = true;
    fundo.PenWidth = 0;
    for (const Coluna& c : kColunas) {
        DBText& t = PlaceField(det, std::string("DB_") + c.campo, P, c.campo, c.left, 0.5, c.width,
                               4.5, 8, c.direita ? kFormatoSaldo : "");
        if (c.direita)
            t.Alignment = Alignment::Right;
    }

    Band& rodape = rp->AddBand(BandKind::PageFooter, "ppFooterBand", 8);
    Line& topo = rodape.Add<Line>("linhaRodape");
    topo.Left = 0;
    topo.Top = 0;
    topo.Width = kLargura;
    topo.Height = 1;
    RotuloMm(rodape, "lblSistema", "Velta - Sistemas Corporativos - RB", 0, 2, 52);
    // The foot is laid out without overlap: the label of 52 ends where the first date begins, the
    // user's field runs from 94 to 134, and the page number ends at 182 + 15 = 197, the full
    // width. Moving one part means checking its neighbours.
    for (auto [nomeVariavel, padrao, left, width] :
         {std::tuple{"sysDataSistema", "{date}", 52.0, 20.0},
          std::tuple{"sysEmissao", "{date}", 150.0, 20.0},
          std::tuple{"sysPagina", "{page}", 182.0, 15.0}}) {
        SystemVariable& v = rodape.Add<SystemVariable>(nomeVariavel);
        v.Pattern = padrao;
        v.Left = left;
        v.Top = 2;
        v.Width = width;
        v.Height = 4.5;
        v.Font.size = 8;
    }
    RotuloMm(rodape, "lblUsuario", "Usuário:", 80, 2, 14);
    PlaceField(rodape, "DB_USUARIO", P, "USUARIO", 94, 2, 40, 4.5, 8);
    RotuloMm(rodape, "lblEmissao", "Emissão:", 136, 2, 14);
    RotuloMm(rodape, "lblPagina", "Pag.:", 172, 2, 10);

    // The logo pointer kept here refers to an element inside the report, so it holds as long as
    // the report does. The picture is not loaded while building but by the BeforePrint handler set
    // below.
    const bool porRegiao = nome == "RB_RelatorioR";
    (porRegiao ? logoR_ : logoE_) = &logo;
    if (porRegiao) {
        rp->BeforePrint = [this](Report& r) { RB_RelatorioRBeforePrint(r); };
        det.BeforePrint = [this](Band& b) { ppDetailBand1BeforePrint(b); };
    } else {
        rp->BeforePrint = [this](Report& r) { RB_RelatorioEBeforePrint(r); };
        det.BeforePrint = [this](Band& b) { ppDetailBand2BeforePrint(b); };
    }
    return rp;
}

void TF_DigitacaoPedidoConsultaSaldo::RB_RelatorioRBeforePrint(Report& Sender) {
    (void)Sender;
    // Both reports share linhas_, so each run must start it at 0; otherwise the first line's
    // colour would depend on the last report printed.
    linhas_ = 0;
    CarregarLogoRelatorio(*logoR_);
}

void TF_DigitacaoPedidoConsultaSaldo::RB_RelatorioEBeforePrint(Report& Sender) {
    (void)Sender;
    linhas_ = 0;
    CarregarLogoRelatorio(*logoE_);
}

void TF_DigitacaoPedidoConsultaSaldo::ppDetailBand1BeforePrint(Band& Sender) {
    Alterna(Sender);
}

void TF_DigitacaoPedidoConsultaSaldo::ppDetailBand2BeforePrint(Band& Sender) {
    Alterna(Sender);
}

// The count decides the colour before it is raised: 0 is grey, 1 white, 2 grey again. This relies
// on one call per product line.
void TF_DigitacaoPedidoConsultaSaldo::Alterna(Band& faixa) {
    if (auto* fundo = dynamic_cast<Shape*>(faixa.Find("shpFundo")))
        fundo->Brush = fundo->Pen = linhas_ % 2 == 0 ? kCinza : kWhite;
    ++linhas_;
}
