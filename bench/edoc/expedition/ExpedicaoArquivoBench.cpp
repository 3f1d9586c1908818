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
#include <filesystem>
#include <memory>
#include <string>

#include "../../support/BancoArquivo.h"
#include "../../support/ConsultaBruta.h"
#include "edoc/expedition/ExpedicaoArquivo.h"
#include "platform/db/dataset/Query.h"

using namespace velta;

namespace {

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

struct Fixture {
    std::unique_ptr<bench::BancoArquivo> base;
    std::string pasta;
};

Fixture& TheFixture() {
    static Fixture f;
    if (f.base)
        return f;
    f.base = std::make_unique<bench::BancoArquivo>();
    db::Database& d = f.base->Db();
    f.base->InsereEmpresa();
    d.ExecSQL(
        "INSERT INTO VELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, "
        "SERIE, CHAVE_ACESSO, DATA_EMISSAO) VALUES (1, 1, 4711, '1', "
        "'35240511222333000181550010000047111000047110', TRUNC(SYSDATE))");
    d.ExecSQL(
        "INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO) VALUES "
        "(10, 1, 31415)");
    d.ExecSQL(
        "INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
        "ID_NOTA_FISCAL, SEQUENCIAL_PEDIDO) VALUES (1, 1, 4711, 1, 10)");
    d.ExecSQL(
        "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_MATERIAL, DESCRICAO) VALUES "
        "(1, 100, 'PICANHA BOVINA RESFRIADA')");
    d.ExecSQL(
        "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_PRODUTO) VALUES (101, 10, 1)");
    d.StartTransaction();
    for (int i = 1; i <= kCaixas; ++i) {
        const std::string n = std::to_string(i);
        d.ExecSQL(
            "INSERT INTO VELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, "
            "SEQUENCIAL_PRODUTO, PESO, PESO_EMBALAGEM, QUANTIDADE, NUMERO_CAIXA, ID_LOTE, "
            "DATA_PRODUCAO, DATA_MOVIMENTACAO) VALUES (" +
            n + ", 101, 1, 25.125, 0.6, 1, 'CX" + n + "', 'L" + std::to_string(i % 7) +
            "', TRUNC(SYSDATE) - 2, SYSDATE)");
    }
    d.ExecSQL(
        "INSERT INTO VELTA_VEN.LAYOUT_ARQUIVO_EXP_REC (ID_LAYOUT_ARQUIVO_EXP_REC, FORMATO) "
        "VALUES (1, 'F')");
    int ordem = 0;
    for (const auto& [campo, formato] : kCampos) {
        ++ordem;
        db::Params p;
        p.CreateParam("ORDEM").SetAsInteger(ordem);
        p.CreateParam("CAMPO").SetAsString(campo);
        p.CreateParam("FORMATO").SetAsString(formato);
        d.ExecSQL(
            "INSERT INTO VELTA_VEN.LAYOUT_EXP_REC_CAMPOS (ID_LAYOUT_EXP_REC_CAMPOS, "
            "ID_LAYOUT_ARQUIVO_EXP_REC, CAMPO, FORMATO, ORDEM) VALUES (:ORDEM, 1, :CAMPO, "
            ":FORMATO, :ORDEM)",
            p);
    }
    d.Commit();
    f.pasta = std::filesystem::path(f.base->Arquivo()).parent_path().string();
    return f;
}

std::string ConsultaDados(db::Database& d) {
    db::Query campos("Q_LayoutArquivoCampos");
    campos.SQL().SetText(
        "SELECT A.CAMPO, D.DESCRICAO, A.FORMATO FROM VELTA_VEN.V_ARQUIVO_EXPEDICAO A JOIN "
        "VELTA_VEN.V_EXP_EXPEDICAO_CAMPOS_DISP D ON D.CAMPO = A.CAMPO WHERE "
        "A.ID_LAYOUT_ARQUIVO_EXP_REC = 1 ORDER BY A.ORDEM");
    campos.Open();
    std::string campo;
    return edoc::montarConsultaDadosExpedicao(d, campos, campo);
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
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio)
        .count();
}

void BM_ArquivoExpedicaoFixo500x20(benchmark::State& state) {
    Fixture& f = TheFixture();
    db::Database& d = f.base->Db();
    const std::string arquivo = f.pasta + "/EXPEDICAO_NF4711.txt";
    double nosso = 0, raw = 0;
    int iteracoes = 0;
    std::uintmax_t bytes = 0;
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        db::Query dados("Q_Dados");
        dados.SQL().SetText(ConsultaDados(d));
        dados.ParamByName("ID_NOTA_FISCAL").SetAsFloat(1);
        dados.Open();
        std::string campo;
        edoc::gerarArquivoLayout(d, dados, "F", kLayout, arquivo, campo);
        dados.Close();
        nosso +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio)
                .count();
        bytes = std::filesystem::file_size(arquivo);
        raw += RawMs(d, ConsultaDados(d));
        ++iteracoes;
    }
    state.counters["ms"] = nosso / iteracoes;
    state.counters["raw_ms"] = raw / iteracoes;
    state.counters["ratio"] = raw > 0 ? nosso / raw : 0;
    state.counters["target_ms"] = 1000;
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ArquivoExpedicaoFixo500x20)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
