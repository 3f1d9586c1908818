// A run of 250 slips of billed documents (numbering, filling, barcode, PDF,
// blob and typed line stored) against its floor in the same run: 250 raw
// cairo renders of the slip page plus 250 raw sqlite3 blob inserts in one
// transaction.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PisoBoleto.h"
#include "boleto/U_EdocImpressaoBoleto.h"
#include "database/demo/DemoDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/os/Folders.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/Application.h"
#include "platform/ui/Component.h"
#include "platform/ui/HeadlessBackend.h"

namespace {

constexpr int kTitulos = 250;

// The demo database with 250 open titles of bank 237, in a folder of its own.
class Base {
public:
    Base() {
        char modelo[] = "/tmp/velta-slips-bench-XXXXXX";
        pasta_ = mkdtemp(modelo);
        setenv("TMPDIR", pasta_.c_str(), 1);
        caminho_ = pasta_ + "/demo.db";
        velta::database::demo::CreateDemoDatabase(caminho_, "TESTE");
        db_ = std::make_unique<velta::db::Database>("Data_Base");
        db_->Params().Add("SERVER NAME=" + caminho_);
        db_->Params().SetValue("USER NAME", "TESTE");
        db_->Params().SetValue("PASSWORD", velta::database::demo::kDemoPassword);
        db_->Open();
        db_->StartTransaction();
        for (int i = 0; i < kTitulos; ++i) {
            const std::string id = std::to_string(6000000 + i);
            db_->ExecSQL(
                "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA,"
                " NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_BANCO, ID_ESPECIE_COBRANCA,"
                " SEQUENCIAL_CONTA_CORRENTE, VALOR, DATA_EMISSAO, DATA_VENCIMENTO, MULTA,"
                " MORA_DIARIA) VALUES (" +
                id + ", 1, 'B" + id +
                "', 1004, 237, 5002, 5002, 1234.56, TRUNC(SYSDATE), TRUNC(SYSDATE) + 30, 2, 0.4)");
            db_->ExecSQL(
                "INSERT INTO VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER,"
                " SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (" +
                id + ", 2012, 2002)");
            db_->ExecSQL("INSERT INTO VELTA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (10, " + id + ")");
        }
        db_->Commit();
    }
    ~Base() {
        db_.reset();
        std::error_code e;
        std::filesystem::remove_all(pasta_, e);
    }
    velta::db::Database& Db() { return *db_; }
    // The titles as before a run: no number, no stored slip.
    void Zerar() {
        db_->ExecSQL("DELETE FROM VELTA_FIN.TITULO_RECEBER_BOLETO");
        db_->ExecSQL(
            "UPDATE VELTA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = NULL,"
            " LINHA_DIGITAVEL_BOLETO = NULL WHERE SEQUENCIAL_TITULO_RECEBER >= 6000000");
        std::error_code e;
        for (const auto& f : std::filesystem::directory_iterator(velta::os::TemporaryFolder(), e))
            std::filesystem::remove(f.path(), e);
    }
    double MaiorSlip() {
        velta::db::Statement s = db_->Prepare(
            "SELECT MAX(LENGTH(BOLETO_IMPRESSO)) FROM VELTA_FIN.TITULO_RECEBER_BOLETO");
        s.Bind(velta::db::Params());
        const double n = s.Step() ? s.AsDouble(0) : 0;
        s.Reset();
        return n;
    }

private:
    std::string pasta_, caminho_;
    std::unique_ptr<velta::db::Database> db_;
};

Base& Demo() {
    static Base base;
    return base;
}

void BM_GerarBoletos250(benchmark::State& state) {
    Base& base = Demo();
    velta::ui::HeadlessBackend backend;
    velta::ui::App().SetBackend(&backend);
    for (auto _ : state) {
        state.PauseTiming();
        base.Zerar();
        velta::ui::Owned<TF_eDocImpressaoBoleto> tela(
            velta::ui::Create<TF_eDocImpressaoBoleto>(nullptr));
        tela->Faturamento = 1;
        state.ResumeTiming();
        const bool ok = tela->GerarBoleto("M", "I", 0, velta::rtl::DateOf(velta::rtl::Now()), "",
                                          true, false, false);
        benchmark::DoNotOptimize(ok);
    }
    state.counters["maior_slip_bytes"] = base.MaiorSlip();
    velta::ui::App().SetBackend(nullptr);
}
BENCHMARK(BM_GerarBoletos250)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Piso250(benchmark::State& state) {
    piso::Pagina p = piso::Conteudo();
    const std::string pasta = std::filesystem::temp_directory_path() / "velta-slips-floor-XXXXXX";
    std::vector<char> modelo(pasta.begin(), pasta.end());
    modelo.push_back('\0');
    const std::string dir = mkdtemp(modelo.data());
    sqlite3* db = nullptr;
    sqlite3_open((dir + "/piso.db").c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE B (ID INTEGER PRIMARY KEY, PDF BLOB)",
                 nullptr, nullptr, nullptr);
    for (auto _ : state) {
        std::vector<std::string> pdfs;
        pdfs.reserve(kTitulos);
        for (int i = 0; i < kTitulos; ++i)
            pdfs.push_back(piso::Desenhar(p));
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO B (PDF) VALUES (?)", -1, &st, nullptr);
        for (const std::string& pdf : pdfs) {
            sqlite3_bind_blob(st, 1, pdf.data(), static_cast<int>(pdf.size()), SQLITE_STATIC);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
    std::error_code e;
    std::filesystem::remove_all(dir, e);
    piso::Liberar(p);
}
BENCHMARK(BM_Piso250)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
