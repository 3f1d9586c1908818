/*
 * Prepares the demo database for the trip console, points both companies' APIs at a local
 * monitoring peer, and reads back what the console showed and stored. SetUp must run first, then
 * Abre, which creates the form that Linhas and TemLinha read. Texto is the base for Conta and
 * Status, so those see the first column of the first row. TearDown frees the form before the peer
 * stops.
 */
#include "MonitoramentoFixture.h"

#include "database/demo/DemoDatabase.h"
#include "platform/db/Script.h"
#include "platform/db/Statement.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Application.h"

namespace velta::test {

void MonitoramentoTest::SetUp() {
    std::vector<std::string> scripts = {database::demo::DemoDataScript()};
    for (const std::string& script : database::demo::DemoSubsystemScripts())
        if (script.find("-- Trip monitoring: two companies") != std::string::npos)
            scripts.push_back(script);
    // The trip script is recognised by a comment inside it. Two scripts means exactly one match;
    // rewording that comment makes every test here stop at this point.
    ASSERT_EQ(scripts.size(), 2u);
    for (const std::string& script : scripts)
        for (const std::string& comando : db::SplitScript(script))
            Exec(comando);
    // Started before the update, which stores the peer's address. The credentials written there
    // equal those the peer was built with.
    peer.Start();
    Exec("UPDATE VELTA_MAT.INTEGRACAO_API SET URL = '" + peer.BaseUrl() +
         "', USUARIO = 'velta', SENHA = '" + kSenha +
         "', DOMINIO = 'OP-81' WHERE ID_INTEGRACAO_API IN (15801, 15802)");
}

void MonitoramentoTest::TearDown() {
    if (tela != nullptr)
        ui::Free(tela);
    tela = nullptr;
    UiTest::TearDown();
    peer.Stop();
}

// Holds one form at a time, so a reference from an earlier call is invalid after this one. Company
// and load are set before Show because showing the form already uses them.
TF_IntegracaoMonitoramentoViagens& MonitoramentoTest::Abre(int empresa, int romaneio) {
    if (tela != nullptr)
        ui::Free(tela);
    tela = ui::App().CreateForm<TF_IntegracaoMonitoramentoViagens>();
    tela->CodigoAplicacaoTrafegus = "381";
    tela->TempoLimite = std::chrono::milliseconds(2000);
    tela->vCodigoEmpresa = empresa;
    tela->vSequencialRomaneio = romaneio;
    tela->Show();
    return *tela;
}

std::vector<std::string> MonitoramentoTest::Linhas() const {
    std::vector<std::string> linhas;
    for (const ui::RichLine& l : tela->memoRetorno.RichLines())
        if (!l.Text.empty())
            linhas.push_back(std::to_string(l.Attributes.TextColor) + "|" + l.Text);
    return linhas;
}

bool MonitoramentoTest::TemLinha(const std::string& linha) const {
    for (const std::string& l : Linhas())
        if (l == linha)
            return true;
    return false;
}

std::string MonitoramentoTest::Texto(const std::string& sql) {
    db::Statement s = base.Db().Prepare(sql);
    s.Bind(db::Params());
    const std::string texto = s.Step() ? rtl::VarToStr(s.Value(0)) : std::string();
    s.Reset();
    return texto;
}

// Gives -1 for a missing row or non-numeric text, keeping both apart from a real 0.
std::int64_t MonitoramentoTest::Conta(const std::string& sql) {
    return rtl::StrToIntDef(Texto(sql), -1);
}

std::string MonitoramentoTest::Status(int romaneio) {
    return Texto(
        "SELECT STATUS_MONITORAMENTO FROM VELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " +
        std::to_string(romaneio));
}

std::vector<std::string> MonitoramentoTest::Log() {
    std::vector<std::string> linhas;
    db::Statement s = base.Db().Prepare(
        "SELECT IDENTIFICADOR || '|' || SITUACAO || '|' || MENSAGEM_RETORNO FROM "
        "VELTA_MAT.INTEGRACAO_LOG ORDER BY ID_INTEGRACAO_LOG");
    s.Bind(db::Params());
    while (s.Step())
        linhas.push_back(rtl::VarToStr(s.Value(0)));
    s.Reset();
    return linhas;
}

}  // namespace velta::test
