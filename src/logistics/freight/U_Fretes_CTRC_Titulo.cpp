// The title data dialog of a freight bill's print or release.

#include "logistics/freight/U_Fretes_CTRC_Titulo.h"

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "logistics/freight/U_Fretes_CTRC.h"
#include "platform/db/Params.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

// Collects the data of a bill's payable and receivable titles in a modal dialog. The opener sets
// lista and the three conditions before showing it; FormShow then fills the fields from the
// company's parameters, lets the codes of the bill's cargo nature override and lock some of them,
// and fits the visible groups to the conditions. B_OKClick copies the fields into the list form,
// whose print code checks them after the dialog closes. Cancelling copies nothing.
TF_Fretes_CTRC_Titulo* F_Fretes_CTRC_Titulo = nullptr;

namespace {

std::string Texto(const rtl::Variant& v) {
    return rtl::VarToStr(v);
}

// The parent is set first because the position is relative to it: the same left edge of 8 serves
// the labels of both groups.
void Coloca(Control& c, WinControl& pai, int esquerda, int topo, int largura, int altura) {
    c.SetParent(&pai);
    c.SetBounds(esquerda, topo, largura, altura);
}

}  // namespace

TF_Fretes_CTRC_Titulo::TF_Fretes_CTRC_Titulo(Component* AOwner)
    : TFilter(AOwner, "F_Fretes_CTRC_Titulo") {
    SetCaption("Informações para o Título");
    SetBounds(0, 0, 460, 399);
    gb_Pagar.SetParent(this);
    gb_Pagar.SetCaption("Título a Pagar");
    gb_Pagar.SetBounds(8, 40, 436, 160);
    // One row of a group: a label and its field. The label sits 3 units below the field's top to
    // line up with its text. Rows must not overlap: mmo_Observacao starts at 70 and is 50 high, so
    // it ends at 120 and the next row starts at 126.
    struct Campo {
        Label* rotulo;
        const char* texto;
        Control* campo;
        int topo;
        int altura;
    };
    for (const Campo& c :
         {Campo{&lb_EmpenhoPagar, "Conta Contábil", &edt_EmpenhoPagar, 18, 21},
          Campo{&lb_ObjetoCusto, "Objeto de Custo", &edt_ObjetoCusto, 44, 21},
          Campo{&lb_Observacao, "Observação", &mmo_Observacao, 70, 50},
          Campo{&lb_VencimentoPagar, "Vencimento", &dt_VencimentoPagar, 126, 21}}) {
        Coloca(*c.rotulo, gb_Pagar, 8, c.topo + 3, 100, 13);
        c.rotulo->SetCaption(c.texto);
        Coloca(*c.campo, gb_Pagar, 112, c.topo, 300, c.altura);
    }
    gb_Receber.SetParent(this);
    gb_Receber.SetCaption("Título a Receber");
    gb_Receber.SetBounds(8, 204, 436, 160);
    for (const Campo& c :
         {Campo{&lb_EmpenhoReceber, "Conta Contábil", &edt_EmpenhoReceber, 18, 21},
          Campo{&lb_ObjetoCustoReceber, "Objeto de Custo", &edt_ObjetoCustoReceber, 44, 21},
          Campo{&lb_EspecieCobranca, "Espécie Cobrança", &edt_EspecieCobranca, 70, 21},
          Campo{&lb_VencimentoReceber, "Vencimento", &dt_VencimentoReceber, 96, 21},
          Campo{&lb_ObservacaoReceber, "Observação", &mmo_ObservacaoReceber, 122, 32}}) {
        Coloca(*c.rotulo, gb_Receber, 8, c.topo + 3, 100, 13);
        c.rotulo->SetCaption(c.texto);
        Coloca(*c.campo, gb_Receber, 112, c.topo, 300, c.altura);
    }
    MontaCamposCodigo();
    mmo_Observacao.SetMaxLength(1024);
    mmo_ObservacaoReceber.SetMaxLength(1024);
    dt_VencimentoPagar.OnExit = [this](Component*) { VencimentoExit(dt_VencimentoPagar); };
    dt_VencimentoReceber.OnExit = [this](Component*) { VencimentoExit(dt_VencimentoReceber); };
    // Filling waits for OnShow because lista and the conditions are assigned only after the
    // constructor has returned.
    OnShow = Bind(this, &TF_Fretes_CTRC_Titulo::FormShow);
}

// The global pointer is cleared only if it still refers to this dialog, so destroying an older one
// does not drop the pointer to a newer one.
TF_Fretes_CTRC_Titulo::~TF_Fretes_CTRC_Titulo() {
    if (F_Fretes_CTRC_Titulo == this)
        F_Fretes_CTRC_Titulo = nullptr;
}

// The order matters: parameter defaults first, then the nature's codes over them, then the exit
// steps on the final texts, and the layout last.
void TF_Fretes_CTRC_Titulo::FormShow(Component*) {
    // A setting that is missing or not a number counts as 0, which gives the "Empenho" caption.
    plano_contas_unificado =
        static_cast<int>(rtl::StrToIntDef(Texto(ValorConfiguracao("plano_contas_unificado")), 0));
    lb_EmpenhoReceber.SetCaption(plano_contas_unificado == 1 ? "Conta Contábil" : "Empenho");
    // Without a list form there is no bill to look up, so the fields and the layout stay as the
    // constructor left them.
    if (lista == nullptr)
        return;
    db::Params p;
    p.CreateParam("CODIGO_EMPRESA").SetAsFloat(lista->Empresa());
    p.CreateParam("ID_FRETE_CTRC")
        .SetAsFloat(lista->Q_Fretes.FieldByName("ID_FRETE_CTRC").AsFloat());
    // The subquery uses inner joins on both sender and recipient, so a missing state on either
    // side gives a Null REGIAO_REMETENTE even though only the sender's region is read.
    if (const auto par = framework::FirstRow(
            SqlLines(
                {"SELECT /*PRG# 5128*/ P.OBJETO_CUSTO_RECEBER_FRETE, P.ESPECIE_COBRANCA_FRETE,",
                 "       P.EMPENHO_RECEBER_DE_FRETE, P.EMPENHO_RECEBER_FE_FRETE, "
                 "P.EMPENHO_FRETE,",
                 "       (SELECT ER.CODIGO_REGIAO_UF FROM VELTA_PEC.FRETE_CTRC F",
                 "          JOIN VELTA_VEN.ENTIDADE R ON R.ID_ENTIDADE = "
                 "F.ID_ENTIDADE_REMETENTE",
                 "          JOIN VELTA_MAT.ESTADO ER ON ER.UF = R.UF",
                 "          JOIN VELTA_VEN.ENTIDADE D ON D.ID_ENTIDADE = "
                 "F.ID_ENTIDADE_DESTINATARIO",
                 "          JOIN VELTA_MAT.ESTADO ED ON ED.UF = D.UF",
                 "         WHERE F.ID_FRETE_CTRC = :ID_FRETE_CTRC) REGIAO_REMETENTE",
                 "  FROM VELTA_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"}),
            p)) {
        edt_ObjetoCustoReceber.SetText(Texto(par->Field("OBJETO_CUSTO_RECEBER_FRETE")));
        edt_EspecieCobranca.SetText(Texto(par->Field("ESPECIE_COBRANCA_FRETE")));
        edt_EmpenhoPagar.SetText(Texto(par->Field("EMPENHO_FRETE")));
        dt_VencimentoReceber.SetDate(lista->vencimento_receber);
        // "DE" picks EMPENHO_RECEBER_DE_FRETE and any other region EMPENHO_RECEBER_FE_FRETE. A
        // Null region picks neither and leaves the field untouched.
        const rtl::Variant& regiao = par->Field("REGIAO_REMETENTE");
        if (!regiao.IsNull())
            edt_EmpenhoReceber.SetText(Texto(par->Field(
                Texto(regiao) == "DE" ? "EMPENHO_RECEBER_DE_FRETE" : "EMPENHO_RECEBER_FE_FRETE")));
    }
    // The cargo nature's codes lock their fields.
    bool incluiPagar = false;
    if (const auto nat = framework::FirstRow(
            SqlLines(
                {"SELECT /*PRG# 5128*/ N.INCLUI_TITULO_PAGAR, N.CODIGO_EMPENHO_PAGAR,",
                 "       N.OBJETO_CUSTO_PAGAR, N.CODIGO_EMPENHO_RECEBER, N.OBJETO_CUSTO_RECEBER",
                 "  FROM VELTA_PEC.FRETE_CTRC F",
                 "  JOIN VELTA_PEC.NATUREZA_CARGA N ON N.ID_NATUREZA_CARGA = "
                 "F.ID_NATUREZA_CARGA",
                 " WHERE F.ID_FRETE_CTRC = :ID_FRETE_CTRC"}),
            p)) {
        incluiPagar = Texto(nat->Field("INCLUI_TITULO_PAGAR")) == "1";
        // Ties a column of the nature to the field it fills, the search button beside it and a
        // flag telling whether the code came from the nature.
        struct Trava {
            const char* coluna;
            Edit* campo;
            SpeedButton* pesquisa;
            bool* daNatureza;
        };
        bool contaPagar = false, contaReceber = false;
        for (const Trava& t :
             {Trava{"CODIGO_EMPENHO_PAGAR", &edt_EmpenhoPagar, &b_EmpenhoPagar, &contaPagar},
              Trava{"OBJETO_CUSTO_PAGAR", &edt_ObjetoCusto, &b_ObjetoCusto,
                    &pagar.objetoDaNatureza},
              Trava{"CODIGO_EMPENHO_RECEBER", &edt_EmpenhoReceber, &b_EmpenhoReceber,
                    &contaReceber},
              Trava{"OBJETO_CUSTO_RECEBER", &edt_ObjetoCustoReceber, &b_ObjetoCustoReceber,
                    &receber.objetoDaNatureza}}) {
            // With a code, it replaces the parameter's default and the field and its button are
            // disabled. Without one, the default stays and may be edited. Both states are set in
            // full, so showing the dialog again for another bill unlocks what an earlier one had
            // locked.
            const std::string codigo = Texto(nat->Field(t.coluna));
            *t.daNatureza = !codigo.empty();
            if (!codigo.empty())
                t.campo->SetText(codigo);
            t.campo->SetEnabled(codigo.empty());
            t.campo->SetColor(codigo.empty() ? clWindow : clMenu);
            t.pesquisa->SetEnabled(codigo.empty());
        }
    }
    // Setting a text does not fire the exit event, so the exit steps are run by hand for the
    // loaded codes. abrindo is true just for these calls, which sets them apart from a user
    // leaving a field.
    abrindo = true;
    ObjetoCustoExit(pagar);
    ObjetoCustoExit(receber);
    EspecieCobrancaExit();
    ContaExit(receber);
    ContaExit(pagar);
    abrindo = false;
    // Layout by the conditions of the bill.
    if (configuracao || coligada) {
        gb_Pagar.SetVisible(incluiPagar);
        SetHeight(incluiPagar ? 399 : 242);
        // Here coligada must be true, since one of the two conditions holds. No receivable is
        // wanted and the payable becomes an entry note without a due date; GeraNotasFrete uses the
        // server's time for it.
        if (!configuracao) {
            gb_Receber.SetVisible(false);
            lb_VencimentoPagar.SetVisible(false);
            dt_VencimentoPagar.SetVisible(false);
            gb_Pagar.SetCaption("Nota de Entrada");
            SetHeight(242);
        } else {
            // The other branch hides these controls and changes the caption, so each is set back
            // explicitly.
            gb_Receber.SetVisible(true);
            lb_VencimentoPagar.SetVisible(true);
            dt_VencimentoPagar.SetVisible(true);
            dt_VencimentoPagar.SetDate(lista->vencimento_pagar);
            gb_Pagar.SetCaption("Título a Pagar");
        }
    }
    // Tested last so that it overrides the layout chosen above: only the receivable shows, just as
    // GeraNotasFrete drops the payable side whenever terceiros holds. With none of the three
    // conditions, the constructor's layout remains.
    if (terceiros) {
        gb_Pagar.SetVisible(false);
        gb_Receber.SetVisible(true);
        SetHeight(239);
    }
}

// An empty date is accepted. A refused one gets a message, and the focus goes back only if the
// field can take it, which a hidden due date cannot.
void TF_Fretes_CTRC_Titulo::VencimentoExit(DateEdit& data) {
    if (data.Text().empty() || data.Date() >= DataHoraServidor())
        return;
    MessageBox("Data Inválida para o Vencimento", ".:: Informação ::.", MB_OK | MB_ICONINFORMATION);
    if (data.CanFocus())
        data.SetFocus();
}

// The fields are copied before the dialog closes, because the list reads its own members as soon
// as ShowModal returns. Hidden fields are copied too; the conditions decide later which values are
// used, so the payable due date counts only with configuracao.
void TF_Fretes_CTRC_Titulo::B_OKClick(Component* Sender) {
    if (lista != nullptr) {
        lista->objeto_custo = edt_ObjetoCusto.Text();
        lista->observacao = mmo_Observacao.Text();
        lista->observacao_receber = mmo_ObservacaoReceber.Text();
        lista->vencimento_pagar = dt_VencimentoPagar.Date();
        lista->objeto_custo_receber = edt_ObjetoCustoReceber.Text();
        lista->especie_cobranca_receber = edt_EspecieCobranca.Text();
        lista->vencimento_receber = dt_VencimentoReceber.Date();
        lista->empenho_receber = edt_EmpenhoReceber.Text();
        lista->empenho_pagar = edt_EmpenhoPagar.Text();
    }
    TFilter::B_OKClick(Sender);
    // Set after the inherited handler, so mrOk is the result that stands. ObtemDadosTitulo treats
    // any other result as a cancelled print.
    SetModalResult(mrOk);
}

// The list's fields are left as they were before the dialog, and a result other than mrOk stops
// the print before any document is generated.
void TF_Fretes_CTRC_Titulo::B_CancelaClick(Component* Sender) {
    TFilter::B_CancelaClick(Sender);
    SetModalResult(mrCancel);
}

VELTA_REGISTER_FORM(TF_Fretes_CTRC_Titulo)
