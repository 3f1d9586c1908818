/*
 * Defines the import's two shared flags, both false at start.
 */
#include "inbound/xml_import/FlagsImportacao.h"

bool ImportacaoMultiCTe = false;
bool ImportacaoComInconsistencias = false;
