#include "inbound/xml_import/ChaveAcessoGravacao.h"

#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Variant.h"

namespace velta::inbound {

void ConfereChaveNaGravacao(db::Database& base, double empresa, const std::string& chave) {
    const std::string k = rtl::Trim(chave);
    if (k.empty())
        return;
    base.ExecSQL("LOCK TABLE VELTA_MAT.NOTA_ENTRADA IN EXCLUSIVE MODE");
    db::Params p;
    p.CreateParam("codigo_empresa").SetAsFloat(empresa);
    p.CreateParam("chave_acesso").SetAsString(k);
    db::Statement s = base.Prepare(
        "SELECT /*PRG# 1753*/ NOTA_ENTRADA, DATA_ENTRADA FROM VELTA_MAT.NOTA_ENTRADA"
        " WHERE CODIGO_EMPRESA = :codigo_empresa AND CHAVE_ACESSO_NFE = :chave_acesso");
    s.Bind(p);
    if (!s.Step())
        return;
    const rtl::Variant nota = s.Value(0), entrada = s.Value(1);
    s.Reset();
    throw rtl::Exception(
        "Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema\r\r"
        "Documento: " +
        rtl::VarToStr(nota) + "\rData de Entrada: " +
        (entrada.IsNullOrEmpty() ? std::string()
                                 : rtl::FormatDateTime("dd/mm/yyyy", entrada.AsDateTime())) +
        "\rChave de Acesso: " + k);
}

}  // namespace velta::inbound
