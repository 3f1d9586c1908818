#pragma once

// The Ortivane family of single-page invoice forms (Ortivane and
// OrtivaneNorte): one job for every chosen note, one page a note, no item
// limit, the slaughter-plant lines of the issuing plant and a stub at the
// foot. Each layout gives its positions; the plant lines are deployment
// settings of the layout.
//
// The notes of a job are numbered under the table lock as they are printed,
// and marked with their update block only after the job was handed to the
// printer, all in one transaction (the blocks' own COMMIT waits for it): a
// cancelled dialog, a preview or a failure leaves every note as it was. A
// note printed before reprints under its stored number.

#include <string>
#include <string_view>
#include <vector>

#include "platform/textprint/Style.h"

class TF_Nota_Faturada;

namespace velta::printing {

struct LayoutOrtivane {
    // The settings' prefix of the plant lines ("ORTIVANE": ORTIVANE_ABATE_1_LINHA_1 ...).
    const char* prefixoConfiguracao;
    bool usaRDprint4;  // RDprint4, else RDprint
    int colunas;
    bool perguntaImpressora;  // PrintDialog1 first; else Setup after Abrir
    bool saltaMilhao;         // a number ending in six zeros is skipped
    int linhaNumero;          // "XX" at column 60, the number at 86
    int linhaNatureza;
    bool naturezaComCodigo;  // "code-description" (25) at 2; else the description (28)
    int linhaCliente;
    int colunaEmissao;
    int linhaEndereco;
    int colunaBairro;
    int colunaSaida;
    int linhaCidade;  // town, phone, state, registration
    int colunaFone;
    int colunaUf;
    int linhaSelo;
    int primeiraLinhaItem;
    textprint::Styles estiloItem;
    const char* mascaraCodigo;
    int colunaCst;
    int colunaUnidade;
    int tamanhoUnidade;
    int colunaQuantidade;
    int colunaPeso;
    // Body text row by item count: fewer than 10, 11 or 12, more than 12;
    // exactly 10 leaves it below the last item.
    int linhaCorpoMenos10;
    int linhaCorpo11a12;
    int linhaCorpoMais12;
    int linhaObservacoes;  // the note's own observations at column 40
    int linhaTotais;       // the first totals row; the second two below
    int linhaTransportadora;
    int colunaTipoFrete;
    bool mascaraCnpjTransportadora;
    int colunaUfTransportadora;
    int tamanhoCidadeTransportadora;  // 0: whole
    int linhaVolumes;
    int linhaFaixaObservacao;  // first row of the observation strip
    int ultimaLinhaObservacao;
    bool linhaVencimentos;  // the due dates of a 'CO' order
    int linhaAbate;         // the first of the two plant lines
    textprint::Styles estiloRodape;
    int linhaCanhoto;  // "RG:" and the number; the client and total two below
};

void ImprimeNotasOrtivane(TF_Nota_Faturada& tela, const LayoutOrtivane& layout);

// The text cut into lines of at most `largura` characters at blanks and
// tabs (a longer word stands on a line of its own).
std::vector<std::string> QuebraTexto(std::string_view texto, int largura);

}  // namespace velta::printing
