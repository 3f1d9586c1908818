// The trade-bill queries of the invoiced-notes screen: the bases a
// trade-bill routine extends with the chosen notes ("and
// nf.sequencial_nota_saida in (...)", "order by nf.nota_saida"), the
// Aldroveno bills of key 1, and the choice of the base when the screen is
// created and shown.

#include "billing/U_nota_faturada.h"

namespace {

// The columns of a bill row, from a note NF, a title T (when there is one)
// and the client C.
const char* const kClienteDaDuplicata =
    "       C.RAZAO_SOCIAL, C.ENDERECO || ' ' || C.NUMERO ENDERECO, C.CEP, C.CGC,\n"
    "       C.INSCRICAO_ESTADUAL, C.CIDADE DESCRICAO, C.UF\n";

const char* const kVencimento =
    "       DECODE(EC.IMPRESSAO_VENCIMENTO_FAT, 'O', T.DATA_VENCIMENTO_ORIGINAL,\n"
    "              T.DATA_VENCIMENTO) DATA_VENCIMENTO,\n";

const char* const kTitulosDaNota =
    "  JOIN VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
    "    ON RT.SEQUENCIAL_PEDIDO = NF.SEQUENCIAL_PEDIDO\n"
    "   AND (RT.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA OR RT.SEQUENCIAL_NOTA_SAIDA IS "
    "NULL)\n"
    "  JOIN VELTA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = "
    "RT.SEQUENCIAL_TITULO_RECEBER\n";

std::string Duplicata(bool qualquerEspecie) {
    return std::string(
               "SELECT /*PRG#4492*/ T.SEQUENCIAL_TITULO_RECEBER, T.DATA_EMISSAO, "
               "T.NUMERO_TITULO,\n") +
           kVencimento +
           "       NVL(T.DESCONTO, 0) DESCONTO, T.VALOR, T.DATA_DESCONTO,\n"
           "       NF.SEQUENCIAL_NOTA_SAIDA, NF.NOTA_SAIDA,\n" +
           kClienteDaDuplicata + "  FROM VELTA_MAT.NOTA_SAIDA NF\n" + kTitulosDaNota +
           (qualquerEspecie ? "  LEFT JOIN" : "  JOIN") +
           " VELTA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n" +
           (qualquerEspecie
                ? "  JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NVL(T.CODIGO_CLIENTE, "
                  "NF.CODIGO_CLIENTE)\n WHERE NF.SEQUENCIAL_NOTA_SAIDA > 0\n"
                : "  JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NF.CODIGO_CLIENTE\n"
                  " WHERE EC.TIPO = 'CA'\n") +
           "   AND NVL(T.TITULO_ADIANTAMENTO, 0) = 0\n";
}

}  // namespace

void TF_Nota_Faturada_DesenhoDuplicatas(TF_Nota_Faturada& f) {
    f.Q_Impressao_Duplicata.SQL().SetText(Duplicata(false));
    f.Q_Impressao_Duplicata_MetodoC.SQL().SetText(Duplicata(true));
    f.Q_Duplicata_Marchant.SQL().SetText(
        std::string("SELECT /*PRG#4492*/ T.SEQUENCIAL_TITULO_RECEBER, NF.DATA_EMISSAO,\n"
                    "       TO_CHAR(NF.NOTA_SAIDA) || '-1' NUMERO_TITULO,\n") +
        kVencimento +
        "       NVL(T.DESCONTO, 0) DESCONTO, NVL(NF.VALOR_TOTAL, 0) VALOR, T.DATA_DESCONTO,\n"
        "       NF.SEQUENCIAL_NOTA_SAIDA, NF.NOTA_SAIDA,\n" +
        kClienteDaDuplicata + "  FROM VELTA_MAT.NOTA_SAIDA NF\n" + kTitulosDaNota +
        "  LEFT JOIN VELTA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = "
        "T.ID_ESPECIE_COBRANCA\n"
        "  JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NF.CODIGO_CLIENTE\n"
        " WHERE NF.SEQUENCIAL_NOTA_SAIDA > 0\n");
    // Bills of notes without titles: one per instalment of the order's
    // payment condition, the note total each; no title key.
    f.Q_DuplicataSemTitulo.SQL().SetText(
        std::string("SELECT /*PRG#4492*/ NF.DATA_EMISSAO, TO_CHAR(NF.NOTA_SAIDA) NUMERO_TITULO,\n"
                    "       NF.DATA_EMISSAO + NVL(PC.DIAS, 0) DATA_VENCIMENTO, 0 DESCONTO,\n"
                    "       NVL(NF.VALOR_TOTAL, 0) VALOR, NULL DATA_DESCONTO,\n"
                    "       NF.SEQUENCIAL_NOTA_SAIDA, NF.NOTA_SAIDA,\n") +
        kClienteDaDuplicata +
        "  FROM VELTA_MAT.NOTA_SAIDA NF\n"
        "  JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NF.SEQUENCIAL_PEDIDO\n"
        "  LEFT JOIN VELTA_VEN.PARCELA_CONDICAO PC\n"
        "    ON PC.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
        "  JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NF.CODIGO_CLIENTE\n"
        " WHERE NOT EXISTS (SELECT 1 FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
        "                    WHERE RT.SEQUENCIAL_PEDIDO = NF.SEQUENCIAL_PEDIDO)\n");
    f.Q_Impressao_Duplicata_Aldroveno.SQL().SetText(
        std::string("SELECT /*PRG#4492*/ T.SEQUENCIAL_TITULO_RECEBER, T.DATA_EMISSAO, "
                    "T.NUMERO_TITULO,\n") +
        kVencimento +
        "       NVL(T.DESCONTO, 0) DESCONTO, T.VALOR VALOR_DUPLICATA, T.DATA_DESCONTO,\n"
        "       NF.SEQUENCIAL_NOTA_SAIDA, NF.NOTA_SAIDA,\n" +
        kClienteDaDuplicata +
        ",      NVL(T.MORA_DIARIA, 0) MORA_DIARIA, NVL(NF.VALOR_TOTAL, 0) VALOR_NOTA_SAIDA,\n"
        "       C.TIPO_PESSOA,\n"
        "       NVL(C.ENDERECO_COBRANCA || ' ' || C.NUMERO_COBRANCA,\n"
        "           C.ENDERECO || ' ' || C.NUMERO) ENDERECO_COBRANCA,\n"
        "       C.CIDADE_COBRANCA PRACA_PAGAMENTO, C.UF_COBRANCA, C.CEP_COBRANCA\n"
        "  FROM VELTA_MAT.NOTA_SAIDA NF\n" +
        kTitulosDaNota +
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
