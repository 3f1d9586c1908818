// The reads of the refresh of every item line, once for the whole grid: the
// materials in use, their conversion units, the order kind and the first
// warehouse row of each material, in lists of bound codes.

#include <algorithm>
#include <vector>

#include "framework/global/DataBaseAccess.h"
#include "inbound/xml_import/LeiturasGrade.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;
using framework::SqlLines;
using inbound::LeiturasGrade;

namespace {

// Codes bound per statement.
constexpr std::size_t kLote = 400;

// "(:MAT0, :MAT1, ...)" with the codes bound in `p`.
std::string ListaCodigos(const std::vector<double>& codigos, db::Params& p) {
    // An empty set would give "()", so LeGrade returns before building a statement when it has no
    // codes. Codes 10 and 25 give "(:MAT0, :MAT1)". The names restart at MAT0 on each call, which
    // is why every statement gets its own Params.
    std::string lista = "(";
    for (std::size_t i = 0; i < codigos.size(); ++i) {
        const std::string nome = "MAT" + std::to_string(i);
        p.CreateParam(nome).SetAsFloat(codigos[i]);
        lista += (i == 0 ? ":" : ", :") + nome;
    }
    return lista + ")";
}

// Every row of `sql`, handed to `linha` with the statement on it.
template <typename Linha>
void PercorreLinhas(const std::string& sql, const db::Params& p, Linha&& linha) {
    db::Statement s = framework::DataBase().Prepare(sql);
    s.Bind(p);
    while (s.Step())
        linha(s);
    s.Reset();
}

}  // namespace

// Gives the material number only when the text is a plain number without outer spaces and was
// among the codes read. With nullopt the callers run their own query instead, so " 10" is not
// covered even when 10 was read.
std::optional<double> LeiturasGrade::Cobre(const std::string& codigo) const {
    double numero = 0;
    if (codigo.empty() || rtl::Trim(codigo) != codigo || !rtl::TryStrToFloat(codigo, numero) ||
        codigos.count(numero) == 0)
        return std::nullopt;
    return numero;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::LeGrade(LeiturasGrade& l,
                                                       const std::vector<std::string>& codigos) {
    for (const std::string& c : codigos) {
        double numero = 0;
        if (!c.empty() && rtl::Trim(c) == c && rtl::TryStrToFloat(c, numero))
            l.codigos.insert(numero);
    }
    if (l.codigos.empty())
        return;
    // Must run before SqlAlmoxarifado below, which picks its statement by ordemCompraDireta.
    verificaOrdemCompraDireta();
    l.ordemDireta = ordemCompraDireta;
    const std::vector<double> todos(l.codigos.begin(), l.codigos.end());
    // With 950 codes the batches hold 400, 400 and 150; std::min keeps the last one inside the
    // vector.
    for (std::size_t inicio = 0; inicio < todos.size(); inicio += kLote) {
        const std::vector<double> lote(
            todos.begin() + static_cast<std::ptrdiff_t>(inicio),
            todos.begin() + static_cast<std::ptrdiff_t>(std::min(todos.size(), inicio + kLote)));
        {
            db::Params p;
            const std::string lista = ListaCodigos(lote, p);
            // Adds its own parameter to `p`, so it has to be called before the statement is bound.
            const std::string restricao = RestricaoBoletim(p);
            PercorreLinhas(
                SqlLines({"SELECT /*PRG#1753*/ M.CODIGO_MATERIAL, M.NOME,",
                          "       M.CODIGO_UNIDADE_MEDIDA", "  FROM VELTA_MAT.V_MATERIAL M",
                          " WHERE M.CODIGO_MATERIAL IN " + lista, "   AND M.SITUACAO = 'D'",
                          restricao}),
                p, [&l](db::Statement& s) {
                    // The field `unidade` stays unset here because it depends on the unit of each
                    // grid row; MaterialEmUso fills it in on its copy.
                    inbound::MaterialLido m;
                    m.nome = rtl::VarToStr(s.Value(1));
                    m.unidadeEstoque = rtl::VarToStr(s.Value(2));
                    l.materiais.emplace(s.AsDouble(0), std::move(m));
                });
        }
        {
            db::Params p;
            // PercorreLinhas takes `p` by reference and binds it inside, so the codes added while
            // the SQL argument is built are already there.
            PercorreLinhas(
                SqlLines({"SELECT /*PRG#1753*/ CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO,",
                          "       FATOR_CONVERSAO", "  FROM VELTA_MAT.V_CONVERSAO_UNIDADE",
                          " WHERE CODIGO_MATERIAL IN " + ListaCodigos(lote, p)}),
                p, [&l](db::Statement& s) {
                    // The unit is half of the key, so a row without one is skipped.
                    if (!s.IsNull(1))
                        l.fatores.emplace(std::make_pair(s.AsDouble(0), std::string(s.TextOf(1))),
                                          s.Value(2));
                });
        }
        {
            db::Params p;
            const std::string lista = ListaCodigos(lote, p);
            // The columns come as material, direct application, warehouse and company, while
            // AlmoxarifadoLido takes the warehouse first, hence the order 2, 1, 3.
            PercorreLinhas(SqlAlmoxarifado(true, "IN " + lista, p), p, [&l](db::Statement& s) {
                l.almoxarifados.emplace(
                    s.AsDouble(0), inbound::AlmoxarifadoLido{s.Value(2), s.Value(1), s.Value(3)});
            });
        }
    }
}
