// The item dialog's FIFO campaign: the panel offered when a campaign of the
// order's company, agent and table holds the product on the issue day, the
// campaign search and the campaign exit.
#include "framework/search/C_PesquisaGlobal5.h"
#include "orders/entry/U_DigitacaoPedido.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto_Comum.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::orders::item;

namespace {

// The order's issue date as a whole day number, with the time cut off: 45000.75 gives 45000. The
// queries truncate the validity dates as well, so an order issued in the evening of a campaign's
// last day still falls inside it. An empty date gives 0.
double DiaEmissao() {
    const rtl::Variant data = CampoPedido("DATA_EMISSAO");
    return data.IsNullOrEmpty() ? 0
                                : static_cast<double>(static_cast<long long>(data.AsDateTime()));
}

}  // namespace

// Reads the campaign from the item record and not from an argument, so ID_CAMPANHA_FIFO must
// already be stored there. False can mean another company, an issue day outside the validity (both
// ends included) or a product the campaign doesn't list. Agent and price table are not part of
// this test; OfereceCampanha covers them.
bool TF_DigitacaoPedidoDetalheProduto::CampanhaVigente(const std::string& produto) {
    return Existe(
        "SELECT /*PRG# 271*/ 1 FROM VELTA_VEN.CAMPANHA_FIFO CF, VELTA_VEN.CAMPANHA_FIFO_ITEM CI, "
        "VELTA_VEN.PRODUTO P WHERE CF.ID_CAMPANHA_FIFO = :CAMPANHA AND CF.CODIGO_EMPRESA = "
        ":EMPRESA AND :DIA BETWEEN TRUNC(CF.DATA_VIGENCIA_INICIAL) AND "
        "TRUNC(CF.DATA_VIGENCIA_FINAL) AND CI.ID_CAMPANHA_FIFO = CF.ID_CAMPANHA_FIFO AND "
        "CI.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND P.CODIGO_PRODUTO = :PRODUTO",
        {{"CAMPANHA", CampoItem(*this, "ID_CAMPANHA_FIFO")},
         {"EMPRESA", CampoPedido("CODIGO_EMPRESA")},
         {"DIA", DiaEmissao()},
         {"PRODUTO", produto}});
}

// Decides whether the item may take a campaign: shows the panel and focuses its edit if one
// applies, otherwise hides the panel and removes a campaign left on the item.
void TF_DigitacaoPedidoDetalheProduto::OfereceCampanha() {
    if (!MainTable || !MainTable->Active())
        return;
    const std::string produto = TextoItem(*this, "CODIGO_PRODUTO");
    // Without a product there is nothing to match; the panel goes away but the item's campaign
    // fields are not touched.
    if (produto.empty()) {
        PnlItemPedidoCampanhaFIFO.SetVisible(false);
        return;
    }
    // One campaign has to satisfy company, day, agent, price table and product together, which is
    // why the EXISTS clauses all refer to the same CF row. The order holds the agent's entity code
    // while the campaign lists representative codes, so the match goes through REPRESENTANTE and
    // ENTIDADE.
    const bool ha = Existe(
        "SELECT /*PRG# 271*/ 1 FROM VELTA_VEN.CAMPANHA_FIFO CF WHERE CF.CODIGO_EMPRESA = :EMPRESA "
        "AND :DIA BETWEEN TRUNC(CF.DATA_VIGENCIA_INICIAL) AND TRUNC(CF.DATA_VIGENCIA_FINAL) "
        "AND EXISTS (SELECT 1 FROM VELTA_VEN.CAMPANHA_FIFO_REPRESENTANTE CR, "
        "VELTA_FIN.REPRESENTANTE R, VELTA_VEN.ENTIDADE E WHERE CR.ID_CAMPANHA_FIFO = "
        "CF.ID_CAMPANHA_FIFO AND R.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE AND "
        "E.ID_ENTIDADE = R.ID_ENTIDADE AND E.CODIGO_ENTIDADE = :ENTIDADE_REPRESENTANTE) "
        "AND EXISTS (SELECT 1 FROM VELTA_VEN.CAMPANHA_FIFO_TABELA_PRECO CT, "
        "VELTA_VEN.TABELA_PRECO T WHERE CT.ID_CAMPANHA_FIFO = CF.ID_CAMPANHA_FIFO AND "
        "T.SEQUENCIAL_TABELA_PRECO = CT.SEQUENCIAL_TABELA_PRECO AND T.NUMERO_TABELA = "
        ":NUMERO_TABELA) "
        "AND EXISTS (SELECT 1 FROM VELTA_VEN.CAMPANHA_FIFO_ITEM CI, VELTA_VEN.PRODUTO P WHERE "
        "CI.ID_CAMPANHA_FIFO = CF.ID_CAMPANHA_FIFO AND P.SEQUENCIAL_PRODUTO = "
        "CI.SEQUENCIAL_PRODUTO AND P.CODIGO_PRODUTO = :PRODUTO)",
        {{"EMPRESA", CampoPedido("CODIGO_EMPRESA")},
         {"DIA", DiaEmissao()},
         {"ENTIDADE_REPRESENTANTE", CampoPedido("CODIGO_ENTIDADE_REPRESENTANTE")},
         {"NUMERO_TABELA", TextoPedido("NUMERO_TABELA")},
         {"PRODUTO", produto}});
    if (ha) {
        // Made visible before CanFocus is asked, since a control in a hidden panel can't take the
        // focus.
        PnlItemPedidoCampanhaFIFO.SetVisible(true);
        if (edtI_CamanhaFIFO.CanFocus())
            edtI_CamanhaFIFO.SetFocus();
        return;
    }
    PnlItemPedidoCampanhaFIFO.SetVisible(false);
    // The test keeps an item that has no campaign from being put into edit mode for nothing.
    if (!CampoItem(*this, "ID_CAMPANHA_FIFO").IsNullOrEmpty() &&
        NumeroItem(*this, "ID_CAMPANHA_FIFO") != 0) {
        EditaItem();
        GravaItem(*this, "ID_CAMPANHA_FIFO", rtl::Variant::Null());
        GravaItem(*this, "DESCRICAO_CAMPANHA", rtl::Variant::Null());
    }
}

void TF_DigitacaoPedidoDetalheProduto::B_CampanhaClick(Component* Sender) {
    (void)Sender;
    // The button's enabled state is checked here too, so a direct call to this handler obeys it.
    if (!B_Campanha.Enabled() || !F_PesquisaGlobal5)
        return;
    if (edtI_CamanhaFIFO.CanFocus())
        edtI_CamanhaFIFO.SetFocus();
    db::Params parametros;
    // The search matches the product by sequencial_produto, while the check after the choice uses
    // CODIGO_PRODUTO; both have to describe the same product.
    parametros.CreateParam("SEQUENCIAL_PRODUTO").SetAsFloat(sequencial_produto);
    // Sent as text and parsed by TO_DATE in the query with the same day/month/year mask; the two
    // masks must change together.
    parametros.CreateParam("DATA_EMISSAO")
        .SetAsString(rtl::FormatDateTime("dd/mm/yyyy", DiaEmissao()));
    parametros.CreateParam("CODIGO_EMPRESA").SetAsFloat(NumeroPedido("CODIGO_EMPRESA"));
    const std::string sql =
        "SELECT /*PRG# 271*/ CAMPANHA.ID_CAMPANHA_FIFO \"Código\", CAMPANHA.DESCRICAO "
        "\"Descrição\", CAMPANHA.DATA_VIGENCIA_INICIAL \"Vigência Inicial\", "
        "CAMPANHA.DATA_VIGENCIA_FINAL \"Vigência Final\" FROM VELTA_VEN.CAMPANHA_FIFO CAMPANHA "
        "WHERE EXISTS (SELECT 1 FROM VELTA_VEN.CAMPANHA_FIFO_ITEM CI WHERE CI.ID_CAMPANHA_FIFO = "
        "CAMPANHA.ID_CAMPANHA_FIFO AND CI.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO) AND "
        "TO_DATE(:DATA_EMISSAO, 'DD/MM/YYYY') BETWEEN TRUNC(CAMPANHA.DATA_VIGENCIA_INICIAL) AND "
        "TRUNC(CAMPANHA.DATA_VIGENCIA_FINAL) AND CAMPANHA.CODIGO_EMPRESA = :CODIGO_EMPRESA"
        " ORDER BY CAMPANHA.DATA_VIGENCIA_INICIAL DESC";
    F_PesquisaGlobal5->SetCaption("Pesquisa Campanha FIFO");
    rtl::Variant escolhido;
    // The search form is shared through its global pointer, so the caption is put back both after
    // a normal return and before an exception is passed on. Otherwise the next search would open
    // under the campaign title.
    try {
        escolhido = F_PesquisaGlobal5->Open(sql, 1, 2, 2, pgStyle::pgWordSearch, "", parametros);
    } catch (...) {
        F_PesquisaGlobal5->SetCaption("Pesquisa");
        throw;
    }
    F_PesquisaGlobal5->SetCaption("Pesquisa");
    if (escolhido.IsNullOrEmpty())
        return;
    EditaItem();
    GravaItem(*this, "ID_CAMPANHA_FIFO", escolhido);
    // Storing the id is not enough: the exit handler checks the campaign and fills in the
    // description and price. It reads the id from the record, hence the write first.
    edtI_CamanhaFIFOExit(&edtI_CamanhaFIFO);
}

// Validates the item's campaign and brings description and unit price into line with it. Typed and
// searched campaigns both pass through here.
void TF_DigitacaoPedidoDetalheProduto::edtI_CamanhaFIFOExit(Component* Sender) {
    (void)Sender;
    if (!MainTable || !MainTable->Active())
        return;
    const double campanha = NumeroItem(*this, "ID_CAMPANHA_FIFO");
    const std::string produto = TextoItem(*this, "CODIGO_PRODUTO");
    if (campanha != 0) {
        const rtl::Variant descricao =
            Valor("SELECT DESCRICAO FROM VELTA_VEN.CAMPANHA_FIFO WHERE ID_CAMPANHA_FIFO = :ID",
                  {{"ID", campanha}});
        // A campaign whose description is null is treated like one that doesn't exist.
        if (!descricao.IsNullOrEmpty()) {
            // On refusal the handler stops before the description and price are written; the id
            // stays in the record for the user to correct.
            if (!CampanhaVigente(produto)) {
                Aviso("Data de vigência da campanha " + rtl::FormatFloat("0", campanha) +
                      " está fora da data de emissão deste pedido!");
                if (edtI_CamanhaFIFO.CanFocus())
                    edtI_CamanhaFIFO.SetFocus();
                return;
            }
            EditaItem();
            GravaItem(*this, "DESCRICAO_CAMPANHA", descricao);
            // The price is fetched again once the campaign has been accepted, and replaces the
            // unit price on the item.
            GravaItem(*this, "VALOR_UNITARIO", RetornaPrecoProduto(produto).ToDouble());
        } else if (edtI_CamanhaFIFO.CanFocus()) {
            // Reached when the edit can take the focus. If it can't, for instance while the panel
            // is hidden, an unknown campaign is passed over silently and the record is left alone.
            Aviso("Não foi localizado Campanha. Por favor verifique.");
            EditaItem();
            GravaItem(*this, "DESCRICAO_CAMPANHA", rtl::Variant::Null());
            edtI_CamanhaFIFO.SetFocus();
            return;
        } else {
            return;
        }
    } else {
        // No campaign: the description is blanked so that it doesn't outlive the id. The unit
        // price is not recalculated on this path.
        EditaItem();
        GravaItem(*this, "DESCRICAO_CAMPANHA", "");
    }
    // The sales-quota stock is not kept in this installation (no stock row).
}
