#pragma once

// Short-lived statements of the load detail on "Data_Base": the text's
// lines, its named parameters bound by value, and the messages of the form.

#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "platform/db/dataset/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Control.h"
#include "platform/ui/Dialogs.h"

namespace detalhe_romaneio {

using Parametros = std::initializer_list<std::pair<std::string_view, velta::rtl::Variant>>;

// A query on "Data_Base" with the text's lines and the values bound.
inline void Prepara(velta::db::Query& q, std::initializer_list<std::string_view> linhas,
                    Parametros parametros) {
    q.SetDatabaseName("Data_Base");
    q.SQL().Clear();
    for (std::string_view l : linhas)
        q.SQL().Add(std::string(l));
    for (const auto& [nome, valor] : parametros)
        q.ParamByName(nome).SetValue(valor);
}

// The first column of the first row (Null without rows).
inline velta::rtl::Variant Valor(std::initializer_list<std::string_view> linhas,
                                 Parametros parametros = {}) {
    velta::db::Query q;
    Prepara(q, linhas, parametros);
    q.Open();
    return q.IsEmpty() ? velta::rtl::Variant::Null() : q.Fields(0).Value();
}

// The query opened (its rows fetched).
inline std::unique_ptr<velta::db::Query> Abre(std::initializer_list<std::string_view> linhas,
                                              Parametros parametros = {}) {
    auto q = std::make_unique<velta::db::Query>();
    Prepara(*q, linhas, parametros);
    q->Open();
    return q;
}

// Sets a field of a row being edited (the row goes into edit first) when
// the value differs from the one it holds.
inline void Atribui(velta::db::Dataset& d, std::string_view campo, const velta::rtl::Variant& v) {
    velta::db::Field& f = d.FieldByName(campo);
    const velta::rtl::Variant atual = f.Value();
    if (atual.IsNullOrEmpty() && v.IsNullOrEmpty())
        return;
    if (!atual.IsNullOrEmpty() && !v.IsNullOrEmpty() && atual == v)
        return;
    if (d.State() != velta::db::DatasetState::Edit && d.State() != velta::db::DatasetState::Insert)
        d.Edit();
    f.SetValue(v);
}

// After a refused code: the focus stays in its field. Leaving the field
// (its own exit, `Sender` the field) is stopped; called from elsewhere the
// field takes the focus back.
inline void FicaNoCampo(velta::ui::Component* Sender, velta::ui::WinControl& campo) {
    if (Sender == &campo)
        velta::rtl::Abort();
    if (campo.Enabled() && campo.CanFocus())
        campo.SetFocus();
}

inline void Executa(std::initializer_list<std::string_view> linhas, Parametros parametros = {}) {
    velta::db::Query q;
    Prepara(q, linhas, parametros);
    q.ExecSQL();
}

inline void Aviso(const std::string& texto) {
    velta::ui::MessageDlg(texto, velta::ui::MsgDlgType::mtWarning, velta::ui::mbOK);
}
inline void Erro(const std::string& texto) {
    velta::ui::MessageDlg(texto, velta::ui::MsgDlgType::mtError, velta::ui::mbOK);
}
inline void Informacao(const std::string& texto) {
    velta::ui::MessageDlg(texto, velta::ui::MsgDlgType::mtInformation, velta::ui::mbOK);
}

// The whole content of a file; false when it cannot be read.
inline bool LeArquivo(const std::string& caminho, std::string& conteudo) {
    std::ifstream f(caminho, std::ios::binary | std::ios::ate);
    if (!f)
        return false;
    const std::streamoff tamanho = f.tellg();
    if (tamanho < 0)
        return false;
    conteudo.resize(static_cast<std::size_t>(tamanho));
    f.seekg(0);
    return static_cast<bool>(f.read(conteudo.data(), tamanho)) || tamanho == 0;
}

// The dataset's current row is being edited or inserted.
inline bool EmEdicao(const velta::db::Dataset& d) {
    return d.State() == velta::db::DatasetState::Edit ||
           d.State() == velta::db::DatasetState::Insert;
}

// A value is empty: Null or blank text.
inline bool Vazio(const velta::rtl::Variant& v) {
    return v.IsNullOrEmpty() || velta::rtl::VarToStr(v).find_first_not_of(' ') == std::string::npos;
}

}  // namespace detalhe_romaneio
