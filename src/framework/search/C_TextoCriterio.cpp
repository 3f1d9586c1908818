#include "framework/search/C_TextoCriterio.h"

#include <cstdio>

#include "platform/rtl/SysUtils.h"

std::string LiteralTexto(std::string_view valor) {
    std::string sql = "'";
    for (std::size_t i = 0; i < valor.size(); ++i) {
        const char c = valor[i];
        if (c == '\'') {
            sql += "''";
            continue;
        }
        sql += c;
        const bool marcador = i + 1 < valor.size() && ((c == '/' && valor[i + 1] == '*') ||
                                                       (c == '*' && valor[i + 1] == '/'));
        if (marcador)
            sql += "' || '";
    }
    return sql + "'";
}

std::optional<std::string> LiteralNumero(std::string_view valor) {
    double numero = 0;
    if (!velta::rtl::TryStrToFloat(velta::rtl::Trim(valor), numero))
        return std::nullopt;
    char texto[64];
    std::snprintf(texto, sizeof texto, "%.15g", numero);
    return std::string(texto);
}

std::optional<std::string> ProblemaCriterio(std::string_view criterio) {
    int nivel = 0;
    for (std::size_t i = 0; i < criterio.size(); ++i) {
        const char c = criterio[i];
        if (c == '\'' || c == '"') {
            const std::size_t fim = criterio.find(c, i + 1);
            if (fim == std::string_view::npos)
                return "texto entre aspas sem fechamento";
            i = fim;  // a doubled quote just opens the next piece
            continue;
        }
        const char proximo = i + 1 < criterio.size() ? criterio[i + 1] : '\0';
        if ((c == '-' && proximo == '-') || (c == '/' && proximo == '*'))
            return "comentário no critério";
        if (c == ';')
            return "separador de comandos no critério";
        if (c == '(')
            ++nivel;
        if (c == ')' && --nivel < 0)
            return "parêntese fechado sem abertura";
    }
    if (nivel != 0)
        return "parêntese aberto sem fechamento";
    return std::nullopt;
}
