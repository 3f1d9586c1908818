#include "inbound/xml_import/VinculosImportacao.h"

#include <cmath>

#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/Variant.h"

namespace velta::inbound {

std::string ListaLigada(const std::vector<std::string>& valores, const std::string& prefixo,
                        db::Params& p) {
    if (valores.empty())
        return " (NULL)";
    std::string lista = " (";
    for (std::size_t i = 0; i < valores.size(); ++i) {
        const std::string nome = prefixo + std::to_string(i);
        p.CreateParam(nome).SetAsString(valores[i]);
        lista += (i == 0 ? ":" : ", :") + nome;
    }
    return lista + ")";
}

double NumeroDe(const rtl::Variant& v) {
    return v.IsNullOrEmpty() ? 0.0 : v.AsFloat();
}

double NumeroDe(const db::Field& f) {
    return f.IsNull() ? 0.0 : f.AsFloat();
}

std::string NumeroTexto(double v) {
    return rtl::FormatFloat("0.##########", v);
}

double Centavos(double v) {
    return rtl::RoundTo(v, -2);
}

double CentavosAcima(double v) {
    return rtl::SimpleRoundTo(v, -2);
}

rtl::Currency Dinheiro(double v) {
    return rtl::Currency::FromDouble(Centavos(v));
}

}  // namespace velta::inbound
