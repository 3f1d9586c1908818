/*
 * Prints outbound notes on a 66-line, 140-column form as one text-printer job. The query picks the
 * notes in the screen's list, the printer is set up, and TrabalhoUnico is then given ImprimeNota
 * to run on them. For a note, header and instalments go down first, then the item rows under the
 * control of TransporteNota, then the totals and the number at the foot, and last the status
 * update is handed to Grava. TransporteNota is also given the header and number printing as
 * callbacks, so the note's number and formatted client document must be set before anything is
 * printed.
 */
#include "printing/nota_saida_camdex/U_Impressao_Nota_Saida_Belgarin.h"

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
#include "printing/nota_saida/ImpressaoNotaSaida.h"
#include "printing/nota_saida/TransporteNota.h"
#include "printing/nota_saida_camdex/DocumentoTransportador.h"
#include "printing/nota_saida_camdex/TrabalhoUnico.h"

namespace velta::printing {
namespace {

// Item lines a form holds. It serves as the limit given to TransporteNota, as the divisor for the
// sheet count and in the page-break test, so the three must stay on this one constant.
constexpr int kLinhasFolha = 18;
// Default money mask: the comma asks for thousands grouping and the point fixes two decimals.
constexpr const char* kMascara = "###,###,##0.00";

// The notes with their client, carrier (the order's), order and load; only
// those a general or extra load item of their order names.
const char* const kNotasBelgarin =
    "SELECT NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.SITUACAO,\n"
    "       NOTA_SAIDA.DATA_SAIDA, NOTA_SAIDA.DATA_EMISSAO, NVL(NOTA_SAIDA.TOTAL_PRODUTOS, 0) "
    "TOTAL_PRODUTOS,\n"
    "       NVL(NOTA_SAIDA.VALOR_TOTAL, 0) VALOR_TOTAL, NOTA_SAIDA.OBSERVACOES,\n"
    "       NVL(NOTA_SAIDA.DESCONTO, 0) DESCONTO, NVL(NOTA_SAIDA.FRETE, 0) FRETE,\n"
    "       NVL(NOTA_SAIDA.DESPESAS_ACESSORIAS, 0) DESPESAS_ACESSORIAS, "
    "NOTA_SAIDA.OBSERVACOES_CORPO,\n"
    "       NOTA_SAIDA.OBSERVACOES_ADICIONAIS, NOTA_SAIDA.QUANTIDADE_VOLUMES, "
    "NOTA_SAIDA.ESPECIE_VOLUMES,\n"
    "       NOTA_SAIDA.MARCA, NVL(NOTA_SAIDA.PESO_BRUTO, 0) PESO_BRUTO,\n"
    "       NVL(NOTA_SAIDA.PESO_LIQUIDO, 0) PESO_LIQUIDO,\n"
    "       DECODE(NOTA_SAIDA.TIPO_FRETE, 'C','1','2') TIPO_FRETE,\n"
    "       CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, CLIENTE.ENDERECO || ' ' || CLIENTE.NUMERO "
    "ENDERECO_CLIENTE,\n"
    "       CLIENTE.BAIRRO BAIRRO_CLIENTE, CLIENTE.CGC CGC_CLIENTE,\n"
    "       CLIENTE.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_CLIENTE, CLIENTE.FONE FONE_CLIENTE,\n"
    "       CLIENTE.CIDADE CIDADE_CLIENTE, CLIENTE.CEP CEP_CLIENTE, CLIENTE.TIPO_PESSOA,\n"
    "       CLIENTE.UF UF_CLIENTE, CLIENTE.SUFRAMA,\n"
    "       TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA,\n"
    "       NVL(TRANSPORTADORA.RAZAO_SOCIAL, 'O PROPRIO') RAZAO_SOCIAL_TRANSPORTADORA,\n"
    "       TRANSPORTADORA.ENDERECO || ' ' || TRANSPORTADORA.NUMERO ENDERECO_TRANSPORTADORA,\n"
    "       TRANSPORTADORA.BAIRRO BAIRRO_TRANSPORTADORA, TRANSPORTADORA.CIDADE "
    "CIDADE_TRANSPORTADORA,\n"
    "       TRANSPORTADORA.UF UF_TRANSPORTADORA, TRANSPORTADORA.CGC CGC_TRANSPORTADORA,\n"
    "       TRANSPORTADORA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,\n"
    "       PEDIDO.PEDIDO_CLIENTE, PEDIDO.OBSERVACAO_NOTA, PEDIDO.DESCONTO_ESPECIAL,\n"
    "       ROMANEIO.PLACA_VEICULO,\n"
    "       VELTA_VEN.CODIGO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) "
    "CODIGO_NATUREZA_OPERACAO,\n"
    "       VELTA_VEN.DESCRICAO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) "
    "DESCRICAO_NATUREZA_OPERACAO,\n"
    "       VELTA_FIS.ALIQUOTA_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) ALIQUOTA_ICMS,\n"
    "       VELTA_FIS.BASE_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS,\n"
    "       VELTA_FIS.VALOR_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS,\n"
    "       VELTA_FIS.VALOR_IPI(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) VALOR_TOTAL_IPI\n"
    "  FROM VELTA_MAT.NOTA_SAIDA NOTA_SAIDA\n"
    "  JOIN VELTA_FIN.CLIENTE CLIENTE ON CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE\n"
    "  JOIN VELTA_VEN.PEDIDO PEDIDO ON PEDIDO.SEQUENCIAL_PEDIDO = NOTA_SAIDA.SEQUENCIAL_PEDIDO\n"
    "  JOIN VELTA_VEN.ROMANEIO ROMANEIO ON ROMANEIO.SEQUENCIAL_ROMANEIO = "
    "PEDIDO.SEQUENCIAL_ROMANEIO\n"
    "  LEFT JOIN VELTA_VEN.TRANSPORTADORA TRANSPORTADORA\n"
    "    ON TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA = PEDIDO.SEQUENCIAL_TRANSPORTADORA\n"
    " WHERE EXISTS (SELECT 1 FROM VELTA_VEN.ITEM_ROMANEIO ITEM_ROMANEIO\n"
    "                WHERE ITEM_ROMANEIO.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO\n"
    "                  AND ITEM_ROMANEIO.SEQUENCIAL_NOTA_SAIDA = "
    "NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA\n"
    "                  AND ITEM_ROMANEIO.TIPO_ITEM IN ('GE','EX'))\n";

// Layout handed to TransporteNota: where the item block begins, how many lines it takes, and the
// columns, labels and masks of the two carried-total lines. It must agree with the fixed rows used
// in Cabecalho, Parcelas and Totais.
LimitesTransporte LimitesBelgarin() {
    LimitesTransporte t;
    t.linhaAntesItens = 20;
    t.limite = kLinhasFolha;
    t.colunaDeTransporte = 10;
    t.colunaATransportar = 28;
    t.deTransporte = "DE TRANSPORTE .....  ";
    t.aTransportar = "A TRANSPORTAR....    ";
    t.mascaraDeTransporte = kMascara;
    t.mascaraATransportar = "##,###,##0.00";
    const std::string seis = "******";
    // Two rows by five columns give ten marks. Rows 42 and 44 are the ones Totais fills with tax
    // bases and amounts, so moving a box there means moving its mark here.
    for (int linha : {42, 44})
        for (int coluna : {14, 40, 63, 93, 123})
            t.asteriscos.push_back({linha, coluna, seis});
    const std::string dezesseis(16, '*');
    // Marks for the carrier, address and volume rows 47, 49 and 51, again the rows of Totais. The
    // observation row 54 has none.
    t.asteriscos.insert(t.asteriscos.end(), {{47, 6, dezesseis},
                                             {47, 82, "***"},
                                             {47, 87, "********"},
                                             {47, 102, "***"},
                                             {47, 114, "********"},
                                             {49, 6, dezesseis},
                                             {49, 65, dezesseis},
                                             {49, 102, "***"},
                                             {49, 114, "*********"},
                                             {51, 6, "***"},
                                             {51, 28, "*****"},
                                             {51, 103, "*******"},
                                             {51, 127, "*******"}});
    // The list ends with 23 marks: ten from the loop and thirteen placed singly.
    return t;
}

// Prints one run of notes. It works directly on the screen's own queries and printer through
// references, so the screen must outlive it. The callbacks in t_ capture this, so an instance must
// not be copied or moved.
class NotaBelgarin {
public:
    // The callbacks read numero_ and documento_, which are declared after t_ and so are
    // initialised later; they may not be run while this constructor is still building t_.
    explicit NotaBelgarin(TF_Nota_Faturada& tela)
        : f_(tela),
          rd_(tela.RDprint2),
          nota_(tela.Q_Imprime_Nota),
          item_(tela.Q_Item_Pedido),
          base_(framework::DataBase()),
          t_(
              rd_, LimitesBelgarin(), [this] { Cabecalho(); }, [this] { Numero(); }) {}

    // Runs the whole job. Both early returns come before Abrir, so a refused selection or an empty
    // result leaves the printer untouched.
    void Imprime() {
        if (!SelecionaNotasDaLista(f_, kNotasBelgarin, "NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA",
                                   "NOTA_SAIDA.NOTA_SAIDA"))
            return;
        if (nota_.IsEmpty()) {
            nota_.Close();
            return;
        }
        // Page size and pitch are set before the job is opened. The columns used below rely on
        // this width: the rate field, the rightmost, starts at 132 and takes 5, ending at 136.
        rd_.TamanhoQteLinhas = 66;
        rd_.TamanhoQteColunas = 140;
        rd_.FonteTamanhoPadrao = textprint::Pitch::S17cpp;
        rd_.Abrir();
        // When set-up is declined, the job is discarded and the query closed before Abort, because
        // Abort leaves by exception and nothing after it runs.
        if (!rd_.Setup()) {
            rd_.Discard();
            nota_.Close();
            rtl::Abort();
        }
        TrabalhoUnico trabalho(f_, rd_, base_);
        // ImprimeNota reaches the job through this pointer to a local object, so it may be called
        // only while trabalho.Imprime below is running.
        trabalho_ = &trabalho;
        trabalho.Imprime(nota_, [this] { ImprimeNota(); });
    }

private:
    std::string Texto(const char* campo) const { return nota_.FieldByName(campo).AsString(); }
    // Reads a field as a number; the overload without arguments prints the note number instead.
    double Numero(const char* campo) const { return nota_.FieldByName(campo).AsFloat(); }
    // Money is read as Currency, a fixed-point type, so that totals do not pick up binary
    // rounding. Weights, quantities and unit prices go through the double readers.
    rtl::Currency Quantia(const char* campo) const {
        return rtl::CurrencyOf(nota_.FieldByName(campo).Value());
    }
    std::string Item(const char* campo) const { return item_.FieldByName(campo).AsString(); }
    double ItemNumero(const char* campo) const { return item_.FieldByName(campo).AsFloat(); }
    rtl::Currency ItemQuantia(const char* campo) const {
        return rtl::CurrencyOf(item_.FieldByName(campo).Value());
    }
    // Formats, then pads on the left to the box width, so that decimals line up down a column. The
    // overload for Currency does the same without passing through double.
    static std::string Direita(double numero, int largura, const char* mascara = kMascara) {
        return AlinhaDireita(rtl::FormatFloat(mascara, numero), largura);
    }
    static std::string Direita(rtl::Currency valor, int largura, const char* mascara = kMascara) {
        return AlinhaDireita(rtl::FormatCurr(mascara, valor), largura);
    }

    // Prints one note, the current row of nota_, and queues its update. The number and document
    // come first because Cabecalho prints both.
    void ImprimeNota() {
        // With controla_formulario at 0 the note keeps the number in its row, which also
        // overwrites the screen's field. Otherwise the screen's field is a running counter: typed
        // as 500, the first note gets 500 and the next 501.
        if (f_.controla_formulario == 0)
            f_.numero_nota_inicial = Numero("NOTA_SAIDA");
        numero_ = f_.numero_nota_inicial;
        documento_ = FormataCnpjCpf(Texto("CGC_CLIENTE"), Texto("TIPO_PESSOA"));
        item_.Close();
        item_.ParamByName("SEQ_NOTA").SetValue(nota_.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
        item_.Open();
        int linhas = 0;
        // This pass only counts: the sheet total and the break test both need the number of rows
        // before the first one prints. The printing loop rewinds with First.
        for (item_.First(); !item_.Eof(); item_.Next())
            ++linhas;
        // Rounds up: 18 rows give 35 / 18 = 1 sheet, 19 give 36 / 18 = 2, and no rows give 0.
        const int folhas = (linhas + kLinhasFolha - 1) / kLinhasFolha;
        Cabecalho();
        Parcelas();
        t_.IniciaNota(folhas, folhas);
        int impressas = 0;
        for (item_.First(); !item_.Eof(); item_.Next()) {
            t_.ImprimeDeTransporte(true);
            ++t_.linhasPagina;
            // A non-zero product id marks a product row, and its value goes into the carried
            // total. Other rows print their observation if they have one; with neither, the row
            // still counts as a line and as printed.
            if (ItemNumero("ID_ITEM_SAIDA_PRODUTO") != 0) {
                Produto(t_.linha);
                t_.Soma(ItemQuantia("VALOR_TOTAL_PRODUTO"));
            } else if (!item_.FieldByName("OBSERVACAO").IsNull()) {
                // A blank row, then the text: it counts twice on the form.
                rd_.Imp(t_.linha + 1, 15, TextoEmUmaLinha(Item("OBSERVACAO")));
                // With the current line at 25 the text lands on 26, and moving the line to 26
                // keeps the next row from printing over it.
                ++t_.linha;
                ++t_.linhasPagina;
            }
            ++impressas;
            // True only when there are at least 18 rows and some are still to come. With 18 rows
            // it is true after the first 17 and false after the last; with 10 it is false
            // throughout.
            t_.QuebraPaginaNota(linhas > kLinhasFolha - 1 && impressas < linhas);
        }
        Totais();
        Numero();
        const bool digitado = f_.controla_formulario != 0;
        db::Params p;
        p.CreateParam("1").SetValue(nota_.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
        // The lambda holds copies of digitado and the key parameter, so it still updates this note
        // if it runs after the query has moved on. The number goes to Grava as an argument; this
        // SQL sets the status and, for typed numbers, the series as well.
        trabalho_->Grava(numero_, [this, digitado, p]() mutable {
            base_.ExecSQL(
                digitado
                    ? framework::SqlLines({"UPDATE VELTA_MAT.NOTA_SAIDA ",
                                           "   SET SITUACAO = 'I' ,", "       SERIE = 'U' ",
                                           " WHERE SEQUENCIAL_NOTA_SAIDA = :1 "})
                    : framework::SqlLines({"UPDATE VELTA_MAT.NOTA_SAIDA ", "   SET SITUACAO = 'I' ",
                                           " WHERE SEQUENCIAL_NOTA_SAIDA = :1 "}),
                p);
        });
        // Advances the counter after numero_ has been used for this note, leaving the field ready
        // for the next one.
        if (digitado)
            f_.numero_nota_inicial = f_.numero_nota_inicial + 1;
    }

    // Foot copy of the number, in the same column as the one in the header. It prints numero_, so
    // ImprimeNota must have set it for the current note.
    void Numero() { rd_.Imp(63, 124, NumeroCurto(numero_)); }

    // Prints the header from the current row of nota_ plus numero_ and documento_. ImprimeNota
    // calls it for the first sheet, and it is also the header callback of t_, so it must stay
    // repeatable and hold nothing that belongs to the first sheet alone.
    void Cabecalho() {
        rd_.Imp(2, 90, "XX");
        rd_.Imp(3, 124, NumeroCurto(numero_));
        rd_.Imp(7, 2, Texto("DESCRICAO_NATUREZA_OPERACAO"));
        rd_.Imp(7, 47, Texto("CODIGO_NATUREZA_OPERACAO"));
        rd_.Imp(10, 2, Texto("RAZAO_SOCIAL_CLIENTE"));
        rd_.Imp(10, 90, documento_);
        rd_.Imp(10, 125, Data(nota_, "DATA_EMISSAO"));
        rd_.Imp(12, 2, Texto("ENDERECO_CLIENTE"));
        rd_.Imp(12, 65, Texto("BAIRRO_CLIENTE"));
        rd_.Imp(12, 104, Texto("CEP_CLIENTE"));
        // Keeps at most the first ten characters, so a longer date text cannot run on past the
        // day.
        rd_.Imp(12, 125, rtl::Copy(Data(nota_, "DATA_SAIDA"), 1, 10));
        rd_.Imp(14, 2, Texto("CIDADE_CLIENTE"));
        rd_.Imp(14, 84, Texto("UF_CLIENTE"));
        rd_.Imp(14, 90, Texto("INSCRICAO_ESTADUAL_CLIENTE"));
        // The server's clock is read anew at each call, so headers of one note may show different
        // times. In this mask nn stands for minutes, as mm would mean the month.
        rd_.Imp(14, 126, rtl::FormatDateTime("hh:nn:ss", DataHoraServidor()));
    }

    // The instalments two to a line from line 17.
    void Parcelas() {
        // Called by ImprimeNota but not by the header callback, so a header repeated through t_
        // comes without instalments. The query is closed first so that it reopens with this note's
        // key.
        db::Query& titulos = f_.Q_TituloNota;
        titulos.Close();
        titulos.ParamByName("Sequencial_Nota_Saida")
            .SetValue(nota_.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
        titulos.Open();
        static constexpr int kColunas[2][3] = {{2, 24, 44}, {66, 88, 108}};
        int i = 0;
        for (titulos.First(); !titulos.Eof(); titulos.Next(), ++i) {
            // Integer division picks the row and the remainder picks the left or right column set:
            // instalment 0 goes to row 17 left, 1 to row 17 right, 2 to row 18 left.
            const int linha = 17 + i / 2;
            const int* c = kColunas[i % 2];
            rd_.Imp(linha, c[0], titulos.FieldByName("NUMERO_TITULO").AsString());
            rd_.Imp(linha, c[1], titulos.FieldByName("VENCIMENTO").AsString());
            rd_.ImpCampo(
                linha, c[2],
                Direita(rtl::CurrencyOf(titulos.FieldByName("VALOR_PARCELA").Value()), 21));
        }
        titulos.Close();
    }

    // Prints one product on the given row from the current item. The widths must fit between
    // neighbouring columns.
    void Produto(int linha) {
        rd_.ImpCampo(linha, 1, AlinhaDireita(Item("CODIGO_PRODUTO"), 8));
        // Fifty characters from column 10 end at 59, clear of the classification at 62.
        rd_.Imp(linha, 10, rtl::Copy(Item("NOME_PRODUTO"), 1, 50));
        rd_.Imp(linha, 62, Item("CLASSIFICACAO_FISCAL"));
        // At the right of its box (columns 67 to 73): an eight-digit
        // classification keeps its digits.
        rd_.ImpCampo(linha, 67, AlinhaDireita(Item("CODIGO_SITUACAO_TRIBUTARIA"), 7));
        rd_.Imp(linha, 74, Item("CODIGO_UNIDADE_MEDIDA"));
        rd_.ImpCampo(linha, 84, Direita(ItemNumero("QUANTIDADE"), 6, ",0.00"));
        // Shows two decimals at least and up to six, so small unit prices keep their digits.
        rd_.ImpCampo(linha, 95, Direita(ItemNumero("VALOR_UNITARIO"), 12, "#,##0.00####"));
        rd_.ImpCampo(linha, 119, Direita(ItemQuantia("VALOR_TOTAL_PRODUTO"), 14, "##,###,##0.00#"));
        const db::Field& aliquota = item_.FieldByName("ALIQUOTA_ICMS");
        // A null rate reads as 0, and the ## mask drops a zero digit, so no figure is shown. A
        // stored zero rate uses the other mask and prints 0%, which keeps the two cases apart.
        rd_.ImpCampo(linha, 132, Direita(aliquota.AsFloat(), 5, aliquota.IsNull() ? "##%" : "0%"));
    }

    // Fills the fixed boxes at the foot. It runs once a note, after the item loop, so these
    // amounts follow the last item row.
    void Totais() {
        rd_.ImpCampo(42, 10, Direita(Quantia("BASE_ICMS"), 15));
        rd_.ImpCampo(42, 35, Direita(Quantia("IMPOSTO_ICMS"), 15));
        rd_.Imp(42, 72, "0,00");
        rd_.Imp(42, 99, "0,00");
        rd_.ImpCampo(42, 114, Direita(Quantia("TOTAL_PRODUTOS"), 21));
        rd_.ImpCampo(44, 10, Direita(Quantia("FRETE"), 15));
        rd_.Imp(44, 72, "0,00");
        rd_.ImpCampo(44, 91, Direita(Quantia("VALOR_TOTAL_IPI"), 12));
        rd_.ImpCampo(44, 114, Direita(Quantia("VALOR_TOTAL"), 21));
        // If the order has no carrier, the query's outer join still returns the note and supplies
        // O PROPRIO as the name.
        rd_.Imp(47, 2, Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
        // The query already turned the type into a digit: C prints 1, anything else, null
        // included, prints 2.
        rd_.Imp(47, 81, Texto("TIPO_FRETE"));
        rd_.Imp(47, 85, Texto("PLACA_VEICULO"));
        rd_.Imp(47, 107, DocumentoDoTransportador(nota_, ""));
        rd_.Imp(49, 2, Texto("ENDERECO_TRANSPORTADORA"));
        rd_.Imp(49, 64, Texto("CIDADE_TRANSPORTADORA"));
        rd_.Imp(49, 101, Texto("UF_TRANSPORTADORA"));
        rd_.Imp(49, 107, Texto("INSCRICAO_ESTADUAL_TRANSP"));
        rd_.Imp(51, 4, Texto("QUANTIDADE_VOLUMES"));
        rd_.Imp(51, 21, Texto("ESPECIE_VOLUMES"));
        rd_.ImpCampo(51, 103, Direita(Numero("PESO_BRUTO"), 9, "#,##0.000"));
        rd_.ImpCampo(51, 126, Direita(Numero("PESO_LIQUIDO"), 9, "#,##0.000"));
        // This text comes from the order, not from the note's own observation fields, and is
        // flattened because it gets a single row.
        rd_.Imp(54, 10, TextoEmUmaLinha(Texto("OBSERVACAO_NOTA")));
    }

    TF_Nota_Faturada& f_;
    textprint::TextPrinter& rd_;
    db::Query& nota_;
    db::Query& item_;
    db::Database& base_;
    TransporteNota t_;
    // Not owned; it points at the job local to Imprime and is null until then.
    TrabalhoUnico* trabalho_ = nullptr;
    double numero_ = 0;
    std::string documento_;
};

}  // namespace
}  // namespace velta::printing

// Takes the address of the screen pointer and dereferences it twice, so both levels must be
// non-null. The temporary printer object lives until Imprime returns.
void impressao_nota_saida_belgarin(TF_Nota_Faturada** F_Nota_Faturada) {
    velta::printing::NotaBelgarin(**F_Nota_Faturada).Imprime();
}

// The cast cannot check its argument: callers must pass the address of a TF_Nota_Faturada pointer,
// not the screen pointer itself.
void ex_impressao_nota_saida_belgarin(void* F_Nota_Faturada) {
    impressao_nota_saida_belgarin(static_cast<TF_Nota_Faturada**>(F_Nota_Faturada));
}
