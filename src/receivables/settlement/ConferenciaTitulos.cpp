#include "receivables/settlement/ConferenciaTitulos.h"

#include <algorithm>
#include <optional>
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
    // The titles are read a group at a time: one run of the statement per
    // group rather than one per title (a bank receipt settles hundreds). A
    // short group repeats its last key in the places left.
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
    sql += ") FOR UPDATE";
    db::Statement le = base.Prepare(sql);
    const auto quantia = [&le](int coluna) {
        const std::optional<double> v = le.AsDoubleOrNull(coluna);
        return v ? rtl::Currency::FromDouble(*v) : rtl::Currency();
    };
    // What a read found of each title: still open and as shown, or its number.
    struct Lido {
        double chave;
        bool igual;
        std::string numero;
    };
    std::vector<Lido> lidos;
    lidos.reserve(kTitulosPorLeitura);
    for (std::size_t inicio = 0; inicio < ordem.size(); inicio += kTitulosPorLeitura) {
        const std::size_t fim = std::min(ordem.size(), inicio + kTitulosPorLeitura);
        for (std::size_t i = 0; i < kTitulosPorLeitura; ++i)
            p[static_cast<int>(i)].SetAsFloat(ordem[std::min(inicio + i, fim - 1)]);
        le.Bind(p);
        lidos.clear();
        while (le.Step()) {
            const double chave = le.AsDouble(0);
            bool igual = le.IsNull(1);
            if (const auto m = mostrados.find(chave); igual && m != mostrados.end())
                igual = quantia(2) == Quantia(m->second.valor) &&
                        quantia(3) == Quantia(m->second.abatimento) &&
                        quantia(4) == Quantia(m->second.recebido);
            lidos.push_back({chave, igual, igual ? std::string() : std::string(le.TextOf(5))});
        }
        std::sort(lidos.begin(), lidos.end(),
                  [](const Lido& a, const Lido& b) { return a.chave < b.chave; });
        // The first title of the group, in key order, gone or changed.
        auto lido = lidos.begin();
        for (std::size_t i = inicio; i < fim; ++i, ++lido) {
            if (lido == lidos.end() || lido->chave != ordem[i])
                throw ETituloAlterado(Alterado(rtl::FloatToStr(ordem[i])));
            if (!lido->igual)
                throw ETituloAlterado(Alterado(lido->numero));
        }
    }
}

}  // namespace velta::settlement
