#pragma once

// The demo's route-planning company (86, Ravex) on the real schema, its
// console API pointed at the monitoring peer on 127.0.0.1, and the trip
// console opened the way the route-planning order screen opens it.

#include <cstdint>
#include <string>
#include <vector>

#include "integrations/monitoramento/U_IntegracaoMonitoramentoViagens.h"
#include "peers/monitoring/MonitoringPeer.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

namespace velta::test {

class RavexTest : public UiTest {
protected:
    static constexpr int kEmpresa = 86;
    static constexpr const char* kSenhaRavex = "Ravex-S3gr3do!";

    void SetUp() override;
    void TearDown() override;

    // The console as the route-planning screen opens it, the orders under
    // key 1 of the key list.
    TF_IntegracaoMonitoramentoViagens& AbrePlanejamento(const std::vector<int>& pedidos);
    // The console on a load, as the billing console opens it.
    TF_IntegracaoMonitoramentoViagens& AbreRomaneio(int romaneio);
    std::vector<std::string> Linhas() const;
    bool TemLinha(const std::string& linha) const;
    std::string Valor(const std::string& sql);
    std::int64_t Conta(const std::string& sql);
    void Exec(const std::string& sql) { base.Db().ExecSQL(sql); }
    std::vector<std::string> Identificadores();

    testing::TestDatabase base;
    peers::MonitoringPeer peer{{"OP-86", "velta", kSenhaRavex, "386"}};
    TF_IntegracaoMonitoramentoViagens* tela = nullptr;
};

}  // namespace velta::test
