#include "inbound/xml_import/GravacaoImportacao.h"

#include "platform/db/dataset/Field.h"
#include "platform/rtl/StrUtils.h"

namespace velta::inbound {

bool LinhaAgrupada(const db::Field& agruparMaterial) {
    const std::string t = rtl::UpperCase(rtl::Trim(agruparMaterial.AsString()));
    return !t.empty() && t != "0" && t != "FALSE" && t != "N";
}

std::int64_t CentavosPares(rtl::Currency valor) {
    const std::int64_t raw = valor.Raw();
    std::int64_t q = raw / 100, r = raw % 100;
    if (r < 0) {
        r += 100;
        --q;
    }
    if (r > 50 || (r == 50 && q % 2 != 0))
        ++q;
    return q;
}

}  // namespace velta::inbound
