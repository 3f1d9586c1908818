/*
 * Rewrites a query's SQL as a list of lines: it looks for the last WHERE and ORDER BY markers,
 * adds a WHERE marker when the chosen rule asks for one, lets TrocaOrdemPesquisa set the order and
 * opens the query again. The column version only finds the query and the field name for it.
 */
#include "framework/search/C_OrdenaTitulo.h"

#include "framework/search/C_PesquisaGlobalCondicao.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBGrid.h"

namespace {

int UltimaLinhaCom(const velta::rtl::TStringList& linhas, std::string_view marcador) {
    for (int i = linhas.Count() - 1; i >= 0; --i) {
        if (linhas[i].find(marcador) != std::string::npos)
            return i;
    }
    return -1;
}

}  // namespace

void OrdenaQueryPorCampo(velta::db::Query& query, const std::string& campo, TMarcadorWhere regra,
                         const std::string& direcao) {
    velta::rtl::TStringList linhas = query.SQL().Lines();
    const int ordem = UltimaLinhaCom(linhas, MarcadorOrderBy);
    const bool semWhere = UltimaLinhaCom(linhas, MarcadorWhere) < 0;
    const bool incluiWhere = regra == TMarcadorWhere::SemMarcadorOrdem ? ordem < 0 : semWhere;
    if (incluiWhere) {
        // Insert is reached only under SemLinhaWhere, since the other rule adds a marker only when
        // ordem is negative. The new line must stand before the order marker, because everything
        // from there on is replaced next.
        if (ordem < 0)
            linhas.Add(MarcadorWhere);
        else
            linhas.Insert(ordem, MarcadorWhere);
    }
    TrocaOrdemPesquisa(linhas, campo);
    // The order is the last line after the swap, so " DESC" turns ORDER BY "NOME" into ORDER BY
    // "NOME" DESC.
    if (!direcao.empty())
        linhas.SetStrings(linhas.Count() - 1, linhas[linhas.Count() - 1] + direcao);
    query.SQL().Assign(linhas);
    query.Open();
}

void OrdenaColunaClicada(velta::ui::DBGridColumn& Column, TMarcadorWhere regra) {
    auto* query = dynamic_cast<velta::db::Query*>(Column.Grid().DataSet());
    if (query == nullptr)
        return;
    velta::ui::ScopedCursor ampulheta(velta::ui::crHourGlass);
    OrdenaQueryPorCampo(*query, Column.FieldName, regra);
}
