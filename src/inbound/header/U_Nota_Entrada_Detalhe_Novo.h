#pragma once

// TF_Nota_Entrada_Detalhe_Novo ("Detalhes Nota Entrada"): one inbound invoice
// of the list screen, edited on the list's record Q_Nota_Entrada (the list
// owns it; every data control binds to the list's DS_Nota_Entrada): the
// partner, category and document data, the items tab and the lower tabs,
// the values, and the close/reopen button whose caption tells which of the
// two the next click does.
//
// The surface follows the invoice's situation: "F", "C" and "R" are read
// only, "O" (sent to analysis) leaves only the conference, items and
// purchase-divergence tabs and the analysis button. The key fields lock as
// soon as the invoice has an item or a payable title.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/forms/C_DetailGrid2.h"
#include "framework/global/DataBaseAccess.h"
#include "inbound/header/EstiloDivergencia.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/KitGrid.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Timer.h"

class TF_Nota_Entrada_Detalhe_Item_Novo;
class TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo;
class TF_Nota_Entrada_Detalhe_Custo_Novo;
class TF_Nota_Entrada_Frete_Novo;
class TF_Nota_Entrada_Detalhe_Tributacao_Novo;
class TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo;
class TManagerEdoc;
class TF_Nota_Entrada_Detalhe_Anexos_Novo;
class TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo;

class TF_Nota_Entrada_Detalhe_Novo : public TF_DetailGrid2 {
    VELTA_UI_CLASS("TF_Nota_Entrada_Detalhe_Novo")
public:
    // `fonte`: the list's DS_Nota_Entrada.
    TF_Nota_Entrada_Detalhe_Novo(velta::ui::Component* AOwner, velta::db::DataSource* fonte);
    ~TF_Nota_Entrada_Detalhe_Novo() override;

    // ---- header panel
    velta::ui::Panel pnTopoEsquerdo{this, "pnTopoEsquerdo"};
    velta::ui::Panel Panel1{this, "Panel1"};
    velta::ui::Label Label28{this, "Label28"};
    velta::ui::DBEdit DBEdit28{this, "DBEdit28"};  // SEQUENCIAL_CATEGORIA_ENTRADA
    velta::ui::SpeedButton b_categoria{this, "b_categoria"};
    velta::ui::Label lbNomeCategoria{this, "lbNomeCategoria"};
    velta::ui::Label Label1{this, "Label1"};
    velta::ui::DBEdit DBEdit1{this, "DBEdit1"};  // CODIGO_FORNECEDOR or CODIGO_CLIENTE
    velta::ui::SpeedButton b_fornecedor{this, "b_fornecedor"};
    velta::ui::Label Label2{this, "Label2"};
    velta::ui::DBEdit DBEdtCNPJPessoa{this, "DBEdtCNPJPessoa"};  // CGC_FORNECEDOR / CGC_CLIENTE
    velta::ui::Label lbRazaoSocial{this, "lbRazaoSocial"};
    velta::ui::Panel panel_propriedade{this, "panel_propriedade"};
    velta::ui::Label Label32{this, "Label32"};
    velta::ui::DBEdit DBEdit32{this, "DBEdit32"};  // ID_PROPRIEDADE_RURAL
    velta::ui::SpeedButton b_propriedade{this, "b_propriedade"};
    velta::ui::DBText DBText15{this, "DBText15"};  // DESC_PROPRIEDADE_RURAL
    velta::ui::Label Label4{this, "Label4"};
    velta::ui::DBEdit DBEdit4{this, "DBEdit4"};  // NOTA_ENTRADA
    velta::ui::Label Label25{this, "Label25"};
    velta::ui::DBEdit DBEdit25{this, "DBEdit25"};  // DOCUMENTO
    velta::ui::Label Label29{this, "Label29"};
    velta::ui::DBEdit DBEdit30{this, "DBEdit30"};  // NUMERO_COMPLEMENTO
    velta::ui::Label Label5{this, "Label5"};
    velta::ui::DBEdit DBEdit2{this, "DBEdit2"};  // ESPECIE
    velta::ui::Label Label6{this, "Label6"};
    velta::ui::DBEdit DBEdit3{this, "DBEdit3"};  // SERIE
    velta::ui::Label Label7{this, "Label7"};
    velta::ui::DBDateEdit DBDateEdit1{this, "DBDateEdit1"};  // DATA_ENTRADA
    velta::ui::Label Label8{this, "Label8"};
    velta::ui::DBDateEdit dbDataEmissao{this, "dbDataEmissao"};  // DATA_EMISSAO
    velta::ui::Label Label31{this, "Label31"};
    velta::ui::DBEdit DBEdit31{this, "DBEdit31"};  // CODIGO_INDICE
    velta::ui::SpeedButton b_moeda{this, "b_moeda"};
    velta::ui::Label Label9{this, "Label9"};
    velta::ui::DBEdit DBEdtModeloDocumento{this,
                                           "DBEdtModeloDocumento"};  // CODIGO_MODELO_DOCUMENTO
    velta::ui::Label Label10{this, "Label10"};
    velta::ui::DBEdit DBEdit_ChaveAcessoNFe{this, "DBEdit_ChaveAcessoNFe"};  // CHAVE_ACESSO_NFE
    // the access key at SEFAZ: query and synchronisation buttons, result
    // marks and the label that the timer clears
    velta::ui::Panel PnConsultaChaveAcesso{this, "PnConsultaChaveAcesso"};
    velta::ui::SpeedButton SBConsultaSEFAZ{this, "SBConsultaSEFAZ"};
    velta::ui::SpeedButton SBSinconizaSEFAZ{this, "SBSinconizaSEFAZ"};
    velta::ui::SpeedButton SBResultadoSefazOk{this, "SBResultadoSefazOk"};
    velta::ui::SpeedButton SBResultadoSefazErro{this, "SBResultadoSefazErro"};
    velta::ui::Label LblResultadoSefaz{this, "LblResultadoSefaz"};
    velta::ui::Timer TimerSefaz{this, "TimerSefaz"};
    // Shown by the list while its current invoice is an imported one.
    velta::ui::Image imgChaveValidaSefaz{this, "imgChaveValidaSefaz"};
    velta::ui::Label Label34{this, "Label34"};
    velta::ui::DBEdit DBEdit5{this, "DBEdit5"};  // CODIGO_EMPRESA
    velta::ui::SpeedButton b_empresa{this, "b_empresa"};
    velta::ui::DBText txtEmpresa{this, "txtEmpresa"};  // RAZAO_SOCIAL_EMPRESA
    velta::ui::Panel panel_Solicitante{this, "panel_Solicitante"};
    velta::ui::Label Label35{this, "Label35"};
    velta::ui::DBEdit DBEdit11{this, "DBEdit11"};  // CODIGO_FUNCIONARIO
    velta::ui::SpeedButton b_solicitante{this, "b_solicitante"};
    velta::ui::DBText txtSolicitante{this, "txtSolicitante"};  // NOME
    // the expense contract and the instalment the invoice pays
    velta::ui::GroupBox grbContratoDespesas{this, "grbContratoDespesas"};
    velta::ui::DBEdit edtContrato{this, "edtContrato"};  // ID_CONTRATO
    velta::ui::SpeedButton btnContrato{this, "btnContrato"};
    velta::ui::DBText txtContrato{this, "txtContrato"};  // DESCRICAO_CONTRATO
    velta::ui::DBEdit edtParcela{this, "edtParcela"};    // NUMERO_TITULO
    velta::ui::SpeedButton btnParcela{this, "btnParcela"};
    velta::ui::DBText txtValor{this, "txtValor"};                        // VALOR_TITULO
    velta::ui::DBDateEdit edtDataVencimento{this, "edtDataVencimento"};  // VENCIMENTO_PARCELA
    // the commission settlement the invoice pays: a sales agent's, or an
    // entity's purchase commission or purchase freight
    velta::ui::Panel PnlContaCorrente{this, "PnlContaCorrente"};
    velta::ui::Label Label36{this, "Label36"};
    velta::ui::DBEdit DBContaCorrente{this, "DBContaCorrente"};  // ID_CONTA_CORRENTE_AGENTE
    velta::ui::SpeedButton SbtContaCorrente{this, "SbtContaCorrente"};
    velta::ui::Panel Pnl_FechamentoComissaEntidade{this, "Pnl_FechamentoComissaEntidade"};
    velta::ui::Label Lb_ComissaoEntidade{this, "Lb_ComissaoEntidade"};
    velta::ui::DBEdit DBE_ComissaoEntidade{this,
                                           "DBE_ComissaoEntidade"};  // ID_CONTA_CORRENTE_ENTIDADE
    velta::ui::SpeedButton b_comissaoentidade{this, "b_comissaoentidade"};
    velta::ui::Label lbSituacao{this, "lbSituacao"};
    velta::ui::DBText DBTextSituacao{this, "DBTextSituacao"};  // DESCRICAO_SITUACAO
    // the invoice's observations and, on an ICMS transfer, the fiscal
    // information beside them
    velta::ui::Panel pnObservacao{this, "pnObservacao"};
    velta::ui::GroupBox grpObservacao{this, "grpObservacao"};
    velta::ui::DBMemo DBMemoObservacao{this, "DBMemoObservacao"};  // OBSERVACOES
    velta::ui::GroupBox grpInformacoesfisco{this, "grpInformacoesfisco"};
    velta::ui::DBMemo DBMemoInformacoesFisco{
        this, "DBMemoInformacoesFisco"};  // INFORMACOES_ADICIONAIS_FISCO

    // ---- the action panel
    velta::ui::Panel Panel7{this, "Panel7"};
    velta::ui::Button b_conferir_nota{this, "b_conferir_nota"};
    velta::ui::Button b_baixar{this, "b_baixar"};
    velta::ui::Button b_reabrir{this, "b_reabrir"};
    velta::ui::Button btnProtocolo{this, "btnProtocolo"};
    velta::ui::Button b_EnviarAnalise{this, "b_EnviarAnalise"};
    velta::ui::MenuItem N5{this, "N5"};
    velta::ui::MenuItem FecharNota1{this, "FecharNota1"};
    velta::ui::MenuItem BaixarDivergncias1{this, "BaixarDivergncias1"};
    velta::ui::MenuItem ReabrirDivergncias1{this, "ReabrirDivergncias1"};
    velta::ui::MenuItem Protocolo1{this, "Protocolo1"};

    // ---- the freight letter the invoice came from
    velta::ui::GroupBox gbCartaFrete{this, "gbCartaFrete"};
    velta::ui::DBText DBTextCartaFrete{this, "DBTextCartaFrete"};

    // ---- tabs
    velta::ui::PageControl PageControl1{this, "PageControl1"};
    velta::ui::TabSheet TabSheetItens{this, "TabSheetItens"};
    velta::ui::TabSheet TabSheetImpostos{this, "TabSheetImpostos"};
    velta::ui::TabSheet TabSheetFrete{this, "TabSheetFrete"};
    velta::ui::TabSheet TabSheetCusto{this, "TabSheetCusto"};
    velta::ui::TabSheet TabSheetEquipamento{this, "TabSheetEquipamento"};
    velta::ui::TabSheet TabInvoice{this, "TabInvoice"};
    velta::ui::TabSheet tsDocumentosRelacionados{this, "tsDocumentosRelacionados"};
    velta::ui::TabSheet tabAnexos{this, "tabAnexos"};
    velta::ui::TabSheet TabSheetConferencia{this, "TabSheetConferencia"};
    velta::ui::PageControl pgcConferencia{this, "pgcConferencia"};
    velta::ui::TabSheet tbsDivergenciaNota{this, "tbsDivergenciaNota"};
    velta::ui::TabSheet tbsDivergenciaCompra{this, "tbsDivergenciaCompra"};
    velta::ui::TabSheet tbsDivergenciaResolvida{this, "tbsDivergenciaResolvida"};
    // the divergence console's pages (U_..._Analise.cpp)
    velta::ui::DBGrid grdDivergenciaCompra{this, "grdDivergenciaCompra"};
    velta::ui::Panel pnlOcorrenciaCompra{this, "pnlOcorrenciaCompra"};
    velta::ui::Label lblOcorrencia{this, "lblOcorrencia"};
    velta::ui::DBText txtOcorrencia{this, "txtOcorrencia"};
    velta::ui::DBText txtSituacaoOcorrencia{this, "txtSituacaoOcorrencia"};
    velta::ui::DBGrid grdItensOcorrencias{this, "grdItensOcorrencias"};
    // items tab
    velta::ui::Panel Panel8{this, "Panel8"};
    velta::ui::Button b_add_item{this, "b_add_item"};
    velta::ui::Button b_modifica_item{this, "b_modifica_item"};
    velta::ui::Button b_exclui_item{this, "b_exclui_item"};
    velta::ui::DBGrid grd_ItensEntrada{this, "grd_ItensEntrada"};
    // ticking every item, and the quick search by code or description
    velta::ui::Button b_MarcarTodos{this, "b_MarcarTodos"};
    velta::ui::Button b_DesmarcarTodos{this, "b_DesmarcarTodos"};
    velta::ui::Label lblPesq{this, "lblPesq"};
    velta::ui::ComboBox cbCampoPesq{this, "cbCampoPesq"};
    velta::ui::Edit edtPesq{this, "edtPesq"};
    // taxes tab: the CFOP of the tax lines and "Processar"
    velta::ui::Panel pnlNatureza{this, "pnlNatureza"};
    velta::ui::Label lblNatureza{this, "lblNatureza"};
    velta::ui::ComboBox Edit1{this, "Edit1"};
    velta::ui::SpeedButton SpeedButton1{this, "SpeedButton1"};
    velta::ui::Label lblNomeNatureza{this, "lblNomeNatureza"};
    velta::ui::Button b_gera_tributacao{this, "b_gera_tributacao"};
    // financial tab
    velta::ui::GroupBox GrTitulo{this, "GrTitulo"};
    velta::ui::DBGrid grd_Titulo_Pagar{this, "grd_Titulo_Pagar"};
    velta::ui::Panel Panel35{this, "Panel35"};
    velta::ui::Button b_add_vencimento{this, "b_add_vencimento"};
    velta::ui::Button b_modifica_vencimento{this, "b_modifica_vencimento"};
    velta::ui::Button b_exclui_vencimento{this, "b_exclui_vencimento"};

    // ---- the lower tabs: transport, accounting, energy
    velta::ui::Panel pnlPageControl2{this, "pnlPageControl2"};
    velta::ui::PageControl PageControl2{this, "PageControl2"};
    velta::ui::TabSheet tbsTransporte{this, "tbsTransporte"};
    velta::ui::TabSheet tbsContabil{this, "tbsContabil"};
    // "Contábil": the invoice's own commitment (an account number under the
    // unified chart) and cost object.
    velta::ui::Label L_Empenho{this, "L_Empenho"};
    velta::ui::DBEdit DBEdit23{this, "DBEdit23"};  // CODIGO_EMPENHO
    velta::ui::SpeedButton b_empenho{this, "b_empenho"};
    velta::ui::DBText DBText4{this, "DBText4"};  // DESCRICAO_EMPENHO
    velta::ui::Label L_ObjetoCusto{this, "L_ObjetoCusto"};
    velta::ui::DBEdit DBEdit24{this, "DBEdit24"};  // CODIGO_OBJETO_CUSTO
    velta::ui::SpeedButton b_objeto_custo{this, "b_objeto_custo"};
    velta::ui::DBText DBText5{this, "DBText5"};  // DESCRICAO_OBJETO_CUSTO
    velta::ui::TabSheet tbsEnergia{this, "tbsEnergia"};
    // the energy tab: connection type and voltage group of an electricity bill
    velta::ui::Label lblTipoLigacao{this, "lblTipoLigacao"};
    velta::ui::DBLookupComboBox cmbTipoLigacao{this, "cmbTipoLigacao"};  // CODIGO_TIPO_LIGACAO
    velta::ui::Label lblGrupoTensao{this, "lblGrupoTensao"};
    velta::ui::DBLookupComboBox cmbGrupoTensao{this, "cmbGrupoTensao"};  // CODIGO_GRUPO_TENSAO
    // the transport tab: freight and transport modality, volumes on the
    // first row; carrier, plate and the freight route on the inner panel
    velta::ui::Panel Pn_Transporte{this, "Pn_Transporte"};
    velta::ui::Panel Pn_ModalidadeFrete{this, "Pn_ModalidadeFrete"};
    velta::ui::Label lblModalidadeFrete{this, "lblModalidadeFrete"};
    velta::ui::DBLookupComboBox DBLookupComboBox2{this, "DBLookupComboBox2"};  // TIPO_FRETE
    velta::ui::Panel Pn_ModalidadeTransporte{this, "Pn_ModalidadeTransporte"};
    velta::ui::Label lblModalidadeTransporte{this, "lblModalidadeTransporte"};
    velta::ui::DBEdit DBEdit17{this, "DBEdit17"};  // CODIGO_MODALIDADE_TRANSPORTE
    velta::ui::SpeedButton b_modalidade{this, "b_modalidade"};
    velta::ui::DBText DBText19{this, "DBText19"};  // DESCRICAO_MODALIDADE_TRANSP
    velta::ui::Panel PnlQuantVol{this, "PnlQuantVol"};
    velta::ui::Label lblQuantidadeVolumes{this, "lblQuantidadeVolumes"};
    velta::ui::DBEdit DBEdit12{this, "DBEdit12"};  // QUANTIDADE_VOLUMES
    velta::ui::Label lblEspecieVolumes{this, "lblEspecieVolumes"};
    velta::ui::DBEdit DBEdit18{this, "DBEdit18"};  // ESPECIE_VOLUMES
    velta::ui::Panel Pn_TransporteInterno{this, "Pn_TransporteInterno"};
    velta::ui::Label lblCidadeOrigem{this, "lblCidadeOrigem"};
    velta::ui::DBEdit DBEdit19{this, "DBEdit19"};  // ORIGEM_FRETE
    velta::ui::SpeedButton btnCidadeOrigem{this, "btnCidadeOrigem"};
    velta::ui::DBText DBText3{this, "DBText3"};  // CID_ORIG_DESC
    velta::ui::Label lblCidadeDestino{this, "lblCidadeDestino"};
    velta::ui::DBEdit DBEdit22{this, "DBEdit22"};  // DESTINO_FRETE
    velta::ui::SpeedButton btnCidadeDestino{this, "btnCidadeDestino"};
    velta::ui::DBText DBText20{this, "DBText20"};  // CID_DEST_DESC
    velta::ui::Label Label20{this, "Label20"};
    velta::ui::DBEdit DBEdit13{this, "DBEdit13"};  // SEQUENCIAL_TRANSPORTADORA
    velta::ui::SpeedButton b_transportadora{this, "b_transportadora"};
    velta::ui::DBText DBText18{this, "DBText18"};  // RAZAO_SOCIAL (the carrier's)
    velta::ui::Label Label18{this, "Label18"};
    velta::ui::DBEdit DBEdit14{this, "DBEdit14"};  // PLACA_VEICULO
    velta::ui::Label Label21{this, "Label21"};
    velta::ui::DBEdit DBEdit15{this, "DBEdit15"};  // UF_PLACA
    // ---- the invoice a complement invoice completes
    velta::ui::Label lbNFOrigem{this, "lbNFOrigem"};
    velta::ui::DBEdit dbNFOrigem{this, "dbNFOrigem"};  // NOTA_COMPLEMENTO
    velta::ui::Label lbSerieOrigem{this, "lbSerieOrigem"};
    velta::ui::DBEdit dbSerieOrigem{this, "dbSerieOrigem"};  // SERIE_COMPLEMENTO

    // ---- values
    velta::ui::Panel Panel3{this, "Panel3"};
    velta::ui::Label Label11{this, "Label11"};
    velta::ui::DBEdit DBEdit7{this, "DBEdit7"};  // TOTAL_PRODUTOS
    velta::ui::Label Label12{this, "Label12"};
    velta::ui::DBEdit DBEdit6{this, "DBEdit6"};  // FRETE
    velta::ui::Label Label13{this, "Label13"};
    velta::ui::DBEdit DBEdit27{this, "DBEdit27"};  // VALOR_IPI
    velta::ui::Label Label14{this, "Label14"};
    velta::ui::DBEdit DBEdit29{this, "DBEdit29"};  // VALOR_SERVICO
    velta::ui::Label Label15{this, "Label15"};
    velta::ui::DBEdit DBEdit8{this, "DBEdit8"};  // DESCONTOS
    velta::ui::Label Label16{this, "Label16"};
    velta::ui::DBEdit DBEdit9{this, "DBEdit9"};  // DESPESAS_ACESSORIAS
    velta::ui::Label Label17{this, "Label17"};
    velta::ui::DBEdit DBEdit26{this, "DBEdit26"};  // SUBSTITUICAO_ICMS
    velta::ui::Label Label19{this, "Label19"};
    velta::ui::DBEdit DBEdit10{this, "DBEdit10"};  // VALOR_TOTAL

    // ---- datasets owned by the header
    velta::db::Query Q_Parametros{"Q_Parametros"};
    velta::db::Query Q_Item_Entrada{"Q_Item_Entrada"};
    velta::db::UpdateSQL Upd_Item_Entrada{"Upd_Item_Entrada"};
    velta::db::DataSource DS_Item_Entrada{&Q_Item_Entrada, "DS_Item_Entrada"};
    velta::db::Query Q_Titulo_Pagar{"Q_Titulo_Pagar"};
    velta::db::DataSource DS_Titulo_Pagar{&Q_Titulo_Pagar, "DS_Titulo_Pagar"};
    velta::db::Query Q_VerificaNotasReferenciadas{"Q_VerificaNotasReferenciadas"};
    velta::db::Query Q_CartaFrete{"Q_CartaFrete"};
    velta::db::Query Q_EspecieSerie{"Q_EspecieSerie"};
    velta::db::DataSource DS_CartaFrete{&Q_CartaFrete, "DS_CartaFrete"};
    velta::db::Query Q_ParametrosEDoc{"Q_ParametrosEDoc"};
    velta::db::Query qryTipoLigacao{"qryTipoLigacao"};
    velta::db::DataSource dsTipoLigacao{&qryTipoLigacao, "dsTipoLigacao"};
    velta::db::Query qryGrupoTensao{"qryGrupoTensao"};
    velta::db::DataSource dsGrupoTensao{&qryGrupoTensao, "dsGrupoTensao"};
    velta::db::Query Q_ModalidadeFrete{"Q_ModalidadeFrete"};
    velta::db::DataSource DS_ModalidadeFrete{&Q_ModalidadeFrete, "DS_ModalidadeFrete"};
    velta::db::Query Q_ModalidadeTransporte{"Q_ModalidadeTransporte"};

    // ---- form state
    int auxT = 0;
    int GERAR_ITEM_ENTRADA = 0;
    // The configuration's unified chart of accounts (1), read on show.
    int plano_contas_unificado = 0;
    int obriga_ordem_compra = 1;
    int contrato_despesa = 0;
    bool valida_comissao = false;
    bool valida_comissao_compra = false;
    bool valida_fechamento_frete_compra = false;
    int solicita_boletim_ocorrencia = 0;
    int utiliza_registroc100 = 0;
    int vObrigatorioTituloPagar = 0;
    int vRealizaApontamentoRetornoNotaRemessa = 0;
    int v_credito_icms_ativo_permanente = 0;
    int vNFE_Produtor_Rural = 0;
    int vNF_Frete = 0;
    int exige_ordem_abastecimento = 0;
    bool v_atualiza_boletim = false;
    int NFE_transferenciaICMS = 0;
    double NFeEstorno = 0;
    // The number the category proposed for a new own document (drawn again
    // under the lock when the invoice is stored, unless typed over).
    double numero_proposto = 0;
    bool v_nf_importacao_cat108 = false;
    bool vSelecao = false;
    bool V_Carrega_CPF_CNPJ = false;
    bool encontrouDivergencia = false;
    double numero_antigo = 0;
    double v_codigo_cliente_old = 0;
    // The code chosen in the partner search; 0 otherwise.
    double codigo_fornecedor_pesquisa_lupa = 0;
    std::string vCGCFornecedorold;
    double v_codigo_fornecedor_old = 0;
    double v_sequencial_categoria_entrada_old = 0;
    std::string v_codigo_modelo_documento_old;
    velta::rtl::Currency new_total_produtos, old_total_produtos;
    velta::rtl::Currency new_descontos, old_descontos;
    velta::rtl::Currency new_despesas_acessorias, old_despesas_acessorias;
    // The key at SEFAZ: "N" (fine or not queried), "NÃO LOCALIZADA" or the
    // situation word of a key that is not authorised.
    std::string ErroChaveAcessoSefaz = "N";
    std::string v_ChaveAcessoNfe;
    int SincronizaTecnoSpeed = 0;
    std::string ServerURL;

    // ---- the sub-dialogs this header owns
    TF_Nota_Entrada_Detalhe_Item_Novo* F_Item = nullptr;

    // ---- showing, situation and tabs
    void FormCreate(velta::ui::Component* Sender) override;
    void FormShow(velta::ui::Component* Sender) override;
    void FormClose(velta::ui::Component* Sender, velta::ui::CloseAction& Action) override;
    void ativaDesativaTela(bool status);
    void habilitaDesabilitaCampos();
    void habilitaTelaAnalise(bool flag);
    void PageControl1Change(velta::ui::Component* Sender);
    // The partner block bound to the supplier (0) or the client columns (1).
    void HabilitaFornecedorOuCliente(double devolucao);
    // The situation of the NF-e the company issued for the invoice, "D" when
    // there is none.
    std::string retornaSituacaoNfe(double sequencial_nota);
    // True exactly when the situation leaves the surface editable.
    bool SituacaoEditavel() const;

    // ---- category
    // Applies the invoice's category: partner mode, document defaults and
    // own numbering, tabs and the flags the other rules read.
    void DBEdit28Exit(velta::ui::Component* Sender);
    // The active categories the user may use; the requester is cleared
    // first, also when the search is cancelled.
    void b_categoriaClick(velta::ui::Component* Sender);
    // The species and series of the header's model (not on a closed
    // invoice; the species only on a new one), then the rural producer's.
    void aplicaEspecieSerieModelo(bool inserindo);
    void aplicaEspecieSerieProdutor();
    // The lower panel shows when one of its tabs does.
    void exibePageControlInferior();
    // The next number of an own return: 1 + the highest outbound and own
    // inbound number of the company, species and series.
    double ProximoNumeroDevolucao(const velta::rtl::Variant& empresa, const std::string& especie,
                                  const std::string& serie);

    // ---- the destination state of a freight invoice, on the financial
    // tab's top strip (U_..._UfDestino.cpp)
    velta::ui::Label lblUFDestino{this, "lblUFDestino"};
    velta::ui::DBLookupComboBox DBLookupComboBox1{this, "DBLookupComboBox1"};  // UF_DESTINO
    velta::db::Query Q_UF{"Q_UF"};
    velta::db::DataSource DS_UF{&Q_UF, "DS_UF"};
    void MontaUfDestino();
    // A freight category asks for the destination state; any other has none.
    void aplicaUfDestino(bool frete);

    // ---- partner
    void DBEdit1Enter(velta::ui::Component* Sender);
    void DBEdit1Exit(velta::ui::Component* Sender);
    void DBEdtCNPJPessoaExit(velta::ui::Component* Sender);
    void DBEdit32Exit(velta::ui::Component* Sender);
    // Every registered client (return) or supplier; the choice is validated
    // as if typed.
    void b_fornecedorClick(velta::ui::Component* Sender);
    // The rural properties of the partner's entity.
    void b_propriedadeClick(velta::ui::Component* Sender);
    // The property panel open (`existe`) or closed with the property cleared.
    void habilitaPropriedadeRural(bool existe);
    // The supplier by code or CNPJ (`porCnpj`): none leaves it empty, an
    // inactive one is refused, several under one CNPJ are chosen from.
    void validaFornecedor(bool porCnpj);
    void validaCliente(bool porCnpj);
    // The supplier chosen among those of one CNPJ; false when cancelled.
    bool escolheFornecedorPorCNPJ(const std::string& cnpj, velta::rtl::Variant& codigo);
    // The property panel open when the partner's entity has rural properties.
    void verificaPropriedadeRural();

private:
    // Leaving either partner edit (`porCnpj`: the CNPJ edit).
    void saiParceiro(bool porCnpj);
    // The supplier's country and entity kind: the plate mask, the number
    // mask and the property panel.
    void aplicaEntidadeFornecedor();
    // The partner's name shown beside its CNPJ.
    void exibeRazaoSocial();

public:
    // ---- document model and transport
    void DBEdtModeloDocumentoExit(velta::ui::Component* Sender);
    void DBEdit13Exit(velta::ui::Component* Sender);
    void b_transportadoraClick(velta::ui::Component* Sender);
    void DBEdit3Exit(velta::ui::Component* Sender);
    // The energy tab of an electricity bill (models 06, 28, 29, 66) with the
    // company's connection type and voltage group on a bill without them;
    // any other model has neither.
    void configuraAbaEnergia();
    // On a CT-e, the carrier registered for the partner's entity.
    void sugereTransportadoraParceiro();
    // The category's freight type and transport modality on a freight
    // document being edited; the transport block open or locked.
    void aplicaFreteCategoria();
    void desabilitaTransporte();
    void habilitaTransporte();
    void b_modalidadeClick(velta::ui::Component* Sender);
    void DBEdit17Exit(velta::ui::Component* Sender);
    void btnCidadeOrigemClick(velta::ui::Component* Sender);
    void btnCidadeDestinoClick(velta::ui::Component* Sender);
    void DBEdit19Exit(velta::ui::Component* Sender);
    void DBEdit22Exit(velta::ui::Component* Sender);

    // ---- look-ups: company, currency index, requester (a button or F3
    // searches, the exit fills the names)
    void b_empresaClick(velta::ui::Component* Sender);
    void DBEdit5Exit(velta::ui::Component* Sender);
    void b_moedaClick(velta::ui::Component* Sender);
    void DBEdit31Exit(velta::ui::Component* Sender);
    void b_solicitanteClick(velta::ui::Component* Sender);
    void DBEdit11Exit(velta::ui::Component* Sender);

    // ---- commission settlements
    void SbtContaCorrenteClick(velta::ui::Component* Sender);
    void DBContaCorrenteExit(velta::ui::Component* Sender);
    void b_comissaoentidadeClick(velta::ui::Component* Sender);
    void DBE_ComissaoEntidadeExit(velta::ui::Component* Sender);
    // The settlement panel of the category's flags.
    void exibeFechamentoComissao();
    // The fiscal-information group of an ICMS transfer (NFE_transferenciaICMS),
    // half the observations' width.
    void exibeInformacoesFisco();

    // ---- expense contract
    void btnContratoClick(velta::ui::Component* Sender);
    void edtContratoExit(velta::ui::Component* Sender);
    void btnParcelaClick(velta::ui::Component* Sender);
    void edtParcelaExit(velta::ui::Component* Sender);
    void edtDataVencimentoExit(velta::ui::Component* Sender);

    // ---- values
    void Valor_Total();
    void DBEdit7Enter(velta::ui::Component* Sender);
    void DBDateEdit1Enter(velta::ui::Component* Sender);
    void dbDataEmissaoEnter(velta::ui::Component* Sender);
    void DataComBoletim(velta::ui::DBDateEdit& data, const char* mensagem);
    void DBEdit9Enter(velta::ui::Component* Sender);
    void DBEdit7Exit(velta::ui::Component* Sender);
    void DBEdit8Exit(velta::ui::Component* Sender);
    void DBEdit9Exit(velta::ui::Component* Sender);
    void DBEdit10Enter(velta::ui::Component* Sender);
    // The invoice's discount and expenses apportioned over its items again
    // after one of the three value fields changed (a box and the silent stop
    // for expenses without products; manual taxes are asked about).
    void RecalculaImpostoItens();
    void reprocessaRateioItens();
    // The cent the apportionment left over goes to the item of highest
    // value and to its last distribution row; the average costs follow.
    void ajustaResiduoRateio(velta::rtl::Currency desconto, velta::rtl::Currency despesas,
                             double sequencial);
    // The items' freight, substitution tax, import tax and retained
    // mono-phase ICMS copied into the invoice, which is saved and edited again.
    void AtualizaValorNota();

    // ---- access key at SEFAZ
    // The key edit is open for an electronic model the company does not issue.
    void ExibeChaveAcesso();
    bool consultaChaveAcessoAtiva();
    void exibeConsultaSefaz();
    void DBEdit_ChaveAcessoNFeExit(velta::ui::Component* Sender);
    void SBConsultaSEFAZClick(velta::ui::Component* Sender);
    void SBSinconizaSEFAZClick(velta::ui::Component* Sender);
    // The company's store and server parameters; raises "Atenção! Host não
    // configurado para CNPJ …" when one is missing.
    TManagerEdoc& carregaParametrosXML();
    void consultaSituacaoChaveSefaz();
    void SincronizaDFeSefaz();
    void TimerSefazTimer(velta::ui::Component* Sender);
    // After the model exit: the key edit, the panel and the key checked again.
    void ChaveParaNovoModelo(const std::string& modelo);

    // ---- closing, reopening and saving
    // "&Fechar Nota" closes (the checks, then the divergences decide "F",
    // "D" or "V"); "&Reabrir Nota" reopens a closed invoice. The XML import
    // drives the close with importacaoXMLEmAndamento set.
    void b_conferir_notaClick(velta::ui::Component* Sender);
    void B_GravaClick(velta::ui::Component* Sender) override;
    void B_NovoClick(velta::ui::Component* Sender) override;
    // The database's divergences of the invoice set its situation.
    void Verifica_Divergencia();
    void b_baixarClick(velta::ui::Component* Sender);
    void b_reabrirClick(velta::ui::Component* Sender);
    // Both raise the silent abort after their box when they refuse.
    bool verificaInventarioFinalizado(const std::string& operacao);
    bool verificaApuracaoEncerrada(double sequencial);
    static std::string descricaoSituacaoSefaz(const std::string& letra);
    static std::string ufPorCodigoOrgaoSefaz(int codigo);
    // The document's situation at SEFAZ before closing, with the recipient's
    // confirmation of a received NF-e: the refusal's text, empty to go on.
    std::string verificaSituacaoSefazFechamento();
    // The commit handler: the reclassification webhook of a close or a
    // reopening, inside the save.
    void enviaWebhookReclassificacao(bool excluido);
    bool possuiItemEntradaComposto(double sequencial);
    // The divergence console's checks of a close (refusals raise the silent
    // abort); decides the complement invoice's link to its origin's
    // occurrences, written with the close.
    void verificaConsoleDivergencia();
    // A weight-break return whose weight differs beyond the company's limit
    // is refused (the import only marks it).
    void verificaQuebraPeso();
    // A return of occurrence bulletins under the financial return rule is
    // refused until the rule is chosen.
    void verificaRegraFinanceira();
    // The return lots of the invoice's occurrence bulletins.
    std::vector<velta::rtl::Variant> lotesDevolucao();
    // The reopening's refusal when the payable titles passed the financial
    // approval (the box shown): true.
    bool verificaAprovacaoFinanceira();
    // ---- the divergence workflow (U_..._Workflow.cpp): the write-off's
    // stamp (direct write-off) or the approval request's panel
    velta::ui::Panel Panel36{this, "Panel36"};
    velta::ui::Label lblDataBaixa{this, "lblDataBaixa"};
    velta::ui::DBText txtDataBaixa{this, "txtDataBaixa"};
    velta::ui::Label lblUsuarioBaixa{this, "lblUsuarioBaixa"};
    velta::ui::DBText txtUsuarioBaixa{this, "txtUsuarioBaixa"};
    velta::ui::Label lblJustificativaBaixa{this, "lblJustificativaBaixa"};
    velta::ui::DBText txtJustificativaBaixa{this, "txtJustificativaBaixa"};
    velta::ui::Panel pnlWorkflow{this, "pnlWorkflow"};
    velta::ui::Label lblDataWorkflow{this, "lblDataWorkflow"};
    velta::ui::DBText txtDataWorkflow{this, "txtDataWorkflow"};
    velta::ui::Label lblUsuarioWorkflow{this, "lblUsuarioWorkflow"};
    velta::ui::DBText txtUsuarioWorkflow{this, "txtUsuarioWorkflow"};
    velta::ui::Label lblSituacaoWorkflow{this, "lblSituacaoWorkflow"};
    velta::ui::DBText txtSituacaoWorkflow{this, "txtSituacaoWorkflow"};
    velta::ui::Label lblJustificativaWorkflow{this, "lblJustificativaWorkflow"};
    velta::ui::DBText txtJustificativaWorkflow{this, "txtJustificativaWorkflow"};
    velta::db::Query qryWorkflow{"qryWorkflow"};
    velta::db::DataSource DS_Workflow{&qryWorkflow, "DS_Workflow"};
    velta::db::Query Q_PermissaoBaixarDivergencias{"Q_PermissaoBaixarDivergencias"};
    velta::db::Query Qr_Ressarcimento{"Qr_Ressarcimento"};
    // the apportionment table of the cost distribution (U_..._TabelaRateio)
    velta::ui::Label lblTabelaRateio{this, "lblTabelaRateio"};
    velta::ui::Edit Edit2{this, "Edit2"};
    velta::ui::SpeedButton SpeedButton2{this, "SpeedButton2"};
    velta::ui::Label Label39{this, "Label39"};
    velta::ui::Button SpeedButton3{this, "SpeedButton3"};
    void SpeedButton2Click(velta::ui::Component* Sender);
    void Edit2Exit();
    // Fills the distribution from the table, through the database.
    void SpeedButton3Click(velta::ui::Component* Sender);
    velta::db::Query Q_DivergenciaCompra{"Q_DivergenciaCompra"};
    velta::db::DataSource DS_DivergenciaCompra{&Q_DivergenciaCompra, "DS_DivergenciaCompra"};
    velta::db::Query Q_ItensOcorencias{"Q_ItensOcorencias"};
    velta::db::DataSource DS_ItensOcorencias{&Q_ItensOcorencias, "DS_ItensOcorencias"};
    // "Enviar para Análise" sends the divergences to the console ("O");
    // "Desfazer Envio" takes them back while the console resolved none.
    void b_EnviarAnaliseClick(velta::ui::Component* Sender);
    // The console's pages show only for a company that uses it.
    void TabSheetConferenciaShow();
    void pgcConferenciaChange();
    // The invoice read again from the database, on the same key.
    void recarregaNotaEntrada();
    // The divergence workflow switched on (base table 1): the requester shows.
    int utiliza_workflow = 0;
    // The company's reimbursement of exceeding advances: "N" none, "P" asked,
    // any other letter taken.
    std::string V_Ressarcimento_Automatico = "N";
    // The screen by the invoice's approval request: locked while it is
    // pending or endorsed.
    void verificaWorkflow();
    // Refuses (after its box) while a mandatory divergence stands; the text
    // names the workflow when `workflow`.
    void verificaAdvertenciaObrigatoria(bool workflow);
    void atualizaRessarcimento();
    std::string retornaRessarcimentoAutomatico();
    // The items' average unit costs posted again when the first item's taxes
    // enter the cost.
    void atualizaDadosCustoMedioUnitario();
    std::string Tipo_Operacao = "N";
    std::string EnviaWebHooks = "N";
    double SequenceNotaEntradaImportacao = 0;
    velta::db::Query Q_Compra{"Q_Compra"};
    velta::db::DataSource DS_Compra{&Q_Compra, "DS_Compra"};
    velta::ui::DBGrid grd_Conferencia{this, "grd_Conferencia"};
    // A mandatory ("O") divergence row in red, any other in black; the
    // current row white on navy (the three divergence grids).
    void view_ConferenciaCustomDrawCell(velta::ui::DBGrid& grade, velta::ui::CellStyle& estilo);
    velta::inbound::LinhaAtual LinhaConferencia{DS_Compra};
    velta::inbound::LinhaAtual LinhaDivergenciaCompra{DS_DivergenciaCompra};

    // ---- physical reception (U_..._RecepcaoFisica.cpp): per material, the
    // invoice against what was received, re-invoiced, adjusted, returned and
    // complemented, with the products and documents behind the figures
    velta::ui::GroupBox grpRecepcaoFisica{this, "grpRecepcaoFisica"};
    velta::ui::Splitter Splitter3{this, "Splitter3"};
    velta::ui::KitGrid grdRecepcaoFisica{this, "grdRecepcaoFisica"};
    velta::ui::GridDBBandedTableView view_RecepcaoFisica{this, "view_RecepcaoFisica"};
    velta::ui::GridDBBandedTableView view_RecepcaoFisicaDet{this, "view_RecepcaoFisicaDet"};
    velta::ui::GridLevel* lvl_RecepcaoFisica2 = nullptr;
    velta::ui::GridColumn* RecepcaoFisicaDBProduto = nullptr;
    velta::ui::GridColumn* RecepcaoFisicaDBTolerancia = nullptr;
    velta::ui::GridColumn* RecepcaoFisicaDBQtdeSaida = nullptr;
    velta::ui::GridColumn* RecepcaoFisicaDBPesoSaida = nullptr;
    velta::ui::GridColumn* RecepcaoFisicaDBQtdeCompl = nullptr;
    velta::ui::GridColumn* RecepcaoFisicaDBPesoCompl = nullptr;
    velta::ui::GridColumn* RecepcaoFisicaDBQtdeDev = nullptr;
    velta::ui::GridColumn* RecepcaoFisicaDBPesoDev = nullptr;
    velta::ui::GridColumn* RecepcaoFisicaDBDifQtde = nullptr;
    velta::ui::GridColumn* RecepcaoFisicaDBDifPeso = nullptr;
    velta::ui::Panel pnlComoResolver{this, "pnlComoResolver"};
    velta::ui::Label lblComoResolver{this, "lblComoResolver"};
    velta::ui::DBMemo memoComoResolver{this, "memoComoResolver"};  // COMO_RESOLVER
    velta::db::Query Q_DivergenciaRecepcaoFisica{"Q_DivergenciaRecepcaoFisica"};
    velta::db::DataSource DS_DivergenciaRecepcaoFisica{&Q_DivergenciaRecepcaoFisica,
                                                       "DS_DivergenciaRecepcaoFisica"};
    velta::db::Query Q_DivergenciaRecepcaoFisicaDet{"Q_DivergenciaRecepcaoFisicaDet"};
    velta::db::DataSource DS_DivergenciaRecepcaoFisicaDet{&Q_DivergenciaRecepcaoFisicaDet,
                                                          "DS_DivergenciaRecepcaoFisicaDet"};
    int v_larguracoluna = 193;
    void Q_DivergenciaRecepcaoFisicaAfterOpen(velta::db::Dataset& DataSet);
    // Formats, then every material expanded over its detail rows.
    void Q_DivergenciaRecepcaoFisicaDetAfterOpen(velta::db::Dataset& DataSet);
    // A disregarded material struck out; a negative weight difference red
    // and bold.
    void view_RecepcaoFisicaCustomDrawCell(int registro, velta::ui::GridColumn* coluna,
                                           velta::ui::CellStyle& estilo);
    // Both reception datasets opened again for the invoice.
    void AbreRecepcaoFisica();
    // The page change: the bands by the invoice's kind, the detail level
    // when it has composed items, the group on the console's page or not.
    void aplicaLayoutRecepcaoFisica();
    void ConfiguraRecepcaoFisica();
    // The company works with the purchasing department's divergence console
    // (the list's invoice parameters).
    static bool UsaConsoleDivergencia();

    // ---- the CFOP of the tax lines: searched among the natures of the
    // invoice's state relation, refused when it breaks it
    void SpeedButton1Click(velta::ui::Component* Sender);
    void Edit1Exit(velta::ui::Component* Sender);
    void b_gera_tributacaoClick(velta::ui::Component* Sender);

    // ---- items
    void AbreItens();
    void b_add_itemClick(velta::ui::Component* Sender);
    void b_modifica_itemClick(velta::ui::Component* Sender);
    // The checks of an item's post, in order; a refusal leaves the row in
    // edit after its box.
    void Q_Item_EntradaBeforePost(velta::db::Dataset& d);
    // The stock quantity in the material's unit, PIS and COFINS paired; the
    // item form's own saves run it in place of the full check.
    void BeforePostItemEntrada();
    // The item's cost distribution against its value: false only when the
    // maintenance orders' quantity differs from the item's (after its box).
    bool Verifica_RateioItem();
    // The warehouse's name; empty (after its box) when it is not the
    // company's, does not hold the material or is inactive for it.
    std::string ValidaAlmoxarifado(double codigo_almoxarifado, double codigo_empresa,
                                   double codigo_material);
    // The import declaration of an import category's item; stops silently
    // after its box.
    void validaDadosImportacao();
    bool existemItensCompostos();
    // The invoice's company is Brazilian (its country 55, or 1058 in the
    // central bank's table; none given counts as Brazil): the Brazilian tax
    // rules of an item apply.
    bool NotaNacional() const;
    // The weight-loss mark of the item's return reason.
    int quebraPeso = 0;
    // An item's post: the asset's brand, model and category by code; the
    // ICMS ST fields its situation calls for (refused with their box); the
    // aggregate asset by its code; the state return's ST operation of a
    // changed CFOP.
    // Every item ticked (1) or unticked (0), the item checks skipped.
    void marcaItensEntrada(int valor);
    void edtPesqChange();
    void VerificaBemItem();
    void VerificaIcmsStItem();
    void AtualizaAgregadoItem();
    void AtualizaOperacaoStDiefItem();
    // Deletes the items ticked in the grid, with their dependent rows, all
    // or none; an imported invoice deletes all its items or none.
    void b_exclui_itemClick(velta::ui::Component* Sender);
    // Before one item goes: the printed-label and stock-adjustment questions
    // (No stops silently), then its additions, assets and their places.
    void Q_Item_EntradaBeforeDelete(velta::db::Dataset& d);
    // After the last item went: the invoice's DIFAL payable titles.
    void excluiTitulosPagarDifal(const velta::rtl::Variant& empresa,
                                 const velta::rtl::Variant& nota);
    // After an item is posted: its row stored, the invoice's sums and total,
    // and the invoice's generated tax lines rebuilt.
    void Q_Item_EntradaAfterPost(velta::db::Dataset& d);
    // The generated ("A") tax lines of the invoice made again from its items.
    void RefazTributacaoAutomatica();

    // ---- purchase orders delivered with the invoice (group "Ordem Compra")
    velta::ui::GroupBox GroupBox1{this, "GroupBox1"};
    velta::ui::Panel pnlOrdemCompra{this, "pnlOrdemCompra"};
    velta::ui::Button b_add_ordem{this, "b_add_ordem"};
    velta::ui::Button b_exclui_ordem{this, "b_exclui_ordem"};
    velta::ui::DBGrid view_OC{this, "view_OC"};
    // The grid's menu clicks the group's buttons.
    velta::ui::PopupMenu PopupMenuOC{this, "PopupMenuOC"};
    velta::ui::MenuItem AdicionaOC{this, "AdicionaOC"};
    velta::ui::MenuItem ModificaOC{this, "ModificaOC"};
    velta::ui::MenuItem ExcluiOC{this, "ExcluiOC"};
    velta::db::Query Q_Ordem_Compra_Entregue{"Q_Ordem_Compra_Entregue"};
    velta::db::DataSource DS_Ordem_Compra_Entregue{&Q_Ordem_Compra_Entregue,
                                                   "DS_Ordem_Compra_Entregue"};
    velta::db::UpdateSQL Upd_Ordem_Compra_Entregue{"Upd_Ordem_Compra_Entregue"};
    // Saves the invoice, opens the order dialog on a new link and then takes
    // the weight and values into the invoice, saved again.
    void b_add_ordemClick(velta::ui::Component* Sender);
    void b_exclui_ordemClick(velta::ui::Component* Sender);
    void Q_Ordem_Compra_EntregueBeforePost(velta::db::Dataset& d);
    // The CNPJ that names the invoice's supplier group: its head office's
    // when the supplier has one, else its own.
    std::string cnpjGrupoFornecedor() const;
    // The category asks for orders issued no later than the invoice.
    bool validar_emissao_compra();
    // The invoice's net and gross weight from its items.
    void PesoNota();
    // The payment protocol: one form per payable title, three a page.
    void btnProtocoloClick(velta::ui::Component* Sender);
    // ---- the purchase-order history of the current item
    // (U_..._HistoricoOC.cpp): shown while the item's material is in an order
    // delivered with the invoice
    velta::ui::Button b_Historico_OC{this, "b_Historico_OC"};
    velta::db::Query Q_ItensOrdemCompra{"Q_ItensOrdemCompra"};
    velta::db::DataSource DS_ItensOrdemCompra{&Q_ItensOrdemCompra, "DS_ItensOrdemCompra"};
    void b_Historico_OCClick(velta::ui::Component* Sender);
    void Q_ItensOrdemCompraAfterScroll(velta::db::Dataset& DataSet);
    void atualizaBotaoHistoricoOC();
    void ConfiguraHistoricoOC();

    // ---- payable titles (U_..._Titulos*.cpp): adding, changing and
    // deleting the invoice's titles through the payables screens, the
    // advances and offsets applied to it and a carrier's freight
    // instalments. The payables detail reads `flag` ("Adiciona",
    // "Modifica") and `InsereDataVencimentoTitulo` ("S": keep the prepared
    // due dates) while it is opened from here.
    std::string flag;
    std::string InsereDataVencimentoTitulo;
    bool InseriuCompensacao = false;
    velta::db::UpdateSQL Upd_Titulo_Pagar{"Upd_Titulo_Pagar"};
    velta::db::Query Q_Titulo_Compensacao{"Q_Titulo_Compensacao"};
    velta::db::DataSource DS_Titulo_Compensacao{&Q_Titulo_Compensacao, "DS_Titulo_Compensacao"};
    velta::db::Query Q_VerificaTransportadora{"Q_VerificaTransportadora"};
    velta::db::Query Q_Empenho{"Q_Empenho"};
    velta::db::Query Q_ParametrosFinanceiro{"Q_ParametrosFinanceiro"};
    velta::db::Query Q_TaxaDescontoContratual{"Q_TaxaDescontoContratual"};
    velta::db::Query Q_BO{"Q_BO"};
    // Q_Ordem_Compra_Entregue: the purchase orders section below.
    velta::ui::TabSheet TabSheetCompensacao{this, "TabSheetCompensacao"};
    velta::ui::DBGrid view_TitulosCompensados{this, "view_TitulosCompensados"};
    void b_add_vencimentoClick(velta::ui::Component* Sender);
    void b_modifica_vencimentoClick(velta::ui::Component* Sender);
    void b_exclui_vencimentoClick(velta::ui::Component* Sender);
    // The three title buttons by the category's flags (closing, reopening,
    // tab change).
    void controlaBotoesTitulosPagar();
    void Q_Titulo_PagarAfterScroll(velta::db::Dataset& DataSet);
    // False, after its box, while an item's cost distribution differs from
    // its value.
    bool verificaDivergenciaRateioItem();
    // ---- "Contábil"
    void MontaContabil();
    // On show: the tab by the configuration, the commitment's caption by the
    // chart, and the account's rules on an invoice being edited.
    void configuraAbaContabil();
    // The unified chart's captions, columns and top strip of the cost
    // distribution, then the invoice's account check.
    void configuraPlanoContasUnificado();
    // The invoice's referenced-note restriction (Q_VerificaNotasReferenciadas):
    // 1 the accounts of the invoices it refers to, 2 the stock-expense
    // accounts of its items' material groups, 0 (any other) none.
    double referenciada();
    // The invoice's account rules: its only cost object filled and locked,
    // none cleared and locked, several left open (while not closed).
    void verifica_conta_contabil(double codigo_empenho);
    void b_empenhoClick(velta::ui::Component* Sender);
    void DBEdit23Exit(velta::ui::Component* Sender);
    void b_objeto_custoClick(velta::ui::Component* Sender);
    void DBEdit24Exit(velta::ui::Component* Sender);
    // False, after its box, when a withheld tax of the invoice has no title
    // set-up for the company.
    bool Valida_GeracaoTitPagar_ImpostosRetidos(double sequencial_nota);
    // The ICMS an ICMS-transfer invoice credits.
    velta::rtl::Currency ValorNotaTransferenciaICMS(double sequencial_nota);
    // The first due date the order conditions suggest (mode 0: sales orders
    // of key list 70, 1: the delivered purchase orders), empty when none.
    void sugereDataVencimento(int modo, std::string& data);

    // ---- equipment history (U_..._Equipamento.cpp)
    velta::ui::Panel PanelHistorico{this, "PanelHistorico"};
    velta::ui::Button b_AdicionaHistorico{this, "b_AdicionaHistorico"};
    velta::ui::Button b_ModificaHist{this, "b_ModificaHist"};
    velta::ui::Button b_ExcluiHistorico{this, "b_ExcluiHistorico"};
    velta::ui::DBGrid view_HistoricoEquip{this, "view_HistoricoEquip"};
    velta::db::Query Q_HistoricoEquip{"Q_HistoricoEquip"};
    velta::db::UpdateSQL Upd_HistoricoEquip{"Upd_HistoricoEquip"};
    velta::db::DataSource DS_HistoricoEquip{&Q_HistoricoEquip, "DS_HistoricoEquip"};
    TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo* F_HistoricoEquipamento = nullptr;
    void b_AdicionaHistoricoClick(velta::ui::Component* Sender);
    void b_ModificaHistClick(velta::ui::Component* Sender);
    void b_ExcluiHistoricoClick(velta::ui::Component* Sender);
    // Only an asset of the items' distributions; the grid shows 40
    // characters of the observations right after a save.
    void Q_HistoricoEquipBeforePost(velta::db::Dataset& DataSet);
    void AbreHistoricoEquipamento();

    // ---- cost distribution (U_..._Custos.cpp)
    // The financial tab's top strip (under the unified chart shown only
    // while the items tab is not).
    velta::ui::Panel pnDistribuicaoFinanceiraTopo{this, "pnDistribuicaoFinanceiraTopo"};
    velta::ui::GroupBox GrCusto{this, "GrCusto"};
    velta::ui::Panel PanelCustoBotoes{this, "PanelCustoBotoes"};
    velta::ui::Button b_AdicionaCusto{this, "b_AdicionaCusto"};
    velta::ui::Button b_ModificaCusto{this, "b_ModificaCusto"};
    velta::ui::Button b_ExcluiCusto{this, "b_ExcluiCusto"};
    velta::ui::DBGrid view_DistribuicaoCusto{this, "view_DistribuicaoCusto"};
    velta::ui::Panel PanelTotalCusto{this, "PanelTotalCusto"};
    velta::ui::Label lblValorNotaCusto{this, "lblValorNotaCusto"};
    velta::ui::DBText txtValorNotaCusto{this, "txtValorNotaCusto"};
    velta::ui::Label lblDistribuido{this, "lblDistribuido"};
    velta::ui::DBText txtDistribuido{this, "txtDistribuido"};
    velta::ui::Label lblADistribuir{this, "lblADistribuir"};
    velta::ui::DBText txtADistribuir{this, "txtADistribuir"};
    velta::db::Query Q_DistribuicaoCusto{"Q_DistribuicaoCusto"};
    velta::db::UpdateSQL Upd_DistribuicaoCusto{"Upd_DistribuicaoCusto"};
    velta::db::DataSource DS_DistribuicaoCusto{&Q_DistribuicaoCusto, "DS_DistribuicaoCusto"};
    velta::db::Query Q_Total_Custo{"Q_Total_Custo"};
    velta::db::DataSource DS_Total_Custo{&Q_Total_Custo, "DS_Total_Custo"};
    velta::db::Query Q_validaAlteracaoDistribuicao{"Q_validaAlteracaoDistribuicao"};
    TF_Nota_Entrada_Detalhe_Custo_Novo* F_Custo = nullptr;
    void b_AdicionaCustoClick(velta::ui::Component* Sender);
    void b_ModificaCustoClick(velta::ui::Component* Sender);
    void b_ExcluiCustoClick(velta::ui::Component* Sender);
    // The rules of a share, in order; a refusal keeps the dialog open.
    void Q_DistribuicaoCustoBeforePost(velta::db::Dataset& DataSet);
    // The totals; a remainder keeps the instalment buttons off.
    void Q_Total_CustoAfterOpen(velta::db::Dataset& DataSet);
    void AbreDistribuicaoCusto();

    // ---- the taxes tab: fiscal tax lines and other taxes
    // (U_..._Impostos.cpp)
    velta::ui::GroupBox GrIcmsIpi{this, "GrIcmsIpi"};
    velta::ui::Panel Panel13{this, "Panel13"};
    velta::ui::Button b_adiciona_tributacao{this, "b_adiciona_tributacao"};
    velta::ui::Button b_exclui_tributacao{this, "b_exclui_tributacao"};
    velta::ui::DBGrid grd_Tributacao{this, "grd_Tributacao"};
    velta::db::Query Q_Grid_Tributacao{"Q_Grid_Tributacao"};
    velta::db::UpdateSQL UpdateSQL1{"UpdateSQL1"};
    velta::db::DataSource ds_grid_tributacao{&Q_Grid_Tributacao, "ds_grid_tributacao"};
    velta::ui::GroupBox GrOutrosImpostos{this, "GrOutrosImpostos"};
    velta::ui::Panel PanelOutrosImpostos{this, "PanelOutrosImpostos"};
    velta::ui::Button b_add_tributacao{this, "b_add_tributacao"};
    velta::ui::Button b_modifica_tributacao{this, "b_modifica_tributacao"};
    velta::ui::Button b_del_tributacao{this, "b_del_tributacao"};
    velta::ui::DBGrid grd_OutrosImpostos{this, "grd_OutrosImpostos"};
    velta::db::Query Q_Outra_Tributacao{"Q_Outra_Tributacao"};
    velta::db::UpdateSQL Upd_Outra_Tributacao{"Upd_Outra_Tributacao"};
    velta::db::DataSource DS_Outra_Tributacao{&Q_Outra_Tributacao, "DS_Outra_Tributacao"};
    TF_Nota_Entrada_Detalhe_Tributacao_Novo* F_Tributacao = nullptr;
    TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo* F_OutraTributacao = nullptr;
    // Both tax grids reopened for the CFOP of the tab.
    void atualizaTributacao(velta::ui::Component* Sender);
    // The default observation of a tax line; empty when there is none.
    velta::rtl::Variant Observacao_Imposto(double CFOP, double Tipo_Imposto, double Tipo_Tributacao,
                                           double Codigo_empresa);
    // The retention code when the tax type may use it.
    std::optional<velta::framework::Row> RetencaoPermitida(const velta::rtl::Variant& tipo,
                                                           const velta::rtl::Variant& codigo);
    void b_adiciona_tributacaoClick(velta::ui::Component* Sender);
    void b_exclui_tributacaoClick(velta::ui::Component* Sender);
    void view_TributacaoCellClick();
    void b_add_tributacaoClick(velta::ui::Component* Sender);
    void b_modifica_tributacaoClick(velta::ui::Component* Sender);
    void b_del_tributacaoClick(velta::ui::Component* Sender);
    // Type, retention code and base checked; a refusal keeps the dialog open.
    void Q_Outra_TributacaoBeforePost(velta::db::Dataset& DataSet);

    // ---- the invoices a freight invoice covers (U_..._Frete.cpp)
    velta::ui::Panel PanelFreteNota{this, "PanelFreteNota"};
    velta::ui::Button B_Adiciona_Nota{this, "B_Adiciona_Nota"};
    velta::ui::Button B_Exclui_Nota{this, "B_Exclui_Nota"};
    velta::ui::DBGrid view_FreteNota{this, "view_FreteNota"};
    velta::db::Query Q_Frete_Nota{"Q_Frete_Nota"};
    velta::db::UpdateSQL Upd_Frete_Nota{"Upd_Frete_Nota"};
    velta::db::DataSource DS_Frete_Nota{&Q_Frete_Nota, "DS_Frete_Nota"};
    TF_Nota_Entrada_Frete_Novo* F_FreteNota = nullptr;
    void B_Adiciona_NotaClick(velta::ui::Component* Sender);
    void B_Exclui_NotaClick(velta::ui::Component* Sender);

    // ---- related documents and their apportionment
    // (U_..._Referenciados.cpp; the dialog is in inbound/related/)
    enum class TTipo_Nota { tn_Entrada, tn_Saida };
    velta::ui::Panel PanelDocRelacionados{this, "PanelDocRelacionados"};
    velta::ui::Label lblTipoDocRelacionados{this, "lblTipoDocRelacionados"};
    velta::ui::DBLookupComboBox dbcomboTipo{this, "dbcomboTipo"};  // TIPO_DOCUMENTOS_RELACIONADOS
    velta::ui::DBCheckBox checkRateioManual{this, "checkRateioManual"};  // RATEIO_MANUAL
    velta::ui::Button b_addDocumentosRelacionados{this, "b_addDocumentosRelacionados"};
    velta::ui::Button B_modificaRef{this, "B_modificaRef"};
    velta::ui::Button b_delDocumentosRelacionados{this, "b_delDocumentosRelacionados"};
    velta::ui::DBGrid view_DocRelacionados{this, "view_DocRelacionados"};
    velta::db::Query Q_TipoDocRelacionados{"Q_TipoDocRelacionados"};
    velta::db::DataSource DS_TipoDocRelacionados{&Q_TipoDocRelacionados, "DS_TipoDocRelacionados"};
    velta::db::Query q_DocumentosRelacionados{"q_DocumentosRelacionados"};
    velta::db::UpdateSQL UPD_DocumentosRelacionados{"UPD_DocumentosRelacionados"};
    velta::db::DataSource ds_DocumentosRelacionados{&q_DocumentosRelacionados,
                                                    "ds_DocumentosRelacionados"};
    velta::db::Query Q_InsereNotasRomaneioRef{"Q_InsereNotasRomaneioRef"};
    velta::ui::PopupMenu PopupMenu13{this, "PopupMenu13"};
    velta::ui::MenuItem B_InsereDocRef{this, "B_InsereDocRef"};
    velta::ui::MenuItem B_ModificaDocRef{this, "B_ModificaDocRef"};
    velta::ui::MenuItem B_ExcluiDocRef{this, "B_ExcluiDocRef"};
    void b_addDocumentosRelacionadosClick(velta::ui::Component* Sender);
    void B_modificaRefClick(velta::ui::Component* Sender);
    void b_delDocumentosRelacionadosClick(velta::ui::Component* Sender);
    void dbcomboTipoCloseUp(velta::ui::Component* Sender);
    void checkRateioManualClick(velta::ui::Component* Sender);
    // The kind and the apportionment mode lock while rows exist.
    void controlaTipoDocRelacionados();
    // The tab entered: locking, the "Valor Frete" rule and the date columns.
    void EntraAbaDocumentosRelacionados();
    void AbreDocumentosRelacionados();
    // The one note the current row's typed data names: its key, or -1 after
    // the message.
    double sequencial_nota(TTipo_Nota tipo_nota);
    // False after "Documento já relacionado!" when the invoice already refers
    // to that note.
    bool verificaNotaRelacionada(const velta::rtl::Variant& nota_relacionada);
    // The invoice's stored value less the shares of its stored rows (0 when
    // not positive).
    velta::rtl::Currency retornaValorPendenteRel();
    void validaValorRateioDocRel();
    void q_DocumentosRelacionadosAfterInsert(velta::db::Dataset& d);
    void q_DocumentosRelacionadosBeforePost(velta::db::Dataset& d);

    // ---- attachments (U_..._Anexos.cpp; the dialog is in inbound/related/)
    velta::ui::Panel PanelAnexos{this, "PanelAnexos"};
    velta::ui::Button B_AdicionaAnexos{this, "B_AdicionaAnexos"};
    velta::ui::Button B_ModificaAnexos{this, "B_ModificaAnexos"};
    velta::ui::Button B_ExcluiAnexos{this, "B_ExcluiAnexos"};
    velta::ui::DBGrid view_Anexos{this, "view_Anexos"};
    velta::db::Query Q_NotaEntradaAnexos{"Q_NotaEntradaAnexos"};
    velta::db::UpdateSQL UPD_NotaEntradaAnexos{"UPD_NotaEntradaAnexos"};
    velta::db::DataSource DS_NotaEntradaAnexos{&Q_NotaEntradaAnexos, "DS_NotaEntradaAnexos"};
    velta::ui::PopupMenu PopupMenu14{this, "PopupMenu14"};
    velta::ui::MenuItem AdicionaAnexo1{this, "AdicionaAnexo1"};
    velta::ui::MenuItem ModificaAnexo1{this, "ModificaAnexo1"};
    velta::ui::MenuItem ExcluiAnexo1{this, "ExcluiAnexo1"};
    void B_AdicionaAnexosClick(velta::ui::Component* Sender);
    void B_ModificaAnexosClick(velta::ui::Component* Sender);
    void B_ExcluiAnexosClick(velta::ui::Component* Sender);
    // Only the invoice's own rows change, and only while it is not final.
    void Q_NotaEntradaAnexosAfterScroll(velta::db::Dataset& d);
    void cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(velta::ui::Component* Sender);
    void AbreAnexos();

    // ---- customer returns: occurrence bulletins, origin invoice and the
    // product reception (U_..._Devolucoes.cpp)
    velta::ui::GroupBox grbBoletimOcorrencia{this, "grbBoletimOcorrencia"};
    velta::ui::Panel pnlBoletimOcorrencia{this, "pnlBoletimOcorrencia"};
    velta::ui::Button SpeedButton8{this, "SpeedButton8"};
    velta::ui::Button SpeedButton9{this, "SpeedButton9"};
    velta::ui::DBGrid view_BoletimOcorrencia{this, "view_BoletimOcorrencia"};
    velta::ui::PopupMenu PopupMenuBO{this, "PopupMenuBO"};
    velta::ui::MenuItem MenuItem9{this, "MenuItem9"};
    velta::ui::MenuItem MenuItem11{this, "MenuItem11"};
    velta::db::DataSource DS_BO{&Q_BO, "DS_BO"};
    velta::ui::GroupBox GRB_RegraFinanceira{this, "GRB_RegraFinanceira"};
    velta::ui::DBRadioGroup cxDB_RegraFinanceira{this, "cxDB_RegraFinanceira"};
    velta::ui::Panel PnRecepcao{this, "PnRecepcao"};
    velta::ui::Label lblRecepcaoProduto{this, "lblRecepcaoProduto"};
    velta::ui::DBEdit DBEdit16{this, "DBEdit16"};  // ID_RECEPCAO_PRODUTO
    velta::ui::SpeedButton SpeedButton7{this, "SpeedButton7"};
    velta::ui::Button SpeedButton5{this, "SpeedButton5"};
    velta::ui::SpeedButton b_NF_Origem{this, "b_NF_Origem"};
    void SpeedButton8Click(velta::ui::Component* Sender);
    void SpeedButton9Click(velta::ui::Component* Sender);
    // Adds (or takes off) the bulletin's value; the first bulletin also
    // gives the client and the issue date.
    void PreencherDados(bool Adiciona, double BO);
    // One of the invoice's bulletins belongs to an order paid by card.
    bool verificaBOPedidoCartao(double sequencial_nota_entrada);
    // The configuration's start of the new financial return rule is on or
    // before the entry date.
    bool regraFinanceiraVigente();
    void b_NF_OrigemClick(velta::ui::Component* Sender);
    void SpeedButton7Click(velta::ui::Component* Sender);
    void DBEdit16Exit(velta::ui::Component* Sender);
    void AbreBoletins();
    // The category's groups of bulletins, cattle purchase orders and supply
    // orders and the export-invoice tab.
    void aplicaCategoriaVinculos();
    // ---- export invoices, cattle purchase orders, supply orders and the
    // freight letter (U_..._Vinculos.cpp)
    velta::ui::Panel pnlInvoice{this, "pnlInvoice"};
    velta::ui::Button SpeedButton4{this, "SpeedButton4"};
    velta::ui::Button SpeedButton6{this, "SpeedButton6"};
    velta::ui::Button btnPesquisaInvoice{this, "btnPesquisaInvoice"};
    velta::ui::Label lblTotalInvoice{this, "lblTotalInvoice"};
    velta::ui::DBGrid view_NotaEntradaInvoice{this, "view_NotaEntradaInvoice"};
    velta::ui::PopupMenu PopupMenuInvoice{this, "PopupMenuInvoice"};
    velta::ui::MenuItem MenuItem12{this, "MenuItem12"};
    velta::ui::MenuItem MenuItem14{this, "MenuItem14"};
    velta::db::Query Q_NotaEntradaInvoice{"Q_NotaEntradaInvoice"};
    velta::db::UpdateSQL Upd_NotaEntradaInvoice{"Upd_NotaEntradaInvoice"};
    velta::db::DataSource DS_NotaEntradaInvoice{&Q_NotaEntradaInvoice, "DS_NotaEntradaInvoice"};
    velta::db::Query Q_Invoice{"Q_Invoice"};
    // The sum of the export-invoice shares (the grid's footer).
    velta::rtl::Variant valor_total_invoice = velta::rtl::Variant(0.0);
    velta::ui::GroupBox grbOrdCompAnimais{this, "grbOrdCompAnimais"};
    velta::ui::Panel pnlOrdCompAnimais{this, "pnlOrdCompAnimais"};
    velta::ui::Button btnAdicionaOc{this, "btnAdicionaOc"};
    velta::ui::Button btnExcluiOc{this, "btnExcluiOc"};
    velta::ui::DBGrid view_OrdCompAnimais{this, "view_OrdCompAnimais"};
    velta::ui::PopupMenu PopupMenuOrdCompAnimais{this, "PopupMenuOrdCompAnimais"};
    velta::ui::MenuItem MenuItem21{this, "MenuItem21"};
    velta::ui::MenuItem MenuItem23{this, "MenuItem23"};
    velta::db::Query qryOrdCompAnimais{"qryOrdCompAnimais"};
    velta::db::UpdateSQL updOrdCompAnimais{"updOrdCompAnimais"};
    velta::db::DataSource dsOrdCompAnimais{&qryOrdCompAnimais, "dsOrdCompAnimais"};
    // The list's save asks for a cattle purchase order while this is true.
    bool valida_ordem_compra_animais = true;
    velta::ui::GroupBox grbOrdemAbastecimento{this, "grbOrdemAbastecimento"};
    velta::ui::Panel pnlOrdemAbastecimento{this, "pnlOrdemAbastecimento"};
    velta::ui::Button btnAdicionaOrdemAbastecimento{this, "btnAdicionaOrdemAbastecimento"};
    velta::ui::Button btnExcluiOrdemAbastecimento{this, "btnExcluiOrdemAbastecimento"};
    velta::ui::DBGrid view_OrdemAbastecimento{this, "view_OrdemAbastecimento"};
    velta::ui::PopupMenu PopupMenuOrdemAbastecimento{this, "PopupMenuOrdemAbastecimento"};
    velta::ui::MenuItem MenuItem13{this, "MenuItem13"};
    velta::ui::MenuItem MenuItem15{this, "MenuItem15"};
    velta::db::Query Q_OrdemAbastecimento{"Q_OrdemAbastecimento"};
    velta::db::DataSource DS_OrdemAbastecimento{&Q_OrdemAbastecimento, "DS_OrdemAbastecimento"};
    void SpeedButton4Click(velta::ui::Component* Sender);
    void SpeedButton6Click(velta::ui::Component* Sender);
    void cxGrid1DBTableView1NUMERO_INVOICEPropertiesButtonClick(velta::ui::Component* Sender);
    // The footer sum kept in valor_total_invoice; above the invoice total
    // it is refused with its box.
    void AtualizaRodapeInvoice();
    void btnAdicionaOcClick(velta::ui::Component* Sender);
    void btnExcluiOcClick(velta::ui::Component* Sender);
    void btnAdicionaOrdemAbastecimentoClick(velta::ui::Component* Sender);
    void btnExcluiOrdemAbastecimentoClick(velta::ui::Component* Sender);
    // The supply order's "Exclui" item: the unbinding whatever the button's
    // state.
    void MenuItem15Click(velta::ui::Component* Sender);
    void AbreListasVinculos();
    // The related documents, attachments, returns and link lists of this
    // invoice: set up once, opened on show, refreshed on entering a tab.
    void ConfiguraVinculos();
    void AbreVinculos();
    void EntraAbaVinculos();

private:
    void ConfiguraDocumentosRelacionados();
    void ConfiguraAnexos();
    void ConfiguraDevolucoes();
    void ConfiguraListasVinculos();
    void ConfiguraMenusVinculos();
    // The bulletin bound to the invoice (or unbound: Null).
    void VinculaBoletim(double bo, const velta::rtl::Variant& nota);
    // The radio group of the financial rule after the bulletins changed.
    void aplicaRegraFinanceira();
    // The load's outbound invoices not yet referenced, one "S" row each.
    void InsereNotasRomaneio(const velta::rtl::Variant& romaneio);
    void ValidaNotaProdutor(velta::db::Dataset& d);
    velta::db::DataSource* fonte_;
    // The situation fields as they were before a close or a reopening, put
    // back when the save fails.
    velta::rtl::Variant retorno_[5];
    // What a close writes inside its save's transaction: the complement's
    // link to its origin's occurrences (the origin's key; Null unlinks; none
    // leaves it) and the return lots whose processing ends.
    std::optional<velta::rtl::Variant> vinculoOcorrencia_;
    std::vector<velta::rtl::Variant> lotesFechamento_;
    void GravaVinculosFechamento();
    void MarcaLotesDevolucao(const std::vector<velta::rtl::Variant>& lotes, bool fim);
    // The invoice a close works on: the imported one under the import.
    velta::rtl::Variant ChaveFechamento() const;
    // An item check's refusal: its box (or, importing several CT-e, the
    // exception when the check is marked so), the item form at the field,
    // the silent stop.
    [[noreturn]] static void RecusaItem(TF_Nota_Entrada_Detalhe_Item_Novo* item,
                                        const std::string& texto, const char* coluna, bool multiCTe,
                                        bool erro = true);
    // The item's material in a bulletin of the invoice (sets quebraPeso).
    void VerificaBoletimItem();
    // The boxes count of a category that counts boxes.
    void VerificaCaixasItem(bool caixas, bool auxiliar);
    void VerificaIntermediadorItem();
    // The category exit moves the focus on, which leaves the field again.
    bool aplicandoCategoria_ = false;
    // The contract exit moves the focus to the instalment.
    bool saindoContrato_ = false;
    // The apportionment's refusal moves the focus to the products value.
    bool recalculando_ = false;
    velta::db::Dataset& Nota() const;
    std::string Situacao() const;
    bool Editando() const;
    // The item dataset: its query and update object (U_..._Itens).
    void ConfiguraItens();
    // The new item's defaults, when Q_Item_Entrada goes into insert.
    void Q_Item_EntradaAfterInsert(velta::db::Dataset& d);
    void MontaCabecalho();
    void MontaObservacoes();
    void MontaAbas();
    void MontaValores();
    void MontaPesquisas();
    void MontaTransporte();
    void MontaNatureza();
    void ConfiguraFechamento();
    void ConfiguraWorkflow();
    void ConfiguraSelecaoItens();
    void ConfiguraAnalise();
    void ConfiguraTabelaRateio();
    void ConfiguraRessarcimento();
    double FormaBaixarDivergencia();
    void BloqueiaPorWorkflow();
    bool bloqueadoWorkflow_ = false;
    // What the lock changed, put back when the request is rejected.
    std::vector<std::function<void()>> destravaWorkflow_;
    // The company's confirmed login of a user listed for write-offs, when it
    // asks for one; false (after its box) otherwise.
    bool PermiteBaixarDivergencia();
    // The requester panel and the bulletin buttons by the category's flags.
    void exibeSolicitante();
    void ConfiguraOrdemCompra();
    // The close after the shared steps: divergences, then the save.
    void FechaNota();
    void ReabreNota();
    // Saves the record, restoring the situation (and saving again without
    // the webhook) when the save fails; the error is raised again.
    void GravaComRetorno();
    void AtualizaTelaAposGravar();
    // The record saved (when edited) and put back in edit.
    void GravaEEdita();
    // A block on the invoice's key (:SEQUENCIAL_NOTA_ENTRADA), committed on
    // its own unless a transaction is open.
    void ExecutaBlocoNota(const std::string& sql);
    // One of the two freight-route cities: search, and the name on leaving.
    void PesquisaCidade(velta::ui::DBEdit& campo);
    void NomeCidade(const char* coluna, const char* descricao);
    // Writes the search's choice into the field's column and leaves the field.
    void GravaEscolha(velta::ui::DBEdit& campo, const velta::rtl::Variant& escolha);
    // Empties the contract and its instalment on the invoice.
    void LimpaContrato();
    // The contract fields change only on an open invoice ("A" or "D").
    bool ContratoAberto() const;
    void ConfiguraConsultas();
    void ConfiguraConsultaSefaz();
    void MostraResultado(const std::string& texto, velta::ui::Color cor, bool erro);
    std::unique_ptr<TManagerEdoc> manager_;
    void LeFlagsCategoria();
    // Payable titles: datasets, buttons, the steps of the add action.
    void ConfiguraTitulos();
    void ConfiguraHistoricoEquipamento();
    void ConfiguraCustos();
    void ConfiguraImpostos();
    void ConfiguraFreteNotas();
    TF_Nota_Entrada_Frete_Novo& DialogoFreteNota();
    TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo& DialogoOutraTributacao();
    TF_Nota_Entrada_Detalhe_Custo_Novo& DialogoCusto();
    TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo& DialogoHistorico();
    void AbreTitulos();
    // The offsets tab: shown when the company offsets and the invoice is no
    // return.
    void AbreCompensacoes();
    void AplicaAdiantamentos(velta::rtl::Currency total);
    void vinculaAdiantamentosOrdemCompra(velta::db::Query& adiantamentos,
                                         velta::rtl::Currency total);
    void OfereceCompensacoes();
    void VinculaCompensacoes(const velta::rtl::Variant& titulo);
    velta::rtl::Variant GeraParcelasFrete(velta::rtl::Currency restante,
                                          velta::rtl::Currency retidos,
                                          const velta::rtl::Variant& fornecedor,
                                          const velta::rtl::Variant& local);
    velta::rtl::Variant NovoTituloPeloContasPagar(velta::rtl::Currency total,
                                                  velta::rtl::Currency restante,
                                                  velta::rtl::Currency retidos,
                                                  const velta::rtl::Variant& fornecedor,
                                                  const velta::rtl::Variant& local);
    velta::rtl::Variant NumeroTitulo();
    double Utiliza_Compensacao_ = 0;

    void ReabreComNota(velta::db::Query& q, const char* parametro);
};

extern TF_Nota_Entrada_Detalhe_Novo* F_Nota_Entrada_Detalhe_Novo;
