// The inbound-invoice header: a change of the products value, the discount
// or the accessory expenses apportions the invoice's discount and expenses
// over its items again, recomputes their ICMS and cost distribution, gives
// the cent the apportionment leaves over to the item of highest value (and
// to its last distribution row) and rebuilds the generated tax lines. The
// items' updates are one transaction.

#include <cstdio>
#include <string>
#include <vector>

#include "framework/global/Controls.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/InboundTax.h"
#include "inbound/header/ConsultaNota.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using velta::inbound::MoedaCampo;

namespace {

// A column the dataset lacks, a null and an empty text all read as 0, so the flag tests against 1
// take them as not set and the amounts as nothing.
double NumeroRateio(const db::Dataset& d, const char* campo) {
    const db::Field* f = d.FindField(campo);
    return f == nullptr || f->IsNull() || f->AsString().empty() ? 0 : f->AsFloat();
}

// One item as it stood before the first UPDATE. aliquota, reducao, base and icms go through the
// calculation and are then stored from here, while descontoAntes and despesasAntes stay untouched
// as the old values the distribution procedure asks for. descontoItem is the discount typed on the
// item itself, not its share of the invoice's. The loop in reprocessaRateioItens fills it by
// position, so a field added or moved here has to be added or moved there too.
struct ItemRateio {
    rtl::Variant chave;
    rtl::Currency mercadoria, frete, ipi;
    double tipo, naoConsidera, diferido;
    rtl::Currency descontoItem;
    double modalidade;
    rtl::Currency pauta;
    double aliquota, reducao;
    rtl::Currency base, icms, descontoAntes, despesasAntes;
};

}  // namespace

// Decides whether a change is worth a new apportionment, by comparing the new_ values with the
// old_ ones of the last run. It leaves without touching the items when nothing changed, when there
// is no discount or expense before or after, or when the count of items gives 0. A refused
// confirmation puts the old values back; otherwise reprocessaRateioItens does the work.
void TF_Nota_Entrada_Detalhe_Novo::RecalculaImpostoItens() {
    // Moving the focus to the products value leaves the field again.
    if (recalculando_)
        return;
    db::Dataset& nota = Nota();
    // Expenses are spread in proportion to products plus service, so they are refused only when
    // both are zero: 50.00 of expenses with no products but a service of 300.00 goes through.
    if (new_despesas_acessorias > rtl::Currency() && new_total_produtos == rtl::Currency() &&
        MoedaCampo(nota, "VALOR_SERVICO") == rtl::Currency()) {
        MessageBox(
            "Para informar despesas acessórias o campo Valor Produtos deve ser maior que "
            "zero!",
            ".:: Erro ::.", MB_OK | MB_ICONERROR);
        recalculando_ = true;
        if (DBEdit7.CanFocus())
            DBEdit7.SetFocus();
        // The flag has to be down again before Abort leaves the method; left up, each later call
        // would return at the first test.
        recalculando_ = false;
        rtl::Abort();
    }
    if (new_total_produtos == old_total_produtos && new_descontos == old_descontos &&
        new_despesas_acessorias == old_despesas_acessorias)
        return;
    const rtl::Currency zero;
    // Both sides are tested because a discount that goes from 30.00 to zero still has to be taken
    // off the items. Only when neither amount was or is positive does a new products value leave
    // nothing to spread.
    if (old_despesas_acessorias <= zero && new_despesas_acessorias <= zero &&
        old_descontos <= zero && new_descontos <= zero)
        return;
    db::Params p;
    p.CreateParam("NOTA").SetValue(nota.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    // An aggregate without GROUP BY gives one row even for an invoice without items. MAX is 1 as
    // soon as one item was changed by hand, and COUNT over the column skips nulls, so QUANTIDADE
    // is the number of items whose flag holds a value.
    const auto manual = framework::FirstRow(
        " SELECT /*PRG #1754*/ MAX(nvl(tributacao_alterada_manual,0)) tributacao_alterada_manual, "
        " COUNT(tributacao_alterada_manual) QUANTIDADE FROM VELTA_MAT.ITEM_ENTRADA"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA",
        p);
    if (!manual || manual->Field("QUANTIDADE").AsFloat() == 0)
        return;
    // The question comes up only when some item carries the manual flag, and any answer but Yes,
    // closing the box included, counts as a refusal.
    if (!manual->Field("TRIBUTACAO_ALTERADA_MANUAL").IsNull() &&
        manual->Field("TRIBUTACAO_ALTERADA_MANUAL").AsFloat() == 1 &&
        MessageBox("Existem tributações que foram alteradas manualmente, devido a essa alteração "
                   "as tributações serão reprocessadas e as alterações manuais serão perdidas, "
                   "deseja continuar?",
                   ".:: Atenção ::.", MB_YESNO | MB_ICONWARNING) != IDYES) {
        // The fields can be written only while the dataset is being edited or inserted, so it is
        // put into edit first if it is not yet.
        if (!Editando())
            nota.Edit();
        nota.FieldByName("TOTAL_PRODUTOS").SetAsFloat(old_total_produtos.ToDouble());
        nota.FieldByName("DESCONTOS").SetAsFloat(old_descontos.ToDouble());
        nota.FieldByName("DESPESAS_ACESSORIAS").SetAsFloat(old_despesas_acessorias.ToDouble());
        // The new_ values go back together with the fields. If they kept the refused amounts, the
        // next call would find them different from the old_ ones and ask again.
        new_total_produtos = old_total_produtos;
        new_descontos = old_descontos;
        new_despesas_acessorias = old_despesas_acessorias;
        return;
    }
    reprocessaRateioItens();
}

// Works in two passes: the first copies the items into memory and adds up their own discounts, the
// second calculates and stores each item inside the transaction. The cent left over is settled
// before the commit, since it needs all the shares in place, and the old_ values move forward only
// once everything went through.
void TF_Nota_Entrada_Detalhe_Novo::reprocessaRateioItens() {
    db::Dataset& nota = Nota();
    const rtl::Variant chaveNota = nota.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    const rtl::Currency descontos = MoedaCampo(nota, "DESCONTOS");
    const rtl::Currency despesas = MoedaCampo(nota, "DESPESAS_ACESSORIAS");
    // The whole that each item's merchandise value is measured against: an item of 250.00 on an
    // invoice of 800.00 products and 200.00 service weighs a quarter.
    const rtl::Currency total =
        MoedaCampo(nota, "TOTAL_PRODUTOS") + MoedaCampo(nota, "VALOR_SERVICO");
    AbreItens();
    rtl::Currency descontosItens;
    // The items have to be collected first because the discount to apportion depends on the sum of
    // the discounts of all of them, known only after the last row.
    std::vector<ItemRateio> itens;
    for (Q_Item_Entrada.First(); !Q_Item_Entrada.Eof(); Q_Item_Entrada.Next()) {
        const db::Dataset& i = Q_Item_Entrada;
        descontosItens += MoedaCampo(i, "VALOR_DESCONTO_ITEM");
        // A positive unit value replaces the usual base by unit times converted quantity, so 2.50
        // on 40 gives 100.00; otherwise zero is handed on.
        const rtl::Currency unitarioPauta = MoedaCampo(i, "VALOR_UNITARIO_PAUTA");
        const rtl::Currency pauta =
            unitarioPauta > rtl::Currency()
                ? unitarioPauta.Times(NumeroRateio(i, "QUANTIDADE_CONVERSAO"))
                : rtl::Currency();
        // The values follow the field order of ItemRateio. IPI enters only when the item is marked
        // to have it in the ICMS base, and the last two values are the apportioned amounts still
        // stored from the previous run.
        itens.push_back(
            {i.FieldByName("SEQUENCIAL_ITEM_ENTRADA").Value(), MoedaCampo(i, "VALOR_MERCADORIA"),
             MoedaCampo(i, "VALOR_FRETE"),
             NumeroRateio(i, "DESTACA_IPI_BASE_CALCULO_ICMS") == 1 ? MoedaCampo(i, "VALOR_IPI")
                                                                   : rtl::Currency(),
             NumeroRateio(i, "CODIGO_TIPO_TRIBUTACAO"), NumeroRateio(i, "NAO_CONSIDERA_DESCONTO"),
             NumeroRateio(i, "ICMS_DIFERIDO"), MoedaCampo(i, "VALOR_DESCONTO_ITEM"),
             NumeroRateio(i, "MODALIDADE_ICMS"), pauta, NumeroRateio(i, "ICMS"),
             NumeroRateio(i, "REDUCAO_ICMS"), MoedaCampo(i, "BASE_CALCULO_ICMS"),
             MoedaCampo(i, "VALOR_ICMS_NFE"), MoedaCampo(i, "DESCONTO_NOTA"),
             MoedaCampo(i, "DESPESAS_ACESSORIAS")});
    }
    // Discounts typed on the items take the place of the invoice's apportionment: with 10.00 on
    // one item the amount passed to the calculation is zero, and with none it is the full header
    // discount.
    const rtl::Currency rateado = descontosItens == rtl::Currency() ? descontos : rtl::Currency();
    db::Database& base = framework::DataBase();
    // Inside a transaction someone else opened, this run only joins in: it neither commits nor
    // rolls back, and the exception passed on leaves that decision to the one who started it.
    const bool propria = !base.InTransaction();
    if (propria)
        base.StartTransaction();
    try {
        for (ItemRateio& i : itens) {
            rtl::Currency descontoItem, despesasItem;
            // The locals descontoItem and despesasItem come back with this item's shares;
            // i.descontoItem, further on in the list, is the item's own discount going in.
            CalculaICMSItemEntrada(i.aliquota, i.reducao, i.base, rateado, i.mercadoria, total,
                                   despesas, i.frete, i.ipi, i.tipo, 0, descontoItem, despesasItem,
                                   i.icms, 1, 1, chaveNota.AsFloat(), i.chave.AsFloat(),
                                   static_cast<int>(i.naoConsidera), 0, i.diferido, i.descontoItem,
                                   i.modalidade, i.pauta);
            db::Params u;
            u.CreateParam("sequencial_item_entrada").SetValue(i.chave);
            u.CreateParam("despesas_acessorias").SetAsFloat(despesasItem.ToDouble());
            u.CreateParam("icms").SetAsFloat(i.aliquota);
            u.CreateParam("reducao_icms").SetAsFloat(i.reducao);
            u.CreateParam("base_calculo_icms").SetAsFloat(i.base.ToDouble());
            u.CreateParam("valor_icms_nfe").SetAsFloat(i.icms.ToDouble());
            // The stored taxes are calculated ones again, so the manual mark goes and the next
            // change does not ask for confirmation because of this item.
            u.CreateParam("tributacao_alterada_manual").SetAsFloat(0);
            u.CreateParam("desconto_nota").SetAsFloat(descontoItem.ToDouble());
            // ACRESCIMO_NOTA and DESPESAS_ACESSORIAS receive the same share and must stay equal,
            // because ajustaResiduoRateio measures the difference on the first and corrects both.
            // The LIBERADO_ marks are cleared along with the old tax values.
            base.ExecSQL(
                "UPDATE VELTA_MAT.ITEM_ENTRADA SET DESPESAS_ACESSORIAS = :despesas_acessorias,"
                " ACRESCIMO_NOTA = :despesas_acessorias, ICMS = :icms, REDUCAO_ICMS = "
                ":reducao_icms,"
                " BASE_CALCULO_ICMS = :base_calculo_icms, VALOR_ICMS_NFE = :valor_icms_nfe,"
                " TRIBUTACAO_ALTERADA_MANUAL = :tributacao_alterada_manual,"
                " DESCONTO_NOTA = :desconto_nota, LIBERADO_VALOR_ICMS_NFE = 0,"
                " LIBERADO_VALOR_IPI_NFE = 0, LIBERADO_VALOR_PIS_NFE = 0,"
                " LIBERADO_VALOR_COFINS_NFE = 0, LIBERADO_VALOR_ISS = 0"
                " WHERE SEQUENCIAL_ITEM_ENTRADA = :sequencial_item_entrada",
                u);
            // The procedure gets the amounts before and after. The old ones come from the copy in
            // memory, as the row itself already holds the new shares.
            db::Params f;
            f.CreateParam("ITEM").SetValue(i.chave);
            f.CreateParam("OLD_DESCONTO_NOTA").SetAsFloat(i.descontoAntes.ToDouble());
            f.CreateParam("OLD_DESPESAS_ACESSORIAS").SetAsFloat(i.despesasAntes.ToDouble());
            f.CreateParam("NEW_DESCONTO_NOTA").SetAsFloat(descontoItem.ToDouble());
            f.CreateParam("NEW_DESPESAS_ACESSORIAS").SetAsFloat(despesasItem.ToDouble());
            base.ExecSQL(
                "BEGIN VELTA_MAT.PKG_ITEM_ENTRADA.ATUALIZAR_DISTRIBUICAO_FINANC(:ITEM,"
                " :OLD_DESCONTO_NOTA, :OLD_DESPESAS_ACESSORIAS, :NEW_DESCONTO_NOTA,"
                " :NEW_DESPESAS_ACESSORIAS); END;",
                f);
        }
        // Runs after the last item and in the same transaction, as its sums have to see every new
        // share, and a failure in it must undo them too.
        ajustaResiduoRateio(descontos, despesas, chaveNota.AsFloat());
        if (propria)
            base.Commit();
    } catch (...) {
        // The transaction may already be closed when the failure comes from the commit itself, so
        // it is checked before rolling back.
        if (propria && base.InTransaction())
            base.Rollback();
        throw;
    }
    // The updates went to the table and not through Q_Item_Entrada, so the items are opened again
    // before the tax lines are rebuilt from them.
    AbreItens();
    RefazTributacaoAutomatica();
    // From here the same amounts count as unchanged. After an exception these lines are not
    // reached, and a new attempt still sees the change.
    old_total_produtos = new_total_produtos;
    old_descontos = new_descontos;
    old_despesas_acessorias = new_despesas_acessorias;
}

void TF_Nota_Entrada_Detalhe_Novo::ajustaResiduoRateio(rtl::Currency desconto,
                                                       rtl::Currency despesas, double sequencial) {
    db::Database& base = framework::DataBase();
    db::Params p;
    p.CreateParam("NOTA").SetAsFloat(sequencial);
    p.CreateParam("DESCONTO").SetAsFloat(desconto.ToDouble());
    p.CreateParam("DESPESAS").SetAsFloat(despesas.ToDouble());
    // No row comes back unless the stored header total matches the items' sum to the cent; while
    // items are still missing, the difference would be their share and not a rounding rest. Equal
    // values are decided by the lowest item key, so the same item is picked each time.
    const auto maior = framework::FirstRow(
        "SELECT /*PRG #1754*/ I.SEQUENCIAL_ITEM_ENTRADA,"
        " :DESCONTO - (SELECT NVL(SUM(X.DESCONTO_NOTA), 0) FROM VELTA_MAT.ITEM_ENTRADA X"
        "   WHERE X.SEQUENCIAL_NOTA_ENTRADA = :NOTA) DIFERENCA_DESCONTO,"
        " :DESPESAS - (SELECT NVL(SUM(X.ACRESCIMO_NOTA), 0) FROM VELTA_MAT.ITEM_ENTRADA X"
        "   WHERE X.SEQUENCIAL_NOTA_ENTRADA = :NOTA) DIFERENCA_DESPESAS"
        " FROM VELTA_MAT.ITEM_ENTRADA I JOIN VELTA_MAT.NOTA_ENTRADA N"
        "   ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA"
        " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND (:DESCONTO > 0 OR :DESPESAS > 0)"
        "   AND ROUND(NVL(N.TOTAL_PRODUTOS, 0) + NVL(N.VALOR_SERVICO, 0), 2) ="
        "       (SELECT ROUND(NVL(SUM(X.VALOR_TOTAL), 0), 2) FROM VELTA_MAT.ITEM_ENTRADA X"
        "         WHERE X.SEQUENCIAL_NOTA_ENTRADA = :NOTA)"
        " ORDER BY I.VALOR_TOTAL DESC, I.SEQUENCIAL_ITEM_ENTRADA",
        p);
    if (maior) {
        // Rounded to cents before the comparison with zero, so a trace such as 0.004 causes no
        // update. The difference may be negative, and adding it then lowers the item's share.
        const rtl::Currency dDesconto =
            rtl::CurrencyOf(maior->Field("DIFERENCA_DESCONTO")).RoundedTo(2);
        const rtl::Currency dDespesas =
            rtl::CurrencyOf(maior->Field("DIFERENCA_DESPESAS")).RoundedTo(2);
        if (dDesconto != rtl::Currency() || dDespesas != rtl::Currency()) {
            db::Params r;
            r.CreateParam("ITEM").SetValue(maior->Field("SEQUENCIAL_ITEM_ENTRADA"));
            r.CreateParam("DD").SetAsFloat(dDesconto.ToDouble());
            r.CreateParam("DE").SetAsFloat(dDespesas.ToDouble());
            base.ExecSQL(
                "UPDATE VELTA_MAT.ITEM_ENTRADA SET DESCONTO_NOTA = NVL(DESCONTO_NOTA, 0) + :DD,"
                " ACRESCIMO_NOTA = NVL(ACRESCIMO_NOTA, 0) + :DE,"
                " DESPESAS_ACESSORIAS = NVL(DESPESAS_ACESSORIAS, 0) + :DE"
                " WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM",
                r);
            // Its distribution follows: the last row takes the difference.
            db::Params c;
            // Must follow the item's update, since it reads the corrected amounts. The target is
            // total plus expenses less discount plus retained ST: 500.00 + 20.00 - 33.34 gives
            // 486.66, and rows adding up to 486.67 put -0.01 on the one with the highest ID. Rows
            // belong to the item by invoice, material and warehouse, and without any of them
            // nothing is updated.
            c.CreateParam("ITEM").SetValue(maior->Field("SEQUENCIAL_ITEM_ENTRADA"));
            base.ExecSQL(
                "UPDATE VELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET VALOR = VALOR + (SELECT"
                " ROUND(NVL(I.VALOR_TOTAL, 0) + NVL(I.DESPESAS_ACESSORIAS, 0) -"
                " NVL(I.DESCONTO_NOTA, 0) + NVL(I.VALOR_ICMS_ST_RETIDO, 0) - (SELECT"
                " NVL(SUM(O.VALOR), 0) FROM VELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O"
                " WHERE O.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA"
                " AND O.CODIGO_MATERIAL = I.CODIGO_MATERIAL"
                " AND O.CODIGO_ALMOXARIFADO = I.CODIGO_ALMOXARIFADO), 2)"
                " FROM VELTA_MAT.ITEM_ENTRADA I WHERE I.SEQUENCIAL_ITEM_ENTRADA = :ITEM)"
                " WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = (SELECT MAX(O.ID_OBJETO_CUSTO_ITEM_ENTRADA)"
                " FROM VELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O JOIN VELTA_MAT.ITEM_ENTRADA I"
                " ON I.SEQUENCIAL_NOTA_ENTRADA = O.SEQUENCIAL_NOTA_ENTRADA"
                " AND I.CODIGO_MATERIAL = O.CODIGO_MATERIAL"
                " AND I.CODIGO_ALMOXARIFADO = O.CODIGO_ALMOXARIFADO"
                " WHERE I.SEQUENCIAL_ITEM_ENTRADA = :ITEM)",
                c);
        }
    }
    // The database function gives the value for each item's material, which is divided by
    // QUANTIDADE_UND; a zero or null quantity divides by 1 instead of failing.
    if (desconto > rtl::Currency()) {
        db::Params v;
        v.CreateParam("NOTA").SetAsFloat(sequencial);
        v.CreateParam("DESCONTO_NOTA").SetAsFloat(desconto.ToDouble());
        v.CreateParam("TOTAL_PRODUTOS").SetAsFloat(MoedaCampo(Nota(), "TOTAL_PRODUTOS").ToDouble());
        base.ExecSQL(
            " UPDATE VELTA_MAT.ITEM_ENTRADA SET VALOR_UNITARIO ="
            " VELTA_MAT.CALCULA_VALOR_UNITARIO(:NOTA, CODIGO_MATERIAL, :DESCONTO_NOTA,"
            " :TOTAL_PRODUTOS) / CASE WHEN NVL(QUANTIDADE_UND, 0) = 0 THEN 1 ELSE"
            " QUANTIDADE_UND END WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA",
            v);
    }
}
