// The registration body of 500 titles of the bank-collection service (the
// 59 mapped fields and the observation's messages, reopened per title)
// against a raw ordered nlohmann dump of the same objects from values read
// beforehand, in the same run ("raw_ms", "ratio"). Targets: under 50 ms, at
// most twice the raw dump.
#include <benchmark/benchmark.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "../support/BancoDemo.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "receivables/plugboleto/UDeDadosParaJSON.h"

using namespace velta;

namespace {

constexpr int kTitulosBoleto = 500;
using RelogioBoleto = std::chrono::steady_clock;

double MsBoleto(RelogioBoleto::time_point desde) {
    return std::chrono::duration<double, std::milli>(RelogioBoleto::now() - desde).count();
}

void BM_CorpoRegistroPlugBoleto(benchmark::State& state) {
    bench::BancoDemo banco;
    db::Database& d = banco.Db();
    d.StartTransaction();
    for (int i = 0; i < kTitulosBoleto; ++i) {
        db::Params p;
        p.CreateParam("K").SetAsInteger(200000 + i);
        d.ExecSQL(
            "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA,"
            " NUMERO_TITULO, NUMERO_TITULO_BANCO, CODIGO_CLIENTE, CODIGO_BANCO, VALOR,"
            " DATA_EMISSAO, DATA_VENCIMENTO, SEQUENCIAL_CONTA_CORRENTE) VALUES (:K, 1,"
            " TO_CHAR(:K), TO_CHAR(:K), 1004, 237, 1234.56 + :K, TRUNC(SYSDATE),"
            " TRUNC(SYSDATE) + 30, 5601)",
            p);
    }
    d.Commit();
    db::Query titulos;
    titulos.SQL().SetText(
        "SELECT TR.SEQUENCIAL_TITULO_RECEBER, TR.NUMERO_TITULO, TR.NUMERO_TITULO_BANCO, TR.VALOR,"
        "       TR.DATA_EMISSAO, TR.DATA_VENCIMENTO, LPAD(TR.CODIGO_BANCO, 3, '0') CODIGO_BANCO,"
        "       CC.NUMERO_CONTA CONTA_CORRENTE_DEFAULT, CC.DIGITO DIGITO_CONTA_CORRENTE_DEFAULT,"
        "       C.RAZAO_SOCIAL NOME_CLIENTE, C.ENDERECO, C.BAIRRO, C.UF, 'Brasil' "
        "SacadoEnderecoPais,"
        "       'true' hibrido, 0 DESCONTO_ABATIMENTO, 0 VALOR_MULTA, 0 DIAS_PROTESTO"
        "  FROM VELTA_FIN.TITULO_RECEBER TR"
        "  JOIN VELTA_FIN.CONTA_CORRENTE CC"
        "    ON CC.SEQUENCIAL_CONTA_CORRENTE = TR.SEQUENCIAL_CONTA_CORRENTE"
        "  LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = TR.CODIGO_CLIENTE"
        " WHERE TR.SEQUENCIAL_TITULO_RECEBER >= 200000 ORDER BY 1");
    titulos.Open();
    db::Query observacao;
    observacao.SQL().SetText(
        "SELECT 'Não receber após o vencimento. Juros de mora de 1% ao mês. Protesto em 5 dias.'"
        " OBSERVACAO_BOLETO FROM DUAL");
    // The values of the same objects, read beforehand for the raw dump.
    const TListaCampos& campos = CamposBoletoPlugBoleto();
    std::vector<std::vector<std::string>> valores;
    for (titulos.First(); !titulos.Eof(); titulos.Next()) {
        std::vector<std::string> linha;
        for (const TDeDadosParaJSON& c : campos) {
            db::Field* f =
                c.NomeColunaDataSet.empty() ? nullptr : titulos.FindField(c.NomeColunaDataSet);
            linha.push_back(f ? f->AsString() : std::string());
        }
        valores.push_back(std::move(linha));
    }
    double corpo = 0, bruto = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto inicio = RelogioBoleto::now();
        const std::string json = MontaJSONBoletos(&titulos, campos, &observacao);
        corpo = MsBoleto(inicio);
        bytes = json.size();
        inicio = RelogioBoleto::now();
        nlohmann::ordered_json lista = nlohmann::ordered_json::array();
        for (const auto& linha : valores) {
            nlohmann::ordered_json o = nlohmann::ordered_json::object();
            for (std::size_t i = 0; i < campos.size(); ++i)
                o[campos[i].NomeColunaAPI] = linha[i];
            for (int k = 1; k <= 3; ++k)
                o["TituloMensagem0" + std::to_string(k)] = "Mensagem do boleto.";
            lista.push_back(std::move(o));
        }
        const std::string raw = lista.dump();
        bruto = MsBoleto(inicio);
        benchmark::DoNotOptimize(raw);
    }
    state.counters["titles"] = kTitulosBoleto;
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["body_ms"] = corpo;
    state.counters["raw_ms"] = bruto;
    state.counters["ratio"] = bruto > 0 ? corpo / bruto : 0;
}
BENCHMARK(BM_CorpoRegistroPlugBoleto)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
