/*
 * Decides whether a bank slip may take the next nosso-número and warns when the range is at or
 * near its end. AcabouFaixaNossoNumero reads one row for the bank and account, turns Nulls into
 * plain values and hands the row to AvaliaFaixaNossoNumero, which uses no database or window. If a
 * message comes back it is shown in a modal dialog, and the caller gets its answer after the
 * dialog closes. The warning and the answer are separate: a message can appear while the answer is
 * still false.
 */
#include "billing/slip_numbers/FaixaNossoNumero.h"

#include <exception>
#include <iostream>
#include <utility>

#include "billing/slip_numbers/U_MensagemNossoNumero.h"
#include "framework/global/DataBaseAccess.h"
#include "platform/db/Params.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/Application.h"

using namespace velta;

AvaliacaoFaixa AvaliaFaixaNossoNumero(const FaixaNossoNumero& faixa) {
    AvaliacaoFaixa avaliacao;
    // An account without an upper limit is never used up and never warns.
    if (faixa.NossoNumeroFim.IsNullOrEmpty())
        return avaliacao;
    const double fim = faixa.NossoNumeroFim.AsFloat();
    const double proximo = faixa.NumeroBoleto + 1;
    const bool porBanco = faixa.TipoNumeracao == "B";
    std::string primeira;
    // The limit itself can still be given. With limit 100 and last number 99, the next is 100: the
    // message already says the range ended, but Acabou stays false. With last number 100, the next
    // is 101 and Acabou becomes true.
    if (fim <= proximo) {
        avaliacao.Acabou = fim < proximo;
        primeira =
            porBanco ? "A faixa de nosso-número acabou!"
                     : "A faixa de nosso-número da conta corrente " + faixa.NomeConta + " acabou!";
    } else if (faixa.NumeroBoleto + faixa.QuantidadeRestaMsg >= fim && faixa.FlagMensagem == 1) {
        // The early warning needs FlagMensagem at 1, while the one above ignores the flag. With
        // limit 1000 and QuantidadeRestaMsg 50 it starts once the last number reaches 950.
        primeira = porBanco ? "A faixa de nosso-número atual está acabando!!"
                            : "A faixa de nosso-número atual da conta corrente " + faixa.NomeConta +
                                  " está acabando!!";
    } else {
        return avaliacao;
    }
    const char cr = '\r';
    avaliacao.Mensagem = primeira + cr + "Nosso-Número: " + cr + " Atual  -> " +
                         rtl::FormatFloat("0", proximo) + cr + " Limite -> " +
                         rtl::FormatFloat("0", fim) + cr + cr + "Entre em contato com o Banco " +
                         faixa.NomeBanco + ", para obter uma nova faixa.";
    return avaliacao;
}

bool AcabouFaixaNossoNumero(const rtl::Variant& CodigoBanco, const rtl::Variant& SeqContaCorrente,
                            int programa) {
    try {
        // The counter comes from the bank row for type B and from the account row otherwise, but
        // the limit, the flag and the margin are read from the account in both cases.
        db::Params params;
        params.CreateParam("CODIGO_BANCO").SetValue(CodigoBanco);
        params.CreateParam("SEQ_NUMERO_CONTA").SetValue(SeqContaCorrente);
        const auto linha = framework::FirstRow(
            "SELECT /*PRG# " + std::to_string(programa) +
                "*/ NVL(B.TIPO_NUMERACAO_BOLETO, 'B') TIPO_NUMERACAO_BOLETO,\n"
                "       CASE WHEN NVL(B.TIPO_NUMERACAO_BOLETO, 'B') = 'B' THEN "
                "NVL(B.NUMERO_BOLETO, 0)\n"
                "            ELSE NVL(CC.NUMERO_BOLETO, 0) END NUMERO_BOLETO,\n"
                "       B.NOME NOME_BANCO,\n"
                "       CC.NUMERO_CONTA || '-' || CC.DIGITO || '(' || CC.NOME || ')' NOME_CONTA,\n"
                "       CC.NOSSO_NUMERO_INI, CC.NOSSO_NUMERO_FIM, CC.FLAG_MENSAGEM,\n"
                "       CC.QUANTIDADE_RESTA_MSG\n"
                "  FROM VELTA_FIN.BANCO B\n"
                "  JOIN VELTA_FIN.AGENCIA AG ON AG.CODIGO_BANCO = B.CODIGO_BANCO\n"
                "  JOIN VELTA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_AGENCIA = "
                "AG.SEQUENCIAL_AGENCIA\n"
                " WHERE B.CODIGO_BANCO = :CODIGO_BANCO\n"
                "   AND CC.SEQUENCIAL_CONTA_CORRENTE = :SEQ_NUMERO_CONTA",
            params);
        // The joins are inner, so an account that does not belong to this bank finds no row and
        // numbering goes on.
        if (!linha)
            return false;
        FaixaNossoNumero faixa;
        faixa.TipoNumeracao = rtl::VarToStr(linha->Field("TIPO_NUMERACAO_BOLETO"));
        faixa.NumeroBoleto = linha->Field("NUMERO_BOLETO").AsFloat();
        faixa.NomeBanco = rtl::VarToStr(linha->Field("NOME_BANCO"));
        faixa.NomeConta = rtl::VarToStr(linha->Field("NOME_CONTA"));
        faixa.NossoNumeroFim = linha->Field("NOSSO_NUMERO_FIM");
        const rtl::Variant& flag = linha->Field("FLAG_MENSAGEM");
        // A Null flag means no early warning. A Null margin has the same effect: with 0 added, the
        // last number would have to reach the limit, and the first test has caught that already.
        faixa.FlagMensagem = flag.IsNullOrEmpty() ? 0 : flag.AsFloat();
        const rtl::Variant& resta = linha->Field("QUANTIDADE_RESTA_MSG");
        faixa.QuantidadeRestaMsg = resta.IsNullOrEmpty() ? 0 : resta.AsFloat();
        const AvaliacaoFaixa avaliacao = AvaliaFaixaNossoNumero(faixa);
        if (avaliacao.Mensagem) {
            // Frees the dialog on leaving the block, also when an exception passes through. The
            // global is set to null before the form goes, so it never points to a freed form.
            struct Libera {
                ~Libera() { ui::Free(std::exchange(F_MensagemNossoNumero, nullptr)); }
            } libera;
            F_MensagemNossoNumero = ui::App().CreateForm<TF_MensagemNossoNumero>();
            F_MensagemNossoNumero->SeqNumeroConta = SeqContaCorrente;
            F_MensagemNossoNumero->lblMensagem.SetCaption(*avaliacao.Mensagem);
            F_MensagemNossoNumero->ShowModal();
        }
        return avaliacao.Acabou;
    } catch (const std::exception& erro) {
        // The caller numbers on; the reason stays in the error output.
        std::cerr << "velta: AcabouFaixaNN(" << rtl::VarToStr(CodigoBanco) << ", "
                  << rtl::VarToStr(SeqContaCorrente) << "): " << erro.what() << '\n';
        return false;
    }
}
