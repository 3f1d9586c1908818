// The item form's "Previdência" tab: the social-security withholding of a
// service item (the switch, tax and service types, principal and additional
// withholding computed by the database or released for typing, the amounts
// not withheld because of legal processes, the totals) and the opening of
// the processes dialog.

#include <initializer_list>
#include <optional>
#include <string>
#include <typeinfo>

#include "framework/global/Controls.h"
#include "framework/global/Lookups.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/items/CamposItem.h"
#include "inbound/items/RetencaoPrevidenciaItem.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Processos.h"
#include "inbound/rules/ValidacoesImpostoEntrada.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using inbound_items::Escreve;

namespace {

// The edits the switch makes editable (tag 1): bases, deduction, codes.
constexpr int kEditavel = 1;

// Makes an edit read-only and gives it the look of a computed value. The font is changed on a
// copy, so it has to be set back for the colour to show. Enabled is left alone.
void SomenteLeitura(DBEdit& e) {
    e.SetReadOnly(true);
    e.SetColor(clBtnFace);
    Font f = e.Font();
    f.FontColor = clNavy;
    e.SetFont(f);
}

}  // namespace

// Creates the tab's layout, binds its controls to the item's columns and connects the events. The
// clicks of the two code buttons and the two "Detalhes" labels are not connected here:
// HabilitaPrevidencia sets and clears them with the switch. Setting the parents matters beyond the
// layout, since HabilitaPrevidencia finds its controls by walking the containers.
void TF_Nota_Entrada_Detalhe_Item_Novo::MontaPrevidencia() {
    // Without a header form the controls are built with a null data source, that is, not bound to
    // any record.
    db::DataSource* fonte = cabecalho_ != nullptr ? &cabecalho_->DS_Item_Entrada : nullptr;
    const auto liga = [fonte](auto& controle, const char* campo) {
        controle.SetDataSource(fonte);
        controle.SetDataField(campo);
    };
    const auto caixa = [fonte](WinControl& pai, DBCheckBox& box, const char* legenda,
                               const char* campo) {
        inbound_items::CaixaItem(pai, box, legenda, fonte, campo);
    };
    const auto edit = [&liga](WinControl& pai, DBEdit& e, const char* campo, int x, int y,
                              int largura = 90) {
        e.SetParent(&pai);
        e.SetBounds(x, y, largura, 21);
        liga(e, campo);
    };
    const auto rotulo = [](WinControl& pai, Label& l, const char* legenda, int x, int y,
                           int largura = 150) {
        l.SetParent(&pai);
        l.SetCaption(legenda);
        l.SetBounds(x, y, largura, 13);
    };
    caixa(TabPrevidencia, chkPossuiContribuicao, "Possui Retenção da Contribuição Previdenciária",
          "PREV_POSSUI_CONTRIBUICAO");
    chkPossuiContribuicao.SetBounds(8, 4, 320, 17);
    pnlPrevClient.SetParent(&TabPrevidencia);
    pnlPrevClient.SetBounds(0, 24, 600, 56);
    const auto codigo = [&](SpeedButton& b, const char* legenda, DBEdit& e, const char* campo,
                            DBText& t, const char* descricao, int y) {
        b.SetParent(&pnlPrevClient);
        b.SetCaption(legenda);
        b.SetBounds(8, y, 90, 22);
        edit(pnlPrevClient, e, campo, 102, y, 80);
        // The tag is what lets HabilitaPrevidencia open this edit for typing. An edit without it
        // is enabled and disabled there, but its read-only state and colour are left to other
        // methods.
        e.SetTag(kEditavel);
        t.SetParent(&pnlPrevClient);
        t.SetBounds(188, y + 3, 400, 13);
        // The text beside the code shows a description column of the item, which the code's exit
        // handler writes; it does not look anything up itself.
        liga(t, descricao);
    };
    codigo(btnTipoImposto, "Tipo Imposto", edtTipoImposto, "CODIGO_TIPO_IMPOSTO", txtTipoImposto,
           "DESCRICAO_TIPO_IMPOSTO", 4);
    codigo(btnTipoServico, "Tipo Serviço", edtTipoServico, "CODIGO_TIPO_SERVICO", txtTipoServico,
           "DESCRICAO_TIPO_SERVICO", 30);

    pgcPrevidencia.SetParent(&TabPrevidencia);
    pgcPrevidencia.SetBounds(0, 82, 600, 150);
    tbPrincipal.SetPageControl(&pgcPrevidencia);
    tbPrincipal.SetCaption("Retenção Principal");
    tbAdicional.SetPageControl(&pgcPrevidencia);
    tbAdicional.SetCaption("Retenção Adicional");
    // Principal: base and rate, the computed withholding, the deductions.
    rotulo(tbPrincipal, lblPrevBaseCalculo, "Base Retenção", 8, 8);
    edit(tbPrincipal, edtPrevBaseCalculo, "PREV_BASE_CALCULO", 200, 4);
    edtPrevBaseCalculo.SetTag(kEditavel);
    edit(tbPrincipal, edtPrincipalAliq, "PREV_ALIQUOTA", 296, 4, 70);
    rotulo(tbPrincipal, lblPrincipalRetApurada, "Retenção Apurada (+)", 8, 32);
    edit(tbPrincipal, edtPrincipalRetApurada, "PREV_RETENCAO_PRINCIPAL", 200, 28);
    caixa(tbPrincipal, chkLiberaRetencaoPrincipal, "Liberar", "LIBERA_RETENCAO_PRINCIPAL");
    chkLiberaRetencaoPrincipal.SetBounds(296, 30, 70, 17);
    rotulo(tbPrincipal, lblPrincipalSub, "Ret. Subcontratados (-)", 8, 56);
    edit(tbPrincipal, edtPrincipalSub, "PREV_RETENCAO_SUBCONTRATADO", 200, 52);
    edtPrincipalSub.SetTag(kEditavel);
    rotulo(tbPrincipal, lblPrincipalRetido, "Não Retidos por Processos (-)", 8, 80, 180);
    edit(tbPrincipal, edtPrincipalRetido, "PREV_VALOR_PROCESSO_PRINCIPAL", 200, 76);
    rotulo(tbPrincipal, lblPrevProcessoPrincipal, "Detalhes", 296, 80, 60);
    rotulo(tbPrincipal, lblPrincipalTotal, "TOTAL   = ", 8, 104);
    edit(tbPrincipal, edtPrincipalTotal, "PREV_TOTAL_PRINCIPAL", 200, 100);
    // Additional: bases and rates by the years of special retirement.
    const auto anos = [&](Label& l, const char* legenda, DBEdit& base, const char* campoBase,
                          DBEdit& aliquota, const char* campoAliquota, int y) {
        rotulo(tbAdicional, l, legenda, 8, y + 4, 80);
        edit(tbAdicional, base, campoBase, 96, y);
        // The base takes the tag and the rate does not: the switch opens bases, while rates depend
        // on the tax type through HabilitaAliquotasPrevidencia.
        base.SetTag(kEditavel);
        edit(tbAdicional, aliquota, campoAliquota, 192, y, 70);
    };
    anos(lbl15Anos, "15 anos", edt15Anos, "PREV_BASE_15_ANOS", edtAliq15Anos,
         "PREV_ALIQUOTA_15_ANOS", 4);
    anos(lbl20Anos, "20 anos", edt20anos, "PREV_BASE_20_ANOS", edtAliq20Anos,
         "PREV_ALIQUOTA_20_ANOS", 28);
    anos(lbl25Anos, "25 anos", edt25Anos, "PREV_BASE_25_ANOS", edtAliq25Anos,
         "PREV_ALIQUOTA_25_ANOS", 52);
    rotulo(tbAdicional, lblAdicionalApurada, "Retenção Apurada (+)", 280, 8);
    edit(tbAdicional, edtAdicionalApurada, "PREV_RETENCAO_ADICIONAL", 440, 4);
    caixa(tbAdicional, chkLiberaRetencaoAdicional, "Liberar", "LIBERA_RETENCAO_ADICIONAL");
    chkLiberaRetencaoAdicional.SetBounds(536, 6, 60, 17);
    rotulo(tbAdicional, lblValorProcessoAdicional, "Não Retido por Processo (-)", 280, 32);
    edit(tbAdicional, edtValorProcessoAdicional, "PREV_VALOR_PROCESSO_ADICIONAL", 440, 28);
    rotulo(tbAdicional, lblPrevProcessoAdicional, "Detalhes", 536, 32, 56);
    rotulo(tbAdicional, lblAdicionalTotal, "TOTAL    =", 280, 56);
    edit(tbAdicional, edtAdicionalTotal, "PREV_TOTAL_ADICIONAL", 440, 52);
    pnlTotalPrev.SetParent(&TabPrevidencia);
    pnlTotalPrev.SetBounds(0, 234, 600, 28);
    rotulo(pnlTotalPrev, lblTotalGeralPrevidencia, "Total Retenção", 8, 8, 100);
    edit(pnlTotalPrev, edtTotalGeralPrevidencia, "PREV_TOTAL_GERAL", 200, 4);

    // Rates and computed withholdings start closed. The rates are opened by
    // HabilitaAliquotasPrevidencia when the tax type allows it, the two withholdings by their
    // "Liberar" boxes.
    for (DBEdit* e : {&edtPrincipalAliq, &edtAliq15Anos, &edtAliq20Anos, &edtAliq25Anos,
                      &edtPrincipalRetApurada, &edtAdicionalApurada})
        SomenteLeitura(*e);
    // The labels look like links because a click on them opens the processes dialog.
    for (Label* l : {&lblPrevProcessoPrincipal, &lblPrevProcessoAdicional}) {
        ui::Font f = l->Font();
        f.FontColor = clBlue;
        f.Style |= fsUnderline;
        l->SetFont(f);
    }

    TabPrevidencia.OnShow = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::tbPrevidenciaShow);
    chkPossuiContribuicao.OnClick =
        Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::chkPossuiContribuicaoClick);
    edtTipoImposto.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::edtTipoImpostoExit);
    edtTipoServico.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::edtTipoServicoExit);
    // The lambda captures e by value, as the loop variable no longer exists when a key is pressed.
    // The button's handler is read at that moment too, so after HabilitaPrevidencia(false) has
    // cleared it F3 does nothing.
    for (DBEdit* e : {&edtTipoImposto, &edtTipoServico})
        e->OnKeyDown = [this, e](Component*, Word& key, ShiftState) {
            SpeedButton& botao = e == &edtTipoImposto ? btnTipoImposto : btnTipoServico;
            if (key == 114 && botao.Enabled() && botao.OnClick)
                botao.OnClick(&botao);
        };
    // Leaving a base or the subcontracted amount recalculates everything, totals included.
    for (DBEdit* e : {&edtPrevBaseCalculo, &edtPrincipalSub, &edt15Anos, &edt20anos, &edt25Anos})
        e->OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::edtPrevBaseCalculoExit);
    for (DBEdit* e : {&edtPrincipalAliq, &edtAliq15Anos, &edtAliq20Anos, &edtAliq25Anos})
        e->OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::edtPrincipalAliqExit);
    // A withholding typed by hand refreshes the totals only; the bases it would be computed from
    // have not changed.
    edtPrincipalRetApurada.OnExit =
        Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::edtPrincipalRetApuradaExit);
    edtAdicionalApurada.OnExit =
        Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::edtAdicionalApuradaExit);
    chkLiberaRetencaoPrincipal.OnClick =
        Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::chkLiberaRetencaoPrincipalClick);
    chkLiberaRetencaoAdicional.OnClick =
        Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::chkLiberaRetencaoAdicionalClick);
}

// Opens the four rates for typing when the tax type admits differing rates, and closes them
// otherwise. Called on showing the tab and after a tax type is accepted.
void TF_Nota_Entrada_Detalhe_Item_Novo::HabilitaAliquotasPrevidencia(bool diversas) {
    for (DBEdit* e : {&edtPrincipalAliq, &edtAliq15Anos, &edtAliq20Anos, &edtAliq25Anos}) {
        e->SetColor(diversas ? clWindow : clBtnFace);
        e->SetReadOnly(!diversas);
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::tbPrevidenciaShow(Component*) {
    // The format belongs to the dataset's fields, not to the edits, so it is set each time the tab
    // is shown; a column the dataset lacks is skipped.
    for (const char* c : {"PREV_ALIQUOTA", "PREV_ALIQUOTA_15_ANOS", "PREV_ALIQUOTA_20_ANOS",
                          "PREV_ALIQUOTA_25_ANOS"})
        if (db::Field* f = Item().FindField(c))
            f->SetDisplayFormat(",0.00 %");
    // Reads the flag that edtTipoImpostoExit left on the item as 1 or 0, so the rates open or
    // close to match the current item without looking the tax type up again.
    HabilitaAliquotasPrevidencia(Valor("PERMITIR_ALIQUOTAS_DIVERSAS") != 0);
}

// Turns the tab's contents on or off with the withholding switch. It can be called repeatedly with
// the same flag, as it sets states outright and does not toggle them. The check boxes are not
// covered; chkPossuiContribuicaoClick handles the "Liberar" ones.
void TF_Nota_Entrada_Detalhe_Item_Novo::HabilitaPrevidencia(bool flag) {
    if (flag) {
        btnTipoImposto.OnClick =
            Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::btnTipoImpostoClick);
        btnTipoServico.OnClick =
            Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::btnTipoServicoClick);
        lblPrevProcessoPrincipal.OnClick =
            Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::lblPrevProcessoPrincipalClick);
        lblPrevProcessoAdicional.OnClick =
            Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::lblPrevProcessoAdicionalClick);
    } else {
        for (Control* c :
             std::initializer_list<Control*>{&btnTipoImposto, &btnTipoServico,
                                             &lblPrevProcessoPrincipal, &lblPrevProcessoAdicional})
            c->OnClick = nullptr;
    }
    // What the processes and the totals give is never typed.
    for (DBEdit* e : {&edtPrincipalRetido, &edtValorProcessoAdicional, &edtPrincipalTotal,
                      &edtAdicionalTotal, &edtTotalGeralPrevidencia})
        SomenteLeitura(*e);
    // Every control of the tab's four containers, by its exact kind.
    for (WinControl* pai : std::initializer_list<WinControl*>{&pnlPrevClient, &pnlTotalPrev,
                                                              &tbPrincipal, &tbAdicional})
        for (Control* c : pai->ControlList()) {
            // typeid matches the exact class, so a control of a derived class falls through
            // untouched. A new kind of control on these containers needs its own branch here to
            // follow the switch.
            if (typeid(*c) == typeid(Label) || typeid(*c) == typeid(SpeedButton)) {
                c->SetEnabled(flag);
            } else if (typeid(*c) == typeid(DBEdit)) {
                auto& e = static_cast<DBEdit&>(*c);
                e.SetEnabled(flag);
                // Only tagged edits change their read-only state. Totals and process amounts are
                // enabled with the others yet stay closed to typing, and the rates keep what
                // HabilitaAliquotasPrevidencia gave them.
                if (e.Tag() == kEditavel) {
                    e.SetColor(flag ? clWhite : clBtnFace);
                    e.SetReadOnly(!flag);
                }
            }
        }
}

// Reacts to the withholding switch: opens or closes the tab and proposes a base. It does nothing
// unless the item is being edited and the note's SITUACAO differs from "F". Clearing the switch
// closes the controls but leaves the amounts on the item.
void TF_Nota_Entrada_Detalhe_Item_Novo::chkPossuiContribuicaoClick(Component*) {
    if (!ItemEditando())
        return;
    if (NotaTexto("SITUACAO") == "F")
        return;
    const bool marcado = chkPossuiContribuicao.Checked();
    HabilitaPrevidencia(marcado);
    // A base is proposed only when there is none, so one already typed survives switching off and
    // on. Goods of 1000, expenses of 50 and a discount of 30 give 1020, or 1050 when
    // cbNaoConsideraDesconto is checked.
    if (marcado && Valor("PREV_BASE_CALCULO") == 0) {
        rtl::Currency base = Dinheiro("VALOR_MERCADORIA") + Dinheiro("DESPESAS_ACESSORIAS");
        if (!cbNaoConsideraDesconto.Checked())
            base -= Dinheiro("DESCONTO_NOTA");
        Escreve(Item(), "PREV_BASE_CALCULO", base);
    }
    // Done here because HabilitaPrevidencia passes over check boxes.
    chkLiberaRetencaoPrincipal.SetEnabled(marcado);
    chkLiberaRetencaoAdicional.SetEnabled(marcado);
}

// Offers the entry tax types flagged for this withholding that the note's category may use. A null
// PERMITIR_TODAS_CATEGORIAS counts as 1, open to all categories; with 0 the type needs a row for
// :CATEGORIA in TIPO_IMPOSTO_CATEGORIA_ENTRADA. Once a type is chosen, Pesquisa runs
// edtTipoImpostoExit, which brings the description and the rates.
void TF_Nota_Entrada_Detalhe_Item_Novo::btnTipoImpostoClick(Component*) {
    db::Params p;
    p.CreateParam("CATEGORIA").SetAsFloat(NotaValor("SEQUENCIAL_CATEGORIA_ENTRADA"));
    Pesquisa(edtTipoImposto,
             "SELECT /*PRG #1757*/ T.CODIGO_TIPO_IMPOSTO \"Código\", T.DESCRICAO \"Nome\""
             "  FROM VELTA_FIS.TIPO_IMPOSTO T"
             " WHERE T.ENTRADA = 1 AND T.REINF_RETENCAO_PREVIDENCIARIA = 1"
             "   AND (NVL(T.PERMITIR_TODAS_CATEGORIAS, 1) = 1"
             "    OR (NVL(T.PERMITIR_TODAS_CATEGORIAS, 1) = 0 AND EXISTS (SELECT 1"
             "        FROM VELTA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA C"
             "       WHERE C.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO"
             "         AND C.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA)))"
             " ORDER BY T.DESCRICAO",
             1, p, {"CODIGO_TIPO_IMPOSTO"});
}

// Validates the tax type and copies its description and rates to the item, then recalculates. It
// runs both when the user leaves the field and at the end of the search. An empty code clears the
// description and goes no further.
void TF_Nota_Entrada_Detalhe_Item_Novo::edtTipoImpostoExit(Component*) {
    if (!ItemEditando())
        return;
    db::Dataset& item = Item();
    if (rtl::Trim(edtTipoImposto.Text()).empty()) {
        Escreve(item, "DESCRICAO_TIPO_IMPOSTO", rtl::Variant::Null());
        return;
    }
    // The category and the supplier go into the lookup with the code, so the answer depends on the
    // note as well as on the type.
    const auto tipo =
        TipoImpostoItem(Valor("CODIGO_TIPO_IMPOSTO"), NotaValor("SEQUENCIAL_CATEGORIA_ENTRADA"),
                        NotaValor("CODIGO_FORNECEDOR"));
    // The old description is cleared first, so it never stands beside a code that was not found.
    // Focus then returns to the field, and Abort ends the handler by an exception before any rate
    // is written.
    if (!tipo) {
        Escreve(item, "DESCRICAO_TIPO_IMPOSTO", rtl::Variant::Null());
        MessageDlg(
            "Código tipo imposto informado não foi encontrado.\r Verifique o cadastro de Tipo "
            "Imposto!",
            MsgDlgType::mtWarning, mbOK);
        if (edtTipoImposto.CanFocus())
            edtTipoImposto.SetFocus();
        rtl::Abort();
    }
    // A rate the tax type does not have is written as null, which keeps it distinct from a rate of
    // zero.
    const auto opcional = [](const std::optional<double>& v) {
        return v ? rtl::Variant(*v) : rtl::Variant::Null();
    };
    Escreve(item, "DESCRICAO_TIPO_IMPOSTO", rtl::Variant(tipo->descricao));
    Escreve(item, "PREV_ALIQUOTA", opcional(tipo->aliquota));
    Escreve(item, "PREV_ALIQUOTA_15_ANOS", opcional(tipo->aliquota15));
    Escreve(item, "PREV_ALIQUOTA_20_ANOS", opcional(tipo->aliquota20));
    Escreve(item, "PREV_ALIQUOTA_25_ANOS", opcional(tipo->aliquota25));
    // Kept on the item so that tbPrevidenciaShow can restore the state of the rate edits later.
    Escreve(item, "PERMITIR_ALIQUOTAS_DIVERSAS", tipo->aliquotasDiversas ? 1.0 : 0.0);
    // Fills only the amounts still empty with zero, before the calculation reads the bases; values
    // already typed are kept.
    for (const char* c : {"PREV_BASE_CALCULO", "PREV_RETENCAO_SUBCONTRATADO", "PREV_BASE_15_ANOS",
                          "PREV_BASE_20_ANOS", "PREV_BASE_25_ANOS", "PREV_RETENCAO_ADICIONAL"})
        if (Texto(c).empty())
            Escreve(item, c, 0.0);
    CalculaPrevidencia();
    HabilitaAliquotasPrevidencia(tipo->aliquotasDiversas);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::btnTipoServicoClick(Component*) {
    Pesquisa(edtTipoServico,
             "SELECT /*PRG #1757*/ CODIGO \"Código\", DESCRICAO \"Descrição\""
             "  FROM VELTA_FIS.V_REINF_CLASSIFICACAO_SERVICOS ORDER BY CODIGO",
             1, {}, {"CODIGO_TIPO_SERVICO"});
}

// Looks up the service type's description and writes it, or null when the code is empty or
// unknown. An empty code is accepted and skips the lookup; an unknown one warns, takes the focus
// back and aborts. No amount depends on this code, so nothing is recalculated.
void TF_Nota_Entrada_Detalhe_Item_Novo::edtTipoServicoExit(Component*) {
    if (!ItemEditando())
        return;
    const std::string codigo = rtl::Trim(edtTipoServico.Text());
    const auto descricao = codigo.empty() ? std::nullopt : DescricaoTipoServico(codigo);
    Escreve(Item(), "DESCRICAO_TIPO_SERVICO",
            descricao ? rtl::Variant(*descricao) : rtl::Variant::Null());
    if (codigo.empty() || descricao)
        return;
    MessageDlg("Código tipo serviço informado não foi encontrado.", MsgDlgType::mtWarning, mbOK);
    if (edtTipoServico.CanFocus())
        edtTipoServico.SetFocus();
    rtl::Abort();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::edtPrevBaseCalculoExit(Component*) {
    CalculaPrevidencia();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::edtPrincipalAliqExit(Component*) {
    CalculaPrevidencia();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::edtPrincipalRetApuradaExit(Component*) {
    calculaTotaisPrevidencia();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::edtAdicionalApuradaExit(Component*) {
    calculaTotaisPrevidencia();
}

// Recalculates both withholdings from the item's bases and rates, then the totals. The exit
// handlers of bases and rates, the tax type, the "Liberar" boxes and the processes dialog all end
// up here.
void TF_Nota_Entrada_Detalhe_Item_Novo::CalculaPrevidencia() {
    BasesPrevidencia b;
    b.base = Dinheiro("PREV_BASE_CALCULO");
    b.aliquota = Valor("PREV_ALIQUOTA");
    b.base15 = Dinheiro("PREV_BASE_15_ANOS");
    b.aliquota15 = Valor("PREV_ALIQUOTA_15_ANOS");
    b.base20 = Dinheiro("PREV_BASE_20_ANOS");
    b.aliquota20 = Valor("PREV_ALIQUOTA_20_ANOS");
    b.base25 = Dinheiro("PREV_BASE_25_ANOS");
    b.aliquota25 = Valor("PREV_ALIQUOTA_25_ANOS");
    // The package's calculation depends on the bases alone: once per showing.
    const RetencaoCalculada r = leituras_.Valor<RetencaoCalculada>(
        inbound_items::LeiturasExibicao::Chave(
            "PREVIDENCIA", {},
            {b.base.ToDouble(), b.aliquota, b.base15.ToDouble(), b.aliquota15, b.base20.ToDouble(),
             b.aliquota20, b.base25.ToDouble(), b.aliquota25}),
        [&] { return ::CalculaPrevidencia(b); });
    if (!ItemEditando())
        return;
    // A released withholding belongs to the user and is not overwritten. The boxes are
    // independent: with only the principal released, the additional one still follows its bases.
    if (!chkLiberaRetencaoPrincipal.Checked())
        Escreve(Item(), "PREV_RETENCAO_PRINCIPAL", r.principal);
    if (!chkLiberaRetencaoAdicional.Checked())
        Escreve(Item(), "PREV_RETENCAO_ADICIONAL", r.adicional);
    // Comes after the writes because the totals are read back from the item's columns.
    calculaTotaisPrevidencia();
}

// Derives the three totals from the two withholdings, the subcontracted amount and the two process
// amounts on the item. It takes the withholdings as they stand, computed or typed, and can
// therefore run alone after manual typing.
void TF_Nota_Entrada_Detalhe_Item_Novo::calculaTotaisPrevidencia() {
    if (!ItemEditando())
        return;
    const TotaisPrevidencia t = ::calculaTotaisPrevidencia(
        Dinheiro("PREV_RETENCAO_PRINCIPAL"), Dinheiro("PREV_RETENCAO_SUBCONTRATADO"),
        Dinheiro("PREV_VALOR_PROCESSO_PRINCIPAL"), Dinheiro("PREV_RETENCAO_ADICIONAL"),
        Dinheiro("PREV_VALOR_PROCESSO_ADICIONAL"));
    Escreve(Item(), "PREV_TOTAL_PRINCIPAL", t.principal);
    Escreve(Item(), "PREV_TOTAL_ADICIONAL", t.adicional);
    Escreve(Item(), "PREV_TOTAL_GERAL", t.geral);
}

// Opens the principal withholding for typing or returns it to the computed value. Ticking the box
// keeps the amount already there as a starting point.
void TF_Nota_Entrada_Detalhe_Item_Novo::chkLiberaRetencaoPrincipalClick(Component*) {
    const bool liberado = chkLiberaRetencaoPrincipal.Checked();
    edtPrincipalRetApurada.SetEnabled(liberado);
    edtPrincipalRetApurada.SetReadOnly(!liberado);
    CoresLiberado(edtPrincipalRetApurada, liberado);
    // Clearing the box discards the typed amount: with 110 computed and 95 typed, 110 comes back,
    // since CalculaPrevidencia now finds the box unchecked. The dataset must be open and hold a
    // record, as the calculation reads its fields.
    if (!liberado && Item().Active() && !Item().IsEmpty())
        CalculaPrevidencia();
}

// The same for the additional withholding. The recalculation leaves a released principal amount
// alone.
void TF_Nota_Entrada_Detalhe_Item_Novo::chkLiberaRetencaoAdicionalClick(Component*) {
    const bool liberado = chkLiberaRetencaoAdicional.Checked();
    edtAdicionalApurada.SetEnabled(liberado);
    edtAdicionalApurada.SetReadOnly(!liberado);
    CoresLiberado(edtAdicionalApurada, liberado);
    if (!liberado && Item().Active() && !Item().IsEmpty())
        CalculaPrevidencia();
}

// The type number and the column go together: 0 with the principal amount here, 1 with the
// additional one below. Mixing them would put one withholding's processes into the other's total.
void TF_Nota_Entrada_Detalhe_Item_Novo::lblPrevProcessoPrincipalClick(Component*) {
    AbreProcessosRetencao(0, "PREV_VALOR_PROCESSO_PRINCIPAL");
}

void TF_Nota_Entrada_Detalhe_Item_Novo::lblPrevProcessoAdicionalClick(Component*) {
    AbreProcessosRetencao(1, "PREV_VALOR_PROCESSO_ADICIONAL");
}

// Opens the legal processes of one withholding and brings their total back to the given column of
// the item.
void TF_Nota_Entrada_Detalhe_Item_Novo::AbreProcessosRetencao(int tipo, const char* coluna) {
    // The lines belong to a stored item: saved first, with the header's
    // checks; a refusal opens nothing.
    if (!GravaItemParaLinha(true))
        return;
    // The item's key is read after the save, because the dialog's lines are attached to the stored
    // item.
    auto* dialogo = App().CreateForm<TF_Nota_Entrada_Detalhe_Item_Processos>(
        Valor("SEQUENCIAL_ITEM_ENTRADA"), std::string(TipoProcessoRetencao(tipo)),
        NotaValor("CODIGO_EMPRESA"));
    try {
        dialogo->ShowModal();
        // The total is taken while the dialog still exists, and is written whatever way it was
        // closed. The recalculation that follows carries the new amount into the totals.
        Escreve(Item(), coluna, dialogo->valorTotalDosProcessos());
        CalculaPrevidencia();
    } catch (...) {
        // The form is a plain pointer, so it is freed here on failure and below on success; the
        // exception then goes on to the caller.
        Free(dialogo);
        throw;
    }
    Free(dialogo);
}
