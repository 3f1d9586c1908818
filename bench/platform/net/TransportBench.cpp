// 1 000 JSON POSTs to a local server on one client: HttpClient (a request
// built and sent each time, the handle reused) against the floor, raw
// curl_easy_perform on one reused handle with the same request. Target:
// HttpClient within 1.3 x the floor.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <memory>

#include "../../support/PisoDeclarado.h"
#include "peers/common/HttpPeer.h"
#include "platform/net/Http.h"

namespace {

constexpr int kPosts = 1000;
const std::string kBody =
    R"({"documento":"Reclassificacao","operacao":"insert","id_integracao":900})";

velta::peers::HttpPeer& Server() {
    static velta::peers::HttpPeer server;
    static const bool started = [] {
        server.OnAnyOther([](const velta::peers::RecordedRequest&) {
            velta::peers::Reply reply;
            reply.body = R"({"status":"OK","message":"ok"})";
            return reply;
        });
        server.Start();
        return true;
    }();
    (void)started;
    server.ClearRequests();
    return server;
}

size_t Discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

void BM_RawCurlFloor(benchmark::State& state) {
    const std::string url = Server().BaseUrl() + "/reclassificacao";
    CURL* curl = curl_easy_init();
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Content-Type: application/json");
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, kBody.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(kBody.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
    curl_easy_setopt(curl, CURLOPT_USERPWD, "velta:senha");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Discard);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    for (auto _ : state) {
        for (int i = 0; i < kPosts; ++i) {
            if (curl_easy_perform(curl) != CURLE_OK)
                state.SkipWithError("curl failed");
        }
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    state.SetItemsProcessed(state.iterations() * kPosts);
}
BENCHMARK(BM_RawCurlFloor)->Unit(benchmark::kMillisecond);

void BM_HttpClient(benchmark::State& state) {
    const std::string url = Server().BaseUrl() + "/reclassificacao";
    velta::net::HttpClient client;
    for (auto _ : state) {
        for (int i = 0; i < kPosts; ++i) {
            auto request =
                velta::net::HttpRequest::WithBody("POST", url, kBody, "application/json");
            request.auth = velta::net::HttpAuth::Basic("velta", "senha");
            benchmark::DoNotOptimize(client.Send(request));
        }
    }
    state.SetItemsProcessed(state.iterations() * kPosts);
}
BENCHMARK(BM_HttpClient)->Unit(benchmark::kMillisecond);
VELTA_BENCH_FLOOR("BM_HttpClient", "BM_RawCurlFloor");

}  // namespace
