// The invoice editor's totals (Atualiza_Totais) and tax lines ("Gerar"), and
// the Títulos tab: the titles of the invoice made by the database from an
// agent, a collection species and a payment condition.

#include "billing/invoice_editor/U_Faturamento_Nota_Saida.h"
#include "billing/invoiced_notes/U_nota_faturada.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

namespace {

// The first tax line of the invoice of a kind (and of a taxation), 0 without.
rtl::Currency Imposto(double nota, int tipo, int tributacao = 0) {
    // A tributacao of 0 switches the taxation filter off in the select, so Imposto(chave, 2) takes
    // any taxation of kind 2, while Imposto(chave, 1, 5) looks only at kind 1 with taxation 5.
    db::Params p;
    p.CreateParam("nota").SetAsFloat(nota);
    p.CreateParam("tipo").SetAsInteger(tipo);
    p.CreateParam("tributacao").SetAsInteger(tributacao);
    // Only the first row is read, so the ORDER BY decides which line counts when a kind has
    // several: the one with the lowest ID_TRIBUTACAO_SAIDA. The values are not summed.
    const auto linha = framework::FirstRow(
        SqlLines({" SELECT /*PRG#4493*/ T.VALOR_IMPOSTO IPI ",
                  "   FROM VELTA_FIS.TRIBUTACAO_SAIDA T", "  WHERE T.SEQUENCIAL_NOTA_SAIDA = :nota",
                  "    AND T.TIPO_IMPOSTO = :tipo",
                  "    AND (:tributacao = 0 OR T.TIPO_TRIBUTACAO = :tributacao)",
                  "  ORDER BY T.ID_TRIBUTACAO_SAIDA"}),
        p);
    return linha ? rtl::CurrencyOf(linha->values[0]) : rtl::Currency();
}

// Shows the warning first and moves the focus afterwards, so the clerk lands on the field to fill
// in. CanFocus is asked because a hidden or disabled control cannot take the focus.
void Aviso(const std::string& texto, WinControl& foco) {
    MessageBox(texto, ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
    if (foco.CanFocus())
        foco.SetFocus();
}

}  // namespace

// Computes the totals in the database and copies them to the invoice record on screen. Nothing
// here posts that record, so the new values stay in the edit buffer until the invoice is stored.
// Without an open invoice it does nothing.
void TF_Faturamento_Nota_Saida::Atualiza_Totais() {
    db::Query& nota = Nota();
    if (!nota.Active() || nota.IsEmpty())
        return;
    const double chave = sequencialNota();
    Q_Totais.Close();
    // Two totals selects share Q_Totais. The right text has to be in place before the parameters
    // are bound, because the parameters belong to the text: ICMS_Substituicao is bound only with
    // the text of Q_Totais_MetodoC.
    if (!FrigOuSoap()) {
        if (Q_Totais.SQL().Text() != textoTotais_)
            Q_Totais.SQL().SetText(textoTotais_);
        // Under METODO_D the freight counts as 0 and the IPI comes from the tax lines; under the
        // other methods it is the reverse, with the invoice's FRETE and an IPI of 0.
        if (Metodo() == "METODO_D") {
            Q_Totais.ParamByName("valor_frete").SetAsFloat(0);
            Q_Totais.ParamByName("Valor_IPI").SetAsFloat(Imposto(chave, 2).ToDouble());
        } else {
            Q_Totais.ParamByName("valor_frete").SetAsFloat(nota.FieldByName("FRETE").AsFloat());
            Q_Totais.ParamByName("Valor_IPI").SetAsFloat(0);
        }
    } else {
        if (Q_Totais.SQL().Text() != Q_Totais_MetodoC.SQL().Text())
            Q_Totais.SQL().SetText(Q_Totais_MetodoC.SQL().Text());
        Q_Totais.ParamByName("Valor_IPI").SetAsFloat(Imposto(chave, 2).ToDouble());
        Q_Totais.ParamByName("ICMS_Substituicao").SetAsFloat(Imposto(chave, 1, 5).ToDouble());
        // The freight enters this total only when the order category has FRETE_VALOR_FIXO = 1.
        // With any other value, 0 is bound although the invoice may carry a FRETE.
        const rtl::Variant fixo = RetornaValorCampo(
            "VELTA_VEN.CATEGORIA_PEDIDO", "FRETE_VALOR_FIXO", "SEQUENCIAL_CATEGORIA_PEDIDO", "",
            nota.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").Value());
        Q_Totais.ParamByName("valor_frete")
            .SetAsFloat(fixo.AsFloat() == 1 ? nota.FieldByName("FRETE").AsFloat() : 0);
    }
    Q_Totais.ParamByName("sequencial_nota_saida").SetAsFloat(chave);
    Q_Totais.Open();

    // The volumes are the sum of the item quantities, so items of 3, 5 and 2 give 10. The controls
    // are disabled during the walk to keep the grid from following every step.
    double quantidade = 0;
    Q_Item_Saida.DisableControls();
    for (Q_Item_Saida.First(); !Q_Item_Saida.Eof(); Q_Item_Saida.Next())
        quantidade += Q_Item_Saida.FieldByName("QUANTIDADE").AsFloat();
    Q_Item_Saida.EnableControls();

    for (db::Query* q : {&Q_Desconto_Nota, &Q_Total_Desconto}) {
        q->Close();
        q->ParamByName("sequencial_nota_saida").SetAsFloat(chave);
        q->Open();
    }
    // Only a record in Browse is put into edit. One already being edited or inserted keeps its
    // state, and with it whatever the clerk has typed.
    if (nota.State() == db::DatasetState::Browse)
        nota.Edit();
    nota.FieldByName("VALOR_TOTAL").SetAsFloat(Q_Totais.FieldByName("TOTAL_NOTA").AsFloat());
    nota.FieldByName("TOTAL_PRODUTOS").SetAsFloat(Q_Totais.FieldByName("TOTAL_PRODUTOS").AsFloat());
    nota.FieldByName("QUANTIDADE_VOLUMES").SetAsFloat(quantidade);
}

// Stores the invoice, has the database compute its tax lines, then shows those lines and the
// operation nature that results. The nature is read last because the two functions are asked after
// the taxation has run.
void TF_Faturamento_Nota_Saida::b_gerarClick(Component*) {
    // Taking the focus to the grid makes the field being edited go through its exit handling
    // before GravaNota stores the record.
    if (DBGrid3.CanFocus())
        DBGrid3.SetFocus();
    // The package receives only the invoice's key, so it can work only on stored data; values
    // still on screen have to be saved first.
    GravaNota();
    const double chave = sequencialNota();
    db::Params p;
    p.CreateParam("sequencial_nota_saida").SetAsFloat(chave);
    framework::Execute(
        SqlLines(
            {"BEGIN ", "velta_ven.pkg_nota_saida.TRIBUTACAO(:sequencial_nota_saida);", "END;"}),
        p);
    Q_Tributacao_Saida.Close();
    Q_Tributacao_Saida.ParamByName("sequencial_nota_saida").SetAsFloat(chave);
    Q_Tributacao_Saida.Open();
    // A select from dual gives exactly one row, which is why the result is used without testing
    // for an empty one.
    const auto natureza = framework::FirstRow(
        SqlLines({"Select Velta_ven.codigo_natureza(:sequencial_nota_saida) codigo_natureza, ",
                  "       Velta_ven.descricao_natureza(:sequencial_nota_saida) descricao_natureza ",
                  "  from dual "}),
        p);
    db::Query& nota = Nota();
    if (nota.State() == db::DatasetState::Browse)
        nota.Edit();
    nota.FieldByName("CODIGO_NATUREZA_OPERACAO").SetValue(natureza->values[0]);
    nota.FieldByName("DESCRICAO_NATUREZA_OPERACAO").SetValue(natureza->values[1]);
}

// ---- Títulos

void TF_Faturamento_Nota_Saida::AbreTitulos() {
    // FindField gives null for a column that the result lacks, so each format is set only when its
    // field exists.
    if (db::Field* f = Q_Titulos.FindField("VALOR_RECEBIDO"))
        f->SetDisplayFormat("0.00");
    // The mask of VALOR comes from the title row itself, in MASCARA. With no rows there is nothing
    // to read and a plain two-decimal mask is used.
    if (db::Field* f = Q_Titulos.FindField("VALOR"))
        f->SetDisplayFormat(Q_Titulos.IsEmpty() ? std::string(",0.00")
                                                : Q_Titulos.FieldByName("MASCARA").AsString());
    const bool vazio = Q_Titulos.IsEmpty();
    Edit1.SetValue(vazio ? 0 : Q_Titulos.FieldByName("ID_ESPECIE_COBRANCA").AsFloat());
    Edit2.SetValue(vazio ? 0 : Q_Titulos.FieldByName("CODIGO_REPRESENTANTE").AsFloat());
    Label24.SetCaption(vazio ? "" : Q_Titulos.FieldByName("DESCRICAO_ESPECIE_COBRANCA").AsString());
    Label25.SetCaption(vazio ? "" : Q_Titulos.FieldByName("RAZAO_SOCIAL_REPRESENTANTE").AsString());
    // The inputs are open only while the invoice has no titles, so a second set cannot be started
    // from this tab. The list's type is written out because the controls are of different classes
    // and a bare brace list would not deduce a common one.
    for (Control* c : std::initializer_list<Control*>{&b_GerarTitulo, &Edit1, &Edit2, &Edit3,
                                                      &b_especie, &b_agente, &b_condicao})
        c->SetEnabled(vazio);
}

// Also called directly by b_especieClick, since setting the value from code does not raise an exit
// event. A 0 means nothing was chosen and skips the lookup.
void TF_Faturamento_Nota_Saida::Edit1Exit(Component*) {
    if (Edit1.Value() != 0)
        Label24.SetCaption(rtl::VarToStr(RetornaValorCampo(
            "VELTA_FIN.Especie_Cobranca", "Descricao", "Id_Especie_Cobranca", "", Edit1.Value())));
}

void TF_Faturamento_Nota_Saida::Edit2Exit(Component*) {
    if (Edit2.Value() != 0)
        Label25.SetCaption(rtl::VarToStr(RetornaValorCampo(
            "VELTA_FIN.Representante", "Nome", "Codigo_Representante", "", Edit2.Value())));
}

// The condition code is handled as text, unlike the numeric agent and species, so it is trimmed
// and compared with "0" instead of the number 0.
void TF_Faturamento_Nota_Saida::Edit3Exit(Component*) {
    if (rtl::Trim(Edit3.Text()) != "0")
        Label27.SetCaption(rtl::VarToStr(RetornaValorCampo("VELTA_VEN.Condicao_Pagamento",
                                                           "Descricao", "codigo_condicao_pagamento",
                                                           "", rtl::Trim(Edit3.Text()))));
}

namespace {

// Runs the global search and returns the second column of the chosen row, so each select passed in
// must list its code second. The text is set before the parameters, which are looked up by name in
// it. A missing search form gives Null, which callers treat like a cancelled search.
rtl::Variant Pesquisa(const std::string& sql, const db::Params& parametros = {}) {
    if (F_PesquisaGlobal == nullptr)
        return rtl::Variant::Null();
    F_PesquisaGlobal->Query.SQL().SetText(sql);
    for (const db::Param& p : parametros)
        F_PesquisaGlobal->Query.ParamByName(p.name).SetValue(p.value);
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    return F_PesquisaGlobal->Open();
}

}  // namespace

void TF_Faturamento_Nota_Saida::b_especieClick(Component*) {
    const rtl::Variant v = Pesquisa(
        SqlLines({"SELECT /*PRG#4493*/ e.descricao \"Descrição\", e.id_especie_cobranca \"Código\"",
                  "  FROM VELTA_FIN.ESPECIE_COBRANCA e", " WHERE e.descricao like :wordsearch "}));
    if (v.IsNullOrEmpty())
        return;
    Edit1.SetValue(v.AsFloat());
    Edit1Exit(&Edit1);
}

void TF_Faturamento_Nota_Saida::b_agenteClick(Component*) {
    const rtl::Variant v = Pesquisa(
        SqlLines({"SELECT /*PRG#4493*/ Nome \"Razão Social\", codigo_representante \"Código\"",
                  "  FROM VELTA_FIN.REPRESENTANTE", " WHERE Nome like :wordsearch "}));
    if (v.IsNullOrEmpty())
        return;
    Edit2.SetValue(v.AsFloat());
    Edit2Exit(&Edit2);
}

// Offers only the payment conditions linked to the situation of the invoice's customer, not the
// whole table. Without an open invoice the customer is bound as 0.
void TF_Faturamento_Nota_Saida::b_condicaoClick(Component*) {
    db::Query& nota = Nota();
    db::Params cliente;
    cliente.CreateParam("CODIGO_CLIENTE")
        .SetAsFloat(nota.Active() && !nota.IsEmpty() ? nota.FieldByName("CODIGO_CLIENTE").AsFloat()
                                                     : 0);
    const rtl::Variant v = Pesquisa(
        SqlLines({"SELECT /*PRG#4493*/ P.descricao \"Descrição\", P.Codigo_Condicao_Pagamento "
                  "\"Código\"",
                  "  FROM VELTA_VEN.CONDICAO_PAGAMENTO P, VELTA_FIN.CONDICAO_SITUACAO S, "
                  "VELTA_FIN.CLIENTE "
                  "C",
                  " WHERE C.Codigo_Cliente = :CODIGO_CLIENTE",
                  "   AND C.Sequencial_Situacao_Cliente = S.Sequencial_Situacao_Cliente",
                  "   AND S.Sequencial_Condicao_Pagamento = P.Sequencial_Condicao_Pagamento",
                  "  and P.descricao like :wordsearch "}),
        cliente);
    if (v.IsNullOrEmpty())
        return;
    Edit3.SetText(rtl::VarToStr(v));
    Edit3Exit(&Edit3);
}

// Stops at the first missing value, agent before species, so the clerk gets one warning at a time
// with the focus on the field concerned.
bool TF_Faturamento_Nota_Saida::VerificaTitulo() {
    if (Edit2.Value() == 0) {
        Aviso("Agente de Vendas deve ser informado!", Edit2);
        return false;
    }
    if (Edit1.Value() == 0) {
        Aviso("Espécie de cobrança deve ser informada!", Edit1);
        return false;
    }
    return true;
}

// Every check comes before GravaNota, so a refusal leaves the stored invoice as it was. Reopening
// Q_Titulos at the end fetches the titles the procedure has just made.
void TF_Faturamento_Nota_Saida::b_GerarTituloClick(Component*) {
    if (!VerificaTitulo())
        return;
    const std::string codigo = rtl::Trim(Edit3.Text());
    if (codigo == "0" || codigo.empty()) {
        Aviso("Condição de Pagamento deve ser informada!", Edit3);
        return;
    }
    // The clerk types the condition's code but GERA_TITULO is given its sequential key, so the
    // code is translated here. No row means the code is not registered.
    db::Params c;
    c.CreateParam("condicao").SetAsString(codigo);
    const auto condicao = framework::FirstRow(
        SqlLines({"Select sequencial_condicao_pagamento from velta_ven.condicao_pagamento ",
                  " where codigo_condicao_pagamento = :condicao "}),
        c);
    if (!condicao) {
        Aviso("Condição de Pagamento não cadastrada!", Edit3);
        return;
    }
    // The titles take the invoice's total as it is on screen.
    GravaNota();
    db::Params p;
    p.CreateParam("sequencial_nota_saida").SetAsFloat(sequencialNota());
    p.CreateParam("agente").SetAsFloat(Edit2.Value());
    p.CreateParam("especie").SetAsFloat(Edit1.Value());
    p.CreateParam("condicao").SetValue(condicao->values[0]);
    framework::Execute(
        SqlLines({"Begin ",
                  "VELTA_VEN.PKG_NOTA_SAIDA.GERA_TITULO(:sequencial_nota_saida,:agente,:especie,:"
                  "condicao);",
                  "Commit; ", "End; "}),
        p);
    Q_Titulos.Close();
    Q_Titulos.ParamByName("sequencial_nota_saida").SetAsFloat(sequencialNota());
    Q_Titulos.Open();
}
