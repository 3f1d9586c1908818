// 1 000 selected freight bills printed from the freight-bill list to the
// spool file (the documents generated, the bills marked, the pages placed
// and the job's bytes written) against the floor: the same pages placed
// straight into the dot-matrix pages from one raw sqlite3 query and their
// bytes written, measured in the same iteration. The floor's bytes must be
// the print's, byte for byte. Target: under 1 s and at most twice the floor.
// Counters: "ms", "floor_ms", "ratio".
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "../../support/BancoArquivo.h"
#include "../../support/Cronometro.h"
#include "../../support/PastaTemporaria.h"
#include "logistics/freight/ImpressaoFreteCtrc.h"
#include "logistics/freight/U_Fretes_CTRC.h"
#include "platform/db/Database.h"
#include "platform/report/support/Spooler.h"
#include "platform/textprint/PrintService.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"

using namespace velta;

namespace {

using velta::bench::Ms;

constexpr int kFretes = 1000;

// The spool: the job's bytes written to a file (the last job kept).
class Arquivo : public textprint::PrintService {
public:
    explicit Arquivo(std::string caminho) : caminho_(std::move(caminho)) {}
    bool Setup(textprint::TextPrinter&) override { return true; }
    void Preview(const textprint::TextPrinter&) override {}
    void Print(std::string_view data, const report::SpoolTarget&) override {
        ultimo_.assign(data);
        Grava(data);
    }
    void Grava(std::string_view data) const {
        std::FILE* f = std::fopen(caminho_.c_str(), "wb");
        std::fwrite(data.data(), 1, data.size(), f);
        std::fclose(f);
    }
    const std::string& Ultimo() const { return ultimo_; }

private:
    std::string caminho_;
    std::string ultimo_;
};

void Preenche(db::Database& d) {
    d.StartTransaction();
    for (const char* sql : {
             "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CIDADE, UF) VALUES (1, "
             "'Galvorim Carnes', 'Jundiaí', 'SP')",
             "INSERT INTO VELTA_VEN.PARAMETROS (CODIGO_EMPRESA, FORNECEDOR_FRETE, "
             "FORNECEDOR_TITULO_FRETE) VALUES (1, 50, 50)",
             "INSERT INTO VELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE) VALUES (50, 120)",
             "INSERT INTO VELTA_FIN.CIDADE (CODIGO_CIDADE, ID_CIDADE, DESCRICAO, UF) VALUES (1, 1, "
             "'Jundiaí', 'SP'), (2, 2, 'Campinas', 'SP')",
             "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ENDERECO, NUMERO, CIDADE, UF, "
             "CPF_CNPJ) VALUES (100, 'Galvorim Carnes', 'Rodovia Anhanguera', 'km 60', 'Jundiaí', "
             "'SP', '12345678000190'), (110, 'Açougue Bom Corte Ltda', 'Rua das Palmeiras', '120', "
             "'Campinas', 'SP', '11222333000181'), (120, 'Transportes', 'Av', '1', 'Jundiaí', "
             "'SP', '44555666000177')",
             "INSERT INTO VELTA_PEC.NATUREZA_CARGA (ID_NATUREZA_CARGA, DESCRICAO) VALUES (1, "
             "'CARNE BOVINA RESFRIADA')",
         })
        d.ExecSQL(sql);
    for (int i = 1; i <= kFretes; ++i)
        d.ExecSQL(
            "INSERT INTO VELTA_PEC.FRETE_CTRC (ID_FRETE_CTRC, CODIGO_EMPRESA, NUMERO_CTRC, "
            "DATA_EMISSAO, SITUACAO, QUEMPAGA, ID_ENTIDADE_REMETENTE, ID_ENTIDADE_DESTINATARIO, "
            "ID_CIDADE_COLETA, ID_CIDADE_ENTREGA, CODIGO_NATUREZA_OPERACAO, ID_NATUREZA_CARGA, "
            "QTDE_VOLUMES, ESPECIE, PESO_FATURA, TOTAL_FATURA, PESO_FRETE, VALOR_SUBTOTAL, "
            "VALOR_PEDAGIO, BASE_CALCULO, VALOR_TOTAL, MARCA_VEICULO, PLACA, OBSERVACAO) VALUES (" +
            std::to_string(i) + ", 1, " + std::to_string(i) +
            ", TRUNC(SYSDATE), 'P', 0, 100, 110, 1, 2, 5353, 1, 20, 'CAIXA', 2500, 31250, 2500, "
            "250, 15, 265, 265, 'VOLVO', 'BRA2E19', 'MANTER RESFRIADO DE 0C A 5C')");
    d.Commit();
}

// A number in the picture "0.00" with the decimal comma; "" for NULL.
std::string Dois(sqlite3_stmt* s, int c) {
    if (sqlite3_column_type(s, c) == SQLITE_NULL)
        return {};
    char b[48];
    std::snprintf(b, sizeof b, "%.2f", sqlite3_column_double(s, c));
    for (char* p = b; *p; ++p)
        if (*p == '.')
            *p = ',';
    return b;
}

// A number in the picture "0".
std::string Zero(sqlite3_stmt* s, int c) {
    char b[48];
    std::snprintf(b, sizeof b, "%.0f", sqlite3_column_double(s, c));
    return b;
}

// The floor: one raw query, the same page placed straight into the
// component; its bytes are those of the print.
double Piso(sqlite3* handle, const Arquivo& spool, bool& iguais) {
    const auto inicio = std::chrono::steady_clock::now();
    textprint::TextPrinter rd;
    logistics::ConfiguraImpressoraFretes(rd, "");
    rd.Abrir();
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(
        handle,
        "SELECT F.NUMERO_CTRC, E.CIDADE, STRFTIME('%d/%m/%Y', F.DATA_EMISSAO + 2415018.5), "
        "R.NOME, R.ENDERECO || ' ' || R.NUMERO, R.CIDADE, R.UF, R.CPF_CNPJ, "
        "D.NOME, D.ENDERECO || ' ' || D.NUMERO, D.CIDADE, D.UF, D.CPF_CNPJ, "
        "N.DESCRICAO, F.QTDE_VOLUMES, F.ESPECIE, F.PESO_FATURA, F.TOTAL_FATURA, "
        "F.MARCA_VEICULO, F.PLACA, F.PESO_FRETE, F.VALOR_SUBTOTAL, "
        "F.VALOR_PEDAGIO, F.VALOR_TOTAL, CC.DESCRICAO, CE.DESCRICAO, F.OBSERVACAO "
        "FROM VELTA_PEC__FRETE_CTRC F "
        "JOIN VELTA_FIS__EMPRESA E ON E.CODIGO_EMPRESA = F.CODIGO_EMPRESA "
        "JOIN VELTA_VEN__ENTIDADE R ON R.ID_ENTIDADE = F.ID_ENTIDADE_REMETENTE "
        "JOIN VELTA_VEN__ENTIDADE D ON D.ID_ENTIDADE = F.ID_ENTIDADE_DESTINATARIO "
        "JOIN VELTA_PEC__NATUREZA_CARGA N ON N.ID_NATUREZA_CARGA = "
        "F.ID_NATUREZA_CARGA "
        "JOIN VELTA_FIN__CIDADE CC ON CC.ID_CIDADE = F.ID_CIDADE_COLETA "
        "JOIN VELTA_FIN__CIDADE CE ON CE.ID_CIDADE = F.ID_CIDADE_ENTREGA "
        "ORDER BY F.NUMERO_CTRC",
        -1, &s, nullptr);
    bool primeira = true;
    auto texto = [&](int c) {
        const unsigned char* t = sqlite3_column_text(s, c);
        return t != nullptr ? std::string(reinterpret_cast<const char*>(t)) : std::string();
    };
    using textprint::Style;
    char numero[32];
    while (sqlite3_step(s) == SQLITE_ROW) {
        if (!primeira)
            rd.Novapagina();
        primeira = false;
        std::snprintf(numero, sizeof numero, "%06d", sqlite3_column_int(s, 0));
        const std::string data = texto(2);
        rd.Imp(3, 77, numero);
        rd.Imp(7, 57, texto(1));
        rd.Imp(7, 74, data.substr(0, 2));
        rd.Imp(7, 78, data.substr(3, 2));
        rd.Imp(7, 81, data.substr(6, 4));
        rd.Imp(9, 13, texto(3));
        rd.Imp(10, 13, texto(4));
        rd.Imp(11, 13, texto(5));
        rd.Imp(11, 65, texto(6));
        rd.Imp(12, 13, texto(7));
        rd.Imp(14, 13, texto(8));
        rd.Imp(15, 13, texto(9));
        rd.Imp(16, 13, texto(10));
        rd.Imp(16, 65, texto(11));
        rd.Imp(17, 13, texto(12));
        rd.ImpF(21, 8, " - ", Style::comp17);
        rd.Imp(22, 15, "X");
        rd.Imp(23, 77, numero);
        rd.Imp(27, 5, texto(13).substr(0, 14));  // the cargo nature within its box
        rd.Imp(27, 20, Zero(s, 14));
        rd.Imp(27, 29, texto(15));
        rd.Imp(27, 47, Dois(s, 16));
        rd.Imp(27, 62, "000000");
        rd.ImpD(27, 83, Dois(s, 17));
        rd.Imp(31, 5, texto(18));
        rd.Imp(31, 25, texto(19));
        rd.ImpF(35, 5, Dois(s, 20), Style::comp17);
        rd.Imp(35, 16, Dois(s, 21));
        rd.ImpF(35, 32, Dois(s, 22), Style::comp17);
        rd.Imp(35, 44, Dois(s, 23));
        rd.Imp(38, 6, texto(24));
        rd.Imp(38, 46, texto(25));
        rd.EspacoLinhas(40, 46, textprint::LinesPerInch::Oito);
        rd.ImpF(40, 59, texto(26).substr(0, 54), Style::comp20);
    }
    sqlite3_finalize(s);
    const std::string bytes = rd.RawData();
    spool.Grava(bytes);
    const double ms = Ms(inicio);
    iguais = bytes == spool.Ultimo();
    if (!iguais && std::getenv("VELTA_BENCH_DUMP")) {
        std::FILE* a = std::fopen("/tmp/velta-freight-floor.prn", "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), a);
        std::fclose(a);
        std::FILE* b = std::fopen("/tmp/velta-freight-print.prn", "wb");
        std::fwrite(spool.Ultimo().data(), 1, spool.Ultimo().size(), b);
        std::fclose(b);
    }
    return ms;
}

void BM_ImprimeFretes1000(benchmark::State& state) {
    bench::BancoArquivo banco;
    Preenche(banco.Db());
    ui::HeadlessBackend backend;
    ui::App().SetBackend(&backend);
    const bench::PastaTemporaria pasta("freight");
    const std::string spool = pasta / "spool.prn";
    auto* arquivo = new Arquivo(spool);
    auto anterior = textprint::SetPrintService(std::unique_ptr<textprint::PrintService>(arquivo));
    double total = 0, piso = 0;
    for (auto _ : state) {
        state.PauseTiming();
        banco.Db().ExecSQL("UPDATE VELTA_PEC.FRETE_CTRC SET SITUACAO = 'P'");
        auto* lista = ui::Create<TF_Fretes_CTRC>(nullptr);
        lista->Show();
        if (lista->Q_Fretes.RecordCount() != kFretes)
            throw std::runtime_error("the bills are not listed");
        for (lista->Q_Fretes.First(); !lista->Q_Fretes.Eof(); lista->Q_Fretes.Next())
            lista->DBGrid1.SetCurrentRowSelected(true);
        state.ResumeTiming();
        const auto inicio = std::chrono::steady_clock::now();
        lista->B_Print.Click();
        const double ms = Ms(inicio);
        state.PauseTiming();
        ui::Free(lista);
        bool iguais = false;
        const double msPiso = Piso(banco.Db().Handle(), *arquivo, iguais);
        state.ResumeTiming();
        if (!iguais) {
            state.SkipWithError("the floor's pages are not the print's");
            break;
        }
        state.SetIterationTime(ms / 1000.0);
        total += ms;
        piso += msPiso;
    }
    state.counters["ms"] = total / state.iterations();
    state.counters["floor_ms"] = piso / state.iterations();
    state.counters["ratio"] = total / piso;
    textprint::SetPrintService(std::move(anterior));
    ui::App().SetBackend(nullptr);
}
BENCHMARK(BM_ImprimeFretes1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
