/*
 * Drives a twelve-page dialog as a small state machine keyed by page number. The constructor
 * builds the pages and wires their buttons, FormShow picks the first page from the operation code
 * in the shared return context, and AvancarClick and VoltarClick choose the next page from the
 * current page and that code. Button state carries meaning between steps: a forward button is
 * usually disabled before its page is shown, and its caption can decide whether a click moves on
 * or finishes. Leaving through Conclui or Cancela records the outcome in the context and closes
 * the form, and the context's owner then keeps or undoes the work.
 */
#include "logistics/returns/U_DevolucaoMercadoriaAssistente.h"

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "logistics/returns/ContextoDevolucao.h"
#include "logistics/returns/U_DevolucaoExportacaoProdutosManual.h"
#include "logistics/returns/U_MotivoDevolucao.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

TF_DevolucaoMercadoriaAssistente* F_DevolucaoMercadoriaAssistente = nullptr;

namespace {

// This caption is also state: AvancarClick compares the forward buttons of pages 0, 1 and 11 with
// it to decide between finishing and moving on. Setting a button to a differently spelled text
// would silently change its route.
constexpr const char* kConcluir = "&Concluir";
constexpr const char* kAvancar = "&Avançar >";
constexpr const char* kIndisponivel = "Tela não disponível nesta instalação";

// Indexed by page number, so the order must follow Pagina0 to Pagina11. A missing entry would
// still compile and leave a null pointer at the end. Page 11 has an empty text because its radio
// group says what to choose.
const char* const kTextos[TF_DevolucaoMercadoriaAssistente::kPaginas] = {
    "Clique no Botão Atualiza Pedido Devolvido para atualizar\n"
    "os Valores de Desconto e quantidade devolvida no \n"
    "Pedido que está sendo devolvido.\n"
    "Clique em Avançar  para continuar, e Cancelar para encerrar.",
    "Clique no Botão Instrução para realizar o a Concessão de \nAbatimento.",
    "Clique no Botão Instrução para realizar o a Devolução \nIntegral.",
    "Clique no Botão Baixa Título para efetuar a Baixa do(s) \nTítulo(s).",
    "Clique no Botão Gerar Pedido para Gerar um Novo Pedido\npara os produtos devolvidos.",
    "Clique no Botão Instrução para realizar a Instrução desejada.",
    "Informe o motivo da Devolução:",
    "Clique no botão abaixo para lançar o Título a Receber:",
    "Se desejar tranportar os Produtos Expedidos do Pedido\n"
    "Devolvido para o Pedido a ser Refaturado, clique no\n"
    "botão abaixo.",
    "Clique no Botão Instrução para realizar a Concessão de \n"
    "Abatimento, ou no Botão Titulo Pagar para fazer um \n"
    "lançamento no valor do desconto.",
    "Informe o Pedido de Venda para Abatimento:",
    ""};

// Places an action button on its page at the common size of 220 by 25. Pages with two actions
// stack them at tops 120 and 150, which leaves a gap of 5 between them.
void Acao(Button& b, TabSheet& pagina, const char* legenda, int esquerda, int topo) {
    b.SetParent(&pagina);
    b.SetCaption(legenda);
    b.SetBounds(esquerda, topo, 220, 25);
}

// A step whose screen is not offered: its button stays disabled.
void Desligada(Button& b) {
    b.SetEnabled(false);
    b.SetHint(kIndisponivel);
    b.SetShowHint(true);
}

}  // namespace

TF_DevolucaoMercadoriaAssistente::TF_DevolucaoMercadoriaAssistente(Component* AOwner,
                                                                   std::string name)
    : Form(AOwner, std::move(name)) {
    SetCaption("Assistente - Devolução Mercadoria");
    SetBorderStyle(BorderStyle::bsDialog);
    SetPosition(Position::poScreenCenter);
    SetBounds(0, 0, 560, 300);
    Notebook1.SetParent(this);
    Notebook1.SetAlign(Align::alClient);

    // These five local tables give the individually named controls their page number. They must
    // list the controls in the same order, since position i in each one ends up on the same page
    // and in the same click handlers.
    TabSheet* paginas[] = {&Pagina0, &Pagina1, &Pagina2, &Pagina3, &Pagina4,  &Pagina5,
                           &Pagina6, &Pagina7, &Pagina8, &Pagina9, &Pagina10, &Pagina11};
    Label* textos[] = {&Texto0, &Texto1, &Texto2, &Texto3, &Texto4,  &Texto5,
                       &Texto6, &Texto7, &Texto8, &Texto9, &Texto10, &Texto11};
    Button* voltar[] = {&B_Voltar0, &B_Voltar1, &B_Voltar2, &B_Voltar3, &B_Voltar4,  &B_Voltar5,
                        &B_Voltar6, &B_Voltar7, &B_Voltar8, &B_Voltar9, &B_Voltar10, &B_Voltar11};
    Button* avancar[] = {&B_Avancar0, &B_Avancar1, &B_Avancar2,  &B_Avancar3,
                         &B_Avancar4, &B_Avancar5, &B_Avancar6,  &B_Avancar7,
                         &B_Avancar8, &B_Avancar9, &B_Avancar10, &B_Avancar11};
    Button* cancelar[] = {&B_Cancelar0, &B_Cancelar1, &B_Cancelar2,  &B_Cancelar3,
                          &B_Cancelar4, &B_Cancelar5, &B_Cancelar6,  &B_Cancelar7,
                          &B_Cancelar8, &B_Cancelar9, &B_Cancelar10, &B_Cancelar11};
    for (int i = 0; i < kPaginas; ++i) {
        Pagina[i] = paginas[i];
        Texto[i] = textos[i];
        B_Voltar[i] = voltar[i];
        B_Avancar[i] = avancar[i];
        B_Cancelar[i] = cancelar[i];
        Pagina[i]->SetPageControl(&Notebook1);
        // With the tabs hidden, the user cannot jump between pages and has to follow the route
        // chosen by the navigation buttons.
        Pagina[i]->SetTabVisible(false);
        Texto[i]->SetParent(Pagina[i]);
        Texto[i]->SetCaption(kTextos[i]);
        Texto[i]->SetBounds(180, 16, 360, 80);
        B_Voltar[i]->SetParent(Pagina[i]);
        B_Voltar[i]->SetCaption("< &Voltar");
        B_Voltar[i]->SetBounds(200, 230, 100, 25);
        B_Avancar[i]->SetParent(Pagina[i]);
        B_Avancar[i]->SetCaption(kAvancar);
        B_Avancar[i]->SetBounds(304, 230, 100, 25);
        B_Cancelar[i]->SetParent(Pagina[i]);
        B_Cancelar[i]->SetCaption("&Cancelar");
        B_Cancelar[i]->SetBounds(420, 230, 100, 25);
        // The page number is captured by value, so each button keeps its own; a reference to the
        // loop variable would dangle once the loop ends.
        B_Voltar[i]->OnClick = [this, i](Component*) { VoltarClick(i); };
        B_Avancar[i]->OnClick = [this, i](Component*) { AvancarClick(i); };
        B_Cancelar[i]->OnClick = [this, i](Component*) { CancelarClick(i); };
    }
    // Starting captions for pages that can end the wizard. Pages 3, 5, 7 and 9 conclude whatever
    // their caption says, while page 1 concludes only as long as it reads this text, and
    // AvancarClick rewrites it for each route.
    for (int i : {1, 3, 5, 7, 9})
        B_Avancar[i]->SetCaption(kConcluir);

    Acao(B_AtualizaPedido, Pagina0, "&Atualiza Pedido Devolvido", 180, 120);
    B_AtualizaPedido.OnClick = Bind(this, &TF_DevolucaoMercadoriaAssistente::B_AtualizaPedidoClick);
    Acao(B_Instrucao1, Pagina1, "&Instrução", 180, 120);
    Acao(B_Instrucao2, Pagina2, "&Instrução", 180, 120);
    Acao(B_BaixaTitulo, Pagina3, "&Baixa Título", 180, 120);
    Acao(B_GerarPedido, Pagina4, "&Gerar Pedido", 180, 120);
    Acao(B_Instrucao5, Pagina5, "&Instrução", 180, 120);
    Acao(B_TituloReceber, Pagina7, "&Título a Receber", 180, 120);
    Acao(B_ExportacaoProdutos, Pagina8, "Exportação dos Produtos Expedidos", 180, 120);
    Acao(B_ExportacaoManual, Pagina8, "Exportação dos Produtos - Manual", 180, 150);
    Acao(B_Instrucao9, Pagina9, "&Instrução", 180, 120);
    Acao(B_TituloPagar, Pagina9, "&Título Pagar", 180, 150);
    // A screen counts as available when its form class is registered under the exact name. Both
    // flags must be settled before the wiring below, which either attaches a handler or switches
    // the button off; later page changes read them again.
    for (const FormClass& c : RegisteredFormClasses()) {
        instrucao_disponivel_ = instrucao_disponivel_ || c.name == "TF_Instrucao_Titulo";
        titulo_pagar_disponivel_ = titulo_pagar_disponivel_ || c.name == "TF_Titulo_Pagar";
    }
    if (titulo_pagar_disponivel_)
        B_TituloPagar.OnClick = [this](Component*) { TituloPagarClick(9); };
    else
        Desligada(B_TituloPagar);
    // The same instruction handler serves four pages and is told which one called. The page number
    // is copied through an init capture because C++17 does not allow a structured binding to be
    // captured directly.
    for (auto [b, pagina] : {std::pair{&B_Instrucao1, 1}, std::pair{&B_Instrucao2, 2},
                             std::pair{&B_Instrucao5, 5}, std::pair{&B_Instrucao9, 9}}) {
        if (instrucao_disponivel_)
            b->OnClick = [this, pagina = pagina](Component*) { InstrucaoClick(pagina); };
        else
            Desligada(*b);
    }
    B_BaixaTitulo.OnClick = Bind(this, &TF_DevolucaoMercadoriaAssistente::B_BaixaTituloClick);
    B_GerarPedido.OnClick = Bind(this, &TF_DevolucaoMercadoriaAssistente::B_GerarPedidoClick);
    B_TituloReceber.OnClick = Bind(this, &TF_DevolucaoMercadoriaAssistente::B_TituloReceberClick);
    B_ExportacaoProdutos.OnClick =
        Bind(this, &TF_DevolucaoMercadoriaAssistente::B_ExportacaoProdutosClick);
    MontaPedido();

    B_ExportacaoManual.OnClick =
        Bind(this, &TF_DevolucaoMercadoriaAssistente::B_ExportacaoManualClick);

    lblMotivo.SetParent(&Pagina6);
    lblMotivo.SetCaption("Motivo");
    lblMotivo.SetBounds(180, 60, 60, 13);
    edtMotivo.SetParent(&Pagina6);
    edtMotivo.SetBounds(180, 76, 80, 21);
    edtMotivo.SetDecimals(0);
    edtMotivo.OnExit = Bind(this, &TF_DevolucaoMercadoriaAssistente::edtMotivoExit);
    // Enter runs the same handler as leaving the field, so a typed reason is processed while the
    // focus stays there. F3 is the keyboard equivalent of the search button.
    edtMotivo.OnKeyDown = [this](Component* Sender, Word& Key, ShiftState) {
        if (Key == VK_F3)
            B_PesquisaMotivoClick(Sender);
        else if (Key == VK_RETURN)
            edtMotivoExit(Sender);
    };
    B_PesquisaMotivo.SetParent(&Pagina6);
    B_PesquisaMotivo.SetBounds(264, 76, 21, 21);
    B_PesquisaMotivo.SetHint("Pesquisa Motivo");
    B_PesquisaMotivo.OnClick = Bind(this, &TF_DevolucaoMercadoriaAssistente::B_PesquisaMotivoClick);
    lblDescricaoMotivo.SetParent(&Pagina6);
    lblDescricaoMotivo.SetBounds(290, 80, 240, 13);
    lblDescricaoMotivo.SetCaption("");
    B_MotivoDevolucao.SetParent(&Pagina6);
    B_MotivoDevolucao.SetCaption("Motivo Devolução");
    B_MotivoDevolucao.SetBounds(180, 110, 140, 25);
    B_MotivoDevolucao.OnClick =
        Bind(this, &TF_DevolucaoMercadoriaAssistente::B_MotivoDevolucaoClick);

    lblPedido.SetParent(&Pagina10);
    lblPedido.SetCaption("Pedido");
    lblPedido.SetBounds(180, 60, 60, 13);
    edtPedido.SetParent(&Pagina10);
    edtPedido.SetBounds(180, 76, 100, 21);
    edtPedido.SetDecimals(0);
    // The order number cannot be typed; F3 and the search button are the ways offered here to
    // start choosing one.
    edtPedido.SetReadOnly(true);
    edtPedido.OnExit = Bind(this, &TF_DevolucaoMercadoriaAssistente::edtPedidoExit);
    edtPedido.OnKeyDown = [this](Component* Sender, Word& Key, ShiftState) {
        if (Key == VK_F3)
            B_PesquisaPedidoClick(Sender);
    };
    B_PesquisaPedido.SetParent(&Pagina10);
    B_PesquisaPedido.SetBounds(284, 76, 21, 21);
    B_PesquisaPedido.OnClick = Bind(this, &TF_DevolucaoMercadoriaAssistente::B_PesquisaPedidoClick);

    rgOpcao.SetParent(&Pagina11);
    rgOpcao.SetBounds(180, 60, 200, 70);
    // The position of these items matters: on page 11 AvancarClick treats index 0 as the
    // instruction route and index 1 as the payable title. Reordering them would swap the routes.
    rgOpcao.Items().Add("Instrução");
    rgOpcao.Items().Add("Título a Pagar");
    rgOpcao.SetItemIndex(0);

    OnShow = Bind(this, &TF_DevolucaoMercadoriaAssistente::FormShow);
}

TF_DevolucaoMercadoriaAssistente::~TF_DevolucaoMercadoriaAssistente() {
    // The global is cleared only when it still points to this instance, so destroying one wizard
    // does not drop the pointer to another.
    if (F_DevolucaoMercadoriaAssistente == this)
        F_DevolucaoMercadoriaAssistente = nullptr;
}

// Prepares the first page on each showing. Operation 2 starts directly on page 5 with no way back
// and ends there; the other codes start on page 6 with the reason.
void TF_DevolucaoMercadoriaAssistente::FormShow(Component* Sender) {
    (void)Sender;
    // Without a context from the opener, the handlers would dereference null. The substitute is
    // owned by semDevolucao_, so the raw pointer stays valid while that member holds it.
    if (!contexto) {
        semDevolucao_ = std::make_shared<ContextoDevolucao>();
        contexto = semDevolucao_.get();
    }
    sequencial_pedido_abatimento = 0;
    atualiza_item = false;
    B_Voltar0.SetEnabled(false);
    if (contexto->operacaoDevolucao == 2) {
        B_Voltar5.SetEnabled(false);
        B_Avancar5.SetCaption(kConcluir);
        // The button must be disabled before MostraPagina, not after. When the instruction screen
        // is unavailable, that call enables it again, and a later disable would leave the user
        // unable to finish.
        B_Avancar5.SetEnabled(false);
        MostraPagina(5);
    } else {
        B_Avancar6.SetEnabled(false);
        MostraPagina(6);
    }
    contexto->assistenteAberto = 1;
}

// The navigation handlers change page through this method so that the correction for unavailable
// steps runs last, over whatever button states the caller has just set.
void TF_DevolucaoMercadoriaAssistente::MostraPagina(int pagina) {
    Notebook1.SetActivePageIndex(pagina);
    AjustaEtapasIndisponiveis(pagina);
}

void TF_DevolucaoMercadoriaAssistente::AjustaEtapasIndisponiveis(int pagina) {
    // What each switched-off step would leave enabled once it ran.
    if (instrucao_disponivel_)
        return;
    // The forward buttons of these pages are normally disabled on entry, waiting for an
    // instruction step that cannot run here. For example, operation 2 enters page 5 with Concluir
    // disabled, and this enables it so the return can still be finished. Page 2 gets the same
    // treatment but leads on to page 3. Other pages keep the state their caller gave them.
    switch (pagina) {
        case 1:
        case 5:
        case 9:
            B_Avancar[pagina]->SetEnabled(true);
            break;
        case 2:
            B_Avancar2.SetEnabled(true);
            break;
        default:
            break;
    }
}

// Sets the outcome before closing, so that code resuming after the dialog finds it in the context.
// Nothing is committed here.
void TF_DevolucaoMercadoriaAssistente::Conclui() {
    contexto->concluido = true;
    Close();
}

// Empties the returned items through the owner's own removal action before closing as not
// concluded. A null or closed item dataset skips the removal, and the wizard still closes.
void TF_DevolucaoMercadoriaAssistente::Cancela() {
    db::Dataset* itens = contexto->itensDevolvidos;
    if (itens != nullptr && itens->Active()) {
        itens->First();
        while (!itens->IsEmpty()) {
            // The row count guards against an endless loop. With three items it should go 3, 2, 1,
            // 0; if a removal leaves it unchanged, the loop stops and the remaining rows stay.
            const int antes = itens->RecordCount();
            contexto->removeItem();
            if (itens->RecordCount() >= antes)
                break;  // the owner's action took nothing out
            if (!itens->IsEmpty())
                itens->Next();
        }
    }
    contexto->concluido = false;
    Close();
}

void TF_DevolucaoMercadoriaAssistente::CancelarClick(int pagina) {
    // Page 6 cancels without asking. On the other pages any answer but Yes keeps the wizard open
    // and changes nothing.
    if (pagina != 6 &&
        MessageBox("Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? ",
                   ".:: Advertência ::.", MB_YESNO | MB_ICONWARNING) != IDYES)
        return;
    Cancela();
}

// Looks up the category of the returned order. Because of the inner join, an order that does not
// exist or has no matching category gives no row, which counts as not a bonus.
bool TF_DevolucaoMercadoriaAssistente::CategoriaBonificacao() const {
    db::Params p;
    p.CreateParam("PEDIDO").SetAsFloat(contexto->pedidoDevolvido);
    const auto linha = framework::FirstRow(
        "SELECT /* PRG #5123 */ C.OPERACAO OPERACAO_CATEGORIA"
        "  FROM VELTA_VEN.PEDIDO P"
        "  JOIN VELTA_VEN.CATEGORIA_PEDIDO C"
        "    ON C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO"
        " WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO",
        p);
    return linha && linha->Field("OPERACAO_CATEGORIA").AsString() == "B";
}

// Chooses the next page and sets its buttons before showing it. Operation 1, for example, goes 6,
// 0, 4, 8, 11 and then either to page 1 or to the payable title; operation 8 goes 6, 10, 0, 5. A
// combination with no branch leaves the current page showing.
void TF_DevolucaoMercadoriaAssistente::AvancarClick(int pagina) {
    const int operacao = contexto->operacaoDevolucao;
    const bool integral = contexto->abrangencia == 1;
    switch (pagina) {
        case 6:
            // Operation 2 is absent because it never passes through page 6, and operation 8 must
            // first choose an order on page 10. Any other code stays on this page.
            if (operacao == 0 || operacao == 1 || operacao == 3 || operacao == 4 || operacao == 6 ||
                operacao == 7) {
                B_Voltar0.SetEnabled(true);
                B_Avancar0.SetEnabled(false);
                MostraPagina(0);
            } else if (operacao == 8) {
                B_Avancar10.SetEnabled(false);
                B_Voltar10.SetEnabled(true);
                B_Cancelar10.SetEnabled(true);
                MostraPagina(10);
            }
            break;
        case 10:
            B_Voltar0.SetEnabled(true);
            B_Avancar0.SetEnabled(false);
            MostraPagina(0);
            break;
        case 0:
            if (operacao == 0 || operacao == 3) {
                B_Voltar1.SetEnabled(true);
                B_Avancar1.SetCaption(kConcluir);
                B_Avancar1.SetEnabled(false);
                MostraPagina(1);
            } else if (operacao == 1) {
                B_Voltar4.SetEnabled(true);
                B_Avancar4.SetEnabled(false);
                MostraPagina(4);
            } else if (operacao == 6) {
                // The two actions are enabled according to the installation flags rather than
                // unconditionally, since a plain enable would bring back a button the constructor
                // had switched off.
                B_Instrucao9.SetEnabled(instrucao_disponivel_);
                B_TituloPagar.SetEnabled(titulo_pagar_disponivel_);
                MostraPagina(9);
            } else if (operacao == 4) {
                // For operation 4 a bonus order needs no further step and finishes here. Otherwise
                // page 1 becomes an intermediate step: its caption is set back to Avançar, which
                // makes its click lead to page 7 instead of concluding.
                if (CategoriaBonificacao()) {
                    Conclui();
                    return;
                }
                B_Avancar1.SetCaption(kAvancar);
                B_Avancar1.SetEnabled(false);
                MostraPagina(1);
            } else if (operacao == 7) {
                // Without the payable-title list the return concludes with
                // its record and item updates.
                if (titulo_pagar_disponivel_ && B_Avancar0.Caption() != kConcluir)
                    TituloPagarClick(0);
                else
                    Conclui();
            } else if (operacao == 8) {
                B_Voltar5.SetEnabled(true);
                B_Avancar5.SetCaption(kConcluir);
                B_Avancar5.SetEnabled(false);
                MostraPagina(5);
            }
            break;
        case 1:
            // The caption tells which route led here. Operations 0, 1 and 3 set Concluir and
            // finish, while operation 4 sets Avançar and still has the receivable title on page 7
            // ahead.
            if (B_Avancar1.Caption() != kConcluir) {
                B_Avancar7.SetEnabled(false);
                MostraPagina(7);
            } else {
                Conclui();
            }
            break;
        case 2:
            B_Voltar3.SetEnabled(true);
            B_Avancar3.SetEnabled(false);
            MostraPagina(3);
            break;
        case 3:
        case 5:
        case 7:
        case 9:
            Conclui();
            break;
        case 4:
            // The manual transfer is offered for one calculation method only. The setting is read
            // on each move from page 4, and trimming lets a value padded with blanks still match.
            B_ExportacaoManual.SetVisible(
                rtl::Trim(ValorConfiguracao("CALCULO_FATURAMENTO").AsString()) == "METODO_E");
            MostraPagina(8);
            break;
        case 8:
            if (operacao == 1) {
                for (Button* b : {&B_Voltar11, &B_Avancar11, &B_Cancelar11})
                    b->SetEnabled(true);
                MostraPagina(11);
            } else if (operacao == 7) {
                B_Voltar1.SetEnabled(true);
                B_Avancar1.SetCaption(kConcluir);
                B_Avancar1.SetEnabled(false);
                MostraPagina(1);
            } else if (operacao == 0 && integral) {
                B_Voltar2.SetEnabled(true);
                B_Avancar2.SetEnabled(false);
                MostraPagina(2);
            }
            break;
        case 11:
            // Once this button reads Concluir, the radio choice no longer matters and the click
            // finishes the return. Until then, index 0 goes to the instruction on page 1 and index
            // 1 opens the payable title, provided that screen is available.
            if (B_Avancar11.Caption() == kConcluir) {
                contexto->concluido = true;
                Close();
                contexto->assistenteAberto = 0;
            } else if (operacao == 1 && rgOpcao.ItemIndex() == 0) {
                B_Voltar1.SetEnabled(true);
                B_Avancar1.SetCaption(kConcluir);
                B_Avancar1.SetEnabled(false);
                MostraPagina(1);
            } else if (operacao == 1 && rgOpcao.ItemIndex() == 1 && titulo_pagar_disponivel_) {
                TituloPagarClick(11);
            }
            break;
        default:
            break;
    }
}

// Going back only changes the page shown; database work already done stays in the open transaction
// until the return is cancelled. Apart from the moves from pages 7 and 8, the target page's
// buttons are not reset here, though MostraPagina may still enable a forward button.
void TF_DevolucaoMercadoriaAssistente::VoltarClick(int pagina) {
    const int operacao = contexto->operacaoDevolucao;
    const bool integral = contexto->abrangencia == 1;
    switch (pagina) {
        case 0:
        case 10:
            MostraPagina(6);
            break;
        case 1:
        case 5:
        case 9:
            // Operation 1 came to the instruction through the choice on page 11, so it returns
            // there, while the other listed codes return to page 0. Operation 2 matches neither
            // branch, in keeping with its disabled back button on page 5.
            if (operacao == 1)
                MostraPagina(11);
            else if (operacao == 0 || operacao == 3 || operacao == 4 || operacao == 6 ||
                     operacao == 7 || operacao == 8)
                MostraPagina(0);
            break;
        case 2:
            if (operacao == 1 && integral)
                MostraPagina(4);
            else if (operacao == 0 && integral)
                MostraPagina(0);
            break;
        case 3:
            MostraPagina(2);
            break;
        case 4:
            if (operacao == 1)
                MostraPagina(0);
            break;
        case 7:
            // Avançar is disabled again, so the instruction step is expected once more unless its
            // screen is unavailable. The caption is left alone, so page 1 still leads forward to
            // page 7.
            B_Voltar1.SetEnabled(true);
            B_Avancar1.SetEnabled(false);
            MostraPagina(1);
            break;
        case 8:
            // AvancarClick reaches page 8 from page 4, so the user may go forward again without
            // repeating that step. The back button is disabled, which closes the way from page 4
            // to page 0.
            B_Voltar4.SetEnabled(false);
            B_Avancar4.SetEnabled(true);
            MostraPagina(4);
            break;
        case 11:
            MostraPagina(8);
            break;
        default:
            break;
    }
}

void TF_DevolucaoMercadoriaAssistente::B_MotivoDevolucaoClick(Component* Sender) {
    (void)Sender;
    F_MotivoDevolucao = Create<TF_MotivoDevolucao>(this);
    try {
        F_MotivoDevolucao->ShowModal();
    } catch (...) {
        // Frees the dialog and clears the global before passing the exception on, so a failure
        // while it is shown leaves neither a leak nor a dangling pointer. The normal path below
        // does the same.
        Free(F_MotivoDevolucao);
        F_MotivoDevolucao = nullptr;
        throw;
    }
    Free(F_MotivoDevolucao);
    F_MotivoDevolucao = nullptr;
}

void TF_DevolucaoMercadoriaAssistente::B_ExportacaoManualClick(Component* Sender) {
    (void)Sender;
    F_DevolucaoExportacaoProdutosManual = Create<TF_DevolucaoExportacaoProdutosManual>(this);
    // The local guard frees the dialog and clears the global when the function exits, normally or
    // by an exception from ShowModal. It is declared after the creation, so a failed creation
    // leaves it nothing to release.
    struct Libera {
        ~Libera() {
            Free(F_DevolucaoExportacaoProdutosManual);
            F_DevolucaoExportacaoProdutosManual = nullptr;
        }
    } libera;
    F_DevolucaoExportacaoProdutosManual->ShowModal();
}

VELTA_REGISTER_FORM(TF_DevolucaoMercadoriaAssistente)
