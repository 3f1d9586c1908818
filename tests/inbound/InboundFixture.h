#pragma once

// The demo data set on the real schema with the inbound-invoice list shown
// headless, and helpers that open the header on one invoice.

#include <functional>
#include <string>

#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "platform/rtl/Variant.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

namespace velta::test {

class InboundTest : public UiTest {
protected:
    // `arquivo`: the database on a file, so that a second connection (the
    // confirmation login) reaches it.
    explicit InboundTest(bool arquivo = false);
    void TearDown() override;

    void Exec(const std::string& sql);
    rtl::Variant Scalar(const std::string& sql);
    // Shows the list (once) and opens the header on the invoice; `acao` runs
    // while the header is shown.
    void AbreNota(double sequencial,
                  const std::function<void(TF_Nota_Entrada_Detalhe_Novo&)>& acao);
    TF_Nota_Entrada_Novo& Lista();
    // A stored item `item` of invoice 12001: 10 of the seasoning (material
    // 12002, CST 060) in warehouse 11001, which holds the material when
    // `estoque`.
    void ItemDeTempero(int item, bool estoque = true);
    // A stored item `item` of invoice 12001 whose saves pass the header's
    // checks: 10 of salt (material 11001, CST 000) at 100,00 in warehouse
    // 11001.
    void ItemTributado(int item);

    velta::testing::TestDatabase base_;
    TF_Nota_Entrada_Novo* lista_ = nullptr;
};

}  // namespace velta::test
