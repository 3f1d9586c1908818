#include "database/packages/inbound/TabelaRateio.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Exceptions.h"

namespace velta::database {

std::vector<ParteRateio> RateiaPorTabela(db::Database& base, const rtl::Variant& tabela,
                                         rtl::Currency disponivel, const char* semSaldo) {
    db::Params p;
    p.CreateParam("TABELA").SetValue(tabela);
    db::Statement linhas = base.Prepare(
        "SELECT T.CODIGO_EMPENHO, T.CODIGO_OBJETO_CUSTO, NVL(T.PERCENTUAL, 0)"
        " FROM VELTA_GER.TABELA_RATEIO_ITEM T WHERE T.ID_TABELA_RATEIO = :TABELA"
        " ORDER BY T.ID_TABELA_RATEIO_ITEM");
    linhas.Bind(p);
    std::vector<ParteRateio> partes;
    std::vector<double> percentuais;
    double soma = 0;
    while (linhas.Step()) {
        partes.push_back({linhas.Value(0), linhas.Value(1), rtl::Currency()});
        const rtl::Variant pct = linhas.Value(2);
        percentuais.push_back(pct.IsNullOrEmpty() ? 0 : pct.AsFloat());
        soma += percentuais.back();
    }
    linhas.Reset();
    if (partes.empty())
        throw rtl::EDatabaseError("ORA-20181: Tabela de rateio sem itens.");
    if (disponivel <= rtl::Currency())
        throw rtl::EDatabaseError(std::string("ORA-20182: ") + semSaldo);
    const rtl::Currency total = disponivel.PercentRoundedAway(rtl::Currency::FromDouble(soma), 2);
    rtl::Currency distribuido;
    for (std::size_t i = 0; i < partes.size(); ++i) {
        partes[i].valor =
            i + 1 == partes.size()
                ? total - distribuido
                : disponivel.PercentRoundedAway(rtl::Currency::FromDouble(percentuais[i]), 2);
        distribuido += partes[i].valor;
    }
    return partes;
}

}  // namespace velta::database
