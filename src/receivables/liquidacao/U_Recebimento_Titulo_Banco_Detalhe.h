#pragma once

// TF_Recebimento_Titulo_Banco_Detalhe, "Detalhes Recebimento Título": one
// receipt line of the settlement screen (its Q_Recebimento_Titulo): gross,
// two additions and two discounts with their accounting accounts, net, date
// and note. Gross and net stay consistent ("&Bruto" or "&Líquido" is typed);
// a positive addition or discount needs its account. Tag is 1 after Grava,
// 0 after Sair. In return mode nothing is saved: Grava only confirms the
// line its opener prepared.

#include <string>

#include "framework/forms/C_DetailGrid2.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"

class TF_Recebimento_Titulo_Banco_Detalhe : public TF_DetailGrid2 {
    VELTA_UI_CLASS("TF_Recebimento_Titulo_Banco_Detalhe")
public:
    explicit TF_Recebimento_Titulo_Banco_Detalhe(
        velta::ui::Component* AOwner, std::string name = "F_Recebimento_Titulo_Banco_Detalhe");
    ~TF_Recebimento_Titulo_Banco_Detalhe() override;

    velta::ui::Label LabelTitulo{this, "LabelTitulo"};  // species - number
    velta::ui::Label Label1{this, "Label1"};
    velta::ui::DBText DBText1{this, "DBText1"};  // DATA_VENCIMENTO
    velta::ui::Label Label2{this, "Label2"};
    velta::ui::DBText DBText2{this, "DBText2"};  // VALOR
    velta::ui::Label Label3{this, "Label3"};
    velta::ui::DBText DBText3{this, "DBText3"};  // VALOR_ABERTO
    velta::ui::Label Label4{this, "Label4"};
    velta::ui::DBDateEdit AdrockDBDateTimeEdit1{this, "AdrockDBDateTimeEdit1"};  // DATA
    velta::ui::RadioButton RadioButton1{this, "RadioButton1"};                   // "&Bruto"
    velta::ui::RadioButton RadioButton2{this, "RadioButton2"};                   // "&Líquido"
    velta::ui::DBEdit DBEdit1{this, "DBEdit1"};                                  // VALOR_BRUTO
    velta::ui::DBEdit DBEdit6{this, "DBEdit6"};                                  // VALOR_LIQUIDO
    velta::ui::Label Label5{this, "Label5"};
    velta::ui::DBEdit DBEdit7{this, "DBEdit7"};  // ACRESCIMO1
    velta::ui::DBEdit DBEdit2{this, "DBEdit2"};  // CONTA_CA1
    velta::ui::SpeedButton SpeedButton1{this, "SpeedButton1"};
    velta::ui::Label LabelCA1{this, "LabelCA1"};
    velta::ui::Label Label6{this, "Label6"};
    velta::ui::DBEdit DBEdit8{this, "DBEdit8"};  // ACRESCIMO2
    velta::ui::DBEdit DBEdit3{this, "DBEdit3"};  // CONTA_CA2
    velta::ui::SpeedButton SpeedButton2{this, "SpeedButton2"};
    velta::ui::Label LabelCA2{this, "LabelCA2"};
    velta::ui::Label Label7{this, "Label7"};
    velta::ui::DBEdit DBEdit9{this, "DBEdit9"};  // DESCONTO1
    velta::ui::DBEdit DBEdit4{this, "DBEdit4"};  // CONTA_CD1
    velta::ui::SpeedButton SpeedButton3{this, "SpeedButton3"};
    velta::ui::Label LabelCD1{this, "LabelCD1"};
    velta::ui::Label Label8{this, "Label8"};
    velta::ui::DBEdit DBEdit10{this, "DBEdit10"};  // DESCONTO2
    velta::ui::DBEdit DBEdit5{this, "DBEdit5"};    // CONTA_CD2
    velta::ui::SpeedButton SpeedButton4{this, "SpeedButton4"};
    velta::ui::Label LabelCD2{this, "LabelCD2"};
    velta::ui::Label Label9{this, "Label9"};
    velta::ui::DBMemo DBMemo1{this, "DBMemo1"};  // OBSERVACAO

    void FormShow(velta::ui::Component* Sender) override;
    void Grava() override;
    // Grava, Tag 1, closed.
    void B_GravaClick(velta::ui::Component* Sender) override;
    void B_SairClick(velta::ui::Component* Sender) override;
    void FormClose(velta::ui::Component* Sender, velta::ui::CloseAction& Action) override;
    // The delete question, then the line out of the work table; inside the
    // goods return's transaction under a savepoint of it.
    void ExcluiLinha(velta::db::Query& MTable);
    // Net from gross (Bruto) or gross from net (Líquido).
    void Atualiza_Valor();
    void Verifica_Opcao();
    // The description beside the account edit of `campo`.
    void DescricaoConta(const std::string& campo);

private:
    bool Devolucao() const;
    double Empresa() const;
    void PesquisaConta(velta::ui::DBEdit& edit, const std::string& campo);
};

extern TF_Recebimento_Titulo_Banco_Detalhe* F_Recebimento_Titulo_Banco_Detalhe;
