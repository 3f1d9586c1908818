#pragma once

// A company with a client's open titles, settlement types of every letter,
// the financial parameters with account codes, current accounts, a bank
// history, and the settlement screen shown on it.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/Application.h"
#include "receivables/liquidacao/U_Recebimento_Titulo.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

namespace velta::test {

class LiquidacaoBase : public UiTest {
protected:
    // Types: 1 "A Vista" (D), 2 "Banco" (B), 3 "Conversão" (V), 4 "Outro"
    // (X), 5 a cash type not granted, 6 "Cheque" (C).
    // `arquivo`: the database on a file (another workstation can connect).
    explicit LiquidacaoBase(bool arquivo = false) : base_(arquivo) {
        hoje = std::floor(rtl::Now());
        for (const char* sql : {
                 "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL,"
                 " CODIGO_HISTORICO_RECEBIMENTO, CODIGO_INDICE) VALUES (1, 'Frigorífico', 10, 1)",
                 "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL)"
                 " VALUES (2, 'Outra Empresa')",
                 "INSERT INTO VELTA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA)"
                 " VALUES (1, 'Real', 'R$')",
                 "INSERT INTO VELTA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO,"
                 " CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'DM', 'Duplicata')",
                 "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL)"
                 " VALUES (10, 'Açougue Dez')",
                 "INSERT INTO VELTA_GER.GRUPO_EMPENHO VALUES (1, 'Receitas', 'R')",
                 "INSERT INTO VELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO)"
                 " VALUES (10, 'Vendas', 1)",
                 "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL)"
                 " VALUES (20, 'Mercado Vinte')",
                 "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME,"
                 " CANCELAR_LIQUIDACAO, VISUALIZAR_TITULO_RECEBER) VALUES (1, 'Teste', 'TESTE', 1, "
                 "1)",
                 "INSERT INTO VELTA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER)"
                 " VALUES (1, 'A Vista', 'D', 1)",
                 "INSERT INTO VELTA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER,"
                 " SEQUENCIAL_CONTA_CORRENTE, PERMITE_ALTERAR_CONTA, CODIGO_HISTORICO_BANCARIO,"
                 " PERMITE_ALTERAR_HISTORICO) VALUES (2, 'Banco', 'B', 1, 100, 1, 10, 1)",
                 "INSERT INTO VELTA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER)"
                 " VALUES (3, 'Conversão', 'V', 1)",
                 "INSERT INTO VELTA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER)"
                 " VALUES (4, 'Outro', 'X', 1)",
                 "INSERT INTO VELTA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER)"
                 " VALUES (5, 'Sem permissão', 'D', 1)",
                 "INSERT INTO VELTA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER)"
                 " VALUES (6, 'Cheque', 'C', 1)",
                 "INSERT INTO VELTA_FIN.TIPO_BAIXA_USUARIO SELECT CODIGO_TIPO_BAIXA, 'TESTE'"
                 "  FROM VELTA_FIN.TIPO_BAIXA WHERE CODIGO_TIPO_BAIXA <> 5",
                 "INSERT INTO VELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA,"
                 " CONTA, DESCRICAO) VALUES (501, 1, 311, 'Juros recebidos')",
                 "INSERT INTO VELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA,"
                 " CONTA, DESCRICAO) VALUES (502, 1, 321, 'Descontos concedidos')",
                 "INSERT INTO VELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA,"
                 " CONTA, DESCRICAO) VALUES (503, 1, 331, 'Outras receitas')",
                 "INSERT INTO VELTA_FIN.PARAMETROS (CODIGO_EMPRESA, REC_ACRESCIMO1,"
                 " REC_DESCONTO1, REC_ACRESCIMO1_MULTA, REC_ACRESCIMO1_MORA,"
                 " REC_DESCONTO1_DESCONTO_ATE, REC_DESCONTO1_ABATIMENTO,"
                 " REC_ACRESCIMO1_PERMITE_CONTA, REC_ACRESCIMO2_PERMITE_CONTA,"
                 " REC_DESCONTO1_PERMITE_CONTA, REC_DESCONTO2_PERMITE_CONTA,"
                 " REC_ACRESCIMO1_PERMITE_VALOR, REC_ACRESCIMO2_PERMITE_VALOR,"
                 " REC_DESCONTO1_PERMITE_VALOR, REC_DESCONTO2_PERMITE_VALOR)"
                 " VALUES (1, 501, 502, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1)",
                 "INSERT INTO VELTA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'Banco Um')",
                 "INSERT INTO VELTA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA,"
                 " NOME) VALUES (1, 1, '0001', 'Centro')",
                 "INSERT INTO VELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO,"
                 " NUMERO_CONTA, NOME, SEQUENCIAL_AGENCIA, CODIGO_EMPRESA, ATIVA)"
                 " VALUES (100, 1, '12345', 'Conta Movimento', 1, 1, 'S')",
                 "INSERT INTO VELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO,"
                 " NUMERO_CONTA, NOME, SEQUENCIAL_AGENCIA, CODIGO_EMPRESA, ATIVA)"
                 " VALUES (101, 1, '999', 'Conta Inativa', 1, 1, 'N')",
                 "INSERT INTO VELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO,"
                 " NUMERO_CONTA, NOME, SEQUENCIAL_AGENCIA, CODIGO_EMPRESA, ATIVA)"
                 " VALUES (102, 1, '777', 'Conta Outra Empresa', 1, 2, 'S')",
                 "INSERT INTO VELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO,"
                 " NUMERO_CONTA, NOME, SEQUENCIAL_AGENCIA, CODIGO_EMPRESA, ATIVA)"
                 " VALUES (103, 1, '555', 'Conta Sem Permissão', 1, 1, 'S')",
                 "INSERT INTO VELTA_FIN.TIPO_BAIXA_CONTA_CORRENTE VALUES (2, 101)",
                 "INSERT INTO VELTA_FIN.TIPO_BAIXA_CONTA_CORRENTE VALUES (2, 102)",
                 "INSERT INTO VELTA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO,"
                 " TIPO) VALUES ('CRE', 'Crédito', 'C')",
                 "INSERT INTO VELTA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO,"
                 " CODIGO_ESPECIE_MOVIMENTO, PERMITE_ALTERAR_ESPECIE)"
                 " VALUES (10, 'Recebimento de títulos', 'CRE', 0)",
                 "UPDATE VELTA.CONFIG_VELTA SET GERA_DOC_SEQUENCIAL_BANCARIO = 0,"
                 " UTILIZA_EMPRESA_LOCAL = 1",
             })
            base_.Db().ExecSQL(sql);
    }
    void TearDown() override {
        if (tela != nullptr)
            ui::Free(tela);
        tela = nullptr;
        UiTest::TearDown();
    }

    // A title of company 1 due `dias` days from today.
    void Titulo(double chave, const std::string& numero, double cliente, double valor, int dias,
                const std::string& extra = {}, const std::string& valoresExtra = {}) {
        base_.Db().ExecSQL(
            "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA,"
            " CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO,"
            " CODIGO_INDICE, CODIGO_EMPENHO, VALOR, DATA_EMISSAO, DATA_VENCIMENTO" +
            extra + ") VALUES (" + Numero(chave) + ", 1, 1, '" + numero + "', " + Numero(cliente) +
            ", 1, 1, 10, " + Numero(valor) + ", TRUNC(SYSDATE) - 40, TRUNC(SYSDATE) + " +
            std::to_string(dias) + valoresExtra + ")");
    }
    static std::string Numero(double v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.')
            s.pop_back();
        return s;
    }
    double Escalar(const std::string& sql) {
        db::Statement s = base_.Db().Prepare(sql);
        s.Bind(db::Params());
        const rtl::Variant v = s.Step() ? s.Value(0) : rtl::Variant::Null();
        s.Reset();
        return v.IsNullOrEmpty() ? -1 : v.AsFloat();
    }
    // The screen, shown, with the base date of today.
    TF_Recebimento_Titulo& Tela() {
        tela = ui::App().CreateForm<TF_Recebimento_Titulo>();
        tela->Show();
        tela->DataBase.SetDate(hoje);
        return *tela;
    }
    // Criterion Chave: each key typed and left.
    void Chaves(std::initializer_list<double> chaves) {
        for (double c : chaves) {
            Fill(tela->Edit1, Numero(c));
            tela->Edit1Exit(&tela->Edit1);
        }
    }
    void Tipo(int codigo) {
        Fill(tela->Edit3, std::to_string(codigo));
        tela->Edit3Exit(&tela->Edit3);
    }

    velta::testing::TestDatabase base_;
    TF_Recebimento_Titulo* tela = nullptr;
    double hoje = 0;
};

}  // namespace velta::test
