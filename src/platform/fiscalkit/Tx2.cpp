#include "platform/fiscalkit/Tx2.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace velta::fiscalkit {

namespace {

[[noreturn]] void Fail(int line, const std::string& what) {
    throw rtl::Exception("TX2 inválido, linha " + std::to_string(line) + ": " + what);
}

// Directive lines of a document block: the kit's instructions, not fields.
bool IsDirective(const std::string& upperName) {
    static const char* const names[] = {
        "EMAILDESTINATARIO", "EMAILCCO", "EMAILCC", "ASSUNTO", "TEXTO", "ANEXAPDF", "IMPRESSORA"};
    for (const char* n : names)
        if (upperName == n)
            return true;
    return false;
}

}  // namespace

std::vector<Tx2Document> ParseTx2Nfe(std::string_view text) {
    std::vector<Tx2Document> docs;
    Tx2Document* doc = nullptr;   // the open document
    std::vector<Tx2Group*> open;  // the open groups, innermost last
    bool afterSave = false;       // just after a document's SALVAR
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string line(text.substr(pos, end - pos));
        pos = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string trimmed = rtl::Trim(line);
        if (trimmed.empty()) {
            if (end == text.size())
                break;
            continue;
        }
        const std::string upper = rtl::UpperCase(trimmed);
        const std::size_t eq = trimmed.find('=');
        const std::string upperName = rtl::UpperCase(rtl::Trim(trimmed.substr(0, eq)));

        if (upper == "INCLUIR") {
            if (doc)
                Fail(lineNo, "INCLUIR dentro do documento aberto na linha " +
                                 std::to_string(doc->line) + " (falta SALVAR)");
            docs.emplace_back();
            doc = &docs.back();
            doc->line = lineNo;
            afterSave = false;
        } else if (upper == "SALVAR") {
            if (!doc)
                Fail(lineNo, "SALVAR sem INCLUIR");
            if (!open.empty())
                Fail(lineNo, "SALVAR com o grupo aberto na linha " +
                                 std::to_string(open.back()->line) + " sem fechar");
            doc = nullptr;
            afterSave = true;
        } else if (upper == "INCLUIRITEM" || upper == "INCLUIRCOBRANCA" ||
                   upperName == "INCLUIRPARTE") {
            if (!doc)
                Fail(lineNo, trimmed + " fora de um documento");
            Tx2Group group;
            group.line = lineNo;
            if (upperName == "INCLUIRPARTE") {
                group.kind = "PARTE";
                group.id = rtl::Trim(eq == std::string::npos ? "" : trimmed.substr(eq + 1));
            } else {
                group.kind = upper.substr(7);
            }
            std::vector<Tx2Group>& into = open.empty() ? doc->groups : open.back()->groups;
            into.push_back(std::move(group));
            open.push_back(&into.back());
        } else if (upper == "SALVARITEM" || upper == "SALVARCOBRANCA" ||
                   upperName == "SALVARPARTE") {
            const std::string kind = upperName == "SALVARPARTE" ? "PARTE" : upper.substr(6);
            const std::string id = upperName == "SALVARPARTE" && eq != std::string::npos
                                       ? rtl::Trim(trimmed.substr(eq + 1))
                                       : std::string();
            if (open.empty() || open.back()->kind != kind ||
                rtl::UpperCase(open.back()->id) != rtl::UpperCase(id))
                Fail(lineNo, trimmed + " sem o INCLUIR correspondente");
            open.pop_back();
        } else if (afterSave && !doc && upperName == "IGNORARMODO") {
            docs.back().ignorarModo = rtl::UpperCase(rtl::Trim(trimmed.substr(eq + 1))) == "TRUE";
        } else if (!doc && (upperName == "FORMATO" || upperName == "NUMLOTE")) {
            // The batch's header lines.
        } else {
            if (!doc)
                Fail(lineNo, "linha fora de um documento: " + trimmed);
            if (eq == std::string::npos)
                Fail(lineNo, "linha sem \"=\": " + trimmed);
            Tx2Field field;
            field.name = rtl::Trim(trimmed.substr(0, eq));
            // The value as written, only the line end's blanks dropped.
            field.value = rtl::Trim(line.substr(line.find('=') + 1));
            field.line = lineNo;
            if (IsDirective(upperName) && open.empty()) {
                doc->directives.push_back(std::move(field));
                continue;
            }
            const std::size_t us = field.name.rfind('_');
            if (us == std::string::npos || us == 0 || us + 1 == field.name.size())
                Fail(lineNo, "campo desconhecido " + field.name);
            field.tag = field.name.substr(0, us);
            field.id = field.name.substr(us + 1);
            (open.empty() ? doc->fields : open.back()->fields).push_back(std::move(field));
        }
        if (end == text.size())
            break;
    }
    if (doc)
        Fail(doc->line, "INCLUIR sem SALVAR");
    return docs;
}

}  // namespace velta::fiscalkit
