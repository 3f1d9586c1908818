#pragma once

// TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar, "Título a Receber
// Detalhe - Boleto Complementar" (or "... - Boleto Substituto"): from the
// title the detail shows, generates through the database package a title
// that complements it (v_origem_processo "C") or substitutes it ("S"), with
// a proposed free number, budget item, collection species, bank, account,
// due date and value; the generation is undone while the new title's slip
// is not printed; the new title's slip is printed through the
// bank-collection service, the slip engine or the title slip dialog, and
// the new title is shown read-only in
// TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza.

#include <memory>
#include <string>
#include <vector>

#include "framework/forms/C_Consult_Form5.h"
#include "framework/forms/NumEdit.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"

namespace velta::rtl {
class Variant;
}

// The parts of a title number that the proposed number is built from: the
// number with "/" and "-" read as the company's instalment separator, the
// prefix before the instalment, the instalment (1 when it has no digits)
// and the suffix after a third separator.
struct TPartesNumeroTitulo {
    std::string prefixo;
    double parcela = 1;
    std::string sufixo;
};
TPartesNumeroTitulo DivideNumeroTitulo(const std::string& numero, const std::string& separador);

class TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar : public TF_Consult_Form5 {
    VELTA_UI_CLASS("TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar")
public:
    explicit TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar(velta::ui::Component* AOwner);
    ~TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar() override;

    // ---- public fields
    std::string v_origem_processo;
    std::string v_numero_titulo;
    double v_sequencial_conta_corrente = 0;
    double NewCodBanco = 0;
    double OldCodBanco = 0;

    // ---- controls
    velta::ui::Label lblCliente{this, "lblCliente"};
    velta::ui::Label txtCliente{this, "txtCliente"};
    velta::ui::Label lblTitulo{this, "lblTitulo"};
    velta::ui::Edit edtTitulo{this, "edtTitulo"};
    velta::ui::Label lblContaContabil{this, "lblContaContabil"};
    TNumEdit edtContaContabil{this, "edtContaContabil"};
    velta::ui::SpeedButton btnContaContabil{this, "btnContaContabil"};
    velta::ui::Label lblDescContaContabil{this, "lblDescContaContabil"};
    velta::ui::Label lblEspecieCobranca{this, "lblEspecieCobranca"};
    TNumEdit edtEspecieCobranca{this, "edtEspecieCobranca"};
    velta::ui::SpeedButton btnEspecieCobranca{this, "btnEspecieCobranca"};
    velta::ui::Label lblDescEspecieCobranca{this, "lblDescEspecieCobranca"};
    velta::ui::Label lblBanco{this, "lblBanco"};
    TNumEdit edtBanco{this, "edtBanco"};
    velta::ui::SpeedButton btnBanco{this, "btnBanco"};
    velta::ui::Label lblDescBanco{this, "lblDescBanco"};
    velta::ui::Label lblContaCorrente{this, "lblContaCorrente"};
    TNumEdit edtContaCorrente{this, "edtContaCorrente"};
    velta::ui::SpeedButton btnContaCorrente{this, "btnContaCorrente"};
    velta::ui::Label lblDescContaCorrente{this, "lblDescContaCorrente"};
    velta::ui::Label lblDataVencimento{this, "lblDataVencimento"};
    velta::ui::DateEdit edtDataVencimento{this, "edtDataVencimento"};
    velta::ui::RadioGroup cxRadioGroupValor{this, "cxRadioGroupValor"};  // "VA", "VT"
    velta::ui::Label txtValor{this, "txtValor"};
    velta::ui::SpeedButton B_Gravar{this, "B_Gravar"};

    // ---- queries
    velta::db::Query Q_NumeroTitulo{"Q_NumeroTitulo"};
    velta::db::Query Q_LocalizaTitulo{"Q_LocalizaTitulo"};
    velta::db::Query Q_TituloReceberGerado{"Q_TituloReceberGerado"};
    velta::db::DataSource DS_TituloReceberGerado{&Q_TituloReceberGerado, "DS_TituloReceberGerado"};
    velta::db::Query Q_VerificaBoleto{"Q_VerificaBoleto"};
    velta::db::Query Q_Obs_Banco{"Q_Obs_Banco"};
    velta::db::Query Q_ParametrosPlugBoleto{"Q_ParametrosPlugBoleto"};
    velta::db::Query Q_SolicitaPlugBoleto{"Q_SolicitaPlugBoleto"};

    // The account search of the bank in edtBanco: column colunaRetorno of
    // the chosen row (5: the account's sequence), Null when cancelled.
    velta::rtl::Variant pesquisaContaCorrente(int colunaRetorno);
    // The remittance type of the title's account.
    std::string TipoParametrizacao(double ATituloReceber);
    void fechaQueriesPlugBoleto();

    void FormShow(velta::ui::Component* Sender);
    void FormClose(velta::ui::Component* Sender, velta::ui::CloseAction& Action);
    void B_GravarClick(velta::ui::Component* Sender);
    void b_imprimeClick(velta::ui::Component* Sender);
    void b_detalheClick(velta::ui::Component* Sender);
    void edtContaContabilExit(velta::ui::Component* Sender);
    void edtEspecieCobrancaExit(velta::ui::Component* Sender);
    void edtBancoEnter(velta::ui::Component* Sender);
    void edtBancoExit(velta::ui::Component* Sender);
    void edtContaCorrenteExit(velta::ui::Component* Sender);
    void btnContaContabilClick(velta::ui::Component* Sender);
    void btnEspecieCobrancaClick(velta::ui::Component* Sender);
    void btnBancoClick(velta::ui::Component* Sender);
    void btnContaCorrenteClick(velta::ui::Component* Sender);
    void cxRadioGroupValorClick(velta::ui::Component* Sender);

    // The proposed number of the new title: the title's instalment + 1,
    // moved on while a title of the same company, client and species has
    // it.
    std::string NumeroProposto();

private:
    void MontaTela();
    void MontaConsultas();
    // The title (the list's current row) and its key.
    velta::db::Dataset& Titulo();
    double ChaveTitulo();
    bool Gerado();
    void AtualizaValor();
    void Estado(bool gerado);
    void LimpaConta();
    // The account of that sequence into the account fields.
    void AplicaConta(const velta::rtl::Variant& sequencia);
    // The global search over `sql`: column `resultado` of the chosen row.
    velta::rtl::Variant Pesquisa(const std::string& sql, int resultado,
                                 const velta::db::Params* valores = nullptr);
    // A refusal: the warning, the focus back on the field, the action ended.
    [[noreturn]] void Recusa(velta::ui::WinControl& campo, const std::string& mensagem);
    // The accounts condition of the title's company (and branches) when
    // accounts belong to a company; "" otherwise.
    std::string FiltroEmpresaConta(const char* coluna, velta::db::Params& p);
};

// The read-only view of the generated title.
class TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza : public TF_Consult_Form5 {
    VELTA_UI_CLASS("TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza")
public:
    explicit TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza(velta::ui::Component* AOwner);

    // One caption and its field.
    struct TCampoVisualiza {
        velta::ui::Label rotulo;
        velta::ui::DBEdit campo;
        TCampoVisualiza(velta::ui::Component* dono, const std::string& nome)
            : rotulo(dono, "Label_" + nome), campo(dono, nome) {}
    };
    // Binds every field to the generated titles' data source.
    void Liga(velta::db::DataSource* fonte);
    std::vector<std::unique_ptr<TCampoVisualiza>> Campos;
};

extern TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar*
    F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar;
