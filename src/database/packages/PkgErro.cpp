// VELTA.PKG_ERRO: the database's wording of error texts.
#include "database/packages/PkgErro.h"

#include <cctype>

#include "database/packages/Packages.h"
#include "platform/db/Routines.h"
#include "platform/rtl/StrUtils.h"

namespace velta::database {

namespace {

struct Wording {
    const char* code;
    const char* message;
};

const Wording kWordings[] = {
    {"ORA-00001", "Registro já cadastrado! Já existe um registro com esta chave."},
    {"ORA-01400", "Campo obrigatório não informado!"},
    {"ORA-02290", "Valor não permitido para este campo!"},
    {"ORA-02291", "Registro relacionado não encontrado!"},
    {"ORA-02292", "Registro possui dependentes e não pode ser excluído!"},
    {"ORA-00054", "Registro em uso por outro usuário. Tente novamente em instantes."},
    {"ORA-01017", "Usuário ou senha inválidos!"},
    {"ORA-01722", "Número inválido!"},
    {"ORA-01403", "Nenhum registro encontrado!"},
};

}  // namespace

std::optional<std::string> WordingOf(std::string_view text) {
    // An application error: "ORA-20xxx: message", possibly followed by more lines.
    for (std::size_t at = text.find("ORA-20"); at != std::string_view::npos;
         at = text.find("ORA-20", at + 1)) {
        if (at + 11 <= text.size() && std::isdigit(static_cast<unsigned char>(text[at + 6])) &&
            std::isdigit(static_cast<unsigned char>(text[at + 7])) &&
            std::isdigit(static_cast<unsigned char>(text[at + 8])) && text[at + 9] == ':') {
            std::string_view rest = text.substr(at + 10);
            const auto next = rest.find("ORA-");
            const auto line = rest.find('\n');
            rest = rest.substr(0, std::min(next, line));
            return rtl::Trim(rest);
        }
    }
    for (const Wording& w : kWordings) {
        if (text.find(w.code) != std::string_view::npos)
            return std::string(w.message);
    }
    return std::nullopt;
}

void RegisterPkgErro() {
    auto& registry = db::RoutineRegistry::Instance();
    const std::vector<db::RoutineParam> params = {
        {"P_MENSAGEM", db::ParamDirection::Input, std::nullopt}};
    // The wording shown by the error form: the text itself when unknown.
    registry.Register({"VELTA.PKG_ERRO.MENSAGEM_ERRO", params, true, [](db::RoutineCall& call) {
                           const std::string text = rtl::VarToStr(call.Arg("P_MENSAGEM"));
                           return rtl::Variant(WordingOf(text).value_or(text));
                       }});
    // The wording of a known message; Null when the package does not know it.
    registry.Register({"VELTA.PKG_ERRO.MENSAGEM_PKG", params, true, [](db::RoutineCall& call) {
                           const auto w = WordingOf(rtl::VarToStr(call.Arg("P_MENSAGEM")));
                           return w ? rtl::Variant(*w) : rtl::Variant::Null();
                       }});
}

}  // namespace velta::database
