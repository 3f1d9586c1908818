// Return notes on the Porvenza form against their floor, in the same run:
// 100 returns of 30 rows (two forms each) printed and marked in one
// transaction on a file database in WAL mode (target under 0.5 s), against
// placing the same texts on TextPrinter plus the same marks as raw UPDATEs
// on sqlite3 in one transaction plus the run's reads (captured with their
// values from one run and stepped raw in one read transaction; target: the
// run at most twice the floor). A return cannot be printed without reading
// it: the run against the floor without the reads is still counted apart
// ("ratio_without_reads").
// The same for the Aldroveno form: 100 returns of 20 rows, each numbered
// under the lock, marked and its lots' documents stamped in one transaction.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../support/ArquivoComoABiblioteca.h"
#include "../support/BancoArquivo.h"
#include "../support/Cronometro.h"
#include "../support/PerfilDoMotor.h"
#include "platform/db/Database.h"
#include "platform/rtl/Variant.h"
#include "platform/textprint/Page.h"
#include "platform/textprint/PrintService.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Component.h"
#include "printing/nota_avulsa/TelaNotaAvulsa.h"
#include "printing/nota_devolucao/U_Impressao_Nota_Devolucao_Aldroveno.h"
#include "printing/nota_devolucao/U_Impressao_Nota_Devolucao_Velunor_Porvenza.h"

using namespace velta;

namespace {

using velta::bench::Ms;

constexpr int kDevolucoes = 100;
constexpr int kLinhas = 30;

class ServicoMudoDevolucao : public textprint::PrintService {
public:
    bool Setup(textprint::TextPrinter&) override { return true; }
    void Print(std::string_view, const report::SpoolTarget&) override {}
};

// The returns screen with no return in view and no rural property.
class TelaBench : public ui::Component, public TelaNotaAvulsa {
public:
    rtl::Variant IdPropriedadeRural() const override { return rtl::Variant::Null(); }
    bool ConfirmaImpressora() override { return true; }
};

class BaseDevolucoes : public velta::bench::BancoArquivo {
public:
    BaseDevolucoes() {
        auto& db = Db();
        db.StartTransaction();
        InsereEmpresa();
        db.ExecSQL(
            "INSERT INTO VELTA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('SP', 'SP', 1)");
        db.ExecSQL(
            "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ, UF) "
            "VALUES (7, 70, 'ACOUGUE BOM CORTE LTDA', '11.222.333/0001-81', 'SP')");
        db.ExecSQL(
            "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF, TIPO_PESSOA, CGC, "
            "ENDERECO, NUMERO, BAIRRO, CEP, CIDADE, ID_ENTIDADE) VALUES (10, 'Bom Corte', 'SP', "
            "'J', '11222333000181', 'Rua das Palmeiras', '120', 'Centro', '13010-000', "
            "'Campinas', 7)");
        db.ExecSQL(
            "INSERT INTO VELTA_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, ID_GRUPO_ICMS, "
            "SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_ICMS) "
            "VALUES (1, 1, 1, 1, '000', 12)");
        for (int p = 1; p <= kLinhas; ++p)
            db.ExecSQL(
                "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
                "DESCRICAO_FATURAMENTO, CODIGO_UNIDADE_MEDIDA, ID_GRUPO_ICMS) VALUES (" +
                std::to_string(p) + ", " + std::to_string(100 + p) + ", 'CORTE " +
                std::to_string(p) + "', 'CORTE BOVINO " + std::to_string(p) +
                " RESFRIADO', 'KG', 1)");
        for (int d = 1; d <= kDevolucoes; ++d) {
            const std::string n = std::to_string(d);
            db.ExecSQL(
                "INSERT INTO VELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, "
                "CODIGO_EMPRESA, CODIGO_CLIENTE, ESPECIE, SERIE, DATA_EMISSAO, DATA_ENTRADA, "
                "TOTAL_PRODUTOS, VALOR_TOTAL, SITUACAO, TIPO_FRETE, OBSERVACOES) VALUES (" +
                n + ", " + std::to_string(1000 + d) +
                ", 1, 10, 'NF', '1', TO_DATE('02/12/2026', 'DD/MM/YYYY'), "
                "TO_DATE('03/12/2026', 'DD/MM/YYYY'), 3750, 3750, 'G', 'C', 'DEVOLUCAO')");
            db.ExecSQL(
                "INSERT INTO VELTA_VEN.DEVOLUCAO_CLIENTE (ID_DEVOLUCAO_CLIENTE, "
                "SEQUENCIAL_NOTA_ENTRADA, SITUACAO) VALUES (" +
                n + ", " + n + ", 'P')");
            db.ExecSQL(
                "INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, "
                "NOTA_SAIDA, SITUACAO, DATA_EMISSAO, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO) "
                "VALUES (" +
                n + ", 1, " + std::to_string(5000 + d) +
                ", 'I', TO_DATE('01/12/2026', 'DD/MM/YYYY'), 10, 1)");
            db.ExecSQL(
                "INSERT INTO VELTA_VEN.DEVOLUCAO_CLIENTE_NOTA (ID_DEVOLUCAO_CLIENTE_NOTA, "
                "ID_DEVOLUCAO_CLIENTE, SEQUENCIAL_NOTA_SAIDA) VALUES (" +
                n + ", " + n + ", " + n + ")");
            for (int i = 1; i <= kLinhas; ++i) {
                const std::string item = std::to_string(d * 100 + i);
                db.ExecSQL(
                    "INSERT INTO VELTA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA_PRODUTO, "
                    "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO) "
                    "VALUES (" +
                    item + ", " + n + ", " + std::to_string(i) + ", 2, 12.5)");
                db.ExecSQL(
                    "INSERT INTO VELTA_VEN.DEVOLUCAO_CLIENTE_ITEM (ID_DEVOLUCAO_CLIENTE_ITEM, "
                    "ID_DEVOLUCAO_CLIENTE_NOTA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, "
                    "VALOR_UNITARIO) VALUES (" +
                    item + ", " + n + ", " + std::to_string(i) + ", 2, 10, 12.5)");
            }
            db.ExecSQL("INSERT INTO VELTA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, " + n + ")");
        }
        db.ExecSQL(
            "INSERT INTO VELTA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES "
            "(1, 0)");
        db.Commit();
    }
    // On the disk, so that the run or floor timed next syncs its own commit
    // alone.
    void Desmarca() {
        Db().ExecSQL(
            "UPDATE VELTA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'P', NUMERO_NOTA_ENTRADA = NULL");
        Db().SyncCommits();
    }
};

// The texts of the run's pages: each run of characters without two blanks
// in a row, at its column.
struct Texto {
    int linha, coluna;
    std::string texto;
};
std::vector<std::vector<Texto>> TextosDasPaginas(const textprint::TextPrinter& rd) {
    std::vector<std::vector<Texto>> paginas;
    for (const textprint::Page& p : rd.Pages()) {
        std::vector<Texto> textos;
        for (int l = 1; l <= p.Setup().rows; ++l) {
            const std::string linha = p.Row(l);
            std::size_t i = 0;
            while ((i = linha.find_first_not_of(' ', i)) != std::string::npos) {
                std::size_t fim = linha.find("  ", i);
                if (fim == std::string::npos)
                    fim = linha.size();
                textos.push_back({l, static_cast<int>(i) + 1, linha.substr(i, fim - i)});
                i = fim;
            }
        }
        paginas.push_back(std::move(textos));
    }
    return paginas;
}

// The floor's two halves: the run's texts placed on a printer of the form's
// size, and its marks as raw UPDATEs in one transaction.
double PisoTextos(const std::vector<std::vector<Texto>>& paginas, int linhas = 88,
                  int colunas = 165, textprint::Pitch fonte = textprint::Pitch::S20cpp,
                  textprint::LinesPerInch lpp = textprint::LinesPerInch::Oito) {
    const auto inicio = std::chrono::steady_clock::now();
    textprint::TextPrinter rd;
    rd.TamanhoQteLinhas = linhas;
    rd.TamanhoQteColunas = colunas;
    rd.FonteTamanhoPadrao = fonte;
    rd.TamanhoQteLPP = lpp;
    rd.Abrir();
    for (std::size_t p = 0; p < paginas.size(); ++p) {
        for (const Texto& t : paginas[p])
            rd.Imp(t.linha, t.coluna, t.texto);
        if (p + 1 < paginas.size())
            rd.Novapagina();
    }
    benchmark::DoNotOptimize(rd.RawData());
    return Ms(inicio);
}

double PisoMarcas(sqlite3* h) {
    const auto inicio = std::chrono::steady_clock::now();
    // Its commit synced: the numbers are on the disk before the job goes to
    // the printer, as the run syncs them.
    sqlite3_exec(h, "PRAGMA synchronous = FULL; BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* marca = nullptr;
    sqlite3_stmt* sequencia = nullptr;
    sqlite3_prepare_v2(h,
                       "UPDATE VELTA_VEN__DEVOLUCAO_CLIENTE SET SITUACAO = 'I', "
                       "NUMERO_NOTA_ENTRADA = ? WHERE ID_DEVOLUCAO_CLIENTE = ?",
                       -1, &marca, nullptr);
    sqlite3_prepare_v2(h,
                       "UPDATE VELTA_MAT__NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = "
                       "MAX(IFNULL(SEQUENCIA_NOTA, 0), ?) WHERE CODIGO_EMPRESA = 1",
                       -1, &sequencia, nullptr);
    for (int d = 1; d <= kDevolucoes; ++d) {
        sqlite3_bind_int(marca, 1, 1000 + d);
        sqlite3_bind_int(marca, 2, d);
        sqlite3_step(marca);
        sqlite3_reset(marca);
        sqlite3_bind_int(sequencia, 1, 1000 + d);
        sqlite3_step(sequencia);
        sqlite3_reset(sequencia);
    }
    sqlite3_finalize(marca);
    sqlite3_finalize(sequencia);
    sqlite3_exec(h, "COMMIT; PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    return Ms(inicio);
}

// A raw connection of the library's durability on the base's file.
sqlite3* Bruta(const std::string& arquivo) {
    sqlite3* h = nullptr;
    sqlite3_open(arquivo.c_str(), &h);
    sqlite3_busy_timeout(h, 5000);
    velta::bench::ArquivoComoABiblioteca(h);
    return h;
}

// The run, and split as the targets are set: its pages (the run less the
// engine's statements) against the same texts placed, its writes against
// the same raw UPDATEs.
void BM_PorvenzaCemDevolucoes(benchmark::State& state) {
    BaseDevolucoes base;
    auto anterior = textprint::SetPrintService(std::make_unique<ServicoMudoDevolucao>());
    TelaBench tela;
    // Each run on a printer made before it, as the floor's: the pages of the
    // run before are freed outside the timing.
    std::optional<textprint::TextPrinter> rd(std::in_place);
    sqlite3* h = Bruta(base.Arquivo());
    const auto corrida = [&] {
        ex_impressao_nota_devolucao_velunor_porvenza(static_cast<ui::Component*>(&tela), &*rd);
    };
    base.Desmarca();
    velta::bench::PisoLeituras leituras(base.Db().Handle(), corrida);
    velta::bench::Partes partes;
    for (auto _ : state) {
        base.Desmarca();
        rd.emplace();
        const double ms = partes.Mede(base.Db().Handle(), corrida);
        state.SetIterationTime(ms / 1000.0);
        const double textos = PisoTextos(TextosDasPaginas(*rd));
        base.Desmarca();
        const double lidas = leituras.Ms();
        partes.Soma(textos, PisoMarcas(h), lidas);
    }
    partes.ContaInteira(state);
    state.counters["paginas"] = static_cast<double>(rd->Pages().size());
    sqlite3_close(h);
    textprint::SetPrintService(std::move(anterior));
}
BENCHMARK(BM_PorvenzaCemDevolucoes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PisoPorvenzaTextosEUpdatesBrutos(benchmark::State& state) {
    BaseDevolucoes base;
    auto anterior = textprint::SetPrintService(std::make_unique<ServicoMudoDevolucao>());
    TelaBench tela;
    textprint::TextPrinter modelo;
    ex_impressao_nota_devolucao_velunor_porvenza(static_cast<ui::Component*>(&tela), &modelo);
    const auto paginas = TextosDasPaginas(modelo);
    textprint::SetPrintService(std::move(anterior));
    sqlite3* h = Bruta(base.Arquivo());
    for (auto _ : state) {
        base.Desmarca();
        const double ms = PisoTextos(paginas) + PisoMarcas(h);
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["paginas"] = static_cast<double>(modelo.Pages().size());
    sqlite3_close(h);
}
BENCHMARK(BM_PisoPorvenzaTextosEUpdatesBrutos)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The Aldroveno run: 100 returns of 20 rows of one company, each with one
// lot and its current-account entry, under form control off.
constexpr int kLinhasAldroveno = 20;

class BaseAldroveno : public BaseDevolucoes {
public:
    BaseAldroveno() {
        auto& db = Db();
        db.StartTransaction();
        db.ExecSQL(
            "INSERT INTO VELTA_VEN.LINHA (SEQUENCIAL_LINHA, DESCRICAO) VALUES (1, 'BOVINOS')");
        db.ExecSQL(
            "INSERT INTO VELTA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_ESTOQUE) "
            "SELECT SEQUENCIAL_PRODUTO, 'KG' FROM VELTA_VEN.PRODUTO");
        db.ExecSQL(
            "UPDATE VELTA_VEN.PRODUTO SET CODIGO_MATERIAL = SEQUENCIAL_PRODUTO, "
            "QUANTIDADE_CAIXA = 1, SEQUENCIAL_LINHA = 1");
        db.ExecSQL(
            "DELETE FROM VELTA_VEN.DEVOLUCAO_CLIENTE_ITEM WHERE MOD(ID_DEVOLUCAO_CLIENTE_ITEM, "
            "100) > " +
            std::to_string(kLinhasAldroveno));
        db.ExecSQL(
            "INSERT INTO VELTA_VEN.CONTA_CORRENTE_PRODUTO (SEQUENCIAL_CONTA_CORRENTE, "
            "SEQUENCIAL_PRODUTO, DOCUMENTO) SELECT ID_DEVOLUCAO_CLIENTE_ITEM, SEQUENCIAL_PRODUTO, "
            "'LOTE' FROM VELTA_VEN.DEVOLUCAO_CLIENTE_ITEM");
        db.ExecSQL(
            "INSERT INTO VELTA_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE (ID_DEVOLUCAO_CLIENTE_ITEM_LOTE, "
            "ID_DEVOLUCAO_CLIENTE_ITEM, SEQUENCIAL_CONTA_CORRENTE, NUMERO_LOTE) SELECT "
            "ID_DEVOLUCAO_CLIENTE_ITEM, ID_DEVOLUCAO_CLIENTE_ITEM, ID_DEVOLUCAO_CLIENTE_ITEM, 'L' "
            "|| ID_DEVOLUCAO_CLIENTE_ITEM FROM VELTA_VEN.DEVOLUCAO_CLIENTE_ITEM");
        db.ExecSQL(
            "INSERT INTO VELTA.CONFIG_VELTA (CONTROLA_FORMULARIO) SELECT 0 FROM DUAL WHERE NOT "
            "EXISTS (SELECT 1 FROM VELTA.CONFIG_VELTA)");
        db.ExecSQL("UPDATE VELTA.CONFIG_VELTA SET CONTROLA_FORMULARIO = 0");
        db.Commit();
    }
    void Desmarca() {
        Db().ExecSQL("UPDATE VELTA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 0");
        Db().ExecSQL("UPDATE VELTA_VEN.CONTA_CORRENTE_PRODUTO SET DOCUMENTO = 'LOTE'");
        BaseDevolucoes::Desmarca();
    }
};

// The floor of the Aldroveno writes: per return the mark, the sequence and
// the lot documents as raw UPDATEs, in one transaction.
double PisoMarcasAldroveno(sqlite3* h) {
    const auto inicio = std::chrono::steady_clock::now();
    // Its commit synced: the numbers are on the disk before the job goes to
    // the printer, as the run syncs them.
    sqlite3_exec(h, "PRAGMA synchronous = FULL; BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* marca = nullptr;
    sqlite3_stmt* sequencia = nullptr;
    sqlite3_stmt* lotes = nullptr;
    sqlite3_prepare_v2(h,
                       "UPDATE VELTA_VEN__DEVOLUCAO_CLIENTE SET SITUACAO = 'I', "
                       "NUMERO_NOTA_ENTRADA = ? WHERE ID_DEVOLUCAO_CLIENTE = ?",
                       -1, &marca, nullptr);
    sqlite3_prepare_v2(h,
                       "UPDATE VELTA_MAT__NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = "
                       "MAX(IFNULL(SEQUENCIA_NOTA, 0), ?) WHERE CODIGO_EMPRESA = 1",
                       -1, &sequencia, nullptr);
    sqlite3_prepare_v2(h,
                       "UPDATE VELTA_VEN__CONTA_CORRENTE_PRODUTO SET DOCUMENTO = ? WHERE "
                       "SEQUENCIAL_CONTA_CORRENTE BETWEEN ? AND ?",
                       -1, &lotes, nullptr);
    for (int d = 1; d <= kDevolucoes; ++d) {
        sqlite3_bind_int(marca, 1, d);
        sqlite3_bind_int(marca, 2, d);
        sqlite3_step(marca);
        sqlite3_reset(marca);
        sqlite3_bind_int(sequencia, 1, d);
        sqlite3_step(sequencia);
        sqlite3_reset(sequencia);
        sqlite3_bind_text(lotes, 1, std::to_string(d).c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(lotes, 2, d * 100 + 1);
        sqlite3_bind_int(lotes, 3, d * 100 + kLinhasAldroveno);
        sqlite3_step(lotes);
        sqlite3_reset(lotes);
    }
    sqlite3_finalize(marca);
    sqlite3_finalize(sequencia);
    sqlite3_finalize(lotes);
    sqlite3_exec(h, "COMMIT; PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    return Ms(inicio);
}

double PisoTextosAldroveno(const std::vector<std::vector<Texto>>& paginas) {
    return PisoTextos(paginas, 66, 140, textprint::Pitch::S12cpp, textprint::LinesPerInch::Seis);
}

void BM_AldrovenoCemDevolucoes(benchmark::State& state) {
    BaseAldroveno base;
    auto anterior = textprint::SetPrintService(std::make_unique<ServicoMudoDevolucao>());
    TelaBench tela;
    // Each run on a printer made before it, as the floor's: the pages of the
    // run before are freed outside the timing.
    std::optional<textprint::TextPrinter> rd(std::in_place);
    sqlite3* h = Bruta(base.Arquivo());
    const auto corrida = [&] {
        ex_impressao_nota_devolucao_aldroveno(static_cast<ui::Component*>(&tela), &*rd);
    };
    base.Desmarca();
    velta::bench::PisoLeituras leituras(base.Db().Handle(), corrida);
    velta::bench::Partes partes;
    for (auto _ : state) {
        base.Desmarca();
        rd.emplace();
        const double ms = partes.Mede(base.Db().Handle(), corrida);
        state.SetIterationTime(ms / 1000.0);
        const double textos = PisoTextosAldroveno(TextosDasPaginas(*rd));
        base.Desmarca();
        const double lidas = leituras.Ms();
        partes.Soma(textos, PisoMarcasAldroveno(h), lidas);
    }
    partes.ContaInteira(state);
    state.counters["paginas"] = static_cast<double>(rd->Pages().size());
    sqlite3_close(h);
    textprint::SetPrintService(std::move(anterior));
}
BENCHMARK(BM_AldrovenoCemDevolucoes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
