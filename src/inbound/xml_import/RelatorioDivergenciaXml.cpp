/*
 * Builds the divergence report once, in code, and shows it for one company and day. The
 * constructor lays out the bands over a dataset it does not own; MostraDivergenciasXml opens that
 * dataset with its parameters, previews the report and closes it. Just before printing, a callback
 * fills in the logo and the user, through pointers to elements that the report owns.
 */
#include "inbound/xml_import/RelatorioDivergenciaXml.h"

#include <string>
#include <tuple>

#include "framework/global/LogoRelatorio.h"
#include "framework/global/Lookups.h"
#include "framework/reports/U_Preview.h"
#include "platform/db/dataset/Query.h"
#include "platform/report/GraphicElements.h"
#include "platform/report/Placement.h"
#include "platform/report/Report.h"
#include "platform/report/TextElements.h"
#include "platform/report/dataset/DBPipeline.h"
#include "platform/rtl/SysUtils.h"

namespace velta::inbound {

using namespace velta::report;

// The outer joins keep a divergence whose answer code or company has no matching row; its text is
// then blank.
const char* const kSqlDivergenciaXml =
    "SELECT D.DATA_IMPORTACAO, D.USUARIO_IMPORTACAO, D.CHAVE_NFE, D.CODIGO_EMPRESA,\n"
    "       D.CODIGO_RETORNO_SEFAZ, S.DESCRICAO_SEFAZ, E.RAZAO_SOCIAL\n"
    "  FROM VELTA_MAT.DIVERGENCIA_XML D\n"
    "  LEFT JOIN VELTA_MAT.DIVERGENCIAS_SEFAZ S\n"
    "    ON S.CODIGO_RETORNO_SEFAZ = D.CODIGO_RETORNO_SEFAZ\n"
    "  LEFT JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = D.CODIGO_EMPRESA\n"
    " WHERE D.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
    "   AND TRUNC(D.DATA_IMPORTACAO) = :DATA_IMPORTACAO\n"
    " ORDER BY D.DATA_IMPORTACAO, D.CHAVE_NFE";

// Positions are in millimetres. A4 less the two 6.35 margins leaves 197.3 of width, and the last
// column ends at 137 + 60 = 197. The dataset is held by reference and must outlive the report.
RelatorioDivergenciaXml::RelatorioDivergenciaXml(db::Dataset& dados)
    : relatorio_(std::make_unique<Report>("ppRDivergencia")) {
    Report& r = *relatorio_;
    r.PrinterSetup.SetPaper("A4");
    r.PrinterSetup.MarginLeft = r.PrinterSetup.MarginTop = r.PrinterSetup.MarginRight =
        r.PrinterSetup.MarginBottom = 6.35;
    // The pipeline's name and the DataPipeline set on the next line must be the same text, since
    // the report finds its rows by that name.
    r.AddPipeline(std::make_unique<DBPipeline>("Q_Divergencia", dados));
    r.DataPipeline = "Q_Divergencia";
    r.DeviceType = "Screen";

    Band& cabecalho = r.AddBand(BandKind::PageHeader, "ppHeaderBand1", 36);
    logo_ = &AdicionarLogoRelatorio(cabecalho, "ppImage1", 0, 30, 15);
    PlaceLabel(cabecalho, "ppLabel1",
               "RELATÓRIO DE DIVERGENCIAS DA IMPORTAÇÃO DO XML DA NFe - ENTRADA", 34, 4, 163, 6, 11,
               true);
    PlaceLabel(cabecalho, "ppLabel3", "Empresa:", 34, 14, 16, 4.5, 8, true);
    PlaceField(cabecalho, "ppDBText6", "", "RAZAO_SOCIAL", 51, 14, 146, 4.5, 8);
    // Column titles and the detail line: name, title, field, left, width.
    const std::tuple<const char*, const char*, const char*, double, double> colunas[] = {
        {"DataImportacao", "Data Importação", "DATA_IMPORTACAO", 0, 24},
        {"Usuario", "Usuário", "USUARIO_IMPORTACAO", 25, 30},
        {"CodigoDivergencia", "Cód. Divergencia", "CODIGO_RETORNO_SEFAZ", 56, 22},
        {"DescricaoDivergencia", "Descrição Divergencia", "DESCRICAO_SEFAZ", 79, 57},
        {"ChaveNfe", "Chave NFe", "CHAVE_NFE", 137, 60}};
    Band& detalhe = r.AddBand(BandKind::Detail, "ppDetailBand1", 5.5);
    // Title and field share one left edge and width, so a column is moved or resized in the table
    // alone.
    for (const auto& [nome, titulo, campo, esquerda, largura] : colunas) {
        PlaceLabel(cabecalho, std::string("lbl") + nome, titulo, esquerda, 28, largura, 4.5, 8,
                   true);
        DBText& t = PlaceField(detalhe, std::string("db") + nome, "", campo, esquerda, 0.5, largura,
                               4.5, 7);
        if (std::string(campo) == "DATA_IMPORTACAO")
            t.DisplayFormat = "dd/mm/yyyy";
    }
    // Lies below the titles, which end at 28 + 4.5 = 32.5, and inside the header's height of 36.
    Line& linha = cabecalho.Add<Line>("ppLine1");
    linha.Top = 34;
    linha.Width = 197;
    linha.Height = 1;

    Band& rodape = r.AddBand(BandKind::PageFooter, "ppFooterBand1", 8);
    PlaceLabel(rodape, "ppLabel4", "Sistemas Corporativos - VELTA", 0, 2, 48, 4, 7, false);
    PlaceLabel(rodape, "ppLabel5", "Usuário:", 50, 2, 12, 4, 7, false);
    usuario_ = &PlaceLabel(rodape, "ppLabel2", "", 63, 2, 45, 4, 7, false);
    PlaceLabel(rodape, "ppLabel6", "Emissão:", 110, 2, 13, 4, 7, false);
    PlaceSystemVariable(rodape, "ppSystemVariable1", "{date} {time}", 124, 2, 34, 4, 7);
    PlaceSystemVariable(rodape, "ppSystemVariable2", "Página {page} de {pages}", 160, 2, 37, 4, 7)
        .Alignment = Alignment::Right;
    // The callback captures this, which is one reason why the class cannot be copied.
    r.BeforePrint = [this](Report&) { AntesDeImprimir(); };
}

// Defined here, where Report is a complete type; the header only declares it, and unique_ptr needs
// the full type to delete it.
RelatorioDivergenciaXml::~RelatorioDivergenciaXml() = default;

void RelatorioDivergenciaXml::AntesDeImprimir() {
    CarregarLogoRelatorio(*logo_);
    usuario_->Caption = "Usuário: " + rtl::Trim(UsuarioBanco());
}

// The query must be the dataset the report was built over, already holding kSqlDivergenciaXml.
void MostraDivergenciasXml(db::Query& consulta, RelatorioDivergenciaXml& relatorio, double empresa,
                           rtl::TDateTime dia) {
    consulta.Close();
    consulta.ParamByName("CODIGO_EMPRESA").SetAsFloat(empresa);
    // The SQL compares a truncated date for equality, so a time left in the parameter, such as
    // 14:30, would match no row.
    consulta.ParamByName("DATA_IMPORTACAO").SetAsDateTime(rtl::DateOf(dia));
    consulta.Open();
    // Closes the query when the function is left, by return or by exception, and so after the
    // preview call has ended.
    struct Fecha {
        db::Query& q;
        ~Fecha() { q.Close(); }
    } fecha{consulta};
    VisualizaRelatorio(relatorio.Relatorio());
}

}  // namespace velta::inbound
