#pragma once

// TF_Recebimento_Titulo_Banco, "Recebimento Título": the lines of a bank
// settlement (the settlement screen's work rows), changed or dropped through
// the receipt line, and the current account, history, movement species,
// document and date of the credit. OK records one bank movement for the sum
// of the lines' net amounts and one receipt per line, all or nothing: a
// transaction of its own, or a savepoint of the goods return's transaction
// in return mode (the return's owner commits it).

#include <string>

#include "framework/search/C_Filter.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Editors.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

class TF_Recebimento_Titulo_Banco_Detalhe;

class TF_Recebimento_Titulo_Banco : public TFilter {
    VELTA_UI_CLASS("TF_Recebimento_Titulo_Banco")
public:
    explicit TF_Recebimento_Titulo_Banco(velta::ui::Component* AOwner,
                                         std::string name = "F_Recebimento_Titulo_Banco");
    ~TF_Recebimento_Titulo_Banco() override;

    velta::ui::Label Label1{this, "Label1"};
    velta::ui::Edit Edit3{this, "Edit3"};  // current account number
    velta::ui::SpeedButton b_conta{this, "b_conta"};
    velta::ui::Label Label_Conta{this, "Label_Conta"};
    velta::ui::Label Label2{this, "Label2"};
    velta::ui::Label Label_Banco{this, "Label_Banco"};
    velta::ui::Label Label_NomeBanco{this, "Label_NomeBanco"};
    velta::ui::Label Label3{this, "Label3"};
    velta::ui::Label Label_Agencia{this, "Label_Agencia"};
    velta::ui::Label Label_NomeAgencia{this, "Label_NomeAgencia"};
    velta::ui::Label Label4{this, "Label4"};
    velta::ui::Edit Edit5{this, "Edit5"};  // history
    velta::ui::SpeedButton b_historico{this, "b_historico"};
    velta::ui::Label Label_Historico{this, "Label_Historico"};
    velta::ui::Label Label5{this, "Label5"};
    velta::ui::Edit Edit6{this, "Edit6"};  // movement species
    velta::ui::SpeedButton b_especie{this, "b_especie"};
    velta::ui::Label Label6{this, "Label6"};
    velta::ui::Edit Edit7{this, "Edit7"};  // document
    velta::ui::Label Label7{this, "Label7"};
    velta::ui::DateEdit DateEdit1{this, "DateEdit1"};
    velta::ui::Label Label8{this, "Label8"};
    velta::ui::Label Label9{this, "Label9"};    // total
    velta::ui::Label Label14{this, "Label14"};  // index
    velta::ui::GroupBox GroupBox1{this, "GroupBox1"};
    velta::ui::DBGrid DBGrid1{this, "DBGrid1"};
    velta::ui::Button B_Modifica{this, "B_Modifica"};
    velta::ui::Button B_Exclui{this, "B_Exclui"};
    velta::ui::PopupMenu PopupMenu2{this, "PopupMenu2"};
    velta::ui::MenuItem Modifica1{this, "Modifica1"};
    velta::ui::MenuItem Exclui1{this, "Exclui1"};

    velta::db::Query Q_Work_Recebimento{"Q_Work_Recebimento"};

    // "N": a new movement.
    std::string operacao;

    void FormShow(velta::ui::Component* Sender);
    void B_OKClick(velta::ui::Component* Sender) override;
    void B_CancelaClick(velta::ui::Component* Sender) override;
    void Edit3Exit(velta::ui::Component* Sender);
    void Edit5Exit(velta::ui::Component* Sender);
    void Edit7Exit(velta::ui::Component* Sender);
    void B_ModificaClick(velta::ui::Component* Sender);
    void B_ExcluiClick(velta::ui::Component* Sender);

    // The account of Edit3 usable for the settlement type; false (and the
    // box) when it is not.
    bool VerificaConta();
    // The history's description and species; `mensagem`: an empty history
    // says so.
    void Historico(bool mensagem);
    // false (and the box) when the document is already used.
    bool VerificaDocumento();
    // Sum of the lines' net amounts.
    std::string Total() const;

private:
    double seq_conta = 0;
    double seq_movimento_bancario = 0;
    bool numeracao_ = false;
    TF_Recebimento_Titulo_Banco_Detalhe* detalhe_ = nullptr;
    void Grava();
    void AtualizaTotal();
};

extern TF_Recebimento_Titulo_Banco* F_Recebimento_Titulo_Banco;
