#pragma once

// The desktop's opener and print queue as stand-ins on $PATH recording the
// files they get, and a print service recording what the reports hand to the
// queue: what the console's "Preview" and "Imprime" give away.

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/os/Shell.h"
#include "platform/report/Document.h"
#include "platform/report/ReportService.h"
#include "platform/report/support/Spooler.h"
#include "support/fiscal/TestPki.h"
#include "support/report/ServicoDeRelatorio.h"

namespace velta::test {

// What the kit and the reports hand to the print queue.
struct Impresso {
    std::string fila;
    std::vector<std::string> textos;  // of the first page
    int paginas = 0;
};
class ServicoGravado : public ServicoDeRelatorio {
public:
    explicit ServicoGravado(std::vector<Impresso>& impressos) : impressos_(impressos) {}
    bool PrintDialog(report::Report&) override { return true; }
    void Print(const report::Document& d, const report::SpoolTarget& alvo) override {
        impressos_.push_back({alvo.queue, d.Texts(0), d.PageCount()});
    }

private:
    std::vector<Impresso>& impressos_;
};

inline std::string Juntos(const std::vector<std::string>& textos) {
    std::string s;
    for (const auto& t : textos)
        s += t + "\n";
    return s;
}

// The desktop's opener and print queue as stand-ins on $PATH recording the
// file they get (a copy kept in `pasta`), and a print service recording
// what the reports hand to the queue.
class SaidasGravadas {
public:
    explicit SaidasGravadas(std::string pasta) : pasta_(std::move(pasta)) {
        const std::string bin = pasta_ + "/bin";
        std::filesystem::create_directories(bin);
        for (const char* programa : {os::kOpenProgram, os::kPrintProgram}) {
            const std::string caminho = bin + "/" + programa;
            std::ofstream(caminho)
                << "#!/bin/sh\nfor a in \"$@\"; do last=\"$a\"; done\n"
                << "cp \"$last\" \"" << pasta_ << "/" << programa
                << "-$$.pdf\"\necho \"$last\" >> \"" << pasta_ << "/" << programa << ".log\"\n";
            chmod(caminho.c_str(), 0755);
        }
        const char* path = std::getenv("PATH");
        caminhoAnterior_ = path ? path : "";
        setenv("PATH", (bin + ":" + caminhoAnterior_).c_str(), 1);
        servicoAnterior_ = report::SetReportService(std::make_unique<ServicoGravado>(impressos));
    }
    ~SaidasGravadas() {
        report::SetReportService(std::move(servicoAnterior_));
        setenv("PATH", caminhoAnterior_.c_str(), 1);
    }
    // The files the stand-in program got, waiting for `quantos` of them.
    std::vector<std::string> Recebidos(const char* programa, std::size_t quantos) {
        const std::string log = pasta_ + "/" + programa + ".log";
        std::vector<std::string> linhas;
        for (int i = 0; i < 250; ++i) {
            linhas.clear();
            std::ifstream in(log);
            for (std::string l; std::getline(in, l);)
                linhas.push_back(l);
            if (linhas.size() >= quantos)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return linhas;
    }
    // The text of the PDF the stand-in copied.
    std::string TextoDoPdf(const char* programa) {
        for (const auto& e : std::filesystem::directory_iterator(pasta_)) {
            const std::string nome = e.path().filename().string();
            if (nome.rfind(std::string(programa) + "-", 0) == 0) {
                std::string texto;
                velta::testing::RunProgram("pdftotext", {"-layout", e.path().string(), "-"},
                                           &texto);
                return texto;
            }
        }
        return {};
    }

    std::vector<Impresso> impressos;

private:
    std::string pasta_;
    std::string caminhoAnterior_;
    std::unique_ptr<report::ReportService> servicoAnterior_;
};

}  // namespace velta::test
