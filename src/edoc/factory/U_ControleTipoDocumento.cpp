// The factory of the electronic-document consoles and the company's
// electronic-document parameters it loads.

#include "edoc/factory/U_ControleTipoDocumento.h"

#include <utility>

#include "framework/global/DataBaseAccess.h"
#include "platform/db/Params.h"
#include "platform/fiscalkit/Components.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variant.h"

namespace {

// The values of the company loaded last, kept for the whole process.
TParametrosEdoc& Parametros() {
    static TParametrosEdoc parametros;
    return parametros;
}

TCriadorConsoleNativo& CriadorNativo() {
    static TCriadorConsoleNativo criador;
    return criador;
}

TCriadorConsoleWeb& CriadorWeb() {
    static TCriadorConsoleWeb criador;
    return criador;
}

std::optional<velta::framework::Row> LinhaParametros(double codigoEmpresa) {
    velta::db::Params params;
    params.CreateParam("P_CODIGO_EMPRESA").SetAsFloat(codigoEmpresa);
    return velta::framework::FirstRow(
        velta::framework::SqlLines({
            "SELECT E.UF,",
            "       E.CGC CNPJ,",
            "       P.ARQUIVO_SERVIDORES_HOM,",
            "       P.ARQUIVO_SERVIDORES_PROD,",
            "       P.DIRETORIO_ESQUEMAS,",
            "       P.DIRETORIO_TEMPLATES,",
            "       P.DIRETORIO_LOG,",
            "       P.DIRETORIO_XML_DEST,",
            "       P.TIPO_CERTIFICADO,",
            "       P.CAMINHO_CERTIFICADO CaminhoCertificado,",
            "       P.SENHA_CERTIFICADO SenhaCertificado,",
            "       P.IDENTIFICACAO_AMBIENTE_NFE,",
            "       P.MENSAGEIRO,",
            "       ES.FUSO_HORARIO,",
            "       P.ARQUIVO_LOGO",
            "  FROM VELTA_NFE.PARAMETROS P",
            "  JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA",
            "  LEFT JOIN VELTA_MAT.ESTADO ES ON ES.UF = E.UF",
            " WHERE P.CODIGO_EMPRESA = :P_CODIGO_EMPRESA",
        }),
        params);
}

std::string Campo(const std::optional<velta::framework::Row>& row, std::string_view name) {
    return row ? velta::rtl::VarToStr(row->Field(name)) : std::string();
}

}  // namespace

TCriadorConsoleNativo registrarConsoleNativo(TCriadorConsoleNativo criador) {
    return std::exchange(CriadorNativo(), std::move(criador));
}

TCriadorConsoleWeb registrarConsoleWeb(TCriadorConsoleWeb criador) {
    return std::exchange(CriadorWeb(), std::move(criador));
}

void carregarParametrosEdoc(double codigoEmpresa) {
    const auto row = LinhaParametros(codigoEmpresa);
    TParametrosEdoc valores;
    valores.Mensageiro = Campo(row, "MENSAGEIRO");
    valores.CNPJ = Campo(row, "CNPJ");
    valores.UF = Campo(row, "UF");
    valores.CaminhoCertificado = Campo(row, "CaminhoCertificado");
    valores.SenhaCertificado = Campo(row, "SenhaCertificado");
    valores.ArquivoLogo = Campo(row, "ARQUIVO_LOGO");
    Parametros() = std::move(valores);
}

std::string retornaMensageiro(int codigoEmpresa) {
    return Campo(LinhaParametros(codigoEmpresa), "MENSAGEIRO");
}

const TParametrosEdoc& parametrosEdocCarregados() {
    return Parametros();
}

void limparParametrosEdoc() {
    Parametros() = TParametrosEdoc{};
}

IImplementsEdoc* criarGerenciadorEdoc(unsigned char /*tipoDocumento*/, double codigoEmpresa) {
    carregarParametrosEdoc(codigoEmpresa);
    if (Parametros().Mensageiro == "M") {
        if (!CriadorWeb())
            throw velta::rtl::Exception(
                "O gerenciador de documentos eletrônicos da empresa é o console do Manager eDoc "
                "(TF_eDoc), que não está disponível nesta instalação.");
        return CriadorWeb()();
    }
    if (!CriadorNativo())
        throw velta::rtl::Exception(
            "O console de documentos eletrônicos (TF_eDoc_Nativo) não está disponível nesta "
            "instalação.");
    const TConsoleNativo criado = CriadorNativo()();
    if (criado.spdNFe)
        configurarComponenteNFe(*criado.spdNFe);
    if (criado.spdCTe)
        configurarComponenteCTe(*criado.spdCTe);
    if (criado.spdMDFe)
        configurarComponenteMDFe(*criado.spdMDFe);
    return criado.console;
}
