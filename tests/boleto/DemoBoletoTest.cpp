// The demo database carries the 29 banks and an account with a wallet at
// banks 001, 237, 341 and 104, from which the engine builds slips.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "boleto/engine/qzCobranca.h"
#include "boleto/engine/qzRegistroBancos.h"
#include "database/demo/DemoDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/DateTime.h"
#include "support/db/TestDatabase.h"

namespace {

// Builds a throwaway demo database and checks it against the slip engine in two passes. The first
// compares the bank table with the engine's registered bank classes, so a bank present on one side
// only fails. The second reads the collection species joined to their account, agency and wallet,
// fills a fresh title from each row and asks the engine for its barcode.
TEST(DemoBoleto, BancosEContasDeCobranca) {
    // mkdtemp overwrites the X's in place, so the template has to be a writable array and not a
    // string literal.
    char modelo[] = "/tmp/velta-demo-boleto-XXXXXX";
    const std::string pasta = mkdtemp(modelo);
    const std::string caminho = pasta + "/demo.db";
    velta::database::demo::CreateDemoDatabase(caminho, "TESTE", velta::testing::SchemaTemplate());
    {
        // The queries find this connection by the name "Demo". The enclosing block destroys them
        // and then the connection before the folder holding the database file is deleted.
        velta::db::Database database("Demo");
        database.Params().Add("SERVER NAME=" + caminho);
        database.Open();
        velta::db::Query bancos;
        bancos.SetDatabaseName("Demo");
        bancos.SQL().Add("select codigo_banco from velta_fin.banco order by codigo_banco");
        bancos.Open();
        std::vector<std::string> codigos;
        for (; !bancos.Eof(); bancos.Next())
            codigos.push_back(Z(bancos.FieldByName("CODIGO_BANCO").AsString(), 3));
        std::vector<std::string> registrados;
        // Drops the first eight characters of the class name, leaving the bank code to compare.
        for (const std::string& classe : BancosRegistrados())
            registrados.push_back(classe.substr(8));
        // The vectors are compared position by position, so this side needs the ascending order
        // the query gives the other.
        std::sort(registrados.begin(), registrados.end());
        EXPECT_EQ(codigos, registrados);

        velta::db::Query contas;
        contas.SetDatabaseName("Demo");
        // Gives one row per species, not per account, so a bank repeats when several species
        // collect there.
        contas.SQL().Add(
            "select c.codigo_banco, a.numero_agencia, a.digito digito_agencia, c.numero_conta, "
            "c.digito,"
            "       c.codigo_cedente, c.digito_cedente, e.codigo_carteira"
            "  from velta_fin.especie_cobranca e"
            "  join velta_fin.conta_corrente c on c.sequencial_conta_corrente = "
            "e.sequencial_conta_corrente"
            "  join velta_fin.agencia a on a.sequencial_agencia = c.sequencial_agencia"
            "  join velta_fin.carteira w on w.codigo_banco = c.codigo_banco and w.codigo_carteira "
            "= e.codigo_carteira"
            " where e.tipo = 'CO' and e.codigo_banco = c.codigo_banco"
            " order by c.codigo_banco");
        contas.Open();
        std::vector<std::string> comConta;
        for (; !contas.Eof(); contas.Next()) {
            TqzTitulo t;
            TqzContaBancaria& c = t.Cedente.ContaBancaria;
            c.Banco.SetCodigo(contas.FieldByName("CODIGO_BANCO").AsString());
            c.CodigoAgencia = contas.FieldByName("NUMERO_AGENCIA").AsString();
            c.DigitoAgencia = contas.FieldByName("DIGITO_AGENCIA").AsString();
            c.NumeroConta = contas.FieldByName("NUMERO_CONTA").AsString();
            c.DigitoConta = contas.FieldByName("DIGITO").AsString();
            t.Cedente.CodigoCedente = contas.FieldByName("CODIGO_CEDENTE").AsString();
            t.Cedente.DigitoCodigoCedente = contas.FieldByName("DIGITO_CEDENTE").AsString();
            t.Carteira = contas.FieldByName("CODIGO_CARTEIRA").AsString();
            t.NossoNumero = "1";
            t.DataVencimento = velta::rtl::EncodeDate(2025, 6, 30);
            // 123456 cents is 1.234,56.
            t.ValorDocumento = Currency::FromCents(123456);
            // A slip's barcode has 44 digits; the title must be filled in before it is asked for.
            EXPECT_EQ(t.CodigoBarra()->Codigo.size(), 44u) << c.Banco.Codigo();
            comConta.push_back(c.Banco.Codigo());
        }
        // The billing run's bank-slip species collects at 237 too, and so
        // does the receivable titles' homologated account.
        EXPECT_EQ(comConta, (std::vector<std::string>{"001", "104", "237", "237", "237", "341"}));
    }
    // EXPECT failures do not leave the test, so a failed comparison still reaches this cleanup.
    std::filesystem::remove_all(pasta);
}

}  // namespace
