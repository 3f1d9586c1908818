// While the web-API electronic-document console is visible, every line of
// the trip-monitoring console goes to that console's log and none to its own.

#include <gtest/gtest.h>

#include "MonitoramentoFixture.h"
#include "platform/ui/Application.h"

using namespace velta;
using namespace velta::test;

namespace {

class LogWebFalso : public ui::Form, public ILogMonitoramentoViagens {
public:
    explicit LogWebFalso(ui::Component* owner) : Form(owner, "F_eDoc") {
        SetBounds(0, 0, 200, 100);
    }
    void exibirLog(const std::string& texto, int cor) override {
        linhas.push_back(std::to_string(cor) + "|" + texto);
    }
    std::vector<std::string> linhas;
};

using ConsoleWebTest = MonitoramentoTest;

TEST_F(ConsoleWebTest, ComOConsoleWebVisivelAsLinhasVaoParaOLogDele) {
    ui::Owned<LogWebFalso> web(ui::App().CreateForm<LogWebFalso>());
    web->Show();
    Exec(
        "UPDATE VELTA_VEN.PEDIDO SET ROTA_MONITORAMENTO_ID = NULL WHERE SEQUENCIAL_PEDIDO = "
        "15822");
    auto& f = Abre(82, kPathFind);
    Click(f.btn_Envia);
    EXPECT_TRUE(f.memoRetorno.RichLines().empty());
    EXPECT_EQ(web->linhas,
              (std::vector<std::string>{"255|Atenção, pedido 15822 não possui id de monitoramento "
                                        "informado "}));
    // Hidden, it takes nothing.
    web->Hide();
    Click(f.btn_Envia);
    EXPECT_EQ(web->linhas.size(), 1u);
    EXPECT_FALSE(f.memoRetorno.RichLines().empty());
}

}  // namespace
