#pragma once

// TF_Recebimento_Titulo_Cheque, "Detalhes Recebimento": the lines of a cheque
// settlement (the settlement screen's work rows), the post-dated cheques that
// pay them (entered one by one in the cheque entry) and the current account
// the cheques go into. A cheque pays one title, or several titles together
// as the only cheque. OK, when cheques and lines add up to the same amount,
// records one cheque receipt per line linked to every cheque.
//
// One piece of work from showing to OK or Cancela: the cheques saved, lines
// changed or dropped and the receipts are all kept by OK and all undone by
// Cancela. Opened inside a goods return, the work is a savepoint of the
// return's transaction, which its owner commits.

#include <memory>
#include <string>

#include "framework/search/C_Filter.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

class TF_Recebimento_Titulo_Banco_Detalhe;
class TF_Recebimento_Titulo_Cheque_Detalhe;

class TF_Recebimento_Titulo_Cheque : public TFilter {
    VELTA_UI_CLASS("TF_Recebimento_Titulo_Cheque")
public:
    explicit TF_Recebimento_Titulo_Cheque(velta::ui::Component* AOwner,
                                          std::string name = "F_Recebimento_Titulo_Cheque");
    ~TF_Recebimento_Titulo_Cheque() override;

    // ---- lines
    velta::ui::GroupBox GroupBox1{this, "GroupBox1"};
    velta::ui::DBGrid DBGrid1{this, "DBGrid1"};
    velta::ui::Button B_ModificaLinha{this, "B_ModificaLinha"};
    velta::ui::Button B_ExcluiLinha{this, "B_ExcluiLinha"};
    velta::ui::Label Label1{this, "Label1"};
    velta::ui::Label Label_Total{this, "Label_Total"};  // the lines' net total
    velta::ui::PopupMenu PopupLinhas{this, "PopupLinhas"};
    velta::ui::MenuItem ModificaLinha1{this, "ModificaLinha1"};
    velta::ui::MenuItem ExcluiLinha1{this, "ExcluiLinha1"};
    // ---- cheques
    velta::ui::GroupBox GroupBox2{this, "GroupBox2"};
    velta::ui::DBGrid DBGrid2{this, "DBGrid2"};
    velta::ui::Button B_Adiciona{this, "B_Adiciona"};
    velta::ui::Button B_Modifica{this, "B_Modifica"};
    velta::ui::Button B_Exclui{this, "B_Exclui"};
    velta::ui::Label Label2{this, "Label2"};
    velta::ui::Label Label_TotalCheque{this, "Label_TotalCheque"};
    velta::ui::PopupMenu PopupCheques{this, "PopupCheques"};
    velta::ui::MenuItem Adiciona1{this, "Adiciona1"};
    velta::ui::MenuItem Modifica1{this, "Modifica1"};
    velta::ui::MenuItem Exclui1{this, "Exclui1"};
    // ---- deposit account
    velta::ui::Label Label3{this, "Label3"};
    velta::ui::Edit Edit3{this, "Edit3"};
    velta::ui::SpeedButton b_conta{this, "b_conta"};
    velta::ui::Label Label_Conta{this, "Label_Conta"};
    velta::ui::Label Label4{this, "Label4"};
    velta::ui::Label Label_Banco{this, "Label_Banco"};
    velta::ui::Label Label_NomeBanco{this, "Label_NomeBanco"};
    velta::ui::Label Label5{this, "Label5"};
    velta::ui::Label Label_Agencia{this, "Label_Agencia"};
    velta::ui::Label Label_NomeAgencia{this, "Label_NomeAgencia"};

    // "N": a new cheque settlement (the only kind).
    std::string operacao_cheque = "N";
    // "N" while a cheque is added, "A" while one is changed.
    std::string operacao;

    void FormShow(velta::ui::Component* Sender);
    void B_OKClick(velta::ui::Component* Sender) override;
    void B_CancelaClick(velta::ui::Component* Sender) override;
    void B_AdicionaClick(velta::ui::Component* Sender);
    void B_ModificaClick(velta::ui::Component* Sender);
    void B_ExcluiClick(velta::ui::Component* Sender);
    void B_ModificaLinhaClick(velta::ui::Component* Sender);
    void B_ExcluiLinhaClick(velta::ui::Component* Sender);
    void Edit3Exit(velta::ui::Component* Sender);

    // The cheques' total into its label.
    void Valor_Total_Cheque();
    // Drops the lines and the cheques of this settlement.
    void Cancelar_Operacao();
    // Adiciona only while the settlement has one line or no cheque yet.
    void RegraQuantidadeCheques();
    // The account of Edit3 usable for the settlement type; `mensagem`: an
    // unknown account says so.
    bool VerificaConta(bool mensagem);

    TF_Recebimento_Titulo_Cheque_Detalhe* Entrada() const { return cheque_; }

private:
    struct Trabalho;
    std::unique_ptr<Trabalho> trabalho_;
    TF_Recebimento_Titulo_Banco_Detalhe* linha_ = nullptr;
    TF_Recebimento_Titulo_Cheque_Detalhe* cheque_ = nullptr;
    void Comeca();
    void AtualizaTotalLinhas();
    void Grava();
};

extern TF_Recebimento_Titulo_Cheque* F_Recebimento_Titulo_Cheque;
