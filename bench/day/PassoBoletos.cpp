// The slips of the plant's day on the demo database: the day's titles of
// bank 341 (its CNAB 400 remittance follows), each on an invoice of its own (a copy of the
// demo's invoice 2012, as a day bills one invoice an order), in runs of 250 titles
// through the slip engine ("GerarBoleto" as the billing drives it: numbering, filling, bars, PDF,
// the stored blob and the typed line). Floor of a run: 250 raw cairo renders of the filled slip
// page and 250 raw blob inserts into a table of the same database in one transaction (sqlite3 on
// the file, libpq on the server), committed and synced to the disk.
#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../boleto/PisoBoleto.h"
#include "../support/BancoDoDia.h"
#include "../support/Cronometro.h"
#include "Passos.h"
#include "boleto/U_EdocImpressaoBoleto.h"
#include "framework/global/KeyLists.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/Application.h"
#include "platform/ui/Component.h"
#include "platform/ui/HeadlessBackend.h"

namespace velta::bench::dia {

namespace {

constexpr int kCorrida = 250;  // titles of a run of slips
constexpr int kPrimeiroTitulo = 6000000;

// The demo's invoice 2012 copied as invoice :K (its key and number).
std::string CopiaDaNota(db::Database& d) {
    db::Statement s =
        d.Prepare("SELECT * FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 2012");
    s.Bind(db::Params());
    std::string colunas, valores;
    for (int i = 0; i < s.ColumnCount(); ++i) {
        const std::string& c = s.ColumnName(i);
        colunas += (i ? ", " : "") + c;
        valores += (i ? ", " : "") +
                   (c == "SEQUENCIAL_NOTA_SAIDA" || c == "NOTA_SAIDA" ? std::string(":K") : c);
    }
    s.Reset();
    return "INSERT INTO VELTA_MAT.NOTA_SAIDA (" + colunas + ") SELECT " + valores +
           " FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 2012";
}

void TitulosDoDia(db::Database& d, int titulos) {
    const std::string nota = CopiaDaNota(d);
    d.StartTransaction();
    for (int i = 0; i < titulos; ++i) {
        db::Params p;
        p.CreateParam("K").SetAsInteger(kPrimeiroTitulo + i);
        if (d.ExecSQL(nota, p) != 1)
            throw std::runtime_error("the demo database has no invoice 2012 to copy");
        d.ExecSQL(
            "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA,"
            " NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_BANCO, ID_ESPECIE_COBRANCA,"
            " SEQUENCIAL_CONTA_CORRENTE, VALOR, DATA_EMISSAO, DATA_VENCIMENTO, MULTA,"
            " MORA_DIARIA) VALUES (:K, 1, 'B' || TO_CHAR(:K), 1004, 341, 5003, 5003, 1234.56,"
            " TRUNC(SYSDATE), TRUNC(SYSDATE) + 30, 2, 0.4)",
            p);
        d.ExecSQL(
            "INSERT INTO VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER,"
            " SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (:K, :K, 2002)",
            p);
    }
    d.Commit();
}

double Contagem(db::Database& d, const std::string& sql) {
    db::Statement s = d.Prepare(sql);
    s.Bind(db::Params());
    const double n = s.Step() ? s.AsDouble(0) : 0;
    s.Reset();
    return n;
}

// The floor's blobs written raw into a table of the step's database: a
// table of the database itself, as durable as the slips' own (a temporary
// table is kept in memory on the file and never logged on the server, so it
// would store nothing).
class BlobsBrutos {
public:
    explicit BlobsBrutos(BancoDoDia& banco) : banco_(banco) {
        if (banco_.Servidor())
            Pg("CREATE TABLE PISO_BOLETO (ID SERIAL PRIMARY KEY, PDF BYTEA)");
        else if (sqlite3_exec(banco_.Db().Handle(),
                              "CREATE TABLE PISO_BOLETO (ID INTEGER PRIMARY KEY, PDF BLOB)",
                              nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("raw sqlite3: ") +
                                     sqlite3_errmsg(banco_.Db().Handle()));
    }
    void Grava(const std::vector<std::string>& pdfs) {
        if (banco_.Servidor()) {
            Pg("BEGIN");
            for (const std::string& pdf : pdfs) {
                const char* valores[] = {pdf.data()};
                const int tamanhos[] = {static_cast<int>(pdf.size())};
                const int binarios[] = {1};
                PGresult* r =
                    PQexecParams(banco_.Raw(), "INSERT INTO PISO_BOLETO (PDF) VALUES ($1)", 1,
                                 nullptr, valores, tamanhos, binarios, 0);
                const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
                PQclear(r);
                if (!ok)
                    throw std::runtime_error(std::string("raw libpq: ") +
                                             PQerrorMessage(banco_.Raw()));
            }
            Pg("COMMIT");
            return;
        }
        sqlite3* h = banco_.Db().Handle();
        // Synced to the disk at its commit, as the run syncs its slips
        // before handing them on (the setting cannot change inside a
        // transaction).
        sqlite3_exec(h, "PRAGMA synchronous = FULL; BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "INSERT INTO PISO_BOLETO (PDF) VALUES (?)", -1, &st, nullptr);
        for (const std::string& pdf : pdfs) {
            sqlite3_bind_blob(st, 1, pdf.data(), static_cast<int>(pdf.size()), SQLITE_STATIC);
            if (sqlite3_step(st) != SQLITE_DONE) {
                const std::string erro = sqlite3_errmsg(h);
                sqlite3_finalize(st);
                sqlite3_exec(h, "ROLLBACK; PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
                throw std::runtime_error("raw sqlite3: " + erro);
            }
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(h, "COMMIT; PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    }

private:
    void Pg(const char* sql) {
        PGresult* r = PQexec(banco_.Raw(), sql);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        if (!ok)
            throw std::runtime_error(std::string("raw libpq: ") + PQerrorMessage(banco_.Raw()));
    }
    BancoDoDia& banco_;
};

}  // namespace

std::vector<Passo> Boletos(const std::string& servidor, int titulos) {
    Passo p{"slips"};
    BancoDoDia banco(servidor, "boletos", true);
    db::Database& d = banco.Db();
    NoPasso("slips (set-up)", [&] {
        TitulosDoDia(d, titulos);
        banco.Estatisticas();
    });
    ui::HeadlessBackend backend;
    ui::App().SetBackend(&backend);
    piso::Pagina pagina = piso::Conteudo();
    BlobsBrutos blobs(banco);
    try {
        for (int primeiro = 0; primeiro < titulos; primeiro += kCorrida) {
            const int quantos = std::min(kCorrida, titulos - primeiro);
            NoPasso("slips", [&] {
                LimpaClausulaIn(10);
                for (int i = primeiro; i < primeiro + quantos; ++i)
                    InsereClausulaIn(10, kPrimeiroTitulo + i);
                ui::Owned<TF_eDocImpressaoBoleto> tela(ui::Create<TF_eDocImpressaoBoleto>(nullptr));
                tela->Faturamento = 1;
                p.ms += Cronometra([&] {
                    tela->GerarBoleto("M", "I", 0, rtl::DateOf(rtl::Now()), "", true, false, false);
                });
            });
            NoPasso("slips (floor)", [&] {
                p.piso += Cronometra([&] {
                    std::vector<std::string> pdfs;
                    pdfs.reserve(quantos);
                    for (int i = 0; i < quantos; ++i)
                        pdfs.push_back(piso::Desenhar(pagina));
                    blobs.Grava(pdfs);
                });
            });
        }
        NoPasso("slips", [&] {
            const double feitos =
                Contagem(d,
                         "SELECT COUNT(DISTINCT SEQUENCIAL_TITULO_RECEBER) FROM "
                         "VELTA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER >= " +
                             std::to_string(kPrimeiroTitulo));
            if (feitos != titulos)
                throw std::runtime_error("the runs made the slips of " +
                                         std::to_string(static_cast<int>(feitos)) + " titles of " +
                                         std::to_string(titulos));
        });
    } catch (...) {
        piso::Liberar(pagina);
        ui::App().SetBackend(nullptr);
        throw;
    }
    piso::Liberar(pagina);
    ui::App().SetBackend(nullptr);
    return {p, Remessa(banco, kPrimeiroTitulo, titulos)};
}

}  // namespace velta::bench::dia
