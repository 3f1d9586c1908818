// The NF-e TX2 text of the kit console: the record as the kit reads it, the
// field-line rules, the references, billing, e-mail lines, the stored copy
// and the XML the kit makes of it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "TX2Fixture.h"
#include "framework/U_VELTA/KeyLists.h"
#include "platform/rtl/Exceptions.h"

namespace velta::test {
namespace {

std::string Le(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Compares with the golden file (VELTA_UPDATE_GOLDEN=1 writes it).
void ConfereGolden(const std::string& atual, const std::string& nome) {
    const std::string caminho = std::string(VELTA_NFE_GOLDEN) + "/tx2/" + nome;
    if (std::getenv("VELTA_UPDATE_GOLDEN")) {
        std::ofstream(caminho, std::ios::binary) << atual;
        return;
    }
    EXPECT_EQ(atual, Le(caminho)) << "golden " << nome;
}

TEST_F(TX2Test, TheRecordOfAnInvoiceMatchesItsGoldenFileAndTheKitMakesValidXml) {
    const std::string texto = Texto();
    ConfereGolden(texto, "nfe_501.tx2");
    // The copy on the invoice and its key.
    EXPECT_EQ(rtl::VarToStr(Scalar("SELECT ARQUIVO_TX2 FROM VELTA_NFE.NOTA_FISCAL WHERE "
                                   "ID_NOTA_FISCAL = 10")),
              texto);
    const std::string chave = rtl::VarToStr(
        Scalar("SELECT CHAVE_ACESSO FROM VELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 10"));
    EXPECT_TRUE(TemLinha(texto, "ID_A03=NFe" + chave));
    // The returned document is referenced once; the key list ends empty.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA.CLAUSULA_IN WHERE CHAVE = 33"), 0);
    std::size_t nrefs = 0;
    for (std::size_t at = texto.find("INCLUIRPARTE=Nref"); at != std::string::npos;
         at = texto.find("INCLUIRPARTE=Nref", at + 1))
        ++nrefs;
    EXPECT_EQ(nrefs, 2u);  // the NF-e once, the CT-e
    const std::string xml = Xml(texto);
    EXPECT_NE(xml.find("<refNFe>35261211222333000181550010000004011000004014</refNFe>"),
              std::string::npos);
    EXPECT_NE(xml.find("<nDup>002</nDup>"), std::string::npos);
}

}  // namespace
}  // namespace velta::test
