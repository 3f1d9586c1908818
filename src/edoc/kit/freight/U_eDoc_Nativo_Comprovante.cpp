/*
 * Prints the delivery receipts of the invoices listed under key 1 of CLAUSULA_IN. A master query
 * gives one row per receipt page, and the detail band runs once for each row, reopening the item
 * and title queries for that page before its child bands print. The item lines take their height
 * out of the group footer, so lines and footer together fill a constant space. Each page also adds
 * its order to key 13, which selects the slaughter batches listed at the end of the report. The
 * handlers find bands and elements by name, so the names given in Montar must match those used in
 * the handlers and name lists.
 */
#include "edoc/kit/freight/U_eDoc_Nativo_Comprovante.h"
#include "edoc/kit/U_eDoc_Nativo_Relatorios.h"

#include <algorithm>

#include "framework/global/KeyLists.h"
#include "platform/report/GraphicElements.h"
#include "platform/report/Placement.h"
#include "platform/report/TextElements.h"
#include "platform/report/dataset/DBPipeline.h"

using namespace velta;
using namespace velta::report;

namespace {

// An item line of the receipt: 13 of them fill the group footer's height.
constexpr double kAlturaLinha = TComprovanteEntrega::kAlturaRodapeGrupo / 13;

// Returns the label so that a caller can still change it, as the report title does with its font
// size.
Label& Rotulo(Band& band, const std::string& nome, const std::string& texto, double left,
              double top, double width, bool negrito = false) {
    return PlaceLabel(band, nome, texto, left, top, width, 4, 8, negrito);
}

// Builds the element name from field and band, for example DB_PESO_ppGroupFooterBand4, which keeps
// the PESO of the item line and that of the footer apart. The band must have its final name before
// this is called, and a field can be placed just once in a band without repeating a name.
DBText& Campo(Band& band, const std::string& pipeline, const std::string& campo, double left,
              double top, double width, const std::string& formato = {}) {
    return PlaceField(band, "DB_" + campo + "_" + band.Name, pipeline, campo, left, top, width, 4,
                      8, formato);
}

// The pages of each invoice of key 1: its item lines numbered in order,
// `linhas` a page.
const char* const kQuebra =
    "SELECT /*PRG# 9038*/ Q.ID_NOTA_FISCAL, Q.SEQUENCIAL_NOTA_SAIDA, Q.NOTA_SAIDA, "
    "Q.CODIGO_EMPRESA,\n"
    "       Q.SEQUENCIAL_PEDIDO, Q.QUEBRA, CEIL(Q.ITENS / :linhas) QUEBRA_FINAL,\n"
    "       Q.QUEBRA * :linhas - (:linhas - 1) INICIO_SELECAO, Q.QUEBRA * :linhas FIM_SELECAO\n"
    "  FROM (SELECT N.ID_NOTA_FISCAL, N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.CODIGO_EMPRESA,\n"
    "               N.SEQUENCIAL_PEDIDO,\n"
    "               CEIL(ROW_NUMBER() OVER (PARTITION BY N.ID_NOTA_FISCAL\n"
    "                                       ORDER BY I.SEQUENCIAL_ITEM_SAIDA_PRODUTO) / :linhas)\n"
    "                 QUEBRA,\n"
    "               COUNT(1) OVER (PARTITION BY N.ID_NOTA_FISCAL) ITENS\n"
    "          FROM VELTA_MAT.NOTA_SAIDA N\n"
    "          JOIN VELTA_VEN.ITEM_SAIDA_PRODUTO I\n"
    "            ON I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
    "         WHERE N.ID_NOTA_FISCAL IN (SELECT CI.NUMERO FROM VELTA.CLAUSULA_IN CI\n"
    "                                     WHERE CI.CHAVE = 1)) Q\n"
    " GROUP BY Q.ID_NOTA_FISCAL, Q.SEQUENCIAL_NOTA_SAIDA, Q.NOTA_SAIDA, Q.CODIGO_EMPRESA,\n"
    "          Q.SEQUENCIAL_PEDIDO,\n"
    "          Q.QUEBRA, Q.ITENS\n"
    " ORDER BY Q.ID_NOTA_FISCAL, Q.QUEBRA";

// The value of an item line: weight for unit "KG", else volumes, times the
// unit value, plus its ICMS-ST.
const char* const kValorItem =
    "ROUND(CASE WHEN UPPER(TRIM(NVL(I.UNIDADE, P.CODIGO_UNIDADE_MEDIDA))) = 'KG'\n"
    "             THEN NVL(I.PESO, 0) ELSE NVL(I.QUANTIDADE, 0) END * NVL(I.VALOR_UNITARIO, 0)\n"
    "       + NVL(I.VALOR_ICMS_ST, 0), 2)";

// The slaughter batches behind the orders of key 13, by client, for the
// companies whose sales parameters print them on the receipt; the value is
// the batch's weight times its unit value.
const char* const kRastreabilidade =
    "SELECT /*PRG# 9038*/ P.CODIGO_CLIENTE, C.RAZAO_SOCIAL CLIENTE,\n"
    "       CPG.DESCRICAO CONDICAO_PAGAMENTO, E.DESCRICAO ESPECIE, R.SEQUENCIA_ABATE,\n"
    "       R.DATA_ABATE, R.QUANTIDADE, PR.DESCRICAO PRODUTO, R.PESO, R.VALOR_UNITARIO,\n"
    "       ROUND(NVL(R.PESO, 0) * NVL(R.VALOR_UNITARIO, 0), 2) VALOR\n"
    "  FROM VELTA_VEN.RASTREABILIDADE_PEDIDO R\n"
    "  JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO\n"
    "  JOIN VELTA_VEN.PARAMETROS PV ON PV.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
    "  LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
    "  LEFT JOIN VELTA_VEN.CONDICAO_PAGAMENTO CPG\n"
    "         ON CPG.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
    "  LEFT JOIN VELTA_PEC.ESPECIE E ON E.ID_ESPECIE = R.ID_ESPECIE\n"
    "  LEFT JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = R.SEQUENCIAL_PRODUTO\n"
    " WHERE R.SEQUENCIAL_PEDIDO IN (SELECT CI.NUMERO FROM VELTA.CLAUSULA_IN CI\n"
    "                                WHERE CI.CHAVE = 13)\n"
    "   AND NVL(PV.IMP_RASTREAB_COMPROV_ENTREGA, 0) = 1\n"
    " ORDER BY C.RAZAO_SOCIAL, P.CODIGO_CLIENTE, R.DATA_ABATE, R.SEQUENCIA_ABATE,\n"
    "          R.ID_RASTREABILIDADE_PEDIDO";

// The client header of the traceability lines and the lines' own fields.
constexpr const char* kCabecalhoRastreabilidade[] = {
    "lblRastreabilidade",
    "lblRastreabCliente",
    "DB_CLIENTE_ppDetailRastreabilidade",
    "lblRastreabCondicao",
    "DB_CONDICAO_PAGAMENTO_ppDetailRastreabilidade",
    "lblRastreabEspecie",
    "lblRastreabSequencia",
    "lblRastreabData",
    "lblRastreabQuantidade",
    "lblRastreabProduto",
    "lblRastreabPeso",
    "lblRastreabUnitario",
    "lblRastreabValor"};
// Runs parallel to colunas and formatos in Montar: the same index gives a field its position,
// width and format. The order must therefore stay the same in the three arrays.
constexpr const char* kLinhaRastreabilidade[] = {
    "ESPECIE", "SEQUENCIA_ABATE", "DATA_ABATE", "QUANTIDADE", "PRODUTO",
    "PESO",    "VALOR_UNITARIO",  "VALOR"};
// Room for the title at 0, the client at 5 and the column labels at 12, which are 4 high and end
// at 16; the line's fields then start at 18.
constexpr double kAlturaCabecalhoRastreabilidade = 18;
constexpr double kAlturaLinhaRastreabilidade = 5;

}  // namespace

// Fills in the SQL, wraps the queries in pipelines and builds the layout. No query is opened here;
// that waits until a print supplies the parameters.
TComprovanteEntrega::TComprovanteEntrega() {
    Q_ComprovanteQuebra.SQL().SetText(kQuebra);
    // The lines are numbered in an inner query because a window function cannot be filtered in its
    // own WHERE clause. The numbering uses the same order as kQuebra, so the range :inicio to :fim
    // cuts out just the lines counted for that page. An item without a product row still prints,
    // with its product fields empty.
    Q_Comprovante.SQL().SetText(
        std::string(
            "SELECT /*PRG# 9038*/ L.* FROM (\n"
            "SELECT ROW_NUMBER() OVER (ORDER BY I.SEQUENCIAL_ITEM_SAIDA_PRODUTO) LINHA,\n"
            "       P.CODIGO_PRODUTO, P.DESCRICAO,\n"
            "       NVL(I.UNIDADE, P.CODIGO_UNIDADE_MEDIDA) UNIDADE, I.QUANTIDADE VOLUMES,\n"
            "       I.PESO, I.VALOR_UNITARIO, ") +
        kValorItem +
        " VALOR_TOTAL\n"
        "  FROM VELTA_MAT.NOTA_SAIDA N\n"
        "  JOIN VELTA_VEN.ITEM_SAIDA_PRODUTO I ON I.SEQUENCIAL_NOTA_SAIDA = "
        "N.SEQUENCIAL_NOTA_SAIDA\n"
        "  LEFT JOIN VELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        " WHERE N.ID_NOTA_FISCAL = :id_nota_fiscal) L\n"
        " WHERE L.LINHA BETWEEN :inicio AND :fim\n"
        " ORDER BY L.LINHA");
    // The amount is turned into Brazilian notation by way of '#', since swapping comma and point
    // directly would make them the same character: 1,234.50 becomes 1#234.50, then 1#234,50, then
    // 1.234,50. The total sums line values that are already rounded, so it agrees with the printed
    // lines: two lines of 1.5 kg at 3.33 give 5.00 each and a total of 10.00, not 9.99.
    Q_ComprovanteTotal.SQL().SetText(
        std::string("SELECT /*PRG# 9038*/ T.*,\n"
                    "       'Recebemos de ' || T.CLIENTE || ' (' || T.CNPJ || ') a importância de "
                    "' ||\n"
                    "       'R$ ' || REPLACE(REPLACE(REPLACE(TO_CHAR(T.VALOR_TOTAL, "
                    "'FM999,999,999,990.00'),\n"
                    "                                        ',', '#'), '.', ','), '#', '.') "
                    "DADOS_RECIBO\n"
                    "  FROM (SELECT N.ID_NOTA_FISCAL, N.NOTA_SAIDA, N.DATA_EMISSAO,\n"
                    "               N.SEQUENCIAL_PEDIDO, C.RAZAO_SOCIAL CLIENTE, C.CGC CNPJ,\n"
                    "               COUNT(I.SEQUENCIAL_ITEM_SAIDA_PRODUTO) QTDE_ITENS,\n"
                    "               SUM(NVL(I.QUANTIDADE, 0)) VOLUMES, SUM(NVL(I.PESO, 0)) PESO,\n"
                    "               SUM(") +
        kValorItem +
        ") VALOR_TOTAL\n"
        "          FROM VELTA_MAT.NOTA_SAIDA N\n"
        "          JOIN VELTA_VEN.ITEM_SAIDA_PRODUTO I\n"
        "            ON I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
        "          LEFT JOIN VELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        "          LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
        "         WHERE N.ID_NOTA_FISCAL = :id_nota_fiscal\n"
        "         GROUP BY N.ID_NOTA_FISCAL, N.NOTA_SAIDA, N.DATA_EMISSAO, N.SEQUENCIAL_PEDIDO,\n"
        "                  C.RAZAO_SOCIAL, C.CGC) T");
    // Titles hang on the invoice and not on a page range, so each page of an invoice gets the same
    // list, earliest due date first.
    Q_ComprovanteTitulos.SQL().SetText(
        "SELECT /*PRG# 9038*/ T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR\n"
        "  FROM VELTA_MAT.NOTA_SAIDA N\n"
        "  JOIN VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
        "    ON R.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
        "  JOIN VELTA_FIN.TITULO_RECEBER T\n"
        "    ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
        " WHERE N.ID_NOTA_FISCAL = :ID_NOTA_FISCAL\n"
        " ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO");
    // Selects by key 13, which fills up while the invoice pages print. Opened before the last
    // page, it would miss the orders of the pages still to come.
    Q_ComprovanteRastreabilidade.SQL().SetText(kRastreabilidade);
    // A null setting is read as 0.
    Q_ParametrosVendas.SQL().SetText(
        "SELECT /*PRG# 9038*/ NVL(IMPRIME_RECIBO_PGTO_ENTREGA, 0) IMPRIME_RECIBO_PGTO_ENTREGA\n"
        "  FROM VELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :codigo_empresa");
    // The first argument is the name by which bands and fields refer to the pipeline in Montar; a
    // name changed here must be changed there too.
    quebra_ = std::make_unique<DBPipeline>("Q_ComprovanteQuebra", Q_ComprovanteQuebra);
    itens_ = std::make_unique<DBPipeline>("Q_Comprovante", Q_Comprovante);
    total_ = std::make_unique<DBPipeline>("Q_ComprovanteTotal", Q_ComprovanteTotal);
    titulos_ = std::make_unique<DBPipeline>("Q_ComprovanteTitulos", Q_ComprovanteTitulos);
    rastreabilidade_ =
        std::make_unique<DBPipeline>("Q_ComprovanteRastreabilidade", Q_ComprovanteRastreabilidade);
    // The report gets plain pointers while the unique_ptr members keep ownership, so the pipelines
    // have to live as long as the report uses them.
    for (Pipeline* p :
         {quebra_.get(), itens_.get(), total_.get(), titulos_.get(), rastreabilidade_.get()})
        ppComprovante.BindPipeline(*p);
    // Makes the page query the master: one detail band for each row, that is, for each page of an
    // invoice.
    ppComprovante.DataPipeline = "Q_ComprovanteQuebra";
    Montar();
}

// Defined here because unique_ptr needs the complete pipeline type to delete it, and this file
// includes it.
TComprovanteEntrega::~TComprovanteEntrega() = default;

// Creates the bands, elements and handler links once, from the constructor. What changes from page
// to page, such as captions, visibility and heights, is left to the BeforePrint and AfterPrint
// handlers.
void TComprovanteEntrega::Montar() {
    Report& r = ppComprovante;
    r.PrinterSetup.SetPaper("A4");

    // The head of each page: the company logo, the invoice, its page and the
    // item columns.
    Band& titulo = r.AddBand(BandKind::PageHeader, "ppTitleBand4", 26);
    AdicionarLogoRelatorio(titulo, "ppImage1SbrCompRast", 0, 35, 18);
    Rotulo(titulo, "ppLabel366", "COMPROVANTE DE ENTREGA", 40, 0, 110, true).Font.size = 12;
    Rotulo(titulo, "ppLabel367", "Pag.", 160, 0, 8);
    // Left empty here, like ppLabel415 after the slash; ppTitleBand4BeforePrint writes the page
    // number and the page count into them.
    Rotulo(titulo, "ppLabel368", "", 168, 0, 8);
    Rotulo(titulo, "ppLabel414", "/", 176, 0, 3);
    Rotulo(titulo, "ppLabel415", "", 179, 0, 8);
    Rotulo(titulo, "lblNota", "Nota Fiscal", 40, 8, 25, true);
    Campo(titulo, "Q_ComprovanteQuebra", "NOTA_SAIDA", 66, 8, 30);
    Rotulo(titulo, "lblProduto", "Produto", 0, 21, 20, true);
    Rotulo(titulo, "lblDescricao", "Descrição", 22, 21, 70, true);
    Rotulo(titulo, "lblUnidade", "Un.", 94, 21, 10, true);
    Rotulo(titulo, "lblVolumes", "Volumes", 106, 21, 20, true);
    Rotulo(titulo, "lblPeso", "Peso", 128, 21, 22, true);
    Rotulo(titulo, "lblUnitario", "Vlr. Unit.", 152, 21, 20, true);
    Rotulo(titulo, "lblTotal", "Vlr. Total", 174, 21, 22, true);
    titulo.BeforePrint = [this](Band& b) { ppTitleBand4BeforePrint(b); };

    // Each invoice: its header prints nothing of its own (the page head
    // carries the invoice), its footer the totals.
    Group& grupo = r.AddGroup("ppGroup4", "ID_NOTA_FISCAL");
    // The group breaks on ID_NOTA_FISCAL, which works because the page query sorts by that column
    // first and so keeps the pages of an invoice together.
    Band& cabecalho = *grupo.Header;
    cabecalho.Name = "ppGroupHeaderBand7";
    cabecalho.Height = 0;
    cabecalho.BeforePrint = [this](Band& b) {
        ppGroupHeaderBand7BeforePrint(b);
        // Set after the handler has run, so the band stays hidden whatever the handler does to it.
        b.Visible = false;
    };
    // The first page's head prints before any group: the logo is there.
    r.BeforePrint = [this, &cabecalho](Report&) { ppGroupHeaderBand7BeforePrint(cabecalho); };

    // One page of an invoice: its item lines, titles and, on the last page,
    // the totals of the group footer.
    Band& pagina = r.AddBand(BandKind::Detail, "ppDetailBand8", 6);
    // Each row of the page query starts a new sheet, which is what makes QUEBRA match a printed
    // page.
    pagina.NewPage = true;
    Rotulo(pagina, "ppLabel387", "1a. Via", 174, 0, 22, true);
    // Has to run before the child bands below, since it opens the item and title queries they
    // read.
    pagina.BeforePrint = [this](Band& b) { ppDetailBand8BeforePrint(b); };

    // Repeats for each record of Q_Comprovante, which holds the lines of the current page and not
    // of the whole invoice.
    Band& linha = r.AddBand(BandKind::Child, "ppDetailBand10", kAlturaLinha);
    linha.ParentBand = "ppDetailBand8";
    linha.DataPipeline = "Q_Comprovante";
    Campo(linha, "Q_Comprovante", "CODIGO_PRODUTO", 0, 0, 20);
    Campo(linha, "Q_Comprovante", "DESCRICAO", 22, 0, 70);
    Campo(linha, "Q_Comprovante", "UNIDADE", 94, 0, 10);
    Campo(linha, "Q_Comprovante", "VOLUMES", 106, 0, 20, ",0.###");
    Campo(linha, "Q_Comprovante", "PESO", 128, 0, 22, ",0.000");
    Campo(linha, "Q_Comprovante", "VALOR_UNITARIO", 152, 0, 20, ",0.00");
    Campo(linha, "Q_Comprovante", "VALOR_TOTAL", 174, 0, 22, ",0.00");
    // This is the one child band that takes height from the footer; the continuation and title
    // bands have no such handler.
    linha.AfterPrint = [this](Band& b) { ppDetailBand10AfterPrint(b); };

    // The dotted mark says that the invoice goes on; ppDetailBand8BeforePrint hides this band on
    // the last page.
    Band& continua = r.AddBand(BandKind::Child, "ppDetailBand9", 5);
    continua.ParentBand = "ppDetailBand8";
    Rotulo(continua, "lblContinuacao", "...............", 174, 0, 22);

    Band& titulos = r.AddBand(BandKind::Child, "ppDetailBand11", 4);
    titulos.ParentBand = "ppDetailBand8";
    titulos.DataPipeline = "Q_ComprovanteTitulos";
    Campo(titulos, "Q_ComprovanteTitulos", "NUMERO_TITULO", 0, 0, 40);
    Campo(titulos, "Q_ComprovanteTitulos", "DATA_VENCIMENTO", 42, 0, 25, "dd/mm/yyyy");
    Campo(titulos, "Q_ComprovanteTitulos", "VALOR", 70, 0, 30, ",0.00");

    // The invoice's totals and the receipt sentence.
    Band& rodape = *grupo.Footer;
    // The name must be set before the Campo calls below, because it becomes part of the field
    // names that ppDetailBand8BeforePrint looks up.
    rodape.Name = "ppGroupFooterBand4";
    // Just the starting value: the height is restored for each page and then reduced by each item
    // line.
    rodape.Height = kAlturaRodapeGrupo;
    Rotulo(rodape, "lblItens", "Itens:", 0, 0, 12, true);
    Campo(rodape, "Q_ComprovanteTotal", "QTDE_ITENS", 12, 0, 15);
    Rotulo(rodape, "lblTotalVolumes", "Volumes:", 60, 0, 16, true);
    Campo(rodape, "Q_ComprovanteTotal", "VOLUMES", 76, 0, 25, ",0.###");
    Rotulo(rodape, "lblTotalPeso", "Peso:", 104, 0, 12, true);
    Campo(rodape, "Q_ComprovanteTotal", "PESO", 116, 0, 30, ",0.000");
    Rotulo(rodape, "lblValorTotal", "Total:", 150, 0, 12, true);
    Campo(rodape, "Q_ComprovanteTotal", "VALOR_TOTAL", 162, 0, 34, ",0.00");
    DBText& recibo = Campo(rodape, "Q_ComprovanteTotal", "DADOS_RECIBO", 0, 8, 196);
    // The receipt sentence carries the client's name and CNPJ and may not fit on one line, so the
    // field is made taller than the standard 4 and wraps.
    recibo.Height = 8;
    recibo.WordWrap = true;
    Rotulo(rodape, "lblAssinatura", "_______________________________  Data: ___/___/______", 0, 20,
           120);
    rodape.BeforePrint = [this](Band& b) { ppGroupFooterBand4BeforePrint(b); };

    // The slaughter traceability of the orders printed: a line per batch,
    // under its client's header.
    Band& resumo = r.AddBand(BandKind::Summary, "ppSummaryBand5", 0);
    resumo.BeforePrint = [this](Band& b) { ppSummaryBand5BeforePrint(b); };
    resumo.AfterPrint = [this](Band& b) { ppSummaryBand5AfterPrint(b); };
    // Client header and batch line share this one band. Both sets of elements are created here,
    // and ppDetailRastreabilidadeBeforePrint decides for each record whether the header shows and
    // where the line sits.
    Band& lote = r.AddBand(BandKind::Child, "ppDetailRastreabilidade", kAlturaLinhaRastreabilidade);
    lote.ParentBand = "ppSummaryBand5";
    lote.DataPipeline = "Q_ComprovanteRastreabilidade";
    Rotulo(lote, "lblRastreabilidade", "Comprovante de entrega de mercadorias", 0, 0, 120, true);
    Rotulo(lote, "lblRastreabCliente", "Cliente:", 0, 5, 18, true);
    Campo(lote, "Q_ComprovanteRastreabilidade", "CLIENTE", 18, 5, 100);
    Rotulo(lote, "lblRastreabCondicao", "Cond. Pagamento:", 120, 5, 30, true);
    Campo(lote, "Q_ComprovanteRastreabilidade", "CONDICAO_PAGAMENTO", 150, 5, 46);
    // One table positions both the column labels and the fields beneath them, so a column that is
    // moved keeps its heading above it.
    const struct {
        const char* nome;
        const char* texto;
        double left, width;
    } colunas[] = {{"lblRastreabEspecie", "Espécie", 0, 30},
                   {"lblRastreabSequencia", "Seq. Abate", 32, 18},
                   {"lblRastreabData", "Data Abate", 52, 20},
                   {"lblRastreabQuantidade", "Qtde.", 74, 12},
                   {"lblRastreabProduto", "Produto", 88, 44},
                   {"lblRastreabPeso", "Peso", 134, 18},
                   {"lblRastreabUnitario", "Vlr. Unit.", 154, 20},
                   {"lblRastreabValor", "Valor", 176, 20}};
    for (const auto& c : colunas)
        Rotulo(lote, c.nome, c.texto, c.left, 12, c.width, true);
    const char* formatos[] = {"", "", "dd/mm/yyyy", ",0", "", ",0.000", ",0.00", ",0.00"};
    // Fields are placed at the top of the band, the position for a line without header; the
    // handler moves them down when the header shows. A new column needs an entry in
    // kLinhaRastreabilidade, colunas and formatos, and its label in kCabecalhoRastreabilidade, or
    // the label would print on each line.
    for (std::size_t i = 0; i < std::size(kLinhaRastreabilidade); ++i)
        Campo(lote, "Q_ComprovanteRastreabilidade", kLinhaRastreabilidade[i], colunas[i].left, 0,
              colunas[i].width, formatos[i]);
    lote.BeforePrint = [this](Band& b) { ppDetailRastreabilidadeBeforePrint(b); };

    Band& pe = r.AddBand(BandKind::PageFooter, "ppFooterBand4", 12);
    Rotulo(pe, "lblRecibo", "RECIBO", 0, 0, 30, true);
    Rotulo(pe, "lblReciboAssinatura", "Assinatura: _______________________________", 0, 6, 120);
}

// Key 1 must already hold the invoices when this is called, as the page query reads them from
// there. `linhas` is the number of item lines per page and must be above zero, because the query
// divides by it.
void TComprovanteEntrega::imprimeComprovante(int linhas, bool Visualiza) {
    primeiraVia_ = true;
    Q_ComprovanteQuebra.Close();
    Q_ComprovanteQuebra.ParamByName("linhas").SetAsInteger(linhas);
    Q_ComprovanteQuebra.Open();
    // Comes after the page query is opened, since the company is taken from its first row.
    Q_ParametrosVendas.Close();
    Q_ParametrosVendas.ParamByName("codigo_empresa")
        .SetValue(Q_ComprovanteQuebra.FieldByName("CODIGO_EMPRESA").Value());
    Q_ParametrosVendas.Open();
    ppComprovante.DeviceType = Visualiza ? "Screen" : "Printer";
    ppComprovante.Print();
}

// Numbers the pages within the invoice and not within the print job: the second of three pages
// shows 2 / 3. The values come from the row on which the page query currently stands.
void TComprovanteEntrega::ppTitleBand4BeforePrint(Band& Sender) {
    (void)Sender;
    ppComprovante.ElementNamed<Label>("ppLabel368").Caption =
        Q_ComprovanteQuebra.FieldByName("QUEBRA").AsString();
    ppComprovante.ElementNamed<Label>("ppLabel415").Caption =
        Q_ComprovanteQuebra.FieldByName("QUEBRA_FINAL").AsString();
}

// Prepares one page: loads its item lines and the invoice's titles, notes the order for the
// traceability list, and sets what depends on whether this is the invoice's last page.
void TComprovanteEntrega::ppDetailBand8BeforePrint(Band& Sender) {
    (void)Sender;
    db::Query& q = Q_ComprovanteQuebra;
    // Closed first so that Open runs the query again with this page's range; otherwise the lines
    // of the previous page could print again.
    Q_Comprovante.Close();
    Q_Comprovante.ParamByName("id_nota_fiscal").SetValue(q.FieldByName("ID_NOTA_FISCAL").Value());
    Q_Comprovante.ParamByName("inicio").SetValue(q.FieldByName("INICIO_SELECAO").Value());
    Q_Comprovante.ParamByName("fim").SetValue(q.FieldByName("FIM_SELECAO").Value());
    Q_Comprovante.Open();
    // Visibility is set again for each page and does not rely on what an earlier page or print
    // left behind.
    ppComprovante.FindBand("ppFooterBand4")->Visible = true;
    mostrarCabecalhoNota(true);
    // An invoice of several pages passes its order here once per page. Repeated entries do no
    // harm, because the batch query tests key 13 with IN and so returns each batch once.
    InsereClausulaIn(13, q.FieldByName("SEQUENCIAL_PEDIDO").Value());
    Q_ComprovanteTitulos.Close();
    Q_ComprovanteTitulos.ParamByName("ID_NOTA_FISCAL")
        .SetValue(q.FieldByName("ID_NOTA_FISCAL").Value());
    Q_ComprovanteTitulos.Open();
    // For an invoice of three pages this is false on pages 1 and 2 and true on page 3. The
    // continuation mark and the totals depend on it in opposite ways.
    const bool ultima =
        q.FieldByName("QUEBRA").AsInteger() == q.FieldByName("QUEBRA_FINAL").AsInteger();
    ppComprovante.FindBand("ppDetailBand9")->Visible = !ultima;
    // The totals cover the whole invoice, so they are shown on its last page alone. Labels and
    // fields are switched together; a total added to the footer needs both its names in this list.
    for (const char* total :
         {"lblItens", "DB_QTDE_ITENS_ppGroupFooterBand4", "lblValorTotal",
          "DB_VALOR_TOTAL_ppGroupFooterBand4", "lblTotalVolumes", "DB_VOLUMES_ppGroupFooterBand4",
          "lblTotalPeso", "DB_PESO_ppGroupFooterBand4"})
        ppComprovante.FindElement(total)->Visible = ultima;
    ppComprovante.ElementNamed<Label>("ppLabel387").Caption = primeiraVia_ ? "1a. Via" : "2a. Via";
    primeiraVia_ = false;
    // Undoes the shrinking done by the previous page's item lines. It must happen before this
    // page's lines print, or the footer would go on shrinking from page to page.
    ppComprovante.FindBand("ppGroupFooterBand4")->Height = kAlturaRodapeGrupo;
}

// Gives the height of each printed line back from the footer, so that what follows stays at the
// same place however many lines a page has. As a line is a thirteenth of the footer, 5 lines leave
// 8/13 of it and 13 leave nothing; the lower bound of 0 stops more lines from making the height
// negative.
void TComprovanteEntrega::ppDetailBand10AfterPrint(Band& Sender) {
    Band& rodape = *ppComprovante.FindBand("ppGroupFooterBand4");
    rodape.Height = std::max(0.0, rodape.Height - Sender.Height);
}

void TComprovanteEntrega::ppDetailRastreabilidadeBeforePrint(Band& Sender) {
    // A client's first line carries the client's header above it.
    const std::string cliente =
        Q_ComprovanteRastreabilidade.FieldByName("CODIGO_CLIENTE").AsString() + "|" +
        Q_ComprovanteRastreabilidade.FieldByName("CLIENTE").AsString();
    // The code is part of the comparison, so two clients of the same name get separate headers.
    // This relies on the query sorting by name and code: records of clients A, A, B give a header,
    // none, and a header again.
    const bool cabecalho = cliente != clienteRastreabilidade_;
    clienteRastreabilidade_ = cliente;
    // Switched both ways for each record, because the same elements serve all lines and would
    // otherwise keep the state of the line before.
    for (const char* nome : kCabecalhoRastreabilidade)
        ppComprovante.FindElement(nome)->Visible = cabecalho;
    const double topo = cabecalho ? kAlturaCabecalhoRastreabilidade : 0;
    // The fields move with the header: to 18 when it shows, back to 0 when it does not. Without
    // the move they would overlap the title and the client's name.
    for (const char* campo : kLinhaRastreabilidade)
        ppComprovante.FindElement("DB_" + std::string(campo) + "_ppDetailRastreabilidade")->Top =
            topo;
    // A client's first line makes the band 18 + 5 = 23 high and the following ones 5, so no blank
    // space is left where the header is hidden.
    Sender.Height = topo + kAlturaLinhaRastreabilidade;
}
