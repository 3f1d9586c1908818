#pragma once

// TF_Nota_Entrada_Novo ("Notas de Entrada"): the company's inbound invoices
// with their situation, category and partner. It owns the invoice record
// Q_Nota_Entrada that the header TF_Nota_Entrada_Detalhe_Novo edits, creates
// that header once and opens it on one invoice at a time; before a record is
// posted it refuses an inactive partner, a missing document model, a
// supplier that does not exist and an inactive or forbidden category.

#include <string>
#include <vector>

#include "framework/forms/C_EntryGrid2.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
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

    velta::ui::DBGrid DBGrid1{this, "DBGrid1"};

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
    void b_reciboClick(velta::ui::Component* Sender);
    void BtnImprime1Click(velta::ui::Component* Sender);

private:
    void ConfiguraImpressao();
    void ConfiguraCriterios();
    // The company, the situations and, by the key or the period, the section
    // of the list's query.
    void ParametrosLista(bool todasSituacoes, bool semPeriodo, double chave);
    void AplicaLegenda();
    void ConfiguraConsultas();
    void NumeraDocumentoProprio(velta::db::Dataset& d);
    void Recusa(const std::string& mensagem);
};

extern TF_Nota_Entrada_Novo* F_Nota_Entrada_Novo;

// Set by the list's imports while they build and close invoices through the
// header without showing it (XML NF-e, several CT-e): the names the header
// uses for vImportacaoXML and ImportacaoMultiCTe.
extern bool& importacaoXMLEmAndamento;
extern bool& importacaoMultiCTeEmAndamento;
