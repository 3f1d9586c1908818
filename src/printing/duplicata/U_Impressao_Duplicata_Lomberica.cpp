/*
 * Prints each title of its query as a separate text job, placing the fields at fixed rows and
 * columns. The entry point wraps the caller's screen in a short-lived object that works on that
 * screen's own queries and printer, so a call leaves their state changed. A run settles the
 * special-conditions text and opens the title query; each row is then laid out, offered for set-up
 * and delivered inside a transaction of its own. Nothing here fills key 2: the list must be there
 * before the call.
 */
#include "printing/duplicata/U_Impressao_Duplicata_Lomberica.h"

#include "billing/invoiced_notes/U_nota_faturada.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Rotinas.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "printing/duplicata/Duplicatas.h"
#include "printing/nota_saida/ImpressaoNotaSaida.h"

using namespace velta;
using namespace velta::printing;
using velta::textprint::Style;

namespace {

// The open titles of key 2, with the client's billing place, the
// representative, the bank and the day the note of the title left.
const char* const kTitulos =
    "SELECT /*PRG#4492*/ T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.DATA_EMISSAO,\n"
    "       DECODE(EC.IMPRESSAO_VENCIMENTO_FAT, 'O', T.DATA_VENCIMENTO_ORIGINAL,\n"
    "              T.DATA_VENCIMENTO) DATA_VENCIMENTO,\n"
    "       T.VALOR, NVL(T.DESCONTO, 0) DESCONTO, T.DATA_DESCONTO,\n"
    "       EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA, C.RAZAO_SOCIAL,\n"
    "       C.ENDERECO || ' ' || C.NUMERO ENDERECO, C.CEP, C.CGC, C.TIPO_PESSOA,\n"
    "       C.INSCRICAO_ESTADUAL,\n"
    "       C.ENDERECO_COBRANCA || NVL2(C.NUMERO_COBRANCA, ' ' || C.NUMERO_COBRANCA, NULL) ||\n"
    "       NVL2(C.CEP_COBRANCA, ' - CEP.' || C.CEP_COBRANCA, NULL) ||\n"
    "       NVL2(C.CIDADE_COBRANCA, ' - ' || C.CIDADE_COBRANCA, NULL) ||\n"
    "       NVL2(C.UF_COBRANCA, '-' || C.UF_COBRANCA, NULL) PRACA_PAGAMENTO,\n"
    "       NVL(C.BAIRRO_COBRANCA, NVL(C.BAIRRO, ' - ')) BAIRRO_COBRANCA,\n"
    "       C.CIDADE DESCRICAO, C.UF,\n"
    "       NVL2(R.CODIGO_REPRESENTANTE, R.CODIGO_REPRESENTANTE || ' - ' || R.NOME, NULL) "
    "REPRESENTANTE,\n"
    "       NVL2(B.CODIGO_BANCO, B.CODIGO_BANCO || ' - ' || B.NOME, NULL) BANCO,\n"
    "       NVL(T.ABATIMENTO, 0) ABATIMENTO,\n"
    "       (SELECT TO_CHAR(MAX(N.DATA_SAIDA), 'DD')\n"
    "          FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
    "          JOIN VELTA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = "
    "RT.SEQUENCIAL_NOTA_SAIDA\n"
    "         WHERE RT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER) "
    "NOTA_DIA_SAIDA\n"
    "  FROM VELTA_FIN.TITULO_RECEBER T\n"
    "  LEFT JOIN VELTA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = "
    "T.ID_ESPECIE_COBRANCA\n"
    "  JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
    "  LEFT JOIN VELTA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE\n"
    "  LEFT JOIN VELTA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO\n"
    " WHERE T.DATA_BAIXA IS NULL\n"
    "   AND T.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM VELTA.CLAUSULA_IN WHERE CHAVE = "
    "2)\n"
    " ORDER BY T.SEQUENCIAL_TITULO_RECEBER\n";

// Only the presence of a row counts, hence the constant 1. It takes both an instruction with
// CAMPO_MODIFICACAO 'A' on the title and an item with a contractual discount above zero in an
// order linked to it.
const char* const kAcordo =
    "SELECT /*PRG#4492*/ 1 FROM VELTA_FIN.INSTRUCAO_TITULO IT\n"
    "  JOIN VELTA_FIN.INSTRUCAO_COBRANCA IC ON IC.ID_INSTRUCAO_COBRANCA = "
    "IT.ID_INSTRUCAO_COBRANCA\n"
    " WHERE IT.SEQUENCIAL_TITULO_RECEBER = :p_sequencial_titulo_receber\n"
    "   AND IC.CAMPO_MODIFICACAO = 'A'\n"
    "   AND EXISTS (SELECT 1 FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
    "                 JOIN VELTA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = "
    "RT.SEQUENCIAL_PEDIDO\n"
    "                WHERE RT.SEQUENCIAL_TITULO_RECEBER = IT.SEQUENCIAL_TITULO_RECEBER\n"
    "                  AND NVL(IP.DESCONTO_CONTRATUAL, 0) > 0)\n";

// The joins are inner, so a title without a PDV sale, or whose sale has no rural property, gives
// no row, and Titulo then prints the client's own data.
const char* const kProdutor =
    "SELECT /*PRG#4492*/ P.INSCRICAO_PRODUTOR, P.ENDERECO, P.CIDADE, P.CEP, P.UF\n"
    "  FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
    "  JOIN VELTA_FIN.VENDA_PDV V ON V.ID_VENDA_PDV = RT.ID_VENDA_PDV\n"
    "  JOIN VELTA_COOP.PROPRIEDADE_RURAL P ON P.ID_PROPRIEDADE_RURAL = "
    "V.ID_PROPRIEDADE_RURAL\n"
    " WHERE RT.SEQUENCIAL_TITULO_RECEBER = :p_sequencial_titulo_receber\n";

// Holds references into the screen and owns none of it, so the screen must outlive the object.
class Lomberica {
public:
    explicit Lomberica(TF_Nota_Faturada& tela)
        : f_(tela), rd_(tela.RDPrintDup), q_(tela.Q_Impressao_Duplicata) {}

    void Imprime() {
        // The flag and the text both live on the screen, so the question appears only while the
        // flag is false. A blank answer also sets the flag and is kept as an empty text.
        if (!f_.VerificouCondEspeciais) {
            const std::string resposta =
                rtl::Trim(ui::InputBox("Condições Especiais", "", "5,00%"));
            // The suggested answer gives "APOS VCTO COBRAR COMIS.DE PERMANEN.DE 5,00% AO MES"; the
            // percent sign comes from the answer, not from this text.
            f_.CondEspeciais =
                resposta.empty() ? std::string()
                                 : "APOS VCTO COBRAR COMIS.DE PERMANEN.DE " + resposta + " AO MES";
            f_.VerificouCondEspeciais = true;
        }
        q_.Close();
        q_.SQL().SetText(kTitulos);
        q_.Open();
        // The text is set once, ahead of the loop; Titulo then only binds another title and
        // reopens the query.
        f_.Q_Titulo_Observacao.Close();
        f_.Q_Titulo_Observacao.SQL().SetText(
            "select t.id_titulo_receber_observacao, t.sequencial_titulo_receber, t.observacao1,\n"
            "t.observacao2, t.observacao3, t.observacao4\n"
            " From Velta_fin.titulo_receber_observacao t\n"
            " Where t.sequencial_titulo_receber =:sequencial_titulo_receber");
        // A cancelled set-up returns from Titulo alone, so the loop still goes on to the next
        // title.
        for (q_.First(); !q_.Eof(); q_.Next())
            Titulo();
    }

private:
    // Reads the row q_ stands on, so its result changes as Imprime moves the cursor.
    std::string Texto(const char* campo) const { return q_.FieldByName(campo).AsString(); }

    // Lays out the whole bill first and asks for set-up at the end; marking comes after that, so a
    // bill given up there leaves its title untouched.
    void Titulo() {
        const double titulo = q_.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat();
        db::Params p;
        p.CreateParam("p_sequencial_titulo_receber").SetAsFloat(titulo);
        // Compressed texts take the width they print in: the special
        // conditions in 17 cpi from column 38 end inside the 80 columns.
        rd_.ContaPassoFonte = true;
        rd_.Abrir();
        const std::string acordo =
            framework::FirstRow(kAcordo, p) ? "REF. ACORDO COMERCIAL" : std::string();
        const auto produtor = framework::FirstRow(kProdutor, p);
        // The fallback works field by field: a property with a street but a blank CEP prints its
        // own street beside the client's CEP.
        auto doProdutor = [&produtor](const char* campo, const std::string& senao) {
            if (!produtor)
                return senao;
            const std::string v = rtl::VarToStr(produtor->Field(campo));
            return v.empty() ? senao : v;
        };

        const double emissao = q_.FieldByName("DATA_EMISSAO").AsDateTime();
        rd_.Imp(7, 56, DataPorExtenso(emissao));
        // The date is split over the row: an issue in March 2024 puts the month's name in capitals
        // at column 7 and 2024 at column 22.
        rd_.Imp(9, 7, rtl::AnsiUpperCase(MesPorExtenso(DecompoeDataHora(emissao).Mes)));
        rd_.Imp(9, 22, rtl::FormatDateTime("yyyy", emissao));
        rd_.ImpF(11, 29, Texto("NUMERO_TITULO"), Style::comp17);
        rd_.Imp(11, 38, "R$");
        // Kept as Currency because the same amount is printed in figures here and spelled out
        // further down; neither the abatement nor the discount is taken off it.
        const rtl::Currency valor = rtl::CurrencyOf(q_.FieldByName("VALOR").Value());
        rd_.ImpCampo(11, 41, RetRec(ValorDuplicata(valor), 10));
        rd_.ImpF(11, 53, Texto("NUMERO_TITULO"), Style::comp17);
        rd_.ImpF(11, 62, VencimentoOuApresentacao(q_), Style::comp12);
        const rtl::Currency abatimento = rtl::CurrencyOf(q_.FieldByName("ABATIMENTO").Value());
        const rtl::Currency desconto = rtl::CurrencyOf(q_.FieldByName("DESCONTO").Value());
        // An abatement hides the discount: with an abatement of 10 and a discount of 5 only the 10
        // is printed, and DATA_DESCONTO stays off the bill. The commercial agreement's reference
        // also appears in this branch alone.
        if (abatimento > rtl::Currency()) {
            rd_.ImpF(13, 36, "R$ " + ValorDuplicata(abatimento) + " " + acordo, Style::comp17);
        } else if (desconto > rtl::Currency()) {
            rd_.Imp(13, 38, ValorDuplicata(desconto));
            rd_.Imp(13, 60, Data(q_, "DATA_DESCONTO"));
        }
        // The added blank means the printer gets one space, not an empty text, when there are no
        // special conditions.
        rd_.ImpF(14, 38, f_.CondEspeciais + " ", Style::comp17);
        rd_.Imp(15, 39, Texto("RAZAO_SOCIAL"));
        rd_.Imp(16, 39, doProdutor("ENDERECO", Texto("ENDERECO")));
        rd_.Imp(17, 39, doProdutor("CIDADE", Texto("DESCRICAO")));
        rd_.ImpF(17, 66, doProdutor("CEP", Texto("CEP")), Style::comp17);
        rd_.ImpF(17, 77, doProdutor("UF", Texto("UF")) + " ", Style::comp17);
        // Copy counts from 1, so this keeps the first 70 characters of the billing place, which
        // the query joins from address, number, CEP, city and state.
        rd_.ImpF(18, 39, rtl::Copy(Texto("PRACA_PAGAMENTO"), 1, 70), Style::comp17);
        rd_.ImpF(19, 39, rtl::Copy(Texto("BAIRRO_COBRANCA"), 1, 50), Style::comp17);
        // Whatever is not "J", a blank TIPO_PESSOA included, is formatted as a CPF.
        rd_.ImpF(20, 39,
                 Texto("TIPO_PESSOA") == "J" ? FormataCnpjDuplicata(Texto("CGC"))
                                             : FormataCpfDuplicata(Texto("CGC")),
                 Style::comp17);
        rd_.ImpF(20, 66, doProdutor("INSCRICAO_PRODUTOR", Texto("INSCRICAO_ESTADUAL")),
                 Style::comp17);
        ImprimeExtenso(rd_, f_, valor, 22, 38);
        // The day is blank when no linked note has an exit date. With several notes it is the day
        // of the latest one.
        if (!rtl::Trim(Texto("NOTA_DIA_SAIDA")).empty())
            rd_.Imp(31, 29, Texto("NOTA_DIA_SAIDA"));
        rd_.Imp(32, 29, Texto("DESCRICAO_ESPECIE_COBRANCA"));
        // The label counts towards the 52 characters: it takes 16, which leaves 36 for the
        // representative's code and name.
        rd_.Imp(33, 29, rtl::Copy("REPRESENTANTE.: " + Texto("REPRESENTANTE"), 1, 52));

        db::Query& obs = f_.Q_Titulo_Observacao;
        obs.Close();
        obs.ParamByName("sequencial_titulo_receber").SetAsFloat(titulo);
        obs.Open();
        // Observations run down from row 13, one row per record, in columns left of the client
        // block: the third record lands on row 15.
        int linha = 13;
        for (obs.First(); !obs.Eof(); obs.Next(), ++linha) {
            rd_.Imp(linha, 2, obs.FieldByName("OBSERVACAO1").AsString());
            rd_.Imp(linha, 5, obs.FieldByName("OBSERVACAO2").AsString());
            rd_.Imp(linha, 13, obs.FieldByName("OBSERVACAO3").AsString());
            rd_.ImpCampo(
                linha, 17,
                RetRec(rtl::FormatFloat("0.00", obs.FieldByName("OBSERVACAO4").AsFloat()), 10));
        }
        obs.Close();

        // A cancelled set-up discards the bill's job; a preview marks nothing.
        if (!rd_.Setup())
            return;
        db::Database& base = q_.GetDatabase();
        // Opened only after the set-up was accepted and limited to this title, so bills delivered
        // earlier in the run do not depend on how this one ends.
        TransacaoNota transacao(base);
        EntregaNumerada(rd_, transacao,
                        NumeracaoDasDuplicatas(base, {titulo}, {Texto("NUMERO_TITULO")}));
    }

    TF_Nota_Faturada& f_;
    textprint::TextPrinter& rd_;
    db::Query& q_;
};

}  // namespace

// Both the pointer and the screen it points to must exist, as they are dereferenced without a
// check.
void impressao_duplicata_lomberica(TF_Nota_Faturada** F_Nota_Faturada) {
    Lomberica(**F_Nota_Faturada).Imprime();
}

// The argument is the address of a variable holding the screen pointer, not the screen pointer
// itself; the cast cannot tell the two apart.
void ex_impressao_duplicata_lomberica(void* F_Nota_Faturada) {
    impressao_duplicata_lomberica(static_cast<TF_Nota_Faturada**>(F_Nota_Faturada));
}
