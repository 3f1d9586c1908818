/*
 * Turns TX2 text into unsigned CTe elements of layout 4.00. The text is first parsed into a tree
 * of records, then each record's fields are placed by layout path in a tree that follows the
 * schema model, and that tree is emitted through libxml2 and validated before it is serialised.
 * Parsing errors and most placement errors name the TX2 line, so records and fields carry their
 * line number all the way through. The record parser takes the main record's name as a parameter
 * and holds nothing specific to the CT-e.
 */
#include "platform/fiscalkit/CteBuilder.h"

#include <libxml/tree.h>

#include "platform/fiscalkit/AccessKey.h"
#include "platform/fiscalkit/CteLayout.h"
#include "platform/fiscalkit/LayoutTree.h"
#include "platform/fiscalkit/SchemaFolders.h"
#include "platform/fiscalkit/SchemaModel.h"
#include "platform/fiscalkit/SchemaValidator.h"
#include "platform/fiscalkit/XmlText.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace velta::fiscalkit {

namespace {

constexpr const char* kCteNamespace = "http://www.portalfiscal.inf.br/cte";

[[noreturn]] void FailLine(int line, const std::string& what) {
    throw rtl::Exception("TX2 inválido, linha " + std::to_string(line) + ": " + what);
}

[[noreturn]] void Fail(const CteTx2Field& f, const std::string& what) {
    throw rtl::Exception("TX2 inválido, linha " + std::to_string(f.line) + ", campo " + f.name +
                         ": " + what);
}

// Compares without regard to case and asks for at least one character after the prefix, so a bare
// "incluir" does not match and ends up refused as a line without a field.
bool StartsWithText(const std::string& text, const char* prefix) {
    const std::size_t n = std::char_traits<char>::length(prefix);
    return text.size() > n && rtl::SameText(text.substr(0, n), prefix);
}

// Builds the layout tree of one document. The nodes point into the schema model, which must
// outlive both the converter and the tree. Use a new converter for each document: rntrc_ is not
// reset, so a second Build would inherit the first document's value.
class Converter {
public:
    explicit Converter(const SchemaModel& model) : model_(model) {}

    std::unique_ptr<LayoutNode> Build(const CteTx2Record& doc) {
        auto root = std::make_unique<LayoutNode>();
        root->schema = &model_.Root();
        Place(*root, {}, doc, "CTe");
        for (const CteTx2Record& g : doc.groups)
            Group(*root, {}, g);
        return root;
    }

    // The road modal's RNTRC: infModal is open in the layout.
    const std::string& Rntrc() const { return rntrc_; }

private:
    // Walks the path parts from index from up to to, handing the layout code a callback that turns
    // its complaints into errors naming the TX2 line and field.
    LayoutNode* Reach(LayoutNode& node, const std::vector<std::string>& path, std::size_t from,
                      std::size_t to, const CteTx2Field& f) {
        return ReachLayoutPath(node, path, from, to,
                               [&f](const std::string& what) { Fail(f, what); });
    }

    void Leaf(LayoutNode& context, const std::vector<std::string>& path, std::size_t from,
              const std::string& value, const CteTx2Field& f) {
        AddLayoutLeaf(context, path, from, value, [&f](const std::string& what) { Fail(f, what); });
    }

    // The fields of one record below its node, whose path below infCte is
    // contextPath.
    void Place(LayoutNode& context, const std::vector<std::string>& contextPath,
               const CteTx2Record& record, const std::string& recordName) {
        for (const CteTx2Field& f : record.fields) {
            // An empty value counts as an absent field. The test comes before the lookup, so an
            // empty field is skipped even when its number is unknown to the layout.
            if (f.value.empty())
                continue;
            const CteLayoutField* layout = FindCteField(recordName, f.id);
            if (!layout)
                Fail(f,
                     "campo desconhecido no registro " + record.name + " do leiaute do CT-e 4.00");
            const std::string path(layout->path);
            // An empty path marks a field the layout knows but that has no place of its own in the
            // tree.
            if (path.empty())
                continue;
            std::vector<std::string> parts = SplitLayoutPath(path);
            const std::string element = LayoutAttrName(parts.back());
            // The number alone selects the layout entry; comparing the name as well catches a
            // field whose number belongs to another element, which would otherwise put the value
            // in the wrong place.
            if (!rtl::SameText(f.tag, element))
                Fail(f, "o campo " + std::string(layout->id) + " do leiaute é " + element);
            // Kept aside instead of placed in the tree; ConvertDocument writes it once the tree
            // has been emitted.
            if (path == "infCTeNorm/infModal/rodo/RNTRC") {
                rntrc_ = f.value;
                continue;
            }
            // Layout paths start at infCte, so the field's path must begin with the record's own
            // path and go deeper. With a context of imp/ICMS, the path imp/ICMS/ICMSSN/indSN
            // passes and Leaf starts at part 2, ICMSSN. The size test comes first because
            // std::equal would otherwise read past the end of parts.
            if (parts.size() <= contextPath.size() ||
                !std::equal(contextPath.begin(), contextPath.end(), parts.begin()))
                Fail(f, "o campo não pertence ao registro " + record.name);
            Leaf(context, parts, contextPath.size(), f.value, f);
            // The Simples Nacional group carries its fixed CST.
            if (path == "imp/ICMS/ICMSSN/indSN")
                Leaf(context, SplitLayoutPath("imp/ICMS/ICMSSN/CST"), contextPath.size(), "90", f);
        }
    }

    // One record of a group: a new instance of the group's element.
    void Group(LayoutNode& context, const std::vector<std::string>& contextPath,
               const CteTx2Record& g) {
        const char* relative = CteGroupPath(g.name);
        if (!relative)
            FailLine(g.line, "grupo " + g.name + " desconhecido no leiaute do CT-e 4.00");
        const std::vector<std::string> rel = SplitLayoutPath(relative);
        // A made-up field, so that errors raised while reaching the parent name the incluir line
        // of the group.
        CteTx2Field at;
        at.name = "incluir" + g.name;
        at.line = g.line;
        // Stops one part short of the group's element: the ancestors are reached through the
        // shared path, while the element itself is added below, so a repeated group gives one
        // instance per record.
        LayoutNode* parent = Reach(context, rel, 0, rel.size() - 1, at);
        const SchemaNode* schema = parent->schema->Child(rel.back());
        if (!schema)
            FailLine(g.line, "o elemento " + rel.back() + " não existe em " + parent->schema->name);
        LayoutNode* node = parent->Add(schema);
        // Group paths are relative to the enclosing record but field paths start at infCte, so
        // both are joined before the fields are placed.
        std::vector<std::string> path = contextPath;
        path.insert(path.end(), rel.begin(), rel.end());
        Place(*node, path, g, g.name);
        for (const CteTx2Record& inner : g.groups)
            Group(*node, path, inner);
    }

    const SchemaModel& model_;
    std::string rntrc_;
};

// Looks at direct children only and compares the name without its namespace. A null parent gives
// null, which lets calls be nested without a check between them.
xmlNode* ChildElement(xmlNode* parent, const char* name) {
    for (xmlNode* c = parent ? parent->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE &&
            std::string(reinterpret_cast<const char*>(c->name)) == name)
            return c;
    return nullptr;
}

}  // namespace

std::vector<CteTx2Record> ParseTx2Cte(std::string_view text) {
    return ParseTx2Records(text, "CTe", false);
}

// With plainFields, a field without a layout number is accepted, with its whole name as tag and an
// empty id; otherwise it raises.
std::vector<CteTx2Record> ParseTx2Records(std::string_view text, const std::string& main,
                                          bool plainFields) {
    std::vector<CteTx2Record> docs;
    // These pointers go into the vectors of docs and groups. They stay valid because a vector
    // grows only when none of its elements is open: docs while this list is empty, and a groups
    // vector only while its owner is the innermost open record.
    std::vector<CteTx2Record*> open;  // the open records, innermost last
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string line(text.substr(pos, end - pos));
        pos = end + 1;
        ++lineNo;
        const std::string trimmed = rtl::Trim(line);
        if (trimmed.empty())
            continue;
        const std::size_t eq = trimmed.find('=');
        if (eq == std::string::npos && StartsWithText(trimmed, "incluir")) {
            CteTx2Record record;
            record.name = trimmed.substr(7);
            record.line = lineNo;
            // Outside a record, a group belongs to the last document read, so groups may follow
            // salvarCTe; one that comes before the first document has no owner and is refused.
            if (open.empty()) {
                if (!rtl::SameText(record.name, main)) {
                    if (docs.empty())
                        FailLine(lineNo, trimmed + " antes de incluir" + main);
                    docs.back().groups.push_back(std::move(record));
                    open.push_back(&docs.back().groups.back());
                } else {
                    docs.push_back(std::move(record));
                    open.push_back(&docs.back());
                }
            } else if (rtl::SameText(record.name, main)) {
                FailLine(lineNo, "incluir" + main + " dentro do registro " + open.back()->name +
                                     " aberto na linha " + std::to_string(open.back()->line));
            } else {
                open.back()->groups.push_back(std::move(record));
                open.push_back(&open.back()->groups.back());
            }
        } else if (eq == std::string::npos && StartsWithText(trimmed, "salvar")) {
            const std::string name = trimmed.substr(6);
            // Only the innermost open record can be closed, which enforces strict nesting.
            if (open.empty() || !rtl::SameText(open.back()->name, name))
                FailLine(lineNo, trimmed + " sem o incluir" + name + " correspondente");
            open.pop_back();
        } else if (eq != std::string::npos) {
            const std::string name = rtl::Trim(trimmed.substr(0, eq));
            if (open.empty()) {
                // The header line.
                if (rtl::SameText(name, "Formato"))
                    continue;
                FailLine(lineNo, "campo " + name + " fora de um registro");
            }
            // The last underscore splits the name and the first equals sign splits the line:
            // "a_b_12=x=y" gives tag a_b, id 12 and value x=y. A name ending in an underscore
            // counts as unnumbered.
            const std::size_t underscore = name.rfind('_');
            const bool numbered = underscore != std::string::npos && underscore + 1 < name.size();
            if (!numbered && !plainFields)
                FailLine(lineNo, "campo " + name + " sem o número do leiaute");
            CteTx2Field f;
            f.name = name;
            f.tag = numbered ? name.substr(0, underscore) : name;
            f.id = numbered ? name.substr(underscore + 1) : std::string();
            f.value = rtl::Trim(trimmed.substr(eq + 1));
            f.line = lineNo;
            open.back()->fields.push_back(std::move(f));
        } else {
            FailLine(lineNo, "linha sem campo: " + trimmed);
        }
    }
    if (!open.empty())
        FailLine(open.back()->line,
                 "incluir" + open.back()->name + " sem salvar" + open.back()->name);
    return docs;
}

std::string CteSchemaFolder(const std::string& configured, const std::string& settings) {
    return LayoutFolder(configured, "cte_v4_0", settings);
}

// The file names are appended directly, so schemaFolder must end with its separator. The model
// guides where fields go; the validator checks the finished document.
CteBuilder::CteBuilder(const std::string& schemaFolder)
    : model_(std::make_unique<SchemaModel>(schemaFolder + "cteTiposBasico_v4.00.xsd", "TCTe",
                                           "infCte")),
      cte_(std::make_unique<SchemaValidator>(schemaFolder + "cte_v4.00.xsd")) {}

// Defined here, where SchemaModel and SchemaValidator are complete types, as the unique_ptr
// members need in order to delete them.
CteBuilder::~CteBuilder() = default;

std::string CteBuilder::ConvertDocument(const CteTx2Record& document) const {
    // Checked before the tree is built, so another version is reported as such and not as a series
    // of unknown fields. A missing or empty version passes this test.
    for (const CteTx2Field& f : document.fields)
        if (f.id == "2" && !f.value.empty() && f.value != "4.00")
            Fail(f, "o kit converte CT-e da versão 4.00 (versão " + f.value + " informada)");
    Converter converter(*model_);
    const std::unique_ptr<LayoutNode> root = converter.Build(document);
    CheckLayoutKey(*root, document.line, "CTe", "nCT", "cCT");

    XmlDocument doc;
    xmlNode* cte = xmlNewNode(nullptr, reinterpret_cast<const xmlChar*>("CTe"));
    xmlNs* ns = xmlNewNs(cte, reinterpret_cast<const xmlChar*>(kCteNamespace), nullptr);
    xmlSetNs(cte, ns);
    xmlDocSetRootElement(doc.get(), cte);
    xmlNode* inf = xmlNewChild(cte, ns, reinterpret_cast<const xmlChar*>("infCte"), nullptr);
    EmitLayoutNode(*root, inf, ns);
    // The infModal element must already have been emitted from the document's own fields, since
    // RNTRC alone does not create it. xmlNewTextChild escapes characters such as & in the value,
    // which xmlNewChild would not.
    if (!converter.Rntrc().empty()) {
        xmlNode* modal = ChildElement(ChildElement(inf, "infCTeNorm"), "infModal");
        if (!modal)
            throw rtl::Exception("CT-e " + LayoutValue(*root, {"Id"}) +
                                 ": RNTRC sem o grupo infModal (versaoModal não informada)");
        xmlNode* rodo = xmlNewChild(modal, ns, reinterpret_cast<const xmlChar*>("rodo"), nullptr);
        xmlNewTextChild(rodo, ns, reinterpret_cast<const xmlChar*>("RNTRC"),
                        reinterpret_cast<const xmlChar*>(converter.Rntrc().c_str()));
    }

    // Before signing, only the missing signature is allowed.
    const std::vector<ValidationError> errors = UnsignedErrors(cte_->Validate(doc.get()));
    if (!errors.empty())
        throw rtl::Exception("CT-e " + LayoutValue(*root, {"Id"}) +
                             " rejeitado pelo esquema do leiaute: " + JoinErrors(errors));
    return Serialize(doc.get(), cte);
}

// Documents come out in input order, separated by a line break. The first one that fails raises,
// so no partial batch is returned.
std::string CteBuilder::Convert(std::string_view tx2) const {
    std::string out;
    for (const CteTx2Record& document : ParseTx2Cte(tx2)) {
        if (!out.empty())
            out += '\n';
        out += ConvertDocument(document);
    }
    // Reached when the text holds no main record, for example when it is empty or has only the
    // Formato header.
    if (out.empty())
        throw rtl::Exception("TX2 sem CT-e (incluirCTe … salvarCTe)");
    return out;
}

}  // namespace velta::fiscalkit
