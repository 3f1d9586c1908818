#pragma once

// TF_Rel_Nota_Avulsa_Certificado_Inspecao ("Parâmetros de Impressão do
// Certificado / Guia"): prints the sanitary inspection certificate or the
// animal-products transit guide of one outbound invoice on the client plant's
// pre-printed form. The person chooses the document, completes what the
// form needs beyond the invoice and presses Visualiza or Imprime; the dialog
// reads the invoice's products into Q_Relatorio, sets the page of RDprint1
// for the configured layout, opens the job, calls the layout routine by its
// exported name with the address of F_Rel_Nota_Avulsa_Certificado_Inspecao
// and closes the job. The layouts read the controls, the report query and
// the printing component, write the public totals fields and print the
// footer blocks below.
//
// The invoice is the current row of the selection of the console that owns
// the dialog (ConsoleCertificados); a dialog without such an owner prints
// nothing. The dialog writes nothing to the database.

#include <map>
#include <string>
#include <string_view>

#include "framework/forms/NumEdit.h"
#include "framework/reports/C_Print_Form.h"
#include "platform/db/dataset/Query.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/KitEditors.h"
#include "platform/ui/StdCtrls.h"

class ConsoleCertificados;

class TF_Rel_Nota_Avulsa_Certificado_Inspecao : public TF_Print_Form {
    VELTA_UI_CLASS("TF_Rel_Nota_Avulsa_Certificado_Inspecao")
public:
    explicit TF_Rel_Nota_Avulsa_Certificado_Inspecao(
        velta::ui::Component* AOwner, std::string name = "F_Rel_Nota_Avulsa_Certificado_Inspecao");
    ~TF_Rel_Nota_Avulsa_Certificado_Inspecao() override;

    // Item 0 "Guia Trânsito", item 1 "Certificado Sanitário".
    velta::ui::RadioGroup rgTipoDocumento{this, "rgTipoDocumento"};
    velta::ui::Label lblSerie{this, "lblSerie"};
    velta::ui::Edit edSerie{this, "edSerie"};
    velta::ui::Label lblGraus{this, "lblGraus"};
    velta::ui::Edit edGrau1{this, "edGrau1"};
    velta::ui::Edit edGrau2{this, "edGrau2"};
    velta::ui::Label lblVias{this, "lblVias"};
    TNumEdit edVias{this, "edVias"};
    velta::ui::Label lblHoraLacre{this, "lblHoraLacre"};
    velta::ui::KitTimeEdit AdrockDateTimeEdit3{this, "AdrockDateTimeEdit3"};
    velta::ui::Label lblNumeroLacre{this, "lblNumeroLacre"};
    velta::ui::Edit edNumeroLacre{this, "edNumeroLacre"};
    velta::ui::Label lblEstabelecimentoOrigem{this, "lblEstabelecimentoOrigem"};
    velta::ui::Edit edtEstabelecimentoOrigem{this, "edtEstabelecimentoOrigem"};
    velta::ui::Label lblMeioTransporte{this, "lblMeioTransporte"};
    velta::ui::Edit edMeioTransporte{this, "edMeioTransporte"};
    velta::ui::Label lblPlaca{this, "lblPlaca"};
    velta::ui::Edit edPlaca{this, "edPlaca"};
    velta::ui::Label lblObservacoes{this, "lblObservacoes"};
    velta::ui::Memo Memo1{this, "Memo1"};
    velta::ui::Label LblSIF{this, "LblSIF"};
    velta::ui::Edit EdtSif{this, "EdtSif"};

    // The invoice's product lines (:NOTA_SAIDA, the invoice key), and the
    // text with the product and SIF code that replaces it for the Terzona
    // guide.
    velta::db::Query Q_Relatorio{"Q_Relatorio"};
    velta::db::Query Q_RelatorioFalquero{"Q_RelatorioFalquero"};
    // The company's certificate defaults and its print-data flag
    // (IMPRIME_DADOS_CERTIFICADO, open from FormShow on).
    velta::db::Query Q_Parametro_Impressao{"Q_Parametro_Impressao"};
    velta::db::Query Q_Verifica_Imprime_Dados{"Q_Verifica_Imprime_Dados"};
    velta::textprint::TextPrinter RDprint1;

    // Written by the layouts whose footer reads them: the page's sums and
    // the first row's consignee and destination.
    double Total_Quantidade = 0;
    double Total_Peso = 0;
    double Total_Formulario_Qtde = 0;
    double Total_Formulario_Peso = 0;
    std::string Consignatario_Ini;
    std::string Consignatario_Fim;
    std::string Destino_Ini;
    std::string Destino_Fim;
    // "DIVERSOS" in place of consignee and destination, decided once per
    // dialog by VerificaDiversos.
    bool ImprimeDiversos = false;
    bool ChecouDiversos = false;
    // Edibility of the invoice's products (0 non-edible), set for the pages
    // that ask for it.
    int layout_comestivel = 0;

    // The routine printed in place of the configured one (the host's print
    // option); empty: the configuration's.
    std::string RotinaImpressao;

    void FormShow(velta::ui::Component* Sender) override;
    // Visualiza previews, Imprime prints: the same pages.
    void B_VisualizaClick(velta::ui::Component* Sender) override;
    void B_ImprimeClick(velta::ui::Component* Sender) override;

    // The edibility flag of the invoice's products (ProdutoComestivel);
    // none: "Não há produtos para imprimir!" and a silent end.
    int VerificaProdutoComestivelNaoComestivel();
    // After each product line: the row's consignee and destination, and
    // once per dialog whether they differ from the first row's.
    void VerificaDiversos();
    // Carriage returns and line feeds become blanks.
    std::string RemoveChar(std::string_view Line) const;
    // A plant's text of a layout (certificado::TextoCliente), read once for
    // the dialog's life.
    const std::string& TextoCliente(const std::string& nome);

    // The footer blocks of the client forms printed with the dialog's
    // totals.
    void ImprimeTotaisCertificadoSanitario();
    void ImprimeTotaisCertificadoSanitarioMadrovel();
    void ImprimeTotaisGuiaTransitoFalquero();
    void ImprimeTotaisGuiaTransitoMadrovel();
    void ImprimeTotaisGuiaTransitoDrusenti();

    // The invoice of the console's row: its company, key and number, and the
    // issuing company's "town - state" and legal name (empty without a
    // console).
    double CodigoEmpresa() const;
    double SequencialNotaSaida() const;
    double NumeroNotaSaida() const;
    std::string CidadeEmpresa() const;
    std::string NomeEmpresa() const;

private:
    void ExecutaImpressaoCertificado();
    void ExecutaImpressaoGuia();
    // The routine of the configuration column called by name; the message
    // when it cannot be called.
    void ExecutaImpressao(const char* coluna, const char* mensagem);
    // The routine name of the configuration column (or RotinaImpressao).
    std::string NomeRotina(const char* coluna) const;
    // The page of the page table for the document and routine.
    void AplicaPagina(bool guia, const std::string& rotina);
    std::string CampoConsole(const char* campo) const;

    // The report query's consignee and destination while it is open
    // (VerificaDiversos runs after every product line).
    velta::db::Field* consignatario_ = nullptr;
    velta::db::Field* destino_ = nullptr;
    std::map<std::string, std::string> textosCliente_;
    int LinIni = 0;
    int Lin = 0;
    int Col = 0;
    ConsoleCertificados* console_ = nullptr;
};

extern TF_Rel_Nota_Avulsa_Certificado_Inspecao* F_Rel_Nota_Avulsa_Certificado_Inspecao;
