#include "payables/OcorrenciasPagar.h"

#include "framework/global/Lookups.h"
#include "payables/ConsultaPagar.h"

namespace velta::payables {

TipoOcorrenciaPagar LeTipoOcorrenciaPagar(const rtl::Variant& id) {
    TipoOcorrenciaPagar t;
    if (id.IsNullOrEmpty())
        return t;
    const auto linha = LinhaPagar(
        "SELECT /*PRG #4044*/ TIPO_COMPLEMENTO, DESCRICAO, CAMPO_MODIFICACAO, COMPLEMENTO"
        " TEM_COMPLEMENTO, VELTA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(ID_OCORRENCIA_PAGAR)"
        " PERMISSAO_USUARIO FROM VELTA_FIN.OCORRENCIA_PAGAR WHERE ID_OCORRENCIA_PAGAR ="
        " :id_ocorrencia_pagar",
        {{"id_ocorrencia_pagar", id}});
    if (!linha)
        return t;
    t.existe = true;
    t.tipoComplemento = rtl::VarToStr(linha->values.at(0));
    t.descricao = rtl::VarToStr(linha->values.at(1));
    t.campoModificacao = rtl::VarToStr(linha->values.at(2));
    t.temComplemento = static_cast<int>(NumeroDe(linha->values.at(3)));
    t.permissao = static_cast<int>(NumeroDe(linha->values.at(4)));
    return t;
}

std::string MensagemPermissaoTipoOcorrencia(const std::string& descricao) {
    return "Operação não permitida! Usuário: \"" + UsuarioBanco() +
           "\", não tem permissão na oocorrencia a pagar: \"" + descricao +
           "\".  Por favor, verifique!";
}

}  // namespace velta::payables
