#pragma once

// TF_Recebimento_Titulo_Conversao, "Detalhes Recebimento": the conversion of
// one client's open titles (the settlement screen's work rows, the origins)
// into promissory-note titles (the destinations), entered one by one in the
// detail dialog, each proposed at what is still to convert. OK, when both
// sides add up to the same amount, records the conversion with its items;
// the database settles the origins. "Im&prime" previews the current note.
//
// One piece of work from showing to OK or Cancela: saved destinations and
// dropped origins are kept by OK and undone by Cancela. Opened inside a
// goods return, the work is a savepoint of the return's transaction.

#include <memory>
#include <string>

#include "framework/search/C_Filter.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/rtl/Currency.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

class TF_Recebimento_Titulo_Conversao_Detalhe;

class TF_Recebimento_Titulo_Conversao : public TFilter {
    VELTA_UI_CLASS("TF_Recebimento_Titulo_Conversao")
public:
    explicit TF_Recebimento_Titulo_Conversao(velta::ui::Component* AOwner,
                                             std::string name = "F_Recebimento_Titulo_Conversao");
    ~TF_Recebimento_Titulo_Conversao() override;

    velta::ui::Label lbCliente{this, "lbCliente"};
    velta::ui::GroupBox GroupBox1{this, "GroupBox1"};  // "Origem"
    velta::ui::DBGrid DBGrid1{this, "DBGrid1"};
    velta::ui::Button B_ExcluiOrigem{this, "B_ExcluiOrigem"};
    velta::ui::Label Label1{this, "Label1"};
    velta::ui::Label lbTotal{this, "lbTotal"};
    velta::ui::PopupMenu PopupOrigem{this, "PopupOrigem"};
    velta::ui::MenuItem ExcluiOrigem1{this, "ExcluiOrigem1"};
    velta::ui::GroupBox GroupBox2{this, "GroupBox2"};  // "Destino"
    velta::ui::DBGrid DBGrid2{this, "DBGrid2"};
    velta::ui::Button B_Adiciona{this, "B_Adiciona"};
    velta::ui::Button B_Modifica{this, "B_Modifica"};
    velta::ui::Button B_Exclui{this, "B_Exclui"};
    velta::ui::Button B_Imprime{this, "B_Imprime"};
    velta::ui::Label Label2{this, "Label2"};
    velta::ui::Label lbTotalTitulo{this, "lbTotalTitulo"};
    velta::ui::PopupMenu PopupDestino{this, "PopupDestino"};
    velta::ui::MenuItem Adiciona1{this, "Adiciona1"};
    velta::ui::MenuItem Modifica1{this, "Modifica1"};
    velta::ui::MenuItem Exclui1{this, "Exclui1"};

    velta::db::Query Q_Total{"Q_Total"};
    velta::db::Query Q_Titulo_Destino{"Q_Titulo_Destino"};
    velta::db::UpdateSQL Upd_Titulo_Destino{"Upd_Titulo_Destino"};
    velta::db::DataSource DS_Titulo_Destino{&Q_Titulo_Destino, "DS_Titulo_Destino"};

    // The amount proposed for the next destination title.
    velta::rtl::Currency valor_novo_titulo;

    void FormShow(velta::ui::Component* Sender);
    void B_OKClick(velta::ui::Component* Sender) override;
    void B_CancelaClick(velta::ui::Component* Sender) override;
    void B_ExcluiOrigemClick(velta::ui::Component* Sender);
    void B_AdicionaClick(velta::ui::Component* Sender);
    void B_ModificaClick(velta::ui::Component* Sender);
    void B_ExcluiClick(velta::ui::Component* Sender);
    void B_ImprimeClick(velta::ui::Component* Sender);
    void Q_Titulo_DestinoAfterInsert(velta::db::Dataset& DataSet);
    void Q_Titulo_DestinoBeforePost(velta::db::Dataset& DataSet);

    TF_Recebimento_Titulo_Conversao_Detalhe* Detalhe() const { return detalhe_; }

private:
    struct Trabalho;
    std::unique_ptr<Trabalho> trabalho_;
    TF_Recebimento_Titulo_Conversao_Detalhe* detalhe_ = nullptr;
    int plano_contas_unificado = 0;
    void Comeca();
    void AtualizaTotais();
};

extern TF_Recebimento_Titulo_Conversao* F_Recebimento_Titulo_Conversao;
