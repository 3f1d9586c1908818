#pragma once

// TF_Inutilizacao_eDoc ("Inutilização"): voids a range of NF-e numbers (or
// of NFS-e numbers) that will never be used and keeps the history of the
// voided ranges (VELTA_MAT.INUTILIZACAO_NFE). NFS-e always go to the fiscal
// document server; NF-e go to it when the company's messenger is "M",
// otherwise through the in-process kit (the open kit console, or a kit
// component of the company when no console is open).

#include <string>

#include "framework/forms/C_DetailGrid5.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/StdCtrls.h"

struct TRetornoManager;
struct CamposFaixa;

class TF_Inutilizacao_eDoc : public TF_DetailGrid5 {
    VELTA_UI_CLASS("TF_Inutilizacao_eDoc")
public:
    explicit TF_Inutilizacao_eDoc(velta::ui::Component* AOwner);
    ~TF_Inutilizacao_eDoc() override;

    velta::ui::Label lblSerie{this, "lblSerie"};
    velta::ui::Edit edSerie{this, "edSerie"};
    velta::ui::Label lblFaixaInicial{this, "lblFaixaInicial"};
    velta::ui::Edit edFaixaInicial{this, "edFaixaInicial"};
    velta::ui::Label lblFaixaFinal{this, "lblFaixaFinal"};
    velta::ui::Edit edFaixaFinal{this, "edFaixaFinal"};
    velta::ui::Label lblMotivo{this, "lblMotivo"};
    velta::ui::Edit edMotivo{this, "edMotivo"};
    velta::ui::Label lblOperacao{this, "lblOperacao"};
    velta::ui::ComboBox cbOperacao{this, "cbOperacao"};
    velta::ui::DBGrid grdHistorico{this, "grdHistorico"};
    velta::db::Query Q_Historico{"Q_Historico"};
    velta::db::DataSource DS_Historico{&Q_Historico, "DS_Historico"};

    // The server's base address, filled before each request.
    std::string ServerURL;

    // 1: NFS-e ranges; 0: NF-e ranges.
    void setarTipoInutilizacao(double pnota_servico_eletronica);
    void inutiliza();
    void validaException(const std::string& retorno);
    void validaRetornoInutilizacao(const std::string& retorno);
    void setarProtocolo(const std::string& protocolo);
    void setarRetorno(const std::string& retorno);

    void FormShow(velta::ui::Component* Sender) override;
    void B_GravaClick(velta::ui::Component* Sender) override;
    void FormClose(velta::ui::Component* Sender, velta::ui::CloseAction& Action) override;
    void Grava() override {}

private:
    void enviaInutilizacao(const std::string& inicial, const std::string& final, double empresa,
                           const std::string& serie, const std::string& motivo);
    // Stores the range with its protocol (and the kit's XML), then reopens
    // the history.
    void gravaInutilizacao(const std::string& protocolo, const std::string& xml);
    void abreHistorico();
    CamposFaixa campos();

    double empresa_ = 0;
    std::string protocolo_;
    std::string retorno_;
};

extern TF_Inutilizacao_eDoc* F_Inutilizacao_eDoc;
