// "Envia" on a batch of 50 invoices of a load (2 items each): the TX2 of
// each invoice built from the database, the batch converted, signed and sent
// to the SEFAZ simulator over HTTPS with the company's certificate, the
// receipt queried and every protocol applied (pauses excluded: the scripted
// UI's clock moves on). Target: 2 s. Floor of the same run ("raw_ms",
// "ratio"): the kit converting and signing the same texts plus the two SOAP
// round trips (send, receipt) made with raw curl on one handle, and the
// invoices' reads and writes a send cannot do without, raw (EnvioLote::PisoMs);
// without that database part: "raw_net_ms", "ratio_without_db".
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "../../support/BancoArquivo.h"
#include "../../support/EnvioLote.h"

using namespace velta;

namespace {

constexpr int kNotas = 50;

struct Fixture {
    std::unique_ptr<bench::BancoArquivo> base = std::make_unique<bench::BancoArquivo>();
    bench::EnvioLote envio{base->Db(), kNotas};
    std::string lote;  // the batch's TX2 texts, after one send

    Fixture() {
        // One warm-up send: schemas, certificate and statements read once;
        // then one whose reads are the floor's.
        envio.EnvioMs();
        envio.Reinicia();
        envio.CapturaLeituras([&] { envio.EnvioMs(); });
        envio.Seleciona(1, kNotas);
        lote = envio.Tx2DaSelecao();
    }
};

Fixture& Shared() {
    static Fixture f;
    return f;
}

void BM_Envia50NFe(benchmark::State& state) {
    Fixture& f = Shared();
    double total = 0, piso = 0, rede = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.envio.Reinicia();
        state.ResumeTiming();
        total += f.envio.EnvioMs();
        state.PauseTiming();
        f.envio.NovoSefaz();
        const bench::EnvioLote::Piso p = f.envio.PisoMs(f.lote);
        piso += p.ms;
        rede += p.rede;
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ms"] = total / n;
    state.counters["raw_ms"] = piso / n;
    state.counters["ratio"] = piso > 0 ? total / piso : 0;
    state.counters["raw_net_ms"] = rede / n;
    state.counters["ratio_without_db"] = rede > 0 ? total / rede : 0;
    state.counters["authorised"] = f.envio.Autorizadas();
}
BENCHMARK(BM_Envia50NFe)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
