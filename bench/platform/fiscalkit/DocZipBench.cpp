// The unzipping of a 100 KB docZip of the DF-e distribution (Base64 of a
// gzip stream) by the kit's DescompactarXMLZip, against its floor: raw zlib
// inflate of the same gzip bytes ("raw_ms", "ratio"). Target: under 2 ms.
#include <benchmark/benchmark.h>

#include <zlib.h>

#include <random>
#include <string>

#include "../../support/Cronometro.h"
#include "platform/fiscalkit/Components.h"
#include "platform/fiscalkit/Compression.h"
#include "platform/rtl/Base64.h"

using namespace velta;

namespace {

using velta::bench::Ms;
using velta::bench::Relogio;

// An nfeProc-like text whose docZip reaches about 100 KB: items with
// numbers drawn at random, so that it does not shrink to nothing.
std::string DocZip100KB() {
    std::mt19937 gerador(76);
    std::uniform_int_distribution<int> valor(0, 99999999);
    std::string xml = "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">";
    std::string zip;
    for (int i = 1;; ++i) {
        xml += "<det nItem=\"" + std::to_string(i) + "\"><prod><cProd>" +
               std::to_string(valor(gerador)) + "</cProd><xProd>ITEM " +
               std::to_string(valor(gerador)) + "</xProd><vProd>" + std::to_string(valor(gerador)) +
               "." + std::to_string(valor(gerador) % 100) + "</vProd></prod></det>";
        if (i % 100 == 0) {
            zip = fiscalkit::CompressMessage(xml + "</nfeProc>");
            if (zip.size() >= 100 * 1024)
                return zip;
        }
    }
}

// The gzip stream inflated by zlib alone.
std::size_t Inflate(const std::string& gzip, std::string& saida) {
    z_stream z{};
    inflateInit2(&z, 16 + MAX_WBITS);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gzip.data()));
    z.avail_in = static_cast<uInt>(gzip.size());
    std::size_t total = 0;
    int r = Z_OK;
    while (r == Z_OK) {
        if (saida.size() < total + 65536)
            saida.resize(total + 65536);
        z.next_out = reinterpret_cast<Bytef*>(saida.data() + total);
        z.avail_out = 65536;
        r = inflate(&z, Z_NO_FLUSH);
        total += 65536 - z.avail_out;
    }
    inflateEnd(&z);
    return total;
}

void BM_DescompactarXMLZip100KB(benchmark::State& state) {
    const std::string docZip = DocZip100KB();
    const std::string gzip = *rtl::DecodeBase64(docZip);
    fiscalkit::TspdNFe kit;
    std::string saida;
    double bruto = 0, kitMs = 0;
    for (auto _ : state) {
        const auto inicio = Relogio::now();
        benchmark::DoNotOptimize(kit.DescompactarXMLZip(docZip).size());
        const double ms = Ms(inicio);
        const auto inicioBruto = Relogio::now();
        benchmark::DoNotOptimize(Inflate(gzip, saida));
        bruto += Ms(inicioBruto);
        kitMs += ms;
        state.SetIterationTime(ms / 1000.0);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["docZip_kb"] = static_cast<double>(docZip.size()) / 1024.0;
    state.counters["raw_ms"] = bruto / n;
    state.counters["ratio"] = bruto > 0 ? kitMs / bruto : 0;
}
BENCHMARK(BM_DescompactarXMLZip100KB)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
