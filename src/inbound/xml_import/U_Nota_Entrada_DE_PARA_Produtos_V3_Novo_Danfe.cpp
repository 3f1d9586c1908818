// "&DANFE": the printable image of the loaded NF-e. The company's XML store
// (XML_HOST, XML_PORTA, XML_USUARIO, XML_SENHA, XML_GRUPO of its NF-e
// parameters) answers the address of the PDF; the file is fetched only from
// that store (http or https), into a private temporary folder under a name
// made of the checked access key, and opened only when it is a PDF.

#include "framework/global/DataBaseAccess.h"
#include "inbound/xml_import/DanfeServidor.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "platform/db/Params.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

using namespace velta;

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnPreviewClick(ui::Component*) {
    if (nChaveAcesso.size() != 44 ||
        nChaveAcesso.find_first_not_of("0123456789") != std::string::npos)
        throw rtl::Exception("Chave de acesso inválida: " + nChaveAcesso);
    db::Params p;
    p.CreateParam("CODIGO_EMPRESA").SetAsFloat(CodigoEmpresa);
    const std::optional<framework::Row> r = framework::FirstRow(
        framework::SqlLines({"SELECT /*PRG#1753*/ P.XML_USUARIO, LOWER(P.XML_HOST) XML_HOST,",
                             "       P.XML_PORTA, P.XML_GRUPO, P.XML_SENHA,",
                             "       VELTA.SO_NUMERO(E.CGC) CNPJ", "  FROM VELTA_NFE.PARAMETROS P",
                             "  JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA",
                             " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"}),
        p);
    const std::string host = r ? rtl::Trim(rtl::VarToStr(r->Field("XML_HOST"))) : std::string();
    if (host.empty())
        throw rtl::Exception(
            "O servidor de XML da empresa não está configurado (parâmetros de NF-e).");
    std::string base = host.find("://") == std::string::npos ? "http://" + host : host;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    const std::string porta = rtl::Trim(rtl::VarToStr(r->Field("XML_PORTA")));
    if (!porta.empty() &&
        inbound::OrigemUrl(base).rfind(':') <= inbound::OrigemUrl(base).find("://"))
        base += ":" + porta;

    inbound::AbreDanfeServidor(base, rtl::VarToStr(r->Field("XML_USUARIO")),
                               rtl::VarToStr(r->Field("XML_SENHA")),
                               {{"encode", "true"},
                                {"cnpj", rtl::VarToStr(r->Field("CNPJ"))},
                                {"grupo", rtl::VarToStr(r->Field("XML_GRUPO"))}},
                               nChaveAcesso);
}
