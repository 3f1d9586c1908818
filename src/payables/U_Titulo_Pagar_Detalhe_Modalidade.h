#pragma once

// TF_Titulo_Pagar_Detalhe_Modalidade, "Modalidade de Pagamento": the
// record-edit dialog of one payment-modality row of the title open in the
// payable-title detail. Its controls are bound to the detail's
// DS_Titulo_Modalidade; the checks before a row is stored belong to the
// detail's dataset events. One page per paying bank; the page of the row's
// bank is shown; its pages, panels and fields follow the row's modality
// code by the bank's table (payables/RegrasBancoModalidade.h), and its
// controls are built from that table. The bank-slip pages split a barcode
// or typed line by the barcode type's layout into a grid of fields; the
// utility and tax pages read their amount and due date from the code.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/forms/C_DetailGrid2.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

class TF_Titulo_Pagar_Detalhe;
struct TCodBarFEBRABAN;
enum class EntradaCodigoPagamento;
namespace velta::db {
class DataSource;
class MemTable;
class Query;
}  // namespace velta::db
namespace velta::settlement {
class LeitorCheque;
}
namespace velta::payables {
struct FormasBanco;
struct PaginaBoletoBanco;
struct PaginaContaTributoBanco;
struct RegrasBanco;
}  // namespace velta::payables

class TF_Titulo_Pagar_Detalhe_Modalidade : public TF_DetailGrid2 {
    VELTA_UI_CLASS("TF_Titulo_Pagar_Detalhe_Modalidade")
public:
    explicit TF_Titulo_Pagar_Detalhe_Modalidade(velta::ui::Component* AOwner);
    ~TF_Titulo_Pagar_Detalhe_Modalidade() override;

    // ---- tool bar
    velta::ui::SpeedButton B_AtualizaCadForn{this, "B_AtualizaCadForn"};
    velta::ui::SpeedButton B_Leitor{this, "B_Leitor"};

    // ---- paying bank
    velta::ui::Panel Panel_Banco{this, "Panel_Banco"};
    velta::ui::Label Label_Banco{this, "Label_Banco"};  // "Banco"
    velta::ui::DBEdit DBEdit2{this, "DBEdit2"};
    velta::ui::SpeedButton SpeedButton6{this, "SpeedButton6"};
    velta::ui::SpeedButton SpeedButton7{this, "SpeedButton7"};
    velta::ui::DBText DBText2{this, "DBText2"};

    // ---- the row's common fields
    velta::ui::Panel pnlGeral{this, "pnlGeral"};
    velta::ui::Label lblValor{this, "lblValor"};
    velta::ui::DBEdit edtValor{this, "edtValor"};
    velta::ui::Label lblModalidade{this, "lblModalidade"};
    velta::ui::DBEdit edtModalidade{this, "edtModalidade"};
    velta::ui::Label lblFavorecido{this, "lblFavorecido"};
    velta::ui::DBEdit edtFavorecido{this, "edtFavorecido"};
    velta::ui::Label lblTipoPessoa{this, "lblTipoPessoa"};
    velta::ui::DBRadioGroup rgTipoPessoa{this, "rgTipoPessoa"};
    velta::ui::Label lblDocumento{this, "lblDocumento"};
    velta::ui::DBEdit edtDocumento{this, "edtDocumento"};
    velta::ui::Label lblBancoFavorecido{this, "lblBancoFavorecido"};
    velta::ui::DBEdit edtBancoFavorecido{this, "edtBancoFavorecido"};
    velta::ui::DBText txtBancoCredito{this, "txtBancoCredito"};
    velta::ui::Label lblAgencia{this, "lblAgencia"};
    velta::ui::DBEdit edtAgencia{this, "edtAgencia"};
    velta::ui::DBEdit edtDigitoAgencia{this, "edtDigitoAgencia"};
    velta::ui::Label lblConta{this, "lblConta"};
    velta::ui::DBEdit edtConta{this, "edtConta"};
    velta::ui::DBEdit edtDigitoConta{this, "edtDigitoConta"};
    velta::ui::Label lblTipoConta{this, "lblTipoConta"};
    velta::ui::DBEdit edtTipoConta{this, "edtTipoConta"};
    velta::ui::Label lblFinalidade{this, "lblFinalidade"};
    velta::ui::DBEdit edtFinalidade{this, "edtFinalidade"};
    velta::ui::Label lblCodigoBarra{this, "lblCodigoBarra"};
    velta::ui::DBEdit edtCodigoBarra{this, "edtCodigoBarra"};
    velta::ui::Label lblValorDocumento{this, "lblValorDocumento"};
    velta::ui::DBEdit edtValorDocumento{this, "edtValorDocumento"};

    // ---- one page per paying bank
    velta::ui::PageControl PageControl1{this, "PageControl1"};
    velta::ui::TabSheet TabBradesco{this, "TabBradesco"};
    velta::ui::TabSheet TabHSBC{this, "TabHSBC"};
    velta::ui::TabSheet TabBrasil{this, "TabBrasil"};
    velta::ui::TabSheet TabReal{this, "TabReal"};
    velta::ui::TabSheet TabUnibanco{this, "TabUnibanco"};
    velta::ui::TabSheet TabCitibank{this, "TabCitibank"};
    velta::ui::TabSheet TabItau{this, "TabItau"};
    velta::ui::TabSheet TabSantander{this, "TabSantander"};
    velta::ui::TabSheet TabBradescoCNAB240{this, "TabBradescoCNAB240"};
    velta::ui::TabSheet TbSSicoob{this, "TbSSicoob"};
    velta::ui::TabSheet tabSofisa{this, "tabSofisa"};
    velta::ui::TabSheet tabBanrisul{this, "tabBanrisul"};
    velta::ui::TabSheet tabSafra{this, "tabSafra"};
    // Banrisul: the clearing channel and the PIX key.
    velta::ui::DBRadioGroup rgpBanrisulCamaraCompensacao{this, "rgpBanrisulCamaraCompensacao"};
    velta::ui::DBRadioGroup ckb_Banrisul_tipo_chave_pix{this, "ckb_Banrisul_tipo_chave_pix"};
    velta::ui::Label lblBanrisulChavePix{this, "lblBanrisulChavePix"};
    velta::ui::DBEdit edt_Banrisul_chave_pix{this, "edt_Banrisul_chave_pix"};

    // The paying bank's payment-file layout ("CNAB 240" or the bank's own).
    std::string leiaute_pagfor;
    // The last payee bank the default barcode type was applied for.
    double NovoCodBanco = 0;

    void FormCreate(velta::ui::Component* Sender) override;
    void FormShow(velta::ui::Component* Sender) override;
    // The Banrisul refusals, then the base save.
    void Grava() override;
    void B_GravaClick(velta::ui::Component* Sender) override;
    void DBEdit2Exit(velta::ui::Component* Sender);
    void SpeedButton6Click(velta::ui::Component* Sender);
    void B_AtualizaCadFornClick(velta::ui::Component* Sender);
    void AtualizaContaFornecedor();
    // Shows the page of the row's paying bank (none for another code), then
    // the field rules.
    void MostraTabBanco();
    // The field rules of the row's bank and code, then the payee, payer and
    // drawer data the title gives.
    void AjustaCamposModalidade();
    // The choice of a form of entry on a bank tab.
    void FormaLancamentoChange(velta::ui::Component* Sender);
    // Splits the slip page's code into the row by the barcode type's layout.
    void SetarCodBarraBoleto();
    // The field grid back into the row (all rows, or the current one).
    void SetaValorCampoBoleto(bool todosCampos);
    // The bank's default barcode type (0 for none).
    double TipoCodBarPadrao(double banco);
    // Utility and tax page: "B" barcode typed, any other the four blocks.
    void AjustaEntradaContaTributo(const std::string& Tipo);

    // Banrisul, Safra, Sofisa and Sicoob: the page that fits the row's code
    // and the presets of a new row.
    void AjustaPaginasBanrisul() { AjustaPaginasQuatroBancos(41); }
    void PreparaCamposBanrisul() { PreparaCamposQuatroBancos(41); }
    void AjustaPaginasSafra() { AjustaPaginasQuatroBancos(422); }
    void PreparaCamposSafra() { PreparaCamposQuatroBancos(422); }
    void AjustaPaginasSofisa() { AjustaPaginasQuatroBancos(637); }
    void PreparaCamposSofisa() { PreparaCamposQuatroBancos(637); }
    void AjustaPaginasSicoob() { AjustaPaginasQuatroBancos(756); }
    void PreparaCamposSicoob() { PreparaCamposQuatroBancos(756); }
    // The payee bank of those banks' credit pages: an unknown bank is
    // refused (false) and the bank's name emptied.
    bool SaidaBancoFornecedorCredito(const char* edit);
    // The payee bank of a slip page: its name, the bank's default barcode
    // type, the code split again.
    void SaidaBancoFornecedorBoleto(const velta::payables::PaginaBoletoBanco& p);
    // The payee bank of an older tab's credit page: its name into the row.
    void SaidaBancoCredito(const char* edit);
    // Bradesco PagFor: the payee bank of the credit page (and, after a
    // search, of the DOC page) and of the DDA page, whose slip details are
    // shown only for another bank than 237. Look-up errors leave the name
    // empty.
    void DBEdit19Exit(velta::ui::Component* Sender);
    void DBEdit115Exit(velta::ui::Component* Sender);
    // The Citibank branch's name beside its code.
    void dbeFilialCitiBankExit(velta::ui::Component* Sender);
    // The Banrisul key kind: a key of the first four kinds locks the
    // payee's bank data of the account page, any other choice unlocks it.
    void ckb_Banrisul_tipo_chave_pixClick(velta::ui::Component* Sender);
    // The PIX key check of the whole dialog, on the row's key kind and key:
    // a refusal shows its box and aborts; a key that passes is stored in
    // upper case.
    void DBM_chave_pixExit(velta::ui::Component* Sender);
    // The serial barcode reader: the port set up from the workstation's
    // stored settings and opened (at every showing), a line read put into
    // the barcode edit of the row's paying bank, the port set-up dialog, and
    // whether the port is open (the lamps beside the barcode edits).
    void ConfiguraLeitor();
    void ComDataPacketLeitorPacket(const std::string& linha);
    void B_LeitorClick(velta::ui::Component* Sender);
    bool LeitorAtivo() const;
    // The bank register, shown modally and released.
    static void AbreCadastroBancos();
    // The Citibank branches: code ("Código") and name ("Filial").
    static const char* SQL_FilialCitiBank();

    // A control of a bank tab by its name (raises when there is none).
    template <class T>
    T& Controle(std::string_view nome) const {
        return dynamic_cast<T&>(ControleBanco(nome));
    }
    // Whether button `botao` of a radio group was left enabled by the rules.
    bool BotaoHabilitado(const std::string& grupo, int botao) const;

    // The field grid of the slip pages (never stored) and its source.
    std::unique_ptr<velta::db::MemTable> Q_Grid;
    std::unique_ptr<velta::db::DataSource> DS_Grid;
    // The paying bank's lists (Banrisul, Safra, Sofisa, Sicoob): its forms
    // of entry, DOC purposes, service-type complements and TED purposes.
    std::unique_ptr<velta::db::Query> Q_ModalidadePagFor;
    std::unique_ptr<velta::db::Query> Q_FinalidadeDocPagto;
    std::unique_ptr<velta::db::Query> Q_CompTipoServicoPagto;
    std::unique_ptr<velta::db::Query> Q_FinalidadeTedPagto;
    std::unique_ptr<velta::db::DataSource> DS_ModalidadePagFor;
    // Reopens the four lists for the row's paying bank.
    void AbreListasPagamentoBanco();
    // A form of entry picked on the lookup list of one of the four banks:
    // its description is stored with the code, then the field rules run.
    void ListaFormaLancamentoChange(velta::ui::Component* Sender);

private:
    std::unique_ptr<velta::settlement::LeitorCheque> leitor_;
    // The connection lamps with the label beside each.
    std::vector<std::pair<velta::ui::ComLed*, velta::ui::Label*>> leds_;
    void MontaLeitor();
    void AtualizaLeds();
    std::string V_ModalidadePagamento;
    std::map<std::string, std::map<int, bool>> botoes_;
    // The FGTS flag the boxes last saw: a box reloaded with the same value
    // (any change of the row repaints it) is no change of the person's.
    std::string fgtsVisto_;
    // Set while a barcode-type exit sends the focus to the payee's bank: the
    // focus leaving the type edit again is the same exit.
    bool saindoTipo_ = false;
    velta::ui::Control& ControleBanco(std::string_view nome) const;
    void MontaAbasBanco(velta::db::DataSource* fonte);
    void MontaListasPagamentoBanco();
    void LigaPaginaBoleto(const velta::payables::PaginaBoletoBanco& p);
    void LigaPaginaContaTributo(const velta::payables::PaginaContaTributoBanco& p);
    void LigaTributos();
    void MontaGradeBoleto();
    const velta::payables::PaginaBoletoBanco* PaginaBoletoDoBanco() const;
    const velta::payables::PaginaContaTributoBanco* PaginaContaTributoDoBanco() const;
    void SaidaCodigoBoleto(const velta::payables::PaginaBoletoBanco& p);
    void SaidaTipoCodBar(const velta::payables::PaginaBoletoBanco& p);
    void PesquisaTipoCodBar(const velta::payables::PaginaBoletoBanco& p);
    void SaidaCodigoContaTributo(const velta::payables::PaginaContaTributoBanco& p);
    // The slip page's code checked and split (false: refused, the row kept).
    bool DivideCodigoDaPagina();
    // A utility or tax code's amount, due date and typed line into the row.
    void GravaContaTributo(const TCodBarFEBRABAN& c, bool santander);
    // While an edit bound to CODIGO_BARRA_BOLETO has the focus, what it
    // writes is checked first (a refusal keeps the row and the focus).
    void VigiaCodigoBarra(EntradaCodigoPagamento entrada);
    void SoltaCodigoBarra();
    std::string codigoAoEntrar_;
    // Leaving the plain barcode field: a new code rewrites the columns
    // taken from a code.
    void SaidaCodigoBarraGeral();
    void SaidaBlocoContaTributo(const velta::payables::PaginaContaTributoBanco& p,
                                velta::ui::Component* bloco);
    void PesquisaCodigoPagamento(const char* edit, const char* botao, bool hsbc);
    void ResolveCodigoPagamento(bool hsbc);
    void PesquisaGpsUnibanco(bool tipoDocumento);
    void PagamentoFGTSChange();
    void FechamentoRegras();
    static bool QuatroBancos(int banco);
    void AjustaPaginasQuatroBancos(int banco);
    void PreparaCamposQuatroBancos(int banco);
    void LigaQuatroBancos();
    void LigaBancosCredito();
    void LigaPix();
    // The key check on a page's key edit (nullptr: the row's key).
    void ConfereChavePix(velta::ui::CustomEdit* chave);
    void PesquisaBancoFornecedor(const char* edit, bool credito);
    // The bank search for a payee-bank edit: true when a bank was chosen
    // into the row's CODIGO_BANCO_FORNECEDOR.
    bool EscolheBancoFornecedor(const char* edit);
    void NomeBancoCreditoPagFor();
    int BancoDaLinha() const;
    velta::db::Dataset* Linha() const;
    TF_Titulo_Pagar_Detalhe* Detalhe() const;
    bool ModoDireto() const;
};

extern TF_Titulo_Pagar_Detalhe_Modalidade* F_Titulo_Pagar_Detalhe_Modalidade;
