// The transport fields of a load on both screens that edit them: the
// console's load being assembled (Romaneio page) and the load detail. A
// vehicle proposes its usual crew, plate and state only into empty fields;
// inactive carriers, vehicles and crew are refused in their field. The
// console's picker offers only the loads still to bill.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DetalheFixture.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "platform/ui/Application.h"
#include "platform/ui/KitEditors.h"

using namespace velta;
using namespace velta::test;

namespace {

class TransporteEquipeTest : public DetalheTest {
protected:
    void SetUp() override {
        DetalheTest::SetUp();
        // Vehicles: 11 with a usual driver and deliverer, 12 with a usual
        // driver only, 13 without a crew (a trailer plate), 14 inactive.
        for (const char* v : {"(11, 'Bitrem', 'XYZ9K88', NULL, 'PR', 'A')",
                              "(12, 'Toco', 'TOC1A11', NULL, 'MG', 'A')",
                              "(13, 'Carreta', 'CAR2B22', 'REB3C33', 'RS', 'A')",
                              "(14, 'Velho', 'OLD4D44', NULL, 'SP', 'I')"})
            Exec(
                "INSERT INTO VELTA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, NUMERO_PLACA, "
                "PLACA_CARRETA, UF_PLACA, ATIVO_INATIVO) VALUES " +
                std::string(v));
        Exec(
            "INSERT INTO VELTA_VEN.PARAMETRO_EQUIPAMENTO (CODIGO_EQUIPAMENTO, CODIGO_MOTORISTA, "
            "CODIGO_ENTREGADOR) VALUES (11, 20, 21)");
        Exec(
            "INSERT INTO VELTA_VEN.PARAMETRO_EQUIPAMENTO (CODIGO_EQUIPAMENTO, CODIGO_MOTORISTA) "
            "VALUES (12, 20)");
        Exec(
            "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) "
            "VALUES (21, 'Entregador Um', 900)");
        Exec(
            "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) "
            "VALUES (22, 'Desligado', 901)");
    }

    // The console on its Romaneio page with the fixture's load chosen.
    void PaginaRomaneio() {
        Exec("UPDATE VELTA_VEN.PARAMETROS SET EXPEDICAO_MANUAL_SIMPLIFICADA = 1");
        Abre();
        console->pgcPrincipal.ClickTab(&console->tbsRomaneio);
        console->ComboRomaneio.SelectKey(rtl::Variant(std::to_string(kRomaneio)));
        ASSERT_EQ(console->Q_RomaneioTMP.RecordCount(), 1);
        console->pgcRomaneio.ClickTab(&console->tbsRomaneioTransporte);
    }

    static std::string Texto(db::Dataset& d, const char* campo) {
        const db::Field& f = d.FieldByName(campo);
        return f.IsNull() ? "-" : f.AsString();
    }

    // The crew cases on one screen: `linha` is the load row the screen
    // edits, `veiculo` its vehicle field and `depois` a field to move to.
    void Equipe(db::Dataset& linha, ui::WinControl& veiculo, ui::WinControl& depois) {
        struct Caso {
            const char* veiculo;
            const char* motorista;  // before the exit ("" empty)
            const char* placa;
            const char* esperado;  // driver deliverer plate state, names
        };
        for (const Caso& c : {
                 Caso{"11", "", "", "20 21 XYZ9K88 PR Motorista Um/Entregador Um"},
                 Caso{"11", "", "TYP1A11", "20 21 TYP1A11 SP Motorista Um/Entregador Um"},
                 Caso{"12", "", "", "20 - TOC1A11 MG Motorista Um/-"},
                 Caso{"13", "", "", "- - REB3C33 RS -/-"},
                 // A crew already there is kept.
                 Caso{"11", "20", "", "20 - - SP Motorista Um/-"},
             }) {
            if (linha.State() != db::DatasetState::Edit)
                linha.Edit();
            linha.FieldByName("CODIGO_MOTORISTA")
                .SetValue(*c.motorista ? rtl::Variant(std::stod(c.motorista))
                                       : rtl::Variant::Null());
            for (const char* campo : {"CODIGO_ENTREGADOR", "MOTORISTA_NOME", "ENTREGADOR_NOME"})
                linha.FieldByName(campo).SetValue(rtl::Variant::Null());
            if (*c.motorista)
                linha.FieldByName("MOTORISTA_NOME").SetValue("Motorista Um");
            linha.FieldByName("PLACA_VEICULO")
                .SetValue(*c.placa ? rtl::Variant(c.placa) : rtl::Variant::Null());
            linha.FieldByName("UF_PLACA").SetValue("SP");
            Fill(veiculo, c.veiculo);
            Focus(depois);
            const std::string obtido =
                Texto(linha, "CODIGO_MOTORISTA") + " " + Texto(linha, "CODIGO_ENTREGADOR") + " " +
                Texto(linha, "PLACA_VEICULO") + " " + Texto(linha, "UF_PLACA") + " " +
                Texto(linha, "MOTORISTA_NOME") + "/" + Texto(linha, "ENTREGADOR_NOME");
            EXPECT_EQ(obtido, c.esperado) << "vehicle " << c.veiculo << " crew '" << c.motorista
                                          << "' plate '" << c.placa << "'";
        }
    }

    // The refusals on one screen; each keeps the focus in its field until a
    // good code is typed.
    void Recusas(ui::Form& tela, ui::WinControl& transportadora, ui::WinControl& veiculo,
                 ui::WinControl& motorista, ui::WinControl& depois) {
        struct Caso {
            ui::WinControl* campo;
            const char* valor;
            const char* mensagem;
            const char* valido;    // typed afterwards ("": left as it is)
            ui::WinControl* apos;  // where the focus goes then
        };
        for (const Caso& c :
             {Caso{&transportadora, "2",
                   "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o "
                   "Cadastro de Entidades! ",
                   "1", &depois},
              Caso{&motorista, "22",
                   "Atenção! Esse Motorista encontra-se inativada no Sistema. Verificar o Cadastro "
                   "de Entidades! ",
                   "20", &depois},
              Caso{&veiculo, "99", "Atenção! Veículo não localizado. Verifique!", "10", &motorista},
              Caso{&veiculo, "14", "Atenção! Veículo encontra-se Inativo no sistema. Verifique!",
                   "", nullptr}}) {
            ui->ExpectMessage(c.mensagem);
            Fill(*c.campo, c.valor);
            Focus(depois);
            ui.Verify();
            EXPECT_EQ(tela.ActiveControl(), c.campo) << c.valor;
            if (*c.valido) {
                // Typed over what the field still shows; a good vehicle
                // sends the focus on to the driver.
                if (auto* k = dynamic_cast<ui::KitCustomTextEdit*>(c.campo))
                    k->SelectAll();
                Fill(*c.campo, c.valido);
                Focus(depois);
                ui.Verify();
                EXPECT_EQ(tela.ActiveControl(), c.apos) << c.valido;
            }
        }
        // The same vehicle left again is not looked up again.
        Focus(depois);
        ui.Verify();
        EXPECT_EQ(tela.ActiveControl(), &depois);
    }
};

TEST_F(TransporteEquipeTest, TheLoadBeingAssembledTakesTheVehiclesUsualCrewOnlyIntoEmptyFields) {
    PaginaRomaneio();
    Equipe(console->Q_RomaneioTMP, console->DBEdit7, console->dbePlaca);
    // The last vehicle looked up (11) names the load's vehicle.
    EXPECT_NE(console->Q_RomaneioTMP.FieldByName("VEICULO_DESCRICAO").AsString().find("Bitrem"),
              std::string::npos);
}

TEST_F(TransporteEquipeTest, TheLoadDetailTakesTheVehiclesUsualCrewOnlyIntoEmptyFields) {
    Detalhe([&](TF_Faturamento_Detalhe_Romaneio& d) {
        Equipe(Linha(), d.DBEdit7, d.DBEdit2);
        Linha().Cancel();
        d.Close();
    });
}

TEST_F(TransporteEquipeTest, TheLoadBeingAssembledRefusesInactiveCarriersVehiclesAndCrew) {
    PaginaRomaneio();
    Recusas(*console, console->DBEdit2, console->DBEdit7, console->DBEdit8, console->dbePlaca);
    // The deliverers: the second one found through its search (F3).
    F_PesquisaGlobal = ui::App().CreateForm<TF_PesquisaGlobal>();
    ui->ExpectMessage(
        "Atenção! Esse Entregador 2 encontra-se inativada no Sistema. Verificar o Cadastro de "
        "Entidades! ");
    Fill(console->DBEdit10, "22");
    Focus(console->dbePlaca);
    ui.Verify();
    ui->ExpectModal("TF_PesquisaGlobal", [&](ui::Form& f) {
        auto& pesquisa = dynamic_cast<TF_PesquisaGlobal&>(f);
        ASSERT_TRUE(pesquisa.Query.Locate("Código", rtl::Variant(21.0)));
        Click(pesquisa.B_OK);
    });
    PressKey(*console, ui::VK_F3);
    ui.Verify();
    EXPECT_EQ(Texto(console->Q_RomaneioTMP, "CODIGO_ENTREGADOR2"), "21");
    EXPECT_EQ(Texto(console->Q_RomaneioTMP, "ENTREGADOR_NOME2"), "Entregador Um");
    ui::Free(F_PesquisaGlobal);
    F_PesquisaGlobal = nullptr;
}

TEST_F(TransporteEquipeTest, TheLoadDetailRefusesInactiveCarriersVehiclesAndCrew) {
    Detalhe([&](TF_Faturamento_Detalhe_Romaneio& d) {
        Recusas(d, d.DBEdit2, d.DBEdit7, d.DBEdit8, d.DBEdit9);
        Linha().Cancel();
        d.Close();
    });
}

TEST_F(TransporteEquipeTest, ThePickerOffersNewAndTheLoadsStillToBill) {
    // 301 ready to bill, 302 billed but without a seal (never offered: its
    // orders are all billed), 303 cancelled, 304 of another company, 305
    // released for billing with every order billed but no note out yet.
    Romaneio(301, "PLACA_VEICULO = 'AAA1A11', UF_PLACA = 'SP', NUMERO_LACRE = 'L1'", -1);
    Pedido(3011, 301, "A");
    Romaneio(302, "PLACA_VEICULO = 'AAA1A11'", -2);
    Pedido(3021, 302, "F");
    Romaneio(303, "SITUACAO = 'C'", -3);
    Pedido(3031, 303, "A");
    Empresa(2, "Outra", "FRIG");
    Romaneio(304, {}, -4, 2);
    Pedido(3041, 304, "A", "CODIGO_EMPRESA = 2");
    Romaneio(305, "USUARIO_LIBERACAO_FATURAMENTO = 'TESTE'", -5);
    Pedido(3051, 305, "F");
    Exec("UPDATE VELTA_VEN.PARAMETROS SET EXPEDICAO_MANUAL_SIMPLIFICADA = 1");
    Abre();
    console->pgcPrincipal.ClickTab(&console->tbsRomaneio);
    auto oferecidos = [&] {
        std::string texto;
        db::Query& q = console->Q_RomaneiosNaoFaturados;
        for (q.First(); !q.Eof(); q.Next())
            texto += (texto.empty() ? "" : " ") + q.FieldByName("SEQUENCIAL_ROMANEIO").AsString();
        return texto;
    };
    EXPECT_EQ(oferecidos(), "Novo 300 301 305");
    db::Query& q = console->Q_RomaneiosNaoFaturados;
    ASSERT_TRUE(q.Locate("SEQUENCIAL_ROMANEIO", rtl::Variant("301")));
    EXPECT_EQ(q.FieldByName("QTDE_PEDIDOS").AsInteger(), 1);

    // "Novo" empties the load being assembled.
    console->ComboRomaneio.SelectKey(rtl::Variant("301"));
    EXPECT_EQ(console->Q_RomaneioTMP.RecordCount(), 1);
    EXPECT_EQ(console->edtRomaneio.Text(), "301");
    console->ComboRomaneio.SelectKey(rtl::Variant("Novo"));
    EXPECT_EQ(console->Q_RomaneioTMP.RecordCount(), 0);
    EXPECT_EQ(console->Q_Pedido_RomaneioTMP.RecordCount(), 0);
    EXPECT_EQ(console->edtRomaneio.Text(), "Novo");
}

}  // namespace
