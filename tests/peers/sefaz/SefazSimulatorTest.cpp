// The simulator's services called directly: duplicate keys and numbers,
// the environment, unknown receipts, the registry, the identifiers of a
// note; replies valid.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "peers/sefaz/SefazSimulator.h"
#include "platform/fiscalkit/AccessKey.h"
#include "platform/fiscalkit/Components.h"
#include "platform/fiscalkit/SchemaValidator.h"
#include "platform/fiscalkit/XmlText.h"
#include "platform/rtl/Exceptions.h"
#include "support/fiscal/TestPki.h"

using namespace velta;
namespace vt = velta::testing;

namespace {

std::string Schemas() {
    return std::string(VELTA_DATA_DIR) + "/fiscal/schemas";
}

// Takes the first opening and the first closing tag, written without attributes or prefix, and
// gives what stands between them; it is empty when either is missing. For <cStat>103</cStat> a is
// 0, b is 10 and the tag has 5 letters, so 3 characters are taken from position 7.
std::string Between(const std::string& text, const std::string& tag) {
    const std::size_t a = text.find("<" + tag + ">");
    const std::size_t b = text.find("</" + tag + ">");
    return a == std::string::npos || b == std::string::npos
               ? ""
               : text.substr(a + tag.size() + 2, b - a - tag.size() - 2);
}

// The kit and the simulator joined in one process, with one invoice text ready to send. Each test
// has a fresh instance, so a key authorised in one test is unknown in the next. As the members are
// built in their declared order, dir must stay ahead of pki.
class SimulatorTest : public ::testing::Test {
protected:
    SimulatorTest() : pki(dir.Path()), sim({Schemas(), 2}) {
        nfe.DiretorioEsquemas = Schemas() + "/nfe_v4_0";
        nfe.CNPJ = "11222333000181";
        nfe.UF = "SP";
        nfe.CaminhoCertificado = pki.CompanyPkcs12("FRIGORIFICO VELTA LTDA", "11222333000181", "p");
        nfe.SetSenhaCertificado("p");
        nfe.SetTransport([this](const fiscalkit::ServiceRequest& r) {
            return sim.Handle(r.authoriser, r.service, r.body, "11222333000181");
        });
        tx2 =
            velta::testing::ReadFileText(std::string(VELTA_FISCALKIT_GOLDEN) + "/two_invoices.tx2");
        // Keeps the first invoice only: the cut falls after the seven characters of "SALVAR\n",
        // just before the INCLUIR that opens the next one.
        tx2 = tx2.substr(0, tx2.find("SALVAR\nINCLUIR") + 7);
    }
    // Sends and reads the receipt; answers the protocol's cStat.
    std::string SendAndRead(const std::string& text) {
        // The whole path of a note: the batch text becomes XML, is signed and sent, and 103 says
        // only that the lot was received. The verdict on the note comes with the receipt, asked
        // for by the nRec of the first reply.
        const std::string sent =
            nfe.EnviarNF("1", nfe.AssinarNota(nfe.ConverterLoteParaXml(text)), false);
        EXPECT_EQ(Between(sent, "cStat"), "103") << sent;
        const std::string receipt = nfe.ConsultarRecibo(Between(sent, "nRec"));
        // Between takes the first cStat it meets, so the text is cut at protNFe to read the note's
        // status and not one that stands before it in the reply.
        const std::size_t prot = receipt.find("<protNFe");
        return Between(receipt.substr(prot), "cStat");
    }
    velta::testing::TempFolder dir;
    velta::testing::TestPki pki;
    peers::SefazSimulator sim;
    fiscalkit::TspdNFe nfe;
    std::string tx2;
};

}  // namespace

TEST_F(SimulatorTest, DuplicateKeyAndNumberAreRejectedAndKept) {
    EXPECT_EQ(SendAndRead(tx2), "100");
    EXPECT_EQ(SendAndRead(tx2), "204");
    // The same number under another key (another cNF).
    std::string other = tx2;
    // The 44 digits of a key are UF, year and month, CNPJ, model, series, number, emission type,
    // cNF and check digit. The first 35 end with the emission type, so replacing the eight digits
    // after them changes cNF alone and leaves number 101 as it was.
    const std::string oldKey = "35240511222333000181550010000001011100001016";
    std::string key = oldKey.substr(0, 35) + "20000101";
    key += fiscalkit::AccessKeyDigit(key);
    other.replace(other.find(oldKey), 44, key);
    // The cNF and the digit also stand as fields of their own in the text, and all three places
    // must agree with the new key.
    other.replace(other.find("cNF_B03=10000101"), 16, "cNF_B03=20000101");
    other.replace(other.find("cDV_B23=6"), 9, "cDV_B23=" + key.substr(43));
    EXPECT_EQ(SendAndRead(other), "539");
    // A refused duplicate must not displace the first: the old key stays authorised and the new
    // one is unknown.
    EXPECT_TRUE(sim.Authorised(oldKey));
    EXPECT_FALSE(sim.Authorised(key));
}

TEST_F(SimulatorTest, EnvironmentReceiptAndRegistry) {
    // A production document at a homologation service.
    std::string production = tx2;
    production.replace(production.find("tpAmb_B24=2"), 11, "tpAmb_B24=1");
    const std::string sent =
        nfe.EnviarNF("1", nfe.AssinarNota(nfe.ConverterLoteParaXml(production)), false);
    // The 252 is already in the reply to the send, so there is no receipt to ask for, and the note
    // stays unknown to the query of its key below, which answers 217.
    EXPECT_EQ(Between(sent, "cStat"), "252");
    EXPECT_EQ(Between(nfe.ConsultarRecibo("351000000009999"), "cStat"), "106");
    EXPECT_EQ(Between(nfe.ConsultarNF("35240511222333000181550010000001011100001016"), "cStat"),
              "217");
    // Two registrations of one CNPJ in the same state give 112, and the one with status 0 is
    // listed too. The search is by state: MG has none and answers 259.
    sim.AddContribuinte({"33000167000101", "SP", "111", "CLIENTE SA", "1", "SAO PAULO"});
    sim.AddContribuinte({"33000167000101", "SP", "222", "CLIENTE SA FILIAL", "0", "CAMPINAS"});
    const std::string two = nfe.ConsultarCadastro("33000167000101", "CNPJ", "SP");
    EXPECT_EQ(Between(two, "cStat"), "112");
    EXPECT_NE(two.find("<cSit>0</cSit>"), std::string::npos);
    EXPECT_EQ(Between(nfe.ConsultarCadastro("33000167000101", "CNPJ", "MG"), "cStat"), "259");
    // The CNPJ is what follows the colon in the certificate's common name.
    EXPECT_EQ(peers::CnpjOfSubject("/C=BR/O=VELTA TESTE/CN=FRIGORIFICO VELTA LTDA:11222333000181"),
              "11222333000181");
}

TEST_F(SimulatorTest, ADocumentOfAnOlderLayoutRevisionGets225AndRepliesAreValid) {
    const std::string proc = vt::ReadFileText(
        std::string(VELTA_DATA_DIR) +
        "/fiscal/samples/42210775277525000178550030000266631762885493-procNFe.xml");
    // The NFe is cut out of the sample as text and put into the lot as it stands, without passing
    // through the kit, which would convert and sign a note of its own.
    const std::vector<std::string> notes = fiscalkit::SplitElements(proc, "NFe");
    ASSERT_EQ(notes.size(), 1u) << "the published sample's NFe (data/fiscal/samples)";
    // This local name hides the fixture's component for the rest of the test; the calls below go
    // to the simulator directly.
    const std::string& nfe = notes.front();
    const std::string reply = sim.Handle(
        "SC", "NFeAutorizacao4",
        "<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><idLote>1</idLote>"
        "<indSinc>0</indSinc>" +
            nfe + "</enviNFe>",
        "75277525000178");
    EXPECT_EQ(Between(reply, "cStat"), "225");
    // 225 alone only says that the schema was not met; the reason must also name the element that
    // failed.
    EXPECT_NE(Between(reply, "xMotivo").find("Signature"), std::string::npos) << reply;
    const std::string file = dir / "reply.xml";
    vt::WriteFileText(file, reply);
    // The replies are checked here with xmllint, a validator apart from the kit's own; it exits
    // with 0 when the file is valid. The one file is written anew for each reply, so every check
    // must follow its own write.
    EXPECT_EQ(vt::RunProgram("xmllint", {"--noout", "--schema",
                                         Schemas() + "/nfe_v4_0/retEnviNFe_v4.00.xsd", file}),
              0);
    // The CT-e and MDF-e status services.
    const std::string cte = sim.Handle("SP", "CTeStatusServicoV4", "<consStatServCTe/>", "");
    vt::WriteFileText(file, cte);
    EXPECT_EQ(Between(cte, "cStat"), "107");
    EXPECT_EQ(
        vt::RunProgram("xmllint", {"--noout", "--schema",
                                   Schemas() + "/cte_v4_0/retConsStatServCTe_v4.00.xsd", file}),
        0);
    const std::string mdfe = sim.Handle("SP", "MDFeStatusServico", "<consStatServMDFe/>", "");
    vt::WriteFileText(file, mdfe);
    EXPECT_EQ(Between(mdfe, "cStat"), "107");
    EXPECT_EQ(
        vt::RunProgram("xmllint", {"--noout", "--schema",
                                   Schemas() + "/mdfe_v3_0/retConsStatServMDFe_v3.00.xsd", file}),
        0);
}

namespace {

// The first invoice of the fixture with another numeric code: the key, its
// digit and cNF follow.
std::string WithNumericCode(std::string tx2, const std::string& cNF) {
    const std::string oldKey = "35240511222333000181550010000001011100001016";
    // The text is taken by value, so the caller's copy keeps the old key. The digit is computed
    // over the 43 digits and then appended; key.substr(43) below is that digit alone.
    std::string key = oldKey.substr(0, 35) + cNF;
    key += fiscalkit::AccessKeyDigit(key);
    tx2.replace(tx2.find(oldKey), 44, key);
    tx2.replace(tx2.find("cNF_B03=10000101"), 16, "cNF_B03=" + cNF);
    tx2.replace(tx2.find("cDV_B23=6"), 9, "cDV_B23=" + key.substr(43));
    return tx2;
}

std::string Replaced(std::string tx2, const std::string& from, const std::string& to) {
    const std::size_t at = tx2.find(from);
    // A text without the searched piece fails the test but comes back unchanged. EXPECT is used
    // because ASSERT cannot return from a function that gives a value.
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? tx2 : tx2.replace(at, from.size(), to);
}

std::string WithCarrier(const std::string& tx2, const std::string& document) {
    // The document is a whole field, such as CPF_X05=12345678909, so the same helper serves for a
    // CNPJ and for a CPF. It goes right after the freight mode.
    return Replaced(tx2, "modFrete_X02=0\n",
                    "modFrete_X02=0\n" + document + "\nxNome_X06=TRANSPORTES RAPIDOS LTDA\n");
}

std::string WithReference(const std::string& tx2, const std::string& field) {
    // The reference block goes just before the billing block, whose opening line is put back. A
    // second call therefore finds that line again and places its block after the first one.
    return Replaced(tx2, "INCLUIRCOBRANCA\n",
                    "INCLUIRPARTE=Nref\n" + field + "\nSALVARPARTE=Nref\nINCLUIRCOBRANCA\n");
}

// One edit of the invoice and what both sides say to it. The refusal is searched for inside the
// kit's message, while cStat and xMotivo must match the protocol exactly.
struct IdentifierCase {
    std::string name;
    std::function<std::string(const std::string&)> edit;
    std::string cStat;    // the simulator's protocol
    std::string xMotivo;  // its reason
    std::string refusal;  // the kit's message before sending (empty: it sends)
};

}  // namespace

// What the authority refuses among the identifiers of a note: the kit stops
// it before transmission with the field and the value, and the simulator,
// handed the same signed note, answers the authority's code and reason.
TEST_F(SimulatorTest, IdentifiersTheAuthorityRefuses) {
    const std::string validCte = "35240511222333000181570010000000121400000126";
    // This is also the key of the fixture's own note. Its right digit is 6, so the same 43 digits
    // followed by 7 fail only in the check digit; the CT-e key, also ending in 6, is spoiled with
    // 1.
    const std::string validNfe = "35240511222333000181550010000001011100001016";
    // The three cNF rows break different rules: equal to number 101 with zeros before it, one
    // digit repeated, and a run that goes on from 9 to 0. All zeros and 11111111111 satisfy the
    // check digit arithmetic, so they need a rule beyond it. The valid note stands last, because
    // once number 101 is authorised a later send of it would be a duplicate.
    const std::vector<IdentifierCase> cases = {
        {"cNF equal to nNF", [](auto t) { return WithNumericCode(t, "00000101"); }, "897",
         "Rejeicao: Codigo numerico em formato invalido", "(ide/cNF = 00000101)"},
        {"cNF of one digit", [](auto t) { return WithNumericCode(t, "77777777"); }, "897",
         "Rejeicao: Codigo numerico em formato invalido", "(ide/cNF = 77777777)"},
        {"cNF ascending", [](auto t) { return WithNumericCode(t, "90123456"); }, "897",
         "Rejeicao: Codigo numerico em formato invalido", "(ide/cNF = 90123456)"},
        {"recipient CNPJ digit",
         [](auto t) { return Replaced(t, "CNPJ_E02=33000167000101", "CNPJ_E02=33000167000102"); },
         "208", "Rejeicao: CNPJ do destinatario invalido",
         "CNPJ do destinatário inválido (dest/CNPJ = 33000167000102)"},
        {"recipient CNPJ zeros",
         [](auto t) { return Replaced(t, "CNPJ_E02=33000167000101", "CNPJ_E02=00000000000000"); },
         "208", "Rejeicao: CNPJ do destinatario invalido", "(dest/CNPJ = 00000000000000)"},
        {"recipient CPF digit",
         [](auto t) { return Replaced(t, "CNPJ_E02=33000167000101", "CPF_E03=12345678900"); },
         "237", "Rejeicao: CPF do destinatario invalido",
         "CPF do destinatário inválido (dest/CPF = 12345678900)"},
        {"recipient CPF zeros",
         [](auto t) { return Replaced(t, "CNPJ_E02=33000167000101", "CPF_E03=00000000000"); },
         "237", "Rejeicao: CPF do destinatario invalido", "(dest/CPF = 00000000000)"},
        {"carrier CNPJ digit", [](auto t) { return WithCarrier(t, "CNPJ_X04=22333444000110"); },
         "542", "Rejeicao: CNPJ do Transportador invalido",
         "CNPJ da transportadora inválido (transp/transporta/CNPJ = 22333444000110)"},
        {"carrier CPF repeated", [](auto t) { return WithCarrier(t, "CPF_X05=11111111111"); },
         "543", "Rejeicao: CPF do Transportador invalido",
         "CPF da transportadora inválido (transp/transporta/CPF = 11111111111)"},
        {"referenced NF-e digit",
         [&](auto t) { return WithReference(t, "refNFe_BA02=" + validNfe.substr(0, 43) + "7"); },
         "547", "Rejeicao: Digito Verificador da Chave de Acesso da NF-e Referenciada invalido",
         "Chave de acesso da NF-e referenciada inválida (ide/NFref/refNFe = " +
             validNfe.substr(0, 43) + "7)"},
        {"referenced CT-e digit",
         [&](auto t) { return WithReference(t, "refCTe_BA19=" + validCte.substr(0, 43) + "1"); },
         "552", "Rejeicao: Digito Verificador da Chave de Acesso do CT-e Referenciado invalido",
         "Chave de acesso do CT-e referenciado inválida (ide/NFref/refCTe = " +
             validCte.substr(0, 43) + "1)"},
        {"all of them valid",
         [&](auto t) {
             // The calls work from the inside out: carrier, then the CT-e reference, then the NF-e
             // reference after it.
             return WithReference(
                 WithReference(WithCarrier(t, "CPF_X05=12345678909"), "refCTe_BA19=" + validCte),
                 "refNFe_BA02=" + validNfe);
         },
         "100", "Autorizado o uso da NF-e", ""},
    };
    // The row that must be authorised rests on this key, so a wrong constant stops the test here
    // instead of looking like a refusal by the simulator.
    ASSERT_TRUE(fiscalkit::IsValidAccessKey(validCte));
    const std::string first = tx2.substr(0, tx2.find("SALVAR\n") + 7);
    for (const IdentifierCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The edit is made before signing, so the signature covers the wrong identifier and cannot
        // itself be the cause of the refusal. Converting and signing let such a value pass;
        // EnviarNF is what stops it.
        const std::string signed_ = nfe.AssinarNota(nfe.ConverterLoteParaXml(c.edit(first)));
        // The number of calls before the attempt. If it is the same afterwards, the kit refused on
        // its own and nothing reached the simulator.
        const std::size_t calls = sim.Services().size();
        if (!c.refusal.empty()) {
            try {
                nfe.EnviarNF("1", signed_, false);
                ADD_FAILURE() << "sent";
            } catch (const velta::rtl::Exception& e) {
                EXPECT_NE(e.Message().find(c.refusal), std::string::npos) << e.Message();
                EXPECT_NE(e.Message().find(" não enviada: "), std::string::npos) << e.Message();
            }
            EXPECT_EQ(sim.Services().size(), calls);
        }
        // Handed over without the kit's send, which would stop it. The valid note skips the
        // attempt above and comes here directly, so the simulator sees it once and does not take
        // it for a duplicate.
        const std::string sent =
            sim.Handle("SP", "NFeAutorizacao4",
                       "<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                       "<idLote>1</idLote><indSinc>0</indSinc>" +
                           signed_ + "</enviNFe>",
                       "11222333000181");
        const std::string receipt = nfe.ConsultarRecibo(Between(sent, "nRec"));
        // When there is no protNFe, find gives npos and substr would throw. Limited to the size,
        // it gives an empty text, and the comparison below fails showing the receipt.
        const std::string prot = receipt.substr(std::min(receipt.find("<protNFe"), receipt.size()));
        EXPECT_EQ(Between(prot, "cStat"), c.cStat) << receipt;
        EXPECT_EQ(Between(prot, "xMotivo"), c.xMotivo);
        // The key is read from the signed note because the cNF rows change it; the fixture's
        // constant would be the wrong one for them.
        const std::string key = fiscalkit::IdKey(fiscalkit::ParseXml(signed_).Root(), "infNFe");
        EXPECT_EQ(sim.Authorised(key), c.cStat == "100");
    }
}

// A note whose totals differ from the sum of its items is refused with the
// authority's code, naming the total and both values; a note whose totals
// agree is authorised.
TEST_F(SimulatorTest, TotalsThatDifferFromTheItemsAreRefusedWithTheAuthoritysCode) {
    struct Caso {
        const char* linha;    // the total as the batch gives it
        const char* trocada;  // the same total changed
        const char* cStat;
        const char* contem;
    };
    // Each row changes one total and leaves the items alone. With the freight at 10.00, for
    // instance, the items still add up to 0 and the answer is 535.
    const Caso casos[] = {
        {"vProd_W07=1000.00", "vProd_W07=0.00", "564",
         "Total do Produto / Servico difere do somatorio dos itens (vProd informado: 0.00, vProd "
         "calculado: 1000.00)"},
        {"vBC_W03=1000.00", "vBC_W03=999.99", "531", "Total da BC ICMS difere"},
        {"vICMS_W04=120.00", "vICMS_W04=12.00", "532", "Total do ICMS difere"},
        {"vFrete_W08=0", "vFrete_W08=10.00", "535", "Total do Frete difere"},
        {"vDesc_W10=0", "vDesc_W10=5.00", "537", "Total do Desconto difere"},
        {"vNF_W16=1000.00", "vNF_W16=18672.00", "610",
         "Total da NF difere do somatorio dos Valores compoe o valor Total da NF. (vNF informado: "
         "18672.00, vNF calculado: 1000.00)"},
    };
    for (const Caso& c : casos) {
        std::string texto = tx2;
        // The line is searched with both its line breaks, so that vFrete_W08=0 cannot match the
        // beginning of a longer value. The replacement starts one character later to keep the
        // first break.
        const std::size_t onde = texto.find(std::string("\n") + c.linha + "\n");
        ASSERT_NE(onde, std::string::npos) << c.linha;
        texto.replace(onde + 1, std::string(c.linha).size(), c.trocada);
        const std::string sent =
            nfe.EnviarNF("1", nfe.AssinarNota(nfe.ConverterLoteParaXml(texto)), false);
        // The kit sends these notes and the lot is received; the difference in the totals appears
        // only in the protocol.
        ASSERT_EQ(Between(sent, "cStat"), "103") << sent;
        const std::string receipt = nfe.ConsultarRecibo(Between(sent, "nRec"));
        const std::string prot = receipt.substr(receipt.find("<protNFe"));
        EXPECT_EQ(Between(prot, "cStat"), c.cStat) << c.trocada;
        EXPECT_NE(Between(prot, "xMotivo").find(c.contem), std::string::npos) << prot;
        // A refused note gets no protocol number.
        EXPECT_EQ(Between(prot, "nProt"), "");
    }
    // All six refusals carried the same key. None of them was kept, so the unchanged note is still
    // authorised under that key and number.
    EXPECT_FALSE(sim.Authorised("35240511222333000181550010000001011100001016"));
    EXPECT_EQ(SendAndRead(tx2), "100");
}

// The distribution file of an authorised NF-e: a document this component
// signed is not checked again, but the protocol, which comes from the
// authority, still is; a document signed elsewhere is checked whole.
TEST_F(SimulatorTest, TheDistributionFileIsCheckedWhereItsPartsComeFromOutside) {
    const std::string key = "35240511222333000181550010000001011100001016";
    const std::string folder = dir / "xml";
    std::filesystem::create_directories(folder);
    // With this folder set, asking for the receipt of an authorised note writes the distribution
    // file there, under the note's key.
    nfe.DiretorioXmlDestinatario = folder;
    const std::string file = folder + "/" + key + "-nfe.xml";
    const std::string signedHere = nfe.AssinarNota(nfe.ConverterLoteParaXml(tx2));
    // The authority's answers of one good send, kept and given again (the
    // receipt changed where a row asks).
    const std::string sent = nfe.EnviarNF("1", signedHere, false);
    const std::string receipt = nfe.ConsultarRecibo(Between(sent, "nRec"));
    // The two answers are replayed in all the rows below, so the test cannot go on without a good
    // one.
    ASSERT_EQ(Between(receipt.substr(receipt.find("<protNFe")), "cStat"), "100") << receipt;
    const fiscalkit::SchemaValidator proc(Schemas() + "/nfe_v4_0/procNFe_v4.00.xsd");
    EXPECT_TRUE(proc.Validate(vt::ReadFileText(file)).empty());

    // Letters in the place of the protocol number, which the layout defines as digits.
    std::string badProtocol = receipt;
    const std::string nProt = Between(receipt, "nProt");
    badProtocol.replace(badProtocol.find(nProt), nProt.size(), "PROTOCOLO");
    // Out of the document's schema (an empty operation name) yet with every
    // identifier the send checks right.
    std::string signedElsewhere = signedHere;
    // Emptied after signing, so this is no longer the text the component signed, although its key
    // is the same.
    const std::string natOp = "<natOp>" + Between(signedHere, "natOp") + "</natOp>";
    signedElsewhere.replace(signedElsewhere.find(natOp), natOp.size(), "<natOp></natOp>");
    // The notes and receipts are held by reference; they are locals of this test and outlive the
    // table.
    struct Caso {
        const char* nome;
        const std::string& nota;
        const std::string& recibo;
        bool gravado;
    } casos[] = {
        {"signed here, its protocol as given", signedHere, receipt, true},
        {"signed here, a protocol out of its schema", signedHere, badProtocol, false},
        {"signed elsewhere, out of its schema", signedElsewhere, receipt, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The rows share one key and so one file name. Without this a file of an earlier row would
        // pass for the result of this one.
        std::filesystem::remove(file);
        // The simulator is left out from here: it would answer a second send of the same key as a
        // duplicate. The send gets the kept reply, and any other service gets the receipt of the
        // row.
        nfe.SetTransport([&](const fiscalkit::ServiceRequest& r) {
            return r.service == "NFeAutorizacao4" ? sent : c.recibo;
        });
        // ConsultarRecibo is given only the receipt number, so the note that goes into the file
        // has to come from this send.
        nfe.EnviarNF("1", c.nota, false);
        if (c.gravado) {
            nfe.ConsultarRecibo(Between(sent, "nRec"));
            EXPECT_TRUE(proc.Validate(vt::ReadFileText(file)).empty());
        } else {
            try {
                nfe.ConsultarRecibo(Between(sent, "nRec"));
                ADD_FAILURE() << "the distribution file was written";
            } catch (const rtl::Exception& e) {
                EXPECT_NE(std::string(e.what()).find("rejeitado pelo esquema"), std::string::npos)
                    << e.what();
            }
            // The refusal must come before the file is written: nothing may stay in the folder.
            EXPECT_FALSE(std::filesystem::exists(file));
        }
    }
}

// A simulator that runs for days keeps only its last calls; the newest are
// all there, in order, with their bodies.
TEST(SimulatorRequests, OnlyTheLastCallsAreKept) {
    peers::SefazOptions options{Schemas(), 2};
    options.keptRequests = 3;
    peers::SefazSimulator sim(options);
    // Five calls alternate SP and MG, starting with SP. With three kept, bodies 2, 3 and 4 remain,
    // which went to SP, MG and SP; the list of services is shortened in the same way.
    for (int i = 0; i < 5; ++i)
        (void)sim.Handle(i % 2 ? "MG" : "SP", "NFeStatusServico4",
                         "<corpo" + std::to_string(i) + "/>", "11222333000181");
    const std::vector<peers::SefazSimulator::Request> kept = sim.Requests();
    ASSERT_EQ(kept.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(kept[i].body, "<corpo" + std::to_string(i + 2) + "/>");
    EXPECT_EQ(sim.Services(),
              (std::vector<std::string>{"SP/NFeStatusServico4", "MG/NFeStatusServico4",
                                        "SP/NFeStatusServico4"}));
}
