// The conference report of the hand-off (A4 portrait, margins 6.35 mm): one
// group per electronic document of key list 2, its recipient, dates,
// invoices, tax totals, carrier and volumes in the group header, its items
// in the detail and the additional data in the group footer.
#include <memory>
#include <string>

#include "edoc/nfe_file/U_NFe.h"
#include "framework/reports/U_Preview.h"
#include "framework/global/LogoRelatorio.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/report/GraphicElements.h"
#include "platform/report/Report.h"
#include "platform/report/TextElements.h"
#include "platform/report/dataset/DBPipeline.h"
#include "platform/rtl/StrUtils.h"

namespace {

using namespace velta::report;

// The sort by ID_NOTA_FISCAL keeps a document's rows together, which the report group needs, and
// the LEFT JOIN keeps a document without items as one row with null item columns. Key list 2 must
// be filled in CLAUSULA_IN beforehand. TIPO_DOCUMENTO 0 becomes 2 and anything else 1, matching
// the captions "Entrada: 2" and "Saída: 1"; freight mode 0 becomes 1 and 1 becomes 2. Replacing
// "." by "," before TO_NUMBER relies on a session whose decimal character is the comma. HORA_SAIDA
// is the database clock at the time of the query, not a stored value.
constexpr const char* kSqlRelatorio =
    "SELECT /*PRG#NFE*/ N.*,\n"
    "       CASE WHEN N.TIPO_DOCUMENTO = 0 THEN 2 ELSE 1 END TIPO_NOTA,\n"
    "       LPAD(N.ID_NOTA_FISCAL, 8, '0') NOTA_SAIDA,\n"
    "       'FONE: ' || N.TELEFONE_EMITENTE FONE_EMITENTE,\n"
    "       VELTA.FORMATA_CNPJ(N.CGC_EMITENTE) CNPJ_EMITENTE,\n"
    "       VELTA.FORMATA_CNPJ(N.CGC_TRANSPORTADORA) CPF_CNPJ_TRANSPORTADORA,\n"
    "       VELTA.FORMATA_CNPJ(N.CGC_DESTINATARIO) CNPJ_CPF_DESTINATARIO,\n"
    "       N.CEP_EMITENTE || ' ' || N.CIDADE_EMITENTE || ' ' || N.UF_EMITENTE "
    "ENDERECO_MUNICIPIO,\n"
    "       N.ENDERECO_EMITENTE || ' ' || N.NUMERO_EMITENTE || ' ' || N.BAIRRO_EMITENTE\n"
    "         ENDERECO_REMETENTE,\n"
    "       N.LOGRADOURO_DESTINATARIO || ',' || N.NUMERO_DESTINATARIO ENDERECO_DESTINATARIO,\n"
    "       TO_CHAR(SYSDATE, 'HH24:MI') HORA_SAIDA,\n"
    "       DECODE(N.FORMA_PAGAMENTO, 0, 'PAGAMENTO A VISTA', 1, 'PAGAMENTO A PRAZO', 'OUTROS')\n"
    "         DESCRICAO_FATURAMENTO,\n"
    "       TO_DATE(N.DATA_EMISSAO, 'YYYY-MM-DD') DATA_EMISSAO_NOTA,\n"
    "       TO_DATE(N.DATA_SAIDA_ENTRADA, 'YYYY-MM-DD') DATA_SAIDA_ENTRADA_NOTA,\n"
    "       DECODE(N.MODALIDADE_FRETE, 0, 1, 1, 2, N.MODALIDADE_FRETE) MODALIDADE_FRETES,\n"
    "       I.CODIGO_PRODUTO, I.DESCRICAO_PRODUTO, I.NCM, I.CST, I.CFOP, I.UNIDADE,\n"
    "       I.QUANTIDADE QUANTIDADE_ITEM, I.VALOR_TOTAL VALOR_TOTAL_ITEM,\n"
    "       TO_NUMBER(REPLACE(I.VALOR_UNITARIO, '.', ',')) VALOR_UNITARIO_NUMERICO,\n"
    "       I.BASE_ICMS BASE_ICMS_ITEM, I.VALOR_ICMS VALOR_ICMS_ITEM, I.VALOR_IPI VALOR_IPI_ITEM,\n"
    "       I.ALIQUOTA_ICMS, I.ALIQUOTA_IPI\n"
    "  FROM VELTA_NFE.VW_NFE2 N\n"
    "  LEFT JOIN VELTA_NFE.VW_ITEM_NFE2 I ON I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
    " WHERE N.ID_NOTA_FISCAL IN (SELECT NUMERO FROM VELTA.CLAUSULA_IN WHERE CHAVE = 2)\n"
    " ORDER BY N.ID_NOTA_FISCAL, I.ID_ITEM\n";

// A caption at (left, top) in millimetres.
Label& Rotulo(Band& band, const std::string& nome, const std::string& texto, double left,
              double top, double width, bool negrito = false) {
    // Size and font are fixed here so that the captions line up with the fields made by Campo. The
    // returned reference lets the caller go on adjusting the label, as is done for the invoice
    // line.
    Label& l = band.Add<Label>(nome);
    l.Caption = texto;
    l.Left = left;
    l.Top = top;
    l.Width = width;
    l.Height = 4;
    l.Font.size = 7;
    l.Font.bold = negrito;
    return l;
}

DBText& Campo(Band& band, const std::string& campo, double left, double top, double width,
              const std::string& formato = {}) {
    // The element's name is derived from the column, so using a column twice in one band would
    // give two elements the same name.
    DBText& t = band.Add<DBText>("DB_" + campo);
    t.DataField = campo;
    t.DisplayFormat = formato;
    t.Left = left;
    t.Top = top;
    t.Width = width;
    t.Height = 4;
    t.Font.size = 7;
    return t;
}

}  // namespace

// Gives false, before any layout is built, when key list 2 matches no document, and true once the
// preview call has returned. The queries and the report are locals, and the BeforePrint handler
// holds references to them, so nothing may print this report after the method ends.
bool TF_NFe::MostraRelatorioConferencia() {
    velta::db::Query Q_Relatorio{"Q_Relatorio"};
    Q_Relatorio.SQL().SetText(kSqlRelatorio);
    Q_Relatorio.Open();
    if (Q_Relatorio.Eof())
        return false;

    Report Relatorio{"Relatorio"};
    Relatorio.PrinterSetup.SetPaper("A4");
    // A4 is 210 mm wide, so these margins leave 210 - 12.7 = 197.3 mm. The widest row below, the
    // tax totals, ends at 5 * 33 + 32 = 197, which leaves practically no room for wider columns.
    Relatorio.PrinterSetup.MarginLeft = Relatorio.PrinterSetup.MarginRight = 6.35;
    Relatorio.PrinterSetup.MarginTop = Relatorio.PrinterSetup.MarginBottom = 6.35;
    Relatorio.DeviceType = "Screen";
    DBPipeline pipeline{"Q_Relatorio", Q_Relatorio};
    Relatorio.BindPipeline(pipeline);
    // Selects the pipeline by the name it was constructed with above; the two strings have to stay
    // equal.
    Relatorio.DataPipeline = "Q_Relatorio";

    // Page header: the issuer, the document and the logo.
    Band& cabecalho = Relatorio.AddBand(BandKind::PageHeader, "Cabecalho", 26);
    // The reference is kept because the picture itself is loaded after the layout is complete,
    // just before the preview.
    Image& logo = AdicionarLogoRelatorio(cabecalho, "imgLogo", 0, 30, 20);
    Campo(cabecalho, "FANTASIA_EMITENTE", 34, 0, 100).Font.bold = true;
    Campo(cabecalho, "ENDERECO_REMETENTE", 34, 5, 100);
    Campo(cabecalho, "ENDERECO_MUNICIPIO", 34, 10, 100);
    Campo(cabecalho, "FONE_EMITENTE", 34, 15, 100);
    Rotulo(cabecalho, "lblEntrada", "Entrada: 2", 140, 0, 25);
    Rotulo(cabecalho, "lblSaida", "Saída: 1", 140, 5, 25);
    Campo(cabecalho, "TIPO_NOTA", 166, 2, 8);
    Rotulo(cabecalho, "lblNumero", "Nº", 140, 12, 8, true);
    Campo(cabecalho, "NOTA_SAIDA", 150, 12, 40);
    Rotulo(cabecalho, "lblSerie", "Série", 140, 17, 10, true);
    Campo(cabecalho, "SERIE", 152, 17, 20);

    // One group per document.
    Group& grupo = Relatorio.AddGroup("GrupoNota", "ID_NOTA_FISCAL");
    // The page header shows the number and series of the current document, so two documents on one
    // page would leave the second under the number of the first.
    grupo.NewPage = true;
    Band& g = *grupo.Header;
    // Has to cover the last caption, which starts at 71 and is 4 high.
    g.Height = 76;
    Rotulo(g, "lblDestinatario", "2-Destinatario", 0, 0, 60, true);
    Campo(g, "NOME_DESTINATARIO", 0, 5, 110);
    Campo(g, "CNPJ_CPF_DESTINATARIO", 112, 5, 40);
    Campo(g, "DATA_EMISSAO_NOTA", 160, 5, 35, "dd/mm/yyyy");
    Campo(g, "ENDERECO_DESTINATARIO", 0, 10, 80);
    Campo(g, "BAIRRO_DESTINATARIO", 82, 10, 40);
    Campo(g, "CEP_DESTINATARIO", 124, 10, 30);
    Campo(g, "DATA_SAIDA_ENTRADA_NOTA", 160, 10, 35, "dd/mm/yyyy");
    Campo(g, "CIDADE_DESTINATARIO", 0, 15, 60);
    Campo(g, "FONE_DESTINATARIO", 62, 15, 30);
    Campo(g, "UF_DESTINATARIO", 94, 15, 10);
    Campo(g, "IE_DESTINATARIO", 106, 15, 40);
    Campo(g, "HORA_SAIDA", 160, 15, 20);
    Campo(g, "DESCRICAO_FATURAMENTO", 0, 21, 60);
    Rotulo(g, "lblFatura", "Fatura", 0, 26, 30, true);
    // Left empty here; BeforePrint fills it for the document about to be printed.
    Label& faturas = Rotulo(g, "lblFaturas", "", 0, 30, 196);
    faturas.WordWrap = true;
    // With a fixed height, a long list of instalments cannot grow into the tax block, whose title
    // starts at 36.
    faturas.Stretch = false;
    Rotulo(g, "lblCalculo", "Cálculo do Imposto", 0, 36, 60, true);
    const char* totais[] = {"BASE_ICMS",       "VALOR_ICMS",  "BASE_ICMS_ST", "VALOR_ICMS_ST",
                            "VALOR_PRODUTOS",  "VALOR_FRETE", "VALOR_SEGURO", "VALOR_DESCONTO",
                            "OUTRAS_DESPESAS", "VALOR_IPI",   "VALOR_TOTAL"};
    // Six totals to a row, 33 mm apart, with rows 5 mm apart. VALOR_DESCONTO, index 7, lands at
    // left (7 % 6) * 33 = 33 and top 40 + (7 / 6) * 5 = 45. The bound 11 is the length of totais
    // and must change with it.
    for (int i = 0; i < 11; ++i)
        Campo(g, totais[i], (i % 6) * 33, 40 + (i / 6) * 5, 32, "#,##0.00");
    Rotulo(g, "lblTransportador", "Transportador / Volumes Transportados", 0, 51, 90, true);
    Campo(g, "NOME_TRANSPORTADORA", 0, 55, 70);
    Campo(g, "MODALIDADE_FRETES", 72, 55, 8);
    Campo(g, "PLACA", 82, 55, 20);
    Campo(g, "UF_PLACA", 104, 55, 8);
    Campo(g, "CPF_CNPJ_TRANSPORTADORA", 114, 55, 40);
    Campo(g, "ENDERECO_TRANSPORTADORA", 0, 60, 70);
    Campo(g, "CIDADE_TRANSPORTADORA", 72, 60, 40);
    Campo(g, "UF_TRANSPORTADORA", 114, 60, 8);
    Campo(g, "IE_TRANSPORTADORA", 124, 60, 40);
    Campo(g, "QUANTIDADE_VOLUMES", 0, 65, 20, "0");
    Campo(g, "ESPECIE", 22, 65, 30);
    Campo(g, "MARCA", 54, 65, 30);
    Campo(g, "NUMERACAO", 86, 65, 20);
    Campo(g, "PESO_BRUTO", 108, 65, 30, "#,##0.000");
    Campo(g, "PESO_LIQUIDO", 140, 65, 30, "#,##0.000");
    Campo(g, "IE_SUBSTITUTO", 172, 65, 24);
    Rotulo(g, "lblProdutos", "Dados do Produto/Serviço", 0, 71, 80, true);

    velta::db::Query Q_RelatorioFatura{"Q_RelatorioFatura"};
    // Looks up the instalments of the document whose header is about to print. The ID comes from
    // the current record of Q_Relatorio, the query behind the pipeline, so the lookup follows the
    // report's own progress through the rows. The query is closed first because the same object is
    // reopened for the next document.
    g.BeforePrint = [&Q_RelatorioFatura, &Q_Relatorio, &faturas](Band&) {
        Q_RelatorioFatura.Close();
        Q_RelatorioFatura.SQL().SetText(
            "SELECT /*PRG#NFE*/ NUMERO_TITULO, TO_DATE(DATA_VENCIMENTO, 'YYYY-MM-DD')\n"
            "       DATA_VENCIMENTO, VALOR\n"
            "  FROM VELTA_NFE.VW_FATURA2 WHERE ID_NOTA_FISCAL = :ID ORDER BY DATA_VENCIMENTO\n");
        Q_RelatorioFatura.ParamByName("ID").SetAsFloat(
            Q_Relatorio.FieldByName("ID_NOTA_FISCAL").AsFloat());
        Q_RelatorioFatura.Open();
        std::string texto;
        for (; !Q_RelatorioFatura.Eof(); Q_RelatorioFatura.Next()) {
            // Three blanks separate the instalments, with none before the first.
            if (!texto.empty())
                texto += "   ";
            texto += Q_RelatorioFatura.FieldByName("NUMERO_TITULO").AsString() + " " +
                     Q_RelatorioFatura.FieldByName("DATA_VENCIMENTO").DisplayText() + " " +
                     Q_RelatorioFatura.FieldByName("VALOR").DisplayText();
        }
        // Assigned even when there is no instalment, so the list of the previous document does not
        // stay in the label.
        faturas.Caption = texto;
    };

    // The items.
    Band& detalhe = Relatorio.AddBand(BandKind::Detail, "Detalhe", 4);
    // Column and width in millimetres, in print order; the widths add up to 188 of the 197.3
    // available. The _ITEM aliases keep an item's amounts apart from the document totals such as
    // BASE_ICMS and VALOR_IPI, which the group header prints under their plain names.
    const std::pair<const char*, double> itens[] = {{"CODIGO_PRODUTO", 14},
                                                    {"DESCRICAO_PRODUTO", 52},
                                                    {"NCM", 14},
                                                    {"CST", 8},
                                                    {"CFOP", 8},
                                                    {"UNIDADE", 8},
                                                    {"QUANTIDADE_ITEM", 14},
                                                    {"VALOR_UNITARIO_NUMERICO", 14},
                                                    {"VALOR_TOTAL_ITEM", 14},
                                                    {"BASE_ICMS_ITEM", 12},
                                                    {"VALOR_ICMS_ITEM", 10},
                                                    {"VALOR_IPI_ITEM", 8},
                                                    {"ALIQUOTA_ICMS", 6},
                                                    {"ALIQUOTA_IPI", 6}};
    double left = 0;
    for (const auto& [campo, largura] : itens) {
        // One millimetre of each width is left as a gap. CODIGO_PRODUTO prints at 0 with width 13,
        // DESCRICAO_PRODUTO at 14 with width 51, and NCM starts at 14 + 52 = 66.
        Campo(detalhe, campo, left, 0, largura - 1);
        left += largura;
    }

    Band& rodape = *grupo.Footer;
    rodape.Height = 24;
    Rotulo(rodape, "lblDadosAdicionais", "Dados Adicionais", 0, 2, 60, true);
    Rotulo(rodape, "lblInformacoes", "INFORMAÇÔES COMPLEMENTARES", 0, 7, 100);
    // Made by hand rather than through Campo, which gives a field 4 mm high, because this text may
    // wrap over several lines. It ends at 11 + 12 = 23, inside the band's 24, and its width of 130
    // stops short of the tax office's box at 134.
    DBMemo& complementares = rodape.Add<DBMemo>("DB_INFORMACOES_COMPLEMENTARES");
    complementares.DataField = "INFORMACOES_COMPLEMENTARES";
    complementares.Left = 0;
    complementares.Top = 11;
    complementares.Width = 130;
    complementares.Height = 12;
    complementares.Font.size = 7;
    complementares.WordWrap = true;
    Rotulo(rodape, "lblFisco", "RESERVADO AO FISCO", 134, 7, 60);

    // The company logo, once.
    CarregarLogoRelatorio(logo);

    // Comes last because layout, handler and logo must all be in place before the pages are built.
    VisualizaRelatorio(Relatorio);
    return true;
}
