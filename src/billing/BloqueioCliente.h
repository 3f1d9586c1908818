#pragma once

// The block state of a client: its latest row of the block history (of its
// most recent date, the greatest id); the client is blocked when that row's
// TIPO is 'B'.

#include <string>

namespace billing {

// A sub-select giving the TIPO of the latest block-history row of the client
// named by `cliente` (a column or a bind parameter, never typed text).
inline std::string UltimoHistoricoBloqueio(const std::string& cliente) {
    return "(SELECT H.TIPO FROM VELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE H\n"
           "   WHERE H.CODIGO_CLIENTE = " +
           cliente +
           "\n     AND H.ID_HISTORICO_BLOQUEIO = (SELECT MAX(H2.ID_HISTORICO_BLOQUEIO)\n"
           "           FROM VELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE H2\n"
           "          WHERE H2.CODIGO_CLIENTE = H.CODIGO_CLIENTE\n"
           "            AND H2.DATA = (SELECT MAX(H3.DATA) FROM "
           "VELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE H3\n"
           "                            WHERE H3.CODIGO_CLIENTE = H.CODIGO_CLIENTE)))";
}

}  // namespace billing
