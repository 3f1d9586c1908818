// The inbound-invoice header: what an item's post derives and checks of its
// asset data (brand, model, category, the aggregate asset), of its ICMS ST
// (a situation that charges ST in the invoice needs base, rate and value; one
// that does not clears them and needs the retained-ST format and values
// when it carries an amount) and of its state-return operation.

#include <string>

#include "framework/global/InboundTax.h"
#include "inbound/header/ConsultaNota.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "platform/db/dataset/Field.h"

using namespace velta;
using namespace velta::inbound;

namespace {

// An absent column, a null and an empty text all read as 0. The checks below that compare with 0
// therefore treat a field left blank and a typed zero as the same thing.
double Campo(const db::Dataset& d, const char* nome) {
    const db::Field* f = d.FindField(nome);
    return f == nullptr || f->IsNull() || f->AsString().empty() ? 0 : f->AsFloat();
}

std::string Letras(const db::Dataset& d, const char* nome) {
    const db::Field* f = d.FindField(nome);
    return f == nullptr || f->IsNull() ? std::string() : f->AsString();
}

// A column the dataset lacks is skipped silently, so these rules also run over a query that
// doesn't select every field written here.
void Atribui(db::Dataset& d, const char* nome, const rtl::Variant& v) {
    if (db::Field* f = d.FindField(nome))
        f->SetValue(v);
}

// Null and 0 alike: the value as loaded, or now.
double AntesOuZero(const db::Dataset& d, const char* nome) {
    const db::Field* f = d.FindField(nome);
    if (f == nullptr)
        return 0;
    // An empty loaded value counts as 0, just as Campo reads the current one. A field going from
    // null to 0 is thus not seen as a change.
    const rtl::Variant antes = f->OldValue();
    return antes.IsNullOrEmpty() ? 0 : antes.AsFloat();
}

}  // namespace

// Runs from BeforePostItemEntrada. The typed codes are turned into IDs for any item, while the
// depreciation and CIAP steps apply only to an item under asset control. An empty code leaves the
// ID already in the row untouched.
void TF_Nota_Entrada_Detalhe_Novo::VerificaBemItem() {
    db::Dataset& d = Q_Item_Entrada;
    // The brand and the model (of that brand) typed by code.
    if (!Letras(d, "CODIGO_MARCA_BEM").empty())
        Atribui(d, "ID_MARCA_BEM",
                ValorNota("SELECT /*PRG #1754*/ ID_MARCA_BEM FROM VELTA_FIS.MARCA_BEM"
                          " WHERE CODIGO_MARCA_BEM = :CODIGO",
                          {{"CODIGO", rtl::Variant(Letras(d, "CODIGO_MARCA_BEM"))}}));
    // The brand has to be resolved first: this query filters by the ID_MARCA_BEM that the step
    // above may just have written, so in the other order a new model would be searched under the
    // old brand.
    if (!Letras(d, "CODIGO_MODELO_BEM").empty())
        Atribui(d, "ID_MODELO_BEM",
                ValorNota("SELECT /*PRG #1754*/ ID_MODELO_BEM FROM VELTA_FIS.MODELO_BEM"
                          " WHERE CODIGO_MODELO_BEM = :CODIGO AND ID_MARCA_BEM = :MARCA",
                          {{"CODIGO", rtl::Variant(Letras(d, "CODIGO_MODELO_BEM"))},
                           {"MARCA", d.FieldByName("ID_MARCA_BEM").Value()}}));
    // Without the item form there is no controle_patrimonial to read, so the depreciation flag and
    // the CIAP base stay as they are.
    if (F_Item == nullptr || F_Item->controle_patrimonial != 1)
        return;
    // The category decides the depreciation flag, overwriting what the row held.
    if (!Letras(d, "ID_CATEGORIA_BEM").empty())
        Atribui(d, "CALCULAR_DEPRECIACAO",
                ValorNota("SELECT /*PRG #1754*/ CALCULAR_DEPRECIACAO FROM VELTA_FIS.CATEGORIA"
                          " WHERE ID_CATEGORIA = :CATEGORIA",
                          {{"CATEGORIA", d.FieldByName("ID_CATEGORIA_BEM").Value()}}));
    if (Campo(d, "GERAR_CIAP_BEM") == 0)
        Atribui(d, "VALOR_BASE_CIAP_BEM", rtl::Variant(0.0));
}

// Splits on whether the item's situation charges ST. Every refusal goes through RecusaItem, which
// ends in Abort, so the first failed check ends the post and the values already written stay in
// the row being edited.
void TF_Nota_Entrada_Detalhe_Novo::VerificaIcmsStItem() {
    db::Dataset& d = Q_Item_Entrada;
    const rtl::Variant categoria = Nota().FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value();
    // A category that refunds ST leaves the ST fields as typed.
    if (NumeroNota("select /*PRG #1754*/ ressarcimento_st from velta_mat.categoria_nota_entrada"
                   " where sequencial_categoria_entrada = :CATEGORIA",
                   {{"CATEGORIA", categoria}}) != 0)
        return;
    const bool cobraSt =
        NumeroNota(
            "SELECT /*PRG #1754*/ SUBSTITUICAO_TRIBUTARIA FROM VELTA_FIS.SITUACAO_TRIBUTARIA"
            " WHERE CODIGO_SITUACAO_TRIBUTARIA = :CST",
            {{"CST", rtl::Variant(Letras(d, "CODIGO_SITUACAO_TRIBUTARIA"))}}) == 1;
    if (cobraSt) {
        struct Exigido {
            const char* coluna;
            const char* texto;
        };
        // Checked in this order, stopping at the first zero: with base 100, rate 18 and value 0,
        // only the value is asked for.
        for (const Exigido& e : {Exigido{"BASE_CALCULO_ICMS_ST", "Informe Base Calculo ICMS ST "},
                                 Exigido{"ALIQUOTA_ICMS_ST", "Informe Aliquota ICMS ST "},
                                 Exigido{"VALOR_ICMS_ST", "Informe Valor ICMS ST "}})
            if (Campo(d, e.coluna) == 0)
                RecusaItem(F_Item, e.texto, e.coluna, false);
        // ST charged in the invoice excludes the retained form, so its format, base, rate and
        // reduction are emptied once the three required fields have passed.
        Atribui(d, "FORMATO_ICMS_ST_RETIDO", rtl::Variant::Null());
        for (const char* c : {"BASE_CALCULO_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO",
                              "ALIQUOTA_RED_ICMS_ST_RETIDO"})
            Atribui(d, c, rtl::Variant(0.0));
        return;
    }
    // VALOR_ICMS_ST is left out of this reset because the checks below still need the typed amount
    // to decide whether a format is required.
    for (const char* c : {"BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "ALIQUOTA_REDUCAO_ICMS_ST"})
        Atribui(d, c, rtl::Variant(0.0));
    const double formato = Campo(d, "FORMATO_ICMS_ST_RETIDO");
    // Format 2 drops the amount: a typed 150 becomes 0, whereas under format 1 it stays 150. An
    // empty amount becomes a stored 0.
    if (formato == 2 || Letras(d, "VALOR_ICMS_ST").empty())
        Atribui(d, "VALOR_ICMS_ST", rtl::Variant(0.0));
    // Only 1 and 2 count as a format; a null reads as 0 and is none. An amount of 80 with the
    // format blank is refused just below.
    const bool comFormato = formato == 1 || formato == 2;
    if (Campo(d, "VALOR_ICMS_ST") > 0 && !comFormato)
        RecusaItem(F_Item,
                   "Quando ICMS ST Sem Aproveitamento de Crédito e for informado o valor de ICMS "
                   "ST, é Obrigatório Informar o Formato!",
                   "FORMATO_ICMS_ST_RETIDO", false);
    // Format 2 needs base and rate here and the retained value in the next check. Format 1 needs
    // only the retained value.
    if (formato == 2 &&
        (Campo(d, "BASE_CALCULO_ICMS_ST_RETIDO") == 0 || Campo(d, "ALIQUOTA_ICMS_ST_RETIDO") == 0))
        RecusaItem(F_Item,
                   "Quando ICMS ST Sem Aproveitamento de Crédito e Formato ICMS/ST Apurado no "
                   "Momento da Entrada no Estabecimento, é Obrigatório Informar Base de Calculo, "
                   "Aliquota e Valor!",
                   "FORMATO_ICMS_ST_RETIDO", false);
    if (comFormato && Campo(d, "VALOR_ICMS_ST_RETIDO") == 0)
        RecusaItem(F_Item,
                   "Quando ICMS ST Sem Aproveitamento de Crédito e for informado o Formato, é "
                   "Obrigatório Informar o valor de ICMS ST!",
                   "FORMATO_ICMS_ST_RETIDO", false);
}

// Keeps the aggregate's description and ID in step with its typed code. An empty code clears both,
// a known code fills both, and an unknown one returns without writing either.
void TF_Nota_Entrada_Detalhe_Novo::AtualizaAgregadoItem() {
    db::Dataset& d = Q_Item_Entrada;
    if (Letras(d, "CODIGO_AGREGADO").empty()) {
        Atribui(d, "DESC_AGREGADO", rtl::Variant(std::string()));
        Atribui(d, "ID_AGREGADO", rtl::Variant::Null());
        return;
    }
    // The sort makes the row order repeatable when several assets share a code.
    const auto bem = LinhaNota(
        "SELECT /*PRG# 1757*/ ID_BEM, DESCRICAO FROM VELTA_FIS.BEM WHERE CODIGO_BEM = :CODIGO_BEM"
        " ORDER BY ID_BEM",
        {{"CODIGO_BEM", rtl::Variant(Letras(d, "CODIGO_AGREGADO"))}});
    if (!bem)
        return;
    Atribui(d, "DESC_AGREGADO", bem->Field("DESCRICAO"));
    Atribui(d, "ID_AGREGADO", bem->Field("ID_BEM"));
}

// Proposes the state-return operation when the CFOP changes. The post calls it after
// VerificaIcmsStItem, so the ST amounts summed here are the ones that method has already cleared
// or accepted.
void TF_Nota_Entrada_Detalhe_Novo::AtualizaOperacaoStDiefItem() {
    db::Dataset& d = Q_Item_Entrada;
    const bool cfopMudou =
        AntesOuZero(d, "CODIGO_NATUREZA_OPERACAO") != Campo(d, "CODIGO_NATUREZA_OPERACAO");
    const bool operacaoMudou = AntesOuZero(d, "OPERACAO_ST_DIEF") != Campo(d, "OPERACAO_ST_DIEF");
    // Goes on only if the CFOP changed and the operation did not. An operation altered in the same
    // edit wins over the derived one, and an unchanged CFOP never replaces what is stored.
    if (!cfopMudou || operacaoMudou)
        return;
    rtl::Variant operacao;
    NaturezaOperacaoStDief("'DE','FE'", operacao,
                           MoedaCampo(d, "VALOR_ICMS_ST") + MoedaCampo(d, "VALOR_ICMS_ST_RETIDO"),
                           Campo(d, "CODIGO_NATUREZA_OPERACAO"));
    Atribui(d, "OPERACAO_ST_DIEF", operacao);
}
