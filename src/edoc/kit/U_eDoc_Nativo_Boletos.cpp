// The bank slips of the authorised invoices after a send and on the slips'
// resend: the remittance kind of the titles' default account chooses the
// engine ("SM" or none: the library's slip screen; "PM", "PA", "PG": the
// PlugBoleto service, not offered by this installation); only titles
// without a stored slip are made after a send; every account must be
// homologated for slips first.

#include <string>

#include "edoc/kit/GeradorBoletos.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "framework/global/CommercialChecks.h"
#include "framework/global/KeyLists.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;

namespace {

// The titles of the invoices under key 7 with their slip account: the
// correspondent account, else the title's own, else the bank's default.
const char* const kTitulosDasNotas =
    "  FROM VELTA_FIN.TITULO_RECEBER TR\n"
    "  JOIN VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
    "    ON RT.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER\n"
    "  JOIN VELTA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = RT.SEQUENCIAL_NOTA_SAIDA\n"
    "  LEFT JOIN VELTA_FIN.BANCO B ON B.CODIGO_BANCO = TR.CODIGO_BANCO\n";

void AbreConsulta(db::Query& q, const std::string& sql) {
    q.Close();
    q.SQL().SetText(sql);
    q.Open();
}

}  // namespace

bool TF_eDoc_Nativo::validarContasBoletos() {
    db::Query q;
    AbreConsulta(
        q, std::string("SELECT /*PRG#9038*/ DISTINCT TR.ID_ESPECIE_COBRANCA,\n"
                       "       NVL(TR.SEQ_CONTA_CORRESPONDENTE, NVL(TR.SEQUENCIAL_CONTA_CORRENTE,\n"
                       "           B.SEQUENCIAL_CONTA_CORRENTE)) CONTA,\n"
                       "       TR.SUPPLIER_CODIGO_AUTORIZACAO,\n"
                       "       CC.NUMERO_CONTA || '-' || CC.DIGITO CONTA_TEXTO\n") +
               kTitulosDasNotas +
               "  JOIN VELTA_FIN.ESPECIE_COBRANCA ES\n"
               "    ON ES.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA AND ES.TIPO = 'CO'\n"
               "  LEFT JOIN VELTA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE =\n"
               "       NVL(TR.SEQ_CONTA_CORRESPONDENTE, NVL(TR.SEQUENCIAL_CONTA_CORRENTE,\n"
               "           B.SEQUENCIAL_CONTA_CORRENTE))\n"
               " WHERE NS.SEQUENCIAL_NOTA_SAIDA IN\n"
               "       (SELECT CI.NUMERO FROM VELTA.CLAUSULA_IN CI WHERE CI.CHAVE = 9)\n"
               "   AND TR.DATA_BAIXA IS NULL");
    for (q.First(); !q.Eof(); q.Next()) {
        if (!rtl::Trim(q.FieldByName("SUPPLIER_CODIGO_AUTORIZACAO").AsString()).empty())
            continue;
        if (!BoletoHomologado(q.FieldByName("CONTA_TEXTO").AsString(), true,
                              q.FieldByName("ID_ESPECIE_COBRANCA").AsFloat(),
                              q.FieldByName("CONTA").AsFloat()))
            return false;
    }
    return true;
}

bool TF_eDoc_Nativo::remessaPlugBoleto(const std::string& tipo) {
    return tipo == "PM" || tipo == "PA" || tipo == "PG";
}

void TF_eDoc_Nativo::gerarBoletosAposEnvio(db::Query& query) {
    try {
        query.Close();
        query.Open();
        LimpaClausulaIn(7);
        for (query.First(); !query.Eof(); query.Next())
            if (rtl::Copy(query.FieldByName("SITUACAO").AsString(), 1, 1) == "A")
                InsereClausulaIn(7, query.FieldByName("ID_NOTA_FISCAL").AsFloat());
        std::string tipo;
        retornaTipoRemessa(tipo);
        if (remessaPlugBoleto(tipo)) {
            gerarBoletosPlugBoleto();
            return;
        }
        if (tipo != "SM")
            return;
        query.First();
        const bool reenviar =
            !query.IsEmpty() && !rtl::Trim(query.FieldByName("LINHA_DIGITAVEL").AsString()).empty();
        gerarBoletosNotas(
            query, reenviar ? TOperacaoBoletoEdoc::opReenviar : TOperacaoBoletoEdoc::opEnviar);
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        exibirLog(e.what(), kCorLogErro);
    }
}

void TF_eDoc_Nativo::gerarBoletosNotas(db::Dataset& query, TOperacaoBoletoEdoc operacao) {
    struct Limpa {
        ~Limpa() {
            LimpaClausulaIn(7);
            LimpaClausulaIn(9);
        }
    } limpa;
    try {
        LimpaClausulaIn(7);
        for (query.First(); !query.Eof(); query.Next())
            if (rtl::Copy(query.FieldByName("SITUACAO").AsString(), 1, 1) == "A")
                InsereClausulaIn(7, query.FieldByName("ID_NOTA_FISCAL").AsFloat());
        Q_Documentos_Financeiros.Close();
        Q_Documentos_Financeiros.Open();
        LimpaClausulaIn(9);
        bool comBoletos = false;
        double empresa = 0;
        for (Q_Documentos_Financeiros.First(); !Q_Documentos_Financeiros.Eof();
             Q_Documentos_Financeiros.Next()) {
            if (empresa == 0)
                empresa = Q_Documentos_Financeiros.FieldByName("CODIGO_EMPRESA").AsFloat();
            if (Q_Documentos_Financeiros.FieldByName("DUPLICATA").AsString() == "S")
                continue;
            InsereClausulaIn(
                9, Q_Documentos_Financeiros.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat());
            comBoletos = true;
        }
        Q_Documentos_Financeiros.Close();
        std::string tipo;
        retornaTipoRemessa(tipo);
        if (tipo != "SM" || !comBoletos)
            return;
        // Without the slip screen (a build without the bank-slip library)
        // there is nothing to generate with.
        const TGeradorBoletos& gerar = GeradorBoletos();
        if (!gerar)
            return;
        exibirLog("", kCorLogPadrao);
        if (!validarContasBoletos())
            return;
        exibirLog("Iniciando geração e envio dos Boletos...", kCorLogPadrao);
        if (gerar(empresa, operacao, true))
            exibirLog("Geração dos Boletos Concluída...", kCorLogSucesso);
        else
            exibirLog("Falha no Envio dos Boletos!", kCorLogErro);
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        exibirLog(e.what(), kCorLogErro);
    }
}

void TF_eDoc_Nativo::montarConsultasBoletos() {
    // The load's marchant orders: those whose representative is the
    // client's own entity with a commission of composition 'R'.
    Q_Documentos_Financeiros.SQL().SetText(
        "SELECT /*PRG#9038*/ NS.CODIGO_EMPRESA, R.DISTRIBUIR,\n"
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
        "       NS.SEQUENCIAL_NOTA_SAIDA\n"
        "  FROM VELTA_MAT.NOTA_SAIDA NS\n"
        "  LEFT JOIN VELTA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO\n"
        "  LEFT JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
        "  LEFT JOIN VELTA_FIN.ESPECIE_COBRANCA EP ON EP.ID_ESPECIE_COBRANCA = "
        "P.ID_ESPECIE_COBRANCA\n"
        "  LEFT JOIN VELTA_FIN.ESPECIE_COBRANCA EN ON EN.ID_ESPECIE_COBRANCA = "
        "NS.ID_ESPECIE_COBRANCA\n"
        " WHERE NS.ID_NOTA_FISCAL IN\n"
        "       (SELECT CI.NUMERO FROM VELTA.CLAUSULA_IN CI WHERE CI.CHAVE = 7)\n"
        " ORDER BY NS.SEQUENCIAL_NOTA_SAIDA DESC");
    montarConsultasPlugBoleto();
    montarConsultasDocumentos();
}
