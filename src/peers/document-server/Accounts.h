#pragma once

// The document server's accounts: one per company and group, read from an
// INI file. Each section holds
//   cnpj, grupo, usuario       the cookie values the company's clients send
//   senha                      "pbkdf2-sha256$ITERATIONS$SALT$HASH" (hex),
//                              never the password itself
//   delimitador                the field delimiter of the replies ("|")
//   uf, ambiente, cidade       the company's state, SEFAZ environment (1, 2)
//                              and town (NFS-e)
//   kit                        the fiscal kit's INI file (servers file,
//                              trusted CAs, time-outs)
//   certificado                the company's PKCS#12
//   senha_certificado_arquivo  a file (mode 0600) holding its password
// Relative paths are taken from the accounts file's folder.

#include <string>
#include <vector>

namespace velta::peers::docserver {

struct Account {
    std::string section;
    std::string cnpj;
    std::string grupo;
    std::string usuario;
    std::string senhaHash;
    std::string delimitador = "|";
    std::string uf = "SP";
    int ambiente = 2;
    std::string cidade;
    std::string kit;
    std::string certificado;
    std::string senhaCertificado;  // read from its file; never logged

    // The password checked against the stored hash (constant time).
    bool SenhaConfere(const std::string& senha) const;
};

// Reads every account of the file; raises naming the file and section when
// a required value is missing.
std::vector<Account> ReadAccounts(const std::string& path);

// The stored form of a password: PBKDF2-HMAC-SHA256 with a random salt.
std::string HashPassword(const std::string& senha, int iterations = 20000);

}  // namespace velta::peers::docserver
