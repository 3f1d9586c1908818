#include "inbound/xml_import/U_Notas_Destinadas_Mde.h"

#include "platform/rtl/DateTime.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

TF_Notas_Destinadas_Mde* F_Notas_Destinadas_Mde = nullptr;

TF_Notas_Destinadas_Mde::TF_Notas_Destinadas_Mde(Component* AOwner)
    : TFilter5(AOwner, "F_Notas_Destinadas_Mde") {
    SetCaption("Manifestação do Destinatário");
    SetBounds(0, 0, 520, 400);
    SetPosition(Position::poScreenCenter);
    SetBorderStyle(BorderStyle::bsSingle);
    OnCreate = [this](Component* s) { FormCreate(s); };
    SpeedButton2.SetCaption("Envia");
    const auto rotulo = [this](Label& l, const char* texto, int y) {
        l.SetParent(this);
        l.SetCaption(texto);
        l.SetBounds(8, y, 100, 16);
    };
    rotulo(lbChaves, "Chaves", 44);
    Memo1.SetParent(this);
    Memo1.SetBounds(8, 62, 496, 120);
    Memo1.SetReadOnly(true);
    rotulo(lbDataEvento, "Data Evento", 190);
    cxDataEvento.SetParent(this);
    cxDataEvento.SetBounds(8, 208, 150, 21);
    cxDataEvento.SetEnabled(false);
    lbFuso.SetParent(this);
    lbFuso.SetCaption("Fuso");
    lbFuso.SetBounds(170, 190, 60, 16);
    edFuso.SetParent(this);
    edFuso.SetBounds(170, 208, 70, 21);
    edFuso.SetText("-03:00");
    edFuso.SetEnabled(false);
    lbEvento.SetParent(this);
    lbEvento.SetCaption("Evento");
    lbEvento.SetBounds(252, 190, 100, 16);
    ComboBox1.SetParent(this);
    ComboBox1.SetBounds(252, 208, 252, 21);
    ComboBox1.SetStyle(ComboBoxStyle::csDropDownList);
    for (const char* item :
         {"Conhecimento da Operação", "Confirmação da Operação", "Desconhecimento da Operação",
          "Operação não realizada", "Desacordo", "Cancelamento Desacordo"})
        ComboBox1.Items().Add(item);
    rotulo(lbJustificativa, "Justificativa", 238);
    Memo2.SetParent(this);
    Memo2.SetBounds(8, 256, 496, 100);
    SetActiveControl(&ComboBox1);
}

TF_Notas_Destinadas_Mde::~TF_Notas_Destinadas_Mde() {
    if (F_Notas_Destinadas_Mde == this)
        F_Notas_Destinadas_Mde = nullptr;
}

void TF_Notas_Destinadas_Mde::FormCreate(Component*) {
    cxDataEvento.SetDate(rtl::Now());
}

VELTA_REGISTER_FORM(TF_Notas_Destinadas_Mde)
