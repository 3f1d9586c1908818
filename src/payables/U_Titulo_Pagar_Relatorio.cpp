// The printed listing of the payable-title list: "Listagem de Títulos a
// Pagar", A4 portrait, every row of the list in its current order, the
// status boxes and the company of the search, the totals and the foot.

#include <memory>
#include <string>
#include <tuple>

#include "framework/global/LogoRelatorio.h"
#include "framework/global/Lookups.h"
#include "framework/reports/U_Preview.h"
#include "framework/reports/U_Relatorio_Default.h"
#include "payables/U_Titulo_Pagar.h"
#include "platform/report/GraphicElements.h"
#include "platform/report/Placement.h"
#include "platform/report/Report.h"
#include "platform/report/TextElements.h"
#include "platform/report/dataset/DBPipeline.h"

using namespace velta;
using namespace velta::report;

namespace {

// Printable width in millimetres: 210 for A4 less two margins of 6.35 gives 197.3. Changing the
// margins in ppRelatorio means changing this value and the column table as well.
constexpr double kLargura = 197.3;
constexpr const char* kFormato = "##,##0.00";

// The columns of a title line: field, heading, left, width, amount.
struct ColunaListagem {
    // Positions are in millimetres from the left margin. The valor flag does three jobs: it
    // right-aligns the column, applies the amount format and gives the column a total.
    const char* campo;
    const char* titulo;
    double left, width;
    bool valor;
};
// Heading, detail and total bands are all built from this table, so a new column needs just one
// entry, whose field must exist in the title query. Columns must not overlap, and the last one
// ends exactly at the printable width: 183 + 14.3 = 197.3.
constexpr ColunaListagem kColunasListagem[] = {
    {"CODIGO_EMPRESA", "Emp.", 0, 9, false},
    {"SEQUENCIAL_TITULO_PAGAR", "Chave", 10, 13, false},
    {"CODIGO_ESPECIE", "Esp.", 24, 9, false},
    {"NUMERO_TITULO", "Número", 34, 18, false},
    {"RAZAO_SOCIAL_FORNECEDOR", "Favorecido", 53, 45, false},
    {"DATA_EMISSAO", "Emissão", 99, 16, false},
    {"DATA_VENCIMENTO", "Vencimento", 116, 17, false},
    {"VALOR", "Vr. Original", 134, 15.5, true},
    {"VALOR_ABERTO", "Vr. Aberto", 150, 15.5, true},
    {"VALOR_ATUALIZADO", "Vr. Atualizado", 166, 16, true},
    {"VALOR_PAGO", "Vr.Pago", 183, 14.3, true},
};

}  // namespace

// The box states are copied into marcas_ before the sender is checked. Any other control wired to
// this handler therefore only refreshes the marks, while the print button goes on to the listing,
// whose header reads them.
void TF_Titulo_Pagar::B_PrintClick(ui::Component* Sender) {
    const ui::CheckBox* caixas[] = {&CheckBox1, &CheckBox2, &CheckBox3, &CheckBox4};
    for (int i = 0; i < 4; ++i)
        marcas_[i] = caixas[i]->Checked();
    if (Sender != &B_Print)
        return;
    // The company of the search heads the listing.
    if (Q_Empresa.Active())
        Q_Empresa.Locate("CODIGO_EMPRESA", rtl::Variant(EmpresaCombo()));
    // The grid is disabled while the listing runs over the list's query, and it is enabled again
    // on both ways out.
    DBGrid1.SetEnabled(false);
    try {
        auto relatorio = ppRelatorio();
        VisualizaRelatorio(*relatorio);
    } catch (...) {
        // Without this, a failed print would leave the grid disabled; the error itself still goes
        // on to the caller.
        DBGrid1.SetEnabled(true);
        throw;
    }
    DBGrid1.SetEnabled(true);
}

// Builds the report and passes ownership to the caller. It reads the form's live queries, so the
// form must stay alive and its queries open while the report is in use.
std::unique_ptr<Report> TF_Titulo_Pagar::ppRelatorio() {
    auto rp = std::make_unique<Report>("ppRelatorio");
    rp->PrinterSetup.SetPaper("A4");
    rp->PrinterSetup.MarginTop = rp->PrinterSetup.MarginLeft = rp->PrinterSetup.MarginRight =
        rp->PrinterSetup.MarginBottom = 6.35;
    rp->AddPipeline(std::make_unique<DBPipeline>("ppBDEPipeline1", Q_TituloPagar));
    rp->AddPipeline(std::make_unique<DBPipeline>("ppBDEPipeline2", Q_Empresa));
    // The title query drives the detail lines; the company query only supplies the name in the
    // page header, from the row that the print handler located.
    rp->DataPipeline = "ppBDEPipeline1";

    Band& cab = rp->AddBand(BandKind::PageHeader, "ppHeaderBand1", 36);
    Image& logo = AdicionarLogoRelatorio(cab, "ppImage1", 0, 35, 18);
    PlaceLabel(cab, "ppTitulo", "Listagem de Títulos a Pagar", 45, 3, 120, 9, 16, true);
    const char* legendas[] = {"Abertos", "Liquidados", "Vencidos", "PagFor"};
    for (int i = 0; i < 4; ++i) {
        // Marks stand 30 mm apart, at 45, 75, 105 and 135, with their captions 7 mm further on. A
        // caption of 22 mm starting at 52 ends at 74, just short of the next mark.
        RotuloMm(cab, "myCheckBox" + std::to_string(i + 1), marcas_[i] ? "[X]" : "[ ]", 45 + i * 30,
                 14, 7);
        RotuloMm(cab, std::string("lblSituacao") + std::to_string(i + 1), legendas[i], 52 + i * 30,
                 14, 22);
    }
    RotuloMm(cab, "lblEmpresa", "Empresa:", 45, 20, 15, true);
    PlaceField(cab, "ppEmpresa", "ppBDEPipeline2", "RAZAO_SOCIAL", 61, 20, 120, 4.5, 8);
    for (const ColunaListagem& c : kColunasListagem) {
        Label& l =
            RotuloMm(cab, std::string("col_") + c.campo, c.titulo, c.left, 29, c.width, true);
        if (c.valor)
            l.Alignment = Alignment::Right;
    }
    Line& traco = cab.Add<Line>("linhaColunas");
    traco.Left = 0;
    traco.Top = 34.5;
    traco.Width = kLargura;
    traco.Height = 1;

    Band& det = rp->AddBand(BandKind::Detail, "ppDetailBand1", 4.5);
    for (const ColunaListagem& c : kColunasListagem) {
        // A prefix test: DATA_EMISSAO gets the date format and VALOR does not. A date column whose
        // field name starts otherwise would print without it.
        const bool data = std::string(c.campo).rfind("DATA_", 0) == 0;
        DBText& t =
            PlaceField(det, std::string("DB_") + c.campo, "", c.campo, c.left, 0, c.width, 4.5, 7,
                       c.valor ? kFormato
                       : data  ? "dd/mm/yyyy"
                               : "");
        if (c.valor)
            t.Alignment = Alignment::Right;
    }

    Band& soma = rp->AddBand(BandKind::Summary, "ppSummaryBand1", 7);
    Line& topoSoma = soma.Add<Line>("linhaTotal");
    // 134 is the left edge of the first amount column, so the rule spans the amounts only: 197.3 -
    // 134 = 63.3 mm. Moving that column means moving this line.
    topoSoma.Left = 134;
    topoSoma.Top = 0.5;
    topoSoma.Width = kLargura - 134;
    topoSoma.Height = 1;
    RotuloMm(soma, "lblTotal", "Total", 116, 1.5, 17, true);
    for (const ColunaListagem& c : kColunasListagem) {
        if (!c.valor)
            continue;
        Variable& v = soma.Add<Variable>(std::string("Total_") + c.campo);
        v.DataField = c.campo;
        v.DisplayFormat = kFormato;
        // Same left and width as in the detail band, which keeps the total under its own amounts.
        v.Left = c.left;
        v.Top = 1.5;
        v.Width = c.width;
        v.Height = 4.5;
        v.Font.size = 7;
        v.Font.bold = true;
        v.Alignment = Alignment::Right;
    }

    Band& rodape = rp->AddBand(BandKind::PageFooter, "ppFooterBand1", 8);
    Line& topo = rodape.Add<Line>("linhaRodape");
    topo.Left = 0;
    topo.Top = 0;
    topo.Width = kLargura;
    topo.Height = 1;
    RotuloMm(rodape, "lblSistema", "VELTA - Sistemas Corporativos", 0, 2, 50);
    RotuloMm(rodape, "lblEmissao", "Emissão:", 52, 2, 14);
    // The footer shares one line: date and time from 66 to 100, the user from 102 to 162, the page
    // number from 167 to 197.
    for (auto [nomeVariavel, padrao, left, width] :
         {std::tuple{"sysEmissao", "{date} {time}", 66.0, 34.0},
          std::tuple{"sysPagina", "Página {page} de {pages}", 167.0, 30.0}}) {
        SystemVariable& v = rodape.Add<SystemVariable>(nomeVariavel);
        v.Pattern = padrao;
        v.Left = left;
        v.Top = 2;
        v.Width = width;
        v.Height = 4.5;
        v.Font.size = 8;
    }
    Label& usuario = RotuloMm(rodape, "ppNomeUsuario", "", 102, 2, 60);
    // Logo and user name are filled in when printing starts, not when the report is built. The
    // captured references point to elements held by the report's own bands, so they hold as long
    // as the report does.
    rp->BeforePrint = [&logo, &usuario](Report&) {
        CarregarLogoRelatorio(logo);
        usuario.Caption = "Usuário: " + UsuarioBanco();
    };
    return rp;
}
