#pragma once

// The web issuer's text hand-off file without a screen: the record syntax,
// the text rules of the fields, the kinds of document with their queries and
// the block of one document. TF_NFe runs these; the tests call them
// directly.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Currency.h"
#include "platform/rtl/Variant.h"

namespace velta::db {
class Dataset;
class Statement;
}  // namespace velta::db

namespace nfe_arquivo {

// The company parameters of a run (VELTA_VEN.PARAMETROS of the current
// company) and the configuration it reads.
struct Parametros {
    double empresa = 0;
    std::string pastaDestino;  // PASTA_DESTINO_NFE
    int ambiente = 2;          // IDENTIFICACAO_AMBIENTE_NFE: 1 production, 2 homologation
    std::string ipNfe;         // IP_NFE, trimmed
    std::string portaNfe;      // PORTA_NFE as trimmed text
    int tipoEmissor = 0;       // TIPO_EMISSOR
    int imprimeDanfeConferencia = 0;
    std::string versaoXml;       // VERSAO_XML_NFE, trimmed
    std::string versaoProcesso;  // VERSAO_PROCESSO_EMISSAO_NFE, trimmed
    int formatoImpressao = 1;    // FORMATO_IMPRESSAO_DANFE, 1 when null
    int exibeValorFrete = 0;     // EXIBE_VALOR_FRETE_NFE
    int imprimeIcmsFrete = 0;    // IMPRIME_ICMS_FRETE_NOTA
    int exibePesoSaida = 1;      // EXIBE_PESO_NFE_SAIDA
    int exibePesoEntrada = 1;    // EXIBE_PESO_NFE_ENTRADA
    int casasPeso = 3;           // CASA_DECIMAL_PESO_NFE
    int utilizaSeloFiscal = 0;   // UTILIZA_SELO_FISCAL
    bool criaTagO = false;       // VELTA.CONFIG_VELTA.RECUPERA_IPI = 1
    // The issuers whose invoices name the producer and its SIF: the CNPJ's
    // digits and the producer name ("" for the company's legal name).
    std::map<std::string, std::string> emitentesSif;
};

// The installation setting NFE_SIF_EMITENTES: CNPJs separated by ";", each
// optionally followed by "=" and the producer name its invoices name
// ("12345678000195;98765432000110=Frigorífico Modelo").
std::map<std::string, std::string> EmitentesSif(std::string_view configuracao);

// Reads the parameters of the current company.
Parametros LeParametros();

// The kinds of document, by the caller's code.
enum class Tipo { F, A, DE, DS, FE, ES, EC };
// The kind of a code ("F", "A", ...); raises for an unknown code.
Tipo TipoPorCodigo(const std::string& codigo);
bool TipoSaida(Tipo tipo);

// The SQL texts of a kind. Each document query reads the keys of key list 1;
// the item, title and added-text queries take :SEQUENCIAL.
struct ConsultasTipo {
    std::string pesquisa;    // one requested key (:SEQUENCIAL): CHAVE, NUMERO, SERIE, CODIGO, NOME
    std::string documentos;  // the selected documents, in the kind's order
    std::string itens;
};
// The queries of a kind; raises "Tipo de nota ... não disponível" for a kind
// whose documents this installation cannot read yet.
const ConsultasTipo& Consultas(Tipo tipo);
// The queries of the returns to suppliers, cattle purchases and cooperative
// members' notes (built once by Consultas).
ConsultasTipo ConsultasDevolucaoFornecedor();
ConsultasTipo ConsultasCompraGado();
ConsultasTipo ConsultasCooperado();

// One record: tag, then every field followed by "|", then a carriage return.
class Registros {
public:
    void Reg(std::string_view tag, std::initializer_list<std::string_view> campos = {});
    // A record whose tag and first fields come as they stand ("X04|123").
    void Bruto(std::string_view inicio, std::initializer_list<std::string_view> campos = {});
    const std::string& Texto() const { return texto_; }

private:
    std::string texto_;
};

// Field values. Null is the single blank the sources give for an absent
// value.
std::string Txt(const velta::rtl::Variant& v);
// A decimal number with "." and a fixed count of decimals; Null is a blank.
std::string Dec(const velta::rtl::Variant& v, int casas);
std::string Dec(double v, int casas);
// The exact amount with "." and `casas` decimals (a half away from zero below
// four decimals, as the number's form rounds).
std::string Dec(velta::rtl::Currency v, int casas);
// "1.234,56": amounts inside the complementary texts.
std::string Moeda(double v);
std::string Moeda(velta::rtl::Currency v);
// The digits of a telephone: left-padded with blanks to 11 (a longer number
// cut to 11), the first character dropped, the blanks removed.
std::string Fone(std::string_view telefone);
// Each word with its first letter in capitals, the rest in small letters.
std::string Capitaliza(std::string_view texto);
// Only the digits.
std::string Digitos(std::string_view texto);
// Digits left-padded with zeros.
std::string Zeros(std::string_view digitos, std::size_t largura);
// The text without carriage returns and line feeds.
std::string SemQuebras(std::string_view texto);
// The first n characters.
std::string Corta(std::string_view texto, std::size_t n);
// RetiraAcentos of the whole text, passing plain ASCII through unread.
std::string LimpaTexto(std::string_view texto);
// The text without \ / : * ? < > | and the double quote.
std::string SemCaracteresDeArquivo(std::string_view texto);

// A document the note refers to (records B13/B14 and the reference note):
// type "C" the note it complements, "D" a note it returns.
struct Referenciada {
    std::string tipo;
    std::string chave;  // access key, "" when it has none
    velta::rtl::Variant cUF;
    velta::rtl::Variant emissao;
    std::string serie;
    velta::rtl::Variant numero;
};
// The documents a note of the kind refers to, in order ("A", "DE", "DS").
std::vector<Referenciada> Referenciadas(Tipo tipo, double sequencial);

// What one document's block needs besides its rows.
// The receivable titles of every document of a run (key list 1) of kinds
// "F" and "A", by document key, in due-date order; read once before the
// blocks.
struct TitulosLote {
    struct Titulo {
        velta::rtl::Variant numero;
        velta::rtl::Variant vencimento;
        velta::rtl::Currency valor;
        double percentualDesconto = 0;
    };
    std::map<long long, std::vector<Titulo>> porDocumento;
};
TitulosLote LeTitulos(Tipo tipo);

// The places of the columns of one SQL text, found by name once: every
// statement of the text has them at the same places, so a run finds the item
// columns once for all its documents. Names are string literals (a name is
// remembered by its text's address).
class ColunasDoTexto {
public:
    // The column of `nome` in the statement's result; raises "Field 'X' not
    // found" for a name the text does not have.
    int Indice(const velta::db::Statement& statement, std::string_view nome);

private:
    // Open addressing over the names' addresses: a look-up per column read.
    struct Entrada {
        const char* texto = nullptr;
        std::size_t tamanho = 0;
        int indice = -1;
    };
    std::vector<Entrada> entradas_ = std::vector<Entrada>(128);
    std::size_t usadas_ = 0;
    std::size_t Posicao(const char* texto, std::size_t tamanho) const;
};

struct ContextoDocumento {
    Tipo tipo = Tipo::F;
    const Parametros* parametros = nullptr;
    double numero = 0;                     // the document number of the run
    std::string textoAdicional;            // the added text, already cut
    const TitulosLote* titulos = nullptr;  // the run's titles (kinds "F" and "A")
    // The places of the item query's columns for the whole run; null: found
    // for the document alone.
    ColunasDoTexto* colunasItens = nullptr;
};

// Reads a column of the current row of a dataset. Names are string
// literals (the reader remembers each field by its name's address). The
// value is the reader's: valid while the row stays current.
using Coluna = std::function<const velta::rtl::Variant&(std::string_view nome)>;
Coluna ColunaDe(const velta::db::Dataset& dataset);

// The document block (records A to Z) of the current row of `documento`,
// reading its items and titles; not yet cleaned of accents.
std::string MontaBloco(const Coluna& documento, const ContextoDocumento& contexto);

// The taxed rows and the ICMS-group observations of every document of a
// run (key list 1) of kinds "F" and "A", read once before the blocks.
struct ObservacoesLote {
    // The "Nat. Op.: ..." rows of each document, by document key.
    std::map<long long, std::string> tributos;
    // The ICMS-group observations of each document's products with the order
    // category and the state they apply to, in observation order.
    struct Grupo {
        double categoria = 0;
        std::string uf;
        std::string observacao;
    };
    std::map<long long, std::vector<Grupo>> grupos;
};
ObservacoesLote LeObservacoes(Tipo tipo);

// The added text of a document (observation rows of the kind), cut to 4344
// characters.
std::string TextoAdicional(const Coluna& documento, Tipo tipo, double empresa,
                           const ObservacoesLote& lote);

// "NFe_" + lowest + "-" + highest + "_" + user + "_" + DDMMYYYYHHMMSS +
// suffix + ".txt", without the characters a file name cannot hold in the
// user and the suffix.
std::string NomeArquivo(double menor, double maior, std::string_view usuario,
                        std::string_view dataHora, std::string_view sufixo);

// Writes the texts one after the other in Windows-1252 (a character it
// cannot hold as "?"), flushed and closed; raises std::runtime_error with the
// system's message.
void GravaArquivo(const std::string& caminho, const std::vector<std::string>& textos);

// The stored copy of a document: updated when its row exists, else
// inserted, in one block.
void GravaLog(Tipo tipo, double sequencial, const std::string& bloco);

}  // namespace nfe_arquivo
