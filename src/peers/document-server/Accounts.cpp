/*
 * Loads the document server's accounts from an INI file and makes and checks their password
 * hashes. ReadAccounts builds one Account per section and throws at the first bad one, so the
 * caller gets the complete list or none. HashPassword writes the four-part text that
 * Account::SenhaConfere later splits and recomputes. Both go through Derive, and because the
 * iteration count and salt travel inside the text, hashes made with different counts can stand
 * side by side.
 */
#include "peers/document-server/Accounts.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/os/IniFile.h"

namespace velta::peers::docserver {

namespace {

// Gives two lowercase digits per byte, so 0xAF becomes "af". SenhaConfere compares this text as it
// is, so a stored hash in capitals does not match.
std::string Hex(const unsigned char* data, std::size_t size) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < size; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 15];
    }
    return out;
}

std::string Unhex(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        out += static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16));
    return out;
}

// The salt is the raw bytes, not their hex text; the 32-byte key comes back as 64 hex digits.
std::string Derive(const std::string& senha, const std::string& salt, int iterations) {
    unsigned char key[32];
    if (PKCS5_PBKDF2_HMAC(senha.data(), static_cast<int>(senha.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(), sizeof key,
                          key) != 1)
        throw std::runtime_error("PBKDF2 failed");
    return Hex(key, sizeof key);
}

// getline yields no part after a final separator: "a$b$c$" gives three parts, so SenhaConfere's
// count of four also refuses an empty hash.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> out;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, separator))
        out.push_back(part);
    return out;
}

std::string Trim(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

}  // namespace

bool Account::SenhaConfere(const std::string& senha) const {
    const auto parts = Split(senhaHash, '$');
    if (parts.size() != 4 || parts[0] != "pbkdf2-sha256")
        return false;
    int iterations = 0;
    try {
        iterations = std::stoi(parts[1]);
    } catch (const std::exception&) {
        return false;
    }
    if (iterations < 1)
        return false;
    const std::string derived = Derive(senha, Unhex(parts[2]), iterations);
    // The sizes are compared first because CRYPTO_memcmp reads derived.size() bytes from both
    // sides.
    return derived.size() == parts[3].size() &&
           CRYPTO_memcmp(derived.data(), parts[3].data(), derived.size()) == 0;
}

std::string HashPassword(const std::string& senha, int iterations) {
    unsigned char salt[16];
    if (RAND_bytes(salt, sizeof salt) != 1)
        throw std::runtime_error("no random bytes for the salt");
    const std::string saltText(reinterpret_cast<char*>(salt), sizeof salt);
    return "pbkdf2-sha256$" + std::to_string(iterations) + "$" + Hex(salt, sizeof salt) + "$" +
           Derive(senha, saltText, iterations);
}

std::vector<Account> ReadAccounts(const std::string& path) {
    if (!std::ifstream(path))
        throw std::runtime_error("the accounts file cannot be read: " + path);
    // "/etc/x/accounts.ini" gives "/etc/x/". Without a slash, rfind returns npos, npos + 1 wraps
    // to 0 and the folder is empty.
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    // An empty value stays empty, so an unset path does not turn into the folder itself.
    auto place = [&](const std::string& value) {
        return value.empty() || value[0] == '/' ? value : folder + value;
    };
    const os::IniFile ini(path);
    std::vector<Account> accounts;
    for (const std::string& section : ini.ReadSections()) {
        Account a;
        a.section = section;
        auto value = [&](const char* key, bool required) {
            std::string v = ini.ReadString(section, key);
            if (required && v.empty())
                throw std::runtime_error("the account [" + section + "] of " + path + " has no " +
                                         key);
            return v;
        };
        a.cnpj = value("cnpj", true);
        a.grupo = value("grupo", true);
        a.usuario = value("usuario", true);
        a.senhaHash = value("senha", true);
        if (a.senhaHash.rfind("pbkdf2-sha256$", 0) != 0)
            throw std::runtime_error("the account [" + section + "] of " + path +
                                     " keeps no password hash (pbkdf2-sha256$...)");
        a.delimitador = ini.ReadString(section, "delimitador", "|");
        a.uf = ini.ReadString(section, "uf", "SP");
        const std::string ambiente = ini.ReadString(section, "ambiente", "2");
        // Anything but exactly "1" falls back to 2, so a mistyped value does not select
        // environment 1.
        a.ambiente = ambiente == "1" ? 1 : 2;
        a.cidade = ini.ReadString(section, "cidade");
        a.kit = place(value("kit", false));
        a.certificado = place(value("certificado", false));
        const std::string senhaArquivo = place(value("senha_certificado_arquivo", false));
        if (!senhaArquivo.empty()) {
            std::ifstream in(senhaArquivo);
            if (!in)
                throw std::runtime_error("the certificate password file of [" + section +
                                         "] cannot be read: " + senhaArquivo);
            std::string text((std::istreambuf_iterator<char>(in)), {});
            // Editors usually end a file with a line break, which would otherwise become part of
            // the password. Trim cuts only at the end; leading spaces are kept.
            a.senhaCertificado = Trim(text);
        }
        accounts.push_back(std::move(a));
    }
    return accounts;
}

}  // namespace velta::peers::docserver
