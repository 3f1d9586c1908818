#pragma once

// TF_Nota_Entrada_Detalhe_Custo_Novo ("Detalhes Distribuição Financeira"):
// one share of an inbound invoice's cost distribution, on the header's
// Q_DistribuicaoCusto: the commitment (under the unified chart a ledger
// account number), the cost object the account allows and the value.

#include <string>

#include "framework/forms/C_DetailGrid2.h"
#include "inbound/items/DistribuicaoFinanceiraItem.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

class TF_Nota_Entrada_Detalhe_Novo;

class TF_Nota_Entrada_Detalhe_Custo_Novo : public TF_DetailGrid2 {
    VELTA_UI_CLASS("TF_Nota_Entrada_Detalhe_Custo_Novo")
public:
    explicit TF_Nota_Entrada_Detalhe_Custo_Novo(velta::ui::Component* AOwner);
    ~TF_Nota_Entrada_Detalhe_Custo_Novo() override;

    velta::ui::GroupBox GroupBox1{this, "GroupBox1"};
    velta::ui::Label Label2{this, "Label2"};
    velta::ui::DBEdit DBEdit2{this, "DBEdit2"};  // CODIGO_EMPENHO
    velta::ui::SpeedButton b_empenho{this, "b_empenho"};
    velta::ui::DBText DBText2{this, "DBText2"};  // DESCRICAO_EMPENHO
    velta::ui::Label Label1{this, "Label1"};
    velta::ui::DBEdit DBEdit1{this, "DBEdit1"};  // CODIGO_OBJETO_CUSTO
    velta::ui::SpeedButton b_ObjetoCusto{this, "b_ObjetoCusto"};
    velta::ui::DBText DBText1{this, "DBText1"};  // DESCRICAO_OBJETO_CUSTO
    velta::ui::Panel Panel1{this, "Panel1"};
    velta::ui::Label Label3{this, "Label3"};
    velta::ui::DBEdit DBEdit3{this, "DBEdit3"};  // CONTA
    velta::ui::SpeedButton b_ContaContabil{this, "b_ContaContabil"};
    velta::ui::DBText DBText3{this, "DBText3"};  // DESCRICAO_CONTA_CONTABIL
    velta::ui::Panel Panel2{this, "Panel2"};
    velta::ui::Label Label4{this, "Label4"};
    velta::ui::DBEdit DBEdit4{this, "DBEdit4"};  // VALOR
    velta::ui::Label Label5{this, "Label5"};
    velta::ui::DBText DBText5{this, "DBText5"};  // VALOR_DISTRIBUIDO
    velta::ui::Label Label6{this, "Label6"};
    velta::ui::DBText DBText4{this, "DBText4"};  // A_DISTRIBUIR

    // The account data of a commitment: cost centre, how many cost objects
    // it allows, the only one when there is one.
    velta::db::Query Q_ContaContabil{"Q_ContaContabil"};

    TF_Nota_Entrada_Detalhe_Novo* cabecalho = nullptr;
    int plano_contas_unificado = 0;
    // The exit checks wait until the dialog has been shown.
    bool vchecaFormShow = false;
    double new_conta = 0, old_conta = 0;

    // The account's cost-object rules on the share: the only cost object
    // filled and locked, none cleared and locked, several left open.
    void verifica_conta_contabil(double codigo_empenho);
    void FormShow(velta::ui::Component* Sender) override;
    void DBEdit2Enter(velta::ui::Component* Sender);
    void DBEdit2Exit(velta::ui::Component* Sender);
    void DBEdit1Exit(velta::ui::Component* Sender);
    void DBEdit3Exit(velta::ui::Component* Sender);
    // The searches of the commitment (or account number), the cost object
    // and the ledger account; F3 in a code field clicks its enabled button.
    void b_empenhoClick(velta::ui::Component* Sender);
    void b_ObjetoCustoClick(velta::ui::Component* Sender);
    void b_ContaContabilClick(velta::ui::Component* Sender);
    void CodigoKeyDown(velta::ui::Component* Sender, velta::ui::Word& Key,
                       velta::ui::ShiftState Shift);

private:
    // The share's search filter: the user, commitment, company and chart.
    // The invoice of the share (0 without a header).
    double NotaDoCusto() const;
    FiltroObjetoCusto Filtro() const;
    // Runs the search and writes the chosen value into the column, then
    // the field's exit.
    void Pesquisa(velta::ui::DBEdit& campo, const char* coluna, const std::string& sql,
                  int resultado, int coluna_padrao, const velta::db::Params& p);
    bool Fechada() const;
    bool Inserindo() const;
};

extern TF_Nota_Entrada_Detalhe_Custo_Novo* F_Nota_Entrada_Detalhe_Custo_Novo;
