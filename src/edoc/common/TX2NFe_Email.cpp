// The e-mail directive lines of the NF-e TX2 text: the recipient's and the
// carrier's billing addresses, the subject and the text the kit sends with
// the XML and the DANFE.

#include "edoc/common/TX2NFe.h"
#include "edoc/factory/U_ControleTipoDocumento.h"
#include "framework/global/DataBaseAccess.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

#include <vector>

using namespace velta;

void BuscarEmailsNFe(int id_nota, std::string& destinatario, std::string& numero,
                     std::string& transportadora) {
    destinatario.clear();
    transportadora.clear();
    // Each row of a read by one key, given to `linha`.
    auto cada = [](const char* sql, const char* nome, const rtl::Variant& chave, auto&& linha) {
        db::Params p;
        p.CreateParam(nome).SetValue(chave);
        db::Statement s = framework::DataBase().Prepare(sql);
        s.Bind(p);
        while (s.Step())
            linha(s);
        s.Reset();
    };
    // The invoice's recipient and carrier first, by the invoice view alone
    // (read on its own, the view works out only these columns), then their
    // billing addresses: the recipient's before the carrier's.
    struct Partes {
        rtl::Variant entidade, transportadora, numero;
    };
    std::vector<Partes> notas;
    cada(
        "SELECT n.id_entidade_dest, n.sequencial_transportadora, n.numero_documento\n"
        "  FROM VELTA_NFE.VW_NFE2 n\n"
        " WHERE n.id_nota = :id_nota\n",
        "id_nota", rtl::Variant(id_nota), [&](db::Statement& s) {
            notas.push_back({s.Value(0), s.Value(1), s.Value(2)});
        });
    auto enderecos = [&](const char* sql, const char* nome, const rtl::Variant& chave,
                         const rtl::Variant& numeroNota, std::string& texto) {
        if (chave.IsNull())
            return;
        cada(sql, nome, chave, [&](db::Statement& s) {
            const std::string email = rtl::Trim(rtl::VarToStr(s.Value(0)));
            numero = rtl::VarToStr(numeroNota);
            if (!email.empty())
                texto += (texto.empty() ? "" : ",") + email;
        });
    };
    for (const Partes& n : notas)
        enderecos(
            "SELECT TRIM(e.email) email FROM VELTA_VEN.ENTIDADE_EMAIL e\n"
            " WHERE e.id_entidade = :id_entidade AND e.tipo_mail = 'FA'\n",
            "id_entidade", n.entidade, n.numero, destinatario);
    for (const Partes& n : notas)
        enderecos(
            "SELECT TRIM(e.email) email\n"
            "  FROM VELTA_VEN.TRANSPORTADORA t, VELTA_VEN.ENTIDADE_EMAIL e\n"
            " WHERE t.sequencial_transportadora = :transportadora\n"
            "   AND e.id_entidade = t.id_entidade AND e.tipo_mail = 'FA'\n",
            "transportadora", n.transportadora, n.numero, transportadora);
}

void TX2NFe::incluirEmailTX2NFe(TNFe& rNFe) {
    std::string destinatario, numero, transportadora;
    BuscarEmailsNFe(rNFe.id_nota, destinatario, numero, transportadora);
    rtl::TStringList& lista = *rNFe.NFe;
    if (!destinatario.empty() && !transportadora.empty()) {
        lista.Add("EmailDestinatario=" + destinatario);
        lista.Add("EmailCCo=" + transportadora);
    } else if (!destinatario.empty() || !transportadora.empty()) {
        lista.Add("EmailDestinatario=" + (destinatario.empty() ? transportadora : destinatario));
    } else {
        return;
    }
    lista.Add("Assunto=NOTA FISCAL ELETRÔNICA : " + numero);
    lista.Add("Texto=Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica ");
    lista.Add("AnexaPDF=1");
}
