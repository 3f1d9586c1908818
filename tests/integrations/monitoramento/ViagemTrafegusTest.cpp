// The Trafegus trip body of the demo's load (golden JSON) and the rules of
// its members: states crossed, the street joined to its number, CT-e only
// when authorised, date-times with their offset.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "MonitoramentoFixture.h"
#include "integrations/monitoramento/FusoHorario.h"
#include "integrations/monitoramento/ViagemTrafegus.h"
#include "platform/rtl/DateTime.h"

using namespace velta;
using namespace velta::test;
namespace monitoramento = velta::integrations::monitoramento;

namespace {

std::string LeGolden(const std::string& nome) {
    std::ifstream in(std::string(VELTA_MONITORAMENTO_GOLDEN) + "/" + nome);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ViagemTrafegusTest : public MonitoramentoTest {
protected:
    nlohmann::ordered_json Viagem() {
        return monitoramento::ViagemTrafegus(base.Db(), 81, kTrafegus, "nfhcBvb|jHk@sA",
                                             rtl::EncodeDateTime(2026, 12, 19, 14, 5, 0, 0), -180);
    }
};

TEST_F(ViagemTrafegusTest, AViagemDoDemoEComoOGolden) {
    EXPECT_EQ(Viagem().dump(2) + "\n", LeGolden("viagem_trafegus.json"));
}

TEST_F(ViagemTrafegusTest, RegrasDosMembros) {
    auto viagem = Viagem()["viagem"][0];
    EXPECT_EQ(viagem["viag_ttra_codigo"], "2");
    EXPECT_EQ(viagem["viag_valor_carga"], "1234.5");
    EXPECT_EQ(viagem["viag_previsao_inicio"], "2026-12-19T14:15:00.000-03:00");
    EXPECT_EQ(viagem["locais"][1]["logradouro"],
              "Rodovia Dom Pedro I Km 140 Pista Sul Galpão ,1234");
    EXPECT_EQ(viagem["origem"]["cida_descricao_ibge"], "Rio Verde");
    EXPECT_EQ(viagem["locais"][0]["cida_descricao_ibge"], "3170206");

    // Every note within the state; the second stop's CT-e cancelled.
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET UF_DEST = UF WHERE SEQUENCIAL_ROMANEIO = 15801");
    Exec("UPDATE VELTA_FIS.CTE SET SITUACAO = 'C' WHERE ID_CTE = 15802");
    viagem = Viagem()["viagem"][0];
    EXPECT_EQ(viagem["viag_ttra_codigo"], "1");
    EXPECT_TRUE(viagem["locais"][0].contains("conhecimentos"));
    EXPECT_FALSE(viagem["locais"][1].contains("conhecimentos"));

    // A note without its destination state: the trip type cannot be told,
    // and the trip is refused naming the note.
    Exec(
        "UPDATE VELTA_MAT.NOTA_SAIDA SET UF_DEST = NULL WHERE SEQUENCIAL_ROMANEIO = 15801 AND "
        "ROWNUM = 1");
    try {
        Viagem();
        ADD_FAILURE() << "a trip whose note has no state was built";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("não tem a UF de origem ou de destino"),
                  std::string::npos)
            << e.what();
    }
    Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET UF_DEST = UF WHERE SEQUENCIAL_ROMANEIO = 15801");

    // Without a carrier the trip is empty.
    Exec(
        "UPDATE VELTA_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = NULL WHERE "
        "SEQUENCIAL_ROMANEIO = 15801");
    EXPECT_EQ(Viagem().dump(), R"({"viagem":[{}]})");
}

TEST(ViagemTrafegusFormato, RuaNumeroEDataHora) {
    const std::string rua48 = "Rodovia Dom Pedro I Km 140 Pista Sul Galpão 12AB";
    EXPECT_EQ(monitoramento::EnderecoComNumero(rua48, "1234"),
              "Rodovia Dom Pedro I Km 140 Pista Sul Galpão ,1234");
    EXPECT_EQ(monitoramento::EnderecoComNumero(" Rua das Flores ", ""), "Rua das Flores,");
    EXPECT_EQ(monitoramento::EnderecoComNumero("PRAÇA DA SÉ", " 10 "), "PRACA DA SÉ,10");
    const rtl::TDateTime t = rtl::EncodeDateTime(2026, 1, 2, 3, 4, 5, 678);
    EXPECT_EQ(monitoramento::DataHoraIso(t, -180), "2026-01-02T03:04:05.678-03:00");
    EXPECT_EQ(monitoramento::DataHoraIso(t, 0), "2026-01-02T03:04:05.678Z");
    EXPECT_EQ(monitoramento::DataHoraIso(t, 330), "2026-01-02T03:04:05.678+05:30");
}

// A state's offset as the database keeps it, and a local moment of the plant
// written as the UTC instant it is.
TEST(ViagemTrafegusFormato, OFusoDoEstadoEAHoraEmUtc) {
    const std::pair<const char*, std::optional<int>> fusos[] = {
        {"-03:00", -180},        {"-04:00", -240},         {"+05:30", 330},
        {"-0300", -180},         {"", std::nullopt},       {"03:00", std::nullopt},
        {"-3:00", std::nullopt}, {"-03:75", std::nullopt}, {"-03:00x", std::nullopt}};
    for (const auto& [texto, minutos] : fusos)
        EXPECT_EQ(monitoramento::MinutosDoFuso(texto), minutos) << texto;
    const rtl::TDateTime t = rtl::EncodeDateTime(2026, 12, 31, 22, 30, 0, 0);
    EXPECT_EQ(monitoramento::DataHoraUtc(t, -180), "2027-01-01T01:30:00.000Z");
    EXPECT_EQ(monitoramento::DataHoraUtc(t, 0), "2026-12-31T22:30:00.000Z");
}

TEST_F(ViagemTrafegusTest, OFusoDaEmpresaVemDoSeuEstado) {
    Exec("DELETE FROM VELTA_MAT.ESTADO WHERE UF = 'MT'");
    Exec(
        "INSERT INTO VELTA_MAT.ESTADO (UF, NOME, FUSO_HORARIO) VALUES ('MT', 'Mato Grosso', "
        "'-04:00')");
    Exec("UPDATE VELTA_FIS.EMPRESA SET UF = 'MT' WHERE CODIGO_EMPRESA = 81");
    const rtl::TDateTime t = rtl::EncodeDateTime(2026, 12, 19, 14, 5, 0, 0);
    EXPECT_EQ(monitoramento::DeslocamentoEmpresa(81, t), -240);
    EXPECT_EQ(monitoramento::DataHoraUtcEmpresa(81, t), "2026-12-19T18:05:00.000Z");
    // A state without its offset: the local clock's.
    Exec("UPDATE VELTA_MAT.ESTADO SET FUSO_HORARIO = NULL WHERE UF = 'MT'");
    EXPECT_EQ(monitoramento::DeslocamentoEmpresa(81, t), monitoramento::DeslocamentoLocal(t));
}

}  // namespace
