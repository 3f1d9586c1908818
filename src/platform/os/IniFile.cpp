#include "platform/os/IniFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

namespace velta::os {

namespace {

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool SameName(const std::string& a, const std::string& b) {
    return rtl::AnsiSameText(a, b);
}

// The file as lines (without their line ends) and the line end it uses.
struct Lines {
    std::vector<std::string> items;
    std::string newline = "\n";
    bool endsWithNewline = true;
    // The last line ends in a carriage return alone (kept so when it stays
    // the last line).
    bool endsWithBareCr = false;
};

Lines Load(const std::string& path) {
    Lines lines;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (errno == ENOENT || !std::filesystem::exists(path))
            return lines;
        throw rtl::Exception("Não foi possível ler o arquivo " + path);
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    if (text.find("\r\n") != std::string::npos)
        lines.newline = "\r\n";
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            std::string last = text.substr(start);
            if (last.back() == '\r') {
                last.pop_back();
                lines.endsWithBareCr = true;
            }
            lines.items.push_back(std::move(last));
            lines.endsWithNewline = false;
            break;
        }
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.items.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

void Save(const std::string& path, const Lines& lines, unsigned mode) {
    std::string text;
    for (std::size_t i = 0; i < lines.items.size(); ++i) {
        text += lines.items[i];
        if (i + 1 < lines.items.size() || lines.endsWithNewline)
            text += lines.newline;
        else if (lines.endsWithBareCr)
            text += '\r';
    }
    WriteFileAtomically(path, text, mode);
}

// The section a line opens ("[name]"), if it is a section line.
std::optional<std::string> SectionOf(const std::string& line) {
    const std::string t = Trimmed(line);
    if (t.size() >= 2 && t.front() == '[') {
        const auto close = t.find(']');
        if (close != std::string::npos)
            return Trimmed(t.substr(1, close - 1));
    }
    return std::nullopt;
}

bool IsComment(const std::string& line) {
    const std::string t = Trimmed(line);
    return !t.empty() && (t.front() == ';' || t.front() == '#');
}

// The key of a key line, if it is one.
std::optional<std::string> KeyOf(const std::string& line) {
    if (IsComment(line))
        return std::nullopt;
    const auto eq = line.find('=');
    if (eq == std::string::npos)
        return std::nullopt;
    const std::string key = Trimmed(line.substr(0, eq));
    if (key.empty())
        return std::nullopt;
    return key;
}

std::string ValueOf(const std::string& line) {
    std::string value = Trimmed(line.substr(line.find('=') + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

// Where a section's lines are: [header, end) where end is the next section's
// header or the end of the file.
struct SectionSpan {
    std::size_t header = 0;
    std::size_t end = 0;
};

std::optional<SectionSpan> FindSection(const Lines& lines, const std::string& section) {
    for (std::size_t i = 0; i < lines.items.size(); ++i) {
        const auto name = SectionOf(lines.items[i]);
        if (!name || !SameName(*name, section))
            continue;
        SectionSpan span{i, lines.items.size()};
        for (std::size_t j = i + 1; j < lines.items.size(); ++j)
            if (SectionOf(lines.items[j])) {
                span.end = j;
                break;
            }
        return span;
    }
    return std::nullopt;
}

std::optional<std::size_t> FindKey(const Lines& lines, const SectionSpan& span,
                                   const std::string& key) {
    for (std::size_t i = span.header + 1; i < span.end; ++i) {
        const auto name = KeyOf(lines.items[i]);
        if (name && SameName(*name, key))
            return i;
    }
    return std::nullopt;
}

void CheckName(const std::string& text, const char* what) {
    if (text.find_first_of("\r\n") != std::string::npos)
        throw rtl::Exception(std::string("Quebra de linha não permitida em ") + what +
                             " de arquivo INI");
}

bool BlankAtAnEnd(const std::string& text) {
    return !text.empty() && (text.front() == ' ' || text.front() == '\t' || text.back() == ' ' ||
                             text.back() == '\t');
}

// What is written must read back the same: a section name ends at its "]",
// a key line starting with ";" or "#" is a comment and one starting with
// "[" may be a section, and names and values are read without the blanks
// at their ends.
void CheckSectionAndKey(const std::string& section, const std::string& key) {
    CheckName(section, "seção");
    CheckName(key, "chave");
    if (section.find(']') != std::string::npos || BlankAtAnEnd(section))
        throw rtl::Exception("Nome de seção inválido para arquivo INI: " + section);
    if (Trimmed(key).empty() || key.find('=') != std::string::npos || BlankAtAnEnd(key) ||
        key.front() == ';' || key.front() == '#' || key.front() == '[')
        throw rtl::Exception("Nome de chave inválido para arquivo INI: " + key);
}

// The value as it goes after "=": between quotes when the reading would
// otherwise change it (blanks at its ends, or quotes around it).
std::string ValueText(const std::string& value) {
    const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                        value.back() == value.front();
    return BlankAtAnEnd(value) || quoted ? '"' + value + '"' : value;
}

}  // namespace

void WriteFileAtomically(const std::string& path, const std::string& text, unsigned mode) {
    const std::filesystem::path target(path);
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path());
    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    std::string temp = path + ".tmp-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        throw rtl::Exception("Não foi possível gravar o arquivo " + path);
    ::fchmod(fd, exists ? (existing.st_mode & 07777) : mode);
    bool ok = true;
    std::size_t done = 0;
    while (ok && done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            ok = false;
        else
            done += static_cast<std::size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        throw rtl::Exception("Não foi possível gravar o arquivo " + path);
    }
}

IniFile::IniFile(std::string path, unsigned mode) : path_(std::move(path)), mode_(mode) {}

std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                const std::string& fallback) const {
    const Lines lines = Load(path_);
    const auto span = FindSection(lines, section);
    if (!span)
        return fallback;
    const auto at = FindKey(lines, *span, key);
    return at ? ValueOf(lines.items[*at]) : fallback;
}

void IniFile::WriteString(const std::string& section, const std::string& key,
                          const std::string& value) {
    CheckSectionAndKey(section, key);
    CheckName(value, "valor");
    const std::string text = ValueText(value);
    Lines lines = Load(path_);
    const auto span = FindSection(lines, section);
    if (!span) {
        if (!lines.items.empty() && !Trimmed(lines.items.back()).empty())
            lines.items.emplace_back();
        lines.items.push_back("[" + section + "]");
        lines.items.push_back(key + "=" + text);
        lines.endsWithNewline = true;
    } else if (const auto at = FindKey(lines, *span, key)) {
        std::string& line = lines.items[*at];
        line = line.substr(0, line.find('=')) + "=" + text;
    } else {
        // After the section's last non-blank line.
        std::size_t insert = span->end;
        while (insert > span->header + 1 && Trimmed(lines.items[insert - 1]).empty())
            --insert;
        lines.items.insert(lines.items.begin() + static_cast<std::ptrdiff_t>(insert),
                           key + "=" + text);
        if (insert == lines.items.size() - 1)
            lines.endsWithNewline = true;
    }
    Save(path_, lines, mode_);
}

bool IniFile::SectionExists(const std::string& section) const {
    return FindSection(Load(path_), section).has_value();
}

bool IniFile::ValueExists(const std::string& section, const std::string& key) const {
    const Lines lines = Load(path_);
    const auto span = FindSection(lines, section);
    return span && FindKey(lines, *span, key);
}

std::vector<std::string> IniFile::ReadSections() const {
    std::vector<std::string> out;
    for (const auto& line : Load(path_).items)
        if (const auto name = SectionOf(line))
            out.push_back(*name);
    return out;
}

std::vector<std::string> IniFile::ReadSection(const std::string& section) const {
    const Lines lines = Load(path_);
    std::vector<std::string> out;
    if (const auto span = FindSection(lines, section))
        for (std::size_t i = span->header + 1; i < span->end; ++i)
            if (const auto key = KeyOf(lines.items[i]))
                out.push_back(*key);
    return out;
}

void IniFile::DeleteKey(const std::string& section, const std::string& key) {
    Lines lines = Load(path_);
    const auto span = FindSection(lines, section);
    if (!span)
        return;
    const auto at = FindKey(lines, *span, key);
    if (!at)
        return;
    lines.items.erase(lines.items.begin() + static_cast<std::ptrdiff_t>(*at));
    Save(path_, lines, mode_);
}

void IniFile::EraseSection(const std::string& section) {
    Lines lines = Load(path_);
    const auto span = FindSection(lines, section);
    if (!span)
        return;
    lines.items.erase(lines.items.begin() + static_cast<std::ptrdiff_t>(span->header),
                      lines.items.begin() + static_cast<std::ptrdiff_t>(span->end));
    Save(path_, lines, mode_);
}

}  // namespace velta::os
