#include "billing/NossoNumeroTitulo.h"

#include "framework/U_VELTA/DataBaseAccess.h"
#include "framework/U_VELTA/Lookups.h"
#include "platform/db/Database.h"

using namespace velta;

std::string GeraNossoNumeroTitulo(const rtl::Variant& titulo) {
    db::Database& base = framework::DataBase();
    const bool iniciou = !base.InTransaction();
    if (iniciou)
        base.StartTransaction();
    try {
        db::Params p;
        p.CreateParam("p_sequencial_titulo_receber").SetValue(titulo);
        framework::Execute(
            framework::SqlLines(
                {"begin                                                                 ",
                 "  velta_fin.pkg_titulo_receber.geranossonumero(:p_sequencial_titulo_receber);",
                 "end;                                                                  "}),
            p);
        if (base.InTransaction())
            base.Commit();
    } catch (...) {
        if (base.InTransaction())
            base.Rollback();
        throw;
    }
    return rtl::VarToStr(RetornaValorCampo("VELTA_FIN.TITULO_RECEBER", "NUMERO_TITULO_BANCO",
                                           "SEQUENCIAL_TITULO_RECEBER", "", titulo));
}
