/*
 * Runs each inbound test against a database built from the demo scripts, with the invoice list
 * created on first use and kept for the rest of the test. The SQL helpers work on that same
 * database, so a test can change rows before a form reads them. Opening an invoice goes through
 * the list: it is searched again, the row is selected and the edit button is clicked with the
 * modal already scripted. Teardown frees the forms before the base class finishes.
 */
#include "InboundFixture.h"

#include <string>
#include <vector>

#include "database/demo/DemoDatabase.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Script.h"
#include "platform/db/Statement.h"
#include "platform/ui/Application.h"

namespace velta::test {

namespace {

std::vector<std::string> scriptsDemo() {
    std::vector<std::string> scripts = {database::demo::DemoDataScript()};
    for (const std::string& script : database::demo::DemoSubsystemScripts())
        scripts.push_back(script);
    return scripts;
}

}  // namespace

InboundTest::InboundTest(bool arquivo) : base_(arquivo, scriptsDemo()) {}

void InboundTest::TearDown() {
    // The search dialogs are made on first use; the next test makes its own
    // (on its own database).
    if (F_PesquisaGlobal2 != nullptr) {
        ui::Free(F_PesquisaGlobal2);
        F_PesquisaGlobal2 = nullptr;
    }
    if (F_PesquisaGlobal != nullptr) {
        ui::Free(F_PesquisaGlobal);
        F_PesquisaGlobal = nullptr;
    }
    // A test that frees the list itself must set lista_ to null, or the form would be freed a
    // second time here.
    if (lista_ != nullptr) {
        ui::Free(lista_);
        lista_ = nullptr;
    }
    UiTest::TearDown();
}

void InboundTest::Exec(const std::string& sql) {
    base_.Db().ExecSQL(sql);
}

// Gives the first column of the first row. No row gives Null, so a missing row and a NULL column
// look alike to the caller.
rtl::Variant InboundTest::Scalar(const std::string& sql) {
    db::Statement s = base_.Db().Prepare(sql);
    s.Bind(db::Params());
    rtl::Variant v = s.Step() ? s.Value(0) : rtl::Variant::Null();
    s.Reset();
    return v;
}

// The amounts agree with each other: 10 units at 5 make 50.
void InboundTest::ItemDeTempero(int item, bool estoque) {
    Exec(
        "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
        " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, QUANTIDADE, QUANTIDADE_UND,"
        " QUANTIDADE_CONVERSAO, VALOR_UNITARIO_ITEM, VALOR_MERCADORIA, VALOR_TOTAL,"
        " CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, SITUACAO_TRIBUTARIA_IPI,"
        " SITUACAO_TRIBUTARIA_PIS, SITUACAO_TRIBUTARIA_COFINS, CODIGO_BASE_CREDITO,"
        " CODIGO_TIPO_CREDITO) VALUES (" +
        std::to_string(item) +
        ", 12001, 12002, 11001, 10, 10, 10, 5, 50, 50,"
        " 2102, '060', '03', '70', '70', 1, 101)");
    // The stock row is inserted only when the pair is absent, so several items can be added in one
    // test. Passing false does not remove a row that already exists.
    if (estoque)
        Exec(
            "INSERT INTO VELTA_MAT.ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, ATIVO)"
            " SELECT 12002, 11001, '1' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM"
            " VELTA_MAT.ESTOQUE WHERE CODIGO_MATERIAL = 12002 AND CODIGO_ALMOXARIFADO = 11001)");
}

// 10 units at 100 make 1000, and 18% of that is the ICMS of 180. No stock row is added here.
void InboundTest::ItemTributado(int item) {
    Exec(
        "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
        " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, QUANTIDADE, QUANTIDADE_UND,"
        " QUANTIDADE_CONVERSAO, VALOR_UNITARIO_ITEM, VALOR_MERCADORIA, VALOR_TOTAL,"
        " CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ICMS, BASE_CALCULO_ICMS,"
        " VALOR_ICMS_NFE, SITUACAO_TRIBUTARIA_IPI, SITUACAO_TRIBUTARIA_PIS,"
        " SITUACAO_TRIBUTARIA_COFINS, CODIGO_BASE_CREDITO, CODIGO_TIPO_CREDITO) VALUES (" +
        std::to_string(item) +
        ", 12001, 11001, 11001, 10, 10, 10, 100, 1000, 1000, 2102, '000', 18, 1000, 180, '03',"
        " '70', '70', 1, 101)");
}

TF_Nota_Entrada_Novo& InboundTest::Lista() {
    if (lista_ == nullptr) {
        lista_ = ui::App().CreateForm<TF_Nota_Entrada_Novo>();
        lista_->Show();
    }
    return *lista_;
}

// A failed ASSERT_TRUE returns from this helper only: acao never runs, and the calling test goes
// on.
void InboundTest::AbreNota(double sequencial,
                           const std::function<void(TF_Nota_Entrada_Detalhe_Novo&)>& acao) {
    TF_Nota_Entrada_Novo& lista = Lista();
    lista.AbreLista();
    ASSERT_TRUE(lista.PosicionaNota(sequencial)) << sequencial;
    // Scripted before the click, because the click is what opens the modal.
    ui->ExpectModal("TF_Nota_Entrada_Detalhe_Novo", [acao](ui::Form& f) {
        auto& d = dynamic_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
        acao(d);
        // acao may already have closed the header, for example by cancelling.
        if (d.Visible())
            d.Close();
    });
    Click(lista.B_Altera);
}

}  // namespace velta::test
