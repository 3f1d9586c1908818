// The billing console's opening on the host's connection, on the demo
// database: DBSync adopts the host's handle with its session rows (company
// 1), and the console opens modeless and is freed. "/1" opens it on the
// host's company, as DBSync starts the session; "/0" with the company
// context set back to 0 ("<Todas>"), as the console opened when the adopted
// session had no company, for the comparison of the two.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "../../support/PastaTemporaria.h"
#include "billing/console/U_Faturamento.h"
#include "database/demo/DemoDatabase.h"
#include "framework/U_Datamodule_Library.h"
#include "host/HostEntry.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"

using namespace velta;

namespace {

struct Host {
    Host() {
        const std::string caminho = pasta / "demo.db";
        database::demo::CreateDemoDatabase(caminho, "BENCH");
        if (sqlite3_open_v2(caminho.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open " + caminho);
        sqlite3_busy_timeout(handle, 5000);
        ui::App().SetBackend(&backend);
        host::Startup();
    }
    ~Host() {
        host::Shutdown();
        sqlite3_close_v2(handle);
    }
    // The session rows as velta-host writes them (its session's own table),
    // then DBSync.
    void Sincroniza() {
        const char* linhas =
            "CREATE TEMP TABLE IF NOT EXISTS VELTA__VELTA_SESSION (NAME VARCHAR2(100), "
            "C_VALUE VARCHAR2(4000), N_VALUE NUMBER); "
            "INSERT INTO VELTA__VELTA_SESSION (NAME, C_VALUE, N_VALUE) VALUES "
            "('*BDE*USER NAME', 'BENCH', 1), ('*BDE*LANGUAGE', '1', 2), "
            "('*BDE*DEFAULT COMPANY', '1', 3)";
        if (sqlite3_exec(handle, linhas, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(handle));
        host::Synchronise(handle);
    }
    bench::PastaTemporaria pasta{"host"};
    sqlite3* handle = nullptr;
    ui::HeadlessBackend backend;
};

Host& Fixture() {
    static Host host;
    return host;
}

void BM_AberturaConsoleConexaoHost(benchmark::State& state) {
    Host& h = Fixture();
    for (auto _ : state) {
        h.Sincroniza();
        if (state.range(0) == 0)
            DataModule_Library->SetEmpresa(0);
        host::OpenBillingConsole(false);
        TF_Faturamento* console = F_Faturamento;
        F_Faturamento = nullptr;
        ui::Free(console);
    }
}
BENCHMARK(BM_AberturaConsoleConexaoHost)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
