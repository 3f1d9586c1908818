/*
 * Asks for a target bank and copies one barcode type configuration to it. The target can be typed
 * or searched for, and both ways refresh the name shown beside it. On OK the work is handed to
 * payables::CopiaTipoCodBar with the source id in idTipoCodBarOrigem, which this code only reads,
 * so it must be set before OK is pressed. Refusals and database errors come back as exceptions and
 * are shown as warnings.
 */
#include "payables/banks/U_Copia_Config_Boleto.h"

#include <tuple>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "payables/CodigoBarraBanco.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

namespace {

void PoeCopia(Control& c, WinControl& pai, int esquerda, int topo, int largura, int altura = 21) {
    c.SetParent(&pai);
    c.SetBounds(esquerda, topo, largura, altura);
}

}  // namespace

TF_Copia_Config_Boleto::TF_Copia_Config_Boleto(Component* AOwner)
    : TFilter(AOwner, "F_Copia_Config_Boleto") {
    SetCaption("Copiar Configuração do Boleto de um Banco para Outro");
    SetBounds(0, 0, 520, 220);
    // The two source rows are display only: the captions on the right are left for the opener to
    // fill.
    for (auto [rotulo, legenda, texto, topo] :
         {std::tuple{&Label1, "Banco Origem", &L_BancoOrigem, 50},
          std::tuple{&Label2, "Tipo CodBar", &L_TipoCodBarOrigem, 80}}) {
        PoeCopia(*rotulo, *this, 12, topo, 100, 13);
        rotulo->SetCaption(legenda);
        PoeCopia(*texto, *this, 120, topo, 380, 13);
    }
    PoeCopia(Label3, *this, 12, 114, 100, 13);
    Label3.SetCaption("Banco Destino");
    PoeCopia(edtBanco, *this, 120, 110, 70);
    PoeCopia(b_banco, *this, 192, 110, 22);
    b_banco.SetCaption("...");
    PoeCopia(L_BancoDestino, *this, 220, 114, 280, 13);
    edtBanco.OnExit = Bind(this, &TF_Copia_Config_Boleto::edtBancoExit);
    edtBanco.OnKeyDown = [this](Component*, Word& Key, ShiftState) {
        if (Key == 114)
            b_banco.Click();
    };
    // Lets digits and backspace through and drops other characters by zeroing the key: '7' stays,
    // '-' becomes 0. This filters typing only, so the readers of the text still parse it with a
    // default.
    edtBanco.OnKeyPress = [](Component*, KeyChar& Key) {
        if (Key != '\b' && (Key < '0' || Key > '9'))
            Key = 0;
    };
    b_banco.OnClick = Bind(this, &TF_Copia_Config_Boleto::b_bancoClick);
    B_OK.OnClick = Bind(this, &TF_Copia_Config_Boleto::B_OKClick);
}

// Blank or unreadable text counts as code 0, which clears the name without a lookup.
void TF_Copia_Config_Boleto::edtBancoExit(Component*) {
    const double codigo = rtl::StrToFloatDef(rtl::Trim(edtBanco.Text()), 0);
    L_BancoDestino.SetCaption(
        codigo == 0 ? std::string()
                    : rtl::VarToStr(RetornaValorCampo("VELTA_FIN.BANCO", "NOME", "CODIGO_BANCO", "",
                                                      rtl::Variant(codigo))));
}

void TF_Copia_Config_Boleto::b_bancoClick(Component*) {
    if (F_PesquisaGlobal2 == nullptr)
        return;
    const rtl::Variant v = F_PesquisaGlobal2->Open(
        "SELECT /*PRG #3564*/ Nome \"Nome\", codigo_banco \"Código\" FROM VELTA_FIN.Banco", 2, 1, 1,
        pgStyle::pgWordSearch);
    if (v.IsNullOrEmpty())
        return;
    // Setting the text does not raise the exit event, so the handler is called here to refresh the
    // bank name.
    edtBanco.SetText(rtl::VarToStr(v));
    edtBancoExit(&edtBanco);
}

// The base handler runs before the copy. The code is passed both as a number and as the trimmed
// text, for example 12 and "12"; an empty edit gives 0 and "", which is not stopped here but left
// to CopiaTipoCodBar.
void TF_Copia_Config_Boleto::B_OKClick(Component* Sender) {
    TFilter::B_OKClick(Sender);
    const std::string texto = rtl::Trim(edtBanco.Text());
    try {
        payables::CopiaTipoCodBar(framework::DataBase(), idTipoCodBarOrigem,
                                  rtl::StrToFloatDef(texto, 0), texto);
    } catch (const payables::ERecusaBanco& e) {
        // A refusal already carries its full message, while a database error gets a heading first.
        // Exceptions of other types pass on to the caller.
        MessageBox(e.what(), ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
    } catch (const rtl::EDatabaseError& e) {
        MessageBox(std::string("Problemas ao Copiar Tipo. Processo Cancelado!\r\r") + e.what(),
                   ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
    }
}

VELTA_REGISTER_FORM(TF_Copia_Config_Boleto)
