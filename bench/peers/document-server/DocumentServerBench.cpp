// The document server and its client, in process with the SEFAZ simulator.
// - 1 000 nfe/status round trips through the client (TManagerEdoc::get)
//   against the floor, raw curl_easy_perform on one reused handle with the
//   same address and cookie. Target: within 1.3 x the floor.
// - A 50-line consult reply split into lines and fields. Target: 0.5 ms.
// - A 50-invoice envia until every consult line reads AUTORIZADA (no
//   scripted waits). Target: 2 s; floor: the kit's conversion and signing of
//   the same 50 invoices.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <memory>

#include "../../support/PisoDeclarado.h"
#include "edoc/factory/ManagerEdoc.h"
#include "peers/common/HttpPeer.h"
#include "peers/document-server/DocumentServer.h"
#include "peers/sefaz/SefazSimulator.h"
#include "platform/fiscalkit/AccessKey.h"
#include "platform/fiscalkit/Components.h"
#include "support/fiscal/TestPki.h"

namespace ds = velta::peers::docserver;

namespace {

const std::string kCnpj = "11222333000181";
const std::string kSenha = "senha-de-bancada";

std::string Schemas() {
    return std::string(VELTA_DATA_DIR) + "/fiscal/schemas";
}

// One invoice of the demo batch with its own number (and key).
std::string Nota(int numero) {
    static const std::string golden = [] {
        const std::string all =
            velta::testing::ReadFileText(std::string(VELTA_FISCALKIT_GOLDEN) + "/two_invoices.tx2");
        const std::size_t from = all.find("INCLUIR");
        return all.substr(from, all.find("SALVAR\nINCLUIR") + 7 - from);
    }();
    const std::string antiga = "35240511222333000181550010000001011100001016";
    const std::string nnf = std::to_string(numero);
    const std::string cnf = std::to_string(30000000 + numero);
    std::string chave = antiga.substr(0, 25) + std::string(9 - nnf.size(), '0') + nnf + "1" + cnf;
    chave += velta::fiscalkit::AccessKeyDigit(chave);
    std::string tx2 = golden;
    tx2.replace(tx2.find(antiga), 44, chave);
    tx2.replace(tx2.find("cNF_B03=10000101"), 16, "cNF_B03=" + cnf);
    tx2.replace(tx2.find("nNF_B08=101"), 11, "nNF_B08=" + nnf);
    tx2.replace(tx2.find("cDV_B23=6"), 9, "cDV_B23=" + chave.substr(43));
    return tx2;
}

struct Fixture {
    velta::testing::TempFolder dir;
    velta::testing::TestPki pki{dir.Path()};
    std::string pfx = pki.CompanyPkcs12("FRIGORIFICO VELTA LTDA", kCnpj, "bench");
    velta::peers::SefazSimulator sim{{Schemas(), 2}};
    std::unique_ptr<ds::DocumentServer> server;
    velta::peers::HttpPeer peer;
    TManagerEdoc manager;
    int proximoNumero = 1000;

    Fixture() {
        ds::Account a;
        a.cnpj = kCnpj;
        a.grupo = "G1";
        a.usuario = "bench";
        a.senhaHash = ds::HashPassword(kSenha, 1000);
        a.certificado = pfx;
        a.senhaCertificado = "bench";
        ds::ServerOptions o;
        o.accounts = {a};
        o.schemasFolder = Schemas();
        o.sefaz = [this](const ds::Account& conta, const velta::fiscalkit::ServiceRequest& r) {
            return sim.Handle(r.authoriser, r.service, r.body, conta.cnpj);
        };
        server = std::make_unique<ds::DocumentServer>(o);
        server->Attach(peer);
        peer.Start();
        TParametrosManager p;
        p.host = "127.0.0.1";
        p.porta = std::to_string(peer.Port());
        p.grupo = "G1";
        p.usuario = "bench";
        p.senha = kSenha;
        p.delimitador = "|";
        p.cnpj = kCnpj;
        manager.configurar(p);
        manager.get("nfe", "status");  // the SEFAZ status is read once, then kept
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

size_t Discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

constexpr int kRoundTrips = 1000;

void BM_StatusRawCurlFloor(benchmark::State& state) {
    Fixture& f = Shared();
    const std::string url = f.manager.endereco("nfe", "status");
    const std::string cookie = "Cookie: " + TManagerEdoc::linhaCookie(kCnpj, "G1", "bench", kSenha);
    CURL* curl = curl_easy_init();
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Accept: */*");
    headers = curl_slist_append(headers, "Content-Language: pt-br");
    headers = curl_slist_append(headers, cookie.c_str());
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Discard);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    for (auto _ : state)
        for (int i = 0; i < kRoundTrips; ++i)
            if (curl_easy_perform(curl) != CURLE_OK)
                state.SkipWithError("curl failed");
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    state.SetItemsProcessed(state.iterations() * kRoundTrips);
}
BENCHMARK(BM_StatusRawCurlFloor)->Unit(benchmark::kMillisecond);

void BM_StatusThroughTheClient(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state)
        for (int i = 0; i < kRoundTrips; ++i)
            benchmark::DoNotOptimize(f.manager.get("nfe", "status"));
    state.SetItemsProcessed(state.iterations() * kRoundTrips);
}
BENCHMARK(BM_StatusThroughTheClient)->Unit(benchmark::kMillisecond);

void BM_SplitA50LineConsultReply(benchmark::State& state) {
    Fixture& f = Shared();
    const std::string xml =
        "<![CDATA[<nfeProc>" + std::string(8000, 'x') + "</nfeProc>\\\\linedelimiter]]>";
    std::string reply;
    for (int i = 0; i < 50; ++i)
        reply += "135000000000" + std::to_string(100 + i) +
                 "|35240511222333000181550010000001011100001016|100|Autorizado o uso da NF-e|"
                 "AUTORIZADA|0|||17/12/2026 01:35:05|" +
                 std::to_string(100 + i) + "|1||" + xml + "\r\n";
    for (auto _ : state) {
        std::size_t campos = 0;
        for (const std::string& linha : TManagerEdoc::linhas(reply))
            campos += f.manager.campos(linha, 13).size();
        benchmark::DoNotOptimize(campos);
    }
}
BENCHMARK(BM_SplitA50LineConsultReply)->Unit(benchmark::kMicrosecond);

constexpr int kNotas = 50;

void BM_KitConversionAndSigningFloor(benchmark::State& state) {
    Fixture& f = Shared();
    velta::fiscalkit::TspdNFe nfe;
    nfe.DiretorioEsquemas = Schemas() + "/nfe_v4_0";
    nfe.CNPJ = kCnpj;
    nfe.UF = "SP";
    nfe.CaminhoCertificado = f.pfx;
    nfe.SetSenhaCertificado("bench");
    std::vector<std::string> notas;
    for (int i = 0; i < kNotas; ++i)
        notas.push_back(Nota(500000 + i));
    nfe.AssinarNota(nfe.ConverterLoteParaXml(notas[0]));
    for (auto _ : state)
        for (const std::string& nota : notas)
            benchmark::DoNotOptimize(nfe.AssinarNota(nfe.ConverterLoteParaXml(nota)));
}
BENCHMARK(BM_KitConversionAndSigningFloor)->Unit(benchmark::kMillisecond);

void BM_Envia50UntilAuthorised(benchmark::State& state) {
    Fixture& f = Shared();
    int lote = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::string tx2 = "Formato=tx2\nNumLote=" + std::to_string(++lote) + "\n";
        for (int i = 0; i < kNotas; ++i)
            tx2 += Nota(++f.proximoNumero);
        state.ResumeTiming();
        f.manager.validaException(f.manager.post("nfe", "envia", {{"arquivo", tx2}}));
        const auto linhas = TManagerEdoc::linhas(f.manager.get(
            "nfe", "consulta",
            {{"Campos", "chave,situacao"}, {"Filtro", "lote=" + std::to_string(lote)}}));
        int autorizadas = 0;
        for (const std::string& linha : linhas)
            autorizadas += f.manager.campos(linha, 2)[1] == "AUTORIZADA";
        if (autorizadas != kNotas)
            state.SkipWithError("not every invoice was authorised");
    }
}
BENCHMARK(BM_Envia50UntilAuthorised)->Unit(benchmark::kMillisecond)->Iterations(3);
VELTA_BENCH_FLOOR("BM_StatusThroughTheClient", "BM_StatusRawCurlFloor");
VELTA_BENCH_FLOOR("BM_Envia50UntilAuthorised", "BM_KitConversionAndSigningFloor");

}  // namespace
