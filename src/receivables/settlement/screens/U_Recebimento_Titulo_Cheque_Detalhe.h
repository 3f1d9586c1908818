#pragma once

// TF_Recebimento_Titulo_Cheque_Detalhe, "Detalhe Recebimento Cheque": one
// post-dated cheque of the cheque settlement (a row of the settlement
// screen's cheque list), typed or read from a cheque reader: a serial reader
// of the workstation (its frames read by the entry's timer) or one that
// types the magnetic line into the barcode field. The first cheque opens
// with the lines' total; several titles are paid by one cheque only.
//
// Saving or deleting a cheque is a savepoint of the cheque dialog's work,
// which the dialog's OK keeps and its Cancela undoes.

#include <string>

#include "framework/forms/C_DetailGrid2.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "receivables/settlement/LeitorCheque.h"

class TF_Recebimento_Titulo_Cheque_Detalhe : public TF_DetailGrid2 {
    VELTA_UI_CLASS("TF_Recebimento_Titulo_Cheque_Detalhe")
public:
    explicit TF_Recebimento_Titulo_Cheque_Detalhe(
        velta::ui::Component* AOwner, std::string name = "F_Recebimento_Titulo_Cheque_Detalhe");
    ~TF_Recebimento_Titulo_Cheque_Detalhe() override;

    velta::ui::SpeedButton B_Configurar{this, "B_Configurar"};
    velta::ui::Shape Lampada{this, "Lampada"};
    velta::ui::Label Label1{this, "Label1"};
    velta::ui::DBEdit DBEdit1{this, "DBEdit1"};  // CODIGO_BANCO
    velta::ui::SpeedButton b_banco{this, "b_banco"};
    velta::ui::DBText DBText1{this, "DBText1"};  // BANCO
    velta::ui::Label Label2{this, "Label2"};
    velta::ui::DBEdit DBEdit2{this, "DBEdit2"};  // CODIGO_AGENCIA
    velta::ui::Label Label3{this, "Label3"};
    velta::ui::DBEdit DBEdit3{this, "DBEdit3"};  // NUMERO_CONTA
    velta::ui::Label Label4{this, "Label4"};
    velta::ui::DBEdit DBEdit4{this, "DBEdit4"};  // CODIGO_ESPECIE
    velta::ui::SpeedButton b_especie{this, "b_especie"};
    velta::ui::DBText DBText2{this, "DBText2"};  // DESCRICAO_ESPECIE
    velta::ui::Label Label5{this, "Label5"};
    velta::ui::DBEdit DBEdit5{this, "DBEdit5"};  // NUMERO_CHEQUE
    velta::ui::Label Label6{this, "Label6"};
    velta::ui::DBEdit DBEdit6{this, "DBEdit6"};  // CODIGO_BARRA
    velta::ui::SpeedButton b_desbloqueia{this, "b_desbloqueia"};
    velta::ui::Label Label7{this, "Label7"};
    velta::ui::DBDateEdit DBDateEdit1{this, "DBDateEdit1"};  // VENCIMENTO_ORIGINAL
    velta::ui::Label Label8{this, "Label8"};
    velta::ui::DBDateEdit DBDateEdit2{this, "DBDateEdit2"};  // VENCIMENTO
    velta::ui::Label Label9{this, "Label9"};
    velta::ui::DBEdit DBEdit7{this, "DBEdit7"};  // PORTADOR
    velta::ui::Label Label10{this, "Label10"};
    velta::ui::DBEdit DBEdit8{this, "DBEdit8"};  // VALOR
    velta::ui::Label Label11{this, "Label11"};
    velta::ui::DBText DBText3{this, "DBText3"};  // CODIGO_CLIENTE
    velta::ui::Label Label_Cliente{this, "Label_Cliente"};
    velta::ui::Label Label12{this, "Label12"};   // "Empenho" / "Conta Contábil"
    velta::ui::DBText DBText4{this, "DBText4"};  // CODIGO_EMPENHO
    velta::ui::DBText DBText5{this, "DBText5"};  // EMPENHO

    // True: the new cheque opens with the lines' net total.
    bool mostra_valor = false;
    // TIPO_LEITOR of the workstation's reader row; "" without one.
    std::string Tipo_Leitor;

    void FormShow(velta::ui::Component* Sender) override;
    void Grava() override;
    void B_NovoClick(velta::ui::Component* Sender) override;
    // The delete question, then the cheque out of VELTA_FIN.CHEQUE_PRE.
    void ExcluiCheque(velta::db::Query& MTable);

    // The workstation's reader: its row read, a serial reader opened.
    void ConfiguraLeitor();
    // A reader line (from the port or the barcode field) into the cheque;
    // `foco`: then on to the original due date.
    // False when the line is no cheque line (the error was shown).
    bool LinhaLeitor(const std::string& linha, bool foco = true);
    void DBEdit6Exit(velta::ui::Component* Sender);
    void b_desbloqueiaClick(velta::ui::Component* Sender);
    void DBEdit1Exit(velta::ui::Component* Sender);
    void b_bancoClick(velta::ui::Component* Sender);
    void DBEdit4Exit(velta::ui::Component* Sender);
    void b_especieClick(velta::ui::Component* Sender);
    void DBDateEdit1Exit(velta::ui::Component* Sender);
    void DBDateEdit2Exit(velta::ui::Component* Sender);
    void B_ConfigurarClick(velta::ui::Component* Sender);

    velta::settlement::LeitorCheque& Leitor() { return leitor_; }

private:
    int utiliza_leitor_cheque = 0;
    velta::settlement::LeitorCheque leitor_;
    void Bloqueia(velta::ui::CustomEdit& campo, bool bloqueado);
    void AtualizaLampada();
    void NomeBanco();
};

extern TF_Recebimento_Titulo_Cheque_Detalhe* F_Recebimento_Titulo_Cheque_Detalhe;
