/*
 * Prints the invoice by placing each field at a fixed row and column of a 72-line form, with the
 * note's data read from the datasets of the invoiced-notes screen. For one note the order is
 * header, titles, items and the closing blocks of the last form; only then is the finished job
 * handed over under a transaction. Item rows run through the carry-forward object, which calls
 * back into the class for the header and foot of the forms in between. That object also holds the
 * current row and form counters that the closing blocks go on using. The number, the Suframa flag
 * and the freight type are kept per note and set anew before they are used.
 */
#include "printing/nota_saida_camdex/U_Impressao_Nota_Saida_Sorbique.h"

#include <string>
#include <vector>

#include "billing/invoiced_notes/U_nota_faturada.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/global/Rotinas.h"
#include "framework/global/SqlText.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/TextPrinter.h"
#include "printing/EntregaNumerada.h"
#include "printing/nota_saida/ImpressaoNotaSaida.h"
#include "printing/nota_saida/PassosNota.h"
#include "printing/nota_saida/TransporteNota.h"
#include "printing/nota_saida_camdex/NotaCamdex.h"

namespace velta::printing {
namespace {

using textprint::Style;

// A comment inside the SQL text: it marks the statements built here without changing their result,
// and the shared helpers receive the same mark.
constexpr const char* kTag = "/*PRG#6197*/";
// Serves both as the carry-forward limit and as the divisor for the number of forms in Itens. The
// two uses must agree, or the "Folha x / y" count would not match the breaks.
constexpr int kLinhasFolha = 11;
constexpr int kLinhaAntesItens = 24;
constexpr const char* kAutorizacao = "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32";

// The boxes of the totals, carrier and volume blocks on a form the note goes
// on from.
std::vector<TextoFixo> Asteriscos() {
    // The rows and columns here follow the boxes that Totais fills on the last form, so moving a
    // box means changing both places.
    const std::string dez = ReplicaCaracter(U'*', 10);
    std::vector<TextoFixo> a;
    for (int linha : {47, 49})
        for (int coluna : {2, 20, 36, 50, 67})
            a.push_back({linha, coluna, dez});
    a.insert(a.end(), {{52, 2, ReplicaCaracter(U'*', 20)},
                       {52, 53, dez},
                       {52, 63, "**"},
                       {52, 67, dez},
                       {54, 2, ReplicaCaracter(U'*', 20)},
                       {54, 44, ReplicaCaracter(U'*', 20)},
                       {54, 63, "**"},
                       {54, 67, dez},
                       {56, 2, "**"}});
    for (int coluna : {15, 33, 44, 57, 71})
        a.push_back({56, coluna, dez});
    return a;
}

// Both carry captions are 13 letters plus 43 dots, 56 characters, so the dotted lines end alike
// when they start at the same column.
LimitesTransporte Limites() {
    LimitesTransporte t;
    t.linhaAntesItens = kLinhaAntesItens;
    t.limite = kLinhasFolha;
    t.colunaDeTransporte = 8;
    t.colunaATransportar = 8;
    t.deTransporte = "DE TRANSPORTE" + std::string(43, '.');
    t.aTransportar = "A TRANSPORTAR" + std::string(43, '.');
    t.mascaraDeTransporte = "###,###,##0.00";
    t.mascaraATransportar = "##,###,##0.00";
    t.colunaValorDeTransporte = 65;
    t.larguraValorDeTransporte = 10;
    t.colunaValorATransportar = 66;
    t.larguraValorATransportar = 9;
    t.estiloTransporte = Style::comp12;
    t.asteriscos = Asteriscos();
    return t;
}

// One object serves the whole run and holds references into the screen, so the screen must outlive
// it.
class NotaSorbique {
public:
    // The callbacks capture this, so a copy of the object would still call back into the first
    // one. The carry-forward object is built from rd_, which therefore has to stay declared before
    // it, since members are initialised in declaration order.
    explicit NotaSorbique(TF_Nota_Faturada& tela)
        : f_(tela),
          rd_(tela.RDprint),
          nota_(tela.Q_Imprime_Nota),
          item_(tela.Q_Item_Nota),
          base_(framework::DataBase()),
          t_(
              rd_, Limites(), [this] { Cabecalho(false); }, [this] { RodapeContinua(); }) {}

    void Imprime() {
        rd_.OpcoesPreview.Preview = true;
        // 72 lines at six to the inch make a 12-inch form; the rows used below go down to 69.
        rd_.TamanhoQteLinhas = 72;
        rd_.TamanhoQteColunas = 83;
        rd_.TamanhoQteLPP = textprint::LinesPerInch::Seis;
        rd_.FonteTamanhoPadrao = textprint::Pitch::S10cpp;
        // A compressed text takes the columns its printed width covers on
        // the 10-cpi grid, so the next field of its row does not cover it.
        rd_.ContaPassoFonte = true;
        rd_.UsaGerenciadorImpr = true;
        ImprimeCadaNotaNaPorta(f_, rd_, kTag, true, [this] { ImprimeNota(); });
    }

private:
    std::string Texto(const char* campo) const { return nota_.FieldByName(campo).AsString(); }
    double Numero(const char* campo) const { return nota_.FieldByName(campo).AsFloat(); }
    rtl::Variant Valor(const char* campo) const { return nota_.FieldByName(campo).Value(); }
    std::string Item(const char* campo) const { return item_.FieldByName(campo).AsString(); }
    double ItemNumero(const char* campo) const { return item_.FieldByName(campo).AsFloat(); }
    // Amounts are read as Currency, a fixed-point type, so cents are not subject to binary
    // rounding as they would be in a double.
    rtl::Currency Quantia(const char* campo) const {
        return rtl::CurrencyOf(nota_.FieldByName(campo).Value());
    }
    rtl::Currency ItemQuantia(const char* campo) const {
        return rtl::CurrencyOf(item_.FieldByName(campo).Value());
    }
    // A number or an amount right-aligned in `largura` characters.
    static std::string Direita(const std::string& mascara, double numero, int largura) {
        return RetRec(rtl::FormatFloat(mascara, numero), largura);
    }
    static std::string Direita(const std::string& mascara, rtl::Currency valor, int largura) {
        return RetRec(rtl::FormatCurr(mascara, valor), largura);
    }
    // Pads to six digits: 123 prints as 000123.
    std::string NumeroFormatado() const { return rtl::FormatFloat("000000", numero_); }

    // Everything is laid out before the transaction is opened, so it is not held while the header,
    // title and item queries run. The number must be read before Cabecalho, which prints it.
    void ImprimeNota() {
        rd_.Abrir();
        // Cancelling the setup leaves by the silent abort exception, before any field is printed
        // or any transaction is begun.
        if (!rd_.Setup())
            rtl::Abort();
        numero_ = Numero("NOTA_SAIDA");
        f_.numero_nota_inicial = numero_;
        suframa_ = NotaSuframa(nota_);
        Cabecalho(true);
        Titulos();
        Itens();
        UltimaFolha();
        // Read ahead of the transaction and captured by value, so the marking step works with the
        // series of the note that was laid out.
        const rtl::Variant serie = SerieDaNota(nota_);
        TransacaoNota transacao(base_);
        Numeracao numeracao("nota " + NumeroFormatado());
        // A note whose SITUACAO is "I" leaves grava unset: it is still delivered, but
        // MarcaNotaImpressa is not called for it.
        if (Texto("SITUACAO") != "I")
            numeracao.grava = [this, serie] { MarcaNotaImpressa(nota_, kTag, serie); };
        EntregaNumerada(rd_, transacao, numeracao);
    }

    // Called directly with true for the first form and through the carry-forward callback with
    // false for the following ones, which repeat everything down to row 18 but not the time and
    // the seal.
    void Cabecalho(bool primeira) {
        // A customer of type "E" gets a zeroed registration number and "ISENTO" in place of the
        // stored values.
        const bool estrangeiro = Texto("TIPO_PESSOA") == "E";
        rd_.Imp(6, 52, "XX");
        rd_.ImpF(6, 70, NumeroFormatado(), Style::expandido);
        // Forty characters at 17 to the inch cover about 24 of the 10-cpi columns, so the text
        // ends before the operation code at column 28.
        rd_.ImpF(11, 2, rtl::Copy(Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 40), Style::comp17);
        rd_.ImpF(11, 28, Cfop(Texto("CODIGO_NATUREZA_OPERACAO")), Style::comp20);
        rd_.ImpF(14, 2, rtl::Copy(Texto("NOME_CLIENTE"), 1, 94), Style::comp17);
        rd_.Imp(14, 53,
                estrangeiro ? "00.000.000/0000-00"
                            : FormataCnpjCpf(Texto("CGC_CLIENTE"), Texto("TIPO_PESSOA")));
        rd_.Imp(14, 73, Data(nota_, "DATA_EMISSAO"));
        rd_.ImpF(16, 2, rtl::Copy(Texto("ENDERECO_CLIENTE"), 1, 77), Style::comp17);
        rd_.ImpF(16, 49, rtl::Copy(Texto("BAIRRO_CLIENTE"), 1, 23), Style::comp17);
        rd_.Imp(16, 62, Texto("CEP_CLIENTE"));
        rd_.Imp(16, 73, Data(nota_, "DATA_SAIDA"));
        rd_.Imp(18, 2, Texto("CIDADE_CLIENTE"));
        rd_.ImpF(18, 38, Texto("FONE_CLIENTE"), Style::comp17);
        rd_.Imp(18, 49, Texto("UF_CLIENTE"));
        rd_.Imp(18, 53, estrangeiro ? "ISENTO" : Texto("INSCRICAO_ESTADUAL_CLIENTE"));
        if (!primeira)
            return;
        // In this mask nn stands for minutes; mm would be read as the month in other positions.
        rd_.Imp(18, 74, rtl::FormatDateTime("hh:nn:ss", DataHoraServidor()));
        const db::Query& par = f_.Q_Parametros;
        // The dataset is tested for being open and holding a row before the field is read, so
        // without parameters the seal line is simply left out.
        if (par.Active() && !par.IsEmpty() && par.FieldByName("UTILIZA_SELO_FISCAL").AsFloat() == 1)
            rd_.Imp(19, 14, "ESTA NF ACOMPANHA SELO FISCAL N. " + Texto("SELO_FISCAL"));
    }

    // The note's titles, three to a line from line 21: due date and value.
    void Titulos() {
        db::Query& fatura = f_.Q_Fatura;
        // Closed and reopened so that the titles belong to the current note and not to the one
        // printed before it.
        fatura.Close();
        fatura.ParamByName("Sequencial_Nota_Saida").SetValue(Valor("SEQUENCIAL_NOTA_SAIDA"));
        fatura.Open();
        static constexpr int kData[] = {8, 34, 60};
        static constexpr int kValor[] = {19, 45, 71};
        int i = 0;
        for (fatura.First(); !fatura.Eof(); fatura.Next(), ++i) {
            // The fifth title has i = 4: row 21 + 4 / 3 = 22 and position 1, so its date goes to
            // column 34 and its value to column 45.
            const int linha = 21 + i / 3;
            const int posicao = i % 3;
            rd_.Imp(linha, kData[posicao], Data(fatura, "DATA_VENCIMENTO"));
            rd_.ImpCampo(linha, kValor[posicao],
                         Direita("###,###,##0.00", fatura.FieldByName("VALOR").AsFloat(), 10));
        }
    }

    // Walks the rows twice: the first pass only counts them, because the number of forms must be
    // known before the first foot prints "Folha x / y".
    void Itens() {
        // The screen's item query is given this layout's SQL. The order matters: close, replace
        // the text, bind the note's key to the new statement, then open.
        item_.Close();
        item_.SQL().SetText(f_.Q_Item_Nota_Sorbique.SQL().Text());
        item_.ParamByName("sequencial_nota_saida").SetValue(Valor("SEQUENCIAL_NOTA_SAIDA"));
        item_.Open();
        int linhas = 0;
        for (item_.First(); !item_.Eof(); item_.Next())
            ++linhas;
        // Rounds up: 12 rows give 22 / 11 = 2 forms, 22 rows still 2, and 23 rows give 3. The
        // first branch also covers a note with no rows, for which the division would yield 0
        // forms.
        const int folhas = linhas <= kLinhasFolha ? 1 : (linhas + kLinhasFolha - 1) / kLinhasFolha;
        t_.IniciaNota(folhas, folhas - 1);
        // Cleared so that a note without item rows does not take over the freight type of the note
        // before it.
        tipoFrete_ = rtl::Variant();
        int impressas = 0;
        for (item_.First(); !item_.Eof(); item_.Next()) {
            // Overwritten on each row, so the value of the last item is what UltimaFolha passes
            // on.
            tipoFrete_ = item_.FieldByName("TIPO_FRETE").Value();
            t_.ImprimeDeTransporte(true);
            // Every form holds the same lines, the carry line not counted.
            t_.transporte = 0;
            // A row is counted even when LinhaCorpo prints nothing for it, in step with the first
            // pass, which counted those rows too.
            ++t_.linhasPagina;
            LinhaCorpo();
            t_.Soma(ItemQuantia("TOTAL_ITEM"));
            ++impressas;
            // The argument tells whether a break is wanted at all. With 12 rows it is true after
            // rows 1 to 11 and false after the last, so no empty form follows; with 11 rows or
            // fewer it stays false throughout.
            t_.QuebraPaginaNota(linhas > kLinhasFolha && impressas < linhas);
        }
    }

    // The kind of row is decided by which field is filled, tested in order: a product code, then a
    // body observation, and otherwise a plain description line.
    void LinhaCorpo() {
        const int linha = t_.linha;
        if (!item_.FieldByName("CODIGO_PRODUTO").IsNull()) {
            // Goods sold by "KG" show the net weight in the quantity column, and their quantity
            // moves into the description, which is cut to 20 characters instead of 27 to make
            // room. A quantity of 12 appears there as 012.
            const bool kg = Item("CODIGO_UNIDADE_MEDIDA") == "KG";
            rd_.ImpCampo(linha, 2,
                         RetRec(rtl::FormatFloat("#####", ItemNumero("CODIGO_PRODUTO")), 5),
                         Style::comp12);
            rd_.ImpCampo(linha, 8,
                         kg ? rtl::Copy(Item("DESCRICAO"), 1, 20) + " - " +
                                  rtl::FormatFloat("00#.###", ItemNumero("QUANTIDADE"))
                            : rtl::Copy(Item("DESCRICAO"), 1, 27),
                         Style::comp12);
            rd_.ImpF(linha, 31, rtl::Copy(Item("CODIGO_NATUREZA_OPERACAO"), 1, 25), Style::comp12);
            rd_.ImpF(linha, 36, rtl::Copy(Item("CODIGO_CLASSIFICACAO"), 1, 4), Style::comp12);
            rd_.ImpF(linha, 40, Item("CODIGO_SITUACAO_TRIBUTARIA"), Style::comp12);
            rd_.ImpF(linha, 44, rtl::Copy(Item("CODIGO_UNIDADE_MEDIDA"), 1, 3), Style::comp12);
            rd_.ImpCampo(linha, 45,
                         Direita("##,###.000", ItemNumero(kg ? "PESO_LIQUIDO" : "QUANTIDADE"), 12),
                         Style::comp12);
            rd_.ImpCampo(linha, 55, Direita("###,###,##0.00", ItemNumero("VALOR_UNITARIO"), 9),
                         Style::comp12);
            rd_.ImpCampo(linha, 65, Direita("###,###,##0.00", ItemQuantia("TOTAL_ITEM"), 10),
                         Style::comp12);
            // A Suframa note leaves the ICMS rate column blank.
            if (!suframa_)
                rd_.ImpCampo(linha, 76, Direita("#0", ItemNumero("ALIQUOTA_ICMS"), 2),
                             Style::comp12);
        } else if (!item_.FieldByName("OBSERVACAO_CORPO").IsNull()) {
            rd_.ImpF(linha, 2, TextoEmUmaLinha(Item("OBSERVACAO_CORPO")), Style::comp17);
            // The discount goes in the column of the item total, and a zero amount leaves it
            // blank.
            if (ItemQuantia("DESCONTO_SUFRAMA") != rtl::Currency())
                rd_.ImpCampo(linha, 65,
                             Direita("###,###,##0.00", ItemQuantia("DESCONTO_SUFRAMA"), 10),
                             Style::comp12);
        } else {
            // The seal prints only on the note of the load's first order.
            if (ItemNumero("TIPO") == 3 &&
                Numero("ORDEM_CARREGAMENTO") != Numero("MENOR_ORDEM_CARREGAMENTO"))
                return;
            rd_.ImpF(linha, 8, rtl::Copy(Item("DESCRICAO"), 1, 40), Style::comp12);
            if (ItemQuantia("TOTAL_ITEM") > rtl::Currency())
                rd_.ImpCampo(linha, 65, Direita("###,###,##0.00", ItemQuantia("TOTAL_ITEM"), 10),
                             Style::comp12);
        }
    }

    // Runs once per note, after the last item row, and works with whatever form is current at that
    // point.
    void UltimaFolha() {
        Desoneracao();
        // The row counter leaves the item area here and becomes the running row of the foot: the
        // observations are given it, and the classification codes are placed from it.
        t_.linha = 60;
        f_.Q_Observacao.Close();
        f_.Q_Observacao.SQL().SetText(f_.Q_Observacao_MetodoC.SQL().Text());
        f_.Q_Observacao.ParamByName("sequencial_nota_saida")
            .SetValue(Valor("SEQUENCIAL_NOTA_SAIDA"));
        f_.Q_Observacao.Open();
        // The observations are printed only when the product total differs from the ICMS base;
        // with both at 100.00 the query is opened but nothing from it is printed.
        if (Numero("TOTAL_PRODUTOS") != Numero("BASE_ICMS")) {
            int linhas = 0;
            for (f_.Q_Observacao.First(); !f_.Q_Observacao.Eof(); f_.Q_Observacao.Next())
                ImprimeObservacao(rd_, f_.Q_Observacao.FieldByName("OBSERVACAO").AsString(),
                                  t_.linha, linhas, 70, 2, Style::comp17);
        }
        // The earlier forms get this text from RodapeContinua; here it is added for the last form,
        // and a note on a single form goes without it.
        if (t_.paginas > 1)
            rd_.Imp(37, 8, kAutorizacao);
        // Comes before Totais, whose freight box is worked out from the same screen object.
        AbreParametrosEFrete(f_, tipoFrete_);
        Totais();
        if (t_.paginas > 1) {
            // On the last form the form number equals the count, so t_.paginas serves for both:
            // "Folha 02 / 02".
            rd_.ImpCampo(65, 13,
                         "Folha " + rtl::FormatFloat("00", t_.paginas) + " / " +
                             rtl::FormatFloat("00", t_.paginas));
            // Moves the classification codes one row down when the form count has been printed.
            ++t_.linha;
        }
        const std::vector<std::string> codigos =
            ClassificacoesDaNota(base_, kTag, Valor("SEQUENCIAL_NOTA_SAIDA"));
        static constexpr int kColunas[] = {2, 18, 34, 50};
        // Four codes to a row and eight at most; later ones are not printed. The sixth has i = 5
        // and goes to the second row at column 18.
        for (std::size_t i = 0; i < codigos.size() && i < 8; ++i)
            rd_.ImpF(t_.linha + static_cast<int>(i / 4), kColunas[i % 4], codigos[i],
                     Style::comp17);
        Canhoto();
    }

    // Line 59: the ICMS given up on a sale to a public body, else the
    // note's reduced-base groups.
    void Desoneracao() {
        db::Params p;
        p.CreateParam("sequencial_nota_saida").SetValue(Valor("SEQUENCIAL_NOTA_SAIDA"));
        // Shared by both queries, which refer to its aliases. These are inner joins, so an item
        // drops out when its product has no ICMS group entry for the order's category and the
        // customer's region.
        const std::string itensReduzidos =
            "  FROM VELTA_VEN.ITEM_SAIDA_PRODUTO IP"
            "  JOIN VELTA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = IP.SEQUENCIAL_NOTA_SAIDA"
            "  JOIN VELTA_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO"
            "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
            "  JOIN VELTA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE"
            "  JOIN VELTA_MAT.ESTADO ES ON ES.UF = CL.UF"
            "  JOIN VELTA_VEN.ITEM_GRUPO_ICMS IG ON IG.ID_GRUPO_ICMS = PR.ID_GRUPO_ICMS"
            "   AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = PE.SEQUENCIAL_CATEGORIA_PEDIDO"
            "   AND IG.DESTINO = ES.CODIGO_REGIAO_UF";
        if (Numero("VENDA_ORGAO_PUBLICO") != 0) {
            // Worked out and rounded per item, then added up. A base of 1000.00 with a 30%
            // reduction and an 18% rate gives 1000.00 - 300.00 = 700.00, and 126.00 of ICMS. A
            // null reduction counts as 0.
            const auto linha = framework::FirstRow(
                "SELECT " + std::string(kTag) +
                    " SUM(ROUND(((IP.BASE_ICMS - ROUND((IP.BASE_ICMS * "
                    "(NVL(IG.ALIQUOTA_REDUCAO, 0) / 100)), 2)) * (IG.ALIQUOTA_ICMS / 100)), 2)) "
                    "VALOR_ICMS" +
                    itensReduzidos +
                    " WHERE IP.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida"
                    "   AND IG.ALIQUOTA_ICMS > 0",
                p);
            // SUM over no items still returns one row, holding null, so the value has to be tested
            // as well as the row.
            if (linha && !linha->values[0].IsNull() && linha->values[0].AsFloat() > 0)
                rd_.ImpCampo(59, 2,
                             "Valor do ICMS descontado R$ " +
                                 rtl::FormatFloat("#,###,##0.00", linha->values[0].AsFloat()),
                             Style::comp12);
            // Leaves even when no amount was printed: a sale to a public body does not fall
            // through to the reduced-base groups.
            return;
        }
        // Equal pairs of rate and base count once before the sum: rows of 12% on 100, 12% on 100
        // and 12% on 50 give one 12% group of 150. The EXISTS lets groups through only if the note
        // has at least one item with a reduction.
        db::Statement grupos =
            base_.Prepare("SELECT " + std::string(kTag) +
                          " T.ALIQUOTA, 'Base C.Reduz.' || T.ALIQUOTA || '%.R$' OBSERVACAO,"
                          "       SUM(T.BASE_CALCULO) BASE_CALCULO"
                          "  FROM (SELECT DISTINCT TS.ALIQUOTA, TS.BASE_CALCULO"
                          "          FROM VELTA_FIS.TRIBUTACAO_SAIDA TS"
                          "         WHERE TS.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida"
                          "           AND TRIM(TS.OBSERVACOES) IS NOT NULL AND TS.ALIQUOTA > 0"
                          "           AND EXISTS (SELECT 1" +
                          itensReduzidos +
                          "  WHERE IP.SEQUENCIAL_NOTA_SAIDA = TS.SEQUENCIAL_NOTA_SAIDA"
                          "    AND IG.ALIQUOTA_REDUCAO > 0)) T"
                          " GROUP BY T.ALIQUOTA ORDER BY T.ALIQUOTA");
        grupos.Bind(p);
        for (int s = 0; grupos.Step(); s = 25) {
            rd_.ImpF(59, 2 + s, grupos.Value(1).AsString(), Style::comp17);
            const rtl::Variant base = grupos.Value(2);
            rd_.ImpCampo(59, 15 + s, Direita("###,###,##0.00", rtl::CurrencyOf(base), 10),
                         Style::comp17);
        }
        grupos.Reset();
    }

    // Fills on the last form the boxes that carry asterisks on the forms before it.
    void Totais() {
        auto valor = [this](const char* campo) {
            return Direita("###,###,##0.00", Quantia(campo), 10);
        };
        rd_.ImpCampo(47, 3, valor("BASE_ICMS"));
        rd_.ImpCampo(47, 20, valor("IMPOSTO_ICMS"));
        rd_.ImpCampo(47, 70, valor("TOTAL_PRODUTOS"));
        rd_.ImpCampo(49, 3, RetRec(CaixaFrete(f_), 10));
        rd_.ImpCampo(49, 36, valor("DESPESAS_ACESSORIAS"));
        rd_.ImpCampo(49, 50, valor("VALOR_TOTAL_IPI"));
        rd_.ImpCampo(49, 70, valor("VALOR_TOTAL"));
        rd_.Imp(52, 2, Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
        // This is the note's own TIPO_FRETE field, not the value collected from the items in
        // tipoFrete_.
        rd_.Imp(52, 50, Texto("TIPO_FRETE"));
        rd_.ImpF(52, 53, Texto("PLACA_VEICULO"), Style::comp12);
        rd_.Imp(52, 65, DocumentoDaTransportadora(nota_));
        rd_.Imp(54, 2, Texto("ENDERECO_TRANSPORTADORA"));
        rd_.Imp(54, 44, Texto("CIDADE_TRANSPORTADORA"));
        rd_.Imp(54, 63, Texto("UF_TRANSPORTADORA"));
        const std::string inscricao = Texto("INSCRICAO_ESTADUAL_TRANSP");
        // A registration stored as "0" is treated like an empty one and its box stays blank.
        if (!inscricao.empty() && inscricao != "0")
            rd_.Imp(54, 66, inscricao);
        rd_.Imp(56, 6, Texto("QUANTIDADE_VOLUMES"));
        rd_.Imp(56, 19, Texto("ESPECIE_VOLUMES"));
        rd_.Imp(56, 33, Texto("MARCA"));
        // The gross weight is printed only for a customer of type "E", while the net weight below
        // goes on each note.
        if (Texto("TIPO_PESSOA") == "E")
            rd_.ImpCampo(56, 56, Direita("###.00", Numero("PESO_BRUTO"), 10));
        // The mask has no compulsory digit before the decimal point, so half a kilo prints without
        // a leading zero.
        rd_.ImpCampo(56, 70, Direita("###.00", Numero("PESO_LIQUIDO"), 10));
        rd_.ImpF(57, 13,
                 "Vendedor: " + rtl::Copy(Texto("NOME_FANTASIA_REPRESENTANTE"), 1, 30) +
                     Texto("FONE_REPRESENTANTE"),
                 Style::comp17);
        rd_.ImpF(58, 7, Texto("NUMERO_PEDIDO"), Style::comp17);
        rd_.ImpF(58, 28, Texto("CODIGO_REPRESENTANTE"), Style::comp17);
        rd_.ImpCampo(58, 35, "Seq." + rtl::FormatFloat("000", Numero("ORDEM_CARREGAMENTO")));
    }

    // Shared by the last form and the continuing ones, so each form shows the total of the whole
    // note at its foot, not a partial sum.
    void Canhoto() {
        rd_.ImpF(69, 24, rtl::Copy(Texto("NOME_CLIENTE"), 1, 60), Style::comp17);
        rd_.ImpCampo(69, 57, Direita("#0.00", Quantia("VALOR_TOTAL"), 10));
        rd_.ImpF(69, 71, NumeroFormatado(), Style::expandido);
    }

    // The foot of a form the note goes on from (the asterisks are the
    // carry-forward's).
    void RodapeContinua() {
        rd_.ImpF(37, 8, kAutorizacao, Style::comp12);
        rd_.ImpCampo(65, 13,
                     "Folha " + rtl::FormatFloat("00", t_.pagina) + " / " +
                         rtl::FormatFloat("00", t_.paginas) + " - Continua...");
        Canhoto();
    }

    TF_Nota_Faturada& f_;
    textprint::TextPrinter& rd_;
    db::Query& nota_;
    db::Query& item_;
    db::Database& base_;
    TransporteNota t_;
    double numero_ = 0;
    bool suframa_ = false;
    rtl::Variant tipoFrete_;
};

}  // namespace
}  // namespace velta::printing

// Both pointer levels are dereferenced without a test, so the caller must pass the address of a
// valid screen pointer. The temporary object lives until Imprime returns.
void impressao_nota_saida_sorbique(TF_Nota_Faturada** F_Nota_Faturada) {
    velta::printing::NotaSorbique(**F_Nota_Faturada).Imprime();
}

// The cast checks nothing: the untyped argument must be the address of the screen pointer, not the
// screen pointer itself.
void ex_impressao_nota_saida_sorbique(void* F_Nota_Faturada) {
    impressao_nota_saida_sorbique(static_cast<TF_Nota_Faturada**>(F_Nota_Faturada));
}
