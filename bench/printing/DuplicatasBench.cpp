// Trade bills and pre-printed slips against their floors, measured in the
// same run:
// - 1 000 trade bills of 36 lines written to the text file (printer
//   character set, CR LF, exclusive file) against a raw write of the same
//   bytes (target under 50 ms);
// - 500 Bradesco slips placed, handed off and numbered on a file database in
//   WAL mode against placing the same texts on TextPrinter plus 500 raw
//   UPDATEs on sqlite3 in one transaction (target under 1 s).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "../support/ArquivoComoABiblioteca.h"
#include "../support/BancoArquivo.h"
#include "../support/Cronometro.h"
#include "../support/PastaTemporaria.h"
#include "../support/PisoDeclarado.h"
#include "platform/db/Database.h"
#include "platform/db/dataset/Query.h"
#include "platform/textprint/PrintService.h"
#include "platform/textprint/TextPrinter.h"
#include "printing/boleto/U_Imprime_Boletos_Nota_Saida_Bradesco.h"
#include "printing/duplicata/Duplicatas.h"

using namespace velta;

namespace {

using velta::bench::Ms;

constexpr int kDuplicatas = 1000;
constexpr int kBoletos = 500;

// The 36 lines of one bill, as the Quessado layout fills them.
void Duplicata(printing::ArquivoDuplicatas& a, int n) {
    a.Controle(printing::ArquivoDuplicatas::kCondensado);
    for (int l = 2; l <= 36; ++l) {
        if (l == 11)
            a.Linha(std::string(38, ' ') + std::to_string(100000 + n) + std::string(17, ' ') +
                    "1.234,56" + std::string(17, ' ') + "3001-1" + std::string(9, ' ') +
                    "31/12/2026");
        else if (l >= 16 && l <= 24)
            a.Linha(std::string(47, ' ') + "Açougue Bom Corte Ltda - Rua das Palmeiras 120");
        else
            a.Linha("");
    }
}

void BM_ArquivoDuplicatas1000(benchmark::State& state) {
    const velta::bench::PastaTemporaria temporaria("dup");
    const std::string pasta = temporaria.Caminho() + "/";
    for (auto _ : state) {
        printing::ArquivoDuplicatas a;
        for (int i = 0; i < kDuplicatas; ++i)
            Duplicata(a, i);
        a.Controle(printing::ArquivoDuplicatas::kFimCondensado);
        std::filesystem::remove(a.Grava(pasta));
    }
}
BENCHMARK(BM_ArquivoDuplicatas1000)->Unit(benchmark::kMillisecond);

void BM_PisoEscritaBruta1000(benchmark::State& state) {
    const velta::bench::PastaTemporaria pasta("dup-floor");
    printing::ArquivoDuplicatas a;
    for (int i = 0; i < kDuplicatas; ++i)
        Duplicata(a, i);
    const std::string bytes = a.Bytes();
    for (auto _ : state) {
        const std::string caminho = pasta / "Dup.txt";
        std::FILE* f = std::fopen(caminho.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        std::filesystem::remove(caminho);
    }
}
BENCHMARK(BM_PisoEscritaBruta1000)->Unit(benchmark::kMillisecond);

// Confirms every set-up and drops the spooled bytes.
class ServicoMudo : public textprint::PrintService {
public:
    bool Setup(textprint::TextPrinter&) override { return true; }
    void Print(std::string_view, const report::SpoolTarget&) override {}
};

// kBoletos titles on a file database.
class Base : public velta::bench::BancoArquivo {
public:
    Base() {
        Db().StartTransaction();
        for (int i = 1; i <= kBoletos; ++i)
            Db().ExecSQL(
                "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, "
                "VALOR, DATA_EMISSAO, DATA_VENCIMENTO) VALUES (" +
                std::to_string(i) + ", '" + std::to_string(i) + "-1', " + std::to_string(100 + i) +
                ", TO_DATE('01/12/2026', 'DD/MM/YYYY'), TO_DATE('31/12/2026', 'DD/MM/YYYY'))");
        Db().Commit();
        Db().SyncCommits();  // the runs timed sync their own commits alone
    }
};

const char* const kConsulta =
    "SELECT 1000 NUMERO_PRIMEIRO_BOLETO, T.SEQUENCIAL_TITULO_RECEBER, T.DATA_VENCIMENTO, "
    "T.DATA_EMISSAO, T.NUMERO_TITULO, T.VALOR, 'Campinas' CIDADE, 'Rua das Palmeiras 120' "
    "ENDERECO, 'Centro' BAIRRO, '13010-000' CEP, 'SP' UF, 'Acougue Bom Corte Ltda' "
    "RAZAO_SOCIAL, '11.222.333/0001-81' CNPJ_CLIENTE, '12.345.678/0001-90' CNPJ, 1.25 "
    "MORA_DIARIA, 10 VALOR_DESCONTO, T.DATA_VENCIMENTO DATA_DESCONTO, 150 "
    "VALOR_MINIMO_BOLETO, 2.5 TAXA_ADICIONAL, 'MULTA DE 2%' OBSERVACAO_ESPECIE, 10 "
    "CODIGO_CLIENTE, 7 CODIGO_REPRESENTANTE FROM VELTA_FIN.TITULO_RECEBER T ORDER BY "
    "T.NUMERO_TITULO";

void BM_BoletosBradesco500(benchmark::State& state) {
    Base base;
    auto anterior = textprint::SetPrintService(std::make_unique<ServicoMudo>());
    db::Query q;
    q.SQL().SetText(kConsulta);
    textprint::TextPrinter rd;
    db::Query* pq = &q;
    textprint::TextPrinter* prd = &rd;
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        ex_imprime_boletos_nota_saida_bradesco(&pq, &prd);
        state.SetIterationTime(Ms(inicio) / 1000.0);
    }
    textprint::SetPrintService(std::move(anterior));
}
BENCHMARK(BM_BoletosBradesco500)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PisoTextosEUpdatesBrutos500(benchmark::State& state) {
    Base base;
    const std::string arquivo = base.Arquivo();
    sqlite3* h = nullptr;
    sqlite3_open(arquivo.c_str(), &h);
    sqlite3_busy_timeout(h, 5000);
    velta::bench::ArquivoComoABiblioteca(h);
    const auto& campos = Layout_imprime_boletos_nota_saida_bradesco().campos;
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        textprint::TextPrinter rd;
        rd.TamanhoQteLinhas = 24;
        rd.TamanhoQteColunas = 82;
        rd.Abrir();
        for (int i = 0; i < kBoletos; ++i) {
            for (const printing::CampoBoleto& c : campos)
                rd.ImpF(c.linha, c.coluna, "01/12/2026 TEXTO", c.estilos);
            if (i + 1 < kBoletos)
                rd.Novapagina();
        }
        benchmark::DoNotOptimize(rd.RawData());
        // Its commit synced: the numbers are on the disk before the job goes
        // to the printer, as the run syncs them.
        sqlite3_exec(h, "PRAGMA synchronous = FULL; BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(h,
                           "UPDATE VELTA_FIN__TITULO_RECEBER SET NUMERO_TITULO_BANCO = ?, "
                           "SITUACAO = 'I' WHERE SEQUENCIAL_TITULO_RECEBER = ?",
                           -1, &s, nullptr);
        for (int i = 1; i <= kBoletos; ++i) {
            sqlite3_bind_text(s, 1, std::to_string(999 + i).c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(s, 2, i);
            sqlite3_step(s);
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
        sqlite3_exec(h, "COMMIT; PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
        state.SetIterationTime(Ms(inicio) / 1000.0);
    }
    sqlite3_close(h);
}
BENCHMARK(BM_PisoTextosEUpdatesBrutos500)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
VELTA_BENCH_FLOOR("BM_ArquivoDuplicatas1000", "BM_PisoEscritaBruta1000");
VELTA_BENCH_FLOOR("BM_BoletosBradesco500", "BM_PisoTextosEUpdatesBrutos500");

}  // namespace
