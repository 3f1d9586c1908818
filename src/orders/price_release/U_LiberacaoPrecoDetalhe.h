#pragma once

// TF_LiberacaoPrecoDetalhe ("Detalhes da Liberação de Preço"): edits the
// current release of F_LiberacaoPreco->MainTable. The field exits resolve
// the agent, client, table, condition and product codes, propose the
// client's table and condition, fetch the previous price and cost from the
// table and show the commercial agreement; the released price's exit warns
// early about the user's authority. Saving posts the release, which runs
// the list's rule chain.
//
// The order detail hands one order item over in vLiberacaoTelaPedido: the
// release's keys come from the order and stay locked.

#include <string>
#include <vector>

#include "framework/forms/C_DetailGrid5.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

// The order item handed to the release dialog.
struct TLiberacaoTelaPedido {
    double CODIGO_CLIENTE = 0;  // the client's entity code
    double CODIGO_EMPRESA = 0;
    double CODIGO_REPRESENTANTE = 0;  // the agent's entity code
    double SEQUENCIAL_TABELA_PRECO = 0;
    std::string NUMERO_TABELA;
    double CODIGO_PRODUTO = 0;
    velta::rtl::Currency PRECO_ANTERIOR;
    velta::rtl::Currency PRECO_LIBERADO;
    velta::rtl::TDateTime DATA = 0;
    double COMISSAO = 0;  // a percentage
    int ALTERA_COMISSAO = 0;
    velta::rtl::Currency PRECO_CUSTO_ANTERIOR;
    velta::rtl::Currency PRECO_CUSTO_LIBERADO;
    int ALTERA_PRECO_CUSTO = 0;
    double VENDA_LIBERADA = 0;
    int LIBERADO_PRECO_FORA_ALCADA = 0;
    double PESO_MINIMO_LIBERACAO = 0;
    double SEQUENCIAL_CONDICAO_PAGAMENTO = 0;
    std::string CODIGO_CONDICAO_PAGAMENTO;
    double SEQUENCIAL_ITEM_PEDIDO = 0;
};

class TF_LiberacaoPrecoDetalhe : public TF_DetailGrid5 {
    VELTA_UI_CLASS("TF_LiberacaoPrecoDetalhe")
public:
    explicit TF_LiberacaoPrecoDetalhe(velta::ui::Component* AOwner,
                                      std::string name = "F_LiberacaoPrecoDetalhe");
    ~TF_LiberacaoPrecoDetalhe() override;

    velta::ui::Panel Panel1{this, "Panel1"};
    velta::ui::Label Label3{this, "Label3"};
    velta::ui::DBEdit DBEdit3{this, "DBEdit3"};
    velta::ui::SpeedButton SpeedButton2{this, "SpeedButton2"};
    velta::ui::DBText DBText3{this, "DBText3"};
    velta::ui::Label Label1{this, "Label1"};
    velta::ui::DBEdit DBEdit1{this, "DBEdit1"};
    velta::ui::SpeedButton SpeedButton8{this, "SpeedButton8"};
    velta::ui::DBText DBText1{this, "DBText1"};
    velta::ui::Label Label5{this, "Label5"};
    velta::ui::DBEdit DBEdit5{this, "DBEdit5"};
    velta::ui::SpeedButton SpeedButton3{this, "SpeedButton3"};
    velta::ui::DBText DBText5{this, "DBText5"};
    velta::ui::Label Label6{this, "Label6"};
    velta::ui::DBEdit DBEdit6{this, "DBEdit6"};
    velta::ui::SpeedButton SpeedButton4{this, "SpeedButton4"};
    velta::ui::DBText DBText6{this, "DBText6"};
    velta::ui::Label Label2{this, "Label2"};
    velta::ui::DBEdit DBEdit2{this, "DBEdit2"};
    velta::ui::SpeedButton SpeedButton1{this, "SpeedButton1"};
    velta::ui::DBText DBText2{this, "DBText2"};
    velta::ui::Label LabelData{this, "LabelData"};
    velta::ui::DBDateEdit AdrockDBDateTimeEdit1{this, "AdrockDBDateTimeEdit1"};
    velta::ui::DBCheckBox ckhLiberarRede{this, "ckhLiberarRede"};
    velta::ui::GroupBox gbAcordoComercial{this, "gbAcordoComercial"};
    velta::ui::Label lblDescontoFixo{this, "lblDescontoFixo"};
    velta::ui::Label dblblDescontoFixo{this, "dblblDescontoFixo"};
    velta::ui::CheckBox chkDescontoAcrescido{this, "chkDescontoAcrescido"};
    velta::ui::Label lblValorTabela{this, "lblValorTabela"};
    velta::ui::Label lblVlrValorTabela{this, "lblVlrValorTabela"};

    velta::ui::Panel Panel2{this, "Panel2"};
    velta::ui::Label Label9{this, "Label9"};
    velta::ui::DBEdit DBEdit9{this, "DBEdit9"};

    velta::ui::Panel Panel3{this, "Panel3"};
    velta::ui::Label Label4{this, "Label4"};
    velta::ui::DBText DBText4{this, "DBText4"};
    velta::ui::Label lblPrecoLiberado{this, "lblPrecoLiberado"};
    velta::ui::DBEdit DBEdit4{this, "DBEdit4"};
    velta::ui::Label Label7{this, "Label7"};
    velta::ui::DBEdit DBEdit7{this, "DBEdit7"};
    velta::ui::DBCheckBox AdrockDBCheckBox1{this, "AdrockDBCheckBox1"};
    velta::ui::Label Label10{this, "Label10"};
    velta::ui::DBText DBText7{this, "DBText7"};
    velta::ui::Label Label11{this, "Label11"};
    velta::ui::DBText DBText8{this, "DBText8"};
    velta::ui::Label Label12{this, "Label12"};
    velta::ui::DBEdit DBEdit8{this, "DBEdit8"};
    velta::ui::DBCheckBox cxDBCheckBox1{this, "cxDBCheckBox1"};
    velta::ui::DBCheckBox DBChk_VendaLiberada{this, "DBChk_VendaLiberada"};

    // The entity of a code, and the commercial agreement that applies.
    velta::db::Query Q_Entidade{"Q_Entidade"};
    velta::db::Query qryAcordoComercial{"qryAcordoComercial"};

    // The payment condition applies (the table's price type is not 'UN').
    bool CondicaoAtiva = true;
    // The override check boxes react to clicks (between show and close).
    bool Ativo = false;
    // The order item handed over; empty otherwise.
    std::vector<TLiberacaoTelaPedido> vLiberacaoTelaPedido;

    void FormShow(velta::ui::Component* Sender) override;
    void FormClose(velta::ui::Component* Sender, velta::ui::CloseAction& Action) override;
    void DBEdit3Exit(velta::ui::Component* Sender);
    void DBEdit1Exit(velta::ui::Component* Sender);
    void DBEdit5Exit(velta::ui::Component* Sender);
    void DBEdit6Exit(velta::ui::Component* Sender);
    void DBEdit2Exit(velta::ui::Component* Sender);
    void AdrockDBDateTimeEdit1Exit(velta::ui::Component* Sender);
    void DBEdit9Exit(velta::ui::Component* Sender);
    void DBEdit4Exit(velta::ui::Component* Sender);
    void AdrockDBCheckBox1Click(velta::ui::Component* Sender);
    void cxDBCheckBox1Click(velta::ui::Component* Sender);
    void SpeedButton2Click(velta::ui::Component* Sender);
    void SpeedButton8Click(velta::ui::Component* Sender);
    void SpeedButton3Click(velta::ui::Component* Sender);
    void SpeedButton4Click(velta::ui::Component* Sender);
    void SpeedButton1Click(velta::ui::Component* Sender);

    void sugereTabelaCondicao();
    void sugereTabelaPreco();
    void sugereCondicaoPagamento();
    void habilitaCondicaoPagamento(bool aplica);
    void exibeQuantidadePrevista(bool varia);
    void carregaAcordoComercial();
    // The table value under the agreement: the previous price less the
    // agreement's fixed discount percentage when it is taken off ("acrescido").
    void exibeValorTabelaAcordo(bool acrescido, double percentualDescontoFixo,
                                velta::rtl::Currency precoAnterior);
    void precoTabelaLiberacao();
    void preencheLiberacaoPedido();

private:
    void MontaTela();
    velta::db::Dataset& Liberacao() const;
    bool EmEdicao() const;
    void GaranteEdicao();
    // The entity id of a code (Q_Entidade); Null without one.
    velta::rtl::Variant IdEntidade(const velta::rtl::Variant& codigo);
    // Searches on `sql` and writes the chosen value into `campo`, then
    // runs `saida`.
    void Pesquisa(velta::ui::DBEdit& edit, const std::string& sql, int resultado, int padrao,
                  int operador, const char* campo,
                  void (TF_LiberacaoPrecoDetalhe::*saida)(velta::ui::Component*),
                  const velta::db::Params& parametros = {});
    void Override(velta::ui::DBCheckBox& caixa, velta::ui::DBEdit& edit, const char* campo,
                  bool focar);
};

extern TF_LiberacaoPrecoDetalhe* F_LiberacaoPrecoDetalhe;
