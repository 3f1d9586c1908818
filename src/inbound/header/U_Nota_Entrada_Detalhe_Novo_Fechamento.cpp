// The inbound-invoice header: closing and reopening the invoice. One
// handler serves both (the caption of b_conferir_nota tells which); the
// shared checks run first, then closing lets the database's divergences set
// "F", "D" or "V", reopening refuses closed ledgers and puts the invoice back
// to "A". The save posts the reclassification webhook from inside its
// transaction; a failed save puts the situation back, saves again without
// the webhook and raises the error.

#include <initializer_list>
#include <string>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "integrations/Webhooks.API.Reclassificacao.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

namespace {

// The order matters: position i here matches retorno_[i], and SITUACAO must stay first because
// GravaComRetorno tests retorno_[0]. A column added here needs room in retorno_ as well.
const char* const kColunasRetorno[] = {"SITUACAO", "DESCRICAO_SITUACAO",
                                       "USUARIO_BAIXA_DIVERGENCIA", "DATA_BAIXA_DIVERGENCIA",
                                       "JUSTIFICATIVA_BAIXA_DIVERGEN"};

// Never returns normally: it ends in Abort, so callers need no return after it. During an XML
// import the message is left out and the import only meets the abort.
void Recusa(const std::string& texto, int icone = MB_ICONERROR) {
    if (!importacaoXMLEmAndamento)
        MessageBox(texto, icone == MB_ICONERROR ? ".:: Erro ::." : ".:: Atenção ::.",
                   MB_OK | icone);
    rtl::Abort();
}

}  // namespace

// Each button shares its handler with a menu item, so a check placed in the handler covers both
// ways in.
void TF_Nota_Entrada_Detalhe_Novo::ConfiguraFechamento() {
    b_conferir_nota.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::b_conferir_notaClick);
    FecharNota1.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::b_conferir_notaClick);
    b_baixar.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::b_baixarClick);
    BaixarDivergncias1.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::b_baixarClick);
    b_reabrir.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::b_reabrirClick);
    btnProtocolo.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::btnProtocoloClick);
    Protocolo1.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::btnProtocoloClick);
    ReabrirDivergncias1.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::b_reabrirClick);
    // The divergences of the invoice; with the console only those it has
    // not taken up. A closed invoice shows them resolved.
    Q_Compra.SQL().SetText(SqlLines({
        "SELECT /*PRG #1754*/ D.DESCRICAO OCORRENCIA, D.VALOR_A, D.VALOR_B, D.TIPO,",
        "       D.ID_NOTA_ENTRADA_DIVERGENCIA, N.SITUACAO SITUACAO_NOTA,",
        "       CASE WHEN N.SITUACAO IN ('F', 'C', 'R') THEN 'R' ELSE 'P' END SITUACAO",
        "  FROM VELTA_MAT.NOTA_ENTRADA_DIVERGENCIA D",
        "  JOIN VELTA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA",
        " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
        "   AND (NVL(:CONSOLE, 0) = 0 OR NOT EXISTS (SELECT 1",
        "        FROM VELTA_MAT.NOTA_ENTRADA_OCORR_ITEM I",
        "       WHERE I.ID_NOTA_ENTRADA_DIVERGENCIA = D.ID_NOTA_ENTRADA_DIVERGENCIA))",
        " ORDER BY D.ID_NOTA_ENTRADA_DIVERGENCIA",
    }));
    // The parameter is filled at every open, so a changed setting takes effect with the next
    // reload. Without a parameter row it stays null, NVL turns it into 0 and all divergences show;
    // with 1, those already linked in NOTA_ENTRADA_OCORR_ITEM drop out. The cast relies on this
    // handler being attached to a query.
    Q_Compra.BeforeOpen = [](db::Dataset& d) {
        auto& q = static_cast<db::Query&>(d);
        rtl::Variant console = rtl::Variant::Null();
        if (F_Nota_Entrada_Novo != nullptr &&
            F_Nota_Entrada_Novo->Q_NotaEntradaParametro.Active() &&
            !F_Nota_Entrada_Novo->Q_NotaEntradaParametro.IsEmpty())
            console = F_Nota_Entrada_Novo->Q_NotaEntradaParametro
                          .FieldByName("UTILIZA_CONSOLE_DIVERGENCIA")
                          .Value();
        q.ParamByName("CONSOLE").SetValue(console);
    };
    grd_Conferencia.SetParent(&tbsDivergenciaNota);
    grd_Conferencia.SetAlign(Align::alClient);
    grd_Conferencia.SetDataSource(&DS_Compra);
    grd_Conferencia.SetReadOnly(true);
    grd_Conferencia.AddColumn("TIPO", "Tipo", 40);
    grd_Conferencia.AddColumn("OCORRENCIA", "Ocorrência", 500);
    grd_Conferencia.AddColumn("VALOR_A", "Valor A", 100);
    grd_Conferencia.AddColumn("VALOR_B", "Valor B", 100);
}

// Does nothing outside edit mode. Otherwise it saves and goes straight back to editing, so the
// caller can continue to set fields.
void TF_Nota_Entrada_Detalhe_Novo::GravaEEdita() {
    if (Editando()) {
        Grava();
        Nota().Edit();
    }
}

// Whatever is neither "A" nor "C" reads as denied, an empty letter included, so callers should
// pass a letter only when they have one.
std::string TF_Nota_Entrada_Detalhe_Novo::descricaoSituacaoSefaz(const std::string& letra) {
    if (letra == "A")
        return "AUTORIZADA";
    if (letra == "C")
        return "CANCELADA";
    return "DENEGADA";
}

void TF_Nota_Entrada_Detalhe_Novo::b_conferir_notaClick(Component*) {
    // Clears what an earlier attempt may have left behind. With both values at "N", the
    // intermediate saves made by the checks below post no webhook.
    Tipo_Operacao = "N";
    EnviaWebHooks = "N";
    vinculoOcorrencia_.reset();
    lotesFechamento_.clear();
    db::Dataset& nota = Nota();
    // The caption is compared as a whole, with its accelerator mark, so changing the button's text
    // would turn a close into a reopening. An import closes regardless of the caption.
    const bool fechar = importacaoXMLEmAndamento || b_conferir_nota.Caption() == "&Fechar Nota";
    // The document's situation at SEFAZ, when the company checks it before
    // closing, and the recipient's confirmation.
    if (fechar) {
        // An empty text means there is no objection; any other text is itself the reason shown to
        // the user.
        const std::string recusa = verificaSituacaoSefazFechamento();
        if (!recusa.empty())
            Recusa(recusa);
        verificaConsoleDivergencia();
        verificaQuebraPeso();
    }
    // The shared steps.
    if (!nota.FieldByName("IMPORTACAO_TAVORONI_API").IsNull())
        Recusa(
            "Esse Documento foi importado pela API Contábil e não pode ser Reaberto! Para "
            "manutenção utilizar o cadastro de Manutenção Nota Entrada! ");
    // Stands before the first save of this handler, so a missing rule stops the operation with
    // nothing written by it.
    verificaRegraFinanceira();
    if (!importacaoXMLEmAndamento && nota.FieldByName("DATA_EMISSAO").IsNull())
        Recusa("Data de Emissão deve ser preenchida! ");
    // Saved here so that the tax calculation and the queries that follow work on the values on the
    // screen.
    GravaEEdita();
    if (nota.FieldByName("IMPORTADA").AsString() == "1")
        RefazTributacaoAutomatica();
    if (nota.FieldByName("ORIGEM").AsString() == "A")
        Recusa(
            "Essa Nota de Entrada foi gerada automaticamente pelo sistema e não poderá ser "
            "reaberta. Por favor Verifique.",
            MB_ICONWARNING);
    // A closed invoice bound to a return note whose NF-e stands cannot be
    // reopened; a cancelled return NF-e no longer holds the import.
    {
        db::Params p;
        p.CreateParam("NOTA").SetValue(nota.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
        const auto devolucao = framework::FirstRow(
            "SELECT /*PRG #1754*/ NFE.SITUACAO FROM VELTA_MAT.ENTRADA_NOTA_DEVOLUCAO E"
            " JOIN VELTA_MAT.NOTA_DEVOLUCAO NE"
            "   ON NE.SEQUENCIAL_NOTA_DEVOLUCAO = E.SEQUENCIAL_NOTA_DEVOLUCAO"
            " JOIN VELTA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = NE.SEQUENCIAL_NOTA_SAIDA"
            " JOIN VELTA_NFE.NOTA_FISCAL NFE ON NFE.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL"
            " WHERE E.SEQUENCIAL_NOTA_ENTRADA = :NOTA ORDER BY E.ID_ENTRADA_NOTA_DEVOLUCAO",
            p);
        // Three outcomes: without a link nothing happens; a link whose NF-e is not "C" refuses
        // only an invoice already in "F", so an open one can still be closed; a link with "C"
        // clears IMPORTADA. FirstRow looks at one link, the one with the lowest
        // ID_ENTRADA_NOTA_DEVOLUCAO.
        if (devolucao) {
            if (devolucao->Field("SITUACAO").AsString() != "C") {
                if (Situacao() == "F")
                    Recusa(
                        "Atenção! Não é possivel reabrir a Nota, pois a mesma esta vinculada a uma "
                        "Nota de Devolução. \r\nPor favor, verifique!");
            } else {
                if (!Editando())
                    nota.Edit();
                // With IMPORTADA at 0, Verifica_Divergencia later skips the average cost step for
                // this invoice.
                nota.FieldByName("IMPORTADA").SetAsFloat(0);
            }
        }
    }
    // The return lots end their processing with the close.
    if (fechar)
        lotesFechamento_ = lotesDevolucao();
    // The snapshot is taken after the checks and before FechaNota or ReabreNota changes these
    // fields. Taken later, it would hold the new situation and GravaComRetorno could not go back.
    for (std::size_t i = 0; i < std::size(kColunasRetorno); ++i)
        retorno_[i] = nota.FieldByName(kColunasRetorno[i]).Value();
    if (fechar)
        FechaNota();
    else
        ReabreNota();
}

// A return by weight break without a physical reception: a weight
// difference beyond the company's limit is adjusted before closing (the
// import closes and marks it).
void TF_Nota_Entrada_Detalhe_Novo::verificaQuebraPeso() {
    // The visible group box marks an invoice this check applies to; for the others no query is
    // run.
    if (!grbBoletimOcorrencia.Visible())
        return;
    // Closed and opened again because the parameters depend on the company of this invoice.
    Q_Parametros.Close();
    Q_Parametros.ParamByName("CODIGO_EMPRESA")
        .SetValue(Nota().FieldByName("CODIGO_EMPRESA").Value());
    Q_Parametros.Open();
    const rtl::Variant chave = ChaveFechamento();
    db::Params p;
    p.CreateParam("NOTA").SetValue(chave);
    const auto boletim = framework::FirstRow(
        "SELECT /*PRG #1754*/ NVL(B.GERA_RECEPCAO_FISICA, 0) GERA_RECEPCAO_FISICA,"
        " NVL(M.QUEBRA_PESO, 0) QUEBRA_PESO FROM VELTA_VEN.BOLETIM_OCORRENCIA_DEV B"
        " JOIN VELTA_VEN.MOTIVO_DEVOLUCAO_VENDA M"
        "   ON M.CODIGO_MOTIVO_DEVOLUCAO_VENDA = B.CODIGO_MOTIVO_DEVOLUCAO_VENDA"
        " WHERE B.SEQUENCIAL_NOTA_ENTRADA = :NOTA ORDER BY B.ID_BOLETIM_OCORRENCIA_DEV",
        p);
    // The pointer is null when the query is not open or lacks the column, and the test below
    // treats that like a limit that was not set.
    const db::Field* limite =
        Q_Parametros.Active() ? Q_Parametros.FindField("LIMITE_QUEBRA_PESO") : nullptr;
    // The check goes on only for a report without physical reception, a reason marked with
    // QUEBRA_PESO 1 and a limit above zero. A null or zero limit switches it off.
    if (!boletim || boletim->Field("GERA_RECEPCAO_FISICA").AsFloat() != 0 ||
        boletim->Field("QUEBRA_PESO").AsFloat() != 1 || limite == nullptr || limite->IsNull() ||
        limite->AsFloat() <= 0)
        return;
    // The limit is not compared here: the database function works out the differences, and a
    // single row with DIFERENCA_AJUSTE_MANUAL of 1 or more is enough.
    if (!framework::FirstRow("SELECT /*PRG #1754*/ 1 FROM"
                             " TABLE(VELTA_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA(:NOTA)) D"
                             " WHERE D.DIFERENCA_AJUSTE_MANUAL >= 1",
                             p))
        return;
    if (importacaoXMLEmAndamento) {
        encontrouDivergencia = true;
        return;
    }
    Recusa(
        "Existe divergência, por favor verificar na aba conferência, detalhes da recepção física "
        "(Diferença)!");
}

// A return under the financial return rule names it before it is closed or
// reopened.
void TF_Nota_Entrada_Detalhe_Novo::verificaRegraFinanceira() {
    // An ItemIndex of -1 means no choice, while 0 is already the first rule, hence the comparison
    // with >= 0.
    if (!Q_BO.Active() || Q_BO.IsEmpty() || !GRB_RegraFinanceira.Visible() ||
        cxDB_RegraFinanceira.ItemIndex() >= 0)
        return;
    // The flag has to be set before Recusa, which leaves by an exception. Unlike the weight check,
    // this one also stops an import.
    if (importacaoXMLEmAndamento)
        encontrouDivergencia = true;
    Recusa("Atenção! Para continuar escolha a Regra Financeira na aba Dados!", MB_ICONWARNING);
}

void TF_Nota_Entrada_Detalhe_Novo::FechaNota() {
    // The message has already been shown by the check itself, so only the abort is left to do.
    if (verificaInventarioFinalizado("Fechar"))
        rtl::Abort();
    Verifica_Divergencia();
    // Set only after the divergence check, so a save made inside that check still sees "N" and
    // posts nothing. The save below then runs as a close.
    Tipo_Operacao = "I";
    // The occurrence links and the return lots are written in the save's
    // transaction: a failed save leaves none.
    db::Database& base = framework::DataBase();
    // A transaction already running is joined, since a second start is not wanted.
    if (!base.InTransaction())
        base.StartTransaction();
    try {
        GravaVinculosFechamento();
    } catch (...) {
        if (base.InTransaction())
            base.Rollback();
        // The bare throw passes the original exception on with its type, so an abort stays an
        // abort for the caller.
        throw;
    }
    // If the save fails its exception leaves this method, and the screen is not refreshed as if
    // the close had succeeded.
    GravaComRetorno();
    AtualizaTelaAposGravar();
}

void TF_Nota_Entrada_Detalhe_Novo::ReabreNota() {
    db::Dataset& nota = Nota();
    const double chave = nota.FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsFloat();
    // The checks run in this order and stop at the first refusal, so the user sees one reason at a
    // time. All of them come before the transaction starts and before a field changes.
    if (verificaInventarioFinalizado("Reabrir") || verificaApuracaoEncerrada(chave) ||
        verificaAprovacaoFinanceira())
        rtl::Abort();
    // The reopening's database work and its save are one transaction.
    db::Database& base = framework::DataBase();
    // Remembers who opened the transaction. Only one opened here is committed or rolled back
    // below; one that was already running is left to its owner.
    const bool propria = !base.InTransaction();
    if (propria)
        base.StartTransaction();
    try {
        db::Params p;
        p.CreateParam("SEQUENCIAL_NOTA").SetAsFloat(chave);
        base.ExecSQL(
            "BEGIN VELTA.PKG_RPL.ENABLE_REPLICATION_MODE; "
            "VELTA_FIN.PKG_TITULO_PAGAR.APAGAR_ITENS_OBS_TITULO(:SEQUENCIAL_NOTA); "
            "VELTA.PKG_RPL.DISABLE_REPLICATION_MODE; END;",
            p);
        // The return lots and the physical reception of the invoice's goods
        // are open again.
        MarcaLotesDevolucao(lotesDevolucao(), false);
        db::Params r;
        r.CreateParam("NOTA").SetValue(nota.FieldByName("NOTA_ENTRADA").Value());
        r.CreateParam("SERIE").SetValue(nota.FieldByName("SERIE").Value());
        base.ExecSQL(
            "BEGIN UPDATE VELTA_VEN.RECEPCAO_PRODUTO SET DATA_FIM_PROCESSO = NULL,"
            " USUARIO_FIM_PROCESSO = NULL WHERE NUMERO_NOTA_ENTRADA = :NOTA AND SERIE = :SERIE;"
            " END;",
            r);
        // The database blocks above do not touch the header record, which may have left edit mode,
        // so it is ensured before the fields are set.
        if (!Editando())
            nota.Edit();
        nota.FieldByName("SITUACAO").SetAsString("A");
        nota.FieldByName("DESCRICAO_SITUACAO").SetAsString("Aberta");
        // The traces of an earlier write-off go, so the next close does not carry an old user,
        // date or justification.
        for (const char* c : {"USUARIO_BAIXA_DIVERGENCIA", "DATA_BAIXA_DIVERGENCIA",
                              "JUSTIFICATIVA_BAIXA_DIVERGEN"})
            nota.FieldByName(c).Clear();
        nota.FieldByName("VALOR_RESSARCIMENTO").SetAsFloat(0);
        // "D" and "S" have to be set before the save, since the webhook is posted from within it.
        // A reopening is armed every time, whereas a close is armed only when it reaches "F".
        Tipo_Operacao = "D";
        EnviaWebHooks = "S";
        GravaComRetorno();
        // InTransaction is asked again because the transaction may have ended in the meantime, and
        // then there is nothing to commit.
        if (propria && base.InTransaction())
            base.Commit();
    } catch (...) {
        if (propria && base.InTransaction())
            base.Rollback();
        throw;
    }
    AtualizaTelaAposGravar();
}

// Needs the snapshot made in b_conferir_notaClick. For example, an invoice in "A" is set to "F"
// and its webhook fails: the five fields return to their old values, "A" is saved, and the error
// still reaches the caller.
void TF_Nota_Entrada_Detalhe_Novo::GravaComRetorno() {
    db::Dataset& nota = Nota();
    try {
        if (!Editando())
            nota.Edit();
        Grava();
        nota.Edit();
    } catch (...) {
        // The failed save may have left the dataset in either mode, and the old values can be put
        // back only while editing.
        if (!Editando())
            nota.Edit();
        if (importacaoXMLEmAndamento)
            encontrouDivergencia = true;
        // An empty old situation means there is no usable snapshot, so the fields keep their
        // present values.
        if (!retorno_[0].IsNullOrEmpty())
            for (std::size_t i = 0; i < std::size(kColunasRetorno); ++i)
                nota.FieldByName(kColunasRetorno[i]).SetValue(retorno_[i]);
        // Must come before the second Grava, which would otherwise try the same webhook again and
        // could fail for the same reason.
        EnviaWebHooks = "N";
        Grava();
        nota.Edit();
        // Raised again after the repair, so callers do not go on as though the operation had
        // worked.
        throw;
    }
}

void TF_Nota_Entrada_Detalhe_Novo::AtualizaTelaAposGravar() {
    const std::string situacao = Situacao();
    // "F", "C", "R" and "O" lock the screen; "A", "D" and "V" leave it editable.
    const bool aberta = situacao != "F" && situacao != "C" && situacao != "R" && situacao != "O";
    ativaDesativaTela(aberta);
    if (aberta)
        verificaPropriedadeRural();
    // The titles are reloaded only while their tab is in front. The page does not change here, so
    // its change handler is called by hand to refresh the tab.
    if (PageControl1.ActivePage() == &TabSheetCusto) {
        ReabreComNota(Q_Titulo_Pagar, "SEQUENCIAL_NOTA_ENTRADA");
        PageControl1Change(&PageControl1);
    }
    // Comes after ativaDesativaTela and has the last word on this button in this method: it is
    // enabled for "D" as well as for "V".
    b_baixar.SetEnabled(situacao == "D" || situacao == "V");
    exibeConsultaSefaz();
    aplicaFreteCategoria();
}

// A finished stock inventory counted after the entry date: the stock of that
// date is settled.
bool TF_Nota_Entrada_Detalhe_Novo::verificaInventarioFinalizado(const std::string& operacao) {
    // The word selects the date rule and also goes into the message, so it must be one of these
    // two. Any other answers false without a query.
    if (operacao != "Fechar" && operacao != "Reabrir")
        return false;
    // The reopening rule is the stricter one on the base date's own day. For an entry on day 10 at
    // midnight and a base date of day 10 at 14:00, closing compares 10 < 10 and passes, while
    // reopening finds midnight before 14:00 and refuses. When the end of the count is used,
    // reopening also covers an invoice entered and created on the same day, no later than that
    // end.
    const std::string datas =
        operacao == "Fechar"
            ? "((P.UTILIZA_DATA_BASE_INVENTARIO = 1 AND NE.DATA_ENTRADA < "
              "TRUNC(I.DATA_BASE_ESTOQUE)) OR (P.UTILIZA_DATA_BASE_INVENTARIO = 0 AND "
              "NE.DATA_ENTRADA < TRUNC(I.DATA_FIM_CONTAGEM)))"
            : "((P.UTILIZA_DATA_BASE_INVENTARIO = 1 AND NE.DATA_ENTRADA <= I.DATA_BASE_ESTOQUE) OR "
              "(P.UTILIZA_DATA_BASE_INVENTARIO = 0 AND NE.DATA_ENTRADA < "
              "TRUNC(I.DATA_FIM_CONTAGEM)) OR (P.UTILIZA_DATA_BASE_INVENTARIO = 0 AND "
              "NE.DATA_ENTRADA = TRUNC(NE.DATA_CRIACAO) AND NE.DATA_CRIACAO <= "
              "I.DATA_FIM_CONTAGEM))";
    db::Params p;
    p.CreateParam("NOTA").SetValue(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    // Several items may lead to the same inventory, so DISTINCT folds them together; the lowest
    // ID_INVENTARIO is the one named in the message.
    const auto linha = framework::FirstRow(
        SqlLines({
            "SELECT /*PRG #1754*/ DISTINCT I.ID_INVENTARIO",
            "  FROM VELTA_MAT.NOTA_ENTRADA NE",
            "  JOIN VELTA_MAT.ITEM_ENTRADA IE ON IE.SEQUENCIAL_NOTA_ENTRADA = "
            "NE.SEQUENCIAL_NOTA_ENTRADA",
            "  JOIN VELTA_MAT.MATERIAL MA ON MA.CODIGO_MATERIAL = IE.CODIGO_MATERIAL",
            "  JOIN VELTA_VEN.PRODUTO PR ON PR.CODIGO_MATERIAL = MA.CODIGO_MATERIAL",
            "  JOIN VELTA_PCP.INVENTARIO_PRODUTO IP ON IP.SEQUENCIAL_PRODUTO = "
            "PR.SEQUENCIAL_PRODUTO",
            "  JOIN VELTA_PCP.INVENTARIO I ON I.ID_INVENTARIO = IP.ID_INVENTARIO",
            "  JOIN VELTA_PCP.PARAMETROS P ON P.CODIGO_EMPRESA = NE.CODIGO_EMPRESA",
            "  JOIN VELTA_MAT.ALMOXARIFADO AL ON AL.CODIGO_ALMOXARIFADO = I.CODIGO_ALMOXARIFADO",
            "   AND AL.CODIGO_EMPRESA = NE.CODIGO_EMPRESA",
            "  JOIN VELTA_MAT.CATEGORIA_NOTA_ENTRADA CN",
            "    ON CN.SEQUENCIAL_CATEGORIA_ENTRADA = NE.SEQUENCIAL_CATEGORIA_ENTRADA",
            "   AND CN.ATUALIZA_ESTOQUE_ENTRADA = 'N'",
            " WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND I.SITUACAO = 2 AND " + datas,
            " ORDER BY I.ID_INVENTARIO",
        }),
        p);
    if (!linha)
        return false;
    MessageBox("Atenção! Não é possível " + operacao + " a Nota pois existe o Inventário " +
                   linha->Field("ID_INVENTARIO").AsString() +
                   " finalizado com data posterior a data de Entrada da Nota.",
               ".:: Atenção ::.", MB_OK | MB_ICONERROR);
    return true;
}

// Answers true after showing the reason, so the caller only has to abort. A period counts as
// closed once its DATA_FECHAMENTO is filled.
bool TF_Nota_Entrada_Detalhe_Novo::verificaApuracaoEncerrada(double sequencial) {
    db::Params p;
    p.CreateParam("NOTA").SetAsFloat(sequencial);
    p.CreateParam("CODIGO_EMPRESA").SetValue(Nota().FieldByName("CODIGO_EMPRESA").Value());
    // The two searches differ only in their view and their table, and such names cannot be bound
    // as parameters, so they are joined into the text. The values are bound, and both calls share
    // p through the reference.
    const auto contagem = [&p](const char* livro, const char* apuracao) {
        const auto linha = framework::FirstRow(
            std::string("SELECT /*PRG #1754*/ COUNT(1) QUANTIDADE FROM VELTA_MAT.NOTA_ENTRADA NE"
                        " JOIN VELTA_MAT.ITEM_ENTRADA I ON I.SEQUENCIAL_NOTA_ENTRADA = "
                        "NE.SEQUENCIAL_NOTA_ENTRADA JOIN ") +
                livro + " NEI ON NEI.ID_ITEM_NOTA = I.SEQUENCIAL_ITEM_ENTRADA JOIN " + apuracao +
                " A ON NE.DATA_ENTRADA BETWEEN A.DATA_INICIAL AND A.DATA_FINAL"
                " AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA AND A.DATA_FECHAMENTO IS NOT NULL"
                " WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :NOTA",
            p);
        return linha ? linha->Field("QUANTIDADE").AsFloat() : 0.0;
    };
    // Only zero or more than zero matters: the number counts joined rows, not invoices.
    const bool icms = contagem("VELTA_FIS.V_NOTA_ENTRADA_ICMS", "VELTA_FIS.APURACAO_ICMS") > 0;
    const bool pis =
        contagem("VELTA_FIS.V_NOTA_ENTRADA_PIS_COFINS", "VELTA_FIS.APURACAO_PIS_COFINS") > 0;
    // Both results are known before a text is chosen, so two closed periods give one message
    // naming both. A text still empty afterwards means that neither is closed.
    std::string texto;
    if (icms && pis)
        texto =
            "Não é possível reabrir a nota porque as Apurações ICMS/IPI e PIS/COFINS deste "
            "período já estão fechadas. Por favor, reabra as apurações para prosseguir com a "
            "reabertura da Nota!";
    else if (icms)
        texto =
            "Não é possível reabrir a nota porque a Apuração ICMS/IPI deste período já está "
            "fechada. Por favor, reabra a apuração para prosseguir com a reabertura da Nota!";
    else if (pis)
        texto =
            "Não é possível reabrir a nota porque a Apuração PIS/COFINS deste período já está "
            "fechada. Por favor, reabra a apuração para prosseguir com a reabertura da Nota!";
    if (texto.empty())
        return false;
    MessageBox(texto, ".:: Erro ::.", MB_OK | MB_ICONERROR);
    return true;
}

// Every join is an inner one, so a component counts only if its own material and the material of
// the item it belongs to both have a product. One such row is enough.
bool TF_Nota_Entrada_Detalhe_Novo::possuiItemEntradaComposto(double sequencial) {
    db::Params p;
    p.CreateParam("NOTA").SetAsFloat(sequencial);
    return framework::FirstRow(
               "SELECT /*PRG #1754*/ 1 FROM VELTA_MAT.ITEM_ENTRADA_COMPOSTO I"
               " JOIN VELTA_MAT.ITEM_ENTRADA IE ON IE.SEQUENCIAL_ITEM_ENTRADA = "
               "I.SEQUENCIAL_ITEM_ENTRADA"
               " JOIN VELTA_MAT.MATERIAL MC ON MC.CODIGO_MATERIAL = I.CODIGO_MATERIAL"
               " JOIN VELTA_VEN.PRODUTO PC ON PC.CODIGO_MATERIAL = MC.CODIGO_MATERIAL"
               " JOIN VELTA_MAT.MATERIAL MI ON MI.CODIGO_MATERIAL = IE.CODIGO_MATERIAL"
               " JOIN VELTA_VEN.PRODUTO PI ON PI.CODIGO_MATERIAL = MI.CODIGO_MATERIAL"
               " WHERE IE.SEQUENCIAL_NOTA_ENTRADA = :NOTA",
               p)
        .has_value();
}

// Posted only by a close ("I") or a reopening ("D") armed for it, of an
// invoice with composed items, when the integration resource is set.
void TF_Nota_Entrada_Detalhe_Novo::enviaWebhookReclassificacao(bool excluido) {
    // All of these must hold before the item query is made. An ordinary save ends here, because
    // its operation or its "S" is missing.
    if (excluido || MainTable == nullptr ||
        !RecursoIntegracaoConfigurado("TavoroniWebhooks", "Reclassificacao") ||
        (Tipo_Operacao != "I" && Tipo_Operacao != "D") || EnviaWebHooks != "S")
        return;
    const double chave = Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsFloat();
    if (!possuiItemEntradaComposto(chave))
        return;
    try {
        TReclassificacao reclassificacao;
        const std::string resposta =
            reclassificacao.Post_Reclassificacao(rtl::FloatToStr(chave), Tipo_Operacao, "NF", "N");
        // Any answer but "OK" becomes an error, thrown inside the try so that the last handler
        // adds its prefix: the answer "X" reaches the user as "Erro ao comunicar com o WebHooks
        // X". That exception makes the surrounding save fail.
        if (resposta != "OK")
            throw rtl::Exception(resposta);
        // Disarmed only after success, so a later save of the same invoice does not post the same
        // operation twice.
        EnviaWebHooks = "N";
    } catch (const rtl::EAbort&) {
        // This handler has to stand before the general one, which would turn a silent abort into a
        // visible communication error.
        throw;
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Erro ao comunicar com o WebHooks ") + e.what());
    }
}
