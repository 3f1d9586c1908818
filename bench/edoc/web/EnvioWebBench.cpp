// The web-API console against velta-document-server on a file database.
// "Envia" on a load of 50 invoices (2 items each): each invoice set in
// processing, its TX2 built and stored, one batch posted, the batch consult
// read and every situation and authorised XML written. Target: 2 s. Floor
// of the same run ("raw_ms", "ratio"): a fresh server converting, signing
// and sending the same texts on one raw curl post, the batch consult as a
// second raw call, and 150 committed one-row updates.
// "Resolve" of the same 50 invoices left in processing (a consult and the
// authorised XML each). Target: at most twice ("ratio") the floor of 100
// raw curl round trips to the server.
// "Preview" of the 50 invoices authorised (50 address requests, 50 PDF
// downloads, one merge handed to the desktop's viewer). Target: 2 s and at
// most 1.5 times ("ratio") the floor of the same 100 requests as raw curl
// calls and one raw qpdf merge of the same files.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../support/BancoArquivo.h"
#include "../../support/Cronometro.h"
#include "../../support/LoteNFe.h"
#include "../../support/MesclaPdf.h"
#include "edoc/factory/ManagerEdoc.h"
#include "edoc/web/U_eDoc.h"
#include "framework/global/KeyLists.h"
#include "peers/common/HttpPeer.h"
#include "peers/document-server/Accounts.h"
#include "peers/document-server/DocumentServer.h"
#include "peers/sefaz/SefazSimulator.h"
#include "platform/db/Params.h"
#include "platform/fiscalkit/Components.h"
#include "platform/net/Http.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"
#include "support/fiscal/TestPki.h"

using namespace velta;

namespace {

using velta::bench::MesclaPdfsBruto;
using velta::bench::Ms;

constexpr int kNotas = 50;
// The fields the console asks of a consult by key.
constexpr const char* kCamposChave =
    "nprotenvio,chave,cstat,motivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,numero,"
    "serie,nprotcanc";

// One handle for the raw calls of the floor, with the account's cookie.
class Curl {
public:
    Curl() : curl_(curl_easy_init()) {
        curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(
            curl_, CURLOPT_COOKIE,
            TManagerEdoc::linhaCookie("11222333000181", "BENCH", "velta", "bench").c_str());
        curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, bench::GuardaResposta);
        curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &resposta_);
    }
    ~Curl() { curl_easy_cleanup(curl_); }
    const std::string& Get(const std::string& url) {
        curl_easy_setopt(curl_, CURLOPT_HTTPGET, 1L);
        return Perform(url);
    }
    const std::string& Post(const std::string& url, const std::string& corpo) {
        curl_easy_setopt(curl_, CURLOPT_POSTFIELDS, corpo.c_str());
        curl_easy_setopt(curl_, CURLOPT_POSTFIELDSIZE, static_cast<long>(corpo.size()));
        return Perform(url);
    }
    std::string Codifica(const std::string& texto) {
        char* c = curl_easy_escape(curl_, texto.c_str(), static_cast<int>(texto.size()));
        std::string r = c;
        curl_free(c);
        return r;
    }

private:
    const std::string& Perform(const std::string& url) {
        resposta_.clear();
        curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
        curl_easy_perform(curl_);
        return resposta_;
    }
    CURL* curl_;
    std::string resposta_;
};

// The invoices the console's log shows authorised.
int Autorizadas(TF_eDoc& c) {
    int n = 0;
    for (const auto& l : c.RichProgresso.RichLines())
        n += l.Text.find("Autorizado o uso") != std::string::npos;
    return n;
}

void Contadores(benchmark::State& state, double total, double piso, int autorizadas) {
    const double n = static_cast<double>(state.iterations());
    state.counters["ms"] = total / n;
    state.counters["raw_ms"] = piso / n;
    state.counters["ratio"] = piso > 0 ? total / piso : 0;
    state.counters["authorised"] = autorizadas;
}

struct Fixture {
    testing::TempFolder dir;
    testing::TestPki pki{dir.Path()};
    std::string pfx = pki.CompanyPkcs12("FRIGORIFICO VELTA LTDA", "11222333000181", "bench");
    std::unique_ptr<bench::BancoArquivo> base;
    ui::HeadlessBackend backend;
    std::unique_ptr<peers::SefazSimulator> sim;
    std::unique_ptr<peers::docserver::DocumentServer> servidor;
    std::unique_ptr<peers::HttpPeer> peer;
    std::string lote;  // the batch's text as the console posted it

    // A fresh server (and SEFAZ: every key new to both) on a new port.
    void NovoServidor() {
        if (peer)
            peer->Stop();
        peer.reset();
        sim = std::make_unique<peers::SefazSimulator>(
            peers::SefazOptions{bench::EsquemasFiscais(), 2});
        peers::docserver::Account a;
        a.section = "empresa";
        a.cnpj = "11222333000181";
        a.grupo = "BENCH";
        a.usuario = "velta";
        a.senhaHash = peers::docserver::HashPassword("bench", 1000);
        a.delimitador = "|";
        a.uf = "SP";
        a.ambiente = 2;
        a.certificado = pfx;
        a.senhaCertificado = "bench";
        peers::docserver::ServerOptions o;
        o.accounts = {a};
        o.schemasFolder = bench::EsquemasFiscais();
        o.sefaz = [this](const peers::docserver::Account& conta,
                         const fiscalkit::ServiceRequest& r) {
            return sim->Handle(r.authoriser, r.service, r.body, conta.cnpj);
        };
        servidor = std::make_unique<peers::docserver::DocumentServer>(o);
        peer = std::make_unique<peers::HttpPeer>();
        servidor->Attach(*peer);
        peer->Start();
        db::Params p;
        p.CreateParam("PORTA").SetAsString(std::to_string(peer->Port()));
        base->Db().ExecSQL(
            "UPDATE VELTA_NFE.PARAMETROS SET EDOC_PORTA = :PORTA WHERE CODIGO_EMPRESA = 1", p);
    }
    std::string Url(const std::string& caminho) const {
        return peer->BaseUrl() + "/ManagerAPIWeb/" + caminho;
    }
    // The load's invoices back in typing, the console on a fresh server.
    void Reinicia(TF_eDoc& c) {
        base->Db().ExecSQL(
            "UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'D', ARQUIVO_NFE = NULL, "
            "NUMERO_PROTOCOLO = NULL, DATA_AUTORIZACAO = NULL");
        NovoServidor();
        c.configurarManager(rtl::Variant());
        c.RichProgresso.Clear();
    }
    void Envia(TF_eDoc& c) {
        c.b_SelecionarTodosClick(nullptr);
        c.enviarNFeSelecionadas(*c.selecionarNFe());
    }

    ~Fixture() {
        ui::App().ProcessMessages();
        if (peer)
            peer->Stop();
    }
    Fixture() {
        base = std::make_unique<bench::BancoArquivo>();
        bench::DadosLoteNFe(base->Db(), pfx, kNotas);
        base->Db().ExecSQL(
            "UPDATE VELTA_NFE.PARAMETROS SET MENSAGEIRO = 'M', EDOC_HOST = '127.0.0.1', "
            "EDOC_GRUPO = 'BENCH', EDOC_USUARIO = 'velta', EDOC_SENHA = 'bench', "
            "EDOC_DELIMITADOR = '|' WHERE CODIGO_EMPRESA = 1");
        ui::App().SetBackend(&backend);
        NovoServidor();
    }
};

Fixture& Shared() {
    static Fixture f;
    return f;
}

// The console opened on load 1; `acao` runs while it is shown.
void NoConsole(Fixture& f, const std::function<void(TF_eDoc&)>& acao) {
    LimpaClausulaIn(14);
    InsereClausulaIn(14, 1);
    f.backend.ExpectModal("TF_eDoc", [&](ui::Form& form) {
        acao(dynamic_cast<TF_eDoc&>(form));
        form.SetModalResult(ui::mrCancel);
    });
    IImplementsEdoc* console = criarGerenciadorEdoc(0, 1);
    console->gerenciarRomaneio();
    ui::Free(dynamic_cast<TF_eDoc*>(console));
    ui::App().ProcessMessages();
}

// The floor of a send: the same batch posted raw to a fresh server, its
// consult, and the 150 one-row updates the console commits.
double PisoEnvioMs(Fixture& f) {
    Curl curl;
    const auto inicio = std::chrono::steady_clock::now();
    curl.Post(f.Url("nfe/envia"), "arquivo=" + curl.Codifica(f.lote));
    // The batch's number is its first line's.
    const std::string numero = f.lote.substr(8, f.lote.find('\r') - 8);
    curl.Get(f.Url("nfe/consulta?Campos=chave,situacao&Filtro=" + curl.Codifica("lote=" + numero)));
    db::Database& d = f.base->Db();
    for (int i = 1; i <= kNotas; ++i)
        for (const char* sql :
             {"UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = :ID",
              "UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = :ID",
              "UPDATE VELTA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = ARQUIVO_NFE WHERE ID_NOTA_FISCAL = "
              ":ID"}) {
            db::Params p;
            p.CreateParam("ID").SetAsInteger(i);
            d.StartTransaction();
            d.ExecSQL(sql, p);
            d.Commit();
        }
    return Ms(inicio);
}

void BM_EnviaWeb50NFe(benchmark::State& state) {
    Fixture& f = Shared();
    double total = 0, piso = 0;
    int autorizadas = 0;
    NoConsole(f, [&](TF_eDoc& c) {
        // One warm-up send: schemas, certificate and statements read once.
        f.Envia(c);
        for (const auto& r : f.peer->Requests())
            if (r.path == "/ManagerAPIWeb/nfe/envia")
                f.lote = r.Field("arquivo");
        for (auto _ : state) {
            state.PauseTiming();
            f.Reinicia(c);
            state.ResumeTiming();
            const auto inicio = std::chrono::steady_clock::now();
            f.Envia(c);
            total += Ms(inicio);
            state.PauseTiming();
            autorizadas = Autorizadas(c);
            f.NovoServidor();
            piso += PisoEnvioMs(f);
            state.ResumeTiming();
        }
    });
    Contadores(state, total, piso, autorizadas);
}
BENCHMARK(BM_EnviaWeb50NFe)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor of a resolve: the consult by key the console makes and the XML
// of each invoice, raw.
double PisoResolveMs(Fixture& f, const std::vector<std::string>& chaves) {
    Curl curl;
    const auto inicio = std::chrono::steady_clock::now();
    for (const std::string& chave : chaves) {
        curl.Get(f.Url("nfe/consulta?limite=1&Campos=" + curl.Codifica(kCamposChave) +
                       "&Filtro=" + curl.Codifica("chave=" + chave)));
        curl.Get(f.Url("nfe/xml?ChaveNota=" + chave));
    }
    return Ms(inicio);
}

void BM_ResolveWeb50NFe(benchmark::State& state) {
    Fixture& f = Shared();
    double total = 0, piso = 0;
    int autorizadas = 0;
    NoConsole(f, [&](TF_eDoc& c) {
        f.Reinicia(c);
        f.Envia(c);
        std::vector<std::string> chaves;
        db::Query q;
        q.SQL().Add("SELECT CHAVE_ACESSO FROM VELTA_NFE.NOTA_FISCAL ORDER BY ID_NOTA_FISCAL");
        q.Open();
        for (; !q.Eof(); q.Next())
            chaves.push_back(q.FieldByName("CHAVE_ACESSO").AsString());
        for (auto _ : state) {
            state.PauseTiming();
            f.base->Db().ExecSQL("UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'P'");
            c.RichProgresso.Clear();
            c.b_SelecionarTodosClick(nullptr);
            db::Query& selecao = *c.selecionarNFe();
            state.ResumeTiming();
            const auto inicio = std::chrono::steady_clock::now();
            c.resolverNFeFacade(selecao);
            total += Ms(inicio);
            state.PauseTiming();
            autorizadas = Autorizadas(c);
            piso += PisoResolveMs(f, chaves);
            state.ResumeTiming();
        }
    });
    Contadores(state, total, piso, autorizadas);
}
BENCHMARK(BM_ResolveWeb50NFe)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor of a preview: for each key the address request and the
// download of that address into a file, raw, then one raw qpdf merge.
double PisoPreviewMs(Fixture& f, const std::vector<std::string>& chaves, const std::string& pasta) {
    Curl curl;
    const auto inicio = std::chrono::steady_clock::now();
    std::vector<std::string> arquivos;
    for (const std::string& chave : chaves) {
        const std::string endereco =
            curl.Get(f.Url("nfe/imprime?ChaveNota=" + chave + "&url=1&ModoImpressao=PDF"));
        arquivos.push_back(pasta + "/" + chave + ".pdf");
        std::ofstream(arquivos.back(), std::ios::binary) << curl.Get(endereco);
    }
    MesclaPdfsBruto(arquivos, pasta + "/piso.pdf");
    return Ms(inicio);
}

void BM_PreviewWeb50NFe(benchmark::State& state) {
    Fixture& f = Shared();
    // The desktop's viewer: a stand-in that takes the file and ends.
    const std::string bin = f.dir.Path() + "/bin";
    const std::string pasta = f.dir.Path() + "/piso";
    std::filesystem::create_directories(bin);
    std::filesystem::create_directories(pasta);
    std::ofstream(bin + "/xdg-open") << "#!/bin/sh\nexit 0\n";
    chmod((bin + "/xdg-open").c_str(), 0700);
    const char* caminho = std::getenv("PATH");
    setenv("PATH", (bin + ":" + (caminho ? caminho : "")).c_str(), 1);
    double total = 0, piso = 0;
    std::size_t arquivos = 0;
    NoConsole(f, [&](TF_eDoc& c) {
        f.Reinicia(c);
        f.Envia(c);
        std::vector<std::string> chaves;
        db::Query q;
        q.SQL().Add("SELECT CHAVE_ACESSO FROM VELTA_NFE.NOTA_FISCAL ORDER BY ID_NOTA_FISCAL");
        q.Open();
        for (; !q.Eof(); q.Next())
            chaves.push_back(q.FieldByName("CHAVE_ACESSO").AsString());
        c.b_SelecionarTodosClick(nullptr);
        for (auto _ : state) {
            state.PauseTiming();
            c.RichProgresso.Clear();
            state.ResumeTiming();
            const auto inicio = std::chrono::steady_clock::now();
            c.previewNotas(false);
            total += Ms(inicio);
            state.PauseTiming();
            arquivos = c.sDanfes.size();
            if (arquivos != chaves.size())
                state.SkipWithError("the preview fetched fewer PDFs than invoices");
            piso += PisoPreviewMs(f, chaves, pasta);
            state.ResumeTiming();
        }
    });
    const double n = static_cast<double>(state.iterations());
    state.counters["pdfs"] = static_cast<double>(arquivos);
    state.counters["ms"] = n > 0 ? total / n : 0;
    state.counters["raw_ms"] = n > 0 ? piso / n : 0;
    state.counters["ratio"] = piso > 0 ? total / piso : 0;
}
BENCHMARK(BM_PreviewWeb50NFe)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
