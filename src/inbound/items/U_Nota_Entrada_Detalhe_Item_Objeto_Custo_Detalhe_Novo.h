#pragma once

// TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo ("Detalhes da
// Distribuição Financeira"): one financial-distribution line of the item
// form's item: its value, commitment (or ledger account under the unified
// chart), asset, cost object, fuel data and service orders. "&Grava" runs
// the line's checks and stores it at once; a refusal keeps the dialog open
// with what was typed.

#include "framework/forms/C_Form.h"
#include "inbound/items/DistribuicaoFinanceiraItem.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

class TF_Nota_Entrada_Detalhe_Item_Novo;

class TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo : public TF_Single_Form {
    VELTA_UI_CLASS("TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo")
public:
    TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo(velta::ui::Component* AOwner,
                                                           TF_Nota_Entrada_Detalhe_Item_Novo& tela,
                                                           const LinhaDistribuicao& linha);

    velta::ui::SpeedButton B_Grava{this, "B_Grava"};
    velta::ui::Panel PNtopo{this, "PNtopo"};
    velta::ui::Label LabelDistribuido{this, "LabelDistribuido"};
    velta::ui::Label DBTextDistribuido{this, "DBTextDistribuido"};
    velta::ui::Label LabelADistribuir{this, "LabelADistribuir"};
    velta::ui::Label DBTextADistribuir{this, "DBTextADistribuir"};
    velta::ui::Label LabelValor{this, "LabelValor"};
    velta::ui::Edit DBEdit3{this, "DBEdit3"};          // VALOR
    velta::ui::GroupBox GroupBox1{this, "GroupBox1"};  // "Destino"
    velta::ui::Label LabelEmpenho{this, "LabelEmpenho"};
    velta::ui::Edit DBEdit2{this, "DBEdit2"};  // CODIGO_EMPENHO
    velta::ui::SpeedButton b_empenho{this, "b_empenho"};
    velta::ui::Label DBTextEmpenho{this, "DBTextEmpenho"};
    velta::ui::Label LabelBem{this, "LabelBem"};
    velta::ui::Edit DBEdit4{this, "DBEdit4"};  // CODIGO_BEM
    velta::ui::SpeedButton b_equipamento{this, "b_equipamento"};
    velta::ui::Label DBTextBem{this, "DBTextBem"};
    velta::ui::Label LabelObjetoCusto{this, "LabelObjetoCusto"};
    velta::ui::Edit DBEdit1{this, "DBEdit1"};  // CODIGO_OBJETO_CUSTO
    velta::ui::SpeedButton b_objeto_custo{this, "b_objeto_custo"};
    velta::ui::Label DBTextObjetoCusto{this, "DBTextObjetoCusto"};
    velta::ui::GroupBox gpbFrotas{this, "gpbFrotas"};
    velta::ui::Label LabelQuantidadeComb{this, "LabelQuantidadeComb"};
    velta::ui::Edit edtQuantidadeComb{this, "edtQuantidadeComb"};
    velta::ui::Label LabelKMAtual{this, "LabelKMAtual"};
    velta::ui::Edit edtKMAtual{this, "edtKMAtual"};
    velta::ui::GroupBox grpManutencaoIndustrial{this, "grpManutencaoIndustrial"};
    velta::ui::Label LabelQTOS{this, "LabelQTOS"};
    velta::ui::Edit DBEditQTOS{this, "DBEditQTOS"};
    velta::ui::Label LabelNROS{this, "LabelNROS"};
    velta::ui::Edit DBEditNROS{this, "DBEditNROS"};  // NUM_OS_MANUTENCAO_INDUSTRIAL
    velta::ui::SpeedButton b_pesquisaOrdemServicoFrotas{this, "b_pesquisaOrdemServicoFrotas"};
    velta::ui::Label DBTextOrdemIndustrial{this, "DBTextOrdemIndustrial"};
    velta::ui::GroupBox gpOrdemServicoFrotas{this, "gpOrdemServicoFrotas"};
    velta::ui::Label LabelQtdeFrotas{this, "LabelQtdeFrotas"};
    velta::ui::Edit DBEdit5{this, "DBEdit5"};
    velta::ui::Label LabelOSFrotas{this, "LabelOSFrotas"};
    velta::ui::Edit DBEdit6{this, "DBEdit6"};  // NUM_OS_FROTAS
    velta::ui::SpeedButton b_OrdemServicoFrotas{this, "b_OrdemServicoFrotas"};
    velta::ui::Label DBTextOrdem{this, "DBTextOrdem"};

    int plano_contas_unificado = 0;

    void FormShow(velta::ui::Component* Sender) override;
    void B_GravaClick(velta::ui::Component* Sender);
    // The commitment's account: one cost object fixes and locks it, several
    // leave it free, none clears and locks it.
    void verifica_conta_contabil(double codigo_empenho);
    void DBEdit2Exit(velta::ui::Component* Sender);
    void DBEdit1Exit(velta::ui::Component* Sender);
    void DBEdit4Exit(velta::ui::Component* Sender);
    void DBEdit6Exit(velta::ui::Component* Sender);
    // The industrial order's description; an order that does not exist is
    // cleared without a message.
    void DBEditNROSExit(velta::ui::Component* Sender);
    // The searches (F3 in the code field clicks its button when enabled).
    void b_empenhoClick(velta::ui::Component* Sender);
    void b_objeto_custoClick(velta::ui::Component* Sender);
    void b_equipamentoClick(velta::ui::Component* Sender);
    void b_pesquisaOrdemServicoFrotasClick(velta::ui::Component* Sender);
    void b_OrdemServicoFrotasClick(velta::ui::Component* Sender);
    void CodigoKeyDown(velta::ui::Component* Sender, velta::ui::Word& Key,
                       velta::ui::ShiftState Shift);
    void Atualiza_Valores();
    // The line as typed.
    const LinhaDistribuicao& Linha() const { return linha_; }

private:
    void LeCampos();
    ContextoLinha Contexto() const;
    // What the commitment and cost-object searches and checks ask of the
    // line's mode.
    // The header's referenced-note restriction (0 without a header).
    double Referenciada() const;
    FiltroObjetoCusto Filtro() const;
    TF_Nota_Entrada_Detalhe_Item_Novo& tela_;
    ItemDistribuicao item_;
    LinhaDistribuicao linha_;
    bool informaBem_ = false;
};
