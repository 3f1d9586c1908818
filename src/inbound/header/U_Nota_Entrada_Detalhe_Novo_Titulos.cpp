// The inbound-invoice header: adding a payable title. The amount still to
// pay (the total less the advances applied and the taxes withheld) becomes
// one title prepared for the payables detail, or the carrier's freight
// instalments; the receivables chosen for offset are linked to it.

#include <cmath>
#include <string>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "framework/global/Lookups.h"
#include "framework/global/Rotinas.h"
#include "inbound/header/ConsultaNota.h"
#include "inbound/header/ListaTitulosPagar.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/items/RateioItemEntrada.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::inbound;
using framework::SqlLines;

namespace {

// A stored amount as the exact number of cents it holds (a half to the even
// cent, the one rounding of amounts).
rtl::Currency EmCentavos(const rtl::Variant& v) {
    // With a half going to the even cent, 12.345 gives 12.34 and 12.355 gives 12.36.
    return rtl::CurrencyOf(v).RoundedTo(2);
}

}  // namespace

// 1. Items whose distribution does not match their value.
bool TF_Nota_Entrada_Detalhe_Novo::verificaDivergenciaRateioItem() {
    db::Dataset& nota = Nota();
    const rtl::Variant chave = nota.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    // With the category's flag at 1 each item line is checked; otherwise only the lines whose
    // APLICACAO_DIRETA is 1 are.
    const bool porCategoria =
        NumeroNota(
            "SELECT /*PRG #1754*/ NVL(OBJETO_CUSTO_ITEM_NOTA_ENTRADA, 0)"
            "  FROM VELTA_MAT.CATEGORIA_NOTA_ENTRADA"
            " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA",
            {{"CATEGORIA", nota.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value()}}) == 1;
    const rtl::Currency descontos = rtl::CurrencyOf(nota.FieldByName("DESCONTOS").Value());
    const rtl::Currency produtos = rtl::CurrencyOf(nota.FieldByName("TOTAL_PRODUTOS").Value()) +
                                   rtl::CurrencyOf(nota.FieldByName("VALOR_SERVICO").Value());
    // Collects the material codes of the diverging lines, separated by commas. A closed items
    // dataset leaves it empty, and the answer is then true because nothing was compared.
    std::string lista;
    if (Q_Item_Entrada.Active()) {
        for (Q_Item_Entrada.First(); !Q_Item_Entrada.Eof(); Q_Item_Entrada.Next()) {
            // A column that the items dataset lacks reads as 0 instead of raising an error, so a
            // missing APLICACAO_DIRETA counts as not direct.
            const auto campo = [this](const char* nome) {
                const db::Field* f = Q_Item_Entrada.FindField(nome);
                return f == nullptr ? 0.0 : Numero(f->Value());
            };
            if (!porCategoria && campo("APLICACAO_DIRETA") != 1)
                continue;
            // The flag is true only when the invoice has a discount and also a positive base of
            // products plus services; a discount over a zero base leaves it false.
            const ValorRateioItem valor = ValorRateioDaLinha(
                campo, descontos > rtl::Currency() && produtos > rtl::Currency(), false);
            const SomaRateio distribuido = SomaRateioItem(Numero(chave), campo("CODIGO_MATERIAL"),
                                                          campo("CODIGO_ALMOXARIFADO"));
            // The comparison is between the texts the two helpers give, not the raw amounts, so
            // only a difference that shows in the text counts. A material is listed once for each
            // diverging line, so one held in two warehouses can appear twice.
            if (TextoValorRateio(valor) != TextoTotalRateio(distribuido.total))
                lista += (lista.empty() ? "" : ",") +
                         Q_Item_Entrada.FieldByName("CODIGO_MATERIAL").AsString();
        }
        // The scan leaves the cursor past the last row; this puts it on the first row, not on the
        // one that was current before the check.
        Q_Item_Entrada.First();
    }
    if (lista.empty())
        return true;
    MessageBox("Existem os itens (" + lista +
                   ") com divergência de rateio de custo. Necessário ajustar antes de adicionar os "
                   "títulos a pagar!",
               ".:: Informação ::.", MB_OK | MB_ICONINFORMATION);
    return false;
}

// 3.
bool TF_Nota_Entrada_Detalhe_Novo::Valida_GeracaoTitPagar_ImpostosRetidos(double sequencial_nota) {
    db::Params p;
    p.CreateParam("NOTA").SetAsFloat(sequencial_nota);
    db::Query q("Q_ImpostosRetidos");
    q.SetDatabaseName("Data_Base");
    // Finds the withheld taxes of the invoice that generate a title but have no row in
    // TIPO_IMPOSTO_TITULO for the invoice's company. The grouping gives one line for each tax,
    // even when several taxation rows carry it. No row at all means the titles can be generated.
    q.SQL().SetText(SqlLines({
        "SELECT /*PRG #1754*/ I.CODIGO_TIPO_IMPOSTO, I.DESCRICAO",
        "  FROM VELTA_MAT.TRIBUTACAO_ENTRADA T",
        "  JOIN VELTA_FIS.TIPO_IMPOSTO I ON I.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO",
        "  JOIN VELTA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA",
        " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :NOTA",
        "   AND NVL(I.RETENCAO_FONTE, 0) = 1 AND NVL(I.GERA_TITULO_PAGAR, 0) = 1",
        "   AND NOT EXISTS (SELECT 1 FROM VELTA_FIS.TIPO_IMPOSTO_TITULO TT",
        "        WHERE TT.CODIGO_TIPO_IMPOSTO = I.CODIGO_TIPO_IMPOSTO",
        "          AND TT.CODIGO_EMPRESA = N.CODIGO_EMPRESA)",
        " GROUP BY I.CODIGO_TIPO_IMPOSTO, I.DESCRICAO",
        " ORDER BY I.CODIGO_TIPO_IMPOSTO",
    }));
    q.ParamByName("NOTA").SetAsFloat(sequencial_nota);
    q.Open();
    if (q.IsEmpty())
        return true;
    std::string texto =
        "Configure os parâmetros para Geração do Título a Pagar Em Detalhes do Cadastro Tipo "
        "Imposto!\rTipo Imposto: ";
    for (q.First(); !q.Eof(); q.Next())
        texto += "\r" + q.FieldByName("CODIGO_TIPO_IMPOSTO").AsString() + "-" +
                 q.FieldByName("DESCRICAO").AsString();
    MessageBox(texto, "Atenção", MB_OK | MB_ICONWARNING);
    return false;
}

// 6.
rtl::Currency TF_Nota_Entrada_Detalhe_Novo::ValorNotaTransferenciaICMS(double sequencial_nota) {
    // A key of zero or less gives a zero amount without a query.
    if (sequencial_nota <= 0)
        return rtl::Currency();
    // Only credits above zero enter the sum, so a negative row does not reduce it. Because of the
    // grouping, an invoice without such credits yields no row rather than a row with a null sum.
    // b_add_vencimentoClick takes this amount as the invoice total when the stored total is zero
    // and NFE_transferenciaICMS is 1.
    return MoedaNota(
        "SELECT /*PRG #1754*/ SUM(T.IMPOSTO_CREDITADO) FROM VELTA_MAT.TRIBUTACAO_ENTRADA T"
        " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND T.CODIGO_TIPO_IMPOSTO = 1"
        "   AND T.CODIGO_TIPO_TRIBUTACAO <> 2 AND T.IMPOSTO_CREDITADO > 0"
        " GROUP BY T.SEQUENCIAL_NOTA_ENTRADA",
        {{"NOTA", rtl::Variant(sequencial_nota)}});
}

// 13.
void TF_Nota_Entrada_Detalhe_Novo::sugereDataVencimento(int modo, std::string& data) {
    // The result is emptied first, so a missing issue date or a missing term leaves it empty,
    // which the caller reads as no suggestion.
    data.clear();
    db::Dataset& nota = Nota();
    const db::Field& emissao = nota.FieldByName("DATA_EMISSAO");
    if (emissao.IsNull())
        return;
    // The time of day is dropped, so that the days are added to a whole date.
    const double d0 = std::floor(emissao.AsDateTime());
    rtl::Variant dias;
    // Mode 0 takes the terms from the sales orders whose keys are in list 70 of CLAUSULA_IN, so
    // the caller must fill that list first. The order of the query puts the shortest term in
    // front. Other modes go through the purchase orders linked to the invoice.
    if (modo == 0) {
        dias = ValorNota(
            "SELECT /*PRG #1754*/ PC.DIAS FROM VELTA_VEN.PEDIDO P"
            "  JOIN VELTA_VEN.CONDICAO_PAGAMENTO CP"
            "    ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO"
            "  JOIN VELTA_VEN.PARCELA_CONDICAO PC"
            "    ON PC.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO"
            " WHERE P.SEQUENCIAL_PEDIDO IN (SELECT C.NUMERO FROM VELTA.CLAUSULA_IN C"
            "                               WHERE C.CHAVE = 70)"
            " ORDER BY PC.DIAS",
            {});
    } else {
        // The comparison with D0 keeps out negative terms. A null DIAS counts as 0 in that filter
        // but is still selected as null, so the company minimum below can take its place.
        dias = ValorNota(
            "SELECT /*PRG #1754*/ FP.DIAS FROM VELTA_MAT.ORDEM_COMPRA_ENTREGUE O"
            "  JOIN VELTA_MAT.ORDEM_COMPRA OC ON OC.ANO_ORDEM_COMPRA = O.ANO_ORDEM_COMPRA"
            "   AND OC.NUMERO_ORDEM_COMPRA = O.NUMERO_ORDEM_COMPRA"
            "  JOIN VELTA_MAT.PAGAMENTO_COMPRA PC ON PC.ANO_PROCESSO = OC.ANO_PROCESSO"
            "   AND PC.NUMERO_PROCESSO = OC.NUMERO_PROCESSO"
            "   AND PC.CODIGO_FORNECEDOR = OC.CODIGO_FORNECEDOR"
            "  JOIN VELTA_MAT.FORMA_PAGAMENTO FP"
            "    ON FP.CODIGO_FORMA_PAGAMENTO = PC.CODIGO_FORMA_PAGAMENTO"
            " WHERE O.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND :D0 + NVL(FP.DIAS, 0) >= :D0"
            " ORDER BY PC.DATA_VENCIMENTO",
            {{"NOTA", nota.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()},
             {"D0", rtl::Variant(d0)}});
        // The company's minimum number of days stands in only when the purchase orders give no
        // term; mode 0 has no such substitute. A minimum of zero or less leaves the date without a
        // suggestion.
        if (dias.IsNullOrEmpty()) {
            const double minimo = NumeroNota(
                "SELECT /*PRG #1754*/ DIAS_MINIMO_VENCIMENTO FROM VELTA_FIN.PARAMETROS"
                " WHERE CODIGO_EMPRESA = :EMPRESA",
                {{"EMPRESA", nota.FieldByName("CODIGO_EMPRESA").Value()}});
            if (minimo > 0)
                dias = rtl::Variant(minimo);
        }
    }
    // The days count from the issue date: 10 March with a term of 30 gives 9 April. The minimum
    // due date in NovoTituloPeloContasPagar counts from the entry date instead, so the two can
    // differ even for the same number of days.
    if (!dias.IsNullOrEmpty())
        data = rtl::DateToStr(d0 + dias.AsFloat());
}

// Asks the database procedure for the title number, giving it the invoice key, the company's
// complement setting and the invoice's complement number. The output parameter is returned as it
// comes back, with no check for null.
rtl::Variant TF_Nota_Entrada_Detalhe_Novo::NumeroTitulo() {
    db::Dataset& nota = Nota();
    db::Query q("SP_ComplementoTitulo");
    q.SetDatabaseName("Data_Base");
    q.SQL().SetText(
        "BEGIN VELTA_FIN.COMPLEMENTO_TITULO(:P_SEQUENCIAL_NOTA_ENTRADA, :P_COMPLEMENTO_TITULO,"
        " :P_NUMERO_COMPLEMENTO, :P_COMPLEMENTO_TITULO_NUMERO); END;");
    q.ParamByName("P_SEQUENCIAL_NOTA_ENTRADA")
        .SetValue(nota.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    q.ParamByName("P_COMPLEMENTO_TITULO")
        .SetValue(
            ValorNota("SELECT /*PRG #1754*/ COMPLEMENTO_TITULO FROM VELTA_MAT.PARAMETRO_MATERIAIS"
                      " WHERE CODIGO_EMPRESA = :EMPRESA",
                      {{"EMPRESA", nota.FieldByName("CODIGO_EMPRESA").Value()}}));
    q.ParamByName("P_NUMERO_COMPLEMENTO").SetValue(nota.FieldByName("NUMERO_COMPLEMENTO").Value());
    q.ParamByName("P_COMPLEMENTO_TITULO_NUMERO").SetAsString("");
    // The parameter has to be marked as output before the call, because its value is read back
    // right after it.
    q.ParamByName("P_COMPLEMENTO_TITULO_NUMERO").direction = db::ParamDirection::Output;
    q.ExecSQL();
    return q.ParamByName("P_COMPLEMENTO_TITULO_NUMERO").value;
}

// Runs the numbered steps in a fixed order: checks, saving, advances, amount left, company,
// supplier and species, and only then offsets and the title. Each refusal from step 3 onwards
// shows its message before Abort leaves the handler. An Abort in a later step does not itself undo
// what the saving and the advances have already written.
void TF_Nota_Entrada_Detalhe_Novo::b_add_vencimentoClick(Component*) {
    // 1. Even with the button disabled.
    if (!verificaDivergenciaRateioItem())
        rtl::Abort();
    // 2.
    if (!b_add_vencimento.Enabled())
        return;
    db::Dataset& nota = Nota();
    const rtl::Variant chave = nota.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    // 3.
    if (!Valida_GeracaoTitPagar_ImpostosRetidos(Numero(chave)))
        rtl::Abort();
    // 4.
    flag = "Adiciona";
    // Edit is called only when the invoice is not being edited yet, and again after Grava, so that
    // the later steps find it in edit state.
    if (!Editando())
        nota.Edit();
    Grava();
    nota.Edit();
    // Reopened for the current supplier because NovoTituloPeloContasPagar copies CODIGO_EMPENHO
    // from this dataset without opening it itself.
    Q_Empenho.Close();
    Q_Empenho.ParamByName("CODIGO_FORNECEDOR")
        .SetValue(nota.FieldByName("CODIGO_FORNECEDOR").Value());
    Q_Empenho.Open();
    // 5, 6, 7.
    const auto aplicados = [&chave] {
        // Sums every amount linked to the invoice, including links to tax titles, which the
        // narrower sum in step 8 leaves out.
        return MoedaNota(
            "SELECT /*PRG #1754*/ SUM(VALOR_PAGO) FROM VELTA_MAT.VENCIMENTOS_NOTA"
            " WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA",
            {{"NOTA", chave}});
    };
    rtl::Currency total = EmCentavos(nota.FieldByName("VALOR_TOTAL").Value());
    // An invoice whose stored total is zero can still get a title when it transfers ICMS: the
    // credited tax then serves as its total.
    if (total == rtl::Currency() && NFE_transferenciaICMS == 1)
        total = ValorNotaTransferenciaICMS(Numero(chave));
    // Advances are applied only while the linked amounts are below the total. This has to come
    // before the sum of step 8, so that the advances just applied reduce the amount left.
    if (aplicados() < total)
        AplicaAdiantamentos(total);
    // 8.
    const rtl::Currency a2 = MoedaNota(
        "SELECT /*PRG #1754*/ NVL(SUM(VN.VALOR_PAGO), 0) FROM VELTA_MAT.VENCIMENTOS_NOTA VN"
        "  JOIN VELTA_FIN.TITULO_PAGAR TP ON TP.SEQUENCIAL_TITULO_PAGAR = "
        "VN.SEQUENCIAL_TITULO_PAGAR"
        " WHERE VN.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND TP.SEQUENCIAL_TRIBUTACAO_ENTRADA IS NULL",
        {{"NOTA", chave}});
    // Both amounts must be zero for this message. A zero total with a positive linked sum gets
    // past it and is refused by the next test instead.
    if (a2 == rtl::Currency() && total == rtl::Currency()) {
        MessageBox(
            "Atenção! Não é possível adicionar título, pois o valor total da nota é igual a zero!",
            ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
        rtl::Abort();
    }
    // Both sides are rounded to cents, so a fraction of a cent cannot cause a refusal. Equal
    // amounts are accepted: the amount left is then zero and no title is created, but the offsets
    // are still offered and linked.
    if (a2.RoundedTo(2) > total.RoundedTo(2)) {
        MessageBox(
            "Atenção! Não é possível adicionar título, pois a somatória dos títulos é superior ao "
            "valor total da nota!",
            ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
        rtl::Abort();
    }
    // A total of 1000.00 with 300.00 already linked leaves 700.00; if 50.00 of tax is withheld,
    // the new title is worth 650.00.
    const rtl::Currency restante = total.RoundedTo(2) - a2.RoundedTo(2);
    // 11 before 9: a refusal of the supplier or of the species comes before
    // any offset is recorded.
    const rtl::Variant atual = EmpresaAtual();
    // The company where the title is payable comes from the first source that has a value: the
    // financial parameters of the current company, then the database user's own setting for the
    // invoice's company, and finally the current company itself.
    rtl::Variant local = ValorNota(
        "SELECT /*PRG #1754*/ CODIGO_EMPRESA_LOCAL_TIT_PAGAR FROM VELTA_FIN.PARAMETROS"
        " WHERE CODIGO_EMPRESA = :EMPRESA",
        {{"EMPRESA", atual}});
    if (local.IsNullOrEmpty())
        local = ValorNota(
            "SELECT /*PRG #1754*/ CODIGO_EMPRESA_LOCAL FROM VELTA_FIN.PARAMETRO_LOCAL_COBRANCA"
            " WHERE USUARIO = TRIM(USER) AND CODIGO_EMPRESA = :EMPRESA",
            {{"EMPRESA", nota.FieldByName("CODIGO_EMPRESA").Value()}});
    if (local.IsNullOrEmpty())
        local = atual;
    rtl::Variant fornecedor = nota.FieldByName("CODIGO_FORNECEDOR").Value();
    // Without a supplier code the invoice's customer takes that role, but only if its entity is
    // also registered with relationship type 3. The customer code is then used as the supplier
    // code of the title.
    if (Numero(fornecedor) == 0) {
        const rtl::Variant cliente = nota.FieldByName("CODIGO_CLIENTE").Value();
        if (!LinhaNota(
                "SELECT /*PRG #1754*/ 1 FROM VELTA_VEN.ENTIDADE E"
                "  JOIN VELTA_VEN.RELACIONAMENTO_ENTIDADE R ON R.ID_ENTIDADE = E.ID_ENTIDADE"
                "  JOIN VELTA_VEN.TIPO_ENTIDADE T ON T.ID_TIPO_ENTIDADE = R.ID_TIPO_RELACIONAMENTO"
                " WHERE E.CODIGO_ENTIDADE = :CLIENTE AND T.CODIGO_TIPO_ENTIDADE = 3",
                {{"CLIENTE", cliente}})) {
            MessageBox("Atenção! Este cliente não é um fornecedor!", ".:: Advertência ::.",
                       MB_OK | MB_ICONWARNING);
            rtl::Abort();
        }
        fornecedor = cliente;
    }
    Q_VerificaTransportadora.Close();
    Q_VerificaTransportadora.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(chave);
    Q_VerificaTransportadora.Open();
    // This flag chooses the route in step 11: the carrier's freight instalments or one title
    // through the payables detail. It also decides which species check applies.
    const bool freteAutomatico =
        !Q_VerificaTransportadora.IsEmpty() &&
        Numero(Q_VerificaTransportadora.FieldByName("GERA_TITULO_FRETE_AUTO").Value()) != 0;
    // 12 (the freight branch checks the category's species alone).
    const rtl::Variant usuario = rtl::Variant(rtl::AnsiUpperCase(rtl::Trim(UsuarioBanco())));
    const rtl::Variant categoria = nota.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value();
    // Zero covers two cases: the category has no species, or the user is not allowed the one it
    // has, as the join with ESPECIE_TITULO_USUARIO then drops the row.
    const double especieCategoria = NumeroNota(
        "SELECT /*PRG #1754*/ CN.SEQUENCIAL_ESPECIE_TITULO FROM VELTA_MAT.CATEGORIA_NOTA_ENTRADA CN"
        "  JOIN VELTA_FIN.ESPECIE_TITULO_USUARIO E ON E.ID_ESPECIE_TITULO = "
        "CN.SEQUENCIAL_ESPECIE_TITULO"
        " WHERE E.USUARIO = :USUARIO AND CN.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA",
        {{"USUARIO", usuario}, {"CATEGORIA", categoria}});
    if (freteAutomatico && especieCategoria == 0) {
        MessageBox("Espécie de Título não permitida para o usuário! Por favor, verifique!",
                   ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
        rtl::Abort();
    }
    // Outside the freight branch the company's default species is enough, provided that the user
    // is allowed it. The refusal comes only when neither species can be used.
    if (!freteAutomatico && especieCategoria == 0 &&
        !LinhaNota(
            "SELECT /*PRG #1754*/ P.SEQUENCIAL_ESPECIE_DEFAULT FROM VELTA_MAT.PARAMETRO_MATERIAIS P"
            "  JOIN VELTA_FIN.ESPECIE_TITULO_USUARIO E"
            "    ON E.ID_ESPECIE_TITULO = P.SEQUENCIAL_ESPECIE_DEFAULT AND E.USUARIO = :USUARIO"
            " WHERE P.CODIGO_EMPRESA = :EMPRESA",
            {{"USUARIO", usuario}, {"EMPRESA", nota.FieldByName("CODIGO_EMPRESA").Value()}})) {
        MessageBox("Espécie de Título não permitida para o usuário! Verifique!", ".:: Erro ::.",
                   MB_OK | MB_ICONERROR);
        rtl::Abort();
    }
    // 9.
    OfereceCompensacoes();
    // 10.
    const rtl::Currency retidos = MoedaNota(
        "SELECT /*PRG #1754*/ SUM(T.IMPOSTO_CREDITADO) FROM VELTA_MAT.TRIBUTACAO_ENTRADA T"
        "  JOIN VELTA_FIS.TIPO_IMPOSTO I ON I.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO"
        " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND I.RETENCAO_FONTE = 1"
        "   AND ((I.GERA_TITULO_PAGAR = 1 AND I.CONSIDERA_VALOR_FINANCEIRO = 1)"
        "        OR I.GERA_TITULO_PAGAR = 0)",
        {{"NOTA", chave}});
    // Stays null unless one of the two routes below returns a key.
    rtl::Variant titulo;
    // No title is created when the withheld taxes use up what is left: 100.00 left and 100.00
    // withheld give zero. The withheld sum takes the taxes that generate no title, and of those
    // that generate one just the ones flagged CONSIDERA_VALOR_FINANCEIRO.
    if (restante - retidos.RoundedTo(2) > rtl::Currency()) {
        // 11, 12-17.
        titulo = freteAutomatico
                     ? GeraParcelasFrete(restante, retidos, fornecedor, local)
                     : NovoTituloPeloContasPagar(total, restante, retidos, fornecedor, local);
    }
    // 18.
    if (titulo.IsNullOrEmpty() && Q_Titulo_Pagar.Active() && !Q_Titulo_Pagar.IsEmpty())
        titulo = Q_Titulo_Pagar.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value();
    // With no new title, the offsets are linked to the title on which the grid's dataset stands.
    // The dataset is reopened only after this, and if it is closed or empty the key passed here is
    // null.
    VinculaCompensacoes(titulo);
    // 19.
    AbreTitulos();
    habilitaDesabilitaCampos();
}

// 15-17: one title for the payables detail, stored at once under
// insere_titulo_automatico_nf together with its cost row.
rtl::Variant TF_Nota_Entrada_Detalhe_Novo::NovoTituloPeloContasPagar(rtl::Currency total,
                                                                     rtl::Currency restante,
                                                                     rtl::Currency retidos,
                                                                     const rtl::Variant& fornecedor,
                                                                     const rtl::Variant& local) {
    // Works in four stages: it settles the due date, fills a new title, adds the contractual
    // discount and, if the configuration asks for it, stores the title. The payables detail then
    // opens over that same dataset, and the result depends on what the database holds afterwards.
    db::Dataset& nota = Nota();
    // 14.
    LimpaClausulaIn(70);
    Q_BO.Close();
    Q_BO.ParamByName("SEQUENCIAL_NOTA_ENTRADA")
        .SetValue(nota.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    Q_BO.Open();
    Q_Ordem_Compra_Entregue.Close();
    Q_Ordem_Compra_Entregue.ParamByName("SEQUENCIAL_NOTA_ENTRADA")
        .SetValue(nota.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    Q_Ordem_Compra_Entregue.Open();
    std::string sugerida;
    if (!Q_BO.IsEmpty()) {
        // Copies the orders of the return reports into list 70, which sugereDataVencimento reads
        // in mode 0. The list was cleared above so that orders left from an earlier title cannot
        // supply the term. Purchase orders are looked at only when there are no such reports.
        for (Q_BO.First(); !Q_BO.Eof(); Q_BO.Next())
            InsereClausulaIn(70, Q_BO.FieldByName("SEQUENCIAL_PEDIDO").Value());
        sugereDataVencimento(0, sugerida);
    } else if (!Q_Ordem_Compra_Entregue.IsEmpty()) {
        sugereDataVencimento(1, sugerida);
    }
    Q_ParametrosFinanceiro.Close();
    Q_ParametrosFinanceiro.ParamByName("CODIGO_EMPRESA")
        .SetValue(nota.FieldByName("CODIGO_EMPRESA").Value());
    Q_ParametrosFinanceiro.ParamByName("DATA_ENTRADA")
        .SetValue(nota.FieldByName("DATA_ENTRADA").Value());
    Q_ParametrosFinanceiro.Open();
    // The due date starts at the entry date, moves on by the company's minimum number of days if
    // that is above zero, and gives way to the suggestion only if the suggestion is later. An
    // entry on 1 March with a minimum of 5 gives 6 March; a suggested 4 March is ignored, a
    // suggested 31 March is taken.
    double vencimento = std::floor(nota.FieldByName("DATA_ENTRADA").AsDateTime());
    if (!Q_ParametrosFinanceiro.IsEmpty() &&
        Numero(Q_ParametrosFinanceiro.FieldByName("DIAS_MINIMO_VENCIMENTO").Value()) > 0)
        vencimento = Q_ParametrosFinanceiro.FieldByName("DATA_VENCIMENTO").AsDateTime();
    // Cleared for each new title, then set to S when a suggestion exists, even if the suggested
    // date turns out not to be the one used.
    InsereDataVencimentoTitulo.clear();
    if (!sugerida.empty()) {
        InsereDataVencimentoTitulo = "S";
        rtl::TDateTime data = std::floor(rtl::Now());
        rtl::TryStrToDate(sugerida, data);
        if (data > vencimento)
            vencimento = data;
    }
    // 15.
    ListaTitulosPagar lista(rtl::Variant(1.0), true);
    // This is a reference into the list that the local object gives access to, so that object must
    // stay alive until the detail form has closed.
    db::Query& q = lista.Lista().Q_TituloPagar;
    q.Insert();
    // The key is read straight after Insert and kept, because the dataset may be closed, reopened
    // or moved before the final query needs it.
    const rtl::Variant k = q.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value();
    q.FieldByName("SEQUENCIAL_NOTA_ENTRADA")
        .SetValue(nota.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    q.FieldByName("CODIGO_EMPRESA").SetValue(nota.FieldByName("CODIGO_EMPRESA").Value());
    q.FieldByName("CODIGO_EMPRESA_LOCAL").SetValue(local);
    q.FieldByName("CODIGO_FORNECEDOR").SetValue(fornecedor);
    // The title's issue date is the invoice's entry date, not the invoice's own issue date.
    q.FieldByName("DATA_EMISSAO").SetValue(nota.FieldByName("DATA_ENTRADA").Value());
    q.FieldByName("DATA_VENCIMENTO_ORIGINAL").SetAsDateTime(vencimento);
    q.FieldByName("DATA_VENCIMENTO").SetAsDateTime(vencimento);
    q.FieldByName("ORIGEM").SetAsString("M");
    // The withheld tax is rounded here just as in the caller's test, so the title gets exactly the
    // amount that was found to be above zero.
    q.FieldByName("VALOR").SetAsFloat((restante - retidos.RoundedTo(2)).ToDouble());
    q.FieldByName("NUMERO_TITULO_BANCO").SetAsString(".");
    if (!Q_Empenho.IsEmpty())
        q.FieldByName("CODIGO_EMPENHO").SetValue(Q_Empenho.FieldByName("CODIGO_EMPENHO").Value());
    q.FieldByName("CODIGO_INDICE").SetValue(nota.FieldByName("CODIGO_INDICE").Value());
    // The index description is copied only if the invoice's dataset has that column; the index
    // code is always copied.
    if (db::Field* f = nota.FindField("DESCRICAO_INDICE"))
        q.FieldByName("DESCRICAO_INDICE").SetValue(f->Value());
    q.FieldByName("NUMERO_TITULO").SetValue(NumeroTitulo());
    q.FieldByName("RAZAO_SOCIAL_FORNECEDOR")
        .SetValue(ValorNota("SELECT /*PRG #1754*/ RAZAO_SOCIAL FROM VELTA_MAT.FORNECEDOR"
                            " WHERE CODIGO_FORNECEDOR = :F",
                            {{"F", fornecedor}}));
    // 16.
    if (!Q_Parametros.Active()) {
        Q_Parametros.ParamByName("CODIGO_EMPRESA")
            .SetValue(nota.FieldByName("CODIGO_EMPRESA").Value());
        Q_Parametros.Open();
    }
    if (!Q_Parametros.IsEmpty() &&
        Numero(Q_Parametros.FieldByName("GERA_DESC_TIT_ACORDO_COMERCIAL").Value()) == 1) {
        Q_TaxaDescontoContratual.Close();
        Q_TaxaDescontoContratual.ParamByName("SEQUENCIAL_NOTA_ENTRADA")
            .SetValue(nota.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
        Q_TaxaDescontoContratual.Open();
        if (!Q_TaxaDescontoContratual.IsEmpty()) {
            const double taxa =
                Numero(Q_TaxaDescontoContratual.FieldByName("DESCONTO_CONTRATUAL").Value());
            // The rate counts only if it yields something on the invoice total. For 1000.00 and a
            // rate of 2 the test sees 20.00, while the title stores the rate 2 itself, marked as a
            // percentage, and not the amount.
            if (total.Percent(rtl::Currency::FromDouble(taxa)) > rtl::Currency()) {
                q.FieldByName("DESCONTO").SetAsFloat(taxa);
                q.FieldByName("DESC_TIPO_DESCONTO").SetAsString("%");
                const double hoje = std::floor(DataHoraServidor());
                // The discount holds until the due date, or until today by the server's clock if
                // the due date has already passed.
                q.FieldByName("DATA_DESCONTO").SetAsDateTime(hoje > vencimento ? hoje : vencimento);
            }
        }
    }
    // 17.
    rtl::Variant guardado;
    if (Numero(ValorConfiguracao("insere_titulo_automatico_nf")) == 1) {
        // A title without a positive value is not stored. Cancel drops the inserted row, and if
        // that leaves the dataset empty the detail form below is not shown either.
        if (Numero(q.FieldByName("VALOR").Value()) <= 0) {
            q.Cancel();
        } else {
            db::Database& base = framework::DataBase();
            // The title and its cost row belong together: Keep is reached only after both
            // statements have gone through, and an exception leaves the block before it.
            db::Database::Savepoint ponto(base);
            // Post alone leaves the row in the cache; ApplyUpdates sends it to the database and
            // CommitUpdates empties the cache. The title has to be in the database before the cost
            // row that carries its key.
            q.Post();
            q.ApplyUpdates();
            q.CommitUpdates();
            const rtl::Variant desde = ValorConfiguracao("Data_Sistema_Custo_NE");
            const db::Field& entrada = nota.FieldByName("DATA_ENTRADA");
            // A cost row is written only for entries on or after the start of the cost system. The
            // total must be above zero because the insert divides by it. The cost is the order's
            // share of the title: an order of 800.00 on a total of 1000.00, with a title of
            // 500.00, gives 400.00. A missing or zero index value counts as 1, and ROWNUM keeps a
            // single purchase order, so at most one row is added.
            if (!desde.IsNullOrEmpty() && !entrada.IsNull() &&
                desde.AsDateTime() <= entrada.AsDateTime() && total > rtl::Currency())
                ExecutaNota(
                    "INSERT /*PRG #1754*/ INTO VELTA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR,"
                    " SEQUENCIAL_TITULO_PAGAR, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR)"
                    " SELECT VELTA_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, X.* FROM ("
                    " SELECT :TITULO, E.CODIGO_OBJETO_CUSTO, OC.CODIGO_EMPENHO,"
                    " ROUND(OC.VALOR_TOTAL * NVL(NULLIF(VELTA_FIN.VALOR_INDICE(OC.CODIGO_INDICE,"
                    " N.DATA_EMISSAO), 0), 1) / :TOTAL * :VALOR, 2)"
                    " FROM VELTA_MAT.NOTA_ENTRADA N"
                    " JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA"
                    " JOIN VELTA_MAT.ORDEM_COMPRA_ENTREGUE O"
                    "   ON O.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA"
                    " JOIN VELTA_MAT.ORDEM_COMPRA OC ON OC.ANO_ORDEM_COMPRA = O.ANO_ORDEM_COMPRA"
                    "  AND OC.NUMERO_ORDEM_COMPRA = O.NUMERO_ORDEM_COMPRA"
                    " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND E.CODIGO_OBJETO_CUSTO IS NOT NULL"
                    "   AND OC.CODIGO_EMPENHO IS NOT NULL AND ROWNUM = 1) X",
                    {{"TITULO", k},
                     {"TOTAL", rtl::Variant(total.ToDouble())},
                     {"VALOR", q.FieldByName("VALOR").Value()},
                     {"NOTA", nota.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()}});
            ponto.Keep();
            guardado = k;
            // The dataset is opened again on the stored key, so that the detail form edits the
            // saved title and does not insert a second one.
            q.Close();
            q.ParamByName("CHAVE").SetValue(k);
            q.Open();
            q.Edit();
        }
    }
    TF_Titulo_Pagar_Detalhe& detalhe = *F_Titulo_Pagar_Detalhe;
    detalhe.AtivaOuDesativa = true;
    TravaNovoEOrigem(detalhe);
    detalhe.MainTable = &q;
    // The form opens when a row is being inserted or edited, or when there is a row to show; it is
    // skipped when Cancel left nothing.
    if (q.Active() && (q.State() != db::DatasetState::Browse || !q.IsEmpty()))
        detalhe.ShowModal();
    // The user may leave the detail form without saving, so the table itself is asked whether the
    // title exists.
    const bool gravou = !ValorNota(
                             "SELECT /*PRG #1754*/ 1 FROM VELTA_FIN.TITULO_PAGAR"
                             " WHERE SEQUENCIAL_TITULO_PAGAR = :K",
                             {{"K", k}})
                             .IsNullOrEmpty();
    return gravou ? k : guardado;
}
