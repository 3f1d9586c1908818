/*
 * Builds a fresh demo database in a temporary folder for each test, starts a document server
 * beside it and opens the web console on a load. SetUp stores the server's port in the company's
 * parameters. Tests then drive the console through NaCarga and read the stored result back with
 * Coluna. The database, simulator and server live as long as the fixture, so several consoles in
 * one test see the same state.
 */
#pragma once

// The demo's web branch (company 61, load 4901) on a file database, its
// console against the document server on 127.0.0.1 (the demo's SEFAZ denies
// the Churrascaria's inactive registration).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "ConsoleWebFixture.h"
#include "database/demo/DemoDatabase.h"
#include "database/packages/Packages.h"
#include "framework/global/KeyLists.h"
#include "platform/db/Statement.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "support/net/FakeSmtpServer.h"

namespace velta::test {

class DemoWeb : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("VELTA_KIT_DIR", pasta.Path().c_str(), 1);
        const std::string caminho = pasta.Path() + "/demo.db";
        database::demo::CreateDemoDatabase(caminho, "TESTE", velta::testing::SchemaTemplate());
        database::RegisterPackages();
        base.Params().Add("SERVER NAME=" + caminho);
        base.Params().SetValue("USER NAME", "TESTE");
        base.Params().SetValue("PASSWORD", database::demo::kDemoPassword);
        base.Open();
        // The demo's SEFAZ denies the Churrascaria's inactive registration.
        sim.ScriptRecipientCode("07526557000100", "110");
        const int porta =
            IniciaServidorWeb(pki, sim, servidor, peer, 365, "11222333006112", "WEB", smtp.Port());
        // The port is known only once the server has started, so this update has to follow it.
        base.ExecSQL("UPDATE VELTA_NFE.PARAMETROS SET EDOC_HOST = '127.0.0.1', EDOC_PORTA = '" +
                     std::to_string(porta) + "', EDOC_SENHA = 'segredo' WHERE CODIGO_EMPRESA = 61");
    }
    void TearDown() override {
        // Pending UI messages run while the peer is still up.
        ui::App().ProcessMessages();
        peer->Stop();
        unsetenv("VELTA_KIT_DIR");
    }
    std::string Coluna(int id, const std::string& coluna) {
        db::Statement s = base.Prepare(
            "SELECT " + coluna +
            " FROM VELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " + std::to_string(id));
        s.Bind(db::Params());
        // A missing row gives the same empty string as an empty column, so an empty result alone
        // does not prove the row exists.
        const std::string v = s.Step() ? rtl::VarToStr(s.Value(0)) : std::string();
        s.Reset();
        return v;
    }
    // The console on load 4901 (or another), the action run while it is
    // shown.
    void NaCarga(std::function<void(TF_eDoc&)> acao) { NaCarga(4901, std::move(acao)); }
    void NaCarga(int romaneio, std::function<void(TF_eDoc&)> acao) {
        InsereClausulaIn(14, romaneio);
        // Registered before gerenciarRomaneio, because the action runs while that call shows the
        // console.
        AoAbrirWeb(ui, std::move(acao));
        auto* web = dynamic_cast<TF_eDoc*>(criarGerenciadorEdoc(0, 61));
        // A failure here leaves only this helper; the calling test continues.
        ASSERT_NE(web, nullptr);
        web->gerenciarRomaneio();
    }

    ScriptedUi ui;
    // Declared before pki, whose initialiser reads its path; members are destroyed in reverse, so
    // the folder outlives the database.
    testing::TempFolder pasta;
    db::Database base{"Data_Base"};
    testing::TestPki pki{pasta.Path()};
    peers::SefazSimulator sim{{Esquemas(), 2}};
    velta::testing::FakeSmtpServer smtp;
    std::unique_ptr<peers::docserver::DocumentServer> servidor;
    std::unique_ptr<peers::HttpPeer> peer;
};

}  // namespace velta::test
