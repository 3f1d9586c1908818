#pragma once

// TF_Titulo_Pagar, "Título a Pagar": the payable titles of the permitted
// companies, searched by one field and the status boxes, with the record
// rules of a title (defaults of a new one, the checks of a save, the
// refusals of a delete) on its cached query Q_TituloPagar. Other screens
// create it without showing it, set the query's parameters (empresa, chave,
// aberto, liquidado, vencido), open it and insert, post and apply a title;
// the goods-return wizard has the return's title completed in the detail.

#include <memory>
#include <string>

#include "framework/forms/C_EntryGrid2.h"
#include "logistics/returns/TituloPagarDevolucao.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/rtl/Currency.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace velta::report {
class Report;
}

class TF_Titulo_Pagar : public TF_EntryGrid2, public ITituloPagarDevolucao {
    VELTA_UI_CLASS("TF_Titulo_Pagar")
public:
    explicit TF_Titulo_Pagar(velta::ui::Component* AOwner);
    ~TF_Titulo_Pagar() override;

    // ---- search panel
    velta::ui::Panel Panel1{this, "Panel1"};
    velta::ui::Label Label1{this, "Label1"};
    velta::ui::DBLookupComboBox Combo_Empresa{this, "Combo_Empresa"};
    velta::ui::Label Label2{this, "Label2"};
    velta::ui::ComboBox ComboBox1{this, "ComboBox1"};  // search field
    velta::ui::Label Label3{this, "Label3"};
    velta::ui::ComboBox ComboBox2{this, "ComboBox2"};  // operator
    velta::ui::Label Label4{this, "Label4"};
    velta::ui::Edit Word_Search{this, "Word_Search"};
    velta::ui::RadioButton RadioMaiuscula{this, "RadioMaiuscula"};
    velta::ui::RadioButton RadioMinuscula{this, "RadioMinuscula"};
    velta::ui::RadioButton RadioIdentico{this, "RadioIdentico"};
    velta::ui::Button B_Pesquisa{this, "B_Pesquisa"};
    velta::ui::Label Label5{this, "Label5"};           // "Situação"
    velta::ui::CheckBox CheckBox1{this, "CheckBox1"};  // "Abertos"
    velta::ui::CheckBox CheckBox2{this, "CheckBox2"};  // "Liquidados"
    velta::ui::CheckBox CheckBox3{this, "CheckBox3"};  // "Vencidos"
    velta::ui::CheckBox CheckBox4{this, "CheckBox4"};  // "PagFor"
    velta::ui::DBGrid DBGrid1{this, "DBGrid1"};
    // The pictures of the "PagFor" column: no return awaited, return awaited.
    velta::ui::Image Image1{this, "Image1"};
    velta::ui::Image Image2{this, "Image2"};

    // ---- data
    velta::db::Query Q_TituloPagar{"Q_TituloPagar"};
    velta::db::UpdateSQL UpdateSQL1{"UpdateSQL1"};
    velta::db::DataSource DS_TituloPagar{nullptr, "DS_TituloPagar"};
    velta::db::Query Q_Empresa{"Q_Empresa"};
    // May the company change titles already approved or endorsed?
    velta::db::Query Q_BloqueiaAlteracaoTitulo{"Q_BloqueiaAlteracaoTitulo"};
    // "&Recibo": payment receipts of the selected titles, shown when
    // Recibo_Titulo_Pagar is 1.
    velta::ui::SpeedButton B_Recibo{this, "B_Recibo"};
    velta::db::DataSource DSEmpresa{nullptr, "DSEmpresa"};

    // ---- hand-off state for other screens
    std::string sql_titulo_pagar;
    std::string v_origem = "O";
    bool titulo = false;
    int utiliza_devolucao = 0;
    double v_EmpresaDevolucao = 0;
    double v_ClienteDevolucao = 0;
    velta::rtl::Currency v_ValorDevolucao;
    bool v_CadastroContrato = false;
    bool vCapitalGiro = false;

    void FormCreate(velta::ui::Component* Sender) override;
    void FormShow(velta::ui::Component* Sender) override;
    void FormDestroy(velta::ui::Component* Sender) override;
    // "&Novo": a new title in the detail.
    void B_NovoClick(velta::ui::Component* Sender);
    // "&Altera" and a double click: the detail in edit, or read only for an
    // approved or endorsed title the company may not change.
    void B_AlteraClick(velta::ui::Component* Sender) override;
    void B_PesquisaClick(velta::ui::Component* Sender);
    void Combo_EmpresaCloseUp(velta::ui::Component* Sender);
    void ComboBox1Change(velta::ui::Component* Sender);
    void CheckBox2Click(velta::ui::Component* Sender);
    void CheckBox4Click(velta::ui::Component* Sender);
    void B_ExcluiClick(velta::ui::Component* Sender) override;
    // The status boxes go to the listing's marks; from the button itself the
    // listing "Listagem de Títulos a Pagar" is previewed.
    void B_PrintClick(velta::ui::Component* Sender) override;
    // The listing of the titles in the list's order.
    std::unique_ptr<velta::report::Report> ppRelatorio();
    // The receipts of the selected titles in the configured layout, the
    // current row among them.
    void B_ReciboClick(velta::ui::Component* Sender);

    // ---- record rules on Q_TituloPagar
    void Q_TituloPagarBeforeOpen(velta::db::Dataset& DataSet);
    void Q_TituloPagarAfterOpen(velta::db::Dataset& DataSet);
    void Q_TituloPagarAfterInsert(velta::db::Dataset& DataSet);
    void Q_TituloPagarBeforePost(velta::db::Dataset& DataSet);
    void Q_TituloPagarAfterEdit(velta::db::Dataset& DataSet);
    void Q_TituloPagarBeforeDelete(velta::db::Dataset& DataSet);
    void Q_TituloPagarAfterPost(velta::db::Dataset& DataSet);
    void Q_TituloPagarAfterScroll(velta::db::Dataset& DataSet);
    // The origin choices of the detail after an edit begins or a save.
    void AplicaOpcoesOrigem(velta::db::Dataset& DataSet);
    // A new title takes the current invoice of the open inbound-invoice
    // detail: company, supplier (or client), value, number, species and
    // origin "M". A title inserted while the inbound-invoice detail is open
    // takes it (the new title's defaults, step 9).
    void TituloDaNotaEntrada(velta::db::Dataset& DataSet, velta::db::Dataset& nota);
    // A new "D" title whose issue date is limited to a window of days.
    bool habilitarDataEmissao(velta::db::Dataset& DataSet);
    // One audit row when auditing is on (0 in ativa_log_auditoria); the log
    // is emptied once written.
    void Registra_Log_Velta(std::string& log, const std::string& action, const std::string& form);

    // The company of the combo (0 for "<Todas>").
    double EmpresaCombo() const;

    // ---- ITituloPagarDevolucao: the goods-return wizard's title
    // (U_Titulo_Pagar_Devolucao.cpp).
    double LancaTituloDevolucao(double empresa, double fornecedor,
                                velta::rtl::Currency valor) override;

private:
    bool marcas_[4] = {false, false, false, false};
    // The key drawn for the latest insert into Q_TituloPagar.
    double chave_inserida_ = 0;
    // Enrolment of an academic title and the term limit of a title with
    // cost lines (save rules).
    void ValidaMatricula(velta::db::Dataset& DataSet);
    void ValidaVencimentoFuturo(velta::db::Dataset& DataSet);
    bool ValidaDataEmissao(velta::db::Dataset& DataSet);
    void AtualizaTipoDesconto(velta::db::Dataset& DataSet);
    void ConfiguraConsultas();
    void ConfiguraTela();
};

extern TF_Titulo_Pagar* F_Titulo_Pagar;

// 'p$dias_emissao_titulo_avulso' of the accounting parameters; 0 without a
// row.
int DiasEmissaoTituloAvulsoPagar();
