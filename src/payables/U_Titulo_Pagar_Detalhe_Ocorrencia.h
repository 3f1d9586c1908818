#pragma once

// TF_Titulo_Pagar_Detalhe_Ocorrencia, "Detalhes Ocorrências": the
// record-edit dialog of one occurrence of the title open in the
// payable-title detail. Its controls are bound to the detail's
// DS_HistoricoOcorrencia; the checks before an occurrence is stored and
// deleted belong to the detail's dataset events.

#include "framework/forms/C_DetailGrid2.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

class TF_Titulo_Pagar_Detalhe;

class TF_Titulo_Pagar_Detalhe_Ocorrencia : public TF_DetailGrid2 {
    VELTA_UI_CLASS("TF_Titulo_Pagar_Detalhe_Ocorrencia")
public:
    explicit TF_Titulo_Pagar_Detalhe_Ocorrencia(velta::ui::Component* AOwner);
    ~TF_Titulo_Pagar_Detalhe_Ocorrencia() override;

    velta::ui::Label Label1{this, "Label1"};  // "Data"
    velta::ui::DBDateEdit AdrockDBDateTimeEdit1{this, "AdrockDBDateTimeEdit1"};
    velta::ui::Label Label2{this, "Label2"};  // "Ocorrência"
    velta::ui::DBEdit DBEdit1{this, "DBEdit1"};
    velta::ui::SpeedButton b_ocorrencia{this, "b_ocorrencia"};
    velta::ui::DBText DBText3{this, "DBText3"};
    velta::ui::Label Label3{this, "Label3"};  // "Complemento"
    velta::ui::MaskEdit AdrockMaskEdit1{this, "AdrockMaskEdit1"};
    velta::ui::Label Label4{this, "Label4"};  // "Observação"
    velta::ui::DBMemo DBMemo1{this, "DBMemo1"};

    void FormShow(velta::ui::Component* Sender) override;
    void B_NovoClick(velta::ui::Component* Sender) override;
    void b_ocorrenciaClick(velta::ui::Component* Sender);
    // The chosen type: its permission, the complement editor it calls for
    // and its description into the row.
    void DBEdit1Exit(velta::ui::Component* Sender);
    void AdrockMaskEdit1Change(velta::ui::Component* Sender);

private:
    TF_Titulo_Pagar_Detalhe* Detalhe() const;
};

extern TF_Titulo_Pagar_Detalhe_Ocorrencia* F_Titulo_Pagar_Detalhe_Ocorrencia;
