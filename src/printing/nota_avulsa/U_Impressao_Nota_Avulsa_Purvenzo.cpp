/*
 * Prints invoices on a form where products fill a framed table and services a small area below it.
 * ItensMoldura supplies Itens and calls back LinhaItem for products, ItemForaDaArea for the rest,
 * and FechaFolha and AbreFolha when the sheet changes. The item callbacks also add up produtos_
 * and servicos_, which Totais prints, so Totais has to run after Itens. A NotaPurvenzo serves one
 * note, and the entry point makes a new one each time its lambda is called.
 */
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Purvenzo.h"

#include <string>
#include <vector>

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
#include "printing/nota_avulsa/MolduraNotaAvulsa.h"

namespace velta::printing {

namespace {

using rtl::Currency;

// Each item's total times its ISS rate.
const char* const kIss =
    "SELECT SUM(VALOR_TOTAL * (ISS / 100)) VALOR_ISS FROM VELTA_MAT.ITEM_NOTA_SERVICO\n"
    " WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA";

// The taxes withheld: every type but ICMS, IPI and ISS, by type and rate.
const char* const kRetencoes =
    "SELECT I.DESCRICAO, T.ALIQUOTA, SUM(T.VALOR_IMPOSTO) IMPOSTO_DEBITADO\n"
    "  FROM VELTA_FIS.TRIBUTACAO_SAIDA T, VELTA_FIS.TIPO_IMPOSTO I\n"
    " WHERE T.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA\n"
    "   AND T.TIPO_IMPOSTO = I.CODIGO_TIPO_IMPOSTO\n"
    "   AND I.CODIGO_TIPO_IMPOSTO NOT IN (1, 2, 11)\n"
    "GROUP BY I.DESCRICAO, T.ALIQUOTA ORDER BY I.DESCRICAO, T.ALIQUOTA";

// The service area ends on row 37 on every sheet but starts on row 33 on the first and on row 34
// on a continued one, which gives five rows and then four. kServico is the width of a service line
// in characters.
constexpr int kPrimeiraLinhaServico = 33;
constexpr int kLinhaServicoContinuacao = 34;
constexpr int kUltimaLinhaServico = 37;
constexpr int kServico = 68;

// Eight rows from 21 end on row 28, directly above the body observations that Imprime starts on
// row 29.
const LayoutMoldura kMoldura = [] {
    LayoutMoldura l;
    l.capacidade = 8;
    l.primeiraLinha = 21;
    l.observacaoSemAcentos = true;
    l.porTipo = true;
    return l;
}();

// Hides the totals on a sheet that is not the last. The first two entries sit where Totais prints
// the ISS and the services, and 41 is the same row that Totais passes for the boxes.
const std::vector<TextoFixo> kAsteriscos = [] {
    std::vector<TextoFixo> t = {{36, 82, "*****"}, {38, 82, "*****"}};
    const std::vector<TextoFixo> caixas = AsteriscosAldroveno(41);
    t.insert(t.end(), caixas.begin(), caixas.end());
    return t;
}();

class NotaPurvenzo : public ItensMoldura {
public:
    NotaPurvenzo(textprint::TextPrinter& rd, db::Query& nota, double numero)
        : ItensMoldura(rd, nota, numero, kMoldura) {}

    void Imprime() {
        AbreItens();
        // Set before Destinatario, which prints it here and again from AbreFolha on continued
        // sheets.
        documento_ = FormataCnpjCpf(Texto("CGC_CLIENTE"), Texto("TIPO_PESSOA"));
        rd_.Imp(1, 63, "XX");
        Destinatario(RetiraAcentos(rtl::Copy(Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 25)));
        rd_.Imp(13, 63, InscricaoCliente(nota_));
        rd_.Imp(13, 85, rtl::FormatDateTime("hh:nn:ss", rtl::Now()));
        ImprimeTitulosAldroveno(rd_, nota_, numero_, 16);
        Itens();
        // Four stretches of 90 characters take rows 29 to 32 and stop just above the first service
        // row, 33.
        int linha = 29;
        for (const std::string& t :
             Trechos(RetiraAcentos(TextoEmUmaLinha(Texto("OBSERVACOES_CORPO"))), 90, 4))
            rd_.Imp(linha++, 7, t);
        Totais();
        Retencoes();
    }

private:
    std::string Texto(const char* campo) const { return nota_.FieldByName(campo).AsString(); }
    std::string Montante(const char* campo) const { return Valor(nota_.FieldByName(campo)); }

    // The nature of operation is a parameter because the sheets differ: the first shows the
    // description without accents, a continued one the code, a dash and the description, cut
    // together to 25 characters.
    void Destinatario(const std::string& natureza) {
        rd_.Imp(6, 1, natureza);
        rd_.Imp(6, 33, Texto("CODIGO_NATUREZA_OPERACAO"));
        rd_.Imp(9, 2, RetiraAcentos(Texto("NOME_CLIENTE")));
        rd_.Imp(9, 63, documento_);
        rd_.Imp(9, 85, Data(nota_, "DATA_EMISSAO"));
        rd_.Imp(11, 2, RetiraAcentos(Texto("ENDERECO_CLIENTE")));
        rd_.Imp(11, 48, RetiraAcentos(Texto("BAIRRO_CLIENTE")));
        rd_.Imp(11, 73, Texto("CEP_CLIENTE"));
        rd_.Imp(11, 85, Data(nota_, "DATA_SAIDA"));
        rd_.Imp(13, 2, RetiraAcentos(Texto("CIDADE_CLIENTE")));
        rd_.Imp(13, 45, Texto("FONE_CLIENTE"));
        rd_.Imp(13, 59, Texto("UF_CLIENTE"));
    }

    void LinhaItem(CamposPorNome& item, int linha) override {
        // Added before anything is printed and never reset by a new sheet, so the sum covers the
        // products of the whole note.
        produtos_ += CurrencyOf(item("VALOR_TOTAL").Value());
        if (!item("CODIGO_PRODUTO").IsNull())
            rd_.ImpCampo(linha, 1,
                         RetRec(rtl::FormatFloat("#####", item("CODIGO_PRODUTO").AsFloat()), 5));
        rd_.Imp(linha, 48, item("CODIGO_SITUACAO_TRIBUTARIA").AsString());
        rd_.Imp(linha, 52, rtl::Copy(item("CODIGO_UNIDADE_MEDIDA").AsString(), 1, 3));
        rd_.ImpCampo(linha, 53,
                     RetRec(rtl::FormatFloat("00#.###", item("QUANTIDADE").AsFloat()), 7));
        rd_.ImpCampo(linha, 65,
                     RetRec(rtl::FormatFloat("###,##0.0000", item("VALOR_UNITARIO").AsFloat()), 8));
        rd_.ImpCampo(linha, 79, RetRec(Valor(item("VALOR_TOTAL")), 10));
        rd_.ImpCampo(linha, 94, rtl::FormatFloat("#0", item("ICMS").AsFloat()));
    }
    // An item of a type other than P, an empty one included, stays out of the product table.
    bool ForaDaArea(CamposPorNome& item) override { return item("TIPO").AsString() != "P"; }
    // A service as up to three text lines of its area.
    void ItemForaDaArea(CamposPorNome& item) override {
        if (item("TIPO").AsString() == "S") {
            const std::string texto = TextoEmUmaLinha(item("DESCRICAO").AsString());
            if (rtl::Length(texto) <= kServico) {
                rd_.Imp(servico_, 2, texto);
            } else {
                // A long text always takes three rows, cut after the accents are gone. One of 150
                // characters gives 68, 68 and 14; one of 100 gives 68, 32 and an empty row. The
                // last row accepts up to 200 characters.
                const std::string limpo = RetiraAcentos(texto);
                rd_.Imp(servico_++, 2, rtl::Copy(limpo, 1, kServico));
                rd_.Imp(servico_++, 2, rtl::Copy(limpo, kServico + 1, kServico));
                rd_.Imp(servico_, 2, rtl::Copy(limpo, 2 * kServico + 1, 200));
            }
            servicos_ += CurrencyOf(item("VALOR_TOTAL").Value());
        }
        // Completes the count for both branches: from row 33 a short service leaves servico_ at 34
        // and a long one at 36. An item that is neither product nor service prints nothing but
        // still uses a row.
        ++servico_;
    }
    bool FolhaCheia() const override { return servico_ > kUltimaLinhaServico; }
    void AposDeTransporte() override { ++servico_; }
    void FechaFolha() override {
        ImprimeTextos(rd_, kAsteriscos);
        rd_.Imp(62, 5, NumeroCurto(numero_));
    }
    void AbreFolha() override {
        rd_.Imp(1, 63, "XX");
        rd_.ImpCampo(1, 86, rtl::FormatFloat("000000", numero_));
        Destinatario(rtl::Copy(
            Texto("CODIGO_NATUREZA_OPERACAO") + "-" + Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 25));
        // Without this reset servico_ would stay past the last row and FolhaCheia would go on
        // reporting a full sheet.
        servico_ = kLinhaServicoContinuacao;
    }

    void Totais() {
        db::Query iss("Q_Iss");
        // A SUM without GROUP BY returns one row even when the note has no services, so the field
        // can be read without testing Eof; VALOR_ISS is then null.
        AbreDaNota(iss, nota_, kIss, "SEQUENCIAL_NOTA_SAIDA");
        rd_.ImpCampo(36, 82, Valor(iss.FieldByName("VALOR_ISS")));
        rd_.ImpCampo(38, 82, Valor(servicos_));
        ImprimeCaixasAldroveno(rd_, nota_, 41, Valor(produtos_), Montante("TOTAL_PRODUTOS"), true);
    }

    void Retencoes() {
        db::Query retencoes("Q_Retencoes");
        AbreDaNota(retencoes, nota_, kRetencoes, "SEQUENCIAL_NOTA");
        // The query groups its rows, so a note without such taxes returns none, and the heading
        // must not be printed alone.
        if (retencoes.Eof())
            return;
        rd_.Imp(53, 2, "RETENCAO CONFORME LEI 10833/2003");
        int linha = 54;
        // One row for each pair of tax and rate: two rates of the same tax take rows 54 and 55.
        for (; !retencoes.Eof(); retencoes.Next(), ++linha) {
            rd_.Imp(linha, 2, retencoes.FieldByName("DESCRICAO").AsString());
            rd_.ImpCampo(linha, 14,
                         rtl::FormatFloat("##0.00%", retencoes.FieldByName("ALIQUOTA").AsFloat()));
            rd_.ImpCampo(linha, 22, RetRec(Valor(retencoes.FieldByName("IMPOSTO_DEBITADO")), 10));
        }
    }

    std::string documento_;
    int servico_ = kPrimeiraLinhaServico;
    // Totals for the whole note, kept across its sheets.
    Currency produtos_, servicos_;
};

}  // namespace

}  // namespace velta::printing

void impressao_nota_avulsa_purvenzo(velta::ui::Component* owner,
                                    velta::textprint::TextPrinter& RDprint) {
    using namespace velta::printing;
    ConsultaNotaAvulsa consulta;
    consulta.tag = "";
    consulta.propriedadeAgricola = true;
    NumeroNotaAvulsa regra;
    regra.numeraSempre = true;
    regra.seisDigitos = true;
    regra.marcaUf = true;
    regra.dialogo = false;
    regra.setup = true;
    // The lines per inch are whatever RDprint holds at this moment, so the caller's setting
    // decides them; the pitch is fixed.
    PaginaNotaAvulsa pagina{66, 166, velta::textprint::Pitch::S12cpp, RDprint.TamanhoQteLPP};
    ImprimeNotasAvulsas(owner, RDprint, pagina, consulta, regra,
                        [&](velta::db::Query& nota, double numero) {
                            NotaPurvenzo(RDprint, nota, numero).Imprime();
                        });
}
