/*
 * Prints the chosen notes on the Gravunel form, one job for each note. ImprimeCadaNotaNaPorta
 * calls ImprimeNota, which prints heading, titles, items and last sheet in that order and then
 * delivers the job together with the update that marks the note. TransporteNota keeps the page,
 * the current line and the carried sum, and calls back for the heading and foot when the items run
 * on to another form. The queries and the printer belong to the screen and are shared with it.
 */
#include "printing/nota_saida_camdex/U_Impressao_Nota_Saida_Gravunel.h"

#include <string>
#include <vector>

#include "billing/invoiced_notes/U_nota_faturada.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/global/Rotinas.h"
#include "framework/global/SqlText.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/textprint/TextPrinter.h"
#include "printing/EntregaNumerada.h"
#include "printing/nota_saida/ImpressaoNotaSaida.h"
#include "printing/nota_saida/PassosNota.h"
#include "printing/nota_saida/TransporteNota.h"
#include "printing/nota_saida_camdex/NotaCamdex.h"

namespace velta::printing {
namespace {

using textprint::Style;

constexpr const char* kTag = "/*PRG#6197*/";
// Itens divides by this number to get the sheet count and LimitesGravunel passes it on as the page
// limit, so both must go on using the one constant.
constexpr int kLinhasFolha = 20;
constexpr const char* kMascara = "###,###,##0.00";

// The boxes of the totals, carrier and volume blocks on a form the note goes
// on from.
std::vector<TextoFixo> AsteriscosGravunel() {
    // Rows 60 and 63 give ten boxes, the fixed list ten more and row 72 another five. The
    // positions are not tied to those in Totais, so the two have to be kept in step by hand.
    const std::string dez = ReplicaCaracter(U'*', 10);
    const std::string vinte = ReplicaCaracter(U'*', 20);
    std::vector<TextoFixo> a;
    for (int linha : {60, 63})
        for (int coluna : {3, 40, 77, 115, 145})
            a.push_back({linha, coluna, dez});
    a.insert(a.end(), {{67, 3, vinte},
                       {67, 89, "**"},
                       {67, 105, dez},
                       {67, 124, "**"},
                       {67, 135, dez},
                       {69, 3, vinte},
                       {69, 75, vinte},
                       {69, 124, "**"},
                       {69, 135, dez},
                       {72, 3, "**"}});
    for (int coluna : {30, 45, 75, 105, 150})
        a.push_back({72, coluna, dez});
    return a;
}

LimitesTransporte LimitesGravunel() {
    LimitesTransporte t;
    t.linhaAntesItens = 31;
    t.limite = kLinhasFolha;
    t.colunaDeTransporte = 8;
    t.colunaATransportar = 8;
    // Both labels have 13 letters and spaces before the 43 dots, 56 characters in all. Counted
    // from column 8 they end at 63, just short of the amounts.
    t.deTransporte = "DE TRANSPORTE" + std::string(43, '.');
    t.aTransportar = "A TRANSPORTAR" + std::string(43, '.');
    t.mascaraDeTransporte = kMascara;
    t.mascaraATransportar = "##,###,##0.00";
    t.colunaValorDeTransporte = 65;
    t.larguraValorDeTransporte = 10;
    // One column further right but one character narrower than the amount brought forward, so both
    // end on the same column: 65 + 10 = 66 + 9 = 75, the first free one.
    t.colunaValorATransportar = 66;
    t.larguraValorATransportar = 9;
    t.estiloTransporte = Style::comp12;
    t.asteriscos = AsteriscosGravunel();
    return t;
}

// One object serves all the notes of a run, so whatever belongs to a single note is set again for
// each. The callbacks given to t_ hold `this`, so the object must not be copied or moved: a copy
// would still call the first one.
class NotaGravunel {
public:
    explicit NotaGravunel(TF_Nota_Faturada& tela)
        : f_(tela),
          rd_(tela.RDprint),
          nota_(tela.Q_Imprime_Nota),
          item_(tela.Q_Item_Nota),
          base_(framework::DataBase()),
          t_(
              rd_, LimitesGravunel(), [this] { Cabecalho(); }, [this] { Rodape(t_.pagina); }) {}

    void Imprime() {
        // These settings are made on the screen's own printer component and stay there after the
        // run. They stand before any Abrir, since ImprimeNota opens a job for each note.
        rd_.OpcoesPreview.Preview = true;
        rd_.TamanhoQteLinhas = 96;
        rd_.TamanhoQteColunas = 175;
        rd_.TamanhoQteLPP = textprint::LinesPerInch::Oito;
        rd_.FonteTamanhoPadrao = textprint::Pitch::S20cpp;
        rd_.UsaGerenciadorImpr = true;
        ImprimeCadaNotaNaPorta(f_, rd_, kTag, false, [this] { ImprimeNota(); });
    }

private:
    // The short readers look at the current row of their query, so the item readers give a
    // different answer after each Next.
    std::string Texto(const char* campo) const { return nota_.FieldByName(campo).AsString(); }
    double Numero(const char* campo) const { return nota_.FieldByName(campo).AsFloat(); }
    rtl::Variant Valor(const char* campo) const { return nota_.FieldByName(campo).Value(); }
    std::string Item(const char* campo) const { return item_.FieldByName(campo).AsString(); }
    double ItemNumero(const char* campo) const { return item_.FieldByName(campo).AsFloat(); }
    rtl::Currency Quantia(const char* campo) const {
        return rtl::CurrencyOf(nota_.FieldByName(campo).Value());
    }
    rtl::Currency ItemQuantia(const char* campo) const {
        return rtl::CurrencyOf(item_.FieldByName(campo).Value());
    }
    // A number or an amount right-aligned in `largura` characters.
    static std::string Direita(double numero, int largura, const char* mascara = kMascara) {
        return RetRec(rtl::FormatFloat(mascara, numero), largura);
    }
    static std::string Direita(rtl::Currency valor, int largura, const char* mascara = kMascara) {
        return RetRec(rtl::FormatCurr(mascara, valor), largura);
    }
    // Pads with zeros to six digits: 1234 becomes "001234".
    std::string NumeroFormatado() const { return rtl::FormatFloat("000000", numero_); }

    void ImprimeNota() {
        rd_.Abrir();
        // When Setup returns false, Abort leaves by an exception before numero_ is set, so nothing
        // of the note is printed or marked.
        if (!rd_.Setup())
            rtl::Abort();
        // The heading prints numero_, so it is set first. The screen's starting number is
        // overwritten with the stored one as well.
        numero_ = Numero("NOTA_SAIDA");
        f_.numero_nota_inicial = numero_;
        Cabecalho();
        // Must be known before Itens, because LinhaCorpo uses it to decide about the ICMS rate.
        suframa_ = NotaSuframa(nota_);
        Titulos();
        Itens();
        UltimaFolha();
        // Read now and copied into the callback, which therefore does not depend on this local
        // still being there when it is called.
        const rtl::Variant serie = SerieDaNota(nota_);
        TransacaoNota transacao(base_);
        Numeracao numeracao("nota " + NumeroFormatado());
        // For a note already in situation "I" the callback is left unset, so the delivery gets no
        // update to run.
        if (Texto("SITUACAO") != "I")
            numeracao.grava = [this, serie] { MarcaNotaImpressa(nota_, kTag, serie); };
        EntregaNumerada(rd_, transacao, numeracao);
    }

    // Runs for the first form from ImprimeNota and again through t_ for each form that follows. It
    // may therefore use only the note row and numero_, not the item being printed.
    void Cabecalho() {
        const std::string tipo = Texto("TIPO_PESSOA");
        // A foreign customer gets a zeroed document number and "ISENTO", whatever the record
        // holds.
        const bool estrangeiro = tipo == "E";
        rd_.Imp(4, 110, "XX");
        rd_.Imp(4, 155, NumeroFormatado());
        rd_.Imp(11, 2, rtl::Copy(Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 40));
        rd_.Imp(11, 62, Cfop(Texto("CODIGO_NATUREZA_OPERACAO")));
        rd_.Imp(15, 2, Texto("NOME_CLIENTE"));
        rd_.Imp(15, 110,
                estrangeiro ? "00.000.000/0000-00" : FormataCnpjCpf(Texto("CGC_CLIENTE"), tipo));
        rd_.Imp(15, 151, Data(nota_, "DATA_EMISSAO"));
        rd_.Imp(17, 2, Texto("ENDERECO_CLIENTE"));
        rd_.Imp(17, 90, Texto("BAIRRO_CLIENTE"));
        rd_.Imp(17, 130, Texto("CEP_CLIENTE"));
        rd_.Imp(17, 151, Data(nota_, "DATA_SAIDA"));
        rd_.Imp(20, 2, Texto("CIDADE_CLIENTE"));
        rd_.Imp(20, 75, Texto("FONE_CLIENTE"));
        rd_.Imp(20, 103, Texto("UF_CLIENTE"));
        rd_.Imp(20, 115, estrangeiro ? "ISENTO" : Texto("INSCRICAO_ESTADUAL_CLIENTE"));
        // The server's clock is asked at each heading, so the forms of one note can show slightly
        // different times.
        rd_.Imp(20, 152, rtl::FormatDateTime("hh:nn:ss", DataHoraServidor()));
    }

    // The note's titles, two to a line from line 25: value and due date.
    void Titulos() {
        db::Query& fatura = f_.Q_Fatura;
        fatura.Close();
        fatura.ParamByName("Sequencial_Nota_Saida").SetValue(Valor("SEQUENCIAL_NOTA_SAIDA"));
        fatura.Open();
        static constexpr int kValor[] = {52, 120};
        static constexpr int kData[] = {90, 149};
        // Counts the titles from 0: i / 2 picks the row and i % 2 the column pair. The third
        // title, i = 2, falls on row 26 at columns 52 and 90.
        int i = 0;
        for (fatura.First(); !fatura.Eof(); fatura.Next(), ++i) {
            const int linha = 25 + i / 2;
            rd_.ImpCampo(linha, kValor[i % 2], Direita(fatura.FieldByName("VALOR").AsFloat(), 10));
            rd_.Imp(linha, kData[i % 2], Data(fatura, "DATA_VENCIMENTO"));
        }
    }

    void Itens() {
        item_.Close();
        // The text is replaced while the query is closed and before the parameter is set, since
        // the parameter belongs to the new text.
        item_.SQL().SetText(f_.Q_Item_Nota_Geral.SQL().Text());
        item_.ParamByName("sequencial_nota_saida").SetValue(Valor("SEQUENCIAL_NOTA_SAIDA"));
        item_.Open();
        int linhas = 0;
        // A first pass that only counts: the first form's foot already shows the total of sheets,
        // so it has to be known before a line is printed.
        for (item_.First(); !item_.Eof(); item_.Next())
            ++linhas;
        // Rounds up: 21 lines give (21 + 19) / 20 = 2 sheets, 40 give 2 and 41 give 3. A note
        // without lines still has one.
        const int folhas = linhas <= kLinhasFolha ? 1 : (linhas + kLinhasFolha - 1) / kLinhasFolha;
        t_.IniciaNota(folhas, folhas - 1);
        // Cleared so that a note without items does not take over the freight type of the note
        // before. With items, the last row's value remains for UltimaFolha.
        tipoFrete_ = rtl::Variant();
        int impressas = 0;
        for (item_.First(); !item_.Eof(); item_.Next()) {
            tipoFrete_ = item_.FieldByName("TIPO_FRETE").Value();
            t_.ImprimeDeTransporte(true);
            // Every form holds the same lines, the carry line not counted.
            t_.transporte = 0;
            ++t_.linhasPagina;
            LinhaCorpo(t_.linha);
            // Added before the break is tested, so the sum to carry includes the line just
            // printed.
            t_.Soma(ItemQuantia("TOTAL_ITEM"));
            ++impressas;
            // Breaks only while lines remain. With 40 lines the note breaks after the 20th but not
            // after the 40th, which would bring out an empty form.
            t_.QuebraPaginaNota(linhas > kLinhasFolha && impressas < linhas);
        }
    }

    // The kind of row is found by what is filled in, tested in order: a product code makes it a
    // product line even if it has an observation, then comes the observation, and last a
    // description with an amount.
    void LinhaCorpo(int linha) {
        if (!item_.FieldByName("CODIGO_PRODUTO").IsNull()) {
            rd_.ImpCampo(linha, 1, Direita(ItemNumero("CODIGO_PRODUTO"), 5, "#####"));
            rd_.Imp(linha, 11, rtl::Copy(Item("DESCRICAO"), 1, 27));
            rd_.ImpCampo(linha, 69, Direita(ItemNumero("PESO_LIQUIDO"), 12, "##,###.000"));
            rd_.Imp(linha, 87, rtl::Copy(Item("CODIGO_CLASSIFICACAO"), 1, 4));
            rd_.Imp(linha, 93, Item("CODIGO_SITUACAO_TRIBUTARIA"));
            rd_.Imp(linha, 100, rtl::Copy(Item("CODIGO_UNIDADE_MEDIDA"), 1, 3));
            rd_.ImpCampo(linha, 103, Direita(ItemNumero("QUANTIDADE"), 12, "##,###.000"));
            rd_.ImpCampo(linha, 122, Direita(ItemNumero("VALOR_UNITARIO"), 9));
            rd_.ImpCampo(linha, 145, Direita(ItemQuantia("TOTAL_ITEM"), 10));
            // On a Suframa note the rate box is left blank, not printed as zero.
            if (!suframa_)
                rd_.ImpCampo(linha, 160, Direita(ItemNumero("ALIQUOTA_ICMS"), 2, "#0"));
            return;
        }
        if (!item_.FieldByName("OBSERVACAO_CORPO").IsNull()) {
            rd_.ImpF(linha, 2, TextoEmUmaLinha(Item("OBSERVACAO_CORPO")), Style::comp20);
            if (ItemQuantia("DESCONTO_SUFRAMA") != rtl::Currency())
                rd_.ImpCampo(linha, 65, Direita(ItemQuantia("DESCONTO_SUFRAMA"), 10));
            return;
        }
        // Type 3 is the seal row. It prints in the description column, 11, and the other rows of
        // this kind start at column 2.
        const bool lacre = ItemNumero("TIPO") == 3;
        // The seal prints only on the note of the load's first order; its
        // row stays blank on the others.
        if (lacre && Numero("ORDEM_CARREGAMENTO") != Numero("MENOR_ORDEM_CARREGAMENTO"))
            return;
        rd_.Imp(linha, lacre ? 11 : 2, rtl::Copy(Item("DESCRICAO"), 1, 40));
        if (ItemQuantia("TOTAL_ITEM") > rtl::Currency())
            rd_.ImpCampo(linha, 65, Direita(ItemQuantia("TOTAL_ITEM"), 10));
    }

    void UltimaFolha() {
        // Comes after Itens, which supplies the freight type, and before Totais, which asks for
        // the freight box from the same screen.
        AbreParametrosEFrete(f_, tipoFrete_);
        Totais();
        // The earlier forms get their label from Rodape, and a note of one sheet has none.
        if (t_.paginas > 1)
            Etiqueta(t_.paginas);
        const std::vector<std::string> codigos =
            ClassificacoesDaNota(base_, kTag, Valor("SEQUENCIAL_NOTA_SAIDA"));
        // The list starts one row lower on a labelled form. Eight codes then end on row 85, or 84
        // without the label, clear of the label's row 89.
        const int primeira = t_.paginas > 1 ? 78 : 77;
        for (std::size_t i = 0; i < codigos.size() && i < 8; ++i)
            rd_.Imp(primeira + static_cast<int>(i), 2, codigos[i]);
        Pe();
    }

    void Totais() {
        auto valor = [this](const char* campo) { return Direita(Quantia(campo), 10); };
        rd_.ImpCampo(60, 3, valor("BASE_ICMS"));
        rd_.ImpCampo(60, 40, valor("IMPOSTO_ICMS"));
        rd_.ImpCampo(60, 145, valor("TOTAL_PRODUTOS"));
        rd_.ImpCampo(63, 3, RetRec(CaixaFrete(f_), 10));
        rd_.ImpCampo(63, 40, valor("DESPESAS_ACESSORIAS"));
        rd_.ImpCampo(63, 110, valor("VALOR_TOTAL_IPI"));
        rd_.ImpCampo(63, 145, valor("VALOR_TOTAL"));
        rd_.Imp(67, 2, Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
        rd_.Imp(67, 89, Texto("TIPO_FRETE"));
        rd_.Imp(67, 105, Texto("PLACA_VEICULO"));
        rd_.Imp(67, 135, DocumentoDaTransportadora(nota_));
        rd_.Imp(69, 2, Texto("ENDERECO_TRANSPORTADORA"));
        rd_.Imp(69, 75, Texto("CIDADE_TRANSPORTADORA"));
        rd_.Imp(69, 124, Texto("UF_TRANSPORTADORA"));
        const std::string inscricao = Texto("INSCRICAO_ESTADUAL_TRANSP");
        // A registration stored as "0" counts as not filled in, and the box stays empty.
        if (!inscricao.empty() && inscricao != "0")
            rd_.Imp(69, 135, inscricao);
        rd_.Imp(72, 6, Texto("QUANTIDADE_VOLUMES"));
        rd_.Imp(72, 30, Texto("ESPECIE_VOLUMES"));
        rd_.Imp(72, 50, Texto("MARCA"));
        // The gross weight is printed for foreign customers only; the net weight below goes on
        // every note.
        if (Texto("TIPO_PESSOA") == "E")
            rd_.ImpCampo(72, 90, Direita(Numero("PESO_BRUTO"), 10, "###.00"));
        rd_.ImpCampo(72, 150, Direita(Numero("PESO_LIQUIDO"), 10, "###.00"));
    }

    // "01 / 02": the page and the pages of the note.
    void Etiqueta(int pagina) {
        rd_.ImpCampo(89, 153,
                     rtl::FormatFloat("00", pagina) + " / " + rtl::FormatFloat("00", t_.paginas));
    }

    // Called by UltimaFolha for the last form and by Rodape for those before it, so each sheet of
    // a note carries its number at the foot.
    void Pe() {
        rd_.Imp(90, 80, Texto("NOME_FANTAZIA"));
        rd_.Imp(90, 132, Texto("PLACA_VEICULO"));
        rd_.Imp(90, 151, NumeroFormatado());
    }

    // The foot of a form the note goes on from (the asterisks are the
    // carry-forward's).
    void Rodape(int pagina) {
        Etiqueta(pagina);
        Pe();
    }

    TF_Nota_Faturada& f_;
    textprint::TextPrinter& rd_;
    db::Query& nota_;
    db::Query& item_;
    db::Database& base_;
    // Declared after rd_, which its constructor receives: members are built in the order of
    // declaration, not in that of the initialiser list.
    TransporteNota t_;
    double numero_ = 0;
    bool suframa_ = false;
    rtl::Variant tipoFrete_;
};

}  // namespace
}  // namespace velta::printing

void impressao_nota_saida_gravunel(TF_Nota_Faturada** F_Nota_Faturada) {
    velta::printing::NotaGravunel(**F_Nota_Faturada).Imprime();
}

void ex_impressao_nota_saida_gravunel(void* F_Nota_Faturada) {
    impressao_nota_saida_gravunel(static_cast<TF_Nota_Faturada**>(F_Nota_Faturada));
}
