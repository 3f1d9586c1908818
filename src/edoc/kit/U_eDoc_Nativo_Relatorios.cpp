/*
 * Re-runs a report's detail query under a new parameter value, so its rows follow the current
 * master row.
 */
#include "edoc/kit/U_eDoc_Nativo_Relatorios.h"

#include "platform/db/dataset/Query.h"
#include "platform/rtl/Variant.h"

void ReabrirDetalhe(velta::db::Query& detalhe, const std::string& parametro,
                    const velta::rtl::Variant& valor) {
    detalhe.Close();
    detalhe.ParamByName(parametro).SetValue(valor);
    detalhe.Open();
}
