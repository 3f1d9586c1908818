#pragma once

// TF_Nota_Faturada_Detalhe_Impressao ("Detalhe Nota Faturada"): the bank
// slips of the open receivable titles of one load's invoices. The user picks
// invoices and a bank and prints either on pre-printed forms through the
// bank's own print routine (found by name among the library's exports), or
// on a laser printer through the slip engine or the CobreBemX component.
// The invoiced-notes screen creates it, sets Empresa, opens Q_Nota for the
// load and Q_Indice, shows it modally and releases it.
//
// Implementation by concern:
//   U_Nota_Faturada_Detalhe_Impressao.cpp        controls, showing, bank edit,
//                                                the dot-matrix print
//   U_Nota_Faturada_Detalhe_Impressao_Sql.cpp    the query texts
//   U_Nota_Faturada_Detalhe_Impressao_Laser.cpp  the laser print: the slip
//                                                component's filling and the
//                                                CobreBemX document

#include <memory>
#include <string>
#include <vector>

#include "boleto/engine/qzCobranca.h"
#include "framework/search/C_Filter.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Variant.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"

class TCobreBemXContaCorrente;

class TF_Nota_Faturada_Detalhe_Impressao : public TFilter {
    VELTA_UI_CLASS("TF_Nota_Faturada_Detalhe_Impressao")
public:
    explicit TF_Nota_Faturada_Detalhe_Impressao(velta::ui::Component* AOwner);
    ~TF_Nota_Faturada_Detalhe_Impressao() override;

    // ---- public fields
    double Empresa = 0;  // 0: the current company
    std::string Metodo_Faturamento;
    std::string Calculo_Mora;
    std::string Calculo_Multa;
    std::string RamoAtividade;
    std::string clausula_in;
    double banco = 0;
    std::string sql_impressao_boleto;
    std::string sql_boleto_laser;
    std::string NumeroBoletoTitulo;
    double Seq_Titulo = 0;
    double Codigo_Banco = 0;
    velta::rtl::Variant Banco_Correspondente;
    velta::rtl::Variant conta_correspondente;
    double banco_NN = 0;
    double sequencial_conta = 0;
    int ObservacaoValorAbatimento = 0;
    velta::rtl::Variant CaminhoExe;

    // ---- controls
    velta::ui::DBGrid DBGrid1{this, "DBGrid1"};
    velta::ui::Button b_SelecionarTodos{this, "b_SelecionarTodos"};
    velta::ui::Label Label1{this, "Label1"};
    velta::ui::CurrencyEdit CurrencyEdit1{this, "CurrencyEdit1"};
    velta::ui::SpeedButton SpeedButton1{this, "SpeedButton1"};
    velta::ui::Label lblNomeBanco{this, "lblNomeBanco"};
    velta::ui::Label Label2{this, "Label2"};
    velta::ui::DateEdit AdrockDateTimeEdit1{this, "AdrockDateTimeEdit1"};
    velta::ui::Label Label3{this, "Label3"};
    velta::ui::CurrencyEdit boleto_1{this, "boleto_1"};
    velta::ui::Label Label4{this, "Label4"};
    velta::ui::CurrencyEdit boleto_2{this, "boleto_2"};
    velta::ui::SpeedButton b_sair{this, "b_sair"};
    velta::ui::SpeedButton b_imprime{this, "b_imprime"};
    velta::ui::SpeedButton B_ImpressaoLaser{this, "B_ImpressaoLaser"};

    // ---- queries
    velta::db::Query Q_Nota{"Q_Nota"};
    velta::db::DataSource DS_Nota{&Q_Nota, "DS_Nota"};
    velta::db::Query Q_NotaMarchant{"Q_NotaMarchant"};
    velta::db::Query Q_Impressao_Boleto{"Q_Impressao_Boleto"};
    velta::db::Query Q_Impressao_Boleto_Laser{"Q_Impressao_Boleto_Laser"};
    velta::db::Query Q_Parametros{"Q_Parametros"};
    velta::db::Query Q_SequenciaBoleto{"Q_SequenciaBoleto"};
    velta::db::Query Q_Indice{"Q_Indice"};
    velta::db::Query Q_AgenciaBoleto{"Q_AgenciaBoleto"};
    velta::db::Query Q_DadosCedente{"Q_DadosCedente"};
    velta::db::Query Q_Observacao_Banco{"Q_Observacao_Banco"};
    velta::db::Query Q_ParametrosFinanceiro{"Q_ParametrosFinanceiro"};

    // The dot-matrix printing component the bank routines print with, and
    // the variables whose addresses they receive.
    velta::textprint::TextPrinter RDprint;
    velta::db::Query* Q_Impressao_BoletoRef = &Q_Impressao_Boleto;
    velta::textprint::TextPrinter* RDprintRef = &RDprint;

    // The slip component of the laser path.
    TqzTitulo qzBoleto;

    void FormShow(velta::ui::Component* Sender);
    void CurrencyEdit1Exit(velta::ui::Component* Sender);
    void SpeedButton1Click(velta::ui::Component* Sender);
    void b_SelecionarTodosClick(velta::ui::Component* Sender);
    void b_sairClick(velta::ui::Component* Sender);
    void b_imprimeClick(velta::ui::Component* Sender);
    void B_ImpressaoLaserClick(velta::ui::Component* Sender);

    // Whether the range of nosso números of a bank and account is used up
    // (warns as the billing console does); false on any error.
    bool AcabouFaixaNN(const velta::rtl::Variant& CodigoBanco,
                       const velta::rtl::Variant& SeqContaCorrente);
    // The title's nosso número, generated under the numbering lock.
    std::string GeraNossoNumero();

    // The laser filling of one title row of Q_Impressao_Boleto_Laser.
    void PreencheBoleto(velta::db::Query& q);
    void ImprimeBoletoCobreBemX(velta::db::Query& q);
    // The bank observation with every placeholder replaced.
    std::string SubstituiMarcadores(const std::string& texto, velta::db::Query& q);
    // The observation of the bank and account ("" when none).
    std::string ObservacaoBanco(const velta::rtl::Variant& banco, const velta::rtl::Variant& conta);

private:
    void MontaTela();
    void MontaConsultas();
    // Puts the chosen invoices under key 0; their distinct banks.
    std::vector<double> ColocaNotasSelecionadas();
    void AbreAgencia(velta::db::Query& q);
    std::unique_ptr<TCobreBemXContaCorrente> CobreBemX;
};

extern TF_Nota_Faturada_Detalhe_Impressao* F_Nota_Faturada_Detalhe_Impressao;
