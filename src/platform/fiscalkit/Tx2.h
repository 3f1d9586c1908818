#pragma once

// TX2, the text in which a document reaches the kit: "INCLUIR" … "SALVAR"
// blocks of "name=value" lines, the name being the layout tag, "_" and the
// layout's field id (cProd_I02). Repeated groups are blocks of their own:
// items (INCLUIRITEM … SALVARITEM), billing (INCLUIRCOBRANCA …
// SALVARCOBRANCA) and parts (INCLUIRPARTE=id … SALVARPARTE=id).

#include <string>
#include <string_view>
#include <vector>

namespace velta::fiscalkit {

struct Tx2Field {
    std::string name;  // as written
    std::string tag;   // before the last "_"
    std::string id;    // after the last "_"
    std::string value;
    int line = 0;  // 1-based line of the text
};

struct Tx2Group {
    std::string kind;  // "ITEM", "COBRANCA" or "PARTE"
    std::string id;    // the part's id (PARTE only)
    int line = 0;
    std::vector<Tx2Field> fields;
    std::vector<Tx2Group> groups;
};

// One document: its fields and groups in the order written, and the
// directive lines that are not part of the XML.
struct Tx2Document {
    int line = 0;  // the "INCLUIR" line
    std::vector<Tx2Field> fields;
    std::vector<Tx2Group> groups;
    std::vector<Tx2Field> directives;  // EmailDestinatario, Assunto, impressora, …
    bool ignorarModo = false;          // "ignorarmodo=true" after "SALVAR"
};

// Reads the NF-e / NFC-e documents of a TX2 text. A block left open, a line
// outside a block, a closing line without its opening, or a field line
// without a layout id raises Exception naming the line.
std::vector<Tx2Document> ParseTx2Nfe(std::string_view text);

}  // namespace velta::fiscalkit
