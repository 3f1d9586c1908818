// Re-invoicing of a return report's goods in the order detail (origin "BO"):
// the report's products copied into the order, which goes into the report's
// load; an item replaced by the products it is made of; the order's return
// invoice.
//
// The report screens hand over the report, its vehicle and the slot of the
// order header through BoletimRefaturamento (U_DigitacaoPedidoRefaturamento.h).

#include <string>
#include <vector>

#include "orders/entry/U_DigitacaoPedido.h"
#include "orders/entry/U_DigitacaoPedidoRefaturamento.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe_Tela.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto_Comum.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
namespace oi = velta::orders::item;

namespace {

// Builds an order's items from a return report and ties the order to its return invoice.
// MontaRefaturamento binds the handlers and sets the report query's SQL, so it has to run before
// them. B_AdicionaItensClick saves the header, generates the load, then inserts the products one
// by one, each passing Q_IncluirItemRefaturamentoBeforePost for credit and the order total. It
// leaves the report query open, and b_ComposicaoClick depends on that for the unit type. Items are
// inserted directly in the database and then reopened. The invoice picker and its exit check share
// one SQL condition.
const char* const kAdvertencia = ".:: Advertência ::.";

// The open inbound invoices whose category asks for a return report.
const char* const kNotasDevolucao =
    " FROM VELTA_MAT.NOTA_ENTRADA T"
    " JOIN VELTA_MAT.CATEGORIA_NOTA_ENTRADA CN"
    "   ON CN.SEQUENCIAL_CATEGORIA_ENTRADA = T.SEQUENCIAL_CATEGORIA_ENTRADA"
    " LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
    " WHERE NVL(T.SITUACAO, 'A') NOT IN ('F', 'C')"
    "   AND NVL(CN.SOLICITAR_BOLETIM_OCORRENCIA, 0) = 1";

// Null or empty reads as 0, so a missing amount simply fails the "greater than zero" tests.
double N(const rtl::Variant& v) {
    return v.IsNullOrEmpty() ? 0.0 : v.AsFloat();
}

// A statement of its own transaction (or a savepoint in the caller's).
void Executa(db::Database& banco, const std::string& sql, db::Params& valores) {
    // If ExecSQL throws, Keep is not reached and the savepoint ends without being kept; the
    // exception goes on to the caller.
    db::Database::Savepoint ponto(banco);
    banco.ExecSQL(sql, valores);
    ponto.Keep();
}

}  // namespace

// Each button and its menu entry share one handler, so a change to either handler affects both
// ways in.
void TF_DigitacaoPedidoDetalhe::MontaRefaturamento() {
    B_AdicionaItens.SetHint("Inclui Produto do Boletim de Ocorrência");
    b_Composicao.SetHint("Inclui Produto Composição");
    B_AdicionaItens.OnClick = Bind(this, &TF_DigitacaoPedidoDetalhe::B_AdicionaItensClick);
    b_Composicao.OnClick = Bind(this, &TF_DigitacaoPedidoDetalhe::b_ComposicaoClick);
    IncluirProdutoBoletim1.SetCaption("Incluir Produto do Boletim Ocorrência");
    IncluirProdutoComposicao1.SetCaption("Incluir Produto Composição");
    IncluirProdutoBoletim1.OnClick = Bind(this, &TF_DigitacaoPedidoDetalhe::B_AdicionaItensClick);
    IncluirProdutoComposicao1.OnClick = Bind(this, &TF_DigitacaoPedidoDetalhe::b_ComposicaoClick);
    // The title shows DESC_ENTRADA_DEV, the text DBNotaDevolucaoExit composes. Without an order
    // form it is created with no data source.
    orders::tela::Titulo(DBtDev, pnlNotaDevolucao,
                         F_DigitacaoPedido != nullptr ? &F_DigitacaoPedido->DS_MainTable : nullptr,
                         "DESC_ENTRADA_DEV", 0, 2, 130);
    b_nota_dev.OnClick = Bind(this, &TF_DigitacaoPedidoDetalhe::b_nota_devClick);
    DBNotaDevolucao.OnExit = Bind(this, &TF_DigitacaoPedidoDetalhe::DBNotaDevolucaoExit);
    // F3 does the same as the button, and only while the button is enabled.
    DBNotaDevolucao.OnKeyDown = [this](Component*, Word& key, ShiftState) {
        if (key == VK_F3 && b_nota_dev.Enabled())
            b_nota_devClick(&b_nota_dev);
    };
    Q_boletim_ocorrencia_dev_item.SetDatabaseName("Data_Base");
    // The order item's product wins over the report's own, and a line without an order item counts
    // as type 'P'. Lines meant for another customer are left out; those with no target customer
    // are open to this one. The value follows the unit: 50 kg in 10 boxes at 3.00 gives 150 when
    // priced by KG and 30 otherwise. Price and origin item are grouping columns, so one product
    // can return in several rows.
    Q_boletim_ocorrencia_dev_item.SQL().Add(
        "SELECT /*PRG# 8339*/ NVL(I.SEQUENCIAL_PRODUTO, BI.SEQUENCIAL_PRODUTO) SEQUENCIAL_PRODUTO,"
        "       B.OPERACAO, B.ID_BOLETIM_OCORRENCIA_DEV, B.TIPO_REFATURAMENTO,"
        "       BI.CLIENTE_DESTINO_REFATURAMENTO,"
        "       SUM(NVL(BI.PESO, 0)) PESO_BO, SUM(NVL(BI.QUANTIDADE, 0)) QUANTIDADE_BO,"
        "       BI.VALOR_UNITARIO VALOR_UNITARIO_BO,"
        "       SUM(CASE WHEN NVL(BI.CODIGO_UNIDADE_MEDIDA, 'KG') = 'KG' THEN NVL(BI.PESO, 0)"
        "                ELSE NVL(BI.QUANTIDADE, 0) END * NVL(BI.VALOR_UNITARIO, 0)) "
        "VALOR_TOTAL_BO,"
        "       NVL(BI.CODIGO_UNIDADE_MEDIDA, 'KG') CODIGO_UNIDADE_MEDIDA_BO,"
        "       CASE WHEN BI.SEQUENCIAL_ITEM_PEDIDO IS NULL THEN 'P'"
        "            ELSE I.TIPO_UNIDADE_MEDIDA END TIPO_UNIDADE_MEDIDA,"
        "       I.QUANTIDADE_EXPEDIDO, I.UNIDADE_MEDIDA_FATURAMENTO,"
        "       I.PERMITE_CARREGAR_PRODUCAO_DIA, I.QUANTIDADE_FATURAMENTO, I.VALOR_UNITARIO,"
        "       I.VALOR_UNITARIO_FATURAMENTO, I.VALOR_UNITARIO_TABELA,"
        "       I.SEQUENCIAL_PRODUTO_FATURAMENTO, I.MODO_EMBARQUE,"
        "       PR.PESO_BRUTO, PR.QUANTIDADE_EMBALAGEM,"
        "       NVL(PV.RASTREABILIDADE_REFATURAMENTO, 0) RASTREABILIDADE_REFATURAMENTO,"
        "       VELTA_VEN.PESO_BRUTO_PRODUTO(NVL(I.SEQUENCIAL_PRODUTO, BI.SEQUENCIAL_PRODUTO),"
        "           SUM(NVL(BI.PESO, 0)), 0, SUM(NVL(BI.QUANTIDADE, 0))) QUANTIDADE_PESO_BRUTO_BO"
        "  FROM VELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI"
        "  JOIN VELTA_VEN.BOLETIM_OCORRENCIA_DEV B"
        "    ON B.ID_BOLETIM_OCORRENCIA_DEV = BI.ID_BOLETIM_OCORRENCIA_DEV"
        "  LEFT JOIN VELTA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = "
        "BI.SEQUENCIAL_ITEM_PEDIDO"
        "  JOIN VELTA_VEN.PRODUTO PR"
        "    ON PR.SEQUENCIAL_PRODUTO = NVL(I.SEQUENCIAL_PRODUTO, BI.SEQUENCIAL_PRODUTO)"
        "  LEFT JOIN VELTA_VEN.PARAMETROS PV ON PV.CODIGO_EMPRESA = B.CODIGO_EMPRESA"
        " WHERE BI.ID_BOLETIM_OCORRENCIA_DEV = :ID_BOLETIM_OCORRENCIA_DEV"
        "   AND (BI.CLIENTE_DESTINO_REFATURAMENTO IS NULL"
        "        OR BI.CLIENTE_DESTINO_REFATURAMENTO = :CLIENTE_REFATURAMENTO)"
        " GROUP BY NVL(I.SEQUENCIAL_PRODUTO, BI.SEQUENCIAL_PRODUTO), B.OPERACAO,"
        "       B.ID_BOLETIM_OCORRENCIA_DEV, B.TIPO_REFATURAMENTO,"
        "       BI.CLIENTE_DESTINO_REFATURAMENTO, BI.VALOR_UNITARIO,"
        "       NVL(BI.CODIGO_UNIDADE_MEDIDA, 'KG'), BI.SEQUENCIAL_ITEM_PEDIDO,"
        "       I.TIPO_UNIDADE_MEDIDA, I.QUANTIDADE_EXPEDIDO, I.UNIDADE_MEDIDA_FATURAMENTO,"
        "       I.PERMITE_CARREGAR_PRODUCAO_DIA, I.QUANTIDADE_FATURAMENTO, I.VALOR_UNITARIO,"
        "       I.VALOR_UNITARIO_FATURAMENTO, I.VALOR_UNITARIO_TABELA,"
        "       I.SEQUENCIAL_PRODUTO_FATURAMENTO, I.MODO_EMBARQUE, PR.PESO_BRUTO,"
        "       PR.QUANTIDADE_EMBALAGEM, PV.RASTREABILIDADE_REFATURAMENTO"
        " ORDER BY 1");
}

// ---- the report's products into the order -------------------------------------------------

void TF_DigitacaoPedidoDetalhe::B_AdicionaItensClick(Component* Sender) {
    (void)Sender;
    if (!B_AdicionaItens.Enabled())
        return;
    // The report comes from outside this form through a shared pointer, so a null has to be caught
    // before the reference is taken below.
    if (BoletimRefaturamento == nullptr) {
        oi::Erro("Atenção! O Boletim de Ocorrência do refaturamento não foi informado!");
        return;
    }
    TBoletimRefaturamento& boletim = *BoletimRefaturamento;
    db::Query& p = Pedido();
    db::Database& banco = p.GetDatabase();
    // An order being edited is saved first, because both the load and the new items refer to its
    // stored key. An order not in edit mode skips the save and the load and goes straight to the
    // checks below.
    if (PedidoEmEdicao()) {
        try {
            Grava();
        } catch (const rtl::EAbort&) {
            return;  // the save has said why
        }
        // The report's header pointer has to be set before GerarRomaneioRefaturamento, which
        // receives the report.
        boletim.cabecalho = &p;
        EditaPedido();
        const double pedido = N(p.FieldByName("SEQUENCIAL_PEDIDO").Value());
        // An EAbort passes through untouched. Other failures undo the re-invoicing, show the
        // reason and return, so no product is copied into an order whose load failed.
        try {
            GerarRomaneioRefaturamento(banco, boletim, pedido);
        } catch (const rtl::EAbort&) {
            throw;
        } catch (const std::exception& e) {
            DesfazerRefaturamento(banco, boletim, pedido);
            MessageBox(std::string("Não foi possível incluir o pedido. \r") + e.what(),
                       kAdvertencia, MB_OK | MB_ICONERROR);
            return;
        }
        // The record shows what the load wrote, so that a later save keeps it.
        const std::vector<rtl::Variant> carga = oi::Linha(
            "SELECT FECHADO, ORDEM_CARREGAMENTO, SEQUENCIAL_ROMANEIO FROM VELTA_VEN.PEDIDO"
            " WHERE SEQUENCIAL_PEDIDO = :PEDIDO",
            {{"PEDIDO", pedido}});
        // The values are matched to the columns by position, so the SELECT above and this array
        // must keep the same order. No row found leaves the record as it is, and a column the
        // query lacks is skipped.
        if (!carga.empty()) {
            const char* colunas[] = {"FECHADO", "ORDEM_CARREGAMENTO", "SEQUENCIAL_ROMANEIO"};
            for (int i = 0; i < 3; ++i)
                if (db::Field* f = p.FindField(colunas[i]))
                    f->SetValue(carga[i]);
        }
    }
    const std::string sintegra = p.FieldByName("SITUACAO_SINTEGRA").AsString();
    // The abort comes before the item loop, so a blocked customer gets no products copied.
    if (sintegra == "B") {
        MessageBox("Operação não permitida! O Cliente está com a Situação Bloqueado na Sefaz.",
                   kAdvertencia, MB_OK | MB_ICONERROR);
        rtl::Abort();
    }
    // Answering yes stores "F", which passes both tests, so the question is not repeated while the
    // order keeps that value. Answering no aborts before the products are read.
    if (sintegra == "N") {
        if (MessageBox("Não foi possível consultar o Cliente na Sefaz.\rDeseja continuar a "
                       "digitação do pedido?\rObs.: Pode ocasionar problema ao enviar a nota "
                       "para a Sefaz caso o cliente tenha restrição.",
                       "", MB_YESNO | MB_ICONQUESTION) != IDYES)
            rtl::Abort();
        EditaPedido();
        p.FieldByName("SITUACAO_SINTEGRA").SetAsString("F");
    }
    const rtl::Variant pedido = p.FieldByName("SEQUENCIAL_PEDIDO").Value();
    // Closed before the parameters change, so that the reopened query returns rows for this report
    // and this customer.
    Q_boletim_ocorrencia_dev_item.Close();
    Q_boletim_ocorrencia_dev_item.ParamByName("ID_BOLETIM_OCORRENCIA_DEV")
        .SetAsFloat(boletim.id_boletim_ocorrencia_dev);
    Q_boletim_ocorrencia_dev_item.ParamByName("CLIENTE_REFATURAMENTO")
        .SetValue(p.FieldByName("CODIGO_CLIENTE").Value());
    Q_boletim_ocorrencia_dev_item.Open();
    db::Query& bo = Q_boletim_ocorrencia_dev_item;
    // One prepared call serves the whole loop: the inputs are set again for each product and the
    // three results are read back from output parameters.
    db::Query quantidade("spQuantidadeRefaturar");
    quantidade.SetDatabaseName("Data_Base");
    quantidade.SQL().Add(
        "BEGIN VELTA_VEN.PKG_BOLETIM_PEDIDO_REFATURADO.QUANTIDADEREFATURAMENTO("
        ":p_id_boletim_ocorrencia, :p_sequencial_produto, :p_sequencial_pedido_refatura,"
        " :p_cliente_destino, :p_quantidade_refaturar, :p_peso_refaturar,"
        " :p_qtde_peso_bruto_refatura); END;");
    // The results must be declared as output before the first execution, since the loop reads them
    // from the parameters and not from a result set.
    for (const char* saida :
         {"p_quantidade_refaturar", "p_peso_refaturar", "p_qtde_peso_bruto_refatura"})
        quantidade.ParamByName(saida).direction = db::ParamDirection::Output;
    auto campo = [&bo](const char* nome) { return bo.FieldByName(nome).Value(); };
    // A refused or failing product stops the copy; those copied before stay.
    for (bo.First(); !bo.Eof(); bo.Next()) {
        try {
            const rtl::Variant produto = campo("SEQUENCIAL_PRODUTO");
            // Read from the product itself. The report query also returns this setting as the
            // original item had it, but the new item takes the product's current one.
            const rtl::Variant carregaDia = oi::Valor(
                "SELECT PERMITE_CARREGAR_PRODUCAO_DIA FROM VELTA_VEN.PRODUTO"
                " WHERE SEQUENCIAL_PRODUTO = :PRODUTO",
                {{"PRODUTO", produto}});
            // A product is copied once per order.
            if (oi::Existe("SELECT SEQUENCIAL_ITEM_PEDIDO FROM VELTA_VEN.ITEM_PEDIDO"
                           " WHERE SEQUENCIAL_PRODUTO = :PRODUTO AND SEQUENCIAL_PEDIDO = :PEDIDO",
                           {{"PRODUTO", produto}, {"PEDIDO", pedido}}))
                continue;
            quantidade.ParamByName("p_id_boletim_ocorrencia")
                .SetAsFloat(boletim.id_boletim_ocorrencia_dev);
            quantidade.ParamByName("p_sequencial_produto").SetValue(produto);
            quantidade.ParamByName("p_sequencial_pedido_refatura").SetAsFloat(0);
            quantidade.ParamByName("p_cliente_destino")
                .SetValue(campo("CLIENTE_DESTINO_REFATURAMENTO"));
            quantidade.ExecSQL();
            const double unidades = N(quantidade.ParamByName("p_quantidade_refaturar").value);
            const double peso = N(quantidade.ParamByName("p_peso_refaturar").value);
            const double pesoBruto = N(quantidade.ParamByName("p_qtde_peso_bruto_refatura").value);
            // Both amounts must be positive. The product is then merely skipped and the loop goes
            // on, unlike the exceptions below, which end it.
            if (unidades <= 0 || peso <= 0)
                continue;
            const std::string tipo = bo.FieldByName("TIPO_UNIDADE_MEDIDA").AsString();
            // Type "P" is ordered by weight, others by count: 12 units weighing 240.5 give 240.5
            // for "P" and 12 otherwise.
            const double qtde = tipo == "P" ? peso : unidades;
            // Two conditions together: the company's parameter asks for tracing, and the original
            // item was not shipped in mode "B". This one flag decides the mode, the lock and the
            // shipped amounts below.
            const bool rastreia = N(campo("RASTREABILIDADE_REFATURAMENTO")) != 0 &&
                                  bo.FieldByName("MODO_EMBARQUE").AsString() != "B";
            // Stays null when the original item had no invoicing quantity. Otherwise the report's
            // returned amount is used, not the item's: its weight for KG, its count for other
            // units.
            rtl::Variant faturamento = rtl::Variant::Null();
            if (!campo("QUANTIDADE_FATURAMENTO").IsNullOrEmpty())
                faturamento = bo.FieldByName("CODIGO_UNIDADE_MEDIDA_BO").AsString() != "KG"
                                  ? campo("QUANTIDADE_BO")
                                  : campo("PESO_BO");
            // Runs before the insert on purpose: a credit refusal raises EAbort, so this product
            // is not inserted and the loop ends. The value is unit price times quantity, for
            // example 7.30 times 12.5 gives 91.25.
            Q_IncluirItemRefaturamentoBeforePost(
                rtl::CurrencyOf(campo("VALOR_UNITARIO")).Times({qtde}, 0, 2));
            db::Params linha;
            linha.CreateParam("PEDIDO").SetValue(pedido);
            linha.CreateParam("PRODUTO").SetValue(produto);
            linha.CreateParam("QUANTIDADE").SetAsFloat(qtde);
            linha.CreateParam("PESO_BRUTO").SetAsFloat(pesoBruto);
            linha.CreateParam("UNITARIO").SetValue(campo("VALOR_UNITARIO"));
            linha.CreateParam("TABELA").SetValue(campo("VALOR_UNITARIO_TABELA"));
            linha.CreateParam("TIPO").SetAsString(tipo);
            linha.CreateParam("CARREGA_DIA").SetValue(carregaDia);
            linha.CreateParam("UNIDADE_FAT").SetValue(campo("UNIDADE_MEDIDA_FATURAMENTO"));
            linha.CreateParam("UNITARIO_FAT").SetValue(campo("VALOR_UNITARIO_FATURAMENTO"));
            linha.CreateParam("PRODUTO_FAT").SetValue(campo("SEQUENCIAL_PRODUTO_FATURAMENTO"));
            linha.CreateParam("QUANTIDADE_FAT").SetValue(faturamento);
            // Traced goods are read again at expedition; the others ship as
            // returned.
            linha.CreateParam("MODO").SetAsString(rastreia ? "L" : "B");
            linha.CreateParam("TRAVA").SetAsFloat(rastreia ? 1 : 0);
            // Traced goods start with nothing shipped, in count and in weight; the others are
            // entered as shipped with the amounts the procedure returned.
            linha.CreateParam("EXPEDIDO_QTDE").SetAsFloat(rastreia ? 0 : unidades);
            linha.CreateParam("PESO").SetAsFloat(rastreia ? 0 : peso);
            // QUANTIDADE fills both the current and the original quantity. The shipped count is
            // stored whole: 12.6 rounds to 13, and 13.499 rounds back to 13, while 12.4 ends as
            // 12.
            Executa(banco,
                    "INSERT /*PRG# 8339*/ INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO,"
                    " SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_ORIGINAL,"
                    " VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE,"
                    " PERMITE_CARREGAR_PRODUCAO_DIA, EXPEDIDO, UNIDADE_MEDIDA_FATURAMENTO,"
                    " VALOR_UNITARIO_FATURAMENTO, SEQUENCIAL_PRODUTO_FATURAMENTO,"
                    " QUANTIDADE_FATURAMENTO, VALOR_UNITARIO_TABELA, QUANTIDADE_EXPEDIDO,"
                    " QUANTIDADE_PESO, QUANTIDADE_PESO_BRUTO, TRAVA_QTDE_ITEM_REFATURADO)"
                    " VALUES (VELTA_VEN.SQ_ITEM_PEDIDO.NEXTVAL, :PEDIDO, :PRODUTO, :QUANTIDADE,"
                    " :QUANTIDADE, :UNITARIO, :TIPO, :MODO, :CARREGA_DIA, 1, :UNIDADE_FAT,"
                    " :UNITARIO_FAT, :PRODUTO_FAT, :QUANTIDADE_FAT, :TABELA,"
                    " ROUND(ROUND(:EXPEDIDO_QTDE) + 0.499), :PESO, :PESO_BRUTO, :TRAVA)",
                    linha);
        } catch (const rtl::EAbort&) {
            break;  // its message has been shown
        } catch (const std::exception& e) {
            MessageBox(e.what(), kAdvertencia, MB_OK | MB_ICONERROR);
            break;
        }
    }
    // Returning to the first row also fixes the row from which b_ComposicaoClick later takes the
    // unit type. The tracing setting belongs to the report's company, not to a product, so one row
    // is enough to read it.
    bo.First();
    if (!bo.Eof() && N(campo("RASTREABILIDADE_REFATURAMENTO")) == 0) {
        // Nothing to read again at expedition: the whole order is shipped.
        db::Params chave;
        chave.CreateParam("PEDIDO").SetValue(pedido);
        Executa(banco,
                "UPDATE /*PRG #270*/ VELTA_VEN.PEDIDO SET EXPEDIDO = 1"
                " WHERE SEQUENCIAL_PEDIDO = :PEDIDO",
                chave);
    }
    // The inserts bypassed the item dataset, so it is reopened to show them.
    ReabreItens();
}

// Checks the customer's credit for one item's value, then adds that value to the order total. It
// signals a refusal by EAbort, so a caller must run it before inserting the item.
void TF_DigitacaoPedidoDetalhe::Q_IncluirItemRefaturamentoBeforePost(rtl::Currency valor) {
    db::Query& p = Pedido();
    // Only a positive value needs credit; a zero value skips the check but still goes through the
    // total below.
    if (valor > rtl::Currency()) {
        // The customer is read afresh for each item, ahead of the limit check.
        Q_Cliente.Close();
        Q_Cliente.ParamByName("CODIGO_ENTIDADE")
            .SetValue(p.FieldByName("CODIGO_ENTIDADE_CLIENTE").Value());
        Q_Cliente.ParamByName("CODIGO_EMPRESA").SetValue(p.FieldByName("CODIGO_EMPRESA").Value());
        Q_Cliente.Open();
        const std::string recusa = LimiteCreditoUltrapassado(valor, false);
        // An empty text means the credit is enough. A refusal aborts here, before the total is
        // touched.
        if (!recusa.empty()) {
            MessageBox(recusa, kAdvertencia, MB_OK | MB_ICONWARNING);
            rtl::Abort();
        }
    }
    if (!PedidoEmEdicao())
        EditaPedido();
    db::Field& total = p.FieldByName("VALOR_TOTAL");
    // The sum is made in Currency to avoid floating point drift and converted only to be stored:
    // 1000.00 plus 91.25 gives 1091.25. It stays in the record being edited until the order is
    // saved.
    total.SetAsFloat((rtl::CurrencyOf(total.Value()) + valor).ToDouble());
}

// ---- an item replaced by its composition ---------------------------------------------------

void TF_DigitacaoPedidoDetalhe::b_ComposicaoClick(Component* Sender) {
    (void)Sender;
    // A row still being inserted is excluded as well, since the replacement works on an item
    // already stored.
    if (!b_Composicao.Enabled() || !Q_Item_Pedido.Active() || Q_Item_Pedido.IsEmpty() ||
        Q_Item_Pedido.State() == db::DatasetState::Insert)
        return;
    // The new rows take the unit type of the report's products: without the
    // report's item list (copied first) nothing is deleted.
    if (!Q_boletim_ocorrencia_dev_item.Active() || Q_boletim_ocorrencia_dev_item.IsEmpty()) {
        oi::Aviso(
            "Atenção! Inclua primeiro os produtos do Boletim de Ocorrência para incluir a "
            "composição do produto!");
        rtl::Abort();
    }
    db::Query& p = Pedido();
    // Pending header changes are saved before the items are touched. Here an abort from Grava is
    // not caught, so it ends the handler with the item still in place.
    if (PedidoEmEdicao()) {
        Grava();
        // Unlike the product copy, this works without a report, so the pointer is tested and not
        // required.
        if (BoletimRefaturamento != nullptr)
            BoletimRefaturamento->cabecalho = &p;
        EditaPedido();
    }
    // Kept as values, because the item has to be found again by its key just before it is deleted.
    const rtl::Variant item = Q_Item_Pedido.FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value();
    const rtl::Variant produto = Q_Item_Pedido.FieldByName("SEQUENCIAL_PRODUTO").Value();
    db::Query composicao("Q_Composicao");
    composicao.SetDatabaseName("Data_Base");
    composicao.SQL().Add(
        "SELECT /*PRG# 8339*/ C.SEQUENCIAL_PRODUTO_FILHO, C.QUANTIDADE,"
        "       P.PERMITE_CARREGAR_PRODUCAO_DIA"
        "  FROM VELTA_VEN.COMPOSICAO C"
        "  LEFT JOIN VELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO_FILHO"
        " WHERE C.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO ORDER BY C.ID_COMPOSICAO");
    composicao.ParamByName("SEQUENCIAL_PRODUTO").SetValue(produto);
    composicao.Open();
    // Checked before the deletion, so a product without components keeps its item.
    if (composicao.IsEmpty()) {
        oi::Informacao("Este produto não possui composição!");
        rtl::Abort();
    }
    // One type for all the components, taken from the report list's current row.
    const std::string tipo =
        Q_boletim_ocorrencia_dev_item.FieldByName("TIPO_UNIDADE_MEDIDA").AsString();
    db::Database& banco = p.GetDatabase();
    // The item and its components: one transaction.
    {
        db::Database::Savepoint ponto(banco);
        // Delete acts on the current row, so the cursor is put back on the chosen item first.
        Q_Item_Pedido.Locate("SEQUENCIAL_ITEM_PEDIDO", item);
        Q_Item_Pedido.Delete();
        // Sends the deletion to the database now, inside the savepoint, so that it stands or falls
        // with the inserts that follow.
        Q_Item_Pedido.ApplyUpdates();
        for (composicao.First(); !composicao.Eof(); composicao.Next()) {
            db::Params linha;
            linha.CreateParam("PEDIDO").SetValue(p.FieldByName("SEQUENCIAL_PEDIDO").Value());
            linha.CreateParam("PRODUTO").SetValue(
                composicao.FieldByName("SEQUENCIAL_PRODUTO_FILHO").Value());
            linha.CreateParam("TIPO").SetAsString(tipo);
            linha.CreateParam("CARREGA_DIA")
                .SetValue(composicao.FieldByName("PERMITE_CARREGAR_PRODUCAO_DIA").Value());
            // Components enter with quantity and price zero and in mode 'B'; only the product, the
            // unit type and the loading setting are carried over.
            banco.ExecSQL(
                "INSERT /*PRG# 8339*/ INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO,"
                " SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO,"
                " TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, PERMITE_CARREGAR_PRODUCAO_DIA)"
                " VALUES (VELTA_VEN.SQ_ITEM_PEDIDO.NEXTVAL, :PEDIDO, :PRODUTO, 0, 0, :TIPO, 'B',"
                " :CARREGA_DIA)",
                linha);
        }
        // Reached only when the deletion and the inserts have all succeeded; an exception before
        // this leaves the savepoint unkept.
        ponto.Keep();
    }
    // Follows Keep, so the cached deletion is settled only once the whole exchange has gone
    // through.
    Q_Item_Pedido.CommitUpdates();
    ReabreItens();
}

// ---- the return invoice ----------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::b_nota_devClick(Component* Sender) {
    (void)Sender;
    db::Query& p = Pedido();
    db::Params empresa;
    empresa.CreateParam("CODIGO_EMPRESA").SetAsFloat(N(p.FieldByName("CODIGO_EMPRESA").Value()));
    // kNotasDevolucao already ends inside a WHERE clause, so further conditions are appended with
    // AND. The list is limited to the order's company, newest entry date first.
    if (EscolheNaPesquisa(
            DBNotaDevolucao,
            std::string("SELECT /*PRG#270*/ T.SEQUENCIAL_NOTA_ENTRADA \"Chave\","
                        " T.ESPECIE \"Espécie\", T.SERIE \"Série\", T.NOTA_ENTRADA \"Documento\","
                        " T.DATA_EMISSAO \"Data Emissão\", T.DATA_ENTRADA \"Data Entrada\","
                        " T.CODIGO_CLIENTE \"Código Cliente\", C.RAZAO_SOCIAL \"Razão Social\","
                        " C.CGC \"CNPJ\"") +
                kNotasDevolucao + " AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA" +
                " ORDER BY T.DATA_ENTRADA DESC",
            1, 1, 3, "NOTA_DEVOLUCAO", empresa))
        DBNotaDevolucaoExit(&DBNotaDevolucao);
}

// Confirms that the invoice key in the order still meets the picker's conditions on status and
// category, then fills the descriptive fields and records the result in NotaDevolucao_Ok.
void TF_DigitacaoPedidoDetalhe::DBNotaDevolucaoExit(Component* Sender) {
    (void)Sender;
    db::Query& p = Pedido();
    const double nota = N(p.FieldByName("NOTA_DEVOLUCAO").Value());
    // With no invoice entered, or an order that is not being edited, there is nothing to look up
    // or write.
    if (nota == 0 || !PedidoEmEdicao())
        return;
    const std::vector<rtl::Variant> achada =
        oi::Linha(std::string("SELECT T.NOTA_ENTRADA, T.SERIE") + kNotasDevolucao +
                      " AND T.SEQUENCIAL_NOTA_ENTRADA = :NOTA",
                  {{"NOTA", nota}});
    if (achada.empty()) {
        // Set before the abort, which leaves the handler at once.
        NotaDevolucao_Ok = false;
        MessageBox(
            "Atenção! Nota de Devolução não está aberta ou não pertence ao cliente informado "
            "neste pedido! Por favor Verifique!",
            kAdvertencia, MB_OK | MB_ICONERROR);
        rtl::Abort();
    }
    // The values follow the SELECT's order, number then series, giving for example "Nota: 4512
    // Série: 1". Both target columns are optional and are skipped when the order query lacks them.
    if (db::Field* f = p.FindField("DESC_ENTRADA_DEV"))
        f->SetAsString("Nota: " + rtl::VarToStr(achada[0]) + " Série: " + rtl::VarToStr(achada[1]));
    if (db::Field* f = p.FindField("NRO_NOTA_DEV"))
        f->SetValue(achada[0]);
    // The flag has to be set before the next call, so that it is already true when the form
    // decides whether to open the items.
    NotaDevolucao_Ok = true;
    AbreItensSeCompleto();
}
