#pragma once

// TF_Nota_Entrada_Novo ("Notas de Entrada"): the company's inbound invoices
// with their situation, category and partner. It owns the invoice record
// Q_Nota_Entrada that the header TF_Nota_Entrada_Detalhe_Novo edits, creates
// that header once and opens it on one invoice at a time; before a record is
// posted it refuses an inactive partner, a missing document model, a
// supplier that does not exist and an inactive or forbidden category.

#include <memory>
#include <string>
#include <vector>

#include "framework/forms/C_EntryGrid2.h"
#include "inbound/xml_import/DadosXmlRecebido.h"
#include "inbound/xml_import/KitNFeMantido.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/KitEditors.h"
#include "platform/ui/KitGrid.h"
#include "platform/ui/StdCtrls.h"

class TF_Nota_Entrada_Detalhe_Novo;

// One invoice of a chain of complement invoices (BuscaNFOrigem).
struct TRetornoNFOrigem {
    double codigo_empresa = 0;
    double sequencial_nota_entrada = 0;
    double cod_cli_for = 0;
    double Nota_Entrada = 0;
    double Nota_Complemento = 0;
    int devolucao = 0;
    std::string Serie;
    std::string Serie_Complemento;
};

// Set while an import form writes an inbound invoice: the checks before a
// post and the header form relax their user-facing checks.
extern bool vImportacaoXML;

class TF_Nota_Entrada_Novo : public TF_EntryGrid2 {
    VELTA_UI_CLASS("TF_Nota_Entrada_Novo")
public:
    explicit TF_Nota_Entrada_Novo(velta::ui::Component* AOwner);
    ~TF_Nota_Entrada_Novo() override;

    velta::db::Query Q_Nota_Entrada{"Q_Nota_Entrada"};
    velta::db::UpdateSQL Upd_Nota_Entrada{"Upd_Nota_Entrada"};
    velta::db::DataSource DS_Nota_Entrada{&Q_Nota_Entrada, "DS_Nota_Entrada"};
    velta::db::Query Q_NotaEntradaParametro{"Q_NotaEntradaParametro"};
    velta::db::Query Q_ConfigVelta{"Q_ConfigVelta"};
    velta::db::Query Q_Empresa{"Q_Empresa"};

    // The company listed (the session's when 0).
    double codigo_empresa = 0;
    int utiliza_nfe = 0;

    void FormCreate(velta::ui::Component* Sender) override;
    void FormShow(velta::ui::Component* Sender) override;
    void FormDestroy(velta::ui::Component* Sender) override;
    void B_NovoClick(velta::ui::Component* Sender);
    void B_AlteraClick(velta::ui::Component* Sender) override;
    void B_ExcluiClick(velta::ui::Component* Sender) override;
    // Reopens the list, keeping the current invoice when it is still listed.
    void AbreLista();
    // The cursor onto the invoice of that key.
    bool PosicionaNota(double sequencial);

    void Q_Nota_EntradaAfterInsert(velta::db::Dataset& DataSet);
    void Q_Nota_EntradaBeforePost(velta::db::Dataset& DataSet);

    // Criteria shared by the list's search (in xml_import/, with the
    // situation legend, the record rules and the checks before a post).
    velta::ui::Panel pnlCriterios{this, "pnlCriterios"};
    velta::ui::ComboBox Combo_Empresa{this, "Combo_Empresa"};
    velta::ui::ComboBox ComboCampo{this, "ComboCampo"};
    velta::ui::ComboBox ComboOperador{this, "ComboOperador"};
    velta::ui::Edit Word_Search{this, "Word_Search"};
    velta::ui::Button btnLocaliza{this, "btnLocaliza"};
    velta::ui::Label lbPeriodo{this, "lbPeriodo"};
    velta::ui::DateEdit DataInicialEd{this, "DataInicialEd"};
    velta::ui::DateEdit DataFinalEd{this, "DataFinalEd"};
    velta::ui::CheckBox CkbAbertas{this, "CkbAbertas"};
    velta::ui::CheckBox CkbAdvertencia{this, "CkbAdvertencia"};
    velta::ui::CheckBox CkbDivergentes{this, "CkbDivergentes"};
    velta::ui::CheckBox CkbCanceladas{this, "CkbCanceladas"};
    velta::ui::CheckBox CkbDenegadas{this, "CkbDenegadas"};
    velta::ui::CheckBox CkbFechadas{this, "CkbFechadas"};
    velta::ui::CheckBox ChkAgAnalise{this, "ChkAgAnalise"};
    velta::ui::CheckBox ChkAnalisado{this, "ChkAnalisado"};
    velta::db::Query Q_BuscaNFOrigem{"Q_BuscaNFOrigem"};

    // The configuration enables the screen (ATIVA_NOTA_ENTRADA_UNIFICADA).
    bool vAtivaCadNotaEntrada = true;
    std::string SQLOriginalNotaEntrada;
    std::string vFluxoEntrada;
    std::string vCalculoFaturamento;
    int tipo_ambiente = 0;
    // The title number of the expense-contract instalment an import chose;
    // the header takes it when it opens after the import.
    std::string v_numero_titulo;
    // The list runs in payable-title approval mode: the header's titles
    // grid then changes and deletes nothing. Cleared on every show.
    bool v_AprovacaoTituloPagar = false;
    int tipo_emissor = 0;
    // Codes of Q_Empresa's rows in the order of Combo_Empresa's items.
    std::vector<double> empresasLista;

    // The search of the notes tab with the criteria above.
    void btnLocalizaClick(velta::ui::Component* Sender);
    void ComboCampoCloseUp(velta::ui::Component* Sender);
    // The selected company of the criteria (0: "<Todas>").
    double EmpresaSelecionada() const;
    void SelecionaEmpresa(double empresa);
    // The first invoice of the complement chain of `nota`.
    TRetornoNFOrigem BuscaNFOrigem(const TRetornoNFOrigem& nota);
    void Q_Nota_EntradaAfterPost(velta::db::Dataset& DataSet);
    // The company's name, state and country (series "A" for country 598)
    // and the ticket number of a new invoice.
    void CompletaNovaNota(velta::db::Dataset& DataSet);
    void Q_Nota_EntradaBeforeDelete(velta::db::Dataset& DataSet);

    // ---- printing the current invoice (U_Nota_Entrada_Novo_Impressao.cpp):
    // the invoice itself (after the "Impressão" dialog), the receipt of
    // materials (after the confirmation login and the print dialog) and the
    // single-invoice report.
    velta::ui::SpeedButton b_imprime_nota{this, "b_imprime_nota"};
    velta::ui::SpeedButton b_recibo{this, "b_recibo"};
    velta::ui::SpeedButton BtnImprime1{this, "BtnImprime1"};
    velta::ui::PrintDialog PrintDialog1{this, "PrintDialog1"};
    // Written by the "Impressão" dialog for the invoice print.
    double id_propriedade = 0;
    std::string situacao_impressao;
    void b_imprime_notaClick(velta::ui::Component* Sender);
    void ImprimeRotinaConfigurada(double nota);
    void b_reciboClick(velta::ui::Component* Sender);
    void BtnImprime1Click(velta::ui::Component* Sender);

    // ---- the tab "Multi CTe" (xml_import/U_Nota_Entrada_Novo_MultiCte.cpp):
    // the freight integration's CT-e not yet finished, each with the inbound
    // invoice it became, imported unattended with the errors in its row.
    velta::ui::TabSheet tsMultiCte{this, "tsMultiCte"};
    velta::ui::Panel pnlMultiCte{this, "pnlMultiCte"};
    velta::ui::Label lbPeriodoEmissaoMultiCte{this, "lbPeriodoEmissaoMultiCte"};
    velta::ui::KitDateEdit cxDataInicialMultiCTE{this, "cxDataInicialMultiCTE"};
    velta::ui::KitDateEdit cxDataFinalMultiCTE{this, "cxDataFinalMultiCTE"};
    velta::ui::Button btnPosicinarInconcistencia{this, "btnPosicinarInconcistencia"};
    velta::ui::Button btnImportarMultiCTE{this, "btnImportarMultiCTE"};
    velta::ui::KitGrid grd_MultiCTE{this, "grd_MultiCTE"};
    velta::ui::GridDBBandedTableView view_MultiCTE{this, "view_MultiCTE"};
    velta::ui::Panel pnlGerandoNota{this, "pnlGerandoNota"};
    velta::db::Query Q_MultiCTE{"Q_MultiCTE"};
    velta::db::DataSource DS_MultiCTE{&Q_MultiCTE, "DS_MultiCTE"};
    velta::db::Query Q_ParametroMultiCte{"Q_ParametroMultiCte"};
    std::string SQLOriginalMultiCTE;
    // The entry category of the MultiCTe import.
    double id_categoria_MultiCTe = 0;
    void btnImportarMultiCTEClick(velta::ui::Component* Sender);
    void ImportarXMLMultiCTE(const velta::rtl::Variant& empresa, const std::string& chave,
                             const std::string& numero);
    // The message into CTE_LOG_ERROS of the current row's table for that
    // protocol; empty clears it.
    void GravaLogErroMultiCTE(double protocolo, const std::string& mensagem);
    void NotificarErroMultiCTE(velta::ui::Component* Sender, const std::exception& E);
    void view_MultiCTEDblClick(velta::ui::Component* Sender);
    // The tab's search (from btnLocalizaClick).
    void LocalizaMultiCte(velta::ui::Component* Sender);
    // Visible when the company's sales parameters switch the integration on.
    void MostraAbaMultiCte();

    // ---- actions on the current row (xml_import/U_Nota_Entrada_Novo_Acoes.cpp):
    // the electronic-document console of the invoice's NF-e, the XML export,
    // the manifest history of a key and the jump from a MultiCTe row.
    velta::ui::SpeedButton BtneDoc{this, "BtneDoc"};
    void BtneDocClick(velta::ui::Component* Sender);
    void btnExportarXMLClick(velta::ui::Component* Sender);
    void cxEditRepository1ButtonItem1PropertiesButtonClick(velta::ui::Component* Sender);
    void btnPosicinarInconcistenciaClick(velta::ui::Component* Sender);

    // The tabs: the inbound invoices and the received-document register
    // (xml_import/U_Nota_Entrada_Novo_ImportacaoXml.cpp, with the recipient's
    // manifest in _Manifesto.cpp).
    velta::ui::PageControl pgPrincipal{this, "pgPrincipal"};
    velta::ui::TabSheet tsNotasEntrada{this, "tsNotasEntrada"};
    velta::ui::TabSheet tsImportacaoXML{this, "tsImportacaoXML"};
    velta::ui::Panel pnlImportacaoXml{this, "pnlImportacaoXml"};
    velta::ui::Label lbPeriodoEmissao{this, "lbPeriodoEmissao"};
    velta::ui::KitDateEdit cxDataInicial{this, "cxDataInicial"};
    velta::ui::KitDateEdit cxDataFinal{this, "cxDataFinal"};
    velta::ui::CheckBox cbExibiDocumentosImportacaoXmllgnorada{
        this, "cbExibiDocumentosImportacaoXmllgnorada"};
    velta::ui::Button b_importa_nota{this, "b_importa_nota"};
    velta::ui::KitGrid grd_ImportacaoXml{this, "grd_ImportacaoXml"};
    velta::ui::GridDBBandedTableView view_ImportacaoXml{this, "view_ImportacaoXml"};
    velta::ui::Panel pnlBotoesImportacaoXml{this, "pnlBotoesImportacaoXml"};
    velta::ui::Button b_mde{this, "b_mde"};
    velta::ui::Button btnImportarManual{this, "btnImportarManual"};
    velta::ui::Button btnIgnorarImportacao{this, "btnIgnorarImportacao"};
    velta::ui::Button btnDesfazerIgnorarImportacao{this, "btnDesfazerIgnorarImportacao"};
    velta::ui::Button btnExportarXML{this, "btnExportarXML"};
    velta::ui::Button btnForcarDownloadXML{this, "btnForcarDownloadXML"};
    velta::ui::Panel pnlLegendaImportacaoXml{this, "pnlLegendaImportacaoXml"};
    velta::ui::Label lbLegenda{this, "lbLegenda"};
    velta::ui::Label lbLegendaPendente{this, "lbLegendaPendente"};
    velta::ui::Label lbLegendaManifestado{this, "lbLegendaManifestado"};
    velta::ui::Label lbLegendaManifestadoConfirmado{this, "lbLegendaManifestadoConfirmado"};
    velta::ui::Label lbLegendaManifestadoOperacaoNaoRealizada{
        this, "lbLegendaManifestadoOperacaoNaoRealizada"};
    velta::ui::Label lbLegendaXmlBaixado{this, "lbLegendaXmlBaixado"};
    velta::ui::Label lbLegendaXmlBaixadoManual{this, "lbLegendaXmlBaixadoManual"};
    velta::ui::Button b_SelecionarTodos{this, "b_SelecionarTodos"};
    velta::ui::Button b_DesmarcarTodos{this, "b_DesmarcarTodos"};
    velta::ui::Button b_InverterSelecao{this, "b_InverterSelecao"};
    velta::ui::Button btnExportaExcel{this, "btnExportaExcel"};
    velta::ui::ProgressBar ProgressBar1{this, "ProgressBar1"};
    velta::ui::RichEdit redtResultado{this, "redtResultado"};
    velta::db::Query Q_ImportaXML{"Q_ImportaXML"};
    // The register's update (never applied: the ticks live in the cache).
    velta::db::UpdateSQL UpImportaXML{"UpImportaXML"};
    velta::db::DataSource DS{&Q_ImportaXML, "DS"};
    velta::db::Query Q_ParametrosEDoc{"Q_ParametrosEDoc"};
    std::string SQLOriginalImportaXML;
    bool vLimpaMemo = true;
    std::string ServerURL, e_delimitador;

    // The received-document tab.
    void Q_ImportaXMLBeforeOpen(velta::db::Dataset& DataSet);
    void cbExibiDocumentosImportacaoXmllgnoradaClick(velta::ui::Component* Sender);
    void view_ImportacaoXmlCustomDrawCell(int registro, velta::ui::CellStyle& estilo);
    void view_ImportacaoXmlCheckPropertiesEditValueChanged(velta::ui::Component* Sender);
    void ValidaEspecieSelecionada(const std::string& especie);
    void MarcarDesmarcarTodos(int valor);
    void InverterSelecao();
    int QuantidadeSelecionada();
    int QuantidadeSelecionadaAutorizada();
    void btnIgnorarImportacaoClick(velta::ui::Component* Sender);
    void btnDesfazerIgnorarImportacaoClick(velta::ui::Component* Sender);
    void btnExportaExcelClick(velta::ui::Component* Sender);
    void EscreveResultado(const std::string& texto, velta::ui::Color cor,
                          velta::ui::FontStyles estilo = 0);
    // The tab's search (from btnLocalizaClick); false when refused.
    void LocalizaImportacaoXml(velta::ui::Component* Sender);
    velta::ui::GridColumn* ColunaImportacaoXml(const std::string& campo) const;

    // The recipient's manifest of the checked documents.
    void b_mdeClick(velta::ui::Component* Sender);
    void ConectarEDoc();
    void ManifestarChaves(const std::string& especie, const std::string& arquivoInvalido,
                          const std::string& ciencia);
    // The history of a key (the "MDe" column's button).
    void AbreHistoricoManifesto(const std::string& chave, bool sincronizar,
                                const std::string& especie = std::string());

    // ---- the notes tab's grid and extras, the emitter look-up of the
    // criteria, the tab change and the screen's life cycle
    // (U_Nota_Entrada_Novo_Abas.cpp)
    velta::ui::KitGrid grd_NotasEntrada{this, "grd_NotasEntrada"};
    velta::ui::GridDBBandedTableView view_NotasEntrada{this, "view_NotasEntrada"};
    velta::ui::Panel pnlRodapeNotasEntrada{this, "pnlRodapeNotasEntrada"};
    velta::ui::Button btn_ExportaExcelNotaEntrada{this, "btn_ExportaExcelNotaEntrada"};
    velta::ui::Label lbEmitente{this, "lbEmitente"};
    velta::ui::SpeedButton btnPesquisaEmitente{this, "btnPesquisaEmitente"};
    velta::ui::MenuItem ExecutaConsulta1{this, "ExecutaConsulta1"};
    velta::ui::MenuItem eDoc1{this, "eDoc1"};
    velta::ui::MenuItem ImportaXML1{this, "ImportaXML1"};
    velta::db::Query qryFluxoEntrada{"qryFluxoEntrada"};
    // Developer mode of the received-document import; set by no code.
    bool vAtivaModoDesenvolvedor = false;
    void pgPrincipalChange(velta::ui::Component* Sender);
    void view_NotasEntradaCustomDrawCell(int registro, velta::ui::CellStyle& estilo);
    // The "MDe" column's button: the key's manifest history.
    void view_NotasEntradaMDePropertiesButtonClick();
    void btn_ExportaExcelNotaEntradaClick(velta::ui::Component* Sender);
    void Word_SearchChange(velta::ui::Component* Sender);
    void Word_SearchExit(velta::ui::Component* Sender);
    void btnPesquisaEmitenteClick(velta::ui::Component* Sender);
    void FormClose(velta::ui::Component* Sender, velta::ui::CloseAction& Action);
    void Q_Nota_EntradaAfterOpen(velta::db::Dataset& DataSet);
    void Q_Nota_EntradaAfterScroll(velta::db::Dataset& DataSet);
    velta::ui::GridColumn* ColunaNotas(const std::string& campo) const;
    // ---- the ways an XML reaches the register and an import form
    // (xml_import/): files put into the register by hand and the complete
    // download of a document's XML (_ImportacaoManual.cpp); the inbound
    // invoice from a received document (_DocumentoRecebido.cpp); the XML
    // source dialog from the notes tab's tool bar (U_Dados_XML_Novo).
    velta::ui::OpenDialog dlgOpenXML{this, "dlgOpenXML"};
    velta::ui::SpeedButton B_ImportaXML{this, "B_ImportaXML"};
    // Set when the current received document must not go on.
    bool vAborta = false;
    // The company of the import from a received document.
    velta::rtl::Variant codEmpresa;
    // One file of the manual import: its whole text, the document parsed
    // from it (parsed once for every check) and what was read of it.
    struct TArquivoXmlManual {
        std::string texto;
        std::shared_ptr<const velta::inbound::TDocumentoXml> documento;
        velta::inbound::TDadosXmlRecebido dados;
    };
    void btnImportarManualClick(velta::ui::Component* Sender);
    TArquivoXmlManual LerDadosXML(const std::string& arquivo);
    void GravarXMLManual(const TArquivoXmlManual& arquivo);
    std::string RetornaCNPJTomador(const std::string& xml, const std::string& especie);
    std::string RetornaCodigoOrgao(const std::string& uf);
    std::string RetornaUFOrgao(int codigoOrgao);
    // The complete XML of the received document the generation works on
    // (the current row of Q_ImportaXML) from SEFAZ's DF-e distribution.
    void btnForcarDownloadXMLClick(velta::ui::Component* Sender);
    void b_importa_notaClick(velta::ui::Component* Sender);
    void ImportarXMLArmazenado(const velta::rtl::Variant& empresa, const std::string& chave,
                               const std::string& especie, const std::string& numero);
    // The layout version; of a CT-e it also refuses a GTV-e (the current
    // register row set aside as invalid, then a silent abort).
    std::string RetornaVersaoXML(const std::vector<std::string>& linhas,
                                 const std::string& especie);
    // A CT-e of version 3.00 or 4.00 into a new newest import form, loaded.
    void CarregarXMLCTe(const std::vector<std::string>& linhas, const std::string& especie);
    void B_ImportaXMLClick(velta::ui::Component* Sender);
    // The buttons of these ways, wired when the tabs are made.
    void ConfiguraOrigensXml();
    // The NF-e component the list's SEFAZ calls and its import forms share.
    velta::inbound::KitNFeMantido kitNFe;

private:
    void ConfiguraAbaNotas();
    // The legend's captions and colours from the database.
    void LeLegenda();
    // The unified screen's mark on the connection (1 shown, 0 destroyed).
    void MarcaNotaSuprimento(int valor);
    void ConfiguraImpressao();
    void ConfiguraCriterios();
    // The company, the situations and, by the key or the period, the section
    // of the list's query.
    void ParametrosLista(bool todasSituacoes, bool semPeriodo, double chave);
    void ConfiguraConsultas();
    void NumeraDocumentoProprio(velta::db::Dataset& d);
    void Recusa(const std::string& mensagem);
    void CriaAbaImportacaoXml();
    void CriaAbaMultiCte();
    // "<Todas>" chosen where one company is needed: the box, the session's
    // company back in the list; true when refused.
    bool RecusaSemEmpresa();
    void ConfiguraAcoes();
    // The search's condition from the criteria into the query's
    // "/*FILTRO*/"; false (after its box) when the content is refused.
    bool AplicaPesquisa(velta::db::Query& q, const std::string& documento, const std::string& chave,
                        const std::string& codigo, const std::string& cnpj,
                        const std::string& nome);
};

extern TF_Nota_Entrada_Novo* F_Nota_Entrada_Novo;

// Set by the list's imports while they build and close invoices through the
// header without showing it (XML NF-e, several CT-e): the names the header
// uses for vImportacaoXML and ImportacaoMultiCTe.
extern bool& importacaoXMLEmAndamento;
extern bool& importacaoMultiCTeEmAndamento;
