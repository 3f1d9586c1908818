/*
 * Turns parsed TX2 documents into NF-e XML text in two stages: fields first fill a tree of layout
 * nodes, which is then emitted as a libxml2 tree, validated and serialised. The constructor
 * resolves the layout table against the schema once, and the converter reuses those paths for
 * every document. Within the converter, Fill places a block's fields, settles their choices and
 * adds their elements, then hands nested blocks to FillGroup, which picks the element a block
 * stands for and calls Fill again. Each converted document gets its own Converter, so what is
 * remembered between blocks ends with that document.
 */
#include "platform/fiscalkit/NfeBuilder.h"

#include <libxml/tree.h>

#include <algorithm>
#include <map>

#include "platform/fiscalkit/AccessKey.h"
#include "platform/fiscalkit/LayoutTree.h"
#include "platform/fiscalkit/NfeLayout.h"
#include "platform/fiscalkit/SchemaFolders.h"
#include "platform/fiscalkit/SchemaModel.h"
#include "platform/fiscalkit/SchemaValidator.h"
#include "platform/fiscalkit/Tx2.h"
#include "platform/fiscalkit/XmlText.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

namespace velta::fiscalkit {

namespace {

constexpr const char* kNfeNamespace = "http://www.portalfiscal.inf.br/nfe";

// Being noreturn, it lets callers use what they have just tested, such as a layout pointer,
// without an else branch.
[[noreturn]] void Fail(const Tx2Field& f, const std::string& what) {
    throw rtl::Exception("TX2 inválido, linha " + std::to_string(f.line) + ", campo " + f.name +
                         ": " + what);
}

using Node = LayoutNode;

// A field with its element path below the context it is read in: the
// layout's path, whose "*" (a choice) stands for the chosen group once the
// fields below it have chosen one.
struct Placed {
    // Both pointers are borrowed, the field from the TX2 document and the path from the builder's
    // paths_, so a Placed must not outlive either.
    const Tx2Field* field;
    const NfeFieldPath* layout;
    const std::string* chosen = nullptr;  // the group the "*" stands for

    const std::vector<std::string>& Path() const { return layout->path; }
    const std::string& At(std::size_t i) const {
        return i == layout->star && chosen ? *chosen : layout->path[i];
    }
};

// The child of that name ("@x": the attribute x).
const SchemaNode* ChildNamed(const SchemaNode* of, std::string_view name) {
    // The emptiness test comes first because front() on an empty view is undefined.
    if (!name.empty() && name.front() == '@')
        name.remove_prefix(1);
    for (const SchemaNode* child : of->children)
        if (child->name == name)
            return child;
    return nullptr;
}

// Follows the steps [begin, end) below `from`. An empty range gives `from` itself; a name not
// found ends the walk with null, which callers have to test.
const SchemaNode* Walk(const SchemaNode* from, const std::vector<std::string>& path,
                       std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end && from; ++i)
        from = ChildNamed(from, path[i]);
    return from;
}

// An empty list of values means that the schema lists none, so any value fits here. Otherwise the
// match is exact: "0" does not fit a list holding only "00".
bool Accepts(const SchemaNode* leaf, const std::string& value) {
    return leaf->values.empty() ||
           std::find(leaf->values.begin(), leaf->values.end(), value) != leaf->values.end();
}

class Converter {
public:
    // Both arguments are kept by reference and must outlive the converter.
    Converter(const SchemaModel& model, const std::vector<NfeFieldPath>& paths)
        : model_(model), paths_(paths) {}

    // The root stands for infNFe, which is why the context path starts out empty: layout paths are
    // counted from below that element.
    std::unique_ptr<Node> Build(const Tx2Document& doc) {
        auto root = std::make_unique<Node>();
        root->schema = &model_.Root();
        Fill(*root, {}, doc.fields, doc.groups);
        return root;
    }

private:
    std::vector<Placed> Place(const std::vector<Tx2Field>& fields) {
        std::vector<Placed> placed;
        placed.reserve(fields.size());
        // The groups of a kind repeat their fields in the same order: a field
        // with the id of the one at its place in the group placed before
        // has its layout.
        std::vector<Known> known;
        known.reserve(fields.size());
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const Tx2Field& f = fields[i];
            const NfeLayoutField* layout =
                i < known_.size() && known_[i].layout != nullptr && known_[i].id == f.id
                    ? known_[i].layout
                    : FindNfeField(f.id);
            // Recorded before the checks for empty values and unknown ids, so that known keeps one
            // entry per field and index i still means the i-th field when the next block is
            // compared with it.
            known.push_back({f.id, layout});
            // A field without a value ("CNPJ_E02=") fills no element.
            if (f.value.empty())
                continue;
            // Reached only by fields with a value; an unknown id with an empty value has already
            // been passed over.
            if (!layout)
                Fail(f, "campo desconhecido no leiaute da NF-e 4.00");
            // The entry's offset in the layout table is also its index in paths_, which holds one
            // path per table entry in the same order.
            const NfeFieldPath& path = paths_[static_cast<std::size_t>(layout - NfeFieldsBegin())];
            // The plain comparison settles the usual case cheaply; only then is case ignored, and
            // the entry's alternative tag tried if it has one.
            if (f.tag != path.element && !rtl::SameText(f.tag, path.element) &&
                !(layout->otherTag && rtl::SameText(f.tag, layout->otherTag)))
                Fail(f, "o campo " + std::string(layout->id) + " do leiaute é " + path.element);
            placed.push_back({&f, &path});
        }
        // Replaced only after the loop, since the lookups above still read the previous block's
        // entries.
        known_ = std::move(known);
        return placed;
    }

    // Replaces each "*" by the group of the choice that takes every field
    // below it with its value; the choices in the order of their paths.
    void Choose(std::vector<Placed>& placed) {
        struct Choice {
            const std::vector<std::string>* path;  // its first `size` steps name it
            std::size_t size;
            std::vector<Placed*> fields;
            bool Is(const Placed& p) const {
                return p.layout->star == size &&
                       std::equal(path->begin(), path->begin() + size, p.Path().begin());
            }
        };
        std::vector<Choice> choices;
        // The choices store pointers into `placed`, so the vector must not grow or be reordered
        // until the chosen names are written back at the end.
        for (Placed& p : placed) {
            if (p.layout->star == std::string::npos)
                continue;
            const auto same = std::find_if(choices.begin(), choices.end(),
                                           [&p](const Choice& c) { return c.Is(p); });
            if (same != choices.end())
                same->fields.push_back(&p);
            else
                choices.push_back({&p.Path(), p.layout->star, {&p}});
        }
        // With a fixed order, the choice that gets reported when several fail depends on the
        // layout paths and not on the order of the TX2 lines.
        std::sort(choices.begin(), choices.end(), [](const Choice& a, const Choice& b) {
            return std::lexicographical_compare(a.path->begin(), a.path->begin() + a.size,
                                                b.path->begin(), b.path->begin() + b.size);
        });
        for (const Choice& choice : choices) {
            const std::vector<std::string>& prefix = *choice.path;
            const SchemaNode* parent = Walk(&model_.Root(), prefix, 0, choice.size);
            const SchemaNode* chosen = nullptr;
            // Candidates are tried in schema order and the first that fits wins, even if a later
            // one would fit too. A prefix the schema lacks gives no candidates and so ends in the
            // error below.
            for (const SchemaNode* candidate :
                 parent ? parent->children : std::vector<SchemaNode*>{}) {
                bool fits = true;
                for (const Placed* p : choice.fields) {
                    const SchemaNode* leaf =
                        Walk(candidate, p->Path(), choice.size + 1, p->Path().size());
                    if (!leaf || !Accepts(leaf, p->field->value)) {
                        fits = false;
                        break;
                    }
                }
                if (fits) {
                    chosen = candidate;
                    break;
                }
            }
            if (!chosen)
                Fail(*choice.fields.front()->field,
                     "nenhum grupo de " + prefix[choice.size - 1] +
                         " do leiaute aceita estes campos com estes valores");
            // The name belongs to the schema model's node, so the pointer stays good after
            // `choices` is gone.
            for (Placed* p : choice.fields)
                p->chosen = &chosen->name;
        }
    }

    // The schema's element of step i of the field's path below `at`, with
    // its position among at's children: the one found once for the layout
    // when at is the element of the step before, else looked up by name.
    std::pair<const SchemaNode*, int> Step(const Node& at, const Placed& p, std::size_t i,
                                           const std::string& name) const {
        const NfeFieldPath& layout = *p.layout;
        if (i < layout.nodes.size() && at.schema == (i == 0 ? &model_.Root() : layout.nodes[i - 1]))
            return {layout.nodes[i], layout.orders[i]};
        const int order = at.schema->Index(name);
        if (order < 0)
            Fail(*p.field, "o elemento " + name + " não existe em " + at.schema->name);
        return {at.schema->children[static_cast<std::size_t>(order)], order};
    }

    // Finds or makes the elements of the path's steps [from, to) below
    // node; `step(i)` is the name of step i.
    template <class Step>
    Node* Reach(Node& node, const Step& step, std::size_t from, std::size_t to, const Tx2Field& f) {
        Node* at = &node;
        for (std::size_t i = from; i < to; ++i) {
            const std::string& name = step(i);
            const SchemaNode* child = at->schema->Child(name);
            if (!child)
                Fail(f, "o elemento " + name + " não existe em " + at->schema->name);
            // An element that is already there is joined, not duplicated; a new instance of a
            // repeated element is made by FillGroup, after this returns.
            Node* existing = at->Last(name);
            at = existing ? existing : at->Add(child);
        }
        return at;
    }

    // All the fields of a block are placed and checked before the first element is added.
    // contextPath must be the path from infNFe to `context`, with no "*" in it, because steps
    // below are counted from its length.
    void Fill(Node& context, const std::vector<std::string>& contextPath,
              const std::vector<Tx2Field>& fields, const std::vector<Tx2Group>& groups) {
        std::vector<Placed> placed = Place(fields);
        // At document level the context path is empty, so the prefix check that follows lets
        // everything through; this test is what keeps item fields out of there.
        for (const Placed& p : placed)
            if (contextPath.empty() && p.Path().front() == "det")
                Fail(*p.field,
                     "o campo não pertence ao grupo infNFe (campos do item vão entre "
                     "INCLUIRITEM e SALVARITEM)");
        for (const Placed& p : placed)
            if (p.Path().size() <= contextPath.size() ||
                !std::equal(contextPath.begin(), contextPath.end(), p.Path().begin()))
                Fail(*p.field,
                     "o campo não pertence ao grupo " +
                         (contextPath.empty() ? std::string("infNFe") : contextPath.back()));
        // Choices are settled from this block's own fields only; nested groups settle theirs in
        // their own Fill.
        Choose(placed);
        for (const Placed& p : placed) {
            const std::size_t last = p.Path().size() - 1;
            Node* parent = &context;
            for (std::size_t i = contextPath.size(); i < last; ++i) {
                const auto [child, order] = Step(*parent, p, i, p.At(i));
                // Fields of one block share their intermediate elements: a/b/x followed by a/b/y
                // adds a and b once, then both leaves under the same b.
                Node* existing = parent->Last(child);
                parent = existing ? existing : parent->Add(child, order);
            }
            const auto [leaf, order] = Step(*parent, p, last, p.layout->element);
            // A second value is accepted only where the schema lets the leaf repeat; it then
            // becomes a further element, and the first is left as it was.
            if (!leaf->repeated && parent->Last(leaf))
                Fail(*p.field, "campo repetido");
            Node* node = parent->Add(leaf, order);
            node->leaf = true;
            node->value = p.field->value;
        }
        // Nested groups come after the block's own fields, so they can join the elements those
        // fields have made.
        for (const Tx2Group& g : groups)
            FillGroup(context, contextPath, g);
    }

    // A block is one new instance of the deepest repeated element on the
    // common path of its fields; without one its fields join the context.
    void FillGroup(Node& context, const std::vector<std::string>& contextPath, const Tx2Group& g) {
        if (g.fields.empty()) {
            Fill(context, contextPath, {}, g.groups);
            return;
        }
        // Placed here only to find the common path. Fill places the same fields again, and known_
        // then describes this very block, so the layouts already found are reused.
        std::vector<Placed> placed = Place(g.fields);
        // Fields are present but all of them are empty: no element is made for the block, yet its
        // nested groups still count and go to the context.
        if (placed.empty()) {
            Fill(context, contextPath, {}, g.groups);
            return;
        }
        std::vector<std::string> common(placed.front().Path().begin(),
                                        placed.front().Path().end() - 1);
        // Cuts the common path down field by field, keeping each leaf out of it. With a/b/c/x and
        // a/b/d/y it starts as a/b/c and ends as a/b.
        for (const Placed& p : placed) {
            std::size_t n = 0;
            while (n < common.size() && n + 1 < p.Path().size() && common[n] == p.Path()[n])
                ++n;
            common.resize(n);
        }
        if (common.size() < contextPath.size() ||
            !std::equal(contextPath.begin(), contextPath.end(), common.begin()))
            Fail(*placed.front().field,
                 "o grupo da linha " + std::to_string(g.line) + " não pertence a " +
                     (contextPath.empty() ? std::string("infNFe") : contextPath.back()));
        // The deepest repeated element below the context (before any "*").
        std::size_t instance = 0;
        const SchemaNode* schema = context.schema;
        for (std::size_t i = contextPath.size(); i < common.size() && common[i] != "*"; ++i) {
            schema = schema ? schema->Child(common[i]) : nullptr;
            if (schema && schema->repeated)
                instance = i + 1;
        }
        if (instance == 0) {
            Fill(context, contextPath, g.fields, g.groups);
            return;
        }
        Node* parent = Reach(
            context, [&common](std::size_t i) -> const std::string& { return common[i]; },
            contextPath.size(), instance - 1, *placed.front().field);
        // Child finds an element here, because the loop above has already walked the same names
        // from the same context.
        Node* node = parent->Add(parent->schema->Child(common[instance - 1]));
        Fill(*node, std::vector<std::string>(common.begin(), common.begin() + instance), g.fields,
             g.groups);
    }

    const SchemaModel& model_;
    const std::vector<NfeFieldPath>& paths_;
    // The layout of each field of the group placed last, by its place.
    struct Known {
        // A view, not a copy, so the document given to Build has to stay alive while the converter
        // is in use.
        std::string_view id;
        const NfeLayoutField* layout;
    };
    std::vector<Known> known_;
};

}  // namespace

std::string NfeSchemaFolder(const std::string& configured, const std::string& settings) {
    return LayoutFolder(configured, "nfe_v4_0", settings);
}

// The file names are appended directly, so schemaFolder must already end with its separator.
NfeBuilder::NfeBuilder(const std::string& schemaFolder)
    : model_(
          std::make_unique<SchemaModel>(schemaFolder + "leiauteNFe_v4.00.xsd", "TNFe", "infNFe")),
      nfe_(std::make_unique<SchemaValidator>(schemaFolder + "nfe_v4.00.xsd")) {
    for (const NfeLayoutField* f = NfeFieldsBegin(); f != NfeFieldsEnd(); ++f) {
        NfeFieldPath field;
        field.path = SplitLayoutPath(f->path);
        field.element = LayoutAttrName(field.path.back());
        const auto star = std::find(field.path.begin(), field.path.end(), "*");
        if (star != field.path.end())
            field.star = static_cast<std::size_t>(star - field.path.begin());
        const SchemaNode* at = &model_->Root();
        // Resolves steps until the choice or the first name the schema does not have. A path cut
        // short this way raises no error here; Step looks up the remaining names when a field uses
        // them.
        for (std::size_t i = 0; i < field.path.size() && i != field.star; ++i) {
            const int order = at->Index(i + 1 == field.path.size() ? field.element : field.path[i]);
            if (order < 0)
                break;
            at = at->children[static_cast<std::size_t>(order)];
            field.nodes.push_back(at);
            field.orders.push_back(order);
        }
        // Pushed for each entry, fully resolved or not, because Place finds a path by its position
        // in the table.
        paths_.push_back(std::move(field));
    }
}

// Defined here, where SchemaModel and SchemaValidator are complete types; the header only declares
// them, and unique_ptr needs the full type to delete them.
NfeBuilder::~NfeBuilder() = default;

std::string NfeBuilder::ConvertDocument(const Tx2Document& document) const {
    XmlDocument built;
    return ConvertDocument(document, built);
}

std::string NfeBuilder::ConvertDocument(const Tx2Document& document, XmlDocument& built) const {
    Converter converter(*model_, paths_);
    const std::unique_ptr<Node> root = converter.Build(document);
    // The key is compared with the fields on the layout tree, before any XML is built.
    CheckLayoutKey(*root, document.line, "NFe", "nNF", "cNF");

    XmlDocument doc;
    // The element and attribute names kept once in the document's
    // dictionary, as a parsed document keeps them.
    doc.get()->dict = xmlDictCreate();
    xmlNode* nfe =
        xmlNewDocNode(doc.get(), nullptr, reinterpret_cast<const xmlChar*>("NFe"), nullptr);
    // xmlNewNs only declares the namespace on the element, with no prefix and thus as the default;
    // xmlSetNs is what places the element in it.
    xmlNs* ns = xmlNewNs(nfe, reinterpret_cast<const xmlChar*>(kNfeNamespace), nullptr);
    xmlSetNs(nfe, ns);
    xmlDocSetRootElement(doc.get(), nfe);
    xmlNode* inf = xmlNewChild(nfe, ns, reinterpret_cast<const xmlChar*>("infNFe"), nullptr);
    EmitLayoutNode(*root, inf, ns);

    // Before signing, only the missing signature is allowed.
    std::vector<ValidationError> errors = nfe_->Validate(doc.get());
    // An error is dropped only if its message contains both texts, so any other complaint about
    // the signature still rejects the document.
    std::erase_if(errors, [](const ValidationError& e) {
        return e.message.find("Signature") != std::string::npos &&
               e.message.find("Missing child element") != std::string::npos;
    });
    if (!errors.empty())
        throw rtl::Exception("NF-e " + LayoutValue(*root, {"Id"}) +
                             " rejeitada pelo esquema do leiaute: " + JoinErrors(errors));
    std::string text = SerializeBuilt(doc.get(), nfe);
    // Moved last, after the text has been written from it. If anything above throws, the caller's
    // `built` keeps what it held.
    built = std::move(doc);
    return text;
}

std::string NfeBuilder::Convert(std::string_view tx2) const {
    std::string out;
    // One document that fails ends the whole conversion with its exception; the text of those
    // before it is not returned.
    for (const Tx2Document& document : ParseTx2Nfe(tx2)) {
        if (!out.empty())
            out += '\n';
        out += ConvertDocument(document);
    }
    if (out.empty())
        throw rtl::Exception("TX2 sem documento (INCLUIR … SALVAR)");
    return out;
}

}  // namespace velta::fiscalkit
