// The preview window of a dot-matrix job on the real widgets: the job's
// pages one at a time; printing from it hands the job to the printer;
// closing it prints nothing and says so; a job whose window has no print
// button only shows its pages; the preview's file lives while the window
// is open and is gone once it closes.

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "QtUi.h"
#include "platform/report/support/PreviewFile.h"
#include "platform/report/support/Spooler.h"
#include "platform/textprint/PrintService.h"
#include "platform/textprint/TextPrinter.h"

namespace velta::test {
namespace {

// The default service (the preview window of the user interface), with the
// printer's data recorded instead of spooled.
class Impressora : public textprint::PrintService {
public:
    explicit Impressora(std::string& impresso) : impresso_(impresso) {}
    void Print(std::string_view data, const report::SpoolTarget&) override {
        impresso_.append(data);
    }

private:
    std::string& impresso_;
};

// Files in the folder of the run's previews.
int Previews() {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(report::PreviewFolder()))
        n += entry.path().filename().string().rfind("velta-preview-", 0) == 0 ? 1 : 0;
    return n;
}

class PreviewWindowTest : public QtUiTest {
protected:
    PreviewWindowTest() {
        anterior_ = textprint::SetPrintService(std::make_unique<Impressora>(impresso));
        rd.TitulodoRelatorio = "Nota 4001";
        rd.TamanhoQteLinhas = 5;
        rd.TamanhoQteColunas = 30;
        rd.OpcoesPreview.Preview = true;
        rd.Abrir();
        rd.Imp(1, 1, "NOTA FISCAL 004001");
        rd.Imp(3, 2, "PRIMEIRA FOLHA");
        rd.Novapagina();
        rd.Imp(1, 1, "NOTA FISCAL 004001");
        rd.Imp(3, 2, "SEGUNDA FOLHA");
    }
    ~PreviewWindowTest() override { textprint::SetPrintService(std::move(anterior_)); }

    // Runs `act` once the window of the given kind is the active modal one.
    template <class W>
    void Quando(std::function<void(W&)> act) {
        auto* poll = new QTimer(qApp);
        auto tries = std::make_shared<int>(0);
        QObject::connect(poll, &QTimer::timeout, qApp, [poll, tries, act = std::move(act)] {
            auto* window = qobject_cast<W*>(QApplication::activeModalWidget());
            if (window == nullptr && ++*tries < 250)
                return;
            poll->stop();
            poll->deleteLater();
            if (window == nullptr) {
                ADD_FAILURE() << "no such window came up";
                return;
            }
            act(*window);
        });
        poll->start(20);
    }
    static QPushButton* Botao(QWidget& janela, const char* nome) {
        return janela.findChild<QPushButton*>(QString::fromLatin1(nome));
    }
    static std::string Pagina(QWidget& janela) {
        return janela.findChild<QPlainTextEdit*>(QStringLiteral("Page"))
            ->toPlainText()
            .toStdString();
    }
    static std::string Numero(QWidget& janela) {
        return janela.findChild<QLabel*>(QStringLiteral("PageNumber"))->text().toStdString();
    }

    std::string impresso;
    textprint::TextPrinter rd;

private:
    std::unique_ptr<textprint::PrintService> anterior_;
};

TEST_F(PreviewWindowTest, PrintedFromTheWindowTheJobGoesToThePrinter) {
    bool visto = false;
    Quando<QDialog>([&](QDialog& janela) {
        EXPECT_EQ(janela.windowTitle().toStdString(), "Nota 4001");
        EXPECT_EQ(Numero(janela), "Página 1 de 2");
        EXPECT_NE(Pagina(janela).find("PRIMEIRA FOLHA"), std::string::npos);
        EXPECT_FALSE(Botao(janela, "Previous")->isEnabled());
        // The preview's file is there while the window is open.
        EXPECT_EQ(Previews(), 1);
        QTest::mouseClick(Botao(janela, "Next"), Qt::LeftButton);
        EXPECT_EQ(Numero(janela), "Página 2 de 2");
        EXPECT_NE(Pagina(janela).find("SEGUNDA FOLHA"), std::string::npos);
        EXPECT_FALSE(Botao(janela, "Next")->isEnabled());
        visto = true;
        QTest::mouseClick(Botao(janela, "Print"), Qt::LeftButton);
    });
    std::optional<textprint::SpoolJob> job = rd.Hold();
    EXPECT_TRUE(visto);
    ASSERT_TRUE(job.has_value());
    job->Release();
    EXPECT_NE(impresso.find("SEGUNDA FOLHA"), std::string::npos);
    EXPECT_EQ(Previews(), 0);
}

TEST_F(PreviewWindowTest, ClosedWithoutPrintingNothingGoesAndTheWindowSaysSo) {
    std::string aviso;
    Quando<QDialog>([&](QDialog& janela) {
        Quando<QMessageBox>([&](QMessageBox& caixa) {
            aviso = caixa.text().toStdString();
            caixa.accept();
        });
        QTest::mouseClick(Botao(janela, "Close"), Qt::LeftButton);
    });
    EXPECT_FALSE(rd.Hold().has_value());
    EXPECT_EQ(aviso, "Nada foi enviado à impressora.");
    EXPECT_TRUE(impresso.empty());
    EXPECT_EQ(Previews(), 0);
}

TEST_F(PreviewWindowTest, WithoutItsPrintButtonTheWindowOnlyShowsThePages) {
    rd.OpcoesPreview.BotaoImprimir = textprint::ButtonState::Inativo;
    bool semBotao = false;
    Quando<QDialog>([&](QDialog& janela) {
        semBotao = Botao(janela, "Print") == nullptr;
        EXPECT_EQ(Numero(janela), "Página 1 de 2");
        QTest::mouseClick(Botao(janela, "Close"), Qt::LeftButton);
    });
    rd.Fechar();
    EXPECT_TRUE(semBotao);
    EXPECT_TRUE(impresso.empty());
    EXPECT_EQ(Previews(), 0);
}

}  // namespace
}  // namespace velta::test
