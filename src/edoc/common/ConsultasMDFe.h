#pragma once

// The SQL texts of the cargo-manifest queries both electronic-document
// consoles keep alike (their forms own the queries; these fill them).

#include <string>

namespace velta::db {
class Query;
}

// The closed manifests (SITUACAO_FECHAMENTO 'F') of key list 16, all ticked.
std::string sqlListaMDFe();
// The entities bound to the manifest :ID_MDFE, as an IN list: the
// recipients of its CT-e and invoices, those of its other document rows and
// its issuer.
std::string sqlEntidadesMDFe();
// The distinct invoicing addresses ("FA", column EMAIL) of those entities.
std::string sqlEmailsMDFe();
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
