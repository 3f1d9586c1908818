#pragma once

// TF_SEFAZ ("Consulta Cadastro"): the taxpayer registry query at the state
// tax authority. Billing and order screens create it without showing it and
// call ConsultaCNPJ for a client's CNPJ and state; the answer comes from the
// fiscal document server (MENSAGEIRO other than "N") or from the fiscal kit
// ("N"), and every answer that carries a status is kept for a day in
// VELTA.CACHE_CADASTRO. ConsultaNovoCNPJ runs the same query as a dialog in
// which the user picks the state.

#include <string>

#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"

class TF_CEP;

// The registration read out of a registry reply, field by field.
struct TXMLCadastro {
    std::string XML;
    std::string SituacaoRetorno;
    std::string MotivoRetorno;
    std::string SituacaoCadastro;
    std::string Nome;
    std::string Fantasia;
    std::string CNPJ;
    std::string IE;
    std::string Endereco;
    std::string Numero;
    std::string Bairro;
    std::string Cidade;
    std::string CEP;
    std::string UF;
    std::string RegimeApuracao;
    std::string CNAE;
};

enum class TTipoDocumentoConsulta { tdCNPJ, tdIE, tdCPF };

class TF_SEFAZ : public velta::ui::Form {
    VELTA_UI_CLASS("TF_SEFAZ")
public:
    // Answers of ConsultaCNPJ.
    static constexpr int kAtivo = 0;
    static constexpr int kInativo = 1;
    static constexpr int kOutraResposta = -1;
    // The query could not be made: server refused or unreachable, time-out,
    // HTTP error, server exception.
    static constexpr int kFalhaConsulta = 9;

    explicit TF_SEFAZ(velta::ui::Component* AOwner, std::string name = "F_SEFAZ");
    ~TF_SEFAZ() override;

    velta::ui::Label Label1{this, "Label1"};
    velta::ui::ComboBox cmbUF{this, "cmbUF"};
    velta::ui::Label LTipoDocumento{this, "LTipoDocumento"};
    velta::ui::Edit edDocumento{this, "edDocumento"};
    velta::ui::Label Label2{this, "Label2"};
    velta::ui::Label LProgresso{this, "LProgresso"};
    velta::ui::Button btnProsseguir{this, "btnProsseguir"};
    velta::ui::Panel pnlResultado{this, "pnlResultado"};
    velta::ui::Label Label3{this, "Label3"};
    velta::ui::Label L_nome{this, "L_nome"};
    velta::ui::Label Label4{this, "Label4"};
    velta::ui::RadioButton R_endereco1{this, "R_endereco1"};
    velta::ui::RadioButton R_endereco2{this, "R_endereco2"};
    velta::ui::Label Label5{this, "Label5"};
    velta::ui::Label L_cep{this, "L_cep"};
    velta::ui::Button btnConfirmar{this, "btnConfirmar"};

    // The last answer read.
    TXMLCadastro XMLCadastro;

    // 0 active, 1 not active, -1 any other answer, 9 the query failed. The
    // company is always the session's; `CodigoEmpresa` is not used. Never
    // raises: the reason is in XMLCadastro.MotivoRetorno.
    int ConsultaCNPJ(double CodigoEmpresa, const std::string& CNPJ, const std::string& UF);
    // The dialog: the user picks the state and queries; answers the last
    // result (Cancel leaves it as it was).
    int ConsultaNovoCNPJ(double CodigoEmpresa, const std::string& CNPJ);
    void Inicializa(double CodigoEmpresa);
    std::string NomeDocumento() const;

    static bool FindString(const std::string& sSubString, const std::string& sString);
    // The text between the first "<tag>" and the first "</tag>"; empty when
    // either is missing.
    static std::string GetValueTag(const std::string& sTag, const std::string& sXML);

    void FormShow(velta::ui::Component* Sender);
    void btnProsseguirClick(velta::ui::Component* Sender);
    void btnConfirmarClick(velta::ui::Component* Sender);

private:
    double _CodigoEmpresa = 0;
    TTipoDocumentoConsulta _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    std::string _Documento;
    int _Resultado = -1;
    int v_Height = 0;
    // The postal-code lookup that checks the registration's postal code.
    TF_CEP* _F_CEP = nullptr;

    void Progresso(const std::string& texto);
    // The registry query itself; true when the reply was obtained (from the
    // cache or the server) and is not a server exception.
    bool ConsultaCadastro(const std::string& cnpj, const std::string& uf, TXMLCadastro& cadastro);
    void MostraEndereco();
};

extern TF_SEFAZ* F_SEFAZ;

// The read time-out of the registry query: the setting
// TEMPO_LIMITE_CONSULTA_CADASTRO (milliseconds) of the environment or of the
// library's settings file, 12000 when neither has one.
int TempoLimiteConsultaCadastro();
