// The library sources of one group share a translation unit (see
// cmake/UnityGroups.cmake): no two of them may define a private name (a
// function, type or constant of an anonymous namespace, a static function)
// twice, or the compiler refuses the second one or, worse, a call in one
// source binds to the other's overload without a word. Reads the groups
// this build wrote down (unity-groups/) and the sources, as clang-format
// lays them out; it runs whether or not this build compiles in groups.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The names a source keeps to itself: the functions, types and constants
// declared at the left margin inside its anonymous namespaces, its static
// functions, and the variable each form registration defines.
std::set<std::string> PrivateNamesOf(const std::string& source) {
    static const std::regex kNamed(R"(^namespace [\w:]+ \{$)");
    static const std::regex kFunction(
        R"(^(?:static |inline |constexpr |\[\[nodiscard\]\] )*(?:[A-Za-z_][\w:<>,]*(?:<[^()]*>)?[\*&]* +)+[\*&]*([A-Za-z_]\w*)\()");
    static const std::regex kStatic(
        R"(^static (?:inline |constexpr )*[^=(]+?[ \*&]([A-Za-z_]\w*)\()");
    static const std::regex kType(R"(^(?:struct|class|enum class|enum|union) ([A-Za-z_]\w*)\b)");
    static const std::regex kAlias(R"(^using ([A-Za-z_]\w*) =)");
    static const std::regex kConstant(
        R"(^(?:static |inline )*(?:constexpr|const) [^=(]*?([A-Za-z_]\w*)(?:\[\w*\])* ?(?:=|\{))");
    static const std::regex kNotADeclaration(
        R"(^(return|if|for|while|switch|using|typedef|namespace|class|struct|enum|template|case|else|do|delete|new|throw|co_return)\b)");
    std::set<std::string> names;
    std::vector<bool> scopes;  // true: anonymous
    std::ifstream in(source);
    std::smatch m;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        // A form's registration is a variable named by its line.
        if (line.rfind("VELTA_REGISTER_FORM", 0) == 0) {
            names.insert("velta_form_registered_" + std::to_string(number));
            continue;
        }
        if (line == "namespace {") {
            scopes.push_back(true);
            continue;
        }
        if (std::regex_match(line, kNamed)) {
            scopes.push_back(false);
            continue;
        }
        if (line.rfind("}  // namespace", 0) == 0) {
            if (!scopes.empty())
                scopes.pop_back();
            continue;
        }
        if (line.empty() || line[0] == ' ' || line[0] == '#' || line[0] == '/' || line[0] == '}')
            continue;
        const bool anonymous = std::find(scopes.begin(), scopes.end(), true) != scopes.end();
        if (anonymous && (std::regex_search(line, m, kType) || std::regex_search(line, m, kAlias) ||
                          std::regex_search(line, m, kConstant))) {
            names.insert(m[1]);
            continue;
        }
        if (std::regex_search(line, kNotADeclaration))
            continue;
        if (anonymous && std::regex_search(line, m, kFunction) && m[1] != "operator")
            names.insert(m[1]);
        else if (!anonymous && std::regex_search(line, m, kStatic))
            names.insert(m[1]);
    }
    return names;
}

// The identifiers a source uses unqualified (not after ".", "->" or "::"),
// outside comments and literals: a private name of another source of its
// group that is one of these could be what the call or use binds to.
std::unordered_set<std::string> UnqualifiedNamesOf(const std::string& source) {
    std::ifstream in(source);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::unordered_set<std::string> names;
    const auto word = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    };
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const char c = text[i];
        if (c == '/' && i + 1 < n && text[i + 1] == '/') {
            i = text.find('\n', i);
            if (i == std::string::npos)
                break;
        } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            i = text.find("*/", i + 2);
            if (i == std::string::npos)
                break;
            i += 2;
        } else if (c == 'R' && i + 1 < n && text[i + 1] == '"' && (i == 0 || !word(text[i - 1]))) {
            const std::size_t open = text.find('(', i);
            if (open == std::string::npos)
                break;
            const std::string close = ")" + text.substr(i + 2, open - i - 2) + "\"";
            i = text.find(close, open);
            if (i == std::string::npos)
                break;
            i += close.size();
        } else if (c == '"' || c == '\'') {
            for (++i; i < n && text[i] != c; ++i)
                if (text[i] == '\\')
                    ++i;
            ++i;
        } else if (word(c) && !std::isdigit(static_cast<unsigned char>(c))) {
            const std::size_t start = i;
            while (i < n && word(text[i]))
                ++i;
            std::size_t before = start;
            while (before > 0 && (text[before - 1] == ' ' || text[before - 1] == '\n'))
                --before;
            const bool member = (before >= 1 && text[before - 1] == '.') ||
                                (before >= 2 && (text.compare(before - 2, 2, "->") == 0 ||
                                                 text.compare(before - 2, 2, "::") == 0));
            if (!member)
                names.insert(text.substr(start, i - start));
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            while (i < n && (word(text[i]) || text[i] == '.' || text[i] == '\''))
                ++i;
        } else {
            ++i;
        }
    }
    return names;
}

TEST(UnityGroups, PrivateNamesAreUniqueInEachGroup) {
    const fs::path listings = fs::path(VELTA_BINARY_DIR) / "unity-groups";
    std::map<std::string, std::vector<std::string>> groups;
    for (const auto& entry : fs::directory_iterator(listings)) {
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);)
            if (const auto tab = line.find('\t'); tab != std::string::npos)
                groups[line.substr(0, tab)].push_back(line.substr(tab + 1));
    }
    std::string clashes;
    std::size_t sources = 0;
    for (const auto& [group, members] : groups) {
        sources += members.size();
        if (members.size() < 2)
            continue;
        std::vector<std::set<std::string>> own;
        std::vector<std::unordered_set<std::string>> used;
        for (const std::string& source : members) {
            own.push_back(PrivateNamesOf(source));
            used.push_back(UnqualifiedNamesOf(source));
            used.back().insert(own.back().begin(), own.back().end());
        }
        for (std::size_t a = 0; a < members.size(); ++a)
            for (std::size_t b = 0; b < members.size(); ++b)
                if (a != b)
                    for (const std::string& name : own[a])
                        if (used[b].count(name) && (b > a || !own[b].count(name)))
                            clashes += "\n  " + name + ": " + members[a] + " and " + members[b];
    }
    EXPECT_GT(sources, 100u) << "the groups under " << listings << " name too few sources";
    EXPECT_TRUE(clashes.empty())
        << "a private name of one source is a name another source of its group defines or uses "
           "(rename the private one, or list a source in cmake/unity-solo.txt):"
        << clashes;
}

}  // namespace
