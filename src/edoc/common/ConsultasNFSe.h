#pragma once

// The NFS-e page's list: the invoices whose ids are the NUMERO values of key
// :ID_NOTA_FISCAL of VELTA.CLAUSULA_IN (SEL 1 for situations P and D),
// ordered by species, series and number.

namespace velta::db {
class Query;
}

void sqlNFSe(velta::db::Query& q);

// The billing addresses ("FA") of entity :ID_ENTIDADE with the mail server
// of company :CODIGO_EMPRESA, in their order.
void sqlEmailNFSe(velta::db::Query& q);
