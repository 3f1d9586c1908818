#pragma once

// TF_LiberacaoPrecoProduto ("Planilha de Liberação"): the prices of many
// products released at once for one client, agent, price table and payment
// condition over a range of days. The grid lists the default products
// (VELTA_VEN.LIBERACAO_PRECO_PRODUTO, with their table price while no release
// exists) and every other product with a matching release; each row posted
// is written at once to VELTA_VEN.LIBERACAO_PRECO (the release of the same
// keys whose days hold both dates is updated, else a new one is inserted).
// Reads and writes follow the company of the combo; "<Todas>" writes nothing.

#include <string>

#include "framework/forms/C_Form5.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/KitGrid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

class TF_LiberacaoPrecoProduto : public TF_Single_Form5 {
    VELTA_UI_CLASS("TF_LiberacaoPrecoProduto")
public:
    explicit TF_LiberacaoPrecoProduto(velta::ui::Component* AOwner,
                                      std::string name = "F_LiberacaoPrecoProduto");
    ~TF_LiberacaoPrecoProduto() override;

    velta::ui::Panel PanelCabecalho{this, "PanelCabecalho"};
    velta::ui::Label Label1{this, "Label1"};
    velta::ui::DBLookupComboBox dblEmpresa{this, "dblEmpresa"};
    velta::ui::Label Label3{this, "Label3"};
    velta::ui::Edit NumEdit2{this, "NumEdit2"};  // client (entity code)
    velta::ui::SpeedButton SpeedButton8{this, "SpeedButton8"};
    velta::ui::Label Label5{this, "Label5"};
    velta::ui::Label Label4{this, "Label4"};
    velta::ui::Edit NumEdit1{this, "NumEdit1"};  // agent (entity code)
    velta::ui::SpeedButton SpeedButton2{this, "SpeedButton2"};
    velta::ui::Label Label2{this, "Label2"};
    velta::ui::Label Label7{this, "Label7"};
    velta::ui::Edit NumEdit3{this, "NumEdit3"};  // table number
    velta::ui::SpeedButton SpeedButton3{this, "SpeedButton3"};
    velta::ui::Label Label6{this, "Label6"};
    velta::ui::Label Label8{this, "Label8"};
    velta::ui::Edit NumEdit4{this, "NumEdit4"};  // condition code
    velta::ui::SpeedButton SpeedButton4{this, "SpeedButton4"};
    velta::ui::Label Label9{this, "Label9"};
    velta::ui::CheckBox CheckBox1{this, "CheckBox1"};
    velta::ui::Label Label10{this, "Label10"};
    velta::ui::DateEdit AdrockDateTimeEdit1{this, "AdrockDateTimeEdit1"};
    velta::ui::Label Label11{this, "Label11"};
    velta::ui::DateEdit AdrockDateTimeEdit2{this, "AdrockDateTimeEdit2"};
    velta::ui::SpeedButton b_execute{this, "b_execute"};
    velta::ui::MenuItem Execute1{this, "Execute1"};  // in the form's pop-up, F9
    velta::ui::GroupBox GroupBox1{this, "GroupBox1"};
    velta::ui::KitGrid cxGrid1{this, "cxGrid1"};
    velta::ui::GridDBTableView DTVProduto{this, "DTVProduto"};
    velta::ui::SpeedButton B_Adiciona{this, "B_Adiciona"};
    velta::ui::SpeedButton B_Exclui{this, "B_Exclui"};
    velta::ui::SpeedButton b_produtos{this, "b_produtos"};
    velta::ui::PopupMenu PopupMenu1{this, "PopupMenu1"};
    velta::ui::MenuItem Incluir1{this, "Incluir1"};
    velta::ui::MenuItem Excluir1{this, "Excluir1"};
    velta::ui::MenuItem N1{this, "N1"};
    velta::ui::MenuItem ProdutosPadrao1{this, "ProdutosPadrao1"};
    velta::ui::Panel Panel1{this, "Panel1"};  // the hint of the focused column

    // The companies the user may use, with a row 0 "<Todas>".
    velta::db::Query QEmpresa{"QEmpresa"};
    velta::db::DataSource DS_Empresa{&QEmpresa, "DS_Empresa"};
    // One row per product; rows are posted locally and written by the
    // before-post rule (never by the dataset itself).
    velta::db::Query Q_Produtos{"Q_Produtos"};
    velta::db::UpdateSQL Upd_Produtos{"Upd_Produtos"};
    velta::db::DataSource DS_Produtos{&Q_Produtos, "DS_Produtos"};

    // The sheet's keys (0 when not chosen).
    double v_codigo_representante = 0;
    double v_codigo_cliente = 0;
    double v_sequencial_tabela_preco = 0;
    double v_sequencial_condicao_pagamento = 0;
    double v_codigo_empresa = 0;
    double v_variacao_unidade_vendida = 0;

    void FormShow(velta::ui::Component* Sender) override;
    // Tab or Enter in the "Comissão" column of a new row appends the next
    // one; every key refreshes the hint of the focused column.
    void FormKeyUp(velta::ui::Component* Sender, velta::ui::Word& Key, velta::ui::ShiftState Shift);
    void B_SairClick(velta::ui::Component* Sender) override;
    void NumEdit2Exit(velta::ui::Component* Sender);
    void NumEdit1Exit(velta::ui::Component* Sender);
    void NumEdit3Exit(velta::ui::Component* Sender);
    void NumEdit4Exit(velta::ui::Component* Sender);
    // F3 in a header edit clicks its search button.
    void NumEditKeyDown(velta::ui::Component* Sender, velta::ui::Word& Key,
                        velta::ui::ShiftState Shift);
    void b_executeClick(velta::ui::Component* Sender);
    void dblEmpresaClick(velta::ui::Component* Sender);
    void CheckBox1Click(velta::ui::Component* Sender);
    void B_AdicionaClick(velta::ui::Component* Sender);
    void B_ExcluiClick(velta::ui::Component* Sender);
    void b_produtosClick(velta::ui::Component* Sender);

    // ---- searches (client, agent, table, condition, a row's product) ----
    void SpeedButton8Click(velta::ui::Component* Sender);
    void SpeedButton2Click(velta::ui::Component* Sender);
    void SpeedButton3Click(velta::ui::Component* Sender);
    void SpeedButton4Click(velta::ui::Component* Sender);
    // The code column's button (and F3 in it): the products not in the
    // default list.
    void DTVProdutoCODIGO_PRODUTOPropertiesButtonClick(velta::ui::Component* Sender,
                                                       int AButtonIndex);

    // ---- the grid's columns ----
    // A code typed into the row being edited looks its product up.
    void DTVProdutoCODIGO_PRODUTOPropertiesValidate(velta::db::Field& Sender);
    // A quantity typed on a table priced by quantity takes the table's price
    // for it.
    void DTVProdutoPESO_MINIMO_LIBERACAOPropertiesValidate(velta::db::Field& Sender);
    // The hint panel follows the focused column.
    void DTVProdutoFocusedItemChanged();

    void Q_ProdutosAfterOpen(velta::db::Dataset& DataSet);
    void Q_ProdutosAfterInsert(velta::db::Dataset& DataSet);
    void Q_ProdutosBeforePost(velta::db::Dataset& DataSet);
    // The product of the current row by its CODIGO_PRODUTO, with its table
    // price; "Produto não encontrado!" drops the row.
    void buscaProdutoPlanilha();

    // The combo's company (0: "<Todas>").
    double EmpresaCombo() const;

    // LIBERAR_PRECO_ACORDO_QTDE_NEG of the combo's company.
    bool LiberaAcordoQuantidade() const { return liberaAcordoQuantidade_; }

private:
    void MontaTela();
    void MontaGrade();
    void MontaDatasets();
    void LeParametros();
    // Opens the search dialog on `sql`; the chosen value goes into `edit` and
    // the edit's exit runs.
    void Pesquisa(velta::ui::Edit& edit, const std::string& sql, int resultado, int padrao,
                  int operador, void (TF_LiberacaoPrecoProduto::*saida)(velta::ui::Component*),
                  const velta::db::Params& parametros = {});
    void PostaPendente();
    // The write of one posted row (update of the matching release, else an
    // insert), in one transaction.
    void GravaLiberacao(velta::db::Dataset& DataSet, int foraAlcada);

    bool liberaAcordoQuantidade_ = false;
    bool validando_ = false;  // a column's validation is writing the row
};

extern TF_LiberacaoPrecoProduto* F_LiberacaoPrecoProduto;
