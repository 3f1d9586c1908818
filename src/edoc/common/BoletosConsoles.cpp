// The slips of billed invoices both consoles make after a send, on a resend
// and from "Documentos".

#include "edoc/common/BoletosConsoles.h"

#include <vector>

#include "framework/global/CommercialChecks.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "receivables/plugboleto/ParametrosPlugBoletoSql.h"
#include "receivables/plugboleto/U_PlugBoleto.h"

using namespace velta;
using framework::SqlLines;

namespace {

// These three values go as the second argument of c.log: kErro with failures and caught
// exceptions, kSucesso with the finished run, kPadrao with the rest.
constexpr int kPadrao = 0;
constexpr int kErro = 255;
constexpr int kSucesso = 32768;

// The queries here read lists of keys that change during a run, so one opened before a change must
// be closed and opened again to see it.
void Reabre(db::Query& q) {
    q.Close();
    q.Open();
}

// Puts the console's kept text back before opening, so the rows always come from the full title
// query whatever text the query held before. The result depends on key 7, which must be filled
// first.
void RestauraParametros(ConsultasBoletosConsole& c) {
    c.parametrosPlugBoleto.Close();
    c.parametrosPlugBoleto.SQL().SetText(c.sqlPlugBoleto);
    c.parametrosPlugBoleto.Open();
}

// The invoice goes to the run: not a return ("DE"), or a return of a
// company that makes slips for returns.
bool EntraNaRemessa(db::Dataset& query, bool devolucoes, bool& devolucaoComBoleto) {
    // Set before the early returns, so the caller gets a defined value even when the origin is
    // never looked up.
    devolucaoComBoleto = false;
    if (!devolucoes)
        return true;
    db::Params p;
    p.CreateParam("ID_NOTA_FISCAL").SetValue(query.FieldByName("ID_NOTA_FISCAL").Value());
    const auto nota = framework::FirstRow(
        "SELECT /*PRG#9038*/ ORIGEM, CODIGO_EMPRESA FROM VELTA_NFE.NOTA_FISCAL"
        " WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL",
        p);
    // An invoice that is not found counts as an ordinary one and goes to the run; only a row whose
    // ORIGEM is exactly "DE" reaches the company check.
    if (!nota || rtl::VarToStr(nota->Field("ORIGEM")) != "DE")
        return true;
    devolucaoComBoleto = DevolucaoEntradaGeraBoleto(nota->Field("CODIGO_EMPRESA").AsFloat());
    return devolucaoComBoleto;
}

// Key 7 := the authorised invoices of the query that go to the run; true
// when its last row is a return that makes slips.
bool NotasAutorizadas(db::Dataset& query, bool devolucoes) {
    // Emptied first, so invoices of an earlier run cannot mix with this one.
    LimpaClausulaIn(7);
    bool ultimaDevolucao = false;
    for (query.First(); !query.Eof(); query.Next()) {
        bool devolucao = false;
        const bool entra = EntraNaRemessa(query, devolucoes, devolucao);
        // Overwritten on each row, whatever its SITUACAO, so only the last row counts: a return
        // that makes slips followed by an ordinary sale gives false, the reverse order gives true.
        // With devolucoes false the result is always false.
        ultimaDevolucao = devolucao;
        // Only the first character of SITUACAO is compared, so any longer status beginning with
        // "A" passes too. The loop leaves the cursor past the last row, and a caller that reads
        // the query afterwards must go back to the first.
        if (entra && rtl::Copy(query.FieldByName("SITUACAO").AsString(), 1, 1) == "A")
            InsereClausulaIn(7, query.FieldByName("ID_NOTA_FISCAL").AsFloat());
    }
    return ultimaDevolucao;
}

}  // namespace

// The outer joins keep a note that has no load, order or species. The order's species wins over
// the note's: an order of kind "CA" on a note of kind "CO" gives DUPLICATA "S", and the note's own
// kind counts only when the order supplies none.
std::string SqlDocumentosFinanceiros() {
    // The load's marchant orders: those whose representative is the
    // client's own entity with a commission of composition 'R'.
    return "SELECT /*PRG#9038*/ NS.CODIGO_EMPRESA, R.DISTRIBUIR,\n"
           "       NVL((SELECT COUNT(1) FROM VELTA_VEN.PEDIDO PM\n"
           "              JOIN VELTA_FIN.REPRESENTANTE REP\n"
           "                ON REP.SEQUENCIAL_REPRESENTANTE = PM.SEQUENCIAL_REPRESENTANTE\n"
           "              JOIN VELTA_FIN.TIPO_COMISSAO TC ON TC.ID_TIPO_COMISSAO = "
           "REP.ID_TIPO_COMISSAO\n"
           "              JOIN VELTA_FIN.CLIENTE CM ON CM.CODIGO_CLIENTE = PM.CODIGO_CLIENTE\n"
           "             WHERE PM.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO\n"
           "               AND TC.COMPOSICAO = 'R' AND REP.ID_ENTIDADE = CM.ID_ENTIDADE), 0) "
           "MARCHANT,\n"
           "       R.SEQUENCIAL_ROMANEIO,\n"
           "       CASE WHEN NVL(EP.TIPO, EN.TIPO) = 'CA' THEN 'S' ELSE 'N' END DUPLICATA,\n"
           "       NS.SEQUENCIAL_NOTA_SAIDA, NF.ORIGEM\n"
           "  FROM VELTA_MAT.NOTA_SAIDA NS\n"
           "  LEFT JOIN VELTA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL\n"
           "  LEFT JOIN VELTA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO\n"
           "  LEFT JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
           "  LEFT JOIN VELTA_FIN.ESPECIE_COBRANCA EP ON EP.ID_ESPECIE_COBRANCA = "
           "P.ID_ESPECIE_COBRANCA\n"
           "  LEFT JOIN VELTA_FIN.ESPECIE_COBRANCA EN ON EN.ID_ESPECIE_COBRANCA = "
           "NS.ID_ESPECIE_COBRANCA\n"
           " WHERE NS.ID_NOTA_FISCAL IN\n"
           "       (SELECT CI.NUMERO FROM VELTA.CLAUSULA_IN CI WHERE CI.CHAVE = 7)\n"
           " ORDER BY NS.SEQUENCIAL_NOTA_SAIDA DESC";
}

// Sets the texts and links the observation query without opening anything. It has to run before
// the other functions, which mostly just reopen these queries. The last text leaves out titles
// without an ID_INTEGRACAO_PLUGBOLETO, so titles that did not get registered never reach printing.
void MontarConsultasBoletos(ConsultasBoletosConsole& c) {
    c.documentosFinanceiros.SQL().SetText(SqlDocumentosFinanceiros());
    // One row per open collection title of the outbound notes of the
    // invoices under key 7, with its default slip account and every field
    // of the service's registration.
    c.parametrosPlugBoleto.SQL().SetText(
        SqlParametrosPlugBoleto(TConsultaPlugBoleto::NotasConsole));
    // The account's observation when it uses its own, else the bank's.
    LigaObservacaoBanco(c.obsBancos, c.parametrosPlugBoleto);
    // The registered titles of the run, with their amount.
    c.solicitaPlugBoleto.SQL().SetText(
        "SELECT /*PRG# 9070*/ TR.SEQUENCIAL_TITULO_RECEBER, TR.VALOR, "
        "TR.ID_INTEGRACAO_PLUGBOLETO,\n"
        "       VELTA.SO_NUMERO(E.CGC) CNPJ, 0 TIPO_IMPRESSAO_PLUGBOLETO\n"
        "  FROM VELTA_FIN.TITULO_RECEBER TR\n"
        "  LEFT JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = TR.CODIGO_EMPRESA\n"
        " WHERE TR.SEQUENCIAL_TITULO_RECEBER IN\n"
        "       (SELECT CI.NUMERO FROM VELTA.CLAUSULA_IN CI WHERE CI.CHAVE = 10)\n"
        "   AND TR.ID_INTEGRACAO_PLUGBOLETO IS NOT NULL\n"
        " ORDER BY TR.SEQUENCIAL_TITULO_RECEBER");
}

// Reopens parametrosPlugBoleto and leaves it open on its first row, whose default account decides
// for the whole run. Any position a caller held in that query is lost.
std::string TipoRemessaContaPadrao(ConsultasBoletosConsole& c) {
    RestauraParametros(c);
    std::string tipo;
    if (!c.parametrosPlugBoleto.IsEmpty()) {
        db::Params p;
        p.CreateParam("SEQ_CC").SetValue(
            c.parametrosPlugBoleto.FieldByName("SEQ_CONTA_CORRENTE_DEFAULT").Value());
        // An account with an ID_CONTA_PLUGBOLETO answers "PG" even if its TIPO_REMESSA says "SM".
        // A null default account matches no row and falls to the default below.
        const auto linha = framework::FirstRow(
            " SELECT  CASE WHEN CT.ID_CONTA_PLUGBOLETO IS NOT NULL THEN 'PG' ELSE  "
            "CT.TIPO_REMESSA  END TIPO_REMESSA FROM VELTA_FIN.CONTA_CORRENTE CT WHERE "
            "CT.SEQUENCIAL_CONTA_CORRENTE = :SEQ_CC",
            p);
        if (linha)
            tipo = rtl::Trim(rtl::VarToStr(linha->Field("TIPO_REMESSA")));
    }
    // No titles, no account row and a blank kind all end as "SM", so a run without titles takes
    // the slip screen's path and is stopped there by its own checks.
    return tipo.empty() ? std::string("SM") : tipo;
}

// The comparison is exact, which is why the kind is trimmed before it gets here.
bool RemessaPlugBoleto(const std::string& tipo) {
    return tipo == "PM" || tipo == "PA" || tipo == "PG";
}

bool DevolucaoEntradaGeraBoleto(double codigoEmpresa) {
    db::Params p;
    p.CreateParam("CODIGO_EMPRESA").SetAsFloat(codigoEmpresa);
    const auto linha = framework::FirstRow(
        SqlLines({"SELECT NVL(DEVOLUCAO_ENTRADA_BOLETO ,0) DEVOLUCAO_ENTRADA_BOLETO",
                  " FROM VELTA_MAT.PARAMETRO_MATERIAIS ",
                  "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA  "}),
        p);
    // A company without a parameter row, or with a null setting, makes no slips for returns.
    return linha && linha->Field("DEVOLUCAO_ENTRADA_BOLETO").AsFloat() == 1;
}

// Passes true so that the origin is always looked up, and reads the current row without moving the
// cursor.
bool NotaEntraNosBoletos(db::Dataset& query) {
    bool devolucao = false;
    return EntraNaRemessa(query, true, devolucao);
}

bool ContasBoletosHomologadas() {
    // The titles with their slip account: the correspondent account, else
    // the title's own, else the bank's default.
    db::Query q;
    // DISTINCT folds titles that share species, account and authorisation, so three instalments on
    // one account are checked once. The account is the first one filled: no correspondent, own
    // account 12 and bank default 5 give 12. Settled titles and species of a kind other than "CO"
    // are left out.
    q.SQL().SetText(
        "SELECT /*PRG#9038*/ DISTINCT TR.ID_ESPECIE_COBRANCA,\n"
        "       NVL(TR.SEQ_CONTA_CORRESPONDENTE, NVL(TR.SEQUENCIAL_CONTA_CORRENTE,\n"
        "           B.SEQUENCIAL_CONTA_CORRENTE)) CONTA,\n"
        "       TR.SUPPLIER_CODIGO_AUTORIZACAO,\n"
        "       CC.NUMERO_CONTA || '-' || CC.DIGITO CONTA_TEXTO\n"
        "  FROM VELTA_FIN.TITULO_RECEBER TR\n"
        "  JOIN VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
        "    ON RT.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER\n"
        "  JOIN VELTA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = RT.SEQUENCIAL_NOTA_SAIDA\n"
        "  LEFT JOIN VELTA_FIN.BANCO B ON B.CODIGO_BANCO = TR.CODIGO_BANCO\n"
        "  JOIN VELTA_FIN.ESPECIE_COBRANCA ES\n"
        "    ON ES.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA AND ES.TIPO = 'CO'\n"
        "  LEFT JOIN VELTA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE =\n"
        "       NVL(TR.SEQ_CONTA_CORRESPONDENTE, NVL(TR.SEQUENCIAL_CONTA_CORRENTE,\n"
        "           B.SEQUENCIAL_CONTA_CORRENTE))\n"
        " WHERE NS.SEQUENCIAL_NOTA_SAIDA IN\n"
        "       (SELECT CI.NUMERO FROM VELTA.CLAUSULA_IN CI WHERE CI.CHAVE = 9)\n"
        "   AND TR.DATA_BAIXA IS NULL");
    q.Open();
    // No title to make a slip of: nothing to homologate, nothing to make.
    if (q.IsEmpty())
        return false;
    for (q.First(); !q.Eof(); q.Next()) {
        if (!rtl::Trim(q.FieldByName("SUPPLIER_CODIGO_AUTORIZACAO").AsString()).empty())
            continue;
        // The first account refused ends the check, and the ones after it are not looked at.
        if (!BoletoHomologado(q.FieldByName("CONTA_TEXTO").AsString(), true,
                              q.FieldByName("ID_ESPECIE_COBRANCA").AsFloat(),
                              q.FieldByName("CONTA").AsFloat()))
            return false;
    }
    return true;
}

// Unlike the homologation check, this counts open titles of every species kind, not only "CO".
// Notes without titles, or an empty key 9, give a count of 0 and so true.
bool TitulosNotasBaixados() {
    const auto linha = framework::FirstRow(
        SqlLines({"SELECT COUNT(1) QTDE FROM VELTA_FIN.TITULO_RECEBER TR",
                  "  JOIN VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT",
                  "    ON RT.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER",
                  " WHERE RT.SEQUENCIAL_NOTA_SAIDA IN",
                  "       (SELECT CI.NUMERO FROM VELTA.CLAUSULA_IN CI WHERE CI.CHAVE = 9)",
                  "   AND TR.DATA_BAIXA IS NULL"}));
    return !linha || linha->Field("QTDE").AsFloat() == 0;
}

void GerarBoletosAposEnvio(ConsultasBoletosConsole& c, db::Query& query, bool devolucoes) {
    try {
        // Read again so that the statuses and typed lines stored by the send are the ones tested.
        Reabre(query);
        // Must come before the remittance kind is asked for, because that query reads its titles
        // through key 7.
        NotasAutorizadas(query, devolucoes);
        const std::string tipo = TipoRemessaContaPadrao(c);
        if (RemessaPlugBoleto(tipo)) {
            GerarBoletosPlugBoleto(c);
            return;
        }
        if (tipo != "SM")
            return;
        // Filling key 7 left the cursor at the end. Only the first invoice decides between sending
        // and resending.
        query.First();
        // FindField is used because the caller's query may lack this column; a null result then
        // means a first send.
        db::Field* linha = query.FindField("LINHA_DIGITAVEL");
        const bool reenviar =
            !query.IsEmpty() && linha != nullptr && !rtl::Trim(linha->AsString()).empty();
        // Key 7 is filled again inside, since this function is also called on its own with any
        // query.
        GerarBoletosNotas(
            c, query, reenviar ? TOperacaoBoletoEdoc::opReenviar : TOperacaoBoletoEdoc::opEnviar,
            devolucoes);
    } catch (const rtl::EAbort&) {
        // Caught ahead of the general handler so that an abort reaches the caller without being
        // logged as an error.
        throw;
    } catch (const std::exception& e) {
        c.log(e.what(), kErro);
    }
}

void GerarBoletosNotas(ConsultasBoletosConsole& c, db::Dataset& query, TOperacaoBoletoEdoc operacao,
                       bool devolucoes) {
    // Declared outside the try, so the keys are emptied on every way out: early return, logged
    // error or rethrown abort.
    struct Limpa {
        ~Limpa() {
            LimpaClausulaIn(7);
            LimpaClausulaIn(9);
        }
    } limpa;
    try {
        // Key 7 has to be filled before the notes are reopened, as they are selected by it.
        const bool ultimaDevolucao = NotasAutorizadas(query, devolucoes);
        db::Query& notas = c.documentosFinanceiros;
        Reabre(notas);
        LimpaClausulaIn(9);
        bool comBoletos = false;
        double empresa = 0;
        for (notas.First(); !notas.Eof(); notas.Next()) {
            empresa = notas.FieldByName("CODIGO_EMPRESA").AsFloat();
            // Notes of kind "CA" stay out of key 9. With one "N" and one "S" note, key 9 holds one
            // note and the run goes on; with only "S" notes, comBoletos stays false and nothing is
            // made.
            if (notas.FieldByName("DUPLICATA").AsString() == "S")
                continue;
            InsereClausulaIn(9, notas.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat());
            comBoletos = true;
        }
        notas.Close();
        if (TipoRemessaContaPadrao(c) != "SM" || !comBoletos)
            return;
        // Without the slip screen (a build without the bank-slip library)
        // there is nothing to generate with.
        const TGeradorBoletos& gerar = GeradorBoletos();
        if (!gerar)
            return;
        // Replaces the operation the caller asked for, for the whole run and not just for the
        // return.
        if (ultimaDevolucao)
            operacao = TOperacaoBoletoEdoc::opVisualizar;
        c.log("", kPadrao);
        // Relies on key 9 filled above; false also means that no open title needs a slip, and the
        // run then ends without a result line.
        if (!ContasBoletosHomologadas())
            return;
        c.log("Iniciando geração e envio dos Boletos...", kPadrao);
        if (gerar(empresa, operacao, true))
            c.log("Geração dos Boletos Concluída...", kSucesso);
        else
            c.log("Falha no Envio dos Boletos!", kErro);
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        c.log(e.what(), kErro);
    }
}

void GerarBoletosPlugBoleto(ConsultasBoletosConsole& c) {
    // The three queries are closed and the working keys emptied on every exit. Key 7 is not among
    // them: it is the caller's input, and NotasAutorizadas empties it before the next filling.
    struct Limpa {
        ConsultasBoletosConsole& c;
        ~Limpa() {
            for (int chave : {9, 10, 12, 13})
                LimpaClausulaIn(chave);
            c.solicitaPlugBoleto.Close();
            c.parametrosPlugBoleto.Close();
            c.obsBancos.Close();
        }
    } limpa{c};
    RestauraParametros(c);
    db::Query& titulosRun = c.parametrosPlugBoleto;
    if (titulosRun.IsEmpty())
        return;
    titulosRun.First();
    // Read from the first title only, and it decides for the whole list: empty or "." sends every
    // title to numbering, while "123" sends none.
    const std::string numero = rtl::Trim(titulosRun.FieldByName("NUMERO_TITULO_BANCO").AsString());
    // The ids are copied because the query is reopened below, and they are needed again to fill
    // key 10 after the registration.
    std::vector<double> titulos;
    for (; !titulosRun.Eof(); titulosRun.Next())
        titulos.push_back(titulosRun.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat());
    if (numero.empty() || numero == ".") {
        // A title left without its number stops the run: nothing is
        // registered without one.
        try {
            for (double titulo : titulos)
                GeraNossoNumeroPlugBoleto(titulo);
        } catch (const rtl::EAbort&) {
            throw;
        } catch (const std::exception& e) {
            c.log(std::string(e.what()) + " Nenhum boleto foi gerado.", kErro);
            return;
        }
        // The open rows were read before the numbers existed; without this reopening the
        // registration would work from the old rows.
        RestauraParametros(c);
    }
    // Without the service's settings the installation does not offer it.
    if (!PlugBoletoConfigurado()) {
        c.log(
            "A geração de boletos pelo PlugBoleto não está disponível nesta instalação. "
            "Nenhum boleto foi gerado.",
            kErro);
        return;
    }
    c.log("Incluindo Boletos no PlugBoleto. Por Favor, Aguarde...", kPadrao);
    try {
        {
            // The inner block ends the wait cursor before the slips are printed and shown.
            ui::ScopedCursor espera;
            IncluiBoletosPlugBoleto(c.parametrosPlugBoleto, &c.obsBancos, &c.progresso);
            PausaPlugBoleto(150);
        }
        // The slips of this run's titles.
        LimpaClausulaIn(10);
        for (double titulo : titulos)
            InsereClausulaIn(10, titulo);
        // Of titles 101, 102 and 103 under key 10, if 102 got no integration id, only 101 and 103
        // come back. If none did, the run ends here with nothing printed.
        Reabre(c.solicitaPlugBoleto);
        if (c.solicitaPlugBoleto.IsEmpty())
            return;
        ImprimeBoletosPlugBoleto(c.solicitaPlugBoleto, "GESTAO_VENDAS", "E-DOC", "");
        // Back to the first row after the printing, so that the slip shown is the first title's.
        // The viewer is optional, and without one the run simply ends.
        c.solicitaPlugBoleto.First();
        if (const TVisualizadorBoletoGerado& visualizar = VisualizadorBoletoGerado())
            visualizar(c.solicitaPlugBoleto.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat());
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        c.log(e.what(), kErro);
    }
}
