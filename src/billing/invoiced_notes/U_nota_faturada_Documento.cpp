// The document report of the notes without fiscal validity (ppReport_Doc):
// in a production NF-e plant the chosen notes whose category makes a
// document without fiscal validity do not go to the electronic hand-off;
// they are shown one per page (issuer, recipient, bills, tax totals,
// carrier and volumes, products) in the preview, and are marked printed
// ('I') once the person prints them from there.

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "billing/invoiced_notes/U_nota_faturada.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/LogoRelatorio.h"
#include "framework/reports/U_Preview.h"
#include "framework/reports/U_Relatorio_Default.h"
#include "platform/db/Params.h"
#include "platform/report/GraphicElements.h"
#include "platform/report/Placement.h"
#include "platform/report/Report.h"
#include "platform/report/ReportService.h"
#include "platform/report/TextElements.h"
#include "platform/report/dataset/DBPipeline.h"
#include "platform/report/support/Spooler.h"

using namespace velta;
using namespace velta::report;

namespace {

// The notes under key 0 whose category makes a document without fiscal
// validity, in the order of their numbers.
const char* const kDoc =
    "SELECT /*PRG#4492*/ N.SEQUENCIAL_NOTA_SAIDA, TO_CHAR(N.NOTA_SAIDA, 'FM00000000') "
    "NUMERO_NOTA,\n"
    "       N.SERIE, N.DATA_EMISSAO, N.DATA_SAIDA, TO_CHAR(SYSDATE, 'HH24:MI:SS') HORA_SAIDA,\n"
    "       VELTA_VEN.CODIGO_NATUREZA(N.SEQUENCIAL_NOTA_SAIDA) CFOP,\n"
    "       VELTA_VEN.DESCRICAO_NATUREZA(N.SEQUENCIAL_NOTA_SAIDA) NATUREZA_OPERACAO,\n"
    "       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, NVL(E.CGC, E.CNPJ) CNPJ_EMPRESA,\n"
    "       E.INSCRICAO_ESTADUAL IE_EMPRESA,\n"
    "       E.ENDERECO || ', ' || E.NUMERO || ' - ' || E.BAIRRO ENDERECO_EMPRESA,\n"
    "       'CEP ' || E.CEP || ' - ' || E.CIDADE || ' - ' || E.UF CEP_EMPRESA,\n"
    "       'Fone ' || E.TELEFONE || '    Fax ' || E.FAX FONE_EMPRESA,\n"
    "       'Site ' || E.SITE SITE_EMPRESA,\n"
    "       C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, C.CGC CGC_CLIENTE,\n"
    "       C.INSCRICAO_ESTADUAL IE_CLIENTE, C.ENDERECO || ' ' || C.NUMERO ENDERECO_CLIENTE,\n"
    "       C.BAIRRO BAIRRO_CLIENTE, C.CEP CEP_CLIENTE, C.CIDADE CIDADE_CLIENTE, C.UF UF_CLIENTE,\n"
    "       NVL(C.FONE, C.TELEFONE) FONE_CLIENTE,\n"
    "       NVL(T.RAZAO_SOCIAL, 'O PROPRIO') RAZAO_SOCIAL_TRANSPORTADORA,\n"
    "       NVL(T.CGC, T.CNPJ) CGC_TRANSPORTADORA, T.INSCRICAO_ESTADUAL IE_TRANSPORTADORA,\n"
    "       T.ENDERECO ENDERECO_TRANSPORTADORA, T.CIDADE CIDADE_TRANSPORTADORA,\n"
    "       T.UF UF_TRANSPORTADORA, DECODE(N.TIPO_FRETE, 'C', '1', '2') FRETE_POR_CONTA,\n"
    "       R.PLACA_VEICULO, R.UF_PLACA,\n"
    "       NVL(N.QUANTIDADE_VOLUMES, 0) QUANTIDADE_VOLUMES, N.ESPECIE_VOLUMES, N.MARCA,\n"
    "       NVL(N.PESO_BRUTO, 0) PESO_BRUTO, NVL(N.PESO_LIQUIDO, 0) PESO_LIQUIDO,\n"
    "       VELTA_FIS.BASE_ICMS(N.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS,\n"
    "       VELTA_FIS.VALOR_ICMS(N.SEQUENCIAL_NOTA_SAIDA) VALOR_ICMS,\n"
    "       VELTA_FIS.VALOR_IPI(N.SEQUENCIAL_NOTA_SAIDA) VALOR_IPI,\n"
    "       NVL(N.TOTAL_PRODUTOS, 0) TOTAL_PRODUTOS, NVL(N.FRETE, 0) FRETE,\n"
    "       NVL(N.DESCONTO, 0) DESCONTO, NVL(N.DESPESAS_ACESSORIAS, 0) DESPESAS_ACESSORIAS,\n"
    "       NVL(N.VALOR_TOTAL, 0) VALOR_TOTAL\n"
    "  FROM VELTA_MAT.NOTA_SAIDA N\n"
    "  JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
    "  JOIN VELTA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO\n"
    "  LEFT JOIN VELTA_VEN.TRANSPORTADORA T\n"
    "    ON T.SEQUENCIAL_TRANSPORTADORA = N.SEQUENCIAL_TRANSPORTADORA\n"
    "  LEFT JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO\n"
    "  JOIN VELTA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO =\n"
    "       NVL(N.SEQUENCIAL_CATEGORIA_PEDIDO, P.SEQUENCIAL_CATEGORIA_PEDIDO)\n"
    "  JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
    " WHERE N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM VELTA.CLAUSULA_IN WHERE CHAVE = 0)\n"
    "   AND NVL(CP.GERA_DOC_SEM_VALIDADE_FISCAL, 0) = 1\n"
    " ORDER BY N.NOTA_SAIDA\n";

// The titles of one note, their value in the currency of the note's day.
const char* const kTit =
    "SELECT /*PRG#4492*/ T.NUMERO_TITULO NDUP,\n"
    "       DECODE(EC.IMPRESSAO_VENCIMENTO_FAT, 'O', T.DATA_VENCIMENTO_ORIGINAL,\n"
    "              T.DATA_VENCIMENTO) DVENC,\n"
    "       T.VALOR * NVL(VELTA_FIN.VALOR_INDICE(T.CODIGO_INDICE, N.DATA_EMISSAO), 1) VDUP\n"
    "  FROM VELTA_FIN.TITULO_RECEBER T\n"
    "  JOIN VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
    "    ON RT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
    "  JOIN VELTA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_PEDIDO = RT.SEQUENCIAL_PEDIDO\n"
    "  LEFT JOIN VELTA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
    " WHERE N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota\n"
    "   AND (RT.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA OR RT.SEQUENCIAL_NOTA_SAIDA IS "
    "NULL)\n"
    " ORDER BY 2, T.NUMERO_TITULO\n";

// The items of one note: the weight, or the quantity for square metres and
// litres.
const char* const kItem =
    "SELECT /*PRG#4492*/ PR.CODIGO_PRODUTO, NVL(PR.DESCRICAO_FATURAMENTO, PR.DESCRICAO) "
    "DESCRICAO,\n"
    "       I.QUANTIDADE, NVL(I.CODIGO_UNIDADE_MEDIDA, PR.CODIGO_UNIDADE_MEDIDA) UNIDADE,\n"
    "       CASE WHEN LOWER(NVL(I.CODIGO_UNIDADE_MEDIDA, PR.CODIGO_UNIDADE_MEDIDA)) IN ('m2', "
    "'lt')\n"
    "            THEN I.QUANTIDADE ELSE I.PESO END PESO,\n"
    "       I.VALOR_UNITARIO, NVL(I.CODIGO_SITUACAO_TRIBUTARIA, I.SITUACAO_TRIBUTARIA) CST,\n"
    "       NVL(I.ALIQUOTA_ICMS, 0) ALIQUOTA_ICMS, NVL(I.VALOR_TOTAL, 0) VALOR_TOTAL\n"
    "  FROM VELTA_VEN.ITEM_SAIDA_PRODUTO I\n"
    "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    " WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota\n"
    " ORDER BY PR.CODIGO_PRODUTO, I.SEQUENCIAL_ITEM_SAIDA_PRODUTO\n";

// The rows are picked afresh each time this runs, from whatever key 0 holds at that moment, so the
// list has to stay as it was until the preview is closed. The EXISTS repeats the category test of
// kDoc: the note's own category counts first and the order's only when the note has none. Without
// it, the ordinary notes chosen in the same run would also become 'I'.
const char* const kMarcaImpressas =
    "update /*PRG 4492*/ velta_mat.nota_saida n set n.situacao = 'I' "
    " where n.sequencial_nota_saida in (select numero from velta.clausula_in where chave = 0)"
    "   and exists (select 1 from velta_ven.categoria_pedido cp"
    "                 left join velta_ven.pedido p on p.sequencial_pedido = n.sequencial_pedido"
    "                where cp.sequencial_categoria_pedido ="
    "                      nvl(n.sequencial_categoria_pedido, p.sequencial_categoria_pedido)"
    "                  and nvl(cp.gera_doc_sem_validade_fiscal, 0) = 1)";

// Millimetres between the side margins, rounded down: A4 is 210 wide, less 2 x 6.35 leaves 197.3.
// The rightmost boxes and columns below end exactly here (150 + 47, 172 + 25), so a wider margin
// or column has to be weighed against this figure.
constexpr double kLargura = 197;
constexpr const char* kValor = "###,###,##0.00";
constexpr const char* kPeso = "#,##0.000";
constexpr const char* kData = "dd/mm/yyyy";

// A caption and its field beside it, on one line.
struct Par {
    // The field's own left edge is not stored, because Pares puts it where the caption ends. For
    // {"Nº", 135, 8, "NUMERO_NOTA", 32, 6} the caption runs from 135 to 143 and the field from 143
    // to 175, just short of "Série" at 176.
    const char* legenda;
    double left, width;
    const char* campo;
    double campoWidth;
    double top;
    // May be left out of the braces; an empty format is what text fields pass, while dates and
    // weights give one.
    const char* formato = "";
};

void Pares(Band& band, const std::string& pipeline, std::initializer_list<Par> pares) {
    for (const Par& p : pares) {
        // Element names come from the field and not from the caption, so the two "UF:" pairs of
        // the carrier block still get different names. Listing one field twice in a band would
        // give two elements the same name.
        RotuloMm(band, std::string("lbl_") + p.campo, p.legenda, p.left, p.top, p.width, true);
        PlaceField(band, std::string("DB_") + p.campo, pipeline, p.campo, p.left + p.width, p.top,
                   p.campoWidth, 4.5, 8, p.formato);
    }
}

void Traco(Band& band, const std::string& nome, double top) {
    Line& l = band.Add<Line>(nome);
    l.Left = 0;
    l.Top = top;
    l.Width = kLargura;
    l.Height = 1;
}

// A box caption in small print with its value, right-aligned, below it.
void Caixa(Band& band, const std::string& pipeline, const char* legenda, const char* campo,
           double left, double top) {
    // Each box is 47 wide, so boxes placed 50 apart keep a gap of 3. The value starts 4 below the
    // caption and is 4.5 high, 8.5 in all, which fits the step of 10 between the two rows of
    // boxes.
    RotuloMm(band, std::string("lbl_") + campo, legenda, left, top, 47, false, 7);
    DBText& t = PlaceField(band, std::string("DB_") + campo, pipeline, campo, left, top + 4, 47,
                           4.5, 9, kValor);
    t.Alignment = Alignment::Right;
}

// A column: field, caption, left, width, format, right-aligned.
struct Coluna {
    // One entry describes both the heading and the field below it; sharing left and width is what
    // keeps them in line when a column is moved.
    const char* campo;
    const char* titulo;
    double left, width;
    const char* formato;
    bool direita;
};

void Colunas(Band& titulos, Band& linha, const std::string& pipeline, double topo,
             std::initializer_list<Coluna> colunas) {
    for (const Coluna& c : colunas) {
        // The heading goes into the title band at `topo`, the field into the row band at 0. They
        // are separate bands because the heading is wanted once and the row once per record of
        // `pipeline`.
        Label& l =
            RotuloMm(titulos, std::string("col_") + c.campo, c.titulo, c.left, topo, c.width, true);
        DBText& t = PlaceField(linha, std::string("DB_") + c.campo, pipeline, c.campo, c.left, 0,
                               c.width, 4.5, 8, c.formato);
        // Heading and figures are aligned together, so that a right-aligned amount does not sit
        // under a left-aligned heading.
        if (c.direita)
            l.Alignment = t.Alignment = Alignment::Right;
    }
}

// While it lives, what the preview prints of the report named `titulo` goes
// to the installed service, and once it was handed to the printer `marca`
// runs; a preview, a cancelled printer dialog or a refused job marks
// nothing.
class MarcaAoImprimir : public ReportService {
public:
    // base_ is still null after construction; Escopo fills it in once it knows which service was
    // replaced. An object made outside Escopo has nothing to forward to.
    MarcaAoImprimir(std::string titulo, std::function<void()> marca)
        : titulo_(std::move(titulo)), marca_(std::move(marca)) {}
    bool PrintDialog(Report& report) override { return base_->PrintDialog(report); }
    void Preview(Report& report, const Document& document) override {
        base_->Preview(report, document);
    }
    void Print(const Document& document, const SpoolTarget& target) override {
        // The installed service prints first. If it throws, the lines below are not reached and
        // the notes keep their state; if `marca_` throws, the job has already been handed over.
        base_->Print(document, target);
        // Other reports printed while the scope lives pass through unmarked. The match is on the
        // job's title, so the title given to the spooler must be the very text handed to Escopo.
        if (target.title == titulo_)
            marca_();
    }

    // Installs a service that marks into the process for the scope.
    class Escopo {
    public:
        Escopo(std::string titulo, std::function<void()> marca) {
            auto servico = std::make_unique<MarcaAoImprimir>(std::move(titulo), std::move(marca));
            // The plain pointer is taken before the move, since `servico` is empty afterwards and
            // base_ can only be set once the previous service has been returned.
            MarcaAoImprimir* instalado = servico.get();
            anterior_ = SetReportService(std::move(servico));
            // The link to the previous service is not owning: anterior_ keeps that service alive
            // for as long as the marking one can be called.
            instalado->base_ = anterior_.get();
        }
        // Puts the previous service back, also when the scope is left by an exception. Nested
        // scopes must end in reverse order, as local variables do; otherwise a service would be
        // reinstated after the one it forwards to had gone.
        ~Escopo() { SetReportService(std::move(anterior_)); }
        // Only one object may hand the previous service back, so a scope cannot be copied.
        Escopo(const Escopo&) = delete;
        Escopo& operator=(const Escopo&) = delete;

    private:
        std::unique_ptr<ReportService> anterior_;
    };

private:
    std::string titulo_;
    std::function<void()> marca_;
    ReportService* base_ = nullptr;
};

}  // namespace

Report& TF_Nota_Faturada::ppReport_Doc() {
    // Later calls return the same object, so its bands, handlers and settings last as long as the
    // screen. Whatever differs from run to run must therefore be set in the handlers or by the
    // caller, not in the code below.
    if (ppReport_Doc_)
        return *ppReport_Doc_;
    Q_Doc.SQL().SetText(kDoc);
    Q_Tit.SQL().SetText(kTit);
    Q_Item.SQL().SetText(kItem);
    auto rp = std::make_shared<Report>("ppReport_Doc");
    rp->PrinterSetup.SetPaper("A4");
    rp->PrinterSetup.MarginTop = rp->PrinterSetup.MarginLeft = rp->PrinterSetup.MarginRight = 6.35;
    // Height is the tight side: 297 - 6.35 - 10 leaves 280.65. The fixed bands take 56 + 10 + 60 +
    // 10 = 136, so about 32 rows of 4.5 remain for titles and products together before a note
    // needs a second page.
    rp->PrinterSetup.MarginBottom = 10;
    rp->DeviceType = "Screen";
    // The pipelines carry the names of their queries; bands and fields refer to them by these
    // texts.
    const std::string D = "Q_Doc", T = "Q_Tit", I = "Q_Item";
    rp->AddPipeline(std::make_unique<DBPipeline>(D, Q_Doc));
    rp->AddPipeline(std::make_unique<DBPipeline>(T, Q_Tit));
    rp->AddPipeline(std::make_unique<DBPipeline>(I, Q_Item));
    // The notes drive the report: the detail band runs once for each row of Q_Doc, and the child
    // bands follow it.
    rp->DataPipeline = D;

    // One note a page: the issuer, the document's number and the recipient.
    Band& nota = rp->AddBand(BandKind::Detail, "ppDetailBand1", 56);
    nota.NewPage = true;
    // Only the place for the logo is made here. The pointer is kept in the screen so that the
    // report's BeforePrint can load the picture on each run.
    ppImage2_ = &AdicionarLogoRelatorio(nota, "ppImage2", 0, 30, 18);
    PlaceField(nota, "DB_RAZAO_SOCIAL_EMPRESA", D, "RAZAO_SOCIAL_EMPRESA", 32, 0, 100, 5, 10)
        .Font.bold = true;
    for (auto [campo, top] : {std::tuple{"ENDERECO_EMPRESA", 5.5}, std::tuple{"CEP_EMPRESA", 9.5},
                              std::tuple{"FONE_EMPRESA", 13.5}, std::tuple{"SITE_EMPRESA", 17.5}})
        PlaceField(nota, std::string("DB_") + campo, D, campo, 32, top, 100, 4.5, 8);
    PlaceLabel(nota, "lblSemValor", "DOCUMENTO SEM VALOR FISCAL", 135, 0, 62, 5, 9, true);
    Pares(nota, D,
          {{"Nº", 135, 8, "NUMERO_NOTA", 32, 6},
           {"Série", 176, 10, "SERIE", 11, 6},
           {"CNPJ:", 135, 12, "CNPJ_EMPRESA", 50, 11.5},
           {"IE:", 135, 12, "IE_EMPRESA", 50, 16},
           {"Natureza da Operação:", 0, 38, "NATUREZA_OPERACAO", 100, 23},
           {"CFOP:", 140, 10, "CFOP", 47, 23}});
    // The rules divide the band by hand: issuer above 28, recipient down to 55, and the band ends
    // at 56. Adding a line of fields means moving everything below it and raising the band's
    // height.
    Traco(nota, "linhaEmitente", 28);
    RotuloMm(nota, "lblDestinatario", "DESTINATÁRIO / REMETENTE", 0, 29, 80, true);
    Pares(nota, D,
          {{"Nome / Razão Social:", 0, 35, "RAZAO_SOCIAL_CLIENTE", 103, 34},
           {"CNPJ/CPF:", 140, 17, "CGC_CLIENTE", 40, 34},
           {"Endereço:", 0, 18, "ENDERECO_CLIENTE", 90, 39},
           {"Bairro:", 110, 12, "BAIRRO_CLIENTE", 36, 39},
           {"CEP:", 160, 8, "CEP_CLIENTE", 29, 39},
           {"Município:", 0, 18, "CIDADE_CLIENTE", 70, 44},
           {"UF:", 90, 6, "UF_CLIENTE", 8, 44},
           {"Fone:", 106, 10, "FONE_CLIENTE", 32, 44},
           {"IE:", 150, 6, "IE_CLIENTE", 41, 44},
           {"Emissão:", 0, 15, "DATA_EMISSAO", 25, 49, kData},
           {"Saída:", 45, 12, "DATA_SAIDA", 25, 49, kData},
           {"Hora:", 85, 10, "HORA_SAIDA", 20, 49}});
    Traco(nota, "linhaDestinatario", 55);

    // The bills ("Fatura"): shown when the note has titles.
    Band& faturaTitulo = rp->AddBand(BandKind::Child, "ppFaturaTitulo", 10);
    faturaTitulo.ParentBand = nota.Name;
    RotuloMm(faturaTitulo, "lblFatura", "FATURA", 0, 1, 40, true);
    Band& fatura = rp->AddBand(BandKind::Child, "ppFatura", 4.5);
    fatura.ParentBand = nota.Name;
    // Having its own pipeline, this band follows the titles of the current note and not the list
    // of notes.
    fatura.DataPipeline = T;
    Colunas(faturaTitulo, fatura, T, 5.5,
            {{"NDUP", "Número", 0, 40, "", false},
             {"DVENC", "Vencimento", 42, 25, kData, false},
             {"VDUP", "Valor", 69, 28, kValor, true}});
    // Decided anew for each note, and it relies on the note band's BeforePrint having opened Q_Tit
    // for that note first. Only the heading needs hiding, as a note without titles has no rows for
    // ppFatura. The Active test comes first so that IsEmpty is not asked of a closed query.
    faturaTitulo.BeforePrint = [this](Band& b) { b.Visible = Q_Tit.Active() && !Q_Tit.IsEmpty(); };

    // The tax totals, the carrier and the volumes.
    Band& imposto = rp->AddBand(BandKind::Child, "ppImposto", 60);
    imposto.ParentBand = nota.Name;
    Traco(imposto, "linhaImposto", 1);
    RotuloMm(imposto, "lblImposto", "CÁLCULO DO IMPOSTO", 0, 2, 60, true);
    // The positions are written 0.0 and 7.0 because all the tuples in the braces must have one
    // type; a plain 0 would make an int and the list would not compile.
    for (auto [legenda, campo, left, top] :
         {std::tuple{"Base de Cálculo do ICMS", "BASE_ICMS", 0.0, 7.0},
          std::tuple{"Valor do ICMS", "VALOR_ICMS", 50.0, 7.0},
          std::tuple{"Valor Total dos Produtos", "TOTAL_PRODUTOS", 100.0, 7.0},
          std::tuple{"Valor Total da Nota", "VALOR_TOTAL", 150.0, 7.0},
          std::tuple{"Valor do Frete", "FRETE", 0.0, 17.0},
          std::tuple{"Desconto", "DESCONTO", 50.0, 17.0},
          std::tuple{"Outras Despesas Acessórias", "DESPESAS_ACESSORIAS", 100.0, 17.0},
          std::tuple{"Valor do IPI", "VALOR_IPI", 150.0, 17.0}})
        Caixa(imposto, D, legenda, campo, left, top);
    Traco(imposto, "linhaTransporte", 27);
    RotuloMm(imposto, "lblTransporte", "TRANSPORTADOR / VOLUMES TRANSPORTADOS", 0, 28, 100, true);
    // Some of these values are settled in kDoc: a note without a carrier shows "O PROPRIO", and
    // "Frete por Conta" is 1 for freight type 'C' and 2 for anything else, an empty type included.
    Pares(imposto, D,
          {{"Razão Social:", 0, 22, "RAZAO_SOCIAL_TRANSPORTADORA", 85, 33},
           {"Frete por Conta:", 110, 27, "FRETE_POR_CONTA", 6, 33},
           {"Placa:", 146, 11, "PLACA_VEICULO", 20, 33},
           {"UF:", 178, 6, "UF_PLACA", 13, 33},
           {"CNPJ/CPF:", 0, 17, "CGC_TRANSPORTADORA", 40, 38},
           {"IE:", 60, 6, "IE_TRANSPORTADORA", 40, 38},
           {"Endereço:", 0, 17, "ENDERECO_TRANSPORTADORA", 100, 43},
           {"Município:", 120, 18, "CIDADE_TRANSPORTADORA", 40, 43},
           {"UF:", 180, 6, "UF_TRANSPORTADORA", 11, 43},
           {"Quantidade:", 0, 20, "QUANTIDADE_VOLUMES", 20, 48},
           {"Espécie:", 42, 14, "ESPECIE_VOLUMES", 30, 48},
           {"Marca:", 88, 11, "MARCA", 30, 48},
           {"Peso Bruto:", 0, 19, "PESO_BRUTO", 25, 53, kPeso},
           {"Peso Líquido:", 50, 22, "PESO_LIQUIDO", 25, 53, kPeso}});
    Traco(imposto, "linhaVolumes", 59);

    // The products ("Dados do Produto").
    Band& produtoTitulo = rp->AddBand(BandKind::Child, "ppProdutoTitulo", 10);
    produtoTitulo.ParentBand = nota.Name;
    RotuloMm(produtoTitulo, "lblProduto", "DADOS DO PRODUTO", 0, 1, 60, true);
    Band& produto = rp->AddBand(BandKind::Child, "ppProduto", 4.5);
    produto.ParentBand = nota.Name;
    produto.DataPipeline = I;
    // "Peso/Qtde" has a double caption because kItem returns the quantity for items in m2 or lt
    // and the weight for the others. An item of 12 m2 weighing 30 shows 12 there, not 30.
    Colunas(produtoTitulo, produto, I, 5.5,
            {{"CODIGO_PRODUTO", "Código", 0, 16, "", false},
             {"DESCRICAO", "Descrição", 17, 58, "", false},
             {"QUANTIDADE", "Quantidade", 76, 20, kPeso, true},
             {"UNIDADE", "Unid.", 98, 10, "", false},
             {"PESO", "Peso/Qtde", 108, 19, kPeso, true},
             {"VALOR_UNITARIO", "Valor Unit.", 128, 20, kValor, true},
             {"CST", "CST", 151, 8, "", false},
             {"ALIQUOTA_ICMS", "ICMS %", 159, 12, "#0.00", true},
             {"VALOR_TOTAL", "Valor Total", 172, 25, kValor, true}});

    // Before each note: its titles and items.
    nota.BeforePrint = [this](Band&) {
        // Both queries take the note under the same parameter name, so one loop serves them. This
        // has to happen before the child bands run, or they would show the titles and items of the
        // previous note.
        for (db::Query* q : {&Q_Tit, &Q_Item}) {
            // A query left open would keep its old rows; the new parameter value takes effect with
            // the Open below.
            q->Close();
            q->ParamByName("sequencial_nota")
                .SetValue(Q_Doc.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
            q->Open();
        }
    };
    // Before printing: the notes again and the company logo, once.
    rp->BeforePrint = [this](Report&) {
        // The report object is kept between calls, so without reopening, a second run would show
        // the notes of the first. Reopening also reads the list under key 0 as it stands now.
        Q_Doc.Close();
        Q_Doc.Open();
        CarregarLogoRelatorio(*ppImage2_);
    };
    // Stored only when fully built: if anything above throws, the member stays empty and the next
    // call starts again. The handlers capture `this`, so the report must not outlive the screen.
    // As a member declared after the queries, it is destroyed before them.
    ppReport_Doc_ = std::move(rp);
    return *ppReport_Doc_;
}

// The caller must have put the chosen notes under key 0 beforehand; nothing here fills or checks
// that list.
void TF_Nota_Faturada::ImprimeDocumentosSemValidade() {
    Report& relatorio = ppReport_Doc();
    // Set again although the builder already does so, because the report is reused and may still
    // carry another device from an earlier run.
    relatorio.DeviceType = "Screen";
    // The report's name serves as the title to match. The handler is in force until this method
    // returns, so only printing done while VisualizaRelatorio is running marks the notes.
    MarcaAoImprimir::Escopo marca(relatorio.Name, [] {
        db::Params semParametros;
        // Runs once per print job with that title. Printing twice from the same preview just
        // writes 'I' again over the same notes.
        framework::Execute(kMarcaImpressas, semParametros);
    });
    VisualizaRelatorio(relatorio);
}
