#pragma once

// The item areas of the standalone forms with products and services
// (Quorfen, Sorbique, Gravunel, Flomatika): the products in an area of their
// own, the services below them, counted beforehand; the service area opens
// once the product area of the sheet is full or the products are done, takes
// a few passes a sheet, and the sheet breaks while anything of the note is
// left ("A TRANSPORTAR" / "DE TRANSPORTE" in each area). Each form is a
// derived class with its limits (LayoutAreas) and its lines.

#include <optional>
#include <string>
#include <vector>

#include "platform/db/dataset/Query.h"
#include "platform/rtl/Currency.h"
#include "platform/textprint/Style.h"
#include "printing/nota_saida/ImpressaoNotaSaida.h"
#include "printing/nota_saida/NotaVelunor.h"

namespace velta::textprint {
class TextPrinter;
}

namespace velta::printing {

class ConsultasDaNota;

struct LayoutAreas {
    // The first rows of the areas on a note's first sheet and on the next.
    int linhaProduto = 30, linhaServico = 52;
    int linhaProdutoContinuacao = 26, linhaServicoContinuacao = 52;
    // The column of the products' carried-in line (the services' is 2).
    int colunaDeTransporte = 8;
    // The service area opens with this many product lines on the sheet.
    int produtosPagina = 10;
    // Service passes a sheet takes; a pass may print a second chunk, and a
    // sheet's last pass leaves it for the next (unless `segundoTrechoLivre`).
    int passes = 5;
    bool segundoTrechoLivre = false;
    // The services left fall after every pass (else once a service is done).
    bool restaPorPasse = false;
    // The last product waits for a sheet whose services are down to these.
    int servicosComUltimoProduto = 12;
    // Product description: the first chunk, then chunks of `trechoProduto`,
    // `linhasProduto` rows in all; counted beforehand in pieces of
    // `contagem` (at most 4 a product).
    int primeiroTrechoProduto = 45, trechoProduto = 45, linhasProduto = 4;
    int contagem = 45;
    int trechoServico = 80;
    // A finished service with income tax withheld prints the tax withheld
    // on the note's services so far (with the service's rate when `taxa`).
    bool retencao = true;
    bool taxaNaRetencao = true;
    // Rows of TIPO "D" are the note's discounts.
    bool descontos = false;
};

// The narrow areas of the Sorbique and Gravunel forms: descriptions of 27
// (products then in chunks of 32, seven rows at most), the services left
// counted after every pass, the withholding line without the rate.
LayoutAreas AreasDe27(int linhaProduto, int linhaServico);

class AreasProdutoServico {
public:
    // With `consultas` the item queries are the run's, kept from note to
    // note.
    AreasProdutoServico(textprint::TextPrinter& rd, db::Query& nota, double numero,
                        const LayoutAreas& layout, ConsultasDaNota* consultas = nullptr);
    virtual ~AreasProdutoServico() = default;

protected:
    // Opens the two item queries (parameter SEQ_NOTA).
    void AbreItens(const std::string& sqlProdutos, const std::string& sqlServicos);
    // Counts the lines and prints both areas of the note, sheet after sheet.
    void Itens();

    // A product line at `linha`; `descricao` the cleaned description, whose
    // first chunk the line prints.
    virtual void LinhaProduto(CamposPorNome& produto, int linha, const std::string& descricao) = 0;
    // A further chunk of the product's description.
    virtual void TrechoProduto(int linha, const std::string& trecho) = 0;
    // The values of a service starting at `linha`.
    virtual void InicioServico(CamposPorNome&, int) {}
    // A chunk of a service's description (`segundo`: the pass's second).
    virtual void TrechoServico(int linha, const std::string& trecho, bool segundo) = 0;
    // A discount row in the product area (printed only when the note has no
    // services) and in the service area.
    virtual void DescontoProduto(CamposPorNome&, int) {}
    virtual void DescontoServico(CamposPorNome&, int) {}
    // After each run of the service section.
    virtual void AposServicos() {}
    // The boxes and foot of a sheet the note goes on from, and the head of
    // the next.
    virtual void FechaFolha() = 0;
    virtual void AbreFolha() = 0;

    textprint::TextPrinter& rd_;
    db::Query& nota_;
    double numero_;
    const LayoutAreas& layout_;
    ConsultasDaNota* consultas_;

private:
    std::optional<db::Query> proprios_[2];  // the note's own, without the run's

protected:
    db::Query& produtos_;
    db::Query& servicos_;
    CamposPorNome p_{produtos_};
    CamposPorNome s_{servicos_};
    int linhaProduto_;
    int linhaServico_;
    int linhasProduto_ = 0;
    bool temProdutos_ = false;
    bool temServicos_ = false;
    rtl::Currency totalProdutos_, totalServicos_, retido_;

private:
    void PreConta();
    void Produto();
    void Servicos();
    void Retencao();
    void QuebraPagina();
    bool Desconto(CamposPorNome& campo) const;

    int orcamento_ = 0;
    int restantes_ = 0;
    std::string pendente_;
};

// "A TRANSPORTAR" / "DE TRANSPORTE" amounts, and an amount in `mascara`.
std::string Montante(const char* mascara, rtl::Currency valor);

// The ISS debited on the note's services (VALOR_ISS).
rtl::Currency ValorIssDaNota(const db::Query& nota, ConsultasDaNota* consultas = nullptr);
// The total of the note's items of `tipo` ('P' products, 'S' services).
rtl::Currency TotalItensDaNota(const db::Query& nota, const char* tipo);
// The carrier's CNPJ masked; as stored when it has no digit ("."), nothing
// when empty.
std::string CnpjTransportadora(const db::Query& nota);

// The totals, carrier and volume boxes of the narrow and wide product and
// service forms: amounts "###,###,##0.00" and weights "###.00", each right
// in 10; the products' box is the products' total.
struct CaixasAreas {
    Posicao baseIcms, icms, totalProdutos, frete, despesas, ipi, total;
    Posicao transportadora, tipoFrete, placa, cgc, endereco, cidade, uf, inscricao;
    Posicao volumes, especie, marca, pesoBruto, pesoLiquido;
    textprint::Styles estiloPlaca;
};
void ImprimeCaixasAreas(textprint::TextPrinter& rd, const db::Query& nota, const CaixasAreas& c);
void ImprimeTextos(textprint::TextPrinter& rd, const std::vector<TextoFixo>& textos);

}  // namespace velta::printing
