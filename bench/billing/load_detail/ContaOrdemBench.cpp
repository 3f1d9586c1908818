// The closing of a load's remittance on behalf of an acquirer with 200
// orders (target under 200 ms): each row's key checked, its sale invoice
// referenced on the order's remittance invoice and the NF-e generated again.
//
// Against its floor measured in the same run: the 200 references written by
// a prepared sqlite3 INSERT loop.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <functional>
#include <string>

#include "../../support/BancoMemoria.h"
#include "billing/console/U_Faturamento.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"
#include "platform/ui/KitEditors.h"

using namespace velta;
using velta::bench::Ms;
using velta::bench::Relogio;

namespace {

constexpr int kPedidos = 200;
const std::string kCnpj = "34128745000152";

// The access key of sale invoice `numero` of the acquirer, with its digit.
std::string Chave(int numero) {
    std::string n = std::to_string(numero);
    std::string c =
        "351808" + kCnpj + "55001" + std::string(9 - n.size(), '0') + n + "1" + "12345678";
    int soma = 0, peso = 2;
    for (auto it = c.rbegin(); it != c.rend(); ++it) {
        soma += (*it - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return c + std::to_string(resto < 2 ? 0 : 11 - resto);
}

// Headless: "Yes" to the closing's questions, "No" to the save question.
class Bancada : public ui::HeadlessBackend {
public:
    std::function<void(ui::Form&)> acao;
    void RunModal(ui::Form& form) override {
        if (acao)
            acao(form);
        if (!form.ModalCloseAccepted()) {
            form.SetModalResult(ui::mrCancel);
            form.TryCloseModal();
        }
    }
    ui::ModalResult ShowMessageBox(const ui::MessageRequest& r) override {
        if (r.text.rfind("Dados alterados", 0) == 0)
            return ui::mrNo;
        return r.type == ui::MsgDlgType::mtConfirmation ? ui::mrYes : ui::mrOk;
    }
};

struct Ambiente {
    velta::bench::BancoMemoria banco{1};
    db::Database& db = banco.Db();
    Bancada backend;
    TF_Faturamento* console = nullptr;

    void Exec(const std::string& sql) { banco.Exec(sql); }

    Ambiente() {
        ui::App().SetBackend(&backend);
        db.StartTransaction();
        Exec(
            "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, CGC, "
            "UF, CODIGO_PAIS) VALUES (1, 'Frigorífico', 'FRIG', '11.111.111/0001-11', 'SP', "
            "1058)");
        Exec("INSERT INTO VELTA_FIS.PAIS (CODIGO_PAIS, NOME) VALUES (1058, 'Brasil')");
        Exec("INSERT INTO VELTA_VEN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)");
        Exec("INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (900, 'A', 1)");
        Exec(
            "INSERT INTO VELTA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, "
            "ID_ENTIDADE, CGC) VALUES (1, 'Transportes', 900, '22.222.222/0001-22')");
        Exec(
            "INSERT INTO VELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, "
            "EXIGIR_CHAVE_ADIQUIRENTE_ROMAN) VALUES (1, 'Conta e ordem', 1)");
        Exec(
            "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC) VALUES (500, "
            "'Cliente', '11.222.333/0001-81')");
        Exec(
            "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC) VALUES (501, "
            "'Adquirente', '34.128.745/0001-52')");
        Exec(
            "INSERT INTO VELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SITUACAO, "
            "SEQUENCIAL_TRANSPORTADORA, CODIGO_MODALIDADE_FRETE) VALUES (1, 1, TRUNC(SYSDATE) + "
            "0.5, 'F', 1, 0)");
        for (int p = 1; p <= kPedidos; ++p) {
            const std::string ped = std::to_string(p);
            Exec(
                "INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, "
                "SEQUENCIAL_ROMANEIO, SITUACAO, CODIGO_CLIENTE, CODIGO_CLIENTE_REMESSA, "
                "SEQUENCIAL_CATEGORIA_PEDIDO, DATA_EMISSAO) VALUES (" +
                ped + ", 1, " + ped + ", 1, 'A', 500, 501, 1, TRUNC(SYSDATE))");
            Exec(
                "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                "QUANTIDADE, QUANTIDADE_FATURAR, EXPEDIDO) VALUES (" +
                ped + ", " + ped + ", 10, 10, 1)");
            // The order's remittance invoice, its NF-e not yet sent.
            Exec("INSERT INTO VELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO) VALUES (" + ped +
                 ", 'G')");
            Exec(
                "INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, "
                "NOTA_SAIDA, ID_NOTA_FISCAL, SEQUENCIAL_PEDIDO) VALUES (" +
                ped + ", 1, " + ped + ", " + ped + ", " + ped + ")");
            // The acquirer's sale invoice and its key on the order's row.
            Exec(
                "INSERT INTO VELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CHAVE_ACESSO, SITUACAO) "
                "VALUES (" +
                std::to_string(10000 + p) + ", '" + Chave(p) + "', 'A')");
            Exec(
                "INSERT INTO VELTA_VEN.NOTA_VENDA_ADQUIRENTE (ID_NOTA_VENDA_ADQUIRENTE, "
                "SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, CHAVE_ACESSO_NOTA_VENDA) VALUES (" +
                ped + ", 1, " + ped + ", '" + Chave(p) + "')");
        }
        db.Commit();

        console = ui::App().CreateForm<TF_Faturamento>();
        F_Faturamento = console;
        console->Show();
        for (ui::KitCheckBox* c : {&console->cbPendentes, &console->cbAptosFaturar,
                                   &console->cbFaturados, &console->cbAutorizados})
            c->SetChecked(true);
        console->B_Localiza.Click();
        if (!console->Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(1.0)))
            throw std::runtime_error("the load is not listed");
    }
    ~Ambiente() {
        if (console != nullptr) {
            F_Faturamento = nullptr;
            ui::Free(console);
        }
        ui::App().SetBackend(nullptr);
    }

    // Runs `acao` while the detail of the load is shown.
    void Detalhe(const std::function<void(TF_Faturamento_Detalhe_Romaneio&)>& acao) {
        auto* d = ui::Create<TF_Faturamento_Detalhe_Romaneio>(console);
        F_Faturamento_Detalhe_Romaneio = d;
        backend.acao = [&](ui::Form&) { acao(*d); };
        d->AlteraRegistro(console->Q_Romaneio);
        backend.acao = nullptr;
        ui::Free(d);
        F_Faturamento_Detalhe_Romaneio = nullptr;
        if (console->Q_Romaneio.State() != db::DatasetState::Browse)
            console->Q_Romaneio.Cancel();
        console->Q_Romaneio.CancelUpdates();
    }
};

// The references written raw, then removed.
double Piso(sqlite3* h) {
    const auto inicio = Relogio::now();
    sqlite3_exec(h, "SAVEPOINT piso", nullptr, nullptr, nullptr);
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(h,
                       "INSERT INTO VELTA_MAT__NOTA_SAIDA_DOCUMENTOS (ID_NOTA_SAIDA_DOCUMENTOS, "
                       "SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL_REFERENCIADA, CHAVE_ACESSO) "
                       "VALUES (?1, ?2, ?3, ?4)",
                       -1, &ins, nullptr);
    for (int p = 1; p <= kPedidos; ++p) {
        sqlite3_bind_int(ins, 1, 1000000 + p);
        sqlite3_bind_int(ins, 2, p);
        sqlite3_bind_int(ins, 3, 10000 + p);
        const std::string chave = Chave(p);
        sqlite3_bind_text(ins, 4, chave.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(ins);
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    sqlite3_exec(h, "RELEASE piso", nullptr, nullptr, nullptr);
    const double ms = Ms(inicio);
    sqlite3_exec(h,
                 "DELETE FROM VELTA_MAT__NOTA_SAIDA_DOCUMENTOS WHERE ID_NOTA_SAIDA_DOCUMENTOS >= "
                 "1000000",
                 nullptr, nullptr, nullptr);
    return ms;
}

void BM_FechamentoRemessa200Pedidos(benchmark::State& state) {
    static Ambiente a;
    double total = 0, piso = 0;
    int n = 0;
    a.Detalhe([&](TF_Faturamento_Detalhe_Romaneio& d) {
        d.AtivaRemessaContaOrdem();
        for (auto _ : state) {
            const auto inicio = Relogio::now();
            d.b_FecharRemessa.Click();
            total += Ms(inicio);
            state.PauseTiming();
            if (d.b_FecharRemessa.Caption() != "Desfazer Fechar")
                state.SkipWithError("the closing did not go through");
            d.b_FecharRemessa.Click();  // undo, for the next round
            piso += Piso(a.db.Handle());
            ++n;
            state.ResumeTiming();
        }
    });
    state.counters["ms"] = n > 0 ? total / n : 0;
    state.counters["raw_ms"] = n > 0 ? piso / n : 0;
    state.counters["ratio"] = piso > 0 ? total / piso : 0;
}
BENCHMARK(BM_FechamentoRemessa200Pedidos)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
