// The gzip-in-Base64 messages of the reception and distribution services:
// what is compressed comes back whole, and what is no such message (a
// trailer whose size does not match among them) is refused.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/fiscalkit/Compression.h"
#include "platform/rtl/Base64.h"
#include "platform/rtl/Exceptions.h"

using namespace velta;

namespace {

// The gzip bytes of a message with the trailer's size field set to `tamanho`.
std::string ComTamanhoDeclarado(const std::string& mensagem, std::uint32_t tamanho) {
    std::string gzip = *rtl::DecodeBase64(mensagem);
    for (int i = 0; i < 4; ++i)
        gzip[gzip.size() - 4 + i] = static_cast<char>((tamanho >> (8 * i)) & 0xFF);
    return rtl::EncodeBase64(gzip);
}

std::string TextoGrande() {
    std::string xml = "<nfeProc>";
    for (int i = 0; xml.size() < 600 * 1024; ++i)
        xml += "<det nItem=\"" + std::to_string(i) + "\"><vProd>" +
               std::to_string(i * 7919 % 100003) + ".50</vProd></det>";
    return xml + "</nfeProc>";
}

}  // namespace

TEST(Compression, WhatIsCompressedComesBackWhole) {
    const std::string grande = TextoGrande();
    for (const std::string& texto : {std::string(), std::string("<a/>"), grande})
        EXPECT_EQ(fiscalkit::DecompressMessage(fiscalkit::CompressMessage(texto)), texto)
            << texto.size();
    // Line breaks and blanks between the Base64 characters are dropped.
    std::string quebrada = fiscalkit::CompressMessage(grande);
    for (std::size_t i = 76; i < quebrada.size(); i += 78)
        quebrada.insert(i, i % 2 == 0 ? "\r\n" : " \t");
    EXPECT_EQ(fiscalkit::DecompressMessage(quebrada), grande);
}

TEST(Compression, WhatIsNoGzipInBase64OrPastTenMegabytesIsRefused) {
    const std::string boa = fiscalkit::CompressMessage(TextoGrande());
    const std::string gzip = *rtl::DecodeBase64(boa);
    const std::string enorme = fiscalkit::CompressMessage(std::string(10u * 1024 * 1024 + 1, 'x'));
    for (const std::string& ruim :
         {std::string(), std::string("isto nao e base64"), rtl::EncodeBase64("texto simples"),
          rtl::EncodeBase64(gzip.substr(0, gzip.size() / 2)), boa.substr(0, boa.size() - 4), enorme,
          ComTamanhoDeclarado(boa, 0), ComTamanhoDeclarado(boa, 1),
          ComTamanhoDeclarado(boa, static_cast<std::uint32_t>(gzip.size())),
          ComTamanhoDeclarado(boa, 0xFFFFFFFFu)})
        EXPECT_THROW(fiscalkit::DecompressMessage(ruim), rtl::Exception) << ruim.substr(0, 40);
}
