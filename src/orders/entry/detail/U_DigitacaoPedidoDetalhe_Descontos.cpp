// The discounts tab of the order detail ("&Descontos"): which of the
// promotional, financial and special discounts the agent and the client
// allow, the discounts and ceilings of the commercial agreement, and the
// SUFRAMA rate of a client whose registration holds on the emission date.

#include <string>
#include <vector>

#include "orders/entry/U_DigitacaoPedido.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe_Tela.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto_Comum.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::orders::tela;
namespace oi = velta::orders::item;

// Builds three rows of discount controls on the tab and later fills, hides or locks them according
// to what one query says about the order's agent, client and commercial agreement. Setup binds
// each edit to a column of the order, so the display step works by writing to the order's record.
// Visualiza_Descontos needs the order query open and the controls already built; it also leaves
// the agreement's ceilings in promocional_ate, especial_ate and financeiro_ate. The layout is
// driven by a small table: an edit at top 32 gets its labels at 36.
void TF_DigitacaoPedidoDetalhe::MontaAbaDescontos() {
    db::DataSource* pedido =
        F_DigitacaoPedido != nullptr ? &F_DigitacaoPedido->DS_MainTable : nullptr;
    struct Linha {
        Label* legenda;
        DBEdit* campo;
        Label* percentual;
        const char* texto;
        const char* coluna;
        int topo;
    };
    for (const Linha& l :
         {Linha{&lblDescontoPromocional, &dbDescontoPromocional, &lblPercentualPromocional,
                "Desconto Promocional", "DESCONTO_PROMOCIONAL", 32},
          Linha{&lblDescontoFinanceiro, &dbDescontoFinanceiro, &lblPercentualFinanceiro,
                "Desconto Financeiro", "DESCONTO_DUPLICATA", 60},
          Linha{&lblDescontoEspecial, &dbDescontoEspecial, &lblPercentualEspecial,
                "Desconto Especial", "DESCONTO_ESPECIAL", 88}}) {
        Legenda(*l.legenda, TabSheet1, l.texto, 8, l.topo + 4, 130);
        Campo(*l.campo, TabSheet1, pedido, l.coluna, 140, l.topo, 70);
        Legenda(*l.percentual, TabSheet1, "%", 214, l.topo + 4, 12);
    }
    Legenda(lblDescontoSuframa, TabSheet1, "* Desconto referênte ao Suframa", 232, 36, 220);
    lblDescontoSuframa.SetVisible(false);
}

// Recomputes the tab from the current record: reads permissions and agreement values, decides
// whether the tab is shown, then settles the promotional discount and after it the financial and
// special ones. Writes go through grava, which asks for editing only when a value really changes.
void TF_DigitacaoPedidoDetalhe::Visualiza_Descontos() {
    db::Query& p = Pedido();
    if (!p.Active())
        return;
    const auto v = [&p](const char* coluna) { return p.FieldByName(coluna).Value(); };
    // The columns are used by position below: 0 to 3 permissions, 4 and 5 the SUFRAMA number and
    // validity, 6 to 11 the agreement's value and ceiling pairs, 12 the SUFRAMA rate. Inserting
    // one in the middle shifts the later indexes. REPRESENTANTE is an inner join, so a missing
    // agent gives no row, while an unknown UF still gives one, with rate 0.
    const std::vector<rtl::Variant> d = oi::Linha(
        "SELECT NVL(R.DESCONTO_PROMOCIONAL, 0), NVL(R.DESCONTO_CONCEDIDO, 0),"
        "       NVL(R.DESCONTO_ESPECIAL, 0), NVL(C.PERMITIR_DESCONTO_ESPECIAL, 0),"
        "       TRIM(NVL(C.NUMERO_SUFRAMA, C.SUFRAMA)), C.DATA_VALIDADE_SUFRAMA,"
        "       VELTA_VEN.PKG_CONDICAO_DESCONTO.VALOR_DESCONTO_PROMOCIONAL(:EMPRESA, :AGENTE,"
        "           :CLIENTE, :ESPECIE, :CONDICAO),"
        "       VELTA_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_PROMOCIONAL_ATE(:EMPRESA, :AGENTE,"
        "           :CLIENTE, :ESPECIE, :CONDICAO),"
        "       VELTA_VEN.PKG_CONDICAO_DESCONTO.VALOR_DESCONTO_ESPECIAL(:EMPRESA, :AGENTE,"
        "           :CLIENTE, :ESPECIE, :CONDICAO),"
        "       VELTA_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_ESPECIAL_ATE(:EMPRESA, :AGENTE,"
        "           :CLIENTE, :ESPECIE, :CONDICAO),"
        "       VELTA_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_FINANCEIRO(:EMPRESA, :AGENTE,"
        "           :CLIENTE, :ESPECIE, :CONDICAO),"
        "       VELTA_VEN.PKG_CONDICAO_DESCONTO.DESCONTO_FINANCEIRO_ATE(:EMPRESA, :AGENTE,"
        "           :CLIENTE, :ESPECIE, :CONDICAO),"
        "       NVL((SELECT MAX(G.DESCONTO_SUFRAMA) FROM VELTA_VEN.ITEM_GRUPO_ICMS G"
        "             WHERE G.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA"
        "               AND G.DESTINO = E.CODIGO_REGIAO_UF), 0)"
        "  FROM VELTA_FIN.CLIENTE C"
        "  LEFT JOIN VELTA_MAT.ESTADO E ON E.UF = C.UF"
        "  JOIN VELTA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = :AGENTE"
        " WHERE C.CODIGO_CLIENTE = :CLIENTE",
        {{"EMPRESA", v("CODIGO_EMPRESA")},
         {"AGENTE", v("CODIGO_REPRESENTANTE")},
         {"CLIENTE", v("CODIGO_CLIENTE")},
         {"ESPECIE", v("ID_ESPECIE_COBRANCA")},
         {"CONDICAO", v("SEQUENCIAL_CONDICAO_PAGAMENTO")},
         {"CATEGORIA", v("SEQUENCIAL_CATEGORIA_PEDIDO")}});
    // Without the agent or the client nothing is granted.
    const auto n = [&d](size_t i) { return i < d.size() ? oi::Numero(d[i]) : 0.0; };
    const bool agentePromocional = n(0) == 1, agenteConcede = n(1) == 1, agenteEspecial = n(2) == 1;
    const bool clienteEspecial = n(3) == 1;
    const double promocional = n(6), especial = n(8), financeiro = n(10), suframa = n(12);
    // Set before the early return, so the ceilings are renewed even when the tab ends up hidden.
    promocional_ate = n(7);
    especial_ate = n(9);
    financeiro_ate = n(11);
    const rtl::Variant emissao = v("DATA_EMISSAO");
    // The size test comes first because d[4] and d[5] are indexed directly, unlike the reads
    // through n. Int drops the time of day: an order issued at 14:30 on the last day of validity
    // still qualifies.
    const bool suframaValido = d.size() > 5 && !rtl::VarToStr(d[4]).empty() &&
                               !d[5].IsNullOrEmpty() && !emissao.IsNullOrEmpty() &&
                               rtl::Int(emissao.AsDateTime()) <= rtl::Int(d[5].AsDateTime());

    // Returning here, ahead of the first grava, means that hiding the tab writes nothing to the
    // order.
    if (!agentePromocional && promocional <= 0 && !agenteConcede && financeiro <= 0 &&
        !suframaValido && (!clienteEspecial || !agenteEspecial)) {
        TabSheet1.SetTabVisible(false);
        return;
    }
    TabSheet1.SetTabVisible(true);
    // A billed order keeps the discounts it was billed with.
    const bool faturado = p.FieldByName("SITUACAO").AsString() == "F";
    // The discounts are percentages.
    const auto grava = [&](const char* coluna, double percentual) {
        if (faturado)
            return;
        db::Field& f = p.FieldByName(coluna);
        // A null field counts as 0, so writing 0 over null, or 5 over 5, returns without putting
        // the order into editing.
        if (f.IsNull() ? percentual == 0 : oi::Numero(f.Value()) == percentual)
            return;
        EditaPedido();
        f.SetAsFloat(percentual);
    };
    const auto mostra = [](Label& legenda, DBEdit& campo, Label* percentual, bool visivel) {
        legenda.SetVisible(visivel);
        campo.SetVisible(visivel);
        // The SUFRAMA case passes null to leave the percent sign as it is.
        if (percentual != nullptr)
            percentual->SetVisible(visivel);
    };

    // Promotional: the SUFRAMA rate, else as the agent may grant it; an
    // agreement's discount is imposed.
    lblDescontoSuframa.SetVisible(suframaValido);
    if (suframaValido) {
        mostra(lblDescontoPromocional, dbDescontoPromocional, nullptr, true);
        dbDescontoPromocional.SetEnabled(false);
        grava("DESCONTO_PROMOCIONAL", suframa);
    } else if (!agentePromocional) {
        mostra(lblDescontoPromocional, dbDescontoPromocional, &lblPercentualPromocional, false);
        grava("DESCONTO_PROMOCIONAL", 0);
    } else {
        mostra(lblDescontoPromocional, dbDescontoPromocional, &lblPercentualPromocional, true);
        // This branch writes nothing, so a percentage already typed survives the refresh.
        dbDescontoPromocional.SetEnabled(true);
    }
    // Comes after the cases above so that the agreement wins: with a SUFRAMA rate of 7 and an
    // agreement of 3, the field ends at 3 and the edit is locked.
    if (promocional > 0) {
        grava("DESCONTO_PROMOCIONAL", promocional);
        mostra(lblDescontoPromocional, dbDescontoPromocional, &lblPercentualPromocional, true);
        dbDescontoPromocional.SetEnabled(false);
    }

    // Financial and special: as far as allowed, an agreement's discount imposed.
    struct Desconto {
        Label& legenda;
        DBEdit& campo;
        Label& percentual;
        const char* coluna;
        bool permitido;
        double acordo;
    };
    for (const Desconto& x :
         {Desconto{lblDescontoFinanceiro, dbDescontoFinanceiro, lblPercentualFinanceiro,
                   "DESCONTO_DUPLICATA", agenteConcede, financeiro},
          Desconto{lblDescontoEspecial, dbDescontoEspecial, lblPercentualEspecial,
                   "DESCONTO_ESPECIAL", clienteEspecial && agenteEspecial, especial}}) {
        mostra(x.legenda, x.campo, &x.percentual, x.permitido);
        x.campo.SetEnabled(x.permitido);
        // Clearing comes before the agreement test: with no permission and an agreement of 5, the
        // field goes to 0, then to 5, and is shown locked.
        if (!x.permitido)
            grava(x.coluna, 0);
        if (x.acordo > 0) {
            grava(x.coluna, x.acordo);
            mostra(x.legenda, x.campo, &x.percentual, true);
            x.campo.SetEnabled(false);
        }
    }
}
