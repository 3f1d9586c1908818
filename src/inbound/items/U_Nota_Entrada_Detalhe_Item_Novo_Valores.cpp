// The item form: quantities, unit value, discount, product value, IPI and
// freight, the item total and the average unit cost along the invoice's
// complements and origins.

#include <set>
#include <utility>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/items/CalculosItemEntrada.h"
#include "inbound/items/CamposItem.h"
#include "inbound/items/CustoMedioUnitario.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Currency.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::FirstRow;
using inbound_items::DinheiroEdit;
using inbound_items::Numero;
using inbound_items::NumeroEdit;
using rtl::Currency;

namespace {

// A missing column and a null one both read as 0, so arithmetic on the result needs no test of its
// own, but it cannot tell either case from a stored zero.
double Campo(db::Dataset& d, const char* campo) {
    db::Field* f = d.FindField(campo);
    return (f == nullptr || f->IsNull()) ? 0 : f->AsFloat();
}

// A column the dataset does not have is skipped without any error. The edit state is not checked
// here, so the caller has to make sure the record is open for writing.
void Escreve(db::Dataset& d, const char* campo, double numero) {
    if (db::Field* f = d.FindField(campo))
        f->SetAsFloat(numero);
}

void Escreve(db::Dataset& d, const char* campo, Currency valor) {
    Escreve(d, campo, valor.ToDouble());
}

}  // namespace

// The leading :: picks the global function. Without it the call would find this method again and
// recurse without end.
double TF_Nota_Entrada_Detalhe_Item_Novo::Redonda(int casasDecimais, double VR) {
    return ::Redonda(casasDecimais, VR);
}

Currency TF_Nota_Entrada_Detalhe_Item_Novo::RedondaValores(unsigned char Casas, Currency Vr) {
    return ::RedondaValores(Casas, Vr);
}

// Turns quantity, unit value and discount into VALOR_MERCADORIA, the net product value. Quantity 4
// at 25 with a 10 percent discount gives a gross of 100, a discount of 10 and a stored 90.
// Valor_Total reads that column, so it has to run after this method to pick up the new value.
void TF_Nota_Entrada_Detalhe_Item_Novo::Valor_Total_Item(Component*) {
    db::Dataset& item = Item();
    // Quantity times unit value (both beyond an amount's decimals), to the
    // cent by the database.
    const Currency bruto = Currency::FromDouble(
        Redonda(2, Valor("QUANTIDADE_CONVERSAO") * Valor("VALOR_UNITARIO_ITEM")));
    // A discount amount above the gross is set to zero here, before the discount is read again
    // below, so the product value is then computed without it.
    if (Dinheiro("VALOR_DESCONTO_ITEM") > bruto) {
        MessageDlg("O Valor do Desconto não pode ser maior que o Total de Produtos/Serviços.",
                   MsgDlgType::mtWarning, mbOK);
        Escreve(item, "VALOR_DESCONTO_ITEM", 0);
        if (DBEdit17.CanFocus())
            DBEdit17.SetFocus();
    }
    // A nonzero percentage takes precedence over the discount amount. The amount column is not
    // rewritten from the percentage.
    const double percentual = Valor("PERCENTUAL_DESCONTO_ITEM");
    const Currency desconto =
        percentual != 0 ? bruto.Percent(Taxa(percentual)) : Dinheiro("VALOR_DESCONTO_ITEM");
    // A zero gross leaves the column untouched, so a product value typed without a quantity or
    // unit value survives and Valor_Unitario_Item can work back from it.
    if (bruto != Currency())
        Escreve(item, "VALOR_MERCADORIA", bruto - desconto);
}

// No discount term appears because VALOR_MERCADORIA is already net of it. Product 90, IPI 9 and
// ICMS ST 5 give 104.
void TF_Nota_Entrada_Detalhe_Item_Novo::Valor_Total(Component*) {
    Escreve(Item(), "VALOR_TOTAL",
            Dinheiro("VALOR_MERCADORIA") + Dinheiro("VALOR_IPI") + Dinheiro("VALOR_ICMS_ST"));
}

// Works in the opposite direction to Valor_Total_Item, from the net product value back to the unit
// value. A net 90 with 10 percent discount is 90 * 100 / 90 = 100 gross, and over quantity 4 that
// gives 25.
void TF_Nota_Entrada_Detalhe_Item_Novo::Valor_Unitario_Item(Component*) {
    const Currency mercadoria = Dinheiro("VALOR_MERCADORIA");
    const double percentual = Valor("PERCENTUAL_DESCONTO_ITEM");
    const double quantidade = Valor("QUANTIDADE_CONVERSAO");
    // A unit value already above zero is kept; this method only fills one that is lacking.
    if (!(mercadoria > Currency()) || Valor("VALOR_UNITARIO_ITEM") > 0)
        return;
    // Without a quantity or with the whole value discounted there is no unit value.
    if (quantidade == 0 || percentual >= 100)
        return;
    // The return above keeps the divisor, 100 minus the percentage, greater than zero. Without a
    // percentage the discount amount is added back instead: 90 plus 10 gives 100.
    const Currency bruto = percentual > 0 ? mercadoria.MulDiv(Taxa(100), Taxa(100 - percentual))
                                          : mercadoria + Dinheiro("VALOR_DESCONTO_ITEM");
    // The unit value keeps every digit of the division.
    Escreve(Item(), "VALOR_UNITARIO_ITEM", bruto.ToDouble() / quantidade);
}

// Stores the average unit cost in VALOR_UNITARIO, which is a different column from the typed
// VALOR_UNITARIO_ITEM. It does nothing unless the item is being edited and its invoice is
// available, since the cost chain starts from the invoice's keys.
void TF_Nota_Entrada_Detalhe_Item_Novo::Valor_Unitario(Component*) {
    if (MainTable == nullptr || !MainTable->Active() || !ItemEditando())
        return;
    db::Dataset& item = Item();
    if (Nota() == nullptr)
        return;
    const inbound::NotaCustoMedio inicio =
        inbound::NotaInicialCusto(NotaValor("SEQUENCIAL_NOTA_ENTRADA"), NotaValor("CODIGO_EMPRESA"),
                                  NotaValor("SEQUENCIAL_CATEGORIA_ENTRADA"),
                                  NotaValor("CODIGO_CLIENTE"), NotaValor("CODIGO_FORNECEDOR"));
    // The callback supplies this item's own figures to the chain. It first copies the invoice
    // totals into the item and recalculates the rate differential, and only then reads the
    // columns, so the cost is built on current values and not on those left from an earlier
    // calculation.
    const double custo = inbound::CustoMedioCadeia(inicio, Valor("CODIGO_MATERIAL"), false, [&]() {
        inbound_items::Atualiza(item, "CODIGO_EMPRESA", NotaValor("CODIGO_EMPRESA"));
        inbound_items::Atualiza(item, "TOTAL_PRODUTOS_NOTA", NotaValor("TOTAL_PRODUTOS"));
        inbound_items::Atualiza(item, "DESCONTOS_NOTA", NotaValor("DESCONTOS"));
        inbound_items::Atualiza(item, "DESPESAS_ACESSORIAS_NOTA", NotaValor("DESPESAS_ACESSORIAS"));
        inbound_items::Atualiza(item, "FRETE_NOTA", NotaValor("FRETE"));
        CalculaDiferencialAliquota();
        return inbound::LeItemCusto([&item](const char* campo) { return Campo(item, campo); });
    });
    // The old cost has to be taken before the column is overwritten, or old and new would be
    // equal.
    Custo_medio_unit_old = Valor("VALOR_UNITARIO");
    inbound_items::Atualiza(item, "VALOR_UNITARIO", custo);
    Custo_medio_unit_new = custo;
    if (custo > 0)
        Base_Depreciacao_Bem();
}

// Adds desconto_item to the discounts stored for the invoice's other items and lets the header
// discount be typed only while that sum is zero. Stored discounts of 10 and 5 plus 2.50 here give
// 17.50, so the header field is locked and the result is false. With gravar_valor "S" the sum is
// also written to the header; without a header nothing happens and the result is false.
bool TF_Nota_Entrada_Detalhe_Item_Novo::configurarCampoDesconto(double sequencial_item_entrada,
                                                                Currency desconto_item,
                                                                const std::string& gravar_valor) {
    if (cabecalho_ == nullptr || cabecalho_->MainTable == nullptr)
        return false;
    db::Dataset& nota = *cabecalho_->MainTable;
    db::Params p;
    p.CreateParam("NOTA").SetValue(nota.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    // The item's own stored row is left out because desconto_item stands in for it; otherwise its
    // discount would count twice. With 0 no row is excluded and all the invoice's items are
    // summed.
    p.CreateParam("ITEM").SetAsFloat(sequencial_item_entrada);
    const auto linha = FirstRow(
        "SELECT /*PRG #1754*/ NVL(SUM(COALESCE(I.VALOR_DESCONTO_ITEM, 0)), 0) DESCONTO"
        "  FROM VELTA_MAT.ITEM_ENTRADA I"
        " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA"
        "   AND (:ITEM = 0 OR I.SEQUENCIAL_ITEM_ENTRADA <> :ITEM)",
        p);
    const Currency soma =
        (linha ? rtl::CurrencyOf(linha->Field("DESCONTO")) : Currency()) + desconto_item;
    const bool livre = soma == Currency();
    cabecalho_->DBEdit8.SetEnabled(livre);
    cabecalho_->DBEdit8.SetColor(livre ? clWindow : clMenu);
    if (gravar_valor == "S") {
        // Only a browsing header needs to be switched to editing; one already being edited or
        // inserted stays in its state.
        if (nota.State() == db::DatasetState::Browse)
            nota.Edit();
        nota.FieldByName("DESCONTOS").SetAsFloat(soma.ToDouble());
    }
    return livre;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::HabilitaDescontoItem(bool habilita) {
    for (DBEdit* e : {&DBEdit12, &DBEdit17}) {
        e->SetEnabled(habilita);
        e->SetColor(habilita ? clWindow : clBtnFace);
    }
}

// The query is closed and reopened because a new parameter value does not by itself fetch the
// units of another material.
void TF_Nota_Entrada_Detalhe_Item_Novo::AbreUnidades() {
    Q_Unidade.Close();
    Q_Unidade.ParamByName("MATERIAL").SetAsFloat(Valor("CODIGO_MATERIAL"));
    Q_Unidade.Open();
}

// Another unit can mean another conversion factor, so the quantity's exit logic is run again as if
// that field had been left.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBLookupComboBox1KeyUp(Component*, Word&, ShiftState) {
    ValorExit(&DBEdit13);
}

// Switches the stock quantity between calculated and typed. The flag set here is what makes
// ValorExit fill QUANTIDADE_UND from the conversion factor.
void TF_Nota_Entrada_Detalhe_Item_Novo::ConfiguraQuantidadeEstoque(bool calculada) {
    vCalculaQtdeEstoque = calculada;
    DBTxtQdtEstoque.SetReadOnly(calculada);
    DBTxtQdtEstoque.SetTabStop(!calculada);
    DBTxtQdtEstoque.SetColor(calculada ? clBtnFace : clWindow);
    ui::Font f = DBTxtQdtEstoque.Font();
    f.FontColor = calculada ? clNavy : clWindowText;
    f.Style = calculada ? FontStyles{fsBold} : FontStyles{0};
    DBTxtQdtEstoque.SetFont(f);
    // In typed mode the box count is hidden, and cleared if the item is being edited, so that no
    // value stays behind where the user cannot see it.
    if (calculada)
        return;
    Label19.SetVisible(false);
    DBEdit19.SetVisible(false);
    if (db::Field* caixas = Item().FindField("QUANTIDADE_CAIXA");
        caixas != nullptr && ItemEditando())
        caixas->Clear();
}

// Locks quantity, unit value and product value while an occurrence report is linked to the
// invoice, and unlocks them when there is none. For categories that do not ask for a report, the
// fields keep whatever state they had.
void TF_Nota_Entrada_Detalhe_Item_Novo::verificaBoletimNotaEntrada() {
    if (CategoriaValor("SOLICITAR_BOLETIM_OCORRENCIA") != 1)
        return;
    const bool boletim = PossuiBoletimOcorrencia();
    if (boletim)
        MessageDlg(
            "Não é possível alterar o \"Valor Produtos\", pois existe Boletim de Ocorrencia "
            "vinculado na Nota de Entrada ",
            MsgDlgType::mtWarning, mbOK);
    for (DBEdit* e : {&DBEdit13, &DBEdit3, &DBEdit14})
        e->SetEnabled(!boletim);
}

// Keeps the value as it was on entry, which ValorExit compares with the new one to tell a real
// change from a mere pass through the field. The report check comes first and may disable the very
// field being entered; ValorExit then ignores it.
void TF_Nota_Entrada_Detalhe_Item_Novo::ValorEnter(Component* Sender) {
    if (Sender == &DBEdit13 || Sender == &DBEdit3 || Sender == &DBEdit14)
        verificaBoletimNotaEntrada();
    Lembra(Sender, {{&DBEdit3, &valor_unitario_Old},
                    {&DBEdit12, &desconto_Old},
                    {&DBEdit17, &valorDescontoOld},
                    {&DBEdit14, &valor_total_Old},
                    {&DBEdit15, &valor_ipi_Old},
                    {&DBEdit46, &valor_frete_Old},
                    {&DBEdit13, &quantidade_Old}});
}

// Recalculates what depends on the field just left, resets the release boxes if the value really
// changed, and then calls Verifica for the taxes.
void TF_Nota_Entrada_Detalhe_Item_Novo::ValorExit(Component* Sender) {
    auto* e = dynamic_cast<DBEdit*>(Sender);
    if (e == nullptr || !e->Enabled() || e->ReadOnly() || !ItemEditando())
        return;
    const double v = NumeroEdit(*e);
    const Currency dinheiro = DinheiroEdit(*e);
    bool mudou = false;
    bool soIcmsIpi = false;
    if (e == &DBEdit3) {
        valor_unitario_new = v;
        Valor_Total_Item(Sender);
        Valor_Total(Sender);
        Valor_Unitario(Sender);
        mudou = valor_unitario_new != valor_unitario_Old;
    } else if (e == &DBEdit12) {
        Valor_Total_Item(Sender);
        Valor_Total(Sender);
        Valor_Unitario(Sender);
        desconto_New = Valor("PERCENTUAL_DESCONTO_ITEM");
        mudou = desconto_New != desconto_Old;
    } else if (e == &DBEdit17) {
        valorDescontoNew = dinheiro;
        mudou = valorDescontoNew != valorDescontoOld;
        if (mudou) {
            // The header discount has to be written before Valor_Unitario runs, because the cost
            // calculation copies the header's DESCONTOS into the item.
            configurarCampoDesconto(Valor("SEQUENCIAL_ITEM_ENTRADA"), valorDescontoNew, "S");
            Valor_Total_Item(Sender);
            Valor_Total(Sender);
            Valor_Unitario(Sender);
        }
    } else if (e == &DBEdit14) {
        Valor_Total(Sender);
        // A typed product value leads to the average cost and to a lacking unit value only when
        // the category has ESTOQUE set to 1.
        if (cabecalho_ != nullptr && CategoriaValor("ESTOQUE") == 1) {
            Valor_Unitario(Sender);
            Valor_Unitario_Item(Sender);
        }
        valor_total_New = Dinheiro("VALOR_MERCADORIA");
        mudou = valor_total_New != valor_total_Old;
    } else if (e == &DBEdit15) {
        Valor_Total(Sender);
        Valor_Unitario(Sender);
        valor_ipi_New = dinheiro;
        mudou = valor_ipi_New != valor_ipi_Old;
        soIcmsIpi = true;
    } else if (e == &DBEdit46) {
        Valor_Total(Sender);
        Valor_Unitario(Sender);
        valor_frete_New = dinheiro;
        mudou = valor_frete_New != valor_frete_Old;
    } else if (e == &DBEdit13) {
        if (vCalculaQtdeEstoque) {
            db::Params p;
            p.CreateParam("MATERIAL")
                .SetAsInteger(static_cast<std::int64_t>(Valor("CODIGO_MATERIAL")));
            p.CreateParam("UNIDADE").SetAsString(Texto("CODIGO_UNIDADE_MEDIDA"));
            const auto fator = FirstRow(
                "SELECT /*PRG #1757*/ VELTA_MAT.F_FATOR_CONVERSAO_COMPRA(:MATERIAL, :UNIDADE)"
                " FATOR FROM DUAL",
                p);
            // With a factor of 12, a quantity of 5 is stored as 60. If the query returns no row,
            // the factor is 1.
            Escreve(Item(), "QUANTIDADE_UND",
                    (fator ? Numero(fator->Field("FATOR")) : 1) * Valor("QUANTIDADE_CONVERSAO"));
        }
        Valor_Total_Item(Sender);
        Valor_Unitario(Sender);
        Valor_Total(Sender);
        quantidade_new = v;
        mudou = quantidade_new != quantidade_Old;
        // The unit combo box calls this method without going through ValorEnter. Moving the old
        // value forward keeps a change from 5 to 8 from being counted again on the next call.
        quantidade_Old = quantidade_new;
    }
    // The boxes have to be reset before the Verifica calls below, which take their arguments from
    // them. A new unit value resets the exemption box too, while an IPI change touches only the
    // ICMS and IPI boxes.
    if (mudou) {
        if (e == &DBEdit3)
            ResetaLiberados({&chkLiberadaBaseICMS, &chkLiberadoICMS, &chkLiberadoIPI,
                             &chkLiberadoCOFINS, &chkLiberadoPIS, &chkLiberadoISS,
                             &chkLiberadaValorDesoneracao});
        else if (soIcmsIpi)
            ResetaLiberados({&chkLiberadaBaseICMS, &chkLiberadoICMS, &chkLiberadoIPI});
        else
            ResetaLiberados({&chkLiberadaBaseICMS, &chkLiberadoICMS, &chkLiberadoIPI,
                             &chkLiberadoCOFINS, &chkLiberadoPIS, &chkLiberadoISS});
    }
    if (soIcmsIpi) {
        Verifica(!chkLiberadaBaseICMS.Checked(), !chkLiberadoICMS.Checked(), mudou,
                 !chkLiberadoIPI.Checked(), false, false, false, false, false, false);
        return;
    }
    Verifica(!chkLiberadaBaseICMS.Checked(), !chkLiberadoICMS.Checked(), mudou,
             !chkLiberadoIPI.Checked(), mudou, mudou, !chkLiberadoPIS.Checked(),
             !chkLiberadoCOFINS.Checked(), !chkLiberadoISS.Checked(), false);
}

// Requests every check but the last, whatever the release boxes said before. The Visible test
// ignores clicks raised while the form is not on screen.
void TF_Nota_Entrada_Detalhe_Item_Novo::cbNaoConsideraDescontoClick(Component*) {
    if (!Visible() || !ItemEditando())
        return;
    ResetaLiberados({&chkLiberadaBaseICMS, &chkLiberadoICMS, &chkLiberadoIPI, &chkLiberadoCOFINS,
                     &chkLiberadoPIS, &chkLiberadoISS});
    Verifica(true, true, true, true, true, true, true, true, true, false);
}
