#pragma once

// The kit console on the real schema, driven headless: a company with its
// electronic-document parameters, loads with their invoices, and the kit's
// folder of the test.

#include <string>
#include <vector>

#include "edoc/kit/U_eDoc_Nativo.h"
#include "support/db/TestDatabase.h"
#include "support/fiscal/TestPki.h"
#include "support/ui/ScriptedUi.h"

namespace velta::test {

class KitConsoleTest : public UiTest {
protected:
    explicit KitConsoleTest(bool onFile = false);
    void SetUp() override;
    void TearDown() override;

    db::Database& Db() { return base_.Db(); }
    testing::TestDatabase& Base() { return base_; }
    void Exec(const std::string& sql) { Db().ExecSQL(sql); }
    rtl::Variant Scalar(const std::string& sql);
    std::int64_t Conta(const std::string& sql) { return Scalar(sql).AsInteger(); }

    // A load of company 1 and an invoice of it (one order per invoice).
    void Romaneio(int id);
    void Nota(int id, int numero, int romaneio, const std::string& situacao, int formaEmissao = 1);
    // The loads handed over by the billing console.
    void Chave14(int romaneio);

    // A new console from the factory (F_eDoc_Nativo).
    TF_eDoc_Nativo& Cria();

    // A certificate of the company valid for `dias` more days (the kit's).
    std::string Certificado(int dias);

    // Updates of the column of the table (its engine name, as
    // "VELTA_FIS__CTE") refused by the database when `quando` holds.
    void RecusaGravacao(const std::string& tabela, const std::string& coluna,
                        const std::string& quando = "1");

    testing::TempFolder kit;
    TF_eDoc_Nativo* console = nullptr;

private:
    testing::TestDatabase base_;

protected:
    testing::TestPki pki{kit.Path()};
};

// The console's modal run: the action, then Sair.
void AoAbrir(ScriptedUi& ui, std::function<void(TF_eDoc_Nativo&)> action);

// The helpers the console's tests share (apart, so that no test file's own
// helper of the same name clashes with them).
namespace kitconsole {

// Whether the console's log (as "colour|text" lines) holds the line.
bool TemLinha(const std::vector<std::string>& log, const std::string& linha);
// The first line of the log that begins with `inicio` (null when none).
const std::string* LinhaQueComeca(const std::vector<std::string>& log, const std::string& inicio);

// The access key of document `numero` of model `modelo` ("57" CT-e, "58"
// MDF-e), series 1, issued by the company in May 2024 in emission form
// `forma`, its number as its code.
std::string ChaveDocumento(const std::string& modelo, int numero, int forma = 1);

// Compares a text with its golden file under tests/edoc/golden, the
// session's time zone in the issue dates aside (VELTA_UPDATE_GOLDEN=1 writes
// the file).
void ConfereGolden(std::string atual, const std::string& nome);

}  // namespace kitconsole

}  // namespace velta::test
