// The expedition file of an invoice of 500 boxes in a fixed-width layout of
// 20 fields ("F"): the data query built and read, every cell formatted
// (texts padded, numbers and times rendered by the database), the file
// written. Target: 1 s and at most twice the floor of the same run
// ("raw_ms", "ratio"): the layout's format lookup of each of the 20 fields,
// prepared once on raw sqlite3, the raw read of the data query's 500 rows
// and their texts padded to their fields' widths, written in one pass.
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

double RawMs(db::Database& d, const std::string& sqlDados, const std::string& arquivo) {
    bench::ConsultaBruta formato(d, edoc::sqlLocalizaFormatoCampo());
    bench::ConsultaBruta dados(d, sqlDados);
    db::Params p;
    p.CreateParam("ID_LAYOUT").SetAsFloat(kLayout);
    p.CreateParam("VALOR").SetAsFloat(1);
    const auto inicio = std::chrono::steady_clock::now();
    int linhas = 0;
    for (int campo = 1; campo <= 20; ++campo) {
        p.ParamByName("VALOR").SetAsFloat(campo);
        linhas += formato.Passos(p);
    }
    std::string texto;
    sqlite3_reset(dados.stmt);
    sqlite3_bind_double(dados.stmt, 1, 1);
    while (sqlite3_step(dados.stmt) == SQLITE_ROW) {
        const int colunas = sqlite3_column_count(dados.stmt);
        for (int c = 0; c < colunas; ++c) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(dados.stmt, c));
            std::string valor = t ? t : "";
            if (c < static_cast<int>(std::size(kCampos)))
                valor.resize(std::char_traits<char>::length(kCampos[c].second), ' ');
            texto += valor;
        }
        texto += "\r\n";
        ++linhas;
    }
    std::ofstream(arquivo, std::ios::binary | std::ios::trunc) << texto;
    benchmark::DoNotOptimize(linhas);
    return Ms(inicio);
}

void BM_ArquivoExpedicaoFixo500x20(benchmark::State& state) {
    bench::BaseExpedicao& f = TheFixture();
    db::Database& d = f.base.Db();
    const std::string arquivo = f.pasta + "/EXPEDICAO_NF4711.txt";
    const std::string piso = f.pasta + "/piso.txt";
    bench::MedeArquivoExpedicao(
        state, d, kLayout, arquivo, 1000,
        [&](db::Query& dados, std::string& campo) {
            edoc::gerarArquivoLayout(d, dados, "F", kLayout, arquivo, campo);
        },
        [&](const std::string& sqlDados) { return RawMs(d, sqlDados, piso); });
}
BENCHMARK(BM_ArquivoExpedicaoFixo500x20)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
