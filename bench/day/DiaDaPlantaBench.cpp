// A plant's day, step by step, on the file engine and on a PostgreSQL server:
// the day's loads billed, their NF-e sent to the SEFAZ simulator on
// 127.0.0.1 and authorised, the DANFE of every invoice made, the slips of
// their titles made and the invoices printed on their form. Each step
// runs on a database of its own with the schema and the step's rows, and is
// measured against its floor in the same run; the whole day against the sum
// of the floors.
//
//   velta_plant_day_bench [--loads N] [Google Benchmark's options]
//
// A day of N loads (300 by default; 30 for a quick run) of kPedidos orders
// each, one NF-e an order:
// - billing: FATURAMENTO of each load (kPedidos orders of kItens items).
//   Floor: on the file, the same rows written and read with raw sqlite3
//   prepared statements and committed a load at a time, as the run commits
//   each load, on a copy of the step's database; on the server, the statements the engine sent for
//   the first load, traced from the connection and replayed raw with libpq
//   once a load.
// - sending: "Envia" of the kit console over batches of 50 invoices (the
//   largest batch SEFAZ takes), every invoice authorised. Floor: the kit
//   converting and signing the same TX2 texts plus the two SOAP round trips
//   (send, receipt) with raw curl; on the file also the invoices' reads (the
//   first batch's, captured) and writes, raw (EnvioLote::PisoMs). The floor
//   without the database part is reported beside it.
// - DANFE: "Preview" of the authorised invoices, a load of 50 at a time.
//   Floor: on the file the load's stored XMLs read raw and parsed, then one
//   raw cairo render of an equivalent page per invoice, written to a file,
//   and one raw qpdf merge of them (without the reads: reported beside).
// - slips: the slip engine over the day's titles, 250 a run (PassoBoletos).
// - remittance: the bank's CNAB 400 remittance file of the slipped titles
//   through the slip engine's collection batch (PassoRemessa).
// - forms: every invoice printed on its pre-printed form to the folder
//   printer (PassoNotas).
//
// A step whose set-up or whose run fails stops the day with the error and
// the step's name; no time is reported then, and the program exits 1.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "../platform/db/pg/PgCapture.h"
#include "../support/BancoDoDia.h"
#include "../support/CargaFaturamento.h"
#include "../support/Cronometro.h"
#include "../support/DanfeLote.h"
#include "../support/EnvioLote.h"
#include "../support/FaturamentoBruto.h"
#include "../support/PastaTemporaria.h"
#include "Passos.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/rtl/DateTime.h"

using namespace velta;

namespace {

using bench::Cronometra;
using bench::dia::FalhaDoPasso;
using bench::dia::NoPasso;
using bench::dia::Passo;

constexpr int kPedidos = 5;     // orders of a load: one NF-e each
constexpr int kItens = 20;      // items of an order
constexpr int kLoteEnvio = 50;  // invoices of a batch sent, of a preview

Passo Faturamento(const std::string& servidor, int cargas) {
    Passo p{"billing"};
    bench::BancoDoDia banco(servidor, "faturamento", false, true);
    db::Database& d = banco.Db();
    NoPasso("billing (set-up)", [&] {
        bench::EmpresaFaturamento(d);
        d.StartTransaction();
        for (int c = 1; c <= cargas; ++c)
            bench::CargaParaFaturar(d, c, kPedidos, kItens, (c - 1) * kPedidos + 1);
        d.Commit();
        banco.Estatisticas();
        // The set-up's rows copied from the log into the file now, so that
        // the run's checkpoints copy the run's own pages, as the floor's copy
        // (written whole, its log empty) copies only the floor's.
        if (!banco.Servidor() &&
            sqlite3_wal_checkpoint_v2(d.Handle(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr,
                                      nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("checkpoint: ") + sqlite3_errmsg(d.Handle()));
    });
    db::Params params;
    params.CreateParam("R");
    params.CreateParam("D").SetAsDateTime(rtl::Date());
    auto fatura = [&](int carga) {
        params.ParamByName("R").SetAsFloat(carga);
        d.StartTransaction();
        d.ExecSQL("BEGIN VELTA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(:R, :D); END;", params);
    };
    // The floors first, each on its load still unbilled.
    NoPasso("billing (floor)", [&] {
        if (banco.Servidor()) {
            bench::pg::CapturedStatements capturadas(banco.Raw());
            fatura(1);
            d.Rollback();
            capturadas.Stop();
            if (capturadas.Count() == 0)
                throw std::runtime_error("libpq's trace gave no statements of the run");
            for (int c = 1; c <= cargas; ++c)
                p.piso +=
                    Cronometra([&] { benchmark::DoNotOptimize(capturadas.Run(banco.Raw())); });
        } else {
            // On a copy of the step's database, opened as the engine opens a
            // file, so that each load's rows are committed as the run commits
            // them and the run still bills the same loads.
            bench::PastaTemporaria pasta("faturamento-piso");
            const std::string copia = pasta / "velta.db";
            d.SaveCopy(copia);
            // The copy leaves the connection to read its schema again: read
            // here, not at the run's first statement.
            d.ExecSQL("SELECT COUNT(1) FROM VELTA_VEN.ROMANEIO");
            db::Database piso("Piso");
            piso.Params().SetValue("SERVER NAME", copia);
            piso.Params().SetValue("USER NAME", "BENCH");
            piso.Params().SetValue("PASSWORD", "bench");
            piso.Open();
            for (int c = 1; c <= cargas; ++c)
                p.piso += Cronometra([&] { bench::FaturamentoBruto(piso.Handle(), c, true); });
        }
    });
    NoPasso("billing", [&] {
        for (int c = 1; c <= cargas; ++c)
            p.ms += Cronometra([&] {
                fatura(c);
                d.Commit();
            });
        db::Statement s = d.Prepare(
            "SELECT COUNT(1) FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO IS NOT NULL");
        s.Bind(db::Params());
        const int notas = s.Step() ? static_cast<int>(s.AsDouble(0)) : 0;
        s.Reset();
        if (notas != cargas * kPedidos)
            throw std::runtime_error("the run made " + std::to_string(notas) + " invoices of " +
                                     std::to_string(cargas * kPedidos));
    });
    return p;
}

Passo Envio(const std::string& servidor, int notas) {
    Passo p{"sending"};
    bench::BancoDoDia banco(servidor, "envio");
    std::unique_ptr<bench::EnvioLote> envio;
    NoPasso("sending (set-up)", [&] {
        envio = std::make_unique<bench::EnvioLote>(banco.Db(), notas);
        banco.Estatisticas();
    });
    for (int primeira = 1; primeira <= notas; primeira += kLoteEnvio) {
        const int quantas = std::min(kLoteEnvio, notas - primeira + 1);
        NoPasso("sending", [&] {
            envio->NovoSefaz();
            envio->Seleciona(primeira, quantas);
            // The first batch's reads are the floor's for every batch.
            if (primeira == 1)
                envio->CapturaLeituras([&] { p.ms += envio->EnvioMs(); });
            else
                p.ms += envio->EnvioMs();
            if (envio->Autorizadas() != quantas)
                throw std::runtime_error("the batch from invoice " + std::to_string(primeira) +
                                         " had " + std::to_string(envio->Autorizadas()) + " of " +
                                         std::to_string(quantas) + " authorised");
        });
        NoPasso("sending (floor)", [&] {
            const std::string lote = envio->Tx2DaSelecao();
            envio->NovoSefaz();
            const bench::EnvioLote::Piso piso = envio->PisoMs(lote);
            p.piso += piso.ms;
            p.pisoSemBanco += piso.rede;
        });
    }
    return p;
}

Passo Danfe(const std::string& servidor, int notas) {
    Passo p{"DANFE"};
    bench::BancoDoDia banco(servidor, "danfe");
    std::unique_ptr<bench::DanfeLote> lote;
    NoPasso("DANFE (set-up)", [&] {
        lote = std::make_unique<bench::DanfeLote>(banco.Db(), notas, kLoteEnvio);
        banco.Estatisticas();
    });
    for (int c = 1; c <= lote->Cargas(); ++c) {
        NoPasso("DANFE", [&] {
            lote->Seleciona(c);
            std::size_t feitos = 0;
            p.ms += Cronometra([&] { feitos = lote->Preview(); });
            if (feitos != static_cast<std::size_t>(lote->NotasDaCarga(c)))
                throw std::runtime_error("load " + std::to_string(c) + ": " +
                                         std::to_string(feitos) + " DANFEs of " +
                                         std::to_string(lote->NotasDaCarga(c)));
        });
        NoPasso("DANFE (floor)", [&] {
            const bench::DanfeLote::Piso piso = lote->PisoMs(c);
            p.piso += piso.ms;
            p.pisoSemBanco += piso.semLeitura;
        });
    }
    return p;
}

void Relata(const std::string& motor, int cargas, const std::vector<Passo>& passos) {
    double ms = 0, piso = 0;
    std::printf("\nA plant's day of %d loads on the %s engine\n", cargas, motor.c_str());
    std::printf("%-10s | %10s | %10s | %6s\n", "step", "ours ms", "floor ms", "ratio");
    for (const Passo& p : passos) {
        std::printf("%-10s | %10.1f | %10.1f | %6.2f\n", p.nome.c_str(), p.ms, p.piso,
                    p.piso > 0 ? p.ms / p.piso : 0);
        ms += p.ms;
        piso += p.piso;
    }
    std::printf("%-10s | %10.1f | %10.1f | %6.2f\n", "day", ms, piso, piso > 0 ? ms / piso : 0);
    double antigo = 0;  // the day against the floors before their database work
    for (const Passo& p : passos) {
        antigo += p.pisoSemBanco > 0 ? p.pisoSemBanco : p.piso;
        if (p.pisoSemBanco > 0)
            std::printf("%s's floor without its database reads and writes: %.1f ms (ratio %.2f)\n",
                        p.nome.c_str(), p.pisoSemBanco, p.ms / p.pisoSemBanco);
    }
    if (antigo != piso)
        std::printf("the day against those floors: %.1f ms (ratio %.2f)\n", antigo,
                    antigo > 0 ? ms / antigo : 0);
    std::printf("\n");
    std::fflush(stdout);
}

void DiaDaPlanta(benchmark::State& state, const std::string& motor, const std::string& servidor,
                 int cargas) {
    if (motor == "postgresql" && servidor.empty()) {
        state.SkipWithError("skipped: VELTA_BENCH_PG_URI names no server");
        return;
    }
    const int notas = cargas * kPedidos;
    for (auto _ : state) {
        std::vector<Passo> passos;
        try {
            passos.push_back(Faturamento(servidor, cargas));
            passos.push_back(Envio(servidor, notas));
            passos.push_back(Danfe(servidor, notas));
            for (Passo& p : bench::dia::Boletos(servidor, notas))
                passos.push_back(std::move(p));
            passos.push_back(bench::dia::Formularios(servidor, notas));
        } catch (const std::exception& e) {
            std::cerr << "The plant's day stopped at step " << e.what() << "\n";
            state.SkipWithError(e.what());
            return;
        }
        Relata(motor, cargas, passos);
        double ms = 0, piso = 0, antigo = 0;
        for (const Passo& p : passos) {
            antigo += p.pisoSemBanco > 0 ? p.pisoSemBanco : p.piso;
            state.counters[p.nome + "_ms"] = p.ms;
            state.counters[p.nome + "_raw_ms"] = p.piso;
            state.counters[p.nome + "_ratio"] = p.piso > 0 ? p.ms / p.piso : 0;
            if (p.pisoSemBanco > 0)
                state.counters[p.nome + "_ratio_without_db"] = p.ms / p.pisoSemBanco;
            ms += p.ms;
            piso += p.piso;
        }
        state.SetIterationTime(ms / 1000.0);
        state.counters["ms"] = ms;
        state.counters["raw_ms"] = piso;
        state.counters["ratio"] = piso > 0 ? ms / piso : 0;
        state.counters["ratio_without_db"] = antigo > 0 ? ms / antigo : 0;
        state.counters["loads"] = cargas;
        state.counters["nfe"] = notas;
    }
}

// The console's reporter, remembering whether a benchmark failed.
class Relator : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            falhou = falhou || (r.error_occurred && r.error_message.rfind("skipped:", 0) != 0);
        ConsoleReporter::ReportRuns(runs);
    }
    bool falhou = false;
};

}  // namespace

int main(int argc, char** argv) {
    int cargas = 300;
    std::vector<char*> resto;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        std::string valor;
        if (a == "--loads" && i + 1 < argc)
            valor = argv[++i];
        else if (a.rfind("--loads=", 0) == 0)
            valor = a.substr(8);
        else {
            resto.push_back(argv[i]);
            continue;
        }
        char* fim = nullptr;
        const long n = std::strtol(valor.c_str(), &fim, 10);
        if (valor.empty() || *fim != '\0' || n < 1 || n > 100000) {
            std::cerr << "--loads: not a number of loads (1 to 100000): " << valor << "\n";
            return 2;
        }
        cargas = static_cast<int>(n);
    }
    int n = static_cast<int>(resto.size());
    resto.push_back(nullptr);
    benchmark::Initialize(&n, resto.data());
    if (benchmark::ReportUnrecognizedArguments(n, resto.data()))
        return 2;
    const char* uri = std::getenv("VELTA_BENCH_PG_URI");
    const std::string servidor = uri ? uri : "";
    for (const std::string motor : {"file", "postgresql"})
        benchmark::RegisterBenchmark(
            ("BM_DiaDaPlanta/" + motor + "/" + std::to_string(cargas)).c_str(),
            [motor, servidor, cargas](benchmark::State& s) {
                DiaDaPlanta(s, motor, motor == "file" ? "" : servidor, cargas);
            })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    Relator relator;
    benchmark::RunSpecifiedBenchmarks(&relator);
    benchmark::Shutdown();
    return relator.falhou ? 1 : 0;
}
