/*
 * Composes and edits the SQL text of the searches, without opening a query itself.
 * MontaSqlPesquisa ends the text with two marker comments, WHERE before ORDER BY, and the Troca
 * functions find their place by them, so one clause can be replaced without parsing the caller's
 * select. PalavraPesquisa and ExpressaoColuna apply the same letter case to the two sides of a
 * comparison, and PredicadoPesquisa supplies the operator and the value to bind.
 * TextoOrdenadoPorColuna works apart from the markers, on plain text.
 */
#include "framework/search/C_PesquisaGlobalCondicao.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

using velta::db::FieldType;
using velta::rtl::TStringList;
using velta::rtl::Variant;

namespace {

// Index of the last line that holds the marker, -1 when none does.
int UltimaLinhaCom(const TStringList& sql, std::string_view marcador) {
    // Searching from the end lets the dialog's own markers win over the same text inside the
    // caller's SQL, which stands above them.
    for (int i = sql.Count() - 1; i >= 0; --i) {
        if (sql[i].find(marcador) != std::string::npos)
            return i;
    }
    return -1;
}

std::string Parametro() {
    return ":" + std::string(ParametroPalavra);
}

// The word as a value of the column's kind when it reads as one.
Variant ValorDoTipo(const std::string& palavra, FieldType tipo) {
    // For an Integer or Float column "10" becomes the number 10, while "abc" does not parse and
    // stays text, as does a word for a column of another kind.
    switch (tipo) {
        case FieldType::Float:
        case FieldType::Integer: {
            double numero = 0;
            if (velta::rtl::TryStrToFloat(palavra, numero))
                return Variant(numero);
            break;
        }
        case FieldType::DateTime: {
            velta::rtl::TDateTime data = 0;
            if (velta::rtl::TryStrToDateTime(palavra, data))
                return Variant::FromDateTime(data);
            break;
        }
        default:
            break;
    }
    return Variant(palavra);
}

}  // namespace

// Standard SQL matches a quoted name with its exact letter case, so the name must be spelled as
// the query returns it.
std::string ColunaEntreAspas(std::string_view nome) {
    return "\"" + velta::rtl::StringReplace(nome, "\"", "\"\"", velta::rtl::rfReplaceAll) + "\"";
}

void MontaSqlPesquisa(TStringList& sql, std::string_view abertura, std::string_view sqlChamador,
                      std::string_view fechamento) {
    sql.Clear();
    sql.Add(abertura);
    sql.Add(sqlChamador);
    sql.Add(fechamento);
    // Being SQL comments, the markers let the text run unchanged before the first search. Their
    // order matters, as TrocaCondicaoPesquisa replaces what lies between them.
    sql.Add(MarcadorWhere);
    sql.Add(MarcadorOrderBy);
}

TPredicado PredicadoPesquisa(std::string_view operador, const std::string& palavra,
                             FieldType tipoColuna) {
    // The LIKE operators bind text whatever the column's kind. For "ana" the values are "%ana%",
    // "ana%" and "%ana".
    if (operador == "Contendo")
        return {"LIKE " + Parametro(), Variant("%" + palavra + "%")};
    if (operador == "Iniciado")
        return {"LIKE " + Parametro(), Variant(palavra + "%")};
    if (operador == "Finalizado")
        return {"LIKE " + Parametro(), Variant("%" + palavra)};
    // The whole operator is compared, so "<" cannot be taken for "<=" although it comes first.
    for (std::string_view comparacao : {"=", "<", "<=", ">", ">=", "<>"}) {
        if (operador == comparacao)
            return {std::string(comparacao) + " " + Parametro(), ValorDoTipo(palavra, tipoColuna)};
    }
    throw velta::rtl::Exception("Operador de pesquisa inválido: " + std::string(operador));
}

// Must be used with the same choice as ExpressaoColuna: " Ana " under Maiuscula becomes "ANA",
// which can only match a column wrapped in Upper.
std::string PalavraPesquisa(std::string_view digitada, TCaixaPesquisa caixa) {
    const std::string palavra = velta::rtl::Trim(digitada);
    switch (caixa) {
        case TCaixaPesquisa::Maiuscula:
            return velta::rtl::AnsiUpperCase(palavra);
        case TCaixaPesquisa::Minuscula:
            return velta::rtl::AnsiLowerCase(palavra);
        case TCaixaPesquisa::Identico:
            break;
    }
    return palavra;
}

std::string ExpressaoColuna(std::string_view coluna, TCaixaPesquisa caixa) {
    const std::string nome = ColunaEntreAspas(coluna);
    switch (caixa) {
        case TCaixaPesquisa::Maiuscula:
            return "Upper(" + nome + ")";
        case TCaixaPesquisa::Minuscula:
            return "Lower(" + nome + ")";
        case TCaixaPesquisa::Identico:
            break;
    }
    return nome;
}

int TrocaCondicaoPesquisa(TStringList& sql, std::string_view condicao) {
    const int where = UltimaLinhaCom(sql, MarcadorWhere);
    int orderBy = UltimaLinhaCom(sql, MarcadorOrderBy);
    // Without an ORDER BY marker the condition goes at the end of the text.
    if (orderBy < 0)
        orderBy = sql.Count();
    int posicao = orderBy;
    if (where >= 0 && where < orderBy) {
        // Each deletion moves the following lines up, so the index stays at `where` while `i` only
        // counts.
        for (int i = where; i < orderBy; ++i)
            sql.Delete(where);
        posicao = where;
    }
    sql.Insert(posicao, MarcadorWhere);
    sql.Insert(posicao + 1, "WHERE " + std::string(condicao));
    return posicao + 1;
}

void TrocaOrdemPesquisa(TStringList& sql, std::string_view coluna) {
    const int orderBy = UltimaLinhaCom(sql, MarcadorOrderBy);
    // Everything from the marker on belongs to the previous order, as ORDER BY is the last clause.
    // A text without the marker simply gets both lines appended.
    if (orderBy >= 0) {
        while (sql.Count() > orderBy)
            sql.Delete(orderBy);
    }
    sql.Add(MarcadorOrderBy);
    sql.Add("ORDER BY " + ColunaEntreAspas(coluna));
}

std::string TextoOrdenadoPorColuna(const std::string& texto, std::string_view coluna) {
    // Positions found in the lower-cased copy are used to cut `texto`, so both must have the same
    // length.
    const std::string minusculo = velta::rtl::LowerCase(texto);
    const std::size_t where = minusculo.find("where");
    const std::size_t orderBy = minusculo.find("order by");
    // The text without its final line break.
    const std::size_t fim = texto.size() >= 2 ? texto.size() - 2 : 0;
    auto trecho = [&texto](std::size_t de, std::size_t ate) {
        return de < ate && de < texto.size() ? texto.substr(de, ate - de) : std::string();
    };

    std::string novo;
    if (where != std::string::npos)
        novo = texto.substr(0, where);
    else if (orderBy != std::string::npos)
        novo = texto.substr(0, orderBy);
    else
        novo = texto;

    if (where != std::string::npos) {
        // The condition ends where a later "order by" starts, or else at the end of the text. The
        // 6 skips "where" and the blank after it.
        const std::size_t ate = orderBy != std::string::npos && orderBy > where ? orderBy : fim;
        const std::string condicao = velta::rtl::Trim(trecho(where + 6, ate));
        if (!condicao.empty())
            novo += " where " + condicao;
    }

    const std::string campo = ColunaEntreAspas(coluna);
    const std::string ordemAnterior =
        orderBy != std::string::npos ? trecho(orderBy + 9, fim) : std::string();
    // Only the exact text this function writes counts as ascending. Clicking "NOME" repeatedly
    // therefore gives ASC, then DESC, then ASC again, and clicking another column starts with ASC.
    const bool jaAscendente =
        texto.find(" order by " + campo + " ASC /* ORDER ASC */") != std::string::npos;
    if (ordemAnterior != campo)
        novo += " order by " + campo +
                (jaAscendente ? " DESC /* ORDER DESC */" : " ASC /* ORDER ASC */");
    return novo;
}
