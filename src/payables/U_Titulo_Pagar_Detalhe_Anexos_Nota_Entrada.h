#pragma once

// TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada, "Titulo Pagar Detalhe Anexos
// Nota Entrada": the attachments of an inbound invoice behind a payable
// title together with those of every title of that invoice, read-only; an
// attachment opens from the list.

#include "framework/forms/C_Form.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/DBGrid.h"

class TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada : public TF_Single_Form {
    VELTA_UI_CLASS("TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada")
public:
    explicit TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(velta::ui::Component* AOwner);
    ~TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada() override;

    velta::ui::DBGrid cxGridAnexosDBTV{this, "cxGridAnexosDBTV"};
    // TIPO ("N" the invoice's, "T" a title's), ORIGEM, DESCRICAO,
    // NOME_ARQUIVO, ID_NOTA_ENTRADA_ANEXOS, SEQUENCIAL_NOTA_ENTRADA, ID_ANEXO
    // (parameter SEQUENCIAL_NOTA_ENTRADA).
    velta::db::Query Q_NotaEntradaAnexos{"Q_NotaEntradaAnexos"};
    velta::db::DataSource DS_NotaEntradaAnexos{nullptr, "DS_NotaEntradaAnexos"};

    void cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(velta::ui::Component* Sender);
};

extern TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada* F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada;
