#pragma once

// TF_ExportacaoProdutosExpedidos ("Exportação de Produtos Expedidos"): moves
// shipped, labelled boxes (VELTA_VEN.ITEM_PEDIDO_LOTE, one row per box) from
// the items of one order to the items of another, and back. Either order may
// live in this database or only in the master database (@MASTER). Every move
// is one transaction: the boxes, the items' shipped quantities
// (pkg_item_pedido_lote), the reception-consistency rows and the label
// control rows (VELTA_VEN.CONTROLE_ETIQUETA) together.

#include <string>
#include <vector>

#include "framework/forms/C_Form.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

class TF_ExportacaoProdutosExpedidos : public TF_Single_Form {
    VELTA_UI_CLASS("TF_ExportacaoProdutosExpedidos")
public:
    explicit TF_ExportacaoProdutosExpedidos(velta::ui::Component* AOwner);
    ~TF_ExportacaoProdutosExpedidos() override;

    velta::ui::GroupBox gbOrigem{this, "gbOrigem"};
    velta::ui::Edit edPedidoOrigem{this, "edPedidoOrigem"};
    velta::ui::SpeedButton btnPesquisaPedidoOrigem{this, "btnPesquisaPedidoOrigem"};
    velta::ui::Label lblClienteOrigem{this, "lblClienteOrigem"};
    velta::ui::Edit edItemOrigem{this, "edItemOrigem"};
    velta::ui::SpeedButton btnPesquisaItemOrigem{this, "btnPesquisaItemOrigem"};
    velta::ui::Label lblItemOrigem{this, "lblItemOrigem"};
    velta::ui::DBGrid grdOrigem{this, "grdOrigem"};
    velta::ui::GroupBox gbDestino{this, "gbDestino"};
    velta::ui::Edit edPedidoDestino{this, "edPedidoDestino"};
    velta::ui::SpeedButton btnPesquisaPedidoDestino{this, "btnPesquisaPedidoDestino"};
    velta::ui::Label lblClienteDestino{this, "lblClienteDestino"};
    velta::ui::Edit edItemDestino{this, "edItemDestino"};
    velta::ui::SpeedButton btnPesquisaItemDestino{this, "btnPesquisaItemDestino"};
    velta::ui::Label lblItemDestino{this, "lblItemDestino"};
    velta::ui::DBGrid grdDestino{this, "grdDestino"};
    velta::ui::Panel pnlBotoes{this, "pnlBotoes"};
    velta::ui::SpeedButton btnInsere{this, "btnInsere"};
    velta::ui::SpeedButton btnInsereTodos{this, "btnInsereTodos"};
    velta::ui::SpeedButton btnRetorna{this, "btnRetorna"};
    velta::ui::SpeedButton btnRetornaTodos{this, "btnRetornaTodos"};

    velta::db::Query Q_Origem{"Q_Origem"};
    velta::db::DataSource DS_Origem{&Q_Origem, "DS_Origem"};
    velta::db::Query Q_Destino{"Q_Destino"};
    velta::db::DataSource DS_Destino{&Q_Destino, "DS_Destino"};

    bool executandoDevolucao = false;
    bool executandoCancelamentoNFe = false;
    bool vFinalizadaTransferencia = false;

    void SetarPedidoOrigemDestino(double AOrigem, double ADestino);
    bool DesfazerTransferenciaPedidoOrigemDestino(double AOrigem, double ADestino);

    void FormShow(velta::ui::Component* Sender) override;
    void FormClose(velta::ui::Component* Sender, velta::ui::CloseAction& Action);
    void edPedidoOrigemExit(velta::ui::Component* Sender);
    void edPedidoDestinoExit(velta::ui::Component* Sender);
    void edItemOrigemExit(velta::ui::Component* Sender);
    void edItemDestinoExit(velta::ui::Component* Sender);
    void btnMoverClick(velta::ui::Component* Sender);

private:
    void lookupPedido(bool origem);
    void escolheProduto(bool origem);
    void abreCaixas(bool origem);
    void habilitaBotoesTransferencia();
    bool removeControleEtiqueta(const std::string& caixa, double pedidoA, double pedidoB);
    void transfereCaixas(velta::ui::DBGrid& origemGrid, double pedidoOrigem, double pedidoDestino,
                         double itemDestino, const std::string& tipoOrigem,
                         const std::string& tipoDestino, bool todos);
    bool origemComComposicaoOuSimilar(const std::string& tipo, double pedido);

    double pedidoOrigemAntigo = -1;
    double pedidoDestinoAntigo = -1;
    double nSeqItemPedidoOrigem = 0;
    double nSeqItemPedidoDestino = 0;
    double nTodos = 0;
    std::string link_PedidoOrigem;
    std::string link_PedidoDestino;
    bool vSimilarComposicao = true;
    bool vDesfazerTransferenciaPedido = false;
    bool saindo_ = false;
};

extern TF_ExportacaoProdutosExpedidos* F_ExportacaoProdutosExpedidos;
