// The payment-modality dialog's work per scanned code and per change of
// field rules, each against its floor in the same run ("raw_ms", "ratio"):
// - 10 000 bank-slip barcodes checked and split by the demo's Banco do
//   Brasil layout into a modality row (target under 0.2 ms a code; floor
//   each code checked, its layout read raw as the dialog reads it for every
//   code, its statement prepared once, and the code cut into the layout's
//   pieces; the check alone is "check_ms", "ratio_to_check");
// - the field rules of one bank applied to its table's codes, all twelve
//   tabs in turn (target under 5 ms a change; floor the same control
//   properties set directly on controls found beforehand).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>
#include <utility>
#include <vector>

#include "../support/BancoDemo.h"
#include "../support/ConsultaBruta.h"
#include "../support/Cronometro.h"
#include "framework/global/CheckDigits.h"
#include "framework/global/DataBaseAccess.h"
#include "payables/LeiauteBoleto.h"
#include "payables/RegrasBancoModalidade.h"
#include "payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/MemTable.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"

using namespace velta;

namespace {

using velta::bench::Ms;
using velta::bench::Relogio;

// 44-digit slip barcodes of Banco do Brasil with their general digit.
std::vector<std::string> CodigosBB(int quantos) {
    std::vector<std::string> codigos;
    for (int i = 0; i < quantos; ++i) {
        std::string semDigito = "0019" + std::string("1000") + "00000" + std::to_string(10000 + i) +
                                "0000002000000" + std::to_string(100000000000LL + i);
        int soma = 0;
        int peso = 2;
        for (auto c = semDigito.rbegin(); c != semDigito.rend(); ++c) {
            soma += (*c - '0') * peso;
            peso = peso == 9 ? 2 : peso + 1;
        }
        const int resto = 11 - soma % 11;
        const int digito = resto == 0 || resto == 10 || resto == 11 ? 1 : resto;
        codigos.push_back(semDigito.substr(0, 4) + std::to_string(digito) + semDigito.substr(4));
    }
    return codigos;
}

void BM_DivideDezMilCodigos(benchmark::State& state) {
    bench::BancoDemo banco;
    const std::vector<std::string> codigos = CodigosBB(10000);
    db::MemTable linha;
    for (const char* c : {"CODIGO_BANCO", "MOEDA", "DIGITO_CODIGO_BARRA", "FATOR_VENCIMENTO",
                          "NOSSO_NUMERO", "CARTEIRA"})
        linha.AddFieldDef(c, db::FieldType::String, 20);
    linha.AddFieldDef("VALOR_DOCUMENTO", db::FieldType::Float);
    linha.CreateDataSet();
    linha.Append();
    bench::ConsultaBruta leiaute(banco.Db(),
                                 "SELECT NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO"
                                 " FROM VELTA_FIN.V_CONFIG_BOLETO WHERE ID_TIPO_CODBAR ="
                                 " :id_tipo_codbar AND TIPO = :tipo ORDER BY ORDEM");
    for (std::size_t i = 0; i < leiaute.t.slots.size(); ++i)
        sqlite3_bind_int(leiaute.stmt, static_cast<int>(i) + 1,
                         leiaute.t.slots[i].name == "tipo" ? 0 : 44401);
    std::vector<std::pair<std::string, std::string>> pedacos;
    double tela = 0, cru = 0, conferencia = 0;
    int validos = 0;
    for (auto _ : state) {
        const auto inicio = Relogio::now();
        for (const std::string& c : codigos)
            if (ValidaCodigoBarras(c))
                payables::DivideCodigoBoleto(payables::LeLeiauteBoleto(banco.Db(), 44401, 0), c,
                                             linha);
        tela = Ms(inicio);
        const auto bruto = Relogio::now();
        for (const std::string& c : codigos) {
            if (!ValidaCodigoBarras(c))
                continue;
            pedacos.clear();
            sqlite3_reset(leiaute.stmt);
            while (sqlite3_step(leiaute.stmt) == SQLITE_ROW) {
                const auto* nome =
                    reinterpret_cast<const char*>(sqlite3_column_text(leiaute.stmt, 0));
                const int posicao = sqlite3_column_int(leiaute.stmt, 2);
                const int tamanho = sqlite3_column_int(leiaute.stmt, 3);
                pedacos.emplace_back(nome != nullptr ? nome : "",
                                     c.substr(static_cast<std::size_t>(posicao - 1),
                                              static_cast<std::size_t>(tamanho)));
            }
            benchmark::DoNotOptimize(pedacos.data());
        }
        cru = Ms(bruto);
        const auto inicioConferencia = Relogio::now();
        validos = 0;
        for (const std::string& c : codigos)
            validos += ValidaCodigoBarras(c) ? 1 : 0;
        conferencia = Ms(inicioConferencia);
    }
    if (pedacos.empty())
        state.SkipWithError("the floor read no layout");
    state.counters["codes"] = validos;
    state.counters["run_ms"] = tela;
    state.counters["per_code_ms"] = tela / static_cast<double>(codigos.size());
    state.counters["raw_ms"] = cru;
    state.counters["ratio"] = cru > 0 ? tela / cru : 0;
    state.counters["check_ms"] = conferencia;
    state.counters["ratio_to_check"] = conferencia > 0 ? tela / conferencia : 0;
}
BENCHMARK(BM_DivideDezMilCodigos)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AjustaCamposModalidade(benchmark::State& state) {
    ui::HeadlessBackend backend;
    ui::App().SetBackend(&backend);
    auto* dialogo = ui::Create<TF_Titulo_Pagar_Detalhe_Modalidade>(nullptr);
    db::MemTable linha;
    for (const char* c : {"MODALIDADE_PAGAMENTO", "PAGAMENTO_FGTS", "FINALIDADE_DOC",
                          "TIPO_DOCUMENTO", "CAMPO_LIVRE", "CODIGO_BANCO_FORNECEDOR"})
        linha.AddFieldDef(c, db::FieldType::String, 20);
    linha.CreateDataSet();
    linha.Append();
    // Every (bank, code) of the tables, and what the engine touches for it.
    struct Mudanca {
        const payables::RegrasBanco* regras;
        std::string codigo;
        std::vector<ui::Control*> controles;
    };
    std::vector<Mudanca> mudancas;
    for (const payables::RegrasBanco& r : payables::TabelasRegrasBanco())
        for (const payables::LinhaRegraBanco& l : r.linhas) {
            Mudanca m{&r, std::string(l.codigos).substr(0, std::string(l.codigos).find(',')), {}};
            for (const char* aba : r.abasPagina)
                m.controles.push_back(dialogo->Find<ui::Control>(aba));
            for (const auto& p : r.tributos)
                m.controles.push_back(dialogo->Find<ui::Control>(p.painel));
            for (const auto& h : r.habilitacoes)
                for (const char* c : h.controles)
                    if (std::string(c).find('#') == std::string::npos)
                        m.controles.push_back(dialogo->Find<ui::Control>(c));
            mudancas.push_back(std::move(m));
        }
    double tela = 0, cru = 0;
    for (auto _ : state) {
        const auto inicio = Relogio::now();
        for (const Mudanca& m : mudancas) {
            linha.FieldByName("MODALIDADE_PAGAMENTO").SetAsString(m.codigo);
            payables::AmbienteRegras a;
            a.form = dialogo;
            a.linha = &linha;
            a.habilitaBotao = [](const std::string&, int, bool) {};
            payables::AplicaRegrasBanco(*m.regras, a);
        }
        tela = Ms(inicio);
        const auto bruto = Relogio::now();
        for (const Mudanca& m : mudancas) {
            linha.FieldByName("MODALIDADE_PAGAMENTO").SetAsString(m.codigo);
            for (ui::Control* c : m.controles) {
                if (auto* t = dynamic_cast<ui::TabSheet*>(c))
                    t->SetTabVisible(true);
                else
                    c->SetVisible(true);
                c->SetEnabled(true);
            }
        }
        cru = Ms(bruto);
    }
    state.counters["changes"] = static_cast<double>(mudancas.size());
    state.counters["per_change_ms"] = tela / static_cast<double>(mudancas.size());
    state.counters["run_ms"] = tela;
    state.counters["raw_ms"] = cru;
    state.counters["ratio"] = cru > 0 ? tela / cru : 0;
    ui::Free(dialogo);
}
BENCHMARK(BM_AjustaCamposModalidade)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
