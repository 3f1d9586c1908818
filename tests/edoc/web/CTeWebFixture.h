#pragma once

// The web-API console's freight bills on the real schema against the
// document server on 127.0.0.1: the kit console's CT-e fixture (company 1,
// road modal 4.00, SP to MG) with the messenger "M" and the server's
// account.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>

#include "../kit/cte/KitConsoleCTeFixture.h"
#include "ConsoleWebFixture.h"
#include "edoc/factory/ManagerEdoc.h"
#include "framework/global/KeyLists.h"
#include "platform/db/dataset/Field.h"
#include "platform/ui/Application.h"

namespace velta::test {

class CTeWeb : public KitConsoleCTeTest {
protected:
    void SetUp() override {
        KitConsoleCTeTest::SetUp();
        Exec("UPDATE VELTA_NFE.PARAMETROS SET MENSAGEIRO = 'M' WHERE CODIGO_EMPRESA = 1");
        const int porta = IniciaServidorWeb(pki, sim(), servidor, peer, 365);
        Exec("UPDATE VELTA_NFE.PARAMETROS SET EDOC_PORTA = '" + std::to_string(porta) +
             "' WHERE CODIGO_EMPRESA = 1");
    }
    void TearDown() override {
        ui::App().ProcessMessages();
        if (peer)
            peer->Stop();
        KitConsoleCTeTest::TearDown();
    }
    TF_eDoc& Web() {
        auto* c = dynamic_cast<TF_eDoc*>(criarGerenciadorEdoc(0, 1));
        EXPECT_NE(c, nullptr);
        return *c;
    }
    // Ticks exactly these CT-e of a list.
    static void MarcaCTeWeb(db::Query& lista, std::initializer_list<int> ids) {
        for (lista.First(); !lista.Eof(); lista.Next()) {
            const int id = lista.FieldByName("ID_CTE").AsInteger();
            lista.Edit();
            lista.FieldByName("SEL").SetAsInteger(
                std::find(ids.begin(), ids.end(), id) != ids.end() ? 1 : 0);
            lista.Post();
        }
    }
    // A closed manifest of the company: of key list 16, of a load or of a
    // trip.
    void MDFeWeb(int id, const std::string& situacao, int romaneio = 0, int viagem = 0) {
        Exec(
            "INSERT INTO VELTA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, NUMERO_MDFE, SERIE, "
            "SITUACAO_MDFE, FORMA_EMISSAO, SITUACAO_FECHAMENTO, EMITENTE_CNPJ, "
            "SEQUENCIAL_ROMANEIO, ID_CTE_VIAGEM) VALUES (" +
            std::to_string(id) + ", 1, " + std::to_string(id) + ", 1, '" + situacao +
            "', 1, 'F', '11222333000181', " +
            (romaneio ? std::to_string(romaneio) : std::string("NULL")) + ", " +
            (viagem ? std::to_string(viagem) : std::string("NULL")) + ")");
        if (romaneio == 0 && viagem == 0)
            InsereClausulaIn(16, id);
    }
    std::unique_ptr<peers::docserver::DocumentServer> servidor;
    std::unique_ptr<peers::HttpPeer> peer;
};

}  // namespace velta::test
