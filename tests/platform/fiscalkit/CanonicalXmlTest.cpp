// The canonical form of a signed element is the one libxml2's general
// canonicalisation gives for the same subtree.

#include <gtest/gtest.h>
#include <libxml/c14n.h>
#include <libxml/parser.h>

#include <string>

#include "platform/fiscalkit/CanonicalXml.h"

using velta::fiscalkit::CanonicalElement;

namespace {

// Handed to the canonicaliser as an opaque pointer and read back in Visible. Both nodes belong to
// the parsed document, so a Subtree is good until xmlFreeDoc. A null leftOut means that nothing is
// cut out of the apex's subtree.
struct Subtree {
    const xmlNode* apex;
    const xmlNode* leftOut;
};

// Climbs the parent links from the node, starting with the node itself, so an element counts as
// inside itself. A null node, or a climb that ends above the document, gives false.
bool Inside(const xmlNode* node, const xmlNode* top) {
    for (; node != nullptr; node = node->parent)
        if (node == top)
            return true;
    return false;
}

// Callback asked by libxml2 for each node, 1 to write it and 0 to skip it. A namespace declaration
// is really an xmlNs behind the xmlNode pointer: its type can be read but it has no parent link,
// so the element comes from the parent argument. Attributes take the same way.
int Visible(void* data, xmlNode* node, xmlNode* parent) {
    const auto* s = static_cast<const Subtree*>(data);
    const xmlNode* element =
        node->type == XML_NAMESPACE_DECL || node->type == XML_ATTRIBUTE_NODE ? parent : node;
    return Inside(element, s->apex) && !(s->leftOut && Inside(element, s->leftOut)) ? 1 : 0;
}

std::string Libxml2(xmlDoc* doc, const Subtree& s) {
    xmlOutputBuffer* out = xmlAllocOutputBuffer(nullptr);
    // Inclusive C14N 1.0 with comments off. The const_cast is there because the callback data is a
    // plain void pointer; Visible reads it as const.
    const int rc =
        xmlC14NExecute(doc, Visible, const_cast<Subtree*>(&s), XML_C14N_1_0, nullptr, 0, out);
    // The text is copied out before the close, which frees the buffer.
    std::string text =
        rc < 0 ? "(error)"
               : std::string(reinterpret_cast<const char*>(xmlOutputBufferGetContent(out)),
                             xmlOutputBufferGetSize(out));
    xmlOutputBufferClose(out);
    return text;
}

// Depth-first search over the node, its children, then its following siblings, so the first match
// in document order wins. Names are compared without their prefix.
xmlNode* Named(xmlNode* node, const char* name) {
    for (; node != nullptr; node = node->next) {
        if (node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, BAD_CAST name))
            return node;
        if (xmlNode* found = Named(node->children, name))
            return found;
    }
    return nullptr;
}

// The two names are local element names looked up by Named; a null leftOut keeps the whole
// subtree.
struct Case {
    const char* xml;
    const char* apex;
    const char* leftOut;
};

}  // namespace

TEST(CanonicalXml, TheSubtreeReadsAsLibxml2CanonicalisesIt) {
    const Case cases[] = {
        // Default namespace inherited, the enveloped signature beside it.
        {"<nfeProc xmlns=\"urn:n\" versao=\"4.00\"><NFe xmlns=\"urn:n\"><infNFe Id=\"N1\" "
         "versao=\"4.00\"><a>1</a><b/></infNFe><Signature xmlns=\"urn:d\"><SignedInfo>"
         "<X Algorithm=\"y\"/></SignedInfo></Signature></NFe></nfeProc>",
         "infNFe", nullptr},
        {"<r xmlns=\"urn:n\" xmlns:p=\"urn:p\"><s xmlns=\"urn:d\"><SignedInfo a=\"1\">"
         "<R URI=\"#x\"/></SignedInfo></s></r>",
         "SignedInfo", nullptr},
        // Prefixes, redeclared and undeclared namespaces, attributes by
        // namespace then name.
        {"<r xmlns:b=\"urn:b\" xmlns:a=\"urn:a\"><e z=\"1\" b:y=\"2\" a:x=\"3\" m=\"4\">"
         "<f xmlns:a=\"urn:a\" xmlns:c=\"urn:c\"><c:g xmlns=\"urn:d\"><h xmlns=\"\"/>"
         "</c:g></f></e></r>",
         "e", nullptr},
        // Escapes in text and attributes, character references, CDATA,
        // comments and processing instructions.
        {"<r><e v=\"a&amp;b&lt;c&gt;d&quot;e&#9;f&#10;g&#13;h 'i'\">x &amp; y &lt; z &gt; w "
         "\"q\" 'p'&#13;\n\tend<![CDATA[<raw>&]]><!-- gone --><?pi data?><?empty?>"
         "<k>é ç</k></e></r>",
         "e", nullptr},
        // A signature inside the element is left out.
        {"<r xmlns=\"urn:n\"><inf Id=\"I\"><a>1</a><Signature xmlns=\"urn:d\"><v>2</v>"
         "</Signature><b>3</b></inf></r>",
         "inf", "Signature"},
    };
    for (const Case& c : cases) {
        // With no parser options a CDATA section stays a node of its own, so the writer has to
        // turn it into escaped text as canonicalisation does.
        xmlDoc* doc = xmlReadMemory(c.xml, static_cast<int>(std::char_traits<char>::length(c.xml)),
                                    nullptr, nullptr, 0);
        ASSERT_NE(doc, nullptr) << c.xml;
        xmlNode* root = xmlDocGetRootElement(doc);
        const Subtree s{Named(root, c.apex), c.leftOut ? Named(root, c.leftOut) : nullptr};
        ASSERT_NE(s.apex, nullptr) << c.xml;
        const std::optional<std::string> ours = CanonicalElement(s.apex, s.leftOut);
        ASSERT_TRUE(ours.has_value()) << c.xml;
        EXPECT_EQ(*ours, Libxml2(doc, s)) << c.xml;
        xmlFreeDoc(doc);
    }
}

// Without entity substitution "&e;" stays a reference node in the tree. An xml: attribute on an
// ancestor has to be carried down to the apex by inclusive canonicalisation. For both the answer
// is an empty optional, not a partial text.
TEST(CanonicalXml, TreesItDoesNotWriteAreLeftToTheGeneralCanonicalisation) {
    for (const char* xml : {
             "<!DOCTYPE r [<!ENTITY e \"x\">]><r><e>&e;</e></r>",
             "<r xml:lang=\"pt\"><e>1</e></r>",
         }) {
        xmlDoc* doc = xmlReadMemory(xml, static_cast<int>(std::char_traits<char>::length(xml)),
                                    nullptr, nullptr, 0);
        ASSERT_NE(doc, nullptr) << xml;
        EXPECT_FALSE(CanonicalElement(Named(xmlDocGetRootElement(doc), "e")).has_value()) << xml;
        xmlFreeDoc(doc);
    }
}
