// The item form's ICMS tab: the CST with the monophasic rule, rate,
// reduction, base, value, deferral and the exemption.

#include <string>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/items/CalculosItemEntrada.h"
#include "inbound/items/CamposItem.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/rules/ValidacoesImpostoEntrada.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::FirstRow;
using inbound_items::CstMonofasico;
using inbound_items::DinheiroEdit;
using inbound_items::Escreve;
using inbound_items::Numero;
using inbound_items::NumeroEdit;

namespace {}  // namespace

// Remembers the CST as the field is entered, so DBEdit20Exit compares with the value from the
// start of this visit and not with the one from when the form opened.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit20Enter(Component*) {
    sit_trib_Old = Texto("CODIGO_SITUACAO_TRIBUTARIA");
}

// Guards an existing item only; a new one may take either kind of CST. The comparison is with the
// kind recorded in FormShow, so several changes in a row are still measured against the stored
// item.
void TF_Nota_Entrada_Detalhe_Item_Novo::ValidaAlteracaoCSTMonofasico() {
    if (Item().State() != db::DatasetState::Edit)
        return;
    const bool mono = CstMonofasico(Texto("CODIGO_SITUACAO_TRIBUTARIA"));
    std::string texto;
    if (V_SituacaoTributariaIcmsOrigemMonofasica && !mono)
        texto =
            "Não é possível gravar! A Situação Tributária de ICMS deste item é de Tributação "
            "Monofásica e não pode ser modificada para outra que não seja do mesmo tipo!";
    else if (!V_SituacaoTributariaIcmsOrigemMonofasica && mono)
        texto =
            "Não é possível gravar! A Situação Tributária de ICMS deste item NÃO é de Tributação "
            "Monofásica e não pode ser modificada para uma que seja do tipo Monofásico. A "
            "alteração deve ser feita para uma situação tributária do mesmo tipo.";
    if (texto.empty())
        return;
    MessageDlg(texto, MsgDlgType::mtInformation, mbOK);
    // Focus returns to the CST before the abort, since rtl::Abort() throws and the caller's
    // remaining steps do not run.
    if (DBEdit20.CanFocus())
        DBEdit20.SetFocus();
    rtl::Abort();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit20Exit(Component*) {
    db::Dataset& item = Item();
    // A blank CST only clears the description. Nothing is validated or recalculated, and the flags
    // from the previous CST stay as they were.
    if (Texto("CODIGO_SITUACAO_TRIBUTARIA").empty()) {
        Escreve(item, "DESCRICAO_SITUACAO_TRIBUTARIA", rtl::Variant::Null());
        return;
    }
    // Runs before sit_trib_New and V_TributacaoMonofasica are assigned, so a refused CST leaves
    // both unchanged.
    ValidaAlteracaoCSTMonofasico();
    sit_trib_New = Texto("CODIGO_SITUACAO_TRIBUTARIA");
    V_TributacaoMonofasica = CstMonofasico(sit_trib_New);
    const bool mudou = sit_trib_New != sit_trib_Old;
    // The release box is reset before Verifica is called, because its state is read there to
    // decide whether the ICMS is calculated again.
    if (mudou)
        ResetaLiberados({&chkLiberadoICMS});
    const double transferencia = CategoriaValor("NOTA_TRANSFERENCIA_ICMS");
    const double regime = CategoriaValor("POSSUI_REGIME_ESPECIAL");
    // CST 090 under a transfer category or a special regime skips the usual validation and opens
    // the rate and the base for typing, unless the entry tax is automatic.
    if ((transferencia == 1 || regime == 1) && sit_trib_New == "090") {
        if (!vImpostoEntradaAutomatico) {
            vHabilitaCheck = true;
            for (DBEdit* e : {&DBEdit4, &DBEdit43}) {
                e->SetEnabled(true);
                e->SetColor(clWindow);
            }
        }
    } else if (!ValidaICMSSituacaoTributaria(SituacaoICMSLida(sit_trib_New), sit_trib_New, false,
                                             DBEdit4, transferencia, DBEdit44, &chkLiberadoICMS,
                                             regime)) {
        vHabilitaCheck = false;
        // A CST that fails validation sends the user back to the field and aborts. Under the
        // country value that shows TabIVA the method carries on, with vHabilitaCheck off.
        if (PaisEmpresa() != 5860) {
            PageControl4.SetActivePage(&TabSheet10);
            if (DBEdit20.CanFocus())
                DBEdit20.SetFocus();
            rtl::Abort();
        }
    }
    HabilitaDesoneracao(Edt_AliquotaDesoneracao, Edt_ValorDesoneracao, chkLiberadaValorDesoneracao,
                        regime);
    Escreve(item, "DESCRICAO_SITUACAO_TRIBUTARIA",
            RetornaValorCampo("VELTA_FIS.SITUACAO_TRIBUTARIA", "DESCRICAO",
                              "CODIGO_SITUACAO_TRIBUTARIA", "", rtl::Variant(sit_trib_New)));
    const rtl::Variant tipo = TipoTributacaoSituacao(sit_trib_New);
    // Assigned before HabilitaIcmsDestacado and CalculaDesoneracaoICMS, which both read it. A
    // missing or non-numeric type becomes 0.
    V_CodigoTipoTributacao =
        tipo.IsNullOrEmpty() ? 0 : rtl::StrToIntDef(rtl::Trim(tipo.AsString()), 0);
    // Only a real change of CST reaches this block, so leaving the field untouched keeps typed
    // monophasic amounts. A monophasic CST loads its rates and drops the release flags; another
    // CST clears the monophasic amounts and restores the ordinary captions.
    if (mudou) {
        Escreve(item, "VALOR_ICMS_DESTACADO_NFE", 0);
        if (V_TributacaoMonofasica) {
            CarregaAliquotasMonofasico();
            for (const char* c : {"LIBERA_QBCMONORETEN", "LIBERA_VICMSMONORETEN",
                                  "LIBERA_QBCMONORET", "LIBERA_VICMSMONORET"})
                Escreve(item, c, 0);
        } else {
            for (const char* c : {"QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "QBCMONORET",
                                  "ADREMICMSRET", "VICMSMONORET", "VICMSMONOOP", "VICMSMONODIF"})
                Escreve(item, c, 0);
            Escreve(item, "MOTREDADREM", 9);
            Label4.SetCaption("Alíquota");
            Label56.SetCaption("Base Cálculo");
            Label57.SetCaption("Valor Imposto");
        }
    }
    Verifica(false, !chkLiberadoICMS.Checked(), false, false, false, false, false, false, false,
             false);
    Valor_Unitario(this);
    CalculaDiferencialAliquota();
    HabilitaIcmsDestacado(V_CodigoTipoTributacao);
    // Comes last because it reads the base and the taxation type from what the steps above have
    // left.
    if (mudou)
        CalculaDesoneracaoICMS();
}

// Pairs each input with the variable that keeps its value on entry, for IcmsExit to compare.
// edtIcmsDiferido has no pair, and its exit recalculates without comparing.
void TF_Nota_Entrada_Detalhe_Item_Novo::IcmsEnter(Component* Sender) {
    Lembra(Sender, {{&DBEdit4, &aliq_Old},
                    {&DBEdit16, &aliq_red_Old},
                    {&DBEdit43, &base_Old},
                    {&DBEdit44, &valor_icms_old},
                    {&Edt_AliquotaDesoneracao, &aliq_Desoneracao_Old}});
}

// One exit handler for the ICMS inputs, told apart by the sender's address. A sender that is not a
// DBEdit, or an item not being edited, is ignored.
void TF_Nota_Entrada_Detalhe_Item_Novo::IcmsExit(Component* Sender) {
    auto* e = dynamic_cast<DBEdit*>(Sender);
    if (e == nullptr || !ItemEditando())
        return;
    const double v = NumeroEdit(*e);
    // Read before any reset, so it is good only for the branch that resets nothing. The others ask
    // the box again after ResetaLiberados.
    const bool icmsLivre = !chkLiberadoICMS.Checked();
    if (e == &DBEdit4) {
        Valor_Unitario(Sender);
        aliq_New = v;
        // A new rate gives up the released ICMS value: going from 18 to 12 resets the box before
        // Verifica reads it, while leaving the field at 18 keeps the release.
        if (aliq_New != aliq_Old)
            ResetaLiberados({&chkLiberadoICMS});
        Verifica(false, !chkLiberadoICMS.Checked(), false, false, false, false, false, false, false,
                 false);
        HabilitaDesoneracao(Edt_AliquotaDesoneracao, Edt_ValorDesoneracao,
                            chkLiberadaValorDesoneracao, CategoriaValor("POSSUI_REGIME_ESPECIAL"));
    } else if (e == &DBEdit16) {
        aliq_red_New = v;
        const bool mudou = aliq_red_New != aliq_red_Old;
        if (mudou)
            ResetaLiberados({&chkLiberadoICMS});
        // Unlike the rate, the reduction also passes the base switch, since it bears on the base
        // as well as on the value. Each is held back by its own release box.
        Verifica(!chkLiberadaBaseICMS.Checked(), !chkLiberadoICMS.Checked(), false, false, false,
                 false, false, false, false, false);
        if (mudou) {
            CalculaDesoneracaoICMS();
            if (V_TributacaoMonofasica) {
                CarregaAliquotasMonofasico();
                CalculaTributacaoMonofasica();
            }
        }
    } else if (e == &DBEdit43) {
        base_New = DinheiroEdit(*e);
        const bool mudou = base_New != base_Old;
        if (mudou)
            ResetaLiberados({&chkLiberadoICMS, &chkLiberadoPIS, &chkLiberadoCOFINS});
        // An unchanged base passes only the ICMS switch. A changed one turns on three more, after
        // the PIS and COFINS boxes have been reset.
        Verifica(false, !chkLiberadoICMS.Checked(), false, false, mudou, false, mudou, mudou, false,
                 false);
        CalculaDiferencialAliquota();
    } else if (e == &DBEdit44) {
        valor_icms_new = DinheiroEdit(*e);
        // HabilitaIcmsDestacado closes the highlighted ICMS field for taxation type 1, so its
        // value is carried over here when the ICMS value changes. Other types and monophasic items
        // are left alone.
        if (valor_icms_new != valor_icms_old && V_CodigoTipoTributacao == 1 &&
            !V_TributacaoMonofasica)
            Escreve(Item(), "VALOR_ICMS_DESTACADO_NFE", Valor("VALOR_ICMS_NFE"));
    } else if (e == &edtIcmsDiferido) {
        Verifica(false, icmsLivre, false, false, false, false, false, false, false, false);
    } else if (e == &Edt_AliquotaDesoneracao) {
        aliq_Desoneracao_New = v;
        const bool mudou = aliq_Desoneracao_New != aliq_Desoneracao_Old;
        if (mudou)
            ResetaLiberados({&chkLiberadaValorDesoneracao});
        Verifica(false, false, false, false, false, false, false, false, false,
                 !chkLiberadaValorDesoneracao.Checked());
        // The exemption is worked out again only when its rate differs from the one on entry.
        if (mudou)
            CalculaDesoneracaoICMS();
    }
}

// Gathers the item, invoice, company and customer data in one structure, hands it to the free
// function of the same name, and writes back just what that changed. It does nothing unless the
// item is being edited.
void TF_Nota_Entrada_Detalhe_Item_Novo::CalculaDesoneracaoICMS() {
    if (!ItemEditando())
        return;
    Desoneracao d;
    const rtl::Variant metodo = ValorConfiguracao("calculo_faturamento");
    d.metodo = metodo.IsNullOrEmpty() ? std::string() : metodo.AsString();
    const double empresa = NotaValor("CODIGO_EMPRESA");
    db::Params p;
    p.CreateParam("EMPRESA").SetAsFloat(empresa);
    p.CreateParam("CST").SetAsString(V_CodigoSituacaoTributaria);
    p.CreateParam("CLIENTE").SetAsFloat(NotaValor("CODIGO_CLIENTE"));
    p.CreateParam("UF").SetAsString(NotaTexto("UF_EMPRESA"));
    p.CreateParam("CATEGORIA").SetAsFloat(NotaValor("SEQUENCIAL_CATEGORIA_ENTRADA"));
    // Each value is its own subquery over DUAL, so a missing customer or company leaves its column
    // null without losing the others.
    const auto dados = FirstRow(
        "SELECT /*PRG #1757*/"
        "  (SELECT NVL(E.EXIGE_BENEFICIO_FISCAL_ICMS, 0) FROM VELTA_FIS.EMPRESA E"
        "    WHERE E.CODIGO_EMPRESA = :EMPRESA) EXIGE,"
        "  (SELECT COUNT(1) FROM VELTA_FIS.EMPRESA_BENEFICIO_ICMS B"
        "    WHERE B.CODIGO_EMPRESA = :EMPRESA AND B.CODIGO_SITUACAO_TRIBUTARIA = :CST) BENEFICIO,"
        "  (SELECT C.SUFRAMA FROM VELTA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :CLIENTE) SUFRAMA,"
        "  (SELECT C.DATA_VALIDADE_SUFRAMA FROM VELTA_FIN.CLIENTE C"
        "    WHERE C.CODIGO_CLIENTE = :CLIENTE) VALIDADE,"
        "  (SELECT NVL(C.ORGAO_PUBLICO, 0) FROM VELTA_FIN.CLIENTE C"
        "    WHERE C.CODIGO_CLIENTE = :CLIENTE) ORGAO_PUBLICO,"
        "  (SELECT MIN(A.CODIGO_AJUSTE) FROM VELTA_MAT.CATEGORIA_AJUSTES_EFD A"
        "    WHERE A.UF = :UF AND A.FINALIDADE = 'ID'"
        "      AND A.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA) AJUSTE FROM DUAL",
        p);
    // If no row came back, each column reads as null, and the tests below then take their negative
    // side.
    const auto campo = [&](const char* c) {
        return dados ? dados->Field(c) : rtl::Variant::Null();
    };
    d.clienteComSuframa = !campo("SUFRAMA").IsNullOrEmpty() && !campo("SUFRAMA").AsString().empty();
    // The registration must reach at least the entry date: one that expires on that very day still
    // counts, and one without an expiry date does not.
    d.clienteSuframaValido = d.clienteComSuframa && !campo("VALIDADE").IsNullOrEmpty() &&
                             campo("VALIDADE").AsFloat() >= NotaValor("DATA_ENTRADA");
    d.orgaoPublico = Numero(campo("ORGAO_PUBLICO")) == 1;
    d.aliquota = Valor("ALIQUOTA_DESONERACAO");
    // The benefit needs three things at once: a company that requires it, a rate above zero, and a
    // registered benefit for the CST.
    d.beneficio = Numero(campo("EXIGE")) == 1 && d.aliquota > 0 && Numero(campo("BENEFICIO")) > 0;
    d.resolucao = static_cast<int>(Valor("POSSUI_RESOLUCAO_ICMS_SEFAZ"));
    d.tipoTributacao = V_CodigoTipoTributacao;
    d.diferimento = V_Diferimento;
    d.tipoReducao = V_CodigoTipoReducao;
    d.base = Dinheiro("BASE_CALCULO_ICMS");
    d.reducao = Valor("REDUCAO_ICMS");
    d.valorMercadoria = Dinheiro("VALOR_MERCADORIA");
    // codigoAjuste is an input and may fall back to the category's code, the lowest one if there
    // are several. codAjuste, set below, carries the item's own code and is the one compared and
    // written back.
    d.codigoAjuste = Texto("COD_AJUSTE_ICMS_DESONERADO");
    if (d.codigoAjuste.empty() && !campo("AJUSTE").IsNullOrEmpty())
        d.codigoAjuste = campo("AJUSTE").AsString();
    d.valorDesoneracao = Dinheiro("VALOR_DESONERACAO");
    d.motivo = static_cast<int>(Valor("MOTIVO_DESONERACAO_ICMS"));
    d.codAjuste = Texto("COD_AJUSTE_ICMS_DESONERADO");
    // A copy from before the calculation, so only fields that really changed are written. The call
    // below needs the leading :: because the member function hides the free one.
    const Desoneracao antes = d;
    ::CalculaDesoneracaoICMS(d);
    db::Dataset& item = Item();
    if (d.valorDesoneracao != antes.valorDesoneracao)
        Escreve(item, "VALOR_DESONERACAO", d.valorDesoneracao);
    // A reason of 0 is stored as null, because HabilitaDesoneracao treats any text in this field
    // as a reason given.
    if (d.motivo != antes.motivo)
        Escreve(item, "MOTIVO_DESONERACAO_ICMS",
                d.motivo == 0 ? rtl::Variant::Null() : rtl::Variant(d.motivo));
    if (d.codAjuste != antes.codAjuste)
        Escreve(item, "COD_AJUSTE_ICMS_DESONERADO",
                d.codAjuste.empty() ? rtl::Variant::Null() : rtl::Variant(d.codAjuste));
}

// NVL turns an empty setting into 0, so the caller can simply compare with 1.
int TF_Nota_Entrada_Detalhe_Item_Novo::PossuiLiminarIcmsBasePis(double fornecedor) {
    const rtl::Variant v =
        RetornaValorCampo("VELTA_MAT.FORNECEDOR", "NVL(LIMINAR_EXCLUIR_ICMS_BASE_PIS, 0)",
                          "CODIGO_FORNECEDOR", "", rtl::Variant(fornecedor));
    return static_cast<int>(Numero(v));
}

// Rewrites the PIS and COFINS bases only for a supplier whose setting is 1; for others the bases
// in the record stay as they are.
void TF_Nota_Entrada_Detalhe_Item_Novo::BaseLiminarPisCofins(rtl::Currency valorMercadoria,
                                                             rtl::Currency despesas,
                                                             rtl::Currency desconto,
                                                             rtl::Currency frete) {
    if (PossuiLiminarIcmsBasePis(NotaValor("CODIGO_FORNECEDOR")) != 1)
        return;
    // Whether the ICMS and the poverty fund leave the PIS and the COFINS bases.
    bool icmsPis = false, icmsCofins = false, fecpPis = false, fecpCofins = false;
    // The item's exception replaces the company's settings as a whole. With it on, a switch the
    // item leaves off stays off, even if the company deducts that tax.
    if (Valor("POSSUI_EXCECAO_BASE_PIS_COFINS") == 1) {
        icmsPis = Valor("DEDUZ_ICMS_BASE_PIS") == 1;
        icmsCofins = Valor("DEDUZ_ICMS_BASE_COFINS") == 1;
        fecpPis = Valor("DEDUZ_FECP_BASE_PIS") == 1;
        fecpCofins = Valor("DEDUZ_FECP_BASE_COFINS") == 1;
    } else {
        db::Params p;
        p.CreateParam("EMPRESA").SetAsFloat(NotaValor("CODIGO_EMPRESA"));
        const auto e = FirstRow(
            "SELECT /*PRG #1757*/ NVL(E.DEDUZ_ICMS_PIS, 0) ICMS_PIS,"
            "       NVL(E.DEDUZ_ICMS_COFINS, 0) ICMS_COFINS,"
            "       NVL(E.DEDUZ_FECP_BASE_PIS, 0) FECP_PIS,"
            "       NVL(E.DEDUZ_FECP_BASE_COFINS, 0) FECP_COFINS"
            "  FROM VELTA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :EMPRESA",
            p);
        // A company that is not found leaves the four switches false, so nothing is deducted.
        if (e) {
            icmsPis = Numero(e->Field("ICMS_PIS")) == 1;
            icmsCofins = Numero(e->Field("ICMS_COFINS")) == 1;
            fecpPis = Numero(e->Field("FECP_PIS")) == 1;
            fecpCofins = Numero(e->Field("FECP_COFINS")) == 1;
        }
    }
    const rtl::Currency g = valorMercadoria + despesas - desconto + frete;
    const rtl::Currency destacado = Dinheiro("VALOR_ICMS_DESTACADO_NFE");
    const rtl::Currency pobreza = Dinheiro("DIFAL_VALOR_COMBATE_POBREZA");
    // Goods of 1000 plus expenses of 50, less a discount of 100, plus freight of 50 make 1000.
    // With ICMS of 180 and a poverty fund of 20, deducting the ICMS alone gives 820 and deducting
    // both gives 800. A negative result becomes zero.
    const auto base = [&](bool icms, bool fecp) {
        const rtl::Currency b =
            g - (icms ? destacado : rtl::Currency()) - (fecp ? pobreza : rtl::Currency());
        return b < rtl::Currency() ? rtl::Currency() : b;
    };
    Escreve(Item(), "BASE_CALCULO_PIS", base(icmsPis, fecpPis));
    Escreve(Item(), "BASE_CALCULO_COFINS", base(icmsCofins, fecpCofins));
}

// False for an import or complement category and also when the invoice is not found. The invoice
// number is part of the key, so each invoice has its own entry.
bool TF_Nota_Entrada_Detalhe_Item_Novo::BuscaBaseICMS() {
    const double nota = Valor("SEQUENCIAL_NOTA_ENTRADA");
    return leituras_.Valor<bool>(
        inbound_items::LeiturasExibicao::Chave("BUSCA_BASE_ICMS", {}, {nota}), [&] {
            db::Params p;
            p.CreateParam("NOTA").SetAsFloat(nota);
            const auto linha = FirstRow(
                "SELECT /*PRG #1757*/ CASE WHEN NVL(C.IMPORTACAO, 0) = 1"
                " OR NVL(C.NOTA_COMPLEMENTO, 0) = 1 THEN 0 ELSE 1 END BUSCA"
                "  FROM VELTA_MAT.NOTA_ENTRADA N"
                "  JOIN VELTA_MAT.CATEGORIA_NOTA_ENTRADA C"
                "    ON C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA"
                " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA",
                p);
            return linha && Numero(linha->Field("BUSCA")) == 1;
        });
}

void TF_Nota_Entrada_Detalhe_Item_Novo::VerificaCalculoDifal() {
    const std::string situacao = NotaTexto("SITUACAO");
    // Only the first character is looked up, and the empty text is ruled out first, so an invoice
    // without a situation goes on.
    if (!situacao.empty() && std::string("CFOR").find(situacao[0]) != std::string::npos)
        return;
    if (!ItemEditando())
        return;
    // The four codes must all be filled in; one that is blank or just spaces ends the method
    // without touching the differential.
    for (const char* c : {"CODIGO_MATERIAL", "ID_CLASSIFICACAO_FISCAL", "CODIGO_NATUREZA_OPERACAO",
                          "CODIGO_SITUACAO_TRIBUTARIA"})
        if (rtl::Trim(Texto(c)).empty())
            return;
    CalculaDiferencialAliquota();
}

// The caller passes the two inputs and the box, but the method also reads the item's reason and
// the header. The rate and the box open together, while the value opens only when the box is
// ticked.
void TF_Nota_Entrada_Detalhe_Item_Novo::HabilitaDesoneracao(DBEdit& EditAliquota, DBEdit& EditValor,
                                                            DBCheckBox& CheckBox,
                                                            double RegimeEspecial) {
    // A monophasic item keeps the controls and the amounts exactly as they are.
    if (V_TributacaoMonofasica)
        return;
    const int boletim = cabecalho_ != nullptr ? cabecalho_->solicita_boletim_ocorrencia : 0;
    const bool motivo = !Texto("MOTIVO_DESONERACAO_ICMS").empty();
    bool aliquota = RegimeEspecial == 1;
    // The company is looked up only when the header asks for a report and the special regime has
    // not already opened the rate. A reason already on the item opens it too, whatever the
    // company's setting.
    if (boletim == 1 && !aliquota) {
        const rtl::Variant exige =
            RetornaValorCampo("VELTA_FIS.EMPRESA", "NVL(EXIGE_BENEFICIO_FISCAL_ICMS, 0)",
                              "CODIGO_EMPRESA", "", rtl::Variant(NotaValor("CODIGO_EMPRESA")));
        aliquota = motivo || Numero(exige) == 1;
    }
    EditAliquota.SetEnabled(aliquota);
    EditAliquota.SetColor(aliquota ? clWindow : clMenu);
    EditValor.SetEnabled(CheckBox.Checked());
    EditValor.SetColor(CheckBox.Checked() ? clWindow : clMenu);
    CheckBox.SetEnabled(aliquota);
    // The amounts are cleared only when nothing supports an exemption: no report, no reason and no
    // special regime. Any one of these keeps what the item holds.
    if (boletim == 0 && !motivo && RegimeEspecial == 0 && ItemEditando())
        for (const char* c :
             {"VALOR_DESONERACAO", "ALIQUOTA_DESONERACAO", "LIBERA_VALOR_DESONERACAO1"})
            Escreve(Item(), c, 0);
}

// For a monophasic item the enabled state is left alone and only the colour is brought into line
// with it.
void TF_Nota_Entrada_Detalhe_Item_Novo::HabilitaIcmsDestacado(int TipoTributacao) {
    if (!V_TributacaoMonofasica) {
        const std::string situacao = NotaTexto("SITUACAO");
        const bool fechada =
            !situacao.empty() && std::string("CFOR").find(situacao[0]) != std::string::npos;
        // Type -1, a blank CST, and type 1 close the field; type 0 and those from 2 up open it,
        // unless the situation locks the invoice.
        const bool habilitado = !fechada && TipoTributacao >= 0 && TipoTributacao != 1;
        Edt_ValorIcmsDestacadoNfe.SetEnabled(habilitado);
        Edt_ValorIcmsDestacadoNfe.SetReadOnly(!habilitado);
    }
    // The state is read back from the control, so the colour is right on both paths.
    const bool habilitado = Edt_ValorIcmsDestacadoNfe.Enabled();
    Edt_ValorIcmsDestacadoNfe.SetColor(habilitado ? clWindow : clMenu);
}
