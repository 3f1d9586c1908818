#pragma once

// TF_eDocContingenciaEPEC ("Documentos em Contingência EPEC não
// Autorizados"): the NF-e issued in EPEC contingency that SEFAZ has not yet
// authorised; the ticked ones are sent again through the console's resolve,
// optionally regenerated from their origin first. The documents of the last
// transmission stay listed (key 2 of the key list) until the dialog is
// opened again.

#include "edoc/utilities/ConsoleEPEC.h"
#include "framework/forms/C_DetailGrid5.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/KitGrid.h"
#include "platform/ui/StdCtrls.h"

class TF_eDocContingenciaEPEC : public TF_DetailGrid5 {
    VELTA_UI_CLASS("TF_eDocContingenciaEPEC")
public:
    // The owner is the console (a ConsoleEPEC) whose resolve and log the
    // transmission uses.
    explicit TF_eDocContingenciaEPEC(velta::ui::Component* AOwner);
    ~TF_eDocContingenciaEPEC() override;

    velta::ui::Panel pnlContadores{this, "pnlContadores"};
    velta::ui::Label lblEnviados{this, "lblEnviados"};
    velta::ui::Label lblEnviadosValor{this, "lblEnviadosValor"};
    velta::ui::Label lblAutorizados{this, "lblAutorizados"};
    velta::ui::Label lblAutorizadosValor{this, "lblAutorizadosValor"};
    velta::ui::Label lblErros{this, "lblErros"};
    velta::ui::Label lblErrosValor{this, "lblErrosValor"};
    velta::ui::SpeedButton b_SelecionarTodos{this, "b_SelecionarTodos"};
    velta::ui::SpeedButton b_DesmarcarTodos{this, "b_DesmarcarTodos"};
    velta::ui::SpeedButton b_InverterSelecao{this, "b_InverterSelecao"};
    velta::ui::SpeedButton B_Localiza{this, "B_Localiza"};
    velta::ui::SpeedButton btnTransmitir{this, "btnTransmitir"};
    velta::ui::SpeedButton btnResolver{this, "btnResolver"};
    velta::ui::SpeedButton btnExportaExcel{this, "btnExportaExcel"};
    velta::ui::KitGrid cxGrid{this, "cxGrid"};
    velta::ui::GridDBTableView cxGridDBTV{this, "cxGridDBTV"};
    velta::ui::GroupBox GroupBoxProgresso{this, "GroupBoxProgresso"};
    velta::ui::RichEdit RichProgresso{this, "RichProgresso"};
    velta::db::Query Q_EPEC{"Q_EPEC"};
    velta::db::UpdateSQL UPD_EPEC{"UPD_EPEC"};
    velta::db::DataSource DS_EPEC{&Q_EPEC, "DS_EPEC"};

    void FormCreate(velta::ui::Component* Sender) override;
    void FormShow(velta::ui::Component* Sender) override;
    void B_GravaClick(velta::ui::Component* Sender) override;
    void FormClose(velta::ui::Component* Sender, velta::ui::CloseAction& Action) override;
    void Grava() override {}

    // 1 ticks every row, 0 unticks, 2 inverts.
    void marcaSelecao(int valor);
    // The ticked rows to SEFAZ through the console's resolve.
    void transmiteEPEC(bool regerar);
    // The document's NF-e rows generated again from its origin.
    void regerarNFe(double id_nota_fiscal);
    bool EnviandoSefaz() const { return vEnviandoSefaz; }

private:
    void abreLista();
    void atualizaContadores();
    void travaTela(bool travar);
    void adicionaProgresso(const std::string& texto, velta::ui::Color cor, bool negrito);
    void copiaLogConsole();

    ConsoleEPEC* console_;
    bool vEnviandoSefaz = false;
    int qtdEnvio = 0;
};

extern TF_eDocContingenciaEPEC* F_eDocContingenciaEPEC;
