// The hand-off file's text rules, its name, its writing and the stored copy
// of each document.
#include "edoc/nfe_file/U_NFe_Arquivo.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "framework/RolePassword.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/global/Rotinas.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/DecimalDigits.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Utf8.h"

using velta::framework::FirstRow;
using velta::framework::SqlLines;
using velta::rtl::Variant;

namespace nfe_arquivo {

namespace {

// A null or empty value gives `padrao`; any other goes through a float, so the fraction is cut
// towards zero and not rounded: 2.9 gives 2.
int Inteiro(const Variant& v, int padrao) {
    if (v.IsNullOrEmpty())
        return padrao;
    return static_cast<int>(v.AsFloat());
}

}  // namespace

// Reads the current company's parameter row into a fresh `Parametros`. The fallbacks passed to
// `Inteiro` cover null columns of a row that exists; with no row at all, those fields keep the
// defaults of the struct itself.
Parametros LeParametros() {
    Parametros p;
    p.empresa = EmpresaAtual().AsFloat();
    velta::db::Params params;
    params.CreateParam("EMPRESA").SetAsFloat(p.empresa);
    const auto r = FirstRow(
        SqlLines({"SELECT /*PRG#NFE*/ PASTA_DESTINO_NFE, IDENTIFICACAO_AMBIENTE_NFE, IP_NFE,",
                  "       PORTA_NFE, TIPO_EMISSOR, IMPRIME_DANFE_CONFERENCIA, VERSAO_XML_NFE,",
                  "       VERSAO_PROCESSO_EMISSAO_NFE, FORMATO_IMPRESSAO_DANFE,",
                  "       EXIBE_VALOR_FRETE_NFE, IMPRIME_ICMS_FRETE_NOTA, EXIBE_PESO_NFE_SAIDA,",
                  "       EXIBE_PESO_NFE_ENTRADA, CASA_DECIMAL_PESO_NFE, UTILIZA_SELO_FISCAL",
                  "  FROM VELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"}),
        params);
    if (r) {
        p.pastaDestino = velta::rtl::VarToStr(r->Field("PASTA_DESTINO_NFE"));
        p.ambiente = Inteiro(r->Field("IDENTIFICACAO_AMBIENTE_NFE"), 2);
        p.ipNfe = velta::rtl::Trim(velta::rtl::VarToStr(r->Field("IP_NFE")));
        const Variant porta = r->Field("PORTA_NFE");
        p.portaNfe = porta.IsNull() ? "" : velta::rtl::Trim(porta.AsString());
        p.tipoEmissor = Inteiro(r->Field("TIPO_EMISSOR"), 0);
        p.imprimeDanfeConferencia = Inteiro(r->Field("IMPRIME_DANFE_CONFERENCIA"), 0);
        p.versaoXml = velta::rtl::Trim(velta::rtl::VarToStr(r->Field("VERSAO_XML_NFE")));
        p.versaoProcesso =
            velta::rtl::Trim(velta::rtl::VarToStr(r->Field("VERSAO_PROCESSO_EMISSAO_NFE")));
        p.formatoImpressao = Inteiro(r->Field("FORMATO_IMPRESSAO_DANFE"), 1);
        p.exibeValorFrete = Inteiro(r->Field("EXIBE_VALOR_FRETE_NFE"), 0);
        p.imprimeIcmsFrete = Inteiro(r->Field("IMPRIME_ICMS_FRETE_NOTA"), 0);
        p.exibePesoSaida = Inteiro(r->Field("EXIBE_PESO_NFE_SAIDA"), 1);
        p.exibePesoEntrada = Inteiro(r->Field("EXIBE_PESO_NFE_ENTRADA"), 1);
        p.casasPeso = Inteiro(r->Field("CASA_DECIMAL_PESO_NFE"), 3);
        p.utilizaSeloFiscal = Inteiro(r->Field("UTILIZA_SELO_FISCAL"), 0);
    }
    // Read outside the row test, since these two come from the configuration lookups and must be
    // filled even when the company has no row in PARAMETROS.
    p.criaTagO = Inteiro(ValorConfiguracao("RECUPERA_IPI"), 0) == 1;
    p.emitentesSif = EmitentesSif(ValorConfiguracaoVelta("NFE_SIF_EMITENTES"));
    return p;
}

// Parses "cnpj=text" items parted by ';'. Keys are reduced to digits and padded to 14, so a lookup
// must use the same form. For example "12.3=45;;6" gives "00000000000123" with "45" and
// "00000000000006" with an empty text. Items without a digit in the key are skipped, and a
// repeated key keeps the last text.
std::map<std::string, std::string> EmitentesSif(std::string_view configuracao) {
    std::map<std::string, std::string> emitentes;
    std::size_t inicio = 0;
    // `<=` lets an empty last item go round once, with an empty view; `inicio = fim + 1` then
    // passes the size and ends the loop.
    while (inicio <= configuracao.size()) {
        std::size_t fim = configuracao.find(';', inicio);
        if (fim == std::string_view::npos)
            fim = configuracao.size();
        const std::string_view item = configuracao.substr(inicio, fim - inicio);
        const std::size_t igual = item.find('=');
        // Without '=', `igual` is npos and the whole item is the key. With several, the first one
        // splits, so "1=a=b" keeps "a=b" as its text.
        const std::string cnpj = Digitos(item.substr(0, igual));
        if (!cnpj.empty())
            emitentes[Zeros(cnpj, 14)] =
                igual == std::string_view::npos
                    ? std::string()
                    : velta::rtl::Trim(std::string(item.substr(igual + 1)));
        inicio = fim + 1;
    }
    return emitentes;
}

// Case and outer blanks are ignored, so " de " gives DE. An unknown code raises with the text as
// it was received, instead of falling back to some kind.
Tipo TipoPorCodigo(const std::string& codigo) {
    const std::string c = velta::rtl::UpperCase(velta::rtl::Trim(codigo));
    if (c == "F")
        return Tipo::F;
    if (c == "A")
        return Tipo::A;
    if (c == "DE")
        return Tipo::DE;
    if (c == "DS")
        return Tipo::DS;
    if (c == "FE")
        return Tipo::FE;
    if (c == "ES")
        return Tipo::ES;
    if (c == "EC")
        return Tipo::EC;
    throw velta::rtl::Exception("Tipo de nota inválido: " + codigo);
}

// Tells which key a document number belongs to: true for SEQUENCIAL_NOTA_SAIDA, false for
// SEQUENCIAL_NOTA_ENTRADA. DS, FE, ES and EC are on the inbound side; `GravaLog` picks its table
// and key column from this answer.
bool TipoSaida(Tipo tipo) {
    return tipo == Tipo::F || tipo == Tipo::A || tipo == Tipo::DE;
}

// Appends tag, '|', each field followed by '|', and a final CR: "B" with "1" and "x" becomes
// "B|1|x|" plus CR, 7 bytes. Fields are copied unescaped, so a '|' or CR inside one would shift
// the columns or end the record early. The views must not point into `texto_`, which may be
// reallocated before they are copied.
void Registros::Reg(std::string_view tag, std::initializer_list<std::string_view> campos) {
    // The record's length first, so that it is written in one piece.
    std::size_t tamanho = tag.size() + 2;
    for (std::string_view c : campos)
        tamanho += c.size() + 1;
    const std::size_t inicio = texto_.size();
    // Capacity at least doubles when it runs out, so that many small records don't cause a
    // reallocation and copy apiece.
    if (texto_.capacity() < inicio + tamanho)
        texto_.reserve(std::max(texto_.capacity() * 2, inicio + tamanho + 4096));
    // The size computed above must match the bytes written below exactly: the copying goes through
    // a raw pointer with no further bounds check.
    texto_.resize(inicio + tamanho);
    char* p = texto_.data() + inicio;
    std::memcpy(p, tag.data(), tag.size());
    p += tag.size();
    *p++ = '|';
    for (std::string_view c : campos) {
        std::memcpy(p, c.data(), c.size());
        p += c.size();
        *p++ = '|';
    }
    *p = '\r';
}

// Goes through the same writer as `Reg`; `inicio` is copied as it stands, so it may already hold
// separators of its own.
void Registros::Bruto(std::string_view inicio, std::initializer_list<std::string_view> campos) {
    Reg(inicio, campos);
}

// Null and empty both become one blank, so the field between two separators is never left with no
// character.
std::string Txt(const Variant& v) {
    if (v.IsNullOrEmpty())
        return " ";
    return v.AsString();
}

// Writes a plain decimal with '.' and no grouping, whatever the locale. NaN and infinities are
// written as zero.
std::string Dec(double v, int casas) {
    // Rounded as FormatFloat rounds (a half away from zero, at 15 significant
    // digits), then written with exactly that many decimals.
    if (!std::isfinite(v))
        v = 0;
    // A value that is a whole number of units of the last decimal (most
    // quantities, prices and amounts) is written from that number at once,
    // from its last digit back.
    static constexpr double kPotencias[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    // Example: 12.5 with 2 decimals scales to 1250, a whole number, and gives "12.50". 2.345
    // scales to about 234.5, which is not whole, and takes the decimal-digit path below, giving
    // "2.35".
    if (casas >= 0 && casas <= 6) {
        const double escalado = v * kPotencias[casas];
        // Below 1e15 a double holds whole numbers exactly, so the cast to `long long` neither
        // overflows nor loses a digit.
        if (std::fabs(escalado) < 1e15 && escalado == std::trunc(escalado)) {
            const long long inteiro = static_cast<long long>(escalado);
            unsigned long long resto =
                static_cast<unsigned long long>(inteiro < 0 ? -inteiro : inteiro);
            char texto[32];
            char* fim = texto + sizeof texto;
            char* p = fim;
            for (int i = 0; i < casas; ++i) {
                *--p = static_cast<char>('0' + resto % 10);
                resto /= 10;
            }
            if (casas > 0)
                *--p = '.';
            // `do` and not `while`, so that a value below one still gets its leading zero: 0.5
            // with 1 decimal leaves `resto` at 0 here and gives "0.5".
            do {
                *--p = static_cast<char>('0' + resto % 10);
                resto /= 10;
            } while (resto != 0);
            if (inteiro < 0)
                *--p = '-';
            return std::string(p, static_cast<std::size_t>(fim - p));
        }
    }
    velta::rtl::detail::DecimalNumber n = velta::rtl::detail::ToDecimal(v);
    velta::rtl::detail::RoundDecimals(n, casas);
    std::string texto;
    // The sign is tested after rounding, so -0.001 with 2 decimals gives "0.00" and not "-0.00".
    if (n.negative && !n.IsZero())
        texto += '-';
    // Positions outside the stored digits read as '0'. This supplies both the zeros right after
    // the point and those after the last significant digit.
    auto digito = [&n](int i) { return i >= 0 && i < n.count ? n.digits[i] : '0'; };
    if (n.IsZero() || n.exponent <= 0)
        texto += '0';
    else
        for (int i = 0; i < n.exponent; ++i)
            texto += digito(i);
    if (casas > 0) {
        texto += '.';
        // `exponent` is the index of the first decimal digit. For 0.035 the digits are "35" and
        // the exponent is -1, so indexes -1, 0 and 1 give "035". A zero value starts far enough
        // below 0 for its decimals all to read as '0'.
        const int inicio = n.IsZero() ? -casas - 1 : n.exponent;
        for (int j = 0; j < casas; ++j)
            texto += digito(inicio + j);
    }
    return texto;
}

// A missing value gives the same blank as `Txt`, which keeps it distinct from a real zero, written
// as "0.00".
std::string Dec(const Variant& v, int casas) {
    if (v.IsNullOrEmpty())
        return " ";
    return Dec(v.AsFloat(), casas);
}

// Works on the integer behind the Currency, in units of 1/10000, so no binary fraction enters.
// 12.345 is raw 123450; with 2 decimals `passo` is 100 and (123450 + 50) / 100 = 1235 gives
// "12.35".
std::string Dec(velta::rtl::Currency v, int casas) {
    const std::int64_t raw = v.Raw();
    // The magnitude is taken in unsigned arithmetic, because negating the lowest `int64_t` as a
    // signed value would overflow. Rounding the magnitude also sends halves away from zero for
    // both signs.
    std::uint64_t m = raw < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(raw)
                              : static_cast<std::uint64_t>(raw);
    int escala = 4;
    if (casas >= 0 && casas < 4) {
        std::uint64_t passo = 1;
        for (int i = casas; i < 4; ++i)
            passo *= 10;
        m = (m + passo / 2) / passo;
        escala = casas;
    }
    std::string digitos = std::to_string(m);
    // Guarantees at least one digit before the point: 0.05 with 2 decimals leaves m = 5, padded to
    // "005" and split into "0" and "05".
    if (static_cast<int>(digitos.size()) <= escala)
        digitos.insert(0, static_cast<std::size_t>(escala + 1) - digitos.size(), '0');
    std::string texto = raw < 0 && m != 0 ? "-" : "";
    texto += digitos.substr(0, digitos.size() - static_cast<std::size_t>(escala));
    if (casas > 0) {
        texto += '.';
        texto += digitos.substr(digitos.size() - static_cast<std::size_t>(escala));
        // Beyond 4 decimals there is nothing more to read from the raw value, so the rest is
        // filled with zeros: 12.345 with 6 decimals gives "12.345000".
        texto.append(static_cast<std::size_t>(casas - escala), '0');
    }
    return texto;
}

// Two fixed decimals with thousands grouping, for text meant to be read; numeric fields use `Dec`,
// which does not group.
std::string Moeda(double v) {
    return velta::rtl::FormatFloat("#,##0.00", v);
}

std::string Moeda(velta::rtl::Currency v) {
    return velta::rtl::FormatCurr("#,##0.00", v);
}

// Keeps at most 10 digits. The number is cut to its first 11 digits, right-aligned in 11 places
// and stripped of the first place: "01122223333" loses its leading 0, while a 10-digit number
// loses just a padding blank. No digits gives an empty string.
std::string Fone(std::string_view telefone) {
    std::string d = Digitos(telefone);
    if (d.size() > 11)
        d = d.substr(0, 11);
    d = std::string(11 - d.size(), ' ') + d;
    d.erase(0, 1);
    std::string semBrancos;
    for (char c : d)
        if (c != ' ')
            semBrancos += c;
    return semBrancos;
}

// Lowers the whole text, then raises the first character after a blank. Other separators do not
// start a word: "SÃO-LUÍS D'OESTE" becomes "São-luís D'oeste".
std::string Capitaliza(std::string_view texto) {
    const std::string minusculas = velta::rtl::AnsiLowerCase(texto);
    std::string saida;
    bool inicio = true;
    std::size_t i = 0;
    while (i < minusculas.size()) {
        const std::size_t inicioCaractere = i;
        // Called for its advance of `i` past one whole UTF-8 character, so an accented letter
        // reaches the upper-casing complete and not as a lone byte.
        velta::rtl::DecodeUtf8(minusculas, i);
        const std::string caractere = minusculas.substr(inicioCaractere, i - inicioCaractere);
        if (caractere == " ") {
            inicio = true;
            saida += caractere;
        } else if (inicio) {
            saida += velta::rtl::AnsiUpperCase(caractere);
            inicio = false;
        } else {
            saida += caractere;
        }
    }
    return saida;
}

std::string Digitos(std::string_view texto) {
    std::string d;
    for (char c : texto)
        if (c >= '0' && c <= '9')
            d += c;
    return d;
}

// Pads on the left but never cuts: digits already at or over `largura` come back whole.
std::string Zeros(std::string_view digitos, std::size_t largura) {
    if (digitos.size() >= largura)
        return std::string(digitos);
    return std::string(largura - digitos.size(), '0') + std::string(digitos);
}

// Breaks are removed, not replaced by a blank, so words parted by nothing but a break are joined.
// A CR left in a field would end its record in `Registros::Reg`.
std::string SemQuebras(std::string_view texto) {
    std::string s;
    for (char c : texto)
        if (c != '\r' && c != '\n')
            s += c;
    return s;
}

std::string Corta(std::string_view texto, std::size_t n) {
    return velta::rtl::Copy(texto, 1, static_cast<int>(n));
}

// Besides the listed characters this drops a NUL, since `strchr` also matches the terminator of
// its list.
std::string SemCaracteresDeArquivo(std::string_view texto) {
    std::string s;
    for (char c : texto)
        if (!std::strchr("\\/:*?<>|\"", c))
            s += c;
    return s;
}

// The returned reader holds a reference to `dataset` and pointers to its fields, so it must not
// outlive them. Copies of the reader share one cache. A returned reference stays valid as the map
// grows, but its value is overwritten by the next read through the same literal.
Coluna ColunaDe(const velta::db::Dataset& dataset) {
    // The fields found once by name; the names are the callers' literals, so
    // their text's address finds them again without comparing. Each field
    // keeps the value last read.
    using Chave = std::pair<const char*, std::size_t>;
    struct Hash {
        std::size_t operator()(const Chave& c) const {
            return std::hash<const void*>()(c.first) ^ c.second;
        }
    };
    struct Campo {
        velta::db::Field* field;
        Variant valor;
    };
    auto campos = std::make_shared<std::unordered_map<Chave, Campo, Hash>>();
    return [&dataset, campos](std::string_view nome) -> const Variant& {
        const Chave chave{nome.data(), nome.size()};
        auto achado = campos->find(chave);
        if (achado == campos->end())
            achado = campos->emplace(chave, Campo{&dataset.FieldByName(nome), Variant()}).first;
        // The value is read again on every call, because the dataset may have moved to another
        // row; just the search by name is saved.
        achado->second.valor = achado->second.field->Value();
        return achado->second.valor;
    };
}

// Open addressing with linear probing: returns the slot holding this address and length, or the
// free slot where it belongs. The mask needs a power-of-two table size, and the loop needs at
// least one free slot to end.
std::size_t ColunasDoTexto::Posicao(const char* texto, std::size_t tamanho) const {
    const std::size_t mascara = entradas_.size() - 1;
    std::size_t p = (reinterpret_cast<std::uintptr_t>(texto) >> 3 ^ tamanho) & mascara;
    while (entradas_[p].texto != nullptr &&
           (entradas_[p].texto != texto || entradas_[p].tamanho != tamanho))
        p = (p + 1) & mascara;
    return p;
}

// Finds a column's index by name once, then by the literal's address. The statement is not part of
// the key, so one object must serve statements with the same column order. Equal names at two
// addresses just take two entries. An unknown name raises before anything is stored.
int ColunasDoTexto::Indice(const velta::db::Statement& statement, std::string_view nome) {
    const std::size_t p = Posicao(nome.data(), nome.size());
    if (entradas_[p].texto != nullptr)
        return entradas_[p].indice;
    int indice = -1;
    for (int i = 0; i < statement.ColumnCount() && indice < 0; ++i)
        if (velta::rtl::SameText(statement.ColumnName(i), nome))
            indice = i;
    if (indice < 0)
        throw velta::rtl::Exception("Field '" + std::string(nome) + "' not found");
    entradas_[p] = Entrada{nome.data(), nome.size(), indice};
    // Kept at most half full, so that a search ends soon.
    if (++usadas_ * 2 > entradas_.size()) {
        std::vector<Entrada> antigas(entradas_.size() * 2);
        // The swap comes first because `Posicao` reads the size and slots of `entradas_`; the old
        // entries must be placed by the new mask.
        antigas.swap(entradas_);
        for (const Entrada& e : antigas)
            if (e.texto != nullptr)
                entradas_[Posicao(e.texto, e.tamanho)] = e;
    }
    return indice;
}

namespace {

// The ASCII characters the accent cleaner changes, found once.
struct CaracteresQueMudam {
    std::array<bool, 128> muda{};
    std::vector<unsigned char> lista;
    CaracteresQueMudam() {
        // Starts at 1, so a NUL is never marked and counts as a character to keep.
        for (int c = 1; c < 128; ++c)
            if (RetiraAcentos(std::string(1, static_cast<char>(c))) !=
                std::string(1, static_cast<char>(c))) {
                muda[static_cast<std::size_t>(c)] = true;
                lista.push_back(static_cast<unsigned char>(c));
            }
    }
    // The 0x80 test must come first: it keeps the index within the 128 entries of `muda`.
    bool Muda(unsigned char c) const { return c >= 0x80 || muda[c]; }
};

// Where the first character from `i` on that the cleaner may change is:
// eight characters at a time while none of them is one (a non-ASCII byte,
// or a byte equal to one of the few ASCII characters it changes).
std::size_t ProximaMudanca(std::string_view texto, std::size_t i, const CaracteresQueMudam& c) {
    constexpr std::uint64_t kUns = 0x0101010101010101ULL;
    constexpr std::uint64_t kAltos = 0x8080808080808080ULL;
    // Each listed character costs one more test per word, so with more than four the search goes
    // byte by byte from the start.
    if (c.lista.size() <= 4)
        while (i + 8 <= texto.size()) {
            std::uint64_t palavra;
            std::memcpy(&palavra, texto.data() + i, 8);
            std::uint64_t achados = palavra & kAltos;
            for (unsigned char especial : c.lista) {
                const std::uint64_t x = palavra ^ (kUns * especial);
                // The XOR turns a matching byte into zero, and the expression sets a high bit when
                // some byte is zero. A borrow may also mark a byte above a real match, so the
                // result tells that the word has a match, not where; the byte loop below finds the
                // place.
                achados |= (x - kUns) & ~x & kAltos;  // some byte equal to it
            }
            if (achados != 0)
                break;
            i += 8;
        }
    while (i < texto.size() && !c.Muda(static_cast<unsigned char>(texto[i])))
        ++i;
    return i;
}

}  // namespace

// Gives the cleaner nothing but the runs it may change. This relies on `RetiraAcentos` treating an
// ASCII character the same alone or among others, as the table was built one character at a time.
// UTF-8 characters are not split, since their bytes are all 0x80 or above and stay in one run.
std::string LimpaTexto(std::string_view texto) {
    static const CaracteresQueMudam caracteres;
    std::string saida;
    saida.reserve(texto.size());
    std::size_t i = 0;
    while (i < texto.size()) {
        // A run of characters the cleaner keeps goes as it stands.
        const std::size_t fimMantido = ProximaMudanca(texto, i, caracteres);
        saida.append(texto, i, fimMantido - i);
        i = fimMantido;
        // A run of characters the cleaner may change goes through it whole.
        std::size_t fim = i;
        while (fim < texto.size() && caracteres.Muda(static_cast<unsigned char>(texto[fim])))
            ++fim;
        if (fim > i)
            saida += RetiraAcentos(texto.substr(i, fim - i));
        i = fim;
    }
    return saida;
}

// User and suffix are stripped of characters a file name can't hold, so 15, 18 and user "a/b"
// start the name with "NFe_15-18_ab_". `dataHora` goes in as it stands: the caller must format it
// without ':' or '/'.
std::string NomeArquivo(double menor, double maior, std::string_view usuario,
                        std::string_view dataHora, std::string_view sufixo) {
    return "NFe_" + Dec(menor, 0) + "-" + Dec(maior, 0) + "_" + SemCaracteresDeArquivo(usuario) +
           "_" + std::string(dataHora) + SemCaracteresDeArquivo(sufixo) + ".txt";
}

// Writes the texts one after another in Windows-1252, replacing a file of the same name. Any
// failure raises the system's message, and what was written up to then stays on disk.
void GravaArquivo(const std::string& caminho, const std::vector<std::string>& textos) {
    // Binary mode keeps the bytes as built, with no line-end translation. The pointer closes the
    // file when an exception leaves the function.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> arquivo(std::fopen(caminho.c_str(), "wb"),
                                                            &std::fclose);
    if (!arquivo)
        throw std::runtime_error(std::strerror(errno));
    for (const std::string& texto : textos) {
        // Plain ASCII is the same in Windows-1252.
        const bool ascii = std::all_of(texto.begin(), texto.end(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        const std::string convertido = ascii ? std::string() : velta::rtl::Utf8ToWin1252(texto);
        const std::string& bytes = ascii ? texto : convertido;
        if (std::fwrite(bytes.data(), 1, bytes.size(), arquivo.get()) != bytes.size())
            throw std::runtime_error(std::strerror(errno));
    }
    if (std::fflush(arquivo.get()) != 0)
        throw std::runtime_error(std::strerror(errno));
    // `release` gives up ownership before closing, so the file isn't closed twice. The result is
    // checked because a write error may show up only at the close.
    if (std::fclose(arquivo.release()) != 0)
        throw std::runtime_error(std::strerror(errno));
}

// Stores one document's block under its key, with a header line of its own in front. No commit is
// made here, so the transaction is left to the caller or the connection's settings.
void GravaLog(Tipo tipo, double sequencial, const std::string& bloco) {
    const bool saida = TipoSaida(tipo);
    const std::string tabela =
        saida ? "VELTA_MAT.ARQUIVO_TEXTO_NFE" : "VELTA_MAT.ARQUIVO_TEXTO_NFE_ENTRADA";
    const std::string chave = saida ? "SEQUENCIAL_NOTA_SAIDA" : "SEQUENCIAL_NOTA_ENTRADA";
    velta::db::Params params;
    params.CreateParam("SEQUENCIAL").SetAsFloat(sequencial);
    params.CreateParam("NFE").SetAsString("NOTA FISCAL|1|\r" + bloco);
    // The row of the key is updated when it exists, else inserted; the two
    // statements are prepared once per connection.
    velta::db::Database& banco = velta::framework::DataBase();
    velta::db::Statement atualiza =
        banco.Prepare("UPDATE /*PRG#NFE*/ " + tabela +
                      " SET NFE = :NFE, DATA_CRIACAO = SYSDATE, USUARIO_CRIACAO = USER WHERE " +
                      chave + " = :SEQUENCIAL");
    atualiza.Execute(params);
    // No row touched means the key has no copy yet; the insert below then uses the same two
    // parameters.
    if (atualiza.RowsAffected() > 0)
        return;
    velta::db::Statement insere = banco.Prepare(
        "INSERT /*PRG#NFE*/ INTO " + tabela + " (" + chave +
        ", NFE, DATA_CRIACAO, USUARIO_CRIACAO) VALUES (:SEQUENCIAL, :NFE, SYSDATE, USER)");
    insere.Execute(params);
}

}  // namespace nfe_arquivo
