#pragma once

// The XML export of one service invoice through the document server, as
// both consoles do it: the server exports the invoice (its number, its issue
// date and the company's town) and answers the address of the file, which
// is fetched only from that server and kept only when it is XML, as
// pasta/<number>.xml. Failures raise their text.

#include <string>

class TManagerEdoc;
namespace velta::rtl {
class Variant;
}

void ExportarXmlNFSe(TManagerEdoc& servidor, const velta::rtl::Variant& id_nota_fiscal,
                     const std::string& cidade, const std::string& cnpj, const std::string& pasta);
