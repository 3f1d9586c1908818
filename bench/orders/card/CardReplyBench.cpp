// One field of a 200 KB reply of the card checkout (getCamposJsonString:
// the last order's "authorizationCode", nested in objects after a long
// array whose later elements are skipped) against the floor of the same
// run: a plain parse of the same text into a JSON tree (nlohmann::json),
// without any search. Target: at most 1.5 times the floor.
#include <benchmark/benchmark.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

#include "../../support/Cronometro.h"
#include "integrations/Cielo.API.Checkout.h"

namespace {

using velta::bench::Ms;

// {"$id":"1","orders":[{order}, ... ~200 KB ...],"summary":{"payment":{...}}}
std::string Reply() {
    nlohmann::ordered_json orders = nlohmann::ordered_json::array();
    int n = 0;
    std::string texto;
    do {
        nlohmann::ordered_json item = {{"name", "Picanha Resfriada " + std::to_string(n)},
                                       {"unitPrice", 123450 + n},
                                       {"quantity", 1},
                                       {"description", std::string(40, 'x')}};
        orders.push_back({{"$id", std::to_string(n + 2)},
                          {"orderNumber", "ord-" + std::to_string(n)},
                          {"createdDate", "2026-12-17T10:15:00.000Z"},
                          {"cart", {{"items", nlohmann::ordered_json::array({item, item})}}},
                          {"payment",
                           {{"status", "PAID"},
                            {"price", std::to_string(123450 + n)},
                            {"numberOfPayments", "1"},
                            {"createdDate", "2026-12-17T10:15:00.000Z"}}}});
        ++n;
        if (n % 50 == 0)
            texto = orders.dump();
    } while (texto.size() < 200 * 1024);
    nlohmann::ordered_json raiz = {
        {"$id", "1"},
        {"orders", orders},
        {"summary", {{"payment", {{"brand", "Visa"}, {"authorizationCode", "AUT-9"}}}}}};
    return raiz.dump();
}

void BM_CampoDoRetorno(benchmark::State& state) {
    const std::string texto = Reply();
    if (TCieloCheckout::getCamposJsonString(texto, "authorizationCode") != "AUT-9")
        state.SkipWithError("the field was not found");
    double nosso = 0, raw = 0;
    int iteracoes = 0;
    for (auto _ : state) {
        auto inicio = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(TCieloCheckout::getCamposJsonString(texto, "authorizationCode"));
        nosso += Ms(inicio);
        state.PauseTiming();
        inicio = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(nlohmann::json::parse(texto));
        raw += Ms(inicio);
        state.ResumeTiming();
        ++iteracoes;
    }
    state.counters["kb"] = static_cast<double>(texto.size()) / 1024;
    state.counters["ms"] = nosso / iteracoes;
    state.counters["raw_ms"] = raw / iteracoes;
    state.counters["ratio"] = nosso / raw;
}

}  // namespace

BENCHMARK(BM_CampoDoRetorno)->Unit(benchmark::kMillisecond)->Iterations(50);
