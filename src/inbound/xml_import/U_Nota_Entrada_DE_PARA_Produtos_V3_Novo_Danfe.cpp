// "&DANFE": the printable image of the loaded NF-e. The company's XML store
// (XML_HOST, XML_PORTA, XML_USUARIO, XML_SENHA, XML_GRUPO of its NF-e
// parameters) answers the address of the PDF; the file is fetched only from
// that store (http or https), into a private temporary folder under a name
// made of the checked access key, and opened only when it is a PDF.

#include "framework/global/DataBaseAccess.h"
#include "framework/global/FilesShell.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "platform/db/Params.h"
#include "platform/net/Download.h"
#include "platform/net/Http.h"
#include "platform/net/Url.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

#include <fstream>

using namespace velta;

namespace {

bool SoDigitos(const std::string& t) {
    if (t.empty())
        return false;
    for (char c : t)
        if (c < '0' || c > '9')
            return false;
    return true;
}

std::string Minusculas(std::string t) {
    for (char& c : t)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return t;
}

// scheme://host[:port] of an address, in lower case; "" when it has none.
std::string Origem(const std::string& url) {
    const std::size_t esquema = url.find("://");
    if (esquema == std::string::npos)
        return {};
    const std::size_t fim = url.find_first_of("/?#", esquema + 3);
    return Minusculas(url.substr(0, fim));
}

}  // namespace

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnPreviewClick(ui::Component*) {
    if (nChaveAcesso.size() != 44 || !SoDigitos(nChaveAcesso))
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
    if (!porta.empty() && Origem(base).rfind(':') <= Origem(base).find("://"))
        base += ":" + porta;
    const std::string esquema = Minusculas(base.substr(0, base.find("://")));
    if (esquema != "http" && esquema != "https")
        throw rtl::Exception("Endereço do servidor de XML inválido.");

    net::HttpRequest pedido;
    pedido.url = base + "/ManagerAPIWeb/nfe/imprime?ChaveNota=" + net::PercentEncode(nChaveAcesso) +
                 "&Url=1";
    pedido.Header("encode", "true");
    pedido.Header("cnpj", rtl::VarToStr(r->Field("CNPJ")));
    pedido.Header("grupo", rtl::VarToStr(r->Field("XML_GRUPO")));
    pedido.auth = net::HttpAuth::Basic(rtl::VarToStr(r->Field("XML_USUARIO")),
                                       rtl::VarToStr(r->Field("XML_SENHA")));
    net::HttpClient cliente;
    const net::HttpResponse resposta = cliente.Send(pedido);
    if (!resposta.Ok())
        throw rtl::Exception("O servidor de XML respondeu " + std::to_string(resposta.status) +
                             " ao pedir o DANFE da chave " + nChaveAcesso + ".");
    const std::string endereco = rtl::Trim(resposta.Text());
    if (Origem(endereco).empty() || Origem(endereco) != Origem(base))
        throw rtl::Exception(
            "O servidor de XML devolveu um endereço que não é dele para o DANFE: " +
            net::RedactUrl(endereco));

    net::HttpRequest arquivo;
    arquivo.url = endereco;
    arquivo.auth = pedido.auth;
    net::DownloadedFile pdf = net::Download(cliente, arquivo, nChaveAcesso + ".pdf");
    char inicio[5] = {};
    std::ifstream(pdf.Path(), std::ios::binary).read(inicio, 4);
    if (std::string(inicio, 4) != "%PDF")
        throw rtl::Exception("O arquivo devolvido pelo servidor de XML não é um PDF.");
    // The desktop's viewer opens it after this call: the file stays.
    pdf.Keep();
    AbreArquivo(pdf.Path());
}
