#pragma once

// TF_eDocNFeCancelamento ("Cancelamento"): the justification of a
// cancellation and, for invoices whose order was shipped with the label
// reader, its reason ("Desistência da Venda" with the physical reception that
// brought the boxes back, "Novo Faturamento" with the approved order the
// shipped boxes move to). The dialog cancels nothing: on OK it hands its
// answers to the caller's callback; every transfer it started and that was
// not confirmed is undone when the reason or the destination changes and
// when it closes.
//
// The selected-documents dataset is the caller's (edited in memory only):
// numero_documento, sequencial_nota, codigo_empresa, sequencial_pedido,
// qtd_itens_leitor and the work columns id_recepcao_produto,
// sequencial_pedido_destino, finalizada_tranferencia_pedido.

#include <functional>
#include <string>

#include "framework/forms/C_Form5.h"
#include "platform/db/Params.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace velta::db {
class Query;
class DataSource;
}  // namespace velta::db

class TF_eDocNFeCancelamento : public TF_Single_Form5 {
    VELTA_UI_CLASS("TF_eDocNFeCancelamento")
public:
    using TProcedimento = std::function<void(velta::ui::Component* Sender)>;

    TF_eDocNFeCancelamento(velta::ui::Component* AOwner, velta::db::Query* Q_NFeSelecionada,
                           velta::db::Query* Q_ParametrosVendas, bool pTabRomaneioVisible,
                           TProcedimento pProcedure,
                           const std::string& nome = "F_eDocNFeCancelamento");
    ~TF_eDocNFeCancelamento() override;

    velta::ui::SpeedButton B_OK{this, "B_OK"};
    velta::ui::Label lblJustificativa{this, "lblJustificativa"};
    velta::ui::Memo MemoJustificativaCancelamento{this, "MemoJustificativaCancelamento"};
    velta::ui::Panel pnlMotivo{this, "pnlMotivo"};
    velta::ui::RadioButton rbDesistenciaVenda{this, "rbDesistenciaVenda"};
    velta::ui::RadioButton rbNovoFaturamento{this, "rbNovoFaturamento"};
    velta::ui::Panel pnlRecepcaoFisica{this, "pnlRecepcaoFisica"};
    velta::ui::Edit edRecepcaoFisica{this, "edRecepcaoFisica"};
    velta::ui::SpeedButton btnPesquisaRecepcao{this, "btnPesquisaRecepcao"};
    velta::ui::Panel pnlPedidoDestino{this, "pnlPedidoDestino"};
    velta::ui::Edit edPedidoDestino{this, "edPedidoDestino"};
    velta::ui::SpeedButton btnPesquisaPedidoDestino{this, "btnPesquisaPedidoDestino"};
    velta::ui::Button btnTransferirExpedicao{this, "btnTransferirExpedicao"};
    velta::ui::Panel pnlTransferencia{this, "pnlTransferencia"};
    velta::ui::CheckBox cbTransferencia{this, "cbTransferencia"};
    velta::ui::GroupBox pnlDocumentos{this, "pnlDocumentos"};
    velta::ui::DBGrid grdDocumentos{this, "grdDocumentos"};

    bool vExigeRecepcaoFisicaDesistencia = false;
    bool vNotaFaturamento = false;
    bool vRecepcaoAutomatica = false;
    bool vVariosDocumentosComLeitor = false;
    int imprime = 0;
    int vRecepcaoFisica = 0;
    int vPedidoDestino = 0;
    int vQtdNfeSelecComLeitor = 0;
    int vReimprime = 0;
    std::string vMotivoCancelamento;
    bool vCancelar = false;

    void validaReimpressao(const std::string& tipo);
    void informacoesCancelamento(velta::ui::Component* Sender);
    // Refuses (silent abort after the box) a text under 15 characters.
    void validaJustificativa(const std::string& justificativa);
    void ValidarRecepcaoFisica();
    void ValidaPedidoDestino();
    bool ValidaPedido(double origem, double destino, double vOldDestino);

    void FormShow(velta::ui::Component* Sender) override;
    void B_OKClick(velta::ui::Component* Sender);
    void rbMotivoClick(velta::ui::Component* Sender);
    void edRecepcaoFisicaExit(velta::ui::Component* Sender);
    void edPedidoDestinoExit(velta::ui::Component* Sender);
    void btnTransferirExpedicaoClick(velta::ui::Component* Sender);
    // The grid's transfer button column, for the current row.
    void transferirExpedicaoLinha();
    void FormCloseQuery(velta::ui::Component* Sender, bool& CanClose);

private:
    void verificaPedidoItensLeitor();
    void contaNotasComLeitor();
    void configuraPaineis();
    void ajustaTelaMotivo();
    void ajustaTransferencia();
    void carregaDadosCancelamento();
    bool validaTransferenciaConcluida();
    bool desfazTransferencias();
    bool desfazTransferenciaPedido(double origem, double destino);
    // Moves the boxes of the origin order to the destination; true when no
    // box was left behind.
    bool transferirPedido(double origem, double destino);
    bool modoGrade() const;
    double empresaDocumento() const;
    std::string sqlPesquisaRecepcaoFisica() const;
    std::string sqlPesquisaPedidoDestino() const;
    // The parameters of those searches: the current document's company and,
    // `comNota`, its outbound note.
    velta::db::Params parametrosPesquisa(bool comNota) const;

    velta::db::Query* vQ_NFeSelecionada;
    velta::db::Query* vQ_ParametrosVendas;
    bool vTabRomaneioVisible;
    bool vExistePedidoItensLeitor = false;
    bool vConfirma = false;
    bool vFechando = false;  // a close attempt is undoing the transfers
    double oldPedido = 0;
    double newPedido = 0;
    TProcedimento procedimento_;
    velta::db::DataSource* fonte_ = nullptr;
};

extern TF_eDocNFeCancelamento* F_eDocNFeCancelamento;
