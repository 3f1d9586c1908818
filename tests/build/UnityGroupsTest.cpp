// The library sources of one group share a translation unit (see
// cmake/UnityGroups.cmake): no two of them may define a private name (a
// function, type or constant of an anonymous namespace, a static function)
// twice, or the compiler refuses the second one or, worse, a call in one
// source binds to the other's overload without a word. Reads the groups
// this build wrote down (unity-groups/) and the sources, as clang-format
// lays them out; it runs whether or not this build compiles in groups.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The names a source keeps to itself: the functions, types and constants
// declared at the left margin inside its anonymous namespaces, and its
// static functions.
std::set<std::string> PrivateNamesOf(const std::string& source) {
    static const std::regex kNamed(R"(^namespace [\w:]+ \{$)");
    static const std::regex kFunction(
        R"(^(?:static |inline |constexpr |\[\[nodiscard\]\] )*(?:[A-Za-z_][\w:<>,]*(?:<[^()]*>)?[\*&]* +)+[\*&]*([A-Za-z_]\w*)\()");
    static const std::regex kStatic(
        R"(^static (?:inline |constexpr )*[^=(]+?[ \*&]([A-Za-z_]\w*)\()");
    static const std::regex kType(R"(^(?:struct|class|enum class|enum|union) ([A-Za-z_]\w*)\b)");
    static const std::regex kAlias(R"(^using ([A-Za-z_]\w*) =)");
    static const std::regex kConstant(
        R"(^(?:static |inline )*(?:constexpr|const) [^=(]*?([A-Za-z_]\w*)(?:\[\w*\])* (?:=|\{))");
    static const std::regex kNotADeclaration(
        R"(^(return|if|for|while|switch|using|typedef|namespace|class|struct|enum|template|case|else|do|delete|new|throw|co_return)\b)");
    std::set<std::string> names;
    std::vector<bool> scopes;  // true: anonymous
    std::ifstream in(source);
    std::smatch m;
    for (std::string line; std::getline(in, line);) {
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

TEST(UnityGroups, PrivateNamesAreUniqueInEachGroup) {
    const fs::path listings = fs::path(VELTA_BINARY_DIR) / "unity-groups";
    std::map<std::string, std::map<std::string, std::string>> groups;  // group: name -> source
    std::string clashes;
    int sources = 0;
    for (const auto& entry : fs::directory_iterator(listings)) {
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            const auto tab = line.find('\t');
            if (tab == std::string::npos)
                continue;
            const std::string group = line.substr(0, tab), source = line.substr(tab + 1);
            ++sources;
            for (const std::string& name : PrivateNamesOf(source)) {
                const auto [at, fresh] = groups[group].emplace(name, source);
                if (!fresh)
                    clashes += "\n  " + name + ": " + at->second + " and " + source;
            }
        }
    }
    EXPECT_GT(sources, 100) << "the groups under " << listings << " name too few sources";
    EXPECT_TRUE(clashes.empty())
        << "private names defined twice in one group (rename the newer one, or list its source "
           "in cmake/unity-solo.txt):"
        << clashes;
}

}  // namespace
