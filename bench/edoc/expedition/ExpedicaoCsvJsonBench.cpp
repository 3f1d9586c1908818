// The expedition file of an invoice of 5 000 boxes in a CSV ("E") and a
// JSON ("J") layout of 12 fields: the data query built and read, every cell
// formatted (numbers and dates by the database's renderings, texts cut to
// their masks), the file written. Target: 0.5 s and at most twice the floor
// of the same run ("raw_ms", "ratio"): the raw sqlite3 read of the same data
// query's rows, their texts written to a file in one pass.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <string>

#include "../../support/ConsultaBruta.h"
#include "../../support/Cronometro.h"
#include "NotaComCaixas.h"
#include "edoc/expedition/ExpedicaoArquivo.h"
#include "platform/db/dataset/Query.h"

using namespace velta;

namespace {

using velta::bench::Ms;

constexpr int kCaixasCsv = 5000;

// The layouts' 12 fields: texts, numbers, a date, a time and a fixed text.
const std::pair<const char*, const char*> kCamposCsv[] = {
    {"NUMERO_NOTA", "000000000"},
    {"CHAVE_ACESSO", "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"},
    {"NUMERO_PEDIDO", "00000000"},
    {"CODIGO_PRODUTO", "000000"},
    {"DESCRICAO_PRODUTO", "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"},
    {"NUMERO_CAIXA", "XXXXXXXXXXXX"},
    {"LOTE", "XXXXXXXXXX"},
    {"QUANTIDADE", "9999"},
    {"PESO_LIQUIDO", "999990,000"},
    {"DATA_PRODUCAO", "dd/mm/yyyy"},
    {"HORA_LEITURA", "hh24:mi:ss"},
    {"TEXTO_FIXO", "VELTA"}};

bench::BaseExpedicao& TheFixtureCsv() {
    static bench::BaseExpedicao f(kCaixasCsv, "1234.5", {{1, "E"}, {2, "J"}}, kCamposCsv);
    return f;
}

// The floor: the same rows read raw and their texts written in one pass.
double RawCsvMs(db::Database& d, const std::string& sqlDados, const std::string& arquivo) {
    bench::ConsultaBruta dados(d, sqlDados);
    db::Params pd;
    pd.CreateParam("ID_NOTA_FISCAL").SetAsFloat(1);
    const auto inicio = std::chrono::steady_clock::now();
    std::string texto;
    sqlite3_reset(dados.stmt);
    sqlite3_bind_double(dados.stmt, 1, 1);
    while (sqlite3_step(dados.stmt) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(dados.stmt); ++c) {
            if (c > 0)
                texto += ';';
            if (const unsigned char* t = sqlite3_column_text(dados.stmt, c))
                texto += reinterpret_cast<const char*>(t);
        }
        texto += "\r\n";
    }
    std::ofstream(arquivo, std::ios::binary | std::ios::trunc) << texto;
    return Ms(inicio);
}

void Mede(benchmark::State& state, int layout, const char* extensao) {
    bench::BaseExpedicao& f = TheFixtureCsv();
    db::Database& d = f.base.Db();
    const std::string arquivo = f.pasta + "/EXPEDICAO_NF4711" + extensao;
    const std::string piso = f.pasta + "/piso.txt";
    bench::MedeArquivoExpedicao(
        state, d, layout, arquivo, 500,
        [&](db::Query& dados, std::string& campo) {
            if (layout == 1)
                edoc::gerarArquivoCsvLayout(d, dados, layout, arquivo, campo);
            else
                edoc::gerarArquivoJsonLayout(d, dados, layout, arquivo, campo);
        },
        [&](const std::string& sqlDados) { return RawCsvMs(d, sqlDados, piso); });
}

void BM_ArquivoExpedicaoCsv5000x12(benchmark::State& state) {
    Mede(state, 1, ".csv");
}
BENCHMARK(BM_ArquivoExpedicaoCsv5000x12)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ArquivoExpedicaoJson5000x12(benchmark::State& state) {
    Mede(state, 2, ".json");
}
BENCHMARK(BM_ArquivoExpedicaoJson5000x12)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
