// The SAT of a point of sale behind the document server: a CF-e is issued
// from its TX2 (status 06000), queried by its integration id, cancelled
// (07000) and printed. Replies are delimited by the account's delimiter.

#include <sstream>

#include "peers/document-server/ServerImpl.h"
#include "platform/fiscalkit/AccessKey.h"
#include "platform/fiscalkit/KitConfig.h"
#include "platform/net/Url.h"

namespace velta::peers::docserver {

namespace {

// Looks in the list parsed from the TX2, unlike Pedido::Campo. The first match wins, so a name
// repeated in several items gives the first item's value; a missing name gives "".
std::string Campo(const std::vector<NameValue>& campos, const std::string& nome) {
    const std::string wanted = Maiusculas(nome);
    for (const auto& [n, v] : campos)
        if (Maiusculas(n) == wanted)
            return v;
    return {};
}

// Forces an exact width: short text is padded with zeros on the left, long text keeps its last
// characters. With width 6, "42" gives "000042" and "1234567" gives "234567".
std::string Largura(const std::string& texto, std::size_t largura) {
    const std::string t = texto.size() > largura ? texto.substr(texto.size() - largura) : texto;
    return std::string(largura - t.size(), '0') + t;
}

}  // namespace

std::string DocumentServer::Impl::Sat(Pedido& p) {
    if (p.operacao == "envia")
        return SatEnvia(p);
    if (p.operacao == "consultaoffline")
        return SatConsulta(p);
    if (p.operacao == "cancela")
        return SatCancela(p);
    // Any operation not named above is treated as a print.
    return SatImprime(p);
}

std::string DocumentServer::Impl::SatEnvia(Pedido& p) {
    const Account& a = p.conta.account;
    // The whole TX2 is the body, encoded once.
    const std::string tx2 = net::PercentDecode(p.request.body, true);
    std::vector<NameValue> campos;
    int itens = 0, pagamentos = 0;
    std::istringstream in(tx2);
    std::string linha;
    while (std::getline(in, linha)) {
        if (!linha.empty() && linha.back() == '\r')
            linha.pop_back();
        const std::string upper = Maiusculas(linha);
        // INCLUIRPARTE=PAGAMENTO contains "=", so it must be tested before the general split or it
        // would be kept as a field and no payment counted. Lines without "=" that match nothing
        // are skipped, not refused as LerRps does.
        if (upper == "INCLUIRITEM")
            ++itens;
        else if (upper == "INCLUIRPARTE=PAGAMENTO")
            ++pagamentos;
        else if (const auto eq = linha.find('='); eq != std::string::npos)
            campos.emplace_back(linha.substr(0, eq), linha.substr(eq + 1));
    }
    const std::string id = Campo(campos, "IdIntegracao");
    if (!SoDigitos(id))
        throw ServerError("EspdManSATException", "IdIntegracao inválido: " + id);
    if (Maiusculas(Campo(campos, "Formato")) != "TX2" || itens == 0 || pagamentos == 0)
        throw ServerError("EspdManSATException",
                          "CF-e sem itens ou sem pagamento (Formato=tx2, INCLUIRITEM, "
                          "INCLUIRPARTE=PAGAMENTO).");
    const std::string emitente = Campo(campos, "CNPJ_C02");
    if (!SoDigitos(emitente) || emitente.size() != 14)
        throw ServerError("EspdManSATException", "CNPJ do emitente inválido: " + emitente);
    // The account's CNPJ leads the index, not the issuer's from the TX2; the later operations
    // search by the same prefix.
    const std::string indice = a.cnpj + "/" + id;
    // Only an issued coupon blocks its id. After a cancellation the id can be used again, and the
    // new coupon then replaces the cancelled one in cuponsSat.
    if (auto c = cuponsSat.find(indice); c != cuponsSat.end() && c->second.status == "06000")
        throw ServerError("EspdManSATException",
                          "O cupom " + id + " já foi emitido pelo SAT: " + c->second.chave);
    CupomSat c;
    c.idIntegracao = id;
    // Incremented after all the checks, so a refused request uses up no number.
    c.numero = std::to_string(++numeroSat);
    const std::string agora = AgoraIso();  // yyyy-mm-ddThh:nn:ss
    // From "2024-05-10T08:09:10", this takes "2024-05-10" and the next line "08:09:10".
    c.data = agora.substr(0, 10);
    c.hora = agora.substr(11, 8);
    // Every part has a fixed width: state 2, year 2, month 2, CNPJ 14, then 2, 9, 6 and 6, which
    // makes 43 digits. Largura keeps the last two parts at 6 whatever their length.
    std::string chave = fiscalkit::CodigoUF(a.uf.empty() ? "SP" : a.uf) + agora.substr(2, 2) +
                        agora.substr(5, 2) + emitente + "59" + "900000001" + Largura(c.numero, 6) +
                        Largura(id, 6);
    // Computed over the 43 digits and appended last, completing the 44 of an access key.
    chave += fiscalkit::AccessKeyDigit(chave);
    c.chave = chave;
    c.status = "06000";
    c.tx2 = tx2;
    // Coupon 42 gets "900000042".
    c.protocolo = "9" + Largura(c.numero, 8);
    cuponsSat[indice] = c;
    return c.protocolo + p.d() + c.chave + p.d() + c.status + p.d() +
           "Emitido com sucesso + conteudo notas.";
}

std::string DocumentServer::Impl::SatConsulta(Pedido& p) {
    const Account& a = p.conta.account;
    if (Maiusculas(p.Campo("consulta")) != "SAT")
        throw ServerError("EspdManSATException", "Informe consulta=sat.");
    std::string filtro = p.Campo("filtro");
    const auto eq = filtro.find('=');
    // The filter has the form idintegracao=123: the name in any case, the rest used as it is.
    if (eq == std::string::npos || Maiusculas(filtro.substr(0, eq)) != "IDINTEGRACAO")
        throw ServerError("EspdManSATException", "Filtro inválido: " + filtro);
    const auto c = cuponsSat.find(a.cnpj + "/" + filtro.substr(eq + 1));
    // An unknown id is a normal answer here, whereas cancelling or printing an unknown key throws.
    if (c == cuponsSat.end())
        return "Nenhum registro foi encontrado";
    const CupomSat& s = c->second;
    const std::string d = p.d();
    return s.chave + d + "CFe" + d + s.status + d + "SAT" + d + s.data + d + s.hora + d + s.numero +
           d + "900000001" + d + s.protocolo + d +
           (s.status == "07000" ? "Cupom cancelado" : "Cupom emitido");
}

std::string DocumentServer::Impl::SatCancela(Pedido& p) {
    const Account& a = p.conta.account;
    const std::string chave = p.Campo("chavenota");
    // The map is indexed by id, so finding a key means walking it. rfind(…, 0) == 0 tests for the
    // prefix, which limits the match to the account's own coupons.
    for (auto& [indice, c] : cuponsSat) {
        if (indice.rfind(a.cnpj + "/", 0) != 0 || c.chave != chave)
            continue;
        // The first field stays empty where a success has its protocol, so status and message keep
        // their positions.
        if (c.status != "06000")
            return p.d() + "07007" + p.d() + "O cupom " + chave + " não está emitido.";
        c.status = "07000";
        // Coupon 42 answers "800000042", while the stored protocol keeps its "9" and SatConsulta
        // goes on showing it.
        return "8" + c.protocolo.substr(1) + p.d() + c.status + p.d() +
               "Cupom cancelado com sucesso + conteudo CF-e-SAT cancelado.";
    }
    throw ServerError("EspdManSATException", "Cupom não encontrado no SAT: " + chave);
}

std::string DocumentServer::Impl::SatImprime(Pedido& p) {
    const Account& a = p.conta.account;
    const std::string chave = p.Campo("ChaveNota");
    for (const auto& [indice, c] : cuponsSat) {
        if (indice.rfind(a.cnpj + "/", 0) != 0 || c.chave != chave)
            continue;
        // Recorded before the choice of output, so asking for the address counts as a print too.
        // The status is not tested: a cancelled coupon can also be printed.
        store.GravarEvento(a.cnpj, a.grupo, "cfe", "imprime", chave, p.Campo("Impressora"));
        if (p.Campo("Url") != "1")
            return "OK" + p.d() + "Impresso";
        const std::string nome = "cfe-" + chave + ".pdf";
        exportacoes[Exportacao(a, nome)] = {"application/pdf",
                                            PdfDeTexto({"CF-e SAT " + c.numero, "Chave " + chave})};
        return BaseUrl() + "/ManagerAPIWeb/arquivos/" + nome;
    }
    throw ServerError("EspdManSATException", "Cupom não encontrado no SAT: " + chave);
}

}  // namespace velta::peers::docserver
