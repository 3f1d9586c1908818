/*
 * Prints standalone notes on a 66-line form, one NotaZandrovi object per note. The shared
 * ImprimeNotasAvulsas supplies the notes and their numbers and calls back for each. Within a note
 * the header comes first, then items and body observations through a page-break counter, then the
 * closing blocks at fixed lines. The counter, a TransporteNota, shares the current line, the line
 * counts and the running total with the class, and gets the header and the foot as callbacks.
 * Lines must therefore be counted and totals stored before the next break test.
 */
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Zandrovi.h"

#include <climits>
#include <string>
#include <vector>

#include "framework/global/Rotinas.h"
#include "framework/global/SqlText.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Component.h"
#include "printing/nota_avulsa/BlocosVelunorAvulsa.h"
#include "printing/nota_avulsa/ConsultasNotaAvulsa.h"
#include "printing/nota_avulsa/ImpressaoNotaAvulsa.h"
#include "printing/nota_saida/ImpressaoNotaSaida.h"
#include "printing/nota_saida/TransporteNota.h"

namespace velta::printing {

namespace {

using textprint::Style;

const char* const kTag = "/*PRG#7593*/";

constexpr int kLinhasPagina = 17;
// Printed from column 14, a piece of 40 ends at 53, before the quantity column at 58. With five
// pieces at most, text past 200 characters isn't printed.
constexpr int kDescricao = 40;
constexpr int kTrechosDescricao = 5;
// The note's body observations come as rows of 130, three at most.
constexpr int kObservacao = 130;
constexpr int kTrechosObservacao = 3;
constexpr int kIcms = 152;
constexpr int kAdicionais = 79;

CabecalhoVelunor Cabecalho() {
    CabecalhoVelunor c;
    c.xx = {3, 103};
    c.estiloXX = Style::comp12;
    c.numero = {3, 144};
    c.natureza = {8, 1};
    c.cfop = {8, 56};
    c.cliente = {11, 1};
    c.documento = {11, 104};
    c.emissao = {11, 146};
    c.endereco = {13, 1};
    c.bairro = {13, 80};
    c.cep = {13, 124};
    c.saida = {13, 146};
    c.cidade = {15, 1};
    c.fone = {15, 66};
    c.uf = {15, 97};
    c.inscricao = {15, 106};
    return c;
}

// The carrier's document has no position here, because Fim prints it itself with the mask for its
// person type.
TotaisVelunor Totais() {
    TotaisVelunor t;
    t.linha1 = 42;
    t.linha2 = 44;
    constexpr int colunas[5] = {12, 44, 80, 110, 138};
    for (int i = 0; i < 5; ++i)
        t.colunas1[i] = t.colunas2[i] = colunas[i];
    t.substituicaoZerada = true;
    t.freteSempre = true;
    t.mascaraPesos = "###.000";
    t.transportadora = {47, 1};
    t.tipoFrete = {47, 94};
    t.placa = {47, 102};
    t.enderecoTransportadora = {49, 1};
    t.cidadeTransportadora = {49, 82};
    t.ufTransportadora = {49, 120};
    t.inscricaoTransportadora = {49, 128};
    t.volumes = {51, 5};
    t.especie = {51, 20};
    t.pesoBruto = {51, 116};
    t.pesoLiquido = {51, 142};
    return t;
}

const CabecalhoVelunor kCabecalho = Cabecalho();
const TotaisVelunor kTotais = Totais();

LimitesTransporte Limites() {
    LimitesTransporte l;
    l.linhaAntesItens = 18;
    l.limite = kLinhasPagina;
    l.colunaATransportar = 28;
    l.colunaDeTransporte = 10;
    l.aTransportar = "A TRANSPORTAR....    ";
    l.deTransporte = "DE TRANSPORTE .....  ";
    l.mascaraATransportar = "##,###,##0.00";
    l.mascaraDeTransporte = "###,###,##0.00";
    // Marks for the boxes of a page that goes on. Their lines and columns mirror Totais(), plus
    // the carrier's document at {47, 128}, so the two tables must be changed together.
    const char* const a6 = "******";
    const char* const a8 = "********";
    const char* const a16 = "****************";
    const char* const a7 = "*******";
    l.asteriscos = {{42, 12, a6},     {42, 44, a6},           {42, 80, a6},   {42, 110, a6},
                    {42, 138, a6},    {44, 12, a6},           {44, 44, a6},   {44, 80, a6},
                    {44, 110, a6},    {44, 138, a6},          {47, 2, a16},   {47, 94, "**"},
                    {47, 102, a8},    {47, 128, a8},          {49, 2, a16},   {49, 82, a16},
                    {49, 120, "***"}, {49, 128, "*********"}, {51, 5, "***"}, {51, 20, "*****"},
                    {51, 116, a7},    {51, 142, a7}};
    return l;
}

// The carrier's document: "." as it stands, else masked as CNPJ or CPF by
// the carrier's person type (a text without digits fails), else as stored.
std::string DocumentoTransportadora(const db::Query& nota) {
    // Both fields come from the note's query; the person type is requested through
    // tipoPessoaTransportadora in the entry point.
    const std::string cgc = nota.FieldByName("CGC_TRANSPORTADORA").AsString();
    const std::string tipo = nota.FieldByName("TIPO_PESSOA_TRANSP").AsString();
    if (cgc == ".")
        return cgc;
    if (tipo == "J")
        return FormataCNPJ(std::string_view(cgc));
    if (tipo == "F")
        return FormataCPF(std::string_view(cgc));
    return cgc;
}

// State for printing one note: the current line and counts live in tn_, the money total in total_.
// The callbacks given to tn_ capture this, so a copied or moved object would still call back into
// the old one. tn_ is declared after rd_, nota_ and numero_, which are thus already set when it is
// built.
class NotaZandrovi {
public:
    NotaZandrovi(textprint::TextPrinter& rd, db::Query& nota, double numero)
        : rd_(rd),
          nota_(nota),
          numero_(numero),
          tn_(
              rd, Limites(), [this] { ImprimeCabecalhoVelunor(rd_, nota_, kCabecalho, numero_); },
              [this] { Rodape(); }) {}

    void Imprime() {
        ImprimeCabecalhoVelunor(rd_, nota_, kCabecalho, numero_);
        db::Query itens("Q_Itens");
        AbreDaNota(itens, nota_, SqlItens(kTag, true), "SEQ_NOTA");
        const std::string corpo = nota_.FieldByName("OBSERVACOES_CORPO").AsString();
        std::vector<std::string> observacoes;
        // Cuts by position, not at words or carriage returns. A text of 300 gives pieces from 1,
        // 131 and 261, the last of 40; one of exactly 130 gives a single piece, as 130 > 130
        // fails.
        if (!nota_.FieldByName("OBSERVACOES_CORPO").IsNull())
            for (int i = 0;
                 i < kTrechosObservacao && (i == 0 || rtl::Length(corpo) > i * kObservacao); ++i)
                observacoes.push_back(rtl::Copy(corpo, i * kObservacao + 1, kObservacao));
        // Every page that fills starts the next form, however long the note.
        tn_.IniciaNota(1, INT_MAX);
        // Counted before anything is printed, because Quebra compares the whole note with the page
        // size. This first count takes one line per item and one per observation piece; longer
        // descriptions and carriage returns add theirs as they are met.
        for (itens.First(); !itens.Eof(); itens.Next())
            ++tn_.linhasNota;
        tn_.linhasNota += static_cast<int>(observacoes.size());
        for (itens.First(); !itens.Eof(); itens.Next()) {
            Quebra();
            Item(itens);
        }
        for (const std::string& o : observacoes) {
            Quebra();
            TextoQuebrado(o);
        }
        Fim();
    }

private:
    // Called before each body line. It tells the counter whether the note needs more than one
    // page, then lets it print the carried amount where due; the line to print on is read from
    // tn_.linha afterwards.
    void Quebra() {
        tn_.QuebraPaginaNota(tn_.linhasNota > kLinhasPagina);
        tn_.ImprimeDeTransporte(true);
    }

    void Item(const db::Query& itens) {
        const auto campo = [&itens](const char* n) -> const db::Field& {
            return itens.FieldByName(n);
        };
        ++tn_.linhasPagina;
        const int l = tn_.linha;
        // Quantity and weight overlap, at columns 94 and 91, so the unit picks one. For KG the
        // quantity moves to column 58 and the weight takes 91; for other units the quantity goes
        // to 94, left blank when zero, and no weight is printed.
        const bool kg = campo("CODIGO_UNIDADE_MEDIDA").AsString() == "KG";
        const double quantidade = campo("QUANTIDADE").AsFloat();
        const std::string qtd = RetRec(rtl::FormatFloat("00#.###", quantidade), 7);
        rd_.ImpCampo(l, 2, RetRec(campo("CODIGO_PRODUTO").AsString(), 7));
        if (kg)
            rd_.Imp(l, 58, qtd);
        rd_.Imp(l, 70, rtl::Copy(campo("Codigo_Classificacao").AsString(), 1, 4));
        rd_.Imp(l, 77, campo("CODIGO_SITUACAO_TRIBUTARIA").AsString());
        rd_.Imp(l, 85, rtl::Copy(campo("CODIGO_UNIDADE_MEDIDA").AsString(), 1, 3));
        if (!kg && quantidade != 0)
            rd_.Imp(l, 94, qtd);
        if (kg)
            rd_.ImpCampo(l, 91,
                         RetRec(rtl::FormatFloat("#,###,###.000", campo("PESO").AsFloat()), 12));
        rd_.ImpCampo(
            l, 106,
            RetRec(rtl::FormatFloat("###,###,##0.0000", campo("VALOR_UNITARIO").AsFloat()), 10));
        const rtl::Currency valor = rtl::CurrencyOf(campo("VALOR_TOTAL").Value());
        rd_.ImpCampo(l, 126, RetRec(Valor(valor), 10));
        // Summed as Currency, free of binary rounding, and copied to tn_ at once: a break inside
        // this item's own description already carries its value.
        total_ += valor;
        tn_.total = total_;
        rd_.ImpCampo(l, 140, rtl::FormatFloat("#0.0", campo("ICMS").AsFloat()));
        rd_.ImpCampo(l, 146, rtl::FormatFloat("#0.0", campo("IPI").AsFloat()));
        rd_.ImpCampo(l, 150, RetRec(Valor(campo("IPI_VALOR")), 8));
        const std::vector<std::string> descricao =
            Trechos(TextoEmUmaLinha(RetiraAcentos(campo("DESCRICAO").AsString())), kDescricao,
                    kTrechosDescricao);
        // The first piece shares the item's line; each further piece is a line of its own. The
        // note's count rises before Quebra: with 17 items and one description in two pieces it
        // goes from 17 to 18, which turns the note into one of several pages.
        for (std::size_t i = 0; i < descricao.size(); ++i) {
            if (i > 0) {
                ++tn_.linhasPagina;
                ++tn_.linhasNota;
                Quebra();
            }
            rd_.Imp(tn_.linha, 14, descricao[i]);
        }
    }

    // One printed line per carriage return (line feeds dropped), an empty
    // one a blank line; each counts on the page and the note, and may break
    // the page.
    void TextoQuebrado(const std::string& texto) {
        std::string pendente;
        --tn_.linha;
        const auto imprime = [&](bool desce) {
            if (pendente.empty())
                return;
            if (desce)
                ++tn_.linha;
            rd_.Imp(tn_.linha, 1, pendente);
            pendente.clear();
        };
        for (char c : texto) {
            if (c == '\r') {
                Quebra();
                ++tn_.linhasPagina;
                ++tn_.linhasNota;
                imprime(false);
            } else if (c != '\n') {
                pendente += c;
            }
        }
        if (!pendente.empty()) {
            // The piece itself was counted in linhasNota by Imprime, so the rest after the last
            // return adds to the page count only.
            ++tn_.linhasPagina;
            imprime(true);
        }
    }

    // Used as the page callback and again by Fim, so the last form gets its foot as well. The name
    // is cut to 60 and ends at column 99, ahead of the total at 105.
    void Rodape() {
        rd_.Imp(63, 40, rtl::Copy(nota_.FieldByName("NOME_CLIENTE").AsString(), 1, 60));
        rd_.ImpCampo(63, 105, "Valor Total: " + Valor(nota_.FieldByName("VALOR_TOTAL")));
        rd_.ImpCampo(63, 144, rtl::FormatFloat("000000", numero_), Style::expandido);
    }

    void Fim() {
        int linha = 37;
        db::Query icms("Q_Obs_Icms");
        AbreDaNota(icms, nota_, SqlObservacoesIcms(kTag), "sequencial_nota");
        // The line number runs on over all rows, so a second observation starts right below the
        // last piece of the first.
        for (icms.First(); !icms.Eof(); icms.Next())
            for (const std::string& t :
                 Trechos(TextoEmUmaLinha(icms.FieldByName("OBSERVACAO").AsString()), kIcms, 3))
                rd_.Imp(linha++, 1, t);
        ImprimeTotaisVelunor(rd_, nota_, kTotais);
        rd_.Imp(47, 128, DocumentoTransportadora(nota_));
        // The result is the next free line. Above 55 means tax lines were printed and need the
        // heading on 54; otherwise the heading is skipped and the additional observations may
        // start on 54 themselves.
        linha = ImprimeResumoVelunor(rd_, nota_, kTag, 55, {2, 11, 24, 49, 66});
        if (linha > 55)
            rd_.Imp(54, 2,
                    "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota");
        else
            linha = 54;
        if (!nota_.FieldByName("OBSERVACOES_ADICIONAIS").IsNull()) {
            const std::vector<std::string> adicionais =
                Trechos(TextoEmUmaLinha(
                            RetiraAcentos(nota_.FieldByName("OBSERVACOES_ADICIONAIS").AsString())),
                        kAdicionais, 5);
            for (std::size_t i = 0; i < adicionais.size(); ++i, ++linha)
                if (i < 4 || linha < 59)
                    rd_.Imp(linha, 1, adicionais[i]);
        }
        ImprimeClassificacoesVelunor(rd_, nota_, kTag, 59, {1, 18, 34, 50}, 8);
        Rodape();
    }

    textprint::TextPrinter& rd_;
    db::Query& nota_;
    double numero_;
    TransporteNota tn_;
    rtl::Currency total_;
};

}  // namespace

}  // namespace velta::printing

void impressao_nota_avulsa_zandrovi(velta::ui::Component* owner,
                                    velta::textprint::TextPrinter& RDprint) {
    using namespace velta::printing;
    ConsultaNotaAvulsa consulta;
    consulta.nomeSemCodigo = false;
    consulta.tipoPessoaTransportadora = true;
    consulta.tag = kTag;
    NumeroNotaAvulsa regra;
    regra.controlaFormulario = false;
    regra.setup = true;
    ImprimeNotasAvulsas(
        owner, RDprint,
        {66, 160, velta::textprint::Pitch::S20cpp, velta::textprint::LinesPerInch::Seis}, consulta,
        regra, [&](velta::db::Query& nota, double numero) {
            // A new object per note starts the total and the counters afresh.
            NotaZandrovi(RDprint, nota, numero).Imprime();
        });
}

void ex_impressao_nota_avulsa_zandrovi(void* owner, void* RDprint) {
    impressao_nota_avulsa_zandrovi(static_cast<velta::ui::Component*>(owner),
                                   *static_cast<velta::textprint::TextPrinter*>(RDprint));
}
