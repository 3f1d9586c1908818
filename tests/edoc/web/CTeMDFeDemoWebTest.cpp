// The demo's web branch: load 4951's CT-e and manifest sent through the
// document server from the load's console, and the manifest closed.

#include <gtest/gtest.h>

#include <string>

#include "DemoWebFixture.h"

namespace velta::test {
namespace {

// Runs a query that takes no parameters and gives the first column of its first row as text. An
// empty result also gives "", so a missing row fails the comparison with "A" or "E" just as a
// wrong status would.
std::string ColunaDemoWeb(db::Database& base, const std::string& sql) {
    db::Statement s = base.Prepare(sql);
    s.Bind(db::Params());
    const std::string v = s.Step() ? rtl::VarToStr(s.Value(0)) : std::string();
    s.Reset();
    return v;
}

TEST_F(DemoWeb, OFreteEOManifestoDaCarga4951SaemPeloServidorEOManifestoEncerra) {
    NaCarga(4951, [&](TF_eDoc& c) {
        ASSERT_TRUE(c.TabSheetViagem.TabVisible());
        ASSERT_TRUE(c.TabSheetMDFe.TabVisible());
        c.PageControl1.SetActivePage(&c.TabSheetViagem);
        // btnEnvia serves both pages: what it sends depends on the page made active just before
        // the click, so each SetActivePage must precede its Click.
        Click(c.btnEnvia);
        c.PageControl1.SetActivePage(&c.TabSheetMDFe);
        for (c.Q_MDFe.First(); !c.Q_MDFe.Eof(); c.Q_MDFe.Next()) {
            c.Q_MDFe.Edit();
            c.Q_MDFe.FieldByName("SEL").SetAsInteger(1);
            c.Q_MDFe.Post();
        }
        Click(c.btnEnvia);
        // The answer is queued before the click because the question comes up while Click is still
        // running.
        ui->ExpectMessage("Deseja realmente Encerrar esta(s) MDFe(s)?").Answer(ui::mrYes);
        Click(c.btnEncerra);
    });
    EXPECT_EQ(ColunaDemoWeb(base, "SELECT SITUACAO FROM VELTA_FIS.CTE WHERE ID_CTE = 4951"), "A");
    EXPECT_EQ(ColunaDemoWeb(base, "SELECT SITUACAO_MDFE FROM VELTA_FIS.MDFE WHERE ID_MDFE = 4951"),
              "E");
}

}  // namespace
}  // namespace velta::test
