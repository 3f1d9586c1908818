#pragma once

// CF-e SAT coupons through the document server of the point of sale: TSAT
// turns one coupon into the server's TX2, sends it, reads the SAT's answer,
// queries, cancels and prints, and keeps the coupon's situation in step.
// TF_SAT holds the unit's HTTP client and its two text routines, which the
// NFC-e builders use too.

#include <memory>
#include <string>

#include "edoc/factory/U_ControleTipoDocumento.h"
#include "framework/global/RetornoSefaz.h"
#include "platform/rtl/Exceptions.h"

class TManagerEdoc;
namespace velta::db {
class Dataset;
class Query;
}  // namespace velta::db
namespace velta::rtl {
class TStringList;
}
namespace velta::ui {
class RichEdit;
}

// The server knows no such coupon.
class TRegistroNaoEncontrado : public velta::rtl::Exception {
public:
    using Exception::Exception;
};

class TF_SAT {
public:
    TF_SAT();
    ~TF_SAT();
    TF_SAT(const TF_SAT&) = delete;
    TF_SAT& operator=(const TF_SAT&) = delete;

    // The tag lines of the dataset's current row: each non-null column up
    // to the first named "FIM", as name=value (accents folded, one line).
    static void GerarTags(velta::rtl::TStringList& arquivo, velta::db::Dataset& Q_Tags);
    // Accented letters, "º" and "ª" folded to plain ASCII.
    static std::string ReplaceCaracteres(const std::string& value);

    std::unique_ptr<TManagerEdoc> IdHTTP1;
};

// The one TF_SAT of the process, made by the first TSAT and freed with it.
extern TF_SAT* F_SAT;

class TSAT {
public:
    // The coupon's SAT settings, read through the point-of-sale connection
    // (tcDBE) or the shared one (tcBDE) and checked.
    TSAT(double id_cupom, TTipoConexao tipoConexao);
    ~TSAT();
    TSAT(const TSAT&) = delete;
    TSAT& operator=(const TSAT&) = delete;

    TRetornoManager enviarCFESat(int vExisteCST900, TNFCe& rCFe, velta::db::Dataset* q_Parametros,
                                 velta::ui::RichEdit* mmFita);
    TRetornoManager ConsultarCFeSAT();
    TRetornoManager CancelarCFESAT(const std::string& Chave_Acesso,
                                   const std::string& justificativa);
    void GerarTX2Sat(int vExisteCST900, TNFCe& rCFe, velta::db::Dataset* q_Parametros,
                     velta::ui::RichEdit* mmFita);
    std::string ImprimirCFE(const std::string& chaveAcesso);

    const std::string& chave() const { return FChave; }
    const std::string& descricao() const { return FDescricao; }
    const std::string& numeroCupom() const { return FNumeroCupom; }
    const std::string& protocolo() const { return FProtocolo; }
    const std::string& delimitador() const { return FDelimitador; }
    const std::string& Stat() const { return FStat; }
    const std::string& NomeImpressora() const { return FNomeImpressora; }
    const std::string& Serie() const { return FSerie; }

private:
    void atualizaCupom(const std::string& situacao);
    void gravaTX2Cupom(const std::string& tx2);
    void verificaExcecao(const std::string& retorno) const;
    void exigirDelimitador(const std::string& retorno) const;
    void lerRetornoEnvio(const std::string& retorno);
    void lerRetornoCancelamento(const std::string& retorno, TRetornoManager& result);
    void lerRetornoConsulta(const std::string& retorno);

    TTipoConexao FTipoConexao;
    std::string FPortaSat, FIpSat, FSerie;
    double FSequencialPDV = 0;
    std::string FIdCupom, FDelimitador, FDescricao, FChave, FNumeroCupom, FProtocolo, FStat;
    std::string FNumeroCupomConsulta, FNomeImpressora, FFormaImpressao, FDataEmissao, FHoraEmissao;
};
