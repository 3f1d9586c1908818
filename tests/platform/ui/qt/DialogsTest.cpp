// The framework's small dialogs used as a person uses them, on their real
// widgets: each control where the layout put it (no two on top of each
// other), filled by typing and clicking, and confirmed with its OK button.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <functional>
#include <string>

#include "FormCheck.h"
#include "QtUi.h"
#include "database/Accounts.h"
#include "framework/search/C_FiltroGlobal.h"
#include "framework/search/C_FiltroGlobal2.h"
#include "framework/U_Login_Confirmacao.h"
#include "framework/reports/U_RelatorioExportar.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/Application.h"
#include "support/db/TestDatabase.h"

namespace velta::test {
namespace {

using namespace velta::ui;

class DialogsTest : public QtUiTest {
protected:
    DialogsTest() {
        for (int codigo = 1; codigo <= 4; ++codigo)
            banco.Db().ExecSQL(
                "insert into velta_fis.empresa (codigo_empresa, razao_social) values (" +
                std::to_string(codigo) + ", 'EMPRESA " + std::to_string(codigo) + "')");
        empresas.SQL().Add("select codigo_empresa, razao_social from velta_fis.empresa");
        empresas.Open();
    }
    // Types into the line edit of a control, as a person does after a click.
    void Type(const Control& control, const std::string& text) {
        auto* edit = WidgetAs<QLineEdit>(control);
        ASSERT_NE(edit, nullptr) << control.Name();
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromStdString(text));
    }
    void Press(const Control& button) {
        auto* widget = WidgetAs<QAbstractButton>(button);
        ASSERT_NE(widget, nullptr) << button.Name();
        QTest::mouseClick(widget, Qt::LeftButton);
    }
    // Picks an item of a combo box as the person's choice.
    void Choose(const Control& control, const std::string& item) {
        auto* combo = WidgetAs<QComboBox>(control);
        ASSERT_NE(combo, nullptr) << control.Name();
        const int index = combo->findText(QString::fromStdString(item));
        ASSERT_GE(index, 0) << item;
        combo->setCurrentIndex(index);
        emit combo->activated(index);
        Settle();
    }
    // Answers the next message box with `answer`, noting its text.
    void WhenMessageBox(QMessageBox::StandardButton answer, std::string& text) {
        auto* poll = new QTimer(qApp);
        QObject::connect(poll, &QTimer::timeout, qApp, [poll, answer, &text] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            poll->stop();
            poll->deleteLater();
            text = box->text().toStdString();
            if (QAbstractButton* button = box->button(answer))
                button->click();
            else
                box->reject();
        });
        poll->start(20);
    }
    // A dialog still open after a while ends the test's wait with a failure.
    void GiveUpAfter(Form& form, std::function<std::string()> state) {
        QTimer::singleShot(4000, qApp, [&form, state] {
            if (!form.Visible())
                return;
            ADD_FAILURE() << form.Name() << " is still open: " << state();
            form.SetModalResult(mrCancel);
        });
    }
    void ExpectUsable(const Form& form, const std::string& picture) {
        GrabTo(form, picture);
        EXPECT_EQ(CheckShownForm(backend(), form), std::vector<std::string>{});
    }
    // The left edge of a label stands before its input, on its row.
    void ExpectBeside(const Control& label, const Control& input) {
        const QRect l = Widget(label)->geometry(), i = Widget(input)->geometry();
        EXPECT_LT(l.right(), i.left()) << label.Name() << " / " << input.Name();
        EXPECT_TRUE(l.center().y() >= i.top() && l.center().y() <= i.bottom())
            << label.Name() << " / " << input.Name();
    }

    velta::testing::TestDatabase banco{true};
    db::Query empresas;
};

TEST_F(DialogsTest, TheSupervisorConfirmationTakesTheUserAndPasswordTyped) {
    database::CreateAccount(banco.Db(), "SUPERVISOR", "segredo");
    auto* login = Create<TF_Login_Confirmacao>(&App());
    F_Login_Confirmacao = login;
    WhenModal([&] {
        ExpectUsable(*login, "dialog-login");
        ExpectBeside(login->Label2, login->Usuario);
        ExpectBeside(login->Label3, login->Senha);
        Type(login->Usuario, "supervisor");
        Type(login->Senha, "SEGREDO");
        Press(login->B_OK);
        GiveUpAfter(*login, [] { return std::string(); });
    });
    login->ShowModal();
    EXPECT_TRUE(login->conectou);
    EXPECT_EQ(login->current_user, "SUPERVISOR");
    Free(login);
}

TEST_F(DialogsTest, TheExportWritesTheFileNamedInThePathField) {
    const std::string pasta = std::filesystem::path(banco.Path()).parent_path() / "saida";
    std::filesystem::create_directories(pasta);
    const std::string arquivo = pasta + "/empresas.xlsx";
    auto* exportar = Create<TF_RelatorioExportar>(&App());
    std::string pergunta;
    exportar->Q_Registro = &empresas;
    WhenModal([&] {
        ExpectUsable(*exportar, "dialog-export");
        ExpectBeside(exportar->Label1, exportar->cxComboFormaExportar);
        ExpectBeside(exportar->Label2, exportar->caminho);
        Type(exportar->caminho, arquivo);
        WhenMessageBox(QMessageBox::No, pergunta);
        Press(exportar->B_Localiza);
        Settle();
        exportar->Close();
        GiveUpAfter(*exportar, [] { return std::string(); });
    });
    exportar->ShowModal();
    EXPECT_NE(pergunta.find("Exportação concluída!"), std::string::npos) << pergunta;
    EXPECT_TRUE(std::filesystem::exists(arquivo));
    Free(exportar);
}

TEST_F(DialogsTest, TheFilterTakesACriterionTypedAndAnOrderChosen) {
    auto* filtro = Create<TF_FiltroGlobal>(&App());
    filtro->SQL_MAINTABLE = empresas.SQL().Text();
    std::string sql, mensagem;
    WhenModal([&] {
        ExpectUsable(*filtro, "dialog-filter");
        QWidget* memo = Widget(filtro->MemoWhere);
        ASSERT_NE(memo, nullptr);
        QTest::mouseClick(memo, Qt::LeftButton);
        QTest::keyClicks(memo, QStringLiteral("CODIGO_EMPRESA > 2"));
        WhenMessageBox(QMessageBox::Ok, mensagem);
        Press(filtro->B_OK);
        GiveUpAfter(*filtro,
                    [&] { return "memo: " + filtro->MemoWhere.Text() + " / " + mensagem; });
    });
    sql = filtro->Filtro(empresas, false);
    EXPECT_EQ(mensagem, "");
    EXPECT_NE(sql.find("CODIGO_EMPRESA > 2"), std::string::npos) << sql;
    Free(filtro);
}

TEST_F(DialogsTest, TheCriteriaGridShowsAndEditsThreeRows) {
    auto* filtro = Create<TF_FiltroGlobal2>(&App());
    F_FiltroGlobal2 = filtro;
    WhenModal([&] {
        // The navigator inserts before the current row: the last row first.
        for (const char* valor : {"3", "2", "1"}) {
            auto* insert = Widget(filtro->DBNavigator1)->findChildren<QToolButton*>()[4];
            QTest::mouseClick(insert, Qt::LeftButton);
            Settle();
            Choose(filtro->DBComboBox3, "OU");
            Choose(filtro->DBComboBox1, "CODIGO_EMPRESA");
            Type(filtro->DBEdit1, valor);
            Settle();
        }
        // A click on the second panel posts the row being typed.
        QWidget* grade = Widget(filtro->DBCtrlGrid1);
        ASSERT_NE(grade, nullptr);
        QTest::mouseClick(grade, Qt::LeftButton, {},
                          QPoint(grade->width() / 2, filtro->DBCtrlGrid1.PanelHeight() * 3 / 2));
        Settle();
        EXPECT_EQ(filtro->Q_Criterio.RecordCount(), 3);
        EXPECT_EQ(filtro->Q_Criterio.RecNo(), 2);
        EXPECT_EQ(filtro->DBCtrlGrid1.RowTexts().size(), 3u);
        ExpectUsable(*filtro, "dialog-criteria");
        Press(filtro->B_OK);
        GiveUpAfter(*filtro, [] { return std::string(); });
    });
    filtro->Filtro(empresas);
    EXPECT_TRUE(filtro->OK);
    int linhas = 0;
    for (empresas.First(); !empresas.Eof(); empresas.Next())
        ++linhas;
    EXPECT_EQ(linhas, 3);
    Free(filtro);
}

}  // namespace
}  // namespace velta::test
