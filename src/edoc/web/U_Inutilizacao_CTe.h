#pragma once

// TF_Inutilizacao_CTe ("Inutilização CTe"): voids a range of CT-e numbers of
// a freight-document issuer (a carrier entity) through the fiscal document
// server and keeps the history of the voided ranges
// (VELTA_FIS.CTE_INUTILIZACAO). Companies without the document server are
// refused: SEFAZ no longer voids CT-e numbers.

#include <string>
#include <vector>

#include "framework/forms/C_DetailGrid5.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/StdCtrls.h"

struct CamposFaixa;
class TF_Inutilizacao_CTe : public TF_DetailGrid5 {
    VELTA_UI_CLASS("TF_Inutilizacao_CTe")
public:
    explicit TF_Inutilizacao_CTe(velta::ui::Component* AOwner);
    ~TF_Inutilizacao_CTe() override;

    velta::ui::Label lblEmpresa{this, "lblEmpresa"};
    velta::ui::ComboBox cbEmpresa{this, "cbEmpresa"};
    velta::ui::Label lblEmitente{this, "lblEmitente"};
    velta::ui::Edit edEmitente{this, "edEmitente"};
    velta::ui::Button btnPesquisaEmitente{this, "btnPesquisaEmitente"};
    velta::ui::Label lblNomeEmitente{this, "lblNomeEmitente"};
    velta::ui::Label lblSerie{this, "lblSerie"};
    velta::ui::Edit edSerie{this, "edSerie"};
    velta::ui::Label lblFaixaInicial{this, "lblFaixaInicial"};
    velta::ui::Edit edFaixaInicial{this, "edFaixaInicial"};
    velta::ui::Label lblFaixaFinal{this, "lblFaixaFinal"};
    velta::ui::Edit edFaixaFinal{this, "edFaixaFinal"};
    velta::ui::Label lblMotivo{this, "lblMotivo"};
    velta::ui::Edit edMotivo{this, "edMotivo"};
    velta::ui::DBGrid grdHistorico{this, "grdHistorico"};
    velta::db::Query Q_Historico{"Q_Historico"};
    velta::db::DataSource DS_Historico{&Q_Historico, "DS_Historico"};

    // The server's base address, filled before each request.
    std::string ServerURL;

    // The issuer entity preset by the opener (0: the company's own).
    void fncSetEmitente(double pEmitente);
    void inutiliza();
    // The history of the chosen issuer.
    void atualizaGrid();
    // The carrier entity bearing the chosen company's CNPJ becomes the
    // issuer (its code typed when the issuer edit is empty).
    void setarEmitenteDefault();
    void edEmitenteExit(velta::ui::Component* Sender);
    void btnPesquisaEmitenteClick(velta::ui::Component* Sender);
    void cbEmpresaCloseUp(velta::ui::Component* Sender);
    void setarProtocolo(const std::string& protocolo);
    void setarRetorno(const std::string& retorno);

    // The chosen company and issuer entity.
    double empresa() const;
    double idEmitente() const { return idEmitente_; }

    void FormShow(velta::ui::Component* Sender) override;
    void B_GravaClick(velta::ui::Component* Sender) override;
    void FormClose(velta::ui::Component* Sender, velta::ui::CloseAction& Action) override;
    void Grava() override {}

private:
    void enviaInutilizacaoCTe(const std::string& inicial, const std::string& final,
                              const std::string& serie, const std::string& motivo);
    void gravaInutilizacao();
    CamposFaixa campos();

    double vEmitente = 0;
    double idEmitente_ = 0;
    double emitenteDefault_ = 0;
    std::vector<double> empresas_;
    std::string protocolo_;
    std::string retorno_;
};
