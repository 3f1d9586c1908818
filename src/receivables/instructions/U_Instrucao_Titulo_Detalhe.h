#pragma once

// TF_Instrucao_Titulo_Detalhe, "Detalhes Instrução": the date, complement
// and observation of the instruction rows being added on the instruction
// screen (its working list's current row). OK checks the complement by the
// instruction's kind: a calendar date for "D", no negative number for "N".

#include <string>

#include "framework/search/C_Filter.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

class TF_Instrucao_Titulo_Detalhe : public TFilter {
    VELTA_UI_CLASS("TF_Instrucao_Titulo_Detalhe")
public:
    explicit TF_Instrucao_Titulo_Detalhe(velta::ui::Component* AOwner,
                                         std::string name = "F_Instrucao_Titulo_Detalhe");

    velta::ui::Label Label1{this, "Label1"};
    velta::ui::DBDateEdit DBDateEdit1{this, "DBDateEdit1"};  // DATA
    velta::ui::Label Label2{this, "Label2"};
    velta::ui::DBEdit DBEdit1{this, "DBEdit1"};  // COMPLEMENTO
    velta::ui::Label Label3{this, "Label3"};
    velta::ui::DBMemo DBMemo1{this, "DBMemo1"};  // OBSERVACAO
    velta::ui::MenuItem OK1{this, "OK1"};
    velta::ui::MenuItem Cancela1{this, "Cancela1"};

    // The instruction code typed on the instruction screen, set by it.
    std::string codigo_instrucao;
    // Two or more titles selected there: the typed complement is kept.
    bool varios_titulos = false;

    void FormShow(velta::ui::Component* Sender);
    void B_OKClick(velta::ui::Component* Sender) override;
};

// True when `texto` (dd/mm/yyyy) is a date of the calendar.
bool DataValidaInstrucao(const std::string& texto);

extern TF_Instrucao_Titulo_Detalhe* F_Instrucao_Titulo_Detalhe;
