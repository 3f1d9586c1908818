/*
 * Seeds one company with its parameters and certificate, and supplies the steps that drive the
 * console through a test. Romaneio and Nota create the rows, Cria obtains the console, AoAbrir
 * scripts its modal run and Chave14 hands over the load; the script has to be registered before
 * the console opens. The form is reachable through the global F_eDoc_Nativo, which TearDown frees
 * before the base class cleans up.
 */
#include "KitConsoleFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "framework/global/KeyLists.h"
#include "platform/db/Statement.h"
#include "platform/fiscalkit/AccessKey.h"
#include "platform/ui/Application.h"
#include "support/db/WriteRefusals.h"

namespace velta::test {

KitConsoleTest::KitConsoleTest(bool onFile) : base_(onFile) {}

void KitConsoleTest::SetUp() {
    setenv("VELTA_KIT_DIR", kit.Path().c_str(), 1);
    Exec(
        "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, CIDADE) VALUES "
        "(1, 'FRIGORIFICO VELTA LTDA', '11.222.333/0001-81', 'SP', 'SAO PAULO')");
    // Split at the semicolons, the contingency reasons hold a blank entry in the middle and an
    // empty one at the end, so a reader of this list meets both cases.
    Exec(
        "INSERT INTO VELTA_NFE.PARAMETROS (CODIGO_EMPRESA, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, "
        "EDOC_USUARIO, EDOC_SENHA, EDOC_DELIMITADOR, EDOC_MOTIVOS_CONTINGENCIA) VALUES (1, "
        "'127.0.0.1', '9', 'DEMO', 'velta', 'segredo', '|', 'SEFAZ fora do ar; ;Falha de rede;')");
    Exec("INSERT INTO VELTA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 1)");
    // This updates the VELTA_NFE.PARAMETROS row, so it must follow the insert above.
    Certificado(365);
}

// The start day is kept before the end day even for an expired certificate: 365 gives -1 to 365, 5
// gives -5 to 5, and -5 gives -15 to -5. Another call points the company at the new certificate.
std::string KitConsoleTest::Certificado(int dias) {
    const std::string caminho = pki.CompanyPkcs12("FRIGORIFICO VELTA LTDA", "11222333000181",
                                                  "senha-pfx", std::min(-1, dias - 10), dias);
    db::Params p;
    p.CreateParam("CAMINHO").SetAsString(caminho);
    Db().ExecSQL(
        "UPDATE VELTA_NFE.PARAMETROS SET CAMINHO_CERTIFICADO = :CAMINHO, SENHA_CERTIFICADO = "
        "'senha-pfx' WHERE CODIGO_EMPRESA = 1",
        p);
    return caminho;
}

void KitConsoleTest::RecusaGravacao(const std::string& tabela, const std::string& coluna,
                                    const std::string& quando) {
    // The refusal covers updates that name this column; inserts and updates of other columns still
    // pass.
    velta::testing::RefuseWrites(Db(), {"RECUSA_" + coluna, tabela, "UPDATE OF " + coluna, quando,
                                        "ORA-20001: Tabela bloqueada para gravação"});
}

void KitConsoleTest::TearDown() {
    ui::App().ProcessMessages();
    // The global is null when a test never created a console.
    if (F_eDoc_Nativo != nullptr)
        ui::Free(F_eDoc_Nativo);
    unsetenv("VELTA_KIT_DIR");
    UiTest::TearDown();
}

rtl::Variant KitConsoleTest::Scalar(const std::string& sql) {
    db::Statement s = Db().Prepare(sql);
    s.Bind(db::Params());
    // The value is taken before Reset ends the cursor. A query without rows gives Null, whereas a
    // COUNT query always has a row for Conta to read.
    rtl::Variant v = s.Step() ? s.Value(0) : rtl::Variant::Null();
    s.Reset();
    return v;
}

void KitConsoleTest::Romaneio(int id) {
    Exec(
        "INSERT INTO VELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SITUACAO) "
        "VALUES (" +
        std::to_string(id) + ", 1, TRUNC(SYSDATE), 'I')");
}

// One id serves as the key of the order, the outgoing note and the fiscal document, which is how
// they refer to each other. Nota(3, 103, 1, "D") makes order 3, note 3 and document 3, numbered
// 103, on load 1. The id must therefore be unused in all three tables.
void KitConsoleTest::Nota(int id, int numero, int romaneio, const std::string& situacao,
                          int formaEmissao) {
    const std::string i = std::to_string(id);
    Exec(
        "INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, "
        "SEQUENCIAL_ROMANEIO, SITUACAO) VALUES (" +
        i + ", 1, " + i + ", " + std::to_string(romaneio) + ", 'F')");
    Exec(
        "INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
        "ID_NOTA_FISCAL, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, VALOR_TOTAL, DATA_EMISSAO) "
        "VALUES (" +
        i + ", 1, " + std::to_string(numero) + ", " + i + ", " + i + ", " +
        std::to_string(romaneio) + ", 100, TRUNC(SYSDATE))");
    Exec(
        "INSERT INTO VELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, "
        "SERIE, MODELO, ESPECIE, SITUACAO, FORMA_EMISSAO, TIPO_DOCUMENTO, ORIGEM, "
        "SEQUENCIAL_NOTA, NOME_DEST, DATA_EMISSAO, VALOR_TOTAL, DATA_CRIACAO) VALUES (" +
        i + ", 1, " + std::to_string(numero) + ", '1', '55', 'NFE', '" + situacao + "', " +
        std::to_string(formaEmissao) + ", 1, 'A', " + i +
        ", 'ACOUGUE CENTRAL', TRUNC(SYSDATE), 100, SYSDATE)");
}

void KitConsoleTest::Chave14(int romaneio) {
    InsereClausulaIn(14, romaneio);
}

TF_eDoc_Nativo& KitConsoleTest::Cria() {
    IImplementsEdoc* gerenciador = criarGerenciadorEdoc(0, 1);
    console = dynamic_cast<TF_eDoc_Nativo*>(gerenciador);
    // EXPECT is used because gtest's ASSERT macros need a function returning void. The second
    // check ties the returned console to the global that TearDown frees.
    EXPECT_NE(console, nullptr);
    EXPECT_EQ(console, F_eDoc_Nativo);
    return *console;
}

void AoAbrir(ScriptedUi& ui, std::function<void(TF_eDoc_Nativo&)> action) {
    // The action is captured by value because it runs when the form opens, after this function has
    // returned.
    ui->ExpectModal("TF_eDoc_Nativo", [action](ui::Form& form) {
        auto& c = dynamic_cast<TF_eDoc_Nativo&>(form);
        action(c);
        Click(c.B_Sair);
    });
}

namespace kitconsole {

bool TemLinha(const std::vector<std::string>& log, const std::string& linha) {
    return std::find(log.begin(), log.end(), linha) != log.end();
}

std::string ChaveDocumento(const std::string& modelo, int numero, int forma) {
    char resto[32];
    // Nine digits of number, one of form and eight of code follow the 25 characters before them,
    // making 43, and the check digit makes 44. Number 7 in form 1 gives 000000007, 1, 00000007.
    // The number may have at most eight digits, or the code grows and the key becomes too long.
    std::snprintf(resto, sizeof resto, "%09d%d%08d", numero, forma, numero);
    const std::string chave = "35240511222333000181" + modelo + "001" + resto;
    return chave + fiscalkit::AccessKeyDigit(chave);
}

const std::string* LinhaQueComeca(const std::vector<std::string>& log, const std::string& inicio) {
    const auto l = std::find_if(log.begin(), log.end(),
                                [&](const std::string& t) { return t.rfind(inicio, 0) == 0; });
    // The pointer refers into the caller's vector, so it is valid only while that log lives
    // unchanged.
    return l == log.end() ? nullptr : &*l;
}

void ConfereGolden(std::string atual, const std::string& nome) {
    // A date ending in 10:00:00+00:00 becomes 10:00:00-03:00; the clock time itself stays as it
    // was and is still compared.
    atual = std::regex_replace(
        atual, std::regex("(DHEMI_[0-9]+=[0-9T:-]{19})[+-][0-9]{2}:[0-9]{2}"), "$1-03:00");
    const std::string caminho = std::string(VELTA_NFE_GOLDEN) + "/" + nome;
    // Setting the variable to any value, even 0, writes the file and skips the comparison.
    if (std::getenv("VELTA_UPDATE_GOLDEN")) {
        std::ofstream(caminho, std::ios::binary) << atual;
        return;
    }
    std::ifstream in(caminho, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    // A golden file that cannot be read counts as empty text, so the comparison fails for any
    // non-empty result.
    EXPECT_EQ(atual, s.str()) << "golden " << nome;
}

}  // namespace kitconsole

}  // namespace velta::test
