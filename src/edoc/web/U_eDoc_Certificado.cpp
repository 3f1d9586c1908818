// Two watches of the web-API console: the certificate's expiry date at the
// document server, and the EPEC contingency control's timer with the count of
// NF-e still waiting in EPEC.

#include "edoc/common/ControlesConsoles.h"
#include "edoc/factory/ManagerEdoc.h"
#include "edoc/web/U_eDoc.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

void TF_eDoc::VerificaVencimentoCertificado(const std::string& tipo) {
    try {
        // Cleared first, so a warning from an earlier check does not stay beside a new result.
        lblInfoCertificado.SetCaption("");
        // Without an open parameter row each field reads as empty text, and the CNPJ check below
        // then refuses before any request is sent.
        auto campo = [this](const char* nome) {
            return Q_Parametros.Active() && !Q_Parametros.IsEmpty()
                       ? Q_Parametros.FieldByName(nome).AsString()
                       : std::string();
        };
        const int janela =
            Q_Parametros.Active() && !Q_Parametros.IsEmpty()
                ? static_cast<int>(Q_Parametros.FieldByName("QTD_DIAS_NOTIFICACAO").AsFloat())
                : 50;
        // The client encodes each value once; the CNPJ goes as its digits.
        TManagerEdoc::Campos consulta{{"GETVENCIMENTOCERTIFICADO", ""}};
        if (tipo == "nfse")
            consulta.emplace_back("nomecidade", campo("CIDADE"));
        consulta.emplace_back("Grupo", campo("EDOC_GRUPO"));
        const std::string cnpj = campo("CNPJ");
        // Exactly 14 digits are accepted; a CNPJ stored with its punctuation has 18 characters and
        // is refused.
        if (cnpj.size() != 14 || cnpj.find_first_not_of("0123456789") != std::string::npos)
            throw rtl::Exception("CNPJ da empresa inválido: " + cnpj);
        consulta.emplace_back("CNPJ", cnpj);
        const std::string retorno = rtl::Trim(IdHTTP1->get(tipo, "modo", consulta));
        validaException(retorno);
        if (retorno.empty()) {
            lblInfoCertificado.SetCaption("Data de Validade do Certificado não encontrada!");
            return;
        }
        lblInfoDataCertificado.SetCaption(retorno);
        // An empty text means there is nothing to warn about: the date is still shown, but without
        // the notice and the red colour.
        const std::string aviso = avisoVencimentoCertificado(retorno, janela);
        if (!aviso.empty()) {
            lblInfoCertificado.SetCaption(aviso);
            lblInfoDataCertificado.Font().FontColor = clRed;
        }
    } catch (const rtl::EAbort&) {
        // An abort must reach the caller; the handler below would turn it into the certificate
        // message and let the caller go on.
        throw;
    } catch (const std::exception& e) {
        MessageDlg(std::string("Não foi possível localizar o certificado digital. Favor verifique "
                               "o cadastro no Manager eDoc!\r") +
                       e.what(),
                   MsgDlgType::mtError, mbOK);
    }
}

// `Habilitar` is only a request: the timer runs when the company's parameters switch the control
// on as well.
void TF_eDoc::HabilitarControleContingenciaEPEC(bool Habilitar) {
    if (!Q_Parametros.Active()) {
        Q_Parametros.ParamByName("CODIGO_EMPRESA").SetAsFloat(empresaAtual());
        Q_Parametros.Open();
    }
    const bool ativo =
        !Q_Parametros.IsEmpty() && Q_Parametros.FieldByName("ATIVA_CONTROLE_EPEC").AsInteger() == 1;
    if (ativo) {
        const int intervalo = Q_Parametros.FieldByName("CONTROLE_EPEC_INTERVALO").AsInteger();
        // Tested whatever `Habilitar` asks, so a company with the control on and no interval gets
        // the warning and the abort even when the timer is being switched off.
        if (intervalo == 0) {
            TimerStandBy.SetEnabled(false);
            MessageDlg(
                "Intervalo para o Controle de Contingência EPEC não configurado nos Parametros da "
                "NFe. Por favor Verique!",
                MsgDlgType::mtWarning, mbOK);
            throw rtl::EAbort();
        }
        // Minutes to milliseconds: 5 gives 300000. The product is an int, which holds up to 35791
        // minutes.
        TimerStandBy.SetInterval(intervalo * 60000);
    } else {
        // With the control off the caller's request is overridden, so a timer still running from
        // before is stopped below.
        Habilitar = false;
    }
    TimerStandBy.SetEnabled(Habilitar);
}

// Turns the text of the combo into the emission code, so renaming an item there changes the mode
// chosen here. With no item selected the text is empty and the mode falls to 1, "Normal".
TFormaEmissao TF_eDoc::formaEmissaoSelecionada() {
    TFormaEmissao forma;
    const int item = comboModo.ItemIndex();
    const std::string texto = item >= 0 ? comboModo.Items()[item] : std::string();
    // Matches the beginning only, so an item with more text after "FS-DA" also counts; the other
    // modes need the exact text.
    if (texto.rfind("FS-DA", 0) == 0) {
        forma.codigo = 5;
        forma.descricao = "FS-DA";
    } else if (texto == "SVC-AN" || texto == "SCAN") {
        forma.codigo = 6;
        forma.descricao = texto;
    } else if (texto == "SVC-RS") {
        forma.codigo = 7;
        forma.descricao = "SVC-RS";
    } else if (texto == "EPEC") {
        forma.codigo = 4;
        forma.descricao = "EPEC";
    } else {
        forma.codigo = 1;
        forma.descricao = "Normal";
    }
    // A reason picked from the list is taken as it stands; one typed by hand has no index and is
    // read from the edit text, trimmed.
    const int motivo = ComboBoxMotivoContingencia.ItemIndex();
    forma.MotivoContingencia = motivo >= 0 ? ComboBoxMotivoContingencia.Items()[motivo]
                                           : rtl::Trim(ComboBoxMotivoContingencia.Text());
    return forma;
}

void TF_eDoc::TimerStandByTimer(Component* Sender) {
    (void)Sender;
    // The mode is read again at each tick, so a change in the combo takes effect at the next one.
    TrataIndicadoresContingencia(formaEmissaoSelecionada());
}

void TF_eDoc::TrataIndicadoresContingencia(const TFormaEmissao& Forma_Emissao) {
    if (!Q_Parametros.Active()) {
        Q_Parametros.ParamByName("CODIGO_EMPRESA").SetAsFloat(empresaAtual());
        Q_Parametros.Open();
    }
    // Outside normal emission, or with the control off, the panel stays as it was. IsEmpty() comes
    // before the field is read, so a company without parameters stops there.
    if (Forma_Emissao.codigo != 1 || Q_Parametros.IsEmpty() ||
        Q_Parametros.FieldByName("ATIVA_CONTROLE_EPEC").AsInteger() != 1)
        return;
    const int qtd = documentosEpecPendentes(Q_Parametros.FieldByName("CODIGO_EMPRESA").AsFloat());
    lblTextoDocumentosPendentes.SetCaption(
        "Documentos em Contingência não Autorizados: " + std::to_string(qtd) + " (Transmitir)");
    // Follows the count both ways: 3 waiting documents show the panel, and a later count of 0
    // hides it again.
    pnlAlerta.SetVisible(qtd > 0);
    pnlAlerta.SetEnabled(qtd > 0);
}
