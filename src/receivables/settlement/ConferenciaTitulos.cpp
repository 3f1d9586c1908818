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
        "SELECT /*PRG#4327*/ DATA_BAIXA, VALOR, ABATIMENTO, VALOR_RECEBIDO, NUMERO_TITULO"
        "  FROM VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO FOR UPDATE");
    db::Params p;
    db::Param& titulo = p.CreateParam("TITULO");
    const auto quantia = [&le](int coluna) {
        return le.IsNull(coluna) ? rtl::Currency() : rtl::Currency::FromDouble(le.AsDouble(coluna));
    };
    for (const double chave : ordem) {
        titulo.SetAsFloat(chave);
        le.Bind(p);
        if (!le.Step()) {
            le.Reset();
            throw ETituloAlterado(Alterado(rtl::FloatToStr(chave)));
        }
        bool igual = le.IsNull(0);
        if (const auto m = mostrados.find(chave); igual && m != mostrados.end())
            igual = quantia(1) == Quantia(m->second.valor) &&
                    quantia(2) == Quantia(m->second.abatimento) &&
                    quantia(3) == Quantia(m->second.recebido);
        const std::string numero = igual ? std::string() : std::string(le.TextOf(4));
        le.Reset();
        if (!igual)
            throw ETituloAlterado(Alterado(numero));
    }
}

}  // namespace velta::settlement
