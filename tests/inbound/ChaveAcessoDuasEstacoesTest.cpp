// Two workstations importing one received NF-e: the save reads the access
// key again under the inbound invoices' lock inside its transaction, so the
// second finds the first one's invoice and is refused with the import's own
// words, keeping nothing.

#include <gtest/gtest.h>

#include <string>

#include "inbound/xml_import/ChaveAcessoGravacao.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Exceptions.h"
#include "support/db/TestDatabase.h"
#include "support/db/Workstation.h"

namespace {

constexpr const char* kChave = "35261112345678000190550010000007771000007771";

// The invoice the save writes, reduced to what the key check reads.
void GravaNota(velta::db::Database& base, double sequencial) {
    velta::db::Params p;
    p.CreateParam("SEQ").SetAsFloat(sequencial);
    p.CreateParam("CHAVE").SetAsString(kChave);
    base.ExecSQL(
        "INSERT INTO VELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA,"
        " NOTA_ENTRADA, DATA_ENTRADA, CHAVE_ACESSO_NFE)"
        " VALUES (:SEQ, 1, 777, TO_DATE('02/12/2026', 'DD/MM/YYYY'), :CHAVE)",
        p);
}

TEST(ChaveAcessoDuasEstacoes, TheSecondSaveOfOneDocumentIsRefused) {
    velta::testing::TestDatabase db(true);
    velta::testing::Workstation outra([&db](const velta::testing::Workstation::Channel& canal) {
        auto base = db.OpenAnother("Data_Base");
        canal.Tell("pronta");
        if (canal.Wait() != "grava")
            return std::string("sem ordem");
        base->StartTransaction();
        velta::inbound::ConfereChaveNaGravacao(*base, 1, kChave);
        GravaNota(*base, 1);
        base->Commit();
        return std::string("ok");
    });
    EXPECT_EQ(outra.Next(), "pronta");
    velta::db::Database& base = db.Db();
    base.StartTransaction();
    // This workstation read the invoices (none of the key) before the other saved.
    velta::db::Statement conta =
        base.Prepare("SELECT COUNT(*) FROM VELTA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = :K");
    velta::db::Params k;
    k.CreateParam("K").SetAsString(kChave);
    conta.Bind(k);
    ASSERT_TRUE(conta.Step());
    EXPECT_EQ(conta.AsDouble(0), 0);
    conta.Reset();
    outra.Send("grava");
    EXPECT_EQ(outra.Finish(), "ok");
    try {
        velta::inbound::ConfereChaveNaGravacao(base, 1, std::string(" ") + kChave + " ");
        FAIL() << "not refused";
    } catch (const velta::rtl::Exception& e) {
        EXPECT_EQ(e.Message(),
                  std::string("Uma nota de entrada com esta chave de acesso já existe cadastrada "
                              "no sistema\r\rDocumento: 777\rData de Entrada: 02/12/2026\r"
                              "Chave de Acesso: ") +
                      kChave);
    }
    base.Rollback();
    conta.Bind(k);
    ASSERT_TRUE(conta.Step());
    EXPECT_EQ(conta.AsDouble(0), 1);
    conta.Reset();
    // Another company's invoice of the key, or no key, is no refusal.
    base.StartTransaction();
    EXPECT_NO_THROW(velta::inbound::ConfereChaveNaGravacao(base, 2, kChave));
    EXPECT_NO_THROW(velta::inbound::ConfereChaveNaGravacao(base, 1, " "));
    base.Rollback();
}

}  // namespace
