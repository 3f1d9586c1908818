#include "inbound/xml_import/VinculosImportacao.h"

#include <cmath>

#include "inbound/xml_import/LeitorXml.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

namespace velta::inbound {

std::string FiltroOrdens(const std::string& alias, const std::vector<std::string>& ordens,
                         db::Params& p) {
    if (ordens.empty())
        return " (1 = 0)";
    std::string filtro = " (";
    for (std::size_t i = 0; i < ordens.size(); ++i) {
        const std::string& o = ordens[i];
        const std::size_t barra = o.find('/');
        const std::string ano = barra == std::string::npos ? o : o.substr(0, barra);
        const std::string numero = barra == std::string::npos ? "" : o.substr(barra + 1);
        const std::string n = std::to_string(i);
        p.CreateParam("OCA" + n).SetAsFloat(rtl::StrToFloatDef(ano, -1));
        p.CreateParam("OCN" + n).SetAsFloat(rtl::StrToFloatDef(numero, -1));
        filtro += (i == 0 ? "" : " OR ") + std::string("(") + alias + ".ANO_ORDEM_COMPRA = :OCA" +
                  n + " AND " + alias + ".NUMERO_ORDEM_COMPRA = :OCN" + n + ")";
    }
    return filtro + ")";
}

std::string CodigoTresDigitos(const std::string& codigo) {
    std::string c;
    for (char ch : codigo)
        if (ch != '.')
            c += ch;
    while (c.size() < 3)
        c = "0" + c;
    return c;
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

rtl::Currency ParcelaFrete(rtl::Currency valor, double percentual) {
    return valor.PercentRoundedAway(rtl::Currency::FromDouble(percentual), 2);
}

rtl::Variant MoedaOuNulo(const std::string& texto) {
    return rtl::Trim(texto).empty() ? rtl::Variant::Null()
                                    : rtl::Variant(MoedaXml(texto).ToDouble());
}

rtl::Currency Dinheiro(double v) {
    return rtl::Currency::FromDouble(Centavos(v));
}

}  // namespace velta::inbound
