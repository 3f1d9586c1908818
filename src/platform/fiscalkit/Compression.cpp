#include "platform/fiscalkit/Compression.h"

#include <zlib.h>

#include <algorithm>

#include "platform/rtl/Base64.h"
#include "platform/rtl/Exceptions.h"

namespace velta::fiscalkit {

namespace {

// 15 window bits + 16: the gzip wrapper.
constexpr int kGzip = 15 + 16;

// A message of more than 10 MB is no document of these layouts.
constexpr std::size_t kLimite = 10u * 1024 * 1024;

// The room the inflated text needs: the size the gzip trailer states (the
// last four bytes, little-endian), within what deflate can reach from this
// many bytes and the limit; the inflation grows it should the trailer lie.
std::size_t OutputSize(const std::string& gzip) {
    const std::size_t alcance = std::min(kLimite, gzip.size() * 1032 + 1024);
    if (gzip.size() < 18)
        return std::min(alcance, std::size_t{1024});
    const auto* t = reinterpret_cast<const unsigned char*>(gzip.data() + gzip.size() - 4);
    const std::size_t declarado = static_cast<std::size_t>(t[0]) | std::size_t{t[1]} << 8 |
                                  std::size_t{t[2]} << 16 | std::size_t{t[3]} << 24;
    return std::clamp(declarado, std::size_t{1}, alcance);
}

}  // namespace

std::string CompressMessage(std::string_view xml) {
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, kGzip, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw rtl::Exception("Não foi possível compactar a mensagem");
    std::string out(deflateBound(&z, static_cast<uLong>(xml.size())) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(xml.data()));
    z.avail_in = static_cast<uInt>(xml.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    if (rc != Z_STREAM_END)
        throw rtl::Exception("Não foi possível compactar a mensagem");
    return rtl::EncodeBase64(out);
}

std::string DecompressMessage(std::string_view base64) {
    // Blanks and line breaks between the Base64 characters are dropped (no
    // Base64 character is at or below the blank, so one plain count tells).
    std::string compact;
    if (std::count_if(base64.begin(), base64.end(),
                      [](char c) { return static_cast<unsigned char>(c) <= ' '; }) != 0) {
        compact.reserve(base64.size());
        for (char c : base64)
            if (c != ' ' && c != '\n' && c != '\r' && c != '\t')
                compact += c;
        base64 = compact;
    }
    const std::optional<std::string> bytes = rtl::DecodeBase64(base64);
    if (!bytes || bytes->empty())
        throw rtl::Exception("Mensagem compactada inválida: não está em Base64");
    z_stream z{};
    if (inflateInit2(&z, kGzip) != Z_OK)
        throw rtl::Exception("Mensagem compactada inválida");
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes->data()));
    z.avail_in = static_cast<uInt>(bytes->size());
    std::string out(OutputSize(*bytes), '\0');
    std::size_t total = 0;
    int rc = Z_OK;
    while (rc == Z_OK) {
        if (total == out.size()) {
            if (out.size() >= kLimite) {
                rc = Z_DATA_ERROR;
                break;
            }
            out.resize(std::min(kLimite, out.size() * 2));
        }
        z.next_out = reinterpret_cast<Bytef*>(out.data() + total);
        z.avail_out = static_cast<uInt>(out.size() - total);
        rc = inflate(&z, Z_NO_FLUSH);
        total = out.size() - z.avail_out;
    }
    inflateEnd(&z);
    if (rc != Z_STREAM_END)
        throw rtl::Exception("Mensagem compactada inválida: não está no formato gzip");
    out.resize(total);
    return out;
}

}  // namespace velta::fiscalkit
