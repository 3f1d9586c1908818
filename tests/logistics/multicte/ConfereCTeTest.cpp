// The CT-e the transport peer issues as a demo carrier (signed CT-e 4.00
// through the fiscal kit, with its DACTE) and the check every CT-e from the
// service passes before it is registered: the key, the signature, the 4.00
// schema. The published samples (3.00, unsigned) and altered documents fail
// with their reasons.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "logistics/multicte/ConfereCTe.h"
#include "peers/transport/EmissorCTe.h"
#include "platform/rtl/Exceptions.h"
#include "support/fiscal/TestPki.h"

using namespace velta;

namespace {

std::string AmostraCTe(const std::string& nome) {
    std::ifstream in(std::string(VELTA_DATA_DIR) + "/fiscal/samples/" + nome, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Troca(std::string texto, const std::string& de, const std::string& para) {
    const auto pos = texto.find(de);
    if (pos != std::string::npos)
        texto.replace(pos, de.size(), para);
    return texto;
}

class ConfereCTeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        pasta = new velta::testing::TempFolder();
        velta::testing::TestPki pki(pasta->Path());
        const std::string pfx =
            pki.CompanyPkcs12("TRANSPORTES DEMO LTDA", "44555666000181", "senha-demo");
        emitido = new peers::EmissorCTe::Emitido(peers::EmissorCTe(pfx, "senha-demo").Emite(41));
    }
    static void TearDownTestSuite() {
        delete emitido;
        delete pasta;
    }
    static velta::testing::TempFolder* pasta;
    static peers::EmissorCTe::Emitido* emitido;
};

velta::testing::TempFolder* ConfereCTeTest::pasta = nullptr;
peers::EmissorCTe::Emitido* ConfereCTeTest::emitido = nullptr;

TEST_F(ConfereCTeTest, OCTeDaTransportadoraPassaEOsAlteradosNao) {
    const std::string chave = emitido->chave;
    EXPECT_EQ(chave.substr(6, 14), "44555666000181");
    EXPECT_EQ(emitido->pdf.rfind("%PDF", 0), 0u);
    EXPECT_EQ(logistics::multicte::VersaoCTe(emitido->xml), "4.00");
    logistics::multicte::TConfereCTe confere;
    EXPECT_NO_THROW(confere.Confere(emitido->xml, chave));

    const std::string amostra = "43120178408960000182570010000000041000000047";
    struct Caso {
        std::string xml, chave, motivo;
    };
    const Caso casos[] = {
        {emitido->xml, chave.substr(0, 43) + (chave.back() == '0' ? "1" : "0"),
         "Chave de Acesso do CTe inválida"},
        {Troca(emitido->xml, "<xNome>ACOUGUE CENTRAL ME</xNome>", "<xNome>OUTRO</xNome>"), chave,
         "A assinatura do XML do CTe não confere"},
        {AmostraCTe(amostra + "-cte.xml"), amostra, "Chave de Acesso do CTe inválida"},
        {AmostraCTe(amostra + "-cte.xml"), chave, "difere da Chave de Acesso informada"},
    };
    for (const Caso& c : casos) {
        try {
            confere.Confere(c.xml, c.chave);
            ADD_FAILURE() << "accepted: " << c.motivo;
        } catch (const rtl::Exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.motivo), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("Chave de Acesso: " + c.chave), std::string::npos);
        }
    }
}

}  // namespace
