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

using namespace velta;

void BuscarEmailsNFe(int id_nota, std::string& destinatario, std::string& numero,
                     std::string& transportadora) {
    destinatario.clear();
    transportadora.clear();
    db::Params p;
    p.CreateParam("id_nota").SetAsInteger(id_nota);
    db::Statement s = framework::DataBase().Prepare(
        "SELECT TRIM(e.email) email, 'D' Destinatario, n.numero_documento\n"
        "  FROM VELTA_NFE.VW_NFE2 n, VELTA_VEN.ENTIDADE_EMAIL e\n"
        " WHERE n.id_nota = :id_nota AND n.id_entidade_dest = e.id_entidade\n"
        "   AND e.tipo_mail = 'FA'\n"
        "UNION ALL\n"
        "SELECT TRIM(e.email) email, 'T' Destinatario, n.numero_documento\n"
        "  FROM VELTA_NFE.VW_NFE2 n, VELTA_VEN.TRANSPORTADORA t, VELTA_VEN.ENTIDADE_EMAIL e\n"
        " WHERE n.id_nota = :id_nota\n"
        "   AND n.sequencial_transportadora = t.sequencial_transportadora\n"
        "   AND e.id_entidade = t.id_entidade AND e.tipo_mail = 'FA'\n");
    s.Bind(p);
    while (s.Step()) {
        const std::string email = rtl::Trim(rtl::VarToStr(s.Value(0)));
        numero = rtl::VarToStr(s.Value(2));
        if (email.empty())
            continue;
        std::string& texto = rtl::VarToStr(s.Value(1)) == "D" ? destinatario : transportadora;
        texto += (texto.empty() ? "" : ",") + email;
    }
    s.Reset();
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
