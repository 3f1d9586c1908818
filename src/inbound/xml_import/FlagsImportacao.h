#pragma once

// Library-wide flags of the XML import.

// Set while the freight integration drives an import form without showing
// it: the import's checks raise errors instead of showing boxes. The newest
// import form clears it when it is created.
extern bool ImportacaoMultiCTe;
// Set by the import save when closing the just-imported invoice failed.
extern bool ImportacaoComInconsistencias;
