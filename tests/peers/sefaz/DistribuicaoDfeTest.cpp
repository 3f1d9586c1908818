// The DF-e distribution of the simulator: NF-e that other companies issue
// (each signed with its own certificate) and their cancellations reach the
// recipient's distribution in NSU order; requests and replies valid.

#include <gtest/gtest.h>

#include "peers/sefaz/NotasDeTerceiros.h"
#include "peers/sefaz/SefazSimulator.h"
#include "platform/fiscalkit/Components.h"
#include "platform/fiscalkit/Compression.h"
#include "platform/fiscalkit/SchemaValidator.h"
#include "platform/fiscalkit/XmlText.h"
#include "support/fiscal/TestPki.h"

using namespace velta;

namespace {

std::string PastaEsquemas() {
    return std::string(VELTA_DATA_DIR) + "/fiscal/schemas";
}

// The joined schema errors are empty when the document is valid, so the tests compare the result
// with "" and a failure prints the errors themselves. The xsd is a path below the schema folder.
std::string ErrosXsd(const std::string& xml, const std::string& xsd) {
    return fiscalkit::JoinErrors(
        fiscalkit::SchemaValidator(PastaEsquemas() + "/" + xsd).Validate(xml));
}

std::string Texto(const std::string& xml, const char* tag) {
    auto doc = fiscalkit::ParseXml(xml);
    return fiscalkit::ElementText(doc.Root(), tag);
}

const std::string kDestinatario = "11222333000181";
const std::string kFornecedor = "60701190000104";

// Each test gets its own simulator, temporary folder and certificates, so NSUs and keys start
// afresh. The member order matters: dir is constructed before pki, which receives its path, and
// sim is declared before nfe, so it outlives the component whose transport calls it.
class DistribuicaoDfeTest : public ::testing::Test {
protected:
    DistribuicaoDfeTest() : pki(dir.Path()), sim({PastaEsquemas(), 2}) {
        nfe.DiretorioEsquemas = PastaEsquemas() + "/nfe_v4_0";
        nfe.CNPJ = kDestinatario;
        nfe.UF = "SP";
        nfe.CaminhoCertificado = pki.CompanyPkcs12("FRIGORIFICO VELTA LTDA", kDestinatario, "p");
        nfe.SetSenhaCertificado("p");
        // The requests go straight to the simulator in this process. The last argument stands for
        // the certificate of the connection: here it is the recipient's CNPJ, whatever the body
        // says.
        nfe.SetTransport([this](const fiscalkit::ServiceRequest& r) {
            return sim.Handle(r.authoriser, r.service, r.body, kDestinatario);
        });
    }
    // A note from the supplier to the recipient, signed with the supplier's own certificate and
    // password. Tests give each note its own number, so that the keys differ, and the flag asks
    // for a cancellation as well.
    peers::NotaDeTerceiro Nota(int numero, bool cancelada) {
        peers::NotaDeTerceiro n;
        n.emitenteCnpj = kFornecedor;
        n.emitenteNome = "SUPERMERCADO BOM PRECO LTDA";
        n.certificado = pki.CompanyPkcs12("SUPERMERCADO BOM PRECO LTDA", kFornecedor, "f");
        n.senhaCertificado = "f";
        n.destinatarioCnpj = kDestinatario;
        n.numero = numero;
        n.cancelada = cancelada;
        return n;
    }
    velta::testing::TempFolder dir;
    velta::testing::TestPki pki;
    peers::SefazSimulator sim;
    fiscalkit::TspdNFe nfe;
};

}  // namespace

TEST_F(DistribuicaoDfeTest, IssuedAndCancelledNotesReachTheRecipientInNsuOrder) {
    const std::string autorizada = peers::EmiteNotaDeTerceiro(sim, PastaEsquemas(), Nota(7, false));
    const std::string cancelada = peers::EmiteNotaDeTerceiro(sim, PastaEsquemas(), Nota(8, true));

    // Two notes, one of them cancelled, make three documents: both NF-e and then the cancellation
    // event. Asking from NSU 0 returns them all in one reply, and ultNSU equal to maxNSU tells the
    // reader that it has reached the end.
    const std::string resposta = nfe.DistribuicaoDFe("0");
    EXPECT_EQ(ErrosXsd(sim.Requests().back().body, "nfe_dist_dfe_v1_0/distDFeInt_v1.01.xsd"), "");
    EXPECT_EQ(ErrosXsd(resposta, "nfe_dist_dfe_v1_0/retDistDFeInt_v1.01.xsd"), "") << resposta;
    EXPECT_EQ(Texto(resposta, "cStat"), "138");
    EXPECT_EQ(Texto(resposta, "ultNSU"), "000000000000003");
    EXPECT_EQ(Texto(resposta, "maxNSU"), "000000000000003");

    const auto docs = sim.Distribuicao(kDestinatario);
    // ASSERT rather than EXPECT, here and for zips below, because the loop indexes both up to 2.
    ASSERT_EQ(docs.size(), 3u);
    const std::string xsds[] = {"nfe_v4_0/procNFe_v4.00.xsd", "nfe_v4_0/procNFe_v4.00.xsd",
                                "nfe_evento_cancel_v1_0/procEventoCancNFe_v1.00.xsd"};
    // The cancelled key stands twice: in the authorised note at the second place and in its
    // cancellation event at the third.
    const std::string chaves[] = {autorizada, cancelada, cancelada};
    const auto zips = fiscalkit::SplitElements(resposta, "docZip");
    ASSERT_EQ(zips.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        auto zip = fiscalkit::ParseXml(zips[i]);
        // xmlNodeGetContent hands over an allocated string that must be released with xmlFree.
        // DecompressMessage has already produced its own std::string by then, so the release comes
        // after it.
        xmlChar* texto = xmlNodeGetContent(zip.Root());
        const std::string xml = fiscalkit::DecompressMessage(reinterpret_cast<const char*>(texto));
        xmlFree(texto);
        // The unpacked text must equal what the simulator queued, character by character: any
        // change to a signed document could break its signature.
        EXPECT_EQ(xml, docs[i].xml);
        EXPECT_EQ(ErrosXsd(xml, xsds[i]), "") << i;
        EXPECT_NE(xml.find(chaves[i]), std::string::npos) << i;
    }

    // Read to the end: nothing more; another company's certificate gets
    // nothing of it; a scripted 656 answers as it stands.
    const std::string fim = nfe.DistribuicaoDFe(Texto(resposta, "ultNSU"));
    EXPECT_EQ(Texto(fim, "cStat"), "137");
    EXPECT_EQ(ErrosXsd(fim, "nfe_dist_dfe_v1_0/retDistDFeInt_v1.01.xsd"), "");
    // The body repeated here still asks for the recipient's documents; only the certificate's CNPJ
    // differs, and that alone brings the 593.
    EXPECT_EQ(
        Texto(sim.Handle("AN", "NFeDistribuicaoDFe", sim.Requests().back().body, "33000167000101"),
              "cStat"),
        "593");
    // Asked again from NSU 0, the query would find the three documents, so a 656 can only come
    // from the script.
    sim.ScriptServiceStatus("NFeDistribuicaoDFe", "656", "Rejeicao: Consumo Indevido");
    EXPECT_EQ(Texto(nfe.DistribuicaoDFe("0"), "cStat"), "656");
    EXPECT_TRUE(sim.Distribuicao("33000167000101").empty());
}

namespace {

// The recipient's manifest through the kit: the confirmation registers once
// (573 on a repeat), the operation not performed carries its justification,
// an NF-e of another recipient or a cancelled one is refused; requests and
// replies valid against the manifest layout.
TEST_F(DistribuicaoDfeTest, TheRecipientManifestRegistersOnceAndRefusesWhatItCannotName) {
    const std::string autorizada =
        peers::EmiteNotaDeTerceiro(sim, PastaEsquemas(), Nota(31, false));
    const std::string cancelada = peers::EmiteNotaDeTerceiro(sim, PastaEsquemas(), Nota(32, true));
    // The same supplier's note with only the recipient changed, so a refusal of it comes from whom
    // it is addressed to.
    peers::NotaDeTerceiro outra = Nota(33, false);
    outra.destinatarioCnpj = "33000167000101";
    const std::string deOutro = peers::EmiteNotaDeTerceiro(sim, PastaEsquemas(), outra);
    struct Caso {
        int tipo;
        std::string chave;
        const char* justificativa;
        const char* cStat;
    };
    // The order of the rows counts. The second repeats the first and gets 573 only because the
    // first was registered; the third names the same note with another type, so it is not a repeat
    // and is accepted.
    const Caso casos[] = {
        {1, autorizada, "Confirmação Manifesto", "135"},
        {1, autorizada, "Confirmação Manifesto", "573"},
        {4, autorizada, "Mercadoria devolvida ao emitente", "135"},
        {1, deOutro, "", "217"},
        {1, cancelada, "", "650"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.tipo) + " " + c.cStat);
        const std::string resposta =
            nfe.EnviarManifestacaoDestinatario(c.tipo, c.chave, kDestinatario, c.justificativa,
                                               "2026-12-20T10:11:12", 1, "-03:00", "91");
        EXPECT_EQ(ErrosXsd(resposta, "nfe_evento_mde_v1_0/retEnvConfRecebto_v1.00.xsd"), "");
        // The reply carries two levels of cStat: 128 for the lot, also when the event in it is
        // refused, and the event's own result, which has to be looked up inside infEvento.
        EXPECT_EQ(Texto(resposta, "cStat"), "128");
        auto doc = fiscalkit::ParseXml(resposta);
        EXPECT_EQ(fiscalkit::ElementText(fiscalkit::FindElement(doc.Root(), "infEvento"), "cStat"),
                  c.cStat);
        const std::string pedido = sim.Requests().back().body;
        EXPECT_EQ(sim.Requests().back().authoriser, "AN");
        EXPECT_EQ(ErrosXsd(pedido, "nfe_evento_mde_v1_0/envConfRecebto_v1.00.xsd"), "");
        // Only type 4 puts a justification in the request. The first two rows pass a text with
        // type 1 to show that it is left out.
        EXPECT_EQ(pedido.find("xJust") != std::string::npos, c.tipo == 4);
    }
    // Types 1 and 4 became events 210200 and 210240. The repeat that got 573 added no third entry.
    EXPECT_EQ(sim.Manifests(autorizada), (std::vector<std::string>{"210200/1", "210240/1"}));
    // Bad arguments raise an exception instead of giving a reply with a cStat: first a type, 5,
    // that is not accepted, then a justification of five letters for type 4.
    EXPECT_THROW(
        nfe.EnviarManifestacaoDestinatario(5, autorizada, kDestinatario, "", "", 1, "", "91"),
        rtl::Exception);
    EXPECT_THROW(
        nfe.EnviarManifestacaoDestinatario(4, autorizada, kDestinatario, "curta", "", 1, "", "91"),
        rtl::Exception);
}

}  // namespace

namespace {

// One NF-e by its key (consChNFe) and one CT-e by its NSU (consNSU), as the
// inbound import fetches a document's complete XML: the document itself,
// its summary before the recipient's awareness, nothing (137), a scripted
// refusal (656); requests valid; a docZip that does not unzip is refused.
TEST_F(DistribuicaoDfeTest, OneNoteByItsKeyAndTheCteOfOneNsu) {
    const std::string chave = peers::EmiteNotaDeTerceiro(sim, PastaEsquemas(), Nota(41, false));
    // A second note for the same recipient, so that a query by key that returned the whole queue
    // would be noticed: zipDe accepts a single docZip only.
    peers::EmiteNotaDeTerceiro(sim, PastaEsquemas(), Nota(42, false));
    // Gives the packed content of the only docZip, or an empty string when there are none or
    // several. The wrapper element makes docZip a child of the root, where Texto looks it up by
    // its tag.
    const auto zipDe = [](const std::string& resposta) {
        const auto zips = fiscalkit::SplitElements(resposta, "docZip");
        return zips.size() == 1 ? Texto("<r>" + zips.front() + "</r>", "docZip") : std::string();
    };

    const std::string resposta = nfe.ConsultarDistribuicaoDFeChave("35", kDestinatario, chave);
    EXPECT_EQ(ErrosXsd(sim.Requests().back().body, "nfe_dist_dfe_v1_0/distDFeInt_v1.01.xsd"), "");
    EXPECT_NE(sim.Requests().back().body.find("<consChNFe><chNFe>" + chave), std::string::npos);
    EXPECT_EQ(ErrosXsd(resposta, "nfe_dist_dfe_v1_0/retDistDFeInt_v1.01.xsd"), "") << resposta;
    EXPECT_EQ(Texto(resposta, "cStat"), "138");
    // The schema attribute says which layout is packed inside the docZip: procNFe for the complete
    // document here, resNFe for the summary further down.
    EXPECT_NE(resposta.find("schema=\"procNFe_v4.00.xsd\""), std::string::npos);
    const std::string proc = nfe.DescompactarXMLZip(zipDe(resposta));
    EXPECT_EQ(ErrosXsd(proc, "nfe_v4_0/procNFe_v4.00.xsd"), "");
    EXPECT_EQ(Texto(proc, "chNFe"), chave);

    // From here the same key and the same query give the summary, so the two replies differ only
    // by what the simulator was told.
    sim.ScriptSummaryOnly(chave);
    const std::string resumo = nfe.ConsultarDistribuicaoDFeChave("35", kDestinatario, chave);
    EXPECT_NE(resumo.find("schema=\"resNFe_v1.01.xsd\""), std::string::npos);
    const std::string res = nfe.DescompactarXMLZip(zipDe(resumo));
    EXPECT_EQ(ErrosXsd(res, "nfe_dist_dfe_v1_0/resNFe_v1.01.xsd"), "") << res;
    EXPECT_EQ(Texto(res, "chNFe"), chave);

    // A key of 44 digits with the supplier's CNPJ and number 9999, which no test step issued: the
    // query is well formed and finds nothing, unlike "123" below, which raises an exception.
    const std::string outra = "35261260701190000104550010000099991300099990";
    EXPECT_EQ(Texto(nfe.ConsultarDistribuicaoDFeChave("35", kDestinatario, outra), "cStat"), "137");
    sim.ScriptServiceStatus("NFeDistribuicaoDFe", "656", "Rejeicao: Consumo Indevido");
    EXPECT_EQ(Texto(nfe.ConsultarDistribuicaoDFeChave("35", kDestinatario, chave), "cStat"), "656");
    EXPECT_THROW(nfe.ConsultarDistribuicaoDFeChave("35", kDestinatario, "123"), rtl::Exception);
    EXPECT_THROW(nfe.DescompactarXMLZip("isto nao e base64"), rtl::Exception);
    EXPECT_THROW(nfe.DescompactarXMLZip("  "), rtl::Exception);

    // The CT-e component needs a transport of its own; it reaches the same simulator with the same
    // CNPJ.
    fiscalkit::TspdCTe cte;
    cte.SetTransport([this](const fiscalkit::ServiceRequest& r) {
        return sim.Handle(r.authoriser, r.service, r.body, kDestinatario);
    });
    const std::string doc =
        "<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><CTe/></cteProc>";
    // Another company's CT-e goes in first. The recipient's own still gets NSU 000000000000001,
    // which shows that the numbers are counted for each recipient apart.
    sim.DistributeCTe("33000167000101", "<cteProc versao=\"4.00\"/>");
    const std::string nsu = sim.DistributeCTe(kDestinatario, doc);
    EXPECT_EQ(nsu, "000000000000001");
    // tnEspecifico asks for exactly NSU 1, not for what follows it; the same call with 2 therefore
    // finds nothing and answers 137.
    const std::string r =
        cte.ConsultarDistribuicaoDFe("35", kDestinatario, "1", fiscalkit::TTipoNSU::tnEspecifico);
    EXPECT_EQ(ErrosXsd(sim.Requests().back().body, "cte_dist_dfe_v1_0/distDFeInt_v1.00.xsd"), "");
    EXPECT_EQ(sim.Requests().back().service, "CTeDistribuicaoDFe");
    EXPECT_EQ(ErrosXsd(r, "cte_dist_dfe_v1_0/retDistDFeInt_v1.00.xsd"), "") << r;
    EXPECT_EQ(Texto(r, "cStat"), "138");
    EXPECT_NE(r.find("schema=\"procCTe_v4.00.xsd\""), std::string::npos);
    EXPECT_EQ(cte.DescompactarXMLZip(zipDe(r)), doc);
    EXPECT_EQ(Texto(cte.ConsultarDistribuicaoDFe("35", kDestinatario, "2",
                                                 fiscalkit::TTipoNSU::tnEspecifico),
                    "cStat"),
              "137");
    // An NSU that is not all digits is refused with an exception.
    EXPECT_THROW(
        cte.ConsultarDistribuicaoDFe("35", kDestinatario, "x1", fiscalkit::TTipoNSU::tnEspecifico),
        rtl::Exception);
}

}  // namespace
