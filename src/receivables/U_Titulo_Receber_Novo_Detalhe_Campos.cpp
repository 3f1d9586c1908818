// The title's code fields as they are left: the client (and the assignor it
// fills), the collection species of a "Diversos" title, the value with the
// species' interest and fine, and the current account checked at saving.

#include <cmath>
#include <string>

#include "framework/global/CommercialChecks.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "receivables/PaineisMoeda.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/instructions/RegrasInstrucao.h"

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
    if (co) {
        d.FieldByName("CODIGO_BANCO").SetValue(especie->Field("CODIGO_BANCO"));
        mora = rtl::CurrencyOf(especie->Field("PERCENTUAL_MORA_DIARIA"));
        multa = rtl::CurrencyOf(especie->Field("MULTA"));
    } else {
        mora = {};
        multa = {};
    }
    DBEdit27.edit.SetEnabled(!co);
    DBEdit5.edit.SetEnabled(true);
    DBEdit6.edit.SetEnabled(true);
}

void TF_Titulo_Receber_Novo_Detalhe::ValorExit(Component*) {
    if (MainTable == nullptr || !Editando())
        return;
    db::Dataset& d = *MainTable;
    const rtl::Currency valor = rtl::CurrencyOf(d.FieldByName("VALOR").Value());
    // A new title takes its rates and converted values.
    if (d.State() == db::DatasetState::Insert) {
        const rtl::Variant indice = d.FieldByName("CODIGO_INDICE").Value();
        const double cotacao = CotacaoIndiceHoje(indice);
        db::Params p;
        p.CreateParam("INDICE").SetValue(indice);
        p.CreateParam("HOJE").SetValue(d.FieldByName("DATA_EMISSAO").Value());
        p.CreateParam("ONTEM").SetAsDateTime(std::floor(DataHoraServidor()) - 1);
        const auto taxa = framework::FirstRow(
            "SELECT /*PRG #4050*/ VELTA_FIN.VALOR_INDICE(TO_CHAR(:INDICE), :HOJE) VALOR_CAMBIO,"
            "       NVL(NULLIF(VELTA_FIN.VALOR_INDICE(TO_CHAR(:INDICE), :HOJE), 0),"
            "           VELTA_FIN.VALOR_INDICE(TO_CHAR(:INDICE), :ONTEM)) COTACAO_HOJE FROM DUAL",
            p);
        if (!indice.IsNullOrEmpty() && rtl::VarToStr(indice) != "1") {
            d.FieldByName("VALOR_ABERTO").SetAsFloat(valor.ToDouble() * cotacao);
            d.FieldByName("VALOR_TOTAL_CONVERTIDO").SetAsFloat(valor.ToDouble());
        }
        d.FieldByName("VALOR_CONVERTIDO").SetAsFloat(valor.ToDouble() * cotacao);
        d.FieldByName("VALOR_ATUALIZADO").SetAsFloat(valor.ToDouble() * cotacao);
        // A billed title keeps the rate of its billing.
        const db::Field& faturamento = d.FieldByName("VALOR_CAMBIO_FATURAMENTO");
        d.FieldByName("VALOR_CAMBIO")
            .SetValue(d.FieldByName("ORIGEM").AsString() == "F" && !faturamento.IsNull()
                          ? faturamento.Value()
                          : (taxa ? taxa->Field("VALOR_CAMBIO") : rtl::Variant::Null()));
        d.FieldByName("COTACAO_HOJE")
            .SetValue(taxa ? taxa->Field("COTACAO_HOJE") : rtl::Variant::Null());
    }
    const bool estrangeira = MoedaEstrangeira();
    Moedas->ExibePaineisMoeda(estrangeira);
    if (estrangeira)
        Moedas->Label_CifraTitulo.SetCaption(CifraIndice(d.FieldByName("CODIGO_INDICE").Value()));
    const auto metodo = [](const char* coluna) {
        try {
            return rtl::AnsiUpperCase(rtl::VarToStr(ValorConfiguracao(coluna)));
        } catch (const std::exception&) {
            return std::string();
        }
    };
    // The same daily interest and fine a species change gives by instruction.
    const instrucoes::MoraMulta m = instrucoes::CalculaMoraMulta(
        valor, mora, multa, metodo("CALCULO_MORA"), metodo("CALCULO_MULTA"));
    if (mora != rtl::Currency())
        d.FieldByName("MORA_DIARIA").SetAsFloat(m.mora.ToDouble());
    DBEdit6.edit.SetEnabled(mora == rtl::Currency());
    if (multa != rtl::Currency())
        d.FieldByName("MULTA").SetAsFloat(m.multa.ToDouble());
    DBEdit5.edit.SetEnabled(multa == rtl::Currency());
}

namespace {

bool Vazio(const db::Field& f) {
    return f.IsNull() || rtl::Trim(f.AsString()).empty();
}

double Numero(const db::Field& f) {
    return f.IsNull() || rtl::Trim(f.AsString()).empty() ? 0 : f.AsFloat();
}

double Numero(const rtl::Variant& v) {
    return v.IsNullOrEmpty() ? 0 : v.AsFloat();
}

// The account of a title within its bank (the bank of the account's agency,
// or the account's own bank when it has no agency), and the account the
// bank collects through when it works through a correspondent.
constexpr const char* kContaNoBanco =
    "SELECT /*PRG #4049*/ CC.NOME, CC.SEQUENCIAL_CONTA_CORRENTE, CC.NUMERO_CONTA,"
    "       CC.CODIGO_EMPRESA, NVL(A.CODIGO_BANCO, CC.CODIGO_BANCO), B.BANCO_CORRESPONDENTE,"
    "       CC.SEQ_CONTA_CORRESPONDENTE, COR.NUMERO_CONTA, NVL(AC.CODIGO_BANCO, COR.CODIGO_BANCO),"
    "       COR.NOME, B.NOME"
    "  FROM VELTA_FIN.CONTA_CORRENTE CC"
    "  LEFT JOIN VELTA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA"
    "  LEFT JOIN VELTA_FIN.BANCO B ON B.CODIGO_BANCO = NVL(A.CODIGO_BANCO, CC.CODIGO_BANCO)"
    "  LEFT JOIN VELTA_FIN.CONTA_CORRENTE COR"
    "    ON COR.SEQUENCIAL_CONTA_CORRENTE = CC.SEQ_CONTA_CORRESPONDENTE"
    "  LEFT JOIN VELTA_FIN.AGENCIA AC ON AC.SEQUENCIAL_AGENCIA = COR.SEQUENCIAL_AGENCIA"
    " WHERE CC.SEQUENCIAL_CONTA_CORRENTE = :CONTA"
    "   AND NVL(A.CODIGO_BANCO, CC.CODIGO_BANCO) = :BANCO";

}  // namespace

void TF_Titulo_Receber_Novo_Detalhe::RecusaContaCorrente(const char* mensagem) {
    db::Dataset& d = *MainTable;
    PesquisarConta = true;
    EmEdicao(d);
    d.FieldByName("SEQUENCIAL_CONTA_CORRENTE").Clear();
    d.FieldByName("NOME_CONTA_CORRENTE").Clear();
    if (DBEdit_Conta.edit.CanFocus())
        DBEdit_Conta.edit.SetFocus();
    throw rtl::Exception(mensagem);
}

void TF_Titulo_Receber_Novo_Detalhe::ValidaContaCorrente() {
    if (MainTable == nullptr || !MainTable->Active())
        return;
    db::Dataset& d = *MainTable;
    new_banco = Numero(d.FieldByName("CODIGO_BANCO"));
    new_conta = Numero(d.FieldByName("SEQUENCIAL_CONTA_CORRENTE"));
    if (d.FieldByName("DATA_BAIXA").IsNull()) {
        if (!Vazio(d.FieldByName("NUMERO_CONTA"))) {
            if (new_conta != old_conta || new_banco != old_banco)
                AceitaContaCorrente();
        } else {
            // A title collected through a correspondent keeps no account
            // number; an account that is no longer active is refused.
            if (!d.FieldByName("BANCO_CORRESPONDENTE").IsNull() && new_conta != 0 &&
                new_conta != old_conta) {
                const auto ativa = Linha(
                    "SELECT /*PRG #4049*/ ATIVA FROM VELTA_FIN.CONTA_CORRENTE"
                    " WHERE SEQUENCIAL_CONTA_CORRENTE = :C",
                    d.FieldByName("SEQUENCIAL_CONTA_CORRENTE").Value());
                if (!ativa || rtl::Trim(rtl::VarToStr(ativa->values.at(0))) != "S")
                    RecusaContaCorrente(
                        "A Conta Corrente informada está inativa. Por favor verifique!");
            }
            EmEdicao(d);
            for (const char* c :
                 {"SEQUENCIAL_CONTA_CORRENTE", "NOME_CONTA_CORRENTE", "NOME_BANCO_CORRESPONDENTE",
                  "NOME_CONTA_CORRES", "SEQ_CONTA_CORRESPONDENTE", "BANCO_CORRESPONDENTE",
                  "NUMERO_CONTA_CORRES"})
                d.FieldByName(c).Clear();
        }
    }
    old_banco = Numero(d.FieldByName("CODIGO_BANCO"));
    old_conta = Numero(d.FieldByName("SEQUENCIAL_CONTA_CORRENTE"));
}

void TF_Titulo_Receber_Novo_Detalhe::AceitaContaCorrente() {
    db::Dataset& d = *MainTable;
    db::Params p;
    p.CreateParam("CONTA").SetValue(d.FieldByName("SEQUENCIAL_CONTA_CORRENTE").Value());
    p.CreateParam("BANCO").SetValue(d.FieldByName("CODIGO_BANCO").Value());
    const auto conta = framework::FirstRow(kContaNoBanco, p);
    if (!conta)
        RecusaContaCorrente("Conta corrente inválida ou não pertence ao banco informado!");
    const auto& v = conta->values;
    if (nUtilizaEmpresaLocal == 1 &&
        (v.at(3).IsNullOrEmpty() != d.FieldByName("CODIGO_EMPRESA_LOCAL").IsNull() ||
         Numero(v.at(3)) != Numero(d.FieldByName("CODIGO_EMPRESA_LOCAL"))))
        RecusaContaCorrente(
            "A Conta Corrente informada pertence a outra empresa. Por favor verifique!");
    EmEdicao(d);
    d.FieldByName("NOME_CONTA_CORRENTE").SetValue(v.at(0));
    if (Numero(v.at(5)) != 1 || Numero(v.at(6)) == 0) {
        d.FieldByName("SEQUENCIAL_CONTA_CORRENTE").SetValue(v.at(1));
        d.FieldByName("SEQ_CONTA_CORRESPONDENTE").Clear();
        d.FieldByName("BANCO_CORRESPONDENTE").Clear();
        return;
    }
    // The bank collects through its correspondent: the title goes to the
    // correspondent's account and keeps the chosen one beside it.
    d.FieldByName("SEQUENCIAL_CONTA_CORRENTE").SetValue(v.at(6));
    d.FieldByName("CODIGO_BANCO").SetValue(v.at(8));
    d.FieldByName("NUMERO_CONTA").SetValue(v.at(7));
    d.FieldByName("NOME_CONTA_CORRENTE").SetValue(v.at(9));
    d.FieldByName("SEQ_CONTA_CORRESPONDENTE").SetValue(v.at(1));
    d.FieldByName("BANCO_CORRESPONDENTE").SetValue(v.at(4));
    d.FieldByName("NUMERO_CONTA_CORRES").SetValue(v.at(2));
    d.FieldByName("NOME_BANCO_CORRESPONDENTE").SetValue(v.at(10));
    d.FieldByName("NOME_CONTA_CORRES").SetValue(v.at(0));
}

double TF_Titulo_Receber_Novo_Detalhe::CotacaoIndiceHoje(const rtl::Variant& indice) {
    if (indice.IsNullOrEmpty())
        return 1;
    db::Params p;
    p.CreateParam("INDICE").SetValue(indice);
    p.CreateParam("HOJE").SetAsDateTime(std::floor(DataHoraServidor()));
    const auto linha =
        framework::FirstRow("SELECT VELTA_FIN.VALOR_INDICE(TO_CHAR(:INDICE), :HOJE) FROM DUAL", p);
    return linha && !linha->values.at(0).IsNullOrEmpty() ? linha->values.at(0).AsFloat() : 1;
}

std::string TF_Titulo_Receber_Novo_Detalhe::CifraIndice(const rtl::Variant& indice) {
    const auto linha = Linha("SELECT CIFRA FROM VELTA_FIN.INDICE WHERE CODIGO_INDICE = :C", indice);
    return linha ? rtl::VarToStr(linha->values.at(0)) : std::string();
}

bool TF_Titulo_Receber_Novo_Detalhe::MoedaEstrangeira() {
    if (MainTable == nullptr || !MainTable->Active())
        return false;
    const rtl::Variant indice = MainTable->FieldByName("CODIGO_INDICE").Value();
    const std::string nacional = rtl::VarToStr(ValorConfiguracao("MOEDA_NACIONAL"));
    return !indice.IsNullOrEmpty() && !nacional.empty() && rtl::VarToStr(indice) != nacional;
}

void TF_Titulo_Receber_Novo_Detalhe::MostraCifraNacional() {
    const bool estrangeira = MoedaEstrangeira();
    DBText_CifraValor.SetVisible(estrangeira);
    DBText_CifraMora.SetVisible(estrangeira);
}

void TF_Titulo_Receber_Novo_Detalhe::MostraCotacaoDia() {
    const bool estrangeira = MoedaEstrangeira();
    Panel_CotacaoDia.SetVisible(estrangeira);
    if (!estrangeira)
        return;
    const double hoje = std::floor(DataHoraServidor());
    Label_CotacaoDia.SetCaption(
        rtl::DateToStr(hoje) + " - R$ " +
        rtl::FormatFloat("0.00000",
                         CotacaoIndiceHoje(MainTable->FieldByName("CODIGO_INDICE").Value())));
}

void TF_Titulo_Receber_Novo_Detalhe::ConfiguraDataDesconto() {
    if (MainTable == nullptr || !MainTable->Active())
        return;
    db::Field& desconto = MainTable->FieldByName("DESCONTO");
    const bool comDesconto = !desconto.IsNull() && desconto.AsFloat() != 0;
    const bool habilitado = DBEdit7.edit.Enabled();
    if (habilitado && comDesconto)
        return;
    DBEdit_DataDesconto.edit.SetReadOnly(true);
    DBEdit_DataDesconto.edit.SetColor(clMenu);
    db::Field& data = MainTable->FieldByName("DATA_DESCONTO");
    if (habilitado && Editando() && !data.IsNull())
        data.Clear();
}

void TF_Titulo_Receber_Novo_Detalhe::DescontoEnter(Component*) {
    DBEdit_DataDesconto.edit.SetReadOnly(false);
    DBEdit_DataDesconto.edit.SetColor(clWindow);
}

void TF_Titulo_Receber_Novo_Detalhe::DescontoExit(Component*) {
    if (MainTable != nullptr && Editando() && MainTable->FieldByName("DESCONTO").IsNull())
        MainTable->FieldByName("DESCONTO").SetAsFloat(0);
    ConfiguraDataDesconto();
}

void TF_Titulo_Receber_Novo_Detalhe::VencimentoOriginalExit(Component*) {
    if (MainTable == nullptr ||
        (MainTable->State() != db::DatasetState::Insert && gerou_parcela != 1))
        return;
    MainTable->FieldByName("DATA_VENCIMENTO")
        .SetValue(MainTable->FieldByName("DATA_VENCIMENTO_ORIGINAL").Value());
    DBEdit_Vencimento.edit.SetEnabled(false);
    // Moving the focus leaves this field again: once is enough.
    if (saindoVencimentoOriginal_ || !DBEdit13.edit.CanFocus())
        return;
    saindoVencimentoOriginal_ = true;
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{saindoVencimentoOriginal_};
    DBEdit13.edit.SetFocus();
}
