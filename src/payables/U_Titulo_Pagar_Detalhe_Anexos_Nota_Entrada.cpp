#include "payables/U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"

#include "payables/AnexosPagar.h"
#include "platform/db/dataset/Field.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::payables;

TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada* F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada = nullptr;

TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(
    Component* AOwner)
    : TF_Single_Form(AOwner, "F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada") {
    F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada = this;
    SetCaption("Titulo Pagar Detalhe Anexos Nota Entrada");
    SetBounds(0, 0, 640, 360);
    Q_NotaEntradaAnexos.SQL().SetText(SqlAnexosNotaEntrada());
    DS_NotaEntradaAnexos.SetDataSet(&Q_NotaEntradaAnexos);
    cxGridAnexosDBTV.SetParent(this);
    cxGridAnexosDBTV.SetAlign(Align::alClient);
    cxGridAnexosDBTV.SetDataSource(&DS_NotaEntradaAnexos);
    cxGridAnexosDBTV.SetReadOnly(true);
    cxGridAnexosDBTV.AddColumn("ORIGEM", "Origem", 160);
    cxGridAnexosDBTV.AddColumn("DESCRICAO", "Descrição", 260);
    cxGridAnexosDBTV.AddColumn("NOME_ARQUIVO", "Arquivo", 180);
    cxGridAnexosDBTV.OnCellClick = [this](DBGridColumn& c) {
        if (c.FieldName == "NOME_ARQUIVO")
            cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(&cxGridAnexosDBTV);
    };
}

TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::~TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada() {
    if (F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada == this)
        F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada = nullptr;
}

void TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(
    Component*) {
    if (!Q_NotaEntradaAnexos.Active() || Q_NotaEntradaAnexos.IsEmpty())
        return;
    AbreAnexoNotaEntrada(Q_NotaEntradaAnexos.FieldByName("TIPO").AsString() == "N",
                         Q_NotaEntradaAnexos.FieldByName("ID_ANEXO").Value());
}

VELTA_REGISTER_FORM(TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada)
