#pragma once

// TF_Fretes_CTRC ("Conhecimento de Transportes Rodoviário de Cargas"): the
// road freight bills of one company and period by situation, and the only
// place where a bill changes situation: new, alter and delete through the
// detail dialog, print and preview, cancel, release, release for emission
// and for alteration, a cargo manifest for the bill under the cursor and
// its conference report.
//
// Every action over the selected bills is one transaction: it changes every
// bill or none.

#include <functional>
#include <string>
#include <vector>

#include "billing/invoiced_notes/TF_Nota_Faturada_CTRC.h"
#include "framework/forms/C_EntryGrid2.h"
#include "logistics/freight/FreteCtrc.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"

class TF_Fretes_CTRC : public TF_EntryGrid2, public IListaFretesCTRC {
    VELTA_UI_CLASS("TF_Fretes_CTRC")
public:
    explicit TF_Fretes_CTRC(velta::ui::Component* AOwner);
    ~TF_Fretes_CTRC() override;

    // ---- screen
    velta::ui::Panel Panel1{this, "Panel1"};
    velta::ui::Label Label1{this, "Label1"};
    velta::ui::DBLookupComboBox DBLookupComboBox1{this, "DBLookupComboBox1"};
    velta::ui::Label Label2{this, "Label2"};
    velta::ui::DateEdit AdrockDateTimeEdit1{this, "AdrockDateTimeEdit1"};
    velta::ui::Label Label3{this, "Label3"};
    velta::ui::DateEdit AdrockDateTimeEdit2{this, "AdrockDateTimeEdit2"};
    velta::ui::GroupBox GroupBox1{this, "GroupBox1"};
    velta::ui::CheckBox cbPendentes{this, "cbPendentes"};
    velta::ui::CheckBox cbImpressos{this, "cbImpressos"};
    velta::ui::CheckBox cbCancelados{this, "cbCancelados"};
    velta::ui::DBGrid DBGrid1{this, "DBGrid1"};
    velta::ui::SpeedButton B_Visualiza{this, "B_Visualiza"};
    velta::ui::SpeedButton B_Cancelar{this, "B_Cancelar"};
    velta::ui::SpeedButton B_Liberar{this, "B_Liberar"};
    velta::ui::SpeedButton B_Manifesto{this, "B_Manifesto"};
    velta::ui::SpeedButton B_ImprimeManifesto{this, "B_ImprimeManifesto"};
    velta::ui::SpeedButton B_LiberaEmissao{this, "B_LiberaEmissao"};

    // ---- data
    velta::db::Query Q_Fretes{"Q_Fretes"};
    velta::db::UpdateSQL UP_Fretes{"UP_Fretes"};
    velta::db::DataSource DS_Fretes{nullptr, "DS_Fretes"};
    velta::db::Query Q_Empresa{"Q_Empresa"};
    velta::db::DataSource DS_Empresa{nullptr, "DS_Empresa"};
    velta::db::Query Q_Parametros{"Q_Parametros"};
    velta::db::Query Q_Verifica_Coligada{"Q_Verifica_Coligada"};
    velta::db::Query Q_Terceiros{"Q_Terceiros"};
    velta::db::Query Q_LiberaCTRC{"Q_LiberaCTRC"};
    velta::db::Query Q_PropriedadeRural{"Q_PropriedadeRural"};
    velta::db::Query Q_Relatorio{"Q_Relatorio"};
    velta::db::Query Q_Imprime{"Q_Imprime"};

    // ---- the dot-matrix components: freight bills and the manifest report
    velta::textprint::TextPrinter RDprint1;
    velta::textprint::TextPrinter RDprint;

    // ---- public fields
    bool editar_frete = false;
    bool Imprimir = false;
    bool Faturamento = false;
    std::string objeto_custo, empenho_pagar, observacao;
    std::string objeto_custo_receber, empenho_receber, especie_cobranca_receber, observacao_receber;
    velta::rtl::TDateTime vencimento_pagar = 0;
    velta::rtl::TDateTime vencimento_receber = 0;

    // ---- IListaFretesCTRC: the invoiced notes open the list on a load.
    void PreparaFretesRomaneio(double empresa, velta::rtl::TDateTime inicio,
                               velta::rtl::TDateTime fim, double romaneio) override;

    // ---- handlers
    void FormShow(velta::ui::Component* Sender) override;
    void B_AlteraClick(velta::ui::Component* Sender) override;
    void B_ExcluiClick(velta::ui::Component* Sender) override;
    void B_PrintClick(velta::ui::Component* Sender) override;
    void B_NovoClick(velta::ui::Component* Sender);
    void B_VisualizaClick(velta::ui::Component* Sender);
    void B_CancelarClick(velta::ui::Component* Sender);
    void B_LiberarClick(velta::ui::Component* Sender);
    void B_ManifestoClick(velta::ui::Component* Sender);
    void B_ImprimeManifestoClick(velta::ui::Component* Sender);
    void B_LiberaEmissaoClick(velta::ui::Component* Sender);

    // Closes and reopens the list with the boxes, company and period.
    void Atualiza();
    // Reopens the company parameters for the company in the combo.
    void AbreParametros();
    // The company in the combo (0 when none).
    double Empresa() const;
    // Chooses the company of the combo.
    void SelecionaEmpresa(double empresa);
    // The parameters of the combo's company.
    velta::logistics::TParametrosFrete Parametros() const;
    // Recomputes the buttons for the bill under the cursor.
    void EstadoBotoes();
    // The text colour of a row: white when selected, else blue, black or red
    // by situation.
    velta::ui::Color CorLinha(bool selecionada) const;

    // ---- the title data of a print or release
    struct TCondicoesTitulo {
        bool coligada = false;   // associated-company freight
        bool terceiros = false;  // outside-payer freight
        bool configuracao = false;
        bool Necessita() const { return coligada || configuracao || terceiros; }
    };
    // Opens the two condition queries for the bill under the cursor.
    TCondicoesTitulo CondicoesTitulo();
    // Asks the title data when needed and checks it; false when the run stops.
    bool ObtemDadosTitulo(const TCondicoesTitulo& c);
    // Generates the notes of the bills `ids` in the caller's transaction;
    // with the print mark each bill becomes "I". False when the company has
    // no freight-title supplier (after its box).
    bool GeraNotasFrete(const std::vector<double>& ids, bool marcaImpresso,
                        const TCondicoesTitulo& c);

    // The selected bills' keys, in the dataset's order.
    std::vector<double> Selecionados();
    // The cursor onto the bill of that key.
    bool PosicionaFrete(double id);

private:
    double empresa_ = 0;
    // The bookmarks of the bills Selecionados found, by key.
    std::vector<std::pair<double, velta::db::Bookmark>> marcas_;
    void ConfiguraTela();
    void ConfiguraConsultas();
    bool ExigeSelecao(const char* mensagem = nullptr);
    // The print run and the preview.
    void Imprime(bool imprimir);
    // The built-in layout of the selected bills into RDprint1 (open job).
    void ImprimeFretes();
    // One action over the selected bills in one transaction; `acao` per bill.
    void ExecutaNosSelecionados(const std::vector<double>& ids,
                                const std::function<void(double)>& acao);
    void ExecutaFrete(const char* bloco, double id);
};

extern TF_Fretes_CTRC* F_Fretes_CTRC;
