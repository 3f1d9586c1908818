/*
 * Turns TX2 text into unsigned MDFe XML, one document for each record found. The layout tables map
 * fields and groups onto two trees, the main infMDFe and the road modal's rodo, since each has its
 * own schema. After the access key is checked, the main tree is written, rodo is attached below
 * infModal, and both are validated. An error in one document raises and discards the output of
 * those before it.
 */
#include "platform/fiscalkit/MdfeBuilder.h"

#include <libxml/tree.h>

#include "platform/fiscalkit/CteBuilder.h"
#include "platform/fiscalkit/LayoutTree.h"
#include "platform/fiscalkit/MdfeLayout.h"
#include "platform/fiscalkit/SchemaFolders.h"
#include "platform/fiscalkit/SchemaModel.h"
#include "platform/fiscalkit/SchemaValidator.h"
#include "platform/fiscalkit/XmlText.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

namespace velta::fiscalkit {

namespace {

constexpr const char* kMdfeNamespace = "http://www.portalfiscal.inf.br/mdfe";

[[noreturn]] void FailLine(int line, const std::string& what) {
    throw rtl::Exception("TX2 inválido, linha " + std::to_string(line) + ": " + what);
}

[[noreturn]] void Fail(const CteTx2Field& f, const std::string& what) {
    throw rtl::Exception("TX2 inválido, linha " + std::to_string(f.line) + ", campo " + f.name +
                         ": " + what);
}

// Serves a single document, because its trees and the road flag accumulate. The nodes point into
// the schema models, which must outlive it.
class Converter {
public:
    Converter(const SchemaModel& model, const SchemaModel& rodo) {
        root_.schema = &model.Root();
        rodo_.schema = &rodo.Root();
    }

    // The record's own fields go in first, then its groups as top-level ones, with neither a
    // parent node nor a parent record.
    void Build(const CteTx2Record& doc) {
        Place(root_, doc);
        for (const CteTx2Record& g : doc.groups)
            Group(g, nullptr, nullptr);
    }

    const LayoutNode& Root() const { return root_; }
    const LayoutNode& Rodo() const { return rodo_; }
    bool HasRodo() const { return hasRodo_; }

private:
    void Place(LayoutNode& node, const CteTx2Record& record) {
        for (const CteTx2Field& f : record.fields) {
            const MdfeLayoutField* layout = FindMdfeField(record.name, f.name);
            if (!layout)
                Fail(f,
                     "campo desconhecido no registro " + record.name + " do leiaute do MDF-e 3.00");
            const std::string path(layout->path);
            // Fields that are empty or have no place in the XML are passed over, but only after
            // the name was found, so an unknown name fails even without a value.
            if (f.value.empty() || path.empty() || path == "-")
                continue;
            AddLayoutLeaf(node, SplitLayoutPath(path), 0, f.value,
                          [&f](const std::string& what) { Fail(f, what); });
        }
    }

    // Places one group and then, recursively, the groups inside it. The parent record serves to
    // check the nesting, the parent node to say where the elements go; the two differ for a modal
    // group.
    void Group(const CteTx2Record& g, LayoutNode* parentNode, const CteTx2Record* parent) {
        const MdfeLayoutGroup* layout = FindMdfeGroup(g.name);
        if (!layout)
            FailLine(g.line, "grupo " + g.name + " desconhecido no leiaute do MDF-e 3.00");
        const std::string inside(layout->parent);
        // An empty parent in the layout means top level, so being nested is the error; otherwise
        // the enclosing record must bear the expected name, compared without regard to case.
        if (inside.empty() ? parent != nullptr : !parent || !rtl::SameText(parent->name, inside))
            FailLine(g.line, "o grupo " + g.name +
                                 (inside.empty() ? " não pode estar dentro de " + parent->name
                                                 : " deve estar dentro de " + inside));
        const std::string path(layout->path);
        if (path.empty())
            FailLine(g.line, "o leiaute 3.00 do MDF-e não tem o grupo " + g.name +
                                 " (documentos em papel não são aceitos)");
        if (layout->modal)
            hasRodo_ = true;
        // A modal group starts from the rodo root even when nested, so its path is relative to
        // rodo. Other groups start from the enclosing group's node, or from the main root.
        LayoutNode& base = layout->modal ? rodo_ : parentNode ? *parentNode : root_;
        LayoutNode* node = &base;
        // A path of "." puts the fields straight into the base node. Otherwise the steps before
        // the last are reused and the last is always new: two groups with the path "a/b" give one
        // "a" holding two "b".
        if (path != ".") {
            const std::vector<std::string> rel = SplitLayoutPath(path);
            auto fail = [&g](const std::string& what) { FailLine(g.line, what); };
            LayoutNode* holder = ReachLayoutPath(base, rel, 0, rel.size() - 1, fail);
            const SchemaNode* schema = holder->schema->Child(rel.back());
            if (!schema)
                fail("o elemento " + rel.back() + " não existe em " + holder->schema->name);
            node = holder->Add(schema);
        }
        Place(*node, g);
        // Inner groups receive this very node, so they stay with their own instance when the outer
        // group repeats.
        for (const CteTx2Record& inner : g.groups)
            Group(inner, node, &g);
    }

    LayoutNode root_;
    LayoutNode rodo_;
    bool hasRodo_ = false;
};

// Accepts a null parent and skips text and other nodes that are not elements; the first match is
// returned.
xmlNode* ChildElement(xmlNode* parent, const char* name) {
    for (xmlNode* c = parent ? parent->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE &&
            std::string(reinterpret_cast<const char*>(c->name)) == name)
            return c;
    return nullptr;
}

}  // namespace

std::string MdfeSchemaFolder(const std::string& configured, const std::string& settings) {
    return LayoutFolder(configured, "mdfe_v3_0", settings);
}

// File names are appended directly, so the folder must end with a slash. The road schema is read
// twice, as the model that orders the tree and as the validator of the result.
MdfeBuilder::MdfeBuilder(const std::string& schemaFolder)
    : model_(std::make_unique<SchemaModel>(schemaFolder + "mdfeTiposBasico_v3.00.xsd", "TMDFe",
                                           "infMDFe")),
      rodo_(std::make_unique<SchemaModel>(schemaFolder + "mdfeModalRodoviario_v3.00.xsd", "",
                                          "rodo")),
      mdfe_(std::make_unique<SchemaValidator>(schemaFolder + "mdfe_v3.00.xsd")),
      rodoSchema_(
          std::make_unique<SchemaValidator>(schemaFolder + "mdfeModalRodoviario_v3.00.xsd")) {}

MdfeBuilder::~MdfeBuilder() = default;

std::string MdfeBuilder::Convert(std::string_view tx2) const {
    std::string out;
    for (const CteTx2Record& document : ParseTx2Records(tx2, "enviMDFe", true)) {
        // An absent or empty versao_2 is accepted; any text other than "3.00" is refused, even
        // "3.0".
        for (const CteTx2Field& f : document.fields)
            if (rtl::SameText(f.name, "versao_2") && !f.value.empty() && f.value != "3.00")
                Fail(f, "o kit converte MDF-e da versão 3.00 (versão " + f.value + " informada)");
        // A new converter for each document keeps nodes and the road flag of one manifest out of
        // the next.
        Converter converter(*model_, *rodo_);
        converter.Build(document);
        // Runs before any XML is built, so a key that disagrees with its fields is reported with
        // the document's TX2 line.
        CheckLayoutKey(converter.Root(), document.line, "MDFe", "nMDF", "cMDF");
        const std::string id = LayoutValue(converter.Root(), {"Id"});

        XmlDocument doc;
        xmlNode* mdfe = xmlNewNode(nullptr, reinterpret_cast<const xmlChar*>("MDFe"));
        xmlNs* ns = xmlNewNs(mdfe, reinterpret_cast<const xmlChar*>(kMdfeNamespace), nullptr);
        // The namespace is declared on the root, which must exist first, and shared by the
        // elements below, so they do not declare it again.
        xmlSetNs(mdfe, ns);
        xmlDocSetRootElement(doc.get(), mdfe);
        xmlNode* inf = xmlNewChild(mdfe, ns, reinterpret_cast<const xmlChar*>("infMDFe"), nullptr);
        EmitLayoutNode(converter.Root(), inf, ns);
        if (converter.HasRodo()) {
            // infModal comes from the document's own fields, so it can be missing although road
            // groups were given; rodo would then have nowhere to go.
            xmlNode* modal = ChildElement(inf, "infModal");
            if (!modal)
                throw rtl::Exception("MDF-e " + id +
                                     ": modal rodoviário sem o grupo infModal (versaoModal não "
                                     "informada)");
            xmlNode* rodo =
                xmlNewChild(modal, ns, reinterpret_cast<const xmlChar*>("rodo"), nullptr);
            EmitLayoutNode(converter.Rodo(), rodo, ns);
            // The rodo element is checked against the modal's schema in its final place, before
            // the check of the whole document, so a road error is reported first.
            const std::vector<ValidationError> errors = rodoSchema_->Validate(rodo);
            if (!errors.empty())
                throw rtl::Exception(
                    "MDF-e " + id +
                    " rejeitado pelo esquema do modal rodoviário: " + JoinErrors(errors));
        }
        // The manifest carries no signature yet, so the validator's result passes through
        // UnsignedErrors before it is judged.
        const std::vector<ValidationError> errors = UnsignedErrors(mdfe_->Validate(doc.get()));
        if (!errors.empty())
            throw rtl::Exception("MDF-e " + id +
                                 " rejeitado pelo esquema do leiaute: " + JoinErrors(errors));
        // The line break stands between documents, with none after the last.
        if (!out.empty())
            out += '\n';
        out += Serialize(doc.get(), mdfe);
    }
    if (out.empty())
        throw rtl::Exception("TX2 sem MDF-e (incluirenviMDFe … salvarenviMDFe)");
    return out;
}

}  // namespace velta::fiscalkit
