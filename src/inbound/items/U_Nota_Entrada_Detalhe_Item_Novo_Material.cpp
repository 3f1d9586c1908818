// The item form: the material with its master data, warehouse and unit, and
// the entry tax rules applied when automatic entry taxation is in force.

#include <cctype>
#include <exception>
#include <optional>
#include <string>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/InboundTax.h"
#include "framework/global/Lookups.h"
#include "framework/global/SqlText.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/items/CamposItem.h"
#include "inbound/items/U_MsgRegraNaoLocalizada.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/rules/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "inbound/rules/U_RegraImpostoEntrada.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::FirstRow;
using inbound_items::Escreve;

namespace {

// Null, empty and unparsable text all come out as 0, so callers cannot tell a missing number from
// a real zero. A numeric variant is read directly, and text goes through a conversion that falls
// back to 0: "abc" gives 0.
double Numero(const rtl::Variant& v) {
    return v.IsNullOrEmpty() ? 0
                             : (v.IsNumeric() ? v.AsFloat() : rtl::StrToFloatDef(v.AsString(), 0));
}

// Decides whether a rule element carries a usable number. Null, text that is not a number, zero
// and negatives all count as not given, so a rule rate of 0 leaves the item's value alone while 12
// is applied.
bool MaiorQueZero(const rtl::Variant& v) {
    return !v.IsNullOrEmpty() && Numero(v) > 0;
}

// The element's text as an integer; 0 when it is not one.
int Inteiro(const rtl::Variant& v) {
    // Padding is trimmed before the conversion, so " 1 " gives 1.
    return v.IsNullOrEmpty() ? 0 : rtl::StrToIntDef(rtl::Trim(v.AsString()), 0);
}

// The flag has the opposite sense of SetEnabled: true disables the control.
void Trava(Control& c, bool travada) {
    c.SetEnabled(!travada);
}

}  // namespace

// Works out whether automatic taxation applies to this note and leaves the answer in
// vImpostoEntradaAutomatico, which DBEdit1Exit tests straight after the call. A positive answer
// also locks the tax controls, so AplicaRegras starts from a locked form and reopens what the
// rules leave blank. A negative answer unlocks nothing.
void TF_Nota_Entrada_Detalhe_Item_Novo::VerificaImpostoEntradaAutomatico() {
    // The rules' button is shown or hidden once, as the answer says (a
    // button hidden and shown again would have the form laid out anew).
    const auto emVigor = [&] {
        // A category with DEVOLUCAO set is ruled out first, before the start date is asked for.
        if (CategoriaValor("DEVOLUCAO") != 0)
            return false;
        // The automatic taxes are on when their start date is set: one read
        // answers both.
        const rtl::Variant inicio = leituras_.Valor<rtl::Variant>(
            "INICIO_IMPOSTO_ENTRADA_AUTO", [] { return DataImpostoEntradaAutomatico(); });
        // With no start date the answer is no, and vDataImpostoEntradaAutomatico keeps its
        // previous value because it is assigned further down.
        if (inicio.IsNullOrEmpty())
            return false;
        vDataImpostoEntradaAutomatico = inicio.AsFloat();
        // Both dates are cut to whole numbers, so a time of day cannot decide the comparison. An
        // entry at 100.2 against a start at 100.9 compares 100 with 100 and counts as in force:
        // the start day itself is included.
        return static_cast<long long>(NotaValor("DATA_ENTRADA")) >=
               static_cast<long long>(vDataImpostoEntradaAutomatico);
    };
    vImpostoEntradaAutomatico = emVigor();
    btnVisualizaRegrasImpostos.SetVisible(vImpostoEntradaAutomatico);
    if (vImpostoEntradaAutomatico)
        BloqueiaCamposImpostoAutomatico();
}

// Locks the tax inputs together with their lookup buttons, the credit check boxes and the ICMS ST
// format list. There is no unlocking counterpart: controls are reopened one by one in
// AplicaRegras, where a rule brings no value for them.
void TF_Nota_Entrada_Detalhe_Item_Novo::BloqueiaCamposImpostoAutomatico() {
    for (Control* c : std::initializer_list<Control*>{&DBEdit18,
                                                      &b_cfop,
                                                      &DBEdit20,
                                                      &b_STributaria,
                                                      &DBEdit4,
                                                      &DBEdit16,
                                                      &edtIcmsDiferido,
                                                      &DBEdit45,
                                                      &DBEdit37,
                                                      &DbEdtAliquotaRedAproveitamentoICMSST,
                                                      &DbEdtAliquotaAproveitamentoICMSST,
                                                      &Edt_AliquotaEstadoOrigem,
                                                      &DBLCBFormatoICMSST,
                                                      &DBEdit38,
                                                      &SpeedButton11,
                                                      &DBEdit5,
                                                      &DBEdit49,
                                                      &b_base_credito,
                                                      &DBEdit50,
                                                      &b_tipo_credito,
                                                      &DBEdit51,
                                                      &b_sit_pis_cofins,
                                                      &DBEdit53,
                                                      &DBEdit54,
                                                      &DBEdit55,
                                                      &cbIcms,
                                                      &cbIpi,
                                                      &cbPis,
                                                      &cbCofins,
                                                      &CBICMSST,
                                                      &cbxDifAliquota})
        Trava(*c, true);
    // The edits are listed again because the colour is set through DBEdit pointers, and the
    // buttons, check boxes and list are not to be recoloured. AplicaRegras changes the enabled
    // state later but not this colour.
    for (DBEdit* c : {&DBEdit18, &DBEdit20, &DBEdit4, &DBEdit16, &edtIcmsDiferido, &DBEdit45,
                      &DBEdit37, &DbEdtAliquotaRedAproveitamentoICMSST,
                      &DbEdtAliquotaAproveitamentoICMSST, &Edt_AliquotaEstadoOrigem, &DBEdit38,
                      &DBEdit5, &DBEdit49, &DBEdit50, &DBEdit51, &DBEdit53, &DBEdit54, &DBEdit55})
        c->SetColor(clBtnFace);
    DBText13.SetColor(clBtnFace);
}

// Brings the item back to having no tax data. It runs when a rule search throws and after the
// missing-rule message, so values from a partly applied set of rules do not stay in the fields
// listed below.
void TF_Nota_Entrada_Detalhe_Item_Novo::LimpaCamposImpostoAutomatico() {
    BloqueiaCamposImpostoAutomatico();
    // The lock above applies whatever the dataset state; the fields can be cleared only while the
    // item is being edited or inserted.
    if (!ItemEditando())
        return;
    // Descriptions are cleared along with their codes so that no text is left beside an empty
    // code. Names are looked up with FindField, so one the dataset does not have is skipped.
    for (const char* campo : {"CODIGO_NATUREZA_OPERACAO",
                              "DESCRICAO_NATUREZA_OPERACAO",
                              "CODIGO_SITUACAO_TRIBUTARIA",
                              "DESCRICAO_SITUACAO_TRIBUTARIA",
                              "ICMS",
                              "REDUCAO_ICMS",
                              "ICMS_DIFERIDO",
                              "DIFERENCIAL_ALIQUOTA",
                              "ALIQUOTA_ICMS_INTERNO",
                              "ALIQUOTA_REDUCAO_ICMS_ST",
                              "ALIQUOTA_ICMS_ST",
                              "ALIQUOTA_ESTADO_ORIGEM",
                              "FORMATO_ICMS_ST_RETIDO",
                              "SITUACAO_TRIBUTARIA_IPI",
                              "DESCRICAO_SITUACAO_IPI",
                              "IPI",
                              "CODIGO_BASE_CREDITO",
                              "DESCRICAO_BASE_CREDITO",
                              "CODIGO_TIPO_CREDITO",
                              "DESCRICAO_TIPO_CREDITO",
                              "SITUACAO_TRIBUTARIA_PIS",
                              "SITUACAO_TRIBUTARIA_COFINS",
                              "DESCRICAO_SITUACAO_PIS_COFINS",
                              "ALIQUOTA_PERCENTUAL_PIS",
                              "ALIQUOTA_PERCENTUAL_COFINS",
                              "CREDITO_PRESUMIDO_PIS_COFINS"})
        if (db::Field* f = Item().FindField(campo))
            f->Clear();
}

// Writes a value as if the user had typed it: enter handler, assignment, exit handler. Assigning
// the field alone would not run the edit's exit logic, so whatever that handler derives from the
// value would be left out of date.
void TF_Nota_Entrada_Detalhe_Item_Novo::ComSaidas(DBEdit& edit, const char* campo,
                                                  const rtl::Variant& valor) {
    // Both handlers are optional; an edit without one simply gets the value.
    if (edit.OnEnter)
        edit.OnEnter(&edit);
    Escreve(Item(), campo, valor);
    if (edit.OnExit)
        edit.OnExit(&edit);
}

// Looks up the ICMS, IPI and PIS/COFINS rules in turn and copies what they define into the item. A
// tax without a rule is no error here: its flag is set and the next tax is still tried, so the
// caller can report the missing ones together. An exception is different: it ends the whole method
// through erro. The item must be in edit or insert state, which DBEdit1Exit checks first.
void TF_Nota_Entrada_Detalhe_Item_Novo::AplicaRegras(bool& faltaIcms, bool& faltaIpi,
                                                     bool& faltaPis, double entidade) {
    db::Dataset& item = Item();
    const int categoria = static_cast<int>(NotaValor("SEQUENCIAL_CATEGORIA_ENTRADA"));
    const int classificacao = static_cast<int>(Valor("ID_CLASSIFICACAO_FISCAL"));
    const double data = NotaValor("DATA_ENTRADA");
    // Writes a credit flag even when the rule has none, in which case it becomes 0. A positive
    // flag also recalculates the unit value, after the write so that the new flag counts, and
    // locks the box. With "1" the item gets 1 and the box is locked; with null it gets 0 and the
    // box stays as it was.
    const auto credito = [&](const char* campo, const rtl::Variant& v, DBCheckBox& box) {
        const int c = Inteiro(v);
        Escreve(item, campo, c);
        if (c > 0) {
            Valor_Unitario(this);
            box.SetEnabled(false);
        }
    };
    // Applies one rule value, or hands the field back to the user. An ICMS rate of 18 is written
    // through ComSaidas and DBEdit4 is locked; a rate of 0 writes nothing, keeps the item's value
    // and reopens DBEdit4 because destrava is true. With destrava false the controls keep their
    // current state.
    const auto opcional = [&](bool condicao, DBEdit& edit, const char* campo, const rtl::Variant& v,
                              std::initializer_list<Control*> travas, bool destrava) {
        if (condicao) {
            // The edit's handlers run before the lock, so the disabled state set next is the final
            // one even if a handler touches the same controls.
            ComSaidas(edit, campo, v);
            for (Control* c : travas)
                c->SetEnabled(false);
        } else if (destrava) {
            for (Control* c : travas)
                c->SetEnabled(true);
        }
    };
    // Common end for a failed search: tell the user, wipe the tax fields, optionally go back to
    // the material code, then abort. Taxes applied before the failure are wiped too, so a failure
    // in PIS/COFINS also removes the ICMS and IPI values.
    const auto erro = [&](const char* texto, const std::exception& e, bool foco) {
        MessageDlg(std::string(texto) + "\n" + e.what(), MsgDlgType::mtError, mbOK);
        LimpaCamposImpostoAutomatico();
        if (foco && DBEdit1.CanFocus())
            DBEdit1.SetFocus();
        // Abort raises a silent exception. As this runs inside a catch block, the exception leaves
        // AplicaRegras, so the later taxes and the closing steps of DBEdit1Exit do not run.
        rtl::Abort();
    };

    try {
        // The ICMS rule depends on the states of both parties, the establishment and tax regime
        // data of the note, the fiscal classification and the entry date. The classification is
        // read from the item, so the master data must have been written before this point.
        const TRetornaRegra r = BuscaRegraImpostoEntradaICMS(
            categoria, NotaTexto("UF_CLIENTE_FORNECEDOR"), NotaTexto("UF_EMPRESA"),
            static_cast<int>(NotaValor("NATUREZA_ESTABELECIMENTO")),
            static_cast<int>(NotaValor("ENQUADRAMENTO")), classificacao, data);
        faltaIcms = !RegraEncontrada(r);
        if (!faltaIcms) {
            // The rule's id is stored with the item so that btnVisualizaRegrasImpostosClick can
            // show later which rule was used.
            Escreve(item, "ID_PARAMETRO_IMP_ENT_ICMS", r[rgIcmsId]);
            opcional(MaiorQueZero(r[rgIcmsCfop]), DBEdit18, "CODIGO_NATUREZA_OPERACAO",
                     r[rgIcmsCfop], {&DBEdit18, &b_cfop}, true);
            // The tax situation is tested for being filled in, not for being above zero. It is a
            // code: "00" is a filled value, yet MaiorQueZero would read it as 0 and drop it.
            opcional(!r[rgIcmsCst].IsNullOrEmpty() && !r[rgIcmsCst].AsString().empty(), DBEdit20,
                     "CODIGO_SITUACAO_TRIBUTARIA", r[rgIcmsCst], {&DBEdit20, &b_STributaria}, true);
            opcional(MaiorQueZero(r[rgIcmsAliquota]), DBEdit4, "ICMS", r[rgIcmsAliquota],
                     {&DBEdit4}, true);
            // For monophasic fuel the mixture percentage on the item is replaced by
            // v_indice_mistura, so AdRemCombustivel has to be called before the write.
            if (V_TributacaoMonofasica) {
                AdRemCombustivel(v_aliquota_adrem_icms, v_indice_mistura, data,
                                 Valor("CODIGO_MATERIAL"));
                Escreve(item, "PERCENTUAL_INDICE_MISTURA", v_indice_mistura);
            }
            opcional(MaiorQueZero(r[rgIcmsReducao]), DBEdit16, "REDUCAO_ICMS", r[rgIcmsReducao],
                     {&DBEdit16}, true);
            opcional(MaiorQueZero(r[rgIcmsDiferimento]), edtIcmsDiferido, "ICMS_DIFERIDO",
                     r[rgIcmsDiferimento], {&edtIcmsDiferido}, true);
            // The last argument is false: without a differential in the rule, DBEdit45 stays
            // locked instead of being opened for typing.
            opcional(MaiorQueZero(r[rgIcmsDiferencial]), DBEdit45, "DIFERENCIAL_ALIQUOTA",
                     r[rgIcmsDiferencial], {&DBEdit45}, false);
            // Like opcional, but it writes the field without running enter and exit handlers, and
            // it accepts a null control for values that have no input to lock. A value of zero or
            // less is not written.
            const auto direto = [&](int elemento, const char* campo, Control* trava,
                                    bool destrava) {
                if (MaiorQueZero(r[elemento])) {
                    Escreve(item, campo, r[elemento]);
                    if (trava != nullptr)
                        trava->SetEnabled(false);
                } else if (destrava && trava != nullptr) {
                    trava->SetEnabled(true);
                }
            };
            direto(rgIcmsStReducao, "ALIQUOTA_REDUCAO_ICMS_ST",
                   &DbEdtAliquotaRedAproveitamentoICMSST, true);
            direto(rgIcmsStMva, "ALIQUOTA_ICMS_ST", &DbEdtAliquotaAproveitamentoICMSST, true);
            credito("CREDITA_ICMS", r[rgIcmsCredita], cbIcms);
            credito("CREDITA_ICMS_ST", r[rgIcmsCreditaSt], CBICMSST);
            credito("CREDITA_DIFERENCIAL_ALIQUOTA", r[rgIcmsCreditaDif], cbxDifAliquota);
            // Written even when the rule has no format, so that one left from an earlier rule is
            // replaced. The other ICMS values are written only when the rule fills them, apart
            // from the rule id and the credit flags.
            Escreve(item, "FORMATO_ICMS_ST_RETIDO", r[rgIcmsFormatoSt]);
            if (!r[rgIcmsFormatoSt].IsNullOrEmpty() && !r[rgIcmsFormatoSt].AsString().empty()) {
                // The close-up handler is called by hand, after the field is set, because
                // assigning the field is not the user closing the list.
                DBLCBFormatoICMSSTCloseUp(this);
                DBLCBFormatoICMSST.SetEnabled(false);
            }
            // Origin and internal rates are not reopened when the rule lacks them; they stay
            // locked.
            direto(rgIcmsAliquotaOrigem, "ALIQUOTA_ESTADO_ORIGEM", &Edt_AliquotaEstadoOrigem,
                   false);
            direto(rgIcmsAliquotaInterno, "ALIQUOTA_ICMS_INTERNO", &DBEdit37, false);
            // These have no control of their own to lock, hence the null pointer.
            direto(rgIcmsMotRedAdRem, "MOTREDADREM", nullptr, false);
            direto(rgIcmsAdRemReten, "ADREMICMSRETEN", nullptr, false);
            direto(rgIcmsAdRemRet, "ADREMICMSRET", nullptr, false);
            direto(rgIcmsPercentualDestino, "PERCENTUAL_DESTINO", nullptr, false);
            // Comes last so that the rule's rates and ad rem values are already in the item when
            // the monophasic calculation runs.
            if (V_TributacaoMonofasica)
                CalculaTributacaoMonofasica();
        }
    } catch (const std::exception& e) {
        erro("Ocorreu um erro ao buscar as Regras de Impostos de ICMS para entrada desse produto: ",
             e, true);
    }
    try {
        // The IPI search uses the counterpart's entity where ICMS used the states. The entity is 0
        // when none was found for the supplier or customer.
        const TRetornaRegra r =
            BuscaRegraImpostoEntradaIPI(categoria, classificacao, static_cast<int>(entidade), data);
        faltaIpi = !RegraEncontrada(r);
        if (!faltaIpi) {
            Escreve(item, "ID_PARAMETRO_IMP_ENT_IPI", r[rgIpiId]);
            opcional(!r[rgIpiCst].IsNullOrEmpty() && !r[rgIpiCst].AsString().empty(), DBEdit38,
                     "SITUACAO_TRIBUTARIA_IPI", r[rgIpiCst], {&DBEdit38, &SpeedButton11}, true);
            opcional(MaiorQueZero(r[rgIpiAliquota]), DBEdit5, "IPI", r[rgIpiAliquota], {&DBEdit5},
                     true);
            credito("CREDITA_IPI", r[rgIpiCredita], cbIpi);
        }
    } catch (const std::exception& e) {
        // Unlike the other two taxes, a failure here does not move the focus to the material code.
        erro("Ocorreu um erro ao buscar as Regras de impostos de IPI para entrada desse produto: ",
             e, false);
    }
    try {
        // PIS and COFINS share a single rule, so one missing rule leaves both without values. This
        // search uses both the note's tax regime and the counterpart's entity.
        const TRetornaRegra r = BuscaRegraImpostoEntradaPisCofins(
            categoria, classificacao, static_cast<int>(NotaValor("ENQUADRAMENTO")),
            static_cast<int>(entidade), data);
        faltaPis = !RegraEncontrada(r);
        if (!faltaPis) {
            Escreve(item, "ID_PARAMETRO_IMP_ENT_PISCOFINS", r[rgPisId]);
            opcional(MaiorQueZero(r[rgPisBaseCredito]), DBEdit49, "CODIGO_BASE_CREDITO",
                     r[rgPisBaseCredito], {&DBEdit49, &b_base_credito}, true);
            opcional(MaiorQueZero(r[rgPisTipoCredito]), DBEdit50, "CODIGO_TIPO_CREDITO",
                     r[rgPisTipoCredito], {&DBEdit50, &b_tipo_credito}, true);
            // One situation code serves both taxes. The COFINS field is filled first so that the
            // exit handler of DBEdit51, run by the next step, already finds the pair complete.
            if (!r[rgPisCst].IsNullOrEmpty() && !r[rgPisCst].AsString().empty())
                Escreve(item, "SITUACAO_TRIBUTARIA_COFINS", r[rgPisCst]);
            opcional(!r[rgPisCst].IsNullOrEmpty() && !r[rgPisCst].AsString().empty(), DBEdit51,
                     "SITUACAO_TRIBUTARIA_PIS", r[rgPisCst], {&DBEdit51, &b_sit_pis_cofins}, true);
            opcional(MaiorQueZero(r[rgPisAliquotaPis]), DBEdit53, "ALIQUOTA_PERCENTUAL_PIS",
                     r[rgPisAliquotaPis], {&DBEdit53}, true);
            opcional(MaiorQueZero(r[rgPisAliquotaCofins]), DBEdit54, "ALIQUOTA_PERCENTUAL_COFINS",
                     r[rgPisAliquotaCofins], {&DBEdit54}, true);
            credito("CREDITA_PIS", r[rgPisCreditaPis], cbPis);
            credito("CREDITA_COFINS", r[rgPisCreditaCofins], cbCofins);
        }
    } catch (const std::exception& e) {
        erro(
            "Ocorreu um erro ao buscar as Regras de impostos de PIS/COFINS para entrada desse "
            "produto: ",
            e, true);
    }
}

// Runs when the user leaves the material code, in two stages. If the record has changed, master
// data, unit, warehouse and fuel data are loaded into the item. Then, changed or not, the tax
// rules are applied when automatic taxation is in force. The order matters: the rule searches use
// the classification and entity obtained in the first stage.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit1Exit(Component*) {
    db::Dataset& item = Item();
    const std::string codigo = Texto("CODIGO_MATERIAL");
    // Taken once at the start. Warehouse and automatic discount are set only on insertion, so
    // editing an existing item does not replace the ones it has.
    const bool novo = item.State() == db::DatasetState::Insert;
    // Refuses the code: message, focus back on the field, then Abort. Control does not return to
    // the caller, which the code after each use relies on.
    const auto recusa = [this](const std::string& texto) {
        MessageDlg(texto, MsgDlgType::mtError, mbOK);
        if (DBEdit1.CanFocus())
            DBEdit1.SetFocus();
        rtl::Abort();
    };
    // Reset first, so that the entity found on an earlier exit cannot reach the rule searches.
    entidadeMaterial_ = 0;
    // Leaving the field without a change to the record skips the reload, so a name, unit or
    // warehouse already on the item is not overwritten.
    if (!codigo.empty() && RegistroAlterado(MainTable)) {
        db::Params p;
        p.CreateParam("MATERIAL").SetAsFloat(Valor("CODIGO_MATERIAL"));
        // Product data comes from aggregate subqueries instead of joins, so a material with
        // several products still gives one row: the lowest product number, the highest mixture
        // index, and the count of compositions. The outer joins keep materials that have no
        // classification or no registered stock unit.
        const auto material = FirstRow(
            "SELECT /*PRG #1757*/ M.CODIGO_MATERIAL, M.NOME_MATERIAL, M.SITUACAO,"
            "       M.UNIDADE_ESTOQUE, U.DESCRICAO DESC_UNIDADE, M.DESTACA_IPI_BASE_CALCULO_ICMS,"
            "       M.ID_CLASSIFICACAO_FISCAL, C.CODIGO_NCM, M.UTILIZA_LOTE_VALIDADE,"
            "       M.TIPO_MATERIAL, M.CODIGO_ALMOXARIFADO,"
            "       (SELECT MIN(P.SEQUENCIAL_PRODUTO) FROM VELTA_VEN.PRODUTO P"
            "         WHERE P.CODIGO_MATERIAL = M.CODIGO_MATERIAL) SEQUENCIAL_PRODUTO,"
            "       (SELECT MAX(NVL(P.INDICE_MISTURA, 0)) FROM VELTA_VEN.PRODUTO P"
            "         WHERE P.CODIGO_MATERIAL = M.CODIGO_MATERIAL) INDICE_MISTURA,"
            "       (SELECT MAX(P.CODIGO_PRODUTO_ANP) FROM VELTA_VEN.PRODUTO P"
            "         WHERE P.CODIGO_MATERIAL = M.CODIGO_MATERIAL) CODIGO_PRODUTO_ANP,"
            "       (SELECT COUNT(*) FROM VELTA_VEN.COMPOSICAO CO JOIN VELTA_VEN.PRODUTO P"
            "            ON P.SEQUENCIAL_PRODUTO = CO.SEQUENCIAL_PRODUTO_PAI"
            "         WHERE P.CODIGO_MATERIAL = M.CODIGO_MATERIAL) COMPOSICAO,"
            "       M.IVA_CODIGO_CFOP, M.IVA_RUBRO, M.IVA_INCISO, M.IVA_CAIXA, M.IVA_ALIQUOTA"
            "  FROM VELTA_MAT.MATERIAL M"
            "  LEFT JOIN VELTA_FIS.CLASSIFICACAO_FISCAL C"
            "    ON C.ID_CLASSIFICACAO_FISCAL = M.ID_CLASSIFICACAO_FISCAL"
            "  LEFT JOIN VELTA_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = M.UNIDADE_ESTOQUE"
            " WHERE M.CODIGO_MATERIAL = :MATERIAL",
            p);
        // The abort inside recusa is what makes the dereference below valid.
        if (!material)
            recusa("Código Informado não é um material cadastrado!");
        const auto& m = *material;
        // A blocked material is only announced; the item is filled in all the same.
        if (m.Field("SITUACAO").AsString() == "B")
            MessageDlg("Código informado pertence a um material Bloqueado, verifique!",
                       MsgDlgType::mtInformation, mbOK);
        // The counterpart's entity.
        db::Params pe;
        // Both queries below receive the same two parameters. Each one therefore mentions the
        // parameter it does not need in a comparison with itself, which is true for a number and
        // leaves the result unchanged.
        pe.CreateParam("FORNECEDOR").SetAsFloat(NotaValor("CODIGO_FORNECEDOR"));
        pe.CreateParam("CLIENTE").SetAsFloat(NotaValor("CODIGO_CLIENTE"));
        // The supplier takes precedence: the customer is consulted only when the note has no
        // supplier code.
        const auto entidade =
            FirstRow(NotaValor("CODIGO_FORNECEDOR") != 0
                         ? "SELECT /*PRG #1757*/ E.ID_ENTIDADE FROM VELTA_VEN.ENTIDADE E"
                           "  JOIN VELTA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = E.ID_ENTIDADE"
                           " WHERE F.CODIGO_FORNECEDOR = :FORNECEDOR AND :CLIENTE = :CLIENTE"
                         : "SELECT /*PRG #1757*/ E.ID_ENTIDADE FROM VELTA_VEN.ENTIDADE E"
                           "  JOIN VELTA_FIN.CLIENTE C ON C.ID_ENTIDADE = E.ID_ENTIDADE"
                           " WHERE C.CODIGO_CLIENTE = :CLIENTE AND :FORNECEDOR = :FORNECEDOR",
                     pe);
        entidadeMaterial_ = entidade ? Numero(entidade->Field("ID_ENTIDADE")) : 0;
        // Master data.
        Escreve(item, "NOME_MATERIAL", DescricaoDevolucao().value_or(m.Field("NOME_MATERIAL")));
        Escreve(item, "UNIDADE_ENTRADA", m.Field("UNIDADE_ESTOQUE"));
        Escreve(item, "DESC_UNIDADE_ENTRADA", m.Field("DESC_UNIDADE"));
        Escreve(item, "DESTACA_IPI_BASE_CALCULO_ICMS", m.Field("DESTACA_IPI_BASE_CALCULO_ICMS"));
        Escreve(item, "CODIGO_NCM", m.Field("CODIGO_NCM"));
        // Keeps just the digits of the classification code: "1234.56.78" becomes "12345678".
        // CODIGO_NCM keeps the punctuated form, while NCM gets the digits, or null when there are
        // none. The cast to unsigned char is needed because isdigit is undefined for negative
        // values.
        std::string ncm;
        for (char c : m.Field("CODIGO_NCM").IsNullOrEmpty() ? std::string()
                                                            : m.Field("CODIGO_NCM").AsString())
            if (std::isdigit(static_cast<unsigned char>(c)))
                ncm += c;
        Escreve(item, "NCM", ncm.empty() ? rtl::Variant::Null() : rtl::Variant(ncm));
        Escreve(item, "ID_CLASSIFICACAO_FISCAL", m.Field("ID_CLASSIFICACAO_FISCAL"));
        Escreve(item, "PERCENTUAL_INDICE_MISTURA", Numero(m.Field("INDICE_MISTURA")));
        Escreve(item, "CODIGO_PRODUTO_ANP", m.Field("CODIGO_PRODUTO_ANP"));
        const bool composicao = Numero(m.Field("COMPOSICAO")) > 0;
        Escreve(item, "POSSUI_COMPOSICAO", composicao ? 1 : 0);
        // The box quantity shows two decimals for materials with a composition and whole numbers
        // otherwise. This changes the display, not the stored quantity.
        if (db::Field* caixas = item.FindField("QUANTIDADE_CAIXA"))
            caixas->SetDisplayFormat(composicao ? ",0.00" : ",0");
        // For this country value the IVA data comes from the material itself, and it is taken
        // whole or not at all: one null among the five parameters and none of them is written.
        if (PaisEmpresa() == 5860) {
            bool completo = true;
            for (const char* c :
                 {"IVA_CODIGO_CFOP", "IVA_RUBRO", "IVA_INCISO", "IVA_CAIXA", "IVA_ALIQUOTA"})
                completo = completo && !m.Field(c).IsNullOrEmpty();
            if (completo) {
                Escreve(item, "CODIGO_NATUREZA_OPERACAO", m.Field("IVA_CODIGO_CFOP"));
                Escreve(item, "CODIGO_SITUACAO_TRIBUTARIA", m.Field("IVA_RUBRO"));
                Escreve(item, "IVA_INCISO", m.Field("IVA_INCISO"));
                Escreve(item, "IVA_CAIXA", m.Field("IVA_CAIXA"));
                Escreve(item, "ICMS", m.Field("IVA_ALIQUOTA"));
                // Called directly because the writes above do not trigger the exit event. The IVA
                // controls are locked afterwards.
                DBEdit18Exit(this);
                for (Control* c : std::initializer_list<Control*>{
                         &DBEdit18, &b_cfop, &DBEditRubro, &B_Rubro, &DBEditInciso, &DBEditCasilla,
                         &DBEditBaseIVA, &DBEditAliquotaIVA, &DBEditImpostoIVA})
                    c->SetEnabled(false);
            } else {
                // Missing IVA parameters do not stop the routine: after the message the unit,
                // warehouse and remaining steps still run.
                MessageDlg("ATENÇÃO! \nO Produto informado " + codigo + " - " +
                               Texto("NOME_MATERIAL") +
                               "\n não possui Parametros IVA cadastrado para o mesmo! Por favor, "
                               "verifique!",
                           MsgDlgType::mtError, mbOK);
                if (DBEdit1.CanFocus())
                    DBEdit1.SetFocus();
            }
        }
        // Purchase unit, errors ignored.
        try {
            // The purchase unit is a convenience. If the database function fails, the exception is
            // swallowed and the item carries on without a suggested unit.
            db::Params pu;
            pu.CreateParam("SEQUENCIAL_NOTA_ENTRADA")
                .SetAsFloat(NotaValor("SEQUENCIAL_NOTA_ENTRADA"));
            pu.CreateParam("CODIGO_MATERIAL").SetAsFloat(Valor("CODIGO_MATERIAL"));
            const auto unidade = FirstRow(
                "SELECT /*PRG #1757*/ VELTA_MAT.F_UNIDADE_COMPRA(:SEQUENCIAL_NOTA_ENTRADA,"
                " :CODIGO_MATERIAL) UNIDADE FROM DUAL",
                pu);
            // A unit already on the item wins over the suggested one.
            if (Texto("CODIGO_UNIDADE_MEDIDA").empty() && unidade)
                Escreve(item, "CODIGO_UNIDADE_MEDIDA", unidade->Field("UNIDADE"));
        } catch (const std::exception&) {
        }
        AbreUnidades();
        // Warehouse of a new item.
        if (novo && Valor("CODIGO_MATERIAL") != 0) {
            db::Params pa;
            pa.CreateParam("MATERIAL").SetAsFloat(Valor("CODIGO_MATERIAL"));
            pa.CreateParam("EMPRESA").SetAsFloat(NotaValor("CODIGO_EMPRESA"));
            // Finds the material's own warehouse if it belongs to the note's company or to no
            // company in particular, which the NVL treats as a match. No row means that the
            // material has no warehouse or that it belongs to another company.
            const auto proprio = FirstRow(
                "SELECT /*PRG #1757*/ NVL(M.CODIGO_ALMOXARIFADO, -1) ALMOXARIFADO"
                "  FROM VELTA_MAT.MATERIAL M"
                "  JOIN VELTA_MAT.V_ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO"
                " WHERE M.CODIGO_MATERIAL = :MATERIAL AND NVL(A.CODIGO_EMPRESA, :EMPRESA) = "
                ":EMPRESA",
                pa);
            rtl::Variant almoxarifado = rtl::Variant::Null();
            if (proprio && Numero(proprio->Field("ALMOXARIFADO")) != -1) {
                almoxarifado = proprio->Field("ALMOXARIFADO");
            } else if (!proprio) {
                // Falls back to the lowest-numbered warehouse with active stock of the material in
                // this company. If the material points to warehouse 7 of another company and has
                // stock here in 3 and 5, the item gets 3.
                const auto estoque = FirstRow(
                    "SELECT /*PRG #1757*/ MIN(E.CODIGO_ALMOXARIFADO) ALMOXARIFADO"
                    "  FROM VELTA_MAT.ESTOQUE E"
                    "  JOIN VELTA_MAT.V_ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = "
                    "E.CODIGO_ALMOXARIFADO"
                    " WHERE E.CODIGO_MATERIAL = :MATERIAL AND E.ATIVO = '1'"
                    "   AND NVL(A.CODIGO_EMPRESA, :EMPRESA) = :EMPRESA",
                    pa);
                almoxarifado = estoque ? estoque->Field("ALMOXARIFADO") : rtl::Variant::Null();
                // MIN returns a row even when nothing matches, holding null, so the value has to
                // be tested as well as the row. The last resort is the material's own warehouse,
                // whatever its company: 7 in the example above.
                if (almoxarifado.IsNullOrEmpty())
                    almoxarifado = m.Field("CODIGO_ALMOXARIFADO");
            }
            // Refused before the warehouse is written, although the name, units and classification
            // are already on the item by now.
            if (almoxarifado.IsNullOrEmpty())
                recusa("Este material não possui almoxarifado !");
            Escreve(item, "CODIGO_ALMOXARIFADO", almoxarifado);
        }
        // Monophasic fuel.
        ConfiguraTributacaoMonofasica(
            TributacaoMonofasicaProduto("P", Numero(m.Field("SEQUENCIAL_PRODUTO"))) == 1);
        // Done here as well as in AplicaRegras, so the ad rem data is also obtained when automatic
        // taxation is not in force.
        if (V_TributacaoMonofasica)
            AdRemCombustivel(v_aliquota_adrem_icms, v_indice_mistura, NotaValor("DATA_ENTRADA"),
                             Valor("CODIGO_MATERIAL"));
        // Automatic cost discount of a new item.
        if (novo)
            DescontoAutomaticoCusto();
        // Lots and direct application.
        if (ItemEditando() && NotaValor("TRANSFERENCIA") == 0) {
            // Transfers skip this block, so their lot and direct application settings are not
            // taken from the material.
            Escreve(item, "UTILIZA_LOTE_VALIDADE", m.Field("UTILIZA_LOTE_VALIDADE"));
            if (m.Field("TIPO_MATERIAL").AsString() == "S")
                Escreve(item, "APLICACAO_DIRETA", 1);
            // Read after the write above, so a material of type "S" locks the application type at
            // once.
            cbTipoAplicacao.SetEnabled(Valor("APLICACAO_DIRETA") != 1);
        }
    }
    // Outside the change test on purpose of effect: the rules are looked up again on each exit
    // with a code while the item is being edited, even if the material is the same.
    if (!codigo.empty() && ItemEditando()) {
        VerificaImpostoEntradaAutomatico();
        if (vImpostoEntradaAutomatico) {
            bool faltaIcms = false, faltaIpi = false, faltaPis = false;
            AplicaRegras(faltaIcms, faltaIpi, faltaPis, entidadeMaterial_);
            if (faltaIcms || faltaIpi || faltaPis) {
                // Owned releases the window when this block is left. It needs the note and the
                // item before ChamaTela is called, since they are its context for the missing
                // taxes.
                Owned<TF_MsgRegraNaoLocalizada> mensagem(Create<TF_MsgRegraNaoLocalizada>(this));
                mensagem->Nota = Nota();
                mensagem->Item = &item;
                mensagem->ChamaTela(faltaIcms, faltaIpi, faltaPis);
                // One missing rule discards the others' values too. If only IPI has no rule, the
                // ICMS and PIS/COFINS fields just filled in are cleared and locked as well.
                LimpaCamposImpostoAutomatico();
                if (DBEdit1.CanFocus())
                    DBEdit1.SetFocus();
                // Leaves without the closing steps below, which are meant for an item whose taxes
                // were settled.
                return;
            }
        }
    }
    // The direct application, the window and the rate differential follow.
    verificaAplicacaoDireta();
    AjustaForm();
    atualizaDiferencialAliquota();
    marcaCreditoDifal();
}

// Gives the description to use in place of the material's name, or nullopt, on which DBEdit1Exit
// falls back to the master name.
std::optional<rtl::Variant> TF_Nota_Entrada_Detalhe_Item_Novo::DescricaoDevolucao() {
    // Only an invoice that comes from a goods-return report.
    db::Params p;
    p.CreateParam("NOTA").SetAsFloat(NotaValor("SEQUENCIAL_NOTA_ENTRADA"));
    p.CreateParam("MATERIAL").SetAsFloat(Valor("CODIGO_MATERIAL"));
    // The export description of the product in the order's container is preferred, then the
    // product's billing description. When the material occurs in several report items, the
    // ordering makes the one with the lowest id decide.
    const auto linha = FirstRow(
        "SELECT /*PRG #1757*/ NVL((SELECT MAX(PC.DESCRICAO_EXPORTACAO)"
        "                            FROM VELTA_VEN.CONTAINER_PRODUTO CP"
        "                            JOIN VELTA_VEN.PRODUTO PC"
        "                              ON PC.SEQUENCIAL_PRODUTO = CP.SEQUENCIAL_PRODUTO"
        "                           WHERE CP.SEQUENCIAL_PEDIDO = BI.SEQUENCIAL_PEDIDO"
        "                             AND CP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO),"
        "                          P.DESCRICAO_FATURAMENTO) DESCRICAO"
        "  FROM VELTA_VEN.BOLETIM_OCORRENCIA_DEV B"
        "  JOIN VELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI"
        "    ON BI.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV"
        "  JOIN VELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = BI.SEQUENCIAL_PRODUTO"
        " WHERE B.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND B.ID_BOLETIM_OCORRENCIA_DEV > 0"
        "   AND P.CODIGO_MATERIAL = :MATERIAL"
        " ORDER BY BI.ID_BOLETIM_OCORRENCIA_DEV_ITEM",
        p);
    // A blank description counts as none, otherwise it would replace the material's name with
    // nothing.
    if (!linha || linha->Field("DESCRICAO").IsNullOrEmpty() ||
        linha->Field("DESCRICAO").AsString().empty())
        return std::nullopt;
    return linha->Field("DESCRICAO");
}

// Sets the discount percentage of a new item from the company's parameters; DBEdit1Exit calls it
// only on insertion.
void TF_Nota_Entrada_Detalhe_Item_Novo::DescontoAutomaticoCusto() {
    db::Params p;
    p.CreateParam("MATERIAL").SetAsFloat(Valor("CODIGO_MATERIAL"));
    p.CreateParam("EMPRESA").SetAsFloat(NotaValor("CODIGO_EMPRESA"));
    // The substitution flag looks only at products sold in the material's stock unit, and a
    // product without a unit counts as being in it. With no such product the subquery gives null,
    // which Numero turns into 0.
    const auto linha = FirstRow(
        "SELECT /*PRG #1757*/ NVL(PM.DESCONTO_AUTOMATICO_CUSTO, 0) AUTOMATICO,"
        "       NVL(PM.PERCENTUAL_DESCONTO_CUSTO, 0) PERCENTUAL,"
        "       (SELECT MAX(NVL(P.SUBSTITUICAO_PIS_COFINS, 0)) FROM VELTA_VEN.PRODUTO P"
        "          JOIN VELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL"
        "         WHERE P.CODIGO_MATERIAL = :MATERIAL"
        "           AND NVL(P.CODIGO_UNIDADE_MEDIDA, M.UNIDADE_ESTOQUE) = M.UNIDADE_ESTOQUE)"
        "       SUBSTITUICAO"
        "  FROM VELTA_MAT.PARAMETRO_MATERIAIS PM WHERE PM.CODIGO_EMPRESA = :EMPRESA",
        p);
    // With no parameters for the company, or the option off, the item's discount is left untouched
    // and not set to zero.
    if (!linha || Numero(linha->Field("AUTOMATICO")) != 1)
        return;
    // PIS/COFINS substitution cancels the discount: with 5 per cent configured, the item gets 5
    // without substitution and 0 with it.
    Escreve(Item(), "PERCENTUAL_DESCONTO",
            Numero(linha->Field("SUBSTITUICAO")) != 0 ? 0 : Numero(linha->Field("PERCENTUAL")));
}

// Finds the material from the code the supplier uses for it. The pair of supplier and typed code
// is looked up, so the same code under another supplier does not match.
void TF_Nota_Entrada_Detalhe_Item_Novo::Edit1Exit(Component*) {
    const std::string codigo = rtl::Trim(Edit1.Text());
    if (codigo.empty() || !ItemEditando())
        return;
    db::Params p;
    p.CreateParam("FORNECEDOR").SetAsFloat(NotaValor("CODIGO_FORNECEDOR"));
    p.CreateParam("CODIGO").SetAsString(codigo);
    const auto linha = FirstRow(
        "SELECT /*PRG #1757*/ MF.CODIGO_MATERIAL, M.NOME_MATERIAL, M.UNIDADE_ESTOQUE,"
        "       M.CODIGO_ALMOXARIFADO"
        "  FROM VELTA_MAT.MATERIAL_FORNECEDOR MF"
        "  JOIN VELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = MF.CODIGO_MATERIAL"
        " WHERE MF.CODIGO_FORNECEDOR = :FORNECEDOR AND MF.CODIGO_MATERIAL_FORNECEDOR = :CODIGO",
        p);
    db::Dataset& item = Item();
    if (linha) {
        // When the material code is read-only the item keeps its material, and only the supplier's
        // code is recorded.
        if (!DBEdit1.ReadOnly()) {
            Escreve(item, "NOME_MATERIAL", linha->Field("NOME_MATERIAL"));
            Escreve(item, "CODIGO_MATERIAL", linha->Field("CODIGO_MATERIAL"));
        }
        Escreve(item, "CODIGO_MATERIAL_FORNECEDOR", rtl::Variant(codigo));
        if (DBEdit13.CanFocus())
            DBEdit13.SetFocus();
    } else {
        // An unknown code is reported but not refused: there is no abort, and the focus moves to
        // the material code so that it can be entered directly.
        MessageDlg("Código Material Fornecedor não Cadastrado !", MsgDlgType::mtError, mbOK);
        if (DBEdit1.CanFocus())
            DBEdit1.SetFocus();
    }
    // Reached with or without a match, so the code as typed, trimmed, stays on the item even when
    // it is not registered.
    Escreve(item, "CODIGO_MATERIAL_FORNECEDOR", rtl::Variant(codigo));
    AbreUnidades();
    if (linha) {
        Escreve(item, "UNIDADE_ENTRADA", linha->Field("UNIDADE_ESTOQUE"));
        // Runs after the material code was written above, so the test sees the material just
        // found. An existing item keeps its warehouse.
        if (item.State() == db::DatasetState::Insert && Valor("CODIGO_MATERIAL") != 0) {
            // Here the material's own warehouse is the sole source; the stock fallback of
            // DBEdit1Exit does not apply. The abort comes after the supplier code and unit were
            // already written.
            if (linha->Field("CODIGO_ALMOXARIFADO").IsNullOrEmpty()) {
                MessageDlg("Este material não possui almoxarifado !", MsgDlgType::mtError, mbOK);
                rtl::Abort();
            }
            Escreve(item, "CODIGO_ALMOXARIFADO", linha->Field("CODIGO_ALMOXARIFADO"));
        }
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::btnVisualizaRegrasImpostosClick(Component*) {
    // The rules window is a shared global that may not have been created; the click then does
    // nothing.
    if (F_Nota_Entrada_Detalhe_Item_RegrasImposto == nullptr)
        return;
    // Shows the rules whose ids AplicaRegras stored on the item, not the result of a new search.
    F_Nota_Entrada_Detalhe_Item_RegrasImposto->ChamaTela(Valor("ID_PARAMETRO_IMP_ENT_ICMS"),
                                                         Valor("ID_PARAMETRO_IMP_ENT_IPI"),
                                                         Valor("ID_PARAMETRO_IMP_ENT_PISCOFINS"));
}

// Copies the size grid of the purchase orders delivered by this note to the entry item. The item
// must already have its sequence number, as the new rows refer to it. Without a matching order
// nothing is inserted and no error arises.
void TF_Nota_Entrada_Detalhe_Item_Novo::Verifica_Insercao_Automatica() {
    db::Params p;
    p.CreateParam("ITEM").SetAsFloat(Valor("SEQUENCIAL_ITEM_ENTRADA"));
    p.CreateParam("MATERIAL").SetAsFloat(Valor("CODIGO_MATERIAL"));
    p.CreateParam("NOTA").SetAsFloat(NotaValor("SEQUENCIAL_NOTA_ENTRADA"));
    // EXISTS is used instead of a join so that an order with several delivery records for this
    // note does not multiply the grid rows. Nothing here checks for rows already copied, so a
    // repeated call is not filtered.
    framework::Execute(
        "INSERT /*PRG #1757*/ INTO VELTA_MAT.ITEM_ENTRADA_GRADE (ID_ITEM_ENTRADA_GRADE,"
        " SEQUENCIAL_ITEM_ENTRADA, T1, T2, T3, T4, T5, T6, T7, T8, T9, T10, DESTINO, TIPO)"
        " SELECT VELTA_MAT.SQ_ITEM_ENTRADA_GRADE.NEXTVAL, :ITEM, G.T1, G.T2, G.T3, G.T4, G.T5,"
        "        G.T6, G.T7, G.T8, G.T9, G.T10, G.DESTINO, G.TIPO"
        "   FROM VELTA_MAT.ITEM_COMPRA_GRADE G"
        "   JOIN VELTA_MAT.ITEM_COMPRA IC ON IC.NUMERO_ORDEM_COMPRA = G.NUMERO_ORDEM_COMPRA"
        "    AND IC.ANO_ORDEM_COMPRA = G.ANO_ORDEM_COMPRA AND IC.CODIGO_MATERIAL = "
        "G.CODIGO_MATERIAL"
        "  WHERE IC.CODIGO_MATERIAL = :MATERIAL"
        "    AND EXISTS (SELECT 1 FROM VELTA_MAT.ORDEM_COMPRA_ENTREGUE O"
        "                 WHERE O.NUMERO_ORDEM_COMPRA = IC.NUMERO_ORDEM_COMPRA"
        "                   AND O.ANO_ORDEM_COMPRA = IC.ANO_ORDEM_COMPRA"
        "                   AND O.SEQUENCIAL_NOTA_ENTRADA = :NOTA)",
        p);
}
