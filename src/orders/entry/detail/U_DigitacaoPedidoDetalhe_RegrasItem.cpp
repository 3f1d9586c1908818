// The item rules of the order detail, run by the item list Q_Item_Pedido
// before and after each post, and the hand-over of the item dialog
// (TF_DigitacaoPedidoDetalheProduto).
#include <cmath>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "orders/entry/U_DigitacaoPedido.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto_Comum.h"
#include "orders/prices/U_PrecoPedido.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
namespace item = velta::orders::item;

namespace {

// Reads the pointer that CriaDialogoItem sets and LiberaDialogoItem clears. It is null while no
// item dialog exists, so the rules test the result before using it.
TF_DigitacaoPedidoDetalheProduto* Dialogo() {
    return F_DigitacaoPedidoDetalheProduto;
}

// Refuses the post: the message, the dialog's focus, the silent abort.
[[noreturn]] void Recusa(const std::string& texto, bool erro = false) {
    if (erro)
        item::Erro(texto);
    else
        item::Aviso(texto);
    // The dialog can exist without being on screen, so focus is moved only when it is visible.
    // This runs after the message box has closed, since the box itself takes the focus.
    if (TF_DigitacaoPedidoDetalheProduto* d = Dialogo(); d && d->Visible())
        d->FocaEditAposMensagem();
    // Abort leaves by an exception. The [[noreturn]] mark depends on that: callers have no return
    // after Recusa and would run on into the next rule if it came back.
    rtl::Abort();
}

// Refuses at a price, with the focus on the dialog's unit price.
[[noreturn]] void RecusaNoPreco(rtl::Currency preco) {
    item::Aviso(orders::MensagemPrecoMenor(preco));
    // CanFocus is asked of the edit itself, because a visible dialog may still have this edit
    // disabled or on a hidden page.
    if (TF_DigitacaoPedidoDetalheProduto* d = Dialogo(); d && d->DBEdit3.CanFocus())
        d->DBEdit3.SetFocus();
    rtl::Abort();
}

// A field that the dataset lacks reads as 0, so a rule that tests for zero cannot tell a missing
// column from a zero value.
double N(db::Dataset& d, const char* campo) {
    db::Field* f = d.FindField(campo);
    return f ? item::Numero(f->Value()) : 0;
}

std::string T(db::Dataset& d, const char* campo) {
    db::Field* f = d.FindField(campo);
    return f ? f->AsString() : std::string();
}

// Keeps the raw value, so that null can still be told from zero or from empty text. N and T lose
// that difference.
rtl::Variant V(db::Dataset& d, const char* campo) {
    db::Field* f = d.FindField(campo);
    return f ? f->Value() : rtl::Variant::Null();
}

// A column that is not in the dataset is skipped without an error, so a misspelt name here would
// go unnoticed.
void Escreve(db::Dataset& d, const char* campo, const rtl::Variant& valor) {
    if (db::Field* f = d.FindField(campo))
        f->SetValue(valor);
}

// Compares the value before the edit with the current one. The rules themselves write fields, so
// the answer depends on where in the sequence it is asked. A missing field counts as unchanged.
bool Mudou(db::Dataset& d, const char* campo) {
    db::Field* f = d.FindField(campo);
    return f && !(f->OldValue() == f->Value());
}

}  // namespace

// Runs the rules in sequence, and a refusal leaves by an exception, which stops the post. Field
// values written by earlier steps are not undone here, so a step that touches something outside
// the item row belongs after the last refusal. Later steps also read what earlier ones wrote, so
// moving a step can change the result.
void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforePost(db::Dataset& DataSet) {
    // The state is read once for all the steps. In a state other than Insert or Edit both flags
    // are false, so one is not simply the opposite of the other.
    const bool inserido = DataSet.State() == db::DatasetState::Insert;
    const bool alterado = DataSet.State() == db::DatasetState::Edit;
    TF_DigitacaoPedidoDetalheProduto* dialogo = Dialogo();
    // This is a reference to the order's own table, not a copy: the total written at the end
    // changes the order being edited.
    db::Query& pedido = F_DigitacaoPedido->MainTable;
    // An order of origin "BO" skips the lot lookup of step 20 and the commission check of step 29,
    // and gets its shipped quantities from step 32 instead.
    const bool refaturamento = F_DigitacaoPedido->origem == "BO";
    const rtl::Variant chave = V(DataSet, "SEQUENCIAL_ITEM_PEDIDO");
    const std::string unidadeTexto = T(DataSet, "TIPO_UNIDADE_MEDIDA");
    // Whatever is not "U" or "UN" is treated as sold by weight, including an empty unit.
    const bool porUnidade = unidadeTexto == "U" || unidadeTexto == "UN";

    // 1: the effective price table.
    const rtl::Variant tabelaPedido = item::CampoPedido("SEQUENCIAL_TABELA_PRECO");
    // An item table equal to the order's is stored as null, so that the item follows the order.
    // With order table 12, an item table of 12 becomes null and the effective table is 12, while
    // an item table of 15 stays and is used.
    if (!V(DataSet, "SEQUENCIAL_TABELA_PRECO").IsNullOrEmpty() &&
        N(DataSet, "SEQUENCIAL_TABELA_PRECO") == item::Numero(tabelaPedido))
        Escreve(DataSet, "SEQUENCIAL_TABELA_PRECO", rtl::Variant::Null());
    const rtl::Variant tabela = V(DataSet, "SEQUENCIAL_TABELA_PRECO").IsNullOrEmpty()
                                    ? tabelaPedido
                                    : V(DataSet, "SEQUENCIAL_TABELA_PRECO");
    // Only a table of the item's own is validated here. One inherited from the order was cleared
    // or empty above.
    if (dialogo && !V(DataSet, "SEQUENCIAL_TABELA_PRECO").IsNullOrEmpty())
        dialogo->validaTabelaPrecoItem();
    // 2: the average as a plain number.
    double mediaRotulo = 0;
    if (dialogo) {
        // The dots are dropped as thousands separators, so "1.234" becomes "1234" and is read as
        // 1234. Text that still does not parse gives 0. The plain text goes back into the label,
        // so a second post attempt finds it already stripped.
        std::string texto;
        for (char c : dialogo->lbMedia.Caption())
            if (c != '.')
                texto += c;
        dialogo->lbMedia.SetCaption(texto);
        mediaRotulo = rtl::StrToFloatDef(texto, 0);
    }
    // 3
    if (inserido || Mudou(DataSet, "VALOR_TOTAL"))
        vExecutouAtualizacaoLimiteCredCliente = false;
    // 4: the item limit of an order.
    if (limite_itens_pedido > 0 && inserido) {
        // Counts the rows already in the table, without the one being inserted. With a limit of
        // 20, 19 stored rows let the new item in and 20 refuse it. A limit of 0 turns the rule
        // off, and edits are not counted.
        const double itens = item::Numero(
            item::Valor("SELECT /*PRG#4189*/ COUNT(1) QTD_ITENS FROM VELTA_VEN.ITEM_PEDIDO WHERE "
                        "SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                        {{"SEQUENCIAL_PEDIDO", pedido.FieldByName("SEQUENCIAL_PEDIDO").Value()}}));
        if (itens >= limite_itens_pedido)
            Recusa("Quantidade de itens maior que a quantidade permitida.");
    }
    // 5
    if (old_sequencial_produto == 0)
        old_sequencial_produto = N(DataSet, "SEQUENCIAL_PRODUTO");
    // 6: the shipping mode of an item already shipped.
    if (alterado && Mudou(DataSet, "MODO_EMBARQUE") &&
        item::Existe("SELECT /*PRG#270*/ 1 FROM VELTA_VEN.ITEM_PEDIDO_LOTE WHERE "
                     "SEQUENCIAL_ITEM_PEDIDO = :ITEM",
                     {{"ITEM", chave}})) {
        if (dialogo && dialogo->Visible())
            dialogo->FocaEditAposMensagem();
        // Unlike the other refusals this one throws an exception that carries the text, so no box
        // is opened here and the focus is moved before the throw.
        throw rtl::Exception(
            "Existe Expedição efetuada para este item!\rFaça o estorno para poder alterar a "
            "\"Forma de Expedição\"!");
    }
    // 7
    const double quantidade = N(DataSet, "QUANTIDADE");
    // A missing quantity field reads as 0 and is refused as well. Later steps can therefore rely
    // on a quantity above zero.
    if (quantidade <= 0)
        Recusa("Valor inválido para o campo quantidade.\rValor informado: " +
               T(DataSet, "QUANTIDADE"));
    // 8: the product's line must be released to the agent.
    const std::string codigoProduto = T(DataSet, "CODIGO_PRODUTO");
    // The query starts from the product code, so an unknown product finds no row and is refused
    // here, before step 10 looks it up.
    if (!item::Existe("SELECT /*PRG#270*/ 1 FROM VELTA_VEN.PRODUTO P, "
                      "VELTA_VEN.LINHA_REPRESENTANTE L WHERE P.SEQUENCIAL_LINHA = "
                      "L.SEQUENCIAL_LINHA AND L.CODIGO_REPRESENTANTE = :REPRESENTANTE AND "
                      "P.CODIGO_PRODUTO = :PRODUTO",
                      {{"REPRESENTANTE", item::CampoPedido("CODIGO_REPRESENTANTE")},
                       {"PRODUTO", codigoProduto}}))
        Recusa(
            "Este produto pertence a uma linha que não está liberada para o agente.\r"
            "Verifique as preferências do cadastro do agente.");
    // 9: units and weight of the item.
    const double unidades = porUnidade ? quantidade : (dialogo ? dialogo->MediaQuantidade : 0);
    const double peso = porUnidade ? (dialogo ? dialogo->MediaPeso : 0) : quantidade;
    // 10: the product and its net weight.
    const std::vector<rtl::Variant> produto = item::Linha(
        "SELECT /*PRG#270*/ P.SEQUENCIAL_PRODUTO, NVL(P.PESO_LIQUIDO, 0), "
        "M.TIPO_MATERIAL FROM VELTA_VEN.PRODUTO P LEFT JOIN VELTA_MAT.MATERIAL M ON "
        "M.CODIGO_MATERIAL = P.CODIGO_MATERIAL WHERE P.CODIGO_PRODUTO = :PRODUTO",
        {{"PRODUTO", codigoProduto}});
    // The key is taken from the typed code, so a key left from a product chosen earlier is
    // replaced.
    if (!produto.empty())
        Escreve(DataSet, "SEQUENCIAL_PRODUTO", produto[0]);
    // A product needs a net weight above zero unless its material type is "S". The empty test
    // comes first because the other two index into the row.
    if (produto.empty() || (item::Numero(produto[1]) <= 0 && rtl::VarToStr(produto[2]) != "S"))
        Recusa("Produto sem Peso Líquido Cadastrado!");
    const rtl::Variant sequencialProduto = produto[0];
    // 11: the quantity for pricing.
    double q;
    if (F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto) {
        // Pricing uses the larger of the two quantities: an item of 50 in an order with a planned
        // quantity of 80 is priced as 80.
        q = std::max(quantidade, item::NumeroPedido("QUANTIDADE_PREVISTA"));
    } else if (inserido || Mudou(DataSet, "QUANTIDADE")) {
        // The search accepts "KG" and "P". The empty test is needed because an empty text is found
        // at position 0 of any string and would count as weight.
        const bool peloPeso =
            !unidadeTexto.empty() && std::string("KG,P").find(unidadeTexto) != std::string::npos;
        // For a weight unit the database function receives the average from the dialog's label
        // instead of the typed quantity. Without a dialog that average is 0.
        q = item::Numero(item::Valor(
            "SELECT VELTA_VEN.PKG_ITEM_PRECO.CALCULA_FATOR(:TABELA, :PRODUTO, :QUANTIDADE) "
            "FROM DUAL",
            {{"TABELA", tabela},
             {"PRODUTO", sequencialProduto},
             {"QUANTIDADE", peloPeso ? mediaRotulo : quantidade}}));
    } else {
        // With the quantity unchanged, the factor already on the item is used again and the
        // database function is not called.
        q = N(DataSet, "QUANTIDADE_ITEM_FATOR");
    }
    // 12: the price list row.
    orders::ParametrosPrecoTabela p;
    // The effective table from step 1 goes in, not the order's, so that an item with its own table
    // is priced by it.
    p.seqTabelaPreco = tabela;
    p.seqProduto = sequencialProduto;
    p.codigoEmpresa = item::Empresa();
    p.codigoCliente = item::CampoPedido("CODIGO_CLIENTE");
    p.seqCondicaoPagamento = item::CampoPedido("SEQUENCIAL_CONDICAO_PAGAMENTO");
    p.data = item::CampoPedido("DATA_EMISSAO");
    p.sequencialLinha = sequencial_linha;
    p.sequencialRegiaoVenda = item::CampoPedido("SEQUENCIAL_REGIAO_VENDA");
    p.codigoRepresentante = item::CampoPedido("CODIGO_REPRESENTANTE");
    p.seqEspecieCobranca = item::CampoPedido("ID_ESPECIE_COBRANCA");
    p.idSecaoComercial = item::CampoPedido("ID_SECAO_COMERCIAL");
    p.peso = 0;
    p.quantidadePrevista = q;
    p.sequencialItemPedido = chave;
    p.idCampanhaFifo = V(DataSet, "ID_CAMPANHA_FIFO");
    // The call fills the form's Q_PPL_TABELA_PRECO, and linha below is only a reference to it.
    // Another call to abrePrecoTabela during this method would change the prices that the later
    // steps read through linha.
    abrePrecoTabela(p);
    const orders::LinhaPrecoTabela& linha = Q_PPL_TABELA_PRECO;
    // 13
    if (linha.vendaLiberada != 1) {
        item::Aviso("Este produto não está liberado na tabela de preço ! ");
        if (dialogo && dialogo->Visible())
            dialogo->FocaEditAposMensagem();
        rtl::Abort();
    }
    // 14: the FIFO campaign's floor.
    // The unit price as typed: taken to 4 places, and truncated to them as
    // it is written back (step 23).
    const double vu = N(DataSet, "VALOR_UNITARIO");
    const rtl::Currency unitario = rtl::Currency::FromDouble(vu);
    // The two forms of the price can differ in the last place. If unitario is 10.1235 and the
    // truncated price 10.1234, a campaign floor of 10.1235 passes the test of step 14, and step 23
    // then writes 10.1235 instead of the truncated value.
    const rtl::Currency unitarioTruncado = truncaValor(4, vu);
    const bool temCampanha = N(DataSet, "ID_CAMPANHA_FIFO") != 0;
    const bool produtoValido = !codigoProduto.empty();
    rtl::Currency pisoFifo;
    if (produtoValido && temCampanha && linha.precoFifo > rtl::Currency()) {
        // The floor stays zero unless the item has a campaign with a price above zero. Step 23
        // reads it again when it chooses the price to store.
        pisoFifo = linha.precoFifo;
        if (unitario < linha.precoFifo) {
            // Both quantity and price are emptied before the message, so the item cannot be posted
            // again until they are entered anew.
            Escreve(DataSet, "QUANTIDADE", rtl::Variant::Null());
            Escreve(DataSet, "VALOR_UNITARIO", rtl::Variant::Null());
            item::Aviso(
                "Valor unitário não pode ser menor que o valor cadastrado na Campanha Fifo "
                "(R$ " +
                rtl::FormatCurr("0.0000", linha.precoFifo.ToDouble()) + " ) !");
            if (dialogo && dialogo->DBEdit3.CanFocus())
                dialogo->DBEdit3.SetFocus();
            rtl::Abort();
        }
    }
    // 15: the price rules.
    orders::EntradaRegrasPreco e;
    // Both forms of the price are handed over, so the rules can compare with either one.
    e.valorUnitario = unitario;
    e.valorUnitarioTruncado = unitarioTruncado;
    e.temCampanhaFifo = temCampanha;
    e.vendeAbaixoTabela = item::Numero(item::Parametro("ITEM_PEDIDO_ABAIXO_TABELA")) != 0;
    e.acordoAcrescer = item::NumeroPedido("CONDICAO_DESCONTO_ACRESCER") == 1;
    e.utilizaTabelaPreco = item::Numero(ValorConfiguracao("UTILIZA_TABELA_PRECO")) == 1;
    e.codigoProduto = codigoProduto;
    // The evaluation returns its findings as data and this method acts on them. The values present
    // in the result are written before the refusal is looked at, so the table and minimum prices
    // are on the item even when the price is then refused.
    const orders::ResultadoRegrasPreco regras = orders::AvaliaRegrasPreco(linha, e);
    // The results are optional: an absent one leaves the field as it was, which is different from
    // writing zero.
    if (regras.pesoMinimoNegociado)
        Escreve(DataSet, "PESO_MINIMO_NEGOCIADO", *regras.pesoMinimoNegociado);
    if (regras.valorUnitarioTabela)
        Escreve(DataSet, "VALOR_UNITARIO_TABELA", regras.valorUnitarioTabela->ToDouble());
    if (regras.valorUnitarioMinimo)
        Escreve(DataSet, "VALOR_UNITARIO_MINIMO", regras.valorUnitarioMinimo->ToDouble());
    using Rec = orders::ResultadoRegrasPreco::Recusa;
    if (regras.recusa == Rec::PrecoMenor)
        RecusaNoPreco(regras.precoRecusa);
    if (regras.recusa == Rec::ForaTabelaBase) {
        item::Aviso(regras.mensagem);
        // The focus goes to the product code here, not to the price as in RecusaNoPreco.
        if (dialogo && dialogo->Codigo_Produto.CanFocus())
            dialogo->Codigo_Produto.SetFocus();
        rtl::Abort();
    }
    if (regras.testaPrecoMaximo)
        validaPrecoMaximo(unitario, linha.precoTabela, linha.precoLiberado, linha.precoMaximo);
    // 16: the table unit price of an agent paid on the table.
    const rtl::Variant composicao = item::Valor(
        "SELECT /*PRG#270*/ T.COMPOSICAO FROM VELTA_FIN.REPRESENTANTE R, VELTA_FIN.TIPO_COMISSAO T "
        "WHERE T.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO AND R.CODIGO_REPRESENTANTE = :REPRESENTANTE",
        {{"REPRESENTANTE", item::CampoPedido("CODIGO_REPRESENTANTE")}});
    // This must follow step 15, because it overwrites the VALOR_UNITARIO_TABELA that the price
    // rules may have written.
    if (rtl::VarToStr(composicao) == "O") {
        // With the setting "T" the database works out the table price for this product and client.
        // Otherwise the minimum table price of the row loaded in step 12 is taken.
        if (rtl::VarToStr(ValorConfiguracao("VALOR_UNITARIO_TABELA_PRECO")) == "T")
            Escreve(
                DataSet, "VALOR_UNITARIO_TABELA",
                item::Valor("SELECT /*PRG#270*/ VELTA_VEN.PKG_TABELA_PRECO.VALOR_UNITARIO_TABELA("
                            ":TABELA, :PRODUTO, :LINHA, :CONDICAO, :CLIENTE, :REGIAO) valor_tabela "
                            "FROM DUAL",
                            {{"TABELA", tabela},
                             {"PRODUTO", sequencialProduto},
                             {"LINHA", sequencial_linha},
                             {"CONDICAO", item::CampoPedido("SEQUENCIAL_CONDICAO_PAGAMENTO")},
                             {"CLIENTE", item::CampoPedido("CODIGO_CLIENTE")},
                             {"REGIAO", item::CampoPedido("SEQUENCIAL_REGIAO_VENDA")}}));
        else
            Escreve(DataSet, "VALOR_UNITARIO_TABELA", linha.precoMinimoTabela.ToDouble());
    }
    // 17: the client's credit limits, for what the item adds.
    db::Field* campoTotal = DataSet.FindField("VALOR_TOTAL");
    const rtl::Currency totalNovo =
        campoTotal ? rtl::CurrencyOf(campoTotal->Value()) : rtl::Currency();
    // A new item has nothing to subtract, so its former total is zero.
    const rtl::Currency totalAntes =
        inserido || !campoTotal ? rtl::Currency() : rtl::CurrencyOf(campoTotal->OldValue());
    // The amount that the order changes by, to 2 places. A new item of 500 gives 500, an edit from
    // 500 to 620 gives 120, and one from 500 to 450 gives -50.
    const rtl::Currency d = arredondaValor(2, inserido ? totalNovo : totalNovo - totalAntes);
    // An item that shrinks or stays equal skips the credit check, so it can be saved even when the
    // client is already over the limit.
    if (inserido || d > rtl::Currency()) {
        auto advertencia = [dialogo](const std::string& texto) {
            ui::MessageBox(texto, ".:: Advertência ::.", MB_OK | MB_ICONEXCLAMATION);
            if (dialogo && dialogo->Visible())
                dialogo->FocaEditAposMensagem();
            rtl::Abort();
        };
        // An empty text means that the limit is respected. Otherwise the text is the message to
        // show.
        const std::string recusa = LimiteCreditoUltrapassado(d);
        if (!recusa.empty())
            advertencia(recusa);
    }
    // 19: the product must be in the effective table.
    if (!item::Existe("SELECT /*PRG#270*/ 1 FROM VELTA_VEN.ITEM_PRECO WHERE SEQUENCIAL_PRODUTO = "
                      ":PRODUTO AND SEQUENCIAL_TABELA_PRECO = :TABELA",
                      {{"PRODUTO", sequencialProduto}, {"TABELA", tabela}}))
        Recusa("Este produto não pertence à esta tabela! ");
    // 20: the expedition state from the lots.
    if (!refaturamento) {
        // Starting from DUAL with a left join returns a row even when the item is not stored yet.
        // The lot count in the fourth column then decides whether the stored figures are used.
        const std::vector<rtl::Variant> lote = item::Linha(
            "SELECT /*PRG#270*/ I.EXPEDIDO, I.QUANTIDADE_EXPEDIDO, I.QUANTIDADE_PESO, (SELECT "
            "COUNT(1) FROM VELTA_VEN.ITEM_PEDIDO_LOTE L WHERE L.SEQUENCIAL_ITEM_PEDIDO = "
            ":ITEM) LOTES FROM DUAL LEFT JOIN VELTA_VEN.ITEM_PEDIDO I ON "
            "I.SEQUENCIAL_ITEM_PEDIDO = :ITEM",
            {{"ITEM", chave}});
        if (!lote.empty() && item::Numero(lote[3]) > 0) {
            // With lots present, the stored figures replace whatever the dataset holds, so an edit
            // cannot change what was shipped.
            Escreve(DataSet, "QUANTIDADE_EXPEDIDO", lote[1]);
            Escreve(DataSet, "QUANTIDADE_PESO", lote[2]);
            Escreve(DataSet, "EXPEDIDO_ITEM", lote[0]);
        } else {
            Escreve(DataSet, "QUANTIDADE_EXPEDIDO", 0);
            Escreve(DataSet, "QUANTIDADE_PESO", 0);
            Escreve(DataSet, "EXPEDIDO_ITEM", 0);
        }
    }
    // 21, 22: the expedited flag.
    if (dialogo && quantidade > dialogo->Quantidade)
        Escreve(DataSet, "EXPEDIDO_ITEM", 0);
    // This runs after step 21 and can undo it: a raised quantity first clears the flag, but in
    // mode "B" it is set to 1 again. In mode "L" the flag is cleared only when nothing was
    // shipped, otherwise it keeps its value.
    if (F_DigitacaoPedido->ProcessoSimplificadoExpedicaoManual == 0) {
        const std::string modo = T(DataSet, "MODO_EMBARQUE");
        if (modo == "B")
            Escreve(DataSet, "EXPEDIDO_ITEM", 1);
        else if (modo == "L" && N(DataSet, "QUANTIDADE_EXPEDIDO") == 0 &&
                 N(DataSet, "QUANTIDADE_PESO") == 0)
            Escreve(DataSet, "EXPEDIDO_ITEM", 0);
    }
    // 23: a campaign item is raised to its floor; any price keeps 4 places.
    if (unitarioTruncado < pisoFifo && temCampanha)
        Escreve(DataSet, "VALOR_UNITARIO", pisoFifo.ToDouble());
    else
        Escreve(DataSet, "VALOR_UNITARIO", unitarioTruncado.ToDouble());
    // 24
    if (N(DataSet, "VALOR_UNITARIO") == 0) {
        // The test reads the price after step 23 wrote it, so a typed 0.00004, which truncates to
        // zero, is refused too.
        item::Erro("O item está com o valor unitário zerado. Verifique!");
        if (dialogo && dialogo->Visible() && dialogo->DBEdit3.CanFocus())
            dialogo->DBEdit3.SetFocus();
        rtl::Abort();
    }
    // 25: the billing product.
    const std::string codigoFaturamento = rtl::Trim(T(DataSet, "CODIGO_PRODUTO_FATURAMENTO"));
    // Clearing the code also clears the key, so no earlier billing product stays linked to the
    // item.
    if (codigoFaturamento.empty())
        Escreve(DataSet, "SEQUENCIAL_PRODUTO_FATURAMENTO", rtl::Variant::Null());
    else
        Escreve(DataSet, "SEQUENCIAL_PRODUTO_FATURAMENTO",
                RetornaValorCampo("velta_ven.produto", "sequencial_produto", "codigo_produto", "",
                                  codigoFaturamento));
    // 26: a billing unit must be one of the material's conversions.
    const std::string unidadeFaturamento = rtl::Trim(T(DataSet, "UNIDADE_MEDIDA_FATURAMENTO"));
    // A blank unit is allowed and skips the query. The conversions are those of the billing
    // product when one is given, and of the item's own product otherwise.
    if (!unidadeFaturamento.empty() &&
        !item::Existe(
            "SELECT /*PRG #271 */ 1 FROM VELTA_MAT.UNIDADE_MEDIDA U, VELTA_MAT.CONVERSAO_UNIDADE "
            "C, "
            "VELTA_VEN.PRODUTO P WHERE U.CODIGO_UNIDADE_MEDIDA = C.UNIDADE_MEDIDA_CONVERSAO AND "
            "C.UNIDADE_MEDIDA_CONVERSAO = :UNIDADE AND C.CODIGO_MATERIAL = P.CODIGO_MATERIAL AND "
            "P.CODIGO_PRODUTO = :PRODUTO",
            {{"UNIDADE", unidadeFaturamento},
             {"PRODUTO",
              codigoFaturamento.empty() ? rtl::Trim(codigoProduto) : codigoFaturamento}}))
        Recusa(
            "Unidade de Medida não permitida! É preciso cadastrar esta unidade de medida nas "
            "conversões de unidade do cadastro de produto.");
    // 27: the billing criterion is not shown in this installation
    // (vVisualizaCriterioFat 0).
    if (dialogo && dialogo->vVisualizaCriterioFat == 1 &&
        unidadeFaturamento == dialogo->vUnidadeMedida) {
        item::Erro(
            "A unidade de medida do critério de faturamento tem que ser diferente da "
            "unidade de medida informada no folder geral opção \"Tipo de Medida\".");
        if (dialogo->DBEdit6.CanFocus())
            dialogo->DBEdit6.SetFocus();
        rtl::Abort();
    }
    // 28, 29: shipped quantity, commission permission.
    if (dialogo)
        dialogo->VerificaExpedicao();
    // Only edits are checked. The order of the conditions keeps ValidaPermissaoUsuario from being
    // called without a dialog, and a false answer stops the post without a message from here.
    if (alterado && !refaturamento && dialogo &&
        !dialogo->ValidaPermissaoUsuario(N(DataSet, "COMISSAO")))
        rtl::Abort();
    // 30: orders of the platform grouping.
    const bool mudouItem =
        Mudou(DataSet, "SEQUENCIAL_PRODUTO_FATURAMENTO") ||
        Mudou(DataSet, "UNIDADE_MEDIDA_FATURAMENTO") || Mudou(DataSet, "QUANTIDADE_FATURAMENTO") ||
        Mudou(DataSet, "VALOR_UNITARIO_FATURAMENTO") || Mudou(DataSet, "SEQUENCIAL_PRODUTO") ||
        Mudou(DataSet, "QUANTIDADE") ||
        (Mudou(DataSet, "VALOR_UNITARIO") && dialogo && dialogo->vVisualizaCriterioFat == 1);
    // The changes are tested after steps 23 and 25, since those write the price and the billing
    // product key. A changed price counts only when the billing criterion is shown.
    if (alterado && mudouItem &&
        rtl::VarToStr(ValorConfiguracao("UTILIZA_PEDIDO_PLATAFORMA")) == "1") {
        const rtl::Variant numeroPedido = pedido.FieldByName("SEQUENCIAL_PEDIDO").Value();
        // An order marked as a platform order is looked up as a source of a distribution. Any
        // other order is looked up as the result of one.
        if (item::NumeroPedido("PEDIDO_PLATAFORMA") == 1) {
            const std::vector<rtl::Variant> g = item::Linha(
                "SELECT /*PRG #270*/ COUNT(1) TEM_DISTRIBUICAO, COUNT(CASE WHEN "
                "NVL(N.SITUACAO, 'X') <> 'C' THEN 1 END) TEM_NOTA FROM "
                "VELTA_VEN.ITEM_DISTRIBUICAO_PEDIDO I JOIN VELTA_VEN.DISTRIBUICAO_PEDIDO D ON "
                "D.ID_DISTRIBUICAO_PEDIDO = I.ID_DISTRIBUICAO_PEDIDO LEFT JOIN "
                "VELTA_MAT.NOTA_SAIDA "
                "N ON N.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO WHERE I.SEQUENCIAL_PEDIDO = "
                ":PEDIDO",
                {{"PEDIDO", numeroPedido}});
            if (!g.empty() && item::Numero(g[0]) != 0 && item::Numero(g[1]) == 1)
                Recusa(
                    "Alteração não permitida! O Pedido já foi agrupado pelo programa de "
                    "Agrupamento de Pedidos!",
                    true);
        } else if (item::Existe("SELECT 1 FROM VELTA_VEN.DISTRIBUICAO_PEDIDO WHERE "
                                "SEQUENCIAL_PEDIDO = :PEDIDO",
                                {{"PEDIDO", numeroPedido}})) {
            Recusa(
                "Alteração não permitida! Este Pedido foi gerado pelo Agrupamento de Pedidos. "
                "É necessário Desfazer o Agrupamento para efetuar a alteração!",
                true);
        }
    }
    // 31: an invoiced order.
    if (rtl::VarToStr(item::Valor("SELECT SITUACAO FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = "
                                  ":PEDIDO",
                                  {{"PEDIDO", pedido.FieldByName("SEQUENCIAL_PEDIDO").Value()}})) ==
        "F")
        Recusa("Alteração não permitida! O Pedido já foi faturado!", true);
    // 32: re-invoiced quantities.
    if (refaturamento && Mudou(DataSet, "QUANTIDADE")) {
        const double pesoBruto = N(DataSet, "PESO_BRUTO");
        if (unidadeTexto != "P" && unidadeTexto != "KG") {
            Escreve(DataSet, "QUANTIDADE_EXPEDIDO", quantidade);
            // With 10 units of gross weight 12.5, the weight is 125. If the product's unit is not
            // "P" and the package holds 5, it becomes 25. The test for zero prevents a division by
            // an empty package quantity.
            double qp = quantidade * pesoBruto;
            if (T(DataSet, "CODIGO_UNIDADE_MEDIDA") != "P" &&
                N(DataSet, "QUANTIDADE_EMBALAGEM") != 0)
                qp /= N(DataSet, "QUANTIDADE_EMBALAGEM");
            Escreve(DataSet, "QUANTIDADE_PESO", qp);
        } else {
            // By weight, the units are worked back from the gross weight and rounded: 130 / 12.5 =
            // 10.4 gives 10. A gross weight of zero gives 0 units instead of a division by zero.
            Escreve(DataSet, "QUANTIDADE_PESO", quantidade);
            Escreve(DataSet, "QUANTIDADE_EXPEDIDO",
                    pesoBruto != 0 ? static_cast<double>(rtl::Round(quantidade / pesoBruto)) : 0.0);
        }
        // This has to follow the branches above, because it passes the QUANTIDADE_EXPEDIDO they
        // have just written.
        const double pesoBrutoProduto = item::Numero(item::Valor(
            "SELECT VELTA_VEN.PESO_BRUTO_PRODUTO(:p_sequencial_produto, :p_peso_refaturar, "
            ":P_quantidade_refaturar, 0) FROM DUAL",
            {{"p_sequencial_produto", sequencialProduto},
             {"p_peso_refaturar", quantidade},
             {"P_quantidade_refaturar", V(DataSet, "QUANTIDADE_EXPEDIDO")}}));
        // A result of zero or less leaves the stored gross weight untouched.
        if (pesoBrutoProduto > 0)
            Escreve(DataSet, "QUANTIDADE_PESO_BRUTO", pesoBrutoProduto);
    }
    // 33: the item limit of an invoice on companies of country 5860.
    if (v_codigo_pais_empresa == 5860 && v_total_itens_nota > 0) {
        // Counts the other items and adds one for this item, so inserts and edits are measured
        // alike. With a limit of 30, 29 others give 30 and pass, while 30 others give 31 and are
        // refused.
        const double itens = item::Numero(item::Valor(
            "select count(1) + 1 quantidade_itens from velta_ven.item_pedido where "
            "sequencial_pedido = :PEDIDO and sequencial_item_pedido <> :ITEM",
            {{"PEDIDO", pedido.FieldByName("SEQUENCIAL_PEDIDO").Value()}, {"ITEM", chave}}));
        if (itens > v_total_itens_nota)
            Recusa("Este pedido excedeu o total de " + rtl::FormatFloat("0", v_total_itens_nota) +
                       " itens! Por favor, gere um novo pedido! ",
                   true);
    }
    // 34-36: what the client's purchase order requires.
    auto exige = [dialogo](const std::string& texto, ui::WinControl* foco) {
        item::Aviso(texto);
        // The target is null when there is no dialog. The post is then still refused, only without
        // moving the focus.
        if (foco && foco->CanFocus())
            foco->SetFocus();
        rtl::Abort();
    };
    if (vExigeInfPedidoCompraXML == 1 && N(DataSet, "CODIGO_ITEM_PEDIDO_CLIENTE") <= 0)
        exige("ATENÇÃO! É obrigatório informar o Item Pedido Cliente. Por favor verifique!",
              dialogo ? &dialogo->edtItemPedidoCliente : nullptr);
    if (vExigeInfPedidoCompraXML == 1 && rtl::Trim(T(DataSet, "CODIGO_PRODUTO_CLIENTE")).empty())
        exige("ATENÇÃO! É obrigatório informar o Código Produto Cliente. Por favor verifique!",
              dialogo ? &dialogo->edtCodigoProdutoCliente : nullptr);
    // The auxiliary quantity is required only for items in mode "B".
    if (vExigeInfQtdeAuxiliar == 1 && T(DataSet, "MODO_EMBARQUE") == "B" &&
        N(DataSet, "QUANTIDADE_AUXILIAR") <= 0)
        exige("ATENÇÃO! É obrigatório informar a Quantidade Auxiliar. Por favor verifique!",
              dialogo ? &dialogo->DBEdit10 : nullptr);
    // 37: the stored unit and weights.
    if (!porUnidade && dialogo)
        Escreve(DataSet, "PESO_MEDIO_ESTOQUE", dialogo->xPeso);
    // Stores the pair worked out in step 9, so both units and weight are kept whichever of them
    // was typed.
    Escreve(DataSet, "QUANTIDADE_ITEM", unidades);
    Escreve(DataSet, "PESO_ITEM", peso);
    // Only "U" and "P" are stored for these spellings. The steps above compare unidadeTexto, read
    // before this change, while AfterPost tests the field for "U" alone and so depends on "UN"
    // having been turned into it.
    if (unidadeTexto == "KG")
        Escreve(DataSet, "TIPO_UNIDADE_MEDIDA", "P");
    else if (unidadeTexto == "UN")
        Escreve(DataSet, "TIPO_UNIDADE_MEDIDA", "U");
    // 18, after the last refusal: the order's total follows the stored items.
    if (pedido.State() == db::DatasetState::Browse)
        pedido.Edit();
    // Adds the change d, not the item's full total, so an edit does not count the item twice. With
    // an order total of 1000, an item going from 500 to 450 leaves 950. It stands after the last
    // refusal because a refused post would otherwise leave the order's total altered.
    if (db::Field* total = pedido.FindField("VALOR_TOTAL"))
        total->SetAsFloat((rtl::CurrencyOf(total->Value()) + d).ToDouble());
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterPost(db::Dataset& DataSet) {
    // 1: the item is written. Inside the dialog's save (a transaction is
    // open) the save applies and commits the row itself, once; a post made
    // outside it is written here and kept.
    if (!Q_Item_Pedido.GetDatabase().InTransaction()) {
        Q_Item_Pedido.ApplyUpdates();
        Q_Item_Pedido.CommitUpdates();
    }
    // 2
    Q_Peso.Close();
    Q_Peso.Open();
    // The flag is dropped after every completed post, also when step 3 of BeforePost left it alone
    // because the total had not changed.
    vExecutouAtualizacaoLimiteCredCliente = false;
    HabilitaCondicaoPagamento();
    atualizaCreditoCliente();
    // 3: a shortfall of stock becomes a cut.
    TF_DigitacaoPedidoDetalheProduto* dialogo = Dialogo();
    if (item::Numero(item::Parametro("CORTE_AUTOMATICO_PEDIDO")) == 1 &&
        T(DataSet, "MODO_EMBARQUE") == "L" && dialogo) {
        // Stays 0 when the stock query is closed or has no row, so a positive quantity then brings
        // up the message. The column is chosen by the stored unit: boxes for "U", weight
        // otherwise.
        double disponivel = 0;
        if (dialogo->Q_Estoque_venda.Active() && !dialogo->Q_Estoque_venda.IsEmpty())
            disponivel = item::Numero(dialogo->Q_Estoque_venda
                                          .FieldByName(T(DataSet, "TIPO_UNIDADE_MEDIDA") != "U"
                                                           ? "DISPONIVEL_PESO"
                                                           : "DISPONIVEL_CAIXA")
                                          .Value());
        // When an item is being changed, its quantity in the table is added to the stock. With 30
        // available and 20 stored, a quantity of 45 passes and 55 brings up the message.
        if (modifica_item)
            disponivel +=
                item::Numero(item::Valor("SELECT QUANTIDADE FROM VELTA_VEN.ITEM_PEDIDO WHERE "
                                         "SEQUENCIAL_ITEM_PEDIDO = :ITEM",
                                         {{"ITEM", V(DataSet, "SEQUENCIAL_ITEM_PEDIDO")}}));
        // This only informs: the post is not refused, and the method goes on to the chain
        // distribution.
        if (N(DataSet, "QUANTIDADE") > disponivel)
            item::Informacao(
                "Estoque disponível insuficiente, a quantidade remanescente será "
                "incluída no corte de pedidos!");
    }
    // 4: the item's rows of the chain distribution: a new item takes the
    // stores of the order's first other distributed item (quantities empty).
    if (item::NumeroPedido("DISTRIBUICAO_REDE") == 1) {
        db::Params p;
        p.CreateParam("ITEM").SetValue(V(DataSet, "SEQUENCIAL_ITEM_PEDIDO"));
        p.CreateParam("PEDIDO").SetValue(item::CampoPedido("SEQUENCIAL_PEDIDO"));
        // The update sets the key to itself, so it changes no data. Its row count tells whether
        // the item already has distribution rows, and only a count of 0 leads to the insert.
        // Repeated posts of an item therefore do not duplicate its stores. If no other item is
        // distributed, MIN gives null, the comparison matches nothing and no row is inserted.
        if (velta::framework::DataBase().ExecSQL(
                "UPDATE /*PRG#270*/ VELTA_VEN.PEDIDO_DISTRIBUICAO_REDE SET "
                "SEQUENCIAL_ITEM_PEDIDO = SEQUENCIAL_ITEM_PEDIDO WHERE "
                "SEQUENCIAL_ITEM_PEDIDO = :ITEM",
                p) == 0)
            velta::framework::DataBase().ExecSQL(
                "INSERT /*PRG#270*/ INTO VELTA_VEN.PEDIDO_DISTRIBUICAO_REDE "
                "(ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_PEDIDO, SEQUENCIAL_ITEM_PEDIDO, "
                "CODIGO_CLIENTE, COLUNA) SELECT VELTA_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE.NEXTVAL, "
                ":PEDIDO, :ITEM, O.CODIGO_CLIENTE, O.COLUNA FROM "
                "VELTA_VEN.PEDIDO_DISTRIBUICAO_REDE O WHERE "
                "O.SEQUENCIAL_PEDIDO = :PEDIDO AND O.SEQUENCIAL_ITEM_PEDIDO = (SELECT "
                "MIN(O2.SEQUENCIAL_ITEM_PEDIDO) FROM VELTA_VEN.PEDIDO_DISTRIBUICAO_REDE O2 WHERE "
                "O2.SEQUENCIAL_PEDIDO = :PEDIDO AND O2.SEQUENCIAL_ITEM_PEDIDO <> :ITEM)",
                p);
    }
}

TF_DetailGrid5* TF_DigitacaoPedidoDetalhe::CriaDialogoItem() {
    // An earlier dialog is released first, so the shared pointer does not lose one that still
    // exists.
    LiberaDialogoItem();
    // The pointer is assigned only once Create has returned, so code that runs while the dialog is
    // being built does not yet find the new dialog through Dialogo().
    F_DigitacaoPedidoDetalheProduto = Create<TF_DigitacaoPedidoDetalheProduto>(this);
    return F_DigitacaoPedidoDetalheProduto;
}

void TF_DigitacaoPedidoDetalhe::LiberaDialogoItem() {
    if (TF_DigitacaoPedidoDetalheProduto* d = F_DigitacaoPedidoDetalheProduto) {
        // The pointer is cleared before the dialog is freed, so events that run during the
        // destruction find no dialog instead of a half-destroyed one. A second call finds null and
        // does nothing.
        F_DigitacaoPedidoDetalheProduto = nullptr;
        Free(d);
    }
}
