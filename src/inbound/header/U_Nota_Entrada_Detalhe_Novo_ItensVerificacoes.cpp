// The inbound-invoice header: the item checks it offers the item form and
// the list screen (the item's cost distribution against its value, the
// warehouse of the material in the company, the import data, the stock
// quantity and PIS/COFINS normalisation of a post) and the post's checks of
// the customer return's bulletin, the boxes count and the import
// intermediary.

#include <string>

#include "framework/global/DataBaseAccess.h"
#include "inbound/header/ConsultaNota.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/items/ItemEntradaGravacao.h"
#include "inbound/items/RateioItemEntrada.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using velta::inbound::MoedaCampo;

namespace {

// Null, empty text and an absent column all come back as 0, so a caller that must tell a missing
// value from a typed zero has to look at the field itself, as validaDadosImportacao does.
double NumeroItem(const db::Dataset& d, const char* campo) {
    const db::Field* f = d.FindField(campo);
    return f == nullptr || f->IsNull() || f->AsString().empty() ? 0 : f->AsFloat();
}

std::string Texto(const db::Dataset& d, const char* campo) {
    const db::Field* f = d.FindField(campo);
    return f == nullptr || f->IsNull() ? std::string() : f->AsString();
}

}  // namespace

// Compares the item's cost distribution with its value. True means the post may go on, not that
// the totals agree: a differing total only shows a warning. False comes solely from the
// service-order quantity check, and Q_Item_EntradaBeforePost then aborts.
bool TF_Nota_Entrada_Detalhe_Novo::Verifica_RateioItem() {
    db::Dataset& item = Q_Item_Entrada;
    db::Dataset& nota = Nota();
    // The distribution lines of the item: the key of the line shown on the
    // item form, else the item's.
    const db::Dataset* chave = &item;
    if (F_Item != nullptr && F_Item->Q_Objeto_Custo_Empenho.Active() &&
        !F_Item->Q_Objeto_Custo_Empenho.IsEmpty())
        chave = &F_Item->Q_Objeto_Custo_Empenho;
    // The fallback to the item is by column, not by value: a column missing from the distribution
    // line is read from the item, but a null in the line gives 0.
    const auto chaveDe = [&](const char* c) {
        const db::Field* f = chave->FindField(c);
        return f != nullptr ? NumeroItem(*chave, c) : NumeroItem(item, c);
    };
    const SomaRateio soma =
        SomaRateioItem(chaveDe("SEQUENCIAL_NOTA_ENTRADA"), chaveDe("CODIGO_MATERIAL"),
                       chaveDe("CODIGO_ALMOXARIFADO"));
    const double quantidadeOs = soma.quantidadeOs;
    const std::string textoTotal = TextoTotalRateio(soma.total);
    const auto aviso = [&textoTotal](const std::string& esperado) {
        MessageBox("O total do rateio custo ( " + textoTotal +
                       " ) não confere com o \rvalor da nota ( " + esperado + " ) !",
                   ".:: Atenção ::.", MB_OK | MB_ICONWARNING);
    };
    // An item with no goods value has nothing to distribute. It warns if the form shows
    // distribution lines, and returns before the total and service-order checks.
    if (MoedaCampo(item, "VALOR_MERCADORIA") == rtl::Currency()) {
        if (F_Item != nullptr && F_Item->Q_Objeto_Custo_Empenho.Active() &&
            !F_Item->Q_Objeto_Custo_Empenho.IsEmpty())
            aviso("0,00");
        return true;
    }
    // The first flag is true only when the invoice has a discount and its products plus services
    // exceed zero.
    const std::string textoEsperado = TextoValorRateio(ValorRateioDaLinha(
        [&item](const char* c) { return NumeroItem(item, c); },
        MoedaCampo(nota, "DESCONTOS") > rtl::Currency() &&
            MoedaCampo(nota, "TOTAL_PRODUTOS") + MoedaCampo(nota, "VALOR_SERVICO") >
                rtl::Currency(),
        true));
    // The amounts are compared as formatted text, so two values that print alike count as equal.
    // TextoTotalRateio and TextoValorRateio must therefore keep the same format, or matching
    // totals would raise the warning.
    if (textoTotal != textoEsperado) {
        aviso(textoEsperado);
        return true;
    }
    // The quantity matters only when the invoice has EXIGE_OS_MNT_APLICACAO_DIRETA at 1 and its
    // situation is not "F". An item of 10 with 8 on the service orders then returns false. A total
    // mismatch has already returned above, so this check is not reached in that case.
    if (NumeroItem(item, "QUANTIDADE_CONVERSAO") != quantidadeOs &&
        NumeroItem(nota, "EXIGE_OS_MNT_APLICACAO_DIRETA") == 1 && Situacao() != "F") {
        MessageBox("A quantidade ( " + rtl::FloatToStr(quantidadeOs) +
                       " ) da ordem de serviço na distribuição não confere com a \rquantidade do "
                       "item ( " +
                       rtl::FloatToStr(NumeroItem(item, "QUANTIDADE_CONVERSAO")) +
                       " ) ! Por Favor verifique!",
                   ".:: Erro ::.", MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

// Returns the warehouse's name, or an empty string after showing why it was refused. The post
// relies on both: it aborts on empty and otherwise writes the name to NOME_ALMOXARIFADO.
std::string TF_Nota_Entrada_Detalhe_Novo::ValidaAlmoxarifado(double codigo_almoxarifado,
                                                             double codigo_empresa,
                                                             double codigo_material) {
    db::Params p;
    p.CreateParam("ALMOXARIFADO").SetAsFloat(codigo_almoxarifado);
    p.CreateParam("EMPRESA").SetAsFloat(codigo_empresa);
    p.CreateParam("MATERIAL").SetAsFloat(codigo_material);
    // One query tests two things: the warehouse is of the company, and the material has a stock
    // row in it. Failing either gives no row, which is why the box below names both causes.
    const auto linha = framework::FirstRow(
        "SELECT /*PRG# 1707*/ A.DESCRICAO NOME, NVL(E.ATIVO, '1') ATIVO"
        "  FROM VELTA_MAT.V_ALMOXARIFADO A"
        "  JOIN VELTA_MAT.ESTOQUE E ON E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO"
        " WHERE A.CODIGO_ALMOXARIFADO = :ALMOXARIFADO AND A.CODIGO_EMPRESA = :EMPRESA"
        "   AND E.CODIGO_MATERIAL = :MATERIAL",
        p);
    const std::string almoxarifado = rtl::FloatToStr(codigo_almoxarifado);
    const std::string material = rtl::FloatToStr(codigo_material);
    if (!linha) {
        MessageBox("ATENÇÃO: O almoxarifado " + almoxarifado + " não pertence a empresa " +
                       rtl::FloatToStr(codigo_empresa) + ", ou não pertence ao material " +
                       material + "! Por favor, verifique! ",
                   ".:: Erro ::.", MB_OK | MB_ICONERROR);
        return std::string();
    }
    // The query turns a null ATIVO into '1', so only an explicit 0 blocks the warehouse.
    if (linha->Field("ATIVO").AsString() == "0") {
        MessageBox("Operação não permitida! Almoxarifado " + almoxarifado +
                       " desativado para o Material " + material +
                       "! Verifique o cadastro de Materiais!",
                   ".:: Erro ::.", MB_OK | MB_ICONERROR);
        return std::string();
    }
    return linha->Field("NOME").AsString();
}

// Requires the import declaration's fields, one refusal per post: RecusaItem aborts, so the user
// is told of the next missing field only on the following attempt.
void TF_Nota_Entrada_Detalhe_Novo::validaDadosImportacao() {
    db::Dataset& item = Q_Item_Entrada;
    struct Exigido {
        const char* coluna;
        bool zeroFalta;  // a 0 counts as missing
        const char* texto;
    };
    // The order of the rows is the order in which fields are asked for. A new required field needs
    // only a row here, with zeroFalta set if 0 is no valid answer.
    static const Exigido kExigidos[] = {
        {"TIPO_DI", false, "Para nota de importação é necessário informar o Tipo DI!"},
        {"NUMERO_DI", false, "Para nota de importação é necessário informar o Número DI!"},
        {"DATA_REGISTRO_DI", false,
         "Para nota de importação é necessário informar a Data Registro DI!"},
        {"ID_ENTIDADE_EXPORTADOR", false, "Código do exportador incorreto ou não informado!"},
        {"UF_DESEMBARACO", false,
         "Para nota de importação é necessário informar a UF Desembaraço!"},
        {"LOCAL_DESEMBARACO", false,
         "Para nota de importação é necessário informar o Local Desembaraço!"},
        {"DATA_DESEMBARACO", false,
         "Para nota de importação é necessário informar a Data Desembaraco!"},
        {"BASE_CALCULO_IMPORTACAO", true,
         "Para nota de importação é necessário informar a base de Cálculo do Imposto de "
         "Importação!"},
        {"DESPESAS_ADUANEIRAS", false,
         "Para nota de importação é necessário informar o valor de despesas aduaneiras!"},
        {"IOF", false,
         "Para nota de importação é necessário informar o imposto sobre operações financeiras "
         "(IOF)!"},
    };
    for (const Exigido& e : kExigidos) {
        const db::Field* f = item.FindField(e.coluna);
        // A column absent from the dataset counts as missing. For IOF, a typed 0 passes and a
        // blank is refused; for BASE_CALCULO_IMPORTACAO both are refused.
        const bool falta = f == nullptr || f->IsNull() || f->AsString().empty() ||
                           (e.zeroFalta && f->AsFloat() == 0);
        if (!falta)
            continue;
        // The first false keeps the message box even while several CT-e are imported; the second
        // gives it the attention title instead of the error one.
        RecusaItem(F_Item, e.texto, e.coluna, false, false);
    }
}

// Tells whether the invoice has at least one item whose product is a composite:
// ROMANEIO_COMPOSICAO is 1, or it is 0 or null and the product is the parent in some COMPOSICAO
// row. Any other flag value does not count.
bool TF_Nota_Entrada_Detalhe_Novo::existemItensCompostos() {
    db::Params p;
    p.CreateParam("NOTA").SetValue(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    return framework::FirstRow(
               "SELECT /*PRG #1754*/ 1 FROM VELTA_MAT.ITEM_ENTRADA I"
               "  JOIN VELTA_VEN.PRODUTO P ON P.CODIGO_MATERIAL = I.CODIGO_MATERIAL"
               " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA"
               "   AND (NVL(P.ROMANEIO_COMPOSICAO, 0) = 1 OR (NVL(P.ROMANEIO_COMPOSICAO, 0) = 0"
               "        AND EXISTS (SELECT 1 FROM VELTA_VEN.COMPOSICAO C"
               "                     WHERE C.SEQUENCIAL_PRODUTO_PAI = P.SEQUENCIAL_PRODUTO)))",
               p)
        .has_value();
}

// Normalises the row just before it is written. The stock quantity comes first because the lot
// total is checked against it. A refusal in the lot or ICMS ST step leaves by exception, so the
// PIS/COFINS copies then don't happen.
void TF_Nota_Entrada_Detalhe_Novo::BeforePostItemEntrada() {
    db::Dataset& d = Q_Item_Entrada;
    // The stock quantity in the material's unit.
    {
        db::Params p;
        p.CreateParam("MATERIAL").SetValue(d.FieldByName("CODIGO_MATERIAL").Value());
        p.CreateParam("QUANTIDADE").SetAsFloat(NumeroItem(d, "QUANTIDADE_UND"));
        p.CreateParam("UNIDADE").SetAsString(Texto(d, "UNIDADE_ENTRADA"));
        const auto linha = framework::FirstRow(
            "SELECT /*PRG #1754*/ "
            "VELTA_MAT.PKG_CONTA_CORRENTE_ESTOQUE.QUANTIDADE_CONVERTIDA(:MATERIAL,:QUANTIDADE,"
            ":UNIDADE) QTDE FROM DUAL ",
            p);
        const double qtde = linha ? linha->Field("QTDE").AsFloat() : 0;
        // A conversion that gives nothing, zero or less falls back to QUANTIDADE_CONVERSAO. If 5
        // boxes convert to 60 units, 60 is stored; if the result is 0, the typed conversion
        // quantity is.
        if (db::Field* f = d.FindField("QUANTIDADE"))
            f->SetAsFloat(qtde > 0 ? qtde : NumeroItem(d, "QUANTIDADE_CONVERSAO"));
    }
    // The lots of a changed item hold its stock quantity.
    VerificaTotalLoteItem(d, F_Item);
    // The asset's brand, model and category; ICMS ST.
    VerificaBemItem();
    VerificaIcmsStItem();
    // PIS and COFINS go together.
    if (db::Field* f = d.FindField("SITUACAO_TRIBUTARIA_COFINS"))
        f->SetValue(d.FieldByName("SITUACAO_TRIBUTARIA_PIS").Value());
    if (db::Field* f = d.FindField("ALIQUOTA_PIS"))
        f->SetAsFloat(NumeroItem(d, "ALIQUOTA_PERCENTUAL_PIS"));
    if (db::Field* f = d.FindField("ALIQUOTA_COFINS"))
        f->SetAsFloat(NumeroItem(d, "ALIQUOTA_PERCENTUAL_COFINS"));
    // COFINS takes the PIS base only when no ICMS is highlighted in the NF-e; otherwise
    // BASE_CALCULO_COFINS keeps its own value.
    if (MoedaCampo(d, "VALOR_ICMS_DESTACADO_NFE") == rtl::Currency())
        if (db::Field* f = d.FindField("BASE_CALCULO_COFINS"))
            f->SetAsFloat(NumeroItem(d, "BASE_CALCULO_PIS"));
}

// Checks a return's material against the bulletin and leaves in quebraPeso whether its return
// reason is a weight break. VerificaCaixasItem reads that member later in the same post, so this
// method has to run first.
void TF_Nota_Entrada_Detalhe_Novo::VerificaBoletimItem() {
    db::Dataset& d = Q_Item_Entrada;
    // Reset before any exit, so that the previous item's weight break can't excuse this one from
    // the boxes count.
    quebraPeso = 0;
    if (solicita_boletim_ocorrencia != 1)
        return;
    db::Params p;
    p.CreateParam("NOTA").SetValue(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    p.CreateParam("MATERIAL").SetValue(d.FieldByName("CODIGO_MATERIAL").Value());
    // The material may be on several lines of the bulletin, each with its own reason; the sort
    // makes the line with the lowest ID come first.
    const auto linha = framework::FirstRow(
        "SELECT /*PRG #1754*/ NVL(M.QUEBRA_PESO, 0) QUEBRA_PESO"
        "  FROM VELTA_VEN.BOLETIM_OCORRENCIA_DEV B"
        "  JOIN VELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI"
        "    ON BI.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV"
        "  JOIN VELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = BI.SEQUENCIAL_PRODUTO"
        "  JOIN VELTA_VEN.MOTIVO_DEVOLUCAO_VENDA M"
        "    ON M.CODIGO_MOTIVO_DEVOLUCAO_VENDA = BI.CODIGO_MOTIVO_DEVOLUCAO_VENDA"
        " WHERE B.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND P.CODIGO_MATERIAL = :MATERIAL"
        " ORDER BY BI.ID_BOLETIM_OCORRENCIA_DEV_ITEM",
        p);
    // RecusaItem does not return, which is what makes reading linha after this check valid.
    if (!linha)
        RecusaItem(F_Item, "O Material deverá pertencer ao Boletim de Ocorrência selecionado! ",
                   "CODIGO_MATERIAL", true);
    quebraPeso = static_cast<int>(linha->Field("QUEBRA_PESO").AsFloat());
}

// Requires a count of boxes or pieces when the category uses one (caixas). A weight-break return
// is exempt. With auxiliar set, the count is required only if the bulletin has an item shipped in
// mode 'L'.
void TF_Nota_Entrada_Detalhe_Novo::VerificaCaixasItem(bool caixas, bool auxiliar) {
    db::Dataset& d = Q_Item_Entrada;
    if (quebraPeso != 0 || !caixas)
        return;
    if (auxiliar) {
        // Loose items of the bulletin's orders still need their count.
        db::Params p;
        p.CreateParam("NOTA").SetValue(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
        // The search is by invoice, not by material, so one loose item in the bulletin makes the
        // count required for the invoice's other items too.
        if (!framework::FirstRow(
                "SELECT /*PRG #1754*/ 1 FROM VELTA_VEN.BOLETIM_OCORRENCIA_DEV B"
                "  JOIN VELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI"
                "    ON BI.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV"
                "  JOIN VELTA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = "
                "BI.SEQUENCIAL_ITEM_PEDIDO"
                " WHERE B.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND IP.MODO_EMBARQUE = 'L'",
                p))
            return;
    }
    if (NumeroItem(d, "QUANTIDADE_CAIXA") > 0)
        return;
    // The bulletin wording points to the return reason, since a reason set as weight break would
    // have left at the top of this method.
    RecusaItem(F_Item,
               solicita_boletim_ocorrencia == 1
                   ? "Não é permitido informar \"Quantidade Caixas / Peças\" igual a zero se o "
                     "Motivo da Devolução informado neste Item do B.O. não estiver configurado "
                     "como Quebra de Peso! "
                   : "A quantidade de \"Quantidade Caixas / Peças\" deve ser maior que zero!",
               "QUANTIDADE_CAIXA", false);
}

// Stops an import item whose intermediary type is 2 or 3 but names no entity; other types pass. It
// shows its own box rather than calling RecusaItem, so the box also appears during an import of
// several CT-e. Without the item form nothing is checked.
void TF_Nota_Entrada_Detalhe_Novo::VerificaIntermediadorItem() {
    if (F_Item == nullptr)
        return;
    const std::string modo = Texto(Q_Item_Entrada, "IMPORT_TIPO_INTERMEDIADOR");
    if ((modo != "2" && modo != "3") ||
        !Q_Item_Entrada.FieldByName("IMPORT_ID_ENTIDADE_INTER").IsNull())
        return;
    MessageBox(
        "Campo Intermediador não informado.(Aba Importação / Intermediador) \rPor favor, "
        "verifique!",
        ".:: Atenção ::.", MB_OK | MB_ICONWARNING);
    // The focus is only a help to the user and depends on the control being able to take it; the
    // Abort below stops the post either way.
    if (F_Item->DBIntermediador.CanFocus())
        F_Item->DBIntermediador.SetFocus();
    rtl::Abort();
}
