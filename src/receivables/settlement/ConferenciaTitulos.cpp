#include "receivables/settlement/ConferenciaTitulos.h"

#include <algorithm>
#include <string>

#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/SysUtils.h"

namespace velta::settlement {

namespace {

constexpr std::size_t kTitulosPorLeitura = 32;

rtl::Currency Quantia(const rtl::Variant& v) {
    return v.IsNullOrEmpty() ? rtl::Currency() : rtl::Currency::FromDouble(v.AsFloat());
}

std::string Alterado(const std::string& numero) {
    return "O título " + numero +
           " foi baixado ou alterado em outra estação depois de mostrado nesta tela. Nada foi "
           "gravado: consulte os títulos novamente.";
}

}  // namespace

void ConfereTitulos(db::Database& base, const std::vector<double>& chaves,
                    const std::map<double, TituloMostrado>& mostrados) {
    std::vector<double> ordem = chaves;
    std::sort(ordem.begin(), ordem.end());
    ordem.erase(std::unique(ordem.begin(), ordem.end()), ordem.end());
    if (ordem.empty())
        return;
    // The titles are read a group at a time, in key order: one run of the
    // statement per group rather than one per title (a bank receipt settles
    // hundreds). A short group repeats its last key in the places left.
    std::string sql =
        "SELECT /*PRG#4327*/ SEQUENCIAL_TITULO_RECEBER, DATA_BAIXA, VALOR, ABATIMENTO,"
        " VALOR_RECEBIDO, NUMERO_TITULO FROM VELTA_FIN.TITULO_RECEBER"
        " WHERE SEQUENCIAL_TITULO_RECEBER IN (";
    db::Params p;
    for (std::size_t i = 0; i < kTitulosPorLeitura; ++i) {
        const std::string nome = "T" + std::to_string(i);
        sql += (i ? ", :" : ":") + nome;
        p.CreateParam(nome);
    }
    sql += ") ORDER BY SEQUENCIAL_TITULO_RECEBER NULLS FIRST FOR UPDATE";
    db::Statement le = base.Prepare(sql);
    const auto quantia = [&le](int coluna) {
        return le.IsNull(coluna) ? rtl::Currency() : rtl::Currency::FromDouble(le.AsDouble(coluna));
    };
    for (std::size_t inicio = 0; inicio < ordem.size(); inicio += kTitulosPorLeitura) {
        const std::size_t fim = std::min(ordem.size(), inicio + kTitulosPorLeitura);
        for (std::size_t i = 0; i < kTitulosPorLeitura; ++i)
            p[static_cast<int>(i)].SetAsFloat(ordem[std::min(inicio + i, fim - 1)]);
        le.Bind(p);
        // The rows come in key order: each title of the group must be the
        // next row, still open and as shown.
        for (std::size_t i = inicio; i < fim; ++i) {
            const double chave = ordem[i];
            if (!le.Step() || le.AsDouble(0) != chave) {
                le.Reset();
                throw ETituloAlterado(Alterado(rtl::FloatToStr(chave)));
            }
            bool igual = le.IsNull(1);
            if (const auto m = mostrados.find(chave); igual && m != mostrados.end())
                igual = quantia(2) == Quantia(m->second.valor) &&
                        quantia(3) == Quantia(m->second.abatimento) &&
                        quantia(4) == Quantia(m->second.recebido);
            if (!igual) {
                const std::string numero(le.TextOf(5));
                le.Reset();
                throw ETituloAlterado(Alterado(numero));
            }
        }
        le.Reset();
    }
}

}  // namespace velta::settlement
