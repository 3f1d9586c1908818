/*
 * Turns a libxml2 element into its canonical text by walking the tree and appending to one string.
 * CanonicalElement first refuses documents with a DTD, then hands the element to Writer, whose
 * Apex gathers the namespaces inherited from the ancestors. From there Element and Descendant call
 * each other down the tree, sharing a stack of the declarations in scope. A node the writer does
 * not handle makes every level return false, and the partial text is dropped.
 */
#include "platform/fiscalkit/CanonicalXml.h"

#include <libxml/tree.h>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace velta::fiscalkit {

namespace {

// libxml2 uses null for an absent prefix, namespace name or content; an empty view lets the code
// below compare them without special cases. The view borrows from the tree.
std::string_view View(const xmlChar* s) {
    return s ? std::string_view(reinterpret_cast<const char*>(s)) : std::string_view();
}

// A namespace as declared: its prefix ("" for the default) and its name.
using Declaration = std::pair<std::string_view, std::string_view>;

// One use per element: Apex must be the entry, since it fills the scope that Descendant compares
// against.
class Writer {
public:
    Writer(const xmlNode* leftOut, std::string& out) : leftOut_(leftOut), out_(out) {}

    // The apex: every namespace in scope there is written on it.
    bool Apex(const xmlNode* element) {
        // The walk goes from the element outwards, so the first declaration met for a prefix is
        // the nearest one and hides those further out.
        std::vector<Declaration> inScope;
        for (const xmlNode* n = element; n != nullptr && n->type == XML_ELEMENT_NODE;
             n = n->parent) {
            for (const xmlNs* d = n->nsDef; d != nullptr; d = d->next) {
                const std::string_view prefix = View(d->prefix);
                if (std::none_of(inScope.begin(), inScope.end(),
                                 [&](const Declaration& s) { return s.first == prefix; }))
                    inScope.emplace_back(prefix, View(d->href));
            }
            // xml: attributes of an ancestor would be inherited by the apex.
            if (n != element)
                for (const xmlAttr* a = n->properties; a != nullptr; a = a->next)
                    if (a->ns != nullptr && View(a->ns->href) == View(XML_XML_NAMESPACE))
                        return false;
        }
        // Two kinds are not written: an empty default namespace, which has nothing to cancel on
        // the outermost element, and the xml prefix, which is bound implicitly.
        std::vector<Declaration> written;
        for (const Declaration& d : inScope)
            if (!(d.first.empty() && d.second.empty()) && !IsXmlPrefix(d))
                written.push_back(d);
        // Must precede Element, because the children are compared with this scope as soon as they
        // are reached.
        scope_ = std::move(inScope);
        return Element(element, written);
    }

private:
    static bool IsXmlPrefix(const Declaration& d) { return d.first == "xml"; }

    // Searches from the back so that the innermost declaration wins. An unknown prefix gives an
    // empty name, so an empty default namespace counts as no change where no default is in scope.
    std::string_view InScope(std::string_view prefix) const {
        for (auto it = scope_.rbegin(); it != scope_.rend(); ++it)
            if (it->first == prefix)
                return it->second;
        return {};
    }

    // A descendant: only the declarations that change what is in scope.
    bool Descendant(const xmlNode* element) {
        // Compared with the parent's scope, before the element's own declarations are pushed. A
        // child that repeats its parent's default namespace writes nothing; a Signature that
        // switches to another one writes it.
        std::vector<Declaration> written;
        for (const xmlNs* d = element->nsDef; d != nullptr; d = d->next) {
            const Declaration declared{View(d->prefix), View(d->href)};
            if (!IsXmlPrefix(declared) && InScope(declared.first) != declared.second)
                written.push_back(declared);
        }
        // The mark lets the scope shrink back after the subtree, so one child's declarations do
        // not leak into its next sibling.
        const std::size_t mark = scope_.size();
        for (const xmlNs* d = element->nsDef; d != nullptr; d = d->next)
            scope_.emplace_back(View(d->prefix), View(d->href));
        const bool ok = Element(element, written);
        scope_.resize(mark);
        return ok;
    }

    // Writes start tag, namespaces, attributes, content and end tag in that order. An empty
    // element also gets a separate end tag, as canonical form has no short one.
    bool Element(const xmlNode* element, std::vector<Declaration>& declarations) {
        out_ += '<';
        Name(element->ns, element->name);
        // Pairs sort by prefix first, and the empty prefix of the default namespace therefore
        // comes ahead of the others.
        std::sort(declarations.begin(), declarations.end());
        for (const Declaration& d : declarations) {
            out_ += d.first.empty() ? " xmlns" : " xmlns:";
            out_ += d.first;
            out_ += "=\"";
            Escaped(d.second, true);
            out_ += '"';
        }
        std::vector<const xmlAttr*> attributes;
        for (const xmlAttr* a = element->properties; a != nullptr; a = a->next)
            attributes.push_back(a);
        // The order is by namespace name, then local name, not by the prefix as written.
        // Attributes without a namespace have an empty name and come first.
        std::sort(attributes.begin(), attributes.end(), [](const xmlAttr* a, const xmlAttr* b) {
            const std::string_view na = a->ns ? View(a->ns->href) : std::string_view();
            const std::string_view nb = b->ns ? View(b->ns->href) : std::string_view();
            return na != nb ? na < nb : View(a->name) < View(b->name);
        });
        for (const xmlAttr* a : attributes) {
            out_ += ' ';
            Name(a->ns, a->name);
            out_ += "=\"";
            for (const xmlNode* v = a->children; v != nullptr; v = v->next) {
                // Anything but text inside an attribute value, such as an entity reference, ends
                // the whole attempt.
                if (v->type != XML_TEXT_NODE)
                    return false;
                Escaped(View(v->content), true);
            }
            out_ += '"';
        }
        out_ += '>';
        for (const xmlNode* c = element->children; c != nullptr; c = c->next) {
            switch (c->type) {
                case XML_ELEMENT_NODE:
                    // The left-out element is recognised by its address. Only it and its content
                    // are skipped; white space around it is still written and so still counts in a
                    // digest.
                    if (c != leftOut_ && !Descendant(c))
                        return false;
                    break;
                case XML_TEXT_NODE:
                // A CDATA section loses its wrapper and is written as ordinary escaped text.
                case XML_CDATA_SECTION_NODE:
                    Escaped(View(c->content), false);
                    break;
                case XML_COMMENT_NODE:
                    break;
                case XML_PI_NODE:
                    out_ += "<?";
                    out_ += View(c->name);
                    if (!View(c->content).empty()) {
                        out_ += ' ';
                        out_ += View(c->content);
                    }
                    out_ += "?>";
                    break;
                default:
                    return false;
            }
        }
        out_ += "</";
        Name(element->ns, element->name);
        out_ += '>';
        return true;
    }

    // The prefix is kept exactly as the tree has it, since a different prefix for the same
    // namespace is different canonical text.
    void Name(const xmlNs* ns, const xmlChar* name) {
        if (ns != nullptr && ns->prefix != nullptr) {
            out_ += View(ns->prefix);
            out_ += ':';
        }
        out_ += View(name);
    }

    // Copies unchanged stretches whole and breaks them only at a replaced character. For "a&b" it
    // appends "a", then the reference, moves from to 2, and the last append adds "b".
    void Escaped(std::string_view text, bool attribute) {
        std::size_t from = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char* replacement = nullptr;
            switch (text[i]) {
                case '&':
                    replacement = "&amp;";
                    break;
                case '<':
                    replacement = "&lt;";
                    break;
                case '>':
                    replacement = attribute ? nullptr : "&gt;";
                    break;
                case '"':
                    replacement = attribute ? "&quot;" : nullptr;
                    break;
                // Tab and line feed become references in attributes only, where a parser would
                // otherwise normalise them to spaces; a carriage return is replaced in text as
                // well.
                case '\t':
                    replacement = attribute ? "&#x9;" : nullptr;
                    break;
                case '\n':
                    replacement = attribute ? "&#xA;" : nullptr;
                    break;
                case '\r':
                    replacement = "&#xD;";
                    break;
                default:
                    break;
            }
            if (replacement != nullptr) {
                out_.append(text, from, i - from);
                out_ += replacement;
                from = i + 1;
            }
        }
        out_.append(text, from, text.size() - from);
    }

    const xmlNode* leftOut_;
    std::string& out_;
    // Innermost declarations last. The entries are views into the tree, which must not change
    // while the writer runs.
    std::vector<Declaration> scope_;
};

}  // namespace

// A DTD is refused up front because it can supply default attributes and entities.
std::optional<std::string> CanonicalElement(const xmlNode* element, const xmlNode* leftOut) {
    if (element == nullptr || element->type != XML_ELEMENT_NODE || element->doc == nullptr ||
        element->doc->intSubset != nullptr || element->doc->extSubset != nullptr)
        return std::nullopt;
    std::string out;
    Writer writer(leftOut, out);
    if (!writer.Apex(element))
        return std::nullopt;
    return out;
}

}  // namespace velta::fiscalkit
