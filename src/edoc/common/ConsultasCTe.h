#pragma once

// The SQL texts of the freight-document queries both electronic-document
// consoles keep alike (their forms own the queries; these fill them): the
// standalone CT-e list of key 15, the trip lists, the marked CT-e of key 1
// and the trips of a load.

namespace velta::db {
class Query;
class UpdateSQL;
}  // namespace velta::db

// Fills them all: the CT-e list of key 15 (closed CT-e, ticked when "P" or
// "D" and not manual) and the trip list of key 14 (closed CT-e issued by
// the trip's issuer), both marked in memory only through their update
// objects; the trip list of the load :SEQUENCIAL_ROMANEIO's invoices; the
// CT-e of key list 1 with their parties, freight letter and trip; the trips
// with a CT-e that carry the load :SEQUENCIAL_ROMANEIO's invoices.
void sqlConsultasCTe(velta::db::Query& cte, velta::db::UpdateSQL& updCte, velta::db::Query& viagem,
                     velta::db::UpdateSQL& updViagem, velta::db::Query& viagemCteNfe,
                     velta::db::Query& selecionado, velta::db::Query& verificaFat);

// The situation, id and number of the NF-e of the outbound note that a
// CT-e's trip order carries (:ID_CTE).
void sqlNotaDoCTe(velta::db::Query& notaDoCTe);
