// The fiscal document server's parameters of a company, read from the
// database.

#include <cctype>

#include "edoc/factory/ManagerEdoc.h"
#include "framework/global/DataBaseAccess.h"
#include "platform/db/Params.h"
#include "platform/rtl/Variant.h"

namespace {

std::string Digitos(const std::string& text) {
    std::string out;
    for (char c : text)
        if (std::isdigit(static_cast<unsigned char>(c)))
            out += c;
    return out;
}

}  // namespace

TParametrosManager lerParametrosManager(double codigoEmpresa) {
    velta::db::Params params;
    params.CreateParam("P_CODIGO_EMPRESA").SetAsFloat(codigoEmpresa);
    const auto row = velta::framework::FirstRow(
        velta::framework::SqlLines({
            "SELECT P.EDOC_USUARIO,",
            "       P.EDOC_HOST,",
            "       P.EDOC_PORTA,",
            "       P.EDOC_GRUPO,",
            "       P.EDOC_SENHA,",
            "       P.EDOC_DELIMITADOR,",
            "       E.CGC CNPJ",
            "  FROM VELTA_NFE.PARAMETROS P",
            "  JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA",
            " WHERE P.CODIGO_EMPRESA = :P_CODIGO_EMPRESA",
        }),
        params);
    TParametrosManager p;
    if (!row)
        return p;
    auto campo = [&](std::string_view name) { return velta::rtl::VarToStr(row->Field(name)); };
    p.usuario = campo("EDOC_USUARIO");
    p.host = campo("EDOC_HOST");
    p.porta = campo("EDOC_PORTA");
    p.grupo = campo("EDOC_GRUPO");
    p.senha = campo("EDOC_SENHA");
    p.delimitador = campo("EDOC_DELIMITADOR");
    p.cnpj = Digitos(campo("CNPJ"));
    return p;
}

void TManagerEdoc::configurarManager(double codigoEmpresa, const std::string& cnpj) {
    configurar(lerParametrosManager(codigoEmpresa), cnpj);
}
