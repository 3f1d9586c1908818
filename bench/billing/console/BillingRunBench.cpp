// The billing run's heavy parts against their floor, measured in the same
// run: FATURAMENTO of a load of 50 orders x 40 items (target under 1 s, at
// most 3x the same rows (invoices, billed order items, taxed product lines,
// titles, NF-e rows) inserted with raw sqlite3 prepared statements in one
// transaction plus the raw reads), the merge of 500 orders into a master
// load (under 100 ms) and 500 XML files zipped (under 1 s, at most 2x raw
// zlib deflate of the same bytes).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "../../support/CargaFaturamento.h"
#include "../../support/Cronometro.h"
#include "../../support/FaturamentoBruto.h"
#include "../../support/PastaTemporaria.h"
#include "billing/console/ArquivoZip.h"
#include "billing/console/U_Faturamento_Agrupar_Romaneios.h"
#include "database/Accounts.h"
#include "database/schema/Schema.h"
#include "framework/global/KeyLists.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/rtl/DateTime.h"

using namespace velta;

namespace {

using velta::bench::Ms;

class BancoArquivo {
public:
    BancoArquivo() : db_(std::make_unique<db::Database>("Data_Base")) {
        db_->Params().SetValue("SERVER NAME", pasta_ / "velta.db");
        db_->Params().SetValue("USER NAME", "BENCH");
        db_->Params().SetValue("PASSWORD", "bench");
        db_->Create();
        database::ApplySchema(*db_);
        database::CreateAccount(*db_, "BENCH", "bench", 1000);
    }
    db::Database& Db() { return *db_; }
    const std::string& Pasta() const { return pasta_.Caminho(); }

private:
    // The folder outlives the connection to the file in it.
    bench::PastaTemporaria pasta_;
    std::unique_ptr<db::Database> db_;
};

void BM_FaturamentoDaCarga(benchmark::State& state) {
    BancoArquivo banco;
    bench::CargaFaturamento(banco.Db());
    db::Params p;
    p.CreateParam("R").SetAsFloat(1);
    p.CreateParam("D").SetAsDateTime(rtl::Date());
    double total = 0, bruto = 0;
    for (auto _ : state) {
        auto inicio = std::chrono::steady_clock::now();
        banco.Db().StartTransaction();
        banco.Db().ExecSQL("BEGIN VELTA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(:R, :D); END;", p);
        banco.Db().Rollback();
        const double ms = Ms(inicio);
        inicio = std::chrono::steady_clock::now();
        bench::FaturamentoBruto(banco.Db().Handle(), 1);
        const double msBruto = Ms(inicio);
        state.SetIterationTime(ms / 1000.0);
        total += ms;
        bruto += msBruto;
    }
    state.counters["ms"] = total / state.iterations();
    state.counters["raw_ms"] = bruto / state.iterations();
    state.counters["ratio"] = total / bruto;
}
BENCHMARK(BM_FaturamentoDaCarga)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_AgrupamentoDe500Pedidos(benchmark::State& state) {
    BancoArquivo banco;
    db::Database& db = banco.Db();
    db.StartTransaction();
    for (int r = 1; r <= 6; ++r)
        db.ExecSQL("INSERT INTO VELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (" +
                   std::to_string(r) + ", 1)");
    for (int p = 1; p <= 500; ++p)
        db.ExecSQL(
            "INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, "
            "SEQUENCIAL_ROMANEIO, SITUACAO, ORDEM_CARREGAMENTO) VALUES (" +
            std::to_string(p) + ", 1, " + std::to_string(2 + p % 5) + ", 'A', " +
            std::to_string(p) + ")");
    db.Commit();
    double total = 0;
    for (auto _ : state) {
        db.StartTransaction();
        std::vector<rtl::Variant> romaneios;
        for (int r = 1; r <= 6; ++r)
            romaneios.emplace_back(static_cast<double>(r));
        GravaClausulaIn(14, romaneios);
        const auto inicio = std::chrono::steady_clock::now();
        TF_Faturamento_Agrupar_Romaneios::AgruparRomaneios();
        const double ms = Ms(inicio);
        state.SetIterationTime(ms / 1000.0);
        total += ms;
        // The merge committed: put the orders back for the next round.
        db.ExecSQL(
            "UPDATE VELTA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = SEQUENCIAL_ROMANEIO_ANTERIOR "
            "WHERE SEQUENCIAL_ROMANEIO_ANTERIOR IS NOT NULL");
    }
    state.counters["ms"] = total / state.iterations();
}
BENCHMARK(BM_AgrupamentoDe500Pedidos)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_ZipDe500Xml(benchmark::State& state) {
    BancoArquivo banco;
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<nfeProc>";
    for (int i = 0; i < 300; ++i)
        xml += "<det nItem=\"" + std::to_string(i) + "\"><prod><xProd>PICANHA BOVINA " +
               std::to_string(i * 37) + "</xProd><vProd>" + std::to_string(i * 13.5) +
               "</vProd></prod></det>\r\n";
    xml += "</nfeProc>\r\n";
    double total = 0, bruto = 0;
    for (auto _ : state) {
        auto inicio = std::chrono::steady_clock::now();
        {
            ArquivoZip zip(banco.Pasta() + "/lote.zip");
            for (int n = 0; n < 500; ++n)
                zip.Adiciona(std::to_string(35000000 + n) + ".xml", xml);
            zip.Fecha();
        }
        const double ms = Ms(inicio);
        inicio = std::chrono::steady_clock::now();
        std::string saida(compressBound(xml.size()), '\0');
        for (int n = 0; n < 500; ++n) {
            z_stream z{};
            deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
            z.next_in = reinterpret_cast<Bytef*>(xml.data());
            z.avail_in = static_cast<uInt>(xml.size());
            z.next_out = reinterpret_cast<Bytef*>(saida.data());
            z.avail_out = static_cast<uInt>(saida.size());
            deflate(&z, Z_FINISH);
            crc32(0L, reinterpret_cast<const Bytef*>(xml.data()), static_cast<uInt>(xml.size()));
            deflateEnd(&z);
            benchmark::DoNotOptimize(saida);
        }
        const double msBruto = Ms(inicio);
        state.SetIterationTime(ms / 1000.0);
        total += ms;
        bruto += msBruto;
    }
    state.counters["ms"] = total / state.iterations();
    state.counters["raw_ms"] = bruto / state.iterations();
    state.counters["ratio"] = total / bruto;
}
BENCHMARK(BM_ZipDe500Xml)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
