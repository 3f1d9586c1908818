// The inbound-invoice header's public checks of the current item that the
// item form also runs: the normalisation before an item is stored
// (BeforePostItemEntrada), the comparison of its cost distribution with its
// value (Verifica_RateioItem) and the warehouse of its material
// (ValidaAlmoxarifado).

#include <string>

#include "framework/global/DataBaseAccess.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/items/CamposItem.h"
#include "inbound/items/ItemEntradaGravacao.h"
#include "inbound/items/RateioItemEntrada.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

using inbound_items::Escreve;
constexpr auto Num = inbound_items::NumeroCampo;

// Only fills fields of the current row; storing it is left to the caller. The stock quantity is
// settled first, because the lot check that follows works with it: QUANTIDADE_UND of 12 wins over
// a converted quantity of 600, and with 0 units the 600 is taken.
void TF_Nota_Entrada_Detalhe_Novo::BeforePostItemEntrada() {
    db::Dataset& d = Q_Item_Entrada;
    // The stock quantity.
    if (Num(d, "QUANTIDADE_UND") > 0)
        Escreve(d, "QUANTIDADE", rtl::Variant(Num(d, "QUANTIDADE_UND")));
    else
        Escreve(d, "QUANTIDADE", rtl::Variant(Num(d, "QUANTIDADE_CONVERSAO")));
    // The lots of a changed item hold its stock quantity.
    VerificaLoteItem(d, F_Item);
    // The PIS/COFINS pair.
    Escreve(d, "SITUACAO_TRIBUTARIA_COFINS", d.FieldByName("SITUACAO_TRIBUTARIA_PIS").Value());
    // The percentage columns are the source and these two are copies, so a rate written only to
    // ALIQUOTA_PIS or ALIQUOTA_COFINS is overwritten here.
    Escreve(d, "ALIQUOTA_PIS", rtl::Variant(Num(d, "ALIQUOTA_PERCENTUAL_PIS")));
    Escreve(d, "ALIQUOTA_COFINS", rtl::Variant(Num(d, "ALIQUOTA_PERCENTUAL_COFINS")));
    // COFINS shares the PIS base unless the item has a highlighted ICMS value; in that case the
    // COFINS base already in the row is kept.
    if (Num(d, "VALOR_ICMS_DESTACADO_NFE") == 0)
        Escreve(d, "BASE_CALCULO_COFINS", rtl::Variant(Num(d, "BASE_CALCULO_PIS")));
}

// The result speaks only of the service-order quantity. A distribution whose value does not match
// is a warning and still returns true; false comes only from the last check, after its error
// message.
bool TF_Nota_Entrada_Detalhe_Novo::Verifica_RateioItem() {
    db::Dataset& item = Q_Item_Entrada;
    db::Dataset& nota = Nota();
    // The lines the item form lists, else the item's own.
    double material = Num(item, "CODIGO_MATERIAL");
    double almoxarifado = Num(item, "CODIGO_ALMOXARIFADO");
    double chave = Num(nota, "SEQUENCIAL_NOTA_ENTRADA");
    // While the item form has its lines open, the keys they were opened with are used, so the sum
    // covers the rows the user is looking at even if the current row of Q_Item_Entrada is another
    // one.
    db::Query* linhas = F_Item != nullptr ? &F_Item->Q_Objeto_Custo_Empenho : nullptr;
    if (linhas != nullptr && linhas->Active()) {
        material = linhas->ParamByName("MATERIAL").AsFloat();
        almoxarifado = linhas->ParamByName("ALMOXARIFADO").AsFloat();
        chave = linhas->ParamByName("SEQUENCIAL_NOTA_ENTRADA").AsFloat();
    }
    const SomaRateio soma = SomaRateioItem(chave, material, almoxarifado);
    // Both sides are compared as the formatted text that the message shows, so differences too
    // small to be displayed in a double do not raise a warning.
    const std::string total = TextoTotalRateio(soma.total);
    const auto aviso = [&total](const std::string& esperado) {
        MessageDlg("O total do rateio custo ( " + total +
                       " ) não confere com o \nvalor da nota ( " + esperado + " ) !",
                   MsgDlgType::mtWarning, mbOK);
    };
    // An item without merchandise value has nothing to distribute. It warns only when the item
    // form nevertheless lists lines, and the quantity check is skipped.
    if (Num(item, "VALOR_MERCADORIA") == 0) {
        if (linhas != nullptr && linhas->Active() && !linhas->IsEmpty())
            aviso("0,00");
        return true;
    }
    ValorRateioItem valor;
    valor.valorTotal = Num(item, "VALOR_TOTAL");
    valor.descontoNota = Num(item, "DESCONTO_NOTA");
    // The invoice discount counts only if there is one and a positive total to spread it over:
    // 50.00 on 1000.00 counts, 50.00 on a total of zero does not.
    valor.descontaNota =
        Num(nota, "DESCONTOS") > 0 && Num(nota, "TOTAL_PRODUTOS") + Num(nota, "VALOR_SERVICO") > 0;
    valor.valorFrete = Num(item, "VALOR_FRETE");
    valor.despesasAcessorias = Num(item, "DESPESAS_ACESSORIAS");
    // The retained ST is part of the expected value only for an item without ST of its own;
    // otherwise the field stays as ValorRateioItem creates it.
    if (Num(item, "VALOR_ICMS_ST") <= 0)
        valor.icmsStRetido = Num(item, "VALOR_ICMS_ST_RETIDO");
    const std::string esperado = TextoValorRateio(valor);
    if (esperado != total) {
        aviso(esperado);
        return true;
    }
    // Reached only when the values match. The distribution's service-order quantity must equal the
    // converted quantity exactly, provided the invoice demands service orders and its status is
    // not F.
    if (Num(item, "QUANTIDADE_CONVERSAO") != soma.quantidadeOs &&
        Num(nota, "EXIGE_OS_MNT_APLICACAO_DIRETA") == 1 &&
        nota.FieldByName("SITUACAO").AsString() != "F") {
        MessageDlg("A quantidade ( " + rtl::FloatToStr(soma.quantidadeOs) +
                       " ) da ordem de serviço na distribuição não confere com a \nquantidade do "
                       "item ( " +
                       rtl::FloatToStr(Num(item, "QUANTIDADE_CONVERSAO")) +
                       " ) ! Por Favor verifique!",
                   MsgDlgType::mtError, mbOK);
        return false;
    }
    return true;
}

// Returns the warehouse's description when it may be used. Both refusals show their own message
// and return an empty string, so a caller only has to test for that.
std::string TF_Nota_Entrada_Detalhe_Novo::ValidaAlmoxarifado(double codigo_almoxarifado,
                                                             double codigo_empresa,
                                                             double codigo_material) {
    db::Params p;
    p.CreateParam("ALMOXARIFADO").SetAsFloat(codigo_almoxarifado);
    p.CreateParam("EMPRESA").SetAsFloat(codigo_empresa);
    p.CreateParam("MATERIAL").SetAsFloat(codigo_material);
    // A warehouse without a company serves every company; a stock row is
    // active unless it was switched off.
    const auto linha = framework::FirstRow(
        "SELECT /*PRG# 1707*/ A.DESCRICAO NOME, NVL(E.ATIVO, '1') ATIVO"
        "  FROM VELTA_MAT.V_ALMOXARIFADO A"
        "  JOIN VELTA_MAT.ESTOQUE E ON E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO"
        " WHERE A.CODIGO_ALMOXARIFADO = :ALMOXARIFADO AND NVL(A.CODIGO_EMPRESA, :EMPRESA) ="
        " :EMPRESA AND E.CODIGO_MATERIAL = :MATERIAL",
        p);
    const std::string almoxarifado = rtl::FloatToStr(codigo_almoxarifado);
    const std::string material = rtl::FloatToStr(codigo_material);
    // The query joins warehouse, company and stock row in one go, so an empty result does not tell
    // which of them failed; that is why the message names both possibilities.
    if (!linha) {
        MessageDlg("ATENÇÃO: O almoxarifado " + almoxarifado + " não pertence a empresa " +
                       rtl::FloatToStr(codigo_empresa) + ", ou não pertence ao material " +
                       material + "! Por favor, verifique! ",
                   MsgDlgType::mtError, mbOK);
        return {};
    }
    // Here the stock row exists but is switched off. A null mark was already turned into 1 by the
    // query and passes.
    if (linha->Field("ATIVO").AsString() == "0") {
        MessageDlg("Operação não permitida! Almoxarifado " + almoxarifado +
                       " desativado para o Material " + material +
                       "! Verifique o cadastro de Materiais!",
                   MsgDlgType::mtError, mbOK);
        return {};
    }
    return linha->Field("NOME").AsString();
}
