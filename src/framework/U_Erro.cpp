#include "framework/U_Erro.h"

#include "framework/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/Application.h"
#include "platform/ui/FormRegistry.h"

using namespace velta::ui;

TF_Erro* F_Erro = nullptr;

std::string MensagemDaExcecao(const std::exception& E) {
    if (const auto* own = dynamic_cast<const velta::rtl::Exception*>(&E))
        return own->Message();
    return E.what();
}

TF_Erro::TF_Erro(Component* AOwner) : Form(AOwner, "F_Erro") {
    SetCaption("Mensagem");
    SetBorderStyle(BorderStyle::bsNone);
    SetColor(clWhite);
    SetPosition(Position::poScreenCenter);
    SetBounds(0, 0, 479, 208);

    Image1.SetParent(this);
    Image1.SetAlign(Align::alClient);
    Image1.SetStretch(true);

    Image2.SetParent(this);
    Image2.SetBounds(16, 16, 48, 48);

    Memo1.SetParent(this);
    Memo1.SetBounds(80, 16, 383, 140);
    Memo1.SetReadOnly(true);
    Memo1.SetPopupMenu(&PopupMenu1);

    SpeedButton1.SetParent(this);
    SpeedButton1.SetBounds(383, 168, 80, 28);
    SpeedButton1.SetCaption("&OK");
    SpeedButton1.SetFlat(true);
    SpeedButton1.OnClick = Bind(this, &TF_Erro::SpeedButton1Click);

    Copiarinformaestcnicas1.SetCaption("Copiar informações técnicas");
    Copiarinformaestcnicas1.OnClick = Bind(this, &TF_Erro::Copiarinformaestcnicas1Click);
    Fechar1.SetCaption("Fechar");
    Fechar1.SetShortCut(ShortCut(VK_RETURN, 0));
    Fechar1.OnClick = Bind(this, &TF_Erro::SpeedButton1Click);
    PopupMenu1.Add(&Copiarinformaestcnicas1);
    PopupMenu1.Add(&Fechar1);
}

void TF_Erro::Translate(Component* Sender, const std::exception& E) {
    (void)Sender;
    const std::string mensagem = MensagemDaExcecao(E);
    if (mensagem.find("CTB_ONLINE") != std::string::npos) {
        MostraInconsistenciasContabeis();
        return;
    }
    sMensagemTecnica = mensagem;
    velta::db::Query consulta;
    consulta.SetDatabaseName("Data_Base");
    consulta.SQL().Add("select velta.pkg_erro.mensagem_erro(:1) mensagem from dual");
    consulta.ParamByName("1").SetAsString(mensagem);
    consulta.Open();
    Memo1.SetText(consulta.FieldByName("mensagem").AsString());
    consulta.Close();
    ShowModal();
}

void TF_Erro::SpeedButton1Click(Component* Sender) {
    (void)Sender;
    SetModalResult(mrOk);
}

void TF_Erro::Copiarinformaestcnicas1Click(Component* Sender) {
    (void)Sender;
    velta::rtl::TStringList texto;
    texto.Add("****** Mensagem Exibida ******");
    texto.Add(Memo1.Text());
    texto.Add("");
    texto.Add("****** Mensagem Técnica ******");
    texto.Add(sMensagemTecnica);
    SetClipboardText(texto.Text());
}

VELTA_REGISTER_FORM(TF_Erro)
