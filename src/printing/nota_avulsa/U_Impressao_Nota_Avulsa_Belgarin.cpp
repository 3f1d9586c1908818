/*
 * Prints standalone notes from a query of its own, carrying long notes over several sheets with a
 * running total. ImprimeNotasAvulsas calls back for a note, and a NotaBelgarin first counts the
 * lines the note needs, then prints header, titles, items and foot. Items and ICMS observations
 * come from one dataset and share the row, the lines used on the sheet and the amount carried.
 * QuebraPagina alone reads these to end a sheet, so code that prints a body row must update the
 * counters before calling it.
 */
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Belgarin.h"

#include <string>

#include "framework/global/Rotinas.h"
#include "framework/global/SqlText.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/textprint/TextPrinter.h"
#include "printing/nota_avulsa/AreasProdutoServico.h"
#include "printing/nota_avulsa/ConsultasNotaAvulsa.h"
#include "printing/nota_avulsa/ImpressaoNotaAvulsa.h"

namespace velta::printing {

namespace {

using rtl::Currency;
using textprint::Style;

// kNotas and kTitulos repeat this text by hand; only kItens and the query options take it from
// here.
const char* const kTag = "/*PRG#5250*/";

// The selected notes whatever their origin, the client's own address.
const char* const kNotas =
    "SELECT /*PRG#5250*/ N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.CODIGO_EMPRESA, N.SITUACAO,\n"
    " N.DATA_EMISSAO, N.DATA_SAIDA, N.TOTAL_PRODUTOS, N.VALOR_TOTAL, N.FRETE, N.VALOR_IPI,\n"
    " N.OBSERVACOES_CORPO, N.QUANTIDADE_VOLUMES, N.ESPECIE_VOLUMES, N.PESO_BRUTO,"
    " N.PESO_LIQUIDO,\n"
    " N.PLACA_VEICULO, DECODE(N.TIPO_FRETE, 'C', '1', '2') TIPO_FRETE,\n"
    " C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, C.BAIRRO BAIRRO_CLIENTE, C.CIDADE CIDADE_CLIENTE,\n"
    " C.TIPO_PESSOA, C.ENDERECO || ' ' || C.NUMERO ENDERECO_CLIENTE,\n"
    " DECODE(C.UF, 'EX', NULL, C.CGC) CGC_CLIENTE,\n"
    " DECODE(C.UF, 'EX', NULL, C.INSCRICAO_ESTADUAL) INSCRICAO_ESTADUAL_CLIENTE,\n"
    " DECODE(C.UF, 'EX', NULL, C.CEP) CEP_CLIENTE, DECODE(C.UF, 'EX', NULL, C.UF) UF_CLIENTE,\n"
    " NVL2(N.SEQUENCIAL_TRANSPORTADORA, T.RAZAO_SOCIAL, NULL) RAZAO_SOCIAL_TRANSPORTADORA,\n"
    " T.ENDERECO || ' ' || T.NUMERO ENDERECO_TRANSPORTADORA, T.CIDADE CIDADE_TRANSPORTADORA,\n"
    " T.UF UF_TRANSPORTADORA, T.CGC CGC_TRANSPORTADORA,"
    " T.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,\n"
    " VELTA_VEN.CODIGO_NATUREZA(N.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,\n"
    " VELTA_VEN.DESCRICAO_NATUREZA(N.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO,\n"
    " VELTA_FIS.BASE_ICMS(N.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS,\n"
    " VELTA_FIS.VALOR_ICMS(N.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS\n"
    "FROM VELTA_MAT.NOTA_SAIDA N\n"
    " JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
    " JOIN VELTA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO ="
    " N.SEQUENCIAL_CATEGORIA_PEDIDO\n"
    " LEFT JOIN VELTA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA ="
    " N.SEQUENCIAL_TRANSPORTADORA\n"
    "WHERE N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM VELTA.CLAUSULA_IN WHERE CHAVE = 0)\n"
    "ORDER BY N.SEQUENCIAL_NOTA_SAIDA";

// Every item of the note, then the ICMS-group texts that apply to them.
const std::string kItens =
    std::string("SELECT ") + kTag +
    " * FROM (\n"
    " SELECT NULL OBSERVACAO, NS.SEQUENCIAL_ITEM_NOTA_SERVICO ID_ITEM_SAIDA_PRODUTO,\n"
    "  NS.CODIGO_SITUACAO_TRIBUTARIA, NS.CODIGO_UNIDADE_MEDIDA, NS.QUANTIDADE,"
    " NS.VALOR_UNITARIO,\n"
    "  NS.DESCRICAO NOME_PRODUTO, NS.ICMS ALIQUOTA_ICMS, NS.IPI ALIQUOTA_IPI, NS.IPI_VALOR"
    " VALOR_IPI,\n"
    "  NS.VALOR_TOTAL VALOR_TOTAL_PRODUTO, CF.CODIGO_CLASSIFICACAO, NS.CODIGO_PRODUTO\n"
    " FROM VELTA_MAT.ITEM_NOTA_SERVICO NS\n"
    "  LEFT JOIN VELTA_VEN.PRODUTO P ON P.CODIGO_PRODUTO = TO_CHAR(NS.CODIGO_PRODUTO)\n"
    "  LEFT JOIN VELTA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL ="
    " P.ID_CLASSIFICACAO_FISCAL\n"
    " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota\n"
    " UNION ALL\n"
    " SELECT OBSERVACAO, 0, NULL, NULL, 0, 0, NULL, 0, 0, 0, 0, NULL, NULL FROM (\n" +
    SqlObservacoesIcms(kTag) +
    "))\n"
    "ORDER BY NVL2(CODIGO_PRODUTO, 0, 1), CODIGO_PRODUTO, NVL2(OBSERVACAO, 1, 0),"
    " ID_ITEM_SAIDA_PRODUTO";

// Prints the original due date when the configuration says 'O', else the current one. The outer
// join on 1 = 1 keeps the titles when the configuration table is empty; with more than one row
// there, each title would repeat.
const char* const kTitulos =
    "SELECT /*PRG#5250*/ T.NUMERO_TITULO, T.VALOR VALOR_PARCELA,\n"
    " TO_CHAR(DECODE(C.IMPRESSAO_VENCIMENTO_FAT, 'O', T.DATA_VENCIMENTO_ORIGINAL,"
    " T.DATA_VENCIMENTO), 'DD/MM/YYYY') VENCIMENTO\n"
    "FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
    " JOIN VELTA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER ="
    " R.SEQUENCIAL_TITULO_RECEBER\n"
    " LEFT JOIN VELTA.CONFIG_VELTA C ON 1 = 1\n"
    "WHERE R.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
    "ORDER BY VENCIMENTO";

// Fourteen lines from row 21 end on row 34, above the observations that Rodape starts on row 36.
constexpr int kLinhasPagina = 14;
constexpr int kPrimeiraLinha = 21;
// Characters of an observation that fit on its first row; a longer one takes a second.
constexpr int kObservacao = 55;

// Marks for the amount, carrier and volume rows of a sheet that continues. Rows 42, 44, 47, 49 and
// 51 are the ones Rodape fills on the last sheet, so both must follow the same form.
const std::vector<TextoFixo> kAsteriscos = [] {
    std::vector<TextoFixo> t;
    for (int linha : {42, 44})
        for (int coluna : {14, 40, 63, 93, 123})
            t.push_back({linha, coluna, "******"});
    const std::vector<TextoFixo> resto = {{47, 6, "****************"},
                                          {47, 82, "***"},
                                          {47, 87, "********"},
                                          {47, 102, "***"},
                                          {47, 114, "********"},
                                          {49, 6, "****************"},
                                          {49, 65, "****************"},
                                          {49, 102, "***"},
                                          {49, 114, "*********"},
                                          {51, 6, "***"},
                                          {51, 28, "*****"},
                                          {51, 103, "*******"},
                                          {51, 127, "*******"}};
    t.insert(t.end(), resto.begin(), resto.end());
    return t;
}();

// Serves a single note: the counters start at their initial values and are not reset for another.
class NotaBelgarin {
public:
    NotaBelgarin(textprint::TextPrinter& rd, db::Query& nota, double numero)
        : rd_(rd), nota_(nota), numero_(NumeroCurto(numero)) {}

    void Imprime() {
        itens_.SQL().SetText(kItens);
        itens_.ParamByName("sequencial_nota")
            .SetValue(nota_.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
        itens_.Open();
        // An item counts as one line here, an observation over 55 characters as two. The count
        // must be ready before the first Linha, because QuebraPagina compares it with 14. Further
        // rows of a long description are added later, as Item prints them.
        for (itens_.First(); !itens_.Eof(); itens_.Next())
            linhasNota_ += Observacao() && rtl::Length(Campo("OBSERVACAO")) > kObservacao ? 2 : 1;
        Cabecalho(false);
        Titulos();
        linha_ = kPrimeiraLinha;
        // The dataset is walked a second time, so First is needed again after the counting pass.
        for (itens_.First(); !itens_.Eof();) {
            Linha();
            itens_.Next();
            // Called after Next, so it knows whether a row is left: the last one never opens a
            // sheet that would hold only the foot.
            QuebraPagina(!itens_.Eof());
        }
        Rodape();
    }

private:
    std::string Texto(const char* campo) const { return nota_.FieldByName(campo).AsString(); }
    std::string Campo(const char* campo) const { return itens_.FieldByName(campo).AsString(); }
    double Numero(const char* campo) const { return itens_.FieldByName(campo).AsFloat(); }
    // The observation half of kItens selects 0 as this id, which is what tells the two kinds of
    // row apart.
    bool Observacao() const { return itens_.FieldByName("ID_ITEM_SAIDA_PRODUTO").AsFloat() == 0; }

    // Repeated in full on each sheet; a continued one only allows the nature 30 characters instead
    // of 25.
    void Cabecalho(bool continuacao) {
        rd_.Imp(2, 90, "X");
        rd_.Imp(3, 124, numero_);
        rd_.Imp(7, 2, rtl::Copy(Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, continuacao ? 30 : 25));
        rd_.Imp(7, 47, Texto("CODIGO_NATUREZA_OPERACAO"));
        rd_.Imp(10, 2, Texto("RAZAO_SOCIAL_CLIENTE"));
        rd_.Imp(10, 90, FormataCnpjCpf(Texto("CGC_CLIENTE"), Texto("TIPO_PESSOA")));
        rd_.Imp(10, 125, Data(nota_, "DATA_EMISSAO"));
        rd_.Imp(12, 2, Texto("ENDERECO_CLIENTE"));
        rd_.Imp(12, 65, Texto("BAIRRO_CLIENTE"));
        rd_.Imp(12, 104, Texto("CEP_CLIENTE"));
        rd_.Imp(12, 125, rtl::Copy(Data(nota_, "DATA_SAIDA"), 1, 10));
        rd_.Imp(14, 2, Texto("CIDADE_CLIENTE"));
        rd_.Imp(14, 84, Texto("UF_CLIENTE"));
        rd_.Imp(14, 90, Texto("INSCRICAO_ESTADUAL_CLIENTE"));
        // The clock at printing time, read for each sheet, so the sheets of one note may differ by
        // some seconds.
        rd_.Imp(14, 126, rtl::FormatDateTime("hh:nn:ss", rtl::Now()));
    }

    // Two to a line from line 17.
    void Titulos() {
        db::Query titulos("Q_Titulos");
        AbreDaNota(titulos, nota_, kTitulos, "SEQUENCIAL_NOTA_SAIDA");
        int i = 0;
        for (titulos.First(); !titulos.Eof(); titulos.Next(), ++i) {
            // Title 0 goes to row 17 at column 2, title 1 to row 17 at column 70, title 2 to row
            // 18 at column 2. Eight titles fill rows 17 to 20, right above the first item row.
            const int linha = 17 + i / 2;
            const int coluna = i % 2 == 0 ? 2 : 70;
            rd_.Imp(linha, coluna, titulos.FieldByName("NUMERO_TITULO").AsString());
            // The halves are not equally spaced: due date and value start at columns 24 and 44 on
            // the left, 89 and 108 on the right.
            rd_.Imp(linha, coluna + (i % 2 == 0 ? 22 : 19),
                    titulos.FieldByName("VENCIMENTO").AsString());
            rd_.ImpCampo(linha, coluna + (i % 2 == 0 ? 42 : 38),
                         AlinhaDireita(Valor(titulos.FieldByName("VALOR_PARCELA")), 21));
        }
    }

    void Linha() {
        // For an item this counts its first row. For an observation it counts the blank row left
        // above the text, and the text's own row is counted further down.
        ++usadas_;
        if (!Observacao()) {
            Item();
            ++linha_;
            return;
        }
        ++linha_;
        const std::string texto = Campo("OBSERVACAO");
        const bool duas = rtl::Length(texto) > kObservacao;
        ++usadas_;
        // Checked before printing, so an observation that no longer fits goes whole to the next
        // sheet; true, because its text is still to come.
        QuebraPagina(true);
        rd_.ImpF(linha_++, 7, rtl::Copy(texto, 1, kObservacao), Style::comp17);
        if (duas) {
            ++usadas_;
            QuebraPagina(true);
            // Takes at most 100 characters from position 56, so anything past 155 is dropped.
            rd_.ImpF(linha_++, 7, rtl::Copy(texto, kObservacao + 1, 100), Style::comp17);
        }
    }

    void Item() {
        // The row is fixed here because linha_ moves on when the description needs more rows.
        const int l = linha_;
        rd_.ImpCampo(l, 1, AlinhaDireita(Campo("CODIGO_PRODUTO"), 8));
        const std::string descricao = TextoEmUmaLinha(RetiraAcentos(Campo("NOME_PRODUTO")));
        rd_.Imp(l, 10, rtl::Copy(descricao, 1, 50));
        rd_.Imp(l, 62, Campo("CODIGO_CLASSIFICACAO"));
        rd_.Imp(l, 67, Campo("CODIGO_SITUACAO_TRIBUTARIA"));
        rd_.Imp(l, 74, Campo("CODIGO_UNIDADE_MEDIDA"));
        rd_.ImpCampo(l, 84, AlinhaDireita(rtl::FormatFloat(",0.00", Numero("QUANTIDADE")), 6));
        rd_.ImpCampo(l, 95,
                     AlinhaDireita(rtl::FormatFloat("#,##0.00####", Numero("VALOR_UNITARIO")), 12));
        const Currency total = rtl::CurrencyOf(itens_.FieldByName("VALOR_TOTAL_PRODUTO").Value());
        rd_.ImpCampo(l, 115, AlinhaDireita(Valor(total), 14));
        // Added before the description continues. If the sheet ends between two pieces, the amount
        // carried already includes this item, whose total stands on the sheet being closed.
        transporte_ += total;
        // A null rate prints a bare "%" instead of being formatted as zero.
        const bool semAliquota = itens_.FieldByName("ALIQUOTA_ICMS").IsNull();
        rd_.ImpCampo(l, 132,
                     AlinhaDireita(semAliquota ? std::string("%")
                                               : rtl::FormatFloat("0%", Numero("ALIQUOTA_ICMS")),
                                   5));
        // Further pieces start at 51, 101 and 151, so an item has at most four rows and 200
        // characters. A description of 120 takes three rows; one of exactly 100 takes two, as 100
        // is below 101.
        for (int inicio = 51; inicio <= 151 && rtl::Length(descricao) >= inicio; inicio += 50) {
            ++linha_;
            ++usadas_;
            // The first pass counted this item as one line. Without this a note of few items with
            // long descriptions would stay at 14 or below and never break.
            ++linhasNota_;
            QuebraPagina(true);
            rd_.Imp(linha_, 10, rtl::Copy(descricao, inicio, 50));
        }
    }

    // A full sheet carries the note's total to the next while anything of
    // the note is left (`resta`).
    void QuebraPagina(bool resta) {
        // A note of at most 14 counted lines stays on one sheet. With 20 one-line items the first
        // sheet takes 14; a continued sheet takes 13 when an amount was carried to it, since
        // continuacao_ is then 1.
        if (resta && usadas_ >= kLinhasPagina - continuacao_ && linhasNota_ > kLinhasPagina) {
            // Leaves a row free after a full sheet: 14 items end on row 34, linha_ is 35, and the
            // carried amount prints on row 36. Rodape's observations use that row only on the last
            // sheet.
            ++linha_;
            rd_.Imp(linha_, 28, "A TRANSPORTAR....    " + Montante("##,###,##0.00", transporte_));
            ImprimeTextos(rd_, kAsteriscos);
            // Must be printed before Novapagina, while the sheet being closed is still the current
            // one.
            rd_.Imp(63, 124, numero_);
            rd_.Novapagina();
            Cabecalho(true);
            // Row 20, just above the items, takes the amount brought forward; the items then
            // restart on row 21.
            linha_ = kPrimeiraLinha - 1;
            usadas_ = 0;
            // With nothing to carry the line is left out, linha_ stays at 20 and continuacao_
            // keeps its value.
            if (transporte_ > Currency()) {
                rd_.Imp(linha_, 10,
                        "DE TRANSPORTE .....  " + Montante("###,###,##0.00", transporte_));
                continuacao_ = 1;
                ++linha_;
            }
        }
    }

    // Runs once, on the last sheet, so the observations and the real amounts appear only there.
    void Rodape() {
        const std::string corpo = TextoEmUmaLinha(Texto("OBSERVACOES_CORPO"));
        int l = 36;
        for (const std::string& t : Trechos(corpo, 90, 4))
            rd_.Imp(l++, 7, t);
        // Amounts are padded to the width of their box, so the column given is the left edge of
        // the box and not of the digits.
        const auto valor = [this](const char* campo, int largura) {
            return AlinhaDireita(Valor(nota_.FieldByName(campo)), largura);
        };
        rd_.ImpCampo(42, 10, valor("BASE_ICMS", 15));
        rd_.ImpCampo(42, 35, valor("IMPOSTO_ICMS", 15));
        // These boxes have no column in kNotas and print a fixed zero, here, at column 99 and on
        // row 44.
        rd_.Imp(42, 72, "0,00");
        rd_.Imp(42, 99, "0,00");
        rd_.ImpCampo(42, 114, valor("TOTAL_PRODUTOS", 21));
        rd_.ImpCampo(44, 10, valor("FRETE", 15));
        rd_.Imp(44, 72, "0,00");
        rd_.ImpCampo(44, 91, valor("VALOR_IPI", 12));
        rd_.ImpCampo(44, 114, valor("VALOR_TOTAL", 21));
        rd_.Imp(47, 2, Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
        rd_.Imp(47, 81, Texto("TIPO_FRETE"));
        rd_.Imp(47, 85, Texto("PLACA_VEICULO"));
        rd_.Imp(47, 107, Texto("CGC_TRANSPORTADORA"));
        rd_.Imp(49, 2, Texto("ENDERECO_TRANSPORTADORA"));
        rd_.Imp(49, 64, Texto("CIDADE_TRANSPORTADORA"));
        rd_.Imp(49, 101, Texto("UF_TRANSPORTADORA"));
        rd_.Imp(49, 107, Texto("INSCRICAO_ESTADUAL_TRANSP"));
        rd_.Imp(51, 4, Texto("QUANTIDADE_VOLUMES"));
        rd_.Imp(51, 21, Texto("ESPECIE_VOLUMES"));
        const auto peso = [this](const char* campo) {
            return AlinhaDireita(rtl::FormatFloat("#,##0.000", nota_.FieldByName(campo).AsFloat()),
                                 9);
        };
        rd_.Imp(51, 103, peso("PESO_BRUTO"));
        rd_.Imp(51, 126, peso("PESO_LIQUIDO"));
        rd_.Imp(63, 124, numero_);
    }

    textprint::TextPrinter& rd_;
    db::Query& nota_;
    std::string numero_;
    db::Query itens_{"Q_Itens"};
    // Row the next body line goes to.
    int linha_ = kPrimeiraLinha;
    // Lines the whole note needs, compared with 14; grows while long descriptions print.
    int linhasNota_ = 0;
    // Lines used on the current sheet, back to 0 at each break.
    int usadas_ = 0;
    int continuacao_ = 0;
    // Sum of the item totals printed so far. It is not reset at a break, so a third sheet brings
    // forward the first two.
    Currency transporte_;
};

}  // namespace

}  // namespace velta::printing

void impressao_nota_avulsa_belgarin(velta::ui::Component* owner,
                                    velta::textprint::TextPrinter& RDprint) {
    using namespace velta::printing;
    ConsultaNotaAvulsa consulta;
    consulta.tag = kTag;
    // This query takes its notes from VELTA.CLAUSULA_IN with CHAVE 0, so the selection must be
    // stored there before the call.
    consulta.sql = kNotas;
    NumeroNotaAvulsa regra;
    regra.controlaFormulario = false;
    regra.dialogo = false;
    regra.marcacao = MarcacaoNota::Situacao;
    PaginaNotaAvulsa pagina{66, 140, velta::textprint::Pitch::S17cpp,
                            velta::textprint::LinesPerInch::Seis};
    ImprimeNotasAvulsas(owner, RDprint, pagina, consulta, regra,
                        [&](velta::db::Query& nota, double numero) {
                            // Built anew for each note, which also gives it a fresh item query and
                            // zero counters.
                            NotaBelgarin(RDprint, nota, numero).Imprime();
                        });
}

// The pointers must come from exactly these types; RDprint is dereferenced and must not be null.
void ex_impressao_nota_avulsa_belgarin(void* owner, void* RDprint) {
    impressao_nota_avulsa_belgarin(static_cast<velta::ui::Component*>(owner),
                                   *static_cast<velta::textprint::TextPrinter*>(RDprint));
}
