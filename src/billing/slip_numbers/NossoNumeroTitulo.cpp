/*
 * Has the database package number a receivable title, commits that, and returns the number read
 * back from the title's row.
 */
#include "billing/slip_numbers/NossoNumeroTitulo.h"

#include "billing/TransacaoBilling.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"

using namespace velta;

std::string GeraNossoNumeroTitulo(const rtl::Variant& titulo) {
    {
        // The number is committed at once: it must outlive a later failure.
        billing::Transacao transacao;
        db::Params p;
        p.CreateParam("p_sequencial_titulo_receber").SetValue(titulo);
        framework::Execute(
            "begin velta_fin.pkg_titulo_receber.geranossonumero(:p_sequencial_titulo_receber); "
            "end;",
            p);
        // The commit must come before the closing brace ends the transaction's scope; the read
        // below then runs outside it.
        transacao.Commit();
    }
    // The procedure has no output parameter, so the new number can only be fetched from
    // NUMERO_TITULO_BANCO of the same title.
    return rtl::VarToStr(RetornaValorCampo("VELTA_FIN.TITULO_RECEBER", "NUMERO_TITULO_BANCO",
                                           "SEQUENCIAL_TITULO_RECEBER", "", titulo));
}
