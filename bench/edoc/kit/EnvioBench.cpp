// "Envia" on a batch of 50 invoices of a load (2 items each): the TX2 of
// each invoice built from the database, the batch converted, signed and sent
// to the SEFAZ simulator over HTTPS with the company's certificate, the
// receipt queried and every protocol applied (pauses excluded: the scripted
// UI's clock moves on). Target: 2 s. Floor of the same run ("raw_ms",
// "ratio"): the kit converting and signing the same texts plus the two SOAP
// round trips (send, receipt) made with raw curl on one handle.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "../../support/BancoArquivo.h"
#include "../../support/Cronometro.h"
#include "../../support/LoteNFe.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "framework/global/KeyLists.h"
#include "peers/sefaz/SefazPeer.h"
#include "peers/sefaz/SefazSimulator.h"
#include "platform/db/Params.h"
#include "platform/fiscalkit/Components.h"
#include "platform/fiscalkit/XmlText.h"
#include "platform/net/Soap.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"
#include "support/fiscal/TestPki.h"

using namespace velta;

namespace {

using velta::bench::Ms;

constexpr int kNotas = 50;

struct Fixture {
    testing::TempFolder dir;
    testing::TestPki pki{dir.Path()};
    std::string pfx = pki.CompanyPkcs12("FRIGORIFICO VELTA LTDA", "11222333000181", "bench");
    std::unique_ptr<bench::BancoArquivo> base;
    ui::HeadlessBackend backend;
    std::unique_ptr<peers::SefazSimulator> sim;
    std::unique_ptr<peers::SefazPeer> peer;
    TF_eDoc_Nativo* console = nullptr;
    std::string lote;  // the batch's TX2 texts, after one send

    // A fresh simulator (every key new to it) and the kit pointing at it.
    void NovoSefaz() {
        if (peer)
            peer->Stop();
        peer.reset();
        sim = std::make_unique<peers::SefazSimulator>(
            peers::SefazOptions{bench::EsquemasFiscais(), 2});
        peer = std::make_unique<peers::SefazPeer>(
            *sim, peers::PeerOptions{dir / "server.pem", dir / "server.key", pki.CaPem()});
        peer->Start();
        testing::WriteFileText(dir / "servidores.ini",
                               peers::ServersFile(peer->BaseUrl(), {"SP", "SVC-AN", "AN"}));
        if (console)
            configurarComponenteNFe(*console->spdNFe);
    }
    void Reinicia() {
        base->Db().ExecSQL(
            "UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'D', NUMERO_RECIBO = NULL, "
            "ARQUIVO_NFE = NULL, NUMERO_PROTOCOLO = NULL");
        for (const auto& e : std::filesystem::directory_iterator(dir / "xml"))
            std::filesystem::remove(e.path());
        NovoSefaz();
        console->Q_NFeSelecionada.Close();
        console->Q_NFeSelecionada.Open();
        console->RichProgresso.Clear();
    }

    ~Fixture() {
        ui::Free(console);
        ui::App().ProcessMessages();
        peer->Stop();
    }
    Fixture() {
        pki.ServerPem(dir / "server.pem", dir / "server.key");
        std::filesystem::create_directories(dir / "xml");
        testing::WriteFileText(
            dir / "nfeConfig.ini",
            "[NFe]\nAmbiente=2\nArquivoServidores=servidores.ini\nCertificadosConfiaveis=" +
                pki.CaPem() + "\nDiretorioXmlDestinatario=" + (dir / "xml") +
                "\nDiretorioEsquemas=" + bench::EsquemasFiscais() +
                "/nfe_v4_0\nTempoLimite=10\nIntervaloConsulta=1000\nNumeroTentativas=2\n");
        setenv("VELTA_KIT_DIR", dir.Path().c_str(), 1);
        base = std::make_unique<bench::BancoArquivo>();
        bench::DadosLoteNFe(base->Db(), pfx, kNotas);
        ui::App().SetBackend(&backend);
        NovoSefaz();
        console = dynamic_cast<TF_eDoc_Nativo*>(criarGerenciadorEdoc(0, 1));
        console->Q_NFeSelecionada.Open();
        // One warm-up send: schemas, certificate and statements read once.
        console->enviarNFe(console->Q_NFeSelecionada);
        db::Query q;
        q.SQL().Add("SELECT ARQUIVO_TX2 FROM VELTA_NFE.NOTA_FISCAL ORDER BY ID_NOTA_FISCAL");
        q.Open();
        for (; !q.Eof(); q.Next())
            lote += q.FieldByName("ARQUIVO_TX2").AsString();
    }
};

Fixture& Shared() {
    static Fixture f;
    return f;
}

double EnvioMs(Fixture& f) {
    const auto inicio = std::chrono::steady_clock::now();
    f.console->enviarNFe(f.console->Q_NFeSelecionada);
    return Ms(inicio);
}

// The floor: conversion and signature by the kit, then the send and the
// receipt query as raw SOAP posts on one curl handle.
double PisoMs(Fixture& f) {
    CURL* curl = curl_easy_init();
    curl_slist* headers =
        curl_slist_append(nullptr, "Content-Type: application/soap+xml; charset=utf-8");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CAINFO, f.pki.CaPem().c_str());
    curl_easy_setopt(curl, CURLOPT_SSLCERTTYPE, "P12");
    curl_easy_setopt(curl, CURLOPT_SSLCERT, f.pfx.c_str());
    curl_easy_setopt(curl, CURLOPT_KEYPASSWD, "bench");
    std::string resposta;
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, bench::GuardaResposta);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &resposta);
    auto post = [&](const std::string& servico, const std::string& corpo) {
        const std::string url = f.peer->BaseUrl() + "/SP/" + servico;
        const std::string envelope =
            net::BuildSoapEnvelope("<nfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/" +
                                   servico + "\">" + corpo + "</nfeDadosMsg>");
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, envelope.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(envelope.size()));
        resposta.clear();
        curl_easy_perform(curl);
    };
    const auto inicio = std::chrono::steady_clock::now();
    const std::string assinado =
        f.console->spdNFe->AssinarNota(f.console->spdNFe->ConverterLoteParaXml(f.lote));
    std::string corpo =
        "<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><idLote>1</idLote>"
        "<indSinc>0</indSinc>";
    for (const std::string& nfe : fiscalkit::SplitElements(assinado, "NFe"))
        corpo += nfe;
    corpo += "</enviNFe>";
    post("NFeAutorizacao4", corpo);
    const std::size_t a = resposta.find("<nRec>");
    const std::string recibo = a == std::string::npos
                                   ? std::string()
                                   : resposta.substr(a + 6, resposta.find("</nRec>") - a - 6);
    post("NFeRetAutorizacao4",
         "<consReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2"
         "</tpAmb><nRec>" +
             recibo + "</nRec></consReciNFe>");
    const double ms = Ms(inicio);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return ms;
}

void BM_Envia50NFe(benchmark::State& state) {
    Fixture& f = Shared();
    double total = 0, piso = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.Reinicia();
        state.ResumeTiming();
        total += EnvioMs(f);
        state.PauseTiming();
        f.NovoSefaz();
        piso += PisoMs(f);
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ms"] = total / n;
    state.counters["raw_ms"] = piso / n;
    state.counters["ratio"] = piso > 0 ? total / piso : 0;
    int autorizadas = 0;
    for (const auto& l : f.console->RichProgresso.RichLines())
        autorizadas += l.Text.find("Autorizado o uso") != std::string::npos;
    state.counters["authorised"] = autorizadas;
}
BENCHMARK(BM_Envia50NFe)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
