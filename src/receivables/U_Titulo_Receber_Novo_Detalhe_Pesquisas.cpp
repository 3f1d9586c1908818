// The search buttons of the title's code fields and the exit handlers that
// fill the names beside them: companies, title species, agent, issuer,
// index, budget item, cost object, bank with its default account, and the
// current account typed or chosen in the bank.

#include <string>

#include "framework/global/CommercialChecks.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

using namespace velta;
using namespace velta::ui;

namespace {

const char* const kAdvertencia = ".:: Advertência ::.";

db::Params UmParametro(const char* nome, const rtl::Variant& valor) {
    db::Params p;
    p.CreateParam(nome).SetValue(valor);
    return p;
}

rtl::Variant Coluna(const std::string& sql, const rtl::Variant& chave) {
    const auto linha = framework::FirstRow(sql, UmParametro("C", chave));
    return linha ? linha->values.at(0) : rtl::Variant::Null();
}

std::string Configuracao(const char* coluna) {
    return rtl::Trim(rtl::VarToStr(ValorConfiguracao(coluna)));
}

// A warning that puts the focus back on the field and ends the action.
[[noreturn]] void RecusaCampo(WinControl& campo, const std::string& texto) {
    MessageBox(texto, kAdvertencia, MB_OK | MB_ICONWARNING);
    if (campo.CanFocus())
        campo.SetFocus();
    rtl::Abort();
}

constexpr const char* kSqlEmpresas =
    "SELECT /*PRG #4050*/ RAZAO_SOCIAL \"Empresa\", CODIGO_EMPRESA \"Código\""
    "  FROM VELTA_FIS.EMPRESA"
    " WHERE VELTA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1 AND RAZAO_SOCIAL LIKE :wordsearch"
    " ORDER BY RAZAO_SOCIAL";
constexpr const char* kSqlClientes =
    "SELECT /*PRG #4050*/ C.RAZAO_SOCIAL \"Razão Social\", C.CODIGO_CLIENTE \"Código\", C.CGC"
    "  FROM VELTA_FIN.CLIENTE C JOIN VELTA_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE"
    " WHERE C.RAZAO_SOCIAL LIKE :wordsearch ORDER BY C.RAZAO_SOCIAL";

}  // namespace

rtl::Variant TF_Titulo_Receber_Novo_Detalhe::Pesquisa(const std::string& sql, int resultado,
                                                      bool palavra, const db::Params* valores) {
    if (F_PesquisaGlobal == nullptr)
        return rtl::Variant::Null();
    F_PesquisaGlobal->Query.SQL().SetText(sql);
    for (int i = 0; valores != nullptr && i < valores->Count(); ++i)
        F_PesquisaGlobal->Query.ParamByName((*valores)[i].name).SetValue((*valores)[i].value);
    F_PesquisaGlobal->ResultField = resultado;
    F_PesquisaGlobal->WordSearch = palavra;
    return F_PesquisaGlobal->Open();
}

void TF_Titulo_Receber_Novo_Detalhe::PesquisaCampo(TCampo& campo, const std::string& sql,
                                                   int resultado, bool palavra,
                                                   const db::Params* valores) {
    if (MainTable == nullptr)
        return;
    RecebePesquisa(campo, Pesquisa(sql, resultado, palavra, valores));
}

void TF_Titulo_Receber_Novo_Detalhe::RecebePesquisa(TCampo& campo, const rtl::Variant& valor) {
    if (valor.IsNull())
        return;
    if (MainTable->State() == db::DatasetState::Browse)
        MainTable->Edit();
    MainTable->FieldByName(campo.edit.DataField()).SetValue(valor);
    if (campo.edit.OnExit)
        campo.edit.OnExit(&campo.edit);
}

void TF_Titulo_Receber_Novo_Detalhe::ConfiguraPesquisas() {
    const auto busca = [this](SpeedButton& botao, TCampo& campo, std::string sql, int resultado,
                              bool palavra) {
        botao.OnClick = [this, &campo, sql, resultado, palavra](Component*) {
            PesquisaCampo(campo, sql, resultado, palavra);
        };
    };
    busca(B_PesquisaEmpresa, DBEdit30, kSqlEmpresas, 2, true);
    busca(B_PesquisaEmpresaLocal, DBEdit11, kSqlEmpresas, 2, true);
    busca(B_PesquisaEspecie, DBEdit9,
          "SELECT /*PRG #4050*/ DESCRICAO \"Descrição\", CODIGO_ESPECIE \"Código\""
          "  FROM VELTA_FIN.ESPECIE_TITULO ORDER BY DESCRICAO",
          2, false);
    busca(B_PesquisaCliente, DBEdit2, kSqlClientes, 2, true);
    busca(B_PesquisaCedente, edtCedente, kSqlClientes, 2, true);
    busca(B_PesquisaEmitente, DBEdit14,
          "SELECT /*PRG #4050*/ C.RAZAO_SOCIAL \"Razão Social\", C.CODIGO_CLIENTE \"Código\""
          "  FROM VELTA_FIN.CLIENTE C JOIN VELTA_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE"
          " WHERE C.RAZAO_SOCIAL LIKE :wordsearch ORDER BY C.RAZAO_SOCIAL",
          2, true);
    busca(B_PesquisaIndice, DBEdit13,
          "SELECT /*PRG #4050*/ DESCRICAO \"Descricao\", CODIGO_INDICE \"Código\""
          "  FROM VELTA_FIN.INDICE ORDER BY DESCRICAO",
          2, false);
    busca(B_PesquisaEmpenho, DBEdit3,
          "SELECT /*PRG #4050*/ E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código\""
          "  FROM VELTA_GER.EMPENHO E JOIN VELTA_GER.GRUPO_EMPENHO G"
          "    ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO"
          " WHERE G.TIPO IN ('R', 'I') AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1"
          "   AND E.DESCRICAO LIKE :wordsearch ORDER BY 2",
          2, true);
    B_PesquisaObjetoCusto.OnClick =
        Bind(this, &TF_Titulo_Receber_Novo_Detalhe::B_PesquisaObjetoCustoClick);
    busca(B_PesquisaEspecieCobranca, DBEdit8,
          "SELECT /*PRG #4050*/ ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\""
          "  FROM VELTA_FIN.ESPECIE_COBRANCA WHERE DESCRICAO LIKE :wordsearch"
          " ORDER BY DESCRICAO",
          1, true);
    busca(B_PesquisaBanco, DBEdit27,
          "SELECT /*PRG #4050*/ NOME \"Nome\", CODIGO_BANCO \"Código\" FROM VELTA_FIN.BANCO"
          " WHERE NOME LIKE :wordsearch ORDER BY NOME",
          2, true);
    // The agent search lists, when so configured, only the client's agents.
    B_PesquisaRepresentante.OnClick = [this](Component*) {
        std::string sql =
            "SELECT /*PRG #4050*/ R.NOME \"Razão Social\", R.CODIGO_REPRESENTANTE \"Código\""
            "  FROM VELTA_FIN.REPRESENTANTE R"
            "  JOIN VELTA_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE"
            " WHERE R.NOME LIKE :wordsearch";
        const bool filtra = Configuracao("FILTRA_AGENTE_TITULO_RECEBER") == "1";
        if (filtra)
            sql +=
                " AND R.CODIGO_REPRESENTANTE IN (SELECT CR.CODIGO_REPRESENTANTE"
                " FROM VELTA_FIN.CLIENTE_REPRESENTANTE CR WHERE CR.CODIGO_CLIENTE = :CLIENTE)";
        db::Params p;
        if (filtra)
            p.CreateParam("CLIENTE").SetValue(MainTable->FieldByName("CODIGO_CLIENTE").Value());
        PesquisaCampo(DBEdit16, sql + " ORDER BY R.NOME", 2, true, &p);
    };
    B_PesquisaConta.OnClick = [this](Component*) {
        if (DBEdit_Conta.edit.CanFocus())
            DBEdit_Conta.edit.SetFocus();
        const rtl::Variant conta = pesquisaContaCorrente(5);
        if (conta.IsNull())
            return;
        PreencheConta(conta);
        PesquisarConta = false;
    };

    DBEdit30.edit.OnExit = Bind(this, &TF_Titulo_Receber_Novo_Detalhe::EmpresaExit);
    DBEdit11.edit.OnExit = [this](Component*) {
        NomeDoCodigo(DBEdit11,
                     "SELECT RAZAO_SOCIAL FROM VELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :C",
                     "RAZAO_SOCIAL_EMPRESA_ORIGEM");
    };
    DBEdit9.edit.OnExit = [this](Component*) {
        NomeDoCodigo(DBEdit9,
                     "SELECT DESCRICAO FROM VELTA_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = :C",
                     "DESCRICAO_ESPECIE_TITULO");
    };
    DBEdit16.edit.OnExit = [this](Component*) {
        EntidadeDoCodigo(DBEdit16,
                         "SELECT NOME, ID_ENTIDADE FROM VELTA_FIN.REPRESENTANTE"
                         " WHERE CODIGO_REPRESENTANTE = :C",
                         "RAZAO_SOCIAL_REPRESENTANTE",
                         "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o "
                         "Cadastro de Entidades! ");
    };
    DBEdit14.edit.OnExit = [this](Component*) {
        EntidadeDoCodigo(DBEdit14,
                         "SELECT RAZAO_SOCIAL, ID_ENTIDADE FROM VELTA_FIN.CLIENTE"
                         " WHERE CODIGO_CLIENTE = :C",
                         "EMITENTE",
                         "Atenção! Esse Emitente encontra-se inativado no Sistema. Verificar o "
                         "Cadastro de Entidades! ");
    };
    DBEdit13.edit.OnExit = [this](Component*) {
        MostraCifraNacional();
        NomeDoCodigo(DBEdit13, "SELECT DESCRICAO FROM VELTA_FIN.INDICE WHERE CODIGO_INDICE = :C",
                     "DESCRICAO_INDICE");
        // The value's mask serves the other amounts.
        const std::string formato = MainTable->FieldByName("VALOR").DisplayFormat();
        for (const char* c : {"MULTA", "VALOR_ATUALIZADO", "VALOR_CONVERTIDO", "VALOR_ABERTO",
                              "DESPESAS", "ABATIMENTO"})
            if (db::Field* f = MainTable->FindField(c))
                f->SetDisplayFormat(formato);
    };
    DBEdit3.edit.OnExit = Bind(this, &TF_Titulo_Receber_Novo_Detalhe::EmpenhoExit);
    DBEdit15.edit.OnExit = [this](Component*) {
        if (MainTable == nullptr || !Editando() ||
            MainTable->FieldByName("CODIGO_OBJETO_CUSTO").IsNull())
            return;
        const auto linha = framework::FirstRow(
            "SELECT DESCRICAO, ATIVO FROM VELTA_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = :C",
            UmParametro("C", MainTable->FieldByName("CODIGO_OBJETO_CUSTO").Value()));
        MainTable->FieldByName("DESCRICAO_OBJETO_CUSTO")
            .SetValue(linha ? linha->values.at(0) : rtl::Variant::Null());
        if (linha && rtl::VarToStr(linha->values.at(1)) == "0")
            RecusaCampo(DBEdit15.edit, "Objeto de Custo Desativado!!");
    };
    DBEdit27.edit.OnEnter = [this](Component*) { OldCodBanco = CodigoBanco(); };
    DBEdit27.edit.OnExit = Bind(this, &TF_Titulo_Receber_Novo_Detalhe::BancoExit);
    DBEdit_Conta.edit.OnChange = [this](Component*) {
        if (Editando())
            PesquisarConta = true;
    };
    DBEdit_Conta.edit.OnExit = Bind(this, &TF_Titulo_Receber_Novo_Detalhe::ContaExit);
    DBEdit15.edit.SetVisible(false);
    DBEdit15.rotulo.SetVisible(false);
    B_PesquisaObjetoCusto.SetVisible(false);
}

void TF_Titulo_Receber_Novo_Detalhe::B_PesquisaObjetoCustoClick(Component*) {
    if (MainTable == nullptr || !MainTable->Active() || F_PesquisaGlobal5 == nullptr)
        return;
    const bool unificado = plano_contas_unificado == 1;
    if (unificado)
        verifica_conta_contabil(MainTable->FieldByName("CODIGO_EMPENHO").Value());
    std::string sql =
        "SELECT /*PRG #4050*/ G.DESCRICAO \"Descrição\", G.CODIGO_OBJETO_CUSTO \"Código\""
        "  FROM VELTA_GER.OBJETO_CUSTO G WHERE G.ATIVO = 1";
    db::Params p;
    if (unificado && possui_objeto_custo > 1) {
        sql +=
            " AND G.CODIGO_OBJETO_CUSTO IN (SELECT O.CODIGO_OBJETO_CUSTO"
            "  FROM VELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO O WHERE O.CODIGO_CONTA_CONTABIL = "
            ":CONTA)";
        p.CreateParam("CONTA").SetAsFloat(codigo_conta_contabil);
    }
    RecebePesquisa(DBEdit15, F_PesquisaGlobal5->Open(sql, 2, 1, 3, pgStyle::pgWordSearch, "", p));
}

void TF_Titulo_Receber_Novo_Detalhe::NomeDoCodigo(TCampo& campo, const std::string& sql,
                                                  const char* nome) {
    if (MainTable == nullptr || !Editando())
        return;
    const db::Field& codigo = MainTable->FieldByName(campo.edit.DataField());
    MainTable->FieldByName(nome).SetValue(codigo.IsNull() ? rtl::Variant::Null()
                                                          : Coluna(sql, codigo.Value()));
}

void TF_Titulo_Receber_Novo_Detalhe::EntidadeDoCodigo(TCampo& campo, const std::string& sql,
                                                      const char* nome, const char* mensagem) {
    if (MainTable == nullptr || !Editando())
        return;
    const db::Field& codigo = MainTable->FieldByName(campo.edit.DataField());
    const auto linha =
        codigo.IsNull() ? std::nullopt : framework::FirstRow(sql, UmParametro("C", codigo.Value()));
    MainTable->FieldByName(nome).SetValue(linha ? linha->values.at(0) : rtl::Variant::Null());
    if (!linha || rtl::Trim(rtl::VarToStr(linha->values.at(0))).empty())
        return;
    const rtl::Variant& entidade = linha->values.at(1);
    if (entidade.IsNullOrEmpty() || EntidadeAtiva(entidade.AsFloat()) == 0)
        throw rtl::Exception(mensagem);
}

void TF_Titulo_Receber_Novo_Detalhe::EmpresaExit(Component*) {
    NomeDoCodigo(DBEdit30, "SELECT RAZAO_SOCIAL FROM VELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :C",
                 "RAZAO_SOCIAL_EMPRESA");
    // A company that requires cost objects shows the field for good.
    if (ParametroEmpresa("OBRIGATORIO_OBJETO_CUSTO") == 1) {
        DBEdit15.edit.SetVisible(true);
        DBEdit15.rotulo.SetVisible(true);
        B_PesquisaObjetoCusto.SetVisible(true);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::EmpenhoExit(Component*) {
    if (MainTable == nullptr || !Editando() || MainTable->FieldByName("CODIGO_EMPENHO").IsNull())
        return;
    const auto linha = framework::FirstRow(
        "SELECT DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO FROM VELTA_GER.EMPENHO"
        " WHERE CODIGO_EMPENHO = :C",
        UmParametro("C", MainTable->FieldByName("CODIGO_EMPENHO").Value()));
    MainTable->FieldByName("DESCRICAO_EMPENHO")
        .SetValue(linha ? linha->values.at(0) : rtl::Variant::Null());
    if (plano_contas_unificado == 1) {
        VerificaContaUltimoNivel();
        return;
    }
    if (!linha)
        return;
    if (rtl::VarToStr(linha->values.at(1)) == "0")
        RecusaCampo(DBEdit3.edit, "Empenho Desativado!!");
    if (rtl::VarToStr(linha->values.at(2)) == "0")
        RecusaCampo(DBEdit3.edit, "Empenho não ativado para Financeiro!!");
}

double TF_Titulo_Receber_Novo_Detalhe::CodigoBanco() const {
    if (MainTable == nullptr || !MainTable->Active())
        return 0;
    const db::Field& banco = MainTable->FieldByName("CODIGO_BANCO");
    return banco.IsNull() ? 0 : banco.AsFloat();
}

void TF_Titulo_Receber_Novo_Detalhe::BancoExit(Component*) {
    NewCodBanco = CodigoBanco();
    if (MainTable == nullptr || !Editando() || NewCodBanco == 0)
        return;
    db::Dataset& d = *MainTable;
    d.FieldByName("NOME_BANCO")
        .SetValue(Coluna("SELECT NOME FROM VELTA_FIN.BANCO WHERE CODIGO_BANCO = :C",
                         rtl::Variant(NewCodBanco)));
    if (Configuracao("CONTA_CORRENTE_TITULO_RECEBER") != "1" || NewCodBanco == OldCodBanco)
        return;
    // The bank's default account, of the title's company when so configured.
    std::string sql =
        "SELECT CC.SEQUENCIAL_CONTA_CORRENTE, CC.NUMERO_CONTA FROM VELTA_FIN.BANCO B"
        "  JOIN VELTA_FIN.CONTA_CORRENTE CC"
        "    ON CC.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE"
        " WHERE B.CODIGO_BANCO = :BANCO";
    db::Params p;
    p.CreateParam("BANCO").SetAsFloat(NewCodBanco);
    if (Configuracao("UTILIZA_EMPRESA_LOCAL") == "1") {
        sql +=
            " AND (CC.CODIGO_EMPRESA = :EMPRESA OR CC.CODIGO_EMPRESA IN"
            " (SELECT F.CODIGO_EMPRESA FROM VELTA_FIS.FILIAL F"
            "   WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))";
        p.CreateParam("EMPRESA").SetValue(d.FieldByName("CODIGO_EMPRESA").Value());
    }
    const auto conta = framework::FirstRow(sql, p);
    if (conta && !conta->values.at(1).IsNullOrEmpty()) {
        d.FieldByName("SEQUENCIAL_CONTA_CORRENTE").SetValue(conta->values.at(0));
        d.FieldByName("NUMERO_CONTA").SetValue(conta->values.at(1));
    }
}

std::string TF_Titulo_Receber_Novo_Detalhe::FiltroContaEmpresa(db::Params& p) {
    if (Configuracao("UTILIZA_EMPRESA_LOCAL") != "1")
        return {};
    p.CreateParam("LOCAL").SetValue(MainTable->FieldByName("CODIGO_EMPRESA_LOCAL").Value());
    return " AND (CC.CODIGO_EMPRESA = :LOCAL OR CC.CODIGO_EMPRESA IN"
           " (SELECT F.CODIGO_EMPRESA FROM VELTA_FIS.FILIAL F"
           "   WHERE F.CODIGO_EMPRESA_FILIAL = :LOCAL))";
}

rtl::Variant TF_Titulo_Receber_Novo_Detalhe::pesquisaContaCorrente(int coluna) {
    if (MainTable == nullptr)
        return rtl::Variant::Null();
    db::Params valores;
    valores.CreateParam("BANCO").SetAsFloat(CodigoBanco());
    const std::string empresa = FiltroContaEmpresa(valores);
    return Pesquisa(
        "SELECT /*PRG #6025*/ CC.NUMERO_CONTA \"Conta\", CC.NOME \"Nome\","
        "       A.CODIGO_BANCO \"Banco\", A.CODIGO_AGENCIA \"Agência\","
        "       CC.SEQUENCIAL_CONTA_CORRENTE \"ID\""
        "  FROM VELTA_FIN.CONTA_CORRENTE CC"
        "  JOIN VELTA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA"
        "  JOIN VELTA_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO"
        " WHERE A.CODIGO_BANCO = :BANCO AND CC.NOME LIKE :wordsearch" +
            empresa + " ORDER BY CC.NUMERO_CONTA",
        coluna, true, &valores);
}

void TF_Titulo_Receber_Novo_Detalhe::PreencheConta(const rtl::Variant& conta) {
    db::Dataset& d = *MainTable;
    if (d.State() == db::DatasetState::Browse)
        d.Edit();
    const auto linha = framework::FirstRow(
        "SELECT NUMERO_CONTA, NOME FROM VELTA_FIN.CONTA_CORRENTE"
        " WHERE SEQUENCIAL_CONTA_CORRENTE = :C",
        UmParametro("C", conta));
    d.FieldByName("SEQUENCIAL_CONTA_CORRENTE").SetValue(conta);
    d.FieldByName("NUMERO_CONTA").SetValue(linha ? linha->values.at(0) : rtl::Variant::Null());
    d.FieldByName("NOME_CONTA_CORRENTE")
        .SetValue(linha ? linha->values.at(1) : rtl::Variant::Null());
}

void TF_Titulo_Receber_Novo_Detalhe::LimpaContaCorrente() {
    if (MainTable == nullptr || !Editando())
        return;
    for (const char* c : {"SEQUENCIAL_CONTA_CORRENTE", "NUMERO_CONTA", "NOME_CONTA_CORRENTE"})
        MainTable->FieldByName(c).Clear();
}

void TF_Titulo_Receber_Novo_Detalhe::ContaExit(Component*) {
    if (!PesquisarConta || MainTable == nullptr || !Editando())
        return;
    PesquisarConta = false;
    db::Dataset& d = *MainTable;
    const std::string numero = rtl::Trim(d.FieldByName("NUMERO_CONTA").AsString());
    if (numero.empty()) {
        d.FieldByName("SEQUENCIAL_CONTA_CORRENTE").Clear();
        d.FieldByName("NOME_CONTA_CORRENTE").Clear();
        return;
    }
    try {
        db::Params p;
        p.CreateParam("NUMERO").SetAsString(numero);
        p.CreateParam("BANCO").SetAsFloat(CodigoBanco());
        const std::string empresa = FiltroContaEmpresa(p);
        const auto quantas = framework::FirstRow(
            "SELECT COUNT(*) FROM VELTA_FIN.CONTA_CORRENTE CC"
            "  JOIN VELTA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA"
            " WHERE CC.NUMERO_CONTA = :NUMERO AND A.CODIGO_BANCO = :BANCO" +
                empresa,
            p);
        if (quantas && quantas->values.at(0).AsFloat() >= 2) {
            MessageBox(
                "Existem várias contas correntes com o número informado..\r Informe a conta "
                "corrente desejada na pesquisa a seguir!",
                kAdvertencia, MB_OK | MB_ICONWARNING);
            const rtl::Variant conta = pesquisaContaCorrente(5);
            if (conta.IsNull()) {
                d.FieldByName("NUMERO_CONTA").Clear();
                d.FieldByName("NOME_CONTA_CORRENTE").Clear();
            } else {
                d.FieldByName("SEQUENCIAL_CONTA_CORRENTE").SetValue(conta);
            }
            return;
        }
        // By number alone: the save refuses an account of another bank.
        const auto conta = framework::FirstRow(
            "SELECT MIN(SEQUENCIAL_CONTA_CORRENTE) FROM VELTA_FIN.CONTA_CORRENTE"
            " WHERE NUMERO_CONTA = :C",
            UmParametro("C", rtl::Variant(numero)));
        const rtl::Variant chave = conta ? conta->values.at(0) : rtl::Variant::Null();
        d.FieldByName("SEQUENCIAL_CONTA_CORRENTE").SetValue(chave);
        d.FieldByName("NOME_CONTA_CORRENTE")
            .SetValue(chave.IsNullOrEmpty() ? rtl::Variant::Null()
                                            : Coluna("SELECT NOME FROM VELTA_FIN.CONTA_CORRENTE"
                                                     " WHERE SEQUENCIAL_CONTA_CORRENTE = :C",
                                                     chave));
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception&) {
        LimpaContaCorrente();
    }
}
