#include "platform/os/Digest.h"

#include <openssl/evp.h>

#include "platform/rtl/Exceptions.h"

namespace velta::os {

std::array<std::uint8_t, 20> Sha1(std::string_view bytes) {
    std::array<std::uint8_t, 20> digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha1(), nullptr) != 1 ||
        length != digest.size())
        throw rtl::Exception("SHA-1 is not available in the crypto library");
    return digest;
}

}  // namespace velta::os
