#include "receivables/settlement/ConferenciaTitulos.h"

#include <algorithm>

#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/SysUtils.h"

namespace velta::settlement {

namespace {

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
    db::Statement le = base.Prepare(
        "SELECT /*PRG#4327*/ NUMERO_TITULO, VALOR, ABATIMENTO, VALOR_RECEBIDO, DATA_BAIXA"
        "  FROM VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO FOR UPDATE");
    for (const double chave : ordem) {
        db::Params p;
        p.CreateParam("TITULO").SetAsFloat(chave);
        le.Bind(p);
        if (!le.Step()) {
            le.Reset();
            throw ETituloAlterado(Alterado(rtl::FloatToStr(chave)));
        }
        const std::string numero = le.Value(0).AsString();
        bool igual = le.Value(4).IsNullOrEmpty();
        if (const auto m = mostrados.find(chave); igual && m != mostrados.end())
            igual = Quantia(le.Value(1)) == Quantia(m->second.valor) &&
                    Quantia(le.Value(2)) == Quantia(m->second.abatimento) &&
                    Quantia(le.Value(3)) == Quantia(m->second.recebido);
        le.Reset();
        if (!igual)
            throw ETituloAlterado(Alterado(numero));
    }
}

}  // namespace velta::settlement
