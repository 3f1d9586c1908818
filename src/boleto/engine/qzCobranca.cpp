#include "boleto/engine/qzCobranca.h"

#include <cmath>

#include "boleto/engine/qzRegistroBancos.h"
#include "framework/global/CheckDigits.h"
#include "framework/global/CodigoBarrasFebraban.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/MaskUtils.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Utf8.h"

using velta::rtl::EConvertError;
using velta::rtl::Exception;

namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr std::string_view kSinais = "`~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>";

// One character of an upper-cased text as the files allow it.
std::string CaracterPermitido(std::string_view c) {
    if (c.size() == 1) {
        const char ch = c[0];
        if (ch == ' ' || IsDigit(ch) || IsAsciiLetter(ch) ||
            kSinais.find(ch) != std::string_view::npos)
            return std::string(c);
        return " ";
    }
    static const std::pair<std::string_view, char> kDobras[] = {
        {"À", 'A'}, {"Á", 'A'}, {"Â", 'A'}, {"Ã", 'A'}, {"Ä", 'A'}, {"Ç", 'C'},
        {"È", 'E'}, {"É", 'E'}, {"Ê", 'E'}, {"Ë", 'E'}, {"Ì", 'I'}, {"Í", 'I'},
        {"Î", 'I'}, {"Ï", 'I'}, {"Ñ", 'N'}, {"Ò", 'O'}, {"Ó", 'O'}, {"Ô", 'O'},
        {"Õ", 'O'}, {"Ö", 'O'}, {"Ù", 'U'}, {"Ú", 'U'}, {"Û", 'U'}, {"Ü", 'U'}};
    for (const auto& [from, to] : kDobras)
        if (c == from)
            return std::string(1, to);
    return " ";
}

std::vector<std::string> Caracteres(std::string_view text) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        velta::rtl::DecodeUtf8(text, pos);
        out.emplace_back(text.substr(start, pos - start));
    }
    return out;
}

// Every character must be a decimal digit, as the check routines convert
// each one to an integer.
void ExigirDigitos(std::string_view numero) {
    for (const std::string& c : Caracteres(numero))
        if (c.size() != 1 || !IsDigit(c[0]))
            throw EConvertError("'" + c + "' is not a valid integer value");
}

}  // namespace

// ---------------------------------------------------------------- helpers

namespace {

// The formatter for a text of ASCII characters only (the files' usual
// case): the same steps on bytes.
std::string FormatarCampoAscii(std::string_view texto, std::size_t n, bool esquerda, char fill,
                               bool aparar = true) {
    std::size_t inicio = 0, fim = texto.size();
    while (aparar && inicio < fim && static_cast<unsigned char>(texto[inicio]) <= ' ')
        ++inicio;
    while (aparar && fim > inicio && static_cast<unsigned char>(texto[fim - 1]) <= ' ')
        --fim;
    texto = texto.substr(inicio, fim - inicio);
    std::string out(n, fill >= 'a' && fill <= 'z' ? static_cast<char>(fill - 32) : fill);
    const std::size_t tam = std::min(n, texto.size());
    const std::size_t de = esquerda ? 0 : texto.size() - tam;
    const std::size_t para = esquerda ? 0 : n - tam;
    for (std::size_t i = 0; i < tam; ++i) {
        char c = texto[de + i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
        else if (!(c == ' ' || IsDigit(c) || IsAsciiLetter(c) ||
                   kSinais.find(c) != std::string_view::npos))
            c = ' ';
        out[para + i] = c;
    }
    return out;
}

}  // namespace

std::string FormatarCampo(std::string_view Texto, int Tamanho, bool Esquerda, char Preenchimento) {
    const char fill =
        (IsDigit(Preenchimento) || IsAsciiLetter(Preenchimento)) ? Preenchimento : ' ';
    bool ascii = true;
    for (char c : Texto)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii)
        return FormatarCampoAscii(Texto, Tamanho > 0 ? static_cast<std::size_t>(Tamanho) : 0,
                                  Esquerda, fill);
    // Upper-cased and trimmed first; each character then becomes the one
    // ASCII character the files allow for it.
    const std::string texto = velta::rtl::Trim(velta::rtl::AnsiUpperCase(Texto));
    std::string permitido;
    permitido.reserve(texto.size());
    std::size_t pos = 0;
    while (pos < texto.size()) {
        const std::size_t inicio = pos;
        velta::rtl::DecodeUtf8(texto, pos);
        permitido += CaracterPermitido(std::string_view(texto).substr(inicio, pos - inicio));
    }
    return FormatarCampoAscii(permitido, Tamanho > 0 ? static_cast<std::size_t>(Tamanho) : 0,
                              Esquerda, fill, false);
}

std::string Z(std::string_view x, int n) {
    return FormatarCampo(x, n, false, '0');
}

std::string S(std::string_view x, int n) {
    return FormatarCampo(x, n, false, ' ');
}

std::string L(std::string_view x, int n) {
    return FormatarCampo(x, n, true, ' ');
}

namespace {

// The text without the blanks and control characters at its ends, as the
// formatter trims it.
std::string_view Aparado(std::string_view x) {
    std::size_t inicio = 0, fim = x.size();
    while (inicio < fim && static_cast<unsigned char>(x[inicio]) <= ' ')
        ++inicio;
    while (fim > inicio && static_cast<unsigned char>(x[fim - 1]) <= ' ')
        --fim;
    return x.substr(inicio, fim - inicio);
}

}  // namespace

void CampoNaoCabe(std::string_view campo, std::string_view valor, int n) {
    throw Exception("O campo " + std::string(campo) + " (" + std::string(Aparado(valor)) +
                    ") não cabe em " + std::to_string(n) + (n == 1 ? " posição" : " posições"));
}

std::string Z(std::string_view x, int n, std::string_view campo) {
    const std::string_view v = Aparado(x);
    const int tamanho = v.size() > static_cast<std::size_t>(n) ? velta::rtl::Length(v) : 0;
    // Only leading zeros may go: they are no digits of the number.
    if (tamanho > n && v.find_first_not_of('0') < static_cast<std::size_t>(tamanho - n))
        CampoNaoCabe(campo, x, n);
    return Z(x, n);
}

std::string L(std::string_view x, int n, std::string_view campo, char Preenchimento) {
    if (velta::rtl::Length(Aparado(x)) > n)
        CampoNaoCabe(campo, x, n);
    return FormatarCampo(x, n, true, Preenchimento);
}

std::string FormatarMascara(std::string_view Mascara, std::string_view Valor) {
    return velta::rtl::FormatMaskText(Mascara, Valor);
}

std::string RemoverZerosEsquerda(std::string_view Texto) {
    for (std::size_t i = 0; i < Texto.size(); ++i)
        if (Texto[i] == '-' || (Texto[i] >= '1' && Texto[i] <= '9'))
            return std::string(Texto.substr(i));
    return {};
}

std::string CalcularFatorVencimento(TDateTime data) {
    // Days since 1997-10-07 up to 9999 (2025-02-21); from 2025-02-22 the
    // factor starts again at 1000 and does so after every 9999.
    const double dia = std::floor(data);
    const double inicioNovo = velta::rtl::EncodeDate(2025, 2, 22);
    const double dataBase = velta::rtl::EncodeDate(1997, 10, 7);
    const long long fator = dia >= inicioNovo
                                ? static_cast<long long>(dia - inicioNovo) % 9000 + 1000
                                : static_cast<long long>(dia - dataBase);
    return std::to_string(fator);
}

std::string Modulo10(std::string_view Numero) {
    ExigirDigitos(Numero);
    return std::to_string(DigitoVerificadorModulo(Numero, 10));
}

std::string Modulo11(std::string_view Numero, int Base, bool Resto) {
    return DigitoModulo11(Numero, Base, Resto);
}

std::string Modulo11Alternativo(std::string_view Numero, int Base, bool Resto) {
    const int resto = std::stoi(DigitoModulo11(Numero, Base, true));
    if (Resto)
        return std::to_string(resto);
    if (resto == 0)
        return "1";
    if (resto == 1)
        return "0";
    return std::to_string(11 - resto);
}

std::string Modulo10Pesos(std::string_view Numero) {
    static constexpr std::string_view kPesos = "019731973197319731973";
    int soma = 0;
    std::size_t i = 0;
    for (const std::string& c : Caracteres(Numero)) {
        if (c.size() != 1 || !IsDigit(c[0]))
            throw EConvertError("'" + c + "' is not a valid integer value");
        if (i >= kPesos.size())
            throw EConvertError("'' is not a valid integer value");
        soma += (c[0] - '0') * (kPesos[i] - '0');
        ++i;
    }
    return std::to_string(soma % 10);
}

// ---------------------------------------------------------------- data

void TqzEndereco::Assign(const TqzEndereco& Source) {
    *this = Source;
}

void TqzBanco::SetCodigo(std::string_view Value) {
    const std::string codigo = Z(Value, 3);
    fCodigo = codigo == "000" ? std::string() : codigo;
}

std::string TqzBanco::Digito() const {
    if (fCodigo.empty())
        return {};
    return Modulo11(fCodigo, 9, false);
}

std::string TqzBanco::Nome() const {
    const std::string codigo = Z(fCodigo, 3);
    return LocalizarBanco(codigo, "GetNomeBanco", "O banco %s não está disponível",
                          "O nome do banco %s não está disponível", codigo)
        ->GetNomeBanco();
}

void TqzContaBancaria::Assign(const TqzContaBancaria& Source) {
    Banco.SetCodigo(Source.Banco.Codigo());
    CodigoAgencia = Source.CodigoAgencia;
    DigitoAgencia = Source.DigitoAgencia;
    PostoAgencia = Source.PostoAgencia;
    NumeroConta = Source.NumeroConta;
    DigitoConta = Source.DigitoConta;
    NomeCliente = Source.NomeCliente;
    TipoConta = Source.TipoConta;
    UsoBanco = Source.UsoBanco;
    TipoContrato = Source.TipoContrato;
    NumeroContrato = Source.NumeroContrato;
    DigitoContrato = Source.DigitoContrato;
}

void TqzPessoa::Assign(const TqzPessoa& Source) {
    TipoInscricao = Source.TipoInscricao;
    NumeroCPFCGC = Source.NumeroCPFCGC;
    Nome = Source.Nome;
    EnderecoCedente = Source.EnderecoCedente;
    RazaoSocial = Source.RazaoSocial;
    Endereco.Assign(Source.Endereco);
    ContaBancaria.Assign(Source.ContaBancaria);
}

void TqzCedente::Assign(const TqzCedente& Source) {
    TqzPessoa::Assign(Source);
    CodigoConvenio = Source.CodigoConvenio;
    CodigoCedente = Source.CodigoCedente;
    DigitoCodigoCedente = Source.DigitoCodigoCedente;
    LinhaDigitavelRecibPagador = Source.LinhaDigitavelRecibPagador;
    Cedente7posicoes = Source.Cedente7posicoes;
}

TqzTitulo::TqzTitulo(void*) {}

TqzTitulo::~TqzTitulo() = default;

void TqzTitulo::SetInstrucoes(const velta::rtl::TStringList& Value) {
    Instrucoes.Clear();
    for (int i = 0; i < Value.Count(); ++i)
        Instrucoes.Add(Value[i]);
}

void TqzTitulo::Assign(const TqzTitulo& Source) {
    OcorrenciaOriginal = Source.OcorrenciaOriginal;
    TipoOcorrencia = Source.TipoOcorrencia;
    MotivoRejeicaoComando = Source.MotivoRejeicaoComando;
    Cedente.Assign(Source.Cedente);
    Sacado.Assign(Source.Sacado);
    SacadoAvalista.Assign(Source.SacadoAvalista);
    LocalPagamento = Source.LocalPagamento;
    SeuNumero = Source.SeuNumero;
    NossoNumero = Source.NossoNumero;
    NumeroDocumento = Source.NumeroDocumento;
    Carteira = Source.Carteira;
    AceiteDocumento = Source.AceiteDocumento;
    ImprimeComprovanteEntrega = Source.ImprimeComprovanteEntrega;
    ImprimeFichaRegistro = Source.ImprimeFichaRegistro;
    EspecieDocumento = Source.EspecieDocumento;
    DataProcessamento = Source.DataProcessamento;
    DataDocumento = Source.DataDocumento;
    DataVencimento = Source.DataVencimento;
    DataOcorrencia = Source.DataOcorrencia;
    DataCredito = Source.DataCredito;
    DataAbatimento = Source.DataAbatimento;
    DataDesconto = Source.DataDesconto;
    DataMoraJuros = Source.DataMoraJuros;
    DataProtesto = Source.DataProtesto;
    DataBaixa = Source.DataBaixa;
    ValorDocumento = Source.ValorDocumento;
    ValorDespesaCobranca = Source.ValorDespesaCobranca;
    ValorAbatimento = Source.ValorAbatimento;
    ValorDesconto = Source.ValorDesconto;
    ValorMoraJuros = Source.ValorMoraJuros;
    ValorIOF = Source.ValorIOF;
    ValorOutrasDespesas = Source.ValorOutrasDespesas;
    ValorOutrosCreditos = Source.ValorOutrosCreditos;
    SetInstrucoes(Source.Instrucoes);
    EmissaoBoleto = Source.EmissaoBoleto;
    DescontoAbatimento = Source.DescontoAbatimento;
    ValorCobrado = Source.ValorCobrado;
    Parcela = Source.Parcela;
    TipoIdentificadorBoleto = Source.TipoIdentificadorBoleto;
    CobrancaRegistrada = Source.CobrancaRegistrada;
    GeraObsevacaoPadraoVariaveis = Source.GeraObsevacaoPadraoVariaveis;
}

std::string TqzTitulo::CalcularDigitoNossoNumero() const {
    const std::string codigo = Z(Cedente.ContaBancaria.Banco.Codigo(), 3);
    return LocalizarBanco(codigo, "CalcularDigitoNossoNumero",
                          "Os boletos para o banco %s não estão disponíveis",
                          "O cálculo do dígito do nosso número para o banco %s não está disponível",
                          codigo)
        ->CalcularDigitoNossoNumero(*this);
}

std::unique_ptr<TqzCobCodBar> TqzTitulo::CodigoBarra() {
    auto barra = std::make_unique<TqzCobCodBar>();
    const std::string codigo = Z(Cedente.ContaBancaria.Banco.Codigo(), 3);
    auto banco = LocalizarBanco(
        codigo, "GetCampoLivreCodigoBarra", "Os boletos para o banco %s não estão disponíveis",
        "A geração de código de barras para títulos do banco %s não está disponível", codigo);

    if (velta::rtl::Trim(NossoNumero).empty())
        throw Exception("Nosso Número em branco ou Inválido (" + NossoNumero + ")!");

    // The 10-digit amount and the 4-digit factor hold only what the FEBRABAN
    // layout can carry: refuse the rest instead of printing a wrong code.
    if (ValorDocumento < Currency() || ValorDocumento >= Currency::FromCents(10000000000LL))
        throw Exception("O valor do título (nosso número " + NossoNumero +
                        ") não cabe no código de barras: " +
                        velta::rtl::FormatFloat("#,##0.00", ValorDocumento.ToDouble()));
    if (std::floor(DataVencimento) < velta::rtl::EncodeDate(1997, 10, 7))
        throw Exception("O vencimento do título (nosso número " + NossoNumero +
                        ") não cabe no código de barras: " +
                        velta::rtl::FormatDateTime("dd/mm/yyyy", DataVencimento));

    const std::string a = codigo == "229" ? std::string("237") : codigo;
    const std::string c = Z(CalcularFatorVencimento(DataVencimento), 4);
    const std::string d = Z(std::to_string(ValorDocumento.Cents()), 10);
    const std::string e = banco->GetCampoLivreCodigoBarra(*this);
    ChaveASBACE = codigo == "021" ? e : std::string();
    const std::string s = a + "9" + c + d + e;
    std::string g = Modulo11(s, 9, false);
    if (g == "0")
        g = "1";
    barra->Codigo = s.substr(0, 4) + g + s.substr(4);
    return barra;
}

// ---------------------------------------------------------------- barcode

std::string TqzCobCodBar::LinhaDigitavel() const {
    // The digits by the FEBRABAN layout, shown in its five groups.
    const std::string l = CodBarParaLinhaDigitavel(Codigo);
    auto partes = [&l](std::size_t inicio, std::size_t tamanho) {
        return l.substr(inicio - 1, 5) + "." + l.substr(inicio + 4, tamanho - 5);
    };
    return partes(1, 10) + " " + partes(11, 11) + " " + partes(22, 11) + " " + l.substr(32, 1) +
           " " + l.substr(33, 14);
}

std::string TqzCobCodBar::GerarBarras() const {
    static constexpr const char* kPadroes[] = {"00110", "10001", "01001", "11000", "00101",
                                               "10100", "01100", "00011", "10010", "01010"};
    std::string digitos = Codigo;
    for (char ch : digitos)
        if (!IsDigit(ch))
            return "Erro";
    if (digitos.size() % 2 == 1)
        digitos.insert(digitos.begin(), '0');
    std::string padrao = "0000";
    padrao.reserve(4 + digitos.size() * 5 + 3);
    for (std::size_t i = 0; i + 1 < digitos.size(); i += 2) {
        const char* p = kPadroes[digitos[i] - '0'];
        const char* q = kPadroes[digitos[i + 1] - '0'];
        for (int k = 0; k < 5; ++k) {
            padrao += p[k];
            padrao += q[k];
        }
    }
    padrao += "100";
    return padrao;
}

TqzImagemBarras TqzCobCodBar::Imagem() const {
    TqzImagemBarras imagem;
    imagem.Padrao = GerarBarras();
    if (imagem.Erro()) {
        imagem.Largura = 40;
        return imagem;
    }
    for (char ch : imagem.Padrao)
        imagem.Largura += ch == '1' ? 3 : 1;
    return imagem;
}

// ---------------------------------------------------------------- lists

int TqzTituloList::Add(const TqzTitulo& ATitulo) {
    auto copia = std::make_unique<TqzTitulo>();
    copia->Assign(ATitulo);
    items_.push_back(std::move(copia));
    return Count() - 1;
}

int TqzTituloList::Add(std::unique_ptr<TqzTitulo> ATitulo) {
    items_.push_back(std::move(ATitulo));
    return Count() - 1;
}

void TqzTituloList::Insert(int Index, std::unique_ptr<TqzTitulo> ATitulo) {
    if (Index < 0 || Index > Count())
        throw Exception("List index out of bounds (" + std::to_string(Index) + ")");
    items_.insert(items_.begin() + Index, std::move(ATitulo));
}

void TqzTituloList::SetItem(int Index, std::unique_ptr<TqzTitulo> ATitulo) {
    GetItem(Index);
    items_[static_cast<std::size_t>(Index)] = std::move(ATitulo);
}

void TqzTituloList::Remove(const TqzTitulo* ATitulo) {
    const int index = IndexOf(ATitulo);
    if (index >= 0)
        items_.erase(items_.begin() + index);
}

int TqzTituloList::IndexOf(const TqzTitulo* ATitulo) const {
    for (int i = 0; i < Count(); ++i)
        if (items_[static_cast<std::size_t>(i)].get() == ATitulo)
            return i;
    return -1;
}

TqzTitulo& TqzTituloList::GetItem(int Index) const {
    if (Index < 0 || Index >= Count())
        throw Exception("List index out of bounds (" + std::to_string(Index) + ")");
    return *items_[static_cast<std::size_t>(Index)];
}

TqzCobranca::TqzCobranca(void*) {}
