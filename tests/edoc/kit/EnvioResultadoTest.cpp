// SEFAZ's answer about one invoice as the console applies it: the result
// record, the contingency registration, the invoice's situation and the
// result line of the log; the database routines the writes go through.

#include <gtest/gtest.h>

#include "../EnvioFixture.h"
#include "platform/db/Params.h"
#include "platform/fiscalkit/AccessKey.h"

using namespace velta;
using namespace velta::test;

namespace {

// Builds the answer as it arrives, before the console has interpreted it. Protocol and date
// default to empty, so a case that leaves them out stands for an answer that came without them.
TRetornoManager Bruto(const std::string& chave, const std::string& cStat,
                      const std::string& xMotivo, const std::string& protocolo = {},
                      const std::string& data = {}) {
    TRetornoManager r;
    r.chaveAcesso = chave;
    r.situacao = cStat;
    r.descricaoSituacao = xMotivo;
    r.protocolo = protocolo;
    r.dataAutorizacao = data;
    return r;
}

}  // namespace

// Each case runs the same three calls in order: tratarRetornoContingencia fills r from the raw
// answer, atualizarSituacaoNFe writes r to the invoice, and exibirResultadoNFe logs it. The later
// two work on what the first left in r, so the order matters.
TEST_F(EnvioTest, EachAnswerSetsItsSituationAndItsLogLine) {
    struct Caso {
        TRetornoManager bruto;
        // Every invoice starts in "P", so an expected "P" means that the answer did not move it.
        std::string situacao;  // the invoice's letter afterwards
        std::string linha;     // colour|text of the result line
    };
    // The order counts: the nth case is stored as invoice n, and the checks after the loop refer
    // to invoices by that number. A case inserted in the middle shifts them; add new ones at the
    // end.
    const Caso casos[] = {
        {Bruto(kChave1, "100", "Autorizado o uso da NF-e", "135240000000001",
               "17/12/2026 10:11:12"),
         "A", "32768|NFe: 000000101 : Autorizado o uso da NF-e"},
        // An authorisation without its protocol is not recorded.
        {Bruto(kChave1, "100", "Autorizado o uso da NF-e"), "P",
         "255|NFe: 000000101 : Código 100  Autorizado o uso da NF-e (autorização sem protocolo "
         "ou data: a NFe permanece em Processamento)"},
        {Bruto(kChave1, "110", "Uso Denegado", "135240000000002", "17/12/2026 10:11:12"), "G",
         "255|NFe: 000000101 : Código 110  Uso Denegado"},
        // Authorised out of time: authorised, with its protocol.
        {Bruto(kChave1, "150", "Autorizado o uso da NF-e, autorizacao fora de prazo",
               "135240000000003", "17/12/2026 10:11:12"),
         "A", "32768|NFe: 000000101 : Autorizado o uso da NF-e, autorizacao fora de prazo"},
        // Use denied for the issuer's or the recipient's situation: denied,
        // never back to typing, with SEFAZ's reason.
        {Bruto(kChave1, "301", "Uso Denegado: Irregularidade fiscal do emitente", "135240000000004",
               "17/12/2026 10:11:12"),
         "G", "255|NFe: 000000101 : Código 301  Uso Denegado: Irregularidade fiscal do emitente"},
        {Bruto(kChave1, "302", "Uso Denegado: Irregularidade fiscal do destinatario",
               "135240000000005", "17/12/2026 10:11:12"),
         "G",
         "255|NFe: 000000101 : Código 302  Uso Denegado: Irregularidade fiscal do destinatario"},
        // Authorised out of time without its protocol: not authorised.
        {Bruto(kChave1, "150", "Autorizado fora de prazo", "", "17/12/2026 10:11:12"), "P",
         "255|NFe: 000000101 : Código 150  Autorizado fora de prazo (autorização sem protocolo "
         "ou data: a NFe permanece em Processamento)"},
        {Bruto(kChave1, "105", "Lote em processamento"), "P",
         "255|NFe: 000000101 : Código 105  Lote em processamento"},
        {Bruto(kChave1, "539", "Rejeicao: Duplicidade de NF-e"), "D",
         "255|NFe: 000000101 : Código 539  Rejeicao: Duplicidade de NF-e"},
        // A code without a letter changes nothing.
        {Bruto(kChave1, "", "sem codigo"), "P", "0|NFe: 000000101 : Código   sem codigo"},
    };
    TF_eDoc_Nativo& c = Cria();
    int id = 0;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.linha);
        // Incremented before use, so the first case is invoice 1. Each case gets a row of its own,
        // which is still there to be read after the loop.
        ++id;
        NotaComChave(id, 101, "", "P");
        TRetornoManager r;
        c.tratarRetornoContingencia(id, caso.bruto, r, "Normal");
        c.atualizarSituacaoNFe(r, true);
        // Empties the log after the first two calls, so that the comparison below sees just the
        // result line.
        c.RichProgresso.Clear();
        c.exibirResultadoNFe(r, "NFe");
        EXPECT_EQ(Coluna(id, "SITUACAO"), caso.situacao);
        // The whole log is compared, so a second line would fail the case as well as a wrong
        // colour or text.
        EXPECT_EQ(Log(c), std::vector<std::string>{caso.linha});
        // Bruto sets neither number nor model; both must have been filled in while the answer was
        // handled.
        EXPECT_EQ(r.numero_documento, "000000101");
        EXPECT_EQ(r.modeloDocumento, "55");
        // The description is empty exactly when the answer has no code, which here is the last
        // case.
        EXPECT_EQ(r.descricaoSituacao.empty(), caso.bruto.situacao.empty());
    }
    EXPECT_EQ(Coluna(1, "NUMERO_PROTOCOLO"), "135240000000001");
    EXPECT_EQ(Coluna(1, "TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS')"),
              "17/12/2026 10:11:12");
    // Applying an answer does not record who transmitted the invoice, even when it authorises it.
    EXPECT_EQ(Coluna(1, "USUARIO_TRANSMISSAO"), "");
    EXPECT_EQ(Coluna(2, "NUMERO_PROTOCOLO"), "");
    // Invoices 3, 5 and 6 are the denials, codes 110, 301 and 302; each must carry a denial date.
    EXPECT_FALSE(Coluna(3, "DATA_DENEGACAO").empty());
    EXPECT_EQ(Coluna(4, "NUMERO_PROTOCOLO"), "135240000000003");
    EXPECT_FALSE(Coluna(5, "DATA_DENEGACAO").empty());
    EXPECT_FALSE(Coluna(6, "DATA_DENEGACAO").empty());
    // Invoice 7 came with a date but no protocol: the date alone does not authorise it.
    EXPECT_EQ(Coluna(7, "NUMERO_PROTOCOLO"), "");
}

// Recognition depends on the mode as well as the text: "124 EPEC" registers under EPEC but not
// under Normal, and under FS-DA a reason that lacks the code 999 is not taken as a registration.
TEST_F(EnvioTest, ContingencyRegistrationsAreRecognisedByTheirReason) {
    struct Caso {
        std::string modo, cStat, motivo;
        bool registrada;
        std::string descricao;  // descricaoRetorno afterwards
    };
    const Caso casos[] = {
        {"FS-DA", "999", "NFE REGISTRADA 999", true, "NFe emitida em Contingência FS-DA"},
        {"FS-DA", "999", "Registrada sem codigo", false, "Registrada sem codigo"},
        {"EPEC", "124", "124 - EPEC RECEBIDO PELO AMBIENTE NACIONAL", true,
         "NFe emitida em Contingência EPEC"},
        {"EPEC", "124", "124 EPEC enviado ao AN", true, "NFe emitida em Contingência EPEC"},
        {"CONTINGENCIA", "1", "MDFe registrada", true, "MDFe emitido em Contingência"},
        {"Normal", "124", "124 EPEC RECEBIDO", false, "124 EPEC RECEBIDO"},
    };
    TF_eDoc_Nativo& c = Cria();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.modo + " " + caso.motivo);
        TRetornoManager r;
        c.tratarRetornoContingencia(7, Bruto(kChave1, caso.cStat, caso.motivo), r, caso.modo);
        // Both conditions must hold for a registration, so a false case passes as soon as one of
        // them fails.
        EXPECT_EQ(r.situacao == "P" && r.descricaoFormaEmissao == caso.modo, caso.registrada);
        EXPECT_EQ(r.descricaoRetorno, caso.descricao);
        // No invoice 7 is inserted by this test; the id is simply carried into the result.
        EXPECT_EQ(r.id_documento, 7);
    }
    // An EPEC key (form 4) refused with 468: the wait text is appended.
    std::string chave = kChave1;
    // Index 34, counted from zero, is the key's emission form. The last digit, index 43, checks
    // the 43 before it, so it has to be recomputed after the change.
    chave[34] = '4';
    chave[43] = fiscalkit::AccessKeyDigit(chave.substr(0, 43));
    TRetornoManager r;
    // The mode passed is "Normal", so the EPEC flag asserted below does not come from the mode.
    c.tratarRetornoContingencia(7, Bruto(chave, "468", "Rejeicao: NF-e com Tipo Emissao = 4"), r,
                                "Normal");
    EXPECT_TRUE(r.EPEC);
    EXPECT_EQ(r.descricaoRetorno,
              "Rejeicao: NF-e com Tipo Emissao = 4\rPor Favor Aguarde o Compartilhamento do "
              "Evento EPEC pela Sefaz Nacional e Realize a Trasmissão da NFe Novamente.");
}

// The form, the key and the justification have to change together, since the key itself contains
// the form.
TEST_F(EnvioTest, TheEmissionFormKeepsTheKeyTrueAndACancellationIsRecordedOnce) {
    TF_eDoc_Nativo& c = Cria();
    NotaComChave(1, 101, kChave1, "D");
    c.setarFormaEmissaoNFe(1, 4, "SEFAZ fora do ar");
    const std::string epec = Coluna(1, "CHAVE_ACESSO");
    EXPECT_EQ(epec[34], '4');
    // Fails if the form digit is replaced without recomputing the check digit.
    EXPECT_TRUE(fiscalkit::IsValidAccessKey(epec));
    EXPECT_EQ(Coluna(1, "FORMA_EMISSAO"), "4");
    EXPECT_EQ(Coluna(1, "JUSTIFICATIVA_CONTINGENCIA"), "SEFAZ fora do ar");
    // A typing result puts the form back to normal, without justification.
    TRetornoManager r;
    // The answer quotes the key with form 4, the one the invoice holds at this point.
    c.tratarRetornoContingencia(1, Bruto(epec, "217", "Rejeicao: NF-e nao consta"), r, "Normal");
    c.atualizarSituacaoNFe(r, true);
    EXPECT_EQ(Coluna(1, "SITUACAO"), "D");
    // The key returns to exactly its first value, check digit included.
    EXPECT_EQ(Coluna(1, "CHAVE_ACESSO"), kChave1);
    EXPECT_EQ(Coluna(1, "FORMA_EMISSAO"), "1");
    EXPECT_EQ(Coluna(1, "JUSTIFICATIVA_CONTINGENCIA"), "");

    // Cancelled: justification by default, protocol, date and XML; a second
    // call keeps the first cancellation.
    Exec("UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 1");
    // This variable is shared with the form and outlives the call. Left empty, it makes the
    // cancellation store its default text.
    JustificativaCancelamento.clear();
    c.setarSituacaoNFeCancelada(1, "135240000000009", "17/12/2026 11:00:00", "<procEventoNFe/>");
    EXPECT_EQ(Coluna(1, "SITUACAO"), "C");
    EXPECT_EQ(Coluna(1, "JUSTIFICATIVA_CANCELAMENTO"), "Erro na Digitação da Nota Fiscal");
    EXPECT_EQ(Coluna(1, "NUMERO_PROTOCOLO_CANCELAMENTO"), "135240000000009");
    EXPECT_EQ(Coluna(1, "XML_CANCELAMENTO"), "<procEventoNFe/>");
    EXPECT_EQ(Coluna(1, "TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS')"),
              "17/12/2026 11:00:00");
    // A different text makes an overwrite visible: if the second call wrote again, the column
    // would read "Outro texto".
    JustificativaCancelamento = "Outro texto";
    c.setarSituacaoNFeCancelada(1, "135240000000009", "17/12/2026 11:00:00", "<procEventoNFe/>");
    EXPECT_EQ(Coluna(1, "JUSTIFICATIVA_CANCELAMENTO"), "Erro na Digitação da Nota Fiscal");
    // Cleared so that the text does not reach whatever cancels next.
    JustificativaCancelamento.clear();
    // A typed invoice cannot be cancelled.
    NotaComChave(2, 102, kChave2, "D");
    EXPECT_THROW(c.setarSituacaoNFeCancelada(2, "1", "17/12/2026 11:00:00", "<procEventoNFe/>"),
                 std::exception);
    // The refused call must also leave the row as it was, not just throw.
    EXPECT_EQ(Coluna(2, "SITUACAO"), "D");
}
