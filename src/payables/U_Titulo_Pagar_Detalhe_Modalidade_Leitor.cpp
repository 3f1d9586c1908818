// The serial barcode reader of the payment-modality dialog: the port set up
// from the workstation's stored settings at every showing, each line the
// reader sends (ended by CR LF) put into the barcode edit of the row's
// paying bank, the port set-up dialog, and the lamps beside the barcode
// edits that follow the port's connection.

#include "framework/global/FilesShell.h"
#include "framework/global/Lookups.h"
#include "payables/ConsultaPagar.h"
#include "payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/db/dataset/Field.h"
#include "platform/os/SerialSettings.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "receivables/settlement/LeitorCheque.h"
#include "receivables/settlement/screens/U_ConfiguraLeitorCheque.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::payables;

namespace {

// The lamps: their page and the label beside each.
struct LampadaLeitor {
    const char* led;
    const char* pagina;
    const char* rotulo;
};

constexpr LampadaLeitor kLampadas[] = {
    {"ComLed1", "TabSheet_terceiro", "lblCodBarBrd"},
    {"ComLed2", "TabSheet2", "lblCodBarHSBC"},
    {"ComLed3", "TabDupBancariaBB", "lblCodBarBrasil"},
    {"ComLed4", "TabDupBancariaReal", "lblCodBarraReal"},
    {"ComLed5", "TabDupBancariaUnb", "lblCodBarraUnb"},
    {"ComLed6", "TabDupBancariaCtb", "lblCodBarraCtb"},
    {"ComLed7", "TabDupBancariaItau", "lblCodBarraItau"},
    {"ComLed8", "TabDupBancariaSantander", "lblCodBarraSantander"},
    {"ComLed11", "TabContasTributosComCodigoBarrasSantander", "Label269"},
    {"ComLed9", "TabDupBancariaBradesco", "Label235"},
    {"ComLed10", "TabContasTributosComCodigoBarras", "Label263"},
    {"ComLedSicoob", "TbSDupBancariaSicoob", "LblLeitorCodBarSicoob"},
    {"ComLedCtoSicoob", "TbSContasTributosComCodigoBarrasSicoob", "LblCodBarCtoSicoob"},
    {"ComLed12", "tabSofisaTT", "lblSofisaLeitorCodBarraDesativado"},
    {"ComLed13", "tabBanrisulTT", "lblBanrisulLeitorCodBarraDesativado"},
    {"ComLed14", "tabSafraTitulo", "lblSafraLeitorCodBarraDesativado"},
};

// Where a line read goes: by paying bank, for modality "11" (utility and
// tax slips) and for any other modality.
struct DestinoLeitura {
    int banco;
    const char* contaTributo;
    const char* outra;
};

constexpr DestinoLeitura kDestinos[] = {
    {1, "edtCodBarBB", "edtCodBarBB"},
    {33, "edtCodBarraSantanderCtaTriComCodigoBarra", "edtCodBarSantander"},
    {41, "edtCodBarraBanrisulCtaTriComCodigoBarra", "edtBanrisulCodBarraTT"},
    {341, "edtCodBarItau", "edtCodBarItau"},
    {356, "edtCodBarReal", "edtCodBarReal"},
    {399, "edtCodBarHSBC", "edtCodBarHSBC"},
    {409, "edtCodBarUnb", "edtCodBarUnb"},
    {422, "edtSafraCodBarraTT", "edtSafraCodBarraTT"},
    {637, "edtCodBarraSofisaCtaTriComCodigoBarra", "edtSofisaCodBarraTT"},
    {745, "edtCodBarCtb", "edtCodBarCtb"},
    {756, "edtCodBarraSicoobCtaTriComCodigoBarra", "EdtCodBarraSicoob"},
};

// The port as the dialog is designed: COM2, 9600 bits per second, 8 data
// bits, one stop bit, no parity, hardware flow control.
os::SerialSettings PortaDoDialogo() {
    os::SerialSettings s;
    s.port = "COM2";
    s.baud = 9600;
    s.dataBits = 8;
    s.stopBits = os::SerialStopBits::One;
    s.parity = os::SerialParity::None;
    s.flow = os::SerialFlow::Hardware;
    return s;
}

}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaLeitor() {
    leitor_ = std::make_unique<settlement::LeitorCheque>("", "\r\n", PortaDoDialogo());
    for (const LampadaLeitor& l : kLampadas) {
        auto& pagina = Controle<TabSheet>(l.pagina);
        auto* led = Create<ComLed>(this, l.led);
        led->SetParent(&pagina);
        auto* rotulo = Create<Label>(this, l.rotulo);
        rotulo->SetParent(&pagina);
        rotulo->SetCaption(std::string(l.led) == "ComLed1" ? "Leitor CodBar desativado"
                                                           : "Leitor CodBar");
        led->OnChange = [rotulo](Component*, bool aceso) {
            rotulo->SetCaption(aceso ? "Leitor CodBar ativado" : "Leitor CodBar desativado");
        };
        leds_.emplace_back(led, rotulo);
    }
    leitor_->Escuta([this](const std::string& linha) { ComDataPacketLeitorPacket(linha); });
}

bool TF_Titulo_Pagar_Detalhe_Modalidade::LeitorAtivo() const {
    return leitor_ != nullptr && leitor_->Ativo();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AtualizaLeds() {
    for (auto& [led, rotulo] : leds_)
        led->SetState(LeitorAtivo());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ConfiguraLeitor() {
    try {
        // 1.
        if (leitor_->Ativo())
            leitor_->Fecha();
        // 2., 3.
        const auto parametro = settlement::LeParametroPeriferico(NumeroDe(EmpresaAtual()),
                                                                 rtl::AnsiUpperCase(NomeEstacao()));
        // 4.
        if (parametro)
            leitor_->Abre(os::ApplySerialRow(leitor_->Settings(), parametro->porta));
    } catch (const std::exception&) {
        // 5.
        MessageBox(settlement::kMensagemConexaoLeitor, ".:: Advertência ::.", MB_OK | MB_ICONERROR);
    }
    AtualizaLeds();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ComDataPacketLeitorPacket(const std::string& linha) {
    db::Dataset* q = Linha();
    if (q == nullptr || !q->Active() || (q->IsEmpty() && q->State() != db::DatasetState::Insert))
        return;
    const int banco = BancoDaLinha();
    const bool contaTributo = q->FieldByName("MODALIDADE_PAGAMENTO").AsString() == "11";
    const char* edit = nullptr;
    if (banco == 237) {
        if (rtl::Trim(leiaute_pagfor) != "CNAB 240")
            edit = "ed_Codigo_Barra";
        else
            edit = contaTributo ? "edtCodBarraBradescoCtaTriComCodigoBarra" : "edtCodBarBradesco";
    }
    for (const DestinoLeitura& d : kDestinos)
        if (d.banco == banco)
            edit = contaTributo ? d.contaTributo : d.outra;
    if (edit == nullptr) {
        MessageBox("Atenção!\nInforme o Banco da Modalidade para Ler o Codbar!",
                   ".:: Advertência ::.", MB_OK | MB_ICONERROR);
        return;
    }
    // The line read is entered as a person types it and presses Enter: the
    // same checks, split and refusals as a code typed there.
    auto& destino = Controle<CustomEdit>(edit);
    if (!destino.CanFocus() || destino.ReadOnly()) {
        destino.SetText(rtl::Trim(linha));
        return;
    }
    destino.SetFocus();
    if (ActiveControl() != &destino)
        return;
    destino.SelectAll();
    TypeText(rtl::Trim(linha));
    PressKey(VK_RETURN);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::B_LeitorClick(Component*) {
    try {
        const os::SerialSettings atuais = leitor_->Settings();
        if (leitor_->Ativo())
            leitor_->Fecha();
        Owned<TF_ConfiguraLeitorCheque> dialogo(Create<TF_ConfiguraLeitorCheque>(this));
        dialogo->Mostra(atuais);
        const os::SerialSettings escolhidas =
            dialogo->ShowModal() == mrOk ? dialogo->Configuracao() : atuais;
        if (!leitor_->Ativo())
            leitor_->Abre(escolhidas);
    } catch (...) {
        // The port stays closed; the lamps tell.
    }
    AtualizaLeds();
}
