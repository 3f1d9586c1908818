// The trade-bill queries of the invoiced-notes screen: the bases a
// trade-bill routine extends with the chosen notes ("and
// nf.sequencial_nota_saida in (...)", "order by nf.nota_saida"), the
// Aldroveno bills of key 1, and the choice of the base when the screen is
// created and shown.

#include "billing/invoiced_notes/U_nota_faturada.h"
#include "framework/global/SqlDuplicatas.h"

using namespace velta::framework;

void TF_Nota_Faturada_DesenhoDuplicatas(TF_Nota_Faturada& f) {
    f.Q_Impressao_Duplicata.SQL().SetText(SqlDuplicata(false));
    f.Q_Impressao_Duplicata_MetodoC.SQL().SetText(SqlDuplicata(true));
    f.Q_Duplicata_Marchant.SQL().SetText(SqlDuplicataMarchant());
    f.Q_DuplicataSemTitulo.SQL().SetText(SqlDuplicataSemTitulo());
    f.Q_Impressao_Duplicata_Aldroveno.SQL().SetText(
        std::string("SELECT /*PRG#4492*/ T.SEQUENCIAL_TITULO_RECEBER, T.DATA_EMISSAO, "
                    "T.NUMERO_TITULO,\n") +
        kSqlVencimentoDuplicata +
        "       NVL(T.DESCONTO, 0) DESCONTO, T.VALOR VALOR_DUPLICATA, T.DATA_DESCONTO,\n"
        "       NF.SEQUENCIAL_NOTA_SAIDA, NF.NOTA_SAIDA,\n" +
        kSqlClienteDaDuplicata +
        ",      NVL(T.MORA_DIARIA, 0) MORA_DIARIA, NVL(NF.VALOR_TOTAL, 0) VALOR_NOTA_SAIDA,\n"
        "       C.TIPO_PESSOA,\n"
        "       NVL(C.ENDERECO_COBRANCA || ' ' || C.NUMERO_COBRANCA,\n"
        "           C.ENDERECO || ' ' || C.NUMERO) ENDERECO_COBRANCA,\n"
        "       C.CIDADE_COBRANCA PRACA_PAGAMENTO, C.UF_COBRANCA, C.CEP_COBRANCA\n"
        "  FROM VELTA_MAT.NOTA_SAIDA NF\n" +
        kSqlTitulosDaNota +
        "  LEFT JOIN VELTA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = "
        "T.ID_ESPECIE_COBRANCA\n"
        "  JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NF.CODIGO_CLIENTE\n"
        " WHERE NF.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM VELTA.CLAUSULA_IN WHERE CHAVE = "
        "1)\n"
        "   AND NVL(T.TITULO_ADIANTAMENTO, 0) = 0\n"
        " ORDER BY NF.NOTA_SAIDA, T.NUMERO_TITULO\n");
}

// The base of the trade bills for the notes on screen: FRIG and SOAP loads
// without marchant orders or distribution take every collection kind (or
// the bills of notes without titles when the load has marchant orders), a
// marchant or distributed load one bill per note; every other line of
// business the titles of kind "CA".
void TF_Nota_Faturada_EscolheDuplicatas(TF_Nota_Faturada& f, const std::string& ramo,
                                        bool cargaMarchant) {
    if (ramo != "FRIG" && ramo != "SOAP") {
        f.sql_impressao_duplicata = f.Q_Impressao_Duplicata.SQL().Text();
        return;
    }
    if (cargaMarchant) {
        f.sql_impressao_duplicata = f.Q_Duplicata_Marchant.SQL().Text();
        return;
    }
    f.sql_impressao_duplicata = f.Q_Impressao_Duplicata_MetodoC.SQL().Text();
    if (f.Q_VerificaMarchant.Active() && !f.Q_VerificaMarchant.IsEmpty() &&
        f.Q_VerificaMarchant.FieldByName("QUANTIDADE").AsFloat() > 0)
        f.sql_impressao_duplicata = f.Q_DuplicataSemTitulo.SQL().Text();
}
