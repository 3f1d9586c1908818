/*
 * Rewrites SQL text and wraps common steps on queries and datasets. `SubstituiTexto` is the base
 * of the text side: line replacement, section switching and `SeparaTexto` all use it. Sections are
 * switched on a plain string by `SwitchSections`; the overload for a query takes its text out,
 * switches it and puts it back. The dataset helpers hold no state of their own and act on the
 * objects passed in.
 */
#include "framework/global/SqlText.h"

#include <algorithm>

#include "platform/db/dataset/Query.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Utf8.h"
#include "platform/rtl/Variant.h"

namespace {

// The markers of section `name`: the ones searched and the ones they become.
struct Markers {
    // `MarkersOf` fills these by position, so the order of the fields matters.
    std::string start, end, newStart, newEnd;
};

Markers MarkersOf(const std::string& name, bool switchOn) {
    const std::string on = "/*" + name + "(I)*/";
    const std::string onEnd = "/*" + name + "(F)*/";
    // The off markers leave the comment open at the start and close it only at the end, which
    // turns the whole section into one comment.
    const std::string off = "/*" + name + "(R)";
    const std::string offEnd = name + "(R)*/";
    if (switchOn)
        return {off, offEnd, on, onEnd};
    return {on, onEnd, off, offEnd};
}

void SwitchSections(std::string& text, const std::string& name, bool switchOn) {
    const Markers m = MarkersOf(name, switchOn);
    for (;;) {
        const std::size_t start = text.find(m.start);
        const std::size_t end = text.find(m.end);
        if (start == std::string::npos || end == std::string::npos)
            return;
        const std::size_t stop = end + m.end.size();
        if (stop <= start + m.start.size())
            return;  // an end marker before the section: left as it is
        std::string section = text.substr(start, stop - start);
        section = SubstituiTexto(section, m.start, m.newStart);
        section = SubstituiTexto(section, m.end, m.newEnd);
        // Every colon of the section is doubled, also one inside a literal, and halved again when
        // it is switched on; colons outside the section are not touched.
        section =
            switchOn ? SubstituiTexto(section, "::", ":") : SubstituiTexto(section, ":", "::");
        text = text.substr(0, start) + section + text.substr(stop);
    }
}

}  // namespace

std::string SubstituiTexto(std::string_view texto, std::string_view velho, std::string_view novo) {
    // An empty search text would be found at every step without advancing, and the loop would
    // never end.
    if (velho.empty())
        return std::string(texto);
    std::string result;
    result.reserve(texto.size());
    std::size_t from = 0;
    for (;;) {
        const std::size_t found = texto.find(velho, from);
        if (found == std::string_view::npos) {
            result.append(texto.substr(from));
            return result;
        }
        result.append(texto.substr(from, found - from));
        result.append(novo);
        // The search goes on after the match in the source, not in the result, so ":" can become
        // "::" without looping. Matches do not overlap: "aaa" with "aa" replaced by "b" gives
        // "ba".
        from = found + velho.size();
    }
}

void SubstituiTextoSQL(velta::db::Query& query, std::string_view velho, std::string_view novo) {
    velta::db::SqlStrings& sql = query.SQL();
    for (int i = 0; i < sql.Count(); ++i) {
        std::string line = SubstituiTexto(sql[i], velho, novo);
        // Only changed lines are written back, so a query without the text is left untouched.
        if (line != sql[i])
            sql.SetStrings(i, line);
    }
}

std::string TextoEmUmaLinha(std::string_view texto) {
    velta::rtl::TStringList lines;
    // "SELECT A", an empty line and "FROM B" give "SELECT A  FROM B" with two blanks. In SQL, a
    // "--" comment would cover everything joined after it.
    lines.SetText(texto);
    std::string result;
    for (const std::string& line : lines) {
        result += velta::rtl::Trim(line);
        result += ' ';
    }
    return velta::rtl::Trim(result);
}

void AtivaTrechosSQL(std::string& sql, const std::vector<std::string>& trechos, bool ativa) {
    for (const std::string& name : trechos)
        SwitchSections(sql, name, ativa);
}

void AtivaTrechosSQL(velta::db::Query& query, const std::vector<std::string>& trechos, bool ativa) {
    // Taking the text as a whole lets a section span several lines; it is set again only when
    // something changed.
    const std::string before = query.SQL().Text();
    std::string text = before;
    AtivaTrechosSQL(text, trechos, ativa);
    if (text != before)
        query.SQL().SetText(text);
}

velta::db::Query& AbreConsulta(std::unique_ptr<velta::db::Query>& consulta, std::string_view sql) {
    // This destroys the query held before, so references returned by an earlier call for the same
    // `consulta` become invalid.
    consulta = std::make_unique<velta::db::Query>();
    consulta->SetDatabaseName("data_base");
    consulta->SQL().SetText(sql);
    consulta->Open();
    return *consulta;
}

void ReabreMantendoPosicao(velta::db::Dataset& dataset, std::string_view ignorado) {
    (void)ignorado;
    // The bookmark has to be taken while the dataset is still open. If the record is gone
    // afterwards, the dataset stays where `Open` left it.
    velta::db::Bookmark bookmark = dataset.GetBookmark();
    dataset.Close();
    dataset.Open();
    if (!dataset.IsEmpty() && !bookmark.Empty() && dataset.BookmarkValid(bookmark))
        dataset.GotoBookmark(bookmark);
    dataset.FreeBookmark(bookmark);
}

bool RegistroAlterado(const velta::db::Query* query) {
    if (query == nullptr || !query->Active() || query->IsEmpty())
        return false;
    const velta::db::DatasetState state = query->State();
    // In a state other than edit or insert, only large-object fields can report a change.
    for (const velta::db::Field* field : query->FieldList()) {
        if (field->IsBlob()) {
            if (field->Modified())
                return true;
        } else if (state == velta::db::DatasetState::Edit) {
            if (velta::rtl::VarToStr(field->Value()) != velta::rtl::VarToStr(field->OldValue()))
                return true;
        } else if (state == velta::db::DatasetState::Insert) {
            // A new record has no earlier values to compare, so a field filled by a default counts
            // as a change too.
            if (!field->IsNull())
                return true;
        }
    }
    return false;
}

void FechaQuerysAbertas(std::initializer_list<velta::db::Query*> consultas) {
    for (velta::db::Query* query : consultas) {
        // Null entries are skipped, so a list may include queries not yet created.
        if (query != nullptr && query->Active())
            query->Close();
    }
}

// Unlike the ?: operator, both values are evaluated before the call, so the condition cannot
// protect an expression that fails.
velta::rtl::Variant Iif(const velta::rtl::Variant& condicao, const velta::rtl::Variant& verdadeiro,
                        const velta::rtl::Variant& falso) {
    return condicao.AsBoolean() ? verdadeiro : falso;
}

std::vector<std::string> SeparaTexto(std::string_view texto, std::string_view separadores) {
    // Line breaks are removed, not treated as separators: "A", a line break and "B;C" cut at ";"
    // give "AB" and "C".
    std::string text = SubstituiTexto(texto, "\r\n", "");
    text = SubstituiTexto(text, "\r", "");
    text = SubstituiTexto(text, "\n", "");
    std::vector<std::string> pieces;
    if (text.empty())
        return pieces;
    std::vector<char32_t> separators;
    for (std::size_t pos = 0; pos < separadores.size();)
        separators.push_back(velta::rtl::DecodeUtf8(separadores, pos));
    std::string piece;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t begin = pos;
        const char32_t c = velta::rtl::DecodeUtf8(text, pos);
        if (std::find(separators.begin(), separators.end(), c) != separators.end()) {
            pieces.push_back(std::move(piece));
            // A moved-from string has unspecified content; clearing it makes the next piece start
            // empty.
            piece.clear();
        } else {
            piece.append(text, begin, pos - begin);
        }
    }
    // The last piece is added even when empty: ";A;;" cut at ";" gives "", "A", "" and "".
    pieces.push_back(std::move(piece));
    return pieces;
}
