// The inbound-invoice header: a carrier's freight invoice gets its payable
// instalments by the carrier's rule, all of them or none, each with its
// cost distribution; the first one comes approved under the criterion "S".

#include <cmath>
#include <vector>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/global/Rotinas.h"
#include "inbound/financial/ParcelasFreteNota.h"
#include "inbound/header/ConsultaNota.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "platform/db/Database.h"
#include "platform/db/dataset/Field.h"

using namespace velta;
using namespace velta::inbound;

// Turns each row of the carrier's rule, held in Q_VerificaTransportadora, into one payable title
// of the current invoice and returns the key of the last one made. The rule is walked twice: once
// to collect the percentages from which ParcelasFrete works out the values, and again to insert a
// title per row and have its costs generated. Both walks must see the same rows in the same order,
// because a value is matched to its row by position only. A rule without rows inserts nothing and
// returns the Variant as it was constructed. The titles are reopened after the savepoint block has
// ended.
rtl::Variant TF_Nota_Entrada_Detalhe_Novo::GeraParcelasFrete(rtl::Currency restante,
                                                             rtl::Currency retidos,
                                                             const rtl::Variant& fornecedor,
                                                             const rtl::Variant& local) {
    db::Dataset& nota = Nota();
    const rtl::Variant chave = nota.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    db::Query& regra = Q_VerificaTransportadora;
    std::vector<double> percentuais;
    for (regra.First(); !regra.Eof(); regra.Next())
        percentuais.push_back(Numero(regra.FieldByName("PERCENTUAL").Value()));
    const std::vector<rtl::Currency> valores =
        ParcelasFrete(restante.RoundedTo(2), retidos.RoundedTo(2), percentuais);
    // The floor drops the time of day, so that issue and due dates are whole days: an entry at day
    // 45000.6 counts as 45000, and 30 days of term give 45030.
    const double entrada = std::floor(nota.FieldByName("DATA_ENTRADA").AsDateTime());
    db::Database& base = framework::DataBase();
    rtl::Variant ultimo;
    {
        // All the instalments or none (inside a caller's transaction, under
        // a savepoint of it).
        db::Database::Savepoint ponto(base);
        // Declared after the savepoint, so it is destroyed before it. Both span the whole loop,
        // which runs a PL/SQL block for each instalment.
        db::Database::BlocksKeepTransaction mantem(base);
        std::size_t i = 0;
        for (regra.First(); !regra.Eof(); regra.Next(), ++i) {
            const rtl::Variant titulo(ProximoValorSequencia("VELTA_FIN.SQ_TITULO_PAGAR"));
            ultimo = titulo;
            const double vencimento =
                entrada + Numero(regra.FieldByName("DIAS_VENCIMENTO").Value());
            // The row comes from a SELECT on NOTA_ENTRADA, so the invoice must already be stored
            // there: without it the statement inserts no title and raises no error. The original
            // and the current due date start equal, from the same parameter.
            ExecutaNota(
                "INSERT /*PRG #1754*/ INTO VELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR,"
                " CODIGO_FORNECEDOR, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, "
                "VALOR,"
                " NUMERO_TITULO, MULTA, MORA_DIARIA, DESCONTO, VALOR_PAGO, ABATIMENTO, DESPESAS,"
                " DESCONTO_DIARIO, JUROS_MULTA, JUROS_MORA, SEQUENCIAL_ESPECIE_TITULO, ORIGEM,"
                " CODIGO_EMPRESA, CODIGO_INDICE, NUMERO_TITULO_BANCO, SEQUENCIAL_NOTA_ENTRADA,"
                " CODIGO_EMPRESA_LOCAL, USUARIO_CRIACAO, DATA_CRIACAO, MODALIDADE_PAGAMENTO)"
                " SELECT :SEQUENCIAL_TITULO_PAGAR, :CODIGO_FORNECEDOR, :DATA_EMISSAO, "
                ":DATA_VENCIMENTO,"
                " :DATA_VENCIMENTO, :VALOR, :NUMERO_TITULO, 0, 0, 0, 0, 0, 0, 0, 0, 0,"
                " (SELECT P.SEQUENCIAL_ESPECIE_DEFAULT FROM VELTA_MAT.PARAMETRO_MATERIAIS P"
                "   WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA), 'M', :CODIGO_EMPRESA, "
                "N.CODIGO_INDICE,"
                " '.', :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_EMPRESA_LOCAL, USER, SYSDATE, '00'"
                " FROM VELTA_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = "
                ":SEQUENCIAL_NOTA_ENTRADA",
                {{"SEQUENCIAL_TITULO_PAGAR", titulo},
                 {"CODIGO_FORNECEDOR", fornecedor},
                 {"DATA_EMISSAO", rtl::Variant(entrada)},
                 {"DATA_VENCIMENTO", rtl::Variant(vencimento)},
                 {"VALOR", rtl::Variant(valores.at(i).ToDouble())},
                 {"NUMERO_TITULO", NumeroTitulo()},
                 {"CODIGO_EMPRESA", nota.FieldByName("CODIGO_EMPRESA").Value()},
                 {"SEQUENCIAL_NOTA_ENTRADA", chave},
                 {"CODIGO_EMPRESA_LOCAL", local}});
            // A rule with a single instalment is never approved here, even under "S". With three
            // rows, only the one whose NUMERO is 1 gets the approval.
            const bool aprova =
                rtl::VarToStr(regra.FieldByName("CRITERIO_APROVACAO_PARCELAS").Value()) == "S" &&
                Numero(regra.FieldByName("NUMERO").Value()) == 1 &&
                Numero(regra.FieldByName("ULTIMA_PARCELA").Value()) > 1;
            // Needs the title inserted just above. The costs are generated before the approval, in
            // the same block, and the NVL lets a title without a status count as not approved.
            ExecutaNota(
                std::string("BEGIN VELTA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR("
                            ":SEQUENCIAL_NOTA_ENTRADA,:SEQUENCIAL_TITULO_PAGAR);") +
                    (aprova ? " VELTA.PKG_RPL.ENABLE_REPLICATION_MODE;"
                              " UPDATE VELTA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'A'"
                              " WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"
                              " AND NVL(SITUACAO_APROVACAO, 'N') <> 'A';"
                              " VELTA.PKG_RPL.DISABLE_REPLICATION_MODE;"
                            : "") +
                    " END;",
                {{"SEQUENCIAL_NOTA_ENTRADA", chave}, {"SEQUENCIAL_TITULO_PAGAR", titulo}});
        }
        // Reached only when every row went through; an exception in the loop leaves the block
        // without it.
        ponto.Keep();
    }
    AbreTitulos();
    Q_Titulo_Pagar.Last();
    return ultimo;
}
