#pragma once

// TF_FaturamentoRemessaFormacaoLote ("Remessa Formação Lote"): ties the
// exported items of one order of the load to the lot-formation invoice they
// came from, with the quantity exported and the export registration number
// (Número RE). "&Ok" writes every tie in one transaction.

#include "framework/forms/C_Form.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

class TF_FaturamentoRemessaFormacaoLote : public TF_Single_Form {
    VELTA_UI_CLASS("TF_FaturamentoRemessaFormacaoLote")
public:
    explicit TF_FaturamentoRemessaFormacaoLote(velta::ui::Component* AOwner);

    velta::ui::SpeedButton B_Confirmar{this, "B_Confirmar"};
    velta::ui::Label lblRomaneio{this, "lblRomaneio"};
    velta::ui::Edit edtRomaneio{this, "edtRomaneio"};
    velta::ui::Label lblPedido{this, "lblPedido"};
    velta::ui::CurrencyEdit edtPedido{this, "edtPedido"};
    velta::ui::SpeedButton btnPedido{this, "btnPedido"};
    velta::ui::Label txtPedido{this, "txtPedido"};
    velta::ui::Label lblNFeLote{this, "lblNFeLote"};
    velta::ui::CurrencyEdit edtNFeLote{this, "edtNFeLote"};
    velta::ui::SpeedButton btnNFeLote{this, "btnNFeLote"};
    velta::ui::Label txtNFeLote{this, "txtNFeLote"};
    velta::ui::Label lblNumeroRE{this, "lblNumeroRE"};
    velta::ui::Edit edtNumeroRE{this, "edtNumeroRE"};
    velta::ui::DBGrid grdItens{this, "grdItens"};
    velta::ui::Panel pnlAguarde{this, "pnlAguarde"};

    velta::db::Query Q_Itens{"Q_Itens"};
    velta::db::DataSource DS_Itens{&Q_Itens, "DS_Itens"};
    // Without statements: the items are edited in memory, "&Ok" writes.
    velta::db::UpdateSQL Upd_Itens{"Upd_Itens"};
    velta::db::Query Q_Transacao{"Q_Transacao"};

    double FSequencialRomaneio = 0;

    void FormShow(velta::ui::Component* Sender) override;
    void btnPedidoClick(velta::ui::Component* Sender);
    void edtPedidoExit(velta::ui::Component* Sender);
    void btnNFeLoteClick(velta::ui::Component* Sender);
    void edtNFeLoteEnter(velta::ui::Component* Sender);
    void edtNFeLoteExit(velta::ui::Component* Sender);
    void edtNumeroREExit(velta::ui::Component* Sender);
    void B_ConfirmarClick(velta::ui::Component* Sender);

private:
    void Q_ItensBeforePost(velta::db::Dataset& DataSet);
    void LimpaPedido();
    double FSequencialPedido = 0;
    double FSequencialPedidoOLD = 0;
    double FIDNotaFiscal = 0;
    double FIDNotaFiscalOld = 0;
    double FNumeroNFe = 0;
    double FNumeroNFeOld = 0;
};

extern TF_FaturamentoRemessaFormacaoLote* F_FaturamentoRemessaFormacaoLote;
