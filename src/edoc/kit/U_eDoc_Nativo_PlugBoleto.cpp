// The PlugBoleto slips of the selected invoices' titles ("PM", "PA" and
// "PG" accounts). The titles get their bank numbers here (each under the
// lock of the numbering routine, in its own transaction); the service
// itself is not offered by this installation: the console says so in red
// and makes no slip. Nothing is left behind: the key lists of the run are
// cleared and the queries closed.

#include <string>
#include <vector>

#include "edoc/kit/U_eDoc_Nativo.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;

void TF_eDoc_Nativo::montarConsultasPlugBoleto() {
    // One row per open collection title of the outbound notes of the
    // invoices under key 7, with its default slip account.
    Q_ParametrosPlugBoleto.SQL().SetText(
        "SELECT /*PRG# 9070*/ TR.SEQUENCIAL_TITULO_RECEBER, TR.NUMERO_TITULO, "
        "TR.NUMERO_TITULO_BANCO,\n"
        "       TR.CODIGO_BANCO, TR.VALOR, TR.DATA_VENCIMENTO,\n"
        "       NVL(TR.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE) "
        "SEQ_CONTA_CORRENTE_DEFAULT,\n"
        "       'Brasil' SACADOENDERECOPAIS\n"
        "  FROM VELTA_FIN.TITULO_RECEBER TR\n"
        "  JOIN VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
        "    ON RT.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER\n"
        "  JOIN VELTA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = RT.SEQUENCIAL_NOTA_SAIDA\n"
        "  JOIN VELTA_FIN.ESPECIE_COBRANCA ES ON ES.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA\n"
        "  LEFT JOIN VELTA_FIN.BANCO B ON B.CODIGO_BANCO = TR.CODIGO_BANCO\n"
        " WHERE NS.ID_NOTA_FISCAL IN\n"
        "       (SELECT CI.NUMERO FROM VELTA.CLAUSULA_IN CI WHERE CI.CHAVE = 7)\n"
        "   AND TR.DATA_BAIXA IS NULL AND ES.TIPO = 'CO'\n"
        " ORDER BY TR.SEQUENCIAL_TITULO_RECEBER");
}

void TF_eDoc_Nativo::restaurarSQLParametrosPlugBoleto() {
    Q_ParametrosPlugBoleto.Close();
    Q_ParametrosPlugBoleto.SQL().SetText(FSQLPlugBoleto);
    Q_ParametrosPlugBoleto.Open();
}

void TF_eDoc_Nativo::retornaTipoRemessa(std::string& tipo) {
    restaurarSQLParametrosPlugBoleto();
    tipo.clear();
    if (!Q_ParametrosPlugBoleto.IsEmpty()) {
        db::Params p;
        p.CreateParam("SEQ_CC").SetValue(
            Q_ParametrosPlugBoleto.FieldByName("SEQ_CONTA_CORRENTE_DEFAULT").Value());
        const auto linha = framework::FirstRow(
            " SELECT  CASE WHEN CT.ID_CONTA_PLUGBOLETO IS NOT NULL THEN 'PG' ELSE  "
            "CT.TIPO_REMESSA  END TIPO_REMESSA FROM VELTA_FIN.CONTA_CORRENTE CT WHERE "
            "CT.SEQUENCIAL_CONTA_CORRENTE = :SEQ_CC",
            p);
        if (linha)
            tipo = rtl::Trim(rtl::VarToStr(linha->Field("TIPO_REMESSA")));
    }
    if (tipo.empty())
        tipo = "SM";
}

void TF_eDoc_Nativo::gerarNossoNumero(double titulo) {
    db::Database& base = Q_ParametrosPlugBoleto.GetDatabase();
    const bool propria = !base.InTransaction();
    try {
        if (propria)
            base.StartTransaction();
        db::Params p;
        p.CreateParam("p_sequencial_titulo_receber").SetAsFloat(titulo);
        base.ExecSQL(
            "begin\n"
            "  velta_fin.pkg_titulo_receber.geranossonumero(:p_sequencial_titulo_receber);\n"
            "end;",
            p);
        if (propria)
            base.Commit();
    } catch (const std::exception&) {
        // That title keeps no number; the others go on.
        if (propria && base.InTransaction())
            base.Rollback();
    }
}

void TF_eDoc_Nativo::gerarBoletosPlugBoleto() {
    struct Limpa {
        TF_eDoc_Nativo& f;
        ~Limpa() {
            for (int chave : {9, 10, 12, 13})
                LimpaClausulaIn(chave);
            f.Q_ParametrosPlugBoleto.Close();
        }
    } limpa{*this};
    restaurarSQLParametrosPlugBoleto();
    if (Q_ParametrosPlugBoleto.IsEmpty())
        return;
    Q_ParametrosPlugBoleto.First();
    const std::string numero =
        rtl::Trim(Q_ParametrosPlugBoleto.FieldByName("NUMERO_TITULO_BANCO").AsString());
    if (numero.empty() || numero == ".") {
        std::vector<double> titulos;
        for (; !Q_ParametrosPlugBoleto.Eof(); Q_ParametrosPlugBoleto.Next())
            titulos.push_back(
                Q_ParametrosPlugBoleto.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat());
        for (double titulo : titulos)
            gerarNossoNumero(titulo);
        restaurarSQLParametrosPlugBoleto();
    }
    exibirLog(
        "A geração de boletos pelo PlugBoleto não está disponível nesta instalação. "
        "Nenhum boleto foi gerado.",
        kCorLogErro);
}
