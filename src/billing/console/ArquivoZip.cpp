/*
 * Builds a zip file in a single forward pass over one output stream. Each added entry is
 * compressed whole in memory, written behind its local header and remembered in entradas_ with its
 * checksum, sizes and offset. Fecha turns that list into the central directory, so it has to come
 * after the last Adiciona. The time stamp is taken once in the constructor and shared by the
 * entries.
 */
#include "billing/console/ArquivoZip.h"

#include <zlib.h>

#include <ctime>
#include <iterator>

#include "platform/rtl/Exceptions.h"

namespace {

// Low byte first, as zip requires, whatever the byte order of the host: 0x0800 goes out as 00 08.
void U16(std::string& s, std::uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}

void U32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

constexpr std::uint16_t kVersao = 20;
// Flags the entry name as UTF-8. The name bytes are written as received, so callers must pass
// UTF-8.
constexpr std::uint16_t kNomeUtf8 = 0x0800;
constexpr std::uint16_t kDeflate = 8;

std::string Deflate(std::string_view dados) {
    z_stream z{};
    // Negative window bits give a raw deflate stream without zlib's header and trailer, the form a
    // zip entry holds; its checksum travels in the zip headers instead.
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw velta::rtl::Exception("Falha ao iniciar a compactação.");
    // With room for the worst case, a single deflate call with Z_FINISH can complete the stream,
    // so a result other than Z_STREAM_END is a failure.
    std::string saida(deflateBound(&z, static_cast<uLong>(dados.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.data()));
    z.avail_in = static_cast<uInt>(dados.size());
    z.next_out = reinterpret_cast<Bytef*>(saida.data());
    z.avail_out = static_cast<uInt>(saida.size());
    const int r = deflate(&z, Z_FINISH);
    const auto escrito = z.total_out;
    // Released before the result is tested, so the throwing path frees zlib's state too.
    deflateEnd(&z);
    if (r != Z_STREAM_END)
        throw velta::rtl::Exception("Falha ao compactar o arquivo.");
    saida.resize(escrito);
    return saida;
}

}  // namespace

ArquivoZip::ArquivoZip(const std::string& caminho)
    : caminho_(caminho), saida_(caminho, std::ios::binary | std::ios::trunc) {
    if (!saida_)
        throw velta::rtl::Exception("Não foi possível criar o arquivo " + caminho);
    const std::time_t agora = std::time(nullptr);
    std::tm t{};
    localtime_r(&agora, &t);
    // Seconds are stored in steps of two to fit five bits: 13:45:31 packs as 13, 45 and 15.
    hora_ = static_cast<std::uint16_t>((t.tm_hour << 11) | (t.tm_min << 5) | (t.tm_sec / 2));
    // Zip years count from 1980 and tm_year from 1900, hence the 80; tm_mon starts at 0, hence the
    // 1.
    data_ = static_cast<std::uint16_t>(((t.tm_year - 80) << 9) | ((t.tm_mon + 1) << 5) | t.tm_mday);
}

ArquivoZip::~ArquivoZip() {
    if (!fechado_) {
        // An exception leaving a destructor would end the program, so a failed close is silent
        // here; call Fecha to learn of it.
        try {
            Fecha();
        } catch (...) {
        }
    }
}

void ArquivoZip::Adiciona(std::string_view nome, std::string_view conteudo) {
    Entrada e;
    e.nome = std::string(nome);
    e.crc = static_cast<std::uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(conteudo.data()),
                                             static_cast<uInt>(conteudo.size())));
    const std::string comprimido = Deflate(conteudo);
    e.comprimido = static_cast<std::uint32_t>(comprimido.size());
    e.tamanho = static_cast<std::uint32_t>(conteudo.size());
    // Must be read before the header is written, because the directory points at the header's
    // first byte.
    e.posicao = static_cast<std::uint32_t>(saida_.tellp());
    std::string cabecalho;
    U32(cabecalho, 0x04034b50);
    U16(cabecalho, kVersao);
    U16(cabecalho, kNomeUtf8);
    U16(cabecalho, kDeflate);
    U16(cabecalho, hora_);
    U16(cabecalho, data_);
    U32(cabecalho, e.crc);
    U32(cabecalho, e.comprimido);
    U32(cabecalho, e.tamanho);
    U16(cabecalho, static_cast<std::uint16_t>(e.nome.size()));
    U16(cabecalho, 0);
    cabecalho += e.nome;
    saida_.write(cabecalho.data(), static_cast<std::streamsize>(cabecalho.size()));
    saida_.write(comprimido.data(), static_cast<std::streamsize>(comprimido.size()));
    if (!saida_)
        throw velta::rtl::Exception("Falha ao gravar o arquivo " + caminho_);
    // Recorded only after a successful write, so the directory does not list an entry whose write
    // failed.
    entradas_.push_back(std::move(e));
}

void ArquivoZip::AdicionaArquivo(std::string_view nome, const std::string& caminho) {
    std::ifstream entrada(caminho, std::ios::binary);
    if (!entrada)
        throw velta::rtl::Exception("Não foi possível ler o arquivo " + caminho);
    const std::string conteudo((std::istreambuf_iterator<char>(entrada)),
                               std::istreambuf_iterator<char>());
    Adiciona(nome, conteudo);
}

void ArquivoZip::Fecha() {
    if (fechado_)
        return;
    // Set before writing, so that the destructor does not try again after a failure.
    fechado_ = true;
    const auto inicio = static_cast<std::uint32_t>(saida_.tellp());
    std::string diretorio;
    for (const Entrada& e : entradas_) {
        U32(diretorio, 0x02014b50);
        U16(diretorio, kVersao);
        U16(diretorio, kVersao);
        U16(diretorio, kNomeUtf8);
        U16(diretorio, kDeflate);
        U16(diretorio, hora_);
        U16(diretorio, data_);
        U32(diretorio, e.crc);
        U32(diretorio, e.comprimido);
        U32(diretorio, e.tamanho);
        U16(diretorio, static_cast<std::uint16_t>(e.nome.size()));
        U16(diretorio, 0);
        U16(diretorio, 0);
        U16(diretorio, 0);
        U16(diretorio, 0);
        U32(diretorio, 0);
        U32(diretorio, e.posicao);
        diretorio += e.nome;
    }
    std::string fim;
    U32(fim, 0x06054b50);
    U16(fim, 0);
    U16(fim, 0);
    U16(fim, static_cast<std::uint16_t>(entradas_.size()));
    U16(fim, static_cast<std::uint16_t>(entradas_.size()));
    U32(fim, static_cast<std::uint32_t>(diretorio.size()));
    U32(fim, inicio);
    U16(fim, 0);
    saida_.write(diretorio.data(), static_cast<std::streamsize>(diretorio.size()));
    saida_.write(fim.data(), static_cast<std::streamsize>(fim.size()));
    saida_.close();
    // Tested after close, which flushes the buffer and can itself fail.
    if (saida_.fail())
        throw velta::rtl::Exception("Falha ao gravar o arquivo " + caminho_);
}
