#pragma once

// The engine of the Camdex family of continuous outbound-invoice forms
// (Camdex, Camdex_Quimica, Tarsilo): one job per chosen note under its
// stored number, the printer port of the note's billing type, the header on
// every form, the body lines with the carry-forward to numbered continuation
// forms ("Folha 01 / 02 - Continua..."), the observations, totals, carrier
// and volumes, then the ICMS summary and the fiscal price list of a client in
// the country or the contract, the order's observation and the exchange rate
// of a client abroad, the classification codes and the receipt stub.
//
// A note is marked printed ('I' with the company's series, its order's print
// date) in its own transaction once its job was handed off; a refused or
// failed note discards its job and stays as it was, the notes before it stay
// printed. Each form is a LayoutCamdex: its rows, columns and limits.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "printing/nota_saida/TransporteNota.h"
#include "printing/nota_saida_camdex/Lugar.h"

class TF_Nota_Faturada;

namespace velta::db {
class Dataset;
}
namespace velta::rtl {
class Variant;
}
namespace velta::textprint {
class TextPrinter;
}

namespace velta::printing {

// One range of an observation's characters and its column.
struct TrechoObservacao {
    int inicio = 1;
    int tamanho = 143;
    int coluna = 2;
};

struct LayoutCamdex {
    std::string tag;
    // The notes of this company go to `repasse` (then the silent abort).
    int empresaRepasse = 0;
    void (*repasse)(TF_Nota_Faturada** F_Nota_Faturada) = nullptr;
    // The screen's printer dialog first (no printer port): a cancel prints
    // and marks nothing.
    bool dialogo = false;
    bool gerenciador = false;
    bool portaPorFaturamento = true;

    // Header.
    Lugar xx, numero, natureza, cfop, cliente, documento, emissao, endereco, bairro, cep, saida,
        cidade, fone, uf, inscricao, selo;

    // Body lines: the row before the first, the lines of a first form.
    int linhaAntesItens = 19;
    int limite = 14;
    // Rows whose description is this are neither printed nor counted.
    std::string descricaoOmitida;
    struct {
        int codigo = 2, descricao = 12, peso = 58, classificacao = 70, situacao = 75, unidade = 81,
            quantidade = 87, unitario = 100, total = 120, aliquota = 136;
        const char* mascaraAliquota = "#0.0";
        int aliquotaIpi = 0, valorIpi = 0;  // 0: no IPI columns
    } produto;
    int colunaDescricao = 12, colunaValorDescricao = 120, colunaMultilinha = 2;

    // Observations.
    std::array<TrechoObservacao, 3> trechos{};
    bool observacaoSoComBaseDiferente = true;
    // The ICMS-group observations of the state decree regime (own query).
    bool regimeDecreto = false;
    int linhaObservacao = 34;
    int linhaObservacaoPedido = 36;
    int larguraObservacaoPedido = 85;
    Lugar autorizacao;        // on the last form, with more than one announced
    Lugar autorizacaoQuebra;  // on a form the note goes on from
    Lugar observacoes;

    // Totals, carrier, volumes.
    int linhaTotais1 = 39, linhaTotais2 = 41;
    std::array<int, 5> colunasTotais = {12, 44, 80, 110, 138};
    Lugar transportadora, tipoFrete, placa, cgcTransportadora, enderecoTransportadora,
        cidadeTransportadora, ufTransportadora, inscricaoTransportadora;
    Lugar volumes, especie, marca, pesoBruto, pesoLiquido, pedido;
    std::vector<TextoFixo> asteriscos;

    // Client in the country.
    Lugar tituloResumo;
    int colunaResumo = 2;  // the summary's first column; the others follow it
    // The fiscal price list's heading row (one lower when the row stands on
    // it) and its last rows allowed, with one and with several forms.
    int linhaPauta = 52;
    int ultimaPautaUmaFolha = 56, ultimaPautaVariasFolhas = 55;
    // Three notice lines of the issuing firm for species "NS", category 99
    // (no fiscal price list then), from the settings <prefix>_AVISO_1..3.
    const char* prefixoAviso = nullptr;
    // The due dates of the note's titles at this place (60 characters).
    Lugar vencimentos;
    int linhaFinalNacional = 56;

    // Client abroad.
    int linhaExterior = 50;
    Lugar contrato;
    int linhasObservacaoExterior = 3;  // of 73 characters, from linhaExterior
    Lugar cotacao;
    int linhaFinalExterior = 58;

    // Foot: the page mark (row 0: the current row), the classification codes
    // from the current row plus `saltoClassificacao`, the stub.
    Lugar folha;
    int colunaFolha = 2;
    int saltoClassificacao = 1;
    std::array<int, 4> colunasClassificacao = {2, 18, 34, 50};
    Lugar canhotoCliente;
    int larguraCanhotoCliente = 60;
    Lugar canhotoValor;
    const char* rotuloValorUltima = "Valor Total: ";
    Lugar canhotoLocal, canhotoNumero;
    Lugar continua;  // "Folha 01 / 02 - Continua..."
};

// The whole print of the chosen notes (key 0) in `layout`.
void ImprimeNotasCamdex(TF_Nota_Faturada** F_Nota_Faturada, const LayoutCamdex& layout);

// The billing type whose printer port a note takes: 4 for species "NS" of
// order category 99, 5 for "NA" of category 150, 3 otherwise.
int TipoFaturamentoDaPorta(const std::string& especie, double categoria);

// The printer port of the note in `nota`'s current row by its billing type:
// LPT1..LPT9 straight to the device, any other name a queue of the print
// manager (never a path or a command). No port row: the warning and the
// silent abort.
void PortaDoTipoFaturamento(textprint::TextPrinter& rd, const db::Dataset& nota,
                            const std::string& tag);

// The chosen notes (key 0) in ascending number order in Q_Imprime_Nota, each
// on the printer port of its billing type when `porta`, printed by `nota` on
// its row; a failure discards the job in hand and goes on to the caller.
void ImprimeCadaNotaNaPorta(TF_Nota_Faturada& tela, textprint::TextPrinter& rd,
                            const std::string& tag, bool porta, const std::function<void()>& nota);

// The note in `nota`'s current row marked printed ('I' with the series, its
// order's print date) in the note's transaction: the block's COMMIT is the
// transaction's.
void MarcaNotaImpressa(const db::Dataset& nota, const std::string& tag, const rtl::Variant& serie);

// The series a note of the company in `nota`'s current row is marked with:
// its parameter when the company numbers its notes, else "1" (also without
// a parameters row).
rtl::Variant SerieDaNota(const db::Dataset& nota);

// The carrier's document of `nota`'s current row: "." as stored, else the
// CNPJ or CPF of a carrier of person type J or F (a document without digits
// raises the conversion error), else as stored.
std::string DocumentoDaTransportadora(const db::Dataset& nota);

// The forms a note of these body lines takes, the first holding `limite`
// lines and each later one a line less once it carries a running total
// above zero.
int FolhasDaNota(const std::vector<rtl::Currency>& totais, int limite);

}  // namespace velta::printing
