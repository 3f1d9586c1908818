#pragma once

// The engine of the Velunor family of outbound-invoice forms: the main form,
// the branch forms of companies 4 and 5 and the continuous forms. One job per
// note; the number under the table lock, the header, the amount in words and
// the titles, the item area (refused when it passes the form's limit, or
// carried over to further pages on the continuous forms), the totals, the
// carrier and the foot blocks, then the mark after the hand-off. Every form
// is a LayoutVelunor: its rows, columns, limits and the blocks it has.

#include <array>
#include <string>
#include <vector>

#include "platform/textprint/Style.h"
#include "printing/nota_saida/TransporteNota.h"

class TF_Nota_Faturada;

namespace velta::printing {

// A place on the page; row 0: the form has no such box.
struct Posicao {
    int linha = 0;
    int coluna = 0;
};

// One title's boxes: row (relative to the last row of the amount in words
// when the layout says so), number, due date and value columns.
struct CaixaTitulo {
    int linha = 0;
    int numero = 0;
    int vencimento = 0;
    int valor = 0;
};

struct LayoutVelunor {
    // Page.
    int linhas = 86;
    int colunas = 160;
    // SQL tag of the short-lived queries (price list, classifications, driver).
    std::string tag = "/*PRG#7780*/";
    // Tag of the numbering statements, when the form has one of its own.
    std::string tagNumeracao;

    // Header.
    Posicao xx, numero, numeroCanhoto;
    Posicao natureza;
    textprint::Styles estiloNatureza;
    Posicao cfop, cliente, documento, emissao, endereco, bairro, cep, saida, cidade, fone, uf,
        inscricao, hora;

    // Amount in words: 80 characters a row at `colunaExtenso`, from the row
    // after `linhaExtenso`; `maximoExtenso` rows (0: not printed, -1: as many
    // as it takes).
    int linhaExtenso = 0;
    int colunaExtenso = 0;
    int maximoExtenso = 0;
    // Titles, in this order; later titles are not printed.
    std::vector<CaixaTitulo> titulos;
    bool titulosAposExtenso = false;

    // Item area.
    int linhaAntesItens = 32;
    // Continuous forms carry the note over; the others refuse a note of
    // more than `limite` lines.
    bool continua = false;
    int limite = 20;
    struct {
        int codigo = 1, descricao = 11, quantidade = 60, larguraQuantidade = 7;
        int classificacao = 69, situacao = 76, unidade = 84;
        int peso = 97, larguraPeso = 7, larguraQuantidadeFaturada = 7;
        int unitario = 113, total = 135, aliquota = 149;
    } produto;
    struct {
        int descricao = 11, valor = 135, multilinha = 11, desconto = 135;
    } texto;
    // Observations: chunks of `larguraObservacao`; three at most, or as many
    // as it takes on the continuous forms.
    int larguraObservacao = 143;
    int colunaObservacao = 11;
    bool linhaAntesObservacoes = false;
    // The freight line below the observations.
    enum class LinhaFrete { Cif, CifOuIcmsFreteMs, Nenhuma } frete = LinhaFrete::Cif;
    int colunaFrete = 11;

    // Totals: the five boxes of each line.
    int linhaTotais1 = 56, linhaTotais2 = 59;
    std::array<int, 5> colunasTotais1 = {19, 50, 85, 115, 145};
    std::array<int, 5> colunasTotais2 = {19, 50, 85, 115, 145};
    bool substituicaoDaNota = true;
    Posicao transportadora, tipoFrete, placa, cgcTransportadora, enderecoTransportadora,
        cidadeTransportadora, ufTransportadora, inscricaoTransportadora;
    textprint::Styles estiloPlaca;
    Posicao volumes, especie, marca, pesoBruto, pesoLiquido;
    int larguraPesos = 0;
    std::vector<TextoFixo> asteriscos;

    // Foot.
    Posicao pedido;
    Posicao sif;
    int larguraSif = 0;  // 0: one line; else up to three chunks of this width
    // The fixed legal names of some companies in the SIF line: the setting
    // `configuracaoRazao` + company number, else the name given here.
    struct RazaoFixa {
        int empresa = 0;
        std::string padrao;
    };
    std::vector<RazaoFixa> razoesFixas;
    std::string configuracaoRazao;
    Posicao suframa;
    bool resumo = true;
    int linhaResumo = 72;  // first row of the tax summary
    std::array<int, 5> colunasResumo = {81, 90, 103, 128, 145};
    int larguraObservacaoResumo = 22;
    bool pauta = true;
    Posicao tituloPauta;
    int linhaCabecalhoPauta = 73, ultimaLinhaPauta = 77, linhaRetornoPauta = 73;
    int colunaProdutoPauta = 2, colunaPrecoPauta = 11, passoPauta = 24;
    int linhaClassificacao = 77;
    std::vector<int> colunasClassificacao = {84, 100, 116, 132};
    int maximoClassificacao = 8;  // 0: all of them
    Posicao motorista;
    int larguraMotorista = 80;
    Posicao canhotoEmissao, canhotoCliente, canhotoValor, canhotoNumero;
    int larguraCanhotoCliente = 60;
    Posicao numeroRodape;  // the number once more, "000000" in the default style
    bool segundoCanhoto = false;
};

// What the branch forms of companies 4 and 5 share: 96 x 150, at most 20
// lines, no amount in words, no classification code on the item lines,
// observations of 122 at column 16, the ICMS substitution boxes at "0,00",
// the SIF line in chunks of 48, the tax summary's and price list's columns
// and the stub's widths. Each form adds its coordinates.
LayoutVelunor FilialVelunor();

// What the continuous forms share: 88 x 165, the note carried over to
// further pages, the amount in words without a row limit from column 17, the
// item columns of the main continuous form, observations of 143 at column 14
// and the asterisks' text. Each form adds its coordinates.
LayoutVelunor ContinuoVelunor();

// The firm name of the SIF line: for a company of `fixas`, the setting
// `configuracao` + its number (else the name given there); for any other,
// `razaoDaEmpresa`.
std::string RazaoSif(int empresa, const std::string& configuracao,
                     const std::vector<LayoutVelunor::RazaoFixa>& fixas,
                     const std::string& razaoDaEmpresa);

// The whole print of the chosen notes (key 0) in `layout`; `ufEmpresa` is
// the state of the list's company (the freight line of the continuous form).
void ImprimeNotasVelunor(TF_Nota_Faturada& tela, const LayoutVelunor& layout,
                         const std::string& ufEmpresa = {});

// The hand-off of the main and continuous forms: the company (and its state)
// of the note on which the invoiced-notes list stands.
struct EmpresaDaLista {
    int empresa = 0;
    std::string uf;
};
EmpresaDaLista EmpresaDaNotaDaLista(TF_Nota_Faturada& tela, bool comUf);

// Hands the print to the branch form of companies 4 and 5 and ends with the
// silent abort; returns for any other company.
void RepassaFilial(TF_Nota_Faturada** F_Nota_Faturada, int empresa);

}  // namespace velta::printing
