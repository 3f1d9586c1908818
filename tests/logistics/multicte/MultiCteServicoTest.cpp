// The MultiCTe service's client against the local transport peer: the
// request envelope of AdicionarCarga (golden), the token header, the
// protocols of a new order and the 500 of an order the service holds, a
// wrong token, the StreamBody of an invoice XML, a SOAP Fault and a stall.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "logistics/multicte/CargaIntegracao.h"
#include "logistics/multicte/MultiCteServico.h"
#include "peers/transport/TransportPeer.h"
#include "platform/net/Http.h"
#include "platform/net/NetError.h"

using namespace velta;
using namespace velta::logistics::multicte;

namespace {

// Binary mode keeps line ends and accented bytes exactly as stored. A file that can't be opened
// yields an empty string rather than an error, so a missing golden shows up as a mismatch in
// ComparaGolden.
std::string Le(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// With VELTA_UPDATE_GOLDEN set, even to an empty value, the current text overwrites the golden and
// the function returns before comparing, so such a run proves nothing about the envelope. Only a
// run without the variable checks it.
void ComparaGolden(const std::string& nome, const std::string& atual) {
    const std::string caminho = std::string(VELTA_MULTICTE_GOLDEN) + "/" + nome;
    if (std::getenv("VELTA_UPDATE_GOLDEN")) {
        std::ofstream(caminho, std::ios::binary) << atual;
        return;
    }
    EXPECT_EQ(atual, Le(caminho)) << "golden " << nome;
}

// The sender, recipient and carrier share this address except for the city, so in the golden only
// the city tells one address from another. The fields are filled by position: reordering
// TEndereco's strings would still compile but put values in the wrong elements.
TEndereco Endereco(const char* cidade) {
    return TEndereco{"Centro",       "13010000",          cidade, "3509502",
                     "110042490114", "Rua das Palmeiras", "120"};
}

// A load's invoice: a recipient neither "F" nor "J" (a foreign legal
// person), a driver, two products, a truck with two trailers (the last one's
// model stands for the vehicle; body type "05" is Sider) and the closing flag.
TCargaIntegracao Carga() {
    TCargaIntegracao c;
    c.destinatario.clienteExterior = true;
    c.destinatario.tipoPessoa = TTipoPessoa::Juridica;
    c.destinatario.cpfCnpj = "11222333000181";
    c.destinatario.codigoAtividade = 3;
    c.destinatario.endereco = Endereco("Campinas");
    c.destinatario.numeroCartaoCiot = "0";
    c.destinatario.rgIe = "110042490114";
    c.destinatario.razaoSocial = "Açougue Bom Corte & Filhos";
    c.filial = "12";
    c.motorista = "12345678909";
    c.numeroCarga = "300";
    c.numeroPedidoEmbarcador = "4501";
    // Gross and net weights differ and have fractions of different lengths (1250.5 and 1200.125),
    // so a swap of the two or a change in how decimals are written alters the golden.
    c.pesoBruto = rtl::Currency::FromDouble(1250.5);
    c.pesoLiquido = rtl::Currency::FromDouble(1200.125);
    c.remetente.atualizarEnderecoPessoa = true;
    c.remetente.cpfCnpj = "12345678000195";
    c.remetente.codigoAtividade = 2;
    c.remetente.endereco = Endereco("Jundiaí");
    c.remetente.nomeFantasia = "GALVORIM";
    c.remetente.numeroCartaoCiot = "0";
    c.remetente.razaoSocial = "Galvorim Carnes";
    c.ordemEntrega = 1;
    c.distancia = rtl::Currency::FromDouble(62);
    // Two products, codes 10 and 11, differ only in code and description; their order in the
    // vector is part of what the golden fixes.
    for (int i = 0; i < 2; ++i) {
        TProduto p;
        p.codigoProduto = std::to_string(10 + i);
        p.descricaoProduto = i == 0 ? "CONTRA FILE" : "PICANHA";
        p.codigoGrupoProduto = "3";
        p.descricaoGrupoProduto = "CORTES BOVINOS";
        p.pesoLiquidoUnitario = rtl::Currency::FromDouble(1);
        p.pesoUnitario = rtl::Currency::FromDouble(1.05);
        p.quantidade = rtl::Currency::FromDouble(600);
        p.unidadeMedida = "KG";
        p.valorUnitario = rtl::Currency::FromDouble(39.9);
        c.produtos.push_back(p);
    }
    c.tipoOperacaoCodigo = "VENDA";
    c.tipoOperacaoDescricao = "VENDA DE CARNES";
    c.tipoCargaCodigo = "1";
    c.tipoCargaDescricao = "RESFRIADO";
    c.transportadora = TEmpresa{"44555666000181", Endereco("Jundiaí"), true,
                                "RAPIDO SUL",     "12345678",          "Transportes Rápido Sul"};
    TVeiculo tracao;
    tracao.tipoVeiculo = 0;
    // Both type codes go through the same conversions the client code offers, so the load holds
    // their results and not the two-digit codes; the first test pins "05" to 6.
    tracao.tipoRodado = TipoRodado("03");
    tracao.tipoCarroceria = TipoCarroceria("05");
    tracao.placa = "BRA2E19";
    tracao.uf = "SP";
    tracao.capacidadeKg = 27000;
    tracao.modelo = {"10", "CAVALO", 4};
    c.tracao = tracao;
    for (const char* placa : {"CAR1A23", "CAR4B56"}) {
        TVeiculo r;
        r.tipoVeiculo = 1;
        r.placa = placa;
        r.uf = "SP";
        // The trailers carry models 21 and 22 and the truck carries 10. Distinct codes let the
        // test see which of the three was chosen to represent the vehicle.
        r.modelo = {std::string(placa) == "CAR1A23" ? "21" : "22",
                    std::string(placa) == "CAR1A23" ? "CARRETA 1" : "CARRETA 2", 3};
        c.reboques.push_back(r);
    }
    c.fecharCargaAutomaticamente = true;
    return c;
}

// Each test gets its own peer, HTTP client and connection, so loads, recorded requests and a
// changed token or time limit don't leak into the next test.
class MultiCteServicoTest : public ::testing::Test {
protected:
    void SetUp() override {
        peer.Start();
        conexao.url = peer.Url();
        // Must equal the token the peer was built with, or the calls would be answered with 401.
        conexao.token = "tok-7781";
        conexao.tempoTotal = std::chrono::milliseconds(3000);
    }
    void TearDown() override { peer.Stop(); }

    peers::TransportPeer peer{"tok-7781"};
    net::HttpClient cliente;
    TConexao conexao;
};

TEST_F(MultiCteServicoTest, EnvelopeDaCargaComTokenENamespaces) {
    const TCargaIntegracao c = Carga();
    EXPECT_EQ(TipoCarroceria("05"), 6);
    // Picks the last trailer's model: 22, not 21 from the first trailer nor 10 from the truck.
    EXPECT_EQ(VeiculoEnviado(c).modelo.codigoIntegracao, "22");
    ComparaGolden("adicionar_carga.xml",
                  EnvelopeRequisicao("tok-7781", "AdicionarCarga", XmlCargaIntegracao(c)));

    std::string logado;
    // The last argument receives the text meant for the log; the later calls leave it out.
    const TResposta r =
        Chama(cliente, conexao, kCargas, "AdicionarCarga", XmlCargaIntegracao(c), &logado);
    EXPECT_EQ(r.codigo, 200);
    EXPECT_TRUE(r.temObjeto);
    EXPECT_NE(ObjetoXml(r).find("<protocoloIntegracaoCarga>7001</protocoloIntegracaoCarga>"),
              std::string::npos);
    EXPECT_NE(ObjetoXml(r).find("<protocoloIntegracaoPedido>7002</protocoloIntegracaoPedido>"),
              std::string::npos);
    // What the log keeps has the token blanked; the peer got it.
    EXPECT_EQ(logado.find("tok-7781"), std::string::npos);
    EXPECT_NE(logado.find("<Token xmlns=\"Token\"></Token>"), std::string::npos);
    const auto pedidos = peer.Http().Requests();
    // ASSERT stops the test here if the count is wrong, because the next lines index the first
    // request.
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_NE(pedidos[0].body.find("<Token xmlns=\"Token\">tok-7781</Token>"), std::string::npos);
    // The SOAP action travels inside the Content-Type header, and the path checked below must name
    // the same service.
    EXPECT_NE(pedidos[0].Header("Content-Type").find("http://tempuri.org/ICargas/AdicionarCarga"),
              std::string::npos);
    EXPECT_EQ(pedidos[0].path, "/multicte/Cargas.svc");

    // The same order again: 500 with the protocols the service holds.
    const TResposta de_novo =
        Chama(cliente, conexao, kCargas, "AdicionarCarga", XmlCargaIntegracao(c));
    EXPECT_EQ(de_novo.codigo, 500);
    // Equal objects mean the repeat brought back 7001 and 7002 again, so a caller can recover the
    // protocols of an order already sent in spite of the 500. The peer still holds one load,
    // closed because Carga sets the closing flag.
    EXPECT_EQ(ObjetoXml(de_novo), ObjetoXml(r));
    ASSERT_EQ(peer.Cargas().size(), 1u);
    EXPECT_TRUE(peer.Cargas()[0].fechada);

    // Another token is refused by code.
    conexao.token = "outro";
    EXPECT_EQ(Chama(cliente, conexao, kCargas, "AdicionarCarga", XmlCargaIntegracao(c)).codigo,
              401);
}

// Trailers without a truck have nothing to hang on: no vehicle, trailer or
// model is sent.
TEST_F(MultiCteServicoTest, SemCavaloNaoVaiVeiculoNemReboqueNemModelo) {
    TCargaIntegracao c = Carga();
    // Only the truck is removed; both trailers stay in the load, so their absence from the XML is
    // a result of the missing truck and not of an empty list.
    c.tracao.reset();
    const std::string xml = XmlCargaIntegracao(c);
    for (const char* ausente : {"<Veiculo>", "<Reboques>", "<ModeloVeicular>"})
        EXPECT_EQ(xml.find(ausente), std::string::npos) << ausente;
    // The carrier is still written, which shows that dropping the vehicle leaves the rest of the
    // load in place.
    EXPECT_NE(xml.find("<TransportadoraEmitente>"), std::string::npos);
}

TEST_F(MultiCteServicoTest, StreamBodyFaltasEDemora) {
    // The clef lies outside the basic plane and needs two UTF-16 units (D834 DD1E), while the
    // accented letters need one each. Comparing the peer's stored text with this string checks the
    // way there and back, surrogate pair included.
    const std::string xml = "<nfeProc versao=\"4.00\"><xNome>Açougue São João 𝄞</xNome></nfeProc>";
    const TResposta r = Chama(cliente, conexao, kNFe, "EnviarArquivoXMLNFe",
                              "<arquivo>" + StreamBodyUtf16(xml) + "</arquivo>");
    EXPECT_EQ(r.codigo, 200);
    ASSERT_EQ(peer.NotasRecebidas().size(), 1u);
    EXPECT_EQ(peer.NotasRecebidas().begin()->second, xml);

    // Scripted before the call it is meant for. The Fault's reason text must reach the caller as
    // the exception's message.
    peer.Http().ScriptFault("POST", "/multicte/Cargas.svc",
                            peers::Fault{500, peers::TransportPeer::FaultEnvelope("Falha interna"),
                                         "application/soap+xml; charset=utf-8"});
    try {
        Chama(cliente, conexao, kCargas, "BuscarSituacaoCarga", "<protocolo/>");
        // Without this line a call that returned normally would skip the catch block and the test
        // would pass.
        ADD_FAILURE() << "no fault";
    } catch (const net::ESoapFault& f) {
        EXPECT_STREQ(f.what(), "Falha interna");
    }
    peers::Fault demora;
    demora.delay = std::chrono::milliseconds(1500);
    peer.Http().ScriptFault("POST", "/multicte/Cargas.svc", demora);
    // The peer waits 1500 ms and the client allows 300 ms in total, so the limit runs out long
    // before an answer. The usual 3000 ms would outlast the delay and no time-out would occur.
    conexao.tempoTotal = std::chrono::milliseconds(300);
    try {
        Chama(cliente, conexao, kCargas, "BuscarSituacaoCarga", "<protocolo/>");
        ADD_FAILURE() << "no time-out";
    } catch (const net::ENetError& e) {
        EXPECT_EQ(e.Kind(), net::NetErrorKind::Timeout);
    }
}

}  // namespace
