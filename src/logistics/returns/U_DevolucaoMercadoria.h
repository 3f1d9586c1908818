#pragma once

// TF_DevolucaoMercadoria, "Devolução de Produtos": the screen that starts a
// goods return in this library's host. The user picks a billed invoice and
// the kind of return, keeps or removes the returned items (all the invoice's
// order items, with their quantities) and opens the return wizard. The screen
// owns the goods-return context and one transaction of the shared connection
// over the whole wizard: committed when the wizard concludes, rolled back
// when it is cancelled or fails.

#include <string>

#include "framework/forms/NumEdit.h"
#include "logistics/returns/ContextoDevolucao.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/MemTable.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"

class TF_DevolucaoMercadoria : public velta::ui::Form {
    VELTA_UI_CLASS("TF_DevolucaoMercadoria")
public:
    explicit TF_DevolucaoMercadoria(velta::ui::Component* AOwner,
                                    std::string name = "F_DevolucaoMercadoria");
    ~TF_DevolucaoMercadoria() override;

    // The billed invoices with an order (double click loads one).
    velta::ui::DBGrid grdNotas{this, "grdNotas"};
    velta::ui::Label lblNota{this, "lblNota"};
    TNumEdit edtNota{this, "edtNota"};  // SEQUENCIAL_NOTA_SAIDA
    velta::ui::Button B_Carregar{this, "B_Carregar"};
    velta::ui::Label lblPedido{this, "lblPedido"};
    velta::ui::RadioGroup rgOperacao{this, "rgOperacao"};
    velta::ui::RadioGroup rgAbrangencia{this, "rgAbrangencia"};
    velta::ui::CheckBox chkQuebraPeso{this, "chkQuebraPeso"};
    velta::ui::DBGrid grdItens{this, "grdItens"};
    velta::ui::Button B_RemoverItem{this, "B_RemoverItem"};
    velta::ui::Button B_Assistente{this, "B_Assistente"};
    velta::ui::Button B_Sair{this, "B_Sair"};

    // The returned items, the company's finance parameters and the commission
    // composition of the order's agent.
    velta::db::Query Q_Notas{"Q_Notas"};
    velta::db::DataSource DS_Notas{&Q_Notas, "DS_Notas"};
    velta::db::MemTable Itens{"Itens"};
    velta::db::DataSource DS_Itens{&Itens, "DS_Itens"};
    velta::db::Query Q_ParametrosFinanceiros{"Q_ParametrosFinanceiros"};
    velta::db::Query Q_ComposicaoRepresentante{"Q_ComposicaoRepresentante"};

    ContextoDevolucao contexto;

    // Fills the context from the invoice and its order; false (with a
    // message) when the invoice is not a billed invoice of an order.
    bool CarregaNota(double sequencialNotaSaida);
    // Takes the current row out of the returned items.
    void RemoveItem();
    // Shows the wizard in one transaction: kept when it concludes.
    void AbreAssistente();

    void FormShow(velta::ui::Component* Sender);
    void grdNotasDblClick(velta::ui::Component* Sender);
    void B_CarregarClick(velta::ui::Component* Sender);
    void B_AssistenteClick(velta::ui::Component* Sender);
};

extern TF_DevolucaoMercadoria* F_DevolucaoMercadoria;
