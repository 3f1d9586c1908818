#include <gtest/gtest.h>

#include <set>

#include "../../../platform/os/FakeDesktop.h"
#include "../../../platform/os/PdfFixture.h"
#include "../../../platform/os/TestEnvironment.h"
#include "framework/global/FilesShell.h"
#include "platform/os/Files.h"
#include "platform/os/Workstation.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "support/ui/ScriptedUi.h"

namespace {

using FilesShell = FakeDesktop;

TEST_F(FilesShell, OpenAndPrintOnlyAnExistingFile) {
    const std::string file = temp_.Path("Nota 01-02.pdf");
    EXPECT_FALSE(AbreArquivo(file));
    EXPECT_FALSE(ImprimeArquivo(file));
    EXPECT_FALSE(std::filesystem::exists(temp_.Path("record")));  // nothing was started

    std::ofstream(file) << "%PDF";
    ASSERT_TRUE(AbreArquivo(file));
    EXPECT_EQ(recorded(), (std::vector<std::string>{bin_ + "/xdg-open", file}));
    std::filesystem::remove(temp_.Path("record"));
    ASSERT_TRUE(ImprimeArquivo(file));
    EXPECT_EQ(recorded(), (std::vector<std::string>{bin_ + "/lp", file}));

    env_.Set("PATH", temp_.Path());  // no desktop programs
    velta::test::ScriptedUi ui;
    ui->ExpectMessage("O arquivo " + file +
                      " não pôde ser aberto: o programa \"xdg-open\" não está instalado.")
        .WithType(velta::ui::MsgDlgType::mtWarning);
    EXPECT_FALSE(AbreArquivo(file));
    ui.Verify();
    EXPECT_FALSE(ImprimeArquivo(file));
}

TEST_F(FilesShell, AnOpenerWithoutAProgramForTheFileIsToldWithThePath) {
    const std::string file = temp_.Path("Danfe.pdf");
    std::ofstream(file) << "%PDF";
    std::ofstream(bin_ + "/xdg-open") << "#!/bin/sh\nexit 3\n";
    const std::string falha = "O arquivo " + file +
                              " não pôde ser aberto: não há programa neste computador para abrir "
                              "este tipo de arquivo.";
    EXPECT_EQ(FalhaAoAbrirArquivo(file), falha);
    EXPECT_EQ(FalhaAoAbrirArquivo(temp_.Path("nenhum.pdf")),
              "O arquivo " + temp_.Path("nenhum.pdf") + " não foi encontrado.");
    velta::test::ScriptedUi ui;
    ui->ExpectMessage(falha).WithType(velta::ui::MsgDlgType::mtWarning);
    EXPECT_FALSE(AbreArquivo(file));
    ui.Verify();
}

TEST(FilesShellNames, NomeArquivoValidoReplacesFileNameCharacters) {
    EXPECT_EQ(NomeArquivoValido("NF 01/02/2025"), "NF 01-02-2025");
    EXPECT_EQ(NomeArquivoValido("a\\b/c:d*e?f\"g<h>i|j"), "a-b-c-d-e-f-g-h-i-j");
    EXPECT_EQ(NomeArquivoValido("Duplicata nº 12.pdf"), "Duplicata nº 12.pdf");
}

TEST(FilesShellNames, LimpaLeituraChequeDropsReaderCharacters) {
    EXPECT_EQ(LimpaLeituraCheque("<00123:4567>!?Çç9"), "0012345679");
    EXPECT_EQ(LimpaLeituraCheque("Pão, ação"), "Pão, aão");
}

TEST(FilesShellNames, NomeEstacaoPrefersAUsableClientName) {
    const std::string computer = velta::os::ComputerName();
    const std::string computerName = velta::rtl::AnsiUpperCase(computer.substr(0, 15));
    const struct {
        const char* clientName;  // nullptr: not set
        std::string expected;
    } cases[] = {
        {"  term01 ", "TERM01"}, {"estação", "ESTAÇÃO"},     {nullptr, computerName},
        {"", computerName},      {"Console", computerName},  {"MS Sans Serif", computerName},
        {"abc", computerName},  // shorter than four characters
        {"ws?01", computerName}, {"estaçãoÿ", computerName},
    };
    for (const auto& c : cases) {
        ScopedEnvironment env;
        if (c.clientName)
            env.Set("ClientName", c.clientName);
        else
            env.Unset("ClientName");
        EXPECT_EQ(NomeEstacao(), c.expected) << (c.clientName ? c.clientName : "(not set)");
    }
}

TEST(FilesShellFolders, FoldersComeFromTheEnvironment) {
    TempFolder temp;
    ScopedEnvironment env;
    env.Set("TMPDIR", temp.Path());
    env.Unset("XDG_RUNTIME_DIR");
    env.Set("XDG_DATA_DIRS", temp.Path("shared") + ":/usr/share");
    // The session's private folder under $TMPDIR, with its trailing separator.
    EXPECT_EQ(PastaTemporaria().rfind(temp.Path() + "/velta-", 0), 0u) << PastaTemporaria();
    EXPECT_EQ(PastaTemporaria().back(), '/');
    EXPECT_EQ(PastaDadosComuns(), temp.Path("shared"));
    EXPECT_EQ(PastaEspecial(35), temp.Path("shared"));
    EXPECT_EQ(PastaEspecial(0x0007), "");
    EXPECT_EQ(PastaSistema(), "/usr/bin");
}

TEST(FilesShellPdf, MesclaPDFsWritesIntoTheTemporaryFolder) {
    TempFolder temp;
    ScopedEnvironment env;
    env.Set("TMPDIR", temp.Path());
    env.Unset("XDG_RUNTIME_DIR");
    writePdf(temp.Path("a.pdf"), {101, 102});
    writePdf(temp.Path("b.pdf"), {201});
    velta::rtl::TStringList list;
    list.Add(temp.Path("b.pdf"));
    list.Add(temp.Path("a.pdf"));

    const std::string merged = MesclaPDFs(list, "Merge.pdf");
    EXPECT_EQ(merged, PastaTemporaria() + "Merge.pdf");
    EXPECT_EQ(pageWidths(merged), (std::vector<int>{201, 101, 102}));

    list.Add(temp.Path("missing.pdf"));
    EXPECT_THROW(MesclaPDFs(list, "Other.pdf"), velta::rtl::Exception);
    EXPECT_FALSE(velta::os::FileExists(PastaTemporaria() + "Other.pdf"));
}

TEST(FilesShellPdf, ThePdfComponentIsAlwaysAvailable) {
    EXPECT_TRUE(DLLDisponivel("PDFSplitMerge.DLL"));
    EXPECT_TRUE(DLLDisponivel("C:/Programas/pdfkit.DLL"));
    EXPECT_TRUE(DLLDisponivel("libc.so.6"));
    EXPECT_FALSE(DLLDisponivel("nenhuma-biblioteca.so"));
    EXPECT_EQ(CaminhoRegsvr32(), "");  // no registration program on this system
}

TEST(FilesShellScrambler, DecodingRestoresTheText) {
    const std::string texts[] = {"", "a", "Banco 001|Conta 12345-6|Carteira 17", "ação € ÿ",
                                 std::string("\0\xff", 2)};
    for (const auto& text : texts) {
        const std::string scrambled = EmbaralhaTexto("E", text, "BOLETO");
        EXPECT_EQ(scrambled.size(), 2 + 2 * text.size());
        EXPECT_EQ(scrambled.find_first_not_of("0123456789ABCDEF"), std::string::npos) << scrambled;
        EXPECT_EQ(EmbaralhaTexto("D", scrambled, "BOLETO"), text);
        if (!text.empty()) {
            EXPECT_NE(EmbaralhaTexto("D", scrambled, "OUTRO"), text);
        }
    }
}

TEST(FilesShellScrambler, EachRunStartsAtRandom) {
    std::set<std::string> outputs;
    for (int i = 0; i < 10; ++i)
        outputs.insert(EmbaralhaTexto("E", "mesmo texto", "P"));
    EXPECT_GT(outputs.size(), 1u);
}

TEST(FilesShellScrambler, OtherModesAndBadInput) {
    EXPECT_EQ(EmbaralhaTexto("X", "texto", "P"), "");
    EXPECT_EQ(EmbaralhaTexto("e", "texto", "P"), "");
    EXPECT_EQ(EmbaralhaTexto("D", "", "P"), "");
    EXPECT_THROW(EmbaralhaTexto("D", "ABC", "P"), velta::rtl::EConvertError);
    EXPECT_THROW(EmbaralhaTexto("D", "00ZZ", "P"), velta::rtl::EConvertError);
}

}  // namespace
