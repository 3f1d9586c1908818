// The title list's "&Boleto" over 250 marked titles that all have a stored
// slip: the first goes through the slip dialog (a new slip by the engine),
// the other 249 have their newest slip opened by the engine. Against the
// engine alone for the same titles in the same run ("engine_ms", "ratio":
// the list's overhead per title, target ≤ 1.2), and the same stored slips
// merged into one PDF by the engine ("merged_ms"). Target for the batch:
// the slip engine's 250-title run, under 5 s.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../support/BancoDemo.h"
#include "../support/Cronometro.h"
#include "../support/PastaTemporaria.h"
#include "../support/VariavelTrocada.h"
#include "boleto/U_EdocImpressaoBoleto.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/Application.h"
#include "platform/ui/Component.h"
#include "platform/ui/HeadlessBackend.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/slips/U_Titulo_Receber_Novo_Detalhe_Boleto.h"

using namespace velta;

namespace {

using velta::bench::Ms;
using velta::bench::Relogio;

constexpr int kLote = 250;
constexpr int kPrimeiro = 9400000;

// The demo with a collecting account of bank 237 (not under homologation)
// and kLote open titles on it, each with the same stored slip made by the
// engine; the desktop opener and the print queue do nothing.
struct LoteBoletos {
    bench::PastaTemporaria pasta{"lote-boleto"};
    bench::VariavelTrocada tmpdir{"TMPDIR", pasta.Caminho()};
    bench::VariavelTrocada path{"PATH", ProgramasMudos(pasta)};
    bench::BancoDemo banco;
    ui::HeadlessBackend backend;
    TF_Titulo_Receber_Novo* lista = nullptr;
    double ultimoBoleto = 0;

    // PATH with the stand-ins of the desktop opener and the print queue first.
    static std::string ProgramasMudos(const bench::PastaTemporaria& pasta) {
        const std::string bin = pasta / "bin";
        std::filesystem::create_directories(bin);
        for (const char* programa : {"xdg-open", "lp"}) {
            std::ofstream s(bin + "/" + programa);
            s << "#!/bin/sh\nexit 0\n";
            s.close();
            std::filesystem::permissions(bin + "/" + programa, std::filesystem::perms::owner_all);
        }
        const char* path = getenv("PATH");
        return bin + ":" + (path ? path : "");
    }

    LoteBoletos() {
        ui::App().SetBackend(&backend);
        db::Database& d = banco.Db();
        d.StartTransaction();
        for (const char* sql : {
                 "UPDATE VELTA_RH.FUNCIONARIO SET VISUALIZAR_TITULO_RECEBER = 1,"
                 " ALTERAR_TITULO = '1' WHERE USERNAME = 'BENCH'",
                 "INSERT INTO VELTA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO,"
                 " NUMERO_AGENCIA, DIGITO) VALUES (9401, 237, '3456', '7')",
                 "INSERT INTO VELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO,"
                 " NUMERO_CONTA, DIGITO, SEQUENCIAL_AGENCIA, NOME, CODIGO_CEDENTE, DIGITO_CEDENTE,"
                 " CODIGO_EMPRESA_BANCO, CIP, ACEITE_COBRANCA, IMPRIME_ENDERECO_CEDENTE,"
                 " NOSSO_NUMERO_INI, NOSSO_NUMERO_FIM) VALUES (9401, 237, '67890', '1', 9401,"
                 " 'Frigorífico Demonstração Ltda', '7654321', '8', '7654321', '000', 'N', 0, 1,"
                 " 99999999)",
                 "INSERT INTO VELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO,"
                 " CODIGO_BANCO, CODIGO_CARTEIRA, SEQUENCIAL_CONTA_CORRENTE, COBRANCA_REGISTRADA,"
                 " TIPO_IDENTIFICADOR_BOLETO, PERCENTUAL_MORA_DIARIA, MULTA)"
                 " VALUES (9401, 'Boleto do lote', 'CO', 237, '09', 9401, 1, 4, 0.033, 2)",
             })
            d.ExecSQL(sql);
        for (int i = 0; i < kLote; ++i) {
            db::Params p;
            p.CreateParam("K").SetAsInteger(kPrimeiro + i);
            d.ExecSQL(
                "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA,"
                " CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_EMPENHO,"
                " SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, VALOR, MULTA, MORA_DIARIA,"
                " DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, CODIGO_BANCO,"
                " ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, ORIGEM, MANUAL,"
                " USUARIO_CRIACAO) VALUES (:K, 1, 1, TO_CHAR(:K), 1001, 7600, 7601, 7600,"
                " 1234.56, 2, 0.4, TRUNC(SYSDATE), TRUNC(SYSDATE) + 30, TRUNC(SYSDATE) + 30,"
                " 237, 9401, 9401, 'D', 0, 'BENCH')",
                p);
        }
        d.ExecSQL("DELETE FROM VELTA.CLAUSULA_IN WHERE CHAVE = 10");
        d.ExecSQL("INSERT INTO VELTA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (10, " +
                  std::to_string(kPrimeiro) + ")");
        d.Commit();
        // One slip made by the engine, stored for every title.
        {
            ui::Owned<TF_eDocImpressaoBoleto> motor(ui::Create<TF_eDocImpressaoBoleto>(nullptr));
            motor->Imprimir = false;
            motor->GerarBoleto("M", "I", 0, rtl::DateOf(rtl::Now()), "", true, false, false);
        }
        d.ExecSQL(
            "INSERT INTO VELTA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO,"
            " SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO, BOLETO_IMPRESSO, ORIGEM, VALOR_BOLETO,"
            " USUARIO_CRIACAO, DATA_CRIACAO)"
            " SELECT VELTA_FIN.SQ_TITULO_RECEBER_BOLETO.NEXTVAL, T.SEQUENCIAL_TITULO_RECEBER,"
            "        B.NOME_ARQUIVO, B.BOLETO_IMPRESSO, 'M', B.VALOR_BOLETO, 'BENCH', SYSDATE - 1"
            "   FROM VELTA_FIN.TITULO_RECEBER T, VELTA_FIN.TITULO_RECEBER_BOLETO B"
            "  WHERE T.SEQUENCIAL_TITULO_RECEBER > " +
            std::to_string(kPrimeiro) + " AND T.SEQUENCIAL_TITULO_RECEBER < " +
            std::to_string(kPrimeiro + kLote) +
            "    AND B.SEQUENCIAL_TITULO_RECEBER = " + std::to_string(kPrimeiro));
        d.ExecSQL("UPDATE VELTA_FIN.TITULO_RECEBER_BOLETO SET DATA_CRIACAO = SYSDATE - 1");
        ultimoBoleto = Valor(
            "SELECT MAX(ID_TITULO_RECEBER_BOLETO) FROM"
            " VELTA_FIN.TITULO_RECEBER_BOLETO");
        lista = ui::App().CreateForm<TF_Titulo_Receber_Novo>();
        lista->Show();
    }
    ~LoteBoletos() {
        ui::Free(lista);
        ui::App().SetBackend(nullptr);
    }

    double Valor(const std::string& sql) {
        db::Statement s = banco.Db().Prepare(sql);
        s.Bind(db::Params());
        const double v = s.Step() ? s.AsDouble(0) : 0;
        s.Reset();
        return v;
    }
    // Each run starts from the stored slips alone.
    void Restaura() {
        banco.Db().ExecSQL(
            "DELETE FROM VELTA_FIN.TITULO_RECEBER_BOLETO"
            " WHERE ID_TITULO_RECEBER_BOLETO > " +
            std::to_string(static_cast<long long>(ultimoBoleto)));
        banco.Db().ExecSQL("DELETE FROM VELTA_FIN.TITULO_RECEB_INCONSISTENCIA");
    }
    // The list shows the open titles, the batch's marked "Gerar".
    void Marca() {
        for (ui::CheckBox* caixa : {&lista->CheckBox1, &lista->CheckBox2, &lista->CheckBox3})
            caixa->SetChecked(true);
        lista->B_Pesquisa.Click();
        db::Query& q = lista->Q_Titulo_Receber;
        for (int i = 0; i < kLote; ++i) {
            if (!q.Locate("CHAVE", rtl::Variant(static_cast<double>(kPrimeiro + i))))
                throw std::runtime_error("título fora da lista");
            q.Edit();
            q.FieldByName("check").SetAsInteger(1);
            q.Post();
        }
    }
    void Roteiro() {
        backend.ExpectMessage("Confirma a geração dos boletos dos Títulos selecionados?")
            .Answer(ui::mrYes);
        backend.ExpectModal("TF_Titulo_Receber_Novo_Detalhe_Boleto", [](ui::Form& f) {
            auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe_Boleto&>(f);
            d.mmJustificativa.SetText("Segunda via do lote");
            d.B_Visualiza.Click();
        });
    }
    // What the engine does for the same titles, without the list.
    void Motor() {
        {
            db::Database& d = banco.Db();
            d.ExecSQL("DELETE FROM VELTA.CLAUSULA_IN WHERE CHAVE = 10");
            d.ExecSQL("INSERT INTO VELTA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (10, " +
                      std::to_string(kPrimeiro) + ")");
            ui::Owned<TF_eDocImpressaoBoleto> motor(ui::Create<TF_eDocImpressaoBoleto>(nullptr));
            motor->ImpressaoBoletoPelaTelaTituloReceber = true;
            motor->Imprimir = false;
            motor->GerarBoleto("M", "V", 0, 0, "Segunda via do lote", true, true, false);
        }
        for (int i = 1; i < kLote; ++i) {
            ui::Owned<TF_eDocImpressaoBoleto> motor(ui::Create<TF_eDocImpressaoBoleto>(nullptr));
            motor->ImpressaoBoletoPelaTelaTituloReceber = true;
            motor->Empresa = 1;
            motor->ImprimeBoletoGerado(kPrimeiro + i, true);
        }
    }
    // The stored slips of the same titles merged into one PDF.
    void Mesclado() {
        db::Database& d = banco.Db();
        d.ExecSQL("DELETE FROM VELTA.CLAUSULA_IN WHERE CHAVE = 10");
        d.ExecSQL(
            "INSERT INTO VELTA.CLAUSULA_IN (CHAVE, NUMERO) SELECT 10, SEQUENCIAL_TITULO_RECEBER"
            "  FROM VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER >= " +
            std::to_string(kPrimeiro));
        ui::Owned<TF_eDocImpressaoBoleto> motor(ui::Create<TF_eDocImpressaoBoleto>(nullptr));
        motor->Imprimir = false;
        motor->GerarBoleto("M", "I", 0, rtl::DateOf(rtl::Now()), "", false, false, false);
    }
};

void BM_LoteBoletosGerados250(benchmark::State& state) {
    LoteBoletos c;
    double tela = 0, motor = 0, mesclado = 0;
    for (auto _ : state) {
        c.Restaura();
        c.Marca();
        c.Roteiro();
        auto inicio = Relogio::now();
        c.lista->b_Boleto.Click();
        tela = Ms(inicio);
        if (!c.backend.ScriptDone() ||
            c.Valor("SELECT COUNT(*) FROM VELTA_FIN.TITULO_RECEB_INCONSISTENCIA") != 0) {
            state.SkipWithError("the batch did not run as scripted");
            break;
        }
        c.Restaura();
        inicio = Relogio::now();
        c.Motor();
        motor = Ms(inicio);
        inicio = Relogio::now();
        c.Mesclado();
        mesclado = Ms(inicio);
    }
    state.counters["list_ms"] = tela;
    state.counters["engine_ms"] = motor;
    state.counters["ratio"] = motor > 0 ? tela / motor : 0;
    state.counters["per_title_ms"] = tela / kLote;
    state.counters["merged_ms"] = mesclado;
}
BENCHMARK(BM_LoteBoletosGerados250)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
