#include "receivables/settlement/U_GerarParcelasContasReceber.h"

#include "framework/global/DataBaseAccess.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "receivables/settlement/ParcelasTituloReceber.h"

using namespace velta;
using namespace velta::ui;

TF_GerarParcelasContasReceber* F_GerarParcelasContasReceber = nullptr;

namespace {

constexpr const char* kErroParcelasReceber = ".:: Erro ::.";
constexpr const char* kSemQuantidadeReceber = "Digite a quantidade de parcelas !";
constexpr const char* kValorContrato = "Valor total parcelas diferente do valor do contrato !";
constexpr const char* kMascaraValor = "##,###,##0.00";

void Coloca(Control& c, WinControl& pai, int esquerda, int topo, int largura, int altura) {
    c.SetParent(&pai);
    c.SetBounds(esquerda, topo, largura, altura);
}

// The count times the instalment value, in exact decimal.
rtl::Currency Total(rtl::Currency valor, int quantidade) {
    return valor * quantidade;
}

void Rotulo(Label& l, WinControl& pai, const char* texto, int esquerda, int topo) {
    Coloca(l, pai, esquerda, topo, 110, 13);
    l.SetCaption(texto);
}

}  // namespace

TF_GerarParcelasContasReceber::TF_GerarParcelasContasReceber(Component* AOwner)
    : TF_Single_Form(AOwner, "F_GerarParcelasContasReceber") {
    SetCaption("Gerar Parcelas Contas Receber");
    SetBounds(0, 0, 420, 230);
    B_OK.SetParent(&ToolBar1);
    B_OK.SetBounds(0, 0, 70, 26);
    B_OK.SetCaption("&OK");
    B_OK.SetHint("Grava e fecha a tela");
    B_Sair.SetLeft(70);

    Rotulo(Label1, *this, "Parcelas", 12, 50);
    Coloca(Edit1, *this, 12, 66, 60, 21);
    Rotulo(Label3, *this, "Valor Parcela", 140, 50);
    Coloca(lblValor, *this, 140, 70, 110, 13);
    Coloca(rgModo, *this, 12, 96, 120, 64);
    rgModo.SetCaption("Vencimento");
    rgModo.Items().Assign({"Fixo", "Projeção Dias"});
    rgModo.SetTabStop(false);
    Rotulo(Label2, *this, "Prazo", 140, 100);
    Coloca(Edit2, *this, 140, 116, 60, 21);
    Edit2.SetText("30");
    Coloca(lblVencimento, *this, 140, 120, 110, 13);
    Rotulo(Label4, *this, "Valor Total Parcela", 12, 170);
    Coloca(lblValorTotal, *this, 12, 186, 110, 13);
    Rotulo(Label5, *this, "Valor Contrato", 140, 170);
    Coloca(lblValorContrato, *this, 140, 186, 110, 13);

    Edit1.OnExit = Bind(this, &TF_GerarParcelasContasReceber::Edit1Exit);
    rgModo.OnClick = Bind(this, &TF_GerarParcelasContasReceber::rgModoClick);
    B_OK.OnClick = Bind(this, &TF_GerarParcelasContasReceber::B_OKClick);
    Prepara();
}

TF_GerarParcelasContasReceber::~TF_GerarParcelasContasReceber() {
    if (F_GerarParcelasContasReceber == this)
        F_GerarParcelasContasReceber = nullptr;
}

void TF_GerarParcelasContasReceber::Prepara() {
    lblVencimento.SetCaption(v_vencimento > 0 ? rtl::FormatDateTime("dd/mm/yyyy", v_vencimento)
                                              : std::string());
    lblValor.SetCaption(rtl::FormatFloat(kMascaraValor, v_valor.ToDouble()));
    lblValorContrato.SetCaption(rtl::FormatFloat(kMascaraValor, v_valor_contrato.ToDouble()));
    lblValorTotal.SetCaption("");
    for (Label* l : {&Label4, &lblValorTotal, &Label5, &lblValorContrato})
        l->SetVisible(v_contrato);
    if (!v_contrato)
        Edit1.SetText("1");
    rgModo.SetItemIndex(v_contrato ? 0 : 1);
    rgModoClick(&rgModo);
}

void TF_GerarParcelasContasReceber::FormShow(Component* Sender) {
    TF_Single_Form::FormShow(Sender);
    v_new_sequencial = 0;
}

void TF_GerarParcelasContasReceber::rgModoClick(Component*) {
    const bool fixo = rgModo.ItemIndex() == 0;
    lblVencimento.SetVisible(fixo);
    Label2.SetVisible(!fixo);
    Edit2.SetVisible(!fixo);
}

bool TF_GerarParcelasContasReceber::ConfereContrato(int quantidade) {
    if (!v_contrato)
        return true;
    const rtl::Currency total = Total(v_valor, quantidade);
    if (total == v_valor_contrato)
        return true;
    MessageBox(kValorContrato, kErroParcelasReceber, MB_OK | MB_ICONERROR);
    Edit1.SetFocus();
    return false;
}

void TF_GerarParcelasContasReceber::Edit1Exit(Component*) {
    const std::string texto = rtl::Trim(Edit1.Text());
    if (texto.empty()) {
        MessageBox(kSemQuantidadeReceber, kErroParcelasReceber, MB_OK | MB_ICONERROR);
        Edit1.SetFocus();
        return;
    }
    int quantidade = 0;
    if (!rtl::TryStrToInt(texto, quantidade))
        return;
    lblValor.SetVisible(true);
    if (lblValorTotal.Visible())
        lblValorTotal.SetCaption(
            rtl::FormatFloat(kMascaraValor, Total(v_valor, quantidade).ToDouble()));
    ConfereContrato(quantidade);
}

void TF_GerarParcelasContasReceber::B_OKClick(Component*) {
    if (MessageBox("Confirma a criação das parcelas?", ".:: Confirmação ::.",
                   MB_YESNO | MB_ICONINFORMATION) != IDYES)
        return;
    if (GravaPendente)
        GravaPendente();
    const std::string texto = rtl::Trim(Edit1.Text());
    int quantidade = 0;
    // An empty, non-numeric or zero count is refused: a run of no
    // instalment is not reported as done.
    if (texto.empty() || !rtl::TryStrToInt(texto, quantidade) || quantidade < 1) {
        MessageBox(kSemQuantidadeReceber, kErroParcelasReceber, MB_OK | MB_ICONERROR);
        Edit1.SetFocus();
        return;
    }
    if (!ConfereContrato(quantidade))
        return;
    settlement::PedidoParcelasReceber pedido;
    pedido.titulo = v_sequencial_titulo;
    // In contract mode the title itself is the first instalment.
    pedido.copias = v_contrato ? quantidade - 1 : quantidade;
    pedido.fixo = rgModo.ItemIndex() == 0;
    if (!pedido.fixo)
        pedido.prazo = rtl::StrToInt(rtl::Trim(Edit2.Text()));
    try {
        const auto chaves = settlement::GeraParcelasReceber(framework::DataBase(), pedido);
        v_new_sequencial = chaves.empty() ? 0 : chaves.back();
    } catch (const settlement::EParcelaReceberDuplicada& e) {
        v_new_sequencial = 0;
        MessageBox(e.what(), ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
        return;
    } catch (...) {
        v_new_sequencial = 0;
        throw;
    }
    MessageBox("Parcelas geradas com sucesso !", ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
    Edit1.SetFocus();
}

VELTA_REGISTER_FORM(TF_GerarParcelasContasReceber)
