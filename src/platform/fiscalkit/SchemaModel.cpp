/*
 * Turns an XSD into a tree of SchemaNode objects. The constructor loads the file and its includes
 * into a temporary Reader, which indexes the top-level types and elements by name and then expands
 * the wanted root recursively. Nodes copy their strings out of the XML and belong to the model, so
 * they outlive the parsed documents, which go with the Reader. Pointers between nodes are plain
 * pointers, valid as long as the model.
 */
#include "platform/fiscalkit/SchemaModel.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>

#include "platform/rtl/Exceptions.h"

namespace velta::fiscalkit {

// Attributes are counted along with elements, since both stand in `children`. With equal names the
// first one is found.
int SchemaNode::Index(const std::string& child) const {
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i]->name == child)
            return static_cast<int>(i);
    return -1;
}

const SchemaNode* SchemaNode::Child(const std::string& child) const {
    const int i = Index(child);
    return i < 0 ? nullptr : children[static_cast<std::size_t>(i)];
}

namespace {

// Only the local name is compared, so the prefix a schema uses for the XSD namespace does not
// matter.
bool IsXs(const xmlNode* n, const char* local) {
    return n && n->type == XML_ELEMENT_NODE &&
           std::strcmp(reinterpret_cast<const char*>(n->name), local) == 0;
}

std::string Attr(const xmlNode* n, const char* name) {
    xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(name));
    std::string s = v ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return s;
}

// Drops the prefix: "xs:string" becomes "string", and a name without a colon stays as it is.
std::string Local(const std::string& qname) {
    const std::size_t c = qname.find(':');
    return c == std::string::npos ? qname : qname.substr(c + 1);
}

}  // namespace

// The maps hold pointers into the trees in `docs`, so they may be used only while the Reader
// lives. Its destructor frees the trees, also when the model's constructor throws.
struct SchemaModel::Reader {
    SchemaModel& model;
    std::vector<xmlDoc*> docs;
    std::map<std::string, const xmlNode*> complexTypes;
    std::map<std::string, const xmlNode*> simpleTypes;
    std::map<std::string, const xmlNode*> elements;  // the schema's top-level elements
    std::map<std::string, SchemaNode*> typeCache;    // complex type → content node
    std::string folder;

    ~Reader() {
        for (xmlDoc* d : docs)
            xmlFreeDoc(d);
    }

    void Load(const std::string& path) {
        xmlDoc* doc = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOBLANKS);
        if (!doc)
            throw rtl::Exception("Esquema não encontrado ou inválido: " + path);
        // Stored before the children are walked, so that the document is freed even if an include
        // below throws.
        docs.push_back(doc);
        for (const xmlNode* n = xmlDocGetRootElement(doc)->children; n; n = n->next) {
            // Included files add to the same maps, so a type can be found whichever file declares
            // it. Their paths start from the folder of the first XSD.
            if (IsXs(n, "include"))
                Load(folder + Attr(n, "schemaLocation"));
            else if (IsXs(n, "complexType"))
                complexTypes[Attr(n, "name")] = n;
            else if (IsXs(n, "simpleType"))
                simpleTypes[Attr(n, "name")] = n;
            else if (IsXs(n, "element"))
                elements[Attr(n, "name")] = n;
        }
    }

    // Each node has its own allocation, so pointers to it stay valid when nodes_ grows.
    SchemaNode* NewNode() {
        model.nodes_.push_back(std::make_unique<SchemaNode>());
        return model.nodes_.back().get();
    }

    void Enumerations(const xmlNode* simpleType, std::vector<std::string>& values, int depth = 0) {
        if (!simpleType || depth > 8)
            return;
        for (const xmlNode* r = simpleType->children; r; r = r->next) {
            if (!IsXs(r, "restriction"))
                continue;
            for (const xmlNode* e = r->children; e; e = e->next)
                if (IsXs(e, "enumeration"))
                    values.push_back(Attr(e, "value"));
            // The base type is asked only when the restriction lists no values itself. A type that
            // narrows its base to "1" and "2" thus keeps those two, while one that adds only a
            // pattern takes over the base's list. The depth limit stops a chain of types that
            // refer to each other.
            if (values.empty()) {
                const auto it = simpleTypes.find(Local(Attr(r, "base")));
                if (it != simpleTypes.end())
                    Enumerations(it->second, values, depth + 1);
            }
        }
    }

    // Adds the elements of a content particle (sequence, choice, element,
    // attributes) to the node's children, in order.
    void Particle(const xmlNode* p, SchemaNode& into, bool inRepeated) {
        for (const xmlNode* c = p->children; c; c = c->next) {
            if (IsXs(c, "sequence") || IsXs(c, "choice")) {
                const std::string max = Attr(c, "maxOccurs");
                // Repetition of a group passes to the elements in it: in a sequence with
                // maxOccurs="60" an element without its own maxOccurs is marked repeated. The
                // members of a choice are added one after another, and the nodes do not record
                // that they exclude each other.
                Particle(c, into, inRepeated || (!max.empty() && max != "1"));
            } else if (IsXs(c, "element")) {
                into.children.push_back(Element(c, inRepeated));
            } else if (IsXs(c, "attribute")) {
                SchemaNode* a = NewNode();
                a->name = Attr(c, "name");
                a->attribute = true;
                a->required = Attr(c, "use") == "required";
                Values(c, *a);
                into.children.push_back(a);
            } else if (IsXs(c, "complexContent") || IsXs(c, "simpleContent")) {
                for (const xmlNode* d = c->children; d; d = d->next)
                    if (IsXs(d, "extension") || IsXs(d, "restriction")) {
                        // The inherited content goes in before the extension's own, which is the
                        // order XSD gives an extended type.
                        const auto it = complexTypes.find(Local(Attr(d, "base")));
                        if (it != complexTypes.end())
                            Particle(it->second, into, inRepeated);
                        Particle(d, into, inRepeated);
                    }
            }
        }
    }

    void Values(const xmlNode* decl, SchemaNode& node) {
        for (const xmlNode* c = decl->children; c; c = c->next)
            if (IsXs(c, "simpleType"))
                Enumerations(c, node.values);
        const std::string type = Local(Attr(decl, "type"));
        const auto it = simpleTypes.find(type);
        // A built-in type such as "xs:string" is not in simpleTypes, so `values` stays empty.
        if (it != simpleTypes.end())
            Enumerations(it->second, node.values);
    }

    // Each use of a named complex type is expanded into new nodes. An element declared by `ref`
    // takes the local part of that name ("ds:Signature" becomes "Signature") and gets no children
    // from the declaration it refers to.
    SchemaNode* Element(const xmlNode* decl, bool inRepeated) {
        SchemaNode* node = NewNode();
        node->name = Attr(decl, "name");
        if (node->name.empty())
            node->name = Local(Attr(decl, "ref"));
        const std::string max = Attr(decl, "maxOccurs");
        node->repeated = inRepeated || (!max.empty() && max != "1");
        // A missing minOccurs counts as 1, the XSD default. Only the element's own attribute is
        // read, so a member of an optional group or of a choice can be marked required.
        node->required = Attr(decl, "minOccurs") != "0";
        Values(decl, *node);
        for (const xmlNode* c = decl->children; c; c = c->next)
            if (IsXs(c, "complexType"))
                Particle(c, *node, false);
        const std::string type = Local(Attr(decl, "type"));
        const auto it = complexTypes.find(type);
        if (it != complexTypes.end())
            Particle(it->second, *node, false);
        return node;
    }
};

SchemaModel::SchemaModel(const std::string& xsdPath, const std::string& type,
                         const std::string& root) {
    Reader reader{*this, {}, {}, {}, {}, {}, {}};
    const std::size_t slash = xsdPath.rfind('/');
    // Keeps the final slash, so "schemas/nfe.xsd" gives "schemas/". Without a slash the folder is
    // empty and includes are found from the current directory.
    reader.folder = slash == std::string::npos ? "" : xsdPath.substr(0, slash + 1);
    reader.Load(xsdPath);
    if (type.empty()) {
        const auto element = reader.elements.find(root);
        if (element == reader.elements.end())
            throw rtl::Exception("Elemento " + root + " não encontrado no esquema " + xsdPath);
        root_ = reader.Element(element->second, false);
        return;
    }
    const auto it = reader.complexTypes.find(type);
    if (it == reader.complexTypes.end())
        throw rtl::Exception("Tipo " + type + " não encontrado no esquema " + xsdPath);
    // The holder only collects the type's direct children and goes away on return; the nodes it
    // points to are owned by nodes_.
    SchemaNode holder;
    reader.Particle(it->second, holder, false);
    for (SchemaNode* child : holder.children)
        if (child->name == root)
            root_ = child;
    if (!root_)
        throw rtl::Exception("Elemento " + root + " não encontrado no esquema " + xsdPath);
}

SchemaModel::~SchemaModel() = default;

}  // namespace velta::fiscalkit
