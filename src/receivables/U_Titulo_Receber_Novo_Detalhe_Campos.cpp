// The title's code fields as they are left: the client (and the assignor it
// fills), the collection species of a "Diversos" title, the value with the
// species' interest and fine, and the current account checked at saving.

#include <string>

#include "framework/global/CommercialChecks.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

using namespace velta;
using namespace velta::ui;

namespace {

void EmEdicao(db::Dataset& d) {
    if (d.State() == db::DatasetState::Browse)
        d.Edit();
}

std::optional<framework::Row> Linha(const char* sql, const rtl::Variant& chave) {
    db::Params p;
    p.CreateParam("C").SetValue(chave);
    return framework::FirstRow(sql, p);
}

// The entity of the client row must be active; an unknown code counts as
// inactive.
void VerificaEntidadeCliente(const rtl::Variant& codigo, const char* mensagem) {
    const auto linha =
        Linha("SELECT ID_ENTIDADE FROM VELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C", codigo);
    const bool ativa = linha && !linha->values.at(0).IsNullOrEmpty() &&
                       EntidadeAtiva(linha->values.at(0).AsFloat()) != 0;
    if (!ativa)
        throw rtl::Exception(mensagem);
}

}  // namespace

// The name of the client row of `codigo` into `nome`, with its entity
// checked; false when the record is not being edited or the code is empty.
bool TF_Titulo_Receber_Novo_Detalhe::LeCliente(const char* codigo, const char* nome,
                                               const char* mensagem) {
    if (MainTable == nullptr || !Editando() || MainTable->FieldByName(codigo).IsNull())
        return false;
    const rtl::Variant chave = MainTable->FieldByName(codigo).Value();
    const auto linha =
        Linha("SELECT RAZAO_SOCIAL FROM VELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C", chave);
    MainTable->FieldByName(nome).SetValue(linha ? linha->values.at(0) : rtl::Variant::Null());
    VerificaEntidadeCliente(chave, mensagem);
    return true;
}

void TF_Titulo_Receber_Novo_Detalhe::ClienteExit(Component*) {
    if (!LeCliente("CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE",
                   "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro "
                   "de Entidades! "))
        return;
    const db::Field& cedente = MainTable->FieldByName("CODIGO_CEDENTE");
    if (cedente.IsNull() || cedente.AsFloat() == 0) {
        MainTable->FieldByName("CODIGO_CEDENTE")
            .SetValue(MainTable->FieldByName("CODIGO_CLIENTE").Value());
        CedenteExit(nullptr);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::CedenteExit(Component*) {
    LeCliente("CODIGO_CEDENTE", "RAZAO_SOCIAL_CEDENTE",
              "Atenção! Esse Cedente encontra-se inativado no Sistema. Verificar o Cadastro de "
              "Entidades! ");
}

void TF_Titulo_Receber_Novo_Detalhe::EspecieCobrancaExit(Component*) {
    if (MainTable == nullptr || !Editando())
        return;
    db::Dataset& d = *MainTable;
    if (d.FieldByName("ORIGEM").AsString() != "D" || d.FieldByName("ID_ESPECIE_COBRANCA").IsNull())
        return;
    const auto especie = Linha(
        "SELECT TIPO, CODIGO_BANCO, PERCENTUAL_MORA_DIARIA, MULTA, DESCRICAO"
        "  FROM VELTA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :C",
        d.FieldByName("ID_ESPECIE_COBRANCA").Value());
    if (!especie)
        return;
    d.FieldByName("DESCRICAO_ESPECIE_COBRANCA").SetValue(especie->Field("DESCRICAO"));
    for (const char* c : {"SEQUENCIAL_CONTA_CORRENTE", "NUMERO_CONTA", "NOME_CONTA_CORRENTE"})
        d.FieldByName(c).Clear();
    const bool co = rtl::VarToStr(especie->Field("TIPO")) == "CO";
    const auto numero = [](const rtl::Variant& v) { return v.IsNullOrEmpty() ? 0.0 : v.AsFloat(); };
    if (co) {
        d.FieldByName("CODIGO_BANCO").SetValue(especie->Field("CODIGO_BANCO"));
        mora = numero(especie->Field("PERCENTUAL_MORA_DIARIA"));
        multa = numero(especie->Field("MULTA"));
    } else {
        mora = 0;
        multa = 0;
    }
    DBEdit27.edit.SetEnabled(!co);
    DBEdit5.edit.SetEnabled(true);
    DBEdit6.edit.SetEnabled(true);
}

void TF_Titulo_Receber_Novo_Detalhe::ValorExit(Component*) {
    if (MainTable == nullptr || !Editando())
        return;
    db::Dataset& d = *MainTable;
    const double valor = d.FieldByName("VALOR").IsNull() ? 0 : d.FieldByName("VALOR").AsFloat();
    const auto metodo = [](const char* coluna) {
        try {
            return rtl::AnsiUpperCase(rtl::VarToStr(ValorConfiguracao(coluna)));
        } catch (const std::exception&) {
            return std::string();
        }
    };
    if (mora != 0)
        d.FieldByName("MORA_DIARIA")
            .SetAsFloat(metodo("CALCULO_MORA") == "METODO_C" ? mora : valor * mora / 100);
    DBEdit6.edit.SetEnabled(mora == 0);
    if (multa != 0)
        d.FieldByName("MULTA").SetAsFloat(
            metodo("CALCULO_MULTA") == "METODO_C" ? valor * multa / 100 : multa);
    DBEdit5.edit.SetEnabled(multa == 0);
}

void TF_Titulo_Receber_Novo_Detalhe::ValidaContaCorrente() {
    if (MainTable == nullptr)
        return;
    db::Dataset& d = *MainTable;
    const db::Field& conta = d.FieldByName("SEQUENCIAL_CONTA_CORRENTE");
    if (conta.IsNull())
        return;
    db::Params p;
    p.CreateParam("CONTA").SetValue(conta.Value());
    p.CreateParam("BANCO").SetValue(d.FieldByName("CODIGO_BANCO").Value());
    if (framework::FirstRow("SELECT 1 FROM VELTA_FIN.CONTA_CORRENTE"
                            " WHERE SEQUENCIAL_CONTA_CORRENTE = :CONTA AND CODIGO_BANCO = :BANCO",
                            p))
        return;
    EmEdicao(d);
    d.FieldByName("SEQUENCIAL_CONTA_CORRENTE").Clear();
    d.FieldByName("NOME_CONTA_CORRENTE").Clear();
    throw rtl::Exception("Conta corrente inválida ou não pertence ao banco informado!");
}
