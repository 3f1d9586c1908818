#include "platform/fiscalkit/AuxiliaryPrint.h"

#include "platform/report/GraphicElements.h"

namespace velta::fiscalkit {

std::string AttrText(xmlNode* node, const char* name) {
    xmlChar* v = node ? xmlGetProp(node, reinterpret_cast<const xmlChar*>(name)) : nullptr;
    std::string s = v ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return s;
}

std::string ChildText(xmlNode* parent, const char* path) {
    // path "a/b": the first element a below parent, then its first b.
    xmlNode* at = parent;
    std::string p = path;
    std::size_t from = 0;
    while (at && from <= p.size()) {
        const std::size_t slash = p.find('/', from);
        const std::string part =
            p.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        at = FindElement(at, part);
        if (slash == std::string::npos)
            break;
        from = slash + 1;
    }
    if (!at)
        return {};
    xmlChar* content = xmlNodeGetContent(at);
    std::string text = content ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return text;
}

report::Label& BandText(report::Band& band, const std::string& text, double left, double top,
                        double width, double size, bool bold) {
    auto& label = band.Add<report::Label>("");
    label.Caption = text;
    label.Left = left, label.Top = top, label.Width = width, label.Height = size * 0.5;
    label.Font.size = size;
    label.Font.bold = bold;
    return label;
}

void BandBox(report::Band& band, double left, double top, double width, double height) {
    auto& shape = band.Add<report::Shape>("");
    shape.Left = left, shape.Top = top, shape.Width = width, shape.Height = height;
}

}  // namespace velta::fiscalkit
