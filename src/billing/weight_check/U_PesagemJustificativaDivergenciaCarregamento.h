#pragma once

// TF_PesagemJustificativaDivergenciaCarregamento ("Justificativa Diferença
// de Peso"): the justification of a released weighing divergence. Gravar
// stamps the release on every load of the weighing and mails the superiors
// of the releasing user; the dialog then closes with OK.

#include <string>

#include "framework/forms/C_Form5.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

struct TDadosJustificativa {
    double codigoEmpresa = 0;
    char tipo = 'P';
    double idPesagem = 0;
    double pesagem1 = 0;  // the scale
    double pesagem2 = 0;  // the loading
    double diferenca = 0;
    double limiteMenor = 0;
    double limiteMaior = 0;
    std::string romaneio;
    velta::rtl::TDateTime ultimaPesagem = 0;
    std::string placa;
    std::string strMensagem;
    std::string usuario;
    std::string strJustificativa;
};

class TF_PesagemJustificativaDivergenciaCarregamento : public TF_Single_Form5 {
    VELTA_UI_CLASS("TF_PesagemJustificativaDivergenciaCarregamento")
public:
    explicit TF_PesagemJustificativaDivergenciaCarregamento(
        velta::ui::Component* AOwner,
        std::string name = "F_PesagemJustificativaDivergenciaCarregamento");
    ~TF_PesagemJustificativaDivergenciaCarregamento() override;

    velta::ui::Panel pnlMensagem{this, "pnlMensagem"};
    velta::ui::Panel pnlCabecalho{this, "pnlCabecalho"};
    velta::ui::Panel pnlValores{this, "pnlValores"};
    // The five header cells and the five value cells (owned by the form).
    velta::ui::Panel* pnlCab[5] = {};
    velta::ui::Panel* pnlVal[5] = {};
    velta::ui::Label lblJustifique{this, "lblJustifique"};
    velta::ui::Memo memoJustificativa{this, "memoJustificativa"};
    velta::ui::Button btnGravar{this, "btnGravar"};
    // The e-mail body as an expression the database evaluates.
    velta::ui::Memo mmNotificacaoPeso{this, "mmNotificacaoPeso"};

    TDadosJustificativa dadosJustificativa;
    char tipoJustificativa = ' ';
    double idPesagem = 0;

    void FormShow(velta::ui::Component* Sender) override;
    void FormResize(velta::ui::Component* Sender);
    void FormClose(velta::ui::Component* Sender, velta::ui::CloseAction& Action);
    void btnGravarClick(velta::ui::Component* Sender);

private:
    // Mails the superiors; false when there is nothing to send (no account,
    // no recipient).
    bool enviarEmailSuperiores();
};

extern TF_PesagemJustificativaDivergenciaCarregamento*
    F_PesagemJustificativaDivergenciaCarregamento;

// The expression of the e-mail body (line breaks as CHR(13)).
const char* ExpressaoNotificacaoPeso();
