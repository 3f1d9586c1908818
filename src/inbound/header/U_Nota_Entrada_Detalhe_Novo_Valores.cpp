// The inbound-invoice header: the value fields and the invoice total.

#include "framework/global/DataBaseAccess.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using rtl::Currency;

namespace {

double Numero(const db::Field& f) {
    return f.IsNull() ? 0 : f.AsFloat();
}

Currency Valor(const db::Dataset& d, const char* campo) {
    return Currency::FromDouble(Numero(d.FieldByName(campo)));
}

}  // namespace

// Freight, products, expenses, IPI, retained mono-phase ICMS, substitution
// tax and services less the discounts, in exact decimal. A value that cannot
// be added is shown and the total kept as it was.
void TF_Nota_Entrada_Detalhe_Novo::Valor_Total() {
    if (v_nf_importacao_cat108)
        return;
    db::Dataset& nota = Nota();
    try {
        if (!Editando())
            nota.Edit();
        Currency total;
        for (const char* c : {"FRETE", "TOTAL_PRODUTOS", "DESPESAS_ACESSORIAS", "VALOR_IPI",
                              "VICMSMONORETEN", "SUBSTITUICAO_ICMS", "VALOR_SERVICO"})
            total += Valor(nota, c);
        total -= Valor(nota, "DESCONTOS");
        nota.FieldByName("VALOR_TOTAL").SetAsFloat(total.ToDouble());
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        MessageBox(e.what(), ".:: Atenção ::.", MB_OK | MB_ICONWARNING);
    }
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit7Exit(Component*) {
    if (!Editando())
        return;
    if (Numero(Nota().FieldByName("TOTAL_PRODUTOS")) > 0)
        Valor_Total();
    new_total_produtos = rtl::CurrencyOf(Nota().FieldByName("TOTAL_PRODUTOS").Value());
    RecalculaImpostoItens();
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit9Exit(Component*) {
    if (!Editando())
        return;
    new_despesas_acessorias = rtl::CurrencyOf(Nota().FieldByName("DESPESAS_ACESSORIAS").Value());
    if (Numero(Nota().FieldByName("TOTAL_PRODUTOS")) > 0)
        Valor_Total();
    RecalculaImpostoItens();
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit8Exit(Component*) {
    if (!Editando())
        return;
    new_descontos = rtl::CurrencyOf(Nota().FieldByName("DESCONTOS").Value());
    if (F_Item != nullptr)
        F_Item->HabilitaDescontoItem(!(new_descontos > rtl::Currency()));
    if (Numero(Nota().FieldByName("TOTAL_PRODUTOS")) > 0)
        Valor_Total();
    RecalculaImpostoItens();
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit10Enter(Component*) {
    Valor_Total();
}

// The values as they were when the field was entered, which the exits
// compare with.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit7Enter(Component*) {
    old_total_produtos = rtl::CurrencyOf(Nota().FieldByName("TOTAL_PRODUTOS").Value());
    // A category of occurrence bulletins: the products value of an invoice
    // with bulletins linked is theirs and is not typed.
    if (solicita_boletim_ocorrencia != 1)
        return;
    const bool boletins = Q_BO.Active() && !Q_BO.IsEmpty();
    DBEdit7.SetReadOnly(boletins);
    if (boletins) {
        MessageBox(
            "Não é possível alterar o \"Valor Produtos\", pois existe Boletim de "
            "Ocorrencia vinculado na Nota de Entrada ",
            ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
        rtl::Abort();
    }
}

// The entry and emission dates of an own invoice of a bulletin category
// stay as the bulletins have them.
void TF_Nota_Entrada_Detalhe_Novo::DataComBoletim(DBDateEdit& data, const char* mensagem) {
    if (solicita_boletim_ocorrencia != 1)
        return;
    const bool bloqueia =
        Q_BO.Active() && !Q_BO.IsEmpty() && Numero(Nota().FieldByName("IMPRIME_NOTA")) == 1;
    data.SetReadOnly(bloqueia);
    if (bloqueia)
        MessageBox(mensagem, ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
}

void TF_Nota_Entrada_Detalhe_Novo::DBDateEdit1Enter(Component*) {
    DataComBoletim(DBDateEdit1,
                   "Não é possível alterar a \"Data de Entrada\", pois existe Boletim de "
                   "Ocorrencia vinculado na Nota de Entrada ");
}

void TF_Nota_Entrada_Detalhe_Novo::dbDataEmissaoEnter(Component*) {
    DataComBoletim(dbDataEmissao,
                   "Não é possível alterar a \"Data de Emissão\", pois existe Boletim de "
                   "Ocorrencia vinculado na Nota de Entrada ");
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit9Enter(Component*) {
    old_despesas_acessorias = rtl::CurrencyOf(Nota().FieldByName("DESPESAS_ACESSORIAS").Value());
}

// The items' sums (exact decimal) into the invoice, which is saved and put
// back in edit: the freight and substitution tax cannot be typed here.
void TF_Nota_Entrada_Detalhe_Novo::AtualizaValorNota() {
    db::Dataset& nota = Nota();
    db::Params p;
    p.CreateParam("NOTA").SetValue(nota.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    const auto somas = framework::FirstRow(
        "SELECT /*PRG #1754*/ NVL(SUM(I.VALOR_ICMS_ST), 0) SUBSTITUICAO_ICMS,"
        " NVL(SUM(I.VALOR_FRETE), 0) FRETE,"
        " NVL(SUM(I.VALOR_IMPOSTO_IMPORTACAO), 0) VALOR_IMPOSTO_IMPORTACAO,"
        " NVL(SUM(I.QBCMONORETEN), 0) QBCMONORETEN, NVL(SUM(I.VICMSMONORETEN), 0) VICMSMONORETEN"
        " FROM VELTA_MAT.ITEM_ENTRADA I WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA",
        p);
    if (!Editando())
        nota.Edit();
    for (const char* c : {"SUBSTITUICAO_ICMS", "FRETE", "VALOR_IMPOSTO_IMPORTACAO", "QBCMONORETEN",
                          "VICMSMONORETEN"})
        nota.FieldByName(c).SetAsFloat(
            somas ? Currency::FromDouble(somas->Field(c).AsFloat()).ToDouble() : 0);
    Grava();
    nota.Edit();
}
