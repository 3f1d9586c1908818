#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "TestEnvironment.h"
#include "platform/os/IniFile.h"
#include "platform/os/Preferences.h"
#include "platform/rtl/Exceptions.h"

using velta::os::IniFile;
using velta::os::PreferenceStore;

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteAll(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

unsigned ModeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 0777;
}

}  // namespace

TEST(IniFile, AWriteIntoAMissingFileCreatesIt) {
    TempFolder dir;
    IniFile ini(dir.Path("kit/nfeConfig.ini"));
    EXPECT_EQ(ini.ReadString("NFe", "IntervaloConsulta", "5000"), "5000");
    ini.WriteString("NFe", "IntervaloConsulta", "5000");
    ini.WriteString("NFe", "NumeroTentativas", "2");
    EXPECT_EQ(ReadAll(dir.Path("kit/nfeConfig.ini")),
              "[NFe]\nIntervaloConsulta=5000\nNumeroTentativas=2\n");
    EXPECT_EQ(ini.ReadString("nfe", "intervaloconsulta"), "5000");
}

TEST(IniFile, ARewriteKeepsEverythingElseAsItStands) {
    TempFolder dir;
    const std::string path = dir.Path("nfeConfig.ini");
    const std::string before =
        "; configuração do kit\r\n"
        "solto antes da seção\r\n"
        "[DANFE]\r\n"
        "Logotipo = C:\\logo.bmp\r\n"
        "linha sem igual\r\n"
        "\r\n"
        "[NFe]\r\n"
        "# intervalo em ms\r\n"
        "intervaloconsulta=3000\r\n"
        "Modelo=\"55\"\r\n"
        "\r\n"
        "[Outra]\r\n"
        "X=1\r\n";
    WriteAll(path, before);
    ::chmod(path.c_str(), 0640);
    IniFile ini(path);
    EXPECT_EQ(ini.ReadString("danfe", "LOGOTIPO"), "C:\\logo.bmp");
    EXPECT_EQ(ini.ReadString("NFe", "Modelo"), "55");
    EXPECT_EQ(ini.ReadString("NFe", "IntervaloConsulta"), "3000");
    EXPECT_FALSE(ini.ValueExists("DANFE", "linha sem igual"));
    EXPECT_EQ(ini.ReadSection("DANFE"), std::vector<std::string>{"Logotipo"});
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"DANFE", "NFe", "Outra"}));

    ini.WriteString("NFE", "IntervaloConsulta", "abc");
    ini.WriteString("NFe", "NumeroTentativas", "2");
    ini.WriteString("Nova", "Chave", "valor com = sinal");
    const std::string after = ReadAll(path);
    EXPECT_EQ(after,
              "; configuração do kit\r\n"
              "solto antes da seção\r\n"
              "[DANFE]\r\n"
              "Logotipo = C:\\logo.bmp\r\n"
              "linha sem igual\r\n"
              "\r\n"
              "[NFe]\r\n"
              "# intervalo em ms\r\n"
              "intervaloconsulta=abc\r\n"
              "Modelo=\"55\"\r\n"
              "NumeroTentativas=2\r\n"
              "\r\n"
              "[Outra]\r\n"
              "X=1\r\n"
              "\r\n"
              "[Nova]\r\n"
              "Chave=valor com = sinal\r\n");
    // A value that is not a number is the caller's to convert.
    EXPECT_EQ(ini.ReadString("NFe", "IntervaloConsulta"), "abc");
    EXPECT_EQ(ini.ReadString("Nova", "Chave"), "valor com = sinal");
    EXPECT_EQ(ModeOf(path), 0640u);

    ini.DeleteKey("nfe", "modelo");
    ini.EraseSection("OUTRA");
    EXPECT_FALSE(ini.ValueExists("NFe", "Modelo"));
    EXPECT_FALSE(ini.SectionExists("Outra"));
    EXPECT_EQ(ini.ReadString("Nova", "Chave"), "valor com = sinal");
    EXPECT_THROW(ini.WriteString("NFe", "Quebra", "a\nb"), velta::rtl::Exception);
    // Nothing is left beside the file.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        ++files;
    EXPECT_EQ(files, 1);
}

// Names and values that would not read back as written are refused (or,
// for a value, written between quotes); nothing is written then.
TEST(IniFile, WhatIsWrittenReadsBackTheSameOrIsRefused) {
    TempFolder dir;
    const std::string path = dir.Path("kit.ini");
    IniFile ini(path);
    ini.WriteString("NFe", "Modelo", "55");
    const std::string before = ReadAll(path);
    struct Recusa {
        std::string secao, chave, valor;
    };
    for (const Recusa& r :
         {Recusa{"NF]e", "A", "1"}, Recusa{"[NFe]", "A", "1"}, Recusa{" NFe", "A", "1"},
          Recusa{"NFe\r", "A", "1"}, Recusa{"NFe", ";A", "1"}, Recusa{"NFe", "#A", "1"},
          Recusa{"NFe", "[A]", "1"}, Recusa{"NFe", "A ", "1"}, Recusa{"NFe", "", "1"},
          Recusa{"NFe", "A=B", "1"}, Recusa{"NFe", "A\nB", "1"}, Recusa{"NFe", "A", "1\r"},
          Recusa{"NFe", "A", "1\n2"}}) {
        SCOPED_TRACE(r.secao + "|" + r.chave + "|" + r.valor);
        EXPECT_THROW(ini.WriteString(r.secao, r.chave, r.valor), velta::rtl::Exception);
        EXPECT_EQ(ReadAll(path), before);
    }
    for (const std::string& valor : {std::string(" com brancos "), std::string("\"entre aspas\""),
                                     std::string("'x'"), std::string("\""), std::string("a\tb"),
                                     std::string(""), std::string("="), std::string("[x]")}) {
        ini.WriteString("NFe", "Valor", valor);
        EXPECT_EQ(ini.ReadString("NFe", "Valor"), valor);
    }
    ini.WriteString("", "SemNome", "1");
    EXPECT_EQ(ini.ReadString("", "SemNome"), "1");
}

// A last line ending in a carriage return alone keeps it, and its value is
// read without it.
TEST(IniFile, ALastLineEndingInABareCarriageReturnKeepsIt) {
    TempFolder dir;
    const std::string path = dir.Path("kit.ini");
    WriteAll(path, "[NFe]\r\nModelo=55\r");
    IniFile ini(path);
    EXPECT_EQ(ini.ReadString("NFe", "Modelo"), "55");
    ini.WriteString("NFe", "Modelo", "65");
    EXPECT_EQ(ReadAll(path), "[NFe]\r\nModelo=65\r");
    ini.WriteString("NFe", "Serie", "1");
    EXPECT_EQ(ReadAll(path), "[NFe]\r\nModelo=65\r\nSerie=1\r\n");
    EXPECT_EQ(ini.ReadString("NFe", "Modelo"), "65");
}

TEST(PreferenceStore, AValueWrittenIsReadBackByAnotherProcess) {
    TempFolder dir;
    ScopedEnvironment env;
    env.Set("XDG_CONFIG_HOME", dir.Path("config"));
    const std::string key = "Software\\Tavoroni\\preferencias\\NotaEntradaImportacaoXML";
    {
        PreferenceStore store;
        EXPECT_EQ(store.Path(), dir.Path("config/velta/preferencias.ini"));
        EXPECT_EQ(store.ReadString(key, "caminho"), "");
        store.WriteString(key, "caminho", "/home/fiscal/xml/cte 2024");
        store.WriteString(key, "caminhoBackup", "/home/fiscal/backup");
    }
    EXPECT_EQ(ModeOf(dir.Path("config/velta/preferencias.ini")), 0600u);
    EXPECT_EQ(ModeOf(dir.Path("config/velta")), 0700u);

    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        const std::string value = PreferenceStore().ReadString(
            "software\\tavoroni\\PREFERENCIAS\\NotaEntradaImportacaoXML", "CAMINHO");
        const bool ok =
            ::write(pipeFds[1], value.data(), value.size()) == static_cast<ssize_t>(value.size());
        ::_exit(ok ? 0 : 1);
    }
    ::close(pipeFds[1]);
    std::string received;
    char buffer[256];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        received.append(buffer, n);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(received, "/home/fiscal/xml/cte 2024");
}
