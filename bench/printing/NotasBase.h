// What the benchmarks of printed invoiced notes share: a file database with a
// company and one load (300) of notes of a given number of items, printed by
// a given layout; the invoiced-notes screen of that load; the texts of the
// printed pages and the floors (the same texts placed on TextPrinter
// directly, the same marks raw on sqlite3).
#pragma once

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../support/ArquivoComoABiblioteca.h"
#include "../support/ComandosCapturados.h"
#include "../support/Cronometro.h"
#include "../support/PastaTemporaria.h"
#include "billing/console/U_Faturamento.h"
#include "billing/invoiced_notes/U_nota_faturada.h"
#include "database/Accounts.h"
#include "database/schema/Schema.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/rtl/Variant.h"
#include "platform/textprint/PrintService.h"
#include "platform/textprint/ReleaseBatch.h"
#include "platform/textprint/RowRuns.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"

namespace velta::bench::notas {

using velta::bench::Ms;

constexpr int kNotas = 100;
constexpr int kItens = 12;

// Confirms every set-up and drops the jobs; with `preview` the jobs are
// previews.
class ServicoMudo : public textprint::PrintService {
public:
    bool preview = false;
    int trabalhos = 0;
    bool Setup(textprint::TextPrinter& p) override {
        p.OpcoesPreview.Preview = preview;
        return true;
    }
    void Preview(const textprint::TextPrinter&) override { ++trabalhos; }
    void Print(std::string_view, const report::SpoolTarget&) override { ++trabalhos; }
};

inline void AposConectar(db::Database& d) {
    d.ExecSQL("BEGIN VELTA.SET_NLS_PARAMETERS; END;");
    d.ExecSQL("BEGIN VELTA.PKG_VELTA.SET_EMPRESA(1); END;");
}

// A company with one load of kNotas notes of `itens` items printed by
// `rotina`, on a file; with `tabelaPauta` every product has a price on that
// price list, above the unit price for every other product.
class Base {
public:
    explicit Base(const char* rotina = "ex_ImpressaoNotaSaidaGalvorim", int itens = kItens,
                  int tabelaPauta = 0, int notas = kNotas)
        : itens_(itens), notas_(notas), proprio_(std::make_unique<db::Database>("Data_Base")) {
        db_ = proprio_.get();
        db_->Params().SetValue("SERVER NAME", Arquivo());
        db_->Params().SetValue("USER NAME", "BENCH");
        db_->Params().SetValue("PASSWORD", "bench");
        db_->Create();
        database::ApplySchema(*db_);
        database::CreateAccount(*db_, "BENCH", "bench", 1000);
        AposConectar(*db_);
        db_->AfterConnect = AposConectar;
        Dados(rotina, tabelaPauta);
    }
    // The same rows on `d`, a database with the schema whose session is
    // already on company 1 (a file or a server of the caller's).
    Base(db::Database& d, const char* rotina, int itens, int notas)
        : itens_(itens), notas_(notas), db_(&d) {
        Dados(rotina, 0);
    }
    db::Database& Db() { return *db_; }
    std::string Arquivo() const { return pasta_ / "velta.db"; }
    // Every note back in "G" with its provisional number, titles as billed;
    // on the disk, so that the run or floor timed next syncs its own commits
    // alone (a print run syncs its numbers before their papers go).
    void Zera() {
        db_->StartTransaction();
        db_->ExecSQL(
            "UPDATE VELTA_MAT.NOTA_SAIDA SET SITUACAO = 'G', NOTA_SAIDA = SEQUENCIAL_NOTA_SAIDA");
        db_->ExecSQL(
            "UPDATE VELTA_FIN.TITULO_RECEBER SET NUMERO_TITULO = SEQUENCIAL_TITULO_RECEBER - "
            "1000 || '-1'");
        db_->ExecSQL("UPDATE VELTA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 1499");
        db_->Commit();
        db_->SyncCommits();
    }

private:
    void Exec(const std::string& sql) { db_->ExecSQL(sql); }
    void Dados(const char* rotina, int tabelaPauta) {
        db_->StartTransaction();
        Exec(
            "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, CGC, "
            "CODIGO_PAIS) VALUES (1, 'Galvorim Carnes', 'FRIG', '12.345.678/0001-90', 55)");
        Exec("INSERT INTO VELTA_VEN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)");
        Exec(std::string("UPDATE VELTA.CONFIG_VELTA SET IMPRIME_NOTA_SAIDA = '") + rotina +
             "', CONTROLA_FORMULARIO = 0, TABELA_PAUTA = " +
             (tabelaPauta ? std::to_string(tabelaPauta) : "NULL"));
        Exec(
            "INSERT INTO VELTA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('SP', 'São "
            "Paulo', 1)");
        Exec(
            "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, UF, "
            "TIPO_PESSOA, CGC, INSCRICAO_ESTADUAL, ENDERECO, NUMERO, BAIRRO, CEP, CIDADE, FONE) "
            "VALUES (10, 'Açougue Bom Corte Ltda', 'Bom Corte', 'SP', 'J', '11222333000181', "
            "'110042490114', 'Rua das Palmeiras', '120', 'Centro', '13010-000', 'Campinas', "
            "'(19) 3232-1000')");
        Exec(
            "INSERT INTO VELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, "
            "SERIE, ESPECIE) VALUES (1, 'VENDA', '1', 'NF')");
        Exec(
            "INSERT INTO VELTA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO) "
            "VALUES (5101, 'VENDA DE PRODUCAO DO ESTABELECIMENTO')");
        Exec(
            "INSERT INTO VELTA_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, ID_GRUPO_ICMS, "
            "SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, CODIGO_SITUACAO_TRIBUTARIA, "
            "CODIGO_NATUREZA_OPERACAO, ALIQUOTA_ICMS) VALUES (1, 1, 1, 1, '000', 5101, 12)");
        for (int p = 1; p <= itens_; ++p) {
            Exec(
                "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
                "CODIGO_UNIDADE_MEDIDA, ID_GRUPO_ICMS) VALUES (" +
                std::to_string(p) + ", " + std::to_string(100 + p) + ", 'CORTE BOVINO " +
                std::to_string(p) + " RESFRIADO', 'KG', 1)");
            if (tabelaPauta)
                Exec(
                    "INSERT INTO VELTA_VEN.ITEM_PRECO (SEQUENCIAL_ITEM_PRECO, "
                    "SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) VALUES (" +
                    std::to_string(p) + ", " + std::to_string(tabelaPauta) + ", " +
                    std::to_string(p) + ", " + (p % 2 ? "14" : "11") + ")");
        }
        Exec(
            "INSERT INTO VELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, "
            "SITUACAO) VALUES (300, 1, TRUNC(SYSDATE) + 0.5, 'F')");
        Exec(
            "INSERT INTO VELTA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES "
            "(1, 1499)");
        for (int n = 1; n <= notas_; ++n) {
            const std::string nota = std::to_string(4000 + n), pedido = std::to_string(3000 + n);
            Exec(
                "INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, "
                "SEQUENCIAL_ROMANEIO, SITUACAO, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO) "
                "VALUES (" +
                pedido + ", 1, " + pedido + ", 300, 'F', 10, 1)");
            Exec(
                "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                "SEQUENCIAL_PRODUTO, QUANTIDADE_FATURAR, VALOR_UNITARIO) VALUES (" +
                pedido + ", " + pedido + ", 1, 120, 12.5)");
            Exec(
                "INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, "
                "NOTA_SAIDA, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, ORIGEM, SITUACAO, ESPECIE, "
                "SERIE, DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, TIPO_FRETE, "
                "SEQUENCIAL_CATEGORIA_PEDIDO, QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, MARCA) VALUES "
                "(" +
                nota + ", 1, " + nota + ", " + pedido +
                ", 300, 'A', 'G', 'NF', '1', TRUNC(SYSDATE), TRUNC(SYSDATE), 10, 'C', 1, 12, "
                "'CAIXA', 'GALVORIM')");
            for (int i = 1; i <= itens_; ++i)
                Exec(
                    "INSERT INTO VELTA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA_PRODUTO, "
                    "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, "
                    "TIPO_UNIDADE_MEDIDA, DESCONTO, PESO, CODIGO_SITUACAO_TRIBUTARIA, "
                    "CODIGO_NATUREZA_OPERACAO) VALUES (" +
                    std::to_string((4000 + n) * 100 + i) + ", " + nota + ", " + std::to_string(i) +
                    ", 1, 12.5, 'P', 0, 10, '000', 5101)");
            Exec("BEGIN VELTA_VEN.PKG_NOTA_SAIDA.TRIBUTACAO(" + nota + "); END;");
            const std::string titulo = std::to_string(5000 + n);
            Exec(
                "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                "NUMERO_TITULO, CODIGO_CLIENTE, DATA_VENCIMENTO, VALOR) SELECT " +
                titulo + ", 1, '" + std::to_string(4000 + n) +
                "-1', 10, TRUNC(SYSDATE) + 28, VALOR_TOTAL FROM VELTA_MAT.NOTA_SAIDA WHERE "
                "SEQUENCIAL_NOTA_SAIDA = " +
                nota);
            Exec(
                "INSERT INTO VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                "SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) VALUES (" +
                titulo + ", " + pedido + ", " + nota + ")");
        }
        db_->Commit();
        db_->SyncCommits();
    }

    int itens_;
    int notas_;
    // The folder outlives the connection to the file in it.
    bench::PastaTemporaria pasta_{"notas"};
    std::unique_ptr<db::Database> proprio_;
    db::Database* db_ = nullptr;
};

// The invoiced-notes screen of load 300 with its notes selected.
class Tela {
public:
    // `muda`: the jobs go to a print service that drops them; else to the
    // system's (the folder printer where VELTA_PRINT_FOLDER names one).
    explicit Tela(bool muda = true) : muda_(muda) {
        ui::App().SetBackend(&backend_);
        if (muda_)
            anterior_ =
                textprint::SetPrintService(std::unique_ptr<textprint::PrintService>(servico));
        else
            delete servico;
        console_ = ui::App().CreateForm<TF_Faturamento>();
        F_Faturamento = console_;
        console_->Show();
        for (ui::KitCheckBox* c : {&console_->cbPendentes, &console_->cbAptosFaturar,
                                   &console_->cbFaturados, &console_->cbAutorizados})
            c->SetChecked(true);
        console_->B_Localiza.Click();
        if (!console_->Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(300)))
            throw std::runtime_error("load 300 is not listed");
        F_Nota_Faturada->Show();
    }
    ~Tela() {
        F_Nota_Faturada->Close();
        F_Faturamento = nullptr;
        ui::Free(console_);
        if (muda_)
            textprint::SetPrintService(std::move(anterior_));
        ui::App().SetBackend(nullptr);
    }
    void SelecionaTodas() {
        TF_Nota_Faturada& f = *F_Nota_Faturada;
        f.Q_Nota_Fiscal.Close();
        f.Q_Nota_Fiscal.Open();
        f.DBGrid1.ClearSelection();
        for (f.Q_Nota_Fiscal.First(); !f.Q_Nota_Fiscal.Eof(); f.Q_Nota_Fiscal.Next())
            f.DBGrid1.SetCurrentRowSelected(true);
        f.Q_Nota_Fiscal.Last();
    }
    void Imprime() { F_Nota_Faturada->b_imprime_nota.Click(); }

    ServicoMudo* servico = new ServicoMudo;

private:
    bool muda_;
    ui::HeadlessBackend backend_;
    std::unique_ptr<textprint::PrintService> anterior_;
    TF_Faturamento* console_ = nullptr;
};

// The texts of a page as placed: row, column, text and styles (a run of
// cells split where two blanks or more part its texts).
struct Texto {
    int linha, coluna;
    std::string texto;
    textprint::Styles estilos;
};
inline void Utf8(char32_t c, std::string& s) {
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}
inline std::vector<Texto> TextosDe(const textprint::Page& pagina) {
    std::vector<Texto> textos;
    const int colunas = pagina.Setup().columns;
    const auto& grade = pagina.Grid();
    for (int linha = 1; linha <= pagina.Setup().rows; ++linha)
        textprint::ForEachRun(
            grade.data() + (linha - 1) * colunas, colunas, [&](const textprint::Run& run) {
                int i = 0;
                while (i < run.length) {
                    while (i < run.length && run.cells[i].character == U' ')
                        ++i;
                    if (i == run.length)
                        break;
                    Texto t{linha, run.column + i, {}, run.styles};
                    int fim = i;
                    while (fim < run.length &&
                           !(run.cells[fim].character == U' ' &&
                             (fim + 1 == run.length || run.cells[fim + 1].character == U' ')))
                        Utf8(run.cells[fim++].character, t.texto);
                    textos.push_back(std::move(t));
                    i = fim;
                }
            });
    return textos;
}
// The first page of a closed job.
inline std::vector<Texto> TextosDaPagina(const textprint::TextPrinter& rd) {
    return TextosDe(rd.Pages().front());
}
// Every page of a closed job.
inline std::vector<std::vector<Texto>> TextosDasPaginas(const textprint::TextPrinter& rd) {
    std::vector<std::vector<Texto>> paginas;
    for (const textprint::Page& pagina : rd.Pages())
        paginas.push_back(TextosDe(pagina));
    return paginas;
}

// The floor of the pages: the same texts placed on a printer of that size
// directly, one job of those pages per note.
inline double PisoPaginas(const std::vector<std::vector<Texto>>& paginas, int linhas = 66,
                          int colunas = 160, int notas = kNotas) {
    textprint::TextPrinter rd;
    rd.TamanhoQteLinhas = linhas;
    rd.TamanhoQteColunas = colunas;
    const auto inicio = std::chrono::steady_clock::now();
    for (int n = 0; n < notas; ++n) {
        rd.Abrir();
        for (std::size_t p = 0; p < paginas.size(); ++p) {
            if (p > 0)
                rd.Novapagina();
            for (const Texto& t : paginas[p])
                rd.ImpF(t.linha, t.coluna, t.texto, t.estilos);
        }
        benchmark::DoNotOptimize(rd.RawData());
    }
    return Ms(inicio);
}
inline double PisoPaginas(const std::vector<Texto>& textos, int notas = kNotas) {
    return PisoPaginas(std::vector<std::vector<Texto>>{textos}, 66, 160, notas);
}

// The floor of the folder printer's pictures: the picture of a page of those
// texts (plain PDF in the standard Courier faces, TextPrinter::FolderPicture)
// drawn once for each note, as the folder printer draws it for every job.
inline double PisoFiguras(const std::vector<Texto>& textos, int notas = kNotas) {
    textprint::TextPrinter rd;
    rd.TamanhoQteLinhas = 66;
    rd.TamanhoQteColunas = 160;
    rd.Abrir();
    for (const Texto& t : textos)
        rd.ImpF(t.linha, t.coluna, t.texto, t.estilos);
    const auto inicio = std::chrono::steady_clock::now();
    for (int n = 0; n < notas; ++n)
        benchmark::DoNotOptimize(rd.FolderPicture());
    return Ms(inicio);
}

// The floor of the folder printer: a job's printer codes and its picture
// (drawn by PisoFiguras) written raw to two new files in `pasta`, once for
// each note: what the folder printer keeps of every job.
inline double PisoArquivos(const std::string& pasta, const std::string& trabalho,
                           const std::string& figura, int notas = kNotas) {
    const auto inicio = std::chrono::steady_clock::now();
    for (int n = 0; n < notas; ++n) {
        std::ofstream(pasta + "/" + std::to_string(n) + ".prn", std::ios::binary) << trabalho;
        std::ofstream(pasta + "/" + std::to_string(n) + ".pdf", std::ios::binary) << figura;
    }
    return Ms(inicio);
}

// The floor of a run's reads (bench/support/ComandosCapturados.h).
using velta::bench::PisoLeituras;

// The statements run on raw sqlite3 for notes 1 to kNotas, each bound with
// the values `valores` gives for the note: one transaction per note, or one
// for the run. The numbers are on the disk before their papers go to the
// printer, a batch of jobs at a time as the print run releases them
// (textprint::ReleaseBatch): the commit that ends a batch syncs the log.
inline double PisoUpdatesBrutos(const std::string& arquivo, const std::vector<const char*>& textos,
                                bool transacaoPorNota,
                                const std::function<std::vector<int>(int)>& valores,
                                int notas = kNotas) {
    sqlite3* h = nullptr;
    sqlite3_open(arquivo.c_str(), &h);
    velta::bench::ArquivoComoABiblioteca(h);
    std::vector<sqlite3_stmt*> st;
    for (const char* t : textos) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(h, t, -1, &s, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(h));
        st.push_back(s);
    }
    const auto inicio = std::chrono::steady_clock::now();
    const int lote = static_cast<int>(textprint::ReleaseBatch::kJobs);
    if (!transacaoPorNota)
        sqlite3_exec(h, "PRAGMA synchronous = FULL; BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (int n = 1; n <= notas; ++n) {
        const bool fimDoLote = n % lote == 0 || n == notas;
        if (transacaoPorNota)
            sqlite3_exec(
                h, fimDoLote ? "PRAGMA synchronous = FULL; BEGIN IMMEDIATE" : "BEGIN IMMEDIATE",
                nullptr, nullptr, nullptr);
        const std::vector<int> v = valores(n);
        for (sqlite3_stmt* s : st) {
            for (std::size_t i = 0; i < v.size(); ++i)
                sqlite3_bind_int(s, static_cast<int>(i) + 1, v[i]);
            sqlite3_step(s);
            sqlite3_reset(s);
        }
        if (transacaoPorNota)
            sqlite3_exec(h, fimDoLote ? "COMMIT; PRAGMA synchronous = NORMAL" : "COMMIT", nullptr,
                         nullptr, nullptr);
    }
    if (!transacaoPorNota)
        sqlite3_exec(h, "COMMIT; PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    const double ms = Ms(inicio);
    for (sqlite3_stmt* s : st)
        sqlite3_finalize(s);
    sqlite3_close(h);
    return ms;
}

// The floor of the marks: per note, in one transaction, the note numbered and
// printed, its order's print date, its title renumbered and the company's
// sequence moved.
inline double PisoMarcas(const std::string& arquivo, int notas = kNotas) {
    return PisoUpdatesBrutos(
        arquivo,
        {"UPDATE VELTA_MAT__NOTA_SAIDA SET SITUACAO = 'I', SERIE = '1', NOTA_SAIDA = ?1 WHERE "
         "SEQUENCIAL_NOTA_SAIDA = ?2",
         "UPDATE VELTA_VEN__PEDIDO SET DATA_IMPRESSAO_NOTA = 1 WHERE SEQUENCIAL_PEDIDO = ?3",
         "UPDATE VELTA_FIN__TITULO_RECEBER SET NUMERO_TITULO = ?1 || '-1' WHERE "
         "SEQUENCIAL_TITULO_RECEBER = ?4",
         "UPDATE VELTA_MAT__NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = ?1 WHERE CODIGO_EMPRESA = "
         "1"},
        true,
        [](int n) {
            return std::vector<int>{1499 + n, 4000 + n, 3000 + n, 5000 + n};
        },
        notas);
}

}  // namespace velta::bench::notas
