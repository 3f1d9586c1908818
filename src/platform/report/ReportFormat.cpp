// The stored format of a report layout: JSON, versioned.
//
//   {"format": "velta-report", "version": 1, "name": ..., "paper": ..., ...,
//    "groups": [{"name": ..., "breakField": ..., ...}],
//    "bands": [{"kind": "detail", "name": ..., "height": ...,
//               "elements": [{"kind": "label", "name": ..., "caption": ...}]}]}
//
// Every key of a report, group, band or element is the one its Describe
// names; a missing key keeps the default, an unknown key is an error.

#include <climits>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/report/GraphicElements.h"
#include "platform/report/Properties.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/TextElements.h"
#include "platform/rtl/Base64.h"

namespace velta::report {
namespace {

using nlohmann::json;

constexpr const char* kFormatName = "velta-report";

// An integer of the JSON text that an int holds.
bool FitsInt(const json& j) {
    if (j.is_number_unsigned())
        return j.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX);
    if (!j.is_number_integer())
        return false;
    const std::int64_t value = j.get<std::int64_t>();
    return value >= INT_MIN && value <= INT_MAX;
}

// "line L, column C" of a byte offset into the text.
std::string PlaceIn(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Builds the document as the library's own parser does, but every error of
// the text (bad syntax, a number beyond the range of a double) becomes a
// report error naming its place.
class LayoutParser : public nlohmann::detail::json_sax_dom_parser<json> {
public:
    LayoutParser(json& doc, std::string_view text)
        : nlohmann::detail::json_sax_dom_parser<json>(doc, true), text_(text) {}
    template <class Error>
    bool parse_error(std::size_t position, const std::string& token, const Error& error) {
        std::string what = error.what();
        if (const std::size_t end = what.find("] ");
            what.rfind("[json.", 0) == 0 && end != std::string::npos)
            what.erase(0, end + 2);
        // `position` is the end of the token read last: name where it begins.
        const std::size_t start = position >= token.size() ? position - token.size() : position;
        throw EReportError("report layout is not valid JSON at " + PlaceIn(text_, start) +
                           (token.empty() ? "" : " ('" + token + "')") + ": " + what);
    }

private:
    std::string_view text_;
};

json FontToJson(const Font& f) {
    return json{{"family", f.family}, {"size", f.size},           {"bold", f.bold},
                {"italic", f.italic}, {"underline", f.underline}, {"color", f.color.Hex()}};
}

class Writer : public Properties {
public:
    explicit Writer(json& out) : out_(out) {}
    void Number(const char* k, double& v) override { out_[k] = v; }
    void Integer(const char* k, int& v) override { out_[k] = v; }
    void Flag(const char* k, bool& v) override { out_[k] = v; }
    void Text(const char* k, std::string& v) override { out_[k] = v; }
    void TextList(const char* k, std::vector<std::string>& v) override { out_[k] = v; }
    void FontValue(const char* k, Font& v) override { out_[k] = FontToJson(v); }
    void ColorValue(const char* k, Color& v) override { out_[k] = v.Hex(); }
    void Binary(const char* k, std::string& v) override { out_[k] = rtl::EncodeBase64(v); }
    void Choice(const char* k, int& v, const char* const* names, std::size_t) override {
        out_[k] = names[v];
    }

private:
    json& out_;
};

class Reader : public Properties {
public:
    Reader(const json& in, std::string where, std::set<std::string> structural = {})
        : in_(in), where_(std::move(where)), seen_(std::move(structural)) {}

    void Number(const char* k, double& v) override {
        if (const json* j = Get(k, Expect::Number))
            v = j->get<double>();
    }
    void Integer(const char* k, int& v) override {
        if (const json* j = Get(k, Expect::Integer)) {
            if (!FitsInt(*j))
                Fail(k, "an integer between " + std::to_string(INT_MIN) + " and " +
                            std::to_string(INT_MAX));
            v = j->get<int>();
        }
    }
    void Flag(const char* k, bool& v) override {
        if (const json* j = Get(k, Expect::Flag))
            v = j->get<bool>();
    }
    void Text(const char* k, std::string& v) override {
        if (const json* j = Get(k, Expect::Text))
            v = j->get<std::string>();
    }
    void TextList(const char* k, std::vector<std::string>& v) override {
        if (const json* j = Get(k, Expect::List)) {
            v.clear();
            for (const json& line : *j) {
                if (!line.is_string())
                    Fail(k, "a list of texts");
                v.push_back(line.get<std::string>());
            }
        }
    }
    void FontValue(const char* k, Font& v) override {
        if (const json* j = Get(k, Expect::Object)) {
            Reader font(*j, where_ + ", " + k);
            font.Text("family", v.family);
            font.Number("size", v.size);
            font.Flag("bold", v.bold);
            font.Flag("italic", v.italic);
            font.Flag("underline", v.underline);
            font.ColorValue("color", v.color);
            font.Done();
        }
    }
    void ColorValue(const char* k, Color& v) override {
        if (const json* j = Get(k, Expect::Text)) {
            try {
                v = Color::FromHex(j->get<std::string>());
            } catch (const EPrintError& e) {
                throw EReportError(where_ + ": '" + k + "': " + e.what());
            }
        }
    }
    void Binary(const char* k, std::string& v) override {
        if (const json* j = Get(k, Expect::Text)) {
            auto bytes = rtl::DecodeBase64(j->get<std::string>());
            if (!bytes)
                Fail(k, "base64");
            v = std::move(*bytes);
        }
    }
    void Choice(const char* k, int& v, const char* const* names, std::size_t count) override {
        if (const json* j = Get(k, Expect::Text)) {
            const std::string name = j->get<std::string>();
            for (std::size_t i = 0; i < count; ++i) {
                if (name == names[i]) {
                    v = static_cast<int>(i);
                    return;
                }
            }
            std::string allowed;
            for (std::size_t i = 0; i < count; ++i)
                allowed += (i ? ", " : "") + std::string(names[i]);
            throw EReportError(where_ + ": '" + k + "' is '" + name + "', not one of " + allowed);
        }
    }

    // Every key must have been read.
    void Done() const {
        for (const auto& [key, value] : in_.items()) {
            if (!seen_.count(key)) {
                throw EReportError(where_ + ": unknown key '" + key + "'");
            }
        }
    }

private:
    enum class Expect { Number, Integer, Flag, Text, List, Object };

    const json* Get(const char* k, Expect expect) {
        seen_.insert(k);
        auto it = in_.find(k);
        if (it == in_.end()) {
            return nullptr;
        }
        struct Rule {
            bool (json::*check)() const noexcept;
            const char* name;
        };
        static const Rule rules[] = {
            {&json::is_number, "a number"},       {&json::is_number_integer, "an integer"},
            {&json::is_boolean, "true or false"}, {&json::is_string, "a text"},
            {&json::is_array, "a list"},          {&json::is_object, "an object"},
        };
        const Rule& rule = rules[static_cast<int>(expect)];
        if (!((*it).*rule.check)()) {
            Fail(k, rule.name);
        }
        return &*it;
    }
    [[noreturn]] void Fail(const char* k, const std::string& expected) const {
        throw EReportError(where_ + ": '" + k + "' must be " + expected);
    }

    const json& in_;
    std::string where_;
    std::set<std::string> seen_;
};

using Factory = std::function<std::unique_ptr<Element>(std::string)>;

template <class E>
Factory Make() {
    return [](std::string name) { return std::make_unique<E>(std::move(name)); };
}

std::unique_ptr<Element> CreateElement(const std::string& kind, std::string name) {
    static const std::pair<ElementKind, Factory> factories[] = {
        {ElementKind::Label, Make<Label>()},
        {ElementKind::DBText, Make<DBText>()},
        {ElementKind::Memo, Make<Memo>()},
        {ElementKind::DBMemo, Make<DBMemo>()},
        {ElementKind::RichText, Make<RichText>()},
        {ElementKind::DBRichText, Make<DBRichText>()},
        {ElementKind::Image, Make<Image>()},
        {ElementKind::DBImage, Make<DBImage>()},
        {ElementKind::Line, Make<Line>()},
        {ElementKind::Shape, Make<Shape>()},
        {ElementKind::Barcode, Make<Barcode>()},
        {ElementKind::DBBarcode, Make<DBBarcode>()},
        {ElementKind::Variable, Make<Variable>()},
        {ElementKind::SystemVariable, Make<SystemVariable>()},
    };
    for (const auto& [k, make] : factories) {
        if (kind == KindName(k)) {
            return make(std::move(name));
        }
    }
    return nullptr;
}

bool BandKindNamed(const std::string& name, BandKind& kind) {
    for (int k = 0; k <= static_cast<int>(BandKind::Child); ++k) {
        if (name == KindName(static_cast<BandKind>(k))) {
            kind = static_cast<BandKind>(k);
            return true;
        }
    }
    return false;
}

std::string Required(const json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_string() || it->get<std::string>().empty()) {
        throw EReportError(where + ": '" + key + "' is missing");
    }
    return it->get<std::string>();
}

const json& List(const json& object, const char* key, const std::string& where) {
    static const json empty = json::array();
    auto it = object.find(key);
    if (it == object.end()) {
        return empty;
    }
    if (!it->is_array()) {
        throw EReportError(where + ": '" + key + "' must be a list");
    }
    return *it;
}

}  // namespace

std::string Report::SaveToJson() const {
    json doc{{"format", kFormatName}, {"version", kFormatVersion}};
    Writer top(doc);
    const_cast<Report*>(this)->Describe(top);
    json groups = json::array();
    for (const auto& g : groups_) {
        json j{{"name", g->Name}};
        Writer w(j);
        g->Describe(w);
        groups.push_back(std::move(j));
    }
    json bands = json::array();
    for (const auto& b : bands_) {
        json j{{"kind", KindName(b->Kind())}, {"name", b->Name}};
        Writer w(j);
        b->Describe(w);
        json elements = json::array();
        for (const auto& e : b->Elements()) {
            json je{{"kind", KindName(e->Kind())}, {"name", e->Name}};
            Writer we(je);
            e->Describe(we);
            elements.push_back(std::move(je));
        }
        j["elements"] = std::move(elements);
        bands.push_back(std::move(j));
    }
    doc["groups"] = std::move(groups);
    doc["bands"] = std::move(bands);
    return doc.dump(2);
}

void Report::LoadFromJson(std::string_view text) {
    try {
        LoadFromDocument(text);
    } catch (const json::exception& e) {
        // Anything of the JSON library that the checks below let through.
        throw EReportError(std::string("report layout cannot be read: ") + e.what());
    }
}

void Report::LoadFromDocument(std::string_view text) {
    json doc;
    LayoutParser parser(doc, text);
    json::sax_parse(text, &parser);
    const auto format = doc.is_object() ? doc.find("format") : doc.end();
    if (!doc.is_object() || format == doc.end() || !format->is_string() ||
        format->get<std::string>() != kFormatName) {
        throw EReportError("not a report layout (\"format\": \"velta-report\" is missing)");
    }
    if (!doc.contains("version") || !doc["version"].is_number_integer()) {
        throw EReportError("report layout without a version");
    }
    const json& jversion = doc["version"];
    if (!FitsInt(jversion) || jversion.get<int>() < 1 || jversion.get<int>() > kFormatVersion) {
        throw EReportError("report layout version " + jversion.dump() +
                           " cannot be read (this program reads version " +
                           std::to_string(kFormatVersion) + ")");
    }

    Report loaded;
    const std::string where = "report layout";
    Reader top(doc, where, {"format", "version", "groups", "bands"});
    loaded.Describe(top);
    top.Done();

    for (const json& jg : List(doc, "groups", where)) {
        const std::string name = Required(jg, "name", where + ", group");
        const std::string at = where + ", group '" + name + "'";
        if (loaded.FindGroup(name)) {
            throw EReportError(at + ": defined twice");
        }
        loaded.groups_.push_back(std::make_unique<Group>(name));
        Reader r(jg, at, {"name"});
        loaded.groups_.back()->Describe(r);
        r.Done();
    }
    for (const json& jb : List(doc, "bands", where)) {
        const std::string name = Required(jb, "name", where + ", band");
        const std::string at = where + ", band '" + name + "'";
        BandKind kind;
        if (!BandKindNamed(Required(jb, "kind", at), kind)) {
            throw EReportError(at + ": unknown kind '" + jb["kind"].get<std::string>() + "'");
        }
        if (loaded.FindBand(name)) {
            throw EReportError(at + ": defined twice");
        }
        Band& band = loaded.AddBand(kind, name);
        Reader r(jb, at, {"name", "kind", "elements"});
        band.Describe(r);
        r.Done();
        if (kind == BandKind::GroupHeader || kind == BandKind::GroupFooter) {
            Group* g = loaded.FindGroup(band.Group);
            if (!g) {
                throw EReportError(at + ": no group '" + band.Group + "'");
            }
            Band*& slot = kind == BandKind::GroupHeader ? g->Header : g->Footer;
            if (slot) {
                throw EReportError(at + ": group '" + g->Name + "' has one already");
            }
            slot = &band;
        }
        for (const json& je : List(jb, "elements", at)) {
            const std::string ename = Required(je, "name", at + ", element");
            const std::string eat = at + ", element '" + ename + "'";
            const std::string ekind = Required(je, "kind", eat);
            std::unique_ptr<Element> element = CreateElement(ekind, ename);
            if (!element) {
                throw EReportError(eat + ": unknown kind '" + ekind + "'");
            }
            Reader re(je, eat, {"name", "kind"});
            element->Describe(re);
            re.Done();
            band.Add(std::move(element));
        }
    }
    for (const auto& g : loaded.groups_) {
        if (!g->Header) {
            g->Header = &loaded.AddBand(BandKind::GroupHeader, g->Name + "Header", 0);
            g->Header->Group = g->Name;
        }
        if (!g->Footer) {
            g->Footer = &loaded.AddBand(BandKind::GroupFooter, g->Name + "Footer", 0);
            g->Footer->Group = g->Name;
        }
    }

    Name = loaded.Name;
    PrinterSetup = loaded.PrinterSetup;
    Copies = loaded.Copies;
    DataPipeline = loaded.DataPipeline;
    bands_ = std::move(loaded.bands_);
    groups_ = std::move(loaded.groups_);
}

void Report::LoadFromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw EReportError("the report layout '" + path + "' cannot be read");
    }
    std::ostringstream text;
    text << in.rdbuf();
    LoadFromJson(text.str());
}

void Report::SaveToFile(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << SaveToJson();
    out.close();
    if (!out) {
        throw EReportError("could not write the report layout '" + path + "'");
    }
}

}  // namespace velta::report
