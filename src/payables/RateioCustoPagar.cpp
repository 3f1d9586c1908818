#include "payables/RateioCustoPagar.h"

#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/rtl/FormatFloat.h"

namespace velta::payables {

std::optional<std::string> DivergenciaRateio(double soma, double valor) {
    constexpr const char* kFormato = "##,###,###,##0.00";
    const std::string textoSoma = rtl::FormatFloat(kFormato, soma);
    const std::string textoValor = rtl::FormatFloat(kFormato, valor);
    if (textoSoma == textoValor)
        return std::nullopt;
    return "O total do rateio custo ( " + textoSoma +
           " ) não confere com o \r\nvalor do título ( " + textoValor + " ) !";
}

std::optional<std::string> ConfereRateio(db::Database& db, double titulo) {
    db::Params p;
    p.CreateParam("titulo").SetValue(titulo);
    db::Statement st = db.Prepare(
        "SELECT /*PRG #4044*/ NVL(T.VALOR,0), NVL(E.OBRIGATORIO_RATEIO_CUSTO_PAGAR,0), "
        "(SELECT SUM(VALOR) TOTAL FROM VELTA_FIN.CUSTO_TITULO_PAGAR C WHERE "
        "C.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR) FROM VELTA_FIN.TITULO_PAGAR T "
        "LEFT JOIN VELTA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = "
        "T.SEQUENCIAL_ESPECIE_TITULO WHERE T.SEQUENCIAL_TITULO_PAGAR = :titulo");
    st.Bind(p);
    if (!st.Step())
        return std::nullopt;
    const double valor = st.AsDouble(0);
    if (valor == 0 || st.AsInt64(1) != 1)
        return std::nullopt;
    return DivergenciaRateio(st.IsNull(2) ? 0 : st.AsDouble(2), valor);
}

}  // namespace velta::payables
