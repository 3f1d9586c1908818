// The service-invoice queries of the kit console: the NFS-e list and the
// taker's billing addresses (the RPS queries are the shared builder's).

#include "edoc/common/ConsultasNFSe.h"
#include "edoc/kit/U_eDoc_Nativo.h"

using namespace velta;

namespace {

void Texto(db::Query& q, std::initializer_list<const char*> linhas) {
    q.SQL().Clear();
    for (const char* l : linhas)
        q.SQL().Add(l);
}

}  // namespace

void TF_eDoc_Nativo::montarConsultasNFSe() {
    // The invoices of the key handed to gerenciarNFSe.
    sqlNFSe(Q_NFSe);
    // The marks live in memory only: the update object writes nothing.
    Q_NFSe.SetUpdateObject(&UPD_NFSe);
    Q_NFSe.SetCachedUpdates(true);

    // The taker's billing addresses and the company's mail server.
    Texto(Q_email,
          {"SELECT /*9038*/ TRIM(EE.EMAIL) EMAIL, EE.ID_ENTIDADE, EE.TIPO_MAIL,",
           "       P.SERVIDOR_SMTP, P.EMAIL_REMETENTE, P.PORTA_SMTP, P.USUARIO_AUT_SMTP,",
           "       P.SENHA_EMAIL", "  FROM VELTA_VEN.ENTIDADE_EMAIL EE",
           "  LEFT JOIN VELTA_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = :CODIGO_EMPRESA",
           " WHERE EE.ID_ENTIDADE = :ID_ENTIDADE AND EE.TIPO_MAIL = 'FA'",
           " GROUP BY EE.ID_ENTIDADE, TRIM(EE.EMAIL), EE.TIPO_MAIL, EE.ID_ENTIDADE_EMAIL,",
           "          P.SERVIDOR_SMTP, P.EMAIL_REMETENTE, P.PORTA_SMTP, P.USUARIO_AUT_SMTP,",
           "          P.SENHA_EMAIL", " ORDER BY EE.ID_ENTIDADE_EMAIL"});
}
