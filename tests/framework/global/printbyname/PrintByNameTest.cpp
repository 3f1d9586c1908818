// Print routines reached by name among the program's own exports: the
// names come from configuration or the bank row, the look-up is exact, and
// each calling screen shows its own message when the call cannot be made.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/global/PrintByName.h"
#include "platform/db/Database.h"
#include "platform/os/SharedLibrary.h"
#include "platform/rtl/Exceptions.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

using velta::ui::MsgDlgType;

namespace {

// What the print routines below were called with.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

std::string Address(const void* p) {
    return std::to_string(reinterpret_cast<std::uintptr_t>(p));
}

}  // namespace

#define TEST_EXPORT extern "C" __attribute__((visibility("default")))

// Stand-ins for print routines of the print layouts, exported like them.
TEST_EXPORT void ex_impressao_nota_saida_camdex(void* formulario) {
    Calls().push_back("nota " + Address(formulario));
}
TEST_EXPORT void ex_impressao_nota_avulsa_camdex(void* dono, void* impressora) {
    Calls().push_back("avulsa " + Address(dono) + " " + Address(impressora));
}
TEST_EXPORT void ex_imprime_boletos_nota_saida_bradesco(void* consulta, void* impressora) {
    Calls().push_back("boletos " + Address(consulta) + " " + Address(impressora));
}
TEST_EXPORT void ex_impressao_duplicata_quessado(void*) {
    throw velta::rtl::Exception("Nenhuma duplicata selecionada!");
}
// Exported, but not one of the print routines.
TEST_EXPORT void ex_rotina_que_nao_e_de_impressao(void*) {
    Calls().push_back("nao e de impressao");
}

namespace {

const char* const kNotaMessage = "Não foi possível executar a impressão da(s) nota(s)!";

class PrintByNameTest : public velta::test::UiTest {
protected:
    void SetUp() override { Calls().clear(); }
    void Exec(const std::string& sql) { db.Db().ExecSQL(sql); }

    velta::testing::TestDatabase db;
    void* F_Nota_Faturada = nullptr;  // the calling screen's global variable
};

TEST_F(PrintByNameTest, AConfiguredNameIsTrimmedFoundAndCalledWithTheFormVariable) {
    Exec("update velta.config_velta set imprime_nota_saida = '  ex_impressao_nota_saida_camdex  '");
    const std::string nome = NomeRotinaConfigurada("imprime_nota_saida");
    EXPECT_EQ(nome, "ex_impressao_nota_saida_camdex");

    EXPECT_TRUE(ImprimePorNome(TLocalImpressao::NotaSaida, nome, &F_Nota_Faturada));
    EXPECT_EQ(Calls(), std::vector<std::string>{"nota " + Address(&F_Nota_Faturada)});
    EXPECT_TRUE(ui->Messages().empty());
}

TEST_F(PrintByNameTest, ANameThatCannotBeCalledEndsInTheScreensMessage) {
    const char* const names[] = {
        "",                                  // nothing configured
        "EX_IMPRESSAO_NOTA_SAIDA_CAMDEX",    // another letter case
        "ex_impressao_nota_saida_camde",     // whole names only
        " ex_impressao_nota_saida_camdex",   // not trimmed by the call itself
        "ex_impressao_nota_saida_tarsilo",   // a layout this library does not hold
        "ex_rotina_que_nao_e_de_impressao",  // exported, not a print routine
        "ex_impressao_nota_avulsa_camdex",   // a print routine of two arguments
        "puts",                              // exported by another module
    };
    for (const char* name : names) {
        ui->ExpectMessage(kNotaMessage).WithType(MsgDlgType::mtError);
        EXPECT_FALSE(ImprimePorNome(TLocalImpressao::NotaSaida, name, &F_Nota_Faturada)) << name;
    }
    EXPECT_TRUE(Calls().empty());
    EXPECT_THROW(EnderecoRotinaExportada("puts"), ErroCarregandoDll);
    EXPECT_NE(EnderecoRotinaExportada("ex_rotina_que_nao_e_de_impressao"), nullptr);
}

TEST_F(PrintByNameTest, ErroCarregandoDllSaysErroTratado) {
    try {
        ExecutaRotinaPorNome("", TArgumentosImpressao::ReferenciaFormulario, nullptr);
        FAIL() << "no error";
    } catch (const velta::rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "erro tratado");
        EXPECT_NE(dynamic_cast<const ErroCarregandoDll*>(&e), nullptr);
    }
}

TEST_F(PrintByNameTest, TheBanksNameIsTakenAsStored) {
    Exec(
        "insert into velta_fin.banco (codigo_banco, nome, procedure_imprime_boleto)"
        " values (237, 'Bradesco', ' ex_imprime_boletos_nota_saida_bradesco ')");
    Exec(
        "insert into velta_fin.banco (codigo_banco, nome, procedure_imprime_boleto)"
        " values (1, 'Banco do Brasil', 'ex_imprime_boletos_nota_saida_bradesco')");
    int consulta = 0;
    int impressora = 0;

    ui->ExpectMessage("Não foi possível executar a impressão de boletos do banco")
        .WithCaption("Erro na impressão")
        .WithType(MsgDlgType::mtWarning);
    EXPECT_FALSE(ImprimePorNome(TLocalImpressao::BoletoBanco, NomeRotinaBoletoBanco(237), &consulta,
                                &impressora));
    EXPECT_TRUE(Calls().empty());

    EXPECT_TRUE(ImprimePorNome(TLocalImpressao::BoletoBanco, NomeRotinaBoletoBanco(1), &consulta,
                               &impressora));
    EXPECT_EQ(Calls(), std::vector<std::string>{"boletos " + Address(&consulta) + " " +
                                                Address(&impressora)});
}

TEST_F(PrintByNameTest, AnErrorInsideTheRoutineIsNotTheScreensMessage) {
    try {
        ImprimePorNome(TLocalImpressao::Duplicata, "ex_impressao_duplicata_quessado",
                       &F_Nota_Faturada);
        FAIL() << "no error";
    } catch (const ErroCarregandoDll&) {
        FAIL() << "turned into the by-name error";
    } catch (const velta::rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "Nenhuma duplicata selecionada!");
    }
    EXPECT_TRUE(ui->Messages().empty());
}

TEST_F(PrintByNameTest, TheInboundInvoiceSiteFindsNoRoutineOfItsArguments) {
    int impressora = 0;
    ui->ExpectMessage("Não foi possível executar a impressão da nota!")
        .WithType(MsgDlgType::mtError);
    EXPECT_FALSE(ImprimePorNome(TLocalImpressao::NotaEntrada, "ex_impressao_nota_saida_camdex",
                                &F_Nota_Faturada, &impressora, 123.0));
    EXPECT_TRUE(Calls().empty());
}

TEST_F(PrintByNameTest, EachScreenHasItsMessage) {
    struct Case {
        TLocalImpressao local;
        const char* text;
        velta::ui::MessageRequest::Kind kind;
    };
    using Kind = velta::ui::MessageRequest::Kind;
    const Case cases[] = {
        {TLocalImpressao::NotaSaida, kNotaMessage, Kind::MessageDlg},
        {TLocalImpressao::Duplicata, "Não foi possível executar a impressão da(s) duplicata(s)!",
         Kind::MessageDlg},
        {TLocalImpressao::CertificadoSanitario,
         "Não foi possível executar a impressão do(s) certificado(s) sanitário!",
         Kind::ShowMessage},
        {TLocalImpressao::GuiaTransito,
         "Não foi possível executar a impressão da(s) guia(s) de transito!", Kind::ShowMessage},
        {TLocalImpressao::Conhecimento,
         "Não foi possível executar a impressão do(s) Conhecimento(s) de Transportes Rodoviário "
         "de Cargas!",
         Kind::ShowMessage},
        {TLocalImpressao::NotaEntrada, "Não foi possível executar a impressão da nota!",
         Kind::MessageDlg},
        {TLocalImpressao::BoletoBanco, "Não foi possível executar a impressão de boletos do banco",
         Kind::MessageBox},
        {TLocalImpressao::ExportacaoPedido,
         "Não foi possível gerar os arquivos de Exportação de Pedido!", Kind::MessageDlg},
    };
    for (const Case& c : cases) {
        ui->ExpectMessage(c.text);
        // The per-order export passes the order's query; no print routine takes one.
        EXPECT_FALSE(ImprimePorNome(c.local, "ex_impressao_nota_avulsa_camdex", nullptr));
        ASSERT_FALSE(ui->Messages().empty());
        EXPECT_EQ(ui->Messages().back().kind, c.kind) << c.text;
    }
    EXPECT_TRUE(Calls().empty());
}

}  // namespace

namespace {

TEST(OwnModule, InsideASharedModuleTheLookUpSeesOnlyThatModulesExports) {
    velta::os::SharedLibrary probe(VELTA_OWNMODULE_PROBE);
    ASSERT_TRUE(probe.Loaded()) << probe.Error();
    auto answer = reinterpret_cast<int (*)()>(probe.Symbol("velta_probe_own_module"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 1 | 2 | 4);
}

}  // namespace
