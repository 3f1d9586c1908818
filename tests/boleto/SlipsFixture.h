#pragma once

// The demo database as the slips of billed documents find it, opened as the
// shared connection; a private temporary folder (TMPDIR) and a PATH whose
// desktop opener and print queue only write down the files they are given.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "boleto/U_EdocImpressaoBoleto.h"
#include "database/demo/DemoDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/os/Folders.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Component.h"
#include "support/ui/ScriptedUi.h"

class SlipsTest : public velta::test::UiTest {
protected:
    void SetUp() override {
        char modelo[] = "/tmp/velta-slips-XXXXXX";
        raiz = mkdtemp(modelo);
        anteriorTmp = getenv("TMPDIR") ? getenv("TMPDIR") : "";
        anteriorPath = getenv("PATH") ? getenv("PATH") : "";
        setenv("TMPDIR", raiz.c_str(), 1);
        const std::string bin = raiz + "/bin";
        std::filesystem::create_directories(bin);
        for (const char* programa : {"xdg-open", "lp"}) {
            const std::string caminho = bin + "/" + programa;
            std::ofstream s(caminho);
            s << "#!/bin/sh\necho \"$1\" >> " << raiz << "/" << programa << ".log\n";
            s.close();
            std::filesystem::permissions(caminho, std::filesystem::perms::owner_all);
        }
        setenv("PATH", (bin + ":" + anteriorPath).c_str(), 1);
        pasta = velta::os::TemporaryFolder();
        caminhoBanco = raiz + "/demo.db";
        velta::database::demo::CreateDemoDatabase(caminhoBanco, "TESTE");
        banco = std::make_unique<velta::db::Database>("Data_Base");
        banco->Params().Add("SERVER NAME=" + caminhoBanco);
        banco->Open();
    }
    void TearDown() override {
        tela.reset();
        banco.reset();
        RegistrarConsoleWebBoleto({});
        RegistrarConsoleNativoBoleto({});
        RegistrarTesteFaixaNossoNumero({});
        setenv("TMPDIR", anteriorTmp.c_str(), 1);
        setenv("PATH", anteriorPath.c_str(), 1);
        std::filesystem::remove_all(pasta);
        std::filesystem::remove_all(raiz);
        UiTest::TearDown();
    }

    TF_eDocImpressaoBoleto& Tela() {
        if (!tela)
            tela.reset(velta::ui::Create<TF_eDocImpressaoBoleto>(nullptr));
        return *tela;
    }

    // Rows of a query, each row its columns joined by "|".
    std::vector<std::string> Linhas(const std::string& sql) {
        velta::db::Statement s = banco->Prepare(sql);
        s.Bind(velta::db::Params());
        std::vector<std::string> linhas;
        while (s.Step()) {
            std::string l;
            for (int i = 0; i < s.ColumnCount(); ++i)
                l += (i ? "|" : "") + velta::rtl::VarToStr(s.Value(i));
            linhas.push_back(l);
        }
        s.Reset();
        return linhas;
    }
    std::string Um(const std::string& sql) {
        const auto l = Linhas(sql);
        return l.empty() ? std::string("<nenhuma>") : l.front();
    }
    void Exec(const std::string& sql) { banco->ExecSQL(sql); }
    void Chave(int chave, const std::vector<int>& valores) {
        Exec("DELETE FROM VELTA.CLAUSULA_IN WHERE CHAVE = " + std::to_string(chave));
        for (int v : valores)
            Exec("INSERT INTO VELTA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (" + std::to_string(chave) +
                 ", " + std::to_string(v) + ")");
    }
    // What the desktop opener ("xdg-open") or the print queue ("lp") got.
    // The programs run on their own: a file handed over is waited for a
    // moment.
    std::vector<std::string> Entregues(const std::string& programa, bool esperar = true) {
        const std::string log = raiz + "/" + programa + ".log";
        for (int i = 0; esperar && i < 100 && !std::filesystem::exists(log); ++i)
            usleep(20000);
        std::ifstream in(log);
        std::vector<std::string> r;
        for (std::string l; std::getline(in, l);)
            r.push_back(l);
        return r;
    }
    static std::string Ler(const std::string& caminho) {
        std::ifstream in(caminho, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::string raiz, pasta, caminhoBanco, anteriorTmp, anteriorPath;
    std::unique_ptr<velta::db::Database> banco;
    velta::ui::Owned<TF_eDocImpressaoBoleto> tela;
};
