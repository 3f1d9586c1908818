#pragma once

// TF_Fretes_CTRC_Detalhe ("Detalhes Fretes"): the freight bill under the
// list's cursor with its parties, vehicle, freight and tax arithmetic,
// cargo and transported notes. Every data control is bound to the list's
// dataset; storing runs the record's checks.

#include <string>

#include "framework/forms/C_DetailGrid2.h"
#include "logistics/freight/FreteCtrc.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/StdCtrls.h"

class TF_Frete_CTRC_Nota;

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
    velta::ui::DBEdit DBEdit_Serie{this, "DBEdit_Serie"};
    velta::ui::DBRadioGroup rg_Frete{this, "rg_Frete"};
    velta::ui::DBRadioGroup rg_TipoFrete{this, "rg_TipoFrete"};
    velta::ui::DBEdit DBEdit_Remetente{this, "DBEdit_Remetente"};
    velta::ui::Label lb_NomeRemetente{this, "lb_NomeRemetente"};
    velta::ui::Label lb_UFRemetente{this, "lb_UFRemetente"};
    velta::ui::DBEdit DBEdit_Destinatario{this, "DBEdit_Destinatario"};
    velta::ui::Label lb_NomeDestinatario{this, "lb_NomeDestinatario"};
    velta::ui::DBEdit DBEdit_UFDestinatario{this, "DBEdit_UFDestinatario"};
    velta::ui::DBEdit DBEdit_Veiculo{this, "DBEdit_Veiculo"};
    velta::ui::DBEdit DBEdit_Placa{this, "DBEdit_Placa"};
    velta::ui::DBEdit DBEdit_Motorista{this, "DBEdit_Motorista"};
    velta::ui::DBEdit DBEdit_Viagem{this, "DBEdit_Viagem"};
    velta::ui::DBEdit DBEdit_Preco{this, "DBEdit_Preco"};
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
    velta::ui::DBEdit DBEdit_AliquotaReducao{this, "DBEdit_AliquotaReducao"};
    velta::ui::DBEdit DBEdit_Total{this, "DBEdit_Total"};
    velta::ui::DBEdit DBEdit_Cfop{this, "DBEdit_Cfop"};
    // Page 1
    velta::ui::DBEdit DBEdit_Coleta{this, "DBEdit_Coleta"};
    velta::ui::DBEdit DBEdit_Entrega{this, "DBEdit_Entrega"};
    velta::ui::DBMemo DBMemo_Observacao{this, "DBMemo_Observacao"};
    // Page 2
    velta::ui::GroupBox gb_Mercadoria{this, "gb_Mercadoria"};
    velta::ui::DBEdit DBEdit_NaturezaCarga{this, "DBEdit_NaturezaCarga"};
    velta::ui::Label lb_NaturezaCarga{this, "lb_NaturezaCarga"};
    velta::ui::DBEdit DBEdit_TotalFatura{this, "DBEdit_TotalFatura"};
    velta::ui::DBGrid DBGrid_Notas{this, "DBGrid_Notas"};
    velta::ui::Button b_InsereNota{this, "b_InsereNota"};
    velta::ui::Button b_AlteraNota{this, "b_AlteraNota"};
    velta::ui::Button b_ExcluiNota{this, "b_ExcluiNota"};

    velta::db::DataSource DS_Fretes{nullptr, "DS_Fretes_Detalhe"};
    velta::db::Query Q_FreteCTRCNota{"Q_FreteCTRCNota"};
    velta::db::UpdateSQL UP_FreteCTRCNota{"UP_FreteCTRCNota"};
    velta::db::DataSource DS_FreteCTRCNota{nullptr, "DS_FreteCTRCNota"};

    double Valor_Frete = 0;
    bool InicForm = false;
    double v_old_id_preco_frete = 0;
    double v_old_natureza_carga = 0;
    double v_new_natureza_carga = 0;
    // The number proposed at opening (drawn again under the lock at store
    // when left as it is).
    double numero_proposto = 0;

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
    // CFOP by the sender's and recipient's states (Frete_Natureza_Operacao).
    void Frete_Natureza_Operacao(double quemPaga, const std::string& ufRemetente,
                                 const std::string& ufDestinatario);
    void AbreNotas();
    void b_InsereNotaClick(velta::ui::Component* Sender);
    void b_AlteraNotaClick(velta::ui::Component* Sender);
    void b_ExcluiNotaClick(velta::ui::Component* Sender);

    TF_Frete_CTRC_Nota* notas = nullptr;

private:
    velta::db::Dataset& Frete();
    velta::logistics::TParametrosFrete Parametros() const;
};

extern TF_Fretes_CTRC_Detalhe* F_Fretes_CTRC_Detalhe;
