#pragma once

// The demo's two trip-monitoring companies (81 Trafegus, 82 PathFind) on the
// real schema, their console APIs pointed at a monitoring peer on
// 127.0.0.1, and the console created on one of their loads.

#include <cstdint>
#include <string>
#include <vector>

#include "integrations/monitoramento/U_IntegracaoMonitoramentoViagens.h"
#include "peers/monitoring/MonitoringPeer.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

namespace velta::test {

class MonitoramentoTest : public UiTest {
protected:
    static constexpr int kTrafegus = 15801;  // load of company 81
    static constexpr int kPathFind = 15821;  // load of company 82
    static constexpr const char* kSenha = "Segr3do-Monit!";

    void SetUp() override;
    void TearDown() override;

    // The console of the company on the load, shown (FormShow has run).
    TF_IntegracaoMonitoramentoViagens& Abre(int empresa, int romaneio);
    // The log's lines, "colour|text", empty lines left out.
    std::vector<std::string> Linhas() const;
    bool TemLinha(const std::string& linha) const;
    std::string Texto(const std::string& sql);
    std::int64_t Conta(const std::string& sql);
    void Exec(const std::string& sql) { base.Db().ExecSQL(sql); }
    std::string Status(int romaneio);
    // The log rows, "IDENTIFICADOR|SITUACAO|MENSAGEM_RETORNO", in order.
    std::vector<std::string> Log();

    testing::TestDatabase base;
    peers::MonitoringPeer peer{{"OP-81", "velta", kSenha, "381"}};
    TF_IntegracaoMonitoramentoViagens* tela = nullptr;
};

}  // namespace velta::test
