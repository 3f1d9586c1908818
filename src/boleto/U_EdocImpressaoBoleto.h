#pragma once

// TF_eDocImpressaoBoleto: the service form that turns receivable titles into
// bank slips. Its callers (billing, the electronic-document consoles, the
// receivable-title screens) create it without showing it, set its public
// fields, put the invoices (key 9) or titles (key 10) in VELTA.CLAUSULA_IN and
// call GerenciarGeracaoBoleto or GerarBoleto. Per title: the nosso número
// from the database, the engine's title filled by the bank's rules, the PDF
// written and stored with its typed line, the e-mail queued; at the end one
// merged PDF printed or opened.
//
// Implementation by concern: U_EdocImpressaoBoleto.cpp (the run, numbering,
// storing), _Sql.cpp (the selection texts), _Preencher.cpp (the slip
// fields), _Instrucoes.cpp (instruction texts and placeholders), _Email.cpp
// (the e-mail queue), _Impressao.cpp (stored and merged slips, direct print,
// trade bill), _CobreBemX.cpp (the outside slip component).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "boleto/engine/qzCobranca.h"
#include "framework/search/C_Filter.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/report/Report.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/StdCtrls.h"

class TCobreBemXContaCorrente;
namespace velta::report {
class DBPipeline;
}

enum class TOperacaoBoleto { opEnviar, opReenviar, opVisualizar };

// What the slip form needs of the electronic-document consoles: whether one
// exists and shows, which of its tabs are visible, and its log. Each console
// (the web-API console F_eDoc, the kit console F_eDoc_Nativo) is read
// through its global unless another is registered in its place.
struct TConsoleBoleto {
    std::function<bool()> existe;
    std::function<bool()> mostrando;
    std::function<bool()> abaNFeVisivel;
    std::function<bool()> abaNFSeVisivel;
    std::function<void(const std::string& texto, int cor)> exibirLog;
};
// Stand-ins for the web-API console (TF_eDoc) and the in-process kit
// console (TF_eDoc_Nativo); an empty value goes back to the console's global.
void RegistrarConsoleWebBoleto(TConsoleBoleto console);
void RegistrarConsoleNativoBoleto(TConsoleBoleto console);
// The console whose log the slips write to: the web-API console first, then
// the kit console; none when neither exists.
const TConsoleBoleto* ConsoleDoLog();

// The nosso-número range test of the billing console (TF_Faturamento.
// AcabouFaixaNN), registered by billing; its answer is not used.
using TTesteFaixaNossoNumero =
    std::function<bool(const velta::rtl::Variant& banco, const velta::rtl::Variant& conta)>;
void RegistrarTesteFaixaNossoNumero(TTesteFaixaNossoNumero teste);

class TF_eDocImpressaoBoleto : public TFilter {
    VELTA_UI_CLASS("TF_eDocImpressaoBoleto")
public:
    explicit TF_eDocImpressaoBoleto(velta::ui::Component* AOwner,
                                    std::string name = "F_eDocImpressaoBoleto");
    ~TF_eDocImpressaoBoleto() override;

    // ---- public fields
    double Empresa = 0;
    int Faturamento = 0;  // 1: billing drives the form, no merged print
    bool Imprimir = true;
    bool ImpressaoBoletoPelaTelaTituloReceber = false;  // batch mode
    double ID_SERASA_PEFIN_ITEM = 0;
    bool VDivergenciaHomologacao = false;
    int EnviaBoletoApenasSeNaoExistir() const { return fEnviaBoletoApenasSeNaoExistir; }
    void SetEnviaBoletoApenasSeNaoExistir(int Value) { fEnviaBoletoApenasSeNaoExistir = Value; }

    // ---- the interface of the callers
    bool GerenciarGeracaoBoleto(TOperacaoBoleto Operacao, bool Enviar, bool SomenteLinhaDigitavel);
    bool GerarBoleto(const std::string& Origem, const std::string& Operacao, int OpcaoValor,
                     velta::rtl::TDateTime DataBase, const std::string& Justificativa, bool regerar,
                     bool Enviar, bool SomenteLinhaDigitavel);
    // The newest stored slip of the title written to the temporary folder;
    // "" when there is none or it cannot be written.
    std::string carregarBoleto(double SequencialTitulo);
    bool existeBoletoGerado(double SequencialTitulo);
    bool ImprimeBoletoGerado(double SequencialTitulo, bool Visualizar);
    bool ImprimeBoletosGerados(const velta::rtl::TStringList& Boletos);
    bool GerarNotificacaoEnvioBoleto(double SequencialTitulo, const std::string& Caminho,
                                     bool Enviar);
    bool GerarNotificacaoEnvioBoleto(double SequencialTitulo, bool Enviar);
    // The direct print of the slips of the invoices in key 9.
    void B_ImpressaoLaserClick(velta::ui::Component* Sender);
    // The trade bills of the invoices in key 8: true when there was one to
    // preview.
    bool VisualizarDuplicatas();

    // ---- components
    velta::ui::SpeedButton b_Sair{this, "b_Sair"};
    velta::ui::SpeedButton B_ImpressaoLaser{this, "B_ImpressaoLaser"};
    velta::ui::Label lblServico{this, "lblServico"};
    velta::db::Query Q_Impressao_Boleto_Laser{"Q_Impressao_Boleto_Laser"};
    velta::db::Query Q_Impressao_Boleto_Avulsa_Laser{"Q_Impressao_Boleto_Avulsa_Laser"};
    velta::db::Query Q_AgenciaBoleto{"Q_AgenciaBoleto"};
    velta::db::Query Q_Observacao_Banco{"Q_Observacao_Banco"};
    velta::db::Query Q_ParametrosFinanceiro{"Q_ParametrosFinanceiro"};
    velta::db::Query Q_Parametros{"Q_Parametros"};
    velta::db::Query Q_DadosCedente{"Q_DadosCedente"};
    velta::db::Query Q_Duplicata{"Q_Duplicata"};
    velta::db::DataSource DS_Duplicata{&Q_Duplicata, "DS_Duplicata"};
    std::unique_ptr<velta::report::DBPipeline> ppBDEPpDuplicata;
    velta::report::Report ppRpDuplicata{"ppRpDuplicata"};
    TqzTitulo qzBoleto;

    // ---- working state of a run (read by the homologation audit)
    velta::db::Query* Selecao = nullptr;  // the open selection of the run
    std::string V_PostoAgencia, V_DadosAgenciaBoleto, V_ObservacaoBoleto;
    std::string Metodo_Faturamento, Calculo_Mora, Calculo_Multa;
    std::string sql_boleto_laser, sql_boleto_avulso;
    std::string NumeroBoletoTitulo;
    bool ObservacaoValorAbatimento = false;
    bool ObservacaoDiasProtesto = false;

    void FormCreate(velta::ui::Component* Sender);
    void FormShow(velta::ui::Component* Sender);

    // The eight stored instruction lines and the other results of filling a
    // title.
    struct TSlipPreenchido {
        std::string linhaDigitavel;
        std::string localPagamento;  // cut to 70 characters
        std::string linhas[8];
        std::string observacao;  // the observation text after its placeholders
        bool temObservacao = false;
    };
    // Fills qzBoleto from the current selection row (direct: the direct
    // print's differences).
    TSlipPreenchido PreencherTitulo(velta::db::Query& q, int OpcaoValor, bool direta);
    // The instruction area and the document species; the observation text.
    void MontarInstrucoes(velta::db::Query& q, int OpcaoValor, bool direta,
                          TSlipPreenchido& resultado);
    // The observation text with every placeholder replaced.
    std::string SubstituirMarcadores(const std::string& texto, velta::db::Query& q, int OpcaoValor,
                                     int gerarObsPadrao);

private:
    int fEnviaBoletoApenasSeNaoExistir = 0;
    bool avisoEmailRegistrado = false;
    std::unique_ptr<TCobreBemXContaCorrente> CobreBemX;

    void Recusa(const std::string& mensagem);
    void MontarDuplicata();
    std::string SqlSelecao(bool avulso) const;
    velta::db::Query& EscolherSelecao(bool direta);
    // The run's selection (direct or not) under one criterion ("CRITERIO-00"
    // or "CRITERIO-01") and its order, opened for the base date and value
    // option as the run's Selecao.
    velta::db::Query& AbrirSelecao(bool direta, const char* criterio, const char* ordem,
                                   velta::rtl::TDateTime DataBase, int OpcaoValor);
    // At the end of a run: the selection and the parameter queries closed.
    struct FechaSelecao {
        TF_eDocImpressaoBoleto& f;
        velta::db::Query& q;
        ~FechaSelecao();
    };
    // Refuses an empty selection (from its first row on).
    void ConfereSelecao(velta::db::Query& q);
    // Refuses a title with no bank, or no account of its own nor the bank's.
    void ConfereBancoConta(velta::db::Query& q);
    void AbrirParametros(velta::db::Query& q);
    void AbrirAgencia(velta::db::Query& q);
    std::string geraNossoNumero(double titulo);
    void TestarFaixa(velta::db::Query& q);
    void gravaBoletoGerado(const std::string& Caminho, const std::string& Origem,
                           const velta::rtl::TStringList& Mensagem, const TSlipPreenchido& slip,
                           const std::string& Justificativa, velta::rtl::Currency Valor,
                           double Titulo);
    void imprimeBoletoCobreBemX(velta::db::Query& q);
    void configuraContaCobreBemX(velta::db::Query& q);
    void adicionaDocumentoCobreBemX(velta::db::Query& q);
    static std::string formataCpfCnpj(const std::string& texto);
};

extern TF_eDocImpressaoBoleto* F_eDocImpressaoBoleto;

// The eight instruction lines stored with a slip: from the observation text
// (each line up to and including a ".", trimmed, at most 70 characters)
// when it is not blank, else the first 70 characters of each instruction.
void LinhasInstrucao(const std::string& observacao, const velta::rtl::TStringList& instrucoes,
                     std::string (&linhas)[8]);
