// The order detail's card payment link: made just before each close of an
// order whose collection species is a card species integrated with the
// card checkout, and deleted again by `ExcluiSuperLinkCartao`.

#include <string>

#include "framework/global/Lookups.h"
#include "integrations/Cielo.API.Checkout.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;

namespace {

// Gives an exception's text and a refused status the same heading, so callers handle one kind of
// error.
[[noreturn]] void ErroCielo(const std::string& texto) {
    throw rtl::Exception("Erro ao comunicar com a Cielo \r" + texto);
}

}  // namespace

// Besides answering, this leaves Q_EspecieCobranca open on the order's species. Both link methods
// read TIPO_INTEGRACAO_API from that row, so they must call this first.
bool TF_DigitacaoPedidoDetalhe::EspecieCartao() {
    Q_EspecieCobranca.Close();
    Q_EspecieCobranca.ParamByName("ID_ESPECIE_COBRANCA")
        .SetValue(Pedido().FieldByName("ID_ESPECIE_COBRANCA").Value());
    Q_EspecieCobranca.Open();
    return !Q_EspecieCobranca.IsEmpty() && Q_EspecieCobranca.FieldByName("TIPO").AsString() == "CT";
}

void TF_DigitacaoPedidoDetalhe::GeraSuperLinkCartao() {
    // Pending changes are saved before anything else, since the lookup of ID_LINK below reads the
    // table and not the edited row; editing then resumes for the caller.
    if (PedidoEmEdicao()) {
        Grava();
        EditaPedido();
    }
    if (!EspecieCartao() || Q_EspecieCobranca.FieldByName("TIPO_INTEGRACAO_API").AsFloat() != 1)
        return;
    const rtl::Variant sequencial = Pedido().FieldByName("SEQUENCIAL_PEDIDO").Value();
    // A close retried after a refusal keeps the link it made already.
    if (!rtl::Trim(rtl::VarToStr(RetornaValorCampo("VELTA_VEN.PEDIDO", "ID_LINK",
                                                   "SEQUENCIAL_PEDIDO", "", sequencial)))
             .empty())
        return;
    std::string status;
    try {
        TCieloCheckout checkout;
        std::string retorno;
        // The format "0" writes the key as a plain whole number, without decimals or separators.
        status = checkout.CriarLinkPagamento(rtl::FormatFloat("0", sequencial.AsFloat()), retorno);
    } catch (const std::exception& e) {
        ErroCielo(e.what());
    }
    // Tested outside the try: thrown inside, this error could be caught there and given its
    // heading twice.
    if (status != "OK")
        ErroCielo(status);
}

// The refusal comes before the integration test, so a stored order number blocks reopening for
// every card species, integrated or not. Other species leave at once.
void TF_DigitacaoPedidoDetalhe::ExcluiSuperLinkCartao() {
    if (!EspecieCartao())
        return;
    const rtl::Variant sequencial = Pedido().FieldByName("SEQUENCIAL_PEDIDO").Value();
    if (!rtl::Trim(rtl::VarToStr(RetornaValorCampo("VELTA_VEN.PEDIDO", "ORDER_NUMBER_LINK",
                                                   "SEQUENCIAL_PEDIDO", "", sequencial)))
             .empty())
        throw rtl::Exception(
            "Operação não permitida! Não é permitido Reabrir e/ou Alterar um Pedido que possui "
            "Pagamento por meio de Cartão de Crédito, porque já foi enviado Requisição de "
            "Pré-Autorização para a Operadora do Cartão!");
    // Still the row that EspecieCartao opened above.
    if (Q_EspecieCobranca.FieldByName("TIPO_INTEGRACAO_API").AsFloat() != 1)
        return;
    std::string status;
    try {
        TCieloCheckout checkout;
        std::string retorno;
        status =
            checkout.ExcluirLinkPagamento(rtl::FormatFloat("0", sequencial.AsFloat()), retorno);
    } catch (const std::exception& e) {
        ErroCielo(e.what());
    }
    if (status != "OK")
        ErroCielo(status);
}
