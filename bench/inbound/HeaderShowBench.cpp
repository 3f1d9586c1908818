// Showing the inbound-invoice header on a 500-item invoice of the demo
// database, opened from the list as a person opens it, against the same
// queries of the showing as raw prepared sqlite3 statements. Each iteration
// times both sides, so the counters carry the floor of the same run
// ("raw_ms", "ratio"). Target: under 150 ms and at most 2x the floor.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "../support/BancoDemo.h"
#include "../support/ConsultaBruta.h"
#include "../support/Cronometro.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"

using namespace velta;

namespace {

using velta::bench::Ms;
using velta::bench::Relogio;

constexpr int kItens = 500;
constexpr double kNota = 11004;

struct Cenario {
    bench::BancoDemo banco;
    ui::HeadlessBackend backend;
    TF_Nota_Entrada_Novo* lista = nullptr;

    Cenario() {
        ui::App().SetBackend(&backend);
        db::Database& d = banco.Db();
        d.StartTransaction();
        for (int i = 0; i < kItens; ++i) {
            db::Params p;
            p.CreateParam("ITEM").SetAsFloat(900000 + i);
            p.CreateParam("NOTA").SetAsFloat(kNota);
            d.ExecSQL(
                "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, "
                "SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, QUANTIDADE, "
                "QUANTIDADE_CONVERSAO, VALOR_UNITARIO_ITEM, VALOR_UNITARIO, VALOR_TOTAL, "
                "VALOR_DESCONTO_ITEM, CODIGO_NATUREZA_OPERACAO) VALUES (:ITEM, :NOTA, 11001, "
                "11001, 10, 10, 1.5, 1.5, 15, 0, 1101)",
                p);
        }
        d.Commit();
        lista = ui::App().CreateForm<TF_Nota_Entrada_Novo>();
        lista->Show();
        lista->PosicionaNota(kNota);
    }
    ~Cenario() { ui::Free(lista); }
};

// The statements of one showing, raw.
struct ConsultasBrutas {
    std::vector<std::unique_ptr<bench::ConsultaBruta>> consultas;
    db::Params valores;
    ConsultasBrutas(db::Database& d, TF_Nota_Entrada_Detalhe_Novo& h, TF_Nota_Entrada_Novo& l) {
        valores.CreateParam("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(kNota);
        valores.CreateParam("CODIGO_EMPRESA").SetAsFloat(1);
        for (db::Query* q : {&l.Q_Nota_Entrada, &h.Q_Parametros, &h.Q_Titulo_Pagar,
                             &h.Q_Item_Entrada, &h.Q_VerificaNotasReferenciadas})
            consultas.push_back(std::make_unique<bench::ConsultaBruta>(d, q->SQL().Text()));
    }
    int Passos() {
        int linhas = 0;
        for (auto& c : consultas)
            linhas += c->Passos(valores);
        return linhas;
    }
};

void BM_InboundHeaderShow500Items(benchmark::State& state) {
    Cenario c;
    ConsultasBrutas brutas(c.banco.Db(), *F_Nota_Entrada_Detalhe_Novo, *c.lista);
    double bruto = 0, tela = 0;
    for (auto _ : state) {
        c.backend.ExpectModal("TF_Nota_Entrada_Detalhe_Novo", [](ui::Form& f) {
            auto& d = dynamic_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
            benchmark::DoNotOptimize(d.Q_Item_Entrada.RecordCount());
            f.Close();
        });
        const auto inicio = Relogio::now();
        c.lista->B_AlteraClick(&c.lista->B_Altera);
        const double ms = Ms(inicio);
        const auto inicioBruto = Relogio::now();
        benchmark::DoNotOptimize(brutas.Passos());
        bruto += Ms(inicioBruto);
        tela += ms;
        state.SetIterationTime(ms / 1000.0);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["raw_ms"] = bruto / n;
    state.counters["ratio"] = bruto > 0 ? tela / bruto : 0;
}
BENCHMARK(BM_InboundHeaderShow500Items)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
