/*
 * Two checks made for a romaneio, each answering whether the caller may go on.
 * ClienteInadimplenteLiberado looks for overdue debts of a client and, if there are any, asks for
 * a confirmation and then a login by a permitted user. ModalidadeFreteUnicaRomaneio refuses orders
 * with differing freight modalities. Both read the database and talk to the user themselves, so
 * callers need only act on the result.
 */
#include "framework/global/RomaneioChecks.h"

#include "framework/U_Login_Confirmacao.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/db/Params.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

using namespace velta;

bool ClienteInadimplenteLiberado(ui::Component* owner, double empresa, double cliente,
                                 std::string& usuario, rtl::TDateTime& data) {
    db::Params p;
    p.CreateParam("CODIGO_EMPRESA").SetAsFloat(empresa);
    p.CreateParam("CODIGO_CLIENTE").SetAsFloat(cliente);
    // Joins open titles past their due date with open cheques that have a movement of TIPO 2; a
    // title due today is not yet overdue. Column names come from the first SELECT, so a cheque's
    // VENCIMENTO is read as DATA_VENCIMENTO. The oldest date sorts first and supplies the date in
    // the question. With VALIDA_CLIENTE_DEV_ROMANEIO null or other than 1, no row comes back.
    const auto vencido = framework::FirstRow(
        framework::SqlLines(
            {"SELECT X.* FROM (",
             "SELECT T.CODIGO_CLIENTE, C.RAZAO_SOCIAL, T.NUMERO_TITULO NUMERO, T.DATA_VENCIMENTO, "
             "T.VALOR",
             "  FROM VELTA_FIN.TITULO_RECEBER T",
             "  JOIN VELTA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA",
             "  JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE",
             "  JOIN VELTA_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = :CODIGO_EMPRESA",
             " WHERE T.DATA_BAIXA IS NULL AND T.CODIGO_CLIENTE = :CODIGO_CLIENTE",
             "   AND NVL(T.CODIGO_EMPRESA_LOCAL, T.CODIGO_EMPRESA) = :CODIGO_EMPRESA",
             "   AND E.TIPO IN ('CO', 'CA') AND T.DATA_VENCIMENTO < TRUNC(SYSDATE)",
             "   AND NVL(PA.VALIDA_CLIENTE_DEV_ROMANEIO, 0) = 1",
             "UNION ALL",
             "SELECT CH.CODIGO_CLIENTE, C.RAZAO_SOCIAL, TO_CHAR(CH.NUMERO_CHEQUE), CH.VENCIMENTO, "
             "CH.VALOR",
             "  FROM VELTA_FIN.CHEQUE_PRE CH",
             "  JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = CH.CODIGO_CLIENTE",
             "  JOIN VELTA_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = :CODIGO_EMPRESA",
             " WHERE CH.DATA_BAIXA IS NULL AND CH.CODIGO_CLIENTE = :CODIGO_CLIENTE",
             "   AND CH.CODIGO_EMPRESA = :CODIGO_EMPRESA",
             "   AND NVL(PA.VALIDA_CLIENTE_DEV_ROMANEIO, 0) = 1",
             "   AND EXISTS (SELECT 1 FROM VELTA_FIN.MOVIMENTO_CHEQUE_PRE M",
             "                 JOIN VELTA_FIN.MOTIVO_DEVOLUCAO MD",
             "                   ON MD.ID_MOTIVO_DEVOLUCAO = M.ID_MOTIVO_DEVOLUCAO",
             "                WHERE M.ID_CHEQUE_PRE = CH.ID_CHEQUE_PRE AND M.TIPO = 2)",
             ") X ORDER BY X.DATA_VENCIMENTO"}),
        p);
    if (!vencido) {
        // usuario and data are set only on the paths that return true; a refusal leaves them as
        // they were.
        usuario = UsuarioBanco();
        data = DataHoraServidor();
        return true;
    }
    const std::string texto =
        "O cliente \"" + rtl::FloatToStr(vencido->Field("CODIGO_CLIENTE").AsFloat()) + " - " +
        vencido->Field("RAZAO_SOCIAL").AsString() + "\" possui título vencido desde " +
        rtl::FormatDateTime("dd/mm/yyyy", vencido->Field("DATA_VENCIMENTO").AsDateTime()) +
        ". Confirma a inclusão deste pedido no Romaneio?";
    if (ui::MessageBox(texto, ".:Aviso:.", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return false;

    auto* login = ui::Create<TF_Login_Confirmacao>(owner);
    F_Login_Confirmacao = login;
    // Clears the global before freeing the form it points to, on every way out, exceptions
    // included.
    struct Libera {
        TF_Login_Confirmacao* login;
        ~Libera() {
            F_Login_Confirmacao = nullptr;
            ui::Free(login);
        }
    } libera{login};
    login->ShowModal();
    if (!login->conectou)
        return false;
    // Asked only after the login has connected, while the form still exists.
    if (!permiteClienteDevRomaneio()) {
        ui::MessageBox(
            "O usuário informado não possue permissão para incluir Cliente Inadimplente na "
            "Montagem de Romaneio!",
            ".:Aviso:.", ui::MB_OK | ui::MB_ICONSTOP);
        return false;
    }
    usuario = rtl::Trim(login->Usuario.Text());
    data = DataHoraServidor();
    return true;
}

bool ModalidadeFreteUnicaRomaneio(double romaneio, bool validar) {
    if (!validar)
        return true;
    db::Params p;
    p.CreateParam("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
    // COUNT(DISTINCT) skips nulls, so '-' makes orders without a modality a group of their own.
    // Modalities 1, 1 and null give REGISTROS 2 and PEDIDOS 3, which is refused.
    const auto grupos = framework::FirstRow(
        "SELECT COUNT(DISTINCT NVL(TO_CHAR(P.CODIGO_MODALIDADE_FRETE), '-')) REGISTROS, COUNT(1) "
        "PEDIDOS FROM VELTA_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
        p);
    // The aggregate returns a row even for a romaneio without orders, with both counts 0, so that
    // case is accepted explicitly.
    if (!grupos || grupos->Field("PEDIDOS").AsFloat() == 0 ||
        grupos->Field("REGISTROS").AsFloat() == 1)
        return true;
    ui::MessageBox(
        "Atenção!\nNão podem ser misturados em um mesmo Romaneio pedidos com Modalidades de "
        "Frete diferentes. Verifique!",
        "Atenção", ui::MB_ICONEXCLAMATION);
    return false;
}
