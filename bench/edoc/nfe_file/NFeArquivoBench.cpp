// The web issuer's hand-off of kind "F" for 200 billed invoices of 30 items
// each (TF_NFe.gerarNFe: blocks, stored copies and the file) on a file
// database, against the floor of the same run: the document query and each
// document's item query, translated, stepped through sqlite3_step on the
// same connection. The first run, which prepares the statements, runs
// before the clock. Counters: "ms", "raw_ms", "ratio" (target: at most 1 s
// and at most twice the floor), "first_ms" (the first run).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "../../support/BancoArquivo.h"
#include "../../support/ConsultaBruta.h"
#include "../../support/Cronometro.h"
#include "../../support/PastaTemporaria.h"
#include "edoc/nfe_file/U_NFe.h"
#include "edoc/nfe_file/U_NFe_Arquivo.h"
#include "framework/global/KeyLists.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"

using namespace velta;

namespace {

using velta::bench::Ms;

constexpr int kNotas = 200;
constexpr int kItens = 30;

struct Fixture {
    std::unique_ptr<velta::bench::BancoArquivo> base;
    std::unique_ptr<velta::bench::PastaTemporaria> pasta;  // the files written
    TNronf chaves{};
};

void Fill(db::Database& d, const std::string& pasta) {
    d.ExecSQL(
        "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CGC, UF, CEP, "
        "TIPO_PESSOA, ENDERECO, NUMERO, BAIRRO, CIDADE, TELEFONE) VALUES (1, 'Frigorífico', "
        "'FRIGO', '12.345.678/0001-95', 'SP', '01310-100', 'J', 'Avenida Paulista', '1000', "
        "'Bela Vista', 'SÃO PAULO', '1133334444')");
    d.ExecSQL(
        "INSERT INTO VELTA_VEN.PARAMETROS (CODIGO_EMPRESA, PASTA_DESTINO_NFE, "
        "IDENTIFICACAO_AMBIENTE_NFE, TIPO_EMISSOR, IMPRIME_DANFE_CONFERENCIA, VERSAO_XML_NFE) "
        "VALUES (1, '" +
        pasta + "', 2, 2, 0, '2.00')");
    d.ExecSQL(
        "INSERT INTO VELTA_FIN.CIDADE (CODIGO_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) "
        "VALUES (1, 'SÃO PAULO', 'SP', 3550308)");
    d.ExecSQL(
        "INSERT INTO VELTA_FIN.CEP (CEP, LOGRADOURO, CODIGO_CIDADE, BAIRRO) "
        "VALUES ('01310-100', 'AVENIDA PAULISTA', 1, 'BELA VISTA')");
    d.ExecSQL("INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (1, 'Cliente')");
    d.ExecSQL(
        "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, TIPO_PESSOA, CGC, "
        "ENDERECO, NUMERO, BAIRRO, CIDADE, UF, CEP, ID_ENTIDADE) VALUES (1, 'Açougue Ltda', 'J', "
        "'11.222.333/0001-81', 'Rua A', '1', 'Centro', 'SÃO PAULO', 'SP', '01310-100', 1)");
    d.ExecSQL(
        "INSERT INTO VELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) "
        "VALUES (1, 'Venda')");
    d.ExecSQL("INSERT INTO VELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (1, 1)");
    d.ExecSQL(
        "INSERT INTO VELTA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM) "
        "VALUES (1, '0201.30.00')");
    d.StartTransaction();
    db::Statement produto = d.Prepare(
        "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO_FATURAMENTO, "
        "UNIDADE, TIPO_UNIDADE, ID_CLASSIFICACAO_FISCAL) VALUES (:P, :P, 'CORTE BOVINO', 'KG', "
        "'P', 1)");
    db::Statement pedido = d.Prepare(
        "INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
        "NUMERO_PEDIDO, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (:N, 1, 1, :N, 1)");
    db::Statement nota = d.Prepare(
        "INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
        "SERIE, DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, "
        "ID_NOTA_FISCAL, TIPO_FRETE, VALOR_PRODUTOS, VALOR_TOTAL) VALUES (:N, 1, :N, '1', "
        "SYSDATE, SYSDATE, 1, 1, :N, :N, 'C', 3000, 3000)");
    db::Statement tributo = d.Prepare(
        "INSERT INTO VELTA_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
        "CODIGO_NATUREZA_OPERACAO, TIPO_IMPOSTO, TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, "
        "VALOR_IMPOSTO, DEBITO_CREDITO) VALUES (:N, :N, 5101, 1, 1, 3000, 12, 360, 'D')");
    db::Statement item = d.Prepare(
        "INSERT INTO VELTA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA_PRODUTO, "
        "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO, "
        "VALOR_TOTAL, CODIGO_NATUREZA_OPERACAO, SITUACAO_TRIBUTARIA, MODALIDADE_BC, BASE_ICMS, "
        "ALIQUOTA_ICMS_NFE, VALOR_ICMS_NFE, SITUACAO_PIS, SITUACAO_COFINS) VALUES (:I, :N, :P, 2, "
        "10, 10, 100, 5101, '000', 3, 100, 12, 12, '07', '07')");
    db::Params p;
    for (int i = 1; i <= kItens; ++i) {
        p.CreateParam("P").SetAsInteger(i);
        produto.Execute(p);
    }
    for (int n = 1; n <= kNotas; ++n) {
        p.CreateParam("N").SetAsInteger(n);
        pedido.Execute(p);
        nota.Execute(p);
        tributo.Execute(p);
        for (int i = 1; i <= kItens; ++i) {
            p.CreateParam("I").SetAsInteger((n - 1) * kItens + i);
            p.CreateParam("P").SetAsInteger(i);
            item.Execute(p);
        }
    }
    d.Commit();
}

Fixture& TheFixture() {
    static Fixture f = [] {
        Fixture x;
        x.base = std::make_unique<velta::bench::BancoArquivo>();
        x.pasta = std::make_unique<velta::bench::PastaTemporaria>("nfe");
        Fill(x.base->Db(), x.pasta->Caminho());
        for (int n = 0; n < kNotas; ++n)
            x.chaves[n] = n + 1;
        return x;
    }();
    return f;
}

using Bruto = velta::bench::ConsultaBruta;

// The floor: the kind's document query and each document's item query, the
// texts translated before the clock starts.
[[gnu::noinline]] double RawMs(db::Database& d) {
    const auto& consultas = nfe_arquivo::Consultas(nfe_arquivo::Tipo::F);
    Bruto documentos(d, consultas.documentos);
    Bruto itens(d, consultas.itens);
    const auto inicio = std::chrono::steady_clock::now();
    db::Params p;
    p.CreateParam("AMBIENTE").SetAsFloat(2);
    documentos.Passos(p);
    for (int n = 1; n <= kNotas; ++n) {
        p.CreateParam("SEQUENCIAL").SetAsFloat(n);
        itens.Passos(p);
    }
    return Ms(inicio);
}

void BM_GerarNFe_F_200x30(benchmark::State& state) {
    Fixture& f = TheFixture();
    ui::HeadlessBackend backend;
    ui::App().SetBackend(&backend);
    TF_NFe* nfe = ui::Create<TF_NFe>(&ui::App());
    // The first run translates and prepares the statements of the kind once,
    // as the floor prepares its own before its clock: not timed.
    backend.ExpectMessageContaining("gerado com sucesso!");
    const auto antes = std::chrono::steady_clock::now();
    nfe->gerarNFe(f.chaves, kNotas, "F", -1, 0);
    const double primeiraMs = Ms(antes);
    std::filesystem::remove(nfe->ArquivoGerado());
    double nosso = 0, raw = 0;
    int iteracoes = 0;
    for (auto _ : state) {
        backend.ExpectMessageContaining("gerado com sucesso!");
        const auto inicio = std::chrono::steady_clock::now();
        nfe->gerarNFe(f.chaves, kNotas, "F", -1, 0);
        nosso += Ms(inicio);
        state.PauseTiming();
        std::filesystem::remove(nfe->ArquivoGerado());
        InsereClausulaIn(1, rtl::Variant(0.0));  // key list 1 as the floor reads it
        LimpaClausulaIn(1);
        for (int n = 1; n <= kNotas; ++n)
            InsereClausulaIn(1, rtl::Variant(static_cast<double>(n)));
        raw += RawMs(f.base->Db());
        state.ResumeTiming();
        ++iteracoes;
    }
    if (!backend.Failures().empty())
        state.SkipWithError(backend.Failures().front().c_str());
    ui::Free(nfe);
    state.counters["first_ms"] = primeiraMs;
    state.counters["ms"] = nosso / iteracoes;
    state.counters["raw_ms"] = raw / iteracoes;
    state.counters["ratio"] = nosso / raw;
}

}  // namespace

BENCHMARK(BM_GerarNFe_F_200x30)->Unit(benchmark::kMillisecond)->Iterations(5);
