// The road freight bills in the database (VELTA_PEC.PKG_FRETE_CTRC): the
// bills of a load's invoices, the payable and receivable documents of a
// bill, their undoing and the cancellation; and the CT-e production number
// of a company (VELTA_MAT.GERAR_NUMERO_CTE). No routine here commits: the
// caller's transaction keeps or undoes what they write.

#include <cmath>
#include <optional>
#include <string>

#include "database/packages/Packages.h"
#include "database/packages/logistics/ValorFretePeso.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variant.h"

namespace velta::database {

namespace {

using db::RoutineCall;
using rtl::Variant;

db::RoutineParam In(const char* name) {
    return {name, db::ParamDirection::Input, std::nullopt};
}

// The first row's first value of a query, Null without a row.
Variant Valor(db::Database& db, const std::string& sql, db::Params& params) {
    db::Statement s = db.Prepare(sql);
    s.Bind(params);
    Variant v = s.Step() ? s.Value(0) : Variant::Null();
    s.Reset();
    return v;
}

double Numero(const Variant& v) {
    return v.IsNull() ? 0 : v.AsFloat();
}

// Half to the even neighbour at `casas` decimals.
double Arredonda(double x, int casas) {
    const double f = std::pow(10.0, casas);
    return std::nearbyint(x * f) / f;
}

double ProximaSequencia(db::Database& db, const char* sequencia) {
    db::Params p;
    return Numero(Valor(db, std::string("SELECT ") + sequencia + ".NEXTVAL FROM DUAL", p));
}

// The next bill number of a company, read under the table lock: the
// company's own numbering (CONTROLA_CTRC_EMPRESA 1) or the numbering shared
// by every company at 0; the CT-e production number in CT-e mode.
double ProximoNumeroCtrc(db::Database& db, double empresa) {
    db::Params p;
    p.CreateParam("EMPRESA").SetAsFloat(empresa);
    db::Statement s = db.Prepare(
        "SELECT NVL(CONTROLA_CTRC_EMPRESA, 0), NVL(UTILIZA_CTE, 0), "
        "NVL(IDENTIFICACAO_AMBIENTE_CTE, 0) FROM VELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = "
        ":EMPRESA");
    s.Bind(p);
    double controla = 0, cte = 0, ambiente = 0;
    if (s.Step()) {
        controla = Numero(s.Value(0));
        cte = Numero(s.Value(1));
        ambiente = Numero(s.Value(2));
    }
    s.Reset();
    if (cte == 1 && ambiente == 1) {
        db::Params q;
        q.CreateParam("EMPRESA").SetAsFloat(empresa);
        return Numero(Valor(db, "SELECT VELTA_MAT.GERAR_NUMERO_CTE(:EMPRESA) FROM DUAL", q));
    }
    db::Params q;
    q.CreateParam("EMPRESA").SetAsFloat(empresa);
    const std::string sql =
        controla == 1
            ? "SELECT NVL(MAX(NUMERO_CTRC), 0) + 1 FROM VELTA_PEC.FRETE_CTRC WHERE CODIGO_EMPRESA "
              "= :EMPRESA"
            : "SELECT NVL(MAX(F.NUMERO_CTRC), 0) + 1 FROM VELTA_PEC.FRETE_CTRC F "
              "LEFT JOIN VELTA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = F.CODIGO_EMPRESA "
              "WHERE NVL(P.CONTROLA_CTRC_EMPRESA, 0) = 0 AND :EMPRESA IS NOT NULL";
    return Numero(Valor(db, sql, q));
}

// The city key of a description and state (none: Null).
Variant Cidade(db::Database& db, const Variant& descricao, const Variant& uf) {
    db::Params p;
    p.CreateParam("DESCRICAO").SetValue(descricao);
    p.CreateParam("UF").SetValue(uf);
    return Valor(db,
                 "SELECT MIN(ID_CIDADE) FROM VELTA_FIN.CIDADE WHERE UPPER(DESCRICAO) = "
                 "UPPER(:DESCRICAO) AND UF = :UF",
                 p);
}

// One bill per invoice listed under key 1, with the values given; parties
// and cities from the invoices, the number from the company's numbering.
Variant GerarFrete(RoutineCall& call) {
    db::Database& db = call.Db();
    db.ExecSQL("LOCK TABLE VELTA_PEC.FRETE_CTRC IN EXCLUSIVE MODE");
    const rtl::Currency valorTonelada = rtl::CurrencyOf(call.Arg("P_VALOR_FRETE"));
    const double pesoNotas = Numero(call.Arg("P_PESO_NOTA"));
    const double considerar = Numero(call.Arg("P_CONSIDERAR_PESO"));
    if (Numero(call.Arg("P_ID_PRECO_FRETE")) != 0) {
        db::Params p;
        p.CreateParam("ID").SetValue(call.Arg("P_ID_PRECO_FRETE"));
        if (Valor(db, "SELECT ID_PRECO_FRETE FROM VELTA_PEC.PRECO_FRETE WHERE ID_PRECO_FRETE = :ID",
                  p)
                .IsNull())
            throw rtl::EDatabaseError("Código preço frete inválido!");
    }
    db::Statement notas = db.Prepare(
        "SELECT N.SEQUENCIAL_NOTA_SAIDA, N.CODIGO_EMPRESA, N.NOTA_SAIDA, N.SERIE, N.DATA_EMISSAO, "
        "NVL(N.VALOR_TOTAL, 0), C.ID_ENTIDADE, C.ENDERECO || ' ' || C.NUMERO, C.CIDADE, C.UF, "
        "E.CIDADE, E.UF, N.CODIGO_NATUREZA_OPERACAO, "
        "(SELECT NVL(SUM(I.PESO), 0) FROM VELTA_VEN.ITEM_SAIDA_PRODUTO I "
        "  WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA), "
        "(SELECT NVL(SUM(I.QUANTIDADE), 0) FROM VELTA_VEN.ITEM_SAIDA_PRODUTO I "
        "  WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA) "
        "FROM VELTA_MAT.NOTA_SAIDA N "
        "JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE "
        "JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
        "WHERE N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM VELTA.CLAUSULA_IN WHERE CHAVE = 1) "
        "ORDER BY N.NOTA_SAIDA, N.SEQUENCIAL_NOTA_SAIDA");
    db::Params none;
    notas.Bind(none);
    struct Nota {
        Variant seq, empresa, numero, serie, emissao, total, entidade, endereco, cidade, uf,
            cidadeEmpresa, ufEmpresa, cfop;
        double peso, quantidade;
    };
    std::vector<Nota> lista;
    while (notas.Step()) {
        Nota n;
        n.seq = notas.Value(0);
        n.empresa = notas.Value(1);
        n.numero = notas.Value(2);
        n.serie = notas.Value(3);
        n.emissao = notas.Value(4);
        n.total = notas.Value(5);
        n.entidade = notas.Value(6);
        n.endereco = notas.Value(7);
        n.cidade = notas.Value(8);
        n.uf = notas.Value(9);
        n.cidadeEmpresa = notas.Value(10);
        n.ufEmpresa = notas.Value(11);
        n.cfop = notas.Value(12);
        n.peso = Numero(notas.Value(13));
        n.quantidade = Numero(notas.Value(14));
        lista.push_back(n);
    }
    notas.Reset();
    for (const Nota& n : lista) {
        const double id = ProximaSequencia(db, "VELTA_PEC.SQ_FRETE_CTRC");
        // The weight charged: the chosen weight shared by the invoices' weights.
        const double peso = pesoNotas > 0 ? Arredonda(considerar * n.peso / pesoNotas, 3)
                                          : Arredonda(considerar / lista.size(), 3);
        const rtl::Currency subtotal = ValorFretePeso(peso, valorTonelada);
        db::Params p;
        p.CreateParam("ID").SetAsFloat(id);
        p.CreateParam("EMPRESA").SetValue(n.empresa);
        p.CreateParam("NUMERO").SetAsFloat(ProximoNumeroCtrc(db, Numero(n.empresa)));
        p.CreateParam("NOTA").SetValue(n.seq);
        p.CreateParam("NUMERO_NOTA").SetValue(n.numero);
        p.CreateParam("SERIE_NOTA").SetValue(n.serie);
        p.CreateParam("EMISSAO_NOTA").SetValue(n.emissao);
        p.CreateParam("TOTAL_NOTA").SetValue(n.total);
        p.CreateParam("REMETENTE").SetValue(call.Arg("P_ID_ENTIDADE_REMETENTE"));
        p.CreateParam("DESTINATARIO").SetValue(n.entidade);
        p.CreateParam("ENDERECO").SetValue(n.endereco);
        p.CreateParam("CIDADE").SetValue(n.cidade);
        p.CreateParam("UF").SetValue(n.uf);
        p.CreateParam("COLETA").SetValue(Cidade(db, n.cidadeEmpresa, n.ufEmpresa));
        p.CreateParam("ENTREGA").SetValue(Cidade(db, n.cidade, n.uf));
        p.CreateParam("PRECO").SetValue(call.Arg("P_ID_PRECO_FRETE"));
        p.CreateParam("NATUREZA").SetValue(call.Arg("P_ID_NATUREZA_CARGA"));
        p.CreateParam("QUEMPAGA").SetValue(call.Arg("P_QUEM_PAGA"));
        p.CreateParam("OBSERVACAO").SetValue(call.Arg("P_OBSERVACAO"));
        p.CreateParam("TRANSPORTADORA").SetValue(call.Arg("P_SEQUENCIAL_TRANSPORTADORA"));
        p.CreateParam("TIPO_PRECO").SetValue(call.Arg("P_TIPO_FRETE"));
        p.CreateParam("PESO").SetAsFloat(peso);
        p.CreateParam("PESO_FATURA").SetAsFloat(n.peso);
        p.CreateParam("VOLUMES").SetAsFloat(n.quantidade);
        p.CreateParam("SUBTOTAL").SetAsFloat(subtotal.ToDouble());
        p.CreateParam("CFOP_NOTA").SetValue(n.cfop);
        db.ExecSQL(
            "INSERT INTO VELTA_PEC.FRETE_CTRC (ID_FRETE_CTRC, CODIGO_EMPRESA, NUMERO_CTRC, SERIE, "
            "DATA_EMISSAO, DATA_RETORNO, LIBERADO, SITUACAO_CTE, TIPO_CONHECIMENTO, TIPO_SERVICO, "
            "TIPO_FRETE, TIPO_VIAGEM, QUEMPAGA, TIPO_PRECO, ID_PRECO_FRETE, ID_ENTIDADE_REMETENTE, "
            "ID_ENTIDADE_DESTINATARIO, PROPRIEDADE_RURAL_REMETENTE, "
            "PROPRIEDADE_RURAL_DESTINATARIO, ENDERECO_DESTINATARIO, CIDADE_DESTINATARIO, "
            "UF_DESTINATARIO, ID_CIDADE_COLETA, ID_CIDADE_ENTREGA, CODIGO_NATUREZA_OPERACAO, "
            "ID_NATUREZA_CARGA, QTDE_VOLUMES, PESO_FATURA, TOTAL_FATURA, SEQUENCIAL_NOTA_SAIDA, "
            "NOTA_SAIDA_TRANSPORTADA, SERIE_NF_TRANSPORTADA, EMISSAO_NF_TRANSPORTADA, "
            "TOTAL_NF_TRANSPORTADA, MODELO_NF_TRANSPORTADA, NOTA_PROPRIA, TRANSPORTADORA, "
            "PESO_FRETE, VALOR_SUBTOTAL, VALOR_SEC_CAT, VALOR_DESPESAS, VALOR_PEDAGIO, "
            "VALOR_OUTROS, BASE_CALCULO, ALIQUOTA, VALOR_ICMS, VALOR_TOTAL, CODIGO_FRETE, "
            "OBSERVACAO, DATA_INCLUSAO, USUARIO_INCLUSAO, NOTAS_MANIFESTO) "
            "SELECT :ID, :EMPRESA, :NUMERO, "
            "NVL((SELECT C.SERIE FROM VELTA_VEN.PARAMETROS P JOIN VELTA_VEN.CATEGORIA_PEDIDO C "
            "ON C.SEQUENCIAL_CATEGORIA_PEDIDO = P.CATEGORIA_FRETE_SAIDA "
            "WHERE P.CODIGO_EMPRESA = :EMPRESA), 'U'), TRUNC(SYSDATE), TRUNC(SYSDATE), 0, 'D', "
            "'N', 0, 'P', 'I', :QUEMPAGA, :TIPO_PRECO, :PRECO, :REMETENTE, :DESTINATARIO, 0, 0, "
            ":ENDERECO, :CIDADE, :UF, :COLETA, :ENTREGA, "
            "NVL((SELECT MIN(F.CODIGO_NATUREZA_OPERACAO) FROM VELTA_VEN.NATUREZA_OPERACAO_FRETE F "
            "JOIN VELTA_VEN.ENTIDADE R ON R.ID_ENTIDADE = :REMETENTE "
            "WHERE F.UF_REMETENTE = R.UF AND F.UF_DESTINATARIO = :UF), :CFOP_NOTA), "
            ":NATUREZA, :VOLUMES, :PESO_FATURA, :TOTAL_NOTA, :NOTA, :NUMERO_NOTA, :SERIE_NOTA, "
            ":EMISSAO_NOTA, :TOTAL_NOTA, '55', 1, :TRANSPORTADORA, :PESO, :SUBTOTAL, 0, 0, 0, 0, "
            ":SUBTOTAL, 0, 0, :SUBTOTAL, 0, UPPER(:OBSERVACAO), SYSDATE, USER, "
            "TO_CHAR(:NUMERO_NOTA) FROM DUAL",
            p);
        db::Params q;
        q.CreateParam("ID_NOTA").SetAsFloat(ProximaSequencia(db, "VELTA_PEC.SQ_FRETE_CTRC_NOTA"));
        q.CreateParam("ID").SetAsFloat(id);
        q.CreateParam("NOTA").SetValue(n.seq);
        q.CreateParam("NUMERO_NOTA").SetValue(n.numero);
        q.CreateParam("SERIE_NOTA").SetValue(n.serie);
        q.CreateParam("EMISSAO_NOTA").SetValue(n.emissao);
        q.CreateParam("CFOP_NOTA").SetValue(n.cfop);
        db.ExecSQL(
            "INSERT INTO VELTA_PEC.FRETE_CTRC_NOTA (ID_FRETE_CTRC_NOTA, ID_FRETE_CTRC, MODELO_NF, "
            "NOTA_FISCAL_PROPRIA, SEQUENCIAL_NOTA_SAIDA, NUMERO_DOCUMENTO, SERIE, DATA_EMISSAO, "
            "CODIGO_NATUREZA_OPERACAO) VALUES (:ID_NOTA, :ID, '55', 1, :NOTA, :NUMERO_NOTA, "
            ":SERIE_NOTA, :EMISSAO_NOTA, :CFOP_NOTA)",
            q);
    }
    return Variant::Null();
}

bool Zero(const Variant& v) {
    if (v.IsNull())
        return false;
    if (v.IsNumeric())
        return v.AsFloat() == 0;
    const std::string texto = v.AsString();
    return texto.empty() || texto == "0";
}

// The payable title (with the configuration gerar_titulo_frete_ctrc 1) or
// the inbound note toward the freight-title supplier, and the receivable
// title toward the payer; a part given as zeros makes nothing.
Variant GeraNota(RoutineCall& call) {
    db::Database& db = call.Db();
    db::Params b;
    b.CreateParam("ID").SetValue(call.Arg("P_ID_FRETE_CTRC"));
    const bool pagar =
        !(Zero(call.Arg("P_OBJETO_CUSTO_PAGAR")) && Zero(call.Arg("P_EMPENHO_PAGAR")));
    const bool receber =
        !(Zero(call.Arg("P_OBJETO_CUSTO_RECEBER")) &&
          Zero(call.Arg("P_ESPECIE_COBRANCA_RECEBER")) && Zero(call.Arg("P_EMPENHO_RECEBER")));
    if (!pagar && !receber) {
        // Nothing to make: the bill must exist all the same.
        if (Valor(db, "SELECT 1 FROM VELTA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :ID", b).IsNull())
            throw rtl::EDatabaseError("Frete CTRC inexistente!");
        return Variant::Null();
    }
    db::Statement s = db.Prepare(
        "SELECT F.CODIGO_EMPRESA, NVL(F.VALOR_TOTAL, 0), F.NUMERO_CTRC, P.FORNECEDOR_TITULO_FRETE, "
        "P.ESPECIE_NOTA_FRETE, P.SERIE_NOTA_FRETE, "
        "(SELECT MIN(C.CODIGO_CLIENTE) FROM VELTA_FIN.CLIENTE C WHERE C.ID_ENTIDADE = "
        "CASE WHEN NVL(F.QUEMPAGA, 0) = 0 THEN F.ID_ENTIDADE_REMETENTE ELSE "
        "F.ID_ENTIDADE_DESTINATARIO END), "
        "(SELECT NVL(MAX(GERAR_TITULO_FRETE_CTRC), 0) FROM VELTA.CONFIG_VELTA) "
        "FROM VELTA_PEC.FRETE_CTRC F "
        "LEFT JOIN VELTA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = F.CODIGO_EMPRESA "
        "WHERE F.ID_FRETE_CTRC = :ID");
    s.Bind(b);
    if (!s.Step()) {
        s.Reset();
        throw rtl::EDatabaseError("Frete CTRC inexistente!");
    }
    const Variant empresa = s.Value(0), valor = s.Value(1), numero = s.Value(2),
                  fornecedor = s.Value(3), especie = s.Value(4), serie = s.Value(5),
                  cliente = s.Value(6);
    const double titulo = Numero(s.Value(7));
    s.Reset();

    if (pagar) {
        if (fornecedor.IsNull())
            throw rtl::EDatabaseError("Fornecedor Nota/Título não Configurado!");
        db::Params p;
        p.CreateParam("FRETE").SetValue(call.Arg("P_ID_FRETE_CTRC"));
        p.CreateParam("EMPRESA").SetValue(empresa);
        p.CreateParam("VALOR").SetValue(valor);
        p.CreateParam("NUMERO").SetValue(numero);
        p.CreateParam("FORNECEDOR").SetValue(fornecedor);
        p.CreateParam("VENCIMENTO").SetValue(call.Arg("P_VENCIMENTO_PAGAR"));
        p.CreateParam("OBSERVACAO").SetValue(call.Arg("P_OBSERVACAO"));
        p.CreateParam("OBJETO").SetValue(call.Arg("P_OBJETO_CUSTO_PAGAR"));
        p.CreateParam("EMPENHO").SetValue(call.Arg("P_EMPENHO_PAGAR"));
        if (titulo == 1) {
            const double id = ProximaSequencia(db, "VELTA_FIN.SQ_TITULO_PAGAR_FRETE");
            p.CreateParam("ID").SetAsFloat(id);
            db.ExecSQL(
                "INSERT INTO VELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, "
                "NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, CODIGO_FORNECEDOR, "
                "OBSERVACAO, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, ID_FRETE_CTRC) VALUES (:ID, "
                ":EMPRESA, :NUMERO, TRUNC(SYSDATE), TRUNC(:VENCIMENTO), :VALOR, :FORNECEDOR, "
                ":OBSERVACAO, :OBJETO, :EMPENHO, :FRETE)",
                p);
            db.ExecSQL(
                "UPDATE VELTA_PEC.FRETE_CTRC SET ID_TITULO_PAGAR_FRETE = :ID WHERE ID_FRETE_CTRC "
                "= :FRETE",
                p);
        } else {
            const double id = ProximaSequencia(db, "VELTA_MAT.SQ_NOTA_ENTRADA");
            p.CreateParam("ID").SetAsFloat(id);
            p.CreateParam("ESPECIE").SetValue(especie);
            p.CreateParam("SERIE").SetValue(serie);
            db.ExecSQL(
                "INSERT INTO VELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, "
                "CODIGO_FORNECEDOR, NOTA_ENTRADA, SERIE, ESPECIE, DATA_EMISSAO, DATA_ENTRADA, "
                "VALOR_TOTAL, VALOR_SERVICO, OBSERVACOES, SITUACAO) VALUES (:ID, :EMPRESA, "
                ":FORNECEDOR, :NUMERO, :SERIE, :ESPECIE, TRUNC(SYSDATE), TRUNC(SYSDATE), :VALOR, "
                ":VALOR, :OBSERVACAO, 'A')",
                p);
            db.ExecSQL(
                "UPDATE VELTA_PEC.FRETE_CTRC SET SEQUENCIAL_NOTA_ENTRADA = :ID WHERE "
                "ID_FRETE_CTRC = :FRETE",
                p);
        }
    }
    if (receber) {
        if (cliente.IsNull())
            throw rtl::EDatabaseError("O tomador do frete não possui cadastro de cliente!");
        const double id = ProximaSequencia(db, "VELTA_FIN.SQ_TITULO_RECEBER");
        db::Params p;
        p.CreateParam("ID").SetAsFloat(id);
        p.CreateParam("FRETE").SetValue(call.Arg("P_ID_FRETE_CTRC"));
        p.CreateParam("EMPRESA").SetValue(empresa);
        p.CreateParam("VALOR").SetValue(valor);
        p.CreateParam("NUMERO").SetValue(numero);
        p.CreateParam("CLIENTE").SetValue(cliente);
        p.CreateParam("VENCIMENTO").SetValue(call.Arg("P_VENCIMENTO_RECEBER"));
        p.CreateParam("ESPECIE").SetValue(call.Arg("P_ESPECIE_COBRANCA_RECEBER"));
        p.CreateParam("EMPENHO").SetValue(call.Arg("P_EMPENHO_RECEBER"));
        p.CreateParam("OBJETO").SetValue(call.Arg("P_OBJETO_CUSTO_RECEBER"));
        p.CreateParam("OBSERVACAO").SetValue(call.Arg("P_OBSERVACAO_RECEBER"));
        db.ExecSQL(
            "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
            "NUMERO_TITULO, CODIGO_CLIENTE, DATA_EMISSAO, DATA_VENCIMENTO, "
            "DATA_VENCIMENTO_ORIGINAL, VALOR, ID_ESPECIE_COBRANCA, CODIGO_EMPENHO, SITUACAO, "
            "ORIGEM, CODIGO_OBJETO_CUSTO, OBSERVACAO, ID_FRETE_CTRC) VALUES (:ID, :EMPRESA, "
            ":NUMERO, :CLIENTE, TRUNC(SYSDATE), TRUNC(:VENCIMENTO), TRUNC(:VENCIMENTO), :VALOR, "
            ":ESPECIE, :EMPENHO, 'A', 'CTRC', :OBJETO, :OBSERVACAO, :FRETE)",
            p);
        db.ExecSQL(
            "UPDATE VELTA_PEC.FRETE_CTRC SET ID_TITULO_RECEBER_FRETE = :ID WHERE ID_FRETE_CTRC = "
            ":FRETE",
            p);
    }
    return Variant::Null();
}

// Removes exactly what GeraNota made for the bill.
Variant DesfazerNota(RoutineCall& call) {
    db::Database& db = call.Db();
    db::Params p;
    p.CreateParam("FRETE").SetValue(call.Arg("P_ID_FRETE_CTRC"));
    db.ExecSQL(
        "DELETE FROM VELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = (SELECT "
        "ID_TITULO_PAGAR_FRETE FROM VELTA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :FRETE)",
        p);
    db.ExecSQL(
        "DELETE FROM VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = (SELECT "
        "ID_TITULO_RECEBER_FRETE FROM VELTA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :FRETE)",
        p);
    db.ExecSQL(
        "DELETE FROM VELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = (SELECT "
        "SEQUENCIAL_NOTA_ENTRADA FROM VELTA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :FRETE)",
        p);
    db.ExecSQL(
        "UPDATE VELTA_PEC.FRETE_CTRC SET ID_TITULO_PAGAR_FRETE = NULL, ID_TITULO_RECEBER_FRETE = "
        "NULL, SEQUENCIAL_NOTA_ENTRADA = NULL WHERE ID_FRETE_CTRC = :FRETE",
        p);
    return Variant::Null();
}

Variant CancelaFrete(RoutineCall& call) {
    db::Params p;
    p.CreateParam("FRETE").SetValue(call.Arg("P_ID_FRETE_CTRC"));
    call.Db().ExecSQL(
        "UPDATE VELTA_PEC.FRETE_CTRC SET SITUACAO = 'C', USUARIO_CANCELAMENTO = USER, "
        "DATA_CANCELAMENTO = SYSDATE WHERE ID_FRETE_CTRC = :FRETE",
        p);
    return Variant::Null();
}

// The next CT-e number of a company in production: one past the greatest
// number of its bills.
Variant GerarNumeroCte(RoutineCall& call) {
    db::Params p;
    p.CreateParam("EMPRESA").SetValue(call.Arg("P_CODIGO_EMPRESA"));
    return Variant(Numero(Valor(call.Db(),
                                "SELECT NVL(MAX(NUMERO_CTRC), 0) + 1 FROM VELTA_PEC.FRETE_CTRC "
                                "WHERE CODIGO_EMPRESA = :EMPRESA",
                                p)));
}

}  // namespace

void RegisterPkgFreteCtrc() {
    auto& registry = db::RoutineRegistry::Instance();
    registry.Register(
        {"VELTA_PEC.PKG_FRETE_CTRC.GERAR_FRETE",
         {In("P_SEQUENCIAL_ROMANEIO"), In("P_ID_ENTIDADE_REMETENTE"), In("P_ID_PRECO_FRETE"),
          In("P_ID_NATUREZA_CARGA"), In("P_QUEM_PAGA"), In("P_OBSERVACAO"),
          In("P_SEQUENCIAL_TRANSPORTADORA"), In("P_CONSIDERAR_PESO"), In("P_VALOR_FRETE"),
          In("P_PESO_NOTA"), In("P_TIPO_FRETE")},
         false,
         GerarFrete});
    registry.Register({"VELTA_PEC.PKG_FRETE_CTRC.GERA_NOTA",
                       {In("P_ID_FRETE_CTRC"), In("P_OBJETO_CUSTO_PAGAR"), In("P_OBSERVACAO"),
                        In("P_VENCIMENTO_PAGAR"), In("P_OBJETO_CUSTO_RECEBER"),
                        In("P_ESPECIE_COBRANCA_RECEBER"), In("P_VENCIMENTO_RECEBER"),
                        In("P_OBSERVACAO_RECEBER"), In("P_EMPENHO_RECEBER"), In("P_EMPENHO_PAGAR")},
                       false,
                       GeraNota});
    registry.Register(
        {"VELTA_PEC.PKG_FRETE_CTRC.DESFAZER_NOTA", {In("P_ID_FRETE_CTRC")}, false, DesfazerNota});
    registry.Register(
        {"VELTA_PEC.PKG_FRETE_CTRC.CANCELA_FRETE", {In("P_ID_FRETE_CTRC")}, false, CancelaFrete});
    registry.Register(
        {"VELTA_MAT.GERAR_NUMERO_CTE", {In("P_CODIGO_EMPRESA")}, true, GerarNumeroCte});
}

}  // namespace velta::database
