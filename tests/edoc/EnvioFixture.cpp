/*
 * Gives the sending tests a SEFAZ simulator on a local port and the helpers to prepare invoices,
 * send them and inspect the result. SefazLocal issues the server certificate, starts the peer and
 * writes the configuration that leads the component to it. EnvioTest owns one such simulator per
 * test, created after the kit and dropped after the kit's teardown. Its helpers write invoice
 * rows, choose them through key list 1 and count the requests that the simulator recorded.
 */
#include "EnvioFixture.h"

#include <algorithm>
#include <filesystem>

#include "framework/global/KeyLists.h"
#include "platform/fiscalkit/Components.h"
#include "platform/rtl/StringList.h"
#include "support/fiscal/TestPki.h"

namespace velta::test {

std::string Esquemas() {
    return std::string(VELTA_DATA_DIR) + "/fiscal/schemas";
}

// The order matters: the certificate files must exist before the peer is given them, and the peer
// is started before its address goes into the server list.
SefazLocal::SefazLocal(const std::string& p, testing::TestPki& pki) : pasta(p) {
    pki.ServerPem(pasta + "/server.pem", pasta + "/server.key");
    peer = std::make_unique<peers::SefazPeer>(
        sim, peers::PeerOptions{pasta + "/server.pem", pasta + "/server.key", pki.CaPem()});
    peer->Start();
    // One simulator answers for SP and for the SVC-AN and AN entries, so a switch between them
    // stays local.
    velta::testing::WriteFileText(pasta + "/servidores.ini",
                                  peers::ServersFile(peer->BaseUrl(), {"SP", "SVC-AN", "AN"}));
    std::filesystem::create_directories(pasta + "/xml");
    velta::testing::WriteFileText(
        pasta + "/nfeConfig.ini",
        "[NFe]\nAmbiente=2\nArquivoServidores=servidores.ini\nCertificadosConfiaveis=" +
            pki.CaPem() + "\nDiretorioXmlDestinatario=" + pasta + "/xml\nDiretorioEsquemas=" +
            Esquemas() + "/nfe_v4_0\nTempoLimite=2\nIntervaloConsulta=700\nNumeroTentativas=2\n");
}

SefazLocal::~SefazLocal() {
    peer->Stop();
}

// Returns an empty string when the document fits the schema, otherwise what xmllint printed. The
// schema path is relative to the schemas folder, and valida.xml is overwritten by the next call.
std::string SefazLocal::Valida(const std::string& xml, const std::string& xsd) const {
    velta::testing::WriteFileText(pasta + "/valida.xml", xml);
    std::string out;
    return velta::testing::RunProgram(
               "xmllint", {"--noout", "--schema", Esquemas() + "/" + xsd, pasta + "/valida.xml"},
               &out) == 0
               ? std::string()
               : out;
}

// Scripts an HTTP 500 with a SOAP fault as its body. It is tied to the /SP/ path, so the other
// authorities' paths are not affected.
void SefazLocal::Falha(const std::string& servico) {
    peers::Fault f;
    f.status = 500;
    f.contentType = "application/soap+xml; charset=utf-8";
    f.body =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
        "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><soap:Fault>"
        "<soap:Code><soap:Value>soap:Receiver</soap:Value></soap:Code><soap:Reason>"
        "<soap:Text xml:lang=\"pt\">Falha</soap:Text></soap:Reason></soap:Fault>"
        "</soap:Body></soap:Envelope>";
    peer->Http().ScriptFault("POST", "/SP/" + servico, f);
}

// One string per progress line, in order: colour 255 with the text "Falha" gives "255|Falha".
std::vector<std::string> Log(TF_eDoc_Nativo& c) {
    std::vector<std::string> linhas;
    for (const auto& l : c.RichProgresso.RichLines())
        linhas.push_back(std::to_string(l.Attributes.TextColor) + "|" + l.Text);
    return linhas;
}

void EnvioTest::SetUp() {
    KitConsoleTest::SetUp();
    local = std::make_unique<SefazLocal>(kit.Path(), pki);
    // Load 1 is the one NotaComChave puts its invoices in.
    Romaneio(1);
}

// Counts by exact service name; 0 shows that the service was not called.
long EnvioTest::Chamadas(const std::string& servico) {
    const auto pedidos = sim().Requests();
    return std::count_if(pedidos.begin(), pedidos.end(),
                         [&](const auto& r) { return r.service == servico; });
}

void EnvioTest::TearDown() {
    KitConsoleTest::TearDown();
    local.reset();
}

// An empty key or receipt is stored as NULL, so a test can pass "" for an invoice that was not yet
// sent.
void EnvioTest::NotaComChave(int id, int numero, const std::string& chave,
                             const std::string& situacao, const std::string& recibo) {
    Nota(id, numero, 1, situacao);
    db::Params p;
    p.CreateParam("CHAVE").SetAsString(chave);
    p.CreateParam("RECIBO").SetAsString(recibo);
    p.CreateParam("ID").SetAsInteger(id);
    Db().ExecSQL(
        "UPDATE VELTA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = NULLIF(:CHAVE, ''), NUMERO_RECIBO = "
        "NULLIF(:RECIBO, '') WHERE ID_NOTA_FISCAL = :ID",
        p);
}

// Takes the golden two-invoice text through the component's own steps, conversion to XML, signing,
// then sending as lot "1", and returns the receipt read from the reply. No invoice row is written
// here.
std::string EnvioTest::EnviaLoteDourado(TF_eDoc_Nativo& c) {
    const std::string tx2 =
        velta::testing::ReadFileText(std::string(VELTA_FISCALKIT_GOLDEN) + "/two_invoices.tx2");
    const std::string resposta =
        c.spdNFe->EnviarNF("1", c.spdNFe->AssinarNota(c.spdNFe->ConverterLoteParaXml(tx2)));
    TRetornoManager r;
    lerRetornoReciboCTeMDFe(resposta, r);
    // The parsed document is released here; the receipt is a separate member and outlives it.
    delete r.XML;
    return r.recibo;
}

db::Query& EnvioTest::Seleciona(TF_eDoc_Nativo& c, std::initializer_list<int> ids) {
    LimpaClausulaIn(1);
    for (int id : ids)
        InsereClausulaIn(1, id);
    // An open query would still hold the rows of the previous selection.
    c.Q_NFeSelecionada.Close();
    c.Q_NFeSelecionada.Open();
    return c.Q_NFeSelecionada;
}

// Reuses the servidores.ini that SefazLocal wrote in the same folder, so call it after SetUp.
void EnvioTest::ConfiguraMDFe() {
    std::filesystem::create_directories(kit / "mdfe");
    velta::testing::WriteFileText(
        kit / "mdfeConfig.ini",
        "[MDFe]\nAmbiente=2\nArquivoServidores=servidores.ini\nCertificadosConfiaveis=" +
            pki.CaPem() + "\nDiretorioXmlDestinatario=" + kit / "mdfe" +
            "\nDiretorioEsquemas=" + Esquemas() + "/mdfe_v3_0\nTempoLimite=2\n");
}

// The column name is joined into the SQL because a bind parameter cannot stand for a column.
std::string EnvioTest::Coluna(int id, const std::string& coluna) {
    return Scalar("SELECT " + coluna +
                  " FROM VELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " + std::to_string(id))
        .AsString();
}

}  // namespace velta::test
