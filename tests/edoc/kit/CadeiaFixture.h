#pragma once

// The order-to-cash chain on the demo database, the steps as the demo's
// clerk takes them through the screens: the billing console bills ticked
// loads, the kit console sends their NF-e to the SEFAZ simulator, the slips
// are made (at the bank-collection peer for an account whose remittance goes
// through it, by the slip engine otherwise), the receivable list and the
// title's detail show the title, the settlement screen settles it and the
// settled list holds it; a remittance of slips is written and the bank's
// return read back. The demo lives on a file, or on a database of the
// PostgreSQL cluster.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../EnvioFixture.h"
#include "boleto/engine/qzCobranca.h"
#include "peers/bank-collection/BankCollectionPeer.h"
#include "platform/db/Database.h"
#include "support/db/ServerDatabases.h"
#include "support/db/TestDatabase.h"
#include "support/fiscal/TestPki.h"
#include "support/net/FakeHttpServer.h"
#include "support/ui/ScriptedUi.h"

namespace velta::test {

class CadeiaTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The demo made on the cluster instead of a file (before SetUp).
    std::unique_ptr<velta::testing::ServerTestDatabase> servidor;

    std::string Um(const std::string& sql);
    std::vector<std::string> Linhas(const std::string& sql);
    void Exec(const std::string& sql) { base.ExecSQL(sql); }

    // The company's NF-e certificate, the kit's folder beside it.
    void Certificado(int empresa, const std::string& nome, const std::string& cnpj);
    // The bank-collection peer, the library's settings pointing at it, and
    // `conta`'s remittance through it ("PM").
    void Cobranca(int conta);

    // "Faturar" on the billing console of `empresa` with `romaneios` ticked.
    void FaturaNoConsole(int empresa, const std::vector<int>& romaneios);
    // The NF-e `idNfe` sent from the kit console of `empresa`.
    void EnviaNFe(int empresa, const std::string& idNfe);
    // The receivable titles of a load's notes, in key order.
    std::vector<std::string> TitulosDaCarga(int romaneio);
    // The title as the receivable list shows it and its detail opens it:
    // "number|value|note" of the list, then "number|local company" of the
    // detail's fields.
    std::string NaListaENoDetalhe(int empresa, const std::string& titulo);
    // The title settled on the settlement screen by its number with the
    // demo's bank receipt (7601), on `data` with the document `documento`,
    // into the account `conta` when one is typed.
    void Liquida(int empresa, const std::string& numero, const std::string& titulo, double valor,
                 double data, const std::string& documento, const std::string& conta = {});
    // The settled list of `data` holds a bank movement of `valor`.
    bool NosLiquidados(int empresa, double data, double valor);

    // The slip titles of `titulos` as a batch of the slip engine, from
    // their stored slip numbers, accounts and payers.
    void TitulosDaRemessa(TqzCobranca& lote, const std::vector<std::string>& titulos);
    // The bank's return of a remittance: each detail confirmed as paid
    // (occurrence 06) with the credit date `credito`.
    static std::vector<std::string> RetornoDoBanco(const std::vector<std::string>& remessa,
                                                   const std::string& credito);

    // Company 1's chain: load 7001 collected by the Bradesco account whose
    // slips the bank-collection service registers, and the demo's open Itaú
    // title 5104 settled by the bank's return of its remittance.
    void CadeiaDaEmpresa1();

    ScriptedUi ui;
    velta::testing::TempFolder pasta;
    velta::testing::TestPki pki{pasta.Path()};
    velta::testing::HttpTestPki pkiHttp;
    db::Database base{"Data_Base"};
    std::unique_ptr<SefazLocal> local;
    std::unique_ptr<peers::BankCollectionPeer> cobranca;
    TF_eDoc_Nativo* edoc = nullptr;
    std::string caminhoAnterior;
};

}  // namespace velta::test
