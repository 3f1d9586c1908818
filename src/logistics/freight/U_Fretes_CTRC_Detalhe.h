#pragma once

// TF_Fretes_CTRC_Detalhe ("Detalhes Fretes"): the freight bill under the
// list's cursor with its parties, vehicle, freight and tax arithmetic,
// cargo and transported notes. Every data control is bound to the list's
// dataset; storing runs the record's checks.

#include <initializer_list>
#include <string>

#include "framework/forms/C_DetailGrid2.h"
#include "logistics/freight/FreteCtrc.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/MemTable.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

class TF_Frete_CTRC_Nota;
namespace velta::db {
class Field;
}

class TF_Fretes_CTRC_Detalhe : public TF_DetailGrid2 {
    VELTA_UI_CLASS("TF_Fretes_CTRC_Detalhe")
public:
    explicit TF_Fretes_CTRC_Detalhe(velta::ui::Component* AOwner);
    ~TF_Fretes_CTRC_Detalhe() override;

    velta::ui::PageControl PageControl1{this, "PageControl1"};
    velta::ui::TabSheet TabSheet1{this, "TabSheet1"};
    velta::ui::TabSheet TabSheet2{this, "TabSheet2"};
    velta::ui::TabSheet TabSheet3{this, "TabSheet3"};

    // Page 0
    velta::ui::DBEdit DBEdit_Chave{this, "DBEdit_Chave"};
    velta::ui::DBEdit DBEdit_Numero{this, "DBEdit_Numero"};
    velta::ui::DBDateEdit DBDateEdit_Emissao{this, "DBDateEdit_Emissao"};
    velta::ui::DBDateEdit DBDateEdit_Retorno{this, "DBDateEdit_Retorno"};
    velta::ui::DBDateEdit DBDateEdit_Previsao{this, "DBDateEdit_Previsao"};
    velta::ui::DBEdit DBEdit_Serie{this, "DBEdit_Serie"};
    velta::ui::DBRadioGroup rg_Frete{this, "rg_Frete"};
    velta::ui::DBRadioGroup rg_TipoFrete{this, "rg_TipoFrete"};
    velta::ui::DBRadioGroup rg_TipoViagem{this, "rg_TipoViagem"};
    velta::ui::DBRadioGroup rg_TipoServico{this, "rg_TipoServico"};
    //  Remetente
    velta::ui::GroupBox gb_Remetente{this, "gb_Remetente"};
    velta::ui::DBEdit DBEdit_Remetente{this, "DBEdit_Remetente"};
    velta::ui::SpeedButton b_Remetente{this, "b_Remetente"};
    velta::ui::DBCheckBox cb_RuralRemetente{this, "cb_RuralRemetente"};
    velta::ui::DBEdit DBEdit_PropRemetente{this, "DBEdit_PropRemetente"};
    velta::ui::SpeedButton b_PropRemetente{this, "b_PropRemetente"};
    velta::ui::Label lb_NomeRemetente{this, "lb_NomeRemetente"};
    velta::ui::Label lb_EnderecoRemetente{this, "lb_EnderecoRemetente"};
    velta::ui::Label lb_CidadeRemetente{this, "lb_CidadeRemetente"};
    velta::ui::Label lb_UFRemetente{this, "lb_UFRemetente"};
    velta::ui::Label lb_CnpjRemetente{this, "lb_CnpjRemetente"};
    velta::ui::Label lb_IERemetente{this, "lb_IERemetente"};
    //  Destinatário
    velta::ui::GroupBox gb_Destinatario{this, "gb_Destinatario"};
    velta::ui::DBEdit DBEdit_Destinatario{this, "DBEdit_Destinatario"};
    velta::ui::SpeedButton b_Destinatario{this, "b_Destinatario"};
    velta::ui::DBCheckBox cb_RuralDestinatario{this, "cb_RuralDestinatario"};
    velta::ui::DBEdit DBEdit_PropDestinatario{this, "DBEdit_PropDestinatario"};
    velta::ui::SpeedButton b_PropDestinatario{this, "b_PropDestinatario"};
    velta::ui::Label lb_NomeDestinatario{this, "lb_NomeDestinatario"};
    velta::ui::DBEdit DBEdit_EnderecoDestinatario{this, "DBEdit_EnderecoDestinatario"};
    velta::ui::DBEdit DBEdit_CidadeDestinatario{this, "DBEdit_CidadeDestinatario"};
    velta::ui::DBEdit DBEdit_UFDestinatario{this, "DBEdit_UFDestinatario"};
    velta::ui::Label lb_CnpjDestinatario{this, "lb_CnpjDestinatario"};
    velta::ui::Label lb_IEDestinatario{this, "lb_IEDestinatario"};
    //  Veículo
    velta::ui::GroupBox gb_Veiculo{this, "gb_Veiculo"};
    velta::ui::DBEdit DBEdit_Veiculo{this, "DBEdit_Veiculo"};
    velta::ui::SpeedButton b_Veiculo{this, "b_Veiculo"};
    velta::ui::DBEdit DBEdit_DescricaoVeiculo{this, "DBEdit_DescricaoVeiculo"};
    velta::ui::DBEdit DBEdit_Marca{this, "DBEdit_Marca"};
    velta::ui::DBEdit DBEdit_Placa{this, "DBEdit_Placa"};
    velta::ui::DBEdit DBEdit_UFPlaca{this, "DBEdit_UFPlaca"};
    velta::ui::SpeedButton b_UFPlaca{this, "b_UFPlaca"};
    velta::ui::DBEdit DBEdit_CidadePlaca{this, "DBEdit_CidadePlaca"};
    velta::ui::SpeedButton b_CidadePlaca{this, "b_CidadePlaca"};
    velta::ui::Label lb_CidadePlaca{this, "lb_CidadePlaca"};
    velta::ui::Label lb_UFCidadePlaca{this, "lb_UFCidadePlaca"};
    velta::ui::DBEdit DBEdit_PlacaCarreta{this, "DBEdit_PlacaCarreta"};
    velta::ui::DBEdit DBEdit_Transportadora{this, "DBEdit_Transportadora"};
    velta::ui::SpeedButton b_Transportadora{this, "b_Transportadora"};
    velta::ui::DBEdit DBEdit_RazaoTransportadora{this, "DBEdit_RazaoTransportadora"};
    velta::ui::DBEdit DBEdit_Motorista{this, "DBEdit_Motorista"};
    velta::ui::SpeedButton b_Motorista{this, "b_Motorista"};
    velta::ui::DBEdit DBEdit_NomeMotorista{this, "DBEdit_NomeMotorista"};
    velta::ui::DBEdit DBEdit_Viagem{this, "DBEdit_Viagem"};
    velta::ui::SpeedButton b_Viagem{this, "b_Viagem"};
    //  Composição do Frete
    velta::ui::GroupBox gb_Composicao{this, "gb_Composicao"};
    velta::ui::DBEdit DBEdit_Preco{this, "DBEdit_Preco"};
    velta::ui::SpeedButton b_Preco{this, "b_Preco"};
    velta::ui::Label lb_Preco{this, "lb_Preco"};
    velta::ui::Label lb_ValorTonelada{this, "lb_ValorTonelada"};
    velta::ui::DBEdit DBEdit_PesoFrete{this, "DBEdit_PesoFrete"};
    velta::ui::DBEdit DBEdit_ValorFrete{this, "DBEdit_ValorFrete"};
    velta::ui::DBEdit DBEdit_SecCat{this, "DBEdit_SecCat"};
    velta::ui::DBEdit DBEdit_Despesas{this, "DBEdit_Despesas"};
    velta::ui::DBEdit DBEdit_Pedagio{this, "DBEdit_Pedagio"};
    velta::ui::DBEdit DBEdit_Outros{this, "DBEdit_Outros"};
    velta::ui::DBEdit DBEdit_Base{this, "DBEdit_Base"};
    velta::ui::DBEdit DBEdit_Aliquota{this, "DBEdit_Aliquota"};
    velta::ui::DBEdit DBEdit_ValorIcms{this, "DBEdit_ValorIcms"};
    velta::ui::DBEdit DBEdit_SitTrib{this, "DBEdit_SitTrib"};
    velta::ui::SpeedButton b_SitTrib{this, "b_SitTrib"};
    velta::ui::DBEdit DBEdit_AliquotaReducao{this, "DBEdit_AliquotaReducao"};
    velta::ui::DBEdit DBEdit_Total{this, "DBEdit_Total"};
    velta::ui::DBEdit DBEdit_Cfop{this, "DBEdit_Cfop"};
    velta::ui::SpeedButton b_Cfop{this, "b_Cfop"};
    //  Consignatário
    velta::ui::GroupBox gb_Consignatario{this, "gb_Consignatario"};
    velta::ui::DBEdit DBEdit_Consignatario{this, "DBEdit_Consignatario"};
    velta::ui::SpeedButton b_Consignatario{this, "b_Consignatario"};
    velta::ui::DBEdit DBEdit_NomeConsignatario{this, "DBEdit_NomeConsignatario"};
    velta::ui::DBEdit DBEdit_EnderecoConsignatario{this, "DBEdit_EnderecoConsignatario"};
    velta::ui::DBEdit DBEdit_CidadeConsignatario{this, "DBEdit_CidadeConsignatario"};
    velta::ui::DBEdit DBEdit_UFConsignatario{this, "DBEdit_UFConsignatario"};
    velta::ui::DBEdit DBEdit_CnpjConsignatario{this, "DBEdit_CnpjConsignatario"};
    velta::ui::DBEdit DBEdit_IEConsignatario{this, "DBEdit_IEConsignatario"};
    // Page 1
    velta::ui::DBEdit DBEdit_Coleta{this, "DBEdit_Coleta"};
    velta::ui::SpeedButton b_Coleta{this, "b_Coleta"};
    velta::ui::Label lb_CidadeColeta{this, "lb_CidadeColeta"};
    velta::ui::Label lb_UFColeta{this, "lb_UFColeta"};
    velta::ui::DBEdit DBEdit_Entrega{this, "DBEdit_Entrega"};
    velta::ui::SpeedButton b_Entrega{this, "b_Entrega"};
    velta::ui::Label lb_CidadeEntrega{this, "lb_CidadeEntrega"};
    velta::ui::Label lb_UFEntrega{this, "lb_UFEntrega"};
    velta::ui::DBMemo DBMemo_Observacao{this, "DBMemo_Observacao"};
    velta::ui::GroupBox gb_Seguradora{this, "gb_Seguradora"};
    velta::ui::DBEdit DBEdit_Rntrc{this, "DBEdit_Rntrc"};
    velta::ui::DBEdit DBEdit_Seguradora{this, "DBEdit_Seguradora"};
    velta::ui::DBEdit DBEdit_Apolice{this, "DBEdit_Apolice"};
    velta::ui::DBEdit DBEdit_Averbacao{this, "DBEdit_Averbacao"};
    velta::ui::DBLookupComboBox cb_ResponsavelSeguro{this, "cb_ResponsavelSeguro"};
    velta::ui::Button b_ObservacaoPadrao{this, "b_ObservacaoPadrao"};
    velta::ui::Button b_CondicoesEspeciais{this, "b_CondicoesEspeciais"};
    // Page 2
    velta::ui::GroupBox gb_Mercadoria{this, "gb_Mercadoria"};
    velta::ui::DBEdit DBEdit_NaturezaCarga{this, "DBEdit_NaturezaCarga"};
    velta::ui::SpeedButton b_NaturezaCarga{this, "b_NaturezaCarga"};
    velta::ui::Label lb_NaturezaCarga{this, "lb_NaturezaCarga"};
    velta::ui::DBEdit DBEdit_TotalFatura{this, "DBEdit_TotalFatura"};
    velta::ui::DBEdit DBEdit_Quantidade{this, "DBEdit_Quantidade"};
    velta::ui::DBEdit DBEdit_Especie{this, "DBEdit_Especie"};
    velta::ui::DBEdit DBEdit_PesoFatura{this, "DBEdit_PesoFatura"};
    velta::ui::DBEdit DBEdit_M3Litros{this, "DBEdit_M3Litros"};
    velta::ui::DBLookupComboBox cb_UnidadeMedida{this, "cb_UnidadeMedida"};
    velta::ui::GroupBox gb_Notas{this, "gb_Notas"};
    velta::ui::DBGrid DBGrid_Notas{this, "DBGrid_Notas"};
    velta::ui::Button b_InsereNota{this, "b_InsereNota"};
    velta::ui::Button b_AlteraNota{this, "b_AlteraNota"};
    velta::ui::Button b_ExcluiNota{this, "b_ExcluiNota"};

    velta::db::DataSource DS_Fretes{nullptr, "DS_Fretes_Detalhe"};
    // The two fixed lists: who answers for the insurance, the unit of measure.
    velta::db::MemTable mt_ResponsavelSeguro{"mt_ResponsavelSeguro"};
    velta::db::DataSource DS_ResponsavelSeguro{nullptr, "DS_ResponsavelSeguro"};
    velta::db::MemTable mt_UnidadeMedida{"mt_UnidadeMedida"};
    velta::db::DataSource DS_UnidadeMedida{nullptr, "DS_UnidadeMedida"};
    velta::db::Query Q_FreteCTRCNota{"Q_FreteCTRCNota"};
    velta::db::UpdateSQL UP_FreteCTRCNota{"UP_FreteCTRCNota"};
    velta::db::DataSource DS_FreteCTRCNota{nullptr, "DS_FreteCTRCNota"};

    velta::rtl::Currency Valor_Frete;
    bool InicForm = false;
    double v_old_id_preco_frete = 0;
    double v_old_natureza_carga = 0;
    double v_new_natureza_carga = 0;
    // The number proposed at opening (drawn again under the lock at store
    // when left as it is).
    double numero_proposto = 0;

    // A field's number; 0 when it is empty.
    static double NumeroCampo(const velta::db::Field& f);
    // A refused store: the page of the field, and the focus on it.
    void MostraCampo(velta::logistics::TPaginaFrete pagina, const std::string& campo);

    void FormShow(velta::ui::Component* Sender) override;
    void FormClose(velta::ui::Component* Sender, velta::ui::CloseAction& Action) override;
    void PrecoEnter();
    void PrecoExit();
    void ValorFreteEnter();
    void CalculaTotais();
    void AliquotaExit();
    void VeiculoExit();
    void NaturezaCargaExit();
    void RemetenteExit();
    void DestinatarioExit();
    void ConsignatarioExit();
    // "Pr. Rural": the property code and its search shown only while ticked.
    void RuralClick(bool remetente);
    void PropriedadeRemetenteExit();
    void PropriedadeDestinatarioExit();
    void UFPlacaExit();
    void TransportadoraExit();
    void MotoristaExit();
    void SitTribExit();
    // The city labels of the plate, collection or delivery city.
    void CidadeExit(velta::ui::DBEdit& campo, velta::ui::Label& cidade, velta::ui::Label& uf);
    // The searches: a choice fills the field and, where the field has one,
    // runs its exit.
    void PesquisaEntidade(velta::ui::DBEdit& campo);
    void PesquisaPropriedade(bool remetente);
    void PesquisaCampo(velta::ui::DBEdit& campo);
    // The standard observation (F8) and the special transport conditions.
    void InsereObservacaoPadrao();
    void InsereCondicoesEspeciais();
    void FormKeyDown(velta::ui::Component* Sender, velta::ui::Word& Key,
                     velta::ui::ShiftState Shift);
    // CFOP by the sender's and recipient's states (Frete_Natureza_Operacao).
    void Frete_Natureza_Operacao(double quemPaga, const std::string& ufRemetente,
                                 const std::string& ufDestinatario);
    void AbreNotas();
    void b_InsereNotaClick(velta::ui::Component* Sender);
    void b_AlteraNotaClick(velta::ui::Component* Sender);
    void b_ExcluiNotaClick(velta::ui::Component* Sender);

    TF_Frete_CTRC_Nota* notas = nullptr;

private:
    void MontaTela();
    void LigaEventos();
    // The vehicle's own fields opened (no vehicle code) or locked.
    void HabilitaBotoesVeiculo(bool aberto);
    // The recipient's or consignee's address fields from the entity, when
    // the bill is inserted or the party changed; editable only for type "E".
    void CopiaEndereco(const char* campoEntidade, const char* endereco, const char* cidade,
                       const char* uf, std::initializer_list<velta::ui::DBEdit*> campos);
    velta::db::Dataset& Frete();
    velta::logistics::TParametrosFrete Parametros() const;
};

extern TF_Fretes_CTRC_Detalhe* F_Fretes_CTRC_Detalhe;
