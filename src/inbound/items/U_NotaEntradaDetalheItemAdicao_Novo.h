#pragma once

// TF_NotaEntradaDetalheItemAdicao_Novo ("Adição"): one addition of an import
// item's declaration: its number, the manufacturer (an active supplier, kept
// by its entity) and the discount. "&Grava" checks and stores it at once; a
// refusal keeps the dialog open with what was typed.

#include <string>

#include "framework/forms/C_Form.h"
#include "platform/rtl/Currency.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

// One addition as the dialog edits it.
struct AdicaoItem {
    double id = 0;  // 0: a new addition
    double sequencialItemEntrada = 0;
    std::string numeroAdicao;
    std::string codigoFornecedor;  // the manufacturer's supplier code, as typed
    std::string codigoFabricante;  // its entity, which is stored
    std::string razaoSocialFabricante;
    velta::rtl::Currency desconto;
};

class TF_NotaEntradaDetalheItemAdicao_Novo : public TF_Single_Form {
    VELTA_UI_CLASS("TF_NotaEntradaDetalheItemAdicao_Novo")
public:
    TF_NotaEntradaDetalheItemAdicao_Novo(velta::ui::Component* AOwner, const AdicaoItem& adicao);

    velta::ui::SpeedButton B_Grava{this, "B_Grava"};
    velta::ui::Label Label1{this, "Label1"};
    velta::ui::Edit DBEdit1{this, "DBEdit1"};  // NUMERO_ADICAO
    velta::ui::Label Label2{this, "Label2"};
    velta::ui::Edit DBEdtCodFabricante{this, "DBEdtCodFabricante"};  // CODIGO_FORNECEDOR
    velta::ui::SpeedButton B_CodFabricante{this, "B_CodFabricante"};
    velta::ui::Label DBTxtEsportador{this, "DBTxtEsportador"};  // RAZAO_SOCIAL_FABRICANTE
    velta::ui::Label Label3{this, "Label3"};
    velta::ui::Edit DBEdit3{this, "DBEdit3"};  // DESCONTO

    void FormShow(velta::ui::Component* Sender) override;
    void B_GravaClick(velta::ui::Component* Sender);
    // The active supplier of the typed code: its name and entity, both
    // emptied when there is none.
    void DBEdtCodFabricanteExit(velta::ui::Component* Sender);
    void B_CodFabricanteClick(velta::ui::Component* Sender);
    void DBEdtCodFabricanteKeyDown(velta::ui::Component* Sender, velta::ui::Word& Key,
                                   velta::ui::ShiftState Shift);
    const AdicaoItem& Adicao() const { return adicao_; }

private:
    AdicaoItem adicao_;
};
