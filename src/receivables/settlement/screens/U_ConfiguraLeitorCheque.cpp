#include "receivables/settlement/screens/U_ConfiguraLeitorCheque.h"

#include "platform/rtl/SysUtils.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using velta::os::SerialFlow;
using velta::os::SerialParity;
using velta::os::SerialStopBits;

namespace {

void Campo(Label& l, Control& c, WinControl& pai, const char* texto, int y) {
    l.SetParent(&pai);
    l.SetBounds(12, y + 4, 100, 13);
    l.SetCaption(texto);
    c.SetParent(&pai);
    c.SetBounds(120, y, 120, 21);
}

void Lista(ComboBox& c, std::initializer_list<const char*> itens) {
    c.SetStyle(ComboBoxStyle::csDropDownList);
    for (const char* i : itens)
        c.Items().Add(i);
}

}  // namespace

TF_ConfiguraLeitorCheque::TF_ConfiguraLeitorCheque(Component* AOwner, std::string name)
    : TFilter(AOwner, std::move(name)) {
    SetCaption("Configurar Leitor");
    SetBounds(0, 0, 270, 230);
    Campo(Label1, EdtPorta, *this, "Porta", 44);
    Campo(Label2, CbVelocidade, *this, "Bits por segundo", 70);
    Lista(CbVelocidade, {"2400", "4800", "9600", "14400", "19200", "38400"});
    Campo(Label3, CbDados, *this, "Bits de dados", 96);
    Lista(CbDados, {"5", "6", "7", "8"});
    Campo(Label4, CbParada, *this, "Bits de parada", 122);
    Lista(CbParada, {"1", "1.5", "2"});
    Campo(Label5, CbParidade, *this, "Paridade", 148);
    Lista(CbParidade, {"Nenhum", "Par", "Ímpar", "Marca", "Espaço"});
    Campo(Label6, CbFluxo, *this, "Controle de fluxo", 174);
    Lista(CbFluxo, {"Nenhum", "Hardware", "Software"});
    B_OK.OnClick = [this](Component*) { SetModalResult(mrOk); };
    B_Cancela.OnClick = [this](Component*) { SetModalResult(mrCancel); };
}

void TF_ConfiguraLeitorCheque::Mostra(const velta::os::SerialSettings& s) {
    base_ = s;
    EdtPorta.SetText(s.port);
    CbVelocidade.SetItemIndex(s.baud ? CbVelocidade.Items().IndexOf(std::to_string(*s.baud)) : -1);
    CbDados.SetItemIndex(s.dataBits ? CbDados.Items().IndexOf(std::to_string(*s.dataBits)) : -1);
    CbParada.SetItemIndex(static_cast<int>(s.stopBits));
    CbParidade.SetItemIndex(static_cast<int>(s.parity));
    CbFluxo.SetItemIndex(s.flow ? static_cast<int>(*s.flow) : -1);
}

velta::os::SerialSettings TF_ConfiguraLeitorCheque::Configuracao() const {
    velta::os::SerialSettings s = base_;
    s.port = rtl::Trim(EdtPorta.Text());
    if (CbVelocidade.ItemIndex() >= 0)
        s.baud = rtl::StrToIntDef(CbVelocidade.Items()[CbVelocidade.ItemIndex()], 2400);
    if (CbDados.ItemIndex() >= 0)
        s.dataBits = rtl::StrToIntDef(CbDados.Items()[CbDados.ItemIndex()], 7);
    if (CbParada.ItemIndex() >= 0)
        s.stopBits = static_cast<SerialStopBits>(CbParada.ItemIndex());
    if (CbParidade.ItemIndex() >= 0)
        s.parity = static_cast<SerialParity>(CbParidade.ItemIndex());
    if (CbFluxo.ItemIndex() >= 0)
        s.flow = static_cast<SerialFlow>(CbFluxo.ItemIndex());
    return s;
}

VELTA_REGISTER_FORM(TF_ConfiguraLeitorCheque)
