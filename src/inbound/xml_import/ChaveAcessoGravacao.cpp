/*
 * Finds the invoice that holds an access key, words the message about it and, at save time, throws
 * that message. The lookup alone only answers for its own moment; ConfereChaveNaGravacao makes the
 * answer last by locking the table before it calls the same lookup, so it belongs inside the
 * transaction that inserts the invoice.
 */
#include "inbound/xml_import/ChaveAcessoGravacao.h"

#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrUtils.h"

namespace velta::inbound {

std::optional<TNotaDaChave> NotaEntradaDaChave(db::Database& base, double empresa,
                                               const std::string& chave) {
    const std::string k = rtl::Trim(chave);
    if (k.empty())
        return std::nullopt;
    db::Params p;
    p.CreateParam("codigo_empresa").SetAsFloat(empresa);
    p.CreateParam("chave_acesso").SetAsString(k);
    // A null SITUACAO is read as 'A', so an invoice without a situation still holds its key.
    // Should several match, the lowest sequential comes first and is the one reported.
    db::Statement s = base.Prepare(
        "SELECT /*PRG# 1753*/ SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, DATA_ENTRADA"
        "  FROM VELTA_MAT.NOTA_ENTRADA"
        " WHERE CODIGO_EMPRESA = :codigo_empresa AND CHAVE_ACESSO_NFE = :chave_acesso"
        "   AND NVL(SITUACAO, 'A') <> 'C'"
        " ORDER BY SEQUENCIAL_NOTA_ENTRADA");
    s.Bind(p);
    if (!s.Step())
        return std::nullopt;
    TNotaDaChave n{s.Value(0), s.Value(1), s.Value(2)};
    s.Reset();
    return n;
}

std::string TextoChaveCadastrada(const TNotaDaChave& nota, const std::string& chave) {
    std::string texto =
        "Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema\r\r"
        "Documento: " +
        rtl::VarToStr(nota.nota) + "\rData de Entrada: " +
        (nota.dataEntrada.IsNullOrEmpty()
             ? std::string()
             : rtl::FormatDateTime("dd/mm/yyyy", nota.dataEntrada.AsDateTime()));
    if (!chave.empty())
        texto += "\rChave de Acesso: " + rtl::Trim(chave);
    return texto;
}

void ConfereChaveNaGravacao(db::Database& base, double empresa, const std::string& chave) {
    if (rtl::Trim(chave).empty())
        return;
    // The lock has to come before the lookup: in the reverse order another session could commit
    // the same key between the two.
    base.ExecSQL("LOCK TABLE VELTA_MAT.NOTA_ENTRADA IN EXCLUSIVE MODE");
    if (const std::optional<TNotaDaChave> nota = NotaEntradaDaChave(base, empresa, chave))
        throw rtl::Exception(TextoChaveCadastrada(*nota, chave));
}

}  // namespace velta::inbound
