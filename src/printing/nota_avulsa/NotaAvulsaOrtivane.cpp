/*
 * Prints standalone notes at positions taken from layout data, building one NotaOrtivane for each
 * note that ImprimeNotasAvulsas hands over with its number. The object prints header, items,
 * observations, totals, carrier and additional text in that order. The item loop drives a
 * TransporteNota, which holds the current line, the line counts and the running total, and is
 * given the header and foot number as callbacks for the forms a long note starts. What follows the
 * items is printed once, on the note's last form. The queries are shared by the run; registration
 * and hour are cached per note.
 */
#include "printing/nota_avulsa/NotaAvulsaOrtivane.h"

#include <climits>
#include <cmath>
#include <optional>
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
#include "printing/nota_avulsa/ConsultasNotaAvulsa.h"
#include "printing/nota_avulsa/ImpressaoNotaAvulsa.h"
#include "printing/nota_saida/ImpressaoNotaSaida.h"
#include "printing/nota_saida/TransporteNota.h"

namespace velta::printing {

namespace {

constexpr int kDescricao = 40;
constexpr int kChunksDescricao = 5;
constexpr int kCorpo = 90;
constexpr int kAdicionais = 42;
constexpr int kChunksObservacao = 4;

// A unit of '0' zeroes both quantity and unit price. A null unit zeroes only the price, because
// DECODE finds no match between null and '0' and falls through to the stored quantity. The order
// by item sequence decides which items share a form.
const char* const kItens =
    "SELECT /*PRG#4872*/ NS.CODIGO_PRODUTO, NS.DESCRICAO,\n"
    " DECODE(NS.CODIGO_UNIDADE_MEDIDA, '0', 0, NS.QUANTIDADE) QUANTIDADE, NS.PESO,\n"
    " CASE WHEN NVL(NS.CODIGO_UNIDADE_MEDIDA, '0') <> '0' THEN NS.VALOR_UNITARIO ELSE 0 END"
    " VALOR_UNITARIO,\n"
    " NS.VALOR_TOTAL, NS.INSS, NS.IRRF, NS.IPI, NS.ICMS, NS.CODIGO_SITUACAO_TRIBUTARIA,\n"
    " NS.CODIGO_UNIDADE_MEDIDA\n"
    "FROM VELTA_MAT.ITEM_NOTA_SERVICO NS\n"
    "WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
    "ORDER BY NS.SEQUENCIAL_ITEM_NOTA_SERVICO";

// The box lengths of the asterisk fill, in the order of the boxes.
constexpr int kAsteriscosTransportadora[4] = {16, 2, 8, 8};
constexpr int kAsteriscosEndereco[4] = {16, 16, 3, 9};
// Shared by the asterisk fill and Totais, so moving a volume box here moves both.
constexpr int kColunasVolumes[4] = {10, 20, 67, 84};
constexpr int kAsteriscosVolumes[4] = {3, 5, 7, 7};

// Builds the fill for the boxes that Totais writes: ten for the totals (five columns on two lines)
// and twelve for carrier, address and volumes. The line offsets of 2 and 4 repeat those in Totais
// and have to change together with them, or the asterisks land outside the boxes.
std::vector<TextoFixo> Asteriscos(const LayoutNotaAvulsaOrtivane& l) {
    std::vector<TextoFixo> a;
    for (int c : l.colunasTotais) {
        a.push_back({l.linhaTotais, c, "******"});
        a.push_back({l.linhaTotais + 2, c, "******"});
    }
    for (int i = 0; i < 4; ++i) {
        a.push_back({l.linhaTransportadora, l.colunasTransportadora[i],
                     std::string(kAsteriscosTransportadora[i], '*')});
        a.push_back({l.linhaTransportadora + 2, l.colunasEnderecoTransportadora[i],
                     std::string(kAsteriscosEndereco[i], '*')});
        a.push_back({l.linhaTransportadora + 4, kColunasVolumes[i],
                     std::string(kAsteriscosVolumes[i], '*')});
    }
    return a;
}

class NotaOrtivane {
public:
    NotaOrtivane(textprint::TextPrinter& rd, const LayoutNotaAvulsaOrtivane& l, db::Query& nota,
                 ConsultasDaNota& consultas, double numero)
        : rd_(rd), l_(l), nota_(nota), consultas_(consultas), numero_(numero) {}

    // The first header is printed here, directly; later forms get theirs through the callback
    // handed to tn. The callbacks capture this, which holds because tn lives only inside this
    // call. Corpo, Totais and Adicionais must stay after Itens, since they write to whatever form
    // is current.
    void Imprime() {
        LimitesTransporte limites;
        limites.linhaAntesItens = l_.primeiraLinhaItem - 1;
        limites.limite = l_.itensPagina;
        limites.colunaATransportar = 28;
        limites.colunaDeTransporte = 10;
        limites.aTransportar = "A TRANSPORTAR....    ";
        limites.deTransporte = "DE TRANSPORTE .....  ";
        limites.mascaraATransportar = "##,###,##0.00";
        limites.mascaraDeTransporte = "###,###,##0.00";
        limites.asteriscos = Asteriscos(l_);
        TransporteNota tn(
            rd_, std::move(limites), [this] { Cabecalho(); },
            [this] { Numero(l_.linhaRodape, 86); });
        Cabecalho();
        // Every page that fills starts the next form, however long the note.
        tn.IniciaNota(1, INT_MAX);
        // Set after IniciaNota and before Itens, which takes its first print line from here.
        tn.linha = l_.primeiraLinhaItem;
        Itens(tn);
        Corpo();
        Totais();
        Adicionais();
        // The foot number of the last form; the callback above prints the same number at the same
        // place for the forms before it.
        Numero(l_.linhaRodape, 86);
    }

private:
    std::string Texto(const char* campo) const { return nota_.FieldByName(campo).AsString(); }
    std::string Valor(const char* campo) const { return printing::Valor(nota_.FieldByName(campo)); }
    void Cab(int linha, int coluna, std::string_view texto) {
        rd_.ImpF(linha, coluna, texto, l_.estiloCabecalho);
    }

    // The number: on a six-digit form a longer number shows its last six
    // digits (without font flags).
    void Numero(int linha, int coluna) {
        // With seisDigitos set, 1234567 has seven digits and goes through SeisDigitos, while 1234
        // is padded to 001234. Without it, 1234567 is printed whole, because the mask sets a
        // minimum width and not a maximum.
        if (l_.seisDigitos && rtl::FormatFloat("0", numero_).size() > 6)
            rd_.Imp(linha, coluna, SeisDigitos(numero_));
        else
            Cab(linha, coluna, rtl::FormatFloat("000000", numero_));
    }

    // Runs once per form, so it may run several times for one note. It reads only the note's row
    // and the two cached values, which keeps the headers of one note identical.
    void Cabecalho() {
        Cab(l_.linhaNumero, l_.colunaMarca, "XX");
        Numero(l_.linhaNumero, l_.colunaNumero);
        // The cut at 25 covers code, hyphen and description together: a four-digit code leaves 20
        // characters for the description.
        if (l_.naturezaComCodigo)
            Cab(l_.linhaNatureza, 2,
                rtl::Copy(
                    Texto("CODIGO_NATUREZA_OPERACAO") + "-" + Texto("DESCRICAO_NATUREZA_OPERACAO"),
                    1, 25));
        else
            Cab(l_.linhaNatureza, 2, rtl::Copy(Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 28));
        Cab(l_.linhaNatureza, l_.colunaCodigoNatureza, Texto("CODIGO_NATUREZA_OPERACAO"));
        Cab(l_.linhaCliente, 2, Texto("NOME_CLIENTE"));
        Cab(l_.linhaCliente, 62, CnpjCpfCliente(nota_));
        Cab(l_.linhaCliente, l_.colunaEmissao, Data(nota_, "DATA_EMISSAO"));
        Cab(l_.linhaEndereco, 2, Texto("ENDERECO_CLIENTE"));
        Cab(l_.linhaEndereco, l_.colunaBairro, Texto("BAIRRO_CLIENTE"));
        Cab(l_.linhaEndereco, 73, Texto("CEP_CLIENTE"));
        Cab(l_.linhaEndereco, l_.colunaSaida, Data(nota_, "DATA_SAIDA"));
        // The server's time, read once for the note: every page of it shows
        // the same hour.
        if (l_.linhaHora > 0) {
            if (!hora_)
                hora_ = rtl::FormatDateTime("hh:nn", DataHoraServidor());
            rd_.Imp(l_.linhaHora, 86, *hora_);
        }
        Cab(l_.linhaCidade, 2, Texto("CIDADE_CLIENTE"));
        Cab(l_.linhaCidade, l_.colunaFone, Texto("FONE_CLIENTE"));
        Cab(l_.linhaCidade, l_.colunaUf, Texto("UF_CLIENTE"));
        // The registration is looked up on the database: once for the note,
        // whatever the pages its header starts.
        if (!inscricao_)
            inscricao_ = InscricaoOuIsento(nota_, &consultas_);
        Cab(l_.linhaCidade, 62, *inscricao_);
    }

    // Prints the items and leaves the movement of tn.linha to the calls in quebra; nothing here
    // advances it directly. It works in two passes over the same query, one to count and one to
    // print.
    void Itens(TransporteNota& tn) {
        db::Query& itens = consultas_.Abre("Q_Itens", nota_, kItens, "SEQ_NOTA");
        // Adds one line per item before anything prints, so the first break test already knows the
        // item count. Extra description lines are not in it yet; the print loop adds them as it
        // meets them.
        for (itens.First(); !itens.Eof(); itens.Next())
            ++tn.linhasNota;
        // The sum is kept in whole cents so that it stays exact: 10.50 and 4.25 add up as 1050 +
        // 425 = 1475, which becomes 14.75.
        long long centavos = 0;
        // The flag tells whether the lines known so far exceed one form. With itensPagina at 20, a
        // count of 20 gives false; one more description line makes it 21 and the flag turns true.
        // The carried-forward line comes after the break, so that it belongs to the form then
        // current.
        const auto quebra = [&tn, this] {
            tn.QuebraPaginaNota(tn.linhasNota > l_.itensPagina);
            tn.ImprimeDeTransporte(true);
        };
        // The item's fields, found once for the note's items.
        const db::Field& codigo = itens.FieldByName("CODIGO_PRODUTO");
        const db::Field& cst = itens.FieldByName("CODIGO_SITUACAO_TRIBUTARIA");
        const db::Field& unidade = itens.FieldByName("CODIGO_UNIDADE_MEDIDA");
        const db::Field& quantidade = itens.FieldByName("QUANTIDADE");
        const db::Field& peso = itens.FieldByName("PESO");
        const db::Field& unitario = itens.FieldByName("VALOR_UNITARIO");
        const db::Field& total = itens.FieldByName("VALOR_TOTAL");
        const db::Field& icms = itens.FieldByName("ICMS");
        const db::Field& descricaoItem = itens.FieldByName("DESCRICAO");
        for (itens.First(); !itens.Eof(); itens.Next()) {
            // Only the page count grows here, because the counting pass has already put this
            // item's line in linhasNota.
            ++tn.linhasPagina;
            // The item's line is fixed here, so that its columns and the first description chunk
            // share one line.
            const int linha = tn.linha;
            const auto imp = [&](int coluna, std::string_view texto) {
                rd_.ImpF(linha, coluna, texto, l_.estiloItem);
            };
            if (!codigo.IsNull())
                imp(1, RetRec(rtl::FormatFloat("#####", codigo.AsFloat()), 5));
            imp(l_.colunaCst, cst.AsString());
            imp(l_.colunaUnidade, rtl::Copy(unidade.AsString(), 1, 3));
            imp(l_.colunaQuantidade, RetRec(rtl::FormatFloat("00#.###", quantidade.AsFloat()), 7));
            imp(l_.colunaPeso, RetRec(rtl::FormatFloat(l_.mascaraPeso, peso.AsFloat()), 6));
            imp(72, RetRec(rtl::FormatFloat("###,##0.00", unitario.AsFloat()), 8));
            // The same Currency value is printed and summed, so the running total agrees with the
            // amounts shown.
            const rtl::Currency valor = rtl::CurrencyOf(total.Value());
            imp(83, RetRec(printing::Valor(valor), 10));
            centavos += valor.Cents();
            // The total must be updated before the first quebra of this item: its value is already
            // on the form, so a break in the middle of its description has to carry it.
            tn.total = rtl::Currency::FromCents(centavos);
            imp(94, rtl::FormatFloat("#0", icms.AsFloat()));
            const std::vector<std::string> descricao =
                Trechos(TextoEmUmaLinha(RetiraAcentos(descricaoItem.AsString())), kDescricao,
                        kChunksDescricao);
            // An item without description text yields no chunk to index, but still takes its line
            // through the final quebra.
            if (!descricao.empty())
                imp(7, descricao[0]);
            // A further chunk is a line the counting pass did not see, so both counts grow. An
            // item with three chunks adds 3 to linhasPagina, and 2 to linhasNota on top of the 1
            // counted earlier.
            for (std::size_t i = 1; i < descricao.size(); ++i) {
                ++tn.linhasPagina;
                ++tn.linhasNota;
                quebra();
                // Uses tn.linha and not the saved linha, since quebra may have moved to another
                // line or form.
                rd_.ImpF(tn.linha, 7, descricao[i], l_.estiloItem);
            }
            quebra();
        }
    }

    // These lines have their own area on the form and do not count towards itensPagina.
    void Corpo() {
        int linha = l_.linhaCorpo;
        for (const std::string& t :
             Trechos(TextoEmUmaLinha(Texto("OBSERVACOES_CORPO")), kCorpo, kChunksObservacao))
            rd_.Imp(linha++, 7, t);
    }

    // Fills the boxes in the order of the layout's column arrays, so reordering an array moves
    // values between boxes. Three of the ten totals boxes hold a fixed 0,00 and are not read from
    // the note.
    void Totais() {
        const int t = l_.linhaTotais;
        const int* c = l_.colunasTotais;
        Cab(t, c[0], Valor("BASE_ICMS"));
        Cab(t, c[1], Valor("IMPOSTO_ICMS"));
        Cab(t, c[2], "0,00");
        Cab(t, c[3], "0,00");
        Cab(t, c[4], Valor("TOTAL_PRODUTOS"));
        Cab(t + 2, c[0], Valor("FRETE"));
        Cab(t + 2, c[1], "0,00");
        Cab(t + 2, c[2], Valor("DESPESAS_ACESSORIAS"));
        Cab(t + 2, c[3], Valor("VALOR_TOTAL_IPI"));
        Cab(t + 2, c[4], Valor("VALOR_TOTAL"));
        const int r = l_.linhaTransportadora;
        const int* ct = l_.colunasTransportadora;
        Cab(r, ct[0], Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
        Cab(r, ct[1], Texto("TIPO_FRETE"));
        Cab(r, ct[2], Texto("PLACA_VEICULO"));
        Cab(r, ct[3], Texto("CGC_TRANSPORTADORA"));
        const int* ce = l_.colunasEnderecoTransportadora;
        Cab(r + 2, ce[0], Texto("ENDERECO_TRANSPORTADORA"));
        const std::string cidade = Texto("CIDADE_TRANSPORTADORA");
        Cab(r + 2, ce[1],
            l_.tamanhoCidadeTransportadora > 0
                ? rtl::Copy(cidade, 1, l_.tamanhoCidadeTransportadora)
                : cidade);
        Cab(r + 2, ce[2], Texto("UF_TRANSPORTADORA"));
        Cab(r + 2, ce[3], Texto("INSCRICAO_ESTADUAL_TRANSP"));
        Cab(r + 4, kColunasVolumes[0], Texto("QUANTIDADE_VOLUMES"));
        Cab(r + 4, kColunasVolumes[1], Texto("ESPECIE_VOLUMES"));
        Cab(r + 4, kColunasVolumes[2],
            rtl::FormatFloat("###.000", nota_.FieldByName("PESO_BRUTO").AsFloat()));
        Cab(r + 4, kColunasVolumes[3],
            rtl::FormatFloat("###.000", nota_.FieldByName("PESO_LIQUIDO").AsFloat()));
    }

    void Adicionais() {
        if (nota_.FieldByName("OBSERVACOES_ADICIONAIS").IsNull())
            return;
        int linha = l_.linhaAdicionais;
        for (const std::string& t : Trechos(TextoEmUmaLinha(Texto("OBSERVACOES_ADICIONAIS")),
                                            kAdicionais, kChunksObservacao))
            rd_.ImpF(linha++, l_.colunaAdicionais, t, l_.estiloItem);
    }

    textprint::TextPrinter& rd_;
    const LayoutNotaAvulsaOrtivane& l_;
    db::Query& nota_;
    ConsultasDaNota& consultas_;  // the run's queries, kept from note to note
    double numero_;
    // Optional rather than plain strings, so that an empty result still counts as looked up and is
    // not fetched again on the next form.
    std::optional<std::string> inscricao_;
    std::optional<std::string> hora_;
};

}  // namespace

void ImprimeNotasAvulsasOrtivane(ui::Component* owner, textprint::TextPrinter& rd,
                                 const LayoutNotaAvulsaOrtivane& layout) {
    ConsultaNotaAvulsa consulta;
    consulta.enderecoDaPropriedade = layout.enderecoDaPropriedade;
    // Declared outside the callback because the notes hold it by reference and reuse its queries
    // through the run.
    ConsultasDaNota consultas;
    // The callback builds a new object per note, which is what stops one note's cached
    // registration and hour from reaching the next.
    ImprimeNotasAvulsas(owner, rd, {66, layout.colunas, textprint::Pitch::S12cpp}, consulta,
                        {layout.seisDigitos}, [&](db::Query& nota, double numero) {
                            NotaOrtivane(rd, layout, nota, consultas, numero).Imprime();
                        });
}

}  // namespace velta::printing
