/*
 * Reads TX2 text line by line into documents, with their fields, nested groups and directives, in
 * a single pass. The parser's state is the open document plus a stack of open groups; each line
 * either opens a block, closes the innermost one or adds a field to it. Blocks must close in the
 * reverse order of opening, and the first line that breaks the rules raises through Fail with its
 * number, so a caller gets the whole text parsed or nothing.
 */
#include "platform/fiscalkit/Tx2.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace velta::fiscalkit {

namespace {

// Being noreturn, it lets the checks below go on to use doc or the open group without an else
// branch.
[[noreturn]] void Fail(int line, const std::string& what) {
    throw rtl::Exception("TX2 inválido, linha " + std::to_string(line) + ": " + what);
}

// The text without the blanks and control characters at its ends, as
// rtl::Trim drops them, without a copy.
std::string_view Trimmed(std::string_view s) {
    // The cast matters where char is signed: bytes from 0x80 up, as in accented UTF-8 letters,
    // would compare as negative and be trimmed as blanks.
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ')
        s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ')
        s.remove_suffix(1);
    return s;
}

// Directive lines of a document block: the kit's instructions, not fields.
bool IsDirective(std::string_view name) {
    static constexpr std::string_view names[] = {
        "EMAILDESTINATARIO", "EMAILCCO", "EMAILCC", "ASSUNTO", "TEXTO", "ANEXAPDF", "IMPRESSORA"};
    // The whole name must match, so TEXTO is a directive while a name such as TEXTO_A01 is an
    // ordinary field.
    for (const std::string_view n : names)
        if (rtl::SameText(name, n))
            return true;
    return false;
}

}  // namespace

std::vector<Tx2Document> ParseTx2Nfe(std::string_view text) {
    std::vector<Tx2Document> docs;
    Tx2Document* doc = nullptr;   // the open document
    // These point into the groups vectors of the document. They stay valid because a new group is
    // added only to the innermost open one, so a vector holding an open group does not grow until
    // that group closes.
    std::vector<Tx2Group*> open;  // the open groups, innermost last
    bool afterSave = false;       // just after a document's SALVAR
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const std::string_view trimmed = Trimmed(line);
        if (trimmed.empty()) {
            if (end == text.size())
                break;
            continue;
        }
        // The first "=" splits the line, so a value may contain more of them. Without one, eq is
        // npos and name becomes the whole trimmed line.
        const std::size_t eq = trimmed.find('=');
        const std::string_view name = Trimmed(trimmed.substr(0, eq));
        // One test takes the whole line, the other only what stands left of the "=". A line
        // SALVAR=1 therefore closes nothing and is treated as a field.
        const auto is = [&](std::string_view word) { return rtl::SameText(trimmed, word); };
        const auto named = [&](std::string_view word) { return rtl::SameText(name, word); };

        if (is("INCLUIR")) {
            if (doc)
                Fail(lineNo, "INCLUIR dentro do documento aberto na linha " +
                                 std::to_string(doc->line) + " (falta SALVAR)");
            docs.emplace_back();
            doc = &docs.back();
            // The previous document's field count serves as the guess for this one, 64 for the
            // first. It only saves reallocations. Adding to docs cannot strand doc, which is null
            // whenever a new block starts.
            doc->fields.reserve(docs.size() > 1 ? docs[docs.size() - 2].fields.size() : 64);
            doc->line = lineNo;
            afterSave = false;
        } else if (is("SALVAR")) {
            if (!doc)
                Fail(lineNo, "SALVAR sem INCLUIR");
            if (!open.empty())
                Fail(lineNo, "SALVAR com o grupo aberto na linha " +
                                 std::to_string(open.back()->line) + " sem fechar");
            doc = nullptr;
            afterSave = true;
        } else if (is("INCLUIRITEM") || is("INCLUIRCOBRANCA") || named("INCLUIRPARTE")) {
            if (!doc)
                Fail(lineNo, std::string(trimmed) + " fora de um documento");
            Tx2Group group;
            group.line = lineNo;
            if (named("INCLUIRPARTE")) {
                group.kind = "PARTE";
                group.id = rtl::Trim(eq == std::string::npos ? "" : trimmed.substr(eq + 1));
            } else {
                // Dropping the 7 letters of INCLUIR leaves the kind: INCLUIRITEM gives ITEM. The
                // closing branch drops the 6 of SALVAR, so both sides yield the same word.
                group.kind = rtl::UpperCase(trimmed.substr(7));
            }
            std::vector<Tx2Group>& into = open.empty() ? doc->groups : open.back()->groups;
            // A group has about as many fields as the one of its kind before it.
            if (!into.empty() && into.back().kind == group.kind)
                group.fields.reserve(into.back().fields.size());
            // The group is moved into place first and its address taken from the vector; a pointer
            // to the local would dangle after this pass.
            into.push_back(std::move(group));
            open.push_back(&into.back());
        } else if (is("SALVARITEM") || is("SALVARCOBRANCA") || named("SALVARPARTE")) {
            const std::string kind =
                named("SALVARPARTE") ? "PARTE" : rtl::UpperCase(trimmed.substr(6));
            const std::string_view id = named("SALVARPARTE") && eq != std::string::npos
                                            ? Trimmed(trimmed.substr(eq + 1))
                                            : std::string_view();
            // Kind and id must both match the innermost group: INCLUIRPARTE=A followed by
            // SALVARPARTE=B fails. Items and billing compare with an empty id.
            if (open.empty() || open.back()->kind != kind || !rtl::SameText(open.back()->id, id))
                Fail(lineNo, std::string(trimmed) + " sem o INCLUIR correspondente");
            // Only the pointer leaves the stack; the group stays in its document.
            open.pop_back();
        } else if (afterSave && !doc && named("IGNORARMODO")) {
            // Applies to the last document closed, and any value but TRUE turns the flag off. With
            // no "=", eq + 1 wraps to 0, the word itself is compared and the flag is false.
            docs.back().ignorarModo = rtl::SameText(Trimmed(trimmed.substr(eq + 1)), "TRUE");
        } else if (!doc && (named("FORMATO") || named("NUMLOTE"))) {
            // The batch's header lines.
        } else {
            if (!doc)
                Fail(lineNo, "linha fora de um documento: " + std::string(trimmed));
            if (eq == std::string::npos)
                Fail(lineNo, "linha sem \"=\": " + std::string(trimmed));
            // A directive outside the groups; any other line a field of the
            // innermost open group, named tag "_" id.
            const bool directive = open.empty() && IsDirective(name);
            // The last underscore divides the name: cProd_I02 gives tag cProd and id I02, and
            // a_b_I02 gives a_b and I02. An empty half, as in _I02 or cProd_, is refused. A
            // directive name inside a group has no underscore and fails here too.
            const std::size_t us = name.rfind('_');
            if (!directive && (us == std::string_view::npos || us == 0 || us + 1 == name.size()))
                Fail(lineNo, "campo desconhecido " + std::string(name));
            std::vector<Tx2Field>& into = directive      ? doc->directives
                                          : open.empty() ? doc->fields
                                                         : open.back()->fields;
            Tx2Field& field = into.emplace_back();
            field.name = name;
            // The value as written, only the line end's blanks dropped.
            field.value = Trimmed(line.substr(line.find('=') + 1));
            field.line = lineNo;
            if (!directive) {
                field.tag = name.substr(0, us);
                field.id = name.substr(us + 1);
            }
        }
        if (end == text.size())
            break;
    }
    // The text ended inside a block, so the line reported is the one that opened it.
    if (doc)
        Fail(doc->line, "INCLUIR sem SALVAR");
    return docs;
}

}  // namespace velta::fiscalkit
