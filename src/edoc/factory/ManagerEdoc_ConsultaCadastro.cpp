// The fiscal document server's taxpayer registry query (nfe/conscad).

#include <algorithm>

#include "edoc/factory/ManagerEdoc.h"
#include "platform/net/Http.h"
#include "platform/net/NetError.h"
#include "platform/net/Url.h"

namespace net = velta::net;

std::string consultarCadastroManager(const std::string& servidor, const TParametrosManager& p,
                                     bool autenticar, const std::string& cnpjConsulta,
                                     const std::string& uf, std::chrono::milliseconds leitura) {
    net::HttpRequest request;
    request.method = "GET";
    request.url = net::AppendQuery(
        servidor + "/ManagerAPIWeb/nfe/conscad",
        {{"grupo", p.grupo}, {"cnpj", p.cnpj}, {"CNPJConsCad", cnpjConsulta}, {"UF", uf}});
    request.Header("Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    if (autenticar) {
        request.Header("encode", "true");
        request.Header("cnpj", p.cnpj);
        request.Header("grupo", p.grupo);
        request.auth = net::HttpAuth::Basic(p.usuario, p.senha);
    }
    request.connectTimeout = std::min(leitura, std::chrono::milliseconds(10000));
    request.totalTimeout = leitura;
    net::HttpClient client;
    client.EnableCookies();
    net::HttpResponse reply;
    try {
        reply = client.Send(request);
    } catch (const net::ENetError& e) {
        if (e.Kind() == net::NetErrorKind::Timeout)
            throw EManagerEdocTempoEsgotado("O Manager eDoc não respondeu a tempo (" +
                                            net::RedactUrl(request.url) + ").");
        throw;
    }
    if (!reply.Ok())
        throw EManagerEdocHttp(reply.status, "O Manager eDoc respondeu " +
                                                 std::to_string(reply.status) + " a " +
                                                 net::RedactUrl(request.url) + ".");
    return reply.Text();
}
