/*
 * Sets up a component's query for outgoing notes with their company's name and town, without
 * opening it.
 */
#include "printing/certificado/SelecaoNotas.h"

#include "framework/global/DataBaseAccess.h"

namespace certificado {

SelecaoNotas::SelecaoNotas(std::string name) : velta::ui::Component(nullptr, std::move(name)) {
    selecao_.SetDatabaseName("Data_Base");
    // The notes are picked by the numbers stored in clausula_in under key 0, which must be there
    // before the query is opened. The left join keeps notes without a company.
    selecao_.SQL().SetText(velta::framework::SqlLines(
        {"select ns.sequencial_nota_saida sequencial_nota, ns.nota_saida numero_documento,",
         "       ns.codigo_empresa, e.cidade || ' - ' || e.uf cidade,",
         "       e.razao_social nome_empresa", "  from velta_mat.nota_saida ns",
         "  left join velta_fis.empresa e on e.codigo_empresa = ns.codigo_empresa",
         " where ns.sequencial_nota_saida in",
         "       (select ci.numero from velta.clausula_in ci where ci.chave = 0)",
         " order by ns.sequencial_nota_saida"}));
}

}  // namespace certificado
