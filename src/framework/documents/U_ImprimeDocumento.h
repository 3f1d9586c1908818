#pragma once

// TF_ImprimeDocumento, "Impressão de Documentos": prints a document model
// (VELTA.MODELO_DOCUMENTO): a report layout filled by the model's own
// queries, or a word-processor file with "<<COLUMN>>" merge fields filled
// once per row of the model's master query. The person types or searches a
// model number, fills the parameter panel built from the model's
// parameters, and presses Visualiza or Imprime. Other screens print a model
// without showing the window through ImprimeDocumentoSemTela and
// VisualizaDocumentoSemTela, on F_ImprimeDocumento, which they create
// (owner: the application) and release.

#include <memory>
#include <string>
#include <vector>

#include "framework/reports/C_Print_Form5.h"
#include "framework/documents/U_EditorTexto.h"
#include "framework/documents/U_ModeloDocumento.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/StdCtrls.h"

namespace velta::db {
class Param;
class Params;
}  // namespace velta::db
namespace velta::report {
class Report;
}

class TF_ImprimeDocumento : public TF_Print_Form5 {
    VELTA_UI_CLASS("TF_ImprimeDocumento")
public:
    explicit TF_ImprimeDocumento(velta::ui::Component* AOwner,
                                 std::string name = "F_ImprimeDocumento");
    ~TF_ImprimeDocumento() override;

    velta::ui::Label lblModelo{this, "lblModelo"};
    velta::ui::Edit edtDocumento{this, "edtDocumento"};
    velta::ui::SpeedButton btnDocumento{this, "btnDocumento"};
    velta::ui::Label lblDocumento{this, "lblDocumento"};
    velta::ui::GroupBox gbParametros{this, "gbParametros"};
    velta::db::Query Q_Reports{"Q_Reports"};
    velta::db::DataSource DS_Reports{&Q_Reports, "DS_Reports"};
    velta::db::Query qryParametros{"qryParametros"};

    // Prints (ImprimeDocumentoSemTela) or previews model `ID` without showing
    // the window: the model is loaded as on leaving the model field, each item
    // of `Params` named as a panel input sets that input, and the run goes on
    // as the Imprime or Visualiza button's; `Sender` stands for the button
    // (a word processor is shown only for the window's own Visualiza).
    void ImprimeDocumentoSemTela(double ID, const velta::db::Params& Params,
                                 velta::ui::Component* Sender);
    void VisualizaDocumentoSemTela(double ID, const velta::db::Params& Params,
                                   velta::ui::Component* Sender);

    void btnDocumentoClick(velta::ui::Component* Sender);
    void edtDocumentoExit(velta::ui::Component* Sender);
    void edtDocumentoKeyDown(velta::ui::Component* Sender, velta::ui::Word& Key,
                             velta::ui::ShiftState Shift);
    void edtDocumentoChange(velta::ui::Component* Sender);
    void edtDocumentoEnter(velta::ui::Component* Sender);
    void gbParametrosEnter(velta::ui::Component* Sender);
    // Visualiza and Imprime (both through the base's click guard).
    void B_VisualizaClick(velta::ui::Component* Sender) override;
    void FormClose(velta::ui::Component* Sender, velta::ui::CloseAction& Action);

    // The window's state.
    std::string NovoDocumento;
    std::string AntigoDocumento;
    std::unique_ptr<velta::report::Report> CurrentReport;
    TEditorTexto Editor;  // DiretorioTemp, MSWord, DocWord, OpenOffice, DocOpenOffice
    TConsultasModelo Consultas{"RBqry_"};

private:
    void CriarPainelParametros();
    void LimparPainelParametros();
    void CriarConsultasModelo(bool relatorio);
    void AtribuirParametrosConsultas();
    void DestruirConsultasModelo();
    void VisualizarRelatorio();
    void ImprimirRelatorio();
    std::string ComandoPesquisaParametro(const std::string& nome);
    // The run of Visualiza or Imprime for the model in edtDocumento.
    void Executar(bool imprimir, velta::ui::Component* Sender);
    void ExecutarRelatorio(bool imprimir);
    void ExecutarDocumento(bool imprimir, velta::ui::Component* Sender);
    void AplicarParametros(const velta::db::Params& Params);
    // Panel inputs.
    void PesquisaDescricao(velta::ui::Component* Sender);
    void SaidaEntradaPesquisa(velta::ui::Component* Sender);
    void PesquisaLista(velta::ui::Component* Sender);
    void GravaListasClausulaIn();

    // One row of the parameter panel.
    struct EntradaPainel {
        enum class Tipo { Texto, Data, Lista };
        std::string nome;
        Tipo tipo = Tipo::Texto;
        velta::ui::CustomEdit* controle = nullptr;
        velta::ui::SpeedButton* psq = nullptr;
        velta::ui::Label* lblPsq = nullptr;
        int ordem = 0;
    };
    const EntradaPainel* EntradaDe(const velta::ui::Component* componente) const;
    // The input's value for a placeholder: a date edit's date, else its text.
    void ValorEntrada(const EntradaPainel& e, velta::db::Param& param, bool comoData) const;
    std::vector<EntradaPainel> entradas_;
};

extern TF_ImprimeDocumento* F_ImprimeDocumento;
