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
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Component.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

class SlipsTest : public velta::test::UiTest {
protected:
    void SetUp() override {
        char modelo[] = "/tmp/velta-slips-XXXXXX";
        raiz = mkdtemp(modelo);
        tinhaTmp = getenv("TMPDIR") != nullptr;
        anteriorTmp = tinhaTmp ? getenv("TMPDIR") : "";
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
        velta::database::demo::CreateDemoDatabase(caminhoBanco, "TESTE",
                                                  velta::testing::SchemaTemplate());
        banco = std::make_unique<velta::db::Database>("Data_Base");
        banco->Params().Add("SERVER NAME=" + caminhoBanco);
        banco->Params().SetValue("USER NAME", "TESTE");
        banco->Params().SetValue("PASSWORD", velta::database::demo::kDemoPassword);
        banco->Open();
        // The engine's runs start from titles without stored slips.
        if (!manterBoletosDaDemo)
            banco->ExecSQL("DELETE FROM VELTA_FIN.TITULO_RECEBER_BOLETO");
    }
    void TearDown() override {
        tela.reset();
        banco.reset();
        RegistrarConsoleWebBoleto({});
        RegistrarConsoleNativoBoleto({});
        RegistrarTesteFaixaNossoNumero({});
        // An empty TMPDIR is no folder: one that was not set stays unset for
        // the tests run after this one in the same program.
        if (tinhaTmp)
            setenv("TMPDIR", anteriorTmp.c_str(), 1);
        else
            unsetenv("TMPDIR");
        setenv("PATH", anteriorPath.c_str(), 1);
        // A program handed a file may still be writing its note.
        std::error_code erro;
        for (int i = 0; i < 50 && std::filesystem::exists(raiz); ++i) {
            std::filesystem::remove_all(raiz, erro);
            if (std::filesystem::exists(raiz))
                usleep(20000);
        }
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
    // A collecting account `id` at a bank (the bank row made when missing)
    // with its agency, wallet "09" and collection species `id`.
    void Conta(int banco, int id, int registrada = 1) {
        const std::string b = std::to_string(banco), i = std::to_string(id);
        Exec("INSERT INTO VELTA_FIN.BANCO (CODIGO_BANCO, NOME, NUMERO_DOCUMENTO_BOLETO) SELECT " +
             b + ", 'BANCO " + b +
             "', 'N' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM VELTA_FIN.BANCO"
             " WHERE CODIGO_BANCO = " +
             b + ")");
        Exec(
            "INSERT INTO VELTA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, NUMERO_AGENCIA, "
            "DIGITO)"
            " VALUES (" +
            i + ", " + b + ", '3456', '7')");
        Exec(
            "INSERT INTO VELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO,"
            " NUMERO_CONTA, DIGITO, SEQUENCIAL_AGENCIA, NOME, CODIGO_CEDENTE, DIGITO_CEDENTE,"
            " CODIGO_EMPRESA_BANCO, CIP, ACEITE_COBRANCA, IMPRIME_ENDERECO_CEDENTE, ENDERECO,"
            " NUMERO, BAIRRO, CIDADE, UF, CEP) VALUES (" +
            i + ", " + b + ", '67890', '1', " + i +
            ", 'Frigorífico Demonstração Ltda', '7654321', '8', '7654321', '000', 'N', 0,"
            " 'Rua do Cedente', '10', 'Centro', 'Goiânia', 'GO', '74000-000')");
        Exec(
            "INSERT INTO VELTA_FIN.CARTEIRA (CODIGO_CARTEIRA, CODIGO_BANCO, DESCRICAO, "
            "TIPO_COBRANCA,"
            " DIAS_PROTESTO) SELECT '09', " +
            b +
            ", 'Carteira 09', 0, 5 FROM DUAL WHERE NOT EXISTS"
            " (SELECT 1 FROM VELTA_FIN.CARTEIRA WHERE CODIGO_BANCO = " +
            b + " AND CODIGO_CARTEIRA = '09')");
        Exec("UPDATE VELTA_FIN.CARTEIRA SET DIAS_PROTESTO = 5 WHERE CODIGO_BANCO = " + b +
             " AND CODIGO_CARTEIRA = '09'");
        Exec(
            "INSERT INTO VELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO,"
            " CODIGO_BANCO, CODIGO_CARTEIRA, SEQUENCIAL_CONTA_CORRENTE, COBRANCA_REGISTRADA,"
            " TIPO_IDENTIFICADOR_BOLETO, PERCENTUAL_MORA_DIARIA, MULTA) VALUES (" +
            i + ", 'Boleto " + b + "', 'CO', " + b + ", '09', " + i + ", " +
            std::to_string(registrada) + ", 4, 0.033, 2)");
    }
    // An open title of 12.800,00 of client 1001 on the account and species
    // `conta`, due in 20 days, linked to invoice 2011.
    void Titulo(int id, int banco, int conta) {
        const std::string i = std::to_string(id), c = std::to_string(conta);
        Exec(
            "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA,"
            " NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_BANCO, ID_ESPECIE_COBRANCA,"
            " SEQUENCIAL_CONTA_CORRENTE, VALOR, DATA_EMISSAO, DATA_VENCIMENTO, MULTA, MORA_DIARIA,"
            " DESCONTO, DATA_DESCONTO, CODIGO_EMPRESA_LOCAL) VALUES (" +
            i + ", 1, 'T" + i + "', 1001, " + std::to_string(banco) + ", " + c + ", " + c +
            ", 12800, TRUNC(SYSDATE), TRUNC(SYSDATE) + 20, 2, 4.27, 5, TRUNC(SYSDATE) + 10, 1)");
        Exec(
            "INSERT INTO VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER,"
            " SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (" +
            i + ", 2011, 2001)");
    }
    // The slips of the titles of key 10 generated anew, as the receivable
    // titles ask for them.
    bool GerarTitulos(const std::vector<int>& titulos, int opcaoValor = 0,
                      velta::rtl::TDateTime dataBase = 0, bool enviar = false) {
        Chave(10, titulos);
        TF_eDocImpressaoBoleto& f = Tela();
        f.Imprimir = false;
        return f.GerarBoleto("M", "I", opcaoValor,
                             dataBase ? dataBase : velta::rtl::DateOf(velta::rtl::Now()), "", true,
                             enviar, false);
    }

    // What the desktop opener ("xdg-open") or the print queue ("lp") got.
    // The programs run on their own: a file handed over is waited for a
    // moment.
    std::vector<std::string> Entregues(const std::string& programa, bool esperar = true) {
        const std::string log = raiz + "/" + programa + ".log";
        auto pronto = [&log] {
            std::error_code e;
            return std::filesystem::exists(log) && std::filesystem::file_size(log, e) > 0;
        };
        for (int i = 0; esperar && i < 250 && !pronto(); ++i)
            usleep(20000);
        if (esperar)
            usleep(50000);
        std::ifstream in(log);
        std::vector<std::string> r;
        for (std::string l; std::getline(in, l);)
            r.push_back(l);
        return r;
    }
    // The output of a command run on files of this test.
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
    static std::string Ler(const std::string& caminho) {
        std::ifstream in(caminho, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // The demo's own stored slips stay (set before SetUp).
    bool manterBoletosDaDemo = false;
    std::string raiz, pasta, caminhoBanco, anteriorTmp, anteriorPath;
    bool tinhaTmp = false;
    std::unique_ptr<velta::db::Database> banco;
    velta::ui::Owned<TF_eDocImpressaoBoleto> tela;
};
