// The billing run of the console: the load's checks, the invoices through
// the database, the title numbers, the marchant invoices, the automatic
// cargo manifest and the reclassification webhook, in one transaction.

#include <string>

#include "billing/console/U_Faturamento.h"
#include "boleto/U_EdocImpressaoBoleto.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Rotinas.h"
#include "framework/global/TelaEmCodigo.h"
#include "framework/global/U_VELTA.h"
#include "integrations/Webhooks.API.Reclassificacao.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using velta::framework::Linhas;

namespace {

// "FRIG" and "SOAP" bill the load with its child loads and the billing date.
bool BillingPorGrupo(const std::string& ramo) {
    // Exact, case-sensitive match. The answer picks the package call for the invoices and for the
    // manifest, opens the marchant step and lets a "C" load require a distribution.
    return ramo == "FRIG" || ramo == "SOAP";
}

double Numero(const db::Field& campo) {
    // Reads an empty field as 0, so the checks below treat "not informed" and 0 alike.
    return campo.IsNull() ? 0 : campo.AsFloat();
}

void Aviso(const std::string& texto) {
    MessageDlg(texto, MsgDlgType::mtWarning, mbOK);
}

// What the billing finds once it holds the load.
enum class Trava { Aprovados, NenhumAprovado, Ocupado };

// Locks the load, its child loads and their orders for the billing's
// transaction, before anything of them is read: a second workstation billing
// the same load waits here until the first one ends, and then finds what that
// one committed. Answers whether some order is still approved, or that the
// other workstation held the load longer than the lock's time-out.
Trava TravaRomaneio(db::Database& base, double romaneio) {
    // One parameter set serves both locking statements and the count, so the three must go on
    // naming it :ROMANEIO.
    db::Params p;
    p.CreateParam("ROMANEIO").SetAsFloat(romaneio);
    try {
        // The loads are locked before their orders. Two workstations that take the locks in the
        // same order wait for each other at the first statement instead of each holding what the
        // other needs.
        for (const char* sql : {"SELECT R.SEQUENCIAL_ROMANEIO FROM VELTA_VEN.ROMANEIO R"
                                " WHERE NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO)"
                                " = :ROMANEIO FOR UPDATE",
                                "SELECT P.SEQUENCIAL_PEDIDO FROM VELTA_VEN.PEDIDO P"
                                " WHERE P.SEQUENCIAL_ROMANEIO IN (SELECT R.SEQUENCIAL_ROMANEIO"
                                " FROM VELTA_VEN.ROMANEIO R WHERE NVL(R.SEQUENCIAL_ROMANEIO_MESTRE,"
                                " R.SEQUENCIAL_ROMANEIO) = :ROMANEIO) FOR UPDATE"}) {
            db::Statement s = base.Prepare(sql);
            s.Bind(p);
            // The rows' values are not used; the loop just runs the locking select to its end. The
            // locks last until faturar commits or rolls back.
            while (s.Step()) {
            }
        }
    } catch (const rtl::EDatabaseError& e) {
        // ORA-00054 is Oracle's answer when a row is held by someone else and the wait is over.
        // The code must stand at the start of the message; any other database error goes on to the
        // caller.
        if (e.Message().rfind("ORA-00054", 0) == 0)
            return Trava::Ocupado;
        throw;
    }
    // Counted after the locks are held, so no other session can change these orders between this
    // answer and the billing.
    const auto aprovados = framework::FirstRow(
        "SELECT COUNT(1) APROVADOS FROM VELTA_VEN.PEDIDO P JOIN VELTA_VEN.ROMANEIO R"
        " ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO"
        " WHERE NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) = :ROMANEIO"
        " AND P.SITUACAO = 'A'",
        p);
    return aprovados && aprovados->Field("APROVADOS").AsFloat() > 0 ? Trava::Aprovados
                                                                    : Trava::NenhumAprovado;
}

// The run's queries stay open on the load only while it needs them.
class Fecha {
public:
    explicit Fecha(db::Query& q) : q_(q) {}
    // Also runs when a check leaves through rtl::Abort, so a refused billing does not leave its
    // query open.
    ~Fecha() { q_.Close(); }
    // Holds a reference, not the query: the query must outlive the guard, and a copied guard would
    // close it a second time, perhaps while still in use.
    Fecha(const Fecha&) = delete;
    Fecha& operator=(const Fecha&) = delete;

private:
    db::Query& q_;
};

}  // namespace

// Null except while enviarReclassificacaoFaturamento runs; the object belongs to that method, so
// nothing may keep this pointer.
TReclassificacao* Reclassificacao = nullptr;

// Gives the run's queries their SQL once; the methods below just set parameters, open and close
// them. A parameter renamed here must be renamed in the method that fills it.
void TF_Faturamento::MontaFaturamento() {
    for (db::Query* q : {&Q_ItemPedidoExportacao, &Q_ValidaPedidoSemLeitor, &Q_Distribuicao,
                         &Q_ContaTipoParametroCR, &Q_Atualiza_Nr_Titulo, &Q_ValidaRomaneio,
                         &Q_Atualiza_Nr_Titulo_Marchant, &Q_Notas, &Q_Documentos_Financeiros,
                         &Q_Log_Velta, &Q_Impressao_Boleto_Laser, &Q_ParametrosNFe})
        q->SetDatabaseName("Data_Base");

    // One row per order and product, with the exported quantities added up: lots of 40 and 60 of
    // one product in one order come out as 100. It looks at the load itself and not at its child
    // loads.
    Linhas(
        Q_ItemPedidoExportacao.SQL(),
        {"SELECT /*PRG# 4405*/ PR.SEQUENCIAL_PRODUTO CODIGO_PRODUTO, PR.DESCRICAO "
         "DESCRICAO_PRODUTO,",
         "       P.SEQUENCIAL_PEDIDO, PR.SEQUENCIAL_PRODUTO,",
         "       SUM(IPE.QUANTIDADE_EXPORTADA) QUANTIDADE_EXPORTADA", "  FROM VELTA_VEN.PEDIDO P",
         "  JOIN VELTA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
         "  JOIN VELTA_VEN.ITEM_PEDIDO_EXPORTACAO IPE",
         "    ON IPE.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO",
         "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO",
         " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
         " GROUP BY PR.SEQUENCIAL_PRODUTO, PR.DESCRICAO, P.SEQUENCIAL_PEDIDO",
         " ORDER BY P.SEQUENCIAL_PEDIDO, PR.SEQUENCIAL_PRODUTO"});
    // The matching order items for one row of the query above: shipped in mode 'B' and in an order
    // still approved. An order in another situation gives no row, which verificarExportacao
    // reports as a product not found.
    Linhas(Q_ValidaPedidoSemLeitor.SQL(),
           {"SELECT /*PRG# 4405*/ IP.SEQUENCIAL_ITEM_PEDIDO, IP.SEQUENCIAL_PRODUTO,",
            "       NVL(IP.QUANTIDADE_PESO, 0) QUANTIDADE_PESO, IP.MODO_EMBARQUE",
            "  FROM VELTA_VEN.ITEM_PEDIDO IP",
            "  JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO",
            " WHERE IP.SEQUENCIAL_PRODUTO = :sequencial_produto",
            "   AND IP.SEQUENCIAL_PEDIDO = :sequencial_pedido", "   AND P.SITUACAO = 'A'",
            "   AND IP.MODO_EMBARQUE = 'B'", " ORDER BY IP.SEQUENCIAL_ITEM_PEDIDO"});
    // A distribution counts when it has at least one item; an empty one is left out, so the check
    // treats it as not made.
    Linhas(Q_Distribuicao.SQL(),
           {"SELECT /*PRG# 4405*/ D.ID_DISTRIBUICAO_MARCHANT, D.SEQUENCIAL_PEDIDO",
            "  FROM VELTA_VEN.DISTRIBUICAO_MARCHANT D",
            "  JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO",
            " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
            "   AND EXISTS (SELECT 1 FROM VELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM I",
            "                WHERE I.ID_DISTRIBUICAO_MARCHANT = D.ID_DISTRIBUICAO_MARCHANT)"});
    // An aggregate without GROUP BY gives one row even when nothing matches, so the run can read
    // the count without testing for an empty result.
    Linhas(Q_ContaTipoParametroCR.SQL(),
           {"SELECT /*PRG# 4405*/ COUNT(DISTINCT CC.SEQUENCIAL_CONTA_CORRENTE) QUANTIDADE_CONTAS",
            "  FROM VELTA_VEN.ROMANEIO R",
            "  JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
            "  JOIN VELTA_FIN.CONTA_CORRENTE_ESPECIE CE ON CE.ID_ESPECIE_COBRANCA = "
            "P.ID_ESPECIE_COBRANCA",
            "                                         AND CE.CODIGO_EMPRESA = P.CODIGO_EMPRESA",
            "  JOIN VELTA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = "
            "CE.SEQUENCIAL_CONTA_CORRENTE",
            " WHERE NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) = "
            ":SEQUENCIAL_ROMANEIO",
            "   AND CC.TIPO_REMESSA IN ('PM', 'PA')"});
    // The receivable titles of the load's invoices take the invoice number
    // (in production, for invoices of fiscal value without an NF-e text
    // file yet); the instalment part of the old number stays.
    Linhas(Q_Atualiza_Nr_Titulo.SQL(),
           {"BEGIN /*PRG# 4405*/",
            "  FOR REG IN (SELECT TR.SEQUENCIAL_TITULO_RECEBER, TR.NUMERO_TITULO,",
            "                     CASE WHEN TR.VALOR = TR.VALOR_ICMSST_ANTECIPADO",
            "                          THEN 'ICMS Antecipado / ' END || NS.NOTA_SAIDA ||",
            "                     CASE WHEN VELTA.POS('-', TR.NUMERO_TITULO) > 0",
            "                          THEN SUBSTR(TR.NUMERO_TITULO, VELTA.POS('-', "
            "TR.NUMERO_TITULO)) END NOVO_NUMERO",
            "                FROM VELTA_MAT.NOTA_SAIDA NS",
            "                JOIN VELTA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = "
            "NS.SEQUENCIAL_ROMANEIO",
            "                JOIN VELTA_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = NS.CODIGO_EMPRESA",
            "                JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO",
            "                LEFT JOIN VELTA_VEN.CATEGORIA_PEDIDO CP",
            "                       ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = "
            "P.SEQUENCIAL_CATEGORIA_PEDIDO",
            "                JOIN VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT",
            "                  ON RT.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA",
            "                 AND RT.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO",
            "                JOIN VELTA_FIN.TITULO_RECEBER TR",
            "                  ON TR.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER",
            "               WHERE NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) = "
            ":ROMANEIO",
            "                 AND NVL(NS.SITUACAO, 'X') <> 'I'",
            "                 AND PA.IDENTIFICACAO_AMBIENTE_NFE = 1",
            "                 AND NVL(CP.GERA_DOC_SEM_VALIDADE_FISCAL, 0) = 0",
            "                 AND NOT EXISTS (SELECT 1 FROM VELTA_MAT.ARQUIVO_TEXTO_NFE A",
            "                                  WHERE A.SEQUENCIAL_NOTA_SAIDA = "
            "NS.SEQUENCIAL_NOTA_SAIDA)) LOOP",
            "    IF NVL(REG.NUMERO_TITULO, '#') <> REG.NOVO_NUMERO THEN",
            "      UPDATE VELTA_FIN.TITULO_RECEBER SET NUMERO_TITULO = REG.NOVO_NUMERO",
            "       WHERE SEQUENCIAL_TITULO_RECEBER = REG.SEQUENCIAL_TITULO_RECEBER;",
            "    END IF;",
            "  END LOOP;",
            "END;"});
    // Reads the load's DISTRIBUIR from the database during the run, since the console's row may
    // have been loaded before the value changed.
    Linhas(Q_ValidaRomaneio.SQL(), {"SELECT /*PRG# 4405*/ R.DISTRIBUIR FROM VELTA_VEN.ROMANEIO R",
                                    " WHERE R.SEQUENCIAL_ROMANEIO = :sequencial_romaneio"});
    // A marchant load: one invoice of the load itself (the first) and, while
    // it has no NF-e text file, its order's receivable titles as above and
    // the payable titles of the invoice:
    // letters of the old number + invoice number + instalment part (or "-"
    // and the row counter when the old number has none).
    Linhas(
        Q_Atualiza_Nr_Titulo_Marchant.SQL(),
        {"DECLARE /*PRG# 4405*/",
         "  V_NOTA NUMBER;",
         "  V_NUMERO NUMBER;",
         "  V_PEDIDO NUMBER;",
         "  V_CONTADOR NUMBER;",
         "BEGIN",
         "  V_NOTA := NULL;",
         "  FOR N IN (SELECT NS.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA, NS.SEQUENCIAL_PEDIDO",
         "              FROM VELTA_MAT.NOTA_SAIDA NS",
         "              JOIN VELTA_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = NS.CODIGO_EMPRESA",
         "              JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO",
         "              LEFT JOIN VELTA_VEN.CATEGORIA_PEDIDO CP",
         "                     ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO",
         "             WHERE NS.SEQUENCIAL_ROMANEIO = :ROMANEIO",
         "               AND NVL(NS.SITUACAO, 'X') <> 'I'",
         "               AND PA.IDENTIFICACAO_AMBIENTE_NFE = 1",
         "               AND NVL(CP.GERA_DOC_SEM_VALIDADE_FISCAL, 0) = 0",
         "             ORDER BY NS.SEQUENCIAL_NOTA_SAIDA) LOOP",
         "    IF V_NOTA IS NULL THEN",
         "      V_NOTA := N.SEQUENCIAL_NOTA_SAIDA;",
         "      V_NUMERO := N.NOTA_SAIDA;",
         "      V_PEDIDO := N.SEQUENCIAL_PEDIDO;",
         "    END IF;",
         "  END LOOP;",
         "  SELECT COUNT(1) INTO V_CONTADOR FROM VELTA_MAT.ARQUIVO_TEXTO_NFE A",
         "   WHERE A.SEQUENCIAL_NOTA_SAIDA = V_NOTA;",
         "  IF V_NOTA IS NOT NULL AND V_CONTADOR = 0 THEN",
         "    FOR REG IN (SELECT TR.SEQUENCIAL_TITULO_RECEBER, TR.NUMERO_TITULO,",
         "                       V_NUMERO || CASE WHEN VELTA.POS('-', TR.NUMERO_TITULO) > 0",
         "                            THEN SUBSTR(TR.NUMERO_TITULO, VELTA.POS('-', "
         "TR.NUMERO_TITULO)) END NOVO_NUMERO",
         "                  FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT",
         "                  JOIN VELTA_FIN.TITULO_RECEBER TR",
         "                    ON TR.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER",
         "                 WHERE RT.SEQUENCIAL_PEDIDO = V_PEDIDO) LOOP",
         "      IF NVL(REG.NUMERO_TITULO, '#') <> REG.NOVO_NUMERO THEN",
         "        UPDATE VELTA_FIN.TITULO_RECEBER SET NUMERO_TITULO = REG.NOVO_NUMERO",
         "         WHERE SEQUENCIAL_TITULO_RECEBER = REG.SEQUENCIAL_TITULO_RECEBER;",
         "      END IF;",
         "    END LOOP;",
         "    V_CONTADOR := 0;",
         "    FOR REG IN (SELECT TP.SEQUENCIAL_TITULO_PAGAR,",
         "                       TRIM(REPLACE(VELTA.SO_CARACTER(TP.NUMERO_TITULO), '-', '')) "
         "LETRAS,",
         "                       CASE WHEN VELTA.POS('-', TP.NUMERO_TITULO) > 0",
         "                            THEN SUBSTR(TP.NUMERO_TITULO, VELTA.POS('-', "
         "TP.NUMERO_TITULO)) END PARCELA",
         "                  FROM VELTA_FIN.RELACIONAMENTO_TITULO_PAGAR RP",
         "                  JOIN VELTA_FIN.TITULO_PAGAR TP",
         "                    ON TP.SEQUENCIAL_TITULO_PAGAR = RP.SEQUENCIAL_TITULO_PAGAR",
         "                 WHERE RP.SEQUENCIAL_NOTA_SAIDA = V_NOTA",
         "                 ORDER BY TP.SEQUENCIAL_TITULO_PAGAR) LOOP",
         "      V_CONTADOR := V_CONTADOR + 1;",
         "      IF REG.PARCELA IS NULL THEN",
         "        UPDATE VELTA_FIN.TITULO_PAGAR",
         "           SET NUMERO_TITULO = REG.LETRAS || V_NUMERO || '-' || V_CONTADOR",
         "         WHERE SEQUENCIAL_TITULO_PAGAR = REG.SEQUENCIAL_TITULO_PAGAR;",
         "      ELSE",
         "        UPDATE VELTA_FIN.TITULO_PAGAR",
         "           SET NUMERO_TITULO = REG.LETRAS || V_NUMERO || REG.PARCELA",
         "         WHERE SEQUENCIAL_TITULO_PAGAR = REG.SEQUENCIAL_TITULO_PAGAR;",
         "      END IF;",
         "    END LOOP;",
         "  END IF;",
         "END;"});
    // Covers the load and its child loads: NVL puts a child under its master's number and leaves a
    // load without a master under its own.
    Linhas(Q_Notas.SQL(),
           {"SELECT /*PRG# 4405*/ NS.ID_NOTA_FISCAL, NS.SEQUENCIAL_NOTA_SAIDA",
            "  FROM VELTA_MAT.NOTA_SAIDA NS",
            "  JOIN VELTA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO",
            " WHERE NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) = "
            ":sequencial_romaneio",
            " ORDER BY NS.SEQUENCIAL_NOTA_SAIDA"});
    // The outer joins keep an invoice that has no order or no title. DUPLICATA is 'S' when the
    // billing type is 'CA', taken from the order first and from the title when the order gives
    // none. An invoice with several titles comes out once for each. The invoices come from the key
    // 7 list, which must be filled before the query is opened.
    Linhas(Q_Documentos_Financeiros.SQL(),
           {"SELECT /*PRG# 4405*/ NS.CODIGO_EMPRESA, R.DISTRIBUIR,",
            "       (SELECT COUNT(1) FROM VELTA_MAT.NOTA_SAIDA NM",
            "         WHERE NM.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO",
            "           AND NM.ID_DISTRIBUICAO_MARCHANT IS NOT NULL) MARCHANT,",
            "       CASE WHEN NVL(EP.TIPO, EN.TIPO) = 'CA' THEN 'S' ELSE 'N' END DUPLICATA,",
            "       NS.SEQUENCIAL_NOTA_SAIDA", "  FROM VELTA_MAT.NOTA_SAIDA NS",
            "  LEFT JOIN VELTA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO",
            "  LEFT JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO",
            "  LEFT JOIN VELTA_FIN.ESPECIE_COBRANCA EP ON EP.ID_ESPECIE_COBRANCA = "
            "P.ID_ESPECIE_COBRANCA",
            "  LEFT JOIN VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT",
            "         ON RT.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA",
            "  LEFT JOIN VELTA_FIN.TITULO_RECEBER TR",
            "         ON TR.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER",
            "  LEFT JOIN VELTA_FIN.ESPECIE_COBRANCA EN ON EN.ID_ESPECIE_COBRANCA = "
            "TR.ID_ESPECIE_COBRANCA",
            " WHERE NS.ID_NOTA_FISCAL IN (SELECT NUMERO FROM VELTA.CLAUSULA_IN WHERE CHAVE = 7)",
            " ORDER BY NS.SEQUENCIAL_NOTA_SAIDA DESC"});
    // The user and the time come from the database itself, so the caller fills just the six named
    // values.
    Linhas(Q_Log_Velta.SQL(),
           {"INSERT INTO VELTA.LOG_VELTA (USUARIO, DATA, FORM, ACTION, OBSERVACAO, CAMPO,",
            "                             VALOR_ANTERIOR, VALOR_ATUAL)",
            "VALUES (USER, SYSDATE, :FORM, :ACTION, :OBSERVACAO, :CAMPO, :VALOR_ANTERIOR, "
            ":VALOR_ATUAL)"});
    // Takes its invoices from the key 9 list, which holds SEQUENCIAL_NOTA_SAIDA, and not from key
    // 7, which holds ID_NOTA_FISCAL. Mixing up the two keys would compare different numbers
    // without any error.
    Linhas(
        Q_Impressao_Boleto_Laser.SQL(),
        {"SELECT /*PRG# 4405*/ TR.SEQUENCIAL_TITULO_RECEBER, TR.NUMERO_TITULO,",
         "       TR.NUMERO_TITULO_BANCO, TR.VALOR, TR.DATA_VENCIMENTO",
         "  FROM VELTA_FIN.TITULO_RECEBER TR", "  JOIN VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT",
         "    ON RT.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER",
         " WHERE RT.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM VELTA.CLAUSULA_IN WHERE "
         "CHAVE = 9)",
         " ORDER BY TR.NUMERO_TITULO"});
    Linhas(Q_ParametrosNFe.SQL(),
           {"SELECT /*PRG# 4405*/ P.CODIGO_EMPRESA, P.ARQUIVO_RTM", "  FROM VELTA_NFE.PARAMETROS P",
            " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"});

    LblMensagem.SetParent(&pnlBotoesFuncoes);
    // Right of the buttons ("Monitoramento" ends at 588), left of "Multi CTe".
    LblMensagem.SetBounds(600, 12, 520, 16);
    LblMensagem.SetAlignment(ui::Alignment::taCenter);
    LblMensagem.SetVisible(false);

    MontaAcoes();
}

// ---- the run ---------------------------------------------------------------

void TF_Faturamento::faturar() {
    // Stopped first, so that the timer does not fire into the run while a dialog or
    // ProcessMessages handles events.
    Timer1.SetEnabled(false);
    // The button's caption serves as state: the run starts while it reads "&Faturar" and does
    // nothing under any other text.
    if (b_faturar.Caption() != "&Faturar")
        return;
    OcupacaoConsole ocupado(*this);
    // Taken once from the console's current row and passed on as values. Q_Romaneio is still read
    // later for the slips and the company, so it must stay on this load until the run ends.
    const double romaneio = Numero(Q_Romaneio.FieldByName("SEQUENCIAL_ROMANEIO"));
    const double empresaRomaneio = Numero(Q_Romaneio.FieldByName("CODIGO_EMPRESA"));
    const std::string ramo = RamoAtividadeEmpresa(empresaRomaneio);
    const std::string distribuirConsole = Q_Romaneio.FieldByName("DISTRIBUIR").AsString();
    const double marchant = Numero(Q_Romaneio.FieldByName("MARCHANT"));

    // The checks run before the confirmation and outside the transaction. Most refuse by leaving
    // through rtl::Abort. Their order matters in one place: verificarDiferencaPeso stores the
    // weight difference that verificarLiberacaoPeso then reads back.
    verificarExportacao(romaneio);
    verificarFrete(romaneio);
    verificarDistribuicao(romaneio, ramo, distribuirConsole, marchant);
    verificarPesagem(romaneio);
    verificarDiferencaPeso(romaneio);
    verificarLiberacaoPeso(romaneio);
    // This one answers false after its own warning instead of aborting, so the method just
    // returns.
    if (!possuiPedidoAprovado(romaneio))
        return;
    if (MessageDlg("Confirma a geração do Faturamento ?", MsgDlgType::mtInformation, mbYesNo) !=
        mrYes)
        return;

    // A parameter chooses which of the two date edits counts, and DateOf drops the time of day.
    // The date reaches the database just in the "FRIG" and "SOAP" calls.
    const rtl::TDateTime data =
        rtl::DateOf(FparametroControleDataFaturamento == 1 ? AdrockDateTimeEdit3_new.Date()
                                                           : AdrockDateTimeEdit3.Date());
    db::Database& base = framework::DataBase();
    // One billing, one transaction: a block's own COMMIT commits nothing
    // until the run has done everything.
    db::Database::BlocksKeepTransaction umaTransacao(base);
    // A transaction already open is joined, not nested: what it holds is committed or rolled back
    // together with the billing.
    if (!base.InTransaction())
        base.StartTransaction();
    try {
        // The approved orders are tested again under the locks, because another workstation may
        // have billed the load while the confirmation was on the screen. A refusal rolls back to
        // release the locks before the warning waits for the user.
        if (const Trava trava = TravaRomaneio(base, romaneio); trava != Trava::Aprovados) {
            base.Rollback();
            const std::string numero = rtl::FloatToStr(romaneio);
            Aviso(trava == Trava::Ocupado
                      ? "O romaneio " + numero +
                            " está sendo faturado em outra estação. Aguarde o término e tente"
                            " novamente."
                      : "O romaneio " + numero +
                            " não possui mais pedido aprovado: foi faturado ou alterado em outra"
                            " estação. Nada foi faturado.");
            // Reloads the list so that the console shows what the other workstation left.
            Q_Romaneio.Close();
            Q_Romaneio.Open();
            return;
        }
        faturarRomaneio(romaneio, empresaRomaneio, ramo, distribuirConsole, marchant, data);
        // Tested first, because a step may have ended the transaction by itself, and there would
        // be nothing left to commit.
        if (base.InTransaction())
            base.Commit();
    } catch (...) {
        // Invoices, title numbers and manifest are undone together. The exception then goes on to
        // the caller, so the closing message and the reload below are skipped.
        if (base.InTransaction())
            base.Rollback();
        throw;
    }
    LblMensagem.SetCaption("Processamento Concluído!");
    MessageDlg("Processamento Concluído!", MsgDlgType::mtInformation, mbOK);
    LblMensagem.SetVisible(false);
    // Reloaded after the commit, so the list shows the load in its new situation.
    Q_Romaneio.Close();
    Q_Romaneio.Open();
}

// Does the billing inside the transaction that faturar opened and locked; it neither commits nor
// rolls back. A step that fails raises, and faturar undoes the steps before it. The invoices come
// first because the slips, the title numbers and the marchant invoices are looked up through them.
void TF_Faturamento::faturarRomaneio(double romaneio, double empresaRomaneio,
                                     const std::string& ramo, const std::string& distribuirConsole,
                                     double marchant, rtl::TDateTime data) {
    // The parameter decides both whether the progress label is seen and whether step 11 may run.
    const bool linhaDigitavel =
        Numero(Q_Parametros.FieldByName("INCLUIR_LINHA_DIGITAVEL_DANFE")) == 1;
    LblMensagem.SetVisible(linhaDigitavel);
    LblMensagem.SetCaption("Gerando o Faturamento...");
    // The calls below block the interface, so the label is given its chance to paint here.
    App().ProcessMessages();

    // Step 10: the invoices.
    db::Params p;
    p.CreateParam("seq_romaneio").SetAsFloat(romaneio);
    if (BillingPorGrupo(ramo)) {
        // The loop bills the load and each of its child loads by a call of its own, with the date:
        // load 10 with the children 11 and 12 makes three calls. The other branch makes one call,
        // for the load alone and without a date.
        p.CreateParam("data").SetAsDateTime(data);
        framework::Execute(
            framework::SqlLines({"BEGIN ", "  FOR REG IN ( SELECT R.SEQUENCIAL_ROMANEIO ",
                                 "                 FROM VELTA_VEN.ROMANEIO R ",
                                 "                WHERE R.SEQUENCIAL_ROMANEIO = :seq_romaneio ",
                                 "                   OR R.SEQUENCIAL_ROMANEIO_MESTRE = "
                                 ":seq_romaneio ) LOOP ",
                                 "       VELTA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(REG.SEQUENCIAL_"
                                 "ROMANEIO, :data); ",
                                 "  END LOOP;", "END;"}),
            p);
    } else {
        framework::Execute(
            framework::SqlLines({"BEGIN /*PRG# 4405*/ ",
                                 " VELTA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(:seq_romaneio); ", "END;"}),
            p);
    }

    // Step 11: slips and their typed line.
    Q_ContaTipoParametroCR.Close();
    // Counts the distinct accounts of remittance type 'PM' or 'PA' behind the orders' billing
    // types. A single one is enough to skip the slips for the whole load.
    Q_ContaTipoParametroCR.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
    Q_ContaTipoParametroCR.Open();
    const double contas = Numero(Q_ContaTipoParametroCR.FieldByName("QUANTIDADE_CONTAS"));
    Q_ContaTipoParametroCR.Close();
    if (contas <= 0 && linhaDigitavel && Numero(Q_Romaneio.FieldByName("QUANTIDADE_BOLETOS")) > 0) {
        LblMensagem.SetCaption("Gerando Boleto para os Títulos do Romaneio " +
                               rtl::FloatToStr(romaneio) + " ...");
        // The slips come first: the package call that follows updates the typed line from what
        // they stored. Its "commit" commits nothing here, because faturar holds
        // BlocksKeepTransaction.
        gerarBoletosRomaneio(true, romaneio);
        db::Params l;
        l.CreateParam("p_sequencial_romaneio").SetAsFloat(romaneio);
        l.CreateParam("p_codigo_empresa").SetAsFloat(empresaRomaneio);
        framework::Execute(
            framework::SqlLines(
                {" begin ",
                 "   velta_nfe.pkg_nota_fiscal.atualiza_linha_digitavel(:p_sequencial_romaneio, ",
                 "                                                      :p_codigo_empresa);     ",
                 "   commit;                                                                    ",
                 " end;  "}),
            l);
    }

    // Step 12: receivable-title numbers.
    Q_Atualiza_Nr_Titulo.ParamByName("ROMANEIO").SetAsFloat(romaneio);
    // Runs whether or not slips were made. With invoice 90001, the title "4711-2" becomes
    // "90001-2", "4711" becomes "90001", and a title made up entirely of anticipated ICMS gets
    // "ICMS Antecipado / 90001-2". Titles that already carry the right number are not written, so
    // a repeated run changes nothing.
    Q_Atualiza_Nr_Titulo.ExecSQL();

    // Step 13: marchant invoices.
    if (BillingPorGrupo(ramo)) {
        // The load counts as marchant by any of three signs: the count in the console's row, "C"
        // in that row, or "C" read now from the database.
        Q_ValidaRomaneio.Close();
        Q_ValidaRomaneio.ParamByName("sequencial_romaneio").SetAsFloat(romaneio);
        Q_ValidaRomaneio.Open();
        const std::string distribuirBanco = Q_ValidaRomaneio.FieldByName("DISTRIBUIR").AsString();
        Q_ValidaRomaneio.Close();
        if (marchant > 0 || distribuirConsole == "C" || distribuirBanco == "C") {
            // "A" distributes without asking; verificarDistribuicao has already refused an
            // undistributed load under this same setting. Any other value leaves it to the user,
            // who then works in the manual invoice screen.
            if (Q_Parametros.FieldByName("DISTRIBUICAO_MARCHANT").AsString() == "A") {
                distribuido = true;
                db::Params m;
                m.CreateParam("sequencial_romaneio").SetAsFloat(romaneio);
                m.CreateParam("data").SetAsDateTime(data);
                framework::Execute(framework::SqlLines({" BEGIN /*PRG# 4405*/ ",
                                                        " VELTA_VEN.PKG_NOTA_SAIDA.GERA_NOTA_"
                                                        "MARCHANT(:sequencial_romaneio, :data); ",
                                                        " END;  "}),
                                   m);
                Q_Atualiza_Nr_Titulo_Marchant.ParamByName("ROMANEIO").SetAsFloat(romaneio);
                // Must follow GERA_NOTA_MARCHANT, whose titles it renumbers. With invoice 500, the
                // payable "MAR123-1" becomes "MAR500-1". One without a dash takes its place in the
                // list: "MAR123" as the second title becomes "MAR500-2", because the counter also
                // advances on titles that have a dash.
                Q_Atualiza_Nr_Titulo_Marchant.ExecSQL();
            } else if (MessageDlg("Deseja distribuir?", MsgDlgType::mtConfirmation, mbYesNo) ==
                       mrYes) {
                distribuido = true;
                abrirNotaSaidaManual();
            } else {
                distribuido = false;
            }
        }
    }

    // Step 14: the automatic cargo manifest.
    if (geraMDFeAutomatico(empresaRomaneio)) {
        // Follows the same split as the invoices: for "FRIG" and "SOAP" the load and its child
        // loads one by one, otherwise the load alone.
        db::Params m;
        m.CreateParam("seq_romaneio").SetAsFloat(romaneio);
        if (BillingPorGrupo(ramo))
            framework::Execute(
                framework::SqlLines(
                    {"BEGIN ", "  FOR REG IN ( SELECT R.SEQUENCIAL_ROMANEIO ",
                     "                 FROM VELTA_VEN.ROMANEIO R ",
                     "                WHERE R.SEQUENCIAL_ROMANEIO = :seq_romaneio ",
                     "                   OR R.SEQUENCIAL_ROMANEIO_MESTRE = :seq_romaneio ) LOOP ",
                     "       VELTA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO(REG.SEQUENCIAL_ROMANEIO, "
                     "1); ",
                     "  END LOOP;", "END;"}),
                m);
        else
            framework::Execute(
                framework::SqlLines(
                    {"BEGIN  ", " VELTA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO(:seq_romaneio, 1); ",
                     "END;"}),
                m);
    }

    // Step 15: the reclassification webhook, still inside the transaction.
    enviarReclassificacaoFaturamento(rtl::FloatToStr(romaneio), "I");
}

// ---- the checks of steps 2 to 8 ------------------------------------------------

void TF_Faturamento::verificarExportacao(double romaneio) {
    // Closes the outer query on each way out, including the aborts inside the loop. A load without
    // exported items opens it empty, skips the loop and passes.
    Fecha fecha(Q_ItemPedidoExportacao);
    Q_ItemPedidoExportacao.Close();
    Q_ItemPedidoExportacao.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
    Q_ItemPedidoExportacao.Open();
    for (Q_ItemPedidoExportacao.First(); !Q_ItemPedidoExportacao.Eof();
         Q_ItemPedidoExportacao.Next()) {
        const std::string descricao =
            Q_ItemPedidoExportacao.FieldByName("DESCRICAO_PRODUTO").AsString();
        const double exportada = Numero(Q_ItemPedidoExportacao.FieldByName("QUANTIDADE_EXPORTADA"));
        // Declared inside the loop, so the item query is closed at the end of each round and the
        // next product starts from a closed query.
        Fecha fechaItem(Q_ValidaPedidoSemLeitor);
        Q_ValidaPedidoSemLeitor.Close();
        Q_ValidaPedidoSemLeitor.ParamByName("sequencial_produto")
            .SetValue(Q_ItemPedidoExportacao.FieldByName("SEQUENCIAL_PRODUTO").Value());
        Q_ValidaPedidoSemLeitor.ParamByName("sequencial_pedido")
            .SetValue(Q_ItemPedidoExportacao.FieldByName("SEQUENCIAL_PEDIDO").Value());
        Q_ValidaPedidoSemLeitor.Open();
        if (Q_ValidaPedidoSemLeitor.IsEmpty()) {
            Aviso("ATENÇÃO! Produto : " + descricao + ", não encontrato para o Faturamento!");
            rtl::Abort();
        }
        Q_ValidaPedidoSemLeitor.First();
        const double peso = Numero(Q_ValidaPedidoSemLeitor.FieldByName("QUANTIDADE_PESO"));
        // The shipped weight and the exported total must be equal, with no tolerance: 118 to bill
        // against 120.5 exported refuses the billing and names both values.
        if (peso != exportada) {
            Aviso("ATENÇÃO! O produto: " + descricao + ", possui a quantidade a faturar de ( " +
                  rtl::FloatToStr(peso) + " ) e a quantidade exportada de ( " +
                  rtl::FloatToStr(exportada) + " ) !");
            rtl::Abort();
        }
    }
}

void TF_Faturamento::verificarFrete(double romaneio) {
    // The parameter must be exactly 1; empty or any other value switches off both freight checks.
    if (Numero(Q_Parametros.FieldByName("FECHAMENTO_FRETE_FATURAMENTO")) != 1)
        return;
    db::Params p;
    p.CreateParam("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
    // Gives a row just for a load with FRETE 'E' whose freight value is empty or 0, so finding one
    // with modality 0 is already the refusal.
    const auto linha = framework::FirstRow(
        "SELECT /*PRG# 4405*/ R.CODIGO_MODALIDADE_FRETE, R.DATA_FECHAMENTO_FRETE\n"
        "  FROM VELTA_VEN.ROMANEIO R\n"
        " WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
        "   AND R.FRETE = 'E'\n"
        "   AND NVL(R.VALOR_FRETE, 0) = 0",
        p);
    if (linha && linha->Field("CODIGO_MODALIDADE_FRETE").AsFloat() == 0) {
        Aviso("ATENÇÃO! Valor do Frete não informado no Romaneio.");
        rtl::Abort();
    }
    // The second check reads the console's row and looks at the closing date instead of the value:
    // modality empty or 0 and no closing date means that the freight was never calculated.
    if (Numero(Q_Romaneio.FieldByName("CODIGO_MODALIDADE_FRETE")) == 0 &&
        Q_Romaneio.FieldByName("DATA_FECHAMENTO_FRETE").IsNull()) {
        Aviso(
            "ATENÇÃO! É necessário calcular o frete na tela de fechamento, antes de realizar o "
            "faturamento do Romaneio: " +
            rtl::FloatToStr(romaneio));
        rtl::Abort();
    }
}

void TF_Faturamento::verificarDistribuicao(double romaneio, const std::string& ramo,
                                           const std::string& distribuir, double marchant) {
    if (Q_Parametros.FieldByName("DISTRIBUICAO_MARCHANT").AsString() != "A")
        return;
    // A marchant count above 0 requires the distribution in any line of business; a "C" load
    // requires it just in "FRIG" and "SOAP".
    if (!(marchant > 0 || (distribuir == "C" && BillingPorGrupo(ramo))))
        return;
    Fecha fecha(Q_Distribuicao);
    Q_Distribuicao.Close();
    Q_Distribuicao.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
    Q_Distribuicao.Open();
    if (Q_Distribuicao.IsEmpty()) {
        ShowMessage("É necessário fazer a distribuição! ");
        rtl::Abort();
    }
}

void TF_Faturamento::verificarPesagem(double romaneio) {
    (void)romaneio;
    // A parameter other than 0 switches the check off; empty reads as 0 and leaves it on.
    if (Numero(Q_Parametros.FieldByName("DESABILITAR_PESAGEM_BALANCAO")) != 0)
        return;
    const db::Field& pesagem = Q_Romaneio.FieldByName("ID_PESAGEM");
    // A load without a weighing, marked by empty or 0, is refused just when its row makes the
    // weighing compulsory. Otherwise it passes here, and there is no gross weight to look at.
    if (pesagem.IsNull() || pesagem.AsFloat() == 0) {
        if (Numero(Q_Romaneio.FieldByName("OBRIGA_CONFERENCIA_PESAGEM")) > 0) {
            MessageDlg(
                "Atenção! Para este romaneio é obrigatório a pesagem do caminhão. Por "
                "favor, informe a pesagem para continuar com o faturamento!",
                MsgDlgType::mtError, mbOK);
            rtl::Abort();
        }
        return;
    }
    db::Params p;
    p.CreateParam("ID_PESAGEM").SetAsFloat(pesagem.AsFloat());
    // The query looks for the fault itself: a row comes back just when the gross weight is empty
    // or 0, so no row means the weighing can be used.
    const auto linha = framework::FirstRow(
        "SELECT /*PRG# 4405*/ P.ID_PESAGEM, TO_CHAR(P.DATA_CRIACAO, 'DD/MM/YYYY') DATA\n"
        "  FROM VELTA_PEC.PESAGEM P\n"
        " WHERE P.ID_PESAGEM = :ID_PESAGEM\n"
        "   AND NVL(P.PESO_BRUTO, 0) = 0",
        p);
    if (linha) {
        Aviso("ATENÇÃO! A Pesagem número " + rtl::VarToStr(linha->Field("ID_PESAGEM")) +
              " do dia " + rtl::VarToStr(linha->Field("DATA")) +
              " não possui \"Peso Bruto\" informado!");
        rtl::Abort();
    }
}

// Compares the weighed net weight with the shipped weight and stores the difference when it is
// outside the limits, or 0 when it is inside. It refuses nothing by itself; the decision falls to
// verificarLiberacaoPeso, which reads the stored value.
void TF_Faturamento::verificarDiferencaPeso(double romaneio) {
    double maximo = Numero(Q_Parametros.FieldByName("PESO_MAXIMO_BALANCAO"));
    double minimo = Numero(Q_Parametros.FieldByName("PESO_MINIMO_BALANCAO"));
    // Closed first, so that the results read below belong to this load and not to an earlier one.
    Q_Pesagem.Close();
    Q_PesoRomaneios.Close();
    Q_PesoTipoFrota.Close();
    double idPesagem = 0;
    double diferenca = 0;
    {
        abrirConsultasPesagem(romaneio);
        if (!Q_Pesagem.IsEmpty())
            idPesagem = Numero(Q_Pesagem.FieldByName("ID_PESAGEM"));
        // Limits of the fleet type replace the general ones as a pair. A limit left empty there
        // becomes 0 and does not fall back to the general parameter.
        if (!Q_PesoTipoFrota.IsEmpty()) {
            maximo = Numero(Q_PesoTipoFrota.FieldByName("PESO_MAXIMO_FROTA_BALANCAO"));
            minimo = Numero(Q_PesoTipoFrota.FieldByName("PESO_MINIMO_FROTA_BALANCAO"));
        }
        // Without a weighing or without shipped weights the difference stays 0, as there is
        // nothing to compare.
        if (idPesagem != 0 && !Q_PesoRomaneios.IsEmpty())
            diferenca = Numero(Q_Pesagem.FieldByName("PESO_LIQUIDO_PESAGEM")) -
                        Numero(Q_PesoRomaneios.FieldByName("PESO_TOTAL_EXPEDIDO"));
    }
    // The lower limit is kept as a positive number and negated here. With a maximum of 50 and a
    // minimum of 30, 1000 weighed against 1040 shipped gives -40, which is below -30 and is
    // stored; against 1020 it gives -20, and 0 is stored. A difference equal to a limit still
    // counts as inside.
    if (diferenca > maximo || diferenca < minimo * -1.0)
        atualizarDiferencaPeso(diferenca, idPesagem);
    else
        atualizarDiferencaPeso(0, idPesagem);
}

void TF_Faturamento::verificarLiberacaoPeso(double romaneio) {
    db::Params p;
    p.CreateParam("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
    // Read from the database and not from the console's row, because verificarDiferencaPeso has
    // just changed DIFERENCA_PESO there.
    const auto linha = framework::FirstRow(
        "SELECT /*PRG# 4405*/ R.DIFERENCA_PESO, R.ID_PESAGEM, R.USUARIO_LIBERACAO_PESO,\n"
        "       R.JUSTIFICATIVA_LIBERACAO_PESO\n"
        "  FROM VELTA_VEN.ROMANEIO R\n"
        " WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
        p);
    if (!linha)
        return;
    const rtl::Variant& diferenca = linha->Field("DIFERENCA_PESO");
    const rtl::Variant& pesagem = linha->Field("ID_PESAGEM");
    // Nothing to release when there is no difference or no weighing. A user or a justification
    // already recorded is enough by itself to count as released.
    if (diferenca.IsNullOrEmpty() || diferenca.AsFloat() == 0 || pesagem.IsNullOrEmpty() ||
        !linha->Field("USUARIO_LIBERACAO_PESO").IsNullOrEmpty() ||
        !linha->Field("JUSTIFICATIVA_LIBERACAO_PESO").IsNullOrEmpty())
        return;
    // The release is asked for at this point; a refusal or a cancelled release ends the billing
    // before the confirmation.
    if (!liberarDivergenciaPeso())
        rtl::Abort();
}

// Quick check before the confirmation, without locks, over the load and its child loads.
// TravaRomaneio repeats the question under the locks and is the one that decides.
bool TF_Faturamento::possuiPedidoAprovado(double romaneio) {
    db::Params p;
    p.CreateParam("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
    const auto linha = framework::FirstRow(
        "SELECT /*PRG# 4405*/ NVL(SUM(X.COUNT_TOTAL_PEDIDOS), 0) COUNT_TOTAL_PEDIDOS,\n"
        "       NVL(SUM(X.COUNT_PEDIDOS_PENDENTES), 0) COUNT_PEDIDOS_PENDENTES\n"
        "  FROM (SELECT (SELECT COUNT(1) FROM VELTA_VEN.PEDIDO P\n"
        "                 WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) "
        "COUNT_TOTAL_PEDIDOS,\n"
        "               (SELECT COUNT(1) FROM VELTA_VEN.PEDIDO P\n"
        "                 WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO\n"
        "                   AND P.SITUACAO = 'E') COUNT_PEDIDOS_PENDENTES\n"
        "          FROM VELTA_VEN.ROMANEIO R\n"
        "         WHERE NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) = "
        ":SEQUENCIAL_ROMANEIO) X",
        p);
    const double pedidos = linha ? linha->Field("COUNT_TOTAL_PEDIDOS").AsFloat() : 0;
    const double pendentes = linha ? linha->Field("COUNT_PEDIDOS_PENDENTES").AsFloat() : 0;
    // Compares the totals instead of looking for 'A'. 5 orders with 5 in 'E' are refused; 5 with 4
    // in 'E' and one already invoiced pass here, and TravaRomaneio then finds none approved. A
    // load without orders gives 0 = 0 and is refused too.
    if (pedidos == pendentes) {
        Aviso(
            "Todos os pedidos deste romaneio estão com a situação Pendente. \n"
            "Para faturar é necessário que haja pelo menos um pedido Aprovado.");
        return false;
    }
    return true;
}

// ---- private routines of the run ----------------------------------------------

void TF_Faturamento::atualizarDiferencaPeso(double diferenca, double idPesagem) {
    // The update goes by the weighing, so loads that share it receive the same difference. A load
    // that already has a release date is left as it is, which keeps its release from being wiped
    // when the billing is tried again. The COMMIT inside the block takes effect because the checks
    // run before faturar creates BlocksKeepTransaction.
    db::Params p;
    p.CreateParam("DIFERENCA").SetAsFloat(diferenca);
    p.CreateParam("ID_PESAGEM").SetAsFloat(idPesagem);
    // Committed by itself: the difference stays when a later check refuses.
    framework::Execute(
        framework::SqlLines({"BEGIN /*PRG# 4405*/",
                             "  UPDATE VELTA_VEN.ROMANEIO SET DIFERENCA_PESO = :DIFERENCA,",
                             "         USUARIO_LIBERACAO_PESO = NULL, DATA_LIBERACAO_PESO = NULL,",
                             "         JUSTIFICATIVA_LIBERACAO_PESO = NULL",
                             "   WHERE ID_PESAGEM = :ID_PESAGEM AND DATA_LIBERACAO_PESO IS NULL;",
                             "  COMMIT;", "END;"}),
        p);
}

bool TF_Faturamento::geraMDFeAutomatico(double codigoEmpresa) {
    db::Params p;
    p.CreateParam("CODIGO_EMPRESA").SetAsFloat(codigoEmpresa);
    // The setting belongs to a carrier, so the company is looked up among the carriers by its CGC.
    // A company that is not registered as a carrier gives no row, and no manifest is made.
    const auto linha = framework::FirstRow(
        " select nvl(t.gera_mdfe_automatico,0) gera_mdfe_automatico  \n"
        "   from velta_ven.transportadora t\n"
        "   join velta_fis.empresa e on t.cgc = e.cgc\n"
        "  where e.codigo_empresa = :CODIGO_EMPRESA",
        p);
    return linha && linha->Field("GERA_MDFE_AUTOMATICO").AsFloat() == 1;
}

// Makes the slips for the invoices of the load and its child loads. The invoices are handed over
// through the lists in CLAUSULA_IN, key 7 with ID_NOTA_FISCAL and key 9 with
// SEQUENCIAL_NOTA_SAIDA, so both must be filled before the slip form runs.
void TF_Faturamento::gerarBoletosRomaneio(bool SomenteLinhaDigitavel, double sequencialRomaneio) {
    // Empties both lists on each way out. It is declared first and so destroyed last, after the
    // slip form that may still need the lists. Exceptions are swallowed because one leaving a
    // destructor would end the program.
    struct Limpeza {
        ~Limpeza() {
            try {
                LimpaClausulaIn(7);
                LimpaClausulaIn(9);
            } catch (...) {
            }
        }
    } limpeza;
    Fecha fechaNotas(Q_Notas);
    Q_Notas.Close();
    Q_Notas.ParamByName("sequencial_romaneio").SetAsFloat(sequencialRomaneio);
    Q_Notas.Open();
    // Cleared before filling too, so that entries left by an earlier use do not bring in other
    // invoices.
    LimpaClausulaIn(7);
    LimpaClausulaIn(9);
    int notas = 0;
    for (Q_Notas.First(); !Q_Notas.Eof(); Q_Notas.Next()) {
        // An invoice may still lack its ID_NOTA_FISCAL. It is then left out of key 7 but goes into
        // key 9 and is counted.
        if (!Q_Notas.FieldByName("ID_NOTA_FISCAL").IsNull())
            InsereClausulaIn(7, Q_Notas.FieldByName("ID_NOTA_FISCAL").AsFloat());
        InsereClausulaIn(9, Q_Notas.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat());
        ++notas;
    }
    Q_Documentos_Financeiros.Close();
    Q_Documentos_Financeiros.Open();
    Q_Documentos_Financeiros.Close();
    if (notas == 0)
        return;
    // The slips of the billed invoices: numbered, stored with their typed
    // line, neither merged nor printed (Faturamento 1).
    RegistrarTesteFaixaNossoNumero([this](const rtl::Variant& banco, const rtl::Variant& conta) {
        // Lets the slip numbering ask the console whether a bank's number range is used up.
        // AcabouFaixaNN takes an OcupacaoConsole of its own, inside the one faturar already holds
        // during the run, so that guard has to work nested.
        return AcabouFaixaNN(banco, conta);
    });
    ui::Owned<TF_eDocImpressaoBoleto> boletos(ui::Create<TF_eDocImpressaoBoleto>(nullptr));
    // Both values must be set before GerenciarGeracaoBoleto, which takes its mode and its company
    // from the form.
    boletos->Faturamento = 1;
    boletos->Empresa = Numero(Q_Romaneio.FieldByName("CODIGO_EMPRESA"));
    (void)boletos->GerenciarGeracaoBoleto(TOperacaoBoleto::opVisualizar, false,
                                          SomenteLinhaDigitavel);
}

// Tells whether the accounts behind the listed invoices' titles are approved for slips. It reads
// the key 7 list, which the caller must have filled; with an empty list there is nothing to object
// to and the answer is true.
bool TF_Faturamento::contasBoletoHomologadas() {
    const auto grupos = framework::FirstRow(
        "SELECT COUNT(1) QUANTIDADE FROM VELTA_MAT.NOTA_SAIDA NS\n"
        " WHERE NS.ID_NOTA_FISCAL IN (SELECT NUMERO FROM VELTA.CLAUSULA_IN WHERE CHAVE = 7)");
    (void)grupos;
    db::Params p;
    // The account is the corresponding one of the title, else the title's own, else the one of its
    // bank. Grouping leaves one row per billing type and account, so 200 titles on one account
    // cost a single check.
    db::Statement s = framework::DataBase().Prepare(
        "SELECT TR.ID_ESPECIE_COBRANCA,\n"
        "       NVL(TR.SEQ_CONTA_CORRESPONDENTE, NVL(TR.SEQUENCIAL_CONTA_CORRENTE,\n"
        "           B.SEQUENCIAL_CONTA_CORRENTE)) CONTA,\n"
        "       CC.NUMERO_CONTA || '-' || CC.DIGITO CONTA_TEXTO\n"
        "  FROM VELTA_MAT.NOTA_SAIDA NS\n"
        "  JOIN VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
        "    ON RT.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA\n"
        "  JOIN VELTA_FIN.TITULO_RECEBER TR\n"
        "    ON TR.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER\n"
        "  LEFT JOIN VELTA_FIN.BANCO B ON B.CODIGO_BANCO = TR.CODIGO_BANCO\n"
        "  LEFT JOIN VELTA_FIN.CONTA_CORRENTE CC\n"
        "    ON CC.SEQUENCIAL_CONTA_CORRENTE = NVL(TR.SEQ_CONTA_CORRESPONDENTE,\n"
        "       NVL(TR.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE))\n"
        " WHERE NS.ID_NOTA_FISCAL IN (SELECT NUMERO FROM VELTA.CLAUSULA_IN WHERE CHAVE = 7)\n"
        " GROUP BY TR.ID_ESPECIE_COBRANCA,\n"
        "       NVL(TR.SEQ_CONTA_CORRESPONDENTE, NVL(TR.SEQUENCIAL_CONTA_CORRENTE,\n"
        "           B.SEQUENCIAL_CONTA_CORRENTE)), CC.NUMERO_CONTA || '-' || CC.DIGITO");
    s.Bind(p);
    struct Grupo {
        double especie, conta;
        std::string texto;
    };
    std::vector<Grupo> lista;
    // The rows are collected and the statement is reset before the first check, so
    // BoletoHomologado does not run its work while this result is still open. A title without any
    // account arrives as account 0 with the text "-", since Oracle joins empty values as nothing.
    while (s.Step())
        lista.push_back({s.IsNull(0) ? 0 : s.AsDouble(0), s.IsNull(1) ? 0 : s.AsDouble(1),
                         std::string(s.TextOf(2))});
    s.Reset();
    // Stops at the first account that is not approved; one is enough to refuse the whole set.
    for (const Grupo& g : lista)
        if (!BoletoHomologado(g.texto, true, g.especie, g.conta))
            return false;
    return true;
}

// True when some order of this very load has an item whose entry account leads to a product with a
// material and an EFD item type, and the item has at least one lot. The joins are inner, so a
// missing link anywhere in that chain counts as no reclassification. Child loads are not looked
// at.
bool TF_Faturamento::romaneioPossuiReclassificacao(double sequencialRomaneio) {
    db::Params p;
    p.CreateParam("SEQUENCIAL_ROMANEIO").SetAsFloat(sequencialRomaneio);
    const auto linha = framework::FirstRow(
        "SELECT /*PRG# 4405*/ 1 EXISTE\n"
        "  FROM VELTA_VEN.PEDIDO PE\n"
        " WHERE PE.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
        "   AND EXISTS (SELECT 1\n"
        "                 FROM VELTA_VEN.ITEM_PEDIDO IP\n"
        "                 JOIN VELTA_VEN.CONTA_CORRENTE_PRODUTO CC\n"
        "                   ON CC.SEQUENCIAL_CONTA_CORRENTE = IP.SEQ_CONTA_CORRENTE_ENTRADA\n"
        "                 JOIN VELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = "
        "CC.SEQUENCIAL_PRODUTO\n"
        "                 JOIN VELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL\n"
        "                 JOIN VELTA_FIS.TIPO_ITEM_EFD TE ON TE.ID_TIPO_ITEM_EFD = "
        "M.ID_TIPO_ITEM_EFD\n"
        "                WHERE IP.SEQUENCIAL_PEDIDO = PE.SEQUENCIAL_PEDIDO\n"
        "                  AND EXISTS (SELECT 1 FROM VELTA_VEN.ITEM_PEDIDO_LOTE L\n"
        "                                JOIN VELTA_VEN.PRODUTO PL\n"
        "                                  ON PL.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO\n"
        "                               WHERE L.SEQUENCIAL_ITEM_PEDIDO = "
        "IP.SEQUENCIAL_ITEM_PEDIDO))",
        p);
    return linha.has_value();
}

void TF_Faturamento::enviarReclassificacaoFaturamento(const std::string& romaneio,
                                                      const std::string& operacao) {
    // The load comes as text because the webhook sends it that way; the number is needed just for
    // the query.
    const double sequencial = TextoParaValor(romaneio, 0);
    // The query comes first, so the integration's configuration is looked up just for a load that
    // has something to send.
    if (!romaneioPossuiReclassificacao(sequencial) ||
        !RecursoIntegracaoConfigurado("TavoroniWebhooks", "Reclassificacao"))
        return;
    try {
        // Ties the global pointer to the object's life: set once the object exists, and back to
        // null before the object is destroyed, also when the call raises. Without it a failed call
        // would leave the pointer on freed memory.
        struct Instancia {
            Owned<TReclassificacao> objeto = Make<TReclassificacao>();
            Instancia() { Reclassificacao = objeto.get(); }
            ~Instancia() { Reclassificacao = nullptr; }
        } instancia;
        const std::string retorno =
            Reclassificacao->Post_Reclassificacao(romaneio, operacao, "FAT", "N");
        // Any answer but exactly "OK" is an error, an empty one included, and its text becomes the
        // message.
        if (retorno != "OK")
            throw rtl::Exception(retorno);
    } catch (const std::exception& erro) {
        // Adds the context to the message and raises again. In the billing this reaches faturar,
        // which rolls back, so a load whose webhook call fails is not billed.
        throw rtl::Exception("Erro ao comunicar com o WebHooks \r" + std::string(erro.what()));
    }
}
