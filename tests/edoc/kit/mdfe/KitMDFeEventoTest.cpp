// The kit's MDF-e events against the SEFAZ simulator on 127.0.0.1: the
// closing, the driver inclusion and the cancellation of an authorised
// manifest, each signed and checked against the event layout and its own
// group's schema, the answers against retEventoMDFe, the registered events
// filed as procEventoMDFe, the consult after them (132, 101), the
// simulator's refusals; and the DAMDFE of the authorised manifest.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "../../KitSefazFixture.h"
#include "platform/rtl/StringList.h"

using velta::fiscalkit::TspdMDFe;
using velta::testing::ReadFileText;
using velta::testing::WriteFileText;

namespace {

const std::string kChave = "35240511222333000181580010000000771000000771";
const std::string kNs = "http://www.portalfiscal.inf.br/mdfe";

// The element of that name in a text, standing alone with its namespace.
std::string Grupo(const std::string& xml, const std::string& nome) {
    const auto a = xml.find("<" + nome + ">");
    const auto b = xml.find("</" + nome + ">");
    if (a == std::string::npos || b == std::string::npos)
        return {};
    return "<" + nome + " xmlns=\"" + kNs + "\">" +
           xml.substr(a + nome.size() + 2, b - a - nome.size() - 2) + "</" + nome + ">";
}

class KitMDFeEventoTest : public velta::test::KitSefazFixture {
protected:
    KitMDFeEventoTest() : KitSefazFixture({"SP", "SVC-RS"}) {
        Configura(mdfe, "mdfeConfig.ini", "MDFe", "mdfe", "DiretorioXmlDestinatario=mdfe\n");
        // The console's manifest, authorised.
        const std::string tx2 = "Formato=tx2\r\n" + ReadFileText(std::string(VELTA_NFE_GOLDEN) +
                                                                 "/mdfe/mdfe_300_console.tx2");
        protocolo =
            Le(mdfe.EnviarMDFeSincrono(mdfe.AssinarMDFe(mdfe.ConverterTx2ParaXml(tx2)))).protocolo;
    }

    // xmllint's verdict against a schema of the MDF-e's.
    std::string Check(const std::string& xml, const std::string& xsd) {
        return KitSefazFixture::Check(xml, "mdfe_v3_0/" + xsd);
    }
    // The answer checked against its schema and read as the console reads it.
    TRetornoManager Evento(const std::string& resposta) {
        EXPECT_EQ(Check(resposta, "retEventoMDFe_v3.00.xsd"), "") << resposta;
        TRetornoManager r;
        lerRetornoEvento(resposta, r);
        delete r.XML;
        r.XML = nullptr;
        return r;
    }
    // The last event SEFAZ received, checked with its own group.
    void ConfereEnvio(const std::string& grupo, const std::string& xsd) {
        const auto pedidos = simulator.Requests();
        ASSERT_EQ(pedidos.back().service, "MDFeRecepcaoEvento");
        EXPECT_EQ(Check(pedidos.back().body, "eventoMDFe_v3.00.xsd"), "");
        EXPECT_EQ(Check(Grupo(pedidos.back().body, grupo), xsd), "") << pedidos.back().body;
    }
    TRetornoManager Consulta() {
        const std::string resposta = mdfe.ConsultarMDFe(kChave);
        WriteFileText(dir / "check.xml", resposta);
        EXPECT_EQ(Check(resposta, "retConsSitMDFe_v3.00.xsd"), "");
        TRetornoManager c;
        lerRetornoSefaz(resposta, c);
        delete c.XML;
        c.XML = nullptr;
        return c;
    }

    TspdMDFe mdfe;
    std::string protocolo;
};

}  // namespace

TEST_F(KitMDFeEventoTest, ClosingIsRegisteredFiledAndConsultedAs132) {
    ASSERT_FALSE(protocolo.empty());
    TRetornoManager r = Evento(mdfe.EncerrarMDFe(kChave, protocolo, "", "-03:00", "3550308", "35",
                                                 "2024-05-11", "1", "2024-05-11T10:00:00"));
    EXPECT_EQ(r.situacao, "135");
    EXPECT_FALSE(r.protocoloCancelamento.empty());
    ConfereEnvio("evEncMDFe", "evEncMDFe_v3.00.xsd");
    const std::string body = simulator.Requests().back().body;
    EXPECT_NE(body.find("<dhEvento>2024-05-11T10:00:00-03:00</dhEvento>"), std::string::npos);
    EXPECT_NE(body.find("<cUF>35</cUF><cMun>3550308</cMun>"), std::string::npos);
    EXPECT_NE(body.find("Id=\"ID110112" + kChave + "001\""), std::string::npos);
    EXPECT_EQ(
        Check(ReadFileText(dir / ("mdfe/" + kChave + "-enceve.xml")), "procEventoMDFe_v3.00.xsd"),
        "");

    const TRetornoManager c = Consulta();
    EXPECT_EQ(c.situacao, "132");
    EXPECT_EQ(c.protocoloEncerramento, r.protocoloCancelamento);
    EXPECT_FALSE(c.dataEncerramento.empty());

    // The same event twice, and a cancellation of a closed manifest.
    EXPECT_EQ(Evento(mdfe.EncerrarMDFe(kChave, protocolo, "", "-03:00", "3550308", "35",
                                       "2024-05-11", "1", "2024-05-11T10:05:00"))
                  .situacao,
              "573");
    r = Evento(mdfe.CancelarMDFe(kChave, protocolo, "-03:00", "1", "2024-05-11T10:06:00",
                                 "Carga devolvida ao remetente"));
    EXPECT_EQ(r.situacao, "609");
    EXPECT_FALSE(std::filesystem::exists(dir / ("mdfe/" + kChave + "-caneve.xml")));

    // The DAMDFE of the authorised manifest.
    mdfe.ExportarMDFe(ReadFileText(dir / ("mdfe/" + kChave + "-mdfe.xml")), "", dir / "d.pdf", 1);
    EXPECT_EQ(ReadFileText(dir / "d.pdf").substr(0, 5), "%PDF-");
}

TEST_F(KitMDFeEventoTest, DriverInclusionCancellationAndRefusals) {
    TRetornoManager r = Evento(mdfe.IncluirCondutorMDFe(
        kChave, "-03:00", "1", "2024-05-11T09:00:00", "MARIA SOUZA", "987.654.321-00"));
    EXPECT_EQ(r.situacao, "135");
    ConfereEnvio("evIncCondutorMDFe", "evIncCondutorMDFe_v3.00.xsd");
    EXPECT_NE(simulator.Requests().back().body.find(
                  "<condutor><xNome>MARIA SOUZA</xNome><CPF>98765432100</CPF></condutor>"),
              std::string::npos);
    // The driver leaves the manifest authorised.
    EXPECT_EQ(Consulta().situacao, "100");

    const std::string justificativa = "Carga devolvida ao remetente";
    EXPECT_EQ(Evento(mdfe.CancelarMDFe(kChave, "135240000000000", "-03:00", "1",
                                       "2024-05-11T10:00:00", justificativa))
                  .situacao,
              "222");
    simulator.ScriptServiceStatus("MDFeRecepcaoEvento", "999", "Rejeicao: Erro nao catalogado");
    r = Evento(
        mdfe.CancelarMDFe(kChave, protocolo, "-03:00", "1", "2024-05-11T10:00:00", justificativa));
    EXPECT_EQ(r.situacao, "999");
    EXPECT_EQ(r.descricaoSituacao, "Rejeicao: Erro nao catalogado");
    EXPECT_FALSE(std::filesystem::exists(dir / ("mdfe/" + kChave + "-caneve.xml")));

    r = Evento(
        mdfe.CancelarMDFe(kChave, protocolo, "", "1", "2024-05-11T10:00:00-03:00", justificativa));
    EXPECT_EQ(r.situacao, "135");
    EXPECT_EQ(r.chaveAcesso, kChave);
    ConfereEnvio("evCancMDFe", "evCancMDFe_v3.00.xsd");
    EXPECT_EQ(
        Check(ReadFileText(dir / ("mdfe/" + kChave + "-caneve.xml")), "procEventoMDFe_v3.00.xsd"),
        "");
    const TRetornoManager c = Consulta();
    EXPECT_EQ(c.situacao, "101");
    EXPECT_EQ(c.protocoloCancelamento, r.protocoloCancelamento);
    EXPECT_EQ(Evento(mdfe.CancelarMDFe(kChave, protocolo, "", "1", "2024-05-11T10:00:00-03:00",
                                       justificativa))
                  .situacao,
              "573");

    // A key SEFAZ never authorised; a driver without a valid CPF.
    const std::string outra = "35240511222333000181580010000000781000000787";
    EXPECT_EQ(Evento(mdfe.CancelarMDFe(outra, "135240000000001", "", "1",
                                       "2024-05-11T10:00:00-03:00", justificativa))
                  .situacao,
              "217");
    EXPECT_THROW(mdfe.IncluirCondutorMDFe(kChave, "", "1", "2024-05-11T09:00:00", "ANA", "123"),
                 std::exception);
}
