#pragma once

// The order screens on the real schema, driven headless: company 1 with its
// sales parameters, a category, an agent, a client, a price table, a payment
// condition, a collection species, the test user's employee row and three
// products; helpers write orders and items dated from today.

#include <functional>
#include <string>

#include "orders/entry/U_DigitacaoPedido.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

namespace velta::test {

class OrdersTest : public UiTest {
protected:
    // `emArquivo`: the database on a file, so that a second connection (the
    // card checkout's) can share it.
    explicit OrdersTest(bool emArquivo = false);
    void TearDown() override;

    db::Database& Db() { return base_.Db(); }
    void Exec(const std::string& sql) { Db().ExecSQL(sql); }
    rtl::Variant Scalar(const std::string& sql);

    // An order of company 1 issued `dias` from today (client 10, agent 20,
    // table 30, condition 40, species 50); `colunas`: "COL = value, ...".
    void Pedido(int id, const std::string& situacao, int fechado, const std::string& colunas = {},
                int dias = 0);
    // An item of 10 units of product 1 (a unit product) at 12.50;
    // `colunas`: "COL = value, ...".
    void Item(int id, int pedido, const std::string& colunas = {});

    // Opens order `pedido` in the detail as the billing console's "Editar
    // Pedido" does, runs `verifica` on it and closes it unsaved.
    // The detail is left without saving its header and without the question
    // about its unsaved changes.
    static void LargaCabecalho(TF_DigitacaoPedidoDetalhe& d);
    void NoDetalhe(const std::function<void(TF_DigitacaoPedidoDetalhe&)>& verifica, int pedido = 1);
    // Company 1 (CNPJ 99.888.777/0001-00, SP) consults the registry through the
    // document server at 127.0.0.1:`porta` (messenger "M").
    void ServidorDocumentos(int porta);

    // Creates the list into F_DigitacaoPedido and shows it (empty until searched).
    TF_DigitacaoPedido& Abre();
    // Searches the whole month "Periodo Personalizado" (today -40 to +1).
    void PesquisaTudo();
    // The rows of the list as "number:situation" separated by blanks, in order.
    std::string Lista(const char* coluna = "SITUACAO_PED");
    // Posts `q` and applies it in one transaction as the screens' saves do;
    // false (and the edit dropped) when a rule refused it.
    static bool GravaEmTransacao(db::Query& q);

    TF_DigitacaoPedido* lista = nullptr;

private:
    testing::TestDatabase base_;
};

}  // namespace velta::test
