#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/report/support/PrintError.h"
#include "platform/report/support/PrintFolder.h"
#include "platform/report/support/Spooler.h"
#include "platform/textprint/TextPrinter.h"

using namespace velta::textprint;
namespace fs = std::filesystem;

namespace {

class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "velta-spool-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempDir() { fs::remove_all(path_); }
    fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A stand-in for the print manager's submit program: writes its arguments and
// the data it receives next to itself, and exits with `status`.
fs::path FakeLp(const TempDir& dir, int status, const std::string& message = "") {
    fs::path script = dir / "lp";
    std::ofstream out(script);
    out << "#!/bin/sh\n"
        << "dir=$(dirname \"$0\")\n"
        << "printf '%s\\n' \"$@\" > \"$dir/args\"\n"
        << "cat > \"$dir/data\"\n";
    if (!message.empty()) {
        out << "echo '" << message << "' >&2\n";
    }
    out << "exit " << status << "\n";
    out.close();
    fs::permissions(script, fs::perms::owner_all);
    return script;
}

TextPrinter OnePageJob() {
    TextPrinter p;
    p.TamanhoQteLinhas = 3;
    p.TamanhoQteColunas = 20;
    p.Abrir();
    p.ImpF(2, 4, "Fatura nº 12", Style::negrito);
    return p;
}

}  // namespace

TEST(Spool, PrintManagerGetsRawDataThroughAnArgumentVector) {
    TempDir dir;
    TextPrinter p = OnePageJob();
    p.SubmitProgram = FakeLp(dir, 0).string();
    p.Queue = "matricial; touch pwned";  // passed as one argument, never to a shell
    p.NumerodeCopias = 2;
    p.TitulodoRelatorio = "Nota $(id)";
    const std::string data = p.RawData();
    p.Fechar();

    EXPECT_EQ(ReadFile(dir / "data"), data);
    EXPECT_EQ(ReadFile(dir / "args"),
              "-d\nmatricial; touch pwned\n-o\nraw\n-n\n2\n-t\nNota $(id)\n");
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    EXPECT_FALSE(fs::exists("pwned"));
}

TEST(Spool, FailuresCarryTheReason) {
    TempDir dir;
    struct Case {
        const char* name;
        std::string program;
        const char* message;
    };
    const Case cases[] = {
        {"queue refuses", FakeLp(dir, 1, "lp: The printer or class does not exist.").string(),
         "print queue (default) refused the job: lp: The printer or class does not exist."},
        {"no such program", (dir / "missing-lp").string(), "could not start the print program"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextPrinter p = OnePageJob();
        p.SubmitProgram = c.program;
        try {
            p.Fechar();
            FAIL() << "no error";
        } catch (const velta::report::EPrintError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_FALSE(p.Aberto());
    }
}

TEST(Spool, DeviceFileGetsEachCopy) {
    TempDir dir;
    TextPrinter p = OnePageJob();
    p.UsaGerenciadorImpr = false;
    p.PortaComunicacao = (dir / "lp0").string();
    p.NumerodeCopias = 2;
    const std::string data = p.RawData();
    p.Fechar();
    EXPECT_EQ(ReadFile(dir / "lp0"), data + data);

    struct Port {
        const char* port;
        const char* device;
    };
    for (Port c : {Port{"LPT1", "/dev/lp0"}, Port{"LPT3", "/dev/lp2"}}) {
        p.PortaComunicacao = c.port;
        EXPECT_EQ(p.Target().device, c.device);
    }
    p.PortaComunicacao = "COM1";
    EXPECT_THROW(p.Target(), velta::report::EPrintError);
    p.PortaComunicacao = (dir / "no-such-folder" / "lp0").string();
    p.Abrir();
    EXPECT_THROW(p.Fechar(), velta::report::EPrintError);
}

TEST(Spool, ASubmitProgramThatNeverFinishesIsStoppedAtTheTimeLimit) {
    TempDir dir;
    const fs::path script = dir / "lp";
    std::ofstream(script) << "#!/bin/sh\ncat > /dev/null\nexec sleep 60\n";
    fs::permissions(script, fs::perms::owner_all);
    velta::report::SpoolTarget target;
    target.program = script.string();
    target.queue = "laser";
    target.timeLimit = std::chrono::milliseconds(300);
    const auto start = std::chrono::steady_clock::now();
    try {
        velta::report::Spool("dados", target);
        FAIL() << "no error";
    } catch (const velta::report::EPrintError& e) {
        EXPECT_NE(std::string(e.what()).find("print queue laser did not take the job within"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

// With the folder printer on, a job for the default destination becomes a
// file of the folder: a dot-matrix job its printer codes and their PDF
// picture, a graphic job its PDF. A named queue still gets its jobs; a folder
// that cannot be written is named.
TEST(Spool, TheFolderPrinterKeepsEachJobAsAFile) {
    TempDir dir;
    const fs::path folder = dir / "impressos";
    ::setenv("VELTA_PRINT_FOLDER", folder.c_str(), 1);
    TextPrinter p = OnePageJob();
    p.TitulodoRelatorio = "Nota 12/1";
    const std::string data = p.RawData();
    p.Fechar();
    velta::report::SpoolTarget grafico;
    grafico.title = "Danfe";
    velta::report::Spool("%PDF-1.4 dados", grafico);
    // The files by how their names end (time and serial come first).
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(folder)) {
        std::string name = e.path().filename().string();
        for (int dash = 0; dash < 3; ++dash)
            name.erase(0, name.find('-') + 1);
        files[name] = ReadFile(e.path());
    }
    ASSERT_EQ(files.size(), 3u);
    ASSERT_EQ(files.count("Nota_12_1.prn"), 1u);
    EXPECT_TRUE(files["Nota_12_1.prn"] == data);
    EXPECT_EQ(files["Nota_12_1.pdf"].substr(0, 5), "%PDF-");
    EXPECT_TRUE(files["Nota_12_1.pdf"] == p.FolderPicture());
    EXPECT_EQ(files["Danfe.pdf"], "%PDF-1.4 dados");

    TextPrinter fila = OnePageJob();
    fila.SubmitProgram = FakeLp(dir, 0).string();
    fila.Queue = "matricial";
    fila.Fechar();
    EXPECT_EQ(ReadFile(dir / "data"), data);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 3);

    std::ofstream(dir / "arquivo") << "x";
    ::setenv("VELTA_PRINT_FOLDER", (dir / "arquivo").c_str(), 1);
    try {
        velta::report::Spool("%PDF-1.4", grafico);
        FAIL() << "no error";
    } catch (const velta::report::EPrintError& e) {
        EXPECT_NE(std::string(e.what()).find("the print folder '" + (dir / "arquivo").string()),
                  std::string::npos)
            << e.what();
    }
    ::unsetenv("VELTA_PRINT_FOLDER");
}

// The pages' picture is drawn only for a job that lands in the folder
// printer: one for the default destination or for a device file that does
// not exist; a named queue or an existing device gets the codes alone.
TEST(Spool, OnlyAJobForTheFolderPrinterGetsItsPicture) {
    TempDir dir;
    ::setenv("VELTA_PRINT_FOLDER", (dir / "impressos").c_str(), 1);
    std::ofstream(dir / "lp0") << "";
    struct Case {
        const char* name;
        bool printManager;
        std::string queue, port;
        bool picture;
    };
    const Case cases[] = {
        {"default destination", true, "", "", true},
        {"named queue", true, "matricial", "", false},
        {"missing device", false, "", (dir / "lp9").string(), true},
        {"existing device", false, "", (dir / "lp0").string(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextPrinter p = OnePageJob();
        p.UsaGerenciadorImpr = c.printManager;
        p.Queue = c.queue;
        p.PortaComunicacao = c.port;
        const velta::report::SpoolTarget t = p.Target();
        EXPECT_EQ(velta::report::LandsInPrintFolder(t), c.picture);
        EXPECT_EQ(t.picture.rfind("%PDF-", 0) == 0, c.picture);
        EXPECT_EQ(t.picture.empty(), !c.picture);
    }
    ::unsetenv("VELTA_PRINT_FOLDER");
    EXPECT_TRUE(OnePageJob().Target().picture.empty());
}

// A burst of jobs of one title (one second's serials) keeps every job in a
// file of its own, also when one of the files was taken away meanwhile.
TEST(Spool, TheFolderPrinterGivesEveryJobOfABurstItsOwnFile) {
    TempDir dir;
    const fs::path folder = dir / "impressos";
    ::setenv("VELTA_PRINT_FOLDER", folder.c_str(), 1);
    velta::report::SpoolTarget alvo;
    alvo.title = "Danfe";
    std::set<std::string> enviados;
    for (int n = 1; n <= 40; ++n) {
        const std::string job = "%PDF-1.4 " + std::to_string(n);
        velta::report::Spool(job, alvo);
        enviados.insert(job);
        if (n == 5) {
            std::vector<fs::path> files{fs::directory_iterator(folder), fs::directory_iterator()};
            std::sort(files.begin(), files.end());
            enviados.erase(ReadFile(files[2]));
            fs::remove(files[2]);
        }
    }
    std::set<std::string> guardados;
    for (const auto& e : fs::directory_iterator(folder))
        guardados.insert(ReadFile(e.path()));
    EXPECT_EQ(guardados, enviados);
    EXPECT_EQ(guardados.size(), 39u);
    ::unsetenv("VELTA_PRINT_FOLDER");
}

// A run of jobs that keeps its last name takes the next serials without
// looking up the ones before: a job of another writer meanwhile (a PDF under
// the next serial) keeps its file, and every job of printer codes lands with
// its own picture beside it.
TEST(Spool, ARunOfJobsGoesOnFromItsLastNameAroundAnotherWritersJob) {
    TempDir dir;
    const fs::path folder = dir / "impressos";
    velta::report::PrintFolderNames ultimo;
    std::map<std::string, std::string> enviados;  // codes -> picture
    for (int n = 1; n <= 6; ++n) {
        const std::string codigos = "\x1b@ nota " + std::to_string(n);
        const std::string figura = "%PDF-1.4 figura " + std::to_string(n);
        velta::report::WriteToPrintFolder(folder, codigos, "Nota", figura, &ultimo);
        enviados[codigos] = figura;
        if (n == 2 || n == 4) {
            // Another writer's job under the serial the run takes next.
            const std::string outro = ultimo.stem + std::to_string(ultimo.serial + 1) + "-Nota.pdf";
            std::ofstream(outro, std::ios::binary) << "%PDF-1.4 outro";
        }
    }
    std::map<std::string, std::string> guardados;
    int outros = 0;
    for (const auto& e : fs::directory_iterator(folder)) {
        if (e.path().extension() != ".prn") {
            outros += ReadFile(e.path()) == "%PDF-1.4 outro";
            continue;
        }
        fs::path figura = e.path();
        figura.replace_extension(".pdf");
        guardados[ReadFile(e.path())] = ReadFile(figura);
    }
    EXPECT_EQ(guardados, enviados);
    EXPECT_EQ(outros, 2);
}
