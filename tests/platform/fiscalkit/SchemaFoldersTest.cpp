// Where the kit finds the published layouts: its settings' DiretorioEsquemas,
// else the data folder beside the program (here the build tree's
// share/velta, which the build links to data/fiscal/schemas); a folder or a
// schema file that is missing, is no folder or is no schema is an error
// naming it and its layout, and nothing is converted.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <fstream>

#include "KitFixture.h"
#include "platform/fiscalkit/Components.h"
#include "platform/fiscalkit/CteBuilder.h"
#include "platform/fiscalkit/MdfeBuilder.h"
#include "platform/fiscalkit/NfeBuilder.h"
#include "platform/fiscalkit/SchemaFolders.h"
#include "platform/rtl/Exceptions.h"

using namespace velta::fiscalkit;
namespace fs = std::filesystem;

namespace {

TEST(SchemaFolders, WithoutASettingTheDataFolderOfTheBuildTreeServes) {
    const std::string root = SchemasRoot();
    EXPECT_EQ(root, std::string(VELTA_BINARY_DIR) + "/share/velta/fiscal/schemas");
    EXPECT_EQ(fs::canonical(root), fs::canonical(std::string(VELTA_DATA_DIR) + "/fiscal/schemas"));
    EXPECT_EQ(NfeSchemaFolder(""), root + "/nfe_v4_0/");
    EXPECT_EQ(CteSchemaFolder(""), root + "/cte_v4_0/");
    EXPECT_EQ(MdfeSchemaFolder(""), root + "/mdfe_v3_0/");
    // A setting wins, with its final '/' added.
    EXPECT_EQ(NfeSchemaFolder(velta::testing::Schemas("nfe_v4_0") + "."),
              velta::testing::Schemas("nfe_v4_0") + "./");
    TspdNFe nfe;
    EXPECT_NE(
        nfe.ConverterLoteParaXml(velta::testing::GoldenTx2("two_invoices.tx2")).find("<infNFe"),
        std::string::npos);
}

TEST(SchemaFolders, AMissingOrBrokenFolderOrSchemaIsAnErrorNamingIt) {
    const velta::testing::TempFolder dir;
    const std::string published = velta::testing::Schemas("nfe_v4_0");
    fs::create_directory(dir / "vazia");
    std::ofstream(dir / "arquivo") << "not a folder\n";
    // A copy of the layout whose main schema is cut short.
    fs::copy(published, dir / "cortado");
    fs::remove(dir / "cortado/nfe_v4.00.xsd");
    std::ofstream(dir / "cortado/nfe_v4.00.xsd") << "<xs:schema xmlns:xs=";
    // And one whose layout model is no schema at all.
    fs::copy(published, dir / "estranho");
    fs::remove(dir / "estranho/leiauteNFe_v4.00.xsd");
    std::ofstream(dir / "estranho/leiauteNFe_v4.00.xsd") << "<nada/>";
    struct Case {
        std::string folder;  // DiretorioEsquemas, as the INI names it
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {"nenhuma",
         {dir / "nenhuma/", "nfe_v4_0", "DiretorioEsquemas de " + dir / "nfeConfig.ini",
          "não existe"}},
        {"arquivo", {dir / "arquivo/", "não é uma pasta"}},
        {"vazia", {dir / "vazia/leiauteNFe_v4.00.xsd"}},
        {"cortado", {dir / "cortado/nfe_v4.00.xsd"}},
        {"estranho", {"TNFe", dir / "estranho/leiauteNFe_v4.00.xsd"}},
    };
    for (const Case& c : cases) {
        std::ofstream(dir / "nfeConfig.ini") << "[NFe]\nDiretorioEsquemas=" << c.folder << "\n";
        TspdNFe nfe;
        nfe.LoadConfig(dir / "nfeConfig.ini");
        std::string error = "(no error)";
        try {
            nfe.ConverterLoteParaXml(velta::testing::GoldenTx2("two_invoices.tx2"));
        } catch (const velta::rtl::Exception& e) {
            error = e.Message();
        }
        for (const std::string& text : c.said)
            EXPECT_NE(error.find(text), std::string::npos) << c.folder << ": " << error;
    }
}

// SchemasRoot() as the kit inside the shared library `file` finds it.
std::string RootSeenFrom(const std::string& file) {
    void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        return std::string("dlopen: ") + dlerror();
    using Probe = void (*)(std::string*);
    auto probe = reinterpret_cast<Probe>(dlsym(library, "velta_test_schemas_root"));
    std::string root = "(no probe)";
    if (probe != nullptr)
        probe(&root);
    dlclose(library);
    return root;
}

TEST(SchemaFolders, ALibraryFindsThemBesideItsOwnFile) {
    // Built: the build tree's data folder.
    EXPECT_EQ(RootSeenFrom(VELTA_SCHEMA_PROBE),
              std::string(VELTA_BINARY_DIR) + "/share/velta/fiscal/schemas");
    // Installed: the data folder of the prefix whose library folder holds it,
    // and no other place.
    const velta::testing::TempFolder dir;
    for (const std::string prefix : {"instalado", "sem-dados"}) {
        fs::create_directories(dir / (prefix + "/" + VELTA_INSTALL_LIBDIR));
        fs::copy_file(VELTA_SCHEMA_PROBE,
                      dir / (prefix + "/" + VELTA_INSTALL_LIBDIR + "/libvelta-" + prefix + ".so"));
    }
    fs::create_directories(dir / ("instalado/" VELTA_INSTALL_SCHEMAS_DIR "/nfe_v4_0"));
    EXPECT_EQ(RootSeenFrom(dir / ("instalado/" VELTA_INSTALL_LIBDIR "/libvelta-instalado.so")),
              dir / ("instalado/" VELTA_INSTALL_SCHEMAS_DIR));
    const std::string missing =
        RootSeenFrom(dir / ("sem-dados/" VELTA_INSTALL_LIBDIR "/libvelta-sem-dados.so"));
    EXPECT_EQ(missing.rfind("error: Pasta dos esquemas fiscais publicados não encontrada", 0), 0u)
        << missing;
    EXPECT_NE(missing.find(dir / ("sem-dados/" VELTA_INSTALL_SCHEMAS_DIR)), std::string::npos)
        << missing;
}

}  // namespace
