// The factory of the electronic-document consoles: the messenger chooses the
// console, the kit components are configured from their files and the
// company's parameters.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "edoc/factory/U_ControleTipoDocumento.h"
#include "platform/db/Database.h"
#include "platform/fiscalkit/Components.h"
#include "platform/rtl/Exceptions.h"
#include "support/db/TestDatabase.h"
#include "support/fiscal/TestPki.h"

namespace {

// A console that records what it is asked, with its three kit components.
class RecordingConsole : public IImplementsEdoc {
public:
    void parametroControleDataFaturamento(int, const std::string&, int) override {}
    // Only this method and gerenciarMDFe leave a trace in calls; the remaining overrides do
    // nothing or return a neutral value.
    void gerenciarRomaneio() override { calls.push_back("gerenciarRomaneio"); }
    void gerenciarCTe() override {}
    void gerenciarMDFe() override { calls.push_back("gerenciarMDFe"); }
    void gerenciarViagem() override {}
    void gerenciarNFSe(int) override {}
    void gerenciarOrdemCompra(int) override {}
    TNFe gerenciarNFe(int id) override {
        TNFe n;
        n.id_nota = id;
        return n;
    }
    void fncSetIdentificador(const std::string&) override {}
    void fncSetEmitenteCTe(double) override {}
    // No result set stands behind this query or the next one, so a caller must not dereference
    // what it gets.
    velta::db::Query* selecionarNFe() override { return nullptr; }
    velta::db::Query* selecionarCTe() override { return nullptr; }

    std::vector<std::string> calls;
    // The three components are members of the console, so the pointers handed to the factory stay
    // valid exactly as long as the console does.
    velta::fiscalkit::TspdNFe spdNFe;
    velta::fiscalkit::TspdCTe spdCTe;
    velta::fiscalkit::TspdMDFe spdMDFe;
};

class FabricaTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument replaces a value already set in the environment, so a folder left by
        // the shell or by another test is not used.
        setenv("VELTA_KIT_DIR", kit.Path().c_str(), 1);
        // SP is the only state with a row. The time zone lookup of an unknown state depends on
        // that.
        Exec(
            "insert into velta_mat.estado (uf, nome, fuso_horario) values ('SP', 'SAO PAULO', "
            "'-03:00')");
        Exec(
            "insert into velta_fis.empresa (codigo_empresa, razao_social, cgc, uf) values "
            "(1, 'FRIGORIFICO VELTA', '11.222.333/0001-81', 'SP')");
        // The state differs from that of company 1, so the UF alone tells which company's values a
        // component or the kept parameters hold.
        Exec(
            "insert into velta_fis.empresa (codigo_empresa, razao_social, cgc, uf) values "
            "(2, 'FILIAL', '11.222.333/0002-62', 'MG')");
        // This company has a register row but gets no row in parametros, which is the case of a
        // console configured with empty values.
        Exec(
            "insert into velta_fis.empresa (codigo_empresa, razao_social, cgc, uf) values "
            "(3, 'SEM PARAMETROS', '33.000.167/0001-01', 'SP')");
        Exec(
            "insert into velta_nfe.parametros (codigo_empresa, mensageiro, caminho_certificado, "
            "senha_certificado, arquivo_logo) values (1, '', '/certs/velta.pfx', 'segredo-1', "
            "'/logos/velta.png')");
        // arquivo_logo is left out here, so the logo stays null and the component's own setting
        // must survive.
        Exec(
            "insert into velta_nfe.parametros (codigo_empresa, mensageiro, caminho_certificado, "
            "senha_certificado) values (2, 'N', '/certs/filial.pfx', 'segredo-2')");
        // The creator captures this, so it may not stay registered after the fixture is gone;
        // TearDown puts the previous one back.
        previousNative = registrarConsoleNativo([this] {
            // Each console is allocated on its own. When the vector grows only the pointers move,
            // so a reference to an earlier console, such as first in the tests, stays good.
            consoles.push_back(std::make_unique<RecordingConsole>());
            RecordingConsole& c = *consoles.back();
            // Raw pointers go to the factory while the fixture keeps ownership in consoles.
            return TConsoleNativo{&c, &c.spdNFe, &c.spdCTe, &c.spdMDFe};
        });
        // An empty creator takes out any web console registered before, which the "M" case needs
        // in order to fail.
        previousWeb = registrarConsoleWeb({});
        // Only the NF-e file exists at the start, so the CT-e and MDF-e components are expected to
        // stay as constructed until a test writes theirs.
        velta::testing::WriteFileText(kit / "nfeConfig.ini", "[NFe]\nAmbiente=2\n");
    }
    // Creators, kept parameters and the environment variable outlive a single test; without this
    // reset the next test would start with this one's company and a removed folder.
    void TearDown() override {
        registrarConsoleNativo(previousNative);
        registrarConsoleWeb(previousWeb);
        limparParametrosEdoc();
        unsetenv("VELTA_KIT_DIR");
    }
    void Exec(const std::string& sql) { db.Db().ExecSQL(sql); }
    // The value goes into the statement as it is, so it must not contain a single quote. Only
    // company 1 changes.
    void Messenger(const std::string& value) {
        db.Db().ExecSQL("update velta_nfe.parametros set mensageiro = '" + value +
                        "' where codigo_empresa = 1");
    }
    // Needs at least one console created before, since back() on an empty vector is undefined.
    RecordingConsole& Last() { return *consoles.back(); }

    velta::testing::TestDatabase db;
    velta::testing::TempFolder kit;
    std::vector<std::unique_ptr<RecordingConsole>> consoles;
    TCriadorConsoleNativo previousNative;
    TCriadorConsoleWeb previousWeb;
};

}  // namespace

TEST_F(FabricaTest, AnyMessengerButExactlyMGivesTheKitConsole) {
    // Lower case, a leading blank, another letter and a doubled letter all miss, so the comparison
    // neither trims, nor folds case, nor looks at a prefix.
    for (const char* messenger : {"", "m", " M", "N", "MM"}) {
        Messenger(messenger);
        IImplementsEdoc* console = criarGerenciadorEdoc(0, 1);
        EXPECT_EQ(console, &Last()) << "[" << messenger << "]";
    }
    // The document kind does not change the choice.
    Messenger("");
    IImplementsEdoc* mdfe = criarGerenciadorEdoc(2, 1);
    EXPECT_EQ(mdfe, &Last());
    // Five consoles from the loop and one for the MDF-e: each call of the factory makes a new one.
    EXPECT_EQ(consoles.size(), 6u);

    // "M": the web console, which is not built here: an error naming it.
    Messenger("M");
    try {
        criarGerenciadorEdoc(0, 1);
        FAIL() << "no error";
    } catch (const velta::rtl::Exception& e) {
        // "TF_eDoc" is also the beginning of "TF_eDoc_Nativo", so this search alone would accept
        // an error about the wrong console; the next check rules that out.
        EXPECT_NE(e.Message().find("TF_eDoc"), std::string::npos) << e.Message();
        EXPECT_EQ(std::string(e.Message()).find("TF_eDoc_Nativo"), std::string::npos);
    }
    // The count has not moved: the factory did not fall back to the kit console before failing.
    EXPECT_EQ(consoles.size(), 6u);
    EXPECT_EQ(retornaMensageiro(1), "M");
}

TEST_F(FabricaTest, ComponentsCarryTheCompanyValuesOnlyWithTheirFile) {
    criarGerenciadorEdoc(0, 1);
    RecordingConsole& first = Last();
    // nfeConfig.ini present, cteConfig.ini and mdfeConfig.ini absent.
    EXPECT_EQ(first.spdNFe.CNPJ, "11.222.333/0001-81");
    EXPECT_EQ(first.spdNFe.UF, "SP");
    EXPECT_EQ(first.spdNFe.CaminhoCertificado, "/certs/velta.pfx");
    EXPECT_TRUE(first.spdNFe.PossuiSenhaCertificado());
    // Compare with the CT-e component below, which had no file and still has true: the flag is
    // switched off only where a configuration was applied.
    EXPECT_FALSE(first.spdNFe.AtualizarArquivoServidores);
    EXPECT_EQ(first.spdNFe.DanfeSettings.LogotipoEmitente, "/logos/velta.png");
    EXPECT_EQ(first.spdNFe.ArquivoConfiguracao(), kit / "nfeConfig.ini");
    EXPECT_EQ(first.spdCTe.CNPJ, "");
    EXPECT_EQ(first.spdCTe.CaminhoCertificado, "");
    EXPECT_TRUE(first.spdCTe.AtualizarArquivoServidores);
    EXPECT_EQ(first.spdMDFe.UF, "");

    // A second company: its values are kept now; the first console keeps its own.
    velta::testing::WriteFileText(kit / "cteConfig.ini", "[CTe]\n");
    // The file is written before this call because the components are configured when the console
    // is created; the CT-e component of first is not revisited.
    criarGerenciadorEdoc(0, 2);
    EXPECT_EQ(parametrosEdocCarregados().UF, "MG");
    EXPECT_EQ(Last().spdCTe.CNPJ, "11.222.333/0002-62");
    EXPECT_EQ(Last().spdNFe.DanfeSettings.LogotipoEmitente, "");  // no logo: the file's stays
    EXPECT_EQ(first.spdNFe.UF, "SP");
    // retornaMensageiro leaves the kept values alone.
    EXPECT_EQ(retornaMensageiro(1), "");
    EXPECT_EQ(parametrosEdocCarregados().UF, "MG");

    // Without a parameter row: a kit console with empty values, still applied.
    criarGerenciadorEdoc(0, 3);
    EXPECT_EQ(parametrosEdocCarregados().Mensageiro, "");
    // The CNPJ is empty although the company row has one: without a parameter row, not even the
    // register's values are taken.
    EXPECT_EQ(Last().spdNFe.CNPJ, "");
    EXPECT_EQ(Last().spdNFe.ArquivoConfiguracao(), kit / "nfeConfig.ini");
    EXPECT_FALSE(Last().spdNFe.PossuiSenhaCertificado());

    // The components made outside the console.
    std::unique_ptr<TspdNFe> own = criarComponenteNFe(1);
    // The same values arrive without a console being created, and the caller owns the component.
    EXPECT_EQ(own->CNPJ, "11.222.333/0001-81");
    EXPECT_EQ(retornaFusoHorario("SP"), "-03:00");
    EXPECT_EQ(retornaFusoHorario("XX"), "");
}

TEST_F(FabricaTest, WithoutARegisteredKitConsoleTheFactorySaysSo) {
    // From here no creator is left to call, so the error must name the missing console instead of
    // returning null.
    registrarConsoleNativo({});
    try {
        criarGerenciadorEdoc(0, 1);
        FAIL() << "no error";
    } catch (const velta::rtl::Exception& e) {
        EXPECT_NE(e.Message().find("TF_eDoc_Nativo"), std::string::npos);
    }
}
