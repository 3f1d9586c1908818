// The kit's CT-e against the SEFAZ simulator on 127.0.0.1: TX2 to CT-e 4.00
// XML valid against its schema, the signature, the compressed synchronous
// reception, the consult, the distribution file and the local answer of
// FS-DA; the replies read by the console's readers and checked against the
// published schemas.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "../../KitSefazFixture.h"
#include "platform/fiscalkit/Compression.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"

using velta::fiscalkit::TspdCTe;
using velta::testing::ReadFileText;
using velta::testing::WriteFileText;

namespace {

// The key that the golden text yields for its CT-e number 12. Its last digit is a check digit over
// the rest, so a change to the text's key data needs a new key here.
const std::string kChave = "35240511222333000181570010000000121000000129";

// Holds a CT-e component configured for the simulator and the golden TX2 text. The tests carry
// that text through conversion, signing and sending in this order, each step taking the previous
// one's result.
class KitCTeSefazTest : public velta::test::KitSefazFixture {
protected:
    KitCTeSefazTest() : KitSefazFixture({"SP", "SVC-RS", "SVC-SP"}) {
        // The extra line names the folder "tomador", where the tests look for the distribution
        // file.
        Configura(cte, "cteConfig.ini", "CTe", "tomador", "DiretorioXmlTomadorServico=tomador\n");
        tx2 = ReadFileText(std::string(VELTA_FISCALKIT_GOLDEN) + "/cte_400.tx2");
    }

    TspdCTe cte;
    std::string tx2;
};

}  // namespace

TEST_F(KitCTeSefazTest, ConvertedSignedSentAuthorisedAndConsulted) {
    const std::string xml = cte.GerarXMLporTX(tx2);
    EXPECT_NE(xml.find("<infModal versaoModal=\"4.00\"><rodo><RNTRC>12345678</RNTRC></rodo>"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<ObsCont xCampo=\"MOTORISTA\"><xTexto>JOAO DA SILVA</xTexto>"),
              std::string::npos);
    const std::string assinado = cte.AssinarCT(xml);
    EXPECT_EQ(Check(assinado, "cte_v4_0/cte_v4.00.xsd"), "");

    const std::string resposta = cte.EnviarCTSincrono(assinado);
    EXPECT_EQ(Check(resposta, "cte_v4_0/retCTe_v4.00.xsd"), "");
    const TRetornoManager r = Le(resposta);
    EXPECT_EQ(r.situacao, "100") << resposta;
    EXPECT_EQ(r.chaveAcesso, kChave);
    EXPECT_FALSE(r.protocolo.empty());
    EXPECT_FALSE(r.dataAutorizacao.empty());
    // The message went compressed, the document whole inside it.
    const auto pedidos = simulator.Requests();
    ASSERT_EQ(pedidos.back().service, "CTeRecepcaoSincV4");
    // Equality matters down to the byte, because a change to the signed content would break its
    // signature.
    EXPECT_EQ(velta::fiscalkit::DecompressMessage(pedidos.back().body), assinado);

    const std::string proc = ReadFileText(dir / ("tomador/" + kChave + "-cte.xml"));
    EXPECT_EQ(Check(proc, "cte_v4_0/procCTe_v4.00.xsd"), "");

    const std::string consulta = cte.ConsultarCT(kChave);
    EXPECT_EQ(Check(consulta, "cte_v4_0/retConsSitCTe_v4.00.xsd"), "");
    TRetornoManager c;
    lerRetornoSefaz(consulta, c);
    // The reader leaves the parsed document in XML and the caller has to free it.
    delete c.XML;
    EXPECT_EQ(c.situacao, "100");
    // The same protocol shows that the consult found the authorisation just given.
    EXPECT_EQ(c.protocolo, r.protocolo);

    // Sent again: a duplicate.
    EXPECT_EQ(Le(cte.EnviarCTSincrono(assinado)).situacao, "204");
}

TEST_F(KitCTeSefazTest, DenialRejectionAndUnknownKey) {
    struct Caso {
        std::string codigo;
        bool protocolo;
    };
    // Code 110 is a denial, which comes with a protocol; 539 is a rejection, which has none.
    // Neither may leave a distribution file.
    for (const Caso& caso : {Caso{"110", true}, Caso{"539", false}}) {
        SCOPED_TRACE(caso.codigo);
        // A new simulator for each case: both send the same key, and one that had already recorded
        // it could answer as for a duplicate.
        velta::peers::SefazSimulator outro({velta::test::EsquemasFiscais(), 2});
        // The function holds a reference to outro, which ends with the loop pass, so the transport
        // must be replaced before the next request.
        cte.SetTransport([&](const velta::fiscalkit::ServiceRequest& q) {
            return outro.Handle(q.authoriser, q.service, q.body, "11222333000181");
        });
        outro.ScriptProtocolCode(kChave, caso.codigo);
        const TRetornoManager r = Le(cte.EnviarCTSincrono(cte.AssinarCT(cte.GerarXMLporTX(tx2))));
        EXPECT_EQ(r.situacao, caso.codigo);
        EXPECT_EQ(r.protocolo.empty(), !caso.protocolo);
        EXPECT_FALSE(std::filesystem::exists(dir / ("tomador/" + kChave + "-cte.xml")));
    }
    cte.SetTransport({});  // back to the simulator over HTTPS
    // The sends above went to the other simulators, so this one knows no CT-e and answers 217.
    TRetornoManager c;
    lerRetornoSefaz(cte.ConsultarCT("35240511222333000181570010000000131000000134"), c);
    delete c.XML;
    EXPECT_EQ(c.situacao, "217");
}

TEST_F(KitCTeSefazTest, ServiceStatusesAndFsdaAnswerLocally) {
    simulator.ScriptServiceStatus("CTeRecepcaoSincV4", "108", "Servico Paralisado Momentaneamente");
    const std::string assinado = cte.AssinarCT(cte.GerarXMLporTX(tx2));
    EXPECT_EQ(Le(cte.EnviarCTSincrono(assinado)).situacao, "108");

    cte.ModoOperacao = velta::fiscalkit::TModoOperacaoCTe::moFSDA;
    // Counted after the "108" attempt, which did reach the simulator; an unchanged count then
    // proves that FS-DA answered without a request.
    const std::size_t chamadas = simulator.Requests().size();
    const TRetornoManager r = Le(cte.EnviarCTSincrono(assinado));
    EXPECT_EQ(simulator.Requests().size(), chamadas);
    EXPECT_EQ(r.situacao, "999");
    EXPECT_NE(r.descricaoSituacao.find("REGISTRADA"), std::string::npos);
    EXPECT_EQ(r.chaveAcesso, kChave);
    // The contingency document is the signed text exactly as it was passed in.
    EXPECT_EQ(cte.DocumentoContingencia(kChave), assinado);
}

TEST_F(KitCTeSefazTest, FaultyTextsAreErrorsNamingTheLine) {
    struct Caso {
        std::string de, para, mensagem;
    };
    // Each case breaks one place of the valid text. With "salvarinfQ" removed, for example, the
    // group opened by "incluirinfQ" is never closed, and the error must say so.
    const Caso casos[] = {
        {"VERSAO_2=4.00", "VERSAO_2=3.00", "versão 4.00"},
        {"NCT_12=12", "NCT_12=13", "nCT"},
        {"XNOME_231=FRETE PESO", "XNOME_999=FRETE PESO", "campo desconhecido"},
        {"salvarinfQ", "", "incluirinfQ sem salvarinfQ"},
        {"incluirComp", "incluirCompX", "grupo CompX"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.de);
        std::string texto = tx2;
        // Only the first occurrence changes. If the golden text no longer contained it, replace
        // would throw out_of_range outside the try and fail the test.
        texto.replace(texto.find(caso.de), caso.de.size(), caso.para);
        // The closing line is renamed too (10 is the length of "salvarComp"), so the error is
        // about the unknown group and not about a missing end.
        if (caso.de == "incluirComp")
            texto.replace(texto.find("salvarComp"), 10, "salvarCompX");
        try {
            cte.GerarXMLporTX(texto);
            ADD_FAILURE() << "no error";
        } catch (const velta::rtl::Exception& e) {
            EXPECT_NE(std::string(e.what()).find(caso.mensagem), std::string::npos) << e.what();
        }
    }
}
