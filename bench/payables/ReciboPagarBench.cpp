// Payment receipts of the payable titles on the demo database: 500
// receipts of layout B (500 creditors, one paid title each) laid out and
// written as one PDF, against raw cairo drawing the same texts into a PDF
// in the same run ("raw_ms", "ratio"); target under 3 s.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "../support/BancoDemo.h"
#include "../support/Cronometro.h"
#include "../support/PaginaCairo.h"
#include "framework/global/KeyLists.h"
#include "payables/U_Titulo_Pagar_DataPagamento.h"
#include "platform/db/Params.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"

using namespace velta;

namespace {

using velta::bench::Ms;
using velta::bench::Relogio;

constexpr int kRecibos = 500;
constexpr int kPrimeiroRecibo = 950000;

// One supplier with one title paid in full yesterday per receipt.
void CredoresPagos(db::Database& d) {
    d.StartTransaction();
    d.ExecSQL("UPDATE VELTA.CONFIG_VELTA SET IMPRIME_RECIBO_PAGAR = 'LAYOUT_B'");
    d.ExecSQL(
        "INSERT INTO VELTA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, PAGAR)"
        " VALUES (95001, 'Pagamento bancário', 'B', 1)");
    for (int i = 0; i < kRecibos; ++i) {
        db::Params p;
        p.CreateParam("K").SetAsInteger(kPrimeiroRecibo + i);
        p.CreateParam("V").SetAsInteger(100 + i);
        d.ExecSQL(
            "INSERT INTO VELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, SITUACAO,"
            " TIPO_PESSOA, CGC, ENDERECO, NUMERO, CIDADE, UF)"
            " VALUES (:K, 'Fornecedor ' || :K, 'A', 'J', '44555666000181', 'Rua do Gado',"
            " TO_CHAR(:K), 'Dourados', 'MS')",
            p);
        d.ExecSQL(
            "INSERT INTO VELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA,"
            " CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, CODIGO_FORNECEDOR, VALOR, DATA_EMISSAO,"
            " DATA_VENCIMENTO, DATA_BAIXA, ORIGEM, OBSERVACAO)"
            " VALUES (:K, 1, 1, 'R' || :K, :K, :V, TRUNC(SYSDATE) - 30, TRUNC(SYSDATE) - 1,"
            " TRUNC(SYSDATE) - 1, 'D', 'Compra de gado')",
            p);
        d.ExecSQL(
            "INSERT INTO VELTA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR,"
            " DATA, CODIGO_TIPO_BAIXA, VALOR_LIQUIDO, VALOR_BRUTO)"
            " VALUES (:K, :K, TRUNC(SYSDATE) - 1, 95001, :V, :V)",
            p);
    }
    d.Commit();
    std::vector<rtl::Variant> chaves;
    for (int i = 0; i < kRecibos; ++i)
        chaves.emplace_back(static_cast<double>(kPrimeiroRecibo + i));
    GravaClausulaIn(0, chaves);
}

void BM_RecibosLayoutB(benchmark::State& state) {
    bench::BancoDemo banco;
    ui::HeadlessBackend backend;
    ui::App().SetBackend(&backend);
    CredoresPagos(banco.Db());
    auto* dialogo = ui::App().CreateForm<TF_Titulo_Pagar_DataPagamento>();
    for (db::Query* e : {&dialogo->Q_Empresa_Report, &dialogo->Q_Firma}) {
        e->ParamByName("CODIGO_EMPRESA").SetAsInteger(1);
        e->Open();
    }
    double pdf = 0, bruta = 0;
    int paginas = 0;
    for (auto _ : state) {
        auto inicio = Relogio::now();
        dialogo->Q_Recibo.Close();
        dialogo->Q_Recibo.Open();
        auto relatorio = dialogo->Relatorio("LAYOUT_B");
        const report::Document documento = relatorio->Generate();
        const std::string bytes = documento.Pdf();
        pdf = Ms(inicio);
        paginas = documento.PageCount();
        std::vector<std::vector<std::string>> textos;
        for (int p = 0; p < paginas; ++p)
            textos.push_back(documento.Texts(p));
        inicio = Relogio::now();
        const std::string cru = piso::TextosPorLinha(textos, 9);
        bruta = Ms(inicio);
        benchmark::DoNotOptimize(bytes);
        benchmark::DoNotOptimize(cru);
    }
    state.counters["receipts"] = paginas;
    state.counters["pdf_ms"] = pdf;
    state.counters["raw_ms"] = bruta;
    state.counters["ratio"] = bruta > 0 ? pdf / bruta : 0;
    ui::Free(dialogo);
    ui::App().SetBackend(nullptr);
}
BENCHMARK(BM_RecibosLayoutB)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
