#pragma once

// The SQL texts of the cargo-manifest queries both electronic-document
// consoles keep alike (their forms own the queries; these fill them).

#include <string>

namespace velta::db {
class Query;
}

// The closed manifests (SITUACAO_FECHAMENTO 'F') of key list 16, all ticked.
std::string sqlListaMDFe();
// The manifests of key list 1 with their protocol, event time and XML; the
// closed manifests of the load :SEQUENCIAL_ROMANEIO (or its master load)
// and of the trip :ID_CTE_VIAGEM, unticked; the ids of every manifest of
// that load or trip; the manifests holding the invoice :ID_NOTA_FISCAL or
// the CT-e :ID_CTE.
void sqlConsultasMDFe(velta::db::Query& selecionado, velta::db::Query& romaneioViagem,
                      velta::db::Query& verificaFatVia, velta::db::Query& documentos);

// Whether the load (or its master load) or the trip has manifests, through
// the ids query of sqlConsultasMDFe.
bool PossuiMDFeRomaneioViagem(velta::db::Query& verificaFatVia, int sequencial_romaneio,
                              int id_cte_viagem);
// The page list reopened with the load-and-trip text of `romaneioViagem`.
void AbreMDFeRomaneioViagem(velta::db::Query& lista, velta::db::Query& romaneioViagem,
                            int sequencial_romaneio, int id_cte_viagem);
