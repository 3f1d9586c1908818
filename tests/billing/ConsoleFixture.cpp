#include "ConsoleFixture.h"

#include <gtest/gtest.h>

#include "database/demo/DemoDatabase.h"
#include "platform/db/Script.h"
#include "platform/db/Statement.h"
#include "platform/ui/Application.h"

namespace velta::test {

ConsoleTest::ConsoleTest(bool arquivo) : base_(arquivo) {}

void ConsoleTest::TearDown() {
    if (console != nullptr) {
        if (F_Faturamento == console)
            F_Faturamento = nullptr;
        ui::Free(console);
        console = nullptr;
    }
    UiTest::TearDown();
}

void ConsoleTest::DadosDemo() {
    std::vector<std::string> scripts = {database::demo::DemoDataScript()};
    for (const std::string& script : database::demo::DemoSubsystemScripts())
        scripts.push_back(script);
    for (const std::string& script : scripts)
        for (const std::string& comando : db::SplitScript(script))
            Exec(comando);
}

rtl::Variant ConsoleTest::Scalar(const std::string& sql) {
    db::Statement s = Db().Prepare(sql);
    s.Bind(db::Params());
    rtl::Variant v = s.Step() ? s.Value(0) : rtl::Variant::Null();
    s.Reset();
    return v;
}

void ConsoleTest::Empresa(int codigo, const std::string& nome, const std::string& ramo,
                          const std::string& parametros) {
    const std::string c = std::to_string(codigo);
    Exec("INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) VALUES (" +
         c + ", '" + nome + "', '" + ramo + "')");
    Exec("INSERT INTO VELTA_VEN.PARAMETROS (CODIGO_EMPRESA) VALUES (" + c + ")");
    if (!parametros.empty())
        Exec("UPDATE VELTA_VEN.PARAMETROS SET " + parametros + " WHERE CODIGO_EMPRESA = " + c);
}

void ConsoleTest::Romaneio(int id, const std::string& colunas, int dias, int empresa) {
    const std::string r = std::to_string(id);
    Exec(
        "INSERT INTO VELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SITUACAO) "
        "VALUES (" +
        r + ", " + std::to_string(empresa) + ", TRUNC(SYSDATE) + " + std::to_string(dias) +
        " + 0.5, 'F')");
    if (!colunas.empty())
        Exec("UPDATE VELTA_VEN.ROMANEIO SET " + colunas + " WHERE SEQUENCIAL_ROMANEIO = " + r);
}

void ConsoleTest::Pedido(int id, int romaneio, const std::string& situacao,
                         const std::string& colunas) {
    const std::string p = std::to_string(id);
    // Every order bills as the plant's orders do: who pays the freight
    // (the sender) and a collection species whose titles are trade bills of
    // a budget item.
    if (!especieCobranca_) {
        Exec(
            "INSERT INTO VELTA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, "
            "DESCRICAO) VALUES (9901, 'DM', 'Duplicata Mercantil')");
        Exec(
            "INSERT INTO VELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO) VALUES (9901, "
            "'Venda de produtos', 1)");
        Exec(
            "INSERT INTO VELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, "
            "SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO) VALUES (9901, 'Carteira', 9901, 9901)");
        especieCobranca_ = true;
    }
    Exec(
        "INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, "
        "SEQUENCIAL_ROMANEIO, SITUACAO, CODIGO_MODALIDADE_FRETE, ID_ESPECIE_COBRANCA) VALUES (" +
        p + ", 1, " + p + ", " + std::to_string(romaneio) + ", '" + situacao + "', 0, 9901)");
    Exec(
        "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
        "QUANTIDADE_FATURAR) VALUES (" +
        p + ", " + p + ", 10)");
    if (!colunas.empty())
        Exec("UPDATE VELTA_VEN.PEDIDO SET " + colunas + " WHERE SEQUENCIAL_PEDIDO = " + p);
}

void ConsoleTest::Nota(int id, int pedido, int romaneio, const std::string& situacao,
                       const std::string& situacaoNfe, int formaEmissao, int diasSaida,
                       int empresa) {
    const std::string n = std::to_string(id);
    Exec(
        "INSERT INTO VELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, "
        "SERIE, MODELO, SITUACAO, FORMA_EMISSAO, CHAVE_ACESSO, DATA_EMISSAO) VALUES (" +
        n + ", " + std::to_string(empresa) + ", " + n + ", '1', '55', '" + situacaoNfe + "', " +
        std::to_string(formaEmissao) + ", '3526' || LPAD('" + n + "', 40, '0'), TRUNC(SYSDATE))");
    Exec(
        "INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
        "ID_NOTA_FISCAL, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, ORIGEM, SITUACAO, DATA_EMISSAO, "
        "DATA_SAIDA) VALUES (" +
        n + ", " + std::to_string(empresa) + ", " + n + ", " + n + ", " + std::to_string(pedido) +
        ", " + std::to_string(romaneio) + ", 'A', '" + situacao +
        "', TRUNC(SYSDATE), TRUNC(SYSDATE) + " + std::to_string(diasSaida) + ")");
}

TF_Faturamento& ConsoleTest::Abre() {
    console = ui::App().CreateForm<TF_Faturamento>();
    F_Faturamento = console;
    console->Show();
    return *console;
}

TF_Faturamento& ConsoleTest::AbreTodos() {
    Abre();
    for (ui::KitCheckBox* c : {&console->cbPendentes, &console->cbAptosFaturar,
                               &console->cbFaturados, &console->cbAutorizados})
        c->SetChecked(true);
    console->B_Localiza.Click();
    return *console;
}

void ConsoleTest::Marca(int romaneio) {
    ui::GridTableView& v = console->cxGrid1DBTableView1;
    ui::GridColumn& chave = *v.ColumnByFieldName("SEQUENCIAL_ROMANEIO");
    for (int r = 0; r < v.RecordCount(); ++r)
        if (v.Value(r, chave).AsFloat() == romaneio) {
            v.ClickCell(r, *v.ColumnByFieldName("SELECAO_EDOC"));
            return;
        }
    ADD_FAILURE() << "load " << romaneio << " not listed";
}

std::string ConsoleTest::Lista() {
    db::Query& q = console->Q_Romaneio;
    if (!q.Active())
        return "(closed)";
    std::string texto;
    const db::Bookmark marca = q.GetBookmark();
    for (q.First(); !q.Eof(); q.Next()) {
        if (!texto.empty())
            texto += ' ';
        texto += q.FieldByName("SEQUENCIAL_ROMANEIO").AsString() +
                 q.FieldByName("TIPO_ROMANEIO").AsString();
    }
    if (!marca.Empty())
        q.GotoBookmark(marca);
    return texto;
}

}  // namespace velta::test
