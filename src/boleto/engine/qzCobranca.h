#pragma once

// The bank-slip engine: a receivable title with its parties, account and
// bank; its barcode number, typed line and bars; the per-bank rules found by
// name; the remittance and return files of a batch and its text report.
//
// Money is velta::rtl::Currency (four decimals); dates are TDateTime day
// counts (0 = not set). Failures are velta::rtl::Exception with the
// engine's own texts.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StringList.h"

namespace velta::report {
class Report;
}

using Currency = velta::rtl::Currency;
using velta::rtl::TDateTime;

enum class TTipoInscricao { tiPessoaFisica, tiPessoaJuridica, tiOutro };
enum class TAceiteDocumento { adSim, adNao };
enum class TImprimeComprovanteEntrega { aSim, aNao };
enum class TImprimeFichaRegistro { tSim, tNao };
enum class TEmissaoBoleto { ebBancoEmite, ebClienteEmite, ebBancoReemite, ebBancoNaoReemite };
enum class TLayoutArquivo { laCNAB240, laCNAB400, laOutro };
enum class TTipoMovimento { tmRemessa, tmRetorno, tmRemessaTeste, tmRetornoTeste, tmOutro };

enum class TEspecieDocumento {
    edAluguel,
    edApoliceSeguro,
    edCheque,
    edContrato,
    edContribuicaoConfederativa,
    edCosseguros,
    edDividaAtivaEstado,
    edDividaAtivaMunicipio,
    edDividaAtivaUniao,
    edDuplicataMercantil,
    edDuplicataMercantialIndicacao,
    edDuplicataRural,
    edDuplicataServico,
    edDuplicataServicoIndicacao,
    edFatura,
    edLetraCambio,
    edMensalidadeEscolar,
    edNotaCreditoComercial,
    edNotaCreditoExportacao,
    edNotaCreditoIndustrial,
    edNotaCreditoRural,
    edNotaDebito,
    edNotaPromissoria,
    edNotaPromissoriaRural,
    edNotaSeguro,
    edOutros,
    edParcelaConsorcio,
    edRecibo,
    edTriplicataMercantil,
    edTriplicataServico,
    edWarrant,
};

enum class TTipoOcorrencia {
    toRemessaRegistrar,
    toRemessaBaixar,
    toRemessaDebitarEmConta,
    toRemessaConcederAbatimento,
    toRemessaCancelarAbatimento,
    toRemessaConcederDesconto,
    toRemessaCancelarDesconto,
    toRemessaAlterarVencimento,
    toRemessaProtestar,
    toRemessaCancelarInstrucaoProtesto,
    toRemessaDispensarJuros,
    toRemessaAlterarNomeEnderecoSacado,
    toRemessaAlterarNumeroControle,
    toRemessaOutrasOcorrencias,
    toRetornoRegistroConfirmado,
    toRetornoRegistroRecusado,
    toRetornoComandoRecusado,
    toRetornoLiquidado,
    toRetornoLiquidadoEmCartorio,
    toRetornoLiquidadoParcialmente,
    toRetornoLiquidadoSaldoRestante,
    toRetornoLiquidadoSemRegistro,
    toRetornoLiquidadoPorConta,
    toRetornoBaixaSolicitada,
    toRetornoBaixado,
    toRetornoBaixadoPorDevolucao,
    toRetornoBaixadoFrancoPagamento,
    toRetornoBaixaPorProtesto,
    toRetornoRecebimentoInstrucaoBaixar,
    toRetornoBaixaOuLiquidacaoEstornada,
    toRetornoTituloEmSer,
    toRetornoRecebimentoInstrucaoConcederAbatimento,
    toRetornoAbatimentoConcedido,
    toRetornoRecebimentoInstrucaoCancelarAbatimento,
    toRetornoAbatimentoCancelado,
    toRetornoRecebimentoInstrucaoConcederDesconto,
    toRetornoDescontoConcedido,
    toRetornoRecebimentoInstrucaoCancelarDesconto,
    toRetornoDescontoCancelado,
    toRetornoRecebimentoInstrucaoAlterarDados,
    toRetornoDadosAlterados,
    toRetornoRecebimentoInstrucaoAlterarVencimento,
    toRetornoVencimentoAlterado,
    toRetornoAlteracaoDadosNovaEntrada,
    toRetornoAlteracaoDadosBaixa,
    toRetornoRecebimentoInstrucaoProtestar,
    toRetornoProtestado,
    toRetornoRecebimentoInstrucaoSustarProtesto,
    toRetornoProtestoSustado,
    toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente,
    toRetornoDebitoEmConta,
    toRetornoRecebimentoInstrucaoAlterarNomeSacado,
    toRetornoNomeSacadoAlterado,
    toRetornoRecebimentoInstrucaoAlterarEnderecoSacado,
    toRetornoEnderecoSacadoAlterado,
    toRetornoEncaminhadoACartorio,
    toRetornoRetiradoDeCartorio,
    toRetornoRecebimentoInstrucaoDispensarJuros,
    toRetornoJurosDispensados,
    toRetornoManutencaoTituloVencido,
    toRetornoRecebimentoInstrucaoAlterarTipoCobranca,
    toRetornoTipoCobrancaAlterado,
    toRetornoDespesasProtesto,
    toRetornoDespesasSustacaoProtesto,
    toRetornoDebitoCustasAntecipadas,
    toRetornoCustasCartorioDistribuidor,
    toRetornoCustasEdital,
    toRetornoProtestoOuSustacaoEstornado,
    toRetornoDebitoTarifas,
    toRetornoAcertoDepositaria,
    toRetornoOutrasOcorrencias,
};

// ---------------------------------------------------------------- helpers

// The field formatter of every file and display rule: upper-cased, accents
// folded, characters outside the allowed set turned into blanks, then cut or
// filled to `Tamanho` (left-aligned keeps the first characters, otherwise
// the last). A fill that is not a digit or an ASCII letter becomes a blank.
std::string FormatarCampo(std::string_view Texto, int Tamanho, bool Esquerda, char Preenchimento);
// Right-aligned with zeros, right-aligned with blanks, left-aligned with blanks.
std::string Z(std::string_view x, int n);
std::string S(std::string_view x, int n);
std::string L(std::string_view x, int n);
// The same for a field that must fit its slot (a number of the free field
// or of a file record): a value that would lose more than leading zeros
// (Z) or trailing blanks (L) is refused with a message naming `campo`, the
// value and the size.
std::string Z(std::string_view x, int n, std::string_view campo);
std::string L(std::string_view x, int n, std::string_view campo, char Preenchimento = ' ');
// Raises the message of a field whose value does not fit in `n` positions.
[[noreturn]] void CampoNaoCabe(std::string_view campo, std::string_view valor, int n);
// The value laid into a layout's edit mask.
std::string FormatarMascara(std::string_view Mascara, std::string_view Valor);
// From the first hyphen or non-zero digit to the end ("" when none).
std::string RemoverZerosEsquerda(std::string_view Texto);

// Check-digit routines of the barcode and the bank rules. A character that
// is not a digit raises velta::rtl::EConvertError.
std::string CalcularFatorVencimento(TDateTime data);
std::string Modulo10(std::string_view Numero);
std::string Modulo11(std::string_view Numero, int Base = 9, bool Resto = false);
std::string Modulo11Alternativo(std::string_view Numero, int Base = 9, bool Resto = false);
std::string Modulo10Pesos(std::string_view Numero);

// ---------------------------------------------------------------- data

class TqzEndereco {
public:
    std::string Rua, Numero, Complemento, Bairro, Cidade, EMail;
    std::string Estado;  // at most 2 characters
    std::string CEP;     // at most 8 characters
    void Assign(const TqzEndereco& Source);
};

class TqzBanco {
public:
    const std::string& Codigo() const { return fCodigo; }
    // Three digits; "000" (an empty text included) leaves the code empty.
    void SetCodigo(std::string_view Value);
    // Modulo 11 of the code with base 9 ("" for an empty code).
    std::string Digito() const;
    // The rule set's GetNomeBanco.
    std::string Nome() const;

private:
    std::string fCodigo;
};

class TqzContaBancaria {
public:
    TqzBanco Banco;
    std::string CodigoAgencia, DigitoAgencia, PostoAgencia, NumeroConta, DigitoConta;
    std::string BancoCorrespondente, CodigoAgenciaCorrespondente, DigitoAgenciaCorrespondente;
    std::string NumeroContaCorrespondente, DigitoContaCorrespondente, CIP, NomeCliente, TipoConta;
    std::string UsoBanco, TipoContrato, NumeroContrato, DigitoContrato, BoletoResponsabilidade;
    int ImprimirDigitoBoleto = 0;    // 1: the nosso número shows its check digit
    int NossoNumeroRegraPadrao = 0;  // 1: the bank's standard presentation (237)
    void Assign(const TqzContaBancaria& Source);
};

class TqzPessoa {
public:
    virtual ~TqzPessoa() = default;
    TTipoInscricao TipoInscricao = TTipoInscricao::tiPessoaFisica;
    std::string NumeroCPFCGC, Nome, RazaoSocial;
    TqzEndereco Endereco;
    TqzContaBancaria ContaBancaria;
    std::string EnderecoCedente;
    void Assign(const TqzPessoa& Source);
};

class TqzCedente : public TqzPessoa {
public:
    std::string CodigoConvenio, IdentificacaoEmpresa, CodigoEmpresaBanco, CodigoCedente;
    std::string DigitoCodigoCedente, LinhaDigitavelRecibPagador;
    bool Cedente7posicoes = false;
    void Assign(const TqzCedente& Source);
};

// The bars of a barcode: elements alternate bar and space from the first;
// '0' is narrow (one unit), '1' wide (three units); 50 units high.
struct TqzImagemBarras {
    std::string Padrao;  // "Erro" when the code holds a non-digit
    int Largura = 0;     // units
    int Altura = 50;
    bool Erro() const { return Padrao == "Erro"; }
    // The picture as PNG bytes, one pixel per unit.
    std::string Png() const;
};

class TqzCobCodBar {
public:
    std::string Codigo;  // 44 digits
    // Refuses (EConvertError) a code that is not 44 digits.
    std::string LinhaDigitavel() const;
    TqzImagemBarras Imagem() const;
    // The interleaved 2 of 5 pattern, or "Erro".
    std::string GerarBarras() const;
};

class TqzTitulo;
class TBoleto;

class TqzTitulo {
public:
    explicit TqzTitulo(void* AOwner = nullptr);
    ~TqzTitulo();
    TqzTitulo(const TqzTitulo&) = delete;
    TqzTitulo& operator=(const TqzTitulo&) = delete;

    std::string Name;
    TTipoOcorrencia TipoOcorrencia = TTipoOcorrencia::toRemessaRegistrar;
    std::string OcorrenciaOriginal, MotivoRejeicaoComando;
    TqzCedente Cedente;
    TqzPessoa Sacado;
    std::string LocalPagamento = "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO";
    std::string SeuNumero, NossoNumero, NumeroDocumento, Carteira;
    TAceiteDocumento AceiteDocumento = TAceiteDocumento::adNao;
    TImprimeComprovanteEntrega ImprimeComprovanteEntrega = TImprimeComprovanteEntrega::aNao;
    TImprimeFichaRegistro ImprimeFichaRegistro = TImprimeFichaRegistro::tNao;
    TEspecieDocumento EspecieDocumento = TEspecieDocumento::edRecibo;
    TDateTime DataProcessamento = 0, DataDocumento = 0, DataVencimento = 0, DataOcorrencia = 0;
    TDateTime DataCredito = 0, DataAbatimento = 0, DataDesconto = 0, DataMoraJuros = 0;
    TDateTime DataProtesto = 0, DataBaixa = 0;
    Currency ValorDocumento, DescontoAbatimento, ValorCobrado, ValorDespesaCobranca;
    Currency ValorAbatimento, ValorDesconto, ValorMoraJuros, ValorIOF, ValorOutrasDespesas;
    Currency ValorOutrosCreditos;
    velta::rtl::TStringList Instrucoes;
    int TipoIdentificadorBoleto = 4;
    int CobrancaRegistrada = 1;  // 1: registered collection
    std::string Parcela, DataJuliana, ChaveASBACE;
    TEmissaoBoleto EmissaoBoleto = TEmissaoBoleto::ebClienteEmite;
    TqzPessoa SacadoAvalista;
    int GeraObsevacaoPadraoVariaveis = 0;

    void SetInstrucoes(const velta::rtl::TStringList& Value);
    void Assign(const TqzTitulo& Source);

    // The bank's check digit of NossoNumero.
    std::string CalcularDigitoNossoNumero() const;
    std::string DigitoNossoNumero() const { return CalcularDigitoNossoNumero(); }
    // A new barcode at each call. ChaveASBACE is set for bank 021 and
    // cleared for every other bank. A title without a nosso número, or
    // whose numbers do not fit the bank's free field, is refused.
    std::unique_ptr<TqzCobCodBar> CodigoBarra();

    // Output of the slip (boleto/qzBoletoSaida.cpp, library velta_boleto):
    // the layout that suits the bank, filled, previewed, printed or written
    // as PDF into the private temporary folder.
    void Visualizar();
    void Imprimir();
    std::string GerarPDF(const std::string& Operacao, const std::string& OrigemGeracao,
                         velta::rtl::TStringList& MensagemInstrucao);
    // The bytes of the last PDF GerarPDF wrote, and its file (empty until
    // one was written): what a caller stores needs no second read of it.
    const std::string& PdfGerado() const { return pdfGerado_; }
    const std::string& ArquivoDoPdfGerado() const { return arquivoPdfGerado_; }
    // The default layout's first page as PNG bytes, and its compensation slip.
    std::string ImagemBoleto();
    std::string ImagemFichaCompensacao();
    std::string ModuloHsbc(const std::string& Valor1, const std::string& Valor2,
                           const std::string& Valor3) const;
    // The picture (PNG) of the bank logo showing `texto`, drawn once for the
    // slips this title fills in turn (boleto/qzBoleto5.cpp).
    const std::string& Logo(const std::string& texto);

private:
    // The layout of the last filling, kept for the next one when the bank
    // asks for the same layout (boleto/qzBoletoSaida.cpp).
    TBoleto& LayoutGuardado();
    std::unique_ptr<TBoleto, void (*)(TBoleto*)> layout_{nullptr, nullptr};
    std::map<std::string, std::string> logos_;
    std::string pdfGerado_;
    std::string arquivoPdfGerado_;
};

// Owns its titles. Add stores a copy (the caller keeps its own title).
class TqzTituloList {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    int Add(const TqzTitulo& ATitulo);
    // Appends the object itself (the list takes it over); returns its index.
    int Add(std::unique_ptr<TqzTitulo> ATitulo);
    // Store the object itself (the list takes it over).
    void Insert(int Index, std::unique_ptr<TqzTitulo> ATitulo);
    void SetItem(int Index, std::unique_ptr<TqzTitulo> ATitulo);
    void Remove(const TqzTitulo* ATitulo);
    int IndexOf(const TqzTitulo* ATitulo) const;
    TqzTitulo& GetItem(int Index) const;
    TqzTitulo& operator[](int Index) const { return GetItem(Index); }
    void Clear() { items_.clear(); }

private:
    std::vector<std::unique_ptr<TqzTitulo>> items_;
};

class TqzCobranca {
public:
    explicit TqzCobranca(void* AOwner = nullptr);
    std::string NomeArquivo;
    int NumeroArquivo = 0;
    TDateTime DataArquivo = 0;
    TLayoutArquivo LayoutArquivo = TLayoutArquivo::laCNAB400;
    TTipoMovimento TipoMovimento = TTipoMovimento::tmRetorno;

    TqzTituloList& Titulos() { return titulos_; }
    const TqzTituloList& Titulos() const { return titulos_; }

    // Writes NomeArquivo through a temporary file beside it, renamed into
    // place once complete; an existing file is replaced only then.
    bool GerarRemessa();
    // Replaces the titles by those of the return file NomeArquivo. A record
    // that cannot be read (a field that is no number or date, a line shorter
    // than its record) is left out; once every record was read the failures
    // are raised together, naming line, field and positions, and the titles
    // of the good records stay in Titulos().
    bool LerRetorno();
    velta::rtl::TStringList GerarRelatorio() const;
    velta::rtl::TStringList Relatorio() const { return GerarRelatorio(); }

private:
    TqzTituloList titulos_;
};
