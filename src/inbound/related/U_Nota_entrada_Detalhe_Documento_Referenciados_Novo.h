/*
 * Declares a form that edits one row of another form's dataset through a page of controls per kind
 * of document. Typing and searching meet in one path: b_pesquisa takes an exit handler as a member
 * pointer and runs it after the chosen value is in the field, so a picked value gets the same
 * look-up as a typed one. Linha and Nota give the two datasets the form works on, and EditaLinha
 * has to come before a write to the row. The two public keys and the private "previous" values are
 * state that lasts as long as the form, so a value stays until something replaces it.
 */
#pragma once

// TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo ("Detalhes Documentos
// Relacionados"): one related document of the inbound invoice open in the
// header, on the header's q_DocumentosRelacionados. One page per kind of
// document, the invoice's kind shown; the look-ups fill the row from the
// referenced document, and the row's save rules (the header's) read the
// active page and the two public keys.

#include <string>

#include "framework/forms/C_DetailGrid5.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

// A forward declaration is enough because this header just holds a pointer to the type; code that
// calls into the header form has to include its full definition.
class TF_Nota_Entrada_Detalhe_Novo;

// Control names carry their page: _ne for the inbound invoice, _ns for the outbound one, _np for
// the producer's invoice and _ct for the CT-e. The cattle receipt page and most edits of the
// producer's page have no such suffix, so for those go by the group comments below.
class TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo : public TF_DetailGrid5 {
    VELTA_UI_CLASS("TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo")
public:
    // The owner is the header whose row it edits.
    explicit TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo(velta::ui::Component* AOwner);
    // The override shows that the base destructor is virtual, so deleting the form through a base
    // pointer also destroys the controls and the query declared here.
    ~TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo() override;

    // The controls are members built in declaration order, after the base class and before the
    // constructor's body, so that body can place and bind them freely. They take this form as
    // owner, and the string repeats the member's name; keep the two alike when renaming.
    velta::ui::PageControl pc_Notas{this, "pc_Notas"};
    velta::ui::TabSheet ts_nota_entrada{this, "ts_nota_entrada"};
    velta::ui::TabSheet ts_nota_saida{this, "ts_nota_saida"};
    velta::ui::TabSheet TabNFP{this, "TabNFP"};
    velta::ui::TabSheet TabNP{this, "TabNP"};
    velta::ui::TabSheet TabCTe{this, "TabCTe"};
    // "Nota Entrada"
    velta::ui::Label lbl_fornecedor_cliente_ne{this, "lbl_fornecedor_cliente_ne"};
    velta::ui::DBEdit edt_fornecedor_cliente_ne{this, "edt_fornecedor_cliente_ne"};
    velta::ui::SpeedButton b_fornecedor_cliente_ne{this, "b_fornecedor_cliente_ne"};
    velta::ui::DBText txt_fornecedor_cliente_ne{this, "txt_fornecedor_cliente_ne"};
    velta::ui::Label lbl_numero_nota_ne{this, "lbl_numero_nota_ne"};
    velta::ui::DBEdit edt_numero_nota_ne{this, "edt_numero_nota_ne"};
    velta::ui::SpeedButton b_numero_nota_ne{this, "b_numero_nota_ne"};
    velta::ui::Label lbl_especie_ne{this, "lbl_especie_ne"};
    velta::ui::DBEdit edt_especie_ne{this, "edt_especie_ne"};
    velta::ui::DBEdit edt_serie_ne{this, "edt_serie_ne"};
    velta::ui::DBEdit edt_chave_ne{this, "edt_chave_ne"};
    velta::ui::Label lbl_data_entrada_ne{this, "lbl_data_entrada_ne"};
    velta::ui::DBDateEdit edt_data_entrada_ne{this, "edt_data_entrada_ne"};
    velta::ui::Label lblValorRateio{this, "lblValorRateio"};
    velta::ui::DBEdit DBEditValorRateio{this, "DBEditValorRateio"};
    // "Nota Saída"
    velta::ui::Label lbl_romaneio_ns{this, "lbl_romaneio_ns"};
    velta::ui::DBEdit edt_romaneio_ns{this, "edt_romaneio_ns"};
    velta::ui::SpeedButton b_romaneio_ns{this, "b_romaneio_ns"};
    velta::ui::Label lbl_numero_nota_ns{this, "lbl_numero_nota_ns"};
    velta::ui::DBEdit edt_numero_nota_ns{this, "edt_numero_nota_ns"};
    velta::ui::SpeedButton b_numero_nota_ns{this, "b_numero_nota_ns"};
    // Unlike txt_fornecedor_cliente_ne, a DBText, this is a plain Label with no field behind it:
    // its text changes when code assigns it, not when the row does.
    velta::ui::Label txt_numero_documento_ns{this, "txt_numero_documento_ns"};
    velta::ui::Label lbl_especie_ns{this, "lbl_especie_ns"};
    velta::ui::DBEdit edt_especie_ns{this, "edt_especie_ns"};
    velta::ui::DBEdit edt_serie_ns{this, "edt_serie_ns"};
    velta::ui::DBEdit edt_chave_ns{this, "edt_chave_ns"};
    // "Recebimento de Gado"
    velta::ui::Label lbl_forn{this, "lbl_forn"};
    velta::ui::DBEdit edtforn{this, "edtforn"};
    velta::ui::SpeedButton B_FORN{this, "B_FORN"};
    velta::ui::DBText txt_forn{this, "txt_forn"};
    velta::ui::Label lbl_nfp{this, "lbl_nfp"};
    velta::ui::DBEdit EDTnfp{this, "EDTnfp"};
    velta::ui::SpeedButton BT_NFP{this, "BT_NFP"};
    velta::ui::DBText txt_nfp{this, "txt_nfp"};
    velta::ui::Label lbl_recebimento{this, "lbl_recebimento"};
    velta::ui::DBEdit edtRecebimento{this, "edtRecebimento"};
    velta::ui::SpeedButton b_recebimento{this, "b_recebimento"};
    velta::ui::Label lbl_serie_nfp{this, "lbl_serie_nfp"};
    velta::ui::DBEdit edtSerie{this, "edtSerie"};
    velta::ui::DBEdit Editvalor{this, "Editvalor"};
    velta::ui::DBEdit edtFrete{this, "edtFrete"};
    // "Nota Fiscal Produtor"
    velta::ui::Label lbl_modelo_np{this, "lbl_modelo_np"};
    velta::ui::DBLookupComboBox DBLookupComboBox1{this, "DBLookupComboBox1"};
    velta::ui::Label lbl_especie_np{this, "lbl_especie_np"};
    velta::ui::DBComboBox DBComboBox1{this, "DBComboBox1"};
    velta::ui::Label lbl_chave_np{this, "lbl_chave_np"};
    velta::ui::DBEdit DBEdit10ChaveAcesso{this, "DBEdit10ChaveAcesso"};
    velta::ui::Label lbl_numero_np{this, "lbl_numero_np"};
    velta::ui::DBEdit DBEdit1{this, "DBEdit1"};
    velta::ui::DBEdit DBEdit8{this, "DBEdit8"};
    velta::ui::Label lbl_produtor_np{this, "lbl_produtor_np"};
    velta::ui::DBEdit DBEdit2{this, "DBEdit2"};
    velta::ui::SpeedButton SpeedButton3{this, "SpeedButton3"};
    velta::ui::DBText txt_produtor_np{this, "txt_produtor_np"};
    velta::ui::Label lbl_propriedade_np{this, "lbl_propriedade_np"};
    velta::ui::DBEdit DBEdit3{this, "DBEdit3"};
    velta::ui::SpeedButton SpeedButton12{this, "SpeedButton12"};
    velta::ui::DBText txt_propriedade_np{this, "txt_propriedade_np"};
    velta::ui::Label lbl_data_np{this, "lbl_data_np"};
    velta::ui::DBDateEdit AdrockDBDateTimeEdit2{this, "AdrockDBDateTimeEdit2"};
    // Has to stay above DS_modeloDocumentoFiscal, which takes its address: in this order the query
    // is built before the data source and destroyed after it.
    velta::db::Query Q_modeloDocumentoFiscal{"Q_modeloDocumentoFiscal"};
    velta::db::DataSource DS_modeloDocumentoFiscal{&Q_modeloDocumentoFiscal,
                                                   "DS_modeloDocumentoFiscal"};
    // "CT-e"
    velta::ui::Label lbl_cte{this, "lbl_cte"};
    velta::ui::DBEdit edtNumeroCTe{this, "edtNumeroCTe"};
    velta::ui::SpeedButton spbBuscaCTe{this, "spbBuscaCTe"};
    velta::ui::Label lbl_especie_ct{this, "lbl_especie_ct"};
    velta::ui::DBEdit edt_especie_ct{this, "edt_especie_ct"};
    velta::ui::DBEdit edt_serie_ct{this, "edt_serie_ct"};
    velta::ui::DBEdit edt_chave_ct{this, "edt_chave_ct"};
    velta::ui::DBDateEdit edt_data_ct{this, "edt_data_ct"};

    // The keys chosen on the inbound and outbound pages; Null when none.
    velta::rtl::Variant nota_entrada_relacionada = velta::rtl::Variant::Null();
    // Kept apart from the inbound key, so a choice on one page does not overwrite the other's.
    // Test for Null rather than zero, since Null is what stands for no choice.
    velta::rtl::Variant nota_saida_relacionada = velta::rtl::Variant::Null();

    // FormShow, B_NovoClick and B_GravaClick override virtual methods, so the base form reaches
    // them by itself. The other handlers here are not virtual and run when bound to an event or
    // called directly.
    void FormShow(velta::ui::Component* Sender) override;
    void B_NovoClick(velta::ui::Component* Sender) override;
    // The base save and close; for kind NS the row the load expansion left
    // without an outbound invoice goes.
    void B_GravaClick(velta::ui::Component* Sender) override;
    void pc_NotasChange(velta::ui::Component* Sender);
    void limparCampos();

    // The exit handlers share one signature, which b_pesquisa's saida parameter demands; a handler
    // with other parameters could not be passed to it.
    void edt_fornecedor_cliente_neExit(velta::ui::Component* Sender);
    void edt_numero_nota_neExit(velta::ui::Component* Sender);
    void edt_romaneio_nsExit(velta::ui::Component* Sender);
    void edt_numero_nota_nsExit(velta::ui::Component* Sender);
    void edtfornExit(velta::ui::Component* Sender);
    void EDTnfpExit(velta::ui::Component* Sender);
    void edtRecebimentoExit(velta::ui::Component* Sender);
    void DBEdit2Exit(velta::ui::Component* Sender);
    void DBEdit3Exit(velta::ui::Component* Sender);
    // The lookup combo has a close-up handler in place of an exit handler and no search button, as
    // its list already offers the choices.
    void DBLookupComboBox1CloseUp(velta::ui::Component* Sender);
    void edtNumeroCTeExit(velta::ui::Component* Sender);

    // A search button needs four things for b_pesquisa: the edit that receives the choice, the SQL
    // with its parameters, the column to return and the exit handler to run afterwards. Pass the
    // handler that belongs to the same edit, or the choice lands in one field while the look-up
    // reads another. In the declarations above SpeedButton3 stands beside DBEdit2 and
    // SpeedButton12 beside DBEdit3.
    void b_fornecedor_cliente_neClick(velta::ui::Component* Sender);
    void b_numero_nota_neClick(velta::ui::Component* Sender);
    void b_romaneio_nsClick(velta::ui::Component* Sender);
    void b_numero_nota_nsClick(velta::ui::Component* Sender);
    void B_FORNClick(velta::ui::Component* Sender);
    void BT_NFPClick(velta::ui::Component* Sender);
    void b_recebimentoClick(velta::ui::Component* Sender);
    void SpeedButton3Click(velta::ui::Component* Sender);
    void SpeedButton12Click(velta::ui::Component* Sender);
    void spbBuscaCTeClick(velta::ui::Component* Sender);

private:
    // Has no initialiser, unlike the members below, so the constructor must set it before anything
    // reads it. The header owns this form and not the reverse, so the pointer is not to be deleted
    // here.
    TF_Nota_Entrada_Detalhe_Novo* cabecalho_;
    velta::rtl::Variant result = velta::rtl::Variant::Null();
    // These start empty and vPecuaristaOld starts at 0, so a first comparison with them meets
    // those values and not those of the row being edited.
    std::string seq_anterior, cgc_anterior, rom_anterior;
    double vPecuaristaOld = 0;
    // The outbound number came from the search (a key, not a number).
    bool numeroSaidaDaPesquisa_ = false;

    // Linha and Nota return references, so callers have no null to test for. They are const yet
    // give a writable dataset, which lets a const method such as EntidadeParceiro use them.
    velta::db::Dataset& Linha() const;
    velta::db::Dataset& Nota() const;
    // The row in edit (or insert) state.
    void EditaLinha();
    void MontaPaginas();
    // The search's choice into the edit's field, then its exit; a cancel
    // clears the edit.
    void b_pesquisa(
        velta::ui::DBEdit& campo, const std::string& sql, int coluna,
        const velta::db::Params& parametros,
        void (TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo::*saida)(velta::ui::Component*),
        velta::ui::Component* Sender);
    // The invoice's partner entity: its supplier's, else its client's.
    velta::rtl::Variant EntidadeParceiro() const;
};

// Declares the global pointer without defining it; the definition belongs in a single source file.
extern TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo*
    F_Nota_entrada_Detalhe_Documento_Referenciados_Novo;
