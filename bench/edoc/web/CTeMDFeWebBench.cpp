// The web-API console's freight documents on the demo's web branch (company
// 61): the TX2 text of its CT-e 4951 grown to 200 documents
// (TF_eDoc.gerarTX2CTe: the shared builder with the payer's e-mail line)
// and of its manifest 4951 grown to 200 documents in four unloading towns
// (TF_eDoc.gerarTX2MDFe), each against the builder's own statements stepped
// on raw sqlite3 in the same run; and the trip list of load 4951 grown to
// 500 CT-e (habilitaEdoc_Nfe_Cte: the list reopened for the load) against
// its query stepped raw. Counters: "ms", "raw_ms", "ratio" (targets: each
// text under 20 ms and at most twice its floor; the list under 100 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "../../support/BancoDemo.h"
#include "../../support/Cronometro.h"
#include "../TX2FreteBench.h"
#include "edoc/common/TX2CTe.h"
#include "edoc/common/TX2MDFe.h"
#include "edoc/web/U_eDoc.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"

using namespace velta;

namespace {

using velta::bench::Ms;

constexpr int kEmpresaWeb = 61;
constexpr int kCTeWeb = 4951;
constexpr int kMDFeWeb = 4951;
constexpr int kRomaneioWeb = 4951;
constexpr int kDocumentosWeb = 200;
constexpr int kCTeViagemWeb = 500;

// Load 4951's trip with 499 more closed CT-e of the trip's issuer, each on a
// trip order of the load's invoice.
void CresceViagem(db::Database& d) {
    d.StartTransaction();
    db::Statement cte = d.Prepare(
        "INSERT INTO VELTA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, TIPO_CTE, SITUACAO, "
        "FORMA_EMISSAO, FECHADO, ID_CATEGORIA_CTE, ESPECIE, SERIE, MODELO_DOCUMENTO_FISCAL, "
        "EMITENTE_ID_ENTIDADE, EMITENTE_CNPJ, DESTINATARIO_RAZAO_SOCIAL, VALOR_TOTAL_CARGA, "
        "VALOR_PRESTACAO_SERVICO_TOTAL, DATA_EMISSAO) VALUES (:ID, 61, :ID, 0, 'D', 1, 1, 32001, "
        "'CTE', '1', '57', 4951, '11222333006112', 'Açougue Central ME', 18340.5, 950, SYSDATE)");
    db::Statement pedido = d.Prepare(
        "INSERT INTO VELTA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM, ID_CTE, "
        "SEQUENCIAL_NOTA_SAIDA) VALUES (:ID, 4951, :ID, 4951)");
    db::Params p;
    for (int i = 1; i < kCTeViagemWeb; ++i) {
        p.CreateParam("ID").SetAsInteger(4820000 + i);
        cte.Execute(p);
        pedido.Execute(p);
    }
    d.Commit();
}

// One measure: the web console of the branch, `gerar` timed per iteration
// and the floor between iterations; `gerar` once before the clock so that
// both sides run with their statements prepared.
template <typename Gerar, typename Piso>
void MedeWeb(benchmark::State& state, velta::bench::BancoDemo& base, Gerar gerar, Piso piso) {
    ui::HeadlessBackend backend;
    ui::App().SetBackend(&backend);
    base.Db().ExecSQL("BEGIN VELTA.PKG_VELTA.SET_EMPRESA(61); END;");
    auto* console = dynamic_cast<TF_eDoc*>(criarGerenciadorEdoc(0, kEmpresaWeb));
    if (console == nullptr) {
        state.SkipWithError("no web console");
        return;
    }
    double linhas = gerar(*console);
    double nosso = 0, raw = 0;
    int iteracoes = 0;
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        linhas = gerar(*console);
        nosso += Ms(inicio);
        state.PauseTiming();
        raw += piso(base.Db(), *console);
        state.ResumeTiming();
        ++iteracoes;
    }
    console->Release();
    ui::App().ProcessMessages();
    state.counters["lines"] = linhas;
    state.counters["ms"] = nosso / iteracoes;
    state.counters["raw_ms"] = raw / iteracoes;
    state.counters["ratio"] = nosso / raw;
}

void BM_WebTX2CTe200Documentos(benchmark::State& state) {
    velta::bench::BancoDemo base;
    velta::bench::CresceCTe(base.Db(), kCTeWeb, kDocumentosWeb, 4800000);
    std::string texto;
    MedeWeb(
        state, base,
        [&texto](TF_eDoc& c) {
            TCTe cte;
            cte.id_cte = kCTeWeb;
            c.gerarTX2CTe(cte);
            texto = cte.CTe->Text();
            return static_cast<double>(cte.CTe->Count());
        },
        [&texto](db::Database& d, TF_eDoc& c) {
            TX2CTe& t = c.construtorTX2CTe();
            return velta::bench::RawCTe(d, t, kCTeWeb, texto, {&t.Q_EnvEmail});
        });
}

void BM_WebTX2MDFe200Documentos(benchmark::State& state) {
    velta::bench::BancoDemo base;
    velta::bench::CresceMDFe(base.Db(), kMDFeWeb, kDocumentosWeb, 4810000, kEmpresaWeb);
    MedeWeb(
        state, base,
        [](TF_eDoc& c) {
            TMDFe mdfe;
            mdfe.id_mdfe = kMDFeWeb;
            c.gerarTX2MDFe(mdfe, 1);
            return static_cast<double>(mdfe.MDFe->Count());
        },
        [](db::Database& d, TF_eDoc& c) {
            return velta::bench::RawMDFe(d, c.construtorTX2MDFe(), kMDFeWeb);
        });
}

void BM_WebListaViagem500CTe(benchmark::State& state) {
    velta::bench::BancoDemo base;
    CresceViagem(base.Db());
    std::unique_ptr<velta::bench::ConsultaBruta> bruta;
    MedeWeb(
        state, base,
        [](TF_eDoc& c) {
            c.habilitaEdoc_Nfe_Cte(kRomaneioWeb);
            return static_cast<double>(c.Q_Viagem.RecordCount());
        },
        [&bruta](db::Database& d, TF_eDoc& c) {
            if (!bruta)
                bruta =
                    std::make_unique<velta::bench::ConsultaBruta>(d, c.Q_ViagemCteNfe.SQL().Text());
            db::Params p;
            p.CreateParam("SEQUENCIAL_ROMANEIO").SetAsInteger(kRomaneioWeb);
            const auto inicio = std::chrono::steady_clock::now();
            bruta->Passos(p);
            return Ms(inicio);
        });
}

}  // namespace

BENCHMARK(BM_WebTX2CTe200Documentos)->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_WebTX2MDFe200Documentos)->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_WebListaViagem500CTe)->Unit(benchmark::kMillisecond)->Iterations(50);
