#pragma once

// TF_Titulo_Pagar_Detalhe, "Título Pagar Detalhe": the record-edit dialog of
// one payable title. It owns no query of the title: its MainTable is the
// list's Q_TituloPagar and its data controls are bound to the list's
// DS_TituloPagar, so the list's record rules run on every save. Around the
// title it shows the payment history, the origin's documents (inbound
// invoices, conversion, advances), the payee and the approval steps.
//
// The cost lines, instalments and payment modalities open their own
// dialogs; occurrences and attachments are not part of this library yet:
// their buttons stay hidden and the dialog runs without them.

#include <memory>
#include <string>
#include <vector>

#include "framework/forms/C_DetailGrid2.h"
#include "framework/forms/C_OrigemRadioGroup.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/rtl/Currency.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

class TF_Titulo_Pagar;

namespace velta::report {
class Report;
}

class TF_Titulo_Pagar_Detalhe : public TF_DetailGrid2 {
    VELTA_UI_CLASS("TF_Titulo_Pagar_Detalhe")
public:
    explicit TF_Titulo_Pagar_Detalhe(velta::ui::Component* AOwner);
    ~TF_Titulo_Pagar_Detalhe() override;

    // ---- tool bar
    velta::ui::SpeedButton b_parcela{this, "b_parcela"};  // "G&erar Parcelas"

    // ---- header
    velta::ui::Panel Panel1{this, "Panel1"};
    TOrigemRadioGroup RG_Origem{this, "RG_Origem"};
    velta::ui::Label Label13{this, "Label13"};  // "Local"
    velta::ui::DBEdit DBEdit13{this, "DBEdit13"};
    velta::ui::SpeedButton B_Local{this, "B_Local"};
    velta::ui::DBText DBText_Local{this, "DBText_Local"};
    velta::ui::Label Label20{this, "Label20"};  // "Empresa"
    velta::ui::DBEdit DBEdit20{this, "DBEdit20"};
    velta::ui::SpeedButton b_Empresa{this, "b_Empresa"};
    velta::ui::DBText DBText_Empresa{this, "DBText_Empresa"};
    velta::ui::Label Label15{this, "Label15"};  // "Espécie"
    velta::ui::DBEdit DBEdit15{this, "DBEdit15"};
    velta::ui::SpeedButton B_Especie{this, "B_Especie"};
    velta::ui::DBText DBText_Especie{this, "DBText_Especie"};
    velta::ui::Label Label1{this, "Label1"};  // "Número"
    velta::ui::DBEdit DBEdit1{this, "DBEdit1"};
    velta::ui::Label Label_Chave{this, "Label_Chave"};
    velta::ui::DBText DBText_Chave{this, "DBText_Chave"};
    velta::ui::Label Label2{this, "Label2"};  // "Fornecedor"
    velta::ui::DBEdit DBEdit2{this, "DBEdit2"};
    velta::ui::SpeedButton b_Fornecedor{this, "b_Fornecedor"};
    velta::ui::DBText DBText_Fornecedor{this, "DBText_Fornecedor"};
    velta::ui::Label Label_CNPJ{this, "Label_CNPJ"};
    velta::ui::Label DBText_CNPJ{this, "DBText_CNPJ"};  // the masked CGC_FORNECEDOR
    velta::ui::Label Label40{this, "Label40"};          // "Contrato"
    velta::ui::DBEdit DBEdit18{this, "DBEdit18"};
    velta::ui::SpeedButton B_Contrato{this, "B_Contrato"};
    velta::ui::Label lblDocumento{this, "lblDocumento"};
    velta::ui::DBEdit dbdtDocumento{this, "dbdtDocumento"};
    velta::ui::SpeedButton b_Matricula{this, "b_Matricula"};
    velta::ui::Label Label32{this, "Label32"};

    // ---- tabs
    velta::ui::PageControl PageControl1{this, "PageControl1"};
    velta::ui::TabSheet TabSheet1{this, "TabSheet1"};  // "Documento"
    velta::ui::TabSheet TabSheet2{this, "TabSheet2"};  // "Distribuição Financeira"
    velta::ui::TabSheet tbFavorecido{this, "tbFavorecido"};
    velta::ui::TabSheet TabSheet4{this, "TabSheet4"};  // "Modalidade Pagamento"
    velta::ui::TabSheet TabSheet3{this, "TabSheet3"};  // "Histórico Pagamento"
    velta::ui::TabSheet TabSheet5{this, "TabSheet5"};  // "Ocorrências"
    velta::ui::TabSheet tabAnexos{this, "tabAnexos"};
    velta::ui::TabSheet TabSheet6{this, "TabSheet6"};  // "Nota Entrada" / "Compensação"
    velta::ui::TabSheet TabSheet7{this, "TabSheet7"};  // "Histórico Cancelamento PagFor"
    velta::ui::TabSheet tbs_Conversao{this, "tbs_Conversao"};
    velta::ui::TabSheet tabTitulosAdiantamento{this, "tabTitulosAdiantamento"};
    velta::ui::TabSheet tbHistoricoCancelamentoBaixa{this, "tbHistoricoCancelamentoBaixa"};
    velta::ui::TabSheet tbsHistoricoAprovacao{this, "tbsHistoricoAprovacao"};

    // ---- "Documento"
    velta::ui::Label Label6{this, "Label6"};  // "Emissão" / "Movimento"
    velta::ui::DBDateEdit DBDateEdit1{this, "DBDateEdit1"};
    velta::ui::Label Label7{this, "Label7"};
    velta::ui::DBDateEdit DBDateEdit2{this, "DBDateEdit2"};  // original due date
    velta::ui::Label Label8{this, "Label8"};
    velta::ui::DBDateEdit DBDateEdit3{this, "DBDateEdit3"};  // due date
    velta::ui::Label Label9{this, "Label9"};                 // "Moeda"
    velta::ui::DBEdit DBEdit4{this, "DBEdit4"};
    velta::ui::SpeedButton b_indice{this, "b_indice"};
    velta::ui::DBText DBText_Indice{this, "DBText_Indice"};
    velta::ui::Label Label10{this, "Label10"};  // "Valor"
    velta::ui::DBEdit DBEdit7{this, "DBEdit7"};
    velta::ui::Label Label11{this, "Label11"};  // "Valor Atualizado"
    velta::ui::DBText DBText_Atualizado{this, "DBText_Atualizado"};
    velta::ui::Label Label12{this, "Label12"};  // "Abatimento"
    velta::ui::DBText DBText_Abatimento{this, "DBText_Abatimento"};
    velta::ui::Label Label45{this, "Label45"};  // "Cotação Dia"
    velta::ui::DBText DBText28{this, "DBText28"};
    velta::ui::Label Label14{this, "Label14"};  // "Multa"
    velta::ui::DBEdit dbMultaPerc{this, "dbMultaPerc"};
    velta::ui::DBEdit DBEdit8{this, "DBEdit8"};
    velta::ui::Label Label16{this, "Label16"};  // "Mora Diária"
    velta::ui::DBEdit dbMoraPerc{this, "dbMoraPerc"};
    velta::ui::DBEdit DBEdit9{this, "DBEdit9"};
    velta::ui::Label Label17{this, "Label17"};  // "Valor Juros"
    velta::ui::DBEdit DBEdit12{this, "DBEdit12"};
    velta::ui::Label Label18{this, "Label18"};  // "Taxa de Boleto"
    velta::ui::DBEdit dbEdtTaxaBoleto{this, "dbEdtTaxaBoleto"};
    velta::ui::Label Label19{this, "Label19"};  // "Desconto"
    velta::ui::DBEdit AdrockDBCalcEdit4{this, "AdrockDBCalcEdit4"};
    velta::ui::DBComboBox DBComboBox1{this, "DBComboBox1"};
    velta::ui::Label Label21{this, "Label21"};  // "Até"
    velta::ui::DBDateEdit DBDateEdit4{this, "DBDateEdit4"};
    velta::ui::Label Label22{this, "Label22"};  // "Desconto Diário Até Vencimento"
    velta::ui::DBEdit DBEdit16{this, "DBEdit16"};
    velta::ui::Label Label23{this, "Label23"};  // "Banco Portador"
    velta::ui::DBEdit DBEdit10{this, "DBEdit10"};
    velta::ui::SpeedButton b_Banco{this, "b_Banco"};
    velta::ui::DBText DBText_Banco{this, "DBText_Banco"};
    velta::ui::Label Label24{this, "Label24"};  // "Nº Título Banco"
    velta::ui::DBEdit DBEdit11{this, "DBEdit11"};
    velta::ui::Label Label25{this, "Label25"};  // "Despesas"
    velta::ui::DBEdit DBEdit14{this, "DBEdit14"};
    velta::ui::Panel pnlFechamentoCambio{this, "pnlFechamentoCambio"};
    velta::ui::Label Label26{this, "Label26"};
    velta::ui::DBDateEdit cxDBDateEdit1{this, "cxDBDateEdit1"};
    velta::ui::DBEdit DBEdit3{this, "DBEdit3"};
    velta::ui::Panel pnlOrdemVenda{this, "pnlOrdemVenda"};
    velta::ui::Label Label27{this, "Label27"};
    velta::ui::Edit edtOrdemExp{this, "edtOrdemExp"};
    velta::ui::SpeedButton btnOrdemVenda{this, "btnOrdemVenda"};
    velta::ui::Label lblOrdemVenda{this, "lblOrdemVenda"};
    velta::ui::PageControl pgcObservacao{this, "pgcObservacao"};
    velta::ui::TabSheet tsObservacao{this, "tsObservacao"};
    velta::ui::TabSheet tsObservacaoPagEletronico{this, "tsObservacaoPagEletronico"};
    velta::ui::DBMemo edmObservacao{this, "edmObservacao"};
    velta::ui::DBMemo edmObservacaoPagEletronico{this, "edmObservacaoPagEletronico"};
    velta::ui::GroupBox gbUsuarios{this, "gbUsuarios"};

    // ---- "Distribuição Financeira"
    velta::ui::Panel Panel12{this, "Panel12"};
    velta::ui::Label Label_Panel12{this, "Label_Panel12"};  // "Tabela"
    velta::ui::Edit Edit2{this, "Edit2"};
    velta::ui::SpeedButton SpeedButton4{this, "SpeedButton4"};
    velta::ui::SpeedButton SpeedButton5{this, "SpeedButton5"};
    velta::ui::Label Label44{this, "Label44"};
    velta::ui::Panel Panel_TotalCusto{this, "Panel_TotalCusto"};
    velta::ui::Label Label_ValorTituloCusto{this, "Label_ValorTituloCusto"};
    velta::ui::DBText DBText_ValorTituloCusto{this, "DBText_ValorTituloCusto"};
    velta::ui::Label Label_Distribuido{this, "Label_Distribuido"};
    velta::ui::DBText DBText_Distribuido{this, "DBText_Distribuido"};
    velta::ui::Label Label_ADistribuir{this, "Label_ADistribuir"};
    velta::ui::DBText DBText_ADistribuir{this, "DBText_ADistribuir"};
    velta::ui::SpeedButton b_adiciona{this, "b_adiciona"};
    velta::ui::SpeedButton b_modifica{this, "b_modifica"};
    velta::ui::SpeedButton b_exclui{this, "b_exclui"};
    velta::ui::DBGrid DBGrid2{this, "DBGrid2"};

    // ---- "Favorecido"
    velta::ui::Label Label_Favorecido{this, "Label_Favorecido"};
    velta::ui::DBEdit edtFavorecido{this, "edtFavorecido"};
    velta::ui::SpeedButton btnFavorecido{this, "btnFavorecido"};
    velta::ui::Label Label_Razao{this, "Label_Razao"};
    velta::ui::DBText txtFavorecido{this, "txtFavorecido"};
    velta::ui::Label lblCNPJ{this, "lblCNPJ"};
    velta::ui::DBEdit txtCNPJ{this, "txtCNPJ"};
    velta::ui::Label Label_Banco{this, "Label_Banco"};
    velta::ui::DBText txtBanco{this, "txtBanco"};
    velta::ui::Label Label_Agencia{this, "Label_Agencia"};
    velta::ui::DBText txtAgencia{this, "txtAgencia"};
    velta::ui::Label Label_Conta{this, "Label_Conta"};
    velta::ui::DBText txtConta{this, "txtConta"};

    // ---- "Modalidade Pagamento" (the modality dialog is not built)
    velta::ui::Panel Panel_Modalidade{this, "Panel_Modalidade"};
    velta::ui::SpeedButton SpeedButton1{this, "SpeedButton1"};
    velta::ui::SpeedButton SpeedButton2{this, "SpeedButton2"};
    velta::ui::SpeedButton SpeedButton3{this, "SpeedButton3"};
    velta::ui::DBGrid DBGrid3{this, "DBGrid3"};

    // ---- "Histórico Pagamento"
    velta::ui::Panel Panel_Historico{this, "Panel_Historico"};
    velta::ui::Button b_imprimir{this, "b_imprimir"};
    velta::ui::DBGrid DBGrid1{this, "DBGrid1"};
    velta::ui::Panel Panel3{this, "Panel3"};
    velta::ui::Panel pLegenda{this, "pLegenda"};
    velta::ui::Label Label_Legenda{this, "Label_Legenda"};
    velta::ui::Label Label_Liquidacao{this, "Label_Liquidacao"};
    velta::ui::Label Label_Estorno{this, "Label_Estorno"};
    velta::ui::Panel pMoedaNacional{this, "pMoedaNacional"};
    velta::ui::Label lbMoedaNacional{this, "lbMoedaNacional"};
    velta::ui::Label Label_Original{this, "Label_Original"};
    velta::ui::DBText DBText_Original{this, "DBText_Original"};
    velta::ui::Label Label_Atualizado{this, "Label_Atualizado"};
    velta::ui::DBText DBText_AtualizadoHist{this, "DBText_AtualizadoHist"};
    velta::ui::Label LbNacional{this, "LbNacional"};
    velta::ui::DBText DBText_Nacional{this, "DBText_Nacional"};
    velta::ui::Label LbEstrangeira1{this, "LbEstrangeira1"};
    velta::ui::DBText DBText27{this, "DBText27"};
    velta::ui::Label LbEstrangeira2{this, "LbEstrangeira2"};
    velta::ui::DBText DBText15{this, "DBText15"};
    velta::ui::Label Label42{this, "Label42"};  // "Em Aberto"
    velta::ui::DBText DBText11{this, "DBText11"};
    velta::ui::Panel pCotacao{this, "pCotacao"};
    velta::ui::DBText DBText_Cambio{this, "DBText_Cambio"};
    velta::ui::DBText DBText_CotacaoHoje{this, "DBText_CotacaoHoje"};
    velta::ui::DBText DBText35{this, "DBText35"};
    velta::ui::Panel pMoedaEstrangeira{this, "pMoedaEstrangeira"};
    velta::ui::Label lbMoedaEstrangeira{this, "lbMoedaEstrangeira"};
    velta::ui::DBText DBText_Total{this, "DBText_Total"};
    velta::ui::DBText DBText_AtualizadoDolar{this, "DBText_AtualizadoDolar"};
    velta::ui::DBText DBText41{this, "DBText41"};
    velta::ui::DBText DBText43{this, "DBText43"};
    velta::ui::DBText DBText42{this, "DBText42"};

    // ---- "Ocorrências", "Anexos", "Nota Entrada", cancellations, conversion,
    // advances, approvals
    velta::ui::DBGrid DBGrid4{this, "DBGrid4"};
    velta::ui::PopupMenu PopupMenu4{this, "PopupMenu4"};
    velta::ui::MenuItem Adiciona2{this, "Adiciona2"};
    velta::ui::MenuItem Exclui2{this, "Exclui2"};
    velta::ui::DBGrid grdHistorico{this, "grdHistorico"};
    velta::ui::Panel pnlOcorrencias{this, "pnlOcorrencias"};
    velta::ui::SpeedButton b_add_ocorrencia{this, "b_add_ocorrencia"};
    velta::ui::SpeedButton b_del_ocorrencia{this, "b_del_ocorrencia"};
    velta::ui::Panel pnlAnexos{this, "pnlAnexos"};
    velta::ui::SpeedButton B_AdicionaAnexos{this, "B_AdicionaAnexos"};
    velta::ui::SpeedButton B_ModificaAnexos{this, "B_ModificaAnexos"};
    velta::ui::SpeedButton B_ExcluiAnexos{this, "B_ExcluiAnexos"};
    velta::ui::DBGrid cxGridAnexos{this, "cxGridAnexos"};
    velta::ui::PopupMenu PopupMenu7{this, "PopupMenu7"};
    velta::ui::MenuItem MenuItem4{this, "MenuItem4"};
    velta::ui::MenuItem MenuItem5{this, "MenuItem5"};
    velta::ui::MenuItem MenuItem7{this, "MenuItem7"};
    velta::ui::Panel p_Total{this, "p_Total"};
    velta::ui::Label Label_ValorTitulo{this, "Label_ValorTitulo"};
    velta::ui::Label Label_Compensado{this, "Label_Compensado"};
    velta::ui::Label Label_Ressarcido{this, "Label_Ressarcido"};
    velta::ui::Label Label_Saldo{this, "Label_Saldo"};
    velta::ui::DBText DBText_ValorTitulo{this, "DBText_ValorTitulo"};
    velta::ui::DBText DBText_Compensado{this, "DBText_Compensado"};
    velta::ui::DBText DBText_Ressarcido{this, "DBText_Ressarcido"};
    velta::ui::DBText DBText_Saldo{this, "DBText_Saldo"};
    velta::ui::GroupBox gbNotaEntrada{this, "gbNotaEntrada"};
    velta::ui::Panel Panel_NotaEntrada{this, "Panel_NotaEntrada"};
    velta::ui::SpeedButton SpeedButton6{this, "SpeedButton6"};  // "&Vencimentos"
    velta::ui::SpeedButton B_AnexosNotaEntrada{this, "B_AnexosNotaEntrada"};
    velta::ui::DBGrid cxGridDBTableView2{this, "cxGridDBTableView2"};
    velta::ui::GroupBox gbTipoBaixa{this, "gbTipoBaixa"};
    velta::ui::DBGrid DBGrid_TipoBaixa{this, "DBGrid_TipoBaixa"};
    velta::ui::DBGrid DBGrid6{this, "DBGrid6"};
    velta::ui::GroupBox gbOrigem{this, "gbOrigem"};
    velta::ui::DBGrid dbg_Origem{this, "dbg_Origem"};
    velta::ui::GroupBox gbDestino{this, "gbDestino"};
    velta::ui::DBGrid dbg_Destino{this, "dbg_Destino"};
    velta::ui::DBGrid DBGrid7{this, "DBGrid7"};
    velta::ui::Label Label_TotalPago{this, "Label_TotalPago"};
    velta::ui::DBText DBText_TotalPago{this, "DBText_TotalPago"};
    velta::ui::DBGrid DBGrid_Aprovacao{this, "DBGrid_Aprovacao"};

    // ---- datasets
    velta::db::Query Q_Baixa{"Q_Baixa"};
    velta::db::DataSource DSQ_Baixa{nullptr, "DSQ_Baixa"};
    velta::db::Query Q_ConfigVelta{"Q_ConfigVelta"};
    velta::db::Query Q_Resumo{"Q_Resumo"};
    velta::db::DataSource DS_Resumo{nullptr, "DS_Resumo"};
    velta::db::Query Q_ValorAtualizado{"Q_ValorAtualizado"};
    velta::db::Query Q_Cotacao{"Q_Cotacao"};
    velta::db::DataSource DS_Cotacao{nullptr, "DS_Cotacao"};
    velta::db::Query Q_Custo_Titulo_Pagar{"Q_Custo_Titulo_Pagar"};
    velta::db::DataSource DS_Custo_Titulo_Pagar{nullptr, "DS_Custo_Titulo_Pagar"};
    velta::db::UpdateSQL Upd_Custo_Titulo_Pagar{"Upd_Custo_Titulo_Pagar"};
    velta::db::Query Q_Total_Custo{"Q_Total_Custo"};
    velta::db::DataSource DS_Total_Custo{nullptr, "DS_Total_Custo"};
    velta::db::Query Q_Titulo_Modalidade{"Q_Titulo_Modalidade"};
    velta::db::DataSource DS_Titulo_Modalidade{nullptr, "DS_Titulo_Modalidade"};
    velta::db::UpdateSQL Upd_Titulo_Modalidade{"Upd_Titulo_Modalidade"};
    velta::db::Query Q_Total_Modalidade{"Q_Total_Modalidade"};
    velta::db::Query Q_HistoricoOcorrencia{"Q_HistoricoOcorrencia"};
    velta::db::DataSource DS_HistoricoOcorrencia{nullptr, "DS_HistoricoOcorrencia"};
    velta::db::UpdateSQL Upd_HistoricoOcorrencia{"Upd_HistoricoOcorrencia"};
    velta::db::Query Q_HistoricoCancelamento{"Q_HistoricoCancelamento"};
    velta::db::DataSource DS_HistoricoCancelamento{nullptr, "DS_HistoricoCancelamento"};
    velta::db::Query Q_TituloPagarAnexos{"Q_TituloPagarAnexos"};
    velta::db::UpdateSQL Upd_TituloPagarAnexos{"Upd_TituloPagarAnexos"};
    velta::db::DataSource DS_TituloPagarAnexos{nullptr, "DS_TituloPagarAnexos"};
    velta::db::Query Q_NotaEntrada{"Q_NotaEntrada"};
    velta::db::DataSource DS_NotaEntrada{nullptr, "DS_NotaEntrada"};
    velta::db::Query Q_Conversao{"Q_Conversao"};
    velta::db::Query Q_ConversaoOrigem{"Q_ConversaoOrigem"};
    velta::db::DataSource ds_ConversaoOrigem{nullptr, "ds_ConversaoOrigem"};
    velta::db::Query Q_ConversaoDestino{"Q_ConversaoDestino"};
    velta::db::DataSource ds_ConversaoDestino{nullptr, "ds_ConversaoDestino"};
    velta::db::Query Q_TitulosAdiantamento{"Q_TitulosAdiantamento"};
    velta::db::DataSource DS_TitulosAdiantamento{nullptr, "DS_TitulosAdiantamento"};
    velta::db::Query Q_Aux{"Q_Aux"};
    velta::db::Query Q_Total{"Q_Total"};
    velta::db::DataSource Ds_Total{nullptr, "Ds_Total"};
    velta::db::Query Q_TipoBaixa{"Q_TipoBaixa"};
    velta::db::DataSource DS_TipoBaixa{nullptr, "DS_TipoBaixa"};
    velta::db::Query Q_HistoricoCancelamentoPagFor{"Q_HistoricoCancelamentoPagFor"};
    velta::db::DataSource DTS_HistoricoCancelamentoPagFor{nullptr,
                                                          "DTS_HistoricoCancelamentoPagFor"};
    velta::db::Query Q_HistoricoAprovacao{"Q_HistoricoAprovacao"};
    velta::db::DataSource DS_HistoricoAprovacao{nullptr, "DS_HistoricoAprovacao"};
    velta::db::Query Q_Parametros{"Q_Parametros"};

    // ---- public fields
    std::string sql_baixa;
    int gerou_parcela = 0;
    bool v_nota_entrada_fechado = false;
    bool altera_distribuicao = false;
    int plano_contas_unificado = 0;
    bool nao_gravou = false;
    bool AtivaOuDesativa = false;
    bool AdiantamentoFornecedorDetalhe = false;

    // ---- the dialog (U_Titulo_Pagar_Detalhe.cpp)
    void FormCreate(velta::ui::Component* Sender) override;
    void FormDestroy(velta::ui::Component* Sender);
    void FormClose(velta::ui::Component* Sender, velta::ui::CloseAction& Action) override;
    void B_GravaClick(velta::ui::Component* Sender) override;
    void B_NovoClick(velta::ui::Component* Sender) override;
    void PageControl1Change(velta::ui::Component* Sender);
    // Posts MainTable, applies and commits its cache and edits again; no
    // transaction of its own (goods-return mode).
    void Gravar(velta::db::Query& tabela);
    // The stored title into the cached record, nothing written.
    void RecarregaTitulo();

    // ---- showing a title (U_Titulo_Pagar_Detalhe_Show.cpp)
    void FormShow(velta::ui::Component* Sender) override;
    void AtivaDesativaControle();
    void AjustaDataEmissao();
    void VerificaTitulosCompensados();

    // ---- header and amounts (U_Titulo_Pagar_Detalhe_Campos.cpp)
    // The supplier's CNPJ (or CPF) beside its name, with its mask.
    void MostraCnpjFornecedor();
    void b_EmpresaClick(velta::ui::Component* Sender);
    void DBEdit20Exit(velta::ui::Component* Sender);
    void B_LocalClick(velta::ui::Component* Sender);
    void DBEdit13Exit(velta::ui::Component* Sender);
    void B_EspecieClick(velta::ui::Component* Sender);
    void DBEdit15Exit(velta::ui::Component* Sender);
    void DBEdit1Exit(velta::ui::Component* Sender);
    void b_FornecedorClick(velta::ui::Component* Sender);
    void DBEdit2Exit(velta::ui::Component* Sender);
    void b_BancoClick(velta::ui::Component* Sender);
    void DBEdit10Exit(velta::ui::Component* Sender);
    void b_indiceClick(velta::ui::Component* Sender);
    void DBEdit4Exit(velta::ui::Component* Sender);
    void DBDateEdit2Exit(velta::ui::Component* Sender);
    void DBDateEdit3Exit(velta::ui::Component* Sender);
    void DBEdit8Exit(velta::ui::Component* Sender);
    void dbMultaPercExit(velta::ui::Component* Sender);
    void dbMoraPercExit(velta::ui::Component* Sender);
    void DBEdit9Exit(velta::ui::Component* Sender);
    void DBEdit12Exit(velta::ui::Component* Sender);
    void DBEdit16Exit(velta::ui::Component* Sender);
    void AdrockDBCalcEdit4Exit(velta::ui::Component* Sender);
    void DBComboBox1Exit(velta::ui::Component* Sender);
    void dbEdtTaxaBoletoExit(velta::ui::Component* Sender);
    void DBEdit7Exit(velta::ui::Component* Sender);
    void Calcula_Valor_Liquido();
    velta::rtl::Currency CalculaValorLiquidoTitulo();
    velta::rtl::Currency ValorBaixadoSemModalidade();
    void AtualizaFechamentoCambio();
    double ValorIndiceHoje(double indice);
    std::string CifraMoeda(double indice);
    void ValidaEmpresaPermitida(int empresa, velta::ui::WinControl& controle);
    void SugereEmpresaLocal();
    double ArredondaValor(int casas, double valor);

    // ---- payment history (U_Titulo_Pagar_Detalhe_Historico.cpp)
    void PreparaHistorico();
    void AbreHistorico();
    void AbreResumo();
    void AjustaPaineisMoeda(bool estrangeira);
    void Q_BaixaAfterOpen(velta::db::Dataset& DataSet);
    void Q_ResumoAfterOpen(velta::db::Dataset& DataSet);
    void b_imprimirClick(velta::ui::Component* Sender);
    std::unique_ptr<velta::report::Report> RB_Relatorio();

    // ---- origin and its documents (U_Titulo_Pagar_Detalhe_Origem.cpp)
    void RG_OrigemEnter(velta::ui::Component* Sender);
    void RG_OrigemChange(velta::ui::Component* Sender);
    void RG_OrigemClick(velta::ui::Component* Sender);
    void RG_OrigemExit(velta::ui::Component* Sender);
    void B_ContratoClick(velta::ui::Component* Sender);
    void DBEdit18Exit(velta::ui::Component* Sender);
    void b_MatriculaClick(velta::ui::Component* Sender);
    void btnOrdemVendaClick(velta::ui::Component* Sender);
    void edtOrdemExpExit(velta::ui::Component* Sender);
    void SpeedButton6Click(velta::ui::Component* Sender);
    void desabilita_origem_avulso();
    void habilita_origem_previsao();
    // The position of an origin letter in RG_Origem (-1 when absent).
    int PosicaoOrigem(const std::string& origem) const;

    // ---- instalments (U_Titulo_Pagar_Detalhe_Parcelas.cpp)
    void b_parcelaClick(velta::ui::Component* Sender);

    // ---- cost lines (U_Titulo_Pagar_Detalhe_Distribuicao.cpp)
    void b_adicionaClick(velta::ui::Component* Sender);
    void b_modificaClick(velta::ui::Component* Sender);
    void b_excluiClick(velta::ui::Component* Sender);
    // True when the user may (0) add, (1) change or (2) delete lines; else
    // shows the refusal and aborts.
    bool VerificaPermissaoDistribuicao(int Acao);
    // Aborts the caller's action with the mismatch message when the lines
    // do not add up to the title's value.
    void Verifica_Rateio();
    // (Re)creates the lines from the title's inbound invoice when its rules
    // call for it.
    void GeraCustoTituloPagar();
    // Reopens Q_Total_Custo for the title.
    void AbreTotalCusto();
    void Q_Custo_Titulo_PagarAfterInsert(velta::db::Dataset& DataSet);
    void Q_Custo_Titulo_PagarBeforePost(velta::db::Dataset& DataSet);
    void Q_Custo_Titulo_PagarAfterPost(velta::db::Dataset& DataSet);
    void Q_Custo_Titulo_PagarBeforeDelete(velta::db::Dataset& DataSet);
    void Q_Total_CustoAfterOpen(velta::db::Dataset& DataSet);
    void SpeedButton4Click(velta::ui::Component* Sender);
    void SpeedButton5Click(velta::ui::Component* Sender);
    void Edit2Exit(velta::ui::Component* Sender);

    // ---- payment modalities (U_Titulo_Pagar_Detalhe_Modalidades.cpp)
    void SpeedButton1Click(velta::ui::Component* Sender);
    void SpeedButton2Click(velta::ui::Component* Sender);
    void SpeedButton3Click(velta::ui::Component* Sender);
    void Q_Titulo_ModalidadeAfterOpen(velta::db::Dataset& DataSet);
    void Q_Titulo_ModalidadeAfterInsert(velta::db::Dataset& DataSet);
    void Q_Titulo_ModalidadeBeforePost(velta::db::Dataset& DataSet);

    // ---- occurrences (U_Titulo_Pagar_Detalhe_Ocorrencias.cpp)
    void b_add_ocorrenciaClick(velta::ui::Component* Sender);
    void b_del_ocorrenciaClick(velta::ui::Component* Sender);
    void DBGrid4CellClick(velta::ui::DBGridColumn& Column);
    void Q_HistoricoOcorrenciaAfterInsert(velta::db::Dataset& DataSet);
    void Q_HistoricoOcorrenciaBeforePost(velta::db::Dataset& DataSet);
    void Q_HistoricoOcorrenciaAfterPost(velta::db::Dataset& DataSet);
    void Q_HistoricoOcorrenciaBeforeDelete(velta::db::Dataset& DataSet);

    // ---- attachments (U_Titulo_Pagar_Detalhe_Arquivos.cpp)
    void tabAnexosShow(velta::ui::Component* Sender);
    void Q_TituloPagarAnexosAfterOpen(velta::db::Dataset& DataSet);
    void Q_TituloPagarAnexosAfterInsert(velta::db::Dataset& DataSet);
    void Q_TituloPagarAnexosBeforePost(velta::db::Dataset& DataSet);
    void Q_TituloPagarAnexosAfterPost(velta::db::Dataset& DataSet);
    void B_AdicionaAnexosClick(velta::ui::Component* Sender);
    void B_ModificaAnexosClick(velta::ui::Component* Sender);
    void B_ExcluiAnexosClick(velta::ui::Component* Sender);
    void cxGridAnexosDBTVDblClick(velta::ui::Component* Sender);
    // The attachments of the current inbound invoice and of its titles.
    void B_AnexosNotaEntradaClick(velta::ui::Component* Sender);
    // The attachment written to the session's temporary folder and opened.
    void cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(velta::ui::Component* Sender);

    // ---- payee (U_Titulo_Pagar_Detalhe_Favorecido.cpp)
    void btnFavorecidoClick(velta::ui::Component* Sender);
    void edtFavorecidoExit(velta::ui::Component* Sender);
    void MascaraFavorecido(const std::string& tipoPessoa);

    // The list that owns the title (nullptr when shown alone).
    TF_Titulo_Pagar* Lista() const;

private:
    int oldOrigem = 0;
    bool impressaoAjustada_ = false;
    bool saindoOrigem_ = false;
    void ConfiguraTela();
    void ConfiguraDocumento();
    void ConfiguraAbas();
    void ConfiguraConsultas();
    void ConfiguraHistorico();
    void ConfiguraOrigens();
    void ConfiguraCustos();
    void ConfiguraModalidades();
    void ConfiguraOcorrencias();
    void ConfiguraAnexos();
    void HabilitaBotoesAnexos();
    // A title still being inserted is saved before its attachments change.
    void SalvaTituloNovoAntesDoAnexo();
    // An open title in edit (and, with `inserindoTambem`, a new one) is
    // saved before its occurrences change, then edited again.
    void SalvaAntesDaOcorrencia(bool inserindoTambem);
    void ReabreModalidades(bool linhas);
    bool ValorAlterado() const;
    // Opens the global search its caller prepared (answer in its second
    // column) and puts the answer into the title's `campo`, editing the
    // title first; false when nothing was chosen.
    bool RecebePesquisa(const char* campo, bool wordSearch);
    // The title's field (MainTable), or nullptr without a title.
    velta::db::Field* Campo(const char* nome) const;
    double Numero(const char* nome) const;
    std::string Texto(const char* nome) const;
    bool Editando() const;
    bool ModoDevolucao() const;
    // The title's key as a Variant (Null without a title).
    velta::rtl::Variant Chave() const;
    void ReabreComChave(velta::db::Query& q, const char* parametro);
    void Habilita(std::initializer_list<velta::ui::Control*> controles, bool habilita);
};

extern TF_Titulo_Pagar_Detalhe* F_Titulo_Pagar_Detalhe;

// Set while the inbound-invoice detail is open (that screen's own global).
class TF_Nota_Entrada_Detalhe_Novo;
extern TF_Nota_Entrada_Detalhe_Novo* F_Nota_Entrada_Detalhe_Novo;
