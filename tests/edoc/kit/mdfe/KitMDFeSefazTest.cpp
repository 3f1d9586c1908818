// The kit's MDF-e against the SEFAZ simulator on 127.0.0.1: the console's
// TX2 to MDF-e 3.00 XML valid against its schema and the road modal's, the
// signature, the compressed synchronous reception, the consult with its
// events, the distribution file and the local answer of contingency; the
// replies read by the console's readers and checked against the published
// schemas.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "../../KitSefazFixture.h"
#include "platform/fiscalkit/Compression.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"

using velta::fiscalkit::TspdMDFe;
using velta::testing::ReadFileText;
using velta::testing::WriteFileText;

namespace {

// The 44 digits split as 35, 2405, 11222333000181, 58, 001, 000000077, 1, 00000077 and 1: state,
// year and month, issuer, model, series, number, emission type, code and check digit. The number
// 77 is the NMDF_10=77 of the TX2 text, so the key and that text have to change together.
const std::string kChave = "35240511222333000181580010000000771000000771";

// gtest builds a new fixture for each test, so a mode set on mdfe or a text edited in one test
// does not reach the next.
class KitMDFeSefazTest : public velta::test::KitSefazFixture {
protected:
    // The format line goes in front of the golden text here, so tests pass tx2 to the converter as
    // it stands.
    KitMDFeSefazTest() : KitSefazFixture({"SP", "SVC-RS"}) {
        Configura(mdfe, "mdfeConfig.ini", "MDFe", "mdfe", "DiretorioXmlDestinatario=mdfe\n");
        tx2 = "Formato=tx2\r\n" +
              ReadFileText(std::string(VELTA_NFE_GOLDEN) + "/mdfe/mdfe_300_console.tx2");
    }

    // The reply is checked against its schema before it is read. The reader's XML object is
    // deleted and its pointer cleared before the return, so the result carries plain values and no
    // caller has anything to free.
    TRetornoManager Consulta() {
        const std::string resposta = mdfe.ConsultarMDFe(kChave);
        EXPECT_EQ(Check(resposta, "mdfe_v3_0/retConsSitMDFe_v3.00.xsd"), "");
        TRetornoManager c;
        lerRetornoSefaz(resposta, c);
        delete c.XML;
        c.XML = nullptr;
        return c;
    }

    TspdMDFe mdfe;
    std::string tx2;
};

}  // namespace

// Each step feeds the next: the converted XML is signed, the signed text is sent, and the protocol
// of that answer is what the consult must bring back.
TEST_F(KitMDFeSefazTest, ConvertedSignedSentAuthorisedAndConsulted) {
    const std::string xml = mdfe.ConverterTx2ParaXml(tx2);
    EXPECT_NE(xml.find("<infModal versaoModal=\"3.00\"><rodo><infANTT><RNTRC>01234567</RNTRC>"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<condutor><xNome>JOAO DA SILVA</xNome><CPF>12345678909</CPF></condutor>"),
              std::string::npos);
    const std::string assinado = mdfe.AssinarMDFe(xml);
    EXPECT_EQ(Check(assinado, "mdfe_v3_0/mdfe_v3.00.xsd"), "");

    const std::string resposta = mdfe.EnviarMDFeSincrono(assinado);
    EXPECT_EQ(Check(resposta, "mdfe_v3_0/retMDFe_v3.00.xsd"), "");
    const TRetornoManager r = Le(resposta);
    EXPECT_EQ(r.situacao, "100") << resposta;
    EXPECT_EQ(r.chaveAcesso, kChave);
    EXPECT_FALSE(r.protocolo.empty());
    const auto pedidos = simulator.Requests();
    ASSERT_EQ(pedidos.back().service, "MDFeRecepcaoSinc");
    // Unpacking the body must give back the signed text byte for byte; a changed byte in the
    // signed part would break the signature.
    EXPECT_EQ(velta::fiscalkit::DecompressMessage(pedidos.back().body), assinado);
    // The distribution file is looked up by key in the folder given as DiretorioXmlDestinatario in
    // the constructor.
    EXPECT_EQ(
        Check(ReadFileText(dir / ("mdfe/" + kChave + "-mdfe.xml")), "mdfe_v3_0/procMDFe_v3.00.xsd"),
        "");

    TRetornoManager c = Consulta();
    EXPECT_EQ(c.situacao, "100");
    EXPECT_EQ(c.protocolo, r.protocolo);
    // A cancelled and a closed manifest: the consult brings the event.
    simulator.ScriptConsultCode(kChave, "101", "Cancelamento de MDF-e homologado");
    c = Consulta();
    EXPECT_EQ(c.situacao, "101");
    EXPECT_FALSE(c.protocoloCancelamento.empty());
    simulator.ScriptConsultCode(kChave, "132", "Encerramento de MDF-e homologado");
    c = Consulta();
    EXPECT_EQ(c.situacao, "132");
    EXPECT_FALSE(c.protocoloEncerramento.empty());
    EXPECT_FALSE(c.dataEncerramento.empty());

    // Sending the same signed manifest once more is answered as a duplicate, since its key is
    // already authorised.
    EXPECT_EQ(Le(mdfe.EnviarMDFeSincrono(assinado)).situacao, "204");
}

// The three parts share one key that is never authorised, which is why the consult after the
// rejection answers 217 and no distribution file exists.
TEST_F(KitMDFeSefazTest, RejectionsUnknownKeyAndContingency) {
    simulator.ScriptProtocolCode(kChave, "611", "Rejeicao: Existe MDF-e nao encerrado");
    const std::string assinado = mdfe.AssinarMDFe(mdfe.ConverterTx2ParaXml(tx2));
    TRetornoManager r = Le(mdfe.EnviarMDFeSincrono(assinado));
    EXPECT_EQ(r.situacao, "611");
    EXPECT_TRUE(r.protocolo.empty());
    EXPECT_FALSE(std::filesystem::exists(dir / ("mdfe/" + kChave + "-mdfe.xml")));
    EXPECT_EQ(Consulta().situacao, "217");

    // This script answers for the whole service, while the one above set the protocol code of a
    // single key.
    simulator.ScriptServiceStatus("MDFeRecepcaoSinc", "108", "Servico Paralisado");
    EXPECT_EQ(Le(mdfe.EnviarMDFeSincrono(assinado)).situacao, "108");
    // A message that is not compressed is refused.
    EXPECT_NE(simulator.Handle("SP", "MDFeRecepcaoSinc", "not base64", "11222333000181")
                  .find("<cStat>244</cStat>"),
              std::string::npos);

    mdfe.ModoOperacao = velta::fiscalkit::TModoOperacaoMDFe::moContingencia;
    // Counted after the earlier sends, so an equal count later proves that contingency answered
    // without calling the simulator.
    const std::size_t chamadas = simulator.Requests().size();
    r = Le(mdfe.EnviarMDFeSincrono(assinado));
    EXPECT_EQ(simulator.Requests().size(), chamadas);
    EXPECT_EQ(r.situacao, "999");
    EXPECT_NE(r.descricaoSituacao.find("REGISTRADA"), std::string::npos);
    // The signed text is kept under its key unchanged, ready to be fetched again.
    EXPECT_EQ(mdfe.DocumentoContingencia(kChave), assinado);
}

// Every row breaks a fresh copy of the valid text in one way, so each error comes from that row's
// change alone.
TEST_F(KitMDFeSefazTest, FaultyTextsAreErrorsNamingTheLine) {
    struct Caso {
        std::string de, para, mensagem;
    };
    // Each row holds the text to find, its replacement and a fragment the error message must
    // contain.
    const Caso casos[] = {
        {"VERSAO_2=3.00", "VERSAO_2=1.00", "versão 3.00"},
        {"NMDF_10=77", "NMDF_10=78", "nMDF"},
        {"NLACRE_77=", "NLACRE_99=", "campo desconhecido"},
        {"salvarinfNFe", "salvarinfNF", "salvarinfNF sem o incluirinfNF"},
        {"incluirinfNFe", "incluirinfNF", "documentos em papel"},
        {"incluirlacres", "incluirinfCTe", "deve estar dentro de infMunDescarga"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.de);
        std::string texto = tx2;
        // Without this check, a text missing from the sample would make replace throw
        // out_of_range, which hides the reason.
        ASSERT_NE(texto.find(caso.de), std::string::npos);
        texto.replace(texto.find(caso.de), caso.de.size(), caso.para);
        // The closing command is renamed with its opening one. Left alone, the pair would no
        // longer match, and the row could stop at a mismatch like that of the salvarinfNF row
        // instead of the paper document error. The 12 is the length of "salvarinfNFe".
        if (caso.de == "incluirinfNFe")
            texto.replace(texto.find("salvarinfNFe"), 12, "salvarinfNF");
        // Same pairing for the seals block; "salvarlacres" is also 12 characters long.
        if (caso.de == "incluirlacres")
            texto.replace(texto.find("salvarlacres"), 12, "salvarinfCTe");
        try {
            mdfe.ConverterTx2ParaXml(texto);
            // A conversion that succeeds is the failure here. ADD_FAILURE does not stop the loop,
            // so the remaining rows still run.
            ADD_FAILURE() << "no error";
        } catch (const velta::rtl::Exception& e) {
            EXPECT_NE(std::string(e.what()).find(caso.mensagem), std::string::npos) << e.what();
        }
    }
}
