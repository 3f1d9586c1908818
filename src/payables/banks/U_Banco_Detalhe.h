/*
 * Holds the controls, the three child datasets and the event methods of the bank detail form as
 * plain members, so they live exactly as long as the form. Barcode types, reconciliation histories
 * and financial products each get a query, an UpdateSQL and a data source. The history dialog
 * works on this form's history set: it binds its controls to DS_HistConcBanco when this form is
 * its owner, and reaches Q_HistConcBanco through the global F_Banco_Detalhe. The cheque dialogs
 * bypass this form and bind to the list's own bank row.
 */
#pragma once

// TF_Banco_Detalhe, "Detalhes do Banco": the record-edit dialog of one bank
// of the list's Q_Banco: its identity, electronic-payment settings, cheque
// print positions, barcode types, statement reconciliation histories and
// financial products.

#include "framework/forms/C_DetailGrid2.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

// Members are built in the order written and destroyed in reverse, after the destructor body has
// run. The datasets therefore come into being after the controls and go before them; moving a
// block changes that order.
class TF_Banco_Detalhe : public TF_DetailGrid2 {
    VELTA_UI_CLASS("TF_Banco_Detalhe")
public:
    explicit TF_Banco_Detalhe(velta::ui::Component* AOwner);
    ~TF_Banco_Detalhe() override;

    // ---- header
    velta::ui::Panel Panel1{this, "Panel1"};
    velta::ui::Label Label1{this, "Label1"};  // "Banco"
    velta::ui::DBEdit DBEdit1{this, "DBEdit1"};
    velta::ui::Label Label2{this, "Label2"};  // "Nome"
    velta::ui::DBEdit DBEdit2{this, "DBEdit2"};
    velta::ui::Label Label3{this, "Label3"};  // "Página Web"
    velta::ui::DBEdit DBEdit3{this, "DBEdit3"};
    velta::ui::DBCheckBox DBCheckBox1{this, "DBCheckBox1"};  // "Banco Correspondente"

    // Each control is given the form as owner, which does not place it on a page. In the sibling
    // dialogs placement is a separate step, SetParent followed by SetBounds, and a tab's controls
    // need the same with the tab as parent.
    velta::ui::PageControl PageControl1{this, "PageControl1"};
    velta::ui::TabSheet TabPagamento{this, "TabPagamento"};
    velta::ui::TabSheet TabCheque{this, "TabCheque"};
    velta::ui::TabSheet TabTipos{this, "TabTipos"};
    velta::ui::TabSheet TabExtrato{this, "TabExtrato"};
    velta::ui::TabSheet TabProdutos{this, "TabProdutos"};

    // ---- "Pagamento Eletrônico"
    velta::ui::Label lblRemessa{this, "lblRemessa"};
    velta::ui::DBEdit edtRemessa{this, "edtRemessa"};
    velta::ui::Label lblRetorno{this, "lblRetorno"};
    velta::ui::DBEdit edtRetorno{this, "edtRetorno"};
    velta::ui::Label lblLeiaute{this, "lblLeiaute"};
    velta::ui::DBComboBox cbLeiaute{this, "cbLeiaute"};
    velta::ui::Label lblCodigoISPB{this, "lblCodigoISPB"};
    velta::ui::DBEdit edtCodigoISPB{this, "edtCodigoISPB"};
    velta::ui::Label lblVersao{this, "lblVersao"};
    velta::ui::DBEdit edtVersao{this, "edtVersao"};
    velta::ui::Label lblDensidade{this, "lblDensidade"};
    velta::ui::DBEdit edtDensidade{this, "edtDensidade"};
    velta::ui::Label lblRemessaInicial{this, "lblRemessaInicial"};
    velta::ui::DBEdit edtRemessaInicial{this, "edtRemessaInicial"};

    // ---- "Cheque"
    velta::ui::Label lblPague{this, "lblPague"};
    velta::ui::Label lblNominalA{this, "lblNominalA"};
    velta::ui::Label lblAssinatura{this, "lblAssinatura"};
    // The seven buttons of the cheque page, as many as there are cheque position dialogs. Unlike
    // the barcode, history and product buttons, they have no click method declared in this class.
    velta::ui::Button b_valor{this, "b_valor"};
    velta::ui::Button b_extenso1{this, "b_extenso1"};
    velta::ui::Button b_extenso2{this, "b_extenso2"};
    velta::ui::Button b_nominal{this, "b_nominal"};
    velta::ui::Button b_cidade{this, "b_cidade"};
    velta::ui::Button b_ano{this, "b_ano"};
    velta::ui::Button btVencimento{this, "btVencimento"};
    velta::ui::Label lblLinhas{this, "lblLinhas"};
    velta::ui::DBEdit edtLinhas{this, "edtLinhas"};
    velta::ui::Label lblLargura{this, "lblLargura"};
    velta::ui::DBEdit edtLargura{this, "edtLargura"};
    velta::ui::Label lblDigito{this, "lblDigito"};
    velta::ui::DBEdit edtDigito{this, "edtDigito"};
    velta::ui::Label lblCheques{this, "lblCheques"};
    velta::ui::DBEdit edtCheques{this, "edtCheques"};

    // ---- "Tipos de Códigos de Barra"
    velta::ui::Panel pnlTipos{this, "pnlTipos"};
    // These four buttons have click methods declared below, and the popup menu further down holds
    // entries for the same page. A change to what one of the actions does should keep both routes
    // in step.
    velta::ui::SpeedButton bt_AdicionaTpCodBar{this, "bt_AdicionaTpCodBar"};
    velta::ui::SpeedButton bt_ModificaTpCodBar{this, "bt_ModificaTpCodBar"};
    velta::ui::SpeedButton bt_ExcluirTpCodBar{this, "bt_ExcluirTpCodBar"};
    velta::ui::SpeedButton b_copiaTpCodBar{this, "b_copiaTpCodBar"};
    velta::ui::DBGrid DBGrid1{this, "DBGrid1"};
    velta::ui::Label lblPadrao{this, "lblPadrao"};  // "Código de Barra Padrão"
    velta::ui::PopupMenu PopupMenu3{this, "PopupMenu3"};
    velta::ui::MenuItem Adiciona2{this, "Adiciona2"};
    velta::ui::MenuItem Modifica2{this, "Modifica2"};
    velta::ui::MenuItem Exclui2{this, "Exclui2"};
    velta::ui::MenuItem N2{this, "N2"};
    velta::ui::MenuItem Cpia1{this, "Cpia1"};

    // ---- "Extrato Bancário"
    velta::ui::Panel pnlExtrato{this, "pnlExtrato"};
    velta::ui::SpeedButton b_adiciona{this, "b_adiciona"};
    velta::ui::SpeedButton b_modifica{this, "b_modifica"};
    velta::ui::SpeedButton b_exclui{this, "b_exclui"};
    velta::ui::DBGrid DBGrid3{this, "DBGrid3"};

    // ---- "Produtos Financeiros"
    velta::ui::Panel pnlProdutos{this, "pnlProdutos"};
    velta::ui::SpeedButton SpeedButton2{this, "SpeedButton2"};
    velta::ui::SpeedButton SpeedButton4{this, "SpeedButton4"};
    velta::ui::DBGrid DBGrid2{this, "DBGrid2"};

    // ---- datasets
    velta::db::Query Q_TipoCodBar{"Q_TipoCodBar"};
    velta::db::UpdateSQL Upd_TipoCodBar{"Upd_TipoCodBar"};
    velta::db::DataSource DS_TipoCodBar{nullptr, "DS_TipoCodBar"};
    // The history dialog relies on this result set having HISTORICO_CORRESPONDENTE, both
    // CODIGO_HISTORICO_BANCARIO columns, ATUALIZA_EXTRATO and FORMA_BUSCA_HIST_BANCARIO. It also
    // assigns DESC_HIST_CRE and DESC_HIST_DEB, so these two descriptions must be present and
    // accept writes.
    velta::db::Query Q_HistConcBanco{"Q_HistConcBanco"};
    velta::db::UpdateSQL Upd_HistConcBanco{"Upd_HistConcBanco"};
    velta::db::DataSource DS_HistConcBanco{nullptr, "DS_HistConcBanco"};
    velta::db::Query Q_ProdutoFinanceiro{"Q_ProdutoFinanceiro"};
    velta::db::UpdateSQL Upd_BancoProdutoFinanceiro{"Upd_BancoProdutoFinanceiro"};
    velta::db::DataSource DS_ProdutoFinanceiro{nullptr, "DS_ProdutoFinanceiro"};

    // Bank and type codes travel as double, as they do in the history check and the boleto copy.
    // Whole numbers stay exact in a double up to 2^53, so codes can be compared for equality.
    bool BancoPossuiContaHomologada(double codigo_banco);
    void HabilitaDadosBanco(bool habilita);
    bool ExisteTipoCodBarPadrao(double banco, double tipo);

    void FormShow(velta::ui::Component* Sender) override;
    void DBEdit1Exit(velta::ui::Component* Sender);
    // Key is passed by reference so that a handler can swallow a character by setting it to 0, as
    // the bank edit of the boleto copy does. Text that arrives without key presses, such as an
    // assignment, is seen only by the change event.
    void edtCodigoISPBKeyPress(velta::ui::Component* Sender, velta::ui::KeyChar& Key);
    void edtCodigoISPBChange(velta::ui::Component* Sender);
    void b_adicionaClick(velta::ui::Component* Sender);
    void b_modificaClick(velta::ui::Component* Sender);
    void b_excluiClick(velta::ui::Component* Sender);
    // Dataset events receive the dataset instead of a sender. They belong to the query, so they
    // also apply to rows inserted or posted from the history dialog, which edits the same
    // Q_HistConcBanco.
    void Q_HistConcBancoAfterInsert(velta::db::Dataset& DataSet);
    void Q_HistConcBancoBeforePost(velta::db::Dataset& DataSet);
    void SpeedButton2Click(velta::ui::Component* Sender);
    void SpeedButton4Click(velta::ui::Component* Sender);
    void bt_AdicionaTpCodBarClick(velta::ui::Component* Sender);
    void bt_ModificaTpCodBarClick(velta::ui::Component* Sender);
    void bt_ExcluirTpCodBarClick(velta::ui::Component* Sender);
    void b_copiaTpCodBarClick(velta::ui::Component* Sender);
    void Q_TipoCodBarAfterInsert(velta::db::Dataset& DataSet);
    void Q_TipoCodBarBeforePost(velta::db::Dataset& DataSet);

private:
    // The list's bank row (Null without one).
    velta::rtl::Variant CodigoBanco() const;
    // A bank being inserted or edited is saved and put back into edit.
    void GravaBancoPendente();
    void ReabreFilhos();
};

// The history dialog reads this pointer on each check and search and treats null as having no
// history set to work on.
extern TF_Banco_Detalhe* F_Banco_Detalhe;
