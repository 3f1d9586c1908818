// The certificate warning, the EPEC count, the FS-DA permission and the
// status mode words of the electronic-document consoles.

#include "edoc/common/ControlesConsoles.h"

#include "framework/global/DataBaseAccess.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Dialogs.h"

using namespace velta;

// Both dates are truncated before the subtraction, so the hour plays no part: a certificate ending
// at 23:59 today gives 0 days, not a fraction. The format mask is explicit, which keeps the
// reading of the date independent of the session's date settings.
std::string avisoVencimentoCertificado(const std::string& data, int janela) {
    db::Params p;
    p.CreateParam("data").SetAsString(data);
    // The database clock decides, by whole days.
    const auto linha = framework::FirstRow(
        " select (trunc (to_date (:data,'DD/MM/YYYY HH24:MI:SS')) - trunc(sysdate)) Dias "
        "   from dual ",
        p);
    const int dias = linha ? static_cast<int>(linha->Field("DIAS").AsFloat()) : 0;
    // The window is exclusive at its upper end: with janela 30, 29 days left gives the warning and
    // 30 days left falls through to the empty text.
    if (dias > 0 && dias < janela)
        return "Faltam " + std::to_string(dias) + " Dia(s) para vencer o Certificado Digital!";
    if (dias == 0)
        return "O Certificado Digital Vence Hoje!";
    if (dias < 0)
        return "O Certificado Digital expirou!";
    return {};
}

// The model is read out of the access key itself: state (2 digits), year and month (4) and CNPJ
// (14) fill positions 1 to 20, so the model stands at 21 and 22. Invoices without a key are left
// out.
int documentosEpecPendentes(double codigoEmpresa) {
    db::Params p;
    p.CreateParam("CODIGO_EMPRESA").SetAsFloat(codigoEmpresa);
    const auto linha = framework::FirstRow(
        framework::SqlLines({"SELECT /*9038*/ COUNT(1) QTD FROM VELTA_NFE.NOTA_FISCAL NF",
                             " WHERE NF.CODIGO_EMPRESA = :CODIGO_EMPRESA",
                             "   AND NF.CHAVE_ACESSO IS NOT NULL",
                             "   AND SUBSTR(NF.CHAVE_ACESSO, 21, 2) = '55'",
                             "   AND NF.SITUACAO = 'P'", "   AND NF.FORMA_EMISSAO = '4'"}),
        p);
    return linha ? static_cast<int>(linha->Field("QTD").AsFloat()) : 0;
}

// Two separate defaults lead to permission: NVL turns an empty parameter into 1, and a company
// with no row at all is accepted by the return below. With a row, a value other than 1 refuses.
bool contingenciaFSDAPermitida(double codigoEmpresa) {
    db::Params p;
    p.CreateParam("CODIGO_EMPRESA").SetAsFloat(codigoEmpresa);
    const auto linha = framework::FirstRow(
        " SELECT nvl(permite_contigencia_FSDA,1) permite_contigencia_FSDA "
        "   FROM velta_ven.parametros where codigo_empresa = :codigo_empresa ",
        p);
    // A company without sales parameters may use FS-DA.
    return !linha || linha->Field("PERMITE_CONTIGENCIA_FSDA").AsFloat() == 1;
}

// The comparison is exact, including upper and lower case, and an unknown word keeps the mode the
// caller already had. Codes 0 to 3 agree with those lerStatusNFCe gives to the same words; 4 and 5
// exist only here.
int codigoModoStatus(const std::string& palavra, int atual) {
    if (palavra == "Normal")
        return 0;
    if (palavra == "FSDA" || palavra == "FS")
        return 1;
    if (palavra == "DPEC")
        return 2;
    if (palavra == "SCAN")
        return 3;
    if (palavra == "SVCAN" || palavra == "EPEC")
        return 4;
    if (palavra == "SVCRS")
        return 5;
    return atual;
}

// The dataset supplies just the emptiness and the row count; the situations are read from the
// database through key 1 of VELTA.CLAUSULA_IN. The caller must therefore have written the selected
// ids under that key first, or the situation check judges another set of invoices. An operation
// other than "E" is treated as resolve.
bool SelecaoEnvioResolvePermitida(db::Dataset& selecao, const std::string& operacao,
                                  int codigoForma, const std::string& motivo) {
    auto aviso = [](const std::string& texto) {
        ui::MessageDlg(texto, ui::MsgDlgType::mtWarning, ui::mbOK);
    };
    // An empty selection warns and the checks go on (a contingency form
    // without its reason warns as well).
    bool permitido = true;
    // Only the flag is lowered here, so the later checks can still show their own warning; the
    // final return then delivers the false.
    if (!selecao.Active() || selecao.IsEmpty()) {
        aviso("Atenção! Selecione uma nota para prosseguir! ");
        permitido = false;
    }
    // Active is tested again because the branch above does not leave the function for a closed
    // dataset. Exactly 50 rows pass and 51 are refused; resolving has no such limit.
    if (operacao == "E" && selecao.Active() && selecao.RecordCount() > 50) {
        aviso("Atenção! Envio não permitido, selecione no máximo 50 NFe´s");
        return false;
    }
    db::Params p;
    // Looks for one invoice outside the expected situation, which is enough to refuse the whole
    // batch. NVL makes a null situation count as different; without it the comparison would yield
    // unknown in SQL and that invoice would go unnoticed.
    p.CreateParam("SITUACAO").SetAsString(operacao == "E" ? "D" : "P");
    const auto fora = framework::FirstRow(
        framework::SqlLines(
            {"SELECT /*9038*/ NF.ID_NOTA_FISCAL FROM VELTA_NFE.NOTA_FISCAL NF",
             " WHERE NF.ID_NOTA_FISCAL IN",
             "       (SELECT CI.NUMERO FROM VELTA.CLAUSULA_IN CI WHERE CI.CHAVE = 1)",
             "   AND NVL(NF.SITUACAO, ' ') <> :SITUACAO"}),
        p);
    if (fora) {
        aviso(operacao == "E"
                  ? "Atenção! Somente é permitido enviar NFe em Digitação!\rUtilize o botão "
                    "resolver caso tenha NFe em Processamento."
                  : "Atenção! Somente é permitido resolver NFe em Processamento!\rUtilize o botão "
                    "enviar caso tenha NFe em Digitação.");
        return false;
    }
    // The reason matters only when sending in a form other than 1, and one made of spaces counts
    // as missing.
    if (operacao == "E" && codigoForma != 1 && rtl::Trim(motivo).empty()) {
        aviso("Atenção! Informe o motivo da Contingência para prosseguir! ");
        return false;
    }
    return permitido;
}

// Reads every row and leaves the dataset at its end, so a caller that needs the current row must
// reposition it. All refused numbers are gathered before warning, for one message instead of one
// per invoice: refused invoices 120 and 135 appear as "120,135".
bool SelecaoAutorizadaPermitida(db::Dataset& selecao) {
    int linhas = 0;
    std::string numeros;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        ++linhas;
        const std::string s = selecao.FieldByName("SITUACAO").AsString();
        // In typing or processing only when issued in a contingency form.
        const bool contingencia =
            (s == "D" || s == "P") && selecao.FieldByName("FORMA_EMISSAO").AsInteger() != 1;
        if (s == "A" || contingencia)
            continue;
        if (!numeros.empty())
            numeros += ",";
        numeros += selecao.FieldByName("NUMERO_DOCUMENTO").AsString();
    }
    auto aviso = [](const std::string& texto) {
        ui::MessageDlg(texto, ui::MsgDlgType::mtWarning, ui::mbOK);
    };
    // An empty selection leaves the list of numbers empty too, so it passes this test and is
    // caught by the row count below.
    if (!numeros.empty()) {
        aviso("Não é permitido a impressão dos Documentos da(s) nota(s) " + numeros +
              " pois somente é permitido a impressão de Documentos de notas fiscais Autorizadas "
              "ou Emitidas em Contingência! ");
        return false;
    }
    if (linhas == 0) {
        aviso("Atenção! Selecione uma nota para prosseguir! ");
        return false;
    }
    return true;
}

// The caller gives one id and passes 0 for the other, because each half of the WHERE is switched
// on by the opposite id being 0. With both ids non-zero neither half matches and the answer is
// none.
std::optional<std::string> MDFeVinculado(double id_nota_fiscal, double id_cte) {
    db::Params p;
    p.CreateParam("ID_NOTA_FISCAL").SetAsFloat(id_nota_fiscal);
    p.CreateParam("ID_CTE").SetAsFloat(id_cte);
    const auto m = framework::FirstRow(
        "SELECT /*9038*/ M.SITUACAO_MDFE,\n"
        "       VELTA_FIS.PKG_MDFE.DESCRICAO_SITUACAO(M.SITUACAO_MDFE) DESCRICAO_SITUACAO\n"
        "  FROM VELTA_FIS.MDFE M\n"
        "  JOIN VELTA_FIS.MDFE_DOCUMENTO D ON D.ID_MDFE = M.ID_MDFE\n"
        " WHERE (:ID_CTE = 0 AND D.ID_NOTA_FISCAL = :ID_NOTA_FISCAL)\n"
        "    OR (:ID_NOTA_FISCAL = 0 AND D.ID_CTE = :ID_CTE)\n"
        " ORDER BY M.ID_MDFE DESC",
        p);
    if (!m)
        return std::nullopt;
    // Only the first row is judged, and the descending order makes that the highest ID_MDFE. If
    // manifest 8 is cancelled and manifest 5 is authorised, the answer is none, since 8 decides.
    const std::string situacao = rtl::VarToStr(m->Field("SITUACAO_MDFE"));
    if (situacao == "D" || situacao == "C")
        return std::nullopt;
    return rtl::VarToStr(m->Field("DESCRICAO_SITUACAO"));
}

// Goes from the purchase order through its settlements to the slaughter lots and on to the
// assessments of those lots. The assessment must fall on the lot's own slaughter day, compared
// without the hour. NVL lets an assessment with a null situation count as closed once it has a
// closing date; the joins may count a lot more than once, which is harmless because only a count
// above zero matters.
bool apuracaoSigSifFechada(double idOrdemCompra) {
    db::Params p;
    p.CreateParam("ordem").SetAsFloat(idOrdemCompra);
    const auto linha = framework::FirstRow(
        framework::SqlLines(
            {"select count(apuracao.id_lote_abate)qtde", "  from velta_pec.acerto a",
             "  join velta_pec.acerto_lote al on al.id_acerto = a.id_acerto",
             "  join velta_pec.lote_abate la on la.id_lote_abate = al.id_lote_abate",
             "  join velta_pcp.sigsif_apuracao_abate_lote apuracao",
             "    on apuracao.id_lote_abate = la.id_lote_abate",
             "  join velta_pcp.sigsif_apuracao_abate s",
             "    on s.id_sigsif_apuracao_abate = apuracao.id_sigsif_apuracao_abate",
             "   and trunc(s.data_abate) = trunc(la.data_abate)",
             " where a.id_ordem_compra_gado = :ordem", "   and s.fechamento_data is not null",
             "   and nvl(s.situacao, ' ') <> 'A'"}),
        p);
    return linha && linha->Field("qtde").AsFloat() > 0;
}
