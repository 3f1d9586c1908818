#pragma once

// TF_Titulo_Receber_Novo_Detalhe_Boleto, "Impressão Boleto": views, prints
// or e-mails the bank slip of one receivable title. It asks for a base
// date, a justification and the value to print, then sends the title
// through the bank-collection service (remittance types "PM" and "PA", and
// "PB" when viewing) or through the slip engine. The title list and detail
// open it for one title, or drive it for a batch of marked titles
// (ImpressaoBoletoPelaTelaTituloReceber: failures become inconsistencies of
// the title and the dialog closes itself).

#include <string>

#include "framework/reports/C_Print_Form5.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"

class TF_eDocImpressaoBoleto;

class TF_Titulo_Receber_Novo_Detalhe_Boleto : public TF_Print_Form5 {
    VELTA_UI_CLASS("TF_Titulo_Receber_Novo_Detalhe_Boleto")
public:
    explicit TF_Titulo_Receber_Novo_Detalhe_Boleto(velta::ui::Component* AOwner);
    ~TF_Titulo_Receber_Novo_Detalhe_Boleto() override;

    // ---- public fields
    double SequencialTitulo = 0;
    // The engine generated a slip in this dialog: a second view or print
    // shows the stored one.
    bool NovoBoletoGerado = false;
    bool ImpressaoBoletoPelaTelaTituloReceber = false;
    // The text of Q_ParametrosPlugBoleto as built, put back before each use.
    std::string FSQLPlugBoleto;

    // ---- controls
    velta::ui::Label lblDataBase{this, "lblDataBase"};
    velta::ui::DateEdit edtDataBase{this, "edtDataBase"};
    velta::ui::Label lblJustificativa{this, "lblJustificativa"};
    velta::ui::Memo mmJustificativa{this, "mmJustificativa"};
    velta::ui::RadioGroup rdgValorDocumento{this, "rdgValorDocumento"};

    // ---- queries
    velta::db::Query qryParametrosFinanceiro{"qryParametrosFinanceiro"};
    velta::db::Query Q_Obs_Banco{"Q_Obs_Banco"};
    velta::db::Query Q_ParametrosPlugBoleto{"Q_ParametrosPlugBoleto"};
    velta::db::Query Q_SolicitaPlugBoleto{"Q_SolicitaPlugBoleto"};

    // The title, alone under key 10 of the key list (where the engine reads
    // the titles to generate).
    void setSequencialTitulo(double vSequencialTitulo);
    bool getNovoBoletoGerado() const { return NovoBoletoGerado; }
    // true: the base date cleared and greyed (still validated), the value
    // fixed at "Valor Original"; false: today, editable, the value free.
    void habilitaOpcaoValorDocumento(bool habilitar);
    // true: base date today and editable, value and justification usable;
    // false: base date cleared and read-only, value and justification
    // disabled (view and print then skip their checks).
    void HabilitaDesabilitaComponentes(bool habilitar);

    // "PB" for a species with its own agreement at the service, else the
    // remittance type of the title's account; "" without account or species.
    std::string TipoRemessaTitulo();
    // With "Valor Atualizado": the base date is neither before the original
    // due date (a title not yet due) nor before today; false after its box.
    bool ValidaDataBase();

    void FormCreate(velta::ui::Component* Sender) override;
    void FormShow(velta::ui::Component* Sender) override;
    void B_VisualizaClick(velta::ui::Component* Sender) override;
    void B_ImprimeClick(velta::ui::Component* Sender) override;
    void B_EnviaClick(velta::ui::Component* Sender);
    void rdgValorDocumentoClick(velta::ui::Component* Sender);

private:
    TF_eDocImpressaoBoleto* motor_ = nullptr;
    void Executa(bool visualiza);
    void PeloMotor(bool visualiza);
    void PeloPlugBoleto(bool visualiza);
    void AbreParametrosPlugBoleto();
    void ReabreBoletosDetalhe();
    void AposExecucao(bool visualiza);
    // The base date is filled and the justification has ten characters;
    // false after the warning.
    bool ConfereDataJustificativa(const char* avisoJustificativa);
    double VencimentoOriginal();
};

extern TF_Titulo_Receber_Novo_Detalhe_Boleto* F_Titulo_Receber_Novo_Detalhe_Boleto;
