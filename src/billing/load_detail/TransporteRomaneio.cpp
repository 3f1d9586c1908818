/*
 * Prepares the editable queries of a load's toll vouchers, freight payments, payment components
 * and instalments, and checks a payment's totals. Each Configura function sets the SELECT, the
 * three write statements and cached updates, then installs OnNewRecord, which fills keys and
 * defaults, and BeforePost, which refuses a bad row with a message and an abort. Components and
 * instalments take their parent key from the payment query. DeletaDetalhesPagamentoFrete and
 * ConferePagamentoFrete work directly on the tables, so edits still held in a query's cache must
 * be applied before they can count there.
 */
#include "billing/load_detail/TransporteRomaneio.h"

#include <cmath>

#include "framework/global/CommercialChecks.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/Dialogs.h"

using velta::db::Dataset;
using velta::db::Query;
using velta::db::UpdateSQL;
using velta::framework::FirstRow;
using velta::framework::SqlLines;
using velta::rtl::Trim;

namespace {

// A refused post: the message, then the silent abort.
[[noreturn]] void Recusa(const std::string& mensagem) {
    velta::ui::MessageBox(mensagem, ".:: Advertência ::.",
                          velta::ui::MB_OK | velta::ui::MB_ICONERROR);
    // Abort raises, so nothing after a Recusa call runs and the row is not posted. The BeforePost
    // handlers rely on this and do not return after a refusal.
    velta::rtl::Abort();
}

// A text of blanks alone counts as empty; a number 0 does not, since its text is not blank.
bool Vazio(const Dataset& d, const char* campo) {
    const auto& f = d.FieldByName(campo);
    return f.IsNull() || Trim(f.AsString()).empty();
}

// Null reads as 0, so a "<= 0" test on the result refuses null as well.
double Numero(const Dataset& d, const char* campo) {
    const auto& f = d.FieldByName(campo);
    return f.IsNull() ? 0 : f.AsFloat();
}

void Texto(velta::db::SqlStrings& sql, const std::string& texto) {
    sql.SetText(texto);
}

// Reads 0 where the column is null, and writes 0 where the field is null.
void ZeroSeNulo(Dataset& d, std::initializer_list<const char*> campos) {
    for (const char* c : campos)
        if (d.FieldByName(c).IsNull())
            d.FieldByName(c).SetAsFloat(0);
}

}  // namespace

// The caller sets SEQUENCIAL_ROMANEIO before opening the query. The query keeps a pointer to `u`
// and the new-record event a reference to `q`, so both objects must live as long as the query is
// in use.
void ConfiguraValePedagio(Query& q, UpdateSQL& u) {
    q.SetDatabaseName("Data_Base");
    Texto(q.SQL(),
          "SELECT /*PRG# 4405*/ V.ID_ROMANEIO_VALE_PEDAGIO, V.SEQUENCIAL_ROMANEIO,\n"
          "       V.FORNECEDOR_CNPJ, V.NUM_COMPROVANTE, V.RESPONSAVEL_CNPJ, V.VALOR, V.TIPO,\n"
          "       V.COMBINACAO_VEICULAR\n"
          "  FROM VELTA_FIS.ROMANEIO_VALE_PEDAGIO V\n"
          " WHERE V.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
          " ORDER BY V.ID_ROMANEIO_VALE_PEDAGIO\n");
    // The OLD_ parameter carries the key as it was before the edit. The load number is not among
    // the updated columns, so a voucher cannot move to another load through an edit.
    Texto(u.ModifySQL(),
          "UPDATE VELTA_FIS.ROMANEIO_VALE_PEDAGIO SET FORNECEDOR_CNPJ = :FORNECEDOR_CNPJ,\n"
          "  NUM_COMPROVANTE = :NUM_COMPROVANTE, RESPONSAVEL_CNPJ = :RESPONSAVEL_CNPJ,\n"
          "  VALOR = :VALOR, TIPO = :TIPO, COMBINACAO_VEICULAR = :COMBINACAO_VEICULAR\n"
          "WHERE ID_ROMANEIO_VALE_PEDAGIO = :OLD_ID_ROMANEIO_VALE_PEDAGIO\n");
    Texto(u.InsertSQL(),
          "INSERT INTO VELTA_FIS.ROMANEIO_VALE_PEDAGIO (ID_ROMANEIO_VALE_PEDAGIO,\n"
          "  SEQUENCIAL_ROMANEIO, FORNECEDOR_CNPJ, NUM_COMPROVANTE, RESPONSAVEL_CNPJ, VALOR,\n"
          "  TIPO, COMBINACAO_VEICULAR)\n"
          "VALUES (:ID_ROMANEIO_VALE_PEDAGIO, :SEQUENCIAL_ROMANEIO, :FORNECEDOR_CNPJ,\n"
          "  :NUM_COMPROVANTE, :RESPONSAVEL_CNPJ, :VALOR, :TIPO, :COMBINACAO_VEICULAR)\n");
    Texto(u.DeleteSQL(),
          "DELETE FROM VELTA_FIS.ROMANEIO_VALE_PEDAGIO\n"
          " WHERE ID_ROMANEIO_VALE_PEDAGIO = :OLD_ID_ROMANEIO_VALE_PEDAGIO\n");
    q.SetUpdateObject(&u);
    // Posted rows wait in memory until the updates are applied; only then do the statements of `u`
    // run.
    q.SetCachedUpdates(true);
    q.OnNewRecord = [&q](Dataset& d) {
        // The key is drawn when the row is created, not when it is saved, so a cancelled row
        // leaves a gap in the sequence.
        d.FieldByName("ID_ROMANEIO_VALE_PEDAGIO")
            .SetAsFloat(ProximoValorSequencia("VELTA_FIS.SQ_ROMANEIO_VALE_PEDAGIO"));
        // The new row takes the load number the query was opened with, so it belongs to the same
        // load as the rows already listed.
        d.FieldByName("SEQUENCIAL_ROMANEIO").SetValue(q.ParamByName("SEQUENCIAL_ROMANEIO").value);
    };
    q.BeforePost = [](Dataset& d) {
        // The first blank field stops the post. A VALOR of 0 passes, and TIPO and
        // COMBINACAO_VEICULAR may stay blank.
        for (const char* c : {"FORNECEDOR_CNPJ", "NUM_COMPROVANTE", "RESPONSAVEL_CNPJ", "VALOR"})
            if (Vazio(d, c))
                Recusa("Todos os campos são de preenchimento obrigatório");
    };
}

// Has the same needs as ConfiguraValePedagio: the load parameter set before opening, and `q` and
// `u` kept alive together.
void ConfiguraPagamentoFrete(Query& q, UpdateSQL& u) {
    q.SetDatabaseName("Data_Base");
    // FANTASIA, DESC_PAGAMENTO and NOME_BANCO are for display and appear in none of the write
    // statements. The left joins keep a payment listed when it has no bank or no matching entity.
    Texto(q.SQL(),
          "SELECT /*PRG# 4405*/ P.ID_ROMANEIO_PAGAMENTO_FRETE, P.SEQUENCIAL_ROMANEIO,\n"
          "       P.ID_RESPONSAVEL_PAGAMENTO, E.FANTASIA, P.TIPO_PAGAMENTO,\n"
          "       DECODE(P.TIPO_PAGAMENTO, 0, 'Pagamento a Vista', 1, 'Pagamento a Prazo')\n"
          "         DESC_PAGAMENTO,\n"
          "       P.VALOR_TOTAL_FRETE, P.CNPJ_EPEF, P.CODIGO_BANCO, B.NOME NOME_BANCO, P.AGENCIA,\n"
          "       P.DIGITO_AGENCIA, P.CHAVE_PIX, NVL(P.VALOR_CONTRATO, 0) VALOR_CONTRATO,\n"
          "       NVL(P.VALOR_ADIANTAMENTO, 0) VALOR_ADIANTAMENTO,\n"
          "       NVL(P.TRANSPORTE_ALTO_DESEMPENHO, 0) TRANSPORTE_ALTO_DESEMPENHO,\n"
          "       NVL(P.PERMITE_ANTECIPAR_ADIANTAMENTO, 0) PERMITE_ANTECIPAR_ADIANTAMENTO,\n"
          "       NVL(P.ANTECIPACAO_PARCELA, '0') ANTECIPACAO_PARCELA\n"
          "  FROM VELTA_FIS.ROMANEIO_PAGAMENTO_FRETE P\n"
          "  LEFT JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_RESPONSAVEL_PAGAMENTO\n"
          "  LEFT JOIN VELTA_FIN.BANCO B ON B.CODIGO_BANCO = P.CODIGO_BANCO\n"
          " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
          " ORDER BY P.ID_ROMANEIO_PAGAMENTO_FRETE\n");
    // The insert below lists its columns separately, so a new column has to be added to the
    // SELECT, to this list and to the insert. NVL stores 0 for null amounts and flags, as the
    // SELECT also reads them.
    const char* colunas =
        "ID_RESPONSAVEL_PAGAMENTO = :ID_RESPONSAVEL_PAGAMENTO, TIPO_PAGAMENTO = :TIPO_PAGAMENTO,\n"
        "  VALOR_TOTAL_FRETE = :VALOR_TOTAL_FRETE, CNPJ_EPEF = :CNPJ_EPEF,\n"
        "  CODIGO_BANCO = :CODIGO_BANCO, AGENCIA = :AGENCIA, DIGITO_AGENCIA = :DIGITO_AGENCIA,\n"
        "  CHAVE_PIX = :CHAVE_PIX, VALOR_CONTRATO = NVL(:VALOR_CONTRATO, 0),\n"
        "  VALOR_ADIANTAMENTO = NVL(:VALOR_ADIANTAMENTO, 0),\n"
        "  TRANSPORTE_ALTO_DESEMPENHO = NVL(:TRANSPORTE_ALTO_DESEMPENHO, 0),\n"
        "  PERMITE_ANTECIPAR_ADIANTAMENTO = NVL(:PERMITE_ANTECIPAR_ADIANTAMENTO, 0),\n"
        "  ANTECIPACAO_PARCELA = NVL(:ANTECIPACAO_PARCELA, '0')\n";
    // The std::string is needed because a literal and a char pointer cannot be joined with "+".
    Texto(u.ModifySQL(),
          std::string("UPDATE VELTA_FIS.ROMANEIO_PAGAMENTO_FRETE SET ") + colunas +
              "WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :OLD_ID_ROMANEIO_PAGAMENTO_FRETE\n");
    Texto(u.InsertSQL(),
          "INSERT INTO VELTA_FIS.ROMANEIO_PAGAMENTO_FRETE (ID_ROMANEIO_PAGAMENTO_FRETE,\n"
          "  SEQUENCIAL_ROMANEIO, ID_RESPONSAVEL_PAGAMENTO, TIPO_PAGAMENTO, VALOR_TOTAL_FRETE,\n"
          "  CNPJ_EPEF, CODIGO_BANCO, AGENCIA, DIGITO_AGENCIA, CHAVE_PIX, VALOR_CONTRATO,\n"
          "  VALOR_ADIANTAMENTO, TRANSPORTE_ALTO_DESEMPENHO, PERMITE_ANTECIPAR_ADIANTAMENTO,\n"
          "  ANTECIPACAO_PARCELA)\n"
          "VALUES (:ID_ROMANEIO_PAGAMENTO_FRETE, :SEQUENCIAL_ROMANEIO, :ID_RESPONSAVEL_PAGAMENTO,\n"
          "  :TIPO_PAGAMENTO, :VALOR_TOTAL_FRETE, :CNPJ_EPEF, :CODIGO_BANCO, :AGENCIA,\n"
          "  :DIGITO_AGENCIA, :CHAVE_PIX, NVL(:VALOR_CONTRATO, 0), NVL(:VALOR_ADIANTAMENTO, 0),\n"
          "  NVL(:TRANSPORTE_ALTO_DESEMPENHO, 0), NVL(:PERMITE_ANTECIPAR_ADIANTAMENTO, 0),\n"
          "  NVL(:ANTECIPACAO_PARCELA, '0'))\n");
    Texto(u.DeleteSQL(),
          "DELETE FROM VELTA_FIS.ROMANEIO_PAGAMENTO_FRETE\n"
          " WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :OLD_ID_ROMANEIO_PAGAMENTO_FRETE\n");
    q.SetUpdateObject(&u);
    q.SetCachedUpdates(true);
    q.OnNewRecord = [&q](Dataset& d) {
        d.FieldByName("ID_ROMANEIO_PAGAMENTO_FRETE")
            .SetAsFloat(ProximoValorSequencia("VELTA_FIS.SQ_ROMANEIO_PAGAMENTO_FRETE"));
        d.FieldByName("SEQUENCIAL_ROMANEIO").SetValue(q.ParamByName("SEQUENCIAL_ROMANEIO").value);
        // VALOR_CONTRATO starts at 0, which BeforePost refuses, so a new payment cannot be posted
        // until a contract value is entered.
        for (const char* c : {"VALOR_CONTRATO", "VALOR_ADIANTAMENTO", "TRANSPORTE_ALTO_DESEMPENHO",
                              "PERMITE_ANTECIPAR_ADIANTAMENTO"})
            d.FieldByName(c).SetAsFloat(0);
        d.FieldByName("ANTECIPACAO_PARCELA").SetAsString("0");
    };
    // The checks run from the required fields to the bank details and then the amounts; the user
    // sees only the first message that applies.
    q.BeforePost = [](Dataset& d) {
        if (Vazio(d, "ID_RESPONSAVEL_PAGAMENTO"))
            Recusa("É necessário informar o Responsável Pagamento. Por favor, verifique!");
        if (Vazio(d, "TIPO_PAGAMENTO"))
            Recusa("É necessário informar o Tipo do Pagamento. Por favor, verifique!");
        if (Vazio(d, "VALOR_TOTAL_FRETE"))
            Recusa("É necessário informar o Valor Total do Frete. Por favor, verifique!");
        // Two ways of paying are told apart by these four flags: bank and branch, or CNPJ_EPEF
        // with a PIX key.
        const bool banco = !Vazio(d, "CODIGO_BANCO");
        const bool agencia = !Vazio(d, "AGENCIA");
        const bool ipef = !Vazio(d, "CNPJ_EPEF");
        const bool pix = !Vazio(d, "CHAVE_PIX");
        // The PIX key is not looked at here: a row with only CHAVE_PIX filled is refused and asked
        // for the CNPJ.
        if (!banco && !agencia && !ipef)
            Recusa("É necessário informar o CNPJ da IPEF. Por favor, verifique!");
        // Refuses only when all three are filled. Bank and branch without the CNPJ go on, with or
        // without a PIX key.
        if (banco && agencia && ipef)
            Recusa(
                "Atenção! O Campo \"CNPJ da IPEF\" só deverá ser informado quando os campo "
                "\"Banco\" e \"Agencia\" não forem informados. ");
        // Without a PIX key and without the CNPJ, bank and branch are both required. With a key,
        // one of the two is enough: a bank and a key without a branch pass.
        if (!pix) {
            if (!banco && !ipef)
                Recusa("É obrigatório informar o Código do Banco. Por favor, verifique!");
            if (!agencia && !ipef)
                Recusa("É obrigatório informar a Agência. Por favor, verifique!");
        }
        // A CNPJ without a key got through the block above, since that block lets the CNPJ replace
        // bank and branch; it is stopped here.
        if (ipef && !pix)
            Recusa(
                "Atenção! Quando o campo \"CNPJ da IPEF\" for informado é necessário informar "
                "o campo \"Chave PIX\".");
        if (ipef && !CNPJValido(Trim(d.FieldByName("CNPJ_EPEF").AsString())))
            Recusa("CNPJ Inválido. Por favor, verifique!");
        // Numero would read null as 0 and the next check would refuse it too; this one exists to
        // give null its own message.
        if (d.FieldByName("VALOR_CONTRATO").IsNull())
            Recusa("É necessário informar o Valor Contrato. Por favor, verifique!");
        if (Numero(d, "VALOR_CONTRATO") <= 0)
            Recusa("É necessário que o Valor Contrato seja Maior que Zero. Por favor, verifique!");
        // Comes last, so a refused row is left unchanged. ANTECIPACAO_PARCELA is not in the list,
        // but the write statements turn its null into '0'.
        ZeroSeNulo(d, {"VALOR_ADIANTAMENTO", "TRANSPORTE_ALTO_DESEMPENHO",
                       "PERMITE_ANTECIPAR_ADIANTAMENTO"});
    };
}

// `pagamento` is captured by reference, so it must outlive the events of `q`. The parameter
// ID_ROMANEIO_PAGAMENTO_FRETE selects which payment's components are listed.
void ConfiguraComponentesPagFrete(Query& q, UpdateSQL& u, Query& pagamento) {
    q.SetDatabaseName("Data_Base");
    // DESCRITIVO joins code and description for display only; the left join keeps a component
    // whose type is missing from the view.
    Texto(q.SQL(),
          "SELECT /*PRG# 4405*/ C.ID_ROM_COMPONENTES_PAG_FRETE, C.ID_ROMANEIO_PAGAMENTO_FRETE,\n"
          "       C.TIPO_COMPONENTE, C.VALOR_COMPONENTE, C.DESCRICAO,\n"
          "       T.CODIGO || ' - ' || T.DESCRICAO DESCRITIVO\n"
          "  FROM VELTA_FIS.ROM_COMPONENTES_PAG_FRETE C\n"
          "  LEFT JOIN VELTA_FIS.V_TIPO_COMPONENTE_FRETE T ON T.CODIGO = C.TIPO_COMPONENTE\n"
          " WHERE C.ID_ROMANEIO_PAGAMENTO_FRETE = :ID_ROMANEIO_PAGAMENTO_FRETE\n"
          " ORDER BY C.ID_ROM_COMPONENTES_PAG_FRETE\n");
    // The parent payment is not updated, so a component stays with the payment it was created for.
    Texto(u.ModifySQL(),
          "UPDATE VELTA_FIS.ROM_COMPONENTES_PAG_FRETE SET TIPO_COMPONENTE = :TIPO_COMPONENTE,\n"
          "  VALOR_COMPONENTE = :VALOR_COMPONENTE, DESCRICAO = :DESCRICAO\n"
          "WHERE ID_ROM_COMPONENTES_PAG_FRETE = :OLD_ID_ROM_COMPONENTES_PAG_FRETE\n");
    Texto(u.InsertSQL(),
          "INSERT INTO VELTA_FIS.ROM_COMPONENTES_PAG_FRETE (ID_ROM_COMPONENTES_PAG_FRETE,\n"
          "  ID_ROMANEIO_PAGAMENTO_FRETE, TIPO_COMPONENTE, VALOR_COMPONENTE, DESCRICAO)\n"
          "VALUES (:ID_ROM_COMPONENTES_PAG_FRETE, :ID_ROMANEIO_PAGAMENTO_FRETE, :TIPO_COMPONENTE,\n"
          "  :VALOR_COMPONENTE, :DESCRICAO)\n");
    Texto(u.DeleteSQL(),
          "DELETE FROM VELTA_FIS.ROM_COMPONENTES_PAG_FRETE\n"
          " WHERE ID_ROM_COMPONENTES_PAG_FRETE = :OLD_ID_ROM_COMPONENTES_PAG_FRETE\n");
    q.SetUpdateObject(&u);
    q.SetCachedUpdates(true);
    q.OnNewRecord = [&pagamento](Dataset& d) {
        d.FieldByName("ID_ROM_COMPONENTES_PAG_FRETE")
            .SetAsFloat(ProximoValorSequencia("VELTA_FIS.SQ_ROM_COMPONENTES_PAG_FRETE"));
        // Read at the moment the row is created, from the row the payment query then stands on.
        // That query must be open and positioned on the right payment before an insert starts.
        d.FieldByName("ID_ROMANEIO_PAGAMENTO_FRETE")
            .SetValue(pagamento.FieldByName("ID_ROMANEIO_PAGAMENTO_FRETE").Value());
    };
    q.BeforePost = [](Dataset& d) {
        if (d.FieldByName("TIPO_COMPONENTE").IsNull())
            Recusa("É necessário informar o Tipo do Componente. Por favor, verifique!");
        // Only null is refused: a component of 0 can be posted.
        if (d.FieldByName("VALOR_COMPONENTE").IsNull())
            Recusa("É necessário informar o Valor do Componente. Por favor, verifique!");
        // Type 99 is the one type that must bring its own description; for the others DESCRICAO
        // may stay null. The code is compared as text.
        if (d.FieldByName("TIPO_COMPONENTE").AsString() == "99" &&
            d.FieldByName("DESCRICAO").IsNull())
            Recusa("É necessário informar a Descrição. Por favor, verifique!");
    };
}

// Works like ConfiguraComponentesPagFrete, with `pagamento` as the parent that must stay alive and
// positioned, but BeforePost also queries the table to keep the due dates in order.
void ConfiguraInformacoesPagPrazo(Query& q, UpdateSQL& u, Query& pagamento) {
    q.SetDatabaseName("Data_Base");
    // Instalments with the same due date are listed by key, which keeps their order stable.
    Texto(q.SQL(),
          "SELECT /*PRG# 4405*/ I.ID_ROMANEIO_PAGAMENTO_PRAZO, I.ID_ROMANEIO_PAGAMENTO_FRETE,\n"
          "       I.DATA_VENCIMENTO, I.VALOR_PARCELA\n"
          "  FROM VELTA_FIS.ROMANEIO_PAGAMENTO_PRAZO I\n"
          " WHERE I.ID_ROMANEIO_PAGAMENTO_FRETE = :ID_ROMANEIO_PAGAMENTO_FRETE\n"
          " ORDER BY I.DATA_VENCIMENTO, I.ID_ROMANEIO_PAGAMENTO_PRAZO\n");
    Texto(u.ModifySQL(),
          "UPDATE VELTA_FIS.ROMANEIO_PAGAMENTO_PRAZO SET DATA_VENCIMENTO = :DATA_VENCIMENTO,\n"
          "  VALOR_PARCELA = :VALOR_PARCELA\n"
          "WHERE ID_ROMANEIO_PAGAMENTO_PRAZO = :OLD_ID_ROMANEIO_PAGAMENTO_PRAZO\n");
    Texto(u.InsertSQL(),
          "INSERT INTO VELTA_FIS.ROMANEIO_PAGAMENTO_PRAZO (ID_ROMANEIO_PAGAMENTO_PRAZO,\n"
          "  ID_ROMANEIO_PAGAMENTO_FRETE, DATA_VENCIMENTO, VALOR_PARCELA)\n"
          "VALUES (:ID_ROMANEIO_PAGAMENTO_PRAZO, :ID_ROMANEIO_PAGAMENTO_FRETE, :DATA_VENCIMENTO,\n"
          "  :VALOR_PARCELA)\n");
    Texto(u.DeleteSQL(),
          "DELETE FROM VELTA_FIS.ROMANEIO_PAGAMENTO_PRAZO\n"
          " WHERE ID_ROMANEIO_PAGAMENTO_PRAZO = :OLD_ID_ROMANEIO_PAGAMENTO_PRAZO\n");
    q.SetUpdateObject(&u);
    q.SetCachedUpdates(true);
    q.OnNewRecord = [&pagamento](Dataset& d) {
        d.FieldByName("ID_ROMANEIO_PAGAMENTO_PRAZO")
            .SetAsFloat(ProximoValorSequencia("VELTA_FIS.SQ_ROMANEIO_PAGAMENTO_PRAZO"));
        // The due date check in BeforePost reads this key back from the row to find the other
        // instalments of the same payment.
        d.FieldByName("ID_ROMANEIO_PAGAMENTO_FRETE")
            .SetValue(pagamento.FieldByName("ID_ROMANEIO_PAGAMENTO_FRETE").Value());
    };
    q.BeforePost = [](Dataset& d) {
        const auto& vencimento = d.FieldByName("DATA_VENCIMENTO");
        if (vencimento.IsNull())
            Recusa("É necessário informar a Data de Vencimento. Por favor, verifique!");
        if (d.FieldByName("VALOR_PARCELA").IsNull())
            Recusa("É necessário informar o Valor Parcela. Por favor, verifique!");
        // Refuses 0 and negative values; null was already stopped above with its own message.
        if (Numero(d, "VALOR_PARCELA") <= 0)
            Recusa("O Valor Parcela deve ser maior que Zero. Por favor, verifique!");
        const double pagamento = Numero(d, "ID_ROMANEIO_PAGAMENTO_FRETE");
        const auto anterior = vencimento.OldValue();
        // The date counts as changed for a new row, for one that had no date, and for one whose
        // date differs from the value before the edit. The null test must come before AsDateTime
        // reads the old value.
        const bool mudou = d.State() == velta::db::DatasetState::Insert || anterior.IsNull() ||
                           anterior.AsDateTime() != vencimento.AsDateTime();
        // Skipping unchanged dates lets the value of an earlier instalment be corrected although
        // later ones exist. Without a parent key there is nothing to compare with.
        if (!mudou || pagamento <= 0)
            return;
        velta::db::Params params;
        params.CreateParam("ID_ROMANEIO_PAGAMENTO_FRETE").SetAsFloat(pagamento);
        params.CreateParam("ID_ROMANEIO_PAGAMENTO_PRAZO")
            .SetAsFloat(Numero(d, "ID_ROMANEIO_PAGAMENTO_PRAZO"));
        params.CreateParam("DATA_VENCIMENTO").SetAsDateTime(vencimento.AsDateTime());
        // Looks for another instalment of the payment that falls due later; the row's own key is
        // excluded so that it is not compared with itself. With instalments at 30 and 60 days, one
        // at 45 days is refused, while 60 and 90 pass because the comparison is strict. Only rows
        // already in the table are seen, not those waiting in the cache.
        const auto posterior =
            FirstRow(SqlLines({"SELECT /*PRG# 4405*/ 1 FROM VELTA_FIS.ROMANEIO_PAGAMENTO_PRAZO",
                               " WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :ID_ROMANEIO_PAGAMENTO_FRETE",
                               "   AND ID_ROMANEIO_PAGAMENTO_PRAZO <> :ID_ROMANEIO_PAGAMENTO_PRAZO",
                               "   AND DATA_VENCIMENTO > :DATA_VENCIMENTO"}),
                     params);
        if (posterior)
            Recusa(
                "A Data de Vencimento da Parcela precisa ser Maior que o Vencimento Anterior. "
                "Por favor, verifique!");
    };
}

// Removes the components and instalments of a payment but not the payment row itself. The deletes
// run at once, outside the cached updates, so queries already open on these tables show the old
// rows until they are reopened. No transaction is started here.
void DeletaDetalhesPagamentoFrete(double idPagamento) {
    velta::db::Params params;
    params.CreateParam("ID_ROMANEIO_PAGAMENTO_FRETE").SetAsFloat(idPagamento);
    velta::framework::Execute(
        SqlLines({"DELETE /*PRG# 4405*/ FROM VELTA_FIS.ROM_COMPONENTES_PAG_FRETE",
                  " WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :ID_ROMANEIO_PAGAMENTO_FRETE"}),
        params);
    velta::framework::Execute(
        SqlLines({"DELETE /*PRG# 4405*/ FROM VELTA_FIS.ROMANEIO_PAGAMENTO_PRAZO",
                  " WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :ID_ROMANEIO_PAGAMENTO_FRETE"}),
        params);
}

// Returns the text of the first rule that fails, or none when the totals agree, and leaves showing
// it to the caller. The contract and advance values come from the arguments while the sums come
// from the tables, so components and instalments have to be applied before the call.
std::optional<std::string> ConferePagamentoFrete(double idPagamento, int tipoPagamento,
                                                 velta::rtl::Currency valorContrato,
                                                 velta::rtl::Currency valorAdiantamento) {
    velta::db::Params params;
    params.CreateParam("ID_ROMANEIO_PAGAMENTO_FRETE").SetAsFloat(idPagamento);
    // A sum without GROUP BY returns a row even when nothing matches, and NVL makes it 0. A
    // payment without components is thus compared as 0 and refused against a contract of 500.00.
    const auto componentes =
        FirstRow(SqlLines({"SELECT /*PRG# 4405*/ NVL(SUM(VALOR_COMPONENTE), 0) TOTAL",
                           "  FROM VELTA_FIS.ROM_COMPONENTES_PAG_FRETE",
                           " WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :ID_ROMANEIO_PAGAMENTO_FRETE"}),
                 params);
    // The sums are compared to the cent, so that 0.01 apart passes.
    auto perto = [](velta::rtl::Currency a, velta::rtl::Currency b) {
        // The tolerance absorbs the cent lost in splitting a value: three instalments of 333.33
        // add up to 999.99 and pass against 1000.00, while 999.98 is refused.
        return std::llabs(a.RoundedTo(2).Cents() - b.RoundedTo(2).Cents()) <= 1;
    };
    const velta::rtl::Currency totalComponentes =
        componentes ? velta::rtl::CurrencyOf(componentes->values.front()) : velta::rtl::Currency();
    if (!perto(totalComponentes, valorContrato))
        return "O Valor Total dos Componentes deve ser igual ao Valor do Contrato. Por favor, "
               "verifique!";
    // Type 1 is "Pagamento a Prazo" in the payment query's DECODE. Other types need no
    // instalments, so the check ends with the components.
    if (tipoPagamento != 1)
        return std::nullopt;
    const auto parcelas =
        FirstRow(SqlLines({"SELECT /*PRG# 4405*/ COUNT(*) QUANTIDADE,",
                           "       NVL(SUM(VALOR_PARCELA), 0) TOTAL",
                           "  FROM VELTA_FIS.ROMANEIO_PAGAMENTO_PRAZO",
                           " WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :ID_ROMANEIO_PAGAMENTO_FRETE"}),
                 params);
    // The count is tested apart from the sum so that missing instalments get their own message. It
    // also refuses a payment whose advance alone equals the contract value.
    if (!parcelas || parcelas->Field("QUANTIDADE").AsFloat() == 0)
        return "Quando o Tipo Pagamento for a Prazo é Necessário ter Pelo Menos uma Parcela. Por "
               "favor, verifique!";
    // The advance counts as already paid: a contract of 1000.00 with an advance of 400.00 needs
    // instalments adding up to 600.00, give or take a cent.
    const velta::rtl::Currency total =
        velta::rtl::CurrencyOf(parcelas->Field("TOTAL")) + valorAdiantamento;
    if (!perto(total, valorContrato))
        return "Quando o Tipo Pagamento for a Prazo é Necessário que a Somatória do Valor Parcelas "
               "mais o Adiantamento ser igual ao Valor do Contrato. Por favor, verifique!";
    return std::nullopt;
}
