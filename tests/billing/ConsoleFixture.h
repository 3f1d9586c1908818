#pragma once

// A billing console on the real schema, driven headless: a company, its
// parameters, and helpers that write loads, orders and notes dated from
// today.

#include <memory>
#include <string>

#include "billing/console/U_Faturamento.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

namespace velta::test {

class ConsoleTest : public UiTest {
protected:
    // `arquivo`: the database on a file (a second connection can log in).
    explicit ConsoleTest(bool arquivo = false);
    void TearDown() override;

    db::Database& Db() { return base_.Db(); }
    void Exec(const std::string& sql) { Db().ExecSQL(sql); }
    // A connection of another workstation to the same database (`arquivo`,
    // or the server's database), for a Workstation's process.
    std::unique_ptr<db::Database> OutraEstacao() { return base_.OpenAnother("Data_Base"); }
    // The first column of the first row.
    rtl::Variant Scalar(const std::string& sql);
    // Loads the demo data set (every subsystem's script) into the database.
    void DadosDemo();

    // A company with its sales parameters (`parametros`: "COLUMN = value, ...").
    void Empresa(int codigo, const std::string& nome, const std::string& ramo,
                 const std::string& parametros = {});
    // A load of company 1 dated `dias` from today; `colunas` "COL = value, ...".
    void Romaneio(int id, const std::string& colunas = {}, int dias = 0, int empresa = 1);
    // An order of a load with one item to bill, freight by the sender and
    // the fixture's collection species (9901: trade bills of budget item 9901).
    void Pedido(int id, int romaneio, const std::string& situacao, const std::string& colunas = {});
    // An outbound note of an order and its NF-e.
    void Nota(int id, int pedido, int romaneio, const std::string& situacao,
              const std::string& situacaoNfe = "A", int formaEmissao = 1, int diasSaida = 0,
              int empresa = 1);

    // Creates the console into F_Faturamento and shows it.
    TF_Faturamento& Abre();
    // The load numbers of the list, in its order, with their state.
    std::string Lista();
    // The console listing loads in every state.
    TF_Faturamento& AbreTodos();
    // Ticks the load's row of the grid.
    void Marca(int romaneio);

    TF_Faturamento* console = nullptr;

private:
    testing::TestDatabase base_;
    bool especieCobranca_ = false;
};

}  // namespace velta::test
