/*
 * Prints standalone notes on the Flomatika form, which has one area for products and another for
 * services. For each note a NotaFlomatika object gives its base class two queries, prints the
 * header and the titles, and lets the base walk the items. The base calls the overrides for each
 * product, service, discount and sheet change, and shares with them the current row of each area
 * and the flags telling which kinds of item the note has. Totals, observations and the number on
 * the stub follow once the items are done, so they land on the last sheet.
 */
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Flomatika.h"

#include <string>
#include <vector>

#include "framework/global/Rotinas.h"
#include "framework/global/SqlText.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/textprint/TextPrinter.h"
#include "printing/nota_avulsa/AreasProdutoServico.h"
#include "printing/nota_avulsa/ConsultasNotaAvulsa.h"
#include "printing/nota_avulsa/ImpressaoNotaAvulsa.h"

namespace velta::printing {

namespace {

using textprint::Style;

// A plain SQL comment that does not change any result. The two constant queries below spell it out
// again in their own text, so a change here must be repeated there.
const char* const kTag = "/*PRG#5244*/";

// The items of one kind as rows "I", then the note's discounts as rows "D"
// when it has items of that kind.
std::string SqlItensEDescontos(const char* tipo) {
    // The kind goes into the SQL as a quoted literal and not as a parameter, so it must be a
    // constant of the code; Imprime passes "P" and "S".
    const std::string t = std::string("'") + tipo + "'";
    // Both halves must keep the same sixteen columns in the same order. A discount row carries its
    // percentage in VALOR_UNITARIO and its amount in VALOR_TOTAL, which is what the discount
    // methods read. An item with unit '0' gets a zero quantity and unit price but keeps its total.
    // ORDEM puts items (0) before discounts (1), whose sequence is null.
    return std::string("SELECT ") + kTag +
           " * FROM (\n"
           " SELECT 'I' TIPO, NS.SEQUENCIAL_ITEM_NOTA_SERVICO, NS.CODIGO_PRODUTO,"
           " LTRIM(NS.DESCRICAO) DESCRICAO,\n"
           "  DECODE(NS.CODIGO_UNIDADE_MEDIDA, '0', 0, NS.QUANTIDADE) QUANTIDADE,\n"
           "  DECODE(NS.CODIGO_UNIDADE_MEDIDA, '0', 0, NS.VALOR_UNITARIO) VALOR_UNITARIO,\n"
           "  NS.PESO, NS.VALOR_TOTAL, NS.INSS, NS.IRRF, NS.ISS, NS.IPI, NS.ICMS,\n"
           "  NS.CODIGO_SITUACAO_TRIBUTARIA, NS.CODIGO_UNIDADE_MEDIDA, 0 ORDEM\n"
           " FROM VELTA_MAT.ITEM_NOTA_SERVICO NS\n"
           " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA AND NS.TIPO = " +
           t +
           "\n"
           " UNION ALL\n"
           " SELECT DISTINCT 'D', NULL, NULL,\n"
           "  DECODE(D.TIPO, 'PR', 'DESCONTO PROMOCIONAL', 'ES', '(#) DESCONTO ESPECIAL',\n"
           "   'CO', 'DESCONTO CONCEDIDO', 'TR', 'DESCONTO PROMOCIONAL **', ''),\n"
           "  0, D.PERCENTUAL, 0, D.VALOR, 0, 0, 0, 0, 0, '', '', 1\n"
           " FROM VELTA_MAT.NOTA_SAIDA_DESCONTO D\n"
           " WHERE D.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA AND EXISTS (SELECT 1 FROM"
           " VELTA_MAT.ITEM_NOTA_SERVICO I\n"
           "   WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA AND I.TIPO = " +
           t +
           ")\n"
           ") ORDER BY ORDEM, SEQUENCIAL_ITEM_NOTA_SERVICO";
}

// The ICMS-group texts of the note's order category.
const char* const kObservacoesCategoria =
    "SELECT /*PRG#5244*/ DISTINCT IG.OBSERVACAO FROM VELTA_VEN.ITEM_GRUPO_ICMS IG\n"
    " JOIN VELTA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_CATEGORIA_PEDIDO ="
    " IG.SEQUENCIAL_CATEGORIA_PEDIDO\n"
    "WHERE N.SEQUENCIAL_NOTA_SAIDA = :p_sequencial_nota_saida\n"
    "  AND EXISTS (SELECT 1 FROM VELTA_MAT.ITEM_NOTA_SERVICO I\n"
    "   WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)\n"
    "ORDER BY IG.OBSERVACAO";

// The texts of the taxes the note's operation natures bear.
const char* const kObservacoesImposto =
    "SELECT /*PRG#5244*/ DISTINCT O.SEQUENCIAL_NATUREZA_OPERACAO, O.OBSERVACAO\n"
    "FROM VELTA_MAT.OBSERVACAO_IMPOSTO O\n"
    " JOIN VELTA_FIS.TRIBUTACAO_SAIDA T ON T.CODIGO_NATUREZA_OPERACAO ="
    " O.SEQUENCIAL_NATUREZA_OPERACAO\n"
    "  AND T.TIPO_IMPOSTO = O.CODIGO_TIPO_IMPOSTO\n"
    "WHERE T.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
    "ORDER BY O.OBSERVACAO";

// Both areas start at the same row on first and continuation sheets, 26 for products and 42 for
// services. The descontos switch goes with the "D" rows of SqlItensEDescontos and the two discount
// overrides.
const LayoutAreas kAreas = [] {
    LayoutAreas l;
    l.linhaProduto = l.linhaProdutoContinuacao = 26;
    l.linhaServico = l.linhaServicoContinuacao = 42;
    l.colunaDeTransporte = 2;
    l.produtosPagina = 12;
    l.passes = 13;
    l.segundoTrechoLivre = true;
    l.restaPorPasse = true;
    l.linhasProduto = 5;
    l.trechoServico = 45;
    l.retencao = false;
    l.descontos = true;
    return l;
}();

// Marks that FechaFolha puts in the boxes Totais fills on the last sheet. The loop gives ten of
// them, on rows 58 and 60, at the five columns Totais also uses.
const std::vector<TextoFixo> kAsteriscos = [] {
    std::vector<TextoFixo> t = {{48, 86, "******"}, {53, 86, "******"}};
    for (int linha : {58, 60})
        for (int coluna : {8, 24, 50, 70, 82})
            t.push_back({linha, coluna, "******"});
    // One mark for each carrier, freight, plate, volume and weight box, at the same row and column
    // as in Totais; the two lists must move together.
    const std::vector<TextoFixo> resto = {{63, 4, "****************"},
                                          {63, 56, "*"},
                                          {63, 60, "********"},
                                          {63, 75, "********"},
                                          {65, 4, "****************"},
                                          {65, 48, "****************"},
                                          {65, 70, "**"},
                                          {65, 75, "*********"},
                                          {67, 10, "***"},
                                          {67, 20, "*****"},
                                          {67, 72, "*******"},
                                          {67, 85, "*******"}};
    t.insert(t.end(), resto.begin(), resto.end());
    return t;
}();

// Padded to `largura`: in front for side "D", behind otherwise; never cut.
std::string AlinhaTexto(const std::string& texto, int largura, const char* lado) {
    const int falta = largura - rtl::Length(texto);
    // Besides leaving long text whole, this keeps a negative count away from the std::string
    // constructor, which would take it as a huge length.
    if (falta <= 0)
        return texto;
    // The side is compared by content, and whatever is not "D" pads behind, so "E" has no test of
    // its own.
    return std::string(lado) == "D" ? std::string(falta, ' ') + texto
                                    : texto + std::string(falta, ' ');
}

// Pads to 38 but does not cut: a piece of 45 letters comes out with all 45, so the caller has to
// limit the length.
std::string Descricao38(const std::string& trecho) {
    return AlinhaTexto(TrocaLetrasAcentuadas(trecho), 38, "E");
}

// Two forms with the same width: double for unit prices and percentages, Currency for money, which
// is formatted without passing through a double.
std::string Direita10(const char* mascara, double numero) {
    return AlinhaTexto(rtl::FormatFloat(mascara, numero), 10, "D");
}
std::string Direita10(const char* mascara, rtl::Currency valor) {
    return AlinhaTexto(rtl::FormatCurr(mascara, valor), 10, "D");
}

// A tax observation in chunks of 46, 46, 46, 46 and 25, a row each.
void ImprimeObservacao(const std::string& texto, int& linha, textprint::TextPrinter& rd) {
    // The starts below count from 1 and each is the previous start plus its width, 47 being 1 +
    // 46. The widths add up to 209, so letters after the 209th are not printed. A text of 100
    // letters takes three rows, of 46, 46 and 8.
    const std::string t = TextoEmUmaLinha(texto);
    constexpr int kInicio[5] = {1, 47, 93, 139, 185};
    constexpr int kLargura[5] = {46, 46, 46, 46, 25};
    for (int i = 0; i < 5; ++i) {
        const std::string trecho = rtl::Copy(t, kInicio[i], kLargura[i]);
        // An empty piece takes no row, and linha belongs to the caller, so the next observation
        // starts right below the last printed one.
        if (!trecho.empty())
            rd.Imp(linha++, 7, trecho);
    }
}

// Built for one note and dropped after Imprime; linhaProduto_, linhaServico_, temProdutos_ and
// temServicos_ come from the base class and have their meaning once the items have been opened.
class NotaFlomatika : public AreasProdutoServico {
public:
    NotaFlomatika(textprint::TextPrinter& rd, db::Query& nota, double numero)
        : AreasProdutoServico(rd, nota, numero, kAreas) {}

    void Imprime() {
        // Must come first: it hands over the product query and then the service query, in that
        // order, and the item walk and the flags used below depend on it.
        AbreItens(SqlItensEDescontos("P"), SqlItensEDescontos("S"));
        Cabecalho(false);
        Titulos();
        Itens();
        // Here the body text follows the last product. A note with services alone gets it from
        // AposServicos instead, and the opposite tests on temProdutos_ keep it from printing in
        // both places.
        if (temProdutos_)
            ObservacoesCorpo(linhaProduto_);
        Totais();
        // Returns the first free row below the observation box, and the tax texts go on from
        // there, each moving linha further down.
        int linha = CaixaObservacoes();
        db::Query impostos("Q_Observacoes_Imposto");
        AbreDaNota(impostos, nota_, kObservacoesImposto, "sequencial_nota_saida");
        for (; !impostos.Eof(); impostos.Next())
            ImprimeObservacao(impostos.FieldByName("OBSERVACAO").AsString(), linha, rd_);
        rd_.ImpCampo(84, 87, rtl::FormatFloat("000000", numero_));
    }

private:
    std::string Texto(const char* campo) const { return nota_.FieldByName(campo).AsString(); }
    double Numero(const char* campo) const { return nota_.FieldByName(campo).AsFloat(); }

    // The continuation header differs from the first in one thing, the operation text cut at 25
    // letters instead of 30.
    void Cabecalho(bool continuacao) {
        rd_.Imp(4, 63, "XX");
        rd_.ImpCampo(3, 86, rtl::FormatFloat("000000", numero_));
        // Code, dash and description are joined before the cut, so a longer code leaves less room
        // for the description. Thirty letters from column 1 end before the code's own box at
        // column 33.
        rd_.Imp(11, 1,
                rtl::Copy(
                    Texto("CODIGO_NATUREZA_OPERACAO") + "-" + Texto("DESCRICAO_NATUREZA_OPERACAO"),
                    1, continuacao ? 25 : 30));
        rd_.Imp(11, 33, Texto("CODIGO_NATUREZA_OPERACAO"));
        rd_.Imp(14, 2, Texto("NOME_CLIENTE"));
        rd_.Imp(14, 63, FormataCnpjCpf(Texto("CGC_CLIENTE"), Texto("TIPO_PESSOA")));
        rd_.Imp(14, 86, Data(nota_, "DATA_EMISSAO"));
        rd_.Imp(16, 2, Texto("ENDERECO_CLIENTE"));
        rd_.Imp(16, 49, Texto("BAIRRO_CLIENTE"));
        rd_.Imp(16, 73, Texto("CEP_CLIENTE"));
        rd_.Imp(16, 86, Data(nota_, "DATA_SAIDA"));
        rd_.Imp(18, 2, Texto("CIDADE_CLIENTE"));
        rd_.Imp(18, 45, Texto("FONE_CLIENTE"));
        rd_.Imp(18, 59, Texto("UF_CLIENTE"));
        rd_.Imp(18, 63, InscricaoCliente(nota_));
    }

    // The payment condition and the first six titles, three column pairs
    // filled top to bottom.
    void Titulos() {
        db::Query titulos("Q_Titulos");
        AbreDaNota(titulos, nota_, SqlTitulos(kTag), "SEQUENCIAL_NOTA_SAIDA");
        // Without titles the payment condition is left out as well, because its line is printed
        // after this return.
        if (titulos.Eof())
            return;
        rd_.Imp(21, 1, "Condicao.:" + Texto("DESCRICAO_PAGAMENTO"));
        constexpr int kData[3] = {28, 51, 74};
        // The remainder picks row 21 or 22 and the quotient picks the column pair: the fourth
        // title (i = 3) goes to row 22 with its date at column 51 and its value from column 59.
        // Titles after the sixth are not printed.
        for (int i = 0; i < 6 && !titulos.Eof(); ++i, titulos.Next()) {
            const int linha = 21 + i % 2;
            rd_.Imp(linha, kData[i / 2], Data(titulos, "data_vencimento"));
            rd_.ImpCampo(linha, kData[i / 2] + 8,
                         AlinhaTexto(Valor(titulos.FieldByName("VALOR")), 13, "D"));
        }
    }

    void LinhaProduto(CamposPorNome& campo, int l, const std::string& descricao) override {
        if (!campo("CODIGO_PRODUTO").IsNull())
            rd_.ImpCampo(
                l, 1,
                AlinhaTexto(rtl::FormatFloat("######", campo("CODIGO_PRODUTO").AsFloat()), 6, "D"));
        // The cut at 45 letters ends the description at column 52, short of the tax situation at
        // column 57; Descricao38 alone would not stop a longer one.
        rd_.Imp(l, 8, Descricao38(rtl::Copy(descricao, 1, 45)));
        rd_.Imp(l, 57, campo("CODIGO_SITUACAO_TRIBUTARIA").AsString());
        rd_.Imp(l, 62, rtl::Copy(campo("CODIGO_UNIDADE_MEDIDA").AsString(), 1, 3));
        rd_.ImpCampo(
            l, 65, AlinhaTexto(rtl::FormatFloat("00#.###", campo("QUANTIDADE").AsFloat()), 7, "D"));
        // Ten characters from column 74 reach column 83, right against the total at 84. A price of
        // 1234.5678 fills them exactly once the thousands separator is in.
        rd_.ImpCampo(l, 74, Direita10("###,##0.0000", campo("VALOR_UNITARIO").AsFloat()));
        rd_.ImpCampo(l, 84,
                     Direita10("###,###,##0.00", rtl::CurrencyOf(campo("VALOR_TOTAL").Value())));
        rd_.ImpCampo(l, 95, AlinhaTexto(rtl::FormatFloat("#0", campo("ICMS").AsFloat()), 2, "D"));
    }
    void TrechoProduto(int linha, const std::string& trecho) override {
        rd_.Imp(linha, 8, Descricao38(trecho));
    }
    void DescontoProduto(CamposPorNome& campo, int l) override {
        rd_.Imp(l, 8, TrocaLetrasAcentuadas(TextoEmUmaLinha(campo("DESCRICAO").AsString())));
        // The percentage comes in the unit price column of the query. The percent sign in the mask
        // is plain text and multiplies nothing, so 5 prints as 5 with two decimals and the sign.
        rd_.ImpCampo(l, 74, Direita10("##0.00%", campo("VALOR_UNITARIO").AsFloat()));
        rd_.ImpCampo(l, 84,
                     Direita10("###,###,##0.00", rtl::CurrencyOf(campo("VALOR_TOTAL").Value())));
    }
    // Writes just the figures of a service; its description comes separately, piece by piece,
    // through TrechoServico.
    void InicioServico(CamposPorNome& campo, int l) override {
        rd_.ImpCampo(
            l, 50, AlinhaTexto(rtl::FormatFloat("00#.###", campo("QUANTIDADE").AsFloat()), 7, "D"));
        rd_.ImpCampo(l, 65, Direita10("###,##0.0000", campo("VALOR_UNITARIO").AsFloat()));
        rd_.ImpCampo(l, 74,
                     Direita10("###,###,##0.00", rtl::CurrencyOf(campo("VALOR_TOTAL").Value())));
    }
    void TrechoServico(int linha, const std::string& trecho, bool) override {
        rd_.Imp(linha, 5, Descricao38(trecho));
    }
    void DescontoServico(CamposPorNome& campo, int l) override {
        // Cut to 36 letters before the padding to 38, so unlike the product area's discount this
        // text has a fixed width.
        rd_.Imp(l, 8,
                Descricao38(rtl::Copy(TextoEmUmaLinha(campo("DESCRICAO").AsString()), 1, 36)));
        rd_.ImpCampo(l, 65, Direita10("##0.00%", campo("VALOR_UNITARIO").AsFloat()));
        rd_.ImpCampo(l, 74,
                     Direita10("###,###,##0.00", rtl::CurrencyOf(campo("VALOR_TOTAL").Value())));
    }
    // A note of services only has its body observations after the services
    // of each sheet.
    void AposServicos() override {
        if (!temProdutos_ && temServicos_)
            ObservacoesCorpo(linhaServico_);
    }
    void FechaFolha() override {
        ImprimeTextos(rd_, kAsteriscos);
        // The stub needs the number on every sheet: here for the sheets that carry over, and at
        // the end of Imprime for the last one.
        rd_.Imp(84, 87, NumeroCurto(numero_));
    }
    void AbreFolha() override { Cabecalho(true); }

    // From the row 4 lower for a text of more than 90 characters (else the
    // next), in chunks of 90, four at most; `linha` ends below the last.
    void ObservacoesCorpo(int& linha) {
        // With linha at 30, a text of 200 characters starts at row 34, takes three rows and leaves
        // linha at 37. An empty text still moves linha down by one. As linha refers to the base
        // class's own row, whatever follows in that area starts lower.
        const std::string corpo = TextoEmUmaLinha(Texto("OBSERVACOES_CORPO"));
        linha += rtl::Length(corpo) > 90 ? 4 : 1;
        for (const std::string& t : Trechos(corpo, 90, 4))
            rd_.Imp(linha++, 7, t);
    }

    void Totais() {
        // Valor also accepts a field, so this wrapper fixes the Currency form for all the amounts
        // below.
        const auto valor = [](rtl::Currency v) { return Valor(v); };
        // For a note without services these two boxes stay blank and do not show a zero.
        if (temServicos_) {
            rd_.ImpCampo(48, 84, AlinhaTexto(valor(ValorIssDaNota(nota_)), 10, "D"));
            rd_.ImpCampo(53, 84, AlinhaTexto(valor(TotalItensDaNota(nota_, "S")), 10, "D"));
        }
        rd_.ImpCampo(58, 8, valor(rtl::CurrencyOf(nota_.FieldByName("BASE_ICMS").Value())));
        rd_.ImpCampo(58, 24, valor(rtl::CurrencyOf(nota_.FieldByName("IMPOSTO_ICMS").Value())));
        // Boxes this form does not take from the note; the zero is a fixed text with a comma,
        // whatever decimal separator is in force.
        rd_.Imp(58, 50, "0,00");
        rd_.Imp(58, 70, "0,00");
        // Summed from the note's product items, while the grand total on row 60 is read from the
        // note's own VALOR_TOTAL.
        rd_.ImpCampo(58, 82, valor(TotalItensDaNota(nota_, "P")));
        rd_.ImpCampo(60, 8, valor(rtl::CurrencyOf(nota_.FieldByName("FRETE").Value())));
        rd_.Imp(60, 24, "0,00");
        rd_.ImpCampo(60, 50,
                     valor(rtl::CurrencyOf(nota_.FieldByName("DESPESAS_ACESSORIAS").Value())));
        rd_.ImpCampo(60, 70, valor(rtl::CurrencyOf(nota_.FieldByName("VALOR_TOTAL_IPI").Value())));
        rd_.ImpCampo(60, 82, valor(rtl::CurrencyOf(nota_.FieldByName("VALOR_TOTAL").Value())));
        rd_.Imp(63, 4, Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
        rd_.Imp(63, 56, Texto("TIPO_FRETE"));
        rd_.Imp(63, 60, Texto("PLACA_VEICULO"));
        rd_.Imp(63, 75, Texto("CGC_TRANSPORTADORA"));
        rd_.Imp(65, 4, Texto("ENDERECO_TRANSPORTADORA"));
        rd_.Imp(65, 48, Texto("CIDADE_TRANSPORTADORA"));
        rd_.Imp(65, 70, Texto("UF_TRANSPORTADORA"));
        rd_.Imp(65, 75, Texto("INSCRICAO_ESTADUAL_TRANSP"));
        rd_.Imp(67, 10, Texto("QUANTIDADE_VOLUMES"));
        rd_.Imp(67, 20, Texto("ESPECIE_VOLUMES"));
        rd_.ImpCampo(67, 72, rtl::FormatFloat("###.000", Numero("PESO_BRUTO")));
        rd_.ImpCampo(67, 85, rtl::FormatFloat("###.000", Numero("PESO_LIQUIDO")));
    }

    // The ICMS-group texts joined by "/", else the additional observations,
    // from line 70; the row after its last line.
    int CaixaObservacoes() {
        db::Query grupo("Q_Observacoes_Icms");
        AbreDaNota(grupo, nota_, kObservacoesCategoria, "p_sequencial_nota_saida");
        std::string caixa;
        // The slash goes in front of each text after the first, so two texts A and B give A/B with
        // none at the ends.
        for (; !grupo.Eof(); grupo.Next())
            caixa += (caixa.empty() ? "" : "/") +
                     TextoEmUmaLinha(grupo.FieldByName("OBSERVACAO").AsString());
        if (caixa.empty())
            caixa = TextoEmUmaLinha(Texto("OBSERVACOES_ADICIONAIS"));
        int linha = 70;
        // Nothing to print leaves row 70 free, and the tax texts then start in the box itself.
        if (caixa.empty())
            return linha;
        // Up to 48 characters fit one row in the normal style. A longer text is cut anew from its
        // first letter for the comp12 style, and the four widths allow 177 letters at most: 100
        // letters take rows 70 to 72 and 73 is returned.
        if (rtl::Length(caixa) <= 48) {
            rd_.Imp(linha, 7, caixa);
            return linha + 1;
        }
        constexpr int kInicio[4] = {1, 46, 91, 136};
        constexpr int kLargura[4] = {45, 45, 45, 42};
        for (int i = 0; i < 4; ++i) {
            const std::string trecho = rtl::Copy(caixa, kInicio[i], kLargura[i]);
            // Once one piece is empty the text has ended, so the later pieces would be empty too.
            if (trecho.empty())
                break;
            rd_.ImpF(linha++, 7, trecho, Style::comp12);
        }
        return linha;
    }
};

}  // namespace

}  // namespace velta::printing

void impressao_nota_avulsa_flomatika(velta::ui::Component* owner,
                                     velta::textprint::TextPrinter& RDprint) {
    using namespace velta::printing;
    ConsultaNotaAvulsa consulta;
    consulta.tag = kTag;
    consulta.condicaoPagamento = true;
    NumeroNotaAvulsa regra;
    regra.controlaFormulario = false;
    regra.marcacao = MarcacaoNota::SemSequencia;
    // At eight lines per inch the 88 rows make an 11-inch sheet, and the stub number on row 84
    // falls within it.
    PaginaNotaAvulsa pagina{88, 166, velta::textprint::Pitch::S12cpp,
                            velta::textprint::LinesPerInch::Oito};
    pagina.preview = true;
    pagina.zeraTag = true;
    // The callback makes a new NotaFlomatika for each note, so the rows and flags of one note do
    // not reach the next.
    ImprimeNotasAvulsas(owner, RDprint, pagina, consulta, regra,
                        [&](velta::db::Query& nota, double numero) {
                            NotaFlomatika(RDprint, nota, numero).Imprime();
                        });
}

// The pointers must come from a Component and a TextPrinter; RDprint is dereferenced here and so
// must not be null.
void ex_impressao_nota_avulsa_flomatika(void* owner, void* RDprint) {
    impressao_nota_avulsa_flomatika(static_cast<velta::ui::Component*>(owner),
                                    *static_cast<velta::textprint::TextPrinter*>(RDprint));
}
