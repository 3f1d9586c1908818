#include "RavexFixture.h"

#include "database/demo/DemoDatabase.h"
#include "platform/db/Script.h"
#include "platform/db/Statement.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Application.h"

namespace velta::test {

void RavexTest::SetUp() {
    std::vector<std::string> scripts = {database::demo::DemoDataScript()};
    for (const std::string& script : database::demo::DemoSubsystemScripts())
        if (script.find("-- Route planning and the trip services") != std::string::npos)
            scripts.push_back(script);
    ASSERT_EQ(scripts.size(), 2u);
    for (const std::string& script : scripts)
        for (const std::string& comando : db::SplitScript(script))
            Exec(comando);
    peer.Start();
    Exec("UPDATE VELTA_MAT.INTEGRACAO_API SET URL = '" + peer.BaseUrl() +
         "', USUARIO = 'velta', SENHA = '" + kSenhaRavex + "' WHERE ID_INTEGRACAO_API = 45600");
}

void RavexTest::TearDown() {
    if (tela != nullptr)
        ui::Free(tela);
    tela = nullptr;
    UiTest::TearDown();
    peer.Stop();
}

TF_IntegracaoMonitoramentoViagens& RavexTest::AbrePlanejamento(const std::vector<int>& pedidos) {
    Exec("DELETE FROM VELTA.CLAUSULA_IN WHERE CHAVE = 1");
    for (int pedido : pedidos)
        Exec("INSERT INTO VELTA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, " + std::to_string(pedido) +
             ")");
    if (tela != nullptr)
        ui::Free(tela);
    tela = ui::App().CreateForm<TF_IntegracaoMonitoramentoViagens>();
    tela->TempoLimite = std::chrono::milliseconds(2000);
    tela->vCodigoEmpresa = kEmpresa;
    tela->vForm = TF_IntegracaoMonitoramentoViagens::kFormRoteirizacao;
    tela->vFretePadrao = "1";
    tela->Show();
    return *tela;
}

TF_IntegracaoMonitoramentoViagens& RavexTest::AbreRomaneio(int romaneio) {
    if (tela != nullptr)
        ui::Free(tela);
    tela = ui::App().CreateForm<TF_IntegracaoMonitoramentoViagens>();
    tela->TempoLimite = std::chrono::milliseconds(2000);
    tela->vCodigoEmpresa = kEmpresa;
    tela->vSequencialRomaneio = romaneio;
    tela->vForm = "Faturamento";
    tela->Show();
    return *tela;
}

std::vector<std::string> RavexTest::Linhas() const {
    std::vector<std::string> linhas;
    for (const ui::RichLine& l : tela->memoRetorno.RichLines())
        if (!l.Text.empty())
            linhas.push_back(std::to_string(l.Attributes.TextColor) + "|" + l.Text);
    return linhas;
}

bool RavexTest::TemLinha(const std::string& linha) const {
    for (const std::string& l : Linhas())
        if (l == linha)
            return true;
    return false;
}

std::string RavexTest::Valor(const std::string& sql) {
    db::Statement s = base.Db().Prepare(sql);
    s.Bind(db::Params());
    const std::string texto = s.Step() ? rtl::VarToStr(s.Value(0)) : std::string();
    s.Reset();
    return texto;
}

std::int64_t RavexTest::Conta(const std::string& sql) {
    return rtl::StrToIntDef(Valor(sql), -1);
}

std::vector<std::string> RavexTest::Identificadores() {
    std::vector<std::string> linhas;
    db::Statement s = base.Db().Prepare(
        "SELECT IDENTIFICADOR FROM VELTA_MAT.INTEGRACAO_LOG ORDER BY ID_INTEGRACAO_LOG");
    s.Bind(db::Params());
    while (s.Step())
        linhas.push_back(rtl::VarToStr(s.Value(0)));
    s.Reset();
    return linhas;
}

}  // namespace velta::test
