/*
 * Prints the product and service areas of a note side by side over as many sheets as they need,
 * and the boxes of totals and carrier around them. AbreItens opens the two item queries; Itens
 * then counts the work ahead and alternates between Produto and Servicos until both are used up.
 * The two share line positions, remaining counts and running totals, and Servicos alone decides
 * when the sheet is full. A break writes the totals carried forward and resets the line positions,
 * so code that prints after it must read them again.
 */
#include "printing/nota_avulsa/AreasProdutoServico.h"

#include <algorithm>

#include "framework/global/Rotinas.h"
#include "framework/global/SqlText.h"
#include "framework/global/Text.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/textprint/TextPrinter.h"
#include "printing/nota_avulsa/ConsultasNotaAvulsa.h"

namespace velta::printing {

namespace {

using rtl::Currency;

// Caps what a long description adds to the budget: 200 characters make 8 pieces of 27, but count
// as 4.
constexpr int kPedacosProduto = 4;

const char* const kIssValor =
    "SELECT /*PRG#5216*/ SUM(NVL(VALOR_IMPOSTO, 0)) VALOR_ISS\n"
    "FROM VELTA_FIS.TRIBUTACAO_SAIDA\n"
    "WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND TIPO_IMPOSTO = 11";

// Rounds up, and gives 0 when the text fits on one line: with a width of 27, a length of 27 gives
// 0, 28 gives 2 and 100 gives 4.
int Pedacos(int comprimento, int largura) {
    return comprimento > largura ? (comprimento + largura - 1) / largura : 0;
}

}  // namespace

// First and continuation sheets start at the same lines here. Whatever is not set below keeps the
// default of LayoutAreas.
LayoutAreas AreasDe27(int linhaProduto, int linhaServico) {
    LayoutAreas l;
    l.linhaProduto = l.linhaProdutoContinuacao = linhaProduto;
    l.linhaServico = l.linhaServicoContinuacao = linhaServico;
    l.restaPorPasse = true;
    l.primeiroTrechoProduto = 27;
    l.trechoProduto = 32;
    l.linhasProduto = 7;
    l.contagem = 27;
    l.trechoServico = 27;
    l.taxaNaRetencao = false;
    return l;
}

std::string Montante(const char* mascara, Currency valor) {
    return rtl::FormatCurr(mascara, valor);
}

Currency ValorIssDaNota(const db::Query& nota, ConsultasDaNota* consultas) {
    // Room for a query of this call's own; it ends with the function, so the value is returned and
    // not the query.
    std::optional<db::Query> local;
    db::Query& iss =
        AbreDaNota(consultas, local, "Q_Valor_Iss", nota, kIssValor, "SEQUENCIAL_NOTA_SAIDA");
    return rtl::CurrencyOf(iss.FieldByName("VALOR_ISS").Value());
}

Currency TotalItensDaNota(const db::Query& nota, const char* tipo) {
    db::Query q("Q_Total_Itens");
    q.SQL().SetText(
        "SELECT /*PRG#5216*/ sum(valor_total) valor_total FROM VELTA_MAT.ITEM_NOTA_SERVICO\n"
        "WHERE SEQUENCIAL_NOTA_SAIDA = :Sequencial AND tipo = :tipo");
    q.ParamByName("Sequencial").SetValue(nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
    q.ParamByName("tipo").SetAsString(tipo);
    q.Open();
    return rtl::CurrencyOf(q.FieldByName("valor_total").Value());
}

// A CGC without digits goes back as it is, so an empty field does not turn into a formatted
// number.
std::string CnpjTransportadora(const db::Query& nota) {
    const std::string cgc = nota.FieldByName("CGC_TRANSPORTADORA").AsString();
    if (SomenteNumeros(cgc).empty())
        return cgc;
    return FormataCNPJ(std::string_view(cgc));
}

void ImprimeTextos(textprint::TextPrinter& rd, const std::vector<TextoFixo>& textos) {
    for (const TextoFixo& t : textos)
        rd.Imp(t.linha, t.coluna, t.texto);
}

void ImprimeCaixasAreas(textprint::TextPrinter& rd, const db::Query& nota, const CaixasAreas& c) {
    const auto texto = [&](const Posicao& p, const std::string& t, textprint::Styles e = {}) {
        if (p.linha > 0)
            rd.ImpF(p.linha, p.coluna, t, e);
    };
    const auto campo = [&nota](const char* nome) { return nota.FieldByName(nome).AsString(); };
    const auto valor = [&](const Posicao& p, Currency v) { texto(p, RetRec(Valor(v), 10)); };
    const auto quantia = [&nota](const char* nome) {
        return rtl::CurrencyOf(nota.FieldByName(nome).Value());
    };
    valor(c.baseIcms, quantia("BASE_ICMS"));
    valor(c.icms, quantia("IMPOSTO_ICMS"));
    // Checked here as well because the argument would run a query before the helper could skip the
    // box.
    if (c.totalProdutos.linha > 0)
        valor(c.totalProdutos, TotalItensDaNota(nota, "P"));
    valor(c.frete, quantia("FRETE"));
    valor(c.despesas, quantia("DESPESAS_ACESSORIAS"));
    valor(c.ipi, quantia("VALOR_TOTAL_IPI"));
    valor(c.total, quantia("VALOR_TOTAL"));
    texto(c.transportadora, campo("RAZAO_SOCIAL_TRANSPORTADORA"));
    texto(c.tipoFrete, campo("TIPO_FRETE"));
    texto(c.placa, campo("PLACA_VEICULO"), c.estiloPlaca);
    texto(c.cgc, CnpjTransportadora(nota));
    texto(c.endereco, campo("ENDERECO_TRANSPORTADORA"));
    texto(c.cidade, campo("CIDADE_TRANSPORTADORA"));
    texto(c.uf, campo("UF_TRANSPORTADORA"));
    texto(c.inscricao, campo("INSCRICAO_ESTADUAL_TRANSP"));
    texto(c.volumes, campo("QUANTIDADE_VOLUMES"));
    texto(c.especie, campo("ESPECIE_VOLUMES"));
    texto(c.marca, campo("MARCA"));
    texto(c.pesoBruto,
          RetRec(rtl::FormatFloat("###.00", nota.FieldByName("PESO_BRUTO").AsFloat()), 10));
    texto(c.pesoLiquido,
          RetRec(rtl::FormatFloat("###.00", nota.FieldByName("PESO_LIQUIDO").AsFloat()), 10));
}

namespace {

// Returns the shared query of that name when there is a set; otherwise it builds one inside the
// caller's optional, which owns it and must outlive the reference.
db::Query& ConsultaDeItens(ConsultasDaNota* consultas, std::optional<db::Query>& propria,
                           const char* nome) {
    if (consultas != nullptr)
        return consultas->Consulta(nome);
    return propria.emplace(nome);
}

}  // namespace

// The item queries may be built inside proprios_ while the references are being bound, so
// proprios_ has to be declared before produtos_ and servicos_.
AreasProdutoServico::AreasProdutoServico(textprint::TextPrinter& rd, db::Query& nota, double numero,
                                         const LayoutAreas& layout, ConsultasDaNota* consultas)
    : rd_(rd),
      nota_(nota),
      numero_(numero),
      layout_(layout),
      consultas_(consultas),
      produtos_(ConsultaDeItens(consultas, proprios_[0], "Q_Produtos")),
      servicos_(ConsultaDeItens(consultas, proprios_[1], "Q_Servicos")),
      linhaProduto_(layout.linhaProduto),
      linhaServico_(layout.linhaServico) {}

// Must run before Itens. The names have to match those used in the constructor, since produtos_
// and servicos_ already refer to those queries.
void AreasProdutoServico::AbreItens(const std::string& sqlProdutos,
                                    const std::string& sqlServicos) {
    if (consultas_ != nullptr) {
        consultas_->Abre("Q_Produtos", nota_, sqlProdutos, "SEQ_NOTA");
        consultas_->Abre("Q_Servicos", nota_, sqlServicos, "SEQ_NOTA");
        return;
    }
    AbreDaNota(produtos_, nota_, sqlProdutos, "SEQ_NOTA");
    AbreDaNota(servicos_, nota_, sqlServicos, "SEQ_NOTA");
}

bool AreasProdutoServico::Desconto(CamposPorNome& campo) const {
    return layout_.descontos && campo("TIPO").AsString() == "D";
}

// Walks both queries once to learn which kinds of item exist and how much is left, then rewinds
// them for the printing loop.
void AreasProdutoServico::PreConta() {
    for (produtos_.First(); !produtos_.Eof(); produtos_.Next()) {
        temProdutos_ = true;
        // One for the product plus its capped pieces: a 100-character description counted at width
        // 27 adds 5.
        orcamento_ +=
            1 + std::min(Pedacos(rtl::Length(p_("DESCRICAO").AsString()), layout_.contagem),
                         kPedacosProduto);
    }
    for (servicos_.First(); !servicos_.Eof(); servicos_.Next()) {
        temServicos_ = true;
        orcamento_ += Pedacos(rtl::Length(s_("DESCRICAO").AsString()), layout_.contagem);
        ++restantes_;
    }
    produtos_.First();
    servicos_.First();
}

void AreasProdutoServico::Itens() {
    PreConta();
    while (!produtos_.Eof() || !servicos_.Eof()) {
        // The last product held back while the sheet has room for it would
        // stop both areas: it prints.
        if (!produtos_.Eof() && (orcamento_ > 1 || restantes_ <= layout_.servicosComUltimoProduto ||
                                 linhasProduto_ < layout_.produtosPagina))
            Produto();
        Servicos();
    }
}

// Prints one product with its continuation lines and moves on. The cursor advances only at the
// end, so a Servicos call made in between still sees this product as pending.
void AreasProdutoServico::Produto() {
    CamposPorNome& campo = p_;
    totalProdutos_ += CurrencyOf(campo("VALOR_TOTAL").Value());
    if (Desconto(campo)) {
        // A discount among the products is printed only when the note has no services, yet it uses
        // up a line either way.
        if (!temServicos_)
            DescontoProduto(campo, linhaProduto_);
    } else {
        const std::string descricao = TextoEmUmaLinha(RetiraAcentos(campo("DESCRICAO").AsString()));
        LinhaProduto(campo, linhaProduto_, descricao);
        ++linhasProduto_;
        // LinhaProduto is taken to have shown this many characters. With the values of AreasDe27,
        // a 90-character description continues with 28 to 59 and 60 to 90; at most 6 continuation
        // lines follow, reaching character 219.
        int inicio = layout_.primeiroTrechoProduto;
        for (int k = 1; k < layout_.linhasProduto && rtl::Length(descricao) > inicio; ++k) {
            ++linhaProduto_;
            ++linhasProduto_;
            // May break the sheet and reset linhaProduto_, so the piece below is printed at
            // whatever line it holds afterwards.
            Servicos();
            TrechoProduto(linhaProduto_, rtl::Copy(descricao, inicio + 1, layout_.trechoProduto));
            inicio += layout_.trechoProduto;
        }
    }
    produtos_.Next();
    ++linhaProduto_;
    --orcamento_;
}

// The service lines the sheet takes (ImprimeServicosNota), then the sheet
// break while anything of the note is left.
void AreasProdutoServico::Servicos() {
    if (!produtos_.Eof() && linhasProduto_ < layout_.produtosPagina)
        return;
    // Counts the printed pieces and discounts, not the services, so one long service can use up
    // the sheet's share.
    int passes = 0;
    while (!servicos_.Eof() && passes < layout_.passes) {
        // While products remain, the last service goes to a later sheet.
        if (!produtos_.Eof() && restantes_ == 1)
            break;
        ++passes;
        if (Desconto(s_)) {
            DescontoServico(s_, linhaServico_ + 1);
            servicos_.Next();
            ++linhaServico_;
            --restantes_;
            continue;
        }
        // Empty means a new service begins. A description cut by a sheet break is still pending
        // here, which keeps its value from being added to the total twice.
        if (pendente_.empty()) {
            totalServicos_ += CurrencyOf(s_("VALOR_TOTAL").Value());
            InicioServico(s_, linhaServico_);
            pendente_ = TextoEmUmaLinha(RetiraAcentos(s_("DESCRICAO").AsString()));
        }
        TrechoServico(linhaServico_, rtl::Copy(pendente_, 1, layout_.trechoServico), false);
        pendente_ = rtl::Copy(pendente_, layout_.trechoServico + 1);
        // With pieces of 27, a 60-character description prints 1 to 27 and 28 to 54 in this turn
        // and leaves 6 characters for the next.
        if (rtl::Length(pendente_) > 1) {
            ++linhaServico_;
            // No pass is left for the second piece, so it stays in pendente_ and opens the next
            // sheet, unless the layout grants it for free.
            if (!layout_.segundoTrechoLivre && passes == layout_.passes)
                break;
            ++passes;
            TrechoServico(linhaServico_, rtl::Copy(pendente_, 1, layout_.trechoServico), true);
            pendente_ = rtl::Copy(pendente_, layout_.trechoServico + 1);
        }
        const bool terminado = pendente_.empty();
        if (terminado) {
            Retencao();
            servicos_.Next();
        }
        // With restaPorPasse the count drops on each full turn, even if the description goes on;
        // otherwise only when a service ends.
        if (terminado || layout_.restaPorPasse)
            --restantes_;
        ++linhaServico_;
    }
    AposServicos();
    if (produtos_.Eof() && servicos_.Eof() && pendente_.empty())
        return;
    QuebraPagina();
}

// Runs before the cursor leaves the service, whose rate and value it reads.
void AreasProdutoServico::Retencao() {
    const double aliquotaIrrf = s_("IRRF").AsFloat();
    if (!layout_.retencao || aliquotaIrrf <= 0)
        return;
    ++linhaServico_;
    // Accumulates over the note, so the line shows the sum so far: 1% of 1,000.00 and then of
    // 2,000.00 prints 10.00 and then 30.00.
    retido_ +=
        rtl::CurrencyOf(s_("VALOR_TOTAL").Value()).Percent(Currency::FromDouble(aliquotaIrrf));
    const std::string taxa =
        layout_.taxaNaRetencao ? rtl::FormatFloat("#0", aliquotaIrrf) + "% : " : std::string();
    rd_.ImpF(linhaServico_, 8,
             "Imposto de Renda Retido na Fonte " + taxa + Montante("###,###,##0.00", retido_),
             textprint::Style::comp12);
}

// Writes the carried totals at the current lines before the sheet is closed, then repeats them at
// the top of the next. The totals are not cleared, so they cover the whole note up to that point.
void AreasProdutoServico::QuebraPagina() {
    const Currency zero;
    if (totalProdutos_ > zero)
        rd_.Imp(linhaProduto_, 28,
                "A TRANSPORTAR....    " + Montante("##,###,##0.00", totalProdutos_));
    if (totalServicos_ > zero)
        rd_.Imp(linhaServico_, 28,
                "A TRANSPORTAR....    " + Montante("##,###,##0.00", totalServicos_));
    FechaFolha();
    rd_.Novapagina();
    AbreFolha();
    linhaProduto_ = layout_.linhaProdutoContinuacao;
    linhaServico_ = layout_.linhaServicoContinuacao;
    linhasProduto_ = 0;
    if (totalProdutos_ > zero) {
        rd_.Imp(linhaProduto_, layout_.colunaDeTransporte,
                "DE TRANSPORTE ..... " + Montante("###,###,##0.00", totalProdutos_));
        // The carried line takes one of the sheet's product lines, so the count starts at 1
        // instead of 0.
        linhasProduto_ = 1;
        ++linhaProduto_;
    }
    if (totalServicos_ > zero) {
        rd_.Imp(linhaServico_, 2,
                "DE TRANSPORTE ..... " + Montante("###,###,##0.00", totalServicos_));
        ++linhaServico_;
    }
}

}  // namespace velta::printing
