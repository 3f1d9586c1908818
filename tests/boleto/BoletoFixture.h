#pragma once

// A private temporary folder (TMPDIR), a fixed clock, the scripted user
// interface and a report service that records what is printed, for the
// tests of the slip layouts and their output.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "boleto/engine/TituloFixture.h"
#include "platform/os/Folders.h"
#include "platform/report/Document.h"
#include "platform/report/ReportService.h"
#include "platform/rtl/DateTime.h"
#include "support/report/ServicoDeRelatorio.h"
#include "support/ui/ScriptedUi.h"

class ServicoGravado : public velta::test::ServicoDeRelatorio {
public:
    explicit ServicoGravado(int& impressos) : impressos_(impressos) {}
    bool PrintDialog(velta::report::Report&) override { return true; }
    void Print(const velta::report::Document&, const velta::report::SpoolTarget&) override {
        ++impressos_;
    }

private:
    int& impressos_;
};

class BoletoTest : public velta::test::UiTest {
protected:
    void SetUp() override {
        char modelo[] = "/tmp/velta-boleto-XXXXXX";
        raiz = mkdtemp(modelo);
        tinhaTmp = getenv("TMPDIR") != nullptr;
        anterior = tinhaTmp ? getenv("TMPDIR") : "";
        setenv("TMPDIR", raiz.c_str(), 1);
        // The session's private temporary folder, made under this test's own.
        pasta = velta::os::TemporaryFolder();
        velta::rtl::SetClockOverride(velta::rtl::EncodeDateTime(2024, 4, 15, 9, 30, 5, 0));
        servicoAnterior =
            velta::report::SetReportService(std::make_unique<ServicoGravado>(impressos));
    }
    void TearDown() override {
        velta::report::SetReportService(std::move(servicoAnterior));
        velta::rtl::ClearClockOverride();
        // One that was not set stays unset for the tests after this one.
        if (tinhaTmp)
            setenv("TMPDIR", anterior.c_str(), 1);
        else
            unsetenv("TMPDIR");
        std::filesystem::remove_all(pasta);
        std::filesystem::remove_all(raiz);
        UiTest::TearDown();
    }

    // A file's text; empty when it cannot be read.
    static std::string Ler(const std::string& caminho) {
        std::ifstream in(caminho, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The output of a command run on a file of this test.
    static std::string Saida(const std::string& comando) {
        std::string saida;
        if (FILE* p = popen(comando.c_str(), "r")) {
            char buf[4096];
            std::size_t n;
            while ((n = fread(buf, 1, sizeof buf, p)) > 0)
                saida.append(buf, n);
            pclose(p);
        }
        return saida;
    }

    std::string pasta;  // the private temporary folder, with its trailing "/"
    std::string raiz;   // this test's own folder, its TMPDIR
    std::string anterior;
    bool tinhaTmp = false;
    int impressos = 0;
    std::unique_ptr<velta::report::ReportService> servicoAnterior;
};
