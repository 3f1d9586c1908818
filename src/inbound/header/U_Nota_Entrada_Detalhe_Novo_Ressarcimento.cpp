// The inbound-invoice header: what the divergence check recomputes besides
// the situation. Supplier advances bound to the invoice that exceed it leave
// a balance the company may take as a reimbursement (automatically, or
// asked, by its RESSARCIMENTO_AUTOMATICO); an imported invoice gets its
// items' average unit costs again when its first item's taxes call for it.

#include <string>
#include <vector>

#include "framework/global/DataBaseAccess.h"
#include "inbound/financial/AdiantamentoSql.h"
#include "inbound/header/ConsultaNota.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/Math.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::inbound;
using framework::SqlLines;

void TF_Nota_Entrada_Detalhe_Novo::ConfiguraRessarcimento() {
    // The advances of the supplier's group, in the company's group, bound to
    // the invoice and not yet used up; SALDO_COMPENSAR what each leaves over.
    const std::string aberto = SqlValorAbertoAdiantamento();
    const std::string ressarcimento = SqlRessarcimentoAbertoAdiantamento();
    Qr_Ressarcimento.SQL().SetText(
        SqlLines({"SELECT /*PRG #1754*/ X.* FROM (",
                  "SELECT T.SEQUENCIAL_TITULO_PAGAR, T.VALOR VALOR_SALDO,"}) +
        "T.VALOR - " + ressarcimento + " SALDO_ADIANTAMENTO,\r\n" + aberto + " - " + ressarcimento +
        " SALDO_COMPENSAR\r\n" +
        SqlLines({
            "  FROM VELTA_FIN.TITULO_PAGAR T",
            "  JOIN VELTA_FIN.ADIANTAMENTO_FORNECEDOR A",
            "    ON A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR",
            " WHERE T.ORIGEM IN ('A', 'T')",
            "   AND EXISTS (SELECT 1 FROM VELTA_MAT.VENCIMENTOS_NOTA V",
            "                WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR",
            "                  AND V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)",
            "   AND (T.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR OR",
        }) +
        SqlFamiliaFornecedorAdiantamento() + ")\r\n   AND " + SqlFamiliaEmpresaAdiantamento() +
        SqlLines({") X WHERE X.SALDO_COMPENSAR > 0 ORDER BY X.SEQUENCIAL_TITULO_PAGAR"}));
}

std::string TF_Nota_Entrada_Detalhe_Novo::retornaRessarcimentoAutomatico() {
    const rtl::Variant modo = ValorNota(
        "SELECT /*PRG #1754*/ P.RESSARCIMENTO_AUTOMATICO FROM"
        " VELTA_MAT.PARAMETRO_MATERIAIS P WHERE P.CODIGO_EMPRESA = :EMPRESA",
        {{"EMPRESA", Nota().FieldByName("CODIGO_EMPRESA").Value()}});
    return modo.IsNullOrEmpty() ? std::string("N") : modo.AsString();
}

void TF_Nota_Entrada_Detalhe_Novo::atualizaRessarcimento() {
    db::Dataset& nota = Nota();
    rtl::Currency valor;
    if (V_Ressarcimento_Automatico != "N") {
        Qr_Ressarcimento.Close();
        Qr_Ressarcimento.ParamByName("SEQUENCIAL_NOTA_ENTRADA")
            .SetValue(nota.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
        Qr_Ressarcimento.ParamByName("CGC_FORNECEDOR")
            .SetValue(nota.FieldByName("CGC_FORNECEDOR").Value());
        Qr_Ressarcimento.ParamByName("CODIGO_FORNECEDOR")
            .SetValue(nota.FieldByName("CODIGO_FORNECEDOR").Value());
        Qr_Ressarcimento.ParamByName("CODIGO_EMPRESA")
            .SetValue(nota.FieldByName("CODIGO_EMPRESA").Value());
        Qr_Ressarcimento.Open();
        for (Qr_Ressarcimento.First(); !Qr_Ressarcimento.Eof(); Qr_Ressarcimento.Next())
            valor += rtl::CurrencyOf(Qr_Ressarcimento.FieldByName("SALDO_COMPENSAR").Value());
        valor = valor.RoundedTo(2);
        Qr_Ressarcimento.First();
        if (valor > rtl::Currency() && V_Ressarcimento_Automatico == "P" &&
            Numero(nota.FieldByName("VALOR_RESSARCIMENTO").Value()) == 0) {
            const auto texto = [](double v) { return rtl::FormatFloat("#,###,##0.00", v); };
            if (MessageBox(
                    "O(s) adiantamentos(s) selecionados(s) de (R$ " +
                        texto(Numero(Qr_Ressarcimento.FieldByName("SALDO_ADIANTAMENTO").Value())) +
                        ") ultrapassam o Valor do Acerto (R$ " +
                        texto(Numero(nota.FieldByName("VALOR_TOTAL").Value())) +
                        "), restando um Saldo a Compensar de (R$ " + texto(valor.ToDouble()) +
                        ").  Deseja gerar um ressarcimento neste valor?",
                    ".:: Confirmação ::.", MB_YESNO | MB_ICONQUESTION) != IDYES)
                valor = rtl::Currency();
        }
    }
    if (!Editando())
        nota.Edit();
    nota.FieldByName("VALOR_RESSARCIMENTO").SetAsFloat(valor.ToDouble());
}

void TF_Nota_Entrada_Detalhe_Novo::atualizaDadosCustoMedioUnitario() {
    AbreItens();
    if (Q_Item_Entrada.IsEmpty() || F_Item == nullptr)
        return;
    Q_Item_Entrada.First();
    // Taxes that enter the cost (or situations not registered) on the first
    // item ask for the recomputation.
    const auto tributa = [this](const std::string& sql, const char* coluna) {
        const auto linha = LinhaNota("SELECT /*PRG #1754*/ COUNT(1) N, MAX(" + sql,
                                     {{"CST", Q_Item_Entrada.FieldByName(coluna).Value()}});
        return !linha || Numero(linha->Field("N")) == 0 || Numero(linha->Field("TRIBUTA")) == 1;
    };
    const bool recalcula =
        tributa(
            "DECODE(NVL(S.CODIGO_TIPO_TRIBUTACAO, 0), 1, 1, 0)) TRIBUTA"
            " FROM VELTA_FIS.SITUACAO_TRIBUTARIA_IPI S WHERE S.CODIGO_SITUACAO_IPI = :CST",
            "SITUACAO_TRIBUTARIA_IPI") ||
        tributa(
            "CASE WHEN NVL(S.CODIGO_TIPO_TRIBUTACAO, 0) = 1 OR"
            " NVL(S.SUBSTITUICAO_TRIBUTARIA, 0) = 1 THEN 1 ELSE 0 END) TRIBUTA"
            " FROM VELTA_FIS.SITUACAO_TRIBUTARIA S WHERE S.CODIGO_SITUACAO_TRIBUTARIA = :CST",
            "CODIGO_SITUACAO_TRIBUTARIA") ||
        tributa(
            "CASE WHEN NVL(S.CODIGO_TIPO_TRIBUTACAO, 0) = 1 AND"
            " NVL(S.TRIBUTADO_ALIQUOTA_ZERO, 0) <> 1 THEN 1 ELSE 0 END) TRIBUTA"
            " FROM VELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S"
            " WHERE S.CODIGO_SITUACAO_PIS_COFINS = :CST",
            "SITUACAO_TRIBUTARIA_PIS");
    if (!recalcula)
        return;
    AbreItens();
    solicita_boletim_ocorrencia = 0;
    // Each item posted again: its checks and after-post work run for it (a
    // refusal stops the loop there). Under the import nobody answers the
    // checks' boxes: the items the import wrote are posted without them.
    std::vector<rtl::Variant> itens;
    for (Q_Item_Entrada.First(); !Q_Item_Entrada.Eof(); Q_Item_Entrada.Next())
        itens.push_back(Q_Item_Entrada.FieldByName("SEQUENCIAL_ITEM_ENTRADA").Value());
    for (const rtl::Variant& item : itens) {
        if (!Q_Item_Entrada.Locate("SEQUENCIAL_ITEM_ENTRADA", item, 0))
            continue;
        F_Item->MainTable = &Q_Item_Entrada;
        Q_Item_Entrada.Edit();
        F_Item->Valor_Unitario(F_Item);
        vSelecao = importacaoXMLEmAndamento;
        try {
            Q_Item_Entrada.Post();
        } catch (...) {
            vSelecao = false;
            throw;
        }
        vSelecao = false;
    }
}
