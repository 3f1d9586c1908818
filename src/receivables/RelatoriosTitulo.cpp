/*
 * Builds two printable reports in code and supplies the query behind the second. Each builder
 * creates a report, sets paper and margins, registers a pipeline over the caller's dataset, and
 * then fills its bands with labels and bound fields driven by a local table of positions. Both end
 * with the same footer, so its layout has to fit both papers. The listing prints one line per
 * dataset row plus totals, while the single-title report lays one row out as a form and reloads
 * its logo before printing.
 */
#include "receivables/RelatoriosTitulo.h"

#include <tuple>

#include "framework/global/LogoRelatorio.h"
#include "platform/report/GraphicElements.h"
#include "platform/report/Placement.h"
#include "platform/report/Report.h"
#include "platform/report/TextElements.h"
#include "platform/report/dataset/DBPipeline.h"

namespace velta::receivables {

using namespace velta::report;

namespace {

// Serves as display format and also as the mark of a money column: the listing right-aligns
// exactly the columns that carry this format.
constexpr const char* kValor = "##,##0.00";
constexpr const char* kData = "dd/mm/yyyy";

void Margens(Report& r, const char* papel) {
    r.PrinterSetup.SetPaper(papel);
    r.PrinterSetup.MarginLeft = r.PrinterSetup.MarginTop = r.PrinterSetup.MarginRight =
        r.PrinterSetup.MarginBottom = 6.35;
}

// Adds a bold variable bound to campo. No calculation kind is set here, so the variable keeps its
// default one. The returned reference lets the caller finish it, for example with its alignment.
Variable& Soma(Band& banda, const std::string& nome, const std::string& campo, double left,
               double width) {
    Variable& v = banda.Add<Variable>(nome);
    v.DataField = campo;
    v.DisplayFormat = kValor;
    v.Left = left;
    v.Top = 1;
    v.Width = width;
    v.Height = 4.5;
    v.Font.size = 8;
    v.Font.bold = true;
    return v;
}

// The pieces run from left to right without overlap and end at 148 + 48 = 196. The words in braces
// stay in the pattern for the report to fill while printing.
void Rodape(Report& r, const std::string& empresa, const std::string& usuario) {
    Band& rodape = r.AddBand(BandKind::PageFooter, "ppFooterBand1", 8);
    PlaceLabel(rodape, "lblSistema", empresa, 0, 2, 60, 4, 7, false);
    PlaceLabel(rodape, "lblEmissao", "Emissão:", 62, 2, 14, 4, 7, false);
    SystemVariable& data = rodape.Add<SystemVariable>("varEmissao");
    data.Pattern = "{date} {time}";
    data.Left = 76;
    data.Top = 2;
    data.Width = 34;
    data.Height = 4;
    data.Font.size = 7;
    SystemVariable& pagina = rodape.Add<SystemVariable>("varPagina");
    pagina.Pattern = "Página: {page} / {pages}";
    pagina.Left = 112;
    pagina.Top = 2;
    pagina.Width = 34;
    pagina.Height = 4;
    pagina.Font.size = 7;
    PlaceLabel(rodape, "lblUsuario", "Usuário: " + usuario, 148, 2, 48, 4, 7, false);
}

}  // namespace

// The two company joins are inner joins, so a title without either company yields no row; the
// other references are outer joins and may be missing. Oracle joins a null as empty text, so a
// title without a bank prints just " - ". The configuration table is cross joined and must hold
// exactly one row: none would empty the report and two would double it. A title whose company is
// not in EMPRESAS_PERMITIDAS also yields no row.
std::string SqlRelatorioTituloReceber() {
    // For a title in another currency, VALOR_ATUALIZADO is the balance rounded to two places and
    // then multiplied by the index value on HOJE: 1000 less 400 liquidated, at 5, gives 600 * 5 =
    // 3000. A missing liquidated amount counts as 0 and a missing index value as 1. If no national
    // currency is configured, NVL compares the index with itself, so the title takes the ELSE
    // branch.
    return "SELECT /*PRG #4049*/ T.SEQUENCIAL_TITULO_RECEBER CHAVE, T.NUMERO_TITULO,\n"
           "       '(' || TO_CHAR(T.CODIGO_EMPRESA_LOCAL, 'fm00') || ') ' || EL.RAZAO_SOCIAL\n"
           "         EMPRESA_LOCAL,\n"
           "       '(' || TO_CHAR(T.CODIGO_EMPRESA, 'fm00') || ') ' || E.RAZAO_SOCIAL EMPRESA,\n"
           "       ET.CODIGO_ESPECIE || ' - ' || ET.DESCRICAO ESPECIE,\n"
           "       T.CODIGO_CLIENTE || ' - ' || CL.RAZAO_SOCIAL CLIENTE,\n"
           "       T.CODIGO_CLIENTE_EMITENTE || ' - ' || EMI.RAZAO_SOCIAL EMITENTE,\n"
           "       T.CODIGO_REPRESENTANTE || ' - ' || RP.NOME AGENTE,\n"
           "       T.CODIGO_EMPENHO || ' - ' || EM.DESCRICAO CONTA_CONTABIL,\n"
           "       T.CODIGO_BANCO || ' - ' || B.NOME BANCO,\n"
           "       CC.NUMERO_CONTA || ' - ' || CC.NOME CONTA_CORRENTE,\n"
           "       T.DATA_EMISSAO, T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO,\n"
           "       IX.DESCRICAO DESCRICAO_INDICE, T.VALOR, T.MULTA, T.MORA_DIARIA, T.DESCONTO,\n"
           "       T.DATA_DESCONTO, T.ABATIMENTO,\n"
           "       (SELECT N.CIFRA FROM VELTA_FIN.INDICE N WHERE N.CODIGO_INDICE = "
           "CFG.MOEDA_NACIONAL)\n"
           "         CIFRA_MOEDA_NACIONAL,\n"
           "       CASE WHEN T.CODIGO_INDICE <> NVL(CFG.MOEDA_NACIONAL, T.CODIGO_INDICE)\n"
           "            THEN ROUND(T.VALOR - NVL(VELTA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO(\n"
           "                   T.SEQUENCIAL_TITULO_RECEBER, :HOJE, T.CODIGO_INDICE), 0), 2)\n"
           "                 * NVL(VELTA_FIN.VALOR_INDICE(TO_CHAR(T.CODIGO_INDICE), :HOJE), 1)\n"
           "            ELSE VELTA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(\n"
           "                   T.SEQUENCIAL_TITULO_RECEBER, :HOJE) END VALOR_ATUALIZADO,\n"
           "       T.USUARIO_CRIACAO || ' ' || TO_CHAR(T.DATA_CRIACAO, 'DD/MM/YYYY') CRIACAO,\n"
           "       T.OBSERVACAO,\n"
           "       'TR' || T.SEQUENCIAL_TITULO_RECEBER || '_' || TO_CHAR(SYSDATE, "
           "'ddmmyyyy_hh24miss')\n"
           "         ARQUIVO\n"
           "  FROM VELTA_FIN.TITULO_RECEBER T\n"
           "  JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
           "  JOIN VELTA_FIS.EMPRESA EL ON EL.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL\n"
           "  CROSS JOIN VELTA.CONFIG_VELTA CFG\n"
           "  LEFT JOIN VELTA_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = T.CODIGO_EMPENHO\n"
           "  LEFT JOIN VELTA_FIN.ESPECIE_TITULO ET\n"
           "    ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
           "  LEFT JOIN VELTA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
           "  LEFT JOIN VELTA_FIN.CLIENTE EMI ON EMI.CODIGO_CLIENTE = T.CODIGO_CLIENTE_EMITENTE\n"
           "  LEFT JOIN VELTA_FIN.REPRESENTANTE RP\n"
           "    ON RP.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE\n"
           "  LEFT JOIN VELTA_FIN.INDICE IX ON IX.CODIGO_INDICE = T.CODIGO_INDICE\n"
           "  LEFT JOIN VELTA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO\n"
           "  LEFT JOIN VELTA_FIN.CONTA_CORRENTE CC\n"
           "    ON CC.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE\n"
           " WHERE T.SEQUENCIAL_TITULO_RECEBER = :CHAVE\n"
           "   AND T.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM VELTA.EMPRESAS_PERMITIDAS "
           "P)";
}

std::unique_ptr<Report> MontaListagemTitulos(db::Dataset& titulos, const TCabecalhoListagem& c) {
    auto r = std::make_unique<Report>("ppRelatorio");
    Margens(*r, "A4");
    r->AddPipeline(std::make_unique<DBPipeline>("Q_Titulo_Receber", titulos));
    // The report finds its data by this name, which must match the pipeline registered above.
    r->DataPipeline = "Q_Titulo_Receber";

    Band& titulo = r->AddBand(BandKind::PageHeader, "ppHeaderBand1", 22);
    PlaceLabel(titulo, "lblTitulo", "Listagem de Títulos a Receber", 0, 0, 120, 7, 12, true);
    double esquerda = 0;
    // The boxes are drawn as text, 32 apart, so the third starts at 64 and ends at 94, before the
    // company label at 100.
    for (auto [nome, legenda, marcada] : {std::tuple{"chkAbertos", "Abertos", c.abertos},
                                          std::tuple{"chkLiquidados", "Liquidados", c.liquidados},
                                          std::tuple{"chkVencidos", "Vencidos", c.vencidos}}) {
        PlaceLabel(titulo, nome, std::string(marcada ? "[X] " : "[  ] ") + legenda, esquerda, 8, 30,
                   4.5, 8, false);
        esquerda += 32;
    }
    PlaceLabel(titulo, "lblEmpresa", "Empresa:", 100, 8, 16, 4.5, 8, true);
    PlaceLabel(titulo, "lblEmpresaTexto", c.empresa, 116, 8, 80, 4.5, 8, false);
    struct Coluna {
        const char* legenda;
        const char* campo;
        double left, width;
        const char* formato;
    };
    // Each column starts one unit after the previous one ends, as in 0 + 9 and then 10; the last
    // ends at 197. A wider column means moving all those to its right.
    const Coluna colunas[] = {
        {"Emp.", "CODIGO_EMPRESA", 0, 9, ""},
        {"Chave", "CHAVE", 10, 14, ""},
        {"Esp.", "CODIGO_ESPECIE", 25, 9, ""},
        {"Número", "NUMERO_TITULO", 35, 20, ""},
        {"Favorecido", "DESCRICAO_TITULO", 56, 50, ""},
        {"Emissão", "DATA_EMISSAO", 107, 17, kData},
        {"Vencimento", "DATA_VENCIMENTO", 125, 17, kData},
        {"Vr. Original", "VALOR", 143, 17, kValor},
        {"Vr. Recebido", "VALOR_RECEBIDO_GRID", 161, 17, kValor},
        {"Vr. Atualizado", "VALOR_ATUALIZADO", 179, 18, kValor},
    };
    Band& linha = r->AddBand(BandKind::Detail, "ppDetailBand1", 4.5);
    for (const Coluna& col : colunas) {
        // The caption goes into the page header and so repeats on every page, while the field goes
        // into the detail band. Both names derive from the field, so listing a field twice would
        // repeat its control names.
        PlaceLabel(titulo, std::string("lbl_") + col.campo, col.legenda, col.left, 15, col.width,
                   4.5, 7, true);
        DBText& campo = PlaceField(linha, std::string("db_") + col.campo, "", col.campo, col.left,
                                   0, col.width, 4.5, 7, col.formato);
        // The conversion to std::string makes this compare the characters; two const char pointers
        // would compare addresses.
        if (std::string(col.formato) == kValor)
            campo.Alignment = Alignment::Right;
    }
    Band& resumo = r->AddBand(BandKind::Summary, "ppSummaryBand1", 7);
    PlaceLabel(resumo, "lblTotal", "Total", 107, 1, 30, 4.5, 8, true);
    // The totals reuse the position and width of the last three columns, so they line up beneath
    // them. The indexes are fixed: a column inserted earlier in the table shifts them.
    for (const Coluna& col : {colunas[7], colunas[8], colunas[9]})
        Soma(resumo, std::string("soma_") + col.campo, col.campo, col.left, col.width).Alignment =
            Alignment::Right;
    Rodape(*r, "VELTA - Sistemas Corporativos", c.usuario);
    return r;
}

std::unique_ptr<Report> MontaRelatorioTitulo(db::Dataset& titulo, const std::string& usuario,
                                             Image*& logo) {
    // The logo is loaded at every run; a failure leaves the report without it.
    auto r = std::make_unique<Report>("ppReport_Ocorrencia");
    Margens(*r, "Letter");
    r->AddPipeline(std::make_unique<DBPipeline>("Q_RelatorioTituloReceber", titulo));
    r->DataPipeline = "Q_RelatorioTituloReceber";
    Band& b = r->AddBand(BandKind::Detail, "ppDetailBand1", 150);
    // The caller receives a pointer to an image placed in this report's band, so it must not be
    // used after the report is destroyed.
    logo = &AdicionarLogoRelatorio(b, "ppImageLogo", 0, 30, 15);
    PlaceLabel(b, "lblTitulo", "Título a Receber Manual", 40, 4, 120, 8, 14, true);
    struct Campo {
        const char* legenda;
        const char* campo;
        double left, top, width;
        const char* formato;
    };
    const Campo campos[] = {
        {"Local", "EMPRESA_LOCAL", 0, 22, 95, ""},
        {"Chave", "CHAVE", 100, 22, 40, ""},
        {"Número", "NUMERO_TITULO", 145, 22, 50, ""},
        {"Empresa", "EMPRESA", 0, 32, 95, ""},
        {"Espécie", "ESPECIE", 100, 32, 95, ""},
        {"Cliente", "CLIENTE", 0, 42, 95, ""},
        {"Emitente", "EMITENTE", 100, 42, 95, ""},
        {"Agente", "AGENTE", 0, 52, 95, ""},
        {"Conta Contábil", "CONTA_CONTABIL", 100, 52, 95, ""},
        {"Banco", "BANCO", 0, 62, 95, ""},
        {"Conta Corrente", "CONTA_CORRENTE", 100, 62, 95, ""},
        {"Movimento", "DATA_EMISSAO", 0, 72, 40, kData},
        {"Vencimento Original", "DATA_VENCIMENTO_ORIGINAL", 50, 72, 40, kData},
        {"Vencimento", "DATA_VENCIMENTO", 100, 72, 40, kData},
        {"Moeda", "DESCRICAO_INDICE", 150, 72, 45, ""},
        {"Valor", "VALOR", 0, 82, 40, kValor},
        {"Multa", "MULTA", 50, 82, 40, kValor},
        {"Mora Diária", "MORA_DIARIA", 100, 82, 40, kValor},
        {"Desconto", "DESCONTO", 150, 82, 45, kValor},
        {"%        Até", "DATA_DESCONTO", 0, 92, 40, kData},
        {"Abatimento", "ABATIMENTO", 50, 92, 40, kValor},
        {"Valor Atualizado", "VALOR_ATUALIZADO", 100, 92, 40, kValor},
        {"Criação", "CRIACAO", 150, 92, 45, ""},
    };
    // Each field sits 4 below its caption and is 4.5 high, so a row takes 8.5 of the 10 between
    // rows: captions at 22 have their values from 26 to 30.5, and the next captions start at 32.
    for (const Campo& c : campos) {
        PlaceLabel(b, std::string("lbl_") + c.campo, c.legenda, c.left, c.top, c.width, 4, 7, true);
        PlaceField(b, std::string("db_") + c.campo, "", c.campo, c.left, c.top + 4, c.width, 4.5, 8,
                   c.formato);
    }
    PlaceLabel(b, "lblObservacao", "Observação", 0, 104, 40, 4, 7, true);
    // The memo ends at 108 + 40 = 148, just inside the band's height of 150; a taller one needs a
    // taller band.
    DBMemo& obs = b.Add<DBMemo>("dbObservacao");
    obs.DataField = "OBSERVACAO";
    obs.Left = 0;
    obs.Top = 108;
    obs.Width = 195;
    obs.Height = 40;
    obs.Font.size = 8;
    Rodape(*r, "TAVORONI Software", usuario);
    // The handler captures a copy of the pointer. Capturing logo itself would refer to the
    // caller's variable, which may be gone by the time the report prints.
    Image* imagem = logo;
    r->BeforePrint = [imagem](Report&) { CarregarLogoRelatorio(*imagem); };
    return r;
}

}  // namespace velta::receivables
