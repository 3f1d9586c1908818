#pragma once

// The selection dialogs of the item's reservations: "Detalhe - Seleção de
// Caixas" (TF_DigitacaoPedidoDetalheReservaCaixa) and "Detalhe - Seleção de
// Pallet" (TF_DigitacaoPedidoDetalheReservaPallet, in
// U_DigitacaoPedidoDetalheReservaPallet.h). Both list what is still
// available of the item's product (velta::orders::estoque), search it,
// mark rows in their own cached list and reserve the marked ones with
// "&Reservar".

#include <string>

#include "framework/forms/C_DetailGrid5.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/KitGrid.h"
#include "platform/ui/StdCtrls.h"

// What both selection dialogs share.
class TSelecaoReserva : public TF_DetailGrid5 {
    VELTA_UI_CLASS("TSelecaoReserva")
public:
    TSelecaoReserva(velta::ui::Component* AOwner, std::string name, const std::string& legenda,
                    const std::string& pesquisa, std::string sql, std::string filtro,
                    const char* chave);

    velta::ui::Panel pnlPesquisa{this, "pnlPesquisa"};
    velta::ui::Edit edtPesquisa{this, "edtPesquisa"};
    velta::ui::Button btnPesquisar{this, "btnPesquisar"};
    velta::ui::Button btnSelecionarTodos{this, "btnSelecionarTodos"};
    velta::ui::Button btnDesmarcarTodos{this, "btnDesmarcarTodos"};
    velta::ui::KitGrid cxGrid1{this, "cxGrid1"};
    velta::ui::GridDBTableView cxGrid1DBTableView1{this, "cxGrid1DBTableView1"};
    velta::db::Query Q_Selecao{"Q_Selecao"};
    velta::db::UpdateSQL Upd_Selecao{"Upd_Selecao"};
    velta::db::DataSource DS_Selecao{&Q_Selecao, "DS_Selecao"};

    // The item's product; set by the item dialog before Abre.
    double sequencial_produto = 0;
    // Opens the selection (the original text, the search line when the
    // trimmed search text is not empty, the product bound).
    void Abre();
    void btnPesquisarClick(velta::ui::Component* Sender);
    void MarcaTodos(int marca);
    void FormClose(velta::ui::Component* Sender, velta::ui::CloseAction& Action) override;

protected:
    std::string SQL_Original;
    std::string filtro_;
    const char* chave_;
};

class TF_DigitacaoPedidoDetalheReservaCaixa : public TSelecaoReserva {
    VELTA_UI_CLASS("TF_DigitacaoPedidoDetalheReservaCaixa")
public:
    explicit TF_DigitacaoPedidoDetalheReservaCaixa(
        velta::ui::Component* AOwner, std::string name = "F_DigitacaoPedidoDetalheReservaCaixa");
    ~TF_DigitacaoPedidoDetalheReservaCaixa() override;
    // "&Reservar": the marked boxes, after the question.
    void B_GravaClick(velta::ui::Component* Sender) override;
};

extern TF_DigitacaoPedidoDetalheReservaCaixa* F_DigitacaoPedidoDetalheReservaCaixa;
