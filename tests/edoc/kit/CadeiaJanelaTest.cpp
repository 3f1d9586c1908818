// One pass of the order-to-cash chain in real (offscreen) Qt windows on the
// demo database: load 7001 billed on the billing console (its question and
// its completion answered in their message boxes), its title settled on the
// settlement screen through the bank receipt dialog, which passes the form
// guard. The pictures go to <build>/test-output/ui-qt/cadeia-*.png.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "FormCheck.h"
#include "QtUi.h"
#include "billing/console/U_Faturamento.h"
#include "database/demo/DemoDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Application.h"
#include "receivables/liquidacao/U_Recebimento_Titulo.h"
#include "receivables/liquidacao/U_Recebimento_Titulo_Banco.h"
#include "support/db/TestDatabase.h"
#include "support/fiscal/TestPki.h"

namespace velta::test {
namespace {

using namespace velta::ui;

class CadeiaJanelaTest : public QtUiTest {
protected:
    CadeiaJanelaTest() {
        const std::string caminho = pasta.Path() + "/demo.db";
        database::demo::CreateDemoDatabase(caminho, "TESTE", velta::testing::SchemaTemplate());
        base.Params().Add("SERVER NAME=" + caminho);
        base.Params().SetValue("USER NAME", "TESTE");
        base.Params().SetValue("PASSWORD", database::demo::kDemoPassword);
        base.Open();
        base.ExecSQL("BEGIN VELTA.PKG_VELTA.SET_EMPRESA(1); END;");
    }
    std::string Um(const std::string& sql) {
        db::Statement s = base.Prepare(sql);
        s.Bind({});
        const std::string v = s.Step() ? rtl::VarToStr(s.Value(0)) : std::string("(nada)");
        s.Reset();
        return v;
    }
    // Answers the next `quantas` message boxes, in turn, with `resposta`
    // for the first and OK for the others; their texts go to `textos`.
    void Responde(int quantas, QMessageBox::StandardButton resposta,
                  std::shared_ptr<std::vector<std::string>> textos) {
        auto* poll = new QTimer(qApp);
        // The box answered last, while it lives (a new box may take its address).
        auto ultima = std::make_shared<QPointer<QMessageBox>>();
        QObject::connect(poll, &QTimer::timeout, qApp, [poll, quantas, resposta, textos, ultima] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || box == ultima->data() || !box->isVisible())
                return;
            *ultima = box;
            textos->push_back(box->text().toStdString());
            QAbstractButton* b = box->button(textos->size() == 1 ? resposta : QMessageBox::Ok);
            if (b != nullptr)
                b->click();
            else
                box->accept();
            if (static_cast<int>(textos->size()) >= quantas) {
                poll->stop();
                poll->deleteLater();
            }
        });
        poll->start(20);
    }

    velta::testing::TempFolder pasta;
    db::Database base{"Data_Base"};
};

TEST_F(CadeiaJanelaTest, TheBilledLoadsTitleIsSettledInRealWindows) {
    // The billing console bills load 7001.
    auto* console = App().CreateForm<TF_Faturamento>();
    F_Faturamento = console;
    console->Show();
    for (KitCheckBox* c : {&console->cbPendentes, &console->cbAptosFaturar, &console->cbFaturados,
                           &console->cbAutorizados})
        c->SetChecked(true);
    console->B_Localiza.Click();
    GridTableView& v = console->cxGrid1DBTableView1;
    bool marcado = false;
    for (int r = 0; r < v.RecordCount() && !marcado; ++r)
        if (v.Value(r, *v.ColumnByFieldName("SEQUENCIAL_ROMANEIO")).AsFloat() == 7001) {
            v.ClickCell(r, *v.ColumnByFieldName("SELECAO_EDOC"));
            marcado = true;
        }
    ASSERT_TRUE(marcado);
    Settle();
    GrabTo(*console, "cadeia-faturamento");
    auto textos = std::make_shared<std::vector<std::string>>();
    Responde(2, QMessageBox::Yes, textos);
    console->b_faturar.Click();
    Settle();
    EXPECT_EQ(*textos, (std::vector<std::string>{"Confirma a geração do Faturamento ?",
                                                 "Processamento Concluído!"}));
    F_Faturamento = nullptr;
    Free(console);
    const std::string nota =
        Um("SELECT NOTA_SAIDA FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 7001");
    const std::string titulo =
        Um("SELECT T.SEQUENCIAL_TITULO_RECEBER FROM VELTA_FIN.TITULO_RECEBER T JOIN "
           "VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = "
           "T.SEQUENCIAL_TITULO_RECEBER JOIN VELTA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = "
           "R.SEQUENCIAL_NOTA_SAIDA WHERE N.SEQUENCIAL_ROMANEIO = 7001");
    ASSERT_NE(titulo, "(nada)");

    // The settlement screen finds it by its number and settles it with the
    // demo's bank receipt, in the bank receipt dialog.
    auto* tela = App().CreateForm<TF_Recebimento_Titulo>();
    tela->Show();
    tela->DBLookupComboBox1.SetKeyValue(rtl::Variant(1));
    tela->ComboBox1.SetItemIndex(1);
    tela->ComboBox1Change(&tela->ComboBox1);
    tela->Edit4.SetText(nota + "-1");
    tela->Edit4Exit(&tela->Edit4);
    ASSERT_TRUE(tela->Q_Titulo_Aberto.Active());
    ASSERT_TRUE(
        tela->Q_Titulo_Aberto.Locate("SEQUENCIAL_TITULO_RECEBER", rtl::Variant(std::stod(titulo))));
    tela->Edit3.SetText("7601");
    tela->Edit3Exit(&tela->Edit3);
    EXPECT_EQ(tela->Label4.Caption(), "Recebimento bancário");
    ASSERT_TRUE(tela->B_Baixar.Enabled());
    Settle();
    GrabTo(*tela, "cadeia-liquidacao");
    bool mostrou = false;
    WhenModal([&] {
        TF_Recebimento_Titulo_Banco* banco = F_Recebimento_Titulo_Banco;
        ASSERT_NE(banco, nullptr);
        Settle();
        GrabTo(*banco, "cadeia-recebimento-banco");
        for (const std::string& falha : CheckShownForm(backend(), *banco))
            ADD_FAILURE() << falha;
        mostrou = true;
        banco->B_OK.Click();
    });
    tela->B_Baixar.Click();
    Settle();
    EXPECT_TRUE(mostrou);
    EXPECT_EQ(
        Um("SELECT COUNT(1) FROM VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
           titulo + " AND DATA_BAIXA IS NOT NULL AND VALOR_RECEBIDO = 18672"),
        "1");
    Free(tela);
}

}  // namespace
}  // namespace velta::test
