#pragma once

// The skeleton every certificate and guide layout follows: product lines
// from the first item row, a page turned only when another line must be
// printed (footer, continuation mark, new page), the observation in one of
// its shapes and the footer of the last page. A layout gives its rows,
// columns, shapes and footer as data and hooks; its page texts are its own.

#include <array>
#include <functional>
#include <string>

#include "platform/textprint/Style.h"

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

namespace velta::db {
class Query;
}
namespace velta::textprint {
class TextPrinter;
}

namespace certificado {

// The product line's columns (absolute: the layout's offset added).
struct ColunasItem {
    // `CODIGO_PRODUTO_SIF` (the product code and the plant's SIF) before the
    // description (0: not printed).
    int codigoSif = 0;
    int descricao = 0;
    int peso = 0;
    int larguraPeso = 15;
    int quantidade = 0;
    int larguraQuantidade = 10;
    int unidade = 0;
    // The description's first characters only (0: whole).
    int maximoDescricao = 0;
    // Weight, quantity and unit in the page's default style (else comp17).
    bool estiloPadrao = false;
};

// Where a page turn puts "CONTINUA...".
struct Marca {
    enum class Linha {
        Nenhuma,
        UltimoProduto,      // the row of the page's last product line
        AposUltimoProduto,  // the row below it
        AposRodape,         // the row the footer left
    };
    Linha linha = Linha::Nenhuma;
    int coluna = 0;
    bool estiloPadrao = false;  // the page's default style (else comp17)
    // Struck over what the row holds (a closing line of "*") on purpose.
    bool sobre = false;
};

// The running state of one layout call.
class Corrida {
public:
    Corrida(TF_Rel_Nota_Avulsa_Certificado_Inspecao& dialogo, int primeiraLinha,
            int linhasPorPagina);

    TF_Rel_Nota_Avulsa_Certificado_Inspecao& f;
    velta::textprint::TextPrinter& rd;
    velta::db::Query& q;
    const int F;  // first item row
    const int N;  // item rows per page
    int R;        // next row
    int P = 0;    // row of the last product line
    double SQ = 0;
    double SP = 0;
    // The first row's consignee (cut to `corteConsignatario` characters when
    // set) and destination.
    std::string consignatario;
    std::string destino;
    int corteConsignatario = 0;

    bool Cheia() const { return R - F == N; }
    // The footer, then R back to F, the mark, a new page and the sums at 0.
    void Vira(const std::function<void()>& rodape, const Marca& marca);
    // A text in comp17, or in the default style.
    void Imprime(int linha, int coluna, const std::string& texto, bool estiloPadrao = false);
    // A number in its mask, right-aligned in `largura` columns from `coluna`.
    void ImprimeNumero(int linha, int coluna, const char* mascara, double numero, int largura,
                       bool estiloPadrao = false);
};

// What the product loop does besides printing lines.
struct Produtos {
    ColunasItem colunas;
    // The first consignee and destination and the page sums into the
    // dialog after every line (the footers that read them there), or only
    // the first consignee and destination before the first line.
    enum class Guarda { Nada, AposCadaLinha, AntesDaPrimeira } guarda = Guarda::Nada;
    // When the page is full before a line.
    std::function<void()> virada;
    // Before the full-page check of every line (a page per invoice number).
    std::function<void()> antesDaLinha;
    // After a line, the row advanced and before the next row: rows that
    // close the item area; the row reached then is the line's P.
    std::function<void()> aposLinha;
};

// Skeleton steps 1 and 2: the first row's values, every product line.
void ImprimeProdutos(Corrida& c, const Produtos& p);

// The observation in one line: "OBS: " and the memo's lines joined, cut in
// `largura` characters filled with "*", then lines of "*" to the end of the
// item area; `quebra` when the area is full before a line.
void ObservacaoUmaLinha(Corrida& c, int largura, int coluna, const std::function<void()>& quebra);

// The observation in pieces: a separator line of "*", then up to three
// pieces of the memo's untrimmed text, piece k printed when the trimmed
// text is longer than its limit; `quebra(etapa)` when the area is full
// (etapa 0 before the separator, 1 to 3 before a piece).
struct Pedacos {
    int largura = 126;
    std::array<int, 3> inicios{1, 127, 253};
    std::array<int, 3> limites{1, 126, 253};
    int coluna = 0;
    bool estiloPadrao = false;  // pieces in the default style (else comp17)
    int separador = 70;
    int colunaSeparador = 0;
    // The separator in the default style, else in `normal`.
    bool separadorPadrao = false;
};
void ObservacaoPedacos(Corrida& c, const Pedacos& p, const std::function<void(int etapa)>& quebra);

// The observation block of 126 characters a line: a line of "*", "Obs:" and
// the memo's text, the last line filled with "X".
class BlocoObservacao {
public:
    BlocoObservacao(Corrida& c, int coluna);
    // The whole block from row R; the text starts again afterwards.
    void Executa();
    // After a product line: the block when it just fits the rest of the
    // item area.
    void FechaArea();
    // The end of the items: a closing line of "*" for an empty memo, then
    // the block and lines of "X" to the end of the item area.
    void Final();

private:
    std::string Proxima();
    Corrida& c_;
    int coluna_;
    std::string memo_;
    std::string texto_;
    int linhas_ = 0;
};

// Texts of the footers: numbers with the mask right-aligned in the width,
// the seal time, the copies, "DIVERSOS" or the first consignee and the row's
// destination, the date parts of today.
std::string Numero(const char* mascara, double numero, int largura);
std::string HoraLacre(const TF_Rel_Nota_Avulsa_Certificado_Inspecao& f);
std::string Vias(const TF_Rel_Nota_Avulsa_Certificado_Inspecao& f);
std::string Temperatura(const TF_Rel_Nota_Avulsa_Certificado_Inspecao& f);
std::string Campo(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f, const char* nome);
// Today's day ("DD"), month name and year (`formatoAno`) at three columns
// of one row, in normal (or the page's default style).
void ImprimeDataHoje(Corrida& c, int linha, int dia, int mes, int ano, const char* formatoAno,
                     bool estiloPadrao = false);
// The company prints its data on the forms (IMPRIME_DADOS_CERTIFICADO = 1).
bool ImprimeDados(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f);
// The plant's texts of a layout (VELTA_<NOME> settings).
std::string TextoCliente(const std::string& nome);

}  // namespace certificado
