#pragma once

// The distribution XML of the demo's authorised NF-e: each note's NF-e made
// by the fiscal kit from the note, its client and its order's items, signed
// with the company's certificate and stored with its protocol, as the kit
// console stores what SEFAZ authorises.

#include <string>

namespace velta::db {
class Database;
}

namespace velta::database::demo {

// The company's PKCS#12 certificate and its password.
struct DemoCertificate {
    std::string pkcs12;
    std::string password;
};

// Stores ARQUIVO_NFE (the nfeProc) of every authorised model-55 NF-e of the
// demo with a valid access key, and its protocol number and time where the
// note has none. Raises Exception naming the note when the kit refuses it.
void StoreAuthorisedNfeXml(db::Database& database, const DemoCertificate& certificate);

}  // namespace velta::database::demo
