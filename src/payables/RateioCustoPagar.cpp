#include "payables/RateioCustoPagar.h"

#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/rtl/FormatFloat.h"

namespace velta::payables {

std::optional<std::string> DivergenciaRateio(rtl::Currency soma, rtl::Currency valor) {
    constexpr const char* kFormato = "##,###,###,##0.00";
    const std::string textoSoma = rtl::FormatFloat(kFormato, soma.ToDouble());
    const std::string textoValor = rtl::FormatFloat(kFormato, valor.ToDouble());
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
    const rtl::Currency valor = rtl::Currency::FromDouble(st.AsDouble(0));
    if (valor == rtl::Currency() || st.AsInt64(1) != 1)
        return std::nullopt;
    return DivergenciaRateio(
        st.IsNull(2) ? rtl::Currency() : rtl::Currency::FromDouble(st.AsDouble(2)), valor);
}

}  // namespace velta::payables
