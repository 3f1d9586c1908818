/*
 * Prints the Quorfen invoice form, which has separate areas for products and services on the same
 * sheet. The entry function sets page, query and numbering, and ImprimeNotasAvulsas calls back
 * with a note and its number, for which a NotaQuorfen is built and run. The AreasProdutoServico
 * base walks both item lists and uses the overridden hooks to print rows, close a full sheet and
 * open the next. Header, totals, summary and classifications come from shared block functions fed
 * with the position tables defined here. The ISS figures are gathered before the items are
 * printed, while the remarks need the row at which the products ended.
 */
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Quorfen.h"

#include <algorithm>
#include <optional>
#include <string>

#include "framework/global/Lookups.h"
#include "framework/global/Rotinas.h"
#include "framework/global/SqlText.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Component.h"
#include "platform/ui/Dialogs.h"
#include "printing/nota_avulsa/AreasProdutoServico.h"
#include "printing/nota_avulsa/BlocosServicoAvulsa.h"
#include "printing/nota_avulsa/BlocosVelunorAvulsa.h"
#include "printing/nota_avulsa/ConsultasNotaAvulsa.h"
#include "printing/nota_avulsa/ImpressaoNotaAvulsa.h"
#include "printing/nota_saida/ImpressaoNotaSaida.h"

namespace velta::printing {

namespace {

using rtl::Currency;
using textprint::Style;

const char* const kTag = "/*PRG#5216*/";

constexpr int kProdutosPagina = 10;
constexpr int kPassesPagina = 5;
// From column 16, 45 characters end at column 60, clear of the quantity at 64.
constexpr int kDescricaoProduto = 45;
constexpr int kTrechosProduto = 4;
// From column 20, 80 characters end at column 99, clear of the unit price at 108.
constexpr int kDescricaoServico = 80;
// The last product waits for a page whose services are down to these.
constexpr int kServicosComUltimoProduto = 12;
constexpr int kLimiteObservacoes = 20;
constexpr int kPrimeiraLinhaProduto = 30;
constexpr int kPrimeiraLinhaServico = 52;
constexpr int kLinhaProdutoContinuacao = 26;

// Positions are pairs of line and column. The same table serves the first sheet and, through
// AbreFolha, the following ones.
CabecalhoVelunor Cabecalho() {
    CabecalhoVelunor c;
    c.numero = {5, 100};
    c.estiloNumero = Style::expandido;
    c.xx = {7, 102};
    c.natureza = {12, 12};
    c.cfop = {12, 58};
    c.cliente = {15, 12};
    c.documento = {15, 110};
    c.emissao = {15, 144};
    c.endereco = {17, 12};
    c.bairro = {17, 86};
    c.cep = {17, 120};
    c.saida = {17, 144};
    c.cidade = {19, 12};
    c.fone = {19, 80};
    c.uf = {19, 97};
    c.inscricao = {19, 104};
    return c;
}

TotaisVelunor Totais() {
    TotaisVelunor t;
    t.linha1 = 66;
    t.linha2 = 68;
    // Both rows of totals share these five columns. kAsteriscosTotais repeats them, together with
    // the carrier and volume positions below, so the two have to be changed together.
    constexpr int colunas[5] = {23, 52, 83, 111, 141};
    for (int i = 0; i < 5; ++i)
        t.colunas1[i] = t.colunas2[i] = colunas[i];
    t.substituicaoZerada = true;
    t.mascaraPesos = "###.000";
    t.estiloPlaca = {};
    t.transportadora = {71, 12};
    t.tipoFrete = {71, 93};
    t.placa = {71, 98};
    t.cgcTransportadora = {71, 130};
    t.enderecoTransportadora = {73, 12};
    t.cidadeTransportadora = {73, 87};
    t.ufTransportadora = {73, 114};
    t.inscricaoTransportadora = {73, 133};
    t.volumes = {75, 15};
    t.especie = {75, 30};
    t.pesoBruto = {75, 116};
    t.pesoLiquido = {75, 141};
    return t;
}

const CabecalhoVelunor kCabecalho = Cabecalho();
// "P" selects the products and "S" the services. Both texts are built once at program start and
// used for each note; AbreItens takes them in this order.
const std::string kSqlProdutos = SqlItens(kTag, true, "P");
const std::string kSqlServicos = SqlItens(kTag, true, "S");
const TotaisVelunor kTotais = Totais();

// The boxes a page that does not end the note leaves void: runs of each
// box's width, below the item areas.
const TextoFixo kAsteriscosIss[] = {
    {56, 144, "**********"}, {59, 144, "**********"}, {62, 144, "**********"}};
const TextoFixo kAsteriscosTotais[] = {{66, 23, "**************"},
                                       {66, 52, "**************"},
                                       {66, 83, "**************"},
                                       {66, 111, "**************"},
                                       {66, 141, "**************"},
                                       {68, 23, "**************"},
                                       {68, 52, "**************"},
                                       {68, 83, "**************"},
                                       {68, 111, "**************"},
                                       {68, 141, "**************"},
                                       {71, 12, "******************************"},
                                       {71, 93, "*"},
                                       {71, 98, "********"},
                                       {71, 130, "******************"},
                                       {73, 12, "******************************"},
                                       {73, 87, "********************"},
                                       {73, 114, "**"},
                                       {73, 133, "**************"},
                                       {75, 15, "*****"},
                                       {75, 30, "***************"},
                                       {75, 116, "*********"},
                                       {75, 141, "*********"}};
constexpr int kLinhaNumeroRodape = 95;

const LayoutAreas kAreas = [] {
    LayoutAreas l;
    l.linhaProduto = kPrimeiraLinhaProduto;
    l.linhaServico = l.linhaServicoContinuacao = kPrimeiraLinhaServico;
    l.linhaProdutoContinuacao = kLinhaProdutoContinuacao;
    l.produtosPagina = kProdutosPagina;
    l.passes = kPassesPagina;
    l.servicosComUltimoProduto = kServicosComUltimoProduto;
    // The first piece, the later pieces and the count share one width, so that the lines counted
    // for a description agree with the lines it takes on paper.
    l.primeiroTrechoProduto = l.trechoProduto = l.contagem = kDescricaoProduto;
    l.linhasProduto = kTrechosProduto;
    l.trechoServico = kDescricaoServico;
    return l;
}();

// One object prints one note. It works with a ConsultasDaNota owned by the caller, which has to
// outlive it.
class NotaQuorfen : public AreasProdutoServico {
public:
    NotaQuorfen(textprint::TextPrinter& rd, db::Query& nota, double numero,
                ConsultasDaNota& consultas)
        : AreasProdutoServico(rd, nota, numero, kAreas, &consultas) {}

    void Imprime() {
        // Has to come first: ContaIss walks servicos_, and the ISS block depends on temServicos_.
        AbreItens(kSqlProdutos, kSqlServicos);
        ContaIss();
        ImprimeCabecalhoVelunor(rd_, nota_, kCabecalho, numero_);
        // Printed on the first sheet only, as AbreFolha repeats the header but not the titles.
        ImprimeTitulosEmColunas(rd_, nota_, kTag, {}, consultas_);
        Itens();
        // Must follow Itens, which leaves in linhaProduto_ the row where the remarks can begin.
        Observacoes();
        if (temServicos_)
            Iss();
        ImprimeTotaisVelunor(rd_, nota_, kTotais);
        ImprimeAdicionais70(rd_, nota_, 78, 12);
        ImprimeResumoComTitulo(rd_, nota_, kTag, {78, 92}, 79, {93, 97, 111, 129, 146}, consultas_);
        ImprimeClassificacoesVelunor(rd_, nota_, kTag, 85, {91, 107, 123, 139}, 8, consultas_);
    }

private:
    // The services' total and highest ISS rate for the ISS block.
    void ContaIss() {
        // Runs over the whole list and leaves the cursor past the last service. It adds to
        // totalIss_, so a second call for the same note would double the total.
        for (servicos_.First(); !servicos_.Eof(); servicos_.Next()) {
            totalIss_ += CurrencyOf(s_("VALOR_TOTAL").Value());
            // A service without a rate is passed over, and the empty optional lets the first rate
            // found count even if it is 0. Rates of null, 2, 5 and 3 leave 5.
            if (!s_("ISS").IsNull() && (!aliquotaIss_ || s_("ISS").AsFloat() > *aliquotaIss_))
                aliquotaIss_ = s_("ISS").AsFloat();
        }
    }

    void LinhaProduto(CamposPorNome& campo, int l, const std::string& descricao) override {
        // A null product code leaves its column blank instead of being formatted as a number.
        if (!campo("CODIGO_PRODUTO").IsNull())
            rd_.ImpCampo(l, 7,
                         RetRec(rtl::FormatFloat("#####", campo("CODIGO_PRODUTO").AsFloat()), 7));
        rd_.ImpCampo(l, 64, RetRec(rtl::FormatFloat("00#.###", campo("QUANTIDADE").AsFloat()), 7));
        // Only the first four characters of the classification fit: they take columns 73 to 76,
        // and the tax situation starts at 78.
        rd_.Imp(l, 73, rtl::Copy(campo("Codigo_Classificacao").AsString(), 1, 4));
        rd_.Imp(l, 78, campo("CODIGO_SITUACAO_TRIBUTARIA").AsString());
        rd_.Imp(l, 84, rtl::Copy(campo("CODIGO_UNIDADE_MEDIDA").AsString(), 1, 3));
        rd_.ImpCampo(l, 91, RetRec(rtl::FormatFloat("#####.00", campo("PESO").AsFloat()), 6));
        rd_.ImpCampo(l, 104, RetRec(Valor(campo("VALOR_UNITARIO")), 9));
        rd_.ImpCampo(l, 125, RetRec(Valor(campo("VALOR_TOTAL")), 10));
        rd_.ImpCampo(l, 139, rtl::FormatFloat("#0", campo("ICMS").AsFloat()));
        rd_.ImpCampo(l, 144, rtl::FormatFloat("#0.0", campo("IPI").AsFloat()));
        // Cut again to the column's width, so that a longer first piece could not reach the
        // quantity.
        rd_.Imp(l, 16, rtl::Copy(descricao, 1, kDescricaoProduto));
    }
    // Further pieces of a description go under the first one, in the same column and without
    // figures.
    void TrechoProduto(int linha, const std::string& trecho) override {
        rd_.Imp(linha, 16, trecho);
    }
    // Only the figures of a service are printed here, on its first line; its text comes through
    // TrechoServico.
    void InicioServico(CamposPorNome& campo, int l) override {
        rd_.ImpCampo(l, 8, RetRec(rtl::FormatFloat("00#.###", campo("QUANTIDADE").AsFloat()), 7));
        rd_.ImpCampo(l, 108, RetRec(Valor(campo("VALOR_UNITARIO")), 9));
        rd_.ImpCampo(l, 125, RetRec(Valor(campo("VALOR_TOTAL")), 10));
    }
    void TrechoServico(int linha, const std::string& trecho, bool segundo) override {
        // Accented letters are replaced only in pieces flagged as segundo; the others go out as
        // they are.
        rd_.Imp(linha, 20, segundo ? TrocaLetrasAcentuadas(trecho) : trecho);
    }
    void FechaFolha() override {
        // The ISS boxes are voided only for a note that has services, matching Imprime, which
        // fills them under the same condition. For a note of products alone they stay blank on
        // each sheet.
        if (temServicos_)
            for (const TextoFixo& t : kAsteriscosIss)
                rd_.Imp(t.linha, t.coluna, t.texto);
        for (const TextoFixo& t : kAsteriscosTotais)
            rd_.Imp(t.linha, t.coluna, t.texto);
        rd_.ImpCampo(kLinhaNumeroRodape, 100, rtl::FormatFloat("000000", numero_),
                     Style::expandido);
    }
    void AbreFolha() override {
        // Unlike the first sheet, whose header Imprime prints directly, a continuation sheet also
        // carries the server's time.
        ImprimeCabecalhoVelunor(rd_, nota_, kCabecalho, numero_);
        // After the state registration's box (column 104, up to 15
        // characters): at column 114 the time covered its last digits.
        rd_.Imp(19, 120, rtl::FormatDateTime("hh:nn:ss", DataHoraServidor()));
    }

    // From the row after the next free product row; more than 20 lines
    // refuse the note.
    void Observacoes() {
        // Leaves one row blank after the products: if the next free row is 36, the remarks start
        // on 37.
        int linha = linhaProduto_ + 1;
        int linhas = 0;
        ObservacoesCorpo o;
        o.coluna = 16;
        // linhas starts at zero and is filled by the call, so the limit can be tested only once
        // the remarks have been laid out.
        ImprimeObservacoesCorpo(rd_, nota_, kTag, o, linha, linhas, consultas_);
        // Twenty lines still pass and 21 stop the note. Abort raises an exception, so the ISS
        // block, totals and summaries of this note are not printed.
        if (linhas > kLimiteObservacoes) {
            ui::MessageDlg("A nota possui mais itens que o permitido!",
                           ui::MsgDlgType::mtInformation, ui::mbOK);
            rtl::Abort();
        }
    }

    void Iss() {
        // Shows the highest rate among the services, or zero when none of them has one.
        rd_.ImpCampo(56, 144, RetRec(rtl::FormatFloat("#0.0", aliquotaIss_.value_or(0)), 10));
        // The tax comes from ValorIssDaNota; it is not worked out from the rate above and the
        // total below, which need not multiply to it when services have different rates.
        rd_.ImpCampo(59, 144, RetRec(Valor(ValorIssDaNota(nota_, consultas_)), 10));
        rd_.ImpCampo(62, 144, RetRec(Montante("###,###,##0.00", totalIss_), 10));
    }

    // Despite the name, this is the sum of the services' VALOR_TOTAL, not of their tax.
    Currency totalIss_;
    std::optional<double> aliquotaIss_;
};

}  // namespace

}  // namespace velta::printing

void impressao_nota_avulsa_quorfen(velta::ui::Component* owner,
                                   velta::textprint::TextPrinter& RDprint) {
    using namespace velta::printing;
    ConsultaNotaAvulsa consulta;
    consulta.nomeSemCodigo = false;
    consulta.tag = kTag;
    NumeroNotaAvulsa regra;
    regra.controlaFormulario = false;
    PaginaNotaAvulsa pagina{100, 165, velta::textprint::Pitch::S20cpp,
                            velta::textprint::LinesPerInch::Oito};
    pagina.preview = true;
    // Declared outside the callback, so that the notes of the run share one set of queries and it
    // outlives each NotaQuorfen.
    ConsultasDaNota consultas;
    ImprimeNotasAvulsas(owner, RDprint, pagina, consulta, regra,
                        [&](velta::db::Query& nota, double numero) {
                            // A new object for each note starts the service total and the rate
                            // afresh; a reused one would carry the sums of one note into the next.
                            NotaQuorfen(RDprint, nota, numero, consultas).Imprime();
                        });
}

// Takes untyped pointers and casts them unchecked: they must be the addresses of a Component and a
// TextPrinter, the second one not null.
void ex_impressao_nota_avulsa_quorfen(void* owner, void* RDprint) {
    impressao_nota_avulsa_quorfen(static_cast<velta::ui::Component*>(owner),
                                  *static_cast<velta::textprint::TextPrinter*>(RDprint));
}
