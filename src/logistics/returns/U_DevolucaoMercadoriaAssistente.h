#pragma once

// TF_DevolucaoMercadoriaAssistente, "Assistente - Devolução Mercadoria": the
// step-by-step dialog that finishes a goods return chosen on the goods-return
// screen. It asks for the reason, records the return and updates the
// returned order's items, and then leads, by the kind of return, to the
// instruction, settlement, new-order, box-transfer and title steps. It
// writes nothing of its own transaction: the owner of the goods-return
// context commits or undoes the whole return.
//
// The steps whose screens are not part of an installation (collection
// instructions, settlement, payable and receivable titles) keep their
// buttons disabled; where such a step is the only way on, the page's
// concluding button is offered instead. The new-order step opens the return
// order entry on the wizard's order dataset (Q_Pedido), whose header checks
// are the wizard's (U_DevolucaoMercadoriaAssistente_Pedido.cpp); the box
// transfer and the manual transfer of shipped quantities move the returned
// order's boxes to it.

#include <memory>
#include <string>

#include "framework/forms/NumEdit.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"

struct ContextoDevolucao;

class TF_DevolucaoMercadoriaAssistente : public velta::ui::Form {
    VELTA_UI_CLASS("TF_DevolucaoMercadoriaAssistente")
public:
    static constexpr int kPaginas = 12;

    explicit TF_DevolucaoMercadoriaAssistente(velta::ui::Component* AOwner,
                                              std::string name = "F_DevolucaoMercadoriaAssistente");
    ~TF_DevolucaoMercadoriaAssistente() override;

    velta::ui::PageControl Notebook1{this, "Notebook1"};
    velta::ui::TabSheet Pagina0{this, "Pagina0"};
    velta::ui::TabSheet Pagina1{this, "Pagina1"};
    velta::ui::TabSheet Pagina2{this, "Pagina2"};
    velta::ui::TabSheet Pagina3{this, "Pagina3"};
    velta::ui::TabSheet Pagina4{this, "Pagina4"};
    velta::ui::TabSheet Pagina5{this, "Pagina5"};
    velta::ui::TabSheet Pagina6{this, "Pagina6"};
    velta::ui::TabSheet Pagina7{this, "Pagina7"};
    velta::ui::TabSheet Pagina8{this, "Pagina8"};
    velta::ui::TabSheet Pagina9{this, "Pagina9"};
    velta::ui::TabSheet Pagina10{this, "Pagina10"};
    velta::ui::TabSheet Pagina11{this, "Pagina11"};
    velta::ui::Label Texto0{this, "Texto0"};
    velta::ui::Label Texto1{this, "Texto1"};
    velta::ui::Label Texto2{this, "Texto2"};
    velta::ui::Label Texto3{this, "Texto3"};
    velta::ui::Label Texto4{this, "Texto4"};
    velta::ui::Label Texto5{this, "Texto5"};
    velta::ui::Label Texto6{this, "Texto6"};
    velta::ui::Label Texto7{this, "Texto7"};
    velta::ui::Label Texto8{this, "Texto8"};
    velta::ui::Label Texto9{this, "Texto9"};
    velta::ui::Label Texto10{this, "Texto10"};
    velta::ui::Label Texto11{this, "Texto11"};
    velta::ui::Button B_Voltar0{this, "B_Voltar0"};
    velta::ui::Button B_Voltar1{this, "B_Voltar1"};
    velta::ui::Button B_Voltar2{this, "B_Voltar2"};
    velta::ui::Button B_Voltar3{this, "B_Voltar3"};
    velta::ui::Button B_Voltar4{this, "B_Voltar4"};
    velta::ui::Button B_Voltar5{this, "B_Voltar5"};
    velta::ui::Button B_Voltar6{this, "B_Voltar6"};
    velta::ui::Button B_Voltar7{this, "B_Voltar7"};
    velta::ui::Button B_Voltar8{this, "B_Voltar8"};
    velta::ui::Button B_Voltar9{this, "B_Voltar9"};
    velta::ui::Button B_Voltar10{this, "B_Voltar10"};
    velta::ui::Button B_Voltar11{this, "B_Voltar11"};
    velta::ui::Button B_Avancar0{this, "B_Avancar0"};
    velta::ui::Button B_Avancar1{this, "B_Avancar1"};
    velta::ui::Button B_Avancar2{this, "B_Avancar2"};
    velta::ui::Button B_Avancar3{this, "B_Avancar3"};
    velta::ui::Button B_Avancar4{this, "B_Avancar4"};
    velta::ui::Button B_Avancar5{this, "B_Avancar5"};
    velta::ui::Button B_Avancar6{this, "B_Avancar6"};
    velta::ui::Button B_Avancar7{this, "B_Avancar7"};
    velta::ui::Button B_Avancar8{this, "B_Avancar8"};
    velta::ui::Button B_Avancar9{this, "B_Avancar9"};
    velta::ui::Button B_Avancar10{this, "B_Avancar10"};
    velta::ui::Button B_Avancar11{this, "B_Avancar11"};
    velta::ui::Button B_Cancelar0{this, "B_Cancelar0"};
    velta::ui::Button B_Cancelar1{this, "B_Cancelar1"};
    velta::ui::Button B_Cancelar2{this, "B_Cancelar2"};
    velta::ui::Button B_Cancelar3{this, "B_Cancelar3"};
    velta::ui::Button B_Cancelar4{this, "B_Cancelar4"};
    velta::ui::Button B_Cancelar5{this, "B_Cancelar5"};
    velta::ui::Button B_Cancelar6{this, "B_Cancelar6"};
    velta::ui::Button B_Cancelar7{this, "B_Cancelar7"};
    velta::ui::Button B_Cancelar8{this, "B_Cancelar8"};
    velta::ui::Button B_Cancelar9{this, "B_Cancelar9"};
    velta::ui::Button B_Cancelar10{this, "B_Cancelar10"};
    velta::ui::Button B_Cancelar11{this, "B_Cancelar11"};
    // The pages, their texts and navigation rows ("< &Voltar", "&Avançar >"
    // or "&Concluir", "&Cancelar") by page number.
    velta::ui::TabSheet* Pagina[kPaginas];
    velta::ui::Label* Texto[kPaginas];
    velta::ui::Button* B_Voltar[kPaginas];
    velta::ui::Button* B_Avancar[kPaginas];
    velta::ui::Button* B_Cancelar[kPaginas];

    // The action buttons.
    velta::ui::Button B_AtualizaPedido{this, "B_AtualizaPedido"};  // page 0
    velta::ui::Button B_Instrucao1{this, "B_Instrucao1"};
    velta::ui::Button B_Instrucao2{this, "B_Instrucao2"};
    velta::ui::Button B_BaixaTitulo{this, "B_BaixaTitulo"};  // page 3
    velta::ui::Button B_GerarPedido{this, "B_GerarPedido"};  // page 4
    velta::ui::Button B_Instrucao5{this, "B_Instrucao5"};
    velta::ui::Button B_TituloReceber{this, "B_TituloReceber"};            // page 7
    velta::ui::Button B_ExportacaoProdutos{this, "B_ExportacaoProdutos"};  // page 8
    velta::ui::Button B_ExportacaoManual{this, "B_ExportacaoManual"};
    velta::ui::Button B_Instrucao9{this, "B_Instrucao9"};
    velta::ui::Button B_TituloPagar{this, "B_TituloPagar"};
    // Page 6: the reason.
    velta::ui::Label lblMotivo{this, "lblMotivo"};
    TNumEdit edtMotivo{this, "edtMotivo"};
    velta::ui::SpeedButton B_PesquisaMotivo{this, "B_PesquisaMotivo"};
    velta::ui::Label lblDescricaoMotivo{this, "lblDescricaoMotivo"};
    velta::ui::Button B_MotivoDevolucao{this, "B_MotivoDevolucao"};
    // Page 10: the order of another sale.
    velta::ui::Label lblPedido{this, "lblPedido"};
    TNumEdit edtPedido{this, "edtPedido"};
    velta::ui::SpeedButton B_PesquisaPedido{this, "B_PesquisaPedido"};
    // Page 11.
    velta::ui::RadioGroup rgOpcao{this, "rgOpcao"};

    // The goods return this wizard finishes; set by the opener before showing.
    ContextoDevolucao* contexto = nullptr;
    // The wizard opened without a return (the goods-return screen hands one
    // over): an empty one of its own, so that it shows and can be left.
    std::shared_ptr<ContextoDevolucao> semDevolucao_;

    double pedido = 0;
    double sequencial_pedido_abatimento = 0;
    std::string tipo_devolucao;
    bool atualiza_item = false;
    bool titulo_devolucao = false;
    double gerou_titulo = 0;
    int v_controla_numeracao_pedido = 0;

    // The order generated for the returned goods: every column of the order
    // with its joined names, written through UPD_Pedido (cached updates).
    velta::db::Query Q_Pedido{"Q_Pedido"};
    velta::db::UpdateSQL UPD_Pedido{"UPD_Pedido"};
    velta::db::DataSource DS_Pedido{&Q_Pedido, "DS_Pedido"};
    // Opens Q_Pedido on one order.
    void AbrePedido(double sequencialPedido);
    // The defaults of a new order and the header checks before a post.
    void Q_PedidoAfterInsert(velta::db::Dataset& DataSet);
    void Q_PedidoBeforePost(velta::db::Dataset& DataSet);

    void FormShow(velta::ui::Component* Sender);

    // Page 6.
    void B_PesquisaMotivoClick(velta::ui::Component* Sender);
    void edtMotivoExit(velta::ui::Component* Sender);
    void B_MotivoDevolucaoClick(velta::ui::Component* Sender);
    // Page 10.
    void B_PesquisaPedidoClick(velta::ui::Component* Sender);
    void edtPedidoExit(velta::ui::Component* Sender);
    // Page 0.
    void B_AtualizaPedidoClick(velta::ui::Component* Sender);
    // Page 4: the new order for the returned goods.
    void B_GerarPedidoClick(velta::ui::Component* Sender);
    // "&Título a Receber": a new title in the title detail, written inside
    // the return; page 7 may then conclude.
    // Page 3: the client's titles settled in the settlement screen in return
    // mode; then Concluir.
    void B_BaixaTituloClick(velta::ui::Component* Sender);
    // The instruction steps (pages 1, 5 and 9; page 2 the full-return one):
    // the instruction screen in return mode (U_DevolucaoMercadoriaAssistente_Instrucao.cpp).
    void InstrucaoClick(int pagina);
    void B_TituloReceberClick(velta::ui::Component* Sender);
    // The payable-title step (page 0 for operation 7, page 9's "&Título
    // Pagar", page 11 with "Título a Pagar" chosen): the return's title
    // completed in the payable-title detail and linked to the return, both
    // or neither (U_DevolucaoMercadoriaAssistente_Titulo.cpp).
    void TituloPagarClick(int pagina);
    // Page 8: the shipped-box transfer and the manual shipped-quantity
    // transfer.
    void B_ExportacaoProdutosClick(velta::ui::Component* Sender);
    void B_ExportacaoManualClick(velta::ui::Component* Sender);

    void AvancarClick(int pagina);
    void VoltarClick(int pagina);
    void CancelarClick(int pagina);

    // The letter sent with the return: "Q" weight loss, "B" bonus (3, 4),
    // "R" re-invoicing (1), "O" abatement on another sale (8), else "D".
    static std::string TipoDevolucao(const ContextoDevolucao& c);
    // The grouping order's first row (order, invoice) of the returned order;
    // none when it was not grouped or the query has no row.
    struct PedidoAgrupador {
        double pedido = 0;
        double notaSaida = 0;
    };
    static bool BuscaPedidoAgrupador(double pedidoDevolvido, PedidoAgrupador& agrupador);
    // What the instruction step hands to the instruction screen: the order
    // whose open titles it lists and the instruction code preset (0: none),
    // with its description.
    struct PreparoInstrucao {
        std::string sqlTitulos;
        double sequencialPedido = 0;
        double codigoInstrucao = 0;
        std::string descricaoInstrucao;
    };
    PreparoInstrucao PreparaInstrucao(bool integral) const;

private:
    // The instruction screen is in this installation.
    bool instrucao_disponivel_ = false;
    // The payable-title list is in this installation.
    bool titulo_pagar_disponivel_ = false;
    // The title and its link row; gerou_titulo is 0 when none was stored.
    void LancaTituloPagar();
    void AjustaAposTituloPagar(int pagina);
    void MostraPagina(int pagina);
    void Conclui();
    void Cancela();
    // Operation 4: true when the returned order's category is a bonus ("B").
    bool CategoriaBonificacao() const;
    // The buttons of the steps whose screens are not offered, and the
    // concluding buttons that stand in for them.
    void AjustaEtapasIndisponiveis(int pagina);
    double CodigoParametroFinanceiro(const char* coluna) const;
    void MontaPedido();
    bool ValidaPedidoAbatimento(double sequencialPedido) const;
    std::string SqlPedidosAbatimento(bool umPedido) const;
};

extern TF_DevolucaoMercadoriaAssistente* F_DevolucaoMercadoriaAssistente;
