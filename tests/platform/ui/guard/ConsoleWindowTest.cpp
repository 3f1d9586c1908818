// The billing console of the demo in a real (offscreen) window at a plant
// desktop's 1366x900: with the demo's loads listed, the observations panel
// up and the billing message shown, each page passes the form guard; the
// load grid's "Data" and "Razão Social" fit their texts; the tick of the
// highlighted row shows as plainly as on the other rows. Pictures go to
// <build>/test-output/forms/console-<page>.png.

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QTableView>

#include <cstdlib>
#include <string>
#include <vector>

#include "FormCheck.h"
#include "QtUi.h"
#include "billing/console/U_Faturamento.h"
#include "database/demo/DemoDatabase.h"
#include "platform/db/Script.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Application.h"
#include "platform/ui/qt/QtWindows.h"
#include "support/db/TestDatabase.h"

namespace velta::test {
namespace {

using namespace velta::ui;

class ConsoleWindowTest : public QtUiTest {
protected:
    ConsoleWindowTest() {
        std::vector<std::string> scripts = {database::demo::DemoDataScript()};
        for (const std::string& script : database::demo::DemoSubsystemScripts())
            scripts.push_back(script);
        for (const std::string& script : scripts)
            for (const std::string& comando : db::SplitScript(script))
                banco.Db().ExecSQL(comando);
    }
    ~ConsoleWindowTest() override {
        if (F_Faturamento == console)
            F_Faturamento = nullptr;
        if (console != nullptr)
            Free(console);
    }

    // The page's picture, and what the guard finds on it.
    void Checks(const std::string& pagina) {
        Settle();
        const QString folder = QStringLiteral(VELTA_BINARY_DIR "/test-output/forms");
        QDir().mkpath(folder);
        qt::Grab(backend(), *console)
            .save(folder + QStringLiteral("/console-") + QString::fromStdString(pagina) +
                  QStringLiteral(".png"));
        for (const std::string& falha : CheckShownForm(backend(), *console))
            ADD_FAILURE() << pagina << ": " << falha;
    }

    QTableView* Tabela(const Control& grade) {
        QWidget* widget = Widget(grade);
        if (auto* tabela = qobject_cast<QTableView*>(widget))
            return tabela;
        return widget != nullptr ? widget->findChild<QTableView*>() : nullptr;
    }

    static int Coluna(const QTableView& tabela, const QString& titulo) {
        for (int c = 0; c < tabela.model()->columnCount(); ++c)
            if (tabela.model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == titulo)
                return c;
        return -1;
    }

    velta::testing::TestDatabase banco;
    TF_Faturamento* console = nullptr;
};

TEST_F(ConsoleWindowTest, TheDemoConsoleIsUsableOnEveryPage) {
    console = App().CreateForm<TF_Faturamento>();
    F_Faturamento = console;
    console->Show();
    for (KitCheckBox* c : {&console->cbPendentes, &console->cbAptosFaturar, &console->cbFaturados,
                           &console->cbAutorizados})
        c->SetChecked(true);
    console->pgcPrincipal.SetActivePage(&console->tbsFaturamento);
    console->B_Localiza.Click();
    ASSERT_GE(console->Q_Romaneio.RecordCount(), 3);
    // The observations of the load's orders are shown beside the grid.
    ASSERT_TRUE(console->Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(7001)));
    EXPECT_TRUE(console->gbObservacaoFaturamento.Visible());
    console->LblMensagem.SetCaption("Gerando o Faturamento...");
    console->LblMensagem.SetVisible(true);
    Checks("faturamento");
    console->LblMensagem.SetVisible(false);

    QTableView* tabela = Tabela(console->cxGrid1);
    ASSERT_NE(tabela, nullptr);
    Settle();
    // The load grid keeps the room to be read beside the observations.
    EXPECT_GE(tabela->viewport()->width(), Window(*console)->width() / 2);
    for (const QString& titulo : {QStringLiteral("Data"), QStringLiteral("Razão Social")}) {
        const int coluna = Coluna(*tabela, titulo);
        ASSERT_GE(coluna, 0) << titulo.toStdString();
        for (int linha = 0; linha < tabela->model()->rowCount(); ++linha) {
            const QString texto = tabela->model()->index(linha, coluna).data().toString();
            const int largura = tabela->fontMetrics().horizontalAdvance(texto) + 8;
            EXPECT_LE(largura, tabela->columnWidth(coluna))
                << titulo.toStdString() << ": \"" << texto.toStdString() << "\"";
        }
    }

    // The highlighted row's tick: its cell ticked and unticked differ as
    // plainly as on a row that is not highlighted.
    const int tick = 0;
    auto celula = [&](int linha) {
        Settle();
        const QRect r = tabela->visualRect(tabela->model()->index(linha, tick));
        return tabela->viewport()->grab(r).toImage();
    };
    // How much the tick changes the cell: the sum of the brightness changes.
    auto diferenca = [](const QImage& a, const QImage& b) {
        int soma = 0;
        for (int y = 0; y < std::min(a.height(), b.height()); ++y)
            for (int x = 0; x < std::min(a.width(), b.width()); ++x)
                soma += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
        return soma;
    };
    GridTableView& v = console->cxGrid1DBTableView1;
    GridColumn& marca = *v.ColumnByFieldName("SELECAO_EDOC");
    console->Q_Romaneio.First();
    ASSERT_EQ(v.FocusedRecordIndex(), 0);
    const QImage focadaSem = celula(0), outraSem = celula(1);
    v.ClickCell(1, marca);
    v.ClickCell(0, marca);
    ASSERT_EQ(v.FocusedRecordIndex(), 0);
    const QImage focadaCom = celula(0), outraCom = celula(1);
    Checks("faturamento-marcado");
    const int outra = diferenca(outraSem, outraCom);
    ASSERT_GT(outra, 1000);
    EXPECT_GE(diferenca(focadaSem, focadaCom), outra / 2);

    console->pgcPrincipal.SetActivePage(&console->tbsMDFe);
    console->B_Localiza.Click();
    Checks("mdfe");
    console->pgcPrincipal.SetActivePage(&console->tbsConsulta);
    console->B_Localiza.Click();
    Checks("consulta");
}

}  // namespace
}  // namespace velta::test
