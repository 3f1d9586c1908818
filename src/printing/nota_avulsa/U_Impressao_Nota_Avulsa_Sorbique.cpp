/*
 * Prints a standalone invoice on one or more sheets, with products and services in separate areas.
 * The entry point sets up the page and the numbering rules, then gives the shared print loop a
 * callback that builds a NotaSorbique for the note and runs Imprime. That method opens the items,
 * prints the header and due dates, lets the base class lay out the items through the overrides
 * below, and ends with tax notes and totals. A sheet that is continued gets asterisks where the
 * last one has its totals. The tables of positions and asterisks describe the same boxes, so they
 * have to be changed together.
 */
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Sorbique.h"

#include <string>
#include <vector>

#include "framework/global/Lookups.h"
#include "framework/global/Rotinas.h"
#include "framework/global/SqlText.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/textprint/TextPrinter.h"
#include "printing/nota_avulsa/AreasProdutoServico.h"
#include "printing/nota_avulsa/ConsultasNotaAvulsa.h"
#include "printing/nota_avulsa/ImpressaoNotaAvulsa.h"

namespace velta::printing {

namespace {

using textprint::Style;

// Goes into the note query and the shared SQL builders. The statements written out below carry the
// same mark in their own text, so a change here has to be repeated in them.
const char* const kTag = "/*PRG#5231*/";

// The ICMS a sale to a public body has discounted: per item ROUND(base x
// rate) / 100 of the ICMS on the base less its reduction and the note's
// discounts, the recovered IPI and the ISS.
const char* const kIcmsDescontado =
    "SELECT /*PRG#5231*/ SUM(V) VALOR_ICMS FROM (\n"
    " SELECT ROUND((I.VALOR_TOTAL - I.VALOR_TOTAL * NVL(I.REDUCAO_BASE_ICMS, 0) / 100\n"
    "   - I.VALOR_TOTAL * D.DESCONTO / 100) * NVL(I.ICMS, 0)) / 100 V\n"
    " FROM VELTA_MAT.ITEM_NOTA_SERVICO I, (SELECT NVL(SUM(NVL(PERCENTUAL, 0)), 0) DESCONTO\n"
    "   FROM VELTA_MAT.NOTA_SAIDA_DESCONTO WHERE SEQUENCIAL_NOTA_SAIDA = :seq) D\n"
    " WHERE I.SEQUENCIAL_NOTA_SAIDA = :seq AND EXISTS (SELECT 1 FROM"
    " VELTA_FIS.SITUACAO_TRIBUTARIA ST\n"
    "   WHERE ST.CODIGO_SITUACAO_TRIBUTARIA = I.CODIGO_SITUACAO_TRIBUTARIA)\n"
    " UNION ALL\n"
    " SELECT ROUND((I.VALOR_TOTAL - I.VALOR_TOTAL * D.DESCONTO / 100) * NVL(I.IPI, 0)) / 100\n"
    " FROM VELTA_MAT.ITEM_NOTA_SERVICO I, (SELECT NVL(SUM(NVL(PERCENTUAL, 0)), 0) DESCONTO\n"
    "   FROM VELTA_MAT.NOTA_SAIDA_DESCONTO WHERE SEQUENCIAL_NOTA_SAIDA = :seq) D\n"
    " WHERE I.SEQUENCIAL_NOTA_SAIDA = :seq AND I.VALOR_TOTAL > 0\n"
    "   AND (SELECT MAX(RECUPERA_IPI) FROM VELTA.CONFIG_VELTA) = 1\n"
    "   AND EXISTS (SELECT 1 FROM VELTA_FIS.SITUACAO_TRIBUTARIA ST\n"
    "   WHERE ST.CODIGO_SITUACAO_TRIBUTARIA = I.CODIGO_SITUACAO_TRIBUTARIA)\n"
    " UNION ALL\n"
    " SELECT ROUND((I.VALOR_TOTAL - I.VALOR_TOTAL * NVL(I.REDUCAO_BASE_ICMS, 0) / 100\n"
    "   - I.VALOR_TOTAL * D.DESCONTO / 100) * I.ISS) / 100\n"
    " FROM VELTA_MAT.ITEM_NOTA_SERVICO I, (SELECT NVL(SUM(NVL(PERCENTUAL, 0)), 0) DESCONTO\n"
    "   FROM VELTA_MAT.NOTA_SAIDA_DESCONTO WHERE SEQUENCIAL_NOTA_SAIDA = :seq) D\n"
    " WHERE I.SEQUENCIAL_NOTA_SAIDA = :seq AND I.ISS > 0\n"
    "   AND EXISTS (SELECT 1 FROM VELTA_FIS.SITUACAO_TRIBUTARIA ST\n"
    "   WHERE ST.CODIGO_SITUACAO_TRIBUTARIA = I.CODIGO_SITUACAO_TRIBUTARIA))";

// The note's ICMS bases by rate, when an item of it has its base reduced
// under a rule of its ICMS group.
const char* const kBaseReduzida =
    "SELECT /*PRG#5231*/ T.ALIQUOTA, SUM(T.BASE_CALCULO) BASE_CALCULO FROM (\n"
    " SELECT DISTINCT ALIQUOTA, BASE_CALCULO FROM VELTA_FIS.TRIBUTACAO_SAIDA\n"
    " WHERE SEQUENCIAL_NOTA_SAIDA = :seq AND ALIQUOTA > 0) T\n"
    "WHERE EXISTS (SELECT 1 FROM VELTA_MAT.ITEM_NOTA_SERVICO NS\n"
    "  JOIN VELTA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA\n"
    "  JOIN VELTA_VEN.PRODUTO P ON P.CODIGO_PRODUTO = TO_CHAR(NS.CODIGO_PRODUTO)\n"
    "  JOIN VELTA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
    "  JOIN VELTA_MAT.ESTADO ES ON ES.UF = CL.UF\n"
    "  JOIN VELTA_VEN.ITEM_GRUPO_ICMS IG ON IG.ID_GRUPO_ICMS = P.ID_GRUPO_ICMS\n"
    "   AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO\n"
    "   AND IG.DESTINO = ES.CODIGO_REGIAO_UF\n"
    "   AND IG.CODIGO_SITUACAO_TRIBUTARIA = NS.CODIGO_SITUACAO_TRIBUTARIA\n"
    " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :seq AND IG.REDUCAO > 0 AND NS.REDUCAO_BASE_ICMS > 0)\n"
    "GROUP BY T.ALIQUOTA ORDER BY T.ALIQUOTA";

// Only whether a row comes back matters to NotasFiscais, which tests Eof and reads no column.
const char* const kItensComProduto =
    "SELECT /*PRG#5231*/ NS.SEQUENCIAL_NOTA_SAIDA FROM VELTA_MAT.ITEM_NOTA_SERVICO NS\n"
    " JOIN VELTA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA\n"
    " JOIN VELTA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
    "WHERE NS.SEQUENCIAL_NOTA_SAIDA = :seq AND NS.CODIGO_PRODUTO IN\n"
    " (SELECT CODIGO_PRODUTO FROM VELTA_VEN.PRODUTO)";

const LayoutAreas kAreas = AreasDe27(25, 39);

// Each pair is a line and a column. The lambda lets the table be filled field by field and still
// be const; a box not named here keeps the default of CaixasAreas.
const CaixasAreas kCaixas = [] {
    CaixasAreas c;
    c.baseIcms = {47, 3};
    c.icms = {47, 20};
    c.totalProdutos = {47, 70};
    c.frete = {49, 3};
    c.despesas = {49, 36};
    c.ipi = {49, 50};
    c.total = {49, 70};
    c.transportadora = {52, 2};
    c.tipoFrete = {52, 50};
    c.placa = {52, 53};
    c.estiloPlaca = Style::comp12;
    c.cgc = {52, 65};
    c.endereco = {54, 2};
    c.cidade = {54, 44};
    c.uf = {54, 62};
    c.inscricao = {54, 66};
    c.volumes = {56, 6};
    c.especie = {56, 19};
    c.marca = {56, 33};
    c.pesoBruto = {56, 56};
    c.pesoLiquido = {56, 70};
    return c;
}();

// Has to stay above kAsteriscos, which copies it: globals of one source file are initialised in
// the order they are written.
const std::string k10(10, '*');
const std::vector<TextoFixo> kAsteriscosServicos = {{42, 70, "******"}, {44, 70, "******"}};
const std::vector<TextoFixo> kAsteriscos = {
    {47, 2, k10},        {47, 20, k10},  {47, 36, k10},  {47, 50, k10}, {47, 67, k10},
    {49, 2, k10},        {49, 20, k10},  {49, 36, k10},  {49, 50, k10}, {49, 67, k10},
    {52, 2, k10 + k10},  {52, 53, k10},  {52, 63, "**"}, {52, 67, k10}, {54, 2, k10 + k10},
    {54, 44, k10 + k10}, {54, 63, "**"}, {54, 67, k10},  {56, 2, "**"}, {56, 15, k10},
    {56, 33, k10},       {56, 44, k10},  {56, 57, k10},  {56, 71, k10}};

// The item's operation nature: "9999", or "9999.9" with a decimal.
std::string NaturezaDoItem(const db::Field& campo) {
    // A null nature gives an empty text, so the column stays blank instead of showing 0.
    if (campo.IsNull())
        return {};
    const double v = campo.AsFloat();
    // Rounding to whole tenths first removes the binary error of the double: 5102.1 becomes 51021,
    // which splits into 5102 and 1 and gives "5102.1", while 5102 becomes 51020 and gives "5102".
    const long decimos = std::lround(v * 10);
    return decimos % 10 == 0 ? std::to_string(decimos / 10)
                             : std::to_string(decimos / 10) + "." + std::to_string(decimos % 10);
}

// Holds the state of one note while it prints. The overrides are not called from this class: they
// are the hooks through which the base class prints lines and changes sheets.
class NotaSorbique : public AreasProdutoServico {
public:
    NotaSorbique(textprint::TextPrinter& rd, db::Query& nota, double numero)
        : AreasProdutoServico(rd, nota, numero, kAreas) {}

    // The order matters: the items are opened before anything reads temServicos_, and the header
    // goes out before the items can force a new sheet. What follows Itens lands on the last sheet.
    void Imprime() {
        AbreItens(SqlItens(kTag, true, "P"), SqlItens(kTag, true, "S"));
        Cabecalho(false);
        Titulos();
        Itens();
        NotasFiscais();
        // Two lines of 95 characters take positions 1 to 95 and 96 to 190 of the joined text;
        // anything longer is cut.
        const std::string corpo = TextoEmUmaLinha(Texto("OBSERVACOES_CORPO"));
        rd_.ImpF(36, 2, rtl::Copy(corpo, 1, 95), Style::comp12);
        rd_.ImpF(37, 2, rtl::Copy(corpo, 96, 95), Style::comp12);
        // Without services both boxes stay blank, the same condition under which FechaFolha leaves
        // out their asterisks.
        if (temServicos_) {
            rd_.ImpCampo(42, 70, RetRec(Valor(ValorIssDaNota(nota_)), 10));
            rd_.ImpCampo(44, 70, RetRec(Valor(TotalItensDaNota(nota_, "S")), 10));
        }
        ImprimeCaixasAreas(rd_, nota_, kCaixas);
        // Client, amount and number are repeated at the foot of the last sheet; a sheet closed by
        // FechaFolha has only the number there.
        rd_.ImpF(69, 24, rtl::Copy(Texto("NOME_CLIENTE"), 1, 60), Style::comp17);
        rd_.ImpCampo(
            69, 57,
            RetRec(rtl::FormatFloat("#0.00", nota_.FieldByName("VALOR_TOTAL").AsFloat()), 10));
        Numero(69, 71);
    }

private:
    std::string Texto(const char* campo) const { return nota_.FieldByName(campo).AsString(); }
    // Pads with zeros to six digits, so 1234 prints as 001234.
    void Numero(int linha, int coluna) {
        rd_.ImpCampo(linha, coluna, rtl::FormatFloat("000000", numero_), Style::expandido);
    }

    void Cabecalho(bool continuacao) {
        rd_.Imp(6, 52, "XX");
        Numero(6, 70);
        // The cuts keep compressed text inside its box on the 10 cpi grid: 40 characters at 17 per
        // inch take about 23.5 columns, so from column 2 they end before the CFOP at column 28.
        rd_.ImpF(11, 2, rtl::Copy(Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 40), Style::comp17);
        rd_.ImpF(11, 28, Cfop(Texto("CODIGO_NATUREZA_OPERACAO")), Style::comp20);
        rd_.ImpF(14, 2, rtl::Copy(Texto("NOME_CLIENTE"), 1, 94), Style::comp17);
        rd_.Imp(14, 53, CnpjCpfCliente(nota_));
        rd_.Imp(14, 73, Data(nota_, "DATA_EMISSAO"));
        rd_.ImpF(16, 2, rtl::Copy(Texto("ENDERECO_CLIENTE"), 1, 77), Style::comp17);
        rd_.ImpF(16, 49, rtl::Copy(Texto("BAIRRO_CLIENTE"), 1, 23), Style::comp17);
        rd_.Imp(16, 62, Texto("CEP_CLIENTE"));
        rd_.Imp(16, 73, Data(nota_, "DATA_SAIDA"));
        rd_.Imp(18, 2, Texto("CIDADE_CLIENTE"));
        rd_.ImpF(18, 38, Texto("FONE_CLIENTE"), Style::comp17);
        rd_.Imp(18, 49, Texto("UF_CLIENTE"));
        // Person type "E" prints the word ISENTO in place of the state registration, whatever that
        // field holds.
        rd_.Imp(18, 53,
                Texto("TIPO_PESSOA") == "E" ? std::string("ISENTO")
                                            : Texto("INSCRICAO_ESTADUAL_CLIENTE"));
        if (continuacao)
            rd_.Imp(18, 74, rtl::FormatDateTime("hh:nn:ss", DataHoraServidor()));
    }

    // Three to a line from line 21, in due-date order.
    void Titulos() {
        db::Query titulos("Q_Titulos");
        // The last argument is the name of the bind parameter and must match the statement it goes
        // with; the statements written in this file use :seq.
        AbreDaNota(titulos, nota_, SqlTitulos(kTag), "SEQUENCIAL_NOTA_SAIDA");
        constexpr int kData[3] = {8, 34, 60};
        int i = 0;
        for (titulos.First(); !titulos.Eof(); titulos.Next(), ++i) {
            const int linha = 21 + i / 3;
            const int coluna = kData[i % 3];
            const char* mascara = (linha > 21 && i % 3 == 0) ? "###,##0.00" : "###,###,##0.00";
            rd_.Imp(linha, coluna, Data(titulos, "data_vencimento"));
            rd_.ImpCampo(
                linha, coluna + 11,
                AlinhaDireita(rtl::FormatFloat(mascara, titulos.FieldByName("VALOR").AsFloat()),
                              10));
        }
    }

    void LinhaProduto(CamposPorNome& campo, int l, const std::string& descricao) override {
        const auto f = [&](int coluna, const std::string& t) {
            rd_.ImpF(l, coluna, t, Style::comp12);
        };
        // A line without a product code leaves the code column blank rather than printing a zero.
        if (!campo("CODIGO_PRODUTO").IsNull())
            f(2, RetRec(rtl::FormatFloat("#####", campo("CODIGO_PRODUTO").AsFloat()), 5));
        // At 12 per inch, 27 characters take 22.5 columns of the 10 cpi grid, so a description
        // from column 8 ends just before the nature at 31. A wider cut would run into it.
        f(8, rtl::Copy(descricao, 1, 27));
        f(31, rtl::Copy(NaturezaDoItem(campo("CODIGO_NATUREZA_OPERACAO")), 1, 25));
        f(36, rtl::Copy(campo("Codigo_Classificacao").AsString(), 1, 4));
        f(40, campo("CODIGO_SITUACAO_TRIBUTARIA").AsString());
        f(44, rtl::Copy(campo("CODIGO_UNIDADE_MEDIDA").AsString(), 1, 3));
        f(46, RetRec(rtl::FormatFloat("00#.###", campo("QUANTIDADE").AsFloat()), 7));
        f(55, RetRec(Valor(campo("VALOR_UNITARIO")), 9));
        f(65, RetRec(Valor(campo("VALOR_TOTAL")), 10));
        f(76, rtl::FormatFloat("#0", campo("ICMS").AsFloat()));
    }
    // Uses column 8 and the style of the description in LinhaProduto, so the pieces line up
    // beneath it.
    void TrechoProduto(int linha, const std::string& trecho) override {
        rd_.ImpF(linha, 8, trecho, Style::comp12);
    }
    // Only a piece flagged as segundo has its accented letters replaced; the others print as they
    // come.
    void TrechoServico(int linha, const std::string& trecho, bool segundo) override {
        rd_.ImpF(linha, 8, segundo ? TrocaLetrasAcentuadas(trecho) : trecho, Style::comp12);
    }
    // Runs for a sheet that will be continued. The asterisks stand where the totals would be,
    // since those are printed once, by Imprime, after the last item.
    void FechaFolha() override {
        if (temServicos_)
            ImprimeTextos(rd_, kAsteriscosServicos);
        ImprimeTextos(rd_, kAsteriscos);
        Numero(69, 71);
    }
    void AbreFolha() override { Cabecalho(true); }

    // From line 59: a public body's discounted ICMS or the reduced bases,
    // the additional observations, the ICMS-group texts.
    void NotasFiscais() {
        // linha_ is the next free line for all the notes below; each print that fills a line moves
        // it on, so the blocks follow one another without gaps when one is missing.
        linha_ = 59;
        if (nota_.FieldByName("VENDA_ORGAO_PUBLICO").AsFloat() != 0) {
            db::Query icms("Q_Icms_Descontado");
            // The sum has no GROUP BY, so one row comes back even for a note without matching
            // items and no Eof test is needed. For an item of 1000 with 10% reduction, 5% discount
            // and 18% ICMS, the base is 850 and 850 x 18 = 15300, which divided by 100 gives
            // 153.00.
            AbreDaNota(icms, nota_, kIcmsDescontado, "seq");
            const rtl::Currency valor = rtl::CurrencyOf(icms.FieldByName("VALOR_ICMS").Value());
            if (valor > rtl::Currency())
                rd_.ImpCampo(
                    linha_++, 2,
                    "Valor do ICMS descontado R$ " + rtl::FormatCurr("#,###,##0.00", valor),
                    Style::comp12);
            Adicionais();
        } else {
            db::Query bases("Q_Base_Reduzida");
            AbreDaNota(bases, nota_, kBaseReduzida, "seq");
            // Tested before the loop because the else branch needs to know that no row came at
            // all; the loop itself leaves the query at its end.
            if (!bases.Eof()) {
                for (; !bases.Eof(); bases.Next()) {
                    rd_.ImpCampo(
                        linha_, 2,
                        "Base Calc.Reduzida" +
                            rtl::FormatFloat("0.##", bases.FieldByName("ALIQUOTA").AsFloat()) +
                            "%.R$",
                        Style::comp17);
                    // The label and the amount share a line, so linha_ moves on only with this
                    // second print.
                    rd_.ImpCampo(linha_++, 29, RetRec(Valor(bases.FieldByName("BASE_CALCULO")), 10),
                                 Style::comp17);
                }
            } else {
                db::Query produtos("Q_Itens_Produto");
                AbreDaNota(produtos, nota_, kItensComProduto, "seq");
                if (produtos.Eof())
                    Adicionais();
            }
        }
        // Runs for either kind of sale, continuing from wherever the branches above left linha_.
        // The limit of four pieces applies to each observation, not to all of them together.
        db::Query observacoes("Q_Observacoes_Icms");
        AbreDaNota(observacoes, nota_, SqlObservacoesIcms(kTag), "sequencial_nota");
        for (; !observacoes.Eof(); observacoes.Next())
            for (const std::string& t :
                 Trechos(TextoEmUmaLinha(observacoes.FieldByName("OBSERVACAO").AsString()), 70, 4))
                rd_.ImpF(linha_++, 2, t, Style::comp17);
    }

    // The additional observations in lines of 70, four at most, and a line
    // left after them.
    void Adicionais() {
        // Returns before the spacing line is added, so a note without observations leaves no gap.
        if (nota_.FieldByName("OBSERVACOES_ADICIONAIS").IsNull())
            return;
        for (const std::string& t :
             Trechos(TextoEmUmaLinha(Texto("OBSERVACOES_ADICIONAIS")), 70, 4))
            rd_.ImpF(linha_++, 2, t, Style::comp17);
        ++linha_;
    }

    // Shared by NotasFiscais and Adicionais; a print in either must advance it or the next text
    // falls on the same line.
    int linha_ = 59;
};

}  // namespace

}  // namespace velta::printing

void impressao_nota_avulsa_sorbique(velta::ui::Component* owner,
                                    velta::textprint::TextPrinter& RDprint) {
    using namespace velta::printing;
    ConsultaNotaAvulsa consulta;
    consulta.tag = kTag;
    NumeroNotaAvulsa regra;
    // The three rules are set together with the page flags below: the set-up is where the preview
    // is chosen, and the preview itself is not allowed to print.
    regra.controlaFormulario = false;
    regra.dialogo = false;
    regra.setup = true;
    PaginaNotaAvulsa pagina{72, 83, velta::textprint::Pitch::S10cpp,
                            velta::textprint::LinesPerInch::Seis};
    pagina.preview = true;
    pagina.gerenciador = true;
    pagina.imprimeDaVisualizacao = false;
    // Its compressed fields take the width they print in.
    RDprint.ContaPassoFonte = true;
    // The lambda holds RDprint by reference and makes a new NotaSorbique on each call, so line
    // counters and item state do not pass from one note to the next.
    ImprimeNotasAvulsas(owner, RDprint, pagina, consulta, regra,
                        [&](velta::db::Query& nota, double numero) {
                            NotaSorbique(RDprint, nota, numero).Imprime();
                        });
}

// Owner and printer arrive untyped. They must be a Component and a TextPrinter converted to void*
// from those very types, and the printer cannot be null because a reference is formed from it.
void ex_impressao_nota_avulsa_sorbique(void* owner, void* RDprint) {
    impressao_nota_avulsa_sorbique(static_cast<velta::ui::Component*>(owner),
                                   *static_cast<velta::textprint::TextPrinter*>(RDprint));
}
