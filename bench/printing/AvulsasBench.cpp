// Standalone forms against their floors, in the same run: the Quorfen form
// for 100 notes of 10 products and 10 services each, printed from its
// preview and marked in one transaction (target under 0.5 s), against the
// same texts placed on TextPrinter plus its marks (the changes of one run,
// captured with their values and run again raw in one transaction) plus its
// reads (the reads of one run, captured with their values and stepped raw in
// one read transaction; target: the run at most twice that, "ratio"); the
// Zubertal text form for a note of 60 rows written to its file and spooled,
// against writing and spooling the same bytes raw plus its reads and its mark
// the same way (target: at most twice that); the Darvimo form (Aldroveno's
// company 7) for 100 notes of 25 items, two sheets each, numbered under the
// lock and marked in one transaction (target under 0.5 s and at most twice
// its floor, as Quorfen's). A form cannot be printed without reading its
// notes: the run against the floor without the reads is still counted
// apart ("ratio_without_reads").
#include <benchmark/benchmark.h>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../support/BancoArquivo.h"
#include "../support/Cronometro.h"
#include "../support/PerfilDoMotor.h"
#include "platform/os/Files.h"
#include "platform/os/Folders.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variant.h"
#include "platform/textprint/Page.h"
#include "platform/textprint/PrintService.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Component.h"
#include "printing/nota_avulsa/TelaNotaAvulsa.h"
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Aldroveno.h"
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Quorfen.h"
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Zubertal.h"

using namespace velta;

namespace {

using velta::bench::Ms;

constexpr int kNotas = 100;
constexpr int kItens = 10;
constexpr int kLinhasZubertal = 60;
constexpr int kItensDarvimo = 25;

// Prints from the preview window; keeps the last job's bytes.
class ServicoDaVisualizacao : public textprint::PrintService {
public:
    bool Setup(textprint::TextPrinter&) override { return true; }
    void Preview(const textprint::TextPrinter&) override {}
    bool PrintedFromPreview(const textprint::TextPrinter&) override { return true; }
    void Print(std::string_view data, const report::SpoolTarget&) override { bytes.assign(data); }
    std::string bytes;
};

class TelaAvulsaBench : public ui::Component, public TelaNotaAvulsa {
public:
    rtl::Variant IdPropriedadeRural() const override { return rtl::Variant::Null(); }
    bool ConfirmaImpressora() override { return true; }
};

class BaseAvulsas : public velta::bench::BancoArquivo {
public:
    explicit BaseAvulsas(int notas, int produtos, int servicos, int empresa = 1) {
        auto& db = Db();
        db.StartTransaction();
        InsereEmpresa();
        db.ExecSQL(
            "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF, TIPO_PESSOA, CGC, "
            "ENDERECO, NUMERO, BAIRRO, CEP, CIDADE) VALUES (10, 'Bom Corte', 'SP', 'J', "
            "'11222333000181', 'Rua das Palmeiras', '120', 'Centro', '13010-000', 'Campinas')");
        db.ExecSQL(
            "INSERT INTO VELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) "
            "VALUES (1, 'VENDA')");
        for (int n = 1; n <= notas; ++n) {
            const std::string s = std::to_string(n);
            db.ExecSQL(
                "INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, "
                "NOTA_SAIDA, ORIGEM, SITUACAO, SERIE, DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, "
                "SEQUENCIAL_CATEGORIA_PEDIDO, TIPO_FRETE, TOTAL_PRODUTOS, VALOR_TOTAL, "
                "OBSERVACOES_CORPO) VALUES (" +
                s + ", " + std::to_string(empresa) + ", " + s +
                ", 'M', 'G', '1', TO_DATE('01/12/2026', 'DD/MM/YYYY'), "
                "TO_DATE('02/12/2026', 'DD/MM/YYYY'), 10, 1, 'F', 1000, 2000, 'CONFORME "
                "CONTRATO')");
            for (int i = 1; i <= produtos + servicos; ++i)
                db.ExecSQL(
                    "INSERT INTO VELTA_MAT.ITEM_NOTA_SERVICO (ID_ITEM_NOTA_SERVICO, "
                    "SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, TIPO, CODIGO_PRODUTO, "
                    "DESCRICAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, "
                    "IRRF, ISS) VALUES (" +
                    std::to_string(n * 100 + i) + ", " + std::to_string(i) + ", " + s + ", '" +
                    (i <= produtos ? "P" : "S") + "', " + std::to_string(200 + i) + ", 'ITEM " +
                    std::to_string(i) + " DA NOTA', 'UN', 1, 100, 100, 1.5, 5)");
            db.ExecSQL("INSERT INTO VELTA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, " + s + ")");
        }
        db.Commit();
    }
    // On the disk, so that the run or floor timed next syncs its own commit
    // alone.
    void Desmarca() {
        Db().ExecSQL("UPDATE VELTA_MAT.NOTA_SAIDA SET SITUACAO = 'G'");
        Db().SyncCommits();
    }
};

// The floor of the page building: the run's texts, as placed, on a printer
// of the form's size.
double PisoTextos(const textprint::TextPrinter& modelo) {
    const auto inicio = std::chrono::steady_clock::now();
    textprint::TextPrinter rd;
    rd.TamanhoQteLinhas = modelo.TamanhoQteLinhas;
    rd.TamanhoQteColunas = modelo.TamanhoQteColunas;
    rd.FonteTamanhoPadrao = modelo.FonteTamanhoPadrao;
    rd.TamanhoQteLPP = modelo.TamanhoQteLPP;
    rd.Abrir();
    const auto& paginas = modelo.Pages();
    for (std::size_t p = 0; p < paginas.size(); ++p) {
        for (const textprint::PlacedText& t : paginas[p].Texts())
            rd.ImpF(t.row, t.column, t.text, t.styles);
        if (p + 1 < paginas.size())
            rd.Novapagina();
    }
    benchmark::DoNotOptimize(rd.RawData());
    return Ms(inicio);
}

// Times `imprime` on `base` against its floor: the same texts placed again
// and the run's own changes to the database replayed raw.
template <typename Imprime>
void ContraTextosEMarcas(benchmark::State& state, BaseAvulsas& base, Imprime imprime) {
    auto anterior = textprint::SetPrintService(std::make_unique<ServicoDaVisualizacao>());
    TelaAvulsaBench tela;
    // Each run on a printer made before it, as the floor's: the pages of the
    // run before are freed outside the timing.
    std::optional<textprint::TextPrinter> rd(std::in_place);
    auto corrida = [&] { imprime(tela, *rd); };
    base.Desmarca();
    velta::bench::EscritasCapturadas marcas(base.Db().Handle(), corrida);
    base.Desmarca();
    velta::bench::PisoLeituras leituras(base.Db().Handle(), corrida);
    velta::bench::Partes partes;
    for (auto _ : state) {
        base.Desmarca();
        rd.emplace();
        const double ms = partes.Mede(base.Db().Handle(), corrida);
        state.SetIterationTime(ms / 1000.0);
        const double textos = PisoTextos(*rd);
        base.Desmarca();
        const double lidas = leituras.Ms();
        partes.Soma(textos, marcas.Executa(), lidas);
    }
    partes.ContaInteira(state);
    state.counters["changes"] = marcas.Quantas();
    state.counters["paginas"] = static_cast<double>(rd->Pages().size());
    textprint::SetPrintService(std::move(anterior));
}

void BM_QuorfenCemNotas(benchmark::State& state) {
    try {
        BaseAvulsas base(kNotas, kItens, kItens);
        ContraTextosEMarcas(state, base, [](TelaAvulsaBench& tela, textprint::TextPrinter& rd) {
            ex_impressao_nota_avulsa_quorfen(static_cast<ui::Component*>(&tela), &rd);
        });
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_QuorfenCemNotas)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ZubertalSessentaLinhas(benchmark::State& state) {
    BaseAvulsas base(1, kLinhasZubertal, 0);
    auto servico = std::make_unique<ServicoDaVisualizacao>();
    ServicoDaVisualizacao* registro = servico.get();
    auto anterior = textprint::SetPrintService(std::move(servico));
    TelaAvulsaBench tela;
    textprint::TextPrinter rd;
    const auto corrida = [&] {
        ex_impressao_nota_avulsa_zubertal(static_cast<ui::Component*>(&tela), &rd);
    };
    base.Desmarca();
    velta::bench::EscritasCapturadas marca(base.Db().Handle(), corrida);
    base.Desmarca();
    velta::bench::PisoLeituras leituras(base.Db().Handle(), corrida);
    double nossos = 0, arquivos = 0, lidas = 0, marcas = 0;
    const std::string arquivo = os::TemporaryFolder() + "Nota-piso.txt";
    for (auto _ : state) {
        base.Desmarca();
        const double ms = velta::bench::Cronometra(corrida);
        state.SetIterationTime(ms / 1000.0);
        nossos += ms;
        const std::string bytes = registro->bytes;
        const auto bruto = std::chrono::steady_clock::now();
        os::WriteNewFile(arquivo, bytes);
        textprint::CurrentPrintService().Print(bytes, rd.Target());
        arquivos += Ms(bruto);
        base.Desmarca();
        lidas += leituras.Ms();
        marcas += marca.Executa();
    }
    const double n = static_cast<double>(state.iterations());
    const double piso = arquivos + lidas + marcas;
    state.counters["bytes"] = static_cast<double>(registro->bytes.size());
    state.counters["ours_ms"] = nossos / n;
    state.counters["floor_ms"] = piso / n;
    state.counters["ratio"] = nossos / piso;
    state.counters["file_floor_ms"] = arquivos / n;
    state.counters["reads_floor_ms"] = lidas / n;
    state.counters["ratio_without_reads"] = nossos / (arquivos + marcas);
    state.counters["ratio_file_only"] = nossos / arquivos;
    textprint::SetPrintService(std::move(anterior));
}
void BM_DarvimoCemNotas(benchmark::State& state) {
    try {
        BaseAvulsas base(kNotas, kItensDarvimo, 0, 7);
        ContraTextosEMarcas(state, base, [](TelaAvulsaBench& tela, textprint::TextPrinter& rd) {
            try {
                // Company 7 goes to the Darvimo form; the call ends silently.
                ex_impressao_nota_avulsa_aldroveno(static_cast<ui::Component*>(&tela), &rd);
            } catch (const rtl::EAbort&) {
            }
        });
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_DarvimoCemNotas)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK(BM_ZubertalSessentaLinhas)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace
