// The item form: the CFOP exit and the tax situation check that keeps the
// fields, bases, values and credit boxes in line with the item's CSTs.

#include <optional>
#include <string>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/InboundTax.h"
#include "framework/global/Lookups.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/items/CalculosItemEntrada.h"
#include "inbound/items/CamposItem.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/rules/ValidacoesImpostoEntrada.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::FirstRow;
using inbound_items::Atualiza;
using inbound_items::Escreve;
using inbound_items::Numero;

namespace {

// Works for any control with SetEnabled and SetColor, which lets edits and check boxes share it.
// Callers choose the colour themselves, normally clWindow for open and clInactiveBorder for
// closed.
template <class T>
void Estado(T& c, bool habilitado, Color cor) {
    c.SetEnabled(habilitado);
    c.SetColor(cor);
}

}  // namespace

// Keeps the CFOP as it was on entry. DBEdit18Exit compares it with the new one to decide whether
// credit codes already in the item may be replaced.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit18Enter(Component*) {
    Cfop_Old = Valor("CODIGO_NATUREZA_OPERACAO");
}

// Accepts or refuses the typed CFOP. The checks run from the cheapest to the most specific: empty,
// ValidaCfopEntrada, credit setup, existence, then the match between CFOP and states. Only an
// accepted CFOP reaches the unit value calculation and the choice of the differential tab at the
// end.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit18Exit(Component*) {
    db::Dataset& item = Item();
    // Does not return: after restoring the focus and hiding the differential tab, Abort raises an
    // exception. The code after each call depends on this; the reads of natureza, for instance,
    // are reached only when its row exists.
    const auto recusa = [this]() {
        if (DBEdit18.CanFocus())
            DBEdit18.SetFocus();
        tbDifal.SetTabVisible(false);
        rtl::Abort();
    };
    CFOP_new = Valor("CODIGO_NATUREZA_OPERACAO");
    // The text is tested rather than the number, so that an empty field is recognised as empty.
    // The field is set to null before the refusal.
    if (Texto("CODIGO_NATUREZA_OPERACAO").empty()) {
        if (db::Field* f = item.FindField("CODIGO_NATUREZA_OPERACAO"))
            f->Clear();
        recusa();
    }
    const double cfop = CFOP_new;
    // When PaisEmpresa returns 5860, ValidaCfopEntrada, the credit codes and the state comparison
    // are all skipped. The CFOP must still exist in NATUREZA_OPERACAO.
    const bool iva = PaisEmpresa() == 5860;
    if (!iva) {
        if (!ValidaCfopEntrada(cfop))
            recusa();
        db::Params p;
        p.CreateParam("CFOP").SetAsFloat(cfop);
        // Each subquery uses MIN, so it yields exactly one value: the lowest code when a CFOP has
        // several, or null when it has none. With bases 2 and 4 configured, the item is offered 2.
        const auto creditos = FirstRow(
            "SELECT /*PRG #1757*/"
            "  (SELECT MIN(B.CODIGO_BASE_CREDITO) FROM VELTA_FIS.BASE_CREDITO_CFOP B"
            "    WHERE B.CODIGO_NATUREZA_OPERACAO = :CFOP) BASE,"
            "  (SELECT MIN(T.CODIGO_TIPO_CREDITO) FROM VELTA_FIS.TIPO_CREDITO_CFOP T"
            "    WHERE T.CODIGO_NATUREZA_OPERACAO = :CFOP) TIPO FROM DUAL",
            p);
        const rtl::Variant base = creditos ? creditos->Field("BASE") : rtl::Variant::Null();
        const rtl::Variant tipo = creditos ? creditos->Field("TIPO") : rtl::Variant::Null();
        // Both codes are required. If either is missing, all four credit fields are emptied before
        // the message, so the item does not keep the codes of a previous CFOP.
        if (base.IsNullOrEmpty() || tipo.IsNullOrEmpty()) {
            for (const char* c : {"CODIGO_BASE_CREDITO", "DESCRICAO_BASE_CREDITO",
                                  "CODIGO_TIPO_CREDITO", "DESCRICAO_TIPO_CREDITO"})
                Escreve(item, c, rtl::Variant::Null());
            MessageDlg(
                "É necessário parametrizar a Base de Crédito e o Tipo de Crédito no "
                "cadastro de Natureza de Operação, para o CFOP " +
                    rtl::FloatToStr(cfop) + "! Por favor, verifique!",
                MsgDlgType::mtError, mbOK);
            recusa();
        }
        if (item.State() == db::DatasetState::Browse)
            item.Edit();
        // A credit code chosen by hand survives leaving the field with the same CFOP. It is
        // replaced when the CFOP changed, or filled in when it was empty; base and type are
        // decided separately.
        const bool mudou = Cfop_Old != CFOP_new;
        if (mudou || Texto("CODIGO_BASE_CREDITO").empty()) {
            Escreve(item, "CODIGO_BASE_CREDITO", base);
            Escreve(item, "DESCRICAO_BASE_CREDITO",
                    RetornaValorCampo("VELTA_FIS.BASE_CREDITO_PIS_COFINS", "DESCRICAO",
                                      "CODIGO_CREDITO", "", base));
        }
        if (mudou || Texto("CODIGO_TIPO_CREDITO").empty()) {
            Escreve(item, "CODIGO_TIPO_CREDITO", tipo);
            Escreve(item, "DESCRICAO_TIPO_CREDITO",
                    RetornaValorCampo("VELTA_FIS.TIPO_CREDITO_PIS_COFINS", "DESCRICAO",
                                      "CODIGO_CREDITO", "", tipo));
        }
    }
    db::Params p;
    p.CreateParam("CFOP").SetAsFloat(cfop);
    const auto natureza = FirstRow(
        "SELECT /*PRG #1757*/ N.NOME, N.TIPO_NATUREZA FROM VELTA_MAT.NATUREZA_OPERACAO N"
        " WHERE N.CODIGO_NATUREZA_OPERACAO = :CFOP",
        p);
    if (!natureza) {
        MessageDlg("CFOP inexistente !", MsgDlgType::mtError, mbOK);
        recusa();
    }
    // Freight invoices skip the comparison of states and also keep their present CFOP description.
    // For other invoices the description is written once the CFOP has passed.
    if (NotaValor("EH_FRETE") == 0) {
        if (!iva) {
            const std::string empresa = NotaTexto("UF_EMPRESA");
            const std::string parceiro = NotaTexto("UF_CLIENTE_FORNECEDOR");
            const std::string tipo = natureza->Field("TIPO_NATUREZA").AsString();
            std::string erro;
            // The three cases exclude each other, so at most one message is set. Company SP with
            // partner SP needs type DE; SP with EX needs EI; SP with RJ needs FE.
            if (empresa == parceiro && tipo != "DE")
                erro = "Não pode utilizar este CFOP, pois não é de Dentro do Estado!";
            else if (empresa != parceiro && parceiro == "EX" && tipo != "EI")
                erro = "Não pode utilizar esta CFOP, pois não é Exportação/Importação !";
            else if (empresa != parceiro && parceiro != "EX" && tipo != "FE")
                erro = "Não pode utilizar este CFOP, pois não é Fora do Estado!";
            if (!erro.empty()) {
                MessageDlg(erro, MsgDlgType::mtError, mbOK);
                recusa();
            }
        }
        Escreve(item, "DESCRICAO_NATUREZA_OPERACAO", natureza->Field("NOME"));
    }
    Valor_Unitario(this);
    const std::string texto = Texto("CODIGO_NATUREZA_OPERACAO");
    // Only the first digit decides: 2102 or 3102 opens the differential tab and 1102 closes it,
    // unless V_CteDifal keeps it open for any CFOP.
    const bool difal = !texto.empty() && (texto[0] == '2' || texto[0] == '3');
    tbDifal.SetTabVisible(difal || V_CteDifal);
    tbDifal.SetEnabled(difal || V_CteDifal);
}

// Runs verifica_situacao with the CSTs currently stored in the item. The flags are positional
// booleans passed on in the same order, so a new one must be placed identically in both signatures
// and in every call. A false flag skips that recalculation, but field states and the resets tied
// to the CSTs still happen.
void TF_Nota_Entrada_Detalhe_Item_Novo::Verifica(bool atualiza_base, bool atualiza_valor_imposto,
                                                 bool atualiza_base_ipi, bool atualiza_valor_ipi,
                                                 bool atualiza_base_pis_cofins,
                                                 bool atualiza_base_iss, bool atualiza_valor_pis,
                                                 bool atualiza_valor_cofins,
                                                 bool atualiza_valor_iss,
                                                 bool atualiza_valor_desoneracao) {
    verifica_situacao(Texto("CODIGO_SITUACAO_TRIBUTARIA"), Texto("SITUACAO_TRIBUTARIA_IPI"),
                      Texto("SITUACAO_TRIBUTARIA_PIS"), false, atualiza_base,
                      atualiza_valor_imposto, atualiza_base_ipi, atualiza_valor_ipi,
                      atualiza_base_pis_cofins, atualiza_base_iss, atualiza_valor_pis,
                      atualiza_valor_cofins, atualiza_valor_iss, atualiza_valor_desoneracao);
}

// Brings the whole item into line with its CSTs in numbered steps whose order matters. Step 7
// produces the expense and discount shares used by the IPI, PIS/COFINS and ISS bases, and each tax
// value is calculated from the base already stored in the item. Moving a step up can therefore
// make it work on old amounts.
void TF_Nota_Entrada_Detalhe_Item_Novo::verifica_situacao(
    const std::string& situacao_icms, const std::string& situacao_ipi,
    const std::string& situacao_pis_cofins, bool /*pergunta*/, bool atualiza_base,
    bool atualiza_valor_imposto, bool atualiza_base_ipi, bool atualiza_valor_ipi,
    bool atualiza_base_pis_cofins, bool atualiza_base_iss, bool atualiza_valor_pis,
    bool atualiza_valor_cofins, bool atualiza_valor_iss, bool atualiza_valor_desoneracao) {
    // When any of these conditions holds, nothing is touched, not even the enabled state or colour
    // of the controls.
    if (!executaVerificaSituacao || NotaTexto("SITUACAO") == "F" || !ItemEditando())
        return;
    db::Dataset& item = Item();
    const bool editando = ItemEditando();
    // 1. The rate an ICMS-transfer or special-regime item keeps under CST 090.
    const bool especial = CategoriaValor("NOTA_TRANSFERENCIA_ICMS") == 1 ||
                          CategoriaValor("POSSUI_REGIME_ESPECIAL") == 1;
    const bool cst090 = especial && situacao_icms == "090";
    // This is the rate written in step 4 when the CST is not of taxation type 1. With aliq_New at
    // 12, CST 090 on such an item keeps 12; any other CST of that kind gets 0.
    const double k = cst090 ? aliq_New : 0;
    // 2. What the three CSTs and the CFOP say.
    const double cfop = Valor("CODIGO_NATUREZA_OPERACAO");
    // What the row says, taken out of it once per showing.
    struct Situacoes {
        // The zero defaults are also the answer when the query returns no row: no taxation type,
        // no substitution, no reduction and an empty nature, which leads to the closed and zeroed
        // branches below.
        int tipo = 0, st = 0, tipoReducao = 0, diferimento = 0, tipoIpi = 0, tipoPis = 0,
            incide = 0;
        std::string natureza;
    };
    const auto le = [&] {
        db::Params p;
        p.CreateParam("ICMS").SetAsString(situacao_icms);
        p.CreateParam("IPI").SetAsString(situacao_ipi);
        p.CreateParam("PIS").SetAsString(situacao_pis_cofins);
        p.CreateParam("CFOP").SetAsFloat(cfop);
        // NVL covers a null column in a row that exists; an unknown code still gives a null
        // result. The PIS/COFINS subqueries use MAX because a code may match several rows for
        // operation 'E', and a scalar subquery returning more than one row would fail.
        const auto linha = FirstRow(
            "SELECT /*PRG #1757*/"
            "  (SELECT NVL(S.CODIGO_TIPO_TRIBUTACAO, 0) FROM VELTA_FIS.SITUACAO_TRIBUTARIA S"
            "    WHERE S.CODIGO_SITUACAO_TRIBUTARIA = :ICMS) TIPO_ICMS,"
            "  (SELECT NVL(S.SUBSTITUICAO_TRIBUTARIA, 0) FROM VELTA_FIS.SITUACAO_TRIBUTARIA S"
            "    WHERE S.CODIGO_SITUACAO_TRIBUTARIA = :ICMS) ST,"
            "  (SELECT NVL(S.CODIGO_TIPO_REDUCAO, 0) FROM VELTA_FIS.SITUACAO_TRIBUTARIA S"
            "    WHERE S.CODIGO_SITUACAO_TRIBUTARIA = :ICMS) TIPO_REDUCAO,"
            "  (SELECT NVL(S.DIFERIMENTO, 0) FROM VELTA_FIS.SITUACAO_TRIBUTARIA S"
            "    WHERE S.CODIGO_SITUACAO_TRIBUTARIA = :ICMS) DIFERIMENTO,"
            "  (SELECT NVL(S.CODIGO_TIPO_TRIBUTACAO, 0) FROM VELTA_FIS.SITUACAO_TRIBUTARIA_IPI S"
            "    WHERE S.CODIGO_SITUACAO_IPI = :IPI) TIPO_IPI,"
            "  (SELECT MAX(NVL(S.CODIGO_TIPO_TRIBUTACAO, 0))"
            "     FROM VELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S"
            "    WHERE S.CODIGO_SITUACAO_PIS_COFINS = :PIS AND S.OPERACAO = 'E') TIPO_PIS,"
            "  (SELECT MAX(NVL(S.INCIDE_CUSTO_MEDIO, 0))"
            "     FROM VELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S"
            "    WHERE S.CODIGO_SITUACAO_PIS_COFINS = :PIS AND S.OPERACAO = 'E') INCIDE,"
            "  (SELECT N.TIPO_NATUREZA FROM VELTA_MAT.NATUREZA_OPERACAO N"
            "    WHERE N.CODIGO_NATUREZA_OPERACAO = :CFOP) NATUREZA FROM DUAL",
            p);
        Situacoes lidas;
        if (!linha)
            return lidas;
        const auto n = [&](const char* c) { return static_cast<int>(Numero(linha->Field(c))); };
        lidas.tipo = n("TIPO_ICMS");
        lidas.st = n("ST");
        lidas.tipoReducao = n("TIPO_REDUCAO");
        lidas.diferimento = n("DIFERIMENTO");
        lidas.tipoIpi = n("TIPO_IPI");
        lidas.tipoPis = n("TIPO_PIS");
        lidas.incide = n("INCIDE");
        if (!linha->Field("NATUREZA").IsNullOrEmpty())
            lidas.natureza = linha->Field("NATUREZA").AsString();
        return lidas;
    };
    // The key carries every value the query depends on, the three CSTs and the CFOP. A further
    // parameter in the query must be added here as well, or a reading made for another value would
    // be reused.
    const Situacoes lidas = leituras_.Valor<Situacoes>(
        inbound_items::LeiturasExibicao::Chave(
            "SITUACOES", {situacao_icms, situacao_ipi, situacao_pis_cofins}, {cfop}),
        le);
    const int tipo = lidas.tipo;
    const int st = lidas.st;
    // These results go into members because they outlive this call: AtualizaIcmsDestacado, for
    // one, reads V_TributacaoMonofasica to decide whether the highlighted value follows the
    // invoice's ICMS.
    V_Codigo_TipoTributacao = tipo;
    V_CodigoTipoReducao = lidas.tipoReducao;
    V_Diferimento = lidas.diferimento;
    V_CodigoSituacaoTributaria = situacao_icms;
    const int tipoIpi = lidas.tipoIpi;
    const int tipoPis = lidas.tipoPis;
    const int incide = lidas.incide;
    // The codes are compared as full three-character texts. A match switches off the ordinary
    // differential rule and the ICMS writes of step 7, and hands the item to
    // CalculaTributacaoMonofasica in the last step.
    V_TributacaoMonofasica = situacao_icms == "002" || situacao_icms == "015" ||
                             situacao_icms == "053" || situacao_icms == "061";
    const std::string& natureza = lidas.natureza;
    // 3. The rate-differential fields.
    const bool d = (natureza == "FE" && !V_TributacaoMonofasica) || V_CteDifal;
    // With automatic entry tax these three fields keep their present state. Otherwise DBEdit45 is
    // closed in both branches, and only the two rates open when the differential applies.
    if (!vImpostoEntradaAutomatico) {
        if (d) {
            Estado(DBEdit45, false, clInactiveBorder);
            for (DBEdit* c : {&DBEdit37, &Edt_AliquotaEstadoOrigem})
                Estado(*c, true, clWindow);
        } else {
            for (DBEdit* c : {&DBEdit45, &DBEdit37, &Edt_AliquotaEstadoOrigem})
                Estado(*c, false, clInactiveBorder);
        }
    }
    // The base and its release box follow the differential rule in automatic mode too, which is
    // why they stand outside the test above.
    Estado(DBEditBASEDIFERENCIAL, d, d ? clWindow : clInactiveBorder);
    Estado(CKLIBERABASEDIF, d, d ? clWindow : clInactiveBorder);
    // 4. Reduction.
    if (!vImpostoEntradaAutomatico) {
        // Any type other than 1 loses its reduction and takes the rate prepared in step 1. Type 1
        // keeps its rate, and its reduction field opens only when the CST has a reduction type;
        // without one, the stored reduction goes back to 0.
        if (tipo != 1) {
            Estado(DBEdit16, false, clInactiveBorder);
            Atualiza(item, "ICMS", k);
            Atualiza(item, "REDUCAO_ICMS", 0);
        } else if (V_CodigoTipoReducao != 0) {
            Estado(DBEdit16, true, clWindow);
        } else {
            Estado(DBEdit16, false, clInactiveBorder);
            if (editando)
                Atualiza(item, "REDUCAO_ICMS", 0);
        }
    }
    // 5. Substitution. A CST that charges ST in the invoice takes the ST
    // credit (base, rate and value) and no retained ST; any other takes the
    // ST retained earlier ("Sem Aproveitamento de Crédito") by its format.
    TSICMSST.SetEnabled(true);
    const bool automatico = vImpostoEntradaAutomatico;
    const bool retidoAberto = st != 1;
    Estado(DbEdtValorAproveitamentoICMSST, st == 1, st == 1 ? clWindow : clInactiveBorder);
    // The two credit rates open only for a CST that charges ST outside automatic mode. For such a
    // CST in automatic mode they are closed; for any other CST in automatic mode they are left as
    // they are.
    if (st == 1 || !automatico)
        for (DBEdit* e :
             {&DbEdtAliquotaAproveitamentoICMSST, &DbEdtAliquotaRedAproveitamentoICMSST})
            Estado(*e, st == 1 && !automatico,
                   st == 1 && !automatico ? clWindow : clInactiveBorder);
    DBLCBFormatoICMSST.SetEnabled(retidoAberto && !automatico);
    // The two ST groups exclude each other: each branch resets base, rate and reduction of the
    // other group. Changing the CST therefore leaves no calculation data from the group that no
    // longer applies.
    if (st == 1) {
        for (DBEdit* e : {&DbEdtBaseCalculoSAproveitamentoICMSST,
                          &DbEdtAliquotaSAproveitamentoICMSST, &DbEdtValorSAproveitamentoICMSST})
            Estado(*e, false, clInactiveBorder);
        Atualiza(item, "FORMATO_ICMS_ST_RETIDO", rtl::Variant::Null());
        for (const char* c : {"BASE_CALCULO_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO",
                              "ALIQUOTA_RED_ICMS_ST_RETIDO"})
            Atualiza(item, c, 0);
    } else {
        for (const char* c :
             {"BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "ALIQUOTA_REDUCAO_ICMS_ST"})
            Atualiza(item, c, 0);
        // Formats 1 and 2 open the base, rate and value of the retained ST; any other format, or
        // none, closes all three.
        const double formato = Valor("FORMATO_ICMS_ST_RETIDO");
        const bool retido = formato == 1 || formato == 2;
        for (DBEdit* e : {&DbEdtBaseCalculoSAproveitamentoICMSST,
                          &DbEdtAliquotaSAproveitamentoICMSST, &DbEdtValorSAproveitamentoICMSST})
            Estado(*e, retido, retido ? clWindow : clInactiveBorder);
        if (retido && Valor("VALOR_ICMS_ST_RETIDO") == 0)
            Atualiza(item, "VALOR_ICMS_ST", 0);
    }
    // 6. Deferral.
    HabilitaIcmsDiferido(situacao_icms, edtIcmsDiferido, V_Diferimento);
    // 7. ICMS (the item's shares of the invoice's expenses and discount).
    rtl::Currency e, r;
    // For an invoice with CREDITO_CIAP set, the ICMS calculation is skipped and both shares stay
    // at zero. The bases in the later steps then contain no accessory expenses and no invoice
    // discount.
    if (NotaValor("CREDITO_CIAP") == 0) {
        double aliquota = Valor("ICMS"), reducao = Valor("REDUCAO_ICMS");
        const auto moeda = [](double v) { return rtl::Currency::FromDouble(v); };
        // The invoice discount counts only while the header's discount field is enabled; with no
        // header form or a disabled field, zero is passed.
        const rtl::Currency descontosNota =
            (cabecalho_ != nullptr && cabecalho_->DBEdit8.Enabled() && NotaValor("DESCONTOS") != 0)
                ? NotaDinheiro("DESCONTOS")
                : rtl::Currency();
        // The price-list amount is unit price times converted quantity, rounded to 2 places: 2.50
        // for 10 units gives 25.00. Without a positive price it is 0.
        const double pauta =
            Valor("VALOR_UNITARIO_PAUTA") > 0
                ? Redonda(2, Valor("VALOR_UNITARIO_PAUTA") * Valor("QUANTIDADE_CONVERSAO"))
                : 0;
        // The calculation starts from the amounts stored in the item. The same variables are
        // written back below, together with the shares of expenses (e) and discount (r).
        rtl::Currency baseIcms = Dinheiro("BASE_CALCULO_ICMS"),
                      valorIcms = Dinheiro("VALOR_ICMS_NFE");
        // The IPI value is passed on only when the item says it belongs in the ICMS base;
        // otherwise zero takes its place. The argument list is long and mixes flags with amounts,
        // so check positions against the declaration when changing it.
        CalculaICMSItemEntrada(
            aliquota, reducao, baseIcms, descontosNota, moeda(Valor("VALOR_MERCADORIA")),
            moeda(NotaValor("TOTAL_PRODUTOS")) + moeda(NotaValor("VALOR_SERVICO")),
            moeda(NotaValor("DESPESAS_ACESSORIAS")), moeda(Valor("VALOR_FRETE")),
            moeda(Valor("DESTACA_IPI_BASE_CALCULO_ICMS") == 1 ? Valor("VALOR_IPI") : 0), tipo, 1, r,
            e, valorIcms, atualiza_base ? 1 : 0, 1, NotaValor("SEQUENCIAL_NOTA_ENTRADA"),
            Valor("SEQUENCIAL_ITEM_ENTRADA"), cbNaoConsideraDesconto.Checked() ? 1 : 0,
            cst090 ? 1 : 0, Valor("ICMS_DIFERIDO"), moeda(Valor("VALOR_DESCONTO_ITEM")),
            Valor("MODALIDADE_ICMS"), moeda(pauta));
        // A monophasic item keeps its ICMS rate, reduction, base and value here. The shares and
        // the taxation type below are written for it as well.
        if (!V_TributacaoMonofasica) {
            Atualiza(item, "ICMS", aliquota);
            Atualiza(item, "REDUCAO_ICMS", reducao);
            // A non-zero base already in the item survives unless BuscaBaseICMS asks for a new
            // one. A zero base is always filled.
            if (BuscaBaseICMS() || Valor("BASE_CALCULO_ICMS") == 0)
                Atualiza(item, "BASE_CALCULO_ICMS", baseIcms);
            if (atualiza_valor_imposto)
                Atualiza(item, "VALOR_ICMS_NFE", valorIcms);
        }
        Atualiza(item, "DESPESAS_ACESSORIAS", e);
        Atualiza(item, "DESCONTO_NOTA", r);
        Atualiza(item, "CODIGO_TIPO_TRIBUTACAO", tipo);
        VerificaCalculoDifal();
    }
    const bool ignoraDesconto = cbNaoConsideraDesconto.Checked();
    const rtl::Currency mercadoria = Dinheiro("VALOR_MERCADORIA"), frete = Dinheiro("VALOR_FRETE");
    // Ticking the box removes the discount from the IPI and ISS bases only; PIS/COFINS subtract r
    // directly. With goods 1000, expenses 50, freight 30 and discount 80, the IPI base is 1000
    // unticked and 1080 ticked, while the PIS base is 1000 either way.
    const rtl::Currency descontoImpostos = ignoraDesconto ? rtl::Currency() : r;
    // The tax of a base at the item's rate (percent).
    const auto imposto = [this](const char* aliquota, const char* base) {
        // The base is read back from the item by field name, so it must be written before this is
        // called. A base of 1000.00 at a rate of 5 gives 50.00.
        return Dinheiro(base).Percent(Taxa(Valor(aliquota)));
    };
    // 8. IPI.
    if (tipoIpi == 1) {
        if (atualiza_base_ipi)
            Atualiza(item, "BASE_CALCULO_IPI", mercadoria + e + frete - descontoImpostos);
        if (atualiza_valor_ipi)
            Atualiza(item, "VALOR_IPI_NFE", imposto("IPI", "BASE_CALCULO_IPI"));
    } else {
        // Without taxed IPI the rate is zeroed whatever the flags say, while base and value change
        // only when asked for. The base here also includes VALOR_IPI: goods of 1000 with VALOR_IPI
        // 20 and no other amounts give 1020.
        Atualiza(item, "IPI", 0);
        if (atualiza_base_ipi)
            Atualiza(item, "BASE_CALCULO_IPI",
                     e + mercadoria + Dinheiro("VALOR_IPI") + frete - descontoImpostos);
        if (atualiza_valor_ipi)
            Atualiza(item, "VALOR_IPI_NFE", 0);
    }
    // 9. PIS/COFINS bases.
    if (atualiza_base_pis_cofins && NotaValor("CATEGORIA_NOTA_COMPLEMENTO") == 0) {
        // Both taxes start from the same base. Invoices of a complement category never get here
        // and keep the bases they have.
        Atualiza(item, "BASE_CALCULO_PIS", e + mercadoria - r + frete);
        Atualiza(item, "BASE_CALCULO_COFINS", e + mercadoria - r + frete);
        // With highlighted ICMS, BaseLiminarPisCofins receives the same amounts. It has to come
        // after the two plain bases, which would otherwise overwrite whatever it stores in them.
        if (Valor("VALOR_ICMS_DESTACADO_NFE") > 0)
            BaseLiminarPisCofins(mercadoria, e, r, frete);
    }
    // 10. PIS/COFINS values.
    if (tipoPis == 1 || tipoPis == 3) {
        if (atualiza_valor_pis)
            Atualiza(item, "VALOR_PIS_NFE", imposto("ALIQUOTA_PERCENTUAL_PIS", "BASE_CALCULO_PIS"));
        if (atualiza_valor_cofins) {
            // Without highlighted ICMS the COFINS base is copied from the PIS base just before its
            // value is calculated, so a corrected PIS base reaches both taxes. With highlighted
            // ICMS the two bases may differ and are left alone.
            if (Valor("VALOR_ICMS_DESTACADO_NFE") == 0)
                Atualiza(item, "BASE_CALCULO_COFINS", Valor("BASE_CALCULO_PIS"));
            Atualiza(item, "VALOR_COFINS_NFE",
                     imposto("ALIQUOTA_PERCENTUAL_COFINS", "BASE_CALCULO_COFINS"));
        }
    } else {
        // Types other than 1 and 3 lose rates and values even when no flag asked for a PIS/COFINS
        // update; the bases are not touched here.
        for (const char* c : {"ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE",
                              "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE"})
            Atualiza(item, c, 0);
    }
    // 11. ISS.
    if (atualiza_base_iss)
        Atualiza(item, "BASE_CALCULO_ISS", e + mercadoria - descontoImpostos);
    if (atualiza_valor_iss)
        Atualiza(item, "VALOR_ISS", imposto("ALIQUOTA_ISS", "BASE_CALCULO_ISS"));
    // 12. Credit boxes when a CST changed.
    if (sit_trib_Old != sit_trib_New || sitTribIPIOld != sitTribIPINew ||
        sit_trib_pis_cofins_old != sit_trib_pis_cofins_new) {
        // The boxes are set again only after a CST change. Making the old CSTs equal to the new
        // ones afterwards lets later checks pass by, so a box the user ticked or unticked by hand
        // is not reset by every recalculation.
        AtualizaCreditosSituacao(tipo, st, tipoIpi, tipoPis, incide);
        sit_trib_Old = sit_trib_New;
        sitTribIPIOld = sitTribIPINew;
        sit_trib_pis_cofins_old = sit_trib_pis_cofins_new;
    }
    // 13. Exempted ICMS.
    if (atualiza_valor_desoneracao && CategoriaValor("POSSUI_REGIME_ESPECIAL") == 1 && editando) {
        // Uses the base and rate left by step 7 and then replaces the ICMS value written there, so
        // it must stay after that step. When the exemption rate is no longer positive, only a
        // leftover exempted amount is cleared.
        if (Valor("ALIQUOTA_DESONERACAO") > 0) {
            rtl::Currency valor, desonerado;
            CalculaValorDesoneracao(valor, desonerado, Dinheiro("BASE_CALCULO_ICMS"), Valor("ICMS"),
                                    Valor("ALIQUOTA_DESONERACAO"));
            Atualiza(item, "VALOR_ICMS_NFE", valor);
            Atualiza(item, "VALOR_DESONERACAO", desonerado);
        } else if (Valor("VALOR_DESONERACAO") > 0) {
            Atualiza(item, "VALOR_DESONERACAO", 0);
        }
    }
    // 14. Monophasic fuel.
    if (V_TributacaoMonofasica)
        CalculaTributacaoMonofasica();
}

// Derives the credit boxes from the taxation types that verifica_situacao read for the current
// CSTs. In automatic mode the boxes are not touched.
void TF_Nota_Entrada_Detalhe_Item_Novo::AtualizaCreditosSituacao(int TipoICMS,
                                                                 int SubstituicaoTributaria,
                                                                 int TipoIPI, int TipoPisCofins,
                                                                 int IncideCustoMedio) {
    if (!vImpostoEntradaAutomatico) {
        // CreditoClick is called explicitly for both ticked and unticked boxes, so whatever
        // depends on a credit box is updated along with it.
        const auto marca = [this](DBCheckBox& box, bool marcada) {
            box.SetChecked(marcada);
            CreditoClick(&box);
        };
        // ICMS and IPI credit need both the category's permission and taxation type 1; for ICMS ST
        // the CST alone decides.
        marca(cbIcms, V_Categoria_CreditaICMS == 1 && TipoICMS == 1);
        marca(CBICMSST, SubstituicaoTributaria == 1);
        marca(cbIpi, V_Categoria_CreditaIPI == 1 && TipoIPI == 1);
        // PIS and COFINS share one condition. Type 3 has its values calculated in
        // verifica_situacao like type 1, but it does not tick these boxes.
        marca(cbPis, TipoPisCofins == 1 && IncideCustoMedio == 1);
        marca(cbCofins, TipoPisCofins == 1 && IncideCustoMedio == 1);
    }
    sit_trib_Old = sit_trib_New;
}
