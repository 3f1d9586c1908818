/*
 * Fills the schema with one load that is ready to be opened and drives its detail form from a
 * headless console. `SetUp` inserts the master data first and then load 300 with order 3001 and
 * its two items, which tests adjust with SQL before opening the form. `Detalhe` searches for the
 * load again, shows the form modally and runs the test's action inside it, and `Campo` edits the
 * console row that the form works on. The form pointer is kept in the fixture so that `TearDown`
 * can free a form left behind by an interrupted test.
 */
#include "DetalheFixture.h"

#include "platform/ui/Application.h"

namespace velta::test {

void DetalheTest::SetUp() {
    Empresa(1, "Frigorífico Teste", "FRIG");
    Exec(
        "UPDATE VELTA_FIS.EMPRESA SET CGC = '11.111.111/0001-91', CODIGO_PAIS = 1058 "
        "WHERE CODIGO_EMPRESA = 1");
    Exec("INSERT INTO VELTA_FIS.PAIS (CODIGO_PAIS, NOME) VALUES (1058, 'Brasil')");
    // Whether a carrier is active is held by its entity, not by the carrier. Entity 900 is shared
    // by carrier 1, the driver and the client, so changing it touches all three.
    Exec("INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (900, 'Ativa', 1)");
    Exec("INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (901, 'Inativa', 0)");
    Exec("INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (902, 'Outra', 1)");
    // Carriers: 1 active, 2 inactive, 3 issues CT-e.
    Exec(
        "INSERT INTO VELTA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, "
        "ID_ENTIDADE, CGC, GERAR_CONHECIMENTO_TRANSPORTE) VALUES (1, 'Transportes Um', 900, "
        "'22.222.222/0001-91', 0)");
    Exec(
        "INSERT INTO VELTA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, "
        "ID_ENTIDADE, CGC) VALUES (2, 'Transportes Dois', 901, '33.333.333/0001-91')");
    Exec(
        "INSERT INTO VELTA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, "
        "ID_ENTIDADE, CGC, GERAR_CONHECIMENTO_TRANSPORTE) VALUES (3, 'Transportes Três', 902, "
        "'44.444.444/0001-91', 1)");
    Exec(
        "INSERT INTO VELTA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, PLACA, "
        "CAPACIDADE_CARGA, ATIVO_INATIVO) VALUES (10, 'Truck', 'ABC1D23', 12000, 'A')");
    Exec(
        "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) "
        "VALUES (20, 'Motorista Um', 900)");
    Exec(
        "INSERT INTO VELTA_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) "
        "VALUES (0, 'Emitente')");
    Exec(
        "INSERT INTO VELTA_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) "
        "VALUES (9, 'Sem frete')");
    // `Produto` writes these ids as literals, 1 for CCO and 2 for CSO, so the two places have to
    // change together.
    Exec(
        "INSERT INTO VELTA_VEN.CLASSIFICACAO_PRODUTO (ID_CLASSIFICACAO_PRODUTO, "
        "TIPO_CLASSIFICACAO) VALUES (1, 'CCO')");
    Exec(
        "INSERT INTO VELTA_VEN.CLASSIFICACAO_PRODUTO (ID_CLASSIFICACAO_PRODUTO, "
        "TIPO_CLASSIFICACAO) VALUES (2, 'CSO')");
    Produto(123, "123", "CCO", "UNIDADE = 'KG'");
    // No classification, and 20 kg a box: tests of the weight check divide by this figure.
    Produto(200, "200", "", "UNIDADE = 'CX', PESO_LIQUIDO = 20");
    Exec(
        "INSERT INTO VELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) "
        "VALUES (1, 'Venda')");
    Exec(
        "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE) "
        "VALUES (500, 'Açougue Central', 900)");

    Romaneio(kRomaneio,
             "SEQUENCIAL_TRANSPORTADORA = 1, CODIGO_MODALIDADE_FRETE = 0, CODIGO_VEICULO = 10, "
             "CODIGO_MOTORISTA = 20, PLACA_VEICULO = 'ABC1D23', UF_PLACA = 'SP'");
    Pedido(kPedido, kRomaneio, "A",
           "CODIGO_CLIENTE = 500, SEQUENCIAL_CATEGORIA_PEDIDO = 1, EXPEDIDO = 1, "
           "DATA_EMISSAO = TRUNC(SYSDATE)");
    // Removes whatever items the order has so far, leaving exactly the two inserted below. Counts
    // such as "2/2" and the order's total depend on that.
    Exec("DELETE FROM VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = " + std::to_string(kPedido));
    // Charged by weight: 300 kg at 20 give 6 000, while the quantity of 12 does not enter the
    // price. With the boxes, 10 at 50 = 500, the order comes to 6 500.
    Item(kItemOsso, kPedido, 123,
         "QUANTIDADE = 12, QUANTIDADE_ORIGINAL = 12, QUANTIDADE_EXPEDIDO = 12, "
         "QUANTIDADE_FATURAR = 12, QUANTIDADE_PESO = 300, EXPEDIDO = 1, TIPO_UNIDADE_MEDIDA = 'K', "
         "VALOR_UNITARIO = 20, MODO_EMBARQUE = 'B'");
    // Weight and shipped quantity are left unset here; tests that need them fill them in.
    Item(kItemCaixa, kPedido, 200,
         "QUANTIDADE = 10, QUANTIDADE_ORIGINAL = 10, EXPEDIDO = 1, TIPO_UNIDADE_MEDIDA = 'U', "
         "VALOR_UNITARIO = 50, MODO_EMBARQUE = 'B'");
}

// `detalhe` is still set only when `Detalhe` was left before its end, for example by an exception
// from the action. The form was created on the console, so it is freed before the base class takes
// the console down, and the global pointer is cleared so that no later test sees it.
void DetalheTest::TearDown() {
    if (detalhe != nullptr) {
        ui::Free(detalhe);
        detalhe = nullptr;
    }
    F_Faturamento_Detalhe_Romaneio = nullptr;
    ConsoleTest::TearDown();
}

void DetalheTest::Produto(int sequencial, const std::string& codigo,
                          const std::string& classificacao, const std::string& colunas) {
    // Becomes part of the SQL text. Anything other than the two known classifications, including
    // an empty string, is stored as NULL.
    const std::string c = classificacao == "CCO" ? "1" : classificacao == "CSO" ? "2" : "NULL";
    Exec(
        "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
        "ID_CLASSIFICACAO_PRODUTO) VALUES (" +
        std::to_string(sequencial) + ", '" + codigo + "', 'Produto " + codigo + "', " + c + ")");
    // `colunas` is a ready list of assignments, such as "UNIDADE = 'KG'". An empty list skips the
    // update, which would otherwise be invalid SQL.
    if (!colunas.empty())
        Exec("UPDATE VELTA_VEN.PRODUTO SET " + colunas +
             " WHERE SEQUENCIAL_PRODUTO = " + std::to_string(sequencial));
}

// Inserts the keys first and sets the rest in a second statement. Unlike in `Produto`, `colunas`
// must hold at least one assignment, because the update always runs.
void DetalheTest::Item(int item, int pedido, int produto, const std::string& colunas) {
    Exec(
        "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_PRODUTO) VALUES (" +
        std::to_string(item) + ", " + std::to_string(pedido) + ", " + std::to_string(produto) +
        ")");
    Exec("UPDATE VELTA_VEN.ITEM_PEDIDO SET " + colunas +
         " WHERE SEQUENCIAL_ITEM_PEDIDO = " + std::to_string(item));
}

void DetalheTest::Detalhe(const std::function<void(TF_Faturamento_Detalhe_Romaneio&)>& acao,
                          bool frete) {
    // One test may call this several times: the console is opened once and kept, while the search
    // below runs every time and picks up rows changed with `Exec` in between.
    if (console == nullptr)
        Abre();
    for (ui::KitCheckBox* c : {&console->cbPendentes, &console->cbAptosFaturar,
                               &console->cbFaturados, &console->cbAutorizados})
        c->SetChecked(true);
    console->B_Localiza.Click();
    // If the load is not listed, the function returns here, before a form exists, and the action
    // does not run.
    ASSERT_TRUE(Linha().Locate("SEQUENCIAL_ROMANEIO", kRomaneio));
    console->frete = frete;
    if (frete)
        console->grava_romaneio = false;
    detalhe = ui::Create<TF_Faturamento_Detalhe_Romaneio>(console);
    F_Faturamento_Detalhe_Romaneio = detalhe;
    // Has to be registered before `AlteraRegistro`, which shows the form modally. By the time that
    // call returns, the action has run and the form has closed, so it can be freed.
    ui->ExpectModal("TF_Faturamento_Detalhe_Romaneio", [&](ui::Form&) { acao(*detalhe); });
    detalhe->AlteraRegistro(Linha());
    ui::Free(detalhe);
    detalhe = nullptr;
    console->frete = false;
}

// The row may already be in edit, from a tick in the list or an earlier call, and then the edit is
// simply continued. The value stays pending on the row until the form saves or discards it.
void DetalheTest::Campo(const std::string& campo, const rtl::Variant& valor) {
    db::Query& r = Linha();
    if (r.State() != db::DatasetState::Edit)
        r.Edit();
    r.FieldByName(campo).SetValue(valor);
}

}  // namespace velta::test
