// The expedition file of an invoice of 500 boxes in a fixed-width layout of
// 20 fields ("F"): the data query built and read, every cell formatted
// (texts padded, numbers and times rendered by the database), the file
// written. Target: 1 s and at most twice the floor of the same run
// ("raw_ms", "ratio"): 10 000 executions of the layout's format lookup of one
// field, prepared once on raw sqlite3, plus the raw read of the data query's
// 500 rows.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <string>

#include "../../support/ConsultaBruta.h"
#include "../../support/Cronometro.h"
#include "NotaComCaixas.h"
#include "edoc/expedition/ExpedicaoArquivo.h"
#include "platform/db/dataset/Query.h"

using namespace velta;

namespace {

using velta::bench::Ms;

constexpr int kCaixas = 500;
constexpr int kLayout = 1;

// The layout's 20 fields: texts, numbers, dates, times and fixed texts.
const std::pair<const char*, const char*> kCampos[] = {
    {"TEXTO_FIXO", "EXP"},
    {"NUMERO_NOTA", "000000000"},
    {"SERIE_NOTA", "XXX"},
    {"CHAVE_ACESSO", "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"},
    {"DATA_EMISSAO", "ddmmyyyy"},
    {"CNPJ_EMITENTE", "XXXXXXXXXXXXXXXXXX"},
    {"NUMERO_PEDIDO", "00000000"},
    {"CODIGO_PRODUTO", "000000"},
    {"DESCRICAO_PRODUTO", "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"},
    {"NUMERO_CAIXA", "XXXXXXXXXXXX"},
    {"LOTE", "XXXXXXXXXX"},
    {"QUANTIDADE", "9999"},
    {"PESO_LIQUIDO", "0000,000"},
    {"PESO_BRUTO", "0000,000"},
    {"DATA_PRODUCAO", "dd/mm/yyyy"},
    {"HORA_LEITURA", "hh24miss"},
    {"ZEROS", "0000"},
    {"LOTE", "XXXXXXXXXXXXXXXXXXXX"},
    {"DESCRICAO_PRODUTO", "XXXXXXXXXX"},
    {"TEXTO_FIXO", "FIM"}};

bench::BaseExpedicao& TheFixture() {
    static bench::BaseExpedicao f(kCaixas, "25.125", {{kLayout, "F"}}, kCampos);
    return f;
}

double RawMs(db::Database& d, const std::string& sqlDados) {
    bench::ConsultaBruta formato(d, edoc::sqlLocalizaFormatoCampo());
    bench::ConsultaBruta dados(d, sqlDados);
    db::Params p;
    p.CreateParam("ID_LAYOUT").SetAsFloat(kLayout);
    p.CreateParam("VALOR").SetAsFloat(1);
    db::Params pd;
    pd.CreateParam("ID_NOTA_FISCAL").SetAsFloat(1);
    const auto inicio = std::chrono::steady_clock::now();
    int linhas = dados.Passos(pd);
    for (int i = 0; i < kCaixas * 20; ++i) {
        p.ParamByName("VALOR").SetAsFloat(1 + i % 20);
        linhas += formato.Passos(p);
    }
    benchmark::DoNotOptimize(linhas);
    return Ms(inicio);
}

void BM_ArquivoExpedicaoFixo500x20(benchmark::State& state) {
    bench::BaseExpedicao& f = TheFixture();
    db::Database& d = f.base.Db();
    const std::string arquivo = f.pasta + "/EXPEDICAO_NF4711.txt";
    bench::MedeArquivoExpedicao(
        state, d, kLayout, arquivo, 1000,
        [&](db::Query& dados, std::string& campo) {
            edoc::gerarArquivoLayout(d, dados, "F", kLayout, arquivo, campo);
        },
        [&](const std::string& sqlDados) { return RawMs(d, sqlDados); });
}
BENCHMARK(BM_ArquivoExpedicaoFixo500x20)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
