// The DF-e synchronisation of the document server (nfe/envia
// "Documento=dfe"): the company's distribution fetched from SEFAZ into the
// received-documents store, which the SOAP service ConsultaNotasDestinadas
// lists by key; the answers 137, 138 and 656, and wrong credentials.

#include <libxml/tree.h>

#include "DocServerFixture.h"
#include "platform/fiscalkit/XmlText.h"
#include "platform/net/Http.h"
#include "platform/net/NetError.h"
#include "platform/net/Soap.h"
#include "support/fiscal/FornecedorDeTeste.h"

using namespace velta;
using namespace velta::testing;

namespace {

const std::string kEmitente = "60701190000104";

struct Destinada {
    std::string chave, situacao, nnf;
};

class DfeSyncTest : public DocServerTest {
protected:
    std::string Emite(int numero, bool cancelada) {
        return fornecedor.Emite(sim, numero, cancelada);
    }
    FornecedorDeTeste fornecedor{pki, kEmitente, kCnpj};
    std::string Sincroniza() { return Envia("nfe", "Documento=dfe"); }
    // ConsultaNotasDestinadas with the filter given.
    std::vector<Destinada> Destinadas(const std::string& filtro, const std::string& grupo = "G1",
                                      net::SoapVersion versao = net::SoapVersion::Soap11,
                                      int limite = 100) {
        net::SoapRequest soap;
        soap.url = peer->BaseUrl() + peers::docserver::DocumentServer::kNotasDestinadas;
        soap.version = versao;
        soap.action = "urn:JQZIntf-IJQZ#ConsultaNotasDestinadas";
        soap.bodyXml =
            "<NS1:ConsultaNotasDestinadas xmlns:NS1=\"urn:JQZIntf-IJQZ\"><grupo>" + grupo +
            "</grupo><cnpj>" + kCnpj +
            "</cnpj><datainicial>01/01/2000</datainicial><datafinal>31/12/2099</datafinal>"
            "<limit>" +
            std::to_string(limite) + "</limit><customwhere>" + fiscalkit::XmlEscape(filtro) +
            "</customwhere></NS1:ConsultaNotasDestinadas>";
        net::HttpClient client;
        auto doc = fiscalkit::ParseXml(net::CallSoap(client, soap).content);
        std::vector<Destinada> out;
        for (const std::string& item :
             fiscalkit::SplitElements(fiscalkit::Serialize(doc.get(), doc.Root()), "item")) {
            auto i = fiscalkit::ParseXml(item);
            out.push_back({fiscalkit::ElementText(i.Root(), "chave"),
                           fiscalkit::ElementText(i.Root(), "situacao"),
                           fiscalkit::ElementText(i.Root(), "nnf")});
        }
        return out;
    }
};

}  // namespace

TEST_F(DfeSyncTest, TheSynchronisedNotesAreListedByKeyWithTheirSituation) {
    const std::string autorizada = Emite(7, false);
    const std::string cancelada = Emite(8, true);
    // Nothing is listed before the synchronisation.
    EXPECT_TRUE(Destinadas(" chave like '" + autorizada + "'").empty());

    EXPECT_EQ(Sincroniza(), "137|Sincronismo concluído; nenhum outro documento na SEFAZ.");
    for (net::SoapVersion versao : {net::SoapVersion::Soap11, net::SoapVersion::Soap12}) {
        const auto a = Destinadas(" chave like '" + autorizada + "'", "G1", versao);
        ASSERT_EQ(a.size(), 1u);
        EXPECT_EQ(a[0].situacao, "AUTORIZADA");
        EXPECT_EQ(a[0].nnf, "7");
        const auto c = Destinadas(" chave like '" + cancelada + "'", "G1", versao);
        ASSERT_EQ(c.size(), 1u);
        EXPECT_EQ(c[0].situacao, "CANCELADA");
    }
    EXPECT_EQ(Destinadas("").size(), 2u);

    // Again: the distribution is read from the last NSU, nothing new.
    EXPECT_EQ(Sincroniza(), "137|Sincronismo concluído; nenhum outro documento na SEFAZ.");
    const auto pedido = sim.Requests().back().body;
    EXPECT_NE(pedido.find("<ultNSU>000000000000003</ultNSU>"), std::string::npos) << pedido;
    EXPECT_EQ(XsdErrors(pedido, "nfe_dist_dfe_v1_0/distDFeInt_v1.01.xsd", dir.Path()), "");
}

TEST_F(DfeSyncTest, MoreThanOneBatchAnswers138ThenTheRest) {
    for (int n = 1; n <= 51; ++n)
        Emite(100 + n, false);
    EXPECT_EQ(Sincroniza(), "138|Documentos sincronizados; existem mais documentos na SEFAZ.");
    EXPECT_EQ(Destinadas("").size(), 50u);
    EXPECT_EQ(Destinadas("", "G1", net::SoapVersion::Soap11, 10).size(), 10u);
    EXPECT_EQ(Sincroniza(), "137|Sincronismo concluído; nenhum outro documento na SEFAZ.");
    EXPECT_EQ(Destinadas("").size(), 51u);
}

TEST_F(DfeSyncTest, RefusalsFaultsAndCredentials) {
    sim.ScriptServiceStatus("NFeDistribuicaoDFe", "656", "Rejeicao: Consumo Indevido");
    EXPECT_EQ(Sincroniza(), "656|Rejeicao: Consumo Indevido");

    // A filter other than one key, another group: SOAP Faults, nothing run.
    for (const std::string& filtro :
         {std::string(" chave like '1' or 1=1 --'"), std::string("situacao = 'AUTORIZADA'")})
        EXPECT_THROW(Destinadas(filtro), net::ESoapFault) << filtro;
    EXPECT_THROW(Destinadas("", "OUTRO"), net::ESoapFault);

    manager->configurar(Parametros("errada"));
    EXPECT_EQ(Sincroniza(),
              "EXCEPTION,EspdAPIWebAuthenticationException,Usuário, senha, CNPJ ou grupo não "
              "conferem com o Manager eDoc.");
}

// The XML store: GET nfe/xml with Basic authentication and the headers
// answers the synchronised NF-e addressed to the account; an unknown key
// the not-found exception; wrong credentials 401; another group the
// exception of the session; a scripted reply as it stands. A key not yet
// synchronised is looked for in the distribution first.
TEST_F(DfeSyncTest, TheXmlStoreAnswersTheReceivedNoteOfAKey) {
    const std::string chave = Emite(21, false);
    Sincroniza();
    const auto pedido = [&](const std::string& k, const std::string& grupo,
                            const std::string& senha) {
        net::HttpRequest r;
        r.url = peer->BaseUrl() + "/ManagerAPIWeb/nfe/xml?ChaveNota=" + k +
                "&encode=true&grupo=" + grupo + "&cnpj=" + kCnpj;
        r.Header("encode", "true");
        r.Header("cnpj", kCnpj);
        r.Header("grupo", "G1");
        r.auth = net::HttpAuth::Basic("faturamento", senha);
        net::HttpClient client;
        return client.Send(r);
    };
    const net::HttpResponse ok = pedido(chave, "G1", kSenha);
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.Text(), sim.Distribuicao(kCnpj).front().xml);
    EXPECT_EQ(pedido(chave.substr(0, 43) + "0", "G1", kSenha).Text(),
              "EXCEPTION|EspdManNFeHandleNotFoundException|Nota Fiscal não encontrada");
    EXPECT_EQ(pedido(chave, "G1", "errada").status, 401);
    EXPECT_EQ(pedido(chave, "G2", kSenha).Text(),
              "EXCEPTION|EspdManAutenticacaoException|CNPJ ou grupo diferentes dos da sessão.");
    // A note issued after the last synchronisation: the store reads the
    // distribution first.
    const std::string depois = Emite(22, false);
    EXPECT_EQ(pedido(depois, "G1", kSenha).Text(), sim.Distribuicao(kCnpj).back().xml);
    server->ScriptReply("nfe", "xml", "X|Y|SomeException: message");
    EXPECT_EQ(pedido(chave, "G1", kSenha).Text(), "X|Y|SomeException: message");
}
